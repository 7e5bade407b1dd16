// The design-load sample project: item files written through the item objects.
#include "engines/design_load/testing/DesignLoadProject.h"

#include <algorithm>
#include <stdexcept>

#include "engines/design_load/testing/EquipmentSpace.h"
#include "platform/db/Engine.h"
#include "platform/items/RateData.h"
#include "platform/weather/SimWeatherSample.h"
#include "platform/weather/tests/SampleClimates.h"

namespace m44::designload::testing {

namespace {
// Builds a sample project on disk for tests. Items are filled through their own setters, saved to
// data files beside an index database in one folder, and known from then on by the number the save
// gives them. Items refer to each other by these numbers, so walls, windows and schedules must be
// saved before the spaces that use them, and spaces before the air systems. Standard items are
// saved on first request and their numbers kept, while air systems are handed back unsaved. A
// failed save throws.
const char* kIndex = "QZT42INX.MDB";
const char* kSpace = "QZT42SPC.DAT";
const char* kWall = "QZT42WAL.DAT";
const char* kRoof = "QZT42ROF.DAT";
const char* kWindow = "QZT42WIN.DAT";
const char* kDoor = "QZT42DOR.DAT";
const char* kShade = "QZT42SHD.DAT";
const char* kSchedule = "QZT42SCH.DAT";
const char* kDesWeather = "QZT42DWT.DAT";

// Serves the item types whose Save gives a true result on success. The database and data file must
// be set before Save. Index 0 goes in, and the number the item holds after the save is returned.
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

// The Opened tag selects this constructor, which opens an existing index database instead of
// creating one. It doesn't look up items saved earlier, so the Standard... methods don't find
// them.
DesignLoadProject::DesignLoadProject(const std::filesystem::path& folder, Opened)
    : folder_(folder) {
    db_ = db::OpenDatabase(Path(kIndex));
}

// Passes over a database that is missing or was already closed elsewhere.
DesignLoadProject::~DesignLoadProject() {
    if (db_ && db_->IsOpen()) db_->Close();
}

// Gives a calculator the same file names the Add and SaveWeather methods write to, so the two must
// stay in step. Each call makes a fresh object that the caller may change without affecting
// others.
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

// Walls and roofs don't go through SaveItem because their Save reports the other way round: 0 is
// success and anything else a failure.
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

// Saves only the design part of the weather. The simulation part has its own files and is saved by
// the two simulation weather methods.
void DesignLoadProject::SaveWeather(items::WeatherData& w) {
    w.SetDatabase(db_);
    w.SetDesignDataFileName(Path(kDesWeather));
    if (!w.Save(items::WeatherData::kDesign)) throw std::runtime_error("weather not saved");
}

// Saved on the first call and remembered in wall_, where 0 means not saved yet; later calls return
// the same number. Apart from the name, the wall is whatever New() sets up. The other standard
// items work the same way.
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
        // 20 ft2 a window, with U and shading coefficient given directly.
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
        // Shade sizes are in inches: a 2 ft projection, 6 in above the glass and 1 ft past it on
        // either side.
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
        s.SetScheduleType(ScheduleKind::Fractional);
        // Hours 8 to 17 are at 100 percent, ten hours in all; hour 18 is already off.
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
        s.SetScheduleType(ScheduleKind::FanThermostat);
        // The same ten hours as the office schedule, but a thermostat schedule holds 1 or 0 for
        // the hour, not a percentage.
        for (int h = 0; h < 24; ++h) s.SetHourlyValue(1, h, h >= 8 && h < 18 ? 1 : 0);
        thermostat_ = Add(s);
    }
    return thermostat_;
}

// Makes, saves and returns a design weather item for the months firstMonth to lastMonth. Longitude
// is in degrees west and the time zone is given as its meridian, 75, not as hours.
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
    // Both recalculations come after the site and design conditions they work from, and before the
    // save, so that the file holds the finished tables.
    w.RecalcMonthlyTemperatures();
    w.RecalcDesignSolar();
    SaveWeather(w);
    return w;
}

