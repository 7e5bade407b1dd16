// The weather editor driven headless: opening from the main window, typing in both unit
// systems, tabs, OK, Cancel, the city lists, the grids, the calendar, "Change City..." and
// the mends (a failed save or recalculation keeps the editor open with its edits).
#include <fnmatch.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/core/Installation.h"
#include "app/core/ItemCommands.h"
#include "app/editors/weather/tests/WeatherFixture.h"
#include "app/input/Calendar.h"
#include "app/testing/EditTables.h"
#include "platform/db/Engine.h"
#include "platform/db/testing/SqlFiles.h"
#include "platform/items/MeasuredWeather.h"
#include "platform/items/SimWeatherFile.h"
#include "platform/items/WeatherData.h"
#include "platform/psychro/CPsychrometrics.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/weather/SimWeatherSample.h"
#include "platform/weather/tests/SampleClimates.h"

namespace m44::editors::testing {

namespace fs = std::filesystem;
using forms::testing::FormDriver;

namespace {

// Types into a field and leaves it, as the user does with Tab.
void Type(FormDriver& d, const std::string& field, const std::string& text) {
    d.EnterText(field, text);
    d.Focus("txtDataSource" == field ? "txtDesLatitude" : "cmbCity");
}

// Picks region, location and city by their texts.
void PickCity(FormDriver& d, const std::string& region, const std::string& location,
              const std::string& city) {
    d.Select("cmbRegion", region);
    d.Select("cmbLocation", location);
    d.Select("cmbCity", city);
}

// NIST SP 811 factors: 1 ft = 0.3048 m exactly; t(C) = (t(F) - 32) / 1.8.
double FtFromM(double m) { return m / 0.3048; }
double FFromC(double c) { return c * 1.8 + 32.0; }

// A fresh project's weather names no city, which the design tab refuses: pick one.
void PickPhoenix(FormDriver& d) { PickCity(d, "United States", "Arizona", "Phoenix"); }
// The editor shows Chicago O'Hare's design data: 41.98 N, 87.92 W, 201 m, -20.0 C heating
// design, from the handbook's table.
void ExpectChicagoOHaresDesignData(FormDriver& d) {
    EXPECT_EQ(d.Text("txtDesLatitude"), "42.0");
    EXPECT_EQ(d.Text("txtDesLongitude"), "87.9");
    EXPECT_EQ(d.Text("txtDesElevation"), Format(FtFromM(201), "####0.0"));
    EXPECT_EQ(d.Text("txtWinterDB"), Format(FFromC(-20.0), "##0.0"));
    EXPECT_EQ(d.Text("txtDataSource"),
              "ASHRAE Handbook - Fundamentals (2009), climatic design conditions");
}

}  // namespace

TEST_F(WeatherEditorTest, OpenedFromTheMainWindowSavesWhatWasTypedAndRefreshes) {
    int shown = 0;
    ui->OnModal("frmWeather", [&](FormDriver& d) {
        ++shown;
        // No city yet: the editor's name alone, not an empty city "[]".
        EXPECT_EQ(d.form().Caption(), "Weather Properties");
        PickPhoenix(d);
        EXPECT_EQ(d.form().Caption(), "Weather Properties - [Phoenix]");
        Type(d, "txtDesLatitude", "45");
        Type(d, "txtSummerDB", "95");
        Type(d, "txtSummerWB", "76");
        Type(d, "txtTimeZone", "-5");
        EXPECT_EQ(d.Text("txtDesLatitude"), "45.0");
        EXPECT_EQ(d.Text("txtDataSource"), "User-defined") << "a typed time zone is user-defined";
        d.Click("cmdOK");
    });
    state->g_obPDS->AppDirty(false);
    qzt::OpenCategoryItem(*state, "Weat1", false);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(state->g_obPDS->AppDirty());
    auto w = SavedWeather();
    EXPECT_FLOAT_EQ(w->Latitude(), 45.0f);
    EXPECT_FLOAT_EQ(w->SummerDesignDB(), 95.0f);
    EXPECT_FLOAT_EQ(w->SummerCoincidentWB(), 76.0f);
    EXPECT_FLOAT_EQ(w->TimeZone(), 75.0f) << "GMT -5 is the 75th meridian west";
    EXPECT_EQ(w->DataSourceId(), 1);
    // The monthly extremes followed the new design conditions before the save.
    EXPECT_FLOAT_EQ(w->MaxCoolingDB(7), 95.0f);
}

// Clock hour of the design day's solar noon in July, where the sun's azimuth (east
// positive) passes south, interpolated between the clock hours of the design tables.
double JulySolarNoon(const items::WeatherData& w) {
    for (int h = 1; h < 24; ++h) {
        const double a = w.DesignSolarAzimuth(7, h), b = w.DesignSolarAzimuth(7, h + 1);
        if (a > 0 && b <= 0 && w.DesignSolarAltitude(7, h) > 0) return h + a / (a - b);
    }
    return -1;
}

TEST_F(WeatherEditorTest, TheTimeZoneReadsTheSameOnEveryPathAndSolarNoonFollowsIt) {
    // Solar noon in local standard time: 12:00 - the equation of time + 4 minutes per degree
    // the site lies east of its meridian (ASHRAE Fundamentals, solar time). Chicago O'Hare,
    // 87.92 W on the 90th meridian, 21 July (equation of time -6.2 min): 11:57.9, one hour
    // later on the clock while daylight saving is in force.
    const auto expectedNoon = [](const items::WeatherData& w) {
        return 12.0 + 6.2 / 60.0 + (87.92 - 90.0) / 15.0 + (w.DaylightSavingInMonth(7) ? 1 : 0);
    };
    frmWeather& f = OpenEditor();
    FormDriver d = Ed();
    PickCity(d, "United States", "Illinois", "Chicago O'Hare");
    EXPECT_EQ(d.Text("txtDesLongitude"), "87.9") << "west positive";
    EXPECT_EQ(d.Text("txtTimeZone"), "-6.0") << "picked from the list";
    EXPECT_FLOAT_EQ(f.WthIO().TimeZone(), 90.0f);
    d.Click("cmdOK");
    ASSERT_FALSE(f.IsLoaded());
    {
        auto w = SavedWeather();
        EXPECT_FLOAT_EQ(w->TimeZone(), 90.0f);
        w->RecalcDesignSolar();
        EXPECT_NEAR(JulySolarNoon(*w), expectedNoon(*w), 5.0 / 60.0) << "picked";
    }
    // Opened again (as after "Change City..."), the box shows the same number.
    frmWeather& again = OpenEditor();
    FormDriver e = Ed();
    EXPECT_EQ(e.Text("txtTimeZone"), "-6.0") << "reloaded";
    // Typed, the same number means the same meridian.
    Type(e, "txtTimeZone", "-6");
    EXPECT_FLOAT_EQ(again.WthIO().TimeZone(), 90.0f) << "typed";
    e.Click("cmdOK");
    auto w = SavedWeather();
    EXPECT_FLOAT_EQ(w->TimeZone(), 90.0f);
    w->RecalcDesignSolar();
    EXPECT_NEAR(JulySolarNoon(*w), expectedNoon(*w), 5.0 / 60.0) << "typed";
    // The simulation weather of an EPW file keeps the same convention (UTC -6 gives the
    // 90th meridian west; EpwWeather_test holds the conversion itself).
    EXPECT_FLOAT_EQ(items::WeatherData::MeridianFromTimeZoneHours(-6.0f), 90.0f);
    EXPECT_FLOAT_EQ(items::WeatherData::TimeZoneHours(90.0f), -6.0f);
}

TEST_F(WeatherEditorTest, CancelAndTheCloseBoxLeaveEveryFileByteIdentical) {
    // A first save makes the project's weather files exist.
    SaveWeatherFromTheList(PickPhoenix);
    const std::vector<std::string> files = WeatherFiles();
    const std::vector<std::string> before = WeatherFileBytes();
    ASSERT_FALSE(before[0].empty());
    bool refreshed = true;
    for (const char* how : {"cancel", "close"}) {
        SCOPED_TRACE(how);
        ui->OnModal("frmWeather", [&](FormDriver& d) {
            Type(d, "txtDesLatitude", "12");
            d.Select("cmbRegion", "United States");
            d.SelectTab("SSTab1", 1);
            EXPECT_TRUE(d.EditCell("grdDTMaxMin", 0, 1, "80"));
            d.SelectTab("SSTab1", 3);
            d.Select("cmbJan1Day", "Wednesday");
            if (std::string(how) == "cancel")
                d.Click("cmdCancel");
            else
                d.Close();
        });
        refreshed = state->plugins.weatherEditor(*state->mainWindow);
        EXPECT_EQ(refreshed, std::string(how) == "close") << "only Cancel leaves the list alone";
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(Bytes(files[i]), before[i]) << files[i];
    }
}

TEST_F(WeatherEditorTest, PickedCityShowsItsTableValuesConverted) {
    frmWeather& f = OpenEditor();
    FormDriver d = Ed();
    // Phoenix: 43.4 C cooling DB, 21.1 C MCWB, 12.0 K range, 3.7 C heating DB, 337 m.
    PickCity(d, "United States", "Arizona", "Phoenix");
    EXPECT_EQ(d.Text("txtSummerDB"), Format(FFromC(43.4), "##0.0"));
    EXPECT_EQ(d.Text("txtSummerWB"), Format(FFromC(21.1), "##0.0"));
    EXPECT_EQ(d.Text("txtDailyRange"), Format(12.0 * 1.8, "##0.0"));
    EXPECT_EQ(d.Text("txtWinterDB"), Format(FFromC(3.7), "##0.0"));
    EXPECT_EQ(d.Text("txtDesElevation"), Format(FtFromM(337), "####0.0"));
    EXPECT_EQ(d.Text("txtDesLatitude"), "33.5");
    EXPECT_EQ(d.Text("txtDesLongitude"), "112.0") << "west positive";
    EXPECT_EQ(d.Text("txtTimeZone"), "-7.0");
    EXPECT_EQ(d.Text("txtDataSource"),
              "ASHRAE Handbook - Fundamentals (2009), climatic design conditions");
    EXPECT_EQ(f.WthIO().CityName(), "Phoenix");
    EXPECT_EQ(f.WthIO().LocationName(), "Arizona");
    EXPECT_NEAR(f.WthIO().SummerDesignDB(), FFromC(43.4), 1e-4);
    EXPECT_EQ(f.Caption(), "Weather Properties - [Phoenix]");
    // A typed city is user-defined, in a location of the list.
    EXPECT_EQ(f.WthIO().DataSourceId(), 2);
    d.Paste("cmbCity", "My Town");
    EXPECT_EQ(f.WthIO().DataSourceId(), 1);
    EXPECT_EQ(d.Text("txtDataSource"), "User-defined");
    d.Click("cmdOK");
    EXPECT_FALSE(f.IsLoaded());
    // Reopened, the typed city shows as text in its location.
    OpenEditor();
    FormDriver again = Ed();
    EXPECT_EQ(again.Text("cmbLocation"), "Arizona");
    EXPECT_EQ(again.Text("cmbCity"), "My Town");
    EXPECT_EQ(again.Text("cmbRegion"), "United States");
}

TEST_F(WeatherEditorTest, SiUnitsShowAndTakeNistConversions) {
    UseSI();
    frmWeather& f = OpenEditor();
    FormDriver d = Ed();
    PickCity(d, "United States", "Arizona", "Phoenix");
    EXPECT_EQ(d.Text("txtSummerDB"), "43.4");
    EXPECT_EQ(d.Text("txtDesElevation"), "337.0");
    EXPECT_EQ(d.Text("txtDailyRange"), "12.0");
    EXPECT_EQ(d.Text("txtDesLatitude"), "33.5") << "latitude is not converted";
    Type(d, "txtDesElevation", "1000");
    EXPECT_NEAR(f.WthIO().Elevation(), FtFromM(1000), 1e-2);
    Type(d, "txtSummerDB", "35");
    EXPECT_NEAR(f.WthIO().SummerDesignDB(), FFromC(35), 1e-4);
    // Design solar gains: W/m2 = Btu/h.ft2 x 3.154591 (NIST SP 811).
    d.SelectTab("SSTab1", 2);
    EXPECT_EQ(d.Caption("lblBTUHrFt2"), "W/m²");
    const double gain = f.WthIO().MaxSolarHeatGain(17, 7);
    EXPECT_EQ(d.GridCell("grdDesignSolar", 6, 16), Format(gain * 3.154591, "##0.0"));
}

// Sites on either side of the date line and on the Greenwich meridian take their own time
// zones: Apia (Samoa, 171.8 W) keeps UTC+13 (the 195th meridian east), Kiritimati (Line
// Islands, 157.4 W) UTC+14, London UTC 0. In Apia the sun crosses the meridian 4 minutes per
// degree after noon on the clock for the 6.8 degrees the site lies west of its meridian
// (165 W), plus the equation of time (-6.2 min on 21 July): 12:33.4.
TEST_F(WeatherEditorTest, TimeZonesFromUtcMinus12ToPlus14AndGreenwichWithoutASign) {
    struct Case {
        const char* longitude;
        const char* typed;
        bool accepted;
        float meridian;  // stored, degrees west
        const char* shown;
    } cases[] = {
        {"171.8", "13", true, -195.0f, "13.0"},  {"157.4", "14", true, -210.0f, "14.0"},
        {"0.1", "0", true, 0.0f, "0.0"},         {"0.1", "-0", true, 0.0f, "0.0"},
        {"177.4", "-12", true, 180.0f, "-12.0"}, {"157.4", "14.5", false, 0.0f, ""},
    };
    SaveWeatherFromTheList(PickPhoenix);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " at " + c.longitude);
        frmWeather& f = OpenEditor();
        FormDriver d = Ed();
        Type(d, "txtDesLongitude", c.longitude);
        Type(d, "txtTimeZone", c.typed);
        EXPECT_EQ(d.IsRed("txtTimeZone"), !c.accepted);
        if (!c.accepted) {
            Boxes().Expect(
                "Validation Error(s).  You must correct all data highlighted in red before "
                "exiting.");
            d.Click("cmdOK");
            ASSERT_TRUE(f.IsLoaded());
            d.Click("cmdCancel");
            continue;
        }
        EXPECT_EQ(d.Text("txtTimeZone"), c.shown);
        d.Click("cmdOK");
        ASSERT_FALSE(f.IsLoaded());
        auto w = SavedWeather();
        EXPECT_FLOAT_EQ(w->TimeZone(), c.meridian);
        if (c.meridian == 0.0f) {
            EXPECT_FALSE(std::signbit(w->TimeZone())) << "stored as -0";
        }
        FormDriver e = (OpenEditor(), Ed());
        EXPECT_EQ(e.Text("txtTimeZone"), c.shown) << "reopened";
        e.Click("cmdCancel");
        if (c.meridian == -195.0f) {
            w->RecalcDesignSolar();
            const double noon =
                12.0 + 6.2 / 60.0 + (171.8 - 165.0) / 15.0 + (w->DaylightSavingInMonth(7) ? 1 : 0);
            EXPECT_NEAR(JulySolarNoon(*w), noon, 5.0 / 60.0);
        }
    }
}

