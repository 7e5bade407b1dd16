// Outdoor air of the hour: ventilation control, economizer, heat reclaim, mixing, the
// ventilation load and the dedicated (common) ventilation unit.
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
using airsim::SimSystemCategory;

void CSimEngine::VentilationAir(std::int32_t nDayType, bool bOcc, std::int16_t nFanStatus,
                                float fDesignVentCFM, float fSupplyCFM, float fFan1CFM,
                                float /*fTotPeople*/, float fVentSch, float fLeakCFM,
                                float& fVentAirCFM) {
    Guarded("VentilationAir()", [&] {
        const float leak = static_cast<float>(m_ASVentLeakRate) * fDesignVentCFM * 0.01f;
        const bool open = bOcc || m_ASVentDampersOn;
        m_VentDampersClosed = false;
        if (nFanStatus == SimFanOff) {
            fVentAirCFM = 0.0f;
            return;
        }
        auto closed = [&] {
            fVentAirCFM = leak;
            m_VentDampersClosed = true;
        };
        switch (m_ASVentType) {
            case VentilationControl::Proportional:
                // A system sized without outdoor air has no fan airflow to take a share of.
                if (open)
                    fVentAirCFM = std::max(
                        fFan1CFM > 0.0f ? Div(fDesignVentCFM * fSupplyCFM, fFan1CFM) : 0.0f,
                        fDesignVentCFM * m_ASVentMinRate);
                else
                    closed();
                break;
            case VentilationControl::Constant:
                if (open)
                    fVentAirCFM = fDesignVentCFM;
                else
                    closed();
                break;
            case VentilationControl::Scheduled:
                if (nDayType == DesignHeating) {
                    fVentAirCFM = fDesignVentCFM;
                } else {
                    fVentAirCFM = std::max(fDesignVentCFM * fVentSch, leak);
                    if (fVentSch == 0.0f && fVentAirCFM > 0.0f) m_VentDampersClosed = true;
                }
                break;
            case VentilationControl::CO2Sensor: {
                if (!open) {
                    closed();
                    break;
                }
                // The dampers modulate between the minimum rate at Lo and full design air at Hi;
                // find the control level at which the worst zone sits exactly at that level.
                const float lo = m_ASOutdoorCO2 + m_ASMinCO2;
                const float hi = std::max(m_ASOutdoorCO2 + m_ASMaxCO2, lo + 10.0f);
                const bool common = m_ASVentCommonSys;
                // A tempering unit supplies nothing but the outdoor air the dampers let in:
                // each trial airflow is its zone's supply and return. Taken as the design
                // airflow returning from a zone left at the last hour's airflow (none after a
                // night with the unit off) or at a trial of closed dampers, the air came back
                // from a zone no air had reached, and the balance failed.
                const bool tempering =
                    CategoryOf(m_ASSystemType) == SimSystemCategory::TemperingVentilation;
                auto evaluate = [&](float x) {
                    const float f = Clamp((x - lo) / (hi - lo), 0.0f, 1.0f);
                    fVentAirCFM =
                        std::min((m_ASVentMinRate + (1.0f - m_ASVentMinRate) * f) * fDesignVentCFM,
                                 fSupplyCFM);
                    if (tempering)
                        m_Curr(1).VPrimary(fVentAirCFM);  // it serves one zone
                    else if (common)
                        for (long z = 1; z <= m_ASNumZones; ++z)
                            m_Curr(z).VPrimary(
                                fDesignVentCFM > 0.0f
                                    ? Div(m_Sei(z).TermFanCFM() * fVentAirCFM, fDesignVentCFM)
                                    : 0.0f);
                    const float flow = common || tempering ? fVentAirCFM : fSupplyCFM;
                    float sup = 0, ret = 0, mean = 0;
                    CalcCO2Levels(m_ASOutdoorCO2, flow, flow, fVentAirCFM, fLeakCFM, sup, ret,
                                  mean);
                    float worst = 0.0f;
                    for (long z = 1; z <= m_ASNumZones; ++z)
                        worst = std::max(worst, m_Curr(z).CO2Level());
                    return worst - x;
                };
                float x0 = lo, x1 = hi;
                float e0 = evaluate(x0), e1 = evaluate(x1);
                for (int i = 0; i < 20; ++i) {
                    if (e0 - e1 == 0.0f || x0 - x1 == 0.0f) break;
                    const float x2 = x1 - e1 / ((e0 - e1) / (x0 - x1));
                    const float e2 = evaluate(x2);
                    if (std::fabs(e2) < 10.0f) break;
                    x0 = x1;
                    e0 = e1;
                    x1 = x2;
                    e1 = e2;
                }
                break;
            }
            default:
                break;
        }
        fVentAirCFM = std::min(fVentAirCFM, fSupplyCFM);
    });
}

