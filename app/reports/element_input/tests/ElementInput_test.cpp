// The element input reports driven from a report run, headless: sections read back as text
// and checked against values converted by hand (NIST factors).
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "app/core/testing/ServicesFixture.h"
#include "app/input/UnitServices.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/element_input/RegisterElementInput.h"
#include "app/reports/tests/ReadBack.h"
#include "app/reports/tests/ViewerCheck.h"
#include "platform/db/Engine.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/DoorData.h"
#include "platform/items/GlazingLibraryFiles.h"
#include "platform/items/GlazingTables.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/ShadeData.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WindowData.h"
#include "platform/report/TextDump.h"
#include "platform/report/testing/ReportTesting.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt::testing {

using forms::testing::FormDriver;
namespace fs = std::filesystem;

// Runs the element reports through the real report driver and checks the text dump of what they
// would show. A test saves items into the opened project with SaveItem(), prints them by index
// with Show(), and searches the returned text with helpers such as ValueOf() and Count().
// StartWithReports() must come first, because it opens the project and hooks up the recording into
// `shown`. SI() switches the units for the runs after it, which lets a test print the same stored
// item in both systems.
class ElementReports : public ServicesTest {
  protected:
    // The project is opened first because the item files and the driver depend on its state. The
    // viewer and the options dialog are replaced before the driver is registered with the
    // services, so a run neither opens a window nor waits for input.
    void StartWithReports() {
        OpenProject();
        UseHeadlessViewer(services, backend);
        services.optionsDialog = [](ReportOptions&) { return 1; };
        RegisterElementInputReports(services);
        RegisterReportDriver(*state, services);
        RecordShownDumps(*ui, *state, shown, keep);
    }
    // Stores a new item and returns its index, which is how the reports and other items refer to
    // it. The type is a template parameter because Save() does not answer in the same way for
    // every kind.
    template <class T>
    double SaveItem(T& item, const std::string& file, const std::string& name) {
        item.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        item.SetDataFile(file);
        item.SetName(name);
        const auto saved = item.Save();  // walls and roofs answer 0 when stored
        // `saved` is declared const, so its type is `const bool`; comparing with plain `bool`
        // would send the bool kinds to the other branch, where a successful true would fail
        // against 0.
        if constexpr (std::is_same_v<decltype(saved), const bool>)
            EXPECT_TRUE(saved);
        else
            EXPECT_EQ(saved, 0);
        // Closes the connection this call opened, so the report run that follows works through its
        // own.
        item.Database()->Close();
        return item.Index();
    }
    // The one section a run over `items` of `category` shows.
    std::string Show(int category, const std::vector<double>& items, long mode = -1) {
        // Dropped first, so a second Show() in the same test returns its own section and not the
        // one from the earlier run.
        shown.clear();
        // Every run gets a new driver, so mode and captions are set again below.
        state->reportDriver = state->plugins.reportDriver();
        // Points at the captions held in the project state, the same object SI() changes; that is
        // how a switch of units reaches the next run.
        state->reportDriver->UnitCaption = &state->input.UnitCaption();
        state->reportDriver->SetMode(static_cast<int>(mode));
        int m = 1;
        state->reportDriver->BuildReport(m, category, items, true, false);
        EXPECT_EQ(shown.size(), 1u);
        // The expectation above does not stop the test, so an empty list is handled here: the
        // caller's checks then fail on an empty text, not on a read past the end.
        return shown.empty() ? std::string() : shown[0];
    }
    // Stays in force for the rest of the test, so the inch-pound checks have to come before it.
    // The stored items are untouched; only what is printed changes.
    void SI() { state->input.UnitCaption().UnitType(1); }
    static bool Has(const std::string& s, const std::string& part) {
        return s.find(part) != std::string::npos;
    }
    // Lines of `s` that contain `part`.
    static std::vector<std::string> Lines(const std::string& s, const std::string& part) {
        return LinesContaining(s, part);
    }

    ReportDriverServices services;
    report::testing::RecordingEditorBackend backend;
    std::vector<std::string> shown;
    fs::path keep;  // where the shown sections are copied, when set
};

// The text of the data line `label` (value and unit), or "" when the section has none.
std::string ValueOf(const std::string& s, const std::string& label) {
    // In the dump a tab is written as a backslash and a t. The bracket closes the character format
    // in front of the label, so a search for "Type" does not stop at "Fixture Type". Only the
    // first such line is found; later lines with the same label have to be checked with Has() or
    // Count().
    const std::string key = "]" + label + "\\t";
    const auto at = s.find(key);
    if (at == std::string::npos) return {};
    const auto end = s.find('\n', at);
    // If no newline follows, the count becomes very large and substr() stops at the end of the
    // text.
    return s.substr(at + key.size(), end - at - key.size());
}

// The section text without its character formats ("[Arial 8 b]"), so runs read as one line.
std::string Plain(const std::string& s) {
    // Also takes one space before the bracket, if there is one. The pattern is built once and kept
    // for later calls.
    static const std::regex format(R"( ?\[Arial[^\]]*\])");
    return std::regex_replace(s, format, "");
}

