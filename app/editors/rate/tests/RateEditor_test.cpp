// The utility-rate editor driven headless from the main window and from an opener that hears
// its done-callback: new, stored and copied rates, the charge rows, the checks on OK, SI
// display against an independent factor, Cancel and the close box.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "app/core/AppState.h"
#include "app/core/ItemObjects.h"
#include "app/editors/rate/frmUtilityRate.h"
#include "app/input/InstallData.h"
#include "app/input/UnitServices.h"
#include "app/testing/EditTables.h"
#include "app/testing/FailedSave.h"
#include "app/testing/MainFixture.h"
#include "controls/unitvalue/csPintora.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/items/RateData.h"
#include "platform/items/ScheduleData.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/testing/TempDir.h"

#ifndef M44_INPUT_DATA_DIR
#error "the tests need the input services' source tables"
#endif

namespace m44::editors::testing {
namespace {

using forms::testing::FormDriver;
using items::RateData;

// Pounds per kilogram's inverse: the international pound is 0.45359237 kg exactly.
constexpr double kKgPerLb = 0.45359237;

// Stands in for the building editor: records every RateDone as "name,index".
class RateOpener : public forms::Form, public IRateCallbacks {
  public:
    explicit RateOpener(forms::UiHost& host) : Form(host, "frmBuilding") {}
    void RateDone(const std::string& name, std::int16_t index) override {
        calls.push_back(name + "," + std::to_string(index));
    }
    std::vector<std::string> calls;
};

class RateEditorTest : public qzt::testing::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        app::BuildInstallData(M44_INPUT_DATA_DIR, root + "/QZT42/Code");
        RegisterRateEditor(*state);
    }
    void OpenFromList(const std::string& node, const std::string& key) {
        auto d = Driver();
        d.ClickNode("TreeView1", node);
        d.ClickItem("ListView1", key);
        d.DblClickItem("ListView1", key);
    }
    frmUtilityRate& Editor() const {
        auto* slot = dynamic_cast<RateEditorSlot*>(state->plugins.editors.at("Elec")());
        if (!slot || !slot->Current()) throw std::runtime_error("no rate editor was opened");
        return *slot->Current();
    }
    FormDriver EditorDriver() const { return FormDriver(Editor()); }
    std::int16_t AddRate(int category, const std::string& name,
                         const std::function<void(RateData&)>& fill = {}) {
        return MakeItem<RateData>(category, [&](RateData& r) {
            r.SetName(name);
            if (fill) fill(r);
        });
    }
    std::unique_ptr<RateData> Stored(int category, std::int16_t index) {
        auto obj = qzt::MakeDataObject(*state, category);
        std::unique_ptr<RateData> r(dynamic_cast<RateData*>(obj.release()));
        r->SetRateKind(category == items::catElectricRate ? m44::RateKind::Electric
                                                          : m44::RateKind::Fuel);
        EXPECT_TRUE(r->Load(index));
        qzt::CloseObjectDatabase(*r);
        return r;
    }
    static std::string Bytes(const std::string& path) { return m44::testing::ReadBytes(path); }
    // A complex electric rate of `rows` energy rows, all seasons and periods, closed by the
    // open block.
    static void ComplexRows(RateData& r, int rows) {
        r.SetRateType(m44::RateType::Complex);
        for (int i = 1; i <= rows; ++i) {
            r.SetEnergyChargeUsed(true, i);
            r.SetEnergyStepType(m44::EnergyStepType::EnergyStep, i);
            r.SetEnergySeason(4, i);
            r.SetEnergyPeriod(5, i);
            r.SetEnergyBlockUnits(m44::EnergyBlockUnits::EnergyUnits, i);
            r.SetEnergyBlockSize(i == rows ? 9999999.0 : 1000.0 * i, i);
            r.SetEnergyPrice(0.01 * i, i);
        }
    }
};

