// Designs run by the real calculators through simulation control, checked against what the
// inputs imply: a design after an edit is the edited inputs' result, as a design of the same
// inputs from scratch and a second design of them are; the hot-water plant of a convective
// (panel) system is designed for the panels' heat.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engines/air_sim/SimCategories.h"
#include "engines/design_load/CDesignLoad.h"
#include "engines/design_load/testing/CoilBalance.h"
#include "engines/sim_control/tests/SimFixture.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/items/plant/PlantObject.h"

namespace m44::simcontrol::testing {
namespace {

class DesignReruns : public SimFixture {
  public:
    void SetUp() override {
        SimFixture::SetUp();
        prj.CityWeather();
    }
    // What a run of the real calculators in the mode the options' kind chooses ended with:
    // its result, its run errors ("number:kind:name:text") and the events it raised.
    struct Outcome {
        long result = -1;
        std::vector<std::string> entries, events;
    };
    template <class Kind>
    Outcome RunOf(std::initializer_list<long> items) {
        SimHost h = Host();
        h.calculators = RealCalculators();
        CSimControl sc(h);
        Outcome o;
        sc.OnError.Connect([&](const ErrorEventArgs& e) { o.events.push_back(e.Description); });
        const auto rec = RealRecord();
        auto options = std::make_shared<FakeOptions<Kind>>();
        options->c.tables = {0};
        EXPECT_TRUE(sc.CreateSimContext(&rec, options, List(items)));
        o.result = sc.Run();
        o.entries = Entries(sc);
        return o;
    }
    // A run that must succeed.
    template <class Kind>
    void Run(std::initializer_list<long> items) {
        const Outcome o = RunOf<Kind>(items);
        EXPECT_TRUE(o.events.empty()) << ::testing::PrintToString(o.events);
        ASSERT_EQ(o.result, SC_OK) << ::testing::PrintToString(o.entries);
    }
    std::shared_ptr<items::AirSystemData> StoredSystem(std::int16_t n) {
        auto a = std::make_shared<items::AirSystemData>();
        a->SetWorkFolder(dir.Str());
        a->SetFilePrefix(Prefix('A'));
        a->SetDatabase(prj.Db());
        a->SetLoadParts(items::aspAll);
        EXPECT_TRUE(a->Load(n));
        return a;
    }
    // Each zone's design supply airflow and the system's, as stored.
    std::vector<float> Airflows(std::int16_t n) {
        const auto a = StoredSystem(n);
        std::vector<float> v{a->SizingData().SupplyAirflow()};
        for (int z = 1; z <= a->General().NumberOfZones(); ++z)
            v.push_back(a->ZoneSizing(z).SupplyAirflow());
        return v;
    }
    // Loads system `n` as its editor does, lets `edit` change it and saves it.
    void Edit(std::int16_t n, const std::function<void(items::AirSystemData&)>& edit) {
        items::AirSystemData a;
        a.SetWorkFolder(dir.Str());
        a.SetFilePrefix(Prefix('A'));
        a.SetDatabase(prj.Db());
        ASSERT_TRUE(a.Load(n));
        edit(a);
        ASSERT_TRUE(a.Save());
    }
    // A design calculator of system `n` as stored, given the project's files.
    std::shared_ptr<designload::CDesignLoad> Calculator(std::int16_t n) {
        auto common = prj.Common();
        common->SetWorkPath(dir.Str());
        common->SetDesLoadFilePrefix("QZT42D");
        auto calc = std::make_shared<designload::CDesignLoad>();
        calc->SetAirSystem(StoredSystem(n));
        calc->Setup(common);
        return calc;
    }
    // The saved design result of system `n`, loaded as the design reports load it.
    std::shared_ptr<designload::CDesignLoad> DesignResult(std::int16_t n) {
        auto calc = Calculator(n);
        EXPECT_TRUE(calc->Load()) << "no design result";
        return calc;
    }
};

// Two offices (south and north) whose thermostat lets them float overnight, so that their
// air is sized for the heat stored then at the system's cooling supply temperature. The
// temperature changed from 55 F to 52 F and to 45 F through the item layer: the design after
// the edit gives the airflows a second design of unchanged inputs gives, and a new system
// entered at that temperature gets them in its first design.
TEST_F(DesignReruns, ADesignAfterASupplyTemperatureEditIsTheInputsResult) {
    const auto south = prj.PerimeterOffice("South office", 9);
    const auto north = prj.PerimeterOffice("North office", 1);
    struct Case {
        const char* what;
        SystemType type;
        long terminal;
    } cases[] = {{"constant volume with reheat", SystemType::CAVTerminalReheat, 1},
                 {"VAV", SystemType::VAV, 4}};
    for (const Case& c : cases)
        for (const float edited : {52.0f, 45.0f}) {
            const std::string where =
                std::string(c.what) + " at " + std::to_string(static_cast<int>(edited)) + " F";
            const std::string name = "T" + std::to_string(ToStored(c.type)) + " " +
                                     std::to_string(static_cast<int>(edited));
            auto make = [&](const std::string& name, float supply) {
                auto a = prj.System(c.type, {{south}, {north}});
                a->SetName(name);
                a->SizingData().SetAirflowSizingMethod(
                    m44::AirflowSizingMethod::ZonePeakByFloorArea);
                a->CoolingCoil().SetDesignValue(supply);
                for (int z = 1; z <= 2; ++z)
                    a->Zone(z).SetTerminalType(KindFromStored<SupplyTerminal>(c.terminal));
                return SaveSystem(*a);
            };
            const auto x = make(name + " edited", 55.0f);
            Run<SystemDesignReportOptions>({x});
            const auto at55 = Airflows(x);
            Edit(x, [&](items::AirSystemData& a) { a.CoolingCoil().SetDesignValue(edited); });
            Run<SystemDesignReportOptions>({x});
            const auto afterEdit = Airflows(x);
            EXPECT_GT(afterEdit[1], 0.0f) << where;
            EXPECT_NE(afterEdit, at55) << where << ": the edit changed nothing";
            // A save with nothing changed has the next run design it again.
            Edit(x, [](items::AirSystemData&) {});
            Run<SystemDesignReportOptions>({x});
            EXPECT_EQ(Airflows(x), afterEdit) << where << ": designed again";

            const auto y = make(name + " new", edited);
            Run<SystemDesignReportOptions>({y});
            EXPECT_EQ(Airflows(y), afterEdit) << where << ": a new system's first design";
        }
}

// Every cooling design spec the editor offers (the supply temperature for every type; a supply
// airflow and an airflow per floor area for the types sized by airflow), on a new system and
// after an edit, each designed twice: the second design is the first, to the last bit of every
// sizing result. The offices float overnight, so their sizing loads come from a replay of the
// night at the supply temperature the sizing finds from the airflow.
TEST_F(DesignReruns, EveryCoolingSpecDesignsTheSameTwice) {
    const auto south = prj.PerimeterOffice("South office", 9);
    const auto north = prj.PerimeterOffice("North office", 1);
    // Every sizing result the reports and the simulation read, as stored.
    const auto results = [&](std::int16_t n) {
        const auto a = StoredSystem(n);
        const auto& sd = a->SizingData();
        std::vector<float> v{sd.CoolingSupplyTemp(), sd.HeatingSupplyTemp(), sd.SupplyAirflow(),
                             sd.VentilationAirflow()};
        for (int z = 1; z <= a->General().NumberOfZones(); ++z) {
            const auto& zs = a->ZoneSizing(z);
            for (const float f : {zs.MaxCoolingLoad(), zs.MaxHeatingLoad(), zs.SupplyAirflow(),
                                  zs.MinimumAirflow(), zs.ReheatCoilCapacity()})
                v.push_back(f);
        }
        return v;
    };
    int cases = 0;
    for (SystemType type : KindMembers<SystemType>::members) {
        if (!CoolingSizedByAirflow(type)) continue;
        for (const long spec : {0L, 1L, 2L}) {
            // The value as a user enters it, and the one an edit gives.
            const float value = spec == 0 ? 55.0f : spec == 1 ? 600.0f : 1.0f;
            const float edited = spec == 0 ? 58.0f : spec == 1 ? 500.0f : 0.8f;
            for (const bool edit : {false, true}) {
                const std::string where = "type " + std::to_string(ToStored(type)) + ", spec " +
                                          std::to_string(spec) +
                                          (edit ? ", after an edit" : ", new system");
                SCOPED_TRACE(where);
                auto a = type == SystemType::SingleZoneCAV ? prj.System(type, {{south, north}})
                                                           : prj.System(type, {{south}, {north}});
                a->SetName(where);
                a->SizingData().SetAirflowSizingMethod(
                    m44::AirflowSizingMethod::ZonePeakByFloorArea);
                a->CoolingCoil().SetDesignValueSpec(
                    m44::KindFromStored<m44::CoilDesignValueSpec>(spec));
                a->CoolingCoil().SetDesignValue(value);
                const auto x = SaveSystem(*a);
                Run<SystemDesignReportOptions>({x});
                if (edit) {
                    Edit(x,
                         [&](items::AirSystemData& s) { s.CoolingCoil().SetDesignValue(edited); });
                    Run<SystemDesignReportOptions>({x});
                }
                const auto first = results(x);
                EXPECT_GT(first[2], 0.0f);
                // A save with nothing changed has the next run design it again.
                Edit(x, [](items::AirSystemData&) {});
                Run<SystemDesignReportOptions>({x});
                EXPECT_EQ(results(x), first);
                // The zones' loads were replayed at the supply temperature the sizing found
                // from them: a system entered at that temperature replays the same night and
                // has the same sizing loads.
                if (spec != 0) {
                    const auto found = StoredSystem(x);
                    auto b = type == SystemType::SingleZoneCAV
                                 ? prj.System(type, {{south, north}})
                                 : prj.System(type, {{south}, {north}});
                    b->SetName(where + " at its temperature");
                    b->SizingData().SetAirflowSizingMethod(
                        m44::AirflowSizingMethod::ZonePeakByFloorArea);
                    b->CoolingCoil().SetDesignValue(found->SizingData().CoolingSupplyTemp());
                    const auto y = SaveSystem(*b);
                    Run<SystemDesignReportOptions>({y});
                    const auto at = StoredSystem(y);
                    for (int z = 1; z <= found->General().NumberOfZones(); ++z)
                        EXPECT_EQ(at->ZoneSizing(z).MaxCoolingLoad(),
                                  found->ZoneSizing(z).MaxCoolingLoad())
                            << "zone " << z << " at " << found->SizingData().CoolingSupplyTemp()
                            << " F";
                }
                ++cases;
            }
        }
    }
    EXPECT_EQ(cases, 2 * 3 * 2);
}

// A convective cooling and heating system (its type's template: chilled-water and hot-water
// zone panels, a common ventilation system) over a south and a north office, served by a
// boiler plant. Its panels carry the whole heating design condition: the design summary's
// terminal heating row holds their heat, and the plant is designed for it (no pipe heat).
TEST_F(DesignReruns, PanelSystemsHotWaterPlantIsDesignedForThePanelsHeat) {
    const auto south = prj.PerimeterOffice("South office", 9);
    const auto north = prj.PerimeterOffice("North office", 1);
    auto a = prj.System(SystemType::ConvectiveCoolingHeating, {{south}, {north}});
    a->SetName("Panels");
    a->General().SetEquipmentClass(EquipmentClass::TerminalUnits);
    a->CoolingCoil().SetSource(CoolingSource::ChilledWater);
    a->HeatingCoil().SetSource(HeatSource::HotWater);
    a->ZoneComponents().SetTerminalHeatSource(HeatSource::HotWater);
    a->Ventilation().SetCommonVentSystem(true);
    a->Economizer().SetPresent(false);
    for (int z = 1; z <= 2; ++z) {
        a->Zone(z).SetHasSupplyTerminal(false);
        a->Zone(z).SetHasReheatCoil(false);
        a->Zone(z).SetTerminalType(SupplyTerminal::FanCoil);
    }
    const auto sys = SaveSystem(*a);
    items::PlantObject plant;
    plant.SetName("Boilers");
    plant.General().SetPlantType(PlantType::HotWaterBoiler);
    plant.Systems().SetCount(1);
    plant.Systems().SetSystemIndex(sys, 1);
    plant.Systems().SetMultiplier(1, 1);
    plant.Data().SetUnitCount(1);
    plant.Data().SetEquipmentIndex(prj.Boiler(), 1);
    ASSERT_EQ(plant.Data().PipeHeatFactor(), 0.0f);
    const auto p = SavePlant(plant);

    Run<PlantDesignReportOptions>({p});

    auto result = DesignResult(sys);
    const auto& H = result->DLAir()->SystemHtgLoads()->Struct();
    // The two offices' heating, as the zones' panels met it.
    const auto stored = StoredSystem(sys);
    const double zones =
        (stored->ZoneSizing(1).TermHeatingLoad() + stored->ZoneSizing(2).TermHeatingLoad()) *
        1000.0;
    ASSERT_GT(zones, 1000.0);
    EXPECT_NEAR(H.TermHtSens, zones, 0.01 * zones) << "the summary's terminal heating";
    EXPECT_NEAR(stored->EquipmentLoads().TerminalHeatingLoad() * 1000.0, H.TermHtSens,
                0.01 * H.TermHtSens);
    items::PlantObject designed;
    designed.SetWorkFolder(dir.Str());
    designed.SetFilePrefix(Prefix('P'));
    designed.SetDatabase(prj.Db());
    ASSERT_TRUE(designed.Load(items::ppAll, p));
    const double plantMBH = designed.Loads().MaxLoad();
    EXPECT_GT(plantMBH, 0.0);
    EXPECT_NEAR(plantMBH * 1000.0, H.TermHtSens, 0.01 * H.TermHtSens) << "Maximum Plant Load";
    // The rows the summary prints add up to its total.
    EXPECT_NEAR(H.TotCondSens,
                static_cast<double>(H.HeatCoilSens) + H.CoolCoilSens + H.PrecoolSens +
                    H.PreheatSens + H.ReheatSens + H.TermClgSens + H.TermHtSens + H.SpaceHtSens,
                1.0);
    EXPECT_EQ(H.SpaceHtSens, 0.0f) << "no zone heating units";
}

// Every system type, with the cooling and then the heating design value given in each kind the
// stored field accepts (a supply temperature, an airflow, an airflow per floor area; an import
// can store any of them whatever its editor offers), over one zone of constant equipment heat
// (the heating value over a zone of a wall's heat loss), designed through simulation control.
// Each is either designed, with a cooling coil summary that carries the zone's and the fan's
// heat or a heating coil summary that carries the zone's loss, or refused by the run checks with
// the entry that names the system and the coil's design value; the calculator run alone refuses it
// too, and no design is saved. What the editor offers (a supply temperature always, an airflow for
// the cooling coil of types 1 and 2) is never refused.
class DesignValueKinds : public DesignReruns, public ::testing::WithParamInterface<SystemType> {};

TEST_P(DesignValueKinds, EachKindIsDesignedAndBalancesOrIsRefusedByTheRunChecks) {
    constexpr float kWatts = 20.0f, kFloor = 1000.0f, kFanKW = 2.0f, kAirflow = 4000.0f;
    const double G = kFloor * kWatts * 3.412, fan = kFanKW * 3412.121;
    const SystemType type = GetParam();
    const auto space = prj.EquipmentSpace("All day", kFloor, kWatts, 0, 0);
    const auto cold = prj.WallOnlySpace(2000.0f, 0, 0, 0, 0);
    const airsim::SimSystemCategory category = airsim::CategoryOf(type);
    const bool centralCoil = category == airsim::SimSystemCategory::SingleDeck ||
                             category == airsim::SimSystemCategory::OneFanDualDeck ||
                             category == airsim::SimSystemCategory::TwoFanDualDuct ||
                             category == airsim::SimSystemCategory::VVT;
    int designed = 0, refused = 0;
    for (const bool heating : {false, true})
        for (const CoilDesignValueSpec spec : KindMembers<CoilDesignValueSpec>::members) {
            const std::string coil = heating ? "heating" : "cooling";
            const std::string where = "type " + std::to_string(ToStored(type)) + ", " + coil +
                                      " design value kind " + std::to_string(ToStored(spec));
            SCOPED_TRACE(where);
            // The value in its kind: the zone's airflow, or that per ft2 of its floor.
            const float temp = heating ? 105.0f : 55.0f;
            const float value = spec == CoilDesignValueSpec::SupplyTemperature ? temp
                                : spec == CoilDesignValueSpec::Airflow         ? kAirflow
                                                                               : kAirflow / kFloor;
            auto a = prj.SingleZoneCav(heating ? cold : space, kAirflow, 0.0f, kFanKW);
            const std::string name = "T" + std::to_string(ToStored(type)) + " " + coil + " " +
                                     std::to_string(ToStored(spec));
            a->SetName(name);
            a->General().SetSystemType(type);
            a->Zone(1).SetTerminalType(designload::testing::TerminalOf(type));
            a->CoolingCoil().SetDesignValue(55.0f);
            a->HeatingCoil().SetPresent(heating);
            auto setValue = [&](auto& c) {
                c.SetDesignValueSpec(spec);
                c.SetDesignValue(value);
            };
            if (heating)
                setValue(a->HeatingCoil());
            else
                setValue(a->CoolingCoil());
            const auto x = SaveSystem(*a);
            const Outcome run = RunOf<SystemDesignReportOptions>({x});
            const bool offered = spec == CoilDesignValueSpec::SupplyTemperature ||
                                 (!heating && CoolingSizedByAirflow(type));
            if (run.result == SC_DATA_ERROR) {
                ++refused;
                EXPECT_FALSE(offered) << "the editor's own choice refused";
                const std::string text = "The " + coil + " coil's design value is an airflow";
                const auto named =
                    std::count_if(run.entries.begin(), run.entries.end(), [&](const auto& e) {
                        return e.find(":Air System:" + name + ":" + text) != std::string::npos;
                    });
                EXPECT_EQ(named, 1) << ::testing::PrintToString(run.entries);
                auto calc = Calculator(x);
                std::string events;
                calc->OnError.Connect([&](const ErrorEventArgs& e) { events += e.Description; });
                EXPECT_FALSE(calc->Calculate()) << "the calculator alone designed it";
                EXPECT_NE(events.find(text), std::string::npos) << events;
                EXPECT_FALSE(Calculator(x)->Load()) << "a design was saved";
                continue;
            }
            // A four-pipe induction system without outdoor air has no primary air to design
            // with: its run stays open (it fails, and says so) and has no balance to hold.
            if (type == SystemType::FourPipeInduction) continue;
            ASSERT_EQ(run.result, SC_OK)
                << ::testing::PrintToString(run.entries) << ::testing::PrintToString(run.events);
            ++designed;
            const auto calc = DesignResult(x);
            if (!centralCoil) continue;  // the zones' own units carry the loads
            // Without heating the cooling coil carries the zone's heat and the fan's. With it,
            // at the heating design hour of a wall's zone, the heating coil's state points
            // carry its load, and where the central coil alone warms the zone's air (not at
            // terminals, nor in a hot deck of a fan of its own) it carries the zone's heat loss
            // less the supply fan's heat.
            const auto& ss = calc->SSAir()->Struct();
            if (!heating) {
                designload::testing::ExpectCoolingCoilBalances(*calc, G + fan, 0.005, G + fan);
                continue;
            }
            const double loss = 1000.0 * StoredSystem(x)->ZoneSizing(1).MaxHeatingLoad();
            ASSERT_GT(loss, fan);
            EXPECT_NEAR(ss.HeatCoilTot * 1000.0,
                        1.08 * ss.HeatCoilCFM * (ss.HeatCoilDBOut - ss.HeatCoilDBIn), 0.01 * loss);
            const bool centralHeatAlone =
                type == SystemType::SingleZoneCAV || type == SystemType::TwoDeckMultizone ||
                type == SystemType::ThreeDeckMultizone || type == SystemType::DualDuctCAV ||
                type == SystemType::VVT;
            if (centralHeatAlone) {
                EXPECT_TRUE(ss.HeatCoilUsed != 0);
                EXPECT_NEAR(ss.HeatCoilTot * 1000.0, loss - fan, 0.01 * loss);
            }
        }
    EXPECT_GT(designed + refused, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryType, DesignValueKinds,
                         ::testing::ValuesIn(KindMembers<SystemType>::members),
                         [](const ::testing::TestParamInfo<SystemType>& i) {
                             return "Type" + std::to_string(ToStored(i.param));
                         });

}  // namespace
}  // namespace m44::simcontrol::testing
