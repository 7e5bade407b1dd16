// The translator's run, headless: command line, settings hand-over, folder checks, the
// built categories end to end, and the all-or-nothing rule on failure.
#include "tools/translator/Translator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/forms/Forms.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/DatabaseManager.h"
#include "platform/items/DoorData.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WeatherData.h"
#include "platform/items/WindowData.h"
#include "platform/profile/SettingsStore.h"
#include "platform/runtime/testing/TempDir.h"
#include "tools/translator/frmStatus.h"
#include "tools/translator/tests/OldFixtures.h"

namespace fs = std::filesystem;
namespace fx = m44::translator::fixtures;
using namespace m44;
using translator::Translator;

namespace {
constexpr const char* kArgs = "[TestApp] [Translator] [SourceFolder] [TargetFolder] [ResultCode]";

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Fixture {
    m44::testing::TempDir dir;
    forms::testing::FormTestHost ui;
    profile::SettingsStore store{dir / "config"};
    std::string source = (dir / "old").string(), target = (dir / "new").string();

    Fixture() {
        fs::create_directories(source);
        fs::create_directories(target);
        fx::WriteOldProject(source);
        db::CreateDatabase(target + "/QZT42INX.MDB")->Close();
        store.SaveSetting("TestApp", "Translator", "SourceFolder", source);
        store.SaveSetting("TestApp", "Translator", "TargetFolder", target);
        store.SaveSetting("TestApp", "Translator", "ResultCode", "");
    }
    std::string Result() { return store.GetSetting("TestApp", "Translator", "ResultCode", "?"); }
    std::map<std::string, std::string> Snapshot(const std::string& folder) {
        std::map<std::string, std::string> m;
        for (const auto& e : fs::directory_iterator(folder))
            m[e.path().filename()] = Slurp(e.path());
        return m;
    }
    bool StagingLeft() {
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().find(".translating-") != std::string::npos)
                return true;
        return false;
    }
    // The categories not built yet answer success, so the chain can finish.
    void SkipUnbuilt(Translator& t) {
        t.ReplaceStep(7, [] { return Translator::kSuccess; });
    }
};
}  // namespace

TEST(TranslatorRun, ParsesFiveGroupsWithOrWithoutSeparators) {
    Fixture f;
    Translator t(f.ui.Host(), f.store, "");
    std::array<std::string, 5> g;
    EXPECT_EQ(t.ParseCommandLine("[a][b][][d][e [x]", g), Translator::kSuccess);
    EXPECT_EQ(g[2], "");
    EXPECT_EQ(g[4], "e [x");
    EXPECT_EQ(t.ParseCommandLine("x[1] [2]  [3][4]-[5]", g), Translator::kSuccess);
    EXPECT_EQ(g[0], "1");
    for (const char* bad : {"[1][2][3][4]", "[1][2][3][4][5][6]", "no groups"}) {
        f.ui.Boxes().Expect("Fatal error while parsing command line.");
        EXPECT_EQ(t.ParseCommandLine(bad, g), Translator::kFailure) << bad;
    }
    EXPECT_EQ(f.ui.Boxes().History().back().title, "QZT32240:ParseCommandLine");
}

