// An edit that changes nothing marks nothing: an item of every kind (each category with a
// data object), referred to by an item of every kind that can refer to it, is saved as it
// was loaded — through its data object, and through its editor's OK from the main window's
// list, with every choice of the editor chosen again as it shows — and no result of any air
// system, plant or building is marked out of date. The same item renamed marks along the
// same links, so the quiet case is not a project without users.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/core/AppState.h"
#include "app/core/Categories.h"
#include "app/core/ItemObjects.h"
#include "app/editors/Editors.h"
#include "app/testing/EditTables.h"
#include "app/testing/MainFixture.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/items/Categories.h"
#include "platform/items/InputDataObject.h"
#include "platform/items/LinkTables.h"
#include "platform/items/ResultFlags.h"

namespace m44::editors::testing {
namespace {

using forms::testing::FormDriver;

class UnchangedSaveTest : public qzt::testing::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        RegisterEditors(*state);
    }
    std::string IndexDb() const { return state->paths.g_szIndexDb; }
    // Every result up to date (reset) or the count of results marked out of date.
    long Marks(bool reset) {
        long n = 0;
        for (const items::ResultKind& k : items::ResultKinds()) {
            const std::string t = items::Category(k.category).indexTable;
            std::vector<std::string> fields{k.simulation.changedField};
            if (k.hasDesign) fields.push_back(k.design.changedField);
            for (const std::string& f : fields) {
                if (reset) Sql(IndexDb(), "UPDATE " + t + " SET " + f + " = 0");
                n += std::stol(Query(IndexDb(), "SELECT count(*) FROM " + t + " WHERE " + f));
            }
        }
        return n;
    }
    bool SaveOf(int category, std::int16_t index, const std::string& rename) {
        auto obj = qzt::MakeDataObject(*state, category);
        bool ok = obj && obj->Load(index);
        if (ok && !rename.empty()) obj->SetName(rename);
        ok = ok && qzt::SaveItem(*obj, category);
        if (obj) qzt::CloseObjectDatabase(*obj);
        return ok;
    }
};

TEST_F(UnchangedSaveTest, AnItemOfEveryKindSavedAsItWasMarksNothing) {
    Start();
    Boxes().AcceptUnscripted(true);
    // One item of every kind.
    std::map<int, std::int16_t> made;
    std::map<int, std::string> names;
    for (int c = qzt::kFirstCategory; c <= qzt::kLastCategory; ++c) {
        auto obj = qzt::MakeDataObject(*state, c);
        if (!obj) continue;
        ASSERT_TRUE(obj->New());
        names[c] = "Kept " + std::to_string(c);
        obj->SetName(names[c]);
        ASSERT_TRUE(qzt::SaveItem(*obj, c)) << c;
        made[c] = obj->Index();
        qzt::CloseObjectDatabase(*obj);
    }
    ASSERT_GT(made.size(), 12u);
    // Each refers to every other it can refer to (made again before each kind: a save of an
    // item writes its link rows as the item refers).
    std::map<int, bool> referred;
    auto relink = [&] {
        for (const items::LinkTableDef& l : items::LinkTableDefs())
            Sql(IndexDb(), std::string("DELETE FROM ") + l.table);
        for (const items::LinkTableDef& l : items::LinkTableDefs()) {
            if (!made.count(l.ownerCategory) || !made.count(l.otherCategory)) continue;
            Sql(IndexDb(), std::string("INSERT INTO ") + l.table + " (" + l.ownerField + ", " +
                               l.otherField + ") VALUES (" +
                               std::to_string(made[l.ownerCategory]) + ", " +
                               std::to_string(made[l.otherCategory]) + ")");
            referred[l.otherCategory] = true;
        }
    };
    int editorsSaved = 0;
    for (const auto& [category, index] : made) {
        SCOPED_TRACE(items::Category(category).indexTable);
        relink();
        ASSERT_EQ(Marks(true), 0);
        ASSERT_TRUE(SaveOf(category, index, ""));
        EXPECT_EQ(Marks(false), 0) << "loaded and saved through its data object";

        const qzt::CategoryRow* row = qzt::FindCategory(category);
        if (row && state->plugins.editors.count(row->prefix)) {
            relink();
            ASSERT_EQ(Marks(true), 0);
            const std::string key = row->prefix + std::to_string(index);
            auto d = Driver();
            d.ClickNode("TreeView1", row->prefix);
            d.ClickItem("ListView1", key);
            d.DblClickItem("ListView1", key);
            forms::Form* f = ui->Host().ActiveForm();
            ASSERT_TRUE(f && f != &Main() && f->IsLoaded()) << key << " opened no editor";
            // Every choice it offers chosen again as it shows (a list's entry re-picked).
            for (const qzt::testing::Choice& c : qzt::testing::EveryChoice(*f))
                if (c.kind == qzt::testing::Choice::List && qzt::testing::ShowChoice(*f, c) &&
                    qzt::testing::ChosenOption(*f, c) >= 0)
                    qzt::testing::Choose(*f, c, qzt::testing::ChosenOption(*f, c));
            FormDriver(*f).Click("cmdOK");
            if (f->IsLoaded()) {
                // An item its editor asks more of (a system without zones): not this rule's.
                FormDriver(*f).Click("cmdCancel");
            } else {
                ++editorsSaved;
                EXPECT_EQ(Marks(false), 0) << "OK in its editor with nothing changed";
            }
        }
        // A real edit marks what depends on it.
        relink();
        ASSERT_EQ(Marks(true), 0);
        ASSERT_TRUE(SaveOf(category, index, names[category] + "+"));
        if (referred[category] || items::FindResultKind(category)) {
            EXPECT_GT(Marks(false), 0) << "renamed";
        }
        ASSERT_TRUE(SaveOf(category, index, names[category]));
    }
    EXPECT_GT(editorsSaved, 8);
}

}  // namespace
}  // namespace m44::editors::testing
