// The air-system editor's zone and sizing entries typed in SI from the main window: the
// thermostats, both sizing modes and the zone sizing grid read back in inch-pound through a
// fresh data object, shown again in SI when reopened; Cancel after zone and sizing edits
// leaves the files byte-identical; the setpoint limits of a system without zones.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/editors/air_system/ZoneTabs.h"
#include "app/editors/air_system/tests/SystemEditorFixture.h"
#include "app/input/UnitServices.h"
#include "platform/items/SystemItems.h"

namespace m44::editors::testing {
namespace {

// Independent conversion factors.
constexpr double kLpsPerCfm = 0.4719474;
constexpr double kKwPerMbh = 0.2930711;
double Fahrenheit(double c) { return c * 1.8 + 32.0; }
// A difference is scaled without the 32 degree offset: 1.5 K is 2.7 F, while Fahrenheit(1.5) would
// give 34.7. Throttling ranges and water delta-T values need this one.
double FahrenheitDifference(double k) { return k * 1.8; }

class ZoneEntryRoundTripTest : public SystemEditorTest {
  protected:
    // Unit type 1 makes the editors show and take SI. It is set before an editor is opened, and
    // the two spaces and the schedule must exist by then because NewVav picks them by name.
    void StartSi() {
        Start();
        Register(true);
        state->input.UnitCaption().UnitType(1);
        AddSpace("North office");
        AddSpace("South office");
        AddSchedule("Fan hours", 1);
    }
    // Leaves exactly the named space selected. Only rows whose state differs from the wanted one
    // are Ctrl-clicked, so each click toggles one row: with North selected and South wanted, both
    // rows are clicked. A name missing from the list clears the selection without failing. The
    // ASSERT needs a void function and ends only this helper, not the calling test.
    static void PickSpace(FormDriver& e, const std::string& name) {
        auto& lb = e.Get<forms::ListBox>("lbSpaces");
        for (int i = 0; i < lb.ListCount(); ++i)
            if (lb.Selected(i) != (lb.List(i) == name)) {
                // Ctrl makes the click toggle this row and leave the others as they are, as the
                // loop relies on.
                ASSERT_TRUE(lb.UserSelect(i, forms::vbCtrlMask));
            }
    }
    // A new two-zone VAV system with a space a zone and the thermostat schedule chosen,
    // shown on the thermostat panel.
    frmSystem& NewVav() {
        // The reference is returned so that a test can still ask the form, after OK, whether it is
        // loaded and which data object it held.
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.EnterText("txtName", "SI AHU");
        e.Select("cmbEquipClass", "Chilled Water Air Handling Units");
        e.Select("cmbSystemType", "VAV");
        // The zone count is entered before the change to the zone tab, where the two zones are
        // then named and filled one after the other.
        e.EnterText("txtNumZones", "2");
        e.SelectTab("SSTab1", 2);
        e.EnterText("cmbAssignZones", "North");
        PickSpace(e, "North office");
        e.Click("cmdAdd");
        // Moves on to the second zone; the name and the space entered next belong to that one.
        e.Click("cmdAssignZoneNext");
        e.EnterText("cmbAssignZones", "South");
        PickSpace(e, "South office");
        e.Click("cmdAdd");
        // Option 14 of this control array brings up the thermostat panel. The tests reach the
        // other panels the same way, through their own index.
        e.Focus("QZTChkBx1", 14);
        e.Select("cboZoneTStatSched", "Fan hours");
        return ed;
    }
};

TEST_F(ZoneEntryRoundTripTest, ThermostatsTypedInSiAreStoredInInchPound) {
    StartSi();
    frmSystem& ed = NewVav();
    FormDriver e = Ed();
    // Unticked so that the zones can differ: zone 1 gets 24 C for occupied cooling and zone 2 gets
    // 25.5 C.
    e.Check("chkAllZonesSame", false, 0);
    // Zone 1 on the panel.
    e.EnterText("txtZoneOccCooling", "24");
    e.EnterText("txtZoneUnoccCooling", "29");
    e.EnterText("txtZoneOccHeating", "21");
    e.EnterText("txtZoneUnoccHeating", "15");
    e.EnterText("txtZoneThrottling", "1.5");
    e.EnterText("txtZoneDiversity", "90");
    e.EnterText("txtZoneExhaustAirflow", "50");
    e.EnterText("txtZoneExhaustKW", "0.3");
    // Moving the focus takes it off the last box typed in, so that its edit is finished before the
    // zone changes. The same step comes before OK and Cancel elsewhere.
    e.Focus("txtZoneOccCooling");
    // Zone 2.
    e.Select("cmbZoneName", "South", 0);
    // An ASSERT, because if the panel still showed zone 1 the next entries would overwrite the
    // values just typed. The caption has a leading space.
    ASSERT_EQ(e.Caption("lblZone", 0), " 2");
    e.EnterText("txtZoneOccCooling", "25.5");
    e.EnterText("txtZoneOccHeating", "20");
    e.Focus("txtZoneThrottling");
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());

