// The utility-rate editor: one electric or fuel rate edited in place (general data, seasons and
// time-of-day periods, energy charges, demand charges and demand clauses), saved by its own OK
// and reported to the window that opened it.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/editors/common/ChildEditors.h"
#include "app/editors/common/ItemEditorFrame.h"
#include "app/editors/common/ModeMemory.h"
#include "app/editors/rate/RateChecks.h"
#include "platform/forms/Forms.h"
#include "platform/items/RateKinds.h"

namespace m44::items {
class RateData;
class ScheduleData;
}  // namespace m44::items
namespace m44::controls {
class csPintora;
}

namespace m44::editors {

// Whole numbers stored from a box or a clause id text: halves to even, as the classic
// rounding does.
inline std::int16_t RoundInt(double v) { return static_cast<std::int16_t>(std::nearbyint(v)); }

// What the rate editor calls on an opener that offers it (the building editor): the saved
// rate's name and index, or an empty name and 0 when nothing was saved.
class IRateCallbacks {
  public:
    virtual ~IRateCallbacks() = default;
    virtual void RateDone(const std::string& name, std::int16_t index) = 0;
};

// A currency is a symbol or a name ("$", "€", "CHF"): not empty, and no digit, decimal
// point, comma or "/" (which would make it a number or a unit).
bool CurrencyTextValid(const std::string& text);
// What the editor says of a currency that is none.
inline constexpr const char* kCurrencyRule =
    "The currency is a symbol or a name such as $, \xC2\xA3, \xE2\x82\xAC, \xC2\xA5 or CHF, not a "
    "number.";

class frmUtilityRate : public ItemEditorFrame, public IChildEditorCallbacks {
  public:
    explicit frmUtilityRate(qzt::AppState& s);
    ~frmUtilityRate() override;

    // 0 electric, 1 fuel; any other value is ignored.
    void SetFormType(int type) override;
    int FormType() const { return static_cast<int>(ToStored(formType_)); }
    void Edit(long index, std::unique_ptr<items::InputDataObject> object) override;

    // The schedule editor reports the time-of-day schedule it saved (empty: cancelled).
    void ScheduleDone(const std::string& name, bool cancel) override;

    items::RateData* Rate() const { return rate_.get(); }
    int EnergyRows() const { return nEnergy_; }
    int DemandRows() const { return nDemand_; }
    const rate::ValidSchedule& Valid() const { return valid_; }
    bool EnergySeasonMarked(int row) const { return eSeasonBad_[row]; }
    bool EnergyPeriodMarked(int row) const { return ePeriodBad_[row]; }

