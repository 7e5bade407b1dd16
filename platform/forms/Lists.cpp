// ComboBox and ListBox: sorted insertion, selection and the Click/Change rules.
#include "platform/forms/Lists.h"

#include <algorithm>

#include "platform/forms/Form.h"
#include "platform/forms/Selection.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::forms {

// ---- typed search ----

int ListSearch::Find(const std::string& typed, int count, const Texts& text) {
    if (typed.empty()) return -1;
    int first = -1;
    for (int i = 0; i < count; ++i) {
        const std::string& t = text(i);
        if (t.size() < typed.size() ||
            !TextEquals(std::string_view(t).substr(0, typed.size()), typed))
            continue;
        if (t.size() == typed.size()) return i;
        if (first < 0) first = i;
    }
    return first;
}

int ListSearch::Key(int keyAscii, std::int64_t now, int current, int count, const Texts& text) {
    if (!Continues(now)) typed_.clear();
    started_ = true;
    lastKeyMs_ = now;
    if (keyAscii == vbKeyBack) {
        if (!typed_.empty()) typed_.pop_back();
        return -1;
    }
    if (keyAscii < 32 || count <= 0) return -1;
    typed_ += static_cast<char>(keyAscii);
    int found = Find(typed_, count, text);
    const bool exact = found >= 0 && text(found).size() == typed_.size();
    const std::string_view letter(typed_.data(), 1);
    const bool repeated = std::all_of(typed_.begin(), typed_.end(), [&](const char& ch) {
        return TextEquals(std::string_view(&ch, 1), letter);
    });
    // One letter, or one letter pressed again and again, steps on through the entries that
    // begin with it from the one shown, as the desktop's lists do.
    if (!exact && repeated && (typed_.size() == 1 || found < 0))
        for (int k = 1; k <= count; ++k) {
            const int i = ((current < 0 ? -1 : current) + k + count) % count;
            if (!text(i).empty() && TextEquals(std::string_view(text(i)).substr(0, 1), letter)) {
                found = i;
                break;
            }
        }
    return found;
}

namespace {
// The host of the window a control stands on (through the controls that hold it: a unit
// box's own list), or nullptr for a control on no window.
UiHost* HostOf(const Control& c) {
    for (const Control* p = &c; p; p = p->Container())
        if (const Form* form = p->Parent(); form && form->HasHost()) return &form->Host();
    return nullptr;
}
}  // namespace

std::int64_t KeyTimeOf(const Control& c) {
    const UiHost* host = HostOf(c);
    return host ? host->KeyTimeMs() : 0;
}

// ---- shared list ----

void ListData::CheckIndex(int i) const {
    if (i < 0 || i >= ListCount())
        Raise(errInvalidPropertyArrayIndex, "Invalid property array index");
}

const std::string& ListData::List(int i) const {
    CheckIndex(i);
    return items_[i].text;
}

void ListData::SetList(int i, std::string text) {
    CheckIndex(i);
    items_[i].text = std::move(text);
}

long ListData::ItemData(int i) const {
    CheckIndex(i);
    return items_[i].data;
}

void ListData::SetItemData(int i, long v) {
    CheckIndex(i);
    items_[i].data = v;
}

int ListData::FindExact(const std::string& text) const {
    for (int i = 0; i < ListCount(); ++i)
        if (TextEquals(items_[i].text, text)) return i;
    return -1;
}

int ListData::FindTyped(const std::string& typed) const {
    return ListSearch::Find(typed, ListCount(),
                            [this](int i) -> const std::string& { return items_[i].text; });
}

int ListData::CompletionOf(const std::string& typed) const {
    const int i = FindTyped(typed);
    return i >= 0 && items_[i].text.size() > typed.size() ? i : -1;
}

int ListData::Insert(std::string text, int index) {
    if (index < -1 || index > ListCount()) Raise(errInvalidProcCall);
    int pos;
    if (sorted_) {
        auto it = std::upper_bound(
            items_.begin(), items_.end(), text,
            [](const std::string& t, const Item& e) { return TextLess(t, e.text); });
        pos = static_cast<int>(it - items_.begin());
    } else {
        pos = index < 0 ? ListCount() : index;
    }
    items_.insert(items_.begin() + pos, Item{std::move(text), 0, false});
    newIndex_ = pos;
    return pos;
}

