// Opening files: exclusive use between processes and connections, clear errors for
// missing and foreign files, compaction that never harms the original, and the retrying
// open that asks the user when the file stays busy.
#include "platform/db/Engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/db/OpenRetry.h"
#include "platform/db/Recordset.h"
#include "platform/db/testing/Damage.h"
#include "platform/db/tests/TestDb.h"
#include "platform/runtime/testing/ScriptedMessageBox.h"

namespace m44::db {
namespace {

using testing::RaisedNumber;

// Opens `path` in another process and returns "OK" or the error number it got.
std::string OpenInOtherProcess(const std::string& path, bool exclusive) {
    // The single quotes keep the shell from splitting a path at its spaces. The last argument
    // tells the probe program how to open the file: "ex" for exclusive, "sh" for shared.
    const std::string cmd =
        std::string("'") + M44_DB_LOCK_PROBE + "' '" + path + "' " + (exclusive ? "ex" : "sh");
    // pclose waits for the child to end, so when this function returns the probe no longer holds
    // the file. If popen gives null, unique_ptr skips the deleter.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(cmd.c_str(), "r"), ::pclose);
    char buf[64] = {};
    // A probe that prints nothing yields "no answer", which equals no expected value and so fails
    // the comparison in the calling test.
    if (!pipe || !std::fgets(buf, sizeof buf, pipe.get())) return "no answer";
    std::string s(buf);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

// One pairing of a file's present use with a second request for it. The expected result is text,
// so the same table serves both the probe's printed answer and an error number raised in this
// process.
struct LockCase {
    bool holderExclusive;
    bool requestExclusive;
    const char* expected;
};
const LockCase kLockCases[] = {
    {true, true, "3356"},  // held exclusively: "opened exclusively by another user"
    {true, false, "3356"},
    {false, true, "3045"},  // others use it: "file already in use"
    {false, false, "OK"},
};

TEST(EngineTest, ExclusiveUseHoldsAgainstAnotherProcess) {
    testing::TempDir dir;
    const std::string path = dir.File("Project.mdb");
    testing::MakeCatalogue(path)->Close();
    for (const auto& c : kLockCases) {
        SCOPED_TRACE(std::string(c.holderExclusive ? "ex" : "sh") + " then " +
                     (c.requestExclusive ? "ex" : "sh"));
        auto holder = OpenDatabase(path, c.holderExclusive);
        EXPECT_EQ(OpenInOtherProcess(path, c.requestExclusive), c.expected);
        holder->Close();
        // The same request must succeed once the holder is gone, which shows that the refusal came
        // from the holder and not from a lock left behind.
        EXPECT_EQ(OpenInOtherProcess(path, c.requestExclusive), "OK");
    }
    // Another name of the same file meets the same lock.
    std::filesystem::create_symlink(path, dir.File("Alias.mdb"));
    {
        auto holder = OpenDatabase(dir.File("Alias.mdb"), true);
        EXPECT_EQ(OpenInOtherProcess(path, false), "3356");
    }
    // Files that differ only in extension do not share a lock.
    testing::MakeCatalogue(dir.File("Project.ro"))->Close();
    // Held exclusively while the probe asks for the other file. A lock name that replaced the
    // extension would be Project.ldb for both and bring a false conflict.
    auto project = OpenDatabase(path, true);
    EXPECT_EQ(OpenInOtherProcess(dir.File("Project.ro"), true), "OK");
}

TEST(EngineTest, ExclusiveUseHoldsAgainstASecondConnection) {
    testing::TempDir dir;
    const std::string path = dir.File("Project.mdb");
    testing::MakeCatalogue(path)->Close();
    for (const auto& c : kLockCases) {
        SCOPED_TRACE(std::string(c.holderExclusive ? "ex" : "sh") + " then " +
                     (c.requestExclusive ? "ex" : "sh"));
        auto holder = OpenDatabase(path, c.holderExclusive);
        // The lock file's name is the full file name with ".ldb" appended, extension included.
        EXPECT_TRUE(std::filesystem::exists(dir.File("Project.mdb.ldb")));
        const long err = RaisedNumber([&] { OpenDatabase(path, c.requestExclusive)->Close(); });
        // RaisedNumber gives 0 when nothing is raised; that becomes "OK" to match the table, and
        // 3356 becomes "3356".
        EXPECT_EQ(err == 0 ? std::string("OK") : std::to_string(err), c.expected);
        holder.reset();  // releasing the last reference closes the file too
        // The returned pointer is dropped at the end of the statement, which closes the file
        // without a call to Close.
        EXPECT_EQ(RaisedNumber([&] { OpenDatabase(path, c.requestExclusive); }), 0);
        // The last user leaves no lock file behind.
        EXPECT_FALSE(std::filesystem::exists(dir.File("Project.mdb.ldb")));
    }
}

TEST(EngineTest, FilesThatCannotBeOpenedGiveClearErrors) {
    testing::TempDir dir;
    // The Jet marker stands after 4096 other bytes, so finding it somewhere in the file must not
    // be enough to accept the file.
    testing::WriteBytes(dir.File("garbage.mdb"), std::string(4096, 'x') + "Standard Jet DB");
    testing::WriteBytes(dir.File("empty.mdb"), "");
    // These are 15 bytes; SQLite's header string has 16, the last one a zero byte, so this file
    // ends one byte short of it.
    testing::WriteBytes(dir.File("short.mdb"), "SQLite format 3");
    {  // A real database whose pages after the file header are overwritten.
        testing::MakeCatalogue(dir.File("damaged.mdb"))->Close();
        std::string bytes = testing::ReadBytes(dir.File("damaged.mdb"));
        // SQLite's file header takes the first 100 bytes. Leaving it whole lets the file pass as a
        // database, so the error is errDbCorrupt and not errDbNotADatabase.
        for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5A);
        testing::WriteBytes(dir.File("damaged.mdb"), bytes);
    }
    // A missing file in an existing folder and a path through a missing folder have different
    // errors, and a path that names a folder counts as invalid.
    struct Case {
        std::string path;
        long error;
    } cases[] = {
        {dir.File("garbage.mdb"), errDbNotADatabase},
        {dir.File("empty.mdb"), errDbNotADatabase},
        {dir.File("short.mdb"), errDbNotADatabase},
        {dir.File("damaged.mdb"), errDbCorrupt},
        {dir.File("missing.mdb"), errDbFileNotFound},
        {dir.File("no/such/folder/x.mdb"), errDbInvalidPath},
        {dir.Str(), errDbInvalidPath},
        {"", errDbInvalidPath},
    };
    // Each path is tried shared and exclusive, because the error must describe the file and not
    // depend on the mode asked for.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        for (bool exclusive : {false, true})
            EXPECT_EQ(RaisedNumber([&] { OpenDatabase(c.path, exclusive); }), c.error);
    }
    // The failed opens left no lock behind and did not touch the garbage.
    EXPECT_EQ(testing::ReadBytes(dir.File("garbage.mdb")),
              std::string(4096, 'x') + "Standard Jet DB");
    // Creating refuses a path that is taken, even when the file there is no database.
    EXPECT_EQ(RaisedNumber([&] { CreateDatabase(dir.File("garbage.mdb")); }), errDbAlreadyExists);
}

TEST(EngineTest, CompactionKeepsTheDataAndNeverHarmsTheOriginal) {
    testing::TempDir dir;
    const std::string path = dir.File("Project.mdb");
    {
        auto db = testing::MakeCatalogue(path);
        // Adding and then deleting 200 rows leaves space in the file that compaction can give
        // back; the size check at the end compares against this state.
        for (int i = 0; i < 200; ++i)
            db->Execute("INSERT INTO JobUsage VALUES (?, 'PAD00')", {Value(i)}, dbFailOnError);
        db->Execute("DELETE * FROM JobUsage WHERE sPdsg = 'PAD00'", dbFailOnError);
    }
    // Read after the block above has released the database, so these are the final bytes that
    // later steps compare with.
    const std::string original = testing::ReadBytes(path);

    // A destination that cannot be written: the error is reported, nothing is left behind.
    const std::string unwritable = "/proc/m44-compact-test.mdb";
    // Linux lets nobody create a file directly in /proc, not even root. The error number may vary,
    // so the check only asks that there is one.
    EXPECT_NE(RaisedNumber([&] { CompactDatabase(path, unwritable); }), 0);
    EXPECT_EQ(testing::ReadBytes(path), original);
    EXPECT_EQ(RaisedNumber([&] { CompactDatabase(path, dir.File("no/folder/c.mdb")); }),
              errDbInvalidPath);
    // Using the source as its own destination meets the rule against existing destinations, before
    // anything could overwrite it.
    EXPECT_EQ(RaisedNumber([&] { CompactDatabase(path, path); }), errDbAlreadyExists);
    EXPECT_EQ(testing::ReadBytes(path), original);

    // While another user holds it, neither form runs and the file stays as it was.
    {
        // A shared holder is enough to block compaction, which needs the file to itself. The
        // block's end releases the holder, and the same calls then succeed.
        auto holder = OpenDatabase(path, false);
        EXPECT_EQ(RaisedNumber([&] { CompactDatabaseInPlace(path); }), errDbExclusiveLocked);
        EXPECT_EQ(RaisedNumber([&] { CompactDatabase(path, dir.File("c.mdb")); }),
                  errDbExclusiveLocked);
    }
    EXPECT_EQ(testing::ReadBytes(path), original);

    // The separate copy is made first, from the uncompacted file; the in-place form then replaces
    // the original. Both results go through the same checks.
    CompactDatabase(path, dir.File("c.mdb"));
    CompactDatabaseInPlace(path);
    for (const std::string& p : {path, dir.File("c.mdb")}) {
        SCOPED_TRACE(p);
        auto db = OpenDatabase(p);
        EXPECT_EQ(db->OpenRecordset("Job")->RecordCount(), 4);
        // The mask leaves out the other attribute bits. The key must still number itself after
        // compaction, so copying the rows without the table's definition would not do.
        EXPECT_EQ(db->TableDefs()("Job").Fields()("lJobID").Attributes() & dbAutoIncrField,
                  dbAutoIncrField);
        EXPECT_LE(testing::ReadBytes(p).size(), original.size());
    }
}

// A message box that lets the holder go before it answers Retry.
class ReleasingBox : public IMessageBoxService {
  public:
    explicit ReleasingBox(std::shared_ptr<Database>& holder) : holder_(holder) {}
    MsgBoxResult MsgBox(const std::string& prompt, int buttons, const std::string&) override {
        prompts.push_back(prompt);
        EXPECT_EQ(buttons, vbRetryCancel);
        // Closing before the answer is returned means that the tries after Retry find the file
        // free.
        holder_->Close();
        return vbRetry;
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&,
                                        const std::string&) override {
        return std::nullopt;
    }
    std::vector<std::string> prompts;

