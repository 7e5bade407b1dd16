// The boiler editor: output, input and efficiency, the fuel rule and the part-load table,
// SI display against independent factors, the checks on OK, Cancel, the close box and the
// callbacks of its other openers.
#include <gtest/gtest.h>

#include "app/editors/plant/frmBoiler.h"
#include "app/editors/plant/tests/PlantEditorFixture.h"
#include "app/editors/plant/tests/PlantLimitWalk.h"
#include "app/testing/EditTables.h"
#include "controls/unitvalue/csPintora.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/plant/PlantEditorLimits.h"
#include "platform/runtime/Format.h"

namespace m44::editors::testing {

namespace {
using forms::testing::FormDriver;
// NIST SP 811: 1 Btu (IT) = 1055.05585262 J, so 1 MBH = 1000 Btu/h = 0.29307107 kW.
constexpr double kKwPerMbh = 1055.05585262 / 3600.0;
constexpr double kLitresPerGallon = 3.785411784;
}  // namespace

TEST_F(PlantEditorTest, BoilerSaveRefusedShowsTheWholeBox) {
    Start();
    AddBoiler("Taken");
    OpenFromList("Boil", "BoilerNew");
    FormDriver e = BoilerDriver();
    e.EnterText("txtName", "Taken");
    const std::string context =
        "Could not save the Boiler.\r\nThe most likely reason for this type of failure is a name "
        "conflict with an existing Boiler. Try changing its name.";
    Boxes().Expect(context);
    e.Click("cmdOK");
    ASSERT_TRUE(Boiler().IsLoaded());
    const std::string shown = Boxes().History().back().prompt;
    const std::string head = "The following error condition occurred:\r\n" + context +
                             "\r\n\r\nError Details: \r\nNumber: 3022\r\nDescription: The name "
                             "\"Taken\" is already used by another item of this kind.\r\n\r\n"
                             "Error Source Details:\r\nLibrary: ";
    EXPECT_EQ(shown.substr(0, head.size()), head);
    EXPECT_EQ(shown.substr(shown.size() - 16), "\r\nMethod: Save()") << shown;
    e.Click("cmdCancel");
}

TEST_F(PlantEditorTest, BoilerEfficiencyFollowsOutputAndInput) {
    Start();
    OpenFromList("Boil", "BoilerNew");
    frmBoiler& ed = Boiler();
    ASSERT_TRUE(ed.IsLoaded());
    FormDriver e = BoilerDriver();
    e.EnterText("txtName", "B-1");
    EXPECT_EQ(ed.Caption(), "Boiler Properties - [B-1]");
    e.Select("cboFuelType", "Natural Gas");
    e.Check("optPartLoadModel", true, 1);
    e.EnterText("csGrossOutput", "5000");
    e.EnterText("csEnergyInput", "6250");
    e.Focus("csEfficiency");
    EXPECT_EQ(e.Text("csEfficiency"), "80.0");
    EXPECT_EQ(e.GridCell("grdPartLoad", 0, 1), "80.0");
    // Leaving the efficiency unchanged leaves the input alone.
    e.Focus("csAccessories");
    EXPECT_DOUBLE_EQ(ed.csEnergyInput->Value(), 6250.0);
    e.EnterText("csEfficiency", "85");
    e.Focus("csAccessories");
    EXPECT_EQ(e.Text("csEnergyInput"), "5882.4");
    EXPECT_NEAR(ed.csEnergyInput->Value(), 5000.0 / 0.85, 1e-9) << "stored unrounded";
    EXPECT_EQ(e.GridCell("grdPartLoad", 0, 1), "85.0");
    ASSERT_TRUE(e.EditCell("grdPartLoad", 3, 1, "7.5"));
    // The grid's status bar names its limits as every other range does, without an equals
    // sign after the colon.
    EXPECT_EQ(ed.StatusBar1->Panel(2).Text, "Min: 1.0%");
    EXPECT_EQ(ed.StatusBar1->Panel(3).Text, "Max: 100.0%");
    EXPECT_FALSE(e.EditCell("grdPartLoad", 3, 1, "a")) << "letters are refused";
    EXPECT_FALSE(e.EditCell("grdPartLoad", 0, 1, "70")) << "full load is the overall efficiency";
    e.EnterText("csHotWaterFlow", "120");
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded());
    const std::int16_t index = ed.DataObject()->Index();
    EXPECT_EQ(Main().ListView1.SelectedItem()->Key(), "Boil" + std::to_string(index));
    auto b = StoredBoiler(index);
    EXPECT_EQ(b->Name(), "B-1");
    EXPECT_EQ(b->FuelType(), PlantFuel::NaturalGas);
    EXPECT_EQ(b->PartLoadModel(), BoilerPartLoadModel::PartLoadCurve);
    EXPECT_FLOAT_EQ(b->GrossOutput(), 5000.0f);
    EXPECT_NEAR(b->EnergyInput(), 5882.35, 0.01);
    EXPECT_FLOAT_EQ(b->Efficiency(1), 85.0f);
    EXPECT_FLOAT_EQ(b->Efficiency(4), 7.5f);
    EXPECT_FLOAT_EQ(b->Efficiency(5), 80.0f);
    EXPECT_FLOAT_EQ(b->HotWaterFlow(), 120.0f);
    EXPECT_EQ(Query(state->paths.g_szIndexDb,
                    "SELECT fHotWaterGPM FROM BoilerIndex WHERE nIndex=" + std::to_string(index)),
              "120.0");
}

