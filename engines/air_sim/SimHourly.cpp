// The hour of a central air system: choice of path, the shared return-to-mixed-air chain, and
// the CO2 levels at the end of the hour.
#include <algorithm>
#include <cmath>

#include "engines/air_sim/CSimEngine.h"
#include "engines/air_sim/SimCategories.h"
#include "engines/air_sim/SimMath.h"

namespace m44 {

using airsim::CategoryOf;
using airsim::Div;
using airsim::HumidityFixedPoint;
using airsim::kBtuPerKW;
using airsim::SimSystemCategory;

bool CSimEngine::Calculate(std::int32_t nDayType, bool bOccupiedPeriod, float fTamb, float fWamb,
                           float fTotPeople, float fSysSens, float fSysLat, float fLatUA,
                           const SimBoolArray& bSpaceHtAvail, const SimBoolArray& bReheatAvail,
                           float fQPlenum, float fVentSch) {
    try {
        SizeWorkArrays();
        m_ZoneCondensate = m_LatentUnremoved = m_ZoneWAboveSat = m_PlenumHeatLeft = 0.0f;
        m_ZoneStored = 0.0f;
        m_SensibleUnmet = 0.0f;
        m_HourRunShare = 1.0f;
        m_HourDayType = nDayType;
        m_analysisOfHourKept = false;  // an hour an error ended left it on
        m_changeover = {};
        const Hour h{nDayType, bOccupiedPeriod, fTamb,    fWamb,    fTotPeople,     fSysSens,
                     fSysLat,  fLatUA,          fQPlenum, fVentSch, &bSpaceHtAvail, &bReheatAvail};
        switch (CategoryOf(m_ASSystemType)) {
            case SimSystemCategory::SingleDeck:
                PathA(h);
                break;
            case SimSystemCategory::OneFanDualDeck:
                PathB(h);
                break;
            case SimSystemCategory::TwoFanDualDuct:
                PathC(h);
                break;
            case SimSystemCategory::VVT:
                PathD(h);
                break;
            case SimSystemCategory::ZoneUnits:
                PathE(h);
                break;
            case SimSystemCategory::TemperingVentilation:
                PathF(h);
                break;
            case SimSystemCategory::ConvectivePanels:
                PathG(h);
                break;
            case SimSystemCategory::None:
                break;  // no such system: nothing to simulate
        }
        ZonesUnmet(nDayType);
        return true;
    } catch (const RuntimeError& e) {
        Report(e, "Calculate()");
        return false;
    }
}

void CSimEngine::ZonesUnmet(std::int32_t nDayType) {
    // A zone held at a limit keeps the limit as its temperature for the hours after: the heat
    // that would have carried it beyond is neither extracted nor stored, and is the zone's
    // unmet load. A tempering zone floats with the ventilation air, which TemperAnalysis
    // accounts; its Unmet is set there.
    if (m_ASSystemType == SystemType::TemperingVentilation) {
        m_SensibleUnmet = m_Curr(1).Unmet();
        return;
    }
    for (long z = 1; z <= m_ASNumZones; ++z) {
        const CSimEngineInput& s = m_Sei(z);
        CCurrentZoneState& c = m_Curr(z);
        float unmet = 0.0f;
        if (c.TZone() <= 30.0f || c.TZone() >= 130.0f)
            unmet = RoomTerms(s, m_Prev(z), c, nDayType) - s.g0() * c.TZone() - c.ER();
        c.Unmet(unmet);
        m_SensibleUnmet += unmet;
    }
}

float CSimEngine::LeakHumidity(const Hour& h, float wZone, float supplied) const {
    if (supplied <= 0.0f) return wZone;
    const float w = wZone + m_ZoneWAboveSat;
    return w - Div(h.sysLat - w * h.latUA, m_RhoHfg * supplied);
}

float CSimEngine::RiseOver(float q, float v) const { return v > 0.0f ? Div(q, m_RhoCp * v) : 0.0f; }

void CSimEngine::HoldUntreatedDuctHeat(float v, float tDeck, float tn, float tAround, float& q,
                                       float& target) const {
    if (v <= 0.0f) return;
    const float most = m_RhoCp * v * (tAround - tn);
    q = std::clamp(q, std::min(most, 0.0f), std::max(most, 0.0f));
    target = tDeck - RiseOver(q, v);
}

float CSimEngine::NeutralAirMean(float tn, float bypass, float tFan, float coldOut, float ductCold,
                                 float hotOut, float ductHot, float idle) const {
    const SimSeo& s = m_seo;
    float v = bypass, vt = bypass * tFan;
    const float cold = coldOut + RiseOver(ductCold, s.SeoVColdDeck);
    if (s.SeoVColdDeck > 0.0f && s.SeoTColdDeck == tn) {
        v += s.SeoVColdDeck;
        vt += s.SeoVColdDeck * cold;
    }
    // A hot deck whose coil heated it to the estimate reaches the zones at the estimate
    // whatever it is, so it tells nothing of where the neutral air settles: beside other
    // neutral air it only drags each pass's step towards the estimate (70 % of the step with
    // two-fan decks of 685 and 1,600 cfm), and the hour ran out of passes with the zones given
    // the cold deck 0.03 F under what its idle coil delivered. Alone it is no neutral air
    // either: the estimate it proved was its own, the air it was heated from left out, so that
    // a short furnace whose zones took all the air through its deck was held at the estimate
    // (67.3 F over a fan delivering 58.8 F) and the heat it gave never moved with its hold.
    const bool hotFollows = s.SeoQHeat > 0.0f;
    if (s.SeoVHotDeck > 0.0f && s.SeoTHotDeck == tn && !hotFollows) {
        v += s.SeoVHotDeck;
        vt += s.SeoVHotDeck * (hotOut + RiseOver(ductHot, s.SeoVHotDeck));
    }
    const float mean = v > 0.0f ? vt / v : idle;
    // A cold deck whose coil did nothing delivers its air at the neutral temperature: the
    // estimate is no warmer, so that the zone analysis, which holds the deck at the supply
    // temperature or the estimate whichever is lower, gives the zones no warmer air than
    // the idle coil passes.
    if (s.SeoVColdDeck > 0.0f && s.SeoQSensCoolCoil <= 0.0f) return std::min(mean, cold);
    return mean;
}

void CSimEngine::UpstreamCoils(float& t, float& w, float vent) {
    SimSeo& s = m_seo;
    if (!m_ASPreheatCoilDownstream && !m_VentDampersClosed) {
        float out = t;
        Preheat(m_ASPreheatCoilAvail, PreheatTarget(m_ASPreheatCoilSetpoint), t, vent, out,
                s.SeoQPreheat);
        s.SeoTPreheat = out;
        s.SeoWPreheat = w;
        s.SeoVPreheat = vent;
        t = out;
    }
    if (!m_ASPrecoolCoilDownstream && !m_VentDampersClosed) {
        float tOut = t, wOut = w;
        Precool(PrecoolTarget(m_ASPrecoolCoilSetpoint), m_ASPrecoolCoilBypass, t, w, vent, tOut,
                wOut, s.SeoQSensPrecool, s.SeoQTotPrecool);
        s.SeoTPrecoolIn = t;
        s.SeoWPrecoolIn = w;
        s.SeoTPrecoolOut = tOut;
        s.SeoWPrecoolOut = wOut;
        s.SeoVPrecool = vent;
        t = tOut;
        w = wOut;
    }
}

void CSimEngine::DownstreamCoils(float& t, float& w) {
    SimSeo& s = m_seo;
    if (m_ASPreheatCoilDownstream) {
        float out = t;
        Preheat(m_ASPreheatCoilAvail, PreheatTarget(m_ASPreheatCoilSetpoint), t, s.SeoVFan1, out,
                s.SeoQPreheat);
        s.SeoTPreheat = out;
        s.SeoWPreheat = w;
        s.SeoVPreheat = s.SeoVFan1;
        t = out;
    }
    if (m_ASPrecoolCoilDownstream) {
        float tOut = t, wOut = w;
        Precool(PrecoolTarget(m_ASPrecoolCoilSetpoint), m_ASPrecoolCoilBypass, t, w, s.SeoVFan1,
                tOut, wOut, s.SeoQSensPrecool, s.SeoQTotPrecool);
        s.SeoTPrecoolIn = t;
        s.SeoWPrecoolIn = w;
        s.SeoTPrecoolOut = tOut;
        s.SeoWPrecoolOut = wOut;
        s.SeoVPrecool = s.SeoVFan1;
        t = tOut;
        w = wOut;
    }
}

void CSimEngine::ReturnToMixedAir(const Hour& h, float minVent, float coilTarget,
                                  float reclaimTarget, float hotTarget, float tLeak, float wLeak,
                                  float wPrev, SimSystemCategory path, AirSide& a,
                                  bool returnKnown) {
    SimSeo& s = m_seo;
    const bool vvt = path == SimSystemCategory::VVT;
    if (!returnKnown) {
        ReturnAir(minVent, a.tExh);
        // A VVT fan that runs part of the hour moves the plenum's air at the running airflow
        // for that part only: the return air, the hour's mean, takes the gain of the running
        // share, and the rest passes through the ceilings in the next hour (PlenumGainLeft), as
        // a cycled fan's off share does.
        ZonePlenum(s.SeoTReturn, s.SeoVReturn, vvt ? h.qPlenum * VVTRunShare() : h.qPlenum,
                   s.SeoTPlen);
    }
    s.SeoVReturnDuct = s.SeoVLeakage + s.SeoVReturn;
    MixedAir(s.SeoTPlen, wPrev, s.SeoVReturn, tLeak, wLeak, s.SeoTReturnDuct, s.SeoWReturnDuct,
             s.SeoVReturnDuct);
    const bool twoFans = path == SimSystemCategory::TwoFanDualDuct;
    const float retDesign =
        twoFans ? std::max(m_ASSupplyFan1CFM, m_ASSupplyFan2CFM) : m_ASSupplyFan1CFM;
    float tIn = s.SeoTReturnDuct;
    FanAnalysis(m_ReturnFan, kInletKnown, retDesign, s.SeoVReturnDuct, tIn, s.SeoPReturnFan,
                s.SeoTRetFan);
    if (twoFans && s.SeoVHotDeck > 0.0f) {
        float t2In = s.SeoTRetFan;
        FanAnalysis(m_SupplyFan2, kInletKnown, m_ASSupplyFan2CFM, s.SeoVFan2, t2In, s.SeoPFan2,
                    s.SeoTFan2);
        HeatingCoil(s.SeoTFan2, s.SeoVFan2, hotTarget, s.SeoTHeat, s.SeoQHeat);
    }
    // A preheat coil downstream of the mixing box heats the mixed air to its set point: an
    // economizer that mixed colder than that would have the preheat coil heat back what its
    // outdoor air cooled (and the cooling coil cool it again to its supply), so its set point
    // is the mix's low limit. Mixed below it, every hour the economizer ran asked the coil for
    // the fan's rise, and a short coil held there was counted short in them all.
    const float mixSet = m_ASPreheatCoilDownstream && m_ASPreheatCoilAvail
                             ? std::max(coilTarget, m_ASPreheatCoilSetpoint)
                             : coilTarget;
    // A preheat coil on the outdoor air, ahead of the mixing box, delivers that air at its set
    // point at the least, and the mixed-air controller sees the mix the dampers make of it:
    // the economizer judges the outdoor air as the coil delivers it. Judged on the raw outdoor
    // air it opened to the share that mixed the cold air to its target, the coil then heated
    // that share to its set point and the mix landed well above the target, so the cooling
    // coil took the preheat's heat back in every hour the preheat ran (at 10 F outdoors and a
    // 55 F coil, a 31 % share mixed to 69 F). The lockout limits still read the outdoor air.
    const float outdoorMixed = !m_ASPreheatCoilDownstream && m_ASPreheatCoilAvail
                                   ? std::max(h.tamb, PreheatTarget(m_ASPreheatCoilSetpoint))
                                   : h.tamb;
    Economizer(minVent, s.SeoVFan1, h.tamb, h.wamb, s.SeoTRetFan, s.SeoWReturnDuct, mixSet,
               s.SeoVVent, outdoorMixed);
    if (vvt && (m_VVTHeatFraction > 0.0f || m_VVTHeatHeld)) s.SeoVVent = minVent;
    a.relief = s.SeoVReturnDuct + s.SeoVVent - s.SeoVFan1 - (twoFans ? s.SeoVFan2 : 0.0f);
    float t = h.tamb, w = h.wamb;
    if (!vvt) {
        VentReclaim(h.tamb, h.wamb, s.SeoVVent, s.SeoTRetFan, s.SeoWReturnDuct, a.relief,
                    reclaimTarget, s.SeoVFan1, s.SeoTHrv, s.SeoWHrv, s.SeoTAhuExh, s.SeoWAhuExh,
                    s.SeoPHrv);
        t = s.SeoTHrv;
        w = s.SeoWHrv;
    }
    UpstreamCoils(t, w, s.SeoVVent);
    MixedAir(t, w, s.SeoVVent, s.SeoTRetFan, s.SeoWReturnDuct, s.SeoTMix, s.SeoWMix, s.SeoVFan1);
    s.SeoVMix = s.SeoVFan1;
    a.t10 = s.SeoTMix;
    a.w10 = s.SeoWMix;
    DownstreamCoils(a.t10, a.w10);
}

CSimEngine::CentralState CSimEngine::CentralHour(const Hour& h, CentralAirSide airSide) {
    SimSeo& s = m_seo;
    CentralState st{.wEst = m_WReturnPrev, .tn = m_TNeutral, .rhZone = m_ZoneRHPrev};
    float plenEst = m_TPlenum;
    // The zones and terminals are solved with the pass's plenum estimate: where fan-powered
    // boxes bring plenum air into the zones, an estimate left off the plenum's temperature
    // puts the boxes' airflow times the difference between the zones and the plenum.
    float plenStep = 0.5f;
    for (long z = 1; z <= m_ASNumZones; ++z)
        if (IsFanPoweredBox(m_Sei(z).TermType())) plenStep = kPlenumStep;
    float lastEst = plenEst, lastGap = 0.0f;
    bool holdDecks = false;
    for (int pass = 1; pass <= (plenStep < 0.5f ? 40 : 20); ++pass) {
        ZeroSeo();
        m_changeover = {.inPass = true};
        s.SeoTPlen = plenEst;
        bool neutralSettled = true;
        const float passNeutral = st.tn;  // F, the estimate the pass's zones and decks take
        m_choiceHold = HoldForPass(pass);
        m_decksHeld = holdDecks && pass > kHoldDecksPass && m_choiceHold == ChoiceHold::Held;
        ZoneAnalysis(h.occupied, h.tamb, plenEst, st.tn, *h.spaceHt, *h.reheat,
                     m_ASCoolingSupplyTemp, m_ASHeatingSupplyTemp, st.fan, s.SeoTColdDeck,
                     s.SeoTHotDeck, m_zoneLoads, h.dayType);
        m_analysisOfHourKept = true;
        Terminals(h.occupied, st.fan, plenEst, st.tn, *h.reheat, *h.spaceHt, m_ASSupplyFan1CFM,
                  m_ASSupplyFan2CFM, st.cr, st.hr, st.bypass);
        if (st.fan != SimFanOff) {
            const float next = (this->*airSide)(h, st);
            neutralSettled = SettleNeutral(pass, st.tn, next,
                                           std::min(m_NeutralTolerance, kCentralNeutralStep)) &&
                             !st.hotDeckMoved;
        } else if (plenStep < 0.5f) {
            // Only the boxes' fans move air through the plenum; without boxes none does, and
            // the estimate stays as it was.
            ZonePlenum(s.SeoTPlen, 0.0f, h.qPlenum, s.SeoTPlen);
        }
        // The decks are held where only the boxes' plenum loop is left open: a deck held while
        // the neutral estimate still moves (an idle coil's deck is the neutral air) would part
        // from the air the unit delivers. A deck the reset put away from the estimate is held
        // all the same: its coil makes it whatever the estimate, and the estimate, which
        // follows the zones' return, moves only because such a deck jumps half a degree pass
        // after pass (a staged coil at 50 F with series boxes ended its 40 passes with the
        // boxes' zones solved 0.06 F off the plenum their air came from).
        if (pass == kHoldDecksPass) {
            const bool onNeutral = (s.SeoVColdDeck > 0.0f && s.SeoTColdDeck == passNeutral) ||
                                   (s.SeoVHotDeck > 0.0f && s.SeoTHotDeck == passNeutral);
            holdDecks = plenStep < 0.5f && (neutralSettled || !onNeutral) && st.fan != SimFanOff;
            m_heldColdDeck = s.SeoTColdDeck;
            m_heldHotDeck = s.SeoTHotDeck;
        }
        if (std::fabs(s.SeoTPlen - plenEst) <= plenStep && neutralSettled) break;
        float next = (plenEst + s.SeoTPlen) * 0.5f;
        if (plenStep < 0.5f) {
            // The boxes' zones follow the plenum almost degree for degree, so that halving
            // the gap closes it slowly: the estimate takes the secant of the last two passes.
            const float gap = s.SeoTPlen - plenEst;
            if (pass > 1 && gap != lastGap) {
                const float secant = plenEst - gap * (plenEst - lastEst) / (gap - lastGap);
                if (std::isfinite(secant)) next = airsim::Clamp(secant, 30.0f, 130.0f);
            }
            lastEst = plenEst;
            lastGap = gap;
        }
        plenEst = PlenumWithinItsAir(h.qPlenum, next);
    }
    m_choiceHold = ChoiceHold::Free;
    m_decksHeld = false;
    m_analysisOfHourKept = false;
    m_changeover = {};
    // With the fan on, what the zones' air kept where nothing carried it out (CentralZoneRH)
    // stays in it.
    if (st.fan == SimFanOff)
        FanOffZoneRH(h, st.wEst, st.rhZone);
    else
        m_LatentUnremoved += m_ZoneStored;
    for (long z = 1; z <= m_ASNumZones; ++z) m_Curr(z).ZoneRH(st.rhZone);
    s.SeoZoneRH = st.rhZone;
    s.SeoWReturn = st.wEst;
    return st;
}

void CSimEngine::PathA(const Hour& h) {
    SimSeo& s = m_seo;
    const CentralState st = CentralHour(h, &CSimEngine::SingleDeckAirSide);
    s.SeoWCoolIn = st.a.w10;
    s.SeoWHeat = s.SeoWCoolOut;
    s.SeoVHumid = s.SeoVFan1;
    s.SeoWColdDeck = s.SeoWHotDeck = s.SeoWHumid;
    CyclingCorr(st.cr);
    // The zone balance ran on the hour's airflow (cycled): its condensate is the hour's.
    CoilTakesZoneCondensate(s.SeoQSensCoolCoil, s.SeoQTotCoolCoil, 1.0f);
    m_PlenumHeatLeft = PlenumGainLeft(h.qPlenum);
    CentralCO2(SimSystemCategory::SingleDeck);
}

float CSimEngine::SingleDeckAirSide(const Hour& h, CentralState& st) {
    SimSeo& s = m_seo;
    AirSide& a = st.a;
    float unitTarget = s.SeoTColdDeck;
    DuctHeatGain(s.SeoVColdDeck, s.SeoTColdDeck, h.sysSens, unitTarget, s.SeoQDuctHeat);
    const float ductCold = s.SeoQDuctHeat;
    DuctLeakage(s.SeoVColdDeck, s.SeoVCool);
    s.SeoVFan1 = s.SeoVHeat = s.SeoVCool;
    s.SeoVLeakage = s.SeoVCool - s.SeoVColdDeck;
    s.SeoTLeakage = unitTarget;
    float minVent = 0.0f;
    VentilationAir(h.dayType, h.occupied, st.fan, m_ASVentCFM, s.SeoVFan1, m_ASSupplyFan1CFM,
                   h.totPeople, h.ventSch, s.SeoVLeakage, minVent);
    float coilTarget = unitTarget, fanKW = 0.0f, out = unitTarget;
    FanAnalysis(m_SupplyFan, kOutletKnown, m_ASSupplyFan1CFM, s.SeoVFan1, coilTarget, fanKW, out);
    // A draw-through heating coil heats to what the fan then delivers at the unit's target, as
    // a blow-through one heats to that target: the cooling coil's floor (the cooling supply
    // temperature) is no heating set point. Heating to it put up to the whole coil's heat
    // into air the zones were balanced as receiving at the target, a heat no load row held.
    const float heatTarget = coilTarget;
    if (m_CoolCoilOn)
        coilTarget =
            std::max(coilTarget, m_ASCoolingSupplyTemp - RiseOver(fanKW * kBtuPerKW, s.SeoVFan1) -
                                     RiseOver(ductCold, s.SeoVColdDeck));
    const float reclaimTarget = coilTarget;
    const bool drawThrough = m_SupplyFan.Configuration() == FanConfiguration::DrawThrough;
    // A held cooling unit dries the air no colder than its coil leaves it at the held supply.
    const float dryFloor = m_ASCoolingSupplyTemp - RiseOver(ductCold, s.SeoVColdDeck) -
                           (drawThrough ? RiseOver(fanKW * kBtuPerKW, s.SeoVFan1) : 0.0f);
    m_DryNoColderThan = m_DryingHeld ? dryFloor : std::nanf("");
    m_ReheatNoWarmerThan = HeldReheatTo(drawThrough ? heatTarget : unitTarget, s.SeoTColdDeck);
    HumidityFixedPoint humidity;
    for (int hp = 1; hp <= 20; ++hp) {
        const float wPrev = st.wEst, rawPrev = UncappedZoneHumidity(st.wEst);
        s.SeoWLeakage = LeakHumidity(h, st.wEst, st.cr * s.SeoVColdDeck);
        // The humidity's passes move no zone and no ventilation air: the return air and the
        // plenum of the first stand for the later ones.
        ReturnToMixedAir(h, minVent, coilTarget, reclaimTarget, 0.0f, unitTarget, s.SeoWLeakage,
                         wPrev, SimSystemCategory::SingleDeck, a, hp > 1);
        const float wMax =
            fnMaxHumidityLevel(s.SeoVColdDeck, 0, 0, s.SeoTReturn, h.sysLat, h.latUA, st.fan);
        const float wMin =
            fnMinHumidityLevel(s.SeoVColdDeck, 0, 0, s.SeoTReturn, h.sysLat, h.latUA, st.fan);
        float tHumIn = 0.0f, delivered = 0.0f;
        if (m_SupplyFan.Configuration() != FanConfiguration::DrawThrough) {
            const float setpoint =
                s.SeoVColdDeck > 0.0f ? std::max(unitTarget, m_ASCoolingSupplyTemp -
                                                                 RiseOver(ductCold, s.SeoVColdDeck))
                                      : 999.0f;
            float tIn = a.t10;
            FanAnalysis(m_SupplyFan, kInletKnown, m_ASSupplyFan1CFM, s.SeoVFan1, tIn, s.SeoPFan1,
                        s.SeoTFan1);
            CoolingCoil(s.SeoTFan1, a.w10, s.SeoVCool, setpoint, m_ASDehumidUsed, wMax,
                        s.SeoTCoolOut, delivered, s.SeoWCoolOut, s.SeoQSensCoolCoil,
                        s.SeoQTotCoolCoil, s.SeoQReheat, s.SeoTadp);
            HeatingCoil(s.SeoTFan1, s.SeoVHeat, unitTarget, s.SeoTHeat, s.SeoQHeat);
            s.SeoTCoolIn = s.SeoTFan1;
            s.SeoWFan1 = a.w10;
            tHumIn = s.SeoTHeat;
        } else {
            CoolingCoil(a.t10, a.w10, s.SeoVCool, coilTarget, m_ASDehumidUsed, wMax, s.SeoTCoolOut,
                        delivered, s.SeoWCoolOut, s.SeoQSensCoolCoil, s.SeoQTotCoolCoil,
                        s.SeoQReheat, s.SeoTadp);
            HeatingCoil(delivered, s.SeoVHeat, heatTarget, s.SeoTHeat, s.SeoQHeat);
            float tIn = s.SeoTHeat;
            FanAnalysis(m_SupplyFan, kInletKnown, m_ASSupplyFan1CFM, s.SeoVFan1, tIn, s.SeoPFan1,
                        s.SeoTFan1);
            s.SeoTCoolIn = a.t10;
            s.SeoWFan1 = s.SeoWCoolOut;
            tHumIn = s.SeoTFan1;
        }
        Humidifier(tHumIn, s.SeoWCoolOut, s.SeoVFan1, m_ASHumidityUsed, wMin, s.SeoTHumid,
                   s.SeoWHumid, s.SeoVolWater, s.SeoQHumidSens, s.SeoQHumidLat);
        CentralZoneRH(h, st.cr * s.SeoVColdDeck, s.SeoWHumid, 0, 0, s.SeoTReturn, st.wEst,
                      st.rhZone);
        if (HumidityFixedPoint::Solved(wPrev, st.wEst, m_HumidityTolerance) &&
            HumidityFixedPoint::Solved(rawPrev, UncappedZoneHumidity(st.wEst), m_HumidityTolerance))
            break;
        if (hp < 20) st.wEst = humidity.Next(wPrev, st.wEst);
    }
    m_DryNoColderThan = m_ReheatNoWarmerThan = std::nanf("");
    CalcVentLoad(h.tamb, h.wamb, s.SeoVVent, s.SeoTAhuExh, s.SeoWAhuExh, a.relief, a.tExh, st.wEst,
                 s.SeoVExhaust, s.SeoQVentSens, s.SeoQVentTot);
    return RiseOver(s.SeoPFan1 * kBtuPerKW, s.SeoVFan1) + a.t10 +
           RiseOver(ductCold, s.SeoVColdDeck);
}

void CSimEngine::CentralCO2(SimSystemCategory path) {
    if (!m_CO2Outputs) return;
    SimSeo& s = m_seo;
    SimSeoCO2& o = m_co2;
    // Zone units and tempering have no central return deck: the zones' own air returns.
    const bool zoneUnits =
        path == SimSystemCategory::ZoneUnits || path == SimSystemCategory::TemperingVentilation;
    const bool twoFans = path == SimSystemCategory::TwoFanDualDuct;
    const float ret = twoFans ? s.SeoVFan1 - s.SeoVLeakage : s.SeoVReturn;
    float cold = o.SeoColdDuctCO2, retfan = o.SeoReturnFanCO2, plenum = o.SeoPlenumCO2;
    CalcCO2Levels(m_ASOutdoorCO2, s.SeoVFan1, ret, s.SeoVVent, zoneUnits ? 0.0f : s.SeoVLeakage,
                  cold, retfan, plenum);
    o.SeoColdDuctCO2 = cold;
    o.SeoReturnFanCO2 = retfan;
    o.SeoPlenumCO2 = plenum;
    const float out = m_ASOutdoorCO2;
    o.SeoVentCO2 = o.SeoVentReclCO2 = out;
    if (zoneUnits) {
        o.SeoPrecoolCO2 = o.SeoPreheatCO2 = cold;
    } else {
        o.SeoPrecoolCO2 = m_ASPrecoolCoilDownstream ? cold : out;
        o.SeoPreheatCO2 = m_ASPreheatCoilDownstream ? cold : out;
        o.SeoMixCO2 = o.SeoCoolCoilCO2 = cold;
        o.SeoHeatCoilCO2 = twoFans ? retfan : cold;
    }
    o.SeoSupplyFanCO2 = o.SeoBypassCO2 = cold;
    o.SeoHumidCO2 = twoFans ? retfan : cold;
    if (twoFans) o.SeoSupplyFan2CO2 = o.SeoHotDuctCO2 = retfan;
    o.SeoZoneCO2 = o.SeoDirectExhaustCO2 = plenum;
    o.SeoReturnDuctCO2 = zoneUnits ? plenum : retfan;
}

}  // namespace m44
