// The input checks of a run: one project fault per error number gives SC_DATA_ERROR and the
// run errors in order with kind, name, number and completed text, and nothing is calculated.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string_view>

#include "engines/plant_building/AcceptedRanges.h"
#include "engines/sim_control/RunItems.h"
#include "engines/sim_control/tests/SimFixture.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/RateData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/airsystem/EditorLimits.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/items/plant/PlantEditorLimits.h"
#include "platform/units/UnitConverter.h"

namespace m44::simcontrol::testing {
namespace {

// Each quantity `text` states in an inch-pound unit (a number followed by the inch-pound
// caption of a unit code whose SI caption differs), from the converter's own unit table.
std::string InchPoundQuantities(const std::string& text) {
    static const UnitConverter units;
    std::string found;
    for (std::int32_t code = 1; code <= units.UnitCount(); ++code) {
        const std::string& ip = units.UnitCaptionOf(code, kUnitSystemInchPound);
        if (ip.empty() || ip == units.UnitCaptionOf(code, kUnitSystemSI)) continue;
        std::string escaped;
        for (const char ch : ip) {
            if (std::string_view(".^$|()[]{}*+?\\/-").find(ch) != std::string_view::npos)
                escaped += '\\';
            escaped += ch;
        }
        const std::regex stated("[0-9]\\s*(" + escaped + ")($|[^A-Za-z0-9])", std::regex::icase);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), stated);
             it != std::sregex_iterator(); ++it) {
            // An SI caption the inch-pound one begins ("kWh/kg" of "kWh") is no inch-pound unit.
            const std::string rest = text.substr(static_cast<std::size_t>(it->position(1)));
            bool si = false;
            for (std::int32_t other = 1; other <= units.UnitCount() && !si; ++other) {
                const std::string& c = units.UnitCaptionOf(other, kUnitSystemSI);
                si = c.size() > ip.size() && rest.starts_with(c);
            }
            if (!si) found += " '" + it->str() + "' (" + ip + ")";
        }
    }
    return found;
}

// The run-error texts as the program installs them: their fixed words state no quantity in
// inch-pound units (a quantity a check names is filled in, in the project's units).
TEST(RunErrorTexts, NoFixedTextStatesAnInchPoundQuantity) {
    std::ifstream in(M44_RPT_ERRORS_CSV);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto rows = ParseCsv(text);
    ASSERT_GT(rows.size(), 70u);
    for (std::size_t r = 1; r < rows.size(); ++r)
        EXPECT_EQ(InchPoundQuantities(rows[r][1]), "") << rows[r][0] << ": " << rows[r][1];
}

class ChecksTest : public SimFixture {
  protected:
    // Runs the context and expects the data-error result with nothing calculated and no
    // index row changed; returns the entries. Every check is run in SI units too: the same
    // errors of the same items, and no entry states a quantity in an inch-pound unit.
    std::vector<std::string> DataErrors(std::shared_ptr<ReportOptionKind> opts,
                                        std::shared_ptr<CItemList> list) {
        const std::vector<std::string> entries = DataErrorsIn(unitSystem, opts, list);
        if (unitSystem == kUnitSystemInchPound) {
            unitSystem = kUnitSystemSI;
            const std::vector<std::string> si = DataErrorsIn(unitSystem, opts, list);
            unitSystem = kUnitSystemInchPound;
            EXPECT_EQ(si.size(), entries.size()) << "in SI";
            for (std::size_t k = 0; k < si.size() && k < entries.size(); ++k) {
                EXPECT_EQ(si[k].substr(0, si[k].find(':')),
                          entries[k].substr(0, entries[k].find(':')));
                EXPECT_EQ(InchPoundQuantities(si[k]), "") << si[k];
            }
        }
        return entries;
    }
    // The entries of the editor-limit error (222) alone.
    template <class Options>
    std::vector<std::string> LimitErrors(std::shared_ptr<CItemList> list) {
        std::vector<std::string> out;
        for (const auto& e : DataErrors(std::make_shared<FakeOptions<Options>>(), list))
            if (e.rfind("222:", 0) == 0) out.push_back(e);
        return out;
    }
    std::vector<std::string> DataErrorsIn(std::int32_t units,
                                          std::shared_ptr<ReportOptionKind> opts,
                                          std::shared_ptr<CItemList> list) {
        unitSystem = units;
        auto sc = Controller();
        const auto rec = Record();
        EXPECT_TRUE(sc->CreateSimContext(&rec, opts, list));
        const auto before = Rows();
        EXPECT_EQ(sc->Run(), SC_DATA_ERROR);
        EXPECT_TRUE(calculated.empty());
        EXPECT_TRUE(commands.empty());
        EXPECT_EQ(Rows(), before);
        for (const auto& e : events) ADD_FAILURE() << e.Method << ": " << e.Description;
        // The run has found its errors: the controller, which the report driver keeps,
        // holds their database no longer and leaves no lock file in the program folder.
        EXPECT_FALSE(std::filesystem::exists(ErrorDb() + ".ldb"));
        return Entries(*sc);
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const char* t : {"AirSystemIndex", "PlantIndex", "BuildingIndex"}) {
            auto exists = prj.Db()->OpenRecordset("SELECT name FROM sqlite_master WHERE name = ?",
                                                  db::dbOpenSnapshot, 0, {db::Value(t)});
            const bool have = !exists->Eof();
            exists->Close();
            if (!have) continue;
            auto rs =
                prj.Db()->OpenRecordset(std::string("SELECT * FROM ") + t, db::dbOpenSnapshot);
            for (; !rs->Eof(); rs->MoveNext()) {
                std::string r = t;
                for (long f = 0; f < rs->Fields().Count(); ++f)
                    r += "|" + rs->Fields(f).Value().AsText();
                rows.push_back(r);
            }
            rs->Close();
        }
        return rows;
    }
    void Unlink(const std::string& table, const std::string& field, long value) {
        prj.Db()->Execute("DELETE FROM " + table + " WHERE " + field + " = ?", {db::Value(value)});
    }
    std::shared_ptr<items::AirSystemData> LoadSystem(std::int16_t n) {
        auto a = std::make_shared<items::AirSystemData>();
        a->SetWorkFolder(dir.Str());
        a->SetFilePrefix("QZT42A");
        a->SetDatabase(prj.Db());
        a->Load(n);
        return a;
    }
    std::int16_t Chiller(long type, long fuel = 3) { return prj.Chiller(type, fuel); }
    std::int16_t Boiler(std::int16_t fuel) {
        items::BoilerData b;
        b.New();
        b.SetName("Boiler " + std::to_string(++boilers_));
        b.SetFuelType(KindFromStored<PlantFuel>(fuel));
        b.SetDatabase(prj.Db());
        b.SetDataFile(dir.File("QZT42BLR.DAT"));
        b.SetIndex(0);
        if (!b.Save()) throw std::runtime_error("boiler not saved");
        return b.Index();
    }
    int boilers_ = 0;
    // A flat rate of the electric (kind 0) or fuel (kind 1) rate file.
    std::int16_t Rate(std::int16_t kind, const std::string& name) { return prj.Rate(kind, name); }
};

TEST_F(ChecksTest, AirSystemLinksAndSchedules) {
    // Zone 3 holds space 12-like entries at positions 1 and 3; only the first stays linked.
    const auto n = Vav(3, "North");
    auto a = LoadSystem(n);
    const auto linked = a->Zone(3).SpaceIndex(1);
    const auto other = prj.PerimeterOffice("Stray", 5);
    a->Zone(3).SetSpaceIndex(other, 3);
    a->Zone(3).SetSpaceCount(3);
    a->Ventilation().SetAirflowControl(VentilationControl::Scheduled);
    a->Ventilation().SetSchedule(prj.OfficeThermostat());             // a fan/thermostat schedule
    a->ZoneComponents().SetThermostatSchedule(prj.OfficeSchedule());  // a fraction schedule
    ASSERT_TRUE(a->Save());
    Unlink("System_Space_Links", "Space_ID", other);
    Unlink("System_Space_Links", "Space_ID", a->Zone(1).SpaceIndex(1));
    EXPECT_EQ(DataErrors(std::make_shared<FakeOptions<SystemDesignReportOptions>>(), List({n})),
              (std::vector<std::string>{
                  "205:Air System:North:A space in zone 1 is not linked to the air system.",
                  "204:Air System:North:Zone 1 has no space linked to the air system.",
                  "205:Air System:North:A space in zone 3 is not linked to the air system.",
                  "207:Air System:North:The ventilation schedule is not a fractional schedule.",
                  "209:Air System:North:The thermostat schedule is not a fan/thermostat "
                  "schedule."}));
    (void)linked;
    Unlink("System_Schedule_Links", "System_ID", n);
    EXPECT_EQ(Numbers(*[&] {
                  auto sc = Controller();
                  const auto rec = Record();
                  sc->CreateSimContext(
                      &rec, std::make_shared<FakeOptions<SystemDesignReportOptions>>(), List({n}));
                  sc->Run();
                  return sc;
              }()),
              (std::vector<int>{205, 204, 205, 206, 208}));
}

TEST_F(ChecksTest, VavZonesNeedVavTerminals) {
    // Zone 2 of a VAV system keeps the diffuser of a constant-volume system: the sizing would
    // give it no airflow, so the checks name the terminal before any calculation.
    const auto n = Vav(3, "North");
    auto a = LoadSystem(n);
    a->Zone(2).SetTerminalType(SupplyTerminal::Diffuser);
    a->Zone(3).SetTerminalType(
        SupplyTerminal::SeriesFanPoweredBox);  // a series fan-powered box is a VAV terminal
    ASSERT_TRUE(a->Save());
    EXPECT_EQ(DataErrors(std::make_shared<FakeOptions<SystemDesignReportOptions>>(), List({n})),
              (std::vector<std::string>{"217:Air System:North:The supply terminal type of zone 2 "
                                        "is not allowed for this system type."}));
}

TEST_F(ChecksTest, SimulationWeatherTowerAndBoiler) {
    SimWeather("  none ");
    const auto a = Vav(1, "One"), b = Vav(1, "Two");
    // A closed-loop water-source heat pump system: its tower must be linked and modelled.
    auto w = LoadSystem(b);
    w->General().SetSystemType(SystemType::WaterSourceHeatPump);
    w->General().SetEquipmentClass(EquipmentClass::TerminalUnits);
    w->MiscComponents().SetLoopConfiguration(m44::WaterLoopConfiguration::Closed);
    w->MiscComponents().SetCoolingTowerIndex(prj.Tower(3));  // river water: not a tower model
    w->MiscComponents().SetAuxBoilerIndex(prj.Boiler());
    // Its heat pump's design data as the user enters them.
    w->Zone(1).SetTermCoolingGrossCapacity(12.0f);
    w->Zone(1).SetTermCoolingCompressorPower(1.0f);
    w->Zone(1).SetTermHeatingGrossCapacity(12.0f);
    w->Zone(1).SetTermHeatingCompressorPower(1.0f);
    // The entering water the editor starts a heat pump's heating at (a stored 0 F is refused).
    w->Zone(1).SetTermHeatingDesignOAT(
        items::TerminalHeatingDesignTemperature(HeatSource::WaterSourceHeatPump));
    ASSERT_TRUE(w->Save());
    Unlink("System_Boiler_Links", "System_ID", b);
    const auto entries =
        DataErrors(std::make_shared<FakeOptions<SystemSimReportOptions>>(), List({a, b}));
    std::vector<int> numbers;
    for (const auto& e : entries) numbers.push_back(std::stoi(e));
    // 219: the tower's default 300 gpm for the loop's one ton.
    EXPECT_EQ(numbers, (std::vector<int>{214, 219, 213, 211, 214}));
    // In design modes none of these is checked.
    auto sc = Controller();
    const auto rec = Record();
    ASSERT_TRUE(sc->CreateSimContext(
        &rec, std::make_shared<FakeOptions<SystemDesignReportOptions>>(), List({a, b})));
    EXPECT_EQ(sc->Run(), SC_OK);
}

