// The list with multipliers worked by code and by a user: batches of additions, tags,
// removal of a selection, in-place multiplier edits with their event, and refused input.
#include "platform/forms/MultiplierList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/runtime/Error.h"

namespace m44::forms {
namespace {

using testing::FormDriver;
using testing::FormTestHost;

// A form holding one list, with every event it raises recorded.
struct ListForm {
    explicit ListForm(FormTestHost& t) : f(t.Host(), "frmZone") {
        f.Add<TextBox>("txtOther", 0, 0, 1000, 285);
        list = &f.Add<MultiplierList>("ZoneList1", 0, 400, 4000, 3000);
        list->OnClick.Connect([this] { ++clicks; });
        list->OnDblClick.Connect([this] { ++dblClicks; });
        list->OnMultiplierChange.Connect(
            [this](long index, int changed) { changes.emplace_back(index, changed); });
    }
    void AddBatch(const std::vector<std::pair<std::string, long>>& entries) {
        list->PrepareAdd();
        bool first = true;
        for (const auto& [text, data] : entries) {
            list->AddItem(text, true, first);
            list->SetItemData(list->NewIndex(), data);
            first = false;
        }
    }
    std::vector<long> Tags() const {
        std::vector<long> out;
        for (long k = 1; k <= list->ListCount(); ++k) out.push_back(list->ItemData(k));
        return out;
    }
    Form f;
    MultiplierList* list = nullptr;
    int clicks = 0;
    int dblClicks = 0;
    std::vector<std::pair<long, int>> changes;
};

TEST(MultiplierList, NewEntriesTakeTheDefaultMultiplierAndTheirTags) {
    FormTestHost t;
    ListForm lf(t);
    auto& l = *lf.list;
    EXPECT_EQ(l.NewIndex(), 0);
    EXPECT_EQ(l.ListBackColor(), 0xFFFFFFu);
    EXPECT_EQ(l.FrameBackColor(), 0xC0C0C0u);
    l.AddItem("Office");  // no multiplier: the default, 1
    l.AddItem("Lobby", false, false, 3);
    l.AddItem("Store", false, false, 0);  // 0 is never a new entry's multiplier
    l.SetItemData(2, 17);
    ASSERT_EQ(l.ListCount(), 3);
    EXPECT_EQ(l.NewIndex(), 3);
    EXPECT_EQ(l.List(2), "Lobby");
    EXPECT_EQ(l.ItemData(2), 17);
    EXPECT_EQ(l.Multiplier(1), 1);
    EXPECT_EQ(l.Multiplier(2), 3);
    EXPECT_EQ(l.Multiplier(3), 1);
    EXPECT_EQ(lf.clicks, 0) << "unselected additions do not change the selection";
    // Entries are numbered from 1: 0 and ListCount + 1 are outside.
    for (long k : {0L, 4L}) {
        EXPECT_THROW(l.List(k), RuntimeError) << k;
        EXPECT_THROW(l.Multiplier(k), RuntimeError) << k;
        EXPECT_THROW(l.SetItemData(k, 1), RuntimeError) << k;
    }
    // Code may show a stored 0 (so the editor can mark it) but not a value past the range.
    l.SetMultiplier(1, 0);
    EXPECT_EQ(l.Multiplier(1), 0);
    EXPECT_THROW(l.SetMultiplier(1, 10000), RuntimeError);
    EXPECT_THROW(l.SetMultiplier(1, -2), RuntimeError);
    EXPECT_TRUE(lf.changes.empty()) << "code setting a multiplier raises no MultiplierChange";
    l.Clear();
    EXPECT_EQ(l.ListCount(), 0);
    EXPECT_EQ(l.NewIndex(), 0);
}

TEST(MultiplierList, DefaultAndRangeNeverAllowZero) {
    MultiplierList l("ZoneList1");
    EXPECT_EQ(l.DefaultMultiplier(), 1);
    EXPECT_THROW(l.DefaultMultiplier(0), RuntimeError);
    EXPECT_THROW(l.MultiplierRange(0, 10), RuntimeError);
    EXPECT_THROW(l.MultiplierRange(5, 4), RuntimeError);
    l.MultiplierRange(2, 10);
    EXPECT_EQ(l.DefaultMultiplier(), 2) << "the default moves into the new range";
    l.DefaultMultiplier(4);
    l.AddItem("A");
    EXPECT_EQ(l.Multiplier(1), 4);
}

TEST(MultiplierList, ABatchShowsAloneAsSelectedAndRemovalKeepsTheOrder) {
    FormTestHost t;
    ListForm lf(t);
    auto& l = *lf.list;
    lf.AddBatch({{"A", 11}, {"B", 12}, {"C", 13}});
    EXPECT_EQ(l.SelCount(), 3);
    lf.AddBatch({{"D", 14}});
    EXPECT_EQ(l.SelCount(), 1) << "a new batch clears the earlier selection";
    EXPECT_TRUE(l.Selected(4));
    EXPECT_GT(lf.clicks, 0);
    // Remove the middle of A, B, C: the others keep their order, tags and multipliers.
    l.SetMultiplier(3, 5);
    l.SetSelected(4, false);
    l.SetSelected(2, true);
    lf.clicks = 0;
    l.RemoveSelected();
    EXPECT_EQ(lf.Tags(), (std::vector<long>{11, 13, 14}));
    EXPECT_EQ(l.Multiplier(2), 5);
    EXPECT_EQ(l.SelCount(), 0);
    EXPECT_EQ(lf.clicks, 1);
    l.RemoveSelected();  // nothing selected: nothing changes, no Click
    EXPECT_EQ(l.ListCount(), 3);
    EXPECT_EQ(lf.clicks, 1);
}

TEST(MultiplierList, UserSelectsWithCtrlAndShiftAndDoubleClicks) {
    FormTestHost t;
    ListForm lf(t);
    auto& l = *lf.list;
    for (const char* s : {"A", "B", "C", "D", "E"}) l.AddItem(s);
    lf.f.Show();
    FormDriver d(lf.f);
    d.ClickEntry("ZoneList1", 2);
    EXPECT_EQ(d.Focused(), "ZoneList1");
    d.ClickEntry("ZoneList1", 4, vbShiftMask);
    EXPECT_EQ(l.SelCount(), 3);
    EXPECT_TRUE(l.Selected(2) && l.Selected(3) && l.Selected(4));
    d.ClickEntry("ZoneList1", 3, vbCtrlMask);
    EXPECT_FALSE(l.Selected(3));
    EXPECT_EQ(l.SelCount(), 2);
    EXPECT_EQ(lf.clicks, 3);
    d.ClickEntry("ZoneList1", 3, vbCtrlMask);
    d.ClickEntry("ZoneList1", 3, vbCtrlMask);
    lf.clicks = 0;
    d.ClickEntry("ZoneList1", 5);
    EXPECT_EQ(l.SelCount(), 1);
    EXPECT_EQ(lf.clicks, 1);
    d.ClickEntry("ZoneList1", 5);
    EXPECT_EQ(lf.clicks, 1) << "clicking the one selected entry again changes nothing";
    d.DblClickEntry("ZoneList1", 1);
    EXPECT_EQ(lf.dblClicks, 1);
    EXPECT_TRUE(l.Selected(1));
    EXPECT_EQ(d.ListContents("ZoneList1"), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    lf.f.Unload();
}

TEST(MultiplierList, UserEditsAMultiplierInPlace) {
    FormTestHost t;
    ListForm lf(t);
    auto& l = *lf.list;
    for (const char* s : {"A", "B", "C"}) l.AddItem(s);
    lf.f.Show();
    FormDriver d(lf.f);
    EXPECT_TRUE(d.EditMultiplier("ZoneList1", 2, " 12 "));
    EXPECT_EQ(d.Multipliers("ZoneList1"), (std::vector<int>{1, 12, 1}));
    EXPECT_TRUE(d.EditMultiplier("ZoneList1", 2, "12"));  // same value: changed is 0
    ASSERT_EQ(lf.changes.size(), 2u);
    EXPECT_EQ(lf.changes[0], std::make_pair(2L, 1));
    EXPECT_EQ(lf.changes[1], std::make_pair(2L, 0));
    // Refused texts leave the entry and raise nothing.
    for (const char* bad : {"0", "-3", "", "abc", "2.5", "10000", "7x", "99999999999"})
        EXPECT_FALSE(d.EditMultiplier("ZoneList1", 3, bad)) << bad;
    EXPECT_EQ(d.Multipliers("ZoneList1"), (std::vector<int>{1, 12, 1}));
    EXPECT_EQ(lf.changes.size(), 2u);
    // One value for every entry: index -1, changed counts the entries that changed.
    EXPECT_TRUE(d.SetAllMultipliers("ZoneList1", "12"));
    EXPECT_EQ(lf.changes.back(), std::make_pair(-1L, 2));
    EXPECT_EQ(d.Multipliers("ZoneList1"), (std::vector<int>{12, 12, 12}));
    EXPECT_FALSE(d.SetAllMultipliers("ZoneList1", "0"));
    // A disabled list takes no edit.
    l.SetEnabled(false);
    EXPECT_FALSE(l.UserEditMultiplier(1, "4"));
    EXPECT_FALSE(l.UserSelect(1));
    EXPECT_EQ(l.Multiplier(1), 12);
    lf.f.Unload();
}

TEST(MultiplierList, ColoursMarkFaultsUntilReset) {
    MultiplierList l("ZoneList1");
    l.SetListBackColor(vbRed);
    l.SetFrameBackColor(vbRed);
    EXPECT_EQ(l.ListBackColor(), 255u);
    EXPECT_EQ(l.FrameBackColor(), 255u);
    l.SetListBackColor(MultiplierList::kListBack);
    EXPECT_EQ(l.ListBackColor(), 0xFFFFFFu);
}

}  // namespace
}  // namespace m44::forms
