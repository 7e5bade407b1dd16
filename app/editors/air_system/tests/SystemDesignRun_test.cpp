// A design-load calculation over what the air-system editor wrote: a project of spaces whose
// only load is constant equipment heat, a VAV system entered through the editor from the main
// window (zones, spaces with multipliers, thermostats, terminals, sizing data), saved, reread
// and calculated for July in both sizing modes; the zone and space airflows checked against
// values worked by hand, the results shown again by the editor.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/editors/Editors.h"
#include "app/editors/air_system/ZoneTabs.h"
#include "app/editors/air_system/tests/SystemEditorFixture.h"
#include "app/editors/air_system/tests/SystemPicks.h"
#include "app/editors/space/frmSpace.h"
#include "app/testing/OfficeProject.h"
#include "engines/design_load/CDesignLoad.h"
#include "platform/db/Database.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/SystemItems.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemTypeDefaults.h"
#include "platform/items/airsystem/AirSystemTypes.h"
#include "platform/runtime/Csv.h"

namespace m44::editors::testing {
namespace {

constexpr double kBtuhPerW = 3.412;  // Btu/h per watt
// Sensible heat of standard air (0.075 lb/ft3, 0.24 Btu/lb F) per cfm and F: 60 x 0.075 x 0.24.
constexpr double kRhoCp = 1.08;

// The text a box of format "######0.0" shows for a value (one decimal, no separators).
std::string OneDecimal(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

class SystemDesignRunTest : public SystemEditorTest {
  protected:
    // A started program with the editor and its zone tabs, July design weather at sea level
    // (14.696 psia), an all-day equipment schedule and an all-day occupied thermostat.
    void StartProject() {
        qzt::EnsureInstallation(root, qzt::DefaultInstallationSources());
        Start();
        qzt::BuildDataFilePaths(*state);
        qzt::PrepareOpenedProject(*state);
        Register(true);
        const auto& p = state->paths;
        items::WeatherData w;
        w.SetDatabase(db::OpenDatabase(p.g_szIndexDb));
        w.SetDesignDataFileName(p.g_szDesignWeatherFile);
        ASSERT_TRUE(w.Load(items::WeatherData::kDesign, 48));
        w.SetCityName("Test City");
        w.SetLatitude(40.0f);
        w.SetLongitude(75.0f);
        w.SetTimeZone(75.0f);
        w.SetElevation(0.0f);
        w.SetBarometricPressure(14.696f);
        w.SetSummerDesignDB(95.0f);
        w.SetSummerCoincidentWB(75.0f);
        w.SetSummerDailyRange(20.0f);
        w.SetWinterDesignDB(10.0f);
        w.SetWinterCoincidentWB(8.0f);
        w.SetFirstDesignMonth(7);
        w.SetLastDesignMonth(7);
        w.RecalcMonthlyTemperatures();
        w.RecalcDesignSolar();
        ASSERT_TRUE(w.Save(items::WeatherData::kDesign));
        always = MakeItem<items::ScheduleData>(8, [](items::ScheduleData& s) {
            s.SetName("Always");
            s.SetScheduleType(ScheduleKind::Fractional);
            for (int p = 1; p <= items::ScheduleData::kProfiles; ++p)
                for (int h = 0; h < 24; ++h) s.SetHourlyValue(p, h, 100);
        });
        occupied = AddSchedule("Occupied", 1);
    }
    // A space whose only load is `wattsPerSqft` of equipment in every hour, 10 ft ceilings,
    // of `weight` lb/ft2, with `oaCfm` of outdoor air (none unless given).
    std::int16_t EquipmentSpace(const std::string& name, float area, float wattsPerSqft,
                                float weight = 70.0f, float oaCfm = 0.0f) {
        return qzt::testing::MakeEquipmentSpace(*state, name, area, wattsPerSqft, always, weight,
                                                oaCfm);
    }
    // A new system named "Lab AHU", a VAV system of chilled-water air handlers with `zones`
    // zones, shown on its zone page.
    static void LabVavOnItsZonePage(FormDriver& e, const std::string& zones) {
        e.EnterText("txtName", "Lab AHU");
        e.Select("cmbEquipClass", "Chilled Water Air Handling Units");
        e.Select("cmbSystemType", "VAV");
        e.EnterText("txtNumZones", zones);
        e.SelectTab("SSTab1", 2);
    }
    // Every zone the same on the zone page: the all-day thermostat at 76 F occupied cooling
    // (85 F unoccupied) and 70 F occupied heating (60 F unoccupied), and VAV boxes without
    // reheat.
    static void SharedThermostatsAndVavBoxes(FormDriver& e) {
        e.Focus("QZTChkBx1", 14);
        e.Select("cboZoneTStatSched", "Occupied");
        e.Check("chkAllZonesSame", true, 0);
        e.EnterText("txtZoneOccCooling", "76");
        e.EnterText("txtZoneUnoccCooling", "85");
        e.EnterText("txtZoneOccHeating", "70");
        e.EnterText("txtZoneUnoccHeating", "60");
        e.Focus("txtZoneThrottling");
        e.Focus("QZTChkBx1", 16);
        e.Check("chkAllZonesSame", true, 1);
        e.Select("cmbZoneSupplyTerminalType", "VAV Box");
    }
    // A new system's zones as its user assigns them on the zone page: Office A to Zone A and,
    // but for the single-zone types, Office B to Zone B; then the thermostat schedule on the
    // thermostat panel. The tempering type has no zone thermostats: its supply fan's panel
    // takes the schedule instead.
    // Induction units are driven by their primary air, which is outdoor air (the design
    // refuses a zone without): the offices as above, asking 150 cfm each, for that type.
    void VentilatedOffices(float weight) {
        EquipmentSpace("Ventilated A", 1000.0f, 2.0f, weight, 150.0f);
        EquipmentSpace("Ventilated B", 1000.0f, 3.0f, weight, 150.0f);
    }
    static void AssignTheOfficesAndThermostat(FormDriver& e, int type,
                                              const std::string& thermostat) {
        const bool single = type == 1 || type == 6;
        const std::string office = type == 7 ? "Ventilated " : "Office ";
        if (!single) e.EnterText("txtNumZones", "2");
        e.SelectTab("SSTab1", 2);
        AssignZone(e, "Zone A", {office + "A"});
        if (!single) {
            e.Click("cmdAssignZoneNext");
            AssignZone(e, "Zone B", {office + "B"});
        }
        if (type == 6) {
            e.SelectTab("SSTab1", 1);
            e.Focus("QZTChkBx1", 9);
            e.Select("cmbVentFanSchedule", thermostat);
        } else {
            e.Focus("QZTChkBx1", 14);
            e.Select("cboZoneTStatSched", thermostat);
        }
    }
    // The system as simulation control loads it (every part).
    std::shared_ptr<items::AirSystemData> LoadSystem(std::int16_t index) {
        auto o = qzt::MakeDataObject(*state, 4);
        EXPECT_TRUE(qzt::LoadItem(*o, 4, index));
        return std::shared_ptr<items::AirSystemData>(
            dynamic_cast<items::AirSystemData*>(o.release()));
    }
    // The calculator's common data as simulation control fills it for a design run.
    std::shared_ptr<designload::CDLCommonData> Common() const {
        return qzt::testing::DesignRunCommon(*state);
    }
    // Runs the calculator for the stored system; on success stores the sized system as
    // simulation control does.
    bool Calculate(std::int16_t index, designload::CDesignLoad& calc,
                   std::shared_ptr<items::AirSystemData>& sys) {
        sys = LoadSystem(index);
        events.clear();
        calc.OnError.Connect(
            [this](const ErrorEventArgs& e) { events += e.Method + " " + e.Description + "\n"; });
        calc.SetAirSystem(sys);
        calc.Setup(Common());
        if (!calc.Calculate()) return false;
        EXPECT_TRUE(qzt::SaveItem(*sys, 4));
        qzt::CloseObjectDatabase(*sys);
        return true;
    }

    std::int16_t always = 0, occupied = 0;
    std::string events;
};

TEST_F(SystemDesignRunTest, VavSizedFromTheEditorsZonesInBothModes) {
    StartProject();
    // Lab A: 500 ft2 at 2 W/ft2; Lab B: 1000 ft2 at 3 W/ft2; Lab C: 500 ft2 at 1 W/ft2.
    EquipmentSpace("Lab A", 500.0f, 2.0f);
    EquipmentSpace("Lab B", 1000.0f, 3.0f);
    const std::int16_t labC = EquipmentSpace("Lab C", 500.0f, 1.0f);

    frmSystem& ed = Open("SystemNew");
    FormDriver e = Ed();
    LabVavOnItsZonePage(e, "2");
    // Zone 1 holds Lab A; zone 2 Lab B and twice Lab C.
    AssignZone(e, "West Labs", {"Lab A"});
    e.Click("cmdAssignZoneNext");
    AssignZone(e, "East Labs", {"Lab B", "Lab C"});
    ASSERT_EQ(e.ListContents("ZoneList1"), (std::vector<std::string>{"Lab B", "Lab C"}));
    EXPECT_TRUE(e.EditMultiplier("ZoneList1", 2, "2"));
    SharedThermostatsAndVavBoxes(e);
    // Computer-generated sizing, each space from its own peak.
    e.SelectTab("SSTab1", 3);
    e.Check("optSizingMethod", true, 1);
    e.Focus("QZTChkBx1", 20);
    e.Select("cmbZoneAirflowSizingMethod", "Peak zone sensible load");
    e.Select("cmbSpaceAirflowSizingMethod", "Individual peak space loads");
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    const std::int16_t index = ed.DataObject()->Index();

    // Hand-worked airflows: each zone's constant equipment heat from 55 F supply air into
    // the 76 F set point, at sea level.
    const double spaceLoad[3] = {1000.0 * kBtuhPerW, 3000.0 * kBtuhPerW, 500.0 * kBtuhPerW};
    const double zoneLoad[2] = {spaceLoad[0], spaceLoad[1] + 2.0 * spaceLoad[2]};
    const double dT = 76.0 - 55.0;
    {
        designload::CDesignLoad calc;
        std::shared_ptr<items::AirSystemData> sys;
        ASSERT_TRUE(Calculate(index, calc, sys)) << events;
        ASSERT_EQ(sys->CoolingCoil().DesignValue(), 55.0f) << "the type's default coil";
        ASSERT_EQ(sys->SupplyDuct().LeakagePercent(), 0);
        EXPECT_TRUE(sys->General().IsSized());
        for (int z = 1; z <= 2; ++z) {
            // 3,412 / (1.08 x 21) = 150.44 CFM; (10,236 + 2 x 1,706) / 22.68 = 601.76 CFM.
            const double cfm = zoneLoad[z - 1] / (kRhoCp * dT);
            EXPECT_NEAR(sys->ZoneSizing(z).SupplyAirflow() / cfm, 1.0, 0.001) << z;
            // The VAV box's default minimum: 30 % of the design airflow.
            EXPECT_NEAR(sys->ZoneSizing(z).MinimumAirflow() / (0.3 * cfm), 1.0, 0.001) << z;
        }
        // Constant loads peak together: the fan moves the zones' sum (no duct leakage).
        EXPECT_NEAR(
            sys->SizingData().SupplyAirflow() / ((zoneLoad[0] + zoneLoad[1]) / (kRhoCp * dT)), 1.0,
            0.001);
        // Each space of zone 2 from its own peak: 451.32 CFM and 75.22 CFM.
        EXPECT_NEAR(calc.DLZone(2)->DLSpace(1)->Space()->AirFlow() / (spaceLoad[1] / (kRhoCp * dT)),
                    1.0, 0.001);
        EXPECT_NEAR(calc.DLZone(2)->DLSpace(2)->Space()->AirFlow() / (spaceLoad[2] / (kRhoCp * dT)),
                    1.0, 0.001);
        // The design day went through the system simulation: every July hour the system
        // removes the equipment heat of both zones (Lab C counted twice), from air leaving
        // the coil at the sizing supply temperature.
        for (std::int16_t h = 0; h < 24; ++h) {
            const auto r = calc.DLAir()->SystemClgLoads(7, h)->Struct();
            EXPECT_NEAR(r.ZoneSensCond / (zoneLoad[0] + zoneLoad[1]), 1.0, 0.005) << h;
            EXPECT_NEAR(calc.SPAir()->SPAirClg(7, h)->Struct().CoolCoilDB, 55.0, 0.05) << h;
        }
        // The coil's airflow at its peak is below the zones' design sum: on the design day
        // the thermostats throttle. With the default range R = 1.5 F, each box extracts
        // linearly from its 30 % minimum at 76 F (0.3 x 21 V k) to its design airflow at
        // 77.5 F (22.5 V k); the load 21 V k is met x = 14.7 x 1.5 / (14.7 + 1.5) = 1.3611 F
        // above the set point, where the box passes V x 21 / 22.3611. Both zones alike:
        // 752.20 x 21 / 22.3611 = 706.42 CFM, and both zones inside their range.
        const double R = sys->Zone(1).ThrottlingRange();
        ASSERT_EQ(R, 1.5) << "the zones' default throttling range";
        const double x = 0.7 * dT * R / (0.7 * dT + R);
        const double designSum = (zoneLoad[0] + zoneLoad[1]) / (kRhoCp * dT);
        const auto& ss = calc.SSAir()->Struct();
        EXPECT_NEAR(ss.CoolCoilMaxCFM / designSum, 1.0, 0.001);
        EXPECT_NEAR(ss.CoolCoilCFM / (designSum * dT / (dT + x)), 1.0, 0.001);
        EXPECT_NEAR(ss.CoolCoilCFM, 706.42, 0.1);
        EXPECT_EQ(ss.NumZonesOK, 2);
        for (int z = 1; z <= 2; ++z)
            EXPECT_NEAR(calc.HLZone(z)->HLZoneClg(7, 15)->DB(), 76.0 + x, 0.02) << z;
    }

    // Reopened: the calculated values are shown, grey; then user-defined sizing is typed.
    frmSystem& sized = Open("Syst" + std::to_string(index));
    FormDriver r = Ed();
    r.SelectTab("SSTab1", 3);
    r.Focus("QZTChkBx1", 19);
    const auto stored = Stored(index);
    EXPECT_EQ(r.Text("txtSizingSupplyAirflow"), OneDecimal(stored->SizingData().SupplyAirflow()));
    EXPECT_EQ(r.Text("txtSizingSupplyAirflow"),
              OneDecimal((zoneLoad[0] + zoneLoad[1]) / (kRhoCp * dT)));
    EXPECT_EQ(r.Text("txtSizingCoolTemp"), "55.0");
    for (const char* box : {"txtSizingCoolTemp", "txtSizingSupplyAirflow", "txtSizingVentAirflow"})
        EXPECT_FALSE(r.Enabled(box)) << box;
    EXPECT_TRUE(r.Enabled("txtChilledWaterDeltaT"));
    r.Focus("QZTChkBx1", 20);
    EXPECT_EQ(r.Text("txtSizingSupplyAir", 0), OneDecimal(zoneLoad[0] / (kRhoCp * dT)));
    EXPECT_EQ(r.Text("txtSizingSupplyAir", 1), OneDecimal(zoneLoad[1] / (kRhoCp * dT)));
    EXPECT_FALSE(r.Enabled("txtSizingSupplyAir", 0));

    r.Check("optSizingMethod", true, 2);
    r.Focus("QZTChkBx1", 19);
    r.EnterText("txtSizingCoolTemp", "57");
    r.EnterText("txtSizingSupplyAirflow", "1200");
    r.Focus("txtSizingCoolTemp");
    r.Focus("QZTChkBx1", 20);
    r.EnterText("txtSizingSupplyAir", "400", 0);
    r.EnterText("txtSizingSupplyAir", "800", 1);
    r.Focus("cmbZoneAirflowSizingMethod");
    r.Select("cmbSpaceAirflowSizingMethod", "Zone CFM/ft²");
    r.Click("cmdOK");
    ASSERT_FALSE(sized.IsLoaded());
    {
        designload::CDesignLoad calc;
        std::shared_ptr<items::AirSystemData> sys;
        ASSERT_TRUE(Calculate(index, calc, sys)) << events;
        EXPECT_EQ(sys->SizingData().SizingDataMode(), m44::SizingDataMode::UserModified);
        // The typed airflows stand; the minimums are 30 % of them.
        EXPECT_FLOAT_EQ(sys->ZoneSizing(1).SupplyAirflow(), 400.0f);
        EXPECT_FLOAT_EQ(sys->ZoneSizing(2).SupplyAirflow(), 800.0f);
        EXPECT_NEAR(sys->ZoneSizing(1).MinimumAirflow(), 120.0, 0.01);
        EXPECT_NEAR(sys->ZoneSizing(2).MinimumAirflow(), 240.0, 0.01);
        EXPECT_FLOAT_EQ(sys->SizingData().SupplyAirflow(), 1200.0f);
        // Zone 2's 800 CFM shared by floor area: Lab B 1000 of 2000 ft2, each Lab C 500.
        EXPECT_NEAR(calc.DLZone(1)->DLSpace(1)->Space()->AirFlow(), 400.0, 0.01);
        EXPECT_NEAR(calc.DLZone(2)->DLSpace(1)->Space()->AirFlow(), 400.0, 0.01);
        EXPECT_NEAR(calc.DLZone(2)->DLSpace(2)->Space()->AirFlow(), 200.0, 0.01);
        // The design day ran on the typed 57 F supply air, removing the same heat.
        for (std::int16_t h = 0; h < 24; ++h) {
            const auto rec = calc.DLAir()->SystemClgLoads(7, h)->Struct();
            EXPECT_NEAR(rec.ZoneSensCond / (zoneLoad[0] + zoneLoad[1]), 1.0, 0.005) << h;
            EXPECT_NEAR(calc.SPAir()->SPAirClg(7, h)->Struct().CoolCoilDB, 57.0, 0.05) << h;
        }
    }

    // Deleting one of its spaces from the main window names the system.
    auto d = Driver();
    d.ClickNode("TreeView1", "Spac");
    const std::string key = "Spac" + std::to_string(labC);
    d.ClickItem("ListView1", key);
    Boxes().Expect("Delete Lab C?", vbYes).Expect("is used by", vbNo);
    d.ChooseMenu("mnuEditDelete");
    ASSERT_FALSE(Boxes().History().empty());
    EXPECT_EQ(Boxes().History().back().prompt,
              "'Lab C' is used by 1 air system (Lab AHU).\r\nThat air system will refer to an "
              "item that no longer exists.  Delete it anyway?");
    EXPECT_NE(Main().ListView1.FindKey(key), nullptr) << "No keeps the space";
}

// A sized and simulated system shows "Sizing Invalidated" and "Simulation Invalidated" in the
// main window's list as soon as its editor closes with OK, and again after one of its spaces
// is saved.
TEST_F(SystemDesignRunTest, TheListShowsInvalidatedResultsAtOnce) {
    StartProject();
    const std::int16_t lab = EquipmentSpace("Lab A", 500.0f, 2.0f);
    frmSystem& ed = Open("SystemNew");
    FormDriver e = Ed();
    LabVavOnItsZonePage(e, "1");
    AssignZone(e, "Labs", {"Lab A"});
    SharedThermostatsAndVavBoxes(e);
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    const std::int16_t index = ed.DataObject()->Index();
    const std::string key = "Syst" + std::to_string(index);

    // As after a run: calculated and unchanged.
    auto upToDate = [&] {
        auto d = db::OpenDatabase(state->paths.g_szIndexDb);
        d->Execute(
            "UPDATE AirSystemIndex SET bSized = ?, bSimulated = ?, bDesHasChanged = ?, "
            "bSimHasChanged = ? WHERE nIndex = ?",
            {db::Value(true), db::Value(true), db::Value(false), db::Value(false),
             db::Value(static_cast<long>(index))},
            db::dbFailOnError);
        EXPECT_EQ(d->RecordsAffected(), 1);
        d->Close();
    };
    auto status = [&]() -> std::pair<std::string, std::string> {
        const auto* row = Main().ListView1.FindKey(key);
        if (!row) return {};
        return {row->SubItems(2), row->SubItems(3)};
    };
    const std::pair<std::string, std::string> invalidated{"Sizing Invalidated",
                                                          "Simulation Invalidated"};
    upToDate();
    auto d = Driver();
    d.ClickNode("TreeView1", "Spac");
    d.ClickNode("TreeView1", "Syst");
    EXPECT_EQ(status(), (std::pair<std::string, std::string>{"Sized", "Simulated"}));
    // OK with nothing changed marks nothing; an edit does, and the list shows it at once.
    frmSystem& same = Open(key);
    Ed().Click("cmdOK");
    ASSERT_FALSE(same.IsLoaded());
    EXPECT_EQ(status(), (std::pair<std::string, std::string>{"Sized", "Simulated"}))
        << "the list after the editor's OK with nothing changed";
    frmSystem& again = Open(key);
    Ed().EnterText("txtName", "Lab AHU 2");
    Ed().Click("cmdOK");
    ASSERT_FALSE(again.IsLoaded());
    EXPECT_EQ(status(), invalidated) << "the list after the editor's OK";

    // One of its spaces saved (as the space editor saves it): the systems' list shows it.
    upToDate();
    d.ClickNode("TreeView1", "Spac");
    d.ClickNode("TreeView1", "Syst");
    EXPECT_EQ(status(), (std::pair<std::string, std::string>{"Sized", "Simulated"}));
    {
        auto o = qzt::MakeDataObject(*state, 3);
        ASSERT_TRUE(o->Load(lab));
        dynamic_cast<items::SpaceData&>(*o).Equipment().SetEquipmentWattage(1.0f);
        ASSERT_TRUE(qzt::SaveItem(*o, 3));
        qzt::CloseObjectDatabase(*o);
    }
    d.ClickNode("TreeView1", "Spac");
    d.ClickNode("TreeView1", "Syst");
    EXPECT_EQ(status(), invalidated) << "the list after a space was saved";
}

// The ground floor made as an engineer makes it: a space with a horizontal roof row, entered
// in the space editor, designs; its roof row set back to "not used" (the area and the roof
// type stay in the row, greyed) and, again, with the roof type then set to "(none)": the
// system still designs, with no roof load, as a space that never had the roof.
TEST_F(SystemDesignRunTest, ARoofRowSetBackToNotUsedStillDesigns) {
    StartProject();
    MakeItem<items::RoofData>(10, [](items::RoofData& r) { r.SetName("Office Roof"); });
    auto* spaces = dynamic_cast<SpaceEditorSlot*>(state->plugins.editors.at("Spac")());
    ASSERT_NE(spaces, nullptr);
    auto openSpace = [&](const std::string& key) -> frmSpace& {
        auto d = Driver();
        d.ClickNode("TreeView1", "Spac");
        d.ClickItem("ListView1", key);
        d.DblClickItem("ListView1", key);
        return *spaces->Current();
    };
    const std::int16_t office = EquipmentSpace("Office", 1000.0f, 2.0f);
    const std::string key = "Spac" + std::to_string(office);

    frmSystem& ed = Open("SystemNew");
    FormDriver e = Ed();
    e.EnterText("txtName", "Ground floor");
    e.Select("cmbEquipClass", "Packaged Rooftop Units");
    e.Select("cmbSystemType", items::FindAirSystemType(1)->editor);
    e.SelectTab("SSTab1", 2);
    AssignZone(e, "Offices", {"Office"});
    e.Focus("QZTChkBx1", 14);
    e.Select("cboZoneTStatSched", "Occupied");
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    const std::int16_t system = ed.DataObject()->Index();

    struct Step {
        const char* what;
        std::function<void(FormDriver&)> edit;
        float roofArea;  // ft2 the design counts
    };
    const Step steps[] = {
        {"no roof", [](FormDriver&) {}, 0.0f},
        {"roof row 1 H", [](FormDriver& s) { s.Select("cmbRoofExposure", "H", 1); }, 1000.0f},
        {"set back to not used", [](FormDriver& s) { s.Select("cmbRoofExposure", "not used", 1); },
         0.0f},
        {"and its roof type (none)",
         [](FormDriver& s) {
             s.Focus("cmbRoofExposure", 1);
             s.Select("cmbRoofType", "(none)");
         },
         0.0f},
    };
    float noRoofHeating = -1.0f;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        frmSpace& sp = openSpace(key);
        FormDriver s(sp);
        s.SelectTab("SSTab1", 3);
        st.edit(s);
        s.Click("cmdOK");
        ASSERT_FALSE(sp.IsLoaded())
            << "OK refused: "
            << (Boxes().History().empty() ? std::string("no message")
                                          : Boxes().History().back().prompt);
        designload::CDesignLoad calc;
        std::shared_ptr<items::AirSystemData> sys;
        ASSERT_TRUE(Calculate(system, calc, sys)) << events;
        EXPECT_TRUE(sys->General().IsSized());
        const auto& heating = calc.Tables().SysHtgLoads;
        if (st.roofArea > 0.0f) {
            EXPECT_GT(heating.RoofHtgSens, 0.0f);
        } else {
            EXPECT_EQ(heating.RoofHtgSens, 0.0f);
            if (noRoofHeating < 0.0f) noRoofHeating = heating.TotHtgSens;
            EXPECT_EQ(heating.TotHtgSens, noRoofHeating) << "as the space that never had a roof";
        }
    }
}

// Every type made in the editor as a user makes it: the equipment class and the type chosen
// from their lists, the zone count typed (one zone for the single-zone types), each zone given
// one office whose only load is constant equipment heat, the all-day thermostat chosen, OK.
// The stored system then goes through the design calculation: it succeeds and sizes the
// system, and where the type sizes supply air from load each zone's airflow carries its
// equipment heat from the type's supply air temperature into its set point,
// cfm = Q / (1.08 dT) at sea level.
class EditorTypes : public SystemDesignRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(EditorTypes, DesignedAsTheEditorStoresIt) {
    const int type = GetParam();
    StartProject();
    EquipmentSpace("Office A", 1000.0f, 2.0f);
    EquipmentSpace("Office B", 1000.0f, 3.0f);
    VentilatedOffices(70.0f);
    const bool single = type == 1 || type == 6;
    const int zones = single ? 1 : 2;
    const char* equipmentClass = type >= 12 ? "Terminal Units"
                                 : type == 1 || type == 2 || type == 11
                                     ? "Packaged Rooftop Units"
                                     : "Chilled Water Air Handling Units";

