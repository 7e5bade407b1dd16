// The sizing summaries of one air system (see SizingSummaries.h).
#include "app/reports/sizing/SizingSummaries.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/input/InputServices.h"
#include "app/input/UnitServices.h"
#include "app/main/AppState.h"
#include "app/reports/CSysReports.h"
#include "app/reports/DesignText.h"
#include "app/reports/ReportText.h"
#include "engines/design_load/CDesignLoad.h"
#include "engines/design_load/results/ResultContainers.h"
#include "engines/design_load/results/ResultRecords.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

namespace {

using designload::CCSSAir;
using designload::CCTerminalSizing;
using report::Missing;
using report::ReportDocument;
using report::ReportGrid;

constexpr long kRed = 255L;
constexpr long kBlockKeep = 0x4000L;
constexpr long kBlockLast = 0x8000L;
constexpr double kRowHeight = 0.15625;  // 5/32 in

// A result object the calculator did not give (a zone outside its collections, a missing
// terminal record): reading a member of it fails as a missing object does.
template <class T>
T& Need(const std::shared_ptr<T>& p) {
    if (!p) Raise(errObjectVariableNotSet);
    return *p;
}

// Runs the steps of a body: directly (an error ends the body) or under the zone summary's
// trap (a failed step writes nothing and the body goes on).
struct Steps {
    StepTrap* trap = nullptr;
    template <class F>
    void operator()(F&& f) {
        if (trap)
            trap->Step(std::forward<F>(f));
        else
            f();
    }
    template <class F>
    bool Test(F&& f) {
        return trap ? trap->Test(std::forward<F>(f)) : static_cast<bool>(f());
    }
};

// What every block reads: the document, the system, the results and the unit services.
struct Body {
    explicit Body(CSysReports& rep)
        : r(rep), d(*rep.DocumentObject()), sys(rep.AirSystem()), in(rep.State().input) {}
    CSysReports& r;
    ReportDocument& d;
    items::AirSystemData& sys;
    app::InputServices& in;

    designload::CDesignLoad& Load() {
        designload::CDesignLoad* p = r.DesignLoad();
        if (!p) Raise(errObjectVariableNotSet);
        return *p;
    }
    CCSSAir& SS() { return Need(Load().SSAir()); }
    designload::CCWthr& Wthr() { return Need(Load().Weather()); }
    CCTerminalSizing& Terminal(int zone) {
        return Need(Need(Load().TSZone(static_cast<std::int16_t>(zone))).TerminalSizing());
    }
    designload::CCSpace& Space(int zone, int slot) {
        auto& z = Need(Load().DLZone(static_cast<std::int16_t>(zone)));
        return Need(Need(z.DLSpace(static_cast<std::int16_t>(slot))).Space());
    }
    bool InchPound() {
        app::clsUnitCaption* u = r.Lemvor();
        return (u ? u->UnitType() : in.UnitCaption().UnitType()) == 0;
    }
    std::string U(int code) { return UnitText(r, code); }
    std::string V(float stored, int code, const char* pattern) {
        return DisplayValue(in, stored, code, pattern);
    }
    void Line(const std::string& label, const std::string& value, const std::string& unit,
              bool tabbed, report::Opt<long> colour = Missing) {
        WriteDataLine(d, label, value, unit, tabbed, Missing, colour);
    }
    void Message(const std::string& text) { WriteHeading(d, text, 8.0, kRed, true); }
};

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
               Trim(b.r.EquipmentClassNames()(static_cast<int>(g.EquipmentClass()))), "", true);
    });
    step([&] {
        b.Line("Air System Type", Trim(b.r.SystemTypeNames()(static_cast<int>(g.SystemType()))), "",
               true);
    });
    step([&] { d.ClearTabs(); });
    step([&] { b.Line("Number of zones", Format(g.NumberOfZones(), "###"), "", false); });
    step([&] { b.Line("Floor Area", b.V(sz.FloorArea(), 1, "######0.0"), b.U(1), false); });
    step(
        [&] { b.Line("Location", Trim(w.CityName()) + ", " + Trim(w.LocationName()), "", false); });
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
        const int m = static_cast<int>(sz.AirflowSizingMethod());
        if (m < 1 || m > 4) return {};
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
        b.Line("Sizing Data", sz.SizingDataMode() == 1 ? "Calculated" : "User-Modified", "", false);
    });
    if (!zoneSummary) {
        d.SetTab(1, 180, true);
        d.AddBlankLines(1);
        d.SetBlockFlags(kBlockKeep, true);
        d.BeginBlock();
    }
}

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

bool TerminalUnits(Body& b) { return b.sys.General().EquipmentClass() == 6; }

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
    b.Line("Fan motor BHP", Format(f.bhp, "#####0.00"), b.U(54), false);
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

// ---- Zone sizing summary ----

