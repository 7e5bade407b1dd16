// The replace tool through the main window: fields of every kind replaced in inch-pound and SI
// units against conversion factors worked by hand (NIST SP 811), the checks before the run
// and in each space, the schedule picker, Cancel, and failures in the middle of a run.
#include <gtest/gtest.h>

#include <cmath>

#include "app/bulk/RegisterBulkTools.h"
#include "app/bulk/frmReplace.h"
#include "app/editors/tests/SpaceEditorFixture.h"
#include "app/input/UnitServices.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextControls.h"
#include "platform/items/SpaceData.h"

namespace m44::bulk::testing {

using forms::testing::FormDriver;
using items::SpaceData;

// Drives the replace dialog the way a user does, from the main window's list to the summary box,
// then reads the spaces back from storage. A test calls Begin first, because it creates the state
// the other helpers use. It then adds items and spaces, opens the dialog with Open, and calls Run
// once for each replacement. One dialog stays open over several runs, so a later run starts from
// what earlier runs saved. Message boxes are announced before the click that raises them, in the
// order in which they appear.
class Replace : public editors::testing::SpaceEditorTest {
  protected:
    // Start has to come first, since RegisterBulkTools takes the state by reference. The unit type
    // is switched before any dialog opens, so field captions and typed values are in SI from the
    // start when `si` is true.
    void Begin(bool si = false) {
        Start();
        RegisterBulkTools(*state);
        if (si) state->input.UnitCaption().UnitType(1);
    }
    // Adds a space, item kind 3, and returns its index, which also forms its list key: index 4
    // gives "Spac4". `fill` sets the data before the item is added. The cast is to a reference, so
    // an object of another type throws instead of passing a null on.
    std::int16_t Space(const std::string& name, const std::function<void(SpaceData&)>& fill = {}) {
        return AddItem(3, name, [&](items::InputDataObject& o) {
            if (fill) fill(dynamic_cast<SpaceData&>(o));
        });
    }
    // Opens the dialog over the spaces `indexes`, selected in the main window's list.
    frmReplace& Open(std::initializer_list<std::int16_t> indexes) {
        FormDriver d = Driver();
        d.ClickNode("TreeView1", "Spac");
        // The first space is clicked like a user would; the loop then marks each requested space
        // as selected, so the menu command sees them all.
        d.ClickItem("ListView1", "Spac" + std::to_string(*indexes.begin()));
        for (auto i : indexes) {
            forms::ListItem* item = Main().ListView1.FindKey("Spac" + std::to_string(i));
            EXPECT_NE(item, nullptr);
            // EXPECT_NE records a failure but does not stop the helper, so the pointer still needs
            // its own check.
            if (item) item->SetSelected(true);
        }
        d.ChooseMenu("mnuEditReplace");
        return Dialog();
    }
    // Finds the dialog by form name. A closed form can stay in the host's list until events are
    // processed, so only a loaded one counts. The result is a reference, so "not found" has to
    // throw.
    frmReplace& Dialog() {
        for (forms::Form* f : ui->Host().Forms())
            if (f->Name() == "frmReplace" && f->IsLoaded()) return dynamic_cast<frmReplace&>(*f);
        throw std::runtime_error("the replace dialog is not open");
    }
    // Chooses tab and field, types or picks the values, and presses Apply; the summary box
    // must read `summary`.
    void Run(frmReplace& dlg, int tab, const std::string& field, const std::string& oldValue,
             const std::string& newValue, const std::string& summary) {
        FormDriver r(dlg);
        // Changing the tab empties the typed texts and refills the field list, so the tab is
        // settled before a field is chosen, and it is left alone when already right.
        if (dlg.SSTab1->Tab() != tab) r.SelectTab("SSTab1", tab);
        r.Select("cmbType", field);
        // The chosen field decides whether values are typed or picked from lists. This can only be
        // asked after the selection in cmbType.
        if (dlg.txtNewValue->Visible()) {
            // An empty old value: the typed text is selected and deleted.
            r.EnterText("txtOldValue", oldValue.empty() ? std::string("\b") : oldValue);
            r.EnterText("txtNewValue", newValue);
        } else {
            // An empty old value leaves the list untouched, which means "replace any value" as
            // long as nothing has been picked there for this field.
            if (!oldValue.empty()) r.Select("cmbOldValue", oldValue);
            r.Select("cmbNewValue", newValue);
        }
        // The expected box is queued before the click because Apply shows it while the click is
        // still running. Callers may pass only the beginning of the text: "2 " with its trailing
        // space accepts a count of 2 but not 20.
        Boxes().Expect(summary, vbOK);
        r.Click("cmdApply");
    }
};

// Runs all cases through one dialog over the same three spaces. A, B and C differ in units, usage
// and floor type, so each count shows which places a field applies to.
TEST_F(Replace, NumberFieldsInSiAgainstHandConvertedValues) {
    Begin(true);
    // All three spaces get an overhead schedule, so the lighting case can store its value without
    // asking for one.
    const std::int16_t lights = AddSchedule("Lights", 0);
    // A user-defined usage already per person; one in airflow; one of a standard's usage.
    const auto a = Space("A", [&](SpaceData& s) {
        s.Ventilation().SetSpaceUsageID(0);
        s.Ventilation().SetOAReq1Units(OaRequirementSpec::AirflowPerPerson);
        s.Ventilation().SetOAReq1(10);
        s.Ventilation().SetOAReq2Units(OaRequirementSpec::FractionOfSupply);
        s.Ventilation().SetOAReq2(0.15f);
        s.Lighting().SetOverheadUnits(m44::PowerSpec::Watts);
        // A total of 800 W, so the W/m² case has to change the unit together with the number.
        s.Lighting().SetOverheadWattage(800);
        s.Lighting().SetOverheadSchedule(lights);
        s.Floor().SetFloorType(m44::FloorType::SlabOnGrade);
        s.Floor().SetEdgeInsulationR(5);
    });
    const auto b = Space("B", [&](SpaceData& s) {
        s.Ventilation().SetSpaceUsageID(0);
        s.Ventilation().SetOAReq1Units(OaRequirementSpec::Airflow);
        s.Ventilation().SetOAReq1(100);
        s.Ventilation().SetOAReq2Units(OaRequirementSpec::FractionOfSupply);
        // Stored as a fraction in the right units, but 0.3 is 30 %, so the old value "15" must
        // pass it by.
        s.Ventilation().SetOAReq2(0.3f);
        s.Lighting().SetOverheadSchedule(lights);
        s.Floor().SetFloorType(m44::FloorType::AboveUnconditioned);
        s.Floor().SetUnconditionedMaxTemp(90);
    });
    const auto c = Space("C", [&](SpaceData& s) {
        s.Ventilation().SetSpaceUsageID(1);
        // The units fit the per-person field here; the standard's usage alone keeps C out of that
        // replacement.
        s.Ventilation().SetOAReq1Units(OaRequirementSpec::AirflowPerPerson);
        s.Ventilation().SetOAReq1(5);
        s.Lighting().SetOverheadSchedule(lights);
    });
    frmReplace& dlg = Open({a, b, c});
    EXPECT_EQ(dlg.Caption(), "Replace data in \"A\", \"B\", \"C\"");
    struct Case {
        int tab;
        // The texts are what the user types or picks, in SI. An empty oldValue means that the
        // current value does not matter.
        std::string field, oldValue, newValue;
        long changed;
        // Reads the spaces back after the run and compares them in the inch-pound units in which
        // they are stored.
        std::function<void()> stored;
    };
    const Case cases[] = {
        // 3 m / 0.3048 m/ft = 9.843 ft, every space.
        {0, "Avg. Ceiling Height", "", "3", 3,
         [&] {
             for (auto i : {a, b, c}) EXPECT_NEAR(Stored(i)->AvgCeilingHeight(), 9.843, 0.001);
         }},
        // 2.5 L/s x 2.11888 cfm per L/s = 5.297 cfm per person: only A (user-defined, per
        // person); C has a standard's usage, B is in airflow.
        {0, "OA Requirement 1 L/s/person", "", "2.5", 1,
         [&] {
             EXPECT_NEAR(Stored(a)->Ventilation().OAReq1(), 5.297, 0.001);
             EXPECT_FLOAT_EQ(Stored(b)->Ventilation().OAReq1(), 100);
             EXPECT_FLOAT_EQ(Stored(c)->Ventilation().OAReq1(), 5);
         }},
        // 20 % is kept as 0.2; "15" matches the stored 0.15 of A only.
        {0, "OA Requirement 2 %", "15", "20", 1,
         [&] {
             // The percent text is divided by 100 on the way in: "15" is compared as 0.15 and "20"
             // is stored as 0.2.
             EXPECT_FLOAT_EQ(Stored(a)->Ventilation().OAReq2(), 0.2f);
             EXPECT_FLOAT_EQ(Stored(b)->Ventilation().OAReq2(), 0.3f);
         }},
        // 10 W/m2 x 0.09290304 m2/ft2 = 0.929 W/ft2; A switches from total watts.
        {1, "Overhead Lighting W/m²", "", "10", 3,
         [&] {
             for (auto i : {a, b, c}) {
                 EXPECT_NEAR(Stored(i)->Lighting().OverheadWattage(), 0.929, 0.0005);
                 EXPECT_EQ(Stored(i)->Lighting().OverheadUnits(),
                           m44::PowerSpec::WattsPerFloorArea);
             }
         }},
        // 1.7611 m2.K/W / 0.17611 = 10.00 h.ft2.F/Btu, slab floors on grade only.
        {5, "Slab Floor Edge Insulation R-value", "", "1.7611", 1,
         [&] {
             EXPECT_NEAR(Stored(a)->Floor().EdgeInsulationR(), 10.0, 0.001);
             EXPECT_FLOAT_EQ(Stored(b)->Floor().EdgeInsulationR(), 0);
         }},
        // 20 C = 68 F, floors above unconditioned space only.
        {5, "Unconditioned Space Max. Temp.", "", "20", 1,
         [&] {
             // 20 x 1.8 + 32 = 68. A temperature needs the offset as well as the factor, unlike
             // the other conversions in this table.
             EXPECT_NEAR(Stored(b)->Floor().UnconditionedMaxTemp(), 68.0, 0.001);
             EXPECT_FLOAT_EQ(Stored(a)->Floor().UnconditionedMaxTemp(), 90);
         }},
        // Office work: 245 and 205 Btu/h shown as 71.8 and 60.1 W, read back through the
        // one-decimal text: 71.8 / 0.2930711 = 244.99, 60.1 / 0.2930711 = 205.07.
        {1, "People Activity Level", "", "Office Work", 3,
         [&] {
             const auto p = Stored(b)->People();
             EXPECT_EQ(p.ActivityLevel(), 2);
             EXPECT_NEAR(p.SensiblePerPerson(), 244.99, 0.01);
             // The tolerance is tight on purpose: a latent value of 205, taken straight from the
             // table, would fail against 205.07.
             EXPECT_NEAR(p.LatentPerPerson(), 205.07, 0.01);
         }},
    };
    // Each failure carries the field name, since all cases share the same checking lines.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.field);
        Run(dlg, k.tab, k.field, k.oldValue, k.newValue,
            "You selected 3 spaces.\r\n" + std::to_string(k.changed) + " " + k.field +
                " values were replaced.");
        // The count belongs to the last run and is not a running total: it goes from 3 to 1
        // between the first two cases.
        EXPECT_EQ(dlg.ReplacedCount(), k.changed);
        k.stored();
    }
    FormDriver(dlg).Click("cmdCancel");
    EXPECT_TRUE(Main().Enabled());
}

