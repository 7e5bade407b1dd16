// The chiller editor driven headless from the main window and from a plant-editor stand-in:
// typing, SI display against NIST SP 811 factors, type defaults, import, the map checks on
// OK, Cancel and the reports to the opener.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/ItemObjects.h"
#include "app/editors/chiller/frmChiller.h"
#include "app/editors/chiller/frmChillerTemplate.h"
#include "app/editors/chiller/tests/ChillerEditorFixture.h"
#include "app/editors/common/ChildEditors.h"
#include "app/editors/plant/tests/PlantLimitWalk.h"
#include "app/input/InstallData.h"
#include "app/input/KindLists.h"
#include "app/input/UnitServices.h"
#include "app/testing/EditTables.h"
#include "app/testing/FailedSave.h"
#include "controls/unitvalue/csPintora.h"
#include "platform/forms/Containers.h"
#include "platform/forms/DataGrid.h"
#include "platform/items/OutFlagsTable.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"

namespace m44::editors::testing {
namespace {

// NIST SP 811: 1 ton of refrigeration = 12 000 Btu(IT)/h, 1 Btu(IT) = 1055.05585262 J.
constexpr double kKwPerTon = 12000 * 1055.05585262 / 3600.0 / 1000.0;
constexpr double kLitresPerGallon = 3.785411784;
// Foot of water (39.2 °F) = 2.98898 kPa.
constexpr double kKpaPerFootWater = 2.98898;
double Celsius(double f) { return (f - 32) / 1.8; }

TEST_F(ChillerEditorTest, ExistingChillerSavedAsTyped) {
    Start();
    const std::int16_t index = Store("CH-1", Centrifugal());
    Open("Chil" + std::to_string(index));
    frmChiller& ed = Editor();
    ASSERT_TRUE(ed.IsLoaded());
    FormDriver e = Ed();
    EXPECT_EQ(ed.Caption(), "Chiller Properties - [CH-1]");
    EXPECT_EQ(e.Text("cboChillerTypes"), "Water-Cooled Centrifugal");
    // Keys typed into the type list choose an entry; they never make text of their own.
    e.EnterText("cboChillerTypes", "A");
    EXPECT_EQ(e.Text("cboChillerTypes").rfind("Air-Cooled", 0), 0u) << e.Text("cboChillerTypes");
    e.Select("cboChillerTypes", "Water-Cooled Centrifugal");
    EXPECT_EQ(e.Caption("lblDataSource"), "User Input");
    e.EnterText("txtChillerName", "CH-2");
    EXPECT_EQ(ed.Caption(), "Chiller Properties - [CH-2]");
    e.EnterText("txtChillerNotes", "North plant");
    e.SelectTab("SSTab1", 1);
    // A water-cooled electric chiller: ECWT rows, no outdoor-air or absorber rows.
    EXPECT_TRUE(e.Visible("uncInputControl", 1));
    EXPECT_FALSE(e.Visible("uncInputControl", 2));
    EXPECT_FALSE(e.Visible("uncInputControl", 22));
    EXPECT_TRUE(e.Visible("chkHotGasBypass") == false) << "types 1 and 2 have no hot-gas bypass";
    EXPECT_EQ(e.Text("uncInputControl", 5), "0.600");
    e.EnterText("uncInputControl", "42", 0);
    e.EnterText("uncInputControl", "1100", 18);
    e.SelectTab("SSTab1", 2);
    EXPECT_EQ(ed.gridPerf->Column(0).Caption, "ECWT ");
    EXPECT_EQ(ed.gridPerf->Column(1).Caption, "Max Cap");
    EXPECT_EQ(ed.gridPerf->Column(3).Caption, "75%");
    EXPECT_EQ(e.GridCell("gridCap", 0, 3), "375.0");
    ASSERT_TRUE(e.EditCell("gridPerf", 1, 2, "0.55"));
    ASSERT_TRUE(e.EditCell("gridCap", 1, 1, "510"));
    e.Click("cmdOk");
    ASSERT_FALSE(ed.IsLoaded());
    EXPECT_EQ(Main().ListView1.SelectedItem()->Key(), "Chil" + std::to_string(index));
    auto c = Stored(index);
    EXPECT_EQ(c->Name(), "CH-2");
    EXPECT_EQ(Trim(c->Notes()), "North plant");
    EXPECT_FLOAT_EQ(c->FullLoadLchwt(), 42);
    EXPECT_FLOAT_EQ(c->CoolerFlowRate(), 1100);
    EXPECT_FLOAT_EQ(c->PerformanceMap(2, 2), 0.55f);
    EXPECT_FLOAT_EQ(c->CapacityMap(2, 1), 510);
    EXPECT_FLOAT_EQ(c->CapacityMap(1, 3), 375);
    EXPECT_EQ(c->MapLoadPoint(1), 999);
    EXPECT_EQ(c->MapLoadPoint(4), 50);
    EXPECT_FLOAT_EQ(c->MapCondenserTemp(4), 65);
    EXPECT_EQ(Query(state->paths.g_szIndexDb,
                    "SELECT fCoolerGPM FROM ChillerIndex WHERE nIndex=" + std::to_string(index)),
              "1100.0");
}

TEST_F(ChillerEditorTest, SiShowsNistConversionsAndStoresInchPound) {
    Start();
    state->input.UnitCaption().UnitType(1);
    const std::int16_t index = Store("SI", Centrifugal());
    Open("Chil" + std::to_string(index));
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 1);
    EXPECT_EQ(e.Text("uncInputControl", 4), Format(500 * kKwPerTon, "0.0"));
    EXPECT_EQ(e.Text("uncInputControl", 0), Format(Celsius(44), "0.0"));
    EXPECT_EQ(e.Text("uncInputControl", 18), Format(1200 * kLitresPerGallon / 60, "0.0"));
    EXPECT_EQ(e.Text("uncInputControl", 19), Format(15 * kKpaPerFootWater, "0.0"));
    e.SelectTab("SSTab1", 2);
    EXPECT_EQ(e.GridCell("gridCap", 0, 2), Format(500 * kKwPerTon, "####0.0"));
    EXPECT_EQ(e.GridCell("gridPerf", 0, 0), Format(Celsius(95), "##0.0"));
    e.SelectTab("SSTab1", 1);
    e.EnterText("uncInputControl", "5.0", 0);
    e.Click("cmdOk");
    EXPECT_NEAR(Stored(index)->FullLoadLchwt(), 5.0 * 1.8 + 32, 1e-4);
    EXPECT_NEAR(Stored(index)->CapacityMap(1, 2), 500, 0.01) << "the map goes back unchanged";
}

TEST_F(ChillerEditorTest, CancelLeavesTheFilesAsTheyWere) {
    Start();
    const std::int16_t index = Store("Kept", Centrifugal());
    const std::string dat = Bytes(state->paths.g_szChillerFile);
    const std::string rows = Query(state->paths.g_szIndexDb, "SELECT * FROM ChillerIndex");
    Open("Chil" + std::to_string(index));
    FormDriver e = Ed();
    e.EnterText("txtChillerName", "Changed");
    e.SelectTab("SSTab1", 2);
    e.EditCell("gridPerf", 0, 2, "0.9");
    e.Click("cmdCancel");
    EXPECT_FALSE(Editor().IsLoaded());
    EXPECT_EQ(Bytes(state->paths.g_szChillerFile), dat);
    EXPECT_EQ(Query(state->paths.g_szIndexDb, "SELECT * FROM ChillerIndex"), rows);
}

// In SI units a map's cell typed at the limit its column shows (rounded to its format: 37.8 °C
// for 100 °F, 1.422 kW/kW for 5 kW/ton) is taken by OK and stored inside the column's row of
// the table, so the run check takes the chiller OK took.
TEST_F(ChillerEditorTest, AMapCellTypedAtAShownSiLimitIsStoredInsideItsRow) {
    Start();
    const std::int16_t index = Store("Edges", Centrifugal());
    state->input.UnitCaption().UnitType(1);
    Open("Chil" + std::to_string(index));
    frmChiller& ed = Editor();
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 2);
    const UnitConverter& cnv = state->input.EnsureUnitCnv();
    const std::string hot = Format(cnv.ToDisplay(100.0, 38), "##0.0");
    const std::string power = Format(cnv.ToDisplay(5.0, 33), "#0.000");
    ASSERT_TRUE(e.EditCell("gridPerf", 0, 0, hot));
    ASSERT_TRUE(e.EditCell("gridPerf", 0, 1, power));
    EXPECT_NE(ed.gridPerf->CellStyleOf(0, 0).BackColor, forms::vbRed);
    EXPECT_NE(ed.gridPerf->CellStyleOf(0, 1).BackColor, forms::vbRed);
    e.Click("cmdOk");
    ASSERT_FALSE(ed.IsLoaded());
    state->input.UnitCaption().UnitType(0);
    const auto c = Stored(index);
    EXPECT_FLOAT_EQ(c->MapCondenserTemp(1), 100.0f);
    EXPECT_LE(c->PerformanceMap(1, 1), 5.0f);
    EXPECT_GT(c->PerformanceMap(1, 1), 4.99f);
    for (const items::PlantLimitBreach& b :
         items::PlantLimitBreaches({.chiller = c.get()}, items::PlantLimitPart::Chiller))
        ADD_FAILURE() << b.limit->label << " " << b.value;
}

