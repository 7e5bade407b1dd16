// Every hour closes from the zones' gains to the coils, over the inputs an engineer can set: each
// system type with each pair of cooling and heating supply-air temperature controls the editor
// offers it, each terminal and supply fan position it offers the type, a cooling supply
// temperature below, at and above the reset temperature and the neutral (return plus fan heat)
// temperature, the fan cycled or on, no, minimum or all outdoor air, heating present or absent,
// and fans as large as the zones' sum or smaller. The cases are generated from the kinds' member
// lists and the editor's offers, covering every pair of axis values (the whole product is some
// 150,000 years); each case runs a day of every month of a synthetic year whose zones part,
// some heating while others cool. Each zone is tied to its terminal's or unit's air, and each
// terminal's air to its rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engines/air_sim/SimCategories.h"
#include "engines/air_sim/tests/SimBalance.h"
#include "engines/air_sim/tests/SimTestSystem.h"
#include "platform/items/airsystem/AirSystemParts.h"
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
using testing_airsim::kVAVMinimumShare;
using testing_airsim::PlenumHour;
using testing_airsim::PlenumOfHour;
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
    SupplyAirTempControl control;  // the cooling coil's
    float supply;
    bool cycled;
    OutdoorAir air;
    bool heating;
    bool smallFans;
    bool designHeatingDay;  // the design-day simulation's heating day: the heating set point
    // The zones' terminal where it is not the type's usual one (a VAV system's fan-powered
    // boxes); none keeps the usual one.
    std::optional<SupplyTerminal> terminal;
    float plenum = 1.0f;  // times the synthetic year's plenum gain
    // Zone equipment ventilated by a common ventilation unit, whose return draws the zones'
    // air through the plenum, rather than each unit taking its own outdoor air.
    bool ventUnit = false;
    // The heating coil's control; none takes the cooling coil's.
    std::optional<SupplyAirTempControl> heatControl = std::nullopt;
    FanConfiguration fanPosition = FanConfiguration::BlowThrough;
    // The stored minimum airflow of a constant-volume terminal, as a share of its design
    // airflow (StoredMinimumShares).
    float minimum = kVAVMinimumShare;
    float reset = kResetTemp;  // F, the cooling reset temperature
    bool wholeYear = false;    // every day of the year rather than a day of every month
};

std::string Describe(const Case& c) {
    static const char* const air[] = {"no outdoor air", "minimum outdoor air", "100% outdoor air"};
    std::ostringstream o;
    o << "type " << ToStored(c.type) << ", control " << ToStored(c.control) << ", supply "
      << c.supply << " F under RC " << c.reset << " F, fan " << (c.cycled ? "cycled" : "on") << ", "
      << air[static_cast<int>(c.air)] << ", heating " << (c.heating ? "present" : "absent")
      << ", fans " << (c.smallFans ? "smaller" : "sized")
      << (c.designHeatingDay ? ", design heating day" : "");
    if (c.terminal) o << ", terminal " << ToStored(*c.terminal);
    if (c.plenum != 1.0f) o << ", plenum gain x" << c.plenum;
    if (c.ventUnit) o << ", common ventilation unit";
    if (c.heatControl) o << ", heating control " << ToStored(*c.heatControl);
    if (c.fanPosition == FanConfiguration::DrawThrough) o << ", draw-through";
    o << ", stored minimum " << c.minimum << " of the design airflow";
    return o.str();
}

// The pairs of cooling and heating controls the editor offers a type (its cooling coil
// present, as in every case): each cooling control with each heating control it allows.
std::vector<std::pair<SupplyAirTempControl, SupplyAirTempControl>> ControlPairsOf(SystemType t) {
    std::vector<std::pair<SupplyAirTempControl, SupplyAirTempControl>> pairs;
    for (SupplyAirTempControl cool : CoolingControlsOffered(t))
        for (SupplyAirTempControl heat : HeatingControlsOffered(t, true, cool))
            pairs.emplace_back(cool, heat);
    return pairs;
}
// The supply fan positions the editor offers a type in any class a system of it can have.
std::vector<FanConfiguration> FanPositionsOf(SystemType t) {
    std::vector<FanConfiguration> out;
    for (EquipmentClass c : KindMembers<EquipmentClass>::members) {
        if (IsTerminalUnitClass(c) != IsTerminalUnitSystem(t)) continue;
        for (FanConfiguration f : SupplyFanPositionsOffered(t, c))
            if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    }
    return out;
}
// The terminals of a type's cases: each one the editor offers, or the type's usual one where it
// offers none.
std::vector<std::optional<SupplyTerminal>> TerminalsOf(SystemType t) {
    std::vector<std::optional<SupplyTerminal>> out(TerminalsOffered(t).begin(),
                                                   TerminalsOffered(t).end());
    if (out.empty()) out.emplace_back(std::nullopt);
    return out;
}

