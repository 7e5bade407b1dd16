// The cooling-tower editor: new, existing and copied towers from the main window, SI entry
// against independent factors, method resets and the tower-control rule, the monthly grid,
// the checks on OK, Cancel and the close box, and the callbacks of its other openers.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/editors/plant/frmClgTowers.h"
#include "app/editors/plant/tests/PlantEditorFixture.h"
#include "app/editors/plant/tests/PlantLimitWalk.h"
#include "app/input/KindLists.h"
#include "app/testing/EditTables.h"
#include "controls/unitvalue/csPintora.h"
#include "controls/unitvalue/csValspin.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/plant/PlantEditorLimits.h"
#include "platform/runtime/Format.h"

namespace m44::editors::testing {

namespace {
using forms::testing::FormDriver;

// NIST SP 811 factors.
constexpr double kLitresPerGallon = 3.785411784;
constexpr double kKPaPerFootOfWater = 2.98906692;  // conventional, 1000 kg/m³ × g × 0.3048 m
double FtoC(double f) { return (f - 32.0) * 5.0 / 9.0; }
}  // namespace

TEST_F(PlantEditorTest, NewTowerTypedSavedAndReadBack) {
    Start();
    OpenFromList("ClgT", "ClgTwrNew");
    frmClgTowers& ed = Tower();
    ASSERT_TRUE(ed.IsLoaded());
    EXPECT_FALSE(Main().Enabled());
    FormDriver e = TowerDriver();
    EXPECT_EQ(ed.Caption(), "Cooling Tower Properties - [Default Cooling Tower]");
    EXPECT_TRUE(e.Visible("fraMethod", 2)) << "a new tower is a detailed model";
    EXPECT_FALSE(e.Visible("optMethod", 0));
    EXPECT_EQ(e.Text("uncFlowRate"), "300.0");
    EXPECT_EQ(e.Text("uncDesignWB"), "78.0");
    EXPECT_EQ(e.Text("cboTowerControl"), "Fan Cycling");
    e.EnterText("txtName", "CT-1");
    EXPECT_EQ(ed.Caption(), "Cooling Tower Properties - [CT-1]");
    e.EnterText("uncFlowRate", "450");
    e.EnterText("uncPumpHead", "55.5");
    e.EnterText("uncPumpMechEff", "72");
    e.EnterText("uncDesignWB", "76");
    e.EnterText("uncDesignRange", "12");
    e.Select("cboTowerControl", "2-Speed Fan");
    e.EnterText("csFanElecEff", "91");
    e.EnterText("csSpdAirflow", "67.5");
    ed.undFanKw->Value(0.08);
    e.Click("cmdOK");
    EXPECT_FALSE(ed.IsLoaded());
    EXPECT_TRUE(Main().Enabled());
    EXPECT_TRUE(state->PDS().AppDirty());

    const std::int16_t index = ed.DataObject()->Index();
    ASSERT_GT(index, 0);
    EXPECT_EQ(Main().ListView1.SelectedItem()->Key(), "ClgT" + std::to_string(index));
    auto t = StoredTower(index);
    EXPECT_EQ(t->Name(), "CT-1");
    EXPECT_EQ(t->ModelingMethod(), TowerModelingMethod::DetailedModel);
    EXPECT_FLOAT_EQ(t->CondenserWaterFlow(), 450.0f);
    EXPECT_FLOAT_EQ(t->PumpHead(), 55.5f);
    EXPECT_FLOAT_EQ(t->PumpMechEfficiency(), 72.0f);
    EXPECT_FLOAT_EQ(t->DesignWetBulb(), 76.0f);
    EXPECT_FLOAT_EQ(t->DesignRange(), 12.0f);
    EXPECT_EQ(t->TowerControl(), TowerFanControl::TwoSpeedFan);
    EXPECT_FLOAT_EQ(t->FanElecEfficiency(), 91.0f);
    EXPECT_EQ(t->LowSpeedAirflow(), 68) << "67.5 is stored as a whole number, halves to even";
    EXPECT_FLOAT_EQ(t->FanPower(), 0.08f);
    EXPECT_EQ(t->FanPowerUnits(), TowerFanPowerUnits::KilowattsPerTon);
    EXPECT_FLOAT_EQ(t->MonthlyWaterTemp(13), 60.0f);
    EXPECT_EQ(Query(state->paths.g_szIndexDb,
                    "SELECT fCondPumpFlow FROM TowerIndex WHERE nIndex=" + std::to_string(index)),
              "450.0");

    // Opened again it shows what was stored; OK stores it unchanged.
    OpenFromList("ClgT", "ClgT" + std::to_string(index));
    FormDriver again = TowerDriver();
    EXPECT_EQ(again.Text("txtName"), "CT-1");
    EXPECT_EQ(again.Text("uncPumpHead"), "55.5");
    EXPECT_EQ(again.Text("cboTowerControl"), "2-Speed Fan");
    EXPECT_EQ(again.Text("csSpdAirflow"), "68");
    EXPECT_TRUE(again.Enabled("csSpdAirflow"));
    again.Click("cmdOK");
    auto same = StoredTower(index);
    EXPECT_EQ(same->Rec().ToJson(), t->Rec().ToJson());
}

TEST_F(PlantEditorTest, TowerInSiShowsAndStoresTheExactConversions) {
    Start();
    UnitSystem(1);
    const std::int16_t index = AddTower("River", [](items::TowerData& t) {
        t.SetModelingMethod(TowerModelingMethod::RiverSeaWell);
        t.SetCondenserWaterFlow(300.0f);
        t.SetPumpHead(60.0f);
        for (int m = 1; m <= 13; ++m) t.SetMonthlyWaterTemp(50.0f, m);
    });
    OpenFromList("ClgT", "ClgT" + std::to_string(index));
    frmClgTowers& ed = Tower();
    FormDriver e = TowerDriver();
    EXPECT_EQ(e.Text("uncFlowRate"), Format(300.0 * kLitresPerGallon / 60.0, "####0.0"));
    EXPECT_EQ(e.Text("uncPumpHead"), Format(60.0 * kKPaPerFootOfWater, "##0.0"));
    EXPECT_EQ(e.GridCell("gridCT", 0, 1), Format(FtoC(50.0), "0.0"));
    EXPECT_EQ(ed.cboTurnDown->List(2), "1.11 K per 10% Load");
    EXPECT_EQ(ed.gridCT->Column(1).Caption, "Water Temp. (°C)");

    e.EnterText("uncFlowRate", "20");
    e.EnterText("uncPumpHead", "150");
    ASSERT_TRUE(e.EditCell("gridCT", 6, 1, "21.5"));
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    auto t = StoredTower(index);
    EXPECT_NEAR(t->CondenserWaterFlow(), 20.0 * 60.0 / kLitresPerGallon, 0.01);
    EXPECT_NEAR(t->PumpHead(), 150.0 / kKPaPerFootOfWater, 0.001);
    EXPECT_NEAR(t->MonthlyWaterTemp(7), 21.5 * 9.0 / 5.0 + 32.0, 0.001);
    EXPECT_NEAR(t->MonthlyWaterTemp(13), (11 * 50.0 + 70.7) / 12.0, 0.01);
}

TEST_F(PlantEditorTest, TowerMethodResetsAndTheTowerControlRule) {
    Start();
    const std::int16_t index = AddTower("Old", [](items::TowerData& t) {
        t.SetModelingMethod(TowerModelingMethod::EcwtTurnDown);
        t.SetTurnDownRate(4);
        t.SetTurnDownFullLoadEcwt(80.0f);
        t.SetTowerApproach(12.0f);
        t.SetDesignWetBulb(70.0f);
        t.SetFanPower(400.0f);
        t.SetFanPowerUnits(TowerFanPowerUnits::Kilowatts);
        t.SetTowerControl(TowerFanControl::VariableSpeedFan);
        t.SetFanElecEfficiency(88.0f);
        t.SetMonthlyWaterTemp(70.0f, 1);
    });
    OpenFromList("ClgT", "ClgT" + std::to_string(index));
    frmClgTowers& ed = Tower();
    FormDriver e = TowerDriver();
    // A stored turn-down tower opens with its own frame and every stored value.
    EXPECT_TRUE(e.Visible("fraMethod", 0));
    EXPECT_FALSE(e.Visible("fraMethod", 2));
    EXPECT_TRUE((*ed.optMethod)[0].Value());
    EXPECT_EQ(e.Text("cboTurnDown"), "1.5 F per 10% Load");
    EXPECT_EQ(e.Text("uncTurndownEcwt"), "80.0");
    EXPECT_EQ(e.Text("uncTowerApproach"), "12.0");
    EXPECT_EQ(e.Text("uncDesignWB"), "70.0");
    EXPECT_EQ(ed.undFanKw->Units(), 29);
    EXPECT_DOUBLE_EQ(ed.undFanKw->Value(), 400.0) << "a unit set by the program keeps the value";
    EXPECT_EQ(e.GridCell("gridCT", 0, 1), "70.0");

    // Choosing the detailed model leaves no way back and resets the other methods.
    e.Check("optMethod", true, 2);
    EXPECT_TRUE(e.Visible("fraMethod", 2));
    EXPECT_FALSE(e.Visible("fraMethod", 0));
    EXPECT_EQ(e.Text("cboTurnDown"), "4.0 F per 10% Load");
    EXPECT_EQ(e.Text("uncTurndownEcwt"), "85.0");
    EXPECT_EQ(e.Text("uncTowerApproach"), "10.0");
    EXPECT_EQ(e.Text("uncDesignWB"), "70.0") << "the chosen method keeps its values";
    EXPECT_EQ(e.GridCell("gridCT", 0, 1), "60.0");
    EXPECT_EQ(e.Text("cboTowerControl"), "Variable Speed Fan");
    EXPECT_EQ(e.Text("csFanElecEff"), "88.0");

    // Fan cycling and water bypass leave both fan fields unused at 94 and 67.
    struct Case {
        const char* control;
        bool effUsed, lowSpeedUsed;
    };
    for (const Case& c :
         {Case{"Water Bypass", false, false}, Case{"2-Speed Fan", true, true},
          Case{"Variable Speed Fan", true, false}, Case{"Fan Cycling", false, false}}) {
        e.Select("cboTowerControl", c.control);
        EXPECT_EQ(ed.csFanElecEff->Enabled(), c.effUsed) << c.control;
        EXPECT_EQ(ed.csSpdAirflow->Enabled(), c.lowSpeedUsed) << c.control;
        EXPECT_EQ(ed.csFanElecEff->Text().empty(), !c.effUsed) << c.control;
        if (!c.effUsed) {
            EXPECT_DOUBLE_EQ(ed.csFanElecEff->Value(), 94.0);
        }
        if (!c.lowSpeedUsed) {
            EXPECT_DOUBLE_EQ(ed.csSpdAirflow->Value(), 67.0);
        }
    }

    // The user's choice of another fan unit clears the value.
    ed.undFanKw->UserPickUnit(1);
    EXPECT_EQ(ed.undFanKw->Units(), 33);
    EXPECT_DOUBLE_EQ(ed.undFanKw->Value(), 0.0);

    // Choosing river water resets the detailed model, not the other way round.
    e.EnterText("uncDesignWB", "72");
    e.Check("optMethod", true, 3);
    EXPECT_TRUE(e.Visible("fraMethod", 3));
    EXPECT_FALSE(e.Visible("fraMethod", 0));
    EXPECT_EQ(e.Text("uncDesignWB"), "78.0");
    EXPECT_EQ(ed.undFanKw->Units(), 33);
    EXPECT_DOUBLE_EQ(ed.undFanKw->Value(), 0.1);
    ASSERT_TRUE(e.EditCell("gridCT", 1, 1, "72"));
    e.Check("optMethod", true, 2);
    EXPECT_EQ(e.GridCell("gridCT", 1, 1), "60.0") << "the detailed model resets the months";
    e.Click("cmdOK");
    auto t = StoredTower(index);
    EXPECT_EQ(t->ModelingMethod(), TowerModelingMethod::DetailedModel);
    EXPECT_EQ(t->TurnDownRate(), 1);
    EXPECT_FLOAT_EQ(t->TurnDownFullLoadEcwt(), 85.0f);
    EXPECT_FLOAT_EQ(t->MonthlyWaterTemp(2), 60.0f);
    EXPECT_FLOAT_EQ(t->FanElecEfficiency(), 94.0f);
    EXPECT_EQ(t->LowSpeedAirflow(), 67);
}

// The tower-control list shows its kind's members in set order, each under its own caption,
// and is read by kind: a stored control opens on its own entry and OK stores it again, and the
// user's pick of an entry stores that entry's control whatever the stored one was.
TEST_F(PlantEditorTest, TowerControlListGivesBackTheStoredControl) {
    const std::map<TowerFanControl, std::string> caption{
        {TowerFanControl::FanCycling, "Fan Cycling"},
        {TowerFanControl::WaterBypass, "Water Bypass"},
        {TowerFanControl::TwoSpeedFan, "2-Speed Fan"},
        {TowerFanControl::VariableSpeedFan, "Variable Speed Fan"}};
    Start();
    const auto& members = KindMembers<TowerFanControl>::members;
    ASSERT_EQ(caption.size(), std::size(members));
    // Every tower is stored before the list is first shown, which it then lists.
    std::map<TowerFanControl, std::int16_t> towers;
    for (const TowerFanControl control : members)
        towers[control] =
            AddTower(caption.at(control), [&](items::TowerData& t) { t.SetTowerControl(control); });
    for (const TowerFanControl control : members) {
        const std::int16_t index = towers.at(control);
        OpenFromList("ClgT", "ClgT" + std::to_string(index));
        frmClgTowers& ed = Tower();
        FormDriver e = TowerDriver();
        const forms::ComboBox& list = *ed.cboTowerControl;
        ASSERT_EQ(list.ListCount(), static_cast<int>(std::size(members)));
        for (int i = 0; i < list.ListCount(); ++i) EXPECT_EQ(list.List(i), caption.at(members[i]));
        EXPECT_EQ(e.Text("cboTowerControl"), caption.at(control));
        EXPECT_EQ(app::PickedKind<TowerFanControl>(list), control);
        e.Click("cmdOK");
        EXPECT_EQ(StoredTower(index)->TowerControl(), control) << caption.at(control);

        for (const TowerFanControl picked : members) {
            OpenFromList("ClgT", "ClgT" + std::to_string(index));
            FormDriver again = TowerDriver();
            again.Select("cboTowerControl", caption.at(picked));
            again.Click("cmdOK");
            EXPECT_EQ(StoredTower(index)->TowerControl(), picked)
                << caption.at(control) << " picked " << caption.at(picked);
        }
    }
}

TEST_F(PlantEditorTest, TowerChecksOnOkTurnRedAndSaveNothing) {
    Start();
    const std::int16_t index = AddTower("Checked");
    const std::string twr = Bytes(state->paths.g_szTowerFile);
    const std::string inx = Bytes(state->paths.g_szIndexDb);
    OpenFromList("ClgT", "ClgT" + std::to_string(index));
    frmClgTowers& ed = Tower();
    FormDriver e = TowerDriver();
    struct Case {
        const char* field;
        const char* typed;
        bool passes;
    };
    for (const Case& c :
         {Case{"uncFlowRate", "4.9", false}, Case{"uncFlowRate", "5", true},
          Case{"uncPumpMechEff", "24.9", false}, Case{"uncPumpMechEff", "25", true},
          Case{"uncDesignRange", "23.1", false}, Case{"uncDesignRange", "23", true},
          Case{"uncTurndownEcwt", "74.9", false}, Case{"uncTurndownEcwt", "75", true}}) {
        // A field of a hidden method frame is checked too; the user cannot reach it, so the
        // test writes its text.
        if (e.Visible(c.field))
            e.EnterText(c.field, c.typed);
        else
            dynamic_cast<forms::TextBox&>(e.Find(c.field)).Text(c.typed);
        if (!c.passes) {
            Boxes().Expect(
                "Validation Error(s).  You must correct all data highlighted in red before "
                "exiting.");
            e.Click("cmdOK");
            ASSERT_TRUE(ed.IsLoaded()) << c.field << " " << c.typed;
            EXPECT_TRUE(e.IsRed(c.field)) << c.field << " " << c.typed;
            if (e.Visible(c.field)) {
                EXPECT_EQ(e.Focused(), c.field);
            }
        }
    }
    // A month outside 45 to 95 °F stops OK whatever the method; that row stays current.
    e.Check("optMethod", true, 3);
    ASSERT_TRUE(e.EditCell("gridCT", 4, 1, ""));
    EXPECT_EQ(e.GridCell("gridCT", 4, 1), "0.0") << "an empty cell becomes 0";
    EXPECT_EQ(ed.gridCT->CellStyleOf(4, 1).BackColor, forms::vbRed);
    Boxes().Expect("Invalid monthly water temperature.");
    e.Click("cmdOK");
    EXPECT_TRUE(ed.IsLoaded());
    EXPECT_EQ(ed.gridCT->AbsoluteRow(), 4);
    EXPECT_FALSE(e.EditCell("gridCT", 4, 1, "abc")) << "letters never reach the cell";
    EXPECT_EQ(Bytes(state->paths.g_szTowerFile), twr);
    EXPECT_EQ(Bytes(state->paths.g_szIndexDb), inx);
    e.Click("cmdCancel");
    EXPECT_EQ(Bytes(state->paths.g_szTowerFile), twr);
    EXPECT_EQ(Bytes(state->paths.g_szIndexDb), inx);
}

TEST_F(PlantEditorTest, TowerOpenersReceiveTheSavedItemOrCancel) {
    Start();
    const std::int16_t index = AddTower("Shared");
    const std::string twr = Bytes(state->paths.g_szTowerFile);
    const std::string inx = Bytes(state->paths.g_szIndexDb);
    OpenerDouble plant(ui->Host(), false, 0);
    plant.Show();
    for (const char* how : {"cancel", "close"}) {
        OpenAsChild("ClgT", plant, index);
        ASSERT_TRUE(Tower().IsLoaded());
        EXPECT_FALSE(plant.Enabled());
        TowerDriver().EnterText("txtName", "Renamed");
        if (std::string(how) == "cancel")
            TowerDriver().Click("cmdCancel");
        else
            TowerDriver().Close();
        EXPECT_TRUE(plant.Enabled());
        ASSERT_EQ(plant.calls.size(), 1u) << how;
        EXPECT_EQ(plant.calls.back(), "TowerDone(,0)") << how;
        plant.calls.clear();
    }
    EXPECT_EQ(Bytes(state->paths.g_szTowerFile), twr);
    EXPECT_EQ(Bytes(state->paths.g_szIndexDb), inx);
    OpenAsChild("ClgT", plant, 0);
    TowerDriver().EnterText("txtName", "New One");
    TowerDriver().Click("cmdOK");
    ASSERT_EQ(plant.calls.size(), 1u);
    EXPECT_EQ(plant.calls.back(), "TowerDone(New One," + std::to_string(index + 1) + ")");

    // The equipment data editor opens it modally and is told by its view.
    for (int view : {31, 32}) {
        OpenerDouble equipment(ui->Host(), true, view);
        equipment.Show();
        ui->OnModal("frmClgTowers", [](FormDriver& d) { d.Click("cmdOK"); });
        OpenAsChild("ClgT", equipment, index);
        ASSERT_EQ(equipment.calls.size(), 1u);
        EXPECT_EQ(equipment.calls.back(), std::string(view == 31 ? "WCVPAC" : "WSHP") +
                                              "ClgTowerDone(Shared," + std::to_string(index) + ")");
        ui->OnModal("frmClgTowers", [](FormDriver& d) { d.Click("cmdCancel"); });
        OpenAsChild("ClgT", equipment, index);
        EXPECT_EQ(equipment.calls.back(),
                  std::string(view == 31 ? "WCVPAC" : "WSHP") + "ClgTowerDone(,0)");
        equipment.Unload();
    }
    plant.Unload();
}

TEST_F(PlantEditorTest, TowerSaveRefusedTwentyNineTimesThenGivenUp) {
    Start();
    AddTower("Taken");
    OpenFromList("ClgT", "ClgTwrNew");
    FormDriver e = TowerDriver();
    e.EnterText("txtName", "Taken");
    for (int attempt = 1; attempt < 30; ++attempt) {
        Boxes().Expect(
            "Could not save the Tower.\r\nThe most likely reason for this type of failure is a "
            "name conflict with an existing Tower. Try changing its name.");
        e.Click("cmdOK");
        ASSERT_TRUE(Tower().IsLoaded()) << attempt;
    }
    const std::string twr = Bytes(state->paths.g_szTowerFile);
    Boxes().Expect("Giving up on saving this cooling tower.");
    e.Click("cmdOK");
    EXPECT_FALSE(Tower().IsLoaded());
    EXPECT_EQ(Tower().SaveAttempts(), 30);
    EXPECT_EQ(Bytes(state->paths.g_szTowerFile), twr);
}

TEST_F(PlantEditorTest, TowerDuplicatedFromTheMainWindowIsSavedAsANewItem) {
    Start();
    const std::int16_t index =
        AddTower("Original", [](items::TowerData& t) { t.SetCondenserWaterFlow(777.0f); });
    Driver().ClickNode("TreeView1", "ClgT");
    Driver().ClickItem("ListView1", "ClgT" + std::to_string(index));
    Driver().ChooseMenu("mnuEditDuplicate");
    frmClgTowers& ed = Tower();
    ASSERT_TRUE(ed.IsLoaded());
    EXPECT_EQ(TowerDriver().Text("txtName"), "Copy of Original");
    EXPECT_EQ(TowerDriver().Text("uncFlowRate"), "777.0");
    TowerDriver().Click("cmdOK");
    const std::int16_t copy = ed.DataObject()->Index();
    EXPECT_NE(copy, index);
    EXPECT_FLOAT_EQ(StoredTower(copy)->CondenserWaterFlow(), 777.0f);
    EXPECT_EQ(StoredTower(index)->Name(), "Original");
}

TEST(TowerTurnDown, TextsAreTheExactConversions) {
    // 1 °F of difference is 5/9 K.
    const double steps[] = {4.0, 2.5, 2.0, 1.5, 1.0, 0.5, 0.0};
    for (int code = 1; code <= 7; ++code) {
        const double k = steps[code - 1] * 5.0 / 9.0;
        EXPECT_EQ(std::string(TurnDownText(code, true)), Format(k, "0.00") + " K per 10% Load");
        EXPECT_EQ(std::string(TurnDownText(code, false)),
                  Format(steps[code - 1], "0.0") + " F per 10% Load");
    }
}

// Every value box the tower's form declares a rule for, shown under each offered method and
// typed beyond its upper limit, refuses OK with the boxes' message; the user is taken to that
// box, red with its own reason, and nothing is saved. Each month of the table outside its
// range refuses with the table's message and makes that month current. All good, OK saves.
TEST_F(PlantEditorTest, EachDeclaredTowerFieldRefusedOnOkTakesTheUserToIt) {
    Start();
    const std::int16_t index = AddTower("Ruled");
    const std::string twr = Bytes(state->paths.g_szTowerFile);
    OpenFromList("ClgT", "ClgT" + std::to_string(index));
    frmClgTowers& ed = Tower();
    FormDriver e = TowerDriver();
    const std::string boxes =
        "Validation Error(s).  You must correct all data highlighted in red before exiting.";
    std::set<const forms::Control*> tried;
    for (int method : {2, 3}) {
        e.Check("optMethod", true, method);
        const std::vector<forms::Form::FieldRule> rules = ed.Rules();
        for (const forms::Form::FieldRule& r : rules) {
            auto* box = dynamic_cast<controls::csPintora*>(r.field);
            if (!box || tried.count(box) || (r.applies && !r.applies())) continue;
            if (!box->IsShown() || !box->Enabled()) continue;
            tried.insert(box);
            SCOPED_TRACE(box->Name() + " under method " + std::to_string(method));
            const std::string good = box->Text();
            e.EnterText(box->Name(), box->FormatValue(box->Max() * 2 + 10));
            e.Focus("cmdOK");
            Boxes().Expect(boxes);
            e.Click("cmdOK");
            ASSERT_TRUE(ed.IsLoaded()) << "OK took a value beyond the limit";
            EXPECT_EQ(ed.ActiveControl(), box) << "the focus is on " << e.Focused();
            EXPECT_TRUE(e.IsRed(box->Name()));
            EXPECT_EQ(box->ValidationMessage().rfind("Value too high", 0), 0u)
                << box->ValidationMessage();
            e.EnterText(box->Name(), good);
        }
    }
    EXPECT_GE(tried.size(), 7u);
    // The table shows under the river method.
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE("month " + std::to_string(m + 1));
        const std::string good = e.GridCell("gridCT", m, 1);
        ASSERT_TRUE(e.EditCell("gridCT", m, 1, "120"));
        // The user moves on to another month before pressing OK.
        ed.gridCT->UserSelectCell((m + 6) % 12, 1);
        e.Focus("cmdOK");
        Boxes().Expect("Invalid monthly water temperature.");
        e.Click("cmdOK");
        ASSERT_TRUE(ed.IsLoaded());
        EXPECT_EQ(e.Focused(), "gridCT");
        EXPECT_EQ(ed.gridCT->AbsoluteRow(), m);
        ASSERT_TRUE(e.EditCell("gridCT", m, 1, good));
    }
    EXPECT_EQ(Bytes(state->paths.g_szTowerFile), twr) << "a refused OK saved";
    e.Click("cmdOK");
    EXPECT_FALSE(ed.IsLoaded()) << "every value good again, OK saves";
    EXPECT_EQ(StoredTower(index)->ModelingMethod(), TowerModelingMethod::RiverSeaWell);
}

