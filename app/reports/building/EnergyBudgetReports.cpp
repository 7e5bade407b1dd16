// The energy budgets of one building: annual coil loads, then site and source energy with
// their values per unit floor area, by system component or by energy source.
#include <utility>

#include "app/reports/building/CBldgReports.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/Format.h"

namespace m44::qzt {

namespace {

using report::Missing;
constexpr const char* kEnergyFormat = "###,###,###,##0";
constexpr const char* kPerAreaFormat = "######0.000";

// Site and source energy and their values per unit area, as summed.
struct Budget {
    Currency site, sitePerArea, source, sourcePerArea;
    Budget& operator+=(const Budget& o) {
        site += o.site;
        sitePerArea += o.sitePerArea;
        source += o.source;
        sourcePerArea += o.sourcePerArea;
        return *this;
    }
};

}  // namespace

void CBldgReports::WriteEnergyBudget(const char* title, const char* tableHeading,
                                     const std::vector<BudgetRow>& hvac,
                                     const std::vector<BudgetRow>& nonHvac, bool groupRows) {
    Guarded(title, [&] {
        auto& d = *m_obDoc;
        const auto& b = std::as_const(Building());
        const auto& res = b.Results();
        const std::string u56 = Caption(56), u1 = Caption(1);
        const float area = Display(static_cast<float>(res.GrossFloorArea()), 1);
        auto heading = [&](const std::string& text) {
            d.AddParagraph(text, Missing, 8.0, 0xFF0000L, 2, Missing, -1, 0x80000000L, 0);
        };
        report::ReportTable tables[2];
        report::ReportTable* t = &tables[0];
        long first = 0;
        auto cell = [&](int k) -> report::ReportTableCell& {
            return t->Cell(static_cast<int>(first) + k);
        };
        auto header = [&](int n) {
            pInsertBldgDataRow(first, n, *t, -1, -1, -1, -1, true, true);
            for (int k = 1; k <= n + 1; ++k) cell(k).SetBoxed(0);
            cell(1).SetAlignment(1024);
            cell(1).SetText("Component");
        };
        auto data = [&](int n, const std::string& label) {
            pInsertBldgDataRow(first, n, *t, -1, -1, -1, -1, false, false);
            cell(1).SetAlignment(1024);
            cell(1).SetText(label);
        };
        auto total = [&](int n, const std::string& label) {
            pInsertBldgDataRow(first, n, *t, -1, -1, -1, -1, true, true);
            cell(1).SetAlignment(2);
            cell(1).SetBold(true);
            cell(1).SetText(label);
        };
        auto write = [&] {
            t->FinishTable(false);
            bool ok = false;
            t->WriteTo(d, ok);
            d.AddBlankLines(1);
        };

        heading("1. Annual Coil Loads");
        t->SetDocument(d);
        header(2);
        cell(2).SetText("Load\r\n(" + u56 + ")");
        cell(3).SetText("(" + u56 + "/" + u1 + ")");
        Currency loads, loadsPerArea;
        for (int k = 0; k < 2; ++k) {
            const double stored =
                k == 0 ? res.AnnualCoolingCoilLoad() : res.AnnualHeatingCoilLoad();
            const float load = Display(static_cast<float>(stored), 56);
            data(2, k == 0 ? "Cooling Coil Loads" : "Heating Coil Loads");
            cell(2).SetAlignment(2);
            cell(3).SetAlignment(2);
            cell(2).SetText(Format(load, kEnergyFormat));
            loads += Currency::FromDouble(load);
            if (area == 0.0f) {
                cell(3).SetText(Format(0.0, kPerAreaFormat));
            } else {
                const float perArea = load / area;
                cell(3).SetText(Format(perArea, kPerAreaFormat));
                loadsPerArea += Currency::FromDouble(perArea);
            }
        }
        total(2, "Grand Total");
        cell(2).SetText(Shown(loads, kEnergyFormat));
        cell(3).SetText(Shown(loadsPerArea, kPerAreaFormat));
        write();

        heading(tableHeading);
        t = &tables[1];
        first = 0;
        t->SetDocument(d);
        header(4);
        cell(2).SetText("Site Energy\r\n(" + u56 + ")");
        cell(3).SetText("Site Energy\r\n(" + u56 + "/" + u1 + ")");
        cell(4).SetText("Source Energy\r\n(" + u56 + ")");
        cell(5).SetText("Source Energy\r\n(" + u56 + "/" + u1 + ")");
        auto values = [&](const Budget& v) {
            cell(2).SetText(Shown(v.site, kEnergyFormat));
            cell(3).SetText(Shown(v.sitePerArea, kPerAreaFormat));
            cell(4).SetText(Shown(v.source, kEnergyFormat));
            cell(5).SetText(Shown(v.sourcePerArea, kPerAreaFormat));
        };
        auto perArea = [&](float v) {
            return area == 0.0f ? Currency() : Currency::FromDouble(v / area);
        };
        Budget sums[2];
        for (int g = 0; g < 2; ++g) {
            if (groupRows) {
                pInsertBldgDataRow(first, 4, *t, -1, -1, -1, -1, false, true);
                cell(1).SetBoxed(0);
                cell(1).SetAlignment(1024);
                cell(1).SetText(g == 0 ? "HVAC Components" : "Non-HVAC Components");
            }
            for (const auto& row : g == 0 ? hvac : nonHvac) {
                const float site = Display(row.site, 56);
                const float source = Display(row.source, 56);
                const Budget v{Currency::FromDouble(site), perArea(site),
                               Currency::FromDouble(source), perArea(source)};
                data(4, row.label);
                values(v);
                sums[g] += v;
            }
            total(4, g == 0 ? "HVAC Sub-Total" : "Non-HVAC Sub-Total");
            values(sums[g]);
        }
        Budget grand = sums[0];
        grand += sums[1];
        total(4, "Grand Total");
        values(grand);
        write();

        auto note = [&](const std::string& text, long kind) {
            d.AddParagraph(text, Missing, 8.0, Missing, kind, Missing, -1, 0x80000000L, -1);
        };
        note("Notes:", 2);
        note("1. 'Cooling Coil Loads' is the sum of all air system cooling coil loads.", 0);
        note("2. 'Heating Coil Loads' is the sum of all air system heating coil loads.", 0);
        note("3. Site Energy is the actual energy consumed.", 0);
        note("4. Source Energy is the site energy divided by the electric generating efficiency (" +
                 Format(b.Data().GeneratingEfficiency(), "##0.0") + "%).",
             0);
        note("5. Source Energy for fuels equals the site energy value.", 0);
        note("6. Energy per unit floor area is based on the gross building floor area.", 0);
        auto line = [&](const std::string& label, float v) {
            d.AddDataLine(label, Format(v, "######0.0"), u1, -1.0, 1.0, 1.0, Missing, Missing,
                          Missing, Missing, 0.0, Missing, Missing, Missing, 2.0, 5.0,
                          static_cast<double>(0x80000000L), -1.0);
        };
        line("Gross Floor Area", area);
        float conditioned = static_cast<float>(res.GrossFloorArea() -
                                               static_cast<double>(b.Data().AdditionalFloorArea()));
        if (conditioned < 0) conditioned = 0;
        line("Conditioned Floor Area", Display(conditioned, 1));
    });
}

void CBldgReports::pEnergyBudgetBySystemComponent() {
    const auto& res = std::as_const(Building()).Results();
    const char* labels[9] = {"Air System Fans",
                             "Cooling",
                             "Heating",
                             "Pumps",
                             "Cooling Towers",
                             "Lights",
                             "Electric Equipment",
                             "Misc. Electric",
                             "Misc. Fuel Use"};
    const int index[9] = {1, 2, 3, 4, 5, 7, 8, 9, 10};
    std::vector<BudgetRow> hvac, other;
    for (int k = 0; k < 9; ++k)
        (k < 5 ? hvac : other)
            .push_back({labels[k], res.AnnualComponentSiteEnergy(index[k]),
                        res.AnnualComponentSourceEnergy(index[k])});
    WriteEnergyBudget("pEnergyBudgetBySystemComponent", "2. Energy Consumption by System Component",
                      hvac, other, false);
}

void CBldgReports::pEnergyBudgetByEnergySource() {
    const auto& res = std::as_const(Building()).Results();
    std::vector<BudgetRow> hvac, other;
    for (int e = 1; e <= 7; ++e)
        hvac.push_back({MeterEnergyName(e == 1 ? 1 : e + 1), res.AnnualSiteEnergy(e),
                        res.AnnualSourceEnergy(e)});
    for (int e = 1; e <= 6; ++e)
        other.push_back({MeterEnergyName(e == 1 ? 1 : e + 1), res.AnnualSiteEnergy(e + 7),
                         res.AnnualSourceEnergy(e + 7)});
    WriteEnergyBudget("pEnergyBudgetByEnergySource", "2. Energy Consumption by Energy Source", hvac,
                      other, true);
}

}  // namespace m44::qzt