// The cases of one system type: every value of every axis, and every pair of values of two
// axes, in some case (greedy covering of the full product, which is deterministic).
std::vector<Case> CasesOf(SystemType type) {
    const auto controls = ControlPairsOf(type);
    const auto terminals = TerminalsOf(type);
    const auto fans = FanPositionsOf(type);
    constexpr int kAxes = 9, kMost = 16;  // axes, and the most values an axis has
    const std::array<int, kAxes> size = {static_cast<int>(controls.size()),
                                         static_cast<int>(std::size(kSupplyTemps)),
                                         2,
                                         static_cast<int>(std::size(kOutdoorAir)),
                                         2,
                                         2,
                                         2,
                                         static_cast<int>(terminals.size()),
                                         static_cast<int>(fans.size())};
    using Pick = std::array<int, kAxes>;
    std::vector<Pick> all;
    Pick p{};
    for (;;) {
        all.push_back(p);
        int a = 0;
        while (a < kAxes && ++p[static_cast<std::size_t>(a)] == size[static_cast<std::size_t>(a)])
            p[static_cast<std::size_t>(a++)] = 0;
        if (a == kAxes) break;
    }
    // A pair (axis a at value u, axis b at value w) as one index.
    const auto pairIndex = [](int a, int u, int b, int w) {
        return ((a * kMost + u) * kAxes + b) * kMost + w;
    };
    std::vector<bool> wanted(kAxes * kMost * kAxes * kMost, false), covered(wanted.size(), false);
    for (int a = 0; a < kAxes; ++a)
        for (int b = a + 1; b < kAxes; ++b)
            for (int u = 0; u < size[static_cast<std::size_t>(a)]; ++u)
                for (int w = 0; w < size[static_cast<std::size_t>(b)]; ++w)
                    wanted[static_cast<std::size_t>(pairIndex(a, u, b, w))] = true;
    const auto gain = [&](const Pick& q) {
        int n = 0;
        for (int a = 0; a < kAxes; ++a)
            for (int b = a + 1; b < kAxes; ++b) {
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
        for (int a = 0; a < kAxes; ++a)
            for (int b = a + 1; b < kAxes; ++b)
                covered[static_cast<std::size_t>(pairIndex(a, q[static_cast<std::size_t>(a)], b,
                                                           q[static_cast<std::size_t>(b)]))] = true;
        const auto& [cool, heat] = controls[static_cast<std::size_t>(q[0])];
        Case c{type,
               cool,
               kSupplyTemps[static_cast<std::size_t>(q[1])],
               q[2] == 1,
               kOutdoorAir[static_cast<std::size_t>(q[3])],
               q[4] == 1,
               q[5] == 1,
               q[6] == 1,
               terminals[static_cast<std::size_t>(q[7])]};
        c.heatControl = heat;
        c.fanPosition = fans[static_cast<std::size_t>(q[8])];
        cases.push_back(c);
    }
    return cases;
}

bool ConstantVolume(SupplyTerminal t);

// The minimums (shares of the design airflow) a constant-volume zone's terminal is stored
// with in every case: the least the editor takes (the zone's minimum-airflow field at its
// lower limit, in cfm of a zone of design airflow `design`) and the share the fixture's
// variable-volume zones take. Neither is an airflow the terminal gives.
std::vector<float> StoredMinimumShares(float design) {
    const auto& field = items::ZoneData::TheSchema().Field(items::ZoneData::fMinAirflowValue);
    return {static_cast<float>(field.minValue) / design, kVAVMinimumShare};
}

// The system of one case, built as the year test builds its fixture with the case's inputs.
void BuildCase(TestEngine& e, const Case& c, int zones) {
    const int type = static_cast<int>(ToStored(c.type));
    BuildSystem(e, type, zones);
    if (c.terminal)
        for (int i = 1; i <= zones; ++i) e.Sei()(i).TermType(*c.terminal);
    // A stored minimum below the design airflow, which a constant-volume terminal ignores.
    for (int i = 1; i <= zones; ++i)
        if (ConstantVolume(e.Sei()(i).TermType()))
            e.Sei()(i).MinFlow(c.minimum * e.Sei()(i).MaxCFM());
    e.ASSupplyDuctHeatGain(3.0f);
    e.ASSupplyDuctLeakRate(4.0f);
    e.ASCoolSysSupAirReset(c.control);
    e.ASHeatSysSupAirReset(c.heatControl.value_or(c.control));
    e.ASSupplyFan().Configuration(c.fanPosition);
    e.ASCoolSysResetTemp(c.reset);
    e.ASCoolingSupplyTemp(c.supply);
    e.ASCoolSysFanCycled(c.cycled);
    e.ASHeatSysFanCycled(c.cycled);
    e.ASHeatSysUsed(c.heating);
    e.ASVentCommonSys(c.ventUnit);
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
    int units = 0;        // zone-hours whose unit's air did not carry what the zone was solved with
    int terminalAir = 0;  // hours a terminal's air broke its rule
    int unitRun = 0;      // zone-hours a cycled zone unit's run did not follow its zone's load
    int plenum = 0;       // hours whose plenum gain goes elsewhere than the air and the zones below
    // The worst excess over the tolerance (Btu/h) of the air loop's and the terminals' open
    // hours, and the most zones of an hour whose terminal air broke its rule.
    double airWorst = 0.0, terminalsWorst = 0.0;
    int terminalAirWorst = 0;
    std::string first;
    void Note(const std::string& what) {
        if (first.empty()) first = what;
    }
};

// Terminals whose zone takes its design airflow whatever its load: the diffusers, the
// constant-volume mixing boxes and the induction unit (the terminals that neither throttle
// like a VAV box or mixing box nor cycle like a fan coil or VVT damper).
bool ConstantVolume(SupplyTerminal t) {
    return !IsVAVBoxTerminal(t) && t != SupplyTerminal::VAVMixingBox && t != SupplyTerminal::VVT &&
           t != SupplyTerminal::FanCoil;
}

// The zones of an hour whose terminal's air breaks its rule: no terminal delivers more primary
// air than its design airflow, nor any while the supply fans are off; a constant-volume terminal
// ignores the zone's load and its stored minimum, so in an hour the central fan runs every one of
// them delivers the same share of its design airflow (what the fans and leakage leave); only a
// terminal with a reheat coil reheats.
int TerminalRuleBroken(TestEngine& e, bool fansCut, std::string& what) {
    const long zones = e.ASNumZones();
    int broken = 0;
    double share = -1.0;
    for (long i = 1; i <= zones; ++i) {
        const CSimEngineInput& s = e.Sei()(i);
        const CCurrentZoneState& c = e.Curr()(i);
        const SupplyTerminal term = s.TermType();
        std::string why;
        if (c.VPrimary() > 1.001f * s.MaxCFM() + 0.5f || c.VPrimary() < 0.0f)
            why = "primary air " + std::to_string(c.VPrimary()) + " cfm";
        if (c.QReheat() > 0.5f && !HasReheat(term)) why = "reheat without a reheat coil";
        // Primary air comes from the supply fans: none in an hour they move none.
        if (c.VPrimary() > 0.0f && e.SeoVFan1() <= 0.0f && e.SeoVFan2() <= 0.0f)
            why = "primary air " + std::to_string(c.VPrimary()) + " cfm with the fans off";
        // The three-deck multizone mixes its decks to the zone's need beyond what bypass air
        // gives: a zone in its dead band, its decks on both sides of it, is given air that
        // takes nothing out of it and puts nothing in (bypass air alone would give it the
        // fan's heat).
        const float hotSide = std::max(e.Outputs().SeoTHotDeck, e.SeoTFan1());
        if (e.ASSystemType() == SystemType::ThreeDeckMultizone && e.SeoVFan1() > 0.0f &&
            c.OpMode() == SimRangeDeadBand && e.Outputs().SeoTColdDeck < c.TZone() - 0.5f &&
            hotSide > c.TZone() + 0.5f && std::fabs(c.ER()) > 2.0f + 1e-4f * std::fabs(c.Qz()))
            why = "dead-band zone given " + std::to_string(-c.ER()) + " Btu/h by its decks";
        // A series fan-powered box's fan runs whenever the central fan does, moving the
        // zone's design airflow (primary air and plenum air together) for at least the share
        // of the hour the unit runs (outside it the box fan may run on plenum air alone).
        const float runs = s.MaxCFM() * e.HourRunShare(), tol = 1e-3f * s.MaxCFM() + 0.5f;
        if (term == SupplyTerminal::SeriesFanPoweredBox && e.SeoVFan1() > 0.0f &&
            (c.VZone() < runs - tol || c.VZone() > s.MaxCFM() + tol))
            why = "series box moved " + std::to_string(c.VZone()) + " cfm, its design " +
                  std::to_string(s.MaxCFM()) + " over the run share " +
                  std::to_string(e.HourRunShare());
        // A VAV box throttles its primary air between its minimum and its design airflow:
        // while the central fan runs (and the fans move what the boxes ask), it gives at least
        // its minimum for the share of the hour the unit runs.
        if (IsVAVBoxTerminal(term) && !fansCut && e.SeoVFan1() > 0.0f &&
            c.VPrimary() < s.MinFlow() * e.HourRunShare() - 1e-3f * s.MaxCFM() - 0.5f)
            why = "VAV box gave " + std::to_string(c.VPrimary()) + " cfm under its minimum " +
                  std::to_string(s.MinFlow()) + " over the run share " +
                  std::to_string(e.HourRunShare());
        if (ConstantVolume(term) && e.SeoVFan1() > 0.0f) {
            const double k = c.VPrimary() / s.MaxCFM();
            if (share < 0.0) share = k;
            if (std::fabs(k - share) > 1e-3) why = "constant-volume share " + std::to_string(k);
        }
        if (!why.empty()) {
            ++broken;
            if (what.empty()) what = "zone " + std::to_string(i) + ": " + why;
        }
    }
    return broken;
}

void RunCase(const Case& c, Tally& t, ErrorLog& log) {
    const SimSystemCategory path = CategoryOf(c.type);
    // A single-zone unit and tempering ventilation serve one zone.
    const bool one =
        c.type == SystemType::SingleZoneCAV || c.type == SystemType::TemperingVentilation;
    const int zones = one ? 1 : 4;
    TestEngine e;
    log.Attach(e.OnError);
    BuildCase(e, c, zones);
    SimBoolArray reheat(1, zones), unitHeat(1, zones);
    // Reheat is available, as the run gives it, to the zones whose terminal has a reheat coil.
    for (int i = 1; i <= zones; ++i) {
        reheat(i) = c.heating && HasReheat(e.Sei()(i).TermType()) ? SimTrue : SimFalse;
        unitHeat(i) = SimFalse;
    }
    const float latUA = e.RhoHfg() * 50.0f * static_cast<float>(zones);
    // Zone analysis and terminals of central systems with plain terminals: the zone side.
    const bool central =
        path == SimSystemCategory::SingleDeck || path == SimSystemCategory::OneFanDualDeck ||
        path == SimSystemCategory::TwoFanDualDuct || path == SimSystemCategory::VVT;
    std::vector<double> X;
    double ceiling = 0;  // Btu/h, the plenum's gain of the hour before that no air carried off
    std::vector<int> days(std::begin(kDays), std::end(kDays));
    if (c.wholeYear) {
        days.clear();
        for (int d = 0; d < 365; ++d) days.push_back(d);
    }
    for (int day : days) {
        for (int h = 0; h < 24; ++h) {
            const int hour = day * 24 + h;
            const SyntheticHour s = HourOfYear(hour);
            const float qPlenum = c.plenum * s.plenum;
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
            RoomTermsBefore(e, c.designHeatingDay, X, ceiling);
            const float sysLat = s.latent * static_cast<float>(zones) + latUA * s.wamb;
            ++t.hours;
            if (!e.Calculate(c.designHeatingDay ? DesignHeating : DesignCooling, s.occupied, s.tamb,
                             s.wamb, 28, sysSens, sysLat, latUA, unitHeat, reheat, qPlenum, 1)) {
                ++t.failed;
                ceiling = 0;
                e.ResetInitialConditions();
                continue;
            }
            const std::string at = Describe(c) + ", hour " + std::to_string(hour) + ": ";
            // The air loop, to the tolerances of the year test.
            const HourBalance b = BalanceOfHour(e, sysLat, latUA);
            const double floor = 4.0 + 2.0 * zones;
            const double airOver =
                std::fabs(b.sensible.residual) - (1e-4 * b.sensible.largest + floor);
            if (airOver > 0.0) {
                ++t.air;
                t.airWorst = std::max(t.airWorst, airOver);
                t.Note(at + "air loop " + std::to_string(b.sensible.residual) + " Btu/h of " +
                       std::to_string(b.sensible.largest));
            }
            const double carried = 2e-6 * e.RhoHfg() * e.SeoVFan1() * e.SeoWReturn();
            if (std::fabs(b.latent.residual) > 1e-4 * std::max(b.latent.largest, 1.0) + carried) {
                ++t.airLatent;
                t.Note(at + "latent " + std::to_string(b.latent.residual) + " Btu/h");
            }
            // The air through the plenum takes at most its gain, and all of it in an hour its
            // air runs throughout (a central fan, VVT's occupied hours mode after mode, a
            // ventilation unit's) unless the plenum is held at the model's limits; what it
            // leaves reaches the zones below in the next hour, where the rooms' balance holds
            // it.
            const PlenumHour p = PlenumOfHour(e, qPlenum);
            const double tol = 1e-4 * std::fabs(qPlenum) + floor;
            const bool throughout = central ? s.occupied && e.SeoVFan1() > 0.0f &&
                                                  (!c.cycled || path == SimSystemCategory::VVT)
                                            : e.SeoVReturnDuct() > 0.0f;
            const bool limited = e.SeoTPlen() <= 30.0f || e.SeoTPlen() >= 130.0f;
            if (p.Carried() < std::min(0.0, static_cast<double>(qPlenum)) - tol ||
                p.Carried() > std::max(0.0, static_cast<double>(qPlenum)) + tol ||
                (throughout && !limited && std::fabs(p.left) > tol)) {
                ++t.plenum;
                t.Note(at + "plenum gain " + std::to_string(qPlenum) + ", air took " +
                       std::to_string(p.Carried()) + " Btu/h");
            }
            // The plenum reads within the model's limits in every hour, also one no air
            // passes through (it then stands at the air of the zones below it).
            if (e.SeoTPlen() < 30.0f - 1e-3f || e.SeoTPlen() > 130.0f + 1e-3f) {
                ++t.plenum;
                t.Note(at + "plenum reads " + std::to_string(e.SeoTPlen()) + " F");
            }
            ceiling = p.left;
            const ZoneSide z = ZoneSideOfHour(e, X);
            // Float rounding of the room's terms (up to 1e5 Btu/h) and of the zone
            // temperature (1e-5 F over g0 of 1,200).
            if (std::fabs(z.room.residual) > 2e-6 * z.room.largest * zones + 1.0) {
                ++t.room;
                t.Note(at + "rooms " + std::to_string(z.room.residual) + " Btu/h");
            }
            const double termOver =
                std::fabs(z.terminals.residual) - (1e-4 * z.terminals.largest + floor);
            if (central && termOver > 0.0) {
                ++t.terminals;
                t.terminalsWorst = std::max(t.terminalsWorst, termOver);
                t.Note(at + "terminals " + std::to_string(z.terminals.residual) + " Btu/h of " +
                       std::to_string(z.terminals.largest));
            }
            std::string rule;
            const int brokenZones = central ? TerminalRuleBroken(e, c.smallFans, rule) : 0;
            if (brokenZones > 0) {
                ++t.terminalAir;
                t.terminalAirWorst = std::max(t.terminalAirWorst, brokenZones);
                t.Note(at + "terminal air " + rule);
            }
            // A zone unit cycled for part of the hour gives its zone what the zone needs to
            // stay at its set point: the run follows the load, so the zone sits at the set
            // point of the coil that ran, to its throttling range.
            if (path == SimSystemCategory::ZoneUnits && c.cycled)
                for (int i = 1; i <= zones; ++i) {
                    const CSimEngineInput& si = e.Sei()(i);
                    const CCurrentZoneState& zc = e.Curr()(i);
                    if (!(zc.VZone() > 0.5f) || zc.VZone() > 0.999f * si.MaxCFM()) continue;
                    const bool cooled = zc.CoolCoilSens() > 1.0f, heated = zc.HeatCoilTot() > 1.0f;
                    if (cooled == heated) continue;
                    const float sp = cooled ? (s.occupied ? si.TOccCool() : si.TUnoccCool())
                                            : (s.occupied ? si.TOccHeat() : si.TUnoccHeat());
                    if (std::fabs(zc.TZone() - sp) > si.TstatRange() + 0.05f) {
                        ++t.unitRun;
                        t.Note(at + "zone " + std::to_string(i) + " unit cycled at " +
                               std::to_string(zc.VZone()) + " cfm, zone " +
                               std::to_string(zc.TZone()) + " F against " + std::to_string(sp));
                    }
                }
            if (z.unitsOpen > 0) {
                t.units += z.unitsOpen;
                t.Note(at + "zone unit air " + std::to_string(z.unitWorst) + " Btu/h short");
            }
            e.ResetInitialConditions();
        }
    }
}

class SimZoneToCoil : public ::testing::TestWithParam<SystemType> {};

// A fault still open in a case: the check it fails, with the hours it failed in and its worst
// excess when it was entered (upper bounds), and why it is open. Such a case passes while it
// fails exactly its listed checks within their bounds; once a listed check closes, the case
// fails until its entry is taken out (the list only shrinks).
struct KnownOpenCheck {
    std::string caseText;  // Describe() of the case
    std::string check;     // "air loop", "terminals" or "terminal air"
    int hours;
    double worst;  // Btu/h over the tolerance; for terminal air the most zones of an hour
    const char* reason;
};

// The checks of a case's tally against its known-open entries; empty when they agree.
std::string AgainstKnownOpen(const Case& c, const Tally& t,
                             const std::vector<KnownOpenCheck>& known) {
    struct Count {
        const char* check;
        int hours;
        double worst;
    };
    const Count counts[] = {
        {"failed", t.failed, 0.0},
        {"air loop", t.air, t.airWorst},
        {"latent", t.airLatent, 0.0},
        {"rooms", t.room, 0.0},
        {"terminals", t.terminals, t.terminalsWorst},
        {"plenum", t.plenum, 0.0},
        {"zone-unit zone-hours", t.units, 0.0},
        {"terminal air", t.terminalAir, static_cast<double>(t.terminalAirWorst)},
        {"cycled zone-unit zone-hours", t.unitRun, 0.0}};
    const std::string text = Describe(c);
    std::string s;
    for (const Count& n : counts) {
        const KnownOpenCheck* k = nullptr;
        for (const KnownOpenCheck& e : known)
            if (e.caseText == text && e.check == n.check) k = &e;
        if (k == nullptr && n.hours > 0)
            s += "\n" + text + ": " + n.check + " " + std::to_string(n.hours) + " hours, worst " +
                 std::to_string(n.worst);
        else if (k != nullptr && (n.hours > k->hours || n.worst > k->worst))
            s += "\n" + text + ": " + n.check + " " + std::to_string(n.hours) + " hours, worst " +
                 std::to_string(n.worst) + ", worse than its known-open bounds";
        else if (k != nullptr && n.hours == 0)
            s += "\n" + text + ": " + n.check +
                 " listed as known open but closes now; take its entry out";
    }
    return s;
}

void ExpectEveryCaseCloses(const std::vector<Case>& cases,
                           const std::vector<KnownOpenCheck>& known = {}) {
    ErrorLog log;
    int open = 0;
    std::vector<Case> all;
    for (const Case& c : cases)
        for (float share : StoredMinimumShares(testing_airsim::kZoneDesignCFM)) {
            all.push_back(c);
            all.back().minimum = share;
        }
    std::vector<std::string> texts;
    for (const Case& c : all) {
        Tally t;
        RunCase(c, t, log);
        EXPECT_GT(t.hours, 0);
        texts.push_back(Describe(c));
        const std::string against = AgainstKnownOpen(c, t, known);
        if (!against.empty()) {
            if (++open <= 6)
                ADD_FAILURE() << Describe(c) << ": of " << t.hours << " hours " << t.failed
                              << " failed, " << t.air << " air loop, " << t.airLatent << " latent, "
                              << t.room << " rooms, " << t.terminals << " terminals, " << t.plenum
                              << " plenum, " << t.units << " zone-unit zone-hours not closing, "
                              << t.terminalAir << " terminal air, " << t.unitRun
                              << " cycled zone-unit zone-hours off their set point; first "
                              << t.first << against;
        }
    }
    EXPECT_EQ(open, 0) << "of " << all.size() << " cases";
    for (const KnownOpenCheck& k : known)
        EXPECT_NE(std::find(texts.begin(), texts.end(), k.caseText), texts.end())
            << "a known-open entry names no case: " << k.caseText;
    EXPECT_TRUE(log.events.empty())
        << log.events.front().Method << " " << log.events.front().Description;
}

TEST_P(SimZoneToCoil, EveryHourOfEveryCaseCloses) { ExpectEveryCaseCloses(CasesOf(GetParam())); }

// Every member of the system type kind, one test each.
INSTANTIATE_TEST_SUITE_P(AllSystemTypes, SimZoneToCoil,
                         ::testing::ValuesIn(KindMembers<SystemType>::members),
                         [](const ::testing::TestParamInfo<SystemType>& info) {
                             return "Type" + std::to_string(ToStored(info.param));
                         });

// A VAV system's zones on each fan-powered box the terminal kind holds: the boxes' plenum air
// and fans are in the zones' balance, over the VAV system's cases.
class SimZoneToCoilFanBoxes : public ::testing::TestWithParam<SupplyTerminal> {};
TEST_P(SimZoneToCoilFanBoxes, EveryHourOfEveryCaseCloses) {
    std::vector<Case> cases = CasesOf(SystemType::VAV);
    for (Case& c : cases) c.terminal = GetParam();
    ExpectEveryCaseCloses(cases);
}
std::vector<SupplyTerminal> FanPoweredBoxes() {
    std::vector<SupplyTerminal> out;
    for (SupplyTerminal t : KindMembers<SupplyTerminal>::members)
        if (IsFanPoweredBox(t)) out.push_back(t);
    return out;
}
INSTANTIATE_TEST_SUITE_P(Boxes, SimZoneToCoilFanBoxes, ::testing::ValuesIn(FanPoweredBoxes()),
                         [](const ::testing::TestParamInfo<SupplyTerminal>& info) {
                             return "Terminal" + std::to_string(ToStored(info.param));
                         });

// The return plenum's gain in every hour of every system type, with its ordinary terminals
// and a VAV system's with each fan-powered box: the fan cycled or on, heating present or
// absent, no or minimum outdoor air, and zone equipment with and without a common ventilation
// unit, every combination, with a plenum gain three times the synthetic year's. A cycled
// hour's air carries the gain for its running share only, and an hour no air passes through
// the plenum (a central fan off without boxes, a ventilation unit off or none) carries none:
// the rest reaches the zones below in the next hour.
std::vector<Case> PlenumCasesOf(SystemType type) {
    std::vector<std::optional<SupplyTerminal>> terminals = {std::nullopt};
    if (type == SystemType::VAV)
        for (SupplyTerminal t : KindMembers<SupplyTerminal>::members)
            if (IsFanPoweredBox(t)) terminals.emplace_back(t);
    std::vector<bool> ventUnits = {false};
    if (HasZoneEquipment(type)) ventUnits.push_back(true);
    std::vector<Case> cases;
    for (const std::optional<SupplyTerminal>& terminal : terminals)
        for (bool ventUnit : ventUnits)
            for (bool cycled : {false, true})
                for (bool heating : {false, true})
                    for (OutdoorAir air : {OutdoorAir::None, OutdoorAir::Minimum}) {
                        Case c{type,    CoolingControlsOffered(type).front(),
                               58.0f,   cycled,
                               air,     heating,
                               false,   false,
                               terminal};
                        c.plenum = 3.0f;
                        c.ventUnit = ventUnit;
                        cases.push_back(c);
                    }
    return cases;
}
class SimPlenumToZones : public ::testing::TestWithParam<SystemType> {};
TEST_P(SimPlenumToZones, EveryHourPutsThePlenumGainInTheAirOrTheZonesBelow) {
    ExpectEveryCaseCloses(PlenumCasesOf(GetParam()));
}
INSTANTIATE_TEST_SUITE_P(AllSystemTypes, SimPlenumToZones,
                         ::testing::ValuesIn(KindMembers<SystemType>::members),
                         [](const ::testing::TestParamInfo<SystemType>& info) {
                             return "Type" + std::to_string(ToStored(info.param));
                         });

// The generated domain holds every value of every axis and every pair of them.
TEST(SimZoneToCoilDomain, CoversEveryPairOfAxisValues) {
    for (SystemType t : KindMembers<SystemType>::members) {
        const std::vector<Case> cases = CasesOf(t);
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
        // Every pair of controls the editor offers with every terminal and every fan position.
        for (const auto& pair : ControlPairsOf(t)) {
            // Named copies: a lambda may not capture a structured binding (clang).
            const auto cool = pair.first;
            const auto heat = pair.second;
            for (const std::optional<SupplyTerminal>& term : TerminalsOf(t))
                EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [&](const Case& c) {
                    return c.control == cool && c.heatControl == heat && c.terminal == term;
                })) << ToStored(t);
            for (FanConfiguration f : FanPositionsOf(t))
                EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [&](const Case& c) {
                    return c.control == cool && c.heatControl == heat && c.fanPosition == f;
                })) << ToStored(t);
        }
        // At least the product of the two largest axes, far below the whole product.
        const std::size_t pairs = ControlPairsOf(t).size();
        EXPECT_GE(cases.size(), std::size(kSupplyTemps) * std::max<std::size_t>(pairs, 3));
        EXPECT_LT(cases.size(), std::max<std::size_t>(pairs, 4) * std::size(kSupplyTemps) * 6);
    }
}