// Every unit value box of a tower under each modelling method, each fan control and each unit
// of its fan power, in inch-pound and SI units, takes its unit and limits from the table the
// run check holds a stored tower to: a box with no row or with other limits fails, as does the
// river water's monthly grid where its rule does not take a month just inside its row's bounds
// and refuse one just outside.
TEST_F(PlantEditorTest, EveryValueBoxOfEveryTowerMethodTakesItsLimitsFromTheRunChecksTable) {
    Start();
    // A new tower is a detailed model; a stored tower opens in its own method.
    std::vector<std::int16_t> towers;
    for (TowerModelingMethod m : KindMembers<TowerModelingMethod>::members)
        towers.push_back(AddTower("Method " + std::to_string(ToStored(m)),
                                  [m](items::TowerData& t) { t.SetModelingMethod(m); }));
    for (int si = 0; si <= 1; ++si) {
        UnitSystem(si);
        PlantLimitWalk walk;
        walk.Display(
            [this](double v, int unit) { return state->input.EnsureUnitCnv().ToDisplay(v, unit); });
        // Each view's boxes are held to their rows (the method's rows are judged on the
        // stored tower, which OK writes).
        walk.ShownWhereHeld(false);
        for (std::int16_t index : towers) {
            OpenFromList("ClgT", "ClgT" + std::to_string(index));
            frmClgTowers& ed = Tower();
            FormDriver e = TowerDriver();
            for (int k = 0; k < ed.cboTowerControl->ListCount(); ++k) {
                if (ed.cboTowerControl->IsShown() && ed.cboTowerControl->IsUsable())
                    e.SelectIndex("cboTowerControl", k);
                for (std::int32_t unit : ed.undFanKw->AllUnits()) {
                    ed.undFanKw->Units(unit);
                    walk.Check(ed, items::PlantLimitPart::Tower, {},
                               std::string(si ? "SI" : "IP") + " tower " + std::to_string(index) +
                                   " " + ed.cboTowerControl->List(k));
                }
            }
            e.Click("cmdCancel");
        }
        for (const std::string& fault : walk.Faults()) ADD_FAILURE() << fault;
        EXPECT_GT(walk.Checked(), 40) << si;
        EXPECT_GE(walk.GridColumnsChecked(), 1) << si;
    }
    UnitSystem(0);
}

