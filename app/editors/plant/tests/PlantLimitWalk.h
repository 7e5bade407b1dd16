// The walk from the plant, boiler, tower and chiller editors' boxes and grids to the table of
// editor limits the run check holds a stored plant, boiler, tower or chiller to: every unit
// value box the user can type in now names a row of its editor's part, and its unit and limits
// are that row's (its own bounds, or the bound the row takes from another value of the
// record); every grid column the user can type a number in names a row of its grid and
// column, and the grid's rule on OK takes a cell typed just inside either of the row's bounds
// and refuses one typed just outside.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/testing/BoxLimitWalk.h"
#include "controls/unitvalue/csPintora.h"
#include "controls/unitvalue/csValspin.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"
#include "platform/items/plant/PlantEditorLimits.h"
#include "platform/units/UnitConverter.h"

namespace m44::editors::testing {

class PlantLimitWalk : public BoxLimitWalk<items::PlantEditorLimit> {
  public:
    // Checks every box of `form` the user can type in now; `item` is the plant, boiler or
    // tower it edits, `where` names the page in a fault.
    void Check(forms::Form& form, items::PlantLimitPart part, const items::PlantLimitItem& item,
               const std::string& where) {
        CheckGrids(form, part, item, where);
        for (forms::Control* c : form.Controls()) {
            double lo = 0, hi = 0;
            std::int32_t unit = 0;
            if (auto* p = dynamic_cast<controls::csPintora*>(c)) {
                if (!p->IsShown() || !p->IsUsable() || p->Locked() || p->Blanked()) continue;
                lo = p->Min();
                hi = p->Max();
                unit = p->UnitCode();
            } else if (auto* v = dynamic_cast<controls::csValspin*>(c)) {
                if (!v->IsShown() || !v->IsUsable()) continue;
                unit = v->Units();
                lo = v->Min(unit);
                hi = v->Max(unit);
            } else {
                continue;
            }
            Count();
            const std::string name = items::PlantLimitBoxName(c->Name(), c->Index());
            const std::string key =
                name + " " + Text(lo) + ".." + Text(hi) + " unit " + std::to_string(unit);
            bool held = false;
            const auto judged =
                RowsToJudge(key, items::PlantLimitsOfBox(part, name), Holds(item), where, held);
            if (judged.empty()) continue;
            bool matched = false;
            std::string expected;
            for (const items::PlantEditorLimit* l : judged) {
                expected += (expected.empty() ? "" : " or ") + Text(l->min) + ".." + Text(l->max) +
                            " unit " + std::to_string(l->unitCode);
                // A unit the editor adds when it opens is its own.
                if (l->unitCode != unit && l->unitCode != items::kEditorOwnUnit) continue;
                // The row's own bounds, or those it holds this record to (the box narrowed by
                // the value it takes a bound from).
                std::vector<std::pair<double, double>> bounds{{l->min, l->max}};
                if (held) {
                    const items::PlantLimitBounds b = items::PlantBounds(*l, item);
                    bounds.emplace_back(b.min, b.max);
                }
                for (const auto& [min, max] : bounds)
                    if (Same(lo, min) && Same(hi, max)) matched = true;
            }
            if (!matched) Fault(key, "the table holds " + expected + " (" + where + ")");
        }
    }
    // A stored value in the units the editor shows (the project's unit system), for typing
    // a grid's cells.
    void Display(std::function<double(double, int)> toDisplay) { display_ = std::move(toDisplay); }
    int GridColumnsChecked() const { return columns_; }

  private:
    // Every shown grid the user can type in: each column not locked and not of choices.
    void CheckGrids(forms::Form& form, items::PlantLimitPart part,
                    const items::PlantLimitItem& item, const std::string& where) {
        for (forms::Control* c : form.Controls()) {
            auto* g = dynamic_cast<forms::DataGrid*>(c);
            if (!g || !g->IsShown() || !g->IsUsable() || !g->AllowUpdate() || g->ApproxCount() < 1)
                continue;
            for (int k = 0; k < g->ColumnCount(); ++k) {
                const forms::GridColumn& col = g->Column(k);
                if (col.Locked || !col.Visible || !col.ValueItems.empty()) continue;
                CheckColumn(form, *g, k, part, item, where);
            }
        }
    }
    void CheckColumn(forms::Form& form, forms::DataGrid& g, int k, items::PlantLimitPart part,
                     const items::PlantLimitItem& item, const std::string& where) {
        ++columns_;
        const std::string key = g.Name() + " column " + std::to_string(k);
        bool held = false;
        const auto judged = RowsToJudge(key, items::PlantLimitsOfColumn(part, g.Name(), k),
                                        Holds(item), where, held);
        if (judged.empty()) return;
        std::vector<const forms::Form::FieldRule*> rules;
        for (const forms::Form::FieldRule& r : form.Rules())
            if (r.field == &g) rules.push_back(&r);
        if (rules.empty()) {
            Fault(key, "no rule of the form judges its cells (" + where + ")");
            return;
        }
        if (!display_) {
            Fault(key, "the walk was given no unit converter");
            return;
        }
        const auto passes = [&] {
            return std::ranges::all_of(rules, [](const auto* r) { return r->check(); });
        };
        const int row = judged.front()->grid->firstRow;
        if (row >= g.ApproxCount()) return;
        const std::string kept = g.CellText(row, k);
        if (!passes()) {
            Fault(key, "its rule refuses the grid as it opened (" + where + ")");
            return;
        }
        std::string expected, seen;
        bool matched = false;
        for (const items::PlantEditorLimit* l : judged) {
            const double lo = display_(l->min, l->unitCode), hi = display_(l->max, l->unitCode);
            expected += (expected.empty() ? "" : " or ") + Text(lo) + ".." + Text(hi);
            // Far enough past a bound that the editor's rounding of the limits it shows
            // cannot take it back in, near enough to find a limit moved by a little.
            const double inner = std::min(0.06, 0.01 * (hi - lo));
            const double dLo = std::max(inner, 3e-4 * std::fabs(lo));
            const double dHi = std::max(inner, 3e-4 * std::fabs(hi));
            const auto takes = [&](double v) {
                g.UserEditCell(row, k, Typed(v));
                return passes();
            };
            const bool a = takes(lo + dLo), b = takes(hi - dHi);
            const bool x = takes(lo - dLo), y = takes(hi + dHi);
            seen = std::string(a ? "takes " : "refuses ") + Text(lo + dLo) + ", " +
                   (b ? "takes " : "refuses ") + Text(hi - dHi) + ", " +
                   (x ? "takes " : "refuses ") + Text(lo - dLo) + ", " +
                   (y ? "takes " : "refuses ") + Text(hi + dHi);
            if (a && b && !x && !y) matched = true;
        }
        g.UserEditCell(row, k, kept);
        if (!passes()) Fault(key + " kept", "its first value typed back is refused");
        if (!matched)
            Fault(key, "the table holds " + expected + "; the grid " + seen + " (" + where + ")");
    }
    static std::string Typed(double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.6g", v);
        return buf;
    }
    static bool Same(double a, double b) { return std::fabs(a - b) <= 1e-6 * (1 + std::fabs(b)); }
    static std::string Text(double v) {
        std::string s = std::to_string(v);
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    // Whether a row holds `item` now.
    static std::function<bool(const items::PlantEditorLimit&)> Holds(
        const items::PlantLimitItem& item) {
        return [&item](const items::PlantEditorLimit& l) { return items::LimitApplies(l, item); };
    }
    int columns_ = 0;
    std::function<double(double, int)> display_;
};

}  // namespace m44::editors::testing