TEST(TranslatorRun, TranslatesWeatherSchedulesAndWallsIntoTheTarget) {
    Fixture f;
    Translator t(f.ui.Host(), f.store, kArgs);
    f.SkipUnbuilt(t);
    EXPECT_EQ(t.Main(), Translator::kSuccess);
    EXPECT_EQ(f.Result(), "-1");
    EXPECT_FALSE(f.StagingLeft());

    items::DatabaseManager dbm;
    auto db = dbm.OpenDatabase(f.target + "/QZT42INX.MDB", "IndexDB");
    items::WeatherData w;
    w.SetDatabase(db);
    w.SetDesignDataFileName(f.target + "/QZT42WTD.DAT");
    ASSERT_TRUE(w.Load(items::WeatherData::kDesign));
    EXPECT_EQ(w.Region(), 1);  // New York
    EXPECT_EQ(w.DataSourceId(), 19);
    EXPECT_EQ(w.DstEndDay(), 31);
    EXPECT_FLOAT_EQ(w.DesignDryBulb(1, 1), 70.0f);
    EXPECT_FLOAT_EQ(w.DesignMaxDryBulb(1), 93.0f);  // hour 24: 70 + 2.3
    EXPECT_NEAR(w.DesignHumidityRatio(1, 2), 0.01001f, 1e-7);

    items::ScheduleData s;
    s.SetDatabase(db);
    s.SetDataFile(f.target + "/QZT42SCH.DAT");
    ASSERT_GT(t.Maps().schedules[3], 0);
    EXPECT_EQ(t.Maps().schedules[2], 0);
    ASSERT_TRUE(s.Load(t.Maps().schedules[3]));
    EXPECT_EQ(s.Name(), "office[1]");
    EXPECT_EQ(s.ProfileName(2), "2:Weekday   ");
    EXPECT_EQ(s.ProfileName(6), "6:Profile 6");
    EXPECT_EQ(s.Assignment(5, 3), 1);  // calendar profile 0: the design day
    EXPECT_EQ(s.Assignment(5, 7), 4);
    EXPECT_EQ(s.HourlyValue(4, 5), 35);

    items::WallData wall;
    wall.SetDatabase(db);
    wall.SetDataFile(f.target + "/QZT42WAL.DAT");
    ASSERT_TRUE(wall.Load(t.Maps().walls[1]));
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
    EXPECT_EQ(win.Name(), "single CLEAR[1]");
    EXPECT_FALSE(win.DetailedInput());
    EXPECT_EQ(win.FrameType(), 1);
    EXPECT_FLOAT_EQ(win.Height(), 4.0f);
    EXPECT_FLOAT_EQ(win.Width(), 3.0f);
    EXPECT_FLOAT_EQ(win.OverallShadeCoefficient(), 0.88f);  // overall values kept as entered
    EXPECT_FLOAT_EQ(win.OverallUValue(), 1.1f);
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
    EXPECT_EQ(row.WallType(), m.walls[1]);
    EXPECT_EQ(row.WindowQuantity(1), 2);
    EXPECT_EQ(row.WindowType(1), m.windows[1]);
    // Column 2 names window 5 and shade 3 but holds no window: nothing is carried over.
    EXPECT_EQ(row.WindowType(2), 0);
    EXPECT_EQ(row.ShadeType(2), 0);
    EXPECT_EQ(row.DoorQuantity(), 1);
    const std::int16_t officeDoor = row.DoorType(), officeShade = row.ShadeType(1);
    // Row 2 has an exposure code but no area: cleared entirely.
    EXPECT_EQ(sp.WallExposure(2).Exposure(), 0);
    EXPECT_EQ(sp.WallExposure(2).WallType(), 0);
    EXPECT_EQ(sp.Partition(1).PartitionType(), 2);
    EXPECT_FLOAT_EQ(sp.Partition(2).UValue(), 0.1f);
    EXPECT_FLOAT_EQ(sp.Partition(2).AmbientAtMinTemp(), 55.0f);
    // Slab on grade with floor R 2.43: U = 1 / (2.43 + 2.57) = 0.2; basement wall 1 / 2.57.
    EXPECT_EQ(sp.Floor().FloorType(), 3);
    EXPECT_NEAR(sp.Floor().FloorUValue(), 0.2, 1e-6);
    EXPECT_NEAR(sp.Floor().BasementWallUValue(), 0.389105, 1e-6);
    EXPECT_FLOAT_EQ(sp.Floor().ExposedPerimeter(), 120.0f);
    EXPECT_FLOAT_EQ(sp.Floor().EdgeInsulationR(), 5.0f);
    // 0.5 cfm/ft2 flagged: 0.5 x 60 / 9 = 3.333 air changes per hour.
    EXPECT_EQ(sp.Infiltration().CoolingUnits(), 2);
    EXPECT_NEAR(sp.Infiltration().TypicalValue(), 3.3333, 1e-4);
    EXPECT_TRUE(sp.Infiltration().AtAllTimes());
    EXPECT_EQ(sp.People().ActivityLevel(), 0);  // old 6, user-defined
    EXPECT_EQ(sp.People().Schedule(), m.schedules[1]);
    EXPECT_EQ(sp.Lighting().TaskSchedule(), m.schedules[1]);
    EXPECT_EQ(sp.Equipment().EquipmentSchedule(), 0);  // old schedule number 0: none
    ASSERT_TRUE(door.Load(officeDoor));
    EXPECT_EQ(door.Name(), "Door Type 1");
    EXPECT_FLOAT_EQ(door.GlassShadeCoefficient(), 0.8f);
    EXPECT_TRUE(door.GlassShadedAllDay());
    ASSERT_TRUE(shade.Load(officeShade));
    EXPECT_EQ(shade.Name(), "Shade Geometry 1");
    EXPECT_FLOAT_EQ(shade.RevealDepth(), 1.0f);
    EXPECT_FLOAT_EQ(shade.LeftFinHeight(), 2.0f);  // shade 1, value 11: 1 + 10 / 10

    ASSERT_TRUE(sp.Load(m.spaces[3]));
    EXPECT_EQ(sp.WallExposure(1).DoorType(), officeDoor);  // the same door: one item
    EXPECT_EQ(sp.WallExposure(1).WindowType(1), m.windows[3]);
    EXPECT_NE(sp.WallExposure(1).ShadeType(1), officeShade);
    ASSERT_TRUE(shade.Load(sp.WallExposure(1).ShadeType(1)));
    EXPECT_EQ(shade.Name(), "Shade Geometry 2");
    EXPECT_FLOAT_EQ(shade.RevealDepth(), 2.0f);
    EXPECT_EQ(sp.Infiltration().HeatingUnits(), 0);
    EXPECT_FLOAT_EQ(sp.Infiltration().HeatingValue(), 40.0f);
    EXPECT_EQ(sp.People().ActivityLevel(), 3);
    ASSERT_TRUE(sp.Load(m.spaces[4]));
    EXPECT_EQ(sp.Name(), "OFFICE[1]");
    EXPECT_EQ(sp.WallExposure(1).ShadeType(1), officeShade);  // found, not stored again
}

