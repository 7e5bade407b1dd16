// Every hour closes from the zones' gains to the coils, over the inputs an engineer can set: each
// system type with each supply-air temperature control the editor offers it, a cooling supply
// temperature below, at and above the reset temperature and the neutral (return plus fan heat)
// temperature, the fan cycled or on, no, minimum or all outdoor air, heating present or absent,
// and fans as large as the zones' sum or smaller. The cases are generated from the kinds' member
// lists and covering every pair of axis values (the whole product is some 8,000 years); each
// case runs a day of every month of a synthetic year whose zones part, some heating while others
// cool.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engines/air_sim/SimCategories.h"
#include "engines/air_sim/tests/SimBalance.h"
#include "engines/air_sim/tests/SimTestSystem.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44 {
namespace {

using airsim::CategoryOf;
using airsim::SimSystemCategory;
using testing_airsim::AllCoilsAvailable;
using testing_airsim::BalanceOfHour;
using testing_airsim::BuildSystem;
using testing_airsim::ErrorLog;
using testing_airsim::HourBalance;
using testing_airsim::HourOfYear;
using testing_airsim::RoomTermsBefore;
using testing_airsim::SyntheticHour;
using testing_airsim::TestEngine;
using testing_airsim::ZoneSide;
using testing_airsim::ZoneSideOfHour;

// The cooling reset temperature of every case, and the supply temperatures set against it and
// against the neutral temperature (the zones sit near 75 F, the fan adds some 1.5 F).
constexpr float kResetTemp = 62.0f;
constexpr float kSupplyTemps[] = {50.0f, 58.0f, kResetTemp, 70.0f, 77.0f, 90.0f};
enum class OutdoorAir { None, Minimum, All };
constexpr OutdoorAir kOutdoorAir[] = {OutdoorAir::None, OutdoorAir::Minimum, OutdoorAir::All};

struct Case {
    SystemType type;
    SupplyAirTempControl control;
    float supply;
    bool cycled;
    OutdoorAir air;
    bool heating;
    bool smallFans;
};

std::string Describe(const Case& c) {
    static const char* const air[] = {"no outdoor air", "minimum outdoor air", "100% outdoor air"};
    std::ostringstream o;
    o << "type " << ToStored(c.type) << ", control " << ToStored(c.control) << ", supply "
      << c.supply << " F under RC " << kResetTemp << " F, fan "
      << (c.cycled ? "cycled" : "on") << ", " << air[static_cast<int>(c.air)] << ", heating "
      << (c.heating ? "present" : "absent") << ", fans " << (c.smallFans ? "smaller" : "sized");
    return o.str();
}

// The cases of one system type: every value of every axis, and every pair of values of two
// axes, in some case (greedy covering of the full product, which is deterministic).
std::vector<Case> CasesOf(SystemType type) {
    const std::span<const SupplyAirTempControl> controls = CoolingControlsOffered(type);
    const std::array<int, 6> size = {static_cast<int>(controls.size()),
                                     static_cast<int>(std::size(kSupplyTemps)), 2,
                                     static_cast<int>(std::size(kOutdoorAir)), 2, 2};
    using Pick = std::array<int, 6>;
    std::vector<Pick> all;
    Pick p{};
    for (;;) {
        all.push_back(p);
        int a = 0;
        while (a < 6 && ++p[static_cast<std::size_t>(a)] == size[static_cast<std::size_t>(a)])
            p[static_cast<std::size_t>(a++)] = 0;
        if (a == 6) break;
    }
    // A pair (axis a at value u, axis b at value w) as one index; 6 axes of at most 6 values.
    const auto pairIndex = [](int a, int u, int b, int w) { return ((a * 6 + u) * 6 + b) * 6 + w; };
    std::vector<bool> wanted(6 * 6 * 6 * 6, false), covered(wanted.size(), false);
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b)
            for (int u = 0; u < size[static_cast<std::size_t>(a)]; ++u)
                for (int w = 0; w < size[static_cast<std::size_t>(b)]; ++w)
                    wanted[static_cast<std::size_t>(pairIndex(a, u, b, w))] = true;
    const auto gain = [&](const Pick& q) {
        int n = 0;
        for (int a = 0; a < 6; ++a)
            for (int b = a + 1; b < 6; ++b) {
                const auto i = static_cast<std::size_t>(pairIndex(
                    a, q[static_cast<std::size_t>(a)], b, q[static_cast<std::size_t>(b)]));
                if (wanted[i] && !covered[i]) ++n;
            }
        return n;
    };
    std::vector<Case> cases;
    for (;;) {
        int best = 0;
        const Pick* chosen = nullptr;
        for (const Pick& q : all) {
            const int g = gain(q);
            if (g > best) {
                best = g;
                chosen = &q;
            }
        }
        if (chosen == nullptr) break;
        const Pick& q = *chosen;
        for (int a = 0; a < 6; ++a)
            for (int b = a + 1; b < 6; ++b)
                covered[static_cast<std::size_t>(
                    pairIndex(a, q[static_cast<std::size_t>(a)], b, q[static_cast<std::size_t>(b)]))] =
                    true;
        cases.push_back(Case{type, controls[static_cast<std::size_t>(q[0])],
                             kSupplyTemps[static_cast<std::size_t>(q[1])], q[2] == 1,
                             kOutdoorAir[static_cast<std::size_t>(q[3])], q[4] == 1, q[5] == 1});
    }
    return cases;
}

