// A project that survives what cuts a write short: a program killed while it wrote a
// database (its journal left beside it), a save killed at any moment, a disk that fills
// during a save.
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/win/TempFiles.h"
#include "project_services/ProjectFileSave.h"
#include "project_services/tests/Fixture.h"

namespace m44::ps::testing {
namespace {

// Changes enough pages of a database that its file and its journal both hold the write.
std::string BigWrite(const std::string& update) {
    return update + "; CREATE TABLE Cut (x BLOB); INSERT INTO Cut VALUES (zeroblob(300000));";
}

// The item and result files of the test project: every one holds the number of the save
// that wrote it, and enough bytes that copying them takes a while.
const char* const kItemFiles[] = {"QZT42SPC.DAT", "QZT42WAL.DAT", "QZT42A01.DAT",
                                  "QZT42A02.DAT", "QZT42D01.DAT", "QZT42P01.DAT"};

std::string Generation(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::getline(in, line);
    return line;
}

// Makes an index of `file` disagree with its table, as a few damaged bytes in the database
// can: the index's entries are swapped for an empty copy's, while the table keeps its rows,
// so that a look-up through the index finds nothing. SQLite's quick check finds nothing
// wrong with such a file. The field descriptions are taken when they have an index.
void EmptyAnIndex(const std::string& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    auto rows = [&](const std::string& sql, int column) {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql;
        std::vector<std::string> v;
        while (sqlite3_step(st) == SQLITE_ROW)
            v.push_back(sqlite3_column_text(st, column)
                            ? reinterpret_cast<const char*>(sqlite3_column_text(st, column))
                            : "");
        sqlite3_finalize(st);
        return v;
    };
    auto one = [&](const std::string& sql) {
        const auto v = rows(sql, 0);
        return v.empty() ? std::string() : v.front();
    };
    auto exec = [&](const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    };
    const std::string index =
        one("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY tbl_name = "
            "'MSysM44Fields' DESC, name LIMIT 1");
    ASSERT_FALSE(index.empty()) << "no index";
    const std::string table =
        one("SELECT tbl_name FROM sqlite_master WHERE name = '" + index + "'");
    ASSERT_NE(one("SELECT COUNT(*) FROM \"" + table + "\""), "0");
    std::string columns;
    for (const std::string& c : rows("PRAGMA index_info('" + index + "')", 2))
        columns += (columns.empty() ? "\"" : ", \"") + c + "\"";
    exec("CREATE TABLE m44Empty AS SELECT * FROM \"" + table + "\" WHERE 0");
    exec("CREATE INDEX m44EmptyIndex ON m44Empty (" + columns + ")");
    const std::string full = one("SELECT rootpage FROM sqlite_master WHERE name = '" + index + "'");
    const std::string empty =
        one("SELECT rootpage FROM sqlite_master WHERE name = 'm44EmptyIndex'");
    exec("PRAGMA writable_schema = ON");
    exec("UPDATE sqlite_master SET rootpage = " + empty + " WHERE name = '" + index + "'");
    exec("UPDATE sqlite_master SET rootpage = " + full + " WHERE name = 'm44EmptyIndex'");
    exec("PRAGMA writable_schema = OFF");
    sqlite3_close(db);
    EXPECT_EQ(InstalledRoot::Query(file, "PRAGMA quick_check"), "ok");
}

class SaveSafety : public InstalledRoot {
  protected:
    std::string Folder(const std::string& name) const { return root + "/Projects/" + name; }
    // A project folder where flushing costs little (a memory file system when there is one),
    // so that many saves fit in a few seconds; what is tested is the order of the steps.
    std::string QuickFolder() {
        std::error_code ec;
        if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) {
            std::string pattern = "/dev/shm/m44-save-XXXXXX";
            if (::mkdtemp(pattern.data())) {
                quick_ = pattern;
                return quick_;
            }
        }
        fs::create_directories(Folder("Crash"));
        return Folder("Crash");
    }
    void TearDown() override {
        InstalledRoot::TearDown();
        std::error_code ec;
        if (!quick_.empty()) fs::remove_all(quick_, ec);
    }
    std::string quick_;
    // Writes save number `n` into every item file of the work folder and the project's notes.
    void WriteGeneration(clsProjectDataServer& s, long n) {
        const std::string text = std::to_string(n) + "\n" + std::string(96 * 1024, 'x');
        for (const char* f : kItemFiles) {
            std::ofstream out(s.Project()->WorkingJobPath() + "/" + f, std::ios::binary);
            out << text;
        }
        s.Project()->Notes(std::to_string(n));
    }
    // The save number every file of the saved project holds; fails when they differ.
    std::string SavedGeneration(const std::string& folder) {
        std::map<std::string, std::string> seen;
        for (const char* f : kItemFiles) seen[f] = Generation(folder + "/" + f);
        seen["Project.mdb"] = Query(folder + "/Project.mdb", "SELECT sNotes FROM Properties");
        const std::string k4j = ReadText(folder + "/PROJECT.K4J");
        const auto at = k4j.find("Project Notes=");
        seen["PROJECT.K4J"] =
            at == std::string::npos ? "" : k4j.substr(at + 14, k4j.find('\r', at) - at - 14);
        const std::string first = seen.begin()->second;
        for (const auto& [file, value] : seen)
            EXPECT_EQ(value, first) << file << " is of another save";
        return first;
    }
    // Names a save leaves in the project folder while it runs: every hidden name (the
    // project folders of these tests hold no hidden file of their own).
    std::vector<std::string> Temporaries(const std::string& folder) {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string n = e.path().filename().string();
            if (n.starts_with(".")) found.push_back(n);
        }
        return found;
    }
    // Saves the untitled project under `name`, answering the dialog.
    void SaveAs(clsProjectDataServer& s, const std::string& name) {
        ui->OnModal("frmSaveProjectAs", [name](FormDriver& d) {
            d.EnterText("txtName", name);
            d.Click("cmdOk");
        });
        ASSERT_EQ(s.ProjectSave(), RETURN_OK);
    }
};

// A program killed while it wrote the project database or the catalogue leaves a journal
// that a read-only connection cannot roll back: the project still opens, the program still
// starts, and what the killed write had changed is undone.
TEST_F(SaveSafety, AHotJournalIsRolledBackAndTheProjectOpens) {
    clsProjectDataServer& s = StartServer();
    SaveAs(s, "Journal");
    const std::string db = Folder("Journal") + "/Project.mdb";
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    const std::string before = Query(db, "SELECT sJobName FROM Properties");
    KillWhileWriting(db, BigWrite("UPDATE Properties SET sJobName = 'Half written'"));

    EXPECT_EQ(s.ProjectOpen("Journal"), RETURN_OK);
    ASSERT_TRUE(s.Project());
    EXPECT_EQ(s.Project()->JobName(), "Journal");
    EXPECT_FALSE(fs::exists(db + "-journal"));
    EXPECT_EQ(Query(db, "SELECT sJobName FROM Properties"), before);
    EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'Cut'"), "0");
    for (const auto& box : ui->Boxes().History()) ADD_FAILURE() << box.prompt;

    // The catalogue, read at start-up.
    EXPECT_EQ(s.ExitProgram(), RETURN_OK);
    pds.reset();
    const std::string jobs = Query(Catalog(), "SELECT COUNT(*) FROM Job");
    KillWhileWriting(Catalog(), BigWrite("DELETE FROM Job"));
    clsProjectDataServer& again = StartServer();  // expects the start to succeed
    EXPECT_EQ(again.ProjectOpen("Journal"), RETURN_OK);
    EXPECT_FALSE(fs::exists(Catalog() + "-journal"));
    EXPECT_EQ(Query(Catalog(), "SELECT COUNT(*) FROM Job"), jobs);
    for (const auto& box : ui->Boxes().History()) ADD_FAILURE() << box.prompt;
}

