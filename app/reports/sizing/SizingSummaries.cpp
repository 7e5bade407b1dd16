// The air system sizing summary of one air system and the system information block the
// zone summary shares (see SizingSummaries.h).
#include "app/reports/sizing/SizingSummaries.h"

#include "app/reports/ReportText.h"
#include "app/reports/sizing/SizingBody.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::qzt {

namespace sizing {

// The red line that stands for a report whose design weather cannot be loaded.
void WriteWeatherNotLoaded(ReportDocument& d) {
    d.AddParagraph("The design weather data could not be loaded, so this report cannot be shown.",
                   Missing, 8.0, kRed, 0, Missing, -1, kDesignFlags, -1);
}

// Loads the project's design weather for the location line; false when it cannot be loaded.
bool LoadDesignWeather(Body& b, items::WeatherData& w) {
    w.SetDatabase(b.sys.Database());
    w.SetDesignDataFileName(b.r.State().paths.g_szDesignWeatherFile);
    return w.Load(items::WeatherData::kDesign, 16);
}

// "Air System Information" and "Sizing Calculation Information". The zone summary writes them
// under its trap, without the blank line between them, and leaves the second block open.
void WriteSystemInformation(Body& b, items::WeatherData& w, Steps& step, bool zoneSummary) {
    auto& d = b.d;
    const auto& g = b.sys.General();
    const auto& sz = b.sys.SizingData();
    step([&] { d.BeginBlock(); });
    step([&] { WriteBlockHeading(d, "Air System Information"); });
    step([&] { d.SetTab(2, 180, true); });
    step([&] { b.Line("Air System Name", Trim(g.Name()), "", true); });
    step([&] {
        b.Line("Equipment Class",
               Trim(b.r.EquipmentClassNames()(static_cast<int>(ToStored(g.EquipmentClass())))), "",
               true);
    });
    step([&] {
        b.Line("Air System Type",
               Trim(b.r.SystemTypeNames()(static_cast<int>(ToStored(g.SystemType())))), "", true);
    });
    step([&] { d.ClearTabs(); });
    step([&] { b.Line("Number of zones", Format(g.NumberOfZones(), "###"), "", false); });
    step([&] { b.Line("Floor Area", b.V(sz.FloorArea(), 1, "######0.0"), b.U(1), false); });
    step([&] { b.Line("Location", CityAndLocation(w.CityName(), w.LocationName()), "", false); });
    if (zoneSummary) {
        step([&] { d.SetBlockFlags(kBlockKeep, true); });
        step([&] { d.BeginBlock(); });
        step([&] { d.SetTab(2, 180, true); });
    } else {
        d.SetTab(1, 180, true);
        d.AddBlankLines(1);
        d.SetBlockFlags(kBlockKeep, true);
        d.BeginBlock();
    }
    step([&] { WriteBlockHeading(d, "Sizing Calculation Information"); });
    step([&] { WriteHeading(d, "Zone and Space Sizing Method:", 8.0, kSubHeadingGreen, true); });
    step([&] { d.SetTab(2, 180, true); });
    if (!zoneSummary) d.InsertBreak(0);
    // A method outside 1..4 names nothing.
    auto method = [&](bool zone) -> std::string {
        if (!IsKnownKind(sz.AirflowSizingMethod())) return {};
        const int m = static_cast<int>(ToStored(sz.AirflowSizingMethod()));
        return Trim(zone ? b.r.ZoneSizingNames()(m) : b.r.SpaceSizingNames()(m));
    };
    step([&] { b.Line("Zone " + b.U(13), method(true), "", true); });
    step([&] { b.Line("Space " + b.U(13), method(false), "", true); });
    step([&] { d.ClearTabs(); });
    step([&] {
        b.Line("Calculation Months",
               ShortMonthName(static_cast<int>(sz.FirstCalcMonth())) + " to " +
                   ShortMonthName(static_cast<int>(sz.LastCalcMonth())),
               "", false);
    });
    step([&] {
        b.Line("Sizing Data",
               sz.SizingDataMode() == SizingDataMode::Calculated ? "Calculated" : "User-Modified",
               "", false);
    });
    if (!zoneSummary) {
        d.SetTab(1, 180, true);
        d.AddBlankLines(1);
        d.SetBlockFlags(kBlockKeep, true);
        d.BeginBlock();
    }
}

namespace {

// ---- Air system sizing summary: component blocks ----

// "DB / WB" of the outdoor air at a coil peak: the winter design values at the heating
// condition (month 0), else the design day's; a time the weather summary does not hold
// shows "-" rather than a converted 0.
void WriteOutdoorLine(Body& b, long month, int hour) {
    auto& w = b.Wthr();
    if (month == 0) {
        b.Line("OA DB / WB",
               b.V(w.WinterDB(), 38, "##0.0") + " / " + b.V(w.WinterWB(), 38, "##0.0"), b.U(38),
               false);
        return;
    }
    if (month < 1 || month > 12 || hour < 0 || hour > 23) {
        b.Line("OA DB / WB", std::string(kNoValue), "", false);
        return;
    }
    const auto h = static_cast<std::int16_t>(hour);
    b.Line("OA DB / WB",
           b.V(w.DB(month, h), 38, "##0.0") + " / " + b.V(w.WB(month, h), 38, "##0.0"), b.U(38),
           false);
}

// "Water flow @ 10.0 °F rise": the flow, or "N/A" without a unit when none was sized.
void WriteWaterLine(Body& b, float deltaT, const char* direction, float gpm) {
    const std::string label =
        "Water flow @ " + b.V(deltaT, 40, "#0.0") + " " + b.U(40) + " " + direction;
    b.Line(label, DisplayOrMarker(b.in, gpm, 14, "####0.00", kNotApplicable),
           IsNotGiven(gpm) ? std::string() : b.U(14), true);
}

void CentralCoolingCoil(Body& b) {
    auto& ss = b.SS();
    if (!ss.CoolCoilUsed()) return;
    auto& d = b.d;
    const auto& sz = b.sys.SizingData();
    d.BeginBlock();
    WriteBlockHeading(d, "Central Cooling Coil Sizing Data");
    d.InsertBreak(0);
    if (ss.CoolCoilTot() == 0.0f) {
        b.Message("No central cooling coil loads occurred during this calculation.");
    } else {
        const std::string peak =
            DesignTimeText(static_cast<int>(ss.CoolCoilMonth()), ss.CoolCoilHour());
        d.SetTab(2, 180, true);
        if (b.InchPound())
            b.Line("Total coil load", b.V(ss.CoolCoilTot() / 12.0f, 24, "#####0.0"), b.U(24), true);
        b.Line("Total coil load", b.V(ss.CoolCoilTot(), 28, "######0.0"), b.U(28), true);
        b.Line("Sensible coil load", b.V(ss.CoolCoilSens(), 28, "######0.0"), b.U(28), true);
        // Two airflows from two calculations, which differ even at one hour: the coil's is the
        // air the design-day simulation passes through it at the hour of its peak load, each
        // terminal holding its zone within the throttling range (a VAV zone above its set point
        // takes less air than at it); the block airflow is the sizing's design airflow of the
        // fan, the largest hourly sum of the zones' airflows at their set points.
        b.Line("Coil " + b.U(13) + " at " + peak, b.V(ss.CoolCoilCFM(), 13, "#######0"), b.U(13),
               true);
        std::string block = "Max block " + b.U(13);
        if (ss.SupplyFanMonth() != -1)
            block +=
                " at " + DesignTimeText(static_cast<int>(ss.SupplyFanMonth()), ss.SupplyFanHour());
        b.Line(block, b.V(ss.CoolCoilBlkCFM(), 13, "#######0"), b.U(13), true);
        b.Line("Sum of peak zone " + b.U(13), b.V(ss.CoolCoilMaxCFM(), 13, "#######0"), b.U(13),
               true);
        b.Line("Sensible heat ratio", Format(ss.CoolCoilSens() / ss.CoolCoilTot(), "0.000"), "",
               true);
        b.Line(b.U(2), b.V(ss.CoolCoilAreaPerLoad(), 2, "####0.0"), "", true);
        b.Line(b.U(31), b.V(ss.CoolCoilLoadPerArea(), 31, "####0.0"), "", true);
        WriteWaterLine(b, sz.ChilledWaterDeltaT(), "rise", ss.CoolCoilGPM());
        d.ClearTabs();
        b.Line("Load occurs at", peak, "", false);
        WriteOutdoorLine(b, ss.CoolCoilMonth(), ss.CoolCoilHour());
        b.Line("Entering DB / WB",
               b.V(ss.CoolCoilDBIn(), 38, "##0.0") + " / " + b.V(ss.CoolCoilWBIn(), 38, "##0.0"),
               b.U(38), false);
        b.Line("Leaving DB / WB",
               b.V(ss.CoolCoilDBOut(), 38, "##0.0") + " / " + b.V(ss.CoolCoilWBOut(), 38, "##0.0"),
               b.U(38), false);
        b.Line("Coil ADP", b.V(ss.CoolCoilADP(), 38, "##0.0"), b.U(38), false);
        b.Line("Bypass Factor", Format(ss.CoolCoilBypass(), "0.000"), "", false);
        b.Line("Resulting RH", Format(ss.ResultingRH(), "##0"), "%", false);
        b.Line("Design supply temp.", b.V(sz.CoolingSupplyTemp(), 38, "##0.0"), b.U(38), false);
        const int zones = b.sys.General().NumberOfZones();
        const bool allOk = ss.NumZonesOK() == zones;
        b.Line("Zone T-stat Check", Format(ss.NumZonesOK(), "##0") + " of " + Format(zones, "##0"),
               "OK", false, allOk ? report::Opt<long>() : report::Opt<long>(kRed));
        b.Line("Max zone temperature deviation", b.V(ss.MaxZoneTempDev(), 40, "##0.0"), b.U(40),
               false);
        d.SetTab(1, 180, true);
        d.InsertBreak(0);
    }
    d.AddBlankLines(1);
    d.SetBlockFlags(kBlockKeep, true);
}

// The peak time of a heating coil: the design time, or "Des Htg" for month 0 or below.
std::string HeatingPeak(int month, int hour) {
    return month > 0 ? DesignTimeText(month, hour) : DesignMonthName(0);
}

void CentralHeatingCoil(Body& b) {
    auto& ss = b.SS();
    if (!ss.HeatCoilUsed()) return;
    auto& d = b.d;
    d.BeginBlock();
    WriteBlockHeading(d, "Central Heating Coil Sizing Data");
    if (ss.HeatCoilTot() == 0.0f) {
        b.Message("No central heating coil loads occurred during this calculation.");
    } else {
        const std::string peak = HeatingPeak(ss.HeatCoilMonth(), ss.HeatCoilHour());
        d.SetTab(2, 180, true);
        d.InsertBreak(0);
        b.Line("Max coil load", b.V(ss.HeatCoilTot(), 28, "######0.0"), b.U(28), true);
        b.Line("Coil " + b.U(13) + " at " + peak, b.V(ss.HeatCoilCFM(), 13, "#######0"), b.U(13),
               true);
        b.Line("Max coil " + b.U(13), b.V(ss.HeatCoilMaxCFM(), 13, "#######0"), b.U(13), true);
        WriteWaterLine(b, b.sys.SizingData().HotWaterDeltaT(), "drop", ss.HeatCoilGPM());
        d.ClearTabs();
        b.Line("Load occurs at", peak, "", false);
        b.Line(b.U(31), b.V(ss.HeatCoilLoadPerArea(), 31, "######0.0"), "", false);
        b.Line("Ent. DB / Lvg DB",
               b.V(ss.HeatCoilDBIn(), 38, "##0.0") + " / " + b.V(ss.HeatCoilDBOut(), 38, "##0.0"),
               b.U(38), false);
        d.SetTab(1, 180, true);
        d.InsertBreak(0);
    }
    d.AddBlankLines(1);
    d.SetBlockFlags(kBlockKeep, true);
}

bool TerminalUnits(Body& b) {
    return b.sys.General().EquipmentClass() == EquipmentClass::TerminalUnits;
}

void PrecoolCoil(Body& b) {
    auto& ss = b.SS();
    if (!ss.PrecoolUsed()) return;
    auto& d = b.d;
    d.BeginBlock();
    WriteBlockHeading(d,
                      TerminalUnits(b) ? "Cooling Coil Sizing Data" : "Precool Coil Sizing Data");
    d.InsertBreak(0);
    if (ss.PrecoolTot() == 0.0f) {
        b.Message("No cooling coil loads occurred during this calculation.");
    } else {
        // A peak at the heating condition (month 0) reads as the central coil's does.
        const std::string peak =
            DesignTimeText(static_cast<int>(ss.PrecoolMonth()), ss.PrecoolHour());
        d.SetTab(2, 180, true);
        if (b.InchPound())
            b.Line("Total coil load", b.V(ss.PrecoolTot() / 12.0f, 24, "#####0.0"), b.U(24), true);
        b.Line("Total coil load", b.V(ss.PrecoolTot(), 28, "######0.0"), b.U(28), true);
        b.Line("Sensible coil load", b.V(ss.PrecoolSens(), 28, "######0.0"), b.U(28), true);
        b.Line("Coil " + b.U(13) + " at " + peak, b.V(ss.PrecoolCFM(), 13, "#######0"), b.U(13),
               true);
        b.Line("Max coil " + b.U(13), b.V(ss.PrecoolMaxCFM(), 13, "#######0"), b.U(13), true);
        b.Line("Sensible heat ratio", Format(ss.PrecoolSens() / ss.PrecoolTot(), "0.000"), "",
               true);
        WriteWaterLine(b, b.sys.SizingData().ChilledWaterDeltaT(), "rise", ss.PrecoolGPM());
        d.ClearTabs();
        b.Line("Load occurs at", peak, "", false);
        WriteOutdoorLine(b, ss.PrecoolMonth(), ss.PrecoolHour());
        b.Line("Entering DB / WB",
               b.V(ss.PrecoolDBIn(), 38, "##0.0") + " / " + b.V(ss.PrecoolWBIn(), 38, "##0.0"),
               b.U(38), false);
        b.Line("Leaving DB / WB",
               b.V(ss.PrecoolDBOut(), 38, "##0.0") + " / " + b.V(ss.PrecoolWBOut(), 38, "##0.0"),
               b.U(38), false);
        b.Line("Bypass Factor", Format(ss.PrecoolBypass(), "0.000"), "", false);
        d.SetTab(1, 180, true);
    }
    d.AddBlankLines(1);
    d.SetBlockFlags(kBlockKeep, true);
}

void PreheatCoil(Body& b) {
    auto& ss = b.SS();
    if (!ss.PreheatUsed()) return;
    auto& d = b.d;
    d.BeginBlock();
    WriteBlockHeading(d,
                      TerminalUnits(b) ? "Heating Coil Sizing Data" : "Preheat Coil Sizing Data");
    if (ss.PreheatTot() == 0.0f) {
        b.Message("No heating coil loads occurred during this calculation.");
    } else {
        const std::string peak = HeatingPeak(ss.PreheatMonth(), ss.PreheatHour());
        d.InsertBreak(0);
        d.SetTab(2, 180, true);
        b.Line("Max coil load", b.V(ss.PreheatTot(), 28, "######0.0"), b.U(28), true);
        b.Line("Coil " + b.U(13) + " at " + peak, b.V(ss.PreheatCFM(), 13, "#######0"), b.U(13),
               true);
        b.Line("Max coil " + b.U(13), b.V(ss.PreheatMaxCFM(), 13, "#######0"), b.U(13), true);
        WriteWaterLine(b, b.sys.SizingData().HotWaterDeltaT(), "drop", ss.PreheatGPM());
        d.ClearTabs();
        b.Line("Load occurs at", peak, "", false);
        b.Line("Ent. DB / Lvg DB",
               b.V(ss.PreheatDBIn(), 38, "##0.0") + " / " + b.V(ss.PreheatDBOut(), 38, "##0.0"),
               b.U(38), false);
        d.SetTab(1, 180, true);
    }
    d.AddBlankLines(1);
    d.SetBlockFlags(kBlockKeep, true);
}

void Humidifier(Body& b) {
    auto& ss = b.SS();
    if (!ss.HumidUsed()) return;
    auto& d = b.d;
    const AppState& s = b.r.State();
    d.BeginBlock();
    WriteBlockHeading(d, "Humidifier Sizing Data");
    d.SetTab(2, 180, true);
    d.InsertBreak(0);
    const std::string at =
        ss.HumidMonth() < 1 ? DesignMonthName(0) : DesignTimeText(ss.HumidMonth(), ss.HumidHour());
    b.Line("Max steam flow at " + at, b.V(ss.HumidStmFlow(), 20, "####0.00"),
           b.U(s.g_nUnitMassFlow), true);
    b.Line("Airflow Rate", b.V(ss.HumidCFM(), 13, "#######0"), b.U(13), true);
    d.ClearTabs();
    b.Line("Air mass flow", b.V(ss.HumidAirMassFlow(), 20, "#####0.00"), b.U(s.g_nUnitMassFlow),
           false);
    b.Line("Moisture gain", Format(ss.HumidGain(), "#####.####0"), b.U(s.g_nUnitMassRatio), false);
    d.SetTab(1, 180, true);
    d.AddBlankLines(1);
    d.SetBlockFlags(kBlockKeep, true);
}

struct FanValues {
    const char* heading;
    float actual, standard, perArea, bhp, kw, staticPressure;
    long month;
    int hour;
    bool noTimeForMinusOne;  // month -1: user-modified sizing data, no design time
};

void Fan(Body& b, const FanValues& f) {
    auto& d = b.d;
    d.BeginBlock();
    WriteBlockHeading(d, f.heading);
    d.SetTab(2, 180, true);
    d.InsertBreak(0);
    std::string label = "Actual max " + b.U(13);
    if (f.month == 0)
        label += " at " + DesignMonthName(0);
    else if (!(f.month == -1 && f.noTimeForMinusOne))
        label += " at " + DesignTimeText(static_cast<int>(f.month), f.hour);
    b.Line(label, b.V(f.actual, 13, "#######0"), b.U(13), true);
    b.Line("Standard " + b.U(13), b.V(f.standard, 13, "#######0"), b.U(13), true);
    b.Line("Actual max " + b.U(15), b.V(f.perArea, 15, "####0.00"), b.U(15), true);
    d.ClearTabs();
    // Brake horsepower is an inch-pound unit: in SI the shaft power is in kilowatts.
    if (b.InchPound())
        b.Line("Fan motor BHP", Format(f.bhp, "#####0.00"), b.U(54), false);
    else
        b.Line("Fan motor shaft power", Format(f.bhp * kKilowattsPerHorsepower, "#####0.00"),
               b.U(29), false);
    b.Line("Fan motor kW", Format(f.kw, "#####0.00"), b.U(29), false);
    if (!IsNotGiven(f.staticPressure))
        b.Line("Fan static", b.V(f.staticPressure, 55, b.InchPound() ? "######0.00" : "#######0"),
               b.U(55), false);
    d.SetTab(1, 180, true);
    d.AddBlankLines(1);
    d.SetBlockFlags(kBlockKeep, true);
}

void Fans(Body& b) {
    auto& ss = b.SS();
    const auto& sz = b.sys.SizingData();
    const bool tu = TerminalUnits(b);
    if (ss.SupplyFanUsed())
        Fan(b,
            {tu ? "Ventilation Fan Sizing Data" : "Supply Fan Sizing Data", sz.SupplyAirflow(),
             ss.SupplyFanStdCFM(), ss.SupplyFanFlowPerArea(), ss.SupplyFanBHP(), ss.SupplyFanKW(),
             ss.SupplyFanStatic(), ss.SupplyFanMonth(), ss.SupplyFanHour(), true});
    if (ss.SupplyFan2Used())
        Fan(b, {"Hot Deck Supply Fan Sizing Data", sz.HotDeckAirflow(), ss.SupplyFan2StdCFM(),
                ss.SupplyFan2FlowPerArea(), ss.SupplyFan2BHP(), ss.SupplyFan2KW(),
                ss.SupplyFan2Static(), ss.SupplyFan2Month(), ss.SupplyFan2Hour(), false});
    if (ss.ReturnFanUsed())
        Fan(b,
            {tu ? "Exhaust Fan Sizing Data" : "Return Fan Sizing Data", ss.ReturnFanCFM(),
             ss.ReturnFanStdCFM(), ss.ReturnFanFlowPerArea(), ss.ReturnFanBHP(), ss.ReturnFanKW(),
             ss.ReturnFanStatic(), ss.ReturnFanMonth(), ss.ReturnFanHour(), true});
}

void OutdoorVentilation(Body& b) {
    auto& ss = b.SS();
    if (!ss.VentDataUsed()) return;
    auto& d = b.d;
    const int perPerson = b.r.State().g_nUnitAirflowPerPerson;
    d.BeginBlock();
    d.SetTab(2, 180, true);
    WriteBlockHeading(d, "Outdoor Ventilation Air Data");
    b.Line("Design airflow " + b.U(13), b.V(ss.DesignVentCFM(), 13, "#######0"), b.U(13), true);
    b.Line(b.U(15), b.V(ss.DesignVentCFMperSqft(), 15, "####0.00"), b.U(15), true);
    d.ClearTabs();
    d.AddBlankLines(1);
    b.Line(b.U(perPerson), b.V(ss.DesignVentCFMperPerson(), 13, "######0.00"), b.U(perPerson),
           false);
    d.SetTab(1, 180, true);
    d.AddBlankLines(1);
    d.SetBlockFlags(kBlockLast, true);
}

}  // namespace

}  // namespace sizing

using namespace sizing;

void MakeSystemSizingSummary(CSysReports& r) {
    Body b(r);
    items::WeatherData w;
    if (!LoadDesignWeather(b, w)) {
        WriteWeatherNotLoaded(b.d);
        return;
    }
    b.d.SetFlowMode(1);
    Steps direct;
    WriteSystemInformation(b, w, direct, false);
    CentralCoolingCoil(b);
    CentralHeatingCoil(b);
    PrecoolCoil(b);
    PreheatCoil(b);
    Humidifier(b);
    Fans(b);
    OutdoorVentilation(b);
}

}  // namespace m44::qzt
