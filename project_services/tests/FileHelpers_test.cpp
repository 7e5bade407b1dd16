// The library's directory listing (one open enumeration per thread, continued with an
// empty pattern) and its path and existence helpers.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/profile/KeptSeal.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/testing/ScopedEnv.h"
#include "platform/runtime/testing/TempDir.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/modFiles.h"

namespace m44::ps {
namespace {

namespace fs = std::filesystem;

class FileHelpers : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir_ + "/Jobs/Office");
        fs::create_directories(dir_ + "/Jobs/Plant");
        std::ofstream(dir_ + "/Jobs/a.dat") << "a";
        std::ofstream(dir_ + "/Jobs/b.dat") << "b";
        std::ofstream(dir_ + "/Jobs/c.txt") << "c";
        std::ofstream(dir_ + "/Plain") << "p";
    }
    void TearDown() override { Dir1("", kAttrEndEnumeration); }
    // Every name of the open enumeration: the first from the pattern, the rest continued.
    static std::multiset<std::string> All(const std::string& pattern, int mask) {
        std::multiset<std::string> names;
        for (std::string n = Dir1(pattern, mask); !n.empty(); n = Dir1("", mask)) names.insert(n);
        return names;
    }
    m44::testing::TempDir temp_;
    std::string dir_ = temp_.Str();
};