// A program killed while it wrote an item database of the project folder (here the index)
// leaves a journal there too: it is rolled back at the open, as for the project database,
// and the project opens with the file as it was before the cut write.
TEST_F(SaveSafety, AHotJournalBesideAnItemDatabaseIsRolledBack) {
    clsProjectDataServer& s = StartServer();
    SaveAs(s, "ItemJournal");
    const std::string index = Folder("ItemJournal") + "/QZT42INX.MDB";
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    const std::string tables = Query(index, "SELECT COUNT(*) FROM sqlite_master");
    KillWhileWriting(index, BigWrite("CREATE TABLE Half (x INTEGER)"));

    EXPECT_EQ(s.ProjectOpen("ItemJournal"), RETURN_OK);
    for (const auto& box : ui->Boxes().History()) ADD_FAILURE() << box.prompt;
    EXPECT_FALSE(fs::exists(index + "-journal"));
    EXPECT_EQ(Query(index, "SELECT COUNT(*) FROM sqlite_master"), tables);
}

// A save killed at any moment: the project opens, every file of it is of one save, the
// newest that was made current or the one before, and nothing of the cut save is left.
TEST_F(SaveSafety, ASaveKilledAtAnyMomentLeavesOneWholeSave) {
    clsProjectDataServer& s = StartServer();
    WriteGeneration(s, 0);
    const std::string folder = QuickFolder();
    ASSERT_EQ(s.ProjectSave(folder, "Crash"), RETURN_OK);
    ASSERT_EQ(SavedGeneration(folder), "0");
    // The kills fall anywhere within the first few saves of the child.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(s.ProjectSave(), RETURN_OK);
    const auto saveUs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0)
            .count();
    ASSERT_EQ(SavedGeneration(folder), "0");

    std::mt19937 random(20261218);
    std::uniform_int_distribution<long> delayUs(0, saveUs * 8 + 10000);
    long last = 0;
    int undone = 0, finished = 0;
    for (int kill = 1; kill <= 50; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child saves the open project again and again, each save numbered.
            for (long n = kill * 100000L + 1; n < kill * 100000L + 5000; ++n) {
                WriteGeneration(s, n);
                if (s.ProjectSave() != RETURN_OK) ::_exit(3);
            }
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;

        // A save that had not reached its commit is undone and said so at the open. (An old
        // file's second name, ".~QZT42save-<generation>=<name>", left by a save killed just
        // after it was whole, is no staged file.)
        bool staged = false, committed = false;
        for (std::string n : Temporaries(folder)) {
            // The staged writer's name of a staged file is the staged file cut short.
            if (n.starts_with(".~.~QZT42save-")) n = n.substr(2, n.size() - 9);
            const size_t at = n.find_first_not_of("0123456789abcdef", 12);
            staged = staged ||
                     (n.starts_with(".~QZT42save-") && at != std::string::npos && n[at] == '-');
            committed = committed || n == ".~QZT42save.manifest";
        }
        if (staged && !committed) {
            ui->Boxes().Expect("The last save of this project did not finish.");
            ++undone;
        }
        finished += committed;
        const size_t boxes = ui->Boxes().History().size();
        ASSERT_EQ(s.ProjectOpen("Crash"), RETURN_OK);
        ui->Boxes().VerifyAllShown();
        EXPECT_EQ(ui->Boxes().History().size(), boxes + (staged && !committed ? 1 : 0));
        EXPECT_TRUE(Temporaries(folder).empty()) << Temporaries(folder).front();
        const long now = std::stol(SavedGeneration(folder));
        EXPECT_GE(now, last) << "an older save came back";
        last = now;
        // The work folder holds the save that was opened.
        EXPECT_EQ(Generation(s.Project()->WorkingJobPath() + "/QZT42A01.DAT"), std::to_string(now));
    }
    // Saves went through between the kills, and kills fell inside saves.
    EXPECT_GT(last, 0);
    EXPECT_GT(undone + finished, 0);
}

