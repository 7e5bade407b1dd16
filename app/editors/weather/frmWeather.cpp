// The weather editor's frame: opening, tab changes and their checks, OK, Cancel, unload,
// the pending recalculations and the modal showing of the editor.
#include "app/editors/weather/frmWeather.h"

#include <filesystem>

#include "app/input/Calendar.h"
#include "app/input/FieldValidation.h"
#include "app/input/GridHelpers.h"
#include "app/input/GridVal.h"
#include "app/input/InputServices.h"
#include "app/input/ShowError.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/items/KeptSimYear.h"
#include "platform/items/WeatherData.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::editors {

using namespace forms;

namespace {

constexpr const char* kCaption = "Weather Properties";
// Indexed by tab number, 0 to 3, so a new tab needs an entry here, as it does in the fixed loops
// and checks over four tabs.
constexpr long kTabHelp[] = {40010, 40200, 40300, 40400};

}  // namespace

// Builds and wires the controls but reads no weather data: `wthIO_` and `oCalendar` exist only
// after `Open`. The controls have to be built first, since the connections below reach through
// their pointers.
frmWeather::frmWeather(WeatherEditorEnv& env)
    : Form(*env.host, "frmWeather"), env_(env), s_(*env.input) {
    BuildControls();
    WireParams();
    DeclareRules();
    WireGrids();
    OnLoad.Connect([this] { Form_Load(); });
    OnActivate.Connect([this] { Form_Activate(); });
    OnUnload.Connect([this](int& cancel) { Form_Unload(cancel); });
    SSTab1->OnTabClick.Connect([this](int previous) { SSTab1_Click(previous); });
    SSTab1->OnGotFocus.Connect([this] { SSTab1_GotFocus(); });
    cmdOK->OnClick.Connect([this] { cmdOK_Click(); });
    cmdCancel->OnClick.Connect([this] { cmdCancel_Click(); });
    cmdHelp->OnClick.Connect([this] { cmdHelp_Click(); });
    cmbRegion->OnClick.Connect([this] { cmbRegion_Click(); });
    cmbLocation->OnClick.Connect([this] { cmbLocation_Click(); });
    cmbCity->OnClick.Connect([this] { cmbCity_Click(); });
    cmbLocation->OnChange.Connect([this] { cmbLocation_Change(); });
    // Typing into the location replaces what it shows (not "Alabama" + "Illinois"), and a
    // typed name of the list takes that entry, with its cities.
    cmbLocation->OnGotFocus.Connect([this] {
        cmbLocation->SetSelStart(0);
        cmbLocation->SetSelLength(static_cast<int>(cmbLocation->Text().size()));
    });
    cmbCity->OnChange.Connect([this] { cmbCity_Change(); });
    cmbLocation->OnDropDown.Connect([this] { cmbLocation->SetBackColor(vbWhite); });
    cmbCity->OnDropDown.Connect([this] { cmbCity->SetBackColor(vbWhite); });
    cmdBrowse->OnClick.Connect([this] { cmdBrowse_Click(); });
    cmbJan1Day->OnClick.Connect([this] { cmbJan1Day_Click(); });
}

// Covers a form destroyed without having been unloaded. The hook captures `this`, so leaving it in
// the shared services would have validators call into a destroyed editor.
frmWeather::~frmWeather() {
    if (barometerHooked_) s_.barometer = savedBarometer_;
}

// Sets the text twice: once through the services' own default, and once for this form's bar when
// it has one.
void frmWeather::Status(const std::string& text) const {
    s_.SetStatusText(text);
    if (StatusBar1) s_.SetStatusText(text, StatusBar1);
}

bool frmWeather::OnTab0() const { return SSTab1->Tab() == 0; }

// Pending bits are gathered in tab 0's word whichever tab the edit was made on.
// `ApplyPendingChanges` works them off at the next tab shown or at saving.
void frmWeather::AddPending(long bits) { m_lTabState[0] |= bits; }

// Called by the validators through the `s_.barometer` hook, so a failed read must not raise into
// them: it answers 0, as it does before the data object exists.
float frmWeather::GetBarometer() const {
    try {
        return wthIO_ ? wthIO_->BarometricPressure() : 0.0f;
    } catch (const RuntimeError&) {
        return 0.0f;
    }
}

