// Space airflows (by the space's own peak, by floor area, by the loads coincident with the
// zone peak), the feedback of space sums into zones and of zone sums into the system, and the
// multiple-spaces ventilation equation.
#include "engines/design_load/sizing/SizingWork.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::designload {

// The space's load at its zone's cooling peak. A zone that never needs cooling has no peak
// (month 0): its spaces have no coincident cooling load, rather than a read outside the table.
float CDesignLoad::CoincidentLoad(long space, const TerminalSizingRecord& zone) const {
    if (zone.CoolingMonth < 1 || zone.CoolingMonth > 12) return 0.0f;
    return SpaceLoad(space, zone.CoolingMonth, zone.CoolingHour);
}

void CDesignLoad::SizeSpaces(float tClg, float tHtg, const ZoneList& zoneCFM,
                             const NumberedList<std::int16_t>& basis) {
    Guard("SizeSpaces()", [&] {
        switch (m_AirSystem->SizingData().AirflowSizingMethod()) {
            case AirflowSizingMethod::ZonePeakByFloorArea:
                SizeCFMBySqft(zoneCFM);
                break;
            case AirflowSizingMethod::ZonePeakByCoincidentSpaces:
                SizeCFMCoincidnt(zoneCFM, basis);
                break;
            case AirflowSizingMethod::ZonePeakByIndividualSpaces:
            case AirflowSizingMethod::SumOfSpacePeaks:
                SizeCFMByPeakSpc(tClg, tHtg);
                break;
            default:
                break;
        }
    });
}

// Each space from its own peak loads: the larger of its cooling and heating airflows, or one
// side only when exactly one coil is present.
void CDesignLoad::SizeCFMByPeakSpc(float tClg, float tHtg) {
    Guard("SizeCFMByPeakSpc()", [&] {
        const bool c = m_AirSystem->CoolingCoil().Present();
        const bool h = m_AirSystem->HeatingCoil().Present();
        const bool both = c == h;
        const int zones = m_AirSystem->General().NumberOfZones();
        for (std::int16_t z = 1; z <= zones; ++z) {
            const items::ZoneData& zd = m_AirSystem->Zone(z);
            for (std::int16_t j = 1; j <= zd.SpaceCount(); ++j) {
                const std::int16_t k = fnSpaceRefNum(z, j);
                StopIfFailed(m_bError);
                SpaceDesignRecord& r = SpaceRec(m_run, k);
                float clg = 0.0f, htg = 0.0f;
                if (both || c)
                    clg = fnCFMFromLoad(Btuh(r.ClgSensible), zd.OccCoolingSetpoint(), tClg);
                if (both || !c)
                    htg = fnCFMFromLoad(-Btuh(r.HeatingLoad), zd.OccHeatingSetpoint(), tHtg);
                StopIfFailed(m_bError);
                r.AirFlow = both ? (clg >= htg ? clg : htg) : c ? clg : htg;
            }
        }
    });
}

void CDesignLoad::SizeCFMBySqft(const ZoneList& zoneCFM) {
    Guard("SizeCFMBySqft()", [&] {
        long k = 0;
        const int zones = m_AirSystem->General().NumberOfZones();
        for (int z = 1; z <= zones; ++z) {
            const TerminalSizingRecord& ts = ZoneRec(m_run, z);
            const items::ZoneData& zd = m_AirSystem->Zone(z);
            for (int j = 1; j <= zd.SpaceCount(); ++j) {
                SpaceDesignRecord& r = SpaceRec(m_run, ++k);
                if (z > 100 || j > 50) Raise(errSubscript);
                const float area = m_SpaceFloorArea[static_cast<std::size_t>(z - 1)]
                                                   [static_cast<std::size_t>(j - 1)];
                r.AirFlow = fnCFMByRatio(zoneCFM(z), area, m_AirSystem->ZoneSizing(z).FloorArea());
                StopIfFailed(m_bError);
                r.ClgSensible = Thousands(CoincidentLoad(k, ts));
                r.DesignMonth = ts.CoolingMonth;
                r.DesignHour = ts.CoolingHour;
            }
        }
    });
}

