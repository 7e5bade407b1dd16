// The table-driven numeric field of the editors.
#include "app/editors/common/NumericField.h"

#include <cmath>
#include <sstream>

#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/RangeTag.h"
#include "app/input/StatusText.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/forms/TextControls.h"
#include "platform/items/FieldTable.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace m44::editors {

namespace {

// Drives a text box from a NumericField description: typing stores the converted value, focus
// shows the valid range, and leaving tidies, checks and optionally stores again. BindNumericField
// connects these handlers, and both storing paths go through StoredValueOf, so a field converts
// the same way whichever event stores it. The FieldTag functions turn a schema field's limits into
// tag text.
std::string Number(double v) {
    // Whole values print without a decimal part, 5.0 as "5"; the 1e15 limit keeps the cast within
    // long long. Others, such as 0.25, go through the stream.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::ostringstream o;
    o.precision(15);
    o << v;
    return o.str();
}

// Text that gives no number stores nothing, so the item keeps its previous value.
void StoreFromText(app::InputServices& s, const NumericField& f) {
    if (!f.store) return;
    if (std::optional<double> v = StoredValueOf(s, f)) f.store(*v);
}

}  // namespace

// The fixed unit is wrapped in a function because the code is asked for at each use, which lets
// other fields change unit while open. The store function is left for the caller to set.
NumericField FixedUnitField(forms::TextBox* box, std::int32_t unit, bool percent,
                            forms::TextBox* related, int rangeCode) {
    NumericField f;
    f.box = box;
    f.unitCode = [unit] { return unit; };
    f.percent = percent;
    f.related = related;
    f.rangeCode = rangeCode;
    return f;
}

// The order counts: unit conversion, then percent, then rounding. A percent field turns 45 into
// 0.45 and a whole field turns 12.6 into 13; with both set, rounding would act on 0.45 and give 0.
// Unit 0 skips the conversion and its narrowing to float.
std::optional<double> StoredValueOf(const app::InputServices& s, const NumericField& f) {
    const std::optional<double> read = app::TypedValue(*f.box);
    if (!read) return std::nullopt;
    const double typed = *read;
    const std::int32_t unit = f.unitCode ? f.unitCode() : 0;
    double v = unit != 0 ? app::ToStoredUnits(s, static_cast<float>(typed), unit) : typed;
    if (f.percent) v /= 100.0;
    if (f.whole) v = Round(v, 0);
    return v;
}

// Each handler holds its own copy of `f`, so the caller's may go, but `s` is held by reference and
// must outlive the box.
void BindNumericField(app::InputServices& s, const NumericField& f) {
    forms::TextBox* box = f.box;
    box->OnChange.Connect([&s, f] {
        // With events switched off, text set by the program is neither stored nor marked as typed.
        if (!s.g_bEventsEnabled) return;
        Try([&] { StoreFromText(s, f); });
        Try([&] { app::MarkTypedText(*f.box); });
    });
    box->OnGotFocus.Connect([&s, f] {
        // Runs before the unit is read, so a unit change made by onFocus already shows in the
        // range.
        if (f.onFocus) Try(f.onFocus);
        Try([&] {
            const std::int32_t unit = f.unitCode ? f.unitCode() : 0;
            if (f.related)
                app::ShowSpecialRange(s, *f.box, *f.related, f.rangeCode, unit);
            else
                app::ShowValidRange(s, *f.box, unit);
        });
    });
    box->OnLostFocus.Connect([&s, f] { LeaveNumericField(s, f); });
}

// Rewriting comes first, so the check and the store read the text as it finally stands. Each step
// has its own Try, so an error in one does not keep the later ones from running.
void LeaveNumericField(app::InputServices& s, const NumericField& f) {
    if (f.rewriteOnLeave) {
        Try([&] {
            if (f.keepNonNumber) {
                std::optional<double> v = app::ReadTypedNumber(f.box->Text());
                // Leaves only the rewriting step: the text stays as typed, and the check below
                // still runs on it.
                if (!v) return;
                app::ShowValue(s, *f.box, static_cast<float>(f.whole ? Round(*v, 0) : *v), 0);
            } else {
                app::ShowTypedValue(s, *f.box);
            }
        });
    }
    Try([&] { ValidateNumericField(s, f); });
    if (f.storeOnLeave) Try([&] { StoreFromText(s, f); });
    if (f.afterLeave) Try(f.afterLeave);
    s.SetStatusText(app::kStatusReady);
}

// A related box selects the special range, which depends on that box and rangeCode; otherwise the
// unit alone selects a fixed range.
bool ValidateNumericField(app::InputServices& s, const NumericField& f) {
    const std::int32_t unit = f.unitCode ? f.unitCode() : 0;
    if (f.related) return s.TxtVal().ValidateSpecialRange(*f.box, *f.related, f.rangeCode, unit);
    return s.TxtVal().ValidateFixedRange(*f.box, unit);
}

// Limits 0 and 100 with format "0.0" give "0,100/0.0".
std::string FieldTag(const items::FieldDef& field, std::string_view format) {
    return Number(field.minValue) + "," + Number(field.maxValue) + "/" + std::string(format);
}

std::string FieldTag(const items::Schema& schema, int field, std::string_view format) {
    return FieldTag(schema.Field(field), format);
}

std::int32_t FieldUnit(const items::Schema& schema, int field) {
    return schema.Field(field).unitCode;
}

}  // namespace m44::editors
