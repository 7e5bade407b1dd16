// A freshly installed root, a headless UI host with scripted message boxes and the run state
// of the app's shared services, without the main window: for the tests of editors and
// reports that need a project and the services, not the program's windows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/core/AppState.h"
#include "platform/db/testing/SqlFiles.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::qzt::testing {

class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Copies the installation and points the program's root and settings folder at it.
    void PrepareInstallation();
    // A fresh run state on the installation (the previous one is dropped first).
    void MakeState();
    // Starts the project services as a start of the program does, without its windows: the
    // project data server, the unit conversions and month names, and the project a start
    // opens (the installation's project list, else a new project).
    void OpenProject();
    m44::testing::ScriptedMessageBox& Boxes() { return ui->Boxes(); }
    static void Sql(const std::string& dbFile, const std::string& sql) {
        db::testing::ExecSql(dbFile, sql);
    }
    static std::string Query(const std::string& dbFile, const std::string& sql) {
        return db::testing::QueryText(dbFile, sql);
    }

    m44::testing::TempDir temp;  // removed after TearDown has closed everything
    std::string base = temp.Str();
    std::string root, config, catalogue;
    std::unique_ptr<forms::testing::FormTestHost> ui;
    std::unique_ptr<AppState> state;
};

}  // namespace m44::qzt::testing