TEST_F(PlantEditorTest, BoilerEnterInTheEfficiencyFieldStoresWhatItShows) {
    Start();
    OpenFromList("Boil", "BoilerNew");
    frmBoiler& ed = Boiler();
    FormDriver e = BoilerDriver();
    e.Check("optPartLoadModel", true, 0);
    e.EnterText("csEfficiency", "90");
    e.Enter();
    ASSERT_FALSE(ed.IsLoaded());
    auto b = StoredBoiler(ed.DataObject()->Index());
    EXPECT_FLOAT_EQ(b->Efficiency(1), 90.0f);
    EXPECT_FLOAT_EQ(b->Efficiency(11), 90.0f);
    EXPECT_NEAR(b->EnergyInput(), 5000.0 / 0.9, 0.01);
}

TEST_F(PlantEditorTest, BoilerZeroInputOrEfficiencyGivesZero) {
    Start();
    OpenFromList("Boil", "BoilerNew");
    frmBoiler& ed = Boiler();
    ed.csEnergyInput->Value(0);
    ed.RefreshGrid("Efficiency");
    EXPECT_DOUBLE_EQ(ed.csEfficiency->Value(), 0.0);
    ed.csEfficiency->Value(0);
    ed.RefreshGrid("EnergyInput");
    EXPECT_DOUBLE_EQ(ed.csEnergyInput->Value(), 0.0);
    ed.CancelMe();
}

TEST_F(PlantEditorTest, BoilerElectricResistanceRunsAtConstantEfficiency) {
    Start();
    OpenFromList("Boil", "BoilerNew");
    frmBoiler& ed = Boiler();
    FormDriver e = BoilerDriver();
    e.Check("optPartLoadModel", true, 1);
    ASSERT_TRUE(e.EditCell("grdPartLoad", 5, 1, "60"));
    e.EnterText("csEfficiency", "99.95");
    e.Focus("csAccessories");
    e.Select("cboFuelType", "Electric Resistance");
    EXPECT_TRUE((*ed.optPartLoadModel)[0].Value());
    EXPECT_FALSE((*ed.optPartLoadModel)[0].Enabled());
    EXPECT_FALSE((*ed.optPartLoadModel)[1].Enabled());
    for (int r = 0; r < 11; ++r) EXPECT_EQ(e.GridCell("grdPartLoad", r, 1), "100.0") << r;
    EXPECT_EQ(ed.grdPartLoad->CellStyleOf(5, 1).BackColor, forms::vbMenuBar);
    e.Click("cmdOK");
    auto b = StoredBoiler(ed.DataObject()->Index());
    EXPECT_EQ(b->FuelType(), PlantFuel::Electric);
    EXPECT_EQ(b->PartLoadModel(), BoilerPartLoadModel::ConstantEfficiency);
    EXPECT_FLOAT_EQ(b->Efficiency(6), 99.95f);

    // Loading an electric boiler shows the options disabled.
    OpenFromList("Boil", "Boil" + std::to_string(b->Index()));
    EXPECT_FALSE((*Boiler().optPartLoadModel)[1].Enabled());
    BoilerDriver().Click("cmdCancel");
}

