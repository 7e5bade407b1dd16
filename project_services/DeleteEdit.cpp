// Deleting a program's data from a project (and the whole project when no other program
// keeps data in it), and editing the current project's properties.
#include "platform/db/Types.h"
#include "platform/forms/UiHost.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Strings.h"
#include "platform/win/HeldFolder.h"
#include "project_services/IProjectDialogs.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/modFiles.h"

namespace m44::ps {

// A name that is empty or only blanks reaches DeleteProject as empty, which makes it ask the user
// to pick a project. A cancel is passed back without a message, and bShowMsgs false keeps this
// level silent.
eProjectReturnCode clsProjectDataServer::ProjectDelete(const std::string& sJobName,
                                                       bool bShowMsgs) {
    eProjectReturnCode r = DeleteProject(Trim(sJobName), bShowMsgs);
    if (r != RETURN_OK && r != RETURN_USER_CANCEL && bShowMsgs)
        ShowErrorMessage(st_, "", 48, "Delete Project");
    return r;
}

// Settles which project is meant and where it lies, gets the lock and any confirmation, and only
// then erases. This program's data files go first; the descriptor then decides whether just this
// program's entries or the whole project follow. Each exit goes through end(), so callers find a
// current project afterwards.
eProjectReturnCode clsProjectDataServer::DeleteProject(const std::string& nameIn, bool showMsgs) {
    eProjectReturnCode result = RETURN_ERROR;
    std::string text, name = nameIn, folder, notice;
    long id = 0;
    ProjectPtr p;
    // Remembers that the name came from the selection dialog. Only then is the user asked to
    // confirm; a name supplied by the caller is deleted without a question.
    bool chosen = name.empty();
    // Common exit: restores the pointer, lets go of the working project and creates a new current
    // one if the delete closed it. It captures result by reference and so returns the value set
    // last.
    auto end = [&] {
        SetPointer(st_, forms::vbDefault);
        p.reset();
        if (!project_) ProjectNew();
        return result;
    };
    if (!chosen) {
        if (!GetProjectInfo(name, id, folder)) return end();
    } else {
        // Anything but RETURN_OK, a cancel included, is handed back unchanged.
        eProjectReturnCode r = SelectProject(name, folder, id, Pdsg(), DELETE_MODE, false);
        if (r != RETURN_OK) {
            result = r;
            return end();
        }
    }
    // The open project is deleted in the folder it was opened from: its folder name may lead
    // to another folder now (another project's), whose files are never touched.
    if (ValidProject(project_) && SameText(project_->JobName(), name) &&
        project_->OpenedFolder().Held()) {
        if (!project_->OpenedFolder().Reachable()) {
            (void)CheckOpenedFolder(project_, "deleted");
            return end();
        }
        // From here on folder is the open project's own path instead of the one from the
        // catalogue; the descriptor path, the file deletions and the folder removal are all built
        // from it.
        project_->ListAtOpenedFolder();
        folder = project_->JobPath();
    }
    p = std::make_shared<clsProject>(st_);
    p->JobName(name);
    p->SetJobPath(folder);
    p->SetJobID(id);
    const std::string descriptor = AddBackslash(folder) + "PROJECT.K4J";
    const std::string pdsg = Pdsg();
    // How the texts name this program: the older library quotes its name, the current
    // one adds its version.
    const bool older = st_.variant.olderDeleteMessages;
    const std::string program = older ? SingleQuote(appName_) : appName_ + " v" + appVersion_;
    const std::string title = "Delete Project";
    // Separate from result: failed decides whether a message appears, result what the caller gets.
    // "No data here" returns RETURN_USER_CANCEL yet still shows its text, while a refused lock or
    // a "No" clears failed and ends quietly.
    bool failed = true;
    [&] {
        // Without the descriptor there is no telling which programs keep data in the project, so
        // nothing is deleted.
        if (Dir1(descriptor, 0).empty()) {
            text = "Missing project file in project  " + Bracket(name) + NewLines(0) +
                   Bracket(descriptor) + NewLines(2) + SupportContactText();
            return;
        }
        std::string value;
        if (!ReadPPS(st_, "Application Data", pdsg, value, descriptor)) {
            // A descriptor without this program's key reads as "no data here".
            value.clear();
        }
        // Stops only when messages are wanted; with showMsgs false the delete goes on even if the
        // descriptor has no entry for this program.
        if (value.empty() && showMsgs) {
            text = "There is no " + program + NewLines(0) + "data associated with this project.  " +
                   Bracket(name);
            result = RETURN_USER_CANCEL;
            return;
        }
        // Only the project this program has open is locked already; any other is locked
        // now, also when no project is open.
        if (!ValidProject(project_) || !SameText(project_->JobName(), name)) {
            if (!p->LockProjectApp(pdsg)) {
                result = RETURN_USER_CANCEL;
                failed = false;
                return;
            }
        }
        if (chosen &&
            st_.host->MsgBox("Delete all " + program + " data in project " + Bracket(name) + "?",
                             vbYesNo | vbQuestion | vbDefaultButton2, "Delete Project") != vbYes) {
            result = RETURN_USER_CANCEL;
            failed = false;
            return;
        }
        SetPointer(st_, forms::vbHourglass);
        // Only files marked with bEraseFlag are removed, and the first failure stops the run. The
        // descriptor and the catalogue rows have not been touched at that point, so the project is
        // still listed.
        for (const auto& s : st_.gtAppFileSpecs)
            if (s.bEraseFlag && !DeleteFileSpec(st_, AddBackslash(folder) + s.sFileName)) return;
        if (mru_.Item(name)) {
            mru_.Remove(name);
            mru_.SaveList(st_, projectDb_, pdsg);
        }
        std::vector<std::pair<std::string, std::string>> apps;
        GetProjectAppsFromK4JFile(apps, descriptor);
        bool others = false;
        for (const auto& a : apps)
            if (UCase(a.first) != pdsg) others = true;
        const DeleteTarget target{name, folder, descriptor, pdsg, program, id, older};
        // Both helpers return true when done. On false, failed is still true and result still
        // RETURN_ERROR, so the message after the lambda is shown.
        if (others ? !DeleteProgramData(p, target, text, notice)
                   : !DeleteWholeProject(p, target, notice))
            return;
        if (!project_) ProjectNew();
        if (!notice.empty() && showMsgs) st_.host->MsgBox(notice, 64, "Delete Project");
        result = RETURN_OK;
        failed = false;
    }();
    if (failed) {
        if (text.empty()) text = "Error Deleting Project.";
        if (showMsgs) ShowErrorMessage(st_, text, 48, title);
    }
    return end();
}

// Erases the shared files, then the descriptor, then the Job row, and returns false at the first
// of these that fails. Closing the project, the lock file and the folder come after the catalogue
// is updated. p is a reference, so the reset below empties the caller's pointer too.
bool clsProjectDataServer::DeleteWholeProject(ProjectPtr& p, const DeleteTarget& t,
                                              std::string& notice) {
    for (const auto& s : st_.gtProjectFileSpecs)
        if (s.bEraseFlag && !DeleteFileSpec(st_, AddBackslash(t.folder) + s.sFileName))
            return false;
    if (!DeleteFileSpec(st_, t.descriptor)) return false;
    DbPtr db;
    if (!OpenDatabaseRetry(st_, db, projectDb_, true, false)) return false;
    bool ok = TrapInto(
        st_, [&] { db->Execute("DELETE * FROM Job WHERE lJobID = " + std::to_string(t.id)); });
    CloseDatabase(db);
    if (!ok) return false;
    // Closes the current project only if both name and path match. It has to come before the
    // reset, since p supplies the path.
    if (project_ && project_->JobName() == t.name && project_->JobPath() == p->JobPath())
        CloseProject(project_);
    // Taken while p still exists; the lock file itself is deleted only after p has been let go.
    std::string lockPath = p->LockFilePath(t.pdsg);
    p.reset();
    DeleteFileSpec(st_, lockPath);
    // A folder that cannot be removed, for instance because the user keeps other files in it, does
    // not fail the delete; it only adds to the notice.
    const bool removed = RemoveFolder(st_, t.folder, false);
    const std::string folderNotice = "However, the project folder could not be removed because " +
                                     std::string("it may contain other files or subfolders.") +
                                     NewLines(2) + "Project Folder:  " + Bracket(t.folder);
    // The older texts confirm every delete, the current ones speak up only when the folder is left
    // behind. An empty notice means no message box in DeleteProject.
    if (t.older)
        notice = "Project " + Bracket(t.name) + " has been deleted." +
                 (removed ? std::string() : NewLines(2) + folderNotice);
    else if (!removed)
        notice = t.program + " data has been deleted from project " + Bracket(t.name) + "." +
                 NewLines(2) + folderNotice;
    return true;
}

// Takes one program out of a project that others still use: its descriptor key, its file sections
// and its JobUsage row. The Job row, the shared files and the folder stay for the others. Only a
// failed descriptor write sets text; a database failure leaves it empty and gets DeleteProject's
// general message.
bool clsProjectDataServer::DeleteProgramData(const ProjectPtr& p, const DeleteTarget& t,
                                             std::string& text, std::string& notice) {
    if (!WritePPS(st_, "Application Data", t.pdsg, std::nullopt, t.descriptor)) {
        text = " Error deleting data from PROJECT.K4J.";
        return false;
    }
    // Section numbers start at 1, not 0: three file specifications remove sections 1, 2 and 3.
    for (size_t n = 1; n <= st_.gtAppFileSpecs.size(); ++n)
        profile::DeletePrivateProfileSection(FileSectionName(t.pdsg, n), t.descriptor);
    DbPtr db;
    if (!OpenDatabaseRetry(st_, db, projectDb_, true, false)) return false;
    bool ok = TrapInto(st_, [&] {
        db->Execute(
            "DELETE * FROM JobUsage WHERE lJobID = " + std::to_string(t.id) + " AND sPdsg = ?",
            {db::Value(t.pdsg)});
    });
    CloseDatabase(db);
    if (!ok) return false;
    if (project_ && project_->JobName() == t.name && project_->JobPath() == p->JobPath())
        CloseProject(project_);
    if (t.older)
        notice =
            "All " + t.program + " data has been deleted from project " + Bracket(t.name) + ".";
    return true;
}

// RETURN_OK says only that there was a current project object; what EditProject returns is not
// passed on.
eProjectReturnCode clsProjectDataServer::ProjectProperties() {
    eProjectReturnCode r = RETURN_OK;
    if (project_) {
        EditProject(project_);
    } else {
        ShowErrorMessage(st_, "No current project.", 48, "Project Properties");
        r = RETURN_ERROR;
    }
    // Covers both branches, so a current project exists afterwards even if there was none before.
    if (!project_) ProjectNew();
    return r;
}

// False means there was no valid project to edit. True means the dialog was run, not that the user
// changed anything.
bool clsProjectDataServer::EditProject(const ProjectPtr& project) {
    if (!ValidProject(project)) {
        ShowErrorMessage(st_,
                         "There is no current project.  Please open an existing project or create "
                         "a new project.",
                         48, "Project Properties");
        return false;
    }
    st_.Dialogs().EditProject(project);
    return true;
}

// Removes a project's catalogue rows only; its files and folder are not touched. Both deletes
// share one transaction, so a failure in the second does not leave the project listed without its
// usage rows. No message is shown here: the caller has to act on false.
bool clsProjectDataServer::UnlistProject(long jobId) {
    DbPtr db;
    if (!OpenDatabaseRetry(st_, db, projectDb_, true, false)) return false;
    const bool ok = TrapInto(st_, [&] {
        db->BeginTrans();
        // Usage rows go before the Job row they refer to, so none is left pointing at a missing
        // project and an enforced relation would not refuse the delete.
        db->Execute("DELETE * FROM JobUsage WHERE lJobID = ?", {db::Value(jobId)});
        db->Execute("DELETE * FROM Job WHERE lJobID = ?", {db::Value(jobId)});
        db->CommitTrans();
    });
    if (!ok) TrapInto(st_, [&] { db->Rollback(); });
    CloseDatabase(db);
    return ok;
}

}  // namespace m44::ps
