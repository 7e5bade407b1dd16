// The sizing branches of the central systems: constant volume (single zone and reheat, with
// both central coils or none and with one), multizone and constant-volume dual duct, four-pipe
// induction, dual-duct VAV and VVT, and VAV with its fan-powered boxes.
#include <algorithm>

#include "engines/design_load/sizing/SizingWork.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::designload {

namespace {
// The cooling design value as an airflow: 1 the system airflow, 2 per floor area.
float DesignAirflow(const items::AirSystemData& as, CoilDesignValueSpec spec) {
    const float v = as.CoolingCoil().DesignValue();
    return spec == CoilDesignValueSpec::Airflow
               ? v
               : Sng(static_cast<double>(as.SizingData().FloorArea()) * v);
}
}  // namespace

// A constant-volume zone runs at one airflow: its minimum follows the raises of the closing
// steps (ventilation, space sums, the 35 F floor), and its reheat tempers that airflow.
// Left at the value of the zone steps, the minimum of a zone raised to its ventilation
// airflow would be stored below its supply airflow and the reheat sized for too little air.
void CDesignLoad::ConstantVolumeMinimum(SizingWork& w) {
    CAVDamperPosition(w.ZoneCFM, w.ZoneMinCFM);
    StopIfFailed(m_bError);
}

// Space-first with a design airflow (1 the system's, 2 per floor area): the delivered
// airflow is shared among the spaces by their sensible cooling loads, each space lowered to
// what its zone needs, and the zones sum their spaces and take their steps.
void CDesignLoad::ShareDesignAirflow(SizingWork& w, CoilDesignValueSpec spec, std::int16_t leak) {
    items::AirSystemData& as = *m_AirSystem;
    w.SystemCFM = DesignAirflow(as, spec);
    w.DeliveredCFM = fnCFMAfterLeakage(w.SystemCFM, leak);
    w.TSupplyClg = fnMaxClgSupplyTemp();
    StopIfFailed(m_bError);
    long k = 0;
    w.SumSpaceLoad = 0.0f;
    for (std::int16_t i = 1; i <= w.nZones; ++i) {
        const items::ZoneData& zd = as.Zone(i);
        for (int j = 1; j <= zd.SpaceCount(); ++j)
            w.SumSpaceLoad =
                AddTo(w.SumSpaceLoad, static_cast<double>(Btuh(SpaceRec(m_run, ++k).ClgSensible)) *
                                          zd.SpaceMultiplier(j));
    }
    if (!(w.SumSpaceLoad > 0.0f)) RaiseDL(dleNoAirflow);
    k = 0;
    for (std::int16_t i = 1; i <= w.nZones; ++i) {
        const items::ZoneData& zd = as.Zone(i);
        for (int j = 1; j <= zd.SpaceCount(); ++j) {
            SpaceDesignRecord& r = SpaceRec(m_run, ++k);
            const float L = Btuh(r.ClgSensible);
            r.AirFlow = fnCFMByRatio(w.DeliveredCFM, L, w.SumSpaceLoad);
            StopIfFailed(m_bError);
            if (r.AirFlow > 0.0f)
                LowerToZoneNeed(w.TSupplyClg, L, r.AirFlow, zd.OccCoolingSetpoint());
            w.ZoneCFM(i) =
                AddTo(w.ZoneCFM(i), static_cast<double>(zd.SpaceMultiplier(j)) * r.AirFlow);
        }
        SpaceFirstZoneSteps(w, i, true);
    }
}