// Covers the fields whose values are picked from lists: types, yes/no choices, schedules, usages
// and activity levels.
TEST_F(Replace, ChoiceFieldsInInchPound) {
    Begin();
    const std::int16_t people = AddSchedule("People", 0);
    const std::int16_t brick = AddItem(9, "Brick");
    const std::int16_t block = AddItem(9, "Block");
    const auto a = Space("A", [&](SpaceData& s) {
        s.WallExposure(1).SetExposure(1);
        s.WallExposure(1).SetWallType(brick);
        s.WallExposure(2).SetExposure(0);
        // Holds the old type but has exposure 0, so it tells a match on the value from a match on
        // a row in use.
        s.WallExposure(2).SetWallType(brick);
        s.Infiltration().SetAtAllTimes(true);
        s.Ventilation().SetVentCodeID(1);
    });
    const auto b = Space("B", [&](SpaceData& s) {
        s.WallExposure(1).SetExposure(5);
        // B already has Block in its row, so the search for Brick finds nothing here and the count
        // stays at 1.
        s.WallExposure(1).SetWallType(block);
        s.Infiltration().SetAtAllTimes(false);
        s.People().SetOccupancy(0);
        s.Ventilation().SetVentCodeID(1);
    });
    frmReplace& dlg = Open({a, b});
    // Wall type with an old value: only rows in use holding it.
    Run(dlg, 2, "Wall Type", "Brick", "Block", "You selected 2 spaces.\r\n1 Wall Type values");
    EXPECT_EQ(Stored(a)->WallExposure(1).WallType(), block);
    EXPECT_EQ(Stored(a)->WallExposure(2).WallType(), brick) << "a row without exposure stays";
    // Fan off "Yes" is 0: infiltration not at all hours.
    Run(dlg, 4, "Calculate Infiltration Only When Fan Off", "", "Yes",
        "You selected 2 spaces.\r\n2 ");
    // B was already false, yet the summary counts 2: without an old value, a place counts even
    // when it held the new value before.
    EXPECT_FALSE(Stored(a)->Infiltration().AtAllTimes());
    Run(dlg, 4, "Calculate Infiltration Only When Fan Off", "Yes", "No",
        "You selected 2 spaces.\r\n2 ");
    // Both spaces now hold "Yes", so the old value matches both and the count is 2 again.
    EXPECT_TRUE(Stored(b)->Infiltration().AtAllTimes());
    // A schedule needs the load it drives: B has no occupants.
    Boxes().Expect("Space \"B\"\r\nhas zero occupancy.\r\nNo change made in this space.", vbOK);
    Run(dlg, 1, "People Schedule", "", "People", "You selected 2 spaces.\r\n1 People Schedule");
    EXPECT_EQ(Stored(a)->People().Schedule(), people);
    // Zero means no schedule; the refused space keeps it.
    EXPECT_EQ(Stored(b)->People().Schedule(), 0);
    // A space usage brings the installed standard's rows (5 cfm/person, 0.06 cfm/ft2).
    Run(dlg, 0, "Space Usage", "", "Office space", "You selected 2 spaces.\r\n2 Space Usage");
    // Choosing a usage sets both requirements, units as well as values, so all of them are checked
    // and not just the ID.
    const auto v = Stored(b)->Ventilation();
    EXPECT_EQ(v.SpaceUsageID(), 1);
    EXPECT_EQ(v.OAReq1Units(), OaRequirementSpec::AirflowPerPerson);
    EXPECT_FLOAT_EQ(v.OAReq1(), 5.0f);
    EXPECT_EQ(v.OAReq2Units(), OaRequirementSpec::AirflowPerFloorArea);
    EXPECT_FLOAT_EQ(v.OAReq2(), 0.06f);
    // Office work in inch-pound units: the table's 245 and 205 Btu/h.
    Run(dlg, 1, "People Activity Level", "", "Office Work", "You selected 2 spaces.\r\n2 ");
    EXPECT_FLOAT_EQ(Stored(a)->People().SensiblePerPerson(), 245);
    EXPECT_FLOAT_EQ(Stored(a)->People().LatentPerPerson(), 205);
    FormDriver(dlg).Click("cmdCancel");
}

