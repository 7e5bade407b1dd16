// Tree, list view, toolbar, status bar and the unbound grid, filled and worked by a user.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/testing/FormTestHost.h"

namespace m44::forms {
namespace {

using testing::FormDriver;
using testing::FormTestHost;

TEST(TreeView, StructureKeysAndUserEvents) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& il = f.Add<ImageList>("ilTree", 0, 0, 0, 0);
    il.Add("folder", "icons/folder.png");
    il.Add("item", "icons/item.png");
    auto& tv = f.Add<TreeView>("tvw", 0, 0, 3000, 3000).UseImageList(il);
    tv.AddRoot("P", "Project", "folder");
    tv.AddChild("P", "S", "Spaces", "folder");
    tv.AddChild("S", "S1", "Office 1", "item");
    tv.Add("S1", tvwPrevious, "S0", "Lobby", "item");
    tv.AddChild("P", "W", "Walls", "folder");
    EXPECT_EQ(tv.Item("S").Child()->Key(), "S0");
    EXPECT_EQ(tv.Item("S0").Next()->Key(), "S1");
    EXPECT_EQ(tv.Item("S1").FullPath(), "Project\\Spaces\\Office 1");
    EXPECT_EQ(tv.Item("W").Previous()->Key(), "S");
    EXPECT_EQ(il.Find(tv.Item("S1").Image())->Picture, "icons/item.png");
    struct {
        const char* key;
        long err;
    } bad[] = {{"S", errKeyNotUnique}, {"nope", errElementNotFound}};
    for (auto& b : bad) {
        try {
            if (b.err == errKeyNotUnique)
                tv.AddRoot(b.key, "x");
            else
                tv.Item(b.key);
            ADD_FAILURE() << b.key;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), b.err) << b.key;
        }
    }

    std::vector<std::string> log;
    tv.OnNodeClick.Connect([&](Node& n) { log.push_back("click " + n.Key()); });
    tv.OnExpand.Connect([&](Node& n) {
        log.push_back("expand " + n.Key());
        if (n.Key() == "W" && n.Children() == 0) tv.AddChild("W", "W1", "Brick");  // lazy fill
    });
    f.Show();
    FormDriver d(f);
    d.ClickNode("tvw", "S1");
    d.ToggleNode("tvw", "W");
    EXPECT_EQ(tv.SelectedItem()->Key(), "S1");
    EXPECT_TRUE(tv.Item("W").Expanded());
    EXPECT_EQ(tv.Item("W").Child()->Text(), "Brick");
    EXPECT_EQ(log, (std::vector<std::string>{"click S1", "expand W"}));
    tv.Remove("S");
    EXPECT_EQ(tv.Count(), 3);
    EXPECT_EQ(tv.SelectedItem(), nullptr) << "the removed branch held the selection";
}

TEST(ListView, SortByColumnAndClicks) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& lv = f.Add<ListView>("lvw", 0, 0, 5000, 3000).View(lvwReport);
    lv.AddColumn("name", "Name", 2000);
    lv.AddColumn("area", "Area", 1000, lvwColumnRight);
    struct {
        const char* key;
        const char* name;
        const char* area;
    } rows[] = {{"k1", "office", "300"}, {"k2", "Lobby", "120"}, {"k3", "conference", "450"}};
    for (auto& r : rows) lv.Add(r.key, r.name).SetSubItems(1, r.area);
    lv.OnColumnClick.Connect([&](ColumnHeader& c) {
        // The classic handler: sort by the clicked column, flipping the order on a repeat.
        if (lv.Sorted() && lv.SortKey() == c.Index - 1) lv.SortOrder(1 - lv.SortOrder());
        lv.SortKey(c.Index - 1).Sorted(true);
    });
    std::string clicked;
    lv.OnItemClick.Connect([&](ListItem& i) { clicked = i.Key(); });
    f.Show();
    FormDriver d(f);
    struct {
        int column;
        std::vector<std::string> order;
    } sorts[] = {
        {1, {"conference", "Lobby", "office"}},
        {1, {"office", "Lobby", "conference"}},
        {2, {"conference", "office", "Lobby"}},  // by area, still descending
    };
    for (auto& s : sorts) {
        d.ClickColumn("lvw", s.column);
        EXPECT_EQ(d.ListContents("lvw"), s.order) << "column " << s.column;
    }
    lv.SortOrder(lvwAscending);
    EXPECT_EQ(lv.Item(1).Key(), "k2");
    EXPECT_EQ(lv.Item("k3").Index(), 3);
    d.ClickItem("lvw", "k1");
    EXPECT_EQ(clicked, "k1");
    EXPECT_EQ(lv.SelectedItem()->Text(), "office");
    lv.Add("k4", "atrium").SetSubItems(1, "200");
    EXPECT_EQ(lv.Item(2).Key(), "k4") << "items added to a sorted view take their place";
}

