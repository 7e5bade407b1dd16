// The sizing branch of the terminal-unit systems (fan coils, DX fan coils, water-source heat
// pumps): zone airflows by the terminal coils, then the zone-by-zone ventilation that the
// central ventilation fan moves, and the terminal fans' power.
#include "engines/design_load/sizing/SizingWork.h"

namespace m44::designload {

void CDesignLoad::SizeTerminalUnits(SizingWork& w) {
    items::AirSystemData& as = *m_AirSystem;
    const bool c = as.CoolingCoil().Present();
    const bool h = as.HeatingCoil().Present();
    const CoilDesignValueSpec spec = as.CoolingCoil().DesignValueSpec();
    // Step S: the supply temperature each zone needs at its airflow, not below 35 F.
    const auto stepS = [&](std::int16_t i) {
        LowerToZoneNeed(w.TSupplyClg, Btuh(as.ZoneSizing(i).MaxCoolingLoad()), w.ZoneCFM(i),
                        as.Zone(i).OccCoolingSetpoint());
        w.TSupplyClg = SngGreaterOf(w.TSupplyClg, 35.0f);
    };
    // The cooling design value given as an airflow (1) or an airflow per floor area (2).
    const auto airflowGiven = [&] {
        w.TSupplyClg = fnMaxClgSupplyTemp();
        StopIfFailed(m_bError);
        for (std::int16_t i = 1; i <= w.nZones; ++i) {
            w.ZoneGoverning(i) = 1;
            w.ZoneCFM(i) = spec == CoilDesignValueSpec::Airflow
                               ? as.CoolingCoil().DesignValue()
                               : Sng(static_cast<double>(as.ZoneSizing(i).FloorArea()) *
                                     as.CoolingCoil().DesignValue());
            ZoneFirstZoneSteps(w, i, true, true);
            stepS(i);
        }
    };
    if (w.spaceFirst) {
        // Every coil configuration takes the same steps; only the peak rule tells them apart.
        w.TSupplyHtg = as.HeatingCoil().DesignValue();
        w.TSupplyClg = as.CoolingCoil().DesignValue();
        SizeCFMByPeakSpc(w.TSupplyClg, w.TSupplyHtg);
        StopIfFailed(m_bError);
        SumSpacesIntoZones(w);
    } else if (c == h) {
        w.TSupplyHtg = as.HeatingCoil().DesignValue();
        if (spec == CoilDesignValueSpec::SupplyTemperature) {
            w.TSupplyClg = as.CoolingCoil().DesignValue();
            for (std::int16_t i = 1; i <= w.nZones; ++i) {
                LargerZoneAirflow(w, i);
                ZoneFirstZoneSteps(w, i, true, true);
            }
        } else if (SizesAirflow(spec)) {
            airflowGiven();
        }
    } else if (c) {
        w.TSupplyHtg = as.HeatingCoil().DesignValue();
        if (spec == CoilDesignValueSpec::SupplyTemperature) {
            w.TSupplyClg = as.CoolingCoil().DesignValue();
            for (std::int16_t i = 1; i <= w.nZones; ++i) {
                w.ZoneGoverning(i) = 1;
                w.ZoneCFM(i) = fnCFMFromLoad(Btuh(as.ZoneSizing(i).MaxCoolingLoad()),
                                             as.Zone(i).OccCoolingSetpoint(), w.TSupplyClg);
                StopIfFailed(m_bError);
                ZoneFirstZoneSteps(w, i, true, true);
            }
        } else if (SizesAirflow(spec)) {
            airflowGiven();
        }
    } else {
        w.TSupplyHtg = as.HeatingCoil().DesignValue();
        w.TSupplyClg = as.CoolingCoil().DesignValue();
        for (std::int16_t i = 1; i <= w.nZones; ++i) {
            w.ZoneGoverning(i) = 2;
            w.ZoneCFM(i) = fnCFMFromLoad(-Btuh(as.ZoneSizing(i).MaxHeatingLoad()),
                                         as.Zone(i).OccHeatingSetpoint(), w.TSupplyHtg);
            StopIfFailed(m_bError);
            ZoneFirstZoneSteps(w, i, true, true);
        }
    }
    SizeTerminalVentilation(w);
}

void CDesignLoad::SizeTerminalVentilation(SizingWork& w) {
    items::AirSystemData& as = *m_AirSystem;
    w.SumSpaceReq = 0.0f;
    w.DesignVentCFM = 0.0f;
    if (!w.spaceFirst) SizeSpaces(w.TSupplyClg, w.TSupplyHtg, w.ZoneCFM, w.ZoneGoverning);
    StopIfFailed(m_bError);
    w.SpaceSums = {0.0f, 0.0f};
    for (std::int16_t i = 1; i <= w.nZones; ++i) {
        float zoneReq = 0.0f;
        w.ZoneTermFanCFM(i) =
            fnVentilationSpec(i, i, zoneReq, w.Governing, w.ZoneSpaceSums, w.Vent, w.ZoneCFM);
        StopIfFailed(m_bError);
        w.SumSpaceReq = AddTo(w.SumSpaceReq, zoneReq);
        w.DesignVentCFM = AddTo(w.DesignVentCFM, w.ZoneTermFanCFM(i));
        w.SpaceSums[0] = AddTo(w.SpaceSums[0], w.ZoneSpaceSums[0]);
        w.SpaceSums[1] = AddTo(w.SpaceSums[1], w.ZoneSpaceSums[1]);
    }
    w.Vent.ReqdOA = {w.DesignVentCFM, w.DesignVentCFM};
    if (w.spaceFirst) SpaceCFMFeedback(w.ZoneCFM, w.ZoneMinCFM);
    StopIfFailed(m_bError);
    bool raised = false;
    for (std::int16_t i = 1; i <= w.nZones; ++i) {
        if (!(w.ZoneCFM(i) < w.ZoneTermFanCFM(i))) continue;
        if (w.spaceFirst)
            for (std::int16_t j = 1; j <= as.Zone(i).SpaceCount(); ++j) {
                SpaceDesignRecord& r = SpaceRec(m_run, fnSpaceRefNum(i, j));
                r.AirFlow = fnCFMByRatio(r.AirFlow, w.ZoneTermFanCFM(i), w.ZoneCFM(i));
                StopIfFailed(m_bError);
            }
        w.ZoneCFM(i) = w.ZoneTermFanCFM(i);
        raised = true;
    }
    if (raised && SizesAirflow(as.CoolingCoil().DesignValueSpec())) {
        w.TSupplyClg = fnMaxClgSupplyTemp();
        StopIfFailed(m_bError);
        for (std::int16_t i = 1; i <= w.nZones; ++i)
            LowerToZoneNeed(w.TSupplyClg, Btuh(as.ZoneSizing(i).MaxCoolingLoad()), w.ZoneCFM(i),
                            as.Zone(i).OccCoolingSetpoint());
    }
    w.SystemCFM = w.DesignVentCFM;
    TerminalFanPowers(w);
    w.FanDesignMonth = -1;
    w.FanDesignHour = -1;
}

void CDesignLoad::TerminalFanPowers(const SizingWork& w) {
    const items::AirSystemData& as = *m_AirSystem;
    for (std::int16_t i = 1; i <= w.nZones; ++i) {
        const items::ZoneData& zd = as.Zone(i);
        TerminalSizingRecord& ts = ZoneRec(m_run, i);
        ts.FanMotorKW = fnFanMotorKW(zd.TerminalFanSpec(), zd.TerminalFanValue(),
                                     zd.TerminalFanEfficiency(), w.ZoneCFM(i));
        ts.FanMotorBHP = fnFanMotorBHP(ts.FanMotorKW);
        StopIfFailed(m_bError);
    }
}

}  // namespace m44::designload