// ---- The faults the balance found, each on the smallest system that shows it ----

// A run of steady hours: zones with constant gains (odd and even zones apart) in still
// outdoor air, no outdoor air, plenum or duct gain, so that what the rooms give up plus the
// fans' heat and the heaters' output is what the cooling coils take out, hour by hour.
struct SteadyRun {
    double rooms = 0, fans = 0, heat = 0, cool = 0, duct = 0;
    double Gap() const { return rooms + fans + heat + duct - cool; }
    double Scale() const {
        return std::max({std::fabs(rooms), fans + heat + cool + std::fabs(duct), 1.0});
    }
};
template <class Setup>
SteadyRun RunSteady(int type, int zones, float gains, float spread, float tamb, int hours,
                    Setup&& setup) {
    TestEngine e;
    BuildSystem(e, type, zones);
    e.ASVentCFM(0.0f);
    e.ASEconomizerType(EconomizerControl::None);
    e.ASSupplyDuctHeatGain(0.0f);
    setup(e);
    e.SetInitialConditions();
    ErrorLog log;
    log.Attach(e.OnError);
    SimBoolArray reheat(1, zones), unitHeat(1, zones);
    for (int i = 1; i <= zones; ++i) {
        reheat(i) = e.ASHeatSysUsed() ? SimTrue : SimFalse;
        unitHeat(i) = SimFalse;
    }
    const CPsychrometrics& p = Psychrometrics();
    const float wamb = static_cast<float>(p.HumRatio(14.696, p.SatPressure(45.0)));
    std::vector<double> X;
    SteadyRun r;
    const double kw = airsim::kBtuPerKW;
    for (int hour = 0; hour < hours; ++hour) {
        AllCoilsAvailable(e);
        e.ASHtgCoilAvail(e.ASHeatSysUsed());
        float sysSens = 0;
        for (int i = 1; i <= zones; ++i) {
            e.Curr()(i).Qz(gains + (i % 2 == 1 ? spread : -spread));
            sysSens += e.Curr()(i).Qz();
        }
        RoomTermsBefore(e, false, X);
        EXPECT_TRUE(
            e.Calculate(DesignCooling, true, tamb, wamb, 0, sysSens, 0, 0, unitHeat, reheat, 0, 1));
        const SimSeo& o = e.Outputs();
        for (int i = 1; i <= zones; ++i)
            r.rooms += X[static_cast<std::size_t>(i - 1)] - e.Sei()(i).g0() * e.Curr()(i).TZone();
        r.fans += kw * (o.SeoPFan1 + o.SeoPFan2 + o.SeoPReturnFan + o.SeoPTermFan);
        r.heat += o.SeoQHeat + o.SeoQPreheat + o.SeoQReheat + o.SeoQTermHeat + o.SeoQSpaceHeat;
        r.cool += o.SeoQSensCoolCoil + o.SeoQSensPrecool + o.SeoQZoneCool;
        r.duct += o.SeoQDuctHeat;
        e.ResetInitialConditions();
    }
    EXPECT_TRUE(log.events.empty());
    return r;
}

