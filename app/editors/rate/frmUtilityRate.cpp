// The utility-rate editor's frame: layout, opening on a new, stored or copied rate, tab
// changes, OK with its checks and the store into the rate, Cancel and closing.
#include "app/editors/rate/frmUtilityRate.h"

#include <cmath>

#include "app/core/AppState.h"
#include "app/core/ItemCommands.h"
#include "app/core/ItemObjects.h"
#include "app/editors/common/Try.h"
#include "app/input/FieldDisplay.h"
#include "app/input/FieldValidation.h"
#include "app/input/InputServices.h"
#include "app/input/KindLists.h"
#include "app/input/Resource.h"
#include "app/input/ShowError.h"
#include "app/input/UnitServices.h"
#include "controls/unitvalue/csPintora.h"
#include "platform/items/RateData.h"
#include "platform/items/ScheduleData.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;
using controls::csPintora;
using items::RateData;

namespace {
constexpr int kHelpForm = 111000;
constexpr int kHelpChecks = 325000;
// The first line of OK's message when a box holds text that is no number.
constexpr const char* kNotANumberText = "The value entered is not a number.  ";

}  // namespace

// The order matters: DeclareRules walks the unit boxes and compares their containers with the
// frames, and WireEvents dereferences the control pointers, so the controls have to be declared
// first.
frmUtilityRate::frmUtilityRate(qzt::AppState& s) : ItemEditorFrame(s, "frmUtilityRate") {
    DeclareControls();
    DeclareRules();
    WireEvents();
    ConnectFormEvents();
}

// The unload belongs in this destructor because rate_, tod_ and the other members of this class
// still exist here; they are already destroyed when a base destructor runs.
frmUtilityRate::~frmUtilityRate() { UnloadIfLoaded(); }

void frmUtilityRate::SetFormType(int type) {
    // The opening protocol hands the rate's kind as its stored code.
    const m44::RateKind kind = KindFromStored<m44::RateKind>(type);
    // A code that is no known kind is ignored and formType_ keeps its value. Edit uses it to
    // choose between the electric and the fuel rates, unless it is handed a copy, whose own kind
    // then replaces it.
    if (IsKnownKind(kind)) formType_ = kind;
}

// Asks the rate held, not formType_, so the answer is false while no rate is loaded. Callers that
// pick between two texts take the second one in that case.
bool frmUtilityRate::Electric() const {
    return rate_ && rate_->RateKind() == m44::RateKind::Electric;
}

void frmUtilityRate::DeclareControls() {
    Caption("Electric Rate Properties - [Sample]").ClientSize(11200, 7200).BorderStyle(3);
    SSTab1 = &Add<TabbedDialog>("SSTab1", 120, 120, 10960, 6000, 4);
    SSTab1->TabsPerRow(4);
    const char* captions[] = {"General", "Energy Charges", "Demand Charges", "Demand Clauses"};
    fraRates = &AddArray<Frame>("fraRates");
    // The frame index equals the tab number. TabClick depends on this when it enables the frame of
    // the tab shown, and DeclareRules when it recognises the two charge tables as frames 1 and 2.
    for (int t = 0; t < 4; ++t) {
        SSTab1->TabCaption(t, captions[t]);
        fraRates->Add(t, 120, 420, 10720, 5460).In(*SSTab1, t);
    }
    DeclareGeneral();
    DeclareCharges();
    DeclareClauses();
    DeclareButtons(6240, 6240, 1500, 1620, "Help");
    DeclareStatusBar(6840, 11200, 360, {4710, 2500, 2500});
    // Comes last because it looks the controls up by name, so they must all have been added by
    // then.
    SetHelpContexts();
}

