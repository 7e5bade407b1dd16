// A freshly installed root for each test.
#include "project_services/tests/Fixture.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "install/testing/GoldenInstall.h"
#include "platform/win/FileGuard.h"
#include "project_services/dialogs/ProjectDialogs.h"

namespace m44::ps::testing {

using install::testing::GoldenInstallRoot;

// Each part is built on the one before: the copied root first, then the UI host, then the library
// state that takes that host. The retry times are cut to 150 ms in steps of 10 ms.
void InstalledRoot::SetUp() {
    root = base + "/M44-K";
    std::filesystem::copy(GoldenInstallRoot(), root, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(base + "/wintemp");
    ui = std::make_unique<forms::testing::FormTestHost>();
    st = std::make_unique<LibraryState>(ui->Host());
    InstallProjectDialogs(*st);
    st->retry.window = std::chrono::milliseconds(150);
    st->retry.pause = std::chrono::milliseconds(10);
    st->tempFolderOverride = base + "/wintemp";
}

// The server refers to the state and the state to the UI's host, so they go in the reverse of the
// order they were made.
void InstalledRoot::TearDown() {
    pds.reset();
    st.reset();
    ui.reset();
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives empty text,
// the same as an empty file.
std::string InstalledRoot::ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A second call replaces the server, so references returned earlier dangle. The check is an EXPECT
// because gtest's ASSERT macros need a function returning void; a failed start still returns the
// server.
clsProjectDataServer& InstalledRoot::StartServer(const std::string& commandLine) {
    pds = std::make_unique<clsProjectDataServer>(*st);
    EXPECT_EQ(pds->PDSInitialize(CodeFolder(), "QZT42", commandLine), RETURN_OK);
    return *pds;
}

std::string InstalledRoot::SaveAsNew(clsProjectDataServer& s, const std::string& name) {
    std::string folder = root + "/Projects/" + name, n = name;
    fs::create_directories(folder);
    EXPECT_EQ(s.ProjectSaveAs(folder, n), RETURN_OK);
    return folder;
}

// Leaves a hot journal beside `file`, as a program killed in the middle of a write does: a
// child process makes `sql`'s changes in one transaction, with a cache so small that the
// changed pages reach the database file before the commit, and dies before committing.
void KillWhileWriting(const std::string& file, const std::string& sql) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) ::_exit(2);
        // BEGIN IMMEDIATE takes the write lock here, so a database locked by another connection
        // ends the child with 3, before any change is made.
        if (sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN IMMEDIATE;", nullptr, nullptr,
                         nullptr) != SQLITE_OK)
            ::_exit(3);
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ::_exit(4);
        // Pushes the changed pages out while the transaction is still open. The _exit that follows
        // skips sqlite3_close, which would roll back and remove the journal.
        if (sqlite3_db_cacheflush(db) != SQLITE_OK) ::_exit(5);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::error_code ec;
    ASSERT_GT(std::filesystem::file_size(file + "-journal", ec), 0u) << "no journal was left";
}

std::string KillInsideStagedWrite(const std::string& target) {
    int names[2];
    EXPECT_EQ(::pipe(names), 0);
    const pid_t pid = ::fork();
    EXPECT_GE(pid, 0);
    if (pid == 0) {
        ::close(names[0]);
        // Leaving through _exit runs no destructors, so this object never gets to tidy up what it
        // has put on disk.
        win::StagedFile staged(target);
        const int fd = staged.Create();
        const std::string path = staged.Path();
        if (fd < 0 || ::write(fd, "half", 4) != 4) ::_exit(1);
        (void)!::write(names[1], path.data(), path.size());
        ::_exit(0);
    }
    ::close(names[1]);
    std::string path;
    char buf[512];
    // The child sends the staged name through the pipe. The loop ends when no write end is open,
    // which is why the parent closes its own first.
    for (ssize_t n; (n = ::read(names[0], buf, sizeof buf)) > 0;)
        path.append(buf, static_cast<size_t>(n));
    ::close(names[0]);
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << target;
    EXPECT_TRUE(std::filesystem::exists(path)) << target;
    return path;
}

void KillASaveAsAfterItsIndexCopy(clsProjectDataServer& s, LibraryState& st,
                                  const std::string& folder, const std::string& name) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Set after the fork, so only the child's copy of the state has the hook. Status 0 comes
        // from the hook alone; a save that returns ends with 3.
        st.copyFault = [](const std::string&, const std::string& destination) {
            // The hyphen matters: "GA-QZT42INX.MDB" matches, a plain "/QZT42INX.MDB" does not.
            if (destination.ends_with("-QZT42INX.MDB")) ::_exit(0);
        };
        (void)s.ProjectSave(folder, name);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy was not reached";
}

void KillASaveInsideTheStagedWriter(clsProjectDataServer& s, LibraryState& st) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        st.copyFault = [](const std::string& source, const std::string& destination) {
            if (destination.find(".~QZT42save-") == std::string::npos ||
                !destination.ends_with("QZT42SPC.DAT"))
                return;
            ::unlink(source.c_str());
            ::mkfifo(source.c_str(), 0600);
            // Opening a pipe for writing blocks until a reader opens it, so this runs on its own
            // thread and lets the hook return to the copy that will read.
            std::thread([source] {
                const int fd = ::open(source.c_str(), O_WRONLY);
                (void)!::write(fd, "half", 4);
                // The write end stays open meanwhile, so the reader has four bytes and waits
                // instead of seeing the end of the file. _exit then ends all the child's threads
                // at once.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                ::_exit(0);
            }).detach();
        };
        s.Project()->ProjectDirty(true);
        (void)s.ProjectSave();
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The pipe that held the copy up is the test's, not a leftover of the program.
    std::error_code ec;
    // The child's memory was its own but the disk is shared: its unlink and pipe are seen here
    // too.
    std::filesystem::remove(s.Project()->WorkingJobPath() + "/QZT42SPC.DAT", ec);
}

}  // namespace m44::ps::testing
