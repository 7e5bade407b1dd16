// The monthly reports of one building: component and energy costs with their graphs, and
// energy use by component and by energy type.
#include <utility>

#include "app/reports/building/BuildingReportList.h"
#include "app/reports/building/CBldgReports.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/report/Graphs.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

namespace {

using report::Missing;
constexpr const char* kMoneyFormat = "###,###,##0";
constexpr report::BgrColor kSeparatorFill = 175 | 175 << 8 | 175 << 16;  // RGB(175,175,175)

const char* const kEnergyNames[7] = {
    "Electric",     "Natural Gas",         "Fuel Oil", "Propane", "Remote Hot Water",
    "Remote Steam", "Remote Chilled Water"};
const char* const kEnergyShort[7] = {"Electric",  "Natural Gas",  "Fuel Oil", "Propane",
                                     "Remote HW", "Remote Steam", "Remote CW"};
// The meter code of energy type 1..7 (code 2 is unused).
int CodeOf(int type) { return type == 1 ? 1 : type + 1; }

}  // namespace

void CBldgReports::MonthlyHeading(const std::string& text) {
    m_obDoc->AddParagraph(text, Missing, 8.0, 0xFF0000L, 2, Missing, -1, 0x80000000L, 0);
}

void CBldgReports::MonthlyGraph(const std::string& currency,
                                const std::vector<std::pair<std::string, int>>& series,
                                const std::function<float(int index, int month)>& value) {
    auto& g = viewer_.repGraph;
    g.SetCommand(20);
    g.SetCommand(17);
    g.SetCommand(0);
    g.SetSeriesCount(1);
    g.SetPointCount(12);
    g.SetGraphTitle("");
    g.SetGraphSubtitle("");
    g.SetPlotStyle(1);
    g.SetXAxisTitle("Month");
    g.SetYAxisTitle("Cost (" + currency + ")");
    g.SetSeriesCount(static_cast<int>(std::max<std::size_t>(1, series.size())));
    for (std::size_t s = 0; s < series.size(); ++s) {
        g.SetSeriesName(static_cast<int>(s), series[s].first);
        for (int m = 1; m <= 12; ++m)
            g.SetValue(static_cast<int>(s), m - 1, value(series[s].second, m));
    }
    for (int m = 1; m <= 12; ++m) g.SetPointName(m - 1, m_szMonth[m].substr(0, 3));
    g.SetBackColor(0xFFFFFF);
    g.SetPointValueLabels(0);
    g.SetYHeadroom(1);
    g.SetValueLabelSize(1.1);
    g.SetYScaleOnRight(0);
    g.SetShowLegend(1);
    g.SetLimitValue(1000000);
    g.SetCommand(0);
    g.CopyToClipboard(17272, 7620);
    auto& clip = viewer_.GraphClipboard();
    const report::StdPicture picture = clip.GetData(3);
    bool ok = false;
    m_obDoc->InsertPicture(picture, nullptr, 1024, true, ok);
    clip.Clear();
}

