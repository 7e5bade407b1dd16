// A freshly installed root in a private temporary folder, a headless UI host with scripted
// message boxes, and the library state a server runs on.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/db/testing/SqlFiles.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/runtime/testing/TempDir.h"
#include "project_services/LibraryState.h"
#include "project_services/clsProjectDataServer.h"

namespace m44::ps::testing {

// Names every test of the project services uses: the file system, and the driver the
// headless UI host hands to a scripted dialog.
namespace fs = std::filesystem;
using forms::testing::FormDriver;

// Leaves a hot journal beside `file`, as a program killed in the middle of a write does: a
// child process makes `sql`'s changes in one transaction with its changed pages on disk,
// and dies before committing.
void KillWhileWriting(const std::string& file, const std::string& sql);

// Leaves what the program's staged writer leaves when it is killed halfway through writing
// `target`: its journal and the half-written file under a fresh staged name beside it. The
// staged name is returned.
std::string KillInsideStagedWrite(const std::string& target);

// Kills a save of the open project of `s` while the staged writer is copying its spaces file
// into the save's staged name (a child process saves; the copy's source is made a pipe that
// gives a few bytes and then holds it up). The pipe is taken out of the work folder again.
void KillASaveInsideTheStagedWriter(clsProjectDataServer& s, LibraryState& st);

// Kills a Save As of the open project of `s` into `folder` as `name` once it has copied the
// project's index there (a child process saves): the folder keeps what the Save As had made.
void KillASaveAsAfterItsIndexCopy(clsProjectDataServer& s, LibraryState& st,
                                  const std::string& folder, const std::string& name);

class InstalledRoot : public ::testing::Test {
  public:
    // Runs a statement on one of the installation's databases.
    static void Sql(const std::string& dbFile, const std::string& sql) {
        db::testing::ExecSql(dbFile, sql);
    }
    // One text value of a query (empty text for no row).
    static std::string Query(const std::string& dbFile, const std::string& sql) {
        return db::testing::QueryText(dbFile, sql);
    }
    static std::string ReadText(const std::string& file);

  protected:
    void SetUp() override;
    void TearDown() override;

    std::string CodeFolder() const { return root + "/QZT42/Code"; }
    std::string Catalog() const { return root + "/Vovize/Prjxy000.mdb"; }
    // Makes a server and initialises it for the main program; expects RETURN_OK.
    clsProjectDataServer& StartServer(const std::string& commandLine = {});
    // Saves the server's project as `name` in a new folder of that name under the root's
    // projects folder, expecting RETURN_OK; returns the folder.
    std::string SaveAsNew(clsProjectDataServer& s, const std::string& name);

    m44::testing::TempDir temp;  // removed after TearDown has closed everything
    std::string base = temp.Str();
    std::string root;  // base/M44-K
    std::unique_ptr<forms::testing::FormTestHost> ui;
    std::unique_ptr<LibraryState> st;
    std::unique_ptr<clsProjectDataServer> pds;
};

}  // namespace m44::ps::testing