void frmUtilityRate::SetHelpContexts() {
    // F1 opens the topic of the control with the focus, else of the frame around it, else
    // the editor's own.
    struct Topic {
        const char* name;
        int index;  // -1: a single control; 2: both elements of a clause array
        long id;
    };
    static constexpr Topic kTopics[] = {
        {"cmdOK", -1, kHelpForm},         {"fraRates", 0, 111100},
        {"fraRates", 1, 111300},          {"fraRates", 2, 111400},
        {"fraRates", 3, 111500},          {"txtName", -1, 111110},
        {"cboCurrency", -1, 111120},      {"optRateType", 0, 111130},
        {"optRateType", 1, 111130},       {"txtEnergyUnits", -1, 111140},
        {"csUnitConversion", -1, 111140}, {"cboDemandUnits", -1, 111150},
        {"csUnitFlatPrice", -1, 111160},  {"csUnitCustCharge", -1, 111170},
        {"csUnitMinCharge", -1, 111180},  {"csUnitTaxRate", -1, 111190},
        {"fraSeasonalSched", -1, 111200}, {"fraTODSched", -1, 111210},
        {"fraEmissions", -1, 111220},     {"fraRachet1", 2, 111510},
        {"fraTrailWin1", 2, 111520},      {"chkPowFactMult", 2, 111530},
        {"csuPFMMult", 2, 111530},        {"chkMinDemand", 2, 111540},
        {"csuMDCMin", 2, 111540},         {"fraDemandMult1", 2, 111550},
    };
    SetHelpContextID(kHelpForm);
    for (const Topic& t : kTopics) {
        if (t.index == 2) {
            for (int i = 0; i < 2; ++i)
                if (Control* c = Find(t.name, i)) c->SetHelpContextID(t.id);
        } else if (Control* c = Find(t.name, t.index)) {
            c->SetHelpContextID(t.id);
        }
    }
}

// A passed object is taken over as it stands; without one, a nonzero rateIndex_ loads that stored
// rate and zero starts a new one. The form is shown modeless, so this returns while the user is
// still editing, and the outcome reaches the opener later, from FormUnload.
void frmUtilityRate::Edit(long index, std::unique_ptr<items::InputDataObject> object) {
    try {
        rate_.reset();
        if (object) {
            // A copy from the main window: edited as it is, with its own database and kind.
            TakeItem(rate_, object, "The rate editor edits utility rates only");
            formType_ = rate_->RateKind();
        } else {
            // An index of 0 does not clear rateIndex_: a value set earlier stays and is loaded. A
            // new rate therefore needs both to be 0.
            if (index != 0) rateIndex_ = index;
            const bool ok = OpenItem<RateData>(
                rate_,
                formType_ == m44::RateKind::Electric ? items::catElectricRate : items::catFuelRate,
                [this](RateData& r) {
                    // The stored index is 16 bits wide, so rateIndex_ has to fit that range before
                    // this cast.
                    return rateIndex_ != 0 ? r.Load(static_cast<std::int16_t>(rateIndex_))
                                           : r.New();
                });
            if (!ok) {
                // Show is not reached on this path, so the opener is answered here, with the same
                // empty name and index 0 that FormUnload passes on when nothing was saved.
                OpenFailed(rate_, "Failed to load the rate");
                // Nothing was saved: an opener waiting for a rate hears so.
                if (auto* cb = dynamic_cast<IRateCallbacks*>(parentForm_)) cb->RateDone("", 0);
                return;
            }
        }
        // Set up before the form is shown, so that the text is in place before the user can press
        // OK.
        ReportSaveErrors(*rate_,
                         "Could not save the Utility Rate.\r\nThe most likely reason for this "
                         "type of failure is a name conflict with an existing Utility Rate. Try "
                         "changing its name.");
        Show(vbModeless, parentForm_);
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, "Unexpected error in frmUtilityRate.Edit", vbExclamation,
                       "Utility Rate Error");
    }
}