// Water the equipment cannot use is refused before a simulation: a heat-pump loop's tower
// flow outside half to twice 3 gpm per ton of the units' cooling, a chiller's tower more than
// 20 gpm from the chiller's condenser flow (the plant editor's rule at OK), and a pump with a
// flow but no head.
TEST_F(ChecksTest, LoopFlowsAndPumpHeadsFitTheirEquipment) {
    SimWeather("Chicago");
    const auto s = Vav(1, "Loop");
    auto w = LoadSystem(s);
    w->General().SetSystemType(SystemType::WaterSourceHeatPump);
    w->General().SetEquipmentClass(EquipmentClass::TerminalUnits);
    w->MiscComponents().SetLoopConfiguration(m44::WaterLoopConfiguration::Closed);
    const auto loopTower = prj.Tower(2);
    w->MiscComponents().SetCoolingTowerIndex(loopTower);
    w->MiscComponents().SetAuxBoilerIndex(prj.Boiler());
    w->Zone(1).SetTermCoolingGrossCapacity(24.0f);  // 2 tons: 6 gpm
    w->Zone(1).SetTermCoolingCompressorPower(2.0f);
    w->Zone(1).SetTermHeatingGrossCapacity(24.0f);
    w->Zone(1).SetTermHeatingCompressorPower(2.0f);
    w->Zone(1).SetTermHeatingDesignOAT(
        items::TerminalHeatingDesignTemperature(HeatSource::WaterSourceHeatPump));
    ASSERT_TRUE(w->Save());
    // The tower's default 300 gpm for the loop's two tons, in the project's units: 300 gpm =
    // 18.93 L/s, 2 tons = 7.03 kW, 6 gpm = 0.38 L/s, 3 gpm per ton = 0.054 L/s per kW (NIST SP
    // 811: 1 gal = 3.785411784 L, 1 ton = 3.516853 kW).
    const std::pair<std::int32_t, const char*> loopTexts[] = {
        {0, "300.0 GPM for 2.0 Tons of cooling (6.0 GPM at 3 GPM/Ton)"},
        {1, "18.93 L/s for 7.03 kW of cooling (0.38 L/s at 0.054 L/s/kW)"}};
    for (const auto& [units, text] : loopTexts) {
        unitSystem = units;
        EXPECT_EQ(DataErrors(std::make_shared<FakeOptions<SystemSimReportOptions>>(), List({s})),
                  (std::vector<std::string>{
                      std::string("219:Air System:Loop:The condenser water flow of the cooling "
                                  "tower is ") +
                      text + ": enter the flow of the water loop in the tower's data."}));
    }
    unitSystem = 0;
    const struct {
        double gpm;
        bool refused;
    } loops[] = {{12, false}, {12.1, true}, {3, false}, {2.9, true}, {6, false}};
    for (const auto& c : loops) {
        prj.Db()->Execute("UPDATE TowerIndex SET fCondPumpFlow = ? WHERE nIndex = ?",
                          {db::Value(c.gpm), db::Value(loopTower)});
        // The checks alone: a passing system would be calculated by a run.
        auto sc = Controller();
        const auto rec = Record();
        ASSERT_TRUE(sc->CreateSimContext(
            &rec, std::make_shared<FakeOptions<SystemSimReportOptions>>(), List({s})));
        sc->Prepare();
        const auto numbers = Numbers(*sc);
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 219), c.refused ? 1 : 0) << c.gpm;
    }
    // Plants: a water-cooled chiller of 15 gpm of condenser water on the default tower (300
    // gpm), a boiler plant whose primary pump has a flow and no head.
    const auto sys = Vav(1, "Served");
    const auto tower = loopTower;
    prj.Db()->Execute("UPDATE TowerIndex SET fCondPumpFlow = 300 WHERE nIndex = ?",
                      {db::Value(tower)});
    const auto small = Chiller(2);
    prj.Db()->Execute("UPDATE ChillerIndex SET fCondGPM = 15 WHERE nIndex = ?", {db::Value(small)});
    items::PlantObject chillers;
    chillers.SetName("Small chiller");
    chillers.General().SetPlantType(PlantType::ChillerPlant);
    chillers.Systems().SetCount(1);
    chillers.Systems().SetSystemIndex(sys, 1);
    chillers.Data().SetUnitCount(1);
    chillers.Data().SetEquipmentIndex(small, 1);
    chillers.Data().SetTowerIndex(tower, 1);
    chillers.Data().SetPrimaryPumpFlow(36.0f, 1);
    chillers.Data().SetPrimaryPumpHead(40.0f, 1);
    const auto c = SavePlant(chillers);
    items::PlantObject boilers;
    boilers.SetName("Headless");
    boilers.General().SetPlantType(PlantType::HotWaterBoiler);
    boilers.Systems().SetCount(1);
    boilers.Systems().SetSystemIndex(sys, 1);
    boilers.Data().SetUnitCount(1);
    boilers.Data().SetEquipmentIndex(Boiler(4), 1);
    boilers.Data().SetPrimaryPumpFlow(48.0f, 1);
    boilers.Data().SetPrimaryPumpHead(0.0f, 1);  // as the plant editor starts a new plant
    const auto b = SavePlant(boilers);
    // 15 gpm = 0.95 L/s, 20 gpm = 1.3 L/s.
    const std::pair<std::int32_t, const char*> towerTexts[] = {
        {0, "300.0 GPM for a chiller of 15.0 GPM of condenser water (more than 20 GPM apart)"},
        {1, "18.93 L/s for a chiller of 0.95 L/s of condenser water (more than 1.3 L/s apart)"}};
    for (const auto& [units, text] : towerTexts) {
        unitSystem = units;
        EXPECT_EQ(
            DataErrors(std::make_shared<FakeOptions<PlantSimReportOptions>>(), List({c, b})),
            (std::vector<std::string>{
                std::string("110:Plant:Small chiller:The cooling tower of a water-cooled chiller "
                            "of the plant has a condenser water flow of ") +
                    text + ": enter the chiller's flow in the tower's data.",
                "109:Plant:Headless:A pump of the plant has a flow but a head of 0: enter the "
                "pump's head in the distribution data of the plant."}));
    }
    unitSystem = 0;
}

// Every tower arrangement of a chiller plant (a tower for each chiller, one shared tower, and
// each of them left without a tower) with water-cooled and with air-cooled chillers: a tower
// needs a water-cooled chiller to serve, and its flow must be the condenser water of the
// chillers it serves within the tolerance the checks accept, whichever way it is arranged.
// The shared tower serves two water-cooled chillers of 60 and 40 gpm beside an air-cooled one
// whose condenser figure does not count.
TEST_F(ChecksTest, EveryTowerArrangementIsHeldToTheSameRules) {
    SimWeather("Chicago");
    const auto sys = Vav(1, "Served");
    const auto tower = prj.Tower(2);
    const auto chiller = [&](long type, double gpm) {
        const auto c = Chiller(type);
        prj.Db()->Execute("UPDATE ChillerIndex SET fCondGPM = ? WHERE nIndex = ?",
                          {db::Value(gpm), db::Value(c)});
        return c;
    };
    const auto wc60 = chiller(2, 60.0), wc40 = chiller(2, 40.0), wc100 = chiller(2, 100.0);
    const auto ac1 = chiller(10, 50.0), ac2 = chiller(10, 50.0);
    enum Arrangement { Own, Shared, OwnNone, SharedNone };
    const double tol = calc::ChillerTowerFlow::kToleranceGpm, served = 100.0;
    // Both ends of the accepted band and just past each.
    const double offsets[] = {0.0, tol, -tol, tol + 0.5, -(tol + 0.5)};
    int cases = 0;
    for (const Arrangement a : {Own, Shared, OwnNone, SharedNone}) {
        for (const bool waterCooled : {true, false}) {
            const bool towered = a == Own || a == Shared;
            for (const double offset : offsets) {
                if ((!towered || !waterCooled) && offset != 0.0) continue;
                prj.Db()->Execute("UPDATE TowerIndex SET fCondPumpFlow = ? WHERE nIndex = ?",
                                  {db::Value(served + offset), db::Value(tower)});
                std::vector<std::int16_t> units;
                if (waterCooled && (a == Shared || a == SharedNone))
                    units = {wc60, ac1, wc40};
                else if (waterCooled)
                    units = {wc100};
                else
                    units = {ac1, ac2};
                items::PlantObject plant;
                plant.SetName("Towers " + std::to_string(cases + 1));  // names are unique
                plant.General().SetPlantType(PlantType::ChillerPlant);
                plant.Systems().SetCount(1);
                plant.Systems().SetSystemIndex(sys, 1);
                auto& d = plant.Data();
                d.SetUnitCount(static_cast<std::int16_t>(units.size()));
                d.SetTowerArrangement(a == Shared || a == SharedNone
                                          ? TowerArrangement::Shared
                                          : TowerArrangement::TowerPerChiller);
                d.SetSharedTowerIndex(a == Shared ? tower : 0);
                for (std::size_t k = 1; k <= units.size(); ++k) {
                    const auto u = static_cast<std::int16_t>(k);
                    d.SetEquipmentIndex(units[k - 1], u);
                    d.SetTowerIndex(a == Own && k == 1 ? tower : 0, u);
                    d.SetPrimaryPumpFlow(36.0f, u);
                    d.SetPrimaryPumpHead(40.0f, u);
                }
                const auto p = SavePlant(plant);
                auto sc = Controller();
                const auto rec = Record();
                ASSERT_TRUE(sc->CreateSimContext(
                    &rec, std::make_shared<FakeOptions<PlantSimReportOptions>>(), List({p})));
                sc->Prepare();
                std::vector<int> towerErrors;
                for (const int n : Numbers(*sc))
                    if (n == 106 || n == 108 || n == 110) towerErrors.push_back(n);
                std::vector<int> expected;
                if (waterCooled && !towered)
                    expected = {106};
                else if (waterCooled && std::abs(offset) > tol)
                    expected = {110};
                else if (!waterCooled && towered)
                    expected = {108};
                EXPECT_EQ(towerErrors, expected)
                    << "arrangement " << a << (waterCooled ? " water" : " air") << "-cooled, "
                    << served + offset << " gpm";
                if (a == Shared && waterCooled && offset == tol + 0.5) {
                    const auto entries = Entries(*sc);
                    EXPECT_NE(
                        std::find(entries.begin(), entries.end(),
                                  "110:Plant:" + plant.Name() +
                                      ":The cooling tower of a water-cooled "
                                      "chiller of the plant has a condenser water flow of 120.5 "
                                      "GPM for the water-cooled chillers of 100.0 GPM of "
                                      "condenser water (more than 20 GPM apart): enter the "
                                      "chiller's flow in the tower's data."),
                        entries.end());
                }
                ++cases;
            }
        }
    }
    EXPECT_EQ(cases, 2 * 5 + 6);
}

// A coil design value stored as an airflow (an import can store one) where the type's sizing
// reads a supply temperature would be sized at the airflow read as degrees: the cooling value
// on every central type but those that size by airflow (the zone-unit types have no central
// coil), the heating value on every type; refused whether the coil is present or not (the
// sizing reads the value either way), where the values the types size by are not.
TEST_F(ChecksTest, ACoilGivenAnAirflowMustBeSizedByAirflow) {
    const auto n = Vav(1, "Imported");
    int refused = 0;
    for (SystemType type : KindMembers<SystemType>::members)
        for (const bool heating : {false, true})
            for (const bool present : {true, false})
                for (const CoilDesignValueSpec spec : KindMembers<CoilDesignValueSpec>::members) {
                    auto a = LoadSystem(n);
                    a->General().SetSystemType(type);
                    auto set = [&](auto& coil) {
                        coil.SetPresent(present);
                        coil.SetDesignValueSpec(spec);
                        coil.SetDesignValue(SizesAirflow(spec) ? 600.0f : 55.0f);
                    };
                    // The other coil as the editor leaves it: present, at a supply temperature.
                    a->CoolingCoil().SetDesignValueSpec(CoilDesignValueSpec::SupplyTemperature);
                    a->HeatingCoil().SetDesignValueSpec(CoilDesignValueSpec::SupplyTemperature);
                    a->CoolingCoil().SetPresent(true);
                    a->HeatingCoil().SetPresent(true);
                    if (heating)
                        set(a->HeatingCoil());
                    else
                        set(a->CoolingCoil());
                    ASSERT_TRUE(a->Save());
                    auto sc = Controller();
                    const auto rec = Record();
                    ASSERT_TRUE(sc->CreateSimContext(
                        &rec, std::make_shared<FakeOptions<SystemDesignReportOptions>>(),
                        List({n})));
                    sc->Prepare();
                    const auto numbers = Numbers(*sc);
                    const bool expected =
                        SizesAirflow(spec) &&
                        (heating || (HasCentralCooling(type) && !CoolingSizedByAirflow(type)));
                    const int number = heating ? 221 : 220, other = heating ? 220 : 221;
                    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), number), expected ? 1 : 0)
                        << "type " << ToStored(type) << ", " << (heating ? "heating" : "cooling")
                        << (present ? "" : " (absent)") << ", spec " << ToStored(spec);
                    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), other), 0);
                    refused += expected ? 1 : 0;
                }
    // Cooling: types 3 to 5 and 7 to 11; heating: all 17; each of two airflow kinds, present
    // or not.
    EXPECT_EQ(refused, 2 * 2 * (8 + 17));
}

