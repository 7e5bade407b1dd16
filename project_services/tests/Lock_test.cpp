// Lock files between processes: a second process of the same program cannot open a
// project that the first holds, and the lock goes when the first ends or dies.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/profile/ProfileFile.h"
#include "platform/win/LockFile.h"
#include "project_services/modFiles.h"
#include "project_services/tests/Fixture.h"
#include "project_services/tests/FolderBytes.h"

#ifndef M44_PS_PROBE
#define M44_PS_PROBE ""
#endif

namespace m44::ps::testing {
namespace {

// A probe process with a pipe to its output and one to its input.
struct Probe {
    pid_t pid = -1;
    FILE* out = nullptr;
    int in = -1;

    Probe(const std::string& root, const std::string& temp, const std::string& project,
          const char* mode) {
        int o[2], i[2];
        if (::pipe(o) != 0 || ::pipe(i) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(o[1], 1);
            ::dup2(i[0], 0);
            ::close(o[0]);
            ::close(i[1]);
            ::execl(M44_PS_PROBE, M44_PS_PROBE, root.c_str(), temp.c_str(), project.c_str(), mode,
                    nullptr);
            ::_exit(127);
        }
        ::close(o[1]);
        ::close(i[0]);
        out = ::fdopen(o[0], "r");
        in = i[1];
    }
    // Output lines until one starts with `prefix` (returned) or the output ends ("").
    std::string WaitFor(const std::string& prefix, std::string* seen = nullptr) {
        char buf[4096];
        while (out && std::fgets(buf, sizeof buf, out)) {
            std::string line(buf);
            if (seen) *seen += line;
            if (line.rfind(prefix, 0) == 0) return line;
        }
        return {};
    }
    int Wait() {
        int status = 0;
        if (in >= 0) ::close(in), in = -1;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }
    void Kill() {
        ::kill(pid, SIGKILL);
        Wait();
    }
    ~Probe() {
        if (pid > 0) Kill();
        if (out) std::fclose(out);
    }
};

class Locks : public InstalledRoot {
  protected:
    void SetUp() override {
        InstalledRoot::SetUp();
        ASSERT_TRUE(fs::exists(M44_PS_PROBE));
        StartServer();
        std::string path = root + "/Projects/Shared", name = "Shared";
        fs::create_directories(path);
        ASSERT_EQ(pds->ProjectSaveAs(path, name), RETURN_OK);
        lock = path + "/~QZT42.PLF";
        probeTemp = base + "/probe-temp";
        fs::create_directories(probeTemp);
    }
    std::string lock, probeTemp;
};

TEST_F(Locks, SecondProcessIsRefusedWhileTheFirstHoldsTheProject) {
    ASSERT_TRUE(win::LockFile::IsInUse(lock));
    {
        Probe p(root, probeTemp, "Shared", "try");
        std::string seen;
        EXPECT_EQ(p.WaitFor("RESULT", &seen), "RESULT -2\n") << seen;
        EXPECT_NE(seen.find("BOX Project is already in use by another user."), std::string::npos)
            << seen;
    }
    // Once this process closes the project the other one gets it.
    ASSERT_TRUE(pds->CloseCurrentProject());
    Probe p(root, probeTemp, "Shared", "try");
    EXPECT_EQ(p.WaitFor("RESULT"), "RESULT -1\n");
}

TEST_F(Locks, LockGoesWhenTheHolderEndsOrDies) {
    ASSERT_TRUE(pds->CloseCurrentProject());
    for (bool dies : {false, true}) {
        SCOPED_TRACE(dies ? "killed" : "ends");
        Probe p(root, probeTemp, "Shared", "hold");
        ASSERT_EQ(p.WaitFor("HELD"), "HELD\n");
        ui->Boxes().Expect("Project is already in use by another user.", vbOK);
        EXPECT_EQ(pds->ProjectOpen("Shared"), RETURN_USER_CANCEL);
        ASSERT_TRUE(pds->Project());
        EXPECT_EQ(pds->Project()->JobName(), "Untitled") << "the refused open leaves a new project";
        if (dies)
            p.Kill();
        else
            p.Wait();
        EXPECT_FALSE(win::LockFile::IsInUse(lock));
        EXPECT_EQ(pds->ProjectOpen("Shared"), RETURN_OK);
        EXPECT_TRUE(win::LockFile::IsInUse(lock));
        ASSERT_TRUE(pds->CloseCurrentProject());
    }
}

// A project another copy holds is answered "in use" first and alone: what the open would say
// of the project's files (items its index does not list, a file its check finds damaged, an
// index that is not the last save's; the other copy may be saving it this moment) waits for
// an open that may read them, and a refused open says nothing else.
TEST_F(Locks, AProjectAnotherCopyHoldsIsCalledInUseFirstAndAlone) {
    ASSERT_TRUE(pds->CloseCurrentProject());
    const std::string folder = root + "/Projects/Shared";
    auto none = [](const std::string&) { return std::vector<std::string>{}; };
    auto noRecords = [](const std::string&) { return clsProjectDataServer::ItemRecordFindings{}; };
    auto unlisted = [](const std::string&) {
        return clsProjectDataServer::ItemRecordFindings{{"QZT42SPC.DAT (2)"}, {}, {}};
    };
    struct Row {
        const char* name;
        clsProjectDataServer::UnfitFilesRule unfit;
        clsProjectDataServer::ItemRecordsRule unlisted;
        std::function<void()> damage;
        const char* said;  // once the other copy lets go
        eProjectReturnCode opened;
    };
    const Row rows[] = {
        {"items its index does not list", none, unlisted, [] {},
         "its index does not list every item its files hold", RETURN_OK},
        {"a file its check finds damaged",
         [](const std::string&) { return std::vector<std::string>{"QZT42INX.MDB"}; }, noRecords,
         [] {}, "is damaged", RETURN_ERROR},
        {"an index not the last save's", none, unlisted,
         [&] {
             ASSERT_TRUE(profile::WritePrivateProfileString(
                 kIndexRecordSection, std::string_view("QZT42INX.MDB"),
                 std::string_view(std::string(64, '0')), folder + "/PROJECT.K4J"));
         },
         "Its index is not the one it was last saved with", RETURN_ERROR},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pds->SetUnfitFilesRule(row.unfit);
        pds->SetItemRecordsRule(row.unlisted);
        row.damage();
        win::LockFile otherCopy;
        ASSERT_EQ(otherCopy.Acquire(lock, "another copy"), win::LockFile::Outcome::Acquired);
        const size_t shown = ui->Boxes().History().size();
        ui->Boxes().Expect("Project is already in use by another user.", vbOK);
        EXPECT_EQ(pds->ProjectOpen("Shared"), RETURN_USER_CANCEL);
        EXPECT_TRUE(ui->Boxes().AllShown());
        ASSERT_EQ(ui->Boxes().History().size(), shown + 1) << BoxesSince(ui->Boxes(), shown);
        // Once the other copy lets go, the open says what it finds.
        otherCopy.Release();
        ui->Boxes().Expect(row.said, vbOK);
        EXPECT_EQ(pds->ProjectOpen("Shared"), row.opened);
        EXPECT_TRUE(ui->Boxes().AllShown()) << BoxesSince(ui->Boxes(), shown);
        if (pds->Project() && pds->Project()->JobName() == "Shared") {
            ASSERT_TRUE(pds->CloseCurrentProject());
        }
    }
}

}  // namespace
}  // namespace m44::ps::testing
