// The translator's run, headless: command line, settings hand-over, folder checks, the
// built categories end to end, and the all-or-nothing rule on failure.
#include "tools/translator/Translator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Forms.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/DatabaseManager.h"
#include "platform/items/DoorData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/SystemItems.h"
#include "platform/items/WeatherData.h"
#include "platform/items/WindowData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/AirSystemTypeDefaults.h"
#include "platform/profile/SettingsStore.h"
#include "platform/runtime/Csv.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/testing/TempDir.h"
#include "tools/translator/frmStatus.h"
#include "tools/translator/tests/OldFixtures.h"

namespace fs = std::filesystem;
namespace fx = m44::translator::fixtures;
using namespace m44;
using translator::Translator;

namespace {
// Runs the translator on small old projects in a temporary folder and reads the result back
// through the item classes. Fixture supplies the source folder, a target that starts with an index
// database, the settings store and a message-box host; a test alters the source, calls Main, then
// checks the result code, the boxes and the target's files. Success is checked by loading items
// through the maps from old to new numbers, failure by comparing folder snapshots. Expected boxes
// are announced before the call that shows them. Target and the helpers named ExpectTheTranslated
// serve the air-system tests.
constexpr const char* kArgs = "[TestApp] [Translator] [SourceFolder] [TargetFolder] [ResultCode]";

// A file that cannot be opened gives an empty string and no error, so a comparison with known text
// also fails when the file is gone.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Fixture {
    // Must stay the first member: store, source and target are built from its path, and members
    // are initialised in the order of their declaration.
    m44::testing::TempDir dir;
    forms::testing::FormTestHost ui;
    profile::SettingsStore store{dir / "config"};
    std::string source = (dir / "old").string(), target = (dir / "new").string();

    Fixture() {
        fs::create_directories(source);
        fs::create_directories(target);
        fx::WriteOldProject(source);
        // Closed at once, so the run finds a plain file in the target and not a database held open
        // by the test.
        db::CreateDatabase(target + "/QZT42INX.MDB")->Close();
        store.SaveSetting("TestApp", "Translator", "SourceFolder", source);
        store.SaveSetting("TestApp", "Translator", "TargetFolder", target);
        // Starts empty, so three outcomes can be told apart: still empty when nothing was written,
        // 0 for failure and -1 for success.
        store.SaveSetting("TestApp", "Translator", "ResultCode", "");
    }
    std::string Result() { return store.GetSetting("TestApp", "Translator", "ResultCode", "?"); }
    // Maps file name to full contents, so two snapshots are equal when no file was added, removed
    // or changed by a byte. Subfolders are not entered.
    std::map<std::string, std::string> Snapshot(const std::string& folder) {
        std::map<std::string, std::string> m;
        for (const auto& e : fs::directory_iterator(folder))
            m[e.path().filename()] = Slurp(e.path());
        return m;
    }
    // Staging folders are made beside the target and not in it, so the parent folder is searched;
    // a snapshot of the target would not show one.
    bool StagingLeft() {
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().find(".translating-") != std::string::npos)
                return true;
        return false;
    }
    // INA.DAT naming the given slots and one system file per slot.
    void WriteSystems(const std::vector<std::pair<int, fx::System>>& systems) {
        std::vector<int> slots;
        for (const auto& [slot, sys] : systems) {
            slots.push_back(slot);
            fx::Write(source + "/QZT32" + translator::OldSystemFileName(slot), fx::SystemFile(sys));
        }
        // Replaces the index written by the constructor, so the slots in use are exactly those
        // that were just given a file.
        fx::Write(source + "/QZT32INA.DAT", fx::SystemSlots(slots));
    }
};
}  // namespace

TEST(TranslatorRun, ParsesFiveGroupsWithOrWithoutSeparators) {
    Fixture f;
    Translator t(f.ui.Host(), f.store, "");
    std::array<std::string, 5> g;
    // A group runs to the next closing bracket: the third is empty and allowed, and the fifth
    // keeps the inner opening bracket as text.
    EXPECT_EQ(t.ParseCommandLine("[a][b][][d][e [x]", g), Translator::kSuccess);
    EXPECT_EQ(g[2], "");
    EXPECT_EQ(g[4], "e [x");
    // Text outside the brackets, here a letter, blanks and a dash, is passed over.
    EXPECT_EQ(t.ParseCommandLine("x[1] [2]  [3][4]-[5]", g), Translator::kSuccess);
    EXPECT_EQ(g[0], "1");
    // Too few groups, too many and none at all are refused alike, with a box for each.
    for (const char* bad : {"[1][2][3][4]", "[1][2][3][4][5][6]", "no groups"}) {
        f.ui.Boxes().Expect("Fatal error while parsing command line.");
        EXPECT_EQ(t.ParseCommandLine(bad, g), Translator::kFailure) << bad;
    }
    EXPECT_EQ(f.ui.Boxes().History().back().title, "QZT32240:ParseCommandLine");
}

