// The utility-rate editor's General tab: name, currency, rate type, units, charges, the
// month grid of seasons, the time-of-day schedule with its visit to the schedule editor, the
// emission factors, and the season and period lists the charge rows and clauses offer.
#include <algorithm>
#include <cstring>

#include "app/core/AppState.h"
#include "app/core/ItemObjects.h"
#include "app/editors/common/Try.h"
#include "app/editors/common/Usable.h"
#include "app/editors/rate/frmUtilityRate.h"
#include "app/input/InputServices.h"
#include "app/input/KindLists.h"
#include "app/input/Lists.h"
#include "app/input/ShowError.h"
#include "app/input/UnitServices.h"
#include "controls/unitvalue/csPintora.h"
#include "platform/items/RateData.h"
#include "platform/items/ScheduleData.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;
using controls::csPintora;
using items::RateData;

namespace {
// Characters that make a typed currency a number or a unit ("0.12", "$/kWh").
constexpr const char* kNotInCurrency = "0123456789.,/";
// Unit codes of the converter used on this tab.
constexpr int kUnitMass = 20, kUnitKw = 29, kUnitFuelEnergy = 56, kUnitPercent = 61;
constexpr int kTodScheduleType = 2;

}  // namespace

// Builds the tab's controls, keeps pointers to those the other methods use, and connects the
// events last. Starting texts such as "Sample" and "kWh" are therefore set before the handlers of
// this tab are attached.
void frmUtilityRate::DeclareGeneral() {
    Frame& tab = (*fraRates)[0];
    auto& gen = Add<Frame>("fraGeneral", 120, 120, 4995, 5160).In(tab);
    gen.Caption("General");
    // The helpers below capture this position by reference and read it when called, so it must be
    // moved down before the next row's controls are added.
    int top = 300;
    auto label = [&](const char* name, const char* caption) {
        Add<Label>(name, 120, top + 30, 1620, 255).Caption(caption).In(gen);
    };
    // Returns the new box so that the caller can keep its address. A unit of 0 leaves the unit
    // code unset, as for the price and charge boxes, whose units are shown by currency labels.
    auto box = [&](const char* name, const char* tag, const char* format, double min, double max,
                   int unit) -> csPintora& {
        csPintora& p = Add<csPintora>(name, 1800, top, 1500, 315);
        p.In(gen);
        p.SetTag(tag);
        p.Format(format);
        p.Min(min);
        p.Max(max);
        if (unit > 0) p.UnitCode(unit);
        return p;
    };
    label("lblName", "Name");
    txtName = &Add<TextBox>("txtName", 1800, top, 3000, 315).In(gen);
    txtName->MaxLength(30).Text("Sample");
    txtName->SetTag("Rate Name");
    top += 420;
    label("lblCurrency", "Currency");
    cboCurrency = &Add<ComboBox>("cboCurrency", 1800, top, 1200, 315).In(gen);
    cboCurrency->SetTag("Currency units");
    top += 420;
    label("lblType", "Type");
    // Index 0 is Simple and 1 is Complex. The type handlers and the loading code read the options
    // by these indexes.
    optRateType = &AddArray<OptionButton>("optRateType");
    optRateType->Add(0, 1800, top, 1500, 255).Caption("Simple").In(gen);
    optRateType->Add(1, 1800, top + 300, 1500, 255).Caption("Complex").In(gen);
    (*optRateType)[1].SetTag("Rate type: Simple or Complex");
    top += 720;
    label("lblEnergyUnits", "Energy Units");
    txtEnergyUnits = &Add<TextBox>("txtEnergyUnits", 1800, top, 1500, 315).In(gen);
    txtEnergyUnits->MaxLength(7).Text("kWh");
    txtEnergyUnits->SetTag("Units of measure lable");
    top += 420;
    // One array serves two frames: entry 0 stands beside the conversion box, and entries 1 to 3
    // are added by the emission helper further down. It has to exist before either adds to it.
    lblEUnits = &AddArray<Label>("lblEUnits");
    label("lblConversion", "Conversion");
    // The lower limit is just above zero, whereas the price and charge boxes accept 0.
    csUnitConversion = &box("csUnitConversion", "Energy conversion factor", "####0.00000", 0.00001,
                            90000, kUnitFuelEnergy);
    csUnitConversion->Value(1);
    lblEUnits->Add(0, 3360, top + 30, 1560, 255).In(gen);
    top += 420;
    label("lblDemandUnits", "Demand Units");
    cboDemandUnits = &Add<ComboBox>("cboDemandUnits", 1800, top, 2000, 315).In(gen);
    cboDemandUnits->Style(2);
    cboDemandUnits->SetTag("Demand units of measure!");
    top += 420;
    // Entry 0 shows currency per energy unit beside the flat price; entries 1 and 2 show the
    // currency alone. CurrencyLabels fills them by index, so the order of the Add calls below does
    // not matter but the numbers do.
    lblCurrencySymbol = &AddArray<Label>("lblCurrencySymbol");
    label("lblFlatPrice", "Flat Price");
    csUnitFlatPrice =
        &box("csUnitFlatPrice", "Flat price for simple rate", "###0.00000", 0, 9999, 0);
    lblCurrencySymbol->Add(0, 3360, top + 30, 1560, 255).In(gen);
    top += 420;
    label("lblCustCharge", "Customer Charge");
    csUnitCustCharge = &box("csUnitCustCharge", "Monthly fixed charge", "####0.00", 0, 99999, 0);
    lblCurrencySymbol->Add(1, 3360, top + 30, 1560, 255).In(gen);
    top += 420;
    label("lblMinCharge", "Minimum Charge");
    csUnitMinCharge = &box("csUnitMinCharge", "Minimum monthly charge", "####0.00", 0, 99999, 0);
    lblCurrencySymbol->Add(2, 3360, top + 30, 1560, 255).In(gen);
    top += 420;
    label("lblTaxRate", "Tax Rate");
    csUnitTaxRate = &box("csUnitTaxRate", "Tax Rate", "####0.00", 0, 99, kUnitPercent);

    // Must run before the events are connected, since it creates the seasonal check box and fills
    // the month options that are connected at the end.
    DeclareSeasons(tab);
    fraTODSched = &Add<Frame>("fraTODSched", 5280, 2385, 5280, 870).In(tab);
    // The leading blanks leave room for the check box, which sits on the frame's title line at
    // 180, 15. The other two scheduling and emission frames use the same layout.
    fraTODSched->Caption("      Time-Of-Day Scheduling");
    chkTODSched = &Add<CheckBox>("chkTODSched", 180, 15, 180, 195).In(*fraTODSched);
    cmdSchedule = &Add<CommandButton>("cmdSchedule", 240, 330, 1845, 405).Caption("Schedule");
    cmdSchedule->In(*fraTODSched);
    cmdSchedule->SetTag("Time-of-day schedule");
    cboTODSched = &Add<ComboBox>("cboTODSched", 2310, 360, 2670, 330).In(*fraTODSched);
    cboTODSched->Style(2);
    cboTODSched->SetTag("Select Time-Of-Day Schedule");

    fraEmissions = &Add<Frame>("fraEmissions", 5280, 3375, 5280, 1905).In(tab);
    fraEmissions->Caption("      Emissions");
    chkEmissions = &Add<CheckBox>("chkEmissions", 180, 15, 180, 195).In(*fraEmissions);
    int etop = 360;
    // Adds label, box and unit label as one row and then moves down 450, so the three factors
    // stand at 360, 810 and 1260.
    auto emission = [&](const char* lbl, const char* caption, const char* name, const char* tag,
                        int unitLabel) -> csPintora& {
        Add<Label>(lbl, 240, etop + 30, 1500, 255).Caption(caption).In(*fraEmissions);
        csPintora& p = Add<csPintora>(name, 1800, etop, 1500, 315);
        p.In(*fraEmissions);
        p.SetTag(tag);
        p.Format("###0.00");
        p.Min(0);
        p.Max(9999);
        lblEUnits->Add(unitLabel, 3360, etop + 30, 1800, 255).In(*fraEmissions);
        etop += 450;
        return p;
    };
    csUnitCO2 = &emission("lblCO2Factor", "CO2 Factor", "csUnitCO2", "CO2 Factor", 1);
    csUnitSO2 = &emission("lblSO2Factor", "SO2 Factor", "csUnitSO2", "SO2 Factor", 2);
    csUnitNOx = &emission("lblNOxFactor", "NOx Factor", "csUnitNOx", "NOx Factor", 3);

    // Typing passes false, so the energy unit is taken as it stands; a choice from the list passes
    // true and trims it.
    cboCurrency->OnChange.Connect([this] { CurrencyEdited(false); });
    cboCurrency->OnClick.Connect([this] { CurrencyEdited(true); });
    // The character search in this handler is limited to codes 1 to 127. Code 0 would match the
    // end of the string, and strchr narrows its argument to char, so 304 would be taken for 48,
    // the digit 0.
    cboCurrency->OnKeyPress.Connect([this](int& key) {
        // Once the text holds five bytes, further keys are dropped except backspace (8). Text that
        // arrives without key presses is judged by CurrencyEdited instead.
        if (cboCurrency->Text().size() > 4 && key != 8) key = 0;
        // A currency is a symbol or a name: digits and number signs are no part of one.
        if (key > 0 && key < 128 && std::strchr(kNotInCurrency, key)) key = 0;
    });
    optRateType->OnEach([this](OptionButton& o) {
        o.OnClick.Connect([this] { RateTypeClick(); });
        o.OnGotFocus.Connect([this, &o] { ShowStatus(o); });
    });
    txtEnergyUnits->OnChange.Connect([this] { EnergyUnitsChanged(); });
    cboDemandUnits->OnClick.Connect([this] { DemandUnitsClick(); });
    chkEmissions->OnClick.Connect([this] { EmissionsClick(); });
    chkRateSeasonalSched->OnClick.Connect([this] { SeasonalClick(); });
    chkTODSched->OnClick.Connect([this] { TodClick(); });
    cboTODSched->OnClick.Connect([this] { TodListClick(); });
    cmdSchedule->OnClick.Connect([this] { ScheduleButtonClick(); });
    for (auto& month : monthOption)
        for (OptionButton* o : month) o->OnGotFocus.Connect([this, o] { ShowStatus(*o); });
}