void ListData::Erase(int index) {
    if (index < 0 || index >= ListCount()) Raise(errInvalidProcCall);
    items_.erase(items_.begin() + index);
}

// ---- ComboBox ----

void ComboBox::AddItem(std::string text, int index) {
    int pos = Insert(std::move(text), index);
    if (listIndex_ >= pos) ++listIndex_;
    NotifyChanged();
}

void ComboBox::RemoveItem(int index) {
    Erase(index);
    if (listIndex_ == index) {
        listIndex_ = -1;
        if (style_ == vbComboDropDownList) text_.clear();
    } else if (listIndex_ > index) {
        --listIndex_;
    }
    NotifyChanged();
}

void ComboBox::Clear() {
    items_.clear();
    listIndex_ = -1;
    text_.clear();
    NotifyChanged();
}

void ComboBox::SetList(int i, std::string text) {
    ListData::SetList(i, std::move(text));
    if (i == listIndex_) text_ = items_[i].text;
    NotifyChanged();
}

ComboBox& ComboBox::ListIndex(int i) {
    if (i < -1 || i >= ListCount())
        Raise(errInvalidPropertyValue, "Invalid property value", Name() + ".ListIndex");
    typed_ = false;
    if (i == listIndex_) return *this;
    search_.Clear();
    searchPending_ = false;
    listIndex_ = i;
    text_ = i >= 0 ? items_[i].text : std::string();
    selStart_ = 0;
    selLength_ = 0;
    NotifyChanged();
    OnClick();
    return *this;
}

void ComboBox::SetTextInternal(std::string v, bool raiseChange) {
    text_ = std::move(v);
    listIndex_ = FindExact(text_);
    selStart_ = static_cast<int>(text_.size());
    selLength_ = 0;
    NotifyChanged();
    if (raiseChange) OnChange();
}

ComboBox& ComboBox::Text(std::string v) {
    typed_ = false;
    if (style_ == vbComboDropDownList) {
        if (v == text_) return *this;
        int i = FindExact(v);
        if (i < 0) Raise(errPropertyReadOnly, "'Text' property is read-only", Name() + ".Text");
        return ListIndex(i);
    }
    if (v == text_) return *this;
    SetTextInternal(std::move(v), true);
    return *this;
}

void ComboBox::SetSelStart(int v) {
    selStart_ = std::clamp(v, 0, static_cast<int>(text_.size()));
    selLength_ = 0;
}

void ComboBox::SetSelLength(int v) {
    selLength_ = std::clamp(v, 0, static_cast<int>(text_.size()) - selStart_);
}

void ComboBox::SelectAllText() {
    selStart_ = 0;
    selLength_ = static_cast<int>(text_.size());
    NotifyChanged();
}

bool ComboBox::UserSelect(int i) {
    if (!IsUsable() || i < 0 || i >= ListCount()) return false;
    if (Parent() && !HasFocus() && !Parent()->MoveFocus(this)) return false;
    OnDropDown();
    search_.Clear();
    entered_ = false;
    if (i == listIndex_) {
        searchPending_ = false;
        OnClick();  // choosing the shown entry again still reports the choice
        return true;
    }
    ListIndex(i);
    return true;
}

bool ComboBox::UserSetText(const std::string& v) {
    if (style_ == vbComboDropDownList || locked_ || !IsUsable()) return false;
    std::string next = v;
    if (maxLength_ > 0 && static_cast<int>(next.size()) > maxLength_) next.resize(maxLength_);
    if (next == text_) return true;
    BeginTyping();
    entered_ = true;
    SetTextInternal(std::move(next), true);
    return true;
}

void ComboBox::BeginTyping() {
    if (!typed_) {
        keptIndex_ = listIndex_;
        keptText_ = text_;
    }
    typed_ = true;
}