  private:
    // Refers to the test's own pointer and does not share ownership, so that pointer must outlive
    // the box; the test declares it first.
    std::shared_ptr<Database>& holder_;
};

// A copy in WAL mode is made one of a rollback journal with its rows, and a read-only open
// of it then leaves nothing beside it; anything else is left byte for byte.
TEST(EngineTest, UseRollbackJournalSwitchesOnlyAWalDatabase) {
    testing::TempDir dir;
    const std::string wal = dir.File("wal.mdb"), plain = dir.File("plain.mdb");
    const std::string text = dir.File("notes.txt"), empty = dir.File("empty.mdb");
    for (const std::string& path : {wal, plain}) {
        auto db = testing::MakeCatalogue(path);
        db->Execute("INSERT INTO JobUsage VALUES (7, 'PAD00')", dbFailOnError);
        db->Close();
    }
    {
        // The journal mode is stored in the file itself, so it outlasts this connection and the
        // file stays in WAL mode after Close.
        auto db = OpenDatabase(wal, true);
        db->Execute("PRAGMA journal_mode = WAL");
        db->Close();
    }
    // Bytes 18 and 19 of a SQLite header hold the write and read format versions: 2 means WAL, 1 a
    // rollback journal. If the setup did not reach WAL, the rest would prove nothing, hence the
    // assertion.
    ASSERT_EQ(testing::ReadBytes(wal).substr(18, 2), "\x02\x02");
    // The text starts like a SQLite header but has a space where the sixteenth byte should be
    // zero, so a check of the visible words alone would take it for a database.
    m44::testing::WriteBytes(text, "SQLite format 3 is not this");
    m44::testing::WriteBytes(empty, "");
    const std::string plainBefore = testing::ReadBytes(plain);
    // Having nothing to switch counts as success too, also for the missing file, which must not be
    // created by the call.
    for (const std::string& path : {wal, plain, text, empty, dir.File("missing.mdb")})
        EXPECT_TRUE(UseRollbackJournal(path)) << path;
    EXPECT_EQ(testing::ReadBytes(wal).substr(18, 2), "\x01\x01");
    EXPECT_EQ(testing::ReadBytes(plain), plainBefore);
    EXPECT_EQ(testing::ReadBytes(text), "SQLite format 3 is not this");
    EXPECT_EQ(testing::ReadBytes(empty), "");
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing.mdb")));
    auto rows = [](const std::string& path) {
        // Opened shared and read-only. Reading a database in WAL mode this way could leave -wal
        // and -shm files beside it, which the checks after the call look for.
        auto db = OpenDatabase(path, false, true);
        auto rs = db->OpenRecordset("SELECT COUNT(*) AS n FROM JobUsage WHERE lJobID = 7",
                                    dbOpenSnapshot);
        const std::string n = rs->Fields(0L).Value().AsText();
        rs->Close();
        db->Close();
        return n;
    };
    EXPECT_EQ(rows(wal), "1");
    for (const char* companion : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(std::filesystem::exists(wal + companion)) << companion;
}

TEST(EngineTest, RetryingOpenAsksOnlyWhenTheFileStaysHeldExclusively) {
    testing::TempDir dir;
    const std::string path = dir.File("Project.mdb");
    testing::MakeCatalogue(path)->Close();
    // Short enough to run through whole windows in a unit test, yet long enough for the elapsed
    // time to show that the waiting took place.
    const RetryTiming fast{std::chrono::milliseconds(60), std::chrono::milliseconds(10)};

    {  // Cancel: the open fails with 3356 kept for the caller's report.
        auto holder = OpenDatabase(path, true);
        m44::testing::ScriptedMessageBox boxes;
        boxes.Expect("Database currently in use.  Try Again?", vbCancel);
        ErrObject err;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(OpenDatabaseWithRetry(path, false, false, boxes, err, "KVZ21", fast), nullptr);
        // The question may come only after a full window of tries, so a call that asked at once
        // would return too early and fail here.
        EXPECT_GE(std::chrono::steady_clock::now() - start, fast.window);
        EXPECT_EQ(err.Number, errDbExclusiveByOtherUser);
        ASSERT_EQ(boxes.History().size(), 1u);
        EXPECT_EQ(boxes.History()[0].prompt, kDatabaseInUseText);
        EXPECT_EQ(boxes.History()[0].buttons, vbRetryCancel);
        EXPECT_EQ(boxes.History()[0].title, "KVZ21");
    }
    {  // Retry after the holder let go: the second window opens the file.
        auto holder = OpenDatabase(path, true);
        ReleasingBox boxes(holder);
        ErrObject err;
        // An exclusive open is requested, so it can succeed only if the box really closed the
        // holder; a remaining user would block it.
        auto db = OpenDatabaseWithRetry(path, true, false, boxes, err, {}, fast);
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(err.Number, 0);
        EXPECT_EQ(boxes.prompts.size(), 1u);
    }
    {  // Other failures end after the window without a question.
        m44::testing::ScriptedMessageBox boxes;
        ErrObject err;
        EXPECT_EQ(
            OpenDatabaseWithRetry(dir.File("missing.mdb"), false, false, boxes, err, {}, fast),
            nullptr);
        EXPECT_EQ(err.Number, errDbFileNotFound);
        // The box has no scripted answer and its history must stay empty: only a file held
        // exclusively by someone else leads to the question, not one in shared use.
        auto holder = OpenDatabase(path, false);  // shared use blocks an exclusive open: 3045
        EXPECT_EQ(OpenDatabaseWithRetry(path, true, false, boxes, err, {}, fast), nullptr);
        EXPECT_EQ(err.Number, errDbExclusiveLocked);
        EXPECT_TRUE(boxes.History().empty());
    }
}

TEST(EngineTest, RetryingOpenEndsAtOnceWhenWaitingCannotHelp) {
    testing::TempDir dir;
    const std::string damaged = dir.File("Damaged.mdb");
    {
        std::ofstream f(damaged, std::ios::binary);
        f << "not a database";
    }
    // With these times a call that kept trying would run for about five seconds. The limit of one
    // second below tells that apart from an immediate end and still leaves room for a slow
    // machine.
    const RetryTiming slow{std::chrono::milliseconds(5000), std::chrono::milliseconds(10)};
    struct Case {
        std::string path;
        long number;
    };
    for (const Case& c :
         {Case{dir.File("missing.mdb"), errDbFileNotFound}, {damaged, errDbNotADatabase}}) {
        SCOPED_TRACE(c.path);
        m44::testing::ScriptedMessageBox boxes;
        ErrObject err;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(OpenDatabaseWithRetry(c.path, false, false, boxes, err, {}, slow), nullptr);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000))
            << "a file that cannot be opened is no file in use: no waiting";
        EXPECT_EQ(err.Number, c.number);
        EXPECT_TRUE(boxes.History().empty());
    }
}

