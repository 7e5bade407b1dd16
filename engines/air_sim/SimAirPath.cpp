// The air path between zones and coils: return air and direct exhaust, the return plenum, fan
// power and temperature rise at part airflow, supply duct heat gain and leakage.
#include <cmath>

#include "engines/air_sim/CSimEngine.h"
#include "engines/air_sim/SimMath.h"

namespace m44 {

using airsim::Clamp;
using airsim::Div;

float CSimEngine::fnFanMotorKW(SimFanPerfUnits_Types nPerfUnits, float fValue, float fEfficiency,
                               float fCFM) {
    float kw = 0.0f;
    Guarded("fnFanMotorKW()", [&] {
        switch (nPerfUnits) {
            case FanPerformance::BrakeHorsepower:
                kw = fValue * 0.7456999f;
                break;
            case FanPerformance::StaticPressure: {
                // hp = cfm x in. w.g. / (6356 x efficiency); 0.7457 kW per hp.
                const float eff = fEfficiency <= 0.0f ? 0.01f : fEfficiency;
                kw = Div(fValue * fCFM * 0.00011732f, eff);
                break;
            }
            case FanPerformance::MotorKW:
                kw = fValue;
                break;
            default:
                kw = 0.0f;
                break;
        }
    });
    return kw;
}

void CSimEngine::FanAnalysis(const CFanSimulation& oFan, int nDirection, float fDesignCFM,
                             float fCFM, float& fTIn, float& fPower, float& fTOut) {
    Guarded("FanAnalysis()", [&] {
        auto passThrough = [&] {
            fPower = 0.0f;
            if (nDirection == kInletKnown) fTOut = fTIn;
            if (nDirection == kOutletKnown) fTIn = fTOut;
        };
        if (fCFM < 1.0f || fDesignCFM < 1.0f || oFan.FanType() == FanType::NotUsed) {
            passThrough();
            return;
        }
        const float design =
            fnFanMotorKW(oFan.PerfUnits(), oFan.Value(), oFan.Efficiency(), fDesignCFM);
        const float r = fCFM / fDesignCFM;
        const int m = static_cast<int>(std::floor(r * 10.0f));
        if (m < 10) {
            const float lo = static_cast<float>(m) * 0.1f;
            const float hi = lo + 0.1f;
            const float f = (r - lo) / (hi - lo);
            const float k1 = oFan.KWValue(m + 1), k2 = oFan.KWValue(m + 2);
            fPower = (k1 + (k2 - k1) * f) * design;
        } else {
            fPower = design;  // at or above design airflow the curve is not extrapolated
        }
        const float rise = Div(fPower * airsim::kBtuPerKW, fCFM * m_RhoCp);
        if (nDirection == kInletKnown) fTOut = rise + fTIn;
        if (nDirection == kOutletKnown) fTIn = fTOut - rise;
    });
}

void CSimEngine::ReturnAir(float fVentCFM, float& fTExh) {
    Guarded("ReturnAir()", [&] {
        const long n = m_ASNumZones;
        // The zones' objects, looked up once for both sums.
        std::vector<ZoneObjects>& zones = ZoneObjectsFor(n);
        float x = 0.0f;
        for (long z = 1; z <= n; ++z) {
            ZoneObjects& o = zones[static_cast<std::size_t>(z - 1)];
            o.c = &m_Curr(z);
            o.s = &m_Sei(z);
            o.once = std::fmin(o.c->VPrimary(), o.s->ExhaustCFM());  // the zone's exhaust
            x += o.once;
        }
        // Zones cannot exhaust more than the outdoor air brought in.
        const float scale = x > fVentCFM ? Div(fVentCFM, x) : 1.0f;
        float exhaust = 0.0f, exhaustT = 0.0f, fanKW = 0.0f, ret = 0.0f, retT = 0.0f;
        for (long z = 1; z <= n; ++z) {
            const ZoneObjects& o = zones[static_cast<std::size_t>(z - 1)];
            const CSimEngineInput& s = *o.s;
            const CCurrentZoneState& c = *o.c;
            const float ex = o.once * scale;
            exhaust += ex;
            exhaustT += c.TZone() * ex;
            if (ex > 0.0f) fanKW += s.ExhaustFankW();
            const float r = c.VPrimary() - ex;
            ret += r;
            retT += c.TZone() * r;
        }
        if (exhaust > 1.0f) fTExh = exhaustT / exhaust;
        m_seo.SeoTReturn = ret > 1.0f ? retT / ret : m_Curr(1).TZone();
        m_seo.SeoVExhaust = exhaust;
        m_seo.SeoVReturn = ret;
        m_seo.SeoPExhFan = fanKW;
    });
}

void CSimEngine::ZonePlenum(float fTReturn, float fReturnCFM, float fQPlenum, float& fTPlen) {
    Guarded("ZonePlenum()", [&] {
        // The plenum's gain warms all the air that passes through it: the return air and the
        // air the fan-powered boxes draw back into their zones (their airflow beyond the
        // primary air), each from its zone's temperature. Given to the return air alone, the
        // boxes' air would bring the zones the same heat a second time.
        float v = fReturnCFM > 1.0f ? fReturnCFM : 0.0f, vt = v * fTReturn;
        for (long z = 1; z <= m_ASNumZones; ++z) {
            if (!IsFanPoweredBox(m_Sei(z).TermType())) continue;
            const CCurrentZoneState& c = m_Curr(z);
            const float drawn = c.VZone() - c.VPrimary();
            if (!(drawn > 0.0f)) continue;
            v += drawn;
            vt += drawn * c.TZone();
        }
        float t = fTReturn;
        if (v > 1.0f) t = vt / v + Div(fQPlenum, v * m_RhoCp);
        fTPlen = Clamp(t, 30.0f, 130.0f);
    });
}

float CSimEngine::PlenumWithinItsAir(float qPlenum, float est) const {
    const SimSeo& s = m_seo;
    float lo = 130.0f, hi = 30.0f;
    const auto enters = [&](float t) {
        lo = std::min(lo, t);
        hi = std::max(hi, t);
    };
    if (s.SeoVReturn > 1.0f) enters(s.SeoTReturn);
    for (long z = 1; z <= m_ASNumZones; ++z) {
        if (!IsFanPoweredBox(m_Sei(z).TermType())) continue;
        const CCurrentZoneState& c = m_Curr(z);
        if (c.VZone() - c.VPrimary() > 0.0f) enters(c.TZone());
    }
    if (lo > hi) return est;  // no air passes through the plenum
    return qPlenum >= 0.0f ? std::max(est, lo) : std::min(est, hi);
}

float CSimEngine::PlenumGainLeft(float qPlenum, float cfm, float tIn) {
    if (cfm > 0.0f) return qPlenum - m_RhoCp * cfm * (m_seo.SeoTPlen - tIn);
    // No air: the plenum stands at the zones below it, by floor area as its gain reaches them.
    float area = 0.0f, sum = 0.0f;
    for (long z = 1; z <= m_ASNumZones; ++z) {
        const float a = std::max(m_Sei(z).Area(), 0.0f);
        area += a;
        sum += a * m_Curr(z).TZone();
    }
    if (area > 0.0f) m_seo.SeoTPlen = sum / area;
    return qPlenum;
}

float CSimEngine::PlenumGainLeft(float qPlenum) const {
    const SimSeo& s = m_seo;
    float taken = s.SeoVReturn * (s.SeoTPlen - s.SeoTReturn);
    for (long z = 1; z <= m_ASNumZones; ++z) {
        if (!IsFanPoweredBox(m_Sei(z).TermType())) continue;
        const CCurrentZoneState& c = m_Curr(z);
        taken += (c.VZone() - c.VPrimary()) * (s.SeoTPlen - c.TZone());
    }
    return qPlenum - m_RhoCp * taken;
}

void CSimEngine::DuctHeatGain(float fDeckCFM, float fTDeck, float fSysSens, float& fTCoil,
                              float& fQDuctHeat) {
    Guarded("DuctHeatGain()", [&] {
        // A deck that carries no air picks up no duct heat: counting it would report heat
        // that no air stream holds.
        fQDuctHeat = fDeckCFM > 0.0f ? fSysSens * m_ASSupplyDuctHeatGain * 0.01f : 0.0f;
        if (fDeckCFM > 0.0f) fTCoil = fTDeck - Div(fQDuctHeat, fDeckCFM * m_RhoCp);
    });
}

void CSimEngine::DuctLeakage(float fDeliveredCFM, float& fFanCFM) {
    // A leakage of 100 percent would need an infinite fan airflow: reported, output unchanged.
    Guarded("DuctLeakage()",
            [&] { fFanCFM = Div(fDeliveredCFM, 1.0f - m_ASSupplyDuctLeakRate * 0.01f); });
}

}  // namespace m44