TEST_F(WeatherEditorTest, InvalidInputIsRedHoldsTabZeroAndSavesNothing) {
    SaveWeatherFromTheList(PickPhoenix);
    const std::string design = Bytes(env.designFile);
    frmWeather& f = OpenEditor();
    FormDriver d = Ed();
    Type(d, "txtDesLatitude", "100");
    EXPECT_TRUE(d.IsRed("txtDesLatitude"));
    Boxes().Expect("You must correct all data highlighted in red before you can continue.");
    d.SelectTab("SSTab1", 1);
    EXPECT_EQ(f.SSTab1->Tab(), 0);
    ExpectOkRefusedAndNothingSaved(d, f, design);
    // A summer WB above summer DB - 0.5 F is refused; equal winter WB and DB pass.
    Type(d, "txtDesLatitude", "40");
    Type(d, "txtSummerDB", "95");
    Type(d, "txtSummerWB", "95");
    EXPECT_TRUE(d.IsRed("txtSummerWB"));
    Type(d, "txtSummerWB", "94.5");
    EXPECT_FALSE(d.IsRed("txtSummerWB"));
    Type(d, "txtWinterDB", "20");
    Type(d, "txtWinterWB", "20");
    EXPECT_FALSE(d.IsRed("txtWinterWB"));
    Type(d, "txtWinterDB", "90");
    EXPECT_TRUE(d.IsRed("txtWinterDB")) << "above summer DB - 10 F";
}