// A single-zone unit whose zone sits in its dead band with the fan on: the dead-band rule's
// deck runs from the reset temperature RC to RH, while the air side holds the coil at the
// supply temperature or above. A 1,000 cfm zone with a steady 4,000 Btu/h: the coil took 52 %
// less than the zone gave at a 70 F supply over a 60 F RC, and a 75 F RC over a 70 F supply
// credited the zone with heat no coil gave. Every control the editor offers the unit.
TEST(SimDeadBandDeck, TheCoilsTakeWhatTheZoneGivesWhereverRCIs) {
    struct Temps {
        float supply, rc;
    };
    for (SupplyAirTempControl control : CoolingControlsOffered(SystemType::SingleZoneCAV))
        for (const Temps t : {Temps{55, 60}, Temps{60, 60}, Temps{65, 60}, Temps{70, 60},
                              Temps{74, 60}, Temps{70, 75}, Temps{62, 35}})
            for (bool heating : {true, false}) {
                const SteadyRun r = RunSteady(1, 1, 4000.0f, 0.0f, 75.0f, 72, [&](TestEngine& e) {
                    e.ASCoolSysSupAirReset(control);
                    e.ASHeatSysSupAirReset(control);
                    const bool cycled = control == SupplyAirTempControl::ConstantTempFanCycled;
                    e.ASCoolSysFanCycled(cycled);
                    e.ASHeatSysFanCycled(cycled);
                    e.ASCoolingSupplyTemp(t.supply);
                    e.ASCoolSysResetTemp(t.rc);
                    e.ASHeatSysUsed(heating);
                });
                EXPECT_LT(std::fabs(r.Gap()), 1e-4 * r.Scale())
                    << "control " << ToStored(control) << ", supply " << t.supply << " F, RC "
                    << t.rc << " F, heating " << heating << ": rooms " << r.rooms << ", fans "
                    << r.fans << ", heat " << r.heat << ", cooling " << r.cool << " Btu";
            }
}

