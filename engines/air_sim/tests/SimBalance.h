// The heat and moisture balance of one simulated hour of any system type, from the engine's
// outputs alone.
#pragma once

#include <algorithm>
#include <cmath>

#include "engines/air_sim/SimCategories.h"
#include "engines/air_sim/SimMath.h"
#include "engines/air_sim/tests/SimTestSystem.h"

namespace m44::testing_airsim {

struct HourTerms {
    double residual = 0;  // Btu/h, what goes in less what comes out
    double largest = 0;   // Btu/h, the largest term
    double sum = 0;       // Btu/h, the sum of the terms' magnitudes
    void In(double v) {
        residual += v;
        sum += std::fabs(v);
        largest = std::max(largest, std::fabs(v));
    }
    void Out(double v) { In(-v); }
};
struct HourBalance {
    HourTerms sensible, latent;
};

// sysLat and latUA as given to Calculate.
inline HourBalance BalanceOfHour(TestEngine& e, double sysLat, double latUA) {
    using airsim::SimSystemCategory;
    const SimSeo& o = e.Outputs();
    const double k = e.RhoCp(), kw = airsim::kBtuPerKW;
    const long zones = e.ASNumZones();
    const SimSystemCategory path = airsim::CategoryOf(e.ASSystemType());
    HourBalance b;
    HourTerms& s = b.sensible;
    HourTerms& l = b.latent;
    if (path == SimSystemCategory::ZoneUnits) {
        for (long i = 1; i <= zones; ++i) {
            const CCurrentZoneState& c = e.Curr()(i);
            s.In(k * c.VZone() * (c.TZone() - c.HeatCoilDBOut()));
            s.Out(c.CoolCoilSens());
            l.Out(c.CoolCoilTot() - c.CoolCoilSens());
            // Each zone holds its own humidity; the infiltration takes its share of it.
            const double share = e.Sei()(i).Area() / e.ASFloorArea();
            l.Out(latUA * share * e.WAtRH(c.ZoneRH(), c.TZone()));
        }
        s.In(kw * o.SeoPTermFan);
        s.In(o.SeoQTermHeat);
        s.In(o.SeoQVentSens);
        l.In(sysLat);
        l.In(o.SeoQVentTot - o.SeoQVentSens);
        l.Out(e.LatentUnremoved());
        return b;
    }
    if (path == SimSystemCategory::ConvectivePanels) {
        for (long i = 1; i <= zones; ++i) s.In(e.Curr()(i).Qz());
        s.Out(o.SeoQSensCoolCoil);
        s.In(o.SeoQSpaceHeat);
        l.In(sysLat);
        l.Out(latUA * o.SeoWReturn);
        l.In(o.SeoQVentTot - o.SeoQVentSens);
        l.In(o.SeoQHumidLat);
        l.Out(o.SeoQTotPrecool - o.SeoQSensPrecool);
        l.Out(e.LatentUnremoved());
        return b;
    }
    s.In(kw * (o.SeoPFan1 + o.SeoPFan2 + o.SeoPReturnFan));
    s.In(k * o.SeoVReturn * (o.SeoTPlen - o.SeoTReturn));
    s.In(o.SeoQHeat + o.SeoQPreheat + o.SeoQReheat);
    s.Out(o.SeoQSensCoolCoil + o.SeoQSensPrecool);
    s.In(o.SeoQDuctHeat);
    s.In(o.SeoQVentSens);
    if (path == SimSystemCategory::TemperingVentilation) {
        s.In(k * o.SeoVColdDeck * (o.SeoTReturn - o.SeoTColdDeck));
    } else {
        double vt = 0, v = 0;
        for (long i = 1; i <= zones; ++i) {
            const CCurrentZoneState& c = e.Curr()(i);
            vt += c.VPrimary() * c.TZone();
            v += c.VPrimary();
        }
        const double neutralAir = v - o.SeoVColdDeck - o.SeoVHotDeck;
        s.In(k * (vt - o.SeoVColdDeck * o.SeoTColdDeck - o.SeoVHotDeck * o.SeoTHotDeck -
                  neutralAir * o.SeoTFan1));
    }
    l.In(sysLat);
    l.Out(latUA * o.SeoWReturn);
    l.In(o.SeoQVentTot - o.SeoQVentSens);
    l.In(o.SeoQHumidLat);
    l.Out(o.SeoQTotCoolCoil - o.SeoQSensCoolCoil);
    l.Out(o.SeoQTotPrecool - o.SeoQSensPrecool);
    l.Out(e.LatentUnremoved());
    return b;
}

}  // namespace m44::testing_airsim