    // The closed form still gives its data object, whose index names the record to read back.
    auto s = Stored(ed.DataObject()->Index());
    const auto& z1 = s->Zone(1);
    EXPECT_NEAR(z1.OccCoolingSetpoint(), Fahrenheit(24), 1e-4);  // 75.2 F
    EXPECT_NEAR(z1.UnoccCoolingSetpoint(), Fahrenheit(29), 1e-4);
    EXPECT_NEAR(z1.OccHeatingSetpoint(), Fahrenheit(21), 1e-4);
    EXPECT_NEAR(z1.UnoccHeatingSetpoint(), Fahrenheit(15), 1e-4);
    EXPECT_NEAR(z1.ThrottlingRange(), FahrenheitDifference(1.5), 1e-5) << "a difference";
    // The typed 90 is held as the fraction 0.9, and the reopened panel shows it as 90 again.
    EXPECT_FLOAT_EQ(z1.DiversityPercent(), 0.9f) << "per cent, unconverted";
    EXPECT_NEAR(z1.ExhaustAirflow(), 50 / kLpsPerCfm, 1e-3);  // 105.944 CFM
    EXPECT_FLOAT_EQ(z1.ExhaustFanPower(), 0.3f) << "kW, unconverted";
    EXPECT_NEAR(s->Zone(2).OccCoolingSetpoint(), Fahrenheit(25.5), 1e-4);
    EXPECT_NEAR(s->Zone(2).OccHeatingSetpoint(), Fahrenheit(20), 1e-4);
    EXPECT_EQ(s->Zone(1).SpaceCount(), 1);
    EXPECT_EQ(s->Zone(2).SpaceCount(), 1);

