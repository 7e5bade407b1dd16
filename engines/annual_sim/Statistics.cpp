// Unmet-load hours per unit and month, and zone temperature extremes and bands.
#include <cmath>

#include "engines/annual_sim/AnnualInternals.h"
#include "engines/annual_sim/CAirSysAnnual.h"
#include "platform/items/airsystem/AirSystemData.h"

namespace m44::annualsim {

// Seeds the statistics record before the hours run. It needs `sei` already filled, and must come
// before TakeZoneTempStats, which copies these extremes and limits into the tally. The band hours
// are not touched here, so counting goes on from whatever the record holds.
void CAirSysAnnual::InitializeZoneTempStats(const CArray<SeiRecord>& sei) {
    const int n = m_AirSystem->General().NumberOfZones();
    for (int z = 1; z <= n; ++z) {
        items::ZoneTempStatistics& s = m_AirSystem->ZoneTemps(z);
        const SeiRecord& r = sei(z);
        // Start values for the extremes. A side (occupied or unoccupied) that gets no hours keeps
        // them, and StoreZoneTempStats writes them back unchanged.
        s.SetOccMaxTemp(items::ZoneTempStatistics::kNoHoursMax);
        s.SetOccMinTemp(items::ZoneTempStatistics::kNoHoursMin);
        s.SetUnoccMaxTemp(items::ZoneTempStatistics::kNoHoursMax);
        s.SetUnoccMinTemp(items::ZoneTempStatistics::kNoHoursMin);
        // The limits lie one thermostat range outside the setpoints: with TOccCool 75 and
        // TstatRange 1.5 the occupied cooling limit is 76.5, and with TOccHeat 70 the heating
        // limit is 68.5.
        s.SetOccCoolingLimit(r.TOccCool + r.TstatRange);
        s.SetOccHeatingLimit(r.TOccHeat - r.TstatRange);
        s.SetUnoccCoolingLimit(r.TUnoccCool + r.TstatRange);
        s.SetUnoccHeatingLimit(r.TUnoccHeat - r.TstatRange);
    }
}

// Copies the record into m_zoneTempTally, so that the hourly pass works on plain values and goes
// back to the record only for the ones it does not take directly.
void CAirSysAnnual::TakeZoneTempStats() {
    const int n = m_AirSystem->General().NumberOfZones();
    // A negative zone count is taken as zero, since cast to size_t it would become a huge size.
    m_zoneTempTally.assign(static_cast<std::size_t>(n < 0 ? 0 : n), ZoneTempTally{});
    for (int z = 1; z <= n; ++z) {
        const items::ZoneTempStatistics& s = m_AirSystem->ZoneTemps(z);
        ZoneTempTally& t = m_zoneTempTally[static_cast<std::size_t>(z - 1)];
        t.occCool = s.OccCoolingLimit();
        t.occHeat = s.OccHeatingLimit();
        t.unoccCool = s.UnoccCoolingLimit();
        t.unoccHeat = s.UnoccHeatingLimit();
        for (int b = 1; b <= 5; ++b) t.band[static_cast<std::size_t>(b - 1)] = s.OccHoursInBand(b);
        t.occMax = s.OccMaxTemp();
        t.occMin = s.OccMinTemp();
        t.unoccMax = s.UnoccMaxTemp();
        t.unoccMin = s.UnoccMinTemp();
    }
}

// Writes the tally back once the pass ends, whether or not it finished. The limits are left out
// because the hours only read them. With an empty tally nothing is written.
void CAirSysAnnual::StoreZoneTempStats() {
    try {
        for (std::size_t i = 0; i < m_zoneTempTally.size(); ++i) {
            const ZoneTempTally& t = m_zoneTempTally[i];
            items::ZoneTempStatistics& s = m_AirSystem->ZoneTemps(static_cast<int>(i + 1));
            for (int b = 1; b <= 5; ++b)
                s.SetOccHoursInBand(t.band[static_cast<std::size_t>(b - 1)], b);
            s.SetOccMaxTemp(t.occMax);
            s.SetOccMinTemp(t.occMin);
            s.SetUnoccMaxTemp(t.unoccMax);
            s.SetUnoccMinTemp(t.unoccMin);
        }
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        ProcError(err, "AssignHourlyZoneTemps()");
    }
    // Emptied so that a later call cannot write these counts again; hourly counting then needs a
    // new TakeZoneTempStats.
    m_zoneTempTally.clear();
}

namespace {

// A temperature the statistics' fields take as it is: finite and far inside their range.
// Any other goes through the field's own setter, which refuses it (or stores it) as it did
// when every hour went through the record.
bool PlainTemp(float v) { return std::fabs(v) <= 1.0e38f; }

}  // namespace

// Counts one hour for each zone: an occupied hour adds to one band and moves the occupied
// extremes, an unoccupied one moves only its own extremes. The caller skips the warm-up hours.
void CAirSysAnnual::AssignHourlyZoneTemps(bool occupied, const CArray<AnnualCzsRecord>& czs,
                                          const CArray<SeiRecord>& sei) {
    (void)sei;
    using Stats = items::ZoneTempStatistics;
    // The most hours a band counts: a count beyond goes to the field, which refuses it.
    static const double kMostHours = Stats::TheSchema().Field(Stats::fOccHoursInBand).maxValue;
    try {
        const int n = m_AirSystem->General().NumberOfZones();
        // Checked ahead of the loop, so that with too short a tally no zone is counted for the
        // hour.
        if (n > static_cast<int>(m_zoneTempTally.size())) Raise(errSubscript);
        for (int z = 1; z <= n; ++z) {
            ZoneTempTally& t = m_zoneTempTally[static_cast<std::size_t>(z - 1)];
            const float T = czs(z).TZone;
            // The extreme `v` into `to`; where it is no plain temperature, through field `f`
            // of the zone's statistics and back.
            const auto extreme = [&](float& to, float v, int f) {
                // NaN fails this comparison too, so it takes the path through the field.
                if (PlainTemp(v)) {
                    to = v;
                    return;
                }
                items::Record& r = m_AirSystem->ZoneTemps(z).Rec();
                r.SetNumber(f, static_cast<double>(v));
                to = static_cast<float>(r.Number(f));
            };
            if (occupied) {
                const float C = t.occCool, H = t.occHeat;
                int b;
                // With C = 76 and H = 69: 81.5 gives band 1, 81 band 2, 76 and 69 both band 3, 64
                // band 4 and 63.9 band 5. A NaN temperature fails every test and lands in band 5.
                if (T > static_cast<float>(C + 5.0f))
                    b = 1;
                else if (T > C)
                    b = 2;
                else if (T >= H)
                    b = 3;
                else if (T >= static_cast<float>(H - 5.0f))
                    b = 4;
                else
                    b = 5;
                std::int16_t& count = t.band[static_cast<std::size_t>(b - 1)];
                // The sum is an int, so the test itself cannot overflow the 16-bit count.
                if (count + 1 <= kMostHours) {
                    ++count;
                } else {
                    // If the setter throws, the count stays as it was and the zones after this one
                    // are not counted for the hour.
                    Stats& s = m_AirSystem->ZoneTemps(z);
                    s.SetOccHoursInBand(static_cast<std::int16_t>(count + 1), b);
                    count = s.OccHoursInBand(b);
                }
                extreme(t.occMax, SngGreaterOf(t.occMax, T), Stats::fOccMaxTemp);
                extreme(t.occMin, SngLesserOf(t.occMin, T), Stats::fOccMinTemp);
            } else {
                extreme(t.unoccMax, SngGreaterOf(t.unoccMax, T), Stats::fUnoccMaxTemp);
                extreme(t.unoccMin, SngLesserOf(t.unoccMin, T), Stats::fUnoccMinTemp);
            }
        }
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        ProcError(err, "AssignHourlyZoneTemps()");
    }
}

void CAirSysAnnual::AssignUnmetLoads(int equipment, int band, int month, std::int16_t hours) {
    // Warm-up hours are dropped here, so callers need not test for them.
    if (m_bWarmUp) return;
    try {
        items::UnmetLoadStatistics& u = m_AirSystem->UnmetLoads();
        const int at = items::UnmetLoadStatistics::At(equipment, month);
        switch (band) {
            case 0:
                // The setter replaces the value, so the hours already booked for this equipment
                // and month are added first.
                u.SetHoursSufficient(static_cast<float>(hours + u.HoursSufficient(at)), at);
                break;
            case 1:
                u.SetHoursShort0To5(static_cast<float>(hours + u.HoursShort0To5(at)), at);
                break;
            case 2:
                u.SetHoursShort5To10(static_cast<float>(hours + u.HoursShort5To10(at)), at);
                break;
            case 3:
                u.SetHoursShortOver10(static_cast<float>(hours + u.HoursShortOver10(at)), at);
                break;
            // A band outside 0 to 3 books nothing and raises no error.
            default:
                break;
        }
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        ProcError(err, "AssignUnmetLoads()");
    }
}

// Books the hour once for a group of units, under the most severe band that holds more than half a
// unit.
void CAirSysAnnual::AssignUnitsHour(int equipment, int month,
                                    const std::array<double, 4>& unitsInBand) {
    // Runs from the largest shortfall down: {2, 0, 1, 0} books one hour in band 2, and the two
    // sufficient units do not show. Where no band exceeds 0.5, as in {0.4, 0.3, 0.3, 0}, the hour
    // is not booked.
    for (int b = 3; b >= 0; --b)
        if (unitsInBand[static_cast<std::size_t>(b)] > 0.5) {
            AssignUnmetLoads(equipment, b, month, 1);
            return;
        }
}

}  // namespace m44::annualsim