// OK over one refused design parameter: each ranged box of each rule the editor declares is
// typed beyond its limit in an editor opened afresh and OK pressed; the editor stays open
// with the focus on the first refused field, shown, and no project file changes.
TEST_F(WeatherEditorTest, EveryRangedFieldOfEveryRuleRefusedKeepsTheEditorOpenAtIt) {
    SaveWeatherFromTheList(PickPhoenix);
    const std::vector<std::string> files = WeatherFiles();
    const std::vector<std::string> before = WeatherFileBytes();
    Boxes().AcceptUnscripted(true);
    const std::vector<qzt::testing::RuleBox> boxes = qzt::testing::RangedBoxesOfRules(OpenEditor());
    Ed().Click("cmdCancel");
    // Every design parameter of a fixed range (the wet bulbs and the winter dry bulb take
    // their limits from another box, not from their tags).
    EXPECT_EQ(boxes.size(), 9u);
    for (const qzt::testing::RuleBox& box : boxes) {
        SCOPED_TRACE(box.Where());
        frmWeather& f = OpenEditor();
        EXPECT_EQ(qzt::testing::OkRefusedAtTheFirstRefusedField(f, box), "");
        Ed().Click("cmdCancel");
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(Bytes(files[i]), before[i]) << files[i];
    }
}

// Text that is no number is refused, never stored as 0: it stays as typed, red, with its
// message on the box, and OK says so and saves nothing.
TEST_F(WeatherEditorTest, LettersInANumberBoxAreRefusedAndNeverStored) {
    SaveWeatherFromTheList(PickPhoenix);
    const std::string design = Bytes(env.designFile);
    frmWeather& f = OpenEditor();
    FormDriver d = Ed();
    const float latitude = f.WthIO().Latitude();
    for (const char* bad : {"abc", "12,5", "3.4.5"}) {
        SCOPED_TRACE(bad);
        d.Paste("txtDesLatitude", bad);  // all at once: no number on the way
        EXPECT_TRUE(d.IsRed("txtDesLatitude")) << "marked at once";
        d.Focus("cmbCity");
        EXPECT_EQ(d.Text("txtDesLatitude"), bad) << "not rewritten as a number";
        EXPECT_TRUE(d.IsRed("txtDesLatitude"));
        EXPECT_EQ(f.txtDesLatitude->ToolTipText(),
                  "Numeric Input Required.  Maximum: 90.0, Minimum: -90.0");
        EXPECT_FLOAT_EQ(f.WthIO().Latitude(), latitude) << "never stored";
        ExpectOkRefusedAndNothingSaved(d, f, design);
    }
    Type(d, "txtDesLatitude", "41.5");
    EXPECT_FALSE(d.IsRed("txtDesLatitude"));
    EXPECT_EQ(f.txtDesLatitude->ToolTipText(), "Maximum: 90.0, Minimum: -90.0");
    EXPECT_FLOAT_EQ(f.WthIO().Latitude(), 41.5f);
}

// A box's or a grid's limits are shown in the editor's own status bar, where the user of the
// dialog sees them, as well as in the main window's, which lies behind the dialog (they were
// only there).
TEST_F(WeatherEditorTest, LimitsAreShownInTheEditorsOwnStatusBar) {
    frmWeather& f = OpenEditor();
    FormDriver d = Ed();
    auto* own = dynamic_cast<forms::StatusBar*>(f.Find("StatusBar1"));
    ASSERT_NE(own, nullptr) << "the editor has no status bar";
    EXPECT_EQ(own->Align(), forms::vbAlignBottom);
    EXPECT_GE(own->Top(), f.cmdOK->Top() + f.cmdOK->Height()) << "it lies over the buttons";
    d.Focus("txtDesLatitude");
    EXPECT_EQ(own->Panel(1).Text, "Maximum: 90.0, Minimum: -90.0");
    // The maximum and minimum daily temperatures of the Design Temperatures tab.
    d.SelectTab("SSTab1", 1);
    d.Focus("grdDTMaxMin");
    const std::string limits = own->Panel(1).Text;
    EXPECT_EQ(limits.rfind("Maximum: ", 0), 0u) << limits;
    EXPECT_NE(limits, "Maximum: 90.0, Minimum: -90.0") << "the box's limits stayed";
    EXPECT_EQ(Main().StatusBar1.Panel(1).Text, limits);
    d.Click("cmdCancel");
}

// Typed into the location box, a location replaces the one shown (no "ArizonaIllinois"),
// and a name of the list takes that entry with its cities.
TEST_F(WeatherEditorTest, ALocationTypedReplacesTheOneShownAndTakesItsEntry) {
    frmWeather& f = OpenEditor();
    FormDriver d = Ed();
    PickPhoenix(d);
    d.Focus("cmbCity");
    d.Type("cmbLocation", "Illinois");
    EXPECT_EQ(d.Text("cmbLocation"), "Illinois");
    d.Tab();  // the name is taken as the box is left
    ASSERT_GE(f.cmbLocation->ListIndex(), 0) << "the typed name did not take its entry";
    EXPECT_EQ(f.cmbLocation->List(f.cmbLocation->ListIndex()), "Illinois");
    // The city list is Illinois's now, not Arizona's.
    const auto cities = d.ListContents("cmbCity");
    EXPECT_FALSE(cities.empty());
    EXPECT_EQ(std::find(cities.begin(), cities.end(), "Phoenix"), cities.end())
        << "the cities are still Arizona's";
    d.Click("cmdCancel");
}

// The location is one of its region's: a name the region has no location of, typed into
// the box (keyed in, or over a location the box completed the first letters to, as the
// program's view does), is refused when the box is left: the location and city shown
// before are back, with the city's design data, and the user is told.
TEST_F(WeatherEditorTest, ALocationTheRegionHasNotIsRefusedAndTheCityStays) {
    struct Case {
        const char* how;
        const char* completedTo;  // what the first letters completed to, "" none
        const char* typed;
    };
    for (const Case& c :
         {Case{"keyed in", "", "Atlantis"}, Case{"over a completion", "Indiana", "Atlantis"},
          Case{"another region's", "", "Manitoba"}}) {
        SCOPED_TRACE(c.how);
        frmWeather& f = OpenEditor();
        FormDriver d = Ed();
        Boxes().AcceptUnscripted(true);
        PickCity(d, "United States", "Illinois", "Chicago O'Hare");
        const std::size_t told = Boxes().History().size();
        d.Focus("cmbLocation");
        if (*c.completedTo) d.Paste("cmbLocation", c.completedTo);
        d.EnterText("cmbLocation", c.typed);
        d.Tab();
        EXPECT_EQ(d.Text("cmbLocation"), "Illinois");
        EXPECT_EQ(d.Text("cmbCity"), "Chicago O'Hare");
        ExpectChicagoOHaresDesignData(d);
        EXPECT_EQ(f.WthIO().LocationName(), "Illinois");
        EXPECT_EQ(f.WthIO().CityName(), "Chicago O'Hare");
        ASSERT_GT(Boxes().History().size(), told) << "nothing told";
        EXPECT_EQ(Boxes().History().back().prompt,
                  "Choose one of the locations listed for the region.");
        d.Click("cmdCancel");
        ASSERT_FALSE(f.IsLoaded());
    }
}

