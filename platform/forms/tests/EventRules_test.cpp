// The classic event rules: values set from code raise Click/Change once, and only when
// the value changes; option groups; typing limits; KeyPress rejection.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/testing/FormTestHost.h"

namespace m44::forms {
namespace {

struct SetCase {
    const char* what;
    // Builds the control on the form, counts its events in `count`, returns a setter that
    // puts the value with index 0 (the one it has) or 1 (a different one).
    std::function<std::function<void(int)>(Form&, int&)> make;
};

class CodeSets : public ::testing::TestWithParam<SetCase> {};

TEST_P(CodeSets, NewValueRaisesOnceSameValueRaisesNothing) {
    testing::FormTestHost t;
    Form f(t.Host(), "frmT");
    int count = 0;
    auto set = GetParam().make(f, count);
    set(0);
    EXPECT_EQ(count, 0) << GetParam().what << ": setting the current value";
    set(1);
    EXPECT_EQ(count, 1) << GetParam().what << ": setting a new value";
    set(1);
    EXPECT_EQ(count, 1) << GetParam().what << ": setting it again";
}

const SetCase kSetCases[] = {
    {"TextBox.Text -> Change",
     [](Form& f, int& n) -> std::function<void(int)> {
         auto& c = f.Add<TextBox>("txt", 0, 0, 100, 100);
         c.Text("a");
         c.OnChange.Connect([&n] { ++n; });
         return [&c](int v) { c.Text(v ? "b" : "a"); };
     }},
    {"ComboBox.ListIndex -> Click",
     [](Form& f, int& n) -> std::function<void(int)> {
         auto& c = f.Add<ComboBox>("cbo", 0, 0, 100, 100, vbComboDropDownList);
         c.AddItem("x");
         c.AddItem("y");
         c.ListIndex(0);
         c.OnClick.Connect([&n] { ++n; });
         return [&c](int v) { c.ListIndex(v); };
     }},
    {"ComboBox.Text -> Change",
     [](Form& f, int& n) -> std::function<void(int)> {
         auto& c = f.Add<ComboBox>("cbo", 0, 0, 100, 100);
         c.Text("free");
         c.OnChange.Connect([&n] { ++n; });
         return [&c](int v) { c.Text(v ? "other" : "free"); };
     }},
    {"ListBox.ListIndex -> Click",
     [](Form& f, int& n) -> std::function<void(int)> {
         auto& c = f.Add<ListBox>("lst", 0, 0, 100, 100);
         c.AddItem("x");
         c.AddItem("y");
         c.ListIndex(0);
         c.OnClick.Connect([&n] { ++n; });
         return [&c](int v) { c.ListIndex(v); };
     }},
    {"CheckBox.Value -> Click",
     [](Form& f, int& n) -> std::function<void(int)> {
         auto& c = f.Add<CheckBox>("chk", 0, 0, 100, 100);
         c.OnClick.Connect([&n] { ++n; });
         return [&c](int v) { c.Value(v ? vbChecked : vbUnchecked); };
     }},
    {"OptionButton.Value -> Click",
     [](Form& f, int& n) -> std::function<void(int)> {
         auto& a = f.Add<OptionButton>("optA", 0, 0, 100, 100);
         auto& b = f.Add<OptionButton>("optB", 0, 0, 100, 100);
         a.Value(true);
         b.OnClick.Connect([&n] { ++n; });
         a.OnClick.Connect([&n] { ++n; });  // turning A off must not raise its Click
         return [&a, &b](int v) { (v ? b : a).Value(true); };
     }},
    {"Slider.Value -> Change",
     [](Form& f, int& n) -> std::function<void(int)> {
         auto& c = f.Add<Slider>("sld", 0, 0, 100, 100);
         c.OnChange.Connect([&n] { ++n; });
         return [&c](int v) { c.Value(v ? 7 : 0); };
     }},
    {"TabbedDialog.Tab -> Click",
     [](Form& f, int& n) -> std::function<void(int)> {
         auto& c = f.Add<TabbedDialog>("sst", 0, 0, 100, 100, 3);
         c.OnTabClick.Connect([&n](int) { ++n; });
         return [&c](int v) { c.Tab(v ? 2 : 0); };
     }},
    {"DirListBox.Path -> Change",
     [](Form& f, int& n) -> std::function<void(int)> {
         auto& c = f.Add<DirListBox>("dir", 0, 0, 100, 100);
         c.Path("/");
         c.OnChange.Connect([&n] { ++n; });
         return [&c](int v) { c.Path(v ? "/tmp" : "/"); };
     }},
};

INSTANTIATE_TEST_SUITE_P(Controls, CodeSets, ::testing::ValuesIn(kSetCases));

TEST(OptionGroups, OneOnPerContainer) {
    testing::FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& fra = f.Add<Frame>("fra", 0, 0, 1000, 1000);
    auto& a = f.Add<OptionButton>("a", 0, 0, 10, 10);
    auto& b = f.Add<OptionButton>("b", 0, 0, 10, 10);
    auto& c = f.Add<OptionButton>("c", 0, 0, 10, 10).In(fra);
    auto& d = f.Add<OptionButton>("d", 0, 0, 10, 10).In(fra);
    a.Value(true);
    c.Value(true);
    b.Value(true);
    EXPECT_FALSE(a.Value());
    EXPECT_TRUE(b.Value());
    EXPECT_TRUE(c.Value()) << "a group in another container is left alone";
    d.Value(true);
    EXPECT_FALSE(c.Value());
    EXPECT_TRUE(b.Value());
}

// A Change handler that refuses a typed character by putting the old text back places
// the caret itself; the typed key must not move it past the end afterwards.
TEST(ComboBoxRules, ACaretPlacedByTheChangeHandlerStays) {
    testing::FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& edit = f.Add<ComboBox>("e", 0, 0, 10, 10);
    edit.OnChange.Connect([&] {
        if (edit.Text().size() <= 3) return;
        edit.Text("abc");
        edit.SetSelStart(1);
    });
    f.Show();
    testing::FormDriver d(f);
    d.Type("e", "abcd");
    EXPECT_EQ(edit.Text(), "abc");
    EXPECT_EQ(edit.SelStart(), 1);
    d.Type("e", "x");  // typed at the caret: "axbc" is refused again
    EXPECT_EQ(edit.Text(), "abc");
    EXPECT_LE(edit.SelStart(), 3);
    f.Unload();
}

TEST(ComboBoxRules, TextMatchesEntriesAndDropDownListRefusesOthers) {
    testing::FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& edit = f.Add<ComboBox>("e", 0, 0, 10, 10);
    auto& list = f.Add<ComboBox>("l", 0, 0, 10, 10, vbComboDropDownList);
    for (auto* c : {&edit, &list}) {
        c->AddItem("Office");
        c->AddItem("Retail");
    }
    edit.Text("retail");
    EXPECT_EQ(edit.ListIndex(), 1) << "an entry equal but for case is selected";
    edit.Text("Warehouse");
    EXPECT_EQ(edit.ListIndex(), -1);
    EXPECT_EQ(edit.Text(), "Warehouse");
    try {
        list.Text("Warehouse");
        FAIL() << "a drop-down list took a text that is not in it";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errPropertyReadOnly);
    }
    EXPECT_THROW(list.ListIndex(2), RuntimeError);
    list.ListIndex(1);
    list.RemoveItem(1);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.Text(), "");
}

