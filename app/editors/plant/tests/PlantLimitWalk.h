// The walk from the plant, boiler and tower editors' boxes to the table of editor limits the
// run check holds a stored plant, boiler or tower to: every unit value box the user can type
// in now names a row of its editor's part, and its unit and limits are that row's (its own
// bounds, or the bound the row takes from another value of the record).
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "controls/unitvalue/csPintora.h"
#include "controls/unitvalue/csValspin.h"
#include "platform/forms/Form.h"
#include "platform/items/plant/PlantEditorLimits.h"

namespace m44::editors::testing {

class PlantLimitWalk {
  public:
    // Checks every box of `form` the user can type in now; `item` is the plant, boiler or
    // tower it edits, `where` names the page in a fault.
    void Check(forms::Form& form, items::PlantLimitPart part, const items::PlantLimitItem& item,
               const std::string& where) {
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
            ++checked_;
            const std::string name = items::PlantLimitBoxName(c->Name(), c->Index());
            const std::string key =
                name + " " + Text(lo) + ".." + Text(hi) + " unit " + std::to_string(unit);
            const auto rows = items::PlantLimitsOfBox(part, name);
            if (rows.empty()) {
                faults_.emplace(key, "no row of the table (" + where + ")");
                continue;
            }
            std::vector<const items::PlantEditorLimit*> held;
            for (const items::PlantEditorLimit* l : rows)
                if (items::LimitApplies(*l, item)) held.push_back(l);
            if (held.empty() && shownWhereHeld_)
                faults_.emplace(key + " typed", "no row holds it here (" + where + ")");
            bool matched = false;
            std::string expected;
            for (const items::PlantEditorLimit* l : held.empty() ? rows : held) {
                expected += (expected.empty() ? "" : " or ") + Text(l->min) + ".." + Text(l->max) +
                            " unit " + std::to_string(l->unitCode);
                // A unit the editor adds when it opens is its own.
                if (l->unitCode != unit && l->unitCode != items::kEditorOwnUnit) continue;
                // The row's own bounds, or those it holds this record to (the box narrowed by
                // the value it takes a bound from).
                std::vector<std::pair<double, double>> bounds{{l->min, l->max}};
                if (!held.empty()) {
                    const items::PlantLimitBounds b = items::PlantBounds(*l, item);
                    bounds.emplace_back(b.min, b.max);
                }
                for (const auto& [min, max] : bounds)
                    if (Same(lo, min) && Same(hi, max)) matched = true;
            }
            if (!matched) faults_.emplace(key, "the table holds " + expected + " (" + where + ")");
        }
    }
    std::vector<std::string> Faults() const {
        std::vector<std::string> out;
        for (const auto& [box, fault] : faults_) out.push_back(box + ": " + fault);
        return out;
    }
    int Checked() const { return checked_; }
    // Whether a box the user can type where none of its rows holds is a fault.
    void ShownWhereHeld(bool on) { shownWhereHeld_ = on; }

  private:
    static bool Same(double a, double b) { return std::fabs(a - b) <= 1e-6 * (1 + std::fabs(b)); }
    static std::string Text(double v) {
        std::string s = std::to_string(v);
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    std::map<std::string, std::string> faults_;
    int checked_ = 0;
    bool shownWhereHeld_ = true;
};

}  // namespace m44::editors::testing
