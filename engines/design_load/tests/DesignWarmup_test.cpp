// The design days' warm-up spared its repeated work: the later warm-up days and the design day
// given the first warm-up day's hour inputs again, the zone states left in the engine between
// warm-up hours and the CO2 levels of hours whose outputs are not kept left unworked. None of
// it may change a result: for every system type, with and without outdoor-controlled zone
// heating units and with constant or CO2-controlled ventilation, the design result file is the
// one the full warm-up writes, byte for byte. The zones' heating coils, set once a month, follow
// the months their schedule gives them.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engines/air_sim/CSimEngine.h"
#include "engines/design_load/testing/CoilBalance.h"
#include "engines/design_load/tests/DLTestSupport.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::designload {
namespace {

using testing::DesignRun;

struct Variant {
    bool outdoorUnits;  // zone heating units under outdoor temperature control
    bool co2Control;    // ventilation airflow by the zones' CO2
};

SupplyTerminal TerminalFor(SystemType type) {
    return IsTerminalUnitSystem(type) ? SupplyTerminal::FanCoil : testing::TerminalOf(type);
}

// A perimeter office (envelope, people, infiltration) and a space of equipment with outdoor
// air in one project; each case designs a system of its own over them.
class DesignWarmup : public ::testing::Test {
  protected:
    void SetUp() override {
        base.project.CityWeather();
        office = base.project.PerimeterOffice("Office", 5);
        plant = base.project.EquipmentSpace("Plant", 600.0f, 4.0f, 7, 19, 120.0f, 1);
    }
    // The result file of one design run, or none and the events of a run that did not
    // complete.
    std::string DesignBytes(SystemType type, Variant v, bool shortcuts, std::string& events) {
        auto& p = base.project;
        // A one-zone type holds both spaces.
        auto sys = IsSingleZoneType(type) ? p.System(type, {{office, plant}})
                                          : p.System(type, {{office, plant}, {plant}});
        sys->Zone(1).SetSpaceMultiplier(2, 2);
        for (int z = 1; z <= sys->General().NumberOfZones(); ++z) {
            items::ZoneData& zd = sys->Zone(z);
            zd.SetTerminalType(TerminalFor(type));
            if (v.outdoorUnits) {
                zd.SetHasHeatingUnit(true);
                zd.SetHeatingUnitType(z == 1 ? ZoneHeatingUnit::FanCoilOATControl
                                             : ZoneHeatingUnit::BaseboardOATControl);
                // Above most design-day hours, so that the units heat in the warm-up.
                zd.SetHeatingUnitTripTemp(95.0f);
            }
        }
        if (v.co2Control) sys->Ventilation().SetAirflowControl(VentilationControl::CO2Sensor);
        CDesignLoad calc;
        events.clear();
        calc.OnError.Connect([&](const ErrorEventArgs& e) {
            events += e.ClassName + " " + e.Method + " " + e.Description + "\n";
        });
        calc.SetWarmupShortcuts(shortcuts);
        calc.SetAirSystem(sys);
        calc.Setup(p.Common());
        if (!calc.Calculate() || !calc.Save()) return {};
        return m44::testing::ReadBytes(p.Path("S00.DAT"));
    }

    DesignRun base;
    std::int16_t office = 0, plant = 0;
};

TEST_F(DesignWarmup, EveryTypeWritesTheResultsOfTheFullWarmup) {
    int compared = 0;
    for (const SystemType type : KindMembers<SystemType>::members)
        for (const Variant v : {Variant{false, false}, Variant{true, true}}) {
            SCOPED_TRACE("type " + std::to_string(ToStored(type)) +
                         (v.outdoorUnits ? ", outdoor-controlled units" : "") +
                         (v.co2Control ? ", CO2 ventilation" : ""));
            std::string fullEvents, sparedEvents;
            const std::string full = DesignBytes(type, v, false, fullEvents);
            const std::string spared = DesignBytes(type, v, true, sparedEvents);
            EXPECT_EQ(sparedEvents, fullEvents);
            if (full.empty()) {
                ADD_FAILURE() << fullEvents;
                continue;
            }
            ASSERT_EQ(spared.size(), full.size());
            std::size_t at = 0;
            while (at < full.size() && full[at] == spared[at]) ++at;
            EXPECT_EQ(at, full.size()) << "the files differ from byte " << at;
            ++compared;
        }
    // Every case designs and compares its file, the tempering unit under CO2 control too.
    EXPECT_EQ(compared, 2 * static_cast<int>(std::size(KindMembers<SystemType>::members)));
}

// The engine of a design run, recording the outdoor dry bulb and the latent coefficient
// (Btu/h per lb/lb of zone humidity) of every cooling hour it is asked.
struct CoolingCall {
    float tamb, latUA;
};
class RecordingEngine : public CSimEngine {
  public:
    explicit RecordingEngine(std::shared_ptr<std::vector<CoolingCall>> calls)
        : calls_(std::move(calls)) {}
    bool Calculate(std::int32_t nDayType, bool bOccupiedPeriod, float fTamb, float fWamb,
                   float fTotPeople, float fSysSens, float fSysLat, float fLatUA,
                   const SimBoolArray& bSpaceHtAvail, const SimBoolArray& bReheatAvail,
                   float fQPlenum, float fVentSch) override {
        if (nDayType == DesignCooling) calls_->push_back({fTamb, fLatUA});
        return CSimEngine::Calculate(nDayType, bOccupiedPeriod, fTamb, fWamb, fTotPeople, fSysSens,
                                     fSysLat, fLatUA, bSpaceHtAvail, bReheatAvail, fQPlenum,
                                     fVentSch);
    }