TEST(SortedLists, InsertInOrderAndReportNewIndex) {
    testing::FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& l = f.Add<ListBox>("l", 0, 0, 10, 10).Sorted(true);
    struct {
        const char* text;
        int at;
    } adds[] = {{"delta", 0}, {"Alpha", 0}, {"charlie", 1}, {"bravo", 1}, {"Echo", 4}};
    for (auto& a : adds) {
        l.AddItem(a.text);
        EXPECT_EQ(l.NewIndex(), a.at) << a.text;
    }
    EXPECT_EQ(l.List(0), "Alpha");
    EXPECT_EQ(l.List(4), "Echo");
    EXPECT_THROW(l.List(5), RuntimeError);
}

TEST(Typing, MaxLengthLockedAndKeyPressRejection) {
    testing::FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& txt = f.Add<TextBox>("txt", 0, 0, 10, 10).MaxLength(4);
    auto& num = f.Add<TextBox>("num", 0, 0, 10, 10);
    auto& ro = f.Add<TextBox>("ro", 0, 0, 10, 10).Locked(true);
    num.OnKeyPress.Connect([](int& k) {
        if ((k < '0' || k > '9') && k != vbKeyBack) k = 0;
    });
    int changes = 0;
    num.OnChange.Connect([&] { ++changes; });
    f.Show();
    testing::FormDriver d(f);
    d.Type("txt", "abcdef");
    EXPECT_EQ(txt.Text(), "abcd");
    EXPECT_EQ(t.Backend().Beeps(), 2) << "each refused key beeps";
    d.Type("num", "1a2b3");
    EXPECT_EQ(num.Text(), "123");
    EXPECT_EQ(changes, 3);
    d.Key("num", vbKeyBack);
    EXPECT_EQ(num.Text(), "12");
    d.Type("ro", "x");
    EXPECT_EQ(ro.Text(), "");
    d.EnterText("txt", "zz");
    EXPECT_EQ(txt.Text(), "zz") << "typing over a selection replaces it";
    txt.SetSelStart(1);
    txt.SetSelText("Y");
    EXPECT_EQ(txt.Text(), "zYz");
}

