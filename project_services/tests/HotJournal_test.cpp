// A journal beside a database is judged as SQLite judges it: one SQLite would leave alone (its
// header not yet written) or drop unplayed is no reason to refuse the database, one it would
// play back is played back, and only one plainly of another database is refused. SQLite itself
// is the referee: each pair is copied and opened by a writable SQLite connection.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "project_services/modProject.h"
#include "project_services/tests/ArchiveFixture.h"
#include "project_services/tests/Fixture.h"

namespace m44::ps::testing {
namespace {

std::string BigWrite(const std::string& update) {
    return update + "; CREATE TABLE Cut (x BLOB); INSERT INTO Cut VALUES (zeroblob(300000));";
}

void WriteFile(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// What SQLite does with the pair: a writable connection reads the database, and is closed.
struct Referee {
    bool journalKept = false;  // SQLite left the journal where it was
    bool changed = false;      // the database's bytes are not what they were
    std::uintmax_t size = 0;   // the database's size after
};

Referee AskSqlite(const std::string& db, const std::string& journal, const std::string& scratch,
                  bool readsWhole = true) {
    fs::create_directories(scratch);
    const std::string copy = scratch + "/x.db";
    WriteFile(copy, InstalledRoot::ReadText(db));
    WriteFile(copy + "-journal", journal);
    sqlite3* c = nullptr;
    EXPECT_EQ(sqlite3_open_v2(copy.c_str(), &c, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(c, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr) ==
                  SQLITE_OK,
              readsWhole)
        << sqlite3_errmsg(c);
    sqlite3_close(c);
    Referee r;
    r.journalKept = fs::exists(copy + "-journal");
    r.changed = InstalledRoot::ReadText(copy) != InstalledRoot::ReadText(db);
    r.size = fs::file_size(copy);
    fs::remove_all(scratch);
    return r;
}

class HotJournal : public InstalledRoot {
  protected:
    // The catalogue as a start left it, and journals of a write of it cut short: its
    // journal's bytes, with the catalogue as it stood before that write.
    void SetUp() override {
        InstalledRoot::SetUp();
        StartServer();
        EXPECT_EQ(pds->ExitProgram(), RETURN_OK);
        pds.reset();
        // Rows enough that a cut write journals tens of pages, as a catalogue of many
        // projects has.
        Sql(Catalog(),
            "CREATE TABLE Filler (x BLOB); INSERT INTO Filler VALUES (zeroblob(60000)), "
            "(zeroblob(60000))");
        whole = ReadText(Catalog());
        const std::string cut = base + "/cut.mdb";
        WriteFile(cut, whole);
        KillWhileWriting(cut, BigWrite("DELETE FROM Job; UPDATE Filler SET x = randomblob(60000)"));
        genuine = ReadText(cut + "-journal");
        cutDb = ReadText(cut);
        // Another database of the same shape: a copy of the catalogue with a commit of its
        // own, then a write of it cut short.
        const std::string other = base + "/other.mdb";
        WriteFile(other, whole);
        Sql(other, "CREATE TABLE Later (y); INSERT INTO Later VALUES (2)");
        KillWhileWriting(other, BigWrite("DELETE FROM Job"));
        foreign = ReadText(other + "-journal");
        ASSERT_GT(genuine.size(), 21032u);
    }
    std::string whole, genuine, cutDb, foreign;
};

// SQLite writes a journal's header with its first twelve bytes (magic and record count) zero,
// syncs the records, and only then writes them: a journal cut in that window has them zero.
std::string HeaderZeroed(std::string journal, size_t size) {
    journal.resize(size);
    std::fill(journal.begin(), journal.begin() + 12, '\0');
    return journal;
}

TEST_F(HotJournal, EachJournalIsJudgedAsSqliteJudgesIt) {
    enum Expect { kLeft, kPlayed, kRefused };
    struct Case {
        const char* what;
        std::string database;  // bytes of the database beside the journal
        std::string journal;
        Expect expect;
    };
    const std::vector<Case> cases = {
        // 512-byte header and two or five 4,096-byte page records, as seen after a cut.
        {"header zeroed, 8,720 bytes", whole, HeaderZeroed(genuine, 8720), kLeft},
        {"header zeroed, 21,032 bytes", whole, HeaderZeroed(genuine, 21032), kLeft},
        {"header zeroed, every record present", whole, HeaderZeroed(genuine, genuine.size()),
         kLeft},
        {"all zero", whole, std::string(8720, '\0'), kLeft},
        {"cut to 27 bytes", whole, genuine.substr(0, 27), kPlayed},
        {"cut to 3 bytes", whole, genuine.substr(0, 3), kPlayed},
        {"no journal's magic", whole, std::string(8720, 'x'), kPlayed},
        {"a cut write's own journal", cutDb, genuine, kPlayed},
        {"another database's journal", whole, foreign, kRefused},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::string folder = base + "/case" + std::to_string(i), db = folder + "/P.mdb";
        fs::create_directories(folder);
        WriteFile(db, c.database);
        WriteFile(db + "-journal", c.journal);
        const Referee asked = AskSqlite(db, c.journal, base + "/referee");
        // The table's expectation is SQLite's own: left where it is, or taken up.
        if (c.expect == kLeft) {
            EXPECT_TRUE(asked.journalKept);
            EXPECT_FALSE(asked.changed);
        } else {
            EXPECT_FALSE(asked.journalKept);
        }
        const size_t shown = ui->Boxes().History().size();
        if (c.expect == kRefused) ui->Boxes().Expect("not of a change to it", vbOK);
        const bool opened = RollBackHotJournal(*st, db);
        EXPECT_TRUE(ui->Boxes().AllShown());
        EXPECT_EQ(ui->Boxes().History().size(), shown + (c.expect == kRefused ? 1u : 0u));
        switch (c.expect) {
            case kLeft:
                EXPECT_TRUE(opened);
                EXPECT_EQ(ReadText(db), c.database);
                EXPECT_EQ(ReadText(db + "-journal"), c.journal) << "SQLite leaves it as it is";
                break;
            case kPlayed:
                EXPECT_TRUE(opened);
                EXPECT_FALSE(fs::exists(db + "-journal"));
                EXPECT_EQ(Query(db, "PRAGMA integrity_check"), "ok");
                EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'Cut'"), "0");
                EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM Job"),
                          Query(Catalog(), "SELECT COUNT(*) FROM Job"));
                break;
            case kRefused:
                EXPECT_FALSE(opened);
                EXPECT_EQ(ReadText(db), c.database);
                EXPECT_EQ(ReadText(db + "-journal"), c.journal);
                EXPECT_FALSE(asked.journalKept) << "SQLite would have played it";
                break;
        }
        // Whatever was judged, nothing is left aside in the folder.
        for (const auto& e : fs::directory_iterator(folder))
            EXPECT_EQ(e.path().filename().string().find(".~m44aside-"), std::string::npos);
    }
}

// A start after cut writes of the catalogue and of the settings that left journals with
// their headers not yet written: the program starts, says nothing, and its catalogue lists
// the project saved next.
TEST_F(HotJournal, TheProgramStartsBesideJournalsWithTheirHeadersNotYetWritten) {
    const std::string settings = root + "/M44xycfg.mdb", settingsWhole = ReadText(settings);
    const std::string cut = base + "/cutcfg.mdb";
    WriteFile(cut, settingsWhole);
    KillWhileWriting(cut, BigWrite("UPDATE Config SET bUserIdRequired = bUserIdRequired"));
    const std::string settingsJournal = ReadText(cut + "-journal");
    for (const size_t size : {size_t{8720}, size_t{21032}}) {
        SCOPED_TRACE(size);
        WriteFile(Catalog(), whole);
        WriteFile(Catalog() + "-journal", HeaderZeroed(genuine, size));
        WriteFile(settings, settingsWhole);
        WriteFile(settings + "-journal", HeaderZeroed(settingsJournal, settingsJournal.size()));
        const size_t shown = ui->Boxes().History().size();
        clsProjectDataServer& s = StartServer();
        EXPECT_EQ(ui->Boxes().History().size(), shown) << ui->Boxes().History().back().prompt;
        const std::string name = "After" + std::to_string(size);
        SaveAsNew(s, name);
        EXPECT_EQ(Query(Catalog(), "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(Query(Catalog(), "SELECT COUNT(*) FROM Job WHERE sJobName = '" + name + "'"),
                  "1");
        EXPECT_EQ(s.ExitProgram(), RETURN_OK);
        pds.reset();
        EXPECT_EQ(ui->Boxes().History().size(), shown);
    }
}

// The names a save writes under before it makes them current: none of them, nor a database
// engine's file beside one, is left in the folder once the save is done.
std::vector<std::string> StagedLeftovers(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string n = e.path().filename().string();
        if (n.starts_with(".~QZT42save-")) found.push_back(n);
    }
    return found;
}

// What another program leaves of a database it switched to WAL mode and closed (its last
// close takes its own -wal and -shm away): the file alone, its header saying WAL.
void SwitchToWal(const std::string& file) {
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &c), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(c, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(c);
    EXPECT_EQ(InstalledRoot::ReadText(file).substr(18, 2), "\x02\x02") << file << " in WAL mode";
}

// A write of another program killed at the moment SQLite removes its journal: the database
// holds every page of the change, the journal every page as it was.
sqlite3_vfs g_killAtDelete;
sqlite3_vfs* g_plain = nullptr;

int ExitAtJournalDelete(sqlite3_vfs*, const char* name, int sync) {
    if (std::string_view(name).ends_with("-journal")) ::_exit(0);
    return g_plain->xDelete(g_plain, name, sync);
}

void KillAtJournalDelete(const std::string& file, const std::string& sql) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        g_plain = sqlite3_vfs_find(nullptr);
        g_killAtDelete = *g_plain;
        g_killAtDelete.zName = "kill-at-journal-delete";
        g_killAtDelete.xDelete = ExitAtJournalDelete;
        if (sqlite3_vfs_register(&g_killAtDelete, 0) != SQLITE_OK) ::_exit(2);
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, "kill-at-journal-delete") !=
            SQLITE_OK)
            ::_exit(3);
        (void)sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        ::_exit(4);  // no journal was removed
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the write removed no journal";
    ASSERT_TRUE(fs::exists(file + "-journal"));
}

