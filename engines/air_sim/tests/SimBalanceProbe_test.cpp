/*
 * Runs a synthetic year of 8760 hours through system types 1 to 17 and measures how far each
 * hour's sensible and latent balances miss closing. Each type gets a newly built engine, and its
 * worst relative residuals, their hours and the counts above 1e-4 are printed, not asserted.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
// Unset or non-numeric gives 0, which matches no type, so the hourly detail below stays off.
static int PTYPE = std::getenv("PTYPE") ? std::atoi(std::getenv("PTYPE")) : 0;
#include "engines/air_sim/tests/SimBalance.h"
namespace m44 {
namespace {
using namespace testing_airsim;
TEST(Probe, Balance) {
    for (int type = 1; type <= 17; ++type) {
    const int zones = type == 6 ? 1 : 4;
    TestEngine e;
    BuildSystem(e, type, zones);
    e.ASSupplyDuctHeatGain(3.0f);
    e.ASSupplyDuctLeakRate(type == 11 ? 0.0f : 4.0f);
    SimBoolArray reheat(1, zones), unitHeat(1, zones);
    for (int i = 1; i <= zones; ++i) { reheat(i) = SimTrue; unitHeat(i) = SimFalse; }
    double ws = 0, wl = 0; int hs = -1, hl = -1; int nbs = 0, nbl = 0;
    double wls=0;
    for (int hour = 0; hour < 8760; ++hour) {
        const SyntheticHour s = HourOfYear(hour);
        AllCoilsAvailable(e);
        float sysSens = 0;
        for (int i = 1; i <= zones; ++i) {
            CCurrentZoneState& c = e.Curr()(i);
            // With four zones the factors run 0.9, 1.0, 1.1 and 1.2, so sysSens sums to 4.2 times
            // zoneLoad.
            c.Qz(s.zoneLoad * (0.8f + 0.1f * static_cast<float>(i)));
            c.InfilCFM(50);
            c.CO2Generation(s.occupied ? 0.0021f : 0.0f);
            sysSens += c.Qz();
        }
        // The 50 cfm must match InfilCFM above: lat carries the moisture infiltration brings in at
        // wamb, and BalanceOfHour takes out ua times the indoor humidity.
        const float ua = e.RhoHfg() * 50.0f * zones;
        const float lat = s.latent * static_cast<float>(zones) + ua * s.wamb;
        e.Calculate(DesignCooling, s.occupied, s.tamb, s.wamb, 28, sysSens, lat, ua, unitHeat, reheat, s.plenum, 1);
        const HourBalance b = BalanceOfHour(e, lat, ua);
        // The floor of 1 Btu/h avoids dividing by zero in an idle hour; 5 Btu/h against a largest
        // term of 100,000 gives 5e-5, which is not counted.
        const double rs = std::fabs(b.sensible.residual) / std::max(b.sensible.largest, 1.0);
        const double rl = std::fabs(b.latent.residual) / std::max(b.latent.largest, 1.0);
        if (rs > 1e-4) ++nbs;
        if (rl > 1e-4) ++nbl;
        if (type == PTYPE && rl > 1e-4 && (hour % 500 == 0 || (hour > 4000 && hour < 4020))) {
            const SimSeo& o = e.Outputs();
            std::printf("h%d occ %d lat %.1f res %.1f vfan %.0f vvent %.0f ventlat %.1f coillat %.1f hum %.1f wret %.5f wamb %.5f wmix %.5f wcool %.5f tcoolin %.2f tcoolout %.2f qs %.1f\n", hour, s.occupied, lat, b.latent.residual, o.SeoVFan1, o.SeoVVent, o.SeoQVentTot-o.SeoQVentSens, o.SeoQTotCoolCoil-o.SeoQSensCoolCoil, o.SeoQHumidLat, o.SeoWReturn, s.wamb, o.SeoWMix, o.SeoWCoolOut, o.SeoTCoolIn, o.SeoTCoolOut, o.SeoQSensCoolCoil);
        }
        // A tie keeps the earlier hour, and -1 remains if no residual exceeds zero.
        if (rs > ws) { ws = rs; hs = hour; }
        if (rl > wl) { wl = rl; hl = hour; wls = b.latent.residual; }
        e.ResetInitialConditions();
    }
    std::printf("type %2d sens worst %.2e h%d bad %d | lat worst %.2e (%.1f) h%d bad %d\n", type, ws, hs, nbs, wl, wls, hl, nbl);
    }
}
}  // namespace
}  // namespace m44