// A project on a disk with no room at all (0 kB free): a save cannot even record its first
// staged name, nor a Save As into a new folder on that disk its own record. Each says the
// disk is full, naming the disk; the save that the project stays as it was last saved; never
// that a file's name is not valid. The folder chosen for the Save As is left empty.
TEST_F(SaveSafety, ASaveOnADiskWithNoRoomLeftSaysDiskFull) {
    const std::string disk = base + "/small-disk";
    fs::create_directories(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=2m") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    clsProjectDataServer& s = StartServer();
    WriteGeneration(s, 1);
    const std::string folder = disk + "/Full", chosen = disk + "/Chosen";
    fs::create_directories(folder);
    fs::create_directories(chosen);
    ASSERT_EQ(s.ProjectSave(folder, "Full"), RETURN_OK);
    WriteGeneration(s, 2);
    s.Project()->ProjectDirty(true);
    // Every block and every last byte taken.
    {
        std::ofstream filler(disk + "/filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size())) {
        }
    }
    {
        std::ofstream last(disk + "/filler2", std::ios::binary);
        while (last.put('f')) {
        }
    }
    struct statvfs free {};
    ASSERT_EQ(::statvfs(disk.c_str(), &free), 0);
    ASSERT_EQ(free.f_bavail, 0u);
    ui->Boxes().AcceptUnscripted(true);
    struct Row {
        const char* name;
        bool saveAs;
    };
    for (const Row row : {Row{"a save", false}, Row{"a Save As into a new folder", true}}) {
        SCOPED_TRACE(row.name);
        const size_t shown = ui->Boxes().History().size();
        std::string into = chosen, as = "Chosen";
        EXPECT_NE(row.saveAs ? s.ProjectSaveAs(into, as) : s.ProjectSave(), RETURN_OK);
        std::string said;
        for (size_t i = shown; i < ui->Boxes().History().size(); ++i)
            said += ui->Boxes().History()[i].prompt + "\n";
        EXPECT_NE(said.find("Disk full: the disk [" + disk + "] has no room left."),
                  std::string::npos)
            << said;
        if (!row.saveAs) {
            EXPECT_NE(said.find("The project stays as it was last saved."), std::string::npos)
                << said;
        }
        EXPECT_EQ(said.find("not valid"), std::string::npos) << said;
        EXPECT_TRUE(fs::is_empty(chosen)) << "the Save As left files in the chosen folder";
    }
    fs::remove(disk + "/filler");
    fs::remove(disk + "/filler2");
    EXPECT_EQ(SavedGeneration(folder), "1");
}

// A Save As into a folder of a disk with a little room left (8 kB: its own record fits, not
// much more; 100 kB: the new project database fits, not its tables), also of a project just
// retrieved from its archive: the Save As fails, says the disk is full, and takes out every
// file it wrote there (the project database among them), so the folder can take the project
// once room is made. The project on screen stays as it was.
TEST_F(SaveSafety, ASaveAsOnANearlyFullDiskSaysSoAndLeavesTheFolderEmpty) {
    const std::string disk = base + "/small-disk";
    fs::create_directories(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=4m") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    clsProjectDataServer& s = StartServer();
    WriteGeneration(s, 1);
    const std::string saved = SaveAsNew(s, "Kept");
    const std::string archive = base + "/Kept.K4A";
    std::string dest = archive;
    ASSERT_EQ(s.ProjectArchive(dest), RETURN_OK);
    ui->Boxes().AcceptUnscripted(true);
    struct Row {
        const char* name;
        std::size_t freeBytes;
        bool retrieved;
    };
    int n = 0;
    for (const Row row : {Row{"8 kB", 8 << 10, false}, Row{"100 kB", 100 << 10, false},
                          Row{"100 kB, retrieved", 100 << 10, true}}) {
        SCOPED_TRACE(row.name);
        s.Project()->ProjectDirty(false);  // the failed Save As's changes are let go
        s.AppDirty(false);
        ASSERT_EQ(s.ProjectNew(), RETURN_OK);
        if (row.retrieved)
            ASSERT_EQ(s.ProjectRetrieve(archive, false), RETURN_OK);
        else
            ASSERT_EQ(s.ProjectOpen("Kept"), RETURN_OK);
        s.Project()->ProjectDirty(true);
        const std::string chosen = disk + "/Chosen" + std::to_string(++n);
        fs::create_directories(chosen);
        const std::string filler = disk + "/filler";
        {
            struct statvfs st {};
            ASSERT_EQ(::statvfs(disk.c_str(), &st), 0);
            const auto room = static_cast<std::size_t>(st.f_bavail) * st.f_frsize;
            ASSERT_GT(room, row.freeBytes + 4096);
            std::ofstream(filler, std::ios::binary) << std::string(room - row.freeBytes, 'f');
        }
        const size_t shown = ui->Boxes().History().size();
        const std::string name = s.Project()->JobName();
        std::string into = chosen, as = "Chosen" + std::to_string(n);
        EXPECT_NE(s.ProjectSaveAs(into, as), RETURN_OK);
        fs::remove(filler);
        std::string said;
        for (size_t i = shown; i < ui->Boxes().History().size(); ++i)
            said += ui->Boxes().History()[i].prompt + "\n";
        EXPECT_TRUE(said.find("has no room left") != std::string::npos ||
                    said.find("Not enough space on disk") != std::string::npos)
            << "no word of the full disk: " << said;
        std::string left;
        for (const auto& e : fs::directory_iterator(chosen))
            left += e.path().filename().string() + " ";
        EXPECT_EQ(left, "") << "the failed Save As left its files in the chosen folder";
        ASSERT_TRUE(s.Project());
        EXPECT_EQ(s.Project()->JobName(), name);
    }
    EXPECT_EQ(SavedGeneration(saved), "1");
}

// Saves of a project on a disk filled to leave every level of room from none to more than a
// save needs, 32 kB apart: each save is whole, or says the disk is full and leaves the
// previous save as it was, with nothing of its own left in the folder.
TEST_F(SaveSafety, ASaveAtEachLevelOfRoomLeftIsWholeOrSaysDiskFull) {
    const std::string disk = base + "/small-disk";
    fs::create_directories(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=4m") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    clsProjectDataServer& s = StartServer();
    WriteGeneration(s, 1);
    const std::string folder = disk + "/Levels";
    fs::create_directories(folder);
    ASSERT_EQ(s.ProjectSave(folder, "Levels"), RETURN_OK);
    ui->Boxes().AcceptUnscripted(true);
    long kept = 1, generation = 1;
    int failed = 0, saved = 0;
    const std::string filler = disk + "/filler";
    for (std::size_t room = 0; saved < 2; room += 32 << 10) {
        SCOPED_TRACE(std::to_string(room >> 10) + " kB left");
        ASSERT_LT(room, std::size_t{3} << 20) << "no save went through";
        WriteGeneration(s, ++generation);
        s.Project()->ProjectDirty(true);
        {
            struct statvfs st {};
            ASSERT_EQ(::statvfs(disk.c_str(), &st), 0);
            const auto free = static_cast<std::size_t>(st.f_bavail) * st.f_frsize;
            ASSERT_GE(free, room);
            std::ofstream(filler, std::ios::binary) << std::string(free - room, 'f');
        }
        const size_t shown = ui->Boxes().History().size();
        const bool ok = s.ProjectSave() == RETURN_OK;
        fs::remove(filler);
        std::string said;
        for (size_t i = shown; i < ui->Boxes().History().size(); ++i)
            said += ui->Boxes().History()[i].prompt + "\n";
        if (ok) {
            ++saved;
            kept = generation;
            EXPECT_EQ(said.find("Disk full"), std::string::npos) << said;
        } else {
            ++failed;
            // The disk named, and its being full, in the one text or the database's own.
            EXPECT_NE(said.find("[" + disk + "]"), std::string::npos) << said;
            EXPECT_TRUE(said.find("has no room left") != std::string::npos ||
                        said.find("Not enough space on disk") != std::string::npos)
                << said;
            EXPECT_NE(said.find("The project stays as it was last saved."), std::string::npos)
                << said;
        }
        EXPECT_EQ(SavedGeneration(folder), std::to_string(kept));
        EXPECT_EQ(Query(folder + "/QZT42INX.MDB", "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(Temporaries(folder), std::vector<std::string>{});
    }
    std::printf("%d levels refused as a full disk, %d saved\n", failed, saved);
    EXPECT_GT(failed, 3) << "the levels reached no full disk";
}

// A disk that fills while any one file of a save is written: the save says so, naming the
// file, and reports failure; the project keeps its previous save whole, with no file of the
// failed one, and opens as it was.
TEST_F(SaveSafety, ADiskFullAtAnyFileKeepsThePreviousSave) {
    clsProjectDataServer& s = StartServer();
    WriteGeneration(s, 1);
    SaveAs(s, "Full");
    const std::string folder = Folder("Full");
    std::vector<std::string> files(std::begin(kItemFiles), std::end(kItemFiles));
    files.push_back("QZT42INX.MDB");
    files.push_back("Project.mdb");
    files.push_back("PROJECT.K4J");
    long n = 1;
    for (const std::string& full : files) {
        SCOPED_TRACE(full);
        WriteGeneration(s, ++n);
        st->copyFault = [&](const std::string&, const std::string& destination) {
            if (destination.ends_with("-" + full)) Raise(errDiskFull, {}, "FileCopy");
        };
        ui->Boxes().Expect("Disk full");
        EXPECT_NE(s.ProjectSave(), RETURN_OK);
        st->copyFault = nullptr;
        ui->Boxes().VerifyAllShown();
        ASSERT_FALSE(ui->Boxes().History().empty());
        EXPECT_NE(ui->Boxes().History().back().prompt.find("To:  \t" + folder + "/" + full),
                  std::string::npos)
            << "the box names the project's file: " << ui->Boxes().History().back().prompt;
        EXPECT_NE(ui->Boxes().History().back().prompt.find("Disk full: the disk [/"),
                  std::string::npos)
            << "the box names the disk: " << ui->Boxes().History().back().prompt;
        EXPECT_NE(ui->Boxes().History().back().prompt.find(
                      "has no room left.  The project stays as it was last saved."),
                  std::string::npos)
            << "the box says what became of the project: " << ui->Boxes().History().back().prompt;
        EXPECT_TRUE(Temporaries(folder).empty()) << Temporaries(folder).front();
        EXPECT_EQ(SavedGeneration(folder), "1");
    }
    // Opened again, the project is its last whole save; a save with room then goes through.
    ASSERT_EQ(s.ProjectOpen("Full"), RETURN_OK);
    EXPECT_EQ(Generation(s.Project()->WorkingJobPath() + "/QZT42SPC.DAT"), "1");
    WriteGeneration(s, 99);
    ASSERT_EQ(s.ProjectSave(), RETURN_OK);
    EXPECT_EQ(SavedGeneration(folder), "99");
}

// A write that fails while the project's properties go into the staged database (a file
// grown beyond what the system allows; a full disk is told alike, with "has no room left"):
// the box names the disk and says the project stays as it was last saved, and it does.
TEST_F(SaveSafety, AWriteFailureAtThePropertiesNamesTheDisk) {
    clsProjectDataServer& s = StartServer();
    WriteGeneration(s, 1);
    SaveAs(s, "FullProps");
    const std::string folder = Folder("FullProps");
    std::uintmax_t largest = 0;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) largest = std::max(largest, e.file_size());
    const std::string said = base + "/said.txt";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Room for every file as it is, not for a database grown by long notes; a write
        // that crosses the limit is cut short, as on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlim_t room = static_cast<rlim_t>(largest + 3001);
        const rlimit limit{room, room};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        WriteGeneration(s, 2);
        s.Project()->Notes(std::string(2 * largest, 'n'));
        ui->Boxes().Expect("The project stays as it was last saved.");
        const bool refused = s.ProjectSave() != RETURN_OK;
        std::ofstream(said) << (ui->Boxes().History().empty()
                                    ? std::string("no box")
                                    : ui->Boxes().History().back().prompt);
        ::_exit(refused && ui->Boxes().AllShown() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(said);
    EXPECT_NE(ReadText(said).find("[/"), std::string::npos) << ReadText(said);
    EXPECT_TRUE(Temporaries(folder).empty()) << Temporaries(folder).front();
    EXPECT_EQ(SavedGeneration(folder), "1");
}

// A property longer than its field of the project database (every sized text field of the
// table as the installation made it) refuses the save with the true cause named, not the
// disk; the project stays as it was last saved.
TEST_F(SaveSafety, AValueTheDatabaseRefusesIsNamedNotTheDisk) {
    clsProjectDataServer& s = StartServer();
    WriteGeneration(s, 1);
    SaveAs(s, "Fields");
    const std::string folder = Folder("Fields");
    // The properties the project object writes, by field.
    const std::map<std::string, std::function<void(clsProject&, const std::string&)>> setters = {
        {"sJobNumber", [](clsProject& p, const std::string& v) { p.JobNumber(v); }},
        {"sContactType", [](clsProject& p, const std::string& v) { p.ContactType(v); }},
        {"sContactName", [](clsProject& p, const std::string& v) { p.ContactName(v); }},
        {"sSalesperson", [](clsProject& p, const std::string& v) { p.SalesPerson(v); }},
        {"sDate", [](clsProject& p, const std::string& v) { p.JobDate(v); }},
    };
    std::vector<std::pair<std::string, long>> sized;
    {
        auto d = db::OpenDatabase(folder + "/Project.mdb", false, true);
        auto rs = d->OpenRecordset("SELECT * FROM Properties", db::dbOpenSnapshot);
        for (long i = 0; i < rs->Fields().Count(); ++i) {
            db::Field& f = rs->Fields(i);
            if (f.Type() == db::dbText && f.Size() > 0 && setters.count(f.Name()))
                sized.emplace_back(f.Name(), f.Size());
        }
        rs->Close();
        d->Close();
    }
    ASSERT_EQ(sized.size(), setters.size()) << "every written text field has a size";
    for (const auto& [field, size] : sized) {
        SCOPED_TRACE(field);
        const std::string kept = ReadText(folder + "/Project.mdb");
        setters.at(field)(*s.Project(), std::string(static_cast<std::size_t>(size) + 1, 'w'));
        s.Project()->ProjectDirty(true);
        ui->Boxes().Expect(
            "The project could not be saved: the project database refused the "
            "value of [" +
            field + "].");
        EXPECT_NE(s.ProjectSave(), RETURN_OK);
        ui->Boxes().VerifyAllShown();
        ASSERT_FALSE(ui->Boxes().History().empty());
        const std::string said = ui->Boxes().History().back().prompt;
        EXPECT_EQ(said.find("disk"), std::string::npos) << said;
        EXPECT_NE(said.find("too small"), std::string::npos) << said;
        EXPECT_TRUE(ReadText(folder + "/Project.mdb") == kept);
        EXPECT_EQ(SavedGeneration(folder), "1");
        setters.at(field)(*s.Project(), "");
    }
    s.Project()->ProjectDirty(true);
    EXPECT_EQ(s.ProjectSave(), RETURN_OK);
}

// The temporary folder of a program that was killed with an untitled project open is swept
// by the next program's start: the files of every data-file pattern in its work folder and
// its copies' temporaries go, and the folders once empty. A file of another name, a link
// (and what it leads to), the folder of a process still running, one whose mark is missing
// and this process's own stay as they are.
TEST_F(SaveSafety, AKilledProgramsUntitledWorkIsSweptOfItsOwnFilesOnly) {
    const char* was = std::getenv("TMPDIR");
    const std::string before = was ? was : "";
    const std::string tmp = base + "/tmp";
    fs::create_directories(tmp);
    ::setenv("TMPDIR", tmp.c_str(), 1);
    st->tempFolderOverride.clear();
    const fs::path users = win::UserTempFolder();
    auto deadPid = [] {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        int status = 0;
        ::waitpid(child, &status, 0);
        return static_cast<long>(child);
    };
    const long killed = deadPid(), unmarked = deadPid(), running = static_cast<long>(::getppid());
    auto folder = [&](long pid) { return users / ("work-" + std::to_string(pid)); };
    auto mark = [&](long pid, const std::string& text) {
        std::ofstream(folder(pid) / LibraryState::kWorkFolderMark) << text;
    };
    // One file of every data-file pattern of the program, as an untitled project holds them.
    StartServer();
    std::vector<std::string> ours;
    for (const auto& spec : st->gtAppFileSpecs) {
        std::string name = spec.sFileName;
        std::replace(name.begin(), name.end(), '?', '1');
        ours.push_back(name);
    }
    pds.reset();
    std::vector<std::string> litter;
    const std::string sentinel = base + "/users-file.DAT";
    std::ofstream(sentinel) << "the user's";
    for (long pid : {killed, unmarked, running}) {
        fs::create_directories(folder(pid) / "~QZT42");
        for (const std::string& f : ours) std::ofstream(folder(pid) / "~QZT42" / f) << "work";
        // A copy into the work folder the program was killed in.
        litter.push_back(KillInsideStagedWrite((folder(pid) / "~QZT42" / "QZT42SPC.DAT").string()));
        std::ofstream(folder(pid) / "~QZT42" / "notes.txt") << "the user's";
        fs::create_symlink(sentinel, folder(pid) / "~QZT42" / "QZT42A99.DAT");
    }
    mark(killed, "pid " + std::to_string(killed) + " start 12345\n");
    mark(running, LibraryState::WorkFolderMark(running));
    ASSERT_FALSE(LibraryState::WorkFolderMark(running).empty());
    auto snapshot = [&](long pid) {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(folder(pid)))
            files[e.path().string()] = e.is_symlink() ? "link" : ReadText(e.path().string());
        return files;
    };
    const auto unmarkedBefore = snapshot(unmarked), runningBefore = snapshot(running);

    StartServer();  // its untitled project makes this process's work folder
    const fs::path work = folder(killed) / "~QZT42";
    for (const std::string& f : ours) EXPECT_FALSE(fs::exists(work / f)) << f;
    EXPECT_FALSE(fs::exists(litter.front())) << litter.front();
    EXPECT_EQ(ReadText((work / "notes.txt").string()), "the user's");
    EXPECT_TRUE(fs::is_symlink(work / "QZT42A99.DAT"));
    EXPECT_EQ(ReadText(sentinel), "the user's");
    EXPECT_TRUE(snapshot(unmarked) == unmarkedBefore) << "a folder without a mark was touched";
    EXPECT_TRUE(snapshot(running) == runningBefore) << "a running program's folder was touched";
    EXPECT_TRUE(fs::exists(folder(::getpid()) / LibraryState::kWorkFolderMark));
    // Without the files of the user's, the killed program's folder goes whole.
    pds.reset();
    fs::remove(work / "notes.txt");
    fs::remove(work / "QZT42A99.DAT");
    StartServer();
    EXPECT_FALSE(fs::exists(folder(killed)));
    EXPECT_EQ(ReadText(sentinel), "the user's");
    pds.reset();
    st.reset();
    if (was)
        ::setenv("TMPDIR", before.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

// What a program killed in the middle of an open (a copy into the work folder) or of a
// compaction of the project database leaves is removed by the next open; a user's files of
// like names stay.
TEST_F(SaveSafety, LitterOfAKilledOpenOrCompactionGoesWithTheNextOpen) {
    clsProjectDataServer& s = StartServer();
    SaveAs(s, "Litter");
    const std::string folder = Folder("Litter");
    const std::string work = s.Project()->WorkingJobPath();
    ASSERT_EQ(work.rfind(folder, 0), 0u) << work;
    // Names of the shapes those writes use, that no journal names, are the user's.
    const std::vector<std::string> kept = {folder + "/Project.mdb.compact-notes.txt",
                                           folder + "/notes.compact-Ab12Cd",
                                           work + "/.profile",
                                           folder + "/Project.mdb.compact-Ab12Cd",
                                           work + "/.~m44copy-x1Y2z3",
                                           folder + "/" + win::StagedNameFor("Project.mdb")};
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    fs::create_directories(work);
    // The compaction's new database beside the project's, and a copy into the work folder.
    const std::vector<std::string> litter = {KillInsideStagedWrite(folder + "/Project.mdb"),
                                             KillInsideStagedWrite(work + "/QZT42SPC.DAT")};
    for (const auto& f : kept) std::ofstream(f) << "the user's";
    ASSERT_EQ(s.ProjectOpen("Litter"), RETURN_OK);
    for (const auto& box : ui->Boxes().History()) ADD_FAILURE() << box.prompt;
    for (const auto& f : litter) EXPECT_FALSE(fs::exists(f)) << f;
    for (const auto& f : kept) EXPECT_EQ(ReadText(f), "the user's") << f;
}

// A Save As killed in the middle leaves the chosen folder with the files it had made: a
// retry there takes them out and saves, and the user's own file in the folder stays.
TEST_F(SaveSafety, ASaveAsRetriedAfterAKillTakesTheFolder) {
    clsProjectDataServer& s = StartServer();
    WriteGeneration(s, 5);
    const std::string folder = Folder("Killed");
    fs::create_directories(folder);
    std::ofstream(folder + "/notes.txt") << "the user's";
    ASSERT_NO_FATAL_FAILURE(KillASaveAsAfterItsIndexCopy(s, *st, folder, "Killed"));
    ASSERT_TRUE(fs::exists(folder + "/Project.mdb")) << "the killed Save As left nothing";

    ASSERT_EQ(s.ProjectSave(folder, "Killed"), RETURN_OK) << "the retry is taken";
    for (const auto& box : ui->Boxes().History()) ADD_FAILURE() << box.prompt;
    EXPECT_EQ(SavedGeneration(folder), "5");
    EXPECT_EQ(ReadText(folder + "/notes.txt"), "the user's");
    EXPECT_TRUE(Temporaries(folder).empty()) << Temporaries(folder).front();
    EXPECT_FALSE(fs::exists(folder + "/.~QZT42-saveas"));
}

// A Save As that fails (here a disk that fills at the index) leaves the chosen folder as it
// was, so the user can free room and save there again.
TEST_F(SaveSafety, AFailedSaveAsLeavesTheChosenFolderAsItWas) {
    clsProjectDataServer& s = StartServer();
    WriteGeneration(s, 7);
    const std::string folder = Folder("Retry");
    fs::create_directories(folder);
    st->copyFault = [&](const std::string&, const std::string& destination) {
        if (destination.ends_with("QZT42INX.MDB")) Raise(errDiskFull, {}, "FileCopy");
    };
    ui->Boxes().Expect("Disk full");
    EXPECT_NE(s.ProjectSave(folder, "Retry"), RETURN_OK);
    ui->Boxes().VerifyAllShown();
    st->copyFault = nullptr;
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename());
    EXPECT_TRUE(left.empty()) << left.front();
    EXPECT_EQ(Query(Catalog(), "SELECT COUNT(*) FROM Job WHERE sJobName = 'Retry'"), "0");

    ASSERT_EQ(s.ProjectSave(folder, "Retry"), RETURN_OK) << "the retry is taken";
    EXPECT_EQ(SavedGeneration(folder), "7");
}

// A disk that fills at any copy of a Save As, the copies into the new folder and the copy
// into its work folder alike: the Save As is undone, never left half-done. The project on
// screen stays, with its name and its unsaved work; the chosen folder keeps only what it
// held; the catalogue does not list the new name; a retry to the same name and folder then
// goes through.
TEST_F(SaveSafety, ADiskFullAtAnyCopyOfASaveAsUndoesIt) {
    clsProjectDataServer& s = StartServer();
    WriteGeneration(s, 1);
    SaveAs(s, "Current");
    // A copy's place, the same in every folder: its folder under the chosen one and its
    // file, a staged file known by the project file it stands for.
    const auto step = [](const std::string& folder, const std::string& destination) {
        const fs::path rel = fs::path(destination).lexically_relative(folder);
        std::string name = rel.filename().string();
        if (name.starts_with(".~")) name = "staged " + name.substr(name.rfind('-') + 1);
        return (rel.parent_path() / name).string();
    };
    // The copies of a Save As that goes through, as the failures' cases.
    std::vector<std::string> steps;
    std::string counted = Folder("Counted"), countedName = "Counted";
    fs::create_directories(counted);
    WriteGeneration(s, 2);
    st->copyFault = [&](const std::string&, const std::string& destination) {
        steps.push_back(step(counted, destination));
    };
    ASSERT_EQ(s.ProjectSaveAs(counted, countedName), RETURN_OK);
    st->copyFault = nullptr;
    ASSERT_GT(steps.size(), std::size(kItemFiles));
    const auto intoWork = [](const std::string& at) { return at.find('/') != std::string::npos; };
    ASSERT_TRUE(std::any_of(steps.begin(), steps.end(), intoWork))
        << "no copy into the work folder";
    for (std::size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE("a disk full at " + steps[k]);
        ASSERT_EQ(s.ProjectOpen("Current"), RETURN_OK);
        const long unsaved = 100 + static_cast<long>(k);
        WriteGeneration(s, unsaved);
        std::string name = "Target " + std::to_string(k), folder = Folder(name);
        fs::create_directories(folder);
        std::ofstream(folder + "/notes.txt") << "the user's";
        st->copyFault = [&, at = steps[k]](const std::string&, const std::string& d) {
            if (step(folder, d) == at) Raise(errDiskFull, {}, "FileCopy");
        };
        ui->Boxes().Expect("Disk full");
        if (intoWork(steps[k])) ui->Boxes().Expect("could not be opened from the chosen folder");
        EXPECT_NE(s.ProjectSaveAs(folder, name), RETURN_OK);
        st->copyFault = nullptr;
        ui->Boxes().VerifyAllShown();
        ASSERT_TRUE(s.Project());
        EXPECT_EQ(s.Project()->JobName(), "Current") << "the project on screen was let go";
        EXPECT_EQ(Generation(s.Project()->WorkingJobPath() + "/QZT42A01.DAT"),
                  std::to_string(unsaved))
            << "the unsaved work was lost";
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename());
        EXPECT_EQ(left, std::vector<std::string>{"notes.txt"});
        EXPECT_EQ(Query(Catalog(), "SELECT COUNT(*) FROM Job WHERE sJobName = '" + name + "'"),
                  "0");
        // The same target again, as the main window's Retry gives it.
        ASSERT_EQ(s.ProjectSaveAs(folder, name), RETURN_OK) << "the retry is taken";
        EXPECT_EQ(s.Project()->JobName(), name);
        EXPECT_EQ(SavedGeneration(folder), std::to_string(unsaved));
        EXPECT_EQ(Generation(s.Project()->WorkingJobPath() + "/QZT42A01.DAT"),
                  std::to_string(unsaved));
    }
}

// A project database whose table and index disagree is refused at the open, named, rather
// than opened with its name lost (and never saved again).
TEST_F(SaveSafety, AProjectDatabaseWhoseIndexDisagreesIsRefused) {
    clsProjectDataServer& s = StartServer();
    SaveAs(s, "Indexed");
    const std::string db = Folder("Indexed") + "/Project.mdb";
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    EmptyAnIndex(db);
    ui->Boxes().Expect("Project 'Indexed' cannot be opened.  One of its data files is damaged.");
    EXPECT_NE(s.ProjectOpen("Indexed"), RETURN_OK);
    ui->Boxes().VerifyAllShown();
    ASSERT_FALSE(ui->Boxes().History().empty());
    EXPECT_NE(ui->Boxes().History().back().prompt.find("[" + db + "]"), std::string::npos)
        << ui->Boxes().History().back().prompt;
    // Titled by the command the user gave, not by the routine that refused.
    EXPECT_EQ(ui->Boxes().History().back().title, "Open Project");
}

// A save whose second file cannot take its place (a folder made under its name) is no
// success: the project keeps its last whole save, said so, opens as it, and saves again
// once the folder is gone.
TEST_F(SaveSafety, ASaveWithAFolderInAFilesPlaceKeepsThePreviousSave) {
    clsProjectDataServer& s = StartServer();
    WriteGeneration(s, 1);
    SaveAs(s, "Blocked");
    const std::string folder = Folder("Blocked");
    fs::remove(folder + "/QZT42WAL.DAT");
    fs::create_directory(folder + "/QZT42WAL.DAT");
    WriteGeneration(s, 2);
    ui->Boxes().Expect("The project could not be saved; it stays as it was last saved.");
    EXPECT_NE(s.ProjectSave(), RETURN_OK);
    ui->Boxes().VerifyAllShown();
    for (const char* f : {"QZT42SPC.DAT", "QZT42A01.DAT", "QZT42D01.DAT"})
        EXPECT_EQ(Generation(folder + "/" + f), "1") << f;
    EXPECT_TRUE(Temporaries(folder).empty()) << Temporaries(folder).front();
    fs::remove(folder + "/QZT42WAL.DAT");
    ASSERT_EQ(s.ProjectSave(), RETURN_OK);
    EXPECT_EQ(SavedGeneration(folder), "2");
}

// A manifest that names a file the project does not own (a user's notes beside it, or the
// project database) is not followed: the open is refused with the manifest named, and no
// file of the folder changes.
TEST_F(SaveSafety, AForeignManifestIsRefusedAndChangesNothing) {
    clsProjectDataServer& s = StartServer();
    WriteGeneration(s, 3);
    SaveAs(s, "Foreign");
    const std::string folder = Folder("Foreign");
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    std::ofstream(folder + "/notes.txt") << "the user's";
    std::ofstream(folder + "/.~QZT42save.manifest")
        << "M44 project save\ngeneration 0a\nremove notes.txt\nremove QZT42SPC.DAT\nend\n";
    std::map<std::string, std::string> before;
    for (const auto& e : fs::directory_iterator(folder))
        before[e.path().filename()] = ReadText(e.path());
    ui->Boxes().Expect("The last save of this project was cut short and could not be completed.");
    EXPECT_NE(s.ProjectOpen("Foreign"), RETURN_OK);
    ui->Boxes().VerifyAllShown();
    ASSERT_FALSE(ui->Boxes().History().empty());
    EXPECT_NE(ui->Boxes().History().back().prompt.find("not this project's own"), std::string::npos)
        << ui->Boxes().History().back().prompt;
    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator(folder))
        after[e.path().filename()] = ReadText(e.path());
    EXPECT_TRUE(after == before) << "a file of the folder changed";
}

// A save killed after its commit and before its renames were all done is finished by the
// next look at the folder; a damaged manifest leaves every file as it is.
TEST(ProjectFileSave, RecoveryFinishesACommittedSaveAndKeepsADamagedOne) {
    m44::testing::TempDir dir;
    const std::string folder = dir.Str();
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder + "/" + name, std::ios::binary) << text;
    };
    auto read = [&](const std::string& name) {
        return InstalledRoot::ReadText(folder + "/" + name);
    };
    write("QZT42SPC.DAT", "old spaces");
    write("QZT42A01.DAT", "old system");
    write("QZT42A02.DAT", "deleted system");
    SaveManifest m;
    m.generation = "00ff";
    m.renames = {{".~QZT42save-00ff-QZT42SPC.DAT", "QZT42SPC.DAT"},
                 {".~QZT42save-00ff-QZT42A01.DAT", "QZT42A01.DAT"}};
    m.removals = {"QZT42A02.DAT"};
    // The first rename was done before the kill; the second was not.
    write("QZT42SPC.DAT", "new spaces");
    write(".~QZT42save-00ff-QZT42A01.DAT", "new system");
    write(".~QZT42save.manifest", SaveManifestText(m));
    write(".~m44copy-a1b2c3", "no journal names it");
    const std::string litter = KillInsideStagedWrite(folder + "/QZT42SPC.DAT");

    const SaveRecovery r = RecoverProjectSave(folder, "QZT42");
    EXPECT_EQ(r.outcome, SaveRecovery::Finished);
    EXPECT_EQ(read("QZT42SPC.DAT"), "new spaces");
    EXPECT_EQ(read("QZT42A01.DAT"), "new system");
    EXPECT_FALSE(fs::exists(folder + "/QZT42A02.DAT"));
    for (const char* gone : {".~QZT42save.manifest", ".~QZT42save-00ff-QZT42A01.DAT"})
        EXPECT_FALSE(fs::exists(folder + "/" + gone)) << gone;
    EXPECT_FALSE(fs::exists(litter)) << litter;
    EXPECT_EQ(read(".~m44copy-a1b2c3"), "no journal names it");

    // A manifest cut short (or not this program's) is neither finished nor undone.
    std::string text = SaveManifestText(m);
    write(".~QZT42save-00ff-QZT42A01.DAT", "newer system");
    write(".~QZT42save.manifest", text.substr(0, text.size() - 4));
    const SaveRecovery damaged = RecoverProjectSave(folder, "QZT42");
    EXPECT_EQ(damaged.outcome, SaveRecovery::Failed);
    EXPECT_EQ(damaged.file, folder + "/.~QZT42save.manifest");
    EXPECT_EQ(read("QZT42A01.DAT"), "new system");
    EXPECT_TRUE(fs::exists(folder + "/.~QZT42save-00ff-QZT42A01.DAT"));
}

// Only a whole manifest of this program, naming plain files of the folder, is followed.
TEST(ProjectFileSave, ManifestReading) {
    const std::string good =
        "M44 project save\ngeneration 0a\nrename .~QZT42save-0a-QZT42SPC.DAT\tQZT42SPC.DAT\n"
        "remove QZT42A02.DAT\nend\n";
    SaveManifest m;
    ASSERT_TRUE(ParseSaveManifest(good, "QZT42", m));
    ASSERT_EQ(m.renames.size(), 1u);
    EXPECT_EQ(m.renames[0].second, "QZT42SPC.DAT");
    ASSERT_EQ(m.removals.size(), 1u);
    EXPECT_EQ(SaveManifestText(m), good);
    struct Case {
        const char* why;
        std::string text;
    };
    const Case bad[] = {
        {"no end", good.substr(0, good.size() - 4)},
        {"last line unfinished", good.substr(0, good.size() - 1)},
        {"another program",
         "M44 project save\ngeneration 0a\nrename "
         ".~XXXYYsave-0a-QZT42SPC.DAT\tQZT42SPC.DAT\nend\n"},
        {"another generation",
         "M44 project save\ngeneration 0b\nrename "
         ".~QZT42save-0a-QZT42SPC.DAT\tQZT42SPC.DAT\nend\n"},
        {"target outside",
         "M44 project save\ngeneration 0a\nrename "
         ".~QZT42save-0a-../x\t../x\nend\n"},
        {"removal outside", "M44 project save\ngeneration 0a\nremove ../Project.mdb\nend\n"},
        {"hidden removal", "M44 project save\ngeneration 0a\nremove .~QZT42.PLF\nend\n"},
        {"bad generation", "M44 project save\ngeneration XY\nend\n"},
        {"unknown line", "M44 project save\ngeneration 0a\ncopy a\nend\n"},
        {"no magic", "generation 0a\nend\n"},
    };
    for (const Case& c : bad) EXPECT_FALSE(ParseSaveManifest(c.text, "QZT42", m)) << c.why;
}

// The files of a folder with their contents, hidden ones included.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder))
        files[e.path().filename().string()] =
            e.is_directory() ? std::string("<folder>") : InstalledRoot::ReadText(e.path().string());
    return files;
}

