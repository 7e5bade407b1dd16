// The weather editor's design parameters: site and design-condition fields with their
// fixed and dependent ranges, the time zone, the design cooling months and daylight saving.
#include <cmath>

#include "app/editors/common/Try.h"
#include "app/editors/weather/frmWeather.h"
#include "app/input/Calendar.h"
#include "app/input/FieldDisplay.h"
#include "app/input/InputServices.h"
#include "app/input/RangeTag.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "platform/items/WeatherData.h"
#include "platform/psychro/CPsychrometrics.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace m44::editors {

using namespace forms;

namespace {}  // namespace

// The elevation is stored before the pressure is worked out, so it stays stored even when the
// pressure calculation raises. The pressure is computed from the value read back from the weather
// object.
void frmWeather::WriteElevation(float elevationFt) {
    items::WeatherData& w = *wthIO_;
    w.SetElevation(elevationFt);
    // The site pressure follows the elevation; one outside the standard atmosphere's range
    // raises here and leaves the pressure as it was (the box is marked red on leaving).
    w.SetBarometricPressure(
        static_cast<float>(Psychrometrics().PressureFromAltitude(w.Elevation())));
}

// Builds the table that drives the twelve numeric boxes: box, unit code, pending-work bits and
// setter. Change, focus and check handlers all work from these entries, so a new parameter needs a
// row here and a matching line in LoadDesignControls. The controls must already exist, and a
// second call would connect the handlers twice.
void frmWeather::WireParams() {
    // Fetches the weather object at each write instead of keeping a pointer, so the setters follow
    // wthIO_ if it is given another object.
    auto obj = [this] { return wthIO_.get(); };
    // Unit code 0 means the number is stored as typed. Pending bits of 0, as for soil
    // conductivity, mean that an edit marks the data changed but queues no further work.
    params_ = {
        {txtDesLatitude, 0, kPendSolar | kPendUserDefined,
         [obj](float v) { obj()->SetLatitude(v); }},
        {txtDesLongitude, 0, kPendSolar | kPendUserDefined,
         [obj](float v) { obj()->SetLongitude(v); }},
        {txtDesElevation, 19, kPendMonthlyTemps | kPendUserDefined,
         [this](float v) { WriteElevation(v); }},
        {txtSummerDB, 38, kPendMonthlyTemps | kPendUserDefined,
         [obj](float v) { obj()->SetSummerDesignDB(v); }},
        {txtSummerWB, 38, kPendMonthlyTemps | kPendUserDefined,
         [obj](float v) { obj()->SetSummerCoincidentWB(v); }},
        {txtDailyRange, 40, kPendMonthlyTemps | kPendUserDefined,
         [obj](float v) { obj()->SetSummerDailyRange(v); }},
        {txtWinterDB, 38, kPendMonthlyTemps | kPendUserDefined,
         [obj](float v) { obj()->SetWinterDesignDB(v); }},
        {txtWinterWB, 38, kPendMonthlyTemps | kPendUserDefined,
         [obj](float v) { obj()->SetWinterCoincidentWB(v); }},
        {txtAtmosClear, 0, kPendSolar | kPendUserDefined,
         [obj](float v) { obj()->SetAtmosphericClearness(v); }},
        {txtGrdReflect, 0, kPendSolar | kPendSimWeather,
         [obj](float v) { obj()->SetGroundReflectance(v); }},
        {txtSoilConductivity, 41, 0, [obj](float v) { obj()->SetSoilConductivity(v); }},
        {txtTimeZone, 0, kPendSolar,
         [obj](float v) { obj()->SetTimeZone(items::WeatherData::MeridianFromTimeZoneHours(v)); }},
    };
    for (size_t i = 0; i < params_.size(); ++i) {
        TextBox& box = *params_[i].box;
        // The handlers keep the row's index, not a reference to it, and look it up on each event.
        // The rows must therefore stay in place for as long as the boxes are connected.
        box.OnChange.Connect([this, i] { Param_Change(params_[i]); });
        box.OnGotFocus.Connect([this, i] { Param_GotFocus(params_[i]); });
        box.OnLostFocus.Connect([this, i] { Param_LostFocus(params_[i]); });
    }
    for (int i = 0; i < 2; ++i) {
        (*cmbDesClgMonth)[i].OnClick.Connect([this, i] { cmbDesClgMonth_Click(i); });
        (*cmbDSTMonth)[i].OnClick.Connect([this, i] { cmbDSTMonth_Click(i); });
        (*cmbDSTMonth)[i].OnGotFocus.Connect([this] { Status(app::kStatusReady); });
        (*optDST)[i].OnClick.Connect([this, i] { optDST_Click(i); });
        (*txtDSTDay)[i].OnChange.Connect([this, i] { txtDSTDay_Change(i); });
        (*txtDSTDay)[i].OnGotFocus.Connect([this, i] { txtDSTDay_GotFocus(i); });
        (*txtDSTDay)[i].OnLostFocus.Connect([this, i] {
            // The day is bounded on leaving and not at each keystroke, so a half-typed number is
            // not rewritten under the user.
            BoundDstDay(i);
            Status(app::kStatusReady);
        });
    }
}

