// Zone analysis: zone temperatures and extraction rates from the room transfer function and
// the terminal characteristic of each operating range, with the supply-air reset and the
// fan request that follow from them.
#include <algorithm>
#include <cmath>

#include "engines/air_sim/CSimEngine.h"
#include "engines/air_sim/SimCategories.h"
#include "engines/air_sim/SimMath.h"
#include "platform/psychro/CPsychrometrics.h"

namespace m44 {

using airsim::CategoryOf;
using airsim::Clamp;
using airsim::Div;
using airsim::HasHotDeck;
using airsim::SimSystemCategory;

namespace {
inline bool Flag(const SimBoolArray& a, long i) { return a(i) != 0; }
// Central systems whose decks are reset from the needs of all their zones.
inline bool ResetsFromAllZones(SimSystem_Types t) {
    switch (t) {
        case SystemType::CAVTerminalReheat:
        case SystemType::TwoDeckMultizone:
        case SystemType::ThreeDeckMultizone:
        case SystemType::DualDuctCAV:
        case SystemType::VAV:
        case SystemType::OneFanDualDuctVAV:
        case SystemType::TwoFanDualDuctVAV:
        case SystemType::VVT:
            return true;
        default:
            return false;
    }
}
}  // namespace

std::int16_t CSimEngine::fnOpRange(bool bOcc, float T, float TOccCool, float TUnoccCool,
                                   float TOccHeat, float TUnoccHeat, float TstatRange, bool bReheat,
                                   bool bSpaceHt) {
    std::int16_t range = SimRangeAboveCooling;
    Guarded("fnOpRange()", [&] {
        float tc = bOcc ? TOccCool : TUnoccCool;
        float th = bOcc ? TOccHeat : TUnoccHeat;
        // Without a coil that could act, the range boundary moves out of reach.
        if (!m_ASClgCoilAvail) tc = 130.0f;
        if (!m_ASHtgCoilAvail && !bReheat && !bSpaceHt) th = 30.0f;
        const float r = TstatRange;
        if (T > tc + r)
            range = SimRangeAboveCooling;
        else if (T > tc)
            range = SimRangeCooling;
        else if (T >= th)
            range = SimRangeDeadBand;
        else if (T >= th - r)
            range = SimRangeHeating;
        else
            range = SimRangeBelowHeating;
    });
    return range;
}

CSimEngine::AnalysedZone CSimEngine::Analysed(const CSimEngineInput& s, bool bOcc, bool bReheat,
                                              bool bSpaceHt) const {
    AnalysedZone a;
    a.s = &s;
    a.rh = bReheat;
    a.sh = bSpaceHt;
    // As fnOpRange bounds the ranges.
    float tc = bOcc ? s.TOccCool() : s.TUnoccCool();
    float th = bOcc ? s.TOccHeat() : s.TUnoccHeat();
    if (!m_ASClgCoilAvail) tc = 130.0f;
    if (!m_ASHtgCoilAvail && !bReheat && !bSpaceHt) th = 30.0f;
    const float r = s.TstatRange();
    a.tc = tc;
    a.th = th;
    a.tcr = tc + r;
    a.thr = th - r;
    return a;
}

std::int16_t CSimEngine::RangeAt(const AnalysedZone& a, float T) {
    if (T > a.tcr) return SimRangeAboveCooling;
    if (T > a.tc) return SimRangeCooling;
    if (T >= a.th) return SimRangeDeadBand;
    if (T >= a.thr) return SimRangeHeating;
    return SimRangeBelowHeating;
}

void CSimEngine::CheckRange(bool bOcc, int range, float TOccCool, float TUnoccCool, float TOccHeat,
                            float TUnoccHeat, float TstatRange, float& upper, float& lower) {
    Guarded("CheckRange()", [&] {
        const float tc = bOcc ? TOccCool : TUnoccCool;
        const float th = bOcc ? TOccHeat : TUnoccHeat;
        const float r = TstatRange;
        switch (range) {
            case SimRangeAboveCooling:
                upper = 130.0f;
                lower = tc + r;
                break;
            case SimRangeCooling:
                upper = tc + r;
                lower = tc;
                break;
            case SimRangeDeadBand:
                upper = tc;
                lower = th;
                break;
            case SimRangeHeating:
                upper = th;
                lower = th - r;
                break;
            case SimRangeBelowHeating:
                upper = th - r;
                lower = 30.0f;
                break;
            default:
                break;
        }
    });
}

namespace {
// One zone's thermostat range as the extraction limits see it: the range, whether the
// central fan runs (not cycled), the air's heat capacity per cfm (`k`), the cooling and
// heating set points in force and the thermostat's throttling range (F).
struct ZoneRange {
    int range;
    bool on;
    float k, tc, th, r;
    // What only a running fan delivers: 0 while it cycles.
    float OnOnly(float v) const { return on ? v : 0.0f; }
};

// The lowest temperature of the range and its width (F, at least 0.01).
void RangeLowerAndWidth(const ZoneRange& z, float& lower, float& width) {
    const float tc = z.tc, th = z.th, r = z.r;
    switch (z.range) {
        case SimRangeAboveCooling:
            lower = tc + r;
            width = 130.0f - (tc + r);
            break;
        case SimRangeCooling:
            lower = tc;
            width = r;
            break;
        case SimRangeDeadBand:
            lower = th;
            width = tc - th;
            break;
        case SimRangeHeating:
            lower = th - r;
            width = r;
            break;
        default:
            lower = 30.0f;
            width = th - r - 30.0f;
            break;
    }
    if (width < 0.01f) width = 0.01f;
}

// A terminal that delivers `vFull` cfm at `tFull` above the cooling set point and `vLow` cfm
// at the cold deck `TC` from the cooling set point down (the plain terminals: design and
// minimum airflow of cold-deck air; an induction unit: its whole airflow, warmer above the
// set point).
void ThrottledExtraction(const ZoneRange& z, float vFull, float tFull, float vLow, float TC,
                         float& ERmin, float& ERmax) {
    const float k = z.k, tc = z.tc, th = z.th, r = z.r;
    switch (z.range) {
        case SimRangeAboveCooling:
            ERmax = (130.0f - tFull) * vFull * k;
            ERmin = vFull * k * (tc + r - tFull);
            break;
        case SimRangeCooling:
            ERmax = vFull * k * (tc + r - tFull);
            ERmin = z.OnOnly((tc - TC) * vLow * k);
            break;
        case SimRangeDeadBand:
            ERmax = z.OnOnly((tc - TC) * vLow * k);
            ERmin = z.OnOnly((th - TC) * vLow * k);
            break;
        case SimRangeHeating:
            ERmax = z.OnOnly((th - TC) * vLow * k);
            ERmin = vLow * k * (th - r - TC);
            break;
        default:
            ERmax = vLow * k * (th - r - TC);
            ERmin = (30.0f - TC) * vLow * k;
            break;
    }
}

// A series fan-powered box: design airflow of cold-deck air above the cooling set point,
// below it the minimum cold-deck airflow mixed with plenum air at `TP` to the design airflow.
void SeriesBoxExtraction(const ZoneRange& z, float vx, float vn, float TC, float TP, float& ERmin,
                         float& ERmax) {
    const float k = z.k, tc = z.tc, th = z.th, r = z.r;
    const float vp = vx - vn;  // plenum air drawn by the box fan
    auto mix = [&](float t) { return (t - TC) * vn * k + (t - TP) * vp * k; };
    switch (z.range) {
        case SimRangeAboveCooling:
            ERmax = (130.0f - TC) * vx * k;
            ERmin = vx * k * (tc + r - TC);
            break;
        case SimRangeCooling:
            ERmax = vx * k * (tc + r - TC);
            ERmin = z.OnOnly(mix(tc));
            break;
        case SimRangeDeadBand:
            ERmax = z.OnOnly(mix(tc));
            ERmin = z.OnOnly(mix(th));
            break;
        case SimRangeHeating:
            ERmax = z.OnOnly(mix(th));
            ERmin = mix(th - r);
            break;
        default:
            ERmax = mix(th - r);
            ERmin = mix(30.0f);
            break;
    }
}

// A constant-volume mixing box: design airflow of cold-deck air (at `TC`) above the cooling
// set point, of hot-deck air (at `TH`) below the heating set point, nothing between.
void CAVMixingExtraction(const ZoneRange& z, float vx, float TC, float TH, float& ERmin,
                         float& ERmax) {
    const float k = z.k, tc = z.tc, th = z.th, r = z.r;
    switch (z.range) {
        case SimRangeAboveCooling:
            ERmax = (130.0f - TC) * vx * k;
            ERmin = vx * k * (tc + r - TC);
            break;
        case SimRangeCooling:
            ERmax = vx * k * (tc + r - TC);
            ERmin = 0.0f;
            break;
        case SimRangeDeadBand:
            ERmax = 0.0f;
            ERmin = 0.0f;
            break;
        case SimRangeHeating:
            ERmax = 0.0f;
            ERmin = vx * k * (th - r - TH);
            break;
        default:
            ERmax = vx * k * (th - r - TH);
            ERmin = (30.0f - TH) * vx * k;
            break;
    }
}

// A VVT terminal: the ventilation-only air `vv` at the neutral deck `TN` always, with the
// design airflow `vx` of cooled (`TC`) or heated (`TH`) air outside the set points.
void VVTExtraction(const ZoneRange& z, float vx, float vv, float TC, float TH, float TN,
                   float& ERmin, float& ERmax) {
    const float k = z.k, tc = z.tc, th = z.th, r = z.r;
    switch (z.range) {
        case SimRangeAboveCooling:
            ERmax = (130.0f - TN) * vv * k + (130.0f - TC) * vx * k;
            ERmin = vv * k * (tc + r - TN) + vx * k * (tc + r - TC);
            break;
        case SimRangeCooling:
            ERmax = vv * k * (tc + r - TN) + vx * k * (tc + r - TC);
            ERmin = (tc - TN) * vv * k;
            break;
        case SimRangeDeadBand:
            ERmax = (tc - TN) * vv * k;
            ERmin = (th - TN) * vv * k;
            break;
        case SimRangeHeating:
            ERmax = (th - TN) * vv * k;
            ERmin = vv * k * (th - r - TN) + vx * k * (th - r - TH);
            break;
        default:
            ERmax = vv * k * (th - r - TN) + vx * k * (th - r - TH);
            ERmin = (30.0f - TN) * vv * k + (30.0f - TH) * vx * k;
            break;
    }
}

// A plain terminal of a multizone system mixes cold- and hot-deck air at constant volume:
// from the cooling set point down it extracts what hot-deck air at `TH` gives.
void MultizoneDeckExtraction(const ZoneRange& z, float vx, float TH, float& ERmin, float& ERmax) {
    const float k = z.k, th = z.th, r = z.r;
    if (z.range == SimRangeCooling) ERmin = 0.0f;
    if (z.range == SimRangeDeadBand) ERmax = ERmin = 0.0f;
    if (z.range == SimRangeHeating) {
        ERmax = 0.0f;
        ERmin = vx * k * (th - r - TH);
    }
    if (z.range == SimRangeBelowHeating) {
        ERmax = vx * k * (th - r - TH);
        ERmin = (30.0f - TH) * vx * k;
    }
}
}  // namespace

void CSimEngine::CalcERMaxERMin(long zone, bool bOcc, std::int16_t fanStatus, float TC, float TH,
                                float TP, float& ERmin, float& ERmax, float& width, float& lower,
                                int range, bool bReheat, bool bSpaceHt, float ventFraction,
                                float TN) {
    Guarded("CalcERMaxERMin()", [&] {
        ExtractionLimits(m_Sei(zone), bOcc, fanStatus, TC, TH, TP, ERmin, ERmax, width, lower,
                         range, bReheat, bSpaceHt, ventFraction, TN);
    });
}

void CSimEngine::ExtractionLimits(const CSimEngineInput& s, bool bOcc, std::int16_t fanStatus,
                                  float TC, float TH, float TP, float& ERmin, float& ERmax,
                                  float& width, float& lower, int range, bool bReheat,
                                  bool bSpaceHt, float ventFraction, float TN) {
    float tc = bOcc ? s.TOccCool() : s.TUnoccCool();
    float th = bOcc ? s.TOccHeat() : s.TUnoccHeat();
    if (!m_ASClgCoilAvail) tc = 130.0f;
    if (!m_ASHtgCoilAvail && !bReheat && !bSpaceHt) th = 30.0f;
    ExtractionLimitsAt(s, tc, th, fanStatus, TC, TH, TP, ERmin, ERmax, width, lower, range, bReheat,
                       bSpaceHt, ventFraction, TN);
}

void CSimEngine::ExtractionLimitsAt(const CSimEngineInput& s, float tc, float th,
                                    std::int16_t fanStatus, float TC, float TH, float TP,
                                    float& ERmin, float& ERmax, float& width, float& lower,
                                    int range, bool bReheat, bool bSpaceHt, float ventFraction,
                                    float TN) {
    const float k = m_RhoCp;
    const float vx = s.MaxCFM(), vn = s.MinFlow(), vf = s.TermFanCFM();
    const float r = s.TstatRange();
    const ZoneRange z{range, fanStatus == SimFanOn, k, tc, th, r};
    RangeLowerAndWidth(z, lower, width);

    ERmin = 0.0f;
    ERmax = 0.0f;
    const SimSupplyTerminal_Types term = s.TermType();
    const bool fanBox = IsFanPoweredBox(term);
    if (fanStatus == SimFanOff) {
        // Only the zone heating unit (and the heater of a fan-powered box, which runs on
        // plenum air) can act with the central fan off.
        float v = bSpaceHt ? -s.SpaceHtCapy() : 0.0f;
        if (fanBox && bReheat) v -= s.ReheatCapy();
        if (range == SimRangeHeating) ERmin = v;
        if (range == SimRangeBelowHeating) ERmin = ERmax = v;
        return;
    }

    // Terminals that deliver cold-deck air between their minimum and design airflow.
    const bool plain = term == SupplyTerminal::Diffuser || term == SupplyTerminal::DiffuserReheat ||
                       term == SupplyTerminal::VAVBox || term == SupplyTerminal::VAVBoxReheat ||
                       term == SupplyTerminal::VAVMixingBox || term == SupplyTerminal::FanCoil;
    // A diffuser delivers its design airflow whatever the zone's load (ConstantVolume): a
    // stored minimum below it is no airflow it ever gives. Characterised at that minimum, a
    // single zone's deck was reset as if its heat went in on the minimum, the zone was then
    // given the design airflow at that deck and overshot, and the next pass reset the other
    // way, until the hour's passes ran out with the zone solved at a deck the unit never made.
    const bool diffuser =
        term == SupplyTerminal::Diffuser || term == SupplyTerminal::DiffuserReheat;
    if (plain || term == SupplyTerminal::ParallelFanPoweredBox) {
        ThrottledExtraction(z, vx, TC, diffuser ? vx : vn, TC, ERmin, ERmax);
        if (term == SupplyTerminal::ParallelFanPoweredBox && range == SimRangeHeating)
            ERmin = vn * k * (th - r - TC) + vf * k * (th - r - TP);
        if (term == SupplyTerminal::ParallelFanPoweredBox && range == SimRangeBelowHeating) {
            ERmax = vn * k * (th - r - TC) + vf * k * (th - r - TP);
            ERmin = (30.0f - TC) * vn * k + (30.0f - TP) * vf * k;
        }
    } else if (term == SupplyTerminal::SeriesFanPoweredBox) {
        SeriesBoxExtraction(z, vx, vn, TC, TP, ERmin, ERmax);
    } else if (term == SupplyTerminal::CAVMixingBox || term == SupplyTerminal::CAVMixingBoxReheat) {
        CAVMixingExtraction(z, vx, TC, TH, ERmin, ERmax);
    } else if (term == SupplyTerminal::Induction) {
        ThrottledExtraction(z, vx, TH, vx, TC, ERmin, ERmax);
    } else if (term == SupplyTerminal::VVT) {
        const float vv = vn * ventFraction;  // ventilation-only air at the neutral deck
        VVTExtraction(z, vx, vv, TC, TH, TN, ERmin, ERmax);
    }

    const SimSystem_Types sys = m_ASSystemType;
    if (plain && (sys == SystemType::TwoDeckMultizone || sys == SystemType::ThreeDeckMultizone))
        MultizoneDeckExtraction(z, vx, TH, ERmin, ERmax);
    if (range == SimRangeHeating || range == SimRangeBelowHeating) {
        float heat = bReheat ? s.ReheatCapy() : 0.0f;
        if (bSpaceHt && term != SupplyTerminal::Induction) heat += s.SpaceHtCapy();
        ERmin -= heat;
        if (range == SimRangeBelowHeating) ERmax -= heat;
    }
    if (term == SupplyTerminal::VAVMixingBox) {
        if (range == SimRangeHeating) ERmin += (th - r - TH) * (vx - vn) * k;
        if (range == SimRangeBelowHeating) {
            ERmax += (th - r - TH) * (vx - vn) * k;
            ERmin += (30.0f - TH) * (vx - vn) * k;
        }
    }
}

void CSimEngine::CoolingReset(long zFirst, long zLast, float TSupClg, float Tamb, bool bOcc,
                              float& TColdDeck) {
    const float rc = m_ASCoolSysResetTemp;
    switch (m_ASCoolSysSupAirReset) {
        case SupplyAirTempControl::CycledOrStagedCoilFanOn:
        case SupplyAirTempControl::ResetGreatestZoneDemand:
            TColdDeck = rc;
            for (long z = zFirst; z <= zLast; ++z) {
                const CSimEngineInput& s = m_Sei(z);
                const float tcz = bOcc ? s.TOccCool() : s.TUnoccCool();
                const float t = m_Curr(z).TZone();
                TColdDeck =
                    std::min(TColdDeck, rc + Div((t - tcz) * (TSupClg - rc), s.TstatRange()));
            }
            break;
        case SupplyAirTempControl::ResetOutdoorAirSchedule:
            TColdDeck = OutdoorAirResetCold(TSupClg, Tamb);
            break;
        default:
            TColdDeck = TSupClg;
            break;
    }
}

float CSimEngine::OutdoorAirResetCold(float TSupClg, float Tamb) const {
    const float rc = m_ASCoolSysResetTemp;
    const float lo = m_ASCoolSysOAMinTemp, hi = m_ASCoolSysOAMaxTemp;
    // A reset range of no width is a step at that outdoor temperature.
    const float t = hi == lo ? (Tamb < lo ? TSupClg : rc)
                             : TSupClg + Div((rc - TSupClg) * (Tamb - lo), hi - lo);
    return std::min(t, rc);
}

void CSimEngine::HeatingReset(long zFirst, long zLast, float TSupHtg, float Tamb, bool bOcc,
                              float& THotDeck) {
    const float rh = m_ASHeatSysResetTemp;
    switch (m_ASHeatSysSupAirReset) {
        case SupplyAirTempControl::CycledOrStagedCoilFanOn:
        case SupplyAirTempControl::ResetGreatestZoneDemand:
            THotDeck = rh;
            for (long z = zFirst; z <= zLast; ++z) {
                const CSimEngineInput& s = m_Sei(z);
                const float thz = bOcc ? s.TOccHeat() : s.TUnoccHeat();
                const float t = m_Curr(z).TZone();
                THotDeck = std::max(THotDeck, rh + Div((t - thz) * (rh - TSupHtg), s.TstatRange()));
            }
            break;
        case SupplyAirTempControl::ResetOutdoorAirSchedule: {
            const float lo = m_ASHeatSysOAMinTemp, hi = m_ASHeatSysOAMaxTemp;
            if (hi == lo)
                THotDeck = Tamb < lo ? rh : TSupHtg;
            else
                THotDeck = rh + Div((rh - TSupHtg) * (Tamb - lo), lo - hi);
            THotDeck = std::max(THotDeck, rh);
            break;
        }
        default:
            THotDeck = TSupHtg;
            break;
    }
}

void CSimEngine::DeadBandTemp(long zFirst, long zLast, float TSupClg, float TNeutral, float Tamb,
                              bool bOcc, float& TColdDeck) {
    // The dead band's deck runs from RH at the heating set point to what the cooling range
    // gives at the cooling set point: RC (under the outdoor-air reset, the schedule's
    // temperature at this hour's outdoor air), but no warmer than the neutral air, since no
    // coil heats a zone that asks for cooling. A cold end above that (a reset temperature
    // of 75 F over a 70 F supply with the neutral air falling below it on a cold day, or the
    // outdoor-air schedule at its supply temperature below its outdoor range) made the deck
    // jump at the set point, and a zone on it went round the two ranges until the hour's
    // passes ran out, given air the unit did not then deliver. The cold end moves with the
    // neutral air only where the cooling range's deck does, so that the two meet.
    const float coldEnd = m_ASCoolSysSupAirReset == SupplyAirTempControl::ResetOutdoorAirSchedule
                              ? OutdoorAirResetCold(TSupClg, Tamb)
                              : m_ASCoolSysResetTemp;
    const float rc = std::min(coldEnd, TNeutral), rh = m_ASHeatSysResetTemp;
    TColdDeck = 999.0f;
    for (long z = zFirst; z <= zLast; ++z) {
        const CSimEngineInput& s = m_Sei(z);
        const float tcz = bOcc ? s.TOccCool() : s.TUnoccCool();
        const float thz = bOcc ? s.TOccHeat() : s.TUnoccHeat();
        const float t = m_Curr(z).TZone();
        float v;
        if (thz >= tcz) {
            v = TNeutral;
        } else {
            v = rh - Div((rh - rc) * (thz - t), thz - tcz);
            v = Clamp(v, std::min(rc, rh), std::max(rc, rh));
        }
        TColdDeck = std::min(TColdDeck, v);
    }
    // The zone is solved with the air the unit then delivers. The air side holds a running
    // cooling coil's leaving air at the cooling supply temperature or above, and air the coil
    // does not cool leaves at the neutral temperature: below both, no coil makes the deck. A
    // reset temperature under the supply temperature is no rare input (a constant-temperature
    // control never shows it, a translated system carries what it had), and the floor keeps
    // every such system in balance where a refusal would stop it from running at all.
    if (m_CoolCoilOn) TColdDeck = std::max(TColdDeck, std::min(TSupClg, TNeutral));
    // A running heating coil leaves its air at the heating supply temperature or below, as
    // the cooling coil at its own or above: a short unit, held to the supply it can make,
    // would else be asked for the dead band's warmer deck and the zone given heat it never
    // made.
    if (m_HeatCoilOn) TColdDeck = std::min(TColdDeck, std::max(m_ASHeatingSupplyTemp, TNeutral));
    if (!m_CoolCoilOn) TColdDeck = std::max(TColdDeck, TNeutral);
    if (!m_HeatCoilOn) TColdDeck = std::min(TColdDeck, TNeutral);
}

void CSimEngine::SupplyAirReset(std::int16_t fanStatus, long zoneArg, float TSupClg, float TSupHtg,
                                float TNeutral, float Tamb, bool bOcc, float& TColdDeck,
                                float& THotDeck) {
    Guarded("SupplyAirReset()", [&] {
        // A hot deck with a fan of its own carries that fan's air where its coil is idle.
        const float hotNeutral = TNeutral + m_hotDeckRise;
        TColdDeck = TNeutral;
        THotDeck = hotNeutral;
        // The cold deck's air its coil does not cool reaches the zones at the neutral air
        // plus the gain of its own duct: beside a bypass deck that gain is no part of the
        // neutral air, and a deck capped at the bypass's air under its supply temperature was
        // cooled by its coil to the supply all the same (70.0 F delivered against the zones
        // given 69.94 F, the bypass's 69.87 F mixed in).
        auto finishCold = [&] {
            TColdDeck = std::max(TColdDeck, TSupClg);
            if (fanStatus == SimFanCycled) TColdDeck = TSupClg;
            TColdDeck = std::min(TColdDeck, TNeutral + m_coldDeckRise);
        };
        auto finishHot = [&] {
            THotDeck = std::min(THotDeck, TSupHtg);
            if (fanStatus == SimFanCycled) THotDeck = TSupHtg;
            THotDeck = std::max(THotDeck, hotNeutral);
        };
        const SimSystem_Types sys = m_ASSystemType;
        const long n = m_ASNumZones;
        if (sys == SystemType::SingleZoneCAV || CategoryOf(sys) == SimSystemCategory::ZoneUnits) {
            // One zone sets the supply temperature.
            const long z = zoneArg;
            m_CoolCoilOn = m_ASClgCoilAvail;
            m_HeatCoilOn = m_ASHtgCoilAvail;
            const int range = m_Curr(z).OpMode();
            if ((range == SimRangeAboveCooling || range == SimRangeCooling) && m_ASClgCoilAvail) {
                CoolingReset(z, z, TSupClg, Tamb, bOcc, TColdDeck);
                finishCold();
                m_HeatCoilOn = false;
            } else if ((range == SimRangeHeating || range == SimRangeBelowHeating) &&
                       m_ASHtgCoilAvail) {
                HeatingReset(z, z, TSupHtg, Tamb, bOcc, THotDeck);
                finishHot();
                TColdDeck = THotDeck;
                m_CoolCoilOn = false;
            } else if (range == SimRangeDeadBand) {
                DeadBandTemp(z, z, TSupClg, TNeutral, Tamb, bOcc, TColdDeck);
            }
        } else if (ResetsFromAllZones(sys)) {
            m_CoolCoilOn = m_ASClgCoilAvail;
            if (m_CoolCoilOn) {
                CoolingReset(1, n, TSupClg, Tamb, bOcc, TColdDeck);
                finishCold();
            }
            m_HeatCoilOn = m_ASHtgCoilAvail;
            if (m_HeatCoilOn) {
                HeatingReset(1, n, TSupHtg, Tamb, bOcc, THotDeck);
                finishHot();
            }
        } else if (sys == SystemType::FourPipeInduction) {
            m_HeatCoilOn = false;
            m_CoolCoilOn = m_ASClgCoilAvail;
            if (m_CoolCoilOn) {
                CoolingReset(1, n, TSupClg, Tamb, bOcc, TColdDeck);
                finishCold();
                THotDeck = m_ASCoolingTermTemp;
            }
        }
        // A held furnace that reheats for the dehumidifier gives its deck no more than its
        // hold, in every range: its reheat is its heat as much as its heating is.
        if (!std::isnan(m_HeldReheatSupply)) TColdDeck = std::min(TColdDeck, m_HeldReheatSupply);
    });
}

void CSimEngine::CheckResetTemp(float& Tnew, float Told, float& upper, float& lower,
                                std::int16_t fanStatus, float& change) {
    Guarded("CheckResetTemp()", [&] {
        if (fanStatus == SimFanOn) {
            if (Tnew > Told) {
                lower = Told;
                if (Tnew >= upper) Tnew = (Told + upper) / 2.0f;
            } else {
                upper = Told;
                if (Tnew <= lower) Tnew = (Told + lower) / 2.0f;
            }
        }
        change = std::fabs(Tnew - Told);
    });
}

std::int16_t CSimEngine::fnFanRunning(bool bOcc, int range, bool bSpaceHt, bool bReheat,
                                      SimSupplyTerminal_Types termType) {
    const bool cycled = m_ASCoolSysFanCycled || m_ASHeatSysFanCycled;
    const bool vvt = m_ASSystemType == SystemType::VVT;
    const bool heatAvail = m_ASHtgCoilAvail || bReheat;
    const bool heating = range == SimRangeHeating || range == SimRangeBelowHeating;
    if (bOcc) {
        if (vvt) return SimFanCycled;
        if (range == SimRangeDeadBand) return cycled ? SimFanOff : SimFanOn;
        if (heating) {
            if (heatAvail) return cycled ? SimFanCycled : SimFanOn;
            return cycled ? SimFanOff : SimFanOn;
        }
        return cycled ? SimFanCycled : SimFanOn;
    }
    if (range == SimRangeDeadBand) return SimFanOff;
    if (heating) {
        if (vvt) return SimFanCycled;
        if (IsFanPoweredBox(termType) || bSpaceHt || !heatAvail) return SimFanOff;
        return SimFanCycled;
    }
    return SimFanCycled;
}

float CSimEngine::fnDryBulbAtEnthalpy(float P, float h, float RH, std::int16_t& status) {
    const CPsychrometrics& psy = Psy();
    auto f = [&](float t) {
        const double pv = psy.VaporPressure(P, RH, psy.SatPressure(t));
        return static_cast<float>(psy.Enthalpy(t, psy.HumRatio(P, pv))) - h;
    };
    status = -1;
    float t0, t1;
    if (h < 1.0f) {
        t0 = h / 0.24f;
        t1 = t0 - 1.0f;
    } else {
        const float L = std::log(h);
        if (h < 11.758f)
            t0 = 0.6040001f + 3.4841f * L + 1.3601f * L * L + 0.9730999f * L * L * L;
        else
            t0 = 30.9185f - 39.682f * L + 20.5841f * L * L - 1.758f * L * L * L;
        t1 = t0 + 1.0f;
    }
    float f0 = f(t0), f1 = f(t1);
    for (int step = 1; step <= 15; ++step) {
        if (f0 == f1 || t0 == t1) {
            status = 4;
            return -9999.0f;
        }
        const float t2 = t1 - f1 / ((f0 - f1) / (t0 - t1));
        const float f2 = f(t2);
        if (std::fabs(f2) < 0.02f) {
            status = 0;
            return t2;
        }
        t0 = t1;
        f0 = f1;
        t1 = t2;
        f1 = f2;
    }
    status = 3;
    return -9999.0f;
}

bool CSimEngine::SolveZone(long zone, bool bOcc, std::int16_t fanStatus, float TC, float TH,
                           float TPlen, int range, bool bReheat, bool bSpaceHt, float TN,
                           std::int32_t nDayType, bool iterate, float ventFraction) {
    const CSimEngineInput& s = m_Sei(zone);
    const CPreviousZoneState& p = m_Prev(zone);
    CCurrentZoneState& c = m_Curr(zone);
    const AnalysedZone a = Analysed(s, bOcc, bReheat, bSpaceHt);
    return SolveZoneOf(s, c, RoomTerms(s, p, c, nDayType), bOcc, a.tc, a.th, fanStatus, TC, TH,
                       TPlen, range, bReheat, bSpaceHt, TN, iterate, ventFraction);
}

float CSimEngine::RoomTerms(const CSimEngineInput& s, const CPreviousZoneState& p,
                            const CCurrentZoneState& c, std::int32_t nDayType) {
    const float tset = nDayType == DesignHeating ? s.TOccHeat() : s.TOccCool();
    const float g0 = s.g0(), g1 = s.g1(), g2 = s.g2();
    return (g0 + g1 + g2) * tset - g1 * p.TZoneLastHr() - g2 * p.TZone2HrsAgo() + c.Qz() +
           p.CeilingHeat() - s.p1() * (p.ERPrev() - p.QzPrev());
}

// Flattened, as the zone analysis below: a solve is a few dozen operations, and passing its
// inputs and limits through calls cost as much again.
[[gnu::flatten]] bool CSimEngine::SolveZoneOf(const CSimEngineInput& s, CCurrentZoneState& c,
                                              float X, bool bOcc, float tc, float th,
                                              std::int16_t fanStatus, float TC, float TH,
                                              float TPlen, int range, bool bReheat, bool bSpaceHt,
                                              float TN, bool iterate, float ventFraction) {
    float upper = 130.0f, lower = 30.0f;
    if (iterate)
        CheckRange(bOcc, range, s.TOccCool(), s.TUnoccCool(), s.TOccHeat(), s.TUnoccHeat(),
                   s.TstatRange(), upper, lower);
    const float g0 = s.g0();
    const int passes = iterate ? 20 : 1;
    bool converged = !iterate;
    for (int pass = 1; pass <= passes; ++pass) {
        const float tPrev = c.TZone();
        // A packaged unit has no plenum: its own zone air stands in for plenum air.
        const float tp = std::isnan(TPlen) ? c.TZone() : TPlen;
        float erMin = 0, erMax = 0, width = 0.01f, low = 0;
        ExtractionLimitsAt(s, tc, th, fanStatus, TC, TH, tp, erMin, erMax, width, low, range,
                           bReheat, bSpaceHt, ventFraction, TN);
        const float slope = Div(erMax - erMin, width);
        // A range whose extraction falls as the zone warms (a throttled terminal tried in its
        // cooling range at a deck warmer than the set point, the unit's heating or dead-band
        // air) has no steady temperature the unit's air holds: its zone is solved at the
        // extraction of the range's lower end, as the bounds below give any such line. Solved
        // through the line first, a fall that cancelled the room's own response divided by 0.
        const float a = erMin - low * slope;
        float er = erMin;
        if (slope > 0.0f)
            er = std::max(std::min(Div(g0 * a + X * slope, slope + g0), erMax), erMin);
        c.ER(er);
        c.TZone(Clamp(Div(X - er, g0), 30.0f, 130.0f));
        if (iterate) {
            const float d = std::fabs(tPrev - c.TZone());
            const float room = std::min(std::fabs(c.TZone() - upper), std::fabs(c.TZone() - lower));
            if (d < 0.1f && d <= room) {
                converged = true;
                break;
            }
        }
    }
    return converged;
}

void CSimEngine::VVTFractions(float TColdDeck, float THotDeck, float TNeutral, bool bOcc) {
    const float k = m_RhoCp;
    const float changeover = m_ASChangeoverTime / 60.0f;
    const float oldVent = m_VVTVentFraction;
    m_VVTChangeoverFraction = 0.0f;
    float coolNeed = 0.0f, heatNeed = 0.0f;
    for (long z = 1; z <= m_ASNumZones; ++z) {
        const CSimEngineInput& s = m_Sei(z);
        const CCurrentZoneState& c = m_Curr(z);
        const float t = c.TZone();
        const int range = c.OpMode();
        const float e = c.ER() - s.MinFlow() * k * oldVent * (t - TNeutral);
        if (t > TColdDeck && (range == SimRangeAboveCooling || range == SimRangeCooling))
            coolNeed = std::max(coolNeed, Div(e, s.MaxCFM() * k * (t - TColdDeck)));
        if ((range == SimRangeBelowHeating || range == SimRangeHeating) && t < THotDeck)
            heatNeed = std::max(heatNeed, Div(e, s.MaxCFM() * k * (t - THotDeck)));
    }
    float cool = Clamp(coolNeed, 0.0f, 1.0f);
    if (cool < 0.0167f) cool = 0.0f;
    if (cool > 0.0f && heatNeed > 0.0f) m_VVTChangeoverFraction = std::min(changeover, 1.0f - cool);
    float heat = std::max(std::min(heatNeed, 1.0f - cool - m_VVTChangeoverFraction), 0.0f);
    if (heat < 0.0167f) heat = 0.0f;
    m_VVTCoolFraction = cool;
    m_VVTHeatFraction = heat;
    m_VVTVentFraction = bOcc ? 1.0f - cool - m_VVTChangeoverFraction - heat : 0.0f;
}

// The decks again from the zones a pass has just placed: the reset run anew, a deck that moved
// no more than 0.5 F kept where it was, the held decks and the coils' limits applied. True when
// neither deck moves any more.
bool CSimEngine::DecksSettled(std::int16_t fan, long n, float fTSupClg, float fTSupHtg,
                              float fTNeutral, float fTamb, bool bOcc, float& fTColdDeck,
                              float& fTHotDeck, float& upC, float& loC, float& upH, float& loH) {
    const float oldC = fTColdDeck, oldH = fTHotDeck;
    SupplyAirReset(fan, n, fTSupClg, fTSupHtg, fTNeutral, fTamb, bOcc, fTColdDeck, fTHotDeck);
    bool settled = true;
    float change = 0.0f;
    CheckResetTemp(fTColdDeck, oldC, upC, loC, fan, change);
    if (change <= 0.5f)
        fTColdDeck = oldC;
    else
        settled = false;
    if (m_decksHeld) fTColdDeck = m_heldColdDeck;
    // A deck kept from the last pass is held to what the coils the reset now
    // runs can give: a single zone's dead-band deck above the neutral air,
    // kept once the zone had moved into its cooling range and the heating
    // coil was off, was given to the zone while the unit delivered the
    // neutral air.
    if (!m_HeatCoilOn) fTColdDeck = std::min(fTColdDeck, fTNeutral);
    if (!m_CoolCoilOn) fTColdDeck = std::max(fTColdDeck, IdleDeck(fTNeutral));
    // A step the hold takes back is no step: the search's bracket may put its
    // next deck beyond the neutral air (a 30 F neutral estimate under its
    // 35 F floor), the hold returns it to the deck of the last pass, and
    // counted as a change it never settled, so that the hour ran out of
    // passes with its zones unplaced.
    if (fTColdDeck == oldC) settled = true;
    if (HasHotDeck(m_ASSystemType)) {
        CheckResetTemp(fTHotDeck, oldH, upH, loH, fan, change);
        if (change <= 0.5f)
            fTHotDeck = oldH;
        else
            settled = false;
        if (m_decksHeld) fTHotDeck = m_heldHotDeck;
        if (m_decksHeld && fTHotDeck == oldH && fTColdDeck == oldC) settled = true;
    }
    return settled;
}

// Each zone's objects, flags and range bounds do not change within the analysis, nor between
// the passes of one hour (the hour's inputs, the zones' last hours and loads are the same in
// each): a later pass takes them as the hour's first pass found them. Every zone starts from
// its last hour's temperature and range.
void CSimEngine::SetUpAnalysedZones(bool bOcc, const SimBoolArray& bSpaceHtAvail,
                                    const SimBoolArray& bReheatAvail, std::int32_t nDayType,
                                    SimSingleArray& fQZone) {
    const long n = m_ASNumZones;
    if (m_analysed.size() < static_cast<std::size_t>(std::max(n, 0L))) {
        m_analysed.resize(static_cast<std::size_t>(n));
        m_analysisOfHourKept = false;
    }
    for (long z = 1; z <= n; ++z) {
        CCurrentZoneState& c = m_Curr(z);
        const CPreviousZoneState& p = m_Prev(z);
        c.TZone(p.TZoneLastHr());
        AnalysedZone& a = m_analysed[static_cast<std::size_t>(z - 1)];
        if (!m_analysisOfHourKept) {
            const CSimEngineInput& s = m_Sei(z);
            const bool rh = Flag(bReheatAvail, z), sh = Flag(bSpaceHtAvail, z);
            a = Analysed(s, bOcc, rh, sh);
            a.c = &c;
            a.start = RangeAt(a, c.TZone());
            a.X = RoomTerms(s, p, c, nDayType);
        }
        c.OpMode(a.start);
        // The zone's load, which no solve of the analysis changes, is its load of the hour.
        fQZone(z) = c.Qz();
    }
}

// Flattened: the analysis is the innermost work of a central hour (a 100-zone year solves its
// zones some 3.4 million times), and the calls it makes for each try of each zone (the solve,
// the extraction limits, the range found, the fan asked for, each a closure passed its
// operands) cost more than their arithmetic. Inlining changes no operation or its order.
[[gnu::flatten]] void CSimEngine::ZoneAnalysis(bool bOcc, float fTamb, float fTPlen,
                                               float fTNeutral, const SimBoolArray& bSpaceHtAvail,
                                               const SimBoolArray& bReheatAvail, float fTSupClg,
                                               float fTSupHtg, std::int16_t& nFanStatus,
                                               float& fTColdDeck, float& fTHotDeck,
                                               SimSingleArray& fQZone, std::int32_t nDayType) {
    Guarded("ZoneAnalysis()", [&] {
        const long n = m_ASNumZones;
        const bool vvt = m_ASSystemType == SystemType::VVT;
        const bool induction = m_ASSystemType == SystemType::FourPipeInduction;
        // Held VVT modes: the zones are solved with the held ventilation-only share.
        const bool heldModes = vvt && m_choiceHold == ChoiceHold::Held;
        m_VVTVentFraction = heldModes ? m_heldVVTVent : 0.0f;
        SetUpAnalysedZones(bOcc, bSpaceHtAvail, bReheatAvail, nDayType, fQZone);
        std::int16_t fan =
            (m_ASCoolSysFanCycled || m_ASHeatSysFanCycled || vvt) ? SimFanCycled : SimFanOn;
        for (;;) {
            SupplyAirReset(fan, n, fTSupClg, fTSupHtg, fTNeutral, fTamb, bOcc, fTColdDeck,
                           fTHotDeck);
            // Held decks: the zones are solved at the decks of the pass they were taken in,
            // the reset's coils and limits applied to them as to any deck.
            if (m_decksHeld) {
                fTColdDeck = m_heldColdDeck;
                fTHotDeck = m_heldHotDeck;
            }
            bool allPlaced = true;
            std::int16_t combined = SimFanOff;
            for (int vvtPass = 1;; ++vvtPass) {
                // A held reheating furnace's deck may lie below the neutral air.
                float upC = 150.0f,
                      loC = std::min(DeckSearchFloor(fTamb, fTNeutral), IdleDeck(fTNeutral));
                // A hot deck with a fan of its own steps no lower than that fan's air, which
                // may lie below the neutral air (return air from zones at 30 F beside a cold
                // deck warmed by its fan): a floor at the neutral air halved each step back up
                // to it, and the coil heated the deck to air it was never held to.
                float upH = upC, loH = std::min(loC, fTNeutral + m_hotDeckRise);
                for (int pass = 1; pass <= 20; ++pass) {
                    combined = SimFanOff;
                    allPlaced = true;
                    for (long z = 1; z <= n; ++z) {
                        const AnalysedZone& a = m_analysed[static_cast<std::size_t>(z - 1)];
                        const CSimEngineInput& s = *a.s;
                        CCurrentZoneState& c = *a.c;
                        const bool rh = a.rh, sh = a.sh;
                        const int start = a.start;
                        bool placed = false;
                        // A zone is placed only in the range its temperature lands in, VVT
                        // zones too: their characteristic is continuous across the ranges,
                        // so one range always holds, and placing a zone in a range it has
                        // left would keep full cooling (or heating) on a zone already past it.
                        auto tryRange = [&](int r, float edge) {
                            SolveZoneOf(s, c, a.X, bOcc, a.tc, a.th, fan, fTColdDeck, fTHotDeck,
                                        fTPlen, r, rh, sh, fTNeutral, vvt, m_VVTVentFraction);
                            const float t = c.TZone();
                            std::int16_t now = RangeAt(a, t);
                            if (now != r &&
                                (RangeAt(a, t - edge) == r || RangeAt(a, t + edge) == r))
                                now = static_cast<std::int16_t>(r);
                            c.OpMode(now);
                            if (now != r) return false;
                            combined = static_cast<std::int16_t>(
                                combined | fnFanRunning(bOcc, now, sh, rh, s.TermType()));
                            return true;
                        };
                        // The range the zone was last placed in (or that of its last hour's
                        // temperature) first: it mostly holds again. A zone's characteristic
                        // is continuous and rises with its temperature, so its load line
                        // meets it in one range only and the search below, whose order picks
                        // the first range that holds, would have found the same one. Only
                        // a solve that starts from no earlier state may be taken so: a VVT
                        // zone iterates from its last temperature, and a zone without
                        // plenum air reads its own. An induction zone's range is not unique
                        // (its coil and its primary air meet the load in more than one), and
                        // the full search's order decides it.
                        // Such a solve is a function of its range alone within the pass, so
                        // a range it found not to hold is not solved again by the search.
                        int refused = -1;
                        if (m_FirstTryLastRange && !vvt && !induction && !std::isnan(fTPlen) &&
                            c.OpMode() >= SimRangeAboveCooling &&
                            c.OpMode() <= SimRangeBelowHeating) {
                            const int last = c.OpMode();
                            placed = tryRange(last, 0.0f);
                            if (!placed) refused = last;
                        }
                        // The search runs from full cooling upward, or for a zone that
                        // starts heating from full heating downward.
                        const auto search = [&](float edge) {
                            for (int k = 0; k < 5 && !placed; ++k) {
                                const int r =
                                    start < SimRangeHeating ? k : SimRangeBelowHeating - k;
                                if (edge == 0.0f && r == refused) continue;
                                placed = tryRange(r, edge);
                            }
                        };
                        search(0.0f);
                        // A zone whose load line meets its characteristic on the edge of two
                        // ranges is solved in each a rounding across the edge, in the other
                        // (69.9998 F in the dead band, 70.0000 F in the heating range of a
                        // 70 F set point): it sits on the edge, and is placed in the first
                        // range it lands within kRangeEdge of. Left unplaced it would turn
                        // the fan off for the whole hour.
                        if (!placed) search(kRangeEdge);
                        if (!placed) allPlaced = false;
                    }
                    const float oldC = fTColdDeck;
                    const bool settled =
                        DecksSettled(fan, n, fTSupClg, fTSupHtg, fTNeutral, fTamb, bOcc, fTColdDeck,
                                     fTHotDeck, upC, loC, upH, loH);
                    if (settled) break;
                    if (pass == 10) fTColdDeck = (oldC + fTColdDeck) / 2.0f;
                    if (pass == 20) allPlaced = false;
                }
                if (!vvt) break;
                if (heldModes) {
                    m_VVTCoolFraction = m_heldVVTCool;
                    m_VVTHeatFraction = m_heldVVTHeat;
                    m_VVTChangeoverFraction = m_heldVVTChangeover;
                    break;
                }
                const float oldVent = m_VVTVentFraction;
                VVTFractions(fTColdDeck, fTHotDeck, fTNeutral, bOcc);
                if (!(std::fabs(m_VVTVentFraction - oldVent) > m_VVTFractionTolerance &&
                      vvtPass < 20))
                    break;
            }
            if (fan == combined && allPlaced) break;
            if (fan == SimFanOff) break;
            fan = fan == SimFanCycled ? SimFanOff : SimFanCycled;
        }
        if (vvt && m_choiceHold == ChoiceHold::Take) {
            m_heldVVTCool = m_VVTCoolFraction;
            m_heldVVTHeat = m_VVTHeatFraction;
            m_heldVVTVent = m_VVTVentFraction;
            m_heldVVTChangeover = m_VVTChangeoverFraction;
        }
        for (long z = 1; z <= n; ++z) {
            CCurrentZoneState& c = m_Curr(z);
            if (c.OpMode() == SimRangeAboveCooling) c.OpMode(SimRangeCooling);
            if (c.OpMode() == SimRangeBelowHeating) c.OpMode(SimRangeHeating);
        }
        nFanStatus = fan;
    });
}

}  // namespace m44
