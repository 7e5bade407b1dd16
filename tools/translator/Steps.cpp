// The category steps built so far: design weather, schedules, wall and roof assemblies,
// windows, and spaces with their doors and external shades.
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
    const std::string L = UCase(Trim(location));
    auto isOneOf = [&](std::initializer_list<const char*> list) {
        for (const char* s : list)
            if (L == s) return true;
        return false;
    };
    if (lon >= 30.0f && lon <= 170.0f) {
        if (lat >= 49.0f) return L == "ALASKA" ? 1 : 2;
        if (lat >= 32.5f)
            return isOneOf({"BRITISH COLUMBIA", "ALBERTA", "SASKATCHEWAN", "MANITOBA", "ONTARIO",
                            "QUEBEC", "NEW BRUNSWICK", "PRINCE EDWARD ISLAND", "NOVA SCOTIA",
                            "NEWFOUNDLAND"})
                       ? 2
                       : 1;
        if (lon >= 120.0f) return L == "HAWAII" ? 1 : 7;
        return isOneOf({"CALIFORNIA", "ARIZONA", "NEW MEXICO", "TEXAS", "LOUISIANA", "MISSISSIPPI",
                        "ALABAMA", "GEORGIA", "SOUTH CAROLINA", "FLORIDA"})
                   ? 1
                   : 3;
    }
    if (lon > -60.0f && lon < 30.0f) {
        if ((lat <= 37.5f && lon > -12.0f && lon <= 0.0f) || (lat <= 36.0f && lon > 0.0f) ||
            (lat <= 34.0f && lon > -25.0f && lon <= -12.0f) ||
            (lat <= 21.9f && lon > -39.0f && lon <= -25.0f) || (lat <= 11.5f && lon <= -39.0f))
            return 6;
        if (lat <= 41.9f && lon <= -25.0f) return 5;
        return 4;
    }
    return 7;
}

std::int16_t LastDayOf(std::int16_t month) {
    if (month == 2) return 28;
    if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
    return 31;
}
}  // namespace

std::int32_t WeatherRegion(const std::string& location, float lat, float lon) {
    return RegionOf(location, lat, lon);
}

std::int16_t Translator::TranslateWeather() {
    SetTitle("Translating Weather Data From");
    items::WeatherData w;
    w.SetSaveFaultHook(HookFor(1));
    w.OnError.Connect([this](const ErrorEventArgs& a) {
        err_.Number = a.Number;
        err_.Description = a.Description;
    });
    std::int16_t result = kFailure;
    Trap(
        [&] {
            w.SetDatabase(dbm_->OpenDatabase(targetPrefix_ + "INX.MDB", kIndexDb, 0));
            w.SetDesignDataFileName(targetPrefix_ + "WTD.DAT");
            w.SetSimDataFileName(targetPrefix_ + "WTA.DAT");
            std::string path;
            const auto bytes = ReadSource(sourcePrefix_, "WTD.DAT", OldWeather::kFileBytes, path);
            const OldWeather o = ParseOldWeather(OldBytes(bytes, path));
            const std::string item = "weather of " + Trim(o.cityName);
            auto f = [&](float v, const char* field) { return Finite(v, item, field); };
            Put(item, "CityName", [&] { w.SetCityName(o.cityName); });
            Put(item, "LocationName", [&] { w.SetLocationName(o.locationName); });
            Put(item, "Latitude", [&] { w.SetLatitude(f(o.latitude, "Latitude")); });
            Put(item, "Longitude", [&] { w.SetLongitude(f(o.longitude, "Longitude")); });
            Put(item, "TimeZone", [&] { w.SetTimeZone(f(o.timeZone, "TimeZone")); });
            w.SetUseDaylightSaving(o.dstUsed != 0);
            Put(item, "DstBeginMonth", [&] { w.SetDstBeginMonth(o.dstBeginMonth); });
            w.SetDstBeginDay(1);
            Put(item, "DstEndMonth", [&] { w.SetDstEndMonth(o.dstEndMonth); });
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
            const double p = f(o.barometricPressure, "BarometricPressure");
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
            if (o.dataSource == 1) {
                w.SetDataSourceId(19);
                w.SetDataSource("QZT v3.2 / RVM v1.2 Defaults");
            } else {
                w.SetDataSourceId(1);
                w.SetDataSource("User-Defined");
            }
            w.SetFirstDesignMonth(1);
            w.SetLastDesignMonth(12);
            w.SetRegion(RegionOf(w.LocationName(), w.Latitude(), w.Longitude()));

            for (int m = 1; m <= 12; ++m) {
                const auto& r = o.months[static_cast<size_t>(m - 1)];
                auto at = [&](int n) { return static_cast<double>(r[static_cast<size_t>(n)]); };
                const std::string month = item + ", month " + std::to_string(m);
                for (int h = 1; h <= 24; ++h) {
                    Put(month, "DesignDryBulb",
                        [&] { w.SetDesignDryBulb(m, h, static_cast<float>(at(h - 1) / 10)); });
                    Put(month, "DesignHumidityRatio", [&] {
                        w.SetDesignHumidityRatio(m, h, static_cast<float>(at(24 + h - 1) / 100000));
                    });
                    w.SetDesignHourly3(m, h, static_cast<float>(at(48 + h - 1) / 10));
                    for (int e = 1; e <= 17; ++e) {
                        const int k = 24 * (e - 1) + h - 1;
                        w.SetDesignSolar1(m, h, e, static_cast<float>(at(72 + k) / 10));
                        w.SetDesignSolar2(m, h, e, static_cast<float>(at(480 + k) / 10));
                        w.SetDesignSolar3(m, h, e, static_cast<float>(at(888 + k) / 10));
                        w.SetDesignSolar4(m, h, e, static_cast<float>(at(1296 + k) / 10));
                    }
                    w.SetDesignHourFactor1(m, h, static_cast<float>(at(1704 + h - 1) / 100));
                    w.SetDesignHourFactor2(m, h, static_cast<float>(at(1728 + h - 1) / 100));
                    w.SetDesignHourFactor3(m, h, static_cast<float>(at(1752 + h - 1) / 100));
                }
                w.SetDesignMonthFactor(static_cast<float>(at(1776) / 100), m);
                for (int e = 1; e <= 17; ++e)
                    w.SetDesignSolarMonthly(e, m, static_cast<float>(at(1777 + e - 1) / 10));
                w.SetDesignMonthCode(r[1794], m);
            }
            const double pb = w.BarometricPressure();
            for (int m = 1; m <= 12; ++m) {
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
                Put(month, "DesignMaxWetBulb", [&] {
                    w.SetDesignMaxWetBulb(m, static_cast<float>(psy.WetBulb(pb, hi, whi)));
                });
                Put(month, "DesignMinWetBulb", [&] {
                    w.SetDesignMinWetBulb(m, static_cast<float>(psy.WetBulb(pb, lo, wlo)));
                });
            }
            if (w.Save(items::WeatherData::kDesign))
                result = kSuccess;
            else
                ShowError("Fatal error while saving weather data.", kWarning,
                          Title("TranslateWeather"), "");
            return 0;
        },
        [&](const ErrObject& e) {
            err_ = e;
            ShowError("Fatal error while translating weather data.", kWarning,
                      Title("TranslateWeather"), "");
            return 0;
        });
    dbm_->CloseDatabase(kIndexDb);
    Advance();
    return result;
}