// A chiller whose minimum load another program stored as 101 % (written into its record with
// SQLite's JSON functions): the editor opens it with the box red and OK refuses it; mended, OK
// saves it, and the run's check of the stored chiller passes.
TEST_F(ChillerEditorTest, AChillerStoredPastItsLimitsOpensRefusedAndSavesMended) {
    Start();
    const std::int16_t index = Store("Foreign", Centrifugal());
    qzt::testing::StoreForeignValue(*state, 14, index, "$.MinimumLoad", 101);
    Open("Chil" + std::to_string(index));
    frmChiller& ed = Editor();
    ASSERT_TRUE(ed.IsLoaded()) << "the chiller did not open";
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 1);
    EXPECT_EQ(e.Text("uncInputControl", 16), "101.0");
    EXPECT_TRUE(e.IsRed("uncInputControl", 16)) << "the value to mend is not shown refused";
    Boxes().Expect("Invalid input data exists in red areas.");
    e.Click("cmdOk");
    ASSERT_TRUE(ed.IsLoaded()) << "OK saved a refused value";
    e.EnterText("uncInputControl", "10", 16);
    e.Click("cmdOk");
    ASSERT_FALSE(ed.IsLoaded()) << "the mended chiller was refused";
    const auto c = Stored(index);
    EXPECT_FLOAT_EQ(c->MinimumLoad(), 10.0f);
    for (const items::PlantLimitBreach& b :
         items::PlantLimitBreaches({.chiller = c.get()}, items::PlantLimitPart::Chiller))
        ADD_FAILURE() << b.limit->label << " " << b.value;
}

TEST_F(ChillerEditorTest, InvalidInputStopsOkAndSavesNothing) {
    Start();
    const std::int16_t index = Store("Checks", Centrifugal());
    const std::string dat = Bytes(state->paths.g_szChillerFile);
    Open("Chil" + std::to_string(index));
    frmChiller& ed = Editor();
    FormDriver e = Ed();
    const char* invalid = "Invalid input data exists in red areas.";
    // A condenser temperature above the column's 100 °F.
    e.SelectTab("SSTab1", 2);
    ASSERT_TRUE(e.EditCell("gridPerf", 0, 0, "101"));
    EXPECT_EQ(ed.gridPerf->CellStyleOf(0, 0).BackColor, forms::vbRed);
    Boxes().Expect(invalid);
    e.Click("cmdOk");
    EXPECT_TRUE(ed.IsLoaded());
    ASSERT_TRUE(e.EditCell("gridPerf", 0, 0, "100"));
    EXPECT_NE(ed.gridPerf->CellStyleOf(0, 0).BackColor, forms::vbRed);
    // Text that is not one number reads as 0 and turns red rather than being half taken.
    ASSERT_TRUE(e.EditCell("gridPerf", 0, 0, "1-2"));
    EXPECT_EQ(e.GridCell("gridPerf", 0, 0), "0.0");
    Boxes().Expect(invalid);
    e.Click("cmdOk");
    ASSERT_TRUE(e.EditCell("gridPerf", 0, 0, "95"));
    // Per-ton power above 5 kW/ton.
    ASSERT_TRUE(e.EditCell("gridPerf", 0, 1, "5.1"));
    Boxes().Expect(invalid);
    e.Click("cmdOk");
    ASSERT_TRUE(e.EditCell("gridPerf", 0, 1, "5"));
    // A full-load box out of its range.
    e.SelectTab("SSTab1", 1);
    e.EnterText("uncInputControl", "96", 1);
    Boxes().Expect(invalid);
    e.Click("cmdOk");
    // Within its range but above the map's highest row (now 90 °F) by more than half a degree.
    e.SelectTab("SSTab1", 2);
    ASSERT_TRUE(e.EditCell("gridPerf", 0, 0, "90"));
    EXPECT_EQ(e.GridCell("gridCap", 0, 0), "90.0") << "the capacity grid shows the same row";
    e.SelectTab("SSTab1", 1);
    e.EnterText("uncInputControl", "90.6", 1);
    Boxes().Expect("Error 601: Full load condensing temperature is outside the range");
    e.Click("cmdOk");
    EXPECT_EQ(Boxes().History().back().title, "CheckFLECWT");
    e.EnterText("uncInputControl", "90.5", 1);
    e.EnterText("uncInputControl", "64.4", 13);
    Boxes().Expect("Error 602: Minimum condensing temperature is outside the range");
    e.Click("cmdOk");
    e.EnterText("uncInputControl", "64.5", 13);
    // Five zero cells of sixteen pass (a quarter is 4): too many zeroes.
    e.SelectTab("SSTab1", 2);
    for (int row = 0; row < 4; ++row) ASSERT_TRUE(e.EditCell("gridPerf", row, 4, "0"));
    ASSERT_TRUE(e.EditCell("gridPerf", 0, 3, "0"));
    Boxes().Expect("The maximum number of cells which may contain zeroes is: 4");
    e.Click("cmdOk");
    EXPECT_EQ(Bytes(state->paths.g_szChillerFile), dat) << "no refused OK saved anything";
    ASSERT_TRUE(e.EditCell("gridPerf", 0, 3, "0.6"));
    e.Click("cmdOk");
    EXPECT_FALSE(ed.IsLoaded());
    auto c = Stored(index);
    EXPECT_FLOAT_EQ(c->FullLoadCondenserTemp(), 90.5f);
    EXPECT_FLOAT_EQ(c->MapCondenserTemp(1), 90);
    EXPECT_FLOAT_EQ(c->MinimumCondenserSetpoint(), 64.5f);
    EXPECT_FLOAT_EQ(c->PerformanceMap(1, 1), 5.0f);
}

TEST_F(ChillerEditorTest, LettersNeverReachAMapCell) {
    Start();
    const std::int16_t index = Store("Keys", Centrifugal());
    Open("Chil" + std::to_string(index));
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 2);
    const std::string before = e.GridCell("gridPerf", 2, 2);
    EXPECT_FALSE(e.EditCell("gridPerf", 2, 2, "abc"));
    EXPECT_EQ(e.GridCell("gridPerf", 2, 2), before);
    EXPECT_FALSE(e.EditCell("gridCap", 2, 3, "400")) << "part-load capacities follow column 1";
    e.Click("cmdCancel");
}