// Judges one box. Three temperatures are checked against another box as well: summer wet bulb and
// winter dry bulb against summer dry bulb, winter wet bulb against winter dry bulb. The rest have
// the fixed range of their tag. The check also colours the box, which is why Param_LostFocus calls
// it and drops the result.
bool frmWeather::ParamPasses(const ParamField& f) {
    app::clsTxtVal& v = s_.TxtVal();
    try {
        if (f.box == txtSummerWB) return v.ValidateSpecialRange(*txtSummerWB, *txtSummerDB, 1, 38);
        if (f.box == txtWinterDB) return v.ValidateSpecialRange(*txtWinterDB, *txtSummerDB, 3, 38);
        if (f.box == txtWinterWB) return v.ValidateSpecialRange(*txtWinterWB, *txtWinterDB, 4, 38);
        return v.ValidateFixedRange(*f.box, f.unitCode);
    } catch (const RuntimeError&) {
        return false;  // a box that could not be judged is not sound
    }
}

// Gives each parameter box the same test that runs on leaving it. It loops over params_, so
// WireParams has to come first or no parameter rule is declared.
void frmWeather::DeclareRules() {
    for (size_t i = 0; i < params_.size(); ++i)
        DeclareRule({params_[i].box, [this, i] { return ParamPasses(params_[i]); }, {}, {}});
    // The location and the city must be named.
    for (ComboBox* c : {cmbLocation, cmbCity})
        DeclareRule({c,
                     [c] {
                         // Text made only of spaces counts as empty.
                         const bool filled = c->Text().find_first_not_of(' ') != std::string::npos;
                         if (!filled) c->SetBackColor(vbRed);
                         return filled;
                     },
                     {},
                     {}});
}

// Stores the typed number through the row's setter, converted from the displayed unit when the row
// has a unit code. It does not judge the range; that is left to ParamPasses.
void frmWeather::WriteParam(const ParamField& f) {
    // Text that is no number is never stored; the check marks it on leaving.
    const std::optional<double> read = app::TypedValue(*f.box);
    if (!read) return;
    const double typed = *read;
    const float stored = f.unitCode != 0
                             ? app::ToStoredUnits(s_, static_cast<float>(typed), f.unitCode)
                             : static_cast<float>(typed);
    f.write(stored);
}

void frmWeather::Param_Change(const ParamField& f) {
    // Text set by code while events are suppressed must not be taken for typing: it would be
    // written back and mark the data as changed.
    if (!s_.g_bEventsEnabled) return;
    Try([&] { app::MarkTypedText(*f.box); });
    Try([&] { WriteParam(f); });
    // The time zone row carries no kPendUserDefined bit, because the data source is switched here
    // and not left for later.
    if (f.box == txtTimeZone) {
        // A typed time zone makes the design data user-defined at once.
        Try([&] {
            wthIO_->SetDataSourceId(1);
            wthIO_->SetDataSource(DataSourceText(wthIO_->DataSourceId()));
            // Lives only to the end of this lambda, so events are back on before the pending work
            // is added.
            app::EventsSuppressed quiet(s_);
            txtDataSource->Text(wthIO_->DataSource());
        });
        AddPending(f.bits);
        MarkChanged();
        return;
    }
    MarkChanged();
    AddPending(f.bits);
}

void frmWeather::Param_GotFocus(const ParamField& f) {
    Try([&] {
        if (f.box == txtSummerWB)
            app::ShowSpecialRange(s_, *txtSummerWB, *txtSummerDB, 1, 38);
        else if (f.box == txtWinterDB)
            app::ShowSpecialRange(s_, *txtWinterDB, *txtSummerDB, 2, 38);
        else if (f.box == txtWinterWB)
            app::ShowSpecialRange(s_, *txtWinterWB, *txtWinterDB, 4, 38);
        else
            app::ShowValidRange(s_, *f.box, f.unitCode);
    });
}