// Must run before the form is shown. A failure does not leave by exception: it sets
// `m_bLoadFailed`, and `Form_Load` then reports it and unloads the form.
void frmWeather::Open() {
    MousePointerScope hourglass(Host().Screen());
    try {
        oCalendar = std::make_unique<app::clsCalendar>(Host());
        oCalendar->OnAddHoliday.Connect([this](int d) { oCalendar_OnAddHoliday(d); });
        oCalendar->OnRemoveHoliday.Connect([this](int d) { oCalendar_OnRemoveHoliday(d); });
        wthIO_ = std::make_shared<items::WeatherData>();
        wthIO_->OnError.Connect([this](const ErrorEventArgs& e) {
            if (env_.errorReport) env_.errorReport(e);
        });
        // The validators ask the editor for the site pressure while it is open.
        savedBarometer_ = s_.barometer;
        // Set only after the earlier hook has been saved, so a true flag means `savedBarometer_`
        // holds something to put back.
        barometerHooked_ = true;
        s_.barometer = [this] { return static_cast<double>(GetBarometer()); };

        wthIO_->SetDatabase(db::OpenDatabase(env_.indexDb));
        wthIO_->SetDesignDataFileName(env_.designFile);
        wthIO_->SetSimDataFileName(env_.simFile);
        wthIO_->SetSimHourlyFileName(env_.hourlyFile);
        // Its saves keep the year a run derives from the weather as saved.
        if (!env_.hourlyFile.empty())
            wthIO_->SetSimKeptYearFileName(items::SimKeptYearBeside(env_.hourlyFile));
        // The simulation part is not read when the design part fails. Both are needed, because
        // saving writes both.
        if (!wthIO_->Load(items::WeatherData::kDesign, 48) ||
            !wthIO_->Load(items::WeatherData::kSimulation, 4)) {
            Host().MsgBox("An error occurred while loading weather data. Cannot continue.",
                          vbCritical);
            m_bLoadFailed = true;
            return;
        }
        m_bTabNeedsCheck.fill(false);
        m_lTabState.fill(0);
        s_.UnitCaption().SetLabels(*this);
        m_grdVal = std::make_unique<app::clsGridVal>(s_);
        m_grdVal->HighLight(false);
        m_grdVal->Warn(false);
        // -1 means that no tab switch is waiting for a grid's check.
        m_nPendingTab = -1;
        SSTab1->HelpContextID(kTabHelp[0]);
        // Shown as a change coming from tab 1, which has nothing pending: tab 0 is built.
        SSTab1_Click(1);
        // Rebuilt by "Change City...": back on the tab the command was given from.
        const int tab = env_.reopenTab;
        // Taken once and cleared, so that a later opening starts on the first tab. With 3 stored,
        // this opening moves to tab 3 and the next one finds -1. Tab 0 needs no move, being shown
        // already.
        env_.reopenTab = -1;
        if (tab > 0 && tab < 4 && SSTab1->TabVisible(tab)) SSTab1->Tab(tab);
    } catch (const RuntimeError&) {
        m_bLoadFailed = true;
    }
}

void frmWeather::Form_Load() {
    m_bReloading = false;
    cmbLocation->MaxLength(20);
    cmbCity->MaxLength(20);
    if (m_bLoadFailed) {
        // Reported here rather than at the first activation, so that a modal showing
        // never starts on a form that is about to go.
        Host().MsgBox("There was a problem loading weather data.", vbCritical);
        Host().Screen().SetMousePointer(vbDefault);
        Unload();
    }
}

void frmWeather::Form_Activate() {
    if (m_bLoadFailed) return;
    SetCityCaption();
    if (env_.qztMode != -1 && SSTab1->TabVisible(3)) SSTab1->TabVisible(3, false);
    Host().Screen().SetMousePointer(vbDefault);
}

void frmWeather::SetCityCaption() {
    // Before a city is chosen the caption names the editor alone, not an empty city.
    const std::string city = Trim(cmbCity->Text());
    Caption(city.empty() ? std::string(kCaption) : std::string(kCaption) + " - [" + city + "]");
}