// A single-zone unit whose reset temperature RC is above its constant supply (75 or 80 F
// against 70 F): the dead band's deck ran from RH down to RC at the cooling set point, while
// the cooling range gives the neutral air there (no coil heats a zone that asks for
// cooling). On cold days with outdoor air the neutral air falls below RC, the deck jumped at
// the set point, and a zone on it went round the dead band and the cooling range until the
// hour's passes ran out, given air the unit did not then deliver: 7 to 23 hours of a year
// credited the zone with heat no coil gave. Under the outdoor-air reset the cooling range
// gives the schedule's temperature at the set point, the supply temperature below its
// outdoor range, while the dead band's deck still ran to RC: two hours of the year near 39 F
// outdoors went round the two ranges (117 and 72 Btu/h not closing). A year of the synthetic
// weather, one zone of 1,000 cfm with a steady 4,000 Btu/h, heating present, minimum outdoor
// air; every control the editor offers the unit.
TEST(SimDeadBandDeck, AResetTemperatureAboveTheNeutralAirGivesNoHeatNoCoilGave) {
    for (SupplyAirTempControl control : CoolingControlsOffered(SystemType::SingleZoneCAV)) {
        for (float rc : {75.0f, 80.0f}) {
            TestEngine e;
            BuildSystem(e, static_cast<int>(ToStored(SystemType::SingleZoneCAV)), 1);
            e.ASCoolSysSupAirReset(control);
            e.ASHeatSysSupAirReset(control);
            const bool cycled = control == SupplyAirTempControl::ConstantTempFanCycled;
            e.ASCoolSysFanCycled(cycled);
            e.ASHeatSysFanCycled(cycled);
            e.ASCoolingSupplyTemp(70.0f);
            e.ASCoolSysResetTemp(rc);
            e.ASSupplyDuctHeatGain(0.0f);
            e.SetInitialConditions();
            ErrorLog log;
            log.Attach(e.OnError);
            SimBoolArray reheat(1, 1), unitHeat(1, 1);
            reheat(1) = SimTrue;
            unitHeat(1) = SimFalse;
            std::vector<double> X;
            int open = 0;
            double credited = 0;
            for (int hour = 0; hour < 8760; ++hour) {
                const SyntheticHour s = HourOfYear(hour);
                AllCoilsAvailable(e);
                e.Curr()(1).Qz(4000.0f);
                RoomTermsBefore(e, false, X);
                ASSERT_TRUE(e.Calculate(DesignCooling, s.occupied, s.tamb, s.wamb, 7, 4000.0f, 0, 0,
                                        unitHeat, reheat, 0, 1));
                const HourBalance b = BalanceOfHour(e, 0, 0);
                const ZoneSide z = ZoneSideOfHour(e, X);
                if (std::fabs(b.sensible.residual) > 1e-4 * b.sensible.largest + 6.0 ||
                    std::fabs(z.room.residual) > 2e-6 * z.room.largest + 1.0) {
                    ++open;
                    credited += b.sensible.residual;
                }
                e.ResetInitialConditions();
            }
            EXPECT_EQ(open, 0) << "control " << ToStored(control) << ", RC " << rc
                               << " F: " << credited << " Btu in the hours not closing";
            EXPECT_TRUE(log.events.empty());
        }
    }
}