// A stored value outside its editor's limits stops the run, one entry per value naming the
// item, the field, the value and the limits in the project's units: a cooling supply the
// editor caps at 95 F in every mode, a heat pump's entering water before a simulation.
TEST_F(ChecksTest, AStoredValueNoEditorAcceptsStopsTheRun) {
    const auto vav = Vav(1, "Imported"), loop = Vav(2, "Loop");
    auto a = LoadSystem(vav);
    a->CoolingCoil().SetDesignValue(96.0f);
    ASSERT_TRUE(a->Save());
    auto w = LoadSystem(loop);
    w->General().SetSystemType(SystemType::WaterSourceHeatPump);
    w->General().SetEquipmentClass(EquipmentClass::TerminalUnits);
    w->MiscComponents().SetLoopConfiguration(m44::WaterLoopConfiguration::Open);
    w->MiscComponents().SetCoolingTowerIndex(prj.Tower(3));
    for (int z = 1; z <= 2; ++z) {
        w->Zone(z).SetTermCoolingGrossCapacity(12.0f);
        w->Zone(z).SetTermCoolingCompressorPower(1.0f);
        w->Zone(z).SetTermHeatingGrossCapacity(12.0f);
        w->Zone(z).SetTermHeatingCompressorPower(1.0f);
        w->Zone(z).SetTermHeatingDesignOAT(z == 2 ? 0.0f : 70.0f);
    }
    ASSERT_TRUE(w->Save());
    SimWeather("Chicago");
    const std::vector<std::string> refused = LimitErrors<SystemSimReportOptions>(List({vav, loop}));
    EXPECT_EQ(refused,
              (std::vector<std::string>{
                  "222:Air System:Imported:A stored value lies outside the limits its editor "
                  "allows: the cooling coil's design supply temperature "
                  "(CoolingCoilData.DesignValue) is 96.0 °F; its editor allows 35.0 °F to "
                  "74.0 °F (a degree below the zones' occupied cooling set points). Enter a "
                  "value inside them in the air system.",
                  "222:Air System:Loop:A stored value lies outside the limits its editor allows: "
                  "the heat pump's heating design entering water temperature "
                  "(ZoneData.TermHeatingDesignOAT) of zone 2 is 0.0 °F; its editor allows "
                  "40.0 °F to 95.0 °F. Enter a value inside them in the air system."}));
    // A design reads the supply temperature, not the units' equipment data.
    auto sc = Controller();
    const auto rec = Record();
    ASSERT_TRUE(sc->CreateSimContext(
        &rec, std::make_shared<FakeOptions<SystemDesignReportOptions>>(), List({vav, loop})));
    EXPECT_EQ(sc->Run(), SC_DATA_ERROR);
    EXPECT_EQ(Numbers(*sc), (std::vector<int>{222}));
}
// A water-source heat pump loop runs with its tower and auxiliary boiler as a plant runs with
// its own: a value another program stored past their editors' limits (the tower pump's
// mechanical efficiency of 101 %, the boiler's 50 % point of 0 %, on which the year would
// divide) stops the system's simulation naming the item, the field, the value and the limits;
// written back inside, nothing of the loop is refused.
TEST_F(ChecksTest, AWaterLoopsTowerAndBoilerArePlantSideItemsTheRunHolds) {
    const auto n = Vav(1, "Loop");
    auto w = LoadSystem(n);
    w->General().SetSystemType(SystemType::WaterSourceHeatPump);
    w->General().SetEquipmentClass(EquipmentClass::TerminalUnits);
    w->MiscComponents().SetLoopConfiguration(m44::WaterLoopConfiguration::Closed);
    const auto tower = prj.Tower(2), boiler = Boiler(4);
    w->MiscComponents().SetCoolingTowerIndex(tower);
    w->MiscComponents().SetAuxBoilerIndex(boiler);
    for (int z = 1; z <= 2; ++z) {
        w->Zone(z).SetTermCoolingGrossCapacity(12.0f);
        w->Zone(z).SetTermCoolingCompressorPower(1.0f);
        w->Zone(z).SetTermHeatingGrossCapacity(12.0f);
        w->Zone(z).SetTermHeatingCompressorPower(1.0f);
        w->Zone(z).SetTermCoolingDesignOAT(85.0f);
        w->Zone(z).SetTermHeatingDesignOAT(70.0f);
    }
    ASSERT_TRUE(w->Save());
    SimWeather("Chicago");
    const auto store = [](const std::string& file, long index, const char* path, double v) {
        auto f = db::OpenDatabase(file);
        f->Execute("UPDATE M44Items SET doc = json_set(doc, ?, ?) WHERE nIndex = ?",
                   {db::Value(std::string(path)), db::Value(v),
                    db::Value(static_cast<std::int32_t>(index))});
        f->Close();
    };
    // Run with the project's own file names, which the items were stored under.
    const auto loopErrors = [&] {
        auto sc = Controller();
        const auto rec = RealRecord();
        EXPECT_TRUE(sc->CreateSimContext(
            &rec, std::make_shared<FakeOptions<SystemSimReportOptions>>(), List({n})));
        sc->Prepare();
        std::vector<std::string> out;
        for (const std::string& e : Entries(*sc))
            if (e.rfind("223:", 0) == 0) out.push_back(e);
        return out;
    };
    store(prj.TowerFile(), tower, "$.PumpMechEfficiency", 101);
    store(prj.BoilerFile(), boiler, "$.Efficiency[5]", 0);
    const std::vector<std::string> found = loopErrors();
    ASSERT_EQ(found.size(), 2u);
    for (const auto& [k, parts] : std::vector<std::pair<int, std::vector<std::string>>>{
             {0,
              {"223:Air System:Loop:", "of its cooling tower", "(TowerData.PumpMechEfficiency)",
               "is 101.0 %", "allows 25.0 % to 100.0 %"}},
             {1,
              {"of its auxiliary boiler", "(BoilerData.Efficiency)", "row 6 is 0.0 %",
               "allows 1.0 % to 100.0 %"}}})
        for (const std::string& part : parts)
            EXPECT_NE(found[static_cast<std::size_t>(k)].find(part), std::string::npos)
                << part << " in " << found[static_cast<std::size_t>(k)];
    store(prj.TowerFile(), tower, "$.PumpMechEfficiency", 70);
    store(prj.BoilerFile(), boiler, "$.Efficiency[5]", 80);
    EXPECT_EQ(loopErrors(), std::vector<std::string>{});
}

// Plants, chillers, boilers and towers on which, between them, every row of the plant
// editors' table holds.
class PlantLimitsTest : public ChecksTest {
  protected:
    struct Subject {
        items::PlantObject plant;
        std::shared_ptr<items::BoilerData> boiler;
        std::shared_ptr<items::TowerData> tower;
        std::shared_ptr<items::ChillerData> chiller;
        std::int16_t index = 0;
    };

    // Saved, each serving `sys`; `chiller` the water-cooled chiller of the tower plants.
    std::vector<std::unique_ptr<Subject>> Subjects(std::int16_t sys, std::int16_t chiller) {
        std::vector<std::unique_ptr<Subject>> subjects;
        const auto plant = [&](PlantType type, DistributionType dist) {
            auto s = std::make_unique<Subject>();
            items::PlantObject& p = s->plant;
            p.SetName("Limits " + std::to_string(subjects.size() + 1));
            p.General().SetPlantType(type);
            p.Systems().SetCount(1);
            p.Systems().SetSystemIndex(sys, 1);
            p.Data().SetUnitCount(1);
            p.Data().SetDistributionType(dist);
            p.Data().SetPrimaryPumpFlow(36.0f, 1);
            p.Data().SetPrimaryPumpHead(40.0f, 1);
            p.Data().SetSecondaryPumpFlow(36.0f);
            return s;
        };
        const auto tower = [&](TowerModelingMethod m, TowerFanPowerUnits u, TowerFanControl c) {
            auto s = plant(PlantType::ChillerPlant, DistributionType::PrimaryVariableSpeed);
            auto& d = s->plant.Data();
            d.SetEquipmentIndex(chiller, 1);
            d.SetTowerArrangement(TowerArrangement::Shared);
            d.SetFreeCooling(true);
            d.SetFreeCoolingType(FreeCoolingMethod::PlateFrameExchanger);
            s->tower = std::make_shared<items::TowerData>();
            items::TowerData& t = *s->tower;
            t.New();
            t.SetName("Tower " + std::to_string(subjects.size() + 1));
            t.SetModelingMethod(m);
            t.SetFanPowerUnits(u);
            t.SetTowerControl(c);
            t.SetDatabase(prj.Db());
            t.SetDataFile(prj.TowerFile());
            t.SetIndex(0);
            EXPECT_TRUE(t.Save());
            d.SetSharedTowerIndex(t.Index());
            return s;
        };
        for (TowerModelingMethod m : KindMembers<TowerModelingMethod>::members)
            subjects.push_back(
                tower(m, TowerFanPowerUnits::Kilowatts, TowerFanControl::TwoSpeedFan));
        subjects.push_back(tower(TowerModelingMethod::DetailedModel,
                                 TowerFanPowerUnits::KilowattsPerTon,
                                 TowerFanControl::VariableSpeedFan));
        for (const DistributionType dist :
             {DistributionType::PrimaryVariableSpeed, DistributionType::PrimarySecondaryVariable}) {
            auto s = plant(PlantType::HotWaterBoiler, dist);
            s->boiler = std::make_shared<items::BoilerData>();
            items::BoilerData& b = *s->boiler;
            b.New();
            b.SetName("Boiler " + std::to_string(subjects.size() + 1));
            b.SetFuelType(PlantFuel::NaturalGas);
            b.SetPartLoadModel(BoilerPartLoadModel::PartLoadCurve);
            b.SetDatabase(prj.Db());
            b.SetDataFile(prj.BoilerFile());
            b.SetIndex(0);
            EXPECT_TRUE(b.Save());
            s->plant.Data().SetEquipmentIndex(b.Index(), 1);
            subjects.push_back(std::move(s));
        }
        // A chiller of every kind, its input per ton and in total.
        for (ChillerType k : KindMembers<ChillerType>::members)
            for (ChillerInputUnits u : KindMembers<ChillerInputUnits>::members) {
                auto s = plant(PlantType::ChillerPlant, DistributionType::PrimaryConstantSpeed);
                s->chiller = std::make_shared<items::ChillerData>();
                items::ChillerData& c = *s->chiller;
                c.SetDatabase(prj.Db());
                c.SetDataFile(dir.File("QZT42CHL.DAT"));
                EXPECT_TRUE(c.Load(Chiller(ToStored(k), BurnsFuel(k) ? 4 : 3)));
                c.SetInputUnits(u);
                if (u == ChillerInputUnits::TotalInput) c.SetFullLoadInput(c.FullLoadInput() * 100);
                // A map of its own the year reads: two condenser temperatures, three columns.
                c.SetDataSource(ChillerDataSource::UserInput);
                c.SetMapRows(2);
                c.SetMapColumns(3);
                for (int r = 1; r <= 2; ++r) {
                    c.SetMapCondenserTemp(static_cast<float>(75 + 10 * r), r);
                    for (int col = 1; col <= 3; ++col) {
                        c.SetCapacityMap(r, col, 100.0f);
                        c.SetPerformanceMap(r, col,
                                            u == ChillerInputUnits::TotalInput ? 60.0f : 0.6f);
                    }
                }
                EXPECT_TRUE(c.Save());
                s->plant.Data().SetEquipmentIndex(c.Index(), 1);
                subjects.push_back(std::move(s));
            }
        // A map of its own the year reads, of stages and of part-load columns: two condenser
        // temperatures, three columns, every capacity filled.
        for (ChillerMapColumns m : KindMembers<ChillerMapColumns>::members) {
            auto s = plant(PlantType::ChillerPlant, DistributionType::PrimaryConstantSpeed);
            s->chiller = std::make_shared<items::ChillerData>();
            items::ChillerData& c = *s->chiller;
            c.SetDatabase(prj.Db());
            c.SetDataFile(dir.File("QZT42CHL.DAT"));
            EXPECT_TRUE(c.Load(Chiller(1)));
            c.SetStagedMap(m);
            c.SetMapRows(2);
            c.SetMapColumns(3);
            for (int r = 1; r <= 2; ++r) {
                c.SetMapCondenserTemp(static_cast<float>(75 + 10 * r), r);
                for (int k = 1; k <= 3; ++k) {
                    c.SetCapacityMap(r, k, 100.0f);
                    c.SetPerformanceMap(r, k, 0.6f);
                }
            }
            EXPECT_TRUE(c.Save());
            s->plant.Data().SetEquipmentIndex(c.Index(), 1);
            subjects.push_back(std::move(s));
        }
        subjects.push_back(plant(PlantType::SteamBoiler, DistributionType::NoDistribution));
        subjects.back()->plant.Data().SetEquipmentIndex(Boiler(4), 1);
        for (auto& s : subjects) s->index = SavePlant(s->plant);
        return subjects;
    }
    // The first plant of `subjects` with a boiler, with a tower and with a chiller.
    static std::tuple<Subject*, Subject*, Subject*> FirstOfEach(
        const std::vector<std::unique_ptr<Subject>>& subjects) {
        const auto first = [&](auto has) {
            return std::ranges::find_if(subjects, [&](const auto& s) { return has(*s); })->get();
        };
        return {first([](const Subject& s) { return s.boiler != nullptr; }),
                first([](const Subject& s) { return s.tower != nullptr; }),
                first([](const Subject& s) { return s.chiller != nullptr; })};
    }
    // The entries of plant `p`'s stored values outside its editors' limits.
    std::vector<std::string> PlantLimitErrors(std::int16_t p) {
        auto sc = Controller();
        const auto rec = RealRecord();
        EXPECT_TRUE(sc->CreateSimContext(
            &rec, std::make_shared<FakeOptions<PlantSimReportOptions>>(), List({p})));
        sc->Prepare();
        std::vector<std::string> out;
        for (const std::string& e : Entries(*sc))
            if (e.rfind("113:", 0) == 0) out.push_back(e);
        return out;
    }
};

