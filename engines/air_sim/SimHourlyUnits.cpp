// The hour of systems without a central supply fan: packaged zone units and fan coils,
// tempering ventilation, and convective cooling and heating.
#include <algorithm>
#include <cmath>

#include "engines/air_sim/CSimEngine.h"
#include "engines/air_sim/SimMath.h"
#include "platform/psychro/CPsychrometrics.h"

namespace m44 {

using airsim::Div;
using airsim::HumidityFixedPoint;
using airsim::SimSystemCategory;

void CSimEngine::HoldZoneUnitSupply(long zone, float heat, float cool) {
    if (zone < 1) return;
    const auto k = static_cast<std::size_t>(zone);
    if (m_HeldUnitSupply.size() < k) m_HeldUnitSupply.resize(k);
    m_HeldUnitSupply[k - 1] = HeldSupply{heat, cool};
}

void CSimEngine::PathE(const Hour& h) {
    SimSeo& s = m_seo;
    const bool common = m_ASVentCommonSys;
    float tRet = s.SeoTReturn, wRet = s.SeoWReturn;
    // The ventilation unit's return, the only air through the plenum: its airflow (none in
    // an hour the unit does not run) and the temperature it enters the plenum at.
    float plenumAir = 0.0f, plenumIn = 0.0f;
    for (long i = 1; i <= m_ASNumZones; ++i) m_unitStart(i) = m_Curr(i).TZone();
    for (int pass = 1; pass <= 20; ++pass) {
        ZeroSeo();
        m_LatentUnremoved = 0.0f;
        s.SeoTReturn = tRet;
        s.SeoWReturn = wRet;
        plenumAir = 0.0f;
        if (common && h.occupied) {
            float vent = 0.0f;
            VentilationAir(h.dayType, h.occupied, SimFanOn, m_ASVentCFM, m_ASVentCFM, m_ASVentCFM,
                           h.totPeople, h.ventSch, 0.0f, vent);
            CommonVentSys(h.tamb, h.wamb, vent, tRet, wRet, vent, m_ASVentCFM, h.qPlenum);
            plenumAir = vent;
            plenumIn = tRet;
            s.SeoQVentSens = (h.tamb - s.SeoTAhuExh) * m_RhoCp * s.SeoVVent;
            s.SeoQVentTot = (h.wamb - s.SeoWAhuExh) * m_RhoHfg * s.SeoVVent + s.SeoQVentSens;
        }
        float sumT = 0.0f, sumW = 0.0f, sumWt = 0.0f;
        for (long i = 1; i <= m_ASNumZones; ++i) {
            const CSimEngineInput& si = m_Sei(i);
            CCurrentZoneState& c = m_Curr(i);
            c.CoolCoilSens(0);
            c.CoolCoilTot(0);
            c.QReheat(0);
            c.VZone(0);
            c.VPrimary(0);
            float wZone = s.SeoWReturn, tn = m_unitStart(i);
            const float share = Div(si.Area(), m_ASFloorArea);
            const float lat = h.sysLat * share, ua = h.latUA * share;
            UnitAirPass u;
            float rh = c.ZoneRH(), tSupply = 0.0f, oaT = h.tamb, oaW = h.wamb;
            bool ran = false;
            for (int zp = 1; zp <= 20; ++zp) {
                std::int16_t fan = SimFanOff;
                float ratio = 1.0f;
                PTACAnalysis(static_cast<std::int16_t>(i), h.tamb, tn, h.occupied, *h.spaceHt,
                             *h.reheat, m_ASCoolingSupplyTemp, m_ASHeatingSupplyTemp, fan, tSupply,
                             ratio, m_zoneLoads(i), h.dayType);
                if (fan == SimFanOff) {
                    // Off after a pass that ran: the zone gets none of that pass's air.
                    u = UnitAirPass{};
                    c.VZone(0);
                    c.VPrimary(0);
                    ran = false;
                    break;
                }
                ran = true;
                u.unit = si.MaxCFM() * ratio;
                if (common) {
                    oaT = s.SeoTColdDeck;
                    oaW = s.SeoWColdDeck;
                    u.oa = (m_ASVentCFM > 1.0f && h.occupied)
                               ? si.TermFanCFM() * ratio * s.SeoVVent / m_ASVentCFM
                               : 0.0f;
                    c.VPrimary(u.oa);
                } else {
                    u.oa = si.TermFanCFM() * ratio;
                    c.VPrimary(u.unit);
                }
                UnitAirOf(i, tSupply, oaT, oaW, lat, ua, h, wZone, rh, u);
                c.VZone(u.unit);
                if (std::fabs(u.tFanOut - tn) > 0.05f) {
                    tn = u.tFanOut;
                    continue;
                }
                break;
            }
            SettleZoneAtUnitAir(i, tSupply, oaT, oaW, lat, ua, h, wZone, rh, u, ran);
            const float unit = u.unit, oa = u.oa;
            float coolSens = u.coolSens, coolTot = u.coolTot;
            const float heatTot = u.heatTot, fanKW = u.fanKW;
            const float ventSens = u.ventSens, ventLat = u.ventLat;
            UnitZoneMoisture(i, ran, lat, ua, coolSens, coolTot, wZone, rh);
            RecordZoneUnitCoils(c, u, coolSens, coolTot, ran);
            c.ZoneRH(rh);
            c.QReheat(oa);  // these systems report the zone's outdoor airflow here, in cfm
            s.SeoQZoneCool += coolTot;
            s.SeoQTermHeat += heatTot;
            s.SeoPTermFan += fanKW;
            float weight = oa;
            if (!common) {
                weight = unit;
                s.SeoVVent += oa;
                s.SeoQVentSens += ventSens;
                s.SeoQVentTot += ventSens + ventLat;
            }
            sumT += c.TZone() * weight;
            sumW += wZone * weight;
            sumWt += weight;
        }
        // With every unit off the return air is the last that ran, not air at 0 F and dry.
        float tNew = tRet, wNew = wRet;
        if (sumWt > 0.0f) {
            tNew = sumT / sumWt;
            wNew = sumW / sumWt;
        }
        // The ventilation air the units did not take returns as the unit supplied it; with
        // every unit off, all of it (the stale return it met at the plenum read 0 F in the
        // year's first hours, the plenum held at 30 F and the exhaust's heat from nowhere).
        if (common && sumWt < s.SeoVVent)
            MixedAir(tNew, wNew, sumWt, s.SeoTColdDeck, s.SeoWColdDeck, tNew, wNew, s.SeoVVent);
        // The ventilation unit's exhaust is the return it met at the pass's start, and its
        // latent load is counted from it: the return settles within 1e-5 lb/lb, some 15 Btu/h
        // on 300 cfm (at 1e-4 the hour's moisture missed up to 160 Btu/h).
        const bool settled = !common || (std::fabs(tNew - s.SeoTReturn) <= kUnitReturnStep &&
                                         std::fabs(wNew - s.SeoWReturn) <= 0.00001f);
        tRet = tNew;
        wRet = wNew;
        s.SeoTReturn = tNew;
        s.SeoWReturn = wNew;
        s.SeoVReturn = sumWt;
        if (settled) break;
    }
    m_PlenumHeatLeft = PlenumGainLeft(h.qPlenum, plenumAir, plenumIn);
    CentralCO2(SimSystemCategory::ZoneUnits);
    if (m_CO2Outputs && !(common && h.occupied))
        for (long i = 1; i <= m_ASNumZones; ++i) m_Curr(i).CO2Level(0);
}

void CSimEngine::UnitZoneMoisture(long i, bool ran, float lat, float ua, float coolSens,
                                  float& coolTot, float& wZone, float& rh) {
    if (ran) {
        CoilTakesZoneCondensate(coolSens, coolTot, 1.0f);
        // What the zone's air kept where nothing carried it out (UnitZoneRH).
        m_LatentUnremoved += m_ZoneStored;
    } else {
        // The unit is off: the zone's air holds what its infiltration leaves it, and the rest
        // of its gain stays in it (with no infiltration, in its air).
        UnitZoneRH(i, 0.0f, 0.0f, 0.0f, false, lat, ua, wZone, rh);
        m_ZoneCondensate = 0.0f;
        m_LatentUnremoved += lat - ua * wZone;
    }
    m_Curr(i).WZone(wZone);
}

void CSimEngine::RecordZoneUnitCoils(CCurrentZoneState& c, const UnitAirPass& u, float coolSens,
                                     float coolTot, bool ran) {
    c.CoolCoilSens(coolSens);
    c.CoolCoilTot(coolTot);
    c.CoolCoilDBIn(u.tFanOut);
    c.CoolCoilDBOut(u.tDeliv);
    if (ran) {
        const CPsychrometrics& psy = Psy();
        c.CoolCoilWBIn(static_cast<float>(psy.WetBulb(m_BaroPressure, u.tFanOut, u.wMix)));
        c.CoolCoilWBOut(static_cast<float>(psy.WetBulb(m_BaroPressure, u.tDeliv, u.wCoolOut)));
    } else {
        // A unit that is off this hour has no coil air: no wet bulbs, and the zone's humidity
        // is that of its own air.
        c.CoolCoilWBIn(0);
        c.CoolCoilWBOut(0);
    }
    c.HeatCoilTot(u.heatTot);
    c.HeatCoilDBIn(u.tDeliv);
    c.HeatCoilDBOut(u.tHeatOut);
}

void CSimEngine::UnitAirOf(long i, float tSupply, float oaT, float oaW, float lat, float ua,
                           const Hour& h, float& wZone, float& rh, UnitAirPass& u) {
    const CSimEngineInput& si = m_Sei(i);
    CCurrentZoneState& c = m_Curr(i);
    // Bracketed: the unit's coil turns wet and dry between the passes.
    HumidityFixedPoint humidity(true);
    for (int hp = 1; hp <= 20; ++hp) {
        const float wPrev = wZone;
        float tMix = c.TZone();
        u.wMix = wZone;
        MixedAir(c.TZone(), wZone, u.unit - u.oa, oaT, oaW, tMix, u.wMix, u.unit);
        TermFanAnalysis(m_SupplyFan2.PerfUnits(), si.TermFanVal(), si.TermFanEff(), kInletKnown,
                        u.unit, u.unit, tMix, u.fanKW, u.tFanOut);
        float tCoolOut = u.tFanOut, reheat = 0, adp = 0;
        u.coolSens = u.coolTot = 0.0f;
        CoolingCoil(u.tFanOut, u.wMix, u.unit, tSupply, m_ASDehumidUsed, 999.0f, tCoolOut, u.tDeliv,
                    u.wCoolOut, u.coolSens, u.coolTot, reheat, adp);
        HeatingCoil(u.tDeliv, u.unit, tSupply, u.tHeatOut, u.heatTot);
        UnitZoneRH(i, u.unit, u.wCoolOut, u.oa, airsim::CoilDries(u.coolSens, u.coolTot), lat, ua,
                   wZone, rh);
        if (HumidityFixedPoint::Solved(wPrev, wZone, m_HumidityTolerance)) break;
        if (hp < 20) wZone = humidity.Next(wPrev, wZone);
    }
    u.ventSens = u.oa * m_RhoCp * (h.tamb - c.TZone());
    u.ventLat = u.oa * m_RhoHfg * (h.wamb - wZone);
}

void CSimEngine::SettleZoneAtUnitAir(long i, float tSupply, float oaT, float oaW, float lat,
                                     float ua, const Hour& h, float& wZone, float& rh,
                                     UnitAirPass& u, bool ran) {
    CCurrentZoneState& c = m_Curr(i);
    if (!ran) {
        if (c.ER() != 0.0f) ResolveAtAir(i, 0.0f, 0.0f);
        return;
    }
    const float k = m_RhoCp * u.unit;
    // Each solve moves the zone by what its air missed over the air's and the room's
    // capacities; the air's outlet moves with the zone only where a coil does not hold it,
    // and then by less than the zone, so the passes close in a few.
    for (int pass = 1; pass <= 20; ++pass) {
        const float carried = k * (c.TZone() - u.tHeatOut);
        if (std::fabs(carried - c.ER()) <= kUnitAirMismatch + 1e-5f * std::fabs(c.ER())) return;
        ResolveAtAir(i, carried, k);
        UnitAirOf(i, tSupply, oaT, oaW, lat, ua, h, wZone, rh, u);
    }
}

void CSimEngine::PathF(const Hour& h) {
    SimSeo& s = m_seo;
    float tEst = m_TPlenum, wEst = m_WReturnPrev;
    // The set point the zone's loads were taken at: the room's weighting runs from it.
    const float tRef = h.dayType == DesignHeating ? m_Sei(1).TOccHeat() : m_Sei(1).TOccCool();
    if (h.occupied) {
        float vent = 0.0f;
        VentilationAir(h.dayType, h.occupied, SimFanOn, m_ASVentCFM, m_ASVentCFM, m_ASVentCFM,
                       h.totPeople, h.ventSch, 0.0f, vent);
        float rh = 0.0f, plenumIn = tEst;
        HumidityFixedPoint humidity;
        for (int pass = 1; pass <= 20; ++pass) {
            ZeroSeo();
            plenumIn = tEst;
            CommonVentSys(h.tamb, h.wamb, vent, tEst, wEst, vent, m_ASVentCFM, h.qPlenum);
            TemperAnalysis(tRef, h.sysSens, vent, s.SeoTColdDeck);
            float wNew = wEst;
            CalcZoneRH(s.SeoVColdDeck, s.SeoWColdDeck, 0, 0, h.sysLat, h.latUA, tEst, wNew, rh);
            const float tNew = m_Curr(1).TZone();
            const bool solved = HumidityFixedPoint::Solved(wEst, wNew, m_HumidityTolerance);
            const bool settled = std::fabs(tNew - tEst) <= kUnitReturnStep && solved;
            tEst = tNew;
            wEst = solved || pass == 20 ? wNew : humidity.Next(wEst, wNew);
            if (settled) break;
        }
        m_Curr(1).ZoneRH(rh);
        // No coil serves the zone: water that condenses in its air is not carried off.
        m_LatentUnremoved = m_ZoneCondensate;
        m_PlenumHeatLeft = PlenumGainLeft(h.qPlenum, s.SeoVReturn, plenumIn);
    } else {
        ZeroSeo();
        TemperAnalysis(tRef, h.sysSens, s.SeoVVent, s.SeoTColdDeck);
        tEst = m_Curr(1).TZone();
        s.SeoTPlen = tEst;
        m_LatentUnremoved = h.sysLat - h.latUA * wEst;  // no outdoor air: nothing carries it
        m_PlenumHeatLeft = h.qPlenum;                   // nor the plenum's gain
    }
    s.SeoTReturn = tEst;
    s.SeoWReturn = s.SeoWReturnDuct = wEst;
    s.SeoQVentSens = (h.tamb - s.SeoTAhuExh) * m_RhoCp * s.SeoVVent;
    s.SeoQVentTot = (h.wamb - s.SeoWAhuExh) * m_RhoHfg * s.SeoVVent + s.SeoQVentSens;
    CentralCO2(SimSystemCategory::TemperingVentilation);
}

void CSimEngine::PathG(const Hour& h) {
    SimSeo& s = m_seo;
    float tVent = h.tamb;
    const bool runs = m_ASVentCommonSys && h.occupied;
    float vent = 0.0f;
    if (runs)
        VentilationAir(h.dayType, h.occupied, SimFanOn, m_ASVentCFM, m_ASVentCFM, m_ASVentCFM,
                       h.totPeople, h.ventSch, 0.0f, vent);
    const float share = runs && m_ASVentCFM > 1.0f ? vent / m_ASVentCFM : 0.0f;
    for (int pass = 1; pass <= 20; ++pass) {
        ZeroSeo();
        RadiantAnalysis(share, tVent, h.dayType);
        if (!runs) break;
        s.SeoWReturn = h.wamb;
        CommonVentSys(h.tamb, h.wamb, vent, s.SeoTReturn, s.SeoWReturn, s.SeoVReturn, m_ASVentCFM,
                      h.qPlenum);
        if (std::fabs(s.SeoTColdDeck - tVent) <= kUnitReturnStep) break;
        tVent = s.SeoTColdDeck;
    }
    // The ventilation unit's return is the only air through the plenum; the zones' own air
    // stays in the zones.
    m_PlenumHeatLeft = PlenumGainLeft(h.qPlenum, runs ? s.SeoVReturnDuct : 0.0f, s.SeoTReturn);
    // The panels are dry and the zones' air is given no humidity of its own (the ventilation
    // unit's exhaust leaves at the outdoor humidity): the zones' latent gain, less what their
    // infiltration carries off at that humidity, is reported as not removed.
    m_LatentUnremoved = h.sysLat - h.latUA * s.SeoWReturn;
    s.SeoQVentSens = m_RhoCp * s.SeoVVent * (h.tamb - s.SeoTAhuExh);
    // The total as the other paths give it: the design load summary takes the ventilation
    // latent load as total less sensible.
    s.SeoQVentTot = (h.wamb - s.SeoWAhuExh) * m_RhoHfg * s.SeoVVent + s.SeoQVentSens;
    PanelCO2(share);
}

}  // namespace m44