// The super-journal name SQLite writes at the end of the journal of one database of a
// transaction over several: the lock page's number, the name, its length, its checksum,
// the journal's magic.
std::string WithSuperJournalName(std::string journal, const std::string& super) {
    journal.resize((journal.size() + 511) / 512 * 512, '\0');
    auto put32 = [&](std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) journal.push_back(static_cast<char>((v >> s) & 0xff));
    };
    put32(0x40000000u / 4096 + 1);
    journal += super;
    std::uint32_t sum = 0;
    for (const unsigned char c : super) sum += c;
    put32(static_cast<std::uint32_t>(super.size()));
    put32(sum);
    journal += std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    return journal;
}

// PROBE (fails today): journals of this very database that SQLite plays back (a switch out
// of WAL mode, a VACUUM to another page size, both killed as the journal was being removed),
// and one it drops unplayed (its transaction's super-journal is gone), each judged by the
// program as not of a change to the database: the project or catalogue beside it is refused.
TEST_F(HotJournal, ProbeJournalsSqlitePlaysOrDropsAreNotRefused) {
    struct Case {
        const char* what;
        std::string database, journal;
    };
    std::vector<Case> cases;
    {
        const std::string wal = base + "/wal.mdb";
        WriteFile(wal, whole);
        SwitchToWal(wal);
        KillAtJournalDelete(wal, "PRAGMA journal_mode = DELETE");
        cases.push_back({"a switch out of WAL mode", ReadText(wal), ReadText(wal + "-journal")});
    }
    {
        const std::string vac = base + "/vac.mdb";
        WriteFile(vac, whole);
        KillAtJournalDelete(vac, "PRAGMA page_size = 8192; VACUUM");
        cases.push_back(
            {"a VACUUM to 8,192-byte pages", ReadText(vac), ReadText(vac + "-journal")});
    }
    cases.push_back({"another database's journal whose super-journal is gone", whole,
                     WithSuperJournalName(foreign, base + "/gone-super-journal")});
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::string folder = base + "/probe" + std::to_string(i), db = folder + "/P.mdb";
        fs::create_directories(folder);
        WriteFile(db, c.database);
        WriteFile(db + "-journal", c.journal);
        // SQLite takes the journal up (plays or drops it) and the database reads whole.
        const Referee asked = AskSqlite(db, c.journal, base + "/referee");
        EXPECT_FALSE(asked.journalKept);
        {
            // What SQLite makes of the pair reads whole, with the catalogue's rows.
            const std::string copy = base + "/sqlite" + std::to_string(i) + ".mdb";
            WriteFile(copy, c.database);
            WriteFile(copy + "-journal", c.journal);
            sqlite3* w = nullptr;
            ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &w, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            sqlite3_exec(w, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            sqlite3_close(w);
            EXPECT_EQ(Query(copy, "PRAGMA integrity_check"), "ok");
            EXPECT_EQ(Query(copy, "SELECT COUNT(*) FROM Job"),
                      Query(Catalog(), "SELECT COUNT(*) FROM Job"));
        }
        const std::string verdicts[] = {"None", "NotHot", "Hot", "Foreign"};
        EXPECT_NE(JudgeJournal(db, db + "-journal"), JournalVerdict::Foreign)
            << "judged " << verdicts[static_cast<int>(JudgeJournal(db, db + "-journal"))];
        const size_t shown = ui->Boxes().History().size();
        const bool opened = RollBackHotJournal(*st, db);
        EXPECT_TRUE(opened);
        for (size_t b = shown; b < ui->Boxes().History().size(); ++b)
            ADD_FAILURE() << "box: " << ui->Boxes().History()[b].prompt;
        if (opened) {
            EXPECT_FALSE(fs::exists(db + "-journal"));
            EXPECT_EQ(Query(db, "PRAGMA integrity_check"), "ok");
            EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM Job"),
                      Query(Catalog(), "SELECT COUNT(*) FROM Job"));
        }
    }
}