std::int16_t Translator::TranslateSchedules(std::array<std::int16_t, 61>& map) {
    SetTitle("Translating Schedule Data From");
    items::ScheduleData s;
    s.SetSaveFaultHook(HookFor(2));
    s.OnError.Connect([this](const ErrorEventArgs& a) {
        err_.Number = a.Number;
        err_.Description = a.Description;
    });
    std::int16_t result = kFailure;
    Trap(
        [&] {
            std::string calPath, schPath;
            const auto cal = ReadSource(sourcePrefix_, "CAL.DAT", OldCalendar::kBytes, calPath);
            const OldCalendar c = ParseOldCalendar(OldBytes(cal, calPath));
            const auto sch = ReadSource(sourcePrefix_, "SCH.DAT",
                                        OldSchedule::kBytes * OldSchedule::kCount, schPath);
            const auto records = ParseOldSchedules(OldBytes(sch, schPath));
            s.SetDatabase(dbm_->OpenDatabase(targetPrefix_ + "INX.MDB", kIndexDb, 0));
            s.SetDataFile(targetPrefix_ + "SCH.DAT");
            std::vector<std::string> names(60);
            for (int n = 1; n <= 60; ++n) {
                const OldSchedule& o = records[static_cast<size_t>(n - 1)];
                if (o.used) {
                    const std::string item =
                        "schedule " + std::to_string(n) + " \"" + RTrim(o.name) + "\"";
                    s.SetIndex(-1);
                    s.SetName(o.name);
                    s.SetScheduleType(0);
                    s.SetProfileName(1, "1:Design_Day");
                    for (int p = 2; p <= 4; ++p)
                        s.SetProfileName(
                            p, std::to_string(p) + ":" + c.profileName[static_cast<size_t>(p - 2)]);
                    for (int p = 5; p <= 8; ++p)
                        s.SetProfileName(p, std::to_string(p) + ":Profile " + std::to_string(p));
                    for (int p = 1; p <= 4; ++p)
                        for (int h = 0; h < 24; ++h)
                            Put(item, "HourlyValue", [&] {
                                s.SetHourlyValue(
                                    p, h,
                                    o.value[static_cast<size_t>(p - 1)][static_cast<size_t>(h)]);
                            });
                    for (int m = 1; m <= 12; ++m) s.SetAssignment(m, 0, 1);
                    for (int d = 1; d <= 8; ++d)
                        for (int m = 1; m <= 12; ++m)
                            Put(item, "Assignment", [&] {
                                s.SetAssignment(
                                    m, d,
                                    static_cast<std::int16_t>(
                                        c.dayTypeProfile[static_cast<size_t>(d - 1)] + 1));
                            });
                    if (n > 1) {
                        std::string name = s.Name();
                        if (CheckNames(name, names, 30, n - 1) != kSuccess) return 0;
                        s.SetName(name);
                    }
                    names[static_cast<size_t>(n - 1)] = s.Name();
                    if (!s.Save()) {
                        ShowError("Fatal error while saving schedule data.", kWarning,
                                  Title("TranslateSchedules"), "");
                        return 0;
                    }
                    map[static_cast<size_t>(n)] = s.Index();
                }
                Advance();
            }
            result = kSuccess;
            return 0;
        },
        [&](const ErrObject& e) {
            err_ = e;
            ShowError("Fatal error while translating schedule.", kWarning,
                      Title("TranslateSchedules"), "");
            return 0;
        });
    dbm_->CloseDatabase(kIndexDb);
    return result;
}