// Zone-first: zone i's cooling and heating airflows from its design loads at the supply
// temperatures, and the larger of the two as its airflow (governing 1 cooling, 2 heating).
void CDesignLoad::LargerZoneAirflow(SizingWork& w, std::int16_t i) {
    items::AirSystemData& as = *m_AirSystem;
    const items::ZoneData& zd = as.Zone(i);
    const items::ZoneSizingData& zs = as.ZoneSizing(i);
    w.ZoneClgCFM(i) =
        fnCFMFromLoad(Btuh(zs.MaxCoolingLoad()), zd.OccCoolingSetpoint(), w.TSupplyClg);
    w.ZoneHtgCFM(i) =
        fnCFMFromLoad(-Btuh(zs.MaxHeatingLoad()), zd.OccHeatingSetpoint(), w.TSupplyHtg);
    StopIfFailed(m_bError);
    const bool cooling = w.ZoneClgCFM(i) >= w.ZoneHtgCFM(i);
    w.ZoneCFM(i) = cooling ? w.ZoneClgCFM(i) : w.ZoneHtgCFM(i);
    w.ZoneGoverning(i) = cooling ? 1 : 2;
}

// Space-first: the zones' airflows from their spaces, then the system carries the zones' sum
// (in zone order) before the duct's leakage.
void CDesignLoad::SumSpacesIntoZones(SizingWork& w, std::int16_t leak) {
    SumSpacesIntoZones(w);
    for (std::int16_t i = 1; i <= w.nZones; ++i) w.SystemCFM = AddTo(w.SystemCFM, w.ZoneCFM(i));
    w.SystemCFM = fnCFMBeforeLeakage(w.SystemCFM, leak);
}

// ---- Constant volume, types 1 and 2.

void CDesignLoad::SizeCVBothOrNone(SizingWork& w) {
    items::AirSystemData& as = *m_AirSystem;
    const std::int16_t leak = as.SupplyDuct().LeakagePercent();
    w.TSupplyHtg = as.HeatingCoil().DesignValue();
    w.FanDesignMonth = -1;
    w.FanDesignHour = -1;
    const CoilDesignValueSpec spec = as.CoolingCoil().DesignValueSpec();
    if (w.spaceFirst) {
        if (spec == CoilDesignValueSpec::SupplyTemperature) {
            w.TSupplyClg = as.CoolingCoil().DesignValue();
            SizeCFMByPeakSpc(w.TSupplyClg, w.TSupplyHtg);
            StopIfFailed(m_bError);
            SumSpacesIntoZones(w, leak);
        } else if (SizesAirflow(spec)) {
            ShareDesignAirflow(w, spec, leak);
        }
        w.DesignVentCFM = fnVentilationSpec(1, w.nZones, w.SumSpaceReq, w.Governing, w.SpaceSums,
                                            w.Vent, w.ZoneCFM);
        SpaceCFMFeedback(w.ZoneCFM, w.ZoneMinCFM);
        ZoneCFMFeedback(w.ZoneCFM, w.SystemCFM);
        CheckLowTSupply2(w.TSupplyClg, w.SystemCFM, w.ZoneCFM);
        CheckVentCFM(w.DesignVentCFM, w.SystemCFM, w.TSupplyClg, w.TSupplyHtg, w.ZoneCFM,
                     w.ZoneTermFanCFM, w.VentRatio);
        ConstantVolumeMinimum(w);
        ConstantVolumeMinimum(w);
        SizeHeatingCoils(w.TSupplyClg, w.ZoneMinCFM, w.Reheat, w.HeatUnit);
        StopIfFailed(m_bError);
        return;
    }
    if (spec == CoilDesignValueSpec::SupplyTemperature) {
        w.TSupplyClg = as.CoolingCoil().DesignValue();
        for (std::int16_t i = 1; i <= w.nZones; ++i) {
            LargerZoneAirflow(w, i);
            ZoneFirstZoneSteps(w, i, true, true);
            w.SystemCFM = AddTo(w.SystemCFM, w.ZoneCFM(i));
        }
        w.SystemCFM = fnCFMBeforeLeakage(w.SystemCFM, leak);
    } else if (SizesAirflow(spec)) {
        w.TSupplyClg = fnMaxClgSupplyTemp();
        w.SystemCFM = DesignAirflow(as, spec);
        w.DeliveredCFM = fnCFMAfterLeakage(w.SystemCFM, leak);
        StopIfFailed(m_bError);
        for (std::int16_t i = 1; i <= w.nZones; ++i) {
            const items::ZoneSizingData& zs = as.ZoneSizing(i);
            w.ZoneCFM(i) =
                spec == CoilDesignValueSpec::Airflow
                    ? fnCFMByRatio(w.DeliveredCFM, Btuh(zs.MaxCoolingLoad()), w.SumZoneMaxClg)
                    : fnCFMByRatio(w.DeliveredCFM, zs.FloorArea(), as.SizingData().FloorArea());
            StopIfFailed(m_bError);
            w.ZoneGoverning(i) = 1;
            ZoneFirstZoneSteps(w, i, true, true);
            LowerToZoneNeed(w.TSupplyClg, Btuh(zs.MaxCoolingLoad()), w.ZoneCFM(i),
                            as.Zone(i).OccCoolingSetpoint());
        }
    }
    SizeSpaces(w.TSupplyClg, w.TSupplyHtg, w.ZoneCFM, w.ZoneGoverning);
    w.DesignVentCFM =
        fnVentilationSpec(1, w.nZones, w.SumSpaceReq, w.Governing, w.SpaceSums, w.Vent, w.ZoneCFM);
    SpaceCFMFeedback(w.ZoneCFM, w.ZoneMinCFM);
    CheckLowTSupply(w.TSupplyClg, w.SystemCFM, w.ZoneCFM);
    CheckVentCFM(w.DesignVentCFM, w.SystemCFM, w.TSupplyClg, w.TSupplyHtg, w.ZoneCFM,
                 w.ZoneTermFanCFM, w.VentRatio);
    ConstantVolumeMinimum(w);
    SizeHeatingCoils(w.TSupplyClg, w.ZoneMinCFM, w.Reheat, w.HeatUnit);
    StopIfFailed(m_bError);
}

