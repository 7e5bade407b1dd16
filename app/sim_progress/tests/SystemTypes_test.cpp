// Every air-system type end to end: a two-office project in Chicago (one office for the
// single-zone types), the system made as the editor makes it (a new system, its type's
// default file, the template), the equipment data a user must enter, then the design, input,
// building and simulation reports through the report driver, the real simulation control and
// the real calculators. Checked for every type: no error box, no NaN; zone airflow from load by
// the sensible heat formula where the type sizes airflow by load; every zone at its
// thermostat at the cooling coil's design hour; the annual sums of the monthly report equal
// the hourly outputs; compressor or fuel energy wherever DX, heat-pump or combustion units
// carry load, and the unmet-load report lists those units; no heating type lets a zone freeze.
// It is also the sweep of the plant kinds: the types between them are served by air- and
// water-cooled chillers (with their tower), hot-water and steam boiler plants, or DX and
// heat-pump units alone, each plant sized from its own design report; for every case a plant
// the year draws from was designed for a load above 0 and meets it, the design load summary
// adds up, every unit's unmet hours are listed and few, and a second design of unchanged inputs
// is the first one (EditedDesign: a design after an edit is a design from scratch).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "app/core/ItemObjects.h"
#include "app/reports/building/BuildingReportList.h"
#include "app/reports/building/RegisterBuilding.h"
#include "app/reports/design_loads/RegisterDesignLoads.h"
#include "app/reports/plant/RegisterPlant.h"
#include "app/reports/sizing/RegisterSizing.h"
#include "app/reports/system_input/RegisterSystemInput.h"
#include "app/reports/tests/ReportRunFixture.h"
#include "app/reports/tests/SampleProject.h"
#include "app/sim_progress/SimControlAdapter.h"
#include "app/sim_progress/frmProgress.h"
#include "app/testing/OfficeProject.h"
#include "engines/design_load/CDesignLoad.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/OutFlagsTable.h"
#include "platform/items/OutputCatalog.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RateData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/SystemItems.h"
#include "platform/items/WeatherData.h"
#include "platform/items/WindowData.h"
#include "platform/items/airsystem/AirSystemTypeDefaults.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/runtime/DateTime.h"
#include "platform/weather/SimWeatherSample.h"
#include "platform/weather/tests/SampleClimates.h"

namespace m44::qzt::testing {
namespace {

using items::InputDataObject;

constexpr double kM2PerFt2 = 0.09290304;  // NIST
constexpr double kWPerBtuh = 0.29307107;  // NIST

bool SingleZone(int type) { return type == 1 || type == 6; }
// The plant kinds of each type's case, so that the table serves every kind: a water-cooled
// chiller with its tower for these types (an air-cooled chiller, without one, for the
// others), and steam central heating coils for these two (a chilled-water air handler's
// heating may take steam) on a steam boiler plant; the DX and heat-pump types need no plant.
bool WaterCooled(int type) { return type == 4 || type == 7 || type == 9 || type == 16; }
bool SteamHeated(int type) { return type == 5 || type == 9; }

// The cell texts of the first table row of a dumped section that starts with `label`.
std::vector<std::string> RowCells(const std::string& dump, const std::string& label) {
    std::vector<std::string> cells;
    const auto at = dump.find("\"" + label + "\"");
    if (at == std::string::npos) return cells;
    const auto end = dump.find('\n', at);
    for (auto q = dump.find('"', at); q < end; q = dump.find('"', q)) {
        const auto close = dump.find('"', q + 1);
        cells.push_back(dump.substr(q + 1, close - q - 1));
        q = close + 1;
    }
    return cells;
}
double Number(const std::vector<std::string>& cells, std::size_t i) {
    return i < cells.size() ? std::atof(cells[i].c_str()) : std::nan("");
}
bool TerminalUnits(int type) { return type >= 12; }

// The rows of the air system's design load summary from "Zone Conditioning" to
// ">> Total Conditioning", each as its cells (the label first).
std::vector<std::vector<std::string>> SummaryRows(const std::string& dump) {
    std::vector<std::vector<std::string>> rows;
    auto at = dump.find("\"Zone Conditioning\"");
    while (at != std::string::npos) {
        const auto start = dump.rfind('\n', at) + 1;
        const auto line = dump.substr(start, dump.find('\n', at) - start);
        const auto label = line.find('"');
        if (label != std::string::npos) {
            const auto cells =
                RowCells(line, line.substr(label + 1, line.find('"', label + 1) - label - 1));
            if (!cells.empty()) rows.push_back(cells);
            if (!cells.empty() && cells[0] == ">> Total Conditioning") break;
        }
        const auto next = dump.find('\n', at);
        at = next == std::string::npos ? next : next + 1;
    }
    return rows;
}

// The design load summary adds up: in each of its four load columns (cooling and heating,
// sensible and latent) the system load rows sum to "Total System Loads", the coil rows sum to
// "Total Conditioning", and the two totals are one figure. Every figure is shown rounded to the
// whole Btu/h, so a sum of n shown figures may differ from its shown total by the rounding
// alone: half a unit per figure, the total's own included (two rounded totals of one figure
// differ by at most 1); nothing else is allowed. A zone latent load that no coil row carries
// is one no plant is designed for.
void ExpectDesignSummaryAddsUp(const std::string& adls) {
    const auto rows = SummaryRows(adls);
    std::size_t system = rows.size(), total = rows.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i][0] == ">> Total System Loads") system = i;
        if (rows[i][0] == ">> Total Conditioning") total = i;
    }
    ASSERT_LT(system, total) << adls;
    ASSERT_LT(total, rows.size()) << adls;
    const struct {
        std::size_t cell;
        const char* column;
    } columns[] = {{2, "cooling sensible"},
                   {3, "cooling latent"},
                   {5, "heating sensible"},
                   {6, "heating latent"}};
    for (const auto& c : columns) {
        // Dashes are no load.
        const auto value = [&](std::size_t r) {
            const double v = Number(rows[r], c.cell);
            return std::isnan(v) ? 0.0 : v;
        };
        double loads = 0, coils = 0;
        for (std::size_t r = 0; r < system; ++r) loads += value(r);
        for (std::size_t r = system + 1; r < total; ++r) coils += value(r);
        const double rounding = 0.5 * static_cast<double>(system + 1);
        const double coilRounding = 0.5 * static_cast<double>(total - system);
        EXPECT_NEAR(loads, value(system), rounding)
            << c.column << ": system load rows against their total\n"
            << adls;
        EXPECT_NEAR(coils, value(total), coilRounding)
            << c.column << ": coil rows against the total conditioning\n"
            << adls;
        EXPECT_NEAR(value(total), value(system), 1.0)
            << c.column << ": total conditioning against the total system loads\n"
            << adls;
    }
}

// What the year of one type came to, for the closing table.
struct YearFigures {
    double area = 0, coolingCoil = 0, heatingCoil = 0, fans = 0, compressors = 0, electricHeat = 0,
           fuel = 0;
};