std::int16_t Translator::TranslateWalls(std::array<std::int16_t, 11>& map) {
    return TranslateAssemblies(false, map);
}
std::int16_t Translator::TranslateRoofs(std::array<std::int16_t, 11>& map) {
    return TranslateAssemblies(true, map);
}

std::int16_t Translator::TranslateAssemblies(bool roofs, std::array<std::int16_t, 11>& map) {
    const char* routine = roofs ? "TranslateRoofs" : "TranslateWalls";
    SetTitle(roofs ? "Translating Roof Data From" : "Translating Wall Data From");
    items::WallData wall;
    items::RoofData roof;
    items::AssemblyData& a = roofs ? static_cast<items::AssemblyData&>(roof) : wall;
    a.SetSaveFaultHook(HookFor(roofs ? 4 : 3));
    a.OnError.Connect([this](const ErrorEventArgs& e) {
        err_.Number = e.Number;
        err_.Description = e.Description;
    });
    std::int16_t result = kFailure;
    Trap(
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
                        const float b =
                            k <= 7 ? f(o.b[static_cast<size_t>(k - 1)], "BTrans") : 0.0f;
                        const float d =
                            k <= 7 ? f(o.d[static_cast<size_t>(k - 1)], "DTrans") : 0.0f;
                        a.SetBTrans(b, k);
                        a.SetDTrans(d, k);
                    }
                    a.SetCTrans(f(o.c, "CTrans"));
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
                        if (r >= 2 && r <= 9 && o.layers[static_cast<size_t>(r)].blank) t = 10;
                        const OldLayer& ol = o.layers[static_cast<size_t>(r - 1)];
                        // The old rows count from the outside, the landed positions from the
                        // inside.
                        auto& l = a.Layer(11 - t);
                        const std::string layer = item + ", layer " + std::to_string(r);
                        Put(layer, "Description", [&] { l.SetDescription(ol.description); });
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
                        total += ol.weight;
                        Put(item, "TotalWeight", [&] { a.SetTotalWeight(total); });
                        l.SetUsed(true);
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
                    if (slot > 1) {
                        std::string name = a.Name();
                        if (CheckNames(name, names, 48, slot - 1) != kSuccess) return 0;
                        a.SetName(name);
                    }
                    names[static_cast<size_t>(slot - 1)] = a.Name();
                    const std::int16_t status = a.Save();
                    if (status != 0) {
                        if (status == -3 && err_.Number == 0) {
                            err_.Number = errInvalidProcCall;
                            err_.Description =
                                "No conduction transfer functions for the layers of " + item + ".";
                        }
                        ShowError(roofs ? "Fatal error while saving roof data."
                                        : "Fatal error while saving wall data.",
                                  kWarning, Title(routine), "");
                        return 0;
                    }
                    map[static_cast<size_t>(slot)] = a.Index();
                }
                Advance();
            }
            result = kSuccess;
            return 0;
        },
        [&](const ErrObject& e) {
            err_ = e;
            ShowError(roofs ? "Fatal error while translating roof."
                            : "Fatal error while translating wall data.",
                      kWarning, Title(routine), "");
            return 0;
        });
    dbm_->CloseDatabase(kIndexDb);
    return result;
}

std::int16_t Translator::TranslateWindows(std::array<std::int16_t, 21>& map) {
    SetTitle("Translating Window Data From");
    items::WindowData w;
    w.SetSaveFaultHook(HookFor(5));
    w.OnError.Connect([this](const ErrorEventArgs& e) {
        err_.Number = e.Number;
        err_.Description = e.Description;
    });
    std::int16_t result = kFailure;
    Trap(
        [&] {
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
                    w.SetGlassTransmissivity(0.841f, 1);
                    w.SetGlassReflectivity(0.078f, 1);
                    w.SetGlassAbsorptivity(0.081f, 1);
                    w.SetGlassThickness(0.125f, 1);  // in
                    w.SetGlassConductivity(0.52f, 1);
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
                    if (slot > 1) {
                        std::string name = w.Name();
                        if (CheckNames(name, names, 30, slot - 1) != kSuccess) return 0;
                        w.SetName(name);
                    }
                    names[static_cast<size_t>(slot - 1)] = w.Name();
                    if (!w.Save()) {
                        ShowError("Fatal error while saving window data.", kWarning,
                                  Title("TranslateWindows"), "");
                        return 0;
                    }
                    map[static_cast<size_t>(slot)] = w.Index();
                }
                Advance();
            }
            result = kSuccess;
            return 0;
        },
        [&](const ErrObject& e) {
            err_ = e;
            ShowError("Fatal error while translating window.", kWarning, Title("TranslateWindows"),
                      "");
            return 0;
        });
    dbm_->CloseDatabase(kIndexDb);
    return result;
}

