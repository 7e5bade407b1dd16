// Space and zone load snapshots: totals, peaks and the result objects of spaces, zones and the
// system.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engines/design_load/space_loads/ItemLibrary.h"
#include "engines/design_load/space_loads/SpaceWork.h"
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
        for (std::int16_t i = 1; i <= nWallRows; ++i) {
            auto child = target.WallLoads(i);
            if (!child) Raise(errSubscript);
            child->SetStruct(WallAt(W.walls.at(static_cast<std::size_t>(i - 1)), cell));
        }
        for (std::int16_t i = 1; i <= nRoofRows; ++i) {
            auto child = target.RoofLoads(i);
            if (!child) Raise(errSubscript);
            child->SetStruct(RoofAt(W.roofs.at(static_cast<std::size_t>(i - 1)), cell));
        }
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
    const long type = as.General().SystemType(), term = zd.TerminalType();
    const double dT = static_cast<double>(zd.OccCoolingSetpoint()) - SizingCoolingSupplyTemp();
    const double rhoCp = m_sngRhoCp;
    // The share of full airflow the terminal still supplies at the set point. A constant-volume
    // zone keeps its full airflow; a multizone deck damper, a constant-volume mixing box and a
    // VVT damper close to no cold air; a fan that cycles with the load supplies none; a
    // variable-volume terminal keeps its minimum airflow.
    const bool fanCycled =
        as.CoolingCoil().FanCycled() || as.HeatingCoil().FanCycled() || type == 11;
    const bool closesFully = type == 3 || type == 4 || term == 8 || term == 9 || term == 12;
    auto minimumShare = [&](double load) -> double {
        if (type == 1 || type == 2) return 1.0;
        if (fanCycled || closesFully || !(dT > 0.0) || !(rhoCp > 0.0)) return 0.0;
        const double full = load / (rhoCp * dT);
        if (!(full > 0.0) || term < -32768 || term > 32767) return 0.0;
        const float minimum =
            fnMinimumCFM(static_cast<std::int16_t>(term), zd.MinAirflowSpec(), zd.MinAirflowValue(),
                         zs.FloorArea(), zs.MaxPeople(), Sng(full),
                         m_ZoneVolumes.at(static_cast<std::size_t>(zone - 1)));
        return std::clamp(static_cast<double>(minimum) / full, 0.0, 1.0);
    };
    return FloatingZoneCoolingNeed(zone, sens, peak, 0.0,
                                   [&](double load) { return minimumShare(load) * load; });
}

double CDesignLoad::SizingCoolingSupplyTemp() const {
    const items::AirSystemData& as = *m_AirSystem;
    const items::SystemSizingData& sd = as.SizingData();
    // User-defined sizing takes the temperature the user entered in the sizing data.
    if (sd.SizingDataMode() == 2) return sd.CoolingSupplyTemp();
    const items::CoolingCoilData& coil = as.CoolingCoil();
    // A design temperature below the 35 F floor of the sizing is raised to it there.
    if (coil.Present() && coil.DesignValueSpec() == 0)
        return std::max(35.0, static_cast<double>(coil.DesignValue()));
    // A coil sized by airflow gets its temperature from the loads this sizing is for: the
    // earlier run's is the nearest known.
    return sd.CoolingSupplyTemp();
}

// `perDegree` > 0: the terminal's full extraction grows by that much per degree the zone
// stands above its set point whatever the load (the fixed primary air of an induction unit,
// whose coil makes up the rest); otherwise it is full airflow at the system's cooling supply
// temperature, in proportion to the zone's lead over that temperature. The thermostat opens
// the terminal from `atSetpoint(load)` at the set point to full extraction at the top of its
// throttling range, full above it.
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
    // The design day repeats until the zone's day repeats: a heavy zone that floats overnight
    // keeps warming for weeks, and its settled day is the one the system meets all season.
    constexpr int kMaxDays = 1000;
    constexpr double kSettled = 0.001;  // F, largest change of any hour from the day before
    std::array<double, 24> day{};
    auto holds = [&](double load) {
        // Full extraction at zone temperature t: load + c (t - set point).
        const double c = perDegree > 0.0 ? perDegree : load / (tCool - tSupply);
        const double opened = range > 0.0 ? std::clamp(atSetpoint(load), 0.0, load) : load;
        const double slope = range > 0.0 ? (load + c * range - opened) / range : 0.0;
        bool ok = true;
        ForCalcMonths(m_CalcMonth, [&](int m) {
            if (!ok) return;
            double t1 = tCool, t2 = tCool, erPrev = 0.0, qPrev = 0.0;
            day.fill(tCool);
            bool settled = false;
            for (int d = 1; d <= kMaxDays && !settled; ++d) {
                double change = 0.0;
                bool dayOk = true;
                for (int h = 0; h < 24; ++h) {
                    const double q = sens[MH(m, h)];
                    const bool occ = sched->value[MH(m, h)] != 0;
                    const double x =
                        (g0 + g1 + g2) * tCool - g1 * t1 - g2 * t2 + q - p1 * (erPrev - qPrev);
                    const double high = occ ? tCool : tUnoccCool, low = occ ? tHeat : tUnoccHeat;
                    double t = x / g0;
                    if (t > high && occ && range > 0.0) {
                        // Opened in proportion to the zone's place in the throttling range,
                        // full above it.
                        t = (x - opened + slope * tCool) / (g0 + slope);
                        if (t > band) t = (x + c * tCool - load) / (g0 + c);
                        t = std::max(high, t);
                    } else if (t > high) {
                        // As warm as full airflow leaves it, and no warmer than the set point.
                        t = std::max(high, (x + c * tCool - load) / (g0 + c));
                    } else if (t < low) {
                        t = low;
                    }
                    const double er = x - g0 * t;
                    if (occ && t > band) dayOk = false;
                    change = std::max(change, std::fabs(t - day[static_cast<std::size_t>(h)]));
                    day[static_cast<std::size_t>(h)] = t;
                    t2 = t1;
                    t1 = t;
                    erPrev = er;
                    qPrev = q;
                }
                settled = d > 1 && change < kSettled;
                // The last day replayed is the one checked: settled, or as far as it went.
                if (settled || d == kMaxDays) ok = dayOk;
            }
        });
        return ok;
    };
    double lo = peak, hi = peak;
    if (holds(hi)) return peak;
    while (!holds(hi)) {
        lo = hi;
        hi *= 1.25;
        if (hi > 100.0 * peak) return peak;  // a zone no airflow holds: left to the checks
    }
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