// A one-person office of 150 ft2 with one outside wall and a flat roof. The wall is 15 ft of 9 ft
// height, 135 ft2; its two 20 ft2 windows leave 95 opaque. Saving it also saves the standard wall,
// window, roof, overhang and schedule if they aren't there yet.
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
    s.People().SetOccupancyUnits(m44::OccupancySpec::FloorAreaPerPerson);
    // 150 ft2 a person in a 150 ft2 room is one person.
    s.People().SetOccupancy(150.0f);
    s.People().SetSchedule(OfficeSchedule());
    s.Lighting().SetOverheadUnits(m44::PowerSpec::WattsPerFloorArea);
    // 1.5 W/ft2 over 150 ft2 is 225 W of lights; the equipment's 1.0 W/ft2 is 150 W.
    s.Lighting().SetOverheadWattage(1.5f);
    s.Lighting().SetOverheadSchedule(OfficeSchedule());
    s.Equipment().SetEquipmentUnits(m44::PowerSpec::WattsPerFloorArea);
    s.Equipment().SetEquipmentWattage(1.0f);
    s.Equipment().SetEquipmentSchedule(OfficeSchedule());
    s.Infiltration().SetCoolingUnits(m44::InfiltrationSpec::AirChangesPerHour);
    // 0.3 air changes of 1350 ft3 an hour is 405 ft3, or 6.75 cfm.
    s.Infiltration().SetCoolingValue(0.3f);
    s.Infiltration().SetHeatingUnits(m44::InfiltrationSpec::AirChangesPerHour);
    s.Infiltration().SetHeatingValue(0.3f);
    s.Infiltration().SetAtAllTimes(false);
    return Add(s);
}

// Asks spaceIndex for the space number of each zone, called with 1 to zones, and gives each zone
// that one space. The spaces must already be saved. The system itself is returned unsaved, though
// the thermostat schedule is saved on the way.
std::shared_ptr<items::AirSystemData> DesignLoadProject::VavSystem(
    int zones, const std::function<std::int16_t(int)>& spaceIndex) {
    auto a = std::make_shared<items::AirSystemData>();
    a->New();
    a->SetDatabase(db_);
    a->SetName("VAV with reheat");
    a->General().SetSystemType(SystemType::VAV);
    a->General().SetEquipmentClass(EquipmentClass::Undefined);
    a->General().SetNumberOfZones(static_cast<std::int16_t>(zones));
    a->ZoneComponents().SetThermostatSchedule(OfficeThermostat());
    for (int z = 1; z <= zones; ++z) {
        items::ZoneData& zd = a->Zone(z);
        zd.SetSpaceCount(1);
        // The value comes first and the 1-based slot second, here and in the multiplier.
        zd.SetSpaceIndex(spaceIndex(z), 1);
        zd.SetSpaceMultiplier(1, 1);
        zd.SetTerminalType(SupplyTerminal::VAVBoxReheat);
        zd.SetHasReheatCoil(true);
    }
    return a;
}

// A schedule at 100 from hour `from` up to but not including `to`: 8 and 18 cover hours 8 to 17.
// Equal bounds mean the whole day. A span must not cross midnight, as `from` above `to` matches no
// hour.
std::int16_t DesignLoadProject::HoursSchedule(int from, int to) {
    // Brings every whole-day request to the key 0-0, so that 5-5 and 8-8 share one schedule.
    if (from == to) from = to = 0;
    if (auto it = hours_.find({from, to}); it != hours_.end()) return it->second;
    items::ScheduleData s;
    s.New();
    s.SetName("Hours " + std::to_string(from) + "-" + std::to_string(to));
    s.SetScheduleType(ScheduleKind::Fractional);
    for (int h = 0; h < 24; ++h)
        s.SetHourlyValue(1, h, from == to || (h >= from && h < to) ? 100 : 0);
    // The right side is evaluated first, so a save that throws leaves no zero entry in the map.
    return hours_[{from, to}] = Add(s);
}

