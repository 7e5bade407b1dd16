// Space and zone load snapshots: totals, peaks and the result objects of spaces, zones and the
// system.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engines/design_load/space_loads/ItemLibrary.h"
#include "engines/design_load/space_loads/SpaceWork.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/CodePage.h"

namespace m44::designload {

void CDesignLoad::CalcTotalLoad(CoolingTable& clg, HeatingLoadsRecord& htg) {
    Guard("CalcTotalLoad()", [&] {
        htg.TotHtgSens =
            Sng(static_cast<double>(htg.WallHtgSens) + htg.RoofHtgSens + htg.GlassHtgSens +
                htg.SkyHtgSens + htg.DoorHtgSens + htg.FloorHtgSens + htg.PartHtgSens +
                htg.CeilHtgSens + htg.InfilHtgSens + htg.SafeHtgSens);
        htg.TotHtgLat = Sng(static_cast<double>(htg.InfilHtgLat) + htg.SafeHtgLat);
        ForCalcMonths(m_CalcMonth, [&](int m) {
            for (int h = 0; h < 24; ++h) {
                CoolingLoadsRecord& c = clg[MH(m, h)];
                c.TotClgSens = Sng(
                    static_cast<double>(c.SolarClgSens) + c.WallClgSens + c.RoofClgSens +
                    c.GlassClgSens + c.SkyClgSens + c.DoorClgSens + c.FloorClgSens + c.PartClgSens +
                    c.CeilClgSens + c.OverLiteClgSens + c.TaskLiteClgSens + c.ElecClgSens +
                    c.PeopleClgSens + c.InfilClgSens + c.MiscClgSens + c.SafeClgSens);
                c.TotClgLat = Sng(static_cast<double>(c.PeopleClgLat) + c.InfilClgLat +
                                  c.MiscClgLat + c.SafeClgLat);
            }
        });
    });
}

void CDesignLoad::FindSpaceMax(const CoolingTable& clg, float& peak, float& peakPeople,
                               std::int16_t& month, std::int16_t& hour) {
    peak = 0.0f, peakPeople = 0.0f, month = 1, hour = 0;
    Guard("FindSpaceMax()", [&] {
        ForCalcMonths(m_CalcMonth, [&](int m) {
            for (int h = 0; h < 24; ++h) {
                const CoolingLoadsRecord& c = clg[MH(m, h)];
                if (c.TotClgSens > peak) {
                    peak = c.TotClgSens;
                    month = static_cast<std::int16_t>(m);
                    hour = static_cast<std::int16_t>(h);
                }
                peakPeople = SngGreaterOf(peakPeople, c.TotPeople);
            }
        });
    });
}

void CDesignLoad::FindZoneMax(const CoolingTable& clg, float& peak, float& peakPeople,
                              std::int16_t& hour, std::int16_t& month) {
    peak = 0.0f, peakPeople = 0.0f, month = 0, hour = 0;
    Guard("FindZoneMax()", [&] {
        for (int m = 1; m <= 12; ++m) {
            for (int h = 0; h < 24; ++h) {
                const CoolingLoadsRecord& c = clg[MH(m, h)];
                if (c.TotClgSens > peak) {
                    peak = c.TotClgSens;
                    month = static_cast<std::int16_t>(m);
                    hour = static_cast<std::int16_t>(h);
                }
                peakPeople = SngGreaterOf(peakPeople, c.TotPeople);
            }
        }
    });
}

float CDesignLoad::fnMaxPeople(const CoolingTable& clg) {
    float most = 0.0f;
    Guard("fnMaxPeople()", [&] {
        for (const CoolingLoadsRecord& c : clg) most = SngGreaterOf(most, c.TotPeople);
    });
    return most;
}

namespace {

// A wall row's result record at one month-hour cell, field by field.
WallLoadsResultRecord WallAt(const WallLoadsRecord& w, std::size_t c) {
    WallLoadsResultRecord r;
    r.Exposure = w.Exposure;
    r.WallArea = w.WallArea;
    r.WallUValue = w.WallUValue;
    r.WallClgTrans = w.WallClgTrans[c];
    r.WallHtgTrans = w.WallHtgTrans;
    r.Window1Area = w.Window1Area;
    r.Window1UValue = w.Window1UValue;
    r.Window1SC = w.Window1SC;
    r.Window1ClgTrans = w.Window1ClgTrans[c];
    r.Window1Solar = w.Window1Solar[c];
    r.Window1HtgTrans = w.Window1HtgTrans;
    r.Window2Area = w.Window2Area;
    r.Window2UValue = w.Window2UValue;
    r.Window2SC = w.Window2SC;
    r.Window2ClgTrans = w.Window2ClgTrans[c];
    r.Window2Solar = w.Window2Solar[c];
    r.Window2HtgTrans = w.Window2HtgTrans;
    r.DoorArea = w.DoorArea;
    r.DoorUValue = w.DoorUValue;
    r.DoorClgTrans = w.DoorClgTrans[c];
    r.DoorHtgTrans = w.DoorHtgTrans;
    r.DoorGlassArea = w.DoorGlassArea;
    r.DoorGlassUValue = w.DoorGlassUValue;
    r.DoorGlassSC = w.DoorGlassSC;
    r.DoorGlassClgTrans = w.DoorGlassClgTrans[c];
    r.DoorGlassSolar = w.DoorGlassSolar[c];
    r.DoorGlassHtgTrans = w.DoorGlassHtgTrans;
    return r;
}

// A roof row's result record at one cell: by field name, as the two records order their
// fields differently.
RoofLoadsResultRecord RoofAt(const RoofLoadsRecord& w, std::size_t c) {
    RoofLoadsResultRecord r;
    r.Exposure = w.Exposure;
    r.ExposureAngle = w.ExposureAngle;
    r.RoofArea = w.RoofArea;
    r.RoofUValue = w.RoofUValue;
    r.RoofClgTrans = w.RoofClgTrans[c];
    r.RoofHtgTrans = w.RoofHtgTrans;
    r.SkyArea = w.SkyArea;
    r.SkyUValue = w.SkyUValue;
    r.SkySC = w.SkySC;
    r.SkyClgTrans = w.SkyClgTrans[c];
    r.SkySolar = w.SkySolar[c];
    r.SkyHtgTrans = w.SkyHtgTrans;
    return r;
}

}  // namespace

void CDesignLoad::AssignSpaceProps(std::int16_t nWallRows, std::int16_t nRoofRows,
                                   const std::string& name, float peak, std::int16_t peakMonth,
                                   std::int16_t peakHour, std::int16_t space, std::int16_t zone) {
    Guard("AssignSpaceProps()", [&] {
        SpaceWork& W = *m_work;
        items::SystemSizingData& sizing = m_AirSystem->SizingData();
        sizing.SetDesignLoadsForPeakHour(m_obCommon->ForPeakHour());
        long cm = peakMonth;
        long ch = peakHour;
        if (!m_obCommon->ForPeakHour()) {
            cm = static_cast<std::int16_t>(m_obCommon->Month());
            ch = m_obCommon->Hour();
            sizing.SetDesignLoadsMonth(static_cast<std::int16_t>(m_obCommon->Month()));
            sizing.SetDesignLoadsHour(m_obCommon->Hour());
        }
        const std::size_t cell = MonthHourSlot(cm, ch);
        CCDLSpace& target = *m_DLZones.Item(zone)->DLSpaces().Item(space);
        // A row without an exposure is the empty row, which the space's results do not make
        // (a 1,200-space system of one-wall offices held some 1.9 MB of them).
        for (std::int16_t i = 1; i <= nWallRows; ++i)
            if (!target.PutWallRow(i, WallAt(W.walls.at(static_cast<std::size_t>(i - 1)), cell)))
                Raise(errSubscript);
        for (std::int16_t i = 1; i <= nRoofRows; ++i)
            if (!target.PutRoofRow(i, RoofAt(W.roofs.at(static_cast<std::size_t>(i - 1)), cell)))
                Raise(errSubscript);
        target.LoadDetails()->SetStruct(W.spaceDetails);
        W.spaceClg[cell].Month = static_cast<std::int16_t>(cm);
        W.spaceClg[cell].Hour = static_cast<std::int16_t>(ch);
        target.CoolingLoads()->SetStruct(W.spaceClg[cell]);
        target.HeatingLoads()->SetStruct(W.spaceHtg);

        const std::int16_t ref = fnSpaceRefNum(zone, space);
        StopIfFailed(m_bError);
        const auto base = static_cast<std::size_t>(ref - 1) * 288;
        for (std::size_t c = 0; c < 288; ++c) {
            m_run.SpaceSensLoads.at(base + c) = W.spaceClg[c].TotClgSens;
            m_run.SpaceLatUAs.at(base + c) = W.spaceClg[c].LatUA;
        }
        m_run.SpaceHtgLatUAs.at(static_cast<std::size_t>(ref - 1)) = W.spaceHtg.LatUA;
        SpaceDesignRecord& rec = m_run.SpaceRecords.at(static_cast<std::size_t>(ref - 1));
        rec.HeatingLoad = Sng(W.spaceHtg.TotHtgSens * static_cast<double>(0.001f));
        rec.Multiplier = m_AirSystem->Zone(zone).SpaceMultiplier(space);
        rec.Name = FixedWidth(name, 24);
        rec.ClgSensible = Sng(peak * static_cast<double>(0.001f));
        rec.DesignHour = peakHour;
        rec.DesignMonth = peakMonth;
    });
}

void CDesignLoad::AssignZoneProps(std::int16_t zone) {
    Guard("AssignZoneProps()", [&] {
        SpaceWork& W = *m_work;
        CCDLZone& dl = *m_DLZones.Item(zone);
        CCHLZone& hl = *m_HLZones.Item(zone);
        dl.LoadDetails()->SetStruct(W.zoneDetails);
        for (int m = 1; m <= 12; ++m)
            for (int h = 0; h < 24; ++h) {
                dl.CoolingLoads(m, static_cast<std::int16_t>(h))->SetStruct(W.zoneClg[MH(m, h)]);
                hl.HLZoneClg(m, static_cast<std::int16_t>(h))
                    ->SetSensLoad(W.zoneClg[MH(m, h)].TotClgSens);
            }
        dl.HeatingLoads()->SetStruct(W.zoneHtg);
        hl.HLZoneHtg()->SetSensLoad(W.zoneHtg.TotHtgSens);
        float peak = 0.0f, people = 0.0f;
        std::int16_t hour = 0, month = 0;
        FindZoneMax(W.zoneClg, peak, people, hour, month);
        StopIfFailed(m_bError);
        items::ZoneSizingData& zs = m_AirSystem->ZoneSizing(zone);
        // The people and floor area first: a terminal's minimum airflow may be set by them.
        zs.SetMaxPeople(people);
        zs.SetMaxHeatingLoad(Sng(W.zoneHtg.TotHtgSens * static_cast<double>(0.001f)));
        zs.SetFloorArea(W.zoneFloorArea);
        const float sizing = ScheduledCoolingPeak(zone, W.zoneClg, peak);
        zs.SetMaxCoolingLoad(Sng(sizing * static_cast<double>(0.001f)));
        TerminalSizingRecord& ts = m_run.ZoneTermSizing.at(static_cast<std::size_t>(zone - 1));
        ts.CoolingMonth = month;
        ts.CoolingHour = hour;
    });
}

// The zone loads above hold the zone at its cooling set point around the clock. A fan/thermostat
// schedule with unoccupied hours lets the zone float up overnight instead; the heat its mass
// stored then comes back through the occupied hours on top of those loads (room air transfer
// function: ER + g0 t = sum g t_set - g1 t(-1) - g2 t(-2) + Q - p1 (ER(-1) - Q(-1))). The zone
// air is sized for the smallest load at which the terminal, opened by the thermostat across its
// throttling range from its minimum airflow at the set point to full airflow at the top, keeps
// the zone at or below its set point plus throttling range in every occupied hour of the
// design days.
float CDesignLoad::ScheduledCoolingPeak(std::int16_t zone, const CoolingTable& clg, float peak) {
    SingleTable sens{};
    for (std::size_t k = 0; k < sens.size(); ++k) sens[k] = clg[k].TotClgSens;
    const items::AirSystemData& as = *m_AirSystem;
    const items::ZoneData& zd = as.Zone(zone);
    const items::ZoneSizingData& zs = as.ZoneSizing(zone);
    const SystemType type = as.General().SystemType();
    const long term = ToStored(zd.TerminalType());
    // A tempering ventilation system supplies its ventilation airflow and no cooling air: no
    // terminal pulls a floated zone down, and no zone air is sized from this load. Its zone
    // keeps its peak sensible load (and the sizing has no supply temperature to replay with:
    // the one stored after a run is none).
    if (type == SystemType::TemperingVentilation) return peak;
    const double dT = static_cast<double>(zd.OccCoolingSetpoint()) - SizingCoolingSupplyTemp();
    const double rhoCp = m_sngRhoCp;
    // The share of full airflow the terminal still supplies at the set point. A constant-volume
    // zone keeps its full airflow; a multizone deck damper, a constant-volume mixing box and a
    // VVT damper close to no cold air; a fan that cycles with the load supplies none; a
    // variable-volume terminal keeps its minimum airflow.
    const bool fanCycled =
        as.CoolingCoil().FanCycled() || as.HeatingCoil().FanCycled() || type == SystemType::VVT;
    const SupplyTerminal terminal = zd.TerminalType();
    const bool closesFully =
        type == SystemType::TwoDeckMultizone || type == SystemType::ThreeDeckMultizone ||
        terminal == SupplyTerminal::CAVMixingBox ||
        terminal == SupplyTerminal::CAVMixingBoxReheat || terminal == SupplyTerminal::VVT;
    auto minimumShare = [&](double load) -> double {
        if (type == SystemType::SingleZoneCAV || type == SystemType::CAVTerminalReheat) return 1.0;
        if (fanCycled || closesFully || !(dT > 0.0) || !(rhoCp > 0.0)) return 0.0;
        const double full = load / (rhoCp * dT);
        if (!(full > 0.0) || term < -32768 || term > 32767) return 0.0;
        const float minimum = fnMinimumCFM(terminal, zd.MinAirflowSpec(), zd.MinAirflowValue(),
                                           zs.FloorArea(), zs.MaxPeople(), Sng(full),
                                           m_ZoneVolumes.at(static_cast<std::size_t>(zone - 1)));
        return std::clamp(static_cast<double>(minimum) / full, 0.0, 1.0);
    };
    return FloatingZoneCoolingNeed(zone, sens, peak, 0.0,
                                   [&](double load) { return minimumShare(load) * load; });
}

bool CDesignLoad::SupplyTempFoundBySizing() const {
    const items::AirSystemData& as = *m_AirSystem;
    if (as.SizingData().SizingDataMode() == SizingDataMode::UserModified) return false;
    const items::CoolingCoilData& coil = as.CoolingCoil();
    return !(coil.Present() && coil.DesignValueSpec() == CoilDesignValueSpec::SupplyTemperature);
}

double CDesignLoad::SizingCoolingSupplyTemp() const {
    const items::AirSystemData& as = *m_AirSystem;
    const items::SystemSizingData& sd = as.SizingData();
    // User-defined sizing takes the temperature the user entered in the sizing data.
    if (sd.SizingDataMode() == SizingDataMode::UserModified) return sd.CoolingSupplyTemp();
    // A coil sized by airflow gets its temperature from the loads this sizing is for, which
    // the replay of the zone's night float is part of: Calculate solves the two together, and
    // this is the current pass's temperature. A temperature stored by an earlier design is
    // never read, so that every design of one input is the same.
    if (SupplyTempFoundBySizing()) return m_replaySupplyTemp;
    // A design temperature below the 35 F floor of the sizing is raised to it there.
    return std::max(35.0, static_cast<double>(as.CoolingCoil().DesignValue()));
}

namespace {
// A zone left to float as its replay sees it: its temperature's response to the hour's
// sensible gains `sens` (g0..g2, p1), its set points and throttling band (F), the system's
// cooling supply temperature and the terminal's fixed extraction per degree (`perDegree`).
struct FloatingZone {
    const SingleTable& sens;
    const DesignSchedule& sched;
    double g0, g1, g2, p1;
    double tCool, tSupply, range, band, tUnoccCool, tHeat, tUnoccHeat;
    double perDegree;
};

// The terminal at one sizing load: full extraction at zone temperature t is
// load + c (t - set point); across the throttling range it opens from `opened` at the set
// point with `slope` per degree.
struct FloatingTerminal {
    double load = 0, c = 0, opened = 0, slope = 0;
};
FloatingTerminal TerminalAt(const FloatingZone& z, const std::function<double(double)>& atSetpoint,
                            double load) {
    FloatingTerminal k;
    k.load = load;
    k.c = z.perDegree > 0.0 ? z.perDegree : load / (z.tCool - z.tSupply);
    k.opened = z.range > 0.0 ? std::clamp(atSetpoint(load), 0.0, load) : load;
    k.slope = z.range > 0.0 ? (load + k.c * z.range - k.opened) / z.range : 0.0;
    return k;
}

// A value's derivatives by the day's starting state (t1, t2, u).
using Grad = std::array<double, 3>;
struct FloatingState {
    double t1 = 0, t2 = 0, u = 0;
};
struct FloatingDay {
    FloatingState end;
    Grad d1{}, d2{}, du{};  // of the end state
    double worst = 0;       // warmest occupied hour less the top of the band, F
};

// Month m's day from the starting state `s` with the terminal `k`, its end state's
// derivatives carried through the hours. A 100-zone design replays some 750,000 hours, so the
// derivatives are held in registers, not walked as arrays (which kept them in memory): the
// first two components of each ride together in one register, taking the same operation lane
// by lane, the third apart. Each is worked out by the same operations in the same order.
FloatingDay ReplayDay(const FloatingZone& z, int m, const FloatingTerminal& k,
                      const FloatingState& s) {
    using Two = double __attribute__((vector_size(16)));
    constexpr double kNone = -1.0e30;
    FloatingDay e;
    double t1 = s.t1, t2 = s.t2, u = s.u;
    Two d1 = {1.0, 0.0}, d2 = {0.0, 1.0}, du = {0.0, 0.0};  // of t1, t2, u: by t1 and t2
    double d1c = 0.0, d2c = 0.0, duc = 1.0;                 // by u
    const double g0 = z.g0, g1 = z.g1, g2 = z.g2, p1 = z.p1;
    const double x0 = (g0 + g1 + g2) * z.tCool;  // the room term at the set point
    e.worst = kNone;
    for (int h = 0; h < 24; ++h) {
        const double q = z.sens[MH(m, h)];
        const bool occ = z.sched.value[MH(m, h)] != 0;
        const double x = x0 - g1 * t1 - g2 * t2 + q - p1 * u;
        const Two dx = -g1 * d1 - g2 * d2 - p1 * du;
        const double dxc = -g1 * d1c - g2 * d2c - p1 * duc;
        const double high = occ ? z.tCool : z.tUnoccCool, low = occ ? z.tHeat : z.tUnoccHeat;
        double t = x / g0;
        Two dt = {0.0, 0.0};
        double dtc = 0.0;
        // t = (x + a) / (g0 + b), a and b set by the terminal at this load.
        auto through = [&](double a, double b) {
            t = (x + a) / (g0 + b);
            dt = dx / (g0 + b);
            dtc = dxc / (g0 + b);
        };
        auto full = [&] { through(k.c * z.tCool - k.load, k.c); };
        auto hold = [&](double at) {
            t = at;
            dt = Two{0.0, 0.0};
            dtc = 0.0;
        };
        if (t > high && occ && z.range > 0.0) {
            // Opened in proportion to the zone's place in the throttling range, full above.
            through(-k.opened + k.slope * z.tCool, k.slope);
            if (t > z.band) full();
            if (t < high) hold(high);
        } else if (t > high) {
            // As warm as full airflow leaves it, and no warmer than the set point.
            full();
            if (t < high) hold(high);
        } else if (t < low) {
            hold(low);
        } else {
            // Floating between its set points: nothing of the terminal's.
            dt = dx / g0;
            dtc = dxc / g0;
        }
        if (occ) e.worst = std::max(e.worst, t - z.band);
        t2 = t1;
        d2 = d1;
        d2c = d1c;
        t1 = t;
        d1 = dt;
        d1c = dtc;
        u = x - g0 * t - q;
        du = dx - g0 * dt;
        duc = dxc - g0 * dtc;
    }
    e.end = {t1, t2, u};
    e.d1 = {d1[0], d1[1], d1c};
    e.d2 = {d2[0], d2[1], d2c};
    e.du = {du[0], du[1], duc};
    return e;
}

// Solves (I - J) y = r, J the end state's derivatives by the starting state.
bool SolveRepeatingStep(const FloatingDay& e, std::array<double, 3> r, std::array<double, 3>& y) {
    std::array<std::array<double, 4>, 3> a{};  // with r in the last column
    const std::array<const Grad*, 3> rows{&e.d1, &e.d2, &e.du};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) a[i][j] = (i == j ? 1.0 : 0.0) - (*rows[i])[j];
        a[i][3] = r[i];
    }
    for (std::size_t c = 0; c < 3; ++c) {
        std::size_t p = c;
        for (std::size_t i = c + 1; i < 3; ++i)
            if (std::fabs(a[i][c]) > std::fabs(a[p][c])) p = i;
        if (!(std::fabs(a[p][c]) > 1.0e-12)) return false;
        std::swap(a[c], a[p]);
        for (std::size_t i = 0; i < 3; ++i) {
            if (i == c) continue;
            const double f = a[i][c] / a[c][c];
            for (std::size_t j = c; j < 4; ++j) a[i][j] -= f * a[c][j];
        }
    }
    for (std::size_t i = 0; i < 3; ++i) y[i] = a[i][3] / a[i][i];
    return std::isfinite(y[0]) && std::isfinite(y[1]) && std::isfinite(y[2]);
}