// A three-deck multizone without heating: a zone in its dead band extracts nothing, and its
// terminal must mix cold-deck air into the bypass air (return plus fan heat, warmer than the
// zone) to give it nothing; all bypass air put the fan's heat into the zone unaccounted.
TEST(SimThreeDeck, ADeadBandZoneIsGivenNoHeatByTheBypassAir) {
    const SteadyRun r = RunSteady(4, 4, 2000.0f, 2100.0f, 72.0f, 72, [&](TestEngine& e) {
        e.ASHeatSysUsed(false);
        e.ASCoolSysSupAirReset(SupplyAirTempControl::ConstantTempFanOn);
    });
    EXPECT_LT(std::fabs(r.Gap()), 1e-4 * r.Scale())
        << "rooms " << r.rooms << ", fans " << r.fans << ", cooling " << r.cool << " Btu";
    // The zone is held where the rooms put it: in the dead band, with nothing extracted.
    TestEngine e;
    BuildSystem(e, 4, 2);
    e.ASHeatSysUsed(false);
    e.ASVentCFM(0.0f);
    e.ASEconomizerType(EconomizerControl::None);
    e.SetInitialConditions();
    SimBoolArray none(1, 2);
    for (int i = 1; i <= 2; ++i) none(i) = SimFalse;
    for (int hour = 0; hour < 24; ++hour) {
        AllCoilsAvailable(e);
        e.ASHtgCoilAvail(false);
        e.Curr()(1).Qz(-100.0f);
        e.Curr()(2).Qz(8000.0f);
        ASSERT_TRUE(
            e.Calculate(DesignCooling, true, 72.0f, 0.006f, 0, 7900.0f, 0, 0, none, none, 0, 1));
        if (hour < 23) e.ResetInitialConditions();
    }
    const CCurrentZoneState& dead = e.Curr()(1);
    ASSERT_EQ(dead.OpMode(), SimRangeDeadBand) << dead.TZone();
    EXPECT_NEAR(dead.ER(), 0.0, 1.0);
    EXPECT_GT(e.Outputs().SeoVColdDeck, 0.0f);
}