// A value another program stored past its editor's limits, written into the item file's
// record with SQLite's JSON functions: a boiler's part-load efficiency of 101 % (its 80 %
// point), a chiller's minimum load of 101 %, a tower pump's and a plant loop pump's mechanical
// efficiency of 101 %. The item still loads, and the plant's run stops with one entry for it
// that names the item, the field, the value and the limits, and no other (no internal "Unable
// to load"); written back inside its limits, the run takes the plant.
TEST_F(PlantLimitsTest, AValueStoredPastItsLimitsByAnotherProgramIsNamedByTheRun) {
    SimWeather("Chicago");
    auto subjects = Subjects(Vav(1, "Served"), Chiller(2));
    auto [boiler, tower, chiller] = FirstOfEach(subjects);
    struct Case {
        Subject* s;
        std::string file;
        int index;
        std::string path;  // the JSON path of the value in the item's record
        double bad, good;
        std::vector<std::string> named;
    };
    const std::vector<Case> cases = {
        {boiler,
         prj.BoilerFile(),
         boiler->boiler->Index(),
         "$.Efficiency[2]",
         101,
         85,
         {"of its boiler \"" + boiler->boiler->Name() + "\"", "(BoilerData.Efficiency)",
          "row 3 is 101.0 %", "allows 1.0 % to 100.0 %"}},
        {chiller,
         dir.File("QZT42CHL.DAT"),
         chiller->chiller->Index(),
         "$.MinimumLoad",
         101,
         10,
         {"of its chiller \"" + chiller->chiller->Name() + "\"", "(ChillerData.MinimumLoad)",
          "is 101.0 %", "allows 1.0 % to 100.0 %"}},
        {tower,
         prj.TowerFile(),
         tower->tower->Index(),
         "$.PumpMechEfficiency",
         101,
         70,
         {"of its cooling tower \"" + tower->tower->Name() + "\"", "(TowerData.PumpMechEfficiency)",
          "is 101.0 %", "allows 25.0 % to 100.0 %"}},
        {chiller,
         dir.File(items::PerItemFileName(Prefix('P'), chiller->index)),
         chiller->index,
         "$.Data.PrimaryPumpMechEff[0]",
         101,
         80,
         {"(PlantData.PrimaryPumpMechEff)", "row 1 is 101.0 %", "allows 25.0 % to 100.0 %"}},
    };
    const auto store = [](const Case& c, double v) {
        auto file = db::OpenDatabase(c.file);
        file->Execute(
            "UPDATE M44Items SET doc = json_set(doc, ?, ?) WHERE nIndex = ?",
            {db::Value(c.path), db::Value(v), db::Value(static_cast<std::int32_t>(c.index))});
        file->Close();
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlantLimitErrors(c.s->index), std::vector<std::string>{}) << c.path;
        store(c, c.bad);
        auto sc = Controller();
        const auto rec = RealRecord();
        ASSERT_TRUE(sc->CreateSimContext(
            &rec, std::make_shared<FakeOptions<PlantSimReportOptions>>(), List({c.s->index})));
        sc->Prepare();
        // Its limits' entry; besides it, only the subject's own (a chiller plant here without
        // its tower), never a load that failed.
        std::vector<std::string> entries;
        for (const std::string& e : Entries(*sc)) {
            EXPECT_EQ(e.find("Unable to load"), std::string::npos) << e;
            if (e.rfind("113:", 0) == 0) entries.push_back(e);
        }
        ASSERT_EQ(entries.size(), 1u) << c.path;
        EXPECT_EQ(entries[0].rfind("113:Plant:" + c.s->plant.Name() + ":", 0), 0u) << entries[0];
        for (const std::string& part : c.named)
            EXPECT_NE(entries[0].find(part), std::string::npos) << part << " in " << entries[0];
        store(c, c.good);
        EXPECT_EQ(PlantLimitErrors(c.s->index), std::vector<std::string>{}) << c.path;
    }
}

// Values another program stored past the field's own range as well as past its editor's limits (a
// negative size, flow or efficiency; a wet bulb of 200 F; a capacity past the field's 100,000
// tons): the run is to stop with one entry naming the item, the field, the value and the limits, as
// for a value inside the field's range, never with a load that failed.
TEST_F(PlantLimitsTest, ProbeAValueStoredPastTheFieldsOwnRangeIsNamedByTheRun) {
    SimWeather("Chicago");
    auto subjects = Subjects(Vav(1, "Served"), Chiller(2));
    auto [boiler, tower, chiller] = FirstOfEach(subjects);
    struct Case {
        Subject* s;
        std::string file;
        int index;
        std::string path, field;
        double bad;
    };
    const std::string chl = dir.File("QZT42CHL.DAT");
    const std::vector<Case> cases = {
        {boiler, prj.BoilerFile(), boiler->boiler->Index(), "$.Efficiency[2]",
         "(BoilerData.Efficiency)", -1},
        {boiler, prj.BoilerFile(), boiler->boiler->Index(), "$.GrossOutput",
         "(BoilerData.GrossOutput)", -100},
        {tower, prj.TowerFile(), tower->tower->Index(), "$.DesignWetBulb",
         "(TowerData.DesignWetBulb)", 200},
        {tower, prj.TowerFile(), tower->tower->Index(), "$.PumpMechEfficiency",
         "(TowerData.PumpMechEfficiency)", -1},
        {chiller, chl, chiller->chiller->Index(), "$.FullLoadCapacity",
         "(ChillerData.FullLoadCapacity)", 200000},
        {chiller, chl, chiller->chiller->Index(), "$.CoolerFlowRate",
         "(ChillerData.CoolerFlowRate)", -1},
        {chiller, chl, chiller->chiller->Index(), "$.CapacityMap[0]", "(ChillerData.CapacityMap)",
         -1},
        {chiller, dir.File(items::PerItemFileName(Prefix('P'), chiller->index)), chiller->index,
         "$.Data.PrimaryPumpMechEff[0]", "(PlantData.PrimaryPumpMechEff)", -1},
    };
    const auto read = [](const Case& c) {
        auto file = db::OpenDatabase(c.file);
        auto rs = file->OpenRecordset(
            "SELECT doc FROM M44Items WHERE nIndex = " + std::to_string(c.index),
            db::dbOpenSnapshot);
        const std::string doc = rs->Fields(0L).Value().AsText();
        rs->Close();
        file->Close();
        return doc;
    };
    const auto write = [](const Case& c, const std::string& doc) {
        auto file = db::OpenDatabase(c.file);
        file->Execute("UPDATE M44Items SET doc = ? WHERE nIndex = ?",
                      {db::Value(doc), db::Value(static_cast<std::int32_t>(c.index))});
        file->Close();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " = " + std::to_string(c.bad));
        const std::string good = read(c);
        {
            auto file = db::OpenDatabase(c.file);
            file->Execute("UPDATE M44Items SET doc = json_set(doc, ?, ?) WHERE nIndex = ?",
                          {db::Value(c.path), db::Value(c.bad),
                           db::Value(static_cast<std::int32_t>(c.index))});
            file->Close();
        }
        auto sc = Controller();
        const auto rec = RealRecord();
        ASSERT_TRUE(sc->CreateSimContext(
            &rec, std::make_shared<FakeOptions<PlantSimReportOptions>>(), List({c.s->index})));
        sc->Prepare();
        std::vector<std::string> entries;
        for (const std::string& e : Entries(*sc)) {
            EXPECT_EQ(e.find("Unable to load"), std::string::npos) << e;
            if (e.rfind("113:", 0) == 0) entries.push_back(e);
        }
        EXPECT_EQ(entries.size(), 1u);
        for (const std::string& e : entries) EXPECT_NE(e.find(c.field), std::string::npos) << e;
        if (entries.empty())
            for (const std::string& e : Entries(*sc)) ADD_FAILURE() << "entry: " << e;
        for (const auto& ev : events)
            ADD_FAILURE() << "event: " << ev.Method << ": " << ev.Description;
        events.clear();
        // What the run makes of it, and what the item loads.
        {
            auto run = Controller();
            ASSERT_TRUE(run->CreateSimContext(
                &rec, std::make_shared<FakeOptions<PlantSimReportOptions>>(), List({c.s->index})));
            const auto result = run->Run();
            EXPECT_EQ(result, SC_DATA_ERROR);
            for (const auto& ev : events)
                ADD_FAILURE() << "run event: " << ev.Method << ": " << ev.Description;
            events.clear();
        }
        // The item itself still loads, for its editor to show the value refused.
        const auto loads = [&](auto item) {
            item.SetDatabase(prj.Db());
            item.SetDataFile(c.file);
            return item.Load(static_cast<std::int16_t>(c.index));
        };
        if (c.file == prj.BoilerFile()) EXPECT_TRUE(loads(items::BoilerData{})) << "the boiler";
        if (c.file == prj.TowerFile()) EXPECT_TRUE(loads(items::TowerData{})) << "the tower";
        if (c.file == chl) EXPECT_TRUE(loads(items::ChillerData{})) << "the chiller";
        write(c, good);
    }
}

// Every row of the plant editors' table, on a plant, boiler and tower for which it holds, its
// value stored just past either bound: the plant's run stops with one entry for it, naming the
// field, the value and the limits (a grid column's row at its first and last cell, naming the
// grid, column and row); stored back inside, nothing of the plant's limits is left. The plants
// and items are chosen so that every row of the table holds on one of them.
TEST_F(PlantLimitsTest, EveryPlantEditorLimitStopsTheRunJustOutsideEitherBound) {
    using items::PlantLimitPart;
    SimWeather("Chicago");
    const auto sys = Vav(1, "Served");
    const auto chiller = Chiller(2);  // water-cooled
    auto subjects = Subjects(sys, chiller);
    const auto limitErrors = [&](std::int16_t p) { return PlantLimitErrors(p); };

    std::set<const items::PlantEditorLimit*> held;
    int cases = 0;
    std::set<const items::PlantEditorLimit*> gridRowsCased;
    for (auto& s : subjects) {
        const items::PlantLimitItem item{&s->plant, s->boiler.get(), s->tower.get(),
                                         s->chiller.get()};
        EXPECT_EQ(limitErrors(s->index), std::vector<std::string>{}) << s->plant.Name();
        const auto save = [&](PlantLimitPart part) {
            bool saved = false;
            if (part == PlantLimitPart::Plant) saved = s->plant.Save();
            if (part == PlantLimitPart::Boiler) saved = s->boiler->Save();
            if (part == PlantLimitPart::Tower) saved = s->tower->Save();
            if (part == PlantLimitPart::Chiller) saved = s->chiller->Save();
            EXPECT_TRUE(saved);
        };
        for (const items::PlantEditorLimit& l : items::PlantEditorLimits()) {
            if (!items::RunHolds(l, item)) continue;
            held.insert(&l);
            const items::Schema& schema = items::SchemaOf(l.part);
            const int f = schema.Find(l.field);
            const items::FieldDef& d = schema.Field(f);
            auto& rec = const_cast<items::Record&>(items::LimitRecord(item, l.part));
            // A value box's element; a grid row's first and last cells, named by the grid,
            // its column and row.
            std::vector<std::pair<int, std::string>> cells;
            if (l.grid) {
                const auto all = items::PlantGridCellsOf(l, item);
                ASSERT_FALSE(all.empty()) << l.label << " on " << s->plant.Name();
                for (const items::PlantGridCell& c : {all.front(), all.back()})
                    if (cells.empty() || cells.back().first != c.element)
                        cells.emplace_back(c.element, std::string(" in grid ") + l.box +
                                                          " column " + std::to_string(c.column) +
                                                          " (" + l.grid->column + ") row " +
                                                          std::to_string(c.row + 1) + " is ");
            } else {
                // A box of one element of an array field (a boiler's full-load efficiency)
                // is named by its element.
                cells.emplace_back(std::max(l.element, 1),
                                   l.element > 0 && d.count > 1
                                       ? " element " + std::to_string(l.element) + " is "
                                       : std::string(" is "));
            }
            const items::PlantLimitBounds b = items::PlantBounds(l, item);
            // A whole number's field is stepped past by one.
            const double step =
                d.type == items::FieldType::Integer ? 1.0 : std::max(0.01, 0.01 * (l.max - l.min));
            for (const auto& [element, named] : cells) {
                const double keep = rec.Number(f, element);
                for (const double v : {b.min - step, b.max + step}) {
                    if (v < d.minValue || v > d.maxValue) continue;
                    rec.SetNumber(f, v, element);
                    save(l.part);
                    const std::vector<std::string> found = limitErrors(s->index);
                    ASSERT_EQ(found.size(), 1u)
                        << l.label << " at " << v << named << "on " << s->plant.Name();
                    for (const std::string& part :
                         {"113:Plant:" + s->plant.Name() + ":", std::string(l.label),
                          "(" + schema.Name() + "." + l.field + ")" + named,
                          std::string("; its editor allows ")})
                        EXPECT_NE(found[0].find(part), std::string::npos)
                            << part << " in " << found[0];
                    ++cases;
                    if (l.grid) gridRowsCased.insert(&l);
                }
                rec.SetNumber(f, keep, element);
                save(l.part);
            }
        }
    }
    // Every row holds on one of the subjects; of its two bounds, at least one can be stored past.
    EXPECT_EQ(held.size(), static_cast<std::size_t>(std::ranges::count_if(
                               items::PlantEditorLimits(),
                               [](const items::PlantEditorLimit& l) { return l.runHolds; })));
    EXPECT_GE(cases, static_cast<int>(items::PlantEditorLimits().size()));
    // Every grid column's row the run holds was stored past, where its field can hold a
    // value past one of its bounds (a month's water and an efficiency cannot be).
    std::size_t storable = 0;
    for (const items::PlantEditorLimit& l : items::PlantEditorLimits()) {
        if (!l.grid || !l.runHolds) continue;
        const items::FieldDef& d =
            items::SchemaOf(l.part).Field(items::SchemaOf(l.part).Find(l.field));
        const double step = std::max(0.01, 0.01 * (l.max - l.min));
        if (l.min - step >= d.minValue || l.max + step <= d.maxValue) ++storable;
    }
    EXPECT_EQ(gridRowsCased.size(), storable);
    EXPECT_GE(storable, 10u);
    // A chiller smaller than its editor offers (half a ton, 1.2 gpm through its cooler, half a
    // ton in every cell of its map) is run: the year takes any positive size.
    Subject& small = **std::ranges::find_if(
        subjects, [](const std::unique_ptr<Subject>& x) { return x->chiller != nullptr; });
    small.chiller->SetFullLoadCapacity(0.5f);
    small.chiller->SetCoolerFlowRate(1.2f);
    for (int r = 1; r <= 2; ++r)
        for (int col = 1; col <= 3; ++col) small.chiller->SetCapacityMap(r, col, 0.5f);
    EXPECT_TRUE(small.chiller->Save());
    EXPECT_EQ(limitErrors(small.index), std::vector<std::string>{});
    // A map made from a template shows locked and its editor never judges its cells: a
    // template's power past the typed map's ceiling is run as the template gave it.
    small.chiller->SetDataSource(ChillerDataSource::TemplateData);
    small.chiller->SetPerformanceMap(1, 2, 100000.0f);
    EXPECT_TRUE(small.chiller->Save());
    EXPECT_EQ(limitErrors(small.index), std::vector<std::string>{});
    // In words: a chiller plant's coil delta-T of 45 F, its design pump's head of 300 ft (the
    // grid's cell by its column and row) and its tower's fan power of 0.6 kW per ton.
    Subject& chillers = *subjects[4];
    chillers.plant.Data().SetCoilDeltaT(45.0f);
    chillers.plant.Data().SetPrimaryPumpHead(300.0f, 1);
    EXPECT_TRUE(chillers.plant.Save());
    chillers.tower->SetFanPower(0.6f);
    EXPECT_TRUE(chillers.tower->Save());
    const std::string head = "113:Plant:" + chillers.plant.Name() +
                             ":A stored value of the plant lies outside the limits its editor "
                             "allows: ";
    const std::string tail =
        ". Enter a value inside them in the plant, or in the chiller, boiler or cooling tower "
        "named.";
    EXPECT_EQ(limitErrors(chillers.index),
              (std::vector<std::string>{
                  head +
                      "the plant's chilled water coil delta-T at design (PlantData.CoilDeltaT) "
                      "is 45.0 °F; its editor allows 2.0 °F to 40.0 °F" +
                      tail,
                  head +
                      "the primary loop pump's design head (PlantData.PrimaryPumpHead) in grid "
                      "gridPrimaryLoop column 2 (Head) row 1 is 300.0 ft wg; its editor allows 0.0 "
                      "ft wg to 250.0 ft wg" +
                      tail,
                  head + "of its cooling tower \"" + chillers.tower->Name() +
                      "\", the cooling tower's full-load fan power per ton (TowerData.FanPower) "
                      "is 0.6 kW/Ton; its editor allows 0.0 kW/Ton to 0.5 kW/Ton" +
                      tail}));
}

