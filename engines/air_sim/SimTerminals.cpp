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
using airsim::IsFanPoweredBox;

namespace {
inline bool Flag(const SimBoolArray& a, long i) { return a(i) != 0; }
// Limited to lo..hi: first the smaller of v and hi, then the greater of that and lo.
inline float Limit(float v, float lo, float hi) { return std::max(std::min(v, hi), lo); }
constexpr float kBtuPerKWTerm = 3412.121f;
}  // namespace

void CSimEngine::Terminals(bool bOcc, std::int16_t& nFanStatus, float fTPlen, float fTNeutral,
                           const SimBoolArray& bReheatAvail, const SimBoolArray& bSpaceHtAvail,
                           float fFan1CFM, float fFan2CFM, float& Cr, float& Hr,
                           float& fBypassCFM) {
    Guarded("Terminals()", [&] {
        const long n = m_ASNumZones;
        const SimSystem_Types sys = m_ASSystemType;
        const float Rc = m_RhoCp, Tc = m_seo.SeoTColdDeck, Th = m_seo.SeoTHotDeck;
        const float Tp = fTPlen, Tn = fTNeutral;

        // Pass 1: the fraction of the hour a cycled fan must run for the neediest zone.
        if (nFanStatus == SimFanCycled) {
            Cr = 0.0f;
            Hr = 0.0f;
            for (long z = 1; z <= n; ++z) {
                const CSimEngineInput& s = m_Sei(z);
                const CCurrentZoneState& c = m_Curr(z);
                const SimSupplyTerminal_Types term = s.TermType();
                if (term < SimTermDiffuser || term > SimTermFanCoil) continue;
                const float tz = c.TZone(), er = c.ER();
                const int op = c.OpMode();
                if (term == SimTermVAVMixingBox) {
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
                    float d = s.MinFlow() * Rc * (tz - Tc);
                    if (Flag(bReheatAvail, z)) d -= s.ReheatCapy();
                    if (d != 0.0f) {
                        cand = er / d;
                        has = true;
                    }
                }
                if (has) Cr = std::max(Cr, cand);
            }
            if (sys == SimOneFanDualDuctVAV) Cr = Hr = std::max(Cr, Hr);
            if (Cr < 0.0167f && Hr < 0.0167f) {
                nFanStatus = SimFanOff;
                Cr = Hr = 1.0f;
            }
            Cr = std::min(Cr, 1.0f);
        } else {
            Cr = Hr = 1.0f;
        }

        const bool runs = nFanStatus == SimFanCycled || nFanStatus == SimFanOn;
        float cold = 0, hot = 0, bypass = 0, termHeat = 0, spaceHeat = 0, termFanKW = 0,
              spaceFanKW = 0, zoneCool = 0;
        for (long z = 1; z <= n; ++z) {
            const CSimEngineInput& s = m_Sei(z);
            CCurrentZoneState& c = m_Curr(z);
            const SimSupplyTerminal_Types term = s.TermType();
            const float tz = c.TZone(), er = c.ER();
            const int op = c.OpMode();
            const bool rh = Flag(bReheatAvail, z), sh = Flag(bSpaceHtAvail, z);
            const float vx = s.MaxCFM(), vn = s.MinFlow();
            float qReheat = 0, qSpace = 0, coolSens = 0, coolTot = 0, heatTot = 0;
            float F = 0, Vc = 0, Vh = 0, Vb = 0, X = 0, kWt = 0;
            m_termPrimary(z) = 0.0f;
            m_termFanCFM(z) = 0.0f;

            auto heatingOrder = [&](float S) {
                if (op != SimRangeHeating) return;
                if (bOcc) {
                    if (rh) {
                        qReheat = std::min(S, s.ReheatCapy());
                        S -= qReheat;
                    }
                    if (sh) qSpace = std::min(S, s.SpaceHtCapy());
                } else {
                    if (sh) {
                        qSpace = std::min(S, s.SpaceHtCapy());
                        S -= qSpace;
                    }
                    if (rh) qReheat = std::min(S, s.ReheatCapy());
                }
            };
            auto fanOffHeating = [&] {
                if (sh) qSpace = std::min(std::fabs(std::min(er, 0.0f)), s.SpaceHtCapy());
            };
            // Box fan alone on plenum air, for series and parallel boxes with the fan off.
            auto fanBoxOff = [&](float Qf) {
                float S = std::fabs(std::min(er, 0.0f));
                if (sh) {
                    qSpace = std::min(S, s.SpaceHtCapy());
                    S -= qSpace;
                }
                if (S <= 1.0f) return;
                X = 0.0f;
                const float D = s.TermFanCFM() * Rc * (tz - Tp) - Qf;
                if (std::fabs(D) > 0.5f) X = -S / D;
                if (X > 1.0f && !rh) F = s.TermFanCFM();
                if (X >= 0.0f && X <= 1.0f) F = s.TermFanCFM() * X;
                if (rh && (X < 0.0f || X > 1.0f)) {
                    X = -Div(S, s.TermFanCFM() * Rc * (tz - Tp) - Qf - s.ReheatCapy());
                    if (!(X >= 0.0f)) X = 1.0f;
                    X = std::min(X, 1.0f);
                    F = s.TermFanCFM() * X;
                    qReheat = s.ReheatCapy() * X;
                }
            };

            switch (term) {
                case SimTermDiffuser:
                case SimTermDiffuserRH:
                case SimTermCAVMixingBox:
                case SimTermCAVMixingBoxRH:
                case SimTermFanCoil: {  // constant volume
                    if (!runs) {
                        fanOffHeating();
                        break;
                    }
                    if (sys == SimMultizone || sys == SimDualDuctCAV) {
                        Vc = Th > Tc
                                 ? Limit(Div(er - vx * Rc * Cr * (tz - Th), Cr * Rc * (Th - Tc)),
                                         0.0f, vx)
                                 : vx;
                        Vh = vx - Vc;
                    } else if (sys == SimBypassMultizone) {
                        if (er > 0.0f) {
                            if (Tn > Tc)
                                Vc = Limit(Div(er - vx * Rc * Cr * (tz - Tn), Cr * Rc * (Tn - Tc)),
                                           0.0f, vx);
                            Vb = vx - Vc;
                        } else {
                            if (Th > Tn)
                                Vh = Limit(Div(er - vx * Rc * Cr * (tz - Tn), Cr * Rc * (Tn - Th)),
                                           0.0f, vx);
                            Vb = vx - Vh;
                        }
                    } else {
                        Vc = vx;
                    }
                    const float L =
                        er - ((tz - Th) * Vh + (tz - Tc) * Vc + (tz - Tn) * Vb) * Rc * Cr;
                    heatingOrder(std::fabs(std::min(L, 0.0f)));
                    break;
                }
                case SimTermVAVBox:
                case SimTermVAVBoxRH: {  // VAV box
                    if (!runs) {
                        fanOffHeating();
                        break;
                    }
                    if (std::fabs(tz - Tc) < 0.5f || er < 0.0f)
                        Vc = vn;
                    else
                        Vc = std::min(std::max(Div(er, (tz - Tc) * Rc * Cr), vn), vx);
                    heatingOrder(std::fabs(std::min(er - Vc * Rc * (tz - Tc) * Cr, 0.0f)));
                    break;
                }
                case SimTermSeriesFPMBX: {  // series fan-powered box: the box fan moves MaxCFM
                                            // whenever it runs
                    kWt = fnFanMotorKW(s.TermFanSpec(), s.TermFanVal(), s.TermFanEff(),
                                       s.TermFanCFM());
                    const float Qf = kWt * kBtuPerKWTerm;
                    if (!runs) {
                        fanBoxOff(Qf);
                        break;
                    }
                    const float plenumGain = Rc * vx * (Tp - tz);
                    if (std::fabs(Tp - Tc) < 0.5f || Cr <= 0.0f)
                        Vc = vn;
                    else
                        Vc = Div((vx * Rc * (Tp - tz) + Qf) * Cr + er, Rc * Cr * (Tp - Tc));
                    bool done = false, needUnit = false;
                    if (Vc >= vn && Vc <= vx) {
                        done = true;
                    } else {
                        Vc = std::max(std::min(Vc, vx), vn);
                    }
                    if (!done && std::fabs(Tp - tz) >= 0.5f) {
                        const float x =
                            Div((Vc * Rc * (Tp - Tc) - plenumGain - Qf) * Cr - er, Qf + plenumGain);
                        if (x >= 0.0f && x <= 1.0f - Cr) {
                            X = x;
                            done = true;
                        } else if (op == SimRangeCooling) {
                            done = true;
                        }
                    }
                    if (!done) {
                        if (!rh) {
                            needUnit = true;
                        } else {
                            const float R =
                                Vc * Rc * (Tp - Tc) * Cr - Cr * plenumGain - Cr * Qf - er;
                            if (R < 0.0f) {
                            } else if (R <= s.ReheatCapy() * Cr) {
                                qReheat = R;
                            } else {
                                const float x = Div(
                                    (Vc * Rc * (Tp - Tc) - plenumGain - Qf - s.ReheatCapy()) * Cr -
                                        er,
                                    Qf + plenumGain + s.ReheatCapy());
                                if (x >= 0.0f && x <= 1.0f - Cr) {
                                    X = x;
                                    qReheat = (X + Cr) * s.ReheatCapy();
                                } else {
                                    X = 1.0f - Cr;
                                    qReheat = s.ReheatCapy();
                                    needUnit = true;
                                }
                            }
                        }
                    }
                    if (needUnit && sh)
                        qSpace = std::max(
                            std::min(Vc * Rc * Cr * (Tp - Tc) - plenumGain - Qf - qReheat - er,
                                     s.SpaceHtCapy()),
                            0.0f);
                    F = (X + Cr) * vx;
                    m_termPrimary(z) = Vc;
                    break;
                }
                case SimTermParallelFPMBX: {  // parallel fan-powered box: the box fan runs only to
                                              // heat
                    kWt = fnFanMotorKW(s.TermFanSpec(), s.TermFanVal(), s.TermFanEff(),
                                       s.TermFanCFM());
                    const float Qf = kWt * kBtuPerKWTerm;
                    if (!runs) {
                        fanBoxOff(Qf);
                        break;
                    }
                    if (tz > Tc && er > 0.0f) Vc = Div(er, (tz - Tc) * Rc * Cr);
                    Vc = std::min(std::max(Vc, vn), vx);
                    m_termPrimary(z) = Vc;
                    if (op != SimRangeHeating) break;
                    float S = std::fabs(std::min(er - Vc * Rc * (tz - Tc) * Cr, 0.0f));
                    if (S <= 1.0f) break;
                    const float Tf = Tp + Div(Qf, s.TermFanCFM() * Rc);
                    const float G = std::fabs(Tf - tz) <= 0.25f ? 0.0f : Div(S, (Tf - tz) * Rc);
                    if (G <= 0.0f) {
                        if (rh) {
                            F = s.TermFanCFM();
                            const float full = F * Rc * (Tf - tz) + s.ReheatCapy();
                            const float y = Limit(Div(S, full), 0.0f, 1.0f);
                            qReheat = s.ReheatCapy() * y;
                            S -= full * y;
                        }
                        if (sh) qSpace = std::max(std::min(S, s.SpaceHtCapy()), 0.0f);
                    } else if (G > s.TermFanCFM()) {
                        F = s.TermFanCFM();
                        S = std::max(S - F * Rc * (Tp - tz) - Qf, 0.0f);
                        if (rh) {
                            qReheat = std::min(S, s.ReheatCapy());
                            S -= qReheat;
                        }
                        if (sh) qSpace = std::min(S, s.SpaceHtCapy());
                    } else {
                        F = G;
                    }
                    break;
                }
                case SimTermVAVMixingBox: {  // VAV mixing box
                    if (!runs) {
                        fanOffHeating();
                        break;
                    }
                    if (Cr > 0.0f) {
                        if (tz > Tc) Vc = Div(er, (tz - Tc) * Rc * Cr);
                        Vc = std::min(std::max(Vc, vn), vx);
                    }
                    if (Hr > 0.0f && Th > tz) {
                        Vh = Div(er - Vc * Rc * Cr * (tz - Tc), Rc * (tz - Th) * Hr);
                        Vh = std::min(std::max(Vh, 0.0f), vx - Vc);
                    }
                    const float S = std::fabs(
                        std::min(er - Vc * Rc * (tz - Tc) * Cr - Rc * Vh * (tz - Th) * Hr, 0.0f));
                    if (sh) qSpace = std::min(S, s.SpaceHtCapy());
                    break;
                }
                case SimTermInduction: {  // induction unit: primary air plus the unit's own coils
                    if (runs) {
                        Vc = vx;
                        const float L = er - (tz - Tc) * vx * Rc * Cr;
                        if (L > 0.0f)
                            coolSens = coolTot = L;
                        else if (rh)
                            heatTot = std::min(std::fabs(L), s.ReheatCapy());
                    }
                    if (er >= 0.0f && nFanStatus == SimFanCycled) heatTot = 0.0f;
                    zoneCool += coolTot;
                    break;
                }
                default:
                    break;
            }

            if (F > 0.0f) termFanKW += Div(kWt * F, s.TermFanCFM());
            m_termFanCFM(z) = F;
            termHeat += qReheat + heatTot;
            if (qSpace > 0.0f) {
                if (s.HeatUnitType() == SimFanCoilTstatControl) {
                    const float rise = s.HeatUnitSupTemp() - s.TOccHeat();
                    const float vu = Div(s.SpaceHtCapy(), rise * Rc);
                    const float kWu = fnFanMotorKW(s.HeatUnitFanSpec(), s.HeatUnitFanVal(),
                                                   s.HeatUnitFanEff(), vu);
                    const float f =
                        Limit(Div(rise * qSpace, (s.HeatUnitSupTemp() - tz) * s.SpaceHtCapy()),
                              0.0f, 1.0f);
                    spaceFanKW += f * kWu;
                    qSpace = std::max(qSpace - f * kWu * kBtuPerKWTerm, 0.0f);
                }
                spaceHeat += qSpace;
            }
            float vZone = Vh + Vc + Vb;
            if (term == SimTermSeriesFPMBX && Cr > 0.0f) vZone = F / Cr;
            if (term == SimTermParallelFPMBX && Cr > 0.0f) vZone = F / Cr + Vc;
            c.QReheat(qReheat);
            c.QSpace(qSpace);
            c.CoolCoilSens(coolSens);
            c.CoolCoilTot(coolTot);
            c.HeatCoilTot(heatTot);
            c.VZone(vZone);
            c.VPrimary(Vh + Vc + Vb);
            cold += Vc;
            hot += Vh;
            bypass += Vb;
        }

        if (sys == SimTwoFanDualDuctVAV && fFan2CFM < hot) {
            // The hot-deck fan limits the zones' whole airflow in proportion; the cold-deck
            // total follows the zones, so that the fans move only air some zone receives.
            const float k = Div(fFan2CFM, hot);
            cold *= k;
            for (long z = 1; z <= n; ++z) {
                CCurrentZoneState& c = m_Curr(z);
                c.VZone(c.VZone() * k);
                c.VPrimary(c.VPrimary() * k);
            }
            hot = fFan2CFM;
        }
        const float total = hot + cold + bypass;
        const float cap = (1.0f - m_ASSupplyDuctLeakRate * 0.01f) * (fFan1CFM + fFan2CFM);
        if (total > cap) {
            // Delivered air beyond the fans' capacity net of leakage is cut in proportion;
            // a fan-powered box keeps its own fan airflow.
            const float k = Div(cap, total);
            cold *= k;
            hot *= k;
            bypass *= k;
            for (long z = 1; z <= n; ++z) {
                CCurrentZoneState& c = m_Curr(z);
                if (IsFanPoweredBox(m_Sei(z).TermType())) {
                    m_termPrimary(z) *= k;
                    c.VPrimary(m_termPrimary(z));
                } else {
                    c.VZone(c.VZone() * k);
                    c.VPrimary(c.VPrimary() * k);
                }
            }
        }
        fBypassCFM = bypass;
        m_seo.SeoVColdDeck = cold;
        m_seo.SeoVHotDeck = hot;
        m_seo.SeoQTermHeat = termHeat < 1.0f ? 0.0f : termHeat;
        m_seo.SeoQSpaceHeat = spaceHeat < 1.0f ? 0.0f : spaceHeat;
        m_seo.SeoPTermFan = termFanKW;
        m_seo.SeoPSpaceFan = spaceFanKW;
        m_seo.SeoQZoneCool = zoneCool < 1.0f ? 0.0f : zoneCool;
    });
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
            float v = 0.0f;
            // The load left after the ventilation-only part of the hour.
            const float M = c.ER() - s.MinFlow() * Rc * m_VVTVentFraction * (tz - Tn);
            if (tz > Tc && op == SimRangeCooling) {
                v = std::max(std::min(Div(M, (tz - Tc) * Rc), s.MaxCFM() * m_VVTCoolFraction),
                             0.0f);
                cold += v;
            }
            if (tz < Th && op == SimRangeHeating) {
                v = std::max(std::min(Div(M, (tz - Th) * Rc), s.MaxCFM() * m_VVTHeatFraction),
                             0.0f);
                hot += v;
            }
            if (bOcc) {
                const float a = s.MinFlow() * m_VVTVentFraction;
                v += a;
                fVentZoneCFM += a;
            }
            c.VZone(v);
        }
        if (hot + cold + fVentZoneCFM < 1.0f) nFanStatus = SimFanOff;
        float vCool = 0, vHeat = 0, vFan = 0;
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
                for (float* v :
                     {&vFan, &vCool, &vHeat, &fVentFanCFM, &fClgBypassCFM, &fHtgBypassCFM,
                      &fVentBypassCFM, &fClgCFM, &fHtgCFM, &fVentCFM, &cold, &hot, &fVentZoneCFM})
                    *v *= k;
                for (long z = 1; z <= n; ++z) {
                    CCurrentZoneState& c = m_Curr(z);
                    c.VZone(c.VZone() * k);
                    c.ER(c.ER() * k);
                }
            }
        }
        for (long z = 1; z <= n; ++z) {
            CCurrentZoneState& c = m_Curr(z);
            c.VPrimary(c.VZone());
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
            if (nDirection == 1) fTOut = fTIn;
            if (nDirection == 2) fTIn = fTOut;
            return;
        }
        fFanKW = fnFanMotorKW(nFanSpec, fFanVal, fFanEff, fFanCFM);
        const float rise = Div(fFanKW * kBtuPerKWTerm, fAirCFM * m_RhoCp);
        if (nDirection == 1) fTOut = fTIn + rise;
        if (nDirection == 2) fTIn = fTOut - rise;
    });
}

}  // namespace m44
