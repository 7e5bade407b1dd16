// Import of items from another project (source checks, the source's lock file, the error
// exit), the error events of the conversion of older data and of the tag export.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/testing/MainFixture.h"
#include "platform/forms/ListView.h"
#include "platform/runtime/Error.h"
#include "platform/win/LockFile.h"

namespace m44::qzt::testing {

using forms::testing::FormDriver;
namespace fs = std::filesystem;

namespace {

// What an importer saw while it ran.
struct ImportLog {
    int created = 0;
    // This and the next two fields are written only inside Import, so they keep their defaults
    // when the import is refused, cancelled or fails earlier.
    bool lockHeldAtImport = false;
    bool lockFileExistedAtImport = false;
    std::string sourcePath;
    int destroyed = 0;
};

// Plays an importer from a script: `ui` is what its dialog answers and `fail` picks the step that
// goes wrong. What it sees goes into the ImportLog, held by reference, so the log must outlive the
// importer.
class FakeImport : public IDataImport {
  public:
    enum class Fail { None, PreProcessRaises, ImportReturnsFalse };
    FakeImport(ImportLog& log, long ui, Fail fail) : log_(log), ui_(ui), fail_(fail) {
        ++log_.created;
    }
    bool PreProcessData() override {
        if (fail_ == Fail::PreProcessRaises) Raise(3021, "No current record.", "FakeImport");
        return true;
    }
    // In the cases below -1 lets the import go on and -2 is a cancelled dialog.
    long ShowUI() override { return ui_; }
    bool Import() override {
        log_.lockHeldAtImport = LockHandle.Held();
        log_.lockFileExistedAtImport = fs::exists(LockHandle.Path());
        log_.sourcePath = SourcePath;
        return fail_ != Fail::ImportReturnsFalse;
    }
    // Counts calls of this method, not of the C++ destructor; the test wants as many as importers
    // made, also when a step failed.
    void QueryDestructor() override { ++log_.destroyed; }
    void ShowImportList() override {}