TEST_F(RateEditorTest, NewComplexElectricRateTypedSavedAndReadBack) {
    Start();
    OpenFromList("Elec", "ElectricNew");
    frmUtilityRate& ed = Editor();
    ASSERT_TRUE(ed.IsLoaded());
    EXPECT_FALSE(Main().Enabled()) << "the main window waits while the editor is open";
    FormDriver e = EditorDriver();
    e.EnterText("txtName", "Tariff A");
    EXPECT_EQ(ed.Caption(), "Electric Rate Properties - [Tariff A]");
    // The demand rules' frames read as the rules are called, on every clause.
    const auto& ratchet =
        static_cast<const forms::Form::ControlArray<forms::Frame>&>(*ed.FindArray("fraRachet1"));
    ASSERT_EQ(ratchet.Count(), 2);
    for (int i = 0; i < ratchet.Count(); ++i)
        EXPECT_EQ(Trim(ratchet.At(i).Caption()), "Ratchet Clause") << "clause " << i + 1;
    e.Click("optRateType", 1);
    EXPECT_TRUE(ed.SSTab1->TabEnabled(1));
    EXPECT_FALSE(e.Enabled("csUnitFlatPrice"));
    e.SelectTab("SSTab1", 1);
    ASSERT_EQ(ed.EnergyRows(), 0);
    EXPECT_EQ(e.ListContents("cboStepType", 0), (std::vector<std::string>{"Energy", "Demand"}));
    e.Check("chkEnabled", true, 0);
    EXPECT_EQ(ed.EnergyRows(), 1);
    ASSERT_TRUE(ed.chkEnabled->Exists(1)) << "a new offered row";
    EXPECT_EQ(ed.chkEnabled->At(1).Top() - ed.chkEnabled->At(0).Top(), 380);
    EXPECT_EQ(e.Text("cboRSeason", 0), "All Seasons");
    EXPECT_EQ(e.Text("cboRPeriod", 0), "All Periods");
    // Both the first block and the one offered below it start open-ended.
    EXPECT_EQ(e.Text("csuBlockSize", 0), "9999999") << "the first block starts at 0 kWh";
    EXPECT_EQ(e.Text("csuBlockSize", 1), "9999999");
    e.EnterText("csuBlockSize", "9999999", 0);
    e.EnterText("csuPrice", "0.12345", 0);
    ed.udECCDID->Value(2);  // the hidden clause-id up-down writes its box, which OK stores
    EXPECT_EQ(ed.txtECDCID->Text(), "2");
    e.Click("cmdOK");
    EXPECT_FALSE(ed.IsLoaded());
    EXPECT_TRUE(Main().Enabled());
    auto stored = Stored(items::catElectricRate, 1);
    EXPECT_EQ(stored->Name(), "Tariff A");
    EXPECT_EQ(stored->RateType(), m44::RateType::Complex);
    EXPECT_TRUE(stored->EnergyChargeUsed(1));
    EXPECT_FALSE(stored->EnergyChargeUsed(2));
    EXPECT_EQ(stored->EnergySeason(1), 4);
    EXPECT_EQ(stored->EnergyPeriod(1), 5);
    EXPECT_DOUBLE_EQ(stored->EnergyBlockSize(1), 9999999.0);
    EXPECT_NEAR(stored->EnergyPrice(1), 0.12345, 1e-12);
    EXPECT_EQ(stored->EnergyClauseID(), 2);
}

