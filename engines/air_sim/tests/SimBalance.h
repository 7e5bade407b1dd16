// The heat and moisture balance of one simulated hour of any system type, from the engine's
// outputs alone.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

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

// The temperature (F) at which a central system's air given at the neutral temperature (the
// bypass deck, VVT's ventilation-only air) reaches the zones: the supply fan's outlet, and in
// VVT, whose one duct carries all of the hour's `ducted` cfm, the air that passed the idle
// coils and the fan plus that air's share of the duct's heat. A VVT fan drawing through the
// coils reports its outlet as the cooling air it delivers, which the ventilation-only air
// never is: that air leaves the fan at the coil's entering air warmed by the fan's heat.
inline double NeutralAirTemp(TestEngine& e, double ducted) {
    const SimSeo& o = e.Outputs();
    if (airsim::CategoryOf(e.ASSystemType()) != airsim::SimSystemCategory::VVT || ducted <= 0.0)
        return o.SeoTFan1;
    double fanOut = o.SeoTFan1;
    if (e.ASSupplyFan().Configuration() == FanConfiguration::DrawThrough && o.SeoVFan1 > 0.0f)
        fanOut = o.SeoTCoolIn + airsim::kBtuPerKW * o.SeoPFan1 / (e.RhoCp() * o.SeoVFan1);
    return fanOut + o.SeoQDuctHeat / (e.RhoCp() * ducted);
}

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
    // A common ventilation unit of zone equipment: its fans and coils, and the plenum gain
    // its return took (zero where it did not run).
    const auto ventUnit = [&] {
        s.In(kw * (o.SeoPFan1 + o.SeoPReturnFan));
        s.In(o.SeoQPreheat);
        s.Out(o.SeoQSensPrecool);
        s.In(k * o.SeoVReturnDuct * (o.SeoTPlen - o.SeoTReturn));
        l.In(o.SeoQHumidLat);
        l.Out(o.SeoQTotPrecool - o.SeoQSensPrecool);
    };
    if (path == SimSystemCategory::ZoneUnits) {
        ventUnit();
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
        // What the zones give up to the ventilation air is in their extraction, and what the
        // unit did to that air in its own terms.
        ventUnit();
        s.In(o.SeoQVentSens);
        // What the panels and the ventilation air take out of the zones (their load when
        // held at the set point).
        for (long i = 1; i <= zones; ++i) s.In(e.Curr()(i).ER());
        s.Out(o.SeoQSensCoolCoil);
        s.In(o.SeoQSpaceHeat);
        l.In(sysLat);
        l.Out(latUA * o.SeoWReturn);
        l.In(o.SeoQVentTot - o.SeoQVentSens);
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
                  neutralAir * NeutralAirTemp(e, v)));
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

// A zone's share of what its system's return plenum passes through the ceilings: its floor
// area's share of the zones' (equal shares where the zones give no area).
inline double CeilingShare(TestEngine& e, long zone) {
    double sum = 0;
    for (long i = 1; i <= e.ASNumZones(); ++i) sum += std::max(e.Sei()(i).Area(), 0.0f);
    if (sum <= 0.0) return 1.0 / static_cast<double>(e.ASNumZones());
    return std::max(e.Sei()(zone).Area(), 0.0f) / sum;
}

// What each zone's room transfer function holds before the hour: its heat at the zone
// temperature T is X - g0 T (the hour's gains at the set point the weighting factors were taken
// at, less what the room's mass stores), the heat the system must take out of it. Read from the
// hour's inputs before Calculate; `heatingDay` as the day type the hour is simulated with;
// `ceiling` (Btu/h) the heat the return plenum was left with the hour before (PlenumOfHour),
// which reaches the zones below through their ceilings in this hour.
inline void RoomTermsBefore(TestEngine& e, bool heatingDay, std::vector<double>& X,
                            double ceiling = 0.0) {
    const long zones = e.ASNumZones();
    X.assign(static_cast<std::size_t>(zones), 0.0);
    for (long i = 1; i <= zones; ++i) {
        const CSimEngineInput& s = e.Sei()(i);
        const CPreviousZoneState& p = e.Prev()(i);
        const double tset = heatingDay ? s.TOccHeat() : s.TOccCool();
        const double g0 = s.g0(), g1 = s.g1(), g2 = s.g2();
        X[static_cast<std::size_t>(i - 1)] =
            (g0 + g1 + g2) * tset - g1 * p.TZoneLastHr() - g2 * p.TZone2HrsAgo() +
            e.Curr()(i).Qz() + CeilingShare(e, i) * ceiling - s.p1() * (p.ERPrev() - p.QzPrev());
    }
}

// Where a central system's return plenum puts its gain of the hour (Btu/h): into the air that
// passes through it (the return air, and the air fan-powered boxes draw back into their
// zones, each warmed from its own temperature to the plenum's, over the hour), and the rest,
// which no air carried off (a fan off or cycled for part of the hour, a plenum held at the
// model's limits), into the zones below through their ceilings in the hour after.
struct PlenumHour {
    double byReturn = 0, byBoxes = 0, left = 0;
    double Carried() const { return byReturn + byBoxes; }
};
inline PlenumHour PlenumOfHour(TestEngine& e, double qPlenum) {
    const SimSeo& o = e.Outputs();
    const double k = e.RhoCp();
    PlenumHour p;
    // Zone equipment's only air through the plenum is its ventilation unit's return (none
    // where the unit is off or there is none); a central system's is its return air.
    const double through = HasZoneEquipment(e.ASSystemType()) ? o.SeoVReturnDuct : o.SeoVReturn;
    p.byReturn = k * through * (o.SeoTPlen - o.SeoTReturn);
    for (long i = 1; i <= e.ASNumZones(); ++i) {
        const CCurrentZoneState& c = e.Curr()(i);
        if (IsFanPoweredBox(e.Sei()(i).TermType()))
            p.byBoxes += k * (c.VZone() - c.VPrimary()) * (o.SeoTPlen - c.TZone());
    }
    p.left = qPlenum - p.Carried();
    return p;
}

