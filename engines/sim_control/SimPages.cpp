// Report page estimates: how many pages the chosen reports of a run's items will take, so the
// run can ask before a long output.
#include <cmath>

#include "engines/sim_control/CSimControl.h"
#include "platform/items/SystemItems.h"
#include "platform/weather/CWeatherEngine.h"

namespace m44::simcontrol {

namespace {
// 16-bit arithmetic of the per-item counts: beyond the range is the overflow error.
long I16(long v) {
    // A value in range comes back unchanged, so the check can wrap an expression where it stands.
    // The raise ends the whole count: the page method's Trap handler reports it and returns false.
    if (v < -32768 || v > 32767) Raise(errOverflow, {}, "CSimControl");
    return v;
}
// Rounds down for negative values too, where a plain cast would cut toward zero. The round-up form
// Floor((Z - 1) / 2.0) + 1 relies on it: with Z = 0 it gives Floor(-0.5) + 1 = -1 + 1 = 0 pages,
// not 1.
long Floor(double x) { return static_cast<long>(std::floor(x)); }
// Both end months count, and a period may run over the year's end: 3 to 5 gives 3, 7 to 7 gives 1,
// and 11 to 2 gives 12 - 11 + 1 + 2 = 4.
long Months(long m1, long m2) { return I16(m1 <= m2 ? m2 - m1 + 1 : 12 - m1 + 1 + m2); }
}  // namespace

// The sum is made in 64 bits and tested before it is narrowed, so an overflow raises with m_nPages
// still at its last good value. The page methods here add to the total without clearing it, so it
// must be at its starting value before the first of them runs.
void CSimControl::AddPages(long pages) {
    const long long sum = static_cast<long long>(m_nPages) + pages;
    if (sum < INT32_MIN || sum > INT32_MAX) Raise(errOverflow, {}, "CSimControl");
    m_nPages = static_cast<long>(sum);
}

// Adds the pages of each listed system in two passes, tables then graphs, from its number of zones
// (Z) and of spaces over all its zones (S). A failure returns false, but the pages added up to
// then stay in the total.
bool CSimControl::CalcSystemReptPages() {
    return Trap(
        [&] {
            const auto& o = *m_DesSys;
            const long first = I16(m_obSysDataList->FirstIndex()),
                       last = I16(m_obSysDataList->LastIndex());
            // The counter is a long although the bounds are held to 16 bits: with last at 32767 a
            // 16-bit counter could not pass it to end the loop.
            for (long i = first; i <= last; ++i) {
                const long item = I16(m_obSysDataList->Item(static_cast<std::int16_t>(i)));
                // Zones and spaces are inputs: the checks' copy serves.
                const items::AirSystemData* sys = CheckedSystem(item, m_obCommon->FilePrefix());
                // A system that cannot be had adds no pages and does not fail the estimate.
                if (!sys) continue;
                const long Z = sys->General().NumberOfZones();
                long S = 0;
                // Zones are numbered from 1. Each partial sum is range-checked, so too many spaces
                // raise instead of wrapping.
                for (int z = 1; z <= Z; ++z) S = I16(S + sys->Zone(z).SpaceCount());
                const long lastReport = o.LastReportIndex();
                for (long j = 0; j <= lastReport; ++j) {
                    const auto r = static_cast<std::int16_t>(j);
                    if (!o.TableSelected(r)) continue;
                    switch (j) {
                        case 0:
                            AddPages(1);
                            break;
                        case 1:
                            // Rounds up to whole pages of 60: Z = 2 and S = 12 make 8 + 40 + 12 =
                            // 60, one page; one more space makes 61, two pages.
                            AddPages(Floor((4.0 * Z + 40 + S - 1) / 60) + 1);
                            break;
                        case 2:
                            AddPages(1);
                            break;
                        case 3:
                            // Two zones share a page, the last one possibly alone: 4 zones take 2
                            // pages, 5 zones take 3.
                            AddPages(Floor((Z - 1) / 2.0) + 1);
                            break;
                        case 4:
                            // One page for each space, and still one page for a system that has
                            // none.
                            AddPages(S == 0 ? 1 : S);
                            break;
                        case 5:
                            AddPages(Months(o.Month(5), o.EndMonth(5)) / 2);
                            break;
                        case 6:
                            AddPages(I16(Months(o.Month(6), o.EndMonth(6)) / 2 * Z));
                            break;
                        case 7:
                            AddPages(2);
                            break;
                        case 8:
                            // The same rounding up, to pages of 40: Z = 4 and S = 11 make exactly
                            // 40, one page, and S = 12 makes 41, two pages.
                            AddPages(Floor((Z + 25 + S - 1) / 40.0) + 1);
                            break;
                        default:
                            break;
                    }
                }
                // Graphs share the tables' index numbers but have their own selection flags, so a
                // report chosen as both is counted in both loops.
                const long lastGraph = o.LastReportIndex();
                for (long j = 0; j <= lastGraph; ++j) {
                    const auto r = static_cast<std::int16_t>(j);
                    if (!o.GraphSelected(r)) continue;
                    switch (j) {
                        case 5:
                            AddPages(Months(o.Month(5), o.EndMonth(5)));
                            break;
                        case 6:
                            // One page for each month of each zone. The product is formed as a
                            // long and then checked: 12 months by 2730 zones is 32760 and passes,
                            // by 2731 it is 32772 and raises.
                            AddPages(I16(Months(o.Month(6), o.EndMonth(6)) * Z));
                            break;
                        case 7:
                            AddPages(1);
                            break;
                        default:
                            break;
                    }
                }
            }
            return true;
        },
        [&](const ErrObject& err) {
            Report(err, "CalcSystemReptPages()");
            return false;
        });
}

bool CSimControl::CalcPltReptPages() {
    return Trap(
        [&] {
            // One object serves the whole list: folder, prefix and database are set once, before
            // the first Load, and each plant is then loaded into it in turn. The prefix must carry
            // the plants' letter at this point.
            items::PlantObject plant;
            plant.SetWorkFolder(m_obCommon->WorkPath());
            plant.SetFilePrefix(m_obCommon->FilePrefix());
            plant.SetDatabase(m_dbIndex);
            const auto& o = *m_DesPlt;
            const long first = I16(m_obPltDataList->FirstIndex()),
                       last = I16(m_obPltDataList->LastIndex());
            for (long i = first; i <= last; ++i) {
                const long item = I16(m_obPltDataList->Item(static_cast<std::int16_t>(i)));
                // A plant that does not load is passed over without failing the estimate.
                if (!plant.Load(252, static_cast<std::int16_t>(item))) continue;
                const PlantType type = plant.General().PlantType();
                const long n = plant.Systems().Count();
                const bool cooling = IsCoolingPlant(type);
                const bool heating = IsHeatingPlant(type);
                // Up to 28 systems fit on one page. From 29 on there is a second page, and another
                // for each further 45: 29 to 73 systems give 2, 74 gives 2 + Floor(45 / 45.0) = 3.
                const long sizing = n < 29 ? 1 : 2 + Floor((n - 29) / 45.0);
                const long lastReport = o.LastReportIndex();
                for (long j = 0; j <= lastReport; ++j) {
                    if (!o.TableSelected(static_cast<std::int16_t>(j))) continue;
                    if (j == 0 && cooling) AddPages(sizing);
                    if (j == 1 && heating) AddPages(sizing);
                    // Three months to a page, rounded up: 3 months give 1 page, 4 give 2, 12 give
                    // Floor(11 / 3.0) + 1 = 4.
                    if (j == 2 && cooling)
                        AddPages(Floor((Months(o.Month(2), o.EndMonth(2)) - 1) / 3.0) + 1);
                }
                for (long j = 0; j <= o.LastReportIndex(); ++j) {
                    if (!o.GraphSelected(static_cast<std::int16_t>(j))) continue;
                    if (j == 2 && cooling)
                        AddPages(Floor((Months(o.Month(2), o.EndMonth(2)) - 1) / 3.0) + 1);
                }
            }
            return true;
        },
        [&](const ErrObject& err) {
            Report(err, "CalcPltReptPages()");
            return false;
        });
}

namespace {
// The two simulation estimates share their shape: tables then graphs, the hourly report's
// days from the calendar.
template <class Options>
void SimPages(CWeatherEngine& ew, const Options& o, const CItemList& list, bool unmetGraph,
              long tables4, const std::function<void(long)>& add) {
    // The items themselves are not loaded: the page count follows from the chosen reports and the
    // period alone, so each item adds the same number. The add callback lets this free function
    // reach the member total with its overflow check.
    const long first = I16(list.FirstIndex()), last = I16(list.LastIndex());
    for (long i = first; i <= last; ++i) {
        // The number is read just for its range check; one outside 16 bits still raises.
        I16(list.Item(static_cast<std::int16_t>(i)));
        for (long j = 0; j <= o.LastReportIndex(); ++j) {
            if (!o.TableSelected(static_cast<std::int16_t>(j))) continue;
            if (j == 0 || j == 1 || j == 3) add(1);
            // tables4 works as a flag: the system estimate passes 1 and the plant estimate 0, so
            // table 4 counts for systems alone.
            if (j == 4 && tables4) add(1);
            // The calendar takes start month, start day, end month, end day.
            if (j == 2)
                add(ew.DaysInPeriod(o.StartMonth(2), o.StartDay(2), o.EndMonth(2), o.EndDay(2)));
        }
        for (long j = 0; j <= o.LastReportIndex(); ++j) {
            if (!o.GraphSelected(static_cast<std::int16_t>(j))) continue;
            // Graph 3 counts for plants, which pass unmetGraph as true, and not for systems.
            if (j <= 2 || (j == 3 && unmetGraph)) add(1);
        }
    }
}
}  // namespace

// Lends the count a weather engine that exists just for the call. The count returns nothing: it
// fails by raising, which the handler reports under the given method name.
bool CSimControl::CountWithWeather(const char* method,
                                   const std::function<void(CWeatherEngine&)>& count) {
    bool ok = Trap(
        [&] {
            m_obEW = std::make_unique<CWeatherEngine>();
            // Raising again after forwarding stops the count at once, so no page number is built
            // on a calendar call that failed. It must be connected before count uses the engine.
            m_obEW->OnError.Connect([this](const ErrorEventArgs& e) {
                Forward(e);
                Raise(e.Number, e.Description);
            });
            count(*m_obEW);
            return true;
        },
        [&](const ErrObject& err) {
            Report(err, method);
            return false;
        });
    // Placed after the Trap so that the engine is released on success and on a reported failure
    // alike.
    m_obEW.reset();
    return ok;
}

bool CSimControl::CalcSimSystemReptPages() {
    return CountWithWeather("CalcSimSystemReptPages()", [this](CWeatherEngine& ew) {
        SimPages(ew, *m_SimSys, *m_obSysDataList, false, 1, [this](long p) { AddPages(p); });
    });
}

bool CSimControl::CalcSimPlantReptPages() {
    return CountWithWeather("CalcSimPlantReptPages()", [this](CWeatherEngine& ew) {
        SimPages(ew, *m_SimPlt, *m_obPltDataList, true, 0, [this](long p) { AddPages(p); });
    });
}

bool CSimControl::CalcSimBldgReptPages() {
    return CountWithWeather("CalcSimBldgReptPages()", [this](CWeatherEngine& ew) {
        const auto& o = *m_SimBldg;
        const long first = I16(m_obBldgDataList->FirstIndex()),
                   last = I16(m_obBldgDataList->LastIndex());
        for (long i = first; i <= last; ++i) {
            I16(m_obBldgDataList->Item(static_cast<std::int16_t>(i)));
            for (long j = 0; j <= o.LastReportIndex(); ++j) {
                if (!o.ReportSelected(static_cast<std::int16_t>(j))) continue;
                // The order of the tests matters: the last one, j <= 13, would also accept 1, 11
                // and 12, so their own page counts must be settled first. Indexes above 13 add
                // nothing.
                if (j == 1 || j == 11)
                    AddPages(2);
                else if (j == 12)
                    AddPages(Floor(
                        ew.DaysInPeriod(o.StartMonth(), o.StartDay(), o.EndMonth(), o.EndDay()) /
                        16.0));
                else if (j <= 13)
                    AddPages(1);
            }
        }
    });
}

}  // namespace m44::simcontrol