// The heading rows of the zone summary's grids: shaded, bold, the first column left and
// boxed at its sides, the others right with a right edge; a top edge over the first row.
void StyleHeadingRows(ReportGrid& g, int headingRows) {
    for (int r = 1; r <= headingRows; ++r) {
        g.Rows().Item(r).SetIsHeader(true);
        for (auto* cell : g.Rows().Item(r).Cells()) cell->Borders().SetLineStyle(0);
    }
    g.Rows().SetHeight(kRowHeight);
    const int columns = g.Columns().Count();
    for (int r = 1; r <= headingRows; ++r) {
        auto& first = g.Cell(r, 1);
        first.SetAlignment(report::kAlignLeft);
        first.SetBold(true);
        first.SetVerticalAlignment(1);
        first.SetShadeColor(kHeadingShade);
        first.Borders().Item(1).SetLineStyle(-1);
        first.Borders().Item(3).SetLineStyle(-1);
        for (int c = 2; c <= columns; ++c) {
            auto& cell = g.Cell(r, c);
            cell.SetAlignment(report::kAlignRight);
            cell.SetVerticalAlignment(1);
            cell.SetBold(true);
            cell.SetShadeColor(kHeadingShade);
            cell.Borders().Item(3).SetLineStyle(-1);
        }
    }
    for (auto* cell : g.Rows().Item(1).Cells()) cell->Borders().Item(2).SetLineStyle(-1);
}

// The body rows: the first column left, the others right.
void AlignBodyRows(ReportGrid& g, int firstRow) {
    const int rows = g.Rows().Count();
    for (int r = firstRow; r <= rows; ++r) {
        g.Cell(r, 1).SetAlignment(report::kAlignLeft);
        g.Cell(r, 1).SetVerticalAlignment(1);
        const int cells = g.Rows().Item(r).Cells().Count();
        for (int c = 2; c <= cells; ++c) {
            g.Cell(r, c).SetAlignment(report::kAlignRight);
            g.Cell(r, c).SetVerticalAlignment(1);
        }
    }
}

void SetHeadings(ReportGrid& g, const std::vector<std::vector<std::string>>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            g.Cell(static_cast<int>(r) + 1, static_cast<int>(c) + 1).SetText(rows[r][c]);
}

void SetWidths(ReportGrid& g, const std::vector<double>& widths) {
    for (std::size_t c = 0; c < widths.size(); ++c)
        g.Columns().Item(static_cast<int>(c) + 1).SetWidth(widths[c]);
}

void CommitGrid(ReportDocument& d, std::unique_ptr<ReportGrid>& g) {
    g->SetLeftIndent(0.12);
    g->Commit();
    g.reset();
    d.AddBlankLines(1);
}

std::string InParens(const std::string& s) { return "(" + s + ")"; }

// Airflow per floor area of stored values; a zone or space without floor area shows "-".
std::string PerArea(Body& b, float airflow, float area) {
    if (area == 0.0f) return std::string(kNoValue);
    return b.V(airflow / area, 15, "####0.00");
}

void ZoneSizingData(Body& b, Steps& step) {
    auto& d = b.d;
    const auto& g = b.sys.General();
    step([&] { d.SetTab(1, 180, true); });
    step([&] { d.AddBlankLines(1); });
    step([&] { d.SetBlockFlags(kBlockLast, true); });
    step([&] { d.BeginBlock(); });
    step([&] { WriteBlockHeading(d, "Zone Sizing Data"); });
    step([&] { d.SetBlockFlags(kBlockLast, true); });
    std::unique_ptr<ReportGrid> grid;
    int zones = 0;
    step([&] {
        zones = g.NumberOfZones();
        grid = d.AddGrid(zones + 4, 8);
    });
    if (!grid) return;
    step([&] {
        SetWidths(*grid, {2.25, 0.7, 0.7, 0.7, 0.9, 0.7, 0.7, 0.7});
        StyleHeadingRows(*grid, 4);
    });
    step([&] {
        SetHeadings(*grid, {{" ", "Maximum", "Design", "Minimum", "Time", "Maximum", "Zone", " "},
                            {" ", "Cooling", "Air", "Air", "of", "Heating", "Floor", " "},
                            {" ", "Sensible", "Flow", "Flow", "Peak", "Load", "Area", "Zone"},
                            {"Zone Name", InParens(b.U(28)), InParens(b.U(13)), InParens(b.U(13)),
                             "Load", InParens(b.U(28)), InParens(b.U(1)), b.U(15)}});
    });
    step([&] { AlignBodyRows(*grid, 5); });
    for (int z = 1; z <= zones; ++z) {
        const int row = z + 4;
        auto cell = [&](int c, auto&& text) { step([&] { grid->Cell(row, c).SetText(text()); }); };
        cell(1, [&] { return b.sys.Zone(z).Name(); });
        cell(2, [&] { return b.V(b.sys.ZoneSizing(z).MaxCoolingLoad(), 28, "######0.0"); });
        cell(3, [&] { return b.V(b.sys.ZoneSizing(z).SupplyAirflow(), 13, "#######0"); });
        cell(4, [&] { return b.V(b.sys.ZoneSizing(z).MinimumAirflow(), 13, "#######0"); });
        cell(5, [&] {
            auto& t = b.Terminal(z);
            return DesignTimeText(static_cast<int>(t.CoolingMonth()), t.CoolingHour());
        });
        cell(6, [&] { return b.V(b.sys.ZoneSizing(z).MaxHeatingLoad(), 28, "######0.0"); });
        cell(7, [&] { return b.V(b.sys.ZoneSizing(z).FloorArea(), 1, "######0.0"); });
        cell(8, [&] {
            const auto& zs = b.sys.ZoneSizing(z);
            return PerArea(b, zs.SupplyAirflow(), zs.FloorArea());
        });
    }
    step([&] { CommitGrid(d, grid); });
}

