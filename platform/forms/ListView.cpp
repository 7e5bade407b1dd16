// ListView columns and items: keys, sub-items, sorting and selection.
#include "platform/forms/ListView.h"

#include <algorithm>
#include <atomic>

#include "platform/forms/Form.h"
#include "platform/forms/Selection.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::forms {

// ---- ListItem ----

void ListItem::SetText(std::string v) {
    text_ = std::move(v);
    view_->ItemChanged(*this, view_->SortKey() == 0);
}

std::string ListItem::SubItems(int i) const {
    if (i < 1) Raise(errInvalidPropertyValue, "Invalid property value", "ListItem.SubItems");
    return static_cast<size_t>(i) <= subItems_.size() ? subItems_[i - 1] : std::string();
}

void ListItem::SetSubItems(int i, std::string v) {
    if (i < 1) Raise(errInvalidPropertyValue, "Invalid property value", "ListItem.SubItems");
    if (subItems_.size() < static_cast<size_t>(i)) subItems_.resize(static_cast<size_t>(i));
    subItems_[i - 1] = std::move(v);
    view_->ItemChanged(*this, view_->SortKey() == i);
}

void ListItem::SetIcon(ImageRef v) {
    icon_ = std::move(v);
    view_->ItemChanged(*this, false);
}
void ListItem::SetSmallIcon(ImageRef v) {
    smallIcon_ = std::move(v);
    view_->ItemChanged(*this, false);
}
void ListItem::SetSelected(bool v) {
    if (v && view_->MultiSelect()) {
        // A multi-select list adds the row to its selection; the selected item stays.
        selected_ = true;
        view_->ItemChanged(*this, false);
    } else if (v) {
        view_->SetSelectedItem(this);
    } else if (selected_) {
        selected_ = false;
        view_->ItemChanged(*this, false);
    }
}
void ListItem::SetChecked(bool v) {
    checked_ = v;
    view_->ItemChanged(*this, false);
}
void ListItem::SetGhosted(bool v) {
    ghosted_ = v;
    view_->ItemChanged(*this, false);
}
int ListItem::Index() const { return view_->IndexOf(*this); }

// ---- columns ----

ColumnHeader& ListView::AddColumn(std::string key, std::string text, int width, int alignment,
                                  int index) {
    const int n = ColumnCount();
    if (index == -1) index = n + 1;
    if (index < 1 || index > n + 1) Raise(errIndexOutOfBounds, "Index out of bounds", Name());
    columns_.insert(columns_.begin() + (index - 1),
                    ColumnHeader{std::move(key), std::move(text), width, alignment, {}, 0});
    for (int i = 0; i < ColumnCount(); ++i) columns_[i].Index = i + 1;
    NotifyChanged();
    return columns_[index - 1];
}

void ListView::RemoveColumn(int index) {
    if (index < 1 || index > ColumnCount()) Raise(errIndexOutOfBounds, "Index out of bounds");
    columns_.erase(columns_.begin() + (index - 1));
    for (int i = 0; i < ColumnCount(); ++i) columns_[i].Index = i + 1;
    NotifyChanged();
}

void ListView::ClearColumns() {
    columns_.clear();
    NotifyChanged();
}

ColumnHeader& ListView::Column(int index) {
    if (index < 1 || index > ColumnCount()) Raise(errIndexOutOfBounds, "Index out of bounds");
    return columns_[index - 1];
}

// ---- items ----

ListItem* ListView::FindKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    for (const auto& i : items_)
        if (TextEquals(i->key_, key)) return i.get();
    return nullptr;
}

ListItem& ListView::Add(std::string key, std::string text, ImageRef icon, ImageRef smallIcon,
                        int index) {
    if (!key.empty() && FindKey(key))
        Raise(errKeyNotUnique, "Key is not unique in collection", Name() + ".ListItems");
    const int n = Count();
    if (index == -1) index = n + 1;
    if (index < 1 || index > n + 1) Raise(errIndexOutOfBounds, "Index out of bounds", Name());
    auto owned = std::make_unique<ListItem>();
    ListItem& item = *owned;
    static std::atomic<std::uint64_t> serials{0};
    item.serial_ = ++serials;
    item.view_ = this;
    item.key_ = std::move(key);
    item.text_ = std::move(text);
    item.icon_ = std::move(icon);
    item.smallIcon_ = std::move(smallIcon);
    if (sorted_) {
        // Keep the order: the new item goes after its equals, as a stable sort puts it.
        const int key = sortKey_;
        const bool descending = sortOrder_ == lvwDescending;
        const std::string text = item.ColumnText(key);
        auto at = std::upper_bound(
            items_.begin(), items_.end(), text,
            [key, descending](const std::string& t, const std::unique_ptr<ListItem>& e) {
                const std::string et = e->ColumnText(key);
                return descending ? TextLess(et, t) : TextLess(t, et);
            });
        items_.insert(at, std::move(owned));
    } else {
        items_.insert(items_.begin() + (index - 1), std::move(owned));
    }
    NotifyChanged();
    return item;
}

void ListView::Remove(int index) {
    if (index < 1 || index > Count()) Raise(errIndexOutOfBounds, "Index out of bounds", Name());
    if (items_[index - 1].get() == current_) current_ = nullptr;
    items_.erase(items_.begin() + (index - 1));
    NotifyChanged();
}

void ListView::Remove(const std::string& key) { Remove(Item(key).Index()); }