// A folder saved once (three item files and a user's file), and a second save of it staged:
// two files replaced, one added, one removed.
struct StagedSave {
    explicit StagedSave(const std::string& f) : folder(f) {
        for (const auto& [name, text] : Before())
            std::ofstream(folder + "/" + name, std::ios::binary) << text;
    }
    static std::map<std::string, std::string> Before() {
        return {{"QZT42A01.DAT", "old a"},
                {"QZT42B01.DAT", "old b"},
                {"QZT42C01.DAT", "old c"},
                {"notes.txt", "the user's"}};
    }
    static std::map<std::string, std::string> After() {
        return {{"QZT42A01.DAT", "new a"},
                {"QZT42B01.DAT", "new b"},
                {"QZT42N01.DAT", "new n"},
                {"notes.txt", "the user's"}};
    }
    std::unique_ptr<ProjectFileSave> Stage() {
        auto save = std::make_unique<ProjectFileSave>(folder, "QZT42");
        for (const char* name : {"QZT42A01.DAT", "QZT42B01.DAT", "QZT42N01.DAT"})
            std::ofstream(save->Stage(name), std::ios::binary) << After().at(name);
        save->Remove("QZT42C01.DAT");
        return save;
    }
    std::string folder;
};

// A hook that records each step and fails (or kills the process at) the chosen ones.
struct StepHook {
    std::vector<std::string> steps;
    std::set<size_t> failAt;
    long killAt = -1;
    StepHook() {
        SetSaveFaultHook([this](const std::string& step, const std::string& file) {
            steps.push_back(step + " " + fs::path(file).filename().string());
            const size_t n = steps.size() - 1;
            if (static_cast<long>(n) == killAt) ::_exit(0);
            return failAt.count(n) ? EIO : 0;
        });
    }
    ~StepHook() { SetSaveFaultHook(nullptr); }
};