TEST_F(RateEditorTest, RowRemovalMovesRowsUp) {
    Start();
    const std::int16_t index =
        AddRate(items::catElectricRate, "Five rows", [](RateData& r) { ComplexRows(r, 5); });
    OpenFromList("Elec", "Elec" + std::to_string(index));
    frmUtilityRate& ed = Editor();
    FormDriver e = EditorDriver();
    e.SelectTab("SSTab1", 1);
    ASSERT_EQ(ed.EnergyRows(), 5);
    ASSERT_EQ(ed.chkEnabled->Count(), 6);
    e.Check("chkEnabled", false, 1);
    EXPECT_EQ(ed.EnergyRows(), 4);
    EXPECT_EQ(ed.chkEnabled->Count(), 5) << "the old offered row went";
    // Rows 3..5 (blocks 3000, 4000, 9999999) now stand in places 2..4.
    EXPECT_EQ(e.Text("csuBlockSize", 1), "3000");
    EXPECT_EQ(e.Text("csuBlockSize", 2), "4000");
    EXPECT_EQ(e.Text("csuBlockSize", 3), "9999999");
    EXPECT_FALSE(ed.chkEnabled->At(4).Value());
    EXPECT_FALSE(e.Enabled("csuPrice", 4));
    e.SelectTab("SSTab1", 0);
    EXPECT_EQ(ed.chkEnabled->Count(), 1) << "leaving the tab removes the rows but row 0";
    auto& r = *ed.Rate();
    EXPECT_TRUE(r.EnergyChargeUsed(4));
    EXPECT_FALSE(r.EnergyChargeUsed(5));
    EXPECT_DOUBLE_EQ(r.EnergyBlockSize(2), 3000.0);
    e.Click("cmdCancel");
}

TEST_F(RateEditorTest, FullTableRemovalKeepsFourteenRows) {
    Start();
    const std::int16_t index =
        AddRate(items::catElectricRate, "Fourteen", [](RateData& r) { ComplexRows(r, 14); });
    OpenFromList("Elec", "Elec" + std::to_string(index));
    frmUtilityRate& ed = Editor();
    FormDriver e = EditorDriver();
    e.SelectTab("SSTab1", 1);
    ASSERT_EQ(ed.chkEnabled->Count(), 14);
    e.Check("chkEnabled", false, 4);
    EXPECT_EQ(ed.EnergyRows(), 13);
    EXPECT_EQ(ed.chkEnabled->Count(), 14);
    EXPECT_EQ(e.Text("csuBlockSize", 4), "6000");
    EXPECT_EQ(e.Text("csuBlockSize", 12), "9999999");
    EXPECT_FALSE(ed.chkEnabled->At(13).Value());
    e.Check("chkEnabled", true, 13);
    EXPECT_EQ(ed.EnergyRows(), 14);
    EXPECT_EQ(ed.chkEnabled->Count(), 14) << "no row below the fourteenth";
    e.Click("cmdCancel");
}

TEST_F(RateEditorTest, OutOfRangeAndStructureFaultsSaveNothing) {
    Start();
    const std::int16_t open = AddRate(items::catElectricRate, "Open", [](RateData& r) {
        ComplexRows(r, 2);
        r.SetEnergyBlockSize(5000.0, 2);  // the group is never closed
    });
    const std::int16_t dear = AddRate(items::catElectricRate, "Dear", [](RateData& r) {
        ComplexRows(r, 1);
        r.SetEnergyPrice(9999.5, 1);  // above the highest price
    });
    const std::string before = Bytes(state->paths.g_szElectricRateFile);
    Boxes()
        .Expect("Please enter a name for the rate.")
        .Expect("All Seasons/All Periods")  // the open group, named by its season and period
        .Expect("out of range");
    OpenFromList("Elec", "Elec" + std::to_string(open));
    FormDriver e = EditorDriver();
    e.Paste("txtName", "");
    e.Click("cmdOK");
    EXPECT_TRUE(e.IsRed("txtName"));
    e.EnterText("txtName", "Open");
    EXPECT_FALSE(e.IsRed("txtName")) << "typing clears the red";
    e.Click("cmdOK");
    EXPECT_NE(Boxes().History().back().prompt.find("must be 9999999"), std::string::npos);
    e.Click("cmdCancel");
    OpenFromList("Elec", "Elec" + std::to_string(dear));
    EditorDriver().Click("cmdOK");
    EXPECT_TRUE(Editor().IsLoaded());
    EditorDriver().Click("cmdCancel");
    Boxes().VerifyAllShown();
    EXPECT_EQ(Bytes(state->paths.g_szElectricRateFile), before);
}