class SystemTypes : public ReportRun, public ::testing::WithParamInterface<int> {
  protected:
    void StartReal() {
        StartWithDriver(false);
        RegisterSizingReports(services);
        RegisterDesignLoadsReports(services);
        RegisterSystemInputReports(services);
        RegisterPlantReports(services);
        RegisterBuildingReports(services);
        services.simControl = [this] { return MakeSimControl(DesktopSimHost(ui->Host(), {})); };
        RegisterReportDriver(*state, services);
        SaveProjectAs("Types");
        SampleProject make(*state);  // the type-default files the installation lays out
        items::BuildProgramDataDatabase(state->paths.g_szProgramDataDb);
    }
    void Weather() {
        weather::SyntheticClimate c = weather::ChicagoClimate();
        if (mildWinter) c.winterDesignDB = 40.0;
        items::WeatherData w;
        FillDesignWeather(
            w, {"Chicago", c.site.latitude, c.site.longitudeWest, c.site.meridianWest,
                c.site.elevation, 14.35f, static_cast<float>(c.summerDesignDB),
                static_cast<float>(c.summerCoincidentWB), static_cast<float>(c.summerDailyRange),
                static_cast<float>(c.winterDesignDB), mildWinter ? 36.0f : -5.0f});
        w.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        w.SetDesignDataFileName(state->paths.g_szDesignWeatherFile);
        w.SetSimDataFileName(state->paths.g_szSimWeatherFile);
        w.SetSimHourlyFileName(state->paths.g_szHourlyWeatherFile);
        ASSERT_TRUE(w.Save(items::WeatherData::kDesign));
        w.SetSimulationWeather(c.site, weather::MakeSyntheticWeatherYear(c));
        w.SetJanFirstDay(1);
        ASSERT_TRUE(w.Save(items::WeatherData::kSimulation));
        w.Database()->Close();
    }
    // Two 1,000 ft2 perimeter offices, south and north: a 400 ft2 brick wall with four
    // 5 x 4 ft double-glazed windows, a roof, one person per 200 ft2, 1.0 W/ft2 of lights and
    // 1.0 W/ft2 of equipment from 8:00 to 18:00, 0.3 air changes of infiltration.
    void Offices() {
        office = MakeItem(8, [](InputDataObject& o) {
            auto& s = dynamic_cast<items::ScheduleData&>(o);
            s.SetName("Office hours");
            s.SetScheduleType(ScheduleKind::Fractional);
            for (int p = 1; p <= items::ScheduleData::kProfiles; ++p)
                for (int h = 0; h < 24; ++h) s.SetHourlyValue(p, h, h >= 8 && h < 18 ? 100 : 0);
        });
        thermostat = MakeItem(8, [this](InputDataObject& o) {
            auto& s = dynamic_cast<items::ScheduleData&>(o);
            s.SetName("Office thermostat");
            s.SetScheduleType(ScheduleKind::FanThermostat);
            for (int p = 1; p <= items::ScheduleData::kProfiles; ++p)
                for (int h = 0; h < 24; ++h)
                    s.SetHourlyValue(p, h, allDay || (h >= 8 && h < 18) ? 1 : 0);
        });
        const auto wall = MakeItem(9, [](InputDataObject& o) { o.SetName("Brick wall"); });
        const auto roof = MakeItem(10, [](InputDataObject& o) { o.SetName("Roof"); });
        const auto window = MakeItem(11, [](InputDataObject& o) {
            auto& w = dynamic_cast<items::WindowData&>(o);
            w.SetName("Double glazing");
            w.SetHeight(5.0f);
            w.SetWidth(4.0f);
            w.SetOverallUValue(0.55f);
            w.SetOverallShadeCoefficient(0.6f);
        });
        const float areaPerPerson = crowded ? 50.0f : 200.0f;
        auto space = [&](const char* name, std::int16_t exposure) {
            return MakeItem(3, [&](InputDataObject& o) {
                auto& s = dynamic_cast<items::SpaceData&>(o);
                s.SetName(name);
                s.SetFloorArea(1000.0f);
                s.SetAvgCeilingHeight(10.0f);
                s.SetBuildingWeight(70.0f);
                items::SpaceWallExposure& w = s.WallExposure(1);
                w.SetExposure(exposure);
                w.SetGrossArea(400.0f);
                w.SetWallType(wall);
                w.SetWindowType(window, 1);
                w.SetWindowQuantity(4, 1);
                items::SpaceRoofExposure& r = s.RoofExposure(1);
                r.SetExposure(17);
                r.SetGrossArea(1000.0f);
                r.SetSlope(0);
                r.SetRoofType(roof);
                s.People().SetOccupancyUnits(m44::OccupancySpec::FloorAreaPerPerson);
                s.People().SetOccupancy(areaPerPerson);
                s.People().SetSchedule(office);
                s.Lighting().SetOverheadUnits(m44::PowerSpec::WattsPerFloorArea);
                s.Lighting().SetOverheadWattage(1.0f);
                s.Lighting().SetOverheadSchedule(office);
                s.Equipment().SetEquipmentUnits(m44::PowerSpec::WattsPerFloorArea);
                s.Equipment().SetEquipmentWattage(1.0f);
                s.Equipment().SetEquipmentSchedule(office);
                s.Infiltration().SetCoolingUnits(m44::InfiltrationSpec::AirChangesPerHour);
                s.Infiltration().SetCoolingValue(0.3f);
                s.Infiltration().SetHeatingUnits(m44::InfiltrationSpec::AirChangesPerHour);
                s.Infiltration().SetHeatingValue(0.3f);
            });
        };
        south = space("South office", 9);
        north = space("North office", 1);
        if (sharedZone || fourZones) {
            east = space("East office", 5);
            west = space("West office", 13);
        }
    }
    // The system as the editor makes it: a new system, the type's default file, the
    // template; then the name, the zones, their spaces and the thermostat.
    std::int16_t System(int type, const std::string& suffix = "") {
        type_ = type;
        return MakeItem(4, [&](InputDataObject& o) {
            auto& a = dynamic_cast<items::AirSystemData&>(o);
            a.SetWorkFolder(state->paths.g_szProgramFolder);
            a.SetDataFileName(
                items::AirSystemTypeDefaultsFile(state->paths.g_szSystemFilePrefix, type));
            ASSERT_TRUE(a.LoadTemplate()) << type;
            a.SetWorkFolder(state->paths.g_szSystemFolder);
            a.SetDataFileName(state->paths.g_szSystemFirstFile);
            a.SetName("Type " + std::to_string(type) + suffix);
            const int zones = SingleZone(type) || sharedZone ? 1 : fourZones ? 4 : 2;
            a.General().SetNumberOfZones(static_cast<std::int16_t>(zones));
            a.ZoneComponents().SetThermostatSchedule(thermostat);
            const char* names[] = {"South", "North", "East", "West"};
            const std::int16_t offices[] = {south, north, east, west};
            for (int z = 1; z <= zones; ++z) {
                items::ZoneData& zd = a.Zone(z);
                zd.SetName(sharedZone ? "Offices" : names[z - 1]);
                const std::vector<std::int16_t> spaces =
                    sharedZone ? std::vector<std::int16_t>{south, north, east, west}
                               : std::vector<std::int16_t>{offices[z - 1]};
                zd.SetSpaceCount(static_cast<std::int16_t>(spaces.size()));
                for (std::size_t k = 0; k < spaces.size(); ++k) {
                    zd.SetSpaceIndex(spaces[k], static_cast<int>(k + 1));
                    zd.SetSpaceMultiplier(1, static_cast<int>(k + 1));
                }
            }
            // A tempering ventilation system tempers its outdoor air with the cooling and
            // heating coils its editor offers. They are optional and clear in the template:
            // without them the system only ventilates, and its design load and coil energy
            // are 0 (it sizes no coil and has no central coils); its design figure is the
            // tempering (precool) coil's peak.
            if (type == 6) {
                a.PrecoolCoil().SetPresent(true);
                a.PrecoolCoil().SetPrecoolSource(CoolingSource::ChilledWater);  // chilled water
                a.PreheatCoil().SetPresent(true);
                a.PreheatCoil().SetPreheatSource(HeatSource::HotWater);  // hot water
            }
            if (SteamHeated(type)) a.HeatingCoil().SetSource(HeatSource::Steam);
            a.SafetyFactors().SetHeatingPercent(heatingSafety);
            if (type == 14) {
                a.MiscComponents().SetCoolingTowerIndex(tower);
                a.MiscComponents().SetAuxBoilerIndex(boiler);
            }
        });
    }
    // The heating a zone's terminal unit is sized on: the estimated maximum load of the unit
    // that its equipment view shows, the coil's design load. A unit that takes its zone's
    // outdoor air heats that air too: a zone of these offices needs 13.9 MBH, its unit 20.2
    // (the outdoor air from the -4 F design). A type whose design leaves no unit figure
    // falls back to the zone's design heating load.
    static double UnitHeatingLoad(const items::AirSystemData& a, int z) {
        const auto& zs = a.ZoneSizing(z);
        return zs.TermHeatingLoad() > 0 ? zs.TermHeatingLoad() : zs.MaxHeatingLoad();
    }
    // The equipment data a user enters for the packaged units, after the design: capacities
    // 25 % above the design loads the program estimated (at least 6 MBH), EER 10 for cooling, COP 3
    // for heat pumps, and 80 % combustion efficiency (the template's).
    void EquipmentData(long index, int type) {
        const auto system = SystemObject();
        items::AirSystemData& a = *system;
        ASSERT_TRUE(a.Load(static_cast<std::int16_t>(index)));
        const auto& e = a.EquipmentLoads();
        auto capacity = [](double mbh) { return static_cast<float>(std::max(6.0, 1.25 * mbh)); };
        const float cool = static_cast<float>(
                        std::max(6.0, coolingUnitShare * e.CentralCoolingLoad())),
                    heat = capacity(e.CentralHeatingLoad());
        auto& cc = a.CoolingCoil();
        cc.SetGrossCapacity(cool);
        cc.SetCompressorPower(cool / 10.0f);
        auto& hc = a.HeatingCoil();
        hc.SetGrossCapacity(heat);
        hc.SetCompressorPower(static_cast<float>(heat / 3.412142 / 3.0));
        hc.SetHeatingCapacity(heat);
        for (auto* p : {&a.PrecoolCoil(), &a.PreheatCoil()}) {
            const float c = capacity(p == &a.PrecoolCoil() ? e.PrecoolLoad() : e.PreheatLoad());
            p->SetGrossCapacity(c);
            p->SetCompressorPower(c / 10.0f);
            p->SetHeatingCapacity(c);
        }
        if (TerminalUnits(type)) {
            // The terminal units' total cooling peak is the system's central cooling load
            // (the terminal cooling load is recorded for chilled-water units only), shared by
            // the zones' peak sensible loads; each unit's heating is sized on the estimated
            // maximum load its equipment view shows (UnitHeatingLoad).
            const int zones = a.General().NumberOfZones();
            double sensible = 0;
            for (int z = 1; z <= zones; ++z) sensible += a.ZoneSizing(z).MaxCoolingLoad();
            const double total = std::max(e.CentralCoolingLoad(), e.TerminalCoolingLoad());
            for (int z = 1; z <= zones; ++z) {
                auto& zd = a.Zone(z);
                const double share =
                    sensible > 0 ? a.ZoneSizing(z).MaxCoolingLoad() / sensible : 1.0 / zones;
                const float tc = capacity(total * share), th = capacity(UnitHeatingLoad(a, z));
                // A water-source heat pump heats its zone and the zone's outdoor air: its
                // estimate is no less than the zone's own design heating load.
                if (type == 14) {
                    EXPECT_GE(a.ZoneSizing(z).TermHeatingLoad(), a.ZoneSizing(z).MaxHeatingLoad())
                        << "zone " << z;
                }
                zd.SetTermCoolingGrossCapacity(tc);
                zd.SetTermCoolingCompressorPower(tc / 10.0f);
                zd.SetTermHeatingGrossCapacity(th);
                zd.SetTermHeatingCompressorPower(static_cast<float>(th / 3.412142 / 3.0));
                zd.SetTermCombustionCapacity(th);
            }
        }
        ASSERT_TRUE(qzt::SaveItem(a, 4));
        a.Database()->Close();
        // The water-source heat pumps' loop water: 3 gpm per ton of the units' cooling
        // (at least the tower's 5 gpm), as the engineer enters it in the tower's data.
        if (type == 14) {
            double mbh = 0;
            for (int z = 1; z <= a.General().NumberOfZones(); ++z)
                mbh += a.Zone(z).TermCoolingGrossCapacity();
            auto o = MakeDataObject(*state, 15);
            ASSERT_TRUE(o->Load(tower));
            dynamic_cast<items::TowerData&>(*o).SetCondenserWaterFlow(
                static_cast<float>(std::max(5.0, 3.0 * mbh / 12.0)));
            ASSERT_TRUE(qzt::SaveItem(*o, 15));
            CloseObjectDatabase(*o);
        }
    }
    // The units' data entered, the building of the system made and simulated with its first
    // report; the run must end with that report as the viewer's `shown`th. Its index then.
    void SimulateBuilding(long sys, int type, int shown, long& building) {
        EquipmentData(sys, type);
        building = Building(sys);
        ASSERT_GT(building, 0);
        onDialog = [this](ReportOptions& o) {
            for (std::int16_t i = 0; i <= 14; ++i)
                o.Building().SetReportSelected(i, i == buildingReport);
            if (allBuildingReports)
                for (const auto& r : kBuildingReports)
                    o.Building().SetReportSelected(static_cast<std::int16_t>(r.choice), true);
        };
        // Each plant's design report came before.
        for (const auto p : plants)
            if (p) ++shown;
        // Every report at once runs to more pages than the run lets pass unasked.
        if (allBuildingReports) Boxes().Expect("a large number of pages will be generated", vbYes);
        ExpectViewer();
        Run(rmSimulation, rcBuildings, {static_cast<double>(building)});
        ASSERT_EQ(viewerShown, shown) << "the building run ended without its report";
    }
    // The plants the designed system needs, the rates and the building; its index. The chiller
    // and the boilers are entered as the plant design reports size them: the plant design
    // runs first, then the equipment takes 1.15 times its plant's estimated maximum load
    // (and a water-cooled chiller's tower the chiller's condenser water).
    long Building(long system) {
        const bool cw = Flag("bCWCoilsExist", system) != "0",
                   hw = Flag("bHWCoilsExist", system) != "0",
                   stm = Flag("bSTMCoilsExist", system) != "0";
        const bool waterCooled = WaterCooled(type_);
        const auto chiller = MakeItem(14, [&](InputDataObject& o) {
            auto& c = dynamic_cast<items::ChillerData&>(o);
            c.SetName("Chiller");
            c.SetChillerType(waterCooled ? ChillerType::WCCentrifugal
                                         : ChillerType::ACPackagedScrew);
            c.SetFullLoadCapacity(20.0f);
        });
        auto plant = [&](const char* name, long type, std::int16_t equipment) {
            return MakeServingPlant(*state, name, type, system, equipment,
                                    type == 4 && waterCooled ? tower : 0);
        };
        std::int16_t chw = 0, hwp = 0, stp = 0;
        if (cw) chw = plant("Chillers", 4, chiller);
        if (hw) hwp = plant("Boilers", 7, boiler);
        if (stm)
            stp = plant("Steam boilers", 8,
                        MakeItem(16, [](InputDataObject& o) { o.SetName("Steam boiler"); }));
        plants = {chw, hwp, stp};
        SizeEquipment(waterCooled);
        return MakeOfficeBuilding(*state, system, {plants.begin(), plants.end()});
    }
    // The plant design of each plant, then its equipment entered from the design report's
    // estimated maximum load: 1.15 times it, the chiller's water at 2.4 gpm per ton through
    // the cooler and 3 through the condenser (the tower the same), a boiler at 80 %.
    void SizeEquipment(bool waterCooled) {
        for (std::size_t i = 0; i < plants.size(); ++i) {
            if (!plants[i]) continue;
            const bool cooling = i == 0;
            onDialog = [cooling](ReportOptions& o) {
                for (std::int16_t t = 0; t <= 2; ++t)
                    o.PlantDesign().SetTableSelected(t, t == (cooling ? 0 : 1));
            };
            const int before = viewerShown;
            ExpectViewer();
            Run(rmDesign, rcPlants, {static_cast<double>(plants[i])});
            ASSERT_EQ(viewerShown, before + 1) << "no plant design report";
            const auto p = StoredPlant(plants[i]);
            designLoads[i] = p->Loads().MaxLoad();
            const float size = static_cast<float>(std::max(equipmentShare * designLoads[i], 1.0));
            auto o = MakeDataObject(*state, cooling ? 14 : 16);
            ASSERT_TRUE(o->Load(p->Data().EquipmentIndex(1)));
            if (cooling) {
                auto& c = dynamic_cast<items::ChillerData&>(*o);
                c.SetFullLoadCapacity(size);
                c.SetCoolerFlowRate(2.4f * size);
                c.SetCondenserFlowRate(3.0f * size);
            } else {
                auto& b = dynamic_cast<items::BoilerData&>(*o);
                b.SetGrossOutput(size);
                b.SetEnergyInput(size / 0.8f);
            }
            ASSERT_TRUE(qzt::SaveItem(*o, cooling ? 14 : 16));
            CloseObjectDatabase(*o);
            if (cooling && waterCooled) {
                auto t = MakeDataObject(*state, 15);
                ASSERT_TRUE(t->Load(tower));
                dynamic_cast<items::TowerData&>(*t).SetCondenserWaterFlow(
                    std::max(5.0f, 3.0f * size));
                ASSERT_TRUE(qzt::SaveItem(*t, 15));
                CloseObjectDatabase(*t);
            }
        }
    }
    // What a design leaves in the system: per zone its supply airflow and peak loads, then
    // the loads the equipment must meet.
    static std::vector<float> Sizes(const items::AirSystemData& a) {
        std::vector<float> v;
        for (int z = 1; z <= a.General().NumberOfZones(); ++z) {
            const auto& zs = a.ZoneSizing(z);
            v.insert(v.end(), {zs.SupplyAirflow(), zs.MaxCoolingLoad(), zs.MaxHeatingLoad()});
        }
        const auto& e = a.EquipmentLoads();
        v.insert(v.end(),
                 {e.CentralCoolingLoad(), e.CentralHeatingLoad(), e.PrecoolLoad(), e.PreheatLoad(),
                  e.TerminalCoolingLoad(), e.TerminalHeatingLoad(), e.ZoneHeatingUnitLoad()});
        return v;
    }
    // Designs the systems again (marked out of date by hand, their inputs unchanged), with the
    // sizing summary as the one report.
    void Design(const std::vector<long>& systems) {
        for (long s : systems)
            Sql(state->paths.g_szIndexDb,
                "UPDATE AirSystemIndex SET bSized = 0 WHERE nIndex = " + std::to_string(s));
        const int before = viewerShown;
        RunSizingSummaryDesign(std::vector<double>(systems.begin(), systems.end()));
        ASSERT_EQ(viewerShown, before + 1) << "the design run ended without its report";
    }
    // The plant design reports the building's plants were sized from.
    int PlantReports() const {
        return static_cast<int>(
            std::count_if(plants.begin(), plants.end(), [](auto p) { return p != 0; }));
    }
    std::shared_ptr<items::PlantObject> StoredPlant(long index) {
        auto p = std::make_shared<items::PlantObject>();
        p->SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        p->SetWorkFolder(state->paths.g_szPlantFolder);
        p->SetFilePrefix(state->paths.g_szPlantFilePrefix);
        EXPECT_TRUE(p->Load(items::ppAll, static_cast<std::int16_t>(index)));
        p->Database()->Close();
        return p;
    }
    std::string Flag(const char* column, long index, const std::string& table = "AirSystemIndex") {
        return Query(state->paths.g_szIndexDb, std::string("SELECT ") + column + " FROM " + table +
                                                   " WHERE nIndex = " + std::to_string(index));
    }
    // The shown section of building report `r` (a summary's own file, the others the
    // building's).
    std::string BuildingSection(const BuildingReportChoice& r, long building) const {
        return Shown(r.summary ? std::string(r.file) : "B" + std::to_string(building) + r.file);
    }
    // The shown section whose file name ends with `code`.
    std::string Shown(const std::string& code) const {
        for (const auto& s : shown) {
            const auto bar = s.find('|'), end = s.find('\n');
            if (bar == std::string::npos) continue;
            const std::string file = s.substr(bar + 1, end - bar - 1);
            if (file.size() >= code.size() &&
                file.compare(file.size() - code.size(), code.size(), code) == 0)
                return s;
        }
        return {};
    }
    std::shared_ptr<items::AirSystemData> Stored(long index) {
        auto a = OpenSystem(index);
        a->Database()->Close();
        return a;
    }
    // The project every type runs in: weather, the two offices, a tower and a boiler.
    void Project() {
        StartReal();
        Weather();
        Offices();
        tower = MakeItem(15, [](InputDataObject& o) {
            auto& t = dynamic_cast<items::TowerData&>(o);
            t.SetName("Tower");
            t.SetModelingMethod(TowerModelingMethod::DetailedModel);
        });
        boiler = MakeItem(16, [](InputDataObject& o) { o.SetName("Boiler"); });
    }
    // The stored design result of the system, read back as the design reports read it.
    std::shared_ptr<designload::CDesignLoad> DesignResult(long index) {
        // The project's item files too: the file is taken for the inputs they hold.
        auto c = DesignRunCommon(*state);
        auto calc = std::make_shared<designload::CDesignLoad>();
        calc->SetAirSystem(Stored(index));
        calc->Setup(c);
        EXPECT_TRUE(calc->Load()) << "no design result";
        return calc;
    }
    // A simulation run that stops at the run checks: the error report's text.
    std::string RunErrors(long item, int category) {
        onDialog = [](ReportOptions& o) {
            for (std::int16_t i = 0; i <= 4; ++i) o.SystemSimulation().SetTableSelected(i, i == 0);
        };
        Boxes().Expect("Errors were found while preparing to run calculations.", vbYes);
        ExpectViewer();
        Run(rmSimulation, category, {static_cast<double>(item)});
        std::string all;
        for (const auto& s : shown) all += s;
        return all;
    }

