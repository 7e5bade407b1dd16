// The air-system editor's terminal panels from the main window: the lists each system type
// and class offers, the supply terminal defaults and locks, the zone heating unit inputs and
// defaults, the common terminal-unit data, the 4-pipe induction data, the same-for-all
// switch, the checks on OK and SI entry read back through a fresh data object.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/editors/air_system/ZoneTabs.h"
#include "app/editors/air_system/tests/LimitWalk.h"
#include "app/editors/air_system/tests/SystemEditorFixture.h"
#include "app/editors/air_system/tests/SystemPicks.h"
#include "app/input/UnitServices.h"
#include "app/testing/EditTables.h"
#include "platform/items/SystemItems.h"

namespace m44::editors::testing {
namespace {

using Strings = std::vector<std::string>;

// Independent conversion factors.
constexpr double kLpsPerCfm = 0.4719474;
constexpr double kPaPerInWg = 249.089;

class TerminalPanelsTest : public SystemEditorTest {
  protected:
    void StartProgram(bool si = false) {
        Start();
        Register(true);
        if (si) state->input.UnitCaption().UnitType(1);
        space = AddSpace("Office");
        fan = AddSchedule("Fan hours", 1);
    }
    bool PickType(frmSystem& ed, long type) {
        FormDriver e = Ed();
        return PickClassAndType(e, ed, type);
    }
    // A new system of `type` with `zones` zones, each with one space; `prepare` edits the
    // data once the type's defaults are in, before the Zone Components tab is loaded.
    template <class Prepare>
    frmSystem& NewSystem(long type, int zones, Prepare&& prepare,
                         const std::string& name = "Terminals") {
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.EnterText("txtName", name);
        EXPECT_TRUE(PickType(ed, type)) << type;
        if (ed.txtNumZones->Enabled()) e.EnterText("txtNumZones", std::to_string(zones));
        e.SelectTab("SSTab1", 3);  // the General tab is stored (type defaults applied)
        auto& a = *ed.DataObject();
        for (int z = 1; z <= zones; ++z) {
            a.Zone(z).SetSpaceIndex(space, 1);
            a.Zone(z).SetSpaceMultiplier(1, 1);
        }
        prepare(a);
        e.SelectTab("SSTab1", 2);
        if (ed.QZTChkBx1->operator[](14).Visible()) {
            e.Focus("QZTChkBx1", 14);
            e.Select("cboZoneTStatSched", "Fan hours");
        }
        return ed;
    }
    frmSystem& NewSystem(long type, int zones) {
        return NewSystem(type, zones, [](items::AirSystemData&) {});
    }
    static void PerZone(items::AirSystemData& a) {
        for (int z = 1; z <= a.General().NumberOfZones(); ++z) {
            a.Zone(z).SetTerminalSameForAllZones(false);
            a.Zone(z).SetHeatingUnitSameForAllZones(false);
        }
    }
    forms::TextBox& Box(const char* name) { return Ed().Get<forms::TextBox>(name); }
    // A zone fan's performance list walked from Total Static: BHP takes an efficiency of
    // 100 % (its box locked; `bhpEmpties`: and empty), each way its own limits, and Total
    // Static again 50 % with the box open. `spec` and `efficiency` read the stored fan.
    void ExpectFanPerformanceWays(const char* list, const char* valueBox, const char* efficiencyBox,
                                  const char* caption, const std::function<FanPerformance()>& spec,
                                  const std::function<float()>& efficiency, bool bhpEmpties) {
        FormDriver e = Ed();
        e.Select(list, "BHP");
        EXPECT_EQ(spec(), FanPerformance::BrakeHorsepower);
        EXPECT_EQ(efficiency(), 1.0f);
        EXPECT_TRUE(Box(efficiencyBox).Locked());
        EXPECT_EQ(e.Caption(caption), "BHP");
        EXPECT_EQ(Box(valueBox).Tag(), "0,650/##0.0");
        if (bhpEmpties) {
            EXPECT_EQ(e.Text(efficiencyBox), "");
        }
        e.Select(list, "Motor kW");
        EXPECT_EQ(Box(valueBox).Tag(), "0,500/##0.0");
        e.Select(list, "Total Static");
        EXPECT_EQ(Box(valueBox).Tag(), "0,20/###0.00");
        EXPECT_EQ(efficiency(), 0.5f);
        EXPECT_FALSE(Box(efficiencyBox).Locked());
    }
    std::int16_t space = 0, fan = 0;
};

TEST_F(TerminalPanelsTest, ListsOfferedBySystemTypeAndClass) {
    StartProgram();
    struct Case {
        long type;
        Strings terminals;
        bool percent;
        bool reheatShown;
    };
    const Strings diffusers{"Diffuser", "Diffuser with Reheat"};
    const Strings fanCoil{"Fan Coil"};
    const Case cases[] = {
        {1, diffusers, false, true},
        {2, diffusers, false, true},
        {3, diffusers, false, true},
        {4, diffusers, false, true},
        {5, {"CAV mixing box", "CAV mixing box with Reheat"}, false, true},
        {6, {}, false, true},
        {7, {}, false, true},
        {8,
         {"VAV Box", "VAV box with Reheat", "Series FPMBX with Reheat",
          "Parallel FPMBX with Reheat"},
         true,
         true},
        {9, {"VAV mixing box"}, true, false},
        {10, {"VAV mixing box"}, true, false},
        {11, {"VVT"}, true, false},
        {12, fanCoil, false, false},
        {13, fanCoil, false, false},
        {14, fanCoil, false, false},
        {15, fanCoil, false, false},
        {16, fanCoil, false, false},
    };
    for (const Case& c : cases) {
        frmSystem& ed = NewSystem(c.type, 1);
        FormDriver e = Ed();
        EXPECT_EQ(e.ListContents("cmbZoneSupplyTerminalType"), c.terminals) << c.type;
        Strings specs{"CFM", "CFM/ft²", "CFM/person"};
        if (c.percent) specs.push_back("Percent");
        specs.push_back("ACH");
        EXPECT_EQ(e.ListContents("cmbZoneSupplyMinAirflowSpec"), specs) << c.type;
        EXPECT_EQ(e.Get<forms::ComboBox>("cmbZoneReheatSource").Visible(), c.reheatShown) << c.type;
        const long cls = ToStored(ed.DataObject()->General().EquipmentClass());
        const Strings reheat =
            cls == 1 ? Strings{"Any"} : Strings{"Electrical Resistance", "Hot Water", "Steam"};
        EXPECT_EQ(e.ListContents("cmbZoneReheatSource"), reheat) << c.type;
        EXPECT_EQ(e.ListContents("cmbZoneHtgType"),
                  (Strings{"None", "Baseboard, OAT Control", "Fan Coil, OAT Control",
                           "Baseboard, Room Tstat Control", "Fan Coil, Room Tstat Control"}));
        e.Click("cmdCancel");
    }
}

TEST_F(TerminalPanelsTest, TerminalHeatSourcesAndTheirZoneDefaults) {
    StartProgram();
    struct Case {
        long type;
        Strings sources;
        long required;
    };
    const Strings seven{"Air Source Heat Pump",
                        "Electric Resistance",
                        "Combustion - Natural Gas",
                        "Combustion - Fuel Oil",
                        "Combustion - Propane",
                        "Hot Water",
                        "Steam"};
    const Strings three{"Electric Resistance", "Hot Water", "Steam"};
    const Case cases[] = {{12, seven, 0},
                          {13, seven, 0},
                          {14, {"Water Source Heat Pump"}, 2},
                          {15, three, 0},
                          {16, three, 2}};
    for (const Case& c : cases) {
        frmSystem& ed = NewSystem(c.type, 3);
        FormDriver e = Ed();
        e.Focus("QZTChkBx1", 15);
        if (e.Get<forms::ChecklistEntry>("chkHeatingCoil").Value() != 1) e.Click("chkHeatingCoil");
        EXPECT_TRUE(ed.DataObject()->HeatingCoil().Present());
        EXPECT_EQ(e.ListContents("cmbTermHeatSource"), c.sources) << c.type;
        EXPECT_EQ(e.Get<forms::ChecklistEntry>("chkCoolingCoil").Kind(), c.required) << c.type;
        EXPECT_EQ(e.Get<forms::ChecklistEntry>("chkHeatingCoil").Kind(), c.required) << c.type;
        auto& a = *ed.DataObject();
        if (c.type != 14) {
            // A source not stored yet resets every zone's terminal heating equipment.
            const std::string other = a.HeatingCoil().Source() == HeatSource::HotWater
                                          ? "Electric Resistance"
                                          : "Hot Water";
            for (int z = 1; z <= 3; ++z) a.Zone(z).SetTermHeatingCutoffOAT(20);
            e.Select("cmbTermHeatSource", other);
            EXPECT_EQ(ToStored(a.HeatingCoil().Source()), other == "Hot Water" ? 7 : 3);
            for (int z = 1; z <= 3; ++z) {
                EXPECT_EQ(a.Zone(z).TermHeatingDesignOAT(), 47.0f);
                EXPECT_EQ(a.Zone(z).TermCombustionEfficiency(), 85.0f);
                EXPECT_EQ(a.Zone(z).TermHeatingCutoffOAT(), -15.0f);
                EXPECT_EQ(a.Zone(z).TermHeatingOption(), 1);
            }
            // The source already stored changes nothing.
            e.Select("cmbTermHeatSource", "Steam");
            a.Zone(2).SetTermHeatingCutoffOAT(20);
            e.Select("cmbTermHeatSource", "Steam");
            EXPECT_EQ(a.Zone(2).TermHeatingCutoffOAT(), 20.0f);
        }
        e.Click("cmdCancel");
    }
}

TEST_F(TerminalPanelsTest, WaterSourceHeatPumpDesignPointIsItsEnteringWater) {
    StartProgram();
    frmSystem& ed = NewSystem(
        14, 2, [](items::AirSystemData& a) { a.HeatingCoil().SetSource(HeatSource::HotWater); });
    FormDriver e = Ed();
    e.Focus("QZTChkBx1", 15);
    e.Select("cmbTermHeatSource", "Water Source Heat Pump");
    EXPECT_EQ(ToStored(ed.DataObject()->HeatingCoil().Source()), 2);
    for (int z = 1; z <= 2; ++z) EXPECT_EQ(ed.DataObject()->Zone(z).TermHeatingDesignOAT(), 70.0f);
}

TEST_F(TerminalPanelsTest, CommonTerminalDataRangesFanControlAndBypassCheck) {
    StartProgram();
    frmSystem& ed = NewSystem(16, 2, [](items::AirSystemData& a) {
        a.Zone(1).SetOccCoolingSetpoint(78);
        a.Zone(2).SetOccCoolingSetpoint(75);
        a.Zone(1).SetOccHeatingSetpoint(70);
        a.Zone(2).SetOccHeatingSetpoint(68);
        a.CoolingCoil().SetDesignValue(57);
        a.CoolingCoil().SetBypassFactor(0.1f);
        a.CoolingCoil().SetSource(CoolingSource::ChilledWater);
        for (int z = 1; z <= 2; ++z) a.Zone(z).SetSameForAllZones(false);
    });
    FormDriver e = Ed();
    auto& a = *ed.DataObject();
    e.Focus("QZTChkBx1", 15);
    // The lowest occupied cooling set point less 1; the highest heating one plus 1.
    EXPECT_EQ(Box("txtTermCoolSupplyTemp").Tag(), "35,74.0/##0.0");
    EXPECT_EQ(Box("txtTermHeatSupplyTemp").Tag(), "71.0,150/##0.0");
    EXPECT_EQ(e.Text("txtTermCoolSupplyTemp"), "57.0");
    EXPECT_EQ(e.Text("txtTermCoilBypass"), "0.100");
    EXPECT_EQ(e.Caption("lblTermCoolingSource"), "Chilled Water");
    EXPECT_TRUE(e.Visible("cmbTermVentSizingMethod")) << "direct ventilation";
    EXPECT_EQ(ed.QZTChkBx1->operator[](15).Kind(), 2);
    EXPECT_TRUE(a.CoolingCoil().Present());
    e.Check("optTermFanControl", true, 0);
    e.Check("optTermFanControl", true, 1);
    EXPECT_FALSE(a.CoolingCoil().FanCycled());
    EXPECT_EQ(a.CoolingCoil().CapacityControl(), SupplyAirTempControl::CycledOrStagedCoilFanOn);
    EXPECT_EQ(a.HeatingCoil().CapacityControl(), SupplyAirTempControl::CycledOrStagedCoilFanOn);
    e.Check("optTermFanControl", true, 0);
    EXPECT_TRUE(a.HeatingCoil().FanCycled());
    EXPECT_EQ(a.HeatingCoil().CapacityControl(), SupplyAirTempControl::ConstantTempFanCycled);
    e.EnterText("txtTermCoolSupplyTemp", "55");
    EXPECT_EQ(a.CoolingCoil().DesignValue(), 55.0f);
    // A bypass factor of 0.6 is refused: OK stops on the common data with the box red.
    e.EnterText("txtTermCoilBypass", "0.6");
    e.Focus("txtTermCoolSupplyTemp");
    EXPECT_TRUE(e.IsRed("txtTermCoilBypass"));
    Boxes().Expect(kSystemValidationErrors);
    e.Click("cmdOK");
    EXPECT_TRUE(ed.IsLoaded());
    EXPECT_TRUE(e.Visible("chkCoolingCoil"));
    EXPECT_TRUE(e.IsRed("txtTermCoilBypass"));
    EXPECT_EQ(a.CoolingCoil().BypassFactor(), 0.1f) << "the record refuses 0.6";
}

TEST_F(TerminalPanelsTest, FourPipeInductionDataIsStored) {
    StartProgram();
    frmSystem& ed = NewSystem(7, 1);
    FormDriver e = Ed();
    e.Focus("QZTChkBx1", 17);
    EXPECT_EQ(e.ListContents("cmb4TermHeatSource"), (Strings{"Hot Water", "Steam"}));
    e.Select("cmb4TermHeatSource", "Steam");
    e.ToggleMonth("TerminalCoolSched", 1);
    e.ToggleMonth("TerminalHeatSched", 7);
    e.ToggleMonth("TerminalHeatSched", 8);
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto s = Stored(ed.DataObject()->Index());
    const auto& zc = s->ZoneComponents();
    EXPECT_EQ(ToStored(zc.TerminalHeatSource()), 8);
    EXPECT_EQ(zc.TerminalCoolingSchedule(), 4095 - 1);
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(zc.TerminalHeatingAvailable(m), m != 7 && m != 8);
}

TEST_F(TerminalPanelsTest, FourPipeInductionHeatingCoilIsShownAndCanBeRestored) {
    StartProgram();
    // The type's template gives every induction unit its heating coil.
    {
        frmSystem& ed = NewSystem(7, 2);
        FormDriver e = Ed();
        e.Focus("QZTChkBx1", 17);
        EXPECT_EQ(e.Get<forms::CheckBox>("chk4TermHeatCoil").Value(), forms::vbChecked);
        e.Click("cmdCancel");
        ASSERT_FALSE(ed.IsLoaded());
    }
    // A system whose zones lost the flag shows it off and regains it by the user's tick.
    frmSystem& ed = NewSystem(
        7, 2,
        [](items::AirSystemData& a) {
            for (int z = 1; z <= 2; ++z) a.Zone(z).SetHasReheatCoil(false);
        },
        "Induction");
    FormDriver e = Ed();
    e.Focus("QZTChkBx1", 17);
    EXPECT_EQ(e.Get<forms::CheckBox>("chk4TermHeatCoil").Value(), forms::vbUnchecked);
    e.Check("chk4TermHeatCoil", true);
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto s = Stored(ed.DataObject()->Index());
    for (int z = 1; z <= 2; ++z) EXPECT_TRUE(s->Zone(z).HasReheatCoil()) << z;
}

TEST_F(TerminalPanelsTest, VavBoxDefaultsLockAndFanPoweredBoxOpens) {
    StartProgram();
    frmSystem& ed = NewSystem(8, 2, [](items::AirSystemData& a) {
        PerZone(a);
        a.Zone(1).SetTerminalType(SupplyTerminal::VAVBoxReheat);
        a.Zone(1).SetTerminalFanSpec(FanPerformance::BrakeHorsepower);
        a.Zone(1).SetTerminalSupplyTemp(100);
    });
    FormDriver e = Ed();
    auto& z = ed.DataObject()->Zone(1);
    e.Focus("QZTChkBx1", 16);
    e.Select("cmbZoneSupplyTerminalType", "VAV Box");
    EXPECT_EQ(z.TerminalType(), SupplyTerminal::VAVBox);
    EXPECT_FALSE(z.HasReheatCoil());
    EXPECT_EQ(z.TerminalSupplyTemp(), 110.0f);
    EXPECT_EQ(z.TerminalFanSpec(), FanPerformance::StaticPressure);
    EXPECT_EQ(z.TerminalFanValue(), 0.0f);
    EXPECT_EQ(z.TerminalFanEfficiency(), 0.5f);
    for (const char* b : {"txtZoneFanStatic", "txtZoneFanEfficiency", "txtZoneSupplyTemp"}) {
        EXPECT_TRUE(Box(b).Locked()) << b;
        EXPECT_EQ(e.Text(b), "") << b;
    }
    EXPECT_FALSE(e.Enabled("cmbZoneTotalFanStatic"));
    EXPECT_EQ(ed.DataObject()->Zone(2).TerminalType(), SupplyTerminal::VAVBoxReheat)
        << "zones are not shared";

    e.Select("cmbZoneSupplyTerminalType", "Series FPMBX with Reheat");
    EXPECT_EQ(z.TerminalType(), SupplyTerminal::SeriesFanPoweredBox);
    EXPECT_TRUE(z.HasReheatCoil());
    EXPECT_TRUE(e.Enabled("cmbZoneTotalFanStatic"));
    EXPECT_EQ(e.Text("txtZoneFanStatic"), "0.00");
    EXPECT_EQ(e.Text("txtZoneFanEfficiency"), "50");
    EXPECT_EQ(e.Text("txtZoneSupplyTemp"), "110.0");
    // The supply temperature stays above the zone's occupied heating set point.
    EXPECT_EQ(Box("txtZoneSupplyTemp").Tag(), "71.0,150/##0.0");
    // BHP: default efficiency 100 %, box locked; Total Static again: 50 %, box open.
    ExpectFanPerformanceWays(
        "cmbZoneTotalFanStatic", "txtZoneFanStatic", "txtZoneFanEfficiency", "lblZoneFan",
        [&] { return z.TerminalFanSpec(); }, [&] { return z.TerminalFanEfficiency(); }, false);
    // Another way of giving the minimum airflow sets the value to 0.
    z.SetMinAirflowValue(30);
    e.Select("cmbZoneSupplyMinAirflowSpec", "ACH");
    EXPECT_EQ(z.MinAirflowSpec(), m44::MinAirflowSpec::AirChangesPerHour);
    EXPECT_EQ(z.MinAirflowValue(), 0.0f);
    EXPECT_EQ(Box("txtZoneSupplyMinAirflow").Tag(), "0,99/#0.00");
    // A share of the supply goes to 100 %, an airflow to 9,000,000 cfm.
    e.Select("cmbZoneSupplyMinAirflowSpec", "Percent");
    EXPECT_EQ(Box("txtZoneSupplyMinAirflow").Tag(), "0,100/##0");
    e.Select("cmbZoneSupplyMinAirflowSpec", "CFM");
    EXPECT_EQ(Box("txtZoneSupplyMinAirflow").Tag(), "0,9000000/######0.0");
}

// Locking the fan box empties it, and showing a zone rewrites the box in the tag's format:
// neither may change what the zone holds.
TEST_F(TerminalPanelsTest, LockingOrShowingTheFanValueNeverChangesIt) {
    StartProgram();
    frmSystem& ed = NewSystem(8, 2, [](items::AirSystemData& a) {
        PerZone(a);
        a.Zone(1).SetTerminalType(SupplyTerminal::VAVBoxReheat);
        a.Zone(1).SetTerminalFanValue(0.3f);
        a.Zone(2).SetTerminalType(SupplyTerminal::SeriesFanPoweredBox);
        a.Zone(2).SetTerminalFanSpec(FanPerformance::StaticPressure);
        a.Zone(2).SetTerminalFanValue(0.333f);
    });
    FormDriver e = Ed();
    e.Focus("QZTChkBx1", 16);
    e.SelectIndex("cmbZoneName", 1, 1);
    EXPECT_EQ(e.Text("txtZoneFanStatic"), "0.33");
    e.SelectIndex("cmbZoneName", 0, 1);
    EXPECT_EQ(e.Text("txtZoneFanStatic"), "");
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto s = Stored(ed.DataObject()->Index());
    EXPECT_EQ(s->Zone(1).TerminalFanValue(), 0.3f);
    EXPECT_EQ(s->Zone(2).TerminalFanValue(), 0.333f);
}

TEST_F(TerminalPanelsTest, SameForAllCopiesTheShownZonesTerminalAndUntickingChangesNone) {
    StartProgram();
    frmSystem& ed = NewSystem(8, 5, [](items::AirSystemData& a) {
        PerZone(a);
        auto& z = a.Zone(3);
        z.SetTerminalType(SupplyTerminal::ParallelFanPoweredBox);
        z.SetMinAirflowSpec(m44::MinAirflowSpec::AirflowPerPerson);
        z.SetMinAirflowValue(12.5f);
        z.SetHasReheatCoil(true);
        z.SetTerminalFanSpec(FanPerformance::MotorKW);
        z.SetTerminalFanValue(0.75f);
        z.SetTerminalFanEfficiency(0.62f);
        z.SetTerminalSupplyTemp(98);
    });
    FormDriver e = Ed();
    auto& a = *ed.DataObject();
    e.Focus("QZTChkBx1", 16);
    e.SelectIndex("cmbZoneName", 2, 1);
    EXPECT_EQ(e.Caption("lblZone", 1), " 3");
    e.Check("chkAllZonesSame", true, 1);
    for (int i = 1; i <= 5; ++i) {
        const auto& z = a.Zone(i);
        EXPECT_TRUE(z.TerminalSameForAllZones()) << i;
        EXPECT_EQ(z.TerminalType(), SupplyTerminal::ParallelFanPoweredBox) << i;
        EXPECT_EQ(z.MinAirflowSpec(), m44::MinAirflowSpec::AirflowPerPerson) << i;
        EXPECT_EQ(z.MinAirflowValue(), 12.5f) << i;
        EXPECT_TRUE(z.HasReheatCoil()) << i;
        EXPECT_EQ(z.TerminalFanSpec(), FanPerformance::MotorKW) << i;
        EXPECT_EQ(z.TerminalFanValue(), 0.75f) << i;
        EXPECT_EQ(z.TerminalFanEfficiency(), 0.62f) << i;
        EXPECT_EQ(z.TerminalSupplyTemp(), 98.0f) << i;
    }
    EXPECT_EQ(e.ListContents("cmbZoneName", 1), Strings{"All Zones"});
    EXPECT_EQ(e.Caption("lblZone", 1), "All");
    EXPECT_FALSE(ed.scrZones->operator[](1).Enabled());
    // While shared, a typed value goes into every zone.
    e.EnterText("txtZoneSupplyTemp", "101");
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(a.Zone(i).TerminalSupplyTemp(), 101.0f) << i;

    a.Zone(4).SetTerminalFanValue(0.5f);
    e.Check("chkAllZonesSame", false, 1);
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(a.Zone(i).TerminalSameForAllZones()) << i;
    EXPECT_EQ(a.Zone(4).TerminalFanValue(), 0.5f) << "unticking copies nothing";
    EXPECT_EQ(a.Zone(1).TerminalFanValue(), 0.75f);
    EXPECT_EQ(e.Caption("lblZone", 1), "1");
    EXPECT_TRUE(ed.scrZones->operator[](1).Enabled());
}

TEST_F(TerminalPanelsTest, ZoneHeatingUnitInputsByTypeAndFanSpec) {
    StartProgram();
    frmSystem& ed = NewSystem(8, 2, [](items::AirSystemData& a) {
        PerZone(a);
        a.Zone(1).SetOccHeatingSetpoint(70);
        a.Zone(1).SetHeatingUnitType(ZoneHeatingUnit::FanCoilTstatControl);
        a.Zone(1).SetHeatingUnitFanSpec(FanPerformance::BrakeHorsepower);
        a.Zone(1).SetHeatingUnitTripTemp(45);
    });
    FormDriver e = Ed();
    auto& z = ed.DataObject()->Zone(1);
    EXPECT_EQ(e.Get<forms::ChecklistEntry>("QZTChkBx1", 18).Value(), 1) << "a zone has a unit";
    e.Focus("QZTChkBx1", 18);
    struct Case {
        const char* type;
        bool trip, others;
    };
    const Case cases[] = {{"None", false, false},
                          {"Baseboard, OAT Control", true, false},
                          {"Fan Coil, OAT Control", true, true},
                          {"Baseboard, Room Tstat Control", false, false},
                          {"Fan Coil, Room Tstat Control", false, true}};
    for (const Case& c : cases) {
        e.Select("cmbZoneHtgType", c.type);
        EXPECT_EQ(e.Enabled("txtZoneHtgTripTemp"), c.trip) << c.type;
        EXPECT_EQ(e.Enabled("txtZoneHtgSupplyTemp"), c.others) << c.type;
        EXPECT_EQ(e.Enabled("cmbZoneHtgFanStatic"), c.others) << c.type;
        EXPECT_EQ(e.Enabled("txtZoneHtgFanStatic"), c.others) << c.type;
        // The defaults leave "Total Static", whose efficiency is typed.
        EXPECT_EQ(e.Enabled("txtZoneHtgFanEfficiency"), c.others) << c.type;
    }
    // "Fan Coil, OAT Control" writes its defaults even over a fan coil.
    z.SetHeatingUnitTripTemp(45);
    z.SetHeatingUnitFanEfficiency(0.7f);
    e.Select("cmbZoneHtgType", "Fan Coil, OAT Control");
    EXPECT_EQ(ToStored(z.HeatingUnitType()), 2);
    EXPECT_EQ(z.HeatingUnitTripTemp(), 30.0f);
    EXPECT_EQ(z.HeatingUnitSupplyTemp(), 110.0f);
    EXPECT_EQ(z.HeatingUnitFanSpec(), FanPerformance::StaticPressure);
    EXPECT_EQ(z.HeatingUnitFanValue(), 0.0f);
    EXPECT_EQ(z.HeatingUnitFanEfficiency(), 0.5f);
    EXPECT_EQ(e.Text("cmbZoneHtgFanStatic"), "Total Static");
    EXPECT_EQ(e.Text("txtZoneHtgFanEfficiency"), "50");
    EXPECT_EQ(Box("txtZoneHtgSupplyTemp").Tag(), "71,150/##0.0");
    // BHP: efficiency 1.0 and value 0, efficiency box locked and empty.
    ExpectFanPerformanceWays(
        "cmbZoneHtgFanStatic", "txtZoneHtgFanStatic", "txtZoneHtgFanEfficiency", "lblZoneHtgFan",
        [&] { return z.HeatingUnitFanSpec(); }, [&] { return z.HeatingUnitFanEfficiency(); }, true);
    e.EnterText("txtZoneHtgFanEfficiency", "55");
    EXPECT_FLOAT_EQ(z.HeatingUnitFanEfficiency(), 0.55f);
    // Switching the units off takes every zone's unit away.
    ed.DataObject()->Zone(2).SetHeatingUnitType(ZoneHeatingUnit::BaseboardTstatControl);
    e.Click("QZTChkBx1", 18);
    EXPECT_EQ(ToStored(z.HeatingUnitType()), 0);
    EXPECT_EQ(ToStored(ed.DataObject()->Zone(2).HeatingUnitType()), 0);
    EXPECT_EQ(e.Text("cmbZoneHtgType"), "None");
}

TEST_F(TerminalPanelsTest, OkStopsOnTheFirstFaultyTerminalOrHeatingUnitZone) {
    StartProgram();
    {
        frmSystem& ed = NewSystem(8, 3, [](items::AirSystemData& a) {
            PerZone(a);
            a.Zone(2).SetMinAirflowSpec(m44::MinAirflowSpec::AirChangesPerHour);
            a.Zone(2).SetMinAirflowValue(150);  // ACH above 99
        });
        FormDriver e = Ed();
        Boxes().Expect(kSystemValidationErrors);
        e.Click("cmdOK");
        ASSERT_TRUE(ed.IsLoaded());
        EXPECT_EQ(ed.scrZones->operator[](1).Value(), 2);
        EXPECT_TRUE(e.Visible("txtZoneSupplyMinAirflow"));
        EXPECT_TRUE(e.IsRed("txtZoneSupplyMinAirflow"));
        EXPECT_EQ(ed.DataObject()->Index(), 0) << "nothing saved";
        e.Click("cmdCancel");
    }
    {
        frmSystem& ed = NewSystem(8, 3, [](items::AirSystemData& a) {
            PerZone(a);
            a.Zone(3).SetOccHeatingSetpoint(70);
            a.Zone(3).SetHeatingUnitType(ZoneHeatingUnit::FanCoilTstatControl);
            a.Zone(3).SetHeatingUnitSupplyTemp(60);  // below 71
        });
        FormDriver e = Ed();
        Boxes().Expect(kSystemValidationErrors);
        e.Click("cmdOK");
        ASSERT_TRUE(ed.IsLoaded());
        EXPECT_EQ(ed.scrZones->operator[](2).Value(), 3);
        EXPECT_TRUE(e.Visible("txtZoneHtgSupplyTemp"));
        EXPECT_TRUE(e.IsRed("txtZoneHtgSupplyTemp"));
        e.Click("cmdCancel");
    }
}

TEST_F(TerminalPanelsTest, SiEntryIsStoredInInchPound) {
    StartProgram(true);
    frmSystem& ed = NewSystem(8, 1, [](items::AirSystemData& a) {
        PerZone(a);
        a.Zone(1).SetOccHeatingSetpoint(70);
    });
    FormDriver e = Ed();
    e.Focus("QZTChkBx1", 16);
    EXPECT_EQ(e.ListContents("cmbZoneSupplyMinAirflowSpec"),
              (Strings{"L/s", "L/s/m²", "L/s/person", "Percent", "ACH"}));
    e.Select("cmbZoneSupplyTerminalType", "VAV Box");
    e.Select("cmbZoneSupplyTerminalType", "Series FPMBX with Reheat");
    EXPECT_EQ(e.Text("txtZoneSupplyTemp"), "43.3");
    e.Select("cmbZoneSupplyMinAirflowSpec", "L/s");
    e.EnterText("txtZoneSupplyMinAirflow", "100");
    e.Select("cmbZoneTotalFanStatic", "Total Static");
    e.EnterText("txtZoneFanStatic", "125");
    e.EnterText("txtZoneFanEfficiency", "55");
    e.EnterText("txtZoneSupplyTemp", "40");
    e.ToggleMonth("ReheatCoilSchedule", 7);
    e.Focus("QZTChkBx1", 18);
    e.Click("QZTChkBx1", 18);
    e.Select("cmbZoneHtgType", "Baseboard, OAT Control");
    e.EnterText("txtZoneHtgTripTemp", "-5");
    e.ToggleMonth("ZoneUnitHeatSchedule", 1);
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto s = Stored(ed.DataObject()->Index());
    const auto& z = s->Zone(1);
    EXPECT_EQ(z.TerminalType(), SupplyTerminal::SeriesFanPoweredBox);
    EXPECT_EQ(z.MinAirflowSpec(), m44::MinAirflowSpec::Airflow);
    EXPECT_NEAR(z.MinAirflowValue(), 100 / kLpsPerCfm, 1e-3);
    EXPECT_NEAR(z.TerminalFanValue(), 125 / kPaPerInWg, 1e-5);
    EXPECT_FLOAT_EQ(z.TerminalFanEfficiency(), 0.55f);
    EXPECT_NEAR(z.TerminalSupplyTemp(), 40 * 1.8 + 32, 1e-3);
    EXPECT_EQ(ToStored(z.HeatingUnitType()), 1);
    EXPECT_NEAR(z.HeatingUnitTripTemp(), -5 * 1.8 + 32, 1e-3);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(s->ZoneComponents().TerminalHeatingAvailable(m), m != 7) << m;
        EXPECT_EQ(s->ZoneComponents().ZoneUnitAvailable(m), m != 1) << m;
    }
}

// Every type, its zones given spaces, a thermostat schedule and (where the type has them)
// a terminal through the panels: saved, reread, and opened and OK'd again unchanged.
TEST_F(TerminalPanelsTest, EveryTypeWithItsZonePanelsReopensUnchanged) {
    StartProgram();
    for (SystemType kind : KindMembers<SystemType>::members) {
        const long type = ToStored(kind);
        frmSystem& ed = NewSystem(
            type, 2, [](items::AirSystemData&) {}, "Type " + std::to_string(type));
        FormDriver e = Ed();
        auto& a = *ed.DataObject();
        if (kind == SystemType::TemperingVentilation) {
            e.SelectTab("SSTab1", 1);
            e.Focus("QZTChkBx1", 9);
            e.Select("cmbVentFanSchedule", "Fan hours");
        }
        long chosen = 0;
        const bool thermostats = (*ed.QZTChkBx1)[14].Visible();
        if ((*ed.QZTChkBx1)[16].Visible()) {
            e.Focus("QZTChkBx1", 16);
            auto& list = e.Get<forms::ComboBox>("cmbZoneSupplyTerminalType");
            if (list.ListCount() > 0) {
                e.SelectIndex("cmbZoneSupplyTerminalType", list.ListCount() - 1);
                chosen = list.ItemData(list.ListCount() - 1);
                EXPECT_EQ(ToStored(a.Zone(1).TerminalType()), chosen) << type;
            }
        }
        e.Click("cmdOK");
        ASSERT_FALSE(ed.IsLoaded()) << "type " << type;
        const std::int16_t index = a.Index();
        auto s = Stored(index);
        EXPECT_EQ(s->General().SystemType(), kind);
        for (int z = 1; z <= s->General().NumberOfZones(); ++z) {
            EXPECT_EQ(s->Zone(z).SpaceCount(), 1) << type;
            EXPECT_EQ(s->Zone(z).SpaceIndex(1), space) << type;
        }
        if (thermostats) {
            EXPECT_EQ(s->ZoneComponents().ThermostatSchedule(), fan) << type;
        }
        if (chosen != 0) {
            EXPECT_EQ(ToStored(s->Zone(1).TerminalType()), chosen) << type;
        }
        ASSERT_NO_FATAL_FAILURE(ExpectReopenedUnchanged(index, "type " + std::to_string(type)));
    }
}

// Every type of a new system, in inch-pound and SI units, with every System Components and
// Zone Components panel opened and every supply terminal its type offers chosen.
class PanelWalkTest : public TerminalPanelsTest {
  protected:
    // Every type of a new system, each tab, each System Components and Zone Components
    // panel and each supply terminal the type offers: `visit` with where it is.
    template <class Visit>
    void EveryPanelOfEveryType(Visit&& visit) {
        for (SystemType kind : KindMembers<SystemType>::members) {
            const long type = ToStored(kind);
            frmSystem& ed = NewSystem(type, 2);
            FormDriver e = Ed();
            int checked = 0;
            auto check = [&](const std::string& where) {
                ++checked;
                visit(ed, "type " + std::to_string(type) + " " + where);
            };
            for (int tab = 0; tab <= 4; ++tab) {
                if (!ed.SSTab1->TabEnabled(tab) || !ed.SSTab1->TabVisible(tab)) continue;
                e.SelectTab("SSTab1", tab);
                check("tab " + std::to_string(tab));
                if (tab != 1 && tab != 2) continue;
                for (int i = 0; i <= 18; ++i) {
                    if (!ed.QZTChkBx1->Element(i) || !(*ed.QZTChkBx1)[i].IsShown()) continue;
                    e.Focus("QZTChkBx1", i);
                    check("panel " + std::to_string(i));
                    if (i != 16) continue;
                    auto& terminals = e.Get<forms::ComboBox>("cmbZoneSupplyTerminalType");
                    for (int t = 0; t < terminals.ListCount(); ++t) {
                        e.SelectIndex("cmbZoneSupplyTerminalType", t);
                        check("terminal " + terminals.List(t));
                    }
                }
            }
            EXPECT_GT(checked, 2) << type;
            e.Click("cmdCancel");
            if (ed.IsLoaded()) ed.Unload();
        }
    }
    void ExpectEveryRangeShownTaken(bool si) {
        StartProgram(si);
        std::set<std::string> seen;
        const auto status = [this] { return std::string(Main().StatusBar1.Panel(1).Text); };
        EveryPanelOfEveryType([&](frmSystem& ed, const std::string& where) {
            for (const std::string& fault : qzt::testing::RangeHintsNotEnforced(ed, status, &seen))
                ADD_FAILURE() << (si ? "SI " : "IP ") << where << ": " << fault;
        });
        EXPECT_GT(seen.size(), 30u);
    }
    // The walk of every numeric box against the table (below), in the unit system asked.
    void ExpectEveryNumericBoxTakesTheTablesLimits(bool si) {
        StartProgram(si);
        LimitWalk walk;
        walk.Si(si);
        for (SystemType kind : KindMembers<SystemType>::members) {
            const long type = ToStored(kind);
            frmSystem& ed = NewSystem(type, 2);
            FormDriver e = Ed();
            // The editor never offers convective panels: a stored one shows its zones' boxes as
            // stored, whether or not the year reads them.
            walk.ShownWhereHeld(kind != SystemType::ConvectiveCoolingHeating);
            const auto check = [&](const std::string& where) {
                walk.Check(
                    ed, *ed.DataObject(),
                    std::string(si ? "SI " : "IP ") + "type " + std::to_string(type) + " " + where);
            };
            for (int tab = 0; tab <= 4; ++tab) {
                if (!ed.SSTab1->TabEnabled(tab) || !ed.SSTab1->TabVisible(tab)) continue;
                e.SelectTab("SSTab1", tab);
                if (tab == 3) e.Check("optSizingMethod", true, 2);
                check("tab " + std::to_string(tab));
                for (int i = 0; i <= 20; ++i) {
                    if (!ed.QZTChkBx1->Element(i) || !(*ed.QZTChkBx1)[i].IsShown() ||
                        (i <= 18) != (tab == 1 || tab == 2) || (i >= 19) != (tab == 3))
                        continue;
                    e.Focus("QZTChkBx1", i);
                    // A component the type offers, present.
                    if (i <= 12 && (*ed.QZTChkBx1)[i].IsUsable() && (*ed.QZTChkBx1)[i].Value() == 0)
                        e.Click("QZTChkBx1", i);
                    check("panel " + std::to_string(i));
                    if (i != 16) continue;
                    auto& terminals = e.Get<forms::ComboBox>("cmbZoneSupplyTerminalType");
                    for (int t = 0; t < terminals.ListCount(); ++t) {
                        e.SelectIndex("cmbZoneSupplyTerminalType", t);
                        check("terminal " + terminals.List(t));
                    }
                }
            }
            e.Click("cmdCancel");
            if (ed.IsLoaded()) ed.Unload();
        }
        for (const std::string& fault : walk.Faults()) ADD_FAILURE() << fault;
        EXPECT_GT(walk.Checked(), 500);
    }
    void ExpectEveryUnitNamed(bool si) {
        StartProgram(si);
        int boxes = 0;
        EveryPanelOfEveryType([&](frmSystem& ed, const std::string& where) {
            ++boxes;
            for (const std::string& fault : qzt::testing::ValueBoxesWithoutUnitText(ed))
                ADD_FAILURE() << (si ? "SI " : "IP ") << where << ": " << fault;
        });
        EXPECT_GT(boxes, 17 * 3);
    }
};

// A new system of every type names the unit of every value box it shows, on every panel and
// with every supply terminal its type offers: its defaults are in units its lists offer (a
// constant-volume type's minimum airflow is no percentage of a varying supply).
TEST_F(PanelWalkTest, EveryValueBoxOfEveryPanelNamesItsUnitInIp) { ExpectEveryUnitNamed(false); }

TEST_F(PanelWalkTest, EveryValueBoxOfEveryPanelNamesItsUnitInSi) { ExpectEveryUnitNamed(true); }

// The limits the status bar shows for each ranged box of every panel of every type are the
// limits the box takes, in inch-pound and SI units.
TEST_F(PanelWalkTest, EveryRangedBoxOfEveryPanelTakesTheLimitsShownInIp) {
    ExpectEveryRangeShownTaken(false);
}

TEST_F(PanelWalkTest, EveryRangedBoxOfEveryPanelTakesTheLimitsShownInSi) {
    ExpectEveryRangeShownTaken(true);
}

// Every numeric box of every panel of every type, with each component the type offers ticked on,
// every supply terminal chosen and the user's own sizing, takes its limits from the table the
// run check holds a stored system to: a box the walk finds with no row, with limits other than
// its row's (a bound taken from another value as the run check takes it), or that the user can
// type where none of its rows holds, fails.
TEST_F(PanelWalkTest, EveryNumericBoxOfEveryPanelTakesItsLimitsFromTheRunChecksTable) {
    ExpectEveryNumericBoxTakesTheTablesLimits(false);
}

TEST_F(PanelWalkTest, EveryNumericBoxOfEveryPanelTakesItsLimitsFromTheRunChecksTableInSi) {
    ExpectEveryNumericBoxTakesTheTablesLimits(true);
}

// A change of type brings the new type's defaults but keeps the thermostat schedule chosen:
// every type, changed to the next one its class lists (two-pipe to four-pipe fan coils among
// them), holds and shows the schedule it had.
TEST_F(TerminalPanelsTest, AChangeOfTypeKeepsTheThermostatSchedule) {
    StartProgram();
    int changes = 0;
    for (SystemType kind : KindMembers<SystemType>::members) {
        const long type = ToStored(kind);
        SCOPED_TRACE(type);
        frmSystem& ed = NewSystem(type, 1);
        FormDriver e = Ed();
        auto& a = *ed.DataObject();
        if (a.ZoneComponents().ThermostatSchedule() != fan) {
            e.Click("cmdCancel");
            continue;
        }
        e.SelectTab("SSTab1", 0);
        const int count = ed.cmbSystemType->ListCount();
        int at = 0;
        for (int i = 0; i < count; ++i)
            if (ed.cmbSystemType->ItemData(i) == type) at = i;
        if (count < 2) {
            e.Click("cmdCancel");
            continue;
        }
        const long next = ed.cmbSystemType->ItemData((at + 1) % count);
        e.SelectIndex("cmbSystemType", (at + 1) % count);
        e.SelectTab("SSTab1", 2);
        ASSERT_EQ(ToStored(a.General().SystemType()), next);
        EXPECT_EQ(a.ZoneComponents().ThermostatSchedule(), fan) << "to type " << next;
        if ((*ed.QZTChkBx1)[14].Visible()) {
            e.Focus("QZTChkBx1", 14);
            EXPECT_EQ(e.Text("cboZoneTStatSched"), "Fan hours") << "to type " << next;
        }
        ++changes;
        e.Click("cmdCancel");
    }
    EXPECT_GT(changes, 5);
}

TEST_F(TerminalPanelsTest, ThermostatScheduleCreatedOrEditedInTheScheduleEditor) {
    StartProgram();
    auto sched = std::make_shared<ScheduleEditorDouble>();
    state->plugins.editors["Sche"] = [sched] { return sched.get(); };
    frmSystem& ed = NewSystem(8, 1);
    FormDriver e = Ed();
    auto& zc = ed.DataObject()->ZoneComponents();
    EXPECT_EQ(zc.ThermostatSchedule(), fan);
    // "<create new schedule>" opens the editor on a new schedule; the stored one stays.
    e.Select("cboZoneTStatSched", "<create new schedule>");
    ASSERT_EQ(sched->opened, std::vector<long>{0});
    EXPECT_EQ(zc.ThermostatSchedule(), fan);
    const std::int16_t night = AddSchedule("Night setback", 1);
    ed.ScheduleDone("Night setback", false);
    EXPECT_EQ(e.Text("cboZoneTStatSched"), "Night setback");
    EXPECT_EQ(zc.ThermostatSchedule(), night);
    // The button edits the schedule chosen; a cancelled edit keeps the choice.
    e.Click("cmdZoneThermostatSchedule");
    EXPECT_EQ(sched->opened, (std::vector<long>{0, night}));
    ed.ScheduleDone("", true);
    EXPECT_EQ(e.Text("cboZoneTStatSched"), "Night setback");
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    EXPECT_EQ(Stored(ed.DataObject()->Index())->ZoneComponents().ThermostatSchedule(), night);
}

}  // namespace
}  // namespace m44::editors::testing