// The system of one case, built as the year test builds its fixture with the case's inputs.
void BuildCase(TestEngine& e, const Case& c, int zones) {
    const int type = static_cast<int>(ToStored(c.type));
    BuildSystem(e, type, zones);
    e.ASSupplyDuctHeatGain(3.0f);
    e.ASSupplyDuctLeakRate(c.type == SystemType::VVT ? 0.0f : 4.0f);
    e.ASCoolSysSupAirReset(c.control);
    e.ASHeatSysSupAirReset(c.control);
    e.ASCoolSysResetTemp(kResetTemp);
    e.ASCoolingSupplyTemp(c.supply);
    e.ASCoolSysFanCycled(c.cycled);
    e.ASHeatSysFanCycled(c.cycled);
    e.ASHeatSysUsed(c.heating);
    const float sum = 1000.0f * static_cast<float>(zones);
    if (c.smallFans) {
        e.ASSupplyFan1CFM(0.8f * sum);
        if (c.type == SystemType::TwoFanDualDuctVAV) e.ASSupplyFan2CFM(0.4f * sum);
    }
    if (c.air == OutdoorAir::None) {
        e.ASVentCFM(0.0f);
        e.ASEconomizerType(EconomizerControl::None);
    } else if (c.air == OutdoorAir::All) {
        // Outdoor air in proportion to the supply airflow, all of it.
        e.ASVentType(VentilationControl::Proportional);
        e.ASVentCFM(e.ASSupplyFan1CFM());
        e.ASVentMinRate(1.0f);
        e.ASEconomizerType(EconomizerControl::None);
    }
    e.SetInitialConditions();
}

// A day of every month: enough hours of each season for every range of every zone.
constexpr int kDays[] = {15, 45, 74, 105, 135, 166, 196, 227, 258, 288, 319, 349};

struct Tally {
    int hours = 0, air = 0, airLatent = 0, room = 0, terminals = 0, failed = 0;
    std::string first;
    void Note(const std::string& what) {
        if (first.empty()) first = what;
    }
};