// Seasons: one option group per month, the hidden fourth option standing for no season.
void frmUtilityRate::DeclareSeasons(Frame& tab) {
    fraSeasonalSched = &Add<Frame>("fraSeasonalSched", 5295, 120, 5265, 2145).In(tab);
    fraSeasonalSched->Caption("      Seasonal Scheduling");
    chkRateSeasonalSched =
        &Add<CheckBox>("chkRateSeasonalSched", 165, 15, 180, 195).In(*fraSeasonalSched);
    lblSummer =
        &Add<Label>("lblSummer", 180, 960, 975, 255).Caption("Summer").In(*fraSeasonalSched);
    lblMid = &Add<Label>("lblMid", 180, 1320, 975, 255).Caption("Mid").In(*fraSeasonalSched);
    lblWinter =
        &Add<Label>("lblWinter", 180, 1680, 975, 255).Caption("Winter").In(*fraSeasonalSched);
    lblMonths = &AddArray<Label>("lblMonths");
    auto& fraMonths = AddArray<Frame>("fraMonths");
    static const char* const kInitials[] = {"J", "F", "M", "A", "M", "J",
                                            "J", "A", "S", "O", "N", "D"};
    static const char* const kOptionNames[] = {"optJan", "optFeb", "optMar", "optApr",
                                               "optMay", "optJun", "optJul", "optAug",
                                               "optSep", "optOct", "optNov", "optDec"};
    // Months are set 330 apart, label and frame at the same left edge, so December (m = 11) stands
    // at 4830.
    for (int m = 0; m < 12; ++m) {
        lblMonths->Add(m, 1200 + 330 * m, 480, 255, 255)
            .Caption(kInitials[m])
            .In(*fraSeasonalSched);
        Frame& f = fraMonths.Add(m, 1200 + 330 * m, 840, 255, 1215).In(*fraSeasonalSched);
        f.BorderStyle(0);
        auto& opts = AddArray<OptionButton>(kOptionNames[m]);
        // Option k stands for season code k + 1. Inside a frame at 840 the visible options lie at
        // 120, 480 and 840, which gives 960, 1320 and 1680, the heights of the Summer, Mid and
        // Winter labels. The hidden one is code 4, All Seasons.
        for (int k = 0; k < 4; ++k) {
            OptionButton& o = opts.Add(k, 0, k < 3 ? 120 + 360 * k : 0, 255, 255).In(f);
            o.SetTag("Seasonal Scheduling");
            if (k == 3) o.SetVisible(false);
            monthOption[m][k] = &o;
        }
    }
}

