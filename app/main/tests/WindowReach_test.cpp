// Every control the user can use in every window is the one a click at its centre reaches, in
// the Qt view the program shows: each window of the program's registry as it is declared,
// every editor the main window opens on every page and after every choice it offers (a
// choice shows and hides boxes of its own), the import dialog on every category and the
// replace dialog on every tab and field. A frame drawn over the controls it encloses, or a
// tab control over a frame laid on it, leaves them under it: no click reaches them. In the
// same windows the keys that choose a list's entry do what a click on it does, and text
// typed into a combo box and taken with Tab or Enter is the entry its completion shows,
// exactly as a pick.
#include "app/main/tests/WindowReach.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/bulk/RegisterBulkTools.h"
#include "app/core/Categories.h"
#include "app/core/ItemObjects.h"
#include "app/editors/Editors.h"
#include "app/setup/InstallationStep.h"
#include "app/testing/EditTables.h"
#include "app/testing/MainFixture.h"
#include "app/testing/WindowRegistry.h"
#include "controls/unitvalue/qt/ValspinView.h"
#include "install/Installer.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ChecklistControls.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Lists.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/items/InputDataObject.h"
#include "tools/config_repair/Setmend.h"

namespace m44::qzt::testing {
namespace {

using forms::testing::FormDriver;

class WindowReach : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        LayOutTranslations(M44_INPUT_DATA_DIR);
        // The unit-entry boxes get the views the program gives them: without, they have no
        // widget here and every walk passes them by.
        controls::qt::RegisterValspinView();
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
    // Closes a window a walk opened, and whatever it opened in turn; a window of the
    // registry goes with its holder. The main window stays.
    void Close(forms::Form& f) {
        for (int k = 0; k < 5; ++k) {
            forms::Form* a = ui->Host().ActiveForm();
            if (!a || a == &f || a == &Main() || !a->IsLoaded()) break;
            if (!a->Find("cmdCancel")) break;
            FormDriver(*a).Click("cmdCancel");
        }
        if (&f != &Main() && f.IsLoaded() && f.Visible() && f.Find("cmdCancel") &&
            f.Find("cmdCancel")->IsUsable())
            FormDriver(f).Click("cmdCancel");
        if (held_.get() == &f) {
            if (&f != &Main() && f.IsLoaded()) f.Unload();
            held_.reset();
        }
    }
    // Walk (b) on the window as it shows now.
    void ExpectKeys(forms::Form& f, const std::string& where) {
        for (const std::string& fault : KeysThatDoLessThanAClick(f, &lists_))
            ADD_FAILURE() << f.Name() << " " << where << ": " << fault;
    }
    // The controls the user sees now, and the combo boxes with a list to type from: a
    // choice that changes them shows a layout of its own (or fills a list another needs).
    static std::pair<std::set<const forms::Control*>, std::vector<forms::Control*>> Shown(
        forms::Form& f) {
        std::set<const forms::Control*> out;
        for (const forms::Control* c : f.Controls())
            if (c->IsShown()) out.insert(c);
        return {out, TypedCombos(f)};
    }
    // Walk (c) on each combo box that takes typing in the window `open` gives (each call a
    // window afresh in the same state), but those already in `typed`.
    using Opener = std::function<forms::Form*()>;
    void ExpectTypedCombos(const Opener& open, const std::string& where,
                           std::set<std::string>& typed) {
        forms::Form* f = open();
        if (!f) return;
        std::vector<std::pair<std::string, int>> combos;
        for (forms::Control* c : TypedCombos(*f))
            if (!typed.count(NameOf(*c))) combos.push_back({c->Name(), c->Index()});
        Close(*f);
        // A combo box is done once it was typed (one whose list offers nothing else to type
        // is tried again where a choice fills its list).
        for (const auto& combo : combos)
            if (ExpectTypedComboAsPicked(open, where, combo))
                typed.insert(combo.first +
                             (combo.second >= 0 ? "(" + std::to_string(combo.second) + ")" : ""));
    }
    // Text typed into the combo box, up to all but the last letter of one of its entries,
    // shows that entry completed; taken with Tab it is that entry, and the window shows
    // exactly what a pick of the entry shows (what depends on the choice follows it). Text
    // that names no entry stays as typed, never beside another entry's choice.
    bool ExpectTypedComboAsPicked(const Opener& open, const std::string& where,
                                  const std::pair<std::string, int>& at) {
        const std::string name =
            at.first + (at.second >= 0 ? "(" + std::to_string(at.second) + ")" : "");
        SCOPED_TRACE(name + " on " + where);
        auto openCombo = [&]() -> forms::ComboBox* {
            forms::Form* f = open();
            if (!f) return nullptr;
            auto* c = dynamic_cast<forms::ComboBox*>(f->Find(at.first, at.second));
            if (c && c->IsShown() && c->IsUsable()) return c;
            Close(*f);
            return nullptr;
        };
        forms::ComboBox* combo = openCombo();
        if (!combo) return false;
        forms::Form* f = combo->Parent();
        // The entry typed: the last one of two letters or more not chosen now.
        int entry = -1;
        auto typable = [](const std::string& s) {
            return s.size() >= 2 &&
                   std::all_of(s.begin(), s.end(), [](char ch) { return ch >= 32 && ch < 127; });
        };
        for (int k = combo->ListCount() - 1; k >= 0 && entry < 0; --k)
            if (typable(combo->List(k)) && k != combo->ListIndex()) entry = k;
        if (entry < 0) return Close(*f), false;
        const std::string text = combo->List(entry);
        const std::string prefix = text.substr(0, text.size() - 1);
        // The entry the completion is to show: the one the text is, else the first that
        // begins so.
        int shownEntry = entry;
        const int exact = combo->FindExact(prefix);
        if (exact >= 0) shownEntry = exact;
        for (int k = 0; k < combo->ListCount() && exact < 0; ++k)
            if (QString::fromStdString(combo->List(k))
                    .startsWith(QString::fromStdString(prefix), Qt::CaseInsensitive) &&
                combo->List(k).size() > prefix.size()) {
                shownEntry = k;
                break;
            }
        const std::string shownText = combo->List(shownEntry);
        // Picked from the list, and Tab.
        forms::Form* before = ui->Host().ActiveForm();
        if (!combo->UserSelect(shownEntry) || ui->Host().ActiveForm() != before || !f->IsLoaded()) {
            if (f->IsLoaded()) Close(*f);
            return false;  // a choice that opens another window
        }
        FormDriver(*f).Tab();
        const auto picked = ShownValues(*f);
        Close(*f);
        // Typed, and Tab.
        combo = openCombo();
        if (!combo) return ADD_FAILURE() << "the window did not open again", false;
        f = combo->Parent();
        const std::string completion = TypeIntoCombo(*f, *combo, prefix, Qt::Key_Tab);
        if (!QString::fromStdString(completion)
                 .startsWith(QString::fromStdString(prefix), Qt::CaseInsensitive)) {
            // The form refuses typing here (a box that names the profile shown, say).
            std::printf("%s: typing refused\n", name.c_str());
            return Close(*f), true;
        }
        EXPECT_EQ(completion, shownText) << "typed \"" << prefix << "\"";
        EXPECT_EQ(combo->ListIndex(), shownEntry);
        EXPECT_EQ(combo->Text(), shownText);
        EXPECT_EQ(ShownDifferences(picked, ShownValues(*f)), "") << "typed \"" << prefix << "\"";
        Close(*f);
        // Typed and taken with Enter: where Enter presses the window's default button, what
        // the window holds as that button takes it is what a pick and a click on the button
        // leave; elsewhere what it shows, as after Tab.
        combo = openCombo();
        if (!combo) return ADD_FAILURE() << "the window did not open again", false;
        f = combo->Parent();
        const forms::CommandButton* ok = DefaultButton(*f);
        const std::string okName = ok ? ok->Name() : "";
        Close(*f);
        if (ok) {
            auto atOk = [&](forms::Form& g, const std::function<void()>& take) {
                std::map<std::string, std::string> held;
                bool pressed = false;
                auto* button = dynamic_cast<forms::CommandButton*>(g.Find(okName));
                const auto id = button->OnClick.Connect([&] {
                    pressed = true;
                    held = ShownValues(g);
                });
                take();
                button->OnClick.Disconnect(id);
                if (!pressed) held = ShownValues(g);
                held["(pressed " + okName + ")"] = pressed ? "yes" : "no";
                return held;
            };
            combo = openCombo();
            if (!combo) return ADD_FAILURE() << "the window did not open again", false;
            f = combo->Parent();
            const auto pickedAtOk = atOk(*f, [&] {
                combo->UserSelect(shownEntry);
                if (f->IsLoaded() && f->Visible()) FormDriver(*f).Click(okName);
            });
            if (f->IsLoaded()) Close(*f);
            combo = openCombo();
            if (!combo) return ADD_FAILURE() << "the window did not open again", false;
            f = combo->Parent();
            const auto typedAtOk =
                atOk(*f, [&] { TypeIntoCombo(*f, *combo, prefix, Qt::Key_Return); });
            if (typedAtOk.at("(pressed " + okName + ")") == "yes")
                EXPECT_EQ(ShownDifferences(pickedAtOk, typedAtOk), "")
                    << "typed \"" << prefix << "\" and Enter";
            else
                EXPECT_EQ(ShownDifferences(picked, ShownValues(*f)), "")
                    << "typed \"" << prefix << "\" and Enter";
            if (f->IsLoaded()) Close(*f);
        }
        // Text of no entry.
        combo = openCombo();
        if (!combo) return ADD_FAILURE() << "the window did not open again", false;
        f = combo->Parent();
        TypeIntoCombo(*f, *combo, "Qzx", Qt::Key_Tab);
        EXPECT_TRUE(combo->ListIndex() < 0 || combo->Text() == combo->List(combo->ListIndex()))
            << "\"" << combo->Text() << "\" beside entry " << combo->ListIndex();
        Close(*f);
        ++combos_;
        return true;
    }
    // Walk (f): every entry of every list on the page typed by name (editable or not, opened
    // by a click and closed), at 200 and 600 ms between the keys by their own times, each
    // pace in the window afresh.
    template <class Page>
    void ExpectTypedSearch(const Opener& open, const Page& p) {
        for (const int gap : {200, 600}) {
            forms::Form* f = open();
            if (!f) return;
            ShowPage(*f, p);
            for (const std::string& fault : TypedSearchFaults(*f, ui->Host(), gap, &searched_))
                ADD_FAILURE() << f->Name() << " " << p.Describe() << ": " << fault;
            Close(*f);
        }
    }
    // Walk (g): the windows the window's own buttons open (an equipment view of the air
    // system, the schedule of a zone's panel), each walked as a window of its own, (a), (d)
    // and (f), once for each window (its name and caption) opened.
    void ExpectOpenedWindows(const Opener& open, const std::string& where) {
        forms::Form* f = open();
        if (!f) return;
        std::vector<std::pair<std::string, int>> buttons;
        for (forms::Control* c : f->Controls()) {
            auto* b = dynamic_cast<forms::CommandButton*>(c);
            if (!b || !c->IsShown() || !c->IsUsable() || b->Default() || b->Cancel() ||
                c->Name() == "cmdHelp")
                continue;
            // The same button opens another window where the window shows otherwise (its
            // tag and caption name what it opens).
            if (tried_.insert(NameOf(*c) + "|" + c->Tag() + "|" + c->Caption()).second)
                buttons.push_back({c->Name(), c->Index()});
        }
        Close(*f);
        for (const auto& [name, index] : buttons) {
            f = open();
            if (!f) continue;
            forms::Control* b = f->Find(name, index);
            const std::string at = "(opened by " + NameOf(*b) + " on " + where + ")";
            // A window the button shows modally is walked while it is up, then cancelled.
            ui->OnModal("*", [&](FormDriver& d) {
                WalkOpened(d.form(), at);
                Cancel(d.form());
                if (d.form().IsLoaded() && d.form().Visible()) d.form().Hide();
            });
            // A file dialog or folder browser the button opens is cancelled, as the user may.
            auto unexpected = ui->Backend().Unexpected;
            ui->Backend().Unexpected = [&unexpected](const std::string& what) {
                if (what.rfind("Unexpected common dialog", 0) != 0 &&
                    what.rfind("Unexpected folder browser", 0) != 0)
                    unexpected(what);
            };
            if (b && b->IsShown() && b->IsUsable()) b->UserClick();
            ui->Backend().Unexpected = unexpected;
            ui->Backend().OnModal("*", {});
            // One shown modeless is walked as it shows.
            if (forms::Form* g = ui->Host().ActiveForm();
                g && g != f && g != &Main() && g->IsLoaded() && g->Visible())
                WalkOpened(*g, at);
            if (f->IsLoaded()) Close(*f);
        }
    }
    void WalkOpened(forms::Form& g, const std::string& at) {
        if (!walkedOpened_.insert(g.Name() + "|" + g.Caption()).second) return;
        SCOPED_TRACE(g.Name() + " " + at);
        Expect(g, at);
        ExpectTabOrder(g, at, true);
        for (const int gap : {200, 600})
            for (const std::string& fault : TypedSearchFaults(g, ui->Host(), gap, &searched_))
                ADD_FAILURE() << g.Name() << " " << at << ": " << fault;
        ++opened_;
    }
    // Walk (g) on every page of the window `open` gives, and on every panel a page's
    // checklist picks.
    void ExpectOpenedWindowsOnEveryPage(const Opener& open, const std::string& where) {
        forms::Form* f = open();
        if (!f) return;
        const std::vector<Page> pages = PagesOf(*f);
        Close(*f);
        for (const Page& p : pages) {
            auto onPage = [&, p]() -> forms::Form* {
                forms::Form* g = open();
                if (g) ShowPage(*g, p);
                return g;
            };
            const std::string page = where + (where.empty() ? "" : ", ") + p.Describe();
            ExpectOpenedWindows(onPage, page);
            f = onPage();
            if (!f) continue;
            std::vector<std::pair<std::string, int>> panels;
            for (forms::Control* c : f->Controls())
                if (auto* e = dynamic_cast<forms::ChecklistEntry*>(c);
                    e && e->IsShown() && e->IsUsable() && e->Kind() != 1)
                    panels.push_back({e->Name(), e->Index()});
            Close(*f);
            for (const auto& [entry, index] : panels)
                ExpectOpenedWindows(
                    [&, entry = entry, index = index]() -> forms::Form* {
                        forms::Form* g = onPage();
                        if (!g) return g;
                        if (forms::Control* e = g->Find(entry, index);
                            e && e->IsShown() && e->IsUsable())
                            g->MoveFocus(e);
                        return g;
                    },
                    page + " panel " + entry + "(" + std::to_string(index) + ")");
        }
    }
    // Walk (d): Tab round the window as it shows now.
    void ExpectTabOrder(forms::Form& f, const std::string& where, bool opened = false) {
        for (const std::string& fault : TabOrderFaults(f, &stops_, opened))
            ADD_FAILURE() << f.Name() << " " << where << ": " << fault;
    }
    // The entries of a list walk (e) types: every one, whatever the list's length (a search
    // that stops short or runs on shows on any entry, not only on those a sample takes).
    static std::vector<int> EntriesToType(const forms::ComboBox& list) {
        std::vector<int> out(static_cast<std::size_t>(std::max(list.ListCount(), 0)));
        std::iota(out.begin(), out.end(), 0);
        return out;
    }
    // A list as walk (e) knows it: its name and its entries (a choice that fills it otherwise
    // gives another list to type from).
    static std::string ListKey(const forms::Control& c) {
        std::string key = NameOf(c);
        if (auto* list = dynamic_cast<const forms::ComboBox*>(&c))
            for (int k = 0; k < list->ListCount(); ++k) key += "|" + list->List(k);
        return key;
    }
    // Walk (e) on each list of the window `open` gives but those in `named`: each entry's
    // full text typed into the list in the Qt view and taken with Tab is the entry a pick
    // of it by mouse chooses, and the window shows exactly what that pick shows; the last
    // one taken with Enter too, which takes the entry and only that (the window stays).
    void ExpectTypedNames(const Opener& open, const std::string& where,
                          std::set<std::string>& named) {
        forms::Form* f = open();
        if (!f) return;
        std::vector<std::pair<std::string, int>> lists;
        for (forms::Control* c : Lists(*f))
            if (!named.count(ListKey(*c))) lists.push_back({c->Name(), c->Index()});
        Close(*f);
        for (const auto& at : lists) {
            const std::string name =
                at.first + (at.second >= 0 ? "(" + std::to_string(at.second) + ")" : "");
            SCOPED_TRACE(name + " on " + where);
            auto openList = [&]() -> forms::ComboBox* {
                forms::Form* g = open();
                if (!g) return nullptr;
                auto* c = dynamic_cast<forms::ComboBox*>(g->Find(at.first, at.second));
                if (c && c->IsShown() && c->IsUsable() && c->ListCount() > 0) return c;
                Close(*g);
                return nullptr;
            };
            forms::ComboBox* list = openList();
            if (!list) continue;
            const std::vector<int> entries = EntriesToType(*list);
            std::vector<std::string> texts;
            for (int k : entries) texts.push_back(list->List(k));
            named.insert(ListKey(*list));
            Close(*list->Parent());
            for (std::size_t e = 0; e < texts.size(); ++e) {
                const std::string& text = texts[e];
                if (text.empty() || !std::all_of(text.begin(), text.end(),
                                                 [](char ch) { return ch >= 32 && ch < 127; }))
                    continue;
                for (const int key : {int(Qt::Key_Tab), int(Qt::Key_Return)}) {
                    if (key == Qt::Key_Return && e + 1 != texts.size()) continue;
                    const std::string how = key == Qt::Key_Tab ? "Tab" : "Enter";
                    // Picked by mouse, and the same key.
                    list = openList();
                    if (!list) break;
                    forms::Form* g = list->Parent();
                    forms::Form* active = ui->Host().ActiveForm();
                    const int want = list->FindExact(text);
                    const auto picked = Taken(*g, [&] {
                        if (!list->UserSelect(want) || ui->Host().ActiveForm() != active)
                            return false;
                        // Enter after a name typed takes the entry, and only that: what the
                        // pick alone leaves.
                        if (key == Qt::Key_Tab) FormDriver(*g).Tab();
                        return true;
                    });
                    if (g->IsLoaded()) Close(*g);
                    if (!picked) break;  // a pick that opens another window
                    // Typed, and the key.
                    list = openList();
                    if (!list) return void(ADD_FAILURE() << "the window did not open again");
                    g = list->Parent();
                    int index = -2;
                    std::string shown;
                    const auto typed = Taken(*g, [&] {
                        shown = TypeIntoList(*g, *list, text, key);
                        index = g->IsLoaded() ? list->ListIndex() : -2;
                        return true;
                    });
                    if (!QString::fromStdString(shown).startsWith(QString::fromStdString(text),
                                                                  Qt::CaseInsensitive)) {
                        // The form refuses typing here (a box that names the profile shown).
                        std::printf("%s: typing refused\n", name.c_str());
                        if (g->IsLoaded()) Close(*g);
                        break;
                    }
                    ++named_;
                    // Enter may close the window: what it held then is compared below.
                    if (key == Qt::Key_Tab) {
                        EXPECT_EQ(index, want) << "typed \"" << text << "\" and " << how;
                    }
                    EXPECT_EQ(ShownDifferences(*picked, *typed), "")
                        << "typed \"" << text << "\" and " << how;
                    if (g->IsLoaded()) Close(*g);
                }
            }
        }
    }
    // What the window holds once `take` has run: what it shows, as its default button takes
    // it where that button was pressed. Nothing when `take` refused.
    std::optional<std::map<std::string, std::string>> Taken(forms::Form& g,
                                                            const std::function<bool()>& take) {
        std::map<std::string, std::string> held;
        bool pressed = false;
        forms::CommandButton* ok = DefaultButton(g);
        const auto id = ok ? ok->OnClick.Connect([&] {
            pressed = true;
            held = ShownValues(g);
        })
                           : 0;
        const bool took = take();
        if (ok) ok->OnClick.Disconnect(id);
        if (!took) return std::nullopt;
        if (!pressed) held = ShownValues(g);
        held["(pressed the default button)"] = pressed ? "yes" : "no";
        return held;
    }
    static bool HasUntypedCombos(forms::Form& f, const std::set<std::string>& typed) {
        for (forms::Control* c : TypedCombos(f))
            if (!typed.count(NameOf(*c))) return true;
        return false;
    }
    static forms::CommandButton* DefaultButton(forms::Form& f) {
        for (forms::Control* c : f.Controls())
            if (auto* b = dynamic_cast<forms::CommandButton*>(c); b && b->Default() && c->IsShown())
                return b;
        return nullptr;
    }
    // A page of a window: a tab of one of its tab controls, or none (as it opens).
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
    static std::vector<Page> PagesOf(const forms::Form& f) {
        std::vector<Page> pages{Page{}};
        for (forms::Control* c : f.Controls()) {
            if (auto* dialog = dynamic_cast<forms::TabbedDialog*>(c))
                for (int k = 0; k < dialog->Tabs(); ++k) pages.push_back({c->Name(), k});
            else if (auto* strip = dynamic_cast<forms::TabStrip*>(c))
                for (int k = 1; k <= strip->TabCount(); ++k) pages.push_back({c->Name(), k});
        }
        return pages;
    }
    // Shard `shard` of `shards` of the walks over the window `open` gives: every page in the
    // first (walk (a) with each panel its checklist picks, (b), (c)), then every shards-th
    // choice, each option made in a window afresh: walk (a) after each, and (b) and (c)
    // again where the option shows or hides controls. `reach` runs walk (a) too.
    void WalkWindow(const Opener& open, int shard, int shards, bool reach) {
        auto make = [this](forms::Form& f) {
            return [this, &f](const Choice& c, int option) { return TryMake(f, c, option); };
        };
        forms::Form* f = open();
        // A window that does its work as it loads and closes itself leaves nothing to walk.
        if (!f) return;
        const std::vector<Page> pages = PagesOf(*f);
        std::set<std::string> typed, named;
        // The combo boxes of the pages are walked on their page, in the first shard.
        for (const Page& p : pages) {
            ShowPage(*f, p);
            if (shard != 0) {
                for (forms::Control* c : TypedCombos(*f)) typed.insert(NameOf(*c));
                for (forms::Control* c : Lists(*f)) named.insert(ListKey(*c));
            }
        }
        Close(*f);
        if (shard == 0)
            for (const Page& p : pages) {
                f = open();
                ASSERT_NE(f, nullptr);
                ShowPage(*f, p);
                const std::string page = p.Describe();
                if (reach) {
                    Expect(*f, page);
                    for (forms::Control* c : std::vector<forms::Control*>(f->Controls()))
                        if (auto* e = dynamic_cast<forms::ChecklistEntry*>(c);
                            e && e->IsShown() && e->IsUsable() && e->Kind() != 1) {
                            FormDriver(*f).Focus(e->Name(), e->Index());
                            Expect(*f, page + " panel " + NameOf(*e));
                            ExpectTabOrder(*f, page + " panel " + NameOf(*e));
                            if (!f->IsLoaded()) break;
                        }
                }
                ExpectKeys(*f, page);
                const bool untyped = HasUntypedCombos(*f, typed);
                Close(*f);
                ExpectTypedSearch(open, p);

                f = open();
                ASSERT_NE(f, nullptr);
                ShowPage(*f, p);
                ExpectTabOrder(*f, page, p.tabs.empty());
                Close(*f);
                ExpectTypedNames(
                    [&, p]() -> forms::Form* {
                        forms::Form* g = open();
                        if (g) ShowPage(*g, p);
                        return g;
                    },
                    page, named);
                if (untyped)
                    ExpectTypedCombos(
                        [&, p]() -> forms::Form* {
                            forms::Form* g = open();
                            if (g) ShowPage(*g, p);
                            return g;
                        },
                        page, typed);
            }
        if (shard == 0) ExpectOpenedWindowsOnEveryPage(open, "");
        f = open();
        ASSERT_NE(f, nullptr);
        const std::vector<Choice> choices = EveryChoice(*f, make(*f));
        Close(*f);
        for (std::size_t k = static_cast<std::size_t>(shard); k < choices.size();
             k += static_cast<std::size_t>(shards)) {
            const Choice& choice = choices[k];
            f = open();
            ASSERT_NE(f, nullptr);
            const int options = ShowChoice(*f, choice, make(*f)) ? OptionCount(*f, choice) : 0;
            Close(*f);
            for (int option = 0; option < options; ++option) {
                bool changed = false;
                auto atOption = [&, option]() -> forms::Form* {
                    forms::Form* g = open();
                    if (!g) return nullptr;
                    if (!ShowChoice(*g, choice, make(*g))) return Close(*g), nullptr;
                    const auto before = Shown(*g);
                    if (!TryMake(*g, choice, option) || !g->IsLoaded() ||
                        !ShowChoice(*g, choice, make(*g))) {
                        if (g->IsLoaded()) Close(*g);
                        return nullptr;
                    }
                    changed = Shown(*g) != before;
                    return g;
                };
                f = atOption();
                if (!f) continue;
                const std::string where = choice.Describe() + " = " + std::to_string(option);
                if (reach) Expect(*f, where);
                if (changed) ExpectKeys(*f, where);
                if (changed) ExpectTabOrder(*f, where);
                const bool untyped = changed && HasUntypedCombos(*f, typed);
                bool unnamed = false;
                for (forms::Control* c : Lists(*f))
                    unnamed = unnamed || (changed && !named.count(ListKey(*c)));
                Close(*f);
                if (untyped) ExpectTypedCombos(atOption, where, typed);
                if (unnamed) ExpectTypedNames(atOption, where, named);
                // What a choice shows may be on another page (the equipment of a system
                // type): every page and panel is looked at for the windows it opens.
                ExpectOpenedWindowsOnEveryPage(atOption, where);
            }
        }
    }
    // The editor of the main window's category row: its new item's row.
    Opener EditorOf(const CategoryRow& row) {
        const std::string key = row.newKey;
        return [this, prefix = std::string(row.prefix), key] { return Open(prefix, key); };
    }
    bool HasEditor(const CategoryRow& row) const {
        return *row.newKey && state->plugins.editors.count(row.prefix) > 0;
    }
    std::shared_ptr<forms::Form> held_;
    int combos_ = 0;
    int named_ = 0;     // full names typed and taken (walk (e))
    int searched_ = 0;  // names typed into lists (walk (f))
    int opened_ = 0;    // windows walked that a window's button opened (walk (g))
    std::set<std::string> tried_, walkedOpened_;
    int stops_ = 0;  // Tab stops walked (walk (d))
    int checked_ = 0;
    int lists_ = 0;
};

TEST_F(WindowReach, EveryControlOfEveryWindowAsDeclaredTakesAClickAtItsCentre) {
    Start();
    Expect(Main(), "as opened");
    WindowRegistry registry(*state, Main(), ui->Host(), base);
    for (const auto& [name, make, category, show] : registry.Windows()) {
        std::shared_ptr<forms::Form> f = make();
        Expect(*f, std::string("(") + name + ") as declared", false);
    }
    EXPECT_GE(checked_, 50);
}

// One editor kind and a fifth of its choices per case, so that the walks run side by side.
constexpr int kShards = 5;
class EditorReach : public WindowReach,
                    public ::testing::WithParamInterface<std::tuple<int, int>> {};

// Walk (a), (b) and (c) over each editor the main window opens.
TEST_P(EditorReach,
       EveryControlTakesAClickKeysDoAsAClickAndTypingIsAPickOnEveryPageAfterEveryChoice) {
    // The installation's own data: the chiller types, the fluids, the cities (without it an
    // editor is walked in the state of a failed load).
    qzt::EnsureInstallation(root, qzt::DefaultInstallationSources());
    Start();
    editors::RegisterEditors(*state);
    Boxes().AcceptUnscripted(true);
    const auto [category, shard] = GetParam();
    const CategoryRow* row = FindCategory(category);
    ASSERT_NE(row, nullptr);
    if (!HasEditor(*row)) GTEST_SKIP() << "no editor of its own";
    WalkWindow(EditorOf(*row), shard, kShards, true);
    if (shard == 0) {
        EXPECT_GT(checked_, 0);
    }
    std::printf(
        "%s: %d lists keyed, %d combo boxes typed, %d names typed, %d names searched, "
        "%d Tab stops, %d windows it opens walked\n",
        row->prefix, lists_, combos_, named_, searched_, stops_, opened_);
}

INSTANTIATE_TEST_SUITE_P(EveryCategory, EditorReach,
                         ::testing::Combine(::testing::Range(kFirstCategory, kLastCategory + 1),
                                            ::testing::Range(0, kShards)));

// The three walks over every window of the registry but the editors walked above, shown as
// the program shows it, on every page and after every choice (the keys and the typing again
// where the choice shows or hides controls).
constexpr int kWindowShards = 6;
class RegistryWalks : public WindowReach, public ::testing::WithParamInterface<int> {};

TEST_P(RegistryWalks,
       EveryControlTakesAClickKeysDoAsAClickAndTypingIsAPickInEveryWindowAfterEveryChoice) {
    // The installation's own data the weather editor lists its cities from.
    qzt::EnsureInstallation(root, qzt::DefaultInstallationSources());
    Start();
    editors::RegisterEditors(*state);
    bulk::RegisterBulkTools(*state, [](int) {});
    // Saved projects for the project dialogs to list.
    SaveProjectAs("Alpha");
    Driver().ChooseMenu("mnuProjectNew");
    SaveProjectAs("Beta");
    Boxes().AcceptUnscripted(true);
    // The configuration database the configuration repair tool opens before its window.
    std::filesystem::create_directories(base + "/program");
    tools::setmend::BuildDefaultDatabase(install::DefaultDataDir(), base + "/program/M44deflt.mdb");
    WindowRegistry registry(*state, Main(), ui->Host(), base);
    const auto& windows = registry.Windows();
    int walked = 0;
    for (std::size_t w = static_cast<std::size_t>(GetParam()); w < windows.size();
         w += kWindowShards) {
        const std::string& name = windows[w].name;
        const WindowRegistry::Make& make = windows[w].make;
        // An editor opens from its category's row, with its item: EditorReach walks it so.
        // The weather editor, shown modally from its row, is walked here, made as the
        // program makes it and shown modeless.
        if (windows[w].category && HasEditor(*FindCategory(windows[w].category))) continue;
        SCOPED_TRACE(name);
        const int lists = lists_, combos = combos_, named = named_, stops = stops_;
        WalkWindow(
            [&]() -> forms::Form* {
                held_ = make();
                // Shown as the program shows it, modeless: the walk works it as the user.
                if (held_->IsLoaded() && held_->Visible()) return held_.get();
                if (windows[w].show)
                    windows[w].show(*held_);
                else
                    held_->Show();
                return held_->IsLoaded() ? held_.get() : nullptr;
            },
            0, 1, true);
        std::printf("%s: %d lists keyed, %d combo boxes typed, %d names typed, %d Tab stops\n",
                    name.c_str(), lists_ - lists, combos_ - combos, named_ - named, stops_ - stops);
        ++walked;
    }
    held_.reset();
    EXPECT_GT(walked, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, RegistryWalks, ::testing::Range(0, kWindowShards));

// The windows the air system editor opens for a water-source heat pump system's terminal
// units, which the walks reach only from a system of that type: Tab reaches every input of
// each, the zone's list and its arrows among them, before the window's buttons.
TEST_F(WindowReach, TabReachesEveryInputOfTheHeatPumpTerminalUnitWindows) {
    qzt::EnsureInstallation(root, qzt::DefaultInstallationSources());
    Start();
    editors::RegisterEditors(*state);
    Boxes().AcceptUnscripted(true);
    const CategoryRow* row = FindCategory(4);
    ASSERT_NE(row, nullptr);
    forms::Form* f = EditorOf(*row)();
    ASSERT_NE(f, nullptr);
    FormDriver e(*f);
    // The class of terminal units, and the water-source heat pump among its system types.
    auto& cls = e.Get<forms::ComboBox>("cmbEquipClass");
    for (int k = 0; k < cls.ListCount(); ++k)
        if (cls.ItemData(k) == 6) e.SelectIndex("cmbEquipClass", k);
    auto& type = e.Get<forms::ComboBox>("cmbSystemType");
    int wshp = -1;
    for (int k = 0; k < type.ListCount(); ++k)
        if (type.ItemData(k) == 14) wshp = k;
    ASSERT_GE(wshp, 0) << "no water-source heat pump among the system types";
    e.SelectIndex("cmbSystemType", wshp);
    int walked = 0;
    ui->OnModal("frmEquipment", [&](FormDriver& d) {
        ++walked;
        for (const std::string& fault : TabOrderFaults(d.form(), &stops_, true))
            ADD_FAILURE() << d.form().Caption() << ": " << fault;
        d.Click("cmdCancel");
    });
    e.SelectTab("SSTab1", 4);
    for (const int button : {23, 24}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(e.Get<forms::CommandButton>("btnEquipmentData", button).IsUsable());
        e.Click("btnEquipmentData", button);
    }
    EXPECT_EQ(walked, 2);
    EXPECT_GE(stops_, 2 * 6) << "each window: its value boxes, the zone's list and arrows, buttons";
    Cancel(*f);
}

TEST_F(WindowReach, TheImportDialogOnEveryCategoryAndTheReplaceDialogOnEveryField) {
    Start();
    bulk::RegisterBulkTools(*state, [](int) {});
    // A saved source with a space, and the current project saved too.
    auto item = [&](int category, const std::string& name) {
        return MakeNamedItem(category, name);
    };
    // The source's schedules and walls (lists of check boxes to tick).
    for (const char* name : {"Office hours", "Night setback"}) item(8, name);
    for (const char* name : {"Brick", "Curtain wall"}) item(9, name);
    SaveProjectAs("Source");
    Driver().ChooseMenu("mnuProjectNew");
    const std::int16_t spaceIndex = item(3, "Office");
    SaveProjectAs("Dest");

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
            ExpectTabOrder(dlg.form(), "category " + list.Item(c).Text());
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
    EXPECT_GE(stops_, 3 * categories) << "Tab walked the lists and the buttons of each category";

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
