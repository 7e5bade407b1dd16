// Toolbar buttons, status bar panels and the range controls.
#include "platform/forms/Bars.h"

#include <ctime>

#include "platform/forms/Form.h"
#include "platform/forms/TextControls.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::forms {

// ---- Toolbar ----

ToolButton& Toolbar::AddButton(std::string key, std::string caption, int style, ImageRef image,
                               int index) {
    if (!key.empty())
        for (const auto& b : buttons_)
            if (TextEquals(b.Key, key)) Raise(errKeyNotUnique, "Key is not unique in collection");
    const int n = ButtonCount();
    if (index == -1) index = n + 1;
    if (index < 1 || index > n + 1) Raise(errIndexOutOfBounds, "Index out of bounds", Name());
    ToolButton b;
    b.Key = std::move(key);
    b.Caption = std::move(caption);
    b.Style = style;
    b.Image = std::move(image);
    buttons_.insert(buttons_.begin() + (index - 1), std::move(b));
    for (int i = 0; i < ButtonCount(); ++i) buttons_[i].Index = i + 1;
    NotifyChanged();
    return buttons_[index - 1];
}

void Toolbar::RemoveButton(int index) {
    if (index < 1 || index > ButtonCount()) Raise(errIndexOutOfBounds, "Index out of bounds");
    buttons_.erase(buttons_.begin() + (index - 1));
    for (int i = 0; i < ButtonCount(); ++i) buttons_[i].Index = i + 1;
    NotifyChanged();
}

ToolButton& Toolbar::Button(int index) {
    if (index < 1 || index > ButtonCount()) Raise(errIndexOutOfBounds, "Index out of bounds");
    return buttons_[index - 1];
}

ToolButton& Toolbar::Button(const std::string& key) {
    for (auto& b : buttons_)
        if (TextEquals(b.Key, key)) return b;
    Raise(errElementNotFound, "Element not found", Name() + ".Buttons");
}

void Toolbar::SetButtonEnabled(const std::string& key, bool v) {
    Button(key).Enabled = v;
    NotifyChanged();
}
void Toolbar::SetButtonVisible(const std::string& key, bool v) {
    Button(key).Visible = v;
    NotifyChanged();
}
void Toolbar::SetButtonValue(const std::string& key, bool v) {
    Button(key).Value = v;
    NotifyChanged();
}
void Toolbar::SetButtonToolTip(const std::string& key, std::string v) {
    Button(key).ToolTipText = std::move(v);
    NotifyChanged();
}

bool Toolbar::UserClickButton(const std::string& key) {
    ToolButton& b = Button(key);
    if (!IsShown() || !IsUsable() || !b.Enabled || !b.Visible || b.Style == tbrSeparator ||
        b.Style == tbrPlaceholder)
        return false;
    if (b.Style == tbrCheck) {
        b.Value = !b.Value;
    } else if (b.Style == tbrButtonGroup) {
        // Group buttons between separators work like option buttons.
        const int i = b.Index - 1;
        int lo = i, hi = i;
        while (lo > 0 && buttons_[lo - 1].Style == tbrButtonGroup) --lo;
        while (hi + 1 < ButtonCount() && buttons_[hi + 1].Style == tbrButtonGroup) ++hi;
        for (int k = lo; k <= hi; ++k) buttons_[k].Value = (k == i);
    }
    NotifyChanged();
    OnButtonClick(b);
    return true;
}

// ---- StatusBar ----

StatusPanel& StatusBar::AddPanel(std::string key, std::string text, int style, int index) {
    if (!key.empty())
        for (const auto& p : panels_)
            if (TextEquals(p.Key, key)) Raise(errKeyNotUnique, "Key is not unique in collection");
    const int n = PanelCount();
    if (index == -1) index = n + 1;
    if (index < 1 || index > n + 1) Raise(errIndexOutOfBounds, "Index out of bounds", Name());
    StatusPanel p;
    p.Key = std::move(key);
    p.Text = std::move(text);
    p.Style = style;
    panels_.insert(panels_.begin() + (index - 1), std::move(p));
    for (int i = 0; i < PanelCount(); ++i) panels_[i].Index = i + 1;
    NotifyChanged();
    return panels_[index - 1];
}