// Copies the rate into the controls, in an order that matters: lists are filled before an entry is
// chosen, and values that a switching method clears are written after it has run. rate_ must be
// set. The switching methods are called directly, so the controls get their state whether or not
// setting a value raises a click.
void frmUtilityRate::LoadGeneralTab() {
    RateData& r = *rate_;
    txtName->Text(r.Name());
    cboCurrency->Clear();
    // "$", "£", "€", "¥" in UTF-8.
    for (const char* c : {"$", "\xC2\xA3", "\xE2\x82\xAC", "\xC2\xA5"}) cboCurrency->AddItem(c);
    // A new rate has no currency or energy units yet: it starts with the list's first
    // currency, and an electric rate is billed in kWh, so that no label reads "/" alone.
    if (Trim(r.Currency()).empty()) r.SetCurrency(cboCurrency->List(0));
    // This writes to the rate itself and not just to the box, so the captions built from
    // EnergyUnits further down see the new unit. A fuel rate keeps a blank unit.
    if (Electric() && Trim(r.EnergyUnits()).empty()) r.SetEnergyUnits("kWh");
    int found = -1;
    for (int i = 0; i < cboCurrency->ListCount() && found < 0; ++i)
        if (cboCurrency->List(i) == r.Currency()) found = i;
    if (found >= 0) {
        cboCurrency->ListIndex(found);
    } else {
        // A currency outside the four listed, such as "CHF", is shown as typed text with no entry
        // chosen.
        cboCurrency->ListIndex(-1);
        cboCurrency->Text(r.Currency());
    }
    CurrencyLabels(true);

    csUnitCO2->Value(r.CO2Factor());
    csUnitSO2->Value(r.SO2Factor());
    csUnitNOx->Value(r.NOxFactor());
    chkEmissions->Value(r.EmissionsAnalysis() ? 1 : 0);
    // With emissions off this sets the three boxes to 0, which is why the stored factors are
    // written once more below.
    EmissionsClick();
    if (!r.EmissionsAnalysis()) {
        // A rate loaded without emissions shows its stored factors in the closed boxes.
        csUnitCO2->Value(r.CO2Factor());
        csUnitSO2->Value(r.SO2Factor());
        csUnitNOx->Value(r.NOxFactor());
        chkEmissions->SetEnabled(true);
    }

    const std::string massCaption = s_.input.UnitCaption().UnitCaption(kUnitMass);
    if (Electric()) {
        txtEnergyUnits->Text(r.EnergyUnits());
        // The unit and conversion of an electric rate are closed to editing; the fuel branch must
        // open both again, because the same form serves either kind.
        Usable(*txtEnergyUnits, false);
        csUnitConversion->UnitCode(kUnitKw);
        csUnitConversion->Value(r.EnergyConversion());
        Usable(*csUnitConversion, false);
        (*lblEUnits)[0].SetEnabled(false);
        (*lblEUnits)[0].Caption("kWh/kWh");
        (*lblEUnits)[1].Caption(massCaption + "/kWh");
        (*lblEUnits)[2].Caption("g/kWh");
        (*lblEUnits)[3].Caption("g/kWh");
        // The two kinds are the same for electric and fuel rates, and just their captions differ:
        // kW and kVA here, texts 749 and 750 in the other branch. The list is therefore rebuilt on
        // each load.
        cboDemandUnits->Clear();
        app::AddKindEntry(*cboDemandUnits, "kW", DemandUnits::KwOrHourlyPeak);
        app::AddKindEntry(*cboDemandUnits, "kVA", DemandUnits::KvaOrDailyPeak);
    } else {
        txtEnergyUnits->Text(r.EnergyUnits());
        Usable(*txtEnergyUnits, true);
        csUnitConversion->UnitCode(kUnitFuelEnergy);
        csUnitConversion->Value(r.EnergyConversion());
        Usable(*csUnitConversion, true);
        cboDemandUnits->Clear();
        app::AddKindEntry(*cboDemandUnits, Res(749), DemandUnits::KwOrHourlyPeak);
        app::AddKindEntry(*cboDemandUnits, Res(750), DemandUnits::KvaOrDailyPeak);
        const std::string units = Trim(txtEnergyUnits->Text());
        (*lblEUnits)[0].Caption(s_.input.UnitCaption().UnitCaption(kUnitFuelEnergy) + "/" + units);
        (*lblEUnits)[1].Caption(massCaption + "/" + r.EnergyUnits());
        (*lblEUnits)[2].Caption("g/" + r.EnergyUnits());
        (*lblEUnits)[3].Caption("g/" + r.EnergyUnits());
    }
    Try([&] { app::SelectKind(*cboDemandUnits, r.DemandUnits()); });

    chkTODSched->Value(r.TODScheduling() ? 1 : 0);
    // Runs while the schedule list may still be empty; TodClick tests the count before it chooses
    // an entry.
    TodClick();
    LoadTODScheduleCombo("");
    // The filler adds two fixed entries before the schedules, so entry 0 exists even if no
    // schedule could be listed.
    if (cboTODSched->ListIndex() < 0) cboTODSched->ListIndex(0);
    if (r.TODScheduling()) {
        Try([&] { app::SelectComboByItemData(s_.input, *cboTODSched, r.TODSchedule(), true); });
        // TodListClick does nothing while the tab is loading, so the chosen schedule is read in
        // here and not left to the click.
        LoadTODSchedule(r.TODSchedule());
    }

    (*optRateType)[r.RateType() == RateType::Complex ? 1 : 0].Value(true);
    // Records the type on show, so that RateTypeClick can tell a real change from a click that
    // repeats it.
    shownSimple_ = r.RateType() != RateType::Complex;
    RateTypeSwitch();
    if (r.RateType() == RateType::Complex) {
        csUnitFlatPrice->Value(r.FlatPrice());
        chkRateSeasonalSched->Value(r.SeasonalScheduling() ? 1 : 0);
        for (int m = 0; m < 12; ++m) {
            // A stored season outside 1..4 is pulled to the nearest code, 0 to 1 and 7 to 4, so
            // that s - 1 stays a valid option index.
            const int s = std::clamp<int>(r.MonthSeason(m + 1), 1, 4);
            monthOption[m][s - 1]->Value(true);
        }
        // SeasonalClick returns at once while the tab loads, so the labels and month options are
        // opened or closed here. The hidden fourth option is left alone.
        const bool seasonal = r.SeasonalScheduling();
        for (Control* c : {static_cast<Control*>(lblSummer), static_cast<Control*>(lblMid),
                           static_cast<Control*>(lblWinter)})
            c->SetEnabled(seasonal);
        for (int m = 0; m < 12; ++m) {
            (*lblMonths)[m].SetEnabled(seasonal);
            for (int k = 0; k < 3; ++k) monthOption[m][k]->SetEnabled(seasonal);
        }
    }
    // Written after RateTypeSwitch, whose complex branch sets the flat price to 0.
    csUnitFlatPrice->Value(r.FlatPrice());
    csUnitCustCharge->Value(r.CustomerCharge());
    csUnitMinCharge->Value(r.MinimumCharge());
    csUnitTaxRate->Value(r.TaxRate());
    // The first call came before the unit text was set. This one repeats the labels with the final
    // currency and units.
    CurrencyLabels(true);
}