void ZoneTerminalSizingData(Body& b, Steps& step) {
    auto& d = b.d;
    const int zones = b.sys.General().NumberOfZones();
    step([&] { d.BeginBlock(); });
    step([&] { WriteBlockHeading(d, "Zone Terminal Sizing Data"); });
    int sizes = 0;
    step([&] {
        for (int z = 1; z <= zones; ++z) {
            const auto& zs = b.sys.ZoneSizing(z);
            sizes += (zs.ReheatCoilCapacity() != 0.0f) + (zs.HeatingUnitCapacity() != 0.0f) +
                     (zs.TerminalFanAirflow() != 0.0f);
        }
    });
    if (sizes == 0) {
        step([&] {
            d.AddParagraph("No Zone Terminal Sizing Data required for this system.", Missing, 9.0,
                           kRed, 0, Missing, report::kAlignCentre, kDesignFlags, -1);
        });
        step([&] { d.AddBlankLines(1); });
        step([&] { d.SetBlockFlags(kBlockLast, true); });
        return;
    }
    step([&] { d.SetBlockFlags(kBlockLast, true); });
    std::unique_ptr<ReportGrid> grid;
    step([&] { grid = d.AddGrid(zones + 5, 6); });
    if (!grid) return;
    step([&] {
        SetWidths(*grid, {2.25, 0.7, 0.7, 0.7, 0.9, 0.7});
        StyleHeadingRows(*grid, 5);
    });
    step([&] {
        const std::string dt =
            "@ " + b.V(b.sys.SizingData().HotWaterDeltaT(), 40, "#0.0") + " " + b.U(40);
        SetHeadings(*grid, {{" ", " ", "Reheat", "Zone", "Zone", " "},
                            {" ", "Reheat", "Coil", "Htg", "Htg", "Mixing"},
                            {" ", "Coil", "Water", "Coil", "Water", "Box Fan"},
                            {" ", "Load", b.U(14), "Load", b.U(14), "Airflow"},
                            {"Zone Name", InParens(b.U(28)), dt, InParens(b.U(28)), dt,
                             InParens(b.U(13))}});
    });
    step([&] { AlignBodyRows(*grid, 6); });
    for (int z = 1; z <= zones; ++z) {
        const int row = z + 5;
        auto cell = [&](int c, auto&& text) { step([&] { grid->Cell(row, c).SetText(text()); }); };
        cell(1, [&] { return b.sys.Zone(z).Name(); });
        cell(2, [&] { return b.V(b.sys.ZoneSizing(z).ReheatCoilCapacity(), 28, "#####0.0"); });
        cell(3, [&] {
            return DisplayOrMarker(b.in, b.Terminal(z).HeatingGPM(), 14, "###0.00", kNoValue);
        });
        cell(4, [&] { return b.V(b.sys.ZoneSizing(z).HeatingUnitCapacity(), 28, "######0.0"); });
        cell(5, [&] {
            return DisplayOrMarker(b.in, b.Terminal(z).SpaceHtgGPM(), 14, "###0.00", kNoValue);
        });
        cell(6, [&] { return b.V(b.sys.ZoneSizing(z).TerminalFanAirflow(), 13, "######0"); });
    }
    step([&] { CommitGrid(d, grid); });
}

// "DB / WB" or "Ent / Lvg" of a terminal coil; a coil the unit does not have (stored -1)
// shows "-".
std::string CoilPair(Body& b, float first, float second) {
    if (IsNotGiven(first) || IsNotGiven(second)) return std::string(kNoValue);
    return b.V(first, 38, "##0.0") + " / " + b.V(second, 38, "##0.0");
}