TEST(TranslatorRun, WeatherRegionsFollowTheSiteTable) {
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
             fx::Write(f.source + "/QZT32MTL.DAT", fx::Materials({}, {}, {{"Tiny", 0.0f}}));
         },
         "Fatal error while translating window.", "QZT32240:TranslateWindows"},
        {"window U-value not a number",
         [](Fixture& f) {
             fx::Write(f.source + "/QZT32MTL.DAT",
                       fx::Materials({}, {}, {{"Odd", 4, 3, 0.8f, std::nanf("")}}));
         },
         "Fatal error while translating window.", "QZT32240:TranslateWindows"},
        {"space schedule number 61",
         [](Fixture& f) {
             fx::Space s{"Bad"};
             s.peopleSchedule = 61;
             fx::Write(f.source + "/QZT32SPC.DAT", fx::Spaces({s}));
         },
         "Fatal error while translating space.", "QZT32240:TranslateSpaces"},
        {"space shade number 4",
         [](Fixture& f) {
             fx::Space s{"Bad"};
             s.shade = 4;
             fx::Write(f.source + "/QZT32SPC.DAT", fx::Spaces({s}));
         },
         "Fatal error while translating space.", "QZT32240:TranslateSpaces"},
        {"SPC.DAT short of its count",
         [](Fixture& f) {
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
        const auto before = f.Snapshot(f.target);
        const auto sourceBefore = f.Snapshot(f.source);
        Translator t(f.ui.Host(), f.store, kArgs);
        f.SkipUnbuilt(t);
        f.ui.Boxes().Expect(c.text);
        EXPECT_EQ(t.Main(), Translator::kFailure) << c.name;
        EXPECT_EQ(f.ui.Boxes().History().back().title, c.title) << c.name;
        EXPECT_EQ(f.Result(), "0") << c.name;
        EXPECT_EQ(f.Snapshot(f.target), before) << c.name;
        EXPECT_EQ(f.Snapshot(f.source), sourceBefore) << c.name;
        EXPECT_FALSE(f.StagingLeft()) << c.name;
    }
}