// Prepares texts, row counts and unit boxes from a rate that must already be held: rate_ is
// dereferenced without a test, which holds because Edit shows the form after opening one. The
// values of the general tab and the clauses follow in FormActivate.
void frmUtilityRate::FormLoad() {
    s_.input.NewResource();
    Try([this] { s_.input.g_obResource->LoadResStrings(*this); });
    SSTab1->TabCaption(0, Res(771));
    SSTab1->TabCaption(2, Res(784));
    SSTab1->TabCaption(3, Res(785));
    fraSeasonalSched->Caption("      " + Res(772));
    fraTODSched->Caption("      " + Res(773));
    fraEmissions->Caption("      " + Res(774));
    // Both name arrays are filled from element 1 so that they can be indexed from 1: periods 1 to
    // 5 take texts 708 to 712, seasons 1 to 4 take texts 713 to 716.
    for (int p = 1; p <= 5; ++p) periodNames_[p] = Res(707 + p);
    for (int k = 1; k <= 4; ++k) seasonNames_[k] = Res(712 + k);
    // Element k holds text 717 + k, so the array covers ids 717 to 743. The checks that report a
    // message id subtract 717 to find it here: id 720 is messages_[3].
    for (int k = 0; k <= 26; ++k) messages_[k] = Res(717 + k);
    // Stays set until FormActivate has finished. While it is set, TabClick returns before its
    // storing step, so half-filled boxes cannot overwrite the rate.
    tabLoading_ = true;
    SSTab1->TabCaption(1, Res(Electric() ? 745 : 747));
    (*optChgType)[rate_->EnergyChargeType() == EnergyChargeType::Standard ? 0 : 1].Value(true);
    txtECDCID->Text(std::to_string(rate_->EnergyClauseID()));
    // Counts the used rows from row 1 up to the first unused one, at most kMaxChargeRows. With
    // rows 1, 2 and 4 used the result is 2, because row 3 ends the count.
    auto leading = [](auto used) {
        int n = 0;
        while (n < rate::kMaxChargeRows && used(n + 1)) ++n;
        return n;
    };
    nEnergy_ = leading([this](int r) { return rate_->EnergyChargeUsed(r); });
    nDemand_ = leading([this](int r) { return rate_->DemandChargeUsed(r); });
    rowRemoval_ = false;
    app::AttachUnitConverter(s_.input, *this);
    csUnitCO2->UnitCode(s_.g_nUnitMassPerKWh);
    Try([this] { app::RefreshUnitControls(s_.input, this); });
    PlaceOverList();
    // Paired with ReleaseOpener, which FormUnload calls before anything else.
    HoldOpener();
    Try([this] { s_.input.UnitCaption().SetLabels(*this); });
    // The tops of row 0 in both charge tables are remembered here, while the rows still stand
    // where they were declared.
    energyRowTop_ = (*cboStepType)[0].Top();
    demandRowTop_ = (*cboDCSeason)[0].Top();
    for (csPintora* p :
         {&(*csuBlockSize)[0], &(*csuPrice)[0], &(*csuDCBlockSize)[0], &(*csuDCPrice)[0]})
        p->SetBackColor(vbButtonFace);
    SSTab1->Tab(0);
    (*fraDemand1)[1].SetVisible(false);
}

// Fills the controls once. Without the activated_ guard, each return to the window would reload
// them from the rate and discard what the user has typed but not yet stored.
void frmUtilityRate::FormActivate() {
    if (activated_) return;
    activated_ = true;
    try {
        LoadGeneralTab();
        // The valid seasons and periods are worked out before the lists that offer them are
        // refreshed; TabClick, OkClick and OkChargesAccepted keep the same order.
        IdentifyValidSched();
        RefreshSeasonPeriodLists();
        LoadDemandClauses();
        s_.host.Screen().SetMousePointer(vbDefault);
        // Run by hand for the first tab: it leaves frame 0 enabled and disables the others. As
        // tabLoading_ is still set, nothing is stored.
        TabClick(0);
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, Res(763), vbCritical, "Utility Rate Error");
    }
    // Reached after a failed load as well, since the catch block does not return. Otherwise tab
    // changes would go on skipping their storing step.
    tabLoading_ = false;
    Try([this] { MoveFocus(txtName); });
}

// Fills the tab now shown from the rate, then stores the one just left. Leaving tab 0 stores
// nothing, because its boxes are read in one go by StoreRateData when OK is pressed.
void frmUtilityRate::TabClick(int previous) {
    try {
        const int now = SSTab1->Tab();
        // Disabling the frames of the hidden tabs keeps the focus from reaching controls the user
        // cannot see.
        for (int i = 0; i < 4; ++i) (*fraRates)[i].SetEnabled(i == now);
        switch (now) {
            case 1: {
                // Counted afresh from the rate on each visit, with the same stop at the first
                // unused row as in FormLoad.
                nEnergy_ = 0;
                while (nEnergy_ < rate::kMaxChargeRows && rate_->EnergyChargeUsed(nEnergy_ + 1))
                    ++nEnergy_;
                // The earlier value is put back afterwards instead of false, so a call made during
                // the first load does not end the loading state too soon.
                const bool wasLoading = tabLoading_;
                tabLoading_ = rowUpdate_ = true;
                IdentifyValidSched();
                RefreshSeasonPeriodLists();
                LoadEnergyRows();
                tabLoading_ = wasLoading;
                rowUpdate_ = false;
                break;
            }
            case 2: {
                const bool wasLoading = tabLoading_;
                tabLoading_ = true;
                IdentifyValidSched();
                RefreshSeasonPeriodLists();
                LoadDemandRows();
                tabLoading_ = wasLoading;
                break;
            }
            case 3:
                rowUpdate_ = true;
                Try([this] { MoveFocus(&(*chkRachetClause)[0]); });
                IdentifyValidSched();
                RefreshSeasonPeriodLists();
                rowUpdate_ = false;
                break;
            default:
                if (!tabLoading_ && !rowUpdate_) Try([this] { MoveFocus(txtName); });
                break;
        }
        // Covers the first load and a click on the tab already shown; in both cases no tab was
        // left.
        if (tabLoading_ || previous == now) return;
        // The tab left is stored after the new one is filled.
        if (previous == 1) UnloadEC(true);
        if (previous == 2) UnloadDC(true);
        if (previous == 3) StoreMultiplierCodes();
    } catch (const RuntimeError&) {
        s_.host.MsgBox(Res(763), vbCritical);
    }
}