void CSimEngine::Economizer(float fMinVentCFM, float fSupplyCFM, float fTamb, float fWamb,
                            float fTRet, float fWRet, float fTMixSet, float& fEconCFM,
                            float fTOAMixed) {
    Guarded("Economizer()", [&] {
        fEconCFM = fMinVentCFM;
        if (fTamb > m_ASEconomizerUpCutoff || fTamb < m_ASEconomizerLoCutoff || !m_ASClgCoilAvail ||
            !m_CoolCoilOn)
            return;
        const float tOA = std::isnan(fTOAMixed) ? fTamb : fTOAMixed;
        // Air a preheat coil delivers at the mix's target meets it alone: the dampers open
        // fully to it, since at the minimum the cooling coil would take back the coil's heat.
        const bool heatedToTarget = tOA > fTamb && tOA == fTMixSet;
        // The outdoor airflow whose mix with return air meets the mixed-air target, within the
        // air the fan moves: outdoor air a little warmer than a return colder than the target
        // asks more than the supply, and a mix of more outdoor air than the supply would lie
        // beyond the outdoor air itself (the mixed air's heat and moisture no air brought).
        const float m =
            std::fabs(tOA - fTRet) <= 0.25f
                ? fSupplyCFM
                : std::min(Div((fTMixSet - fTRet) * fSupplyCFM, tOA - fTRet), fSupplyCFM);
        switch (m_ASEconomizerType) {
            case EconomizerControl::IntegratedEnthalpy: {
                const CPsychrometrics& psy = Psy();
                const double outdoor = psy.Enthalpy(tOA, fWamb);
                if (m_changeover.Settle(outdoor > psy.Enthalpy(fTRet, fWRet),
                                        outdoor > psy.Enthalpy(fTRet, m_WReturnPrev)))
                    fEconCFM = fMinVentCFM;
                else if (tOA > fTMixSet)
                    fEconCFM = fSupplyCFM;
                else
                    fEconCFM = std::max(m, fMinVentCFM);
                break;
            }
            case EconomizerControl::IntegratedDryBulb:
                if (tOA > fTRet)
                    fEconCFM = fMinVentCFM;
                else if (tOA > fTMixSet)
                    fEconCFM = fSupplyCFM;
                else if (tOA < fTMixSet || heatedToTarget)
                    fEconCFM = std::max(m, fMinVentCFM);
                break;
            case EconomizerControl::NonIntegratedDryBulb:
                if (tOA >= fTMixSet && !heatedToTarget)
                    fEconCFM = fMinVentCFM;
                else
                    fEconCFM = std::min(std::max(m, fMinVentCFM), fSupplyCFM);
                break;
            default:
                break;
        }
        if (fEconCFM > fMinVentCFM) m_VentDampersClosed = false;
    });
}

void CSimEngine::VentReclaim(float fTOA, float fWOA, float fVentCFM, float fTExh, float fWExh,
                             float fExhCFM, float fTMixSet, float fSupplyCFM, float& fTHrv,
                             float& fWHrv, float& fTExhOut, float& fWExhOut, float& fPHrv) {
    Guarded("VentReclaim()", [&] {
        fTHrv = fTOA;
        fWHrv = fWOA;
        fTExhOut = fTExh;
        fWExhOut = fWExh;
        fPHrv = 0.0f;
        if (fExhCFM < 1.0f || fVentCFM < 1.0f || !m_ASVentReclaimAvail || m_VentDampersClosed)
            return;
        const float e = m_ASVentReclaimThermEff, d = m_ASVentReclaimDevPower;
        const bool target = fTMixSet >= 1.0f;
        const float tStar = fTExh + (fTMixSet - fTExh) * fSupplyCFM / fVentCFM;
        const float tr = fTOA + fExhCFM * (fTExh - fTOA) * e / fVentCFM;
        const CPsychrometrics& psy = Psy();
        if (m_ASVentReclaimType == VentilationReclaim::Sensible) {
            if (target) {
                const bool cooling = fTOA > tStar && fTExh < fTOA;
                const bool heating = fTOA < tStar && fTExh > fTOA;
                if (cooling || heating) {
                    fTHrv = tr;
                    fPHrv = d;
                    if ((cooling && tr < tStar) || (heating && tr > tStar)) {
                        // Throttled: only the part of the exchange that meets the target.
                        fTHrv = tStar;
                        fPHrv = Div((fTOA - tStar) * d, fTOA - tr);
                    }
                }
            } else {
                fTHrv = tr;
                fPHrv = std::fabs(tr - fTOA) <= 0.1f ? 0.0f : d;
            }
            fWHrv = fWOA;
            if (Wsat(fTHrv) < fWHrv) {
                // Condensation: the air moves along its enthalpy line to saturation.
                std::int16_t status = 0;
                fTHrv = fnDryBulbAtEnthalpy(
                    m_BaroPressure, static_cast<float>(psy.Enthalpy(fTHrv, fWHrv)), 100.0f, status);
                fWHrv = Wsat(fTHrv);
            }
        } else if (m_ASVentReclaimType == VentilationReclaim::SensibleLatent) {
            const float ho = static_cast<float>(psy.Enthalpy(fTOA, fWOA));
            const float he = static_cast<float>(psy.Enthalpy(fTExh, fWExh));
            const float hr = ho + fExhCFM * (he - ho) * e / fVentCFM;
            const float wr = static_cast<float>(psy.HumRatioFromEnthalpy(m_BaroPressure, tr, hr));
            if (target) {
                const bool cooling = fTOA > tStar && ho > he;
                const bool heating = fTOA < tStar && ho < he;
                if (cooling || heating) {
                    fTHrv = tr;
                    fWHrv = wr;
                    fPHrv = d;
                    if ((cooling && tr < tStar) || (heating && tr > tStar)) {
                        const float k = Div(fTOA - tStar, fTOA - tr);
                        fTHrv = tStar;
                        fPHrv = k * d;
                        fWHrv = (1.0f - k) * fWOA + k * wr;
                    }
                }
            } else {
                fTHrv = tr;
                fWHrv = wr;
                fPHrv = (std::fabs(fTHrv - fTOA) > 0.1f || std::fabs(fWHrv - fWOA) > 0.00005f)
                            ? d
                            : 0.0f;
            }
        }
        fTExhOut = fTExh + fVentCFM * (fTOA - fTHrv) / fExhCFM;
        fWExhOut = fVentCFM * (fWOA - fWHrv) / fExhCFM + fWExh;
    });
}