// A rename that fails after the commit point (a folder made under a target's name, or a
// disk gone read-only) is no success: the save says so and the folder keeps the last whole
// save, which the next look at it leaves as it is.
TEST(ProjectFileSave, ARenameRefusedAfterTheCommitUndoesTheSave) {
    m44::testing::TempDir dir;
    StagedSave staged(dir.Str());
    {
        auto save = staged.Stage();
        fs::remove(dir.Str() + "/QZT42B01.DAT");
        fs::create_directory(dir.Str() + "/QZT42B01.DAT");
        EXPECT_FALSE(save->Commit()) << "a save with a folder in a file's place is not whole";
        EXPECT_EQ(save->FailedFile(), dir.Str() + "/QZT42B01.DAT");
        EXPECT_EQ(save->Error(), EISDIR);
        EXPECT_FALSE(save->Unfinished());
    }
    auto before = StagedSave::Before();
    before["QZT42B01.DAT"] = "<folder>";
    EXPECT_EQ(Snapshot(dir.Str()), before);
    EXPECT_EQ(RecoverProjectSave(dir.Str(), "QZT42").outcome, SaveRecovery::Clean);
    EXPECT_EQ(Snapshot(dir.Str()), before);
}

// The commit, step by step: a failure at any step leaves the folder exactly as it was (or,
// at a step after the save was whole, exactly as saved); a kill at any step leaves a folder
// that the next look makes the last save before the commit point and the new one after it.
TEST(ProjectFileSave, EveryStepOfTheCommitFailsOrDiesCleanly) {
    std::vector<std::string> steps;
    {
        m44::testing::TempDir dir;
        StagedSave staged(dir.Str());
        StepHook hook;
        ASSERT_TRUE(staged.Stage()->Commit());
        EXPECT_EQ(Snapshot(dir.Str()), StagedSave::After());
        steps = hook.steps;
    }
    const auto commit = std::find(steps.begin(), steps.end(), "commit .~QZT42save.manifest");
    ASSERT_NE(commit, steps.end());
    const size_t commitStep = static_cast<size_t>(commit - steps.begin());
    // The order that makes the save all at once: every old file keeps a second name, then the
    // manifest is written and put in place, and only then is a target renamed.
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].starts_with("rename ") || steps[i].starts_with("remove ")) {
            EXPECT_GT(i, commitStep) << steps[i] << " before the commit";
        }
        if (steps[i].starts_with("link ") || steps[i].starts_with("manifest ")) {
            EXPECT_LT(i, commitStep) << steps[i] << " after the commit";
        }
    }
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(),
                            [](const std::string& s) { return s.starts_with("link "); }),
              3);

    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("failed at " + steps[i]);
        m44::testing::TempDir dir;
        StagedSave staged(dir.Str());
        StepHook hook;
        hook.failAt = {i};
        const bool ok = staged.Stage()->Commit();
        // Only the flushes after the save is whole may fail without harm.
        EXPECT_EQ(Snapshot(dir.Str()), ok ? StagedSave::After() : StagedSave::Before());
        SetSaveFaultHook(nullptr);
        EXPECT_NE(RecoverProjectSave(dir.Str(), "QZT42").outcome, SaveRecovery::Failed);
        EXPECT_EQ(Snapshot(dir.Str()), ok ? StagedSave::After() : StagedSave::Before());
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("killed at " + steps[i]);
        m44::testing::TempDir dir;
        StagedSave staged(dir.Str());
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            StepHook hook;
            hook.killAt = static_cast<long>(i);
            (void)staged.Stage()->Commit();
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no kill at this step";
        const SaveRecovery r = RecoverProjectSave(dir.Str(), "QZT42");
        EXPECT_NE(r.outcome, SaveRecovery::Failed);
        EXPECT_EQ(Snapshot(dir.Str()),
                  i <= commitStep ? StagedSave::Before() : StagedSave::After());
    }
}