// Lists the controls whose values are set aside when the user leaves the complex type. The order
// is part of the result: the seasonal check stands before the months and the schedule check before
// its list, because ticking the seasonal check sets all months to Summer and would overwrite
// months put back earlier.
std::vector<Control*> frmUtilityRate::ComplexControls() const {
    // The flat price a complex rate keeps in its closed box first.
    std::vector<Control*> c{csUnitFlatPrice, chkRateSeasonalSched};
    for (const auto& month : monthOption)
        for (OptionButton* o : month) c.push_back(o);
    for (Control* k : std::initializer_list<Control*>{chkTODSched, cboTODSched, cboDemandUnits,
                                                      &(*optChgType)[0], &(*optChgType)[1]})
        c.push_back(k);
    // Each clause rule's check before the fields it opens.
    for (int i = 0; i < 2; ++i)
        for (Control* k : std::initializer_list<Control*>{
                 &(*chkRachetClause)[i], &(*uncRachMult)[i], &(*cboPeakStart)[i],
                 &(*cboPeakStop)[i], &(*cboAppliesStart)[i], &(*cboAppliesStop)[i],
                 &(*chkTWClause)[i], &(*csuTWMult)[i], &(*csuTWCWindow)[i], &(*chkPowFactMult)[i],
                 &(*csuPFMMult)[i], &(*chkMinDemand)[i], &(*csuMDCMin)[i],
                 &(*chkDemandMultClause)[i], &(*csuPMCMult)[i], &(*cboPMCSeason)[i],
                 &(*cboPMCPeriod)[i]})
            c.push_back(k);
    return c;
}

void frmUtilityRate::RateTypeClick() {
    if (!rate_) return;
    const bool simple = (*optRateType)[0].Value();
    // A click counts as the user's change when the tab is not loading and the type differs from
    // the one on show. Other clicks just set the controls again, without keeping or restoring
    // anything.
    const bool userSwitch = !tabLoading_ && simple != shownSimple_;
    shownSimple_ = simple;
    if (!userSwitch) {
        RateTypeSwitch();
        return;
    }
    if (simple) {
        // Must come before RateTypeSwitch, which clears the checks and month options that are
        // being kept.
        modes_.Keep(kModeComplex, ComplexControls());
        // The used flags of the charge rows live in the rate and not in a control, so they are
        // copied apart. Rows count from 1, the arrays from 0. RateTypeSwitch then sets all the
        // flags to false.
        for (int row = 1; row <= rate::kMaxChargeRows; ++row) {
            keptEnergyUsed_[static_cast<std::size_t>(row - 1)] = rate_->EnergyChargeUsed(row);
            keptDemandUsed_[static_cast<std::size_t>(row - 1)] = rate_->DemandChargeUsed(row);
        }
        keptRows_ = true;
        RateTypeSwitch();
        modes_.Restore(kModeSimple);
    } else {
        modes_.Keep(kModeSimple, {csUnitFlatPrice});
        RateTypeSwitch();
        // False until the user has gone from complex to simple; before that there are no kept
        // flags to put back.
        if (keptRows_) {
            for (int row = 1; row <= rate::kMaxChargeRows; ++row) {
                rate_->SetEnergyChargeUsed(keptEnergyUsed_[static_cast<std::size_t>(row - 1)], row);
                rate_->SetDemandChargeUsed(keptDemandUsed_[static_cast<std::size_t>(row - 1)], row);
            }
            // The counts cover the unbroken run of used rows from row 1: flags true, true, false,
            // true give 2. The limit is tested first, so row 15 is not asked for.
            nEnergy_ = nDemand_ = 0;
            while (nEnergy_ < rate::kMaxChargeRows && rate_->EnergyChargeUsed(nEnergy_ + 1))
                ++nEnergy_;
            while (nDemand_ < rate::kMaxChargeRows && rate_->DemandChargeUsed(nDemand_ + 1))
                ++nDemand_;
        }
        modes_.Restore(kModeComplex);
    }
}

