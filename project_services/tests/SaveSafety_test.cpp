// A project that survives what cuts a write short: a program killed while it wrote a
// database (its journal left beside it), a save killed at any moment, a disk that fills
// during a save.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "project_services/tests/Fixture.h"

namespace m44::ps::testing {
namespace {

namespace fs = std::filesystem;
using forms::testing::FormDriver;

// Leaves a hot journal beside `file`, as a program killed in the middle of a write does: a
// child process makes `sql`'s changes in one transaction, with a cache so small that the
// changed pages reach the database file before the commit, and dies before committing.
void KillWhileWriting(const std::string& file, const std::string& sql) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) ::_exit(2);
        if (sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN IMMEDIATE;", nullptr, nullptr,
                         nullptr) != SQLITE_OK)
            ::_exit(3);
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ::_exit(4);
        if (sqlite3_db_cacheflush(db) != SQLITE_OK) ::_exit(5);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::error_code ec;
    ASSERT_GT(fs::file_size(file + "-journal", ec), 0u) << "no journal was left";
}

// Changes enough pages of a database that its file and its journal both hold the write.
std::string BigWrite(const std::string& update) {
    return update + "; CREATE TABLE Cut (x BLOB); INSERT INTO Cut VALUES (zeroblob(300000));";
}

class SaveSafety : public InstalledRoot {
  protected:
    std::string Folder(const std::string& name) const { return root + "/Projects/" + name; }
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

}  // namespace
}  // namespace m44::ps::testing