// The undo of a save that failed after its commit, step by step: a failure of the undo too
// leaves the save unfinished, said so, and the next look makes the folder one whole save; a
// kill during the undo is undone by the next look.
TEST(ProjectFileSave, EveryStepOfTheUndoLeavesOneWholeSave) {
    // The rename of the second target fails: the save is undone.
    auto failRename = [](const StepHook& h) {
        return !h.steps.empty() && h.steps.back() == "rename QZT42B01.DAT";
    };
    std::vector<std::string> undoSteps;
    {
        m44::testing::TempDir dir;
        StagedSave staged(dir.Str());
        StepHook hook;
        SetSaveFaultHook([&](const std::string& step, const std::string& file) {
            hook.steps.push_back(step + " " + fs::path(file).filename().string());
            return failRename(hook) ? EIO : 0;
        });
        auto save = staged.Stage();
        ASSERT_FALSE(save->Commit());
        EXPECT_FALSE(save->Unfinished());
        EXPECT_EQ(save->FailedFile(), dir.Str() + "/QZT42B01.DAT");
        EXPECT_EQ(Snapshot(dir.Str()), StagedSave::Before());
        const auto at = std::find(hook.steps.begin(), hook.steps.end(), "rename QZT42B01.DAT");
        undoSteps.assign(at + 1, hook.steps.end());
    }
    ASSERT_FALSE(undoSteps.empty());
    EXPECT_EQ(undoSteps.front(), "undo .~QZT42save.manifest");
    for (size_t j = 0; j < undoSteps.size(); ++j) {
        for (const bool kill : {false, true}) {
            SCOPED_TRACE((kill ? "killed at " : "failed at ") + undoSteps[j]);
            m44::testing::TempDir dir;
            StagedSave staged(dir.Str());
            const pid_t pid = kill ? ::fork() : 0;
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                StepHook hook;
                long undoStep = -1;
                SetSaveFaultHook([&](const std::string& step, const std::string& file) {
                    hook.steps.push_back(step + " " + fs::path(file).filename().string());
                    if (failRename(hook)) {
                        undoStep = 0;
                        return EIO;
                    }
                    if (undoStep >= 0 && undoStep++ == static_cast<long>(j)) {
                        if (kill) ::_exit(0);
                        return EIO;
                    }
                    return 0;
                });
                auto save = staged.Stage();
                const bool ok = save->Commit();
                if (kill) ::_exit(3);
                EXPECT_FALSE(ok);
                // The undo's last flush may fail without harm; any other failure leaves the
                // save for the next look.
                if (!save->Unfinished()) {
                    EXPECT_EQ(Snapshot(dir.Str()), StagedSave::Before());
                }
                SetSaveFaultHook(nullptr);
            } else {
                int status = 0;
                ASSERT_EQ(::waitpid(pid, &status, 0), pid);
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no kill here";
            }
            const SaveRecovery r = RecoverProjectSave(dir.Str(), "QZT42");
            EXPECT_NE(r.outcome, SaveRecovery::Failed);
            const auto now = Snapshot(dir.Str());
            // A switch to the undo that failed or was cut short leaves the committed manifest:
            // the save is finished.
            if (undoSteps[j] == "undo .~QZT42save.manifest")
                EXPECT_EQ(now, StagedSave::After());
            else
                EXPECT_EQ(now, StagedSave::Before());
        }
    }
}