    // ---- energy on the building's meters, and the stored design cooling ----
    // The meter of each energy output, written out here rather than taken from the output
    // catalogue the building reads: electric kW and fuel MBH, summed over the year's hours.
    static int MeterOfOutput(int id) {
        static const std::set<int> gas = {171, 261, 262, 263, 264, 265, 266, 511, 2102, 2402};
        static const std::set<int> electric = {
            151, 152, 153, 154, 155, 156,  157,  158,  159,  160,  201,  202,  206,  211,
            221, 231, 232, 251, 252, 253,  254,  255,  256,  258,  291,  292,  293,  295,
            296, 503, 711, 721, 801, 1001, 1002, 2101, 2201, 2301, 2302, 2303, 2401, 2411};
        return gas.count(id) ? 3 : electric.count(id) ? 1 : 0;
    }
    // Every kWh and kBtu the system's and its plants' hourly outputs hold reaches the
    // building's electric and gas meters, the loop boiler of the water-source heat pumps
    // included; and the chiller plant's estimated maximum load is the system's design cooling.
    void EnergyReachesTheMeters(long sys, long building, int type,
                                const std::map<int, double>& sums) {
        double electric = 0, gas = 0;  // kWh, kBtu
        auto add = [&](int id, double s) {
            if (MeterOfOutput(id) == 1) electric += s;
            if (MeterOfOutput(id) == 3) gas += s;
        };
        for (const auto& [id, s] : sums) add(id, s);
        items::BuildingObject b;
        b.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        b.SetWorkFolder(state->paths.g_szBuildingFolder);
        b.SetFilePrefix(state->paths.g_szBuildingFilePrefix);
        ASSERT_TRUE(b.Load(items::bpAll, static_cast<std::int16_t>(building)));
        const auto designed = Stored(sys);
        const auto& el = designed->EquipmentLoads();
        for (int k = 1; k <= 100; ++k) {
            const auto index = b.Data().PlantIndex(k);
            if (index < 1) break;
            items::PlantObject p;
            p.SetDatabase(b.Database());
            p.SetWorkFolder(state->paths.g_szPlantFolder);
            p.SetFilePrefix(state->paths.g_szPlantFilePrefix);
            ASSERT_TRUE(p.Load(items::ppAll, index));
            const auto& g = p.General();
            for (int i = 1; i <= g.OutputCount(); ++i) {
                double s = 0;
                for (int h = 0; h < items::HourlySeries::kHours; ++h)
                    s += p.SimulationOutputs().Data(i)[h];
                add(g.OutputFlag(i), s);
            }
            // The chiller plant's "Est. Max Load" (tons) is the peak of the system's chilled-
            // water coils: at least the largest coil's peak, at most the sum of the peaks,
            // with the pipe heat. A terminal-unit system's units' total peak is its central
            // figure; its terminal figure is the sensible part of the same peak. Panels have
            // no central figure: their chilled water also takes the zones' latent load, so
            // their peak is the largest hourly terminal total.
            if (g.PlantType() == PlantType::ChillerPlant) {
                const double mbh = p.Loads().MaxLoad() * 12.0;
                const double pipe = 1.0 + p.Data().PipeHeatFactor() * 0.01;
                double panels = 0;
                const bool panelSystem = type == ToStored(SystemType::ConvectiveCoolingHeating);
                for (int m = 1; m <= 12 && panelSystem; ++m)
                    for (int h = 0; h < 24; ++h)
                        panels = std::max(panels,
                                          static_cast<double>(el.TerminalCoolingHourlyLoad(m, h)));
                const double coils =
                    panelSystem ? panels
                    : TerminalUnits(type)
                        ? std::max(el.CentralCoolingLoad(), el.TerminalCoolingLoad())
                        : el.CentralCoolingLoad() + el.TerminalCoolingLoad();
                const double largest = std::max({static_cast<double>(el.CentralCoolingLoad()),
                                                 static_cast<double>(el.TerminalCoolingLoad()),
                                                 static_cast<double>(el.PrecoolLoad())});
                EXPECT_GE(mbh, 0.9 * largest) << "Est. Max Load";
                EXPECT_LE(mbh, 1.001 * pipe * (coils + el.PrecoolLoad()) + 0.05) << "Est. Max Load";
            }
        }
        const auto& r = b.Results();
        const double meterElectric = (r.AnnualSiteEnergy(1) + r.AnnualSiteEnergy(8)) / 3.412141;
        const double meterGas = r.AnnualSiteEnergy(2) + r.AnnualSiteEnergy(9);
        EXPECT_NEAR(meterElectric, electric, 1e-4 * electric + 1.0) << "electric meter, kWh";
        EXPECT_NEAR(meterGas, gas, 1e-4 * gas + 1.0) << "gas meter, kBtu";
        b.Database()->Close();
        // A closed loop that needed auxiliary heat burned gas in its boiler.
        if (type == 14) {
            const auto aux = sums.find(92);
            ASSERT_NE(aux, sums.end()) << "no auxiliary heating output";
            if (aux->second > 0.0) {
                ASSERT_TRUE(sums.count(511)) << "the loop boiler's gas is not an output";
                EXPECT_GE(sums.at(511), aux->second) << "boiler fuel below the heat it gave";
            }
        }
        // The design cooling of a convective system is its panels', stored once: the peak of
        // the zones' panel loads over the design days.
        if (type == 17) {
            auto result = DesignResult(sys);
            double peak = 0;
            for (int m = 1; m <= 12; ++m)
                for (std::int16_t h = 0; h < 24; ++h) {
                    const auto& c = result->DLAir()->SystemClgLoads(m, h)->Struct();
                    peak = std::max(peak, static_cast<double>(c.TermClgSens));
                }
            EXPECT_GT(peak, 0.0);
            EXPECT_NEAR(el.CentralCoolingLoad() + el.TerminalCoolingLoad(), peak / 1000.0,
                        0.001 * peak / 1000.0 + 0.01)
                << "central " << el.CentralCoolingLoad() << " + terminal "
                << el.TerminalCoolingLoad();
        }
    }

