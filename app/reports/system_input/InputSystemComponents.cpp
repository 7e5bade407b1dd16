// Chapters 1 and 2 of an air system's input data: general details, then the central
// components (ventilation, economizer, reclaim, preconditioning coils, humidity control,
// central coils, fans with their part-load curves, ducts).
#include "app/input/UnitServices.h"
#include "app/reports/system_input/InputReport.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

using report::Missing;

// Writes chapter 1 and the chapter 2 heading, then the blocks of the central components.
// GeneralDetails returns false when chapter 2 has no inputs, which is the case for terminal units
// without a common ventilation system. On true it has also set ventBlock_, which VentilationBlocks
// reads, so it has to run first. The remaining methods are independent of one another: they read
// sys_, skip components that aren't present, and choose labels and lines by equipment class and
// system type. FanBlock serves three fans through its index and leaves the part-load curve to
// PartLoadGrids.
bool InputReport::GeneralDetails() {
    const auto& g = sys_.General();
    ChapterHeading("1. General Details:");
    Line("Air System Name", Trim(g.Name()));
    Line("Equipment Class",
         Trim(Name(InputName::EquipmentClass, g.EquipmentClass(), "EquipmentClass")));
    Line("Air System Type", Trim(Name(InputName::SystemType, g.SystemType(), "SystemType")));
    Line("Number of zones", Format(g.NumberOfZones(), "###"));
    const bool terminal = g.EquipmentClass() == EquipmentClass::TerminalUnits;
    // Read for any system, but it has an effect for terminal units alone, where it picks the
    // ventilation wording and decides whether chapter 2 has content.
    const bool common = sys_.Ventilation().CommonVentSystem();
    if (terminal) Line("Ventilation", common ? "Common Ventilation System" : "Direct Ventilation");
    BlockEnd();
    if (terminal) {
        ChapterHeading("2. Ventilation System Components:");
        // Leaves before ventBlock_ is assigned, so after a false return that member still holds
        // whatever it held before.
        if (!common) {
            Heading("(Common Ventilation System not used: no inputs)", 0, 0);
            doc_.AddBlankLines(1);
            return false;
        }
    } else {
        ChapterHeading("2. System Components:");
    }
    // Four-pipe induction gets no ventilation block. Its ventilation sizing method is printed
    // among the central cooling data by CentralCoilBlocks instead.
    ventBlock_ = g.SystemType() != SystemType::FourPipeInduction;
    return true;
}

// Writes up to three separate blocks. ventBlock_ suppresses the first alone; the economizer and
// reclaim blocks depend on their own Present flags, so an induction system can still show them.
void InputReport::VentilationBlocks() {
    const auto& v = sys_.Ventilation();
    if (ventBlock_) {
        BlockHeading("Ventilation Air Data:");
        // The control decides which of the lines below apply. Proportional, for example, gives a
        // minimum airflow and a damper position but no schedule and no CO2 differentials, while
        // Scheduled gives the schedule and none of the other three.
        const VentilationControl control = v.AirflowControl();
        using enum VentilationControl;
        Line("Airflow Control",
             Trim(Name(InputName::VentAirflowControl, control, "Ventilation.AirflowControl")));
        Line("Ventilation Sizing Method",
             Name(InputName::VentSizingMethod, v.SizingMethod(), "Ventilation.SizingMethod"));
        if (control == CO2Sensor || control == Proportional)
            Percent("Minimum Airflow", v.MinimumAirflow());
        if (control == Scheduled) Line("Schedule", ScheduleName(v.Schedule()));
        if (control == Constant || control == Proportional)
            Line("Unocc. Damper Position", v.UnoccupiedDamperOpen() ? "Open" : "Closed");
        // Depends on the damper flag and not on the control: leakage has a meaning just when the
        // damper shuts in unoccupied hours.
        if (!v.UnoccupiedDamperOpen())
            Line("Damper Leak Rate", Format(v.DamperLeakRate(), "##0"), "%");
        if (control == CO2Sensor) {
            Line("Minimum CO2 Differential", Format(v.MinCO2Differential(), "####0"), "ppm");
            Line("Maximum CO2 Differential", Format(v.MaxCO2Differential(), "####0"), "ppm");
        }
        // Stands outside the CO2 sensor test, so the outdoor level is printed for each kind of
        // airflow control.
        Line("Outdoor Air CO2 Level", Format(v.OutdoorCO2Level(), "####0"), "ppm");
        BlockEnd();
    }

    const auto& e = sys_.Economizer();
    if (e.Present()) {
        BlockHeading("Economizer Data:");
        Line("Control",
             Trim(Name(InputName::EconomizerControl, e.ControlType(), "Economizer.ControlType")));
        Value("Upper Cutoff", e.UpperCutoff(), 38, "##0.0");
        Value("Lower Cutoff", e.LowerCutoff(), 38, "##0.0");
        BlockEnd();
    }

    const auto& r = sys_.VentReclaim();
    if (r.Present()) {
        BlockHeading("Ventilation Reclaim Data:");
        Line("Reclaim Type",
             Trim(Name(InputName::ReclaimType, r.ReclaimType(), "VentReclaim.ReclaimType")));
        Percent("Thermal Efficiency", r.ThermalEfficiency());
        Line("Input kW", Format(r.InputPower(), "##0.0"), "kW");
        Line("Schedule", FormatMonthMask(Months(r)));
        BlockEnd();
    }
}