// Runs the steps in order: show the typed value, check and colour the box, then store it. Boxes
// whose range hangs on this one are checked again, since their verdict may have changed although
// their text did not.
void frmWeather::Param_LostFocus(const ParamField& f) {
    app::clsTxtVal& v = s_.TxtVal();
    Try([&] { app::ShowTypedValue(s_, *f.box); });
    ParamPasses(f);
    if (f.box == txtSummerDB) {
        // Both dependent boxes take their range from the summer dry bulb: colour only.
        Try([&] { v.ValidateSpecialRange(*txtSummerWB, *txtSummerDB, 1, 38); });
        Try([&] { v.ValidateSpecialRange(*txtWinterDB, *txtSummerDB, 3, 38); });
    }
    Try([&] { WriteParam(f); });
    // The winter wet bulb takes its range from this box, so it goes through its own leaving steps.
    // The recursion is one level deep, because that box is not the winter dry bulb, and the inner
    // call sets the status text, hence the return.
    if (f.box == txtWinterDB) {
        for (const ParamField& wb : params_)
            if (wb.box == txtWinterWB) Param_LostFocus(wb);
        return;
    }
    Status(app::kStatusReady);
}

// Pages 1 and 2 have nothing to load here.
void frmWeather::LoadTabControls(int tab) {
    if (tab == 0) LoadDesignControls();
    if (tab == 3) LoadSimulationControls();
}

void frmWeather::LoadDesignControls() {
    // Stays in force for the whole function. With events on, filling a box would run Param_Change
    // and store the displayed text: a value of 91.26 shown with one decimal would come back as
    // 91.3.
    app::EventsSuppressed quiet(s_);
    items::WeatherData& w = *wthIO_;
    // The last argument must equal the box's unit code in params_, such as 19 for elevation or 41
    // for soil conductivity. Otherwise a value would be shown in one unit and stored as if typed
    // in another.
    Try([&] { app::ShowValue(s_, *txtDesLatitude, w.Latitude(), 0); });
    Try([&] { app::ShowValue(s_, *txtDesLongitude, w.Longitude(), 0); });
    Try([&] { app::ShowValue(s_, *txtDesElevation, w.Elevation(), 19); });
    Try([&] { app::ShowValue(s_, *txtSummerDB, w.SummerDesignDB(), 38); });
    Try([&] { app::ShowValue(s_, *txtSummerWB, w.SummerCoincidentWB(), 38); });
    Try([&] { app::ShowValue(s_, *txtDailyRange, w.SummerDailyRange(), 40); });
    Try([&] { app::ShowValue(s_, *txtWinterDB, w.WinterDesignDB(), 38); });
    Try([&] { app::ShowValue(s_, *txtWinterWB, w.WinterCoincidentWB(), 38); });
    Try([&] { app::ShowValue(s_, *txtAtmosClear, w.AtmosphericClearness(), 0); });
    Try([&] { app::ShowValue(s_, *txtGrdReflect, w.GroundReflectance(), 0); });
    Try([&] { app::ShowValue(s_, *txtSoilConductivity, w.SoilConductivity(), 41); });
    // The weather object holds the zone as a meridian while the box shows hours. WireParams uses
    // the reverse conversion when it stores.
    Try([&] {
        app::ShowValue(s_, *txtTimeZone, items::WeatherData::TimeZoneHours(w.TimeZone()), 0);
    });
    Try([&] {
        (*txtDSTDay)[0].Text(std::to_string(w.DstBeginDay()));
        (*txtDSTDay)[1].Text(std::to_string(w.DstEndDay()));
    });
    // Months are stored as 1 to 12 and listed as 0 to 11, so month 4 selects index 3. The click
    // handlers add the 1 back.
    Try([&] {
        (*cmbDSTMonth)[0].ListIndex(w.DstBeginMonth() - 1);
        (*cmbDSTMonth)[1].ListIndex(w.DstEndMonth() - 1);
    });
    Try([&] {
        (*cmbDesClgMonth)[0].ListIndex(w.FirstDesignMonth() - 1);
        (*cmbDesClgMonth)[1].ListIndex(w.LastDesignMonth() - 1);
    });
    Try([&] {
        const int chosen = w.UseDaylightSaving() ? 0 : 1;
        (*optDST)[chosen].Value(true);
        // Called directly to enable or grey the month and day boxes. Events are suppressed, so it
        // stops before storing anything.
        optDST_Click(chosen);
    });
    Try([&] { LoadDataSources(); });
    Try([&] { LoadCityCombos(); });
    Try([&] { txtDataSource->Text(DataSourceText(w.DataSourceId())); });
}

