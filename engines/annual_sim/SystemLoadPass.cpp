// The annual system-load pass: the air side hour by hour through the air-system engine, with
// outdoor-air-controlled zone heating, zone loads, heating availabilities, the packaged
// equipment, the hourly outputs and the statistics.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engines/air_sim/CSimEngine.h"
#include "engines/annual_sim/AnnualInternals.h"
#include "engines/annual_sim/CAirSysAnnual.h"
#include "engines/plant_building/PackagedUnits.h"
#include "engines/sim_control/CSCCommonData.h"
#include "engines/system_translate/SystemTranslate.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemData.h"

namespace m44::annualsim {

namespace st = systranslate;

namespace {
// Btu/h: how near its capacity a held unit's load settles, whatever air the unit moves.
constexpr double kHoldSettle = 50.0;
// The change (F) of the held supply that brings the unit `u`'s load to its capacity at full
// airflow: a short heater's supply falls, a short cooler's rises, towards the zone.
constexpr auto HoldStep = [](const auto& u, float rhoCp) {
    const float rise =
        static_cast<float>((u.capacity - u.asked) / (rhoCp * static_cast<double>(u.cfm)));
    return u.heating ? rise : -rise;
};
// Whether `t` lies strictly between the held unit `h`'s bracket (or beyond its `over` side,
// the way `toward` points, where no supply within is known yet).
constexpr auto InsideBracket = [](const auto& h, float t, float toward) {
    if (std::isnan(h.within)) return (t - h.over) * toward > 0.0f;
    return (t - h.over) * (t - h.within) < 0.0f;
};
// `next`, or where it lies beyond the supply `idle` at which the unit `u` gives its air
// nothing (as this pass leaves it), half way from `from` to it, or `idle` itself: a supply
// beyond it gives no less (a cooler's above its entering air, a heater's below it).
constexpr auto ShortOfIdle = [](const auto& u, float from, float next) {
    const float idle = u.idle, toward = u.heating ? 1.0f : -1.0f;
    if (std::isnan(idle) || (next - idle) * toward > 0.0f) return next;
    if ((from - idle) * toward > 0.0f) return 0.5f * (from + idle);
    return idle;
};
// The hold `h` of the unit `u` asked beyond its capacity: from the air its coil leaves, a
// first step toward its capacity, nothing yet known to ask no more; every pass it keeps is
// that step until a pass is run.
constexpr auto StartHold = [](auto h, const auto& u, float rhoCp) {
    h.first = u;
    // The hour's coil load (a furnace's with the reheat it takes).
    h.charged = static_cast<float>(u.asked * u.share);
    h.over = u.leaving;
    h.within = std::nanf("");
    h.limit = ShortOfIdle(u, u.leaving, u.leaving + HoldStep(u, rhoCp));
    h.best = h.joint = h.jointBest = h.passLimit = h.limit;
    return h;
};
// Moves the hold `h` to the supply its next pass tries, after a pass that left its unit's load
// `gap` (Btu/h) from its capacity (`within`: no more than it), `step` the move that pass's load
// asks; `u` is the unit as that pass left it, null where its air went off.
constexpr auto MoveHold = [](auto& h, const auto* u, double gap, bool within, float step) {
    const bool off = u == nullptr;
    float next = h.limit + step;
    if (!off && h.moved && (std::fabs(gap - h.lastGap) < 1.0 || (!within && gap < h.lastGap))) {
        // The load did not answer the last move (a mixing box's damper gave the deck more air
        // as its supply fell), or answered it the wrong way (a bypass gave the coil warmer air
        // as its supply rose): the move doubles, as far as the air it heats.
        next = h.limit + 2.0f * (h.limit - h.lastLimit);
    } else if (!off && h.moved) {
        // The secant of the last two passes.
        const double secant = static_cast<double>(h.limit) -
                              gap * static_cast<double>(h.limit - h.lastLimit) / (gap - h.lastGap);
        if (std::isfinite(secant)) next = static_cast<float>(secant);
    }
    const float toward = h.first.heating ? -1.0f : 1.0f;
    if (off || !InsideBracket(h, next, toward))
        next = std::isnan(h.within) ? h.limit + step : 0.5f * (h.over + h.within);
    if (!off) {
        // The idle supply is the air the coil heats, which in a room that floats with its
        // supply (a closed room of little mass) follows the held supply part of the way: the
        // bound the next pass meets is where the idle will be then, as the last move moved it.
        auto ahead = *u;
        if (h.moved && !std::isnan(u->idle) && !std::isnan(h.lastIdle) && h.limit != h.lastLimit) {
            const float follows = (u->idle - h.lastIdle) / (h.limit - h.lastLimit);
            if (follows > 0.0f && follows < 1.0f) ahead.idle = u->idle + follows * (next - h.limit);
        }
        next = ShortOfIdle(ahead, h.limit, next);
        h.lastIdle = u->idle;
        h.lastLimit = h.limit;
        h.lastGap = gap;
        h.moved = true;
    }
    h.limit = next;
};
// The supplies an hour that did not settle keeps: the pass in which every held unit could give
// its load and which came nearest their capacities together, where there was one (`joint`).
// Where no pass let every unit give its load, a dehumidifier's furnace and cooling unit (which
// move each other's loads: their nearest passes, each its own, need not be a pass the two
// together could give) keep the pass that asked least beyond their capacities (and of those
// the nearest); any other unit its own nearest pass.
constexpr auto KeepNearestPasses = [](auto& held, bool joint) {
    const bool coupled =
        std::ranges::any_of(held, [](const auto& h) { return h.first.dehumidifier; });
    for (auto& h : held) h.limit = joint ? h.joint : coupled ? h.jointBest : h.best;
    return coupled;
};
// The held unit `h` as the pass that left the units `now` leaves it; end() where its air is off.
constexpr auto FindHeld = [](const auto& now, const auto& h) {
    return std::find_if(now.begin(), now.end(), [&](const auto& u) {
        return u.zone == h.first.zone && u.heating == h.first.heating;
    });
};
// Btu/h: what the pass that left the units `now` asked of the held units beyond their capacities.
constexpr auto AskedBeyond = [](const auto& held, const auto& now) {
    double beyond = 0.0;
    for (const auto& h : held) {
        const auto it = FindHeld(now, h);
        if (it != now.end()) beyond += std::max(0.0, it->asked - it->capacity);
    }
    return beyond;
};
}  // namespace

// The first run's supply of a short unit is the coil's leaving air moved by the change it
// lacks at full airflow; each rerun moves the held supply by what the coil's load still
// differs from the capacity, until it holds still. The coil's entering air follows the zone as
// it floats (and a cooling coil's latent load falls with its supply), so that a plain step
// reaches the capacity only by halves or overshoots it: from the second rerun the step is the
// secant of the last two passes. Every supply tried lies between the nearest one known to ask
// too much and the nearest known to ask no more, the zone's own temperature standing for the
// latter until a pass gives one: a cooler's held supply above its zone (or a heater's below
// it) cools (or heats) it nothing, and a cycled fan so left off is no hour the unit could not
// give but one the hold went too far in.
template <class Rerun>
bool CAirSysAnnual::HoldShortUnits(CSimEngine& e, float db, int month, AnnualSeoRecord& seo,
                                   CArray<AnnualCzsRecord>& czs, const Rerun& rerun) {
    using Held = HeldUnit;
    std::vector<Held>& held = m_heldUnits;
    held.clear();
    UnitLimits(e, db, month, seo, czs, m_unitLimits);
    for (const UnitLimit& u : m_unitLimits)
        if (u.asked > u.capacity) held.push_back(StartHold(Held{}, u, m_sngRhoCp));
    if (held.empty()) return true;
    const float heatSupply = e.ASHeatingSupplyTemp(), coolSupply = e.ASCoolingSupplyTemp();
    const float none = std::nanf("");
    bool ok = true;
    const auto hold = [&] { HoldSupplies(e, heatSupply, coolSupply); };
    // Sixteen passes (two units held together, a deck's each, move one another's loads and
    // take longer to settle), and as many more as halve a bracket that a zone's uneven answer
    // to its supply left open, counted from the last pass that held another unit (one joining
    // late, its load moved by the others' supplies, has passes of its own); 48 at most.
    const auto bracketed = [&] {
        return std::ranges::all_of(held, [](const Held& h) { return !std::isnan(h.within); });
    };
    bool settled = false;
    double bestApart = std::numeric_limits<double>::infinity();  // no pass all within yet
    double jointOver = bestApart, jointApart = bestApart;
    int joined = 0;
    const auto more = [&](int pass) {
        return pass <= 48 && (pass - joined <= 16 || (pass - joined <= 24 && bracketed()));
    };
    for (int pass = 1; !settled && more(pass); ++pass) {
        hold();
        ok = rerun();
        if (!ok) break;
        const std::vector<UnitLimit>& now = m_unitLimitsNow;
        UnitLimits(e, db, month, seo, czs, m_unitLimitsNow);
        settled = true;
        // Btu/h: what the pass asked of its units beyond their capacities, and how far their
        // loads lay from their capacities in all.
        double passOver = 0.0, passApart = 0.0;
        bool allWithin = true;
        for (Held& h : held) {
            const auto it = FindHeld(now, h);
            // A unit whose air went off gave nothing: its supply went too far.
            const bool off = it == now.end();
            // A deck unit's heater that reheats the cold deck in this pass, not in the first,
            // holds that reheat from now on.
            if (!off && it->dehumidifier) h.first.dehumidifier = true;
            const double gap = off ? h.first.capacity : it->capacity - it->asked;
            // A pass the unit could give (its load no more than its capacity) beats one it
            // could not; among passes of the same side, the nearer wins, and a pass its air
            // ran beats one it did not.
            const bool within = gap >= 0.0, bestWithin = h.bestGap >= 0.0;
            if ((within && !bestWithin) ||
                (within == bestWithin && std::fabs(gap) < std::fabs(h.bestGap))) {
                h.best = h.limit;
                h.bestGap = gap;
            }
            allWithin = allWithin && within;
            passOver += std::max(0.0, -gap);
            passApart += std::fabs(gap);
            h.passLimit = h.limit;
            (within ? h.within : h.over) = h.limit;
            // An end of the bracket this pass contradicts (the other units' moves, or the
            // zones floating, shifted the load this supply asks) is no longer known: a supply
            // that now asks too much is no end the unit could give, nor one that now asks no
            // more an end it could not.
            const float dir = h.first.heating ? -1.0f : 1.0f;
            if (!within && !std::isnan(h.within) && (h.within - h.limit) * dir <= 0.0f)
                h.within = std::nanf("");
            if (within && (h.limit - h.over) * dir <= 0.0f) h.over = h.first.leaving;
            const float step = off ? 0.0f : HoldStep(*it, m_sngRhoCp);
            // Settled in heat as well as in the supply: a step under 0.02 F still leaves
            // 1.08 x cfm x 0.02 Btu/h (0.13 MBH at 6,000 cfm), so the load must also lie
            // within kHoldSettle of the capacity, and on its side: a pass that asks more than
            // the capacity (50 Btu/h is a third of a small furnace) would book heat the unit
            // cannot give. A unit of no capacity (a compressor locked out below its cutoff) is
            // within it only where its coil does nothing at all, while its entering air, which
            // the other held units' moves shift, keeps drifting about its held supply: it
            // settles either side, since chasing that drift unsettles the others.
            const bool nearSide = within || !(h.first.capacity > 0.0);
            if (!off && std::fabs(step) < 0.02f && nearSide && std::fabs(gap) < kHoldSettle)
                continue;
            // The bracket closed: no supply between its ends differs by what the hour tells,
            // and the hour is its end the unit could give.
            if (!std::isnan(h.within) && std::fabs(h.within - h.over) < 0.02f) {
                if (within) continue;
                settled = false;
                h.limit = h.within;
                continue;
            }
            settled = false;
            MoveHold(h, off ? nullptr : &*it, gap, within, step);
        }
        // A unit the first run left within its capacity can be asked beyond it by a rerun (the
        // held units move the air and the zones the others see): it is held from this pass on,
        // and the passes before, which did not hold it, are no hour the units could give.
        for (const UnitLimit& u : now) {
            if (!(u.asked > u.capacity) || HeldShort(u.zone, u.heating)) continue;
            held.push_back(StartHold(Held{}, u, m_sngRhoCp));
            settled = allWithin = false;
            joined = pass;
            bestApart = jointOver = jointApart = std::numeric_limits<double>::infinity();
        }
        // The held units answer one another (a deck's air mixes with the other's), so that
        // each one's nearest pass need not be another's: of the passes in which every unit
        // could give its load, the one nearest their capacities together is kept whole.
        if (allWithin && passApart < bestApart) {
            bestApart = passApart;
            for (Held& h : held) h.joint = h.passLimit;
        }
        if (passOver < jointOver || (passOver == jointOver && passApart < jointApart)) {
            jointOver = passOver;
            jointApart = passApart;
            for (Held& h : held) h.jointBest = h.passLimit;
        }
    }
    // Where the coil's load still moves about its capacity (the zone's response to its
    // supply is not smooth), the hour is the pass that came nearest: a coil left above its
    // unit's capacity would give the air heat the unit cannot.
    if (ok && !settled) {
        const bool joint = std::isfinite(bestApart);
        const bool coupled = KeepNearestPasses(held, joint);
        hold();
        ok = rerun();
        // Each unit's own nearest pass, put together, is a pass in which no unit ran beside the
        // others as it does now: where the held units move one another's loads (a deck's air
        // mixes with the other's, an economizer's damper follows the mixed air, a hot deck's
        // air off sends its zones' air through the cold one), it can ask a unit more than any
        // pass did. It is kept only where it asks no more beyond the capacities than the pass
        // that asked least, which is kept whole otherwise.
        if (ok && !joint && !coupled && held.size() > 1) {
            UnitLimits(e, db, month, seo, czs, m_unitLimitsNow);
            if (AskedBeyond(held, m_unitLimitsNow) > jointOver) {
                for (Held& h : held) h.limit = h.jointBest;
                hold();
                ok = rerun();
            }
        }
    }
    e.ASHeatingSupplyTemp(heatSupply);
    e.ASCoolingSupplyTemp(coolSupply);
    e.ReleaseZoneUnitSupply();
    e.HoldVentUnitSupply(none, none);
    e.HoldReheatSupply(none);
    e.HoldDrying(false);
    // The hour's results keep the held run's coil loads, the heat the air took: what the
    // zones asked stays with the held units, for the capacity bands alone (AskedLoad).
    return ok;
}

// Each held unit's supply to the engine, from the list of the hour's held units: the central
// units' within the system's own supply temperatures, the ventilation air's, and each zone
// unit's on both its sides.
void CAirSysAnnual::HoldSupplies(CSimEngine& e, float heatSupply, float coolSupply) const {
    using Held = HeldUnit;
    const std::vector<Held>& held = m_heldUnits;
    const float none = std::nanf("");
    e.ReleaseZoneUnitSupply();
    e.HoldVentUnitSupply(none, none);
    e.HoldReheatSupply(none);
    e.HoldDrying(false);
    float preheat = none, precool = none;
    for (const Held& h : held) {
        const UnitLimit& u = h.first;
        if (u.zone == kVentUnits) {
            (u.heating ? preheat : precool) = h.limit;
            e.HoldVentUnitSupply(preheat, precool);
            continue;
        }
        if (u.zone == 0) {
            if (u.heating) {
                e.ASHeatingSupplyTemp(std::min(h.limit, heatSupply));
                if (u.dehumidifier) e.HoldReheatSupply(h.limit);
            } else {
                e.ASCoolingSupplyTemp(std::max(h.limit, coolSupply));
                if (u.dehumidifier) e.HoldDrying(true);
            }
            continue;
        }
        // A zone's unit held on both sides keeps both.
        float heat = none, cool = none;
        for (const Held& k : held) {
            if (k.first.zone != u.zone) continue;
            (k.first.heating ? heat : cool) = k.limit;
        }
        e.HoldZoneUnitSupply(u.zone, heat, cool);
    }
}

bool CAirSysAnnual::HeldShort(long zone, bool heating) const {
    return std::ranges::any_of(m_heldUnits, [&](const HeldUnit& h) {
        return h.first.zone == zone && h.first.heating == heating;
    });
}

double CAirSysAnnual::AskedWhileRunning(bool heating, double met) const {
    for (const HeldUnit& h : m_heldUnits)
        if (h.first.zone == kVentUnits && h.first.heating == heating)
            return std::max(met, h.first.asked);
    return met;
}

float CAirSysAnnual::AskedLoad(long zone, bool heating, float met) const {
    for (const HeldUnit& h : m_heldUnits)
        if (h.first.zone == zone && h.first.heating == heating) return std::max(met, h.charged);
    return met;
}

// The pass's working arrays, sized once for the system's zones.
struct CAirSysAnnual::SystemPass {
    CArray<SeiRecord> sei;
    CArray<AnnualCzsRecord> czs;
    AnnualSeoRecord seo;
    CArray<float> skinHeat, skinFanKW;
    float skinFanKWTotal = 0.0f;
    SimBoolArray spaceHtAvail, reheatAvail;
    explicit SystemPass(int n)
        : sei(1, n),
          czs(1, n),
          skinHeat(1, n),
          skinFanKW(1, n),
          spaceHtAvail(1, n),
          reheatAvail(1, n) {}
};

void CAirSysAnnual::TranslateCoilAvailToDLL(int month, bool occupied, CSimEngine& e) {
    try {
        const st::CoilAvailability c =
            st::CentralCoilAvailability(*m_AirSystem, month, occupied, false);
        m_bCoolAvail = c.cooling;
        m_bHeatAvail = c.heating;
        m_bPrecoolAvail = c.precool;
        m_bPreheatAvail = c.preheat;
        m_bReclaimAvail = c.reclaim;
        st::SendCoilAvailability(e, c);
    } catch (const RuntimeError& x) {
        ErrObject err;
        err.Set(x);
        ProcError(err, "TranslateCoilAvailToDLL()");
    }
}

void CAirSysAnnual::AssignCurrZoneLoads(int n, int hourOfYear, SystemPass& p) {
    // The hour's row of the zone arrays, its zones checked once.
    if (n > m_zoneStride) Raise(errSubscript);
    const std::size_t row = ZSlot(1, hourOfYear);
    for (int z = 1; z <= n; ++z) {
        AnnualCzsRecord& r = p.czs(z);
        const std::size_t zy = row + static_cast<std::size_t>(z - 1);
        r.Qz = static_cast<float>(static_cast<double>(m_sngZoneSensibleLoad[zy]) + p.skinHeat(z) +
                                  static_cast<double>(p.skinFanKW(z)) * 3412.121);
        r.CO2Generation = m_sngZoneCO2[zy];
    }
}

void CAirSysAnnual::SizeHourArrays(int n) {
    // Room for every unit of the system, so that the hours allocate nothing.
    const auto units = static_cast<std::size_t>(2 * n + 2);
    m_unitLimits.reserve(units);
    m_unitLimitsNow.reserve(units);
    m_heldUnits.reserve(units);
    const auto zones = static_cast<std::size_t>(n);
    m_askedZoneTemp.assign(zones, 0.0f);
    m_zoneOutdoorAir.assign(zones, 0.0);
    m_zoneUnmetCooling.assign(zones, 0.0);
}

void CAirSysAnnual::AnnualSystemLoads() {
    std::shared_ptr<const items::ScheduleData> thermostat, vent;
    const auto guarded = [this](const char* method, auto&& body) {
        try {
            body();
        } catch (const RuntimeError& e) {
            ErrObject err;
            err.Set(e);
            ProcError(err, method);
        }
    };
    try {
        const items::AirSystemData& a = *m_AirSystem;
        const int n = a.General().NumberOfZones();
        if (n < 1 || n > kZones) Raise(errSubscript);
        SystemPass p(n);
        const int step = (kLoopHours + 6) / 12;
        Send(pcTask, "2");
        Send(pcItemCount, "12");
        Send(pcItemIndex, "0");
        guarded("SetSeiDataTYPE()", [&] { st::SetSeiDataTYPE(a, p.sei); });
        guarded("InitializeZoneTempStats()", [&] {
            InitializeZoneTempStats(p.sei);
            TakeZoneTempStats();
        });
        thermostat = RunSchedule(a.ZoneComponents().ThermostatSchedule(),
                                 "Unable to load thermostat schedule.");
        items::ScheduleHours thermostatHours, ventHours;
        thermostatHours.Resolve(*thermostat);
        m_objAirsimo = std::make_unique<CSimEngine>();
        m_objAirsimo->OnError.Connect([this](const ErrorEventArgs& e) { Relay(e); });
        CSimEngine& e = *m_objAirsimo;
        for (int z = 1; z <= n; ++z) {
            e.Sei().Add();
            e.Curr().Add();
            e.Prev().Add();
        }
        e.Setup(m_objWeather->SimElevation());
        guarded("TranslateSysToDLL()", [&] { st::TranslateSysToDLL(e, a); });
        e.ASZoneAirVolume(static_cast<float>(m_zonesAirVolume));
        guarded("TranslateSEIToDLL()", [&] { st::TranslateSEIToDLL(e, n, p.sei); });
        const bool scheduledVent =
            a.Ventilation().AirflowControl() == VentilationControl::Scheduled;
        if (scheduledVent) {
            vent = RunSchedule(a.Ventilation().Schedule(), "Unable to load ventilation schedule.");
            ventHours.Resolve(*vent);
        }
        DXEquipSetup();
        // A set-up that failed (a tower or boiler that cannot be loaded) leaves its models
        // without data; the hours would divide by their zero capacities.
        if (m_bError) {
            StoreZoneTempStats();
            m_objAirsimo.reset();
            return;
        }
        DXEquipOutputSetup();
        SizeHourArrays(n);
        m_unoccCoolingOff = !a.CoolingCoil().UnoccupiedCoolingAvailable();
        PrepareOutputs();
        e.SetInitialConditions();
        const float winterDesign = m_objWeather->WinterDesignDB();
        int availableMonth = 0;  // the month the zones' heating availabilities were given for
        const bool dehumidOnDX = m_objCoolCoilACDX && a.Dehumidifier().Present();
        for (int h = 1; h <= kLoopHours; ++h) {
            m_bWarmUp = h <= kWarmUp;
            const RunHour hr = HourOfRun(h);
            const HourCalendar& c = hr.c;
            const float db = m_objWeather->HourlyDryBulb(c.day, c.hour);
            const float w = m_objWeather->HourlyHumidityRatio(c.day, c.hour);
            const bool occupied = thermostatHours.Value(hr.slot) != 0;
            const float ventFraction =
                scheduledVent ? static_cast<float>(ventHours.Value(hr.slot) * 0.01) : 0.0f;
            guarded("CalcSkinHeating()", [&] {
                st::SkinHeatingInputs in;
                in.outdoorDB = db;
                in.winterDesign = winterDesign;
                in.available = a.ZoneComponents().ZoneUnitAvailable(c.month);
                in.rhoCp = m_sngRhoCp;
                st::CalcSkinHeating(p.sei, n, in, p.skinHeat, p.skinFanKW, p.skinFanKWTotal);
            });
            guarded("AssignCurrZoneLoads()", [&] { AssignCurrZoneLoads(n, c.hourOfYear, p); });
            // The zones' heating availabilities follow the month alone.
            if (c.month != availableMonth) {
                guarded("AssignZoneHtgCoilAvail()", [&] {
                    st::AssignZoneHtgCoilAvail(a, p.sei, n, c.month, p.spaceHtAvail, p.reheatAvail);
                });
                availableMonth = c.month;
            }
            TranslateCoilAvailToDLL(c.month, occupied, e);
            // The dehumidifier works through the central coil: an air-cooled compressor locked
            // out below its cutoff runs it neither to cool the air nor to dry it (the hold only
            // raises the coil's supply, which a dehumidification run does not look at, and the
            // coil took water and reheat no unit gave).
            if (dehumidOnDX) {
                m_objCoolCoilACDX->SetOutdoorDryBulb(db);
                e.ASDehumidUsed(!std::isnan(m_objCoolCoilACDX->CoolingCapacity()));
            }
            guarded("TranslateCurrToDLL()", [&] { st::TranslateCurrToDLL(e, n, p.czs); });
            // Ordinary hours are cooling-or-ordinary days to the engine; the weekday number
            // would make every Monday (1) a heating design day.
            const auto run = [&] {
                return e.Calculate(
                    DesignCooling, occupied, db, w, m_sngOccupants[Slot(c.hourOfYear)],
                    m_sngSensibleLoad[Slot(c.hourOfYear)], m_sngLatentLoad[Slot(c.hourOfYear)],
                    m_sngLatentUA[Slot(c.hourOfYear)], p.spaceHtAvail, p.reheatAvail,
                    m_sngPlenumLoad[Slot(c.hourOfYear)], ventFraction);
            };
            bool ok = run();
            if (ok) {
                guarded("TranslateDLLToCurr()", [&] { st::TranslateDLLToCurr(e, n, p.czs); });
                guarded("TranslateDLLToSeo()", [&] { st::TranslateDLLToSeo(e, p.seo); });
                for (int z = 1; z <= n; ++z)
                    m_askedZoneTemp[static_cast<std::size_t>(z - 1)] = p.czs(z).TZone;
                ok = HoldShortUnits(e, db, c.month, p.seo, p.czs, [&] {
                    if (!run()) return false;
                    guarded("TranslateDLLToCurr()", [&] { st::TranslateDLLToCurr(e, n, p.czs); });
                    guarded("TranslateDLLToSeo()", [&] { st::TranslateDLLToSeo(e, p.seo); });
                    return true;
                });
            }
            if (ok) {
                // The zones' unmet loads first: a unit whose compressor its cutoff locked out
                // is judged by the zones it left warm.
                guarded("HourZonesUnmet()",
                        [&] { m_hourUnmet = HourZonesUnmet(occupied, p.seo, p.czs); });
                DXEquipCalcs(db, w, c.month, e.HourRunShare(), p.skinHeat, p.seo, p.czs);
                AssignHourlyOutputs(c.hourOfYear, p.seo, p.skinHeat, p.skinFanKWTotal);
                if (h > kWarmUp) AssignHourlyZoneTemps(occupied, p.czs, p.sei);
                if (m_hourWatch && h > kWarmUp) m_hourWatch(c.hourOfYear, e);
                e.ResetInitialConditions();
            }
            if (m_bError || m_bStop) break;
            if (h % step == 0) {
                Send(pcNextItem);
                Yield();
            }
        }
    } catch (const RuntimeError& x) {
        ErrObject err;
        err.Set(x);
        ProcError(err, "AnnualSystemLoads()");
    }
    // The statistics the hours counted, however the pass ended.
    StoreZoneTempStats();
    m_bWarmUp = false;
    m_objAirsimo.reset();
}

}  // namespace m44::annualsim