void RunCase(const Case& c, Tally& t, ErrorLog& log) {
    const SimSystemCategory path = CategoryOf(c.type);
    const int zones = c.type == SystemType::TemperingVentilation ? 1 : 4;
    TestEngine e;
    log.Attach(e.OnError);
    BuildCase(e, c, zones);
    SimBoolArray reheat(1, zones), unitHeat(1, zones);
    for (int i = 1; i <= zones; ++i) {
        reheat(i) = c.heating ? SimTrue : SimFalse;
        unitHeat(i) = SimFalse;
    }
    const float latUA = e.RhoHfg() * 50.0f * static_cast<float>(zones);
    // Zone analysis and terminals of central systems with plain terminals: the zone side.
    const bool central = path == SimSystemCategory::SingleDeck ||
                         path == SimSystemCategory::OneFanDualDeck ||
                         path == SimSystemCategory::TwoFanDualDuct || path == SimSystemCategory::VVT;
    std::vector<double> X;
    for (int day : kDays) {
        for (int h = 0; h < 24; ++h) {
            const int hour = day * 24 + h;
            const SyntheticHour s = HourOfYear(hour);
            AllCoilsAvailable(e);
            e.ASHtgCoilAvail(c.heating);
            float sysSens = 0;
            for (int i = 1; i <= zones; ++i) {
                CCurrentZoneState& z = e.Curr()(i);
                const float swing = (i % 2 == 1 ? 1.0f : -1.0f) * 6000.0f *
                                    static_cast<float>(std::sin(0.7 * hour));
                z.Qz(s.zoneLoad * (0.8f + 0.1f * static_cast<float>(i)) + swing);
                z.InfilCFM(50);
                z.CO2Generation(s.occupied ? 0.0021f : 0.0f);
                sysSens += z.Qz();
            }
            RoomTermsBefore(e, false, X);
            const float sysLat = s.latent * static_cast<float>(zones) + latUA * s.wamb;
            ++t.hours;
            if (!e.Calculate(DesignCooling, s.occupied, s.tamb, s.wamb, 28, sysSens, sysLat,
                             latUA, unitHeat, reheat, s.plenum, 1)) {
                ++t.failed;
                e.ResetInitialConditions();
                continue;
            }
            const std::string at = Describe(c) + ", hour " + std::to_string(hour) + ": ";
            // The air loop, to the tolerances of the year test.
            const HourBalance b = BalanceOfHour(e, sysLat, latUA);
            const double floor = 4.0 + 2.0 * zones;
            if (std::fabs(b.sensible.residual) > 1e-4 * b.sensible.largest + floor) {
                if (getenv("DBGA") && t.air < 2) {
                    const auto& o = e.Outputs();
                    fprintf(stderr, "%s res=%g Vc=%g Tc=%g Vh=%g Th=%g TFan1=%g Vfan=%g Vcool=%g Vheat=%g Vleak=%g QS=%g QH=%g QC=%g Tmix=%g Tcout=%g Theat=%g THum=%g Vret=%g Tret=%g Tplen=%g Pf=%g Vvent=%g Qvent=%g duct=%g\n", at.c_str(), b.sensible.residual, o.SeoVColdDeck, o.SeoTColdDeck, o.SeoVHotDeck, o.SeoTHotDeck, o.SeoTFan1, o.SeoVFan1, o.SeoVCool, o.SeoVHeat, o.SeoVLeakage, o.SeoQSensCoolCoil, o.SeoQHeat, o.SeoQSensCoolCoil, o.SeoTMix, o.SeoTCoolOut, o.SeoTHeat, o.SeoTHumid, o.SeoVReturn, o.SeoTReturn, o.SeoTPlen, o.SeoPFan1, o.SeoVVent, o.SeoQVentSens, o.SeoQDuctHeat);
                    for (int i = 1; i <= zones; ++i) {
                        const auto& cc = e.Curr()(i);
                        fprintf(stderr, "   z%d T=%g ER=%g op=%d VZ=%g VP=%g CS=%g HT=%g Hout=%g Hin=%g Cin=%g Cout=%g QR=%g\n", i, cc.TZone(), cc.ER(), cc.OpMode(), cc.VZone(), cc.VPrimary(), cc.CoolCoilSens(), cc.HeatCoilTot(), cc.HeatCoilDBOut(), cc.HeatCoilDBIn(), cc.CoolCoilDBIn(), cc.CoolCoilDBOut(), cc.QReheat());
                    }
                }
                ++t.air;
                t.Note(at + "air loop " + std::to_string(b.sensible.residual) + " Btu/h of " +
                       std::to_string(b.sensible.largest));
            }
            const double carried = 2e-6 * e.RhoHfg() * e.SeoVFan1() * e.SeoWReturn();
            if (std::fabs(b.latent.residual) > 1e-4 * std::max(b.latent.largest, 1.0) + carried) {
                ++t.airLatent;
                t.Note(at + "latent " + std::to_string(b.latent.residual) + " Btu/h");
            }
            if (central || path == SimSystemCategory::ConvectivePanels) {
                const ZoneSide z = ZoneSideOfHour(e, X);
                // Float rounding of the room's terms (up to 1e5 Btu/h) and of the zone
                // temperature (1e-5 F over g0 of 1,200).
                if (std::fabs(z.room.residual) > 2e-6 * z.room.largest * zones + 1.0) {
                    if (getenv("DBG") && t.room < 3) {
                        for (int i = 1; i <= zones; ++i) {
                            const auto& cc = e.Curr()(i);
                            fprintf(stderr, "h%d z%d X=%g T=%g ER=%g res=%g op=%d V=%g VP=%g fan? Vc=%g Tc=%g Th=%g\n", hour, i, X[i-1], cc.TZone(), cc.ER(), X[i-1]-e.Sei()(i).g0()*cc.TZone()-cc.ER(), cc.OpMode(), cc.VZone(), cc.VPrimary(), e.Outputs().SeoVColdDeck, e.Outputs().SeoTColdDeck, e.Outputs().SeoTHotDeck);
                        }
                    }
                    ++t.room;
                    t.Note(at + "rooms " + std::to_string(z.room.residual) + " Btu/h");
                }
                if (central &&
                    std::fabs(z.terminals.residual) > 1e-4 * z.terminals.largest + floor) {
                    if (getenv("DBGT") && t.terminals < 2) {
                        const auto& o = e.Outputs();
                        fprintf(stderr, "%s res=%g Vc=%g Tc=%g Vh=%g Th=%g TFan1=%g Vfan=%g QT=%g QS=%g\n", at.c_str(), z.terminals.residual, o.SeoVColdDeck, o.SeoTColdDeck, o.SeoVHotDeck, o.SeoTHotDeck, o.SeoTFan1, o.SeoVFan1, o.SeoQTermHeat, o.SeoQSpaceHeat);
                        for (int i = 1; i <= zones; ++i) {
                            const auto& cc = e.Curr()(i);
                            fprintf(stderr, "   z%d T=%g ER=%g op=%d VZ=%g VP=%g QR=%g QS=%g\n", i, cc.TZone(), cc.ER(), cc.OpMode(), cc.VZone(), cc.VPrimary(), cc.QReheat(), cc.QSpace());
                        }
                    }
                    ++t.terminals;
                    t.Note(at + "terminals " + std::to_string(z.terminals.residual) +
                           " Btu/h of " + std::to_string(z.terminals.largest));
                }
            }
            e.ResetInitialConditions();
        }
    }
}