// Opens or closes the controls for the type the options show. Values it clears are lost unless the
// caller has kept them: RateTypeClick does so through modes_, and LoadGeneralTab writes the rate's
// values afterwards.
void frmUtilityRate::RateTypeSwitch() {
    if (!rate_) return;
    if ((*optRateType)[0].Value()) {
        for (int row = 1; row <= rate::kMaxChargeRows; ++row) {
            rate_->SetEnergyChargeUsed(false, row);
            rate_->SetDemandChargeUsed(false, row);
        }
        nEnergy_ = nDemand_ = 0;
        // The old value is put back afterwards, not plain false, so a caller that had already
        // raised the flag keeps it raised.
        const bool was = rowUpdate_;
        rowUpdate_ = true;
        Try([this] {
            (*chkEnabled)[0].Value(0);
            (*chkDCEnabled)[0].Value(0);
            for (Control* c : std::initializer_list<Control*>{
                     &(*cboStepType)[0], &(*cboRSeason)[0], &(*cboRPeriod)[0], &(*csuBlockSize)[0],
                     &(*cboBlockUnits)[0], &(*lblECBlockUnits)[0], &(*csuPrice)[0],
                     &(*cboDCSeason)[0], &(*cboDCPeriod)[0], &(*csuDCBlockSize)[0],
                     &(*lblDCBlockUnits)[0], &(*csuDCPrice)[0], &(*txtDCID)[0]})
                Usable(*c, false);
            (*udDCID)[0].SetEnabled(false);
        });
        rowUpdate_ = was;
        for (int t = 1; t <= 3; ++t) SSTab1->TabEnabled(t, false);
        Usable(*csUnitFlatPrice, true);
        (*lblCurrencySymbol)[0].SetEnabled(true);
        chkRateSeasonalSched->SetEnabled(false);
        // With the flag lowered again, this change can reach SeasonalClick when the tab is not
        // loading. The month options are set to All Seasons below in any case.
        chkRateSeasonalSched->Value(0);
        for (Control* c :
             {static_cast<Control*>(fraSeasonalSched), static_cast<Control*>(lblSummer),
              static_cast<Control*>(lblMid), static_cast<Control*>(lblWinter)})
            c->SetEnabled(false);
        fraTODSched->SetEnabled(false);
        cmdSchedule->SetEnabled(false);
        Usable(*cboTODSched, false);
        Try([this] { cboTODSched->ListIndex(0); });
        chkTODSched->SetEnabled(false);
        chkTODSched->Value(0);
        for (int m = 0; m < 12; ++m) {
            (*lblMonths)[m].SetEnabled(false);
            // The hidden option is the month's All Seasons. Setting it leaves a defined season in
            // each month while the three visible options are closed.
            monthOption[m][3]->Value(true);
            for (int k = 0; k < 3; ++k) monthOption[m][k]->SetEnabled(false);
        }
        Usable(*cboDemandUnits, false);
        Try([this] { cboDemandUnits->ListIndex(0); });
        (*optChgType)[0].Value(true);
        // Each array has one check per clause, 0 and 1, so ten checks are cleared.
        for (int c = 0; c < 2; ++c)
            for (auto* arr :
                 {chkRachetClause, chkTWClause, chkPowFactMult, chkMinDemand, chkDemandMultClause})
                Try([&] { (*arr)[c].Value(0); });
    } else {
        for (int t = 1; t <= 3; ++t) SSTab1->TabEnabled(t, true);
        // The closed box shows 0 until the caller puts a value back, from the kept controls or
        // from the rate.
        csUnitFlatPrice->Value(0);
        Usable(*csUnitFlatPrice, false);
        (*lblCurrencySymbol)[0].SetEnabled(false);
        // Just the frame and its check are opened. The schedule button and list wait for TodClick,
        // as the months wait for SeasonalClick.
        fraTODSched->SetEnabled(true);
        chkTODSched->SetEnabled(true);
        Usable(*cboDemandUnits, true);
        Try([this] { cboDemandUnits->ListIndex(0); });
        chkRateSeasonalSched->SetEnabled(true);
        fraSeasonalSched->SetEnabled(true);
    }
}

// "$" and " EUR " pass; an empty or blank text, "0.12" and "$/kWh" do not, the last because of its
// slash.
bool CurrencyTextValid(const std::string& text) {
    const std::string c = Trim(text);
    return !c.empty() && c.find_first_of(kNotInCurrency) == std::string::npos;
}

void frmUtilityRate::CurrencyEdited(bool trimUnits) {
    // A text that can be no currency is marked at once and never reaches the labels.
    const bool valid = CurrencyTextValid(cboCurrency->Text());
    Try([&] {
        // An emptied box is not valid either but stays unmarked, so the user can clear it and type
        // anew. The labels keep the last valid currency meanwhile.
        cboCurrency->SetBackColor(valid || Trim(cboCurrency->Text()).empty() ? vbWindowBackground
                                                                             : vbRed);
        cboCurrency->SetToolTipText(valid ? std::string() : std::string(kCurrencyRule));
    });
    if (valid) CurrencyLabels(trimUnits);
}

void frmUtilityRate::CurrencyLabels(bool trimUnits) {
    const std::string c = Trim(cboCurrency->Text());
    const std::string u = trimUnits ? Trim(txtEnergyUnits->Text()) : txtEnergyUnits->Text();
    Try([&] { (*lblCurrencySymbol)[0].Caption(c + "/" + u); });
    Try([&] { (*lblCurrencySymbol)[1].Caption(c); });
    Try([&] { (*lblCurrencySymbol)[2].Caption(c); });
    // Copies the caption just set on the flat price label, so it has to follow that step.
    Try([&] { (*lblHeadings)[5].Caption((*lblCurrencySymbol)[0].Caption()); });
    // Demand charges of an electric rate are priced per demand unit, for example "$/kVA"; those of
    // a fuel rate are priced per energy unit, like the flat price.
    Try([&] {
        (*lblHeadings)[10].Caption(Electric() ? c + "/" + Trim(cboDemandUnits->Text())
                                              : (*lblCurrencySymbol)[0].Caption());
    });
}

// Rewrites the captions that contain the energy unit. A unit typed as "therm" with currency "$"
// gives "$/therm" on the flat price label and "g/therm" for SO2 and NOx.
void frmUtilityRate::EnergyUnitsChanged() {
    Try([this] {
        const std::string u = Trim(txtEnergyUnits->Text());
        const std::string c = Trim(cboCurrency->Text());
        (*lblCurrencySymbol)[0].Caption(c + "/" + u);
        (*lblEUnits)[0].Caption(Electric() ? u + "/" + u
                                           : s_.input.UnitCaption().UnitCaption(kUnitFuelEnergy) +
                                                 "/" + u);
        (*lblEUnits)[1].Caption(s_.input.UnitCaption().UnitCaption(kUnitMass) + "/" + u);
        (*lblEUnits)[2].Caption("g/" + u);
        (*lblEUnits)[3].Caption("g/" + u);
        (*lblHeadings)[5].Caption(c + "/" + u);
        (*lblHeadings)[10].Caption(c + "/" + u);
        (*lblMinDemand)[0].Caption(u);
        (*lblMinDemand)[1].Caption(u);
        // Has to follow the general captions, which it replaces. If no demand unit is shown yet,
        // the energy unit stays in place.
        if (Electric()) {
            // The demand units name the minimum demand of an electric rate.
            const std::string d = Trim(cboDemandUnits->Text());
            if (!d.empty()) {
                (*lblMinDemand)[0].Caption(d);
                (*lblMinDemand)[1].Caption(d);
                (*lblHeadings)[10].Caption(c + "/" + d);
            }
        }
    });
}