StatusPanel& StatusBar::Panel(int index) {
    if (index < 1 || index > PanelCount()) Raise(errIndexOutOfBounds, "Index out of bounds");
    return panels_[index - 1];
}

StatusPanel& StatusBar::Panel(const std::string& key) {
    for (auto& p : panels_)
        if (TextEquals(p.Key, key)) return p;
    Raise(errElementNotFound, "Element not found", Name() + ".Panels");
}

void StatusBar::SetPanelText(int index, std::string text) {
    Panel(index).Text = std::move(text);
    NotifyChanged();
}

void StatusBar::SetPanelVisible(int index, bool v) {
    Panel(index).Visible = v;
    NotifyChanged();
}

std::string StatusBar::PanelDisplayText(int index) const {
    if (index < 1 || index > PanelCount()) Raise(errIndexOutOfBounds, "Index out of bounds");
    const StatusPanel& p = panels_[index - 1];
    char buf[32] = {0};
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    switch (p.Style) {
        case sbrTime:
            std::strftime(buf, sizeof buf, "%H:%M", &tm);
            return buf;
        case sbrDate:
            std::strftime(buf, sizeof buf, "%m/%d/%Y", &tm);
            return buf;
        case sbrCaps:
            return "CAPS";
        case sbrNum:
            return "NUM";
        case sbrIns:
            return "INS";
        case sbrScrl:
            return "SCRL";
        default:
            return p.Text;
    }
}

// ---- ranges ----

bool RangeValue::SetRangeValue(int v) {
    if (v < min_ || v > max_) Raise(errInvalidPropertyValue, "Invalid property value");
    if (v == value_) return false;
    value_ = v;
    return true;
}

bool RangeValue::TakeUserValue(int v) {
    if (v < min_) v = min_;
    if (v > max_) v = max_;
    if (v == value_) return false;
    value_ = v;
    return true;
}

void RangeValue::SetRange(int mn, int mx) {
    if (mn > mx) Raise(errInvalidPropertyValue, "Invalid property value");
    min_ = mn;
    max_ = mx;
    if (value_ < min_) value_ = min_;
    if (value_ > max_) value_ = max_;
}

Slider& Slider::Value(int v) {
    if (SetRangeValue(v)) {
        NotifyChanged();
        OnChange();
    }
    return *this;
}

bool Slider::UserSlide(int v) {
    if (!IsUsable()) return false;
    if (!TakeUserValue(v)) return true;
    NotifyChanged();
    OnScroll();
    OnChange();
    return true;
}

UpDown& UpDown::Value(int v) {
    if (SetRangeValue(v)) {
        NotifyChanged();
        OnChange();
    }
    return *this;
}

void UpDown::Step(int delta) {
    int v = value_ + delta;
    if (v > max_) v = wrap_ ? min_ : max_;
    if (v < min_) v = wrap_ ? max_ : min_;
    if (v == value_) return;
    value_ = v;
    NotifyChanged();
    if (auto* t = dynamic_cast<TextBox*>(buddy_)) t->Text(std::to_string(value_));
    OnChange();
}

bool UpDown::UserUp() {
    if (!IsUsable()) return false;
    Step(increment_);
    OnUpClick();
    return true;
}

bool UpDown::UserDown() {
    if (!IsUsable()) return false;
    Step(-increment_);
    OnDownClick();
    return true;
}

ScrollBar& ScrollBar::Value(int v) {
    if (SetRangeValue(v)) {
        NotifyChanged();
        OnChange();
    }
    return *this;
}

bool ScrollBar::UserScroll(int v) {
    if (!IsUsable()) return false;
    if (!TakeUserValue(v)) return true;
    NotifyChanged();
    OnChange();
    return true;
}

}  // namespace m44::forms