TEST(TranslatorRun, ASaveFailureInAnyBuiltStepLeavesTheTargetUntouched) {
    const char* texts[] = {"",
                           "Fatal error while saving weather data.",
                           "Fatal error while saving schedule data.",
                           "Fatal error while saving wall data.",
                           "",
                           "Fatal error while saving window data.",
                           "Fatal error while saving door data."};
    for (int step : {1, 2, 3, 5, 6}) {
        Fixture f;
        const auto before = f.Snapshot(f.target);
        Translator t(f.ui.Host(), f.store, kArgs);
        f.SkipUnbuilt(t);
        t.SetSaveFaultHook(step, [](items::SaveStage s) {
            if (s == items::SaveStage::BeforeCommit) Raise(errDiskFull, "Disk full");
        });
        f.ui.Boxes().Expect(texts[step]);
        EXPECT_EQ(t.Main(), Translator::kFailure);
        EXPECT_NE(f.ui.Boxes().History().back().prompt.find("Error 61"), std::string::npos);
        EXPECT_EQ(f.Result(), "0");
        EXPECT_EQ(f.Snapshot(f.target), before);
        EXPECT_FALSE(f.StagingLeft());
    }
}

TEST(TranslatorRun, UnbuiltCategoriesFailTheRunHonestly) {
    Fixture f;
    Translator t(f.ui.Host(), f.store, kArgs);
    f.ui.Boxes().Expect("Fatal error while translating air system data.");
    EXPECT_EQ(t.Main(), Translator::kFailure);
    EXPECT_EQ(f.Result(), "0");
}

TEST(TranslatorRun, NothingIsWrittenWithoutAResultKey) {
    Fixture f;
    Translator t(f.ui.Host(), f.store, "[TestApp][Translator][SourceFolder][TargetFolder]");
    f.ui.Boxes().Expect("Fatal error while parsing command line.");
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
        d.SetIndex(-1);
        d.SetName("Existing " + std::to_string(i));
        d.SetGrossArea(static_cast<float>(10 + i));
        ASSERT_TRUE(d.Save());
    }
    ASSERT_TRUE(d.Delete(3));
    ASSERT_TRUE(d.Delete(4));
    items::DoorData tpl;
    tpl.SetDatabase(db);
    tpl.SetDataFile(f.target + "/QZT42DOR.DAT");
    tpl.SetName("");
    tpl.SetGrossArea(21);
    tpl.SetGlassShadedAllDay(false);
    std::int16_t first = 0, again = 0, shaded = 0, existing = 0;
    ASSERT_TRUE(t.TranslateDoor(tpl, first));
    ASSERT_TRUE(d.Load(first));
    EXPECT_EQ(d.Name(), "Door Type 6");
    ASSERT_TRUE(t.TranslateDoor(tpl, again));
    EXPECT_EQ(again, first);
    tpl.SetGlassShadedAllDay(true);  // differs only in this flag: another door
    ASSERT_TRUE(t.TranslateDoor(tpl, shaded));
    EXPECT_NE(shaded, first);
    tpl.SetGlassShadedAllDay(false);
    tpl.SetGrossArea(12);  // equal to existing door 2, whatever its name
    ASSERT_TRUE(t.TranslateDoor(tpl, existing));
    EXPECT_EQ(existing, 2);
}