void CDesignLoad::SizeCFMCoincidnt(const ZoneList& zoneCFM,
                                   const NumberedList<std::int16_t>& basis) {
    Guard("SizeCFMCoincidnt()", [&] {
        long k = 0;
        const int zones = m_AirSystem->General().NumberOfZones();
        for (int z = 1; z <= zones; ++z) {
            const TerminalSizingRecord& ts = ZoneRec(m_run, z);
            const items::ZoneData& zd = m_AirSystem->Zone(z);
            const items::ZoneSizingData& zs = m_AirSystem->ZoneSizing(z);
            for (int j = 1; j <= zd.SpaceCount(); ++j) {
                SpaceDesignRecord& r = SpaceRec(m_run, ++k);
                const float load = CoincidentLoad(k, ts);
                if (basis(z) == 2)
                    r.AirFlow = fnCFMByRatio(zoneCFM(z), r.HeatingLoad, zs.MaxHeatingLoad());
                else
                    r.AirFlow = fnCFMByRatio(zoneCFM(z), load, Sng(ZonePeakSensible(z)));
                StopIfFailed(m_bError);
                r.ClgSensible = Thousands(load);
                r.DesignMonth = ts.CoolingMonth;
                r.DesignHour = ts.CoolingHour;
            }
        }
    });
}

void CDesignLoad::SpaceCFMFeedback(ZoneList& zoneCFM, ZoneList& zoneMin) {
    Guard("SpaceCFMFeedback()", [&] {
        if (!RaisesZoneToSpaces(m_AirSystem->SizingData().AirflowSizingMethod())) return;
        const SystemType type = m_AirSystem->General().SystemType();
        long k = 0;
        const int zones = m_AirSystem->General().NumberOfZones();
        for (int z = 1; z <= zones; ++z) {
            const items::ZoneData& zd = m_AirSystem->Zone(z);
            float sum = 0.0f;
            for (int j = 1; j <= zd.SpaceCount(); ++j)
                sum = AddTo(
                    sum, static_cast<double>(zd.SpaceMultiplier(j)) * SpaceRec(m_run, ++k).AirFlow);
            if (zoneCFM(z) < sum) {
                zoneCFM(z) = sum;
                if (type == SystemType::SingleZoneCAV || type == SystemType::CAVTerminalReheat)
                    zoneMin(z) = sum;
            }
        }
    });
}

void CDesignLoad::ZoneCFMFeedback(const ZoneList& zoneCFM, float& systemCFM) {
    Guard("ZoneCFMFeedback()", [&] {
        float total = 0.0f;
        const int zones = m_AirSystem->General().NumberOfZones();
        for (int z = 1; z <= zones; ++z) total = AddTo(total, zoneCFM(z));
        const std::int16_t p = m_AirSystem->SupplyDuct().LeakagePercent();
        const float delivered = fnCFMAfterLeakage(systemCFM, p);
        StopIfFailed(m_bError);
        if (delivered < total) systemCFM = fnCFMBeforeLeakage(total, p);
    });
}

// ASHRAE Standard 62-2001, multiple spaces: Z = Voz / Vs of each space, X = Vou / Vps,
// Y = X / (1 + X - Zmax), and each space's corrected outdoor air Vs x Y.
void CDesignLoad::SizeASHRAEStd62(std::int16_t firstZone, std::int16_t lastZone, float Vps,
                                  float Vou, const NumberedList<float>& Vs,
                                  NumberedList<float>& corrected, NumberedList<float>& Z,
                                  float& reqdOA, const std::vector<std::string>& names, float& X,
                                  float& Y, float& Zmax, std::string& critical) {
    Guard("SizeASHRAEStd62()", [&] {
        Zmax = 0.0f;
        critical.clear();
        for (std::int16_t z = firstZone; z <= lastZone; ++z)
            for (std::int16_t j = 1; j <= m_AirSystem->Zone(z).SpaceCount(); ++j) {
                const std::int16_t r = fnSpaceRefNum(z, j);
                StopIfFailed(m_bError);
                Z(r) = Vs(r) > 0.0f
                           ? Sng(SpaceRec(m_run, r).VentAirflow / static_cast<double>(Vs(r)))
                           : 0.0f;
                if (Z(r) > Zmax) {
                    Zmax = Z(r);
                    if (r < 0 || static_cast<std::size_t>(r) >= names.size()) Raise(errSubscript);
                    critical = names[static_cast<std::size_t>(r)];
                }
            }
        X = Sng(Div(Vou, Vps));
        Y = Sng(Div(X, Sng(1.0 + X - static_cast<double>(Zmax))));
        reqdOA = 0.0f;
        for (std::int16_t z = firstZone; z <= lastZone; ++z) {
            const items::ZoneData& zd = m_AirSystem->Zone(z);
            for (std::int16_t j = 1; j <= zd.SpaceCount(); ++j) {
                const std::int16_t r = fnSpaceRefNum(z, j);
                StopIfFailed(m_bError);
                corrected(r) = Sng(static_cast<double>(Vs(r)) * Y);
                reqdOA = AddTo(reqdOA, static_cast<double>(zd.SpaceMultiplier(j)) * corrected(r));
            }
        }
    });
}

}  // namespace m44::designload