// OK refused over a red cell of the part-load table takes the user to that cell, wherever
// the table's current cell was left.
TEST_F(PlantEditorTest, ARefusedOkTakesTheUserToTheRedPartLoadCell) {
    Start();
    const std::int16_t index = AddBoiler("Curve", [](items::BoilerData& b) {
        b.SetPartLoadModel(BoilerPartLoadModel::PartLoadCurve);
    });
    OpenFromList("Boil", "Boil" + std::to_string(index));
    frmBoiler& ed = Boiler();
    FormDriver e = BoilerDriver();
    ASSERT_TRUE(e.EditCell("grdPartLoad", 3, 1, "150"));
    ASSERT_TRUE(e.EditCell("grdPartLoad", 7, 1, "60"));  // the current cell stays here
    e.Focus("csAccessories");
    Boxes().Expect("Validation Error(s).");
    e.Click("cmdOK");
    ASSERT_TRUE(ed.IsLoaded());
    EXPECT_EQ(e.Focused(), "grdPartLoad");
    EXPECT_EQ(ed.grdPartLoad->AbsoluteRow(), 3) << "not on the red cell";
    EXPECT_EQ(ed.grdPartLoad->Col(), 1);
    e.Click("cmdCancel");
}

TEST_F(PlantEditorTest, BoilerTableOutsideOneToHundredTurnsRedAndStopsOk) {
    Start();
    const std::int16_t index = AddBoiler("Curve", [](items::BoilerData& b) {
        b.SetPartLoadModel(BoilerPartLoadModel::PartLoadCurve);
    });
    const std::string blr = Bytes(state->paths.g_szBoilerFile);
    OpenFromList("Boil", "Boil" + std::to_string(index));
    frmBoiler& ed = Boiler();
    FormDriver e = BoilerDriver();
    for (const char* bad : {"0.5", "100.5"}) {
        ASSERT_TRUE(e.EditCell("grdPartLoad", 2, 1, bad));
        EXPECT_EQ(ed.grdPartLoad->CellStyleOf(2, 1).BackColor, forms::vbRed) << bad;
        Boxes().Expect(
            "Validation Error(s).  You must correct all data highlighted in red before "
            "exiting.");
        e.Click("cmdOK");
        ASSERT_TRUE(ed.IsLoaded());
        EXPECT_EQ(e.Focused(), "grdPartLoad");
    }
    e.EnterText("csHotWaterFlow", "4.9");
    ASSERT_TRUE(e.EditCell("grdPartLoad", 2, 1, "70"));
    Boxes().Expect("Validation Error(s).");
    e.Click("cmdOK");
    EXPECT_TRUE(e.IsRed("csHotWaterFlow"));
    EXPECT_EQ(Bytes(state->paths.g_szBoilerFile), blr);
    e.Close();
    EXPECT_EQ(Bytes(state->paths.g_szBoilerFile), blr);
}