    // Every plant the year draws from was designed for a load above 0, its year's peak hour
    // lies within 0.5 to 1.5 times that design load (the year's weather is near the design
    // weather; the morning pick-up after the night setback may ask more than the steady
    // design condition), and, with its equipment sized 1.15 times the design load, it falls
    // short of its load in at most 4 % of the hours it has one. (A boiler so sized falls
    // short in the first hour of the coldest mornings: 1.2 to 3.0 % of its hours in this
    // year, its peak 1.19 to 1.27 times its design load, since the design condition carries
    // no allowance for the recovery from the night setback.)
    void PlantsDesignedForWhatTheyServe() {
        for (std::size_t i = 0; i < plants.size(); ++i) {
            if (!plants[i]) continue;
            const auto p = StoredPlant(plants[i]);
            const std::string name = p->Name();
            const auto& g = p->General();
            double drawn = 0, peak = 0;
            int hours = 0;
            for (int k = 1; k <= g.OutputCount(); ++k) {
                if (g.OutputFlag(k) != 2001) continue;  // the plant load, MBH
                for (int h = 0; h < items::HourlySeries::kHours; ++h) {
                    const double v = p->SimulationOutputs().Data(k)[h];
                    drawn += v;
                    peak = std::max(peak, v);
                    if (v > 0) ++hours;
                }
            }
            ASSERT_GT(hours, 0) << name << ": the year draws nothing from its plant";
            const double perUnit = i == 0 ? 12.0 : 1.0;  // tons to MBH for the chillers
            const double design = p->Loads().MaxLoad() * perUnit;
            EXPECT_GT(designLoads[i], 0.0)
                << name << " designed at 0 while its year draws " << drawn << " kBtu";
            EXPECT_GT(design, 0.0) << name;
            if (design > 0) {
                EXPECT_GE(peak, 0.5 * design) << name << ": peak " << peak << " MBH";
                EXPECT_LE(peak, 1.5 * design) << name << ": peak " << peak << " MBH";
            }
            const auto& u = p->UnmetLoadStatistics();
            double shortHours = 0;
            for (int m = 1; m <= 12; ++m)
                shortHours += u.HoursShort0To5(m) + u.HoursShort5To10(m) + u.HoursShortOver10(m);
            EXPECT_LE(shortHours, 0.04 * hours)
                << name << ": short in " << shortHours << " of " << hours << " hours with a load";
            std::printf(
                "PLANT type %2d  %-14s design %8.1f MBH  year peak %8.1f MBH  short %4.0f "
                "of %4d h\n",
                type_, name.c_str(), design, peak, shortHours, hours);
        }
    }

    // A zone's occupied hours beyond its occupied limits (the set points widened by the
    // throttling range).
    struct Outside {
        int above = 0, below = 0, occupied = 0;
        std::string Text(const items::ZoneTempStatistics& t) const {
            return std::to_string(above) + " occupied hours above the cooling limit, " +
                   std::to_string(below) + " below the heating limit, of " +
                   std::to_string(occupied) + " (coldest " + std::to_string(t.OccMinTemp()) +
                   " F, limit " + std::to_string(t.OccHeatingLimit()) + " F)";
        }
    };
    static Outside HoursOutside(const items::ZoneTempStatistics& t) {
        Outside o;
        for (int b = 1; b <= 5; ++b) o.occupied += t.OccHoursInBand(b);
        o.above = t.OccHoursInBand(1) + t.OccHoursInBand(2);
        o.below = t.OccHoursInBand(4) + t.OccHoursInBand(5);
        return o;
    }

    std::int16_t office = 0, thermostat = 0, south = 0, north = 0, east = 0, west = 0, tower = 0,
                 boiler = 0;
    int type_ = 0;                    // the type System made last
    double equipmentShare = 1.15;     // the plants' equipment, of their design loads
    double coolingUnitShare = 1.25;   // the central cooling unit, of its design load
    std::int16_t buildingReport = 0;  // the building report the building run shows
    bool allBuildingReports = false;  // the run shows every section the report list has
    // The chilled-water, hot-water and steam plants of the building (0: none) and their
    // design loads (tons, MBH, MBH) before the equipment was entered.
    std::array<std::int16_t, 3> plants{};
    std::array<double, 3> designLoads{};
    bool allDay = false;         // the thermostat occupied around the clock
    bool sharedZone = false;     // one zone holds four offices (south, north, east, west)
    bool fourZones = false;      // the four offices each in a zone of its own
    bool mildWinter = false;     // a winter design of 40 F (36 F wet bulb) in place of -4 F
    bool crowded = false;        // one person per 50 ft2 in place of 200 ft2
    float heatingSafety = 0.0f;  // the system's heating safety factor, a fraction

    // ---- The steps of one type's design, year and reports (DesignYearPlantsBuildingAndReports).