void TerminalUnitCooling(Body& b, Steps& step, bool noUnitData) {
    auto& d = b.d;
    const int zones = b.sys.General().NumberOfZones();
    step([&] { d.BeginBlock(); });
    step([&] { WriteBlockHeading(d, "Terminal Unit Sizing Data - Cooling"); });
    step([&] { d.SetBlockFlags(kBlockLast, true); });
    std::unique_ptr<ReportGrid> grid;
    step([&] { grid = d.AddGrid(zones + 4, 7); });
    if (!grid) return;
    step([&] {
        SetWidths(*grid, {2.25, 0.7, 0.7, 0.7, 0.7, 0.7, 0.9});
        StyleHeadingRows(*grid, 4);
    });
    step([&] {
        const std::string dt =
            "@ " + b.V(b.sys.SizingData().ChilledWaterDeltaT(), 40, "#0.0") + " " + b.U(40);
        SetHeadings(*grid, {{" ", "Total", "Sens", "Coil", "Coil", "Water", "Time"},
                            {" ", "Coil", "Coil", "Entering", "Leaving", "Flow", "of"},
                            {" ", "Load", "Load", "DB / WB", "DB / WB", dt, "Peak"},
                            {"Zone Name", InParens(b.U(28)), InParens(b.U(28)), InParens(b.U(38)),
                             InParens(b.U(38)), InParens(b.U(14)), "Load"}});
    });
    step([&] { AlignBodyRows(*grid, 5); });
    for (int z = 1; z <= zones; ++z) {
        const int row = z + 4;
        auto cell = [&](int c, auto&& text) { step([&] { grid->Cell(row, c).SetText(text()); }); };
        cell(1, [&] { return b.sys.Zone(z).Name(); });
        cell(2, [&] { return b.V(b.Terminal(z).CoolingCoilTot(), 28, "#######0.0"); });
        cell(3, [&] { return b.V(b.Terminal(z).CoolingCoilSens(), 28, "#######0.0"); });
        cell(4, [&] {
            if (noUnitData) return std::string(kNoValue);
            auto& t = b.Terminal(z);
            return CoilPair(b, t.CoolingCoilEntDB(), t.CoolingCoilEntWB());
        });
        cell(5, [&] {
            if (noUnitData) return std::string(kNoValue);
            auto& t = b.Terminal(z);
            return CoilPair(b, t.CoolingCoilLvgDB(), t.CoolingCoilLvgWB());
        });
        cell(6, [&] {
            return DisplayOrMarker(b.in, b.Terminal(z).CoolingCoilGPM(), 14, "####0.00", kNoValue);
        });
        cell(7, [&] {
            auto& t = b.Terminal(z);
            return DesignTimeText(static_cast<int>(t.CoolingCoilMonth()), t.CoolingCoilHour());
        });
    }
    step([&] { CommitGrid(d, grid); });
}

void TerminalUnitHeating(Body& b, Steps& step, bool noUnitData) {
    auto& d = b.d;
    const int zones = b.sys.General().NumberOfZones();
    step([&] { d.BeginBlock(); });
    step([&] { WriteBlockHeading(d, "Terminal Unit Sizing Data - Heating, Fan, Ventilation"); });
    step([&] { d.SetBlockFlags(kBlockLast, true); });
    report::ReportTable t;
    t.SetDocument(d);
    step([&] {
        const char* groups[] = {" ", "HEATING COIL SIZING DATA", "FAN SIZING DATA", "VENT"};
        const double widths[] = {2.25, 2.1, 2.1, 0.7};
        for (int k = 0; k < 4; ++k) {
            auto& c = t.AddCell();
            c.SetAlignment(k == 0 ? report::kAlignLeft : report::kAlignCentre);
            c.SetBold(true);
            c.SetBoxed(1);
            c.SetShadeColor(kHeadingShade);
            c.SetHeight(0.125);
        }
        const int first = t.CellCount() - 3;
        for (int k = 0; k < 4; ++k) {
            auto& c = t.Cell(first + k);
            if (k == 0) c.SetIndent(0.12);
            c.SetWidth(widths[k]);
            c.SetText(groups[k]);
        }
        t.Cell(first).SetStartsRow(true);
        t.MarkCell(t.Cell(first));
    });
    // One row of eight cells; `heading` rows are shaded and bold with side edges.
    auto row = [&](const std::vector<std::string>& texts, bool heading, bool lastHeading) {
        for (int j = 1; j <= 8; ++j) {
            auto& c = t.AddCell();
            c.SetStartsRow(j == 1);
            c.SetIndent(j == 1 ? 0.12 : 0.0);
            c.SetWidth(j == 1 ? 2.25 : 0.7);
            c.SetHeight(heading ? 0.125 : kRowHeight);
            c.SetAlignment(j == 1 ? report::kAlignLeft : report::kAlignRight);
            c.SetBoxed(1);
            if (heading) {
                c.SetShadeColor(kHeadingShade);
                c.SetBold(true);
                c.Borders().SetLineStyle(0);
                c.Borders().Item(1).SetLineStyle(-1);
                c.Borders().Item(3).SetLineStyle(j == 8 ? -1 : 0);
                c.Borders().Item(4).SetLineStyle(lastHeading ? -1 : 0);
            }
        }
        const int n = t.CellCount();
        for (int j = 0; j < 8; ++j) t.Cell(n - 7 + j).SetText(texts[static_cast<std::size_t>(j)]);
        if (heading) t.MarkCell(t.Cell(n));
    };
    step([&] {
        const std::string dt =
            "@" + b.V(b.sys.SizingData().HotWaterDeltaT(), 40, "#0.0") + " " + b.U(40);
        row({" ", " ", "Coil", "Water", " ", " ", " ", " "}, true, false);
        row({" ", "Coil", "Ent/Lvg", "Flow", "Design", "Fan", "Fan", "Design"}, true, false);
        row({" ", "Load", "DB", dt, "Airflow", "Motor", "Motor", "Airflow"}, true, false);
        row({"Zone Name", InParens(b.U(28)), InParens(b.U(38)), InParens(b.U(14)),
             InParens(b.U(13)), InParens(b.U(54)), InParens(b.U(29)), InParens(b.U(13))},
            true, true);
    });
    for (int z = 1; z <= zones; ++z) {
        // The row's cells stand even when a value cannot be read; that cell stays empty.
        std::vector<std::string> texts(8);
        auto cell = [&](int c, auto&& text) { step([&] { texts[c - 1] = text(); }); };
        cell(1, [&] { return b.sys.Zone(z).Name(); });
        cell(2, [&] { return b.V(b.Terminal(z).HeatingCoilTot(), 28, "#######0.0"); });
        cell(3, [&] {
            if (noUnitData) return std::string(kNoValue);
            auto& ts = b.Terminal(z);
            return CoilPair(b, ts.HeatingCoilEntDB(), ts.HeatingCoilLvgDB());
        });
        cell(4, [&] {
            return DisplayOrMarker(b.in, b.Terminal(z).HeatingGPM(), 14, "###0.00", kNoValue);
        });
        cell(5, [&] {
            if (noUnitData) return std::string(kNoValue);
            return b.V(b.sys.ZoneSizing(z).SupplyAirflow(), 13, "#######0");
        });
        cell(6, [&] {
            if (noUnitData) return std::string(kNoValue);
            return b.V(b.Terminal(z).FanMotorBHP(), 54, "###0.000");
        });
        cell(7, [&] {
            if (noUnitData) return std::string(kNoValue);
            return b.V(b.Terminal(z).FanMotorKW(), 29, "###0.000");
        });
        cell(8, [&] { return b.V(b.sys.ZoneSizing(z).TerminalFanAirflow(), 13, "#######0"); });
        step([&] { row(texts, false, false); });
    }
    step([&] { t.WriteTo(d); });
    step([&] { d.AddBlankLines(1); });
}