// Writes the precool, preheat, humidifier and dehumidifier blocks. The flag computed first is
// wider than the one of the same name in the other methods: it also covers tempering ventilation,
// whose coils are labelled plainly as cooling and heating coils and get no position line.
void InputReport::PreconditioningBlocks() {
    const auto& g = sys_.General();
    // The ventilation air's own coils of terminal-unit and tempering systems.
    const bool terminal = g.EquipmentClass() == EquipmentClass::TerminalUnits ||
                          g.SystemType() == SystemType::TemperingVentilation;
    const auto& pc = sys_.PrecoolCoil();
    if (pc.Present()) {
        BlockHeading(terminal ? "Cooling Coil Data:" : "Precool Coil Data:");
        Value("Setpoint", pc.Setpoint(), 38, "##0.0");
        Line("Coil Bypass Factor", Format(pc.BypassFactor(), "0.000"));
        Line("Cooling Source",
             Trim(Name(InputName::CoolingSource, pc.PrecoolSource(), "PrecoolCoil.Source")));
        Line("Schedule", FormatMonthMask(Months(pc)));
        // Position is a yes/no value, while the name table is looked up by number, hence the
        // mapping to 1 and 0.
        if (!terminal)
            Line("Coil position", Trim(Name(InputName::CoilPosition, pc.Position() ? 1 : 0,
                                            "PrecoolCoil.Position")));
        BlockEnd();
    }
    // Declared outside the test below because the dehumidifier block needs it as well: it reads
    // the preheat source precisely when this coil is absent.
    const auto& ph = sys_.PreheatCoil();
    if (ph.Present()) {
        BlockHeading(terminal ? "Heating Coil Data:" : "Preheat Coil Data:");
        Value("Setpoint", ph.Setpoint(), 38, "##0.0");
        Line("Heating Source",
             Trim(Name(InputName::HeatSource, ph.PreheatSource(), "PreheatCoil.Source")));
        Line("Schedule", FormatMonthMask(Months(ph)));
        if (!terminal)
            Line("Coil position", Trim(Name(InputName::CoilPosition, ph.Position() ? 1 : 0,
                                            "PreheatCoil.Position")));
        BlockEnd();
    }
    const auto& h = sys_.Humidifier();
    if (h.Present()) {
        BlockHeading("Humidification Data:");
        Percent("Minimum RH Setpoint", h.MinRHSetpoint());
        // The type decides whether an input power line follows and in which unit. Types that
        // aren't self-contained steam end after the type line.
        const HumidifierType humidifier = h.HumidifierType();
        Line("Humidifier Type", Trim(Name(InputName::HumidifierType, ToStored(humidifier),
                                          "Humidifier.HumidifierType")));
        // Electric steam humidifiers take kWh per mass of water, fuel-fired ones kBtu.
        if (IsSelfContainedSteam(humidifier))
            Value("Input Power", h.InputPower(),
                  humidifier == HumidifierType::SteamElectric ? 59 : 60, "#0.000");
        BlockEnd();
    }
    // Take a VAV system: with a central heating coil the block holds the humidity setpoint alone,
    // as the coil's source is already in the central heating block; without one, the heating
    // coil's stored source is added here.
    const auto& d = sys_.Dehumidifier();
    if (d.Present()) {
        BlockHeading("Dehumidification Data:");
        Percent("Maximum RH Setpoint", d.MaxRHSetpoint());
        // The reheat source is asked only when the coil that would reheat is absent.
        if (terminal && !ph.Present())
            Line("Heating Source",
                 Trim(Name(InputName::HeatSource, ph.PreheatSource(), "PreheatCoil.Source")));
        else if (!terminal && !sys_.HeatingCoil().Present())
            Line("Heating Source", Trim(Name(InputName::HeatSource, sys_.HeatingCoil().Source(),
                                             "HeatingCoil.Source")));
        BlockEnd();
    }
}

