// The fields of the space editor: the infiltration grid, wattage and occupancy units, the
// activity presets, the building-weight slider and the outdoor-air requirements.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/editors/tests/SpaceEditorFixture.h"
#include "app/input/KindLists.h"
#include "app/input/UnitServices.h"
#include "platform/items/SpaceData.h"

namespace m44::editors::testing {

namespace {
using forms::testing::FormDriver;

// Every load needs a fractional schedule before OK takes the space.
void ScheduleEveryLoad(items::SpaceData& space, std::int16_t schedule) {
    space.Lighting().SetOverheadSchedule(schedule);
    space.Lighting().SetTaskSchedule(schedule);
    space.Equipment().SetEquipmentSchedule(schedule);
    space.Equipment().SetMiscSensibleSchedule(schedule);
    space.Equipment().SetMiscLatentSchedule(schedule);
    space.People().SetSchedule(schedule);
}
}  // namespace

TEST_F(SpaceEditorTest, InfiltrationColumnsFollowTheBoxTypedIn) {
    Start();
    frmSpace& ed = OpenFromList("SpaceNew");
    FormDriver e = Ed();
    e.EnterText("txtFloorArea", "1000");
    e.EnterText("txtAvgHeight", "10");
    e.SelectTab("SSTab1", 2);
    e.Select("cmbExposure", "N", 1);
    e.EnterText("txtGrossArea", "400", 1);
    e.SelectTab("SSTab1", 4);
    const auto& inf = ed.WorkingCopy().Infiltration();
    // Worked by hand: 1000 ft2 x 10 ft / 60 = 166.67 cfm per air change; 400 ft2 of wall.
    struct Step {
        int column;
        const char* typed;
        const char* shown[3];
        float stored;
    };
    const Step steps[] = {{0, "100", {"100", "0.25", "0.60"}, 100.0f},
                          {1, "0.1", {"40.00", "0.1", "0.24"}, 0.1f},
                          {2, "0.5", {"83.33", "0.21", "0.5"}, 0.5f}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        e.EnterText("txtCoolCfm", s.typed, s.column);
        for (int c = 0; c < 3; ++c) EXPECT_EQ(e.Text("txtCoolCfm", c), s.shown[c]);
        EXPECT_EQ(ToStored(inf.CoolingUnits()), s.column);
        EXPECT_FLOAT_EQ(inf.CoolingValue(), s.stored);
        // One marker per rate; the cooling one has moved to the box typed in.
        const forms::TextBox& box = (*ed.txtInfil[0])[s.column];
        int around = 0;
        for (const auto& b : ed.Picture0->Boxes()) {
            if (b.color == kHighlight3D && b.left < box.Left() && b.top < box.Top() &&
                b.left + b.width > box.Left() + box.Width() &&
                b.top + b.height > box.Top() + box.Height())
                ++around;
        }
        EXPECT_EQ(around, 1);
        EXPECT_EQ(ed.Picture0->Boxes().size(), 3u);
    }
    // The heating and energy-analysis rates stay as they were.
    EXPECT_EQ(inf.HeatingUnits(), m44::InfiltrationSpec::AirChangesPerHour);
    EXPECT_FLOAT_EQ(inf.HeatingValue(), 0.0f);
    e.Click("cmdCancel");
}

TEST_F(SpaceEditorTest, WattageAndOccupancyUnitsConvertThroughTheFloorArea) {
    Start();
    frmSpace& ed = OpenFromList("SpaceNew");
    FormDriver e = Ed();
    e.EnterText("txtFloorArea", "5");
    e.SelectTab("SSTab1", 1);
    e.Select("cmbOverheadSpec", "Watts");
    e.EnterText("txtOverheadWatt", "800");
    e.Select("cmbOverheadSpec", "W/ft²");
    EXPECT_FLOAT_EQ(ed.WorkingCopy().Lighting().OverheadWattage(), 99.0f) << "160 is capped";
    EXPECT_EQ(e.Text("txtOverheadWatt"), "99.00");
    // Switched back untouched: the watts typed, not the capped value converted back.
    e.Select("cmbOverheadSpec", "Watts");
    EXPECT_FLOAT_EQ(ed.WorkingCopy().Lighting().OverheadWattage(), 800.0f);
    EXPECT_EQ(e.Text("txtOverheadWatt"), "800.0");
    // A value typed in the other unit converts through the floor area.
    e.Select("cmbOverheadSpec", "W/ft²");
    e.EnterText("txtOverheadWatt", "99");
    e.Select("cmbOverheadSpec", "Watts");
    EXPECT_FLOAT_EQ(ed.WorkingCopy().Lighting().OverheadWattage(), 495.0f);
    EXPECT_EQ(e.Text("txtOverheadWatt"), "495.0");

    e.SelectTab("SSTab1", 0);
    e.EnterText("txtFloorArea", "1000");
    e.SelectTab("SSTab1", 1);
    e.Select("cmbSpec", "People");
    e.EnterText("txtOccupancy", "10");
    e.Select("cmbSpec", "ft²/person");
    EXPECT_FLOAT_EQ(ed.WorkingCopy().People().Occupancy(), 100.0f);
    EXPECT_EQ(e.Text("txtOccupancy"), "100.00");

    e.Select("cmbActLevel", "Office Work");
    EXPECT_EQ(e.Text("txtSensHeat"), "245.0");
    EXPECT_EQ(e.Text("txtLatHeat"), "205.0");
    EXPECT_FALSE(ed.txtSensHeat->Enabled());
    EXPECT_FALSE(ed.txtLatHeat->Enabled());
    EXPECT_FLOAT_EQ(ed.WorkingCopy().People().SensiblePerPerson(), 245.0f);
    EXPECT_FLOAT_EQ(ed.WorkingCopy().People().LatentPerPerson(), 205.0f);
    e.Click("cmdCancel");
}

TEST_F(SpaceEditorTest, BuildingWeightMovesTheSliderInWholeStepsHalvesToEven) {
    Start();
    frmSpace& ed = OpenFromList("SpaceNew");
    FormDriver e = Ed();
    struct Case {
        const char* typed;
        int slider;
    };
    for (const Case& c : {Case{"55.5", 56}, Case{"56.5", 56}, Case{"150", 56}}) {
        e.EnterText("txtBuildingWt", c.typed);
        EXPECT_EQ(ed.sldBuildingWt->Value(), c.slider) << c.typed;
    }
    EXPECT_FLOAT_EQ(ed.WorkingCopy().BuildingWeight(), 56.5f)
        << "150 lies outside the member's range: the setter refuses it, the member keeps 56.5";
    e.Focus("txtAvgHeight");
    EXPECT_TRUE(e.IsRed("txtBuildingWt"));
    e.Click("cmdCancel");
}

// Both outdoor-air unit lists show their kind's members in set order and are read by kind: a
// stored kind opens on its own entry (each list on its own kind) and OK stores it again, and
// the user's pick of the entry a kind opened on stores that kind.
TEST_F(SpaceEditorTest, OaRequirementListsGiveBackTheStoredKinds) {
    const auto& members = KindMembers<OaRequirementSpec>::members;
    const std::size_t n = std::size(members);
    // The second requirement in the next kind round, so each list shows a kind of its own.
    auto second = [&](std::size_t k) { return members[(k + 1) % n]; };
    Start();
    const std::int16_t hours = AddSchedule("Office hours", 0);
    std::map<OaRequirementSpec, std::int16_t> spaces;
    for (std::size_t k = 0; k < n; ++k)
        spaces[members[k]] = AddItem(3, "OA " + std::to_string(k), [&](items::InputDataObject& o) {
            auto& space = dynamic_cast<items::SpaceData&>(o);
            ScheduleEveryLoad(space, hours);
            space.Ventilation().SetOAReq1Units(members[k]);
            space.Ventilation().SetOAReq2Units(second(k));
            // A tenth in every kind's range (10 % of the supply air).
            space.Ventilation().SetOAReq1(0.1f);
            space.Ventilation().SetOAReq2(0.1f);
        });
    std::map<OaRequirementSpec, std::string> shown, shownSecond;
    for (std::size_t k = 0; k < n; ++k) {
        const std::int16_t index = spaces.at(members[k]);
        frmSpace& ed = OpenFromList("Spac" + std::to_string(index));
        FormDriver e = Ed();
        EXPECT_EQ(app::PickedKind<OaRequirementSpec>(*ed.cboOAReq1), members[k]) << k;
        EXPECT_EQ(app::PickedKind<OaRequirementSpec>(*ed.cboOAReq2), second(k)) << k;
        shown[members[k]] = e.Text("cboOAReq1");
        shownSecond[second(k)] = e.Text("cboOAReq2");
        e.Click("cmdOK");
        EXPECT_EQ(Stored(index)->Ventilation().OAReq1Units(), members[k]) << k;
        EXPECT_EQ(Stored(index)->Ventilation().OAReq2Units(), second(k)) << k;
    }
    // Each kind opened on an entry of its own, the same in both lists, in the set's order.
    EXPECT_EQ(shownSecond, shown);
    frmSpace& ed = OpenFromList("Spac" + std::to_string(spaces.at(members[0])));
    FormDriver e = Ed();
    for (const forms::ComboBox* list : {ed.cboOAReq1, ed.cboOAReq2}) {
        ASSERT_EQ(list->ListCount(), static_cast<int>(n));
        for (std::size_t k = 0; k < n; ++k)
            EXPECT_EQ(list->List(static_cast<int>(k)), shown.at(members[k])) << k;
    }
    for (const OaRequirementSpec picked : members) {
        e.Select("cboOAReq1", shown.at(picked));
        e.Select("cboOAReq2", shown.at(picked));
        EXPECT_EQ(ed.WorkingCopy().Ventilation().OAReq1Units(), picked) << shown.at(picked);
        EXPECT_EQ(ed.WorkingCopy().Ventilation().OAReq2Units(), picked) << shown.at(picked);
    }
    e.Click("cmdOK");
    EXPECT_EQ(Stored(spaces.at(members[0]))->Ventilation().OAReq1Units(), members[n - 1]);
}

// The wattage and occupancy unit lists show their kinds' members in set order and are read by
// kind: a stored unit opens on its own entry and OK stores it again, and the user's pick of the
// entry a unit opened on stores that unit.
TEST_F(SpaceEditorTest, WattageAndOccupancyUnitListsGiveBackTheStoredKinds) {
    const auto& powers = KindMembers<PowerSpec>::members;
    const auto& people = KindMembers<OccupancySpec>::members;
    const std::size_t n = std::max(std::size(powers), std::size(people));
    auto power = [&](std::size_t k) { return powers[k % std::size(powers)]; };
    auto occupancy = [&](std::size_t k) { return people[k % std::size(people)]; };
    const char* kPowerLists[] = {"cmbOverheadSpec", "cmbTaskSpec", "cmbElecEqptSpec"};
    Start();
    const std::int16_t hours = AddSchedule("Office hours", 0);
    std::vector<std::int16_t> spaces;
    for (std::size_t k = 0; k < n; ++k)
        spaces.push_back(AddItem(3, "Loads " + std::to_string(k), [&](items::InputDataObject& o) {
            auto& space = dynamic_cast<items::SpaceData&>(o);
            auto& l = space.Lighting();
            auto& e = space.Equipment();
            auto& p = space.People();
            ScheduleEveryLoad(space, hours);
            // Values inside the range of either unit.
            l.SetOverheadUnits(power(k));
            l.SetOverheadWattage(1.0f);
            l.SetTaskUnits(power(k));
            l.SetTaskWattage(1.0f);
            e.SetEquipmentUnits(power(k));
            e.SetEquipmentWattage(1.0f);
            p.SetOccupancyUnits(occupancy(k));
            p.SetOccupancy(10.0f);
        }));
    std::map<PowerSpec, std::string> powerShown;
    std::map<OccupancySpec, std::string> peopleShown;
    for (std::size_t k = 0; k < n; ++k) {
        frmSpace& ed = OpenFromList("Spac" + std::to_string(spaces[k]));
        FormDriver e = Ed();
        e.SelectTab("SSTab1", 1);  // the internal loads are shown with their tab
        for (const forms::ComboBox* list : {ed.cmbOverheadSpec, ed.cmbTaskSpec, ed.cmbElecEqptSpec})
            EXPECT_EQ(app::PickedKind<PowerSpec>(*list), power(k)) << list->Name();
        EXPECT_EQ(app::PickedKind<OccupancySpec>(*ed.cmbSpec), occupancy(k));
        for (const char* list : kPowerLists) {
            if (!powerShown.count(power(k))) powerShown[power(k)] = e.Text(list);
            EXPECT_EQ(e.Text(list), powerShown.at(power(k))) << list;
        }
        peopleShown[occupancy(k)] = e.Text("cmbSpec");
        e.Click("cmdOK");
        const auto stored = Stored(spaces[k]);
        EXPECT_EQ(stored->Lighting().OverheadUnits(), power(k));
        EXPECT_EQ(stored->Lighting().TaskUnits(), power(k));
        EXPECT_EQ(stored->Equipment().EquipmentUnits(), power(k));
        EXPECT_EQ(stored->People().OccupancyUnits(), occupancy(k));
    }
    // Each unit opened on an entry of its own, the entries in the set's order.
    frmSpace& ed = OpenFromList("Spac" + std::to_string(spaces[0]));
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 1);
    for (const forms::ComboBox* list : {ed.cmbOverheadSpec, ed.cmbTaskSpec, ed.cmbElecEqptSpec}) {
        ASSERT_EQ(list->ListCount(), static_cast<int>(std::size(powers)));
        for (std::size_t k = 0; k < std::size(powers); ++k)
            EXPECT_EQ(list->List(static_cast<int>(k)), powerShown.at(powers[k])) << k;
    }
    ASSERT_EQ(ed.cmbSpec->ListCount(), static_cast<int>(std::size(people)));
    for (std::size_t k = 0; k < std::size(people); ++k)
        EXPECT_EQ(ed.cmbSpec->List(static_cast<int>(k)), peopleShown.at(people[k])) << k;
    for (std::size_t k = n; k-- > 0;) {
        for (const char* list : kPowerLists) e.Select(list, powerShown.at(power(k)));
        e.Select("cmbSpec", peopleShown.at(occupancy(k)));
        const auto& w = ed.WorkingCopy();
        EXPECT_EQ(w.Lighting().OverheadUnits(), power(k)) << powerShown.at(power(k));
        EXPECT_EQ(w.Lighting().TaskUnits(), power(k)) << powerShown.at(power(k));
        EXPECT_EQ(w.Equipment().EquipmentUnits(), power(k)) << powerShown.at(power(k));
        EXPECT_EQ(w.People().OccupancyUnits(), occupancy(k)) << peopleShown.at(occupancy(k));
    }
    e.Click("cmdCancel");
}