// With nothing selected the first entry counts, and an empty list gives 0. Codes of 0 or below are
// not written, so the rate then keeps its earlier period or season. Control index 0 corresponds to
// clause number 1 in the rate.
void frmUtilityRate::StoreMultiplierCodes() {
    // Only the first clause is shown; the hidden second one keeps what was loaded.
    auto code = [](ComboBox& c) {
        const int i = c.ListIndex() >= 0 ? c.ListIndex() : 0;
        return c.ListCount() > 0 ? c.ItemData(i) : 0L;
    };
    const long p = code((*cboPMCPeriod)[0]);
    const long se = code((*cboPMCSeason)[0]);
    if (p > 0) rate_->SetMultiplierPeriod(static_cast<std::int16_t>(p), 1);
    if (se > 0) rate_->SetMultiplierSeason(static_cast<std::int16_t>(se), 1);
}

void frmUtilityRate::CancelClick() {
    CancelAndClose();
    RestorePointer();
}

void frmUtilityRate::FormUnload() {
    Try([this] { ReleaseOpener(); });
    // Both databases are closed before the opener is told, so its reaction does not run while this
    // editor still has them open.
    CloseDatabaseOf(rate_.get());
    CloseDatabaseOf(tod_.get());
    // Only a save reports a rate: Cancel and the close box leave the opener's rate alone.
    const bool saved = !cancelled_ && saved_ && rate_;
    // Without a save these are the empty name and 0, which is how RateDone tells its receiver that
    // there is no rate to take over.
    const std::string name = saved ? rate_->Name() : std::string();
    const std::int16_t index = saved ? rate_->Index() : std::int16_t{0};
    Try([&] {
        // The main window is refreshed after a save and hears nothing otherwise. Any other opener
        // that implements IRateCallbacks gets its call in both cases, so it is not left waiting
        // after Cancel.
        if (OpenedFromMainWindow()) {
            if (saved)
                qzt::RefreshAfterEdit(s_, Electric() ? items::catElectricRate : items::catFuelRate,
                                      index);
            return;
        }
        if (auto* cb = dynamic_cast<IRateCallbacks*>(parentForm_)) cb->RateDone(name, index);
    });
}

void frmUtilityRate::DeclareRules() {
    // Every unit box declares its range, but the boxes of the charge tables (judged by OK's
    // range check of the rows in use) and those of the hidden second clause, which are not
    // the user's to correct. A charge row loaded later is a charge-table box too.
    auto judged = [this](const csPintora& p) {
        const Control* container = p.Container();
        if (container == &(*fraRates)[1] || container == &(*fraRates)[2]) return false;
        return !(p.InArray() && p.Index() == 1 && container == &(*fraDemand1)[1]);
    };
    // The rules are declared under the set name that ValidateUnitBoxes passes to the form check;
    // the two must stay the same.
    RuleSet unitBoxes(*this, kValidateUnitBoxes);
    controls::DeclareValueBoxRules(*this, judged);
}

bool frmUtilityRate::ValidateUnitBoxes() {
    return app::CheckFormForOK(s_.input, *this, {kValidateUnitBoxes}, {}, [this] {
        // The first refused box in declaration order names the message: text that is no
        // number is said as such, not as a value out of range.
        bool notNumber = false;
        // Skips rules on other kinds of control, rules that do not apply at the moment and boxes
        // without a message. The break matters: a later box with a different problem must not
        // change the text chosen for the first one.
        for (const FieldRule& r : Rules()) {
            const auto* p = dynamic_cast<const csPintora*>(r.field);
            if (!p || (r.applies && !r.applies()) || p->ValidationMessage().empty()) continue;
            notNumber = p->ValidationMessage() == csPintora::kNotANumber;
            break;
        }
        s_.host.MsgBox((notNumber ? std::string(kNotANumberText) : Res(634)) + Res(635), vbOKOnly);
    });
}

