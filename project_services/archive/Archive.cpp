// The archive command: packs the saved project (its descriptor, project database and this
// program's archived data files) into one ".K4A" ZIP file.
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/forms/CommonDialog.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileGuard.h"
#include "platform/win/FileOps.h"
#include "platform/win/FolderListing.h"
#include "platform/win/WinPath.h"
#include "project_services/archive/frmArchive.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/modFiles.h"

namespace m44::ps {

namespace {

constexpr const char* kArchiveFilter =
    "M44/Quorlink Archive Files (*.K4A)|*.K4A|All Files (*.*)|*.*";

bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Writes the descriptor text as the whole file, replacing any longer earlier one.
bool WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

// The failed write's message; it says when an earlier archive of the name is still whole.
std::string WriteFailedText(const std::string& archive, bool earlier) {
    std::string msg = "Error writing archive data.  Archive file not created.";
    if (earlier && IsFile(archive))
        msg += NewLines(2) + "The earlier archive " + Bracket(archive) + " is kept as it was.";
    return msg;
}

// The archive's name asked for in the file dialog, in the installation's archive folder (made
// if missing); false when the user cancels.
bool AskArchiveName(frmArchive& host, const std::string& rootPath, const std::string& jobName,
                    std::string& dest) {
    std::string folder = AddBackslash(rootPath) + "Archives";
    if (!SameText(Dir1(folder, kAttrDirectory), "Archives")) {
        try {
            win::MkDir(folder);
        } catch (const RuntimeError&) {
            // A folder that cannot be made shows up as the archive's write error.
        }
    }
    auto& dlg = host.Dialog();
    dlg.CancelError = true;
    dlg.DefaultExt = ".K4A";
    dlg.DialogTitle = "Archive";
    dlg.FileName = jobName;
    dlg.Filter = kArchiveFilter;
    dlg.FilterIndex = 1;
    dlg.InitDir = folder;
    dlg.Flags = 2140166;
    try {
        dlg.ShowSave();
    } catch (const RuntimeError& e) {
        if (e.Number() == 32755) return false;
        throw;
    }
    dest = dlg.FileName;
    // A name with a dot of its own ("Office 2.1") still gets the extension: the
    // archive is only found again under it (the retrieval lists "*.K4A").
    const std::string last = GetLastPathComponent(dest);
    if (last.size() < 4 || !SameText(last.substr(last.size() - 4), ".K4A")) dest += ".K4A";
    return true;
}

}  // namespace

eProjectReturnCode clsProjectDataServer::ProjectArchive(std::string& sDestFile) {
    if (!ValidProject(project_)) {
        ShowErrorMessage(st_, "Error - No current project object.", 48, "Archive Project");
        return RETURN_ERROR;
    }
    sDestFile = Trim(sDestFile);
    // The archive packs the folder the project was opened from, never one a switched link
    // leads to now.
    if (!CheckOpenedFolder(project_, "archived")) return RETURN_ERROR;
    eProjectReturnCode result = RETURN_ERROR;
    if (sDestFile.empty())
        ArchiveProject(project_, result);
    else
        ArchiveProject2(project_, sDestFile, result);
    if (result == RETURN_OK || result == RETURN_USER_CANCEL) return result;
    ShowErrorMessage(st_, "", 48, "Archive Project");
    return RETURN_ERROR;
}

void clsProjectDataServer::ArchiveProject(const ProjectPtr& project, eProjectReturnCode& result) {
    std::string dest;
    ArchiveProject2(project, dest, result);
}

// The archive's completion said: the listed data files its folder lacked, and the names it
// left out as links or folders (said even by the archive without its dialogs: an archive that
// lacks a file must never pass for a whole one).
void clsProjectDataServer::SayArchived(bool interactive, const std::string& jobPath,
                                       const std::string& jobName, const std::string& archive,
                                       std::string leftOut) {
    // A data file the project's index lists and its folder lacks is not in the archive:
    // the user is told which, rather than finding out at the retrieval.
    std::string lacking;
    for (const std::string& f : MissingListedFiles(RemoveBackslash(jobPath), st_.gtAppFileSpecs))
        lacking += NewLines(0) + Bracket(AddBackslash(jobPath) + f);
    if (!lacking.empty())
        lacking = NewLines(2) +
                  "These data files are listed in the project but missing from its folder, "
                  "and are not in the archive:" +
                  lacking;
    if (!leftOut.empty()) {
        leftOut = NewLines(2) +
                  "These names of the project folder are links or folders, not the "
                  "project's own files, and are not in the archive:" +
                  leftOut;
        // Said even by the archive without its dialogs: an archive that lacks a file must
        // never pass for a whole one.
        if (!interactive)
            st_.host->MsgBox("Archive complete." + NewLines(2) + Bracket(jobName) +
                                 " has been archived to " + NewLines(0) + Bracket(archive) + "." +
                                 leftOut,
                             vbExclamation, "Archive Complete");
        lacking += leftOut;
    }
    if (interactive)
        st_.host->MsgBox("Archive complete." + NewLines(2) + Bracket(jobName) +
                             " has been archived to " + NewLines(0) + Bracket(archive) + "." +
                             lacking,
                         lacking.empty() ? vbInformation : vbExclamation, "Archive Complete");
}

// One body for both forms: `sDestFile` empty is the interactive archive (save question,
// file prompt, progress window, completion message); a given name archives silently.
void clsProjectDataServer::ArchiveProject2(const ProjectPtr& project, std::string& sDestFile,
                                           eProjectReturnCode& result) {
    const bool interactive = Trim(sDestFile).empty();
    const std::string title = "Archive Project";
    result = RETURN_ERROR;
    std::string msg;
    std::unique_ptr<frmArchive> host;
    bool showError = true;
    std::string archive;   // set once the archive's name is known
    bool earlier = false;  // an archive of that name was there before
    std::optional<win::FileStamp> made;
    [&] {
        if (!project) {
            msg = "There is no current project to archive.";
            return;
        }
        const std::string name = project->JobName();
        if (project->ProjectDirty() || appDirty_ || project->JobPath().empty() ||
            !IsAppDataRegistered(name, "")) {
            if (interactive &&
                st_.host->MsgBox("Project " + SingleQuote(name) +
                                     " must be saved in order to archive its data." + NewLines(2) +
                                     "Save Changes to " + SingleQuote(name) + "?",
                                 545, "Archive Project") != vbOK) {
                result = RETURN_USER_CANCEL;
                showError = false;
                return;
            }
            eProjectReturnCode saved = ProjectSave();
            if (saved != RETURN_OK) {
                result = saved;
                if (saved == RETURN_USER_CANCEL) showError = false;
                return;
            }
        }
        const std::string jobPath = project_->JobPath(), jobName = project_->JobName();
        if (Dir1(RemoveBackslash(jobPath), kAttrDirectory).empty()) {
            msg = "An archive of this project cannot be created.  The project path is invalid." +
                  NewLines(2) + "Project Name:  " + Bracket(jobName) + NewLines(0) +
                  "Project Path:  " + Bracket(jobPath) + NewLines(2) + SupportContactText();
            return;
        }
        host = std::make_unique<frmArchive>(*st_.host, st_);
        host->Load();
        if (Trim(sDestFile).empty()) {
            if (!AskArchiveName(*host, rootPath_, jobName, sDestFile)) {
                result = RETURN_USER_CANCEL;
                showError = false;
                return;
            }
        }
        archive = sDestFile;
        // The new archive is written beside an earlier one and takes its name only when
        // whole, so a failure (a full disk) keeps the earlier archive as it was.
        earlier = IsFile(archive);
        std::string text;
        if (!CreateProjectK4JFileAsString(project_, text)) {
            showError = false;
            return;
        }
        // Only the project's plain files go in, each by its own name: a link among them (to
        // a file or a folder outside the project) or a folder under a data file's name is
        // left out and named, so that nothing from outside the project is packed.
        win::GuardedFolder dir(win::ResolveNoCase(RemoveBackslash(jobPath)));
        std::string list, leftOut;
        auto take = [&](const std::string& pattern) {
            const auto found = win::ListFolder(dir.RealPath(), pattern);
            if (!found) return;
            for (const auto& e : *found) {
                if (dir.KindOf(e.name) == 'f')
                    list += DoubleQuote(AddBackslash(dir.RealPath()) + e.name) + " ";
                else
                    leftOut += NewLines(0) + Bracket(AddBackslash(jobPath) + e.name);
            }
        };
        take("Project.mdb");
        if (list.empty()) {
            msg =
                "An archive of this project cannot be created.  Its project database is not "
                "a plain file of the project folder." +
                NewLines(2) + Bracket(AddBackslash(jobPath) + "Project.mdb");
            return;
        }
        // A pattern that matches nothing in the project folder is passed over without a word:
        // a data file appears only once the first item of its kind is saved, so a job without
        // doors or towers simply has none to archive.
        for (const auto& s : st_.gtAppFileSpecs)
            if (s.bArchiveFlag) take(s.sFileName);
        if (interactive) {
            host->ProgressCaption("Archiving...");
            host->Title("Archiving to " + archive + " ...");
            host->ShowProgress();
        }
        if (!text.empty()) {
            std::string k4j = AddBackslash(project_->WorkingJobPath()) + "PROJECT.K4J";
            if (!WriteTextFile(k4j, text)) {
                msg = WriteFailedText(archive, earlier);
                return;
            }
            list = DoubleQuote(k4j) + " " + list;
        }
        if (!host->ZipFiles(archive, list, false, true)) {
            msg = WriteFailedText(archive, earlier);
            return;
        }
        made = win::StampOfFile(archive);  // this run's archive, recorded as it took its name
        host->Hide();
        host->Unload();
        host.reset();
        SayArchived(interactive, jobPath, jobName, archive, leftOut);
        result = RETURN_OK;
        showError = false;
    }();
    // An archive this run made goes again after a failure; an earlier one stays as it was.
    if (result != RETURN_OK && made && !earlier)
        (void)win::GuardedRemove(archive, win::WriteProof::SameFile(*made));
    if (result != RETURN_OK && showError) ShowErrorMessage(st_, msg, 16, title);
    if (host && host->IsLoaded()) {
        host->Hide();
        host->Unload();
    }
}

}  // namespace m44::ps
