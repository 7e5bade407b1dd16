// Grid cell validation by rule and the bookmark helpers of unbound grids.
#include <gtest/gtest.h>

#include "app/input/GridHelpers.h"
#include "app/input/GridVal.h"
#include "app/input/tests/TestServices.h"

namespace m44::app {
namespace {

using testing::InputFixture;

// A form with one stored-cell grid whose cell edits go through the validator.
struct GridFixture : InputFixture {
    forms::Form form{ui.Host(), "frmWeather"};
    forms::DataGrid& grid = form.Add<forms::DataGrid>("grdTemps", 0, 0, 8000, 3000);
    clsGridVal val{s};
    int rule;
    std::vector<std::string> columns;

    GridFixture(int rule_, std::vector<std::string> row, int system = 0)
        : InputFixture(system), rule(rule_) {
        grid.DataMode(forms::dbgUnboundSt).AllowUpdate(true);
        for (std::size_t c = 0; c < row.size(); ++c) {
            grid.AddColumn("c" + std::to_string(c));
            grid.SetStoredCell(0, static_cast<int>(c), row[c]);
        }
        grid.ApproxCount(3);
        val.RegisterGrid(grid);
        grid.OnBeforeColUpdate.Connect(
            [this](int col, std::string&, int& cancel) { val.Validate(rule, col, cancel); });
        form.Show();
    }
    bool Edit(int column, const std::string& text) {
        forms::testing::FormDriver d(form);
        return d.EditCell("grdTemps", 0, column, text);
    }
    std::string Cell(int column) { return grid.CellText(0, column); }
    // Outlines are drawn 55 ms after the request.
    void LetTimersRun() {
        ui.Host().AdvanceClock(60);
        ui.Host().DoEvents();
    }
};

TEST(GridVal, RuleTwoUsesTheOwnersLimits) {
    struct Case {
        const char* text;
        bool accepted;
        const char* msg;
    };
    const Case cases[] = {{"0.04", false, "Value is too small (min =  .05)"},
                          {"2", true, ""},
                          {"0.05", true, ""},
                          {"2.5", false, "Value is too large (max =  2)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GridFixture f(2, {"Jan", "1"});
        f.val.Warn(false);
        f.val.Max(2);
        f.val.Min(0.05);
        EXPECT_EQ(f.Edit(1, c.text), c.accepted);
        EXPECT_EQ(f.Cell(1), c.accepted ? c.text : "1");
        if (!c.accepted) {
            EXPECT_EQ(f.val.Msg(), c.msg);
            EXPECT_EQ(f.ui.Backend().Beeps(), 1);
            EXPECT_TRUE(f.val.Outlines().empty());  // not before the timer
            f.LetTimersRun();
            EXPECT_EQ(f.val.Outlines().count({0, 1}), 1u);
        }
    }
}

TEST(GridVal, RuleOneKeepsTheWetBulbBelowTheDryBulb) {
    // A wet bulb above its dry bulb is lowered to it.
    GridFixture f(1, {"Jan", "90", "96"});
    f.val.Warn(false);
    EXPECT_TRUE(f.Edit(1, "95"));
    EXPECT_EQ(f.Cell(2), "95");
    EXPECT_EQ(f.status.Current(), "Wetbulb temp. value changed ");
    f.LetTimersRun();
    EXPECT_EQ(f.val.Outlines().count({0, 2}), 1u);

    // A wet bulb typed above the dry bulb is refused.
    GridFixture g(1, {"Jan", "95", "70"});
    g.val.Warn(false);
    EXPECT_FALSE(g.Edit(2, "96"));
    EXPECT_EQ(g.val.Msg(), "Wetbulb temp. must be less than or equal to Drybulb temp. ");
    EXPECT_EQ(g.Cell(2), "70");

    // Below the lowest possible wet bulb (54.7 F for dry air at 95 F) it is refused too.
    EXPECT_FALSE(g.Edit(2, "50"));
    EXPECT_EQ(g.val.Msg(), "Wetbulb temp. must be greater than or equal to 54.7");

    // A wet bulb below the lowest possible one is raised to it.
    GridFixture h(1, {"Jan", "60", "40"});
    h.val.Warn(false);
    EXPECT_TRUE(h.Edit(1, "95"));
    EXPECT_NEAR(ParseNumber(h.Cell(2)), 54.73, 0.02);
}

TEST(GridVal, RuleOneDryBulbLimitsWithWarningAndRollBack) {
    GridFixture f(1, {"Jan", "20", "15"});
    f.ui.Boxes().Expect(
        "Drybulb temp. must be greater than or equal to -50.0\r\nRestoring previous value.");
    EXPECT_FALSE(f.Edit(1, "-60"));
    EXPECT_EQ(f.Cell(1), "20");
    EXPECT_EQ(f.ui.Boxes().History().back().buttons, vbCritical);

    GridFixture g(1, {"Jan", "20", "15"});
    g.ui.Boxes().Expect("Numeric input required.");
    g.val.Msg("before");
    EXPECT_FALSE(g.Edit(1, "warm"));
    EXPECT_EQ(g.val.Msg(), "before");
}

TEST(GridVal, RuleThreeCascadesDependentCells) {
    // Lowering the maximum dry bulb below the minimum moves the minimum with it.
    GridFixture f(3, {"Jan", "90", "70", "75", "60"});
    f.val.Warn(false);
    EXPECT_TRUE(f.Edit(1, "65"));
    EXPECT_EQ(ParseNumber(f.Cell(2)), 65);
    EXPECT_EQ(ParseNumber(f.Cell(3)), 65);  // the coincident wet bulb follows as well
    EXPECT_LE(ParseNumber(f.Cell(4)), 65);
    f.LetTimersRun();
    EXPECT_FALSE(f.val.Outlines().empty());

    GridFixture g(3, {"Jan", "90", "70", "75", "60"});
    g.val.Warn(false);
    EXPECT_FALSE(g.Edit(4, "72"));
    EXPECT_EQ(g.val.Msg(), "Wetbulb temp. must be less than or equal to minimum Drybulb temp. ");
}

TEST(GridVal, RuleThreeRefusesEachColumnOutsideItsRange) {
    // The day's maximum dry bulb within -50 to 140 F, the minimum dry bulb from -51 F up to
    // the maximum, the coincident wet bulb from the driest air's wet bulb (54.7 F at 95 F)
    // up to the maximum dry bulb. A refused value leaves the cell as it was.
    struct Case {
        int column;
        const char* text;
        const char* msg;
    };
    const Case cases[] = {
        {1, "-60", "Wetbulb temp. must be greater than or equal to -50.0"},
        {1, "150", "Wetbulb temp. must be less than or equal to 140.0"},
        {2, "-60", "Wetbulb temp. must be greater than or equal to -51.0"},
        {2, "96", "Wetbulb temp. must be less than or equal to maximum Drybulb temp. "},
        {3, "50", "Wetbulb temp. must be greater than or equal to 54.7"},
        {3, "96", "Wetbulb temp. must be less than or equal to maximum Drybulb temp. "},
    };
    const std::vector<std::string> row = {"Jan", "95", "70", "75", "60"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + ": " + c.text);
        GridFixture f(3, row);
        f.val.Warn(false);
        EXPECT_FALSE(f.Edit(c.column, c.text));
        EXPECT_EQ(f.val.Msg(), c.msg);
        EXPECT_EQ(f.Cell(c.column), row[static_cast<std::size_t>(c.column)]);
        EXPECT_EQ(f.ui.Backend().Beeps(), 1);
        f.LetTimersRun();
        EXPECT_EQ(f.val.Outlines().count({0, c.column}), 1u);
    }
}

TEST(GridVal, RuleThreeRaisesAWetBulbBelowTheDriestAirs) {
    // The wet bulb of air without moisture at sea level (from the saturation pressure over
    // water): 54.73 F at 95 F dry bulb, 43.52 F at 70 F. A wet bulb below it is raised.
    struct Case {
        std::vector<std::string> row;
        int column;
        const char* text;
        int raised;
        double wetBulb;
        const char* status;
    };
    const Case cases[] = {
        {{"Jan", "90", "60", "40", "38"},
         1,
         "95",
         3,
         54.73,
         "Maximum Wetbulb temp. value changed "},
        {{"Jan", "95", "60", "75", "40"},
         2,
         "70",
         4,
         43.52,
         "Minimum Wetbulb temp. value changed "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + ": " + c.text);
        GridFixture f(3, c.row);
        f.val.Warn(false);
        EXPECT_TRUE(f.Edit(c.column, c.text));
        EXPECT_NEAR(ParseNumber(f.Cell(c.raised)), c.wetBulb, 0.05);
        EXPECT_EQ(f.status.Current(), c.status);
        f.LetTimersRun();
        EXPECT_EQ(f.val.Outlines().count({0, c.raised}), 1u);
    }
}

TEST(GridHelpers, BookmarksAndCells) {
    GridCounts g{12, 2};
    struct Case {
        forms::Bookmark bm;
        int offset;
        int row;
    };
    const Case cases[] = {{std::nullopt, -1, 11}, {std::nullopt, 1, 0}, {" 5", 0, 5},
                          {" 5", 2, 7},           {" 11", 1, -9999},    {" 0", -1, -9999}};
    for (const Case& c : cases) EXPECT_EQ(RowFromBookmark(g, c.bm, c.offset), c.row);
    EXPECT_EQ(BookmarkFromRow(3), forms::Bookmark(" 3"));
    EXPECT_EQ(BookmarkAtOffset(g, " 3", 1), forms::Bookmark(" 4"));
    EXPECT_EQ(BookmarkAtOffset(g, " 11", 1), std::nullopt);

    GridArray data(12, std::vector<std::optional<std::string>>(2));
    EXPECT_TRUE(SetGridCell(g, " 4", 1, std::string("55.0"), data));
    EXPECT_EQ(GetGridCell(g, " 4", 1, data), std::optional<std::string>("55.0"));
    EXPECT_EQ(GetGridCell(g, " 4", 2, data), std::nullopt);  // column == g_nGridCols
    EXPECT_FALSE(SetGridCell(g, std::nullopt, 0, std::string("x"), data));

    EXPECT_EQ(RowFromBookmarkInRange(std::nullopt, 1, 11), 12);
    EXPECT_EQ(RowFromBookmarkInRange(std::nullopt, 0, 11), -1);
    EXPECT_EQ(RowFromBookmarkInRange(" 12", 0, 11), -2000);
    EXPECT_EQ(RowFromBookmarkInRange(" 3", 0, 11), 3);
}

TEST(GridHelpers, RefreshRowWithoutCurrentRowDoesNothing) {
    InputFixture f;
    forms::Form form(f.ui.Host(), "frmPlant");
    auto& grid = form.Add<forms::DataGrid>("grd", 0, 0, 4000, 3000);
    grid.DataMode(forms::dbgUnboundSt);
    grid.AddColumn("a");
    grid.ApproxCount(3);
    int moves = 0;
    bool eventsSeen = true;
    grid.OnRowColChange.Connect([&](const forms::Bookmark&, int) {
        ++moves;
        eventsSeen = eventsSeen && f.s.g_bEventsEnabled;
    });
    RefreshGridRow(f.s, grid);
    EXPECT_EQ(moves, 0);
    grid.SetRow(1);
    moves = 0;
    RefreshGridRow(f.s, grid);
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_TRUE(f.s.g_bEventsEnabled);
}

}  // namespace
}  // namespace m44::app
