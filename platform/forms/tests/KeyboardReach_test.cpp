// What the keys reach: a name typed into a list is the entry of that name, as a pick of it
// is, and Tab walks a page's inputs in reading order before the window's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/ChecklistControls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MultiplierList.h"
#include "platform/forms/testing/FormTestHost.h"

namespace m44::forms {
namespace {

using testing::FormDriver;
using testing::FormTestHost;

// Lists whose entries share first letters, words and whole prefixes: the shapes that made a
// typed name land on another entry.
const std::vector<std::vector<std::string>> kLists = {
    {"January", "February", "March", "April", "May", "June", "July", "August", "September",
     "October", "November", "December"},
    {"CAV - Single Zone", "CAV - Reheat", "VAV", "VAV - Reheat", "Fan Coil", "Fan Coil - 4 Pipe"},
    {"<none>", "<create new rate>", "Rate A", "Rate B"},
    {"OA Requirement 1 %", "OA Requirement 2 %", "Avg. Ceiling Height", "A", "AA"},
    {"kW/Ton", "kW", "MBH/Ton", "MBH", "EER", "COP"},
};

class TypedName : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        form_ = std::make_unique<Form>(t_.Host(), "frmList");
        list_ = &form_->Add<ComboBox>("cmbList", 120, 120, 3000, 315, GetParam());
        form_->Add<TextBox>("txtNext", 120, 600, 3000, 285);
        list_->OnClick.Connect([this] { clicks_.push_back(list_->ListIndex()); });
        form_->Show();
    }
    void Fill(const std::vector<std::string>& entries) {
        list_->Clear();
        for (const std::string& e : entries) list_->AddItem(e);
    }
    // The entry a pick of `text` by mouse chooses: the first entry of that text.
    int PickedBy(const std::string& text) const { return list_->FindExact(text); }
    FormTestHost t_;
    std::unique_ptr<Form> form_;
    ComboBox* list_ = nullptr;
    std::vector<int> clicks_;
};

// Every entry's full text typed from every entry shown, taken with Tab: that entry, with one
// Click for it, as a pick raises.
TEST_P(TypedName, EveryEntryTypedFromEveryStartIsThatEntryWithOneClick) {
    for (const auto& entries : kLists) {
        Fill(entries);
        for (int start = 0; start < list_->ListCount(); ++start)
            for (int want = 0; want < list_->ListCount(); ++want) {
                const std::string text = list_->List(want);
                SCOPED_TRACE("typed \"" + text + "\" from \"" + list_->List(start) + "\"");
                FormDriver d(*form_);
                d.Focus("cmbList");
                list_->ListIndex(start);
                // The whole text selected, as focusing the box leaves it: typing replaces it.
                list_->SetSelStart(0);
                list_->SetSelLength(static_cast<int>(list_->Text().size()));
                clicks_.clear();
                t_.Host().AdvanceClock(5 * kTypingIntervalMs);  // a pause: a new search
                d.Type("cmbList", text);
                EXPECT_EQ(list_->Text(), text);
                d.Tab();
                EXPECT_EQ(d.Focused(), "txtNext");
                EXPECT_EQ(list_->ListIndex(), PickedBy(text));
                EXPECT_EQ(list_->Text(), text);
                if (GetParam() == vbComboDropDownList)
                    EXPECT_EQ(clicks_, std::vector<int>{PickedBy(text)})
                        << "no entry passed on the way is chosen";
                else
                    EXPECT_EQ(clicks_.empty() ? -2 : clicks_.back(), PickedBy(text));
            }
    }
}

