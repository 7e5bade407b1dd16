// Terminals: the airflow each zone's terminal delivers and the heat of terminal reheat, terminal
// fans and zone heating units; the VVT terminal layer; terminal fan power and heat.
#include <algorithm>
#include <cmath>

#include "engines/air_sim/CSimEngine.h"
#include "engines/air_sim/SimCategories.h"
#include "engines/air_sim/SimMath.h"

namespace m44 {

using airsim::Div;
using airsim::IsConstantVolumeDualDeck;
using airsim::kBtuPerKW;
using airsim::TerminalHour;
using airsim::TerminalSums;

namespace airsim {

// The hour as every zone's terminal sees it.
struct TerminalHour {
    SimSystem_Types sys;
    bool occupied;
    std::int16_t fanStatus;  // after the cycle ratios
    bool runs;               // the central fan runs or cycles
    float Rc;                // Btu/(h cfm F)
    float Tc, Th;            // F, cold and hot deck supply
    float Tp, Tn;            // F, return plenum and neutral (bypass) deck
    float Cr, Hr;            // fractions of the hour the cold and the hot deck air runs
    const SimBoolArray* reheat;
    const SimBoolArray* spaceHt;
};

// What the zones' terminals deliver together.
struct TerminalSums {
    float cold = 0, hot = 0, bypass = 0;  // cfm from the cold, hot and neutral deck
    float termHeat = 0, spaceHeat = 0;    // Btu/h, terminal coils and zone heating units
    float termFanKW = 0, spaceFanKW = 0;  // kW, box fans and heating unit fans
    float zoneCool = 0;                   // Btu/h, induction units' own cooling coils
};

}  // namespace airsim

namespace {

inline bool Flag(const SimBoolArray& a, long i) { return a(i) != 0; }
// Btu/h: a terminal's delivery this far from the zone's solved extraction (beyond float
// rounding of the terms, up to 1e5 Btu/h) is a different heat.
constexpr float kTerminalMismatch = 0.5f;
// Limited to lo..hi: first the smaller of v and hi, then the greater of that and lo.
inline float Limit(float v, float lo, float hi) { return std::max(std::min(v, hi), lo); }

// One zone's terminal in the hour: what it is given and what it delivers.
struct TerminalZone {
    const CSimEngineInput& s;
    float tz, er;                   // F; Btu/h, positive when the zone needs cooling
    int op;                         // operating range after the zone analysis
    bool rh, sh;                    // terminal reheat, zone heating unit available this hour
    float vx, vn;                   // cfm, design and minimum airflow
    float qReheat = 0, qSpace = 0;  // Btu/h
    float coolSens = 0, coolTot = 0, heatTot = 0;  // Btu/h, an induction unit's own coils
    float Vc = 0, Vh = 0, Vb = 0;  // cfm from the cold, hot and neutral deck while the fan runs
    float F = 0;                   // cfm, the box fan's airflow over the hour
    float X = 0;                   // fraction of the hour the box fan runs on plenum air alone
    float kWt = 0;                 // kW, the box fan motor at its design airflow
    float primary = 0;             // cfm, central air a fan-powered box takes
};

// The heat S (Btu/h) a zone in the heating range still needs, from the terminal reheat and the
// zone heating unit: in an occupied hour the reheat first, otherwise the heating unit first.
void HeatInOrder(bool occupied, TerminalZone& z, float S) {
    if (z.op != SimRangeHeating) return;
    if (occupied) {
        if (z.rh) {
            z.qReheat = std::min(S, z.s.ReheatCapy());
            S -= z.qReheat;
        }
        if (z.sh) z.qSpace = std::min(S, z.s.SpaceHtCapy());
    } else {
        if (z.sh) {
            z.qSpace = std::min(S, z.s.SpaceHtCapy());
            S -= z.qSpace;
        }
        if (z.rh) z.qReheat = std::min(S, z.s.ReheatCapy());
    }
}

// With the central fan off only the zone heating unit heats.
void HeatWithFanOff(TerminalZone& z) {
    if (z.sh) z.qSpace = std::min(std::fabs(std::min(z.er, 0.0f)), z.s.SpaceHtCapy());
}

// A fan-powered box with the central fan off: the zone heating unit heats first; the box fan
// then runs on plenum air (Qf, Btu/h, its motor heat) for the part of the hour still needed,
// with the reheat coil when plenum air alone cannot do it.
void BoxFanOnPlenumAir(const TerminalHour& t, TerminalZone& z, float Qf) {
    const CSimEngineInput& s = z.s;
    float S = std::fabs(std::min(z.er, 0.0f));
    if (z.sh) {
        z.qSpace = std::min(S, s.SpaceHtCapy());
        S -= z.qSpace;
    }
    if (S <= 1.0f) return;
    z.X = 0.0f;
    const float D = s.TermFanCFM() * t.Rc * (z.tz - t.Tp) - Qf;
    if (std::fabs(D) > 0.5f) z.X = -S / D;
    if (z.X > 1.0f && !z.rh) z.F = s.TermFanCFM();
    if (z.X >= 0.0f && z.X <= 1.0f) z.F = s.TermFanCFM() * z.X;
    if (z.rh && (z.X < 0.0f || z.X > 1.0f)) {
        z.X = -Div(S, s.TermFanCFM() * t.Rc * (z.tz - t.Tp) - Qf - s.ReheatCapy());
        if (!(z.X >= 0.0f)) z.X = 1.0f;
        z.X = std::min(z.X, 1.0f);
        z.F = s.TermFanCFM() * z.X;
        z.qReheat = s.ReheatCapy() * z.X;
    }
}

// Diffusers, constant-volume mixing boxes and fan coils deliver the design airflow: mixed from
// the cold and the hot deck (multizone, dual duct), from one deck and the bypass (bypass
// multizone), or all from the cold deck.
void ConstantVolume(const TerminalHour& t, TerminalZone& z) {
    if (!t.runs) {
        HeatWithFanOff(z);
        return;
    }
    const float Rc = t.Rc, Cr = t.Cr, Tc = t.Tc, Th = t.Th, Tn = t.Tn;
    const float tz = z.tz, er = z.er, vx = z.vx;
    if (t.sys == SystemType::TwoDeckMultizone || t.sys == SystemType::DualDuctCAV) {
        z.Vc =
            Th > Tc ? Limit(Div(er - vx * Rc * Cr * (tz - Th), Cr * Rc * (Th - Tc)), 0.0f, vx) : vx;
        z.Vh = vx - z.Vc;
    } else if (t.sys == SystemType::ThreeDeckMultizone) {
        // Bypass air alone gives the zone what air at the neutral temperature takes out of it;
        // the cold deck is mixed in where the zone needs more taken out, the hot deck where it
        // needs less. Chosen by the sign of the extraction alone, a zone in its dead band
        // (extraction 0) under a neutral deck warmer than itself was given all bypass air, and
        // the fan's heat in it went into the zone unaccounted.
        if (er > vx * Rc * Cr * (tz - Tn)) {
            if (Tn > Tc)
                z.Vc = Limit(Div(er - vx * Rc * Cr * (tz - Tn), Cr * Rc * (Tn - Tc)), 0.0f, vx);
            z.Vb = vx - z.Vc;
        } else {
            if (Th > Tn)
                z.Vh = Limit(Div(er - vx * Rc * Cr * (tz - Tn), Cr * Rc * (Tn - Th)), 0.0f, vx);
            z.Vb = vx - z.Vh;
        }
    } else {
        z.Vc = vx;
    }
    const float L = er - ((tz - Th) * z.Vh + (tz - Tc) * z.Vc + (tz - Tn) * z.Vb) * Rc * Cr;
    HeatInOrder(t.occupied, z, std::fabs(std::min(L, 0.0f)));
}

// A VAV box: cold-deck air between the minimum and the design airflow; what the minimum
// airflow overcools is made up by reheat and the heating unit.
void VAVBox(const TerminalHour& t, TerminalZone& z) {
    if (!t.runs) {
        HeatWithFanOff(z);
        return;
    }
    const float Rc = t.Rc, Cr = t.Cr, Tc = t.Tc;
    const float tz = z.tz, er = z.er;
    if (std::fabs(tz - Tc) < 0.5f || er < 0.0f)
        z.Vc = z.vn;
    else
        z.Vc = std::min(std::max(Div(er, (tz - Tc) * Rc * Cr), z.vn), z.vx);
    HeatInOrder(t.occupied, z, std::fabs(std::min(er - z.Vc * Rc * (tz - Tc) * Cr, 0.0f)));
}

// A series fan-powered box with the central fan running: the box fan moves the design airflow
// whenever it runs, primary air between the minimum and the design airflow and plenum air
// the rest; outside the hours the central fan runs the box fan may run on plenum air alone
// (X), then with reheat, then with the zone heating unit.
void SeriesFanBox(const TerminalHour& t, TerminalZone& z, float Qf) {
    const CSimEngineInput& s = z.s;
    const float Rc = t.Rc, Cr = t.Cr, Tc = t.Tc, Tp = t.Tp;
    const float tz = z.tz, er = z.er, vx = z.vx, vn = z.vn;
    const float plenumGain = Rc * vx * (Tp - tz);
    // The primary air that meets the extraction with the plenum air; where the plenum is as
    // cold as the deck the primary air changes nothing, and the minimum is left to the
    // reheat and the heating unit below.
    bool done = false, needUnit = false;
    z.Vc = vn;
    if (std::fabs(Tp - Tc) >= 0.5f && Cr > 0.0f) {
        z.Vc = Div((vx * Rc * (Tp - tz) + Qf) * Cr + er, Rc * Cr * (Tp - Tc));
        done = z.Vc >= vn && z.Vc <= vx;
        z.Vc = std::max(std::min(z.Vc, vx), vn);
    }
    if (!done && std::fabs(Tp - tz) >= 0.5f) {
        const float x = Div((z.Vc * Rc * (Tp - Tc) - plenumGain - Qf) * Cr - er, Qf + plenumGain);
        if (x >= 0.0f && x <= 1.0f - Cr) {
            z.X = x;
            done = true;
        } else if (z.op == SimRangeCooling) {
            done = true;
        }
    }
    if (!done) {
        if (!z.rh) {
            needUnit = true;
        } else {
            const float R = z.Vc * Rc * (Tp - Tc) * Cr - Cr * plenumGain - Cr * Qf - er;
            if (R < 0.0f) {
                // Primary and plenum air already heat enough: no reheat.
            } else if (R <= s.ReheatCapy() * Cr) {
                z.qReheat = R;
            } else {
                const float x =
                    Div((z.Vc * Rc * (Tp - Tc) - plenumGain - Qf - s.ReheatCapy()) * Cr - er,
                        Qf + plenumGain + s.ReheatCapy());
                if (x >= 0.0f && x <= 1.0f - Cr) {
                    z.X = x;
                    z.qReheat = (z.X + Cr) * s.ReheatCapy();
                } else {
                    z.X = 1.0f - Cr;
                    z.qReheat = s.ReheatCapy();
                    needUnit = true;
                }
            }
        }
    }
    if (needUnit && z.sh)
        z.qSpace = std::max(std::min(z.Vc * Rc * Cr * (Tp - Tc) - plenumGain - Qf - z.qReheat - er,
                                     s.SpaceHtCapy()),
                            0.0f);
    z.F = (z.X + Cr) * vx;
    z.primary = z.Vc;
}

// A parallel fan-powered box with the central fan running: primary air as a VAV box; the box
// fan runs only to heat, on plenum air, then with reheat and the zone heating unit.
void ParallelFanBox(const TerminalHour& t, TerminalZone& z, float Qf) {
    const CSimEngineInput& s = z.s;
    const float Rc = t.Rc, Cr = t.Cr, Tc = t.Tc, Tp = t.Tp;
    const float tz = z.tz, er = z.er;
    if (tz > Tc && er > 0.0f) z.Vc = Div(er, (tz - Tc) * Rc * Cr);
    z.Vc = std::min(std::max(z.Vc, z.vn), z.vx);
    z.primary = z.Vc;
    if (z.op != SimRangeHeating) return;
    float S = std::fabs(std::min(er - z.Vc * Rc * (tz - Tc) * Cr, 0.0f));
    if (S <= 1.0f) return;
    const float Tf = Tp + Div(Qf, s.TermFanCFM() * Rc);
    const float G = std::fabs(Tf - tz) <= 0.25f ? 0.0f : Div(S, (Tf - tz) * Rc);
    if (G <= 0.0f) {
        if (z.rh) {
            z.F = s.TermFanCFM();
            const float full = z.F * Rc * (Tf - tz) + s.ReheatCapy();
            const float y = Limit(Div(S, full), 0.0f, 1.0f);
            z.qReheat = s.ReheatCapy() * y;
            S -= full * y;
        }
        if (z.sh) z.qSpace = std::max(std::min(S, s.SpaceHtCapy()), 0.0f);
    } else if (G > s.TermFanCFM()) {
        z.F = s.TermFanCFM();
        S = std::max(S - z.F * Rc * (Tp - tz) - Qf, 0.0f);
        if (z.rh) {
            z.qReheat = std::min(S, s.ReheatCapy());
            S -= z.qReheat;
        }
        if (z.sh) z.qSpace = std::min(S, s.SpaceHtCapy());
    } else {
        z.F = G;
    }
}

// A VAV mixing box: cold-deck air for cooling between the minimum and the design airflow,
// hot-deck air for heating in what is left of the design airflow, then the heating unit.
void VAVMixingBox(const TerminalHour& t, TerminalZone& z) {
    if (!t.runs) {
        HeatWithFanOff(z);
        return;
    }
    const float Rc = t.Rc, Cr = t.Cr, Hr = t.Hr, Tc = t.Tc, Th = t.Th;
    const float tz = z.tz, er = z.er;
    if (Cr > 0.0f) {
        if (tz > Tc) z.Vc = Div(er, (tz - Tc) * Rc * Cr);
        z.Vc = std::min(std::max(z.Vc, z.vn), z.vx);
    }
    if (Hr > 0.0f && Th > tz) {
        z.Vh = Div(er - z.Vc * Rc * Cr * (tz - Tc), Rc * (tz - Th) * Hr);
        z.Vh = std::min(std::max(z.Vh, 0.0f), z.vx - z.Vc);
    }
    const float S =
        std::fabs(std::min(er - z.Vc * Rc * (tz - Tc) * Cr - Rc * z.Vh * (tz - Th) * Hr, 0.0f));
    if (z.sh) z.qSpace = std::min(S, z.s.SpaceHtCapy());
}

// An induction unit: its design airflow of primary air, and its own coils for the rest of the
// load (the heating coil only with reheat available; none in a cycled hour without heat need).
void InductionUnit(const TerminalHour& t, TerminalZone& z) {
    if (t.runs) {
        z.Vc = z.vx;
        const float L = z.er - (z.tz - t.Tc) * z.vx * t.Rc * t.Cr;
        if (L > 0.0f)
            z.coolSens = z.coolTot = L;
        else if (z.rh)
            z.heatTot = std::min(std::fabs(L), z.s.ReheatCapy());
    }
    if (z.er >= 0.0f && t.fanStatus == SimFanCycled) z.heatTot = 0.0f;
}

// A terminal's choices of the pass, kept to be held, and given back in a later pass.
void Keep(const TerminalZone& z, airsim::TerminalChoice& c) {
    c = {z.Vc,     z.Vh,       z.Vb,      z.F,       z.X,      z.qReheat,
         z.qSpace, z.coolSens, z.coolTot, z.heatTot, z.primary};
}
void Restore(const airsim::TerminalChoice& c, TerminalZone& z) {
    z.Vc = c.Vc;
    z.Vh = c.Vh;
    z.Vb = c.Vb;
    z.F = c.F;
    z.X = c.X;
    z.qReheat = c.qReheat;
    z.qSpace = c.qSpace;
    z.coolSens = c.coolSens;
    z.coolTot = c.coolTot;
    z.heatTot = c.heatTot;
    z.primary = c.primary;
}

}  // namespace

// Flattened as the zone analysis is: every pass of a central hour runs each zone's terminal,
// and the calls made for each (the zone's terminal, its kind, the air it resolves) cost about
// as much as their arithmetic. Inlining changes no operation or its order.
[[gnu::flatten]] void CSimEngine::Terminals(bool bOcc, std::int16_t& nFanStatus, float fTPlen,
                                            float fTNeutral, const SimBoolArray& bReheatAvail,
                                            const SimBoolArray& bSpaceHtAvail, float fFan1CFM,
                                            float fFan2CFM, float& Cr, float& Hr,
                                            float& fBypassCFM) {
    Guarded("Terminals()", [&] {
        // Held choices stand where the zones ask for the fan as they did when the choices
        // were taken; a pass whose fan differs chooses afresh.
        if (m_choiceHold == ChoiceHold::Held && nFanStatus != m_heldFanIn)
            m_choiceHold = ChoiceHold::Free;
        const std::int16_t fanIn = nFanStatus;
        if (m_choiceHold == ChoiceHold::Held) {
            nFanStatus = m_heldFanOut;
            Cr = m_heldCr;
            Hr = m_heldHr;
        } else if (nFanStatus == SimFanCycled) {
            CycleRatios(bReheatAvail, nFanStatus, Cr, Hr);
        } else {
            Cr = Hr = 1.0f;
        }
        if (m_choiceHold == ChoiceHold::Take) {
            m_heldFanIn = fanIn;
            m_heldFanOut = nFanStatus;
            m_heldCr = Cr;
            m_heldHr = Hr;
        }
        // A two-fan unit whose hot-deck fan moves no air (a deck the sizing gave none) has no
        // hot air for its boxes to mix. Asked of it, a box's hot air (a rounding's worth
        // where its cold air meets the zone's extraction) was cut to the fan's none with the
        // cold air alike, and the zone went the hour without any air.
        const bool noHotDeck =
            m_ASSystemType == SystemType::TwoFanDualDuctVAV && !(fFan2CFM > 0.0f);
        const TerminalHour t{.sys = m_ASSystemType,
                             .occupied = bOcc,
                             .fanStatus = nFanStatus,
                             .runs = nFanStatus == SimFanCycled || nFanStatus == SimFanOn,
                             .Rc = m_RhoCp,
                             .Tc = m_seo.SeoTColdDeck,
                             .Th = m_seo.SeoTHotDeck,
                             .Tp = fTPlen,
                             .Tn = fTNeutral,
                             .Cr = Cr,
                             .Hr = noHotDeck ? 0.0f : Hr,
                             .reheat = &bReheatAvail,
                             .spaceHt = &bSpaceHtAvail};
        TerminalSums sum;
        for (long z = 1; z <= m_ASNumZones; ++z) ZoneTerminal(t, z, sum);

        if (m_ASSystemType == SystemType::TwoFanDualDuctVAV && fFan2CFM < sum.hot)
            LimitToHotDeckFan(fFan2CFM, sum);
        const float total = sum.hot + sum.cold + sum.bypass;
        const float cap = (1.0f - m_ASSupplyDuctLeakRate * 0.01f) * (fFan1CFM + fFan2CFM);
        if (total > cap) LimitToSupplyFans(t, Div(cap, total), sum);

        fBypassCFM = sum.bypass;
        m_seo.SeoVColdDeck = sum.cold;
        m_seo.SeoVHotDeck = sum.hot;
        m_seo.SeoQTermHeat = sum.termHeat < 1.0f ? 0.0f : sum.termHeat;
        m_seo.SeoQSpaceHeat = sum.spaceHeat < 1.0f ? 0.0f : sum.spaceHeat;
        m_seo.SeoPTermFan = sum.termFanKW;
        m_seo.SeoPSpaceFan = sum.spaceFanKW;
        m_seo.SeoQZoneCool = sum.zoneCool < 1.0f ? 0.0f : sum.zoneCool;
    });
}

void CSimEngine::CycleRatios(const SimBoolArray& bReheatAvail, std::int16_t& nFanStatus, float& Cr,
                             float& Hr) {
    const SimSystem_Types sys = m_ASSystemType;
    const float Rc = m_RhoCp, Tc = m_seo.SeoTColdDeck, Th = m_seo.SeoTHotDeck;
    Cr = 0.0f;
    Hr = 0.0f;
    for (long z = 1; z <= m_ASNumZones; ++z) {
        const CSimEngineInput& s = m_Sei(z);
        const CCurrentZoneState& c = m_Curr(z);
        const SimSupplyTerminal_Types term = s.TermType();
        if (!IsKnownKind(term) || term == SupplyTerminal::VVT) continue;
        const float tz = c.TZone(), er = c.ER();
        const int op = c.OpMode();
        if (term == SupplyTerminal::VAVMixingBox) {
            // Cooling at the design airflow; heating with hot-deck air above the minimum.
            if (tz > Tc && op == SimRangeCooling)
                Cr = std::max(Cr, Div(er, s.MaxCFM() * Rc * (tz - Tc)));
            if (op == SimRangeHeating && tz < Th) {
                if (s.MaxCFM() > s.MinFlow())
                    Hr = std::max(Hr, Div(er - s.MinFlow() * Rc * Cr * (tz - Tc),
                                          Rc * (s.MaxCFM() - s.MinFlow()) * (tz - Th)));
                else
                    Hr = std::max(Hr, 0.0f);
            }
            continue;
        }
        bool has = false;
        float cand = 0.0f;
        if (tz > Tc && op == SimRangeCooling) {
            cand = Div(er, s.MaxCFM() * Rc * (tz - Tc));
            has = true;
        }
        if (IsConstantVolumeDualDeck(sys)) {
            if (op == SimRangeHeating && tz < Th) {
                cand = Div(er, (tz - Th) * s.MaxCFM() * Rc);
                has = true;
            }
        } else if (op == SimRangeHeating) {
            // Heating at the minimum airflow with the reheat coil.
            float d = s.MinFlow() * Rc * (tz - Tc);
            if (Flag(bReheatAvail, z)) d -= s.ReheatCapy();
            if (d != 0.0f) {
                cand = er / d;
                has = true;
            }
        }
        if (has) Cr = std::max(Cr, cand);
    }
    // The air side cycles a dual-duct VAV unit at one ratio, the larger (two fans as one), and
    // no deck runs more than the hour: the zones are given each deck's air for that share.
    // Cycled at its own ratio, or above the hour, the hot deck gave the zones air the unit
    // never moved (2.8 % more hot air than the deck carried at a heating ratio of 1.028).
    if (sys == SystemType::OneFanDualDuctVAV || sys == SystemType::TwoFanDualDuctVAV)
        Cr = Hr = std::max(Cr, Hr);
    if (Cr < 0.0167f && Hr < 0.0167f) {
        nFanStatus = SimFanOff;
        Cr = Hr = 1.0f;
    }
    Cr = std::min(Cr, 1.0f);
    Hr = std::min(Hr, 1.0f);
}

void CSimEngine::ZoneTerminal(const TerminalHour& t, long zone, TerminalSums& sum) {
    const CSimEngineInput& s = m_Sei(zone);
    CCurrentZoneState& c = m_Curr(zone);
    const SimSupplyTerminal_Types term = s.TermType();
    TerminalZone z{.s = s,
                   .tz = c.TZone(),
                   .er = c.ER(),
                   .op = c.OpMode(),
                   .rh = Flag(*t.reheat, zone),
                   .sh = Flag(*t.spaceHt, zone),
                   .vx = s.MaxCFM(),
                   .vn = s.MinFlow()};
    m_termPrimary(zone) = 0.0f;
    m_termFanCFM(zone) = 0.0f;
    switch (term) {
        case SupplyTerminal::Diffuser:
        case SupplyTerminal::DiffuserReheat:
        case SupplyTerminal::CAVMixingBox:
        case SupplyTerminal::CAVMixingBoxReheat:
        case SupplyTerminal::FanCoil:
            ConstantVolume(t, z);
            break;
        case SupplyTerminal::VAVBox:
        case SupplyTerminal::VAVBoxReheat:
            VAVBox(t, z);
            break;
        case SupplyTerminal::SeriesFanPoweredBox:
        case SupplyTerminal::ParallelFanPoweredBox: {
            z.kWt = fnFanMotorKW(s.TermFanSpec(), s.TermFanVal(), s.TermFanEff(), s.TermFanCFM());
            const float Qf = z.kWt * kBtuPerKW;
            if (!t.runs)
                BoxFanOnPlenumAir(t, z, Qf);
            else if (term == SupplyTerminal::SeriesFanPoweredBox)
                SeriesFanBox(t, z, Qf);
            else
                ParallelFanBox(t, z, Qf);
            m_termPrimary(zone) = z.primary;
            break;
        }
        case SupplyTerminal::VAVMixingBox:
            VAVMixingBox(t, z);
            break;
        case SupplyTerminal::Induction:
            InductionUnit(t, z);
            break;
        default:
            break;  // VVT terminals have their own layer; anything else delivers nothing
    }
    airsim::TerminalChoice& held = m_termChoices[static_cast<std::size_t>(zone - 1)];
    if (m_choiceHold == ChoiceHold::Take) Keep(z, held);
    if (m_choiceHold == ChoiceHold::Held) {
        Restore(held, z);
        if (IsFanPoweredBox(term)) m_termPrimary(zone) = z.primary;
    }

    // The air that carries the zone's heat while the central fan runs (a VAV mixing box's hot
    // deck for its own fraction of the hour), and a fan-powered box's fan air.
    const float hotShare = term == SupplyTerminal::VAVMixingBox ? t.Hr : t.Cr;
    // Worked out here and stored once: the hour's passes run this for every zone.
    float slope = 0.0f;
    if (t.runs) slope = t.Rc * (t.Cr * (z.Vc + z.Vb) + hotShare * z.Vh);
    if (term == SupplyTerminal::SeriesFanPoweredBox) slope = t.Rc * z.F;
    if (term == SupplyTerminal::ParallelFanPoweredBox)
        slope = t.Rc * (z.F + (t.runs ? t.Cr * z.Vc : 0.0f));
    m_termSlope(zone) = slope;
    // A zone is given the heat its terminal's air and coils deliver at its temperature. Where
    // that is not the extraction it was solved with (a constant-volume zone in its dead band
    // given the cold air the central fan runs for another zone, a minimum airflow that
    // overcools, a heater short of the zone's need, a fan the terminals turn off for a run
    // below a minute), the zone is solved again at what it gets: otherwise the air would
    // carry heat the room never gave.
    // A fan-powered box delivers its fan's airflow over the part of the hour the central air
    // runs, and a parallel box its primary air besides.
    float vZone = z.Vh + z.Vc + z.Vb;
    if (term == SupplyTerminal::SeriesFanPoweredBox && t.Cr > 0.0f) vZone = z.F / t.Cr;
    if (term == SupplyTerminal::ParallelFanPoweredBox && t.Cr > 0.0f) vZone = z.F / t.Cr + z.Vc;
    // The box fan's motor draws kWt while it runs: its power over the hour, and the heat its
    // zone was solved with, are kWt times its share of the hour. A series box's fan moves the
    // zone's design airflow while the central fan runs, otherwise its own airflow.
    const float boxFanAir =
        term == SupplyTerminal::SeriesFanPoweredBox && t.runs ? z.vx : s.TermFanCFM();
    const float boxFanKW = z.F > 0.0f ? Div(z.kWt * z.F, boxFanAir) : 0.0f;
    float own = z.qReheat + z.qSpace + z.heatTot - z.coolSens;
    float air = t.runs ? t.Rc * (t.Cr * (z.Vc * (z.tz - t.Tc) + z.Vb * (z.tz - t.Tn)) +
                                 hotShare * z.Vh * (z.tz - t.Th))
                       : 0.0f;
    if (IsFanPoweredBox(term)) {
        // A box's air beyond the primary air is plenum air, and its fan's heat is the zone's.
        const float share = t.runs ? t.Cr : 1.0f;
        air += t.Rc * share * (vZone - z.Vc) * (z.tz - t.Tp);
        own += boxFanKW * kBtuPerKW;
    }
    const float delivered = air - own;
    if (std::fabs(delivered - z.er) > kTerminalMismatch + 1e-5f * std::fabs(z.er))
        ResolveAtAir(zone, delivered, slope);
    sum.termFanKW += boxFanKW;
    m_termFanCFM(zone) = z.F;
    sum.termHeat += z.qReheat + z.heatTot;
    if (z.qSpace > 0.0f) {
        if (s.HeatUnitType() == ZoneHeatingUnit::FanCoilTstatControl)
            sum.spaceFanKW += HeatUnitFanKW(s, z.tz, z.qSpace);
        sum.spaceHeat += z.qSpace;
    }
    c.QReheat(z.qReheat);
    c.QSpace(z.qSpace);
    c.CoolCoilSens(z.coolSens);
    c.CoolCoilTot(z.coolTot);
    c.HeatCoilTot(z.heatTot);
    c.VZone(vZone);
    c.VPrimary(z.Vh + z.Vc + z.Vb);
    sum.cold += z.Vc;
    sum.hot += z.Vh;
    sum.bypass += z.Vb;
    sum.zoneCool += z.coolTot;
}

float CSimEngine::HeatUnitFanKW(const CSimEngineInput& s, float tz, float& qSpace) {
    const float rise = s.HeatUnitSupTemp() - s.TOccHeat();
    const float vu = Div(s.SpaceHtCapy(), rise * m_RhoCp);
    const float kWu = fnFanMotorKW(s.HeatUnitFanSpec(), s.HeatUnitFanVal(), s.HeatUnitFanEff(), vu);
    const float f =
        Limit(Div(rise * qSpace, (s.HeatUnitSupTemp() - tz) * s.SpaceHtCapy()), 0.0f, 1.0f);
    qSpace = std::max(qSpace - f * kWu * kBtuPerKW, 0.0f);
    return f * kWu;
}

// The heat a zone's terminal adds to the zone on its own (reheat, heating unit, an induction
// unit's coils), which a cut of the zone's air leaves as it is.
static float TerminalOwnHeat(const CCurrentZoneState& c) {
    return c.QReheat() + c.QSpace() + c.HeatCoilTot() - c.CoolCoilSens();
}

void CSimEngine::ResolveAtAir(long zone, float erCut, float slope) {
    CCurrentZoneState& c = m_Curr(zone);
    m_termSlope(zone) = slope;
    const float t0 = c.TZone();
    const float t = ZoneAtAir(zone, erCut, slope);
    c.TZone(t);
    c.ER(erCut + slope * (t - t0));
}

float CSimEngine::ZoneAtAir(long zone, float erCut, float slope) const {
    const CCurrentZoneState& c = m_Curr(zone);
    // The room's extraction falls by g0 for each degree the zone is warmer than where the
    // zone analysis placed it with its extraction.
    const CSimEngineInput& s = m_Sei(zone);
    const float g0 = s.g0();
    const float t0 = c.TZone();
    // What the room gives up at t0: the analysis's extraction where it placed the zone in
    // balance; at a limit, where the balance was left open (the rest the zone's unmet heat),
    // its room's own terms. Held there, the zone stays at the limit with what its room does
    // not give up (too warm) or lacks (too cold) as its unmet load; air that takes more at
    // 130 F, or less at 30 F, than the room gives up there lets it float off the limit.
    const bool atLimit = t0 <= 30.0f || t0 >= 130.0f;
    const float givesUp = atLimit ? RoomTerms(s, m_Prev(zone), c, m_HourDayType) - g0 * t0 : c.ER();
    return airsim::Clamp(t0 + Div(givesUp - erCut, g0 + slope), 30.0f, 130.0f);
}

void CSimEngine::LimitToHotDeckFan(float fFan2CFM, TerminalSums& sum) {
    const float k = Div(fFan2CFM, sum.hot);
    sum.cold *= k;
    for (long z = 1; z <= m_ASNumZones; ++z) {
        CCurrentZoneState& c = m_Curr(z);
        c.VZone(c.VZone() * k);
        c.VPrimary(c.VPrimary() * k);
        // Both decks are cut alike: the air carries that share less of the zone's heat.
        const float own = TerminalOwnHeat(c);
        ResolveAtAir(z, (c.ER() + own) * k - own, m_termSlope(z) * k);
    }
    sum.hot = fFan2CFM;
}

void CSimEngine::LimitToSupplyFans(const TerminalHour& t, float k, TerminalSums& sum) {
    sum.cold *= k;
    sum.hot *= k;
    sum.bypass *= k;
    for (long z = 1; z <= m_ASNumZones; ++z) {
        CCurrentZoneState& c = m_Curr(z);
        const SimSupplyTerminal_Types term = m_Sei(z).TermType();
        if (IsFanPoweredBox(term)) {
            // The primary air cut is cold air the zone no longer receives: a series box's fan
            // draws plenum air in its place, a parallel box's fan moves what it moved before.
            const float cut = m_termPrimary(z) * (1.0f - k);
            const bool series = term == SupplyTerminal::SeriesFanPoweredBox;
            const float replaced = series ? t.Tp : c.TZone();
            m_termPrimary(z) *= k;
            c.VPrimary(m_termPrimary(z));
            if (!series) c.VZone(c.VZone() - cut);
            ResolveAtAir(z, c.ER() - t.Rc * t.Cr * cut * (replaced - t.Tc),
                         m_termSlope(z) - (series ? 0.0f : t.Rc * t.Cr * cut));
        } else {
            // The cut air takes its share of the zone's heat with it.
            c.VZone(c.VZone() * k);
            c.VPrimary(c.VPrimary() * k);
            const float own = TerminalOwnHeat(c);
            ResolveAtAir(z, (c.ER() + own) * k - own, m_termSlope(z) * k);
        }
    }
}

void CSimEngine::VVTTerminals(float Tc, float Th, float Tn, bool bOcc, float fFan1CFM,
                              float& fClgBypassCFM, float& fHtgBypassCFM, float& fVentBypassCFM,
                              float& fVentZoneCFM, std::int16_t& nFanStatus, float& fClgCFM,
                              float& fHtgCFM, float& fVentCFM, float& fVentFanCFM) {
    Guarded("VVTTerminals()", [&] {
        const float Rc = m_RhoCp;
        const float unit = m_ASCoolSysBypassFlowRate * fFan1CFM * 0.01f;
        float cold = 0, hot = 0;
        fVentZoneCFM = fClgBypassCFM = fHtgBypassCFM = fVentBypassCFM = 0.0f;
        const long n = m_ASNumZones;
        for (long z = 1; z <= n; ++z) {
            const CSimEngineInput& s = m_Sei(z);
            CCurrentZoneState& c = m_Curr(z);
            const float tz = c.TZone();
            const int op = c.OpMode();
            float vc = 0.0f, vh = 0.0f;
            // The load left after the ventilation-only part of the hour.
            const float M = c.ER() - s.MinFlow() * Rc * m_VVTVentFraction * (tz - Tn);
            if (tz > Tc && op == SimRangeCooling)
                vc = std::max(std::min(Div(M, (tz - Tc) * Rc), s.MaxCFM() * m_VVTCoolFraction),
                              0.0f);
            if (tz < Th && op == SimRangeHeating)
                vh = std::max(std::min(Div(M, (tz - Th) * Rc), s.MaxCFM() * m_VVTHeatFraction),
                              0.0f);
            // A zone's mode air held: a zone near the deck took it in one pass and not the
            // next, and the cooling air it took or left moved the neutral air across it.
            airsim::TerminalChoice& held = m_termChoices[static_cast<std::size_t>(z - 1)];
            if (m_choiceHold == ChoiceHold::Take) held = {.Vc = vc, .Vh = vh};
            if (m_choiceHold == ChoiceHold::Held) {
                vc = held.Vc;
                vh = held.Vh;
            }
            cold += vc;
            hot += vh;
            float v = vc > 0.0f ? vc : vh;
            // A fan the zone analysis left off moves no ventilation air: the zones were
            // solved floating, and air given to them would leave the hour in no balance.
            if (bOcc && nFanStatus != SimFanOff) {
                const float a = s.MinFlow() * m_VVTVentFraction;
                v += a;
                fVentZoneCFM += a;
            }
            c.VZone(v);
        }
        if (hot + cold + fVentZoneCFM < 1.0f) nFanStatus = SimFanOff;
        float vCool = 0, vHeat = 0, vFan = 0, cut = 1.0f;
        if (nFanStatus != SimFanOff) {
            DuctLeakage(cold, fClgCFM);
            DuctLeakage(hot, fHtgCFM);
            DuctLeakage(fVentZoneCFM, fVentCFM);
            if (unit * m_VVTCoolFraction > fClgCFM)
                fClgBypassCFM = unit * m_VVTCoolFraction - fClgCFM;
            if (unit * m_VVTHeatFraction > fHtgCFM)
                fHtgBypassCFM = unit * m_VVTHeatFraction - fHtgCFM;
            if (unit * m_VVTVentFraction > fVentCFM && bOcc)
                fVentBypassCFM = unit * m_VVTVentFraction - fVentCFM;
            if (m_VVTChangeoverFraction > 0.0f) fVentBypassCFM += unit * m_VVTChangeoverFraction;
            vCool = fClgCFM + fClgBypassCFM;
            vHeat = fHtgCFM + fHtgBypassCFM;
            fVentFanCFM = fVentCFM + fVentBypassCFM;
            vFan = vCool + vHeat + fVentFanCFM;
            fClgBypassCFM = fClgCFM + fClgBypassCFM - cold;
            fHtgBypassCFM = fHtgCFM + fHtgBypassCFM - hot;
            fVentBypassCFM = fVentCFM + fVentBypassCFM - fVentZoneCFM;
            if (vFan > fFan1CFM) {
                const float k = Div(fFan1CFM, vFan);
                cut = k;
                for (float* v :
                     {&vFan, &vCool, &vHeat, &fVentFanCFM, &fClgBypassCFM, &fHtgBypassCFM,
                      &fVentBypassCFM, &fClgCFM, &fHtgCFM, &fVentCFM, &cold, &hot, &fVentZoneCFM})
                    *v *= k;
                for (long z = 1; z <= n; ++z) {
                    CCurrentZoneState& c = m_Curr(z);
                    ResolveAtAir(z, c.ER() * k, Rc * c.VZone() * k);
                    c.VZone(c.VZone() * k);
                }
            }
        }
        for (long z = 1; z <= n; ++z) {
            CCurrentZoneState& c = m_Curr(z);
            // A fan turned off for moving less than a cfm in all gives no zone any air: the
            // tenths of a cfm each zone had asked for were reported as its airflow, at its own
            // temperature, with no deck to come from.
            if (nFanStatus == SimFanOff) c.VZone(0.0f);
            c.VPrimary(c.VZone());
            // As every terminal: a zone given other than it was solved with (its mode's share
            // of the hour too short for its need, the fan off for a run below a minute) is
            // solved again at what it gets.
            const float tz = c.TZone(), a = m_Sei(z).MinFlow() * m_VVTVentFraction;
            const bool runs = nFanStatus != SimFanOff;
            const float vent = runs && bOcc ? a * cut : 0.0f;
            const float moved = runs ? c.VZone() - vent : 0.0f;
            int op = c.OpMode();
            if (m_choiceHold == ChoiceHold::Held) {
                const airsim::TerminalChoice& held = m_termChoices[static_cast<std::size_t>(z - 1)];
                op = held.Vc > 0.0f   ? SimRangeCooling
                     : held.Vh > 0.0f ? SimRangeHeating
                                      : SimRangeDeadBand;
            }
            const float deck = op == SimRangeCooling ? Tc : op == SimRangeHeating ? Th : tz;
            const float delivered = Rc * (moved * (tz - deck) + vent * (tz - Tn));
            if (std::fabs(delivered - c.ER()) > kTerminalMismatch + 1e-5f * std::fabs(c.ER()))
                ResolveAtAir(z, delivered, Rc * (runs ? c.VZone() : 0.0f));
        }
        m_seo.SeoVColdDeck = cold;
        m_seo.SeoVHotDeck = hot;
        m_seo.SeoVCool = vCool;
        m_seo.SeoVHeat = vHeat;
        m_seo.SeoVFan1 = vFan;
        m_seo.SeoVLeakage = fClgBypassCFM + fHtgBypassCFM + fVentBypassCFM;
    });
}

void CSimEngine::TermFanAnalysis(SimFanPerfUnits_Types nFanSpec, float fFanVal, float fFanEff,
                                 int nDirection, float fFanCFM, float fAirCFM, float& fTIn,
                                 float& fFanKW, float& fTOut) {
    Guarded("TermFanAnalysis()", [&] {
        if (fAirCFM < 1.0f || fFanCFM < 1.0f) {
            fFanKW = 0.0f;
            if (nDirection == kInletKnown) fTOut = fTIn;
            if (nDirection == kOutletKnown) fTIn = fTOut;
            return;
        }
        fFanKW = fnFanMotorKW(nFanSpec, fFanVal, fFanEff, fFanCFM);
        const float rise = Div(fFanKW * kBtuPerKW, fAirCFM * m_RhoCp);
        if (nDirection == kInletKnown) fTOut = fTIn + rise;
        if (nDirection == kOutletKnown) fTIn = fTOut - rise;
    });
}

}  // namespace m44
