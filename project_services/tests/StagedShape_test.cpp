// A user's file whose name has the shape of the program's staged writes (".~" + a name + "-"
// + six letters or digits) is the user's: no open, save, close, archive or retrieval removes
// or changes it. What a write of the program cut short leaves is removed, because the
// write's journal named it before it was made, and only that.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "platform/runtime/testing/CaseAxis.h"
#include "platform/win/FileGuard.h"
#include "project_services/tests/Fixture.h"

namespace m44::ps::testing {
namespace {

// The operations of the damage × operation table that a user's files beside a project live
// through.
#define M44_OPERATIONS(X)   \
    X(Open, "Open")         \
    X(Save, "Save")         \
    X(Close, "Close")       \
    X(Archive, "Archive")   \
    X(Retrieve, "Retrieve") \
    X(Restart, "Restart")
M44_CASE_AXIS(Operation, M44_OPERATIONS)

// The names of the staged shape a user may give a file: the project's own file names (its
// data-file patterns made names), a few names of the user's, each with suffixes of six letters
// or digits (the writer's own fresh suffix among them). Every one has the staged shape.
std::vector<std::string> UserNamesOfTheStagedShape(const LibraryState& st) {
    std::vector<std::string> bases = {"Project.mdb", "PROJECT.K4J", "notes",
                                      "budget.xls",  "Photo",       "x"};
    for (const auto& spec : st.gtAppFileSpecs) {
        std::string name = spec.sFileName;
        std::replace(name.begin(), name.end(), '?', '1');
        std::replace(name.begin(), name.end(), '*', 'A');
        bases.push_back(name);
    }
    const std::vector<std::string> suffixes = {"backup", "2026q1", "000123", "abcdef", "abc123"};
    std::vector<std::string> names;
    size_t i = 0;
    for (const std::string& b : bases) {
        // One suffix of the list for each, in turn, and one the writer would choose itself.
        names.push_back(".~" + b + "-" + suffixes[i++ % suffixes.size()]);
        names.push_back(win::StagedNameFor(b));
    }
    return names;
}

class StagedShape : public InstalledRoot {
  protected:
    std::string Folder(const std::string& name) const { return root + "/Projects/" + name; }
    // A saved project, the server left with it open.
    clsProjectDataServer& Opened(const std::string& name) {
        clsProjectDataServer& s = StartServer();
        ui->Boxes().AcceptUnscripted(false);
        for (const char* f : {"QZT42SPC.DAT", "QZT42WAL.DAT", "QZT42A01.DAT"})
            std::ofstream(s.Project()->WorkingJobPath() + "/" + f) << name << " " << f;
        fs::create_directories(Folder(name));
        EXPECT_EQ(s.ProjectSave(Folder(name), name), RETURN_OK);
        EXPECT_EQ(s.ProjectNew(), RETURN_OK);
        EXPECT_EQ(s.ProjectOpen(name), RETURN_OK);
        return s;
    }
    // Puts the user's files of the staged shape in `folders`, each with bytes of its own.
    std::map<std::string, std::string> PlaceUserFiles(const std::vector<std::string>& folders) {
        std::map<std::string, std::string> placed;
        for (const std::string& folder : folders)
            for (const std::string& name : UserNamesOfTheStagedShape(*st)) {
                EXPECT_TRUE(win::IsStagedName(name)) << name;
                const std::string path = folder + "/" + name;
                placed[path] = "the user's own " + name + "\n";
                std::ofstream(path, std::ios::binary) << placed[path];
            }
        return placed;
    }
    void ExpectUnchanged(const std::map<std::string, std::string>& placed) {
        for (const auto& [path, bytes] : placed) {
            ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << path << " is gone";
            EXPECT_EQ(ReadText(path), bytes) << path;
        }
    }
    void Run(clsProjectDataServer& s, Operation o, const std::string& name) {
        switch (o) {
            case Operation::Open:
                ASSERT_EQ(s.ProjectNew(), RETURN_OK);
                ASSERT_EQ(s.ProjectOpen(name), RETURN_OK);
                break;
            case Operation::Save:
                std::ofstream(s.Project()->WorkingJobPath() + "/QZT42SPC.DAT") << "saved again";
                s.Project()->ProjectDirty(true);
                ASSERT_EQ(s.ProjectSave(), RETURN_OK);
                ASSERT_EQ(ReadText(Folder(name) + "/QZT42SPC.DAT"), "saved again");
                break;
            case Operation::Close:
                ASSERT_EQ(s.ProjectNew(), RETURN_OK);
                break;
            case Operation::Archive: {
                std::string archive = base + "/staged-shape.K4A";
                ASSERT_EQ(s.ProjectArchive(archive), RETURN_OK);
                break;
            }
            case Operation::Retrieve: {
                std::string archive = base + "/staged-shape.K4A";
                ASSERT_EQ(s.ProjectArchive(archive), RETURN_OK);
                ASSERT_EQ(s.ProjectRetrieve(archive, false), RETURN_OK);
                break;
            }
            case Operation::Restart:
                pds.reset();
                StartServer();
                ASSERT_EQ(pds->ProjectOpen(name), RETURN_OK);
                break;
        }
    }
};

class StagedShapeTable : public StagedShape, public ::testing::WithParamInterface<Operation> {};

// The row "user files of the staged shape beside a project": beside the project and in its
// work folder, they stay byte for byte through each operation, and nothing is said of them.
TEST_P(StagedShapeTable, AUsersFilesOfTheStagedShapeStayByteForByte) {
    const Operation o = GetParam();
    clsProjectDataServer& s = Opened("Shaped");
    const std::string work = s.Project()->WorkingJobPath();
    const auto placed = PlaceUserFiles({Folder("Shaped"), work});
    Run(s, o, "Shaped");
    for (const auto& box : ui->Boxes().History())
        EXPECT_EQ(box.prompt.find(".~"), std::string::npos) << box.prompt;
    ExpectUnchanged(placed);
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, StagedShapeTable, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return OperationName(info.param); });

// The row "a save killed inside the staged writer" with the user's files of the same shape
// beside it: the next open takes out what the killed save's journals name (its staged
// files, the writer's copy, the journals themselves), says the save did not finish, and
// leaves every file of the user's as it was.
TEST_F(StagedShape, AKilledSavesLitterGoesAndTheUsersFilesOfItsShapeStay) {
    clsProjectDataServer& s = Opened("Killed");
    const std::string folder = Folder("Killed");
    const std::string saved = ReadText(folder + "/QZT42SPC.DAT");
    const auto placed = PlaceUserFiles({folder});
    KillASaveInsideTheStagedWriter(s, *st);
    auto hidden = [&] {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string n = e.path().filename().string();
            if (n.starts_with(".") && !placed.count(e.path().string())) found.push_back(n);
        }
        return found;
    };
    const auto litter = hidden();
    ASSERT_TRUE(std::any_of(litter.begin(), litter.end(), [](const std::string& n) {
        return n.starts_with(".~.~QZT42save-");
    })) << "the kill fell inside the staged writer";
    ASSERT_TRUE(std::any_of(litter.begin(), litter.end(), [](const std::string& n) {
        return n.starts_with(std::string(win::kStageJournalPrefix));
    })) << "the killed writes left their journals";
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    ui->Boxes().Expect("The last save of this project did not finish.", vbOK);
    ASSERT_EQ(s.ProjectOpen("Killed"), RETURN_OK);
    EXPECT_TRUE(ui->Boxes().AllShown());
    EXPECT_EQ(hidden(), std::vector<std::string>{});
    EXPECT_EQ(ReadText(folder + "/QZT42SPC.DAT"), saved);
    ExpectUnchanged(placed);
}

// A journal proves only in the folder it was made for: one copied with its litter into
// another project folder (the user copied the folder while a save was cut short) takes
// nothing out there, and its files stay for the user to look at.
TEST_F(StagedShape, AJournalCopiedFromAnotherFolderTakesNothingOut) {
    clsProjectDataServer& s = Opened("Copied");
    const std::string folder = Folder("Copied"), other = base + "/elsewhere";
    fs::create_directories(other);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        win::StagedFile staged(other + "/QZT42SPC.DAT");
        const int fd = staged.Create();
        ::_exit(fd >= 0 && ::write(fd, "half", 4) == 4 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::map<std::string, std::string> copied;
    for (const auto& e : fs::directory_iterator(other)) {
        const std::string to = folder + "/" + e.path().filename().string();
        fs::copy_file(e.path(), to);
        copied[to] = ReadText(to);
    }
    ASSERT_EQ(copied.size(), 2u) << "a journal and the file it names";
    ASSERT_EQ(s.ProjectNew(), RETURN_OK);
    ASSERT_EQ(s.ProjectOpen("Copied"), RETURN_OK);
    ExpectUnchanged(copied);
}

}  // namespace
}  // namespace m44::ps::testing