// Region, location and city typed by their full names, each taken with Tab, are the
// handbook's entries with the city's own data, never a user-defined city holding another's.
TEST_F(WeatherEditorTest, ACityTypedByItsNamesIsThatCityWithItsData) {
    frmWeather& f = OpenEditor();
    FormDriver d = Ed();
    // Another region shown first, its last entry: typing starts away from the one wanted.
    d.SelectIndex("cmbRegion", f.cmbRegion->ListCount() - 1);
    ASSERT_NE(d.Text("cmbRegion"), "United States");
    for (const auto& [box, name] :
         {std::pair{"cmbRegion", "United States"}, std::pair{"cmbLocation", "Illinois"},
          std::pair{"cmbCity", "Chicago O'Hare"}}) {
        d.Focus(box);
        auto& list = d.Get<forms::ComboBox>(box);
        list.SetSelStart(0);
        list.SetSelLength(static_cast<int>(list.Text().size()));
        ui->Host().AdvanceClock(2 * forms::kTypingIntervalMs);
        d.Type(box, name);
        d.Tab();
        EXPECT_EQ(d.Text(box), name);
        ASSERT_GE(list.ListIndex(), 0) << box << ": \"" << name << "\" took no entry";
        EXPECT_EQ(list.List(list.ListIndex()), name);
    }
    ExpectChicagoOHaresDesignData(d);
    EXPECT_EQ(f.WthIO().CityName(), "Chicago O'Hare");
    EXPECT_EQ(f.WthIO().LocationName(), "Illinois");
    d.Click("cmdCancel");
}

// A location or a city typed and taken with Enter is that entry with its data, and Enter
// does only that: the editor stays open on it (its data not painted for a frame before the
// window goes); the next Enter presses OK.
TEST_F(WeatherEditorTest, ANameTakenWithEnterInTheLocationOrCityBoxIsThatEntryAndTheEditorStays) {
    frmWeather& f = OpenEditor();
    FormDriver d = Ed();
    d.SelectIndex("cmbRegion", f.cmbRegion->ListCount() - 1);
    for (const auto& [box, name] :
         {std::pair{"cmbRegion", "United States"}, std::pair{"cmbLocation", "Minnesota"},
          std::pair{"cmbLocation", "Illinois"}, std::pair{"cmbCity", "Chicago O'Hare"}}) {
        SCOPED_TRACE(box);
        ui->Host().AdvanceClock(2 * forms::kTypingIntervalMs);
        d.EnterText(box, name);
        d.Enter();
        ASSERT_TRUE(f.IsLoaded()) << "Enter after \"" << name << "\" closed the editor";
        EXPECT_EQ(d.Focused(), box);
        auto& list = d.Get<forms::ComboBox>(box);
        EXPECT_EQ(d.Text(box), name);
        ASSERT_GE(list.ListIndex(), 0);
        EXPECT_EQ(list.List(list.ListIndex()), name);
    }
    ExpectChicagoOHaresDesignData(d);
    d.Enter();
    EXPECT_FALSE(f.IsLoaded()) << "the second Enter presses OK";
}

// Tab into the location or the city box selects its text: a name typed replaces the one
// shown ("Illinois", never "ArizonaIllinois"), and is that entry with its data.
TEST_F(WeatherEditorTest, TabIntoTheLocationOrCityBoxSelectsItsTextAndANameTypedReplacesIt) {
    frmWeather& f = OpenEditor();
    FormDriver d = Ed();
    PickPhoenix(d);
    d.Focus("cmbRegion");
    for (const auto& [box, name] :
         {std::pair{"cmbLocation", "Illinois"}, std::pair{"cmbCity", "Chicago O'Hare"}}) {
        SCOPED_TRACE(box);
        d.Tab();
        ASSERT_EQ(d.Focused(), box);
        auto& list = d.Get<forms::ComboBox>(box);
        EXPECT_EQ(list.SelStart(), 0);
        EXPECT_EQ(list.SelLength(), static_cast<int>(list.Text().size()));
        ui->Host().AdvanceClock(2 * forms::kTypingIntervalMs);
        d.Type(box, name);
        EXPECT_EQ(d.Text(box), name);
    }
    d.Tab();
    EXPECT_EQ(f.WthIO().LocationName(), "Illinois");
    EXPECT_EQ(f.WthIO().CityName(), "Chicago O'Hare");
    EXPECT_EQ(d.Text("txtDataSource"),
              "ASHRAE Handbook - Fundamentals (2009), climatic design conditions");
    d.Click("cmdCancel");
}

// A grid puts a refused value back without a box or an outline: its status bar says what was
// refused and gives the limits, where the user of the dialog looks.
TEST_F(WeatherEditorTest, AGridRefusalIsSaidInTheStatusBarWithItsLimits) {
    frmWeather& f = OpenEditor();
    FormDriver d = Ed();
    auto* own = dynamic_cast<forms::StatusBar*>(f.Find("StatusBar1"));
    ASSERT_NE(own, nullptr);
    struct Case {
        int tab;
        const char* grid;
        int row, column;
        const char* typed;
        const char* said;
    };
    for (const Case& c : {Case{1, "grdDTMaxMin", 1, 1, "999", "999 is out of range"},
                          Case{1, "grdDTMaxMin", 1, 1, "warm", "Numeric input required"},
                          Case{2, "grdMultipliers", 0, 0, "99", "99 is out of range"}}) {
        SCOPED_TRACE(std::string(c.grid) + " " + c.typed);
        d.SelectTab("SSTab1", c.tab);
        d.Focus(c.grid);
        const std::string before = d.GridCell(c.grid, c.row, c.column);
        EXPECT_FALSE(d.EditCell(c.grid, c.row, c.column, c.typed));
        EXPECT_EQ(d.GridCell(c.grid, c.row, c.column), before) << "the old value is back";
        const std::string text = own->Panel(1).Text;
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
        EXPECT_NE(text.find("previous value was kept"), std::string::npos) << text;
        EXPECT_NE(text.find("Maximum: "), std::string::npos) << text;
        if (c.tab == 2) {
            EXPECT_NE(text.find("Maximum: 2.00"), std::string::npos) << text;
        }
    }
    d.Click("cmdCancel");
}