TEST(Typing, DisabledOrHiddenControlsFailTheDriver) {
    testing::FormTestHost t;
    Form f(t.Host(), "frmT");
    f.Add<TextBox>("txt", 0, 0, 10, 10).Enabled(false);
    auto& fra = f.Add<Frame>("fra", 0, 0, 10, 10).Visible(false);
    f.Add<CommandButton>("cmd", 0, 0, 10, 10).In(fra);
    f.Show();
    testing::FormDriver d(f);
    struct {
        const char* name;
        const char* why;
    } cases[] = {{"txt", "disabled"}, {"cmd", "not visible"}};
    for (auto& c : cases) {
        bool threw = false;
        EXPECT_NONFATAL_FAILURE(
            {
                try {
                    d.Click(c.name);
                } catch (const std::logic_error&) {
                    threw = true;
                }
            },
            c.why);
        EXPECT_TRUE(threw);
    }
}

TEST(FocusKeys, LeaveHandlersKnowWhetherTabOrShiftTabMovedTheFocus) {
    testing::FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& a = f.Add<TextBox>("txtA", 0, 0, 100, 100);
    auto& b = f.Add<TextBox>("txtB", 0, 200, 100, 100);
    a.SetTabIndex(0);
    b.SetTabIndex(1);
    f.Show();
    std::vector<std::string> seen;
    auto record = [&] {
        seen.push_back(f.TabMovingFocus() ? "tab" : f.ShiftTabMovingFocus() ? "shift-tab" : "none");
    };
    a.OnLostFocus.Connect(record);
    f.MoveFocus(&a);
    f.TabNext(false);  // a loses the focus to Tab
    f.TabNext(true);   // back to a
    f.TabNext(true);   // a loses it to Shift+Tab (wrapping to b)
    f.MoveFocus(&a);
    f.MoveFocus(&b);  // a click: no key
    EXPECT_EQ(seen, (std::vector<std::string>{"tab", "shift-tab", "none"}));
    EXPECT_FALSE(f.TabMovingFocus());
    EXPECT_FALSE(f.ShiftTabMovingFocus());
}

}  // namespace
}  // namespace m44::forms