// Takes a list index, 0 for the first month, not a month number. With nothing selected the index
// is -1 and the answer is 31, the widest limit a day can have.
int frmWeather::MonthLength(int listIndex) const {
    if (listIndex < 0 || listIndex > 11) return 31;
    return oCalendar->GetDaysInMonth(static_cast<std::int16_t>(listIndex));
}

void frmWeather::cmbDesClgMonth_Click(int index) {
    if (!s_.g_bEventsEnabled) return;
    Try([&] {
        const auto month = static_cast<std::int16_t>((*cmbDesClgMonth)[index].ListIndex() + 1);
        if (index == 0)
            wthIO_->SetFirstDesignMonth(month);
        else
            wthIO_->SetLastDesignMonth(month);
    });
    MarkChanged();
}

void frmWeather::cmbDSTMonth_Click(int index) {
    if (!s_.g_bEventsEnabled) return;
    Try([&] {
        const auto month = static_cast<std::int16_t>((*cmbDSTMonth)[index].ListIndex() + 1);
        if (index == 0)
            wthIO_->SetDstBeginMonth(month);
        else
            wthIO_->SetDstEndMonth(month);
    });
    MarkChanged();
    AddPending(kPendDaylightShift | kPendSolar | kPendSimWeather);
    // Comes after the new month is chosen, because a shorter one may no longer hold the day: 31
    // becomes 30 when the month changes to April.
    BoundDstDay(index);
}

void frmWeather::optDST_Click(int index) {
    // The boxes are enabled or greyed before the events test, so LoadDesignControls gets the right
    // state too. Only a click by the user goes on to store the choice, which is read back from the
    // month box just set.
    const bool on = index == 0;
    for (int i = 0; i < 2; ++i) {
        (*cmbDSTMonth)[i].SetEnabled(on);
        (*txtDSTDay)[i].SetEnabled(on);
    }
    if (!s_.g_bEventsEnabled) return;
    Try([&] { wthIO_->SetUseDaylightSaving((*cmbDSTMonth)[0].Enabled()); });
    AddPending(kPendDaylightShift | kPendSimWeather | kPendSolar);
    MarkChanged();
}

void frmWeather::txtDSTDay_Change(int index) {
    if (!s_.g_bEventsEnabled) return;
    Try([&] {
        // Text that is not a number leaves the stored day alone. A number is stored as typed, even
        // above the month's length, until BoundDstDay corrects the box on leaving.
        if (auto d = app::ReadTypedNumber((*txtDSTDay)[index].Text())) {
            const std::int16_t day = CInt(*d);
            if (index == 0)
                wthIO_->SetDstBeginDay(day);
            else
                wthIO_->SetDstEndDay(day);
        }
    });
    MarkChanged();
    AddPending(kPendDaylightShift | kPendSolar | kPendSimWeather);
}

void frmWeather::txtDSTDay_GotFocus(int index) {
    Try([&] {
        TextBox& box = (*txtDSTDay)[index];
        // Rebuilt at every entry because the month may have changed since the last one. For April
        // the tag becomes "1,30/#0".
        box.SetTag("1," + std::to_string(MonthLength((*cmbDSTMonth)[index].ListIndex())) + "/#0");
        app::ShowValidRange(s_, box, 0);
    });
}

// Pulls the day into the chosen month: in April 31 becomes 30, and 0 or less becomes 1. A day
// already in range is left untouched and does not mark the data as changed.
void frmWeather::BoundDstDay(int index) {
    Try([&] {
        TextBox& box = (*txtDSTDay)[index];
        const std::int16_t d = CInt(app::ParseNumber(box.Text()));
        const int m = MonthLength((*cmbDSTMonth)[index].ListIndex());
        if (d > m) {
            box.Text(std::to_string(m));
            MarkChanged();
        } else if (d <= 0) {
            box.Text("1");
            MarkChanged();
        }
    });
}

}  // namespace m44::editors