// A smaller boiler of the same kind: a new gross output keeps the efficiency and takes the
// energy input with it, whether the field is left or Enter pressed in it; a new input then
// gives the efficiency again.
TEST_F(PlantEditorTest, BoilerNewOutputKeepsTheEfficiencyAndScalesTheInput) {
    Start();
    for (const bool enter : {false, true}) {
        SCOPED_TRACE(enter);
        OpenFromList("Boil", "BoilerNew");
        frmBoiler& ed = Boiler();
        FormDriver e = BoilerDriver();
        e.EnterText("txtName", enter ? "Small by Enter" : "Small");
        e.EnterText("csGrossOutput", "5000");
        e.EnterText("csEnergyInput", "6250");
        e.Focus("csEfficiency");
        EXPECT_EQ(e.Text("csEfficiency"), "80.0");
        e.EnterText("csGrossOutput", "60");
        if (enter) {
            e.Enter();
        } else {
            e.Focus("csAccessories");
            EXPECT_EQ(e.Text("csEnergyInput"), "75.0");  // 60 / 0.80
            EXPECT_EQ(e.Text("csEfficiency"), "80.0");
            EXPECT_FALSE(e.IsRed("csEfficiency"));
            EXPECT_EQ(e.GridCell("grdPartLoad", 0, 1), "80.0");
            e.Click("cmdOK");
        }
        ASSERT_FALSE(ed.IsLoaded());
        auto b = StoredBoiler(ed.DataObject()->Index());
        EXPECT_FLOAT_EQ(b->GrossOutput(), 60.0f);
        EXPECT_FLOAT_EQ(b->EnergyInput(), 75.0f);
        EXPECT_FLOAT_EQ(b->Efficiency(1), 80.0f);
    }
}

TEST_F(PlantEditorTest, BoilerEfficiencyBelowOnePercentUnroundedIsRedAndRefused) {
    // A new input for a small output: 60 x 100 / 6250 = 0.96 %, which shows as "1.0".
    // Both part-load models: the constant one copies the rounded text into every row.
    Start();
    for (const int model : {0, 1}) {
        SCOPED_TRACE(model);
        OpenFromList("Boil", "BoilerNew");
        frmBoiler& ed = Boiler();
        FormDriver e = BoilerDriver();
        e.EnterText("txtName", "Small " + std::to_string(model));
        e.Check("optPartLoadModel", true, model);
        e.EnterText("csGrossOutput", "60");
        e.EnterText("csEnergyInput", "6250");
        e.Focus("csAccessories");
        EXPECT_EQ(e.Text("csEfficiency"), "1.0");
        EXPECT_NEAR(ed.csEfficiency->Value(), 0.96, 1e-12);
        EXPECT_TRUE(e.IsRed("csEfficiency"));
        const std::string blr = Bytes(state->paths.g_szBoilerFile);
        Boxes().Expect(
            "Validation Error(s).  You must correct all data highlighted in red before "
            "exiting.");
        e.Click("cmdOK");
        ASSERT_TRUE(ed.IsLoaded());
        EXPECT_EQ(e.Focused(), "csEnergyInput");
        EXPECT_TRUE(e.IsRed("csEfficiency"));
        EXPECT_NEAR(ed.csEfficiency->Value(), 0.96, 1e-12) << "the refusal keeps the value";
        EXPECT_EQ(Bytes(state->paths.g_szBoilerFile), blr);
        // An input that matches the output mends it.
        e.EnterText("csEnergyInput", "75");
        e.Focus("csAccessories");
        EXPECT_FALSE(e.IsRed("csEfficiency"));
        e.Click("cmdOK");
        ASSERT_FALSE(ed.IsLoaded());
        auto b = StoredBoiler(ed.DataObject()->Index());
        EXPECT_FLOAT_EQ(b->Efficiency(1), 80.0f);
        EXPECT_FLOAT_EQ(b->EnergyInput(), 75.0f);
    }
}

TEST_F(PlantEditorTest, BoilerInSiShowsKilowattsAndLitresPerSecond) {
    Start();
    UnitSystem(1);
    const std::int16_t index = AddBoiler("SI");
    OpenFromList("Boil", "Boil" + std::to_string(index));
    FormDriver e = BoilerDriver();
    EXPECT_EQ(e.Text("csGrossOutput"), Format(5000.0 * kKwPerMbh, "#####0.0"));
    EXPECT_EQ(e.Text("csHotWaterFlow"), Format(80.0 * kLitresPerGallon / 60.0, "#####0.0"));
    e.EnterText("csGrossOutput", "1000");
    e.Click("cmdOK");
    EXPECT_NEAR(StoredBoiler(index)->GrossOutput(), 1000.0 / kKwPerMbh, 0.01);
}