void frmUtilityRate::DemandUnitsClick() {
    // The block lists and demand captions rewritten below depend on the demand unit for electric
    // rates alone.
    if (!Electric()) return;
    // The stored block units are read before the lists are emptied and are chosen again from this
    // copy. Row r goes to place r - 1, the index of its list in the control array.
    std::array<EnergyBlockUnits, 14> units{};
    Try([&] {
        for (int r = 1; r <= nEnergy_; ++r) units[r - 1] = rate_->EnergyBlockUnits(r);
    });
    const bool kva = app::PickedKind<DemandUnits>(*cboDemandUnits) == DemandUnits::KvaOrDailyPeak;
    const std::string d = kva ? "kVA" : "kW";
    Try([&] {
        (*lblMinDemand)[0].Caption(d);
        (*lblMinDemand)[1].Caption(d);
    });
    // The second entry contains the demand unit, so a change from kW to kVA turns "kWh/kW" into
    // "kWh/kVA" and the lists must be built again.
    cboBlockUnits->ForEach([&](ComboBox& c) {
        Try([&] {
            c.Clear();
            app::AddKindEntry(c, "kWh", EnergyBlockUnits::EnergyUnits);
            app::AddKindEntry(c, "kWh/" + d, EnergyBlockUnits::EnergyPerDemand);
        });
    });
    lblDCBlockUnits->ForEach([&](Label& l) { Try([&] { l.Caption(d); }); });
    Try([&] {
        if (cboBlockUnits->Count() == 1) {
            app::SelectKind((*cboBlockUnits)[0], EnergyBlockUnits::EnergyUnits);
        } else {
            cboBlockUnits->ForEach([&](ComboBox& c) {
                // Lists past the last used row get no choice. The count also keeps the index
                // within the copied rows, and a stored value that is no known kind is passed over.
                if (c.Index() < nEnergy_ && IsKnownKind(units[c.Index()]))
                    Try([&] { app::SelectKind(c, units[c.Index()]); });
            });
        }
    });
    Try([&] {
        (*lblHeadings)[10].Caption(Trim(cboCurrency->Text()) + "/" + Trim(cboDemandUnits->Text()));
    });
}

void frmUtilityRate::EmissionsClick() {
    const bool on = chkEmissions->Value() == 1;
    // The factors are kept before the loop sets them to 0. While loading there is no user's entry
    // to keep, and LoadGeneralTab writes the stored factors itself.
    if (!on && !tabLoading_) modes_.Keep(kModeEmissions, {csUnitCO2, csUnitSO2, csUnitNOx});
    for (Control* c : ChildrenOf(fraEmissions)) {
        Try([&] {
            c->SetEnabled(on);
            if (auto* p = dynamic_cast<csPintora*>(c)) {
                p->SetBackColor(on ? vbWhite : vbButtonFace);
                if (!on) p->Value(0);
            }
        });
    }
    // The check box sits in the frame and was closed along with the other controls; without this
    // line emissions could not be ticked again.
    chkEmissions->SetEnabled(true);
    if (on && !tabLoading_) modes_.Restore(kModeEmissions);
}

void frmUtilityRate::SeasonalClick() {
    // Leaves when a program step changes the check: loading and row updates set the months
    // themselves.
    if (rowUpdate_ || tabLoading_) return;
    const bool on = chkRateSeasonalSched->Value() == 1;
    for (Control* c : {static_cast<Control*>(lblSummer), static_cast<Control*>(lblMid),
                       static_cast<Control*>(lblWinter)})
        c->SetEnabled(on);
    // The frame is opened here but not closed when the check is cleared, since the check box
    // itself lies inside it.
    if (on) fraSeasonalSched->SetEnabled(true);
    if (!on) {
        std::vector<Control*> months;
        for (const auto& month : monthOption)
            for (OptionButton* o : month) months.push_back(o);
        // All 48 options are kept, the hidden ones too, before the loop below moves each month to
        // All Seasons.
        modes_.Keep(kModeSeasonal, months);
    }
    for (int m = 0; m < 12; ++m) {
        (*lblMonths)[m].SetEnabled(on);
        // Ticked, a month starts at Summer; cleared, it goes to the hidden All Seasons. The kept
        // seasons, if there are any, replace Summer afterwards.
        monthOption[m][on ? 0 : 3]->Value(true);
        for (int k = 0; k < 3; ++k) monthOption[m][k]->SetEnabled(on);
    }
    // Ticked again, the months take the seasons they had.
    if (on) modes_.Restore(kModeSeasonal);
    // Has to follow the month loop, because the check of the seasons reads the options. The lists
    // then fall back to the single All Seasons entry.
    if (!on) {
        IdentifyValidSched();
        RefreshSeasonPeriodLists();
    }
}

void frmUtilityRate::TodClick() {
    if (chkTODSched->Value() != 1) {
        if (!tabLoading_) modes_.Keep(kModeTod, {cboTODSched});
        cmdSchedule->SetEnabled(false);
        Usable(*cboTODSched, false);
        Try([this] {
            if (cboTODSched->ListCount() > 0) cboTODSched->ListIndex(0);
        });
    } else {
        cmdSchedule->SetEnabled(true);
        Usable(*cboTODSched, true);
        if (!tabLoading_) {
            // The choice comes back first, since the two calls below read the list to decide
            // whether a schedule is in force.
            modes_.Restore(kModeTod);
            IdentifyValidSched();
            RefreshSeasonPeriodLists();
        }
    }
}

void frmUtilityRate::TodListClick() {
    if (tabLoading_ || cboTODSched->ListIndex() < 0) return;
    const long data = cboTODSched->ItemData(cboTODSched->ListIndex());
    if (data == -1) {
        OpenChildEditor(s_, "Sche", *this, 0);
    } else {
        LoadTODSchedule(data);
    }
    // A choice by the user removes the red mark from the list.
    if (cboTODSched->BackColor() == vbRed) cboTODSched->SetBackColor(vbWindowBackground);
}