    // Reopened, the panel shows zone 1 in SI again.
    Open("Syst" + std::to_string(s->Index()));
    FormDriver r = Ed();
    r.SelectTab("SSTab1", 2);
    r.Focus("QZTChkBx1", 14);
    // The text must match to the last decimal, so both conversions and the display format are
    // tested: 24 becomes 75.2 F and returns as 24.0. Temperatures show one decimal, the throttling
    // range two and the diversity none.
    EXPECT_EQ(r.Text("txtZoneOccCooling"), "24.0");
    EXPECT_EQ(r.Text("txtZoneUnoccHeating"), "15.0");
    EXPECT_EQ(r.Text("txtZoneThrottling"), "1.50");
    EXPECT_EQ(r.Text("txtZoneDiversity"), "90");
    EXPECT_EQ(r.Text("txtZoneExhaustAirflow"), "50.0");
    r.Click("cmdCancel");
}

TEST_F(ZoneEntryRoundTripTest, BothSizingModesTypedInSiAreStoredInInchPound) {
    StartSi();
    frmSystem& ed = NewVav();
    FormDriver e = Ed();
    // Computer-generated: only the hydronic delta-T values and the safety factors are typed.
    e.SelectTab("SSTab1", 3);
    // Index 1 selects the calculated mode and index 2, used further down, the user-modified one,
    // as the stored modes confirm.
    e.Check("optSizingMethod", true, 1);
    e.Focus("QZTChkBx1", 19);
    EXPECT_FALSE(e.Enabled("txtSizingSupplyAirflow")) << "not calculated: locked";
    EXPECT_EQ(e.Text("txtSizingSupplyAirflow"), "");
    // 6 K is stored as 10.8 F and the 11 K below as 19.8 F.
    e.EnterText("txtChilledWaterDeltaT", "6");
    e.EnterText("txtHotWaterDeltaT", "11");
    e.EnterText("txtSizingSafetyCoolSens", "10");
    e.EnterText("txtSizingSafetyCoolLat", "5");
    e.EnterText("txtSizingSafetyHeat", "15");
    e.Focus("txtChilledWaterDeltaT");
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    // Kept by value, since the same system is opened twice more and its data file is found by this
    // number.
    const std::int16_t index = ed.DataObject()->Index();
    {
        // The block ends the life of this reader before the editor opens the same system again.
        auto s = Stored(index);
        EXPECT_EQ(s->SizingData().SizingDataMode(), m44::SizingDataMode::Calculated);
        EXPECT_NEAR(s->SizingData().ChilledWaterDeltaT(), FahrenheitDifference(6), 1e-4);
        EXPECT_NEAR(s->SizingData().HotWaterDeltaT(), FahrenheitDifference(11), 1e-4);
        // Safety factors are typed as whole per cents and stored as fractions, 10 as 0.10.
        EXPECT_FLOAT_EQ(s->SafetyFactors().CoolingSensiblePercent(), 0.10f);
        EXPECT_FLOAT_EQ(s->SafetyFactors().CoolingLatentPercent(), 0.05f);
        EXPECT_FLOAT_EQ(s->SafetyFactors().HeatingPercent(), 0.15f);
    }

    // User-defined: the system values and the grid, in SI.
    frmSystem& again = Open("Syst" + std::to_string(index));
    FormDriver r = Ed();
    r.SelectTab("SSTab1", 3);
    r.Check("optSizingMethod", true, 2);
    r.Focus("QZTChkBx1", 19);
    // Still shown after the change of mode: the delta-T values and safety factors from the first
    // session survive it.
    EXPECT_EQ(r.Text("txtChilledWaterDeltaT"), "6.0");
    EXPECT_EQ(r.Text("txtSizingSafetyCoolSens"), "10");
    r.EnterText("txtSizingCoolTemp", "13");
    r.EnterText("txtSizingSupplyAirflow", "600");
    r.EnterText("txtSizingVentAirflow", "100");
    r.Focus("txtSizingCoolTemp");
    r.Focus("QZTChkBx1", 20);
    // The grid boxes count from 0 and the stored zones from 1, so box 0 is checked against
    // ZoneSizing(1) and box 1 against ZoneSizing(2).
    r.EnterText("txtSizingSupplyAir", "250", 0);
    r.EnterText("txtSizingReheatCoil", "3", 0);
    r.EnterText("txtSizingSupplyAir", "300", 1);
    r.EnterText("txtSizingReheatCoil", "2.5", 1);
    r.Focus("cmbZoneAirflowSizingMethod");
    r.Click("cmdOK");
    ASSERT_FALSE(again.IsLoaded());
    auto s = Stored(index);
    const auto& sd = s->SizingData();
    EXPECT_EQ(sd.SizingDataMode(), m44::SizingDataMode::UserModified);
    EXPECT_NEAR(sd.CoolingSupplyTemp(), Fahrenheit(13), 1e-4);     // 55.4 F
    // Airflows have a wider tolerance than temperatures because the converted numbers are larger:
    // 600 L/s is about 1271 CFM.
    EXPECT_NEAR(sd.SupplyAirflow(), 600 / kLpsPerCfm, 1e-2);       // 1271.33 CFM
    EXPECT_NEAR(sd.VentilationAirflow(), 100 / kLpsPerCfm, 1e-3);  // 211.888 CFM
    EXPECT_NEAR(s->ZoneSizing(1).SupplyAirflow(), 250 / kLpsPerCfm, 1e-2);
    EXPECT_NEAR(s->ZoneSizing(1).ReheatCoilCapacity(), 3 / kKwPerMbh, 1e-4);  // 10.2364 MBH
    EXPECT_NEAR(s->ZoneSizing(2).SupplyAirflow(), 300 / kLpsPerCfm, 1e-2);
    EXPECT_NEAR(s->ZoneSizing(2).ReheatCoilCapacity(), 2.5 / kKwPerMbh, 1e-4);
    // Not typed in this session, so it also shows that displaying 6.0 and saving again does not
    // shift the stored 10.8 F.
    EXPECT_NEAR(sd.ChilledWaterDeltaT(), FahrenheitDifference(6), 1e-4) << "kept";

    // Cancel after edits on both zone tabs leaves the data file and the index untouched.
    const std::string dataBefore = Bytes(DataFile(index)),
                      indexBefore = Bytes(state->paths.g_szIndexDb);
    Open("Syst" + std::to_string(index));
    FormDriver c = Ed();
    c.SelectTab("SSTab1", 2);
    c.EnterText("cmbAssignZones", "Renamed");
    c.ClickEntry("ZoneList1", 1);
    c.Click("cmdRemove");
    c.Focus("QZTChkBx1", 14);
    c.EnterText("txtZoneOccCooling", "26");
    c.SelectTab("SSTab1", 3);
    c.Focus("QZTChkBx1", 20);
    c.EnterText("txtSizingSupplyAir", "400", 1);
    c.Focus("cmbZoneAirflowSizingMethod");
    c.Click("cmdCancel");
    EXPECT_EQ(Bytes(DataFile(index)), dataBefore);
    EXPECT_EQ(Bytes(state->paths.g_szIndexDb), indexBefore);
}

// Leaving the General tab after choosing an equipment class writes that class's reheat
// source, which the supply terminal panel shows.
TEST_F(ZoneEntryRoundTripTest, ReheatSourceFollowsTheEquipmentClass) {
    Start();
    Register(true);
    // Pairs a class with the stored source number and the text the panel must show for it.
    struct Case {
        const char* cls;
        std::int16_t source;
        const char* shown;
    };
    const Case cases[] = {{"Undefined", 0, "Any"},
                          {"Packaged Rooftop Units", 3, "Electrical Resistance"},
                          {"Packaged Vertical Units", 3, "Electrical Resistance"},
                          {"Split Air Handling Units", 3, "Electrical Resistance"},
                          {"Chilled Water Air Handling Units", 7, "Hot Water"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.Select("cmbEquipClass", c.cls);
        e.SelectIndex("cmbSystemType", 0);
        // This change of tab triggers the write, so the source is read from the open editor's
        // object only afterwards. Nothing is saved; Cancel ends each round.
        e.SelectTab("SSTab1", 2);
        EXPECT_EQ(ToStored(ed.DataObject()->ZoneComponents().TerminalHeatSource()), c.source);
        e.Focus("QZTChkBx1", 16);
        EXPECT_EQ(e.Text("cmbZoneReheatSource"), c.shown);
        e.Click("cmdCancel");
    }
}

// Every type of every class, chosen in turn in one editor: the reheat sources follow the
// class and the minimum airflow may be a percentage for the variable-volume types only.
TEST_F(ZoneEntryRoundTripTest, ReheatSourcesAndMinimumSpecsOfEveryClassAndType) {
    Start();
    Register(true);
    const std::vector<std::string> three{"Electrical Resistance", "Hot Water", "Steam"};
    int pairs = 0;
    for (int cls = 1; cls <= 6; ++cls) {
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.SelectIndex("cmbEquipClass", cls - 1);
        // Read after the class is chosen, because the list of types depends on it.
        const int types = ed.cmbSystemType->ListCount();
        for (int i = 0; i < types; ++i) {
            // Back to the General tab for each type, so that leaving it again applies the new
            // choice to the zone tab.
            e.SelectTab("SSTab1", 0);
            e.SelectIndex("cmbSystemType", i);
            // The item data holds the type number, which need not equal the row; the range check
            // below depends on it.
            const long type = ed.cmbSystemType->ItemData(i);
            SCOPED_TRACE("class " + std::to_string(cls) + " type " + std::to_string(type));
            e.SelectTab("SSTab1", 2);
            EXPECT_EQ(e.ListContents("cmbZoneReheatSource"),
                      cls == 1 ? std::vector<std::string>{"Any"} : three);
            const auto specs = e.ListContents("cmbZoneSupplyMinAirflowSpec");
            const bool percent = std::find(specs.begin(), specs.end(), "Percent") != specs.end();
            // Checked in both directions: types 8 to 11 must offer Percent, and types 7 or 12, for
            // instance, must not.
            EXPECT_EQ(percent, type >= 8 && type <= 11);
            ++pairs;
        }
        e.Click("cmdCancel");
    }
    // With an empty type list the inner loop would check nothing and still pass; the count rules
    // that out.
    EXPECT_GE(pairs, 16) << "every type is offered by some class";
}

// Type 17 is only opened as stored: its common terminal data offers three heat sources, and
// a ticked coil keeps its temperature boxes locked and empty, with no fan control.
TEST_F(ZoneEntryRoundTripTest, StoredConvectiveSystemsCommonTerminalData) {
    Start();
    Register(true);
    const auto space = AddSpace("Room");
    const auto fan = AddSchedule("Fan hours", 1);
    auto o = qzt::MakeDataObject(*state, 4);
    ASSERT_TRUE(o->New());
    // A cast to a reference throws std::bad_cast on a mismatch, so the test stops if kind 4 is not
    // an air system.
    auto& a = dynamic_cast<items::AirSystemData&>(*o);
    a.SetName("Convective");
    a.General().SetEquipmentClass(EquipmentClass::TerminalUnits);
    a.General().SetSystemType(SystemType::ConvectiveCoolingHeating);
    a.General().SetNumberOfZones(1);
    a.Zone(1).SetSpaceCount(1);
    // The space comes first and its position in the zone, counted from 1, second.
    a.Zone(1).SetSpaceIndex(space, 1);
    a.Zone(1).SetSpaceMultiplier(1, 1);
    a.ZoneComponents().SetThermostatSchedule(fan);
    // Both coils are stored as absent, so the two clicks below tick them and the final Present
    // checks can succeed only through those clicks.
    a.CoolingCoil().SetPresent(false);
    a.HeatingCoil().SetPresent(false);
    a.HeatingCoil().SetSource(HeatSource::HotWater);
    ASSERT_TRUE(qzt::SaveItem(*o, 4));
    const auto index = o->Index();
    // The builder's database is closed before the editor opens the same system; the index has been
    // read by then.
    qzt::CloseObjectDatabase(*o);

    frmSystem& ed = Open("Syst" + std::to_string(index));
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 2);
    ASSERT_TRUE((*ed.QZTChkBx1)[15].Visible());
    e.Focus("QZTChkBx1", 15);
    e.Click("chkCoolingCoil");
    e.Click("chkHeatingCoil");
    // The clicks reach the open data object at once, before OK; the stored copy is checked at the
    // end.
    EXPECT_TRUE(ed.DataObject()->CoolingCoil().Present());
    EXPECT_TRUE(ed.DataObject()->HeatingCoil().Present());
    EXPECT_EQ(e.ListContents("cmbTermHeatSource"),
              (std::vector<std::string>{"Electric Resistance", "Hot Water", "Steam"}));
    for (const char* b : {"txtTermCoolSupplyTemp", "txtTermCoilBypass", "txtTermHeatSupplyTemp"}) {
        EXPECT_TRUE(e.Get<forms::TextBox>(b).Locked()) << b;
        EXPECT_EQ(e.Text(b), "") << b;
    }
    EXPECT_FALSE(e.Visible("optTermFanControl", 0));
    EXPECT_FALSE(e.Visible("cmbTermVentSizingMethod"));
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto s = Stored(index);
    EXPECT_TRUE(s->CoolingCoil().Present());
    EXPECT_TRUE(s->HeatingCoil().Present());
}

// A stored system has at least one zone; an editor holding no system has none.
TEST_F(ZoneEntryRoundTripTest, SetpointLimitsWithoutZones) {
    Start();
    Register(true);
    // Built directly and not through Open, so it holds no system and there are no zones to look
    // at.
    frmSystem empty(*state);
    // Limit 1 falls back to 999 and limit 2 to -999 when no zone supplies a setpoint.
    EXPECT_FLOAT_EQ(empty.GetZoneSetpointLimit(1), 999.0f);
    EXPECT_FLOAT_EQ(empty.GetZoneSetpointLimit(2), -999.0f);
    frmSystem& ed = Open("SystemNew");
    // Any number other than 1 or 2 should give 0; 3 and 0 test both sides of that range.
    EXPECT_FLOAT_EQ(ed.GetZoneSetpointLimit(3), 0.0f) << "neither limit";
    EXPECT_FLOAT_EQ(ed.GetZoneSetpointLimit(0), 0.0f);
    Ed().Click("cmdCancel");
}

}  // namespace
}  // namespace m44::editors::testing
