// The space editor from the main window: new, existing and duplicated spaces, OK and
// reread, SI entry against independent factors, Cancel and the close box, the checks on OK,
// a failing save and the hidden use of the replace tool.
#include <gtest/gtest.h>

#include "app/core/ItemObjects.h"
#include "app/editors/tests/SpaceEditorFixture.h"
#include "app/input/Lists.h"
#include "app/input/UnitServices.h"
#include "platform/items/SpaceData.h"

namespace m44::editors::testing {

namespace {
using forms::testing::FormDriver;

// Every load of the new space needs a fractional schedule before OK takes it.
void ChooseSchedules(FormDriver& e, const std::string& name) {
    for (const char* c : {"cmbOverheadSchedule", "cmbTaskSchedule", "cmbElecEqptSchedule",
                          "cmbSchedule", "cmbMiscSensibleSchedule", "cmbMiscLatentSchedule"})
        e.Select(c, name);
}
}  // namespace

TEST_F(SpaceEditorTest, NewSpaceThroughEveryTabIsSavedAndReadBackUnchanged) {
    Start();
    AddSchedule("Office hours", 0);
    const std::int16_t wall = AddItem(9, "Brick");
    frmSpace& ed = OpenFromList("SpaceNew");
    EXPECT_FALSE(Main().Enabled()) << "the main window waits while the editor is open";
    FormDriver e = Ed();
    EXPECT_EQ(ed.Caption(), "Space Properties - [Default Space]");
    e.EnterText("txtName", "Office 1");
    EXPECT_EQ(ed.Caption(), "Space Properties - [Office 1]");
    e.EnterText("txtFloorArea", "1000");
    e.EnterText("txtAvgHeight", "10");
    e.EnterText("txtBuildingWt", "55.5");
    EXPECT_EQ(ed.sldBuildingWt->Value(), 56);
    for (int t = 1; t <= 6; ++t) e.SelectTab("SSTab1", t);
    e.SelectTab("SSTab1", 1);
    ChooseSchedules(e, "Office hours");
    e.SelectTab("SSTab1", 2);
    e.Select("cmbExposure", "N", 1);
    EXPECT_EQ(e.Text("txtGrossArea", 1), "0");
    e.EnterText("txtGrossArea", "400", 1);
    e.SelectTab("SSTab1", 4);
    e.EnterText("txtCoolCfm", "100", 0);
    e.SelectTab("SSTab1", 6);
    e.EnterText("txtPartitionArea", "120", 1);
    e.Click("cmdOK");
    EXPECT_FALSE(ed.IsLoaded());
    EXPECT_TRUE(Main().Enabled());
    EXPECT_TRUE(state->PDS().AppDirty());

    const std::int16_t index = ed.DataObject()->Index();
    const std::string key = "Spac" + std::to_string(index);
    ASSERT_NE(Main().ListView1.FindKey(key), nullptr) << "the list shows the new space";
    EXPECT_EQ(Main().ListView1.SelectedItem()->Key(), key);
    auto stored = Stored(index);
    EXPECT_EQ(stored->Name(), "Office 1");
    EXPECT_FLOAT_EQ(stored->FloorArea(), 1000.0f);
    EXPECT_FLOAT_EQ(stored->AvgCeilingHeight(), 10.0f);
    EXPECT_FLOAT_EQ(stored->BuildingWeight(), 55.5f);
    EXPECT_EQ(stored->WallExposure(1).Exposure(), 1);
    EXPECT_EQ(stored->WallExposure(1).WallType(), wall);
    EXPECT_FLOAT_EQ(stored->WallExposure(1).GrossArea(), 400.0f);
    EXPECT_EQ(stored->Infiltration().CoolingUnits(), m44::InfiltrationSpec::Airflow);
    EXPECT_FLOAT_EQ(stored->Infiltration().CoolingValue(), 100.0f);
    EXPECT_FLOAT_EQ(stored->Partition(1).Area(), 120.0f);
    EXPECT_EQ(stored->Ventilation().VentCodeID(), 1) << "a new space follows the standard";
    EXPECT_EQ(stored->Floor().Area(), 0.0f) << "a floor above conditioned space has no area";

    // Opened again, every tab shows what was stored, and OK stores it unchanged.
    const std::string before = Bytes(state->paths.g_szSpaceFile);
    OpenFromList(key);
    FormDriver again = Ed();
    EXPECT_EQ(again.Text("txtName"), "Office 1");
    EXPECT_EQ(again.Text("txtFloorArea"), "1000.0");
    EXPECT_EQ(again.Text("txtBuildingWt"), "55.5");
    for (int t = 1; t <= 6; ++t) again.SelectTab("SSTab1", t);
    EXPECT_EQ(again.Text("txtGrossArea", 1), "400.0");
    EXPECT_EQ(again.Text("txtCoolCfm", 0), "100.00");
    EXPECT_EQ(again.Text("cmbSchedule"), "Office hours");
    again.Click("cmdOK");
    auto reread = Stored(index);
    EXPECT_EQ(reread->Name(), "Office 1");
    EXPECT_FLOAT_EQ(reread->FloorArea(), 1000.0f);
    EXPECT_FLOAT_EQ(reread->Infiltration().CoolingValue(), 100.0f);
    EXPECT_EQ(reread->People().Schedule(), stored->People().Schedule());
}

TEST_F(SpaceEditorTest, DuplicateSavesANewSpace) {
    Start();
    AddSchedule("Office hours", 0);
    const std::int16_t first = AddItem(3, "Lobby");
    auto d = Driver();
    d.ClickNode("TreeView1", "Spac");
    d.ClickItem("ListView1", "Spac" + std::to_string(first));
    d.ChooseMenu("mnuEditDuplicate");
    FormDriver e = Ed();
    EXPECT_EQ(e.Text("txtName"), "Copy of Lobby");
    e.SelectTab("SSTab1", 1);
    ChooseSchedules(e, "Office hours");
    e.Click("cmdOK");
    const std::int16_t copy = Editor().DataObject()->Index();
    EXPECT_NE(copy, first);
    EXPECT_EQ(Stored(copy)->Name(), "Copy of Lobby");
    EXPECT_EQ(Stored(first)->Name(), "Lobby");
    EXPECT_NE(Main().ListView1.FindKey("Spac" + std::to_string(copy)), nullptr);
}

TEST_F(SpaceEditorTest, SiEntryIsStoredInInchPoundUnits) {
    Start();
    AddSchedule("Office hours", 0);
    state->input.UnitCaption().UnitType(1);
    OpenFromList("SpaceNew");
    FormDriver e = Ed();
    EXPECT_EQ(e.Caption("lblSqFt", 0), "m²");
    // The grids' area columns name their unit (they had none).
    EXPECT_EQ(e.Caption("lblWallHeading1"), "Wall Gross Area (m²)");
    EXPECT_EQ(e.Caption("lblRoofHeading1"), "Roof Gross Area (m²)");
    e.EnterText("txtFloorArea", "100");
    e.EnterText("txtAvgHeight", "3");
    e.EnterText("txtBuildingWt", "300");
    e.SelectTab("SSTab1", 1);
    ChooseSchedules(e, "Office hours");
    EXPECT_EQ(e.Text("cmbOverheadSpec"), "W/m²");
    e.EnterText("txtOverheadWatt", "10");
    e.SelectTab("SSTab1", 4);
    e.EnterText("txtCoolCfm", "100", 0);
    e.SelectTab("SSTab1", 5);
    e.Check("optFloorType", true, 3);
    e.EnterText("txtSlabInsulR", "2");
    e.SelectTab("SSTab1", 6);
    e.EnterText("txtPartitionAdjMax", "20", 1);
    e.EnterText("txtPartitionUValue", "0.5", 1);
    e.Click("cmdOK");
    ASSERT_FALSE(Editor().IsLoaded());
    auto s = Stored(Editor().DataObject()->Index());
    // Independent factors: 1 m = 3.28084 ft, 1 kg/m2 = 0.204816 lb/ft2, 1 L/s = 2.118880
    // cfm, 1 W/m2.K = 0.176110 Btu/h.ft2.F; tolerances cover the stored single precision.
    EXPECT_NEAR(s->FloorArea(), 1076.39, 0.01);
    EXPECT_NEAR(s->AvgCeilingHeight(), 9.843, 0.001);
    EXPECT_NEAR(s->BuildingWeight(), 61.44, 0.01);
    EXPECT_NEAR(s->Lighting().OverheadWattage(), 0.929, 0.001);
    EXPECT_NEAR(s->Infiltration().CoolingValue(), 211.89, 0.01);
    EXPECT_NEAR(s->Partition(1).UnconditionedMaxTemp(), 68.0, 0.01);
    EXPECT_NEAR(s->Partition(1).UValue(), 0.0881, 0.0001);
    EXPECT_NEAR(s->Floor().EdgeInsulationR(), 11.36, 0.01);
}

TEST_F(SpaceEditorTest, CancelAndTheCloseBoxLeaveTheFilesByteIdentical) {
    Start();
    const std::int16_t index = AddItem(3, "Lobby");
    const std::string spc = Bytes(state->paths.g_szSpaceFile);
    const std::string inx = Bytes(state->paths.g_szIndexDb);
    for (bool closeBox : {false, true}) {
        OpenFromList("Spac" + std::to_string(index));
        FormDriver e = Ed();
        e.EnterText("txtName", "Changed");
        e.EnterText("txtFloorArea", "2000");
        if (closeBox)
            e.Close();
        else
            e.Click("cmdCancel");
        EXPECT_FALSE(Editor().IsLoaded());
        EXPECT_EQ(Editor().Cancelled(), !closeBox);
        EXPECT_TRUE(Main().Enabled());
        EXPECT_EQ(Bytes(state->paths.g_szSpaceFile), spc);
        EXPECT_EQ(Bytes(state->paths.g_szIndexDb), inx);
    }
}

TEST_F(SpaceEditorTest, AFailingTabStopsOkOnThatTabAndSavesNothing) {
    Start();
    OpenFromList("SpaceNew");
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 1);
    e.SelectTab("SSTab1", 0);
    e.EnterText("txtFloorArea", "0.5");
    e.Focus("txtAvgHeight");
    EXPECT_TRUE(e.IsRed("txtFloorArea"));
    Boxes().Expect(
        "Validation Error(s).  You must correct all data highlighted in red before "
        "exiting.");
    e.Click("cmdOK");
    EXPECT_TRUE(Editor().IsLoaded());
    EXPECT_EQ(Editor().SSTab1->Tab(), 0);
    // The internal loads have no schedules: the Internals tab is the next to fail.
    e.EnterText("txtFloorArea", "500");
    Boxes().Expect("Validation Error(s).");
    e.Click("cmdOK");
    EXPECT_EQ(Editor().SSTab1->Tab(), 1);
    EXPECT_TRUE(e.IsRed("cmbSchedule"));
    EXPECT_EQ(Main().ListView1.FindKey("Spac1"), nullptr);
    e.Click("cmdCancel");
}

