// The annual cost reports of one building: by system component, by energy type, and HVAC
// against non-HVAC; each a pie chart of the shares, the cost table and the floor areas.
#include <utility>

#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/input/UnitServices.h"
#include "app/reports/building/CBldgReports.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/items/plant/PlantKinds.h"
#include "platform/items/plant/PlantObject.h"
#include "platform/report/Graphs.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

namespace {

using report::Missing;

// Red sits in the low byte and blue in the third, so Rgb(255, 192, 0) gives 0x00C0FF. The parts
// are not masked: a value above 255 would spill into the next colour's byte.
constexpr report::BgrColor Rgb(int r, int g, int b) { return r | g << 8 | b << 16; }

// Slice colours by position (a colour belongs to the position, not to the row).
constexpr report::BgrColor kSliceColors[10] = {
    Rgb(208, 0, 0),   Rgb(0, 208, 0),  Rgb(0, 0, 208),  Rgb(192, 0, 192), Rgb(255, 192, 0),
    Rgb(0, 192, 255), Rgb(255, 0, 56), Rgb(0, 255, 56), Rgb(0, 255, 255), Rgb(255, 255, 0)};
// Blue stands second here, where kSliceColors has green, so a chart with both group slices shows
// HVAC in red and Non-HVAC in blue. WritePie reads ten entries through a bare pointer, so neither
// palette may be shorter.
constexpr report::BgrColor kTotalsSliceColors[10] = {
    Rgb(208, 0, 0),   Rgb(0, 0, 208),   Rgb(0, 208, 0),   Rgb(192, 0, 192), Rgb(255, 192, 0),
    Rgb(0, 192, 255), Rgb(192, 255, 0), Rgb(0, 255, 192), Rgb(0, 255, 255), Rgb(255, 255, 0)};

// Costs are shown in whole currency units while the sums keep the fractions, so printed rows need
// not add up to the printed total: 10.4 and 10.4 print as 10 and 10, their sum 20.8 as 21.
constexpr const char* kCostFormat = "###,###,###,##0";
constexpr const char* kPerAreaFormat = "#####0.000";
constexpr const char* kPercentFormat = "##0.0";

// Cost, cost per unit area and percentage summed as currency, as the rows are shown.
struct Accumulator {
    Currency cost, perArea, percent;
    // Adding per-area costs and percentages is valid because the rows of a report share one floor
    // area and one total as divisors; figures with different divisors must not be combined this
    // way.
    Accumulator& operator+=(const Accumulator& o) {
        cost += o.cost;
        perArea += o.perArea;
        percent += o.percent;
        return *this;
    }
};

}  // namespace

// Draws the chart, then moves it into the document as a picture by way of the graph clipboard.
// With costs 300, -50 and 100 there are two slices, 75 and 25 percent of 400, while the cost table
// divides by the net 350 and shows 85.7, -14.3 and 28.6. The caller has to make sure that some
// cost is above zero, since the positive sum is the divisor.
void CBldgReports::WritePie(const std::vector<std::pair<std::string, double>>& slices,
                            const report::BgrColor* colors) {
    // Only costs above zero are slices, as shares of their own sum: a credit has no angle.
    Currency positive;
    // Counted in a pass of its own because the chart is told its number of slices before it
    // receives their values.
    int count = 0;
    for (const auto& s : slices)
        if (s.second > 0) {
            positive += Currency::FromDouble(s.second);
            ++count;
        }
    auto& pie = viewer_.Pepco1;
    pie.SetCommand(20);
    pie.SetCommand(17);
    pie.SetCommand(0);
    pie.SetGraphTitle("");
    pie.SetGraphSubtitle("");
    pie.SetSeriesCount(1);
    pie.SetSeriesName(0, "");
    pie.SetExplodedSlices(0);
    pie.SetSettingA(1);
    pie.SetSettingB(0);
    pie.SetSettingC(2);
    pie.SetBackColor(0xFFFFFF);
    pie.SetSettingD(1);
    for (int p = 0; p < 10; ++p) pie.SetSliceColor(p, colors[p]);
    pie.SetSliceCount(count);
    // k numbers the drawn slices, not the input rows. A skipped row leaves no gap, and the rows
    // after it move up one position, and so one colour.
    int k = 0;
    const double total = positive.ToDouble();
    for (const auto& s : slices) {
        if (!(s.second > 0)) continue;
        pie.SetSliceValue(0, k, static_cast<float>(s.second / total * 100.0));
        pie.SetSliceLabel(k, s.first);
        ++k;
    }
    pie.SetCommand(0);
    pie.CopyToClipboard(16510, 11430);
    // The picture has to be fetched and inserted before the clipboard is cleared.
    auto& clip = viewer_.GraphClipboard();
    const report::StdPicture picture = clip.GetData(3);
    bool ok = false;
    m_obDoc->InsertPicture(picture, nullptr, 1, true, ok);
    clip.Clear();
}

