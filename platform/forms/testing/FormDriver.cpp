// The headless test driver: user actions and reads over the forms model.
#include "platform/forms/testing/FormDriver.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/runtime/Strings.h"

namespace m44::forms::testing {

std::string FormDriver::Describe(const std::string& name, int index) {
    return "'" + name + (index >= 0 ? "(" + std::to_string(index) + ")" : "") + "'";
}

void FormDriver::Fail(const std::string& message) const {
    const std::string text = "[" + form_.Name() + "] " + message;
    ADD_FAILURE() << text;
    // Not a RuntimeError, so that a procedure trapping runtime errors cannot hide it.
    throw std::logic_error(text);
}

Control& FormDriver::Find(const std::string& name, int index) const {
    if (index < 0 && TextEquals(name, form_.Name())) return form_;
    Control* c = form_.Find(name, index);
    if (!c) Fail("No control " + Describe(name, index));
    return *c;
}

Control& FormDriver::Usable(const std::string& name, int index) const {
    Control& c = Find(name, index);
    if (!form_.IsLoaded() || !form_.Visible()) Fail("The form is not shown");
    if (!c.IsShown()) Fail(Describe(name, index) + " is not visible");
    if (!c.IsUsable()) Fail(Describe(name, index) + " is disabled");
    return c;
}

void FormDriver::Click(const std::string& name, int index) {
    Control& c = Usable(name, index);
    c.UserClick();
}

void FormDriver::DblClick(const std::string& name, int index) {
    Control& c = Usable(name, index);
    c.UserDblClick();
}

void FormDriver::ToggleMonth(const std::string& name, int month, int index) {
    auto& picker = Get<MonthPicker>(name, index);
    Usable(name, index);
    if (!picker.UserToggleMonth(month))
        Fail(Describe(name, index) + " did not take month " + std::to_string(month));
}

void FormDriver::ClickEntry(const std::string& name, long entry, int shift) {
    auto& list = Get<MultiplierList>(name);
    Usable(name, -1);
    if (!list.UserSelect(entry, shift))
        Fail(Describe(name, -1) + " did not take a click on entry " + std::to_string(entry));
}

void FormDriver::DblClickEntry(const std::string& name, long entry) {
    auto& list = Get<MultiplierList>(name);
    Usable(name, -1);
    if (!list.UserDblClickItem(entry))
        Fail(Describe(name, -1) + " did not take a double click on entry " + std::to_string(entry));
}

bool FormDriver::EditMultiplier(const std::string& name, long entry, const std::string& text) {
    auto& list = Get<MultiplierList>(name);
    Usable(name, -1);
    if (entry < 1 || entry > list.ListCount())
        Fail(Describe(name, -1) + " has no entry " + std::to_string(entry));
    return list.UserEditMultiplier(entry, text);
}

bool FormDriver::SetAllMultipliers(const std::string& name, const std::string& text) {
    auto& list = Get<MultiplierList>(name);
    Usable(name, -1);
    return list.UserSetAllMultipliers(text);
}

std::vector<int> FormDriver::Multipliers(const std::string& name) const {
    auto& list = Get<MultiplierList>(name);
    std::vector<int> out;
    for (long k = 1; k <= list.ListCount(); ++k) out.push_back(list.Multiplier(k));
    return out;
}

void FormDriver::Focus(const std::string& name, int index) {
    Control& c = Usable(name, index);
    if (!c.CanFocus()) Fail(Describe(name, index) + " cannot take the focus");
    if (!form_.MoveFocus(&c)) Fail("The focus could not move to " + Describe(name, index));
}

void FormDriver::Type(const std::string& name, const std::string& text, int index) {
    Focus(name, index);
    Control& c = Find(name, index);
    for (unsigned char ch : text) c.UserKey(ch);
}

void FormDriver::EnterText(const std::string& name, const std::string& text, int index) {
    Focus(name, index);
    Control& c = Find(name, index);
    if (auto* t = dynamic_cast<TextBox*>(&c))
        t->SelectAll();
    else if (auto* cb = dynamic_cast<ComboBox*>(&c)) {
        cb->SetSelStart(0);
        cb->SetSelLength(static_cast<int>(cb->Text().size()));
    }
    for (unsigned char ch : text) c.UserKey(ch);
}

void FormDriver::Paste(const std::string& name, const std::string& text, int index) {
    Focus(name, index);
    Control& c = Find(name, index);
    if (auto* t = dynamic_cast<TextBox*>(&c))
        t->UserSetText(text);
    else if (auto* cb = dynamic_cast<ComboBox*>(&c))
        cb->UserSetText(text);
    else
        Fail(Describe(name, index) + " takes no text");
}

void FormDriver::Key(const std::string& name, int keyAscii, int index) {
    Focus(name, index);
    Find(name, index).UserKey(keyAscii);
}

void FormDriver::KeyCode(const std::string& name, int keyCode, int shift, int index) {
    Focus(name, index);
    Find(name, index).UserKeyCode(keyCode, shift);
}

void FormDriver::Select(const std::string& name, const std::string& itemText, int index) {
    Control& c = Usable(name, index);
    int row = -1;
    if (auto* cb = dynamic_cast<ComboBox*>(&c))
        row = cb->FindExact(itemText);
    else if (auto* lb = dynamic_cast<ListBox*>(&c))
        row = lb->FindExact(itemText);
    else
        Fail(Describe(name, index) + " is not a list");
    if (row < 0) Fail(Describe(name, index) + " has no entry \"" + itemText + "\"");
    SelectIndex(name, row, index);
}

void FormDriver::SelectIndex(const std::string& name, int row, int index) {
    Control& c = Usable(name, index);
    bool ok = false;
    if (auto* cb = dynamic_cast<ComboBox*>(&c))
        ok = cb->UserSelect(row);
    else if (auto* lb = dynamic_cast<ListBox*>(&c))
        ok = lb->UserSelect(row);
    else if (auto* fl = dynamic_cast<FileListBox*>(&c))
        ok = fl->UserSelect(row);
    else if (auto* dl = dynamic_cast<DirListBox*>(&c))
        ok = dl->UserSelect(row);
    else if (auto* dr = dynamic_cast<DriveListBox*>(&c))
        ok = dr->UserSelect(row);
    else
        Fail(Describe(name, index) + " is not a list");
    if (!ok)
        Fail("Row " + std::to_string(row) + " of " + Describe(name, index) +
             " could not be chosen");
}

void FormDriver::Check(const std::string& name, bool on, int index) {
    Control& c = Usable(name, index);
    if (auto* cb = dynamic_cast<CheckBox*>(&c)) {
        if ((cb->Value() == vbChecked) != on) cb->UserClick();
    } else if (auto* ob = dynamic_cast<OptionButton*>(&c)) {
        if (!on) Fail("An option button is turned off by choosing another one");
        ob->UserClick();
    } else {
        Fail(Describe(name, index) + " is not a check box or option button");
    }
}

void FormDriver::RightClick(const std::string& name, int index) {
    Control& c = Usable(name, index);
    const float x = static_cast<float>(c.Width()) / 2, y = static_cast<float>(c.Height()) / 2;
    c.UserMouseDown(vbRightButton, 0, x, y);
    c.UserMouseUp(vbRightButton, 0, x, y);
}

void FormDriver::RightClickAt(const std::string& name, float x, float y, int index) {
    Control& c = Usable(name, index);
    c.UserMouseDown(vbRightButton, 0, x, y);
    c.UserMouseUp(vbRightButton, 0, x, y);
}

void FormDriver::RightClickItem(const std::string& listView, const std::string& key) {
    auto& lv = Get<ListView>(listView);
    const TwipsRect r = lv.ItemBounds(lv.Item(key));
    if (r.Empty()) Fail("Item " + key + " of " + listView + " is not laid out");
    RightClickAt(listView, r.left + r.width / 2.0f, r.top + r.height / 2.0f);
}

void FormDriver::RightClickNode(const std::string& tree, const std::string& key) {
    auto& t = Get<TreeView>(tree);
    const TwipsRect r = t.NodeBounds(t.Item(key));
    if (r.Empty()) Fail("Node " + key + " of " + tree + " is not shown");
    RightClickAt(tree, r.left + r.width / 2.0f, r.top + r.height / 2.0f);
}

void FormDriver::DragDrop(const std::string& source, const std::string& target, float x, float y) {
    Control& s = Usable(source, -1);
    Usable(target, -1).UserDragDrop(s, x, y);
}

void FormDriver::Tab(int times) {
    for (int i = 0; i < times; ++i) form_.TabNext(false);
}
void FormDriver::BackTab(int times) {
    for (int i = 0; i < times; ++i) form_.TabNext(true);
}
void FormDriver::Enter() { form_.PressEnter(); }
void FormDriver::Escape() { form_.PressEscape(); }
void FormDriver::AccessKey(char letter) {
    if (!form_.PressAccessKey(letter)) Fail(std::string("No control answers Alt+") + letter);
}
void FormDriver::Close() { form_.UserClose(); }

void FormDriver::ChooseMenu(const std::string& name, int index) {
    auto& m = Get<Menu>(name, index);
    if (!m.IsShown() || !m.IsUsable()) Fail("Menu " + Describe(name, index) + " cannot be chosen");
    m.UserClick();
}

void FormDriver::SelectTab(const std::string& name, int tab) {
    Control& c = Usable(name, -1);
    bool ok = false;
    if (auto* t = dynamic_cast<TabbedDialog*>(&c))
        ok = t->UserSelect(tab);
    else if (auto* s = dynamic_cast<TabStrip*>(&c))
        ok = s->UserSelect(tab);
    else
        Fail(Describe(name, -1) + " has no tabs");
    if (!ok) Fail("Tab " + std::to_string(tab) + " of " + Describe(name, -1) + " cannot be chosen");
}

void FormDriver::ClickNode(const std::string& tree, const std::string& key) {
    auto& t = Get<TreeView>(tree);
    Usable(tree, -1);
    t.UserClickNode(t.Item(key));
}
void FormDriver::ToggleNode(const std::string& tree, const std::string& key) {
    auto& t = Get<TreeView>(tree);
    Usable(tree, -1);
    t.UserToggleNode(t.Item(key));
}
void FormDriver::ClickItem(const std::string& listView, const std::string& key) {
    auto& lv = Get<ListView>(listView);
    Usable(listView, -1);
    lv.UserClickItem(lv.Item(key));
}
void FormDriver::DblClickItem(const std::string& listView, const std::string& key) {
    auto& lv = Get<ListView>(listView);
    Usable(listView, -1);
    lv.UserDblClickItem(lv.Item(key));
}
void FormDriver::ClickColumn(const std::string& listView, int column) {
    auto& lv = Get<ListView>(listView);
    Usable(listView, -1);
    if (!lv.UserClickColumn(column)) Fail("No column " + std::to_string(column));
}
void FormDriver::ClickToolButton(const std::string& toolbar, const std::string& key) {
    auto& tb = Get<Toolbar>(toolbar);
    Usable(toolbar, -1);
    if (!tb.UserClickButton(key)) Fail("Tool button '" + key + "' cannot be pressed");
}
bool FormDriver::EditCell(const std::string& grid, long row, int column, const std::string& text) {
    auto& g = Get<DataGrid>(grid);
    Usable(grid, -1);
    if (row < 0 || row >= g.ApproxCount() || column < 0 || column >= g.ColumnCount())
        Fail("No cell (" + std::to_string(row) + ", " + std::to_string(column) + ") in " + grid);
    return g.UserEditCell(row, column, text);
}
void FormDriver::SelectCell(const std::string& grid, long row, int column) {
    auto& g = Get<DataGrid>(grid);
    Usable(grid, -1);
    if (!g.UserSelectCell(row, column))
        Fail("Cell (" + std::to_string(row) + ", " + std::to_string(column) + ") cannot be chosen");
}

// ---- reads ----

std::string FormDriver::Caption(const std::string& name, int index) const {
    return Find(name, index).Caption();
}

std::string FormDriver::Text(const std::string& name, int index) const {
    Control& c = Find(name, index);
    if (auto* t = dynamic_cast<TextBox*>(&c)) return t->Text();
    if (auto* cb = dynamic_cast<ComboBox*>(&c)) return cb->Text();
    if (auto* lb = dynamic_cast<ListBox*>(&c)) return lb->Text();
    if (auto* fl = dynamic_cast<FileListBox*>(&c)) return fl->FileName();
    if (auto* dl = dynamic_cast<DirListBox*>(&c)) return dl->Path();
    return c.Caption();
}

bool FormDriver::Enabled(const std::string& name, int index) const {
    return Find(name, index).IsUsable();
}
bool FormDriver::Visible(const std::string& name, int index) const {
    return Find(name, index).IsShown();
}

std::vector<std::string> FormDriver::ListContents(const std::string& name, int index) const {
    Control& c = Find(name, index);
    std::vector<std::string> out;
    if (auto* l = dynamic_cast<ListData*>(&c)) {
        for (int i = 0; i < l->ListCount(); ++i) out.push_back(l->List(i));
    } else if (auto* fl = dynamic_cast<FileListBox*>(&c)) {
        for (int i = 0; i < fl->ListCount(); ++i) out.push_back(fl->List(i));
    } else if (auto* lv = dynamic_cast<ListView*>(&c)) {
        for (const auto& item : lv->Items()) out.push_back(item->Text());
    } else if (auto* tv = dynamic_cast<TreeView*>(&c)) {
        for (Node* n : tv->AllNodes()) out.push_back(n->FullPath());
    } else if (auto* ml = dynamic_cast<MultiplierList*>(&c)) {
        for (long k = 1; k <= ml->ListCount(); ++k) out.push_back(ml->List(k));
    } else {
        Fail(Describe(name, index) + " is not a list");
    }
    return out;
}

Color FormDriver::BackColor(const std::string& name, int index) const {
    return Find(name, index).BackColor();
}
bool FormDriver::IsRed(const std::string& name, int index) const {
    return ResolveColor(BackColor(name, index)) == vbRed;
}
std::string FormDriver::ToolTip(const std::string& name, int index) const {
    return Find(name, index).ToolTipText();
}
std::string FormDriver::Focused() const {
    Control* c = form_.ActiveControl();
    return c ? c->Name() : std::string();
}
std::string FormDriver::GridCell(const std::string& grid, long row, int column) const {
    return Get<DataGrid>(grid).CellText(row, column);
}

}  // namespace m44::forms::testing