// A unit no entry of the power-units list bears, typed and taken with Tab, is refused in the
// user's words and the unit shown is back; OK then saves the chiller without an error box.
TEST_F(ChillerEditorTest, APowerUnitNoEntryBearsIsRefusedAndOkSaves) {
    Start();
    const std::int16_t index = Store("Units", Centrifugal());
    Open("Chil" + std::to_string(index));
    frmChiller& ed = Editor();
    FormDriver e = Ed();
    Boxes().AcceptUnscripted(true);
    e.SelectTab("SSTab1", 1);
    const std::string shown = e.Text("cboPowerUnits", 5);
    const std::size_t told = Boxes().History().size();
    e.EnterText("cboPowerUnits", "Coal", 5);
    e.Tab();
    EXPECT_EQ(e.Text("cboPowerUnits", 5), shown);
    ASSERT_EQ(Boxes().History().size(), told + 1);
    EXPECT_EQ(Boxes().History().back().prompt, "Choose one of the listed units.");
    e.Click("cmdOk");
    EXPECT_FALSE(ed.IsLoaded()) << Boxes().History().back().prompt;
    EXPECT_EQ(Boxes().History().size(), told + 1) << Boxes().History().back().prompt;
    EXPECT_EQ(Stored(index)->InputUnits(), ChillerInputUnits::PerUnitCapacity);
}

TEST_F(ChillerEditorTest, PowerUnitsToggleConvertsInputAndMap) {
    Start();
    const std::int16_t index = Store("Units", Centrifugal());
    Open("Chil" + std::to_string(index));
    frmChiller& ed = Editor();
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 1);
    e.SelectIndex("cboPowerUnits", 1, 5);
    EXPECT_DOUBLE_EQ(ed.uncInputControl->operator[](5).Value(), 0.6f * 500.0);
    EXPECT_DOUBLE_EQ(ed.uncInputControl->operator[](5).Max(), 99999);
    e.SelectTab("SSTab1", 2);
    // 0.61 kW/ton at 375 tons (row 1, the 75 % column) is 228.75 kW.
    EXPECT_EQ(e.GridCell("gridPerf", 0, 3), Format((0.6f + 0.01f + 0.04f) * 375.0, "#####0.0"));
    e.SelectTab("SSTab1", 1);
    e.SelectIndex("cboPowerUnits", 0, 5);
    EXPECT_NEAR(ed.uncInputControl->operator[](5).Value(), 0.6, 1e-6);
    EXPECT_DOUBLE_EQ(ed.uncInputControl->operator[](5).Max(), 5) << "the per-ton limit stays 5";
    // Capacity 500 -> 250 halves the capacity map.
    e.EnterText("uncInputControl", "250", 4);
    e.Focus("uncInputControl", 0);
    e.SelectTab("SSTab1", 2);
    EXPECT_EQ(e.GridCell("gridCap", 1, 3), "187.5");
    e.Click("cmdOk");
    auto c = Stored(index);
    EXPECT_EQ(c->InputUnits(), ChillerInputUnits::PerUnitCapacity);
    EXPECT_FLOAT_EQ(c->CapacityMap(2, 3), 187.5f);
    EXPECT_NEAR(c->PerformanceMap(1, 3), 0.65f, 1e-5);
}

// The power-unit list shows its kind's members in set order, each under its own caption, and
// is read by kind: a stored choice opens on its own entry and OK stores it again, and the
// user's pick of an entry stores that entry's choice whatever the stored one was.
TEST_F(ChillerEditorTest, PowerUnitsListGivesBackTheStoredChoice) {
    const std::map<ChillerInputUnits, std::string> caption{
        {ChillerInputUnits::PerUnitCapacity, "kW/Ton"}, {ChillerInputUnits::TotalInput, "kW"}};
    Start();
    const auto& members = KindMembers<ChillerInputUnits>::members;
    ASSERT_EQ(caption.size(), std::size(members));
    // Every chiller is stored before the list is first shown, which it then lists.
    std::map<ChillerInputUnits, std::int16_t> chillers;
    for (const ChillerInputUnits units : members) {
        ChillerRecord rec = Centrifugal();
        rec.InputUnits = static_cast<std::int16_t>(ToStored(units));
        // 0.6 kW/ton at 500 tons is 300 kW in all.
        if (units == ChillerInputUnits::TotalInput) rec.FullLoadInput = 0.6f * 500.0f;
        chillers[units] = Store("Units " + caption.at(units), rec);
    }
    for (const ChillerInputUnits units : members) {
        const std::int16_t index = chillers.at(units);
        Open("Chil" + std::to_string(index));
        frmChiller& ed = Editor();
        FormDriver e = Ed();
        forms::ComboBox& list = (*ed.cboPowerUnits)[5];
        ASSERT_EQ(list.ListCount(), static_cast<int>(std::size(members)));
        for (int i = 0; i < list.ListCount(); ++i) EXPECT_EQ(list.List(i), caption.at(members[i]));
        EXPECT_EQ(e.Text("cboPowerUnits", 5), caption.at(units));
        EXPECT_EQ(app::PickedKind<ChillerInputUnits>(list), units);
        e.Click("cmdOk");
        EXPECT_EQ(Stored(index)->InputUnits(), units) << caption.at(units);

        for (const ChillerInputUnits picked : members) {
            Open("Chil" + std::to_string(index));
            Ed().SelectTab("SSTab1", 1);
            Ed().Select("cboPowerUnits", caption.at(picked), 5);
            Ed().Click("cmdOk");
            EXPECT_EQ(Stored(index)->InputUnits(), picked)
                << caption.at(units) << " picked " << caption.at(picked);
        }
    }
}

// A smaller chiller of the same kind keeps its water flows per ton: 500 tons with 1,200 gpm
// of cooler water (2.4 gpm/ton) and 1,500 gpm of condenser water (3 gpm/ton) cut to 5 tons
// gives 12 and 15 gpm, stored so; leaving the box unchanged touches nothing.
TEST_F(ChillerEditorTest, WaterFlowsFollowTheFullLoadCapacity) {
    Start();
    const std::int16_t index = Store("Small", Centrifugal());
    Open("Chil" + std::to_string(index));
    frmChiller& ed = Editor();
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 1);
    e.Focus("uncInputControl", 4);
    e.Focus("uncInputControl", 0);
    EXPECT_DOUBLE_EQ(ed.uncInputControl->operator[](18).Value(), 1200.0);
    e.EnterText("uncInputControl", "5", 4);
    e.Focus("uncInputControl", 0);
    EXPECT_NEAR(ed.uncInputControl->operator[](18).Value(), 12.0, 1e-9);
    EXPECT_NEAR(ed.uncInputControl->operator[](20).Value(), 15.0, 1e-9);
    e.Click("cmdOk");
    auto c = Stored(index);
    EXPECT_FLOAT_EQ(c->FullLoadCapacity(), 5.0f);
    EXPECT_FLOAT_EQ(c->CoolerFlowRate(), 12.0f);
    EXPECT_FLOAT_EQ(c->CondenserFlowRate(), 15.0f);
}

