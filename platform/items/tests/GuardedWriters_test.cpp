// Every writer that puts a whole file in place (copies, databases built or compacted or
// repaired, plain bytes) takes a target's place only where a plain file or nothing stands:
// a link to the user's files or a folder under the target's name is refused and left as it
// is, the user's files keep every byte, and no staged file is left beside the target.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/items/OutFlagsTable.h"
#include "platform/items/SpaceData.h"
#include "platform/items/StagedDatabase.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"
#include "platform/win/FileGuard.h"
#include "platform/win/FileOps.h"

namespace m44::items {
namespace {

namespace fs = std::filesystem;

// Follows links, and gives an empty string for a file that cannot be opened as well as for an
// empty one.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Uses lstat so that a link is reported as 'l' and not as what it points to. Nothing under the
// name gives 0, which the tests also use as false.
char Kind(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return 0;
    return S_ISREG(st.st_mode) ? 'f' : S_ISLNK(st.st_mode) ? 'l' : S_ISDIR(st.st_mode) ? 'd' : 'o';
}

// The database is closed before returning, so a snapshot of its bytes is not taken while a
// connection is open.
void MakeDatabase(const std::string& path) {
    auto d = db::CreateDatabase(path);
    d->Execute("CREATE TABLE T (a INTEGER)", db::dbFailOnError);
    d->Execute("INSERT INTO T (a) VALUES (7)", db::dbFailOnError);
    d->Close();
}

// What stands under the target's name before the write. A new kind must be added to kUnders as
// well, or no writer is run against it; the failure trace prints the kind as its number, from
// Missing = 0 to Folder = 4.
enum class Under { Missing, PlainFile, LinkToUserFile, LinkToUserFolder, Folder };
constexpr Under kUnders[] = {Under::Missing, Under::PlainFile, Under::LinkToUserFile,
                             Under::LinkToUserFolder, Under::Folder};

// One way of putting a file in place, brought to a common form: returning means the write was
// done, and a RuntimeError means it was refused.
struct Writer {
    const char* name;
    bool needsExisting;  // works on the file already there (compact, repair)
    // Anything a writer needs besides the target goes in `scratch`, because the test counts every
    // name in the target's folder.
    std::function<void(const std::string& target, const std::string& scratch)> write;
};

const std::vector<Writer>& Writers() {
    static const std::vector<Writer> writers = {
        {"CopyFile", false,
         [](const std::string& t, const std::string& scratch) {
             // The temporary stream closes at the end of this statement, so the source is complete
             // before it is copied.
             std::ofstream(scratch + "/source.txt") << "copied bytes";
             win::CopyFile(scratch + "/source.txt", t, true);
         }},
        {"WriteFileWhole", false,
         [](const std::string& t, const std::string&) {
             // This writer reports a refusal by returning false; raising here lets the test judge
             // it like the others.
             if (!win::WriteFileWhole(t, "whole bytes"))
                 Raise(errPathFileAccess, "refused", "test");
         }},
        {"BuildDatabaseFile", false,
         [](const std::string& t, const std::string&) {
             BuildDatabaseFile(
                 t,
                 [](db::Database& d) {
                     d.Execute("CREATE TABLE B (b INTEGER)", db::dbFailOnError);
                 },
                 "test");
         }},
        {"BuildProgramDataDatabase", false,
         [](const std::string& t, const std::string&) { BuildProgramDataDatabase(t, ""); }},
        {"CompactDatabaseInPlace", true,
         [](const std::string& t, const std::string&) { db::CompactDatabaseInPlace(t); }},
        {"RepairDatabase", true,
         [](const std::string& t, const std::string&) { db::RepairDatabase(t); }},
    };
    return writers;
}

TEST(GuardedWriters, TakeOnlyAPlainFilesPlaceAndLeaveTheUsersFilesAsTheyAre) {
    // Six writers over five kinds make 30 cases, each in a temporary folder of its own, so no case
    // sees what another left.
    for (const Writer& w : Writers())
        for (Under under : kUnders) {
            SCOPED_TRACE(std::string(w.name) + " over kind " +
                         std::to_string(static_cast<int>(under)));
            testing::TempDir dir;
            const std::string folder = dir.File("project"), user = dir.File("user"),
                              scratch = dir.File("scratch");
            fs::create_directories(folder);
            fs::create_directories(user);
            fs::create_directories(scratch);
            const std::string userFile = user + "/work.db";
            MakeDatabase(userFile);
            // Taken before the writer runs, as the reference for the check that nothing was
            // written through a link.
            const std::string userBytes = Bytes(userFile);
            const std::string target = folder + "/Data.mdb";
            switch (under) {
                case Under::Missing:
                    break;
                case Under::PlainFile:
                    // A real database, since compacting and repairing have to succeed on it.
                    MakeDatabase(target);
                    break;
                case Under::LinkToUserFile:
                    // The link leads to a sound database, so a refusal to compact or repair it
                    // comes from the link and not from unreadable contents.
                    ASSERT_EQ(::symlink(userFile.c_str(), target.c_str()), 0);
                    break;
                case Under::LinkToUserFolder:
                    ASSERT_EQ(::symlink(user.c_str(), target.c_str()), 0);
                    break;
                case Under::Folder:
                    fs::create_directories(target);
                    break;
            }
            const char before = Kind(target);
            bool raised = false;
            // Only RuntimeError counts as a refusal; an exception of another type escapes and
            // fails the test.
            try {
                w.write(target, scratch);
            } catch (const RuntimeError&) {
                raised = true;
            }
            // Over Missing, CopyFile may create the target, but RepairDatabase has nothing to work
            // on and must raise. Over a plain file all writers must succeed, and over links and
            // folders none may.
            const bool allowed =
                under == Under::PlainFile || (under == Under::Missing && !w.needsExisting);
            EXPECT_EQ(!raised, allowed);
            // After a refusal the target must be of the kind it was before: a link is still a
            // link, and a missing target is still missing.
            EXPECT_EQ(Kind(target), allowed ? 'f' : before);
            EXPECT_EQ(Bytes(userFile), userBytes) << "the user's file changed";
            EXPECT_EQ(Kind(userFile), 'f');
            std::vector<std::string> names;
            for (const auto& e : fs::directory_iterator(folder))
                names.push_back(e.path().filename());
            // One name is expected if something stood there or was written, none if a writer was
            // refused over nothing. A second name would be a staged file left behind.
            EXPECT_EQ(names.size(), before || allowed ? 1u : 0u)
                << "left beside the target: " << (names.empty() ? "" : names.back());
            // With the target linked to this folder, a writer that followed the link could drop a
            // file in here, which the check of the project folder would not show.
            std::vector<std::string> userNames;
            for (const auto& e : fs::directory_iterator(user))
                userNames.push_back(e.path().filename());
            EXPECT_EQ(userNames, std::vector<std::string>{"work.db"});
        }
}

// A save that fails takes out the item file it made, and only that file: one the user put
// under the name while the save ran (moved there, a copy finished late) keeps every byte.
TEST(GuardedWriters, AFailedSaveTakesOutOnlyTheItemFileItMade) {
    m44::testing::TempDir dir;
    auto index = db::CreateDatabase(dir.File("QZT42INX.MDB"));
    const std::string file = dir.File("QZT42SPC.DAT");
    // Both cases use the same file name in order, so the first must end with the name free for the
    // second.
    struct Case {
        const char* what;
        bool replaced;
    } cases[] = {{"the file it made", false}, {"a file put in its place", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpaceData space;
        space.SetDatabase(index);
        space.SetDataFile(file);
        ASSERT_TRUE(space.New());
        space.SetName("Lobby");
        // The hook runs inside Save and acts only at BeforeCommit, by which time the item file has
        // been made; raising there makes the save fail at that point.
        space.SetSaveFaultHook([&](SaveStage st) {
            if (st != SaveStage::BeforeCommit) return;
            if (c.replaced) {
                std::ofstream(dir.File("user.dat"), std::ios::binary) << "the user's own";
                // Renaming puts a different file under the name. Writing into the existing one
                // would leave it the same file the save made, and the case would test nothing.
                fs::rename(dir.File("user.dat"), file);
            }
            Raise(61, "Disk full");
        });
        // Save turns the raised error into a false result, so the test goes on to look at what is
        // left on disk.
        EXPECT_FALSE(space.Save());
        if (c.replaced) {
            EXPECT_EQ(Bytes(file), "the user's own");
            fs::remove(file);
        } else {
            EXPECT_EQ(Kind(file), 0) << "the file the failed save made stayed";
        }
    }
    index->Close();
}

}  // namespace
}  // namespace m44::items