// The usage is still offered in the list but its row is gone by the time Apply looks it up. The
// space must then stay as it was, with the failure named and a count of 0.
TEST_F(Replace, AUsageWithoutItsRowLeavesTheSpace) {
    Begin();
    const auto a = Space("A", [&](SpaceData& s) {
        s.Ventilation().SetVentCodeID(1);
        s.Ventilation().SetOAReq1Units(OaRequirementSpec::Airflow);
        s.Ventilation().SetOAReq1(70);
    });
    frmReplace& dlg = Open({a});
    // The steps are driven by hand instead of through Run, because the row has to disappear
    // between the choice and the click on Apply.
    FormDriver r(dlg);
    r.Select("cmbType", "Space Usage");
    r.Select("cmbNewValue", "Office space");
    Sql(root + "/QZT42/Code/QZT42VNT.MDB", "DELETE FROM SpaceUsage WHERE SpaceUsageID = 1");
    Boxes().Expect("Validation error in space \"A\":", vbOK);
    Boxes().Expect("You selected 1 spaces.\r\n0 Space Usage values were replaced.", vbOK);
    // Cleared after the setup, so that only the run itself could mark the project as changed.
    state->PDS().AppDirty(false);
    r.Click("cmdApply");
    EXPECT_EQ(Stored(a)->Ventilation().SpaceUsageID(), 0);
    EXPECT_FLOAT_EQ(Stored(a)->Ventilation().OAReq1(), 70);
    EXPECT_FALSE(state->PDS().AppDirty());
    r.Click("cmdCancel");
}