// A multi-select list keeps several rows selected; its selected item is the row last made
// so while that row stays selected. A single-select list keeps one row.
TEST(ListView, MultiSelectKeepsRowsAndTheSelectedItem) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& lv = f.Add<ListView>("lvw", 0, 0, 5000, 3000).View(lvwReport);
    for (const char* k : {"a", "b", "c", "d"}) lv.Add(k, k);
    auto selected = [&] {
        std::string out;
        for (ListItem* i : lv.SelectedItems()) out += i->Key();
        return out;
    };

    lv.Item("c").SetSelected(true);
    lv.Item("a").SetSelected(true);
    EXPECT_EQ(selected(), "a") << "single select: one row";
    EXPECT_EQ(lv.SelectedItem(), &lv.Item("a"));

    lv.MultiSelect(true);
    lv.SetSelectedItem(&lv.Item("c"));
    lv.Item("a").SetSelected(true);
    lv.Item("d").SetSelected(true);
    EXPECT_EQ(selected(), "acd");
    EXPECT_EQ(lv.SelectedItem(), &lv.Item("c")) << "adding rows keeps the selected item";
    lv.Item("c").SetSelected(false);
    EXPECT_EQ(lv.SelectedItem(), &lv.Item("a")) << "then the first selected row";
    EXPECT_TRUE(lv.UserClickItem(lv.Item("b"), vbCtrlMask));
    EXPECT_EQ(selected(), "abd");
    EXPECT_EQ(lv.SelectedItem(), &lv.Item("b")) << "a Ctrl click makes the row the selected one";
    lv.Remove("b");
    EXPECT_EQ(lv.SelectedItem(), &lv.Item("a"));
    EXPECT_TRUE(lv.UserClickItem(lv.Item("d")));
    EXPECT_EQ(selected(), "d") << "a plain click selects the row alone";
    lv.SetSelectedItem(&lv.Item("a"));
    EXPECT_EQ(selected(), "a");
}

TEST(Toolbar, CheckAndGroupButtons) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& tb = f.Add<Toolbar>("tbr", 0, 0, 5000, 400).Align(vbAlignTop);
    tb.AddButton("new", {}, tbrDefault, 1).ToolTipText = "New project";
    tb.AddButton("sep", {}, tbrSeparator);
    tb.AddButton("grid", {}, tbrCheck);
    tb.AddButton("v1", {}, tbrButtonGroup);
    tb.AddButton("v2", {}, tbrButtonGroup);
    std::vector<std::string> pressed;
    tb.OnButtonClick.Connect([&](ToolButton& b) { pressed.push_back(b.Key); });
    f.Show();
    FormDriver d(f);
    d.ClickToolButton("tbr", "grid");
    d.ClickToolButton("tbr", "v1");
    d.ClickToolButton("tbr", "v2");
    EXPECT_TRUE(tb.Button("grid").Value);
    EXPECT_FALSE(tb.Button("v1").Value);
    EXPECT_TRUE(tb.Button("v2").Value);
    tb.SetButtonEnabled("new", false);
    EXPECT_FALSE(tb.UserClickButton("new"));
    EXPECT_EQ(pressed, (std::vector<std::string>{"grid", "v1", "v2"}));
}

TEST(AlignedBars, FollowTheClientArea) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    f.ClientSize(9000, 6000);
    auto& tb = f.Add<Toolbar>("tbr", 0, 0, 100, 420);
    auto& sb = f.Add<StatusBar>("sbr", 0, 0, 100, 300);
    tb.Align(vbAlignTop);
    sb.Align(vbAlignBottom);
    f.UserResize(12000, 8000);
    EXPECT_EQ(tb.Width(), 12000);
    EXPECT_EQ(sb.Top(), 8000 - 300);
    sb.AddPanel("msg", "Ready");
    sb.AddPanel("time", {}, sbrTime);
    EXPECT_EQ(sb.PanelDisplayText(1), "Ready");
    EXPECT_EQ(sb.PanelDisplayText(2).size(), 5u);
}

// Grid rows live in the form's own array, as unbound grids keep them.
struct GridFixture {
    FormTestHost t;
    Form f{t.Host(), "frmGrid"};
    DataGrid& g = f.Add<DataGrid>("grd", 0, 0, 4000, 2000);
    std::vector<std::vector<std::string>> data{
        {"Jan", "90", "70"}, {"Feb", "92", "71"}, {"Mar", "95", "75"}};
    std::vector<std::string> log;

