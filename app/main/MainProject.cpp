// The Project menu of the main window: new, open, save, save as, delete, properties,
// archive, retrieve, recent projects, the save check with the tag export, import of items
// from another project and conversion of older data.
#include <filesystem>

#include "app/core/AppState.h"
#include "app/core/Categories.h"
#include "app/core/ProjectView.h"
#include "app/input/ShowError.h"
#include "app/main/ProjectCommands.h"
#include "app/main/ProjectStats.h"
#include "app/main/frmMain.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/PlainSql.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Strings.h"
#include "platform/win/LockFile.h"

namespace m44::qzt {

using namespace forms;

// These handlers carry out project commands by calling the data server behind s_.PDS() and then
// bringing the main window back in line with the project that is now active. CheckAndSaveProject
// is the shared gate: New, Open and Archive call it first and stop when it reports a cancel or a
// failure, while Save calls it without the question. After the server call a handler typically
// runs BuildDataFilePaths, then PrepareOpenedProject, and refreshes the caption, tree or list.
// State is shared through s_, chiefly the server with its AppDirty flag and the project's own
// ProjectDirty flag. Optional features come from s_.plugins, whose entries are tested before use.
bool ClearExportTagData(AppState& s) {
    try {
        return s.g_obPDS && s.g_obPDS->ClearExportTagData();
    } catch (const RuntimeError&) {
        return false;
    }
}

void frmMain::NameRefresh() { SetCaptionFromProject(); }

// Selects the tree's first node and runs its click handling exactly as if the user had chosen it.
// Events stay suppressed until the method returns, so the explicit NodeClick call is what updates
// the window. Items count from 1, and an empty tree is left alone because Item(1) would not exist.
void frmMain::RootReselection() {
    app::EventsSuppressed quiet(s_.input);
    if (TreeView1.Count() == 0) return;
    TreeView1.SetSelectedItem(&TreeView1.Item(1));
    NodeClick(TreeView1.Item(1));
}

// Refreshes the caption only when the root node's text no longer matches the job name, which suits
// commands that may or may not have renamed or replaced the project. If the root reads "Depot" and
// the job name is still "Depot", nothing happens. With no project the name compared is empty.
void frmMain::ConditionalNameRefresh() {
    std::string name =
        s_.g_obPDS && s_.g_obPDS->Project() ? s_.g_obPDS->Project()->JobName() : std::string();
    if (TreeView1.Count() == 0 || TreeView1.Item(1).Text() != name) NameRefresh();
}

// Hands the current project to the tag library and returns whether the export worked. The callers'
// messages show what kind selects: 0 is air system tags, 2 plant tags and 1 building data. It
// dereferences s_.g_obPDS, so a data server must exist before the call.
bool frmMain::ExportAfterSave(int kind) {
    // Without the tag library nothing is exported, and there is nothing to report.
    if (!s_.plugins.dataLink) return true;
    // A failure inside the tag library is its error event: shown in the common error
    // report box, it counts as a failed export and never as a failed save.
    try {
        return s_.plugins.dataLink(*s_.g_obPDS, kind);
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        ShowErrorReport(s_.host, err, {}, "QZT42TAG", "CDataLink", "Export");
        return false;
    }
}

// Saves the active project, asking first if promptToSave is set. The archive flag only changes the
// question's wording and its buttons. The caller must test both output flags: userCancel alone
// means the user backed out, while both together mean an error was raised and has already been
// shown here.
void frmMain::CheckAndSaveProject(bool promptToSave, bool archive, bool& userCancel,
                                  bool& failure) {
    // Both outputs are cleared before anything can return, so a value left over from the caller
    // cannot be taken for a cancel.
    userCancel = false;
    failure = false;
    try {
        ps::clsProjectDataServer& pds = s_.PDS();
        auto project = pds.Project();
        // Raising here sends a missing project through the catch block below, so it is reported
        // and sets both flags like other errors.
        if (!project)
            Raise(errObjectVariableNotSet, "Object variable or With block variable not set");
        const std::string name = project->JobName();
        if (promptToSave) {
            // Either flag is enough to ask: AppDirty belongs to the server and ProjectDirty to the
            // project. When both are clear the caller may go on without a question.
            if (!pds.AppDirty() && !project->ProjectDirty()) return;
            MsgBoxResult answer;
            if (archive)
                answer = s_.host.MsgBox(
                    "Project '" + name + "' must be saved in order to archive its data.\r\n\r\n" +
                        "Save changes to project '" + name + "'?",
                    vbInformation | vbOKCancel, "Archive Project");
            else
                answer = s_.host.MsgBox("Save changes to project '" + name + "'?",
                                        vbInformation | vbYesNoCancel, "Save Changes");
            // The archive form of the question offers only OK and Cancel, so the vbNo branch below
            // can be reached only from the ordinary form. OK and Yes both fall through to the
            // save.
            if (answer == vbCancel) {
                userCancel = true;
                return;
            }
            // Answering No discards the changes as far as the flags go: clearing both keeps a
            // later check from asking about the same edits again.
            if (answer == vbNo) {
                pds.AppDirty(false);
                project->ProjectDirty(false);
                return;
            }
        }
        for (;;) {
            long r;
            {
                // The wait pointer covers only the save itself. The scope ends before the retry
                // box opens, so the user answers it with the normal pointer.
                MousePointerScope wait(s_.host.Screen());
                r = pds.ProjectSave();
            }
            if (r == ps::RETURN_OK) break;
            if (s_.host.MsgBox("Unable to save project '" + name + "'.", vbCritical | vbRetryCancel,
                               pds.Pdsg() + " Project/Save") != vbRetry)
                return;
        }
        ClearExportTagData(s_);
        // The results start as true so that an export that is not run counts as no failure. If
        // kind 0 fails, for example, kind 2 is skipped and plant stays true, and sys alone being
        // false selects the warning box.
        bool sys = true, plant = true, bld = true;
        if (SaveTagsOnProjectSave) {
            sys = ExportAfterSave(0);
            if (sys) {
                plant = ExportAfterSave(2);
                // A failed export is followed by another clear, so tag data from a partly finished
                // run is not left behind. The same is done when kind 0 fails.
                if (!plant) ClearExportTagData(s_);
            } else {
                ClearExportTagData(s_);
            }
        }
        // The building export depends only on the mode, so it runs even when the tag exports
        // failed or are switched off.
        if (QZTMode() != 0) bld = ExportAfterSave(1);
        // The project is fetched from the server again because the save may have changed its name.
        // The name from before the save is used if there is no project now.
        const std::string saved = pds.Project() ? pds.Project()->JobName() : name;
        // A save the user just agreed to in the question needs no second box; the Save
        // command itself confirms.
        if (sys && plant && bld) {
            if (!promptToSave)
                s_.host.MsgBox("Project '" + saved + "' was successfully saved.", vbInformation,
                               pds.Pdsg() + " Project/Save");
        } else
            s_.host.MsgBox(
                "Project successfully saved, but export of equipment or building tags failed.",
                vbExclamation, pds.Pdsg() + " Data Link Error");
        RefreshRecentProjects();
        BuildDataFilePaths(s_);
        PrepareOpenedProject(s_);
        NameRefresh();
        // The flags are cleared last, so a refresh step above that marks the project as changed
        // does not leave it dirty after a save. If one of those steps raises an error, the flags
        // keep their state and the save is reported as failed.
        pds.AppDirty(false);
        if (pds.Project()) pds.Project()->ProjectDirty(false);
    } catch (const RuntimeError& e) {
        s_.host.Screen().SetMousePointer(vbDefault);
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, {}, vbExclamation, "Save Project");
        userCancel = true;
        failure = true;
    }
}