namespace {
// Every value of a door, as stored; the all-day flag as 0 or 1. Two doors are equal when
// all of them are.
std::array<float, 11> DoorValues(const items::DoorData& d) {
    return {d.GrossArea(),
            d.DoorUValue(),
            d.GlassArea(),
            d.GlassUValue(),
            d.GlassShadeCoefficient(),
            d.GlassShadedAllDay() ? 1.0f : 0.0f};
}
std::array<float, 11> ShadeValues(const items::ShadeData& s) {
    return {s.RevealDepth(),           s.OverhangProjection(),
            s.OverhangHeight(),        s.OverhangExtensionRight(),
            s.OverhangExtensionLeft(), s.RightFinSeparation(),
            s.RightFinProjection(),    s.RightFinHeight(),
            s.LeftFinSeparation(),     s.LeftFinProjection(),
            s.LeftFinHeight()};
}
void SetShadeValues(items::ShadeData& s, const std::array<float, 11>& v) {
    s.SetRevealDepth(v[0]);
    s.SetOverhangProjection(v[1]);
    s.SetOverhangHeight(v[2]);
    s.SetOverhangExtensionRight(v[3]);
    s.SetOverhangExtensionLeft(v[4]);
    s.SetRightFinSeparation(v[5]);
    s.SetRightFinProjection(v[6]);
    s.SetRightFinHeight(v[7]);
    s.SetLeftFinSeparation(v[8]);
    s.SetLeftFinProjection(v[9]);
    s.SetLeftFinHeight(v[10]);
}
// The items of an index table with their values, read once per target database and data
// file; false when an item cannot be loaded.
template <class Item, class Values>
bool Remember(Translator::KnownItems& known, Item& w, const items::InputDataObject& tpl,
              const char* table, Values values) {
    if (known.db == tpl.Database().get() && known.file == tpl.DataFile()) return true;
    known = {};
    bool loadFailed = false;
    EachIndex(*tpl.Database(), table, [&](std::int16_t n) {
        if (!w.Load(n)) return !(loadFailed = true);
        known.items.emplace_back(n, values(w));
        return true;
    });
    if (loadFailed) return false;
    known.db = tpl.Database().get();
    known.file = tpl.DataFile();
    return true;
}
// The lowest index whose values are all equal (as stored), as a search in index order finds.
std::optional<std::int16_t> FindEqual(const Translator::KnownItems& known,
                                      const std::array<float, 11>& wanted) {
    for (const auto& [n, v] : known.items)
        if (v == wanted) return n;
    return std::nullopt;
}
void Add(Translator::KnownItems& known, std::int16_t index, const std::array<float, 11>& v) {
    auto at = std::lower_bound(known.items.begin(), known.items.end(), index,
                               [](const auto& item, std::int16_t n) { return item.first < n; });
    known.items.insert(at, {index, v});
}
}  // namespace

bool Translator::TranslateDoor(const items::DoorData& tpl, std::int16_t& index) {
    items::DoorData w;
    w.SetSaveFaultHook(HookFor(6));
    w.OnError.Connect([this](const ErrorEventArgs& e) {
        err_.Number = e.Number;
        err_.Description = e.Description;
    });
    const std::string title = Title("TranslateDoor");
    return Trap(
        [&] {
            w.SetDatabase(tpl.Database());
            w.SetDataFile(tpl.DataFile());
            const auto wanted = DoorValues(tpl);
            KnownItems& known = knownDoors_;
            if (!Remember(known, w, tpl, "DoorIndex", DoorValues)) {
                ShowError("Fatal error while reading door data.", kWarning, title, "");
                return false;
            }
            if (const auto n = FindEqual(known, wanted)) {
                index = *n;
                return true;
            }
            const std::int16_t last = known.items.empty() ? 0 : known.items.back().first;
            w.SetIndex(-1);
            w.SetName("Door Type " + std::to_string(last + 1));
            w.SetGrossArea(tpl.GrossArea());
            w.SetDoorUValue(tpl.DoorUValue());
            w.SetGlassArea(tpl.GlassArea());
            w.SetGlassUValue(tpl.GlassUValue());
            w.SetGlassShadeCoefficient(tpl.GlassShadeCoefficient());
            w.SetGlassShadedAllDay(tpl.GlassShadedAllDay());
            if (!w.Save()) {
                ShowError("Fatal error while saving door data.", kWarning, title, "");
                return false;
            }
            index = w.Index();
            Add(known, index, wanted);
            return true;
        },
        [&](const ErrObject& e) {
            err_ = e;
            ShowError("Fatal error while translating door.", kWarning, title, "");
            return false;
        });
}