// A new boiler's hot-water flow is sized for its output at its temperature rise: another
// output typed keeps that rise (Q = 500 x gpm x rise in Btu/h and gpm), as the chiller keeps
// its flows per ton; a flow the user typed himself is kept until the output changes again.
TEST_F(PlantEditorTest, ANewBoilersHotWaterFlowFollowsItsOutputAtItsRise) {
    Start();
    OpenFromList("Boil", "BoilerNew");
    frmBoiler& ed = Boiler();
    FormDriver e = BoilerDriver();
    const double output = ed.csGrossOutput->Value(), flow = ed.csHotWaterFlow->Value();
    ASSERT_GT(output, 0);
    ASSERT_GT(flow, 0);
    const double rise = output * 1000.0 / (500.0 * flow);  // °F
    for (double mbh : {500.0, 2500.0}) {
        SCOPED_TRACE(mbh);
        e.EnterText("csGrossOutput", Format(mbh, "0"));
        e.Focus("csAccessories");
        EXPECT_NEAR(ed.csHotWaterFlow->Value(), mbh * 1000.0 / (500.0 * rise), 1e-3);
    }
    e.EnterText("csHotWaterFlow", "33");
    e.Focus("csAccessories");
    e.EnterText("csGrossOutput", "2500");
    e.Focus("csAccessories");
    EXPECT_NEAR(ed.csHotWaterFlow->Value(), 33.0, 1e-6) << "the same output keeps a typed flow";
    e.EnterText("csGrossOutput", "5000");
    e.Focus("csAccessories");
    EXPECT_NEAR(ed.csHotWaterFlow->Value(), 66.0, 1e-3) << "a typed flow keeps its own rise";
    e.Click("cmdCancel");
}

TEST_F(PlantEditorTest, BoilerOpenersReceiveTheSavedItemOrCancel) {
    Start();
    const std::int16_t index = AddBoiler("Aux");
    OpenerDouble plant(ui->Host(), false, 0);
    plant.Show();
    OpenAsChild("Boil", plant, index);
    BoilerDriver().Close();
    OpenAsChild("Boil", plant, index);
    BoilerDriver().Click("cmdOK");
    EXPECT_EQ(plant.calls, (std::vector<std::string>{
                               "BoilerDone(,0)", "BoilerDone(Aux," + std::to_string(index) + ")"}));
    plant.Unload();

    OpenerDouble equipment(ui->Host(), true, 32);
    equipment.Show();
    ui->OnModal("frmBoiler", [](FormDriver& d) { d.Click("cmdCancel"); });
    OpenAsChild("Boil", equipment, index);
    ui->OnModal("frmBoiler", [](FormDriver& d) { d.Click("cmdOK"); });
    OpenAsChild("Boil", equipment, index);
    EXPECT_EQ(equipment.calls,
              (std::vector<std::string>{"WSHPAuxBoilerDone(,0)",
                                        "WSHPAuxBoilerDone(Aux," + std::to_string(index) + ")"}));
    equipment.Unload();
}

// Every unit value box of a boiler of each fuel and part-load model, in inch-pound and SI
// units, takes its unit and limits from the table the run check holds a stored boiler to, and
// the part-load grid's efficiencies are taken just inside their row's bounds and refused just
// outside.
TEST_F(PlantEditorTest, EveryValueBoxOfABoilerTakesItsLimitsFromTheRunChecksTable) {
    Start();
    for (int si = 0; si <= 1; ++si) {
        UnitSystem(si);
        PlantLimitWalk walk;
        walk.Display(
            [this](double v, int unit) { return state->input.EnsureUnitCnv().ToDisplay(v, unit); });
        OpenFromList("Boil", "BoilerNew");
        frmBoiler& ed = Boiler();
        FormDriver e = BoilerDriver();
        for (int fuel = 0; fuel < ed.cboFuelType->ListCount(); ++fuel) {
            e.SelectIndex("cboFuelType", fuel);
            for (int model = 0; model <= 1; ++model) {
                if ((*ed.optPartLoadModel)[model].IsUsable())
                    e.Check("optPartLoadModel", true, model);
                // The rows are judged on the boiler as OK would store the fuel and the
                // part-load model the page shows.
                items::BoilerData shown = *ed.DataObject();
                shown.SetFuelType(KindFromStored<PlantFuel>(ed.cboFuelType->ItemData(fuel)));
                shown.SetPartLoadModel((*ed.optPartLoadModel)[1].Value()
                                           ? BoilerPartLoadModel::PartLoadCurve
                                           : BoilerPartLoadModel::ConstantEfficiency);
                walk.Check(ed, items::PlantLimitPart::Boiler, {.boiler = &shown},
                           std::string(si ? "SI " : "IP ") + ed.cboFuelType->List(fuel));
            }
        }
        e.Click("cmdCancel");
        for (const std::string& fault : walk.Faults()) ADD_FAILURE() << fault;
        EXPECT_GT(walk.Checked(), 10) << si;
        EXPECT_GE(walk.GridColumnsChecked(), 3) << si;  // a fuel burnt on a curve
    }
    UnitSystem(0);
}

}  // namespace m44::editors::testing