    frmSystem& ed = Open("SystemNew");
    FormDriver e = Ed();
    e.EnterText("txtName", "Type " + std::to_string(type));
    e.Select("cmbEquipClass", equipmentClass);
    e.Select("cmbSystemType",
             type == 17 ? "Convective Cooling & Heating" : items::FindAirSystemType(type)->editor);
    AssignTheOfficesAndThermostat(e, type, "Occupied");
    // The type's coils, as its type defaults give them: a terminal-unit system shows its
    // units' coils ticked, with their design supply temperatures, on the common data panel.
    items::AirSystemData want;
    items::ApplyTypeDefaults(
        want, ReadCsvFile(qzt::DefaultInstallationSources().itemsData + "/airsystem_types.csv"),
        type);
    if (type >= 12) {
        e.Focus("QZTChkBx1", 15);
        const bool cool = want.CoolingCoil().Present(), heat = want.HeatingCoil().Present();
        EXPECT_EQ(e.Get<forms::ChecklistEntry>("chkCoolingCoil").Value(), cool ? 1 : 0);
        EXPECT_EQ(e.Get<forms::ChecklistEntry>("chkHeatingCoil").Value(), heat ? 1 : 0);
        if (type != 17) {
            EXPECT_EQ(e.Text("txtTermCoolSupplyTemp").empty(), !cool);
            EXPECT_EQ(e.Text("txtTermHeatSupplyTemp").empty(), !heat);
        }
    }
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded()) << "OK refused: "
                                << (Boxes().History().empty() ? std::string("no message")
                                                              : Boxes().History().back().prompt);
    const std::int16_t index = ed.DataObject()->Index();

