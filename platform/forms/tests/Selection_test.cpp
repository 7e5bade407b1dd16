// Every list that selects several rows takes a user's Ctrl and Shift as the desktop's lists
// do: for each such kind and every anchor and clicked row, Shift+click selects exactly the
// rows between them, Ctrl+Shift+click adds them, and a Ctrl+click moves the anchor.
#include "platform/forms/Selection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/MultiplierList.h"
#include "platform/forms/testing/FormTestHost.h"

namespace m44::forms {
namespace {

using testing::FormTestHost;

constexpr int kRows = 6;

// One kind of list of several rows on a form of its own: a user's click on a row (from 0)
// with the keys held, and what the list then holds selected.
struct SeveralRows {
    std::function<bool(int row, int shift)> click;
    std::function<std::vector<bool>()> selected;
};

struct Kind {
    const char* name;
    std::function<SeveralRows(Form&)> make;
};

std::vector<Kind> Kinds() {
    return {
        {"ListBox (extended)",
         [](Form& f) {
             auto& l = f.Add<ListBox>("lbSpaces", 0, 0, 3000, 3000).MultiSelect(2);
             for (int i = 0; i < kRows; ++i) l.AddItem("Space " + std::to_string(i));
             return SeveralRows{[&l](int r, int s) { return l.UserSelect(r, s); },
                                [&l] {
                                    std::vector<bool> v;
                                    for (int i = 0; i < l.ListCount(); ++i)
                                        v.push_back(l.Selected(i));
                                    return v;
                                }};
         }},
        {"ListView (multi-select)",
         [](Form& f) {
             auto& l = f.Add<ListView>("ListView1", 0, 0, 3000, 3000).MultiSelect(true);
             for (int i = 0; i < kRows; ++i) l.Add("K" + std::to_string(i), "Item");
             return SeveralRows{[&l](int r, int s) { return l.UserClickItem(*l.Items()[r], s); },
                                [&l] {
                                    std::vector<bool> v;
                                    for (const auto& it : l.Items()) v.push_back(it->Selected());
                                    return v;
                                }};
         }},
        {"MultiplierList",
         [](Form& f) {
             auto& l = f.Add<MultiplierList>("ZoneList1", 0, 0, 3000, 3000);
             l.PrepareAdd();
             for (int i = 0; i < kRows; ++i) l.AddItem("Space " + std::to_string(i), false, i == 0);
             return SeveralRows{[&l](int r, int s) { return l.UserSelect(r + 1, s); },
                                [&l] {
                                    std::vector<bool> v;
                                    for (long k = 1; k <= l.ListCount(); ++k)
                                        v.push_back(l.Selected(k));
                                    return v;
                                }};
         }},
    };
}

std::vector<bool> Range(int a, int b, std::vector<bool> also = std::vector<bool>(kRows)) {
    for (int i = 0; i < kRows; ++i)
        also[i] = also[i] || (i >= std::min(a, b) && i <= std::max(a, b));
    return also;
}

TEST(ExtendedSelection, ShiftSelectsFromTheAnchorInEveryListOfSeveralRows) {
    FormTestHost t;
    for (const Kind& kind : Kinds())
        for (int anchor = 0; anchor < kRows; ++anchor)
            for (int target = 0; target < kRows; ++target) {
                SCOPED_TRACE(std::string(kind.name) + " anchor " + std::to_string(anchor) +
                             " target " + std::to_string(target));
                Form f(t.Host(), "frmList");
                SeveralRows list = kind.make(f);
                ASSERT_TRUE(list.click(anchor, 0));
                EXPECT_EQ(list.selected(), Range(anchor, anchor));
                ASSERT_TRUE(list.click(target, vbShiftMask));
                EXPECT_EQ(list.selected(), Range(anchor, target)) << "Shift+click";
                // The anchor stays where the plain click put it.
                const int other = (target + 2) % kRows;
                list.click(other, vbShiftMask);
                EXPECT_EQ(list.selected(), Range(anchor, other)) << "a second Shift+click";
                // Ctrl+click turns one row over and anchors there; Ctrl+Shift adds a range.
                list.click(target, vbCtrlMask);
                std::vector<bool> toggled = Range(anchor, other);
                toggled[target] = !toggled[target];
                EXPECT_EQ(list.selected(), toggled) << "Ctrl+click";
                list.click(anchor, vbCtrlMask | vbShiftMask);
                EXPECT_EQ(list.selected(), Range(target, anchor, toggled)) << "Ctrl+Shift+click";
                // A plain click selects its row alone again.
                list.click(other, 0);
                EXPECT_EQ(list.selected(), Range(other, other)) << "a plain click";
            }
}

// The rule's edges: a Shift+click before any anchor, or after the anchor's row went away,
// selects the clicked row and anchors there; a row outside the list changes nothing.
TEST(ExtendedSelection, AnAnchorOutsideTheListCountsAsTheClickedRow) {
    for (int anchor : {-1, kRows, kRows + 3})
        for (int row = 0; row < kRows; ++row) {
            int a = anchor;
            EXPECT_EQ(ExtendedClick(std::vector<bool>(kRows, true), a, row, vbShiftMask),
                      Range(row, row));
            EXPECT_EQ(a, row);
        }
    int a = 2;
    const std::vector<bool> some = Range(1, 3);
    for (int row : {-1, kRows}) EXPECT_EQ(ExtendedClick(some, a, row, 0), some);
    EXPECT_EQ(a, 2);
}

}  // namespace
}  // namespace m44::forms