TEST_F(SpaceEditorTest, OfficeUsageCopiesTheStandardsRatesAndLocksThem) {
    Start();
    frmSpace& ed = OpenFromList("SpaceNew");
    FormDriver e = Ed();
    EXPECT_EQ(e.ListContents("cboSpaceUsage").front(), "<User-Defined>");
    e.Select("cboSpaceUsage", "Office space");
    const auto& v = ed.WorkingCopy().Ventilation();
    EXPECT_EQ(v.OAReq1Units(), OaRequirementSpec::AirflowPerPerson);
    EXPECT_FLOAT_EQ(v.OAReq1(), 5.0f);  // cfm per person
    EXPECT_EQ(v.OAReq2Units(), OaRequirementSpec::AirflowPerFloorArea);
    EXPECT_FLOAT_EQ(v.OAReq2(), 0.06f);  // cfm per ft2
    EXPECT_FALSE(ed.txtOAReq1->Enabled());
    EXPECT_FALSE(ed.cboOAReq2->Enabled());
    e.Select("cboSpaceUsage", "<User-Defined>");
    EXPECT_TRUE(ed.txtOAReq1->Enabled());
    EXPECT_FLOAT_EQ(v.OAReq1(), 5.0f) << "the usage's values stay";
    e.SelectIndex("cboOAReq1", 3);
    EXPECT_FLOAT_EQ(v.OAReq1(), 0.0f) << "a new kind starts at 0";
    e.EnterText("txtOAReq1", "20");
    EXPECT_FLOAT_EQ(v.OAReq1(), 0.2f) << "a percentage is kept as a fraction";
    e.Click("cmdCancel");
}