// Stores the shown charge tab, checks the boxes, checks the charges, fills the rate and saves it.
// Every refusal returns with the editor still open, so the user can correct the entry and press OK
// again.
void frmUtilityRate::OkClick() {
    try {
        const int tab = SSTab1->Tab();
        // Has to come first: the charge checks read seasons, periods and sizes from the rate, and
        // rows edited on the tab shown are still in their controls. The tab stays in view, hence
        // false where TabClick passes true.
        if (tab == 1) UnloadEC(false);
        if (tab == 2) UnloadDC(false);
        IdentifyValidSched();
        RefreshSeasonPeriodLists();
        // Taken after the rows were stored, and fixed from here on so that all checks look at the
        // same rows.
        const int nE = nEnergy_, nD = nDemand_;
        const std::string titleA = Res(Electric() ? 677 : 679);
        const std::string titleB = Res(Electric() ? 678 : 680);
        if (!ValidateUnitBoxes()) return;
        if (!OkBoxesAccepted(tab, nE, nD, titleA, titleB)) return;
        const bool complex = (*optRateType)[1].Value();
        // The charge checks apply to complex rates; a simple rate goes straight from the box
        // checks to the store.
        if (complex && !OkChargesAccepted(nE, nD, titleA, titleB)) return;
        // Stored whole or not at all: a failed store leaves the saved rate as it was.
        try {
            StoreRateData();
        } catch (const RuntimeError& e) {
            ErrObject err;
            err.Set(e);
            app::ShowError(s_.host, err, "Unexpected Error ", vbCritical, "Utility Rate Error");
            return;
        }
        if (!StoreItem([this] { return rate_->Save(); })) {
            ErrObject none;
            app::ShowError(s_.host, none, Res(692), vbCritical, titleA);
            return;
        }
        CloseAfterOk();
        RestorePointer();
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, Res(693), vbCritical, Res(694));
    }
}

// Checks that apply to simple and complex rates alike, ending at the first refusal: ranges, marked
// seasons and periods, currency, name. Its only changes are to the screen: the tab, the focus and
// the red marking.
bool frmUtilityRate::OkBoxesAccepted(int tab, int nE, int nD, const std::string& titleA,
                                     const std::string& titleB) {
    // Ranges of the rows in use: those of the tab shown from their boxes, the others
    // from the rate.
    bool inRange = true;
    // Both limits are inclusive: size 1 with price 9999 passes, size 0.5 or price -1 does not. One
    // row out of range is enough, since inRange is never set back to true.
    auto check = [&](double size, double price) {
        if (size < 1 || size > rate::kOpenBlock || price < 0 || price > 9999) inRange = false;
    };
    // Boxes count from 0 and rate rows from 1, so box i belongs to row i + 1.
    for (int i = 0; i < nE; ++i)
        check(tab == 1 ? (*csuBlockSize)[i].Value() : rate_->EnergyBlockSize(i + 1),
              tab == 1 ? (*csuPrice)[i].Value() : rate_->EnergyPrice(i + 1));
    for (int i = 0; i < nD; ++i)
        check(tab == 2 ? (*csuDCBlockSize)[i].Value() : rate_->DemandBlockSize(i + 1),
              tab == 2 ? (*csuDCPrice)[i].Value() : rate_->DemandPrice(i + 1));
    if (!inRange) {
        s_.host.MsgBox(Res(681) + Res(682), vbOKOnly);
        return false;
    }
    bool marked = false;
    for (int i = 0; i < nE; ++i) marked = marked || eSeasonBad_[i] || ePeriodBad_[i];
    for (int i = 0; i < nD; ++i) marked = marked || dSeasonBad_[i] || dPeriodBad_[i];
    // The shown clause only: the hidden second one is stored as it was loaded.
    marked = marked || (*cboPMCSeason)[0].ListIndex() < 0 || (*cboPMCPeriod)[0].ListIndex() < 0;
    if (marked) {
        s_.host.MsgBox(Res(683) + Res(684), vbOKOnly, titleA);
        return false;
    }
    if (!CurrencyTextValid(cboCurrency->Text())) {
        s_.host.MsgBox(kCurrencyRule, vbOKOnly, titleB);
        // The tab is brought up before the focus moves, because a box in a disabled frame cannot
        // take it.
        SSTab1->Tab(0);
        Try([this] { MoveFocus(cboCurrency); });
        cboCurrency->SetBackColor(vbRed);
        return false;
    }
    // A name made of spaces alone counts as missing. The red background goes away again in the
    // OnChange handler of txtName.
    if (Trim(txtName->Text()).empty()) {
        s_.host.MsgBox(messages_[0], vbOKOnly | vbMsgBoxHelpButton, titleB);
        SSTab1->Tab(0);
        Try([this] { MoveFocus(txtName); });
        txtName->SetBackColor(vbRed);
        return false;
    }
    return true;
}

