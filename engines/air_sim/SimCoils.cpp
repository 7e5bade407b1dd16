// Central coils and humidity control: preheat, precool, cooling coil with bypass factor and
// apparatus dew point, heating coil, humidifier, dehumidifying coil, humidity limits, the zone
// humidity balance and the scaling of a cycled fan's hour.
#include <algorithm>
#include <cmath>

#include "engines/air_sim/CSimEngine.h"
#include "engines/air_sim/SimMath.h"
#include "platform/psychro/CPsychrometrics.h"

namespace m44 {

using airsim::Div;

void CSimEngine::Preheat(bool bAvail, float fTSet, float fTIn, float fCFM, float& fTOut,
                         float& fQ) {
    Guarded("Preheat()", [&] {
        fTOut = fTIn;
        fQ = 0.0f;
        if (!bAvail) return;
        fTOut = std::max(fTIn, fTSet);
        fQ = fCFM * m_RhoCp * (fTOut - fTIn);
        if (fQ < 1.0f) fQ = 0.0f;
    });
}

void CSimEngine::Precool(float fTSet, float fBypass, float fTIn, float fWIn, float fCFM,
                         float& fTOut, float& fWOut, float& fQSens, float& fQTot) {
    Guarded("Precool()", [&] {
        fTOut = fTIn;
        fWOut = fWIn;
        fQSens = 0.0f;
        fQTot = 0.0f;
        if (!m_ASPrecoolCoilAvail || fTIn <= fTSet) return;
        const float b = fBypass;
        // A bypass factor of 1 means no air touches the coil: reported, air passes unchanged.
        const float adp = std::max(Div(fTSet - b * fTIn, 1.0f - b), -120.0f);
        const float wa = std::min(Wsat(adp), fWIn);
        fTOut = fTSet;
        fWOut = wa + (fWIn - wa) * b;
        fQSens = fCFM * m_RhoCp * (fTIn - fTOut);
        float latent = 0.0f;
        if (fQSens >= 1.0f)
            latent = fCFM * m_RhoHfg * (fWIn - fWOut);
        else
            fQSens = 0.0f;
        fQTot = fQSens + latent;
    });
}

void CSimEngine::CoolingCoil(float fTIn, float fWIn, float fCFM, float fTSet, bool bDehumid,
                             float fWMax, float& fTOut, float& fTDelivered, float& fWOut,
                             float& fQSens, float& fQTot, float& fQReheat, float& fTadp) {
    Guarded("CoolingCoil()", [&] {
        const float b = m_ASCoolSysCoilBypass;
        fTOut = fTDelivered = fTIn;
        fWOut = fWIn;
        float w = fWIn;
        fQSens = 0.0f;
        fQReheat = 0.0f;
        float latent = 0.0f;
        if (m_CoolCoilOn && fTIn > fTSet) {
            // Leaving air is a mix of bypassed entering air and air at the apparatus dew point.
            const float adp = std::max(Div(fTSet - fTIn * b, 1.0f - b), -120.0f);
            const float wa = Wsat(adp);
            fTadp = adp;
            fTOut = fTSet;
            w = std::min(wa + (fWIn - wa) * b, fWIn);
            fTDelivered = fTOut;
            fWOut = w;
            // However small the drop, the air leaves colder by it: the coil reports what it
            // took (a drop of 0.125 F over 4,000 cfm is 540 Btu/h the hour would otherwise
            // lose); only a load below 1 Btu/h is reported as none.
            fQSens = fCFM * m_RhoCp * (fTIn - fTOut);
            latent = fCFM * m_RhoHfg * (fWIn - w);
        }
        if (bDehumid && w > fWMax) {
            // Run the coil to the dew point that leaves fWMax behind the bypassed air. The
            // bypassed air alone may hold that much water (the first humidity pass of the year
            // takes a return far wetter than a winter zone's, and a cold deck a little of the
            // air a three-deck unit supplies is asked for air drier than none): no dew point
            // leaves so little, and the coil runs at its lowest, as the cooling above does.
            const float wNeed = Div(fWMax - fWIn * b, 1.0f - b);
            const float wa = std::max(wNeed, Wsat(-120.0f));
            const CPsychrometrics& psy = Psy();
            const float adp =
                static_cast<float>(psy.DewPoint(psy.VaporPressureFromHumRatio(m_BaroPressure, wa)));
            w = wa == wNeed ? fWMax : wa + (fWIn - wa) * b;
            fTadp = adp;
            fTOut = adp + (fTIn - adp) * b;
            if (fTOut < m_DryNoColderThan) {
                // A held unit's coil runs no colder than its hold: it dries the air as far as
                // the coil at that leaving air does, and no further.
                fTOut = std::min(m_DryNoColderThan, fTIn);
                fTadp = std::max(Div(fTOut - fTIn * b, 1.0f - b), -120.0f);
                w = std::min(Wsat(fTadp) + (fWIn - Wsat(fTadp)) * b, fWIn);
            }
            // Reheat brings overcooled air back to the set point (within a held furnace's
            // hold); air that leaves the coil above it is delivered as it leaves.
            const float reheatTo = std::fmin(fTSet, m_ReheatNoWarmerThan);
            fTDelivered = std::max(fTOut, reheatTo);
            fWOut = w;
            fQSens = fCFM * m_RhoCp * (fTIn - fTOut);
            fQReheat = fCFM * m_RhoCp * (fTDelivered - fTOut);
            latent = fCFM * m_RhoHfg * (fWIn - w);
        }
        if (fQSens > 1.0f) {
            fQTot = fQSens + latent;
        } else {
            // A load reported as none leaves the air as it came: a drop of a thousandth of a
            // degree at the apparatus dew point still took water out of it (15 Btu/h over
            // 1,250 cfm), which no output reported. Its total is none too: the total of an
            // earlier humidity pass whose coil ran (its dampers elsewhere) was else left
            // standing, water the coil never took.
            fQSens = fQTot = fQReheat = 0.0f;
            fTOut = fTDelivered = fTIn;
            fWOut = fWIn;
        }
        if (fQReheat < 1.0f) fQReheat = 0.0f;
    });
}

void CSimEngine::HeatingCoil(float fTIn, float fCFM, float fTSet, float& fTOut, float& fQ) {
    Guarded("HeatingCoil()", [&] {
        fTOut = fTIn;
        fQ = 0.0f;
        if (!m_HeatCoilOn) return;
        fTOut = std::max(fTIn, fTSet);
        // A small rise is heat all the same: reported, unless below 1 Btu/h.
        fQ = fCFM * m_RhoCp * (fTOut - fTIn);
        if (fQ < 1.0f) fQ = 0.0f;
    });
}

void CSimEngine::Humidifier(float fTIn, float fWIn, float fCFM, bool bUsed, float fWMin,
                            float& fTOut, float& fWOut, float& fWaterGPM, float& fQSens,
                            float& fQLat) {
    Guarded("Humidifier()", [&] {
        fTOut = fTIn;
        fWOut = fWIn;
        fWaterGPM = 0.0f;
        fQSens = 0.0f;
        fQLat = 0.0f;
        if (!(bUsed && fWIn < fWMin)) return;
        fWOut = std::min(fWMin, Wsat(fTOut));
        // Air mass flow (lb/h) times the humidity rise, in gallons per minute.
        fWaterGPM = (fWOut - fWIn) * (fCFM * m_RhoCp / 0.24f) * 7.48f / 3738.0f;
        fQLat = std::max(fCFM * m_RhoHfg * (fWOut - fWIn), 0.0f);
    });
}

void CSimEngine::DehumidifyingCoil(bool bDehumidUsed, bool bPrecoolAvail, float fTIn, float fWIn,
                                   float fCFM, float fWSet, float fBypass, float& fTOut,
                                   float& fWOut, float& fQSens, float& fQTot, bool& bRan) {
    Guarded("DehumidifyingCoil()", [&] {
        fTOut = fTIn;
        fWOut = fWIn;
        fQSens = 0.0f;
        fQTot = 0.0f;
        bRan = false;
        if (!(bDehumidUsed && bPrecoolAvail && fWIn > fWSet)) return;
        const float b = fBypass;
        const float wa = Div(fWSet - fWIn * b, 1.0f - b);
        const CPsychrometrics& psy = Psy();
        const float adp =
            static_cast<float>(psy.DewPoint(psy.VaporPressureFromHumRatio(m_BaroPressure, wa)));
        fTOut = adp + b * (fTIn - adp);
        fWOut = fWSet;
        fQSens = fCFM * m_RhoCp * (fTIn - fTOut);
        fQTot = fQSens + fCFM * m_RhoHfg * (fWIn - fWOut);
        bRan = true;
    });
}

namespace {
// The deck humidity that holds the zones at ws, from the zone humidity balance.
float DeckHumidityFor(float ws, float deck, float other, float otherW, float sysLat, float latUA,
                      float rhoHfg) {
    return Div(deck * rhoHfg * ws - (sysLat - ws * latUA), deck * rhoHfg) +
           (ws - otherW) * Div(other, deck);
}
}  // namespace

float CSimEngine::fnMaxHumidityLevel(float fDeckCFM, float fOtherCFM, float fOtherW, float fTReturn,
                                     float fSysLat, float fLatUA, std::int16_t nFanStatus) {
    float result = 999.0f;
    Guarded("fnMaxHumidityLevel()", [&] {
        if (nFanStatus == SimFanCycled || !(fDeckCFM > 1.0f && m_ASDehumidUsed)) return;
        const float ws = WAtRH(m_ASDehumidSetpoint * 100.0f, fTReturn);
        result = std::max(
            DeckHumidityFor(ws, fDeckCFM, fOtherCFM, fOtherW, fSysLat, fLatUA, m_RhoHfg), 0.001f);
    });
    return result;
}

float CSimEngine::fnMinHumidityLevel(float fDeckCFM, float fOtherCFM, float fOtherW, float fTReturn,
                                     float fSysLat, float fLatUA, std::int16_t nFanStatus) {
    float result = -999.0f;
    Guarded("fnMinHumidityLevel()", [&] {
        if (nFanStatus == SimFanCycled || !(fDeckCFM > 1.0f && m_ASHumidityUsed)) return;
        const float ws = WAtRH(m_ASHumiditySetpoint * 100.0f, fTReturn);
        const float w =
            DeckHumidityFor(ws, fDeckCFM, fOtherCFM, fOtherW, fSysLat, fLatUA, m_RhoHfg);
        result = std::min(std::max(w, 0.001f), 0.1f);
    });
    return result;
}

void CSimEngine::CalcZoneRH(float fCFM1, float fW1, float fCFM2, float fW2, float fSysLat,
                            float fLatUA, float fTZone, float& fWZone, float& fRH, float fStore,
                            float fWBefore) {
    Guarded("CalcZoneRH()", [&] {
        m_ZoneCondensate = m_ZoneWAboveSat = m_ZoneStored = 0.0f;
        const float carried = fLatUA + m_RhoHfg * (fCFM1 + fCFM2);
        const float store = std::max(fStore, 0.0f);
        if (fCFM1 <= 0.0f && fCFM2 <= 0.0f && fLatUA <= 0.0f && store <= 0.0f)
            fWZone = 0.01f;
        else
            fWZone = Div((fCFM1 * fW1 + fCFM2 * fW2) * m_RhoHfg + fSysLat + store * fWBefore,
                         carried + store);
        fRH = RHOf(fTZone, fWZone);
        if (fRH > 99.0f) {
            // Only air above saturation gives up water: air between 99 % and saturation keeps
            // its humidity (raising it to saturation would make water from nothing).
            const float sat = Wsat(fTZone);
            if (fWZone > sat) {
                m_ZoneWAboveSat = fWZone - sat;
                m_ZoneCondensate = m_ZoneWAboveSat * (carried + store);
                fWZone = sat;
                fRH = RHOf(fTZone, fWZone);
            }
        }
        m_ZoneStored = store * (fWZone - fWBefore);
    });
}

float CSimEngine::ZonesAirStore(float fLatUA, float fOutdoorCFM, bool bDrying,
                                float fVolume) const {
    // The zones' air, some 0.075 lb/ft3, keeps the water no outdoor air, infiltration or
    // drying coil carries out of it: with the zones' own air supplied back to them as it left
    // (a recirculating unit heating, or its fan off), their humidity has no steady state, and
    // the balance of the hour is what the air holds. A coil that dries the air gives the
    // zones a steady state of their own, the balance of every other hour. m_RhoHfg is per
    // cfm, 60 ft3 of air an hour.
    const bool closed = fLatUA <= 0.0f && !(fOutdoorCFM > 0.0f) && !bDrying && fVolume > 0.0f;
    return closed ? m_RhoHfg * fVolume / 60.0f : 0.0f;
}

void CSimEngine::CentralZoneRH(const Hour& h, float fCFM1, float fW1, float fCFM2, float fW2,
                               float fTZone, float& fWZone, float& fRH) {
    const SimSeo& o = m_seo;
    const bool drying = airsim::CoilDries(o.SeoQSensCoolCoil, o.SeoQTotCoolCoil) ||
                        airsim::CoilDries(o.SeoQSensPrecool, o.SeoQTotPrecool);
    CalcZoneRH(fCFM1, fW1, fCFM2, fW2, h.sysLat, h.latUA, fTZone, fWZone, fRH,
               ZonesAirStore(h.latUA, o.SeoVVent, drying, m_ASZoneAirVolume), m_WReturnPrev);
}

void CSimEngine::FanOffZoneRH(const Hour& h, float& fWZone, float& fRH) {
    // No supply air reached the zones: their latent gain stays in the zone air. Nothing
    // carries the zones' water out either where no infiltration does: their air keeps the
    // hour's gain (CentralZoneRH, at the zones' mean temperature).
    if (h.latUA <= 0.0f && m_ASZoneAirVolume > 0.0f) {
        float area = 0.0f, at = 0.0f;
        for (long z = 1; z <= m_ASNumZones; ++z) {
            area += m_Sei(z).Area();
            at += m_Sei(z).Area() * m_Curr(z).TZone();
        }
        CentralZoneRH(h, 0.0f, 0.0f, 0.0f, 0.0f, area > 0.0f ? at / area : m_Curr(1).TZone(),
                      fWZone, fRH);
    }
    m_LatentUnremoved = h.sysLat - h.latUA * fWZone;
    m_ZoneCondensate = 0.0f;  // an earlier pass's, with the fan running
}

void CSimEngine::UnitZoneRH(long zone, float fCFM, float fW, float fOutdoorCFM, bool bDrying,
                            float fLat, float fLatUA, float& fWZone, float& fRH) {
    // The zone's air by its floor area, as its latent gain is shared out.
    const float volume = m_ASZoneAirVolume * Div(m_Sei(zone).Area(), m_ASFloorArea);
    CalcZoneRH(fCFM, fW, 0.0f, 0.0f, fLat, fLatUA, m_Curr(zone).TZone(), fWZone, fRH,
               ZonesAirStore(fLatUA, fOutdoorCFM, bDrying, volume), m_Prev(zone).WZoneLastHr());
}

void CSimEngine::CoilTakesZoneCondensate(float fQSens, float& fQTot, float fScale) {
    if (m_ZoneCondensate <= 0.0f) return;
    if (fQSens > 0.0f)
        fQTot += m_ZoneCondensate * fScale;
    else
        m_LatentUnremoved += m_ZoneCondensate * fScale;
    m_ZoneCondensate = 0.0f;
}

void CSimEngine::CyclingCorr(float fRatio) {
    Guarded("CyclingCorr()", [&] {
        if (fRatio >= 1.0f) return;
        m_HourRunShare = std::max(fRatio, 0.0f);
        SimSeo& s = m_seo;
        for (float* v : {&s.SeoVCool,     &s.SeoQSensCoolCoil, &s.SeoQTotCoolCoil, &s.SeoQReheat,
                         &s.SeoVPrecool,  &s.SeoQSensPrecool,  &s.SeoQTotPrecool,  &s.SeoQHeat,
                         &s.SeoVHeat,     &s.SeoVHumid,        &s.SeoQHumidSens,   &s.SeoQHumidLat,
                         &s.SeoVolWater,  &s.SeoQPreheat,      &s.SeoVPreheat,     &s.SeoVFan1,
                         &s.SeoPFan1,     &s.SeoVFan2,         &s.SeoPFan2,        &s.SeoPHrv,
                         &s.SeoVReturn,   &s.SeoVExhaust,      &s.SeoPExhFan,      &s.SeoPReturnFan,
                         &s.SeoVMix,      &s.SeoVVent,         &s.SeoVColdDeck,    &s.SeoVHotDeck,
                         &s.SeoQDuctHeat, &s.SeoQVentSens,     &s.SeoQVentTot,     &s.SeoVLeakage})
            *v *= fRatio;
        for (long z = 1; z <= m_ASNumZones; ++z) {
            CCurrentZoneState& c = m_Curr(z);
            c.VZone(c.VZone() * fRatio);
            c.VPrimary(c.VPrimary() * fRatio);
        }
    });
}

}  // namespace m44
