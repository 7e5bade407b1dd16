// ComboBox and ListBox: lists of texts with item data, sorted or in insertion order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace m44::forms {

// The list part both kinds share.
class ListData {
  public:
    int ListCount() const { return static_cast<int>(items_.size()); }
    // Raises error 381 for an index outside the list.
    const std::string& List(int i) const;
    void SetList(int i, std::string text);
    long ItemData(int i) const;
    void SetItemData(int i, long v);
    int NewIndex() const { return newIndex_; }
    bool Sorted() const { return sorted_; }
    // Index of the first entry equal to `text` (case ignored), or -1.
    int FindExact(const std::string& text) const;
    // The entry that typed text names, as every list's typed search finds it (ListSearch::Find).
    int FindTyped(const std::string& typed) const;
    // The entry an editable list completes typed text to: the first that begins with it and
    // is longer, but none when the text is an entry already (an exact entry is that entry).
    int CompletionOf(const std::string& typed) const;

  protected:
    struct Item {
        std::string text;
        long data = 0;
        bool selected = false;
    };
    // Inserts and returns the position (sorted lists place the text in order).
    int Insert(std::string text, int index);
    void Erase(int index);
    void CheckIndex(int i) const;
    std::vector<Item> items_;
    int newIndex_ = -1;
    bool sorted_ = false;
};

// Keys typed into a list within this time of each other extend one search; a longer pause
// starts a new one. Every kind of list searches with it (a drop-down list open or closed, a
// list box, a list view, a unit box's unit list): one interval, long enough for a name typed
// at an unhurried pace.
inline constexpr std::int64_t kTypingIntervalMs = 1000;

// The typed search every list shares: an entry equal to the letters typed is that entry,
// else the first entry that begins with them in the order the list shows them. One letter,
// or one letter pressed again and again, steps on through the entries that begin with it
// from the one shown.
class ListSearch {
  public:
    using Texts = std::function<const std::string&(int)>;
    // The entry that `typed` names among `count` entries (their texts by `text`), letter case
    // aside: the first equal to it, else the first that begins with it; -1 when none (or
    // nothing typed). The one rule of every list's typed search and of an editable list's
    // completion.
    static int Find(const std::string& typed, int count, const Texts& text);
    // The entry the key moves to among `count` entries (their texts by `text`) from
    // `current` at `now` (the key's own time, KeyTimeOf), or -1 when the key finds none.
    int Key(int keyAscii, std::int64_t now, int current, int count, const Texts& text);
    // Whether a search is under way at `now` (a space then continues it).
    bool Active(std::int64_t now) const { return !typed_.empty() && Continues(now); }
    const std::string& Typed() const { return typed_; }
    void Clear() { typed_.clear(); }

  private:
    // Whether a key at `now` extends the search the last key made (a clock that went back,
    // keys of another source, starts a new one).
    bool Continues(std::int64_t now) const {
        return started_ && now >= lastKeyMs_ && now - lastKeyMs_ <= kTypingIntervalMs;
    }
    std::string typed_;
    std::int64_t lastKeyMs_ = 0;
    bool started_ = false;
};

// When the key a control is handling was pressed, as its window's host knows it (a unit
// box's own list asks its box's window): the key's own time where the view gave it
// (UiHost::KeyTimeMs), else the host's clock; 0 for a control on no window.
std::int64_t KeyTimeOf(const Control& c);

inline constexpr int vbComboDropDown = 0;
inline constexpr int vbComboSimple = 1;
inline constexpr int vbComboDropDownList = 2;

class ComboBox : public ControlT<ComboBox>, public ListData {
  public:
    explicit ComboBox(std::string name, int style = vbComboDropDown)
        : ControlT(std::move(name)), style_(style) {
        SetBackColor(vbWindowBackground);
        SetForeColor(vbWindowText);
    }
    const char* TypeName() const override { return "ComboBox"; }
    bool CanFocus() const override { return true; }

