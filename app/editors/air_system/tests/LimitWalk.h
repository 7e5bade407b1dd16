// The walk from an editor's boxes to the table of editor limits the run check holds a stored
// system to: every numeric box the user can type in now names a row of the table, and its
// limits are that row's (its own bounds, or a bound the row takes from another value of the
// system as the run check figures it) in the row's format.
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/testing/BoxLimitWalk.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextControls.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/EditorLimits.h"

namespace m44::editors::testing {

class LimitWalk : public BoxLimitWalk<items::EditorLimit> {
  public:
    // Checks every box of `form` the user can type in now against the table, `sys` the
    // system it edits; `where` names the page in a fault.
    void Check(forms::Form& form, const items::AirSystemData& sys, const std::string& where) {
        // A grid column the user can type a number in (not locked, not of choices) would
        // store a value no row of the table bounds: the table has no grid rows.
        for (forms::Control* c : form.Controls()) {
            auto* g = dynamic_cast<forms::DataGrid*>(c);
            if (!g || !g->IsShown() || !g->IsUsable() || !g->AllowUpdate()) continue;
            for (int k = 0; k < g->ColumnCount(); ++k) {
                const forms::GridColumn& col = g->Column(k);
                if (col.Locked || !col.Visible || !col.ValueItems.empty()) continue;
                ++gridColumns_;
                Fault(g->Name() + " column " + std::to_string(k),
                      "no row of the table (" + where + ")");
            }
        }
        for (forms::Control* c : form.Controls()) {
            auto* box = dynamic_cast<forms::TextBox*>(c);
            if (!box || !box->IsShown() || !box->IsUsable() || box->Locked()) continue;
            const std::string tag = box->Tag();
            const auto comma = tag.find(','), slash = tag.find('/');
            if (comma == std::string::npos || slash == std::string::npos || slash < comma) continue;
            double lo = 0.0, hi = 0.0;
            if (!Number(tag.substr(0, comma), lo)) continue;  // a tag that is no range
            const bool bounded = Number(tag.substr(comma + 1, slash - comma - 1), hi);
            const std::string format = tag.substr(slash + 1);
            Count();
            const std::string name = box->Name();
            const std::string key = name + " \"" + tag + "\"";
            std::vector<const items::EditorLimit*> rows;
            for (const items::EditorLimit& l : items::AirSystemEditorLimits())
                if (items::ShownIn(l, name)) rows.push_back(&l);
            // The rows that hold this system's value; a box shown where none holds is judged
            // by all of its rows.
            bool held = false;
            const auto judged = RowsToJudge(
                key, rows,
                [&](const items::EditorLimit& l) {
                    return items::LimitApplies(l, sys) && !Records(l, sys).empty();
                },
                where, held);
            if (judged.empty()) continue;
            std::string expected;
            bool matched = false;
            for (const items::EditorLimit* l : judged) {
                expected += (expected.empty() ? "" : " or ") + items::EditorTag(l->id);
                const char* own = si_ && l->formatSI ? l->formatSI : l->format;
                if (!bounded || format != own) continue;
                // Where the row holds, the bounds it holds this system's record to (a zone's
                // box, those of some zone); a row shown where it does not hold, its own.
                std::vector<double> mins, maxes;
                // A bound taken from another value of the same record the editor holds by
                // that box's rule (the lower cutoff checked against the upper one when left),
                // not by the tag.
                if (!held || strict_ == 0 || SameRecordBound(*l, sys)) {
                    mins.push_back(l->min);
                    maxes.push_back(l->max);
                }
                for (int z : Records(*l, sys)) {
                    const items::LimitBounds b = items::EditorBounds(*l, sys, z);
                    mins.push_back(b.min);
                    maxes.push_back(b.max);
                }
                const auto any = [&](double v, const std::vector<double>& of) {
                    for (double x : of)
                        if (std::fabs(v - x * l->display) <= 0.006 + 1e-6 * std::fabs(x))
                            return true;
                    return false;
                };
                if (any(lo, mins) && any(hi, maxes)) matched = true;
            }
            if (!matched) Fault(key, "the table holds " + expected + " (" + where + ")");
        }
    }
    int GridColumnsChecked() const { return gridColumns_; }
    // Whether a bound the row takes from another value must be shown as taken (else the row's
    // own bound is taken as well).
    void Strict(bool on) { strict_ = on ? 1 : 0; }
    // Whether the editor shows SI units (a row's SI format is then the box's).
    void Si(bool on) { si_ = on; }

  private:
    static bool Number(const std::string& text, double& v) {
        if (text.empty()) return false;
        char* end = nullptr;
        v = std::strtod(text.c_str(), &end);
        return end && *end == '\0';
    }
    // Whether the row's narrowed bounds come from its own record alone.
    static bool SameRecordBound(const items::EditorLimit& l, const items::AirSystemData& sys) {
        return items::BoundFromOwnRecord(l, sys);
    }
    // The records the row holds in `sys`: 0 for a system part, else each zone it holds.
    static std::vector<int> Records(const items::EditorLimit& l, const items::AirSystemData& sys) {
        if (!items::IsZonePart(l.part)) return {0};
        std::vector<int> zones;
        for (int z = 1; z <= sys.General().NumberOfZones(); ++z)
            if (items::LimitAppliesToZone(l, sys, z)) zones.push_back(z);
        return zones;
    }
    int gridColumns_ = 0;
    int strict_ = 1;
    bool si_ = false;
};

}  // namespace m44::editors::testing
