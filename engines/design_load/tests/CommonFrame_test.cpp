// The calculator frame: common data, lifecycle, air constants, progress, stop, error relays,
// the result file name and the failures that end a run.
#include <gtest/gtest.h>

#include "engines/design_load/tests/DLTestSupport.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::designload {
namespace {

using testing::DesignRun;

// Setters here keep their old value when they refuse a number, and copying runs from the object
// called to its argument; both are easy to assume the other way round.
TEST(CDLCommonData, DefaultsPopulateCopyAndMonthOverflow) {
    CDLCommonData c;
    EXPECT_EQ(c.IndexDBName(), "");
    EXPECT_FALSE(c.ForPeakHour());
    EXPECT_EQ(c.Month(), 0);
    // Nineteen distinct short strings go in, and the getters below are joined in the same
    // parameter order. Two swapped arguments, such as "s" and "sc", would turn "ssc" into "scs"
    // and break the match.
    c.Populate("i", "w", "e", "d", "s", "sc", "sh", "do", "wa", "wi", "r", "t", "b", "ch", "f",
               "el", "wp", "fp", "dp", true, 7, 15);
    EXPECT_EQ(c.IndexDBName() + c.WeatherDBName() + c.ErrorDBName() + c.DesWthFileName() +
                  c.SpaceFileName() + c.ScheduleFileName() + c.ShadeFileName() + c.DoorFileName() +
                  c.WallFileName() + c.WindowFileName() + c.RoofFileName() + c.TowerFileName() +
                  c.BoilerFileName() + c.ChillerFileName() + c.FuelRateFileName() +
                  c.ElecRateFileName() + c.WorkPath() + c.FilePrefix() + c.DesLoadFilePrefix(),
              "iwedsscshdowawirtbchfelwpfpdp");
    EXPECT_TRUE(c.ForPeakHour());
    EXPECT_EQ(c.Hour(), 15);
    std::vector<std::string> got;
    c.OnError.Connect(
        [&](const ErrorEventArgs& e) { got.push_back(e.ClassName + " " + e.Method); });
    // The month is not held to the calendar: 13 is stored without an event. 40000 is above the
    // 16-bit maximum of 32767, so it is refused, 13 stays, and the one recorded event comes from
    // that call.
    c.SetMonth(13);
    EXPECT_EQ(c.Month(), 13);
    c.SetMonth(40000);
    EXPECT_EQ(c.Month(), 13);
    EXPECT_EQ(got, std::vector<std::string>{"CDLCommonData Month [PropertyLet]"});
    CDLCommonData other;
    // The source is `c` and the target is `other`. The source keeps its values, which the check on
    // its prefix confirms before Clear empties it.
    c.CopyConstruct(other);
    EXPECT_EQ(other.WorkPath(), "wp");
    EXPECT_EQ(other.Month(), 13);
    EXPECT_EQ(c.DesLoadFilePrefix(), "dp");
    c.Clear();
    EXPECT_EQ(c.WorkPath(), "");
    EXPECT_EQ(c.Hour(), 0);
}

// Two characters after the prefix for every number a system can have (256 and above past the
// hexadecimal letters), as the project's file list covers the result files.
TEST(CDesignLoad, MakeDesFileName) {
    CDesignLoad calc;
    auto common = std::make_shared<CDLCommonData>();
    common->SetDesLoadFilePrefix("S");
    calc.Setup(common);
    // Up to 255 the suffix is two hexadecimal digits: 200 is C8. From 256 the excess is split in
    // decimal, its tens counted from the letter G: 300 leaves 44, so K (G plus 4) and 4; 359
    // leaves 103, so Q (G plus 10) and 3. A negative index shows its full 16-bit pattern, FFFF for
    // -1, and so is longer than the others.
    const std::pair<std::int16_t, const char*> cases[] = {
        {0, "S00.DAT"},   {5, "S05.DAT"},   {15, "S0F.DAT"},  {16, "S10.DAT"},  {200, "SC8.DAT"},
        {255, "SFF.DAT"}, {256, "SG0.DAT"}, {300, "SK4.DAT"}, {359, "SQ3.DAT"}, {-1, "SFFFF.DAT"}};
    for (const auto& [index, name] : cases) EXPECT_EQ(calc.MakeDesFileName(index), name) << index;
    // Changing the shared common data after Setup is enough for the next name to follow it; Setup
    // is not called again. Without a prefix the result is an empty name, not a bare number.
    common->SetDesLoadFilePrefix("");
    EXPECT_EQ(calc.MakeDesFileName(5), "");
}

// A caller that forgets Setup learns of it from the return value alone, so code that listens just
// for events would miss this failure.
TEST(CDesignLoad, CalculateBeforeSetupReturnsFalseWithoutEvent) {
    CDesignLoad calc;
    int events = 0;
    calc.OnError.Connect([&](const ErrorEventArgs&) { ++events; });
    EXPECT_FALSE(calc.Calculate());
    EXPECT_EQ(events, 0);
}

TEST(CDesignLoad, AFailedWeatherLoadGivesOneEvent) {
    DesignRun run;
    run.project.OfficeThermostat();
    const auto space = run.project.PerimeterOffice("Office", 9);
    auto common = run.project.Common();
    // The file exists but its bytes are no database, so the load fails on content rather than on a
    // missing path. The other file names in `common` still point at the project's own files.
    m44::testing::WriteBytes(run.dir / "BROKEN.DAT", "not a database at all, just bytes");
    common->SetDesWthFileName((run.dir / "BROKEN.DAT").string());
    EXPECT_FALSE(run.Calculate(run.project.VavSystem(1, [&](int) { return space; }), common));
    ASSERT_EQ(run.errors.size(), 1u) << run.Events();
    EXPECT_EQ(run.errors[0].Number, ObjectError(101));
    // The literal pins the base that ObjectError adds: -2147221504 + 101 = -2147221403. Comparing
    // with ObjectError alone would not notice a changed base.
    EXPECT_EQ(run.errors[0].Number, -2147221403L);
    EXPECT_EQ(run.errors[0].Description, "Cannot load weather file.");
    EXPECT_EQ(run.errors[0].Method, "Calculate()");
    EXPECT_FALSE(run.calc.AirSystem()->General().IsSized());
}

TEST(CDesignLoad, AirConstantsOfTheSitePressure) {
    // Both constants scale with pressure: 12.23 / 14.696 = 0.8322, giving 1.08 x 0.8322 = 0.8988
    // and 4746.6 x 0.8322 = 3950.1. The second row has wider tolerances because its expected
    // values are rounded.
    struct Case {
        float pressure, rhoCp, rhoHfg, tolCp, tolHfg;
    } cases[] = {{14.696f, 1.08f, 4746.6f, 1e-6f, 1e-3f}, {12.23f, 0.8988f, 3950.1f, 1e-4f, 0.1f}};
    for (const Case& c : cases) {
        DesignRun run;
        run.project.CityWeather(c.pressure);
        const auto space = run.project.PerimeterOffice("Office", 9);
        EXPECT_TRUE(run.Calculate(run.project.VavSystem(1, [&](int) { return space; })));
        EXPECT_TRUE(run.SpacePhaseCompleted()) << run.Events();
        EXPECT_NEAR(run.calc.RhoCpK(), c.rhoCp, c.tolCp);
        EXPECT_NEAR(run.calc.RhoHfgK(), c.rhoHfg, c.tolHfg);
        // Exact equality is intended: the weather object must hold the very value the calculator
        // uses, not one that is merely close.
        EXPECT_EQ(run.calc.Weather()->RhoCpK(), run.calc.RhoCpK());
        EXPECT_TRUE(run.calc.AirSystem()->General().IsSized());
    }
}

TEST(CDesignLoad, ProgressCommandsAndAStopDuringTheSpaces) {
    DesignRun run;
    run.project.CityWeather();
    const auto a = run.project.PerimeterOffice("A", 9);
    const auto b = run.project.PerimeterOffice("B", 5);
    testing::ProgressRecorder rec;
    run.calc.SetProgressHwnd(&rec);
    int yields = 0;
    // The first yield is Calculate's own; the second comes before the first space, the third
    // before the second space: a cancel there ends the run before space 2 is loaded.
    run.calc.SetYieldHook([&] {
        if (++yields == 3) run.calc.StopCalculations();
    });
    EXPECT_FALSE(run.Calculate(run.project.VavSystem(2, [&](int z) { return z == 1 ? a : b; })));
    EXPECT_TRUE(run.errors.empty()) << run.Events();
    // The last command, "%L", is sent even though the run was cancelled, so a progress display
    // gets the same closing message it can act on after a stop.
    EXPECT_EQ(rec.sent,
              (std::vector<std::string>{"%EVAV with reheat", "%C8", "%D1", "%F1", "%H2", "%L"}));
    // The stop request is cleared by the time Calculate returns. A cancelled run therefore shows
    // as False with no events and no error flag.
    EXPECT_FALSE(run.calc.StopRequested());
    EXPECT_FALSE(run.calc.ErrorOccurred());
}

TEST(CDesignLoad, ErrorsOfOwnedObjectsAreRelayedWithTheirNames) {
    CDesignLoad calc;
    std::vector<ErrorEventArgs> got;
    calc.OnError.Connect([&](const ErrorEventArgs& e) { got.push_back(e); });
    // 99999 does not fit 16 bits, so the owned object raises the error itself. The calculator
    // passes it on under the owner's class name, not its own, and also sets its error flag.
    calc.SSAir()->SetSupplyFanMonth(99999);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].ClassName, "CCSSAir");
    EXPECT_EQ(got[0].Method, "SupplyFanMonth [PropertyLet]");
    EXPECT_TRUE(calc.ErrorOccurred());
}