// The dual-duct VAV units (one fan, two fans) on a cold night without heating: zones below
// the neutral temperature draw a sliver of hot-deck air, which was given all of the system's
// duct heat (hundredths of a cfm asked to leave the unit 88,000 F off); the heat came and went
// with the sliver pass after pass and the hour ended unsettled. And with the fan cycled and
// heating present: each deck runs for the share of the hour the unit runs, which was the
// cooling ratio for one deck and the heating ratio (1.028 of the hour) for the other.
TEST(SimDualDuctVAV, EveryHourClosesOnColdNightsAndCycledHours) {
    struct Run {
        const char* what;
        bool heating, cycled;
        float gains, spread, tamb;
    };
    for (SystemType t : {SystemType::OneFanDualDuctVAV, SystemType::TwoFanDualDuctVAV})
        for (const Run run : {Run{"cold night without heating", false, false, -2500, 900, 25},
                              Run{"cycled, zones heating and cooling", true, true, -6000, 9000, 45},
                              Run{"cycled, heating", true, true, -15000, 3000, 30}}) {
            const int type = static_cast<int>(ToStored(t));
            const SteadyRun r =
                RunSteady(type, 4, run.gains, run.spread, run.tamb, 48, [&](TestEngine& e) {
                    e.ASSupplyDuctHeatGain(3.0f);
                    e.ASSupplyDuctLeakRate(4.0f);
                    e.ASHeatSysUsed(run.heating);
                    e.ASCoolSysFanCycled(run.cycled);
                    e.ASHeatSysFanCycled(run.cycled);
                });
            EXPECT_LT(std::fabs(r.Gap()), 1e-4 * r.Scale())
                << "type " << type << ", " << run.what << ": rooms " << r.rooms << ", fans "
                << r.fans << ", heat " << r.heat << ", duct " << r.duct << ", cooling " << r.cool
                << " Btu";
        }
}

// A VVT hour whose fan runs only for its cooling share (an unoccupied hour: no ventilation-only
// air fills the rest): one zone of 1,000 cfm, no outdoor air, duct leakage or bypass, so that
// all the plenum's air while the fan runs is the zone's 1,000 cfm. The plenum then warms it by
// q / (1.08 x 1,000 cfm) whatever the share, and the return, the hour's mean airflow, takes the
// share's part of the gain; the off share's part passes through the ceiling in the next hour.
// Given the whole gain, the hour's mean return read the plenum 1 / share times too warm.
TEST(SimVVT, APartRunHourLeavesItsOffSharesPlenumGainForTheZoneBelow) {
    TestEngine e;
    BuildSystem(e, static_cast<int>(ToStored(SystemType::VVT)), 1);
    e.ASVentCFM(0.0f);
    e.ASEconomizerType(EconomizerControl::None);
    e.ASSupplyDuctHeatGain(0.0f);
    e.ASSupplyDuctLeakRate(0.0f);
    e.ASCoolSysBypassFlowRate(0.0f);
    e.SetInitialConditions();
    ErrorLog log;
    log.Attach(e.OnError);
    SimBoolArray flags(1, 1);
    flags(1) = SimFalse;
    const float q = 3000.0f;
    std::vector<double> X;
    double ceiling = 0;
    int partRun = 0;
    for (int hour = 0; hour < 12; ++hour) {
        AllCoilsAvailable(e);
        e.Curr()(1).Qz(9000.0f);
        RoomTermsBefore(e, false, X, ceiling);
        ASSERT_TRUE(
            e.Calculate(DesignCooling, false, 80.0f, 0.008f, 0, 9000.0f, 0, 0, flags, flags, q, 1));
        const SimSeo& o = e.Outputs();
        const double share = o.SeoVColdDeck / 1000.0;
        if (share > 0.05 && share < 0.95) {
            ++partRun;
            EXPECT_NEAR(o.SeoVReturn, o.SeoVColdDeck, 0.01) << "hour " << hour;
            EXPECT_NEAR(o.SeoTPlen - o.SeoTReturn, q / (1.08 * 1000.0), 0.01) << "hour " << hour;
            EXPECT_NEAR(e.PlenumHeatLeft(), q * (1.0 - share), 1.0) << "hour " << hour;
        }
        // The zone below is given what the plenum kept: its room gives up what it extracts.
        const ZoneSide z = ZoneSideOfHour(e, X);
        EXPECT_LT(std::fabs(z.room.residual), 2e-6 * z.room.largest + 1.0) << "hour " << hour;
        ceiling = PlenumOfHour(e, q).left;
        e.ResetInitialConditions();
    }
    EXPECT_GT(partRun, 6);
    EXPECT_TRUE(log.events.empty());
}

// VVT, the year test's fixture with a 55 and a 70 F supply and fans as large as the zones'
// sum or smaller: every zone is solved at the air its terminal gives it, also where the mode
// of the hour is too short for its need, the fan is cut to what it moves, or the fan stays
// off for a run below a minute, so that every room's heat is the extraction it reports. And
// every hour settles, its air loop closing: a zone near the deck took cooling air in one pass
// and none in the next, the neutral air following it, and 1 hour at 55 F and 4 to 5 at 70 F
// ended on whichever pass came last.
TEST(SimVVT, EveryZoneIsSolvedAtTheAirItGets) {
    for (float supply : {55.0f, 70.0f})
        for (float fans : {1.0f, 0.8f}) {
            TestEngine e;
            const int zones = 4;
            BuildSystem(e, static_cast<int>(ToStored(SystemType::VVT)), zones);
            e.ASCoolingSupplyTemp(supply);
            e.ASSupplyDuctHeatGain(3.0f);
            e.ASSupplyFan1CFM(fans * e.ASSupplyFan1CFM());
            e.SetInitialConditions();
            SimBoolArray flags(1, zones);
            for (int i = 1; i <= zones; ++i) flags(i) = SimFalse;
            std::vector<double> X;
            double ceiling = 0;  // the plenum's heat of the hour before, for the zones below
            int open = 0, unsettled = 0;
            for (int hour = 0; hour < 8760; ++hour) {
                const SyntheticHour s = HourOfYear(hour);
                AllCoilsAvailable(e);
                float sysSens = 0;
                for (int i = 1; i <= zones; ++i) {
                    e.Curr()(i).Qz(s.zoneLoad * (0.8f + 0.1f * static_cast<float>(i)));
                    sysSens += e.Curr()(i).Qz();
                }
                RoomTermsBefore(e, false, X, ceiling);
                ASSERT_TRUE(e.Calculate(DesignCooling, s.occupied, s.tamb, s.wamb, 28, sysSens,
                                        s.latent * static_cast<float>(zones), 0, flags, flags,
                                        s.plenum, 1));
                const ZoneSide z = ZoneSideOfHour(e, X);
                if (std::fabs(z.room.residual) > 2e-6 * z.room.largest * zones + 1.0) ++open;
                ceiling = PlenumOfHour(e, s.plenum).left;
                const HourBalance b = BalanceOfHour(e, s.latent * static_cast<float>(zones), 0);
                if (std::fabs(b.sensible.residual) > 1e-4 * b.sensible.largest + 4.0 + 2.0 * zones)
                    ++unsettled;
                e.ResetInitialConditions();
            }
            EXPECT_EQ(open, 0) << "supply " << supply << " F, fans " << fans << " of the sum";
            EXPECT_EQ(unsettled, 0) << "supply " << supply << " F, fans " << fans << " of the sum";
        }
}