// The warmest occupied hour of month m's repeating day at the terminal `k`, less the top of
// the band (F). `s` is the day's start, settled from where it stands and kept as the
// repeating day's; `replayedDays` counts the days replayed.
double RepeatingDayWorst(const FloatingZone& z, int m, const FloatingTerminal& k, FloatingState& s,
                         long& replayedDays) {
    constexpr int kMaxDays = 1000;
    constexpr int kNewtonPasses = 40;
    constexpr double kSettled = 1.0e-6;  // F, the largest change of the day's start
    FloatingDay e;
    for (int pass = 1; pass <= kMaxDays; ++pass) {
        e = ReplayDay(z, m, k, s);
        ++replayedDays;
        const std::array<double, 3> r{e.end.t1 - s.t1, e.end.t2 - s.t2, e.end.u - s.u};
        const double change = std::max({std::fabs(r[0]), std::fabs(r[1]), std::fabs(r[2]) / z.g0});
        if (change < kSettled) {
            s = e.end;  // the day repeats
            return e.worst;
        }
        std::array<double, 3> y{};
        if (pass <= kNewtonPasses && SolveRepeatingStep(e, r, y)) {
            s = {s.t1 + y[0], s.t2 + y[1], s.u + y[2]};
        } else {
            s = e.end;
        }
    }
    return e.worst;  // as far as it went: the last day replayed is the one checked
}
}  // namespace

