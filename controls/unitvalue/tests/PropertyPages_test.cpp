// The unit-value control's property pages worked headless.
#include "controls/unitvalue/PropertyPages.h"

#include <gtest/gtest.h>

#include <locale>

#include "controls/unitvalue/csValspin.h"
#include "platform/forms/Forms.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/units/UnitConverter.h"

namespace m44::controls {
namespace {

using forms::testing::FormDriver;

struct Designer {
    Designer() {
        vs.SetAmbientUserMode(false);
        vs.InitProperties();
    }
    forms::testing::FormTestHost t;
    forms::Form f{t.Host(), "frmDesign"};
    csValspin& vs = f.Add<csValspin>("vs1", 0, 0, 2430, 315);
    UnitConverter cnv;  // captions to check against
};

// A locale whose decimal point is a comma, as a German desktop has.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(ppgGrid, ShowsOneRowPerUnitWithBothCaptions) {
    Designer d;
    d.vs.AllUnits({3, 7});
    d.vs.Min(3, 8.5);
    d.vs.FormatString(7, "0.0");
    ppgGrid page(d.t.Host());
    page.SelectedControls = {&d.vs};
    page.SelectionChanged();
    ASSERT_EQ(page.Rows(), 3);
    EXPECT_EQ(page.TextMatrix(0, 0), "English");
    EXPECT_EQ(page.TextMatrix(0, 6), "Default");
    EXPECT_EQ(page.TextMatrix(1, 0), d.cnv.UnitCaptionOf(3, 0));
    EXPECT_EQ(page.TextMatrix(1, 1), d.cnv.UnitCaptionOf(3, 1));
    EXPECT_EQ(page.TextMatrix(2, 0), d.cnv.UnitCaptionOf(7, 0));
    EXPECT_EQ(page.TextMatrix(1, 2), "8.5");
    EXPECT_EQ(page.TextMatrix(2, 4), "0.0");
    EXPECT_FALSE(page.PageChanged());
    // A control without units: the header alone.
    Designer empty;
    page.SelectedControls = {&empty.vs};
    page.SelectionChanged();
    EXPECT_EQ(page.Rows(), 1);
}

TEST(ppgGrid, ApplyWithoutEditsChangesNothingUnderACommaLocale) {
    const std::locale old =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    Designer d;
    const double awkward[] = {0.1 + 0.2, 1.0 / 3, 1e-7, 12345.678901234567};
    d.vs.AllUnits({29, 33, 3, 7});
    for (int i = 0; i < 4; ++i) {
        const std::int32_t u = d.vs.AllUnits()[i];
        d.vs.Min(u, awkward[i]);
        d.vs.Max(u, awkward[3 - i] * 10);
        d.vs.Default(u, -awkward[i]);
    }
    ppgGrid page(d.t.Host());
    page.SelectedControls = {&d.vs};
    page.SelectionChanged();
    page.SetPageChanged(true);
    page.Apply();
    for (int i = 0; i < 4; ++i) {
        const std::int32_t u = d.vs.AllUnits()[i];
        EXPECT_EQ(d.vs.Min(u), awkward[i]);
        EXPECT_EQ(d.vs.Max(u), awkward[3 - i] * 10);
        EXPECT_EQ(d.vs.Default(u), -awkward[i]);
    }
    std::locale::global(old);
}

TEST(ppgGrid, TypedCellsSurviveARepaintAndApply) {
    Designer d;
    d.vs.AllUnits({29, 33});
    ppgGrid page(d.t.Host());
    page.SelectedControls = {&d.vs};
    page.SelectionChanged();
    page.Show();
    FormDriver drv(page);
    drv.SelectCell("Grid", 1, 3);  // Max of unit 33
    EXPECT_TRUE(page.Text1.Visible());
    EXPECT_EQ(page.Text1.Left(), page.Grid.Column(0).Width * 3 + 3 * forms::kTwipsPerPixel);
    EXPECT_EQ(page.Text1.Top(), page.Grid.HeaderHeight() * 2 + 3 * forms::kTwipsPerPixel);
    EXPECT_EQ(drv.Focused(), "Text1");
    EXPECT_FALSE(page.PageChanged()) << "placing the editor is no edit";
    drv.EnterText("Text1", "2,500.5");
    EXPECT_TRUE(page.PageChanged());
    drv.SelectCell("Grid", 0, 4);
    drv.EnterText("Text1", "0.0");
    page.Refresh();
    page.Grid.RefreshGrid();
    EXPECT_EQ(page.TextMatrix(2, 3), "2,500.5");
    drv.SelectCell("Grid", 0, 2);
    drv.EnterText("Text1", "abc");
    page.Apply();
    EXPECT_EQ(d.vs.Max(33), 2500.5) << "the comma separates thousands";
    EXPECT_EQ(d.vs.FormatString(29), "0.0");
    EXPECT_EQ(d.vs.Min(29), 0) << "text without a number gives 0";
    EXPECT_FALSE(page.PageChanged());
    // A header cell is not edited.
    drv.SelectCell("Grid", 0, 1);
    EXPECT_FALSE(page.Text1.Visible());
}

TEST(ppgUnitsAllowed, ListsAddRemoveAndApply) {
    Designer d;
    d.vs.AllUnits({29, 33, 3});
    d.vs.Units(33);
    d.vs.Min(29, 1);
    d.vs.Max(29, 99);
    d.vs.FormatString(29, "0.0");
    d.vs.Default(3, 4);
    ppgUnitsAllowed page(d.t.Host());
    EXPECT_EQ(page.List1.ListCount(), d.cnv.UnitCount());
    EXPECT_EQ(page.List1.List(32), d.cnv.UnitCaptionOf(33, 0) + "\t" + d.cnv.UnitCaptionOf(33, 1));
    EXPECT_EQ(page.List1.ItemData(32), 33);
    page.SelectedControls = {&d.vs};
    page.SelectionChanged();
    ASSERT_EQ(page.List2.ListCount(), 3);
    page.Show();
    FormDriver drv(page);
    // A pair already listed is not added twice; a new one goes to the end.
    page.List1.UserSelect(28);                    // unit 29
    page.List1.UserSelect(6, forms::vbCtrlMask);  // unit 7
    drv.Click("Command1");
    ASSERT_EQ(page.List2.ListCount(), 4);
    EXPECT_EQ(page.List2.ItemData(3), 7);
    // Several removed at once: the current unit 33 and unit 3.
    page.List2.UserSelect(1);
    page.List2.UserSelect(2, forms::vbCtrlMask);
    drv.Click("Command2");
    ASSERT_EQ(page.List2.ListCount(), 2);
    EXPECT_TRUE(page.PageChanged());
    page.Apply();
    EXPECT_EQ(d.vs.AllUnits(), (std::vector<std::int32_t>{29, 7}));
    EXPECT_EQ(d.vs.Units(), 29) << "the first remaining unit is current";
    EXPECT_EQ(d.vs.Min(29), 1);
    EXPECT_EQ(d.vs.Max(29), 99);
    EXPECT_EQ(d.vs.FormatString(29), "0.0");
    EXPECT_EQ(d.vs.Max(7), 0) << "a new unit starts with the defaults";
    EXPECT_EQ(d.vs.Default(3), 0);
    // An empty list applies nothing.
    page.List2.UserSelect(0);
    page.List2.UserSelect(1, forms::vbCtrlMask);
    drv.Click("Command2");
    page.Apply();
    EXPECT_EQ(d.vs.AllUnits(), (std::vector<std::int32_t>{29, 7}));
}

}  // namespace
}  // namespace m44::controls