// The zones' side of an hour:
// - room (every system type): each zone's reported extraction is what its room gives up at
//   the temperature it is reported at, X - g0 T, less its unmet heat where the zone is held at
//   the model's 30 or 130 F limit;
// - terminals (a central system's: single deck, dual deck, two-fan dual duct, VVT): the heat
//   the supply air picks up in the zones from the decks it leaves (cold, hot and neutral)
//   and the plenum air a fan-powered box draws in (its airflow beyond the primary air, at
//   the plenum temperature) equals the rooms' heat plus what the terminals add to the zones
//   (reheat, zone heating units and their fans, a box's fan) less what induction coils take.
// Together with the air loop's balance above, the hour closes from the zones' gains to the
// coils.
struct ZoneSide {
    HourTerms room, terminals;
    int floating = 0;  // zones at a temperature limit: their heat is unmet, not extracted
    // Zone equipment: the zones whose extraction is not what their unit's air carried off
    // (its airflow over the hour from the zone's temperature to the unit's outlet), and the
    // largest such gap (Btu/h).
    int unitsOpen = 0;
    double unitWorst = 0;
};
// What a zone unit's air carries out of its zone over the hour (Btu/h): its airflow, the
// hour's mean, from the zone's temperature to the unit's outlet.
inline double UnitAirExtraction(TestEngine& e, long zone) {
    const CCurrentZoneState& c = e.Curr()(zone);
    return static_cast<double>(e.RhoCp()) * c.VZone() * (c.TZone() - c.HeatCoilDBOut());
}
inline ZoneSide ZoneSideOfHour(TestEngine& e, const std::vector<double>& X) {
    const SimSeo& o = e.Outputs();
    const double k = e.RhoCp(), kw = airsim::kBtuPerKW;
    // A tempering system's zone floats, extracting nothing: its room gives up what the
    // ventilation air takes out of it.
    const bool tempering = e.ASSystemType() == SystemType::TemperingVentilation;
    const bool units = airsim::CategoryOf(e.ASSystemType()) == airsim::SimSystemCategory::ZoneUnits;
    const bool panels =
        airsim::CategoryOf(e.ASSystemType()) == airsim::SimSystemCategory::ConvectivePanels;
    // The panels' zones take the ventilation unit's air in proportion to their ventilation
    // airflows, the return being all of it.
    double ventShare = 0;
    if (panels) {
        double design = 0;
        for (long i = 1; i <= e.ASNumZones(); ++i) design += e.Sei()(i).TermFanCFM();
        ventShare = design > 0 ? o.SeoVReturn / design : 0.0;
    }
    ZoneSide z;
    double vt = 0, v = 0;
    for (long i = 1; i <= e.ASNumZones(); ++i) {
        const CSimEngineInput& s = e.Sei()(i);
        const CCurrentZoneState& c = e.Curr()(i);
        const double x = X[static_cast<std::size_t>(i - 1)];
        vt += c.VPrimary() * c.TZone();
        v += c.VPrimary();
        z.terminals.In(-c.ER());
        if (units || panels) {
            // The float rounding of the two terms (1e5 Btu/h at most) and of the zone's
            // temperature against its outlet's. A panel zone's extraction is what its panels
            // take out net of their heat, and what its ventilation air carries off.
            const double carried =
                units ? UnitAirExtraction(e, i)
                      : c.CoolCoilSens() - c.HeatCoilTot() +
                            k * s.TermFanCFM() * ventShare * (c.TZone() - o.SeoTColdDeck);
            const double gap = c.ER() - carried;
            if (std::fabs(gap) > 2.0 + 1e-5 * std::fabs(c.ER())) ++z.unitsOpen;
            if (std::fabs(gap) > std::fabs(z.unitWorst)) z.unitWorst = gap;
        }
        if (IsFanPoweredBox(s.TermType()))
            z.terminals.Out(k * (c.VZone() - c.VPrimary()) * (o.SeoTPlen - c.TZone()));
        // A zone held at the model's limit gives up the rest as its unmet heat.
        if (c.TZone() <= 30.0f || c.TZone() >= 130.0f) ++z.floating;
        // The room's terms, each rounded at float resolution (X reaches 1e5 Btu/h).
        HourTerms room;
        room.In(x - s.g0() * c.TZone());
        room.Out(c.ER());
        room.Out(c.Unmet());
        if (tempering) room.Out(k * c.VZone() * (c.TZone() - o.SeoTColdDeck));
        z.room.In(room.residual);
        z.room.largest = std::max(z.room.largest, std::fabs(x));
        z.room.sum += room.sum;
    }
    const double neutralAir = v - o.SeoVColdDeck - o.SeoVHotDeck;
    z.terminals.In(k * (vt - o.SeoVColdDeck * o.SeoTColdDeck - o.SeoVHotDeck * o.SeoTHotDeck -
                        neutralAir * NeutralAirTemp(e, v)));
    z.terminals.Out(o.SeoQTermHeat + o.SeoQSpaceHeat + kw * (o.SeoPTermFan + o.SeoPSpaceFan));
    z.terminals.In(o.SeoQZoneCool);
    return z;
}

}  // namespace m44::testing_airsim