TEST_F(WeatherEditorTest, DaylightSavingDaysAreBoundedAndSoilConductivityAddsNoBit) {
    frmWeather& f = OpenEditor();
    FormDriver d = Ed();
    PickPhoenix(d);
    d.Check("optDST", true, 0);
    d.SelectIndex("cmbDSTMonth", 8, 1);  // September
    d.EnterText("txtDSTDay", "31", 1);
    d.Focus("txtDesLatitude");
    EXPECT_EQ(d.Text("txtDSTDay", 1), "30");
    EXPECT_EQ(f.WthIO().DstEndDay(), 30);
    d.EnterText("txtDSTDay", "0", 0);
    d.Focus("txtDesLatitude");
    EXPECT_EQ(d.Text("txtDSTDay", 0), "1");
    d.SelectTab("SSTab1", 1);  // applies the pending bits
    d.SelectTab("SSTab1", 0);
    EXPECT_EQ(f.TabState(0), kTabShown);
    Type(d, "txtSoilConductivity", "1.2");
    EXPECT_EQ(f.TabState(0), kTabShown) << "no pending recalculation";
    d.Check("optDST", true, 1);
    EXPECT_FALSE(f.WthIO().UseDaylightSaving());
    EXPECT_FALSE(d.Enabled("cmbDSTMonth", 0));
    d.SelectIndex("cmbDesClgMonth", 10, 0);
    d.SelectIndex("cmbDesClgMonth", 1, 1);
    EXPECT_EQ(f.WthIO().FirstDesignMonth(), 11);
    EXPECT_EQ(f.WthIO().LastDesignMonth(), 2);
}

TEST_F(WeatherEditorTest, ElevationSetsThePressureAndOutOfRangeIsTrapped) {
    frmWeather& f = OpenEditor();
    FormDriver d = Ed();
    Type(d, "txtDesElevation", "5000");
    // Standard atmosphere, worked by hand: 14.696 (1 - 6.8754e-6 * 5000)^5.2559 = 12.228 psia.
    EXPECT_NEAR(f.GetBarometer(), 14.696 * std::pow(1 - 6.8754e-6 * 5000, 5.2559), 1e-3);
    EXPECT_NEAR(f.GetBarometer(), 12.23, 0.005);
    // Pasted in one edit: beyond the weather object's and the standard atmosphere's range.
    d.Paste("txtDesElevation", "40000");
    d.Focus("txtDesLatitude");
    EXPECT_TRUE(d.IsRed("txtDesElevation"));
    EXPECT_NEAR(f.GetBarometer(), 12.23, 0.005) << "the pressure stays as it was";
}

TEST_F(WeatherEditorTest, GridRulesCorrectTheirRowsAndKeepMonthAndHourConsistent) {
    frmWeather& f = OpenEditor();
    FormDriver d = Ed();
    d.SelectTab("SSTab1", 1);
    items::WeatherData& w = f.WthIO();
    // Rule 3: a maximum dry bulb below the maximum wet bulb pulls the wet bulbs down.
    d.Focus("grdDTMaxMin");
    ASSERT_TRUE(d.EditCell("grdDTMaxMin", 0, 1, "70"));
    EXPECT_DOUBLE_EQ(std::stod(d.GridCell("grdDTMaxMin", 0, 3)), 70.0);
    EXPECT_FLOAT_EQ(w.MaxCoolingDB(1), 70.0f);
    EXPECT_FLOAT_EQ(w.MaxCoolingWB(1), 70.0f);
    EXPECT_LE(w.MinCoolingDB(1), 70.0f);
    EXPECT_FLOAT_EQ(w.DesignDryBulb(1, 15), 70.0f) << "the design day was regenerated";
    EXPECT_FALSE(d.EditCell("grdDTMaxMin", 0, 1, "141")) << "above 140 F";
    // Rule 1: a dry bulb typed below the hour's wet bulb lowers the wet bulb to it.
    d.Focus("grdDesignTemps");
    ASSERT_TRUE(d.EditCell("grdDesignTemps", 5, 13, "50"));  // July, hour 6
    EXPECT_DOUBLE_EQ(std::stod(d.GridCell("grdDesignTemps", 5, 14)), 50.0);
    d.SelectCell("grdDesignTemps", 6, 13);  // the row is written
    EXPECT_FLOAT_EQ(w.DesignDryBulb(7, 6), 50.0f);
    EXPECT_NEAR(Psychrometrics().WetBulb(w.BarometricPressure(), 50.0, w.DesignHumidityRatio(7, 6)),
                50.0, 0.05);
    EXPECT_FLOAT_EQ(w.MinCoolingDB(7), 50.0f) << "the new lowest hour of the month";
    EXPECT_FALSE(d.EditCell("grdDesignTemps", 6, 14, "200")) << "wet bulb above its dry bulb";
    // Multipliers: 0.05 to 2; 0.5 halves the month's gains shown.
    d.SelectTab("SSTab1", 2);
    const std::string before = d.GridCell("grdDesignSolar", 6, 8);
    d.Focus("grdMultipliers");
    EXPECT_FALSE(d.EditCell("grdMultipliers", 6, 0, "0.04"));
    EXPECT_FALSE(d.EditCell("grdMultipliers", 6, 0, "2.01"));
    ASSERT_TRUE(d.EditCell("grdMultipliers", 6, 0, "0.5"));
    d.SelectCell("grdMultipliers", 0, 0);
    EXPECT_FLOAT_EQ(w.SolarMultiplier(7), 0.5f);
    EXPECT_EQ(d.GridCell("grdDesignSolar", 6, 8), Format(w.MaxSolarHeatGain(9, 7) * 0.5f, "##0.0"));
    EXPECT_NE(d.GridCell("grdDesignSolar", 6, 8), before);
    EXPECT_EQ(d.GridCell("grdDesignSolar", 5, 8), Format(w.MaxSolarHeatGain(9, 6), "##0.0"));
}

TEST_F(WeatherEditorTest, HolidaysAreListedInDateOrderAndDaySixtyIsTheFirstOfMarch) {
    frmWeather& f = OpenEditor();
    FormDriver d = Ed();
    d.SelectTab("SSTab1", 3);
    EXPECT_EQ(d.Text("txtSimCity"), "NONE");
    d.Click("cmdNext");
    d.Click("cmdNext");  // March
    d.Focus("picCalendar");
    d.KeyCode("picCalendar", 13);  // toggles the selected day, 1 March
    EXPECT_EQ(d.ListContents("lstHolidays"), std::vector<std::string>{"1 March"});
    EXPECT_TRUE(f.WthIO().IsHoliday(60));
    d.Click("cmdPrev");
    d.Click("cmdPrev");  // January
    d.Focus("picCalendar");
    d.KeyCode("picCalendar", 13);
    EXPECT_EQ(d.ListContents("lstHolidays"), (std::vector<std::string>{"1 January", "1 March"}));
    d.KeyCode("picCalendar", 13);  // off again
    EXPECT_FALSE(f.WthIO().IsHoliday(1));
    EXPECT_EQ(f.HolidayDays(), std::vector<int>{60});
    d.Select("cmbJan1Day", "Wednesday");
    d.Click("cmdOK");
    auto w = SavedWeather();
    EXPECT_EQ(w->JanFirstDay(), 3);
    EXPECT_TRUE(w->IsHoliday(60));
    EXPECT_FALSE(w->IsHoliday(1));
}

TEST_F(WeatherEditorTest, AFailedSaveKeepsTheEditorOpenWithItsEdits) {
    frmWeather& f = OpenEditor();
    FormDriver d = Ed();
    PickPhoenix(d);
    Type(d, "txtDesLatitude", "33");
    bool fail = true;
    f.WthIO().SetSaveFaultHook([&](items::SaveStage) {
        if (fail) Raise(errPathFileAccess, "disk full", "test");
    });
    state->g_obPDS->AppDirty(false);
    // Both parts fail: each raises its error event, then the editor says so once.
    Boxes().Expect("The following error condition occurred:");
    Boxes().Expect("The following error condition occurred:");
    Boxes().Expect("there was a problem saving the weather data");
    d.Click("cmdOK");
    EXPECT_TRUE(f.IsLoaded()) << "the editor stays open";
    EXPECT_EQ(d.Text("txtDesLatitude"), "33.0");
    EXPECT_FLOAT_EQ(f.WthIO().Latitude(), 33.0f);
    fail = false;
    d.Click("cmdOK");
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_TRUE(state->g_obPDS->AppDirty());
    EXPECT_FLOAT_EQ(SavedWeather()->Latitude(), 33.0f);
}