// Gives both spaces the same numbers in different units, so that comparing the bare number would
// count 2 where the right answer is 1.
TEST_F(Replace, AnOldValueOnlyMatchesPlacesInTheFieldsUnits) {
    Begin();
    const std::int16_t lights = AddSchedule("Lights", 0);
    const std::int16_t door = AddDoor("Door", 21);
    const std::int16_t steel = AddDoor("Steel", 21);
    // A: 1.5 W/ft2, 30 CFM cooling infiltration, one partition; B: 1.5 W in total, 30 ACH.
    const auto a = Space("A", [&](SpaceData& s) {
        s.Lighting().SetOverheadUnits(m44::PowerSpec::WattsPerFloorArea);
        s.Lighting().SetOverheadWattage(1.5f);
        s.Lighting().SetOverheadSchedule(lights);
        s.Infiltration().SetCoolingUnits(m44::InfiltrationSpec::Airflow);
        s.Infiltration().SetCoolingValue(30);
        s.Partition(1).SetArea(50);
        s.Partition(1).SetUValue(0.2f);
        // Has a U-value but no area, so it does not count as a partition in use.
        s.Partition(2).SetUValue(0.2f);
        s.WallExposure(1).SetExposure(3);
        // The wall is large enough for the 21 ft² door, so the area check does not get in the way
        // of the door replacement.
        s.WallExposure(1).SetGrossArea(200);
        s.WallExposure(1).SetDoorType(door);
        s.WallExposure(1).SetDoorQuantity(1);
        s.WallExposure(2).SetExposure(4);
        s.WallExposure(2).SetDoorType(door);
        // A door type with quantity 0 stands for no door and must keep its type.
        s.WallExposure(2).SetDoorQuantity(0);
    });
    const auto b = Space("B", [&](SpaceData& s) {
        s.Lighting().SetOverheadUnits(m44::PowerSpec::Watts);
        s.Lighting().SetOverheadWattage(1.5f);
        s.Lighting().SetOverheadSchedule(lights);
        s.Infiltration().SetCoolingUnits(m44::InfiltrationSpec::AirChangesPerHour);
        s.Infiltration().SetCoolingValue(30);
    });
    frmReplace& dlg = Open({a, b});
    Run(dlg, 1, "Overhead Lighting W/ft²", "1.5", "2", "You selected 2 spaces.\r\n1 ");
    EXPECT_FLOAT_EQ(Stored(a)->Lighting().OverheadWattage(), 2);
    EXPECT_FLOAT_EQ(Stored(b)->Lighting().OverheadWattage(), 1.5f)
        << "1.5 W in total is not 1.5 W/ft²";
    Run(dlg, 4, "Design Cooling CFM", "30", "45", "You selected 2 spaces.\r\n1 ");
    EXPECT_FLOAT_EQ(Stored(a)->Infiltration().CoolingValue(), 45);
    EXPECT_FLOAT_EQ(Stored(b)->Infiltration().CoolingValue(), 30);
    // Without an old value every space takes the value and the field's units.
    Run(dlg, 4, "Design Cooling ACH", "", "0.5", "You selected 2 spaces.\r\n2 ");
    // A was in CFM before this run; the number 0.5 would mean something else if the units did not
    // change with it.
    EXPECT_EQ(Stored(a)->Infiltration().CoolingUnits(), m44::InfiltrationSpec::AirChangesPerHour);
    EXPECT_FLOAT_EQ(Stored(a)->Infiltration().CoolingValue(), 0.5f);
    // Only partitions with an area; only doors that are there.
    Run(dlg, 6, "Partition U-value", "", "0.3", "You selected 2 spaces.\r\n1 ");
    EXPECT_FLOAT_EQ(Stored(a)->Partition(1).UValue(), 0.3f);
    EXPECT_FLOAT_EQ(Stored(a)->Partition(2).UValue(), 0.2f);
    Run(dlg, 2, "Door Type", "", "Steel", "You selected 2 spaces.\r\n1 Door Type");
    EXPECT_EQ(Stored(a)->WallExposure(1).DoorType(), steel);
    EXPECT_EQ(Stored(a)->WallExposure(2).DoorType(), door);
    // A run that changes nothing still saves every space and leaves the project unmarked.
    state->PDS().AppDirty(false);
    // No space weighs 99, so nothing matches and the count is 0.
    Run(dlg, 0, "Building Weight", "99", "100", "You selected 2 spaces.\r\n0 ");
    EXPECT_FALSE(state->PDS().AppDirty());
    FormDriver(dlg).Click("cmdCancel");
}

