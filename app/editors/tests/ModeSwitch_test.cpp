// Each choice an item editor offers, made and made back, leaves the item as it was: every
// drop-down list, option group and check box of every editor the main window opens (found on
// every tab of the editor), from each of its options in turn. The item is first stored with
// the option chosen and its boxes typed away from their defaults; it is then reopened, every
// other option is chosen and the first one chosen back, and OK stores it again. A switch may
// ask first: the question is answered with its safest choice, which keeps the item.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/core/AppState.h"
#include "app/core/Categories.h"
#include "app/editors/Editors.h"
#include "app/testing/EditTables.h"
#include "app/testing/MainFixture.h"
#include "platform/forms/testing/FormDriver.h"

namespace m44::editors::testing {
namespace {

using forms::testing::FormDriver;
using qzt::testing::Choice;

class ModeSwitchTest : public qzt::testing::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        RegisterEditors(*state);
    }
    // Opens the item of `key` from the main window's list; the editor it opened.
    forms::Form* Open(const std::string& prefix, const std::string& key) {
        auto d = Driver();
        d.ClickNode("TreeView1", prefix);
        d.ClickItem("ListView1", key);
        d.DblClickItem("ListView1", key);
        forms::Form* f = ui->Host().ActiveForm();
        if (!f || f == &Main() || !f->IsLoaded()) {
            ADD_FAILURE() << key << " opened no editor";
            return nullptr;
        }
        return f;
    }
    // OK; true when the editor took the item and closed.
    static bool Ok(forms::Form& f) {
        FormDriver(f).Click("cmdOK");
        return !f.IsLoaded();
    }
    // Makes `option` of `choice` on editor `f`; an option that opens another editor (a new
    // item of a list) is no mode of this one: that editor is cancelled, and false returned.
    bool Make(forms::Form& f, const Choice& choice, int option) {
        qzt::testing::Choose(f, choice, option);
        bool opened = false;
        for (int k = 0; k < 5; ++k) {
            forms::Form* a = ui->Host().ActiveForm();
            if (!a || a == &f || a == &Main() || !a->IsLoaded()) break;
            opened = true;
            FormDriver(*a).Click("cmdCancel");
        }
        return !opened;
    }
    qzt::testing::ChoiceMaker Maker(forms::Form& f) {
        return [this, &f](const Choice& c, int option) { return Make(f, c, option); };
    }
    static void CancelEditor(forms::Form& f) {
        if (f.IsLoaded()) FormDriver(f).Click("cmdCancel");
        ASSERT_FALSE(f.IsLoaded());
    }
};