// Every limit of the editors' table that holds for a VAV system with every part its limits
// read (precool and preheat coils, a dry-bulb economizer, fan-powered boxes and fan-coil
// heating units whose fans are given by their static pressure) stops the run with one entry when
// its stored value lies just outside either bound, naming the system, the part and field, the zone,
// the value and both limits; a bound at the field's own range cannot be stored past, so has no
// case. The system's coils are then made packaged units (the central and preconditioning units
// whose equipment data the year reads), in two sets of sources.
TEST_F(ChecksTest, EveryEditorLimitStopsTheRunJustOutsideEitherBound) {
    const auto n = Vav(2, "Edge");
    auto a = LoadSystem(n);
    a->PrecoolCoil().SetPresent(true);
    a->PreheatCoil().SetPresent(true);
    a->Economizer().SetPresent(true);
    a->Economizer().SetControlType(EconomizerControl::IntegratedDryBulb);
    a->HotDeckFan().SetPresent(true);
    a->ReturnFan().SetPresent(true);
    a->Ventilation().SetAirflowControl(VentilationControl::CO2Sensor);
    a->Humidifier().SetPresent(true);
    a->Humidifier().SetHumidifierType(HumidifierType::SteamElectric);
    a->Humidifier().SetEnergySource(HeatSource::ElectricResistance);
    a->Dehumidifier().SetPresent(true);
    for (int z = 1; z <= 2; ++z) {
        items::ZoneData& d = a->Zone(z);
        d.SetTerminalType(SupplyTerminal::SeriesFanPoweredBox);
        d.SetTerminalFanSpec(FanPerformance::StaticPressure);
        d.SetHasHeatingUnit(true);
        d.SetHeatingUnitType(ZoneHeatingUnit::FanCoilTstatControl);
        d.SetHeatingUnitFanSpec(FanPerformance::StaticPressure);
    }
    SimWeather("Chicago");
    const auto refused = [&] { return LimitErrors<SystemSimReportOptions>(List({n})); };
    // The limits that hold for the system as it is saved, and their bounds stored past.
    const auto edges = [&](int& applied, int& cases) {
        EXPECT_TRUE(a->Save());
        EXPECT_EQ(refused(), std::vector<std::string>{});
        for (const items::EditorLimit& l : items::AirSystemEditorLimits()) {
            const bool zone = l.part == items::LimitPart::Zone;
            if (!items::LimitApplies(l, *a) || !items::LimitAppliesToZone(l, *a, zone ? 2 : 0))
                continue;
            ++applied;
            const items::Schema& schema = items::SchemaOf(l.part);
            const int f = schema.Find(l.field);
            const items::FieldDef& d = schema.Field(f);
            auto& rec = const_cast<items::Record&>(items::LimitRecord(*a, l.part, zone ? 2 : 0));
            const double keep = rec.Number(f);
            const double step = std::max(0.01, 0.01 * (l.max - l.min));
            for (const double v : {l.min - step, l.max + step}) {
                if (v < d.minValue || v > d.maxValue) continue;
                rec.SetNumber(f, v);
                EXPECT_TRUE(a->Save());
                // Its own entry; besides it, only those of the boxes that take a bound from
                // this value (a cooling reset's maximum from the design supply, a zone's set
                // points from a coil's), one entry for each.
                const std::string own = "(" + schema.Name() + "." + l.field + ")";
                std::vector<std::string> found;
                const std::vector<std::string> entries = refused();
                for (const std::string& t : entries)
                    if (t.find(own) != std::string::npos) found.push_back(t);
                int related = 0;
                for (const items::LimitBreach& b : items::EditorLimitBreaches(*a))
                    if (b.limit != &l) {
                        EXPECT_TRUE(b.minFrom || b.maxFrom) << b.limit->label;
                        ++related;
                    }
                EXPECT_EQ(entries.size(), found.size() + static_cast<std::size_t>(related))
                    << l.label << " at " << v;
                EXPECT_EQ(found.size(), 1u) << l.label << " at " << v;
                for (const std::string& t : found) {
                    for (const std::string& part :
                         {std::string("222:Air System:Edge:"), std::string(l.label),
                          std::string(" is "), std::string("; its editor allows ")})
                        EXPECT_NE(t.find(part), std::string::npos) << part << " in " << t;
                    EXPECT_EQ(t.find("of zone 2") != std::string::npos, zone) << t;
                }
                ++cases;
            }
            rec.SetNumber(f, keep);
        }
    };
    int applied = 0, cases = 0;
    edges(applied, cases);
    // The limits this system's editor shows: the cooling and heating supply temperatures, the
    // zones' four set points and throttling range, the three central fans and the zones' two
    // (their efficiencies and static pressures), the cooling coil's bypass factor, the precool
    // and preheat coils' values, the economizer's two cutoffs, the boxes' and heating
    // units' supply temperatures, the air-cooled precool unit's design point, capacity,
    // power and cutoff, the maximum CO2 differential, the humidifier's humidity and input
    // energy, and the zones' minimum airflow per floor area.
    // Beside them, 25 held wherever they are stored, at their fields' own ranges: the sizing's
    // two delta-Ts and three safety factors, the number of zones, the ventilation's minimum
    // airflow, damper leak rate and two CO2 levels, the reclaim's efficiency and power, the
    // dehumidifier's humidity, the ducts' two and the plenum's three heat shares, the three fans'
    // part-load curves, the zones' diversity, exhaust airflow and fan power, and their heating
    // units' trip temperature.
    constexpr int kEverywhere = 25;
    // With no heating coil but a dehumidifier, the central heating unit's button opens the gas
    // burner that reheats for it (the coil's source as it was left): its capacity, efficiency and
    // electric power hold, of whose bounds three can be stored past.
    EXPECT_EQ(applied, 33 + kEverywhere + 3);
    // Of their 66 bounds, 39 lie at the field's own range (the throttling range, the bypass
    // factors, the preheat set point, the fractions' 100 %, the fans' zero pressure, the
    // cutoffs, the unit's zero capacity and power, both of the CO2 differential's, the
    // humidity's and the heating set point's, the minimum airflow's zero, ...): 27 cases.
    // The part-load curves' 100 % lies under their fields' 200 %: three more cases.
    constexpr int kCurves = 3;
    EXPECT_EQ(cases, 27 + kCurves + 3);

    // An air-cooled central unit and precool unit that keep running below their cutoffs, the
    // cooling supply reset, a heat pump with a gas burner as its auxiliary heat, a gas preheat
    // unit: 17 more limits, of whose 34 bounds 11 cannot be stored past (the capacities' and
    // electric powers' zero, the compressor powers' floor less a step below it, the
    // efficiencies' 100 %, the cooling reset's 35 F floor): 23 cases.
    auto& cc = a->CoolingCoil();
    auto& hc = a->HeatingCoil();
    cc.SetSource(CoolingSource::AirCooledDX);
    cc.SetLowTempOperation(true);
    cc.SetCapacityControl(SupplyAirTempControl::ResetGreatestZoneDemand);
    hc.SetPresent(true);
    hc.SetSource(HeatSource::AirSourceHeatPump);
    hc.SetDesignOAT(47.0f);
    hc.SetAuxHeatingType(HeatSource::NaturalGas);
    a->PrecoolCoil().SetLowTempOperation(true);
    a->PreheatCoil().SetPreheatSource(HeatSource::NaturalGas);
    applied = cases = 0;
    edges(applied, cases);
    EXPECT_EQ(applied, 33 + kEverywhere + 17);
    EXPECT_EQ(cases, 27 + kCurves + 23);

    // A water-cooled central unit and a gas furnace in their place: the air-cooled unit's
    // five limits, the cooling reset's and the heat pump's seven go, the water-cooled unit's
    // three (and its condenser water's) and the furnace's three come.
    cc.SetSource(CoolingSource::WaterCooledDX);
    cc.SetCapacityControl(SupplyAirTempControl::ConstantTempFanOn);
    hc.SetSource(HeatSource::NaturalGas);
    applied = cases = 0;
    edges(applied, cases);
    EXPECT_EQ(applied, 33 + kEverywhere + 17 - 13 + 7);
}

// A fan of no efficiency and a 40 F occupied cooling set point, stored past the editor, stop a
// design as well as a simulation: both read them.
TEST_F(ChecksTest, AFanWithoutEfficiencyAndAColdSetpointStopTheDesign) {
    const auto vav = Vav(2, "Imported");
    auto a = LoadSystem(vav);
    a->SupplyFan().SetPresent(true);
    a->SupplyFan().SetEfficiency(0.0f);
    a->Zone(2).SetOccCoolingSetpoint(40.0f);
    ASSERT_TRUE(a->Save());
    SimWeather("Chicago");
    auto sc = Controller();
    const auto rec = Record();
    ASSERT_TRUE(sc->CreateSimContext(
        &rec, std::make_shared<FakeOptions<SystemDesignReportOptions>>(), List({vav})));
    EXPECT_EQ(sc->Run(), SC_DATA_ERROR);
    EXPECT_EQ(Numbers(*sc), (std::vector<int>{222, 222}));
    const std::vector<std::string> refused = LimitErrors<SystemSimReportOptions>(List({vav}));
    ASSERT_EQ(refused.size(), 2u);
    for (const char* part :
         {"Imported", "ZoneData.OccCoolingSetpoint", "of zone 2", "40.0 °F",
          "56.0 °F (a degree above the cooling coil's design supply temperature) to 120.0 °F"})
        EXPECT_NE(refused[0].find(part), std::string::npos) << refused[0];
    for (const char* part : {"supply fan's overall efficiency", "FanData.Efficiency", " is 0",
                             " %; its editor allows 1", "100"})
        EXPECT_NE(refused[1].find(part), std::string::npos) << refused[1];
}