// A new electric rate starts in dollars per kWh; a number is no currency (its keys are
// refused, a pasted one is marked at once and refused by OK, and never reaches the
// labels); a price that is no number is said to be none; a typed price is stored exactly.
TEST_F(RateEditorTest, CurrencyIsASymbolAndTheFlatPriceTakesATypedNumber) {
    Start();
    OpenFromList("Elec", "ElectricNew");
    frmUtilityRate& ed = Editor();
    FormDriver e = EditorDriver();
    EXPECT_EQ(e.Text("cboCurrency"), "$");
    EXPECT_EQ(e.Text("txtEnergyUnits"), "kWh");
    EXPECT_EQ(ed.lblCurrencySymbol->At(0).Caption(), "$/kWh");
    EXPECT_EQ(ed.lblCurrencySymbol->At(1).Caption(), "$");
    e.EnterText("cboCurrency", "0.12");
    EXPECT_EQ(e.Text("cboCurrency"), "$") << "digits and points are no part of a currency";
    e.Paste("cboCurrency", "0.12");
    EXPECT_TRUE(e.IsRed("cboCurrency"));
    EXPECT_EQ(ed.cboCurrency->ToolTipText(), kCurrencyRule);
    EXPECT_EQ(ed.lblCurrencySymbol->At(0).Caption(), "$/kWh") << "labels keep the last currency";
    e.EnterText("txtName", "Flat");
    const std::string before = Bytes(state->paths.g_szElectricRateFile);
    Boxes().Expect(kCurrencyRule);
    e.Click("cmdOK");
    EXPECT_TRUE(ed.IsLoaded());
    EXPECT_EQ(Bytes(state->paths.g_szElectricRateFile), before);
    e.Select("cboCurrency", "\xE2\x82\xAC");
    EXPECT_FALSE(e.IsRed("cboCurrency"));
    EXPECT_EQ(ed.lblCurrencySymbol->At(0).Caption(), "\xE2\x82\xAC/kWh");
    // Text that is no number in the price: its own message, not "outside its range".
    e.EnterText("csUnitFlatPrice", "0.12.5");
    EXPECT_TRUE(e.IsRed("csUnitFlatPrice")) << "marked while typing";
    Boxes().Expect("The value entered is not a number.");
    e.Click("cmdOK");
    EXPECT_TRUE(ed.IsLoaded());
    EXPECT_EQ(Bytes(state->paths.g_szElectricRateFile), before);
    e.EnterText("csUnitFlatPrice", "0.12");
    EXPECT_EQ(e.Text("csUnitFlatPrice"), "0.12");
    EXPECT_FALSE(e.IsRed("csUnitFlatPrice"));
    e.Click("cmdOK");
    EXPECT_FALSE(ed.IsLoaded());
    Boxes().VerifyAllShown();
    auto stored = Stored(items::catElectricRate, 1);
    EXPECT_DOUBLE_EQ(stored->FlatPrice(), 0.12);
    EXPECT_EQ(stored->Name(), "Flat");
    EXPECT_EQ(stored->Currency(), "\xE2\x82\xAC");
    EXPECT_EQ(stored->EnergyUnits(), "kWh");
}

TEST_F(RateEditorTest, CarbonFactorShownInSiByThePoundFactor) {
    Start();
    const std::int16_t index = AddRate(items::catElectricRate, "Green", [](RateData& r) {
        r.SetEmissionsAnalysis(true);
        r.SetCO2Factor(100.0f);  // lb/kWh
    });
    state->input.UnitCaption().UnitType(1);
    OpenFromList("Elec", "Elec" + std::to_string(index));
    FormDriver e = EditorDriver();
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.2f", 100.0 * kKgPerLb);
    EXPECT_EQ(e.Text("csUnitCO2"), expected);
    e.EnterText("csUnitCO2", "10");
    e.Click("cmdOK");
    auto stored = Stored(items::catElectricRate, index);
    EXPECT_NEAR(stored->CO2Factor(), 10.0 / kKgPerLb, 1e-3 * 10.0 / kKgPerLb);
}