bool frmUtilityRate::OkChargesAccepted(int nE, int nD, const std::string& titleA,
                                       const std::string& titleB) {
    // A complex rate needs at least one energy row. Demand rows are optional, and
    // DemandChargesAccepted lets an empty table pass.
    if (nE == 0) {
        s_.host.MsgBox(messages_[Electric() ? 1 : 2], vbOKOnly | vbMsgBoxHelpButton, titleB);
        SSTab1->Tab(1);
        return false;
    }
    // Entry 0 of the list does not count as a schedule, so both it and an empty selection (-1) are
    // refused while the box is ticked.
    if (chkTODSched->Value() == 1 && cboTODSched->ListIndex() <= 0) {
        s_.host.MsgBox(Res(684), vbOKOnly | vbMsgBoxHelpButton, titleB);
        cboTODSched->SetBackColor(vbRed);
        SSTab1->Tab(0);
        Try([this] { MoveFocus(cboTODSched); });
        return false;
    }
    IdentifyValidSched();
    RefreshSeasonPeriodLists();
    std::vector<rate::ChargeCode> energy, demand;
    for (int r = 1; r <= nE; ++r)
        energy.push_back({rate_->EnergySeason(r), rate_->EnergyPeriod(r)});
    for (int r = 1; r <= nD; ++r)
        demand.push_back({rate_->DemandSeason(r), rate_->DemandPeriod(r)});
    // Only element 0 is filled, from the clause shown; element 1 keeps its initial values and so
    // brings nothing from the hidden clause into the check.
    std::array<rate::ClauseCode, 2> clauses{};
    clauses[0].inForce = (*chkDemandMultClause)[0].Value() == 1;
    auto chosen = [](ComboBox& c) {
        return c.ListIndex() >= 0 ? static_cast<int>(c.ItemData(c.ListIndex())) : 0;
    };
    clauses[0].season = chosen((*cboPMCSeason)[0]);
    clauses[0].period = chosen((*cboPMCPeriod)[0]);
    const rate::SchedCheck sched = rate::ChkSched(valid_, energy, demand, clauses);
    if (!sched.Passed()) {
        // All failing parts are listed together, but the tab opened is the first in the order
        // energy, demand, clause. If demand and clause both fail, the message has two lines and
        // tab 2 opens.
        std::string text;
        if (sched.energyFails) text += Res(Electric() ? 653 : 655) + "\r\n";
        if (sched.demandFails) text += messages_[24] + "\r\n";
        if (sched.clauseFails) text += messages_[25] + "\r\n";
        s_.host.MsgBox(text, vbOKOnly | vbMsgBoxHelpButton, Res(Electric() ? 652 : 654));
        SSTab1->Tab(sched.energyFails ? 1 : sched.demandFails ? 2 : 3);
        return false;
    }
    const rate::CodeNames names = Names();
    const bool seasonal = chkRateSeasonalSched->Value() == 1;
    const bool tod = chkTODSched->Value() == 1;
    // The demand checks start only after the energy checks pass, so their questions are not put to
    // a user who still has to correct the energy table.
    return EnergyChargesAccepted(energy, nE, names, seasonal, tod, titleA) &&
           DemandChargesAccepted(demand, nD, names, seasonal, tod);
}

// The error object is deliberately left empty: a check found a code it cannot judge, and no
// runtime error was raised.
void frmUtilityRate::ShowBadCode(long id) {
    ErrObject none;
    app::ShowError(s_.host, none, Res(id), vbExclamation, "Utility Rate Error");
}

