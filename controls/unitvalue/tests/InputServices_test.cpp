// The control on a sample form, reached through the program's input services by its type
// name: converter attachment, unit-system refresh, translated texts and the status panels.
#include "app/input/InputServices.h"

#include <gtest/gtest.h>

#include "app/input/FieldDisplay.h"
#include "app/input/Resource.h"
#include "app/input/UnitServices.h"
#include "controls/unitvalue/csValspin.h"
#include "platform/forms/Forms.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/units/UnitConverter.h"

namespace m44::controls {
namespace {

// The full-load power of a chiller template: kW/Ton (kW/kW in SI) or kW.
struct SampleForm {
    SampleForm() {
        // As the form loads it: the items and the value from the stored properties.
        forms::PropertyBag saved;
        saved.WriteLong("Units", 33);
        saved.WriteDouble("Value", 0.6);
        saved.WriteLong("Units1", 33);
        saved.WriteProperty("FormatString1", "0.##0");
        saved.WriteProperty("FormatStringMetric1", "0.##0");
        saved.WriteDouble("Max1", 2);
        saved.WriteDouble("Min1", 0.1);
        saved.WriteLong("Units2", 29);
        saved.WriteProperty("FormatString2", "#####0.0");
        saved.WriteDouble("Max2", 99999);
        saved.WriteDouble("Min2", 1);
        vs.LoadProperties(saved);
        vs.Change.Connect([this] { ++changes; });
        vs.UnitsChange.Connect([this] { ++unitsChanges; });
        for (int i = 0; i < 3; ++i) bar.AddPanel();
    }
    forms::testing::FormTestHost ui;
    app::InputServices s{ui.Host()};
    forms::Form form{ui.Host(), "frmChillerTemplate"};
    forms::StatusBar& bar = form.Add<forms::StatusBar>("StatusBar1", 0, 3000, 6000, 300);
    csValspin& vs = form.Add<csValspin>("vsFullLoad", 120, 120, 2250, 315);
    int changes = 0, unitsChanges = 0;
};

TEST(ValspinInProgram, AttachRefreshTranslateAndStatus) {
    SampleForm f;
    ASSERT_EQ(app::AsUnitEntryControl(f.vs), &f.vs);
    app::AttachUnitConverter(f.s, f.form);
    EXPECT_EQ(f.vs.Converter(), f.s.g_obUnitCnv.get());
    EXPECT_EQ(f.unitsChanges, 1);
    EXPECT_EQ(f.vs.TextBox().Text(), "0.600");
    EXPECT_EQ(f.vs.Combo().Text(), "kW/Ton");

    // The user switches to SI: text and captions follow, the value stays, no Change.
    f.changes = 0;
    f.s.UnitCaption().UnitType(1);
    app::RefreshUnitControls(f.s, &f.form);
    EXPECT_EQ(f.vs.TextBox().Text(), "0.171");
    EXPECT_EQ(f.vs.Combo().List(0), "kW/kW");
    EXPECT_EQ(f.vs.Combo().List(1), "kW");
    EXPECT_DOUBLE_EQ(f.vs.Value(), 0.6);
    EXPECT_EQ(f.changes, 0);
    EXPECT_EQ(f.unitsChanges, 1);

    // The translator hands the six texts of the form's labels to the control.
    const std::pair<const char*, const char*> labels[] = {
        {"lblMax", "Hi"},           {"lblMin", "Lo"},         {"lblNoLimits", "None"},
        {"lblValTooHigh", "High:"}, {"lblValTooLow", "Low:"}, {"lblInvalidInput", "No number"}};
    for (auto [name, caption] : labels)
        f.form.Add<forms::Label>(name, 0, 0, 10, 10).Caption(caption);
    app::CResource& r = f.s.NewResource();
    r.LoadUnitToolTipText(f.form);
    EXPECT_EQ(f.vs.TextBox().ToolTipText(), "Lo 0.028, Hi 0.569");
    f.vs.TextBox().Text("x");
    EXPECT_FALSE(f.vs.Validate());
    EXPECT_EQ(f.vs.TextBox().ToolTipText(), "No number");

    // The status panels show the limits in the control's unit and pattern.
    f.form.Show();
    f.vs.SetFocus();
    app::ShowControlStatus(f.s, f.form, 0.1, 2);
    EXPECT_EQ(f.bar.Panel(2).Text, "Min: 0.028 kW/kW");
    EXPECT_EQ(f.bar.Panel(3).Text, "Max: 0.569 kW/kW");
}

}  // namespace
}  // namespace m44::controls
