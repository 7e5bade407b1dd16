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
    auto& a = f.Add<TextBox>("txtA", 0, 0, 100, 20);
    auto& b = f.Add<TextBox>("txtB", 0, 30, 100, 20);
    auto& c = f.Add<TextBox>("txtC", 0, 60, 100, 20);
    auto& ok = f.Add<CommandButton>("cmdOK", 0, 90, 100, 20);
    c.SetTabIndex(0);  // c comes first in tab order
    a.SetTabIndex(1);
    b.SetTabIndex(2);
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