// Writes the note on the area basis and the two area lines that close each cost report. Both areas
// pass through Display and carry the same caption, so they share one unit.
void CBldgReports::WriteFloorAreas() {
    auto& d = *m_obDoc;
    auto& b = Building();
    d.AddParagraph("Note: Cost per unit floor area is based on the gross building floor area.",
                   Missing, 8.0, Missing, 0, 47.0, -1, 0x80000000L, -1);
    d.AddBlankLines(1);
    const double gross = b.Results().GrossFloorArea();
    const std::string caption = AreaCaption();
    auto line = [&](const std::string& label, float v) {
        d.AddDataLine(label, Format(v, "######0.0"), caption, -1.0, 1.0, 1.0, 4.0, Missing, Missing,
                      Missing, 0.0, Missing, Missing, Missing, 2.0, 47.0,
                      static_cast<double>(0x80000000L), -1.0);
    };
    line("Gross Floor Area", Display(static_cast<float>(gross), 1));
    // The additional area is taken off the stored gross area, before Display is applied. An
    // additional area larger than the gross one, say 1200 against 1000, gives 0 and not -200.
    float conditioned =
        static_cast<float>(gross - static_cast<double>(b.Data().AdditionalFloorArea()));
    if (conditioned < 0) conditioned = 0;
    line("Conditioned Floor Area", Display(conditioned, 1));
}