TEST_F(RateEditorTest, OpenerHearsSavedRateCancelAndCloseBox) {
    Start();
    RateOpener opener(state->host);
    opener.Show();
    auto open = [&](int type) {
        qzt::IItemEditor* ed = state->plugins.editors.at(type == 0 ? "Elec" : "Fuel")();
        ed->SetFormType(type);
        ed->SetParentForm(&opener);
        ed->Edit(0, nullptr);
    };
    open(1);
    EXPECT_FALSE(Editor().Rate()->RateKind() == m44::RateKind::Electric)
        << "a rate opened from a fuel meter is fuel";
    EditorDriver().EnterText("txtName", "Gas");
    EditorDriver().Click("cmdCancel");
    open(1);
    EditorDriver().EnterText("txtName", "Gas");
    EditorDriver().Close();
    open(1);
    EditorDriver().EnterText("txtName", "Gas");
    EditorDriver().Click("cmdOK");
    ASSERT_EQ(opener.calls.size(), 3u);
    EXPECT_EQ(opener.calls[0], ",0");
    EXPECT_EQ(opener.calls[1], ",0") << "the close box saves nothing and reports nothing saved";
    EXPECT_EQ(opener.calls[2], "Gas,1");
    EXPECT_EQ(Stored(items::catFuelRate, 1)->Name(), "Gas");
}

// F1 opens the topic of the field, else of the frame around it, else of the editor's tab.
TEST_F(RateEditorTest, F1OpensTheTopicOfTheFieldOrItsFrame) {
    Start();
    // A complex rate: its demand clauses tab can be chosen.
    const std::int16_t index =
        AddRate(items::catElectricRate, "Clauses", [](RateData& r) { ComplexRows(r, 1); });
    OpenFromList("Elec", "Elec" + std::to_string(index));
    FormDriver e = EditorDriver();
    std::vector<long> asked;
    const auto link = state->host.HelpRequested.Connect(
        [&](const std::string&, long context) { asked.push_back(context); });
    struct Case {
        const char* name;
        int index;
        int tab;
        long topic;
    };
    const Case cases[] = {
        {"txtName", -1, 0, 111110},
        {"csUnitTaxRate", -1, 0, 111190},
        {"cmdOK", -1, 0, 111000},
        {"cboCurrency", -1, 0, 111120},
        {"chkPowFactMult", 0, 3, 111530},
        {"chkRachetClause", 0, 3, 111510},
        {"chkDemandMultClause", 0, 3, 111550},
        {"chkMinDemand", 0, 3, 111540},
        {"chkTWClause", 0, 3, 111520},
    };
    for (const Case& c : cases) {
        e.SelectTab("SSTab1", c.tab);
        asked.clear();
        Boxes().Expect("Help is not available");  // no help pages are installed here
        e.KeyCode(c.name, forms::vbKeyF1, 0, c.index);
        ASSERT_EQ(asked.size(), 1u) << c.name;
        EXPECT_EQ(asked[0], c.topic) << c.name;
    }
    state->host.HelpRequested.Disconnect(link);
    e.Click("cmdCancel");
}

// The item layer cannot save (a full disk): the error event's whole box, which gives the
// disk's error and does not send the user to rename the rate, and the editor's own, then the
// editor stays open for another try.
TEST_F(RateEditorTest, AFailedSaveShowsTheWholeBoxesAndKeepsTheEditor) {
    Start();
    const std::int16_t index = AddRate(items::catElectricRate, "Tariff");
    OpenFromList("Elec", "Elec" + std::to_string(index));
    frmUtilityRate& ed = Editor();
    qzt::testing::FailSaves(*ed.Rate());
    qzt::testing::ExpectWholeBoxes(
        Boxes(),
        {{qzt::testing::SaveErrorReport("Could not save the Utility Rate.", "qzt42ido", "RateData"),
          "QZT42", vbExclamation | vbOKOnly | vbMsgBoxHelpButton},
         {"The utility rate could not be saved.", "Electric Rate Error", vbCritical}},
        [&] { EditorDriver().Click("cmdOK"); });
    EXPECT_TRUE(ed.IsLoaded());
    EditorDriver().Click("cmdCancel");
}