TEST_F(ChillerEditorTest, TypeChangeTakesTheDefaultsAndKeepsNameAndNotes) {
    Start();
    ChillerRecord air = Centrifugal(10);
    air.FullLoadCondenserTemp = 95;
    air.MinimumCondenserSetpoint = 35;
    air.CondenserFlowRate = 0;
    const float temps[4] = {115, 95, 75, 35};
    for (int r = 0; r < 4; ++r) air.MapCondenserTemp[r] = temps[r];
    std::vector<ChillerRecord> defaults;
    for (std::int16_t t = 1; t <= 12; ++t) defaults.push_back(t == 10 ? air : Centrifugal(t));
    WriteDefaults(defaults);
    Open("ChillerNew");
    frmChiller& ed = Editor();
    FormDriver e = Ed();
    e.EnterText("txtChillerName", "Roof");
    e.EnterText("txtChillerNotes", "air cooled");
    e.Select("cboChillerTypes", "Air-Cooled Packaged Screw");
    e.SelectTab("SSTab1", 1);
    EXPECT_TRUE(e.Visible("uncInputControl", 2)) << "outdoor-air rows";
    EXPECT_FALSE(e.Visible("uncInputControl", 20));
    EXPECT_TRUE(e.Visible("uncInputControl", 15));
    EXPECT_DOUBLE_EQ(ed.uncInputControl->operator[](15).Min(), -60);
    EXPECT_DOUBLE_EQ(ed.uncInputControl->operator[](15).Max(), 75);
    EXPECT_EQ(e.Text("txtChillerName"), "Roof");
    e.SelectTab("SSTab1", 2);
    EXPECT_EQ(ed.gridPerf->Column(0).Caption, "OAT ");
    e.Click("cmdOk");
    ASSERT_FALSE(ed.IsLoaded());
    auto c = Stored(ed.DataObject()->Index());
    EXPECT_EQ(c->Name(), "Roof");
    EXPECT_EQ(Trim(c->Notes()), "air cooled");
    EXPECT_EQ(c->ChillerType(), ChillerType::ACPackagedScrew);
    EXPECT_FLOAT_EQ(c->MapCondenserTemp(1), 115);
    EXPECT_FLOAT_EQ(c->MinimumCondenserSetpoint(), 35);
}

TEST_F(ChillerEditorTest, MissingDefaultsFileIsReportedOnceAndKeepsTheChiller) {
    Start();
    const std::int16_t index = Store("NoDefaults", Centrifugal());
    Open("Chil" + std::to_string(index));
    FormDriver e = Ed();
    e.Select("cboChillerTypes", "Water-Cooled Packaged Screw");
    Boxes().Expect("Unable to read chiller defaults from file.");
    e.SelectTab("SSTab1", 1);
    e.SelectTab("SSTab1", 0);
    e.SelectTab("SSTab1", 1);  // the type counts as applied: no second report
    EXPECT_FLOAT_EQ(Editor().DataObject()->FullLoadCapacity(), 500);
    e.Click("cmdCancel");
}

TEST_F(ChillerEditorTest, ImportReplacesTheDataAndABadFileChangesNothing) {
    Start();
    const std::int16_t index = Store("Imp", Centrifugal());
    const std::string bad = temp.Str() + "/bad.CD3", good = temp.Str() + "/good.CD3";
    {
        std::ofstream(bad, std::ios::binary) << std::string(1603, ' ');
        ChillerRecord r = Centrifugal(3);
        r.FullLoadCapacity = 300;
        for (auto& row : r.CapacityMap)
            for (float& v : row) v *= 0.6f;
        r.DataSource = 2;
        r.DataLock = 2;
        const auto b = WriteChillerRecord(r);
        std::ofstream(good, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    Open("Chil" + std::to_string(index));
    frmChiller& ed = Editor();
    FormDriver e = Ed();
    ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& c, forms::CommonDialogKind) {
        EXPECT_EQ(c.Filter, "All Files (*.*)|*.*|Chiller Data Files (*.cd2; *.cd3)|*.cd2;*.cd3");
        EXPECT_EQ(c.FilterIndex, 2);
        c.FileName = bad;
        return true;
    });
    ui->Backend().ExpectCommonDialog([&](forms::CommonDialog&, forms::CommonDialogKind) {
        return false;  // Cancel
    });
    Boxes().Expect("Error 600: The file you selected is not a valid chiller import file.");
    e.Click("cmdImportChiller");
    EXPECT_EQ(ed.DataObject()->ChillerType(), ChillerType::WCCentrifugal) << "nothing imported";
    EXPECT_FLOAT_EQ(ed.DataObject()->FullLoadCapacity(), 500);
    ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& c, forms::CommonDialogKind) {
        c.FileName = good;
        return true;
    });
    e.Click("cmdImportChiller");
    EXPECT_EQ(e.Text("cboChillerTypes"), "Water-Cooled Packaged Screw");
    EXPECT_EQ(e.Caption("lblDataSource"), "Imported Data");
    EXPECT_FALSE(e.Enabled("uncInputControl", 4)) << "an imported rating is locked";
    e.SelectTab("SSTab1", 2);
    // A selection program's map is kept from view.
    EXPECT_TRUE(e.Visible("lblHideMap"));
    EXPECT_EQ(e.Caption("lblHideMap"), "Map data was imported from Quorlink.");
    EXPECT_FALSE(e.Visible("gridPerf"));
    e.Click("cmdOk");
    auto c = Stored(index);
    EXPECT_EQ(c->Name(), "Imp");
    EXPECT_EQ(c->ChillerType(), ChillerType::WCPackagedScrew);
    EXPECT_EQ(c->DataLock(), ChillerDataLock::ImportLocked);
    EXPECT_FLOAT_EQ(c->FullLoadCapacity(), 300);
    EXPECT_FLOAT_EQ(c->CapacityMap(1, 2), 300);
}

TEST_F(ChillerEditorTest, PlantEditorReceivesTheNameOrTheCancelMarker) {
    Start();
    PlantDouble plant(state->host);
    plant.Show();
    auto* ed = state->plugins.editors.at("Chil")();
    const std::int16_t index = Store("ForPlant", Centrifugal());
    ed->SetParentForm(&plant);
    ed->Edit(index, nullptr);
    EXPECT_FALSE(plant.Enabled()) << "the opener waits";
    Ed().Click("cmdCancel");
    ASSERT_EQ(plant.calls.size(), 1u);
    EXPECT_EQ(plant.calls[0].first, std::string(1, '\0'));
    EXPECT_TRUE(plant.Enabled());
    ed->SetParentForm(&plant);
    ed->Edit(index, nullptr);
    Ed().Click("cmdOk");
    ASSERT_EQ(plant.calls.size(), 2u);
    EXPECT_EQ(plant.calls[1].first, "ForPlant");
    EXPECT_EQ(plant.calls[1].second, index);
    ed->SetParentForm(&plant);
    ed->Edit(index, nullptr);
    Ed().Close();
    ASSERT_EQ(plant.calls.size(), 3u);
    EXPECT_EQ(plant.calls[2].first, std::string(1, '\0')) << "the close box saves nothing";
    plant.Unload();
}

TEST_F(ChillerEditorTest, FullMapsOpenQuickly) {
    Start();
    ChillerRecord r = Centrifugal();
    r.MapRows = 6;
    r.MapColumns = 24;
    r.MapLoadPoint[0] = 999;
    for (int c = 1; c < 24; ++c) r.MapLoadPoint[c] = static_cast<std::int16_t>(100 - 4 * (c - 1));
    for (int row = 0; row < 6; ++row) {
        r.MapCondenserTemp[row] = 95 - 6 * row;
        for (int c = 0; c < 24; ++c) {
            r.CapacityMap[row][c] = 500 * (c == 0 ? 1 : r.MapLoadPoint[c] / 100.0f);
            r.PerformanceMap[row][c] = 0.6f;
        }
    }
    r.MinimumCondenserSetpoint = 65;
    const std::int16_t index = Store("Full", r);
    const auto t0 = std::chrono::steady_clock::now();
    Open("Chil" + std::to_string(index));
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::cout << "opening a 6 x 24 chiller: " << ms << " ms\n";
    EXPECT_LT(ms, 100);
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 2);
    EXPECT_EQ(Editor().gridPerf->ColumnCount(), 25);
    EXPECT_EQ(Editor().gridPerf->Column(24).Caption, "12%");
    e.Click("cmdOk");
    auto c = Stored(index);
    EXPECT_EQ(c->MapLoadPoint(24), 12);
    EXPECT_FLOAT_EQ(c->CapacityMap(6, 24), 60);  // 12 % of 500 tons
}

}  // namespace
}  // namespace m44::editors::testing

