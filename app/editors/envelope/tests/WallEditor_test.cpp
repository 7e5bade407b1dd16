// The wall and roof editors from the main window: the libraries read at opening, a library
// assembly and material picked, layer values typed and derived, SI entry, the checks on OK
// and the transfer-function refusal.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/core/AppState.h"
#include "app/editors/envelope/frmAssembly.h"
#include "app/editors/envelope/tests/EnvelopeFixture.h"
#include "app/editors/space/frmSpace.h"
#include "app/input/InputServices.h"
#include "app/input/Popup.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/ElementLibraries.h"
#include "platform/items/SpaceData.h"
#include "platform/runtime/Strings.h"

namespace m44::editors::testing {

namespace {
using forms::testing::FormDriver;
using items::LibraryAssembly;
using items::LibraryMaterial;
using items::WallData;

// Test materials (in, Btu/h.ft.F, lb/ft3, Btu/lb.F); R and weight worked by hand.
LibraryMaterial Mat(const std::string& name, float tIn, float k, float rho, float cp) {
    LibraryMaterial m;
    m.name = name;
    m.used = -1;
    m.thickness = tIn;
    m.conductivity = k;
    m.density = rho;
    m.specificHeat = cp;
    m.rValue = tIn / 12.0f / k;
    m.weight = rho * tIn / 12.0f;
    return m;
}
LibraryMaterial Film(const std::string& name, float r) {
    LibraryMaterial m;
    m.name = name;
    m.used = -1;
    m.rValue = r;
    return m;
}
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
}  // namespace

class WallEditorTest : public EnvelopeTest {
  protected:
    frmAssembly& Wall() const { return Editor<frmWall>("Wall"); }
    FormDriver E() const { return Ed<frmWall>("Wall"); }
    // Two assemblies and two materials in the inch-pound libraries, the same in SI.
    void WriteLibraries() {
        LibraryAssembly a;
        a.name = "Brick and block";
        a.layers[0] = (Film("Inside surface resistance", 0.68f));
        a.layers[1] = (Mat("8 in. concrete block", 8.0f, 0.6f, 80.0f, 0.2f));
        a.layers[2] = (Mat("4 in. face brick", 4.0f, 0.77f, 125.0f, 0.22f));
        a.layers[9] = (Film("Outside surface resistance", 0.17f));
        LibraryAssembly b = a;
        b.name = "Block only";
        b.layers[2] = LibraryMaterial{};
        const std::string walls = items::EncodeAssembly(b) + items::EncodeAssembly(a);
        const std::string materials =
            items::EncodeMaterial((Mat("4 in. face brick", 4.0f, 0.77f, 125.0f, 0.22f))) +
            items::EncodeMaterial((Mat("2 in. insulation board", 2.0f, 0.025f, 2.0f, 0.35f)));
        const qzt::DataFilePaths& p = state->paths;
        for (const std::string* f : {&p.g_szWallLibIP, &p.g_szWallLibSI}) Write(*f, walls);
        for (const std::string* f : {&p.g_szMaterialLibIP, &p.g_szMaterialLibSI})
            Write(*f, materials);
    }
};

TEST_F(WallEditorTest, NewWallShowsItsLayersAndKeepsTypedValues) {
    Start();
    WriteLibraries();
    OpenFromList("Wall", "WallNew");
    frmAssembly& ed = Wall();
    EXPECT_EQ(ed.Caption(), "Wall Properties - [Default Wall]");
    FormDriver e = E();
    EXPECT_EQ(e.Get<forms::ComboBox>("cboOutsideSurfaceColor").ListCount(), 3);
    // A new wall is dark (code 2, absorptivity 0.9) and its colour list says so.
    EXPECT_EQ(ed.DataObject()->OutsideSurfaceColor(), 2);
    EXPECT_EQ(e.Get<forms::ComboBox>("cboOutsideSurfaceColor").ListIndex(), 2);
    EXPECT_EQ(e.Text("cboOutsideSurfaceColor"), "Dark");
    EXPECT_EQ(e.Text("txtAbsorptivity"), "0.900");
    EXPECT_EQ(e.Get<forms::ComboBox>("cboWallAssemblyName").ListCount(), 2);
    EXPECT_EQ(e.Get<forms::ComboBox>("cboLayerDescription", 7).ListCount(), 2);
    // New wall: films 0.685 and 0.333, gypsum, batt, 4 in. brick; U = 1/sum R by hand.
    const double films = 0.685 + 0.333;
    const double gypsum = 0.5 / 12 / 0.093, batt = 3.5 / 12 / 0.025, brick = 4.0 / 12 / 0.77;
    EXPECT_NEAR(app::ParseNumber(e.Caption("lblOverallUValue")),
                1.0 / (films + gypsum + batt + brick), 0.0005);
    EXPECT_EQ(e.Text("txtRValue", 2), "0.43290");
    // 8 in. typed on the 4 in. brick doubles its R (t/12/k) and weight (rho t/12).
    e.EnterText("txtThickness", "8", 2);
    e.Focus("txtDensity", 2);
    EXPECT_EQ(e.Text("txtRValue", 2), "0.86580");
    EXPECT_EQ(e.Caption("lblWeight", 2), "83.3");
    const double u = 1.0 / (films + gypsum + batt + 2 * brick);
    EXPECT_NEAR(app::ParseNumber(e.Caption("lblOverallUValue")), u, 0.0005);
    e.EnterText("cboWallAssemblyName", "My wall");
    EXPECT_EQ(ed.Caption(), "Wall Properties - [My wall]");
    e.Select("cboOutsideSurfaceColor", "Medium");
    EXPECT_EQ(e.Text("txtAbsorptivity"), "0.675");
    e.Click("cmdOK");
    EXPECT_FALSE(ed.IsLoaded());
    const std::int16_t index = ed.DataObject()->Index();
    ASSERT_GT(index, 0);
    auto wall = Stored<WallData>(9, index);
    EXPECT_EQ(Trim(wall->Name()), "My wall");
    EXPECT_EQ(wall->OutsideSurfaceColor(), 1);
    EXPECT_FLOAT_EQ(wall->Absorptivity(), 0.675f);
    EXPECT_FLOAT_EQ(wall->Layer(4).Thickness(), 8.0f);
    EXPECT_NEAR(wall->OverallUValue(), u, 0.005 * u);
    EXPECT_NEAR(wall->StoredUValue(), u, 0.005 * u) << "the saved item reports the same U";
}

TEST_F(WallEditorTest, LibraryChoicesReplaceLayersAndFilms) {
    Start();
    WriteLibraries();
    OpenFromList("Wall", "WallNew");
    frmAssembly& ed = Wall();
    FormDriver e = E();
    EXPECT_FLOAT_EQ(ed.LibAssemblies()[1].layers[2].thickness, 4.0f) << "feet read as inches";
    e.Focus("cboWallAssemblyName");
    e.Select("cboWallAssemblyName", "Brick and block");
    EXPECT_EQ(ed.Caption(), "Wall Properties - [Brick and block]");
    EXPECT_EQ(e.Text("txtSRRValue", 0), "0.68000");
    EXPECT_EQ(e.Text("txtSRRValue", 1), "0.17000");
    EXPECT_FALSE(e.Get<forms::TextBox>("txtThickness", 2).Visible()) << "unused position hidden";
    const double block = 8.0 / 12 / 0.6, brick = 4.0 / 12 / 0.77;
    const double u = 1.0 / (0.68 + 0.17 + block + brick);
    EXPECT_NEAR(app::ParseNumber(e.Caption("lblOverallUValue")), u, 0.0005);
    EXPECT_FLOAT_EQ(ed.DataObject()->InsideSurfaceResistance(), 0.68f) << "the library's films";
    // A typed library name in other letter case loads that assembly when the box is left.
    e.EnterText("cboWallAssemblyName", "block ONLY");
    e.Focus("txtAbsorptivity");
    EXPECT_EQ(e.Text("cboWallAssemblyName"), "Block only");
    EXPECT_FALSE(ed.DataObject()->Layer(3).Used());
    // A material picked for the first row brings its six values.
    e.Focus("cboLayerDescription", 0);
    e.Select("cboLayerDescription", "2 in. insulation board", 0);
    EXPECT_EQ(e.Text("txtThickness", 0), "2.000");
    EXPECT_EQ(e.Text("txtRValue", 0), "6.66667");
    EXPECT_NEAR(app::ParseNumber(e.Caption("lblOverallUValue")),
                1.0 / (0.68 + 0.17 + 2.0 / 12 / 0.025), 0.0005);
    e.Click("cmdOK");
    auto wall = Stored<WallData>(9, ed.DataObject()->Index());
    EXPECT_EQ(Trim(wall->Name()), "Block only");
    EXPECT_EQ(Trim(wall->Layer(2).Description()), "2 in. insulation board");
    EXPECT_FLOAT_EQ(wall->OutsideSurfaceResistance(), 0.17f);
}

// A library prints its materials' figures to a few digits, so a material's own R-value and
// weight need not be exactly what its thickness, conductivity and density work out to (a
// "1 in." board stored 0.996 in. thick). Passing through its boxes without typing leaves every
// figure the material brought; typing a thickness works the R-value and weight out again.
TEST_F(WallEditorTest, PassingThroughALayersBoxesChangesNoneOfItsFigures) {
    Start();
    LibraryMaterial board = Mat("1 in. insulation board", 0.996f, 0.025f, 2.0f, 0.35f);
    board.rValue = 3.33f;  // 0.996 / 12 / 0.025 = 3.3200
    board.weight = 0.17f;  // 2.0 * 0.996 / 12 = 0.1660
    LibraryMaterial other = board;
    other.name = "1 in. fibre board";
    const std::string materials = items::EncodeMaterial(board) + items::EncodeMaterial(other);
    const qzt::DataFilePaths& p = state->paths;
    for (const std::string* f : {&p.g_szMaterialLibIP, &p.g_szMaterialLibSI}) Write(*f, materials);
    OpenFromList("Wall", "WallNew");
    frmAssembly& ed = Wall();
    FormDriver e = E();
    e.Focus("cboLayerDescription", 0);
    e.Select("cboLayerDescription", "1 in. insulation board", 0);
    const std::string u = e.Caption("lblOverallUValue");
    for (const char* box : {"txtThickness", "txtDensity", "txtSpecHeat", "txtRValue"})
        e.Focus(box, 0);
    e.Focus("txtSRRValue", 0);
    e.Focus("txtSRRValue", 1);
    e.Focus("txtThickness", 0);
    EXPECT_EQ(e.Text("txtRValue", 0), "3.33000");
    EXPECT_EQ(e.Caption("lblOverallUValue"), u);
    EXPECT_FLOAT_EQ(ed.DataObject()->Layer(2).RValue(), 3.33f);
    EXPECT_FLOAT_EQ(ed.DataObject()->Layer(2).Weight(), 0.17f);
    EXPECT_FLOAT_EQ(ed.DataObject()->Layer(2).Conductivity(), 0.025f);
    // Typed, the thickness gives its own R-value and weight: 2 / 12 / 0.025, 2.0 * 2 / 12.
    e.EnterText("txtThickness", "2", 0);
    e.Focus("txtDensity", 0);
    EXPECT_EQ(e.Text("txtRValue", 0), "6.66667");
    EXPECT_NEAR(ed.DataObject()->Layer(2).Weight(), 2.0 * 2 / 12, 1e-5);
    // A typed R-value stands when the thickness typed before is passed through again.
    e.EnterText("txtRValue", "5", 0);
    e.Focus("txtThickness", 0);
    e.Focus("txtDensity", 0);
    EXPECT_EQ(e.Text("txtRValue", 0), "5.00000");
    EXPECT_FLOAT_EQ(ed.DataObject()->Layer(2).RValue(), 5.0f);
    // A thickness typed before, then another material picked: passing through the thickness
    // keeps the new material's R-value.
    e.EnterText("txtThickness", "2", 0);
    e.Focus("cboLayerDescription", 0);
    e.Select("cboLayerDescription", "1 in. fibre board", 0);
    e.Focus("txtThickness", 0);
    e.Focus("txtDensity", 0);
    EXPECT_EQ(e.Text("txtRValue", 0), "3.33000");
    e.Click("cmdCancel");
}

TEST_F(WallEditorTest, BadValuesTurnRedAndOkRefuses) {
    Start();
    OpenFromList("Wall", "WallNew");
    frmAssembly& ed = Wall();
    FormDriver e = E();
    e.EnterText("txtAbsorptivity", "1.5");
    e.Focus("txtSRRValue", 0);
    EXPECT_TRUE(e.IsRed("txtAbsorptivity"));
    EXPECT_EQ(e.Get<forms::ComboBox>("cboOutsideSurfaceColor").ListIndex(), -1);
    EXPECT_EQ(ed.DataObject()->OutsideSurfaceColor(), -1);
    e.EnterText("txtSRRValue", "0", 0);
    e.Focus("txtAbsorptivity");
    EXPECT_TRUE(e.IsRed("txtSRRValue", 0));
    Boxes().Expect(
        "Validation Error(s). You must correct all data highlighted in red before exiting.");
    e.Click("cmdOK");
    EXPECT_TRUE(ed.IsLoaded());
    EXPECT_EQ(ed.SaveAttempts(), 0);
    e.Click("cmdCancel");
    EXPECT_EQ(Main().ListView1.FindKey("Wall1"), nullptr);
}

TEST_F(WallEditorTest, AnAssemblyWithoutTransferFunctionsStaysOpen) {
    Start();
    OpenFromList("Wall", "WallNew");
    frmAssembly& ed = Wall();
    FormDriver e = E();
    // Layers of nothing but resistance-free films: too little resistance for the method.
    for (int r = 0; r < 3; ++r) {
        e.EnterText("txtThickness", "36", r);
        e.EnterText("txtDensity", "600", r);
        e.EnterText("txtSpecHeat", "2", r);
        e.EnterText("txtRValue", "0.00006", r);
    }
    Boxes().Expect(kTransferFunctionFailure);
    e.Click("cmdOK");
    EXPECT_TRUE(ed.IsLoaded());
    EXPECT_EQ(ed.SaveAttempts(), 1);
    EXPECT_FALSE(state->input.Popup().IsLoaded()) << "the wait box closed at once";
    EXPECT_EQ(Main().ListView1.FindKey("Wall1"), nullptr);
    e.Click("cmdCancel");
}

TEST_F(WallEditorTest, SiEntryIsStoredInInchPoundUnits) {
    Start();
    state->input.UnitCaption().UnitType(1);
    OpenFromList("Wall", "WallNew");
    FormDriver e = E();
    e.EnterText("txtThickness", "254", 2);
    e.EnterText("txtDensity", "1600", 2);
    e.EnterText("txtSpecHeat", "0.84", 2);
    e.EnterText("txtThickness", "100", 1);
    e.EnterText("txtSRRValue", "1", 0);
    e.Focus("txtAbsorptivity");
    e.Click("cmdOK");
    auto wall = Stored<WallData>(9, Wall().DataObject()->Index());
    // Independent factors: 25.4 mm = 1 in, 1 lb/ft3 = 16.0185 kg/m3, 1 Btu/lb.F = 4.1868
    // kJ/kg.K, 1 h.ft2.F/Btu = 0.176110 m2.K/W.
    EXPECT_NEAR(wall->Layer(4).Thickness(), 10.0, 0.001);
    EXPECT_NEAR(wall->Layer(4).Density(), 99.88, 0.01);
    EXPECT_NEAR(wall->Layer(4).SpecificHeat(), 0.2006, 0.0001);
    EXPECT_NEAR(wall->Layer(3).Thickness(), 3.937, 0.001);
    EXPECT_NEAR(wall->InsideSurfaceResistance(), 5.678, 0.001);
}

TEST_F(WallEditorTest, RoofEditorEditsRoofs) {
    Start();
    OpenFromList("Roof", "RoofNew");
    frmAssembly& ed = Editor<frmRoof>("Roof");
    EXPECT_EQ(ed.Caption(), "Roof Properties - [Default Roof]");
    FormDriver e = Ed<frmRoof>("Roof");
    e.EnterText("cboRoofAssemblyName", "Deck");
    e.EnterText("txtSRRValue", "0.25", 1);
    e.Focus("txtAbsorptivity");
    e.Click("cmdOK");
    auto roof = Stored<items::RoofData>(10, ed.DataObject()->Index());
    EXPECT_EQ(Trim(roof->Name()), "Deck");
    EXPECT_FLOAT_EQ(roof->OutsideSurfaceResistance(), 0.25f);
    EXPECT_FLOAT_EQ(roof->Layer(10).RValue(), 0.25f);
}

// Letters in a roof layer's density are refused: the box keeps them, red, with its
// message; the layer keeps its density and weight; OK says so and saves nothing.
TEST_F(WallEditorTest, LettersInALayerBoxAreRefusedAndNeverStored) {
    Start();
    OpenFromList("Roof", "RoofNew");
    frmAssembly& ed = Editor<frmRoof>("Roof");
    FormDriver e = Ed<frmRoof>("Roof");
    const float density = ed.DataObject()->Layer(4).Density();
    const float weight = ed.DataObject()->Layer(4).Weight();
    ASSERT_GT(density, 0.0f);
    e.EnterText("txtDensity", "abc", 2);
    e.Focus("txtAbsorptivity");
    EXPECT_EQ(e.Text("txtDensity", 2), "abc") << "not rewritten as 0";
    EXPECT_TRUE(e.IsRed("txtDensity", 2));
    EXPECT_EQ(state->input.TxtVal().Msg(), "Numeric Input Required");
    EXPECT_EQ(e.Get<forms::TextBox>("txtDensity", 2).ToolTipText(),
              "Numeric Input Required.  Maximum: 600.0, Minimum: 0.0");
    EXPECT_FLOAT_EQ(ed.DataObject()->Layer(4).Density(), density) << "never stored";
    EXPECT_FLOAT_EQ(ed.DataObject()->Layer(4).Weight(), weight);
    Boxes().Expect(
        "Validation Error(s). You must correct all data highlighted in red before exiting.");
    e.Click("cmdOK");
    EXPECT_TRUE(ed.IsLoaded());
    EXPECT_EQ(ed.SaveAttempts(), 0);
    EXPECT_EQ(Main().ListView1.FindKey("Roof1"), nullptr);
    e.EnterText("txtDensity", "120", 2);
    e.Focus("txtAbsorptivity");
    EXPECT_FALSE(e.IsRed("txtDensity", 2));
    EXPECT_FLOAT_EQ(ed.DataObject()->Layer(4).Density(), 120.0f);
    e.Click("cmdCancel");
}

TEST_F(WallEditorTest, AltKeysInsertAndRemoveLayersAndTotalsFollow) {
    Start();
    OpenFromList("Wall", "WallNew");
    frmAssembly& ed = Wall();
    FormDriver e = E();
    // Totals of the default wall: thickness 8 in., R and weight summed by hand.
    const double r = 0.685 + 0.333 + 0.5 / 12 / 0.093 + 3.5 / 12 / 0.025 + 4.0 / 12 / 0.77;
    EXPECT_EQ(e.Caption("lblTotal", 0), "8.000");
    EXPECT_NEAR(app::ParseNumber(e.Caption("lblTotal", 1)), r, 0.01);
    EXPECT_NEAR(app::ParseNumber(e.Caption("lblTotal", 2)),
                0.5 / 12 * 50 + 3.5 / 12 * 0.6 + 4.0 / 12 * 125, 0.05);
    e.Focus("txtThickness", 1);
    EXPECT_EQ(ed.CurrentRow(), 1);
    EXPECT_EQ(e.Caption("pcRowHeader", 1), frmAssembly::kMarker);
    // Alt with Shift or Ctrl does nothing.
    for (int shift : {forms::vbAltMask | forms::vbShiftMask, forms::vbAltMask | forms::vbCtrlMask})
        e.KeyCode("txtThickness", 45, shift, 1);
    EXPECT_TRUE(ed.DataObject()->Layer(3).Used());
    EXPECT_FALSE(ed.DataObject()->Layer(5).Used());
    e.KeyCode("txtThickness", 45, forms::vbAltMask, 1);
    EXPECT_TRUE(ed.DataObject()->Layer(3).Used()) << "the inserted layer is in use";
    EXPECT_EQ(Trim(ed.DataObject()->Layer(3).Description()), "");
    EXPECT_TRUE(e.Get<forms::TextBox>("txtThickness", 1).Visible());
    EXPECT_EQ(Trim(ed.DataObject()->Layer(4).Description()), "3.5 in. mineral fiber batt");
    EXPECT_EQ(ed.ActiveControl(), &e.Get<forms::ComboBox>("cboLayerDescription", 1));
    // Remove on the new row brings the batt back into it; the totals follow the rows in use.
    e.KeyCode("cboLayerDescription", 46, forms::vbAltMask, 1);
    EXPECT_EQ(Trim(ed.DataObject()->Layer(3).Description()), "3.5 in. mineral fiber batt");
    EXPECT_FALSE(ed.DataObject()->Layer(5).Used());
    EXPECT_NEAR(app::ParseNumber(e.Caption("lblTotal", 1)), r, 0.01);
    // Down to one material layer (the gypsum), then the refusal.
    e.KeyCode("cboLayerDescription", 46, forms::vbAltMask, 1);
    EXPECT_EQ(Trim(ed.DataObject()->Layer(3).Description()), "4 in. face brick");
    e.Focus("txtThickness", 1);
    e.KeyCode("txtThickness", 46, forms::vbAltMask, 1);
    EXPECT_FALSE(ed.DataObject()->Layer(3).Used());
    EXPECT_EQ(ed.CurrentRow(), 0) << "the row inside the removed one, now the last in use";
    Boxes().Expect("Layer could not be removed.");
    e.KeyCode("txtThickness", 46, forms::vbAltMask, 0);
    EXPECT_TRUE(ed.DataObject()->Layer(2).Used());
    EXPECT_NEAR(app::ParseNumber(e.Caption("lblOverallUValue")),
                1.0 / (0.685 + 0.333 + 0.5 / 12 / 0.093), 0.0005);
    // Eight material layers in use: Insert is unavailable, nothing drops out.
    for (int i = 0; i < 7; ++i) e.KeyCode("txtThickness", 45, forms::vbAltMask, 0);
    EXPECT_FALSE(ed.CanInsert());
    e.Focus("txtThickness", 0);
    e.KeyCode("txtThickness", 45, forms::vbAltMask, 0);
    EXPECT_EQ(Trim(ed.DataObject()->Layer(9).Description()), "1/2 in. gypsum board");
    e.Click("cmdCancel");
}

TEST_F(WallEditorTest, TheRowHeadersMenuInsertsAndRemovesAndTheGridClosesUp) {
    Start();
    OpenFromList("Wall", "WallNew");
    frmAssembly& ed = Wall();
    FormDriver e = E();
    auto& backend = ui->Backend();
    EXPECT_EQ(e.ToolTip("pcRowHeader", 0), "Right click here to insert or remove a layer");
    EXPECT_EQ(ed.mnuLayerInsert->Caption(), "Insert\tAlt + Ins");
    EXPECT_EQ(ed.mnuLayerDelete->Caption(), "Remove\tAlt + Del");
    // The default wall uses rows 0 to 2: the bottom surface row lies one pixel (15 twips)
    // under row 2's list, the totals and the U-value follow it.
    auto top = [&](const char* name, int index) { return e.Find(name, index).Top(); };
    const int rowStep = top("cboLayerDescription", 1) - top("cboLayerDescription", 0);
    const int listHeight = e.Find("cboLayerDescription", 2).Height();
    EXPECT_FALSE(e.Visible("pcRowHeader", 3));
    EXPECT_FALSE(e.Get<forms::TextBox>("txtThickness", 3).Enabled());
    EXPECT_EQ(top("pcRowHeader", 8), top("cboLayerDescription", 2) + listHeight + 15);
    EXPECT_EQ(top("lblSRCaption", 1), top("pcRowHeader", 8));
    EXPECT_GE(top("lblTotal", 1), top("pcRowHeader", 8) + e.Find("pcRowHeader", 8).Height());
    EXPECT_GE(top("lblTotal", 1), top("txtSRRValue", 1) + e.Find("txtSRRValue", 1).Height());
    EXPECT_GT(top("lblOverallUValue", -1), top("lblTotal", 1));

    // Right click on a used row: both items offered; Insert puts a cleared layer there.
    backend.ExpectPopup("mnuLayerInsert");
    e.RightClick("pcRowHeader", 1);
    EXPECT_TRUE(ed.mnuLayerInsert->Enabled());
    EXPECT_TRUE(ed.mnuLayerDelete->Enabled());
    EXPECT_EQ(Trim(ed.DataObject()->Layer(3).Description()), "");
    EXPECT_EQ(Trim(ed.DataObject()->Layer(4).Description()), "3.5 in. mineral fiber batt");
    EXPECT_TRUE(e.Visible("pcRowHeader", 3));
    EXPECT_EQ(top("pcRowHeader", 8), top("cboLayerDescription", 2) + rowStep + listHeight + 15)
        << "the bottom rows moved down by one row";
    EXPECT_EQ(ed.ActiveControl(), &e.Get<forms::ComboBox>("cboLayerDescription", 1));

    // Remove on the last row in use: the focus goes to the row inside it, the grid closes up.
    backend.ExpectPopup("mnuLayerDelete");
    e.RightClick("pcRowHeader", 3);
    EXPECT_FALSE(ed.DataObject()->Layer(5).Used());
    EXPECT_FALSE(e.Visible("pcRowHeader", 3));
    EXPECT_EQ(ed.CurrentRow(), 2);
    EXPECT_EQ(ed.ActiveControl(), &e.Get<forms::ComboBox>("cboLayerDescription", 2));
    EXPECT_EQ(top("pcRowHeader", 8), top("cboLayerDescription", 2) + listHeight + 15);

    // The bottom surface row offers Insert only; the top surface row nothing.
    backend.ExpectPopup("");
    e.RightClick("pcRowHeader", 8);
    EXPECT_TRUE(ed.mnuLayerInsert->Enabled());
    EXPECT_FALSE(ed.mnuLayerDelete->Enabled());
    backend.ExpectPopup("");
    e.RightClick("OSRpanel");
    EXPECT_FALSE(ed.mnuLayerInsert->Enabled());
    EXPECT_FALSE(ed.mnuLayerDelete->Enabled());
    EXPECT_EQ(ed.CurrentRow(), -1);
    e.Click("cmdCancel");
}

TEST_F(WallEditorTest, TheMarkerBlinksOnTheTimer) {
    Start();
    OpenFromList("Wall", "WallNew");
    frmAssembly& ed = Wall();
    FormDriver e = E();
    e.Focus("txtRValue", 2);
    EXPECT_EQ(e.Caption("pcRowHeader", 2), frmAssembly::kMarker);
    EXPECT_TRUE(ed.Timer1->Running());
    EXPECT_EQ(ed.Timer1->Interval(), 400);
    Main().Timer1.SetEnabled(false);  // only the editor's timer ticks here
    EXPECT_EQ(state->host.NextTimerDueIn(), 400);
    state->host.AdvanceClock(400);
    state->host.DoEvents();
    EXPECT_EQ(e.Caption("pcRowHeader", 2), "");
    state->host.AdvanceClock(400);
    state->host.DoEvents();
    EXPECT_EQ(e.Caption("pcRowHeader", 2), frmAssembly::kMarker);
    // The top surface row takes the marker, and the material row's goes at once: one row
    // shows it.
    e.Focus("txtSRRValue", 0);
    EXPECT_EQ(ed.CurrentRow(), -1);
    EXPECT_EQ(e.Caption("OSRpanel"), frmAssembly::kMarker);
    EXPECT_EQ(e.Caption("pcRowHeader", 2), "") << "two rows show the marker";
    state->host.AdvanceClock(400);
    state->host.DoEvents();
    EXPECT_EQ(e.Caption("pcRowHeader", 2), "");
    EXPECT_EQ(e.Caption("OSRpanel"), "");
    e.Click("cmdCancel");
}

TEST_F(WallEditorTest, FailedSavesThenTheGiveUpMarkTheProjectModified) {
    Start();
    AddItem(9, "Brick");
    ASSERT_FALSE(state->PDS().AppDirty());
    OpenFromList("Wall", "WallNew");
    FormDriver e = E();
    e.EnterText("cboWallAssemblyName", "Brick");
    e.Focus("txtAbsorptivity");
    for (int attempt = 1; attempt < 30; ++attempt) {
        Boxes().Expect(
            "Could not save the Wall.\r\nThe most likely reason for this type of failure is a "
            "name conflict with an existing wall. Try changing its name.");
        e.Click("cmdOK");
        ASSERT_TRUE(Wall().IsLoaded()) << attempt;
    }
    Boxes().Expect("Giving up on saving this wall");
    e.Click("cmdOK");
    EXPECT_FALSE(Wall().IsLoaded());
    EXPECT_EQ(Wall().SaveAttempts(), 30);
    EXPECT_TRUE(state->PDS().AppDirty()) << "walls and roofs mark the project all the same";
    EXPECT_EQ(ListKeys().size(), 2u) << "the new row and the one wall";
}

TEST_F(WallEditorTest, CancelAndTheCloseBoxLeaveTheFilesByteIdentical) {
    Start();
    WriteLibraries();
    const std::int16_t index = AddItem(9, "Brick");
    const std::string wal = Bytes(state->paths.g_szWallFile);
    const std::string inx = Bytes(state->paths.g_szIndexDb);
    for (bool closeBox : {false, true}) {
        OpenFromList("Wall", "Wall" + std::to_string(index));
        FormDriver e = E();
        // Every edit replaces the item at once; none of it may reach the files.
        e.Select("cboWallAssemblyName", "Brick and block");
        e.EnterText("txtThickness", "6", 0);
        e.Select("cboOutsideSurfaceColor", "Dark");
        if (closeBox)
            e.Close();
        else
            e.Click("cmdCancel");
        EXPECT_FALSE(Wall().IsLoaded());
        EXPECT_EQ(Wall().Cancelled(), !closeBox);
        EXPECT_EQ(Bytes(state->paths.g_szWallFile), wal) << closeBox;
        EXPECT_EQ(Bytes(state->paths.g_szIndexDb), inx) << closeBox;
    }
}

TEST_F(WallEditorTest, AWallMadeFromTheSpaceEditorGoesIntoItsRow) {
    Start();
    const std::int16_t brick = AddItem(9, "Brick");
    OpenFromList("Spac", "SpaceNew");
    auto* slot = dynamic_cast<SpaceEditorSlot*>(state->plugins.editors.at("Spac")());
    frmSpace& space = *slot->Current();
    FormDriver s(space);
    s.SelectTab("SSTab1", 2);
    s.Select("cmbExposure", "N", 1);
    s.Select("cmbExposure", "E", 2);
    s.Select("cmbExposure", "S", 3);
    s.Select("cmbWallType", "Brick");
    ASSERT_EQ(space.CurrentWallRow(), 3);
    ASSERT_EQ(space.WorkingCopy().WallExposure(3).WallType(), brick);

    // Cancel and the close box put the row's choice back and store nothing.
    for (bool closeBox : {false, true}) {
        s.Select("cmbWallType", "<create new wall>");
        ASSERT_TRUE(Wall().IsLoaded());
        EXPECT_FALSE(space.Enabled());
        E().EnterText("cboWallAssemblyName", "Not kept");
        if (closeBox)
            E().Close();
        else
            E().Click("cmdCancel");
        EXPECT_TRUE(space.Enabled());
        EXPECT_EQ(s.Text("cmbWallType"), "Brick") << closeBox;
        EXPECT_EQ(space.WorkingCopy().WallExposure(3).WallType(), brick);
    }

    s.Select("cmbWallType", "<create new wall>");
    E().EnterText("cboWallAssemblyName", "Made here");
    E().Focus("txtAbsorptivity");
    E().Click("cmdOK");
    const std::int16_t made = Wall().DataObject()->Index();
    ASSERT_GT(made, 0);
    EXPECT_NE(made, brick);
    EXPECT_EQ(space.WorkingCopy().WallExposure(3).WallType(), made);
    EXPECT_EQ(s.Text("cmbWallType"), "Made here");
    EXPECT_EQ(space.CurrentWallRow(), 3);
    s.Click("cmdCancel");
}

}  // namespace m44::editors::testing
