// A project whose database another program holds is in use, not damaged: the open and the
// save say so, name the file, say that nothing was changed (the project stays as it was last
// saved), and once the other program lets go the project opens and saves whole. Each row of
// the table holds the database one way, in a second process, and runs one operation.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

#include "platform/db/Engine.h"
#include "platform/runtime/testing/CaseAxis.h"
#include "project_services/tests/Fixture.h"
#include "project_services/tests/FolderBytes.h"

namespace m44::ps::testing {
namespace {

// How the other program holds the database.
#define M44_HOLDS(X)                                          \
    X(SqliteExclusiveTransaction, "InAnExclusiveTransaction") \
    X(ExclusiveOpen, "OpenedExclusively")                     \
    X(AWriteUnderWay, "WithAWriteUnderWay")
M44_CASE_AXIS(Hold, M44_HOLDS)
#define M44_OPERATIONS(X) \
    X(Open, "Open")       \
    X(Save, "Save")
M44_CASE_AXIS(Operation, M44_OPERATIONS)

// A second process that holds `file` until the test lets go (it ends with the pipe).
class OtherProgram {
  public:
    OtherProgram(const std::string& file, Hold how) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            bool held = false;
            std::shared_ptr<db::Database> kept;
            sqlite3* conn = nullptr;
            if (how != Hold::ExclusiveOpen) {
                // A write under way holds the file's reserved lock: readers go on, no other
                // writer may start.
                const char* begin =
                    how == Hold::AWriteUnderWay ? "BEGIN IMMEDIATE" : "BEGIN EXCLUSIVE";
                held = sqlite3_open(file.c_str(), &conn) == SQLITE_OK &&
                       sqlite3_exec(conn, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
            } else {
                try {
                    kept = db::OpenDatabase(file, true, false);
                    held = true;
                } catch (...) {
                }
            }
            (void)!::write(ready[1], held ? "1" : "0", 1);
            char c;
            while (::read(release[0], &c, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char c = '0';
        held_ = ::read(ready[0], &c, 1) == 1 && c == '1';
        ::close(ready[0]);
    }
    bool Held() const { return held_; }
    void LetGo() {
        if (release_ >= 0) ::close(release_), release_ = -1;
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0), pid_ = -1;
    }
    ~OtherProgram() { LetGo(); }

  private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};

class HeldByAnotherProgram : public InstalledRoot,
                             public ::testing::WithParamInterface<std::tuple<Hold, Operation>> {
  protected:
    std::string Boxes(size_t from) const { return BoxesSince(ui->Boxes(), from); }
};

// Every database of the project's own file list (the project database and each data-file
// pattern's file that the folder holds as a database) is held in turn; a save reads only the
// project database itself, the others it copies from the work folder.
TEST_P(HeldByAnotherProgram, IsSaidToBeInUseAndNothingIsChanged) {
    const auto [how, operation] = GetParam();
    clsProjectDataServer& s = StartServer();
    std::ofstream(s.Project()->WorkingJobPath() + "/QZT42SPC.DAT") << "the saved spaces";
    const std::string folder = SaveAsNew(s, "Held");
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    const std::string db = folder + "/Project.mdb";
    std::vector<std::string> databases = {db};
    if (operation == Operation::Open)
        for (const auto& spec : st->gtAppFileSpecs) {
            std::string name = spec.sFileName;
            for (char& c : name)
                if (c == '?' || c == '*') c = '1';
            const std::string path = folder + "/" + name;
            if (fs::is_regular_file(path) &&
                ReadText(path).starts_with(std::string("SQLite format 3\0", 16)))
                databases.push_back(path);
        }
    ASSERT_GE(databases.size(), operation == Operation::Open ? 2u : 1u);
    ui->Boxes().AcceptUnscripted(true);
    for (const std::string& file : databases) {
        SCOPED_TRACE(file);
        if (operation == Operation::Save) {
            ASSERT_EQ(s.ProjectOpen("Held"), RETURN_OK);
            std::ofstream(s.Project()->WorkingJobPath() + "/QZT42SPC.DAT") << "changed spaces";
            s.Project()->Notes("changed notes");
            s.Project()->ProjectDirty(true);
        }
        OtherProgram other(file, how);
        ASSERT_TRUE(other.Held());
        // As the other program holds it (its open may bring the file up to its own form).
        const auto before = ProjectFileBytes(folder);
        const size_t shown = ui->Boxes().History().size();
        const auto result = operation == Operation::Open ? s.ProjectOpen("Held") : s.ProjectSave();
        const std::string boxes = Boxes(shown);
        EXPECT_EQ(boxes.find("damaged"), std::string::npos) << boxes;
        if (operation == Operation::Open && how == Hold::AWriteUnderWay) {
            // Another program's write under way keeps the last committed state readable:
            // the project opens as it was last saved, and nothing is changed.
            EXPECT_EQ(result, RETURN_OK) << boxes;
            EXPECT_EQ(ReadText(s.Project()->WorkingJobPath() + "/QZT42SPC.DAT"),
                      "the saved spaces");
            ASSERT_EQ(s.ProjectNew(), RETURN_OK);
            other.LetGo();
            EXPECT_EQ(ChangedEntries(before, ProjectFileBytes(folder)), std::vector<std::string>{});
            continue;
        }
        // In use, named, and nothing changed; never called damaged.
        EXPECT_NE(result, RETURN_OK) << boxes;
        EXPECT_NE(boxes.find(file), std::string::npos) << boxes;
        if (operation == Operation::Open) {
            EXPECT_NE(boxes.find("in use by another program"), std::string::npos) << boxes;
            EXPECT_NE(boxes.find("Nothing was changed"), std::string::npos) << boxes;
        } else {
            EXPECT_NE(boxes.find("currently locked"), std::string::npos) << boxes;
            EXPECT_NE(boxes.find("stays as it was last saved"), std::string::npos) << boxes;
        }
        other.LetGo();
        EXPECT_EQ(ChangedEntries(before, ProjectFileBytes(folder)), std::vector<std::string>{})
            << "the project was changed while it was held";
        // Once let go, the very same files open (or save) whole.
        if (operation == Operation::Open) {
            ASSERT_EQ(s.ProjectOpen("Held"), RETURN_OK) << Boxes(shown);
            EXPECT_EQ(ReadText(s.Project()->WorkingJobPath() + "/QZT42SPC.DAT"),
                      "the saved spaces");
        } else {
            ASSERT_TRUE(s.Project());
            s.Project()->ProjectDirty(true);
            ASSERT_EQ(s.ProjectSave(), RETURN_OK) << Boxes(shown);
            EXPECT_EQ(ReadText(folder + "/QZT42SPC.DAT"), "changed spaces");
            EXPECT_EQ(Query(db, "SELECT sNotes FROM Properties"), "changed notes");
        }
        ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    }
}

// Where the project cannot be opened or saved for a cause outside its files, the box says
// the cause plainly, names the place, and says that nothing was changed.
TEST_F(HeldByAnotherProgram, AFolderThatCannotBeWrittenOrAWorkFolderGoneIsSaidPlainly) {
    clsProjectDataServer& s = StartServer();
    const std::string folder = SaveAsNew(s, "Plain");
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    ui->Boxes().AcceptUnscripted(true);
    struct Case {
        const char* what;
        bool save;                            // else an open
        std::function<std::string()> damage;  // returns the place the box must name
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"a folder under the lock file's name",
         false,
         [&] {
             fs::create_directory(folder + "/~QZT42.PLF");
             return folder + "/~QZT42.PLF";
         },
         {"Project lock file could not be created.", "cannot be written", "Nothing was changed"}},
        {"the work folder gone while the project is open",
         true,
         [&] {
             const std::string work = s.Project()->WorkingJobPath();
             fs::remove_all(work);
             return work;
         },
         {"required folder was not found", "work folder is gone", "stays as it was last saved"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.save) {
            ASSERT_EQ(s.ProjectOpen("Plain"), RETURN_OK);
        }
        const std::string place = c.damage();
        const auto before = ProjectFileBytes(folder);
        const size_t shown = ui->Boxes().History().size();
        if (c.save) s.Project()->ProjectDirty(true);
        EXPECT_NE(c.save ? s.ProjectSave() : s.ProjectOpen("Plain"), RETURN_OK);
        const std::string boxes = Boxes(shown);
        EXPECT_NE(boxes.find(place), std::string::npos) << boxes;
        for (const std::string& w : c.words) EXPECT_NE(boxes.find(w), std::string::npos) << boxes;
        EXPECT_EQ(boxes.find("damaged"), std::string::npos) << boxes;
        EXPECT_EQ(ChangedEntries(before, ProjectFileBytes(folder)), std::vector<std::string>{});
        fs::remove_all(place);
        if (s.Project()) s.Project()->ProjectDirty(false);
        ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryHold, HeldByAnotherProgram,
                         ::testing::Combine(::testing::ValuesIn(kHolds),
                                            ::testing::ValuesIn(kOperations)),
                         [](const auto& info) {
                             return HoldName(std::get<0>(info.param)) +
                                    OperationName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace m44::ps::testing