    explicit GridFixture(int mode) {
        g.DataMode(mode);
        g.AddColumn("Month");
        g.AddColumn("DB").FetchStyle = true;
        g.AddColumn("WB");
        g.Column(0).Locked = true;
        g.ApproxCount(static_cast<long>(data.size()));
        g.OnClassicRead.Connect([this](const Bookmark& bm, int col, std::string& v) {
            v = data.at(std::stol(*bm)).at(col);
        });
        g.OnClassicWrite.Connect([this](Bookmark& bm, int col, const std::string& v) {
            log.push_back("write " + *bm + "," + std::to_string(col) + "=" + v);
            data.at(std::stol(*bm)).at(col) = v;
        });
        g.OnUnboundReadData.Connect([this](RowBuffer& rb, const Bookmark& start, bool) {
            long first = start ? std::stol(*start) + 1 : 0;
            int n = 0;
            for (; n < rb.RowCount() && first + n < static_cast<long>(data.size()); ++n) {
                for (int c = 0; c < 3; ++c) rb.Value(n, c) = data[first + n][c];
                rb.RowBookmark(n) = StrBookmark(first + n);
            }
            rb.SetRowCount(n);
        });
        g.OnUnboundWriteData.Connect([this](RowBuffer& rb, Bookmark& where) {
            for (int c = 0; c < rb.ColumnCount(); ++c)
                if (rb.Value(0, c)) {
                    log.push_back("write " + *where + "," + std::to_string(c) + "=" +
                                  *rb.Value(0, c));
                    data.at(std::stol(*where)).at(c) = *rb.Value(0, c);
                }
        });
        // The wet bulb may not exceed the dry bulb of its row.
        g.OnBeforeColUpdate.Connect([this](int col, std::string&, int& cancel) {
            log.push_back("BeforeColUpdate " + std::to_string(col));
            if (col == 2 && std::stod(g.ColumnText(2)) > std::stod(g.ColumnText(1))) cancel = 1;
        });
        g.OnAfterColEdit.Connect(
            [this](int col) { log.push_back("AfterColEdit " + std::to_string(col)); });
        g.OnFetchCellStyle.Connect([this](int, int, const Bookmark& bm, int col, CellStyle& s) {
            if (std::stod(g.CellText(g.RowOfBookmark(bm), col)) > 94) s.BackColor = vbRed;
        });
        f.Show();
    }
};

class GridModes : public ::testing::TestWithParam<int> {};

TEST_P(GridModes, EditCancelAndRowWrite) {
    GridFixture fx(GetParam());
    FormDriver d(fx.f);
    EXPECT_EQ(d.GridCell("grd", 1, 0), "Feb");
    EXPECT_FALSE(d.EditCell("grd", 1, 0, "Xxx")) << "a locked column refuses edits";
    EXPECT_FALSE(d.EditCell("grd", 1, 2, "99")) << "wet bulb above dry bulb";
    EXPECT_EQ(d.GridCell("grd", 1, 2), "71") << "the previous value is back";
    EXPECT_TRUE(d.EditCell("grd", 1, 2, "80"));
    EXPECT_EQ(d.GridCell("grd", 1, 2), "80") << "the pending edit shows";
    EXPECT_EQ(fx.data[1][2], "71") << "not yet written: the row is still current";
    d.SelectCell("grd", 2, 1);
    EXPECT_EQ(fx.data[1][2], "80") << "leaving the row writes it";
    EXPECT_EQ(fx.log,
              (std::vector<std::string>{"BeforeColUpdate 2", "AfterColEdit 2", "BeforeColUpdate 2",
                                        "AfterColEdit 2", "write  1,2=80"}));
    EXPECT_EQ(fx.g.CellStyleOf(2, 1).BackColor, vbRed);
    EXPECT_EQ(fx.g.CellStyleOf(1, 1).BackColor, vbWindowBackground);
    EXPECT_EQ(fx.g.CellStyleOf(2, 2).BackColor, vbWindowBackground) << "column without FetchStyle";
}

TEST_P(GridModes, RefusedWriteShowsTheStoredValue) {
    GridFixture fx(GetParam());
    // The form refuses to store row 2 (as when its data array has no such element).
    fx.g.OnClassicWrite.DisconnectAll();
    fx.g.OnUnboundWriteData.DisconnectAll();
    fx.g.OnClassicWrite.Connect([](Bookmark& bm, int, const std::string&) { bm.reset(); });
    fx.g.OnUnboundWriteData.Connect([](RowBuffer&, Bookmark& where) { where.reset(); });
    int afterUpdates = 0;
    fx.g.OnAfterUpdate.Connect([&] { ++afterUpdates; });
    FormDriver d(fx.f);
    EXPECT_TRUE(d.EditCell("grd", 2, 1, "99"));
    EXPECT_FALSE(fx.g.Update());
    EXPECT_TRUE(fx.g.LastWriteFailed());
    EXPECT_EQ(d.GridCell("grd", 2, 1), "95") << "the refused value is not shown as kept";
    EXPECT_EQ(afterUpdates, 0);
}