TEST_F(SpaceEditorTest, SiOfficeUsageIsStoredInCfm) {
    Start();
    state->input.UnitCaption().UnitType(1);
    frmSpace& ed = OpenFromList("SpaceNew");
    FormDriver e = Ed();
    e.Select("cboSpaceUsage", "Office space");
    // 2.5 L/s per person x 2.118880 cfm per L/s; 0.3 L/s.m2 = 0.0590 cfm/ft2.
    EXPECT_NEAR(ed.WorkingCopy().Ventilation().OAReq1(), 5.297, 0.001);
    EXPECT_NEAR(ed.WorkingCopy().Ventilation().OAReq2(), 0.0590, 0.0001);
    EXPECT_EQ(e.Text("txtOAReq1"), "2.5");
    e.Click("cmdCancel");
}

TEST_F(SpaceEditorTest, AUsageWhoseRowCannotBeReadIsNotTaken) {
    Start();
    frmSpace& ed = OpenFromList("SpaceNew");
    FormDriver e = Ed();
    // The usages were listed; then the database loses its rows.
    Sql(root + "/QZT42/Code/QZT42VNT.MDB", "DELETE FROM SpaceUsage WHERE SpaceUsageID = 1");
    e.Select("cboSpaceUsage", "Office space");
    EXPECT_EQ(ed.WorkingCopy().Ventilation().SpaceUsageID(), 0);
    EXPECT_EQ(e.Text("cboSpaceUsage"), "<User-Defined>");
    EXPECT_TRUE(ed.txtOAReq1->Enabled());
    e.Click("cmdCancel");
}

}  // namespace m44::editors::testing