// Runs coverage, then overlap, then the structure check that fits the charge type, and stops at
// the first one that does not pass. Unlike in the demand table, a gap or an overlap here is a
// refusal, not a question.
bool frmUtilityRate::EnergyChargesAccepted(const std::vector<rate::ChargeCode>& energy, int nE,
                                           const rate::CodeNames& names, bool seasonal, bool tod,
                                           const std::string& titleA) {
    std::string detail = Res(686);
    switch (rate::CheckChargeCoverage(energy, valid_, seasonal, tod, names, detail)) {
        case rate::CheckResult::BadCode:
            ShowBadCode(657);
            return false;
        case rate::CheckResult::Failed:
            s_.host.MsgBox(messages_[5] + "\r\n" + detail, vbOKOnly | vbMsgBoxHelpButton, titleA);
            return false;
        default:
            break;
    }
    switch (rate::CheckChargeOverlap(energy)) {
        case rate::CheckResult::BadCode:
            ShowBadCode(663);
            return false;
        case rate::CheckResult::Failed:
            s_.host.MsgBox(messages_[Electric() ? 6 : 7], vbOKOnly | vbMsgBoxHelpButton, titleA);
            return false;
        default:
            break;
    }
    // Option 0 is the standard type, whose rows are checked as blocks; otherwise the rows are
    // checked as compound steps, which also need the step type of each row.
    if ((*optChgType)[0].Value()) {
        std::vector<rate::BlockRow> rows;
        for (int r = 1; r <= nE; ++r)
            rows.push_back(
                {rate_->EnergySeason(r), rate_->EnergyPeriod(r), rate_->EnergyBlockSize(r)});
        const rate::BlockCheck b = rate::CheckBlockStructure(
            rows, Electric() ? rate::BlockTable::EnergyElectric : rate::BlockTable::EnergyFuel);
        if (b.result == rate::CheckResult::BadCode) {
            ShowBadCode(667);
            return false;
        }
        if (b.result == rate::CheckResult::Failed) {
            // The line is added to the text begun with Res(686) above. The id must lie between 717
            // and 743 to hit an element of messages_.
            detail += rate::BlockCheckLine(b, messages_[b.messageId - 717], names);
            s_.host.MsgBox(detail, vbOKOnly | vbMsgBoxHelpButton, titleA);
            return false;
        }
    } else {
        std::vector<rate::EnergyStep> steps;
        for (int r = 1; r <= nE; ++r)
            steps.push_back({rate_->EnergyStepType(r), rate_->EnergySeason(r),
                             rate_->EnergyPeriod(r), rate_->EnergyBlockSize(r)});
        const rate::CompoundCheck c = rate::CheckCompoundEC(steps);
        if (c.result == rate::CheckResult::BadCode) {
            ShowBadCode(666);
            return false;
        }
        if (c.result == rate::CheckResult::Failed) {
            std::string text;
            // A compound check can report several messages at once; each gets its own line.
            for (int id : c.faults) text += messages_[id - 717] + "\r\n";
            s_.host.MsgBox(text, vbOKOnly | vbMsgBoxHelpButton, Res(Electric() ? 664 : 665));
            return false;
        }
    }
    return true;
}

bool frmUtilityRate::DemandChargesAccepted(const std::vector<rate::ChargeCode>& demand, int nD,
                                           const rate::CodeNames& names, bool seasonal, bool tod) {
    std::string detail;
    if (nD > 0) {
        detail = Res(687);
        const rate::CheckResult cov =
            rate::CheckChargeCoverage(demand, valid_, seasonal, tod, names, detail);
        if (cov == rate::CheckResult::BadCode) {
            ShowBadCode(657);
            return false;
        }
        // The question is asked only when coverage failed, as && skips the MsgBox otherwise. Yes
        // goes on to the overlap check, and any other answer returns to the editor.
        if (cov == rate::CheckResult::Failed &&
            s_.host.MsgBox(messages_[4] + "\r\n" + detail + "\r\n" + Res(688),
                           vbYesNo | vbMsgBoxHelpButton, Res(689)) != vbYes)
            return false;
        const rate::CheckResult over = rate::CheckChargeOverlap(demand);
        if (over == rate::CheckResult::BadCode) {
            ShowBadCode(663);
            return false;
        }
        if (over == rate::CheckResult::Failed &&
            s_.host.MsgBox(messages_[8] + "\r\n\r\n" + Res(688), vbYesNo | vbMsgBoxHelpButton,
                           Res(689)) != vbYes)
            return false;
        detail = Res(691);
        std::vector<rate::BlockRow> rows;
        // Demand rows carry their clause id as a fourth value, which the energy rows leave at its
        // default.
        for (int r = 1; r <= nD; ++r)
            rows.push_back({rate_->DemandSeason(r), rate_->DemandPeriod(r),
                            rate_->DemandBlockSize(r), rate_->DemandClauseID(r)});
        const rate::BlockCheck b = rate::CheckBlockStructure(rows, rate::BlockTable::Demand);
        if (b.result == rate::CheckResult::BadCode) {
            ShowBadCode(667);
            return false;
        }
        // No question this time: a failed block structure cannot be accepted by the user.
        if (b.result == rate::CheckResult::Failed) {
            detail += rate::BlockCheckLine(b, messages_[b.messageId - 717], names);
            s_.host.MsgBox(detail, vbOKOnly | vbMsgBoxHelpButton, Res(676));
            return false;
        }
    }
    return true;
}

