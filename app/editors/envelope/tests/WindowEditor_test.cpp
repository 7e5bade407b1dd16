// The window editor from the main window: the glazing libraries in its lists, overall and
// detailed input, the no-glass refusal, SI entry, the checks on OK, and the overall values of
// the installed glass against published centre-of-glass figures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/core/AppState.h"
#include "app/editors/envelope/frmWindow.h"
#include "app/editors/envelope/tests/EnvelopeFixture.h"
#include "app/editors/space/frmSpace.h"
#include "app/input/InputServices.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/items/ElementLibraries.h"
#include "platform/items/GlazingLibraryFiles.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WindowData.h"
#include "platform/runtime/Strings.h"

namespace m44::editors::testing {

namespace {
using forms::testing::FormDriver;
using items::LibraryGap;
using items::LibraryGlass;
using items::WindowData;

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
LibraryGlass Glass(const std::string& ip, const std::string& si, float tau, float rho) {
    LibraryGlass g;
    g.nameIP = ip;
    g.nameSI = si;
    g.transmissivity = tau;
    g.reflectivity = rho;
    g.absorptivity = 1.0f - tau - rho;
    g.property4 = 0.125f;
    g.property5 = 0.52f;
    return g;
}
}  // namespace

class WindowEditorTest : public EnvelopeTest {
  protected:
    frmWindow& Win() const { return Editor<frmWindow>("Wind"); }
    FormDriver E() const { return Ed<frmWindow>("Wind"); }
    // Five glass records (350 bytes), two gaps, three frames, two shades: made here, so the
    // expected positions and bytes are known independently of the installed tables.
    void WriteFixtureLibraries() {
        std::string glass = items::EncodeGlass(Glass("Not Used", "Not Used", 0, 0));
        glass += items::EncodeGlass(Glass("  Clear A  ", "Klar A", 0.8f, 0.1f));
        glass += items::EncodeGlass(Glass("Tinted B", "Getont B", 0.5f, 0.05f));
        glass += items::EncodeGlass(Glass("Tinted B", "Getont B2", 0.4f, 0.05f));
        glass += items::EncodeGlass(Glass("Clear E", "Klar E", 0.7f, 0.1f));
        ASSERT_EQ(glass.size(), 350u);
        const qzt::DataFilePaths& p = state->paths;
        Write(p.g_szGlassLib, glass);
        Write(p.g_szGapLib, items::EncodeGap({"1/4 in. air", "6 mm air"}) +
                                items::EncodeGap({"1/2 in. air", "13 mm air"}));
        Write(p.g_szFrameLib, items::EncodeName("No frame") + items::EncodeName(" Metal ") +
                                  items::EncodeName("Wood"));
        Write(p.g_szInternalShadeLib, items::EncodeName("None") + items::EncodeName("Blinds"));
    }
    double Shown(const char* box) const { return app::ParseNumber(E().Text(box)); }
};

TEST_F(WindowEditorTest, ListsFollowTheLibraryFilesAndAChoiceCopiesItsRecord) {
    Start();
    WriteFixtureLibraries();
    OpenFromList("Wind", "WindowNew");
    frmWindow& ed = Win();
    EXPECT_EQ(ed.Caption(), "Window Properties - [Default Window]");
    FormDriver e = E();
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(
            e.ListContents("cboGlassType", r),
            (std::vector<std::string>{"Not Used", "Clear A", "Tinted B", "Tinted B", "Clear E"}));
    EXPECT_EQ(e.ListContents("cboGapTypeID"),
              (std::vector<std::string>{"1/4 in. air", "1/2 in. air"}));
    EXPECT_EQ(e.ListContents("cboFrameType"),
              (std::vector<std::string>{"No frame", "Metal", "Wood"}));
    EXPECT_EQ(e.ListContents("cboInternalShadeType"), (std::vector<std::string>{"None", "Blinds"}));
    // Overall input: the glazing frame cannot be reached.
    EXPECT_FALSE(e.Enabled("fcGlassDetails"));
    EXPECT_TRUE(e.Enabled("txtOverallUValue"));

    e.Check("chkDetailedInput", true);
    EXPECT_TRUE(ed.DataObject()->DetailedInput());
    EXPECT_FALSE(e.Enabled("txtOverallUValue"));
    // The second of two equal names selects its own record, the one at byte 3 x 70.
    e.SelectIndex("cboGlassType", 3, 0);
    const WindowData& w = *ed.DataObject();
    EXPECT_EQ(w.GlassType(1), 3);
    EXPECT_FLOAT_EQ(w.GlassTransmissivity(1), 0.4f);
    EXPECT_EQ(e.Caption("lblTransmissivity", 0), "0.400");
    EXPECT_EQ(e.Caption("lblAbsorptivity", 0), "0.550");
    EXPECT_FLOAT_EQ(w.GlassThickness(1), 0.125f);
    EXPECT_FLOAT_EQ(w.GlassConductivity(1), 0.52f);
    EXPECT_EQ(w.GlassNameSI(1), "Getont B2" + std::string(16, ' ')) << "full width of 25";
    // Position 1 of entry "  Clear A  ": listed trimmed, stored at full width.
    e.SelectIndex("cboGlassType", 1, 1);
    EXPECT_EQ(w.GlassName(2), "  Clear A" + std::string(16, ' '));
    e.SelectIndex("cboGapTypeID", 1);
    EXPECT_EQ(w.GapType(), 1);
    EXPECT_EQ(w.GapName(), "1/2 in. air" + std::string(19, ' '));
    EXPECT_EQ(w.GapNameSI(), "13 mm air" + std::string(21, ' '));
    e.SelectIndex("cboFrameType", 2);
    EXPECT_EQ(w.FrameType(), 2);
    e.Click("cmdCancel");
}

TEST_F(WindowEditorTest, SiListsShowSiNamesAndEntryIsStoredInInchPound) {
    Start();
    WriteFixtureLibraries();
    state->input.UnitCaption().UnitType(1);
    OpenFromList("Wind", "WindowNew");
    FormDriver e = E();
    EXPECT_EQ(e.ListContents("cboGlassType", 2)[2], "Getont B");
    EXPECT_EQ(e.ListContents("cboGapTypeID")[1], "13 mm air");
    EXPECT_EQ(e.Caption("lblFt", 0), "m");
    e.EnterText("txtName", "Metric");
    e.EnterText("txtHeight", "1.50");
    e.EnterText("txtWidth", "0.30");
    e.EnterText("txtOverallUValue", "1.000");
    e.EnterText("txtOverallShadeCoefficient", "0.5");
    e.Click("cmdOK");
    auto w = Stored<WindowData>(11, Win().DataObject()->Index());
    // 1 ft = 0.3048 m; 1 W/m2.K = 0.176110 Btu/h.ft2.F; tolerances cover the boxes' rounding
    // and single precision.
    EXPECT_NEAR(w->Height(), 4.921, 0.001);
    EXPECT_NEAR(w->Width(), 0.984, 0.001);
    EXPECT_NEAR(w->OverallUValue(), 0.1761, 0.0001);
    EXPECT_FLOAT_EQ(w->OverallShadeCoefficient(), 0.5f);
}

TEST_F(WindowEditorTest, OverallWindowIsSavedAndReadBackUnchanged) {
    Start();
    OpenFromList("Wind", "WindowNew");
    frmWindow& ed = Win();
    FormDriver e = E();
    e.EnterText("txtName", "Strip");
    EXPECT_EQ(ed.Caption(), "Window Properties - [Strip]");
    e.EnterText("txtHeight", "3.456");
    EXPECT_FLOAT_EQ(ed.DataObject()->Height(), 3.46f) << "stored as the tag's format shows it";
    e.EnterText("txtWidth", "6");
    e.EnterText("txtOverallUValue", "0.55");
    e.EnterText("txtOverallShadeCoefficient", "0.7");
    e.Click("cmdOK");
    EXPECT_FALSE(ed.IsLoaded());
    const std::int16_t index = ed.DataObject()->Index();
    ASSERT_GT(index, 0);
    ASSERT_NE(Main().ListView1.SelectedItem(), nullptr);
    EXPECT_EQ(Main().ListView1.SelectedItem()->Key(), "Wind" + std::to_string(index));
    auto w = Stored<WindowData>(11, index);
    EXPECT_EQ(w->Name(), "Strip");
    EXPECT_FLOAT_EQ(w->Height(), 3.46f);
    EXPECT_FLOAT_EQ(w->Width(), 6.0f);
    EXPECT_FLOAT_EQ(w->OverallUValue(), 0.55f);
    EXPECT_FLOAT_EQ(w->OverallShadeCoefficient(), 0.7f);
    EXPECT_FALSE(w->DetailedInput());

    OpenFromList("Wind", "Wind" + std::to_string(index));
    FormDriver again = E();
    EXPECT_EQ(again.Text("txtHeight"), "3.46");
    EXPECT_EQ(again.Text("txtOverallUValue"), "0.550");
    EXPECT_EQ(again.Text("txtOverallShadeCoefficient"), "0.700");
    again.Click("cmdOK");
    auto reread = Stored<WindowData>(11, index);
    EXPECT_FLOAT_EQ(reread->Height(), 3.46f);
    EXPECT_FLOAT_EQ(reread->OverallUValue(), 0.55f);
}

// The installed glass library against the published centre-of-glass values of clear 1/8 in.
// glazing (ASHRAE Fundamentals, fenestration chapter): single U 1.04, SHGC 0.86; double with a
// 1/2 in. air gap U 0.48, SHGC 0.76. The shading coefficient is SHGC / 0.87. Tolerances as in
// the item's own glazing checks: 5 % in U, 0.02 in SHGC.
TEST_F(WindowEditorTest, InstalledClearGlassGivesThePublishedCentreOfGlassValues) {
    Start();
    // The files as the installation writes them into the program folder.
    items::WriteGlazingLibraries(
        std::filesystem::path(state->paths.g_szGlassLib).parent_path().string(), "QZT42");
    OpenFromList("Wind", "WindowNew");
    frmWindow& ed = Win();
    FormDriver e = E();
    ASSERT_GT(ed.GlassTypes().size(), 1u) << "the installation writes the glass library";
    EXPECT_EQ(Trim(ed.GlassTypes()[0].nameIP), "Not Used");
    e.Check("chkDetailedInput", true);
    e.Select("cboGlassType", "Clear 1/8 in.", 0);
    e.Select("cboGapTypeID", "1/2 in. air");
    EXPECT_EQ(e.Get<forms::ComboBox>("cboFrameType").ListIndex(), 0);
    EXPECT_EQ(e.Get<forms::ComboBox>("cboInternalShadeType").ListIndex(), 0);
    EXPECT_NEAR(Shown("txtOverallUValue"), 1.04, 0.05 * 1.04);
    EXPECT_NEAR(Shown("txtOverallShadeCoefficient"), 0.86 / 0.87, 0.02 / 0.87);
    e.Select("cboGlassType", "Clear 1/8 in.", 1);
    EXPECT_NEAR(Shown("txtOverallUValue"), 0.48, 0.05 * 0.48);
    EXPECT_NEAR(Shown("txtOverallShadeCoefficient"), 0.76 / 0.87, 0.02 / 0.87);
    // The item holds what the boxes show.
    EXPECT_FLOAT_EQ(ed.DataObject()->OverallUValue(),
                    static_cast<float>(Shown("txtOverallUValue")));
    const std::string u = e.Text("txtOverallUValue");
    e.EnterText("txtName", "Double clear");
    e.Click("cmdOK");
    auto w = Stored<WindowData>(11, ed.DataObject()->Index());
    EXPECT_TRUE(w->DetailedInput());
    EXPECT_EQ(w->GlassType(1), 1);
    EXPECT_EQ(w->GlassType(2), 1);
    EXPECT_EQ(w->GlassType(3), 0);
    EXPECT_EQ(Trim(w->GapName()), "1/2 in. air");
    EXPECT_FLOAT_EQ(w->OverallUValue(), static_cast<float>(app::ParseNumber(u)));

    // Switching back to overall input: the computed values, now editable.
    OpenFromList("Wind", "Wind" + std::to_string(w->Index()));
    FormDriver again = E();
    EXPECT_EQ(again.Text("txtOverallUValue"), u);
    again.Check("chkDetailedInput", false);
    EXPECT_TRUE(again.Enabled("txtOverallUValue"));
    EXPECT_EQ(again.Text("txtOverallUValue"), u);
    EXPECT_FALSE(Win().DataObject()->DetailedInput());
    EXPECT_EQ(Win().DataObject()->GlassType(2), 1) << "glass positions survive the switch";
    again.Click("cmdCancel");
}

// Each input mode keeps what belongs to it across a switch and back within one opening: the
// overall values typed in simple input, the frame and internal shade of detailed input; the
// glass chosen back to the position it was opened at holds what it held.
TEST_F(WindowEditorTest, ASwitchOfInputModeAndBackKeepsEachModesValues) {
    Start();
    WriteFixtureLibraries();
    const std::int16_t index = AddItem(11, "Typed", [](items::InputDataObject& o) {
        auto& w = dynamic_cast<WindowData&>(o);
        w.SetGlassType(2, 1);
        w.SetOverallUValue(0.55f);
        w.SetOverallShadeCoefficient(0.7f);
    });
    OpenFromList("Wind", "Wind" + std::to_string(index));
    frmWindow& ed = Win();
    FormDriver e = E();
    const WindowData& w = *ed.DataObject();
    e.Check("chkDetailedInput", true);
    EXPECT_NE(e.Text("txtOverallUValue"), "0.550") << "detailed input computes it";
    e.SelectIndex("cboFrameType", 2);
    e.SelectIndex("cboInternalShadeType", 1);
    const std::string computed = e.Text("txtOverallUValue");
    e.Check("chkDetailedInput", false);
    EXPECT_EQ(e.Text("txtOverallUValue"), "0.550");
    EXPECT_EQ(e.Text("txtOverallShadeCoefficient"), "0.700");
    EXPECT_FLOAT_EQ(w.OverallUValue(), 0.55f);
    EXPECT_FLOAT_EQ(w.OverallShadeCoefficient(), 0.7f);
    EXPECT_EQ(w.FrameType(), 0) << "simple input has no frame";
    e.Check("chkDetailedInput", true);
    EXPECT_EQ(e.Get<forms::ComboBox>("cboFrameType").ListIndex(), 2);
    EXPECT_EQ(e.Get<forms::ComboBox>("cboInternalShadeType").ListIndex(), 1);
    EXPECT_EQ(w.FrameType(), 2);
    EXPECT_EQ(w.InternalShadeType(), 1);
    EXPECT_EQ(e.Text("txtOverallUValue"), computed);
    // A glass chosen away and back: the layer as it was opened.
    const std::string name = w.GlassName(1);
    const float tau = w.GlassTransmissivity(1);
    e.SelectIndex("cboGlassType", 1, 0);
    EXPECT_EQ(w.GlassType(1), 1);
    e.SelectIndex("cboGlassType", 2, 0);
    EXPECT_EQ(w.GlassType(1), 2);
    EXPECT_EQ(w.GlassName(1), name);
    EXPECT_FLOAT_EQ(w.GlassTransmissivity(1), tau);
    e.Click("cmdCancel");
}

// Skylights are window items chosen on a roof row. One made there for each frame and internal
// shade of the installed tables: size and glazing saved, the item put into the row, and the
// overall values worked by hand from the item's documented model with single clear 1/8 in.
// glass (library record: tau 0.837, rho 0.075, alpha 0.088, 3 mm at 0.9 W/m.K):
//   R = 1/26 (outside film) + 1/(1.46 x 5.678263) (inside film) + 0.003/0.9 (pane)
//     = 0.0384615 + 0.1206227 + 0.0033333 = 0.1624175 m2.K/W,
//   centre-of-glass U = 1/0.1624175/5.678263 = 1.08430 Btu/h.ft2.F;
//   SHGC = 0.837 + 0.088 x (0.0384615 + 0.0033333/2)/0.1624175 = 0.858742;
//   U = (1 - f) x 1.08430 + f x Uframe; SC = (1 - f) x 0.858742/0.87 x shade multiplier,
// with the frame's share f, its U and the shade's multiplier from the frame and shade tables.
TEST_F(WindowEditorTest, ASkylightMadeOnARoofRowIsSavedWithItsOverallValues) {
    Start();
    items::WriteGlazingLibraries(
        std::filesystem::path(state->paths.g_szGlassLib).parent_path().string(), "QZT42");
    OpenFromList("Spac", "SpaceNew");
    auto* slot = dynamic_cast<SpaceEditorSlot*>(state->plugins.editors.at("Spac")());
    frmSpace& space = *slot->Current();
    FormDriver s(space);
    s.SelectTab("SSTab1", 3);
    s.Select("cmbRoofExposure", "H", 1);
    ASSERT_EQ(space.CurrentRoofRow(), 1);
    struct Case {
        const char* frame;
        const char* shade;
        int framePos, shadePos;
        const char* u;   // shown and stored, Btu/h.ft2.F
        const char* sc;  // shown and stored
    };
    const Case cases[] = {
        // f 0: U 1.08430, SC 0.858742/0.87 = 0.98706
        {"No frame (center of glass)", "None", 0, 0, "1.084", "0.987"},
        // f 0.15, 1.9: U 0.85 x 1.08430 + 0.285 = 1.20666; SC 0.85 x 0.98706 = 0.83900
        {"Aluminum without thermal break", "None", 1, 0, "1.207", "0.839"},
        // f 0.15, 1.0: U 0.92166 + 0.15 = 1.07166; SC 0.83900 x 0.64 = 0.53696
        {"Aluminum with thermal break", "Venetian blinds medium", 2, 1, "1.072", "0.537"},
        // f 0.20, 0.45: U 0.8 x 1.08430 + 0.09 = 0.95744; SC 0.8 x 0.98706 x 0.25 = 0.19741
        {"Wood or vinyl", "Roller shade opaque white", 3, 4, "0.957", "0.197"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        s.Select("cmbSkylightType", "<create new skylight>");
        ASSERT_TRUE(Win().IsLoaded());
        EXPECT_EQ(Win().Owner(), &space);
        FormDriver e = E();
        const std::string name = std::string("Roof light ") + c.u;
        e.EnterText("txtName", name);
        e.EnterText("txtHeight", "2");
        e.EnterText("txtWidth", "4.5");
        e.Check("chkDetailedInput", true);
        e.Select("cboGlassType", "Clear 1/8 in.", 0);
        e.Select("cboFrameType", c.frame);
        e.Select("cboInternalShadeType", c.shade);
        EXPECT_EQ(e.Text("txtOverallUValue"), c.u);
        EXPECT_EQ(e.Text("txtOverallShadeCoefficient"), c.sc);
        EXPECT_FALSE(e.Enabled("txtOverallUValue")) << "computed, not typed";
        e.Click("cmdOK");
        ASSERT_FALSE(Win().IsLoaded());
        const std::int16_t made = Win().DataObject()->Index();
        ASSERT_GT(made, 0);
        EXPECT_EQ(space.WorkingCopy().RoofExposure(1).SkylightType(), made);
        EXPECT_EQ(s.Text("cmbSkylightType"), name);
        auto w = Stored<WindowData>(11, made);
        EXPECT_EQ(w->Name(), name);
        EXPECT_FLOAT_EQ(w->Height(), 2.0f);
        EXPECT_FLOAT_EQ(w->Width(), 4.5f);
        EXPECT_TRUE(w->DetailedInput());
        EXPECT_EQ(w->FrameType(), c.framePos);
        EXPECT_EQ(w->InternalShadeType(), c.shadePos);
        EXPECT_EQ(w->GlassType(1), 1);
        EXPECT_EQ(w->GlassType(2), 0);
        EXPECT_EQ(w->GlassType(3), 0);
        EXPECT_FLOAT_EQ(w->OverallUValue(), std::stof(c.u));
        EXPECT_FLOAT_EQ(w->OverallShadeCoefficient(), std::stof(c.sc));
    }
    s.Click("cmdCancel");
}

TEST_F(WindowEditorTest, TheLastGlassLayerCannotBeSetToNotUsed) {
    Start();
    WriteFixtureLibraries();
    const std::int16_t index = AddItem(11, "Two panes", [](items::InputDataObject& o) {
        auto& w = dynamic_cast<WindowData&>(o);
        w.SetDetailedInput(true);
        w.SetGlassType(1, 1);
        w.SetGlassType(4, 2);
        // Names and values that the library no longer holds.
        w.SetGlassName("Old glass", 1);
        w.SetGlassTransmissivity(0.1f, 1);
    });
    OpenFromList("Wind", "Wind" + std::to_string(index));
    frmWindow& ed = Win();
    FormDriver e = E();
    const WindowData& w = *ed.DataObject();
    EXPECT_EQ(w.GlassName(1), "  Clear A" + std::string(16, ' '))
        << "the opening copies the library's record";
    EXPECT_FLOAT_EQ(w.GlassTransmissivity(1), 0.8f);
    e.SelectIndex("cboGlassType", 0, 0);  // two layers without glass: accepted
    EXPECT_EQ(w.GlassType(1), 0);
    EXPECT_EQ(e.BackColor("lblTransmissivity", 0), forms::vbButtonFace);
    Boxes().Expect(
        "The selection you just made would cause all glass types to  be set to ' "
        "Not Used ', which cannot be allowed.");
    e.SelectIndex("cboGlassType", 0, 1);
    EXPECT_TRUE(Boxes().AllShown());
    EXPECT_EQ(e.Get<forms::ComboBox>("cboGlassType", 1).ListIndex(), 4) << "previous choice";
    EXPECT_EQ(w.GlassType(2), 4);
    e.Click("cmdCancel");
}

TEST_F(WindowEditorTest, RangesOfTheBoxesAndTheChecksOnOk) {
    Start();
    OpenFromList("Wind", "WindowNew");
    frmWindow& ed = Win();
    FormDriver e = E();
    e.EnterText("txtHeight", "0.6");
    e.Focus("txtWidth");
    EXPECT_FALSE(e.IsRed("txtHeight")) << "0.6 ft is the smallest height";
    e.Focus("txtHeight");
    EXPECT_EQ(StatusText(), "Maximum: 1000.00, Minimum: 0.60");
    e.EnterText("txtHeight", "0.59");
    e.Focus("txtWidth");
    EXPECT_TRUE(e.IsRed("txtHeight"));
    e.EnterText("txtOverallUValue", "5.001");
    e.EnterText("txtOverallShadeCoefficient", "0.009");
    e.Focus("txtName");
    EXPECT_TRUE(e.IsRed("txtOverallShadeCoefficient"));
    Boxes().Expect(
        "Validation Error(s). You must correct all data highlighted in red before exiting.");
    e.Click("cmdOK");
    EXPECT_TRUE(ed.IsLoaded());
    EXPECT_TRUE(e.IsRed("txtOverallUValue"));
    EXPECT_EQ(ed.SaveAttempts(), 0);
    // Detailed input: the computed boxes are not checked, the size still is.
    e.EnterText("txtHeight", "4");
    e.Check("chkDetailedInput", true);
    EXPECT_TRUE(ed.ValidateControls());
    e.Paste("txtName", "   ");
    EXPECT_TRUE(ed.ValidateControls()) << "blanks count as a name here";
    e.Paste("txtName", "");
    EXPECT_FALSE(ed.ValidateControls());
    e.Click("cmdCancel");
    EXPECT_EQ(Main().ListView1.FindKey("Wind1"), nullptr) << "nothing saved";
}

TEST_F(WindowEditorTest, AWindowMadeFromTheSpaceEditorGoesIntoItsRow) {
    Start();
    OpenFromList("Spac", "SpaceNew");
    auto* slot = dynamic_cast<SpaceEditorSlot*>(state->plugins.editors.at("Spac")());
    frmSpace& space = *slot->Current();
    FormDriver s(space);
    s.SelectTab("SSTab1", 2);
    s.Select("cmbExposure", "N", 1);
    s.Select("cmbExposure", "E", 2);
    ASSERT_EQ(space.CurrentWallRow(), 2);
    s.Select("cmbWindowType1", "<create new window>");
    ASSERT_TRUE(Win().IsLoaded());
    EXPECT_EQ(Win().Owner(), &space);
    E().Click("cmdCancel");
    EXPECT_EQ(space.WorkingCopy().WallExposure(2).WindowType(1), 0) << "Cancel keeps nothing";
    s.Select("cmbWindowType1", "<create new window>");
    E().EnterText("txtName", "Ribbon");
    E().Click("cmdOK");
    const std::int16_t made = Win().DataObject()->Index();
    ASSERT_GT(made, 0);
    EXPECT_EQ(space.WorkingCopy().WallExposure(2).WindowType(1), made);
    EXPECT_EQ(s.Text("cmbWindowType1"), "Ribbon");
    s.Click("cmdCancel");
}

}  // namespace m44::editors::testing