    // A new system of a type has that type's coils, as its type defaults give them (a
    // fan-coil system's cooling and heating coils are its units' coils).
    {
        const auto stored = LoadSystem(index);
        EXPECT_EQ(stored->CoolingCoil().Present(), want.CoolingCoil().Present()) << "cooling coil";
        EXPECT_EQ(stored->HeatingCoil().Present(), want.HeatingCoil().Present()) << "heating coil";
        qzt::CloseObjectDatabase(*stored);
    }

    designload::CDesignLoad calc;
    std::shared_ptr<items::AirSystemData> sys;
    ASSERT_TRUE(Calculate(index, calc, sys)) << events;
    EXPECT_TRUE(sys->General().IsSized());
    EXPECT_EQ(ToStored(sys->General().SystemType()), type);
    ASSERT_EQ(sys->General().NumberOfZones(), zones);
    const std::set<int> byLoad = {1, 2, 3, 4, 5, 8, 9, 11};
    if (byLoad.count(type)) {
        const double watts[2] = {2000.0, 3000.0};
        for (int z = 1; z <= zones; ++z) {
            const double dT =
                sys->Zone(z).OccCoolingSetpoint() - sys->SizingData().CoolingSupplyTemp();
            const double cfm = watts[z - 1] * kBtuhPerW / (kRhoCp * dT);
            EXPECT_NEAR(sys->ZoneSizing(z).SupplyAirflow() / cfm, 1.0, 0.002) << "zone " << z;
        }
    }
}
INSTANTIATE_TEST_SUITE_P(AllTypes, EditorTypes, ::testing::Range(1, 18),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Type" + std::to_string(i.param);
                         });