void frmMain::ProjectNewCommand() {
    bool cancel = false, failure = false;
    CheckAndSaveProject(true, false, cancel, failure);
    if (cancel || failure) return;
    s_.PDS().ProjectNew();
    NameRefresh();
    BuildDataFilePaths(s_);
    PrepareOpenedProject(s_);
    RootReselection();
    RefreshRecentProjects();
}

void frmMain::ProjectOpenCommand() {
    bool cancel = false, failure = false;
    CheckAndSaveProject(true, false, cancel, failure);
    if (cancel || failure) return;
    long r;
    {
        // The refresh runs whatever ProjectOpen returned, so the window matches the project the
        // server holds even if the open was cancelled or failed. The result is tested only after
        // the wait pointer has been restored.
        MousePointerScope wait(s_.host.Screen());
        r = s_.PDS().ProjectOpen({}, PDSG(), false);
        NameRefresh();
        BuildDataFilePaths(s_);
        PrepareOpenedProject(s_);
        RootReselection();
        RefreshRecentProjects();
    }
    if (r != ps::RETURN_OK) return;
    try {
        auto d = db::OpenDatabase(s_.paths.g_szIndexDb);
        // Looks for a single row in any of the index tables and stops at the first hit. If the
        // first five tables are empty and WallIndex has a row, the loop ends at the sixth table
        // and no hint is shown. Only when all of them are empty does the user get the advice about
        // converting older data.
        bool any = false;
        for (const char* t :
             {"SpaceIndex", "AirSystemIndex", "PlantIndex", "BuildingIndex", "ScheduleIndex",
              "WallIndex", "RoofIndex", "WindowIndex", "DoorIndex", "ShadeIndex", "ChillerIndex",
              "TowerIndex", "BoilerIndex", "ElectricRateIndex", "FuelRateIndex"}) {
            auto rs = d->OpenRecordset(t, db::dbOpenSnapshot);
            any = !rs->Eof();
            // Closed before the break, so the recordset is released whether the loop stops here or
            // goes on.
            rs->Close();
            if (any) break;
        }
        d->Close();
        if (!any)
            s_.host.MsgBox(
                "Are you trying to convert QZT v4.x data?\r\n\r\n"
                "The project you opened did not contain any data for the current version of QZT.  "
                "This may indicate you opened a project containing data from a previous version of "
                "QZT v4.x and you "
                "wish to convert that data.  "
                "If so, you have completed the first of two steps for converting this data.  "
                "To complete the process:  \r\n\r\n"
                "1. Press OK to return to the main window.\r\n"
                "2. Choose the Convert QZT v4.x Data option on the Project Menu.\r\n"
                "3. On the Convert QZT v4.x Data dialog, press the Active Project button.  "
                "Old QZT v4.x data in this project will be converted to be compatible with the "
                "current version of "
                "QZT.\r\n\r\n"
                "For further information on this process press the Help button when the Convert "
                "QZT v4.x Data dialog "
                "appears.",
                vbInformation, "Project Open");
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        app::ShowError(s_.host, err, {}, vbExclamation, "Open Project");
    }
}