void frmUtilityRate::ScheduleButtonClick() {
    // A schedule chosen in the list opens for change; the create-new entry or none opens a
    // new schedule (never index -1).
    long index = 0;
    // Places 0 and 1 are the fixed entries, so the first stored schedule stands at 2.
    if (cboTODSched->ListIndex() > 1) index = cboTODSched->ItemData(cboTODSched->ListIndex());
    OpenChildEditor(s_, "Sche", *this, index);
}

// Takes up the name that comes back from the schedule editor. A cancelled visit or a blank name
// leaves the list and its choice alone.
void frmUtilityRate::ScheduleDone(const std::string& name, bool cancel) {
    if (cancel || Trim(name).empty()) return;
    // The list is filled again first, so that a schedule just created or renamed can be found in
    // it.
    Try([&] { LoadTODScheduleCombo(name); });
    const std::string wanted = UCase(Trim(name));
    // The name is compared without regard to case or outer blanks. If it is missing, the refilled
    // list, which asks for time-of-day schedules, does not hold it, and the message below explains
    // that.
    for (int i = 0; i < cboTODSched->ListCount(); ++i)
        if (UCase(Trim(cboTODSched->List(i))) == wanted) {
            Try([&] { cboTODSched->ListIndex(i); });
            return;
        }
    Try([this] { cboTODSched->ListIndex(0); });
    ErrObject none;
    app::ShowError(
        s_.host, none,
        "The schedule you just created or modified is not the correct type of schedule.  "
        "The schedule you use to define time-of-day pricing periods for a utility rate must be "
        "a 'time-of-day' type of schedule.  \r\n\r\nThe schedule selection will be set to "
        "<none>.  Please redefine the schedule or choose a different schedule.",
        vbInformation, Res(Electric() ? 767 : 768));
}

void frmUtilityRate::LoadTODScheduleCombo(const std::string& name) {
    const std::string wanted = Trim(name);
    const bool was = tabLoading_;
    tabLoading_ = true;  // filling the list opens no schedule
    cboTODSched->Clear();
    cboTODSched->AddItem(Res(753));
    cboTODSched->SetItemData(cboTODSched->NewIndex(), 0);
    cboTODSched->AddItem(Res(754));
    cboTODSched->SetItemData(cboTODSched->NewIndex(), -1);
    Try([this] { app::LoadScheduleCombo(s_.input, *cboTODSched, kTodScheduleType); });
    int chosen = -1;
    for (int i = 2; i < cboTODSched->ListCount(); ++i)
        if ((!wanted.empty() && Trim(cboTODSched->List(i)) == wanted) ||
            cboTODSched->ItemData(i) == rate_->TODSchedule())
            chosen = i;
    // Restored before the entry is chosen, so outside loading the choice does read the schedule
    // in. With no match nothing is chosen, and LoadGeneralTab then falls back to entry 0.
    tabLoading_ = was;
    if (chosen >= 0) cboTODSched->ListIndex(chosen);
}

// Replaces the schedule held in tod_. The old one is closed and dropped first, so after an object
// of the wrong type tod_ is empty and SeasonPeriodState treats no schedule as in force.
void frmUtilityRate::LoadTODSchedule(long index) {
    try {
        if (tod_) Try([this] { qzt::CloseObjectDatabase(*tod_); });
        tod_.reset();
        auto obj = qzt::MakeDataObject(s_, items::catSchedule);
        auto* sch = dynamic_cast<items::ScheduleData*>(obj.get());
        if (!sch) return;
        // Ownership passes in two steps: obj gives up the object and tod_ takes it. This happens
        // after the type test, so an object of another type is still freed by obj.
        obj.release();
        tod_.reset(sch);
        // Index 0 asks for a new schedule. Other indexes are narrowed to 16 bits, so they must lie
        // within 1..32767.
        const bool ok = index != 0 ? tod_->Load(static_cast<std::int16_t>(index)) : tod_->New();
        s_.host.Screen().SetMousePointer(vbDefault);
        if (!ok) s_.host.MsgBox(Res(646), vbOKOnly);
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, Res(647), vbExclamation, "Utility Rate Error");
    }
}

// Collects what the tab shows for the rule check. The result may point into holder, so the caller
// must own holder and keep it alive as long as the result is used.
rate::SeasonPeriodInput frmUtilityRate::SeasonPeriodState(rate::PeriodSchedule& holder) const {
    rate::SeasonPeriodInput in;
    in.seasonal = chkRateSeasonalSched->Value() == 1;
    // A month without a chosen option keeps code 0, which the check refuses when seasonal
    // scheduling is on.
    for (int m = 0; m < 12; ++m)
        for (int k = 0; k < 4; ++k)
            if (monthOption[m][k]->Value()) in.monthSeason[m] = k + 1;
    // Three things are needed: the check is ticked, a stored schedule and not a fixed entry is
    // chosen, and a schedule object is held. Otherwise in.schedule stays null and the rate has All
    // Periods alone.
    const bool inForce = chkTODSched->Value() == 1 && cboTODSched->ListIndex() > 1 && tod_;
    if (inForce) {
        // Assignment counts months from 1 and holder from 0, so July is m = 6 here and 7 there.
        // Profiles and hours are numbered alike on both sides.
        for (int m = 0; m < 12; ++m)
            for (int d = 0; d <= 8; ++d) holder.profileOf[m][d] = tod_->Assignment(m + 1, d);
        for (int p = 1; p <= 8; ++p)
            for (int h = 0; h < 24; ++h) holder.period[p][h] = tod_->HourlyValue(p, h);
        in.schedule = &holder;
    }
    return in;
}

// A refused schedule and a runtime error end in the same message. In both cases valid_ keeps its
// earlier content, and callers that go on to refresh the lists work with that.
bool frmUtilityRate::IdentifyValidSched() {
    try {
        rate::PeriodSchedule holder;
        const rate::SeasonPeriodInput in = SeasonPeriodState(holder);
        if (rate::IdentifyValidSched(in, valid_)) return true;
    } catch (const RuntimeError&) {
    }
    ErrObject none;
    app::ShowError(s_.host, none, Res(650), vbExclamation, "Utility Rate Error");
    return false;
}

// Place 0 stays empty in both arrays, so a season or period code can be used directly as the
// index.
rate::CodeNames frmUtilityRate::Names() const {
    rate::CodeNames n;
    for (int s = 1; s <= 4; ++s) n.season[s] = seasonNames_[s];
    for (int p = 1; p <= 5; ++p) n.period[p] = periodNames_[p];
    return n;
}