  private:
    ImportLog& log_;
    long ui_;
    Fail fail_;
};

// Reports its failure through the OnError event and then returns normally, so the test takes the
// path of an event and not that of a raised error.
class FakeUpgrade : public IDataUpgrade {
  public:
    void ConvertData(int, int, const std::string&) override {
        OnError(
            ErrorEventArgs{3044, "Not a valid path.", "QZT42ACS", "CDataUpgrade", "ConvertData"});
    }
};

}  // namespace

class ImportConvert : public MainWindowTest {
  protected:
    // Saves the open untitled project under `name`; gives its folder.
    std::string SaveAs(const std::string& name) {
        // The dialog's answer and the box are arranged before the menu entry is chosen, because
        // both come up while ChooseMenu runs.
        FormDriver d(Main());
        ui->OnModal("frmSaveProjectAs", [name](FormDriver& dlg) {
            dlg.EnterText("txtName", name);
            dlg.Click("cmdOk");
        });
        Boxes().Expect("Project '" + name + "' was successfully saved.", vbOK);
        d.ChooseMenu("mnuProjectSave");
        return state->PDS().Project()->JobPath();
    }
    // Saves the source project, then a second one that stays open as the destination (an
    // import needs a saved destination to fall back on); gives the source's folder.
    std::string SaveSourceAndDestination() {
        // Taken before the new project is opened, as JobPath is read from whichever project is
        // open.
        std::string folder = SaveAs("Source");
        FormDriver(Main()).ChooseMenu("mnuProjectNew");
        SaveAs("Dest");
        return folder;
    }
    // The project list of the import: picks the first saved project ("Source") `times`
    // times, then cancels.
    void PickSourceTimes(int times) {
        // The same answer serves each showing of the list, with `picked_` counting them. For
        // `times` 2 the counter reads 0 and 1 for the picks, then 2, which cancels.
        ui->OnModal("frmSelect", [this, times](FormDriver& dlg) {
            if (picked_++ < times) {
                auto& list = static_cast<forms::ListView&>(dlg.Find("lvwProjects"));
                forms::ListItem* source = list.FindItem("Source");
                ASSERT_NE(source, nullptr);
                dlg.ClickItem("lvwProjects", source->Key());
                dlg.Click("cmdOK");
            } else {
                dlg.Click("cmdCancel");
            }
        });
    }
    int picked_ = 0;
};

TEST_F(ImportConvert, SourceChecksLockAndOutcome) {
    Start();
    const std::string source = SaveSourceAndDestination();
    // Only missing files are made, and empty: opening an ofstream on one that the save wrote would
    // truncate it. "WTD.DAT" becomes "QZT42WTD.DAT".
    for (const char* f :
         {"WTD.DAT", "WTA.DAT", "HW1.DAT", "SCH.DAT", "WAL.DAT", "ROF.DAT", "WIN.DAT", "DOR.DAT",
          "SHD.DAT", "CHL.DAT", "TWR.DAT", "BLR.DAT", "ERT.DAT", "FRT.DAT", "INX.MDB"})
        if (!fs::exists(fs::path(source) / (std::string("QZT42") + f)))
            std::ofstream(fs::path(source) / (std::string("QZT42") + f));
    const std::string lockPath = (fs::path(source) / "~QZT42.PLF").string();

    enum class Setup {
        Complete,
        NoFuelRates,
        HeldElsewhere,
        HeldByAnotherProcess,
        LockCannotBeMade
    };
    struct Case {
        const char* what;
        Setup setup;
        long ui;
        FakeImport::Fail fail;
        const char* box;  // expected box text part, or nullptr for none
        bool importRuns;
        bool dirtyAfter;
    };
    const Case cases[] = {
        {"incomplete data set", Setup::NoFuelRates, -1, FakeImport::Fail::None,
         "does not contain a complete set of QZT v4.2 data files", false, false},
        {"source in use", Setup::HeldElsewhere, -1, FakeImport::Fail::None,
         "currently in use by another user", false, false},
        {"source locked by another process", Setup::HeldByAnotherProcess, -1,
         FakeImport::Fail::None, "currently in use by another user", false, false},
        {"lock file cannot be made", Setup::LockCannotBeMade, -1, FakeImport::Fail::None,
         "Lock file could not be created to secure the selected project.", false, false},
        {"cancelled selection dialog", Setup::Complete, -2, FakeImport::Fail::None, nullptr, false,
         false},
        {"import done", Setup::Complete, -1, FakeImport::Fail::None, nullptr, true, true},
        {"import fails", Setup::Complete, -1, FakeImport::Fail::ImportReturnsFalse,
         "Import procedure could not be completed due to an error.", true, false},
        {"importer raises", Setup::Complete, -1, FakeImport::Fail::PreProcessRaises,
         "Error 3021 - No current record.", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImportLog log;
        // Refers to this turn's log and case, so it is set anew in each turn before the menu is
        // used.
        state->plugins.dataImport = [&log, &c] {
            return std::make_unique<FakeImport>(log, c.ui, c.fail);
        };
        // A finished import leaves the project dirty, so without this the "import fails" case
        // would start from the true left by "import done".
        state->PDS().AppDirty(false);
        const fs::path fuel = fs::path(source) / "QZT42FRT.DAT";
        if (c.setup == Setup::NoFuelRates) {
            // A source with fuel rates in its index but without their data file.
            const std::string inx = (fs::path(source) / "QZT42INX.MDB").string();
            Sql(inx, "CREATE TABLE IF NOT EXISTS FuelRateIndex (nIndex INTEGER, szName TEXT)");
            Sql(inx, "INSERT INTO FuelRateIndex VALUES (1, 'Gas')");
            fs::rename(fuel, fuel.string() + ".away");
        }
        win::LockFile other;
        if (c.setup == Setup::LockCannotBeMade)
            fs::create_directory(lockPath);  // a folder where the file goes
        if (c.setup == Setup::HeldElsewhere) {
            ASSERT_EQ(other.Acquire(lockPath, {}), win::LockFile::Outcome::Acquired);
        }
        // Another program's copy holding the source: a child process takes the lock as the
        // lock file does and keeps it until it is killed.
        pid_t holder = -1;
        if (c.setup == Setup::HeldByAnotherProcess) {
            // The pipe makes the parent wait until the child has tried the lock; otherwise the
            // import could start before the source is held.
            int ready[2];
            ASSERT_EQ(pipe(ready), 0);
            const char* path = lockPath.c_str();
            holder = fork();
            ASSERT_GE(holder, 0);
            if (holder == 0) {
                // LOCK_NB makes a lock held elsewhere give 'n' at once instead of a wait. The
                // descriptor stays open, since closing it would end the lock.
                const int fd = open(path, O_RDWR | O_CREAT, 0644);
                const char ok = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
                (void)!write(ready[1], &ok, 1);
                // Keeps the child from running on into the parent's test code.
                for (;;) pause();
            }
            // With the parent's write end closed, a child that dies early makes the read return 0
            // and the test fail; left open, the read would wait forever.
            close(ready[1]);
            char ok = 0;
            ASSERT_EQ(read(ready[0], &ok, 1), 1);
            close(ready[0]);
            ASSERT_EQ(ok, 'y');
            ASSERT_TRUE(win::LockFile::IsInUse(lockPath));
        }

        picked_ = 0;
        const bool refused = c.setup != Setup::Complete;
        // A refused case shows the list three times: pick, box, pick, box, cancel. That is why its
        // box is expected twice below, while a failing import expects it once.
        PickSourceTimes(refused ? 2 : 1);  // a refused source brings the list back
        if (c.box) Boxes().Expect(c.box, vbOK);
        if (refused) Boxes().Expect(c.box, vbOK);
        FormDriver(Main()).ChooseMenu("mnuImportData");

        // An importer can be made and not reach Import: in "importer raises" one is created but
        // the lock flag stays false, which matches importRuns.
        EXPECT_EQ(log.created > 0 && log.lockHeldAtImport, c.importRuns)
            << "the lock is held while importing";
        if (c.importRuns) {
            EXPECT_TRUE(log.lockFileExistedAtImport);
            EXPECT_EQ(log.sourcePath, source);
        }
        EXPECT_EQ(log.destroyed, log.created);
        EXPECT_EQ(state->PDS().AppDirty(), c.dirtyAfter);
        EXPECT_EQ(state->PDS().Project()->JobName(), "Dest")
            << "the destination stays or is reopened";
        // The folder has to go first, or the next check would take it for a lock file left behind.
        if (c.setup == Setup::LockCannotBeMade) fs::remove(lockPath);
        if (c.setup != Setup::HeldElsewhere && c.setup != Setup::HeldByAnotherProcess) {
            EXPECT_FALSE(fs::exists(lockPath)) << "the lock file goes with the importer";
        }
        other.Release();
        if (holder > 0) {
            EXPECT_TRUE(fs::exists(lockPath)) << "another program's lock file is left alone";
            kill(holder, SIGKILL);
            // Waiting reaps the child and makes sure its lock is gone before the next case.
            waitpid(holder, nullptr, 0);
            // The next case makes a folder at this path, which would fail on a leftover file.
            fs::remove(lockPath);  // what the killed holder leaves behind
        }
        // Undoes the setup so that later cases find a complete source again.
        if (c.setup == Setup::NoFuelRates) {
            fs::rename(fuel.string() + ".away", fuel);
            Sql((fs::path(source) / "QZT42INX.MDB").string(), "DELETE FROM FuelRateIndex");
        }
    }
}

TEST_F(ImportConvert, ErrorEventsOfUpgradeAndTagExportAreReportedNotRaised) {
    Start();
    state->plugins.dataUpgrade = [](ps::clsProjectDataServer&) {
        return std::make_unique<FakeUpgrade>();
    };
    Boxes().Expect("Not a valid path.", vbOK);
    FormDriver(Main()).ChooseMenu("mnuRetrieveQZT32");  // untitled: no question first

    // A tag library that raises: the save stands, its error is shown, and the closing
    // message says the export failed.
    Main().SaveTagsOnProjectSave = true;
    // Only kind 0 raises and other kinds succeed, so one failing export has to be enough for the
    // closing message to report failure.
    state->plugins.dataLink = [](ps::clsProjectDataServer&, int kind) -> bool {
        if (kind == 0) Raise(5, "Invalid procedure call or argument", "CDataLink");
        return true;
    };
    ui->OnModal("frmSaveProjectAs", [](FormDriver& dlg) {
        dlg.EnterText("txtName", "Tagged");
        dlg.Click("cmdOk");
    });
    Boxes().Expect("Invalid procedure call or argument", vbOK);
    Boxes().Expect("Project successfully saved, but export of equipment or building tags failed.",
                   vbOK);
    FormDriver(Main()).ChooseMenu("mnuProjectSave");
    // The failed export does not undo the save: the project has its new name and no unsaved
    // changes.
    EXPECT_EQ(Main().Caption(), "QZT42 - [Tagged]");
    EXPECT_FALSE(state->PDS().AppDirty());
}

}  // namespace m44::qzt::testing