void CSimEngine::MixedAir(float fT1, float fW1, float fCFM1, float fT2, float fW2, float& fTMix,
                          float& fWMix, float fTotalCFM) {
    Guarded("MixedAir()", [&] {
        if (fTotalCFM <= 0.0f) return;
        const float v2 = fTotalCFM - fCFM1;
        fTMix = (v2 * fT2 + fCFM1 * fT1) / fTotalCFM;
        // An iteration's first estimate of a stream's moisture can fall below 0 (the return
        // air before any hour set it); the mix of real air never does, and the psychrometric
        // functions downstream refuse a negative humidity ratio.
        fWMix = std::max(0.0f, (v2 * fW2 + fCFM1 * fW1) / fTotalCFM);
    });
}

void CSimEngine::CalcVentLoad(float fTamb, float fWamb, float fVentCFM, float fTAhuExh,
                              float fWAhuExh, float fAhuExhCFM, float fTZoneExh, float fWZoneExh,
                              float fZoneExhCFM, float& fQVentSens, float& fQVentTot) {
    Guarded("CalcVentLoad()", [&] {
        const float inT = fVentCFM * fTamb, outT = fAhuExhCFM * fTAhuExh,
                    zoneT = fZoneExhCFM * fTZoneExh;
        const float inW = fVentCFM * fWamb, outW = fAhuExhCFM * fWAhuExh,
                    zoneW = fZoneExhCFM * fWZoneExh;
        fQVentSens = m_RhoCp * (inT - outT - zoneT);
        const float latent = m_RhoHfg * (inW - outW - zoneW);
        fQVentTot = fQVentSens + latent;
    });
}