void CBldgReports::pMonthlyComponentCost() {
    Guarded("pMonthlyComponentCost", [&] {
        auto& d = *m_obDoc;
        const auto& res = std::as_const(Building()).Results();
        const std::string currency = Trim(res.CurrencySymbol());
        const auto& names = kCostComponents;
        const auto& index = kCostComponentIndex;
        Currency grand, annual[9];
        for (int m = 1; m <= 12; ++m)
            for (int k = 0; k < 9; ++k) {
                const Currency c = Currency::FromDouble(res.MonthlyComponentCost(index[k], m));
                grand += c;
                annual[k] += c;
            }
        Currency hvacAnnual, otherAnnual;
        for (int k = 0; k < 9; ++k) (k < 5 ? hvacAnnual : otherAnnual) += annual[k];
        if (grand > Currency()) {
            std::vector<std::pair<std::string, int>> series;
            for (int k = 0; k < 9; ++k)
                if (res.AnnualComponentCost(index[k]) != 0.0f) series.emplace_back(names[k], k);
            MonthlyGraph(currency, series,
                         [&](int k, int m) { return res.MonthlyComponentCost(index[k], m); });
        } else {
            d.AddParagraph(
                "The graph could not be generated because all components costs are zero.", Missing,
                8.0, 0x80L, 0, Missing, 1, 0x80000000L, -1);
        }
        const std::string unit = "\r\n(" + currency + ")";
        long first = 0;
        report::ReportTable t1;
        auto cell = [&](report::ReportTable& t, int k) -> report::ReportTableCell& {
            return t.Cell(static_cast<int>(first) + k);
        };
        auto headingRow = [&](report::ReportTable& t, const std::vector<std::string>& heads) {
            pInsertCompDataRow(first, 6, t, -1, -1, -1, -1, true, true);
            cell(t, 1).SetBoxed(0);
            cell(t, 1).SetAlignment(1024);
            cell(t, 1).SetText("Month");
            for (int k = 0; k < 6; ++k) {
                cell(t, k + 2).SetBoxed(0);
                cell(t, k + 2).SetText(heads[static_cast<std::size_t>(k)] + unit);
            }
            t.FinishTable(false);
        };
        auto totalRow = [&](report::ReportTable& t) {
            pInsertCompDataRow(first, 6, t, -1, -1, -1, -1, true, true);
            cell(t, 1).SetAlignment(2);
            cell(t, 1).SetBoxed(1);
            cell(t, 1).SetBold(true);
            cell(t, 1).SetText("Total");
        };
        MonthlyHeading("1. HVAC Component Costs");
        t1.SetDocument(d);
        headingRow(
            t1, {"Air System Fans", "Cooling", "Heating", "Pumps", "Cooling Towers", "HVAC Total"});
        Currency hvacMonth[13];
        for (int m = 1; m <= 12; ++m) {
            pInsertCompDataRow(first, 6, t1, -1, -1, -1, -1, false, false);
            cell(t1, 1).SetAlignment(1024);
            cell(t1, 1).SetText(m_szMonth[m]);
            for (int k = 0; k < 5; ++k) {
                const std::string text =
                    Format(res.MonthlyComponentCost(index[k], m), kMoneyFormat);
                cell(t1, k + 2).SetText(text);
                // The month's HVAC total adds the amounts as shown, so the row adds up.
                hvacMonth[m] += Currency::FromDouble(NumericValue(text).value_or(0.0));
            }
            cell(t1, 7).SetText(Shown(hvacMonth[m], kMoneyFormat));
        }
        totalRow(t1);
        for (int k = 0; k < 5; ++k) cell(t1, k + 2).SetText(Shown(annual[k], kMoneyFormat));
        cell(t1, 7).SetText(Shown(hvacAnnual, kMoneyFormat));
        bool ok = false;
        t1.WriteTo(d, ok);
        d.AddBlankLines(1);

        MonthlyHeading("2. Non-HVAC Component Costs");
        report::ReportTable t2;
        t2.SetDocument(d);
        headingRow(t2, {"Lights", "Electric Equipment", "Misc. Electric", "Misc. Fuel Use",
                        "Non-HVAC Total", "Grand Total"});
        for (int m = 1; m <= 12; ++m) {
            pInsertCompDataRow(first, 6, t2, -1, -1, -1, -1, false, false);
            cell(t2, 1).SetAlignment(1024);
            cell(t2, 1).SetText(m_szMonth[m]);
            Currency other;
            for (int k = 5; k < 9; ++k) {
                const Currency c = Currency::FromDouble(res.MonthlyComponentCost(index[k], m));
                cell(t2, k - 3).SetText(Shown(c, kMoneyFormat));
                other += c;
            }
            cell(t2, 6).SetText(Shown(other, kMoneyFormat));
            cell(t2, 7).SetText(Shown(hvacMonth[m] + other, kMoneyFormat));
        }
        totalRow(t2);
        for (int k = 5; k < 9; ++k) cell(t2, k - 3).SetText(Shown(annual[k], kMoneyFormat));
        cell(t2, 6).SetText(Shown(otherAnnual, kMoneyFormat));
        cell(t2, 7).SetText(Shown(hvacAnnual + otherAnnual, kMoneyFormat));
        t2.WriteTo(d, ok);
    });
}