TEST(TranslatorRun, TranslatesWeatherSchedulesAndWallsIntoTheTarget) {
    Fixture f;
    Translator t(f.ui.Host(), f.store, kArgs);
    EXPECT_EQ(t.Main(), Translator::kSuccess);
    EXPECT_EQ(f.Result(), "-1");
    EXPECT_FALSE(f.StagingLeft());

    // The checks load the finished files through the item classes, so they cover saving as well as
    // conversion.
    items::DatabaseManager dbm;
    auto db = dbm.OpenDatabase(f.target + "/QZT42INX.MDB", "IndexDB");
    items::WeatherData w;
    w.SetDatabase(db);
    w.SetDesignDataFileName(f.target + "/QZT42WTD.DAT");
    ASSERT_TRUE(w.Load(items::WeatherData::kDesign));
    EXPECT_EQ(w.Region(), 1);  // New York
    // The old source number is translated, not copied: 1 becomes 19.
    EXPECT_EQ(w.DataSourceId(), 19);
    EXPECT_EQ(w.DstEndDay(), 31);
    EXPECT_FLOAT_EQ(w.DesignDryBulb(1, 1), 70.0f);
    // Index 23 stores 700 + 10 * 23 = 930 tenths of a degree, the highest value of the day.
    EXPECT_FLOAT_EQ(w.DesignMaxDryBulb(1), 93.0f);  // hour 24: 70 + 2.3
    EXPECT_NEAR(w.DesignHumidityRatio(1, 2), 0.01001f, 1e-7);

    items::ScheduleData s;
    s.SetDatabase(db);
    s.SetDataFile(f.target + "/QZT42SCH.DAT");
    // The maps are indexed by old number and give the new index, with 0 for an unused slot.
    ASSERT_GT(t.Maps().schedules[3], 0);
    EXPECT_EQ(t.Maps().schedules[2], 0);
    ASSERT_TRUE(s.Load(t.Maps().schedules[3]));
    // The name differs from slot 1's just in letter case, which counts as a duplicate in the
    // target. The suffix replaces the padding instead of following it.
    EXPECT_EQ(s.Name(), "office[1]");
    // Calendar codes count from 0 and profiles from 1, so the name Weekday, code 1, belongs to
    // profile 2. It keeps its ten-character padding. Profiles beyond the old four get a plain
    // numbered name.
    EXPECT_EQ(s.ProfileName(2), "2:Weekday   ");
    EXPECT_EQ(s.ProfileName(6), "6:Profile 6");
    EXPECT_EQ(s.Assignment(5, 3), 1);  // calendar profile 0: the design day
    // Day type 7 has calendar code 3, hence profile 3 + 1 = 4.
    EXPECT_EQ(s.Assignment(5, 7), 4);
    // Hourly values keep their profile number, unlike the calendar codes: old profile 4 at h = 5
    // holds 10 * 3 + 5 = 35.
    EXPECT_EQ(s.HourlyValue(4, 5), 35);

    items::WallData wall;
    wall.SetDatabase(db);
    wall.SetDataFile(f.target + "/QZT42WAL.DAT");
    ASSERT_TRUE(wall.Load(t.Maps().walls[1]));
    // The old file lists layers from the outside in, while the target has the outside at layer 10:
    // film 10, brick 9, insulation 8. The last old row, the inside film, goes to layer 1, which
    // leaves the unused layers in the middle.
    EXPECT_EQ(wall.Layer(10).Description().substr(0, 12), "Outside film");
    EXPECT_EQ(wall.Layer(9).Description().substr(0, 10), "Face brick");
    EXPECT_EQ(wall.Layer(1).Description().substr(0, 11), "Inside film");
    EXPECT_FALSE(wall.Layer(5).Used());
    EXPECT_NEAR(wall.Layer(8).Thickness(), 3.0, 1e-5);  // 0.25 ft
    // U = 1 / (films + brick + insulation) worked by hand: 1 / (0.333 + 0.685 + 0.44 + 10).
    EXPECT_NEAR(wall.OverallUValue(), 1.0 / (0.333 + 0.685 + 0.44 + 10.0), 0.005 / 11.458);

    items::WindowData win;
    win.SetDatabase(db);
    win.SetDataFile(f.target + "/QZT42WIN.DAT");
    EXPECT_EQ(t.Maps().windows[2], 0);  // empty slot
    ASSERT_GT(t.Maps().windows[3], 0);
    ASSERT_TRUE(win.Load(t.Maps().windows[1]));
    EXPECT_EQ(win.Name(), "Single clear" + std::string(18, ' '));  // 30 of the 48 characters
    ASSERT_TRUE(win.Load(t.Maps().windows[3]));
    // The third window repeats the first once letter case and trailing blanks are ignored, so it
    // gets a suffix.
    EXPECT_EQ(win.Name(), "single CLEAR[1]");
    EXPECT_FALSE(win.DetailedInput());
    EXPECT_EQ(win.FrameType(), 1);
    EXPECT_FLOAT_EQ(win.Height(), 4.0f);
    EXPECT_FLOAT_EQ(win.Width(), 3.0f);
    EXPECT_FLOAT_EQ(win.OverallShadeCoefficient(), 0.88f);  // overall values kept as entered
    EXPECT_FLOAT_EQ(win.OverallUValue(), 1.1f);
    // The old window record has overall values and no pane names, so the target is given one clear
    // pane, with positions 2 and 3 empty, to stand beside the overall values.
    EXPECT_EQ(win.GlassName(1), "1/8-in clear");
    EXPECT_EQ(win.GlassNameSI(1), "3mm clear");
    // tau + rho + alpha of the one pane is 1.
    EXPECT_NEAR(win.GlassTransmissivity(1) + win.GlassReflectivity(1) + win.GlassAbsorptivity(1),
                1.0, 1e-6);
    EXPECT_FLOAT_EQ(win.GlassThickness(1), 0.125f);
    EXPECT_EQ(win.GlassType(2), 0);
    EXPECT_EQ(win.GlassName(3), "");
    EXPECT_EQ(win.GapName(), "1/4 \" Air Space");
    EXPECT_EQ(win.GapNameSI(), "6mm Air Space");

    // Spaces: old numbers 1, 3 and 4 (2 is unused) re-pointed to the new items.
    const auto& m = t.Maps();
    EXPECT_EQ(m.spaces[2], 0);
    items::SpaceData sp;
    sp.SetDatabase(db);
    sp.SetDataFile(f.target + "/QZT42SPC.DAT");
    items::DoorData door;
    door.SetDatabase(db);
    door.SetDataFile(f.target + "/QZT42DOR.DAT");
    items::ShadeData shade;
    shade.SetDatabase(db);
    shade.SetDataFile(f.target + "/QZT42SHD.DAT");
    ASSERT_TRUE(sp.Load(m.spaces[1]));
    EXPECT_EQ(sp.Name(), "Office" + std::string(18, ' '));
    EXPECT_FLOAT_EQ(sp.AvgCeilingHeight(), 9.0f);
    const auto& row = sp.WallExposure(1);
    EXPECT_EQ(row.Exposure(), 2);
    // References are compared with the maps and not with literal numbers, so the check does not
    // depend on the order in which items were stored.
    EXPECT_EQ(row.WallType(), m.walls[1]);
    EXPECT_EQ(row.WindowQuantity(1), 2);
    EXPECT_EQ(row.WindowType(1), m.windows[1]);
    // Column 2 names window 5 and shade 3 but holds no window: nothing is carried over.
    EXPECT_EQ(row.WindowType(2), 0);
    EXPECT_EQ(row.ShadeType(2), 0);
    // The old record holds -1 for a door, a flag; the target holds a quantity, so it becomes 1.
    EXPECT_EQ(row.DoorQuantity(), 1);
    // Copied out now, because loading the next space overwrites this one. The two later spaces are
    // compared with these numbers.
    const std::int16_t officeDoor = row.DoorType(), officeShade = row.ShadeType(1);
    // Row 2 has an exposure code but no area: cleared entirely.
    EXPECT_EQ(sp.WallExposure(2).Exposure(), 0);
    EXPECT_EQ(sp.WallExposure(2).WallType(), 0);
    // The office has its partition flag at 0, so these are the values a space without partitions
    // is given.
    EXPECT_EQ(sp.Partition(1).PartitionType(), m44::PartitionType::Wall);
    EXPECT_FLOAT_EQ(sp.Partition(2).UValue(), 0.1f);
    EXPECT_FLOAT_EQ(sp.Partition(2).AmbientAtMinTemp(), 55.0f);
    // Slab on grade with floor R 2.43: U = 1 / (2.43 + 2.57) = 0.2; basement wall 1 / 2.57.
    EXPECT_EQ(sp.Floor().FloorType(), m44::FloorType::SlabOnGrade);
    EXPECT_NEAR(sp.Floor().FloorUValue(), 0.2, 1e-6);
    EXPECT_NEAR(sp.Floor().BasementWallUValue(), 0.389105, 1e-6);
    EXPECT_FLOAT_EQ(sp.Floor().ExposedPerimeter(), 120.0f);
    EXPECT_FLOAT_EQ(sp.Floor().EdgeInsulationR(), 5.0f);
    // 0.5 cfm/ft2 flagged: 0.5 x 60 / 9 = 3.333 air changes per hour.
    EXPECT_EQ(sp.Infiltration().CoolingUnits(), m44::InfiltrationSpec::AirChangesPerHour);
    EXPECT_NEAR(sp.Infiltration().TypicalValue(), 3.3333, 1e-4);
    EXPECT_TRUE(sp.Infiltration().AtAllTimes());
    EXPECT_EQ(sp.People().ActivityLevel(), 0);  // old 6, user-defined
    EXPECT_EQ(sp.People().Schedule(), m.schedules[1]);
    EXPECT_EQ(sp.Lighting().TaskSchedule(), m.schedules[1]);
    EXPECT_EQ(sp.Equipment().EquipmentSchedule(), 0);  // old schedule number 0: none
    ASSERT_TRUE(door.Load(officeDoor));
    // The target had no doors, so the first one stored gets number 1.
    EXPECT_EQ(door.Name(), "Door Type 1");
    EXPECT_FLOAT_EQ(door.GlassShadeCoefficient(), 0.8f);
    EXPECT_TRUE(door.GlassShadedAllDay());
    ASSERT_TRUE(shade.Load(officeShade));
    EXPECT_EQ(shade.Name(), "Shade Geometry 1");
    EXPECT_FLOAT_EQ(shade.RevealDepth(), 1.0f);
    EXPECT_FLOAT_EQ(shade.LeftFinHeight(), 2.0f);  // shade 1, value 11: 1 + 10 / 10

    // Lab, old space 3, has a door with the same values as the office's, so both share one item.
    // Its shade is old shade 2 with other values, so a second shade item is stored.
    ASSERT_TRUE(sp.Load(m.spaces[3]));
    EXPECT_EQ(sp.WallExposure(1).DoorType(), officeDoor);  // the same door: one item
    EXPECT_EQ(sp.WallExposure(1).WindowType(1), m.windows[3]);
    EXPECT_NE(sp.WallExposure(1).ShadeType(1), officeShade);
    ASSERT_TRUE(shade.Load(sp.WallExposure(1).ShadeType(1)));
    EXPECT_EQ(shade.Name(), "Shade Geometry 2");
    // Shade 2, first value: 2 + 0 / 10 = 2.
    EXPECT_FLOAT_EQ(shade.RevealDepth(), 2.0f);
    EXPECT_EQ(sp.Infiltration().HeatingUnits(), m44::InfiltrationSpec::Airflow);
    // With the flag at 0 the old number already is an airflow in cfm, so it is carried over
    // without the conversion by ceiling height.
    EXPECT_FLOAT_EQ(sp.Infiltration().HeatingValue(), 40.0f);
    EXPECT_EQ(sp.People().ActivityLevel(), 3);
    ASSERT_TRUE(sp.Load(m.spaces[4]));
    EXPECT_EQ(sp.Name(), "OFFICE[1]");
    EXPECT_EQ(sp.WallExposure(1).ShadeType(1), officeShade);  // found, not stored again
}

