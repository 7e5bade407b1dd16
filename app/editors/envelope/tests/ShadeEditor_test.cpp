// The external shade editor: eleven lengths, their ranges, rounding and SI entry.
#include <gtest/gtest.h>

#include "app/editors/envelope/frmShade.h"
#include "app/editors/envelope/tests/EnvelopeFixture.h"
#include "app/input/InputServices.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/items/ShadeData.h"

namespace m44::editors::testing {

namespace {
using forms::testing::FormDriver;
using items::ShadeData;
}  // namespace

class ShadeEditorTest : public EnvelopeTest {
  protected:
    frmShade& Shade() const { return Editor<frmShade>("Shad"); }
    FormDriver E() const { return Ed<frmShade>("Shad"); }
};

TEST_F(ShadeEditorTest, NewShadeIsSavedAndReadBackUnchanged) {
    Start();
    OpenFromList("Shad", "ShadeNew");
    frmShade& ed = Shade();
    EXPECT_EQ(ed.Caption(), "Shading Geometry Properties - [Default Shading Geometry]");
    FormDriver e = E();
    EXPECT_EQ(e.Caption("lblInch", 4), "in");
    e.EnterText("txtName", "  Deep reveal ");
    EXPECT_EQ(ed.WorkingCopy().Name(), "Deep reveal") << "the shade keeps its name trimmed";
    struct Case {
        const char* box;
        const char* text;
        float stored;  // in
    };
    const Case cases[] = {
        {"txtRevealDepth", "12.34", 12.3f},       {"txtProjectionFromSurface", "24", 24},
        {"txtHeightAboveWindow", "-10", -10},     {"txtExtPastRHSideOfWindow", "6", 6},
        {"txtExtPastLHSideOfWindow", "7", 7},     {"txtRFProjectionFromSurface", "8", 8},
        {"txtRFHeightAboveWindow", "9", 9},       {"txtRFDistFromEdgeOfWindow", "-3000", -3000},
        {"txtLFProjectionFromSurface", "11", 11}, {"txtLFHeightAboveWindow", "12", 12},
        {"txtLFDistFromEdgeOfWindow", "13", 13}};
    for (const Case& c : cases) e.EnterText(c.box, c.text);
    e.Focus("txtName");
    EXPECT_EQ(e.Text("txtRevealDepth"), "12.3");
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    const std::int16_t index = ed.DataObject()->Index();
    EXPECT_EQ(Main().ListView1.SelectedItem()->Key(), "Shad" + std::to_string(index));
    auto shade = Stored<ShadeData>(13, index);
    EXPECT_EQ(shade->Name(), "Deep reveal");
    EXPECT_FLOAT_EQ(shade->RevealDepth(), 12.3f);
    EXPECT_FLOAT_EQ(shade->OverhangHeight(), -10.0f);
    EXPECT_FLOAT_EQ(shade->RightFinSeparation(), -3000.0f);
    EXPECT_FLOAT_EQ(shade->LeftFinHeight(), 12.0f);

    OpenFromList("Shad", "Shad" + std::to_string(index));
    FormDriver again = E();
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(static_cast<float>(app::ParseNumber(again.Text(c.box))), c.stored) << c.box;
    }
    again.Click("cmdOK");
    EXPECT_FLOAT_EQ(Stored<ShadeData>(13, index)->OverhangProjection(), 24.0f);
}

TEST_F(ShadeEditorTest, LengthsOutsideTheirRangesTurnRed) {
    Start();
    OpenFromList("Shad", "ShadeNew");
    frmShade& ed = Shade();
    FormDriver e = E();
    EXPECT_TRUE(ed.ValidateControls()) << "a shade of all zeros is valid";
    struct Case {
        const char* box;
        const char* text;
        const char* message;
    };
    for (const Case& c :
         {Case{"txtRevealDepth", "-1", "Value too low (min. 0.00)"},
          Case{"txtLFHeightAboveWindow", "3001", "Value too high (max. 3000.00)"},
          Case{"txtLFDistFromEdgeOfWindow", "-3001", "Value too low (min. -3000.00)"}}) {
        e.EnterText(c.box, c.text);
        e.Focus("txtName");
        EXPECT_TRUE(e.IsRed(c.box)) << c.box;
        EXPECT_EQ(state->input.TxtVal().Msg(), c.message) << c.box;
    }
    e.Focus("txtRevealDepth");
    EXPECT_EQ(StatusText(), "Maximum: 3000.0, Minimum: 0.0");
    Boxes().Expect(
        "Validation Error(s). You must correct all data highlighted in red before exiting.");
    e.Click("cmdOK");
    EXPECT_TRUE(ed.IsLoaded());
    e.Click("cmdCancel");
    EXPECT_EQ(Main().ListView1.FindKey("Shad1"), nullptr);
}

TEST_F(ShadeEditorTest, SiLengthsAreStoredInInches) {
    Start();
    state->input.UnitCaption().UnitType(1);
    OpenFromList("Shad", "ShadeNew");
    FormDriver e = E();
    EXPECT_EQ(e.Caption("lblInch", 0), "mm");
    e.EnterText("txtRevealDepth", "254");
    e.EnterText("txtProjectionFromSurface", "100");
    e.Focus("txtRevealDepth");
    // 3000 in = 76200 mm.
    EXPECT_EQ(StatusText(), "Maximum: 76200.0, Minimum: 0.0");
    e.Click("cmdOK");
    auto shade = Stored<ShadeData>(13, Shade().DataObject()->Index());
    // Independent factor: 1 in = 25.4 mm.
    EXPECT_NEAR(shade->RevealDepth(), 10.0, 0.001);
    EXPECT_NEAR(shade->OverhangProjection(), 3.937, 0.001);
}

}  // namespace m44::editors::testing