// Fans as large as the zones' sum with 4 % duct leakage move 4 % less than the zones ask, and
// the terminals cut every zone's air to what they move: the zone, solved at its full air, is
// solved again at what it gets. Every central type with its ordinary terminal.
TEST(SimFanCut, AZoneWhoseAirIsCutIsSolvedAtTheAirItGets) {
    for (SystemType t : KindMembers<SystemType>::members) {
        const SimSystemCategory path = CategoryOf(t);
        if (path != SimSystemCategory::SingleDeck && path != SimSystemCategory::OneFanDualDeck &&
            path != SimSystemCategory::TwoFanDualDuct && path != SimSystemCategory::VVT)
            continue;
        const int type = static_cast<int>(ToStored(t));
        const SteadyRun r = RunSteady(type, 4, 9000.0f, 1500.0f, 80.0f, 48, [&](TestEngine& e) {
            e.ASSupplyDuctLeakRate(4.0f);
            if (t == SystemType::VVT) e.ASSupplyFan1CFM(3600.0f);
        });
        EXPECT_LT(std::fabs(r.Gap()), 1e-4 * r.Scale())
            << "type " << type << ": rooms " << r.rooms << ", fans " << r.fans << ", heat "
            << r.heat << ", cooling " << r.cool << " Btu";
    }
}

// A two-pipe fan coil in a heating month (its one loop hot: no cooling) whose zone gains far
// more than its envelope loses at 130 F: the zone is held at the model's limit, and the heat
// that would carry it beyond is reported as its unmet load rather than lost. Steady, the
// room's weighting factors give an envelope conductance of (g0 + g1 + g2) / (1 + p1) =
// 50 / 0.4 = 125 Btu/h F, so the hand figure is the gain less what the unit's air takes out
// less 125 x (130 - 75) F: 20,000 - ER - 6,875 Btu/h.
TEST(SimTwoPipeHeatingMonth, TheHeatTheLimitHoldsBackIsReportedUnmet) {
    TestEngine e;
    BuildSystem(e, static_cast<int>(ToStored(SystemType::TwoPipeFanCoil)), 1);
    e.ASVentCFM(0.0f);
    e.ASEconomizerType(EconomizerControl::None);
    e.Sei()(1).TermFanCFM(0.0f);  // the unit takes no outdoor air of its own
    e.SetInitialConditions();
    ErrorLog log;
    log.Attach(e.OnError);
    SimBoolArray reheat(1, 1), unitHeat(1, 1);
    reheat(1) = unitHeat(1) = SimFalse;
    const float gains = 20000.0f;
    const CPsychrometrics& p = Psychrometrics();
    const float wamb = static_cast<float>(p.HumRatio(14.696, p.SatPressure(30.0)));
    double unmetOfYear = 0.0;
    for (int hour = 0; hour < 300; ++hour) {
        AllCoilsAvailable(e);
        e.ASClgCoilAvail(false);
        e.Curr()(1).Qz(gains);
        ASSERT_TRUE(
            e.Calculate(DesignCooling, true, 40.0f, wamb, 0, gains, 0, 0, unitHeat, reheat, 0, 1));
        unmetOfYear += e.SensibleUnmet();
        if (hour < 299) e.ResetInitialConditions();
    }
    const CSimEngineInput& s = e.Sei()(1);
    const CCurrentZoneState& c = e.Curr()(1);
    EXPECT_FLOAT_EQ(c.TZone(), 130.0f);
    const double ua = (s.g0() + s.g1() + s.g2()) / (1.0 + s.p1());
    const double hand = gains - c.ER() - ua * (130.0 - s.TOccCool());
    EXPECT_GT(hand, 0.5 * gains);
    EXPECT_NEAR(c.Unmet(), hand, 1e-3 * gains) << "extraction " << c.ER();
    EXPECT_FLOAT_EQ(e.SensibleUnmet(), c.Unmet());
    // Every held hour's surplus is counted: the steady hours' alone exceed 200 of its figure.
    EXPECT_GT(unmetOfYear, 200.0 * hand);
    EXPECT_TRUE(log.events.empty());
}

// A packaged zone unit cycled for a zone just over its cooling set point: the run it needs
// falls below a minute, the unit is turned off, and the zone floats with nothing taken out of
// it. By hand, its room gives up X - g0 T = 0: T = X / g0 (X the room's terms before the hour,
// 75 F x 1,200 + the 200 Btu/h gain from a steady 75 F), 75.17 F. Before, the zone kept the
// extraction of the run it was denied and was shown at its set point.
TEST(SimZoneUnits, ARunBelowAMinuteTurnedOffLeavesTheZoneFloating) {
    for (SystemType t : KindMembers<SystemType>::members) {
        if (!IsTerminalUnitSystem(t)) continue;
        TestEngine e;
        BuildSystem(e, static_cast<int>(ToStored(t)), 1);
        e.ASVentCFM(0.0f);
        e.ASEconomizerType(EconomizerControl::None);
        e.ASCoolSysFanCycled(true);
        e.ASHeatSysFanCycled(true);
        e.SetInitialConditions();
        SimBoolArray reheat(1, 1), unitHeat(1, 1);
        reheat(1) = unitHeat(1) = SimFalse;
        const CPsychrometrics& p = Psychrometrics();
        const float wamb = static_cast<float>(p.HumRatio(14.696, p.SatPressure(50.0)));
        AllCoilsAvailable(e);
        e.Curr()(1).Qz(200.0f);
        std::vector<double> X;
        RoomTermsBefore(e, false, X);
        ASSERT_TRUE(
            e.Calculate(DesignCooling, true, 80.0f, wamb, 0, 200.0f, 0, 0, unitHeat, reheat, 0, 1));
        const CCurrentZoneState& c = e.Curr()(1);
        EXPECT_EQ(c.VZone(), 0.0f) << ToStored(t);
        EXPECT_EQ(c.ER(), 0.0f) << ToStored(t);
        EXPECT_NEAR(c.TZone(), X[0] / e.Sei()(1).g0(), 1e-4) << ToStored(t);
        EXPECT_GT(c.TZone(), e.Sei()(1).TOccCool()) << ToStored(t);
    }
}

// Dead bands whose reset temperature lies away from the supply: a single-zone unit at a 70 F
// supply reset toward 75 F, the fan on, and the three-deck multizone at 70 F reset toward
// 60 F, each a whole synthetic year. Every hour settles and closes from the zones to the coils.
TEST(HoldDomainDeadBand, EveryHourOfAResetAwayFromTheSupplySettles) {
    std::vector<Case> cases;
    for (const auto& [type, reset] : {std::pair{SystemType::SingleZoneCAV, 75.0f},
                                      std::pair{SystemType::ThreeDeckMultizone, 60.0f}}) {
        Case c{type,
               SupplyAirTempControl::ResetGreatestZoneDemand,
               70.0f,
               false,
               OutdoorAir::Minimum,
               true,
               false,
               false,
               std::nullopt};
        c.reset = reset;
        c.wholeYear = true;
        cases.push_back(c);
    }
    ExpectEveryCaseCloses(cases);
}

}  // namespace
}  // namespace m44