void ListView::Clear() {
    current_ = nullptr;
    items_.clear();
    NotifyChanged();
}

bool ListView::Holds(const ListItem* item, std::uint64_t serial) const {
    if (!item) return false;
    for (const auto& own : items_)
        if (own.get() == item) return own->serial_ == serial;
    return false;
}

ListItem& ListView::Item(int index) const {
    if (index < 1 || index > Count()) Raise(errIndexOutOfBounds, "Index out of bounds", Name());
    return *items_[index - 1];
}

ListItem& ListView::Item(const std::string& key) const {
    ListItem* i = FindKey(key);
    if (!i) Raise(errElementNotFound, "Element not found", Name() + ".ListItems");
    return *i;
}

ListItem* ListView::FindItem(const std::string& text, int column) const {
    for (const auto& i : items_) {
        std::string t = i->ColumnText(column);
        if (t.size() >= text.size() && TextEquals(t.substr(0, text.size()), text)) return i.get();
    }
    return nullptr;
}

int ListView::IndexOf(const ListItem& item) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == &item) return static_cast<int>(i) + 1;
    return 0;
}

void ListView::Resort() {
    const int key = sortKey_;
    const bool descending = sortOrder_ == lvwDescending;
    std::stable_sort(
        items_.begin(), items_.end(),
        [key, descending](const std::unique_ptr<ListItem>& a, const std::unique_ptr<ListItem>& b) {
            const std::string ta = a->ColumnText(key), tb = b->ColumnText(key);
            return descending ? TextLess(tb, ta) : TextLess(ta, tb);
        });
}

ListView& ListView::Sorted(bool v) {
    sorted_ = v;
    if (v) Resort();
    NotifyChanged();
    return *this;
}

ListView& ListView::SortKey(int v) {
    if (v < 0) Raise(errInvalidPropertyValue, {}, Name() + ".SortKey");
    sortKey_ = v;
    if (sorted_) Resort();
    NotifyChanged();
    return *this;
}

ListView& ListView::SortOrder(int v) {
    if (v != lvwAscending && v != lvwDescending) Raise(errInvalidPropertyValue);
    sortOrder_ = v;
    if (sorted_) Resort();
    NotifyChanged();
    return *this;
}

void ListView::ItemChanged(ListItem&, bool sortColumnChanged) {
    if (sorted_ && sortColumnChanged) Resort();
    NotifyChanged();
}

ListItem* ListView::SelectedItem() const {
    if (current_ && current_->selected_) return current_;
    for (const auto& i : items_)
        if (i->selected_) return i.get();
    return nullptr;
}

std::vector<ListItem*> ListView::SelectedItems() const {
    std::vector<ListItem*> out;
    for (const auto& i : items_)
        if (i->selected_) out.push_back(i.get());
    return out;
}

void ListView::SetSelectedItem(ListItem* item) {
    if (item && item->view_ != this) Raise(errInvalidPropertyValue);
    for (const auto& i : items_) i->selected_ = (i.get() == item);
    current_ = item;
    NotifyChanged();
}

void ListView::ExtendTo(ListItem& item, int shift) {
    std::vector<bool> before;
    int row = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        before.push_back(items_[i]->selected_);
        if (items_[i].get() == &item) row = static_cast<int>(i);
    }
    const std::vector<bool> after = ExtendedClick(before, anchor_, row, shift);
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->selected_ = after[i];
}

bool ListView::UserClickItem(ListItem& item, int shift) {
    if (!IsUsable() || item.view_ != this) return false;
    if (Parent() && !HasFocus() && !Parent()->MoveFocus(this)) return false;
    if (multiSelect_) {
        ExtendTo(item, shift);
        current_ = &item;
        NotifyChanged();
    } else {
        SetSelectedItem(&item);
    }
    OnItemClick(item);
    OnClick();
    return true;
}

bool ListView::UserKeyMove(ListItem& item, int shift) {
    if (!IsUsable() || item.view_ != this) return false;
    if (!multiSelect_) {
        SetSelectedItem(&item);
        return true;
    }
    // Ctrl alone moves the view's highlight over the rows, selecting none of them.
    if ((shift & (vbShiftMask | vbCtrlMask)) == vbCtrlMask) return true;
    ExtendTo(item, shift);
    current_ = &item;
    NotifyChanged();
    return true;
}

void ListView::AcceptChar(int keyAscii) {
    // The space bar begins no search (it ticks or selects the highlighted row).
    if (keyAscii == vbKeySpace && !Searching()) return;
    int current = -1;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == current_) current = static_cast<int>(i);
    const int found =
        search_.Key(keyAscii, KeyTimeOf(*this), current, Count(),
                    [this](int i) -> const std::string& { return items_[i]->Text(); });
    if (found >= 0 && items_[found].get() != current_) UserClickItem(*items_[found]);
}

bool ListView::UserDblClickItem(ListItem& item) {
    if (!UserClickItem(item)) return false;
    OnDblClick();
    return true;
}

bool ListView::UserClickColumn(int index) {
    if (!IsUsable() || index < 1 || index > ColumnCount()) return false;
    OnColumnClick(columns_[index - 1]);
    return true;
}

bool ListView::UserCheckItem(ListItem& item, bool checked) {
    if (!IsUsable() || item.view_ != this || !checkBoxes_) return false;
    if (item.checked_ == checked) return true;
    item.checked_ = checked;
    NotifyChanged();
    OnItemCheck(item);
    return true;
}

}  // namespace m44::forms