  private:
    std::shared_ptr<std::vector<CoolingCall>> calls_;
};

// The warm-up days replay their month's design day, the zones' infiltration with its latent
// coefficient too: every system whose air side warms up (all but the zones' own units and
// the panels), with the full warm-up and the spared one, is asked the same coefficient each
// day of a month at each hour. A month's days are told apart from the next month's by their
// outdoor dry bulbs.
TEST_F(DesignWarmup, EveryWarmupDayIsGivenItsHoursLatentCoefficient) {
    for (const SystemType type : KindMembers<SystemType>::members) {
        if (HasZoneEquipment(type)) continue;  // no air-side warm-up
        for (const bool shortcuts : {false, true}) {
            SCOPED_TRACE("type " + std::to_string(ToStored(type)) +
                         (shortcuts ? ", spared warm-up" : ", full warm-up"));
            auto& p = base.project;
            auto sys = IsSingleZoneType(type) ? p.System(type, {{office, plant}})
                                              : p.System(type, {{office, plant}, {plant}});
            for (int z = 1; z <= sys->General().NumberOfZones(); ++z)
                sys->Zone(z).SetTerminalType(TerminalFor(type));
            auto calls = std::make_shared<std::vector<CoolingCall>>();
            CDesignLoad calc;
            std::string events;
            calc.OnError.Connect([&](const ErrorEventArgs& e) { events += e.Description + "\n"; });
            calc.SetEngineMaker([calls] { return std::make_unique<RecordingEngine>(calls); });
            calc.SetWarmupShortcuts(shortcuts);
            calc.SetAirSystem(sys);
            calc.Setup(p.Common());
            ASSERT_TRUE(calc.Calculate()) << events;
            ASSERT_EQ(calls->size() % 24, 0u);
            const std::size_t days = calls->size() / 24;
            auto at = [&](std::size_t d, int h) { return (*calls)[d * 24 + h]; };
            auto sameMonth = [&](std::size_t a, std::size_t b) {
                for (int h = 0; h < 24; ++h)
                    if (at(a, h).tamb != at(b, h).tamb) return false;
                return true;
            };
            int months = 0, compared = 0, differ = 0, humid = 0;
            std::string firstDiffering;
            for (std::size_t first = 0; first < days;) {
                std::size_t last = first;
                while (last + 1 < days && sameMonth(first, last + 1)) ++last;
                ++months;
                // The month's last day is its design day, whose coefficient is the hour's.
                for (std::size_t d = first; d < last; ++d)
                    for (int h = 0; h < 24; ++h, ++compared) {
                        const float got = at(d, h).latUA, hours = at(last, h).latUA;
                        if (got == hours) continue;
                        if (differ++ == 0)
                            firstDiffering = "day " + std::to_string(d - first + 1) + " of month " +
                                             std::to_string(months) + ", hour " +
                                             std::to_string(h) + ": " + std::to_string(got) +
                                             " for the hour's " + std::to_string(hours);
                    }
                for (int h = 0; h < 24; ++h) humid += at(last, h).latUA > 0.0f ? 1 : 0;
                first = last + 1;
            }
            EXPECT_EQ(differ, 0) << "of " << compared << " warm-up hours, first " << firstDiffering;
            EXPECT_GT(compared, 0);
            EXPECT_GT(humid, 0) << "the office's infiltration gives the hours a coefficient";
            EXPECT_GT(months, 1);
        }
    }
}

// The terminals' heating is available by month: a design day whose month has it off reheats
// nothing, whatever its zones need, and one whose month has it on reheats where the VAV boxes'
// minimum air overcools. Terminal heating on in every other month.
TEST_F(DesignWarmup, TerminalHeatingFollowsItsMonths) {
    auto sys = base.project.VavSystem(2, [&](int z) { return z == 1 ? office : plant; });
    for (int m = 1; m <= 12; ++m) sys->ZoneComponents().SetTerminalHeatingAvailable(m % 2 == 1, m);
    for (int z = 1; z <= 2; ++z) {
        // Much air at all times and a heating set point just under the cooling one.
        sys->Zone(z).SetMinAirflowSpec(m44::MinAirflowSpec::AirflowPerFloorArea);
        sys->Zone(z).SetMinAirflowValue(2.0f);  // cfm/ft2
        sys->Zone(z).SetOccHeatingSetpoint(74.0f);
    }
    CDesignLoad calc;
    std::string events;
    calc.OnError.Connect([&](const ErrorEventArgs& e) { events += e.Description + "\n"; });
    calc.SetAirSystem(sys);
    calc.Setup(base.project.Common());
    ASSERT_TRUE(calc.Calculate()) << events;
    int reheated = 0;
    for (int m = 1; m <= 12; ++m) {
        double heat = 0.0;
        for (std::int16_t h = 0; h < 24; ++h) heat += calc.HLAir()->HourlyAir(m, h)->TermHeat();
        if (sys->ZoneComponents().TerminalHeatingAvailable(m))
            reheated += heat > 0.0 ? 1 : 0;
        else
            EXPECT_EQ(heat, 0.0) << "month " << m;
    }
    EXPECT_GT(reheated, 0);
}

}  // namespace
}  // namespace m44::designload