void frmMain::ProjectSaveCommand() {
    bool cancel = false, failure = false;
    CheckAndSaveProject(false, false, cancel, failure);
}

// Saves under a new name and repeats on Retry. The window is refreshed after each attempt,
// successful or not. A result that is neither RETURN_OK nor RETURN_ERROR ends the command without
// a message.
void frmMain::ProjectSaveAsCommand() {
    ps::clsProjectDataServer& pds = s_.PDS();
    // The name and folder chosen: Retry saves to them again instead of starting over.
    std::string folder, name;
    for (;;) {
        long r;
        {
            MousePointerScope wait(s_.host.Screen());
            r = pds.ProjectSaveAs(folder, name);
            BuildDataFilePaths(s_);
            PrepareOpenedProject(s_);
            RefreshRecentProjects();
            NameRefresh();
        }
        if (r == ps::RETURN_OK) {
            RootReselection();
            pds.AppDirty(false);
            ClearExportTagData(s_);
            if (SaveTagsOnProjectSave) {
                // Stays null while the exports succeed; otherwise it names the first one that
                // failed for the message. Plant tags are not tried once the air system export has
                // failed.
                const char* failed = nullptr;
                if (!ExportAfterSave(0))
                    failed = "Air System";
                else if (!ExportAfterSave(2))
                    failed = "Plant";
                if (failed) {
                    s_.host.MsgBox(std::string("Project successfully saved, but generation of ") +
                                       failed + " equipment tags failed.",
                                   vbExclamation, PDSG() + " Quorlink Data Link Error");
                    ClearExportTagData(s_);
                }
            }
            if (QZTMode() != 0 && !ExportAfterSave(1))
                s_.host.MsgBox(
                    "Project successfully saved, but export of building simulation data failed.",
                    vbExclamation, pds.Pdsg() + " Building Data Link Error");
            return;
        }
        if (r == ps::RETURN_ERROR) {
            if (s_.host.MsgBox("Operation Failed.", vbCritical | vbRetryCancel) == vbRetry)
                continue;
        }
        return;
    }
}