TEST(EngineTest, LockDelayLetsAWriterWaitForAnotherConnection) {
    testing::TempDir dir;
    const std::string path = dir.File("Project.mdb");
    testing::MakeCatalogue(path)->Close();
    // The last argument is the lock delay in milliseconds, for each connection on its own.
    auto a = OpenDatabase(path, false, false, {}, 50);
    auto b = OpenDatabase(path, false, false, {}, 50);
    a->BeginTrans();
    a->Execute("DELETE * FROM JobUsage", dbFailOnError);
    const auto start = std::chrono::steady_clock::now();
    // SQLite allows one writer per file, not per table, so the open transaction on JobUsage also
    // blocks a delete from Job.
    EXPECT_EQ(RaisedNumber([&] { b->Execute("DELETE * FROM Job", dbFailOnError); }),
              errDbCurrentlyLocked);
    // Set a little under the delay of 50, so that coarse timers do not fail the test, while a
    // refusal without waiting still does.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
    a->CommitTrans();
    // The commit frees the write lock, and the connection that was refused can be used again
    // without reopening.
    b->Execute("DELETE * FROM MRUJobNames", dbFailOnError);
    EXPECT_EQ(b->RecordsAffected(), 2);
}

}  // namespace
}  // namespace m44::db

namespace m44::db {
namespace {

TEST(EngineTest, ManyProcessesOpeningAndClosingTogetherNeverSeeAFalseConflict) {
    testing::TempDir dir;
    const std::string path = dir.File("Project.mdb");
    testing::MakeCatalogue(path)->Close();
    // Eight processes, each opening and closing the file shared 25 times.
    const std::string loop =
        std::string("for i in $(seq 25); do '") + M44_DB_LOCK_PROBE + "' '" + path + "' sh; done";
    std::vector<std::unique_ptr<FILE, int (*)(FILE*)>> runs;
    // All eight loops are started before any output is read, so that they overlap. Each prints
    // about 25 short lines, which fit in a pipe's buffer, so none stalls while another is being
    // read.
    for (int p = 0; p < 8; ++p) runs.emplace_back(::popen(loop.c_str(), "r"), ::pclose);
    int ok = 0, other = 0;
    for (auto& r : runs) {
        char line[64];
        // Only a whole line "OK" counts as a success; an error number goes to the other count.
        while (r && std::fgets(line, sizeof line, r.get()))
            (std::string(line) == "OK\n" ? ok : other)++;
    }
    // A probe that printed nothing would leave the other count at 0, so the total of 200 is
    // checked as well.
    EXPECT_EQ(ok, 8 * 25);
    EXPECT_EQ(other, 0);
    // Reading each pipe to its end means that the loops have finished, so the last user should
    // have removed the lock file.
    EXPECT_FALSE(std::filesystem::exists(path + ".ldb"));
}

}  // namespace
}  // namespace m44::db

