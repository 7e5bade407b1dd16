// Keys, categories, index tables and data-file paths.
#include "app/core/Categories.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/core/AppState.h"
#include "app/core/ProjectView.h"
#include "platform/forms/Forms.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/units/UnitConverter.h"
#include "platform/win/WinPath.h"

namespace m44::qzt {
namespace {

// The index is the run of digits right after the four-letter prefix: "Door3,0" stops at the comma
// and gives 3. Keys with no digit there give 0, and so does "Sp", which is shorter than a prefix.
TEST(Keys, IndexIsTheNumberAfterThePrefix) {
    struct Case {
        const char* key;
        long index;
    };
    for (const Case& c : {Case{"Wall12", 12},
                          {"WallNew", 0},
                          {"Door3,0", 3},
                          {"Spac7", 7},
                          {"ClgTwrNew", 0},
                          {"Weather", 0},
                          {"Syst250", 250},
                          {"Sp", 0}})
        EXPECT_EQ(KeyIndex(c.key), c.index) << c.key;
}

TEST(Keys, CurrentCategoryFollowsTheFirstRow) {
    forms::testing::FormTestHost t;
    forms::Form f(t.Host(), "frmList");
    auto& list = f.Add<forms::ListView>("ListView1", 0, 0, 1000, 1000);
    EXPECT_EQ(GetCurrentCategory(list), 1) << "an empty list is the project view";
    struct Case {
        const char* firstKey;
        int category;
    };
    // The match is case-sensitive, so "spac3" falls to 0, the answer for an unknown key.
    // "ProjSpaces" gives 1, the same answer as the empty list.
    for (const Case& c : {Case{"Weather", 2},
                          {"ClgTwrNew", 15},
                          {"spac3", 0},
                          {"ProjSpaces", 1},
                          {"LibrWalls", 7},
                          {"FuelNew", 18},
                          {"Elec4", 17}}) {
        list.Clear();
        list.Add(c.firstKey, "x");
        // A second row with a space key stands under each first row, so a lookup that read a later
        // row would fail these cases.
        list.Add("Spac99", "y");
        EXPECT_EQ(GetCurrentCategory(list), c.category) << c.firstKey;
    }
}

TEST(Keys, SelectListItemMatchesTheWholeKey) {
    forms::testing::FormTestHost t;
    forms::Form f(t.Host(), "frmList");
    auto& list = f.Add<forms::ListView>("ListView1", 0, 0, 1000, 1000);
    // With multiple selection allowed, selecting one row does not clear another by itself, so the
    // test can tell whether SelectListItem clears the old selection.
    list.MultiSelect(true);
    list.Add("SpaceNew", "<New default Space>");
    list.Add("Spac7", "A");
    list.Add("Spac17", "B");
    // Spac17 starts out selected: the call has to drop it as well as pick Spac7, and a match on
    // part of the key would leave it selected.
    list.Item(3).SetSelected(true);
    SelectListItem(list, "Spac", 7);
    EXPECT_FALSE(list.Item(1).Selected());
    EXPECT_TRUE(list.Item(2).Selected());
    EXPECT_FALSE(list.Item(3).Selected()) << "Spac17 is not Spac7";
    EXPECT_EQ(list.SelectedItem(), &list.Item(2));
}

TEST(Categories, IndexTablesAndNewRows) {
    forms::testing::FormTestHost t;
    AppState s(t.Host());
    struct Case {
        int category;
        const char* table;
        const char* newKey;
        const char* newText;
        const char* prefix;
    };
    // An empty table name with a filled key, as in category 2, means a list with a single fixed
    // row and no numbered items, hence the empty prefix too.
    const Case cases[] = {
        {2, "", "Weather", "<Weather Properties>", ""},
        {3, "Spaceindex", "SpaceNew", "<New default Space>", "Spac"},
        {13, "Shadeindex", "ShadeNew", "<New default Shading Geometry>", "Shad"},
        {15, "TowerIndex", "ClgTwrNew", "<New default Cooling Tower>", "ClgT"},
        {18, "FuelRateIndex", "FuelNew", "<New default Fuel Rate>", "Fuel"},
    };
    for (const Case& c : cases) {
        std::string key, text, table, prefix;
        // The four outputs are all strings, so swapped arguments would still compile. The order is
        // key, text, table, prefix, which differs from the order of the fields in Case.
        GetNewItemKeys(s, c.category, key, text, table, prefix);
        EXPECT_EQ(table, c.table) << c.category;
        EXPECT_EQ(key, c.newKey);
        EXPECT_EQ(text, c.newText);
        EXPECT_EQ(prefix, c.prefix);
    }
    EXPECT_EQ(GetIndexTableName(s, 2), "DesWeatherindex")
        << "the table exists though the weather list has no rows";
    // Category 7 is known but has no index table: the answer is empty and no message box is
    // expected, unlike the unknown numbers 1 and -3 below.
    EXPECT_EQ(GetIndexTableName(s, 7), "");
    // Each box has to be announced before the call that raises it. The number is written with a
    // blank in the sign's place when it is not negative, hence two spaces before 1 but one before
    // -3.
    t.Boxes().Expect("Programmer error: don't know category  1", vbOK);
    EXPECT_EQ(GetIndexTableName(s, 1), "");
    t.Boxes().Expect("Programmer error: don't know category -3", vbOK);
    EXPECT_EQ(GetIndexTableName(s, -3), "");
    // Key and prefix start with a marker text to prove that an unknown category leaves both
    // untouched instead of clearing them. Two boxes are expected, one for the index table and one
    // for the keys.
    std::string key = "kept", text, table, prefix = "kept";
    t.Boxes().Expect("Programmer error: don't know category  19", vbOK);
    t.Boxes().Expect("Programmer error: don't know keys for view 19", vbOK);
    GetNewItemKeys(s, 19, key, text, table, prefix);
    EXPECT_EQ(key, "kept");
    EXPECT_EQ(prefix, "kept");
}

// Without a project the paths name the installation's own folders, natively and as the
// installation spells them ($M44K_ROOT/QZT42/Work and Code).
TEST(DataFilePaths, WithoutAProjectTheDefaultFoldersAreUsed) {
    m44::testing::TempDir root;
    const char* kept = std::getenv("M44K_ROOT");
    // The old value is copied because the pointer from getenv may no longer be valid once setenv
    // has changed the variable.
    const std::string before = kept ? kept : "";
    setenv("M44K_ROOT", root.Str().c_str(), 1);
    forms::testing::FormTestHost t;
    AppState s(t.Host());
    BuildDataFilePaths(s);
    // The variable is put back as soon as the paths are built, so later tests see the old
    // environment. One that was not set is removed again, since an empty variable is not the same
    // as none.
    if (kept)
        setenv("M44K_ROOT", before.c_str(), 1);
    else
        unsetenv("M44K_ROOT");
    const std::string work = root.Str() + "/QZT42/Work";
    const std::string code = root.Str() + "/QZT42/Code";
    struct Case {
        const std::string& value;
        std::string expected;
    };
    // The index database and the item data files belong in Work, the libraries and the error
    // database in Code. The first-file names and the plant prefix carry no folder.
    const Case cases[] = {
        {s.paths.g_szIndexDb, win::CombinePath(work, "QZT42INX.MDB")},
        {s.paths.g_szGlassLib, win::CombinePath(code, "QZT42GLA.RO")},
        {s.paths.g_szRunErrorDb, win::CombinePath(code, "RPTERR42.MDB")},
        {s.paths.g_szWeatherTableFile, win::CombinePath(code, "QZT32T03.RO")},
        {s.paths.g_szSpaceFile, win::CombinePath(work, "QZT42SPC.DAT")},
        {s.paths.g_szFuelRateFile, win::CombinePath(work, "QZT42FRT.DAT")},
        {s.paths.g_szSystemFolder, work},
        {s.paths.g_szSystemFirstFile, "QZT42A00.DAT"},
        {s.paths.g_szPlantFilePrefix, "QZT42P"},
        {s.paths.g_szBuildingFirstFile, "QZT42B00.DAT"},
        {s.paths.g_szProgramFolder, code},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, c.expected);
}

TEST(StopWatch, ResetStartsAgain) {
    CStopWatch w;
    // The wait is measured on the steady clock, so at least 30 ms have truly passed when it ends.
    // Without a working Reset the second reading would therefore be 30 or more and fail.
    auto spin = [] {
        auto t0 = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - t0 < std::chrono::milliseconds(30)) {
        }
    };
    spin();
    EXPECT_GE(w.Elapsed(), 30);
    w.Reset();
    EXPECT_LT(w.Elapsed(), 30);
}

TEST(ErrorReport, ElevenLinesWithTheContextAndTheSource) {
    forms::testing::FormTestHost t;
    ErrObject e;
    e.Number = 3022;
    e.Description = "";
    // The text is compared as a whole, line ends included. An empty description still keeps its
    // label, and the line break inside the message passes through unchanged.
    t.Boxes().Expect(
        "The following error condition occurred:\r\nCould not save the Door.\r\nTry another name."
        "\r\n\r\nError Details: \r\nNumber: 3022\r\nDescription: \r\n\r\nError Source Details:\r\n"
        "Library: qzt42ido\r\nModule: DoorData\r\nMethod: Save()",
        vbOK);
    ShowErrorReport(t.Host(), e, "Could not save the Door.\r\nTry another name.", "qzt42ido",
                    "DoorData", "Save()");
}

TEST(DerivedUnits, SiCaptionsAndFactors) {
    forms::testing::FormTestHost t;
    AppState s(t.Host());
    // Registration fills the g_nUnit numbers used below, so it has to come before the first
    // lookup.
    RegisterDerivedUnits(s);
    UnitConverter& cnv = s.input.UnitCnv();
    // The second argument picks the unit system, 1 for SI and 0 for inch-pound. The bytes C2 B2 in
    // the next caption are the superscript two in UTF-8.
    EXPECT_EQ(cnv.UnitCaptionOf(s.g_nUnitHeatPerPerson, 1), "W/person");
    EXPECT_EQ(cnv.UnitCaptionOf(s.g_nUnitAreaPerPerson, 0), "ft\xC2\xB2/person");
    // 10 lb/kWh is 4.5359237 kg/kWh: the pound is 0.45359237 kg exactly.
    cnv.UnitSystem(1);
    EXPECT_NEAR(cnv.ToDisplay(10.0, s.g_nUnitMassPerKWh), 4.5359237, 1e-12);
    // A humidity ratio is a ratio of masses: 0.0093 lb/lb is 0.0093 kg/kg.
    EXPECT_NEAR(cnv.ToDisplay(0.0093, s.g_nUnitMassRatio), 0.0093, 1e-15);
    // The way back is checked too, because a mass factor applied in only one direction would
    // change the ratio each time a value is shown and stored.
    EXPECT_NEAR(cnv.ToStored(0.0093, s.g_nUnitMassRatio), 0.0093, 1e-15);
    // A mass flow still converts as a mass: 100 lb/hr is 45.359237 kg/hr.
    EXPECT_NEAR(cnv.ToDisplay(100.0, s.g_nUnitMassFlow), 45.359237, 1e-12);
    // 1 Btu/lb is 2.326 kJ/kg by definition of the international table Btu.
    EXPECT_NEAR(cnv.ToDisplay(1.0, s.g_nUnitSteamEnthalpy), 2.326, 1e-9);
}

}  // namespace
}  // namespace m44::qzt