// Writes the central cooling and heating coils. Terminal units are left out because their coils
// are described in chapter 3 by CommonTerminalData, from the same two coil records.
void InputReport::CentralCoilBlocks() {
    const auto& g = sys_.General();
    const auto& cc = sys_.CoolingCoil();
    if (g.EquipmentClass() != EquipmentClass::TerminalUnits && cc.Present()) {
        BlockHeading("Central Cooling Data:");
        // DesignValue is a single number whose meaning depends on the specification: a
        // temperature, a total airflow or an airflow per floor area. Reading it with the wrong
        // unit would give a plausible but false figure, so an unlisted specification prints no
        // line.
        switch (cc.DesignValueSpec()) {
            case CoilDesignValueSpec::SupplyTemperature:
                Value("Supply Air Temperature", cc.DesignValue(), 38, "##0.0");
                break;
            case CoilDesignValueSpec::Airflow:
                Value("Supply Airflow Rate", cc.DesignValue(), 13, "######0.0");
                break;
            case CoilDesignValueSpec::AirflowPerFloorArea:
                Value("Supply Airflow Rate", cc.DesignValue(), 15, "#0.00");
                break;
            default:
                break;
        }
        Line("Coil Bypass Factor", Format(cc.BypassFactor(), "0.000"));
        Line("Cooling Source",
             Trim(Name(InputName::CoolingSource, cc.Source(), "CoolingCoil.Source")));
        Line("Schedule", FormatMonthMask(Months(cc)));
        const SupplyAirTempControl control = cc.CapacityControl();
        Line("Capacity Control",
             Trim(Name(InputName::CapacityControl, control, "CoolingCoil.CapacityControl")));
        // A reset control needs the limit the supply temperature may move to. For cooling that is
        // a maximum, as reset raises the temperature; for heating, below, it is a minimum.
        if (IsSupplyTempReset(control))
            Value("Max. Supply Temperature", cc.ResetSupplyTemp(), 38, "##0.0");
        // Reset by outdoor air schedule also needs the two outdoor temperatures at which the ends
        // of the supply range apply. Other reset controls stop at the limit above.
        if (control == SupplyAirTempControl::ResetOutdoorAirSchedule) {
            Value("OAT for Min. Supply Temperature", cc.ResetMinOAT(), 38, "##0.0");
            Value("OAT for Max. Supply Temperature", cc.ResetMaxOAT(), 38, "##0.0");
        }
        // Counterpart of the ventilation block that GeneralDetails switches off for this system
        // type; without it the method would be missing from chapter 2.
        if (g.SystemType() == SystemType::FourPipeInduction)
            Line("Ventilation Sizing Method",
                 Trim(Name(InputName::VentSizingMethod, sys_.Ventilation().SizingMethod(),
                           "Ventilation.SizingMethod")));
        if (g.SystemType() == SystemType::VVT) {
            Line("Bypass Airflow", Format(cc.BypassAirflow(), "##0"), "%");
            Line("Changeover Time", Format(cc.ChangeoverTime(), "#0"), "minutes");
        }
    }
    // Tested outside the block: a terminal-unit system with a coil keeps its blank line.
    if (cc.Present()) BlockEnd();

    const auto& hc = sys_.HeatingCoil();
    if (g.EquipmentClass() != EquipmentClass::TerminalUnits && hc.Present()) {
        BlockHeading("Central Heating Data:");
        // Unlike the cooling coil, the heating design value has no specification to choose by and
        // is read as a temperature throughout.
        Value("Supply Temperature", hc.DesignValue(), 38, "##0.0");
        Line("Heating Source",
             Trim(Name(InputName::HeatSource, hc.Source(), "HeatingCoil.Source")));
        Line("Schedule", FormatMonthMask(Months(hc)));
        const SupplyAirTempControl control = hc.CapacityControl();
        Line("Capacity Control",
             Trim(Name(InputName::CapacityControl, control, "HeatingCoil.CapacityControl")));
        if (IsSupplyTempReset(control))
            Value("Min. Supply Temperature", hc.ResetSupplyTemp(), 38, "##0.0");
        if (control == SupplyAirTempControl::ResetOutdoorAirSchedule) {
            Value("OAT for Min. Supply Temperature", hc.ResetMinOAT(), 38, "##0.0");
            Value("OAT for Max. Supply Temperature", hc.ResetMaxOAT(), 38, "##0.0");
        }
        BlockEnd();
    }
}