// The thermostat check of the sizing summary on systems the editor makes: each equipment class
// the editor lists, each system type it then lists, with the zones' thermostat occupied around
// the clock and with an office thermostat that lets them float at night; everything else as the
// editor makes a new system. Each zone holds a light office (30 lb/ft2) whose only load is
// constant equipment heat, so that the floated zone's morning pull-down is its peak and the
// sizing holds it at its limit exactly then. Wherever the summary shows the check (a central
// cooling coil that carried a load), the program's own sizing passes it: "n of n OK" beside a
// deviation of 0.0.
class EditorClasses : public SystemDesignRunTest,
                      public ::testing::WithParamInterface<EquipmentClass> {};

TEST_P(EditorClasses, EveryTypeTheEditorListsPassesItsThermostatCheck) {
    const EquipmentClass cls = GetParam();
    StartProject();
    MakeItem<items::ScheduleData>(8, [](items::ScheduleData& s) {
        s.SetName("Office Hours");
        s.SetScheduleType(ScheduleKind::FanThermostat);
        for (int p = 1; p <= items::ScheduleData::kProfiles; ++p)
            for (int h = 0; h < 24; ++h) s.SetHourlyValue(p, h, h >= 7 && h < 19 ? 1 : 0);
    });
    app::GetScheduleType(state->input, 0, {}, true);
    EquipmentSpace("Office A", 1000.0f, 2.0f, 30.0f);
    EquipmentSpace("Office B", 1000.0f, 3.0f, 30.0f);
    VentilatedOffices(30.0f);
    // The class as the user picks it from the editor's list, and the types it then lists.
    const auto pickClass = [&](FormDriver& e) {
        const auto& list = e.Get<forms::ComboBox>("cmbEquipClass");
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.ItemData(i) == ToStored(cls)) {
                e.Select("cmbEquipClass", list.List(i));
                return true;
            }
        return false;
    };
    std::vector<std::pair<std::string, int>> types;
    {
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        ASSERT_TRUE(pickClass(e)) << "the editor lists the class";
        const auto& list = e.Get<forms::ComboBox>("cmbSystemType");
        for (int i = 0; i < list.ListCount(); ++i)
            types.emplace_back(list.List(i), static_cast<int>(list.ItemData(i)));
        ed.Unload();
    }
    ASSERT_FALSE(types.empty());
    int made = 0, checked = 0;
    for (const auto& [typeName, type] : types) {
        for (const char* thermostat : {"Occupied", "Office Hours"}) {
            SCOPED_TRACE(typeName + ", thermostat " + thermostat);
            const bool single = type == 1 || type == 6;
            const int zones = single ? 1 : 2;
            frmSystem& ed = Open("SystemNew");
            FormDriver e = Ed();
            e.EnterText("txtName", "System " + std::to_string(++made));
            ASSERT_TRUE(pickClass(e));
            e.Select("cmbSystemType", typeName);
            AssignTheOfficesAndThermostat(e, type, thermostat);
            e.Click("cmdOK");
            ASSERT_FALSE(ed.IsLoaded())
                << "OK refused: "
                << (Boxes().History().empty() ? std::string("no message")
                                              : Boxes().History().back().prompt);
            designload::CDesignLoad calc;
            std::shared_ptr<items::AirSystemData> sys;
            ASSERT_TRUE(Calculate(ed.DataObject()->Index(), calc, sys)) << events;
            ASSERT_EQ(sys->General().NumberOfZones(), zones);
            const auto& ss = calc.SSAir()->Struct();
            if (!ss.CoolCoilUsed || !(ss.CoolCoilTot > 0.0f)) continue;  // no check shown
            ++checked;
            std::string at;
            for (int z = 1; z <= zones && ss.CoolCoilMonth >= 1; ++z)
                at += " zone " + std::to_string(z) + " " +
                      std::to_string(
                          calc.HLZone(z)->HLZoneClg(ss.CoolCoilMonth, ss.CoolCoilHour)->DB()) +
                      " F";
            EXPECT_EQ(ss.NumZonesOK, zones) << "deviation " << ss.MaxZoneTempDev << at;
            EXPECT_EQ(ss.MaxZoneTempDev, 0.0f) << at;
        }
    }
    // A central class shows the check on every type with a central cooling coil.
    if (IsCentralClass(cls)) {
        EXPECT_GT(checked, 0);
    }
}
INSTANTIATE_TEST_SUITE_P(EditorsList, EditorClasses,
                         ::testing::ValuesIn(KindMembers<EquipmentClass>::members),
                         [](const ::testing::TestParamInfo<EquipmentClass>& i) {
                             return "Class" + std::to_string(ToStored(i.param));
                         });

}  // namespace
}  // namespace m44::editors::testing
