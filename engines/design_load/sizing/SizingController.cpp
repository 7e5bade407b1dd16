// The airflow sizing phase: its controller, the two sizing routines (zone airflows first, or
// space airflows first), the dispatch by system type, the tempering-ventilation and convective
// branches, the zone steps the branches share, and the common end.
#include "engines/design_load/sizing/SizingWork.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::designload {

bool CDesignLoad::SizingController() {
    return GuardValue<bool>("SizingController()", [&] {
        items::AirSystemData& as = *m_AirSystem;
        ProgMon->SendCommand(m_progress, pcTask, "2");
        ProgMon->SendCommand(m_progress, pcItemCount, "1");
        // The branches read a design value whose kind they do not size by as a supply
        // temperature (an airflow of 4,000 cfm as 4,000 F): no result is better than that one.
        if (!CoolingDesignValueSizable(as.General().SystemType(),
                                       as.CoolingCoil().DesignValueSpec()))
            RaiseDL(dleCoolingDesignValueKind);
        if (!HeatingDesignValueSizable(as.HeatingCoil().DesignValueSpec()))
            RaiseDL(dleHeatingDesignValueKind);
        float sumZoneMaxClg = 0.0f, totalExhaust = 0.0f;
        const std::int16_t zones = as.General().NumberOfZones();
        for (std::int16_t i = 1; i <= zones; ++i) {
            sumZoneMaxClg = AddTo(sumZoneMaxClg, Btuh(as.ZoneSizing(i).MaxCoolingLoad()));
            totalExhaust = AddTo(totalExhaust, as.Zone(i).ExhaustAirflow());
        }
        if (as.SizingData().SizingDataMode() == SizingDataMode::UserModified) {
            UserDefinedSizing(totalExhaust);
        } else {
            switch (as.SizingData().AirflowSizingMethod()) {
                case AirflowSizingMethod::ZonePeakByFloorArea:
                case AirflowSizingMethod::ZonePeakByCoincidentSpaces:
                case AirflowSizingMethod::ZonePeakByIndividualSpaces:
                    SizeZoneCFM(sumZoneMaxClg, totalExhaust);
                    break;
                case AirflowSizingMethod::SumOfSpacePeaks:
                    SizeSpcCFMFirst(totalExhaust);
                    break;
                default:
                    break;
            }
        }
        AdjustZoneSensForDiversity();
        AssignSpcDesign();
        ProgMon->SendCommand(m_progress, pcNextItem, "");
        return true;
    });
}

void CDesignLoad::SizeZoneCFM(float sumZoneMaxClg, float totalExhaust) {
    Guard("SizeZoneCFM()", [&] {
        SizingWork w;
        w.spaceFirst = false;
        w.SumZoneMaxClg = sumZoneMaxClg;
        w.TotalExhaust = totalExhaust;
        w.SizeLists(m_AirSystem->General().NumberOfZones());
        SizeByType(w);
        SizingCommonEnd(w);
    });
}

void CDesignLoad::SizeSpcCFMFirst(float totalExhaust) {
    Guard("SizeSpcCFMFirst()", [&] {
        SizingWork w;
        w.spaceFirst = true;
        w.TotalExhaust = totalExhaust;
        w.SizeLists(m_AirSystem->General().NumberOfZones());
        w.TSupplyClg = fnMaxClgSupplyTemp();
        StopIfFailed(m_bError);
        SizeByType(w);
        SizingCommonEnd(w);
    });
}

void CDesignLoad::SizeByType(SizingWork& w) {
    items::AirSystemData& as = *m_AirSystem;
    const bool bothOrNone = as.CoolingCoil().Present() == as.HeatingCoil().Present();
    switch (as.General().SystemType()) {
        case SystemType::SingleZoneCAV:
        case SystemType::CAVTerminalReheat:
            if (bothOrNone)
                SizeCVBothOrNone(w);
            else
                SizeCVOneCoil(w);
            break;
        case SystemType::TwoDeckMultizone:
        case SystemType::ThreeDeckMultizone:
        case SystemType::DualDuctCAV:
            SizeMultizone(w);
            break;
        case SystemType::TemperingVentilation:
            // Tempering ventilation: the system moves the ventilation airflow, nothing else.
            w.DesignVentCFM = fnVentilationSpec(1, w.nZones, w.SumSpaceReq, w.Governing,
                                                w.SpaceSums, w.Vent, w.ZoneCFM);
            StopIfFailed(m_bError);
            w.SystemCFM = w.DesignVentCFM;
            if (w.spaceFirst) {
                w.ZoneCFM(1) = w.SpaceSums[0];
                w.ZoneMinCFM(1) = w.SpaceSums[1];
            }
            w.FanDesignMonth = -1;
            w.FanDesignHour = -1;
            break;
        case SystemType::FourPipeInduction:
            SizeInduction(w);
            break;
        case SystemType::VAV:
            SizeVAV(w);
            break;
        case SystemType::OneFanDualDuctVAV:
        case SystemType::TwoFanDualDuctVAV:
        case SystemType::VVT:
            SizeDualDuct(w);
            break;
        case SystemType::PackagedDXFanCoil:
        case SystemType::SplitDXFanCoil:
        case SystemType::WaterSourceHeatPump:
        case SystemType::TwoPipeFanCoil:
        case SystemType::FourPipeFanCoil:
            SizeTerminalUnits(w);
            break;
        case SystemType::ConvectiveCoolingHeating:
            // Convective cooling and heating sizes no air. A common ventilation system moves
            // the ventilation airflow of the spaces, sized first over all zones and shared
            // among the zones by floor area (sharing a ventilation airflow that was never
            // sized would give every zone 0).
            if (as.Ventilation().CommonVentSystem()) {
                w.DesignVentCFM = fnVentilationSpec(1, w.nZones, w.SumSpaceReq, w.Governing,
                                                    w.SpaceSums, w.Vent, w.ZoneCFM);
                StopIfFailed(m_bError);
                w.SystemCFM = w.DesignVentCFM;
                const float area = as.SizingData().FloorArea();
                if (!(area > 0.0f))
                    Raise(errDivByZero,
                          "The air system has no floor area: its ventilation airflow cannot be "
                          "shared among its zones.");
                for (std::int16_t i = 1; i <= w.nZones; ++i) {
                    w.ZoneTermFanCFM(i) =
                        fnCFMByRatio(w.DesignVentCFM, as.ZoneSizing(i).FloorArea(), area);
                    StopIfFailed(m_bError);
                }
            }
            if (!w.spaceFirst) {
                w.FanDesignMonth = -1;
                w.FanDesignHour = -1;
            }
            break;
        default:
            break;
    }
}