// Writes one whole report from r: chart or notice, table, floor areas. r.sliceLabels runs parallel
// to the rows of r.hvac followed by those of r.nonHvac and is indexed unchecked, so it needs an
// entry for each row.
void CBldgReports::WriteCostReport(const CostReport& r) {
    Guarded(r.title, [&] {
        auto& d = *m_obDoc;
        auto& b = Building();
        // Converted row by row, as the table does it, so that this divisor agrees with the cost in
        // the Grand Total row. Credits count with their sign.
        Currency total;
        for (const auto* group : {&r.hvac, &r.nonHvac})
            for (const auto& row : *group) total += Currency::FromDouble(row.cost);
        // The same displayed area that WriteFloorAreas prints, so a reader can recompute the
        // per-area costs from the figures on the page.
        const float area = Display(static_cast<float>(b.Results().GrossFloorArea()), 1);
        // A net total above zero also guarantees WritePie at least one positive slice, and so a
        // divisor that is not zero.
        if (total > Currency()) {
            std::vector<std::pair<std::string, double>> slices;
            std::size_t i = 0;
            for (const auto* group : {&r.hvac, &r.nonHvac})
                for (const auto& row : *group) slices.emplace_back(r.sliceLabels[i++], row.cost);
            WritePie(slices, r.colors);
        } else {
            d.AddParagraph(
                "The graph could not be generated because the total cost of components is zero.",
                Missing, 8.0, 0x80L, 0, Missing, 1, 0x80000000L, -1);
        }
        d.AddBlankLines(r.blankLines);
        d.AddParagraph("1. Annual Costs", Missing, 8.0, 0xFF0000L, 2, 47.0, -1, 0x80000000L, 0);

        report::ReportTable t;
        t.SetDocument(d);
        long first = 0;
        // Captures `first` by reference, so cell(1) to cell(4) follow the row inserted last. A row
        // has to be inserted before its cells are set, and an earlier row can no longer be reached
        // through this helper.
        auto cell = [&](int k) -> report::ReportTableCell& {
            return t.Cell(static_cast<int>(first) + k);
        };
        // The table stands 1.5 in from the margin. Set on each cell, the inset would apply
        // inside every cell and crush its text into the last few hundredths of an inch.
        t.SetLeftIndent(1.5);
        const std::string currency = Trim(b.Results().CurrencySymbol());
        pInsertBldgDataRow(first, 3, t, -1, -1, -1, -1, true, true);
        const char* heads[4] = {"Component", nullptr, nullptr, nullptr};
        // r.costHead brings the closing bracket: with currency "$" and "/yr)" the second line
        // reads "($/yr)", with ")" it reads "($)".
        const std::string costHead = "Annual Cost\r\n(" + currency + r.costHead;
        const std::string areaHead = "(" + currency + "/" + AreaCaption() + ")";
        for (int k = 1; k <= 4; ++k) cell(k).SetBoxed(0);
        cell(1).SetAlignment(1024);
        cell(1).SetText(heads[0]);
        cell(2).SetText(costHead);
        cell(3).SetText(areaHead);
        cell(4).SetText("Percent of Total\r\n(%)");
        // The values of one cost: each shown from the stored cost, summed as currency.
        auto valueRow = [&](const std::string& label, double cost, Accumulator& acc) {
            pInsertBldgDataRow(first, 3, t, -1, -1, -1, -1, false, false);
            cell(1).SetAlignment(1024);
            cell(1).SetText(label);
            const Currency c = Currency::FromDouble(cost);
            cell(2).SetText(Shown(c, kCostFormat));
            acc.cost += c;
            const Currency perArea = area == 0.0f ? Currency() : Currency::FromDouble(cost / area);
            cell(3).SetText(Shown(perArea, kPerAreaFormat));
            acc.perArea += perArea;
            // A total not above zero (credits can bring it there) gives no shares.
            if (total > Currency()) {
                const double pct = cost * 100.0 / total.ToDouble();
                cell(4).SetText(Format(pct, kPercentFormat));
                acc.percent += Currency::FromDouble(pct);
            } else {
                cell(4).SetText(Format(0.0, kPercentFormat));
            }
        };
        // Prints what acc has gathered and computes no ratio anew, so a sum row agrees with the
        // currency amounts of the rows above it, not with a fresh division of the summed cost.
        auto sumRow = [&](const std::string& label, const Accumulator& acc, bool shaded) {
            pInsertBldgDataRow(first, 3, t, -1, -1, -1, -1, shaded, shaded);
            cell(1).SetAlignment(shaded ? 2 : 1024);
            if (shaded) cell(1).SetBold(true);
            cell(1).SetText(label);
            cell(2).SetText(Shown(acc.cost, kCostFormat));
            cell(3).SetText(Shown(acc.perArea, kPerAreaFormat));
            cell(4).SetText(Shown(acc.percent, kPercentFormat));
        };
        auto groupLabel = [&](const std::string& label) {
            pInsertBldgDataRow(first, 3, t, -1, -1, -1, -1, false, true);
            cell(1).SetBoxed(0);
            cell(1).SetAlignment(1024);
            cell(1).SetText(label);
        };
        Accumulator hvac, nonHvac;
        // Either the rows are listed one by one with a sub-total per group, or each group shrinks
        // to a single row. Both branches leave hvac and nonHvac filled for the Grand Total below.
        if (r.subTotals) {
            if (r.groupLabels) groupLabel("HVAC Components");
            for (const auto& row : r.hvac) valueRow(row.label, row.cost, hvac);
            sumRow("HVAC Sub-Total", hvac, true);
            if (r.groupLabels) groupLabel("Non-HVAC Components");
            for (const auto& row : r.nonHvac) valueRow(row.label, row.cost, nonHvac);
            sumRow("Non-HVAC Sub-Total", nonHvac, true);
        } else {
            // One row per group: its cost is the group's currency sum.
            auto groupRow = [&](const std::string& label, const std::vector<CostRow>& rows,
                                Accumulator& acc) {
                Currency v;
                for (const auto& row : rows) v += Currency::FromDouble(row.cost);
                pInsertBldgDataRow(first, 3, t, -1, -1, -1, -1, false, false);
                cell(1).SetAlignment(1024);
                cell(1).SetText(label);
                acc.cost = v;
                cell(2).SetText(Shown(v, kCostFormat));
                if (area == 0.0f) {
                    cell(3).SetText(Format(0.0, kPerAreaFormat));
                } else {
                    const double perArea = v.ToDouble() / area;
                    cell(3).SetText(Format(perArea, kPerAreaFormat));
                    acc.perArea = Currency::FromDouble(perArea);
                }
                if (total > Currency()) {
                    const double pct = v.ToDouble() * 100.0 / total.ToDouble();
                    cell(4).SetText(Format(pct, kPercentFormat));
                    acc.percent = Currency::FromDouble(pct);
                } else {
                    cell(4).SetText(Format(0.0, kPercentFormat));
                }
            };
            groupRow("HVAC", r.hvac, hvac);
            groupRow("Non-HVAC", r.nonHvac, nonHvac);
        }
        Accumulator grand = hvac;
        grand += nonHvac;
        sumRow("Grand Total", grand, true);
        // The table is finished before it is written to the document, and the floor areas come
        // last so that they stand below it.
        t.FinishTable(false);
        bool ok = false;
        t.WriteTo(d, ok);
        WriteFloorAreas();
    });
}

