// The air-system editor's Sizing Data tab from the main window: the system sizing boxes by
// mode and type, the zone sizing grid (cell locks, arrow keys over 12 zones, the sum of the
// zone airflows through the duct leakage, the terminal fan bound), and the checks on OK.
#include <gtest/gtest.h>

#include <string>

#include "app/editors/air_system/ZoneTabs.h"
#include "app/editors/air_system/tests/SystemEditorFixture.h"
#include "platform/items/SystemItems.h"

namespace m44::editors::testing {
namespace {

constexpr int kDown = 40, kUp = 38, kRight = 39;

TEST(ReplaceRangeMax, WritesTheNewMaximumInTheTagsFormat) {
    EXPECT_EQ(ReplaceRangeMax("1,9999999/######0.0", 800), "1,800.0/######0.0");
    EXPECT_EQ(ReplaceRangeMax("1,800.0/######0.0", 650), "1,650.0/######0.0");
    EXPECT_EQ(ReplaceRangeMax("1,9999999/######0.0", 0), "1,0.0/######0.0");
    EXPECT_EQ(ReplaceRangeMax("1,9999999/######0.0", 1234567.25), "1,1234567.3/######0.0");
    EXPECT_EQ(ReplaceRangeMax("   ", 5), "");
    EXPECT_EQ(ReplaceRangeMax("", 5), "");
}

class SizingTabTest : public SystemEditorTest {
  protected:
    // A new system of `type` (offered by class `cls`) with `zones` named zones, one space
    // each and a fan/thermostat schedule, so that only the Sizing Data tab can stop OK.
    frmSystem& NewSystem(const char* cls, long type, int zones) {
        Start();
        Register(true);
        const auto space = AddSpace("Office");
        const auto fan = AddSchedule("Fan hours", 1);
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.EnterText("txtName", "Sized");
        e.Select("cmbEquipClass", cls);
        int row = -1;
        for (int i = 0; i < ed.cmbSystemType->ListCount(); ++i)
            if (ed.cmbSystemType->ItemData(i) == type) row = i;
        EXPECT_GE(row, 0);
        e.SelectIndex("cmbSystemType", row);
        e.EnterText("txtNumZones", std::to_string(zones));
        e.SelectTab("SSTab1", 1);  // the General tab is stored (type defaults applied)
        auto& a = *ed.DataObject();
        for (int z = 1; z <= zones; ++z) {
            a.Zone(z).SetSpaceIndex(space, 1);
            a.Zone(z).SetSpaceMultiplier(1, 1);
        }
        a.ZoneComponents().SetThermostatSchedule(fan);
        return ed;
    }
    static void UserDefined(FormDriver& e) {
        e.SelectTab("SSTab1", 3);
        e.Check("optSizingMethod", true, 2);
        e.Focus("QZTChkBx1", 20);
    }
    static void TypeCell(FormDriver& e, const char* column, int row, const std::string& text) {
        e.EnterText(column, text, row);
        e.Focus("cmbZoneAirflowSizingMethod");
    }
};

TEST_F(SizingTabTest, ZoneAirflowsSumThroughTheLeakageForTypeSeven) {
    frmSystem& ed = NewSystem("Chilled Water Air Handling Units", 7, 2);
    auto& a = *ed.DataObject();
    a.SupplyDuct().SetLeakagePercent(5);
    FormDriver e = Ed();
    UserDefined(e);
    TypeCell(e, "txtSizingSupplyAir", 0, "400");
    TypeCell(e, "txtSizingSupplyAir", 1, "600");
    // 1000 CFM / (1 - 0.05) = 1052.6316 CFM; type 7 ventilates with the same airflow.
    EXPECT_NEAR(a.SizingData().SupplyAirflow(), 1000.0 / 0.95, 0.01);
    EXPECT_NEAR(a.SizingData().VentilationAirflow(), 1052.63, 0.01);
    a.SupplyDuct().SetLeakagePercent(0);
    TypeCell(e, "txtSizingSupplyAir", 1, "600");
    EXPECT_FLOAT_EQ(a.SizingData().SupplyAirflow(), 1000.0f);
    // Back on the system panel, the sum is shown, grey (it follows from the zones).
    e.Focus("QZTChkBx1", 19);
    EXPECT_EQ(e.Text("txtSizingSupplyAirflow"), "1000.0");
    EXPECT_FALSE(e.Enabled("txtSizingSupplyAirflow"));
}

TEST_F(SizingTabTest, VavSupplyAirflowBoundsTheFanBoxAndIsNotSummed) {
    frmSystem& ed = NewSystem("Packaged Rooftop Units", 8, 2);
    auto& a = *ed.DataObject();
    a.Zone(1).SetTerminalType(
        SupplyTerminal::ParallelFanPoweredBox);  // parallel fan-powered box with reheat
    a.Zone(1).SetHasReheatCoil(true);
    a.Zone(2).SetTerminalType(SupplyTerminal::Diffuser);
    a.Zone(2).SetHasReheatCoil(false);
    a.Zone(2).SetHeatingUnitType(ZoneHeatingUnit::None);
    a.ZoneSizing(2).SetTerminalFanAirflow(77.0f);
    a.ZoneSizing(2).SetSupplyAirflow(300.0f);
    a.CoolingCoil().SetDesignValueSpec(m44::CoilDesignValueSpec::SupplyTemperature);
    a.CoolingCoil().SetDesignValue(57.0f);
    a.SizingData().SetCoolingSupplyTemp(0.0f);
    a.SizingData().SetSupplyAirflow(5000.0f);
    FormDriver e = Ed();
    UserDefined(e);
    // Zone 1's fan cell is open, zone 2's (a VAV box) locked and empty, its value kept.
    EXPECT_TRUE(e.Enabled("txtTermCFM", 0));
    EXPECT_FALSE(e.Enabled("txtTermCFM", 1));
    EXPECT_EQ(e.Text("txtTermCFM", 1), "");
    EXPECT_FALSE(e.Enabled("txtSizingZoneHtg", 1));
    EXPECT_TRUE(e.Enabled("txtSizingReheatCoil", 0));
    EXPECT_FALSE(e.Enabled("txtSizingSupplyAir", 2)) << "row 3 shows no zone";
    EXPECT_EQ(e.Caption("pnlZone", 2), "");
    TypeCell(e, "txtSizingSupplyAir", 0, "800");
    EXPECT_EQ(ed.Find("txtTermCFM", 0)->Tag(), "1,800.0/######0.0");
    EXPECT_FLOAT_EQ(a.SizingData().SupplyAirflow(), 5000.0f) << "VAV sizes its own airflow";
    EXPECT_FLOAT_EQ(a.ZoneSizing(2).TerminalFanAirflow(), 77.0f);
    // System panel of type 8: cooling defaults to the coil's 57 F, heating locked.
    e.Focus("QZTChkBx1", 19);
    EXPECT_FLOAT_EQ(a.SizingData().CoolingSupplyTemp(), 57.0f);
    EXPECT_EQ(e.Text("txtSizingCoolTemp"), "57.0");
    EXPECT_FALSE(e.Enabled("txtSizingHeatTemp"));
    EXPECT_TRUE(e.Enabled("txtSizingSupplyAirflow"));
    EXPECT_FALSE(e.Enabled("txtSizingHDAirflow"));
    // A fan airflow past the zone's 800 CFM stops OK on the grid.
    e.Focus("QZTChkBx1", 20);
    TypeCell(e, "txtTermCFM", 0, "900");
    Boxes().Expect(kSystemValidationErrors);
    e.Click("cmdOK");
    ASSERT_TRUE(ed.IsLoaded());
    EXPECT_EQ(ed.CurrentEntry(3), 20);
    EXPECT_TRUE(e.IsRed("txtTermCFM", 0));
    TypeCell(e, "txtTermCFM", 0, "700");
    e.Focus("QZTChkBx1", 19);
    e.EnterText("txtSizingSafetyCoolSens", "15");
    e.Focus("txtSizingSafetyCoolLat");
    EXPECT_EQ(e.Text("txtSizingSafetyCoolSens"), "15");
    EXPECT_FLOAT_EQ(a.SafetyFactors().CoolingSensiblePercent(), 0.15f);
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto s = Stored(ed.DataObject()->Index());
    EXPECT_EQ(s->SizingData().SizingDataMode(), m44::SizingDataMode::UserModified);
    EXPECT_FLOAT_EQ(s->ZoneSizing(1).SupplyAirflow(), 800.0f);
    EXPECT_FLOAT_EQ(s->ZoneSizing(1).TerminalFanAirflow(), 700.0f);
    EXPECT_FLOAT_EQ(s->SafetyFactors().CoolingSensiblePercent(), 0.15f);
}

TEST_F(SizingTabTest, ArrowKeysWalkATwelveZoneGrid) {
    frmSystem& ed = NewSystem("Packaged Rooftop Units", 8, 12);
    auto& a = *ed.DataObject();
    for (int z = 1; z <= 12; ++z) {
        a.Zone(z).SetTerminalType(SupplyTerminal::Diffuser);
        a.Zone(z).SetHasReheatCoil(z != 3);
        a.Zone(z).SetHeatingUnitType(ZoneHeatingUnit::None);
        a.ZoneSizing(z).SetSupplyAirflow(100.0f * z);
    }
    FormDriver e = Ed();
    UserDefined(e);
    EXPECT_EQ(ed.Find("scrZoneSizing")->TypeName(), std::string("VScrollBar"));
    auto& scr = e.Get<forms::ScrollBar>("scrZoneSizing");
    EXPECT_EQ(scr.Max(), 5);
    // Right from a supply cell skips the locked heating unit cell.
    e.Focus("txtSizingSupplyAir", 0);
    e.KeyCode("txtSizingSupplyAir", kRight, 0, 0);
    EXPECT_EQ(ed.ActiveControl(), ed.Find("txtSizingReheatCoil", 0));
    // Up from row 3 does nothing when row 2's cell is locked (zone 3 has no reheat coil).
    e.Focus("txtSizingReheatCoil", 3);
    e.KeyCode("txtSizingReheatCoil", kUp, 0, 3);
    EXPECT_EQ(ed.ActiveControl(), ed.Find("txtSizingReheatCoil", 3));
    // Down in row 6 scrolls while the grid can move, keeping row 6.
    e.Focus("txtSizingSupplyAir", 6);
    scr.Value(4);
    EXPECT_EQ(e.Caption("pnlZone", 6), a.Zone(11).Name());
    e.KeyCode("txtSizingSupplyAir", kDown, 0, 6);
    EXPECT_EQ(scr.Value(), 5);
    EXPECT_EQ(e.Caption("pnlZone", 6), a.Zone(12).Name());
    EXPECT_EQ(e.Text("txtSizingSupplyAir", 6), "1200.0");
    EXPECT_EQ(ed.ActiveControl(), ed.Find("txtSizingSupplyAir", 6));
    e.KeyCode("txtSizingSupplyAir", kDown, 0, 6);
    EXPECT_EQ(scr.Value(), 5) << "the last zone is in view";
    e.Focus("txtSizingSupplyAir", 0);
    e.KeyCode("txtSizingSupplyAir", kUp, 0, 0);
    EXPECT_EQ(scr.Value(), 4);
    EXPECT_EQ(e.Caption("pnlZone", 0), a.Zone(5).Name());
}

TEST_F(SizingTabTest, ABadValueInZoneNineStopsOkWithTheZoneInView) {
    frmSystem& ed = NewSystem("Packaged Rooftop Units", 8, 10);
    auto& a = *ed.DataObject();
    for (int z = 1; z <= 10; ++z) {
        a.Zone(z).SetTerminalType(SupplyTerminal::Diffuser);
        a.ZoneSizing(z).SetSupplyAirflow(100.0f);
    }
    a.SizingData().SetSupplyAirflow(1000.0f);
    a.ZoneSizing(9).SetSupplyAirflow(0.0f);  // below the 1 CFM minimum
    FormDriver e = Ed();
    UserDefined(e);
    e.Get<forms::ScrollBar>("scrZoneSizing").Value(2);
    Boxes().Expect(kSystemValidationErrors);
    e.Click("cmdOK");
    ASSERT_TRUE(ed.IsLoaded());
    EXPECT_EQ(ed.CurrentEntry(3), 20);
    EXPECT_EQ(e.Get<forms::ScrollBar>("scrZoneSizing").Value(), 2) << "zone 9 is row 6 at 2";
    EXPECT_EQ(e.Caption("pnlZone", 6), a.Zone(9).Name());
    EXPECT_TRUE(e.IsRed("txtSizingSupplyAir", 6));
    TypeCell(e, "txtSizingSupplyAir", 6, "150");
    e.Click("cmdOK");
    EXPECT_FALSE(ed.IsLoaded());
}

}  // namespace
}  // namespace m44::editors::testing