void CSimEngine::CommonVentSys(float fTamb, float fWamb, float fVentCFM, float fTReturn,
                               float fWReturn, float fReturnCFM, float fDesignCFM, float fQPlenum) {
    Guarded("CommonVentSys()", [&] {
        const float p = m_BaroPressure;
        float wh = 0.0f, wd = 0.0f;
        if (m_ASHumidityUsed) {
            CPsychrometrics own;  // the ventilation unit's set points use an instance of its own
            wh = static_cast<float>(
                own.HumRatio(p, own.VaporPressure(p, m_ASHumiditySetpoint * 100.0f,
                                                  own.SatPressure(m_ASPreheatCoilSetpoint))));
        }
        if (m_ASDehumidUsed) {
            CPsychrometrics own;
            wd = static_cast<float>(
                own.HumRatio(p, own.VaporPressure(p, m_ASDehumidSetpoint * 100.0f,
                                                  own.SatPressure(m_ASPrecoolCoilSetpoint))));
        }
        float tpl = fTReturn;
        ZonePlenum(fTReturn, fReturnCFM, fQPlenum, tpl);
        float pRet = 0.0f, trf = tpl, tplIn = tpl;
        FanAnalysis(m_ReturnFan, kInletKnown, fDesignCFM, fReturnCFM, tplIn, pRet, trf);
        float zero = 0.0f, pTmp = 0.0f, dT = 0.0f;
        FanAnalysis(m_SupplyFan, kInletKnown, fDesignCFM, fVentCFM, zero, pTmp, dT);

        float tt = 0.0f;  // reclaim target: the coil set point less the fan's rise
        const bool pc = m_ASPrecoolCoilAvail, ph = m_ASPreheatCoilAvail;
        if (pc && ph)
            tt = (m_ASPrecoolCoilSetpoint < fTamb || m_ASPreheatCoilSetpoint <= fTamb)
                     ? m_ASPrecoolCoilSetpoint - dT
                     : m_ASPreheatCoilSetpoint - dT;
        else if (pc)
            tt = m_ASPrecoolCoilSetpoint - dT;
        else if (ph)
            tt = m_ASPreheatCoilSetpoint - dT;

        float tHrv = fTamb, wHrv = fWamb, tExh = trf, wExh = fWReturn, pHrv = 0.0f;
        VentReclaim(fTamb, fWamb, fVentCFM, trf, fWReturn, fVentCFM, tt, fVentCFM, tHrv, wHrv, tExh,
                    wExh, pHrv);
        float t1 = tHrv, w1 = wHrv, qs1 = 0, qt1 = 0;
        Precool(PrecoolTarget(m_ASPrecoolCoilSetpoint - dT), m_ASPrecoolCoilBypass, tHrv, wHrv,
                fVentCFM, t1, w1, qs1, qt1);
        float t2 = t1, w2 = w1, qs2 = 0, qt2 = 0;
        bool ran = false;
        DehumidifyingCoil(m_ASDehumidUsed, pc, t1, w1, fVentCFM, wd, m_ASPrecoolCoilBypass, t2, w2,
                          qs2, qt2, ran);
        // The dehumidifying pass is the precool unit's own coil: held short, the unit gives the
        // air no more than its capacity, so that the pass leaves the air no colder than the
        // hold, along the coil's line from the air it takes in (its latent load the one its
        // leaving air has, not the set point's).
        if (ran && !std::isnan(m_HeldPrecool) && t2 < m_HeldPrecool)
            Precool(m_HeldPrecool, m_ASPrecoolCoilBypass, t1, w1, fVentCFM, t2, w2, qs2, qt2);
        float t3 = t2, q3 = 0.0f;
        // The reheat of the dried air is the vent heating unit's, its coil ticked or not: held
        // short, it gives the air no more than the hold.
        if (ran && !ph)
            Preheat(true, PreheatTarget(m_ASPrecoolCoilSetpoint - dT), t2, fVentCFM, t3, q3);
        float t4 = t3, q4 = 0.0f;
        Preheat(ph, PreheatTarget(m_ASPreheatCoilSetpoint - dT), t3, fVentCFM, t4, q4);
        float tFanIn = t4, pFan = 0.0f, tFan = t4;
        FanAnalysis(m_SupplyFan, kInletKnown, fDesignCFM, fVentCFM, tFanIn, pFan, tFan);
        float tHum = tFan, wHum = w2, gpm = 0, qhs = 0, qhl = 0;
        Humidifier(tFan, w2, fVentCFM, m_ASHumidityUsed, wh, tHum, wHum, gpm, qhs, qhl);

        SimSeo& s = m_seo;
        s.SeoVVent = s.SeoVPrecool = s.SeoVPreheat = s.SeoVFan1 = s.SeoVHumid = s.SeoVColdDeck =
            fVentCFM;
        s.SeoVReturn = s.SeoVReturnDuct = fReturnCFM;
        s.SeoTPlen = s.SeoTReturnDuct = tpl;
        s.SeoPReturnFan = pRet;
        s.SeoTRetFan = trf;
        s.SeoTAhuExh = tExh;
        s.SeoWAhuExh = wExh;
        s.SeoTHrv = tHrv;
        s.SeoWHrv = wHrv;
        s.SeoPHrv = pHrv;
        s.SeoTPrecoolIn = tHrv;
        s.SeoWPrecoolIn = wHrv;
        s.SeoTPrecoolOut = t2;
        s.SeoWPrecoolOut = w2;
        s.SeoQSensPrecool = qs1 + qs2;
        s.SeoQTotPrecool = qt1 + qt2;
        s.SeoQReheat = 0.0f;
        s.SeoTPreheat = t4;
        s.SeoWPreheat = w2;
        s.SeoQPreheat = q4 + q3;
        s.SeoTFan1 = tFan;
        s.SeoWFan1 = w2;
        s.SeoPFan1 = pFan;
        s.SeoTHumid = tHum;
        s.SeoWHumid = wHum;
        s.SeoQHumidSens = qhs;
        s.SeoQHumidLat = qhl;
        s.SeoVolWater = gpm;
        s.SeoTColdDeck = tHum;
        s.SeoWColdDeck = wHum;
    });
}

}  // namespace m44