// Every box of every row of both charge tables, of an electric and of a fuel rate: a value
// typed, the box left by Tab, by a click on another box or by OK, is stored, shown in the
// box's format, and read back so after reopening. The rows below the first are copies of
// it made when the tab is entered, so each row is typed, not only the first.
TEST_F(RateEditorTest, EveryChargeCellTypedIsStoredAndReadBack) {
    Start();
    struct Table {
        int tab;
        const char* size;
        const char* price;
        double (RateData::*storedSize)(int) const;
        double (RateData::*storedPrice)(int) const;
    };
    const Table tables[] = {
        {1, "csuBlockSize", "csuPrice", &RateData::EnergyBlockSize, &RateData::EnergyPrice},
        {2, "csuDCBlockSize", "csuDCPrice", &RateData::DemandBlockSize, &RateData::DemandPrice}};
    for (const int category : {items::catElectricRate, items::catFuelRate}) {
        const std::string key = category == items::catElectricRate ? "Elec" : "Fuel";
        const std::int16_t index = AddRate(category, "Full " + key, [](RateData& r) {
            ComplexRows(r, rate::kMaxChargeRows);
            for (int i = 1; i <= rate::kMaxChargeRows; ++i) {
                r.SetEnergyPrice(0, i);
                r.SetDemandChargeUsed(true, i);
                r.SetDemandSeason(4, i);
                r.SetDemandPeriod(5, i);
                r.SetDemandClauseID(1, i);
                r.SetDemandBlockSize(i == rate::kMaxChargeRows ? rate::kOpenBlock : 100.0 * i, i);
                r.SetDemandPrice(0, i);
            }
        });
        for (const Table& t : tables) {
            SCOPED_TRACE(key + " tab " + std::to_string(t.tab));
            // Row r's block is 1000 (r + 1) + 7 but the last, still open; its price
            // 0.0r... with five shown decimals, every one different.
            auto sizeOf = [](int r) {
                return r == rate::kMaxChargeRows - 1 ? rate::kOpenBlock : 1000.0 * (r + 1) + 7;
            };
            auto priceOf = [](int r) { return 0.01 * (r + 1) + 0.00321; };
            OpenFromList(key, key + std::to_string(index));
            FormDriver e = EditorDriver();
            e.SelectTab("SSTab1", t.tab);
            for (int r = 0; r < rate::kMaxChargeRows; ++r) {
                e.EnterText(t.size, Format(sizeOf(r), "######0"), r);
                e.EnterText(t.price, Format(priceOf(r), "###0.00000"), r);
                if (r % 3 == 0) e.Tab();                       // left by Tab
                if (r % 3 == 1) e.Focus(t.size, (r + 1) % 2);  // by a click on another box
                // else by the next box typed, or for the last row by OK itself
            }
            e.Click("cmdOK");
            ASSERT_FALSE(Editor().IsLoaded()) << "OK refused the typed rows";
            auto stored = Stored(category, index);
            OpenFromList(key, key + std::to_string(index));
            FormDriver again = EditorDriver();
            again.SelectTab("SSTab1", t.tab);
            for (int r = 0; r < rate::kMaxChargeRows; ++r) {
                SCOPED_TRACE("row " + std::to_string(r + 1));
                EXPECT_NEAR(((*stored).*t.storedSize)(r + 1), sizeOf(r), 1e-9);
                EXPECT_NEAR(((*stored).*t.storedPrice)(r + 1), priceOf(r), 1e-9);
                EXPECT_EQ(again.Text(t.size, r), Format(sizeOf(r), "######0"));
                EXPECT_EQ(again.Text(t.price, r), Format(priceOf(r), "###0.00000"));
            }
            again.Click("cmdCancel");
        }
    }
}