// A plant, or an air system's own heating or cooling unit, that fell short of its load served
// less than the building asked of it, and the load it did not meet (with the energy and cost
// of meeting it) is in none of the report's `figures`: each such plant and unit of `building`
// is named with the service it fell short in and its hours short, so that a smaller plant's
// or unit's lower use or cost is not read as a saving. `who` names the building where a
// report shows several.
void CBldgReports::ShortfallNotes(const items::BuildingObject& building, const std::string& who,
                                  const char* figures) {
    auto& d = *m_obDoc;
    const auto& data = building.Data();
    auto index = db::OpenDatabase(s_.paths.g_szIndexDb);
    // The sentence starts with `who` directly followed by `what`, so a caller that passes a
    // building name must include its own separator. Below half an hour nothing is written, as the
    // format without decimals would print 0 hours.
    const auto note = [&](const std::string& what, bool heating, double hours,
                          const std::string& where) {
        if (hours < 0.5) return;
        d.AddBlankLines(1);
        d.AddParagraph("Note: " + who + what + " fell short of its " +
                           (heating ? "heating" : "cooling") + " load in " +
                           Format(hours, "#####0") +
                           " hours of the year. The load it did not meet is not in " + figures +
                           " (see the " + where + " unmet load report).",
                       Missing, 8.0, 0x80L, 0, 47.0, -1, 0x80000000L, -1);
    };
    // Plant slots count from 1, and an index of zero or less marks a slot to pass over. A plant
    // that cannot be loaded is skipped without a note, and the loop goes on.
    for (int k = 1; k <= items::BuildingData::kMaxPlants; ++k) {
        const auto n = data.PlantIndex(k);
        if (n <= 0) continue;
        items::PlantObject p;
        // Database, folder and file prefix are set before Load, which is asked for just the two
        // parts used here: the general data for name and type, and the unmet loads for the hours.
        p.SetDatabase(index);
        p.SetWorkFolder(s_.paths.g_szPlantFolder);
        p.SetFilePrefix(s_.paths.g_szPlantFilePrefix);
        if (!p.Load(items::ppGeneral | items::ppUnmetLoads, n)) continue;
        const auto& u = p.UnmetLoadStatistics();
        double hours = 0;
        // The months are summed before the half-hour limit is applied: 0.3 hours in each of two
        // months make 0.6 and are reported as 1, though neither month would reach the limit alone.
        for (int m = 1; m <= 12; ++m) hours += u.HoursShort(m);
        note("the plant \"" + Trim(p.Name()) + "\"", IsHeatingPlant(p.General().PlantType()), hours,
             "plant's");
    }
    // Same scheme as for the plants, except that the parts to load are set beforehand and one
    // system can yield several notes, one for each unit in use that fell short.
    for (int k = 1; k <= items::BuildingData::kMaxSystems; ++k) {
        const auto n = data.SystemIndex(k);
        if (n <= 0) continue;
        items::AirSystemData a;
        a.SetDatabase(index);
        a.SetWorkFolder(s_.paths.g_szSystemFolder);
        a.SetFilePrefix(s_.paths.g_szSystemFilePrefix);
        a.SetLoadParts(items::aspGeneral | items::aspUnmetLoads);
        if (!a.Load(n)) continue;
        const auto& u = std::as_const(a).UnmetLoads();
        // Affects just the wording of the note: the role name of a unit depends on whether the
        // system has terminal units.
        const bool terminal = a.General().EquipmentClass() == EquipmentClass::TerminalUnits;
        for (int unit = 1; unit <= items::UnmetLoadStatistics::kUnits; ++unit) {
            if (!u.EquipmentUsed(unit)) continue;
            double hours = 0;
            for (int m = 1; m <= 12; ++m)
                hours += u.HoursShort(items::UnmetLoadStatistics::At(unit, m));
            // Named as the unmet load report titles it, its role first.
            note("the unit \"" + std::string(items::UnmetLoadStatistics::RoleName(unit, terminal)) +
                     " - " + Trim(u.EquipmentName(unit)) + "\" of the air system \"" +
                     Trim(a.Name()) + "\"",
                 items::UnmetLoadStatistics::IsHeatingUnit(unit), hours, "air system's");
        }
    }
    // Closed after both loops, because the plants and systems loaded there are all given this one
    // connection.
    index->Close();
}

