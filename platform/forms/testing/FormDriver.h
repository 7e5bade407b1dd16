// Works a form as a user would, without a screen: finds controls by name and index,
// types, clicks, selects, checks, tabs, presses Enter or Esc, and reads what is shown.
// A control that is missing, hidden or disabled fails the test with its name.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Forms.h"

namespace m44::forms::testing {

class FormDriver {
  public:
    explicit FormDriver(Form& form) : form_(form) {}
    Form& form() const { return form_; }

    Control& Find(const std::string& name, int index = -1) const;
    template <class T>
    T& Get(const std::string& name, int index = -1) const {
        Control& c = Find(name, index);
        auto* t = dynamic_cast<T*>(&c);
        if (!t) Fail(Describe(name, index) + " is a " + c.TypeName() + ", not the kind asked for");
        return *t;
    }

    // ---- actions ----
    void Click(const std::string& name, int index = -1);
    void DblClick(const std::string& name, int index = -1);
    // Focuses the field and types key by key at the caret (KeyPress may reject keys).
    void Type(const std::string& name, const std::string& text, int index = -1);
    // Focuses the field, selects all and types the new text key by key.
    void EnterText(const std::string& name, const std::string& text, int index = -1);
    // Replaces the field's text in one edit, as a paste does.
    void Paste(const std::string& name, const std::string& text, int index = -1);
    void Key(const std::string& name, int keyAscii, int index = -1);
    void KeyCode(const std::string& name, int keyCode, int shift = 0, int index = -1);
    // Picks a row of a list or combo box by its text (case ignored) or index.
    void Select(const std::string& name, const std::string& itemText, int index = -1);
    void SelectIndex(const std::string& name, int row, int index = -1);
    // Presses month `month`'s button (1..12) of a month picker.
    void ToggleMonth(const std::string& name, int month, int index = -1);
    // A list with multipliers: clicks entry k (1-based; shift as vbCtrlMask/vbShiftMask),
    // double-clicks it, types a multiplier into it and leaves, or sets every multiplier.
    // The edits return whether the list took the value.
    void ClickEntry(const std::string& name, long entry, int shift = 0);
    void DblClickEntry(const std::string& name, long entry);
    bool EditMultiplier(const std::string& name, long entry, const std::string& text);
    bool SetAllMultipliers(const std::string& name, const std::string& text);
    // Sets a check box to checked/unchecked (a click when it differs); turns an option on.
    void Check(const std::string& name, bool on = true, int index = -1);
    void Tab(int times = 1);
    void BackTab(int times = 1);
    void Focus(const std::string& name, int index = -1);
    // A right click (down and up) over the control, where pop-up menus are shown.
    void RightClick(const std::string& name, int index = -1);
    // A right click at (x, y) twips within the control.
    void RightClickAt(const std::string& name, float x, float y, int index = -1);
    // A right click at the middle of a row or node as the model lays it out (nothing else
    // happens first: a row or node not selected stays unselected).
    void RightClickItem(const std::string& listView, const std::string& key);
    void RightClickNode(const std::string& tree, const std::string& key);
    // Drags `source` over `target` and drops it at (x, y) twips within the target.
    void DragDrop(const std::string& source, const std::string& target, float x, float y);
    void Enter();
    void Escape();
    void AccessKey(char letter);
    // The close box.
    void Close();
    void ChooseMenu(const std::string& name, int index = -1);
    void SelectTab(const std::string& name, int tab);
    void ClickNode(const std::string& tree, const std::string& key);
    void ToggleNode(const std::string& tree, const std::string& key);
    void ClickItem(const std::string& listView, const std::string& key);
    void DblClickItem(const std::string& listView, const std::string& key);
    void ClickColumn(const std::string& listView, int column);
    void ClickToolButton(const std::string& toolbar, const std::string& key);
    // Types into a grid cell and leaves it; returns whether the grid accepted the value.
    bool EditCell(const std::string& grid, long row, int column, const std::string& text);
    void SelectCell(const std::string& grid, long row, int column);

    // ---- what the user sees ----
    std::string Caption(const std::string& name, int index = -1) const;
    // The text of a text or combo box, the chosen row of a list, else the caption.
    std::string Text(const std::string& name, int index = -1) const;
    bool Enabled(const std::string& name, int index = -1) const;
    bool Visible(const std::string& name, int index = -1) const;
    std::vector<std::string> ListContents(const std::string& name, int index = -1) const;
    // The multipliers a list with multipliers shows, entry 1 first.
    std::vector<int> Multipliers(const std::string& name) const;
    Color BackColor(const std::string& name, int index = -1) const;
    bool IsRed(const std::string& name, int index = -1) const;
    std::string ToolTip(const std::string& name, int index = -1) const;
    // Name of the control with the focus, or "".
    std::string Focused() const;
    std::string GridCell(const std::string& grid, long row, int column) const;

    [[noreturn]] void Fail(const std::string& message) const;

  private:
    Control& Usable(const std::string& name, int index) const;
    static std::string Describe(const std::string& name, int index);
    Form& form_;
};

}  // namespace m44::forms::testing