// A space whose equipment runs in the given hours, with an outdoor air requirement in the units
// oaUnits selects. The second requirement is set to 0 so that the first stands alone.
std::int16_t DesignLoadProject::EquipmentSpace(const std::string& name, float floorArea,
                                               float wattsPerSqft, int from, int to, float oa,
                                               std::int16_t oaUnits, float weight) {
    items::SpaceData s;
    s.New();
    MakeEquipmentOnly(s, name, floorArea, wattsPerSqft, HoursSchedule(from, to), weight);
    s.Ventilation().SetOAReq1Units(KindFromStored<OaRequirementSpec>(oaUnits));
    s.Ventilation().SetOAReq1(oa);
    s.Ventilation().SetOAReq2(0.0f);
    return Add(s);
}

// Builds an unsaved system with one zone for each inner list, holding the spaces whose numbers are
// in it. Each space has multiplier 1. The zones get plain diffusers, so a test of another terminal
// must change them afterwards.
std::shared_ptr<items::AirSystemData> DesignLoadProject::System(
    SystemType type, const std::vector<std::vector<std::int16_t>>& zoneSpaces) {
    auto a = std::make_shared<items::AirSystemData>();
    a->New();
    a->SetDatabase(db_);
    a->SetName("System");
    a->General().SetSystemType(type);
    a->General().SetEquipmentClass(EquipmentClass::Undefined);
    a->General().SetNumberOfZones(static_cast<std::int16_t>(zoneSpaces.size()));
    a->ZoneComponents().SetThermostatSchedule(OfficeThermostat());
    a->CoolingCoil().SetPresent(true);
    a->CoolingCoil().SetDesignValueSpec(m44::CoilDesignValueSpec::SupplyTemperature);
    a->CoolingCoil().SetDesignValue(55.0f);
    a->HeatingCoil().SetPresent(true);
    a->HeatingCoil().SetDesignValue(105.0f);
    // No duct leakage here, and no minimum or exhaust airflow in the zones below, so none of these
    // adds to the airflow the loads call for.
    a->SupplyDuct().SetLeakagePercent(0);
    a->Ventilation().SetSizingMethod(VentilationSizingMethod::SumOfSpaces);
    for (std::size_t z = 1; z <= zoneSpaces.size(); ++z) {
        // Zones and space slots count from 1, the vectors from 0, hence the z - 1 and j - 1.
        items::ZoneData& zd = a->Zone(static_cast<int>(z));
        const auto& spaces = zoneSpaces[z - 1];
        zd.SetSpaceCount(static_cast<std::int16_t>(spaces.size()));
        for (std::size_t j = 1; j <= spaces.size(); ++j) {
            zd.SetSpaceIndex(spaces[j - 1], static_cast<int>(j));
            zd.SetSpaceMultiplier(1, static_cast<int>(j));
        }
        zd.SetTerminalType(SupplyTerminal::Diffuser);
        zd.SetOccCoolingSetpoint(75.0f);
        zd.SetOccHeatingSetpoint(70.0f);
        zd.SetMinAirflowSpec(m44::MinAirflowSpec::AirflowPerFloorArea);
        zd.SetMinAirflowValue(0.0f);
        zd.SetExhaustAirflow(0.0f);
    }
    return a;
}

// Writes a simulation year with the same dry bulb and humidity ratio in every hour. jan1 sets the
// weekday on which the year starts.
void DesignLoadProject::ConstantSimulationWeather(float db, float w, std::int16_t jan1) {
    items::WeatherData wd;
    wd.SetDatabase(db_);
    wd.SetSimDataFileName(SimWeatherFile());
    wd.SetSimHourlyFileName(HourlyWeatherFile());
    items::SimWeatherSite site;
    site.city = "Constant";
    site.location = "Test";
    site.dataType = "SYNTHETIC";
    site.latitude = 40.0f;
    // Longitude and time meridian are equal, so solar time needs no longitude correction.
    site.longitudeWest = 75.0f;
    site.meridianWest = 75.0f;
    site.elevation = 0.0f;
    items::SimWeatherHours hours;
    // Gives the hourly arrays their length; the fills below would do nothing on empty ones.
    hours.Resize();
    std::fill(hours.dryBulb.begin(), hours.dryBulb.end(), db);
    std::fill(hours.humidityRatio.begin(), hours.humidityRatio.end(), w);
    wd.SetSimulationWeather(site, hours);
    wd.SetJanFirstDay(jan1);
    if (!wd.Save(items::WeatherData::kSimulation))
        throw std::runtime_error("simulation weather not saved");
}