TEST(CDesignLoad, TheAirSystemBuildsTheZoneResults) {
    m44::testing::TempDir dir;
    testing::DesignLoadProject project(dir.path());
    auto system = project.VavSystem(3, [](int) { return std::int16_t{1}; });
    // Set before the system is handed over, so that zone 2's results have two space entries. No
    // Calculate call follows, so the zone results come from the system's counts without a run.
    system->Zone(2).SetSpaceCount(2);
    CDesignLoad calc;
    std::vector<std::string> got;
    calc.OnError.Connect([&](const ErrorEventArgs& e) { got.push_back(e.Method); });
    calc.SetAirSystem(system);
    EXPECT_EQ(calc.AirSystem().get(), system.get());  // kept, not copied
    // Passing null is ignored: the earlier system and its zone results stay.
    calc.SetAirSystem(nullptr);
    EXPECT_EQ(calc.AirSystem().get(), system.get());
    EXPECT_EQ(calc.DLZones().Count(), 3);
    EXPECT_EQ(calc.HLZones().Count(), 3);
    EXPECT_EQ(calc.TSZones().Count(), 3);
    EXPECT_EQ(calc.DLZone(2)->DLSpaces().Count(), 2);
    // The header pads the name with blanks to a fixed 32 characters: 15 of text and 17 of padding.
    EXPECT_EQ(calc.DXXFileHeader()->SystemName(), "VAV with reheat" + std::string(17, ' '));
    // Zones count from 1, so with three zones both 0 and 4 are out of range. Each gives null and
    // one event but leaves ErrorOccurred false, unlike an error relayed from an owned object.
    EXPECT_EQ(calc.DLZone(0), nullptr);
    EXPECT_EQ(calc.DLZone(4), nullptr);
    EXPECT_EQ(got, (std::vector<std::string>{"DLZone [PropertyGet]", "DLZone [PropertyGet]"}));
    EXPECT_FALSE(calc.ErrorOccurred());
}