void CDesignLoad::SizeCVOneCoil(SizingWork& w) {
    items::AirSystemData& as = *m_AirSystem;
    const std::int16_t leak = as.SupplyDuct().LeakagePercent();
    const bool coolingOnly = as.CoolingCoil().Present();
    const CoilDesignValueSpec spec = as.CoolingCoil().DesignValueSpec();
    if (coolingOnly) {
        w.FanDesignMonth = -1;
        w.FanDesignHour = -1;
    }
    // Space-first: the zones sum their spaces, each zone then takes its steps.
    const auto zoneSum = [&] {
        for (std::int16_t i = 1; i <= w.nZones; ++i) w.ZoneCFM(i) = 0.0f;
        SumSpacesIntoZones(w, leak);
    };
    if (w.spaceFirst) {
        if (coolingOnly) {
            if (spec == CoilDesignValueSpec::SupplyTemperature) {
                w.TSupplyClg = as.CoolingCoil().DesignValue();
                SizeCFMByPeakSpc(w.TSupplyClg, 0.0f);
                StopIfFailed(m_bError);
                zoneSum();
            } else if (SizesAirflow(spec)) {
                ShareDesignAirflow(w, spec, leak);
            }
            w.TSupplyHtg = as.HeatingCoil().DesignValue();
        } else {
            w.TSupplyClg = Sng(as.HeatingCoil().ResetSupplyTemp() - 1.0);
            w.TSupplyHtg = as.HeatingCoil().DesignValue();
            SizeCFMByPeakSpc(w.TSupplyClg, w.TSupplyHtg);
            StopIfFailed(m_bError);
            zoneSum();
        }
        w.DesignVentCFM = fnVentilationSpec(1, w.nZones, w.SumSpaceReq, w.Governing, w.SpaceSums,
                                            w.Vent, w.ZoneCFM);
        SpaceCFMFeedback(w.ZoneCFM, w.ZoneMinCFM);
        ZoneCFMFeedback(w.ZoneCFM, w.SystemCFM);
        if (coolingOnly) CheckLowTSupply2(w.TSupplyClg, w.SystemCFM, w.ZoneCFM);
        CheckVentCFM(w.DesignVentCFM, w.SystemCFM, w.TSupplyClg, w.TSupplyHtg, w.ZoneCFM,
                     w.ZoneTermFanCFM, w.VentRatio);
        ConstantVolumeMinimum(w);
        ConstantVolumeMinimum(w);
        SizeHeatingCoils(w.TSupplyClg, w.ZoneMinCFM, w.Reheat, w.HeatUnit);
        StopIfFailed(m_bError);
        return;
    }
    if (coolingOnly) {
        if (spec == CoilDesignValueSpec::SupplyTemperature) {
            w.TSupplyClg = as.CoolingCoil().DesignValue();
            for (std::int16_t i = 1; i <= w.nZones; ++i) {
                w.ZoneCFM(i) = fnCFMFromLoad(Btuh(as.ZoneSizing(i).MaxCoolingLoad()),
                                             as.Zone(i).OccCoolingSetpoint(), w.TSupplyClg);
                StopIfFailed(m_bError);
                w.ZoneGoverning(i) = 1;
                ZoneFirstZoneSteps(w, i, true, true);
                w.SystemCFM = AddTo(w.SystemCFM, w.ZoneCFM(i));
            }
            w.SystemCFM = fnCFMBeforeLeakage(w.SystemCFM, leak);
            if (w.nZones == 1) {
                w.FanDesignMonth = ZoneRec(m_run, 1).CoolingMonth;
                w.FanDesignHour = ZoneRec(m_run, 1).CoolingHour;
            }
        } else if (SizesAirflow(spec)) {
            w.TSupplyClg = fnMaxClgSupplyTemp();
            w.SystemCFM = DesignAirflow(as, spec);
            w.DeliveredCFM = fnCFMAfterLeakage(w.SystemCFM, leak);
            StopIfFailed(m_bError);
            for (std::int16_t i = 1; i <= w.nZones; ++i) {
                const items::ZoneSizingData& zs = as.ZoneSizing(i);
                CheckZoneLoad(zs.MaxCoolingLoad());
                StopIfFailed(m_bError);
                w.ZoneCFM(i) =
                    spec == CoilDesignValueSpec::Airflow
                        ? fnCFMByRatio(w.DeliveredCFM, Btuh(zs.MaxCoolingLoad()), w.SumZoneMaxClg)
                        : fnCFMByRatio(w.DeliveredCFM, zs.FloorArea(), as.SizingData().FloorArea());
                StopIfFailed(m_bError);
                w.ZoneGoverning(i) = 1;
                ZoneFirstZoneSteps(w, i, false, true);
                LowerToZoneNeed(w.TSupplyClg, Btuh(zs.MaxCoolingLoad()), w.ZoneCFM(i),
                                as.Zone(i).OccCoolingSetpoint());
            }
        }
        w.TSupplyHtg = as.HeatingCoil().DesignValue();
    } else {
        w.TSupplyClg = as.CoolingCoil().DesignValue();
        w.TSupplyHtg = as.HeatingCoil().DesignValue();
        w.FanDesignMonth = 0;
        w.FanDesignHour = 0;
        w.SystemCFM = 0.0f;
        for (std::int16_t i = 1; i <= w.nZones; ++i) {
            w.ZoneCFM(i) = fnCFMFromLoad(-Btuh(as.ZoneSizing(i).MaxHeatingLoad()),
                                         as.Zone(i).OccHeatingSetpoint(), w.TSupplyHtg);
            StopIfFailed(m_bError);
            w.ZoneGoverning(i) = 2;
            ZoneFirstZoneSteps(w, i, false, true);
            w.SystemCFM = AddTo(w.SystemCFM, w.ZoneCFM(i));
        }
        w.SystemCFM = fnCFMBeforeLeakage(w.SystemCFM, leak);
    }
    SizeSpaces(w.TSupplyClg, w.TSupplyHtg, w.ZoneCFM, w.ZoneGoverning);
    w.DesignVentCFM =
        fnVentilationSpec(1, w.nZones, w.SumSpaceReq, w.Governing, w.SpaceSums, w.Vent, w.ZoneCFM);
    SpaceCFMFeedback(w.ZoneCFM, w.ZoneMinCFM);
    if (coolingOnly) CheckLowTSupply(w.TSupplyClg, w.SystemCFM, w.ZoneCFM);
    CheckVentCFM(w.DesignVentCFM, w.SystemCFM, w.TSupplyClg, w.TSupplyHtg, w.ZoneCFM,
                 w.ZoneTermFanCFM, w.VentRatio);
    ConstantVolumeMinimum(w);
    SizeHeatingCoils(w.TSupplyClg, w.ZoneMinCFM, w.Reheat, w.HeatUnit);
    StopIfFailed(m_bError);
}