TEST_F(WeatherEditorTest, AFailedRecalculationIsReportedKeptAndNothingIsSaved) {
    SaveWeatherFromTheList(PickPhoenix);
    const std::string design = Bytes(env.designFile);
    // A damaged hourly weather file: the simulation recalculation fails.
    { std::ofstream(env.hourlyFile, std::ios::binary) << "not a weather file"; }
    frmWeather& f = OpenEditor();
    FormDriver d = Ed();
    Type(d, "txtGrdReflect", "0.3");
    Boxes().Expect("The following error condition occurred:");
    Boxes().Expect("could not be recalculated; nothing was saved");
    d.Click("cmdOK");
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_TRUE(f.TabState(0) & kPendSimWeather) << "the bit stays pending";
    EXPECT_EQ(Bytes(env.designFile), design);
    d.Click("cmdCancel");
}

TEST_F(WeatherEditorTest, ChangeCityReplacesTheHourlyFileAndShowsAFreshEditor) {
    std::string sample;
    for (const auto& e : fs::directory_iterator(env.weatherFolder))
        if (e.path().extension() == ".hw1") sample = e.path().string();
    ASSERT_FALSE(sample.empty());
    const std::string bad = base + "/bad.hw1";
    { std::ofstream(bad) << "junk"; }
    int opened = 0;
    std::vector<std::string> initDirs;
    // The main window's slot over this test's environment, whose pauses are counted.
    state->plugins.weatherEditor = [this](forms::Form& owner) {
        return ShowWeatherEditor(env, owner);
    };
    ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& c, forms::CommonDialogKind) {
        initDirs.push_back(c.InitDir);
        c.FileName = bad;  // refused, said so, and the dialog opens again
        return true;
    });
    Boxes().Expect(bad + " is not a weather file this program can read.");
    ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& c, forms::CommonDialogKind) {
        initDirs.push_back(c.InitDir);
        c.FileName = sample;
        return true;
    });
    ui->OnModal("frmWeather", [&](FormDriver& d) {
        ++opened;
        if (opened == 1) {
            PickPhoenix(d);
            Type(d, "txtDesLatitude", "41");
            d.SelectTab("SSTab1", 3);
            d.Click("cmdBrowse");
            EXPECT_FALSE(d.form().IsLoaded()) << "the editor is rebuilt";
            return;
        }
        EXPECT_EQ(d.Get<forms::TabbedDialog>("SSTab1").Tab(), 3)
            << "the rebuilt editor stays on the simulation tab";
        EXPECT_EQ(d.Text("txtDesLatitude"), "41.0") << "saved before the file was changed";
        EXPECT_NE(d.Text("txtSimCity"), "NONE");
        d.Click("cmdCancel");
    });
    qzt::OpenCategoryItem(*state, "Weat1", false);
    EXPECT_EQ(opened, 2);
    ASSERT_EQ(initDirs.size(), 2u);
    EXPECT_EQ(initDirs[0], env.weatherFolder);
    EXPECT_EQ(initDirs[1], base) << "the dialog remembers the folder of the last file";
    EXPECT_EQ(Bytes(env.hourlyFile), Bytes(sample));
    EXPECT_EQ(pausedSeconds, 13.0) << "the pauses go through the injected pause";
    auto w = SavedWeather();
    EXPECT_TRUE(w->SimCitySelected());
    EXPECT_FALSE(fs::exists(env.hourlyFile + ".new"));
}

TEST_F(WeatherEditorTest, ChangeCityOnTheProjectsOwnFileOrAFailedReplaceKeepsTheFile) {
    std::string sample;
    for (const auto& e : fs::directory_iterator(env.weatherFolder))
        if (e.path().extension() == ".hw1") sample = e.path().string();
    fs::copy_file(sample, env.hourlyFile, fs::copy_options::overwrite_existing);
    const std::string original = Bytes(env.hourlyFile);
    // The project's own hourly file chosen: it stays intact and the change goes through.
    ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& c, forms::CommonDialogKind) {
        c.FileName = env.hourlyFile;
        return true;
    });
    frmWeather& f = OpenEditor();
    FormDriver d = Ed();
    PickPhoenix(d);
    d.SelectTab("SSTab1", 3);
    d.Click("cmdBrowse");
    EXPECT_TRUE(f.ReloadRequested());
    EXPECT_EQ(Bytes(env.hourlyFile), original);

    // A replacement that cannot be put in place: reported, no success, editor back.
    const std::string other = base + "/other.hw1";
    fs::copy_file(sample, other);
    fs::remove(env.hourlyFile);
    fs::create_directories(env.hourlyFile + "/blocker");  // a folder in the file's place
    ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& c, forms::CommonDialogKind) {
        c.FileName = other;
        return true;
    });
    frmWeather& g = OpenEditor();
    FormDriver e = Ed();
    EXPECT_EQ(e.Get<forms::TabbedDialog>("SSTab1").Tab(), 3) << "rebuilt on the simulation tab";
    e.SelectTab("SSTab1", 0);
    PickPhoenix(e);
    e.SelectTab("SSTab1", 3);
    Boxes().Expect("Unable to open city file");
    e.Click("cmdBrowse");
    EXPECT_TRUE(g.IsLoaded());
    EXPECT_TRUE(g.Enabled());
    EXPECT_FALSE(g.ReloadRequested());
    EXPECT_TRUE(fs::is_directory(env.hourlyFile));
    EXPECT_FALSE(fs::exists(env.hourlyFile + ".new"));
    fs::remove_all(env.hourlyFile);
}

namespace {
// A synthetic year of `city` written as "<folder>/<city>.hw1"; its path.
std::string WriteSyntheticYear(const std::string& folder, const std::string& city) {
    const weather::SyntheticClimate climate = weather::DesignClimate(city.c_str(), 91, 74, 18, 5);
    const std::string path = folder + "/" + city + ".hw1";
    items::WriteSimWeatherFile(path, climate.site, weather::MakeSyntheticWeatherYear(climate));
    return path;
}

// The index refuses to store `city` as the simulation weather (as a full disk would).
void RefuseSavingCity(const std::string& indexDb, const std::string& city) {
    for (const char* when : {"INSERT", "UPDATE"})
        db::testing::ExecSql(indexDb, std::string("CREATE TRIGGER refuse") + when + city +
                                          " BEFORE " + when +
                                          " ON SimWeatherIndex WHEN NEW.szSimCityName LIKE '" +
                                          city + "%' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
}
}  // namespace

// A new simulation weather whose save fails (here the index refuses its row) leaves the
// project's earlier hourly file in place, with the results calculated from it: the new file
// never stands beside results shown current.
TEST_F(WeatherEditorTest, AChangeOfWeatherWhoseSaveFailsPutsTheOldFileBack) {
    std::string sample;
    for (const auto& e : fs::directory_iterator(env.weatherFolder))
        if (e.path().extension() == ".hw1") sample = e.path().string();
    fs::copy_file(sample, env.hourlyFile, fs::copy_options::overwrite_existing);
    const std::string original = Bytes(env.hourlyFile);
    const std::string other = WriteSyntheticYear(base, "Testville");
    ASSERT_NE(Bytes(other), original);
    RefuseSavingCity(env.indexDb, "Testville");
    ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& c, forms::CommonDialogKind) {
        c.FileName = other;
        return true;
    });
    frmWeather& f = OpenEditor();
    FormDriver d = Ed();
    PickPhoenix(d);
    d.SelectTab("SSTab1", 3);
    Boxes().Expect("The following error condition occurred:");  // the save's own report
    Boxes().Expect("Unable to open city file");
    d.Click("cmdBrowse");
    Boxes().VerifyAllShown();
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_FALSE(f.ReloadRequested());
    EXPECT_EQ(Bytes(env.hourlyFile), original) << "the new weather stayed without its save";
    EXPECT_FALSE(fs::exists(env.hourlyFile + ".old"));
    EXPECT_FALSE(fs::exists(env.hourlyFile + ".new"));
    d.Click("cmdCancel");
}