namespace m44::editors::testing {
namespace {

TEST_F(ChillerEditorTest, ResizedMapKeepsEachValueAtItsLoadPoint) {
    Start();
    const std::int16_t index = Store("Resize", Centrifugal());
    Open("Chil" + std::to_string(index));
    frmChiller& ed = Editor();
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 2);
    // Seven rows are more than a map holds: nothing changes.
    e.EnterText("csuRows", "7");
    e.Focus("csuCols");
    EXPECT_EQ(ed.GridCounts().g_nGridRows, 4);
    e.EnterText("csuRows", "5");
    e.Focus("csuCols");
    ASSERT_EQ(ed.GridCounts().g_nGridRows, 5);
    EXPECT_EQ(e.GridCell("gridPerf", 4, 0), "0.0");
    EXPECT_EQ(e.GridCell("gridCap", 4, 1), "500.0") << "the rated capacity";
    EXPECT_EQ(e.GridCell("gridCap", 4, 3), "375.0") << "the part loads of the row above";
    const std::string at75 = e.GridCell("gridPerf", 1, 3);
    e.EnterText("csuCols", "6");
    e.Focus("csuRows");
    ASSERT_EQ(ed.GridCounts().g_nGridCols, 7);
    std::vector<std::string> captions;
    for (int k = 1; k <= 6; ++k) captions.push_back(ed.gridPerf->Column(k).Caption);
    // The old load points stay with their columns; the new ones take free defaults.
    EXPECT_EQ(captions, (std::vector<std::string>{"Max Cap", "100%", "75%", "50%", "80%", "60%"}));
    EXPECT_EQ(e.GridCell("gridPerf", 1, 3), at75);
    EXPECT_EQ(e.GridCell("gridCap", 0, 5), "400.0");  // 80 % of 500 tons
    ASSERT_TRUE(e.EditCell("gridPerf", 4, 0, "55"));
    for (int r = 0; r < 5; ++r) {
        ASSERT_TRUE(e.EditCell("gridPerf", r, 5, "0.58"));
        ASSERT_TRUE(e.EditCell("gridPerf", r, 6, "0.57"));
    }
    e.SelectTab("SSTab1", 1);
    e.EnterText("uncInputControl", "55", 13);
    e.Click("cmdOk");
    ASSERT_FALSE(ed.IsLoaded());
    auto c = Stored(index);
    EXPECT_EQ(c->MapRows(), 5);
    EXPECT_EQ(c->MapColumns(), 6);
    const int expected[] = {999, 100, 80, 75, 60, 50};
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(c->MapLoadPoint(k), expected[k - 1]) << k;
    // The 75 % column's own cells, now written fourth.
    EXPECT_FLOAT_EQ(c->PerformanceMap(2, 4), 0.6f + 0.04f);
    EXPECT_FLOAT_EQ(c->CapacityMap(2, 4), 375);
    EXPECT_FLOAT_EQ(c->PerformanceMap(2, 3), 0.58f);
    EXPECT_FLOAT_EQ(c->CapacityMap(5, 3), 400);
    EXPECT_FLOAT_EQ(c->MapCondenserTemp(5), 55);
}

}  // namespace
}  // namespace m44::editors::testing