std::size_t Count(const std::string& s, const std::string& part) {
    std::size_t n = 0;
    // Moves on by one character after a hit, so overlapping matches count too. An empty `part` is
    // not meant to be passed.
    for (auto at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
    return n;
}

TEST_F(ElementReports, DoorsInInchPoundAndSI) {
    StartWithReports();
    items::DoorData door;
    door.New();  // 21 ft2, U 0.4, no glass
    door.SetGlassShadeCoefficient(0.7f);
    door.SetGlassShadedAllDay(true);
    // The two blanks at the end of the name are deliberate: the check of the heading below expects
    // them to be printed.
    const double i = SaveItem(door, state->paths.g_szDoorFile, "Front Door  ");
    std::string s = Show(rcDoors, {i});
    EXPECT_TRUE(Has(s, "Door Constructions|DOOR.RTF")) << s;
    EXPECT_TRUE(Has(s, "&H008000]Front Door  \n")) << "door names print as stored";
    EXPECT_EQ(ValueOf(s, "Gross Area"), "21.0 ft²");
    EXPECT_EQ(ValueOf(s, "Door U-Value"), "0.400 BTU/hr/ft²/F");
    EXPECT_EQ(ValueOf(s, "Glass Area"), "0.0 ft²") << "a door without glass keeps the block";
    EXPECT_EQ(ValueOf(s, "Glass Shade Coefficient"), "0.700");
    EXPECT_EQ(ValueOf(s, "Glass Shaded All Day?"), "Yes");
    SI();
    s = Show(rcDoors, {i});
    // 21 ft2 x 0.09290304 = 1.951 m2; 0.4 x 5.678263 = 2.271 W/m2.K.
    EXPECT_EQ(ValueOf(s, "Gross Area"), "2.0 m²");
    EXPECT_EQ(ValueOf(s, "Door U-Value"), "2.271 W/m²/K");
    EXPECT_EQ(ValueOf(s, "Glass Shade Coefficient"), "0.700") << "not converted";
}

TEST_F(ElementReports, AnItemThatCannotBeLoadedIsNamedAndSaidNotRepeated) {
    StartWithReports();
    items::DoorData a, b, c;
    a.New();
    a.SetGrossArea(30.0f);
    b.New();
    b.SetGrossArea(40.0f);
    c.New();
    c.SetGrossArea(50.0f);
    const double ia = SaveItem(a, state->paths.g_szDoorFile, "A Door");
    const double ib = SaveItem(b, state->paths.g_szDoorFile, "B Door");
    const double ic = SaveItem(c, state->paths.g_szDoorFile, "C Door");
    // Only the document in the data file is overwritten. The index entry stays, so the report can
    // still name the door it fails to load.
    Sql(state->paths.g_szDoorFile, "UPDATE M44Items SET doc = 'damaged' WHERE nIndex = " +
                                       std::to_string(static_cast<int>(ib)));
    // Selected in the order C, B, A, the reverse of the names, so the order checks below would
    // fail if the report simply followed the selection.
    const std::string s = Show(rcDoors, {ic, ib, ia});
    EXPECT_LT(s.find("A Door"), s.find("B Door")) << "name order, not selection order";
    EXPECT_LT(s.find("B Door"), s.find("C Door"));
    EXPECT_EQ(Count(s, "This item could not be loaded."), 1u);
    EXPECT_EQ(Count(s, "Gross Area"), 2u) << "the damaged door repeats nothing of the one before";
    EXPECT_TRUE(Has(s, "Gross Area\\t30.0"));
    EXPECT_TRUE(Has(s, "Gross Area\\t50.0"));
    EXPECT_FALSE(Has(s, "Gross Area\\t40.0"));
}

TEST_F(ElementReports, DefaultWallRowsAndTotalsInBothSystems) {
    StartWithReports();
    items::WallData wall;
    wall.New();
    const double i = SaveItem(wall, state->paths.g_szWallFile, "Brick Wall");
    std::string s = Show(rcWalls, {i});
    EXPECT_TRUE(Has(s, "Wall Constructions|WALL.RTF"));
    EXPECT_TRUE(Has(s, "&H008000]Brick Wall\n")) << "the padded name is trimmed";
    EXPECT_EQ(ValueOf(s, "Outside Surface Color"), "Dark");
    EXPECT_EQ(ValueOf(s, "Absorptivity"), "0.900");
    // Films 0.685 and 0.333; 0.5 in gypsum at k 0.093 (0.5/12/0.093 = 0.44803), 3.5 in batt
    // R 11.66667, 4 in brick at k 0.77 (4/12/0.77 = 0.43290): total R 13.56560, U = 1/R.
    for (const char* r : {"\"0.68500\"", "\"0.44803\"", "\"11.66667\"", "\"0.43290\"",
                          "\"0.33300\"", "\"13.56560\""})
        EXPECT_TRUE(Has(s, r)) << r;
    EXPECT_EQ(ValueOf(s, "Overall U-Value"), "0.074 BTU/hr/ft²/F");
    // Total thickness is 0.5 + 3.5 + 4 = 8 in, so the two surface films add none; the dash is a
    // cell without a total.
    const auto totals = Lines(s, "\"Totals\"");
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_TRUE(Has(totals[0], "\"8.000\"")) << totals[0];
    EXPECT_TRUE(Has(totals[0], "\"-\""));
    EXPECT_TRUE(Has(totals[0], "\"43.9\""));
    EXPECT_EQ(Lines(s, "    ROW").size(), 8u) << "two heads, five used layers, totals";
    EXPECT_TRUE(Has(s, "\"Layers\" b shade=&HF5F5F5 LRB]")) << "no line under the heads";

    SI();
    s = Show(rcWalls, {i});
    // 8 in = 203.2 mm; R 13.5656 x 0.1761102 = 2.38904 m2.K/W; U 0.07372 x 5.678263 = 0.419;
    // 43.93 lb/ft2 x 4.882428 = 214.5 kg/m2; brick 125 lb/ft3 x 16.01846 = 2002.3 kg/m3 and
    // 0.22 Btu/lb.F x 4.1868 = 0.92 kJ/kg.K.
    const auto siTotals = Lines(s, "\"Totals\"");
    ASSERT_EQ(siTotals.size(), 1u);
    EXPECT_TRUE(Has(siTotals[0], "\"203.200\"")) << siTotals[0];
    EXPECT_TRUE(Has(siTotals[0], "\"2.38904\""));
    EXPECT_TRUE(Has(siTotals[0], "\"214.5\""));
    EXPECT_EQ(ValueOf(s, "Overall U-Value"), "0.419 W/m²/K");
    // One material line is checked as well as the totals, because density and specific heat have
    // no total to show their conversion.
    const auto brick = Lines(s, "face brick");
    ASSERT_EQ(brick.size(), 1u);
    EXPECT_TRUE(Has(brick[0], "\"2002.3\"")) << brick[0];
    EXPECT_TRUE(Has(brick[0], "\"0.92\""));
    EXPECT_TRUE(Has(s, "\"mm\""));
}

// Turns the inner layers off and then uses two that are not neighbours, 3 and 6, so the report has
// to skip over gaps both when listing rows and when adding up.
TEST_F(ElementReports, RoofTotalsAddUnroundedValuesOfUsedLayersOnly) {
    StartWithReports();
    items::RoofData roof;
    roof.New();
    // A colour of -1 is expected to print as "Other", with the absorptivity set here beside it.
    roof.SetOutsideSurfaceColor(-1);
    roof.SetAbsorptivity(0.7f);
    for (int k = 2; k <= 9; ++k) roof.Layer(k).SetUsed(false);
    for (int k : {3, 6}) {
        auto& L = roof.Layer(k);
        L.SetUsed(true);
        L.SetDescription("Thin board");
        // Chosen so that the place of the rounding shows: 0.3333 + 0.3333 = 0.6666 prints as
        // 0.667, whereas adding two printed values of 0.333 would give 0.666.
        L.SetThickness(0.3333f);
        L.SetConductivity(1.0f);
        L.SetDensity(10.0f);
        L.SetSpecificHeat(0.3f);
        L.SetRValue(0.1f);
    }
    const double i = SaveItem(roof, state->paths.g_szRoofFile, "Light Roof");
    const std::string s = Show(rcRoofs, {i});
    EXPECT_TRUE(Has(s, "Roof Constructions|ROOF.RTF"));
    EXPECT_TRUE(Has(s, "]Roof Details\n"));
    EXPECT_TRUE(Has(s, "]Roof Layers Details (Inside to Outside)\n"));
    EXPECT_EQ(ValueOf(s, "Outside Surface Color"), "Other");
    EXPECT_EQ(ValueOf(s, "Absorptivity"), "0.700");
    EXPECT_EQ(Lines(s, "Thin board").size(), 2u) << "unused layers leave no row";
    EXPECT_EQ(Lines(s, "    ROW").size(), 7u) << "two heads, two films, two boards, totals";
    EXPECT_TRUE(Has(Lines(s, "Thin board")[0], "\"0.333\""));
    const auto totals = Lines(s, "\"Totals\"");
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_TRUE(Has(totals[0], "\"0.667\"")) << "0.3333 + 0.3333, not 0.333 + 0.333";
}

// Prints one schedule of each type in a single section, once per mode. Mode 0 is expected to show
// the design assignment and the profiles it uses, mode -1 all days with their profiles. The names
// sort as Fans, Office, Rates, but the checks below rely on the order in which the dump lists
// them.
TEST_F(ElementReports, SchedulesOfThreeTypesAndBothModes) {
    StartWithReports();
    items::ScheduleData frac, fan, rate;
    frac.New();
    for (int h = 0; h < 24; ++h)
        frac.SetHourlyValue(1, h, static_cast<std::int16_t>(h < 8 ? 0 : 50));
    frac.SetAssignment(3, 2, 2);  // a Tuesday profile the design row does not use
    frac.SetProfileName(2, " Weekday ");
    fan.New();
    fan.SetScheduleType(ScheduleKind::FanThermostat);
    for (int h = 0; h < 24; ++h)
        fan.SetHourlyValue(1, h, static_cast<std::int16_t>(h >= 8 && h <= 17 ? 1 : 0));
    rate.New();
    rate.SetScheduleType(ScheduleKind::UtilityTimeOfDay);
    // Cycles through the values 1 to 4, so in 24 hours each of the four occurs six times; the
    // counts of "Off" and "P" below rest on this.
    for (int h = 0; h < 24; ++h) rate.SetHourlyValue(1, h, static_cast<std::int16_t>(1 + h % 4));
    const double fi = SaveItem(frac, state->paths.g_szScheduleFile, "  Office ");
    const double ni = SaveItem(fan, state->paths.g_szScheduleFile, "Fans");
    const double ri = SaveItem(rate, state->paths.g_szScheduleFile, "Rates");

    // The numbers expected in one mode: how many profiles are printed in total, and how many
    // assignment rows each schedule has.
    struct Case {
        long mode;
        std::size_t profiles, assignmentRows;
    };
    // With mode 0 each of the three schedules shows one profile; with -1 the Weekday profile makes
    // a fourth.
    for (const Case c : {Case{0, 3, 2}, Case{-1, 4, 10}}) {
        SCOPED_TRACE(c.mode);
        const std::string s = Show(rcSchedules, {fi, ni, ri}, c.mode);
        EXPECT_TRUE(Has(s, "Schedule Input Data|SCHEDULE.RTF"));
        EXPECT_TRUE(Has(s, "]Office (Fractional)\n"));
        EXPECT_TRUE(Has(s, "]Fans (Fan / Thermostat)\n"));
        EXPECT_TRUE(Has(s, "]Rates (Utility Rate Time-of-Day)\n"));
        EXPECT_EQ(Lines(s, "\"Hour\"").size(), c.profiles);
        EXPECT_EQ(Has(s, "]Weekday\n"), c.mode != 0) << "the Tuesday profile only with all days";
        EXPECT_EQ(Lines(s, "\"Design\"").size(), 3u);
        EXPECT_EQ(Lines(s, "\"Holiday\"").size(), c.mode != 0 ? 3u : 0u);
        // Each profile takes two rows, hours and values, and each schedule its assignment rows: 3
        // x 2 + 2 x 3 = 12 for mode 0 and 3 x 10 + 2 x 4 = 38 for mode -1.
        EXPECT_EQ(Lines(s, "    ROW").size(), 3 * c.assignmentRows + 2 * c.profiles);
        EXPECT_TRUE(Has(s, "\"00\"") && Has(s, "\"09\"") && Has(s, "\"23\""));
        // Each legend belongs to one type, and there is one schedule of that type, so it may
        // appear just once.
        EXPECT_EQ(Count(s, "O = Occupied; U = Unoccupied"), 1u);
        EXPECT_EQ(Count(s, "Off = Off-Peak; N = Normal-Peak; M = Mid-Peak; P = Peak"), 1u);
        const auto values = Lines(s, "\"Value\"");
        ASSERT_GE(values.size(), 3u);
        // Fractional first (name order): 0 until 07, then 50.
        EXPECT_TRUE(Has(values[0], "\"0\"") && Has(values[0], "\"50\"")) << values[0];
        EXPECT_EQ(Count(s, "\"U\""), 14u) << "fan schedule: unoccupied 00-07, 18-23";
        EXPECT_EQ(Count(s, "\"O\""), 10u);
        // The last value row belongs to Rates, the last of the three by name. Counting in that row
        // alone keeps the legend and the other schedules out of the result.
        EXPECT_EQ(Count(values.back(), "\"Off\""), 6u) << values.back();
        EXPECT_EQ(Count(values.back(), "\"P\""), 6u);
    }
}

// Prints three windows together: one with overall values only, one with full glazing data and one
// whose frame type lies outside the library. The counts tell how many windows printed a given
// line, and so that the overall window leaves out the frame and the glass.
TEST_F(ElementReports, WindowsOverallAndDetailedAndAFrameBeyondItsLibrary) {
    StartWithReports();
    // Written before the run, because the report loads its frame and shade names from these files.
    items::WriteGlazingLibraries(state->programFolder, "QZT42");
    items::WindowData overall, detailed, odd;
    overall.New();
    detailed.New();
    detailed.SetDetailedInput(true);
    detailed.SetFrameType(1);
    detailed.SetInternalShadeType(0);
    detailed.SetGapName("1/2 in air");
    detailed.SetGapNameSI("13 mm air");
    detailed.SetGlassName("1/8 in clear", 1);
    detailed.SetGlassNameSI("3 mm clear", 1);
    detailed.SetGlassTransmissivity(0.837f, 1);
    detailed.SetGlassReflectivity(0.075f, 1);
    detailed.SetGlassAbsorptivity(0.088f, 1);
    odd.New();
    odd.SetDetailedInput(true);
    // Far beyond the end of the library. The run has to go on and print "(not in library)" for
    // this window.
    odd.SetFrameType(30000);
    const double i1 = SaveItem(overall, state->paths.g_szWindowFile, "A Overall");
    const double i2 = SaveItem(detailed, state->paths.g_szWindowFile, "B Detailed");
    const double i3 = SaveItem(odd, state->paths.g_szWindowFile, "C Odd");
    std::string s = Show(rcWindows, {i1, i2, i3});
    EXPECT_TRUE(Has(s, "Window Constructions|WINDOW.RTF"));
    EXPECT_EQ(Count(s, "Detailed Input\\tNo"), 1u);
    EXPECT_EQ(Count(s, "Detailed Input\\tYes"), 2u);
    EXPECT_EQ(Count(s, "Frame Type\\t"), 2u) << "only detailed windows name their frame";
    EXPECT_TRUE(Has(s, std::string("Frame Type\\t") + items::FrameTypes()[1].name + "\n"));
    EXPECT_TRUE(Has(s, "Frame Type\\t(not in library)\n"));
    EXPECT_EQ(ValueOf(s, "Height"), "4.00 ft");
    EXPECT_EQ(ValueOf(s, "Overall U-Value"), "1.040 BTU/hr/ft²/F");
    EXPECT_EQ(Count(s, "Glass Details:"), 2u);
    EXPECT_TRUE(Has(s, "Gap Type\\t1/2 in air\n"));
    EXPECT_TRUE(Has(s, "\"1/8 in clear\""));
    EXPECT_TRUE(Has(s, "\"0.837\"") && Has(s, "\"0.075\"") && Has(s, "\"0.088\""));
    // Both detailed windows print all their layer rows, including the odd one, which was given no
    // glass data.
    EXPECT_EQ(Count(s, "\"Outer Glazing\""), 2u);
    EXPECT_EQ(Count(s, "\"Glazing #3\""), 2u);
    SI();
    s = Show(rcWindows, {i2});
    // 4 ft = 1.2192 m; 1.04 x 5.678263 = 5.905 W/m2.K.
    EXPECT_EQ(ValueOf(s, "Height"), "1.22 m");
    EXPECT_EQ(ValueOf(s, "Overall U-Value"), "5.905 W/m²/K");
    EXPECT_TRUE(Has(s, "Gap Type\\t13 mm air\n"));
    EXPECT_TRUE(Has(s, "\"3 mm clear\""));
}

// Compares a shade with five lengths set against one left at its defaults, and checks the tab
// stops along with the values, since the layout of this section rests on them.
TEST_F(ElementReports, ShadesAtTheirTabStops) {
    StartWithReports();
    items::ShadeData a, b;
    a.New();
    a.SetRevealDepth(6.0f);
    a.SetOverhangProjection(24.0f);
    a.SetOverhangHeight(-3.0f);
    a.SetLeftFinSeparation(-2.5f);
    a.SetRightFinHeight(12.25f);
    b.New();
    const double ia = SaveItem(a, state->paths.g_szShadeFile, "Deep Reveal");
    const double ib = SaveItem(b, state->paths.g_szShadeFile, "Plain");
    // The character formats are taken out because they stand between the pieces of a line; without
    // that, label, value and unit could not be matched as one string.
    std::string s = Plain(Show(rcShades, {ia, ib}));
    EXPECT_TRUE(Has(s, "External Shade Geometries|SHADE.RTF"));
    // Line B: the reveal at 0.25, its value ending at 2.5, the overhang at 3.88 and 5.88.
    const auto reveal = Lines(s, "Reveal Depth");
    ASSERT_EQ(reveal.size(), 2u);
    EXPECT_TRUE(
        Has(reveal[0], "\\tReveal Depth\\t6.0\\tin\\t\\tProjection from surface\\t24.0\\tin"))
        << reveal[0];
    EXPECT_TRUE(Has(s, "Height above window\\t-3.0\\tin")) << "negative values keep their sign";
    EXPECT_TRUE(Has(s, "Dist. from edge of window\\t-2.5\\tin"));
    EXPECT_TRUE(Has(s, "Height above window\\t12.3\\tin")) << "12.25 to one decimal";
    // A shade prints 11 lengths. Five are set on the first one, which leaves 6 zeros there and 11
    // on the plain one.
    EXPECT_EQ(Count(s, "\\t0.0\\tin"), 11u + 6u) << "all of the plain shade and the rest of A";
    // Stops in twips (1440 an inch), rounded: 0.38 in = 547.2 -> 547 = 0.379861 in, 3.63 in =
    // 5227 = 3.62986, 3.88 in = 5587 = 3.87986, 5.88 in = 8467 = 5.87986, 6.13 in = 8827 =
    // 6.12986; 2.5 in is a right stop again for the fins' values.
    const auto fins = Lines(s, "Dist. from edge of window");
    ASSERT_EQ(fins.size(), 2u);
    EXPECT_TRUE(
        Has(fins[0], "tabs 0.25L 0.379861L 2.5R 2.75L 3.62986L 3.87986L 5.87986R 6.12986L:"))
        << fins[0];
    EXPECT_EQ(Count(s, "Overhang:"), 2u);
    // Looks at just the text in front of "BODY", because the same stops are expected further down.
    EXPECT_FALSE(Has(s.substr(0, s.find("BODY")), "tabs")) << "the header keeps no shade stops";
    SI();
    s = Plain(Show(rcShades, {ia}));
    // 6 in = 152.4 mm; 24 in = 609.6 mm.
    EXPECT_TRUE(Has(s, "\\tReveal Depth\\t152.4\\tmm")) << s;
    EXPECT_TRUE(Has(s, "\\t609.6\\tmm"));
}

// A space with a bit of everything, its references saved first.
class SpaceReports : public ElementReports {
  protected:
    // Saves one item of each kind a space can refer to, before any space exists, since Sample()
    // writes their indexes into its rows. The base SetUp() has to run first to provide the state
    // that StartWithReports() works on.
    void SetUp() override {
        ElementReports::SetUp();
        StartWithReports();
        items::ScheduleData sch;
        sch.New();
        // The blanks around the name are there to show that a referenced name is printed trimmed,
        // unlike the name of the space itself.
        schedule = SaveItem(sch, state->paths.g_szScheduleFile, " Lights ");
        items::WallData w;
        w.New();
        wall = SaveItem(w, state->paths.g_szWallFile, "Brick");
        items::WindowData win;
        win.New();
        window = SaveItem(win, state->paths.g_szWindowFile, "Clear");
        items::ShadeData sh;
        sh.New();
        shade = SaveItem(sh, state->paths.g_szShadeFile, "Fins");
        items::DoorData dr;
        dr.New();
        door = SaveItem(dr, state->paths.g_szDoorFile, "Steel");
        items::RoofData rf;
        rf.New();
        roof = SaveItem(rf, state->paths.g_szRoofFile, "Deck");
    }
    // 1000 ft2, 15 cfm/person and 10 % of supply air, 1.5 W/ft2 lighting, 250/200 Btu/h per
    // person, 0.3 ACH infiltration, wall rows 2 (N) and 5 (S), roof row 4 (H).
    items::SpaceData Sample() {
        items::SpaceData sp;
        sp.New();
        sp.Ventilation().SetOAReq1Units(OaRequirementSpec::AirflowPerPerson);
        sp.Ventilation().SetOAReq1(15.0f);
        sp.Ventilation().SetOAReq2Units(OaRequirementSpec::FractionOfSupply);
        sp.Ventilation().SetOAReq2(0.1f);
        sp.Lighting().SetFixtureType(3);
        sp.Lighting().SetBallastMultiplier(1.1f);
        sp.Lighting().SetOverheadSchedule(static_cast<std::int16_t>(schedule));
        // The overhead lighting keeps its value per area while the task lighting is given in
        // watts, so one report shows both forms of the wattage line.
        sp.Lighting().SetTaskUnits(m44::PowerSpec::Watts);
        sp.Lighting().SetTaskWattage(850.0f);
        sp.People().SetOccupancyUnits(m44::OccupancySpec::People);
        sp.People().SetOccupancy(12.0f);
        sp.People().SetActivityLevel(7);
        // Printed without decimals, as 1234.
        sp.Equipment().SetMiscSensible(1234.4f);
        // The three rates are given three different units, so a single space passes through each
        // of the forms Infiltration() can print.
        sp.Infiltration().SetCoolingUnits(m44::InfiltrationSpec::AirChangesPerHour);
        sp.Infiltration().SetCoolingValue(0.3f);
        sp.Infiltration().SetHeatingUnits(m44::InfiltrationSpec::Airflow);
        sp.Infiltration().SetHeatingValue(123456.0f);
        sp.Infiltration().SetTypicalUnits(m44::InfiltrationSpec::AirflowPerWallArea);
        sp.Infiltration().SetTypicalValue(0.05f);
        sp.Infiltration().SetAtAllTimes(true);
        // Rows 2 and 5 leave gaps on purpose: the report has to number them 3.1 and 3.2 by their
        // place in the list, not by their row.
        auto& n = sp.WallExposure(2);
        n.SetExposure(1);
        n.SetGrossArea(12.34f);
        n.SetWallType(static_cast<std::int16_t>(wall));
        n.SetWindowQuantity(2, 1);
        n.SetWindowType(static_cast<std::int16_t>(window), 1);
        n.SetShadeType(static_cast<std::int16_t>(shade), 1);
        // No windows here, although a type is stored on the next line. The report must go by the
        // quantity and leave the second window out.
        n.SetWindowQuantity(0, 2);
        n.SetWindowType(static_cast<std::int16_t>(window), 2);
        n.SetDoorQuantity(1);
        n.SetDoorType(static_cast<std::int16_t>(door));
        // Two doors but no door type and no wall type, so both lines have to read "None".
        auto& south = sp.WallExposure(5);
        south.SetExposure(9);
        south.SetDoorQuantity(2);
        auto& flat = sp.RoofExposure(4);
        flat.SetExposure(17);
        flat.SetGrossArea(500.0f);
        flat.SetRoofType(static_cast<std::int16_t>(roof));
        // Skylights without a type: the quantity alone must bring up the "Skylight Type" line,
        // reading "None".
        flat.SetSkylightQuantity(3);
        return sp;
    }
    // Kept as double, as SaveItem() returns them; Sample() narrows them to the 16-bit fields of
    // the space.
    double schedule = 0, wall = 0, window = 0, shade = 0, door = 0, roof = 0;
};

// Checks a whole section against the values of Sample(), first the order of the headings, then the
// text of the blocks, and then prints the same stored space in SI to check the conversions.
TEST_F(SpaceReports, EveryBlockInOrderInInchPoundAndSI) {
    auto sp = Sample();
    const double i = SaveItem(sp, state->paths.g_szSpaceFile, "Office 101 ");
    std::string s = Show(rcSpaces, {i});
    EXPECT_TRUE(Has(s, "Space Input Data|SPACE.RTF"));
    EXPECT_TRUE(Has(s, "&H008000]Office 101 \n")) << "the name prints as stored";
    // Each search starts where the last heading was found, so a heading in the wrong place is
    // missed and reported. The 2.x headings are listed in the order of the two-column layout: 2.1,
    // 2.4, 2.2, 2.5, 2.3.
    std::size_t at = 0;
    for (const char* head :
         {"1. General Details:", "1.1. OA Ventilation Requirements:", "2. Internals:",
          "2.1. Overhead Lighting:", "2.4. People:", "2.2. Task Lighting:",
          "2.5. Miscellaneous Loads:", "2.3. Electrical Equipment:", "3. Walls, Windows, Doors:",
          "3.1. Construction Types for Exposure N", "3.2. Construction Types for Exposure S",
          "4. Roofs, Skylights:", "4.1. Construction Types for Exposure H",
          "5. Infiltration:", "6. Floors:", "7. Partitions:"}) {
        const auto next = s.find(std::string("]") + head + "\n", at);
        // Stops the test at the first missing heading, because the position could not be used for
        // the next search.
        ASSERT_NE(next, std::string::npos) << head << " after position " << at << "\n" << s;
        at = next;
    }
    EXPECT_EQ(ValueOf(s, "Floor Area"), "1000.0 ft²");
    EXPECT_EQ(ValueOf(s, "Space Usage"), "User-Defined");
    EXPECT_EQ(ValueOf(s, "OA Requirement 1"), "15.0 CFM/person");
    EXPECT_EQ(ValueOf(s, "OA Requirement 2"), "10 % of supply air");
    EXPECT_EQ(ValueOf(s, "Fixture Type"), "Free Hanging");
    EXPECT_EQ(ValueOf(s, "Wattage"), "1.50 W/ft²");
    EXPECT_EQ(ValueOf(s, "Ballast Multiplier"), "1.10");
    EXPECT_EQ(ValueOf(s, "Schedule"), "Lights") << "the schedule's name, trimmed";
    // ValueOf() would return the overhead line, the first one with this label, so the task wattage
    // is looked for by its full text.
    EXPECT_TRUE(Has(s, "Wattage\\t850.0 Watts"));
    EXPECT_EQ(ValueOf(s, "Occupancy"), "12 People");
    EXPECT_EQ(ValueOf(s, "Activity Level"), "Athletics");
    EXPECT_EQ(ValueOf(s, "Sensible"), "250.0 BTU/hr/person");
    EXPECT_TRUE(Has(s, "Sensible\\t1234 BTU/hr"));
    EXPECT_EQ(ValueOf(s, "Design Cooling"), "0.30 ACH");
    EXPECT_EQ(ValueOf(s, "Design Heating"), "123456.00 CFM");
    EXPECT_EQ(ValueOf(s, "Energy Analysis"), "0.05 CFM/ft²");
    EXPECT_TRUE(Has(s, "Infiltration occurs at all hours."));
    // Wall rows 2 and 5: a grid of a head and two rows, then subsections 3.1 and 3.2.
    EXPECT_EQ(Lines(s, "\"Exp.\"").size(), 2u);
    EXPECT_TRUE(Has(s, "\"Wall Gross Area (ft²)\""));
    // The north row as a whole: an area of 12.34 shown to one decimal, then 2 first windows, no
    // second windows and 1 door.
    EXPECT_TRUE(Has(s,
                    "[0.38 c \"N\" LTRB] [1.52 c \"12.3\" LTRB] [1 c \"2\" LTRB] [1 c \"0\" "
                    "LTRB] [1 c \"1\" LTRB]"));
    EXPECT_EQ(ValueOf(s, "Wall Type"), "Brick");
    EXPECT_EQ(ValueOf(s, "1st Window Type"), "Clear");
    EXPECT_EQ(ValueOf(s, "1st Window Shade Type"), "Fins");
    EXPECT_FALSE(Has(s, "2nd Window Type")) << "no windows in column 2";
    EXPECT_EQ(ValueOf(s, "Door Type"), "Steel");
    EXPECT_TRUE(Has(s, "Door Type\\tNone")) << "the south doors have no type";
    EXPECT_TRUE(Has(s, "Wall Type\\tNone"));
    EXPECT_TRUE(Has(s,
                    "[0.38 c \"H\" LTRB] [1.52 c \"500.0\" LTRB] [1.52 c \"0\" LTRB] [1 c "
                    "\"3\" LTRB]"));
    EXPECT_EQ(ValueOf(s, "Roof Type"), "Deck");
    EXPECT_EQ(ValueOf(s, "Skylight Type"), "None");
    EXPECT_EQ(ValueOf(s, "Type"), "Floor Above Conditioned Space");
    EXPECT_TRUE(Has(s, "(No additional input required for this floor type)."));
    // One notice stands for the whole block when neither partition is used; the 7.1 and 7.2
    // headings appear only when at least one is.
    EXPECT_EQ(Count(s, "(No partition data)."), 1u);
    EXPECT_FALSE(Has(s, "7.1. 1st Partition Details:"));
    EXPECT_FALSE(Has(s, "PAGE BREAK")) << "one space, no break";

    SI();
    s = Show(rcSpaces, {i});
    // 1000 ft2 x 0.09290304 = 92.9 m2; 15 cfm x 0.4719474 = 7.1 L/s; 1.5 W/ft2 / 0.09290304
    // = 16.15 W/m2; 250 Btu/h x 0.2930711 = 73.3 W; 12.34 ft2 = 1.1 m2; ACH unchanged;
    // 0.05 cfm/ft2 x 5.08 = 0.25 L/s/m2.
    EXPECT_EQ(ValueOf(s, "Floor Area"), "92.9 m²");
    EXPECT_EQ(ValueOf(s, "OA Requirement 1"), "7.1 L/s/person");
    EXPECT_EQ(ValueOf(s, "Wattage"), "16.15 W/m²");
    // Watts are the same in both systems, so this line must not change, unlike the overhead value
    // per area above.
    EXPECT_TRUE(Has(s, "Wattage\\t850.0 Watts"));
    EXPECT_EQ(ValueOf(s, "Sensible"), "73.3 W/person");
    EXPECT_EQ(ValueOf(s, "Design Cooling"), "0.30 ACH");
    EXPECT_EQ(ValueOf(s, "Energy Analysis"), "0.25 L/s/m²");
    EXPECT_TRUE(Has(s, "\"Wall Gross Area (m²)\""));
    EXPECT_TRUE(Has(s, "[1.52 c \"1.1\" LTRB]"));
}

// Goes through three small tables, for floors, partitions and outdoor air, saving a new space for
// each row so that no row depends on the one before.
TEST_F(SpaceReports, FloorTypesPartitionsAndRequirementUnitsAsTables) {
    // `type` is the stored number, turned into its kind by KindFromStored(); `lines` are the
    // labels expected for it, in printed order.
    struct Floor {
        int type;
        std::vector<const char*> lines;
    };
    for (const Floor& f :
         {Floor{2,
                {"Floor Area", "Total Floor U-Value", "Unconditioned Space Max Temp.",
                 "Ambient at Space Max Temp.", "Unconditioned Space Min Temp.",
                 "Ambient at Space Min Temp."}},
          Floor{3,
                {"Floor Area", "Total Floor U-Value", "Exposed Perimeter",
                 "Edge Insulation R-Value"}},
          Floor{4,
                {"Floor Area", "Exposed Perimeter", "Total Floor U-Value", "Floor Depth",
                 "Basement Wall U-Value", "Wall Insulation R-Value", "Wall Insulation Depth"}}}) {
        SCOPED_TRACE(f.type);
        auto sp = Sample();
        sp.Floor().SetFloorType(m44::KindFromStored<m44::FloorType>(f.type));
        sp.Floor().SetArea(100.0f);
        sp.Floor().SetExposedPerimeter(40.0f);
        const double i = SaveItem(sp, state->paths.g_szSpaceFile, "F" + std::to_string(f.type));
        const std::string s = Show(rcSpaces, {i});
        const auto from = s.find("6. Floors:");
        // Cuts out the floor block alone, since labels such as "Floor Area" occur in other blocks
        // too.
        const std::string floors = s.substr(from, s.find("7. Partitions:") - from);
        // One more than the table lists, for the "Type" line that comes first with each floor
        // type.
        EXPECT_EQ(Lines(floors, "tabs 4L").size(), f.lines.size() + 1) << floors;
        std::size_t at = 0;
        for (const char* label : f.lines) {
            const auto next = floors.find(std::string("]") + label + "\\t", at);
            ASSERT_NE(next, std::string::npos) << label;
            at = next;
        }
        EXPECT_FALSE(Has(floors, "No additional input"));
    }

    // A used partition prints seven lines and an unused one a notice: areas 0 and 120 give 1
    // notice and 7 lines, 50 and 120 give none and 14.
    struct Partitions {
        float area1, area2;
        std::size_t notices, lines;
    };
    for (const Partitions& p :
         {Partitions{0, 120, 1, 7}, Partitions{120, 0, 1, 7}, Partitions{50, 120, 0, 14}}) {
        SCOPED_TRACE(p.area1);
        auto sp = Sample();
        sp.Partition(1).SetArea(p.area1);
        sp.Partition(2).SetArea(p.area2);
        sp.Partition(2).SetPartitionType(m44::PartitionType::Wall);
        sp.Partition(2).SetUValue(0.4f);
        const double i = SaveItem(sp, state->paths.g_szSpaceFile, "P" + std::to_string(p.area1));
        const std::string s = Show(rcSpaces, {i});
        // Partitions are the last block of a space, so the rest of the text is theirs.
        const std::string parts = s.substr(s.find("7. Partitions:"));
        EXPECT_TRUE(Has(parts, "7.1. 1st Partition Details:"));
        EXPECT_TRUE(Has(parts, "7.2. 2nd Partition Details:"));
        EXPECT_EQ(Count(parts, "(No partition data)."), p.notices);
        EXPECT_EQ(Lines(parts, "tabs 4L").size(), p.lines);
        if (p.area2 != 0) {
            EXPECT_TRUE(Has(parts, "Partition Type\\tWall Partition"));
            EXPECT_TRUE(Has(parts, "Area\\t120.0 ft²"));
            EXPECT_TRUE(Has(parts, "U-Value\\t0.400 BTU/hr/ft²/F"));
        }
        EXPECT_TRUE(Has(parts, "COLUMNS 2") && Has(parts, "COLUMN BREAK") &&
                    Has(parts, "COLUMNS 1"));
    }

    // Covers the three units that Sample() does not use for the first requirement; the per-person
    // form is checked in the test of the whole section.
    struct Oa {
        int units;
        float value;
        const char* shown;
    };
    // The first row has the value 0 and is still expected to print, as "0.0 CFM"; a zero
    // requirement is not treated as missing.
    for (const Oa& o : {Oa{1, 0.0f, "0.0 CFM"}, Oa{2, 0.15f, "0.15 CFM/ft²"},
                        Oa{4, 0.15f, "15 % of supply air"}}) {
        SCOPED_TRACE(o.units);
        auto sp = Sample();
        sp.Ventilation().SetOAReq1Units(KindFromStored<OaRequirementSpec>(o.units));
        sp.Ventilation().SetOAReq1(o.value);
        const double i = SaveItem(sp, state->paths.g_szSpaceFile, "V" + std::to_string(o.units));
        const std::string s = Show(rcSpaces, {i});
        EXPECT_EQ(ValueOf(s, "OA Requirement 1"), o.shown);
        EXPECT_EQ(ValueOf(s, "OA Requirement 2"), "10 % of supply air") << "the other stays";
    }
}

// The floor and partition types by name at both ends of their sets (the tables are keyed by
// the kinds, not by a position counted from the first).
TEST_F(SpaceReports, FloorAndPartitionTypesByNameToTheEndsOfTheirSets) {
    struct Case {
        m44::FloorType floor;
        m44::PartitionType partition;
        const char *floorName, *partitionName;
    };
    const Case cases[] = {{m44::FloorType::AboveConditioned, m44::PartitionType::Ceiling,
                           "Floor Above Conditioned Space", "Ceiling Partition"},
                          {m44::FloorType::SlabBelowGrade, m44::PartitionType::Wall,
                           "Slab Floor Below Grade", "Wall Partition"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floorName);
        auto sp = Sample();
        sp.Floor().SetFloorType(c.floor);
        // A partition without area is not listed, so there would be no "Partition Type" line to
        // check.
        sp.Partition(1).SetArea(50.0f);
        sp.Partition(1).SetPartitionType(c.partition);
        const double i = SaveItem(sp, state->paths.g_szSpaceFile, c.floorName);
        const std::string s = Show(rcSpaces, {i});
        EXPECT_EQ(ValueOf(s, "Type"), c.floorName);
        EXPECT_EQ(ValueOf(s, "Partition Type"), c.partitionName);
    }
}

// Prints three spaces in one run to check the page breaks, a wall whose index row has been
// deleted, and the three outcomes of the usage lookup: user-defined, unknown and found. A second
// run repeats the last one with the ventilation database gone.
TEST_F(SpaceReports, PagesNamesOfDeletedItemsAndTheVentilationDatabase) {
    auto a = Sample();
    const double ia = SaveItem(a, state->paths.g_szSpaceFile, "A");
    auto b = Sample();
    // A usage number that the table made below does not contain, so the lookup finds no row.
    b.Ventilation().SetSpaceUsageID(999999);
    const double ib = SaveItem(b, state->paths.g_szSpaceFile, "B");
    // The program's ventilation database, with usages of two codes.
    const std::string vnt = state->input.programFolder + "/QZT42VNT.MDB";
    // Clears away a file that may already be there, so that CreateDatabase() starts from nothing.
    std::filesystem::remove(vnt);
    {
        auto d = db::CreateDatabase(vnt);
        d->Execute(
            "CREATE TABLE SpaceUsage (SpaceUsageID LONG, SpaceUsage TEXT(80), VentCodeID LONG, "
            "UnitsSystemID LONG)");
        d->Execute("INSERT INTO SpaceUsage VALUES (7, ' Office space ', 1, 1)", {});
        // The same usage number under another code. The lookup has to match both columns, or this
        // name could be printed in place of the right one.
        d->Execute("INSERT INTO SpaceUsage VALUES (7, 'Other code', 2, 1)", {});
        // Closed before the report opens the same file.
        d->Close();
    }
    auto c = Sample();
    c.Ventilation().SetSpaceUsageID(7);
    c.Ventilation().SetVentCodeID(1);
    const double ic = SaveItem(c, state->paths.g_szSpaceFile, "C");

    // The wall that rows refer to is deleted: its name is said to be missing, not the name
    // of the item loaded before it, and no box is shown.
    Sql(state->paths.g_szIndexDb,
        "DELETE FROM WallIndex WHERE nIndex = " + std::to_string(static_cast<int>(wall)));
    // Selected as C, A, B; the usages below are checked in the order A, B, C, which is name order.
    std::string s = Show(rcSpaces, {ic, ia, ib});
    EXPECT_EQ(Count(s, "PAGE BREAK"), 2u) << "between spaces only";
    // One per space, from the north row; the south row has no wall type and prints "None" instead.
    EXPECT_EQ(Count(s, "Wall Type\\t(not found)"), 3u);
    EXPECT_FALSE(Has(s, "Wall Type\\tBrick"));
    const auto usages = Lines(s, "Space Usage\\t");
    ASSERT_EQ(usages.size(), 3u);
    EXPECT_TRUE(Has(usages[0], "User-Defined"));
    EXPECT_TRUE(usages[1].ends_with("Space Usage\\t")) << "an unknown usage is blank";
    EXPECT_TRUE(usages[2].ends_with("Space Usage\\tOffice space")) << usages[2];

    // Without the ventilation database the usage is blank and nothing is said.
    std::filesystem::remove(vnt);
    s = Show(rcSpaces, {ic});
    const auto blank = Lines(s, "Space Usage\\t");
    ASSERT_EQ(blank.size(), 1u);
    EXPECT_TRUE(blank[0].ends_with("Space Usage\\t")) << blank[0];
}

// Checks the file itself and not just the dump: the saved RTF is converted to PDF by LibreOffice,
// and the text of the PDF is searched for a selection of values in reading order.
TEST_F(SpaceReports, LibreOfficeReadsTheSpaceSectionBack) {
    auto sp = Sample();
    // Brings up the two-column partition block; without a used partition the heading 7.2 would not
    // be printed.
    sp.Partition(2).SetArea(120.0f);
    const double i = SaveItem(sp, state->paths.g_szSpaceFile, "Office 101");
    // Set after SetUp() has already hooked up the recording and before Show(), since the section
    // is copied at the time it is shown.
    keep = fs::path(temp.Str()) / "kept";
    fs::create_directories(keep);
    Show(rcSpaces, {i});
    // Without this file there is nothing to convert, so the test stops here.
    ASSERT_TRUE(fs::exists(keep / "SPACE.RTF"));
    const auto pdf = report::testing::SofficeConvert(keep / "SPACE.RTF", "pdf", keep);
    const std::string text = report::testing::PdfText(pdf);
    // The expected order is that of the page, not of the calls: text in two columns is read
    // across, so the headings 2.1 and 2.4 both come before "Free Hanging", which belongs to 2.1.
    std::size_t at = 0;
    for (const char* part : {"Space Input Data",
                             "Office 101",
                             "1. General Details:",
                             "Floor Area",
                             "1000.0",
                             "OA Requirement 1",
                             "15.0",
                             "2. Internals:",
                             "2.1. Overhead Lighting:",
                             "2.4. People:",
                             "Free Hanging",
                             "Athletics",
                             "3. Walls, Windows, Doors:",
                             "Exp.",
                             "12.3",
                             "3.1. Construction Types for Exposure N",
                             "Brick",
                             "Clear",
                             "Fins",
                             "Steel",
                             "4. Roofs, Skylights:",
                             "500.0",
                             "Deck",
                             "5. Infiltration:",
                             "0.30",
                             "Infiltration occurs at all hours.",
                             "6. Floors:",
                             "Floor Above Conditioned Space",
                             "7. Partitions:",
                             "7.2. 2nd Partition Details:",
                             "Ceiling Partition",
                             "120.0"}) {
        const auto next = text.find(part, at);
        ASSERT_NE(next, std::string::npos) << part << " after " << at << ":\n" << text;
        at = next;
    }
    EXPECT_TRUE(Has(text, "Page 1 of 2")) << "the footer";
}

}  // namespace m44::qzt::testing