// An item that does not load ends the run with one event naming it.
TEST(CDesignLoad, AMissingItemEndsTheRunWithOneEvent) {
    struct Case {
        const char* what;
        // Changes one reference of an otherwise valid space to an index the project has not saved,
        // so the error that follows can be traced to that item.
        std::function<void(items::SpaceData&)> spoil;
        long number;
        const char* text;
        const char* method;
    } cases[] = {
        {"wall", [](items::SpaceData& s) { s.WallExposure(1).SetWallType(99); }, ObjectError(105),
         "Cannot load wall library.", "CalcWallObj()"},
        {"door",
         [](items::SpaceData& s) {
             s.WallExposure(1).SetDoorType(42);
             // The quantity goes with the type so that the wall has a door to calculate.
             s.WallExposure(1).SetDoorQuantity(1);
         },
         ObjectError(104), "Cannot laod door library.", "CalcDoorObj()"},
        {"window", [](items::SpaceData& s) { s.WallExposure(1).SetWindowType(77, 1); },
         ObjectError(106), "Cannot load window library.", "CalcWindowObj()"},
        {"shade", [](items::SpaceData& s) { s.WallExposure(1).SetShadeType(55, 1); },
         ObjectError(103), "Cannot load shading library.", "CalcGlassObj()"},
        {"roof", [](items::SpaceData& s) { s.RoofExposure(1).SetRoofType(66); }, ObjectError(107),
         "Cannot load roof library.", "CalcRoofObj()"},
        {"people schedule", [](items::SpaceData& s) { s.People().SetSchedule(88); },
         ObjectError(110), "Cannot load people schedule.", "CalcPeopleObj()"},
        {"equipment schedule", [](items::SpaceData& s) { s.Equipment().SetEquipmentSchedule(88); },
         ObjectError(113), "Cannot load electric equipment schedule.", "CalcOtherLoadsObj()"},
    };
    for (const Case& c : cases) {
        DesignRun run;
        run.project.CityWeather();
        const auto good = run.project.PerimeterOffice("Good", 9);
        items::SpaceData bad;
        // The item must know its database and data file before Load can find the good space, whose
        // contents then serve as the starting point.
        bad.SetDatabase(run.project.Db());
        bad.SetDataFile(run.project.Common()->SpaceFileName());
        ASSERT_TRUE(bad.Load(good));
        c.spoil(bad);
        // A new name keeps the spoiled copy apart from the good space when it is added.
        bad.SetName("Bad");
        const auto badIndex = run.project.Add(bad);
        // The bad space in the first of three zones, the same item again in the others.
        EXPECT_FALSE(run.Calculate(run.project.VavSystem(3, [&](int) { return badIndex; })));
        // Three zones share the bad space, yet one event is expected: the run ends at the first
        // failure instead of repeating it per zone.
        ASSERT_EQ(run.errors.size(), 1u) << c.what << "\n" << run.Events();
        EXPECT_EQ(run.errors[0].Number, c.number) << c.what;
        EXPECT_EQ(run.errors[0].Description, c.text) << c.what;
        EXPECT_EQ(run.errors[0].Method, c.method) << c.what;
        EXPECT_EQ(run.errors[0].Library, "QZT42ASD");
        // These failures are reported by the calculator in its own name, with the method telling
        // which step could not load its item.
        EXPECT_EQ(run.errors[0].ClassName, "CDesignLoad");
    }
}

TEST(CDesignLoad, ASpaceThatDoesNotLoad) {
    DesignRun run;
    run.project.CityWeather();
    // No space was saved, so index 12 finds nothing. The number below is ObjectError(102), and the
    // method is the space loader's, not Calculate's as for the weather.
    EXPECT_FALSE(run.Calculate(run.project.VavSystem(2, [](int) { return std::int16_t{12}; })));
    ASSERT_EQ(run.errors.size(), 1u) << run.Events();
    EXPECT_EQ(run.errors[0].Number, -2147221402L);
    EXPECT_EQ(run.errors[0].Description, "Cannot load space file");
    EXPECT_EQ(run.errors[0].Method, "SpaceLoadController()");
}

}  // namespace
}  // namespace m44::designload