// Percent of full-load fan power at 100 % down to 0 % airflow, as two grids.
static void PartLoadGrids(InputReport& r, const items::FanData& fan) {
    // One of the two grids. The column count includes the label column, so a grid shows columns -
    // 1 points.
    struct Half {
        int columns;
        const char* airflow[6];
        int first;  // point index under column 2, counting down
    };
    // The curve has eleven points, numbered from 1 at 0 % airflow to 11 at 100 %. The first grid
    // takes points 11 to 6 and the second 5 to 1. With six columns the second grid stops at label
    // index 4, so its last slot is never read.
    static constexpr Half kHalves[2] = {{7, {"100", "90", "80", "70", "60", "50"}, 11},
                                        {6, {"40", "30", "20", "10", "0", ""}, 5}};
    for (const Half& h : kHalves) {
        auto g = r.Doc().AddGrid(2, h.columns);
        g->Rows().SetHeight(kGridRowHeight);
        g->Columns().Item(1).SetWidth(0.875);
        for (int c = 2; c <= h.columns; ++c) g->Columns().Item(c).SetWidth(0.5);
        for (int row = 1; row <= 2; ++row) {
            auto& head = g->Cell(row, 1);
            head.SetAlignment(2);
            head.SetVerticalAlignment(1);
            head.SetShadeColor(kHeadingShade);
            head.SetText(row == 1 ? "% Airflow" : "% kW");
            head.SetBold(true);
        }
        // Label and point must move together: labels go up by c - 2 while points go down by it. In
        // the first grid column 4 has the label "80" and reads point 11 - 2 = 9.
        for (int c = 2; c <= h.columns; ++c) {
            auto& a = g->Cell(1, c);
            a.SetAlignment(1);
            a.SetVerticalAlignment(1);
            a.SetText(std::string(h.airflow[c - 2]));
            // The Single's own general form: 0.7 x 100 shows 70, not 70.0000076.
            const float pct = fan.PartLoadPower(h.first - (c - 2)) * 100.0f;
            auto& p = g->Cell(2, c);
            p.SetText(Format(pct, "General Number"));
            p.SetAlignment(1);
            p.SetVerticalAlignment(1);
        }
        g->SetLeftIndent(0.12);
        r.Commit(*g);
    }
}

