// The picture's outlines, the 3-D panel's flood, TabStrip tabs and the tabbed dialog's tabs.
#include "platform/forms/Containers.h"

#include "platform/forms/Form.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::forms {

Panel3D& Panel3D::FloodPercent(int v) {
    if (v < 0 || v > 100) Raise(errInvalidPropertyValue, {}, Name() + ".FloodPercent");
    if (v != floodPercent_) {
        floodPercent_ = v;
        NotifyChanged();
    }
    return *this;
}

// ---- PictureBox ----

void PictureBox::DrawBox(int left, int top, int width, int height, Color color) {
    // A later outline at the same place replaces the earlier one; one in the back colour
    // leaves the background, which is what erasing by drawing over does.
    std::erase_if(boxes_, [&](const OutlineBox& b) {
        return b.left == left && b.top == top && b.width == width && b.height == height;
    });
    if (color != BackColor()) boxes_.push_back({left, top, width, height, color, drawWidth_});
    NotifyChanged();
}

void PictureBox::FillBox(int left, int top, int width, int height, Color color) {
    fills_.push_back({left, top, width, height, color});
    NotifyChanged();
}

void PictureBox::DrawText(int left, int top, std::string text, Color color, bool bold) {
    texts_.push_back({left, top, std::move(text), color, bold});
    NotifyChanged();
}

void PictureBox::Cls() {
    boxes_.clear();
    fills_.clear();
    texts_.clear();
    NotifyChanged();
}

// ---- TabStrip ----

Tab& TabStrip::AddTab(std::string key, std::string caption, int index) {
    if (!key.empty())
        for (const auto& t : tabs_)
            if (TextEquals(t.Key, key)) Raise(errKeyNotUnique, "Key is not unique in collection");
    const int n = TabCount();
    if (index == -1) index = n + 1;
    if (index < 1 || index > n + 1) Raise(errIndexOutOfBounds, "Index out of bounds");
    tabs_.insert(tabs_.begin() + (index - 1), Tab{std::move(key), std::move(caption), {}, {}, {}});
    if (selected_ >= index) ++selected_;
    if (selected_ == 0) selected_ = 1;  // the first tab is selected as soon as it exists
    NotifyChanged();
    return tabs_[index - 1];
}

void TabStrip::RemoveTab(int index) {
    if (index < 1 || index > TabCount()) Raise(errIndexOutOfBounds, "Index out of bounds");
    tabs_.erase(tabs_.begin() + (index - 1));
    if (selected_ > TabCount()) selected_ = TabCount();
    NotifyChanged();
}

void TabStrip::ClearTabs() {
    tabs_.clear();
    selected_ = 0;
    NotifyChanged();
}

Tab& TabStrip::TabAt(int index) {
    if (index < 1 || index > TabCount()) Raise(errIndexOutOfBounds, "Index out of bounds");
    return tabs_[index - 1];
}

Tab& TabStrip::TabByKey(const std::string& key) {
    for (auto& t : tabs_)
        if (TextEquals(t.Key, key)) return t;
    Raise(errElementNotFound, "Element not found");
}

void TabStrip::Select(int index) {
    if (index < 1 || index > TabCount()) Raise(errIndexOutOfBounds, "Index out of bounds");
    if (index == selected_) return;
    bool cancel = false;
    OnBeforeClick(cancel);
    if (cancel) return;
    selected_ = index;
    NotifyChanged();
    OnClick();
}

bool TabStrip::UserSelect(int index) {
    if (!IsUsable() || index < 1 || index > TabCount()) return false;
    const int before = selected_;
    Select(index);
    return selected_ != before || index == before;
}

// ---- tabbed dialog ----

TabbedDialog::TabbedDialog(std::string name, int tabs) : ControlT(std::move(name)) { Tabs(tabs); }

TabbedDialog& TabbedDialog::Tabs(int n) {
    if (n < 1) Raise(errInvalidPropertyValue, {}, Name() + ".Tabs");
    tabs_.resize(static_cast<size_t>(n));
    for (int t = 0; t < n; ++t)
        if (tabs_[t].caption.empty()) tabs_[t].caption = "Tab " + std::to_string(t);
    if (current_ >= n) current_ = n - 1;
    NotifyChanged();
    return *this;
}

void TabbedDialog::Check(int t) const {
    if (t < 0 || t >= Tabs()) Raise(errInvalidPropertyValue, "Invalid property value", Name());
}

TabbedDialog& TabbedDialog::Tab(int t) {
    Check(t);
    if (t == current_) return *this;
    const int previous = current_;
    current_ = t;
    NotifyChanged();
    // Controls on the tabs changed visibility: the view repaints them.
    if (Parent())
        for (Control* c : Parent()->ChildrenOf(this)) c->Changed(*c);
    OnTabClick(previous);
    return *this;
}

const std::string& TabbedDialog::TabCaption(int t) const {
    Check(t);
    return tabs_[t].caption;
}
TabbedDialog& TabbedDialog::TabCaption(int t, std::string v) {
    Check(t);
    tabs_[t].caption = std::move(v);
    NotifyChanged();
    return *this;
}
bool TabbedDialog::TabEnabled(int t) const {
    Check(t);
    return tabs_[t].enabled;
}
TabbedDialog& TabbedDialog::TabEnabled(int t, bool v) {
    Check(t);
    tabs_[t].enabled = v;
    NotifyChanged();
    return *this;
}
bool TabbedDialog::TabVisible(int t) const {
    Check(t);
    return tabs_[t].visible;
}
TabbedDialog& TabbedDialog::TabVisible(int t, bool v) {
    Check(t);
    tabs_[t].visible = v;
    NotifyChanged();
    return *this;
}

bool TabbedDialog::UserSelect(int t) {
    if (!IsUsable() || t < 0 || t >= Tabs() || !tabs_[t].enabled || !tabs_[t].visible) return false;
    if (Parent() && !HasFocus() && !Parent()->MoveFocus(this)) return false;
    Tab(t);
    return true;
}

}  // namespace m44::forms