// Another database's journal naming a super-journal: SQLite reads the name only when its
// length and checksum hold, and drops the journal unplayed only when the file it names is not
// there (an empty plain file counts as not there). Played, the journal would damage this
// database, so the program refuses it exactly when SQLite would play it.
TEST_F(HotJournal, AJournalNamingASuperJournalIsPlayedUnlessItsSuperJournalIsGone) {
    const std::string super = base + "/super-journal";
    struct Case {
        const char* what;
        std::string named;  // the content of the super-journal; absent when empty
        bool superThere;    // a file under the name
        bool badChecksum;   // the name's checksum does not hold
        bool sqlitePlays;   // what SQLite is expected to do, checked below
    } cases[] = {
        {"the super-journal there", "x", true, false, true},
        {"the super-journal an empty file", "", true, false, false},
        {"the name's checksum wrong, the super-journal gone", "", false, true, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        std::string journal = WithSuperJournalName(foreign, super);
        if (c.badChecksum) journal[journal.size() - 9] ^= 1;
        auto lay = [&] {
            fs::remove(super);
            if (c.superThere) WriteFile(super, c.named);
        };
        const std::string folder = base + "/super" + std::to_string(i), db = folder + "/P.mdb";
        fs::create_directories(folder);
        WriteFile(db, whole);
        WriteFile(db + "-journal", journal);
        lay();
        const Referee asked = AskSqlite(db, journal, base + "/referee");
        EXPECT_EQ(asked.changed, c.sqlitePlays);
        EXPECT_FALSE(asked.journalKept);
        lay();
        EXPECT_EQ(JudgeJournal(db, db + "-journal") == JournalVerdict::Foreign, c.sqlitePlays);
        const size_t shown = ui->Boxes().History().size();
        if (c.sqlitePlays) ui->Boxes().Expect("not of a change to it", vbOK);
        EXPECT_EQ(RollBackHotJournal(*st, db), !c.sqlitePlays);
        EXPECT_EQ(ui->Boxes().History().size(), shown + (c.sqlitePlays ? 1 : 0));
        EXPECT_EQ(ReadText(db), whole);
        EXPECT_EQ(fs::exists(db + "-journal"), c.sqlitePlays);
    }
    fs::remove(super);
}

// PROBE (fails today): a project whose index another program was switching out of WAL mode
// (sqlite3's "PRAGMA journal_mode = DELETE") when it was killed, the journal of that one-page
// change still beside it: SQLite plays it back (the index is whole, in WAL mode again), but
// the open refuses the project.
TEST_F(InstalledRoot, ProbeAProjectWhoseIndexWasCutShortLeavingWalModeOpens) {
    clsProjectDataServer& s = StartServer();
    const std::string folder = SaveAsNew(s, "Switch"), index = folder + "/QZT42INX.MDB";
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    const std::string rows = Query(index, "SELECT COUNT(*) FROM sqlite_master");
    SwitchToWal(index);
    KillAtJournalDelete(index, "PRAGMA journal_mode = DELETE");
    const size_t shown = ui->Boxes().History().size();
    ASSERT_TRUE(fs::exists(index + "-journal"));
    const bool opened = s.ProjectOpen("Switch") == RETURN_OK;
    EXPECT_TRUE(opened);
    for (size_t b = shown; b < ui->Boxes().History().size(); ++b)
        ADD_FAILURE() << "box: " << ui->Boxes().History()[b].prompt;
    if (!opened) return;
    EXPECT_EQ(Query(index, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Query(index, "SELECT COUNT(*) FROM sqlite_master"), rows);
}

// PROBE (fails today): the catalogue and the settings database, each switched out of WAL mode
// by another program (sqlite3's "PRAGMA journal_mode = DELETE") that was killed as it removed
// the journal of that one-page change: SQLite plays each back; the program does not start.
TEST_F(HotJournal, ProbeTheProgramStartsBesideAJournalOfASwitchOutOfWalMode) {
    const std::string settings = root + "/M44xycfg.mdb";
    for (const std::string& file : {Catalog(), settings}) {
        SCOPED_TRACE(file);
        const std::string before = ReadText(file);
        SwitchToWal(file);
        KillAtJournalDelete(file, "PRAGMA journal_mode = DELETE");
        const size_t shown = ui->Boxes().History().size();
        pds = std::make_unique<clsProjectDataServer>(*st);
        EXPECT_EQ(pds->PDSInitialize(CodeFolder(), "QZT42", ""), RETURN_OK);
        for (size_t b = shown; b < ui->Boxes().History().size(); ++b)
            ADD_FAILURE() << "box: " << ui->Boxes().History()[b].prompt;
        (void)pds->ExitProgram();
        pds.reset();
        fs::remove(file + "-journal");
        WriteFile(file, before);
    }
}

// A database cut shorter than its 100-byte header beside its journal: SQLite counts a file of
// 2 to 99 bytes as a page, plays the journal and truncates the file to the size it had before
// the change; a file of one byte it counts as empty, and drops the journal. A new database's
// first write cut so reads as empty again, and opens with no word; a cut database that played
// back still does not read whole is put back as it was and refused. Neither journal is of
// another database, whatever is left of the header to tell.
TEST_F(HotJournal, ADatabaseCutShorterThanItsHeaderIsJudgedAsSqliteJudgesIt) {
    const std::string fresh = base + "/fresh.mdb";
    KillWhileWriting(fresh, BigWrite("CREATE TABLE T (x)"));
    struct Case {
        const char* what;
        std::string database, journal;
        bool readsWhole;           // what SQLite makes of the pair reads whole
        std::uintmax_t sizeAfter;  // the database's size once SQLite took the journal up
    };
    const std::vector<Case> cases = {
        {"a new database's first write, cut to 50 bytes", ReadText(fresh).substr(0, 50),
         ReadText(fresh + "-journal"), true, 0},
        {"a new database's first write, cut to 1 byte", ReadText(fresh).substr(0, 1),
         ReadText(fresh + "-journal"), true, 1},
        {"the catalogue's cut write, cut to 99 bytes", cutDb.substr(0, 99), genuine, false,
         whole.size()},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::string folder = base + "/short" + std::to_string(i), db = folder + "/P.mdb";
        fs::create_directories(folder);
        WriteFile(db, c.database);
        WriteFile(db + "-journal", c.journal);
        const Referee asked = AskSqlite(db, c.journal, base + "/referee", c.readsWhole);
        EXPECT_FALSE(asked.journalKept);
        EXPECT_EQ(asked.size, c.sizeAfter);
        EXPECT_NE(JudgeJournal(db, db + "-journal"), JournalVerdict::Foreign);
        const size_t shown = ui->Boxes().History().size();
        if (!c.readsWhole) ui->Boxes().Expect("could not be undone", vbOK);
        EXPECT_EQ(RollBackHotJournal(*st, db), c.readsWhole);
        EXPECT_TRUE(ui->Boxes().AllShown());
        EXPECT_EQ(ui->Boxes().History().size(), shown + (c.readsWhole ? 0u : 1u));
        if (c.readsWhole) {
            // As SQLite leaves it: an empty database.
            EXPECT_FALSE(fs::exists(db + "-journal"));
            EXPECT_EQ(fs::file_size(db), c.sizeAfter);
        } else {
            EXPECT_EQ(ReadText(db), c.database);
            EXPECT_EQ(ReadText(db + "-journal"), c.journal);
        }
        for (const auto& e : fs::directory_iterator(folder))
            EXPECT_EQ(e.path().filename().string().find(".~m44aside-"), std::string::npos);
    }
}

// Every open of a database through the project server's one door judges its journal, a
// writable one as well as a read-only one: SQLite's own writable open would play another
// database's journal into this one. A cut write's own journal is played with no word.
TEST_F(HotJournal, AWritableOpenPlaysNoOtherDatabasesJournal) {
    struct Case {
        const char* what;
        bool readOnly;
        bool own;  // the journal is of a cut write of this database
    };
    const Case cases[] = {
        {"writable, another database's journal", false, false},
        {"read-only, another database's journal", true, false},
        {"writable, its own cut write's journal", false, true},
        {"read-only, its own cut write's journal", true, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::string folder = base + "/door" + std::to_string(i), db = folder + "/P.mdb";
        fs::create_directories(folder);
        const std::string database = c.own ? cutDb : whole, journal = c.own ? genuine : foreign;
        WriteFile(db, database);
        WriteFile(db + "-journal", journal);
        const size_t shown = ui->Boxes().History().size();
        if (!c.own) ui->Boxes().Expect("not of a change to it", vbOK);
        DbPtr d;
        EXPECT_EQ(OpenDatabaseRetry(*st, d, db, true, c.readOnly), c.own);
        if (d) d->Close();
        d.reset();
        EXPECT_TRUE(ui->Boxes().AllShown());
        EXPECT_EQ(ui->Boxes().History().size(), shown + (c.own ? 0u : 1u));
        if (c.own) {
            EXPECT_FALSE(fs::exists(db + "-journal"));
            EXPECT_EQ(Query(db, "PRAGMA integrity_check"), "ok");
            EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM Job"),
                      Query(Catalog(), "SELECT COUNT(*) FROM Job"));
        } else {
            EXPECT_EQ(ReadText(db), database) << "played into the database";
            EXPECT_EQ(ReadText(db + "-journal"), journal);
        }
    }
}

// A journal whose header was written whole but which holds no record (its record count
// zero, the database's size before the change its own): SQLite takes it up and changes
// nothing; the program plays it, says nothing, and the database reads as it was.
TEST_F(HotJournal, AJournalOfAWholeHeaderAndNoRecordIsTakenUpAndChangesNothing) {
    std::string journal = genuine.substr(0, 512);
    std::fill(journal.begin() + 8, journal.begin() + 12, '\0');
    const std::string folder = base + "/norecord", db = folder + "/P.mdb";
    fs::create_directories(folder);
    WriteFile(db, whole);
    WriteFile(db + "-journal", journal);
    const Referee asked = AskSqlite(db, journal, base + "/referee");
    EXPECT_FALSE(asked.journalKept);
    EXPECT_FALSE(asked.changed);
    const size_t shown = ui->Boxes().History().size();
    EXPECT_EQ(JudgeJournal(db, db + "-journal"), JournalVerdict::Hot);
    EXPECT_TRUE(RollBackHotJournal(*st, db));
    EXPECT_EQ(ui->Boxes().History().size(), shown);
    EXPECT_FALSE(fs::exists(db + "-journal"));
    EXPECT_EQ(ReadText(db), whole);
}

// Files a database engine makes beside a database, of any name.
std::vector<std::string> Companions(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string n = e.path().filename().string();
        if (n.ends_with("-wal") || n.ends_with("-shm") || n.ends_with("-journal"))
            found.push_back(n);
    }
    return found;
}

// Another program that switched a database to WAL mode and wrote to it, killed before its
// close: the change is only in the -wal beside the file (a -shm with it).
void WriteInWalAndDie(const std::string& file, const std::string& sql) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) ::_exit(2);
        if (sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
            ::_exit(3);
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ::_exit(4);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_GT(fs::file_size(file + "-wal"), 0u) << "no frames were left";
}