// The counterpart of the constant year, with a generated climate that varies. Both write to the
// same two files.
void DesignLoadProject::SyntheticSimulationWeather(std::int16_t jan1) {
    items::WeatherData wd;
    wd.SetDatabase(db_);
    wd.SetSimDataFileName(SimWeatherFile());
    wd.SetSimHourlyFileName(HourlyWeatherFile());
    const weather::SyntheticClimate c = weather::PhiladelphiaClimate();
    wd.SetSimulationWeather(c.site, weather::MakeSyntheticWeatherYear(c));
    wd.SetJanFirstDay(jan1);
    if (!wd.Save(items::WeatherData::kSimulation))
        throw std::runtime_error("simulation weather not saved");
}

// One schedule for each pair of value and type, saved once. The type decides how the value is
// read: 100 with type 0 is full load, 1 with type 1 is always on.
std::int16_t DesignLoadProject::ConstantSchedule(std::int16_t value, std::int16_t type) {
    if (auto it = constants_.find({value, type}); it != constants_.end()) return it->second;
    items::ScheduleData s;
    s.New();
    s.SetName(type == 1 ? "Always on" : "Full load");
    s.SetScheduleType(KindFromStored<ScheduleKind>(type));
    for (int h = 0; h < 24; ++h) s.SetHourlyValue(1, h, value);
    return constants_[{value, type}] = Add(s);
}

// A 1000 ft2 space with one wall, no windows, and people, lights and equipment at full load in
// every hour. Its internal gains are therefore the same at any time, which leaves the wall and
// infiltration to follow the weather.
std::int16_t DesignLoadProject::WallOnlySpace(float wallArea, float people, float lightsW,
                                              float equipW, float infilCfm, float sensiblePerPerson,
                                              float latentPerPerson, const std::string& name) {
    const std::int16_t full = ConstantSchedule(100, 0);
    items::SpaceData s;
    s.New();
    s.SetName(name);
    s.SetFloorArea(1000.0f);
    s.SetAvgCeilingHeight(10.0f);
    s.SetBuildingWeight(70.0f);
    items::SpaceWallExposure& w = s.WallExposure(1);
    w.SetExposure(1);
    w.SetGrossArea(wallArea);
    w.SetWallType(StandardWall());
    s.Floor().SetFloorType(m44::FloorType::AboveConditioned);
    s.People().SetOccupancyUnits(m44::OccupancySpec::People);
    s.People().SetOccupancy(people);
    s.People().SetSensiblePerPerson(sensiblePerPerson);
    s.People().SetLatentPerPerson(latentPerPerson);
    s.People().SetSchedule(full);
    s.Lighting().SetOverheadUnits(m44::PowerSpec::Watts);
    s.Lighting().SetOverheadWattage(lightsW);
    // A multiplier of 1 and no task lighting keep the lights at exactly lightsW.
    s.Lighting().SetBallastMultiplier(1.0f);
    s.Lighting().SetOverheadSchedule(full);
    s.Lighting().SetTaskWattage(0.0f);
    s.Equipment().SetEquipmentUnits(m44::PowerSpec::Watts);
    s.Equipment().SetEquipmentWattage(equipW);
    s.Equipment().SetEquipmentSchedule(full);
    s.Infiltration().SetTypicalUnits(m44::InfiltrationSpec::Airflow);
    s.Infiltration().SetTypicalValue(infilCfm);
    // Infiltration doesn't depend on the schedule or the fan, so the full infilCfm applies in each
    // hour.
    s.Infiltration().SetAtAllTimes(true);
    return Add(s);
}

