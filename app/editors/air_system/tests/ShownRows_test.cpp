// Where the air-system editor shows and enables the boxes of the coils' supply resets, the CO2
// differentials and the tempering unit's average zone temperature, for every system type and
// every choice that switches them; and that the run check's table of limits holds exactly the
// boxes the user can type in.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "app/editors/air_system/tests/SystemEditorFixture.h"
#include "app/editors/air_system/tests/SystemPicks.h"
#include "platform/items/airsystem/EditorLimits.h"

namespace m44::editors::testing {
namespace {

using items::EditorLimitId;
using ST = SystemType;

// What each type's frames show the user: whether the rows under its cooling coil's capacity
// control ask a supply reset (VVT's ask its bypass and changeover, induction's its ventilation
// sizing method; the types with no central cooling frame show none), and whether its supply
// fan frame asks the zones' average temperature in place of the zones' thermostats.
struct TypeRows {
    ST type;
    bool coolingReset, averageZoneTemperature;
};
constexpr TypeRows kTypeRows[] = {
    {ST::SingleZoneCAV, true, false},
    {ST::CAVTerminalReheat, true, false},
    {ST::TwoDeckMultizone, true, false},
    {ST::ThreeDeckMultizone, true, false},
    {ST::DualDuctCAV, true, false},
    {ST::TemperingVentilation, false, true},
    {ST::FourPipeInduction, false, false},
    {ST::VAV, true, false},
    {ST::OneFanDualDuctVAV, true, false},
    {ST::TwoFanDualDuctVAV, true, false},
    {ST::VVT, false, false},
    {ST::PackagedDXFanCoil, false, false},
    {ST::SplitDXFanCoil, false, false},
    {ST::WaterSourceHeatPump, false, false},
    {ST::TwoPipeFanCoil, false, false},
    {ST::FourPipeFanCoil, false, false},
    {ST::ConvectiveCoolingHeating, false, false},
};
static_assert(std::size(kTypeRows) == std::size(KindMembers<ST>::members));

// The reset boxes a capacity control asks, by its entry in the list: the supply temperature
// under either reset, the schedule's two outdoor temperatures under the schedule's only.
struct ControlAsks {
    const char* entry;
    bool supply, outdoor;
};
constexpr ControlAsks kControls[] = {
    {"Constant Temp, Fan Cycled", false, false},
    {"Constant Temp, Fan On", false, false},
    {"Cycled or Staged Compressor, Fan On", false, false},
    {"Temp. Reset by Greatest Zone Demand", true, false},
    {"Temp. Reset by Outdoor Air Schedule", true, true},
};
const ControlAsks* AsksOf(const std::string& entry) {
    for (const ControlAsks& c : kControls)
        if (entry == c.entry) return &c;
    return nullptr;
}

constexpr const char* kDemandControl = "Demand Controlled Ventilation";

class ShownRowsTest : public SystemEditorTest {
  protected:
    // Whether the user can type in the box now.
    static bool Typeable(const forms::TextBox& b) {
        return b.IsShown() && b.IsUsable() && !b.Locked();
    }
    bool Holds(EditorLimitId id) const {
        return items::LimitApplies(items::EditorLimitOf(id), *ed_->DataObject());
    }
    // The box is typeable as the type's rows say, and the table holds its limit exactly there.
    void ExpectBox(const forms::TextBox& box, EditorLimitId id, bool expected,
                   const std::string& where) {
        ++checked_;
        EXPECT_EQ(Typeable(box), expected) << box.Name() << ": " << where;
        EXPECT_EQ(Holds(id), Typeable(box)) << box.Name() << "'s limit, " << where;
    }
    bool EntryShown(int i) const { return (*ed_->QZTChkBx1)[i].Visible(); }

