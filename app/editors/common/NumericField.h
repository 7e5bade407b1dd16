// The numeric field of the editors, written once and driven by a table: a text box bound
// to one member through a unit code and a range tag. Change stores the typed value while
// change events are on; GotFocus shows the valid range; LostFocus rewrites the text in the
// tag's format, validates it, stores it again and shows "Ready".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace m44::forms {
class TextBox;
}
namespace m44::items {
class Schema;
struct FieldDef;
}  // namespace m44::items
namespace m44::app {
class InputServices;
}

namespace m44::editors {

struct NumericField {
    forms::TextBox* box = nullptr;
    // Unit code of the value, asked at every event (some follow a units combo).
    std::function<std::int32_t()> unitCode = [] { return 0; };
    // Writes the value in stored units into the member; a setter that refuses the value
    // (error 380) fails that step only.
    // Text that is no number (letters, "12,5", an emptied box) is never stored: the
    // member keeps its value, and the check marks the box when it is left and on OK.
    std::function<void(double)> store;
    // Stored rounded to a whole number, halves to even.
    bool whole = false;
    // Leaving a box whose text is no number leaves the text as it is (otherwise it is
    // rewritten as 0 in the tag's format).
    bool keepNonNumber = false;
    // Percentages are stored as fractions.
    bool percent = false;
    // A range whose upper bound comes from another box (validator codes 6 and 8).
    forms::TextBox* related = nullptr;
    int rangeCode = 0;
    // LostFocus steps: rewrite the text in the tag's format, store the value again.
    bool rewriteOnLeave = true;
    bool storeOnLeave = true;
    // Runs first on GotFocus (makes a row current, places a spinner ...).
    std::function<void()> onFocus{};
    // Runs on LostFocus after the value is stored again and before "Ready".
    std::function<void()> afterLeave{};
};

// A field whose value is always in unit `unit`; `percent` stores per cent as a fraction, and
// `related` with `rangeCode` bounds the range by another box's value.
NumericField FixedUnitField(forms::TextBox* box, std::int32_t unit, bool percent = false,
                            forms::TextBox* related = nullptr, int rangeCode = 0);
// The value of the box's text in stored units; nothing when the text is no number.
std::optional<double> StoredValueOf(const app::InputServices& s, const NumericField& f);
// Connects Change, GotFocus and LostFocus of `f.box`. Every step is guarded on its own: a
// failing step is skipped and the next runs, with no message.
void BindNumericField(app::InputServices& s, const NumericField& f);
// The LostFocus steps of the field, for a box whose leaving also re-checks another.
void LeaveNumericField(app::InputServices& s, const NumericField& f);
// Validates the field as OK does (its fixed or related range). True when it passes.
bool ValidateNumericField(app::InputServices& s, const NumericField& f);

// The range tag "min,max/format" of a field of an item's field table, so that the limits
// of a box are the limits its member keeps.
std::string FieldTag(const items::FieldDef& field, std::string_view format);
std::string FieldTag(const items::Schema& schema, int field, std::string_view format);
std::int32_t FieldUnit(const items::Schema& schema, int field);

}  // namespace m44::editors