// The user's own files beside the project's weather file, named as an import would name its
// copies ("<file>.new", "<file>.old", the staged shape), stay byte for byte through a change
// of city that succeeds and one whose save fails; the import leaves nothing of its own.
TEST_F(WeatherEditorTest, AChangeOfWeatherLeavesTheUsersFilesBesideItsFile) {
    std::string sample;
    for (const auto& e : fs::directory_iterator(env.weatherFolder))
        if (e.path().extension() == ".hw1") sample = e.path().string();
    const fs::path folder = fs::path(env.hourlyFile).parent_path();
    const std::string name = fs::path(env.hourlyFile).filename().string();
    const std::vector<std::string> userNames = {name + ".new", name + ".old",
                                                ".~" + name + "-draft1", ".~" + name + "-abc123"};
    // The names an import's copies could take (hidden ones, and the weather file's name with
    // more after it), with their bytes: the project's own files change with the save.
    auto listing = [&] {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string n = e.path().filename().string();
            if (!n.starts_with(".") && (!n.starts_with(name) || n == name)) continue;
            const bool users = std::find(userNames.begin(), userNames.end(), n) != userNames.end();
            files[n] = users ? Bytes(e.path().string()) : std::string("not the user's");
        }
        return files;
    };
    for (const bool saveFails : {false, true}) {
        SCOPED_TRACE(saveFails ? "the save fails" : "the save succeeds");
        fs::copy_file(sample, env.hourlyFile, fs::copy_options::overwrite_existing);
        const std::string original = Bytes(env.hourlyFile);
        for (const std::string& n : userNames)
            std::ofstream(folder / n, std::ios::binary) << "the user's own " << n;
        const auto before = listing();
        const std::string city = saveFails ? "Failville" : "Testville";
        const std::string other = WriteSyntheticYear(base, city);
        if (saveFails) RefuseSavingCity(env.indexDb, city);
        ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& c, forms::CommonDialogKind) {
            c.FileName = other;
            return true;
        });
        frmWeather& f = OpenEditor();
        FormDriver d = Ed();
        d.SelectTab("SSTab1", 0);
        PickPhoenix(d);
        d.SelectTab("SSTab1", 3);
        if (saveFails) {
            Boxes().Expect("The following error condition occurred:");
            Boxes().Expect("Unable to open city file");
        }
        d.Click("cmdBrowse");
        Boxes().VerifyAllShown();
        EXPECT_EQ(Bytes(env.hourlyFile), saveFails ? original : Bytes(other));
        const auto after = listing();
        std::string changed;
        for (const auto& [n, b] : after)
            if (!before.count(n) || before.at(n) != b) changed += " +" + n;
        for (const auto& [n, b] : before)
            if (!after.count(n)) changed += " -" + n;
        EXPECT_EQ(changed, "") << "the user's files stay, and nothing is left beside them";
        if (f.IsLoaded()) Ed().Click("cmdCancel");
    }
}

// The measured Chicago O'Hare year kept with the sources, as a plain EPW file in `folder`.
std::string ChicagoEpw(const std::string& folder) {
    const std::string path = folder + "/chicago.epw";
    std::ofstream(path, std::ios::binary)
        << items::ReadWeatherText(qzt::DefaultInstallationSources().itemsData +
                                  "/measured/USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw.gz");
    return path;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> FolderBytes(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream b;
        b << in.rdbuf();
        out[e.path().filename().string()] = b.str();
    }
    return out;
}

// An EPW year chosen in Select City: converted into the installation's Weather folder under
// its station's name, then taken as the project's simulation weather, the rebuilt editor
// showing the station.
TEST_F(WeatherEditorTest, AnEpwYearChosenIsConvertedIntoTheWeatherFolderAndTaken) {
    const std::string epw = ChicagoEpw(base);
    const std::string converted = env.weatherFolder + "/Chicago_Ohare_Intl_Ap_IL.hw1";
    ASSERT_FALSE(fs::exists(converted));
    std::string filter;
    state->plugins.weatherEditor = [this](forms::Form& owner) {
        return ShowWeatherEditor(env, owner);
    };
    ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& c, forms::CommonDialogKind) {
        filter = c.Filter;
        c.FileName = epw;
        return true;
    });
    int opened = 0;
    std::string shown;
    ui->OnModal("frmWeather", [&](FormDriver& d) {
        if (++opened == 1) {
            PickPhoenix(d);
            d.SelectTab("SSTab1", 3);
            d.Click("cmdBrowse");
            return;
        }
        shown = d.Text("txtSimCity");
        d.Click("cmdCancel");
    });
    qzt::OpenCategoryItem(*state, "Weat1", false);
    EXPECT_EQ(filter, WeatherFileFilter());
    EXPECT_EQ(opened, 2);
    ASSERT_TRUE(fs::exists(converted));
    EXPECT_EQ(Bytes(env.hourlyFile), Bytes(converted));
    EXPECT_EQ(shown, "Chicago Ohare Intl Ap, IL TMY3");
    // The station's site, from its LOCATION record: 41.98 N, 87.92 W, UTC-6, 201 m.
    auto w = SavedWeather();
    EXPECT_EQ(w->SimCityName(), "Chicago Ohare Intl Ap");
    EXPECT_EQ(w->SimDataType(), "TMY3");
    EXPECT_NEAR(w->SimLatitude(), 41.98, 1e-4);
    EXPECT_NEAR(w->SimLongitude(), 87.92, 1e-4);
    EXPECT_NEAR(w->SimTimeZoneMeridian(), 90.0, 1e-4);
    EXPECT_NEAR(w->SimElevation(), 201.0 / 0.3048, 0.01);
    EXPECT_TRUE(w->SimCitySelected());
    // The conversion's box, then the 13 seconds of the change.
    EXPECT_EQ(pausedSeconds, 13.5);
}

// The installation's Weather folder moved to another disk and linked back is the
// installation's folder still: an EPW year chosen is converted into the folder it leads to
// and taken, no staged name is left there, and the link stays a link.
TEST_F(WeatherEditorTest, AnEpwYearIsConvertedIntoAWeatherFolderThatIsALink) {
    const std::string moved = base + "/other-disk-weather";
    fs::rename(env.weatherFolder, moved);
    ASSERT_EQ(::symlink(moved.c_str(), env.weatherFolder.c_str()), 0);
    const std::string epw = ChicagoEpw(base);
    state->plugins.weatherEditor = [this](forms::Form& owner) {
        return ShowWeatherEditor(env, owner);
    };
    ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& c, forms::CommonDialogKind) {
        c.FileName = epw;
        return true;
    });
    std::vector<std::string> shown;
    ui->OnModal("frmWeather", [&](FormDriver& d) {
        shown.push_back(d.Text("txtSimCity"));
        if (shown.size() > 1) return d.Click("cmdCancel");
        PickPhoenix(d);
        d.SelectTab("SSTab1", 3);
        d.Click("cmdBrowse");
    });
    qzt::OpenCategoryItem(*state, "Weat1", false);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "Chicago Ohare Intl Ap, IL TMY3");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(env.weatherFolder)));
    ASSERT_TRUE(fs::exists(moved + "/Chicago_Ohare_Intl_Ap_IL.hw1"));
    EXPECT_EQ(Bytes(env.hourlyFile), Bytes(moved + "/Chicago_Ohare_Intl_Ap_IL.hw1"));
    for (const auto& e : fs::directory_iterator(moved))
        EXPECT_FALSE(e.path().filename().string().starts_with(".")) << e.path();
}