// Every switch of the editor between two modes, made and made back before OK: the rate
// saved is the rate that was, whatever the mode between cleared or closed (the flat price
// of a simple rate; a complex rate's rows, seasons, schedule, demand units, emission factors
// and each clause rule's fields). The switches are the editor's option pair and the check
// boxes that open fields.
TEST_F(RateEditorTest, EveryModeSwitchedAndBackLeavesTheRateAsItWas) {
    Start();
    auto schedule = qzt::MakeDataObject(*state, items::catSchedule);
    auto& tod = dynamic_cast<items::ScheduleData&>(*schedule);
    ASSERT_TRUE(tod.New());
    tod.SetName("Peak days");
    tod.SetScheduleType(ScheduleKind::UtilityTimeOfDay);
    for (int m = 1; m <= 12; ++m)
        for (int d = 0; d <= 8; ++d) tod.SetAssignment(m, d, 1);
    for (int h = 0; h < 24; ++h) tod.SetHourlyValue(1, h, h >= 8 && h < 20 ? 1 : 4);
    ASSERT_TRUE(qzt::SaveItem(tod, items::catSchedule));
    const std::int16_t todIndex = tod.Index();
    qzt::CloseObjectDatabase(tod);

    const std::int16_t flat = AddRate(items::catElectricRate, "Flat", [](RateData& r) {
        r.SetRateType(m44::RateType::Simple);
        r.SetFlatPrice(0.12);
        r.SetCustomerCharge(15);
    });
    const std::int16_t complex = AddRate(items::catElectricRate, "Everything", [&](RateData& r) {
        ComplexRows(r, 3);
        r.SetFlatPrice(0.07);  // kept in the closed box of a complex rate
        r.SetDemandUnits(m44::DemandUnits::KvaOrDailyPeak);
        r.SetSeasonalScheduling(true);
        const int seasons[] = {3, 3, 3, 3, 2, 1, 1, 1, 1, 2, 3, 3};
        for (int m = 1; m <= 12; ++m)
            r.SetMonthSeason(static_cast<std::int16_t>(seasons[m - 1]), m);
        r.SetTODScheduling(true);
        r.SetTODSchedule(todIndex);
        r.SetEmissionsAnalysis(true);
        r.SetCO2Factor(1.5f);
        r.SetSO2Factor(2.5f);
        r.SetNOxFactor(3.5f);
        for (int i = 1; i <= 2; ++i) {
            r.SetDemandChargeUsed(true, i);
            r.SetDemandSeason(4, i);
            r.SetDemandPeriod(5, i);
            r.SetDemandClauseID(1, i);
            r.SetDemandBlockSize(i == 2 ? rate::kOpenBlock : 100.0, i);
            r.SetDemandPrice(i == 1 ? 5.0 : 7.0, i);
        }
        r.SetRatchetClause(true, 1);
        r.SetRatchetMultiplier(80, 1);
        r.SetPeakingMonthStart(6, 1);
        r.SetPeakingMonthStop(9, 1);
        r.SetAppliesMonthStart(2, 1);
        r.SetAppliesMonthStop(11, 1);
        r.SetTrailingWindowClause(true, 1);
        r.SetWindowMultiplier(90, 1);
        r.SetWindowMonths(6, 1);
        r.SetPowerFactorClause(true, 1);
        r.SetPowerFactorMultiplier(95, 1);
        r.SetMinimumDemandClause(true, 1);
        r.SetMinimumDemand(50, 1);
        r.SetDemandMultiplierClause(true, 1);
        r.SetDemandMultiplier(70, 1);
    });
    // A compound rate whose steps are not all of the first type.
    const std::int16_t compound = AddRate(items::catElectricRate, "Steps", [](RateData& r) {
        ComplexRows(r, 4);
        r.SetEnergyChargeType(m44::EnergyChargeType::Compound);
        // Two demand steps, the last open-ended, each followed by an open-ended energy step.
        r.SetEnergyStepType(m44::EnergyStepType::DemandStep, 1);
        r.SetEnergyStepType(m44::EnergyStepType::DemandStep, 3);
        r.SetEnergyBlockSize(rate::kOpenBlock, 2);
        r.SetEnergyBlockSize(rate::kOpenBlock, 3);
    });
    struct Switch {
        std::int16_t rate;
        int tab;
        const char* control;
        int index;  // -1 for a single control
    };
    const Switch switches[] = {{flat, 0, "optRateType", 1},
                               {complex, 0, "optRateType", 0},
                               {complex, 0, "chkRateSeasonalSched", -1},
                               {complex, 0, "chkTODSched", -1},
                               {complex, 0, "chkEmissions", -1},
                               {complex, 3, "chkRachetClause", 0},
                               {complex, 3, "chkTWClause", 0},
                               {complex, 3, "chkPowFactMult", 0},
                               {complex, 3, "chkMinDemand", 0},
                               {complex, 3, "chkDemandMultClause", 0},
                               {compound, 1, "optChgType", 0}};
    const std::string key = "Elec";
    std::map<std::int16_t, nlohmann::json> before;
    for (const std::int16_t index : {flat, complex, compound}) {
        OpenFromList(key, key + std::to_string(index));
        EditorDriver().Click("cmdOK");
        ASSERT_FALSE(Editor().IsLoaded()) << "the rate is accepted as it is stored";
        before[index] = qzt::testing::StoredDocument(*state, items::catElectricRate, index);
    }
    for (const Switch& w : switches) {
        SCOPED_TRACE(std::string(w.control) + " of rate " + std::to_string(w.rate));
        OpenFromList(key, key + std::to_string(w.rate));
        FormDriver e = EditorDriver();
        if (w.tab != 0) e.SelectTab("SSTab1", w.tab);
        if (std::string(w.control).rfind("opt", 0) == 0) {
            const int shown = w.index == 1 ? 0 : 1;
            e.Check(w.control, true, w.index);
            EXPECT_EQ(e.Get<forms::OptionButton>(w.control, w.index).Value(), true);
            e.Check(w.control, true, shown);
        } else {
            ASSERT_TRUE(e.Get<forms::CheckBox>(w.control, w.index).Value() == 1);
            e.Check(w.control, false, w.index);
            e.Check(w.control, true, w.index);
        }
        if (w.tab != 0) e.SelectTab("SSTab1", 0);
        e.Click("cmdOK");
        ASSERT_FALSE(Editor().IsLoaded()) << "the rate switched back is accepted";
        const nlohmann::json after =
            qzt::testing::StoredDocument(*state, items::catElectricRate, w.rate);
        EXPECT_EQ(qzt::testing::DocumentDifferences(before[w.rate], after), "");
    }
}