// Fills one list with the given codes and chooses the entry equal to code. If there is none, as
// for code 0, nothing is chosen and the background is left alone, so a red mark set earlier
// remains.
void frmUtilityRate::FillCodeCombo(ComboBox& combo, const std::vector<int>& codes, bool seasons,
                                   int code) {
    combo.Clear();
    for (int c : codes) {
        combo.AddItem(seasons ? seasonNames_[c] : periodNames_[c]);
        // The code is attached before the entry is chosen, so a handler that reads the item data
        // of the choice finds it there.
        combo.SetItemData(combo.NewIndex(), c);
        if (c == code) {
            combo.ListIndex(combo.NewIndex());
            combo.SetBackColor(vbWhite);
        }
    }
}

// Rebuilds the lists of the charge table on show and of both clauses. Codes no longer in use are
// marked first, then the lists are filled and the old choices set again. valid_ should be up to
// date, so callers run IdentifyValidSched before this.
void frmUtilityRate::RefreshSeasonPeriodLists() {
    eSeasonBad_.fill(false);
    ePeriodBad_.fill(false);
    dSeasonBad_.fill(false);
    dPeriodBad_.fill(false);
    const int tab = SSTab1->Tab();
    // Tab 1 holds the energy rows and tab 2 the demand rows. On another tab the pointers are null
    // and the row count is 0, so just the clause lists are refreshed.
    ControlArray<ComboBox>* seasonLists = tab == 1 ? cboRSeason : tab == 2 ? cboDCSeason : nullptr;
    ControlArray<ComboBox>* periodLists = tab == 1 ? cboRPeriod : tab == 2 ? cboDCPeriod : nullptr;
    const int rows = tab == 1 ? nEnergy_ : tab == 2 ? nDemand_ : 0;
    auto storedSeason = [&](int i) {
        return static_cast<int>(tab == 1 ? rate_->EnergySeason(i + 1) : rate_->DemandSeason(i + 1));
    };
    auto storedPeriod = [&](int i) {
        return static_cast<int>(tab == 1 ? rate_->EnergyPeriod(i + 1) : rate_->DemandPeriod(i + 1));
    };
    // On a tab without charge rows this refers to the demand marks, but with a row count of 0
    // nothing is written to them.
    auto& seasonMarks = tab == 1 ? eSeasonBad_ : dSeasonBad_;
    auto& periodMarks = tab == 1 ? ePeriodBad_ : dPeriodBad_;
    const bool todInForce = chkTODSched->Value() == 1 && cboTODSched->ListIndex() > 1;
    const bool seasonal = chkRateSeasonalSched->Value() == 1;

    // One pass per dimension: codes in use, marks of the rows, refill of every list.
    auto refresh = [&](bool seasons, bool on) {
        ControlArray<ComboBox>* lists = seasons ? seasonLists : periodLists;
        ControlArray<ComboBox>* clauses = seasons ? cboPMCSeason : cboPMCPeriod;
        const int all = seasons ? rate::kAllSeasons : rate::kAllPeriods;
        // A dimension that is switched off has one possible code, so each list gets that single
        // entry, already chosen and white. Codes stored in the rate are not read on this path.
        if (!on) {
            auto single = [&](ComboBox& c) {
                Try([&] {
                    c.Clear();
                    c.AddItem(seasons ? seasonNames_[all] : periodNames_[all]);
                    c.SetItemData(c.NewIndex(), all);
                    c.ListIndex(0);
                    c.SetBackColor(vbWhite);
                });
            };
            if (lists) lists->ForEach(single);
            clauses->ForEach(single);
            return;
        }
        // The range is tested before the code is used as an index, since stored codes and a
        // missing choice (0) reach this test unchecked.
        auto inUse = [&](int code) {
            if (seasons) return code >= 1 && code <= 4 && valid_.seasonInUse[code];
            return code >= 1 && code <= 5 && valid_.periodInUse[code];
        };
        for (int i = 0; i < rows; ++i) {
            const int code = seasons ? storedSeason(i) : storedPeriod(i);
            if (!inUse(code)) {
                (seasons ? seasonMarks : periodMarks)[i] = true;
                Try([&] { (*lists)[i].SetBackColor(vbRed); });
            }
        }
        // The clause codes come from the lists themselves and not from the rate, so they must be
        // read before the refill empties those lists. 0 means that no usable choice was found.
        std::array<int, 2> clauseCode{0, 0};
        for (int k = 0; k < 2; ++k)
            Try([&] {
                ComboBox& c = (*clauses)[k];
                const int code =
                    c.ListIndex() >= 0 ? static_cast<int>(c.ItemData(c.ListIndex())) : 0;
                if (!inUse(code)) {
                    c.ListIndex(-1);
                    c.SetBackColor(vbRed);
                } else {
                    clauseCode[k] = code;
                }
            });
        // Every period is offered under its name, in the order of its number, so that the
        // list reads as the schedule's numbers do; one the schedule never uses is refused
        // by OK's check of the codes.
        std::vector<int> codes;
        // With Summer and Winter in use the season list offers codes 1, 3 and 4, since All Seasons
        // is in use from the start. The period list offers 1 to 5.
        for (int code = 1; code <= all; ++code)
            if (inUse(code) || !seasons) codes.push_back(code);
        if (lists)
            lists->ForEach([&](ComboBox& c) {
                // Lists past the last used row show the All entry. The row test also keeps the
                // stored codes from being read for a row that is not in use.
                const int i = c.Index();
                const int code = i < rows ? (seasons ? storedSeason(i) : storedPeriod(i)) : all;
                Try([&] { FillCodeCombo(c, codes, seasons, code); });
            });
        // A clause code of 0 matches no entry, so that list stays without a choice and red.
        for (int k = 0; k < 2; ++k)
            Try([&] { FillCodeCombo((*clauses)[k], codes, seasons, clauseCode[k]); });
    };
    const bool was = rowUpdate_;
    rowUpdate_ = true;  // refilling the lists is no user's choice
    try {
        refresh(false, todInForce);
        refresh(true, seasonal);
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, Res(651), vbExclamation, "Utility Rate Error");
    }
    // Reached after a runtime error as well, since the handler above does not leave the method;
    // the flag would otherwise stay raised and SeasonalClick would ignore the user.
    rowUpdate_ = was;
}

}  // namespace m44::editors