// Every entry's full text typed into the list opened by a click, from every entry shown and
// whatever the edit line held selected: a search of the entries, the name typed over the one
// shown (never added to it), no Change on the way, and on Tab that entry with one Click.
TEST_P(TypedName, EveryEntryTypedIntoTheOpenListIsThatEntryWithOneClickAndNoChange) {
    int changes = 0;
    list_->OnChange.Connect([&] { ++changes; });
    for (const auto& entries : kLists) {
        Fill(entries);
        for (int start = 0; start < list_->ListCount(); ++start)
            for (int want = 0; want < list_->ListCount(); ++want) {
                const std::string text = list_->List(want);
                SCOPED_TRACE("typed \"" + text + "\" from \"" + list_->List(start) + "\"");
                FormDriver d(*form_);
                d.Focus("cmbList");
                list_->ListIndex(start);
                list_->SetSelStart(static_cast<int>(list_->Text().size()));  // the caret at its end
                clicks_.clear();
                changes = 0;
                t_.Host().AdvanceClock(5 * kTypingIntervalMs);  // a pause: a new search
                for (const char ch : text) list_->UserKeyInOpenList(static_cast<unsigned char>(ch));
                EXPECT_EQ(list_->Text(), text);
                EXPECT_EQ(list_->ListIndex(), PickedBy(text));
                EXPECT_EQ(changes, 0) << "an entry's name is no typed text";
                d.Tab();
                EXPECT_EQ(list_->ListIndex(), PickedBy(text));
                EXPECT_EQ(clicks_, std::vector<int>{PickedBy(text)});
            }
    }
}

// A window that refuses a key where the text is full and nothing of it is selected (a name
// box of a fixed length) still takes a name typed into the open list from a full entry: the
// search types over the entry shown, as a key into a wholly selected text does.
TEST_P(TypedName, AFullEntryShownTakesANameTypedIntoTheOpenList) {
    Fill({"A0 Outside surface", "B12 3 in. Insulation", "C4 Common brick"});
    const std::size_t longest = 20;
    list_->OnKeyPress.Connect([&](int& key) {
        if (key >= 32 && list_->SelLength() == 0 && list_->Text().size() + 1 > longest) key = 0;
    });
    for (const char* shown : {"B12 3 in. Insulation", "A0 Outside surface"}) {
        SCOPED_TRACE(shown);
        list_->ListIndex(list_->FindExact(shown));
        list_->SetSelStart(static_cast<int>(list_->Text().size()));  // the caret at its end
        t_.Host().AdvanceClock(5 * kTypingIntervalMs);
        for (const char ch : std::string("C4 Common brick"))
            list_->UserKeyInOpenList(static_cast<unsigned char>(ch));
        EXPECT_EQ(list_->Text(), "C4 Common brick");
        EXPECT_EQ(list_->ListIndex(), 2);
    }
}

// Enter takes the typed name as Tab does.
TEST_P(TypedName, EnterTakesTheTypedEntry) {
    Fill(kLists[2]);
    list_->ListIndex(0);
    list_->SetSelStart(0);
    list_->SetSelLength(static_cast<int>(list_->Text().size()));
    clicks_.clear();
    FormDriver d(*form_);
    d.Type("cmbList", "Rate B");
    d.Enter();
    EXPECT_EQ(list_->ListIndex(), 3);
    ASSERT_FALSE(clicks_.empty());
    EXPECT_EQ(clicks_.back(), 3);
}

INSTANTIATE_TEST_SUITE_P(Styles, TypedName, ::testing::Values(vbComboDropDownList, vbComboDropDown),
                         [](const auto& info) {
                             return info.param == vbComboDropDownList ? "DropDownList" : "Editable";
                         });