// The project's space names by item index: one read-only query for the whole report. A
// database that cannot be read leaves the map empty.
std::map<int, std::string> SpaceNames(Body& b, Steps& step) {
    std::map<int, std::string> names;
    step([&] {
        const auto& database = b.sys.Database();
        if (!database) Raise(errObjectVariableNotSet);
        auto rs = database->OpenRecordset("SELECT nIndex, szName FROM SpaceIndex",
                                          db::dbOpenSnapshot, db::dbReadOnly);
        for (; !rs->Eof(); rs->MoveNext())
            names[rs->Get("nIndex").AsLong()] = rs->Get("szName").AsText();
    });
    return names;
}

void SpaceLoadsAndAirflows(Body& b, Steps& step) {
    auto& d = b.d;
    const int zones = b.sys.General().NumberOfZones();
    step([&] { d.BeginBlock(); });
    step([&] { WriteBlockHeading(d, "Space Loads and Airflows"); });
    step([&] { d.SetBlockFlags(kBlockLast, true); });
    // The results hold one entry per assigned space, slots 1..SpaceCount, as the calculator
    // made them; slots past the count belong to nobody.
    auto slots = [&](int z) {
        return std::clamp<int>(b.sys.Zone(z).SpaceCount(), 0, items::ZoneData::kMaxSpaces);
    };
    int listed = 0;
    step([&] {
        for (int z = 1; z <= zones; ++z)
            for (int k = 1; k <= slots(z); ++k)
                if (b.sys.Zone(z).SpaceIndex(k) > 0) ++listed;
    });
    // A system without spaces asks the project nothing.
    const std::map<int, std::string> names =
        listed > 0 ? SpaceNames(b, step) : std::map<int, std::string>();
    std::unique_ptr<ReportGrid> grid;
    step([&] { grid = d.AddGrid(zones + listed + 3, 8); });
    if (!grid) return;
    step([&] {
        SetWidths(*grid, {2.25, 0.4, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7});
        StyleHeadingRows(*grid, 3);
    });
    step([&] {
        SetHeadings(*grid, {{" ", " ", "Cooling", "Time", "Air", "Heating", "Floor", " "},
                            {"Zone Name /", "", "Sensible", "of", "Flow", "Load", "Area", "Space"},
                            {"     Space Name", "Mult.", InParens(b.U(28)), "Load",
                             InParens(b.U(13)), InParens(b.U(28)), InParens(b.U(1)), b.U(15)}});
    });
    int j = 1;
    for (int z = 1; z <= zones; ++z) {
        const int zoneRow = j + 3;
        step([&] {
            auto& c = grid->Cell(zoneRow, 1);
            c.SetBold(true);
            c.SetEmphasis(true);
            c.SetTextColor(kZoneNamePurple);
            c.SetText(b.sys.Zone(z).Name());
            c.SetAlignment(report::kAlignLeft);
            c.SetVerticalAlignment(1);
        });
        int count = 0;
        step([&] { count = slots(z); });
        for (int k = 1; k <= count; ++k) {
            bool listedSlot = false;
            step([&] { listedSlot = b.sys.Zone(z).SpaceIndex(k) > 0; });
            if (!listedSlot) continue;
            ++j;
            const int row = j + 3;
            if (row > grid->Rows().Count()) break;
            step([&] {
                grid->Cell(row, 1).SetAlignment(report::kAlignLeft);
                grid->Cell(row, 1).SetVerticalAlignment(1);
                for (int c = 2; c <= 8; ++c) {
                    grid->Cell(row, c).SetAlignment(report::kAlignRight);
                    grid->Cell(row, c).SetVerticalAlignment(1);
                }
            });
            auto cell = [&](int c, auto&& text) {
                step([&] { grid->Cell(row, c).SetText(text()); });
            };
            cell(1, [&] {
                // A space the index no longer lists keeps the name its results carry.
                const auto it = names.find(b.sys.Zone(z).SpaceIndex(k));
                return "     " + (it != names.end() ? it->second : Trim(b.Space(z, k).Name()));
            });
            cell(2, [&] { return std::to_string(b.sys.Zone(z).SpaceMultiplier(k)); });
            cell(3, [&] { return b.V(b.Space(z, k).ClgSensible(), 28, "#####0.0"); });
            cell(4, [&] {
                auto& sp = b.Space(z, k);
                if (sp.DesignMonth() == -1) return std::string(kNotApplicable);
                return DesignTimeText(static_cast<int>(sp.DesignMonth()), sp.DesignHour());
            });
            cell(5, [&] { return b.V(b.Space(z, k).AirFlow(), 13, "######0"); });
            cell(6, [&] { return b.V(b.Space(z, k).HeatingLoad(), 28, "######0.0"); });
            cell(7, [&] { return b.V(b.Space(z, k).FloorArea(), 1, "######0.0"); });
            cell(8, [&] {
                auto& sp = b.Space(z, k);
                return PerArea(b, sp.AirFlow(), sp.FloorArea());
            });
        }
        ++j;
    }
    step([&] { CommitGrid(d, grid); });
}