bool Translator::TranslateShade(const items::ShadeData& tpl, std::int16_t& index) {
    items::ShadeData w;
    w.SetSaveFaultHook(HookFor(6));
    w.OnError.Connect([this](const ErrorEventArgs& e) {
        err_.Number = e.Number;
        err_.Description = e.Description;
    });
    const std::string title = Title("TranslateShade");
    return Trap(
        [&] {
            w.SetDatabase(tpl.Database());
            w.SetDataFile(tpl.DataFile());
            const auto wanted = ShadeValues(tpl);
            KnownItems& known = knownShades_;
            if (!Remember(known, w, tpl, "ShadeIndex", ShadeValues)) {
                ShowError("Fatal error while reading external shade data.", kWarning, title, "");
                return false;
            }
            if (const auto n = FindEqual(known, wanted)) {
                index = *n;
                return true;
            }
            const std::int16_t last = known.items.empty() ? 0 : known.items.back().first;
            w.SetIndex(-1);
            w.SetName("Shade Geometry " + std::to_string(last + 1));
            SetShadeValues(w, wanted);
            if (!w.Save()) {
                ShowError("Fatal error while saving shade data.", kWarning, title, "");
                return false;
            }
            index = w.Index();
            Add(known, index, wanted);
            return true;
        },
        [&](const ErrObject& e) {
            err_ = e;
            ShowError("Fatal error while translating shade data.", kWarning, title, "");
            return false;
        });
}