// A list that can be typed into but whose field is one of its entries: a name an entry
// bears (or begins, as the search finds it) is that entry, and text no entry bears is
// refused however the box is left, the entry before the typing back and the user told; a
// list of free text keeps what was typed.
TEST(EntriesOnly, TextNoEntryBearsIsRefusedHoweverTheBoxIsLeft) {
    struct Leave {
        const char* how;
        std::function<void(FormDriver&)> leave;
    };
    const std::vector<Leave> ways = {
        {"Tab", [](FormDriver& d) { d.Tab(); }},
        {"Shift+Tab", [](FormDriver& d) { d.BackTab(); }},
        {"a click on another box", [](FormDriver& d) { d.Click("txtNext"); }},
        {"Enter", [](FormDriver& d) { d.Enter(); }},
        {"OK", [](FormDriver& d) { d.Click("cmdOK"); }},
    };
    struct Typed {
        const char* text;
        bool entriesOnly;
        const char* shown;  // what the list shows once left
        int index;          // and its entry
        bool told;
    };
    const std::vector<Typed> cases = {
        {"Damper", true, "Water Bypass", 1, true},
        {"Wood Pellets", true, "Water Bypass", 1, true},
        {"2-speed fan", true, "2-Speed Fan", 2, false},
        {"Variable", true, "Variable Speed Fan", 3, false},
        {"Damper", false, "Damper", -1, false},
        {"2-speed fan", false, "2-Speed Fan", 2, false},
    };
    for (const Leave& way : ways)
        for (const Typed& c : cases) {
            SCOPED_TRACE(std::string(way.how) + ", \"" + c.text + "\"" +
                         (c.entriesOnly ? " into a list of entries" : " into a free list"));
            FormTestHost t;
            t.Boxes().AcceptUnscripted(true);
            Form form(t.Host(), "frmList");
            auto& list = form.Add<ComboBox>("cmbList", 120, 120, 3000, 315, vbComboDropDown);
            form.Add<TextBox>("txtNext", 120, 600, 3000, 285);
            int oks = 0;
            form.Add<CommandButton>("cmdOK", 120, 1000, 1200, 375)
                .Default(true)
                .OnClick.Connect([&] { ++oks; });
            for (const char* e :
                 {"Fan Cycling", "Water Bypass", "2-Speed Fan", "Variable Speed Fan"})
                list.AddItem(e);
            if (c.entriesOnly) list.EntriesOnly("Choose one of the listed types of control.");
            form.Show();
            list.ListIndex(1);
            FormDriver d(form);
            d.EnterText("cmbList", c.text);
            way.leave(d);
            EXPECT_EQ(list.Text(), c.shown);
            EXPECT_EQ(list.ListIndex(), c.index);
            const auto& shown = t.Boxes().History();
            if (c.told) {
                ASSERT_EQ(shown.size(), 1u);
                EXPECT_EQ(shown[0].prompt, "Choose one of the listed types of control.");
                EXPECT_EQ(d.Focused(), "cmbList") << "the refused box keeps the focus";
                EXPECT_EQ(oks, 0) << "a refused text presses nothing";
            } else {
                EXPECT_TRUE(shown.empty());
            }
        }
}

// Leaving by the window's Cancel puts the entry back and tells nothing: the window closes
// on what it held.
TEST(EntriesOnly, CancelPutsTheEntryBackQuietly) {
    FormTestHost t;
    Form form(t.Host(), "frmList");
    auto& list = form.Add<ComboBox>("cmbList", 120, 120, 3000, 315, vbComboDropDown);
    int cancels = 0;
    form.Add<CommandButton>("cmdCancel", 120, 1000, 1200, 375).Cancel(true).OnClick.Connect([&] {
        ++cancels;
    });
    for (const char* e : {"Natural Gas", "Fuel Oil", "Electric Resistance"}) list.AddItem(e);
    list.EntriesOnly("Choose one of the listed fuel types.");
    form.Show();
    list.ListIndex(2);
    FormDriver d(form);
    d.EnterText("cmbList", "Wood Pellets");
    d.Click("cmdCancel");
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(list.Text(), "Electric Resistance");
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_TRUE(t.Boxes().History().empty());
}

// Typed into the list opened by a click, a list of entries only searches its entries and
// never takes the keys as its text.
TEST(EntriesOnly, TheOpenListTakesNoText) {
    FormTestHost t;
    Form form(t.Host(), "frmList");
    auto& list = form.Add<ComboBox>("cmbList", 120, 120, 3000, 315, vbComboDropDown);
    form.Add<TextBox>("txtNext", 120, 600, 3000, 285);
    for (const char* e : {"kW/Ton", "kW"}) list.AddItem(e);
    list.EntriesOnly("Choose one of the listed units.");
    form.Show();
    list.ListIndex(0);
    FormDriver d(form);
    d.Focus("cmbList");
    for (const char ch : std::string("Coal")) list.UserKeyInOpenList(ch);
    EXPECT_EQ(list.Text(), "kW/Ton");
    d.Tab();
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(d.Focused(), "txtNext");
}

