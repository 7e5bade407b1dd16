// The rules a form's fields declare: OK judges every one that applies, all at once, and a
// refusal takes the focus to the first failing (or red) field in tab order, not in the
// order the rules were declared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/testing/FormTestHost.h"

namespace m44::forms {
namespace {

TEST(FieldRules, EveryApplyingRuleIsJudgedAndTheFirstFailingInTabOrderTakesTheFocus) {
    testing::FormTestHost t;
    Form f(t.Host(), "frmT");
    // Tab follows reading order: c, at the top, comes first though declared last.
    auto& a = f.Add<TextBox>("txtA", 0, 30, 100, 20);
    auto& b = f.Add<TextBox>("txtB", 0, 60, 100, 20);
    auto& c = f.Add<TextBox>("txtC", 0, 0, 100, 20);
    auto& ok = f.Add<CommandButton>("cmdOK", 0, 90, 100, 20);
    a.SetTabIndex(0);  // the numbers declared say otherwise, and do not count
    b.SetTabIndex(1);
    c.SetTabIndex(2);
    ok.SetTabIndex(3);
    f.Show();
    std::vector<std::string> judged;
    bool cApplies = true;
    int revealed = 0;
    auto rule = [&](TextBox& box, bool passes) {
        return [&judged, &box, passes] {
            judged.push_back(box.Name());
            return passes;
        };
    };
    f.DeclareRule({&a, rule(a, true), {}, {}});
    f.DeclareRule({&b, rule(b, false), {}, [&] { ++revealed; }});
    f.DeclareRule({&c, rule(c, false), [&] { return cApplies; }, [&] { revealed += 10; }});
    b.Text("12");

    ASSERT_TRUE(f.MoveFocus(&ok));
    EXPECT_FALSE(f.CheckRules());
    EXPECT_EQ(judged, (std::vector<std::string>{"txtA", "txtB", "txtC"})) << "each judged once";
    ASSERT_TRUE(f.FocusFirstFailing());
    EXPECT_EQ(f.ActiveControl(), &c) << "the first in tab order, not in declaration";
    EXPECT_EQ(revealed, 10);

    // A rule that does not apply now is not judged; the next failing field takes the focus,
    // its text selected.
    cApplies = false;
    judged.clear();
    ASSERT_TRUE(f.MoveFocus(&ok));
    EXPECT_FALSE(f.CheckRules());
    EXPECT_EQ(judged, (std::vector<std::string>{"txtA", "txtB"}));
    ASSERT_TRUE(f.FocusFirstFailing());
    EXPECT_EQ(f.ActiveControl(), &b);
    EXPECT_EQ(b.SelStart(), 0);
    EXPECT_EQ(b.SelLength(), 2);
    EXPECT_EQ(revealed, 11);

    // A field marked red by a check between fields counts as failing too.
    EXPECT_EQ(f.Rules().size(), 3u);
    a.SetBackColor(vbRed);
    ASSERT_TRUE(f.MoveFocus(&ok));
    EXPECT_FALSE(f.CheckRules());
    ASSERT_TRUE(f.FocusFirstFailing());
    EXPECT_EQ(f.ActiveControl(), &a);

    // Nothing failing and nothing red: the focus stays.
    a.SetBackColor(vbWhite);
    Form g(t.Host(), "frmG");
    auto& only = g.Add<TextBox>("txtOnly", 0, 0, 100, 20);
    g.DeclareRule({&only, [] { return true; }, {}, {}});
    g.Show();
    EXPECT_TRUE(g.CheckRules());
    EXPECT_FALSE(g.FocusFirstFailing());
    // A rule without its field or check is a programming error.
    EXPECT_THROW(g.DeclareRule({nullptr, [] { return true; }, {}, {}}), RuntimeError);
    EXPECT_THROW(g.DeclareRule({&only, {}, {}, {}}), RuntimeError);
}

// A refused field on a tab not shown: the tab of the first failing rule comes forward (also
// through a frame on the tab), with its Click, and the field there takes the focus; a field
// on the tab shown keeps the user where they are when it fails first.
TEST(FieldRules, TheFirstFailingFieldsTabComesForward) {
    testing::FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& tabs = f.Add<TabbedDialog>("SSTab1", 0, 0, 4000, 3000, 3);
    auto& page = f.Add<Frame>("fraPage", 100, 400, 3000, 2000).In(tabs, 2);
    auto& a = f.Add<TextBox>("txtA", 100, 400, 1000, 285).In(tabs, 0);
    auto& b = f.Add<TextBox>("txtB", 100, 400, 1000, 285).In(tabs, 1);
    auto& c = f.Add<TextBox>("txtC", 100, 100, 1000, 285).In(page);
    auto& ok = f.Add<CommandButton>("cmdOK", 0, 3100, 1000, 375);
    f.Show();
    std::vector<int> clicks;
    tabs.OnTabClick.Connect([&](int) { clicks.push_back(tabs.Tab()); });
    bool aFails = false, bFails = false, cFails = true;
    f.DeclareRule({&a, [&] { return !aFails; }, {}, {}});
    f.DeclareRule({&c, [&] { return !cFails; }, {}, {}});
    f.DeclareRule({&b, [&] { return !bFails; }, {}, {}});

    ASSERT_TRUE(f.MoveFocus(&ok));
    EXPECT_FALSE(f.CheckRules());
    ASSERT_TRUE(f.FocusFirstFailing());
    EXPECT_EQ(tabs.Tab(), 2);
    EXPECT_EQ(clicks, std::vector<int>{2});
    EXPECT_EQ(f.ActiveControl(), &c);

    // Two failing: the one declared first decides the tab.
    bFails = true;
    tabs.Tab(0);
    ASSERT_TRUE(f.MoveFocus(&ok));
    EXPECT_FALSE(f.CheckRules());
    ASSERT_TRUE(f.FocusFirstFailing());
    EXPECT_EQ(tabs.Tab(), 2);
    EXPECT_EQ(f.ActiveControl(), &c);

    cFails = false;
    aFails = true;
    tabs.Tab(1);
    clicks.clear();
    ASSERT_TRUE(f.MoveFocus(&ok));
    EXPECT_FALSE(f.CheckRules());
    ASSERT_TRUE(f.FocusFirstFailing());
    EXPECT_EQ(tabs.Tab(), 0);
    EXPECT_EQ(clicks, std::vector<int>{0});
    EXPECT_EQ(f.ActiveControl(), &a);

    // Nothing failing: the tab stays.
    aFails = bFails = false;
    EXPECT_TRUE(f.CheckRules());
    tabs.Tab(1);
    EXPECT_FALSE(f.FocusFirstFailing());
    EXPECT_EQ(tabs.Tab(), 1);
}

// Fields on a stack of panels one control picks (only one panel shown at a time): the panel
// of the first failing field in declaration order is brought forward by the form's own step,
// after its tab, and the focus goes to the field there; without the step it is out of reach.
TEST(FieldRules, TheFirstFailingFieldsPanelIsShownBeforeTheFocus) {
    testing::FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& tabs = f.Add<TabbedDialog>("SSTab1", 0, 0, 4000, 3000, 2);
    auto& first = f.Add<Frame>("fraFirst", 100, 400, 3000, 2000).In(tabs, 1);
    auto& second = f.Add<Frame>("fraSecond", 100, 400, 3000, 2000).In(tabs, 1);
    auto& a = f.Add<TextBox>("txtA", 100, 100, 1000, 285).In(first);
    auto& b = f.Add<TextBox>("txtB", 100, 100, 1000, 285).In(second);
    auto& ok = f.Add<CommandButton>("cmdOK", 0, 3100, 1000, 375);
    second.SetVisible(false);
    f.Show();
    bool aFails = false;
    f.DeclareRule({&a, [&] { return !aFails; }, {}, {}});
    f.DeclareRule({&b, [] { return false; }, {}, {}});

    // No panel step: the failing field's panel stays hidden and no field takes the focus.
    ASSERT_TRUE(f.MoveFocus(&ok));
    EXPECT_FALSE(f.CheckRules());
    EXPECT_FALSE(f.FocusFirstFailing());
    EXPECT_EQ(tabs.Tab(), 1);
    EXPECT_EQ(f.ActiveControl(), &ok);

    std::vector<std::string> shown;
    f.ShowFailingFieldWith([&](const Control& field) {
        shown.push_back(field.Name());
        first.SetVisible(field.Container() == &first);
        second.SetVisible(field.Container() == &second);
    });
    tabs.Tab(0);
    EXPECT_FALSE(f.CheckRules());
    ASSERT_TRUE(f.FocusFirstFailing());
    EXPECT_EQ(tabs.Tab(), 1);
    EXPECT_EQ(shown, std::vector<std::string>{"txtB"});
    EXPECT_EQ(f.ActiveControl(), &b);
    EXPECT_TRUE(b.IsShown());

    // Two failing: the one declared first names the panel.
    aFails = true;
    ASSERT_TRUE(f.MoveFocus(&ok));
    EXPECT_FALSE(f.CheckRules());
    ASSERT_TRUE(f.FocusFirstFailing());
    EXPECT_EQ(shown.back(), "txtA");
    EXPECT_EQ(f.ActiveControl(), &a);
    EXPECT_FALSE(b.IsShown());
}

// A field unloaded at run time takes its rule with it.
TEST(FieldRules, AnUnloadedFieldTakesItsRuleAlong) {
    testing::FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& arr = f.AddArray<TextBox>("txtRow");
    arr.Add(0, 0, 0, 100, 20);
    f.Show();
    arr.Load(1);
    int judged = 0;
    f.DeclareRule({&arr[1],
                   [&] {
                       ++judged;
                       return false;
                   },
                   {},
                   {}});
    arr.Unload(1);
    EXPECT_TRUE(f.CheckRules());
    EXPECT_EQ(judged, 0);
    EXPECT_TRUE(f.Rules().empty());
}

}  // namespace
}  // namespace m44::forms