void CDesignLoad::SizingCommonEnd(SizingWork& w) {
    const bool zero = fnCheckZeroAirflows(w.ZoneCFM, w.ZoneTermFanCFM, w.SystemCFM, w.HotDeckCFM,
                                          w.DesignVentCFM, w.HotDeckAsked);
    StopIfFailed(m_bError);
    if (zero) RaiseDL(dleNoAirflow);
    if (w.spaceFirst && w.VentRatio > 1.0f)
        for (SpaceDesignRecord& r : m_run.SpaceRecords)
            r.AirFlow = Sng(static_cast<double>(r.AirFlow) * w.VentRatio);
    AssignSizingResults(w);
}

// The zone's minimum airflow as its terminal's minimum-airflow setting asks, at the zone
// airflow now held.
void CDesignLoad::ZoneMinimum(SizingWork& w, std::int16_t zone) {
    const items::ZoneData& zd = m_AirSystem->Zone(zone);
    const items::ZoneSizingData& zs = m_AirSystem->ZoneSizing(zone);
    if (zone < 1 || zone > static_cast<int>(m_ZoneVolumes.size())) Raise(errSubscript);
    const long term = ToStored(zd.TerminalType());
    if (term < -32768 || term > 32767) Raise(errOverflow);
    w.ZoneMinCFM(zone) = fnMinimumCFM(zd.TerminalType(), zd.MinAirflowSpec(), zd.MinAirflowValue(),
                                      zs.FloorArea(), zs.MaxPeople(), w.ZoneCFM(zone),
                                      m_ZoneVolumes[static_cast<std::size_t>(zone - 1)]);
    StopIfFailed(m_bError);
}

// Space-first: each zone's airflow is the sum of its spaces' (times their multipliers, in the
// order the spaces were designed), then the zone takes its steps.
void CDesignLoad::SumSpacesIntoZones(SizingWork& w) {
    const items::AirSystemData& as = *m_AirSystem;
    long k = 0;
    for (std::int16_t i = 1; i <= w.nZones; ++i) {
        const items::ZoneData& zd = as.Zone(i);
        for (int j = 1; j <= zd.SpaceCount(); ++j)
            w.ZoneCFM(i) = AddTo(w.ZoneCFM(i), static_cast<double>(zd.SpaceMultiplier(j)) *
                                                   SpaceRec(m_run, ++k).AirFlow);
        SpaceFirstZoneSteps(w, i, true);
    }
}

// Space-first zone steps: at least 1 cfm, the minimum at that airflow, then the exhaust and
// the minimum with the zone's spaces scaled along.
void CDesignLoad::SpaceFirstZoneSteps(SizingWork& w, std::int16_t zone, bool minIsSupply) {
    w.ZoneCFM(zone) = SngGreaterOf(w.ZoneCFM(zone), 1.0f);
    ZoneMinimum(w, zone);
    CheckSpaceCFM(w.ZoneCFM(zone), m_AirSystem->Zone(zone).ExhaustAirflow(), zone);
    CheckSpaceCFM(w.ZoneCFM(zone), w.ZoneMinCFM(zone), zone);
    StopIfFailed(m_bError);
    if (minIsSupply) w.ZoneMinCFM(zone) = w.ZoneCFM(zone);
}

// Zone-first zone steps: the exhaust, the minimum at that airflow, the minimum raise, then
// (where the branch has it) at least 1 cfm.
void CDesignLoad::ZoneFirstZoneSteps(SizingWork& w, std::int16_t zone, bool floorOne,
                                     bool minIsSupply) {
    w.ZoneCFM(zone) = SngGreaterOf(w.ZoneCFM(zone), m_AirSystem->Zone(zone).ExhaustAirflow());
    ZoneMinimum(w, zone);
    w.ZoneCFM(zone) = SngGreaterOf(w.ZoneCFM(zone), w.ZoneMinCFM(zone));
    if (floorOne) w.ZoneCFM(zone) = SngGreaterOf(w.ZoneCFM(zone), 1.0f);
    if (minIsSupply) w.ZoneMinCFM(zone) = w.ZoneCFM(zone);
}

}  // namespace m44::designload