class TypeAhead : public ::testing::Test {
  protected:
    void SetUp() override {
        form_ = std::make_unique<Form>(t_.Host(), "frmList");
        list_ = &form_->Add<ComboBox>("cmbList", 120, 120, 3000, 315, vbComboDropDownList);
        for (const std::string& e : kLists[0]) list_->AddItem(e);
        list_->ListIndex(0);
        form_->Show();
    }
    void Key(char c) { list_->UserKey(static_cast<unsigned char>(c)); }
    FormTestHost t_;
    std::unique_ptr<Form> form_;
    ComboBox* list_ = nullptr;
};

// Keys within the interval extend one search; a pause beyond it starts another.
TEST_F(TypeAhead, APauseBeyondTheIntervalStartsANewSearch) {
    Key('M');
    EXPECT_EQ(list_->Text(), "March");
    t_.Host().AdvanceClock(kTypingIntervalMs);
    Key('a');
    EXPECT_EQ(list_->Text(), "March") << "\"Ma\", within the interval";
    Key('y');
    EXPECT_EQ(list_->Text(), "May");
    t_.Host().AdvanceClock(kTypingIntervalMs + 1);
    Key('a');
    EXPECT_EQ(list_->Text(), "August") << "\"a\" alone after the pause, on from May";
    EXPECT_EQ(list_->TypedSearch(), "a");
}

// The pause is measured by the keys' own times where the view gives them, not by when the
// program came to each key: keys 600 ms apart extend one search however late each is
// handled, and keys pressed beyond the interval apart start a new one however quickly.
TEST_F(TypeAhead, ThePauseIsTheKeysOwnNotTheClocks) {
    const struct {
        int gapMs;      // between the keys, by their own times
        int handledMs;  // between the program's handling of them, by the clock
        const char* shown;
    } cases[] = {
        {600, 5000, "May"},  // "May" searched
        {200, 0, "May"},
        // "M" (March), then "a" alone from March (April), then "y" alone (no entry: April)
        {static_cast<int>(kTypingIntervalMs) + 1, 0, "April"},
    };
    std::int64_t at = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.gapMs) + " ms apart, handled " + std::to_string(c.handledMs) +
                     " ms apart");
        list_->ListIndex(0);
        at += 10 * kTypingIntervalMs;
        for (const char ch : std::string("May")) {
            UiHost::KeyTime key(t_.Host(), at);
            Key(ch);
            at += c.gapMs;
            t_.Host().AdvanceClock(c.handledMs);
        }
        EXPECT_EQ(list_->Text(), c.shown);
    }
}

// The entry a typed text names is found by one rule wherever it is asked (an editable list's
// completion, every list's search): the first entry equal to it, letter case aside, before
// any that merely begins with it, else the first that begins with it.
TEST(ListSearchRule, AnEntryEqualToTheTextBeforeOneThatBeginsSo) {
    const std::vector<std::string> entries = kLists[4];  // kW/Ton, kW, MBH/Ton, MBH, EER, COP
    const struct {
        const char* typed;
        int want;
    } cases[] = {{"kW", 1},      {"KW", 1}, {"k", 0},  {"kW/", 0}, {"MBH", 3},     {"mb", 2},
                 {"MBH/Ton", 2}, {"E", 4},  {"X", -1}, {"", -1},   {"kW/Tons", -1}};
    ComboBox list("cmbUnits");
    for (const std::string& e : entries) list.AddItem(e);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ListSearch::Find(c.typed, static_cast<int>(entries.size()),
                                   [&](int i) -> const std::string& { return entries[i]; }),
                  c.want);
        EXPECT_EQ(list.FindTyped(c.typed), c.want);
    }
}