namespace {

// A tower whose pump's mechanical efficiency another program stored as 101 % (written into
// its record with SQLite's JSON functions): the editor opens it with the box red and OK
// refuses it; mended, OK saves it, and the run's check of the stored tower passes.
TEST_F(PlantEditorTest, ATowerStoredPastItsLimitsOpensRefusedAndSavesMended) {
    Start();
    const std::int16_t index = AddTower("Foreign");
    qzt::testing::StoreForeignValue(*state, 15, index, "$.PumpMechEfficiency", 101);
    OpenFromList("ClgT", "ClgT" + std::to_string(index));
    frmClgTowers& ed = Tower();
    ASSERT_TRUE(ed.IsLoaded()) << "the tower did not open";
    FormDriver e = TowerDriver();
    EXPECT_EQ(e.Text("uncPumpMechEff"), "101.0");
    EXPECT_TRUE(e.IsRed("uncPumpMechEff")) << "the value to mend is not shown refused";
    Boxes().Expect("Validation Error(s).");
    e.Click("cmdOK");
    ASSERT_TRUE(ed.IsLoaded()) << "OK saved a refused value";
    e.EnterText("uncPumpMechEff", "70");
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded()) << "the mended tower was refused";
    const auto t = StoredTower(index);
    EXPECT_FLOAT_EQ(t->PumpMechEfficiency(), 70.0f);
    EXPECT_TRUE(
        items::PlantLimitBreaches({.tower = t.get()}, items::PlantLimitPart::Tower).empty());
}

}  // namespace
}  // namespace m44::editors::testing
