// The building editor driven headless from the main window: plants giving systems their
// multipliers, hand-added systems and their limits, the checks on OK, miscellaneous items
// packed on save, and the meters' round trips through the rate editor.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/core/AppState.h"
#include "app/core/ItemObjects.h"
#include "app/editors/building/frmBuilding.h"
#include "app/editors/rate/frmUtilityRate.h"
#include "app/input/InstallData.h"
#include "app/testing/FailedSave.h"
#include "app/testing/MainFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/items/RateData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/building/BuildingObject.h"
#include "platform/items/plant/PlantObject.h"

#ifndef M44_INPUT_DATA_DIR
#error "the tests need the input services' source tables"
#endif

namespace m44::editors::testing {
namespace {

using forms::testing::FormDriver;

// Runs the building editor against a project database, with the plants, systems, rates and
// schedules a test needs stored before the editor opens. Open starts the form through the slot
// registered under "Buil", Editor fetches it from that same slot, and a FormDriver then clicks and
// types on it. Expected message boxes are announced before the click that raises them. What was
// saved is read back with Stored, from the database and not from the form.
class BuildingEditorTest : public qzt::testing::MainWindowTest {
  protected:
    void SetUp() override {
        // The base fixture goes first, because the root and state used below come from it. Both
        // editors are registered since choosing a new rate on a meter opens the rate editor from
        // inside the building editor.
        MainWindowTest::SetUp();
        app::BuildInstallData(M44_INPUT_DATA_DIR, root + "/QZT42/Code");
        RegisterBuildingEditor(*state);
        RegisterRateEditor(*state);
    }
    // The registered function hands back the same slot on repeated calls, which is how the form
    // started by Open is found again here. If the slot has no current form this throws, so the
    // test stops with a message instead of following a null pointer.
    frmBuilding& Editor() const {
        auto* slot = dynamic_cast<BuildingEditorSlot*>(state->plugins.editors.at("Buil")());
        if (!slot || !slot->Current()) throw std::runtime_error("no building editor was opened");
        return *slot->Current();
    }
    // Fuel rates are reached through the "Elec" slot too: the round-trip test creates a fuel rate
    // and finds its editor here.
    frmUtilityRate& Rates() const {
        auto* slot = dynamic_cast<RateEditorSlot*>(state->plugins.editors.at("Elec")());
        if (!slot || !slot->Current()) throw std::runtime_error("no rate editor was opened");
        return *slot->Current();
    }
    // Index 0 with a null object starts a new building. Its number comes with the save: the first
    // building saved in a test is read back as 1.
    void Open(long index) {
        qzt::IItemEditor* ed = state->plugins.editors.at("Buil")();
        ed->SetParentForm(&Main());
        ed->Edit(index, nullptr);
    }
    // Stores a named item and returns its index, which tests later compare with what the building
    // refers to. The name is set before fill runs. Passing {} gives an empty std::function, so it
    // is tested first; calling it would throw.
    template <class T>
    std::int16_t Save(int category, const std::string& name, const std::function<void(T&)>& fill) {
        return MakeItem<T>(category, [&](T& t) {
            t.SetName(name);
            if (fill) fill(t);
        });
    }
    // An air system with the coil flags the index keeps for it.
    std::int16_t System(const std::string& name, bool cw, bool hw) {
        // The save has to come before the UPDATE, which finds its row in AirSystemIndex by the
        // index returned here and would change nothing if that row did not exist.
        const std::int16_t i = Save<items::InputDataObject>(items::catAirSystem, name, {});
        auto d = db::OpenDatabase(state->paths.g_szIndexDb);
        d->Execute(
            "UPDATE AirSystemIndex SET bCWCoilsExist = ?, bHWCoilsExist = ? WHERE nIndex = ?",
            {db::Value(cw), db::Value(hw), db::Value(static_cast<int>(i))});
        d->Close();
        return i;
    }
    // The plant serves one system, held in slot 1 because slots count from 1. The units become
    // that system's multiplier, so a call ending in (ahu, 3) asks for three units of AHU.
    std::int16_t Plant(const std::string& name, int type, std::int16_t system, int units) {
        return Save<items::PlantObject>(items::catPlant, name, [&](items::PlantObject& p) {
            p.General().SetPlantType(KindFromStored<PlantType>(type));
            p.Systems().SetCount(1);
            p.Systems().SetSystemIndex(system, 1);
            p.Systems().SetMultiplier(static_cast<std::int16_t>(units), 1);
        });
    }
    std::unique_ptr<items::BuildingObject> Stored(std::int16_t index) {
        // Loading into a new object shows what reached the database, not what the editor still
        // holds in memory. release() passes ownership on to b, so the object is freed once.
        auto obj = qzt::MakeDataObject(*state, items::catBuilding);
        std::unique_ptr<items::BuildingObject> b(
            dynamic_cast<items::BuildingObject*>(obj.release()));
        EXPECT_TRUE(b->Load(items::bpGeneral | items::bpData, index));
        qzt::CloseObjectDatabase(*b);
        return b;
    }
    // Gives the position of the exact text, counted from 0, or -1 if it is absent. Callers hand
    // the result straight to SetSelected, so the names they pass must match the list entries.
    static int Entry(const forms::ListBox& l, const std::string& text) {
        for (int k = 0; k < l.ListCount(); ++k)
            if (l.List(k) == text) return k;
        return -1;
    }
};

// Multipliers are summed within chilled water and within hot water, and the larger sum wins: 2 and
// 3 chilled give 5, while 2 chilled beside 4 hot give 4, not 6. The plants stored as types 1 and 4
// both count as chilled water, the one stored as 7 as hot water.
TEST_F(BuildingEditorTest, PlantsGiveSummedAndLargestMultipliers) {
    Start();
    const std::int16_t ahu = System("AHU", true, true);
    const std::int16_t fan = System("Fan Coil", false, false);
    Plant("CHW A", 1, ahu, 2);
    Plant("CHW B", 4, ahu, 3);
    Plant("HW", 7, ahu, 4);
    Open(0);
    frmBuilding& ed = Editor();
    FormDriver e(ed);
    auto& plants = *ed.lstPlants;
    auto tick = [&](const std::string& name, bool on) {
        plants.SetSelected(Entry(plants, name), on);
    };
    // Chilled water 2 and 3 add up to 5.
    tick("CHW A", true);
    tick("CHW B", true);
    e.SelectTab("SSTab1", 1);
    ASSERT_EQ(ed.SystemList->ListCount(), 1);
    // The multiplier list numbers its rows from 1, while the plain list boxes number theirs from
    // 0.
    EXPECT_EQ(ed.SystemList->List(1), "AHU");
    EXPECT_EQ(ed.SystemList->Multiplier(1), 5);
    // Chilled water 2 and hot water 4: the largest sum.
    e.SelectTab("SSTab1", 0);
    tick("CHW B", false);
    tick("HW", true);
    e.SelectTab("SSTab1", 1);
    EXPECT_EQ(ed.SystemList->Multiplier(1), 4);
    // A hand-added system stays when every plant is unticked; the coil system goes.
    ed.List1->SetSelected(Entry(*ed.List1, "Fan Coil"), true);
    e.Click("cmdAdd");
    ASSERT_EQ(ed.SystemList->ListCount(), 2);
    e.SelectTab("SSTab1", 0);
    tick("CHW A", false);
    tick("HW", false);
    e.SelectTab("SSTab1", 1);
    ASSERT_EQ(ed.SystemList->ListCount(), 1);
    EXPECT_EQ(ed.SystemList->ItemData(1), fan);
    // A coil system cannot be added by hand.
    Boxes().Expect("cannot be directly added");
    // Fan Coil is still selected from the earlier add. It is cleared so that the click on cmdAdd
    // concerns AHU alone and the refusal is the sole outcome.
    ed.List1->SetSelected(Entry(*ed.List1, "Fan Coil"), false);
    ed.List1->SetSelected(Entry(*ed.List1, "AHU"), true);
    e.Click("cmdAdd");
    EXPECT_EQ(ed.SystemList->ListCount(), 1);
    Boxes().VerifyAllShown();
    e.Click("cmdCancel");
}

TEST_F(BuildingEditorTest, AddStopsAtNinetyNineUnits) {
    Start();
    System("Split", false, false);
    Open(0);
    frmBuilding& ed = Editor();
    FormDriver e(ed);
    e.SelectTab("SSTab1", 1);
    ed.List1->SetSelected(0, true);
    e.Click("cmdAdd");
    e.Click("cmdAdd");
    ASSERT_EQ(ed.SystemList->ListCount(), 1);
    EXPECT_EQ(ed.SystemList->Multiplier(1), 2) << "adding again gives the row one more unit";
    // Typing 99 puts the row at its limit directly. The next add would make 100, so it is refused
    // with a box naming the system and the row stays at 99.
    ASSERT_TRUE(e.EditMultiplier("SystemList", 1, "99"));
    Boxes().Expect("Limit of 99 units reached for Split");
    e.Click("cmdAdd");
    EXPECT_EQ(ed.SystemList->Multiplier(1), 99);
    Boxes().VerifyAllShown();
    e.Click("cmdCancel");
}

// The Systems tab's status texts speak of the building the systems go into, not of a plant.
TEST_F(BuildingEditorTest, TheSystemsTabSpeaksOfTheBuilding) {
    Start();
    Open(0);
    frmBuilding& ed = Editor();
    for (const char* name : {"List1", "SystemList", "cmdAdd", "cmdRemove"}) {
        const std::string tag = ed.Find(name)->Tag();
        EXPECT_EQ(tag.find("plant"), std::string::npos) << name << ": " << tag;
    }
    EXPECT_NE(ed.Find("SystemList")->Tag().find("building"), std::string::npos);
    FormDriver(ed).Click("cmdCancel");
}

TEST_F(BuildingEditorTest, ChecksThenSavePacksItemsAndMeters) {
    Start();
    const std::int16_t sys = System("Split", false, false);
    const std::int16_t rate = Save<items::RateData>(items::catElectricRate, "Tariff", {});
    const std::int16_t sched = Save<items::ScheduleData>(items::catSchedule, "Lights", {});
    Open(0);
    frmBuilding& ed = Editor();
    FormDriver e(ed);
    e.EnterText("txtName", "Block A");
    // The three boxes belong to three separate clicks on OK, in this order: no system, then items
    // without a schedule, then no electric meter rate. The test mends one problem after each
    // click, and the fourth click saves.
    Boxes()
        .Expect("At least one system must be selected for the building")
        .Expect("A Schedule must be specified for each selected Misc. Electric item.")
        .Expect("An Electric Meter must be specified.");
    e.Click("cmdOK");
    // The failed check brings forward the tab where the problem lies, here 1, the Systems tab.
    EXPECT_EQ(ed.SSTab1->Tab(), 1);
    ed.List1->SetSelected(0, true);
    e.Click("cmdAdd");
    e.SelectTab("SSTab1", 2);
    for (int i = 0; i < 3; ++i) {
        e.Check("chkMEUsed", true, i);
        e.EnterText("txtMEName", "Item " + std::to_string(i + 1), i);
    }
    EXPECT_EQ(ed.MiscRows(), 3);
    e.Click("cmdOK");
    EXPECT_TRUE(e.IsRed("cboMESchedule", 0));
    EXPECT_EQ(ed.SSTab1->Tab(), 2);
    for (int i = 0; i < 3; ++i) e.Select("cboMESchedule", "Lights", i);
    e.Select("cboMEType", "Fuel Oil", 2);
    // Unticking row 1 removes Item 2 and leaves no gap: Item 3 moves from row 2 to row 1 and takes
    // its fuel type and schedule with it.
    e.Check("chkMEUsed", false, 1);  // the third row moves up
    EXPECT_EQ(ed.MiscRows(), 2);
    EXPECT_EQ(e.Text("txtMEName", 1), "Item 3");
    EXPECT_FALSE(e.Visible("chkMEUsed", 3));
    e.Click("cmdOK");
    EXPECT_TRUE(e.IsRed("cboUtilityRate", 0));
    e.Select("cboUtilityRate", "Tariff", 0);
    EXPECT_FALSE(e.IsRed("cboUtilityRate", 0));
    e.Click("cmdOK");
    Boxes().VerifyAllShown();
    ASSERT_FALSE(ed.IsLoaded());
    // Control rows count from 0 and stored items from 1, so Item 3 on row 1 is read back as item
    // 2, and meter 0 as meter 1. Stored item 3 must be unused with schedule 0, which shows that
    // nothing was left behind when the row moved up.
    auto b = Stored(1);
    EXPECT_EQ(b->General().Name(), "Block A");
    EXPECT_EQ(b->Data().SystemIndex(1), sys);
    EXPECT_EQ(b->Data().SystemMultiplier(1), 1);
    EXPECT_TRUE(b->Data().MiscUsed(1));
    EXPECT_TRUE(b->Data().MiscUsed(2));
    EXPECT_FALSE(b->Data().MiscUsed(3));
    EXPECT_EQ(b->Data().MiscName(2), "Item 3");
    EXPECT_EQ(b->Data().MiscEnergyType(2), MiscEnergyKind::FuelOil);
    EXPECT_EQ(b->Data().MiscSchedule(2), sched);
    EXPECT_EQ(b->Data().MiscSchedule(3), 0);
    EXPECT_EQ(b->Data().MeterRate(1), rate);
}

TEST_F(BuildingEditorTest, RateEditorRoundTripsOnTheMeterThatOpenedIt) {
    Start();
    Save<items::RateData>(items::catFuelRate, "Gas A", {});
    Open(0);
    frmBuilding& ed = Editor();
    FormDriver e(ed);
    e.SelectTab("SSTab1", 3);
    e.Select("cboUtilityRate", "Gas A", 1);
    // Cancel: the propane meter goes back to what it showed.
    e.Select("cboUtilityRate", "<create new fuel rate>", 3);
    ASSERT_TRUE(Rates().IsLoaded());
    EXPECT_EQ(Rates().Rate()->RateKind(), m44::RateKind::Fuel);
    FormDriver(Rates()).Click("cmdCancel");
    EXPECT_EQ(e.Text("cboUtilityRate", 3), "<none>");
    // Close box: nothing saved, the meter too goes back.
    e.Select("cboUtilityRate", "<create new fuel rate>", 3);
    FormDriver(Rates()).EnterText("txtName", "Propane B");
    FormDriver(Rates()).Close();
    EXPECT_EQ(e.Text("cboUtilityRate", 3), "<none>");
    // Save: the new rate lands on the propane meter and in every fuel list.
    e.Select("cboUtilityRate", "<create new fuel rate>", 3);
    FormDriver(Rates()).EnterText("txtName", "Propane B");
    FormDriver(Rates()).Click("cmdOK");
    EXPECT_EQ(e.Text("cboUtilityRate", 3), "Propane B");
    // Meter 1 was given its rate before the lists gained the new entry, so this checks that
    // refilling them keeps an existing choice. Meter 5 then stands for the other fuel lists.
    EXPECT_EQ(e.Text("cboUtilityRate", 1), "Gas A") << "another meter keeps its choice";
    const auto fuel = e.ListContents("cboUtilityRate", 5);
    EXPECT_NE(std::find(fuel.begin(), fuel.end(), "Propane B"), fuel.end());
    e.Click("cmdCancel");
}

// The item layer cannot save: the editor's whole box, then the editor stays open for another
// try. A full disk is shown with its own error, not blamed on the name; a name taken by
// another building gets the advice to rename.
TEST_F(BuildingEditorTest, AFailedSaveShowsTheWholeBoxAndKeepsTheEditor) {
    Start();
    System("Split", false, false);
    Save<items::RateData>(items::catElectricRate, "Tariff", {});
    // "Block A" served by the system and billed at the tariff.
    auto openBlockA = [&]() -> frmBuilding& {
        Open(0);
        frmBuilding& b = Editor();
        FormDriver d(b);
        d.EnterText("txtName", "Block A");
        d.SelectTab("SSTab1", 1);
        b.List1->SetSelected(0, true);
        d.Click("cmdAdd");
        d.SelectTab("SSTab1", 3);
        d.Select("cboUtilityRate", "Tariff", 0);
        return b;
    };
    frmBuilding& ed = openBlockA();
    FormDriver e(ed);
    // The fault is set on the object the open editor is about to save, so it has to come after
    // openBlockA and before the click on OK.
    qzt::testing::FailSaves(*ed.DataObject());
    qzt::testing::ExpectWholeBoxes(Boxes(),
                                   {{qzt::testing::SaveErrorReport("Could not save the Building.",
                                                                   "QZT42BLD", "BuildingObject"),
                                     "QZT42", vbExclamation | vbOKOnly | vbMsgBoxHelpButton}},
                                   [&] { e.Click("cmdOK"); });
    EXPECT_TRUE(ed.IsLoaded());
    // Saved as it is, then a second building given the same name.
    ed.DataObject()->SetSaveFaultHook({});
    e.Click("cmdOK");
    // The name conflict below needs this first Block A to be stored, so the test stops here if the
    // save did not close the editor.
    ASSERT_FALSE(ed.IsLoaded());
    frmBuilding& again = openBlockA();
    FormDriver a(again);
    qzt::testing::ExpectWholeBoxes(
        Boxes(),
        {{"The most likely reason for failure to save the Building\r\nis a name conflict with "
          "an existing Building.\r\nTry changing the name of the Building.",
          "", vbInformation}},
        [&] { a.Click("cmdOK"); });
    EXPECT_TRUE(again.IsLoaded());
    a.Click("cmdCancel");
}

}  // namespace
}  // namespace m44::editors::testing
