// The five design boxes of the system sizing panel by system type, central coils, sizing
// mode and whether the system was calculated: editable, locked (empty) or shown but not
// editable, worked from the main window on new systems of every type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/editors/air_system/ZoneTabs.h"
#include "app/editors/air_system/tests/SystemEditorFixture.h"
#include "app/editors/air_system/tests/SystemPicks.h"
#include "platform/items/SystemItems.h"

namespace m44::editors::testing {
namespace {

// U editable, L locked and empty, S shown but not editable.
using States = std::string;
const char* const kBoxes[5] = {"txtSizingCoolTemp", "txtSizingHeatTemp", "txtSizingSupplyAirflow",
                               "txtSizingVentAirflow", "txtSizingHDAirflow"};

class SizingBoxStatesTest : public SystemEditorTest {
  protected:
    bool PickType(frmSystem& ed, long type) {
        FormDriver e = Ed();
        return PickClassAndType(e, ed, type);
    }
    States Read() {
        FormDriver e = Ed();
        States s;
        for (const char* name : kBoxes) {
            auto& b = e.Get<forms::TextBox>(name);
            if (b.Locked())
                s += b.Text().empty() && !b.Enabled() ? 'L' : '?';
            else
                s += b.Enabled() ? 'U' : (b.Text().empty() ? '?' : 'S');
        }
        return s;
    }
};

TEST_F(SizingBoxStatesTest, UserDefinedBoxesByTypeAndCoils) {
    Start();
    Register(true);
    struct Case {
        long type;
        bool cooling, heating;  // the central coils present
        States want;            // cool, heat, supply, ventilation, hot deck
    };
    const Case cases[] = {
        {1, true, true, "UUSUL"},    {1, false, true, "LUSUL"}, {1, true, false, "ULSUL"},
        {2, true, true, "ULSUL"},    {3, true, true, "UUSUL"},  {4, true, true, "UUSUL"},
        {5, true, true, "UUSUL"},    {6, true, true, "LLULL"},  {7, true, true, "ULSLL"},
        {8, true, true, "ULUUL"},    {9, true, true, "UUUUL"},  {10, true, true, "UUUUU"},
        {11, true, true, "UUUUL"},   {12, true, true, "UULLL"}, {12, true, false, "ULLLL"},
        {13, false, true, "LULLL"},  {14, true, true, "UULLL"}, {15, true, true, "UULLL"},
        {16, false, false, "UULLL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + (c.cooling ? " cooling" : "") +
                     (c.heating ? " heating" : ""));
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        ASSERT_TRUE(PickType(ed, c.type));
        e.SelectTab("SSTab1", 3);  // the General tab is stored (type defaults applied)
        auto& a = *ed.DataObject();
        a.CoolingCoil().SetPresent(c.cooling);
        a.HeatingCoil().SetPresent(c.heating);
        ASSERT_EQ(a.SizingData().SizingDataMode(), m44::SizingDataMode::Calculated);
        e.Focus("QZTChkBx1", 19);
        EXPECT_EQ(Read(), "LLLLL") << "computer-generated, never calculated";
        e.Check("optSizingMethod", true, 2);
        e.Focus("QZTChkBx1", 19);
        EXPECT_EQ(Read(), c.want);
        e.Click("cmdCancel");
    }
}

// A calculated system shows its five values, not editable, when opened; back in
// user-defined mode its type decides again.
TEST_F(SizingBoxStatesTest, ACalculatedSystemShowsItsValuesGrey) {
    Start();
    Register(true);
    auto o = qzt::MakeDataObject(*state, 4);
    ASSERT_TRUE(o->New());
    auto& a = dynamic_cast<items::AirSystemData&>(*o);
    a.SetName("Sized");
    a.General().SetEquipmentClass(EquipmentClass::SplitAirHandler);
    a.General().SetSystemType(SystemType::TwoFanDualDuctVAV);
    a.General().SetIsSized(true);
    a.SizingData().SetSizingDataMode(m44::SizingDataMode::Calculated);
    a.SizingData().SetCoolingSupplyTemp(54.5f);
    a.SizingData().SetHeatingSupplyTemp(98.0f);
    a.SizingData().SetSupplyAirflow(4321.0f);
    a.SizingData().SetVentilationAirflow(650.0f);
    a.SizingData().SetHotDeckAirflow(1234.5f);
    ASSERT_TRUE(qzt::SaveItem(*o, 4));
    const auto index = o->Index();
    qzt::CloseObjectDatabase(*o);

    Open("Syst" + std::to_string(index));
    FormDriver e = Ed();
    e.SelectTab("SSTab1", 3);
    e.Focus("QZTChkBx1", 19);
    EXPECT_EQ(Read(), "SSSSS");
    const std::vector<std::string> shown{"54.5", "98.0", "4321.0", "650.0", "1234.5"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(e.Text(kBoxes[i]), shown[static_cast<size_t>(i)]);
    EXPECT_TRUE(e.Enabled("txtChilledWaterDeltaT")) << "editable in both modes";
    EXPECT_TRUE(e.Enabled("txtSizingSafetyHeat"));
    e.Check("optSizingMethod", true, 2);
    EXPECT_EQ(Read(), "UUUUU") << "type 10 in user-defined mode";
    e.Click("cmdCancel");
}

}  // namespace
}  // namespace m44::editors::testing