// ---- Multizone, bypass multizone, constant-volume dual duct (types 3, 4, 5).

void CDesignLoad::SizeMultizone(SizingWork& w) {
    items::AirSystemData& as = *m_AirSystem;
    const std::int16_t leak = as.SupplyDuct().LeakagePercent();
    w.TSupplyClg = as.CoolingCoil().DesignValue();
    w.TSupplyHtg = as.HeatingCoil().DesignValue();
    if (w.spaceFirst) {
        SizeCFMByPeakSpc(w.TSupplyClg, w.TSupplyHtg);
        StopIfFailed(m_bError);
        SumSpacesIntoZones(w, leak);
        w.DesignVentCFM = fnVentilationSpec(1, w.nZones, w.SumSpaceReq, w.Governing, w.SpaceSums,
                                            w.Vent, w.ZoneCFM);
        SpaceCFMFeedback(w.ZoneCFM, w.ZoneMinCFM);
        ZoneCFMFeedback(w.ZoneCFM, w.SystemCFM);
    } else {
        for (std::int16_t i = 1; i <= w.nZones; ++i) {
            LargerZoneAirflow(w, i);
            ZoneFirstZoneSteps(w, i, true, true);
            w.SystemCFM = AddTo(w.SystemCFM, w.ZoneCFM(i));
        }
        w.SystemCFM = fnCFMBeforeLeakage(w.SystemCFM, leak);
        SizeSpaces(w.TSupplyClg, w.TSupplyHtg, w.ZoneCFM, w.ZoneGoverning);
        w.DesignVentCFM = fnVentilationSpec(1, w.nZones, w.SumSpaceReq, w.Governing, w.SpaceSums,
                                            w.Vent, w.ZoneCFM);
        SpaceCFMFeedback(w.ZoneCFM, w.ZoneMinCFM);
    }
    CheckVentCFM(w.DesignVentCFM, w.SystemCFM, w.TSupplyClg, w.TSupplyHtg, w.ZoneCFM,
                 w.ZoneTermFanCFM, w.VentRatio);
    ConstantVolumeMinimum(w);
    SizeHeatingCoils(w.TSupplyClg, w.ZoneMinCFM, w.Reheat, w.HeatUnit);
    StopIfFailed(m_bError);
    if (w.nZones == 1) {
        w.FanDesignMonth = ZoneRec(m_run, 1).CoolingMonth;
        w.FanDesignHour = ZoneRec(m_run, 1).CoolingHour;
    } else {
        w.FanDesignMonth = -1;
        w.FanDesignHour = -1;
    }
}