// A malformed EPW file is refused with the converter's own message; nothing is written into
// the Weather folder or the project, and the dialog opens again.
TEST_F(WeatherEditorTest, AMalformedEpwFileIsRefusedWithTheConvertersMessage) {
    const std::string bad = base + "/short.epw";
    {
        std::ifstream in(ChicagoEpw(base));
        std::ofstream out(bad);
        std::string line;
        for (int i = 0; i < 100 && std::getline(in, line); ++i) out << line << "\n";
    }
    const auto before = FolderBytes(env.weatherFolder);
    const std::string hourly = Bytes(env.hourlyFile);
    int dialogs = 0;
    ui->Backend().ExpectCommonDialog([&](forms::CommonDialog& c, forms::CommonDialogKind) {
        ++dialogs;
        c.FileName = bad;
        return true;
    });
    ui->Backend().ExpectCommonDialog([&](forms::CommonDialog&, forms::CommonDialogKind) {
        ++dialogs;
        return false;  // Cancel
    });
    frmWeather& f = OpenEditor();
    FormDriver d = Ed();
    d.SelectTab("SSTab1", 3);
    Boxes().Expect("short.epw line 100: the records end before 31 December hour 24");
    d.Click("cmdBrowse");
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_TRUE(f.Enabled());
    EXPECT_FALSE(f.ReloadRequested());
    EXPECT_EQ(FolderBytes(env.weatherFolder), before);
    EXPECT_EQ(Bytes(env.hourlyFile), hourly);
}

// Select City lists every weather file it takes, its name ending in lower or upper case, and
// knows an EPW year (plain or compressed) by its name alike.
TEST(WeatherFileKinds, TheFilterAndTheKindTakeEveryEndingInEitherCase) {
    const std::string filter = WeatherFileFilter();
    const std::string patterns = filter.substr(filter.find('|') + 1);
    for (const WeatherFileEnding& e : kWeatherFileEndings)
        for (const std::string& ending : {LCase(e.ending), UCase(e.ending)}) {
            const std::string name = "Boston" + ending;
            SCOPED_TRACE(name);
            bool listed = false;
            std::istringstream in(patterns);
            for (std::string p; std::getline(in, p, ';');)
                listed = listed || ::fnmatch(p.c_str(), name.c_str(), 0) == 0;
            EXPECT_TRUE(listed) << filter;
            EXPECT_EQ(IsEpwPath("/w/" + name), e.epw);
        }
}

// A compressed EPW year typed by name is converted and taken as a plain one is; a file that
// is no weather file is said to be so before the dialog comes again.
TEST_F(WeatherEditorTest, ACompressedEpwIsTakenAndAnotherFileIsSaidNotToBeWeather) {
    const std::string gz = qzt::DefaultInstallationSources().itemsData +
                           "/measured/USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw.gz";
    const std::string converted = env.weatherFolder + "/Chicago_Ohare_Intl_Ap_IL.hw1";
    const std::string notes = base + "/notes.txt";
    std::ofstream(notes) << "not weather";
    for (const std::string& chosen : {notes, gz}) {
        ui->Backend().ExpectCommonDialog([chosen](forms::CommonDialog& c, forms::CommonDialogKind) {
            c.FileName = chosen;
            return true;
        });
    }
    frmWeather& f = OpenEditor();
    FormDriver d = Ed();
    PickPhoenix(d);
    d.SelectTab("SSTab1", 3);
    Boxes().Expect(notes + " is not a weather file this program can read.");
    d.Click("cmdBrowse");
    Boxes().VerifyAllShown();
    EXPECT_TRUE(f.ReloadRequested()) << "the compressed year was not taken";
    ASSERT_TRUE(fs::exists(converted));
    EXPECT_EQ(Bytes(env.hourlyFile), Bytes(converted));
}

// Another year under the station's name is replaced only when the user says so; the same
// year converted again is taken without a question.
TEST_F(WeatherEditorTest, AnotherYearUnderTheStationsNameIsReplacedOnlyWhenTheUserSaysSo) {
    const std::string epw = ChicagoEpw(base);
    const std::string converted = env.weatherFolder + "/Chicago_Ohare_Intl_Ap_IL.hw1";
    fs::copy_file(env.weatherFolder + "/Phoenix_Arizona.hw1", converted);
    const std::string other = Bytes(converted);
    auto choose = [&](bool take) {
        ui->Backend().ExpectCommonDialog(
            [&, take](forms::CommonDialog& c, forms::CommonDialogKind) {
                if (!take) return false;
                c.FileName = epw;
                return true;
            });
    };
    // No: the other year stays, the dialog comes again (cancelled here).
    choose(true);
    choose(false);
    {
        frmWeather& f = OpenEditor();
        FormDriver d = Ed();
        d.SelectTab("SSTab1", 0);  // a rebuilt editor opens on the tab it was left on
        PickPhoenix(d);
        d.SelectTab("SSTab1", 3);
        Boxes().Expect("already holds another year named Chicago_Ohare_Intl_Ap_IL.hw1", vbNo);
        d.Click("cmdBrowse");
        EXPECT_TRUE(f.IsLoaded());
        EXPECT_FALSE(f.ReloadRequested());
        EXPECT_EQ(Bytes(converted), other);
    }
    // Yes: replaced and taken.
    choose(true);
    {
        frmWeather& f = OpenEditor();
        FormDriver d = Ed();
        d.SelectTab("SSTab1", 0);  // a rebuilt editor opens on the tab it was left on
        PickPhoenix(d);
        d.SelectTab("SSTab1", 3);
        Boxes().Expect("Replace it with the year converted from " + epw, vbYes);
        d.Click("cmdBrowse");
        EXPECT_TRUE(f.ReloadRequested());
        EXPECT_NE(Bytes(converted), other);
        EXPECT_EQ(Bytes(env.hourlyFile), Bytes(converted));
    }
    // The same year again: no question (an unexpected box would fail the test).
    const std::string year = Bytes(converted);
    choose(true);
    {
        frmWeather& f = OpenEditor();
        FormDriver d = Ed();
        d.SelectTab("SSTab1", 0);  // a rebuilt editor opens on the tab it was left on
        PickPhoenix(d);
        d.SelectTab("SSTab1", 3);
        d.Click("cmdBrowse");
        EXPECT_TRUE(f.ReloadRequested());
        EXPECT_EQ(Bytes(converted), year);
    }
}

}  // namespace m44::editors::testing

namespace m44::editors::testing {

// Every cell of the weather editor's grids (the monthly extremes, the design day's hourly
// temperatures, the solar multipliers), typed a value of its own that differs from the one
// shown and left as the user leaves it (the next cell, OK): the editor opened again shows
// what was typed and what the grids' rules made of it. The extremes and the hours are typed
// in sessions of their own, since a month's new extreme regenerates its design day.
TEST_F(WeatherEditorTest, EveryGridCellTypedIsStoredAndReadBack) {
    auto tab = [](int t) { return [t](forms::Form& f) { FormDriver(f).SelectTab("SSTab1", t); }; };
    const std::vector<qzt::testing::GridView> sessions[] = {
        {{"extremes", tab(1), {"grdDTMaxMin"}}},
        {{"design day", tab(1), {"grdDesignTemps"}}},
        {{"solar multipliers", tab(2)}},
    };
    for (const auto& views : sessions) {
        SCOPED_TRACE(views.front().name);
        const auto typed = qzt::testing::ExpectEveryGridCellStored(
            [this]() -> forms::Form& { return OpenEditor(); }, views);
        EXPECT_GE(typed.size(), 3 * 12u) << "each cell, in each way of leaving it";
    }
}

}  // namespace m44::editors::testing