Control::Typed ComboBox::TakeTyped(bool tell) {
    search_.Clear();
    if (searchPending_) {
        searchPending_ = false;
        if (!IsUsable() || listIndex_ < 0) return Typed::Nothing;
        OnClick();
        return Typed::Taken;
    }
    const bool entered = entered_;
    entered_ = false;
    // A handler that took the typed name as its entry while it was typed (the entry chosen
    // at the last letter) leaves that entry taken already.
    if (!typed_)
        return entered && style_ != vbComboDropDownList && listIndex_ >= 0 &&
                       TextEquals(text_, items_[listIndex_].text)
                   ? Typed::Taken
                   : Typed::Nothing;
    typed_ = false;
    if (style_ == vbComboDropDownList || !IsUsable()) return Typed::Nothing;
    // A list of entries only takes the entry its search finds; free text stays itself
    // unless it is an entry's whole name.
    const int i = EntriesOnly() ? FindTyped(text_) : FindExact(text_);
    if (i < 0 && EntriesOnly()) {
        // The entry shown before the typing is back, and the user is told what the list takes.
        listIndex_ = keptIndex_ < ListCount() ? keptIndex_ : -1;
        const bool changed = text_ != (listIndex_ >= 0 ? items_[listIndex_].text : keptText_);
        text_ = listIndex_ >= 0 ? items_[listIndex_].text : keptText_;
        SelectAllText();
        if (changed) OnChange();
        if (UiHost* host = tell ? HostOf(*this) : nullptr) host->MsgBox(refusal_, vbExclamation);
        return Typed::Refused;
    }
    if (i < 0) return Typed::Nothing;
    listIndex_ = i;
    text_ = items_[i].text;
    selStart_ = 0;
    selLength_ = static_cast<int>(text_.size());
    NotifyChanged();
    OnClick();
    return Typed::Taken;
}

void ComboBox::SearchTyped(int keyAscii) {
    const int found = search_.Key(keyAscii, KeyTimeOf(*this), listIndex_, ListCount(),
                                  [this](int i) -> const std::string& { return items_[i].text; });
    if (found < 0) {
        // An open editable list names no entry by what was typed: that is its text, typed
        // over what it showed (never added to another entry's name).
        // A list of entries only has no text of its own: it keeps its entry, as a drop-down list.
        if (style_ == vbComboDropDownList || EntriesOnly() || locked_ ||
            (keyAscii < 32 && keyAscii != vbKeyBack))
            return;
        std::string next = search_.Typed();
        if (maxLength_ > 0 && static_cast<int>(next.size()) > maxLength_) next.resize(maxLength_);
        searchPending_ = false;
        BeginTyping();
        entered_ = true;
        if (next != text_) SetTextInternal(std::move(next), true);
        return;
    }
    // The entry is shown now; its Click waits until the user takes it (the shown entry typed
    // again is chosen again, as a pick of it is).
    searchPending_ = true;
    typed_ = false;
    if (found == listIndex_ && text_ == items_[found].text) return;
    listIndex_ = found;
    text_ = items_[found].text;
    selStart_ = 0;
    selLength_ = static_cast<int>(text_.size());
    NotifyChanged();
}

int ComboBox::UserKeyInOpenList(int keyAscii, int shift) {
    // A new search types over what the list shows: the whole text selected, as a handler of
    // KeyPress that weighs the key against the text's length sees it.
    if (!search_.Active(KeyTimeOf(*this))) {
        selStart_ = 0;
        selLength_ = static_cast<int>(text_.size());
    }
    openList_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{openList_};
    return UserKey(keyAscii, shift);
}

void ComboBox::AcceptChar(int keyAscii) {
    if (openList_ && style_ != vbComboDropDownList && locked_) return;
    if (style_ == vbComboDropDownList || openList_) {
        SearchTyped(keyAscii);
        return;
    }
    if (locked_) return;
    BeginTyping();
    entered_ = true;
    std::string next = text_;
    if (keyAscii == vbKeyBack) {
        if (selLength_ > 0)
            next.erase(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_));
        else if (selStart_ > 0) {
            next.erase(static_cast<size_t>(selStart_ - 1), 1);
            --selStart_;
        }
        SetTextInternal(std::move(next), true);
        return;
    }
    if (keyAscii < 32) return;
    if (maxLength_ > 0 && static_cast<int>(text_.size()) - selLength_ + 1 > maxLength_) return;
    next.replace(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_), 1,
                 static_cast<char>(keyAscii));
    // The caret moves before Change is raised, so that a handler that puts another text
    // (and its caret) in place keeps them.
    const int caret = selStart_ + 1;
    SetTextInternal(std::move(next), false);
    selStart_ = std::min(caret, static_cast<int>(text_.size()));
    OnChange();
}

