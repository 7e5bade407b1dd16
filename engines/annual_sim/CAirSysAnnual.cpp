// The annual simulation controller: lifecycle, error relay, the run, the array reset and the
// calendar of the simulated hours.
#include "engines/annual_sim/CAirSysAnnual.h"

#include <filesystem>

#include "engines/air_sim/CSimEngine.h"
#include "engines/annual_sim/AnnualInternals.h"
#include "engines/plant_building/PackagedUnits.h"
#include "engines/plant_building/WaterLoop.h"
#include "engines/sim_control/CSCCommonData.h"
#include "engines/sim_control/RunItems.h"
#include "engines/space_load/CSLWeather.h"
#include "engines/space_load/CSpaceLds.h"
#include "platform/db/Engine.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/runtime/Strings.h"
#include "platform/weather/Calendar.h"

namespace m44::annualsim {

// The air system, the common data and the progress monitor exist from here on, so the other
// methods dereference them without a null check. SetAirSystem and Setup keep that rule by ignoring
// a null argument and leaving the current object in place.
CAirSysAnnual::CAirSysAnnual() {
    m_AirSystem = std::make_shared<items::AirSystemData>();
    m_obCommon = std::make_shared<simcontrol::CSCCommonData>();
    ProgMon = std::make_unique<CProgressMonitor>();
    m_outputs.reserve(
        items::AirSystemGeneral::TheSchema().Field(items::AirSystemGeneral::fOutputFlag).count);
    m_bReady = true;
    m_bError = false;
}

CAirSysAnnual::~CAirSysAnnual() = default;

// Turns a 1-based hour of the year into a 0-based index: hour 1 gives 0, hour kHours gives kHours
// - 1. An hour outside that range raises a subscript error instead of indexing past the array.
std::size_t CAirSysAnnual::Slot(int hour) {
    if (hour < 1 || hour > kHours) Raise(errSubscript);
    return static_cast<std::size_t>(hour - 1);
}

// The zones of one hour lie side by side. With a stride of 5, zone 2 in hour 3 is 2 * 5 + 1 = 11.
// The stride is set by ResetAnnualArrays, so an index is only good for arrays sized in the same
// reset.
std::size_t CAirSysAnnual::ZSlot(int zone, int hour) const {
    if (zone < 1 || zone > m_zoneStride) Raise(errSubscript);
    return Slot(hour) * static_cast<std::size_t>(m_zoneStride) + static_cast<std::size_t>(zone - 1);
}

void CAirSysAnnual::SetAirSystem(std::shared_ptr<items::AirSystemData> obAirSys) {
    if (obAirSys) m_AirSystem = std::move(obAirSys);
}

void CAirSysAnnual::Setup(std::shared_ptr<simcontrol::CSCCommonData> obCommon) {
    if (obCommon) m_obCommon = std::move(obCommon);
    m_bReady = true;
}

void CAirSysAnnual::ProcError(const ErrObject& err, const std::string& method) {
    m_bError = true;
    OnError(ErrorEventArgs{err.Number, err.Description, kLibrary, kClass, method});
}

// Passes the event on with its original source and method. The flag makes Calculate return false
// at its next check without raising a second event.
void CAirSysAnnual::Relay(const ErrorEventArgs& e) {
    OnError(e);
    m_bError = true;
}

void CAirSysAnnual::Yield() {
    if (m_yield) m_yield();
}

void CAirSysAnnual::Send(long cmd, const std::string& text) {
    ProgMon->SendCommand(m_hWndProgress, cmd, text);
}

std::shared_ptr<db::Database> CAirSysAnnual::OpenIndexDb() const {
    return db::OpenDatabase(m_obCommon->IndexDBName());
}

// Prefers the schedule already held for the run and reads the database only when there is none. A
// failed load raises the caller's message, so the result is never null.
std::shared_ptr<const items::ScheduleData> CAirSysAnnual::RunSchedule(std::int16_t index,
                                                                      const char* message) const {
    const std::string& file = m_obCommon->ScheduleFileName();
    if (m_runItems)
        if (auto held = m_runItems->Schedule(file, index)) return held;
    auto own = std::make_shared<items::ScheduleData>();
    own->SetDatabase(OpenIndexDb());
    own->SetDataFile(file);
    if (!own->Load(index)) RaiseZero(message);
    return own;
}

std::string HourlyWeatherFileBeside(const std::string& simFile) {
    return items::SimHourlyFileBeside(simFile);
}

std::shared_ptr<const items::WeatherData> CAirSysAnnual::LoadWeather(
    const simcontrol::CSCCommonData& c) {
    auto w = std::make_shared<items::WeatherData>();
    w->SetDatabase(db::OpenDatabase(c.IndexDBName()));
    w->SetDesignDataFileName(c.DesWthFileName());
    if (!w->Load(items::WeatherData::kDesign)) RaiseZero("Unable to load design weather data.");
    w->SetSimDataFileName(c.SimWeatherFileName());
    w->SetSimHourlyFileName(HourlyWeatherFileBeside(c.SimWeatherFileName()));
    // A simulation weather without its hours would run a year of zeros.
    if (!w->Load(items::WeatherData::kSimulation, items::WeatherData::kSimHourlyPart) ||
        !w->HasSimulationWeather())
        RaiseZero("Unable to load simulation weather data.");
    return w;
}

// Failures end in two ways: a step that set m_bError ends the run quietly, while a thrown
// RuntimeError is reported once at the bottom. Other exception types pass through to the caller.
bool CAirSysAnnual::Calculate() {
    if (!m_bReady) return false;
    bool result = false;
    ErrObject err;
    try {
        const auto& g = m_AirSystem->General();
        Send(pcName, m_AirSystem->Name());
        Send(pcType, std::to_string(ToStored(g.SystemType())));
        Send(pcClass, std::to_string(ToStored(g.EquipmentClass())));
        // The weather must be in place before ResetAnnualArrays, which takes the site pressure and
        // the calendar from it. A source that returns null falls back to loading from the files.
        m_objWeather = m_weatherSource ? m_weatherSource(true) : nullptr;
        if (!m_objWeather) m_objWeather = LoadWeather(*m_obCommon);
        ResetAnnualArrays();
        Yield();
        // The empty message only serves to reach the handler below, which puts in the cancellation
        // text.
        if (m_bStop) RaiseZero("");
        AnnualSpaceLoads();
        if (m_bError) return false;
        Yield();
        if (m_bStop) RaiseZero("");
        AnnualSystemLoads();
        if (m_bError) return false;
        Yield();
        if (m_bStop) RaiseZero("");
        result = !m_bError;
        return result;
    } catch (const RuntimeError& e) {
        err.Set(e);
    }
    m_bError = true;
    // A pending stop takes precedence over whatever error was caught. Clearing it here lets a
    // later run start without being cancelled at once.
    if (m_bStop) {
        err.Description = "Calculations cancelled.";
        err.Number = 0;
        m_bStop = false;
    }
    OnError(ErrorEventArgs{err.Number, err.Description, kLibrary, kClass, "Calculate()"});
    return false;
}

void CAirSysAnnual::ResetAnnualArrays() {
    const float p = m_objWeather->SimBarometricPressure();
    m_sngSitePressure = p;
    // Scales the air factor with site pressure: at 14.696 it is 0.018 * 60 = 1.08, at 12.0 about
    // 0.88. The cast makes the products run in double precision, rounded once to Single.
    m_sngRhoCp = static_cast<float>(static_cast<double>(p) * 0.018f * 60.0f / 14.696f);
    m_sngRhoHfg = static_cast<float>(static_cast<double>(p) * 79.11f * 60.0f / 14.696f);
    // Sized to this system's zones and zero-filled once: a run of few zones neither allocates
    // nor clears the arrays of the largest system.
    const int zones = m_AirSystem->General().NumberOfZones();
    // Held between 1 and kZones, so zero zones still give arrays with one column.
    m_zoneStride = zones < 1 ? 1 : zones > kZones ? kZones : zones;
    for (auto* v : {&m_sngPlenumLoad, &m_sngOccupants, &m_sngSensibleLoad, &m_sngLatentLoad,
                    &m_sngLatentUA, &m_sngLightingKW, &m_sngEquipmentKW})
        v->assign(kHours, 0.0f);
    const std::size_t zoneHours = static_cast<std::size_t>(kHours) * m_zoneStride;
    m_sngZoneSensibleLoad.assign(zoneHours, 0.0f);
    m_sngZoneCO2.assign(zoneHours, 0.0f);
    m_hourWeather.clear();
    BuildRunDays();
}

void CAirSysAnnual::BuildRunDays() {
    const items::WeatherData& x = *m_objWeather;
    const int J = x.JanFirstDay();
    m_runDays.resize(static_cast<std::size_t>(weather::kDaysInYear));
    for (int d = 1; d <= weather::kDaysInYear; ++d) {
        HourCalendar c;
        SetDayMonthHour((d - 1) * 24 + 1, J, c);
        // The holiday is applied after the weekday is known and before the slot is computed, since
        // the slot depends on the final day type.
        SetHoliday(x.IsHoliday(c.day), c.dayType);
        RunDay& r = m_runDays[static_cast<std::size_t>(d - 1)];
        r.month = c.month;
        r.dayType = c.dayType;
        r.slot = static_cast<std::int16_t>(items::ScheduleHours::SlotOf(c.month, c.dayType, 0));
    }
}

// Wraps by one year at most, so hour 0 becomes kHours and kHours + 1 becomes 1.
void CAirSysAnnual::SetDayMonthHour(int h, int J, HourCalendar& c) {
    int Y = h;
    if (h < 1) Y = h + kHours;
    if (h > kHours) Y = h - kHours;
    c.hourOfYear = static_cast<std::int16_t>(Y);
    // Adding 23 makes hour 24 the last of day 1 (47 / 24 = 1) and hour 25 the first of day 2 (48 /
    // 24 = 2, 48 % 24 + 1 = 1).
    c.hour = static_cast<std::int16_t>(((Y + 23) % 24) + 1);
    c.day = static_cast<std::int16_t>((Y + 23) / 24);
    // A first day of 0 counts as 7. Day types then cycle from 1 to 7: with J = 6, day 3 gives 2 +
    // 6 = 8, which wraps to 1.
    const int j = J == 0 ? 7 : J;
    int T = ((c.day - 1) % 7) + j;
    if (T > 7) T -= 7;
    c.dayType = static_cast<std::int16_t>(T);
    if (c.day >= 1 && c.day <= weather::kDaysInYear) {
        int month = 0, dayOfMonth = 0;
        weather::SplitDayOfYear(c.day, month, dayOfMonth);
        c.month = static_cast<std::int16_t>(month);
    }
}

}  // namespace m44::annualsim