// Each limit is checked on the typed number in the field's own unit: 120 exceeds 100 for a
// percentage and 99 for CFM/ft².
TEST_F(Replace, ValuesOutOfRangeStopBeforeAnySpaceLoads) {
    Begin();
    const auto a = Space("A");
    // Taken after the space is added and before the dialog opens, so any later write to the file
    // shows up as a difference.
    const std::string spc = Bytes(state->paths.g_szSpaceFile);
    frmReplace& dlg = Open({a});
    FormDriver r(dlg);
    struct Case {
        int tab;
        const char* field;
        const char* value;
        const char* message;
    } cases[] = {
        {0, "Building Weight", "131", "Value too high (max. 130.00)"},
        {1, "Overhead Lighting Ballast Multiplier", "2.5", "Value too high (max. 2.00)"},
        {0, "OA Requirement 1 %", "120", "Value too high (max. 100.00)"},
        {0, "OA Requirement 2 CFM/ft²", "120", "Value too high (max. 99.00)"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.field);
        r.SelectTab("SSTab1", k.tab);
        r.Select("cmbType", k.field);
        r.EnterText("txtNewValue", k.value);
        // Only this box is expected and no summary follows, because the refused run ends before
        // its first space.
        Boxes().Expect(k.message, vbOK);
        r.Click("cmdOK");  // OK does not close a refused run
        EXPECT_TRUE(dlg.IsLoaded());
        EXPECT_TRUE(dlg.ErrorFlag());
        EXPECT_TRUE(r.IsRed("txtNewValue"));
    }
    EXPECT_EQ(Bytes(state->paths.g_szSpaceFile), spc);
    r.Click("cmdCancel");
}

