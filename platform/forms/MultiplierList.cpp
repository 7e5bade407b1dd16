// The list with multipliers: entries, selection, in-place multiplier edits and their event.
#include "platform/forms/MultiplierList.h"

#include <algorithm>
#include <charconv>

#include "platform/forms/Form.h"
#include "platform/forms/Selection.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::forms {

void MultiplierList::CheckIndex(long k) const {
    if (k < 1 || k > ListCount()) Raise(errInvalidPropertyArrayIndex, "MultiplierList entry");
}

void MultiplierList::AddItem(std::string text, bool selected, bool firstOfBatch, int multiplier) {
    bool selectionChanged = false;
    if (firstOfBatch) {
        for (auto& it : items_) {
            selectionChanged |= it.selected;
            it.selected = false;
        }
    }
    Item it;
    it.text = std::move(text);
    it.multiplier = multiplier >= 1 ? multiplier : default_;
    it.selected = selected;
    items_.push_back(std::move(it));
    newIndex_ = ListCount();
    if (selected) anchor_ = newIndex_;
    NotifyChanged();
    if (selected || selectionChanged) OnClick();
}

void MultiplierList::Clear() {
    if (items_.empty() && newIndex_ == 0) return;
    items_.clear();
    newIndex_ = 0;
    anchor_ = 0;
    NotifyChanged();
}

void MultiplierList::PrepareAdd() {
    bool any = false;
    for (auto& it : items_) {
        any |= it.selected;
        it.selected = false;
    }
    if (!any) return;
    NotifyChanged();
    OnClick();
}

const std::string& MultiplierList::List(long k) const {
    CheckIndex(k);
    return items_[k - 1].text;
}

long MultiplierList::ItemData(long k) const {
    CheckIndex(k);
    return items_[k - 1].data;
}

void MultiplierList::SetItemData(long k, long v) {
    CheckIndex(k);
    items_[k - 1].data = v;
}

int MultiplierList::Multiplier(long k) const {
    CheckIndex(k);
    return items_[k - 1].multiplier;
}

void MultiplierList::SetMultiplier(long k, int v) {
    CheckIndex(k);
    if (v != 0 && (v < min_ || v > max_))
        Raise(errInvalidPropertyValue, "MultiplierList.Multiplier");
    if (items_[k - 1].multiplier == v) return;
    items_[k - 1].multiplier = v;
    NotifyChanged();
}

bool MultiplierList::Selected(long k) const {
    CheckIndex(k);
    return items_[k - 1].selected;
}

void MultiplierList::SetSelected(long k, bool v) {
    CheckIndex(k);
    if (items_[k - 1].selected == v) return;
    items_[k - 1].selected = v;
    if (v) anchor_ = k;
    NotifyChanged();
    OnClick();
}

long MultiplierList::SelCount() const {
    return static_cast<long>(
        std::count_if(items_.begin(), items_.end(), [](const Item& e) { return e.selected; }));
}

void MultiplierList::RemoveSelected() {
    const auto before = items_.size();
    std::erase_if(items_, [](const Item& e) { return e.selected; });
    if (items_.size() == before) return;
    newIndex_ = std::min(newIndex_, ListCount());
    anchor_ = 0;
    NotifyChanged();
    OnClick();
}

void MultiplierList::SetListBackColor(Color c) {
    listBack_ = c;
    NotifyChanged();
}

void MultiplierList::SetFrameBackColor(Color c) {
    frameBack_ = c;
    NotifyChanged();
}

MultiplierList& MultiplierList::DefaultMultiplier(int v) {
    if (v < std::max(1, min_) || v > max_)
        Raise(errInvalidPropertyValue, "MultiplierList.DefaultMultiplier");
    default_ = v;
    return *this;
}

MultiplierList& MultiplierList::MultiplierRange(int min, int max) {
    // A zero multiplier is what the editors refuse, so the user can never type one.
    if (min < 1 || max < min) Raise(errInvalidPropertyValue, "MultiplierList.MultiplierRange");
    min_ = min;
    max_ = max;
    default_ = std::clamp(default_, min_, max_);
    return *this;
}

int MultiplierList::ParseMultiplier(const std::string& text) const {
    const std::string t = Trim(text);
    int v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return -1;
    if (v < min_ || v > max_) return -1;
    return v;
}

bool MultiplierList::UserSelect(long k, int shift) {
    if (!IsUsable() || k < 1 || k > ListCount()) return false;
    if (Parent() && !HasFocus() && !Parent()->MoveFocus(this)) return false;
    std::vector<bool> before;
    for (const auto& it : items_) before.push_back(it.selected);
    // Entries count from 1 here, rows from 0 in the shared rule.
    int anchor = static_cast<int>(anchor_) - 1;
    const std::vector<bool> after = ExtendedClick(before, anchor, static_cast<int>(k - 1), shift);
    anchor_ = anchor + 1;
    for (size_t i = 0; i < items_.size(); ++i) items_[i].selected = after[i];
    bool changed = false;
    for (size_t i = 0; i < items_.size(); ++i) changed |= before[i] != items_[i].selected;
    if (changed) {
        NotifyChanged();
        OnClick();
    }
    return true;
}

bool MultiplierList::UserDblClickItem(long k) {
    if (!UserSelect(k)) return false;
    OnDblClick();
    return true;
}

bool MultiplierList::UserEditMultiplier(long k, const std::string& text) {
    if (!IsUsable() || k < 1 || k > ListCount()) return false;
    if (Parent() && !HasFocus() && !Parent()->MoveFocus(this)) return false;
    const int v = ParseMultiplier(text);
    if (v < 0) {
        NotifyChanged();  // the view shows the kept value again
        return false;
    }
    const int changed = items_[k - 1].multiplier != v ? 1 : 0;
    items_[k - 1].multiplier = v;
    NotifyChanged();
    OnMultiplierChange(k, changed);
    return true;
}

bool MultiplierList::UserSetAllMultipliers(const std::string& text) {
    if (!IsUsable() || items_.empty()) return false;
    if (Parent() && !HasFocus() && !Parent()->MoveFocus(this)) return false;
    const int v = ParseMultiplier(text);
    if (v < 0) return false;
    int changed = 0;
    for (auto& it : items_) {
        changed += it.multiplier != v ? 1 : 0;
        it.multiplier = v;
    }
    NotifyChanged();
    OnMultiplierChange(-1, changed);
    return true;
}

bool MultiplierList::TabWithin(bool backwards) {
    const int next = part_ + (backwards ? -1 : 1);
    if (next < kEntries || next > kSetAll) return false;
    part_ = next;
    NotifyChanged();
    return true;
}

void MultiplierList::TabEntering(bool backwards) {
    part_ = backwards ? kSetAll : kEntries;
    NotifyChanged();
}

void MultiplierList::UserFocusPart(int part) {
    if (part < kEntries || part > kSetAll || part == part_) return;
    part_ = part;
    NotifyChanged();
}

}  // namespace m44::forms
