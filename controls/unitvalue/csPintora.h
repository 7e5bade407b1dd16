// The numeric box with a unit label: one value held in stored (inch-pound) units, shown in
// the converter's unit system with the format of that system, checked against its own
// limits when an editor asks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "controls/unitvalue/UnitEntryControl.h"
#include "platform/forms/TextControls.h"

namespace m44 {
class UnitConverter;
}

namespace m44::controls {

// A text box to the user and to the test driver: typing, selection and focus are the text
// box's own. What it adds is the value behind the text. Typing a number sets the value
// (converted to stored units) and raises ValueChange; text that is no number leaves the
// value as it was and fails Validate. Leaving the box rewrites a number in the format.
class csPintora : public forms::TextBox, public IUnitEntryControl {
  public:
    // The message of a text that is no number.
    static constexpr const char* kNotANumber = "Numeric Input Required";

    explicit csPintora(std::string name);
    const char* TypeName() const override { return "csPintora"; }

    // Stored units. Setting shows the value at once (no ValueChange).
    double Value() const { return value_; }
    void Value(double stored);
    std::int32_t UnitCode() const { return unitCode_; }
    void UnitCode(std::int32_t code);
    // Inclusive limits, stored units; a box given no lower limit starts at 0.
    double Min() const { return min_; }
    void Min(double stored) { min_ = stored; }
    double Max() const { return max_; }
    void Max(double stored) { max_ = stored; }
    void Limits(double minStored, double maxStored) {
        min_ = minStored;
        max_ = maxStored;
    }
    // Display patterns; an empty SI pattern means the inch-pound one.
    const std::string& Format() const { return format_; }
    void Format(std::string pattern) {
        format_ = std::move(pattern);
        Show();
    }
    const std::string& FormatMetric() const { return formatMetric_; }
    void FormatMetric(std::string pattern) {
        formatMetric_ = std::move(pattern);
        Show();
    }
    // Shown empty (the value stays); typing is refused meanwhile.
    bool Blanked() const { return blanked_; }
    void Blanked(bool on);
    // The unit label beside the box: the caption of the unit code in the current system.
    std::string UnitCaption() const;
    // The check OK asks for: the text must be one number within the limits (compared in
    // display units, the limits rounded to the shown decimals). Failing turns the box red
    // and leaves the reason in ValidationMessage (kNotANumber for a text that is no
    // number); passing restores the editable colour. The tool tip shows the limits.
    // Typing a text that can be no number marks the box at once.
    bool Validate();
    // The value as OK takes it: a number typed at a shown limit, a rounding step outside the
    // stored one, is that limit (as Validate keeps it); any other value as it stands.
    double HeldValue() const;
    const std::string& ValidationMessage() const { return message_; }
    // The text the value shows as now.
    std::string FormatValue(double stored) const;

    forms::Event<> ValueChange;

    // ---- the input services' view ----
    std::int32_t Units() const override { return unitCode_; }
    std::string FormatString(std::int32_t) const override { return format_; }
    std::string FormatStringMetric(std::int32_t) const override { return formatMetric_; }
    void SetUnitCnv(UnitConverter* converter) override;
    void RefreshUnits() override { Show(); }
    void SetTranslationStrings(const std::array<std::string, 6>&) override {}
    UnitConverter* Converter() const { return cnv_; }

  private:
    void Show();
    void TextChanged();
    void MarkMalformed(bool malformed);
    std::string LimitsText() const;
    const std::string& ActiveFormat() const;
    double DisplayBound(double stored) const;

    UnitConverter* cnv_ = nullptr;
    double value_ = 0;
    std::int32_t unitCode_ = 0;
    double min_ = 0, max_ = 0;
    std::string format_, formatMetric_, message_;
    bool blanked_ = false;
    bool ignoreChange_ = false;
    bool markedMalformed_ = false;  // red for a text that is no number, set while typing
};

// Every unit value box of `form` declares its own check (`Validate`) as its rule on OK, in the
// form's control order; a box whose check raises counts as refused. `applies`, when given,
// says whether a box's rule holds now (a box of a row not in use, one hidden or disabled).
void DeclareValueBoxRules(forms::Form& form,
                          const std::function<bool(const csPintora&)>& applies = {});

// Every value box of `form` the user can type in whose value, as loaded, lies outside its
// limits is shown refused at once, as OK would show it: an item stored past its editor's
// limits (by another program) opens with the values to mend in red.
void ShowStoredValuesRefused(forms::Form& form);

}  // namespace m44::controls