// `perDegree` > 0: the terminal's full extraction grows by that much per degree the zone
// stands above its set point whatever the load (the fixed primary air of an induction unit,
// whose coil makes up the rest); otherwise it is full airflow at the system's cooling supply
// temperature, in proportion to the zone's lead over that temperature. The thermostat opens
// the terminal from `atSetpoint(load)` at the set point to full extraction at the top of its
// throttling range, full above it.
//
// The replay finds the day that repeats directly: the zone's state at the start of a day (the
// last two hours' temperatures and the last hour's extraction less its load) maps affinely,
// regime by regime, onto the next day's, so a Newton step on that map (its derivatives carried
// through the hours) lands on the repeating day in a few passes where plain day-by-day
// repetition of a heavy zone takes weeks. Each month's repeating day is kept and the next trial
// load starts from it, so only the first trial settles from the set point.
float CDesignLoad::FloatingZoneCoolingNeed(std::int16_t zone, const SingleTable& sens, float peak,
                                           double perDegree,
                                           const std::function<double(double)>& atSetpoint) {
    if (!(peak > 0.0f)) return peak;
    const items::AirSystemData& as = *m_AirSystem;
    const DesignSchedule* sched = m_library->Schedule(as.ZoneComponents().ThermostatSchedule());
    if (sched == nullptr) return peak;
    bool unoccupied = false;
    ForCalcMonths(m_CalcMonth, [&](int m) {
        for (int h = 0; h < 24; ++h) unoccupied = unoccupied || sched->value[MH(m, h)] == 0;
    });
    if (!unoccupied) return peak;
    const items::ZoneData& zd = as.Zone(zone);
    const items::ZoneSizingData& zs = as.ZoneSizing(zone);
    const double g0 = zs.CoeffG0(), g1 = zs.CoeffG1(), g2 = zs.CoeffG2(), p1 = zs.CoeffP1();
    const double tCool = zd.OccCoolingSetpoint(), tSupply = SizingCoolingSupplyTemp();
    const double range = std::max(0.0f, zd.ThrottlingRange()), band = tCool + range;
    const double tUnoccCool = as.CoolingCoil().UnoccupiedCoolingAvailable()
                                  ? static_cast<double>(zd.UnoccCoolingSetpoint())
                                  : 1.0e30;
    const double tHeat = zd.OccHeatingSetpoint(), tUnoccHeat = zd.UnoccHeatingSetpoint();
    if (!(g0 > 0.0) || (!(perDegree > 0.0) && tCool - tSupply < 0.25)) return peak;

    const FloatingZone z{.sens = sens,
                         .sched = *sched,
                         .g0 = g0,
                         .g1 = g1,
                         .g2 = g2,
                         .p1 = p1,
                         .tCool = tCool,
                         .tSupply = tSupply,
                         .range = range,
                         .band = band,
                         .tUnoccCool = tUnoccCool,
                         .tHeat = tHeat,
                         .tUnoccHeat = tUnoccHeat,
                         .perDegree = perDegree};

    // Each month's repeating day, the start of the next trial's replay.
    std::array<FloatingState, 13> start;
    start.fill(FloatingState{tCool, tCool, 0.0});
    // The load holds the zone: no occupied hour of any design month's repeating day above the
    // top of the band.
    auto holds = [&](double load) {
        const FloatingTerminal k = TerminalAt(z, atSetpoint, load);
        bool ok = true;
        ForCalcMonths(m_CalcMonth, [&](int m) {
            FloatingState& s = start[static_cast<std::size_t>(m)];
            ok = RepeatingDayWorst(z, m, k, s, m_replayedDays) <= 0.0 && ok;
        });
        return ok;
    };
    // The least load that holds, to 0.5 Btu/h: a quarter more until one holds, then halves.
    double lo = peak, hi = peak;
    if (holds(hi)) return peak;
    do {
        lo = hi;
        hi *= 1.25;
        if (hi > 100.0 * peak) return peak;  // a zone no airflow holds: left to the checks
    } while (!holds(hi));
    for (int i = 0; i < 40 && hi - lo > 0.5; ++i) {
        const double mid = 0.5 * (lo + hi);
        (holds(mid) ? hi : lo) = mid;
    }
    return Sng(hi);
}

void CDesignLoad::AssignSystemProps() {
    Guard("AssignSystemProps()", [&] {
        m_DLAir->LoadDetails()->SetStruct(m_work->sysDetails);
        m_DLAir->HeatingLoads()->SetStruct(m_run.SysHtgLoads);
        m_AirSystem->SizingData().SetFloorArea(m_work->sysFloorArea);
    });
}

}  // namespace m44::designload