// A fan-coil heating unit stored supplying air cooler than its zone's heating set point stops a
// design (the unit's airflow is its load over the rise above the zone), the entry stating the
// bound the set point gives; a degree above it passes.
TEST_F(ChecksTest, AHeatingUnitNoWarmerThanItsZoneStopsTheDesign) {
    const auto vav = Vav(2, "Imported");
    auto a = LoadSystem(vav);
    a->Zone(2).SetHasHeatingUnit(true);
    a->Zone(2).SetHeatingUnitType(ZoneHeatingUnit::FanCoilTstatControl);
    a->Zone(2).SetOccHeatingSetpoint(70.0f);
    a->Zone(2).SetHeatingUnitSupplyTemp(68.0f);
    ASSERT_TRUE(a->Save());
    SimWeather("Chicago");
    const std::vector<std::string> refused = LimitErrors<SystemDesignReportOptions>(List({vav}));
    EXPECT_EQ(refused,
              (std::vector<std::string>{
                  "222:Air System:Imported:A stored value lies outside the limits its editor "
                  "allows: the heating unit's design supply temperature "
                  "(ZoneData.HeatingUnitSupplyTemp) of zone 2 is 68.0 °F; its editor allows "
                  "71.0 °F (above the zone's occupied heating set point) to 150.0 °F. Enter a "
                  "value inside them in the air system."}));
    a->Zone(2).SetHeatingUnitSupplyTemp(71.0f);
    ASSERT_TRUE(a->Save());
    auto sc = Controller();
    const auto rec = Record();
    ASSERT_TRUE(sc->CreateSimContext(
        &rec, std::make_shared<FakeOptions<SystemDesignReportOptions>>(), List({vav})));
    EXPECT_NE(sc->Run(), SC_DATA_ERROR);
    EXPECT_EQ(Numbers(*sc), std::vector<int>{});
}

// An outdoor-air reset schedule stored with its maximum supply's outdoor temperature at its
// minimum's runs backwards (the warmest air in the warmest weather): the run stops, the entry
// stating the bound the minimum's gives; a degree below it passes.
TEST_F(ChecksTest, AResetScheduleRunningBackwardsStopsTheRun) {
    const auto vav = Vav(2, "Imported");
    auto a = LoadSystem(vav);
    a->HeatingCoil().SetPresent(true);
    a->HeatingCoil().SetCapacityControl(SupplyAirTempControl::ResetOutdoorAirSchedule);
    a->HeatingCoil().SetResetMinOAT(60.0f);
    a->HeatingCoil().SetResetMaxOAT(60.0f);
    ASSERT_TRUE(a->Save());
    SimWeather("Chicago");
    EXPECT_EQ(LimitErrors<SystemSimReportOptions>(List({vav})),
              (std::vector<std::string>{
                  "222:Air System:Imported:A stored value lies outside the limits its editor "
                  "allows: the heating reset's outdoor air temperature for the maximum supply "
                  "temperature (HeatingCoilData.ResetMaxOAT) is 60.0 °F; its editor allows "
                  "-60.0 °F to 59.0 °F (a degree below its outdoor temperature for the minimum "
                  "supply). Enter a value inside them in the air system."}));
    a->HeatingCoil().SetResetMaxOAT(59.0f);
    ASSERT_TRUE(a->Save());
    auto sc = Controller();
    const auto rec = Record();
    ASSERT_TRUE(sc->CreateSimContext(&rec, std::make_shared<FakeOptions<SystemSimReportOptions>>(),
                                     List({vav})));
    EXPECT_NE(sc->Run(), SC_DATA_ERROR);
    EXPECT_EQ(Numbers(*sc), std::vector<int>{});
}

// Values a stored system holds to another of its own, as their editors do: heat pumps on a
// closed loop whose set points lie 4 F apart (the editor keeps 5), a humidifier keeping more
// humidity than the dehumidifier lets the air keep (the editor keeps it 2 % under), a maximum
// CO2 differential 5 ppm above the minimum (the editor keeps 10), a user's sizing supplying
// air at a zone's cooling set point (the editor keeps it a degree under the coolest zone's).
// Each stops a simulation with its entry; at the editor's distance it runs.
TEST_F(ChecksTest, ValuesHeldApartByTheirEditorsStopTheRunWhenTooClose) {
    const auto loop = Vav(2, "Loop"), vav = Vav(1, "Humid"), sized = Vav(2, "Sized");
    auto w = LoadSystem(loop);
    w->General().SetSystemType(SystemType::WaterSourceHeatPump);
    w->General().SetEquipmentClass(EquipmentClass::TerminalUnits);
    w->MiscComponents().SetLoopConfiguration(m44::WaterLoopConfiguration::Closed);
    w->MiscComponents().SetCoolingTowerIndex(prj.Tower(2));
    w->MiscComponents().SetAuxBoilerIndex(prj.Boiler());
    w->MiscComponents().SetLoopMinSetpoint(76.0f);
    w->MiscComponents().SetLoopMaxSetpoint(80.0f);
    for (int z = 1; z <= 2; ++z) {
        w->Zone(z).SetTermCoolingGrossCapacity(12.0f);
        w->Zone(z).SetTermCoolingCompressorPower(1.0f);
        w->Zone(z).SetTermHeatingGrossCapacity(12.0f);
        w->Zone(z).SetTermHeatingCompressorPower(1.0f);
        w->Zone(z).SetTermHeatingDesignOAT(70.0f);
    }
    ASSERT_TRUE(w->Save());
    auto a = LoadSystem(vav);
    a->Humidifier().SetPresent(true);
    a->Humidifier().SetMinRHSetpoint(0.59f);
    a->Dehumidifier().SetPresent(true);
    a->Dehumidifier().SetMaxRHSetpoint(0.6f);
    a->Ventilation().SetAirflowControl(VentilationControl::CO2Sensor);
    a->Ventilation().SetMinCO2Differential(500);
    a->Ventilation().SetMaxCO2Differential(505);
    ASSERT_TRUE(a->Save());
    // A sizing the user keeps, its cooling supply warmer than a zone it is to cool.
    auto u = LoadSystem(sized);
    u->SizingData().SetSizingDataMode(SizingDataMode::UserModified);
    u->SizingData().SetCoolingSupplyTemp(75.0f);
    u->SizingData().SetSupplyAirflow(2000.0f);
    u->Zone(1).SetOccCoolingSetpoint(78.0f);
    u->Zone(2).SetOccCoolingSetpoint(75.0f);
    for (int z = 1; z <= 2; ++z) u->ZoneSizing(z).SetSupplyAirflow(1000.0f);
    ASSERT_TRUE(u->Save());
    SimWeather("Chicago");
    EXPECT_EQ(LimitErrors<SystemSimReportOptions>(List({loop, vav, sized})),
              (std::vector<std::string>{
                  "222:Air System:Loop:A stored value lies outside the limits its editor allows: "
                  "the heat pumps' closed loop minimum set point "
                  "(MiscComponentsData.LoopMinSetpoint) is 76.0 °F; its editor allows 40.0 °F "
                  "to 75.0 °F (below its maximum set point). Enter a value inside them in the "
                  "air system.",
                  "222:Air System:Humid:A stored value lies outside the limits its editor "
                  "allows: the ventilation's maximum CO2 differential (ppm) "
                  "(VentilationData.MaxCO2Differential) is 505.0; its editor allows 510.0 (10 "
                  "above its minimum CO2 differential) to 99999.0. Enter a value inside them in "
                  "the air system.",
                  "222:Air System:Humid:A stored value lies outside the limits its editor "
                  "allows: the humidifier's minimum relative humidity "
                  "(HumidifierData.MinRHSetpoint) is 59.0 %; its editor allows 0.0 % to 58.0 % "
                  "(2 % below the dehumidifier's maximum relative humidity). Enter a value "
                  "inside them in the air system.",
                  "222:Air System:Sized:A stored value lies outside the limits its editor "
                  "allows: the sizing's cooling supply temperature "
                  "(SystemSizingData.CoolingSupplyTemp) is 75.0 °F; its editor allows 35.0 °F "
                  "to 74.0 °F (a degree below the zones' occupied cooling set points). Enter a "
                  "value inside them in the air system."}));
    w->MiscComponents().SetLoopMinSetpoint(75.0f);
    ASSERT_TRUE(w->Save());
    a->Humidifier().SetMinRHSetpoint(0.58f);
    a->Ventilation().SetMaxCO2Differential(510);
    ASSERT_TRUE(a->Save());
    u->SizingData().SetCoolingSupplyTemp(74.0f);
    ASSERT_TRUE(u->Save());
    EXPECT_EQ(LimitErrors<SystemSimReportOptions>(List({loop, vav, sized})),
              std::vector<std::string>{});
}

// A sizing the user keeps with a supply and a hot-deck airflow of 0 cfm (the boxes refuse under
// 1 cfm) stops a design and a simulation, one entry for each airflow naming it; a design supply
// of 95 F over zones cooled at 75 F is named once, as the supply, not as every zone's set point.
TEST_F(ChecksTest, AUserSizingOfNoAirAndASupplyWarmerThanEveryZoneStopTheRun) {
    const auto decks = Vav(2, "Decks"), warm = Vav(2, "Warm");
    auto u = LoadSystem(decks);
    u->General().SetSystemType(SystemType::TwoFanDualDuctVAV);
    u->HotDeckFan().SetPresent(true);
    u->SizingData().SetSizingDataMode(SizingDataMode::UserModified);
    u->SizingData().SetCoolingSupplyTemp(55.0f);
    u->SizingData().SetHeatingSupplyTemp(95.0f);
    u->SizingData().SetSupplyAirflow(0.0f);
    u->SizingData().SetHotDeckAirflow(0.0f);
    u->SizingData().SetVentilationAirflow(200.0f);
    for (int z = 1; z <= 2; ++z) u->ZoneSizing(z).SetSupplyAirflow(1000.0f);
    ASSERT_TRUE(u->Save());
    auto a = LoadSystem(warm);
    a->CoolingCoil().SetDesignValue(95.0f);
    for (int z = 1; z <= 2; ++z) a->Zone(z).SetOccCoolingSetpoint(75.0f);
    ASSERT_TRUE(a->Save());
    SimWeather("Chicago");
    const std::vector<std::string> expected = {
        "222:Air System:Decks:A stored value lies outside the limits its editor allows: the "
        "sizing's supply airflow (SystemSizingData.SupplyAirflow) is 0.0 CFM; its editor allows "
        "1.0 CFM to 9999999.0 CFM. Enter a value inside them in the air system.",
        "222:Air System:Decks:A stored value lies outside the limits its editor allows: the "
        "sizing's hot deck supply airflow (SystemSizingData.HotDeckAirflow) is 0.0 CFM; its "
        "editor allows 1.0 CFM to 9999999.0 CFM. Enter a value inside them in the air system.",
        "222:Air System:Warm:A stored value lies outside the limits its editor allows: the "
        "cooling coil's design supply temperature (CoolingCoilData.DesignValue) is 95.0 °F; its "
        "editor allows 35.0 °F to 74.0 °F (a degree below the zones' occupied cooling set "
        "points). Enter a value inside them in the air system."};
    EXPECT_EQ(LimitErrors<SystemSimReportOptions>(List({decks, warm})), expected);
    EXPECT_EQ(LimitErrors<SystemDesignReportOptions>(List({decks, warm})), expected);
}

// A single-zone type with two zones is refused in every mode; packaged equipment whose
// capacity or power was never entered (nothing sizes them) is refused before a simulation,
// one entry per value, naming the unit and the zone.
TEST_F(ChecksTest, SingleZoneTypesAndEquipmentTheUserMustEnter) {
    const auto cav = Vav(2, "Rooftop"), fc = Vav(1, "Fan coils");
    auto a = LoadSystem(cav);
    a->General().SetSystemType(SystemType::SingleZoneCAV);
    a->General().SetEquipmentClass(EquipmentClass::PackagedRooftop);
    a->CoolingCoil().SetPresent(true);
    a->CoolingCoil().SetSource(CoolingSource::AirCooledDX);  // air-cooled DX
    a->CoolingCoil().SetGrossCapacity(0.0f);
    a->CoolingCoil().SetCompressorPower(4.0f);
    a->HeatingCoil().SetPresent(true);
    a->HeatingCoil().SetSource(HeatSource::NaturalGas);  // natural gas
    a->HeatingCoil().SetHeatingCapacity(0.0f);
    ASSERT_TRUE(a->Save());
    auto b = LoadSystem(fc);
    b->General().SetSystemType(SystemType::PackagedDXFanCoil);
    b->General().SetEquipmentClass(EquipmentClass::TerminalUnits);
    b->CoolingCoil().SetPresent(true);
    b->CoolingCoil().SetSource(CoolingSource::AirCooledDX);
    b->HeatingCoil().SetPresent(true);
    b->HeatingCoil().SetSource(
        HeatSource::ElectricResistance);  // electric resistance: nothing to enter
    b->Zone(1).SetTermCoolingGrossCapacity(0.0f);
    b->Zone(1).SetTermCoolingCompressorPower(0.0f);
    ASSERT_TRUE(b->Save());
    SimWeather("Chicago");
    EXPECT_EQ(
        DataErrors(std::make_shared<FakeOptions<SystemSimReportOptions>>(), List({cav, fc})),
        (std::vector<std::string>{
            "215:Air System:Rooftop:The system type serves one zone only, but the air system "
            "has more than one zone.",
            "216:Air System:Rooftop:The gross capacity of the central cooling unit is 0: enter "
            "it in the equipment data of the air system.",
            "216:Air System:Rooftop:The heating capacity of the central heating unit is 0: "
            "enter it in the equipment data of the air system.",
            "216:Air System:Fan coils:The gross cooling capacity of the terminal unit of zone 1 "
            "is 0: enter it in the equipment data of the air system.",
            "216:Air System:Fan coils:The cooling compressor power of the terminal unit of zone "
            "1 is 0: enter it in the equipment data of the air system."}));
    // A design needs no equipment data; the zones are still refused.
    EXPECT_EQ(Numbers(*[&] {
                  auto sc = Controller();
                  const auto rec = Record();
                  sc->CreateSimContext(&rec,
                                       std::make_shared<FakeOptions<SystemDesignReportOptions>>(),
                                       List({cav, fc}));
                  EXPECT_EQ(sc->Run(), SC_DATA_ERROR);
                  return sc;
              }()),
              (std::vector<int>{215}));
}