// One letter pressed again and again steps through the entries that begin with it.
TEST_F(TypeAhead, ARepeatedLetterStepsThroughItsEntries) {
    std::vector<std::string> seen;
    for (int k = 0; k < 4; ++k) {
        Key('j');
        seen.push_back(list_->Text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"June", "July", "January", "June"}));
}

// A list without typed search keeps the entry; a letter that begins no entry changes
// nothing.
TEST_F(TypeAhead, TextOfNoEntryLeavesTheChoice) {
    for (char c : std::string("Qzx")) Key(c);
    EXPECT_EQ(list_->Text(), "January");
    EXPECT_EQ(list_->ListIndex(), 0);
}

// Every kind of list takes typed text through the one search with the one interval: a list
// of one kind made, filled and typed into as the user types.
struct ListKind {
    const char* name;
    std::function<Control&(Form&)> make;
    std::function<void(Control&, const std::vector<std::string>&)> fill;
    std::function<int(const Control&)> shown;  // the entry chosen, -1 none
};

const std::vector<ListKind>& ListKinds() {
    static const std::vector<ListKind> kinds = {
        {"drop-down list",
         [](Form& f) -> Control& {
             return f.Add<ComboBox>("cmbList", 120, 120, 3000, 315, vbComboDropDownList);
         },
         [](Control& c, const std::vector<std::string>& entries) {
             auto& l = static_cast<ComboBox&>(c);
             l.Clear();
             for (const std::string& e : entries) l.AddItem(e);
             l.ListIndex(0);
         },
         [](const Control& c) { return static_cast<const ComboBox&>(c).ListIndex(); }},
        {"list box",
         [](Form& f) -> Control& { return f.Add<ListBox>("lstList", 120, 120, 3000, 2000); },
         [](Control& c, const std::vector<std::string>& entries) {
             auto& l = static_cast<ListBox&>(c);
             l.Clear();
             for (const std::string& e : entries) l.AddItem(e);
             l.ListIndex(0);
         },
         [](const Control& c) { return static_cast<const ListBox&>(c).ListIndex(); }},
        {"extended list box",
         [](Form& f) -> Control& {
             return f.Add<ListBox>("lstList", 120, 120, 3000, 2000).MultiSelect(2);
         },
         [](Control& c, const std::vector<std::string>& entries) {
             auto& l = static_cast<ListBox&>(c);
             l.Clear();
             for (const std::string& e : entries) l.AddItem(e);
             l.SetSelected(0, true);
         },
         [](const Control& c) {
             const auto& l = static_cast<const ListBox&>(c);
             return l.SelCount() == 1 && l.Selected(l.ListIndex()) ? l.ListIndex() : -2;
         }},
        {"list view",
         [](Form& f) -> Control& { return f.Add<ListView>("lvwList", 120, 120, 3000, 2000); },
         [](Control& c, const std::vector<std::string>& entries) {
             auto& l = static_cast<ListView&>(c);
             l.Clear();
             for (std::size_t k = 0; k < entries.size(); ++k)
                 l.Add("k" + std::to_string(k), entries[k]);
             l.SetSelectedItem(&l.Item(1));
         },
         [](const Control& c) {
             const auto& l = static_cast<const ListView&>(c);
             for (int i = 1; i <= l.Count(); ++i)
                 if (&l.Item(i) == l.SelectedItem()) return i - 1;
             return -1;
         }},
    };
    return kinds;
}

// The entries of the issue's lists: compass points whose names begin one another, system
// types that a shorter one begins.
const std::vector<std::vector<std::string>> kNamedLists = {
    {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE", "S", "SSW", "SW", "WSW", "W", "WNW", "NW",
     "NNW"},
    {"CAV - Single Zone", "VAV", "VAV - 1-Fan Dual Duct", "VAV - 2-Fan Dual Duct", "VVT"},
};

class EveryListKind : public ::testing::TestWithParam<int> {};

