// The numeric box with a unit label: value in stored units, display, typing and the check.
#include "controls/unitvalue/csPintora.h"

#include <cmath>

#include "platform/forms/Form.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"

namespace m44::controls {

namespace {

// Decimals a number pattern shows ("##0.0" one, "0.##0" three, "#0" none).
int DecimalsOf(const std::string& pattern) {
    const auto dot = pattern.find('.');
    if (dot == std::string::npos) return 0;
    int n = 0;
    for (size_t i = dot + 1; i < pattern.size() && (pattern[i] == '0' || pattern[i] == '#'); ++i)
        ++n;
    return n;
}

bool AllowedKey(int key) {
    return key < 32 || (key >= '0' && key <= '9') || key == '.' || key == ',' || key == '-';
}

}  // namespace

csPintora::csPintora(std::string name) : TextBox(std::move(name)) {
    SetBackColor(forms::vbWhite);
    // Every box of a charge table's rows is a copy of the first: each reads its own typing.
    ConnectOwn([](Control& c) {
        auto& box = static_cast<csPintora&>(c);
        box.OnChange.Connect([&box] { box.TextChanged(); });
        // The box takes numbers only; other keys never reach the text.
        box.OnKeyPress.Connect([&box](int& key) {
            if (box.blanked_ || !AllowedKey(key)) key = 0;
        });
        box.OnLostFocus.Connect([&box] {
            if (!box.blanked_ && TryParseNumber(box.Text())) box.Show();
        });
    });
}

const std::string& csPintora::ActiveFormat() const {
    if (cnv_ && cnv_->UnitSystem() == kUnitSystemSI && !formatMetric_.empty()) return formatMetric_;
    return format_;
}

std::string csPintora::FormatValue(double stored) const {
    const double shown = cnv_ && unitCode_ > 0 ? cnv_->ToDisplay(stored, unitCode_) : stored;
    const std::string& fmt = ActiveFormat();
    return fmt.empty() ? CStr(shown) : m44::Format(shown, fmt);
}

std::string csPintora::UnitCaption() const {
    if (!cnv_ || unitCode_ < 1) return {};
    try {
        return cnv_->UnitCaption(unitCode_);
    } catch (const RuntimeError&) {
        return {};
    }
}

void csPintora::Show() {
    ignoreChange_ = true;
    try {
        Text(blanked_ ? std::string() : FormatValue(value_));
    } catch (const RuntimeError&) {
        // A converter that refuses the value leaves the text as it was.
    }
    ignoreChange_ = false;
    NotifyChanged();
}

void csPintora::Value(double stored) {
    value_ = stored;
    Show();
}

void csPintora::UnitCode(std::int32_t code) {
    unitCode_ = code;
    Show();
}

void csPintora::Blanked(bool on) {
    blanked_ = on;
    Show();
}

void csPintora::SetUnitCnv(UnitConverter* converter) {
    cnv_ = converter;
    Show();
}

void csPintora::TextChanged() {
    if (ignoreChange_ || blanked_) return;
    const auto n = TryParseNumber(Text());
    MarkMalformed(!n && !Trim(Text()).empty());
    if (!n) return;
    try {
        const double stored = cnv_ && unitCode_ > 0 ? cnv_->ToStored(*n, unitCode_) : *n;
        if (stored == value_) return;
        value_ = stored;
    } catch (const RuntimeError&) {
        return;
    }
    ValueChange();
}

void csPintora::MarkMalformed(bool malformed) {
    if (Locked() || !Enabled()) return;
    if (malformed) {
        // Text that can be no number ("1.2.3", "12,5") is shown at once with its own
        // message, not left for OK to find; an emptied box is left alone while typing.
        message_ = kNotANumber;
        SetBackColor(forms::vbRed);
        SetToolTipText(message_);
        markedMalformed_ = true;
    } else if (markedMalformed_) {
        message_.clear();
        SetBackColor(forms::vbWhite);
        SetToolTipText(LimitsText());
        markedMalformed_ = false;
    }
}

std::string csPintora::LimitsText() const {
    const std::string& fmt = ActiveFormat().empty() ? std::string("0.00") : ActiveFormat();
    const std::string unit = UnitCaption();
    const std::string tail = unit.empty() ? std::string() : " " + unit;
    return "Min: " + m44::Format(DisplayBound(min_), fmt) + tail +
           ", Max: " + m44::Format(DisplayBound(max_), fmt) + tail;
}

double csPintora::DisplayBound(double stored) const {
    const double shown = cnv_ && unitCode_ > 0 ? cnv_->ToDisplay(stored, unitCode_) : stored;
    const double scale = std::pow(10.0, DecimalsOf(ActiveFormat()));
    return std::round(shown * scale) / scale;
}

double csPintora::HeldValue() const {
    const auto n = TryParseNumber(Text());
    if (!n || *n < DisplayBound(min_) || *n > DisplayBound(max_)) return value_;
    // A value typed at a shown bound may lie a rounding step outside the stored one.
    if (value_ < min_) return min_;
    if (value_ > max_) return max_;
    return value_;
}

bool csPintora::Validate() {
    message_.clear();
    markedMalformed_ = false;
    const auto n = TryParseNumber(Text());
    if (!n) {
        message_ = kNotANumber;
    } else {
        const double lo = DisplayBound(min_), hi = DisplayBound(max_);
        if (*n < lo)
            message_ = "Value too low (min. " + m44::Format(lo, "0.00") + ")";
        else if (*n > hi)
            message_ = "Value too high (max. " + m44::Format(hi, "0.00") + ")";
    }
    if (!message_.empty()) {
        // A text that is no number loses its red as soon as a number is typed over it.
        markedMalformed_ = message_ == kNotANumber;
        SetBackColor(forms::vbRed);
        // The message names the broken limit; the tool tip adds the other one.
        SetToolTipText(message_ + "; " + LimitsText());
        return false;
    }
    value_ = HeldValue();
    SetBackColor(Locked() || !Enabled() ? forms::vbButtonFace : forms::vbWhite);
    SetToolTipText(LimitsText());
    return true;
}

void ShowStoredValuesRefused(forms::Form& form) {
    for (forms::Control* c : form.Controls()) {
        auto* p = dynamic_cast<csPintora*>(c);
        if (!p || !p->Visible() || !p->Enabled() || p->Locked() || p->Blanked()) continue;
        const double v = p->HeldValue();
        if (v < p->Min() || v > p->Max()) p->Validate();
    }
}

void DeclareValueBoxRules(forms::Form& form, const std::function<bool(const csPintora&)>& applies) {
    for (forms::Control* c : std::vector<forms::Control*>(form.Controls())) {
        auto* p = dynamic_cast<csPintora*>(c);
        if (!p) continue;
        std::function<bool()> holds;
        if (applies) holds = [p, applies] { return applies(*p); };
        form.DeclareRule({p,
                          [p] {
                              try {
                                  return p->Validate();
                              } catch (const RuntimeError&) {
                                  return false;  // a box that could not be judged is not sound
                              }
                          },
                          std::move(holds),
                          {}});
    }
}

}  // namespace m44::controls
