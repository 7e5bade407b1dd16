// User-defined sizing, and the results of every sizing path: the air system's zone and system
// sizing data, the fan and ventilation parts of the sizing summary, the terminal records and
// the space results.
#include "engines/design_load/sizing/SizingWork.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::designload {

// The sizing the user entered: temperatures and airflows as given, the rest derived from them.
void CDesignLoad::UserDefinedSizing(float totalExhaust) {
    Guard("UserDefinedSizing()", [&] {
        items::AirSystemData& as = *m_AirSystem;
        const items::SystemSizingData& sd = as.SizingData();
        SizingWork w;
        w.TotalExhaust = totalExhaust;
        w.SizeLists(as.General().NumberOfZones());
        const SystemType type = as.General().SystemType();
        if (IsTerminalUnitSystem(type)) {
            w.TSupplyClg = sd.CoolingSupplyTemp();
            w.TSupplyHtg = sd.HeatingSupplyTemp();
            float sum = 0.0f;
            for (std::int16_t i = 1; i <= w.nZones; ++i) {
                const items::ZoneSizingData& zs = as.ZoneSizing(i);
                w.ZoneTermFanCFM(i) = zs.TerminalFanAirflow();
                w.ZoneCFM(i) = SngGreaterOf(zs.SupplyAirflow(), w.ZoneTermFanCFM(i));
                sum = AddTo(sum, w.ZoneTermFanCFM(i));
                w.ZoneGoverning(i) = 3;
            }
            w.SystemCFM = w.DesignVentCFM = sum;
            CAVDamperPosition(w.ZoneCFM, w.ZoneMinCFM);
            SizeSpaces(w.TSupplyClg, w.TSupplyHtg, w.ZoneCFM, w.ZoneGoverning);
            StopIfFailed(m_bError);
            TerminalFanPowers(w);
        } else if (type == SystemType::TemperingVentilation) {
            w.SystemCFM = w.DesignVentCFM = sd.SupplyAirflow();
        } else if (IsCentralSystem(type)) {
            w.TSupplyClg = as.CoolingCoil().Present()
                               ? sd.CoolingSupplyTemp()
                               : Sng(as.HeatingCoil().ResetSupplyTemp() - 1.0);
            w.TSupplyHtg = sd.HeatingSupplyTemp();
            w.SystemCFM = sd.SupplyAirflow();
            w.HotDeckCFM = sd.HotDeckAirflow();
            w.DesignVentCFM = sd.VentilationAirflow();
            for (std::int16_t i = 1; i <= w.nZones; ++i) {
                const items::ZoneSizingData& zs = as.ZoneSizing(i);
                w.ZoneCFM(i) = zs.SupplyAirflow();
                w.Reheat(i) = Btuh(zs.ReheatCoilCapacity());
                w.HeatUnit(i) = Btuh(zs.HeatingUnitCapacity());
                ZoneMinimum(w, i);
                w.ZoneMinCFM(i) = SngLesserOf(w.ZoneMinCFM(i), w.ZoneCFM(i));
                switch (as.Zone(i).TerminalType()) {
                    case SupplyTerminal::ParallelFanPoweredBox:
                        w.ZoneTermFanCFM(i) = zs.TerminalFanAirflow();
                        break;
                    case SupplyTerminal::SeriesFanPoweredBox:
                    case SupplyTerminal::Induction:
                        w.ZoneTermFanCFM(i) = w.ZoneCFM(i);
                        break;
                    default:
                        w.ZoneTermFanCFM(i) = 0.0f;
                        break;
                }
                w.ZoneGoverning(i) = 3;
            }
            if (type == SystemType::FourPipeInduction) {
                w.TSupplyTermClg = w.TSupplyClg;
                for (std::int16_t i = 1; i <= w.nZones; ++i)
                    LowerToZoneNeed(w.TSupplyTermClg,
                                    InductionCoolingNeed(i, w.ZoneCFM(i), w.TSupplyClg),
                                    w.ZoneCFM(i), as.Zone(i).OccCoolingSetpoint());
            }
            if (HasConstantZoneAirflow(type)) CAVDamperPosition(w.ZoneCFM, w.ZoneMinCFM);
            SizeSpaces(w.TSupplyClg, w.TSupplyHtg, w.ZoneCFM, w.ZoneGoverning);
            StopIfFailed(m_bError);
        }
        const bool zero = fnCheckZeroAirflows(w.ZoneCFM, w.ZoneTermFanCFM, w.SystemCFM,
                                              w.HotDeckCFM, w.DesignVentCFM);
        StopIfFailed(m_bError);
        if (zero) RaiseDL(dleNoAirflow);
        w.FanDesignMonth = -1;
        w.FanDesignHour = -1;
        AssignSizingResults(w);
    });
}

