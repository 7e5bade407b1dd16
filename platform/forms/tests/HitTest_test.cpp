// Hit tests of the list and tree without a view: points map to the rows and nodes of the
// model's layout, points outside map to none, collapsed nodes take no row.
#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/FormTestHost.h"

namespace m44::forms {
namespace {

struct Point {
    float x, y;
    const char* key;  // "" for none
};

TEST(HitTest, ListRowsByViewMode) {
    testing::FormTestHost t;
    Form f(t.Host(), "frmList");
    auto& lv = f.Add<ListView>("lvw", 0, 0, 3000, 3000);
    lv.AddColumn("a", "Name", 1000);
    lv.AddColumn("b", "Size", 800);
    for (const char* k : {"A", "B", "C", "D"}) lv.Add(k, k);
    constexpr float R = ListView::kRowHeight, H = ListView::kHeaderHeight, I = ListView::kIconCell;
    struct Case {
        int view;
        bool hideHeaders;
        std::vector<Point> points;
    };
    const Case cases[] = {
        {lvwReport,
         false,
         {{10, 10, ""},  // on the header
          {10, H + 1, "A"},
          {1799, H + R - 1, "A"},  // last twip of the columns
          {1800, H + 1, ""},       // right of the columns
          {500, H + R, "B"},       // a row begins at its top
          {500, H + 3 * R + 10, "D"},
          {500, H + 4 * R + 10, ""},  // below the last row
          {-1, H + 1, ""}}},
        {lvwReport, true, {{10, 10, "A"}, {10, R + 1, "B"}}},
        {lvwList, false, {{10, 10, "A"}, {2999, 2 * R + 1, "C"}, {3000, 10, ""}, {10, 4 * R, ""}}},
        {lvwSmallIcon, false, {{10, R * 3.5f, "D"}}},
        // Icons: two cells a row fit into 3000 twips.
        {lvwIcon,
         false,
         {{10, 10, "A"},
          {I + 10, 10, "B"},
          {10, I + 10, "C"},
          {I + 10, I + 10, "D"},
          {2 * I + 10, 10, ""},
          {10, 2 * I + 10, ""}}},
    };
    for (const Case& c : cases) {
        lv.View(c.view).HideColumnHeaders(c.hideHeaders);
        for (const Point& p : c.points) {
            SCOPED_TRACE("view " + std::to_string(c.view) + " at " + std::to_string(p.x) + ", " +
                         std::to_string(p.y));
            ListItem* hit = lv.HitTest(p.x, p.y);
            EXPECT_EQ(hit ? hit->Key() : std::string(), p.key);
            // The bounds the driver clicks at agree with the hit test.
            if (hit) {
                EXPECT_TRUE(lv.ItemBounds(*hit).Contains(p.x, p.y));
            }
        }
    }
    // Sorting moves the rows.
    lv.View(lvwList).SortOrder(lvwDescending).Sorted(true);
    EXPECT_EQ(lv.HitTest(10, 10)->Key(), "D");
    lv.Remove("D");
    EXPECT_EQ(lv.HitTest(10, 10)->Key(), "C");
    EXPECT_EQ(lv.HitTest(10, 3 * ListView::kRowHeight + 1), nullptr);
}

TEST(HitTest, TreeNodesInDisplayOrder) {
    testing::FormTestHost t;
    Form f(t.Host(), "frmTree");
    auto& tv = f.Add<TreeView>("tvw", 0, 0, 2000, 3000);
    tv.AddRoot("P", "Project");
    tv.AddChild("P", "S", "Spaces");
    tv.AddChild("S", "S1", "Office");
    tv.AddChild("P", "W", "Walls");
    tv.AddRoot("L", "Library");
    constexpr float R = TreeView::kRowHeight;
    struct Case {
        std::vector<const char*> expanded;
        std::vector<const char*> rows;  // keys of rows 0, 1, ... and then nothing
    };
    const Case cases[] = {
        {{}, {"P", "L"}},
        {{"P"}, {"P", "S", "W", "L"}},
        {{"P", "S"}, {"P", "S", "S1", "W", "L"}},
        {{"S"}, {"P", "L"}},  // an expanded node inside a collapsed one stays hidden
    };
    for (const Case& c : cases) {
        for (Node* n : tv.AllNodes()) n->SetExpanded(false);
        for (const char* k : c.expanded) tv.Item(k).SetExpanded(true);
        for (size_t row = 0; row <= c.rows.size(); ++row) {
            SCOPED_TRACE(std::to_string(c.expanded.size()) + " expanded, row " +
                         std::to_string(row));
            Node* hit = tv.HitTest(100, static_cast<float>(row) * R + R / 2);
            EXPECT_EQ(hit ? hit->Key() : std::string(), row < c.rows.size() ? c.rows[row] : "");
            if (hit) {
                EXPECT_EQ(tv.NodeBounds(*hit).top, static_cast<int>(row * R));
            }
        }
        EXPECT_EQ(tv.HitTest(-1, 10), nullptr);
        EXPECT_EQ(tv.HitTest(2000, 10), nullptr) << "right of the control";
    }
    EXPECT_TRUE(tv.NodeBounds(tv.Item("S1")).Empty()) << "hidden while Spaces is collapsed";
}

TEST(HitTest, DriverRightClicksAtTheRowOfTheNode) {
    testing::FormTestHost t;
    Form f(t.Host(), "frmTree");
    auto& tv = f.Add<TreeView>("tvw", 0, 0, 2000, 3000);
    tv.AddRoot("P", "Project");
    tv.AddChild("P", "S", "Spaces");
    tv.Item("P").SetExpanded(true);
    tv.SetSelectedItem(&tv.Item("P"));
    f.Show();
    std::string hit;
    tv.OnMouseUp.Connect([&](int button, int, float x, float y) {
        if (Node* n = tv.HitTest(x, y); n && button == vbRightButton) hit = n->Key();
    });
    testing::FormDriver(f).RightClickNode("tvw", "S");
    EXPECT_EQ(hit, "S");
    EXPECT_EQ(tv.SelectedItem()->Key(), "P") << "a right click leaves the selection";
}

}  // namespace
}  // namespace m44::forms
