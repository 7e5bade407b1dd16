// A small editor form validated headless: red fields, status hints, the OK message.
#include <gtest/gtest.h>

#include "app/input/FieldDisplay.h"
#include "app/input/FieldValidation.h"
#include "app/input/tests/TestServices.h"

namespace m44::app {
namespace {

using testing::InputFixture;

// An editor with two numeric fields wired as every editor wires them.
class frmSample : public forms::Form {
  public:
    frmSample(InputServices& s) : Form(s.Host(), "frmSample"), s_(s) {
        txtTemp.SetTag("50,140/##0.0");
        txtArea.SetTag("0,1000/###0.0");
        AttachRangeField(s, txtTemp, kUnitTemperature);
        AttachRangeField(s, txtArea, kUnitArea);
        DeclareRangeRule(s, txtTemp, kUnitTemperature);
        DeclareRangeRule(s, txtArea, kUnitArea);
        cmdOK.OnClick.Connect([this] { OK(); });
    }

    forms::TextBox& txtTemp = Add<forms::TextBox>("txtTemp", 100, 100, 1000, 285).TabIndex(0);
    forms::TextBox& txtArea = Add<forms::TextBox>("txtArea", 100, 500, 1000, 285).TabIndex(1);
    forms::CommandButton& cmdOK =
        Add<forms::CommandButton>("cmdOK", 100, 900, 1000, 400).TabIndex(2);
    float storedTemp = 0;  // F
    float storedArea = 0;  // ft2
    bool saved = false;

  private:
    void OK() {
        if (!CheckFormForOK(s_, *this, {}, [this] {
                s_.Host().MsgBox(kValidationErrorsText, vbCritical | vbOKOnly);
            }))
            return;
        storedTemp =
            ToStoredUnits(s_, static_cast<float>(ParseNumber(txtTemp.Text())), kUnitTemperature);
        storedArea = ToStoredUnits(s_, static_cast<float>(ParseNumber(txtArea.Text())), kUnitArea);
        saved = true;
        Hide();
    }
    InputServices& s_;
};

TEST(SampleForm, OutOfRangeTurnsRedAndOkWarnsUntilCorrected) {
    InputFixture f;
    frmSample form(f.s);
    form.Show();
    forms::testing::FormDriver d(form);

    d.EnterText("txtTemp", "200");
    d.Focus("txtArea");
    EXPECT_TRUE(d.IsRed("txtTemp"));
    const auto& h = f.status.History();
    ASSERT_GE(h.size(), 3u);
    EXPECT_EQ(h[h.size() - 3], "Ready");
    EXPECT_EQ(h[h.size() - 2], "Value too high (max. 140.00)");
    EXPECT_EQ(h.back(), "Maximum: 1000.0, Minimum: 0.0");

    d.EnterText("txtArea", "250");
    f.ui.Boxes().Expect(kValidationErrorsText);
    const int beepsBefore = f.ui.Backend().Beeps();
    d.Click("cmdOK");
    EXPECT_FALSE(form.saved);
    EXPECT_EQ(f.ui.Boxes().History().back().buttons, vbCritical);
    EXPECT_EQ(f.ui.Backend().Beeps(), beepsBefore);  // the OK pass does not beep
    EXPECT_TRUE(f.s.TxtVal().Beeps());

    // A comma separates thousands only: "72,5" is no number and is never stored.
    d.EnterText("txtTemp", "72,5");
    EXPECT_TRUE(d.IsRed("txtTemp")) << "marked while typing, before the box is left";
    EXPECT_EQ(form.txtTemp.ToolTipText(), "Numeric Input Required");
    d.Focus("txtArea");
    EXPECT_TRUE(d.IsRed("txtTemp"));
    EXPECT_EQ(form.txtTemp.ToolTipText(), "Numeric Input Required.  Maximum: 140.0, Minimum: 50.0");
    EXPECT_EQ(f.s.TxtVal().Msg(), "Numeric Input Required");
    f.ui.Boxes().Expect(kValidationErrorsText);
    d.Click("cmdOK");
    EXPECT_FALSE(form.saved);
    d.EnterText("txtTemp", "72.5");
    d.Focus("txtArea");
    EXPECT_FALSE(d.IsRed("txtTemp"));
    d.Click("cmdOK");
    EXPECT_TRUE(form.saved);
    EXPECT_FLOAT_EQ(form.storedTemp, 72.5f);
    EXPECT_FLOAT_EQ(form.storedArea, 250.0f);
}

TEST(SampleForm, SiEntryIsStoredInInchPound) {
    InputFixture f(1);
    frmSample form(f.s);
    form.Show();
    forms::testing::FormDriver d(form);
    d.EnterText("txtTemp", "20");
    d.EnterText("txtArea", "1,234.5");  // 1234.5 m2: above the 1000 ft2 limit
    f.ui.Boxes().Expect(kValidationErrorsText);
    d.Click("cmdOK");
    EXPECT_TRUE(d.IsRed("txtArea"));
    EXPECT_FALSE(form.saved);
    d.EnterText("txtArea", "50");
    d.Click("cmdOK");
    ASSERT_TRUE(form.saved);
    EXPECT_NEAR(form.storedTemp, 68.0f, 1e-4);     // 20 C = 68 F
    EXPECT_NEAR(form.storedArea, 538.196f, 1e-3);  // 50 m2 / 0.09290304
}

}  // namespace
}  // namespace m44::app