namespace {
// Saturation pressure (psia) by the Hyland-Wexler equations as the ASHRAE Handbook—
// Fundamentals (2017, chapter 1, equations 5 and 6, inch-pound) gives them: over ice below
// 32 F, over water above.
double HandbookPws(double tF) {
    // Absolute temperature in degrees Rankine, which the coefficients expect; 11 F becomes 470.67.
    const double T = tF + 459.67;
    if (tF < 32.0)
        return std::exp(-1.0214165e4 / T - 4.8932428 - 5.3765794e-3 * T + 1.9202377e-7 * T * T +
                        3.5575832e-10 * T * T * T - 9.0344688e-14 * T * T * T * T +
                        4.1635019 * std::log(T));
    return std::exp(-1.0440397e4 / T - 1.1294650e1 - 2.7022355e-2 * T + 1.2890360e-5 * T * T -
                    2.4780681e-9 * T * T * T + 6.5459673 * std::log(T));
}
// Humidity ratio from the vapour pressure pw and the total pressure p, both in the same unit; pw
// must stay below p. With 0.2 and 14.696 psia it is 0.621945 * 0.2 / 14.496, about 0.00858. A
// lower total pressure gives a larger ratio for the same vapour, which is why altitude matters in
// the test below.
double HandbookW(double pw, double p) { return 0.621945 * pw / (p - pw); }
// The thermodynamic wet bulb of (t, W) at pressure p: equation 35 above freezing, 37 below,
// solved by bisection.
double HandbookWetBulb(double t, double w, double p) {
    // The humidity ratio that air at t would have if its wet bulb were ts. It grows with ts and in
    // the upper branch equals the saturation value when ts reaches t, so a bisection can find the
    // one ts that fits w.
    auto wOf = [&](double ts) {
        const double ws = HandbookW(HandbookPws(ts), p);
        return ts >= 32.0
                   ? ((1093.0 - 0.556 * ts) * ws - 0.240 * (t - ts)) / (1093.0 + 0.444 * t - ts)
                   : ((1220.0 - 0.04 * ts) * ws - 0.240 * (t - ts)) /
                         (1220.0 + 0.444 * t - 0.48 * ts);
    };
    // The wet bulb cannot exceed the dry bulb, so t is the upper end of the search.
    double lo = -100.0, hi = t;
    // A fixed number of halvings stands in for a tolerance: for the temperatures used here 200 of
    // them go far beyond the resolution of a double.
    for (int i = 0; i < 200; ++i) {
        // Too much moisture at the midpoint means that the wet bulb lies lower, so the upper end
        // comes down; otherwise the lower end goes up.
        const double mid = 0.5 * (lo + hi);
        (wOf(mid) > w ? hi : lo) = mid;
    }
    return 0.5 * (lo + hi);
}
}  // namespace

TEST(TranslatorRun, WetBulbsFollowTheHandbookAtSeaLevelAndAtFiveThousandFeet) {
    // The old record's pressure: standard atmosphere at sea level and at 5,000 ft (Handbook,
    // chapter 1, table 1: 14.696 and 12.228 psia). Winter 11 F; January's design day runs from
    // 70 F (W 0.01000) to 93 F (W 0.01023).
    for (const float p : {14.696f, 12.228f}) {
        SCOPED_TRACE(p);
        Fixture f;
        auto weather = fx::Weather("New York", "New York", 40.8f, 73.9f, 1);
        // Offset 132 is the barometric pressure in the old record. The rest is left alone, so the
        // two rounds differ in pressure and nothing else.
        fx::PutSingle(weather, 132, p);
        fx::Write(f.source + "/QZT32WTD.DAT", weather);
        Translator t(f.ui.Host(), f.store, kArgs);
        ASSERT_EQ(t.Main(), Translator::kSuccess);
        items::DatabaseManager dbm;
        auto db = dbm.OpenDatabase(f.target + "/QZT42INX.MDB", "IndexDB");
        items::WeatherData w;
        w.SetDatabase(db);
        w.SetDesignDataFileName(f.target + "/QZT42WTD.DAT");
        ASSERT_TRUE(w.Load(items::WeatherData::kDesign));
        EXPECT_FLOAT_EQ(w.BarometricPressure(), p);
        // The winter value is expected for air at 11 F that holds half its saturation pressure,
        // that is 50 percent relative humidity.
        const double winterW = HandbookW(0.5 * HandbookPws(11.0), p);
        EXPECT_NEAR(w.WinterCoincidentWB(), HandbookWetBulb(11.0, winterW, p), 0.02);
        // Temperature and humidity have to come from the same hour of the fixture: 93 F goes with
        // 0.01023 at hour 24, and 70 F with 0.01000 at hour 1.
        EXPECT_NEAR(w.DesignMaxWetBulb(1), HandbookWetBulb(93.0, 0.01023, p), 0.02);
        EXPECT_NEAR(w.DesignMinWetBulb(1), HandbookWetBulb(70.0, 0.01000, p), 0.02);
    }
}

