// Unmet-load hours per unit and month, and zone temperature extremes and bands.
#include "engines/annual_sim/AnnualInternals.h"
#include "engines/annual_sim/CAirSysAnnual.h"
#include "platform/items/airsystem/AirSystemData.h"

namespace m44::annualsim {

void CAirSysAnnual::InitializeZoneTempStats(const CArray<SeiRecord>& sei) {
    const int n = m_AirSystem->General().NumberOfZones();
    for (int z = 1; z <= n; ++z) {
        items::ZoneTempStatistics& s = m_AirSystem->ZoneTemps(z);
        const SeiRecord& r = sei(z);
        s.SetOccMaxTemp(-999.0f);
        s.SetOccMinTemp(999.0f);
        s.SetUnoccMaxTemp(-999.0f);
        s.SetUnoccMinTemp(999.0f);
        s.SetOccCoolingLimit(r.TOccCool + r.TstatRange);
        s.SetOccHeatingLimit(r.TOccHeat - r.TstatRange);
        s.SetUnoccCoolingLimit(r.TUnoccCool + r.TstatRange);
        s.SetUnoccHeatingLimit(r.TUnoccHeat - r.TstatRange);
    }
}

void CAirSysAnnual::AssignHourlyZoneTemps(bool occupied, const CArray<AnnualCzsRecord>& czs,
                                          const CArray<SeiRecord>& sei) {
    (void)sei;
    try {
        const int n = m_AirSystem->General().NumberOfZones();
        for (int z = 1; z <= n; ++z) {
            items::ZoneTempStatistics& s = m_AirSystem->ZoneTemps(z);
            const float T = czs(z).TZone;
            if (occupied) {
                const float C = s.OccCoolingLimit(), H = s.OccHeatingLimit();
                int b;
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
                s.SetOccHoursInBand(static_cast<std::int16_t>(s.OccHoursInBand(b) + 1), b);
                s.SetOccMaxTemp(SngGreaterOf(s.OccMaxTemp(), T));
                s.SetOccMinTemp(SngLesserOf(s.OccMinTemp(), T));
            } else {
                s.SetUnoccMaxTemp(SngGreaterOf(s.UnoccMaxTemp(), T));
                s.SetUnoccMinTemp(SngLesserOf(s.UnoccMinTemp(), T));
            }
        }
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        ProcError(err, "AssignHourlyZoneTemps()");
    }
}

void CAirSysAnnual::AssignUnmetLoads(int equipment, int band, int month, std::int16_t hours) {
    if (m_bWarmUp) return;
    try {
        items::UnmetLoadStatistics& u = m_AirSystem->UnmetLoads();
        const int at = items::UnmetLoadStatistics::At(equipment, month);
        switch (band) {
            case 0:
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
            default:
                break;
        }
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        ProcError(err, "AssignUnmetLoads()");
    }
}

}  // namespace m44::annualsim