// Lets the server delete a project and then refreshes regardless of the outcome. The list is
// refilled for the category already on view, and the caption changes only if the root text no
// longer fits the job name.
void frmMain::ProjectDeleteCommand() {
    MousePointerScope wait(s_.host.Screen());
    s_.PDS().ProjectDelete({}, true);
    RefreshRecentProjects();
    BuildDataFilePaths(s_);
    PrepareOpenedProject(s_);
    FillListView(s_, ListView1, GetCurrentCategory(ListView1));
    ConditionalNameRefresh();
}

void frmMain::ProjectPropertiesCommand() {
    s_.PDS().ProjectProperties();
    ConditionalNameRefresh();
}

void frmMain::ProjectArchiveCommand() {
    bool cancel = false, failure = false;
    // Unsaved changes must be saved before archiving: this form of the question has no way to
    // discard them, and Cancel stops the command.
    CheckAndSaveProject(true, true, cancel, failure);
    if (cancel || failure) return;
    long r = s_.PDS().ProjectArchive();
    RefreshRecentProjects();
    BuildDataFilePaths(s_);
    PrepareOpenedProject(s_);
    NameRefresh();
    // AppDirty is cleared only for a successful archive, and after the refresh steps, so a failed
    // one leaves the flag as it was.
    if (r == ps::RETURN_OK) s_.PDS().AppDirty(false);
}

void frmMain::ProjectRetrieveCommand() {
    std::string name = s_.PDS().Project() ? s_.PDS().Project()->JobName() : std::string();
    // An untitled project is replaced without a question. The comparison ignores case, so
    // "Untitled" matches. With no project the name is empty, which does not match, and the
    // question is asked.
    if (UCase(name) != "UNTITLED" &&
        s_.host.MsgBox(
            "You are about to retrieve archive data into the current project.  "
            "This will replace any QZT v4.2 data in the current project causing it to be lost "
            "permanently.  "
            "If you do not want to lose this data, you should not proceed with retrieval.  "
            "Instead you should create a new project before retrieving the archive.  "
            "Is it OK to proceed?",
            vbQuestion | vbYesNo, kAppTitle) != vbYes)
        return;
    s_.PDS().ProjectRetrieve({}, true);
    BuildDataFilePaths(s_);
    PrepareOpenedProject(s_);
    FillListView(s_, ListView1, GetCurrentCategory(ListView1));
    NameRefresh();
}

void frmMain::RecentProjectCommand(int index) {
    // The cast is unchecked: the form must hold a control array named "mnuRecentProject" whose
    // elements are Menu objects.
    auto& recent = static_cast<Form::ControlArray<Menu>&>(*FindArray("mnuRecentProject"));
    MousePointerScope wait(s_.host.Screen());
    const std::string caption = recent[index].Caption();
    // The job name follows a five-character prefix in the menu caption. A ten-character caption
    // therefore yields its last five characters, and one of five or fewer yields an empty name.
    // Changing how the captions are built means changing this offset too.
    const std::string name = caption.size() > 5 ? caption.substr(5) : std::string();
    s_.PDS().ProjectOpen(name, {}, false);
    NameRefresh();
    BuildDataFilePaths(s_);
    PrepareOpenedProject(s_);
    RootReselection();
    RefreshRecentProjects();
}

void frmMain::Convert32Command() {
    std::string name = s_.PDS().Project() ? s_.PDS().Project()->JobName() : std::string();
    if (UCase(name) != "UNTITLED" &&
        s_.host.MsgBox(
            "You are about to convert data from a QZT v3.2 project and place it in the current "
            "project.  "
            "This will replace any QZT v4.2 data in the current project causing it to be lost "
            "permanently.  "
            "If you do not want to lose this data, you should not proceed with the conversion.  "
            "Instead, you should create a new untitled project before converting the data.  "
            "Is it OK to proceed? ",
            vbQuestion | vbYesNo | vbMsgBoxHelpButton, kAppTitle) != vbYes)
        return;
    // Versions are passed as whole numbers, 32 for v3.2 and 42 for v4.2. The archive name is empty
    // because this command works without asking for an archive.
    ConvertOldData(32, 42, {});
}