TEST(TranslatorRun, WeatherRegionsFollowTheSiteTable) {
    // Alaska and Yukon, Ontario and New York, and Hawaii and Fiji are given the same coordinates
    // but different regions, so the name can decide before the position does. Blanks around a name
    // and its letter case do not matter. An empty name leaves the choice to latitude and
    // longitude, and longitude counts positive to the west, as in New York's 73.9.
    struct Case {
        const char* location;
        float lat, lon;
        int region;
    } cases[] = {
        {" alaska ", 49, 150, 1},
        {"Yukon", 49, 150, 2},
        {"Ontario", 40, 75, 2},
        {"New York", 40, 75, 1},
        {"Hawaii", 21.3f, 157.9f, 1},
        {"Fiji", 21.3f, 157.9f, 7},
        {"Mexico", 19.4f, 99.1f, 3},
        {"Florida", 25.8f, 80.2f, 1},
        {"", 51.5f, 0.1f, 4},
        {"", 30, -10, 6},
        {"", 20, -30, 6},
        {"", 40, -32, 5},
        {"", 30, -31, 5},
        {"", 45, -30, 4},
        {"", 10, -100, 7},
        {"", 10, 175, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(translator::WeatherRegion(c.location, c.lat, c.lon), c.region)
            << c.location << " " << c.lat << " " << c.lon;
}

TEST(TranslatorRun, AFailureLeavesTheTargetAsItWasAndWritesZero) {
    // spoil damages one thing in an otherwise complete project; text and title are the message and
    // the routine expected to report it. Titles matter because some messages, such as the one for
    // systems, are shared by many cases.
    struct Case {
        const char* name;
        std::function<void(Fixture&)> spoil;
        const char* text;
        const char* title;
    } cases[] = {
        {"short MTL.DAT",
         [](Fixture& f) { fx::Write(f.source + "/QZT32MTL.DAT", fx::Bytes(16000)); },
         "Fatal error while translating wall data.", "QZT32240:TranslateWalls"},
        {"window height out of range",
         [](Fixture& f) {
             // The height is the one unusual value: the struct's defaults, which translate well
             // elsewhere, fill in the rest.
             fx::Write(f.source + "/QZT32MTL.DAT", fx::Materials({}, {}, {{"Tiny", 0.0f}}));
         },
         "Fatal error while translating window.", "QZT32240:TranslateWindows"},
        {"window U-value not a number",
         [](Fixture& f) {
             // NaN compares false with any number, so a check written as below the minimum or
             // above the maximum would let it through.
             fx::Write(f.source + "/QZT32MTL.DAT",
                       fx::Materials({}, {}, {{"Odd", 4, 3, 0.8f, std::nanf("")}}));
         },
         "Fatal error while translating window.", "QZT32240:TranslateWindows"},
        {"space schedule number 61",
         [](Fixture& f) {
             // The old schedule file has sixty slots, so 61 names none of them.
             fx::Space s{"Bad"};
             s.peopleSchedule = 61;
             fx::Write(f.source + "/QZT32SPC.DAT", fx::Spaces({s}));
         },
         "Fatal error while translating space.", "QZT32240:TranslateSpaces"},
        {"space shade number 4",
         [](Fixture& f) {
             // A space record carries three shades, so 4 points past its own list.
             fx::Space s{"Bad"};
             s.shade = 4;
             fx::Write(f.source + "/QZT32SPC.DAT", fx::Spaces({s}));
         },
         "Fatal error while translating space.", "QZT32240:TranslateSpaces"},
        {"SPC.DAT short of its count",
         [](Fixture& f) {
             // One byte less cuts the last record: the first space is whole, and the failure comes
             // with the second.
             auto b = fx::Spaces({{"A"}, {"B"}});
             b.resize(b.size() - 1);
             fx::Write(f.source + "/QZT32SPC.DAT", b);
         },
         "Fatal error while translating space.", "QZT32240:TranslateSpaces"},
        {"short SCH.DAT",
         [](Fixture& f) { fx::Write(f.source + "/QZT32SCH.DAT", fx::Bytes(59 * 218)); },
         "Fatal error while translating schedule.", "QZT32240:TranslateSchedules"},
        {"short WTD.DAT",
         [](Fixture& f) { fx::Write(f.source + "/QZT32WTD.DAT", fx::Bytes(146 + 3592)); },
         "Fatal error while translating weather data.", "QZT32240:TranslateWeather"},
        {"SPC.DAT count",
         [](Fixture& f) { fx::Write(f.source + "/QZT32SPC.DAT", fx::SpaceCount(1202)); },
         "Fatal error during set-up of progress status bar.", "QZT32240:CountProgressUnits"},
        {"missing A05.DAT",
         [](Fixture& f) {
             // Four system files exist before the index is rewritten to name a fifth. The message
             // has to carry that slot number.
             f.WriteSystems({{1, {"A"}}, {2, {"B"}}, {3, {"C"}}, {4, {"D"}}});
             fx::Write(f.source + "/QZT32INA.DAT", fx::SystemSlots({1, 2, 3, 4, 5}));
         },
         "Air system data file does not exist.  System:  5", "QZT32240:TranslateSystems"},
        {"system zone count 0",
         [](Fixture& f) {
             // zoneCount changes the number in the file's head; the one default zone is still
             // written.
             fx::System s{"Empty"};
             s.zoneCount = 0;
             f.WriteSystems({{1, s}});
         },
         "Fatal error while translating system.", "QZT32240:TranslateSystems"},
        {"system zone count 101",
         [](Fixture& f) {
             fx::System s{"Huge"};
             s.zoneCount = 101;
             f.WriteSystems({{1, s}});
         },
         "Fatal error while translating system.", "QZT32240:TranslateSystems"},
        {"system file short of its zones",
         [](Fixture& f) {
             // The head claims two zones, which need 690 + 604 + 204 = 1498 bytes, but the file
             // has one zone and 1196 bytes.
             fx::System s{"Short"};
             s.zoneCount = 2;
             f.WriteSystems({{1, s}});
         },
         "Fatal error while translating system.", "QZT32240:TranslateSystems"},
        {"oversized system file with a bad type",
         [](Fixture& f) {
             // The old type codes tested further down end at 21. Extra bytes behind a system are
             // accepted by the reader, so the type is what has to fail here.
             fx::System s{"Odd"};
             s.type = 22;
             auto b = fx::SystemFile(s);
             b.resize(b.size() + 5000, 0);
             fx::Write(f.source + "/QZT32A01.DAT", b);
             fx::Write(f.source + "/QZT32INA.DAT", fx::SystemSlots({1}));
         },
         "Fatal error while translating system.", "QZT32240:TranslateSystems"},
        {"zone space number 1201",
         [](Fixture& f) {
             // The first row is good, so a check that stops at row 1 would miss the bad number in
             // row 2.
             fx::System s{"Far"};
             s.zones[0].spaces = {1, 1201};
             f.WriteSystems({{1, s}});
         },
         "Fatal error while translating system.", "QZT32240:TranslateSystems"},
        {"zone setpoint out of range",
         [](Fixture& f) {
             fx::System s{"Hot"};
             s.zones[0].occCooling = 200;
             f.WriteSystems({{1, s}});
         },
         "Fatal error while translating system.", "QZT32240:TranslateSystems"},
        {"zone setpoint not a number",
         [](Fixture& f) {
             // As with the window's U-value, a plain range comparison would not catch NaN; here it
             // sits in the occupied heating setpoint.
             fx::System s{"NaN"};
             s.zones[0].occHeating = std::nanf("");
             f.WriteSystems({{1, s}});
         },
         "Fatal error while translating system.", "QZT32240:TranslateSystems"},
        {"missing INA.DAT", [](Fixture& f) { fs::remove(f.source + "/QZT32INA.DAT"); },
         "QZT32 : Data folder does not contain a complete set of data files.",
         "QZT32240:CheckSourcePath"},
        {"no index database", [](Fixture& f) { fs::remove(f.target + "/QZT42INX.MDB"); },
         "QZT42 : Data folder does not contain a complete set of data files.",
         "QZT32240:CheckDestPath"},
    };
    for (auto& c : cases) {
        Fixture f;
        c.spoil(f);
        // Taken after spoil, because one case removes the index database from the target itself.
        const auto before = f.Snapshot(f.target);
        const auto sourceBefore = f.Snapshot(f.source);
        Translator t(f.ui.Host(), f.store, kArgs);
        f.ui.Boxes().Expect(c.text);
        EXPECT_EQ(t.Main(), Translator::kFailure) << c.name;
        EXPECT_EQ(f.ui.Boxes().History().back().title, c.title) << c.name;
        EXPECT_EQ(f.Result(), "0") << c.name;
        // The run is one unit: categories that were translated before the failure must leave no
        // trace in the target either.
        EXPECT_EQ(f.Snapshot(f.target), before) << c.name;
        EXPECT_EQ(f.Snapshot(f.source), sourceBefore) << c.name;
        EXPECT_FALSE(f.StagingLeft()) << c.name;
    }
}

TEST(TranslatorRun, ASaveFailureInAnyBuiltStepLeavesTheTargetUntouched) {
    // Indexed by step number. Entries 0 and 4 are empty, and the loop leaves both out.
    const char* texts[] = {"",
                           "Fatal error while saving weather data.",
                           "Fatal error while saving schedule data.",
                           "Fatal error while saving wall data.",
                           "",
                           "Fatal error while saving window data.",
                           "Fatal error while saving door data.",
                           "Fatal error while saving thermostat schedule data."};
    for (int step : {1, 2, 3, 5, 6, 7}) {
        Fixture f;
        // Gives step 7 something to save: the default project has no air system and so needs no
        // thermostat schedule.
        f.WriteSystems({{1, {"Only"}}});
        const auto before = f.Snapshot(f.target);
        Translator t(f.ui.Host(), f.store, kArgs);
        // Raising just before the commit of a save is the latest point at which that step can
        // still fail, with the files of the earlier steps already staged.
        t.SetSaveFaultHook(step, [](items::SaveStage s) {
            if (s == items::SaveStage::BeforeCommit) Raise(errDiskFull, "Disk full");
        });
        f.ui.Boxes().Expect(texts[step]);
        EXPECT_EQ(t.Main(), Translator::kFailure);
        // 61 is the number behind errDiskFull; the cause has to reach the user inside the step's
        // own message.
        EXPECT_NE(f.ui.Boxes().History().back().prompt.find("Error 61"), std::string::npos);
        EXPECT_EQ(f.Result(), "0");
        EXPECT_EQ(f.Snapshot(f.target), before);
        EXPECT_FALSE(f.StagingLeft());
    }
}

TEST(TranslatorRun, TheCommitMovesAndRemovesOnlyWhatTheRunMadeOrCopied) {
    // What is put in or beside the target while the run goes on (by its last step here),
    // named from the run's own staged files.
    enum Put {
        Nothing,
        FileUnderANewName,
        OriginalChanged,
        FolderUnderTheAsideName,
        StagingSwapped
    };
    const struct Case {
        const char* what;
        Put put;
    } cases[] = {
        {"nothing", Nothing},
        {"a user's file under a name the run adds", FileUnderANewName},
        {"a target file changed after the run copied it", OriginalChanged},
        {"a user's folder under the name the commit sets originals aside in",
         FolderUnderTheAsideName},
        {"a user's folder in the staging folder's place", StagingSwapped},
    };
    const std::string mine = "the user's";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // What the target must look like after a refused commit. A case that plants a file in the
        // target enters it here as well.
        auto expected = f.Snapshot(f.target);
        fs::path users;
        Translator t(f.ui.Host(), f.store, kArgs);
        // Put in place of the last step, this runs when the earlier steps have staged their files
        // and the commit has not yet begun. The project has no air systems, so nothing is lost by
        // leaving out the real step.
        t.ReplaceStep(7, [&] {
            // The end of the staging folder's name is not known in advance, so the folder is found
            // by the fixed part of it.
            fs::path staging;
            for (const auto& e : fs::directory_iterator(f.dir.path()))
                if (e.path().filename().string().find(".translating-") != std::string::npos)
                    staging = e.path();
            std::vector<std::string> staged;
            for (const auto& e : fs::directory_iterator(staging))
                staged.push_back(e.path().filename().string());
            // The order of a directory listing is unspecified; sorting makes the names picked
            // below the same on each run.
            std::sort(staged.begin(), staged.end());
            const auto had = [&](const std::string& n) { return expected.count(n) != 0; };
            // added is a staged name that the target did not have, copied one that it did, such as
            // the index database. The cases need one of each kind.
            const auto added = std::find_if_not(staged.begin(), staged.end(), had);
            const auto copied = std::find_if(staged.begin(), staged.end(), had);
            EXPECT_TRUE(added != staged.end() && copied != staged.end());
            // A fatal ASSERT cannot be used in a lambda that returns a value, so this return keeps
            // the end iterators from being dereferenced below.
            if (added == staged.end() || copied == staged.end()) return Translator::kFailure;
            switch (c.put) {
                case Nothing:
                    break;
                case FileUnderANewName:
                case OriginalChanged:
                    users = fs::path(f.target) / (c.put == OriginalChanged ? *copied : *added);
                    std::ofstream(users, std::ios::binary | std::ios::trunc) << mine;
                    // The planted file now belongs to the state that has to survive.
                    expected[users.filename()] = mine;
                    break;
                case FolderUnderTheAsideName:
                    // The commit sets originals aside under the staging folder's name plus .old. A
                    // file already in such a folder shows whether the commit takes over or clears
                    // away something that it did not make.
                    fs::create_directory(staging.string() + ".old");
                    users = staging.string() + ".old/" + staged.front();
                    std::ofstream(users, std::ios::binary) << mine;
                    break;
                case StagingSwapped:
                    // The run's own folder moves away and another takes its name, so the commit
                    // cannot go by the name alone.
                    fs::rename(staging, staging.string() + ".moved");
                    fs::create_directory(staging);
                    // The file gets a name that the commit expects to find, so a move by name
                    // would carry it into the target.
                    users = staging / *added;
                    std::ofstream(users, std::ios::binary) << mine;
                    break;
            }
            return Translator::kSuccess;
        });
        // The four interfering cases must stop with this message, while the untouched run shows no
        // box.
        if (c.put != Nothing)
            f.ui.Boxes().Expect("Unable to store the translated data in the destination folder.");
        const std::int16_t result = t.Main();
        // The control case: with the same replaced step and no interference the run succeeds, so
        // the failures checked below come from what was planted.
        if (c.put == Nothing) {
            EXPECT_EQ(result, Translator::kSuccess);
            EXPECT_FALSE(f.StagingLeft());
            continue;
        }
        EXPECT_EQ(result, Translator::kFailure);
        EXPECT_EQ(f.Result(), "0");
        // users is the path the file was written to, so this fails if the file was moved, deleted
        // or overwritten.
        EXPECT_EQ(Slurp(users), mine) << users;
        // Compared inside EXPECT_TRUE, so a failure prints a short sentence and not the contents
        // of whole databases.
        EXPECT_TRUE(f.Snapshot(f.target) == expected) << "the target changed";
    }
}

TEST(TranslatorRun, AProjectWithoutAirSystemsTranslatesCompletely) {
    Fixture f;
    Translator t(f.ui.Host(), f.store, kArgs);
    EXPECT_EQ(t.Main(), Translator::kSuccess);
    EXPECT_EQ(f.Result(), "-1");
    // No box at all: an index without systems is a normal project and not an error.
    EXPECT_TRUE(f.ui.Boxes().History().empty());
    EXPECT_FALSE(fs::exists(f.target + "/QZT42A01.DAT"));
}

TEST(TranslatorRun, NothingIsWrittenWithoutAResultKey) {
    Fixture f;
    Translator t(f.ui.Host(), f.store, "[TestApp][Translator][SourceFolder][TargetFolder]");
    f.ui.Boxes().Expect("Fatal error while parsing command line.");
    // With the fifth group missing the command line is refused, and the run has no key to write a
    // result to. The empty value set by the constructor therefore stays, where other failures
    // leave 0.
    EXPECT_EQ(t.Main(), Translator::kFailure);
    EXPECT_EQ(f.Result(), "");
}

TEST(TranslatorRun, DoorsAreFoundByEveryValueOrStoredAfterTheLargestIndex) {
    Fixture f;
    Translator t(f.ui.Host(), f.store, kArgs);
    items::DatabaseManager dbm;
    auto db = dbm.OpenDatabase(f.target + "/QZT42INX.MDB", "IndexDB");
    items::DoorData d;
    d.SetDatabase(db);
    d.SetDataFile(f.target + "/QZT42DOR.DAT");
    // Existing doors at indexes 1, 2 and 5, none equal to the template.
    for (int i = 1; i <= 5; ++i) {
        // Index -1 makes Save store a new door, so one object can be reused for all five. Their
        // gross areas run from 11 to 15.
        d.SetIndex(-1);
        d.SetName("Existing " + std::to_string(i));
        d.SetGrossArea(static_cast<float>(10 + i));
        ASSERT_TRUE(d.Save());
    }
    // Leaves 1, 2 and 5. The first free index would now be 3, and the count of doors plus one
    // would be 4; the name Door Type 6 below shows that the largest index plus one is used.
    ASSERT_TRUE(d.Delete(3));
    ASSERT_TRUE(d.Delete(4));
    items::DoorData tpl;
    tpl.SetDatabase(db);
    tpl.SetDataFile(f.target + "/QZT42DOR.DAT");
    // The template has no name because doors are matched by their values; a name is made up when
    // one is stored.
    tpl.SetName("");
    tpl.SetGrossArea(21);
    tpl.SetGlassShadedAllDay(false);
    std::int16_t first = 0, again = 0, shaded = 0, existing = 0;
    ASSERT_TRUE(t.TranslateDoor(tpl, first));
    ASSERT_TRUE(d.Load(first));
    EXPECT_EQ(d.Name(), "Door Type 6");
    // Nothing has changed since the first call, so the door just stored must be found and no
    // second one added.
    ASSERT_TRUE(t.TranslateDoor(tpl, again));
    EXPECT_EQ(again, first);
    tpl.SetGlassShadedAllDay(true);  // differs only in this flag: another door
    ASSERT_TRUE(t.TranslateDoor(tpl, shaded));
    EXPECT_NE(shaded, first);
    tpl.SetGlassShadedAllDay(false);
    // Door 2 was saved with 10 + 2 = 12 and default values elsewhere. The template agrees with it
    // once the shading flag is false again.
    tpl.SetGrossArea(12);  // equal to existing door 2, whatever its name
    ASSERT_TRUE(t.TranslateDoor(tpl, existing));
    EXPECT_EQ(existing, 2);
}

namespace {
struct Target {
    // Declared ahead of db, because the constructor opens the database through it.
    items::DatabaseManager dbm;
    std::shared_ptr<db::Database> db;
    explicit Target(const std::string& folder)
        : db(dbm.OpenDatabase(folder + "/QZT42INX.MDB", "IndexDB")) {}
    // The systems of the target in index order.
    std::vector<std::int16_t> Systems() {
        std::vector<std::int16_t> v;
        // New indexes rise in the order of saving, so position 0 is the first old slot that was
        // translated. A system that is not saved has no entry here, which shifts the later ones
        // forward.
        auto rs = db->OpenRecordset("SELECT * FROM AirSystemIndex ORDER BY [nIndex] ASC");
        for (; !rs->Eof(); rs->MoveNext())
            v.push_back(static_cast<std::int16_t>(rs->Get("nIndex").AsLong()));
        return v;
    }
    // A system is stored in a file of its own, so besides the database it needs the folder and the
    // file prefix before Load. The folder is passed with its trailing slash.
    void Bind(items::AirSystemData& a, const std::string& folder) {
        a.SetDatabase(db);
        a.SetWorkFolder(folder + "/");
        a.SetFilePrefix("QZT42A");
    }
};
}  // namespace

namespace {
// The translated VAV system (old slot 1): its coils, fans, zones and a new fan schedule.
void ExpectTheTranslatedVav(const items::AirSystemData& a, items::ScheduleData& sch,
                            const m44::translator::ItemMaps& m, std::int16_t& fanSchedule) {
    // The old name field is 32 wide, and its padding is kept as long as the name needs no suffix:
    // 4 + 28.
    EXPECT_EQ(a.Name(), "Main" + std::string(28, ' '));
    EXPECT_EQ(a.General().SystemType(), SystemType::VAV);
    EXPECT_EQ(a.General().EquipmentClass(), EquipmentClass::Undefined);
    EXPECT_EQ(a.General().NumberOfZones(), 2);
    EXPECT_EQ(a.HeatingCoil().DesignValueSpec(), m44::CoilDesignValueSpec::SupplyTemperature);
    // The old file holds 90, so 110 here shows that the stored value was replaced and not copied.
    EXPECT_FLOAT_EQ(a.HeatingCoil().DesignValue(), 110.0f);
    EXPECT_EQ(a.CoolingCoil().CapacityControl(),
              SupplyAirTempControl::ConstantTempFanOn);  // mode 0 outside a single-zone system
    EXPECT_FALSE(a.CoolingCoil().FanCycled());
    EXPECT_FLOAT_EQ(a.CoolingCoil().ResetSupplyTemp(), 60.0f);
    EXPECT_FLOAT_EQ(a.CoolingCoil().ResetMinOAT(), 80.0f);
    EXPECT_EQ(a.Ventilation().Schedule(), m.schedules[3]);
    EXPECT_TRUE(a.Ventilation().UnoccupiedDamperOpen());
    EXPECT_FLOAT_EQ(a.Ventilation().SecondAirflow(), 15.0f);
    EXPECT_TRUE(a.ReturnPlenum().ReturnVia());  // written as 1, not -1
    EXPECT_EQ(a.ReturnPlenum().WallHeatGainPercent(), 10);
    // Fan 2 at efficiency 0.5 by input method 0: 4 at efficiency 1.
    EXPECT_TRUE(a.SupplyFan().Present());
    EXPECT_FLOAT_EQ(a.SupplyFan().Value(), 4.0f);
    EXPECT_FLOAT_EQ(a.SupplyFan().Efficiency(), 1.0f);
    EXPECT_FALSE(a.ReturnFan().Present());
    // Part-load points count from 1 in the target and from 0 in the old record, so point 6 is 0.1
    // * 5.
    EXPECT_FLOAT_EQ(a.SupplyFan().PartLoadPower(6), 0.5f);
    // Old percentages held as the target's fractions.
    EXPECT_FLOAT_EQ(a.SafetyFactors().CoolingSensiblePercent(), 0.10f);
    EXPECT_FLOAT_EQ(a.Humidifier().MinRHSetpoint(), 0.30f);
    EXPECT_FLOAT_EQ(a.VentReclaim().ThermalEfficiency(), 0.70f);
    EXPECT_EQ(a.Humidifier().HumidifierType(), m44::HumidifierType::DirectSteamInjection);
    EXPECT_EQ(ToStored(a.Humidifier().EnergySource()), 7);
    // The old month list has 0 for January and February and -1 from March to October. The target
    // counts months from 1.
    EXPECT_FALSE(a.VentReclaim().MonthAvailable(1));
    EXPECT_TRUE(a.VentReclaim().MonthAvailable(3));
    EXPECT_TRUE(a.PreheatCoil().Present());
    EXPECT_EQ(ToStored(a.ZoneComponents().TerminalCoolingSource()), 2);
    EXPECT_TRUE(a.ZoneComponents().TerminalHeatingAvailable(1));
    EXPECT_FALSE(a.ZoneComponents().TerminalHeatingAvailable(4));
    EXPECT_TRUE(a.ZoneComponents().ZoneUnitAvailable(12));
    EXPECT_FALSE(a.ZoneComponents().ZoneUnitAvailable(2));
    // Zone rows: old spaces 1, 0 and 3 become map(1), 0 and map(3); the stored zone keeps
    // its filled rows together, each space with its own multiplier (3 from old row 3).
    const auto& north = a.Zone(1);
    EXPECT_EQ(north.Name(), "North" + std::string(19, ' '));
    EXPECT_EQ(north.SpaceIndex(1), m.spaces[1]);
    EXPECT_EQ(north.SpaceIndex(2), m.spaces[3]);
    EXPECT_EQ(north.SpaceMultiplier(2), 3);
    EXPECT_EQ(north.SpaceIndex(3), 0);
    EXPECT_EQ(north.SpaceIndex(4), 0);
    // The last row is r = 49 in the writer: 49 mod 3 + 1 = 2.
    EXPECT_EQ(north.SpaceMultiplier(50), 2);  // every row's multiplier is copied
    EXPECT_EQ(north.SpaceCount(), 2);
    EXPECT_TRUE(north.SameForAllZones());
    EXPECT_TRUE(north.HasHeatingUnit());
    EXPECT_TRUE(north.HasSupplyTerminal());
    // Old terminal code 2 with its reheat flag set. Without the flag the same code gives the box
    // without reheat, so both fields have to be read together.
    EXPECT_EQ(north.TerminalType(), SupplyTerminal::VAVBoxReheat);  // VAV box with reheat
    EXPECT_TRUE(north.HasReheatCoil());
    EXPECT_FLOAT_EQ(north.DiversityPercent(), 1.0f);
    EXPECT_EQ(north.ExhaustAirflowSpec(), 1);
    EXPECT_EQ(a.Zone(2).SpaceIndex(1), m.spaces[4]);
    EXPECT_EQ(a.Zone(2).MinAirflowSpec(), m44::MinAirflowSpec::PercentOfSupply);
    // The minimum airflow stays at 30, whereas the diversity of the zone above turned from 100
    // percent into the fraction 1.0.
    EXPECT_FLOAT_EQ(a.Zone(2).MinAirflowValue(), 30.0f);
    EXPECT_EQ(a.Zone(2).MinAirflowInput(), 30);
    // Sizing starts afresh.
    EXPECT_EQ(a.SizingData().AirflowSizingMethod(),
              m44::AirflowSizingMethod::ZonePeakByCoincidentSpaces);
    EXPECT_EQ(a.SizingData().SizingDataMode(), m44::SizingDataMode::Calculated);
    EXPECT_FLOAT_EQ(a.SizingData().ChilledWaterDeltaT(), 10.0f);
    EXPECT_FLOAT_EQ(a.SizingData().HotWaterDeltaT(), 20.0f);
    // Calculated results start at zero, since nothing has been sized for this system yet; the
    // water temperature differences above are inputs and have values.
    EXPECT_FLOAT_EQ(a.SizingData().CoolingSupplyTemp(), 0.0f);
    EXPECT_EQ(a.SizingData().LastCalcMonth(), 12);
    EXPECT_FLOAT_EQ(a.ZoneSizing(2).SupplyAirflow(), 0.0f);
    EXPECT_FLOAT_EQ(a.EquipmentLoads().CentralCoolingHourlyLoad(7, 15), 0.0f);
    // Handed back to the caller, because the other two systems are compared with it: the fan coils
    // must share this schedule and the VVT system must not.
    fanSchedule = a.ZoneComponents().ThermostatSchedule();
    ASSERT_TRUE(sch.Load(fanSchedule));
    EXPECT_EQ(sch.ScheduleType(), ScheduleKind::FanThermostat);
    EXPECT_EQ(sch.Name(), "Fan/Thermostat Schedule[1]");
    EXPECT_EQ(sch.ProfileName(1), "1:Design_Day");
    EXPECT_EQ(sch.ProfileName(3), "3:Saturday  ");
    EXPECT_EQ(sch.ProfileName(5), "5:Profile 5");
    // Hours count from 0 here and from 1 in the writer's formula: (1 + 1) mod 3 - 1 = 1, and for
    // the last hour of profile 4 (4 + 24) mod 3 - 1 = 0.
    EXPECT_EQ(sch.HourlyValue(1, 0), 1);   // profile 1, hour 1
    EXPECT_EQ(sch.HourlyValue(4, 23), 0);  // profile 4, hour 24
    EXPECT_EQ(sch.HourlyValue(2, 0), -1);  // profile 2, hour 1
    // Calendar profiles 1, 1, 0, 1, 1, 2, 3, 3 become profiles + 1.
    EXPECT_EQ(sch.Assignment(6, 0), 1);
    EXPECT_EQ(sch.Assignment(6, 3), 1);
    EXPECT_EQ(sch.Assignment(6, 1), 2);
    EXPECT_EQ(sch.Assignment(6, 6), 3);
    EXPECT_EQ(sch.Assignment(6, 8), 4);
}
// The translated packaged DX fan coils (old slot 3), on the VAV's fan schedule.
void ExpectTheTranslatedFanCoils(const items::AirSystemData& a, std::int16_t fanSchedule) {
    // Equal to Main when letter case is ignored, so this later system gets the suffix, and its
    // padding is dropped.
    EXPECT_EQ(a.Name(), "main[1]");
    EXPECT_EQ(a.General().SystemType(), SystemType::PackagedDXFanCoil);
    EXPECT_EQ(a.General().EquipmentClass(), EquipmentClass::TerminalUnits);
    EXPECT_EQ(ToStored(a.CoolingCoil().Source()), 1);
    EXPECT_EQ(ToStored(a.HeatingCoil().Source()), 3);
    // A terminal-unit coil given by airflow is given by supply temperature 55 F.
    EXPECT_EQ(a.CoolingCoil().DesignValueSpec(), m44::CoilDesignValueSpec::SupplyTemperature);
    EXPECT_FLOAT_EQ(a.CoolingCoil().DesignValue(), 55.0f);
    // The cooling coil cycles the fan, so the heating coil does too, reset to its own
    // design value.
    EXPECT_EQ(a.CoolingCoil().CapacityControl(), SupplyAirTempControl::ConstantTempFanCycled);
    EXPECT_TRUE(a.CoolingCoil().FanCycled());
    EXPECT_FLOAT_EQ(a.CoolingCoil().ResetSupplyTemp(), 58.0f);
    EXPECT_EQ(a.HeatingCoil().CapacityControl(), SupplyAirTempControl::ConstantTempFanCycled);
    EXPECT_TRUE(a.HeatingCoil().FanCycled());
    // 100 is the heating coil's design value; its old reset, 95 by default in the fixture, is not
    // used.
    EXPECT_FLOAT_EQ(a.HeatingCoil().ResetSupplyTemp(), 100.0f);
    EXPECT_FALSE(a.SupplyFan().Present());  // no common ventilation system
    EXPECT_EQ(a.SupplyFan().FanType(), FanType::NotUsed);
    // Heating unit fan 0.3 at 0.6 by input method 0: 0.5 at 1.
    EXPECT_FLOAT_EQ(a.Zone(1).HeatingUnitFanValue(), 0.5f);
    EXPECT_FLOAT_EQ(a.Zone(1).HeatingUnitFanEfficiency(), 1.0f);
    EXPECT_EQ(a.Zone(1).MinAirflowSpec(), m44::MinAirflowSpec::AirflowPerPerson);
    // The old 30 survives as the input number, while the value in use is 0 under the per-person
    // method.
    EXPECT_FLOAT_EQ(a.Zone(1).MinAirflowValue(), 0.0f);
    EXPECT_EQ(a.Zone(1).MinAirflowInput(), 30);
    // The same thermostat profiles: the schedule stored for slot 1 is used again.
    EXPECT_EQ(a.ZoneComponents().ThermostatSchedule(), fanSchedule);
}
// The translated VVT system (old slot 7), on a fan schedule of its own.
void ExpectTheTranslatedVvt(const items::AirSystemData& a, items::ScheduleData& sch,
                            std::int16_t fanSchedule) {
    EXPECT_EQ(a.General().SystemType(), SystemType::VVT);
    // For this type the old file keeps the two numbers in the type and spec fields of the hot-deck
    // fan, 40 and 10 in the fixture. They must not be taken for a fan, which is why the fan has to
    // be absent below.
    EXPECT_EQ(a.CoolingCoil().BypassAirflow(), 40);
    EXPECT_EQ(a.CoolingCoil().ChangeoverTime(), 10);
    EXPECT_FALSE(a.HotDeckFan().Present());
    EXPECT_EQ(a.HotDeckFan().FanType(), FanType::NotUsed);
    EXPECT_EQ(a.HotDeckFan().PerformanceSpec(), FanPerformance::StaticPressure);
    // Input method 0 with efficiency 0: the value stays, the efficiency becomes 1.
    EXPECT_FLOAT_EQ(a.SupplyFan().Value(), 2.0f);
    // The usual division, as in 2 / 0.5 = 4 for the VAV fan, has no result for an efficiency of 0.
    EXPECT_FLOAT_EQ(a.SupplyFan().Efficiency(), 1.0f);
    EXPECT_EQ(a.Zone(1).MinAirflowSpec(), m44::MinAirflowSpec::PercentOfSupply);
    EXPECT_NE(a.ZoneComponents().ThermostatSchedule(), fanSchedule);
    ASSERT_TRUE(sch.Load(a.ZoneComponents().ThermostatSchedule()));
    EXPECT_EQ(sch.Name(), "Fan/Thermostat Schedule[2]");
    // With profileShift 1 this hour is (1 + 1 + 1) mod 3 - 1 = -1, where the first system has 1.
    EXPECT_EQ(sch.HourlyValue(1, 0), -1);
}
}  // namespace

TEST(TranslatorSystems, CarryEquipmentZonesAndAFanScheduleIntoTheTarget) {
    Fixture f;
    // An old schedule already carries the name the fan schedules are given.
    fx::Write(f.source + "/QZT32SCH.DAT",
              fx::Schedules({"Office", "Fan/Thermostat Schedule", "office"}));
    fx::System vav{"Main"};  // old type 2: VAV
    vav.zones = {{"North", {1, 0, 3}}, {"South", {4}}};
    vav.zones[1].minAirflow = 30;
    vav.heating.value = 90;  // a VAV system always gets 110 at input method 0
    vav.ventControl = 3;     // scheduled ventilation, old schedule 3
    vav.ventScheduleOrDamper = 3;
    fx::System convective{"Convective"};
    // This system is not saved. Standing between two that are, it also shows whether skipping one
    // disturbs the next.
    convective.type = 20;
    fx::System units{"main"};  // old type 16: packaged DX fan coils; a name taken by slot 1
    units.type = 16;
    units.cooling.spec = 1;
    units.cooling.fanCycled = -1;
    units.cooling.reset = 58;
    units.heating.controlMode = 1;
    units.heating.value = 100;
    units.zones[0].unitFanSpec = 0;
    units.zones[0].unitFanValue = 0.3f;
    units.zones[0].unitFanEfficiency = 0.6f;
    fx::System vvt{"Small"};
    vvt.type = 21;
    vvt.hotDeck = {40, 10};  // bypass airflow 40, changeover time 10
    vvt.profileShift = 1;    // other thermostat profiles: a second schedule
    vvt.supply.efficiency = 0;
    // Slots need not adjoin: 4, 5 and 6 are unused, so the reader has to go by the flags in the
    // index.
    f.WriteSystems({{1, vav}, {2, convective}, {3, units}, {7, vvt}});

    Translator t(f.ui.Host(), f.store, kArgs);
    // An ASSERT, since the checks below load what the run has made. If a box was shown, its text
    // is printed as the reason.
    ASSERT_EQ(t.Main(), Translator::kSuccess)
        << (f.ui.Boxes().History().empty() ? std::string() : f.ui.Boxes().History().back().prompt);
    EXPECT_EQ(f.Result(), "-1");
    const auto& m = t.Maps();

    Target target(f.target);
    const auto systems = target.Systems();
    ASSERT_EQ(systems.size(), 3u);  // the convective system has no counterpart
    items::AirSystemData a;
    target.Bind(a, f.target);
    items::ScheduleData sch;
    sch.SetDatabase(target.db);
    sch.SetDataFile(f.target + "/QZT42SCH.DAT");

    std::int16_t fanSchedule = 0;
    ASSERT_TRUE(a.Load(systems[0]));
    // A fatal ASSERT inside a helper ends just that helper. The wrapper ends the test as well,
    // which matters because fanSchedule could still be 0 for the comparisons that follow.
    ASSERT_NO_FATAL_FAILURE(ExpectTheTranslatedVav(a, sch, m, fanSchedule));
    ASSERT_TRUE(a.Load(systems[1]));
    ExpectTheTranslatedFanCoils(a, fanSchedule);
    ASSERT_TRUE(a.Load(systems[2]));
    ASSERT_NO_FATAL_FAILURE(ExpectTheTranslatedVvt(a, sch, fanSchedule));

    // Saved and read back whole: reopening keeps the references.
    items::AirSystemData again;
    target.Bind(again, f.target);
    ASSERT_TRUE(again.Load(systems[0]));
    EXPECT_EQ(again.Zone(1).SpaceIndex(2), m.spaces[3]);
}

TEST(TranslatorSystems, OldTypeCodesAndTerminalCodesFollowTheirTables) {
    // Row code - 1 tells what an old type code becomes, in stored numbers: class and system type,
    // then the sources of the coils and of the terminal and zone-unit heat. The row of zeros is
    // code 20, which is not saved.
    struct TypeCase {
        int equipmentClass, type, cooling, heating, precool, preheat, terminalHeat, unitHeat;
    } types[21] = {
        {1, 1, 0, 0, 0, 0, 0, 0},  {1, 8, 0, 0, 0, 0, 0, 0},  {1, 1, 0, 0, 0, 0, 0, 0},
        {1, 2, 0, 0, 0, 0, 0, 0},  {5, 3, 3, 7, 3, 7, 7, 7},  {5, 4, 3, 7, 3, 7, 7, 7},
        {5, 5, 3, 7, 3, 7, 7, 7},  {2, 6, 1, 3, 1, 3, 3, 3},  {5, 7, 3, 7, 3, 7, 7, 0},
        {1, 8, 0, 0, 0, 0, 0, 0},  {1, 8, 0, 0, 0, 0, 0, 0},  {1, 8, 0, 0, 0, 0, 0, 0},
        {1, 8, 0, 0, 0, 0, 0, 0},  {5, 9, 3, 7, 3, 7, 7, 7},  {5, 10, 3, 7, 3, 7, 7, 7},
        {6, 12, 1, 3, 1, 3, 0, 0}, {6, 14, 2, 2, 2, 2, 0, 0}, {6, 15, 3, 7, 3, 7, 0, 0},
        {6, 16, 3, 7, 3, 7, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},  {1, 11, 0, 0, 0, 0, 0, 0},
    };
    // A new system's sources by type, from the type defaults the program installs: a
    // translated system of the same class takes the same (the old files hold none).
    std::map<int, std::map<std::string, int>> defaults;
    const CsvRows table = ReadCsvFile(M44_ITEMS_DATA_DIR "/airsystem_types.csv");
    for (const auto& row : table) {
        // Leaves out the heading and any row too short for the fifth column read below.
        if (row.size() < 5 || row[0] == "SystemType") continue;
        // Keyed by system type, then by group and member joined with a dot, such as
        // CoolingCoil.Source.
        defaults[std::stoi(row[0])][row[1] + "." + row[2]] = std::stoi(row[4]);
    }
    // Old terminal code and reheat flag -> new terminal type and reheat coil, in an old
    // dual-duct system (type 7); code 10 is none of them: the reset values stay (4, True).
    struct TerminalCase {
        int code, reheat, type;
        bool hasReheat;
    } terminals[] = {
        {1, 0, 1, false},   {1, -1, 2, true},  {2, 0, 3, false}, {2, -1, 4, true}, {3, 0, 5, true},
        {4, 0, 6, true},    {5, -1, 7, false}, {6, 0, 8, false}, {6, -1, 9, true}, {7, 0, 10, true},
        {8, -1, 11, false}, {9, 0, 12, false}, {10, 0, 4, true},
    };
    Fixture f;
    std::vector<std::pair<int, fx::System>> systems;
    for (int code = 1; code <= 21; ++code) {
        // The code in the name lets the loop that loads the systems prove that it has the right
        // one.
        fx::System s{"Type " + std::to_string(code)};
        s.type = code;
        s.cooling.fanCycled = -1;  // no single-zone reset from the zone's setpoint
        if (code == 7) {
            // One zone for each terminal case, in the same order, so zone z + 1 of the translated
            // system belongs to terminals[z].
            s.zones.clear();
            for (const auto& c : terminals) {
                fx::Zone z;
                z.terminal = c.code;
                z.reheat = c.reheat;
                s.zones.push_back(z);
            }
        }
        if (code == 5) {  // 2-deck multizone: code 6 is a diffuser
            // Both zones get terminal code 6; the first has its reheat flag cleared and the second
            // keeps the default -1. In the dual-duct table above that code gives types 8 and 9, so
            // the meaning of a terminal code depends on the system type.
            s.zones = {fx::Zone{}, fx::Zone{}};
            s.zones[0].terminal = s.zones[1].terminal = 6;
            s.zones[0].reheat = 0;
        }
        systems.emplace_back(code, s);
    }
    f.WriteSystems(systems);
    Translator t(f.ui.Host(), f.store, kArgs);
    ASSERT_EQ(t.Main(), Translator::kSuccess);

    Target target(f.target);
    items::AirSystemData a;
    target.Bind(a, f.target);
    const auto saved = target.Systems();
    // Twenty-one slots less the convective one.
    ASSERT_EQ(saved.size(), 20u);
    size_t next = 0;
    for (int code = 1; code <= 21; ++code) {
        // Skipped before next advances, so the saved list and the old codes stay in step.
        if (code == 20) continue;  // convective: not saved
        ASSERT_TRUE(a.Load(saved[next++]));
        ASSERT_EQ(RTrim(a.Name()), "Type " + std::to_string(code));
        const TypeCase& c = types[code - 1];
        EXPECT_EQ(ToStored(a.General().EquipmentClass()), c.equipmentClass) << code;
        EXPECT_EQ(ToStored(a.General().SystemType()), c.type) << code;
        EXPECT_EQ(ToStored(a.CoolingCoil().Source()), c.cooling) << code;
        EXPECT_EQ(ToStored(a.HeatingCoil().Source()), c.heating) << code;
        EXPECT_EQ(ToStored(a.PrecoolCoil().PrecoolSource()), c.precool) << code;
        EXPECT_EQ(ToStored(a.PreheatCoil().PreheatSource()), c.preheat) << code;
        EXPECT_EQ(ToStored(a.ZoneComponents().TerminalHeatSource()), c.terminalHeat) << code;
        EXPECT_EQ(ToStored(a.ZoneComponents().ZoneUnitHeatSource()), c.unitHeat) << code;
        auto& d = defaults[c.type];
        // Sources are compared where the classes agree. If the table gave no class for a type,
        // operator[] would yield 0, which matches no system saved here, and the comparison would
        // be passed over.
        if (d["General.EquipmentClass"] == c.equipmentClass) {
            const std::pair<const char*, long> sources[] = {
                {"CoolingCoil.Source", ToStored(a.CoolingCoil().Source())},
                {"HeatingCoil.Source", ToStored(a.HeatingCoil().Source())},
                {"ZoneComponents.TerminalHeatSource",
                 ToStored(a.ZoneComponents().TerminalHeatSource())},
                {"ZoneComponents.TerminalCoolingSource",
                 ToStored(a.ZoneComponents().TerminalCoolingSource())},
            };
            // Members that the table does not list are left out, since operator[] would report
            // them as 0.
            for (const auto& [member, got] : sources)
                if (d.count(member)) {
                    EXPECT_EQ(got, d[member]) << "old type " << code << " " << member;
                }
        }
        // The units' design points, which the old files do not hold, start where a new system
        // of the type with the same sources starts them (the type's template), so a translated
        // system's equipment views take them as a new one's do: a water-source heat pump's
        // heating at its entering water, not at the field's bare default.
        items::AirSystemData made;
        // made is a fresh system that takes the type's defaults in memory and is never saved; it
        // serves for comparison.
        items::ApplyTypeDefaults(made, table, c.type);
        // The heating design point goes with the heating source, so a system whose source differs
        // from the template's is not compared.
        if (made.HeatingCoil().Source() == a.HeatingCoil().Source()) {
            for (int z = 1; z <= a.General().NumberOfZones(); ++z)
                EXPECT_EQ(a.Zone(z).TermHeatingDesignOAT(), made.Zone(z).TermHeatingDesignOAT())
                    << "old type " << code << " zone " << z;
        }
        if (code == 7) {
            for (size_t z = 0; z < std::size(terminals); ++z) {
                const auto& zone = a.Zone(static_cast<int>(z + 1));
                EXPECT_EQ(ToStored(zone.TerminalType()), terminals[z].type) << terminals[z].code;
                EXPECT_EQ(zone.HasReheatCoil(), terminals[z].hasReheat) << terminals[z].code;
            }
        }
        if (code == 5) {
            EXPECT_EQ(a.Zone(1).TerminalType(), SupplyTerminal::Diffuser);
            EXPECT_FALSE(a.Zone(1).HasReheatCoil());
            EXPECT_EQ(a.Zone(2).TerminalType(), SupplyTerminal::DiffuserReheat);
            EXPECT_TRUE(a.Zone(2).HasReheatCoil());
        }
    }
}

TEST(TranslatorSystems, AFanScheduleEqualToAnExistingOneIsReused) {
    Fixture f;
    f.WriteSystems({{1, {"One"}}});
    // The target already holds a fan/thermostat schedule with the same hourly values in
    // profiles 1 to 4 but other names and assignments.
    {
        // Has a block of its own, so the database is closed and the objects are gone before the
        // translator opens the same files.
        Target target(f.target);
        items::ScheduleData s;
        s.SetDatabase(target.db);
        s.SetDataFile(f.target + "/QZT42SCH.DAT");
        s.SetIndex(-1);
        s.SetName("Existing fan schedule");
        s.SetScheduleType(ScheduleKind::FanThermostat);
        // h counts from 0, so p + h + 1 is the profile plus hour of the writer's formula: profile
        // 1 at h = 0 gives 2 mod 3 - 1 = 1, the value in the old file.
        for (int p = 1; p <= 4; ++p)
            for (int h = 0; h < 24; ++h)
                s.SetHourlyValue(p, h, static_cast<std::int16_t>((p + h + 1) % 3 - 1));
        // A value in profile 6 and an assignment that a translated schedule would not have. Like
        // the name, they must not prevent the match, which rests on profiles 1 to 4.
        s.SetHourlyValue(6, 3, 1);
        s.SetAssignment(2, 2, 7);
        ASSERT_TRUE(s.Save());
        target.dbm.CloseDatabase("IndexDB");
    }
    Translator t(f.ui.Host(), f.store, kArgs);
    ASSERT_EQ(t.Main(), Translator::kSuccess);
    Target target(f.target);
    items::AirSystemData a;
    target.Bind(a, f.target);
    // at(0) throws when no system was saved, where plain indexing would read past an empty list.
    ASSERT_TRUE(a.Load(target.Systems().at(0)));
    items::ScheduleData s;
    s.SetDatabase(target.db);
    s.SetDataFile(f.target + "/QZT42SCH.DAT");
    ASSERT_TRUE(s.Load(a.ZoneComponents().ThermostatSchedule()));
    EXPECT_EQ(s.Name(), "Existing fan schedule");
    // One row of this kind after the run means that no second schedule was stored beside the one
    // that was found.
    auto rs = target.db->OpenRecordset("SELECT * FROM ScheduleIndex WHERE nScheduleType = 1");
    int count = 0;
    for (; !rs->Eof(); rs->MoveNext()) ++count;
    EXPECT_EQ(count, 1);
}