    // The design run and its reports; the sizing summary's text.
    void ExpectDesignAndItsReports(int type, long sys, std::string& sizing) {
        // Design: sizing, zone sizing, ventilation, system, zone and space design loads.
        onDialog = [](ReportOptions& o) {
            for (std::int16_t i = 0; i <= 8; ++i) o.SystemDesign().SetTableSelected(i, i <= 5);
        };
        ExpectViewer();
        Run(rmDesign, rcSystems, {static_cast<double>(sys)});
        ASSERT_EQ(viewerShown, 1) << "the design run ended without its reports";
        ASSERT_NE(Flag("bSized", sys), "0");
        sizing = Shown("SSS.RTF");
        ASSERT_FALSE(sizing.empty());
        for (const auto& s : shown) EXPECT_EQ(s.find("nan"), std::string::npos) << s.substr(0, 200);

        // The design load summary: a convective system's panels meet the zone loads exactly, so
        // its conditioning equals its system loads (counted once, not once centrally and again
        // per zone), and its ventilation latent load is not the sensible one turned round.
        if (type == 17) {
            const std::string adls = Shown("ADLS.RTF");
            const auto total = RowCells(adls, ">> Total Conditioning"),
                       system = RowCells(adls, ">> Total System Loads"),
                       vent = RowCells(adls, "Ventilation Load");
            ASSERT_GE(total.size(), 4u) << adls;
            EXPECT_NEAR(Number(total, 2), Number(system, 2), 2.0) << "cooling sensible";
            EXPECT_NEAR(Number(total, 5), Number(system, 5), 2.0) << "heating sensible";
            EXPECT_GT(Number(vent, 2), 0.0);
            EXPECT_NE(Number(vent, 3), -Number(vent, 2)) << "ventilation latent";
        }

        ExpectDesignSummaryAddsUp(Shown("ADLS.RTF"));
    }
    // The zones' supply air from their loads, and the design day within the thermostat band.
    void ExpectZonesSizedAndHeldOnTheDesignDay(int type, long sys, int zones,
                                               items::AirSystemData& designed) {
        // Zone airflow from the zone's sensible load: cfm = Q / (1.08 dT P/14.696), at the site's
        // pressure, where the type sizes supply air by load (constant and variable volume
        // central systems; not induction, tempering, dual-fan or terminal-unit types).
        const std::set<int> byLoad = {1, 2, 3, 4, 5, 8, 9, 11};
        if (byLoad.count(type)) {
            const auto& sz = designed.SizingData();
            for (int z = 1; z <= zones; ++z) {
                const double q = designed.ZoneSizing(z).MaxCoolingLoad() * 1000.0;
                const double dT = designed.Zone(z).OccCoolingSetpoint() - sz.CoolingSupplyTemp();
                const double cfm = q / (1.08 * dT * 14.35 / 14.696);
                EXPECT_GE(designed.ZoneSizing(z).SupplyAirflow(), cfm * 0.99)
                    << "zone " << z << ": " << q << " Btu/h at dT " << dT;
            }
        }
        // Each zone within its thermostat band through the occupied hours (8:00 to 18:00) of the
        // design month's design day, although the office thermostat lets the zones float overnight:
        // at most the throttling range above the occupied cooling set point (0.25 F allowed for the
        // start-up hour, whose supply air the sizing takes at its design temperature), never below
        // the occupied heating set point less that range.
        {
            auto result = DesignResult(sys);
            const int month = result->SSAir() ? result->SSAir()->Struct().CoolCoilMonth : 0;
            if (type != 6 && type != 17) {
                EXPECT_GE(month, 1) << "no cooling design month";
            }
            for (int z = 1; z <= zones && month >= 1; ++z) {
                const auto& zd = designed.Zone(z);
                auto hl = result->HLZone(static_cast<std::int16_t>(z));
                ASSERT_TRUE(hl);
                for (int h = 8; h < 18; ++h) {
                    const float t = hl->HLZoneClg(month, static_cast<std::int16_t>(h))->DB();
                    EXPECT_LE(t, zd.OccCoolingSetpoint() + zd.ThrottlingRange() + 0.25f)
                        << "zone " << z << " month " << month << " hour " << h;
                    EXPECT_GE(t, zd.OccHeatingSetpoint() - zd.ThrottlingRange() - 0.05f)
                        << "zone " << z << " month " << month << " hour " << h;
                }
            }
        }
    }
    // The sums of the year's outputs, by output and by kind.
    static void SumTheYear(items::AirSystemData& year, const std::vector<int>& ids, YearFigures& f,
                           std::map<int, double>& sums) {
        for (int id : ids) {
            double s = 0;
            auto item = year.OutputItem(id);
            for (int h = 1; h <= items::HourlySeries::kHours; ++h) {
                const double v = item.Value(h);
                ASSERT_TRUE(std::isfinite(v)) << "output " << id << " hour " << h;
                s += v;
            }
            sums[id] = s;
            // Coil loads once: the water-loop heat pumps' own load outputs (23, 54) repeat the
            // terminal loads.
            if (id < 23)
                f.coolingCoil += s;
            else if (id >= 31 && id < 70 && id != 54)
                f.heatingCoil += s;
            else if (id >= 151 && id <= 159)
                f.fans += s;
            else if (id >= 201 && id <= 232)
                f.compressors += s;
            else if (id >= 261 && id <= 286)
                f.fuel += s;
            else if (id >= 251 && id <= 296)
                f.electricHeat += s;
        }
    }
    // The year's loads met with their energy, its units sized and its zones held.
    void ExpectTheYearMetAndHeld(int type, int zones, items::AirSystemData& year,
                                 const std::vector<int>& ids, std::map<int, double>& sums,
                                 const YearFigures& f) {
        // A two-pipe fan coil's one water loop is chilled or hot: its units never cool and heat
        // in the same hour of the year.
        if (type == 15) {
            int both = 0;
            for (int h = 1; h <= items::HourlySeries::kHours; ++h) {
                bool cools = false, heats = false;
                for (int id : ids) {
                    const double v = year.OutputItem(id).Value(h);
                    if (id < 23 && v > 0.0) cools = true;
                    if (id >= 31 && id < 70 && v > 0.0) heats = true;
                }
                if (cools && heats) ++both;
            }
            EXPECT_EQ(both, 0) << "hours in which the two-pipe units cool and heat";
        }
        // The induction units' own cooling coils (type 7) report their load.
        if (type == 7) {
            EXPECT_TRUE(sums.count(22)) << "no output for the induction units' cooling coils";
            EXPECT_GT(sums[22], 0.0);
        }
        // Compressor or fuel energy wherever DX, heat-pump or combustion units met load.
        const std::pair<int, int> metBy[] = {{111, 201}, {113, 206}, {114, 202},
                                             {121, 0},   {123, 0},   {125, 232}};
        for (const auto& [met, energy] : metBy) {
            if (!sums.count(met) || sums[met] <= 0) continue;
            const double used = energy ? sums[energy] : f.fuel + f.electricHeat;
            EXPECT_GT(used, 0.0) << "load met by output " << met << " but no energy";
        }
        const auto& u = year.UnmetLoads();
        // Every unit the program sized (its data entered 25 % above the design loads) has its
        // unmet-load statistics, over every hour of the year, and is more than 10 % short in at
        // most 1 % of its hours. A kind of unit with one in each zone (5 and 6, and the terminal
        // units' 3 and 4) counts an hour once however many of its units fell short, so its bound
        // is 1 % of its units' hours: one zone's unit short in 1 % of its hours stays within it.
        const int zonesOfYear = year.General().NumberOfZones();
        for (int e = 1; e <= 6; ++e) {
            const bool perZone = e >= 5 || IsTerminalUnitSystem(year.SystemType());
            if (!u.EquipmentUsed(e)) continue;
            double over = 0, all = 0;
            for (int m = 1; m <= 12; ++m) {
                const int at = items::UnmetLoadStatistics::At(e, m);
                over += u.HoursShortOver10(at);
                all += u.HoursSufficient(at) + u.HoursShort0To5(at) + u.HoursShort5To10(at) +
                       u.HoursShortOver10(at);
            }
            EXPECT_GE(all, 8760.0) << "unit " << e << " " << u.EquipmentName(e);
            EXPECT_LE(over, 0.01 * all * (perZone ? zonesOfYear : 1))
                << "unit " << e << " " << u.EquipmentName(e);
            std::printf("UNIT type %2d  unit %d %-14s  > 10 %% short %5.0f of %5.0f unit-hours\n",
                        type, e, u.EquipmentName(e).c_str(), over, all);
        }
        for (const auto& [load, unit] : std::vector<std::pair<int, int>>{
                 {111, 3}, {113, 5}, {114, 5}, {121, 4}, {123, 6}, {125, 6}}) {
            if (sums.count(load) && sums[load] > 0) {
                EXPECT_TRUE(u.EquipmentUsed(unit)) << "unit " << unit << " carries load " << load;
            }
        }
        // A central DX unit is short while its compressor is locked out only where that leaves
        // a zone above its range: an hour below the unit's conventional cutoff otherwise counts
        // as sufficient (the unit is off by its control). By hand, then, each month's short
        // hours are at most its hours at or above the cutoff and its hours below it with a zone
        // unmet cooling load: none in a Chicago January or December. The VVT type (11) needs
        // cooling in winter hours in which it also heats (a south zone cooling while a north one
        // heats), and then keeps its outdoor air at the minimum, so its coil has load in hours
        // its compressor may not run.
        if (u.EquipmentUsed(3) && u.EquipmentName(3) == "Air-Cooled DX") {
            const auto& cc = year.CoolingCoil();
            const float cutoff = cc.LowTempOperation() ? cc.LowTempCutoffOAT() : cc.CutoffOAT();
            const auto w = weather::MakeSyntheticWeatherYear(weather::ChicagoClimate());
            const int unmetAt = year.General().OutputPosition(OutputId::ZoneUnmetCoolingLoad);
            ASSERT_GT(unmetAt, 0);
            const float* unmetCooling = year.Outputs().Data(unmetAt);
            int hour = 0;
            for (int m = 1; m <= 12; ++m) {
                int running = 0;  // hours at or above the cutoff, or below it with a zone warm
                for (int d = 0; d < weather::DaysInMonth(m); ++d)
                    for (int h = 0; h < 24; ++h, ++hour)
                        if (w.dryBulb[static_cast<std::size_t>(hour)] >= cutoff ||
                            unmetCooling[hour] > 0.0f)
                            ++running;
                const int at = items::UnmetLoadStatistics::At(3, m);
                const double shortHours =
                    u.HoursShort0To5(at) + u.HoursShort5To10(at) + u.HoursShortOver10(at);
                EXPECT_LE(shortHours, running) << "month " << m << ", cutoff " << cutoff << " F";
            }
        }
        // The DX and heat-pump units carry their coil loads.
        for (const auto& [coil, met] :
             std::vector<std::pair<int, int>>{{1, 111}, {21, 113}, {23, 114}, {54, 125}}) {
            if (sums.count(coil) && sums.count(met) && sums[coil] > 0) {
                // Sized 25 % above the program's estimate, a unit falls short only in the odd
                // hour above design.
                EXPECT_GE(sums[met], 0.95 * sums[coil]) << "coil " << coil << " met by " << met;
            }
        }
        // A Chicago year needs cooling and heating of every type (the tempering type's coils
        // temper its outdoor air), and every type moves air with a fan of its own or of its
        // common ventilation system.
        EXPECT_GT(f.coolingCoil, 0.0);
        EXPECT_GT(f.heatingCoil, 0.0);
        EXPECT_GT(f.fans, 0.0);
        // No zone of a heating system freezes over the year.
        for (int z = 1; z <= zones; ++z)
            EXPECT_GT(year.ZoneTemps(z).OccMinTemp(), 50.0f) << "zone " << z;
        // A system the program sized holds its zones through the year's occupied hours: at most
        // 2 % of them above the cooling limit, and those by no more than the 0.25 F the start-up
        // hour of a warm morning may overshoot (as on the design day above).
        // Not the tempering ventilation type (6): it conditions its outdoor air only, and the
        // year gives its zone no loads (its annual space loads are not computed), so the zone
        // temperature it reports follows the tempered air alone.
        for (int z = 1; z <= zones && type != 6; ++z) {
            const auto& t = year.ZoneTemps(z);
            int occupied = 0;
            for (int b = 1; b <= 5; ++b) occupied += t.OccHoursInBand(b);
            EXPECT_LE(t.OccHoursInBand(1) + t.OccHoursInBand(2), 0.02 * occupied) << "zone " << z;
            // VVT's south zone asks for cooling in winter hours whose outdoor air is below its DX
            // compressor's cutoff (above): the compressor is off by its control and its coil cools
            // nothing, so that the zone floats above its limit in those hours (to 77.9 F here),
            // within the 2 % above.
            if (type == ToStored(SystemType::VVT)) continue;
            EXPECT_LE(t.OccMaxTemp(), t.OccCoolingLimit() + 0.25f) << "zone " << z;
        }
    }
    // The induction and packaged fan-coil types' zones held to the throttling range.
    static void ExpectTerminalTypesHoldTheirZones(int type, int zones, items::AirSystemData& year) {
        const auto& u = year.UnmetLoads();
        // ---- Zones held through the year by the induction and packaged DX fan-coil types.
        // A sized system keeps its zones within the throttling range (1.5 F) of its occupied set
        // points, both ways, in all but 1 % of the occupied hours (a stricter measure than 2 F),
        // and its packaged cooling units, sized 25 % above the program's design loads, are never
        // more than 10 % short of their load.
        // The induction type holds the cooling side so, but not the heating side: its units'
        // heating coils are sized for the winter design condition at the occupied set point
        // (zone heating load plus the primary outdoor air tempered from the design dry bulb), with
        // the editor's heating safety factor of 0 and so no allowance for the recovery from the
        // 60 F unoccupied set point the units hold overnight. On cold mornings, November to March,
        // the coils run at full capacity through the first occupied hours while the zone and its
        // mass warm up: the first hour in the south office, up to three in the north one. Hence:
        // below the heating limit in at most 7.5 % of the occupied hours (the north office 6.1 %
        // in this year), never more than 3 F below it. With a pickup allowance in its sizing the
        // same system holds the 1 % (PickupAllowance below).
        if (type == 7 || type == 12 || type == 13) {
            for (int z = 1; z <= zones; ++z) {
                const auto& t = year.ZoneTemps(z);
                const Outside o = HoursOutside(t);
                const std::string told = "zone " + std::to_string(z) + ": " + o.Text(t);
                EXPECT_LE(o.above, 0.01 * o.occupied) << told;
                if (type != 7) {
                    EXPECT_LE(o.above + o.below, 0.01 * o.occupied) << told;
                } else {
                    EXPECT_LE(o.below, 0.075 * o.occupied) << told;
                    EXPECT_GE(t.OccMinTemp(), t.OccHeatingLimit() - 3.0f) << told;
                }
            }
            if (type != 7) {
                double ran = 0, shortOver10 = 0;
                for (int m = 1; m <= 12; ++m) {
                    const int at = items::UnmetLoadStatistics::At(5, m);
                    ran += u.HoursSufficient(at) + u.HoursShort0To5(at) + u.HoursShort5To10(at) +
                           u.HoursShortOver10(at);
                    shortOver10 += u.HoursShortOver10(at);
                }
                EXPECT_EQ(shortOver10, 0.0)
                    << "terminal cooling unit-hours more than 10 % short, of " << ran;
            }
        }
    }
    // The simulation reports of the year and what they say of the units.
    void ExpectSimulationReports(int type, long sys, items::AirSystemData& year,
                                 const std::vector<int>& ids, std::map<int, double>& sums) {
        const auto& u = year.UnmetLoads();
        // The simulation reports: monthly table, unmet loads, zone temperatures, and the monthly
        // graph of the first three outputs, whose months add up to the hourly sums.
        const int shownIds[3] = {ids[0], ids.size() > 1 ? ids[1] : 0, ids.size() > 2 ? ids[2] : 0};
        onDialog = [&](ReportOptions& o) {
            auto& s = o.SystemSimulation();
            for (std::int16_t i = 0; i <= 4; ++i) s.SetTableSelected(i, i == 0 || i >= 3);
            s.SetGraphSelected(0, true);
            for (std::int16_t i = 1; i <= 2; ++i) s.SetGraphSelected(i, false);
            for (std::int16_t i = 0; i <= 2; ++i) {
                s.SetTextSelected(i, false);
                s.SetGraphOutput(i, static_cast<std::int16_t>(shownIds[i]));
            }
        };
        ExpectViewer();
        Run(rmSimulation, rcSystems, {static_cast<double>(sys)});
        ASSERT_EQ(viewerShown, 4 + PlantReports());
        ASSERT_FALSE(graphs.empty());
        for (int s = 0; s < 3 && shownIds[s]; ++s) {
            double months = 0;
            for (int m = 0; m < 12; ++m)
                months +=
                    graphs[0].values[static_cast<std::size_t>(s)][static_cast<std::size_t>(m)];
            EXPECT_NEAR(months, sums[shownIds[s]], 1e-3 * std::abs(sums[shownIds[s]]) + 0.5)
                << "output " << shownIds[s];
        }
        const std::string unmet = Shown("UL.RTF");
        // Under each air-cooled DX cooling unit the report says how its locked-out hours count
        // (those that leave a zone it cools above its range count short), and, where no
        // economizer takes the cooling then (fan coils; a VVT unit that also heats), that their
        // cooling is not met.
        if (type == 1 || type == 2 || type == 11 || type == 12 || type == 13) {
            EXPECT_NE(unmet.find("in which the compressor is locked out, count as sufficient, "
                                 "except hours in which a zone it cools is above its throttling "
                                 "range"),
                      std::string::npos)
                << unmet;
        }
        EXPECT_EQ(unmet.find("In hours in which the unit also heats") != std::string::npos,
                  type == 11);
        const bool central = type == 1 || type == 2 || type == 11;
        EXPECT_EQ(unmet.find("No economizer carries the cooling then") != std::string::npos,
                  (central && !year.Economizer().Present()) || type == 12 || type == 13);
        bool anyUnit = false;
        for (int e = 1; e <= 6; ++e) anyUnit = anyUnit || u.EquipmentUsed(e);
        if (anyUnit) {
            EXPECT_EQ(unmet.find("This system does not contain"), std::string::npos)
                << "the unmet-load report lists the units";
        }
    }
    // The closing table's line of the type.
    static void PrintClosingLine(int type, int zones, items::AirSystemData& designed,
                                 items::AirSystemData& year, YearFigures f,
                                 const std::string& tstat) {
        // The closing table.
        f.area = 1000.0 * zones;
        std::string above;
        for (int z = 1; z <= zones; ++z) {
            const auto& t = year.ZoneTemps(z);
            above +=
                (z > 1 ? " / " : "") + std::to_string(t.OccHoursInBand(1) + t.OccHoursInBand(2));
        }
        // A terminal-unit system's "central" cooling load is its terminal units' total peak; its
        // terminal cooling load the sensible part of the same peak: counted once.
        const auto& el = designed.EquipmentLoads();
        const double coolMBH = (TerminalUnits(type) && el.CentralCoolingLoad() > 0.0f
                                    ? el.CentralCoolingLoad()
                                    : el.CentralCoolingLoad() + el.TerminalCoolingLoad()) +
                               el.PrecoolLoad();
        std::printf(
            "TYPE %2d  t-stat %-10s %6.1f W/m2 (%5.2f W/ft2)  cooling coil %8.0f kBtu  "
            "heating coil %8.0f kBtu  fans %6.0f kWh  compressors %6.0f kWh  electric heat "
            "%6.0f kWh  fuel %7.0f kBtu  occupied hours above the cooling limit %s\n",
            type, tstat.c_str(), coolMBH * 1000.0 * kWPerBtuh / (f.area * kM2PerFt2),
            coolMBH * 1000.0 * kWPerBtuh / f.area, f.coolingCoil, f.heatingCoil, f.fans,
            f.compressors, f.electricHeat, f.fuel, above.c_str());
    }
};