TEST_F(ModeSwitchTest, EveryChoiceOfEveryEditorMadeAndMadeBackLeavesTheItemAsItWas) {
    Start();
    Boxes().AcceptUnscripted(true);
    int editorsWalked = 0;
    for (int category = qzt::kFirstCategory; category <= qzt::kLastCategory; ++category) {
        const qzt::CategoryRow* row = qzt::FindCategory(category);
        if (!row || !*row->newKey || !state->plugins.editors.count(row->prefix)) continue;
        SCOPED_TRACE(row->prefix);
        // A new item as the editor makes it.
        const std::vector<std::string> keysBefore = ListKeys();
        forms::Form* f = Open(row->prefix, row->newKey);
        ASSERT_NE(f, nullptr);
        if (f->IsLoaded() && !Ok(*f)) {
            // What the user types into a new item the editor asks values of: a name, and
            // every box on every page a value inside its range.
            for (forms::Control* c : std::vector<forms::Control*>(f->Controls()))
                if (auto* box = dynamic_cast<forms::TextBox*>(c);
                    box && box->Name() == "txtName" && box->IsUsable() && box->Text().empty())
                    FormDriver(*f).EnterText("txtName", std::string("Switched ") + row->prefix);
            if (!Ok(*f)) qzt::testing::TypeEveryRangedBoxWithin(*f);
            for (forms::Control* c : std::vector<forms::Control*>(f->Controls()))
                if (auto* t = dynamic_cast<forms::TabbedDialog*>(c); t && t->IsShown())
                    for (int k = 0; k < t->Tabs(); ++k)
                        if (t->TabVisible(k) && t->TabEnabled(k) && t->UserSelect(k))
                            qzt::testing::TypeEveryRangedBoxWithin(*f);
        }
        if (f->IsLoaded() && !Ok(*f)) {
            ADD_FAILURE() << "a new item is refused as the editor made it: "
                          << (Boxes().History().empty() ? "" : Boxes().History().back().prompt);
            CancelEditor(*f);
            continue;
        }
        std::string key;
        for (const std::string& k : ListKeys())
            if (!qzt::IsNewRowKey(k) &&
                std::find(keysBefore.begin(), keysBefore.end(), k) == keysBefore.end())
                key = k;
        ASSERT_FALSE(key.empty()) << "the stored item is listed";
        const int index = static_cast<int>(qzt::KeyIndex(key));

        f = Open(row->prefix, key);
        ASSERT_NE(f, nullptr);
        const std::vector<Choice> choices = qzt::testing::EveryChoice(*f, Maker(*f));
        CancelEditor(*f);
        ++editorsWalked;
        int compared = 0, unstorable = 0;
        for (const Choice& choice : choices) {
            SCOPED_TRACE(choice.Describe());
            for (int option = 0;; ++option) {
                // The item stored in this option, its boxes typed away from their defaults.
                f = Open(row->prefix, key);
                ASSERT_NE(f, nullptr);
                if (!qzt::testing::ShowChoice(*f, choice, Maker(*f)) ||
                    option >= qzt::testing::OptionCount(*f, choice)) {
                    CancelEditor(*f);
                    break;
                }
                SCOPED_TRACE("from option " + std::to_string(option));
                if (qzt::testing::ChosenOption(*f, choice) != option &&
                    !Make(*f, choice, option)) {
                    CancelEditor(*f);
                    continue;
                }
                qzt::testing::TypeEveryRangedBoxWithin(*f);
                if (!Ok(*f)) {
                    // Typed values that fail a check between fields: the option alone.
                    CancelEditor(*f);
                    f = Open(row->prefix, key);
                    ASSERT_NE(f, nullptr);
                    ASSERT_TRUE(qzt::testing::ShowChoice(*f, choice, Maker(*f)));
                    if (qzt::testing::ChosenOption(*f, choice) != option)
                        Make(*f, choice, option);
                    if (!Ok(*f)) {
                        CancelEditor(*f);
                        ++unstorable;
                        continue;  // an option the item cannot be stored in as it is
                    }
                }
                const auto before = qzt::testing::StoredDocument(*state, category, index);

                // Every other option chosen, and this one chosen back.
                f = Open(row->prefix, key);
                ASSERT_NE(f, nullptr);
                ASSERT_TRUE(qzt::testing::ShowChoice(*f, choice, Maker(*f)));
                ASSERT_EQ(qzt::testing::ChosenOption(*f, choice), option) << "reopened";
                const int options = qzt::testing::OptionCount(*f, choice);
                for (int other = 0; other < options; ++other) {
                    if (other == option || !qzt::testing::ShowChoice(*f, choice, Maker(*f))) continue;
                    SCOPED_TRACE("to option " + std::to_string(other));
                    Make(*f, choice, other);
                    if (!qzt::testing::ShowChoice(*f, choice, Maker(*f))) break;
                    if (qzt::testing::ChosenOption(*f, choice) != option) Make(*f, choice, option);
                }
                if (!Ok(*f)) {
                    ADD_FAILURE() << "the item switched and back is refused";
                    CancelEditor(*f);
                    continue;
                }
                const auto after = qzt::testing::StoredDocument(*state, category, index);
                EXPECT_EQ(qzt::testing::DocumentDifferences(before, after), "");
                ++compared;
            }
        }
        std::printf("%s: %zu choices, %d options compared, %d not storable\n", row->prefix,
                    choices.size(), compared, unstorable);
    }
    EXPECT_GT(editorsWalked, 8);
}

}  // namespace
}  // namespace m44::editors::testing