namespace m44::editors::testing {
namespace {

// A name no template bears, typed into the template list and taken with Tab, is no
// template: the list keeps the one it showed and OK makes the chiller from it, with no error.
TEST_F(ChillerEditorTest, ANameNoTemplateBearsKeepsTheTemplateShown) {
    Start();
    WriteTemplateLibrary(state->paths.g_szChillerTemplateLib);
    const std::int16_t index = Store("Tmpl", Centrifugal());
    Open("Chil" + std::to_string(index));
    FormDriver e = Ed();
    int shown = 0;
    ui->OnModal("frmChillerTemplate", [&](FormDriver& d) {
        ++shown;
        auto& dlg = dynamic_cast<frmChillerTemplate&>(d.form());
        d.Select("cboChillerTemplate", "Water-Cooled Packaged Screw");
        const std::size_t before = Boxes().History().size();
        d.EnterText("cboChillerTemplate", "My Template");
        d.Tab();
        EXPECT_EQ(d.Text("cboChillerTemplate"), "Water-Cooled Packaged Screw");
        d.Click("cmdOK");
        EXPECT_TRUE(dlg.Ok());
        EXPECT_EQ(Boxes().History().size(), before) << Boxes().History().back().prompt;
    });
    e.Click("cmdChillerTemplate");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(e.Text("cboChillerTypes"), "Water-Cooled Packaged Screw");
    e.Click("cmdCancel");
}

TEST_F(ChillerEditorTest, TemplateDialogGeneratesTheChiller) {
    Start();
    WriteTemplateLibrary(state->paths.g_szChillerTemplateLib);
    const std::int16_t index = Store("Tmpl", Centrifugal());
    Open("Chil" + std::to_string(index));
    frmChiller& ed = Editor();
    FormDriver e = Ed();
    int shown = 0;
    ui->OnModal("frmChillerTemplate", [&](FormDriver& d) {
        ++shown;
        auto& dlg = dynamic_cast<frmChillerTemplate&>(d.form());
        EXPECT_EQ(d.ListContents("cboChillerTemplate"),
                  (std::vector<std::string>{"Water-Cooled Centrifugal", "Water-Cooled Rotary Screw",
                                            "Water-Cooled Packaged Screw",
                                            "Water-Cooled Packaged Reciprocating"}))
            << "types below 5 only";
        EXPECT_EQ(d.Caption("Label3", 3), "Full Load ECWT");
        EXPECT_EQ(dlg.gridPLPerf->Column(0).Caption, "% Load");
        EXPECT_EQ(d.GridCell("gridPLPerf", 1, 0), "75");
        d.Select("cboChillerTemplate", "Water-Cooled Packaged Screw");
        // A part-load temperature below the minimum setpoint is refused.
        ASSERT_TRUE(d.EditCell("gridPLPerf", 2, 1, "60"));
        Boxes().Expect("Invalid input data has been found.");
        d.Click("cmdOK");
        EXPECT_FALSE(dlg.Ok());
        ASSERT_TRUE(d.EditCell("gridPLPerf", 2, 1, "65"));
        d.EnterText("csuNumPoints", "5");
        d.Focus("uncMinLoad");
        EXPECT_EQ(d.GridCell("gridPLPerf", 4, 0), "25") << "a new point repeats the last";
        ASSERT_TRUE(d.EditCell("gridPLPerf", 4, 0, "20"));
        d.Click("cmdOK");
        EXPECT_TRUE(dlg.Ok());
    });
    e.Click("cmdChillerTemplate");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(e.Caption("lblDataSource"), "Template Data");
    EXPECT_EQ(e.Text("cboChillerTypes"), "Water-Cooled Packaged Screw");
    EXPECT_EQ(ed.GridCounts().g_nGridRows, 6);
    EXPECT_EQ(ed.GridCounts().g_nGridCols, 7);
    e.Click("cmdOk");
    ASSERT_FALSE(ed.IsLoaded());
    auto c = Stored(index);
    EXPECT_EQ(c->ChillerType(), ChillerType::WCPackagedScrew);
    EXPECT_EQ(c->DataSource(), m44::ChillerDataSource::TemplateData);
    EXPECT_EQ(c->MapLoadPoint(6), 20);
    EXPECT_FLOAT_EQ(c->CapacityMap(1, 6), 80);  // 20 % of 400 tons
    EXPECT_NEAR(c->PerformanceMap(2, 2), 0.6, 1e-5) << "rated point at 85 °F";
    // Type 3 at 90 °F: A = -5, (1.00013 + 0.084331 + 0.0022685) relative to 85 °F (1.00013).
    EXPECT_NEAR(c->PerformanceMap(1, 2), 0.6 * (1.00013 + 0.084331 + 0.00226850750) / 1.00013,
                1e-5);
}

// Every cell of the template's part-load table (the points past the full-load one, the
// table lengthened by two points first, which repeat the last), typed a value of its own
// that differs from the one shown and left as the user leaves it (a click on OK, Enter for
// the default button, Tab and then OK): the template the dialog gives the chiller holds each
// value typed, in inch-pound and in SI units. The dialog reads its library each time it
// opens, so what it gives is what it stored.
TEST_F(ChillerEditorTest, EveryPartLoadCellTypedIsTakenByTheTemplate) {
    Start();
    WriteTemplateLibrary(state->paths.g_szChillerTemplateLib);
    const std::int16_t index = Store("Tmpl", Centrifugal());
    const char* ways[] = {"left by a click on OK", "left by Enter (OK)", "left by Tab, then OK"};
    for (const int system : {0, 1}) {
        SCOPED_TRACE(system == 0 ? "inch-pound" : "SI");
        state->input.UnitCaption().UnitType(system);
        for (int way = 0; way < 3; ++way) {
            SCOPED_TRACE(ways[way]);
            Open("Chil" + std::to_string(index));
            std::vector<qzt::testing::TypedCell> typed;
            std::optional<ChillerTemplateRecord> took;
            ui->OnModal("frmChillerTemplate", [&](FormDriver& d) {
                auto& dlg = dynamic_cast<frmChillerTemplate&>(d.form());
                d.EnterText("csuNumPoints", "6");
                d.Focus("uncMinLoad");
                typed = qzt::testing::TypeEveryGridCell(dlg);
                if (way == 0) d.Click("cmdOK");
                if (way == 1) d.Enter();
                if (way == 2) {
                    d.Tab();
                    d.Click("cmdOK");
                }
                if (dlg.Ok())
                    took = dlg.Result();
                else
                    d.Click("cmdCancel");
            });
            Ed().Click("cmdChillerTemplate");
            Ed().Click("cmdCancel");
            std::string cells;
            for (const auto& c : typed) cells += c.Where() + " " + c.was + " -> " + c.typed + "\n";
            ASSERT_TRUE(took) << "OK refused the typed cells:\n" << cells;
            // Five part-load points of a load, a temperature and an input each.
            EXPECT_EQ(typed.size(), 5u * 3) << cells;
            EXPECT_EQ(took->NumPoints, 6);
            const UnitConverter& cnv = state->input.EnsureUnitCnv();
            for (const auto& c : typed) {
                EXPECT_TRUE(c.taken) << c.Where() << " refused " << c.typed;
                const std::size_t point = static_cast<std::size_t>(c.row);
                const double stored[] = {took->PartLoad.at(point), took->ECWT.at(point),
                                         took->PLPower.at(point)};
                const std::int32_t units[] = {61, 38, 33};
                const auto typedValue = TryParseNumber(c.typed);
                ASSERT_TRUE(typedValue) << c.Where();
                const auto dot = c.typed.find('.');
                const int decimals =
                    dot == std::string::npos ? 0 : static_cast<int>(c.typed.size() - dot - 1);
                EXPECT_NEAR(cnv.ToDisplay(stored[c.column], units[c.column]), *typedValue,
                            0.5 * std::pow(10.0, -decimals) + 1e-4)
                    << c.Where() << " typed " << c.typed;
            }
        }
    }
}

// The template dialog's OK refuses as every editor does: every ranged box of the rules it
// declares, typed beyond its limit, keeps the dialog open with the focus on that box, selected
// and red; a part-load cell out of its column's limits takes the focus to the table at that
// cell. The dialog's message is its own.
TEST_F(ChillerEditorTest, TheTemplateDialogRefusesAtItsFirstRefusedField) {
    Start();
    WriteTemplateLibrary(state->paths.g_szChillerTemplateLib);
    const std::int16_t index = Store("Tmpl", Centrifugal());
    Boxes().AcceptUnscripted(true);
    std::vector<qzt::testing::RuleBox> boxes;
    ui->OnModal("frmChillerTemplate", [&](FormDriver& d) {
        boxes = qzt::testing::RangedBoxesOfRules(d.form());
        d.Click("cmdCancel");
    });
    Open("Chil" + std::to_string(index));
    Ed().Click("cmdChillerTemplate");
    // Capacity, the two temperatures, the minimum load and the count of points at least.
    ASSERT_GE(boxes.size(), 5u);
    for (const qzt::testing::RuleBox& box : boxes) {
        SCOPED_TRACE(box.Where());
        ui->OnModal("frmChillerTemplate", [&](FormDriver& d) {
            auto& dlg = dynamic_cast<frmChillerTemplate&>(d.form());
            const size_t shown = Boxes().History().size();
            EXPECT_EQ(qzt::testing::OkRefusedAtTheFirstRefusedField(dlg, box), "");
            EXPECT_FALSE(dlg.Ok());
            ASSERT_GT(Boxes().History().size(), shown);
            EXPECT_EQ(Boxes().History().back().prompt,
                      "Invalid input data has been found. Please make corrections and try again.");
            d.Click("cmdCancel");
        });
        Ed().Click("cmdChillerTemplate");
    }
    for (const int column : {0, 1, 2}) {
        SCOPED_TRACE("part-load column " + std::to_string(column));
        ui->OnModal("frmChillerTemplate", [&](FormDriver& d) {
            auto& dlg = dynamic_cast<frmChillerTemplate&>(d.form());
            ASSERT_TRUE(d.EditCell("gridPLPerf", 2, column, "999"));
            d.Focus("uncMinLoad");
            d.Click("cmdOK");
            EXPECT_FALSE(dlg.Ok());
            EXPECT_EQ(dlg.ActiveControl(), dlg.gridPLPerf) << "the table has the focus";
            EXPECT_EQ(dlg.gridPLPerf->AbsoluteRow(), 2);
            EXPECT_EQ(dlg.gridPLPerf->Col(), column);
            d.Click("cmdCancel");
        });
        Ed().Click("cmdChillerTemplate");
    }
    Ed().Click("cmdCancel");
}

TEST_F(ChillerEditorTest, TemplateDialogWithoutItsLibraryReportsAndGivesNothing) {
    Start();
    const std::int16_t index = Store("NoLib", Centrifugal());
    Open("Chil" + std::to_string(index));
    FormDriver e = Ed();
    ui->OnModal("frmChillerTemplate", [&](FormDriver& d) { d.Click("cmdCancel"); });
    Boxes().Expect("in bReadChillerTemplate");
    Boxes().Expect("Undable to read Chiller Template data.");
    e.Click("cmdChillerTemplate");
    EXPECT_EQ(e.Caption("lblDataSource"), "User Input");
    EXPECT_EQ(Editor().DataObject()->ChillerType(), ChillerType::WCCentrifugal);
    e.Click("cmdCancel");
}

}  // namespace
}  // namespace m44::editors::testing