    // Every capacity control the cooling coil's list offers, its three reset rows with it.
    void WalkCoolingControls(const TypeRows& rows, const std::string& where) {
        FormDriver e = Ed();
        const EditorLimitId ids[3] = {EditorLimitId::CoolingResetSupplyTemperature,
                                      EditorLimitId::CoolingResetMinOAT,
                                      EditorLimitId::CoolingResetMaxOAT};
        forms::TextBox* const shown[3] = {ed_->txtCoolingMaxTemp, ed_->txtCoolingOATMin,
                                          ed_->txtCoolingOATMax};
        if (!EntryShown(7)) {
            EXPECT_FALSE(rows.coolingReset) << where << ": no cooling frame";
            for (EditorLimitId id : ids) EXPECT_FALSE(Holds(id)) << where << ", no cooling frame";
            return;
        }
        e.Focus("QZTChkBx1", 7);
        if ((*ed_->QZTChkBx1)[7].Value() != 1) e.Click("QZTChkBx1", 7);
        auto& list = e.Get<forms::ComboBox>("cmbCoolingCapacityControl");
        ASSERT_GT(list.ListCount(), 0) << where;
        for (int c = 0; c < list.ListCount(); ++c) {
            e.SelectIndex("cmbCoolingCapacityControl", c);
            const ControlAsks* asks = AsksOf(list.List(c));
            ASSERT_NE(asks, nullptr) << list.List(c);
            const std::string at = where + ", cooling " + list.List(c);
            for (int k = 0; k < 3; ++k)
                ExpectBox(*shown[k], ids[k],
                          rows.coolingReset && (k == 0 ? asks->supply : asks->outdoor), at);
        }
    }
    // Every capacity control the heating coil's list offers: its reset rows show wherever
    // its frame does.
    void WalkHeatingControls(const std::string& where) {
        FormDriver e = Ed();
        const EditorLimitId ids[3] = {EditorLimitId::HeatingResetSupplyTemperature,
                                      EditorLimitId::HeatingResetMinOAT,
                                      EditorLimitId::HeatingResetMaxOAT};
        forms::TextBox* const shown[3] = {ed_->txtHeatingMin, ed_->txtHeatingOATMin,
                                          ed_->txtHeatingOATMax};
        if (!EntryShown(8)) {
            for (EditorLimitId id : ids) EXPECT_FALSE(Holds(id)) << where << ", no heating frame";
            return;
        }
        e.Focus("QZTChkBx1", 8);
        if ((*ed_->QZTChkBx1)[8].Value() != 1) e.Click("QZTChkBx1", 8);
        auto& list = e.Get<forms::ComboBox>("cmbHeatingCapacityControl");
        ASSERT_GT(list.ListCount(), 0) << where;
        for (int c = 0; c < list.ListCount(); ++c) {
            e.SelectIndex("cmbHeatingCapacityControl", c);
            const ControlAsks* asks = AsksOf(list.List(c));
            ASSERT_NE(asks, nullptr) << list.List(c);
            const std::string at = where + ", heating " + list.List(c);
            for (int k = 0; k < 3; ++k)
                ExpectBox(*shown[k], ids[k], k == 0 ? asks->supply : asks->outdoor, at);
        }
    }
    // Every airflow control the ventilation frame offers, demand control last.
    void WalkAirflowControls(const std::string& where) {
        FormDriver e = Ed();
        if (!EntryShown(0)) {
            EXPECT_FALSE(Holds(EditorLimitId::VentilationMaxCO2Differential))
                << where << ", no ventilation frame";
            return;
        }
        e.Focus("QZTChkBx1", 0);
        auto& list = e.Get<forms::ComboBox>("cmbAirflowControl");
        int demand = -1;
        for (int c = 0; c < list.ListCount(); ++c) {
            if (list.List(c) == kDemandControl) demand = c;
            e.SelectIndex("cmbAirflowControl", c);
            const bool co2 = list.List(c) == kDemandControl;
            const std::string at = where + ", airflow " + list.List(c);
            EXPECT_EQ(Typeable(*ed_->txtMinCO2Diff), co2) << at;
            ExpectBox(*ed_->txtMaxCO2Diff, EditorLimitId::VentilationMaxCO2Differential, co2, at);
            // The outdoor level follows the frame alone; its limit holds wherever stored.
            EXPECT_TRUE(Typeable(*ed_->txtOACO2Level)) << at;
        }
        if (demand >= 0) e.SelectIndex("cmbAirflowControl", demand);
    }
    // The supply fan frame's average zone temperature, or the zones' thermostats.
    void ExpectAverageOrThermostats(const TypeRows& rows, const std::string& where) {
        FormDriver e = Ed();
        EXPECT_EQ(EntryShown(14), !rows.averageZoneTemperature) << where << ": thermostats";
        EXPECT_EQ(Holds(EditorLimitId::OccupiedCoolingSetpoint), EntryShown(14))
            << where << ": the zones' set points";
        if (!EntryShown(9)) {
            EXPECT_FALSE(Holds(EditorLimitId::TemperingAverageZoneTemperature)) << where;
            return;
        }
        e.Focus("QZTChkBx1", 9);
        ExpectBox(*ed_->txtAvgZoneTemp, EditorLimitId::TemperingAverageZoneTemperature,
                  rows.averageZoneTemperature, where + ", supply fan");
    }
    frmSystem* ed_ = nullptr;
    int checked_ = 0;
};

// Every type, new from its defaults, on a terminal-unit system's common ventilation system
// (then on its direct ventilation): each reset box typeable exactly where the type's rows and
// the chosen control ask it, the CO2 differentials under demand control only, the average
// zone temperature on the tempering unit only; the run check holds each limit where its box
// is typeable and nowhere else.
TEST_F(ShownRowsTest, EachResetCO2AndAverageBoxIsTypedWhereItsRuleHoldsIt) {
    Start();
    Register();
    for (const TypeRows& rows : kTypeRows) {
        const long type = ToStored(rows.type);
        const std::string where = "type " + std::to_string(type);
        SCOPED_TRACE(where);
        ed_ = &Open("SystemNew");
        FormDriver e = Ed();
        e.EnterText("txtName", "Rows " + std::to_string(type));
        ASSERT_TRUE(PickClassAndType(e, *ed_, type));
        const bool terminal = HasZoneEquipment(rows.type);
        if (terminal) e.Check("optVentilation", true, 1);
        e.SelectTab("SSTab1", 1);
        WalkCoolingControls(rows, where);
        WalkHeatingControls(where);
        WalkAirflowControls(where);
        ExpectAverageOrThermostats(rows, where);
        if (terminal) {
            // Direct ventilation: the units' own outdoor air follows no CO2 sensor of the
            // system's, whatever the control stored.
            e.SelectTab("SSTab1", 0);
            e.Check("optVentilation", true, 0);
            EXPECT_FALSE(Typeable(*ed_->txtMaxCO2Diff)) << where << ", direct ventilation";
            EXPECT_FALSE(Holds(EditorLimitId::VentilationMaxCO2Differential))
                << where << ", direct ventilation";
            // And back on the common system, demand control kept: the boxes ask again.
            e.Check("optVentilation", true, 1);
            e.SelectTab("SSTab1", 1);
            e.Focus("QZTChkBx1", 0);
            ExpectBox(*ed_->txtMaxCO2Diff, EditorLimitId::VentilationMaxCO2Differential, true,
                      where + ", the common system again");
            EXPECT_TRUE(Typeable(*ed_->txtMinCO2Diff)) << where << ", the common system again";
        }
        e.Click("cmdCancel");
        if (ed_->IsLoaded()) ed_->Unload();
    }
    // Ten cooling frames of three to five controls, eight heating frames, the airflow
    // controls of fifteen ventilation frames and every supply fan frame.
    EXPECT_GT(checked_, 200);
}

}  // namespace
}  // namespace m44::editors::testing