// Runs when the tab control has already moved, so refusing a switch means setting the old tab
// again. Leaving tab 0 or 3 is judged at once; tabs 1 and 2 hold grids, whose open edit must be
// finished first. Going from 0 to 2 with a bad parameter gives `current` = 2, the check fails, and
// the tab is set back to 0 with the message.
void frmWeather::SSTab1_Click(int previousTab) {
    // Swallows the one click caused by putting the old tab back below. Without it that move would
    // be handled as a switch by the user and checked again.
    if (m_bIgnoreTabClick) {
        m_bIgnoreTabClick = false;
        return;
    }
    const int current = SSTab1->Tab();
    if (previousTab == 0 || previousTab == 3) {
        if (m_bTabNeedsCheck[static_cast<size_t>(previousTab)]) {
            ValidateTab(previousTab);
            if (!m_bValid) {
                m_bIgnoreTabClick = true;
                SSTab1->Tab(previousTab);
                Host().MsgBox(
                    "You must correct all data highlighted in red before you can continue.",
                    vbExclamation);
                return;
            }
        }
    } else if (m_bTabNeedsCheck[static_cast<size_t>(previousTab)]) {
        // A grid cell edit is still open: the switch waits for the grid's own check.
        m_nPendingTab = current;
        m_bIgnoreTabClick = true;
        SSTab1->Tab(previousTab);
        return;
    }
    ShowTab(current);
    // The frame comes into view only after `ShowTab` has built its contents and applied the
    // pending recalculations.
    for (int t = 0; t < 4; ++t) (*Frame1)[t].SetVisible(t == current);
    SSTab1->HelpContextID(kTabHelp[current]);
}

// Finishes a switch that `SSTab1_Click` put off. Going from tab 1 to 2 with a cell open leaves 2
// pending and tab 1 in front; once the edit is found valid, the focus coming here moves on to 2.
// An invalid edit keeps the switch pending.
void frmWeather::SSTab1_GotFocus() {
    if (m_nPendingTab != -1 && m_nPendingTab != SSTab1->Tab()) {
        if (m_bValid) {
            const int next = m_nPendingTab;
            // Cleared before the move, because the click it causes may put off a switch again and
            // store a new pending tab, which clearing afterwards would lose.
            m_nPendingTab = -1;
            SSTab1->Tab(next);
        } else {
            Host().MsgBox("Invalid data: restoring previous value", vbExclamation);
        }
    }
    Status(app::kStatusReady);
}

// Only edits made while tab 0 is in front ask for the parameter check on leaving it.
void frmWeather::MarkChanged() {
    if (OnTab0()) m_bTabNeedsCheck[0] = true;
}

// Turns an error from either day into a failed rule, so that the form check calling it gets an
// answer rather than an exception.
bool frmWeather::DstDaysBounded() {
    try {
        BoundDstDay(0);
        BoundDstDay(1);
    } catch (const RuntimeError&) {
        return false;
    }
    return true;
}

// The whole form is judged whatever `index` is; the index only picks the flag to update. A failure
// leaves the flag set, so the next attempt to leave the tab is checked again.
void frmWeather::ValidateTab(int index) {
    // The design parameters' rules, judged by the form; the daylight-saving days are kept
    // within their months as they are judged.
    m_bValid = app::CheckForm(s_, *this, [this] { return DstDaysBounded(); });
    m_bTabNeedsCheck[static_cast<size_t>(index)] = !m_bValid;
}

// A tab's word is nonzero once it has been shown, so grids not yet laid out are left alone.
void frmWeather::RefreshGridRows() {
    if (m_lTabState[1] != 0) {
        app::RefreshGridRow(s_, *grdDTMaxMin);
        app::RefreshGridRow(s_, *grdDesignTemps);
    }
    if (m_lTabState[2] != 0) app::RefreshGridRow(s_, *grdMultipliers);
}

// Remembers the daylight saving the hourly data currently reflect, as opposed to what the user has
// since entered. `ApplyPendingChanges` compares the two to decide which shifts to undo and make.
void frmWeather::TakeDstSnapshot() {
    m_bDstWasUsed = wthIO_->UseDaylightSaving();
    m_nDstBeginMonth = wthIO_->DstBeginMonth();
    m_nDstBeginDay = wthIO_->DstBeginDay();
    m_nDstEndMonth = wthIO_->DstEndMonth();
    m_nDstEndDay = wthIO_->DstEndDay();
}

// Builds a tab at its first showing only, which a word of 0 marks. Tab 0's word must therefore
// still be 0 then, with no pending bits added before it is built.
void frmWeather::ShowTab(int index) {
    MousePointerScope hourglass(Host().Screen());
    const auto i = static_cast<size_t>(index);
    if (m_lTabState[i] == 0) {
        switch (index) {
            case 0:
                TakeDstSnapshot();
                LoadTabControls(0);
                break;
            case 1:
                LayoutTemperatureTab();
                break;
            case 2:
                LayoutSolarTab();
                break;
            case 3:
                BindCalendar();
                LoadTabControls(3);
                break;
        }
    }
    ApplyPendingChanges();
    // Tab 0's word also carries the bits of a failed recalculation, which stay pending.
    if (index == 0)
        m_lTabState[0] |= kTabShown;
    else
        m_lTabState[i] = kTabShown;
    if (index == 1) UpdateHourLabels();
    SSTab1->ZOrder(1);
}