// OK judges every page whether it was opened or not: a new space's loads without schedules
// are refused though its Internals tab was never looked at, and nothing is saved.
TEST_F(SpaceEditorTest, OkJudgesTheInternalsTabThatWasNeverOpened) {
    Start();
    OpenFromList("SpaceNew");
    FormDriver e = Ed();
    e.EnterText("txtName", "Never looked at");
    ASSERT_EQ(Editor().SSTab1->Tab(), 0);
    Boxes().Expect("Validation Error(s).");
    e.Click("cmdOK");
    ASSERT_TRUE(Editor().IsLoaded()) << "a space without schedules was saved";
    EXPECT_EQ(Editor().SSTab1->Tab(), 1);
    EXPECT_TRUE(e.IsRed("cmbSchedule"));
    EXPECT_EQ(Main().ListView1.FindKey("Spac1"), nullptr);
    e.Click("cmdCancel");
}

TEST_F(SpaceEditorTest, AFailingSaveKeepsTheEditorOpenAndTheThirtiethGivesUp) {
    Start();
    AddItem(3, "Lobby");
    OpenFromList("SpaceNew");
    FormDriver e = Ed();
    e.EnterText("txtName", "Lobby");
    e.SelectTab("SSTab1", 1);
    // No loads, so that no schedule is needed.
    e.Select("cmbSpec", "People");
    for (const char* box : {"txtOverheadWatt", "txtElecEqptHeatGain", "txtOccupancy"})
        e.EnterText(box, "0");
    for (int attempt = 1; attempt < 30; ++attempt) {
        Boxes().Expect(
            "Could not save the Space.\r\nThe most likely reason for this type of failure is a "
            "name conflict with an existing Space. Try changing its name.");
        e.Click("cmdOK");
        ASSERT_TRUE(Editor().IsLoaded()) << attempt;
        EXPECT_EQ(Editor().SSTab1->Tab(), 0);
    }
    Boxes().Expect("Giving up on saving this space");
    e.Click("cmdOK");
    EXPECT_FALSE(Editor().IsLoaded());
    EXPECT_EQ(Editor().SaveAttempts(), 30);
}

