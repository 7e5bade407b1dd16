// Every control the user can use in every window is the one a click at its centre reaches, in
// the Qt view the program shows: each window of the program's registry as it is declared,
// every editor the main window opens on every page and after every choice it offers (a
// choice shows and hides boxes of its own), the import dialog on every category and the
// replace dialog on every tab and field. A frame drawn over the controls it encloses, or a
// tab control over a frame laid on it, leaves them under it: no click reaches them.
#include "app/main/tests/WindowReach.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/bulk/RegisterBulkTools.h"
#include "app/core/Categories.h"
#include "app/core/ItemObjects.h"
#include "app/editors/Editors.h"
#include "app/input/InstallData.h"
#include "app/main/tests/EveryWindow.h"
#include "app/testing/EditTables.h"
#include "app/testing/MainFixture.h"
#include "platform/forms/ChecklistControls.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Lists.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/items/InputDataObject.h"

namespace m44::qzt::testing {
namespace {

using forms::testing::FormDriver;

class WindowReach : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The translations the program's start lays out: the editors read their lists' texts
        // from them.
        const std::string built = base + "/input_data";
        app::BuildInstallData(M44_INPUT_DATA_DIR, built);
        std::filesystem::copy_file(built + "/Resource.mdb", root + "/QZT42/Code/Resource.mdb",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void Expect(forms::Form& f, const std::string& where, bool pagesArranged = true) {
        ++checked_;
        for (const std::string& fault : UnreachedControls(f, pagesArranged))
            ADD_FAILURE() << f.Name() << " " << where << ": " << fault;
    }
    // The editor of the main window's row `key`.
    forms::Form* Open(const std::string& prefix, const std::string& key) {
        FormDriver d = Driver();
        d.ClickNode("TreeView1", prefix);
        d.ClickItem("ListView1", key);
        d.DblClickItem("ListView1", key);
        forms::Form* f = ui->Host().ActiveForm();
        if (!f || f == &Main() || !f->IsLoaded()) return nullptr;
        return f;
    }
    static void Cancel(forms::Form& f) {
        if (f.IsLoaded()) FormDriver(f).Click("cmdCancel");
    }
    // Every page of the editor, each panel its checklist picks, then every option of every
    // choice, each choice in an editor opened afresh.
    // Makes an option of a choice as the user does, as MakeInEditor does, but an option the
    // form does not let the user make now (a list entry a Validate keeps from being chosen)
    // is passed over: false, as for an option that opens another window.
    bool TryMake(forms::Form& f, const Choice& c, int option) {
        if (c.kind == Choice::List) {
            auto* list = dynamic_cast<forms::ComboBox*>(
                f.Find(c.controls.front().first, c.controls.front().second));
            if (!list || option >= list->ListCount() || !list->IsUsable()) return false;
            list->UserSelect(option);
        } else {
            const auto& [name, index] =
                c.kind == Choice::Check ? c.controls.front() : c.controls.at(option);
            forms::Control* box = f.Find(name, index);
            if (!box || !box->IsUsable() || !box->IsShown()) return false;
            if (c.kind == Choice::Options || ChosenOption(f, c) != option) box->UserClick();
        }
        bool opened = false;
        for (int k = 0; k < 5; ++k) {
            forms::Form* a = ui->Host().ActiveForm();
            if (!a || a == &f || a == &Main() || !a->IsLoaded()) break;
            opened = true;
            FormDriver(*a).Click("cmdCancel");
        }
        return !opened;
    }
    // Shard `shard` of `shards`: the pages in the first, every shards-th choice in each.
    void WalkEditor(const CategoryRow& row, int shard, int shards) {
        auto make = [this](forms::Form& f) {
            return [this, &f](const Choice& c, int option) { return TryMake(f, c, option); };
        };
        forms::Form* f = Open(row.prefix, row.newKey);
        ASSERT_NE(f, nullptr) << row.prefix << " opened no editor";
        if (shard == 0)
            OnEveryPage(*f, [&](const std::string& page) {
                Expect(*f, page);
                for (const std::string& fault : KeysThatDoLessThanAClick(*f, &lists_))
                    ADD_FAILURE() << f->Name() << " " << page << ": " << fault;
                for (forms::Control* c : std::vector<forms::Control*>(f->Controls()))
                    if (auto* e = dynamic_cast<forms::ChecklistEntry*>(c);
                        e && e->IsShown() && e->IsUsable() && e->Kind() != 1) {
                        FormDriver(*f).Focus(e->Name(), e->Index());
                        Expect(*f, page + " panel " + NameOf(*e));
                    }
            });
        const std::vector<Choice> choices = EveryChoice(*f, make(*f));
        Cancel(*f);
        for (std::size_t k = static_cast<std::size_t>(shard); k < choices.size();
             k += static_cast<std::size_t>(shards)) {
            const Choice& choice = choices[k];
            f = Open(row.prefix, row.newKey);
            ASSERT_NE(f, nullptr);
            const int options = ShowChoice(*f, choice, make(*f)) ? OptionCount(*f, choice) : 0;
            for (int option = 0; option < options; ++option) {
                if (!ShowChoice(*f, choice, make(*f)) || !TryMake(*f, choice, option) ||
                    !ShowChoice(*f, choice, make(*f)))
                    continue;
                Expect(*f, choice.Describe() + " = " + std::to_string(option));
            }
            Cancel(*f);
        }
    }
    // A page of an editor: a tab of one of its tab controls, or none (as it opens).
    struct Page {
        std::string tabs;
        int tab = -1;
        std::string Describe() const {
            return tabs.empty() ? "as opened" : tabs + " tab " + std::to_string(tab);
        }
    };
    static void ShowPage(forms::Form& f, const Page& p) {
        if (p.tabs.empty()) return;
        forms::Control* c = f.Find(p.tabs);
        if (auto* dialog = dynamic_cast<forms::TabbedDialog*>(c))
            dialog->UserSelect(p.tab);
        else if (auto* strip = dynamic_cast<forms::TabStrip*>(c))
            strip->UserSelect(p.tab);
    }
    // The combo boxes of the editor's pages that take typing, each with its page.
    std::vector<std::pair<Page, std::pair<std::string, int>>> CombosOfEveryPage(
        const CategoryRow& row) {
        std::vector<std::pair<Page, std::pair<std::string, int>>> out;
        forms::Form* f = Open(row.prefix, row.newKey);
        if (!f) return out;
        std::vector<Page> pages{Page{}};
        for (forms::Control* c : f->Controls()) {
            if (auto* dialog = dynamic_cast<forms::TabbedDialog*>(c))
                for (int k = 0; k < dialog->Tabs(); ++k) pages.push_back({c->Name(), k});
            else if (auto* strip = dynamic_cast<forms::TabStrip*>(c))
                for (int k = 1; k <= strip->TabCount(); ++k) pages.push_back({c->Name(), k});
        }
        std::set<std::pair<std::string, int>> seen;
        for (const Page& p : pages) {
            ShowPage(*f, p);
            for (forms::Control* c : TypedCombos(*f))
                if (seen.insert({c->Name(), c->Index()}).second)
                    out.push_back({p, {c->Name(), c->Index()}});
        }
        Cancel(*f);
        return out;
    }
    int checked_ = 0;
    int lists_ = 0;
};

TEST_F(WindowReach, EveryControlOfEveryWindowAsDeclaredTakesAClickAtItsCentre) {
    Start();
    Expect(Main(), "as opened");
    EveryWindow every(*state, Main(), ui->Host(), base);
    for (const auto& [name, make] : every.windows) {
        std::unique_ptr<forms::Form> f = make();
        Expect(*f, std::string("(") + name + ") as declared", false);
    }
    EXPECT_GE(checked_, 50);
}

// One editor kind and a third of its choices per case, so that the walks run side by side.
constexpr int kShards = 3;
class EditorReach : public WindowReach,
                    public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(EditorReach, EveryControlOfTheEditorOnEveryPageAndAfterEveryChoiceTakesAClick) {
    Start();
    editors::RegisterEditors(*state);
    Boxes().AcceptUnscripted(true);
    const auto [category, shard] = GetParam();
    const CategoryRow* row = FindCategory(category);
    ASSERT_NE(row, nullptr);
    if (!*row->newKey || !state->plugins.editors.count(row->prefix))
        GTEST_SKIP() << "no editor of its own";
    WalkEditor(*row, shard, kShards);
    if (shard == 0) EXPECT_GT(checked_, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryCategory, EditorReach,
                         ::testing::Combine(::testing::Range(kFirstCategory, kLastCategory + 1),
                                            ::testing::Range(0, kShards)));

// Text typed into a combo box of the editor, up to all but the last letter of one of its
// entries, shows that entry completed; taken with Tab it is that entry, and the editor shows
// exactly what a pick of the entry shows (what depends on the choice follows it). Text that
// names no entry stays as typed, never beside another entry's choice.
class EditorCombos : public WindowReach, public ::testing::WithParamInterface<int> {};

TEST_P(EditorCombos, TypedTextTakenWithTabIsTheEntryItCompletesAsAPick) {
    Start();
    editors::RegisterEditors(*state);
    Boxes().AcceptUnscripted(true);
    const CategoryRow* row = FindCategory(GetParam());
    ASSERT_NE(row, nullptr);
    if (!*row->newKey || !state->plugins.editors.count(row->prefix))
        GTEST_SKIP() << "no editor of its own";
    int typed = 0;
    for (const auto& pageAndCombo : CombosOfEveryPage(*row)) {
        // Named copies, not structured bindings: the lambdas below take them, which clang
        // refuses for a binding.
        const auto& page = pageAndCombo.first;
        const auto& where = pageAndCombo.second;
        const std::string name =
            where.first + (where.second >= 0 ? "(" + std::to_string(where.second) + ")" : "");
        SCOPED_TRACE(name + " on " + page.Describe());
        // The entry typed: the last one of two letters or more not chosen now.
        auto open = [&]() -> forms::ComboBox* {
            forms::Form* f = Open(row->prefix, row->newKey);
            if (!f) return nullptr;
            ShowPage(*f, page);
            auto* c = dynamic_cast<forms::ComboBox*>(f->Find(where.first, where.second));
            return c && c->IsShown() && c->IsUsable() ? c : nullptr;
        };
        forms::ComboBox* combo = open();
        if (!combo) continue;
        int entry = -1;
        auto typable = [](const std::string& t) {
            return t.size() >= 2 &&
                   std::all_of(t.begin(), t.end(), [](char ch) { return ch >= 32 && ch < 127; });
        };
        for (int k = combo->ListCount() - 1; k >= 0 && entry < 0; --k)
            if (typable(combo->List(k)) && k != combo->ListIndex()) entry = k;
        if (entry < 0) {
            Cancel(*combo->Parent());
            continue;
        }
        const std::string text = combo->List(entry);
        const std::string prefix = text.substr(0, text.size() - 1);
        // The entry the completion is to show: the first that begins so.
        int shownEntry = entry;
        for (int k = 0; k < combo->ListCount(); ++k)
            if (QString::fromStdString(combo->List(k))
                    .startsWith(QString::fromStdString(prefix), Qt::CaseInsensitive) &&
                combo->List(k).size() > prefix.size()) {
                shownEntry = k;
                break;
            }
        const std::string shownText = combo->List(shownEntry);
        // Picked from the list, and Tab.
        forms::Form* f = combo->Parent();
        if (!combo->UserSelect(shownEntry) || ui->Host().ActiveForm() != f) {
            for (int k = 0; k < 5; ++k)
                if (forms::Form* a = ui->Host().ActiveForm();
                    a && a != f && a != &Main() && a->IsLoaded())
                    FormDriver(*a).Click("cmdCancel");
            Cancel(*f);
            continue;  // a choice that opens another window
        }
        FormDriver(*f).Tab();
        const auto picked = ShownValues(*f);
        Cancel(*f);
        // Typed, and Tab.
        combo = open();
        ASSERT_NE(combo, nullptr);
        f = combo->Parent();
        const std::string completion = TypeIntoCombo(*f, *combo, prefix, Qt::Key_Tab);
        if (!QString::fromStdString(completion)
                 .startsWith(QString::fromStdString(prefix), Qt::CaseInsensitive)) {
            // The form refuses typing here (a box that names the profile shown, say).
            std::printf("%s: typing refused\n", name.c_str());
            Cancel(*f);
            continue;
        }
        EXPECT_EQ(completion, shownText) << "typed \"" << prefix << "\"";
        EXPECT_EQ(combo->ListIndex(), shownEntry);
        EXPECT_EQ(combo->Text(), shownText);
        EXPECT_EQ(ShownDifferences(picked, ShownValues(*f)), "") << "typed \"" << prefix << "\"";
        Cancel(*f);
        // Text of no entry.
        combo = open();
        ASSERT_NE(combo, nullptr);
        f = combo->Parent();
        TypeIntoCombo(*f, *combo, "Qzx", Qt::Key_Tab);
        EXPECT_TRUE(combo->ListIndex() < 0 || combo->Text() == combo->List(combo->ListIndex()))
            << "\"" << combo->Text() << "\" beside entry " << combo->ListIndex();
        Cancel(*f);
        ++typed;
    }
    std::printf("%s: %d combo boxes typed\n", row->prefix, typed);
}

INSTANTIATE_TEST_SUITE_P(EveryCategory, EditorCombos,
                         ::testing::Range(kFirstCategory, kLastCategory + 1));

TEST_F(WindowReach, TheImportDialogOnEveryCategoryAndTheReplaceDialogOnEveryField) {
    Start();
    bulk::RegisterBulkTools(*state, [](int) {});
    // A saved source with a space, and the current project saved too.
    auto save = [&](const std::string& name) {
        ui->OnModal("frmSaveProjectAs", [name](FormDriver& dlg) {
            dlg.EnterText("txtName", name);
            dlg.Click("cmdOk");
        });
        Boxes().Expect("Project '" + name + "' was successfully saved.", vbOK);
        Driver().ChooseMenu("mnuProjectSave");
    };
    auto item = [&](int category, const std::string& name) {
        auto o = MakeDataObject(*state, category);
        EXPECT_TRUE(o->New());
        o->SetName(name);
        EXPECT_TRUE(SaveItem(*o, category));
        const std::int16_t index = o->Index();
        CloseObjectDatabase(*o);
        return index;
    };
    // The source's schedules and walls (lists of check boxes to tick).
    for (const char* name : {"Office hours", "Night setback"}) item(8, name);
    for (const char* name : {"Brick", "Curtain wall"}) item(9, name);
    save("Source");
    Driver().ChooseMenu("mnuProjectNew");
    const std::int16_t spaceIndex = item(3, "Office");
    save("Dest");

    ui->OnModal("frmSelect", [](FormDriver& dlg) {
        auto& list = static_cast<forms::ListView&>(dlg.Find("lvwProjects"));
        forms::ListItem* source = list.FindItem("Source");
        ASSERT_NE(source, nullptr);
        dlg.ClickItem("lvwProjects", source->Key());
        dlg.Click("cmdOK");
    });
    int categories = 0;
    ui->OnModal("frmImportData", [&](FormDriver& dlg) {
        auto& list = static_cast<forms::ListView&>(dlg.Find("lstCategories"));
        for (int c = 1; c <= list.Count(); ++c) {
            dlg.ClickItem("lstCategories", list.Item(c).Key());
            Expect(dlg.form(), "category " + list.Item(c).Text());
            for (const std::string& fault : KeysThatDoLessThanAClick(dlg.form(), &lists_))
                ADD_FAILURE() << "frmImportData category " << list.Item(c).Text() << ": " << fault;
            dlg.ClickItem("lstCategories", list.Item(c).Key());
            ++categories;
        }
        dlg.Click("cmdCancel");
    });
    Driver().ChooseMenu("mnuImportData");
    EXPECT_GE(categories, 7);
    // The category list, and the list of check boxes of the category its keys move to (the
    // source's schedules).
    EXPECT_GE(lists_, 2 * categories);

    FormDriver d = Driver();
    d.ClickNode("TreeView1", "Spac");
    d.ClickItem("ListView1", "Spac" + std::to_string(spaceIndex));
    d.ChooseMenu("mnuEditReplace");
    forms::Form* replace = ui->Host().ActiveForm();
    ASSERT_TRUE(replace && replace->Name() == "frmReplace");
    FormDriver r(*replace);
    auto& tabs = r.Get<forms::TabbedDialog>("SSTab1");
    int fields = 0;
    for (int t = 0; t < tabs.Tabs(); ++t) {
        r.SelectTab("SSTab1", t);
        auto& type = r.Get<forms::ComboBox>("cmbType");
        for (int k = 0; k < type.ListCount(); ++k) {
            r.SelectIndex("cmbType", k);
            Expect(*replace, "tab " + std::to_string(t) + " field " + type.List(k));
            ++fields;
        }
    }
    EXPECT_GT(fields, 20);
    r.Click("cmdCancel");
}

}  // namespace
}  // namespace m44::qzt::testing
