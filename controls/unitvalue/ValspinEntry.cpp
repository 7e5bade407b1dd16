// The unit-value entry control's behaviour: display and reading of the number, validation,
// unit switching, keys and focus, blanking, locking, enabling and layout.
#include <algorithm>
#include <cmath>

#include "controls/unitvalue/CUnitData.h"
#include "controls/unitvalue/csValspin.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"

namespace m44::controls {

namespace {

constexpr forms::Color kWhite = forms::vbWhite;
constexpr forms::Color kBlack = forms::vbBlack;
constexpr forms::Color kRed = forms::vbRed;

// The one rule of numeric text: the runtime's reading of every typed number, so that the
// test, the conversion and the display agree.
std::optional<double> NumberOf(const std::string& text) { return TryParseNumber(text); }

// Sets a flag for the life of a scope and puts the previous value back.
class FlagScope {
  public:
    FlagScope(bool& flag, bool value) : flag_(flag), old_(flag) { flag_ = value; }
    ~FlagScope() { flag_ = old_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

  private:
    bool& flag_;
    bool old_;
};

void SelectAllOf(forms::TextBox& t) {
    if (!t.Text().empty()) t.SelectAll();
}

}  // namespace

// ---- text of a value ----

std::string csValspin::FormatValue(double value) const {
    const UnitConverter& cnv = Cnv();
    const double shown = cnv.ToDisplay(value, units_);
    if (cnv.UnitSystem() == kUnitSystemSI && !formatStringMetric_.empty())
        return Format(shown, formatStringMetric_);
    if (formatString_.empty()) return CStr(shown);
    return Format(shown, formatString_);
}

std::string csValspin::LimitsText() const {
    if (min_ != 0 || max_ != 0)
        return texts_[1] + FormatValue(min_) + ", " + texts_[0] + FormatValue(max_);
    return texts_[2];
}

// ---- typing ----

void csValspin::Text1Change() {
    if (ignoreChange_) return;
    try {
        // Text that is no number is never taken: the value stays what it was until the
        // text reads as a number again.
        const std::optional<double> n = NumberOf(text1_.Text());
        if (n) value_ = Cnv().ToStored(*n, units_);
        Change();
        text1_.SetToolTipText(LimitsText());
        MarkMalformed(!n && !Trim(text1_.Text()).empty());
    } catch (const RuntimeError&) {
    }
}

void csValspin::MarkMalformed(bool malformed) {
    if (!AmbientUserMode() || !Editable()) return;
    if (malformed) {
        // A text that can be no number is shown at once, with its own message; an emptied
        // box is left alone while the user types into it.
        text1_.SetToolTipText(texts_[5]);
        text1_.SetBackColor(kRed);
        markedMalformed_ = true;
    } else if (markedMalformed_) {
        text1_.SetBackColor(kWhite);
        markedMalformed_ = false;
    }
}

bool csValspin::Validate() {
    if (!AmbientUserMode()) return true;
    markedMalformed_ = false;
    try {
        if (!NumberOf(text1_.Text())) {
            text1_.SetToolTipText(texts_[5]);
            if (Editable()) text1_.SetBackColor(kRed);
            return false;
        }
        text1_.Text(FormatValue(value_));
        if (min_ == 0 && max_ == 0) {
            text1_.SetToolTipText(texts_[2]);
        } else {
            double lo = min_, hi = max_;
            const UnitConverter& cnv = Cnv();
            if (cnv.UnitSystem() == kUnitSystemSI) {
                // The limits as the user sees them, brought back to stored terms; the
                // wider of the exact and the shown limit counts, so a shown limit passes.
                lo = cnv.ToStored(ParseNumber(FormatValue(min_)), units_);
                hi = cnv.ToStored(ParseNumber(FormatValue(max_)), units_);
                if (min_ < lo) lo = min_;
                if (max_ > hi) hi = max_;
            }
            if (value_ < lo) {
                text1_.SetToolTipText(texts_[4] + FormatValue(lo));
                if (Editable()) text1_.SetBackColor(kRed);
                return false;
            }
            if (value_ > hi) {
                text1_.SetToolTipText(texts_[3] + FormatValue(hi));
                if (Editable()) text1_.SetBackColor(kRed);
                return false;
            }
            text1_.SetToolTipText(LimitsText());
        }
        if (text1_.BackColor() != kWhite && Editable()) text1_.SetBackColor(kWhite);
        return true;
    } catch (const RuntimeError&) {
        try {
            if (Editable()) text1_.SetBackColor(kRed);
        } catch (const RuntimeError&) {
        }
        return false;
    }
}

void csValspin::Value(double newValue) {
    try {
        PropertyChanged("Value");
        if (!blanked_) text1_.Text(FormatValue(newValue));
        // Under inch-pound the value is what the text shows, rounded by its pattern.
        if (Cnv().UnitSystem() == kUnitSystemInchPound)
            value_ = ParseNumber(FormatValue(newValue));
        else
            value_ = newValue;
        Validate();
    } catch (const RuntimeError&) {
    }
}

// ---- units ----

void csValspin::Units(std::int32_t nUnits) {
    try {
        if (combo1_.ListCount() == 0) {
            units_ = nUnits;
        } else {
            for (int i = 0; i < combo1_.ListCount(); ++i) {
                if (combo1_.ItemData(i) != nUnits) continue;
                combo1_.ListIndex(i);
                units_ = nUnits;
                PropertyChanged("Units");
                break;
            }
        }
        Validate();
    } catch (const RuntimeError&) {
    }
}

void csValspin::Combo1Click() {
    try {
        const int entry = combo1_.ListIndex();
        if (entry < 0) return;
        const CUnitData* item = FindItem(static_cast<std::int32_t>(combo1_.ItemData(entry)));
        if (!item) return;  // an entry whose item was removed does nothing
        const std::int32_t u = item->Units;
        if (u == units_ && unitsReady_) return;
        const std::int32_t previous = units_;
        units_ = u;
        formatString_ = item->FormatString;
        formatStringMetric_ = item->FormatStringMetric;
        max_ = item->Max;
        min_ = item->Min;
        default_ = item->Default;
        text1_.SetToolTipText(LimitsText());
        if (!unitsReady_) {
            // The first selection after a converter arrives takes the unit, not a value.
            unitsReady_ = true;
        } else {
            switch (onUnitsChange_) {
                case KEEP_VALUE: {
                    const UnitConverter& cnv = Cnv();
                    // The number shown stays; under SI it now means the new unit.
                    if (cnv.UnitSystem() == kUnitSystemSI)
                        value_ = cnv.ToStored(cnv.ToDisplay(value_, previous), u);
                    Validate();
                    break;
                }
                case USE_DEFAULT:
                    Value(default_);
                    break;
                case MULTIPLY_VALUE_BY_DEFAULT:
                    Value(CDbl(value_ * default_));
                    break;
                default:
                    break;
            }
        }
        UnitsChange();
    } catch (const RuntimeError&) {
    }
}

void csValspin::FillUnitList() {
    if (!blanked_) text1_.Text(FormatValue(value_));
    combo1_.Clear();
    for (const CUnitData& item : *items_) {
        combo1_.AddItem(Cnv().UnitCaption(item.Units));
        combo1_.SetItemData(combo1_.NewIndex(), item.Units);
    }
    Units(units_);
    text1_.SetToolTipText(LimitsText());
}

// ---- keys, focus and mouse ----

void csValspin::Text1KeyPress(int& keyAscii) {
    if (keyAscii != forms::vbKeyReturn) return;
    keyAscii = 0;
    try {
        if (Validate()) text1_.Text(FormatValue(value_));
        SelectAllOf(text1_);
    } catch (const RuntimeError&) {
    }
}

void csValspin::Text1GotFocus() {
    SelectAllOf(text1_);
    selectAllPending_ = true;
}

void csValspin::Text1MouseMove() {
    if (!selectAllPending_) return;
    SelectAllOf(text1_);
    selectAllPending_ = false;
}

void csValspin::Text1LostFocus() {
    selectAllPending_ = false;
    try {
        if (!Validate()) return;
        text1_.Text(FormatValue(value_));
        ValueLostFocus();
    } catch (const RuntimeError&) {
    }
}

void csValspin::MoveInnerFocus(forms::Control* target) {
    if (innerFocus_ == target) return;
    forms::Control* old = innerFocus_;
    innerFocus_ = target;
    NotifyChanged();
    if (old == &text1_) Text1LostFocus();
    if (target == &text1_) Text1GotFocus();
}

void csValspin::SurfaceGotFocus() {
    // The focus enters the control: the number is selected, ready to be typed over.
    SelectAllOf(text1_);
    forms::Control* target = focusTarget_ ? focusTarget_ : &text1_;
    focusTarget_ = nullptr;
    MoveInnerFocus(target);
}

void csValspin::SurfaceLostFocus() { MoveInnerFocus(nullptr); }

bool csValspin::FocusFromUser(forms::Control* target) {
    if (!target->IsUsable() || !target->IsShown()) return false;
    forms::Form* form = Parent();
    if (form && !HasFocus()) {
        focusTarget_ = target;
        const bool moved = form->MoveFocus(this);
        focusTarget_ = nullptr;
        return moved;
    }
    MoveInnerFocus(target);
    return true;
}

std::vector<forms::Control*> csValspin::TabInputs() const {
    auto* self = const_cast<csValspin*>(this);
    std::vector<forms::Control*> out;
    if (text1_.IsShown() && text1_.IsUsable()) out.push_back(&self->text1_);
    // A list of one unit offers no choice: it is no input of its own.
    if (combo1_.IsShown() && combo1_.IsUsable() && !combo1_.Locked() && combo1_.ListCount() > 1)
        out.push_back(&self->combo1_);
    if (out.empty()) out.push_back(&self->text1_);
    return out;
}

int csValspin::TabPart() const {
    const auto inputs = TabInputs();
    const auto at = std::find(inputs.begin(), inputs.end(), innerFocus_);
    return at == inputs.end() ? 0 : static_cast<int>(at - inputs.begin());
}

forms::Control::Typed csValspin::TakeTyped(bool tell) {
    return innerFocus_ == &combo1_ ? combo1_.TakeTyped(tell) : Typed::Nothing;
}

bool csValspin::TabWithin(bool backwards) {
    const auto inputs = TabInputs();
    const int at = TabPart();
    const int next = at + (backwards ? -1 : 1);
    if (!HasFocus() || next < 0 || next >= static_cast<int>(inputs.size())) return false;
    MoveInnerFocus(inputs[static_cast<std::size_t>(next)]);
    if (innerFocus_ == &text1_) SelectAllOf(text1_);
    return true;
}

void csValspin::TabEntering(bool backwards) {
    const auto inputs = TabInputs();
    focusTarget_ = backwards ? inputs.back() : inputs.front();
}

bool csValspin::UserFocusText() { return FocusFromUser(&text1_); }
bool csValspin::UserFocusCombo() { return FocusFromUser(&combo1_); }

bool csValspin::UserPickUnit(int entry) {
    if (!UserFocusCombo()) return false;
    return combo1_.UserSelect(entry);
}

void csValspin::AcceptChar(int keyAscii) {
    forms::Control& to = innerFocus_ == &combo1_ ? static_cast<forms::Control&>(combo1_)
                                                 : static_cast<forms::Control&>(text1_);
    to.UserKey(keyAscii);
}

void csValspin::AcceptKeyCode(int keyCode, int shift) {
    forms::Control& to = innerFocus_ == &combo1_ ? static_cast<forms::Control&>(combo1_)
                                                 : static_cast<forms::Control&>(text1_);
    to.UserKeyCode(keyCode, shift);
}

// ---- blanking, locking, enabling ----

void csValspin::Blanked(bool bValue) {
    try {
        blanked_ = bValue;
        PropertyChanged("Blanked");
        if (bValue) {
            {
                FlagScope quiet(ignoreChange_, true);
                text1_.Text("");
            }
            text1_.SetForeColor(forms::vbButtonFace);
            text1_.SetBackColor(forms::vbButtonFace);
            text1_.forms::Control::SetEnabled(false);
            combo1_.forms::Control::SetEnabled(false);
            forms::Control::SetEnabled(false);
        } else {
            text1_.SetForeColor(kBlack);
            text1_.SetBackColor(kWhite);
            Value(value_);
            // A disabled control stays disabled once shown again.
            if (!enabled_) return;
            text1_.forms::Control::SetEnabled(true);
            combo1_.forms::Control::SetEnabled(true);
            forms::Control::SetEnabled(true);
        }
    } catch (const RuntimeError&) {
    }
}

void csValspin::Enabled(bool bValue) {
    try {
        enabled_ = bValue;
        PropertyChanged("Enabled");
        if (blanked_) return;  // takes effect when the control is shown again
        if (!bValue) text1_.SetBackColor(kWhite);
        text1_.forms::Control::SetEnabled(bValue);
        combo1_.forms::Control::SetEnabled(bValue);
        forms::Control::SetEnabled(bValue);
        Validate();
    } catch (const RuntimeError&) {
    }
}

void csValspin::Locked(bool bValue) {
    try {
        locked_ = bValue;
        PropertyChanged("Locked");
        text1_.Locked(bValue);
        combo1_.Locked(bValue);
        if (blanked_) return;
        if (bValue) text1_.SetBackColor(kWhite);
        Validate();
    } catch (const RuntimeError&) {
    }
}

// ---- layout ----

void csValspin::SetupControls() {
    auto step = [](auto&& f) {
        try {
            f();
        } catch (const RuntimeError&) {
        }
    };
    step([&] {
        text1_.SetBackColor(kWhite);
        text1_.SetForeColor(kBlack);
        forms::Font f;
        f.Name = "Arial";
        f.Size = 8;
        f.Bold = true;
        text1_.SetFont(f);
        text1_.Move(0, 0, textBoxWidth_);
        text1_.Locked(locked_);
    });
    step([&] {
        combo1_.SetBackColor(forms::vbButtonFace);
        combo1_.SetForeColor(forms::vbButtonText);
        forms::Font f;
        f.Name = "Arial";
        f.Size = 9;
        f.Bold = false;
        combo1_.SetFont(f);
        combo1_.Move(text1_.Left() + text1_.Width() + labelSpace_, 0, labelWidth_);
    });
    {
        FlagScope quiet(ignoreChange_, true);
        LabelSpace(labelSpace_);
        LabelWidth(labelWidth_);
        TextBoxWidth(textBoxWidth_);
        Enabled(enabled_);
        Blanked(blanked_);
    }
    ignoreChange_ = false;
    if (!AmbientUserMode()) {
        // A designer shows the control with a converter of its own.
        step([&] {
            ownCnv_ = std::make_unique<UnitConverter>();
            cnv_ = ownCnv_.get();
        });
        step([&] { forms::Control::SetEnabled(enabled_); });
        step([&] { FillUnitList(); });
    }
}

void csValspin::LabelSpace(std::int32_t newLabelSpace) {
    try {
        if (newLabelSpace < 0) return;
        labelSpace_ = newLabelSpace;
        PropertyChanged("LabelSpace");
        SetWidth(text1_.Left() + text1_.Width() + labelSpace_ + combo1_.Width());
    } catch (const RuntimeError&) {
    }
}

void csValspin::LabelWidth(std::int32_t newLabelWidth) {
    try {
        const int pixel = PixelTwips();
        labelWidth_ = newLabelWidth < pixel ? pixel : newLabelWidth;
        PropertyChanged("LabelWidth");
        // The drop-down takes the new width at the next resize.
        SetWidth(text1_.Left() + text1_.Width() + labelSpace_ + labelWidth_);
    } catch (const RuntimeError&) {
    }
}

void csValspin::TextBoxWidth(std::int32_t newTextWidth) {
    try {
        const int pixel = PixelTwips();
        textBoxWidth_ = newTextWidth < pixel ? pixel : newTextWidth;
        text1_.SetWidth(textBoxWidth_);
        PropertyChanged("TextWidth");
        SetWidth(text1_.Left() + textBoxWidth_ + labelSpace_ + labelWidth_);
    } catch (const RuntimeError&) {
    }
}

void csValspin::SurfaceChanged() {
    if (resizing_) return;
    if (Width() == lastWidth_ && Height() == lastHeight_) return;
    Resize();
}

void csValspin::Resize() {
    // The layout changes the surface's size itself; a resize inside it ends at once.
    if (resizing_) return;
    FlagScope guard(resizing_, true);
    combo1_.SetWidth(labelWidth_);
    SetHeight(combo1_.Height());
    text1_.SetHeight(combo1_.Height());
    SetHeight(text1_.Height());
    if (combo1_.Width() == labelWidth_) {
        const int w = Width() - labelWidth_ - labelSpace_;
        if (w <= 0) {
            text1_.SetWidth(60);
            combo1_.SetWidth(labelWidth_);
            SetWidth(text1_.Left() + text1_.Width() + labelSpace_ + labelWidth_);
        } else {
            text1_.SetWidth(w);
        }
        TextBoxWidth(static_cast<std::int32_t>(std::lround(text1_.Width())));
    }
    combo1_.SetLeft(text1_.Left() + text1_.Width() + labelSpace_);
    lastWidth_ = Width();
    lastHeight_ = Height();
}

}  // namespace m44::controls