    // ---- controls ----
    forms::TabbedDialog* SSTab1 = nullptr;
    forms::ControlArray<forms::Frame>* fraRates = nullptr;
    forms::TextBox* txtName = nullptr;
    forms::ComboBox* cboCurrency = nullptr;
    forms::ControlArray<forms::OptionButton>* optRateType = nullptr;
    forms::TextBox* txtEnergyUnits = nullptr;
    controls::csPintora* csUnitConversion = nullptr;
    forms::ComboBox* cboDemandUnits = nullptr;
    controls::csPintora* csUnitFlatPrice = nullptr;
    controls::csPintora* csUnitCustCharge = nullptr;
    controls::csPintora* csUnitMinCharge = nullptr;
    controls::csPintora* csUnitTaxRate = nullptr;
    forms::ControlArray<forms::Label>* lblCurrencySymbol = nullptr;
    forms::ControlArray<forms::Label>* lblEUnits = nullptr;
    forms::Frame* fraSeasonalSched = nullptr;
    forms::CheckBox* chkRateSeasonalSched = nullptr;
    forms::Label* lblSummer = nullptr;
    forms::Label* lblMid = nullptr;
    forms::Label* lblWinter = nullptr;
    forms::ControlArray<forms::Label>* lblMonths = nullptr;
    // monthOption[m][k]: option k (season k + 1) of month m; option 3 (All Seasons) is hidden.
    std::array<std::array<forms::OptionButton*, 4>, 12> monthOption{};
    forms::Frame* fraTODSched = nullptr;
    forms::CheckBox* chkTODSched = nullptr;
    forms::CommandButton* cmdSchedule = nullptr;
    forms::ComboBox* cboTODSched = nullptr;
    forms::Frame* fraEmissions = nullptr;
    forms::CheckBox* chkEmissions = nullptr;
    controls::csPintora* csUnitCO2 = nullptr;
    controls::csPintora* csUnitSO2 = nullptr;
    controls::csPintora* csUnitNOx = nullptr;
    // Energy charges.
    forms::Label* lblEnergyChargeType = nullptr;
    forms::ControlArray<forms::OptionButton>* optChgType = nullptr;
    forms::TextBox* txtECDCID = nullptr;
    forms::UpDown* udECCDID = nullptr;
    forms::ControlArray<forms::Label>* lblHeadings = nullptr;
    forms::ControlArray<forms::CheckBox>* chkEnabled = nullptr;
    forms::ControlArray<forms::ComboBox>* cboStepType = nullptr;
    forms::ControlArray<forms::ComboBox>* cboRSeason = nullptr;
    forms::ControlArray<forms::ComboBox>* cboRPeriod = nullptr;
    forms::ControlArray<controls::csPintora>* csuBlockSize = nullptr;
    forms::ControlArray<forms::ComboBox>* cboBlockUnits = nullptr;
    forms::ControlArray<forms::Label>* lblECBlockUnits = nullptr;
    forms::ControlArray<controls::csPintora>* csuPrice = nullptr;
    // Demand charges.
    forms::ControlArray<forms::CheckBox>* chkDCEnabled = nullptr;
    forms::ControlArray<forms::ComboBox>* cboDCSeason = nullptr;
    forms::ControlArray<forms::ComboBox>* cboDCPeriod = nullptr;
    forms::ControlArray<controls::csPintora>* csuDCBlockSize = nullptr;
    forms::ControlArray<forms::Label>* lblDCBlockUnits = nullptr;
    forms::ControlArray<controls::csPintora>* csuDCPrice = nullptr;
    forms::ControlArray<forms::TextBox>* txtDCID = nullptr;
    forms::ControlArray<forms::UpDown>* udDCID = nullptr;
    // Demand clauses (element 0 clause 1, element 1 clause 2, whose frame stays hidden).
    forms::ControlArray<forms::Frame>* fraDemand1 = nullptr;
    forms::ControlArray<forms::CheckBox>* chkRachetClause = nullptr;
    forms::ControlArray<controls::csPintora>* uncRachMult = nullptr;
    forms::ControlArray<forms::ComboBox>* cboPeakStart = nullptr;
    forms::ControlArray<forms::ComboBox>* cboPeakStop = nullptr;
    forms::ControlArray<forms::ComboBox>* cboAppliesStart = nullptr;
    forms::ControlArray<forms::ComboBox>* cboAppliesStop = nullptr;
    forms::ControlArray<forms::CheckBox>* chkTWClause = nullptr;
    forms::ControlArray<controls::csPintora>* csuTWMult = nullptr;
    forms::ControlArray<controls::csPintora>* csuTWCWindow = nullptr;
    forms::ControlArray<forms::CheckBox>* chkPowFactMult = nullptr;
    forms::ControlArray<controls::csPintora>* csuPFMMult = nullptr;
    forms::ControlArray<forms::CheckBox>* chkMinDemand = nullptr;
    forms::ControlArray<controls::csPintora>* csuMDCMin = nullptr;
    forms::ControlArray<forms::Label>* lblMinDemand = nullptr;
    forms::ControlArray<forms::CheckBox>* chkDemandMultClause = nullptr;
    forms::ControlArray<controls::csPintora>* csuPMCMult = nullptr;
    forms::ControlArray<forms::ComboBox>* cboPMCSeason = nullptr;
    forms::ControlArray<forms::ComboBox>* cboPMCPeriod = nullptr;