namespace m44::editors::testing {
namespace {

TEST_F(ChillerEditorTest, DuplicatedChillerIsSavedAsANewItem) {
    Start();
    const std::int16_t index = Store("Original", Centrifugal());
    Driver().ClickNode("TreeView1", "Chil");
    Driver().ClickItem("ListView1", "Chil" + std::to_string(index));
    Driver().ChooseMenu("mnuEditDuplicate");
    frmChiller& ed = Editor();
    ASSERT_TRUE(ed.IsLoaded());
    EXPECT_EQ(Ed().Text("txtChillerName"), "Copy of Original");
    Ed().Click("cmdOk");
    ASSERT_FALSE(ed.IsLoaded());
    const std::int16_t copy = ed.DataObject()->Index();
    EXPECT_NE(copy, index);
    EXPECT_FLOAT_EQ(Stored(copy)->CapacityMap(1, 3), 375);
    EXPECT_EQ(Stored(index)->Name(), "Original");
}

// The item layer cannot save: the error event's whole box, then the editor stays open for
// another try. A full disk is shown as the disk's error, without the advice to rename; a
// name taken by another chiller keeps that advice.
TEST_F(ChillerEditorTest, AFailedSaveShowsTheWholeBoxAndKeepsTheEditor) {
    Start();
    Store("CH-1", Centrifugal());
    const std::int16_t index = Store("CH-2", Centrifugal());
    Open("Chil" + std::to_string(index));
    frmChiller& ed = Editor();
    qzt::testing::FailSaves(*ed.DataObject());
    qzt::testing::ExpectWholeBoxes(
        Boxes(),
        {{qzt::testing::SaveErrorReport("Could not save the Chiller.", "qzt42ido", "ChillerData"),
          "QZT42", vbExclamation | vbOKOnly | vbMsgBoxHelpButton}},
        [&] { Ed().Click("cmdOk"); });
    EXPECT_TRUE(ed.IsLoaded());
    ed.DataObject()->SetSaveFaultHook({});
    Ed().EnterText("txtChillerName", "CH-1");
    qzt::testing::ExpectWholeBoxes(
        Boxes(),
        {{"The following error condition occurred:\r\nCould not save the Chiller.\r\nThe most "
          "likely reason for this type of failure is a name conflict with an existing Chiller. "
          "Try changing its name.\r\n\r\nError Details: \r\nNumber: 3022\r\nDescription: The "
          "name \"CH-1\" is already used by another item of this kind.\r\n\r\nError Source "
          "Details:\r\nLibrary: qzt42ido\r\nModule: ChillerData\r\nMethod: Save()",
          "QZT42", vbExclamation | vbOKOnly | vbMsgBoxHelpButton}},
        [&] { Ed().Click("cmdOk"); });
    EXPECT_TRUE(ed.IsLoaded());
    Ed().Click("cmdCancel");
}

}  // namespace
}  // namespace m44::editors::testing

namespace m44::editors::testing {

// Every cell of both maps of a user's chiller (its input power and its capacity at each
// condenser temperature and load), typed a value of its own that differs from the one shown
// and left as the user leaves it (the next cell, OK): the editor opened again shows what was
// typed, in inch-pound and in SI units.
TEST_F(ChillerEditorTest, EveryMapCellTypedIsStoredAndReadBack) {
    Start();
    // The minimum condenser set point inside the map whichever way its temperatures move.
    ChillerRecord rec = Centrifugal();
    rec.MinimumCondenserSetpoint = 80;
    const std::int16_t chillers[] = {Store("CH-0", rec), Store("CH-1", rec)};
    for (const int system : {0, 1}) {
        SCOPED_TRACE(system == 0 ? "inch-pound" : "SI");
        state->input.UnitCaption().UnitType(system);
        const std::int16_t index = chillers[system];
        const auto typed = qzt::testing::ExpectEveryGridCellStored(
            [&]() -> forms::Form& {
                Open("Chil" + std::to_string(index));
                return Editor();
            },
            {{"maps", [](forms::Form& f) { FormDriver(f).SelectTab("SSTab1", 2); }}});
        // Four rows of a condenser temperature, a maximum and three loads in the power map;
        // the capacity map's temperatures are the power map's and its part loads follow its
        // maximum, so only its maximum is typed.
        EXPECT_EQ(typed.size(), 3 * (4u * 5 + 4u)) << "each cell, in each way of leaving it";
    }
}

// Every unit value box of a new chiller of every type the editor lists, its input per ton and in
// total, on every tab, in inch-pound and SI units, takes its unit and limits from the table the
// run check holds a stored chiller to: a box with no row or with other limits fails, as does a
// column of the performance or capacity map the user can type in whose cells the map's rule
// does not take just inside its row's bounds and refuse just outside.
// The Design Inputs page holds two columns of rows: for every chiller type Tab goes down the
// left column, then down the right one, then to the window's buttons, never from one column
// to the other and back.
TEST_F(ChillerEditorTest, TabGoesDownEachColumnOfTheDesignInputs) {
    Start();
    std::vector<ChillerRecord> defaults;
    for (std::int16_t t = 1; t <= 12; ++t) defaults.push_back(Centrifugal(t));
    WriteDefaults(defaults);
    Open("ChillerNew");
    frmChiller& ed = Editor();
    FormDriver e = Ed();
    const forms::Control& page = (*ed.fraTab)[2];
    // A control's place on the page, whatever frames hold it.
    auto onPage = [&page](const forms::Control& c) {
        int left = 0, top = 0;
        for (const forms::Control* k = &c; k && k != &page; k = k->Container()) {
            left += k->Left();
            top += k->Top();
        }
        return std::pair{left, top};
    };
    for (int t = 0; t < ed.cboChillerTypes->ListCount(); ++t) {
        e.SelectTab("SSTab1", 0);
        e.SelectIndex("cboChillerTypes", t);
        SCOPED_TRACE(ed.cboChillerTypes->List(t));
        e.SelectTab("SSTab1", 1);
        e.Focus("SSTab1");
        std::vector<const forms::Control*> walked;
        for (e.Tab(); ed.ActiveControl() != ed.cmdOk && walked.size() < 40; e.Tab())
            walked.push_back(ed.ActiveControl());
        ASSERT_GT(walked.size(), 4u);
        // Down the left half of the page, then down the right half.
        std::vector<const forms::Control*> columns = walked;
        std::stable_sort(columns.begin(), columns.end(), [&](const auto* a, const auto* b) {
            const auto [al, at] = onPage(*a);
            const auto [bl, bt] = onPage(*b);
            const bool ar = al > page.Width() / 2, br = bl > page.Width() / 2;
            return std::tie(ar, at, al) < std::tie(br, bt, bl);
        });
        std::vector<std::string> got, want;
        for (const auto* c : walked) got.push_back(c->Name() + std::to_string(c->Index()));
        for (const auto* c : columns) want.push_back(c->Name() + std::to_string(c->Index()));
        EXPECT_EQ(got, want);
    }
    e.Click("cmdCancel");
}

TEST_F(ChillerEditorTest, EveryValueBoxOfEveryTypeTakesItsLimitsFromTheRunChecksTable) {
    Start();
    std::vector<ChillerRecord> defaults;
    for (std::int16_t t = 1; t <= 12; ++t) defaults.push_back(Centrifugal(t));
    WriteDefaults(defaults);
    for (int si = 0; si <= 1; ++si) {
        state->input.UnitCaption().UnitType(si);
        PlantLimitWalk walk;
        walk.Display(
            [this](double v, int unit) { return state->input.EnsureUnitCnv().ToDisplay(v, unit); });
        // The boxes are held to their rows: the type and units the pages show are the
        // chiller's once OK writes them.
        walk.ShownWhereHeld(false);
        Open("ChillerNew");
        frmChiller& ed = Editor();
        FormDriver e = Ed();
        for (int t = 0; t < ed.cboChillerTypes->ListCount(); ++t) {
            e.SelectTab("SSTab1", 0);
            e.SelectIndex("cboChillerTypes", t);
            const std::string type = ed.cboChillerTypes->List(t);
            for (int tab = 0; tab < ed.SSTab1->Tabs(); ++tab) {
                if (!ed.SSTab1->TabEnabled(tab) || !ed.SSTab1->TabVisible(tab)) continue;
                e.SelectTab("SSTab1", tab);
                const std::string where =
                    (si ? "SI " : "IP ") + type + " tab " + std::to_string(tab);
                walk.Check(ed, items::PlantLimitPart::Chiller, {}, where);
                for (int row = 5; row <= 8; ++row) {
                    forms::ComboBox& units = (*ed.cboPowerUnits)[row];
                    if (!units.IsShown() || !units.IsUsable()) continue;
                    for (int u = 0; u < units.ListCount(); ++u) {
                        e.SelectIndex("cboPowerUnits", u, row);
                        walk.Check(ed, items::PlantLimitPart::Chiller, {},
                                   where + " " + units.List(u));
                    }
                }
            }
        }
        e.Click("cmdCancel");
        for (const std::string& fault : walk.Faults()) ADD_FAILURE() << fault;
        EXPECT_GT(walk.Checked(), 100) << si;
        EXPECT_GE(walk.GridColumnsChecked(), 12) << si;
    }
    state->input.UnitCaption().UnitType(0);
}

}  // namespace m44::editors::testing

