// The design-load sample project: item files written through the item objects.
#include "engines/design_load/testing/DesignLoadProject.h"

#include <stdexcept>

#include "platform/db/Engine.h"

namespace m44::designload::testing {

namespace {
const char* kIndex = "QZT42INX.MDB";
const char* kSpace = "QZT42SPC.DAT";
const char* kWall = "QZT42WAL.DAT";
const char* kRoof = "QZT42ROF.DAT";
const char* kWindow = "QZT42WIN.DAT";
const char* kDoor = "QZT42DOR.DAT";
const char* kShade = "QZT42SHD.DAT";
const char* kSchedule = "QZT42SCH.DAT";
const char* kDesWeather = "QZT42DWT.DAT";

template <class T>
std::int16_t SaveItem(T& item, const std::shared_ptr<db::Database>& db, const std::string& file) {
    item.SetDatabase(db);
    item.SetDataFile(file);
    item.SetIndex(0);
    if (!item.Save()) throw std::runtime_error("sample item not saved: " + file);
    return item.Index();
}
}  // namespace

DesignLoadProject::DesignLoadProject(const std::filesystem::path& folder) : folder_(folder) {
    db_ = db::CreateDatabase(Path(kIndex));
}

DesignLoadProject::~DesignLoadProject() {
    if (db_ && db_->IsOpen()) db_->Close();
}

std::shared_ptr<CDLCommonData> DesignLoadProject::Common() const {
    auto c = std::make_shared<CDLCommonData>();
    c->SetIndexDBName(Path(kIndex));
    c->SetDesWthFileName(Path(kDesWeather));
    c->SetSpaceFileName(Path(kSpace));
    c->SetScheduleFileName(Path(kSchedule));
    c->SetShadeFileName(Path(kShade));
    c->SetDoorFileName(Path(kDoor));
    c->SetWallFileName(Path(kWall));
    c->SetWindowFileName(Path(kWindow));
    c->SetRoofFileName(Path(kRoof));
    c->SetWorkPath(folder_.string() + "/");
    c->SetDesLoadFilePrefix("S");
    c->SetForPeakHour(true);
    return c;
}

std::int16_t DesignLoadProject::Add(items::WallData& w) {
    w.SetDatabase(db_);
    w.SetDataFile(Path(kWall));
    w.SetIndex(0);
    if (w.Save() != 0) throw std::runtime_error("sample wall not saved");
    return w.Index();
}
std::int16_t DesignLoadProject::Add(items::RoofData& r) {
    r.SetDatabase(db_);
    r.SetDataFile(Path(kRoof));
    r.SetIndex(0);
    if (r.Save() != 0) throw std::runtime_error("sample roof not saved");
    return r.Index();
}
std::int16_t DesignLoadProject::Add(items::WindowData& w) {
    return SaveItem(w, db_, Path(kWindow));
}
std::int16_t DesignLoadProject::Add(items::DoorData& d) { return SaveItem(d, db_, Path(kDoor)); }
std::int16_t DesignLoadProject::Add(items::ShadeData& s) { return SaveItem(s, db_, Path(kShade)); }
std::int16_t DesignLoadProject::Add(items::ScheduleData& s) {
    return SaveItem(s, db_, Path(kSchedule));
}
std::int16_t DesignLoadProject::Add(items::SpaceData& s) { return SaveItem(s, db_, Path(kSpace)); }

void DesignLoadProject::SaveWeather(items::WeatherData& w) {
    w.SetDatabase(db_);
    w.SetDesignDataFileName(Path(kDesWeather));
    if (!w.Save(items::WeatherData::kDesign)) throw std::runtime_error("weather not saved");
}

std::int16_t DesignLoadProject::StandardWall() {
    if (wall_ == 0) {
        items::WallData w;
        w.New();
        w.SetName("Brick, batt, gypsum");
        wall_ = Add(w);
    }
    return wall_;
}

std::int16_t DesignLoadProject::StandardRoof() {
    if (roof_ == 0) {
        items::RoofData r;
        r.New();
        r.SetName("Default roof");
        roof_ = Add(r);
    }
    return roof_;
}

std::int16_t DesignLoadProject::StandardWindow() {
    if (window_ == 0) {
        items::WindowData w;
        w.New();
        w.SetName("Double glazing");
        w.SetHeight(5.0f);
        w.SetWidth(4.0f);
        w.SetOverallUValue(0.55f);
        w.SetOverallShadeCoefficient(0.6f);
        window_ = Add(w);
    }
    return window_;
}

std::int16_t DesignLoadProject::Overhang() {
    if (shade_ == 0) {
        items::ShadeData s;
        s.New();
        s.SetName("Overhang");
        s.SetOverhangProjection(24.0f);
        s.SetOverhangHeight(6.0f);
        s.SetOverhangExtensionLeft(12.0f);
        s.SetOverhangExtensionRight(12.0f);
        shade_ = Add(s);
    }
    return shade_;
}

std::int16_t DesignLoadProject::OfficeSchedule() {
    if (office_ == 0) {
        items::ScheduleData s;
        s.New();
        s.SetName("Office");
        s.SetScheduleType(0);
        for (int h = 0; h < 24; ++h) s.SetHourlyValue(1, h, h >= 8 && h < 18 ? 100 : 0);
        office_ = Add(s);
    }
    return office_;
}

std::int16_t DesignLoadProject::OfficeThermostat() {
    if (thermostat_ == 0) {
        items::ScheduleData s;
        s.New();
        s.SetName("Office thermostat");
        s.SetScheduleType(1);
        for (int h = 0; h < 24; ++h) s.SetHourlyValue(1, h, h >= 8 && h < 18 ? 1 : 0);
        thermostat_ = Add(s);
    }
    return thermostat_;
}

items::WeatherData DesignLoadProject::CityWeather(float pressure, std::int16_t firstMonth,
                                                  std::int16_t lastMonth) {
    items::WeatherData w;
    w.SetCityName("Philadelphia");
    w.SetLatitude(39.9f);
    w.SetLongitude(75.2f);
    w.SetTimeZone(75.0f);
    w.SetElevation(30.0f);
    w.SetBarometricPressure(pressure);
    w.SetSummerDesignDB(93.0f);
    w.SetSummerCoincidentWB(75.0f);
    w.SetSummerDailyRange(21.0f);
    w.SetWinterDesignDB(10.0f);
    w.SetWinterCoincidentWB(8.0f);
    w.SetFirstDesignMonth(firstMonth);
    w.SetLastDesignMonth(lastMonth);
    w.RecalcMonthlyTemperatures();
    w.RecalcDesignSolar();
    SaveWeather(w);
    return w;
}

std::int16_t DesignLoadProject::PerimeterOffice(const std::string& name, std::int16_t exposure) {
    items::SpaceData s;
    s.New();
    s.SetName(name);
    s.SetFloorArea(150.0f);
    s.SetAvgCeilingHeight(9.0f);
    s.SetBuildingWeight(70.0f);
    items::SpaceWallExposure& w = s.WallExposure(1);
    w.SetExposure(exposure);
    w.SetGrossArea(135.0f);
    w.SetWallType(StandardWall());
    w.SetWindowType(StandardWindow(), 1);
    w.SetWindowQuantity(2, 1);
    w.SetShadeType(Overhang(), 1);
    items::SpaceRoofExposure& r = s.RoofExposure(1);
    r.SetExposure(17);
    r.SetGrossArea(150.0f);
    r.SetSlope(0);
    r.SetRoofType(StandardRoof());
    s.People().SetOccupancyUnits(1);
    s.People().SetOccupancy(150.0f);
    s.People().SetSchedule(OfficeSchedule());
    s.Lighting().SetOverheadUnits(1);
    s.Lighting().SetOverheadWattage(1.5f);
    s.Lighting().SetOverheadSchedule(OfficeSchedule());
    s.Equipment().SetEquipmentUnits(1);
    s.Equipment().SetEquipmentWattage(1.0f);
    s.Equipment().SetEquipmentSchedule(OfficeSchedule());
    s.Infiltration().SetCoolingUnits(2);
    s.Infiltration().SetCoolingValue(0.3f);
    s.Infiltration().SetHeatingUnits(2);
    s.Infiltration().SetHeatingValue(0.3f);
    s.Infiltration().SetAtAllTimes(false);
    return Add(s);
}

std::shared_ptr<items::AirSystemData> DesignLoadProject::VavSystem(
    int zones, const std::function<std::int16_t(int)>& spaceIndex) {
    auto a = std::make_shared<items::AirSystemData>();
    a->New();
    a->SetDatabase(db_);
    a->SetName("VAV with reheat");
    a->General().SetSystemType(8);
    a->General().SetEquipmentClass(1);
    a->General().SetNumberOfZones(static_cast<std::int16_t>(zones));
    a->ZoneComponents().SetThermostatSchedule(OfficeThermostat());
    for (int z = 1; z <= zones; ++z) {
        items::ZoneData& zd = a->Zone(z);
        zd.SetSpaceCount(1);
        zd.SetSpaceIndex(spaceIndex(z), 1);
        zd.SetSpaceMultiplier(1, 1);
        zd.SetTerminalType(4);
        zd.SetHasReheatCoil(true);
    }
    return a;
}

std::int16_t DesignLoadProject::HoursSchedule(int from, int to) {
    if (from == to) from = to = 0;
    if (auto it = hours_.find({from, to}); it != hours_.end()) return it->second;
    items::ScheduleData s;
    s.New();
    s.SetName("Hours " + std::to_string(from) + "-" + std::to_string(to));
    s.SetScheduleType(0);
    for (int h = 0; h < 24; ++h)
        s.SetHourlyValue(1, h, from == to || (h >= from && h < to) ? 100 : 0);
    return hours_[{from, to}] = Add(s);
}

std::int16_t DesignLoadProject::EquipmentSpace(const std::string& name, float floorArea,
                                               float wattsPerSqft, int from, int to, float oa,
                                               std::int16_t oaUnits) {
    items::SpaceData s;
    s.New();
    s.SetName(name);
    s.SetFloorArea(floorArea);
    s.SetAvgCeilingHeight(10.0f);
    s.SetBuildingWeight(70.0f);
    s.People().SetOccupancyUnits(0);
    s.People().SetOccupancy(0.0f);
    s.Lighting().SetOverheadWattage(0.0f);
    s.Lighting().SetTaskWattage(0.0f);
    s.Infiltration().SetCoolingValue(0.0f);
    s.Infiltration().SetHeatingValue(0.0f);
    s.Equipment().SetEquipmentUnits(1);
    s.Equipment().SetEquipmentWattage(wattsPerSqft);
    s.Equipment().SetEquipmentSchedule(HoursSchedule(from, to));
    s.Ventilation().SetOAReq1Units(oaUnits);
    s.Ventilation().SetOAReq1(oa);
    s.Ventilation().SetOAReq2(0.0f);
    return Add(s);
}

std::shared_ptr<items::AirSystemData> DesignLoadProject::System(
    long type, const std::vector<std::vector<std::int16_t>>& zoneSpaces) {
    auto a = std::make_shared<items::AirSystemData>();
    a->New();
    a->SetDatabase(db_);
    a->SetName("System");
    a->General().SetSystemType(type);
    a->General().SetEquipmentClass(1);
    a->General().SetNumberOfZones(static_cast<std::int16_t>(zoneSpaces.size()));
    a->ZoneComponents().SetThermostatSchedule(OfficeThermostat());
    a->CoolingCoil().SetPresent(true);
    a->CoolingCoil().SetDesignValueSpec(0);
    a->CoolingCoil().SetDesignValue(55.0f);
    a->HeatingCoil().SetPresent(true);
    a->HeatingCoil().SetDesignValue(105.0f);
    a->SupplyDuct().SetLeakagePercent(0);
    a->Ventilation().SetSizingMethod(0);
    for (std::size_t z = 1; z <= zoneSpaces.size(); ++z) {
        items::ZoneData& zd = a->Zone(static_cast<int>(z));
        const auto& spaces = zoneSpaces[z - 1];
        zd.SetSpaceCount(static_cast<std::int16_t>(spaces.size()));
        for (std::size_t j = 1; j <= spaces.size(); ++j) {
            zd.SetSpaceIndex(spaces[j - 1], static_cast<int>(j));
            zd.SetSpaceMultiplier(1, static_cast<int>(j));
        }
        zd.SetTerminalType(1);
        zd.SetOccCoolingSetpoint(75.0f);
        zd.SetOccHeatingSetpoint(70.0f);
        zd.SetMinAirflowSpec(2);
        zd.SetMinAirflowValue(0.0f);
        zd.SetExhaustAirflow(0.0f);
    }
    return a;
}

}  // namespace m44::designload::testing