// ---- Ventilation sizing summary ----

void StyleVentRow(report::ReportTableCell& c, long item2, long item4, long item1, long item3,
                  bool shaded, bool bold) {
    c.SetBoxed(1);
    c.SetHeight(kRowHeight);
    c.SetFontSize(8);
    c.Borders().Item(2).SetLineStyle(item2);
    c.Borders().Item(4).SetLineStyle(item4);
    c.Borders().Item(1).SetLineStyle(item1);
    c.Borders().Item(3).SetLineStyle(item3);
    c.SetBold(bold);
    if (shaded) c.SetShadeColor(kHeadingShade);
}

bool VariableVolume(long type) { return type >= 8 && type <= 11; }

void VentSpaceTable(Body& b) {
    auto& ss = b.SS();
    const bool maxColumn = ss.VentDesCondition() != 1;
    const bool minColumn = ss.VentDesCondition() != 0;
    const bool ashrae = ss.VentSizingMethod() != 0;
    const int cells = 9 + maxColumn + minColumn + 2 * ashrae;
    const auto cond = static_cast<std::int16_t>(ss.VentDesCondition());

    report::ReportTable t;
    t.SetDocument(b.d);
    long start = 0;
    auto write = [&](const std::vector<std::string>& texts) {
        for (std::size_t k = 0; k < texts.size(); ++k)
            t.Cell(static_cast<int>(start + 1 + static_cast<long>(k))).SetText(texts[k]);
    };
    // The columns present, in order: a text for each of the three heading lines, a space row
    // and the totals row.
    struct Column {
        std::string h1, h2, h3;
        std::function<std::string(designload::CCSpace&, int mult)> space;
        std::function<std::string()> total;
    };
    const std::string blank = " ";
    auto none = [blank] { return blank; };
    std::vector<Column> cols;
    cols.push_back({blank, blank, "Zone Name / Space Name",
                    [](designload::CCSpace& sp, int) { return "    " + Trim(sp.Name()); },
                    [] { return std::string("Totals (incl. Space Multipliers)"); }});
    cols.push_back({blank, blank, "Mult.",
                    [](designload::CCSpace&, int mult) { return Format(mult, "###"); }, none});
    cols.push_back(
        {"Floor", "Area", InParens(b.U(1)),
         [&](designload::CCSpace& sp, int) { return b.V(sp.FloorArea(), 1, "######0.0"); }, none});
    cols.push_back(
        {blank, "Maximum", "Occupants",
         [](designload::CCSpace& sp, int) { return Format(sp.MaxOccupancy(), "#######0.0"); },
         none});
    auto zoneTotal = [&] { return b.V(ss.ZoneSizingCFM(cond), 13, "########0.0"); };
    if (maxColumn)
        cols.push_back(
            {"Maximum", "Supply Air", InParens(b.U(13)),
             [&](designload::CCSpace& sp, int) { return b.V(sp.AirFlow(), 13, "########0.0"); },
             zoneTotal});
    if (minColumn)
        cols.push_back(
            {"Minimum", "Supply Air", InParens(b.U(13)),
             [&](designload::CCSpace& sp, int) { return b.V(sp.MinAirflow(), 13, "########0.0"); },
             zoneTotal});
    cols.push_back({"Required", "Outdoor Air", "(" + b.U(13) + "/person)",
                    [&](designload::CCSpace& sp, int) {
                        return b.V(static_cast<float>(sp.VentCFMPerson()), 13, "#0.00");
                    },
                    none});
    cols.push_back({"Required", "Outdoor Air", InParens(b.U(15)),
                    [&](designload::CCSpace& sp, int) {
                        return b.V(static_cast<float>(sp.VentCFMSqft()), 15, "##0.00");
                    },
                    none});
    cols.push_back({"Required", "Outdoor Air", InParens(b.U(13)),
                    [&](designload::CCSpace& sp, int) {
                        return b.V(static_cast<float>(sp.VentCFM()), 13, "########0.0");
                    },
                    none});
    cols.push_back(
        {"Required", "Outdoor Air", "(% of supply)",
         [](designload::CCSpace& sp, int) { return Format(sp.VentPct() * 100.0, "##0.0"); }, none});
    cols.push_back({"Uncorrected", "Outdoor Air", InParens(b.U(13)),
                    [&](designload::CCSpace& sp, int) {
                        const double supply = maxColumn ? sp.AirFlow() : sp.MinAirflow();
                        const double oa =
                            static_cast<double>(sp.FloorArea()) * sp.VentCFMSqft() +
                            static_cast<double>(sp.MaxOccupancy()) * sp.VentCFMPerson() +
                            sp.VentCFM() + supply * sp.VentPct();
                        return b.V(static_cast<float>(oa), 13, "########0.0");
                    },
                    [&] { return b.V(ss.UncorrVentCFM(), 13, "########0.0"); }});
    if (ashrae) {
        cols.push_back(
            {"Uncorrected", "Outdoor Air", "Ratio 'Z'",
             [](designload::CCSpace& sp, int) { return Format(sp.ZFraction(), "#0.000"); },
             [&] { return Format(ss.ZFraction(cond), "#0.000"); }});
        cols.push_back(
            {"Corrected", "Outdoor Air", InParens(b.U(13)),
             [&](designload::CCSpace& sp, int) { return b.V(sp.VentAirflow(), 13, "########0.0"); },
             [&] { return b.V(ss.ReqdOACFM(cond), 13, "########0.0"); }});
    }
    auto texts = [&](auto&& pick) {
        std::vector<std::string> v;
        for (auto& c : cols) v.push_back(pick(c));
        return v;
    };
    AddVentSpaceRow(start, t, cells, -1, 0, -1, -1, true, true);
    write(texts([](Column& c) { return c.h1; }));
    AddVentSpaceRow(start, t, cells, 0, 0, -1, -1, true, true);
    write(texts([](Column& c) { return c.h2; }));
    AddVentSpaceRow(start, t, cells, 0, -1, -1, -1, true, true);
    write(texts([](Column& c) { return c.h3; }));
    const int zones = b.sys.General().NumberOfZones();
    for (int z = 1; z <= zones; ++z) {
        const auto& zone = b.sys.Zone(z);
        AddVentSpaceRow(start, t, cells, -1, -1, -1, -1, false, true);
        std::vector<std::string> row(static_cast<std::size_t>(cells), blank);
        row[0] = zone.Name();
        write(row);
        const int spaces = std::clamp<int>(zone.SpaceCount(), 0, items::ZoneData::kMaxSpaces);
        for (int k = 1; k <= spaces; ++k) {
            auto& sp = b.Space(z, k);
            const int mult = zone.SpaceMultiplier(k);
            AddVentSpaceRow(start, t, cells, -1, -1, -1, -1, false, false);
            write(texts([&](Column& c) { return c.space(sp, mult); }));
        }
    }
    AddVentSpaceRow(start, t, cells, -1, -1, -1, -1, true, true);
    write(texts([](Column& c) { return c.total(); }));
    t.Cell(static_cast<int>(start) + 1).SetAlignment(report::kAlignRight);
    t.WriteTo(b.d);
}

