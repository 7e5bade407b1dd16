// The list with multipliers: entries (a text, a tag and a whole-number multiplier each) that
// the user selects, removes and whose multipliers the user edits in place. The zone editors
// list the spaces of a zone with it; entries are numbered from 1.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/runtime/Event.h"

namespace m44::forms {

class MultiplierList : public ControlT<MultiplierList> {
  public:
    // The list's normal colours; the editors paint them red (vbRed) to mark a fault.
    static constexpr Color kListBack = vbWhite;
    static constexpr Color kFrameBack = 0xC0C0C0;

    explicit MultiplierList(std::string name) : ControlT(std::move(name)) {}
    const char* TypeName() const override { return "MultiplierList"; }
    bool CanFocus() const override { return true; }

    // ---- entries (1-based) ----
    long ListCount() const { return static_cast<long>(items_.size()); }
    // Appends an entry; a multiplier below 1 (or none given) takes DefaultMultiplier. The
    // first entry of a batch clears the selection, so a batch shows alone as selected.
    void AddItem(std::string text, bool selected = false, bool firstOfBatch = false,
                 int multiplier = 0);
    // Position of the entry added last, 0 when none was added since the last Clear.
    long NewIndex() const { return newIndex_; }
    void Clear();
    // Called once before a batch of additions: the current selection is cleared.
    void PrepareAdd();
    // Errors 381 for an entry outside 1..ListCount.
    const std::string& List(long k) const;
    long ItemData(long k) const;
    void SetItemData(long k, long v);
    int Multiplier(long k) const;
    // Set from code: no MultiplierChange. Values outside the range are refused (error 380),
    // except 0 so that stored faults can be shown and marked.
    void SetMultiplier(long k, int v);

    // ---- selection ----
    bool Selected(long k) const;
    // Raises Click when the entry's state changes.
    void SetSelected(long k, bool v);
    long SelCount() const;
    // Every selected entry removed, the others keeping their order; Click when any was.
    void RemoveSelected();

    // ---- look and limits ----
    Color ListBackColor() const { return listBack_; }
    void SetListBackColor(Color c);
    Color FrameBackColor() const { return frameBack_; }
    void SetFrameBackColor(Color c);
    // The multiplier of a new entry (1 unless set); never below MinMultiplier.
    int DefaultMultiplier() const { return default_; }
    MultiplierList& DefaultMultiplier(int v);
    // What the user may type (default 1..9999).
    int MinMultiplier() const { return min_; }
    int MaxMultiplier() const { return max_; }
    MultiplierList& MultiplierRange(int min, int max);

    // (index, changed): raised after the user edits multipliers. index is the entry, or -1
    // when every entry was set at once; changed is the number of multipliers whose value
    // changed (0 when the user retyped the same value).
    Event<long, int> OnMultiplierChange;

    // ---- user input ----
    // A click on entry k: alone, or toggled with Ctrl, or the range from the last clicked
    // entry with Shift. Raises Click when the selection changes.
    bool UserSelect(long k, int shift = 0);
    bool UserDblClickItem(long k);
    // The user types a multiplier into entry k and leaves it. A text that is not a whole
    // number inside the range is refused (false) and the entry keeps its value.
    bool UserEditMultiplier(long k, const std::string& text);
    // The user sets one multiplier for every entry (index -1).
    bool UserSetAllMultipliers(const std::string& text);

    // ---- its inputs ----
    // Tab reaches the list's entries, then the box of one multiplier for all, then the
    // button that sets it (kEntries, kAllBox, kSetAll), and then the window's next control.
    static constexpr int kEntries = 0, kAllBox = 1, kSetAll = 2;
    int TabParts() const override { return 3; }
    int TabPart() const override { return part_; }
    bool TabWithin(bool backwards) override;
    void TabEntering(bool backwards) override;
    // The user clicked into one of them.
    void UserFocusPart(int part);

  private:
    struct Item {
        std::string text;
        long data = 0;
        int multiplier = 1;
        bool selected = false;
    };
    void CheckIndex(long k) const;
    // The typed multiplier, or -1 when refused.
    int ParseMultiplier(const std::string& text) const;
    std::vector<Item> items_;
    long newIndex_ = 0;
    long anchor_ = 0;  // the entry a Shift click extends from
    Color listBack_ = kListBack;
    Color frameBack_ = kFrameBack;
    int default_ = 1;
    int min_ = 1;
    int max_ = 9999;
    int part_ = kEntries;  // the input that holds the keys while the list has the focus
};

}  // namespace m44::forms