// Each entry's name typed from each entry shown, quickly and at an unhurried pace: that
// entry, in every kind.
TEST_P(EveryListKind, EachNameTypedIsThatEntryQuicklyOrAtAnUnhurriedPace) {
    const ListKind& kind = ListKinds()[static_cast<std::size_t>(GetParam())];
    FormTestHost t;
    Form f(t.Host(), "frmList");
    Control& list = kind.make(f);
    f.Show();
    std::vector<std::vector<std::string>> all = kLists;
    all.insert(all.end(), kNamedLists.begin(), kNamedLists.end());
    for (const auto& entries : all)
        for (const std::int64_t gap : {50, 600})
            for (std::size_t want = 0; want < entries.size(); ++want) {
                kind.fill(list, entries);
                SCOPED_TRACE(std::string(kind.name) + ": \"" + entries[want] + "\" at " +
                             std::to_string(gap) + " ms");
                f.MoveFocus(&list);
                t.Host().AdvanceClock(5 * kTypingIntervalMs);
                for (std::size_t k = 0; k < entries[want].size(); ++k) {
                    if (k > 0) t.Host().AdvanceClock(gap);
                    list.UserKey(static_cast<unsigned char>(entries[want][k]));
                }
                EXPECT_EQ(kind.shown(list), static_cast<int>(want));
            }
}

// A pause beyond the interval starts a new search in every kind: "M", a pause, "a" is the
// first entry after March that begins with "a", not "Ma".
TEST_P(EveryListKind, APauseBeyondTheIntervalStartsANewSearch) {
    const ListKind& kind = ListKinds()[static_cast<std::size_t>(GetParam())];
    FormTestHost t;
    Form f(t.Host(), "frmList");
    Control& list = kind.make(f);
    f.Show();
    kind.fill(list, kLists[0]);
    f.MoveFocus(&list);
    t.Host().AdvanceClock(5 * kTypingIntervalMs);
    list.UserKey('M');
    EXPECT_EQ(kind.shown(list), 2) << "March";
    t.Host().AdvanceClock(kTypingIntervalMs);
    list.UserKey('a');
    EXPECT_EQ(kind.shown(list), 2) << "\"Ma\" within the interval: March";
    t.Host().AdvanceClock(kTypingIntervalMs + 1);
    list.UserKey('a');
    EXPECT_EQ(kind.shown(list), 3) << "\"a\" alone after the pause, on from March: April";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryListKind, ::testing::Range(0, 4), [](const auto& info) {
    std::string n = ListKinds()[static_cast<std::size_t>(info.param)].name;
    std::replace_if(
        n.begin(), n.end(), [](char ch) { return ch == ' ' || ch == '-'; }, '_');
    return n;
});

// A list of multipliers is three inputs to Tab: its entries, the box of one multiplier for
// all, and the button that sets it; then the window's next control, and back the same way.
TEST(MultiplierListTab, TabReachesTheEntriesTheBoxAndTheButtonInTurn) {
    FormTestHost t;
    Form f(t.Host(), "frmZone");
    f.Add<TextBox>("txtBefore", 120, 120, 2000, 285);
    auto& list = f.Add<MultiplierList>("ZoneList1", 120, 600, 2000, 3000);
    f.Add<TextBox>("txtAfter", 120, 3800, 2000, 285);
    list.AddItem("Office");
    f.Show();
    FormDriver d(f);
    d.Focus("txtBefore");
    std::vector<std::string> stops;
    auto stop = [&] {
        stops.push_back(d.Focused() + (d.Focused() == "ZoneList1"
                                           ? "#" + std::to_string(list.TabPart())
                                           : std::string()));
    };
    for (int k = 0; k < 4; ++k) {
        d.Tab();
        stop();
    }
    for (int k = 0; k < 4; ++k) {
        d.BackTab();
        stop();
    }
    EXPECT_EQ(stops,
              (std::vector<std::string>{"ZoneList1#0", "ZoneList1#1", "ZoneList1#2", "txtAfter",
                                        "ZoneList1#2", "ZoneList1#1", "ZoneList1#0", "txtBefore"}));
}