TEST_P(SystemTypes, DesignYearPlantsBuildingAndReports) {
    const int type = GetParam();
    Project();
    const long sys = System(type);
    ASSERT_GT(sys, 0);
    const int zones = SingleZone(type) ? 1 : 2;

    std::string sizing;
    ASSERT_NO_FATAL_FAILURE(ExpectDesignAndItsReports(type, sys, sizing));
    auto designed = Stored(sys);
    ASSERT_NO_FATAL_FAILURE(ExpectZonesSizedAndHeldOnTheDesignDay(type, sys, zones, *designed));
    // The thermostat check at the cooling coil's design hour, for the closing table.
    std::string tstat = "-";
    // The dump writes the tab between label and value as a backslash and a t.
    if (const auto at = sizing.find("Zone T-stat Check\\t"); at != std::string::npos)
        tstat = sizing.substr(at + 19, sizing.find('\n', at) - at - 19);

    // The input report of the type.
    ExpectViewer();
    Run(rmInputData, rcSystems, {static_cast<double>(sys)});
    ASSERT_EQ(viewerShown, 2) << "no input report";

    // The user enters the packaged units' data, then simulates the building.
    long building = 0;
    ASSERT_NO_FATAL_FAILURE(SimulateBuilding(sys, type, 3, building));
    EXPECT_NE(Flag("bSimulated", sys), "0");
    EXPECT_NE(Flag("bSimulated", building, "BuildingIndex"), "0");

    // The year's outputs.
    auto year = Stored(sys);
    const auto& g = year->General();
    std::vector<int> ids;
    for (int i = 1; i <= g.OutputCount(); ++i) ids.push_back(g.OutputFlag(i));
    ASSERT_FALSE(ids.empty());
    YearFigures f;
    std::map<int, double> sums;
    ASSERT_NO_FATAL_FAILURE(SumTheYear(*year, ids, f, sums));
    EnergyReachesTheMeters(sys, building, type, sums);
    PlantsDesignedForWhatTheyServe();
    ExpectTheYearMetAndHeld(type, zones, *year, ids, sums, f);
    ExpectTerminalTypesHoldTheirZones(type, zones, *year);

    ASSERT_NO_FATAL_FAILURE(ExpectSimulationReports(type, sys, *year, ids, sums));

    // A second design of the unchanged inputs gives the first one's sizes, to the bit.
    ASSERT_NO_FATAL_FAILURE(Design({sys}));
    EXPECT_EQ(Sizes(*Stored(sys)), Sizes(*designed)) << "a second design of unchanged inputs";

    PrintClosingLine(type, zones, *designed, *year, f, tstat);
}

// The thermostat check of the sizing summary at the cooling coil's design hour.
class ThermostatCheck : public SystemTypes {
  protected:
    // Designs the type; its "Zone T-stat Check" line, empty without a central cooling coil.
    std::string DesignCheckLine(int type) {
        Project();
        const long sys = System(type);
        EXPECT_GT(sys, 0);
        RunSizingSummaryDesign({static_cast<double>(sys)});
        EXPECT_EQ(viewerShown, 1);
        const std::string sizing = Shown("SSS.RTF");
        const auto at = sizing.find("Zone T-stat Check");
        if (at == std::string::npos) return {};
        return sizing.substr(at, sizing.find('\n', at) - at);
    }
    static std::string AllOk(int type) {
        const int zones = SingleZone(type) ? 1 : 2;
        return std::to_string(zones) + " of " + std::to_string(zones) + " OK";
    }
};

// With the thermostat occupied around the clock, the zones whose airflow the program sized
// from their peak loads are at their thermostats at the cooling coil's design hour.
using ThermostatAtDesign = ThermostatCheck;
TEST_P(ThermostatAtDesign, EveryZoneAtItsThermostat) {
    const int type = GetParam();
    allDay = true;
    const std::string line = DesignCheckLine(type);
    if (line.empty()) return;  // no central cooling coil
    EXPECT_NE(line.find(AllOk(type)), std::string::npos) << line;
}
INSTANTIATE_TEST_SUITE_P(CentralTypes, ThermostatAtDesign, ::testing::Range(1, 12),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Type" + std::to_string(i.param);
                         });

// The office thermostat lets the zones float overnight; the heat their mass stores then comes
// back through the morning. The program's own sizing still holds every zone at its thermostat
// at the cooling coil's design hour.
using NightFloatAtDesign = ThermostatCheck;
TEST_P(NightFloatAtDesign, EveryZoneAtItsThermostat) {
    const int type = GetParam();
    const std::string line = DesignCheckLine(type);
    if (line.empty()) return;  // no central cooling coil
    EXPECT_NE(line.find(AllOk(type)), std::string::npos) << line;
}
INSTANTIATE_TEST_SUITE_P(CentralTypes, NightFloatAtDesign, ::testing::Range(1, 12),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Type" + std::to_string(i.param);
                         });

// One zone holding four offices of four exposures, as a packaged rooftop serves a floor: the
// program sizes the zone's airflow from the zone's peak, and its own check then finds the zone
// at its thermostat at the cooling coil's design hour.
using SharedZoneAtDesign = ThermostatCheck;
TEST_P(SharedZoneAtDesign, TheZoneAtItsThermostat) {
    const int type = GetParam();
    sharedZone = true;
    const std::string line = DesignCheckLine(type);
    if (line.empty()) return;  // no central cooling coil
    EXPECT_NE(line.find("1 of 1 OK"), std::string::npos) << line;
}
INSTANTIATE_TEST_SUITE_P(CentralTypes, SharedZoneAtDesign,
                         ::testing::Range(static_cast<int>(SystemType::SingleZoneCAV),
                                          static_cast<int>(SystemType::VVT) + 1),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Type" + std::to_string(i.param);
                         });

// The inputs of the design tables below, each for every type: as the editor makes the system,
// the thermostat occupied around the clock, a heating safety factor, one zone holding four
// offices of four exposures, the four offices each in a zone of its own, those four zones in a
// mild winter (their coil peak moves to the start-up hour), and with four times the people
// (the outdoor air then cools the mixed air below the cold deck).
struct SummaryInputs {
    const char* name;
    bool allDay;
    float heatingSafety;
    bool sharedZone;
    bool fourZones;
    bool mildWinter;
    bool crowded;
};
constexpr SummaryInputs kSummaryInputs[] = {
    {"AsMade", false, 0.0f, false, false, false, false},
    {"AllDay", true, 0.0f, false, false, false, false},
    {"HeatingSafety", false, 0.25f, false, false, false, false},
    {"SharedZone", false, 0.0f, true, false, false, false},
    {"FourZones", false, 0.0f, false, true, false, false},
    {"MildWinter", false, 0.0f, false, true, true, false},
    {"Crowded", false, 0.0f, false, true, false, true}};
// The case's type: each member of the set in stored order.
constexpr int kTypes = static_cast<int>(std::size(KindMembers<SystemType>::members));
constexpr int TypeOfCase(int param) {
    return static_cast<int>(ToStored(KindMembers<SystemType>::members[param % kTypes]));
}
class TypeAndInputs : public SystemTypes {
  protected:
    int Type() const { return TypeOfCase(GetParam()); }
    int Zones() const { return SingleZone(Type()) || sharedZone ? 1 : fourZones ? 4 : 2; }
    // Makes the case's project and system and designs it with the one design report `table`.
    void Design(std::int16_t table) {
        const SummaryInputs& in = kSummaryInputs[GetParam() / kTypes];
        allDay = in.allDay;
        heatingSafety = in.heatingSafety;
        sharedZone = in.sharedZone;
        fourZones = in.fourZones;
        mildWinter = in.mildWinter;
        crowded = in.crowded;
        Project();
        const long sys = System(Type());
        ASSERT_GT(sys, 0);
        onDialog = [table](ReportOptions& o) {
            for (std::int16_t i = 0; i <= 8; ++i) o.SystemDesign().SetTableSelected(i, i == table);
        };
        ExpectViewer();
        Run(rmDesign, rcSystems, {static_cast<double>(sys)});
        ASSERT_EQ(viewerShown, 1) << "the design run ended without its report";
    }
};
std::string CaseName(const ::testing::TestParamInfo<int>& i) {
    return std::string(kSummaryInputs[i.param / kTypes].name) + "_Type" +
           std::to_string(TypeOfCase(i.param));
}
const auto kCases = ::testing::Range(0, kTypes* static_cast<int>(std::size(kSummaryInputs)));