void frmMain::Convert4xCommand() {
    std::string name = s_.PDS().Project() ? s_.PDS().Project()->JobName() : std::string();
    if (UCase(name) != "UNTITLED" &&
        s_.host.MsgBox(
            "The 'Convert QZT v4.x Data' option replaces all QZT v4.2 data in the current project "
            "with "
            "data converted from a prior version.  "
            "Any QZT v4.2 data that exists prior to the conversion of old data will be lost.  "
            "Is it OK to proceed? ",
            vbQuestion | vbYesNo | vbMsgBoxHelpButton, kAppTitle) != vbYes)
        return;
    if (!s_.plugins.convertDialog) {
        ShowNotAvailable(s_.host, "conversion of older data");
        return;
    }
    ConvertChoice choice = s_.plugins.convertDialog();
    // The dialog supplies both the source version and the archive file; cancelling it leaves the
    // project untouched.
    if (!choice.Cancel) ConvertOldData(choice.FromVersion, 42, choice.ArchiveFileName);
}

// Runs the upgrade plugin on the current project and then refreshes the whole window. Without the
// plugin it returns early with a message and no refresh. If the factory returns null the
// conversion is skipped, but the refresh still takes place.
void frmMain::ConvertOldData(int fromVersion, int toVersion, const std::string& archiveFile) {
    bUpdateProjectStats(s_);
    if (!s_.plugins.dataUpgrade) {
        ShowNotAvailable(s_.host, "conversion of older data");
        return;
    }
    try {
        auto upgrade = s_.plugins.dataUpgrade(s_.PDS());
        if (upgrade) {
            // The handler must be connected before ConvertData starts, or failures during the
            // conversion would go unreported, since the catch block below shows nothing.
            upgrade->OnError.Connect([this](const ErrorEventArgs& a) {
                ErrObject err;
                err.Number = a.Number;
                err.Description = a.Description;
                err.Source = a.Library;
                ShowErrorReport(s_.host, err, {}, a.Library, a.ClassName, a.Method);
            });
            upgrade->ConvertData(fromVersion, toVersion, archiveFile);
        }
    } catch (const RuntimeError&) {
        // The upgrade reports each failure through OnError above; the project reopens either way.
    }
    MousePointerScope wait(s_.host.Screen());
    NameRefresh();
    BuildDataFilePaths(s_);
    PrepareOpenedProject(s_);
    RootReselection();
    RefreshRecentProjects();
}

