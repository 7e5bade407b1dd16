// The hour of the dual-deck central systems: one-fan dual-deck (multizone, bypass multizone,
// dual duct), two-fan dual-duct VAV, and VVT.
#include <algorithm>
#include <cmath>

#include "engines/air_sim/CSimEngine.h"
#include "engines/air_sim/SimMath.h"

namespace m44 {

using airsim::Div;
using airsim::HumidityFixedPoint;
using airsim::kBtuPerKW;
using airsim::SimSystemCategory;

void CSimEngine::PathB(const Hour& h) {
    SimSeo& s = m_seo;
    const CentralState st = CentralHour(h, &CSimEngine::OneFanDualDeckAirSide);
    s.SeoWCoolIn = st.a.w10;
    // The humidifier sits on the hot deck: report the hot deck's airflow through it and its
    // leaving humidity on the deck, so that the outputs agree with the humidity balance the
    // zones were solved with.
    s.SeoVHumid = s.SeoVHeat;
    s.SeoWColdDeck = s.SeoWCoolOut;
    s.SeoWHeat = s.SeoWFan1;
    s.SeoWHotDeck = s.SeoWHumid;
    CyclingCorr(st.cr);
    CoilTakesZoneCondensate(s.SeoQSensCoolCoil, s.SeoQTotCoolCoil, 1.0f);
    m_PlenumHeatLeft = PlenumGainLeft(h.qPlenum);
    CentralCO2(SimSystemCategory::OneFanDualDeck);
}

float CSimEngine::OneFanDualDeckAirSide(const Hour& h, CentralState& st) {
    SimSeo& s = m_seo;
    AirSide& a = st.a;
    // The duct gain goes to the deck that serves the load's sign.
    float coldTarget = s.SeoTColdDeck, hotTarget = s.SeoTHotDeck, ductCold = 0.0f;
    if (h.sysSens > 0.0f) {
        DuctHeatGain(s.SeoVColdDeck, s.SeoTColdDeck, h.sysSens, coldTarget, s.SeoQDuctHeat);
        if (!m_CoolCoilOn)
            HoldUntreatedDuctHeat(s.SeoVColdDeck, s.SeoTColdDeck, st.tn, s.SeoTPlen, s.SeoQDuctHeat,
                                  coldTarget);
        ductCold = s.SeoQDuctHeat;
    } else {
        DuctHeatGain(s.SeoVHotDeck, s.SeoTHotDeck, h.sysSens, hotTarget, s.SeoQDuctHeat);
        if (!m_HeatCoilOn)
            HoldUntreatedDuctHeat(s.SeoVHotDeck, s.SeoTHotDeck, st.tn, s.SeoTPlen, s.SeoQDuctHeat,
                                  hotTarget);
    }
    float bypassFan = st.bypass;
    DuctLeakage(s.SeoVColdDeck, s.SeoVCool);
    DuctLeakage(s.SeoVHotDeck, s.SeoVHeat);
    DuctLeakage(st.bypass, bypassFan);
    s.SeoVFan1 = s.SeoVCool + s.SeoVHeat + bypassFan;
    s.SeoVLeakage = s.SeoVFan1 - s.SeoVColdDeck - s.SeoVHotDeck - st.bypass;
    if (s.SeoVLeakage > 0.0f)
        s.SeoTLeakage =
            ((s.SeoVHeat - s.SeoVHotDeck) * hotTarget + (s.SeoVCool - s.SeoVColdDeck) * coldTarget +
             (bypassFan - st.bypass) * st.tn) /
            s.SeoVLeakage;
    float minVent = 0.0f;
    VentilationAir(h.dayType, h.occupied, st.fan, m_ASVentCFM, s.SeoVFan1, m_ASSupplyFan1CFM,
                   h.totPeople, h.ventSch, s.SeoVLeakage, minVent);
    float coilTarget = coldTarget, fanKW = 0.0f, out = coldTarget;
    FanAnalysis(m_SupplyFan, kOutletKnown, m_ASSupplyFan1CFM, s.SeoVFan1, coilTarget, fanKW, out);
    if (s.SeoVColdDeck > 0.0f)
        coilTarget =
            std::max(coilTarget, m_ASCoolingSupplyTemp - RiseOver(fanKW * kBtuPerKW, s.SeoVFan1) -
                                     RiseOver(ductCold, s.SeoVColdDeck));
    float reclaimTarget = coilTarget;
    if (s.SeoVHeat > 0.0f) {
        float outH = hotTarget;
        reclaimTarget = hotTarget;
        FanAnalysis(m_SupplyFan, kOutletKnown, m_ASSupplyFan1CFM, s.SeoVFan1, reclaimTarget, fanKW,
                    outH);
    }
    const float supplied = s.SeoVColdDeck + s.SeoVHotDeck + st.bypass;
    float coldOut = s.SeoTFan1;  // F, the cold deck's air as its coil delivers it
    // Where the dehumidifier works, an hour its twenty passes leave unsolved goes on bracketed:
    // a small cold deck drying for the bypassed air beside it answers the return's humidity so
    // steeply that the secant's steps overshoot pass after pass, and the hour would end with
    // the zone's air wetter than the return the mixed air was given (water the hour loses).
    HumidityFixedPoint humidity, bracketed(true);
    const int passes = m_ASDehumidUsed ? 40 : 20;
    // A held cooling unit dries the cold deck's air no colder than its coil leaves it at the
    // held supply.
    m_DryNoColderThan =
        m_DryingHeld ? m_ASCoolingSupplyTemp - RiseOver(ductCold, s.SeoVColdDeck) : std::nanf("");
    m_ReheatNoWarmerThan = HeldReheatTo(coldTarget, s.SeoTColdDeck);
    for (int hp = 1; hp <= passes; ++hp) {
        const float wPrev = st.wEst, rawPrev = UncappedZoneHumidity(st.wEst);
        s.SeoWLeakage = LeakHumidity(h, st.wEst, st.cr * supplied);
        ReturnToMixedAir(h, minVent, coilTarget, reclaimTarget, hotTarget, s.SeoTLeakage,
                         s.SeoWLeakage, wPrev, SimSystemCategory::OneFanDualDeck, a);
        const float wMax = fnMaxHumidityLevel(s.SeoVColdDeck, st.bypass + s.SeoVHotDeck, a.w10,
                                              s.SeoTReturn, h.sysLat, h.latUA, st.fan);
        const float setpoint =
            s.SeoVColdDeck > 0.0f
                ? std::max(coldTarget, m_ASCoolingSupplyTemp - RiseOver(ductCold, s.SeoVColdDeck))
                : 999.0f;
        float tIn = a.t10, delivered = 0.0f;
        FanAnalysis(m_SupplyFan, kInletKnown, m_ASSupplyFan1CFM, s.SeoVFan1, tIn, s.SeoPFan1,
                    s.SeoTFan1);
        CoolingCoil(s.SeoTFan1, a.w10, s.SeoVCool, setpoint, m_ASDehumidUsed, wMax, s.SeoTCoolOut,
                    delivered, s.SeoWCoolOut, s.SeoQSensCoolCoil, s.SeoQTotCoolCoil, s.SeoQReheat,
                    s.SeoTadp);
        HeatingCoil(s.SeoTFan1, s.SeoVHeat, hotTarget, s.SeoTHeat, s.SeoQHeat);
        coldOut = delivered;
        s.SeoTCoolIn = s.SeoTFan1;
        s.SeoWFan1 = a.w10;
        float tHumIn = s.SeoTFan1;
        if (m_CoolCoilOn) tHumIn = delivered;
        if (m_HeatCoilOn) tHumIn = s.SeoTHeat;
        const float other = st.bypass + s.SeoVColdDeck;
        const float coldW =
            other > 0.0f ? (s.SeoVColdDeck * s.SeoWCoolOut + st.bypass * a.w10) / other : 0.0f;
        const float wMin = fnMinHumidityLevel(s.SeoVHotDeck, other, coldW, s.SeoTReturn, h.sysLat,
                                              h.latUA, st.fan);
        Humidifier(tHumIn, a.w10, s.SeoVHeat, m_ASHumidityUsed, wMin, s.SeoTHumid, s.SeoWHumid,
                   s.SeoVolWater, s.SeoQHumidSens, s.SeoQHumidLat);
        // Only the hot deck's air passed the humidifier: the bypassed air reaches the zones as
        // mixed, as the humidifier's own target takes it.
        const float warm = st.bypass + s.SeoVHotDeck;
        const float warmW = st.bypass > 0.0f && s.SeoWHumid != a.w10
                                ? (s.SeoVHotDeck * s.SeoWHumid + st.bypass * a.w10) / warm
                                : s.SeoWHumid;
        CentralZoneRH(h, st.cr * s.SeoVColdDeck, s.SeoWCoolOut, st.cr * warm, warmW, s.SeoTReturn,
                      st.wEst, st.rhZone);
        if (HumidityFixedPoint::Solved(wPrev, st.wEst, m_HumidityTolerance) &&
            HumidityFixedPoint::Solved(rawPrev, UncappedZoneHumidity(st.wEst), m_HumidityTolerance))
            break;
        if (hp < passes) st.wEst = (hp < 20 ? humidity : bracketed).Next(wPrev, st.wEst);
    }
    m_DryNoColderThan = m_ReheatNoWarmerThan = std::nanf("");
    CalcVentLoad(h.tamb, h.wamb, s.SeoVVent, s.SeoTAhuExh, s.SeoWAhuExh, a.relief, a.tExh, st.wEst,
                 s.SeoVExhaust, s.SeoQVentSens, s.SeoQVentTot);
    // The zone analysis gives a deck it holds at the neutral temperature (and the bypass air)
    // the neutral estimate; what that air reaches the zones at is the fan's outlet for the
    // bypass, and each deck's coil outlet plus its duct gain. The next estimate is their mean
    // over the neutral air, so that the heat the zones are given is the heat the air carries:
    // the fan's outlet alone leaves a cold deck's duct gain, in a cool economizer hour whose
    // deck sits at neutral, delivered to nobody.
    const float tFan = RiseOver(s.SeoPFan1 * kBtuPerKW, s.SeoVFan1) + a.t10;
    m_coldDeckRise = m_ASSystemType == SystemType::ThreeDeckMultizone && m_CoolCoilOn
                         ? RiseOver(ductCold, s.SeoVColdDeck)
                         : 0.0f;
    return NeutralAirMean(st.tn, st.bypass, tFan, coldOut, ductCold, s.SeoTHeat,
                          h.sysSens > 0.0f ? 0.0f : s.SeoQDuctHeat, tFan);
}

void CSimEngine::PathC(const Hour& h) {
    SimSeo& s = m_seo;
    const CentralState st = CentralHour(h, &CSimEngine::TwoFanAirSide);
    s.SeoWColdDeck = s.SeoWCoolOut;
    s.SeoWFan2 = s.SeoWHeat = s.SeoWHotDeck = st.wEst;
    CyclingCorr(st.cr);
    CoilTakesZoneCondensate(s.SeoQSensCoolCoil, s.SeoQTotCoolCoil, 1.0f);
    m_PlenumHeatLeft = PlenumGainLeft(h.qPlenum);
    CentralCO2(SimSystemCategory::TwoFanDualDuct);
}

float CSimEngine::TwoFanAirSide(const Hour& h, CentralState& st) {
    SimSeo& s = m_seo;
    AirSide& a = st.a;
    st.cr = std::max(st.cr, st.hr);
    float coldTarget = s.SeoTColdDeck, hotTarget = s.SeoTHotDeck, ductCold = 0.0f;
    if (s.SeoVHotDeck > 0.0f) {
        if (h.sysSens < 0.0f) {
            DuctHeatGain(s.SeoVHotDeck, s.SeoTHotDeck, h.sysSens, hotTarget, s.SeoQDuctHeat);
            if (!m_HeatCoilOn)
                HoldUntreatedDuctHeat(s.SeoVHotDeck, s.SeoTHotDeck, st.tn, s.SeoTPlen,
                                      s.SeoQDuctHeat, hotTarget);
        }
        DuctLeakage(s.SeoVHotDeck, s.SeoVHeat);
        s.SeoVFan2 = s.SeoVHeat;
    }
    if (s.SeoVColdDeck > 0.0f) {
        if (h.sysSens > 0.0f) {
            DuctHeatGain(s.SeoVColdDeck, s.SeoTColdDeck, h.sysSens, coldTarget, s.SeoQDuctHeat);
            if (!m_CoolCoilOn)
                HoldUntreatedDuctHeat(s.SeoVColdDeck, s.SeoTColdDeck, st.tn, s.SeoTPlen,
                                      s.SeoQDuctHeat, coldTarget);
            ductCold = s.SeoQDuctHeat;
        }
        DuctLeakage(s.SeoVColdDeck, s.SeoVCool);
        s.SeoVFan1 = s.SeoVCool;
    }
    s.SeoVLeakage = s.SeoVCool + s.SeoVHeat - s.SeoVColdDeck - s.SeoVHotDeck;
    if (s.SeoVLeakage > 0.0f)
        s.SeoTLeakage = ((s.SeoVHeat - s.SeoVHotDeck) * hotTarget +
                         (s.SeoVCool - s.SeoVColdDeck) * coldTarget) /
                        s.SeoVLeakage;
    float minVent = 0.0f;
    VentilationAir(h.dayType, h.occupied, st.fan, m_ASVentCFM, s.SeoVFan1, m_ASSupplyFan1CFM,
                   h.totPeople, h.ventSch, s.SeoVLeakage, minVent);
    float coilTarget = coldTarget, fanKW = 0.0f;
    float unheld = coldTarget;  // the draw-through coil's own target, below its floor
    if (s.SeoVColdDeck > 0.0f) {
        float out = coldTarget;
        FanAnalysis(m_SupplyFan, kOutletKnown, m_ASSupplyFan1CFM, s.SeoVFan1, coilTarget, fanKW,
                    out);
        unheld = coilTarget;
        coilTarget =
            std::max(coilTarget, m_ASCoolingSupplyTemp - RiseOver(fanKW * kBtuPerKW, s.SeoVFan1) -
                                     RiseOver(ductCold, s.SeoVColdDeck));
    }
    // A held cooling unit dries the cold deck's air no colder than its coil leaves it at the
    // held supply.
    const bool drawThrough = m_SupplyFan.Configuration() == FanConfiguration::DrawThrough;
    m_DryNoColderThan = m_DryingHeld
                            ? m_ASCoolingSupplyTemp - RiseOver(ductCold, s.SeoVColdDeck) -
                                  (drawThrough ? RiseOver(fanKW * kBtuPerKW, s.SeoVFan1) : 0.0f)
                            : std::nanf("");
    m_ReheatNoWarmerThan = HeldReheatTo(drawThrough ? unheld : coldTarget, s.SeoTColdDeck);
    const float supplied = s.SeoVColdDeck + s.SeoVHotDeck;
    float coldOut = s.SeoTFan1;  // F, the cold deck's air as it leaves the unit
    HumidityFixedPoint humidity;
    for (int hp = 1; hp <= 20; ++hp) {
        const float wPrev = st.wEst, rawPrev = UncappedZoneHumidity(st.wEst);
        s.SeoWLeakage = LeakHumidity(h, st.wEst, st.cr * supplied);
        ReturnToMixedAir(h, minVent, coilTarget, coilTarget, hotTarget, s.SeoTLeakage,
                         s.SeoWLeakage, wPrev, SimSystemCategory::TwoFanDualDuct, a);
        const float wMax = fnMaxHumidityLevel(s.SeoVColdDeck, s.SeoVHotDeck, s.SeoWReturnDuct,
                                              s.SeoTReturn, h.sysLat, h.latUA, st.fan);
        float delivered = 0.0f;
        if (m_SupplyFan.Configuration() != FanConfiguration::DrawThrough) {
            const float setpoint =
                s.SeoVColdDeck > 0.0f ? std::max(coldTarget, m_ASCoolingSupplyTemp -
                                                                 RiseOver(ductCold, s.SeoVColdDeck))
                                      : 999.0f;
            float tIn = a.t10;
            FanAnalysis(m_SupplyFan, kInletKnown, m_ASSupplyFan1CFM, s.SeoVFan1, tIn, s.SeoPFan1,
                        s.SeoTFan1);
            s.SeoTCoolIn = s.SeoTFan1;
            s.SeoWFan1 = s.SeoWCoolIn = a.w10;
            CoolingCoil(s.SeoTFan1, a.w10, s.SeoVCool, setpoint, m_ASDehumidUsed, wMax,
                        s.SeoTCoolOut, delivered, s.SeoWCoolOut, s.SeoQSensCoolCoil,
                        s.SeoQTotCoolCoil, s.SeoQReheat, s.SeoTadp);
        } else {
            s.SeoTCoolIn = a.t10;
            s.SeoWCoolIn = a.w10;
            CoolingCoil(a.t10, a.w10, s.SeoVCool, coilTarget, m_ASDehumidUsed, wMax, s.SeoTCoolOut,
                        delivered, s.SeoWCoolOut, s.SeoQSensCoolCoil, s.SeoQTotCoolCoil,
                        s.SeoQReheat, s.SeoTadp);
            float tIn = s.SeoTCoolOut;
            FanAnalysis(m_SupplyFan, kInletKnown, m_ASSupplyFan1CFM, s.SeoVFan1, tIn, s.SeoPFan1,
                        s.SeoTFan1);
            s.SeoWFan1 = s.SeoWCoolOut;
            delivered = s.SeoTFan1;
        }
        coldOut = delivered;
        CentralZoneRH(h, st.cr * s.SeoVColdDeck, s.SeoWCoolOut, st.cr * s.SeoVHotDeck,
                      s.SeoWReturnDuct, s.SeoTReturn, st.wEst, st.rhZone);
        if (HumidityFixedPoint::Solved(wPrev, st.wEst, m_HumidityTolerance) &&
            HumidityFixedPoint::Solved(rawPrev, UncappedZoneHumidity(st.wEst), m_HumidityTolerance))
            break;
        if (hp < 20) st.wEst = humidity.Next(wPrev, st.wEst);
    }
    m_DryNoColderThan = m_ReheatNoWarmerThan = std::nanf("");
    CalcVentLoad(h.tamb, h.wamb, s.SeoVVent, s.SeoTAhuExh, s.SeoWAhuExh, a.relief, a.tExh, st.wEst,
                 s.SeoVExhaust, s.SeoQVentSens, s.SeoQVentTot);
    // Each deck has its own fan: a hot deck held at the neutral estimate reaches the zones at
    // its fan's air (return air and that fan's heat), not the cold deck's.
    const float ductHot = h.sysSens < 0.0f ? s.SeoQDuctHeat : 0.0f;
    const float next = NeutralAirMean(st.tn, 0.0f, s.SeoTFan1, coldOut, ductCold, s.SeoTHeat,
                                      ductHot, s.SeoTFan1 + RiseOver(ductCold, s.SeoVColdDeck));
    // The hot deck's floor is its own fan's air (the zones' return and that fan's heat, with
    // the duct's gain), which is what its coil heats from, in every pass: the air a heating
    // coil cannot go below. Floored at the neutral estimate instead (the cold deck's mixed air,
    // which takes the outdoor air and the cold fan's heat) whenever the hot deck's air was the
    // colder, its coil heated the deck to the cold deck's temperature whatever supply it was
    // given, and a short furnace held to the air it could heat still gave that much (2.65 MBH
    // from a 2.54 MBH furnace, its zones at 30 F). Kept in every pass, not only the passes its
    // coil idles in: a held supply between the two airs would else put the floor back at the
    // estimate in the pass after the coil left it, and the deck went round the two.
    const float rise =
        s.SeoVHotDeck > 0.0f ? s.SeoTFan2 + RiseOver(ductHot, s.SeoVHotDeck) - next : 0.0f;
    st.hotDeckMoved = std::fabs(rise - m_hotDeckRise) > kCentralNeutralStep;
    m_hotDeckRise = rise;
    return next;
}

void CSimEngine::PathD(const Hour& h) {
    SimSeo& s = m_seo;
    float wEst = m_WReturnPrev, wLeak = m_WLeak, tn = m_TNeutral;
    const float plenEst = m_TPlenum;
    float rhZone = m_ZoneRHPrev;
    std::int16_t fan = SimFanOff;
    AirSide a;
    m_VVTHeatHeld = false;
    for (int pass = 1; pass <= 20; ++pass) {
        HumidityFixedPoint humidity, leakHumidity;
        ZeroSeo();
        m_changeover = {.inPass = true};
        m_choiceHold = HoldForPass(pass);
        ZoneAnalysis(h.occupied, h.tamb, plenEst, tn, *h.spaceHt, *h.reheat, m_ASCoolingSupplyTemp,
                     m_ASHeatingSupplyTemp, fan, s.SeoTColdDeck, s.SeoTHotDeck, m_zoneLoads,
                     h.dayType);
        if (m_VVTHeatFraction > 0.0f) m_VVTHeatHeld = true;
        float clgBy = 0, htgBy = 0, ventBy = 0, ventZone = 0, clgCFM = 0, htgCFM = 0, ventCFM = 0,
              ventFan = 0;
        VVTTerminals(s.SeoTColdDeck, s.SeoTHotDeck, tn, h.occupied, m_ASSupplyFan1CFM, clgBy, htgBy,
                     ventBy, ventZone, fan, clgCFM, htgCFM, ventCFM, ventFan);
        if (fan == SimFanOff) {
            // An idle hour keeps the plenum where it was, not at 0 F: the next hour starts
            // its plenum estimate from this output.
            s.SeoTPlen = plenEst;
            break;
        }
        // One duct carries all the hour's air to the zones, mode after mode: the cooling air,
        // the heating air and the ventilation-only air each take the duct's heat in proportion
        // to their flow and reach the zones warmer by the same rise. The targets are each
        // deck's air as it must leave the unit, and the bypass air returns from there.
        const float ducted = s.SeoVColdDeck + s.SeoVHotDeck + ventZone;
        float coldTarget = s.SeoTColdDeck;
        DuctHeatGain(ducted, s.SeoTColdDeck, h.sysSens, coldTarget, s.SeoQDuctHeat);
        const float ductRise = RiseOver(s.SeoQDuctHeat, ducted);
        const float hotTarget = s.SeoTHotDeck - ductRise;
        if (s.SeoVLeakage > 0.0f)
            s.SeoTLeakage = ((s.SeoVHeat - s.SeoVHotDeck) * hotTarget +
                             (s.SeoVCool - s.SeoVColdDeck) * coldTarget +
                             (ventFan - ventZone) * (tn - ductRise)) /
                            s.SeoVLeakage;
        float minVent = 0.0f;
        VentilationAir(h.dayType, h.occupied, fan, m_ASVentCFM, s.SeoVFan1, m_ASSupplyFan1CFM,
                       h.totPeople, h.ventSch, s.SeoVLeakage, minVent);
        float coilTarget = coldTarget, fanKW = 0.0f, out = coldTarget;
        FanAnalysis(m_SupplyFan, kOutletKnown, m_ASSupplyFan1CFM, s.SeoVFan1, coilTarget, fanKW,
                    out);
        if (s.SeoVColdDeck > 0.0f)
            coilTarget =
                std::max(coilTarget, m_ASCoolingSupplyTemp -
                                         RiseOver(fanKW * kBtuPerKW, s.SeoVFan1) - ductRise);
        float coldOut = 0.0f, hotOut = 0.0f;  // F, each deck's air as the unit delivers it
        for (int hp = 1; hp <= 20; ++hp) {
            const float wPrev = wEst, leakPrev = wLeak;
            ReturnToMixedAir(h, minVent, coilTarget, coilTarget, hotTarget, s.SeoTLeakage, wLeak,
                             wPrev, SimSystemCategory::VVT, a);
            const float wMax = fnMaxHumidityLevel(s.SeoVColdDeck, ventZone + s.SeoVHotDeck, a.w10,
                                                  s.SeoTReturn, h.sysLat, h.latUA, fan);
            float& delivered = coldOut;
            delivered = 0.0f;
            if (m_SupplyFan.Configuration() != FanConfiguration::DrawThrough) {
                const float setpoint = s.SeoVColdDeck > 0.0f
                                           ? std::max(coldTarget, m_ASCoolingSupplyTemp - ductRise)
                                           : 999.0f;
                float tIn = a.t10;
                FanAnalysis(m_SupplyFan, kInletKnown, m_ASSupplyFan1CFM, s.SeoVFan1, tIn,
                            s.SeoPFan1, s.SeoTFan1);
                CoolingCoil(s.SeoTFan1, a.w10, s.SeoVCool, setpoint, m_ASDehumidUsed, wMax,
                            s.SeoTCoolOut, delivered, s.SeoWCoolOut, s.SeoQSensCoolCoil,
                            s.SeoQTotCoolCoil, s.SeoQReheat, s.SeoTadp);
                HeatingCoil(s.SeoTFan1, s.SeoVHeat, hotTarget, s.SeoTHeat, s.SeoQHeat);
                s.SeoTCoolIn = s.SeoTFan1;
                hotOut = s.SeoTHeat;
            } else {
                CoolingCoil(a.t10, a.w10, s.SeoVCool, coilTarget, m_ASDehumidUsed, wMax,
                            s.SeoTCoolOut, delivered, s.SeoWCoolOut, s.SeoQSensCoolCoil,
                            s.SeoQTotCoolCoil, s.SeoQReheat, s.SeoTadp);
                float tIn = delivered;
                FanAnalysis(m_SupplyFan, kInletKnown, m_ASSupplyFan1CFM, s.SeoVFan1, tIn,
                            s.SeoPFan1, s.SeoTFan1);
                HeatingCoil(a.t10, s.SeoVHeat, hotTarget - (s.SeoTFan1 - delivered), s.SeoTHeat,
                            s.SeoQHeat);
                s.SeoTCoolIn = a.t10;
                // Both decks leave through the fan.
                hotOut = s.SeoTHeat + (s.SeoTFan1 - delivered);
                delivered = s.SeoTFan1;
            }
            s.SeoWFan1 = a.w10;
            // The bypass and leakage air rejoins the return: a second humidity of the loop,
            // solved to its fixed point as the return's (a relative step of 1e-3 left up to
            // 0.3 Btu/h of the zones' moisture in no stream in a tight system's night hours).
            if (s.SeoVLeakage > 0.0f)
                wLeak = ((htgBy + ventBy) * a.w10 + clgBy * s.SeoWCoolOut) / s.SeoVLeakage;
            CentralZoneRH(h, s.SeoVColdDeck, s.SeoWCoolOut, ventZone + s.SeoVHotDeck, a.w10,
                          s.SeoTReturn, wEst, rhZone);
            if (HumidityFixedPoint::Solved(wPrev, wEst, m_HumidityTolerance) &&
                HumidityFixedPoint::Solved(leakPrev, wLeak, m_HumidityTolerance))
                break;
            if (hp < 20) {
                wEst = humidity.Next(wPrev, wEst);
                wLeak = leakHumidity.Next(leakPrev, wLeak);
            }
        }
        CalcVentLoad(h.tamb, h.wamb, s.SeoVVent, s.SeoTRetFan, s.SeoWReturnDuct, a.relief, a.tExh,
                     wEst, s.SeoVExhaust, s.SeoQVentSens, s.SeoQVentTot);
        // Settled to the step of the other central systems: the zones are given the estimate
        // while the air reaches them at the next value, the mean over the air the zones were
        // given at the estimate as the unit delivers it (the ventilation-only air at the fan's
        // outlet, a deck the zone analysis held at the neutral temperature at its coil's
        // outlet) plus the duct's rise, which all of it takes.
        const float tFan = RiseOver(s.SeoPFan1 * kBtuPerKW, s.SeoVFan1) + a.t10;
        float vNeutral = ventZone, vtNeutral = ventZone * tFan;
        if (s.SeoVColdDeck > 0.0f && s.SeoTColdDeck == tn) {
            vNeutral += s.SeoVColdDeck;
            vtNeutral += s.SeoVColdDeck * coldOut;
        }
        // A deck its coil heated to the estimate is no neutral air: it proves only the
        // estimate, and a short furnace's heating air was held at it, whatever its hold.
        if (s.SeoVHotDeck > 0.0f && s.SeoTHotDeck == tn && !(s.SeoQHeat > 0.0f)) {
            vNeutral += s.SeoVHotDeck;
            vtNeutral += s.SeoVHotDeck * hotOut;
        }
        if (SettleNeutral(pass, tn, ductRise + (vNeutral > 0.0f ? vtNeutral / vNeutral : tFan),
                          std::min(m_NeutralTolerance, kCentralNeutralStep)))
            break;
    }
    m_choiceHold = ChoiceHold::Free;
    m_changeover = {};
    if (fan == SimFanOff)
        FanOffZoneRH(h, wEst, rhZone);
    else
        m_LatentUnremoved += m_ZoneStored;
    for (long z = 1; z <= m_ASNumZones; ++z) m_Curr(z).ZoneRH(rhZone);
    s.SeoZoneRH = rhZone;
    s.SeoWLeakage = wLeak;
    s.SeoWReturn = wEst;
    s.SeoWCoolIn = a.w10;
    s.SeoWHeat = s.SeoWFan1;
    s.SeoWColdDeck = s.SeoWCoolOut;
    s.SeoWHotDeck = s.SeoWFan1;
    CoilTakesZoneCondensate(s.SeoQSensCoolCoil, s.SeoQTotCoolCoil, 1.0f);
    m_PlenumHeatLeft = PlenumGainLeft(h.qPlenum);
    CentralCO2(SimSystemCategory::VVT);
}

}  // namespace m44