// The periods a time-of-day schedule can give an hour are all offered by name, in the order
// of their numbers, whichever of them the chosen schedule uses.
TEST_F(RateEditorTest, ThePeriodListNamesAllFourPeriods) {
    Start();
    auto schedule = qzt::MakeDataObject(*state, items::catSchedule);
    auto& tod = dynamic_cast<items::ScheduleData&>(*schedule);
    ASSERT_TRUE(tod.New());
    tod.SetName("Two periods");
    tod.SetScheduleType(ScheduleKind::UtilityTimeOfDay);
    for (int m = 1; m <= 12; ++m)
        for (int d = 0; d <= 8; ++d) tod.SetAssignment(m, d, 1);
    for (int h = 0; h < 24; ++h) tod.SetHourlyValue(1, h, h >= 8 && h < 20 ? 2 : 1);
    ASSERT_TRUE(qzt::SaveItem(tod, items::catSchedule));
    const std::int16_t todIndex = tod.Index();
    qzt::CloseObjectDatabase(tod);
    const std::int16_t index = AddRate(items::catElectricRate, "TOU", [&](RateData& r) {
        ComplexRows(r, 1);
        r.SetTODScheduling(true);
        r.SetTODSchedule(todIndex);
    });
    OpenFromList("Elec", "Elec" + std::to_string(index));
    FormDriver e = EditorDriver();
    e.SelectTab("SSTab1", 1);
    EXPECT_EQ(
        e.ListContents("cboRPeriod", 0),
        (std::vector<std::string>{"Peak", "Mid-Peak", "Normal Peak", "Off-Peak", "All Periods"}));
    e.SelectTab("SSTab1", 2);
    EXPECT_EQ(e.ListContents("cboDCPeriod", 0).size(), 5u);
    e.Click("cmdCancel");
}
}  // namespace
}  // namespace m44::editors::testing