namespace {
// A source is complete when it has its index database and, for every category whose index
// table has rows, that category's data file: a project gets a category's file only at the
// first save in the category, so a missing file of an empty category is no damage.
bool SourceDataComplete(const std::string& folder, const std::string& pdsg) {
    namespace fs = std::filesystem;
    // The server's Pdsg text is the prefix of the file names: with "ABC" the index database is
    // ABCINX.MDB and the wall file ABCWAL.DAT.
    const fs::path inx = fs::path(folder) / (pdsg + "INX.MDB");
    std::error_code ec;
    if (!fs::is_regular_file(inx, ec)) return false;
    // Pairs each data file's suffix with the index table that decides whether the file is
    // required. SimWeatherIndex appears twice because its rows call for two files, WTA.DAT and
    // HW1.DAT.
    static const std::pair<const char*, const char*> kFiles[] = {
        {"WTD.DAT", "DesWeatherIndex"},   {"WTA.DAT", "SimWeatherIndex"},
        {"HW1.DAT", "SimWeatherIndex"},   {"SCH.DAT", "ScheduleIndex"},
        {"WAL.DAT", "WallIndex"},         {"ROF.DAT", "RoofIndex"},
        {"WIN.DAT", "WindowIndex"},       {"DOR.DAT", "DoorIndex"},
        {"SHD.DAT", "ShadeIndex"},        {"CHL.DAT", "ChillerIndex"},
        {"TWR.DAT", "TowerIndex"},        {"BLR.DAT", "BoilerIndex"},
        {"ERT.DAT", "ElectricRateIndex"}, {"FRT.DAT", "FuelRateIndex"}};
    // An error while opening or reading the index makes the source count as incomplete instead of
    // ending the import command.
    return Trap(
        [&] {
            auto d = db::OpenDatabase(inx.string(), false, true);
            bool complete = true;
            for (const auto& [suffix, table] : kFiles) {
                // The database is queried only for files that are absent. If SHD.DAT is missing,
                // for example, the source still passes when ShadeIndex is empty or does not exist.
                if (fs::exists(fs::path(folder) / (pdsg + suffix), ec)) continue;
                bool hasRows = false;
                {
                    // The table is looked up first because selecting from one that does not exist
                    // would raise an error and reject the whole source. The inner block also ends
                    // both statements before the database is closed.
                    db::SqlStatement t(*d,
                                       "SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                       "name = ? COLLATE NOCASE");
                    t.Bind(1, db::Value(std::string(table)));
                    if (t.Step()) {
                        // A table name cannot be a bound parameter in SQL, so it is joined into
                        // the text; it comes only from the fixed list above.
                        db::SqlStatement q(*d, std::string("SELECT 1 FROM ") + table);
                        hasRows = q.Step();
                    }
                }
                if (hasRows) {
                    complete = false;
                    break;
                }
            }
            d->Close();
            return complete;
        },
        [](const ErrObject&) { return false; });
}
}  // namespace

// Imports items from another project into the current one. Unsaved changes are saved first,
// because the error exit at the end returns to the saved state by reopening the project. The loop
// then repeats the selection until a source is usable or the user leaves.
void frmMain::ImportDataCommand() {
    ps::clsProjectDataServer& pds = s_.PDS();
    // The project is not held across the command: a held reference would keep its lock
    // file after the error exit closes it, and the reopen would find it in use.
    const bool projectDirty = pds.Project() && pds.Project()->ProjectDirty();
    if (pds.AppDirty() || projectDirty) {
        if (s_.host.MsgBox("The current project must be saved before importing data from another "
                           "project.  \r\n\r\n"
                           "Save changes to this project?",
                           vbQuestion | vbYesNo, "Save Changes") != vbYes)
            return;
        // This saves through the server directly, so no tags are exported and no success box
        // appears. A failed save ends the command before a source is chosen.
        if (pds.ProjectSave() != ps::RETURN_OK) return;
        RefreshRecentProjects();
        BuildDataFilePaths(s_);
        PrepareOpenedProject(s_);
        NameRefresh();
        pds.AppDirty(false);
        if (pds.Project()) pds.Project()->ProjectDirty(false);
    }
    long count = 0;
    if (pds.ProjectCount(count, pds.Pdsg()) != ps::RETURN_OK) {
        s_.host.MsgBox(
            "Unable to determine number of projects available.  Contact Wejzon for assistance.",
            vbExclamation, "Import Data");
        return;
    }
    if (count <= 0) {
        s_.host.MsgBox(
            "No other projects containing QZT v4.2 data currently exist.  "
            "Because the source of imported data is other QZT v4.2 projects, at least one other "
            "QZT v4.2 "
            "project must exist.  Therefore data cannot be imported at this time.",
            vbExclamation, "Import Data");
        return;
    }
    for (;;) {
        std::string srcName, srcPath;
        long srcId = 0;
        if (pds.SelectProject(srcName, srcPath, srcId, pds.Pdsg(), 0, false) != ps::RETURN_OK)
            return;
        // Source and destination are compared by job name, ignoring spaces at either end, so
        // "Depot " and "Depot" count as the same project. Case still matters.
        if (Trim(srcName) == Trim(pds.Project() ? pds.Project()->JobName() : std::string())) {
            s_.host.MsgBox(
                "The project you selected as the source of imported data is the same project "
                "currently "
                "open in QZT.  Because data will be imported from the source project into the "
                "current "
                "project, the source and destination projects must be different.  \r\n\r\n"
                "Please select a different project.",
                vbInformation, "Import Data");
            continue;
        }
        const bool complete = SourceDataComplete(srcPath, pds.Pdsg());
        if (!complete) {
            s_.host.MsgBox(
                "The project you selected does not contain a complete set of QZT v4.2 data files.  "
                "Either this project does not contain QZT v4.2 data, or it contains QZT v4.2 data "
                "but that "
                "data is damaged and incomplete.  Therefore data cannot be imported from this "
                "project.  "
                "\r\n\r\nPlease select a different project.",
                vbInformation, "Import Data");
            continue;
        }
        // Tested before the lock is taken, so this exit leaves no lock file in the source folder.
        if (!s_.plugins.dataImport) {
            ShowNotAvailable(s_.host, "data import");
            return;
        }
        // The lock file secures the source while it is read; a live holder elsewhere (an
        // import running from another copy of the program) refuses it.
        win::LockFile lock;
        const std::string lockPath =
            (std::filesystem::path(srcPath) / ("~" + pds.Pdsg() + ".PLF")).string();
        const win::LockFile::Outcome taken = lock.Acquire(lockPath, {});
        if (taken == win::LockFile::Outcome::InUse) {
            s_.host.MsgBox(
                "The project you selected is currently in use by another user.  "
                "Therefore, data cannot be imported from this project.  Please select a different "
                "project.",
                vbInformation, "Data Import");
            continue;
        }
        if (taken != win::LockFile::Outcome::Acquired) {
            s_.host.MsgBox(
                "Lock file could not be created to secure the selected project.  "
                "Please select a different project.",
                vbInformation, "Data Import");
            continue;
        }
        // Both are declared outside the try block because the error exit needs them: the importer
        // to shut it down, and the error to report it.
        std::unique_ptr<IDataImport> importer;
        ErrObject pending;
        try {
            importer = s_.plugins.dataImport();
            importer->ProjectName = srcName;
            importer->SourcePath = srcPath;
            importer->ProjectID = srcId;
            // Ownership of the lock passes to the importer before it reads the source. From here
            // the lock lasts as long as the importer keeps it, not as long as the local variable.
            importer->LockHandle = std::move(lock);
            bool ok = importer->PreProcessData();
            // The dialog opens only after successful preprocessing. A result of -2 leaves without
            // importing and -1 starts the import; other values, including the 0 used when
            // preprocessing failed, lead to the error exit.
            long ui = ok ? importer->ShowUI() : 0;
            if (ok && ui == -2) {
                importer->QueryDestructor();
                return;
            }
            if (ok && ui == -1 && importer->Import()) {
                importer->ShowImportList();
                // The imported items are in the open project but not yet saved, so the flag makes
                // the next save check ask about them.
                pds.AppDirty(true);
                RootReselection();
                importer->QueryDestructor();
                return;
            }
        } catch (const RuntimeError& e) {
            pending.Set(e);
        }
        // Error exit: the importer goes (and with it the lock), the user is told, and the
        // project is put back to its saved state by closing and reopening it.
        std::string what;
        // A caught exception takes precedence; the importer's own LastError is used only when
        // nothing was thrown. It must be copied before the importer is destroyed below.
        if (importer && !pending && importer->LastError) {
            // The importer's first failure says which item and why.
            what = importer->LastError.Source;
            pending = importer->LastError;
            // The source text was moved into the message through what, so it is cleared here to
            // keep it from also being reported as the error's source.
            pending.Source.clear();
        }
        if (importer) {
            try {
                importer->QueryDestructor();
            } catch (const RuntimeError&) {
                // The importer is going anyway; the import's own error is what the user is told.
            }
            importer.reset();
        }
        // Covers a failure that came before the lock was handed over, for example when creating
        // the importer threw and the local object still held it.
        lock.Release();
        app::ShowError(s_.host, pending,
                       "Import procedure could not be completed due to an error." +
                           (what.empty() ? std::string() : "\r\n\r\n" + what),
                       vbCritical, {});
        // The name must be read before ProjectNew, which replaces the current project and with it
        // the name needed for the reopen.
        const std::string name = pds.Project() ? pds.Project()->JobName() : std::string();
        pds.ProjectNew();
        // An untitled destination has no catalogue row to reopen: the new project that
        // ProjectNew made (an empty work folder) is the state before the import.
        if (!name.empty() && UCase(Trim(name)) != "UNTITLED") pds.ProjectOpen(name, {}, false);
        return;
    }
}

}  // namespace m44::qzt