void CDesignLoad::AssignSizingResults(const SizingWork& w) {
    Guard("AssignSizingResults()", [&] {
        items::AirSystemData& as = *m_AirSystem;
        SSAirRecord& rec = m_run.SysSizing;
        const double P = m_sngBaroPressure;
        const int zones = as.General().NumberOfZones();
        for (int z = 1; z <= zones; ++z) {
            items::ZoneSizingData& zs = as.ZoneSizing(z);
            zs.SetSupplyAirflow(w.ZoneCFM(z));
            zs.SetMinimumAirflow(SngGreaterOf(w.ZoneMinCFM(z), Sng(0.01 * w.ZoneCFM(z))));
            zs.SetReheatCoilCapacity(Thousands(w.Reheat(z)));
            zs.SetHeatingUnitCapacity(Thousands(w.HeatUnit(z)));
            zs.SetTerminalFanAirflow(w.ZoneTermFanCFM(z));
            zs.SetTermCoolingLoad(0.0f);
            zs.SetTermHeatingLoad(0.0f);
        }
        items::SystemSizingData& sd = as.SizingData();
        sd.SetCoolingSupplyTemp(w.TSupplyClg);
        sd.SetTermCoolingSupplyTemp(w.TSupplyTermClg);
        sd.SetExhaustAirflow(w.TotalExhaust);
        sd.SetHeatingSupplyTemp(w.TSupplyHtg);
        sd.SetSupplyAirflow(w.SystemCFM);
        sd.SetHotDeckAirflow(w.HotDeckCFM);
        sd.SetVentilationAirflow(w.DesignVentCFM);

        const auto perArea = [&](float cfm, float& field) {
            const float area = as.SizingData().FloorArea();
            if (area > 0.0f) field = Sng(Div(cfm, area));
        };
        const auto fan = [&](const items::FanData& f, float cfm, float& kW, float& bhp,
                             float& statik) {
            kW = fnFanMotorKW(f.PerformanceSpec(), f.Value(), f.Efficiency(), cfm);
            bhp = fnFanMotorBHP(kW);
            statik = fnFanStatic(f.PerformanceSpec(), f.Value());
            StopIfFailed(m_bError);
        };
        const float stdSupply = Sng(static_cast<double>(w.SystemCFM) * P / 14.696);
        if (as.SupplyFan().Present()) {
            rec.SupplyFanUsed = -1;
            rec.SupplyFanStdCFM = stdSupply;
            rec.SupplyFanMonth = w.FanDesignMonth;
            rec.SupplyFanHour = w.FanDesignHour;
            fan(as.SupplyFan(), w.SystemCFM, rec.SupplyFanKW, rec.SupplyFanBHP,
                rec.SupplyFanStatic);
            perArea(w.SystemCFM, rec.SupplyFanFlowPerArea);
        }
        if (as.HotDeckFan().Present()) {
            rec.SupplyFan2Used = -1;
            rec.SupplyFan2StdCFM = Sng(static_cast<double>(w.HotDeckCFM) * P / 14.696);
            rec.SupplyFan2Month = DesHtg;
            rec.SupplyFan2Hour = 0;
            fan(as.HotDeckFan(), w.HotDeckCFM, rec.SupplyFan2KW, rec.SupplyFan2BHP,
                rec.SupplyFan2Static);
            perArea(w.HotDeckCFM, rec.SupplyFan2FlowPerArea);
        }
        if (as.ReturnFan().Present()) {
            rec.ReturnFanUsed = -1;
            rec.ReturnFanCFM = w.SystemCFM;
            rec.ReturnFanStdCFM = stdSupply;
            rec.ReturnFanMonth = w.FanDesignMonth;
            rec.ReturnFanHour = w.FanDesignHour;
            fan(as.ReturnFan(), w.SystemCFM, rec.ReturnFanKW, rec.ReturnFanBHP,
                rec.ReturnFanStatic);
            perArea(w.SystemCFM, rec.ReturnFanFlowPerArea);
        }
        const SystemType type = as.General().SystemType();
        if (!as.Ventilation().CommonVentSystem() && HasZoneEquipment(type)) {
            rec.VentDataUsed = 0;
        } else {
            rec.VentDataUsed = -1;
            rec.DesignVentCFM = w.DesignVentCFM;
            rec.DesignVentCFMperPerson =
                m_sngSysMaxPeople > 0.1f
                    ? Sng(w.DesignVentCFM / static_cast<double>(m_sngSysMaxPeople))
                    : 0.0f;
            const float area = as.SizingData().FloorArea();
            rec.DesignVentCFMperSqft =
                area > 0.5f ? Sng(w.DesignVentCFM / static_cast<double>(area)) : 0.0f;
        }
        for (std::size_t i = 0; i < 2; ++i) {
            rec.XFraction[i] = w.Vent.X[i];
            rec.YFraction[i] = w.Vent.Y[i];
            rec.ZFraction[i] = w.Vent.Z[i];
            rec.CriticalSpace[i] = FixedWidth(w.Vent.Critical[i], 24);
            rec.ReqdOACFM[i] = w.Vent.ReqdOA[i];
            rec.ZoneSizingCFM[i] = w.SpaceSums[i];
        }
        rec.VentSizingMethod = as.Ventilation().SizingMethod();
        rec.VentDesCondition = w.Governing;
        rec.UncorrVentCFM = w.SumSpaceReq;
        for (int z = 1; z <= zones; ++z) {
            const items::ZoneData& zd = as.Zone(z);
            if (zd.HeatingUnitType() != ZoneHeatingUnit::None) rec.ZoneHtgUsed = -1;
            if (zd.HasReheatCoil())
                rec.TermReheatUsed = type == SystemType::FourPipeInduction ? 0 : -1;
        }
        const bool terminal = type == SystemType::FourPipeInduction || HasZoneEquipment(type);
        rec.TermCoolUsed = terminal ? -1 : 0;
        rec.TermHeatUsed = terminal ? -1 : 0;
        if (IsCentralSystem(type) && type != SystemType::FourPipeInduction) {
            const float dT = as.SizingData().HotWaterDeltaT();
            const HeatSource unitSource = as.ZoneComponents().ZoneUnitHeatSource();
            const HeatSource termSource = as.ZoneComponents().TerminalHeatSource();
            for (int z = 1; z <= zones; ++z) {
                TerminalSizingRecord& ts = ZoneRec(m_run, z);
                ts.CoolingCoilTot = 0.0f;
                ts.HeatingCoilTot = w.Reheat(z);
                ts.SpaceHtgGPM = TakesHotWater(unitSource) ? fnWaterGPM(w.HeatUnit(z), dT) : -1.0f;
                ts.HeatingGPM = TakesHotWater(termSource) ? fnWaterGPM(w.Reheat(z), dT) : -1.0f;
                StopIfFailed(m_bError);
            }
        }
    });
}

// Copies each sized space record into its zone's space result.
void CDesignLoad::AssignSpcDesign() {
    Guard("AssignSpcDesign()", [&] {
        long k = 0;
        const int zones = m_AirSystem->General().NumberOfZones();
        for (int z = 1; z <= zones; ++z) {
            auto zone = m_DLZones.Item(z);
            for (std::int16_t j = 1; j <= m_AirSystem->Zone(z).SpaceCount(); ++j) {
                auto space = zone->DLSpace(j);
                if (!space || !space->Space()) Raise(errObjectVariableNotSet);
                space->Space()->SetStruct(SpaceRec(m_run, ++k));
            }
        }
    });
}

}  // namespace m44::designload