// ---- ListBox ----

void ListBox::AddItem(std::string text, int index) {
    int pos = Insert(std::move(text), index);
    if (listIndex_ >= pos) ++listIndex_;
    NotifyChanged();
}

void ListBox::RemoveItem(int index) {
    Erase(index);
    if (listIndex_ == index)
        listIndex_ = -1;
    else if (listIndex_ > index)
        --listIndex_;
    NotifyChanged();
}

void ListBox::Clear() {
    items_.clear();
    listIndex_ = -1;
    topIndex_ = 0;
    NotifyChanged();
}

void ListBox::SetList(int i, std::string text) {
    ListData::SetList(i, std::move(text));
    NotifyChanged();
}

ListBox& ListBox::ListIndex(int i) {
    if (i < -1 || i >= ListCount())
        Raise(errInvalidPropertyValue, "Invalid property value", Name() + ".ListIndex");
    if (i == listIndex_) return *this;
    listIndex_ = i;
    if (multiSelect_ == 0)
        for (int k = 0; k < ListCount(); ++k) items_[k].selected = (k == i);
    NotifyChanged();
    OnClick();
    return *this;
}

std::string ListBox::Text() const {
    return listIndex_ >= 0 ? items_[listIndex_].text : std::string();
}

bool ListBox::Selected(int i) const {
    CheckIndex(i);
    return items_[i].selected;
}

void ListBox::SetSelected(int i, bool v) {
    CheckIndex(i);
    if (multiSelect_ == 0 && style_ == 0) {
        if (v)
            ListIndex(i);
        else if (i == listIndex_) {
            items_[i].selected = false;
            listIndex_ = -1;
            NotifyChanged();
        }
        return;
    }
    if (items_[i].selected == v) return;
    items_[i].selected = v;
    listIndex_ = i;
    NotifyChanged();
    if (style_ == 1) OnItemCheck();
    OnClick();
}

int ListBox::SelCount() const {
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](const Item& e) { return e.selected; }));
}

void ListBox::SetTopIndex(int v) {
    CheckIndex(v);
    topIndex_ = v;
    NotifyChanged();
}

bool ListBox::UserSelect(int i, int shift) {
    if (!IsUsable() || i < 0 || i >= ListCount()) return false;
    if (Parent() && !HasFocus() && !Parent()->MoveFocus(this)) return false;
    if (multiSelect_ == 0 && style_ == 0) {
        ListIndex(i);
        return true;
    }
    if (style_ == 1 || multiSelect_ == 1) {
        SetSelected(i, !items_[i].selected);
        return true;
    }
    std::vector<bool> before;
    for (const Item& it : items_) before.push_back(it.selected);
    const std::vector<bool> after = ExtendedClick(before, anchor_, i, shift);
    for (int k = 0; k < ListCount(); ++k) items_[k].selected = after[k];
    listIndex_ = i;
    NotifyChanged();
    OnClick();
    return true;
}

void ListBox::AcceptChar(int keyAscii) {
    // The space bar begins no search (it ticks or turns over the highlighted entry).
    if (keyAscii == vbKeySpace && !Searching()) return;
    const int found = search_.Key(keyAscii, KeyTimeOf(*this), listIndex_, ListCount(),
                                  [this](int i) -> const std::string& { return items_[i].text; });
    if (found < 0 || !IsUsable()) return;
    if (multiSelect_ == 2 && style_ == 0) {
        // An extended list: the entry found alone, as a plain click on it leaves it.
        UserSelect(found);
        return;
    }
    if (multiSelect_ == 0 && style_ == 0) {
        ListIndex(found);
        return;
    }
    // A list of several choices or of check boxes: the highlight moves, nothing turns over.
    if (found == listIndex_) return;
    listIndex_ = found;
    NotifyChanged();
}

bool ListBox::UserDblClickItem(int i) {
    if (!UserSelect(i)) return false;
    OnDblClick();
    return true;
}

}  // namespace m44::forms