TEST_F(SpaceEditorTest, HiddenUseChecksAreasAndSavesNothing) {
    Start();
    const std::int16_t window = AddWindow("Picture", 5, 10);
    const std::string spc = Bytes(state->paths.g_szSpaceFile);
    frmSpace ed(*state);
    forms::Form tool(ui->Host(), "frmReplace");
    ed.SetParentForm(&tool);
    ed.LoadForValidation();
    ASSERT_TRUE(ed.IsLoaded());
    EXPECT_FALSE(ed.Visible());
    for (int t = 0; t < 7; ++t) EXPECT_TRUE(ed.TabLoaded(t)) << t;
    // The tool writes the controls; their own handlers reach the working copy.
    (*ed.cmbExposure)[1].ListIndex(1);
    ed.ShowWallRow(1);
    (*ed.txtGrossArea)[1].Text("100");
    app::SelectComboByItemData(state->input, *ed.cmbWindowType1, window, false);
    (*ed.txtWindowQty1)[1].Text("2");
    EXPECT_TRUE(ed.ValidateWallAreas(1));
    (*ed.txtWindowQty1)[1].Text("3");
    EXPECT_FALSE(ed.ValidateWallAreas(1));
    EXPECT_TRUE(ed.ValidateRoofAreas(1));
    ed.CancelMe();
    EXPECT_FALSE(ed.IsLoaded());
    EXPECT_EQ(Bytes(state->paths.g_szSpaceFile), spc);
}

// F1 on a field opens the topic of the tab it lies on; the Help button the editor's own.
TEST_F(SpaceEditorTest, F1OpensTheTopicOfTheFieldsTab) {
    Start();
    OpenFromList("SpaceNew");
    FormDriver e = Ed();
    std::vector<long> asked;
    const auto link = state->host.HelpRequested.Connect(
        [&](const std::string&, long context) { asked.push_back(context); });
    struct Case {
        int tab;
        const char* field;
        int index;
        long topic;
    };
    const Case cases[] = {{0, "txtFloorArea", -1, 50010},
                          {2, "cmbExposure", 1, 50300},
                          {4, "txtCoolCfm", 0, 50500},
                          {6, "txtPartitionArea", 1, 50800}};
    for (const Case& c : cases) {
        e.SelectTab("SSTab1", c.tab);
        asked.clear();
        Boxes().Expect("Help is not available");  // no help pages are installed here
        e.KeyCode(c.field, forms::vbKeyF1, 0, c.index);
        ASSERT_EQ(asked.size(), 1u) << c.field;
        EXPECT_EQ(asked[0], c.topic) << c.field;
    }
    state->host.HelpRequested.Disconnect(link);
    e.Click("cmdCancel");
}

}  // namespace m44::editors::testing