// ---- Four-pipe induction (type 7): the primary airflow is the ventilation airflow.

void CDesignLoad::SizeInduction(SizingWork& w) {
    items::AirSystemData& as = *m_AirSystem;
    w.TSupplyClg = as.CoolingCoil().DesignValue();
    w.TSupplyTermClg = w.TSupplyClg;
    w.SystemCFM = 0.0f;
    SizeCFMByPeakSpc(w.TSupplyClg, w.TSupplyClg);
    StopIfFailed(m_bError);
    w.DesignVentCFM =
        fnVentilationSpec(1, w.nZones, w.SumSpaceReq, w.Governing, w.SpaceSums, w.Vent, w.ZoneCFM);
    StopIfFailed(m_bError);
    long k = 0;
    for (std::int16_t i = 1; i <= w.nZones; ++i) {
        const items::ZoneData& zd = as.Zone(i);
        w.ZoneCFM(i) = 0.0f;
        for (int j = 1; j <= zd.SpaceCount(); ++j) {
            SpaceDesignRecord& r = SpaceRec(m_run, ++k);
            r.AirFlow = r.VentAirflow;
            w.ZoneCFM(i) =
                AddTo(w.ZoneCFM(i), static_cast<double>(zd.SpaceMultiplier(j)) * r.AirFlow);
        }
        // The primary air drives the units: it induces the room air over their coils and
        // carries the cooling the terminal temperature is sized from. A zone without it
        // (no outdoor air, no exhaust) would be given the 1 cfm floor and a coil air
        // temperature of thousands of degrees below zero; no unit moves any air there.
        if (std::max(w.ZoneCFM(i), zd.ExhaustAirflow()) < 1.0f) RaiseDL(dleNoPrimaryAir);
        if (w.spaceFirst)
            SpaceFirstZoneSteps(w, i, false);
        else
            ZoneFirstZoneSteps(w, i, true, false);
        w.ZoneMinCFM(i) = w.ZoneCFM(i);
        w.ZoneTermFanCFM(i) = w.ZoneCFM(i);
        LowerToZoneNeed(w.TSupplyTermClg, InductionCoolingNeed(i, w.ZoneCFM(i), w.TSupplyClg),
                        w.ZoneCFM(i), zd.OccCoolingSetpoint());
        w.SystemCFM = AddTo(w.SystemCFM, w.ZoneCFM(i));
    }
    w.SystemCFM = fnCFMBeforeLeakage(w.SystemCFM, as.SupplyDuct().LeakagePercent());
    w.DesignVentCFM = w.SystemCFM;
    SizeHeatingCoils(InductionPrimaryHeatingTemp(w.TSupplyClg), w.ZoneMinCFM, w.Reheat, w.HeatUnit);
    StopIfFailed(m_bError);
    w.FanDesignMonth = -1;
    w.FanDesignHour = -1;
}