// Fills in the sizes a simulation needs without running a design. cfm and floorArea are per zone,
// so the zone count must be set before the call. Four zones at 1000 cfm give a system of 4000 cfm
// with 600 of ventilation.
void DesignLoadProject::SizeForSimulation(items::AirSystemData& a, float cfm, float floorArea) {
    const int n = a.General().NumberOfZones();
    a.SizingData().SetSupplyAirflow(cfm * static_cast<float>(n));
    a.SizingData().SetVentilationAirflow(0.15f * cfm * static_cast<float>(n));
    a.SizingData().SetFloorArea(floorArea * static_cast<float>(n));
    a.SizingData().SetCoolingSupplyTemp(55.0f);
    a.SizingData().SetHeatingSupplyTemp(95.0f);
    // Eleven points from 0 to full flow with power in proportion: point 1 is 0, point 6 is 0.5 and
    // point 11 is 1.0. A caller wanting another curve must set it after this call.
    for (items::FanData* f : {&a.SupplyFan(), &a.ReturnFan()})
        for (int i = 1; i <= 11; ++i) f->SetPartLoadPower(0.1f * static_cast<float>(i - 1), i);
    for (int z = 1; z <= n; ++z) {
        items::ZoneSizingData& s = a.ZoneSizing(z);
        s.SetFloorArea(floorArea);
        s.SetSupplyAirflow(cfm);
        s.SetMinimumAirflow(0.3f * cfm);
        // Room-air transfer coefficients of a medium building, per ft2 of floor.
        s.SetCoeffG0(1.68f * floorArea);
        s.SetCoeffG1(-1.73f * floorArea);
        s.SetCoeffG2(0.05f * floorArea);
        s.SetCoeffP1(-0.82f);
        s.SetMaxCoolingLoad(0.022f * cfm);  // MBH: 20 F of supply air at 1.08
        // At 1000 cfm the zone gets 22 MBH of cooling, 20 of heating and a 30 MBH reheat coil.
        s.SetMaxHeatingLoad(0.02f * cfm);
        s.SetReheatCoilCapacity(0.03f * cfm);
        s.SetMaxPeople(floorArea / 150.0f);
    }
}

// A one-zone constant-volume system, sized and returned unsaved. Economizer, damper leakage, duct
// gain and leakage, return plenum and reheat are all switched off, which leaves coils, supply fan
// and ventilation air to account for the energy.
std::shared_ptr<items::AirSystemData> DesignLoadProject::SingleZoneCav(std::int16_t space,
                                                                       float cfm, float ventCfm,
                                                                       float fanKW,
                                                                       float heatingSetpoint) {
    auto a = std::make_shared<items::AirSystemData>();
    a->New();
    a->SetDatabase(db_);
    a->SetName("Single-zone CAV");
    a->General().SetSystemType(SystemType::SingleZoneCAV);
    a->General().SetEquipmentClass(EquipmentClass::ChilledWaterAirHandler);
    a->General().SetNumberOfZones(1);
    // Value 1 with type 1 keeps the thermostat schedule in its occupied state at all hours.
    a->ZoneComponents().SetThermostatSchedule(ConstantSchedule(1, 1));
    items::ZoneData& z = a->Zone(1);
    z.SetSpaceCount(1);
    z.SetSpaceIndex(space, 1);
    z.SetSpaceMultiplier(1, 1);
    z.SetTerminalType(SupplyTerminal::Diffuser);
    z.SetHasReheatCoil(false);
    z.SetHeatingUnitType(ZoneHeatingUnit::None);
    z.SetOccCoolingSetpoint(75.0f);
    z.SetOccHeatingSetpoint(heatingSetpoint);
    z.SetThrottlingRange(0.1f);
    SizeForSimulation(*a, cfm, 1000.0f);
    // Must follow SizeForSimulation, which has just set ventilation to 15 % and the minimum
    // airflow to 30 % of cfm. The minimum becomes the full cfm, so the airflow can't turn down.
    a->SizingData().SetVentilationAirflow(ventCfm);
    a->ZoneSizing(1).SetMinimumAirflow(cfm);
    a->CoolingCoil().SetPresent(true);
    a->CoolingCoil().SetSource(CoolingSource::ChilledWater);
    a->CoolingCoil().SetCapacityControl(SupplyAirTempControl::ResetGreatestZoneDemand);
    a->HeatingCoil().SetPresent(true);
    a->HeatingCoil().SetSource(HeatSource::HotWater);
    a->HeatingCoil().SetCapacityControl(SupplyAirTempControl::ResetGreatestZoneDemand);
    a->Economizer().SetPresent(false);
    a->Economizer().SetControlType(EconomizerControl::None);
    a->Ventilation().SetAirflowControl(VentilationControl::Constant);
    a->Ventilation().SetDamperLeakRate(0);
    a->SupplyDuct().SetHeatGainPercent(0);
    a->SupplyDuct().SetLeakagePercent(0);
    a->ReturnPlenum().SetReturnVia(false);
    items::FanData& f = a->SupplyFan();
    f.SetFanType(FanType::ForwardCurved);
    f.SetPerformanceSpec(FanPerformance::MotorKW);
    // Under the MotorKW specification this value is the motor's power itself, not a pressure.
    f.SetValue(fanKW);
    f.SetConfiguration(FanConfiguration::DrawThrough);
    f.SetEfficiency(0.6f);
    // Replaces the proportional curve from SizeForSimulation with full power at every point, so
    // the fan draws fanKW whatever the flow.
    for (int i = 1; i <= 11; ++i) f.SetPartLoadPower(1.0f, i);
    // Return and hot deck fans are marked not used and given a value of 0, so the supply fan is
    // the sole fan heat.
    a->ReturnFan().SetFanType(FanType::NotUsed);
    a->ReturnFan().SetValue(0.0f);
    a->ReturnFan().SetPresent(false);
    a->HotDeckFan().SetFanType(FanType::NotUsed);
    a->HotDeckFan().SetValue(0.0f);
    return a;
}

