// Airflow checks and minimum airflows of the sizing phase: the space reference number, the
// zero-airflow test, the 35 F supply floor, the raise of a zone with its spaces, the zone-load
// check and the constant-volume damper.
#include "engines/design_load/sizing/SizingWork.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::designload {

// Spaces are numbered zone after zone: the space entries of the earlier zones, plus `space`.
std::int16_t CDesignLoad::fnSpaceRefNum(std::int16_t zone, std::int16_t space) {
    return Trap(
        [&] {
            long n = space;
            for (int z = 1; z < zone; ++z) n += m_AirSystem->Zone(z).SpaceCount();
            if (n > 32767) Raise(errOverflow);
            return static_cast<std::int16_t>(n);
        },
        [&](const ErrObject& e) {
            ProcError(e, "fnSpaceRefNum()");
            return std::int16_t{0};
        });
}

float CDesignLoad::SpaceLoad(long space, int month, int hour) const {
    if (space < 1 || space > m_run.Slots || month < 1 || month > 12 || hour < 0 || hour > 23)
        Raise(errSubscript);
    return m_run.SpaceSensLoads[static_cast<std::size_t>(space - 1) * 288 + MH(month, hour)];
}

bool CDesignLoad::fnCheckZeroAirflows(const ZoneList& zoneCFM, const ZoneList& termFanCFM,
                                      float systemCFM, float hotDeckCFM, float ventCFM,
                                      bool hotDeckAsked) {
    return GuardValue<bool>("fnCheckZeroAirflows()", [&] {
        const SystemType type = m_AirSystem->General().SystemType();
        const int zones = m_AirSystem->General().NumberOfZones();
        bool zero = false;
        switch (type) {
            case SystemType::SingleZoneCAV:
            case SystemType::CAVTerminalReheat:
            case SystemType::TwoDeckMultizone:
            case SystemType::ThreeDeckMultizone:
            case SystemType::DualDuctCAV:
            case SystemType::VAV:
            case SystemType::OneFanDualDuctVAV:
            case SystemType::VVT:
                for (int i = 1; i <= zones; ++i) zero = zero || zoneCFM(i) < 1.0f;
                zero = zero || systemCFM < 1.0f;
                break;
            case SystemType::FourPipeInduction:
                for (int i = 1; i <= zones; ++i)
                    zero = zero || zoneCFM(i) < 1.0f || termFanCFM(i) < 1.0f;
                zero = zero || systemCFM < 1.0f || ventCFM < 1.0f;
                break;
            case SystemType::TwoFanDualDuctVAV:
                for (int i = 1; i <= zones; ++i) zero = zero || zoneCFM(i) <= 0.0f;
                // A cold deck at or above the heating set point (70 F) cools no zone there, and
                // with no heating load nor coil nothing is asked of the hot deck: its fan has
                // no airflow to move, and the zones have theirs from the cold deck.
                zero = zero || systemCFM < 1.0f || (hotDeckCFM <= 0.0f && hotDeckAsked);
                break;
            case SystemType::PackagedDXFanCoil:
            case SystemType::SplitDXFanCoil:
            case SystemType::WaterSourceHeatPump:
            case SystemType::TwoPipeFanCoil:
            case SystemType::FourPipeFanCoil:
                for (int i = 1; i <= zones; ++i) zero = zero || zoneCFM(i) < 1.0f;
                break;
            default:
                break;
        }
        return zero;
    });
}

// A zone without a design cooling load cannot share an airflow by load: reported, and the
// run ends after the phase.
void CDesignLoad::CheckZoneLoad(float storedLoad) {
    Guard("CheckZoneLoad()", [&] {
        if (Sng(std::fabs(static_cast<double>(storedLoad))) == 0.0f) RaiseDL(dleNoZoneLoads);
    });
}

void CDesignLoad::CheckSpaceCFM(float& zoneCFM, float target, std::int16_t zone) {
    Guard("CheckSpaceCFM()", [&] {
        if (zoneCFM >= target) return;
        const int spaces = m_AirSystem->Zone(zone).SpaceCount();
        for (std::int16_t j = 1; j <= spaces; ++j) {
            const std::int16_t k = fnSpaceRefNum(zone, j);
            StopIfFailed(m_bError);
            SpaceDesignRecord& r = SpaceRec(m_run, k);
            r.AirFlow = fnCFMByRatio(r.AirFlow, target, zoneCFM);
            StopIfFailed(m_bError);
        }
        zoneCFM = target;
    });
}

void CDesignLoad::CheckLowTSupply(float& tSupply, float& systemCFM, ZoneList& zoneCFM) {
    Guard("CheckLowTSupply()", [&] {
        if (tSupply >= 35.0f) return;
        tSupply = 35.0f;
        systemCFM = 0.0f;
        const int zones = m_AirSystem->General().NumberOfZones();
        for (int i = 1; i <= zones; ++i) {
            const float a = fnCFMFromLoad(Btuh(m_AirSystem->ZoneSizing(i).MaxCoolingLoad()),
                                          m_AirSystem->Zone(i).OccCoolingSetpoint(), 35.0f);
            StopIfFailed(m_bError);
            zoneCFM(i) = SngGreaterOf(zoneCFM(i), a);
            systemCFM = AddTo(systemCFM, zoneCFM(i));
        }
        systemCFM = fnCFMBeforeLeakage(systemCFM, m_AirSystem->SupplyDuct().LeakagePercent());
    });
}

void CDesignLoad::CheckLowTSupply2(float& tSupply, float& systemCFM, ZoneList& zoneCFM) {
    Guard("CheckLowTSupply2()", [&] {
        if (tSupply >= 35.0f) return;
        tSupply = 35.0f;
        systemCFM = 0.0f;
        long k = 0;
        const int zones = m_AirSystem->General().NumberOfZones();
        for (int i = 1; i <= zones; ++i) {
            const items::ZoneData& zd = m_AirSystem->Zone(i);
            zoneCFM(i) = 0.0f;
            for (int j = 1; j <= zd.SpaceCount(); ++j) {
                SpaceDesignRecord& r = SpaceRec(m_run, ++k);
                r.AirFlow = fnCFMFromLoad(Btuh(r.ClgSensible), zd.OccCoolingSetpoint(), 35.0f);
                StopIfFailed(m_bError);
                zoneCFM(i) =
                    AddTo(zoneCFM(i), static_cast<double>(zd.SpaceMultiplier(j)) * r.AirFlow);
            }
            systemCFM = AddTo(systemCFM, zoneCFM(i));
        }
        systemCFM = fnCFMBeforeLeakage(systemCFM, m_AirSystem->SupplyDuct().LeakagePercent());
    });
}

void CDesignLoad::CAVDamperPosition(const ZoneList& source, ZoneList& target) {
    Guard("CAVDamperPosition()", [&] {
        const int zones = m_AirSystem->General().NumberOfZones();
        for (int i = 1; i <= zones; ++i) target(i) = source(i);
    });
}

}  // namespace m44::designload