// Components 1 to 5 are the HVAC rows and 7 to 10 the others; number 6 is not read.
// pHVACCostTotals sums the same numbers, so a change to one range has to be made in both for the
// two reports to agree.
void CBldgReports::pComponentCosts() {
    CostReport r{"pComponentCosts", {}, {}, {}, kSliceColors, 4, false, true, ")"};
    Guarded(r.title, [&] {
        const auto& res = std::as_const(Building()).Results();
        const char* hvac[] = {"Air System Fans", "Cooling", "Heating", "Pumps",
                              "Cooling Tower Fans"};
        const char* other[] = {"Lights", "Electric Equipment", "Misc. Electric", "Misc. Fuel Use"};
        for (int i = 0; i < 5; ++i) {
            r.hvac.push_back({hvac[i], res.AnnualComponentCost(i + 1)});
            r.sliceLabels.emplace_back(hvac[i]);
        }
        for (int i = 0; i < 4; ++i) {
            r.nonHvac.push_back({other[i], res.AnnualComponentCost(i + 7)});
            r.sliceLabels.emplace_back(other[i]);
        }
    });
    // A row is added before its label, so nine labels (5 + 4) prove that both loops ran to the
    // end. If the guarded block stops early, no partial report is written.
    if (r.sliceLabels.size() == 9) WriteCostReport(r);
}

// Energy costs 1 to 7 are the HVAC share and 8 to 13 the non-HVAC share. Both groups use the same
// energy names, so the table needs its group labels and the slices need a prefix to be told apart.
void CBldgReports::pEnergyCosts() {
    CostReport r{"pEnergyCosts", {}, {}, {}, kSliceColors, 2, true, true, "/yr)"};
    Guarded(r.title, [&] {
        const auto& res = std::as_const(Building()).Results();
        for (int e = 1; e <= 7; ++e) {
            // Name numbers skip 2: e = 1 takes name 1, e = 2 takes name 3, and e = 7 takes name 8.
            const std::string name = MeterEnergyName(e == 1 ? 1 : e + 1);
            r.hvac.push_back({name, res.AnnualEnergyCost(e)});
            r.sliceLabels.push_back("HVAC " + name);
        }
        for (int e = 1; e <= 6; ++e) {
            // The name follows e while the cost lies seven places further on: e = 3 pairs name 4
            // with cost 10.
            const std::string name = MeterEnergyName(e == 1 ? 1 : e + 1);
            r.nonHvac.push_back({name, res.AnnualEnergyCost(e + 7)});
            r.sliceLabels.push_back("Non-HVAC " + name);
        }
    });
    if (r.sliceLabels.size() == 13) WriteCostReport(r);
}

// Gathers the nine component costs, reduces them to one row per group and hands those two rows to
// WriteCostReport, whose single-row-per-group branch prints them.
void CBldgReports::pHVACCostTotals() {
    CostReport r{"pHVACCostTotals", {}, {}, {}, kTotalsSliceColors, 4, false, false, "/yr)"};
    Guarded(r.title, [&] {
        const auto& res = std::as_const(Building()).Results();
        for (int c = 1; c <= 5; ++c) r.hvac.push_back({"HVAC", res.AnnualComponentCost(c)});
        for (int c = 7; c <= 10; ++c) r.nonHvac.push_back({"Non-HVAC", res.AnnualComponentCost(c)});
    });
    // The row counts are checked here because no slice labels have been filled in yet. An
    // incomplete list ends the method without a report.
    if (r.hvac.size() != 5 || r.nonHvac.size() != 4) return;
    // The chart has two slices: the group sums.
    Currency h, n;
    for (const auto& row : r.hvac) h += Currency::FromDouble(row.cost);
    for (const auto& row : r.nonHvac) n += Currency::FromDouble(row.cost);
    // The copy keeps title, colours, spacing and heading; rows and labels are replaced together so
    // that they stay parallel, HVAC first.
    CostReport totals = r;
    totals.hvac = {{"HVAC", h.ToDouble()}};
    totals.nonHvac = {{"Non-HVAC", n.ToDouble()}};
    totals.sliceLabels = {"HVAC", "Non-HVAC"};
    WriteCostReport(totals);
}

}  // namespace m44::qzt
