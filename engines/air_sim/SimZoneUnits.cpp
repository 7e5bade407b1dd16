// Zones served by their own equipment: the packaged-unit zone analysis, convective panels, the
// floating zone of a tempering system, and the CO2 balance of zones and air streams.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engines/air_sim/CSimEngine.h"
#include "engines/air_sim/SimMath.h"

namespace m44 {

using airsim::Clamp;
using airsim::Div;

void CSimEngine::PTACAnalysis(std::int16_t nZoneNum, float fTamb, float fTNeutral, bool bOccHr,
                              const SimBoolArray& bSpaceHtAvail, const SimBoolArray& bReheatAvail,
                              float fSupplyTempClg, float fSupplyTempHtg, std::int16_t& nFanStatus,
                              float& fTColdDeck, float& fCycleRatio, float& fQZone,
                              std::int32_t nDayType) {
    Guarded("PTACAnalysis()", [&] {
        const long z = nZoneNum;
        const CSimEngineInput& s = m_Sei(z);
        CCurrentZoneState& c = m_Curr(z);
        const bool rh = bReheatAvail(z) != 0, sh = bSpaceHtAvail(z) != 0;
        // A unit too small for its zone (HoldZoneUnitSupply) gives its air no more than its
        // capacity, whichever range the zone is in. Its held supply is the air it makes while
        // it runs. A unit whose fan runs through the hour makes it all the hour, and its zone
        // is solved at it. One whose fan cycles with its compressor runs the longer for a
        // cooler (or warmer) supply: its zone is solved at the supply its control asks for, and
        // its run share is what that takes at the held supply, the whole hour at most. A unit
        // with capacity to spare so gives its zone what it would unheld, and never more than
        // its capacity over the share of the hour it runs; a short one runs the hour, and the
        // air pass settles its zone at the air it gives.
        HeldSupply held;
        if (static_cast<std::size_t>(z) <= m_HeldUnitSupply.size())
            held = m_HeldUnitSupply[static_cast<std::size_t>(z - 1)];
        const float askedClg = fSupplyTempClg, askedHtg = fSupplyTempHtg;
        if (!std::isnan(held.heat)) fSupplyTempHtg = std::min(fSupplyTempHtg, held.heat);
        if (!std::isnan(held.cool)) fSupplyTempClg = std::max(fSupplyTempClg, held.cool);
        const auto holdSupply = [&] {
            if (!std::isnan(held.heat)) fTColdDeck = std::min(fTColdDeck, held.heat);
            if (!std::isnan(held.cool)) fTColdDeck = std::max(fTColdDeck, held.cool);
        };
        const auto reset = [&](std::int16_t fanNow, float& th) {
            const bool cycled = fanNow == SimFanCycled;
            SupplyAirReset(fanNow, z, cycled ? askedClg : fSupplyTempClg,
                           cycled ? askedHtg : fSupplyTempHtg, fTNeutral, fTamb, bOccHr, fTColdDeck,
                           th);
            if (!cycled) holdSupply();
        };
        auto rangeOf = [&](float t) {
            return fnOpRange(bOccHr, t, s.TOccCool(), s.TUnoccCool(), s.TOccHeat(), s.TUnoccHeat(),
                             s.TstatRange(), rh, sh);
        };
        c.TZone(m_Prev(z).TZoneLastHr());
        c.OpMode(rangeOf(c.TZone()));
        std::int16_t fan = (m_ASCoolSysFanCycled || m_ASHeatSysFanCycled) ? SimFanCycled : SimFanOn;
        const float noPlenum = std::numeric_limits<float>::quiet_NaN();
        for (;;) {
            float th = fTNeutral;
            reset(fan, th);
            float hi = 150.0f, lo = DeckSearchFloor(fTamb, fTNeutral);
            bool held = false;
            std::int16_t need = SimFanOff;
            for (int pass = 1; pass <= 20; ++pass) {
                const int m0 = rangeOf(c.TZone());
                held = false;
                bool converged = false;
                for (int k = 0; k < 5; ++k) {
                    const int r = m0 < SimRangeHeating ? k : SimRangeBelowHeating - k;
                    converged = SolveZone(z, bOccHr, fan, fTColdDeck, th, noPlenum, r, rh, sh, 0.0f,
                                          nDayType, true, 0.0f);
                    fQZone = c.Qz();
                    const std::int16_t op = rangeOf(c.TZone());
                    c.OpMode(op);
                    if (op == r) {
                        held = true;
                        need = fnFanRunning(bOccHr, op, sh, rh, s.TermType());
                        break;
                    }
                }
                const float told = fTColdDeck;
                float change = 0.0f;
                reset(fan, th);
                CheckResetTemp(fTColdDeck, told, hi, lo, fan, change);
                if (change <= 0.5f) {
                    fTColdDeck = told;
                    if (converged) break;
                }
                if (pass == 10) fTColdDeck = (told + fTColdDeck) / 2.0f;
            }
            if (held && fan == need) break;
            if (fan == SimFanOff) break;
            fan = fan == SimFanCycled ? SimFanOff : SimFanCycled;
        }
        if (c.OpMode() == SimRangeAboveCooling) c.OpMode(SimRangeCooling);
        if (c.OpMode() == SimRangeBelowHeating) c.OpMode(SimRangeHeating);
        float ratio = 1.0f;
        if (fan == SimFanCycled) {
            const float asked = fTColdDeck;
            holdSupply();
            ratio = 0.0f;
            const float t = c.TZone();
            const bool cools = c.OpMode() == SimRangeCooling, heats = c.OpMode() == SimRangeHeating;
            if ((t > fTColdDeck && cools) || (t < fTColdDeck && heats))
                ratio = Div(c.ER(), s.MaxCFM() * m_RhoCp * (t - fTColdDeck));
            else if (fTColdDeck != asked &&
                     ((cools && c.ER() > 0.0f) || (heats && c.ER() < 0.0f)) &&
                     RunningStillServes(z, cools, fTColdDeck))
                // A held supply that cannot hold the zone where its asked one would: the unit
                // runs the hour, and its zone floats to where its air holds it.
                ratio = 1.0f;
            ratio = std::min(ratio, 1.0f);
            if (ratio < 0.0167f) {
                fan = SimFanOff;
                ratio = 1.0f;
            }
        }
        nFanStatus = fan;
        fCycleRatio = ratio;
    });
}

// Whether a cycling zone unit held short (its supply fTColdDeck of the last analysis) still
// heats (or cools) its zone by running: its air must be warmer (cooler) than the zone would
// float to with no air of the unit at all. A heater too small for its outdoor air supplies
// air colder than that; run, it would take heat out of a zone that needs heat while it is
// charged for heating it. It stays off: its zone keeps its own air, no outdoor air comes in,
// and its shortfall is the zone's, unmet where it falls.
bool CSimEngine::RunningStillServes(long zone, bool cooling, float supply) const {
    const float floating = ZoneAtAir(zone, 0.0f, 0.0f);
    return cooling ? supply < floating : supply > floating;
}

void CSimEngine::RadiantAnalysis(float fVentShare, float fTVent, std::int32_t nDayType) {
    Guarded("RadiantAnalysis()", [&] {
        SimSeo& o = m_seo;
        float weights = 0.0f;
        for (long z = 1; z <= m_ASNumZones; ++z) {
            const CSimEngineInput& s = m_Sei(z);
            const CPreviousZoneState& p = m_Prev(z);
            CCurrentZoneState& c = m_Curr(z);
            c.HeatCoilTot(0);
            c.QSpace(0);
            c.QReheat(0);
            c.VZone(0);
            c.CoolCoilSens(0);
            c.CoolCoilTot(0);
            // The panels hold the zone at its set point (the heating one on the design heating
            // day, as the zone model's weighting takes it): they take out what the room gives
            // up there, its load once the two hours before were at the set point too.
            const float tset = nDayType == DesignHeating ? s.TOccHeat() : s.TOccCool();
            const float held = c.Qz() + s.g1() * (tset - p.TZoneLastHr()) +
                               s.g2() * (tset - p.TZone2HrsAgo()) + p.CeilingHeat() -
                               s.p1() * (p.ERPrev() - p.QzPrev());
            c.ER(held);
            c.TZone(tset);
            // The air the ventilation unit brings the zone: given its full airflow while the
            // unit moved less (none without outdoor air), the zone was cooled by air that no
            // unit supplied.
            const float vent = s.TermFanCFM() * fVentShare;
            const float kv = vent * m_RhoCp;
            const float L = held + kv * (fTVent - tset);
            const bool cools = m_ASCoolSysUsed && m_ASClgCoilAvail,
                       heats = m_ASHeatSysUsed && m_ASHtgCoilAvail;
            if (L > 1.0f && cools) {
                c.CoolCoilSens(L);
                c.CoolCoilTot(L);
                o.SeoQSensCoolCoil += L;
                o.SeoQTotCoolCoil = o.SeoQSensCoolCoil;
            } else if (L < -1.0f && heats) {
                c.HeatCoilTot(-L);
                o.SeoQSpaceHeat += c.HeatCoilTot();
            } else if (std::fabs(L) > 1.0f) {
                // No panel can act: the zone floats with only the ventilation air, where its
                // room gives up what that air takes out of it (held at the set point, the
                // zone was given heat no panel made).
                const float g0 = s.g0();
                const float t =
                    Clamp(tset + Div(held - kv * (tset - fTVent), g0 + kv), 30.0f, 130.0f);
                c.TZone(t);
                c.ER(kv * (t - fTVent));
            }
            // The return is the zones' mean by their ventilation airflows, the air the unit
            // draws back what it supplied.
            o.SeoTReturn += s.TermFanCFM() * c.TZone();
            weights += s.TermFanCFM();
            o.SeoVReturn += vent;
        }
        if (weights > 0.0f) o.SeoTReturn = o.SeoTReturn / weights;
    });
}

void CSimEngine::TemperAnalysis(double dTRef, double dQZone, double dCFM, double dTSupply) {
    Guarded("TemperAnalysis()", [&] {
        const CSimEngineInput& s = m_Sei(1);
        const CPreviousZoneState& p = m_Prev(1);
        CCurrentZoneState& c = m_Curr(1);
        c.ER(0);  // the zone floats
        const double C = (static_cast<double>(s.g0()) + s.g1() + s.g2()) * dTRef -
                         s.g1() * static_cast<double>(p.TZoneLastHr()) -
                         s.g2() * static_cast<double>(p.TZone2HrsAgo()) + dQZone + p.CeilingHeat() -
                         (static_cast<double>(p.ERPrev()) - p.QzPrev()) * s.p1();
        const double den = static_cast<double>(m_RhoCp) * dCFM + s.g0();
        if (den == 0.0) Raise(errDivByZero);
        const double t = (m_RhoCp * dCFM * dTSupply + C - c.ER()) / den;
        c.TZone(Clamp(static_cast<float>(t), 30.0f, 130.0f));
        // Held at a limit, the room gives up more (or less) than the ventilation air takes.
        c.Unmet(static_cast<float>((t - c.TZone()) * den));
        c.Qz(static_cast<float>(dQZone + (dTSupply - c.TZone()) * dCFM * m_RhoCp));
        c.VZone(static_cast<float>(dCFM));
        c.VPrimary(static_cast<float>(dCFM));
    });
}

// The hour's CO2 balance is linear in the supply air's level x: a zone with primary air V,
// infiltration I and generation G settles at c = (G + Co I + x V) / (I + V); the return is the
// primary-air-weighted mean of the zones mixed with the duct leakage (at the supply level),
// and the supply is the return diluted by the ventilation air, so S(x) = p + q x. Its fixed
// point x = p / (1 - q) is solved in closed form, not iterated: an iteration stopped on a
// step of 10 ppm leaves the levels up to 10 / (1 - q) ppm off their steady state (86 ppm at
// 12 % outdoor air). Only with no outdoor air at all (q = 1: no ventilation, no
// infiltration) is there no steady state; the levels then climb hour after hour, and the
// hour keeps the bounded climb of 20 recirculations from twice the outdoor level.
void CSimEngine::CalcCO2Levels(float fOutdoorCO2, float fSupplyCFM, float fReturnCFM,
                               float fVentCFM, float fLeakCFM, float& fSupplyCO2, float& fReturnCO2,
                               float& fZoneMeanCO2) {
    Guarded("CalcCO2Levels()", [&] {
        const long n = m_ASNumZones;
        // The zones' states, looked up once for every pass.
        std::vector<ZoneObjects>& zones = ZoneObjectsFor(n);
        const double co = fOutdoorCO2;
        double vp = 0.0, a = 0.0, b = 0.0;  // mean = (a + b x) / vp
        for (long z = 1; z <= n; ++z) {
            CCurrentZoneState& c = m_Curr(z);
            zones[static_cast<std::size_t>(z - 1)].c = &c;
            const double v = c.VPrimary(), inf = c.InfilCFM();
            vp += v;
            if (v <= 0.0) continue;
            const double gen = c.CO2Generation() * 1000000.0;
            a += v * (gen + co * inf) / (inf + v);
            b += v * v / (inf + v);
        }
        // Return = ra + rb x, supply = sa + sb x.
        double ra = 0.0, rb = 0.0;
        if (fReturnCFM > 0.0f) {
            const double ret = fReturnCFM, leak = fLeakCFM;
            const double meanA = vp > 0.0 ? a / vp : 0.0, meanB = vp > 0.0 ? b / vp : 0.0;
            ra = ret * meanA / (ret + leak);
            rb = (ret * meanB + leak) / (ret + leak);
        }
        double sa = 0.0, sb = 0.0;
        if (fSupplyCFM > 0.0f) {
            const double sup = fSupplyCFM, vent = fVentCFM;
            sa = ((sup - vent) * ra + co * vent) / sup;
            sb = (sup - vent) * rb / sup;
        }
        double x = 0.0;
        if (1.0 - sb > 1e-9) {
            x = sa / (1.0 - sb);
        } else {
            x = 2.0 * co;
            for (int pass = 1; pass <= 20; ++pass) x = sa + sb * x;
        }
        double sum = 0.0;
        for (long z = 1; z <= n; ++z) {
            CCurrentZoneState& c = *zones[static_cast<std::size_t>(z - 1)].c;
            const double v = c.VPrimary(), inf = c.InfilCFM();
            const double gen = c.CO2Generation() * 1000000.0;
            if (v > 0.0)
                c.CO2Level(static_cast<float>((gen + co * inf + x * v) / (inf + v)));
            else if (inf > 0.0)
                c.CO2Level(static_cast<float>((co * inf + gen) / inf));
            else
                c.CO2Level(0.0f);
            sum += static_cast<double>(c.CO2Level()) * v;
        }
        if (fReturnCFM > 0.0f) {
            fZoneMeanCO2 = static_cast<float>(vp > 0.0 ? sum / vp : 0.0);
            fReturnCO2 = static_cast<float>(ra + rb * x);
        } else {
            fZoneMeanCO2 = 0.0f;
            fReturnCO2 = 0.0f;
        }
        fSupplyCO2 = fSupplyCFM > 0.0f ? static_cast<float>(x) : 0.0f;
    });
}

void CSimEngine::PanelCO2(float fVentShare) {
    if (!m_CO2Outputs) return;
    Guarded("PanelCO2()", [&] {
        // A zone fed with outdoor air Q (ventilation and infiltration) and generating G
        // settles at Co + G / Q; with no air at all it has no level (0, as elsewhere).
        const double co = m_ASOutdoorCO2;
        double sum = 0.0, flow = 0.0;
        for (long z = 1; z <= m_ASNumZones; ++z) {
            CCurrentZoneState& c = m_Curr(z);
            const double vent = static_cast<double>(m_Sei(z).TermFanCFM()) * fVentShare;
            const double q = vent + c.InfilCFM();
            const double level = q > 0.0 ? co + c.CO2Generation() * 1000000.0 / q : 0.0;
            c.CO2Level(static_cast<float>(level));
            sum += level * vent;
            flow += vent;
        }
        // The ventilation unit supplies outdoor air and draws back the zones' mean by their
        // ventilation airflows; with the unit off its streams hold no air.
        SimSeoCO2& o = m_co2;
        o = SimSeoCO2{};
        if (flow <= 0.0) return;
        const auto out = static_cast<float>(co), back = static_cast<float>(sum / flow);
        o.SeoVentCO2 = o.SeoVentReclCO2 = o.SeoPrecoolCO2 = o.SeoPreheatCO2 = o.SeoMixCO2 = out;
        o.SeoCoolCoilCO2 = o.SeoHeatCoilCO2 = o.SeoSupplyFanCO2 = o.SeoHumidCO2 = out;
        o.SeoColdDuctCO2 = out;
        o.SeoZoneCO2 = o.SeoDirectExhaustCO2 = o.SeoPlenumCO2 = back;
        o.SeoReturnDuctCO2 = o.SeoReturnFanCO2 = back;
    });
}

}  // namespace m44