// Walks through the checks made space by space: wall area, overhead schedule, task watts and
// temperature order. A refused place keeps its value while the others are replaced, unless the
// user answers Cancel.
TEST_F(Replace, PerSpaceChecksRefuseOnlyTheirPlace) {
    Begin();
    const std::int16_t lights = AddSchedule("Lights", 0);
    const std::int16_t small = AddWindow("Small", 1, 1);
    const std::int16_t picture = AddWindow("Picture", 5, 10);  // 50 ft2
    // Row 1 of A: 99.98 ft2 of wall takes two pictures (100 ft2) only within 0.01 ft2: no.
    // Row 1 of B: 100 ft2 takes them.
    auto walls = [&](float gross) {
        // The inner function runs after walls has returned, so it captures the gross area by
        // value; a reference would dangle.
        return [=](SpaceData& s) {
            s.WallExposure(1).SetExposure(1);
            s.WallExposure(1).SetGrossArea(gross);
            s.WallExposure(1).SetWindowType(small, 1);
            // Quantity 2 in window slot 1. Two pictures need 2 x 50 = 100 ft², which is 0.02 ft²
            // more than A's wall.
            s.WallExposure(1).SetWindowQuantity(2, 1);
            s.Lighting().SetOverheadSchedule(0);
            s.Lighting().SetTaskWattage(0);
            s.Partition(1).SetArea(100);
            // The lower limit for the last check below, which tries to set the maximum to 40.
            s.Partition(1).SetUnconditionedMinTemp(50);
        };
    };
    const auto a = Space("A", walls(99.98f));
    const auto b = Space("B", walls(100.0f));
    const auto c = Space("C", walls(100.0f));
    frmReplace& dlg = Open({a, b, c});

    Boxes().Expect(
        "On exposure 1 of space \"A\"\r\nthe door and window areas would exceed the wall "
        "area.\r\nNo change made to window type 1 on that exposure.",
        vbOK);
    Run(dlg, 2, "Window Type", "Small", "Picture", "You selected 3 spaces.\r\n2 Window Type");
    EXPECT_EQ(Stored(a)->WallExposure(1).WindowType(1), small);
    EXPECT_EQ(Stored(b)->WallExposure(1).WindowType(1), picture);

    // Without an overhead schedule: A chooses one, B cancels, C closes the picker's box.
    int prompt = 0;
    // The handler answers the picker each time it opens and uses the counter to tell the three
    // spaces apart. For B and C the picker comes first, then the box that reports no change.
    ui->OnModal("frmReplace2", [&](FormDriver& p) {
        ++prompt;
        EXPECT_EQ(p.Caption("lblMsg"), "No Overhead Lighting Schedule defined in space \"" +
                                           std::string(prompt == 1   ? "A"
                                                       : prompt == 2 ? "B"
                                                                     : "C") +
                                           "\".");
        // OK stays disabled until a schedule is chosen, so the picker cannot return an empty
        // choice.
        EXPECT_FALSE(p.Enabled("cmdOK"));
        if (prompt == 1) {
            p.Select("cmbSchedule", "Lights");
            p.Click("cmdOK");
        } else if (prompt == 2) {
            p.Click("cmdCancel");
        } else {
            p.Close();
        }
    });
    Boxes().Expect(
        "No Overhead Lighting Schedule defined in space \"B\".\r\nNo change made in "
        "this space.",
        vbOK);
    Boxes().Expect(
        "No Overhead Lighting Schedule defined in space \"C\".\r\nNo change made in "
        "this space.",
        vbOK);
    Run(dlg, 1, "Overhead Lighting Total Watts", "", "500",
        "You selected 3 spaces.\r\n1 Overhead Lighting Total Watts");
    // Proves that the picker opened once per space; the checks inside the handler would otherwise
    // be skipped unnoticed.
    EXPECT_EQ(prompt, 3);
    EXPECT_FLOAT_EQ(Stored(a)->Lighting().OverheadWattage(), 500);
    // The schedule picked in the prompt is saved along with the watts.
    EXPECT_EQ(Stored(a)->Lighting().OverheadSchedule(), lights);
    EXPECT_EQ(Stored(a)->Lighting().OverheadUnits(), m44::PowerSpec::Watts);
    EXPECT_FLOAT_EQ(Stored(b)->Lighting().OverheadWattage(), 1.5f) << "B reads back as before";
    EXPECT_EQ(Stored(b)->Lighting().OverheadUnits(), m44::PowerSpec::WattsPerFloorArea);

    // The task schedule needs task watts, and Cancel stops the run after the first space.
    Boxes().Expect(
        "No Task Lighting Watts defined in space \"A\".\r\nNo change made in this "
        "space.",
        vbCancel);
    // B and C have no task watts either and would each raise a box. Expecting only A's box shows
    // that the run stopped there, while the summary still reports 3 selected.
    Run(dlg, 1, "Task Lighting Schedule", "", "Lights",
        "You selected 3 spaces.\r\n0 Task Lighting Schedule values were replaced.");
    EXPECT_FALSE(FormDriver(dlg).IsRed("txtNewValue")) << "Cancel whitens the new value";

    // A partition's maximum below its minimum (50 F) is refused with the minimum named.
    for (const char* n : {"A", "B", "C"})
        Boxes().Expect(std::string("Validation error in space \"") + n +
                           "\":\r\nThe specified value for Unconditioned Space Max. Temp."
                           "\r\nwould invalidate the Unconditioned Space Min. Temp. value."
                           "\r\nValue not changed.",
                       vbOK);
    // 40 is below the minimum of 50 in all three spaces. Each box is answered with OK, so the run
    // goes on to the next space.
    Run(dlg, 6, "Unconditioned Space Max. Temp.", "", "40",
        "You selected 3 spaces.\r\n0 Unconditioned Space Max. Temp. values were replaced.");
    EXPECT_FLOAT_EQ(Stored(c)->Partition(1).UnconditionedMaxTemp(), 90);
    FormDriver(dlg).Click("cmdCancel");
}