// Writes one fan's block, or nothing if that fan isn't present. An index of 0 means the supply
// fan, 1 the hot deck fan, and any other value the return fan.
void InputReport::FanBlock(int which) {
    const auto& g = sys_.General();
    const items::FanData& f = which == 0   ? sys_.SupplyFan()
                              : which == 1 ? sys_.HotDeckFan()
                                           : sys_.ReturnFan();
    if (f.Present()) {
        const bool terminal = g.EquipmentClass() == EquipmentClass::TerminalUnits;
        const char* member = which == 0 ? "SupplyFan" : which == 1 ? "HotDeckFan" : "ReturnFan";
        // The same fan is named by its role. The supply fan of terminal-unit and tempering systems
        // moves ventilation air, and the return fan of terminal units is their exhaust fan;
        // tempering systems keep the name "Return Fan".
        if (which == 0)
            BlockHeading(terminal || g.SystemType() == SystemType::TemperingVentilation
                             ? "Ventilation Fan Data:"
                             : "Supply Fan Data:");
        else if (which == 1)
            BlockHeading("Hot Deck Supply Fan Data:");
        else
            BlockHeading(terminal ? "Exhaust Fan Data:" : "Return Fan Data:");
        // The text built for the last argument is a temporary. It lives until the whole statement
        // ends, so the pointer is valid during the Name call but must not be kept after it.
        Line("Fan Type", Trim(Name(InputName::FanType, ToStored(f.FanType()),
                                   (std::string(member) + ".FanType").c_str())));
        if (which == 0)
            Line("Configuration", Trim(Name(InputName::FanConfiguration, f.Configuration(),
                                            "SupplyFan.Configuration")));
        // As with the coil design value, one stored number is brake power, static pressure or
        // motor power, and the case picks its unit. An overall efficiency goes with static
        // pressure, since pressure alone doesn't give the fan's power.
        switch (f.PerformanceSpec()) {
            case FanPerformance::BrakeHorsepower:
                Value("Fan Performance", f.Value(), 54, "##0.0");
                if (which == 1) Percent("Motor Efficiency", f.Efficiency());
                break;
            case FanPerformance::StaticPressure:
                // Pressure is shown as a whole number in SI units and with two decimals otherwise,
                // where the figures are much smaller.
                Value("Fan Performance", f.Value(), 55, SI() ? "######0" : "#####0.00");
                Percent("Overall Efficiency", f.Efficiency());
                break;
            case FanPerformance::MotorKW:
                Value("Fan Performance", f.Value(), 29, "##0.0");
                break;
            default:
                break;
        }
        const SystemType type = g.SystemType();
        // Part-load power matters just where the airflow varies, so constant-volume central
        // systems get no grids.
        if (terminal || IsVariableVolume(type)) PartLoadGrids(*this, f);
        // MakeInputZoneSection skips the thermostat section for tempering systems, so the schedule
        // and the zone temperature are printed here. The temperature is the first zone's occupied
        // cooling setpoint.
        if (which == 0 && type == SystemType::TemperingVentilation) {
            Line("Schedule", ScheduleName(sys_.ZoneComponents().ThermostatSchedule()));
            Value("Average Zone Temperature", FirstZone().OccCoolingSetpoint(), 38, "##0.0");
        }
        BlockEnd();
    }
}

// Writes supply duct and return path data. Tempering systems have no duct block, and terminal
// units get the return part without the supply duct.
void InputReport::DuctBlock() {
    const auto& g = sys_.General();
    if (g.SystemType() == SystemType::TemperingVentilation) return;
    BlockHeading("Duct System Data:");
    if (g.EquipmentClass() != EquipmentClass::TerminalUnits) {
        SubHeading("Supply Duct Data:");
        // The duct and plenum percentages go to Format as stored. Fan efficiencies in the zone
        // tables are fractions and are multiplied by 100 first.
        Line("Duct Heat Gain", Format(sys_.SupplyDuct().HeatGainPercent(), "##0"), "%");
        Line("Duct Leakage", Format(sys_.SupplyDuct().LeakagePercent(), "##0"), "%");
        doc_.AddBlankLines(1);
    }
    SubHeading("Return Duct or Plenum Data:");
    const auto& p = sys_.ReturnPlenum();
    // True means the return air passes through a plenum, and then the three heat gain shares
    // apply; a ducted return has none to report.
    if (p.ReturnVia()) {
        Line("Return Air Via", "Return Air Plenum");
        Line("Wall Heat Gain to Plenum", Format(p.WallHeatGainPercent(), "##0"), "%");
        Line("Roof Heat Gain to Plenum", Format(p.RoofHeatGainPercent(), "##0"), "%");
        Line("Lighting Heat Gain to Plenum", Format(p.LightingHeatGainPercent(), "##0"), "%");
    } else {
        Line("Return Air Via", "Ducted Return");
    }
    BlockEnd();
}

}  // namespace m44::qzt