void frmWeather::ReportRecalcFailure(const ErrObject& err, const std::string& what) {
    ErrObject pending = err;
    app::ShowError(Host(), pending, "The weather data could not be recalculated (" + what + ").",
                   vbExclamation, "Weather Properties");
}

// Works off the bits in tab 0's word in a fixed order, temperatures before the daylight shift.
// Each step fails alone and the others still run. If solar and data source are pending and solar
// raises, the word ends as `kTabShown | kPendSolar` and the result is false, which stops
// `SaveWeather`.
bool frmWeather::ApplyPendingChanges() {
    const long s = m_lTabState[0];
    if (s == 0 || s == kTabShown) return true;
    MousePointerScope hourglass(Host().Screen());
    long failed = 0;
    // Runs one recalculation; a failure is reported and its bits stay pending, so that the
    // design data are never saved stale behind the user's back.
    auto run = [&](long bits, const std::string& what, const std::function<bool()>& work) {
        try {
            if (!work()) failed |= bits;
        } catch (const RuntimeError& e) {
            ErrObject err;
            err.Set(e);
            ReportRecalcFailure(err, what);
            failed |= bits;
        }
    };
    items::WeatherData& w = *wthIO_;
    // The monthly recalculation takes the place of this one when both are pending.
    if ((s & kPendHourlyTemps) && !(s & kPendMonthlyTemps))
        run(kPendHourlyTemps, "design temperatures", [&] {
            w.RecalcDesignTemperatures();
            return true;
        });
    if (s & kPendMonthlyTemps)
        run(kPendMonthlyTemps, "monthly design temperatures", [&] {
            w.SetDesignTableFile(env_.tableFile);
            w.RecalcMonthlyTemperatures();
            return true;
        });
    if (s & kPendDaylightShift)
        run(kPendDaylightShift, "daylight saving", [&] {
            bool ok = true;
            // When temperatures were pending too, no shift is made here; only the snapshot is
            // renewed.
            if (!(s & (kPendHourlyTemps | kPendMonthlyTemps))) {
                const bool now = w.UseDaylightSaving();
                const bool periodChanged =
                    w.DstBeginMonth() != m_nDstBeginMonth || w.DstBeginDay() != m_nDstBeginDay ||
                    w.DstEndMonth() != m_nDstEndMonth || w.DstEndDay() != m_nDstEndDay;
                // Moving the begin day from 1 to 5 with daylight saving on gives both `remove` and
                // `apply`: the old period is undone, then the new one made. Switching it off gives
                // `remove` alone, switching it on `apply` alone, whatever happened to the dates.
                const bool remove = m_bDstWasUsed && (!now || periodChanged);
                const bool apply = now && (!m_bDstWasUsed || periodChanged);
                // The shift works on the period held by the data object, so the old dates are put
                // in for the undoing and the user's dates restored after it.
                if (remove) {
                    const auto bd = w.DstBeginDay(), bm = w.DstBeginMonth(), ed = w.DstEndDay(),
                               em = w.DstEndMonth();
                    w.SetDstBeginDay(m_nDstBeginDay);
                    w.SetDstBeginMonth(m_nDstBeginMonth);
                    w.SetDstEndDay(m_nDstEndDay);
                    w.SetDstEndMonth(m_nDstEndMonth);
                    ok = w.ShiftDaylightSaving(true);
                    w.SetDstBeginDay(bd);
                    w.SetDstBeginMonth(bm);
                    w.SetDstEndDay(ed);
                    w.SetDstEndMonth(em);
                }
                if (ok && apply) ok = w.ShiftDaylightSaving(false);
            }
            // Renewed only on success, so that a retry still compares with the period the data
            // were last shifted for.
            if (ok) TakeDstSnapshot();
            return ok;
        });
    if (s & kPendSolar)
        run(kPendSolar, "design solar heat gains", [&] {
            w.RecalcDesignSolar();
            return true;
        });
    if (s & kPendSimWeather)
        run(kPendSimWeather, "simulation weather", [&] {
            // A project without an hourly weather file has nothing to recalculate.
            std::error_code ec;
            if (!std::filesystem::exists(w.SimHourlyFileName(), ec)) return true;
            return w.RecalcSimulationWeather();
        });
    if (s & kPendUserDefined)
        run(kPendUserDefined, "data source", [&] {
            w.SetDataSourceId(1);
            w.SetDataSource(DataSourceText(1));
            // Filling in the text box here must not count as an edit by the user.
            app::EventsSuppressed quiet(s_);
            txtDataSource->Text(w.DataSource());
            return true;
        });
    // Rebuilt from the failures alone, which drops the bits of the steps that worked.
    m_lTabState[0] = kTabShown | failed;
    if (m_lTabState[1] != 0) {
        grdDesignTemps->RefreshGrid();
        grdDTMaxMin->RefreshGrid();
    }
    if (m_lTabState[2] != 0) {
        grdDesignSolar->RefreshGrid();
        grdMultipliers->RefreshGrid();
    }
    return failed == 0;
}