// Copies the controls into the rate object in memory; writing it to the database is left to the
// Save call in OkClick.
void frmUtilityRate::StoreRateData() {
    RateData& r = *rate_;
    r.SetName(txtName->Text());
    r.SetCurrency(cboCurrency->Text());
    r.SetRateType((*optRateType)[0].Value() ? RateType::Simple : RateType::Complex);
    r.SetEnergyUnits(txtEnergyUnits->Text());
    r.SetEnergyConversion(csUnitConversion->Value());
    // With no entry picked, KwOrHourlyPeak is stored.
    r.SetDemandUnits(
        app::PickedKind<DemandUnits>(*cboDemandUnits).value_or(DemandUnits::KwOrHourlyPeak));
    r.SetFlatPrice(csUnitFlatPrice->Value());
    r.SetCustomerCharge(static_cast<float>(csUnitCustCharge->Value()));
    r.SetMinimumCharge(static_cast<float>(csUnitMinCharge->Value()));
    r.SetTaxRate(static_cast<float>(csUnitTaxRate->Value()));
    r.SetSeasonalScheduling(chkRateSeasonalSched->Value() == 1);
    // Months and seasons are counted from 0 here and from 1 in the rate: the fourth button of the
    // first month (m = 0, k = 3) gives SetMonthSeason(4, 1). A month with no button set keeps its
    // season.
    for (int m = 0; m < 12; ++m)
        for (int k = 0; k < 4; ++k)
            if (monthOption[m][k]->Value())
                r.SetMonthSeason(static_cast<std::int16_t>(k + 1), m + 1);
    r.SetTODScheduling(chkTODSched->Value() == 1);
    // With nothing selected the rate keeps its schedule. Negative item data is raised to 0 before
    // it is stored, so -1 becomes 0.
    if (cboTODSched->ListIndex() >= 0)
        r.SetTODSchedule(static_cast<std::int16_t>(
            std::max(0L, cboTODSched->ItemData(cboTODSched->ListIndex()))));
    r.SetEmissionsAnalysis(chkEmissions->Value() == 1);
    r.SetCO2Factor(static_cast<float>(csUnitCO2->Value()));
    r.SetSO2Factor(static_cast<float>(csUnitSO2->Value()));
    r.SetNOxFactor(static_cast<float>(csUnitNOx->Value()));
    r.SetEnergyChargeType((*optChgType)[0].Value() ? EnergyChargeType::Standard
                                                   : EnergyChargeType::Compound);
    r.SetEnergyClauseID(RoundInt(ParseNumber(txtECDCID->Text())));
    // The rows of the charge tab shown were stored by OK's first step.
    StoreClause(0);
}

void frmUtilityRate::WireEvents() {
    txtName->OnChange.Connect([this] {
        Try([this] {
            Caption(Res(Electric() ? 767 : 768) + " - [" + txtName->Text() + "]");
            if (txtName->BackColor() == vbRed) txtName->SetBackColor(vbWindowBackground);
        });
    });
    txtName->OnGotFocus.Connect([this] {
        txtName->SelectAll();
        ShowStatus(*txtName);
    });
    // Runs once, in the constructor, over the unit boxes that exist by then.
    for (Control* c : Controls())
        if (auto* p = dynamic_cast<csPintora*>(c))
            p->OnGotFocus.Connect([this, p] { ShowStatus(*p); });
    // The casts give the list a single element type; without them the braces would mix pointer
    // types and the loop would not compile.
    for (Control* c : {static_cast<Control*>(cboCurrency), static_cast<Control*>(cboDemandUnits),
                       static_cast<Control*>(txtEnergyUnits), static_cast<Control*>(cboTODSched)})
        c->OnGotFocus.Connect([this, c] { ShowStatus(*c); });
    SSTab1->OnTabClick.Connect([this](int previous) { TabClick(previous); });
    cmdOK->OnClick.Connect([this] { OkClick(); });
    cmdCancel->OnClick.Connect([this] { CancelClick(); });
    cmdHelp->OnClick.Connect([this] { Try([this] { qzt::ShowHelp(s_, kHelpForm); }); });
    (void)kHelpChecks;
}

// Both names lead to one shared slot. Each lambda holds a shared_ptr to it, so it lives as long as
// either entry does; callers receive a plain pointer and do not own it.
void RegisterRateEditor(qzt::AppState& s) {
    auto slot = std::make_shared<RateEditorSlot>(s);
    s.plugins.editors["Elec"] = [slot] { return slot.get(); };
    s.plugins.editors["Fuel"] = [slot] { return slot.get(); };
}

}  // namespace m44::editors