void CBldgReports::pMonthlyEnergyCost() {
    Guarded("pMonthlyEnergyCost", [&] {
        auto& d = *m_obDoc;
        const auto& res = std::as_const(Building()).Results();
        const std::string currency = Trim(res.CurrencySymbol());
        Currency grand, annual[14];
        for (int m = 1; m <= 12; ++m)
            for (int i = 1; i <= 13; ++i) {
                const Currency c = Currency::FromDouble(res.MonthlyEnergyCost(i, m));
                grand += c;
                annual[i] += c;
            }
        if (grand > Currency()) {
            // Every type with an annual cost is a series, remote chilled water included, and
            // the count is exactly the series drawn.
            std::vector<std::pair<std::string, int>> series;
            for (int i = 1; i <= 13; ++i) {
                if (res.AnnualEnergyCost(i) == 0.0f) continue;
                series.emplace_back(i <= 7 ? std::string("HVAC ") + kEnergyNames[i - 1]
                                           : std::string("Non-HVAC ") + kEnergyNames[i - 8],
                                    i);
            }
            MonthlyGraph(currency, series,
                         [&](int i, int m) { return res.MonthlyEnergyCost(i, m); });
        } else {
            d.AddParagraph("The graph could not be generated because all energy costs are zero.",
                           Missing, 8.0, 0x80L, 0, Missing, 1, 0x80000000L, -1);
        }
        const std::string unit = "\r\n(" + currency + ")";
        for (int table = 0; table < 2; ++table) {
            const int n = table == 0 ? 7 : 6, offset = table == 0 ? 0 : 7;
            if (table == 1) d.AddBlankLines(1);
            MonthlyHeading(table == 0 ? "1. HVAC Costs" : "2. Non-HVAC Costs");
            report::ReportTable t;
            t.SetDocument(d);
            long first = 0;
            auto cell = [&](int k) -> report::ReportTableCell& {
                return t.Cell(static_cast<int>(first) + k);
            };
            pInsertCompDataRow(first, n, t, -1, -1, -1, -1, true, true);
            cell(1).SetBoxed(0);
            cell(1).SetAlignment(1024);
            cell(1).SetText("Month");
            for (int k = 1; k <= n; ++k) {
                cell(k + 1).SetBoxed(0);
                cell(k + 1).SetWidth(0.875);
                cell(k + 1).SetText(kEnergyNames[k - 1] + unit);
            }
            for (int m = 1; m <= 12; ++m) {
                pInsertCompDataRow(first, n, t, -1, -1, -1, -1, false, false);
                cell(1).SetAlignment(1024);
                cell(1).SetText(m_szMonth[m]);
                for (int k = 1; k <= n; ++k) {
                    cell(k + 1).SetWidth(0.875);
                    cell(k + 1).SetText(Format(res.MonthlyEnergyCost(k + offset, m), kMoneyFormat));
                }
            }
            pInsertCompDataRow(first, n, t, -1, -1, -1, -1, true, true);
            cell(1).SetBoxed(1);
            cell(1).SetAlignment(2);
            cell(1).SetBold(true);
            cell(1).SetText("Total");
            for (int k = 1; k <= n; ++k) {
                cell(k + 1).SetWidth(0.875);
                cell(k + 1).SetText(Shown(annual[k + offset], kMoneyFormat));
            }
            t.FinishTable(false);
            bool ok = false;
            t.WriteTo(d, ok);
        }
    });
}