// The recovery of a committed save, step by step: a failure at any step gives a save that is
// finished, or undone, or said to be mixed; the next look makes the folder one whole save.
TEST(ProjectFileSave, EveryStepOfTheRecoveryLeavesOneWholeSave) {
    // A save killed at its first rename, after its commit.
    auto cutSave = [](const std::string& folder) {
        StagedSave staged(folder);
        const pid_t pid = ::fork();
        if (pid == 0) {
            SetSaveFaultHook([](const std::string& step, const std::string&) {
                if (step == "rename") ::_exit(0);
                return 0;
            });
            (void)staged.Stage()->Commit();
            ::_exit(3);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    std::vector<std::string> steps;
    {
        m44::testing::TempDir dir;
        ASSERT_TRUE(cutSave(dir.Str()));
        StepHook hook;
        EXPECT_EQ(RecoverProjectSave(dir.Str(), "QZT42").outcome, SaveRecovery::Finished);
        EXPECT_EQ(Snapshot(dir.Str()), StagedSave::After());
        steps = hook.steps;
    }
    ASSERT_FALSE(steps.empty());
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("failed at " + steps[i]);
        m44::testing::TempDir dir;
        ASSERT_TRUE(cutSave(dir.Str()));
        SaveRecovery r;
        {
            StepHook hook;
            hook.failAt = {i};
            r = RecoverProjectSave(dir.Str(), "QZT42");
        }
        if (r.outcome == SaveRecovery::Finished) {
            EXPECT_EQ(Snapshot(dir.Str()), StagedSave::After());
        } else if (r.outcome == SaveRecovery::Undone) {
            EXPECT_EQ(Snapshot(dir.Str()), StagedSave::Before());
        } else {
            EXPECT_EQ(r.outcome, SaveRecovery::Failed);
            EXPECT_TRUE(r.mixed);
        }
        const SaveRecovery again = RecoverProjectSave(dir.Str(), "QZT42");
        EXPECT_NE(again.outcome, SaveRecovery::Failed);
        const auto now = Snapshot(dir.Str());
        EXPECT_TRUE(now == StagedSave::Before() || now == StagedSave::After());
    }
}

// A manifest may only name the project's own files: one naming a user's file (or any file
// the rule does not cover) is refused, and nothing of the folder changes.
TEST(ProjectFileSave, AForeignManifestChangesNothing) {
    m44::testing::TempDir dir;
    const std::string folder = dir.Str();
    std::ofstream(folder + "/notes.txt") << "the user's";
    std::ofstream(folder + "/QZT42A01.DAT") << "system";
    std::ofstream(folder + "/.~QZT42save-0a-notes.txt") << "replaced";
    const std::string text =
        "M44 project save\ngeneration 0a\nremove QZT42A01.DAT\n"
        "rename .~QZT42save-0a-notes.txt\tnotes.txt\nend\n";
    std::ofstream(folder + "/.~QZT42save.manifest") << text;
    const auto before = Snapshot(folder);
    const SaveRecovery r = RecoverProjectSave(
        folder, "QZT42", [](const std::string& name) { return name.starts_with("QZT42"); });
    EXPECT_EQ(r.outcome, SaveRecovery::Failed);
    EXPECT_TRUE(r.foreign);
    EXPECT_FALSE(r.mixed);
    EXPECT_EQ(Snapshot(folder), before);
}

}  // namespace
}  // namespace m44::ps::testing