  private:
    // Frame (frmUtilityRate.cpp).
    void DeclareControls();
    void DeclareGeneral();
    // The General tab's seasonal scheduling frame with its month options.
    void DeclareSeasons(forms::Frame& tab);
    void DeclareCharges();
    void DeclareClauses();
    void SetHelpContexts();
    void WireEvents();
    void FormLoad() override;
    void FormActivate() override;
    void FormUnload() override;
    void TabClick(int previous);
    void CancelClick();
    void OkClick();
    // The unit boxes' ranges, declared on the form and judged by it on OK; a refusal tells
    // the user and puts the focus on the first refused box, its tab shown.
    void DeclareRules();
    // The rule set of the unit boxes of the General and Demand Clauses tabs (the charge
    // rows' boxes are OK's range check), judged by the form on OK.
    static constexpr const char* kValidateUnitBoxes = "ValidateUnitBoxes";
    bool ValidateUnitBoxes();
    // OK's checks, each false after it told the user what is wrong: the values of the
    // boxes (block sizes and prices in range, codes chosen, currency, name) ...
    bool OkBoxesAccepted(int tab, int nE, int nD, const std::string& titleA,
                         const std::string& titleB);
    // ... and, for a complex rate, the charges: a schedule where one is needed, every code
    // in the schedule, then the energy and demand charges' coverage, overlap and blocks.
    bool OkChargesAccepted(int nE, int nD, const std::string& titleA, const std::string& titleB);
    bool EnergyChargesAccepted(const std::vector<rate::ChargeCode>& energy, int nE,
                               const rate::CodeNames& names, bool seasonal, bool tod,
                               const std::string& titleA);
    bool DemandChargesAccepted(const std::vector<rate::ChargeCode>& demand, int nD,
                               const rate::CodeNames& names, bool seasonal, bool tod);
    // The message of a season or period code that is not one of the rate's.
    void ShowBadCode(long id);
    void StoreRateData();
    bool Electric() const;
    // General tab (RateGeneral.cpp).
    void LoadGeneralTab();
    // The user's switch between simple and complex: the values of the type left are kept
    // for the way back (the flat price, or the charges, schedules and clauses).
    void RateTypeClick();
    std::vector<forms::Control*> ComplexControls() const;
    void RateTypeSwitch();
    void CurrencyLabels(bool trimUnits);
    void CurrencyEdited(bool trimUnits);
    void EnergyUnitsChanged();
    void DemandUnitsClick();
    void EmissionsClick();
    void SeasonalClick();
    void TodClick();
    void TodListClick();
    void ScheduleButtonClick();
    void LoadTODScheduleCombo(const std::string& name);
    void LoadTODSchedule(long index);
    rate::SeasonPeriodInput SeasonPeriodState(rate::PeriodSchedule& holder) const;
    bool IdentifyValidSched();
    void RefreshSeasonPeriodLists();
    void FillCodeCombo(forms::ComboBox& combo, const std::vector<int>& codes, bool seasons,
                       int code);
    rate::CodeNames Names() const;
    // Charge tabs and clauses (RateCharges.cpp).
    void AddEnergyRow(int row);
    void RemoveEnergyRow(int row);
    void ClearEnergyRow(int row);
    void LoadEnergyRows();
    void UnloadEC(bool removeRows);
    void StepTypeRule(int row);
    void ChargeTypeClick(int index);
    void ChargeTypeSwitch(int index);
    void AddDemandRow(int row);
    void RemoveDemandRow(int row);
    void LoadDemandRows();
    void UnloadDC(bool removeRows);
    void ClauseClick(int rule, int clause);
    void LoadDemandClauses();
    void StoreClause(int clause);
    void StoreMultiplierCodes();

    m44::RateKind formType_ = m44::RateKind::Electric;
    long rateIndex_ = 0;
    std::unique_ptr<items::RateData> rate_;
    std::unique_ptr<items::ScheduleData> tod_;
    bool activated_ = false;
    bool tabLoading_ = false;
    bool rowUpdate_ = false;
    bool rowRemoval_ = false;
    int nEnergy_ = 0, nDemand_ = 0;
    int energyRowTop_ = 0, demandRowTop_ = 0;
    rate::ValidSchedule valid_;
    // What the user's switches left behind in this opening, and the rows in use of the
    // complex rate while it is switched to simple.
    // The modes whose values a switch keeps: the two rate types, and each check box that
    // opens fields (the clause rules' keys follow, two per rule).
    enum RateMode {
        kModeSimple = 1,
        kModeComplex,
        kModeSeasonal,
        kModeTod,
        kModeEmissions,
        kModeStandard,
        kModeCompound,
        kModeClause
    };
    ModeMemory modes_;
    bool shownSimple_ = true;
    bool keptRows_ = false;
    std::array<bool, 14> keptEnergyUsed_{}, keptDemandUsed_{};
    std::array<bool, 14> eSeasonBad_{}, ePeriodBad_{}, dSeasonBad_{}, dPeriodBad_{};
    std::array<std::string, 6> periodNames_;
    std::array<std::string, 5> seasonNames_;
    std::array<std::string, 27> messages_;
};

// One editor instance per opening, registered under "Elec" and "Fuel".
using RateEditorSlot = ItemEditorSlot<frmUtilityRate>;

void RegisterRateEditor(qzt::AppState& s);

}  // namespace m44::editors