// The primary air of an induction system is outdoor air, and its central heating coil does not
// run: at the winter design condition the units receive it as cold as the outdoor air, or as
// warm as a preheat coil leaves it, not at the cooling supply temperature. Their heating coils
// temper it from there.
float CDesignLoad::InductionPrimaryHeatingTemp(float tSupplyClg) const {
    if (!m_objWeather) return tSupplyClg;
    float primary = m_objWeather->WinterDesignDB();
    const items::PreconditioningCoilData& preheat = m_AirSystem->PreheatCoil();
    if (preheat.Present()) primary = std::max(primary, preheat.Setpoint());
    return std::min(tSupplyClg, primary);
}

// ---- Dual-duct VAV and VVT (types 9, 10, 11); type 10 adds the hot-deck fan.

void CDesignLoad::SizeDualDuct(SizingWork& w) {
    items::AirSystemData& as = *m_AirSystem;
    w.TSupplyClg = as.CoolingCoil().DesignValue();
    w.TSupplyHtg = as.HeatingCoil().DesignValue();
    // The hot-deck airflow that heats the zone and makes up for the cooling of its minimum
    // cold-deck airflow at the heating setpoint.
    const auto hotDeck = [&](std::int16_t i) {
        if (as.General().SystemType() != SystemType::TwoFanDualDuctVAV) return;
        const items::ZoneData& zd = as.Zone(i);
        const float qMin = fnLoadFromCFM(w.ZoneMinCFM(i), zd.OccHeatingSetpoint(), w.TSupplyClg);
        StopIfFailed(m_bError);
        const float qHot =
            Sng(-(static_cast<double>(Btuh(as.ZoneSizing(i).MaxHeatingLoad())) + qMin));
        const float vHot = fnCFMFromLoad(qHot, zd.OccHeatingSetpoint(), w.TSupplyHtg);
        StopIfFailed(m_bError);
        // A deck no zone asks heat of may carry no air, its heating coil or not: the design
        // day's boxes then mix no hot air and the coil stands idle.
        if (qHot > 0.0f) w.HotDeckAsked = true;
        w.HotDeckCFM = AddTo(w.HotDeckCFM, vHot);
    };
    if (w.spaceFirst) {
        SizeCFMByPeakSpc(w.TSupplyClg, w.TSupplyHtg);
        StopIfFailed(m_bError);
        for (std::int16_t i = 1; i <= w.nZones; ++i) {
            const items::ZoneData& zd = as.Zone(i);
            for (std::int16_t j = 1; j <= zd.SpaceCount(); ++j) {
                const std::int16_t k = fnSpaceRefNum(i, j);
                StopIfFailed(m_bError);
                w.ZoneCFM(i) = AddTo(w.ZoneCFM(i), static_cast<double>(zd.SpaceMultiplier(j)) *
                                                       SpaceRec(m_run, k).AirFlow);
            }
            SpaceFirstZoneSteps(w, i, false);
            w.ZoneTermFanCFM(i) = 0.0f;
            hotDeck(i);
        }
    } else {
        for (std::int16_t i = 1; i <= w.nZones; ++i) {
            LargerZoneAirflow(w, i);
            ZoneFirstZoneSteps(w, i, true, false);
            w.ZoneTermFanCFM(i) = 0.0f;
            hotDeck(i);
        }
    }
    FindMaxCFM(w.ZoneCFM, w.ZoneMinCFM, w.SystemCFM, w.FanDesignMonth, w.FanDesignHour);
    StopIfFailed(m_bError);
    const std::int16_t leak = as.SupplyDuct().LeakagePercent();
    w.SystemCFM = fnCFMBeforeLeakage(w.SystemCFM, leak);
    w.HotDeckCFM = fnCFMBeforeLeakage(w.HotDeckCFM, leak);
    if (!w.spaceFirst) SizeSpaces(w.TSupplyClg, w.TSupplyHtg, w.ZoneCFM, w.ZoneGoverning);
    w.DesignVentCFM =
        fnVentilationSpec(1, w.nZones, w.SumSpaceReq, w.Governing, w.SpaceSums, w.Vent, w.ZoneCFM);
    CheckVentCFM(w.DesignVentCFM, w.SystemCFM, w.TSupplyClg, w.TSupplyHtg, w.ZoneCFM,
                 w.ZoneTermFanCFM, w.VentRatio);
    SizeHeatingCoils(w.TSupplyClg, w.ZoneMinCFM, w.Reheat, w.HeatUnit);
    StopIfFailed(m_bError);
}