// The design load summary of every type adds up (ExpectDesignSummaryAddsUp) on each input.
using DesignSummary = TypeAndInputs;
TEST_P(DesignSummary, AddsUp) {
    ASSERT_NO_FATAL_FAILURE(Design(2));
    ExpectDesignSummaryAddsUp(Shown("ADLS.RTF"));
}
INSTANTIATE_TEST_SUITE_P(TypesAndInputs, DesignSummary, kCases, CaseName);

// On each input, the airflow the program sized for every type passes the program's own
// thermostat check at the cooling coil's design hour: every zone at or below its occupied
// cooling set point plus its throttling range. (A type without a central cooling coil shows no
// check.)
using SizedAirflow = TypeAndInputs;
TEST_P(SizedAirflow, PassesItsThermostatCheck) {
    ASSERT_NO_FATAL_FAILURE(Design(0));
    const std::string sizing = Shown("SSS.RTF");
    const auto at = sizing.find("Zone T-stat Check");
    if (at == std::string::npos) return;  // no central cooling coil
    const std::string line = sizing.substr(at, sizing.find('\n', at) - at);
    const std::string ok = std::to_string(Zones()) + " of " + std::to_string(Zones()) + " OK";
    const auto dev = sizing.find("Max zone temperature deviation");
    EXPECT_NE(line.find(ok), std::string::npos) << line << "\n"
                                                << sizing.substr(dev, sizing.find('\n', dev) - dev);
}
INSTANTIATE_TEST_SUITE_P(TypesAndInputs, SizedAirflow, kCases, CaseName);

// The induction type sized with a pickup allowance: its heating safety factor (the system's
// own sizing input) at 40 %, enough for its units to bring the zones back from the 60 F night
// setback within about the first occupied hour. The year then holds both zones within their
// limits in all but 1 % of the occupied hours, as the packaged units sized 25 % above their
// loads do: the winter-morning hours the type misses as the editor makes it are that recovery,
// not the units' control.
using PickupAllowance = SystemTypes;
TEST_P(PickupAllowance, HoldsTheZonesThroughTheYear) {
    const int type = GetParam();
    heatingSafety = 0.40f;
    Project();
    const long sys = System(type);
    ASSERT_GT(sys, 0);
    RunSizingSummaryDesign({static_cast<double>(sys)});
    ASSERT_EQ(viewerShown, 1) << "the design run ended without its report";
    long building = 0;
    ASSERT_NO_FATAL_FAILURE(SimulateBuilding(sys, type, 2, building));
    const auto year = Stored(sys);
    for (int z = 1; z <= 2; ++z) {
        const auto& t = year->ZoneTemps(z);
        const Outside o = HoursOutside(t);
        EXPECT_LE(o.above + o.below, 0.01 * o.occupied) << "zone " << z << ": " << o.Text(t);
    }
}
INSTANTIATE_TEST_SUITE_P(InductionType, PickupAllowance, ::testing::Values(7),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Type" + std::to_string(i.param);
                         });

// A packaged DX fan coil saved before its template locked its compressors out only below
// -15 F keeps the old 55 F cutoff: its locked-out hours count as sufficient unless they leave
// the unit's zone above its range, and the unmet-load report says, under the units' table,
// that below 55 F their cooling is not met.
using OldLockout = SystemTypes;
TEST_P(OldLockout, IsNamedInTheUnmetLoadReport) {
    const int type = GetParam();
    Project();
    const long sys = System(type);
    ASSERT_GT(sys, 0);
    {
        auto o = MakeDataObject(*state, 4);
        auto& a = dynamic_cast<items::AirSystemData&>(*o);
        a.SetLoadParts(items::aspAll);
        ASSERT_TRUE(a.Load(static_cast<std::int16_t>(sys)));
        for (int z = 1; z <= a.General().NumberOfZones(); ++z)
            a.Zone(z).SetTermCoolingCutoffOAT(55.0f);
        ASSERT_TRUE(qzt::SaveItem(a, 4));
        CloseObjectDatabase(a);
    }
    ASSERT_NO_FATAL_FAILURE(Design({sys}));
    long building = 0;
    ASSERT_NO_FATAL_FAILURE(SimulateBuilding(sys, type, 2, building));
    onDialog = [](ReportOptions& o) {
        for (std::int16_t i = 0; i <= 4; ++i) o.SystemSimulation().SetTableSelected(i, i == 3);
    };
    ExpectViewer();
    Run(rmSimulation, rcSystems, {static_cast<double>(sys)});
    const std::string unmet = Shown("UL.RTF");
    EXPECT_NE(unmet.find("Hours below the compressor cutoff OAT (55.0 "), std::string::npos)
        << unmet;
    EXPECT_NE(unmet.find("No economizer carries the cooling then: the cooling load of those "
                         "hours is not met"),
              std::string::npos)
        << unmet;
    // The statistics are read from the stored system, held while they are read.
    const auto stored = Stored(sys);
    const auto& u = stored->UnmetLoads();
    // A unit short by more than 10 % in an hour is one whose zone is above its range then,
    // locked out or not: its month's count is at most the zones times the hours with a zone
    // unmet cooling load. Locked out below 55 F with no economizer, some such hours come.
    const int unmetAt = stored->General().OutputPosition(OutputId::ZoneUnmetCoolingLoad);
    ASSERT_GT(unmetAt, 0);
    const float* unmetCooling = stored->Outputs().Data(unmetAt);
    const int zones = stored->General().NumberOfZones();
    double over = 0, counted = 0;
    for (int m = 1, first = 0; m <= 12; ++m) {
        const int at = items::UnmetLoadStatistics::At(5, m);
        int warm = 0;
        const int last = first + 24 * kMonthLengths[m - 1];
        for (int h = first; h < last; ++h) warm += unmetCooling[h] > 0.0f ? 1 : 0;
        first = last;
        EXPECT_LE(u.HoursShortOver10(at), zones * warm) << "month " << m;
        over += u.HoursShortOver10(at);
        counted += u.HoursSufficient(at) + u.HoursShort0To5(at) + u.HoursShort5To10(at) +
                   u.HoursShortOver10(at);
    }
    // The units ran the year: the hours they met their loads are there to be counted.
    ASSERT_TRUE(u.EquipmentUsed(5));
    EXPECT_GT(counted, 0.0);
    EXPECT_GT(over, 0.0) << "no locked-out hour that left its zone warm counted short";
}
INSTANTIATE_TEST_SUITE_P(PackagedFanCoil, OldLockout, ::testing::Values(12),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Type" + std::to_string(i.param);
                         });

// A chiller cut below its plant's design load serves less than the building asks, and the
// energy it does not use makes the building cheaper: every building report, in one run of
// them all (the report list's), says that the plant's cooling fell short, in how many hours,
// and that the load it did not meet is not in its figures.
using UndersizedChiller = SystemTypes;
TEST_P(UndersizedChiller, IsNamedInEveryBuildingReport) {
    const int type = GetParam();  // chilled water
    equipmentShare = 0.7;
    allBuildingReports = true;
    Project();
    const long sys = System(type);
    ASSERT_GT(sys, 0);
    ASSERT_NO_FATAL_FAILURE(Design({sys}));
    long building = 0;
    ASSERT_NO_FATAL_FAILURE(SimulateBuilding(sys, type, 2, building));
    const auto p = StoredPlant(plants[0]);
    double hours = 0;
    for (int m = 1; m <= 12; ++m) {
        const auto& u = p->UnmetLoadStatistics();
        hours += u.HoursShort0To5(m) + u.HoursShort5To10(m) + u.HoursShortOver10(m);
    }
    ASSERT_GT(hours, 0.0) << "a chiller at 70 % of the design load never fell short";
    for (const auto& r : kBuildingReports) {
        const std::string section = BuildingSection(r, building);
        ASSERT_FALSE(section.empty()) << r.file;
        EXPECT_NE(
            section.find("Note: the plant \"Chillers\" fell short of its cooling load in " +
                         std::to_string(std::lround(hours)) +
                         " hours of the year. The load it did not meet is not in " + r.figures),
            std::string::npos)
            << section.substr(0, 3000);
    }
}
INSTANTIATE_TEST_SUITE_P(ChilledWater, UndersizedChiller,
                         ::testing::Values(ToStored(SystemType::VAV)),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Type" + std::to_string(i.param);
                         });

// Plants far short of their loads (their chiller and boiler at 5 % of the plant design)
// deliver less than the system's coils ask, and the building's energy budget prints under its
// note that the load they did not meet is not in its coil loads: its "Cooling Coil Loads" and
// "Heating Coil Loads" are the heat the coils were given, the system's coil loads less what
// its plants left unmet (each plant's hourly unmet load, back at the coils through its pipe
// heat factor). The types whose coils all take a plant's water.
using ShortPlantCoilLoads = SystemTypes;
TEST_P(ShortPlantCoilLoads, AreWhatThePlantsDelivered) {
    const int type = GetParam();
    equipmentShare = 0.05;
    buildingReport = 5;  // the energy budget by system component
    Project();
    const long sys = System(type);
    ASSERT_GT(sys, 0);
    ASSERT_NO_FATAL_FAILURE(Design({sys}));
    long building = 0;
    ASSERT_NO_FATAL_FAILURE(SimulateBuilding(sys, type, 2, building));
    const auto coils = items::SystemCoilLoads(*Stored(sys));
    double unmet[2] = {0, 0}, hours[2] = {0, 0};  // cooling, heating
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_GT(plants[i], 0);
        const auto p = StoredPlant(plants[i]);
        const auto& g = p->General();
        const auto& u = p->UnmetLoadStatistics();
        for (int m = 1; m <= 12; ++m)
            hours[i] += u.HoursShort0To5(m) + u.HoursShort5To10(m) + u.HoursShortOver10(m);
        const double pipe = 1.0 + p->Data().PipeHeatFactor() * 0.01;
        for (int k = 1; k <= g.OutputCount(); ++k) {
            if (g.OutputFlag(k) != 2002) continue;
            const float* s = p->SimulationOutputs().Data(k);
            for (int h = 0; h < 8760; ++h) unmet[i] += s[h] / pipe;
        }
    }
    ASSERT_GT(hours[0], 0.0) << "the chiller never fell short";
    ASSERT_GT(hours[1], 0.0) << "the boiler never fell short";
    const std::string budget = Shown("EBSC.RTF");
    const auto shown = [&](const char* label) {
        std::string v = RowCells(budget, label).size() > 1 ? RowCells(budget, label)[1] : "";
        v.erase(std::remove(v.begin(), v.end(), ','), v.end());
        return v.empty() ? std::nan("") : std::atof(v.c_str());
    };
    EXPECT_NEAR(shown("Cooling Coil Loads"), coils.cooling - unmet[0], 1.0)
        << "asked " << coils.cooling << ", left unmet " << unmet[0];
    EXPECT_NEAR(shown("Heating Coil Loads"), coils.heating - unmet[1], 1.0)
        << "asked " << coils.heating << ", left unmet " << unmet[1];
    EXPECT_NE(budget.find("The load it did not meet is not in "), std::string::npos);
    std::printf(
        "TYPE %2d  short plants: cooling coils %8.0f of %8.0f kBtu (%5.0f h short), "
        "heating coils %8.0f of %8.0f kBtu (%5.0f h short)\n",
        type, shown("Cooling Coil Loads"), coils.cooling, hours[0], shown("Heating Coil Loads"),
        coils.heating, hours[1]);
}
INSTANTIATE_TEST_SUITE_P(PlantWater, ShortPlantCoilLoads, ::testing::Values(7, 8, 16),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Type" + std::to_string(i.param);
                         });

