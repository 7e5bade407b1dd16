// The plain grid's model and the Printer object over the recording back end.
#include "platform/forms/Grid.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/forms/Printer.h"
#include "platform/runtime/Error.h"

namespace m44::forms {
namespace {

TEST(Grid, CellsKeepTheirTextWhenTheGridGrowsAndShrinks) {
    Grid g("Grid1");
    g.FixedRows(0).FixedCols(0).Cols(3).Rows(1);
    g.SetTextMatrix(0, 2, "head");
    g.Rows(3);
    g.SetRow(2);
    g.SetCol(1);
    g.SetText("cell");
    EXPECT_EQ(g.TextMatrix(2, 1), "cell");
    EXPECT_EQ(g.TextMatrix(0, 2), "head");
    g.FixedRows(1);
    g.FixedCols(2);
    g.Rows(1 + 1);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Row(), 1);  // the current row follows the shrink
    EXPECT_EQ(g.TextMatrix(0, 2), "head");
}

TEST(Grid, OutOfRangeRaises) {
    Grid g("Grid1");  // 2 x 2 with one fixed row and column, as the classic default
    struct Case {
        const char* what;
        std::function<void()> f;
        long err;
    } cases[] = {
        {"row", [&] { g.SetRow(2); }, errSubscript},
        {"cell", [&] { (void)g.TextMatrix(0, 5); }, errSubscript},
        {"fixed rows = rows", [&] { g.FixedRows(2); }, errInvalidPropertyValue},
        {"rows below fixed", [&] { g.Rows(0); }, errInvalidPropertyValue},
        {"top row in the fixed part", [&] { g.SetTopRow(0); }, errInvalidPropertyValue},
        {"alignment", [&] { g.SetColAlignment(0, 7); }, errInvalidPropertyValue},
    };
    for (auto& c : cases) {
        try {
            c.f();
            ADD_FAILURE() << c.what << " did not raise";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), c.err) << c.what;
        }
    }
}

TEST(Grid, HeadlessTextWidthGrowsWithCharactersAndSize) {
    Font courier{"courier new", 8};
    EXPECT_EQ(TextWidthTwips(courier, ""), 0);
    EXPECT_EQ(TextWidthTwips(courier, "abcd"), 4 * 96);  // 0.6 em of 160 twips each
    EXPECT_EQ(TextWidthTwips(courier, "\xc2\xa9"), 96);  // one character in two UTF-8 bytes
    Font big = courier;
    big.Size = 16;
    EXPECT_EQ(TextWidthTwips(big, "abcd"), 2 * TextWidthTwips(courier, "abcd"));
}

TEST(Printer, PositionsMoveAsTheClassicPrintStatementMovesThem) {
    RecordingPrintBackend rec;
    Printer p(rec);
    p.SetOrientation(vbPRORLandscape);
    EXPECT_EQ(p.ScaleHeight(), 12240);
    p.SetFontName("courier new");
    p.SetFontSize(10);
    p.SetCurrentX(720);
    p.SetCurrentY(720);
    p.PrintText("ab");
    EXPECT_EQ(p.CurrentX(), 720 + p.TextWidth("ab"));
    EXPECT_EQ(p.CurrentY(), 720);
    p.PrintLine("cd");
    EXPECT_EQ(p.CurrentX(), 0);
    EXPECT_EQ(p.CurrentY(), 720 + p.TextHeight());
    p.NewPage();
    p.PrintLine("page two");
    p.EndDoc();
    ASSERT_EQ(rec.Texts().size(), 3u);
    EXPECT_EQ(rec.Texts()[1].x, 720 + p.TextWidth("ab"));
    EXPECT_EQ(rec.Texts()[2].page, 2);
    EXPECT_EQ(rec.Texts()[2].y, 0);
    EXPECT_EQ(rec.Documents(), 1);
}

}  // namespace
}  // namespace m44::forms