// ---- VAV (type 8): the terminal minimum stays apart from the zone airflow; a series box's fan
// heat is added to the load that sizes its airflow, a parallel box's fan follows heating.

void CDesignLoad::SizeVAV(SizingWork& w) {
    items::AirSystemData& as = *m_AirSystem;
    w.TSupplyClg = as.CoolingCoil().DesignValue();
    w.TSupplyHtg = as.HeatingCoil().DesignValue();
    const auto coolingCFM = [&](std::int16_t i, float extra) {
        const float cfm =
            fnCFMFromLoad(Sng(static_cast<double>(Btuh(as.ZoneSizing(i).MaxCoolingLoad())) + extra),
                          as.Zone(i).OccCoolingSetpoint(), w.TSupplyClg);
        StopIfFailed(m_bError);
        return cfm;
    };
    const auto parallelFan = [&](std::int16_t i) {
        const items::ZoneData& zd = as.Zone(i);
        w.ZoneTermFanCFM(i) = fnCFMFromLoad(-Btuh(as.ZoneSizing(i).MaxHeatingLoad()),
                                            zd.UnoccHeatingSetpoint(), zd.TerminalSupplyTemp());
        StopIfFailed(m_bError);
        w.ZoneTermFanCFM(i) = SngGreaterOf(w.ZoneTermFanCFM(i), 1.0f);
    };
    // The series box: size with the fan's heat until that heat settles.
    const auto seriesBox = [&](std::int16_t i, const auto& pass) {
        const items::ZoneData& zd = as.Zone(i);
        float q = 0.0f;
        for (int passes = 1;; ++passes) {
            const float previous = q;
            pass(q);
            const float kW = fnFanMotorKW(zd.TerminalFanSpec(), zd.TerminalFanValue(),
                                          zd.TerminalFanEfficiency(), w.ZoneCFM(i));
            StopIfFailed(m_bError);
            q = Sng(static_cast<double>(kW) * 3412.121);
            if (q < 1.0f) break;
            if (Sng(std::fabs(static_cast<double>(q) - previous) / q) < 0.001f) break;
            // A fan whose heat grows faster than the airflow it needs never settles.
            if (passes >= 1000)
                Raise(errOverflow, "The airflow of a series fan-powered box does not settle.");
        }
        w.ZoneTermFanCFM(i) = w.ZoneCFM(i);
    };
    // Space-first: every space's airflow from its own peak loads, which the zones then sum (left
    // out, every space kept the 0 it started with and every zone fell to the 1-cfm floor).
    if (w.spaceFirst) {
        SizeCFMByPeakSpc(w.TSupplyClg, w.TSupplyHtg);
        StopIfFailed(m_bError);
    }
    for (std::int16_t i = 1; i <= w.nZones; ++i) {
        const items::ZoneData& zd = as.Zone(i);
        const SupplyTerminal type = zd.TerminalType();
        if (w.spaceFirst) {
            float sum = 0.0f;
            for (std::int16_t j = 1; j <= zd.SpaceCount(); ++j) {
                const std::int16_t k = fnSpaceRefNum(i, j);
                StopIfFailed(m_bError);
                sum = AddTo(
                    sum, static_cast<double>(zd.SpaceMultiplier(j)) * SpaceRec(m_run, k).AirFlow);
            }
            if (type == SupplyTerminal::SeriesFanPoweredBox) {
                seriesBox(i, [&](float q) { w.ZoneCFM(i) = SngGreaterOf(sum, coolingCFM(i, q)); });
            } else if (type == SupplyTerminal::ParallelFanPoweredBox) {
                w.ZoneCFM(i) = sum;
                parallelFan(i);
            } else {
                w.ZoneCFM(i) = sum;
                w.ZoneTermFanCFM(i) = 0.0f;
            }
            SpaceFirstZoneSteps(w, i, false);
        } else {
            w.ZoneGoverning(i) = 1;
            const auto steps = [&](float q) {
                w.ZoneCFM(i) = coolingCFM(i, q);
                ZoneFirstZoneSteps(w, i, true, false);
            };
            if (type == SupplyTerminal::VAVBox || type == SupplyTerminal::VAVBoxReheat) {
                steps(0.0f);
                w.ZoneTermFanCFM(i) = 0.0f;
            } else if (type == SupplyTerminal::SeriesFanPoweredBox) {
                seriesBox(i, steps);
            } else if (type == SupplyTerminal::ParallelFanPoweredBox) {
                steps(0.0f);
                parallelFan(i);
            }
        }
    }
    FindMaxCFM(w.ZoneCFM, w.ZoneMinCFM, w.SystemCFM, w.FanDesignMonth, w.FanDesignHour);
    StopIfFailed(m_bError);
    w.SystemCFM = fnCFMBeforeLeakage(w.SystemCFM, as.SupplyDuct().LeakagePercent());
    if (!w.spaceFirst) SizeSpaces(w.TSupplyClg, w.TSupplyHtg, w.ZoneCFM, w.ZoneGoverning);
    w.DesignVentCFM =
        fnVentilationSpec(1, w.nZones, w.SumSpaceReq, w.Governing, w.SpaceSums, w.Vent, w.ZoneCFM);
    if (w.spaceFirst) SpaceCFMFeedback(w.ZoneCFM, w.ZoneMinCFM);
    CheckVentCFM(w.DesignVentCFM, w.SystemCFM, w.TSupplyClg, w.TSupplyHtg, w.ZoneCFM,
                 w.ZoneTermFanCFM, w.VentRatio);
    SizeHeatingCoils(w.TSupplyClg, w.ZoneMinCFM, w.Reheat, w.HeatUnit);
    StopIfFailed(m_bError);
}

}  // namespace m44::designload