TEST_F(FileHelpers, ListingContinuesWithAnEmptyPattern) {
    using Names = std::multiset<std::string>;
    struct Case {
        std::string pattern;
        int mask;
        Names expected;
    };
    const Case cases[] = {
        {dir_ + "/Jobs/*.dat", 0, {"a.dat", "b.dat"}},
        {dir_ + "/Jobs/*.DAT", 0, {"a.dat", "b.dat"}},
        {dir_ + "/Jobs/*", 16, {"Office", "Plant"}},
        {dir_ + "/Jobs/", 0, {".", "..", "Office", "Plant", "a.dat", "b.dat", "c.txt"}},
        {dir_ + "/Jobs/*.none", 0, {}},
        {dir_ + "/Missing/*", 0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(All(c.pattern, c.mask), c.expected) << c.pattern;
}

TEST_F(FileHelpers, EndedOrReplacedEnumerationGivesNothingMore) {
    ASSERT_FALSE(Dir1(dir_ + "/Jobs/*.dat", 0).empty());
    Dir1("", kAttrEndEnumeration);
    EXPECT_EQ(Dir1("", 0), "");

    ASSERT_FALSE(Dir1(dir_ + "/Jobs/*.dat", 0).empty());
    // A new pattern replaces the open enumeration: continuing yields the new one's names.
    EXPECT_EQ(Dir1(dir_ + "/Jobs/*.txt", 0), "c.txt");
    EXPECT_EQ(Dir1("", 0), "");
    // Running out leaves nothing to continue; asking again stays empty.
    EXPECT_EQ(Dir1("", 0), "");
}

// A server kept in a static ends its enumeration from its destructor at program exit, after
// the thread's own enumeration is gone: that must end quietly, not free memory twice.
TEST_F(FileHelpers, EndingAnEnumerationAtExitIsHarmless) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            struct EndsAtExit {
                ~EndsAtExit() {
                    Dir1("", kAttrEndEnumeration);
                    if (!Dir1("", 0).empty()) std::abort();
                }
            };
            static EndsAtExit server;
            if (Dir1(dir_ + "/Jobs/*.dat", 0).empty()) std::abort();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(FileHelpers, FolderTestsAndPaths) {
    struct Case {
        const char* what;
        std::string got, expected;
    };
    const Case cases[] = {
        {"existing folder", Dir1(dir_ + "/Jobs", 16), "Jobs"},
        {"folder other case", Dir1(dir_ + "/JOBS", 16), "Jobs"},
        {"a file is no folder", Dir1(dir_ + "/Plain", 16), ""},
        {"last component", GetLastPathComponent("/jobs/Office/"), "Office"},
        {"bare name", GetLastPathComponent("Jobs"), "Jobs"},
        {"add separator", AddBackslash("  /jobs/x  "), "/jobs/x/"},
        {"keep separator", AddBackslash("/jobs/x/"), "/jobs/x/"},
        {"remove separator", RemoveBackslash("/jobs/x/"), "/jobs/x"},
        {"parent", GetParentFolder("/jobs/a"), "/jobs"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;

    struct Exists {
        std::string path;
        bool expected;
    };
    const Exists exists[] = {
        {dir_ + "/Jobs/a.dat", true},
        {dir_ + "/Jobs", true},
        {dir_ + "/jobs/A.DAT", true},
        {dir_ + "/Jobs/*.dat", false},
        {dir_ + "/Jobs/?.dat", false},
        {dir_ + "/Jobs/z", false},
        {"   ", false},
    };
    for (const Exists& e : exists) EXPECT_EQ(FileExists(e.path), e.expected) << e.path;
}

// May a new project go into this folder: sub-folders do not count, one file does, and a
// missing folder is explained.
TEST_F(FileHelpers, EmptyProjectFolder) {
    forms::testing::FormTestHost ui;
    LibraryState st(ui.Host());
    fs::create_directories(dir_ + "/OnlyFolders/Sub");
    fs::create_directories(dir_ + "/OneFile");
    std::ofstream(dir_ + "/OneFile/x.dat") << "x";
    fs::create_directories(dir_ + "/Empty");
    struct Case {
        std::string folder;
        bool expected;
        const char* box;
    };
    const Case cases[] = {
        {dir_ + "/OnlyFolders", true, nullptr},
        {dir_ + "/OnlyFolders/", true, nullptr},
        {dir_ + "/Empty", true, nullptr},
        {dir_ + "/OneFile", false, nullptr},
        {"", false, nullptr},
        {dir_ + "/Nowhere", false, "Folder was not found."},
    };
    for (const Case& c : cases) {
        if (c.box) ui.Boxes().Expect(c.box, vbOK);
        EXPECT_EQ(IsEmptyProjectFolder(st, c.folder), c.expected) << c.folder;
    }
}

TEST_F(FileHelpers, ProfileValues) {
    forms::testing::FormTestHost ui;
    LibraryState st(ui.Host());
    const std::string ini = dir_ + "/PROJECT.K4J";
    ASSERT_TRUE(WritePPS(st, "Project", "Name", std::string("Office"), ini));
    ASSERT_TRUE(WritePPS(st, "Project", "Notes", std::string(1500, 'n'), ini));
    struct Case {
        const char *section, *key;
        std::string expected;
    };
    const Case cases[] = {
        {"Project", "Name", "Office"},
        {"project", "NAME", "Office"},
        {"Project", "Missing", ""},
        {"Other", "Name", ""},
        {"Project", "Notes", std::string(1023, 'n')},
    };
    for (const Case& c : cases) {
        std::string value = "before";
        ReadPPS(st, c.section, c.key, value, ini);
        EXPECT_EQ(value, c.expected) << c.section << "/" << c.key;
    }
}

// The server's tag settings accept only sensible values and keep the rest.
TEST(ServerSettings, LetsKeepTheirValueOnRefusedInput) {
    forms::testing::FormTestHost ui;
    LibraryState st(ui.Host());
    clsProjectDataServer pds(st);
    EXPECT_EQ(pds.DefTagType(), "TagData");
    EXPECT_EQ(pds.DataDefTbl(), "DataDef");
    EXPECT_EQ(pds.TagIndexName(), "TagIndex");
    EXPECT_EQ(pds.TagNameLengthLimit(), 255);
    EXPECT_TRUE(pds.SortProjectsList());

    struct LimitCase {
        int set, expected;
    };
    for (LimitCase c : {LimitCase{0, 255}, {40, 40}, {256, 40}, {1, 1}, {-5, 1}, {255, 255}}) {
        pds.TagNameLengthLimit(c.set);
        EXPECT_EQ(pds.TagNameLengthLimit(), c.expected) << c.set;
    }
    struct TextCase {
        std::string set, expected, callerAfter;
    };
    for (TextCase c : {TextCase{"  ", "TagData", ""},
                       {" Chillers ", "Chillers", "Chillers"},
                       {"", "Chillers", ""}}) {
        std::string v = c.set;
        pds.DefTagType(v);
        EXPECT_EQ(pds.DefTagType(), c.expected);
        EXPECT_EQ(v, c.callerAfter) << "the caller's text is trimmed in place";
    }
    pds.TagIndexName("");
    EXPECT_EQ(pds.TagIndexName(), "TagIndex");
    pds.DataDefTbl("   ");
    EXPECT_EQ(pds.DataDefTbl(), "DataDef");
    pds.DataDefTbl(" Defs ");
    EXPECT_EQ(pds.DataDefTbl(), "Defs");
    EXPECT_EQ(clsProjectDataServer::RETURN_NO_TAGS, -3);
    EXPECT_EQ(clsProjectDataServer::RETURN_TAG_ALREADY_EXISTS, -4);
    EXPECT_FALSE(pds.ValidProject(nullptr));
}

// The local time of a file's stamps, in the long date and long time formats. The zone is
// fixed for the test so that the expected texts are known.
TEST_F(FileHelpers, FileTimeTexts) {
    std::optional<m44::testing::ScopedEnv> utc(std::in_place, "TZ", "UTC");
    tzset();
    const std::string file = dir_ + "/Jobs/a.dat";
    // 2021-03-04 17:06:07 UTC
    const auto stamp = std::chrono::system_clock::from_time_t(1614877567);
    const timespec times[2] = {{1614963967, 0}, {1614877567, 0}};  // accessed a day later
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);

    struct Case {
        std::string path;
        long which;
        std::string expected;  // "*": any non-empty text
    };
    const Case cases[] = {
        {file, 3, "Thursday, March 4, 2021, 5:06:07 PM"},
        {dir_ + "/JOBS/A.DAT", 3, "Thursday, March 4, 2021, 5:06:07 PM"},
        {file, 1, "Friday, March 5, 2021, 5:06:07 PM"},
        {file, 2, "*"},
        {file, 0, ""},
        {file, 4, ""},
        {dir_ + "/Jobs/none.dat", 3, ""},
        {"", 3, ""},
    };
    for (const Case& c : cases) {
        std::string got = GetFileTimeText(c.path, c.which);
        if (c.expected == "*")
            EXPECT_FALSE(got.empty()) << c.which;
        else
            EXPECT_EQ(got, c.expected) << c.path << " " << c.which;
    }
    EXPECT_EQ(FileTimeToDateText(stamp), "Thursday, March 4, 2021");
    EXPECT_EQ(FileTimeToTimeText(stamp), "5:06:07 PM");

    utc.reset();
    tzset();
}

// The digest of an index's rows made here, by the SQL engine's own quote() and "||" of every
// column, as the record is defined: what the program's record is checked against.
std::string RowsDigestOf(const std::string& path) {
    profile::KeptSeal seal("project index rows", 0, profile::SealKey::None);
    auto add = [&](const std::string& text) {
        const std::uint64_t n = text.size();
        seal.Add(&n, sizeof n);
        seal.Add(text.data(), text.size());
    };
    {
        auto d = db::OpenDatabase(path, false, true);
        std::vector<std::string> tables;
        {
            db::SqlStatement q(*d,
                               "SELECT name FROM sqlite_master WHERE type = 'table' AND "
                               "name NOT LIKE 'sqlite%' ORDER BY name");
            while (q.Step()) tables.push_back(q.Text(0));
        }
        for (const std::string& t : tables) {
            const std::string quoted = "\"" + Replace(t, "\"", "\"\"") + "\"";
            std::vector<std::string> columns;
            std::string select = "'|'";
            {
                db::SqlStatement info(*d, "PRAGMA table_info(" + quoted + ")");
                while (info.Step()) columns.push_back(info.Text(1));
            }
            for (const std::string& c : columns)
                select += " || quote(\"" + Replace(c, "\"", "\"\"") + "\") || '|'";
            std::vector<std::string> rows;
            db::SqlStatement q(*d, "SELECT " + select + " FROM " + quoted);
            while (q.Step()) rows.push_back(q.Text(0));
            std::sort(rows.begin(), rows.end());
            add("table " + t);
            for (const std::string& c : columns) add("column " + c);
            add("rows " + std::to_string(rows.size()));
            for (const std::string& r : rows) add(r);
        }
        d->Close();
    }
    std::string want;
    for (const unsigned char c : seal.Value()) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", c);
        want += hex;
    }
    return want;
}

// The record of the index the descriptor keeps is the digest of its rows as every save since
// the record began made it: each table (by name) with its columns, and its rows as the SQL
// engine's own quote() and "||" write them ("|" before and after each literal), sorted, each
// piece length first. The fixture holds a value of each type (a real in a column of whole
// numbers, a text in a column of reals), a quote in a table's and a column's name, an empty
// table, rows that sort apart from their row order and links keyed without row numbers.
TEST(IndexRecord, TheDigestIsOfTheRowsAsTheSqlEngineQuotesThem) {
    m44::testing::TempDir dir;
    const std::string path = (dir.path() / "QZT42INX.MDB").string();
    {
        auto d = db::CreateDatabase(path);
        db::ExecSql(*d,
                    "CREATE TABLE Spaceindex (nIndex SMALLINT, szName VARCHAR(255), "
                    "fFloorArea REAL)");
        db::ExecSql(*d,
                    "INSERT INTO Spaceindex VALUES (2, 'Office ''B''', 150.0), "
                    "(1, 'Office A', 0.1), (3, NULL, 1e300), (10, 'x', -0.0), "
                    "(11, 'y', 'n/a'), (12, 'z', 0.1 + 0.2)");
        db::ExecSql(*d, "CREATE TABLE \"Odd\"\"Name\" (\"a\"\"b\" INTEGER, c BLOB)");
        db::ExecSql(*d,
                    "INSERT INTO \"Odd\"\"Name\" VALUES (-9223372036854775808, X'00ff'), "
                    "(7, NULL), (7, 'text in an integer column'), (2.5, X'')");
        db::ExecSql(*d, "CREATE TABLE Empty (x)");
        // Links keyed without row numbers: whole numbers of every size a record stores them
        // in (none, 1, 2, 3, 4, 6 and 8 bytes), either side of each size's edge.
        db::ExecSql(*d,
                    "CREATE TABLE Space_Wall_Links (nOwner INTEGER NOT NULL, nOther INTEGER NOT "
                    "NULL, PRIMARY KEY (nOwner, nOther)) WITHOUT ROWID");
        db::ExecSql(*d,
                    "INSERT INTO Space_Wall_Links VALUES (0, 1), (1, 0), (-1, 127), (128, -128), "
                    "(-129, 32767), (32768, -32769), (8388607, -8388608), (8388608, -8388609), "
                    "(2147483647, -2147483648), (2147483648, -2147483649), "
                    "(140737488355327, -140737488355328), (140737488355328, -140737488355329), "
                    "(9223372036854775807, -9223372036854775808)");
        d->Close();
    }
    {
        auto d = db::OpenDatabase(path, false, true);
        db::SqlStatement q(*d, "SELECT count(*) FROM sqlite_master WHERE name = 'Odd\"Name'");
        ASSERT_TRUE(q.Step());
        ASSERT_EQ(q.Int(0), 1);
        q.Reset();
        d->Close();
    }
    const std::string want = RowsDigestOf(path);
    EXPECT_EQ(IndexRecordText(path), want);
}

// An index of three tables: spaces over several pages, some notes long enough to run onto
// overflow pages; links without row numbers, with an index by the other side; an empty one.
void WriteIndexFixture(const std::string& path, int seed) {
    auto d = db::CreateDatabase(path);
    db::ExecSql(*d,
                "CREATE TABLE Spaceindex (nIndex SMALLINT, szName VARCHAR(255), "
                "fFloorArea REAL, szNote TEXT)");
    db::ExecSql(*d,
                "CREATE TABLE Space_Wall_Links (nOwner INTEGER NOT NULL, nOther INTEGER NOT NULL, "
                "PRIMARY KEY (nOwner, nOther)) WITHOUT ROWID");
    db::ExecSql(*d, "CREATE INDEX Space_Wall_Links_Other ON Space_Wall_Links (nOther)");
    db::ExecSql(*d, "CREATE TABLE Empty (x)");
    db::ExecSql(*d,
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                "INSERT INTO Spaceindex SELECT i, printf('Office %03d', i), i * 0.1 + " +
                    std::to_string(seed) +
                    ", CASE WHEN i % 50 = 3 THEN replace(printf('%.5000c', 'n'), ' ', 'n') "
                    "ELSE 'short' END FROM n");
    db::ExecSql(*d,
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499) "
                "INSERT INTO Space_Wall_Links SELECT i / 5 + 1, i % 5 + 1 + " +
                    std::to_string(seed) + " FROM n");
    d->Close();
}

// A save's record steps the rows of the tables the save changed and keeps the others' from the
// record before; whatever changed (a value in place, an overflow page's bytes alone, the
// schema, the file replaced), the record is still the digest of the rows as they are.
TEST(IndexRecord, ARecordAfterAChangeStepsTheChangedTablesAndIsTheRowsDigest) {
    constexpr std::uint64_t kSpaces = 300, kLinks = 500;
    // A compaction moves the pages of the tables it finds out of their order (which, SQLite's
    // to say): the rows stepped are not judged, the digest is.
    constexpr std::uint64_t kAny = ~std::uint64_t(0);
    // The rows of the leaf or two an edit of one space wrote: some, fewer than half the
    // spaces.
    constexpr std::uint64_t kTheLeaf = kAny - 1;
    struct Case {
        const char* what;
        std::vector<std::string> sql;  // run on the index after the first record
        bool replaced;                 // the file is another index's copy instead
        bool rowsMove;                 // the rows' digest is not the one before
        std::uint64_t stepped;         // the rows the record after the change steps
    };
    const std::vector<Case> cases = {
        {"nothing", {}, false, false, 0},
        {"a name of the same length in place",
         {"UPDATE Spaceindex SET szName = 'Office XYZ' WHERE nIndex = 7"},
         false,
         true,
         kTheLeaf},
        {"the last letter of a note that runs onto overflow pages",
         {"UPDATE Spaceindex SET szNote = substr(szNote, 1, 4999) || 'Q' WHERE nIndex = 3"},
         false,
         true,
         kTheLeaf},
        {"a real",
         {"UPDATE Spaceindex SET fFloorArea = 0.4000000000000001 WHERE nIndex = 4"},
         false,
         true,
         kTheLeaf},
        {"a link deleted and another added",
         {"DELETE FROM Space_Wall_Links WHERE nOwner = 4 AND nOther = 2",
          "INSERT INTO Space_Wall_Links VALUES (4, 77)"},
         false,
         true,
         kLinks},
        {"a row written again as it was",
         {"UPDATE Space_Wall_Links SET nOther = nOther WHERE nOwner = 9"},
         false,
         false,
         0},
        {"a column added (its default in every row)",
         {"ALTER TABLE Spaceindex ADD COLUMN nExtra INTEGER DEFAULT 5"},
         false,
         true,
         kSpaces},
        // The links' rows are read from their table's own tree.
        {"the links' index dropped", {"DROP INDEX Space_Wall_Links_Other"}, false, false, 0},
        {"a table renamed", {"ALTER TABLE Empty RENAME TO Vacant"}, false, true, 0},
        {"compacted", {"VACUUM"}, false, false, kAny},
        {"another index copied over it", {}, true, true, kSpaces + kLinks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m44::testing::TempDir dir;
        const std::string path = (dir.path() / "QZT42INX.MDB").string();
        WriteIndexFixture(path, 0);
        const std::string before = IndexRecordText(path);
        ASSERT_EQ(before, RowsDigestOf(path));
        if (c.replaced) {
            const std::string other = (dir.path() / "OTHER.MDB").string();
            WriteIndexFixture(other, 1);
            fs::copy_file(other, path, fs::copy_options::overwrite_existing);
        }
        if (!c.sql.empty()) {
            auto d = db::OpenDatabase(path, false, false);
            for (const std::string& sql : c.sql) db::ExecSql(*d, sql);
            d->Close();
        }
        const std::uint64_t stepped = IndexRowsStepped().load();
        const std::string after = IndexRecordText(path);
        const std::uint64_t n = IndexRowsStepped().load() - stepped;
        if (c.stepped == kTheLeaf) {
            EXPECT_GT(n, 0u);
            EXPECT_LT(n, kSpaces / 2);
        } else if (c.stepped != kAny) {
            EXPECT_EQ(n, c.stepped);
        }
        EXPECT_EQ(after, RowsDigestOf(path));
        EXPECT_EQ(after != before, c.rowsMove);
    }
}

// An index of a project of many spaces: their table over some twenty leaves (long names, a
// whole-number floor height in a real column, some notes long enough to run onto overflow
// pages), a few plants, and links without row numbers with an index by the other side.
constexpr std::uint64_t kManySpaces = 1200, kManyLinks = 2000;
void WriteManySpacesFixture(const std::string& path, int seed) {
    auto d = db::CreateDatabase(path);
    db::ExecSql(*d,
                "CREATE TABLE Spaceindex (nIndex SMALLINT, szName VARCHAR(255), "
                "fFloorArea REAL, fHeight REAL, szNote TEXT)");
    db::ExecSql(*d, "CREATE TABLE Plantindex (nIndex SMALLINT, szName VARCHAR(255), bDue BIT)");
    db::ExecSql(*d,
                "CREATE TABLE Space_Wall_Links (nOwner INTEGER NOT NULL, nOther INTEGER NOT NULL, "
                "PRIMARY KEY (nOwner, nOther)) WITHOUT ROWID");
    db::ExecSql(*d, "CREATE INDEX Space_Wall_Links_Other ON Space_Wall_Links (nOther)");
    db::ExecSql(*d,
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
                "INSERT INTO Spaceindex SELECT i, printf('Space %04d of the north wing, floor %d', "
                "i, i % 7), i * 0.25 + " +
                    std::to_string(seed) +
                    ", 3.0, CASE WHEN i % 100 = 7 THEN replace(printf('%.6000c', 'n'), ' ', 'n') "
                    "ELSE NULL END FROM n");
    db::ExecSql(*d, "INSERT INTO Plantindex VALUES (1, 'Chillers', 1), (2, 'Boilers', 0)");
    db::ExecSql(*d,
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) "
                "INSERT INTO Space_Wall_Links SELECT i / 2 + 1, i % 2 + 1 + " +
                    std::to_string(seed) + " FROM n");
    d->Close();
}

// After an edit of a few rows a record steps the rows of the leaves the edit wrote, not of
// the whole table, and is still the digest of every row as the SQL engine quotes it: whether
// the rows changed in place, moved to other pages or split a leaf, whether only an overflow
// page changed, whether the table was emptied or the file replaced. The record after it, with
// nothing changed, steps nothing; one after a later edit holds the rows kept and stepped
// together.
TEST(IndexRecord, AnEditOfAFewRowsStepsTheRowsOfTheLeavesItWrote) {
    // A leaf of the spaces holds some sixty of their rows: an edit of one space steps at most
    // a tenth of the table, two leaves' worth.
    constexpr std::uint64_t kLeaves = kManySpaces / 10, kAny = ~std::uint64_t(0);
    struct Case {
        const char* what;
        std::vector<std::string> sql;  // run on the index after the first record
        bool replaced;                 // the file is another index's copy instead
        std::uint64_t least, most;     // the rows the record after the change steps
    };
    const std::vector<Case> cases = {
        {"nothing", {}, false, 0, 0},
        {"a name of the same length in place",
         {"UPDATE Spaceindex SET szName = 'Space 0500 of the south wing, floor 3' WHERE "
          "nIndex = 500"},
         false,
         1,
         kLeaves},
        {"a real",
         {"UPDATE Spaceindex SET fFloorArea = 0.1 WHERE nIndex = 640"},
         false,
         1,
         kLeaves},
        {"a name made long enough to split its leaf",
         {"UPDATE Spaceindex SET szName = printf('%.2500c', 'x') WHERE nIndex = 800"},
         false,
         1,
         2 * kLeaves},
        {"a space added",
         {"INSERT INTO Spaceindex VALUES (1201, 'Space 1201', 4.0, 3.5, NULL)"},
         false,
         1,
         kLeaves},
        {"a space removed", {"DELETE FROM Spaceindex WHERE nIndex = 300"}, false, 1, kLeaves},
        {"a run of spaces removed (leaves merged, rows moved to their neighbours)",
         {"DELETE FROM Spaceindex WHERE nIndex BETWEEN 400 AND 520"},
         false,
         1,
         3 * kLeaves},
        {"a space put back under its number at ten times its length (moved to another leaf)",
         {"DELETE FROM Spaceindex WHERE nIndex = 900",
          "INSERT INTO Spaceindex (rowid, nIndex, szName, fFloorArea, fHeight) VALUES (900, 900, "
          "printf('%.1000c', 'y'), 225.0, 3.0)"},
         false,
         1,
         2 * kLeaves},
        {"the last letter of a note that runs onto overflow pages",
         {"UPDATE Spaceindex SET szNote = substr(szNote, 1, 5999) || 'Q' WHERE nIndex = 707"},
         false,
         1,
         kLeaves},
        {"a plant's flag", {"UPDATE Plantindex SET bDue = 0 WHERE nIndex = 1"}, false, 2, 2},
        // A page of links holds some four hundred of them.
        {"a link deleted and another added",
         {"DELETE FROM Space_Wall_Links WHERE nOwner = 4 AND nOther = 2",
          "INSERT INTO Space_Wall_Links VALUES (4, 77)"},
         false,
         1,
         kManyLinks / 2},
        // A record of the links that is not of whole numbers alone: the table stepped whole
        // (and the pages read before the record was found), kept whole after.
        {"a link of text in a number's column",
         {"INSERT INTO Space_Wall_Links VALUES (5, 'x')"},
         false,
         kManyLinks + 1,
         2 * kManyLinks + 1},
        {"the spaces emptied", {"DELETE FROM Spaceindex"}, false, 0, 0},
        {"a column added (its default in every row)",
         {"ALTER TABLE Spaceindex ADD COLUMN nExtra INTEGER DEFAULT 5"},
         false,
         kManySpaces,
         kManySpaces},
        {"compacted", {"VACUUM"}, false, 0, kAny},
        // Its plants' rows are those of this one: their leaf's bytes are as kept.
        {"another index copied over it",
         {},
         true,
         kManySpaces + kManyLinks,
         kManySpaces + kManyLinks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m44::testing::TempDir dir;
        const std::string path = (dir.path() / "QZT42INX.MDB").string();
        WriteManySpacesFixture(path, 0);
        ASSERT_EQ(IndexRecordText(path), RowsDigestOf(path));
        if (c.replaced) {
            const std::string other = (dir.path() / "OTHER.MDB").string();
            WriteManySpacesFixture(other, 1);
            fs::copy_file(other, path, fs::copy_options::overwrite_existing);
        }
        auto edit = [&](const std::vector<std::string>& sql) {
            auto d = db::OpenDatabase(path, false, false);
            for (const std::string& s : sql) db::ExecSql(*d, s);
            d->Close();
        };
        edit(c.sql);
        std::uint64_t stepped = IndexRowsStepped().load();
        const std::string after = IndexRecordText(path);
        stepped = IndexRowsStepped().load() - stepped;
        EXPECT_GE(stepped, c.least);
        EXPECT_LE(stepped, c.most);
        EXPECT_EQ(after, RowsDigestOf(path));

        stepped = IndexRowsStepped().load();
        EXPECT_EQ(IndexRecordText(path), after);
        EXPECT_EQ(IndexRowsStepped().load() - stepped, 0u) << "nothing changed";

        edit({"UPDATE Spaceindex SET szName = 'Space 1150 renamed' WHERE nIndex = 1150"});
        stepped = IndexRowsStepped().load();
        EXPECT_EQ(IndexRecordText(path), RowsDigestOf(path)) << "a later edit";
        EXPECT_LE(IndexRowsStepped().load() - stepped, kLeaves) << "a later edit";
    }
}

// A table whose leaves do not hold its rows as a table's do (a row number given twice, in one
// leaf or in two, written into the file's bytes by another program) is stepped whole, as the
// SQL engine reads it: its record is the engine's digest of those rows, whether or not the
// leaves of the sound file were kept before.
TEST(IndexRecord, ATableWhoseLeavesHoldARowNumberTwiceIsSteppedWhole) {
    m44::testing::TempDir dir;
    const std::string sound = (dir.path() / "SOUND.MDB").string();
    {
        auto d = db::CreateDatabase(sound);
        db::ExecSql(*d, "PRAGMA page_size = 512");
        db::ExecSql(*d, "VACUUM");  // the page size of a file made already
        db::ExecSql(*d, "CREATE TABLE Spaceindex (szName TEXT)");
        // Sixty rows of 40 letters, some ten a leaf of 512 bytes; each row's number is the
        // one byte before its text's two bytes of record header.
        db::ExecSql(
            *d,
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
            "INSERT INTO Spaceindex SELECT printf('space %04d of the north wing, floor 3 ', "
            "i) FROM n");
        d->Close();
    }
    const std::string bytes = m44::testing::ReadBytes(sound);
    // Pages of 512 bytes (the header's size field), six leaves and their parent at least.
    ASSERT_EQ(bytes.substr(16, 2), std::string("\x02\x00", 2));
    ASSERT_GE(bytes.size() / 512, 8u);
    for (int row = 2; row <= 60; ++row) {
        SCOPED_TRACE(row);
        const std::string path = (dir.path() / "QZT42INX.MDB").string();
        fs::copy_file(sound, path, fs::copy_options::overwrite_existing);
        ASSERT_EQ(IndexRecordText(path), RowsDigestOf(path));
        char name[64];
        std::snprintf(name, sizeof name, "space %04d of the north wing", row);
        std::string twice = bytes;
        const std::size_t at = twice.find(name);
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(static_cast<int>(twice[at - 3]), row);
        twice[at - 3] = static_cast<char>(row - 1);  // the number of the row before
        m44::testing::WriteBytes(path, twice);
        const std::string want = RowsDigestOf(path);
        EXPECT_EQ(IndexRecordText(path), want) << "after the sound file's record";
        EXPECT_EQ(IndexRecordText(path), want) << "again";
    }
}

}  // namespace
}  // namespace m44::ps
