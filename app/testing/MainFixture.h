// A freshly installed root, a headless UI host with scripted message boxes, the run state
// of the main program, and a test editor that saves what it is given as the editors do.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/core/AppState.h"
#include "app/main/Program.h"
#include "app/main/frmMain.h"
#include "platform/db/testing/SqlFiles.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::qzt::testing {

// An item editor that saves at once: a new default item named by the test, or the given
// copy, then completes the editor protocol towards the main window.
class SavingEditor : public IItemEditor {
  public:
    SavingEditor(AppState& s, int category) : s_(s), category_(category) {}
    void SetParentForm(forms::Form* opener) override { opener_ = opener; }
    void SetFormType(int t) override { formType = t; }
    void Edit(long index, std::unique_ptr<items::InputDataObject> object) override;

    std::string nextName = "Item";
    int formType = -1;
    int opened = 0;
    long lastIndex = -1;
    bool lastWasCopy = false;

  private:
    AppState& s_;
    int category_;
    forms::Form* opener_ = nullptr;
};

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the program entry and the splash's OK: the main window opens its project.
    void Start();
    // Ends this run (the main window unloads, answering no box) and makes a fresh run
    // state on the same installation, as a second start of the program does.
    void Restart();
    void MakeRun();
    frmMain& Main() const { return program->MainWindow(); }
    forms::testing::FormDriver Driver() const { return forms::testing::FormDriver(Main()); }
    m44::testing::ScriptedMessageBox& Boxes() { return ui->Boxes(); }
    // Keys of the list rows, in order.
    std::vector<std::string> ListKeys() const;
    std::vector<std::string> ColumnTexts() const;
    std::string Config(const std::string& key, const std::string& group = "QZT42") const;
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
    std::unique_ptr<Program> program;
    std::map<int, std::unique_ptr<SavingEditor>> editors;
};

}  // namespace m44::qzt::testing