void CBldgReports::pMonthlyEnergyUseByComponent() {
    Guarded("pMonthlyEnergyUseByComponent", [&] {
        auto& d = *m_obDoc;
        const auto& res = std::as_const(Building()).Results();
        auto units = [&](int code) { return " (" + EnergyUnitOf(code).caption + ")"; };
        MonthlyHeading("1. Monthly Energy Use by System Component");
        report::ReportTable t;
        t.SetDocument(d);
        long first = 0;
        auto cell = [&](int k) -> report::ReportTableCell& {
            return t.Cell(static_cast<int>(first) + k);
        };
        auto row = [&](bool shaded, bool bold) {
            pInsertMonthlyEnergyUseRow(first, 12, t, -1, -1, -1, -1, shaded, bold);
        };
        auto values = [&](const std::string& label, int component, int code) {
            row(false, false);
            cell(1).SetText(label);
            for (int m = 1; m <= 12; ++m)
                cell(m + 1).SetText(Format(
                    ShownEnergy(res.MonthlyEnergyUse(component, code, m), EnergyUnitOf(code)),
                    "########0"));
        };
        auto separator = [&] {
            row(true, true);
            for (int k = 1; k <= 13; ++k) {
                cell(k).SetHeight(0.0625);
                cell(k).SetFillColor(kSeparatorFill);
            }
        };
        auto group = [&](const std::string& label, int component, std::vector<int> types) {
            row(true, false);
            cell(1).SetText(label);
            cell(1).SetEmphasis(true);
            for (int type : types)
                values("    " + std::string(kEnergyShort[type - 1]) + units(CodeOf(type)),
                       component, CodeOf(type));
        };
        row(true, true);
        cell(1).SetText("Component");
        for (int m = 1; m <= 12; ++m) cell(m + 1).SetText(m_szMonth[m].substr(0, 3));
        values("Air System Fans" + units(1), 1, 1);
        separator();
        group("Cooling", 2, {1, 2, 3, 4, 5, 6, 7});
        separator();
        group("Heating", 3, {1, 2, 3, 4, 5, 6});
        separator();
        values("Pumps" + units(1), 4, 1);
        separator();
        values("Clg. Tower Fans" + units(1), 5, 1);
        separator();
        values("Lighting" + units(1), 7, 1);
        values("Electric Eqpt." + units(1), 8, 1);
        values("Misc. Electric" + units(1), 9, 1);
        separator();
        // Miscellaneous items may burn fuel oil, so its row stands with the other fuels.
        group("Misc. Fuel", 10, {2, 3, 4, 5, 6});
        t.FinishTable(false);
        bool ok = false;
        t.WriteTo(d, ok);
    });
}

void CBldgReports::pMonthlyEnergyUseByEnergyType() {
    Guarded("pMonthlyEnergyUseByEnergyType", [&] {
        auto& d = *m_obDoc;
        const auto& res = std::as_const(Building()).Results();
        for (int table = 0; table < 2; ++table) {
            const int n = table == 0 ? 7 : 6, offset = table == 0 ? 0 : 7;
            if (table == 1) d.AddBlankLines(2);
            MonthlyHeading(table == 0 ? "1. HVAC Energy Use" : "2. Non-HVAC Energy Use");
            report::ReportTable t;
            t.SetDocument(d);
            long first = 0;
            auto cell = [&](int k) -> report::ReportTableCell& {
                return t.Cell(static_cast<int>(first) + k);
            };
            pInsertMonthlyEUETRow(first, n, t, -1, -1, -1, -1, true, true);
            cell(1).SetBoxed(0);
            cell(1).SetText("Month");
            for (int k = 1; k <= n; ++k) {
                cell(k + 1).SetBoxed(0);
                cell(k + 1).SetText(std::string(kEnergyShort[k - 1]) + "\r\n(" +
                                    EnergyUnitOf(CodeOf(k)).caption + ")");
            }
            std::vector<Currency> totals(static_cast<std::size_t>(n));
            for (int m = 1; m <= 12; ++m) {
                pInsertMonthlyEUETRow(first, n, t, -1, -1, -1, -1, false, false);
                cell(1).SetText(m_szMonth[m].substr(0, 3));
                for (int k = 1; k <= n; ++k) {
                    const Currency v = Currency::FromDouble(ShownEnergy(
                        res.MonthlyEnergyUseByType(k + offset, m), EnergyUnitOf(CodeOf(k))));
                    cell(k + 1).SetText(Shown(v, kMoneyFormat));
                    totals[static_cast<std::size_t>(k - 1)] += v;
                }
            }
            pInsertMonthlyEUETRow(first, n, t, -1, -1, -1, -1, true, true);
            cell(1).SetBold(true);
            cell(1).SetText("Totals");
            for (int k = 1; k <= n; ++k) {
                cell(k + 1).SetBold(false);
                cell(k + 1).SetText(Shown(totals[static_cast<std::size_t>(k - 1)], kMoneyFormat));
            }
            t.FinishTable(false);
            bool ok = false;
            t.WriteTo(d, ok);
        }
    });
}

}  // namespace m44::qzt