void VentAnalysisTable(Body& b, bool twoColumns) {
    auto& ss = b.SS();
    report::ReportTable t;
    t.SetDocument(b.d);
    const int cells = twoColumns ? 3 : 2;
    long start = 0;
    auto row = [&](long i2, long i4, long i1, long i3, bool shaded, bool bold,
                   const std::string& label, const std::string& v0, const std::string& v1) {
        AddVentAnalysisRow(start, t, cells, i2, i4, i1, i3, shaded, bold);
        t.Cell(static_cast<int>(start) + 1).SetText(label);
        t.Cell(static_cast<int>(start) + 2).SetText(v0);
        if (twoColumns) t.Cell(static_cast<int>(start) + 3).SetText(v1);
    };
    auto both = [&](auto&& value, const std::string& label) {
        row(-1, -1, -1, -1, false, false, label, value(0), twoColumns ? value(1) : std::string());
    };
    row(-1, 0, -1, -1, true, true, " ", "Sizing Data For:", "Sizing Data For:");
    row(0, -1, -1, -1, true, true, " ", b.r.VentConditionNames()(0), b.r.VentConditionNames()(1));
    both([&](std::int16_t i) { return Trim(ss.CriticalSpace(i)); }, "Critical Space");
    both([&](std::int16_t i) { return Format(ss.ZFraction(i), "#0.000"); },
         "Critical Space Outdoor Air Fraction ('Z')");
    both([&](std::int16_t i) { return Format(ss.XFraction(i), "#0.000"); },
         "Uncorrected Outdoor Air Fraction ('X')");
    both([&](std::int16_t i) { return Format(ss.YFraction(i), "#0.000"); },
         "Corrected Outdoor Air Fraction ('Y')");
    both([&](std::int16_t i) { return b.V(ss.ReqdOACFM(i), 13, "#######0"); },
         "Required System Ventilation Airflow (" + b.U(13) + ")");
    t.WriteTo(b.d);
}