// The catalogue and the settings left in WAL mode by another program, its last change in a
// -wal with frames: the program starts with no word, saves a project into the catalogue and
// closes; the other program's change and the save are both kept, and the two databases
// read whole.
TEST_F(InstalledRoot, TheCatalogueAndSettingsLeftInWalModeWithFramesLoseNothing) {
    StartServer();
    EXPECT_EQ(pds->ExitProgram(), RETURN_OK);
    pds.reset();
    const std::string settings = root + "/M44xycfg.mdb";
    for (const std::string& file : {Catalog(), settings})
        WriteInWalAndDie(file, "CREATE TABLE Other (x); INSERT INTO Other VALUES (7)");
    const size_t shown = ui->Boxes().History().size();
    clsProjectDataServer& s = StartServer();
    for (size_t b = shown; b < ui->Boxes().History().size(); ++b)
        ADD_FAILURE() << "box: " << ui->Boxes().History()[b].prompt;
    SaveAsNew(s, "AfterWal");
    EXPECT_EQ(s.ExitProgram(), RETURN_OK);
    pds.reset();
    for (size_t b = shown; b < ui->Boxes().History().size(); ++b)
        ADD_FAILURE() << "box: " << ui->Boxes().History()[b].prompt;
    for (const std::string& file : {Catalog(), settings}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Query(file, "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(Query(file, "SELECT x FROM Other"), "7");
    }
    EXPECT_EQ(Query(Catalog(), "SELECT COUNT(*) FROM Job WHERE sJobName = 'AfterWal'"), "1");
    // Nothing under a name of the program's own making is left beside them, nor a -wal or
    // -shm: the program's last connection to each takes the other program's frames in.
    for (const std::string& folder : {root, root + "/Vovize"})
        for (const auto& e : fs::directory_iterator(folder))
            EXPECT_FALSE(e.path().filename().string().starts_with(".~")) << e.path();
    EXPECT_EQ(Companions(root), std::vector<std::string>{});
    EXPECT_EQ(Companions(root + "/Vovize"), std::vector<std::string>{});
    // The program starts again beside what it left.
    const size_t again = ui->Boxes().History().size();
    StartServer();
    EXPECT_EQ(ui->Boxes().History().size(), again);
    EXPECT_EQ(pds->ExitProgram(), RETURN_OK);
    pds.reset();
}

// An index and an item file another program left in WAL mode: a save reads its staged copies
// before it makes them current, and each save, Save As included, leaves nothing of them
// behind; the project opens with its data.
TEST_F(InstalledRoot, SavesOfFilesLeftInWalModeLeaveNothingOfTheirStagedNames) {
    clsProjectDataServer& s = StartServer();
    s.SetDatabaseFileRule(
        [](const std::string& f) { return f.ends_with(".MDB") || f.ends_with("SPC.DAT"); });
    const std::string folder = SaveAsNew(s, "Wal");
    Sql(folder + "/QZT42SPC.DAT", "CREATE TABLE Items (nIndex INTEGER, sJson TEXT)");
    for (int i = 0; i < 40; ++i)
        Sql(folder + "/QZT42SPC.DAT", "INSERT INTO Items VALUES (" + std::to_string(i) + ", '" +
                                          std::string(900, 'x') + "')");
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    ASSERT_EQ(s.ProjectOpen("Wal"), RETURN_OK);
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    const std::string rows = Query(folder + "/QZT42INX.MDB", "SELECT COUNT(*) FROM sqlite_master");
    for (const char* f : {"QZT42INX.MDB", "QZT42SPC.DAT"}) SwitchToWal(folder + "/" + f);
    ASSERT_EQ(s.ProjectOpen("Wal"), RETURN_OK);
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE("save " + std::to_string(save));
        s.Project()->Notes("save " + std::to_string(save));
        ASSERT_EQ(s.ProjectSave(), RETURN_OK);
        EXPECT_EQ(StagedLeftovers(folder), std::vector<std::string>{});
    }
    std::string other = root + "/Projects/WalCopy", name = "WalCopy";
    fs::create_directories(other);
    ASSERT_EQ(s.ProjectSaveAs(other, name), RETURN_OK);
    EXPECT_EQ(StagedLeftovers(other), std::vector<std::string>{});
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    for (const char* project : {"Wal", "WalCopy"}) {
        SCOPED_TRACE(project);
        ASSERT_EQ(s.ProjectOpen(project), RETURN_OK);
        const std::string at = root + "/Projects/" + project;
        EXPECT_EQ(Query(at + "/QZT42SPC.DAT", "SELECT COUNT(*) FROM Items"), "40");
        EXPECT_EQ(Query(at + "/QZT42INX.MDB", "SELECT COUNT(*) FROM sqlite_master"), rows);
        EXPECT_EQ(s.Project()->Notes(), "save 2");
        ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    }
    for (const auto& box : ui->Boxes().History()) ADD_FAILURE() << box.prompt;
}