    int Style() const { return style_; }
    ComboBox& Style(int v) {
        style_ = v;
        NotifyChanged();
        return *this;
    }
    ComboBox& Sorted(bool v) {
        sorted_ = v;
        return *this;
    }
    using ListData::Sorted;
    void AddItem(std::string text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    void SetList(int i, std::string text);
    void SetItemData(int i, long v) { ListData::SetItemData(i, v); }

    int ListIndex() const { return listIndex_; }
    // Selects an entry (-1 none): the text follows and Click is raised when it changes.
    ComboBox& ListIndex(int i);
    const std::string& Text() const { return text_; }
    // Editable styles: the text changes (Change), and an equal entry becomes selected.
    // Drop-down list: selects the equal entry, or raises error 383 when there is none.
    ComboBox& Text(std::string v);
    int MaxLength() const { return maxLength_; }
    ComboBox& MaxLength(int v) {
        maxLength_ = v;
        return *this;
    }
    bool Locked() const { return locked_; }
    ComboBox& Locked(bool v) {
        locked_ = v;
        NotifyChanged();
        return *this;
    }
    int SelStart() const { return selStart_; }
    void SetSelStart(int v);
    int SelLength() const { return selLength_; }
    void SetSelLength(int v);
    // The whole text selected, shown so (what is typed next replaces it).
    void SelectAllText();

    Event<> OnChange;
    Event<> OnDropDown;

    // The user picked entry `i` from the drop-down list.
    bool UserSelect(int i);
    // The user typed or pasted the whole text of the editable part.
    bool UserSetText(const std::string& v);
    // Text the user typed that names an entry of the list (letter case aside) is taken as
    // that entry picked from the list, once the user takes it (Enter, Tab, another control):
    // the entry's own text, and Click as a pick raises it, so that what follows a pick follows
    // the typing too. Text that names no entry stays as typed, except in a list of entries
    // only (EntriesOnly), which takes the entry its typed search finds (ListSearch::Find) and
    // refuses any other text: the entry shown before the typing is back (its Change, as the
    // text changed), and the user is told what the list takes when `tell`. A drop-down list
    // shows the entry its typed search found at once and raises its Click here, once, for the
    // entry taken: an entry passed on the way ("<create new...>" on the way to "<none>") does
    // nothing.
    Typed TakeTyped(bool tell) override;
    // A list that can be typed into whose field is one of its entries, never free text (a
    // fuel, a type of control, a unit): `refusal` is what the user is told when the text
    // typed names no entry. Empty: the list takes free text (a name, a city, a currency).
    ComboBox& EntriesOnly(std::string refusal) {
        refusal_ = std::move(refusal);
        return *this;
    }
    bool EntriesOnly() const { return !refusal_.empty(); }
    const std::string& Refusal() const { return refusal_; }
    // The search typed into a drop-down list so far (empty after a pause or a pick).
    const std::string& TypedSearch() const { return search_.Typed(); }
    // A key typed while the list is dropped down (what a view sends from the open list): a
    // search of the entries, the entry found shown and highlighted, its Click when the user
    // takes it, as a drop-down list searches; an editable list takes what was typed as its
    // text only where no entry bears the name (its Change then, as typing). The key goes
    // through KeyPress as any key; what UserKey returns.
    int UserKeyInOpenList(int keyAscii, int shift = 0);

  protected:
    void AcceptChar(int keyAscii) override;

  private:
    void SetTextInternal(std::string v, bool raiseChange);
    int style_;
    int listIndex_ = -1;
    std::string text_;
    int maxLength_ = 0;
    bool locked_ = false;
    int selStart_ = 0;
    int selLength_ = 0;
    // Marks the text as typed; the first key after a choice keeps what was chosen, for a
    // list of entries only to put back.
    void BeginTyping();
    bool typed_ = false;  // the text was typed since the last entry was chosen
    int keptIndex_ = -1;  // what the list showed when the typing began
    std::string keptText_;
    std::string refusal_;
    bool entered_ = false;  // the user typed into it since what was typed was last taken
    // A drop-down list's type-ahead (and an open list's): the letters typed within the
    // interval, when the last came, and whether the entry they show still awaits its Click.
    void SearchTyped(int keyAscii);
    ListSearch search_;
    bool searchPending_ = false;
    bool openList_ = false;  // the key being handled was typed into the open list
};

class ListBox : public ControlT<ListBox>, public ListData {
  public:
    explicit ListBox(std::string name) : ControlT(std::move(name)) {
        SetBackColor(vbWindowBackground);
        SetForeColor(vbWindowText);
    }
    const char* TypeName() const override { return "ListBox"; }
    bool CanFocus() const override { return true; }

    ListBox& Sorted(bool v) {
        sorted_ = v;
        return *this;
    }
    using ListData::Sorted;
    int MultiSelect() const { return multiSelect_; }  // 0 none, 1 simple, 2 extended
    ListBox& MultiSelect(int v) {
        multiSelect_ = v;
        return *this;
    }
    int Style() const { return style_; }  // 0 standard, 1 check boxes
    ListBox& Style(int v) {
        style_ = v;
        NotifyChanged();
        return *this;
    }
    void AddItem(std::string text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    void SetList(int i, std::string text);
    void SetItemData(int i, long v) { ListData::SetItemData(i, v); }

    int ListIndex() const { return listIndex_; }
    ListBox& ListIndex(int i);
    // The text of the selected entry, or "".
    std::string Text() const;
    bool Selected(int i) const;
    // Multi-select lists raise Click when an entry's state changes; a single-select list
    // treats selecting an entry as setting ListIndex.
    void SetSelected(int i, bool v);
    int SelCount() const;
    int TopIndex() const { return topIndex_; }
    void SetTopIndex(int v);

    Event<> OnItemCheck;  // check-box style: an entry's state changed (index in ListIndex)

    // The user clicked entry `i`: a simple multi-select list turns it over, an extended one
    // takes Ctrl and Shift as every list of several rows does (ExtendedClick).
    bool UserSelect(int i, int shift = 0);
    bool UserDblClickItem(int i);
    // Whether a typed search is under way (the space bar then types a space into it rather
    // than ticking or turning over the entry).
    bool Searching() const { return search_.Active(KeyTimeOf(*this)); }

  protected:
    // Typed text searches the entries: the entry found is chosen as a click on it chooses it
    // (a list of several choices moves its caret, and a list of check boxes its highlight).
    void AcceptChar(int keyAscii) override;

  private:
    ListSearch search_;
    int multiSelect_ = 0;
    int style_ = 0;
    int listIndex_ = -1;
    int topIndex_ = 0;
    int anchor_ = -1;  // the entry a Shift click extends from
};

}  // namespace m44::forms