namespace m44::editors::testing {

// Every ranged box of a chiller (its design point, flows, pressure drops and the map's
// factors and size), typed beyond its range and back on every tab before OK: the chiller
// saved is the chiller that was, whatever the editor derives from the box (the maps from
// the capacity and power, a flow from the capacity).
TEST_F(ChillerEditorTest, EveryRangedBoxTypedOutOfRangeAndBackLeavesTheChillerAsItWas) {
    Start();
    const std::int16_t index = Store("CH-1", Centrifugal());
    Open("Chil" + std::to_string(index));
    Ed().Click("cmdOk");
    ASSERT_FALSE(Editor().IsLoaded()) << "the stored chiller is accepted as it is";
    const auto before = qzt::testing::StoredDocument(*state, 14, index);
    Open("Chil" + std::to_string(index));
    frmChiller& ed = Editor();
    std::vector<std::string> typed;
    for (int tab = 0; tab < ed.SSTab1->Tabs(); ++tab) {
        if (!ed.SSTab1->TabEnabled(tab) || !ed.SSTab1->TabVisible(tab)) continue;
        Ed().SelectTab("SSTab1", tab);
        for (std::string& b : qzt::testing::TypeEveryRangedBoxBeyondAndBack(ed))
            typed.push_back(std::move(b));
    }
    EXPECT_GE(typed.size(), 16u) << "the design point, flows, pressure drops and map size";
    Ed().Click("cmdOk");
    ASSERT_FALSE(ed.IsLoaded()) << "the chiller typed back as it was is accepted";
    std::string boxes;
    for (const std::string& b : typed) boxes += b + " ";
    EXPECT_EQ(
        qzt::testing::DocumentDifferences(before, qzt::testing::StoredDocument(*state, 14, index)),
        "")
        << "typed: " << boxes;
}

// Every value box the chiller's form declares a rule for, on its own tab, typed beyond its
// upper limit, and every editable column of both maps given a cell beyond the column's range,
// refuses OK with the editor's message; the user is taken to that tab and that box (or that
// map, its refused cell current), and nothing is saved. All good again, OK saves.
TEST_F(ChillerEditorTest, EachDeclaredFieldRefusedOnOkTakesTheUserToIt) {
    Start();
    const std::int16_t index = Store("Ruled", Centrifugal());
    const std::string dat = Bytes(state->paths.g_szChillerFile);
    Open("Chil" + std::to_string(index));
    frmChiller& ed = Editor();
    FormDriver e = Ed();
    const char* invalid = "Invalid input data exists in red areas.";
    auto tabOf = [](const forms::Control& c) {
        for (const forms::Control* k = &c; k->Container(); k = k->Container())
            if (dynamic_cast<const forms::TabbedDialog*>(k->Container())) return k->ContainerTab();
        return -1;
    };
    int boxes = 0, cells = 0;
    const std::vector<forms::Form::FieldRule> rules = ed.Rules();
    for (const forms::Form::FieldRule& r : rules) {
        if (r.applies && !r.applies()) continue;
        const int tab = tabOf(*r.field);
        ASSERT_GE(tab, 0) << r.field->Name();
        if (auto* box = dynamic_cast<controls::csPintora*>(r.field)) {
            e.SelectTab("SSTab1", tab);
            if (!box->IsShown() || !box->Enabled()) continue;
            ++boxes;
            SCOPED_TRACE(box->Name() + "(" + std::to_string(box->Index()) + ") on tab " +
                         std::to_string(tab));
            const std::string good = box->Text();
            e.EnterText(box->Name(), box->FormatValue(box->Max() * 2 + 10), box->Index());
            e.SelectTab("SSTab1", tab == 0 ? 2 : 0);
            e.Focus("cmdOk");
            Boxes().Expect(invalid);
            e.Click("cmdOk");
            ASSERT_TRUE(ed.IsLoaded()) << "OK took a value beyond the limit";
            EXPECT_EQ(ed.SSTab1->Tab(), tab);
            EXPECT_EQ(ed.ActiveControl(), box) << "the focus is on " << e.Focused();
            EXPECT_TRUE(e.IsRed(box->Name(), box->Index())) << "the tab shown repainted it";
            EXPECT_EQ(box->ValidationMessage().rfind("Value too high", 0), 0u)
                << box->ValidationMessage();
            e.SelectTab("SSTab1", tab);
            e.EnterText(box->Name(), good, box->Index());
            continue;
        }
        auto* grid = dynamic_cast<forms::DataGrid*>(r.field);
        ASSERT_NE(grid, nullptr) << r.field->Name();
        const bool perf = grid == ed.gridPerf;
        const auto& columns = perf ? ed.PerfColumns() : ed.CapColumns();
        for (int k = 0; k < static_cast<int>(columns.size()) && k < grid->ColumnCount(); ++k) {
            if (grid->Column(k).Locked) continue;
            ++cells;
            SCOPED_TRACE(grid->Name() + " column " + std::to_string(k));
            e.SelectTab("SSTab1", tab);
            const std::string good = e.GridCell(grid->Name(), 1, k);
            const double hi = app::ParseNumber(columns[static_cast<size_t>(k)].MaxText);
            ASSERT_TRUE(e.EditCell(grid->Name(), 1, k, Format(hi * 2 + 10, "0.0")));
            e.SelectTab("SSTab1", 0);
            e.Focus("cmdOk");
            Boxes().Expect(invalid);
            e.Click("cmdOk");
            ASSERT_TRUE(ed.IsLoaded()) << "OK took a cell beyond its column's range";
            EXPECT_EQ(ed.SSTab1->Tab(), tab);
            EXPECT_EQ(ed.ActiveControl(), grid) << "the focus is on " << e.Focused();
            EXPECT_EQ(grid->AbsoluteRow(), 1);
            EXPECT_EQ(grid->Col(), k);
            ASSERT_TRUE(e.EditCell(grid->Name(), 1, k, good));
        }
    }
    EXPECT_GE(boxes, 5);
    EXPECT_GE(cells, 4);
    EXPECT_EQ(Bytes(state->paths.g_szChillerFile), dat) << "a refused OK saved";
    e.Click("cmdOk");
    EXPECT_FALSE(ed.IsLoaded()) << "every value good again, OK saves";
}

}  // namespace m44::editors::testing