// Shared by OK and "Change City...". It checks, recalculates and only then writes; false means the
// user has been told why and the editor should stay open.
bool frmWeather::SaveWeather() {
    if (OnTab0()) {
        // A refusal puts the focus on the first refused parameter.
        m_bValid = app::CheckFormForOK(
            s_, *this, [this] { return DstDaysBounded(); },
            [this] { Host().MsgBox(app::kValidationErrorsText, vbCritical); });
        m_bTabNeedsCheck[0] = !m_bValid;
        if (!m_bValid) return false;
    }
    RefreshGridRows();
    if (!ApplyPendingChanges()) {
        Host().MsgBox(
            "The weather data could not be recalculated; nothing was saved. Correct the design "
            "parameters or press Cancel.",
            vbExclamation);
        return false;
    }
    MousePointerScope hourglass(Host().Screen());
    // The index is -1 when no weekday is selected; the day already in the data object is then
    // kept.
    if (cmbJan1Day->ListIndex() >= 0) {
        try {
            wthIO_->SetJanFirstDay(static_cast<std::int16_t>(cmbJan1Day->ListIndex()));
        } catch (const RuntimeError&) {
        }
    }
    const bool design = wthIO_->Save(items::WeatherData::kDesign);
    // Tried even when the design save failed. One success is enough to mark the project modified,
    // since something was written, but both are needed for a true result.
    const bool sim = wthIO_->Save(items::WeatherData::kSimulation);
    if (design || sim) {
        if (env_.markModified) env_.markModified();
    }
    if (!design || !sim) {
        // The editor stays open with every edit in its object: OK can be pressed again.
        Host().MsgBox("there was a problem saving the weather data");
        return false;
    }
    return true;
}

void frmWeather::cmdOK_Click() {
    if (!SaveWeather()) return;
    // During a city change the form must stay: `cmdBrowse_Click` unloads it itself when it is
    // done.
    if (m_bReloading) return;
    Status(app::kStatusReady);
    Host().Screen().SetMousePointer(vbDefault);
    Unload();
}

void frmWeather::cmdCancel_Click() {
    Status(app::kStatusReady);
    // Set before unloading, because `ShowWeatherEditor` reads it as soon as the modal showing
    // ends.
    m_bCancelled = true;
    Unload();
    Host().Screen().SetMousePointer(vbDefault);
}

void frmWeather::cmdHelp_Click() {
    if (env_.showHelp) env_.showHelp(40000);
}

// Also runs after a failed `Open`, so the data object and its database may be missing. An error on
// closing is ignored so that the barometer hook is still given back.
void frmWeather::Form_Unload(int& /*cancel*/) {
    try {
        if (wthIO_ && wthIO_->Database()) wthIO_->Database()->Close();
    } catch (const RuntimeError&) {
    }
    if (barometerHooked_) {
        s_.barometer = savedBarometer_;
        // Keeps the destructor from restoring the hook a second time, over one another editor may
        // have set since.
        barometerHooked_ = false;
    }
    if (tmrHourLbl) tmrHourLbl->SetEnabled(false);
}

// Shows the editor until it closes without asking for a reload. True means that Cancel was not
// used, not that anything was saved.
bool ShowWeatherEditor(WeatherEditorEnv& env, Form& owner) {
    for (;;) {
        // Each round has a form of its own, destroyed before the next is made, so the old
        // barometer hook is gone before the new form saves the current one. What must outlast a
        // round, such as the tab to reopen, travels in `env`.
        frmWeather form(env);
        form.Open();

        form.Show(vbModal, &owner);
        if (form.IsLoaded()) form.Unload();
        if (form.ReloadRequested()) continue;
        return !form.Cancelled();
    }
}

}  // namespace m44::editors
