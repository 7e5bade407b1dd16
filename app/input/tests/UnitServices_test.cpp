// Unit wrappers, unit labels, unit-control attachment and value display.
#include <gtest/gtest.h>

#include "app/input/FieldDisplay.h"
#include "app/input/tests/TestServices.h"

namespace m44::app {
namespace {

using testing::InputFixture;

TEST(UnitWrappers, InchPoundPassesThroughAndSiRoundTrips) {
    InputFixture ip(0);
    EXPECT_EQ(ToDisplayUnits(ip.s, 75.0f, 38), 75.0f);
    EXPECT_EQ(ToStoredUnits(ip.s, 75.0f, 38), 75.0f);

    InputFixture si(1);
    struct Case {
        float stored;
        int code;
        float display;  // independent reference value
        float tol;
    };
    const Case cases[] = {
        {75.0f, 38, 23.8889f, 1e-4f},   // (75 - 32) / 1.8
        {-40.0f, 38, -40.0f, 1e-4f},    // the scales meet
        {1000.0f, 1, 92.9030f, 1e-3f},  // ft2 -> m2, 0.09290304 exactly
        {1.0f, 40, 0.555556f, 1e-5f},   // 1 F difference in K
        {5.0f, 0, 5.0f, 0.0f},          // unitless, never converted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        float d = ToDisplayUnits(si.s, c.stored, c.code);
        EXPECT_NEAR(d, c.display, c.tol);
        EXPECT_NEAR(ToStoredUnits(si.s, d, c.code), c.stored,
                    1e-5f * std::max(1.0f, std::abs(c.stored)));
    }
}

TEST(UnitWrappers, MissingConverterOrUnknownCodeReachTheCaller) {
    forms::testing::FormTestHost ui;
    InputServices s(ui.Host());
    EXPECT_THROW(ToDisplayUnits(s, 1.0f, 38), RuntimeError);
    s.EnsureUnitCnv();
    EXPECT_THROW(ToStoredUnits(s, 1.0f, 99999), RuntimeError);
}

TEST(UnitCaption, UnitTypeSetsTheConverterAtOnce) {
    InputFixture f(0);
    EXPECT_EQ(f.s.UnitCaption().UnitCaption(1), "ft²");
    f.s.UnitCaption().UnitType(1);
    EXPECT_EQ(f.s.g_obUnitCnv->UnitSystem(), 1);
    EXPECT_EQ(f.s.UnitCaption().UnitCaption(1), "m²");
    // A value the converter refuses is not kept either: the two never disagree.
    EXPECT_THROW(f.s.UnitCaption().UnitType(2), RuntimeError);
    EXPECT_EQ(f.s.UnitCaption().UnitType(), 1);
}

TEST(UnitCaption, SetLabelsByControlNameAndKind) {
    struct Case {
        int system;
        const char* degF;
        const char* degR;
        const char* ft;
    };
    const Case cases[] = {{0, "°F", "°F", "ft"}, {1, "°C", "K", "m"}};
    for (const Case& c : cases) {
        InputFixture f(c.system);
        forms::Form form(f.ui.Host(), "frmTest");
        auto& lblDegF = form.Add<forms::Panel3D>("lblDegF", 0, 0, 10, 10);
        auto& lblDegR = form.Add<forms::Label>("lblDegR", 0, 0, 10, 10);
        auto& arr = form.AddArray<forms::Label>("lblFt");
        auto& ft0 = arr.Add(0, 0, 0, 10, 10);
        auto& ft1 = arr.Add(1, 0, 0, 10, 10);
        auto& txt = form.Add<forms::TextBox>("lblSqFt", 0, 0, 10, 10);
        auto& other = form.Add<forms::Label>("lblOther", 0, 0, 10, 10).Caption("keep");
        f.s.UnitCaption().SetLabels(form);
        EXPECT_EQ(lblDegF.Caption(), c.degF);
        EXPECT_EQ(lblDegR.Caption(), c.degR);
        EXPECT_EQ(ft0.Caption(), c.ft);
        EXPECT_EQ(ft1.Caption(), c.ft);
        EXPECT_EQ(txt.Caption(), "");
        EXPECT_EQ(other.Caption(), "keep");
    }
}

// A stand-in unit-entry control that records what the attachment does to it.
class FakeValspin : public forms::ControlT<FakeValspin>, public IUnitEntryControl {
  public:
    using ControlT::ControlT;
    const char* TypeName() const override { return "csValspin"; }
    bool CanFocus() const override { return true; }
    void SetUnitCnv(UnitConverter* c) override { cnv = c; }
    void RefreshUnits() override { ++refreshes; }
    std::int32_t Units() const override { return 38; }
    std::string FormatString(std::int32_t) const override { return "##0.0"; }
    std::string FormatStringMetric(std::int32_t) const override { return metricFormat; }
    UnitConverter* cnv = nullptr;
    int refreshes = 0;
    std::string metricFormat = "##0.00";
};

TEST(UnitControls, AttachCreatesTheConverterAndRefreshesOnlyUnitControls) {
    forms::testing::FormTestHost ui;
    InputServices s(ui.Host());
    forms::Form form(ui.Host(), "frmPlant");
    auto& spin = form.Add<FakeValspin>("vsFlow", 0, 0, 10, 10);
    form.Add<forms::TextBox>("txtName", 0, 0, 10, 10);
    ASSERT_FALSE(s.g_obUnitCnv);
    AttachUnitConverter(s, form);
    ASSERT_TRUE(s.g_obUnitCnv);
    EXPECT_EQ(s.g_obUnitCnv->UnitSystem(), 0);
    EXPECT_EQ(spin.cnv, s.g_obUnitCnv.get());
    EXPECT_EQ(spin.refreshes, 1);
    // A second form shares the same converter.
    UnitConverter* first = s.g_obUnitCnv.get();
    forms::Form other(ui.Host(), "frmBoiler");
    auto& spin2 = other.Add<FakeValspin>("vsTemp", 0, 0, 10, 10);
    AttachUnitConverter(s, other);
    EXPECT_EQ(spin2.cnv, first);
}

TEST(ShowValue, ConvertsFormatsAndFallsBack) {
    struct Case {
        int system;
        int code;
        const char* tag;
        float stored;
        const char* shown;
    };
    const Case cases[] = {
        {0, 38, "50,140/##0.0", 75.0f, "75.0"},
        {1, 38, "50,140/##0.0", 75.0f, "23.9"},
        {1, 0, "0,99/##0.00", 75.0f, "75.00"},  // code 0: not converted
        {0, 38, "", 75.5f, "75.5"},             // no format: general number
        {1, 99999, "0,9/0.0", 12.0f, "12.0"},   // unknown code: the stored value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        InputFixture f(c.system);
        forms::TextBox box("txt");
        box.SetTag(c.tag);
        bool eventsDuringWrite = true;
        box.OnChange.Connect([&] { eventsDuringWrite = f.s.g_bEventsEnabled; });
        ShowValue(f.s, box, c.stored, c.code);
        EXPECT_EQ(box.Text(), c.shown);
        EXPECT_FALSE(eventsDuringWrite);
        EXPECT_TRUE(f.s.g_bEventsEnabled);
    }
    InputFixture f;
    forms::Label lbl("lblValue");
    lbl.SetTag("/##0.00");
    ShowValue(f.s, lbl, 3.14159f, 0);
    EXPECT_EQ(lbl.Caption(), "3.14");
}

TEST(TagFormat, TextAfterTheLastSlash) {
    forms::TextBox box("txt");
    const std::pair<const char*, const char*> cases[] = {
        {"0,99/###0.0", "###0.0"}, {"a/b/0.00", "0.00"}, {"/", ""}};
    for (auto [tag, fmt] : cases) {
        box.SetTag(tag);
        EXPECT_EQ(GetTagFormat(box), fmt) << tag;
    }
    box.SetTag("0,99");
    EXPECT_THROW(GetTagFormat(box), RuntimeError);
    box.SetTag("");
    EXPECT_THROW(GetTagFormat(box), RuntimeError);
}

// Leaving a typed number rewrites it in the box's pattern; a zero that a pattern of "#"
// alone writes as nothing stays as typed (the number of zones "0" turned red and the box
// went empty), for the range check to mark.
TEST(TypedValue, LeavingABoxKeepsANumberInSight) {
    InputFixture f;
    forms::Form form(f.ui.Host(), "frmEdit");
    auto& box = form.Add<forms::TextBox>("txtNumZones", 0, 0, 100, 100);
    box.SetTag("1,100/###");
    struct Case {
        const char* typed;
        const char* shown;
        bool number;
    } cases[] = {{"12", "12", true},
                 {" 7.0", "7", true},
                 {"0", "0", true},
                 {"0.0", "0.0", true},
                 {"abc", "abc", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        box.Text(c.typed);
        EXPECT_EQ(ShowTypedValue(f.s, box), c.number);
        EXPECT_EQ(box.Text(), c.shown);
    }
}

TEST(ControlStatus, TextBoxShowsTagAndMaximumLength) {
    InputFixture f;
    forms::Form form(f.ui.Host(), "frmEdit");
    auto& bar = form.Add<forms::StatusBar>("StatusBar1", 0, 0, 100, 100);
    for (int i = 0; i < 3; ++i) bar.AddPanel();
    auto& txt = form.Add<forms::TextBox>("txtName", 0, 0, 100, 100).MaxLength(32);
    txt.SetTag(" Name of the item ");
    auto& cmb = form.Add<forms::ComboBox>("cboFuel", 0, 0, 100, 100);
    cmb.SetTag("Fuel or Energy Type");
    form.Show();
    txt.SetFocus();
    ShowControlStatus(f.s, form, 0, 0);
    EXPECT_EQ(bar.Panel(1).Text, "Name of the item");
    EXPECT_EQ(bar.Panel(2).Text, "");
    EXPECT_EQ(bar.Panel(3).Text, "Max. Characters: 32");
    cmb.SetFocus();
    ShowControlStatus(f.s, form, 1.5, 10);
    EXPECT_EQ(bar.Panel(1).Text, "Fuel or Energy Type");
    EXPECT_EQ(bar.Panel(2).Text, "Min: 1.5");
    EXPECT_EQ(bar.Panel(3).Text, "Max: 10");
    // A number typed in a plain box has no length limit: its own limits show, not
    // "Max. Characters: 0" (the plant editor's number of chillers).
    auto& count = form.Add<forms::TextBox>("txtCount", 0, 0, 100, 100);
    count.SetTag("Number of chillers");
    count.SetFocus();
    ShowControlStatus(f.s, form, 1, 10);
    EXPECT_EQ(bar.Panel(2).Text, "Min: 1");
    EXPECT_EQ(bar.Panel(3).Text, "Max: 10");
    ShowControlStatus(f.s, form, 0, 0);
    EXPECT_EQ(bar.Panel(3).Text, "");
}

TEST(ControlStatus, UnitEntryControlShowsLimitsInDisplayUnits) {
    struct Case {
        int system;
        const char* metricFormat;
        const char* min;
        const char* max;
    };
    const Case cases[] = {{0, "##0.00", "Min: 50.0 °F", "Max: 95.0 °F"},
                          {1, "##0.00", "Min: 10.00 °C", "Max: 35.00 °C"},
                          {1, "", "Min: 10.0 °C", "Max: 35.0 °C"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        InputFixture f(c.system);
        forms::Form form(f.ui.Host(), "frmPlant");
        auto& bar = form.Add<forms::StatusBar>("StatusBar1", 0, 0, 100, 100);
        for (int i = 0; i < 3; ++i) bar.AddPanel();
        auto& spin = form.Add<FakeValspin>("vsTemp", 0, 0, 100, 100);
        spin.metricFormat = c.metricFormat;
        spin.SetTag("Leaving water temperature ");
        form.Show();
        spin.SetFocus();
        ShowControlStatus(f.s, form, 50, 95);
        EXPECT_EQ(bar.Panel(1).Text, "Leaving water temperature ");
        EXPECT_EQ(bar.Panel(2).Text, c.min);
        EXPECT_EQ(bar.Panel(3).Text, c.max);
    }
}

TEST(Placement, CenterAndListViewCorner) {
    forms::testing::FormTestHost ui;
    ui.Host().Screen().SetSize(12000, 9000);
    forms::Form big(ui.Host(), "frmBig");
    big.Move(0, 0, 14000, 10000);
    CenterForm(big);
    EXPECT_EQ(big.Left(), -1000);
    EXPECT_EQ(big.Top(), -500);

    forms::Form dlg(ui.Host(), "frmDlg");
    dlg.Move(0, 0, 4000, 3000);
    ListViewPlacement w;
    w.mainLeft = 0;
    w.mainTop = 0;
    w.treeTop = 400;
    w.listLeft = 3000;
    w.listWidth = 9000;
    w.listHeight = 8800;  // reaches below the small screen
    PositionAtListView(dlg, w);
    EXPECT_EQ(dlg.Left(), 8000);
    EXPECT_EQ(dlg.Top() + dlg.Height(), 9000);  // kept on the screen
}

}  // namespace
}  // namespace m44::app