// An editable list completes typed text to a longer entry only where the text is no entry
// itself.
TEST(Completion, AnExactEntryIsNeverCompletedToALongerOne) {
    FormTestHost t;
    Form f(t.Host(), "frmList");
    auto& c = f.Add<ComboBox>("cmbUnits", 0, 0, 2000, 315, vbComboDropDown);
    for (const std::string& e : kLists[4]) c.AddItem(e);
    struct Case {
        const char* typed;
        int completion;
    };
    for (const Case& k : {Case{"kW", -1}, Case{"kw", -1}, Case{"k", 0}, Case{"kW/", 0},
                          Case{"MBH", -1}, Case{"MB", 2}, Case{"X", -1}, Case{"", -1}}) {
        SCOPED_TRACE(k.typed);
        EXPECT_EQ(c.CompletionOf(k.typed), k.completion);
    }
}

// Tab order from containment and reading order: a page's inputs in reading order, then the
// window's buttons, whatever order or TabIndex they were declared with.
class TabOrderOfAPage : public ::testing::Test {
  protected:
    void SetUp() override {
        f_ = std::make_unique<Form>(t_.Host(), "frmTabs");
        f_->ClientSize(7000, 5000);
        // The buttons declared first, with the lowest numbers.
        f_->Add<CommandButton>("cmdOK", 3000, 4500, 1200, 375).Default(true).TabIndex(0);
        f_->Add<CommandButton>("cmdCancel", 4300, 4500, 1200, 375).Cancel(true).TabIndex(1);
        f_->Add<CommandButton>("cmdHelp", 5600, 4500, 1200, 375).TabIndex(2);
        tabs_ = &f_->Add<TabbedDialog>("SSTab1", 90, 90, 6800, 4300, 2);
        tabs_->TabIndex(3);
        // Page 0: a checklist column with a panel beside it, declared bottom up.
        auto& panel = f_->Add<Frame>("fraPanel", 2000, 400, 4500, 3000).In(*tabs_, 0);
        f_->Add<TextBox>("txtLower", 1400, 1200, 2000, 285).In(panel).TabIndex(4);
        f_->Add<ComboBox>("cmbRight", 3500, 400, 900, 315).In(panel).TabIndex(5);
        f_->Add<TextBox>("txtUpper", 1400, 420, 2000, 285).In(panel).TabIndex(6);
        for (int k = 2; k >= 0; --k)
            f_->Add<ChecklistEntry>("chkEntry" + std::to_string(k), 120, 400 + 300 * k, 1700, 270)
                .In(*tabs_, 0)
                .TabIndex(7 + k);
        // Page 1: options, a box below them.
        f_->Add<TextBox>("txtBelow", 200, 2000, 2000, 285).In(*tabs_, 1).TabIndex(10);
        f_->Add<OptionButton>("optB", 200, 800, 2000, 255).In(*tabs_, 1).TabIndex(11);
        f_->Add<OptionButton>("optA", 200, 400, 2000, 255).In(*tabs_, 1).TabIndex(12);
        f_->Show();
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> out;
        for (const Control* c : f_->TabOrder()) out.push_back(c->Name());
        return out;
    }
    FormTestHost t_;
    std::unique_ptr<Form> f_;
    TabbedDialog* tabs_ = nullptr;
};

TEST_F(TabOrderOfAPage, APagesInputsInReadingOrderThenTheWindowsButtons) {
    EXPECT_EQ(Order(), (std::vector<std::string>{"SSTab1", "chkEntry0", "txtUpper", "cmbRight",
                                                 "txtLower", "cmdOK", "cmdCancel", "cmdHelp"}));
    tabs_->Tab(1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"SSTab1", "optA", "optB", "txtBelow", "cmdOK",
                                                 "cmdCancel", "cmdHelp"}));
}

