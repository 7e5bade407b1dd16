// The ventilation sizing summary of one air system (see SizingSummaries.h).
#include "app/reports/SysReportRows.h"
#include "app/reports/sizing/SizingBody.h"
#include "app/reports/sizing/SizingSummaries.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::qzt {

namespace sizing {

namespace {

// ---- Ventilation sizing summary ----

void VentSpaceTable(Body& b) {
    auto& ss = b.SS();
    const VentilationDesignCondition condition = ss.VentDesCondition();
    const bool maxColumn = condition != VentilationDesignCondition::TerminalsAtMinimum;
    const bool minColumn = condition != VentilationDesignCondition::TerminalsFullOpen;
    const bool ashrae = ss.VentSizingMethod() != VentilationSizingMethod::SumOfSpaces;
    const int cells = 9 + maxColumn + minColumn + 2 * ashrae;
    const auto cond = static_cast<std::int16_t>(DesignCaseIndex(condition));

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
        StyleBoxedCell(c, kRowHeight, item2, item4, item1, item3, shaded, bold);
    }
}

}  // namespace

}  // namespace sizing

using namespace sizing;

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

void MakeVentilationSummary(CSysReports& r) {
    Body b(r);
    auto& d = b.d;
    auto& ss = b.SS();
    const auto& g = b.sys.General();
    const auto& vent = b.sys.Ventilation();
    const SystemType type = g.SystemType();
    const bool terminalUnits = g.EquipmentClass() == EquipmentClass::TerminalUnits;
    const VentilationSizingMethod method = vent.SizingMethod();
    d.SetOrientation(2);
    d.SetFlowMode(1);
    d.BeginBlock();
    int block = 1;
    WriteBlockHeading(d, std::to_string(block) + ". Summary", -1);
    auto line = [&](const std::string& label, const std::string& value, const std::string& unit) {
        WriteDataLine(d, label, value, unit, true, 4.0);
    };
    line("Ventilation Sizing Method", b.r.VentSizingNames()(ToStored(method)), "");
    if (CorrectsForMultipleSpaces(method) && IsVariableVolume(type))
        line("Design Condition", b.r.VentConditionNames()(ToStored(ss.VentDesCondition())), "");
    if (!terminalUnits || vent.CommonVentSystem()) {
        const float design = ss.DesignVentCFM();
        const float reference =
            method == VentilationSizingMethod::SumOfSpaces
                ? ss.UncorrVentCFM()
                : ss.ReqdOACFM(static_cast<std::int16_t>(DesignCaseIndex(ss.VentDesCondition())));
        const bool corrected = design > reference;
        if (corrected)
            line("Design Ventilation Airflow Rate, Corrected for Exhaust Air",
                 b.V(design, 13, "#######0"), b.U(13));
        line("Design Ventilation Airflow Rate", b.V(corrected ? reference : design, 13, "#######0"),
             b.U(13));
    }
    if (CorrectsForMultipleSpaces(method) && !terminalUnits &&
        type != SystemType::TemperingVentilation && type != SystemType::FourPipeInduction)
        line("Uncorrected Outdoor Airflow Rate", b.V(ss.UncorrVentCFM(), 13, "#######0"), b.U(13));
    d.AddBlankLines(1);
    d.SetBlockFlags(kBlockLast, true);
    d.BeginBlock();
    if (!terminalUnits && CorrectsForMultipleSpaces(method)) {
        ++block;
        WriteBlockHeading(d, std::to_string(block) + ". ASHRAE Std 62 Analysis Details", 0);
        VentAnalysisTable(
            b, IsVariableVolume(type) && method == VentilationSizingMethod::MultipleSpaces);
        d.AddBlankLines(1);
    }
    d.SetBlockFlags(kBlockLast, true);
    d.BeginBlock();
    ++block;
    WriteBlockHeading(d, std::to_string(block) + ". Space Ventilation Analysis Table", 0);
    VentSpaceTable(b);
}

}  // namespace m44::qzt