// An archive of an index and an item file left in WAL mode: the retrieve's check reads its
// own copies of them, and neither the work folder nor the save after it gains a -wal or -shm
// file; the project opens with the archive's data.
class WalArchive : public ArchiveFixture {};

TEST_F(WalArchive, ARetrieveOfFilesLeftInWalModeLeavesNothingBehind) {
    MakeSavedProject();
    pds->SetDatabaseFileRule(
        [](const std::string& f) { return f.ends_with(".MDB") || f.ends_with("A01.DAT"); });
    const std::string item = projectFolder + "/QZT42A01.DAT";
    fs::remove(item);
    Sql(item, "CREATE TABLE Items (n INTEGER); INSERT INTO Items VALUES (1), (2), (3)");
    for (const std::string& f : {projectFolder + "/QZT42INX.MDB", item}) SwitchToWal(f);
    ASSERT_EQ(pds->ProjectArchive(archive), RETURN_OK);
    const std::string work = pds->Project()->WorkingJobPath();
    ASSERT_EQ(pds->ProjectRetrieve(archive, false), RETURN_OK);
    EXPECT_EQ(Companions(work), std::vector<std::string>{});
    ASSERT_EQ(pds->ProjectSave(), RETURN_OK);
    EXPECT_EQ(Companions(projectFolder), std::vector<std::string>{});
    EXPECT_EQ(StagedLeftovers(projectFolder), std::vector<std::string>{});
    ASSERT_EQ(pds->ProjectNew(), RETURN_OK);
    ASSERT_EQ(pds->ProjectOpen("Office Tower"), RETURN_OK);
    EXPECT_EQ(Query(projectFolder + "/QZT42INX.MDB", "SELECT COUNT(*) FROM Rooms"), "2");
    EXPECT_EQ(Query(item, "SELECT COUNT(*) FROM Items"), "3");
    for (const auto& box : ui->Boxes().History()) ADD_FAILURE() << box.prompt;
}

