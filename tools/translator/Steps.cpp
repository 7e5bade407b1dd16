// The category steps of design weather, schedules, wall and roof assemblies and windows
// (spaces with their doors and external shades: SpaceSteps.cpp).
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/DatabaseManager.h"
#include "platform/items/DoorData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WeatherData.h"
#include "platform/items/WindowData.h"
#include "platform/psychro/CPsychrometrics.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Strings.h"
#include "platform/win/WinPath.h"
#include "tools/translator/OldFiles.h"
#include "tools/translator/StepSupport.h"
#include "tools/translator/Translator.h"

namespace m44::translator {
using namespace steps;

namespace {
// The world region of a site, from its location name and coordinates (longitude west
// positive); single precision throughout, as the old files hold them.
std::int32_t RegionOf(const std::string& location, float lat, float lon) {
    // The name is trimmed and upper-cased before it is compared, so " Hawaii " matches "HAWAII".
    // Names added to the tests below must therefore be written in capitals.
    const std::string L = UCase(Trim(location));
    auto isOneOf = [&](std::initializer_list<const char*> list) {
        for (const char* s : list)
            if (L == s) return true;
        return false;
    };
    // West is positive, so this band runs from 30 to 170 degrees west, both ends included. The
    // latitude tests go from north to south, and each relies on the ones above it having returned.
    if (lon >= 30.0f && lon <= 170.0f) {
        if (lat >= 49.0f) return L == "ALASKA" ? 1 : 2;
        // Between 32.5 and 49 degrees the name has to decide. A site called ONTARIO at 43.7, 79.6
        // gives 2, while a name not in the list at the same place gives 1.
        if (lat >= 32.5f)
            return isOneOf({"BRITISH COLUMBIA", "ALBERTA", "SASKATCHEWAN", "MANITOBA", "ONTARIO",
                            "QUEBEC", "NEW BRUNSWICK", "PRINCE EDWARD ISLAND", "NOVA SCOTIA",
                            "NEWFOUNDLAND"})
                       ? 2
                       : 1;
        if (lon >= 120.0f) return L == "HAWAII" ? 1 : 7;
        // Below 32.5 degrees and between 30 and 120 west the name decides again: FLORIDA at 25.8,
        // 80.3 gives 1, an unlisted name there gives 3.
        return isOneOf({"CALIFORNIA", "ARIZONA", "NEW MEXICO", "TEXAS", "LOUISIANA", "MISSISSIPPI",
                        "ALABAMA", "GEORGIA", "SOUTH CAROLINA", "FLORIDA"})
                   ? 1
                   : 3;
    }
    // Both ends are open: a longitude of exactly 30 has gone to the band above, and exactly -60
    // falls through to the last return.
    if (lon > -60.0f && lon < 30.0f) {
        // The southern limit is a staircase whose longitude ranges meet without a gap: latitude 36
        // east of 0 on the positive side, then 37.5, 34, 21.9 and 11.5 as the longitude falls past
        // 0, -12, -25 and -39. A site at 30, -31 lies above its step of 21.9, so it goes on to the
        // next test and gives 5.
        if ((lat <= 37.5f && lon > -12.0f && lon <= 0.0f) || (lat <= 36.0f && lon > 0.0f) ||
            (lat <= 34.0f && lon > -25.0f && lon <= -12.0f) ||
            (lat <= 21.9f && lon > -39.0f && lon <= -25.0f) || (lat <= 11.5f && lon <= -39.0f))
            return 6;
        if (lat <= 41.9f && lon <= -25.0f) return 5;
        return 4;
    }
    // Reached by longitudes outside both bands, whatever the latitude or the name.
    return 7;
}

// The last day of a month of a common year; 31 for a number that is no month.
std::int16_t LastDayOf(std::int16_t month) {
    // The range test guards the table, which is indexed by month - 1: month 2 reads entry 1, while
    // 0 or 13 gives 31 without touching it.
    return static_cast<std::int16_t>(month >= 1 && month <= 12 ? kMonthLengths[month - 1] : 31);
}
}  // namespace

// Gives callers outside this file the same rule that TranslateWeather applies through RegionOf, so
// the two cannot drift apart.
std::int32_t WeatherRegion(const std::string& location, float lat, float lon) {
    return RegionOf(location, lat, lon);
}

// Common frame of the weather, schedule, assembly and window steps. The body returns true for
// success and false when it stops by itself; an error raised inside it goes to the handler, which
// shows the text given in faulted. The body must open the index database under kIndexDb, because
// that is the name closed here.
std::int16_t Translator::RunStep(const std::string& title, const std::string& faulted,
                                 const std::function<bool()>& body) {
    // Starts as failure, so only a body that returns true can change it; a false return or a
    // raised error leaves it as it is.
    std::int16_t result = kFailure;
    Trap(
        [&] {
            if (body()) result = kSuccess;
            return 0;
        },
        [&](const ErrObject& e) {
            // Kept before the message is shown, so err_ already describes this error while
            // ShowError runs.
            err_ = e;
            ShowError(faulted, kWarning, title, "");
            return 0;
        });
    // Stands after the Trap so that success, a false return and a raised error all pass it; the
    // next step opens the database again under the same name.
    dbm_->CloseDatabase(kIndexDb);
    return result;
}

// Copies each error an item reports through its event into err_. A Save that merely returns false
// then still leaves a number and a description behind. The handler holds this translator's
// address, so the signal must not outlive the translator; the steps connect it to items local to
// them.
void Translator::KeepErrors(ErrorSignal& onError) {
    onError.Connect([this](const ErrorEventArgs& e) {
        err_.Number = e.Number;
        err_.Description = e.Description;
    });
}

// Settles the item's name against the entries already in the list. The argument before says how
// many leading entries count, and at is the entry to fill. Callers pass slot - 1 for both, so slot
// 5 is checked against entries 0 to 3 and written to entry 4. The list must already be long enough
// for at.
bool Translator::UniqueName(items::InputDataObject& item, std::vector<std::string>& names,
                            int maxLength, int before, int at) {
    // The first slot has nothing to be compared with and keeps its name as it is.
    if (before > 0) {
        std::string name = item.Name();
        if (CheckNames(name, names, maxLength, before) != kSuccess) return false;
        // CheckNames works on the local string, so its result has to be set on the item before
        // saving.
        item.SetName(name);
    }
    // Read back from the item, so later slots are compared with the name the item really holds.
    names[static_cast<size_t>(at)] = item.Name();
    return true;
}

// Carries over the one weather record in three passes: the site values, the twelve monthly rows of
// hourly data, and then the monthly extremes worked out from those rows. One Save at the end
// stores them all. Each pass reads back what the one before has set, so their order matters.
std::int16_t Translator::TranslateWeather() {
    SetTitle("Translating Weather Data From");
    items::WeatherData w;
    w.SetSaveFaultHook(HookFor(1));
    KeepErrors(w.OnError);
    const std::int16_t result =
        RunStep(Title("TranslateWeather"), "Fatal error while translating weather data.", [&] {
            w.SetDatabase(dbm_->OpenDatabase(targetPrefix_ + "INX.MDB", kIndexDb, 0));
            // The target's design file has the same name as the old one read below; only the
            // prefix keeps them apart.
            w.SetDesignDataFileName(targetPrefix_ + "WTD.DAT");
            w.SetSimDataFileName(targetPrefix_ + "WTA.DAT");
            std::string path;
            const auto bytes = ReadSource(sourcePrefix_, "WTD.DAT", OldWeather::kFileBytes, path);
            const OldWeather o = ParseOldWeather(OldBytes(bytes, path));
            const std::string item = "weather of " + Trim(o.cityName);
            // The check runs inside the setter lambdas, before the setter itself, so a value that
            // is not finite never reaches the item.
            auto f = [&](float v, const char* field) { return Finite(v, item, field); };
            Put(item, "CityName", [&] { w.SetCityName(o.cityName); });
            Put(item, "LocationName", [&] { w.SetLocationName(o.locationName); });
            Put(item, "Latitude", [&] { w.SetLatitude(f(o.latitude, "Latitude")); });
            Put(item, "Longitude", [&] { w.SetLongitude(f(o.longitude, "Longitude")); });
            Put(item, "TimeZone", [&] { w.SetTimeZone(f(o.timeZone, "TimeZone")); });
            w.SetUseDaylightSaving(o.dstUsed != 0);
            Put(item, "DstBeginMonth", [&] { w.SetDstBeginMonth(o.dstBeginMonth); });
            // Only the months are taken from the old record. Daylight saving runs from the first
            // day of the begin month to the last day of the end month, so an end month of 10 gives
            // day 31.
            w.SetDstBeginDay(1);
            Put(item, "DstEndMonth", [&] { w.SetDstEndMonth(o.dstEndMonth); });
            // Uses the end month as the item holds it, so it must follow SetDstEndMonth.
            w.SetDstEndDay(LastDayOf(w.DstEndMonth()));
            Put(item, "Elevation", [&] { w.SetElevation(f(o.elevation, "Elevation")); });
            Put(item, "SummerDesignDB",
                [&] { w.SetSummerDesignDB(f(o.summerDesignDB, "SummerDesignDB")); });
            Put(item, "SummerCoincidentWB",
                [&] { w.SetSummerCoincidentWB(f(o.summerCoincidentWB, "SummerCoincidentWB")); });
            Put(item, "SummerDailyRange",
                [&] { w.SetSummerDailyRange(f(o.summerDailyRange, "SummerDailyRange")); });
            Put(item, "WinterDesignDB",
                [&] { w.SetWinterDesignDB(f(o.winterDesignDB, "WinterDesignDB")); });

            // Winter coincident wet bulb at 50 % relative humidity.
            const CPsychrometrics psy;
            // Checked here, ahead of its own setter, because the wet bulb below already needs it.
            const double p = f(o.barometricPressure, "BarometricPressure");
            // The chain goes from saturation pressure at the design dry bulb to vapor pressure at
            // 50 percent, then humidity ratio, then wet bulb. It reads WinterDesignDB from the
            // item, so that value has to be set first.
            Put(item, "WinterCoincidentWB", [&] {
                const double t = w.WinterDesignDB();
                const double s = psy.SaturationPressure(t);
                const double v = psy.VaporPressure(p, 50, s);
                const double hr = psy.HumidityRatio(p, v);
                w.SetWinterCoincidentWB(static_cast<float>(psy.WetBulb(p, w.WinterDesignDB(), hr)));
            });
            Put(item, "AtmosphericClearness",
                [&] { w.SetAtmosphericClearness(f(o.clearness, "AtmosphericClearness")); });
            Put(item, "BarometricPressure",
                [&] { w.SetBarometricPressure(static_cast<float>(p)); });
            Put(item, "GroundReflectance",
                [&] { w.SetGroundReflectance(f(o.groundReflectance, "GroundReflectance")); });
            Put(item, "SoilConductivity",
                [&] { w.SetSoilConductivity(f(o.soilConductivity, "SoilConductivity")); });
            // Any code other than 1 is taken as user-defined.
            if (o.dataSource == 1) {
                w.SetDataSourceId(19);
                w.SetDataSource("QZT v3.2 / RVM v1.2 Defaults");
            } else {
                w.SetDataSourceId(1);
                w.SetDataSource("User-Defined");
            }
            w.SetFirstDesignMonth(1);
            w.SetLastDesignMonth(12);
            // Location, latitude and longitude are read back from the item, so this must come
            // after their setters.
            w.SetRegion(RegionOf(w.LocationName(), w.Latitude(), w.Longitude()));

            for (int m = 1; m <= 12; ++m) {
                // One month is a flat row. Entries 0 to 71 hold three blocks of 24 hours, 72 to
                // 1703 four blocks of 17 by 24, 1704 to 1775 three more blocks of 24, then one
                // factor at 1776, 17 values from 1777 and a code at 1794. An offset changed in one
                // place shifts a whole block.
                const auto& r = o.months[static_cast<size_t>(m - 1)];
                // Returns a double, so the divisions below keep their fraction.
                auto at = [&](int n) { return static_cast<double>(r[static_cast<size_t>(n)]); };
                const std::string month = item + ", month " + std::to_string(m);
                for (int h = 1; h <= 24; ++h) {
                    // Held in tenths: 905 becomes 90.5.
                    Put(month, "DesignDryBulb",
                        [&] { w.SetDesignDryBulb(m, h, static_cast<float>(at(h - 1) / 10)); });
                    Put(month, "DesignHumidityRatio", [&] {
                        // Held in hundred-thousandths: 1234 becomes 0.01234.
                        w.SetDesignHumidityRatio(m, h, static_cast<float>(at(24 + h - 1) / 100000));
                    });
                    w.SetDesignHourly3(m, h, static_cast<float>(at(48 + h - 1) / 10));
                    for (int e = 1; e <= 17; ++e) {
                        // Hours run fastest within a block. For e = 2 and h = 3, k is 26, so the
                        // first of the four blocks is read at 72 + 26 = 98.
                        const int k = 24 * (e - 1) + h - 1;
                        w.SetDesignSolar1(m, h, e, static_cast<float>(at(72 + k) / 10));
                        w.SetDesignSolar2(m, h, e, static_cast<float>(at(480 + k) / 10));
                        w.SetDesignSolar3(m, h, e, static_cast<float>(at(888 + k) / 10));
                        w.SetDesignSolar4(m, h, e, static_cast<float>(at(1296 + k) / 10));
                    }
                    // The three hour factors are held in hundredths, so 85 becomes 0.85.
                    w.SetDesignHourFactor1(m, h, static_cast<float>(at(1704 + h - 1) / 100));
                    w.SetDesignHourFactor2(m, h, static_cast<float>(at(1728 + h - 1) / 100));
                    w.SetDesignHourFactor3(m, h, static_cast<float>(at(1752 + h - 1) / 100));
                }
                // Takes the value first and the month last, the reverse of the hourly setters
                // above.
                w.SetDesignMonthFactor(static_cast<float>(at(1776) / 100), m);
                for (int e = 1; e <= 17; ++e)
                    w.SetDesignSolarMonthly(e, m, static_cast<float>(at(1777 + e - 1) / 10));
                // The code is passed on unscaled, unlike the other entries of the row.
                w.SetDesignMonthCode(r[1794], m);
            }
            const double pb = w.BarometricPressure();
            for (int m = 1; m <= 12; ++m) {
                // The two humidity ratios follow the temperatures: whi belongs to the hottest hour
                // and wlo to the coldest. They are not the extremes of humidity.
                float hi = -999, lo = 999, whi = 0, wlo = 0;
                for (int h = 1; h <= 24; ++h) {  // on ties the earliest hour stays
                    const float t = w.DesignDryBulb(m, h);
                    if (t > hi) {
                        hi = t;
                        whi = w.DesignHumidityRatio(m, h);
                    }
                    if (t < lo) {
                        lo = t;
                        wlo = w.DesignHumidityRatio(m, h);
                    }
                }
                const std::string month = item + ", month " + std::to_string(m);
                Put(month, "DesignMaxDryBulb", [&] { w.SetDesignMaxDryBulb(m, hi); });
                Put(month, "DesignMinDryBulb", [&] { w.SetDesignMinDryBulb(m, lo); });
                // This is the wet bulb at the hour of the highest dry bulb. If hour 15 has 95
                // degrees and a ratio of 0.012, those two are used even when another hour is more
                // humid.
                Put(month, "DesignMaxWetBulb", [&] {
                    w.SetDesignMaxWetBulb(m, static_cast<float>(psy.WetBulb(pb, hi, whi)));
                });
                Put(month, "DesignMinWetBulb", [&] {
                    w.SetDesignMinWetBulb(m, static_cast<float>(psy.WetBulb(pb, lo, wlo)));
                });
            }
            // A refused save shows its own message and returns false, so RunStep does not add the
            // general one.
            if (w.Save(items::WeatherData::kDesign)) return true;
            ShowError("Fatal error while saving weather data.", kWarning, Title("TranslateWeather"),
                      "");
            return false;
        });
    // Weather counts as one unit of progress, and it is counted whether or not the step succeeded.
    Advance();
    return result;
}

// Turns up to 60 old schedules into target items and records in map, under the old number, the
// index each one received. ScheduleOf later looks numbers up there. Entries of unused slots, and
// entry 0, stay as the caller passed them. One item object serves all slots, so whatever must
// differ between schedules has to be set for each.
std::int16_t Translator::TranslateSchedules(std::array<std::int16_t, 61>& map) {
    SetTitle("Translating Schedule Data From");
    items::ScheduleData s;
    s.SetSaveFaultHook(HookFor(2));
    KeepErrors(s.OnError);
    const std::int16_t result =
        RunStep(Title("TranslateSchedules"), "Fatal error while translating schedule.", [&] {
            std::string calPath, schPath;
            // Both old files are read and parsed before the target database is opened, so
            // unreadable input ends the step before that.
            const auto cal = ReadSource(sourcePrefix_, "CAL.DAT", OldCalendar::kBytes, calPath);
            const OldCalendar c = ParseOldCalendar(OldBytes(cal, calPath));
            const auto sch = ReadSource(sourcePrefix_, "SCH.DAT",
                                        OldSchedule::kBytes * OldSchedule::kCount, schPath);
            const auto records = ParseOldSchedules(OldBytes(sch, schPath));
            s.SetDatabase(dbm_->OpenDatabase(targetPrefix_ + "INX.MDB", kIndexDb, 0));
            s.SetDataFile(targetPrefix_ + "SCH.DAT");
            // One entry for each old number; the entry of an unused slot stays empty, which keeps
            // position and number in step.
            std::vector<std::string> names(60);
            for (int n = 1; n <= 60; ++n) {
                const OldSchedule& o = records[static_cast<size_t>(n - 1)];
                if (o.used) {
                    const std::string item =
                        "schedule " + std::to_string(n) + " \"" + RTrim(o.name) + "\"";
                    // Marks the item as new. The object still carries the index of the schedule
                    // saved before it, and Save is meant to give this one an index of its own.
                    s.SetIndex(-1);
                    s.SetName(o.name);
                    s.SetScheduleType(ScheduleKind::Fractional);
                    s.SetProfileName(1, "1:Design_Day");
                    // Profile 1 is the design day, so the calendar's names start at profile 2: p =
                    // 2 takes profileName[0].
                    for (int p = 2; p <= 4; ++p)
                        s.SetProfileName(
                            p, std::to_string(p) + ":" + c.profileName[static_cast<size_t>(p - 2)]);
                    // These four receive a name only; the hourly values below cover profiles 1 to
                    // 4.
                    for (int p = 5; p <= 8; ++p)
                        s.SetProfileName(p, std::to_string(p) + ":Profile " + std::to_string(p));
                    // Profiles count from 1 and hours from 0, so profile 2 at hour 0 comes from
                    // value[1][0].
                    for (int p = 1; p <= 4; ++p)
                        for (int h = 0; h < 24; ++h)
                            Put(item, "HourlyValue", [&] {
                                s.SetHourlyValue(
                                    p, h,
                                    o.value[static_cast<size_t>(p - 1)][static_cast<size_t>(h)]);
                            });
                    // Day type 0 uses profile 1, the design day, in every month.
                    for (int m = 1; m <= 12; ++m) s.SetAssignment(m, 0, 1);
                    // The calendar gives one profile for each day type, with no difference between
                    // months. Its code counts from 0, so 1 becomes profile 2, the one named from
                    // profileName[0].
                    for (int d = 1; d <= 8; ++d)
                        for (int m = 1; m <= 12; ++m)
                            Put(item, "Assignment", [&] {
                                s.SetAssignment(
                                    m, d,
                                    static_cast<std::int16_t>(
                                        c.dayTypeProfile[static_cast<size_t>(d - 1)] + 1));
                            });
                    if (!SaveUnique(s, names, 30, n - 1, n - 1,
                                    "Fatal error while saving schedule data.",
                                    Title("TranslateSchedules")))
                        return false;
                    // Filled only after a successful save, because the index is read from the
                    // saved item.
                    map[static_cast<size_t>(n)] = s.Index();
                }
                // Unused slots count as progress too, so the step always accounts for 60 when it
                // runs to the end.
                Advance();
            }
            return true;
        });
    return result;
}

std::int16_t Translator::TranslateWalls(std::array<std::int16_t, 11>& map) {
    return TranslateAssemblies(false, map);
}
std::int16_t Translator::TranslateRoofs(std::array<std::int16_t, 11>& map) {
    return TranslateAssemblies(true, map);
}

// One routine for both kinds. The flag chooses the slots within the shared MTL.DAT, the target
// file, the hook number and the texts; everything else goes through the common base class.
std::int16_t Translator::TranslateAssemblies(bool roofs, std::array<std::int16_t, 11>& map) {
    const char* routine = roofs ? "TranslateRoofs" : "TranslateWalls";
    SetTitle(roofs ? "Translating Roof Data From" : "Translating Wall Data From");
    items::WallData wall;
    items::RoofData roof;
    // The cast gives both branches the base class as their common type, so a is a reference to one
    // of the two objects and not a copy.
    items::AssemblyData& a = roofs ? static_cast<items::AssemblyData&>(roof) : wall;
    a.SetSaveFaultHook(HookFor(roofs ? 4 : 3));
    KeepErrors(a.OnError);
    const std::int16_t result = RunStep(
        Title(routine),
        roofs ? "Fatal error while translating roof." : "Fatal error while translating wall data.",
        [&] {
            std::string path;
            const auto bytes = ReadSource(sourcePrefix_, "MTL.DAT", OldMaterialFile::kBytes, path);
            const OldMaterialFile file = ParseOldMaterials(OldBytes(bytes, path));
            const auto& slots = roofs ? file.roofs : file.walls;
            a.SetDatabase(dbm_->OpenDatabase(targetPrefix_ + "INX.MDB", kIndexDb, 0));
            a.SetDataFile(targetPrefix_ + (roofs ? "ROF.DAT" : "WAL.DAT"));
            std::vector<std::string> names(10);
            for (int slot = 1; slot <= 10; ++slot) {
                const OldAssembly& o = slots[static_cast<size_t>(slot - 1)];
                if (o.used) {
                    const std::string item = std::string(roofs ? "roof " : "wall ") +
                                             std::to_string(slot) + " \"" + RTrim(o.name) + "\"";
                    auto f = [&](float v, const char* field) { return Finite(v, item, field); };
                    a.SetIndex(-1);
                    a.SetName(o.name);
                    Put(item, "Absorptivity",
                        [&] { a.SetAbsorptivity(f(o.absorptivity, "Absorptivity")); });
                    Put(item, "OverallUValue",
                        [&] { a.SetOverallUValue(f(o.uValue, "OverallUValue")); });
                    // The old coefficients are set as given; Save derives them anew from the
                    // layers.
                    for (int k = 1; k <= 12; ++k) {
                        // The old record supplies seven coefficients and the target takes twelve,
                        // so positions 8 to 12 become zero.
                        const float b =
                            k <= 7 ? f(o.b[static_cast<size_t>(k - 1)], "BTrans") : 0.0f;
                        const float d =
                            k <= 7 ? f(o.d[static_cast<size_t>(k - 1)], "DTrans") : 0.0f;
                        a.SetBTrans(b, k);
                        a.SetDTrans(d, k);
                    }
                    a.SetCTrans(f(o.c, "CTrans"));
                    // The object is reused from slot to slot. Without this reset a wall of three
                    // layers would keep the extra layers of a thicker one before it.
                    for (int i = 1; i <= 10; ++i) {
                        auto& l = a.Layer(i);
                        l.SetDescription("");
                        l.SetThickness(0);
                        l.SetConductivity(1);
                        l.SetDensity(0);
                        l.SetSpecificHeat(0);
                        l.SetRValue(0);
                        l.SetWeight(0);
                        l.SetUsed(false);
                    }
                    float total = 0;
                    for (int r = 1; r <= 10; ++r) {
                        int t = r;
                        // Looks one row ahead: layers[r] counts from 0 and is therefore row r + 1.
                        // With rows 1 to 4 filled and row 5 blank, rows 1, 2 and 3 land in layers
                        // 10, 9 and 8, and row 4 jumps to layer 1 as the inside one. Row 1 never
                        // looks ahead, so at least two rows are carried over.
                        if (r >= 2 && r <= 9 && o.layers[static_cast<size_t>(r)].blank) t = 10;
                        const OldLayer& ol = o.layers[static_cast<size_t>(r - 1)];
                        // The old rows count from the outside, the landed positions from the
                        // inside.
                        auto& l = a.Layer(11 - t);
                        const std::string layer = item + ", layer " + std::to_string(r);
                        Put(layer, "Description", [&] { l.SetDescription(ol.description); });
                        // Scaled by 12, so an old 0.5 is stored as 6.
                        Put(layer, "Thickness", [&] {
                            l.SetThickness(static_cast<float>(f(ol.thickness, "Thickness") * 12.0));
                        });
                        Put(layer, "Conductivity",
                            [&] { l.SetConductivity(f(ol.conductivity, "Conductivity")); });
                        Put(layer, "Density", [&] { l.SetDensity(f(ol.density, "Density")); });
                        Put(layer, "SpecificHeat",
                            [&] { l.SetSpecificHeat(f(ol.specificHeat, "SpecificHeat")); });
                        Put(layer, "RValue", [&] { l.SetRValue(f(ol.rValue, "RValue")); });
                        Put(layer, "Weight", [&] { l.SetWeight(f(ol.weight, "Weight")); });
                        // Added after the setter has checked the weight, so a value that is not
                        // finite cannot enter the sum.
                        total += ol.weight;
                        Put(item, "TotalWeight", [&] { a.SetTotalWeight(total); });
                        l.SetUsed(true);
                        // The innermost layer has landed; the blank rows behind it must not
                        // overwrite anything.
                        if (t == 10) break;
                    }
                    // The films are the R-values of layers 1 and 10: set after the layers, the
                    // old item's own film values win as they did in its calculations.
                    Put(item, "OutsideSurfaceResistance", [&] {
                        a.SetOutsideSurfaceResistance(
                            f(o.outsideResistance, "OutsideSurfaceResistance"));
                    });
                    Put(item, "InsideSurfaceResistance", [&] {
                        a.SetInsideSurfaceResistance(
                            f(o.insideResistance, "InsideSurfaceResistance"));
                    });
                    // SaveUnique does not fit here, because this Save returns a status with 0 for
                    // success and the codes are told apart below.
                    if (!UniqueName(a, names, 48, slot - 1, slot - 1)) return false;
                    const std::int16_t status = a.Save();
                    if (status != 0) {
                        // Supplies an error for status -3 only when err_ has no number, so one
                        // kept by KeepErrors is not overwritten.
                        if (status == -3 && err_.Number == 0) {
                            err_.Number = errInvalidProcCall;
                            err_.Description =
                                "No conduction transfer functions for the layers of " + item + ".";
                        }
                        ShowError(roofs ? "Fatal error while saving roof data."
                                        : "Fatal error while saving wall data.",
                                  kWarning, Title(routine), "");
                        return false;
                    }
                    map[static_cast<size_t>(slot)] = a.Index();
                }
                Advance();
            }
            return true;
        });
    return result;
}

// Carries over up to 20 windows from the same old material file the assemblies use. Size, shade
// coefficient and U-value come from the old record; the frame, glass and gap are fixed values, the
// same for each window. The map works as in TranslateSchedules, with old numbers 1 to 20.
std::int16_t Translator::TranslateWindows(std::array<std::int16_t, 21>& map) {
    SetTitle("Translating Window Data From");
    items::WindowData w;
    w.SetSaveFaultHook(HookFor(5));
    KeepErrors(w.OnError);
    const std::int16_t result =
        RunStep(Title("TranslateWindows"), "Fatal error while translating window.", [&] {
            std::string path;
            const auto bytes = ReadSource(sourcePrefix_, "MTL.DAT", OldMaterialFile::kBytes, path);
            const OldMaterialFile file = ParseOldMaterials(OldBytes(bytes, path));
            w.SetDatabase(dbm_->OpenDatabase(targetPrefix_ + "INX.MDB", kIndexDb, 0));
            w.SetDataFile(targetPrefix_ + "WIN.DAT");
            std::vector<std::string> names(20);
            for (int slot = 1; slot <= 20; ++slot) {
                const OldWindow& o = file.windows[static_cast<size_t>(slot - 1)];
                if (o.used) {
                    const std::string item =
                        "window " + std::to_string(slot) + " \"" + RTrim(o.name) + "\"";
                    auto f = [&](float v, const char* field) { return Finite(v, item, field); };
                    w.SetIndex(-1);
                    // The target keeps 30 characters of the old 48.
                    w.SetName(Left(o.name, 30));
                    // Overall values entered by hand stay in force: no glazing derivation.
                    w.SetDetailedInput(false);
                    w.SetFrameType(1);
                    Put(item, "Height", [&] { w.SetHeight(f(o.height, "Height")); });
                    Put(item, "Width", [&] { w.SetWidth(f(o.width, "Width")); });
                    w.SetInternalShadeType(0);
                    Put(item, "OverallShadeCoefficient", [&] {
                        w.SetOverallShadeCoefficient(
                            f(o.shadeCoefficient, "OverallShadeCoefficient"));
                    });
                    Put(item, "OverallUValue",
                        [&] { w.SetOverallUValue(f(o.uValue, "OverallUValue")); });
                    // One fixed single pane, as the old files hold no glazing description.
                    w.SetGlassType(1, 1);
                    w.SetGlassName("1/8-in clear", 1);
                    w.SetGlassNameSI("3mm clear", 1);
                    // The three fractions of the pane add up to one: 0.841 + 0.078 + 0.081 = 1.
                    w.SetGlassTransmissivity(0.841f, 1);
                    w.SetGlassReflectivity(0.078f, 1);
                    w.SetGlassAbsorptivity(0.081f, 1);
                    w.SetGlassThickness(0.125f, 1);  // in
                    w.SetGlassConductivity(0.52f, 1);
                    // Panes 2 and 3 are emptied outright, so pane 1 is the only one described.
                    for (int i = 2; i <= 3; ++i) {
                        w.SetGlassType(0, i);
                        w.SetGlassName("", i);
                        w.SetGlassNameSI("", i);
                        w.SetGlassTransmissivity(0, i);
                        w.SetGlassReflectivity(0, i);
                        w.SetGlassAbsorptivity(0, i);
                        w.SetGlassThickness(0, i);
                        w.SetGlassConductivity(0, i);
                    }
                    w.SetGapType(0);
                    w.SetGapName("1/4 \" Air Space");
                    w.SetGapNameSI("6mm Air Space");
                    // The name was cut to 30 characters above. Two old names that differ only
                    // after that point are now equal, and this check is where they meet.
                    if (!SaveUnique(w, names, 30, slot - 1, slot - 1,
                                    "Fatal error while saving window data.",
                                    Title("TranslateWindows")))
                        return false;
                    map[static_cast<size_t>(slot)] = w.Index();
                }
                Advance();
            }
            return true;
        });
    return result;
}

}  // namespace m44::translator
