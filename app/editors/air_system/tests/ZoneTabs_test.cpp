// The air-system editor's space assignment panel from the main window: zones named and
// filled with spaces and multipliers, read back through a fresh data object; the 50-space
// limit, removal, the 24-character name, a slot whose space left the project, and the
// zone-walking checks on OK.
#include "app/editors/air_system/ZoneTabs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/editors/air_system/tests/SystemEditorFixture.h"
#include "app/editors/air_system/tests/SystemPicks.h"
#include "platform/items/SystemItems.h"
#include "platform/items/airsystem/EditorLimits.h"
#include "platform/runtime/Strings.h"

namespace m44::editors::testing {
namespace {

using forms::MultiplierList;

class ZoneTabsTest : public SystemEditorTest {
  protected:
    // A started program with the editor and its zone tabs, and the project's spaces.
    void StartWithSpaces(const std::vector<std::string>& names) {
        Start();
        Register(true);
        for (const auto& n : names) spaces[n] = AddSpace(n);
        fanHours = AddSchedule("Fan hours", 1);
        AddSchedule("Occupancy", 0);
    }
    // The shared thermostat schedule, chosen on the thermostat panel.
    static void PickThermostatSchedule(FormDriver& e) {
        e.Focus("QZTChkBx1", 14);
        e.Select("cboZoneTStatSched", "Fan hours");
        e.Focus("QZTChkBx1", 13);
    }
    // A new VAV system with `zones` zones, shown on the Zone Components tab.
    frmSystem& NewSystem(int zones) {
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.EnterText("txtName", "AHU-Z");
        e.Select("cmbEquipClass", "Packaged Rooftop Units");
        e.Select("cmbSystemType", "VAV");
        e.EnterText("txtNumZones", std::to_string(zones));
        e.SelectTab("SSTab1", 2);
        return ed;
    }
    static void NameZone(FormDriver& e, const std::string& name) {
        e.EnterText("cmbAssignZones", name);
    }
    // (space index, multiplier) of slots 1..n of a zone.
    static std::vector<std::pair<int, int>> Slots(const items::ZoneData& z, int n) {
        std::vector<std::pair<int, int>> v;
        for (int k = 1; k <= n; ++k) v.emplace_back(z.SpaceIndex(k), z.SpaceMultiplier(k));
        return v;
    }
    std::map<std::string, std::int16_t> spaces;
    std::int16_t fanHours = 0;
};

TEST_F(ZoneTabsTest, ZonesNamedAndFilledAreSavedAndReadBack) {
    StartWithSpaces({"Office 101", "Office 102", "Lobby", "Corridor"});
    frmSystem& ed = NewSystem(2);
    FormDriver e = Ed();
    // The project's spaces by name; zone 1 shown; no space picked yet.
    EXPECT_EQ(e.ListContents("lbSpaces"),
              (std::vector<std::string>{"Corridor", "Lobby", "Office 101", "Office 102"}));
    EXPECT_EQ(e.Caption("lblZone", 3), "1");
    EXPECT_EQ(e.Caption("lblZones", 3), "2");
    EXPECT_FALSE(e.Enabled("cmdAdd"));
    EXPECT_FALSE(e.Enabled("cmdRemove"));
    EXPECT_FALSE(e.Enabled("cmdAssignZonePrev"));
    EXPECT_TRUE(e.Enabled("cmdAssignZoneNext"));

    NameZone(e, "East Offices");
    PickSpaces(e, {"Office 101", "Office 102"});
    EXPECT_TRUE(e.Enabled("cmdAdd"));
    e.Click("cmdAdd");
    EXPECT_EQ(e.ListContents("ZoneList1"), (std::vector<std::string>{"Office 101", "Office 102"}));
    EXPECT_EQ(e.Multipliers("ZoneList1"), (std::vector<int>{1, 1})) << "new entries count once";
    EXPECT_TRUE(e.Enabled("cmdRemove"));
    EXPECT_TRUE(e.EditMultiplier("ZoneList1", 2, "4"));

    e.Click("cmdAssignZoneNext");
    EXPECT_EQ(e.Caption("lblZone", 3), "2");
    EXPECT_FALSE(e.Enabled("cmdAssignZoneNext"));
    EXPECT_TRUE(e.Enabled("cmdAssignZonePrev"));
    EXPECT_FALSE(e.Enabled("cmdRemove"));
    EXPECT_TRUE(e.ListContents("ZoneList1").empty());
    NameZone(e, "Core");
    PickSpaces(e, {"Lobby", "Corridor"});
    e.Click("cmdAdd");
    // The same selection twice: a space the zone holds is not added again (its loads would
    // count twice; the multiplier says how many there are).
    e.Click("cmdAdd");
    EXPECT_EQ(e.ListContents("ZoneList1"), (std::vector<std::string>{"Corridor", "Lobby"}));
    // One the zone holds among new ones: the new ones are added after the others.
    PickSpaces(e, {"Lobby", "Office 101", "Office 102"});
    e.Click("cmdAdd");
    EXPECT_EQ(e.ListContents("ZoneList1"),
              (std::vector<std::string>{"Corridor", "Lobby", "Office 101", "Office 102"}));
    e.ClickEntry("ZoneList1", 3);
    e.ClickEntry("ZoneList1", 4, forms::vbCtrlMask);
    e.Click("cmdRemove");
    EXPECT_TRUE(e.SetAllMultipliers("ZoneList1", "3"));
    // Back to zone 1: its spaces and multipliers are shown again; the new names are listed.
    e.Click("cmdAssignZonePrev");
    EXPECT_EQ(e.Multipliers("ZoneList1"), (std::vector<int>{1, 4}));
    auto& zones = e.Get<forms::ComboBox>("cmbAssignZones");
    zones.OnDropDown();
    EXPECT_EQ(e.ListContents("cmbAssignZones"), (std::vector<std::string>{"East Offices", "Core"}));

    PickThermostatSchedule(e);
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto s = Stored(ed.DataObject()->Index());
    const auto& z1 = s->Zone(1);
    const auto& z2 = s->Zone(2);
    EXPECT_EQ(z1.Name(), "East Offices");
    EXPECT_EQ(z2.Name(), "Core");
    EXPECT_EQ(z1.SpaceCount(), 2);
    EXPECT_EQ(Slots(z1, 2), (std::vector<std::pair<int, int>>{{spaces["Office 101"], 1},
                                                              {spaces["Office 102"], 4}}));
    EXPECT_EQ(z1.SpaceIndex(3), 0);
    EXPECT_EQ(z2.SpaceCount(), 2);
    EXPECT_EQ(Slots(z2, 3), (std::vector<std::pair<int, int>>{
                                {spaces["Corridor"], 3}, {spaces["Lobby"], 3}, {0, 0}}));
}

TEST_F(ZoneTabsTest, FiftySpacesAZoneAndTheMiddleOfThreeRemoved) {
    std::vector<std::string> names;
    for (int i = 1; i <= 52; ++i)
        names.push_back("S" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    StartWithSpaces(names);
    frmSystem& ed = NewSystem(2);
    FormDriver e = Ed();
    PickSpaces(e, std::vector<std::string>(names.begin(), names.begin() + 49));
    e.Click("cmdAdd");
    EXPECT_EQ(e.ListContents("ZoneList1").size(), 49u);
    // Three more picked: the first in list order is assigned, then the limit is shown.
    PickSpaces(e, {"S50", "S51", "S52"});
    Boxes().Expect(kZoneSpaceLimit);
    e.Click("cmdAdd");
    EXPECT_EQ(e.ListContents("ZoneList1").size(), 50u);
    EXPECT_EQ(e.ListContents("ZoneList1").back(), "S50");
    EXPECT_FALSE(e.Enabled("cmdAdd"));
    const auto& z1 = ed.DataObject()->Zone(1);
    EXPECT_EQ(z1.SpaceIndex(50), spaces["S50"]);
    EXPECT_EQ(z1.SpaceCount(), 50);

    // Zone 2: three spaces, the middle one removed.
    e.Click("cmdAssignZoneNext");
    PickSpaces(e, {"S01", "S02", "S03"});
    e.Click("cmdAdd");
    e.ClickEntry("ZoneList1", 2);
    e.Click("cmdRemove");
    const auto& z2 = ed.DataObject()->Zone(2);
    EXPECT_EQ(z2.SpaceIndex(1), spaces["S01"]);
    EXPECT_EQ(z2.SpaceIndex(2), spaces["S03"]);
    for (int k = 3; k <= 50; ++k) {
        EXPECT_EQ(z2.SpaceIndex(k), 0) << k;
        EXPECT_EQ(z2.SpaceMultiplier(k), 0) << k;
    }
    EXPECT_EQ(z2.SpaceCount(), 2);
    e.ClickEntry("ZoneList1", 1);
    e.ClickEntry("ZoneList1", 2, forms::vbShiftMask);
    e.Click("cmdRemove");
    EXPECT_FALSE(e.Enabled("cmdRemove")) << "an empty zone has nothing to remove";
    EXPECT_EQ(z2.SpaceCount(), 0);
}

TEST_F(ZoneTabsTest, ATwentyFifthCharacterRestoresTheName) {
    StartWithSpaces({"Office"});
    frmSystem& ed = NewSystem(1);
    FormDriver e = Ed();
    EXPECT_FALSE(e.Enabled("cmdAssignZonePrev"));
    EXPECT_FALSE(e.Enabled("cmdAssignZoneNext")) << "one zone: neither way";
    const std::string name24 = "North Perimeter Offices1";
    ASSERT_EQ(name24.size(), 24u);
    NameZone(e, name24);
    EXPECT_EQ(ed.DataObject()->Zone(1).Name(), name24);
    e.Type("cmbAssignZones", "X");
    EXPECT_EQ(e.Text("cmbAssignZones"), name24);
    EXPECT_EQ(e.Get<forms::ComboBox>("cmbAssignZones").SelStart(), 24);
    EXPECT_EQ(ed.DataObject()->Zone(1).Name(), name24);
    // The name is the text as typed, spaces kept; an empty one is taken here (OK refuses it).
    NameZone(e, "  Lab ");
    EXPECT_EQ(ed.DataObject()->Zone(1).Name(), "  Lab ");
}

// A name typed into the Zone box that another zone of the system has is that zone, taken
// with Enter or Tab; a name no other zone has renames the zone shown. Two zones of one
// system never share a name, and Enter there never closes the editor.
TEST_F(ZoneTabsTest, AnotherZonesNameTypedGoesToThatZoneAndNeverRenamesTheZoneShown) {
    StartWithSpaces({"Office"});
    frmSystem& ed = NewSystem(8);
    FormDriver e = Ed();
    struct Case {
        const char* typed;
        bool enter;         // taken with Enter, else with Tab
        int shownAfter;     // the zone the box then shows
        const char* zone8;  // zone 8's name then
    };
    for (const Case& k :
         {Case{"Zone 1", true, 1, "Zone 8"}, Case{"zone 3", false, 3, "Zone 8"},
          Case{"Zone 8", true, 8, "Zone 8"}, Case{"Zone 18", false, 8, "Zone 18"}}) {
        SCOPED_TRACE(k.typed);
        e.SelectIndex("cmbAssignZones", 7);
        ASSERT_EQ(e.Caption("lblZone", 3), "8");
        NameZone(e, k.typed);
        if (k.enter)
            e.Enter();
        else
            e.Tab();
        ASSERT_TRUE(ed.IsLoaded()) << "Enter takes the name typed, and only that";
        EXPECT_EQ(e.Caption("lblZone", 3), std::to_string(k.shownAfter));
        EXPECT_EQ(ed.DataObject()->Zone(8).Name(), k.zone8);
        std::set<std::string> names;
        for (int z = 1; z <= 8; ++z) names.insert(UCase(Trim(ed.DataObject()->Zone(z).Name())));
        EXPECT_EQ(names.size(), 8u) << "no two zones share a name";
        // Back to the name it had, for the next case.
        e.SelectIndex("cmbAssignZones", 7);
        NameZone(e, "Zone 8");
        e.Tab();
    }
}

// A slot whose space left the project is dropped when its zone is listed, so that entry k
// is slot k: a multiplier edit reaches the right slot and Add fills the next free one.
TEST_F(ZoneTabsTest, ASlotOfASpaceNoLongerInTheProjectIsDropped) {
    StartWithSpaces({"A", "B", "C"});
    frmSystem& ed = Open("SystemNew");
    auto& z1 = ed.DataObject()->Zone(1);
    const std::int16_t gone = 999;
    const std::pair<std::int16_t, std::int16_t> stored[] = {
        {spaces["A"], 2}, {gone, 7}, {spaces["C"], 5}};
    for (int k = 1; k <= 3; ++k) {
        z1.SetSpaceIndex(stored[k - 1].first, k);
        z1.SetSpaceMultiplier(stored[k - 1].second, k);
    }
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 2);
    EXPECT_EQ(e.ListContents("ZoneList1"), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(Slots(z1, 3),
              (std::vector<std::pair<int, int>>{{spaces["A"], 2}, {spaces["C"], 5}, {0, 0}}));
    EXPECT_TRUE(e.EditMultiplier("ZoneList1", 2, "9"));
    EXPECT_EQ(z1.SpaceMultiplier(2), 9) << "entry 2 is slot 2";
    PickSpaces(e, {"B"});
    e.Click("cmdAdd");
    EXPECT_EQ(Slots(z1, 3), (std::vector<std::pair<int, int>>{
                                {spaces["A"], 2}, {spaces["C"], 9}, {spaces["B"], 1}}));
}

TEST_F(ZoneTabsTest, OkStopsOnTheFirstFaultyZoneWithItsMark) {
    StartWithSpaces({"A", "B"});
    frmSystem& ed = NewSystem(3);
    FormDriver e = Ed();
    auto& list = e.Get<MultiplierList>("ZoneList1");
    auto& zones = e.Get<forms::ComboBox>("cmbAssignZones");
    // Zones 1 and 3 named with a space each; zone 2's name emptied.
    NameZone(e, "One");
    PickSpaces(e, {"A"});
    e.Click("cmdAdd");
    e.Click("cmdAssignZoneNext");
    e.Paste("cmbAssignZones", "");
    EXPECT_EQ(ed.DataObject()->Zone(2).Name(), "");
    e.Click("cmdAssignZoneNext");
    NameZone(e, "Three");
    e.Click("cmdAdd");
    const std::string file = ed.DataObject()->DataFileName();
    const bool existed = std::filesystem::exists(file);

    Boxes().Expect(kSystemValidationErrors);
    e.Click("cmdOK");
    ASSERT_TRUE(ed.IsLoaded());
    EXPECT_EQ(ed.SSTab1->Tab(), 2);
    EXPECT_EQ(ed.CurrentEntry(2), 13);
    EXPECT_EQ(e.Caption("lblZone", 3), "2") << "the unnamed zone is shown";
    EXPECT_EQ(zones.BackColor(), 255u);
    EXPECT_EQ(std::filesystem::exists(file), existed) << "nothing saved";
    NameZone(e, "Two");
    EXPECT_EQ(zones.BackColor(), 0xFFFFFFu) << "typing clears the mark";

    // Now zone 2 has no space.
    Boxes().Expect(kSystemValidationErrors);
    e.Click("cmdOK");
    ASSERT_TRUE(ed.IsLoaded());
    EXPECT_EQ(e.Caption("lblZone", 3), "2");
    EXPECT_EQ(list.FrameBackColor(), 255u);
    PickSpaces(e, {"B"});
    e.Click("cmdAdd");
    EXPECT_EQ(list.FrameBackColor(), MultiplierList::kFrameBack) << "Add clears the mark";

    // A zero multiplier stored in zone 3 (the user cannot type one).
    ed.DataObject()->Zone(3).SetSpaceMultiplier(0, 1);
    Boxes().Expect(kSystemValidationErrors);
    e.Click("cmdOK");
    ASSERT_TRUE(ed.IsLoaded());
    EXPECT_EQ(e.Caption("lblZone", 3), "3");
    EXPECT_EQ(list.ListBackColor(), 255u);
    EXPECT_EQ(e.Multipliers("ZoneList1"), (std::vector<int>{0}));
    EXPECT_TRUE(e.EditMultiplier("ZoneList1", 1, "2"));
    EXPECT_EQ(list.ListBackColor(), 0xFFFFFFu);

    // "(none)" as thermostat schedule is refused, on the thermostat panel.
    Boxes().Expect(kSystemValidationErrors);
    e.Click("cmdOK");
    ASSERT_TRUE(ed.IsLoaded());
    EXPECT_EQ(ed.CurrentEntry(2), 14);
    EXPECT_TRUE(e.IsRed("cboZoneTStatSched"));
    PickThermostatSchedule(e);
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto s = Stored(ed.DataObject()->Index());
    EXPECT_EQ(s->Zone(2).Name(), "Two");
    EXPECT_EQ(s->Zone(3).SpaceMultiplier(1), 2);
    EXPECT_EQ(s->Zone(3).SpaceCount(), 1);
}

TEST_F(ZoneTabsTest, ThermostatRangesFollowTheCoilsAndEachOther) {
    StartWithSpaces({"A"});
    frmSystem& ed = Open("SystemNew");
    FormDriver e = Ed();
    e.Select("cmbEquipClass", "Packaged Rooftop Units");
    e.Select("cmbSystemType", "VAV");
    auto& a = *ed.DataObject();
    a.CoolingCoil().SetDesignValueSpec(m44::CoilDesignValueSpec::SupplyTemperature);
    a.CoolingCoil().SetDesignValue(58.0f);
    a.HeatingCoil().SetDesignValue(70.0f);
    e.SelectTab("SSTab1", 2);
    e.Focus("QZTChkBx1", 14);
    // The occupied cooling set point stays 1 F above a 58 F supply temperature.
    EXPECT_EQ(ed.Find("txtZoneOccCooling")->Tag(), "59.0,120/##0.0");
    e.EnterText("txtZoneOccCooling", "58");
    e.Focus("txtZoneThrottling");
    EXPECT_TRUE(e.IsRed("txtZoneOccCooling"));
    // 75 F cooling with a 70 F heating supply: the heating set point is capped at 69.
    e.EnterText("txtZoneOccCooling", "75");
    e.Focus("txtZoneThrottling");
    EXPECT_FALSE(e.IsRed("txtZoneOccCooling"));
    EXPECT_EQ(ed.Find("txtZoneOccHeating")->Tag(), "35,69.0/##0.0");
    // A supply temperature given as an airflow leaves the minimum at 45.
    a.CoolingCoil().SetDesignValueSpec(m44::CoilDesignValueSpec::Airflow);
    e.SelectTab("SSTab1", 1);
    e.SelectTab("SSTab1", 2);
    EXPECT_EQ(ed.Find("txtZoneOccCooling")->Tag(), "45.0,120/##0.0");
    // Diversity in per cent is stored as a fraction.
    e.EnterText("txtZoneDiversity", "85");
    e.Focus("txtZoneThrottling");
    EXPECT_FLOAT_EQ(a.Zone(1).DiversityPercent(), 0.85f);
    EXPECT_EQ(e.Text("txtZoneDiversity"), "85");
}

// The boxes of the editor whose limits the run check holds a stored system to take them from
// the one table: each box's tag is the table's (the occupied cooling set point with a supply
// given as an airflow, so its floor is not raised), and every limit of the table has its box
// here but the design values, whose boxes raise their floors from other values (their tags
// are checked with the coil and equipment editors). The zone fans' value boxes show the limit
// of the units the zone gives its fan in, here its static pressure (the brake horsepower and
// motor kW tags are checked with the terminal panels); the zones' supply temperatures raise
// their floors above the zone's heating set point, the cooling reset's maximum to the coil's
// design temperature, their ceilings and formats the table's.
TEST_F(ZoneTabsTest, TheBoxesHoldTheRunChecksLimits) {
    StartWithSpaces({"A"});
    frmSystem& ed = NewSystem(1);
    FormDriver e = Ed();
    ed.DataObject()->CoolingCoil().SetDesignValueSpec(m44::CoilDesignValueSpec::Airflow);
    e.SelectTab("SSTab1", 1);
    e.SelectTab("SSTab1", 2);
    e.Focus("QZTChkBx1", 14);
    using enum items::EditorLimitId;
    const std::map<items::EditorLimitId, std::string> boxes = {
        {OccupiedCoolingSetpoint, "txtZoneOccCooling"},
        {SupplyFanEfficiency, "txtSupplyFanEfficiency"},
        {HotDeckFanEfficiency, "txtHDSupplyFanEfficiency"},
        {ReturnFanEfficiency, "txtReturnFanEfficiency"},
        {UnoccupiedCoolingSetpoint, "txtZoneUnoccCooling"},
        {UnoccupiedHeatingSetpoint, "txtZoneUnoccHeating"},
        {ThrottlingRange, "txtZoneThrottling"},
        {CoolingCoilBypassFactor, "txtCoolingBypass"},
        {PrecoolCoilBypassFactor, "txtPrecoolCoilBypassFactor"},
        {PrecoolSetpoint, "txtPrecoolSetpoint"},
        {PreheatSetpoint, "txtPreheatSetpoint"},
        {TerminalFanEfficiency, "txtZoneFanEfficiency"},
        {HeatingUnitFanEfficiency, "txtZoneHtgFanEfficiency"},
        {TerminalFanStaticPressure, "txtZoneFanStatic"},
        {HeatingUnitFanStaticPressure, "txtZoneHtgFanStatic"},
        {HeatingResetSupplyTemperature, "txtHeatingMin"},
        {EconomizerUpperCutoff, "txtEconomizerUpperCutoff"},
        {EconomizerLowerCutoff, "txtEconomizerLowerCutoff"},
        {CoolingResetMinOAT, "txtCoolingOATMin"},
        {CoolingResetMaxOAT, "txtCoolingOATMax"},
        {HeatingResetMinOAT, "txtHeatingOATMin"},
        {HeatingResetMaxOAT, "txtHeatingOATMax"},
        {VVTBypassAirflow, "txtCoolingBypassAirflow"},
        {VVTChangeoverTime, "txtCoolingChangeoverTime"},
        {HumidifierMinRH, "txtHumidifierMinSetpoint"},
        // One box whether the humidifier's energy is electric or a fuel's.
        {HumidifierElectricInput, "txtHumidifierInputPower"},
        {HumidifierFuelInput, "txtHumidifierInputPower"},
        {SupplyFanStaticPressure, "txtSupplyFanValue"},
        {HotDeckFanStaticPressure, "txtHDSupplyFanValue"},
        {ReturnFanStaticPressure, "txtReturnFanValue"},
        // A new system's zones give their minimum airflow in per cent of their supply.
        {ZoneMinAirflowPercent, "txtZoneSupplyMinAirflow"},
    };
    const std::map<items::EditorLimitId, std::string> raised = {
        {TerminalSupplyTemperature, "txtZoneSupplyTemp"},
        {HeatingUnitSupplyTemperature, "txtZoneHtgSupplyTemp"},
        {CoolingResetSupplyTemperature, "txtCoolingMaxTemp"},
        {VentilationMaxCO2Differential, "txtMaxCO2Diff"},
        {SizingHeatingSupplyTemperature, "txtSizingHeatTemp"},
    };
    // A box whose maximum the editor takes from another value.
    const std::map<items::EditorLimitId, std::string> lowered = {
        {OccupiedHeatingSetpoint, "txtZoneOccHeating"},
        {SizingCoolingSupplyTemperature, "txtSizingCoolTemp"},
    };
    const std::set<items::EditorLimitId> otherUnits = {
        TerminalFanBrakeHorsepower, TerminalFanMotorKW,       HeatingUnitFanBrakeHorsepower,
        HeatingUnitFanMotorKW,      SupplyFanBrakeHorsepower, SupplyFanMotorKW,
        HotDeckFanBrakeHorsepower,  HotDeckFanMotorKW,        ReturnFanBrakeHorsepower,
        ReturnFanMotorKW,           ZoneMinAirflow,           ZoneMinAirflowPerPerson,
        ZoneMinAirflowPerArea,      ZoneMinAirflowAirChanges};
    // A terminal-unit system's common coil shows the bypass factor in a box of its own.
    const std::multimap<items::EditorLimitId, std::string> also = {
        {CoolingCoilBypassFactor, "txtTermCoilBypass"}};
    int checked = 0, raisedChecked = 0, loweredChecked = 0;
    for (const items::EditorLimit& l : items::AirSystemEditorLimits()) {
        // The equipment editor's boxes are its own test's.
        const bool designValue =
            (l.simulationOnly && !boxes.contains(l.id)) ||
            (l.part == items::LimitPart::CoolingCoil && l.field == std::string("DesignValue")) ||
            (l.part == items::LimitPart::HeatingCoil && l.field == std::string("DesignValue"));
        if (designValue || otherUnits.contains(l.id)) continue;
        if (const auto r = raised.find(l.id); r != raised.end()) {
            const std::string tag = ed.Find(r->second)->Tag();
            const auto comma = tag.find(',');
            const auto slash = tag.find('/');
            ASSERT_TRUE(comma != std::string::npos && slash != std::string::npos) << tag;
            EXPECT_GE(std::stod(tag.substr(0, comma)), l.min) << tag;
            EXPECT_NEAR(std::stod(tag.substr(comma + 1, slash - comma - 1)), l.max, 1e-9) << tag;
            EXPECT_EQ(tag.substr(slash + 1), l.format) << tag;
            ++raisedChecked;
            continue;
        }
        if (const auto r = lowered.find(l.id); r != lowered.end()) {
            const std::string tag = ed.Find(r->second)->Tag();
            const auto comma = tag.find(',');
            const auto slash = tag.find('/');
            ASSERT_TRUE(comma != std::string::npos && slash != std::string::npos) << tag;
            EXPECT_NEAR(std::stod(tag.substr(0, comma)), l.min, 1e-9) << tag;
            EXPECT_LE(std::stod(tag.substr(comma + 1, slash - comma - 1)), l.max) << tag;
            EXPECT_EQ(tag.substr(slash + 1), l.format) << tag;
            ++loweredChecked;
            continue;
        }
        const auto box = boxes.find(l.id);
        if (box == boxes.end()) {
            // A row whose box is named in the table alone (the sizing, ventilation, duct and
            // zone boxes; the walk over every panel checks their bounds): the box is this
            // editor's and shows the row's format.
            std::istringstream names(l.boxes);
            bool found = false;
            for (std::string name; names >> name;)
                if (const auto* c = ed.FindArray(name) ? ed.Find(name, 1) : ed.Find(name)) {
                    found = true;
                    const std::string tag = c->Tag();
                    EXPECT_EQ(tag.substr(tag.find('/') + 1), l.format) << name;
                }
            EXPECT_TRUE(found) << l.label;
            continue;
        }
        std::vector<std::string> names = {box->second};
        const auto [from, to] = also.equal_range(l.id);
        for (auto it = from; it != to; ++it) names.push_back(it->second);
        for (const std::string& name : names) {
            const auto* c = ed.Find(name);
            ASSERT_NE(c, nullptr) << name;
            // The tag's bounds against the table's, in the box's units.
            const std::string tag = c->Tag();
            const auto comma = tag.find(',');
            const auto slash = tag.find('/');
            ASSERT_TRUE(comma != std::string::npos && slash != std::string::npos) << tag;
            EXPECT_NEAR(std::stod(tag.substr(0, comma)), l.min * l.display, 1e-9) << tag;
            EXPECT_NEAR(std::stod(tag.substr(comma + 1, slash - comma - 1)), l.max * l.display,
                        1e-9)
                << tag;
            EXPECT_EQ(tag.substr(slash + 1), l.format) << tag;
            ++checked;
        }
    }
    EXPECT_EQ(checked, static_cast<int>(boxes.size() + also.size()));
    EXPECT_EQ(raisedChecked, static_cast<int>(raised.size()));
    EXPECT_EQ(loweredChecked, static_cast<int>(lowered.size()));
}

TEST_F(ZoneTabsTest, SameForAllCopiesTheShownZoneAndUntickingChangesNone) {
    StartWithSpaces({"A"});
    frmSystem& ed = NewSystem(5);
    FormDriver e = Ed();
    auto& a = *ed.DataObject();
    e.Focus("QZTChkBx1", 14);
    e.Check("chkAllZonesSame", false, 0);
    e.Select("cmbZoneName", a.Zone(3).Name(), 0);
    EXPECT_EQ(e.Caption("lblZone", 0), " 3");
    e.EnterText("txtZoneOccCooling", "76");
    e.EnterText("txtZoneUnoccCooling", "88");
    e.EnterText("txtZoneOccHeating", "68");
    e.EnterText("txtZoneUnoccHeating", "55");
    e.EnterText("txtZoneThrottling", "2.5");
    e.EnterText("txtZoneDiversity", "90");
    e.EnterText("txtZoneExhaustAirflow", "150");
    e.EnterText("txtZoneExhaustKW", "0.4");
    e.Focus("txtZoneOccCooling");
    a.Zone(3).SetExhaustAirflowSpec(2);
    EXPECT_FLOAT_EQ(a.Zone(1).OccCoolingSetpoint(), 75.0f) << "zone 1 untouched so far";
    e.Check("chkAllZonesSame", true, 0);
    for (int z = 1; z <= 5; ++z) {
        const auto& zd = a.Zone(z);
        EXPECT_TRUE(zd.SameForAllZones()) << z;
        EXPECT_FLOAT_EQ(zd.OccCoolingSetpoint(), 76.0f) << z;
        EXPECT_FLOAT_EQ(zd.UnoccCoolingSetpoint(), 88.0f) << z;
        EXPECT_FLOAT_EQ(zd.OccHeatingSetpoint(), 68.0f) << z;
        EXPECT_FLOAT_EQ(zd.UnoccHeatingSetpoint(), 55.0f) << z;
        EXPECT_FLOAT_EQ(zd.ThrottlingRange(), 2.5f) << z;
        EXPECT_FLOAT_EQ(zd.DiversityPercent(), 0.9f) << z;
        EXPECT_FLOAT_EQ(zd.ExhaustAirflow(), 150.0f) << z;
        EXPECT_EQ(zd.ExhaustAirflowSpec(), 2) << z;
        EXPECT_FLOAT_EQ(zd.ExhaustFanPower(), 0.4f) << z;
    }
    EXPECT_EQ(e.ListContents("cmbZoneName", 0), (std::vector<std::string>{"All Zones"}));
    EXPECT_EQ(e.Caption("lblZone", 0), "All");
    EXPECT_FALSE(ed.scrZones->operator[](0).Enabled());
    // Shared: a keystroke reaches every zone.
    e.EnterText("txtZoneOccCooling", "77");
    for (int z = 1; z <= 5; ++z) EXPECT_FLOAT_EQ(a.Zone(z).OccCoolingSetpoint(), 77.0f) << z;
    e.Check("chkAllZonesSame", false, 0);
    for (int z = 1; z <= 5; ++z) {
        EXPECT_FALSE(a.Zone(z).SameForAllZones()) << z;
        EXPECT_FLOAT_EQ(a.Zone(z).OccCoolingSetpoint(), 77.0f) << z;
    }
    EXPECT_EQ(e.Caption("lblZone", 0), "1");
    EXPECT_EQ(e.ListContents("cmbZoneName", 0).size(), 5u);
}

TEST_F(ZoneTabsTest, AnUnoccupiedSetpointPastTheOccupiedOneStopsOnItsZone) {
    StartWithSpaces({"A"});
    frmSystem& ed = NewSystem(3);
    FormDriver e = Ed();
    for (int z = 1; z <= 3; ++z) {
        PickSpaces(e, {"A"});
        e.Click("cmdAdd");
        if (z < 3) e.Click("cmdAssignZoneNext");
    }
    PickThermostatSchedule(e);
    // Per zone (a new system's thermostats start shared, and only zone 1 is checked then);
    // zone 2's unoccupied heating set point above its occupied one (70 F).
    e.Focus("QZTChkBx1", 14);
    e.Check("chkAllZonesSame", false, 0);
    ed.DataObject()->Zone(2).SetUnoccHeatingSetpoint(72.0f);
    Boxes().Expect(kSystemValidationErrors);
    e.Click("cmdOK");
    ASSERT_TRUE(ed.IsLoaded());
    EXPECT_EQ(ed.CurrentEntry(2), 14);
    EXPECT_EQ(ed.scrZones->operator[](0).Value(), 2);
    EXPECT_TRUE(e.IsRed("txtZoneUnoccHeating"));
    EXPECT_EQ(e.Text("txtZoneUnoccHeating"), "72.0");
    e.EnterText("txtZoneUnoccHeating", "60");
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto s = Stored(ed.DataObject()->Index());
    EXPECT_FLOAT_EQ(s->Zone(2).UnoccHeatingSetpoint(), 60.0f);
    EXPECT_EQ(s->ZoneComponents().ThermostatSchedule(), fanHours);
}

// A set point typed out of range (or no number) is only on the panel: its zone keeps the
// stored value. OK refuses it with the editor's message, leaves it red with the focus on
// it and saves nothing, not even the fields typed beside it; once mended, both are saved.
TEST_F(ZoneTabsTest, ARedSetpointOnTheShownZoneRefusesOkAndNothingIsSaved) {
    StartWithSpaces({"A"});
    // What was typed, and the box's text once left (rewritten in its format).
    for (auto [typed, shown] : {std::pair{"150", "150.0"}, {"abc", "abc"}, {"-5", "-5.0"}}) {
        SCOPED_TRACE(typed);
        frmSystem& ed = NewSystem(1);
        FormDriver e = Ed();
        e.SelectTab("SSTab1", 0);
        e.EnterText("txtName", std::string("AHU ") + typed);
        e.SelectTab("SSTab1", 2);
        PickSpaces(e, {"A"});
        e.Click("cmdAdd");
        PickThermostatSchedule(e);
        e.Focus("QZTChkBx1", 14);
        e.EnterText("txtZoneDiversity", "90");
        e.EnterText("txtZoneOccCooling", typed);
        e.Focus("txtZoneThrottling");
        ASSERT_TRUE(e.IsRed("txtZoneOccCooling"));
        const std::string file = ed.DataObject()->DataFileName();
        const bool existed = std::filesystem::exists(file);

        Boxes().Expect(kSystemValidationErrors);
        e.Click("cmdOK");
        ASSERT_TRUE(ed.IsLoaded()) << "OK closed the editor over a red set point";
        EXPECT_EQ(ed.SSTab1->Tab(), 2);
        EXPECT_EQ(ed.CurrentEntry(2), 14);
        EXPECT_EQ(e.Text("txtZoneOccCooling"), shown) << "the typed value was replaced";
        EXPECT_TRUE(e.IsRed("txtZoneOccCooling"));
        EXPECT_EQ(ed.ActiveControl(), ed.Find("txtZoneOccCooling")) << "OK did not jump to it";
        EXPECT_EQ(std::filesystem::exists(file), existed) << "something was saved";

        e.EnterText("txtZoneOccCooling", "78");
        e.Click("cmdOK");
        ASSERT_FALSE(ed.IsLoaded());
        auto s = Stored(ed.DataObject()->Index());
        EXPECT_FLOAT_EQ(s->Zone(1).OccCoolingSetpoint(), 78.0f);
        EXPECT_FLOAT_EQ(s->Zone(1).DiversityPercent(), 0.9f);
    }
}

}  // namespace
}  // namespace m44::editors::testing