// An archive whose index is in WAL mode and holds, beside it, the journal of a cut write of
// another database of the same shape: the retrieve's switch out of WAL mode would have SQLite
// play it into the index. It is judged first, as every database the program opens, and the
// retrieve refused; the work folder is as it was.
TEST_F(WalArchive, AnArchivedJournalOfAnotherDatabaseIsNotPlayedIntoAWalIndex) {
    if (!HavePython()) GTEST_SKIP() << "python3 is not installed";
    MakeSavedProject();
    const std::string index = projectFolder + "/QZT42INX.MDB", other = base + "/other.mdb";
    std::ofstream(other, std::ios::binary) << ReadText(index);
    // Two commits of its own: its change counter is past the index's, switched to WAL.
    Sql(other, "INSERT INTO Rooms VALUES (3, 'Roof')");
    Sql(other, "INSERT INTO Rooms VALUES (4, 'Attic')");
    KillWhileWriting(other, BigWrite("DELETE FROM Rooms"));
    SwitchToWal(index);
    ASSERT_EQ(pds->ProjectArchive(archive), RETURN_OK);
    ASSERT_EQ(Python("import sys, zipfile\n"
                     "with zipfile.ZipFile(sys.argv[1], 'a') as z:\n"
                     "    z.write(sys.argv[2], 'QZT42INX.MDB-journal')\n",
                     {archive, other + "-journal"}),
              0);
    const std::string work = pds->Project()->WorkingJobPath();
    const std::string before = ReadText(work + "/QZT42INX.MDB");
    const size_t shown = ui->Boxes().History().size();
    // Told as a retrieve's: the archive named, not the scratch folder its files were read in.
    ui->Boxes().Expect(
        "journal that is not of a change to it:\r\n[QZT42INX.MDB]\r\n[" + archive + "]", vbOK);
    EXPECT_NE(pds->ProjectRetrieve(archive, false), RETURN_OK);
    EXPECT_TRUE(ui->Boxes().AllShown());
    for (size_t b = shown + 1; b < ui->Boxes().History().size(); ++b)
        ADD_FAILURE() << "box: " << ui->Boxes().History()[b].prompt;
    EXPECT_EQ(ReadText(work + "/QZT42INX.MDB"), before);
    EXPECT_EQ(Companions(work), std::vector<std::string>{});
}

}  // namespace
}  // namespace m44::ps::testing