// An air system's own DX unit cut below its design load serves less than the building asks,
// and the energy it does not use makes the building cheaper: every building report, in one
// run of them all, says that the unit's cooling fell short and where to read how much, as it
// says of plants. The types whose central cooling unit is packaged DX.
using UndersizedUnit = SystemTypes;
TEST_P(UndersizedUnit, IsNamedInEveryBuildingReport) {
    const int type = GetParam();
    coolingUnitShare = 0.6;
    allBuildingReports = true;
    Project();
    const long sys = System(type);
    ASSERT_GT(sys, 0);
    ASSERT_NO_FATAL_FAILURE(Design({sys}));
    long building = 0;
    ASSERT_NO_FATAL_FAILURE(SimulateBuilding(sys, type, 2, building));
    // The stored system is held while its statistics are read: they live in it.
    const auto stored = Stored(sys);
    const auto& u = stored->UnmetLoads();
    double hours = 0;
    for (int m = 1; m <= 12; ++m) {
        const int at = items::UnmetLoadStatistics::At(3, m);
        hours += u.HoursShort0To5(at) + u.HoursShort5To10(at) + u.HoursShortOver10(at);
    }
    ASSERT_GT(hours, 0.0) << "a unit at 60 % of the design load never fell short";
    for (const auto& r : kBuildingReports) {
        const std::string section = BuildingSection(r, building);
        ASSERT_FALSE(section.empty()) << r.file;
        EXPECT_NE(section.find("the unit \"Central Cooling Unit - " + u.EquipmentName(3) +
                               "\" of the air system \""),
                  std::string::npos)
            << section.substr(0, 3000);
        EXPECT_NE(
            section.find("fell short of its cooling load in " + std::to_string(std::lround(hours)) +
                         " hours of the year. The load it did not meet is not in " + r.figures),
            std::string::npos)
            << section.substr(0, 3000);
    }
}
INSTANTIATE_TEST_SUITE_P(CentralDX, UndersizedUnit, ::testing::Values(1, 11),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Type" + std::to_string(i.param);
                         });

// A design after an edit is the design of the edited inputs: a system designed, then its
// heating safety factor and its cooling coil's design supply temperature (1 F lower) changed
// through the item layer
// and designed again, is sized as a new system made with those inputs and designed once.
using EditedDesign = SystemTypes;
TEST_P(EditedDesign, EqualsADesignFromScratch) {
    const int type = GetParam();
    Project();
    const long sys = System(type);
    ASSERT_GT(sys, 0);
    ASSERT_NO_FATAL_FAILURE(Design({sys}));
    {
        auto o = MakeDataObject(*state, 4);
        auto& a = dynamic_cast<items::AirSystemData&>(*o);
        a.SetLoadParts(items::aspAll);
        ASSERT_TRUE(a.Load(static_cast<std::int16_t>(sys)));
        a.SafetyFactors().SetHeatingPercent(0.2f);
        a.CoolingCoil().SetDesignValue(a.CoolingCoil().DesignValue() - 1.0f);
        ASSERT_TRUE(qzt::SaveItem(a, 4));
        CloseObjectDatabase(a);
    }
    const float supply = Stored(sys)->CoolingCoil().DesignValue();
    heatingSafety = 0.2f;
    const long fresh = System(type, " anew");
    ASSERT_GT(fresh, 0);
    {
        auto o = MakeDataObject(*state, 4);
        auto& a = dynamic_cast<items::AirSystemData&>(*o);
        a.SetLoadParts(items::aspAll);
        ASSERT_TRUE(a.Load(static_cast<std::int16_t>(fresh)));
        a.CoolingCoil().SetDesignValue(supply);
        ASSERT_TRUE(qzt::SaveItem(a, 4));
        CloseObjectDatabase(a);
    }
    ASSERT_NO_FATAL_FAILURE(Design({sys, fresh}));
    EXPECT_EQ(Sizes(*Stored(sys)), Sizes(*Stored(fresh)));
}
INSTANTIATE_TEST_SUITE_P(AllTypes, EditedDesign, ::testing::Range(1, 18),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Type" + std::to_string(i.param);
                         });

// Every airflow spec of the cooling coil the editor offers (a supply airflow, an airflow per
// floor area) on every type it offers them for, on a new system and after an edit of the
// value: designed twice with nothing changed, the second design is the first.
struct AirflowSpecCase {
    int type;
    long spec;
    bool edited;
};
std::vector<AirflowSpecCase> AirflowSpecCases() {
    std::vector<AirflowSpecCase> cases;
    for (const m44::SystemType t : m44::KindMembers<m44::SystemType>::members)
        if (m44::CoolingSizedByAirflow(t))
            for (const long spec : {1L, 2L})
                for (const bool edited : {false, true})
                    cases.push_back({static_cast<int>(m44::ToStored(t)), spec, edited});
    return cases;
}
// The parameter is the case's place in the table.
using AirflowSizedDesign = SystemTypes;
TEST_P(AirflowSizedDesign, DesignsTheSameTwice) {
    const AirflowSpecCase c = AirflowSpecCases().at(static_cast<std::size_t>(GetParam()));
    Project();
    const long sys = System(c.type);
    ASSERT_GT(sys, 0);
    const auto setCoil = [&](float cfm, float perArea) {
        auto o = MakeDataObject(*state, 4);
        auto& a = dynamic_cast<items::AirSystemData&>(*o);
        a.SetLoadParts(items::aspAll);
        ASSERT_TRUE(a.Load(static_cast<std::int16_t>(sys)));
        a.CoolingCoil().SetDesignValueSpec(m44::KindFromStored<m44::CoilDesignValueSpec>(c.spec));
        a.CoolingCoil().SetDesignValue(c.spec == 1 ? cfm : perArea);
        ASSERT_TRUE(qzt::SaveItem(a, 4));
        CloseObjectDatabase(a);
    };
    ASSERT_NO_FATAL_FAILURE(setCoil(600.0f, 1.0f));
    ASSERT_NO_FATAL_FAILURE(Design({sys}));
    if (c.edited) {
        ASSERT_NO_FATAL_FAILURE(setCoil(500.0f, 0.8f));
        ASSERT_NO_FATAL_FAILURE(Design({sys}));
    }
    const auto stored = Stored(sys);
    const auto first = Sizes(*stored);
    const float supply = stored->SizingData().CoolingSupplyTemp();
    ASSERT_NO_FATAL_FAILURE(Design({sys}));
    const auto again = Stored(sys);
    EXPECT_EQ(Sizes(*again), first);
    EXPECT_EQ(again->SizingData().CoolingSupplyTemp(), supply);
}
INSTANTIATE_TEST_SUITE_P(EditorSpecs, AirflowSizedDesign,
                         ::testing::Range(0, static_cast<int>(AirflowSpecCases().size())),
                         [](const ::testing::TestParamInfo<int>& i) {
                             const AirflowSpecCase c =
                                 AirflowSpecCases().at(static_cast<std::size_t>(i.param));
                             return "Type" + std::to_string(c.type) + "Spec" +
                                    std::to_string(c.spec) + (c.edited ? "Edited" : "New");
                         });

// Packaged units whose capacity and power the user never entered: the run stops before the
// calculation, naming the system and the value, instead of a year without compressor energy.
using UnenteredEquipment = SystemTypes;
TEST_P(UnenteredEquipment, IsNamedBeforeTheRun) {
    const int type = GetParam();
    Project();
    const long sys = System(type);
    ASSERT_GT(sys, 0);
    const std::string errors = RunErrors(sys, rcSystems);
    EXPECT_NE(errors.find("Type " + std::to_string(type)), std::string::npos) << errors;
    const char* value = type == 1 || type == 11 ? "gross capacity of the central cooling unit"
                                                : "gross cooling capacity of the terminal unit "
                                                  "of zone 1";
    EXPECT_NE(errors.find(value), std::string::npos) << errors;
    EXPECT_EQ(Flag("bSimulated", sys), "0");
}
INSTANTIATE_TEST_SUITE_P(PackagedTypes, UnenteredEquipment, ::testing::Values(1, 11, 12, 13, 14),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Type" + std::to_string(i.param);
                         });

// A two-pipe fan coil whose cooling and heating are both available in some months (as the
// four-pipe one is) is refused by the run checks, naming those months.
using TwoPipeSeasons = SystemTypes;
TEST_F(TwoPipeSeasons, OverlappingMonthsAreRefusedBeforeTheRun) {
    Project();
    const long sys = System(15);
    ASSERT_GT(sys, 0);
    {
        auto o = MakeDataObject(*state, 4);
        auto& a = dynamic_cast<items::AirSystemData&>(*o);
        a.SetLoadParts(items::aspAll);
        ASSERT_TRUE(a.Load(static_cast<std::int16_t>(sys)));
        a.HeatingCoil().SetMonthAvailable(true, 5);  // May: cooling and heating
        a.HeatingCoil().SetMonthAvailable(true, 9);  // September too
        ASSERT_TRUE(qzt::SaveItem(a, 4));
        CloseObjectDatabase(a);
    }
    EquipmentData(sys, 15);
    const std::string errors = RunErrors(sys, rcSystems);
    EXPECT_NE(errors.find("The terminal cooling and heating of the two-pipe fan coils are both "
                          "available in May, September: one water loop cannot carry both."),
              std::string::npos)
        << errors;
    EXPECT_EQ(Flag("bSimulated", sys), "0");
}

// A single-zone type given a second zone is refused by the run checks.
using SecondZone = SystemTypes;
TEST_P(SecondZone, IsRefusedBeforeTheRun) {
    const int type = GetParam();
    Project();
    const long sys = System(type);
    ASSERT_GT(sys, 0);
    {
        auto o = MakeDataObject(*state, 4);
        auto& a = dynamic_cast<items::AirSystemData&>(*o);
        a.SetLoadParts(items::aspAll);
        ASSERT_TRUE(a.Load(static_cast<std::int16_t>(sys)));
        a.General().SetNumberOfZones(2);
        a.Zone(2).SetName("North");
        a.Zone(2).SetSpaceCount(1);
        a.Zone(2).SetSpaceIndex(north, 1);
        a.Zone(2).SetSpaceMultiplier(1, 1);
        ASSERT_TRUE(qzt::SaveItem(a, 4));
        CloseObjectDatabase(a);
    }
    EquipmentData(sys, type);
    const std::string errors = RunErrors(sys, rcSystems);
    EXPECT_NE(errors.find("The system type serves one zone only, but the air system has more "
                          "than one zone."),
              std::string::npos)
        << errors;
    EXPECT_EQ(Flag("bSimulated", sys), "0");
}
INSTANTIATE_TEST_SUITE_P(SingleZoneTypes, SecondZone, ::testing::Values(1, 6),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Type" + std::to_string(i.param);
                         });

INSTANTIATE_TEST_SUITE_P(
    AllTypes, SystemTypes,
    ::testing::Range(static_cast<int>(SystemType::SingleZoneCAV),
                     static_cast<int>(SystemType::ConvectiveCoolingHeating) + 1),
    [](const ::testing::TestParamInfo<int>& i) { return "Type" + std::to_string(i.param); });

}  // namespace
}  // namespace m44::qzt::testing