class SimZoneToCoil : public ::testing::TestWithParam<SystemType> {};

TEST_P(SimZoneToCoil, EveryHourOfEveryCaseCloses) {
    const std::vector<Case> cases = CasesOf(GetParam());
    ErrorLog log;
    int open = 0;
    for (const Case& c : cases) {
        Tally t;
        RunCase(c, t, log);
        EXPECT_GT(t.hours, 0);
        if (t.failed + t.air + t.airLatent + t.room + t.terminals > 0) {
            if (++open <= 6)
                ADD_FAILURE() << Describe(c) << ": of " << t.hours << " hours " << t.failed
                              << " failed, " << t.air << " air loop, " << t.airLatent
                              << " latent, " << t.room << " rooms, " << t.terminals
                              << " terminals not closing; first " << t.first;
        }
    }
    EXPECT_EQ(open, 0) << "of " << cases.size() << " cases";
    EXPECT_TRUE(log.events.empty())
        << log.events.front().Method << " " << log.events.front().Description;
}

// Every member of the system type kind, one test each.
INSTANTIATE_TEST_SUITE_P(
    AllSystemTypes, SimZoneToCoil, ::testing::ValuesIn(KindMembers<SystemType>::members),
    [](const ::testing::TestParamInfo<SystemType>& info) {
        return "Type" + std::to_string(ToStored(info.param));
    });

// The generated domain holds every value of every axis and every pair of them.
TEST(SimZoneToCoilDomain, CoversEveryPairOfAxisValues) {
    for (SystemType t : KindMembers<SystemType>::members) {
        const std::vector<Case> cases = CasesOf(t);
        const std::size_t controls = CoolingControlsOffered(t).size();
        for (SupplyAirTempControl k : CoolingControlsOffered(t))
            for (float s : kSupplyTemps)
                EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [&](const Case& c) {
                    return c.control == k && c.supply == s;
                })) << ToStored(t);
        for (OutdoorAir a : kOutdoorAir)
            for (bool h : {false, true})
                EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [&](const Case& c) {
                    return c.air == a && c.heating == h;
                })) << ToStored(t);
        // At least the product of the two largest axes, far below the whole product.
        EXPECT_GE(cases.size(), std::size(kSupplyTemps) * std::max<std::size_t>(controls, 3));
        EXPECT_LT(cases.size(), controls * std::size(kSupplyTemps) * 24 / 4);
    }
}

}  // namespace
}  // namespace m44