namespace m44::db {
namespace {

TEST(EngineRepair, DamagedIndexIsRebuiltFromTheRowsAndGarbageIsLeftAlone) {
    testing::TempDir dir;
    const std::string path = dir.File("cfg.mdb");
    {
        auto d = CreateDatabase(path);
        d->Execute("CREATE TABLE Installed (sPdsg TEXT(5), sName TEXT(50))");
        d->Execute("CREATE UNIQUE INDEX sPDSG ON Installed (sPdsg)");
        // The values P0 to P199 are distinct, as the unique index requires, and 200 is the number
        // of rows that must survive the repair.
        for (int i = 0; i < 200; ++i)
            d->Execute("INSERT INTO Installed (sPdsg, sName) VALUES (?, ?)",
                       {Value("P" + std::to_string(i)), Value("Program")});
        d->Close();
    }
    EXPECT_TRUE(QuickCheckDatabase(path));
    testing::DamageIndexesOf(path, "Installed");
    // The check has to notice the damage first; otherwise its success after the repair would say
    // nothing.
    EXPECT_FALSE(QuickCheckDatabase(path));
    RepairDatabase(path);
    EXPECT_TRUE(QuickCheckDatabase(path));
    auto d = OpenDatabase(path);
    auto rs = d->OpenRecordset("SELECT count(*) AS n FROM Installed", dbOpenSnapshot);
    EXPECT_EQ(rs->Get("n").AsLong(), 200);
    rs->Close();
    d->Close();

    const std::string junk = dir.File("junk.mdb");
    testing::WriteBytes(junk, std::string(4096, 'x'));
    EXPECT_FALSE(QuickCheckDatabase(junk));
    try {
        RepairDatabase(junk);
        // Reached only if the repair returns normally; without this line such a return would pass
        // unnoticed.
        ADD_FAILURE() << "garbage was repaired";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errDbCorrupt);
    }
    // A repair that fails must leave the file's bytes as they were.
    EXPECT_EQ(testing::ReadBytes(junk), std::string(4096, 'x'));
}

}  // namespace
}  // namespace m44::db