// A dehumidifier's reheat comes from a heating unit of the system, with its coil's source and
// equipment data also where the coil is left unticked (the editor's dehumidifier heat source is
// that coil's): the central heating unit, or on the ventilation side the preheat (vent heating)
// unit. Such a unit burning gas is held to the capacity the user enters, which must be there, as
// for its coil ticked. Each type whose editor offers the dehumidifier without requiring its
// reheat coil: a rooftop's single-zone, terminal reheat and VAV systems, tempering ventilation,
// and a fan-coil system's common ventilation unit.
TEST_F(ChecksTest, ADehumidifiersReheatUnitNeedsItsCapacityWithItsCoilUnticked) {
    struct Case {
        SystemType type;
        EquipmentClass cls;
        const char* name;
        const char* unit;
    };
    const Case cases[] = {
        {SystemType::SingleZoneCAV, EquipmentClass::PackagedRooftop, "Single", "central heating"},
        {SystemType::CAVTerminalReheat, EquipmentClass::PackagedRooftop, "Reheat",
         "central heating"},
        {SystemType::VAV, EquipmentClass::PackagedRooftop, "Vav", "central heating"},
        {SystemType::TemperingVentilation, EquipmentClass::PackagedRooftop, "Tempering", "preheat"},
        {SystemType::FourPipeFanCoil, EquipmentClass::TerminalUnits, "Fan coils", "vent heating"},
        {SystemType::VAV, EquipmentClass::PackagedRooftop, "No dehumidifier", nullptr},
    };
    std::vector<long> systems;
    std::vector<std::string> want;
    for (const Case& c : cases) {
        const bool single = IsSingleZoneType(c.type);
        const long n = Vav(single ? 1 : 2, c.name);
        systems.push_back(n);
        auto a = LoadSystem(n);
        a->General().SetSystemType(c.type);
        a->General().SetEquipmentClass(c.cls);
        const bool vent =
            c.type == SystemType::TemperingVentilation || c.cls == EquipmentClass::TerminalUnits;
        a->Ventilation().SetCommonVentSystem(true);
        a->CoolingCoil().SetPresent(!vent || c.cls == EquipmentClass::TerminalUnits);
        a->CoolingCoil().SetSource(c.cls == EquipmentClass::TerminalUnits
                                       ? CoolingSource::ChilledWater
                                       : CoolingSource::AirCooledDX);
        a->CoolingCoil().SetGrossCapacity(20.0f);
        a->CoolingCoil().SetCompressorPower(2.0f);
        a->HeatingCoil().SetPresent(c.cls == EquipmentClass::TerminalUnits);
        a->HeatingCoil().SetSource(c.cls == EquipmentClass::TerminalUnits ? HeatSource::HotWater
                                                                          : HeatSource::NaturalGas);
        a->HeatingCoil().SetHeatingCapacity(0.0f);
        a->PrecoolCoil().SetPresent(vent);
        a->PrecoolCoil().SetPrecoolSource(c.cls == EquipmentClass::TerminalUnits
                                              ? CoolingSource::ChilledWater
                                              : CoolingSource::AirCooledDX);
        a->PrecoolCoil().SetGrossCapacity(20.0f);
        a->PrecoolCoil().SetCompressorPower(2.0f);
        a->PreheatCoil().SetPresent(false);
        a->PreheatCoil().SetPreheatSource(HeatSource::NaturalGas);
        a->PreheatCoil().SetHeatingCapacity(0.0f);
        a->Dehumidifier().SetPresent(c.unit != nullptr);
        a->Dehumidifier().SetMaxRHSetpoint(0.45f);
        ASSERT_TRUE(a->Save());
        if (c.unit != nullptr)
            want.push_back(std::string("216:Air System:") + c.name +
                           ":The heating capacity of the " + c.unit +
                           " unit is 0: enter it in the equipment data of the air system.");
    }
    SimWeather("Chicago");
    const auto list = [&] {
        auto l = std::make_shared<CItemList>();
        for (const long n : systems) l->Add(n);
        return l;
    };
    const std::vector<std::string> got =
        DataErrors(std::make_shared<FakeOptions<SystemSimReportOptions>>(), list());
    for (const std::string& w : want)
        EXPECT_NE(std::find(got.begin(), got.end(), w), got.end()) << w;
    // Without the dehumidifier the unticked unit has nothing to do and needs nothing.
    for (const std::string& e : got) EXPECT_EQ(e.find("No dehumidifier"), std::string::npos) << e;
}

TEST_F(ChecksTest, SpaceSchedulesTypesAndAreas) {
    const auto n = Vav(1, "Wing");
    auto a = LoadSystem(n);
    const auto s = a->Zone(1).SpaceIndex(1);
    items::SpaceData sp;
    sp.SetDatabase(prj.Db());
    sp.SetDataFile(prj.Common()->SpaceFileName());
    ASSERT_TRUE(sp.Load(s));
    sp.WallExposure(1).SetWindowQuantity(7, 1);  // 7 windows of 5 x 4 ft in 135 ft2
    ASSERT_TRUE(sp.Save());
    Unlink("Space_Schedule_Links", "Space_ID", s);
    EXPECT_EQ(DataErrors(std::make_shared<FakeOptions<SystemDesignReportOptions>>(), List({n})),
              (std::vector<std::string>{
                  "304:Space:Wing office 1:The people schedule is not linked to the space.",
                  "306:Space:Wing office 1:The overhead lighting schedule is not linked to the "
                  "space.",
                  "310:Space:Wing office 1:The electrical equipment schedule is not linked to "
                  "the space.",
                  "322:Space:Wing office 1:Windows and doors exceed the gross wall area in wall "
                  "row 1."}));
}

// The checks read a schedule's kind as it stands when they start: the next run of the same
// controller (the report driver keeps it) finds the schedule of the space's people, lights
// and equipment made a fan/thermostat schedule since the first run.
TEST_F(ChecksTest, TheNextRunSeesAScheduleKindChangedSinceTheFirst) {
    const auto n = Vav(1, "Wing");
    auto sc = Controller();
    const auto rec = Record();
    const auto options = std::make_shared<FakeOptions<SystemDesignReportOptions>>();
    ASSERT_TRUE(sc->CreateSimContext(&rec, options, List({n})));
    EXPECT_EQ(sc->Run(), SC_OK);
    prj.Db()->Execute("UPDATE ScheduleIndex SET nScheduleType = 1 WHERE nIndex = ?",
                      {db::Value(static_cast<long>(prj.OfficeSchedule()))});
    prj.Db()->Execute("UPDATE AirSystemIndex SET bSized = 0 WHERE nIndex = ?",
                      {db::Value(static_cast<long>(n))});  // due again, as after an edit
    ASSERT_TRUE(sc->CreateSimContext(&rec, options, List({n})));
    EXPECT_EQ(sc->Run(), SC_DATA_ERROR);
    EXPECT_EQ(Numbers(*sc), (std::vector<int>{305, 307, 311}));
}

// A check whose query cannot run (a link table gone) or reads a schedule type left Null ends
// that check with the database's own error under the check's name.
struct QueryFailure {
    const char* what;
    const char* sql;  // run on the project after the context is made; ? is the schedule
    bool peopleSchedule;
    const char* method;
    long number;
    const char* description;
};

class QueryFailureTest : public ChecksTest, public ::testing::WithParamInterface<QueryFailure> {};

TEST_P(QueryFailureTest, EndsTheCheckWithTheDatabaseError) {
    const QueryFailure& c = GetParam();
    const auto n = Vav(1, "Wing");
    auto sc = Controller();
    const auto rec = Record();
    ASSERT_TRUE(sc->CreateSimContext(
        &rec, std::make_shared<FakeOptions<SystemDesignReportOptions>>(), List({n})));
    const long schedule = c.peopleSchedule ? prj.OfficeSchedule() : prj.OfficeThermostat();
    if (std::string(c.sql).find('?') != std::string::npos)
        prj.Db()->Execute(c.sql, {db::Value(schedule)});
    else
        prj.Db()->Execute(c.sql);
    sc->Run();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Method, c.method);
    EXPECT_EQ(events[0].Number, c.number);
    EXPECT_EQ(events[0].Description, c.description);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, QueryFailureTest,
    ::testing::Values(QueryFailure{"SystemLinksGone", "DROP TABLE System_Space_Links", false,
                                   "CheckSystems()", 3078,
                                   "The database engine cannot find the input table or query "
                                   "'System_Space_Links'."},
                      QueryFailure{"ThermostatTypeNull",
                                   "UPDATE ScheduleIndex SET nScheduleType = NULL WHERE nIndex = ?",
                                   false, "CheckSystems()", 94, "Invalid use of Null"},
                      QueryFailure{"SpaceLinksGone", "DROP TABLE Space_Schedule_Links", false,
                                   "CheckSpace()", 3078,
                                   "The database engine cannot find the input table or query "
                                   "'Space_Schedule_Links'."},
                      QueryFailure{"PeopleScheduleTypeNull",
                                   "UPDATE ScheduleIndex SET nScheduleType = NULL WHERE nIndex = ?",
                                   true, "CheckSpace()", 94, "Invalid use of Null"}),
    [](const ::testing::TestParamInfo<QueryFailure>& i) { return std::string(i.param.what); });

// The items a run reads are loaded once and the same object is handed to every reader; an
// item that does not load is no item (its reader loads it and reports the failure).
TEST_F(ChecksTest, RunItemsHandOneLoadOfEachItemToEveryReader) {
    const auto n = Vav(1, "Wing");
    const auto s = LoadSystem(n)->Zone(1).SpaceIndex(1);
    const auto c = prj.Common();
    RunItems items(prj.Db());
    const auto space = items.Space(c->SpaceFileName(), s);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->Name(), "Wing office 1");
    EXPECT_EQ(items.Space(c->SpaceFileName(), s), space);
    const auto schedule = items.Schedule(c->ScheduleFileName(), prj.OfficeSchedule());
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(items.Schedule(c->ScheduleFileName(), prj.OfficeSchedule()), schedule);
    EXPECT_EQ(items.Space(c->SpaceFileName(), 999), nullptr);
    EXPECT_EQ(items.Window(c->WindowFileName(), 999), nullptr);
}

TEST_F(ChecksTest, Plants) {
    const auto sys = Vav(1, "Served");
    items::PlantObject generic;
    generic.SetName("Generic CHW");
    generic.General().SetPlantType(PlantType::GenericChilledWater);
    generic.Systems().SetCount(1);
    generic.Systems().SetSystemIndex(sys, 1);
    const auto g = SavePlant(generic);
    items::PlantObject empty;
    empty.SetName("Nothing served");
    empty.General().SetPlantType(PlantType::HotWaterBoiler);
    const auto e = SavePlant(empty);
    items::PlantObject chillers;
    chillers.SetName("Chillers");
    chillers.General().SetPlantType(PlantType::ChillerPlant);
    chillers.Systems().SetCount(1);
    chillers.Systems().SetSystemIndex(sys, 1);
    chillers.Data().SetUnitCount(3);
    const auto tower = prj.Tower();
    for (int k = 1; k <= 3; ++k) {
        chillers.Data().SetEquipmentIndex(Chiller(2), k);
        chillers.Data().SetTowerIndex(k == 2 ? 0 : tower, k);
    }
    const auto c = SavePlant(chillers);
    // An air-cooled chiller (kind 10) given a tower, beside one without: the tower would be
    // ignored, so the plant is refused; a shared tower names no chiller and is not.
    items::PlantObject airCooled;
    airCooled.SetName("Air-cooled");
    airCooled.General().SetPlantType(PlantType::ChillerPlant);
    airCooled.Systems().SetCount(1);
    airCooled.Systems().SetSystemIndex(sys, 1);
    airCooled.Data().SetUnitCount(2);
    for (int k = 1; k <= 2; ++k) {
        airCooled.Data().SetEquipmentIndex(Chiller(10), k);
        airCooled.Data().SetTowerIndex(k == 1 ? tower : 0, k);
    }
    const auto a = SavePlant(airCooled);
    const auto entries =
        DataErrors(std::make_shared<FakeOptions<PlantSimReportOptions>>(), List({g, e, c, a}));
    EXPECT_EQ(entries,
              (std::vector<std::string>{
                  "112:Plant:Generic CHW:A generic plant cannot be simulated.",
                  "104:Plant:Nothing served:The plant serves no existing air system.",
                  "107:Plant:Nothing served:The boiler plant has no boiler assigned.",
                  "106:Plant:Chillers:A water-cooled chiller of the plant has no cooling tower "
                  "assigned.",
                  "108:Plant:Air-cooled:An air-cooled chiller of the plant has a cooling tower "
                  "assigned: an air-cooled chiller needs no tower. Remove the tower or choose a "
                  "water-cooled chiller."}));
    // In plant design mode the generic plant's systems are taken along and checked.
    auto sc = Controller();
    const auto rec = Record();
    ASSERT_TRUE(sc->CreateSimContext(
        &rec, std::make_shared<FakeOptions<PlantDesignReportOptions>>(), List({g})));
    ASSERT_TRUE(sc->Prepare());
    EXPECT_EQ(sc->SysList()->Count(), 1);
    EXPECT_EQ(sc->SysStatus(sys), RS_DESIGN_DUE);
}