std::int16_t Translator::TranslateSpaces(ItemMaps& maps) {
    SetTitle("Translating Space Data From");
    knownDoors_ = {};
    knownShades_ = {};
    items::SpaceData sp;
    items::DoorData door;
    items::ShadeData shade;
    sp.SetSaveFaultHook(HookFor(6));
    sp.OnError.Connect([this](const ErrorEventArgs& e) {
        err_.Number = e.Number;
        err_.Description = e.Description;
    });
    std::int16_t result = kFailure;
    Trap(
        [&] {
            std::string path;
            // The file is read only as far as the largest old project goes.
            const auto bytes = ReadSource(sourcePrefix_, "SPC.DAT",
                                          OldSpace::kFirst + 1200 * OldSpace::kBytes, path);
            const OldBytes in(bytes, path);
            auto dbase = dbm_->OpenDatabase(targetPrefix_ + "INX.MDB", kIndexDb, 0);
            sp.SetDatabase(dbase);
            sp.SetDataFile(targetPrefix_ + "SPC.DAT");
            door.SetDatabase(dbase);
            door.SetDataFile(targetPrefix_ + "DOR.DAT");
            shade.SetDatabase(dbase);
            shade.SetDataFile(targetPrefix_ + "SHD.DAT");
            in.Need(0, 4);
            const int n = ParseOldSpaceCount(in);
            if (n > 1201)
                Raise(errSubscript, "Subscript out of range: " + std::to_string(n - 1) +
                                        " spaces in " + path + " (at most 1200)");
            std::vector<std::string> names(static_cast<size_t>(std::max(n - 1, 0)));
            for (int k = 2; k <= n; ++k) {
                const int s = k - 1;
                const OldSpace o = ParseOldSpace(in, k);
                if (o.used) {
                    const std::string item =
                        "space " + std::to_string(s) + " \"" + RTrim(o.name) + "\"";
                    auto f = [&](float v, const char* field) { return Finite(v, item, field); };
                    std::array<std::int16_t, 3> shadeUsed{};
                    sp.SetIndex(-1);
                    sp.SetName(o.name);
                    Put(item, "FloorArea", [&] { sp.SetFloorArea(f(o.floorArea, "FloorArea")); });
                    sp.SetAvgCeilingHeight(9);  // ft: the old program's fixed height
                    Put(item, "BuildingWeight",
                        [&] { sp.SetBuildingWeight(f(o.buildingWeight, "BuildingWeight")); });
                    for (int r = 1; r <= 8; ++r) {
                        const OldWallRow& ow = o.walls[static_cast<size_t>(r - 1)];
                        auto& we = sp.WallExposure(r);
                        const std::string row = item + ", wall row " + std::to_string(r);
                        const bool used = ow.grossArea > 0 && ow.exposure > 0;
                        if (used) {
                            Put(row, "Exposure", [&] { we.SetExposure(ow.exposure); });
                            Put(row, "GrossArea",
                                [&] { we.SetGrossArea(f(ow.grossArea, "GrossArea")); });
                            we.SetWallType(Mapped(maps.walls.data(), 11, ow.wall, row, "WallType"));
                            for (int c = 1; c <= 2; ++c) {
                                const auto i = static_cast<size_t>(c - 1);
                                Put(row, "WindowQuantity",
                                    [&] { we.SetWindowQuantity(ow.windowQuantity[i], c); });
                                if (we.WindowQuantity(c) < 1) {
                                    we.SetWindowType(0, c);
                                    we.SetShadeType(0, c);
                                    continue;
                                }
                                we.SetWindowType(Mapped(maps.windows.data(), 21, ow.window[i], row,
                                                        "WindowType"),
                                                 c);
                                if (ow.shade[i] < 1) {
                                    we.SetShadeType(0, c);
                                } else {
                                    if (ow.shade[i] > 3)
                                        Raise(errSubscript,
                                              "Subscript out of range: ShadeType number " +
                                                  std::to_string(ow.shade[i]) + " (" + row + ")");
                                    shadeUsed[static_cast<size_t>(ow.shade[i] - 1)] = -1;
                                    we.SetShadeType(ow.shade[i], c);  // replaced below
                                }
                            }
                        }
                        if (used && ow.door) {
                            door.SetName("");
                            const OldDoor& d = o.door;
                            Put(row, "Door GrossArea",
                                [&] { door.SetGrossArea(f(d.grossArea, "Door GrossArea")); });
                            Put(row, "DoorUValue",
                                [&] { door.SetDoorUValue(f(d.uValue, "DoorUValue")); });
                            Put(row, "GlassArea",
                                [&] { door.SetGlassArea(f(d.glassArea, "GlassArea")); });
                            Put(row, "GlassUValue",
                                [&] { door.SetGlassUValue(f(d.glassUValue, "GlassUValue")); });
                            Put(row, "GlassShadeCoefficient", [&] {
                                door.SetGlassShadeCoefficient(
                                    f(d.glassShadeCoefficient, "GlassShadeCoefficient"));
                            });
                            door.SetGlassShadedAllDay(d.glassShadedAllDay);
                            std::int16_t m = 0;
                            if (!TranslateDoor(door, m)) return 0;
                            if (m >= 1) {
                                we.SetDoorType(m);
                                we.SetDoorQuantity(1);
                                continue;
                            }
                        }
                        if (!used) {
                            we.SetExposure(0);
                            we.SetGrossArea(0);
                            we.SetWallType(0);
                            for (int c = 1; c <= 2; ++c) {
                                we.SetWindowQuantity(0, c);
                                we.SetWindowType(0, c);
                                we.SetShadeType(0, c);
                            }
                        }
                        we.SetDoorType(0);
                        we.SetDoorQuantity(0);
                    }
                    std::array<std::array<bool, 2>, 8> replaced{};
                    for (int sh = 1; sh <= 3; ++sh) {
                        if (shadeUsed[static_cast<size_t>(sh - 1)] != -1) continue;
                        const auto& v = o.shades[static_cast<size_t>(sh - 1)];
                        const std::string which = item + ", shade " + std::to_string(sh);
                        shade.SetName("");
                        for (float x : v) (void)Finite(x, which, "shade geometry");
                        Put(which, "shade geometry", [&] {
                            std::array<float, 11> a;
                            std::copy(v.begin(), v.end(), a.begin());
                            SetShadeValues(shade, a);
                        });
                        std::int16_t m = 0;
                        if (!TranslateShade(shade, m)) return 0;
                        // The flags keep a new index that equals a later old number from being
                        // replaced again.
                        for (int r = 1; r <= 8; ++r)
                            for (int c = 1; c <= 2; ++c) {
                                auto& we = sp.WallExposure(r);
                                bool& done = replaced[static_cast<size_t>(r - 1)]
                                                     [static_cast<size_t>(c - 1)];
                                if (!done && we.ShadeType(c) == sh) {
                                    we.SetShadeType(m, c);
                                    done = true;
                                }
                            }
                    }
                    for (int r = 1; r <= 4; ++r) {
                        const OldRoofRow& orr = o.roofs[static_cast<size_t>(r - 1)];
                        auto& re = sp.RoofExposure(r);
                        const std::string row = item + ", roof row " + std::to_string(r);
                        if (orr.grossArea > 0 && orr.exposure > 0) {
                            Put(row, "Exposure", [&] { re.SetExposure(orr.exposure); });
                            Put(row, "Slope", [&] { re.SetSlope(orr.slope); });
                            Put(row, "GrossArea",
                                [&] { re.SetGrossArea(f(orr.grossArea, "GrossArea")); });
                            re.SetRoofType(
                                Mapped(maps.roofs.data(), 11, orr.roof, row, "RoofType"));
                            Put(row, "SkylightQuantity",
                                [&] { re.SetSkylightQuantity(orr.skylightQuantity); });
                            re.SetSkylightType(re.SkylightQuantity() < 1
                                                   ? 0
                                                   : Mapped(maps.windows.data(), 21, orr.skylight,
                                                            row, "SkylightType"));
                        } else {
                            re.SetExposure(0);
                            re.SetSlope(0);
                            re.SetGrossArea(0);
                            re.SetRoofType(0);
                            re.SetSkylightQuantity(0);
                            re.SetSkylightType(0);
                        }
                    }
                    for (int i = 1; i <= 2; ++i) {
                        auto& p = sp.Partition(i);
                        const std::string row = item + ", partition " + std::to_string(i);
                        if (o.partitions) {
                            const OldPartition& op = o.partition[static_cast<size_t>(i - 1)];
                            Put(row, "PartitionType", [&] { p.SetPartitionType(op.type); });
                            Put(row, "Area", [&] { p.SetArea(f(op.area, "Area")); });
                            Put(row, "UValue", [&] { p.SetUValue(f(op.uValue, "UValue")); });
                            Put(row, "UnconditionedMaxTemp", [&] {
                                p.SetUnconditionedMaxTemp(f(op.maxTemp, "UnconditionedMaxTemp"));
                            });
                            Put(row, "AmbientAtMaxTemp", [&] {
                                p.SetAmbientAtMaxTemp(f(op.ambientAtMax, "AmbientAtMaxTemp"));
                            });
                            Put(row, "UnconditionedMinTemp", [&] {
                                p.SetUnconditionedMinTemp(f(op.minTemp, "UnconditionedMinTemp"));
                            });
                            Put(row, "AmbientAtMinTemp", [&] {
                                p.SetAmbientAtMinTemp(f(op.ambientAtMin, "AmbientAtMinTemp"));
                            });
                        } else {
                            p.SetPartitionType(2);
                            p.SetArea(0);
                            p.SetUValue(0.1f);
                            p.SetUnconditionedMaxTemp(75);
                            p.SetAmbientAtMaxTemp(95);
                            p.SetUnconditionedMinTemp(75);
                            p.SetAmbientAtMinTemp(55);
                        }
                    }
                    {
                        auto& fl = sp.Floor();
                        const std::string row = item + ", floor";
                        std::array<float, 6> v{};
                        for (size_t i = 0; i < 6; ++i) v[i] = f(o.floor[i], "floor value");
                        const auto [A, B, C, D, E, F] = v;
                        // Ground resistance of the old slab method, h.ft2.F/Btu.
                        constexpr double kGround = 2.57;
                        const auto inv = [&](double r, const char* field) {
                            if (r == 0)
                                Raise(errDivByZero,
                                      "Division by zero (" + row + ", field " + field + ")");
                            return static_cast<float>(1.0 / r);
                        };
                        const float basement = inv(kGround, "BasementWallUValue");
                        struct Set {
                            float area, u, perimeter, edgeR, depth, wallR, wallDepth, maxT, ambMax,
                                minT, ambMin;
                        };
                        std::optional<Set> set;
                        switch (o.floorType) {
                            case 1:
                                set = Set{0, inv(kGround, "FloorUValue"), 0, 0, 0, 0, 0, 75, 95, 75,
                                          55};
                                break;
                            case 2:
                                set = Set{A, B, 0, 0, 0, 0, 0, C, D, E, F};
                                break;
                            case 3:
                                set = Set{
                                    B, inv(C + kGround, "FloorUValue"), A, D, 0, 0, 0, 75, 95, 75,
                                    55};
                                break;
                            case 4:
                                set = Set{
                                    B, inv(C + kGround, "FloorUValue"), A, 0, F, D, E, 75, 95, 75,
                                    55};
                                break;
                            default:
                                break;  // an unknown type sets nothing
                        }
                        if (set) {
                            Put(row, "FloorType", [&] { fl.SetFloorType(o.floorType); });
                            Put(row, "Area", [&] { fl.SetArea(set->area); });
                            Put(row, "FloorUValue", [&] { fl.SetFloorUValue(set->u); });
                            Put(row, "ExposedPerimeter",
                                [&] { fl.SetExposedPerimeter(set->perimeter); });
                            Put(row, "EdgeInsulationR", [&] { fl.SetEdgeInsulationR(set->edgeR); });
                            Put(row, "FloorDepth", [&] { fl.SetFloorDepth(set->depth); });
                            Put(row, "BasementWallUValue",
                                [&] { fl.SetBasementWallUValue(basement); });
                            Put(row, "WallInsulationR", [&] { fl.SetWallInsulationR(set->wallR); });
                            Put(row, "WallInsulationDepth",
                                [&] { fl.SetWallInsulationDepth(set->wallDepth); });
                            Put(row, "UnconditionedMaxTemp",
                                [&] { fl.SetUnconditionedMaxTemp(set->maxT); });
                            Put(row, "AmbientAtMaxTemp",
                                [&] { fl.SetAmbientAtMaxTemp(set->ambMax); });
                            Put(row, "UnconditionedMinTemp",
                                [&] { fl.SetUnconditionedMinTemp(set->minT); });
                            Put(row, "AmbientAtMinTemp",
                                [&] { fl.SetAmbientAtMinTemp(set->ambMin); });
                        }
                    }
                    {
                        auto& inf = sp.Infiltration();
                        const double height = sp.AvgCeilingHeight();  // ft
                        const char* units[] = {"CoolingUnits", "HeatingUnits", "TypicalUnits"};
                        for (size_t i = 0; i < 3; ++i) {
                            const float old = f(o.infiltration[i], "infiltration");
                            const bool perArea = o.infiltrationFlag[i] != 0;
                            // Per ft2 of floor to air changes: cfm/ft2 x 60 min/h / height ft.
                            const float value =
                                perArea ? static_cast<float>(old * 60.0 / height) : old;
                            const std::int16_t u = perArea ? 2 : 0;
                            Put(item, units[i], [&] {
                                if (i == 0) {
                                    inf.SetCoolingUnits(u);
                                    inf.SetCoolingValue(value);
                                } else if (i == 1) {
                                    inf.SetHeatingUnits(u);
                                    inf.SetHeatingValue(value);
                                } else {
                                    inf.SetTypicalUnits(u);
                                    inf.SetTypicalValue(value);
                                }
                            });
                        }
                        inf.SetAtAllTimes(o.infiltrationAtAllTimes);
                    }
                    {
                        auto& pe = sp.People();
                        Put(item, "OccupancyUnits",
                            [&] { pe.SetOccupancyUnits(o.occupancyUnits); });
                        Put(item, "Occupancy",
                            [&] { pe.SetOccupancy(f(o.occupancy, "Occupancy")); });
                        Put(item, "ActivityLevel", [&] {
                            pe.SetActivityLevel(o.activityLevel == 6 ? std::int16_t{0}
                                                                     : o.activityLevel);
                        });
                        Put(item, "SensiblePerPerson", [&] {
                            pe.SetSensiblePerPerson(f(o.sensiblePerPerson, "SensiblePerPerson"));
                        });
                        Put(item, "LatentPerPerson", [&] {
                            pe.SetLatentPerPerson(f(o.latentPerPerson, "LatentPerPerson"));
                        });
                        pe.SetSchedule(ScheduleOf(maps, o.peopleSchedule, item, "People Schedule"));
                    }
                    {
                        auto& li = sp.Lighting();
                        Put(item, "OverheadUnits", [&] { li.SetOverheadUnits(o.overheadUnits); });
                        Put(item, "OverheadWattage", [&] {
                            li.SetOverheadWattage(f(o.overheadWattage, "OverheadWattage"));
                        });
                        Put(item, "BallastMultiplier", [&] {
                            li.SetBallastMultiplier(f(o.ballastMultiplier, "BallastMultiplier"));
                        });
                        Put(item, "FixtureType", [&] { li.SetFixtureType(o.fixtureType); });
                        li.SetOverheadSchedule(
                            ScheduleOf(maps, o.overheadSchedule, item, "OverheadSchedule"));
                        Put(item, "TaskUnits", [&] { li.SetTaskUnits(o.taskUnits); });
                        Put(item, "TaskWattage",
                            [&] { li.SetTaskWattage(f(o.taskWattage, "TaskWattage")); });
                        li.SetTaskSchedule(ScheduleOf(maps, o.taskSchedule, item, "TaskSchedule"));
                    }
                    {
                        auto& eq = sp.Equipment();
                        Put(item, "MiscSensible",
                            [&] { eq.SetMiscSensible(f(o.miscSensible, "MiscSensible")); });
                        eq.SetMiscSensibleSchedule(
                            ScheduleOf(maps, o.miscSensibleSchedule, item, "MiscSensibleSchedule"));
                        Put(item, "MiscLatent",
                            [&] { eq.SetMiscLatent(f(o.miscLatent, "MiscLatent")); });
                        eq.SetMiscLatentSchedule(
                            ScheduleOf(maps, o.miscLatentSchedule, item, "MiscLatentSchedule"));
                        Put(item, "EquipmentUnits",
                            [&] { eq.SetEquipmentUnits(o.equipmentUnits); });
                        Put(item, "EquipmentWattage", [&] {
                            eq.SetEquipmentWattage(f(o.equipmentWattage, "EquipmentWattage"));
                        });
                        eq.SetEquipmentSchedule(
                            ScheduleOf(maps, o.equipmentSchedule, item, "EquipmentSchedule"));
                    }
                    if (k > 2) {
                        std::string name = sp.Name();
                        if (CheckNames(name, names, 24, k - 2) != kSuccess) return 0;
                        sp.SetName(name);
                    }
                    names[static_cast<size_t>(s - 1)] = sp.Name();
                    if (!sp.Save()) {
                        ShowError("Fatal error while saving space data.", kWarning,
                                  Title("TranslateSpaces"), "");
                        return 0;
                    }
                    maps.spaces[static_cast<size_t>(s)] = sp.Index();
                }
                Advance();
            }
            result = kSuccess;
            return 0;
        },
        [&](const ErrObject& e) {
            err_ = e;
            ShowError("Fatal error while translating space.", kWarning, Title("TranslateSpaces"),
                      "");
            return 0;
        });
    dbm_->CloseDatabase(kIndexDb);
    return result;
}

}  // namespace m44::translator