// Checks that the wall area test of one space does not use a door left over from the space before
// it.
TEST_F(Replace, ATypeMissingFromTheEditorsListCountsAsNone) {
    Begin();
    const std::int16_t small = AddWindow("Small", 1, 1);
    AddWindow("Picture", 5, 10);  // 50 ft2
    // With A's door, B would need 50 + 90 = 140 ft² and be refused; without it, 50 of 60 ft² is
    // enough.
    const std::int16_t big = AddDoor("Big", 90);
    // A: 50 + 90 ft2 on 100 ft2 is refused. B's door is no longer in the project: it adds
    // nothing, so 50 ft2 fits its 60 ft2 (A's door, left in the editor, would not).
    auto row = [&](float gross, std::int16_t door) {
        return [=](SpaceData& s) {
            s.WallExposure(1).SetExposure(1);
            s.WallExposure(1).SetGrossArea(gross);
            s.WallExposure(1).SetWindowType(small, 1);
            s.WallExposure(1).SetWindowQuantity(1, 1);
            s.WallExposure(1).SetDoorType(door);
            s.WallExposure(1).SetDoorQuantity(1);
        };
    };
    const auto a = Space("A", row(100, big));
    const auto b = Space("B", row(60, 77));
    // The order matters: A has to be handled before B, so that its door could still be in the
    // editor.
    frmReplace& dlg = Open({a, b});
    Boxes().Expect("On exposure 1 of space \"A\"", vbOK);
    Run(dlg, 2, "Window Type", "", "Picture", "You selected 2 spaces.\r\n1 Window Type");
    EXPECT_EQ(Stored(a)->WallExposure(1).WindowType(1), small);
    // The index of Picture was not kept, so the test only asks that the type is no longer Small.
    EXPECT_NE(Stored(b)->WallExposure(1).WindowType(1), small);
    FormDriver(dlg).Click("cmdCancel");
}

TEST_F(Replace, CancelLeavesTheProjectFilesAsTheyWere) {
    Begin();
    const auto a = Space("A");
    const auto b = Space("B");
    // Both files are read before the dialog opens, so a write on opening is caught as well as one
    // on Cancel.
    const std::string spc = Bytes(state->paths.g_szSpaceFile);
    const std::string idx = Bytes(state->paths.g_szIndexDb);
    frmReplace& dlg = Open({a, b});
    EXPECT_FALSE(Main().Enabled()) << "the main window waits while the dialog is open";
    FormDriver r(dlg);
    r.Select("cmbType", "Avg. Ceiling Height");
    r.EnterText("txtNewValue", "12");
    // The new value is complete and could be applied, so Cancel really has something to discard.
    EXPECT_TRUE(r.Enabled("cmdOK"));
    r.Click("cmdCancel");
    EXPECT_TRUE(Main().Enabled());
    EXPECT_EQ(Bytes(state->paths.g_szSpaceFile), spc);
    EXPECT_EQ(Bytes(state->paths.g_szIndexDb), idx);
    EXPECT_FALSE(state->PDS().AppDirty());
    ui->Host().DoEvents();  // the module releases the closed dialog
    for (forms::Form* f : ui->Host().Forms()) EXPECT_NE(f->Name(), "frmReplace");
}