TEST_F(ChecksTest, BuildingsCoilServiceAndMeters) {
    const auto s7 = Vav(1, "Seven");
    // A system whose only plant coils take chilled water (the saved flags follow the
    // fixture's coils, which also reheat with hot water).
    SetFlags("AirSystemIndex", s7, {{"bCWCoilsExist", true}, {"bHWCoilsExist", false}});
    items::PlantObject plant;
    plant.SetName("CHW");
    plant.General().SetPlantType(PlantType::RemoteChilledWater);  // remote chilled water
    plant.Systems().SetCount(1);
    plant.Systems().SetSystemIndex(s7, 1);
    plant.Systems().SetMultiplier(2, 1);
    const auto p = SavePlant(plant);
    auto building = [&](const char* name, int multiplier) {
        items::BuildingObject b;
        b.SetName(name);
        if (multiplier > 0) {
            b.Data().SetPlantIndex(p, 1);
            b.Data().SetSystemIndex(s7, 1);
            b.Data().SetSystemMultiplier(static_cast<std::int16_t>(multiplier), 1);
        }
        return SaveBuilding(b);
    };
    const auto gi = building("Good", 2), bi = building("Bad", 3), ni = building("None", 0);
    // Plants whose equipment burns fuel, each serving the system at the building's multiplier:
    // a hot-water plant of two gas boilers, a chiller plant of an oil-fired engine chiller and
    // a steam absorption chiller (both water-cooled, each with its tower), and a hot-water
    // plant whose boiler is not in the library.
    auto served = [&](const char* name, int type, std::vector<std::int16_t> units) {
        items::PlantObject q;
        q.SetName(name);
        q.General().SetPlantType(KindFromStored<PlantType>(type));
        q.Data().SetUnitCount(static_cast<std::int16_t>(units.size()));
        for (std::size_t u = 0; u < units.size(); ++u) {
            q.Data().SetEquipmentIndex(units[u], static_cast<int>(u + 1));
            q.Data().SetTowerIndex(1, static_cast<int>(u + 1));
        }
        q.Systems().SetCount(1);
        q.Systems().SetSystemIndex(s7, 1);
        q.Systems().SetMultiplier(2, 1);
        return SavePlant(q);
    };
    const auto gas = Boiler(4);
    const auto hw = served("HW", 7, {gas, gas});
    const auto ch = served("CH", 4, {Chiller(9, 5), Chiller(6)});
    const auto lost = served("Lost", 7, {static_cast<std::int16_t>(gas + 40)});
    const auto elec = Rate(0, "Flat"), gasRate = Rate(1, "Gas"), chw = Rate(1, "CHW");
    auto fueled = [&](const char* name, std::vector<std::int16_t> plants,
                      std::vector<std::pair<int, std::int16_t>> rates) {
        items::BuildingObject b;
        b.SetName(name);
        for (std::size_t i = 0; i < plants.size(); ++i)
            b.Data().SetPlantIndex(plants[i], static_cast<int>(i + 1));
        b.Data().SetSystemIndex(s7, 1);
        b.Data().SetSystemMultiplier(2, 1);
        for (auto [meter, r] : rates) b.Data().SetMeterRate(r, meter);
        return SaveBuilding(b);
    };
    const auto fi = fueled("Gas", {p, hw}, {{1, elec}, {8, chw}});
    const auto ri = fueled("Gas rated", {p, hw}, {{1, elec}, {3, gasRate}, {8, chw}});
    const auto ei = fueled("Engine", {ch}, {{1, elec}});
    const auto li = fueled("Lost boiler", {p, lost, hw}, {{1, elec}, {3, gasRate}, {8, chw}});
    // The electric meter of "Good" has a time-of-day rate on a fractional schedule.
    items::RateData rate;
    rate.New();
    rate.SetRateKind(m44::RateKind::Electric);
    rate.SetName("TOD");
    rate.SetTODScheduling(true);
    rate.SetTODSchedule(prj.OfficeSchedule());
    rate.SetDatabase(prj.Db());
    rate.SetDataFile(dir.File("QZT42ERT.DAT"));
    rate.SetIndex(0);
    ASSERT_TRUE(rate.Save());
    items::BuildingObject g2;
    g2.SetWorkFolder(dir.Str());
    g2.SetFilePrefix("QZT42B");
    g2.SetDatabase(prj.Db());
    ASSERT_TRUE(g2.Load(15, gi));
    g2.Data().SetMeterRate(rate.Index(), 1);
    ASSERT_TRUE(g2.Save());
    const auto entries = DataErrors(std::make_shared<FakeOptions<BuildingReportOptions>>(),
                                    List({gi, bi, ni, fi, ri, ei, li}));
    EXPECT_EQ(entries,
              (std::vector<std::string>{
                  "24:Building:Good:The seasons and periods of the electric rate do not fit its "
                  "time-of-day schedule.",
                  "15:Building:Good:The building uses remote chilled water but its remote "
                  "chilled water meter has no rate.",
                  "33:Building:Bad:The chilled water plants of the building serve an air system "
                  "with a multiplier other than the building's.",
                  "8:Building:Bad:The building uses electricity but its electric meter has no "
                  "rate.",
                  "15:Building:Bad:The building uses remote chilled water but its remote "
                  "chilled water meter has no rate.",
                  "38:Building:None:The building includes no air system.",
                  "10:Building:Gas:The building uses natural gas but its natural gas meter has "
                  "no rate.",
                  "11:Building:Engine:The building uses fuel oil but its fuel oil meter has no "
                  "rate.",
                  "14:Building:Engine:The building uses remote steam but its remote steam meter "
                  "has no rate.",
                  "4:Building:Lost boiler:An included plant cannot be confirmed as linked to the "
                  "building."}));
}

// A system that the building names and each of its plants serves is in the run's list three
// times: its missing furnace capacity is still one entry of the error report, and the gas
// its furnace burns needs the building's gas rate.
TEST_F(ChecksTest, ASystemOfTheBuildingAndItsPlantsIsCheckedOnce) {
    const auto s = Vav(1, "Furnace");
    auto a = LoadSystem(s);
    a->HeatingCoil().SetPresent(true);
    a->HeatingCoil().SetSource(HeatSource::NaturalGas);  // a furnace burning natural gas
    a->HeatingCoil().SetHeatingCapacity(0.0f);
    ASSERT_TRUE(a->Save());
    SetFlags("AirSystemIndex", s, {{"bCWCoilsExist", true}, {"bHWCoilsExist", true}});
    auto plant = [&](const char* name, int type) {
        items::PlantObject q;
        q.SetName(name);
        q.General().SetPlantType(KindFromStored<PlantType>(type));
        q.Systems().SetCount(1);
        q.Systems().SetSystemIndex(s, 1);
        q.Systems().SetMultiplier(1, 1);
        return SavePlant(q);
    };
    const auto chw = plant("CHW", 6), hw = plant("HW", 9);
    const auto elec = Rate(0, "Flat"), chwRate = Rate(1, "CHW"), hwRate = Rate(1, "HW");
    items::BuildingObject b;
    b.SetName("Office");
    b.Data().SetPlantIndex(chw, 1);
    b.Data().SetPlantIndex(hw, 2);
    b.Data().SetSystemIndex(s, 1);
    b.Data().SetSystemMultiplier(1, 1);
    b.Data().SetMeterRate(elec, 1);
    b.Data().SetMeterRate(hwRate, 6);
    b.Data().SetMeterRate(chwRate, 8);
    const auto bi = SaveBuilding(b);
    SimWeather("Chicago");
    EXPECT_EQ(DataErrors(std::make_shared<FakeOptions<BuildingReportOptions>>(), List({bi})),
              (std::vector<std::string>{
                  "10:Building:Office:The building uses natural gas but its natural gas meter "
                  "has no rate.",
                  "216:Air System:Furnace:The heating capacity of the central heating unit is 0: "
                  "enter it in the equipment data of the air system."}));
}

TEST_F(ChecksTest, ABuildingsPlantWithoutItsLinkIsAnError) {
    const auto s = Vav(1, "S");
    // A system without plant coils: only the links and the meters are in question.
    SetFlags("AirSystemIndex", s, {{"bCWCoilsExist", false}, {"bHWCoilsExist", false}});
    items::PlantObject plant;
    plant.SetName("HW");
    plant.General().SetPlantType(PlantType::HotWaterBoiler);
    const auto p = SavePlant(plant);
    items::BuildingObject b;
    b.SetName("B");
    b.Data().SetPlantIndex(p, 1);
    b.Data().SetPlantIndex(p, 2);
    b.Data().SetSystemIndex(s, 1);
    b.Data().SetSystemMultiplier(1, 1);
    const auto bi = SaveBuilding(b);
    Unlink("Building_Plant_Links", "Building_ID", bi);
    auto sc = Controller();
    const auto rec = Record();
    ASSERT_TRUE(sc->CreateSimContext(&rec, std::make_shared<FakeOptions<BuildingReportOptions>>(),
                                     List({bi})));
    EXPECT_EQ(sc->Run(), SC_DATA_ERROR);
    // Both entries are examined; the check goes on to the system and the meters.
    EXPECT_EQ(Numbers(*sc), (std::vector<int>{4, 4, 8}));
}

// The time-of-day calendar against the charges of a rate.
TEST(CheckRateSchedule, Table) {
    struct Row {
        const char* what;
        bool seasonal;
        std::vector<std::pair<int, int>> energy;  // (season, period)
        std::vector<std::pair<int, int>> demand;
        bool expected;
    } rows[] = {
        {"TOD alone, both periods priced", false, {{4, 1}, {4, 4}}, {}, true},
        {"a Summer row without seasons", false, {{4, 1}, {4, 4}, {1, 1}}, {}, false},
        {"Off-Peak not priced", false, {{4, 1}}, {}, false},
        {"All Seasons, All Periods", false, {{4, 5}}, {}, true},
        {"seasons: Summer and Winter", true, {{1, 5}, {3, 5}}, {}, true},
        {"Mid-Season has no month", true, {{1, 5}, {3, 5}, {2, 5}}, {}, false},
        {"Summer peak plus all-season off-peak", true, {{1, 1}, {4, 4}, {3, 5}}, {}, true},
        {"Winter Mid-Peak demand never occurs", true, {{4, 5}}, {{3, 2}}, false},
    };
    for (const auto& r : rows) {
        items::ScheduleData s;
        s.New();
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 8; ++d) s.SetAssignment(m, d, d <= 5 ? 1 : 2);
        for (int h = 0; h < 24; ++h) {
            s.SetHourlyValue(1, h, h >= 12 && h < 18 ? 1 : 4);  // weekday peak afternoons
            s.SetHourlyValue(2, h, 4);
        }
        items::RateData rate;
        rate.New();
        rate.SetTODScheduling(true);
        rate.SetSeasonalScheduling(r.seasonal);
        for (int m = 1; m <= 12; ++m) rate.SetMonthSeason(m >= 5 && m <= 9 ? 1 : 3, m);
        for (int i = 1; i <= 14; ++i) {
            rate.SetEnergyChargeUsed(false, i);
            rate.SetDemandChargeUsed(false, i);
        }
        for (int c = 1; c <= 2; ++c) rate.SetDemandMultiplierClause(false, c);
        int i = 1;
        for (auto [season, period] : r.energy) {
            rate.SetEnergyChargeUsed(true, i);
            rate.SetEnergySeason(season, i);
            rate.SetEnergyPeriod(period, i++);
        }
        i = 1;
        for (auto [season, period] : r.demand) {
            rate.SetDemandChargeUsed(true, i);
            rate.SetDemandSeason(season, i);
            rate.SetDemandPeriod(period, i++);
        }
        CSimControl sc;
        EXPECT_EQ(sc.CheckRateSchedule(rate, s), r.expected) << r.what;
    }
}

TEST(CheckRateSchedule, AnHourlyValueOutsideThePeriodsIsAnError) {
    items::ScheduleData s;
    s.New();
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 8; ++d) s.SetAssignment(m, d, 1);
    for (int h = 0; h < 24; ++h) s.SetHourlyValue(1, h, h == 3 ? 5 : 1);
    items::RateData rate;
    rate.New();
    rate.SetTODScheduling(true);
    CSimControl sc;
    std::vector<ErrorEventArgs> events;
    sc.OnError.Connect([&](const ErrorEventArgs& e) { events.push_back(e); });
    EXPECT_FALSE(sc.CheckRateSchedule(rate, s));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Method, "CheckRateSchedule()");
}

}  // namespace
}  // namespace m44::simcontrol::testing