void StyleRowCells(report::ReportTable& t, long rowStart, int cellCount, long item2, long item4,
                   long item1, long item3, bool shaded, bool bold, const double* widths,
                   int widthCount, double lastWidth, bool rightValues) {
    for (int k = 1; k <= cellCount; ++k) {
        auto& c = t.Cell(static_cast<int>(rowStart) + k);
        if (k == 1) c.SetStartsRow(true);
        c.SetAlignment(k == 1 || !rightValues ? report::kAlignLeft : report::kAlignRight);
        c.SetWidth(k <= widthCount ? widths[k - 1] : lastWidth);
        StyleVentRow(c, item2, item4, item1, item3, shaded, bold);
    }
}

}  // namespace

void AddVentAnalysisRow(long& rowStart, report::ReportTable& table, int cellCount, long item2Style,
                        long item4Style, long item1Style, long item3Style, bool shaded, bool bold) {
    rowStart = table.CellCount();
    long result = 0;
    table.AddCells(cellCount, {}, result);
    const double widths[] = {2.5};
    StyleRowCells(table, rowStart, cellCount, item2Style, item4Style, item1Style, item3Style,
                  shaded, bold, widths, 1, 2.0, false);
}

void AddVentSpaceRow(long& rowStart, report::ReportTable& table, int cellCount, long item2Style,
                     long item4Style, long item1Style, long item3Style, bool shaded, bool bold) {
    rowStart = table.CellCount();
    long result = 0;
    table.AddCells(cellCount, {}, result);
    const double widths[] = {2.0, 0.4, 0.6, 0.7};
    StyleRowCells(table, rowStart, cellCount, item2Style, item4Style, item1Style, item3Style,
                  shaded, bold, widths, 4, 0.78125, true);
}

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

void MakeZoneSizingSummary(CSysReports& r) {
    Body b(r);
    StepTrap trap(r.State().host, vbOKOnly + vbMsgBoxHelpButton);
    Steps step{&trap};
    step([&] { b.d.SetFlowMode(1); });
    items::WeatherData w;
    if (!step.Test([&] { return LoadDesignWeather(b, w); })) {
        step([&] { WriteWeatherNotLoaded(b.d); });
        trap.Tell();
        return;
    }
    step([&] { b.d.SetFlowMode(1); });
    WriteSystemInformation(b, w, step, true);
    ZoneSizingData(b, step);
    const auto& g = b.sys.General();
    if (step.Test([&] {
            const long t = g.SystemType();
            return (t >= 1 && t <= 5) || (t >= 8 && t <= 11);
        }))
        ZoneTerminalSizingData(b, step);
    if (step.Test([&] { return g.EquipmentClass() == 6 || g.SystemType() == 7; })) {
        // Four-pipe induction and convective units have no unit coil air states or fan.
        const bool noUnitData = g.SystemType() == 7 || g.SystemType() == 17;
        TerminalUnitCooling(b, step, noUnitData);
        TerminalUnitHeating(b, step, noUnitData);
    }
    SpaceLoadsAndAirflows(b, step);
    trap.Tell();
}

void MakeVentilationSummary(CSysReports& r) {
    Body b(r);
    auto& d = b.d;
    auto& ss = b.SS();
    const auto& g = b.sys.General();
    const auto& vent = b.sys.Ventilation();
    const long type = g.SystemType();
    const bool terminalUnits = g.EquipmentClass() == 6;
    const int method = vent.SizingMethod();
    d.SetOrientation(2);
    d.SetFlowMode(1);
    d.BeginBlock();
    int block = 1;
    WriteBlockHeading(d, std::to_string(block) + ". Summary", -1);
    auto line = [&](const std::string& label, const std::string& value, const std::string& unit) {
        WriteDataLine(d, label, value, unit, true, 4.0);
    };
    line("Ventilation Sizing Method", b.r.VentSizingNames()(method), "");
    if (method > 0 && VariableVolume(type))
        line("Design Condition", b.r.VentConditionNames()(ss.VentDesCondition()), "");
    if (!terminalUnits || vent.CommonVentSystem()) {
        const float design = ss.DesignVentCFM();
        const float reference =
            method == 0 ? ss.UncorrVentCFM()
                        : ss.ReqdOACFM(static_cast<std::int16_t>(ss.VentDesCondition()));
        const bool corrected = design > reference;
        if (corrected)
            line("Design Ventilation Airflow Rate, Corrected for Exhaust Air",
                 b.V(design, 13, "#######0"), b.U(13));
        line("Design Ventilation Airflow Rate", b.V(corrected ? reference : design, 13, "#######0"),
             b.U(13));
    }
    if (method > 0 && !terminalUnits && type != 6 && type != 7)
        line("Uncorrected Outdoor Airflow Rate", b.V(ss.UncorrVentCFM(), 13, "#######0"), b.U(13));
    d.AddBlankLines(1);
    d.SetBlockFlags(kBlockLast, true);
    d.BeginBlock();
    if (!terminalUnits && method > 0) {
        ++block;
        WriteBlockHeading(d, std::to_string(block) + ". ASHRAE Std 62 Analysis Details", 0);
        VentAnalysisTable(b, VariableVolume(type) && method == 1);
        d.AddBlankLines(1);
    }
    d.SetBlockFlags(kBlockLast, true);
    d.BeginBlock();
    ++block;
    WriteBlockHeading(d, std::to_string(block) + ". Space Ventilation Analysis Table", 0);
    VentSpaceTable(b);
}

}  // namespace m44::qzt