// One save and one load fail between two good spaces. The run reports each failure, goes on to the
// last space and counts only what was saved.
TEST_F(Replace, FailuresInTheMiddleLoseNothing) {
    Begin();
    const auto a = Space("A");
    const auto b = Space("B");
    const auto c = Space("C");
    frmReplace& dlg = Open({a, b, c});
    // The second save fails after its data row was written; an index no longer in the
    // project cannot be loaded.
    int saves = 0;
    dlg.saveFault = [&](items::SaveStage stage) {
        // The counter is raised only when this stage is reached, because && stops at the first
        // false condition. A is the first, B the second and fails, C the third and passes.
        if (stage == items::SaveStage::IndexRowWritten && ++saves == 2)
            Raise(errDiskFull, "Disk full");
    };
    // Replaces the selection made in the list. The bad index sits before C, so C shows that the
    // run continues after a failed load.
    dlg.DataIndexes({a, b, 999, c});
    Boxes().Expect("Error saving space B", vbOK);
    Boxes().Expect("Error loading space (index 999)", vbOK);
    state->PDS().AppDirty(false);
    Run(dlg, 0, "Avg. Ceiling Height", "", "12",
        "You selected 4 spaces.\r\n2 Avg. Ceiling Height values were replaced.");
    EXPECT_FLOAT_EQ(Stored(a)->AvgCeilingHeight(), 12);
    EXPECT_FLOAT_EQ(Stored(b)->AvgCeilingHeight(), 10) << "B as before its failed save";
    EXPECT_FLOAT_EQ(Stored(c)->AvgCeilingHeight(), 12);
    // A and C were saved, so the project is marked as changed in spite of the two errors.
    EXPECT_TRUE(state->PDS().AppDirty());
    FormDriver(dlg).Click("cmdCancel");
}

// Follows what the dialog shows and enables as the tab, field and texts change, without ever
// applying.
TEST_F(Replace, FieldListsFollowTabsAndUnits) {
    Begin(true);
    const auto a = Space("A");
    frmReplace& dlg = Open({a});
    FormDriver r(dlg);
    r.SelectTab("SSTab1", 4);
    EXPECT_EQ(r.ListContents("cmbType")[0], "Design Cooling L/s");
    EXPECT_EQ(r.Caption("Frame1"), "Infiltration");
    EXPECT_EQ(r.Text("cmbType"), "Design Cooling L/s");
    r.EnterText("txtOldValue", "5");
    // A lone minus sign is not yet a number, so neither OK nor Apply may be available.
    r.EnterText("txtNewValue", "-");
    EXPECT_FALSE(r.Enabled("cmdOK"));
    EXPECT_FALSE(r.Enabled("cmdApply"));
    r.EnterText("txtNewValue", "7");
    r.Select("cmbType", "Design Heating ACH");
    EXPECT_EQ(r.Text("txtOldValue"), "5") << "typed texts stay across fields of a tab";
    EXPECT_TRUE(r.Enabled("cmdOK"));
    // The unit label beside the box follows the field: this one is in air changes, so the airflow
    // label is hidden.
    EXPECT_TRUE(r.Visible("lblACH", 1));
    EXPECT_FALSE(r.Visible("lblCFM", 1));
    r.SelectTab("SSTab1", 1);
    // Unlike a change of field, a change of tab clears the typed values, and the buttons go off
    // with them.
    EXPECT_EQ(r.Text("txtNewValue"), "");
    EXPECT_FALSE(r.Enabled("cmdOK"));
    // List positions count from 0, so this is the 16th field; its caption shows the SI unit.
    EXPECT_EQ(r.ListContents("cmbType")[15], "Occupancy (m²/person)");
    r.Select("cmbType", "People Schedule");
    EXPECT_TRUE(r.Visible("cmbNewValue"));
    EXPECT_FALSE(r.Enabled("cmdOK")) << "a fresh list has no choice yet";
    r.Click("cmdCancel");
}

}  // namespace m44::bulk::testing