INSTANTIATE_TEST_SUITE_P(Unbound, GridModes, ::testing::Values(dbgUnboundAp, dbgUnbound));

TEST(Grid, RowIsRelativeToFirstVisibleRowAndChangesReportTheLastCell) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& g = f.Add<DataGrid>("grd", 0, 0, 3000, 285 + 225 * 4).DataMode(dbgUnboundSt);
    g.AddColumn("A");
    g.AddColumn("B");
    g.ApproxCount(24);
    std::vector<std::pair<std::string, int>> changes;
    g.OnRowColChange.Connect(
        [&](const Bookmark& last, int col) { changes.emplace_back(last.value_or("Null"), col); });
    f.Show();
    EXPECT_EQ(g.VisibleRows(), 4);
    g.UserSelectCell(10, 1);
    EXPECT_EQ(g.FirstRow(), 7);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.RowTop(3), 285 + 3 * 225);
    g.SetRow(0);
    EXPECT_EQ(g.AbsoluteRow(), 7);
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, int>>{{"Null", 0}, {" 10", 1}}));
    EXPECT_TRUE(g.UserEditCell(7, 0, "x"));
    EXPECT_TRUE(g.Update());
    EXPECT_EQ(g.StoredCell(7, 0), "x");
}

// A checklist column: a click on an entry's text or an arrow key makes it current (its focus
// shows its panel) and leaves every tick alone; the tick box and Space tick an optional entry,
// never an always-included one. Hidden and disabled entries are passed over.
TEST(ChecklistEntry, TextAndArrowsMakeCurrentOnlyTheTickBoxTicks) {
    FormTestHost t;
    Form f(t.Host(), "frmT");
    auto& column = f.AddArray<ChecklistEntry>("chk");
    for (int i = 0; i < 5; ++i) column.Add(i, 120, 288 * (1 + i), 1700, 270);
    auto& beside = f.Add<ChecklistEntry>("other", 3000, 288, 1700, 270);
    column[0].Value(1);
    column[1].Kind(2);  // always included
    column[2].SetVisible(false);
    column[4].SetEnabled(false);
    std::vector<int> focused;
    for (int i = 0; i < 5; ++i)
        column[i].OnGotFocus.Connect([&focused, i] { focused.push_back(i); });
    f.Show();
    focused.clear();

    EXPECT_TRUE(column[1].UserClickCaption());
    EXPECT_TRUE(column[1].HasFocus());
    EXPECT_EQ(column[1].Value(), 1);
    EXPECT_TRUE(column[0].UserClickCaption());
    EXPECT_EQ(column[0].Value(), 1) << "a click on the text changed the tick";
    EXPECT_TRUE(column[1].UserClick());
    EXPECT_EQ(column[1].Value(), 1) << "an always-included entry was cleared";

    column[0].SetFocus();
    column[0].UserKeyCode(40);  // Down
    EXPECT_TRUE(column[1].HasFocus());
    column[1].UserKeyCode(40);  // over the hidden entry
    EXPECT_TRUE(column[3].HasFocus());
    column[3].UserKeyCode(39);  // Right: the disabled last entry is passed over, nothing below
    EXPECT_TRUE(column[3].HasFocus());
    column[3].UserKeyCode(38);  // Up
    EXPECT_TRUE(column[1].HasFocus());
    column[1].UserKeyCode(37);  // Left
    EXPECT_TRUE(column[0].HasFocus());
    column[0].UserKeyCode(38);  // nothing above; the entry of the other column is not reached
    EXPECT_TRUE(column[0].HasFocus());
    EXPECT_FALSE(beside.HasFocus());
    EXPECT_EQ(focused, (std::vector<int>{1, 0, 1, 0, 1, 3, 1, 0}));
    EXPECT_EQ(column[0].Value(), 1);
    EXPECT_EQ(column[3].Value(), 0);

    column[0].UserKey(' ');
    EXPECT_EQ(column[0].Value(), 0);
    EXPECT_TRUE(column[0].UserClick());
    EXPECT_EQ(column[0].Value(), 1);
}

}  // namespace
}  // namespace m44::forms