// Saves a tower with default data but for its name and modeling method, which comes as the stored
// number and is converted. Each call adds another tower; nothing is remembered.
std::int16_t DesignLoadProject::Tower(std::int16_t modelingMethod) {
    items::TowerData t;
    t.New();
    t.SetName("Tower");
    t.SetModelingMethod(KindFromStored<TowerModelingMethod>(modelingMethod));
    t.SetDatabase(db_);
    t.SetDataFile(TowerFile());
    t.SetIndex(0);
    if (!t.Save()) throw std::runtime_error("sample tower not saved");
    return t.Index();
}

std::int16_t DesignLoadProject::Boiler() {
    items::BoilerData b;
    b.New();
    b.SetName("Boiler");
    b.SetDatabase(db_);
    b.SetDataFile(BoilerFile());
    b.SetIndex(0);
    if (!b.Save()) throw std::runtime_error("sample boiler not saved");
    return b.Index();
}

std::int16_t DesignLoadProject::Chiller(long type, long fuel) {
    items::ChillerData c;
    c.New();
    // The running number gives each chiller of this project object its own name.
    c.SetName("Chiller " + std::to_string(++chillers_));
    c.SetChillerType(KindFromStored<ChillerType>(type));
    c.SetFuelType(KindFromStored<PlantFuel>(fuel));
    c.SetDatabase(db_);
    c.SetDataFile(Path("QZT42CHL.DAT"));
    c.SetIndex(0);
    if (!c.Save()) throw std::runtime_error("sample chiller not saved");
    return c.Index();
}

// Saves an electric or fuel rate, picked by kind: 0 goes to the first of the two files, any other
// kind to the second. A todSchedule of 0 or less leaves time-of-day scheduling as New() set it;
// otherwise it must be the number of a saved schedule.
std::int16_t DesignLoadProject::Rate(std::int16_t kind, const std::string& name,
                                     std::int16_t todSchedule) {
    items::RateData rate;
    rate.New();
    rate.SetRateKind(KindFromStored<m44::RateKind>(kind));
    rate.SetName(name);
    if (todSchedule > 0) {
        rate.SetTODScheduling(true);
        rate.SetTODSchedule(todSchedule);
    }
    rate.SetDatabase(db_);
    rate.SetDataFile(Path(kind == 0 ? "QZT42ERT.DAT" : "QZT42FRT.DAT"));
    rate.SetIndex(0);
    if (!rate.Save()) throw std::runtime_error("sample rate not saved");
    return rate.Index();
}

}  // namespace m44::designload::testing