namespace m44::editors::testing {
namespace {

// A boiler whose 80 % point another program stored as 101 % (written into its record with
// SQLite's JSON functions): the editor opens it, the cell shows refused and OK refuses it;
// mended, OK saves it, and the run's check of the stored boiler passes.
TEST_F(PlantEditorTest, ABoilerStoredPastItsLimitsOpensRefusedAndSavesMended) {
    Start();
    const std::int16_t index = AddBoiler("Foreign", [](items::BoilerData& b) {
        b.SetPartLoadModel(BoilerPartLoadModel::PartLoadCurve);
    });
    qzt::testing::StoreForeignValue(*state, 16, index, "$.Efficiency[2]", 101);
    OpenFromList("Boil", "Boil" + std::to_string(index));
    frmBoiler& ed = Boiler();
    ASSERT_TRUE(ed.IsLoaded()) << "the boiler did not open";
    FormDriver e = BoilerDriver();
    EXPECT_EQ(e.GridCell("grdPartLoad", 2, 1), "101.0");
    EXPECT_EQ(ed.grdPartLoad->CellStyleOf(2, 1).BackColor, forms::vbRed);
    Boxes().Expect("Validation Error(s).");
    e.Click("cmdOK");
    ASSERT_TRUE(ed.IsLoaded()) << "OK saved a refused value";
    ASSERT_TRUE(e.EditCell("grdPartLoad", 2, 1, "85"));
    e.Click("cmdOK");
    ASSERT_FALSE(ed.IsLoaded()) << "the mended boiler was refused";
    const auto b = StoredBoiler(index);
    EXPECT_FLOAT_EQ(b->Efficiency(3), 85.0f);
    EXPECT_TRUE(
        items::PlantLimitBreaches({.boiler = b.get()}, items::PlantLimitPart::Boiler).empty());
}

// PROBE (fails today): a boiler whose 80 % point another program stored as -1 % (past the
// field's own range as well as the editor's): the editor is to open it, the cell shown refused.
TEST_F(PlantEditorTest, ProbeABoilerStoredPastItsFieldsRangeOpensRefused) {
    Start();
    const std::int16_t index = AddBoiler("Negative", [](items::BoilerData& b) {
        b.SetPartLoadModel(BoilerPartLoadModel::PartLoadCurve);
    });
    qzt::testing::StoreForeignValue(*state, 16, index, "$.Efficiency[2]", -1);
    const size_t shown = Boxes().History().size();
    OpenFromList("Boil", "Boil" + std::to_string(index));
    for (size_t b = shown; b < Boxes().History().size(); ++b)
        ADD_FAILURE() << "box: " << Boxes().History()[b].prompt;
    frmBoiler& ed = Boiler();
    ASSERT_TRUE(ed.IsLoaded()) << "the boiler did not open";
    FormDriver e = BoilerDriver();
    EXPECT_EQ(e.GridCell("grdPartLoad", 2, 1), "-1.0");
    EXPECT_EQ(ed.grdPartLoad->CellStyleOf(2, 1).BackColor, forms::vbRed);
}

}  // namespace
}  // namespace m44::editors::testing