// Tab on a checklist entry goes to its panel, never down the list; the arrow keys move in
// the list, and the entry moved to is the list's stop from then on.
TEST_F(TabOrderOfAPage, AChecklistColumnIsOneStop) {
    FormDriver d(*f_);
    d.Focus("chkEntry0");
    d.KeyCode("chkEntry0", 40);  // down
    EXPECT_EQ(d.Focused(), "chkEntry1");
    d.Tab();
    EXPECT_EQ(d.Focused(), "txtUpper");
    d.BackTab();
    EXPECT_EQ(d.Focused(), "chkEntry1") << "back to the entry whose panel shows";
    d.BackTab();
    EXPECT_EQ(d.Focused(), "SSTab1");
}

// The first Tab of a window that opened on a page goes through the page.
TEST_F(TabOrderOfAPage, TabFromThePageReachesEveryInputBeforeTheButtons) {
    FormDriver d(*f_);
    d.Focus("SSTab1");
    std::vector<std::string> walked;
    for (int k = 0; k < 8; ++k) {
        d.Tab();
        walked.push_back(d.Focused());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"chkEntry0", "txtUpper", "cmbRight", "txtLower",
                                                "cmdOK", "cmdCancel", "cmdHelp", "SSTab1"}));
}

// A dialog whose buttons stand at its top right (as Import, Cancel and Help do) reaches its
// lists below them first.
TEST(TabOrder, ButtonsAtTheTopRightComeAfterTheListsBelow) {
    FormTestHost t;
    Form f(t.Host(), "frmImport");
    f.Add<CommandButton>("cmdImport", 6000, 120, 1200, 375).Default(true);
    f.Add<CommandButton>("cmdCancel", 6000, 600, 1200, 375).Cancel(true);
    f.Add<CommandButton>("cmdHelp", 6000, 1080, 1200, 375);
    f.Add<ListBox>("lstCategories", 120, 120, 2500, 3000);
    f.Add<ListBox>("lstItems", 2800, 120, 3000, 3000);
    f.Add<CommandButton>("cmdSelectAll", 2800, 3300, 1400, 375);
    f.Show();
    std::vector<std::string> order;
    for (const Control* c : f.TabOrder()) order.push_back(c->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"lstCategories", "lstItems", "cmdSelectAll",
                                               "cmdImport", "cmdCancel", "cmdHelp"}));
    EXPECT_EQ(FormDriver(f).Focused(), "lstCategories") << "the window opens on its first input";
}

// Two borderless frames laid over one another at one place, one showing a grid on the left,
// the other a column of small charts on the right (a tab that shows parts of both): Tab reads
// the grid, then the charts, then the window's buttons, whichever frame was declared first.
TEST(TabOrder, FramesLaidOverOneAnotherReadFromWhereTheirControlsBegin) {
    for (const bool gridFirst : {false, true}) {
        SCOPED_TRACE(gridFirst ? "grid frame declared first" : "charts frame declared first");
        FormTestHost t;
        Form f(t.Host(), "frmFrames");
        f.ClientSize(7600, 5600);
        f.Add<CommandButton>("cmdOK", 3360, 5100, 1200, 375).Default(true);
        f.Add<CommandButton>("cmdCancel", 4680, 5100, 1200, 375).Cancel(true);
        auto charts = [&] {
            auto& frame = f.Add<Frame>("fraCharts", 120, 360, 7380, 4560);
            frame.BorderStyle(0);
            for (int i = 0; i < 2; ++i)
                f.Add<TextBox>("txtChart" + std::to_string(i), 4560, 240 + 1080 * i, 1300, 900)
                    .In(frame);
        };
        auto grid = [&] {
            auto& frame = f.Add<Frame>("fraGrid", 120, 360, 4440, 4560);
            frame.BorderStyle(0);
            f.Add<ListBox>("lstGrid", 120, 120, 4200, 3400).In(frame);
        };
        if (gridFirst) {
            grid();
            charts();
        } else {
            charts();
            grid();
        }
        f.Show();
        std::vector<std::string> order;
        for (const Control* c : f.TabOrder()) order.push_back(c->Name());
        EXPECT_EQ(order, (std::vector<std::string>{"lstGrid", "txtChart0", "txtChart1", "cmdOK",
                                                   "cmdCancel"}));
    }
}

}  // namespace
}  // namespace m44::forms
