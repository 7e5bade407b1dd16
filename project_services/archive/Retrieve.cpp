// Archive retrieval: reads an archive's descriptor, shows what it holds (interactive
// form), and brings this program's archived data files into the current project's work
// folder. The data files are first extracted into a private staging folder and checked;
// only then is the work folder changed, so a bad archive leaves the project as it was.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/db/Engine.h"
#include "platform/forms/CommonDialog.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileGuard.h"
#include "platform/win/FileInfo.h"
#include "platform/win/FileOps.h"
#include "platform/win/FolderListing.h"
#include "platform/win/TempFiles.h"
#include "platform/win/WinPath.h"
#include "platform/zip/FilePatterns.h"
#include "platform/zip/ZipReader.h"
#include "project_services/archive/frmArchive.h"
#include "project_services/archive/frmProject.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/modFiles.h"
#include "project_services/modProject.h"

namespace m44::ps {

namespace {

namespace fs = std::filesystem;

constexpr const char* kArchiveVersion = "AR002";

// What an archive's descriptor says.
struct ArchiveInfo {
    std::string version;
    ProjectPtr project;
    std::vector<FileSpecType> specs;
    std::vector<std::pair<std::string, std::string>> apps;
};

// Removes the retrieval's own temporary copy when it is still the very file the retrieval
// recorded (its stamp, taken as it made and as it wrote it), ignoring failures (clean-up
// only): a file put under its name since is someone else's and stays.
void RemoveOwnCopy(const std::string& path, const std::optional<win::FileStamp>& made) {
    if (path.empty() || !made) return;
    (void)win::GuardedRemove(path, win::WriteProof::SameFile(*made));
}

// Checks the whole archive before anything is read from it: it must list cleanly (a
// truncated or damaged file does not), and no entry may carry a path that could leave
// the folder it is extracted into, be a link, or share its file name with another entry.
bool CheckArchiveEntries(const std::string& archive, std::string& msg) {
    if (!FileExists(archive)) return true;  // the extraction reports a missing archive
    std::vector<zip::ZipEntryInfo> entries;
    zip::ZipResult r = zip::ListEntries(archive, entries);
    if (!r.ok()) {
        msg =
            "The archive cannot be read:  " + ZipErrorText(r.code) + NewLines(0) + Bracket(archive);
        return false;
    }
    std::set<std::string> names;
    for (const auto& e : entries) {
        if (e.isDirectory) continue;
        if (!zip::IsSafeEntryName(e.name) || e.isSymlink ||
            !names.insert(UCase(std::string(zip::EntryBaseName(e.name)))).second) {
            msg = "The archive holds an entry that may not be extracted:  " + Bracket(e.name);
            return false;
        }
    }
    return true;
}

// The application line of the contents dialog: "HVAC Design v4.2" for "QZT42".
std::string AppLine(const std::string& pdsg, const std::string& name) {
    std::string line = name;
    if (!name.empty() && !std::isdigit(static_cast<unsigned char>(name.back())) && pdsg.size() >= 2)
        line += std::string(" v") + pdsg[pdsg.size() - 2] + "." + pdsg[pdsg.size() - 1];
    return line;
}

}  // namespace

eProjectReturnCode clsProjectDataServer::ProjectRetrieve(std::string sArchiveFile, bool bShowMsgs) {
    eProjectReturnCode result = RETURN_ERROR;
    workTouched_ = false;
    if (!ValidProject(project_)) {
        ShowErrorMessage(st_, "No current project.", 48, "Retrieve Project");
    } else {
        eProjectReturnCode r = PromptToSaveAndContinue();
        if (r == RETURN_USER_CANCEL) {
            result = r;
        } else if (r != RETURN_OK) {
            ShowErrorMessage(st_, "", 48, "Retrieve Project");
        } else {
            if (tags_) tags_->CloseTagDatabase();
            sArchiveFile = Trim(sArchiveFile);
            if (sArchiveFile.empty())
                RetrieveProject(project_, result);
            else
                RetrieveProject2(project_, sArchiveFile, bShowMsgs, result);
            if (result == RETURN_OK) {
                if (HasStyle(TAG_SUPPORT) && tags_ && !tags_->ResetTagType(defTagType_)) {
                    ShowErrorMessage(st_, "", 48, "Retrieve Project");
                    result = RETURN_ERROR;
                }
            } else if (result != RETURN_USER_CANCEL) {
                // The project's own files are put back only when the retrieval had begun
                // to change the work folder; before that it is still exactly as it was
                // (an untitled project would otherwise be replaced by a new one).
                if (workTouched_) RestoreCurrentProject();
                st_.ClearError();
                result = RETURN_ERROR;
            }
            // The tag collections were emptied when the tag database was closed; a
            // retrieval that did not happen gives the program its tags back.
            if (result != RETURN_OK && HasStyle(TAG_SUPPORT) && tags_ && ValidProject(project_)) {
                tags_->ResetTagType(defTagType_);
                st_.ClearError();
            }
        }
    }
    if (!project_) ProjectNew();
    SetPointer(st_, forms::vbDefault);
    return result;
}

// The steps both retrievals share, from the archive's name to the installed files.
// `dlg` is the contents dialog of the interactive form (null when silent). Returns the
// result; `msg` holds the failure text for the caller's error box.
namespace {

struct RetrieveRun {
    clsProjectDataServer& pds;
    LibraryState& st;
    frmArchive& host;
    bool showMsgs;
    std::string tempCopy;
    std::optional<win::FileStamp> tempStamp;  // the copy as this run made and wrote it
    ArchiveInfo info;
    std::string msg;

    // Extracts and reads the descriptor into `info`.
    bool ReadDescriptor(const std::string& archive) {
        if (!CheckArchiveEntries(archive, msg)) return false;
        const ProjectPtr& project = pds.Project();
        std::string folder = RemoveBackslash(project->WorkingJobPath());
        if (folder.empty()) folder = RemoveBackslash(st.TempFolder());
        tempCopy = folder.empty() ? std::string() : pds.GetTempPathAndFileName(folder);
        if (tempCopy.empty()) {
            msg = "Temporary Project file could not be created.";
            return false;
        }
        tempStamp = win::StampOfFile(tempCopy);
        host.RenameFile(tempCopy);
        bool ok = host.UnzipFiles(archive, project->WorkingJobPath(), "PROJECT.K4J", showMsgs);
        host.RenameFile("");
        if (!ok) return false;
        tempStamp = win::StampOfFile(tempCopy);
        std::string version;
        if (!ReadPPS(st, "Project", "Master Archive Version", version, tempCopy) ||
            Trim(version).empty()) {
            msg = "Unable to determine archive version.";
            return false;
        }
        if (!SameText(version, kArchiveVersion)) {
            msg = "Invalid master archive version.   " + Bracket(version) + "\r\n" +
                  "Master archive version must be:  " + Bracket(kArchiveVersion);
            return false;
        }
        info.version = Trim(version);
        info.project = std::make_shared<clsProject>(st);
        return pds.GetProjectPropertiesFromK4JFile(info.project, tempCopy) &&
               pds.GetProjectFileSpecsFromK4JFile(pds.Pdsg(), info.specs, tempCopy) &&
               pds.GetProjectAppsFromK4JFile(info.apps, tempCopy);
    }

    bool HoldsThisProgram() const {
        return std::any_of(info.apps.begin(), info.apps.end(),
                           [&](const auto& a) { return UCase(a.first) == pds.Pdsg(); });
    }

    // Extracts this program's files into a private staging folder, checks them, then
    // replaces the work folder's files with them (the one sweep of a work folder: the
    // program's own files go, anything else stays).
    bool Install(const std::string& archive, bool& touched) {
        const std::string work = pds.Project()->WorkingJobPath();
        std::string staging;
        win::FileStamp made;
        try {
            // Staging folders of retrievals killed before they removed theirs go first.
            win::RemoveDeadProcessTempFolders("m44k-retrieve-");
            staging = win::MakeProcessTempFolder("m44k-retrieve-", &made);
        } catch (const RuntimeError& e) {
            st.Trapped(e);
            return false;
        }
        // The staging folder goes by the record of its making, not by its name.
        struct Cleanup {
            std::string path;
            win::FileStamp made;
            ~Cleanup() {
                if (!path.empty()) win::RemoveProcessTempFolder(path, made);
            }
        } cleanup{staging, made};
        if (!host.UnzipFiles(archive, staging, DoubleQuote(pds.Pdsg() + "*.*"), showMsgs))
            return false;
        // A database the archive holds in WAL mode is made one of a rollback journal first,
        // as a save stages it: read as it is, the check's read-only reads would leave -wal
        // and -shm files here, and the copy below would carry them into the work folder.
        // The journal an archive holds beside a database is judged first, as at every open:
        // the switch's writable open would have SQLite play any, another database's too.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(staging, ec)) {
            if (!e.is_regular_file(ec)) continue;
            const std::string file = e.path().string();
            if (JudgeJournal(file, file + "-journal") == JournalVerdict::Foreign) {
                ShowErrorMessage(st,
                                 "Project data was not retrieved.  The archive holds, beside one "
                                 "of its files, a journal that is not of a change to it:" +
                                     NewLines(1) + Bracket(e.path().filename().string()) +
                                     NewLines(1) + Bracket(archive) + NewLines(1) +
                                     "Played back, it would damage the file.  Retrieve the "
                                     "project from another archive of it, or archive the project "
                                     "again from its folder.",
                                 16, "Retrieve Project");
                return false;
            }
            if (!RollBackHotJournal(st, file)) return false;
            if (!db::UseRollbackJournal(file)) {
                ShowErrorMessage(st,
                                 "Project data was not retrieved.  A file of the archive could "
                                 "not be read:" +
                                     NewLines(1) + Bracket(e.path().filename().string()) +
                                     NewLines(1) + Bracket(archive),
                                 16, "Retrieve Project");
                return false;
            }
        }
        if (!pds.VerifyProjectData(info.project->JobName(), staging, info.specs, archive))
            return false;

        touched = true;
        std::string why;
        if (!pds.SweepWorkFolder(work, why)) {
            ShowErrorMessage(st, why, 16, "Retrieve Project");
            return false;
        }
        if (!pds.CopyNewAppFilesToWorkArea(work)) return false;
        pds.AppDirty(true);
        try {
            for (const auto& e : fs::directory_iterator(staging)) {
                if (!e.is_regular_file()) continue;
                // The archive's name for a file wins over the letter case of a fresh copy.
                std::string name = e.path().filename().string();
                std::string existing = Dir1(AddBackslash(work) + name, 0);
                if (!existing.empty() && existing != name) {
                    win::GuardedFolder into(RemoveBackslash(work), win::FolderIs::Own);
                    const std::optional<win::WriteProof> own = pds.WorkFileProof(into, existing);
                    const win::GuardResult r =
                        own ? into.Remove(existing, *own)
                            : win::GuardResult{false, EPERM, AddBackslash(work) + existing,
                                               AddBackslash(work) + existing +
                                                   " was left as it is: it is not among the "
                                                   "program's files of the work folder."};
                    if (!r)
                        Raise(r.error == ELOOP ? errPathFileAccess : errPermissionDenied, r.message,
                              "Retrieve Project");
                }
                win::CopyFile(e.path().string(), AddBackslash(work) + name, true);
            }
        } catch (const RuntimeError& e) {
            st.Trapped(e);
            return false;
        }
        return true;
    }

    void TakeOverProperties() {
        clsProject& p = *pds.Project();
        if (!p.JobPath().empty()) return;
        pds.AppDirty(true);
        if (!info.project) return;
        p.ProjectDirty(true);
        p.JobName(info.project->JobName());
        p.JobNumber(info.project->JobNumber());
        p.JobDate(info.project->JobDate());
        p.ContactName(info.project->ContactName());
        p.ContactType(info.project->ContactType());
        p.SalesPerson(info.project->SalesPerson());
        p.SetLastModified(info.project->LastModified());
        p.Notes(info.project->Notes());
    }

    ~RetrieveRun() { RemoveOwnCopy(tempCopy, tempStamp); }
};

}  // namespace

void clsProjectDataServer::RetrieveProject(const ProjectPtr& project, eProjectReturnCode& result) {
    result = RETURN_ERROR;
    if (!project) {
        ShowErrorMessage(st_, "Project data was not retrieved.  Error - No current project object.",
                         48, "Retrieve Project");
        return;
    }
    frmArchive host(*st_.host, st_);
    frmProject dlg(*st_.host, st_);
    host.Load();
    dlg.Load();
    RetrieveRun run{*this, st_, host, true, {}, {}, {}, {}};
    bool failed = true;
    std::string archive;
    [&] {
        for (;;) {
            auto& cd = host.Dialog();
            cd.CancelError = true;
            cd.DefaultExt = ".K4A";
            cd.DialogTitle = "Retrieve";
            cd.FileName.clear();
            cd.Filter = "M44/Quorlink Archive Files (*.K4A)|*.K4A|All Files (*.*)|*.*";
            cd.FilterIndex = 1;
            cd.Flags = 2134020;
            cd.InitDir = AddBackslash(rootPath_) + "Archives";
            try {
                cd.ShowOpen();
            } catch (const RuntimeError& e) {
                if (e.Number() != 32755) throw;
                result = RETURN_USER_CANCEL;
                failed = false;
                return;
            }
            archive = cd.FileName;
            if (!run.ReadDescriptor(archive)) return;
            dlg.SetCaption("Retrieve");
            dlg.EnablePage(1, true);
            dlg.EnablePage(2, true);
            dlg.ClearApps();
            for (const auto& a : run.info.apps)
                dlg.AddApp(
                    st_.variant.olderRetrieveMessages ? a.second : AppLine(a.first, a.second),
                    a.first);
            dlg.MasterArchiveVersion(run.info.version);
            dlg.ArchiveCreated(GetFileTimeText(archive, 2));
            dlg.ArchiveModified(GetFileTimeText(archive, 3));
            dlg.Project(run.info.project);
            dlg.LoadProjectInfo();
            dlg.Show(forms::vbModal);
            if (dlg.Action() == frmProject::actBrowse) {
                RemoveOwnCopy(run.tempCopy, run.tempStamp);
                run.tempCopy.clear();
                run.tempStamp.reset();
                continue;
            }
            if (dlg.Action() != frmProject::actRetrieve) {
                result = RETURN_USER_CANCEL;
                failed = false;
                return;
            }
            break;
        }
        SetPointer(st_, forms::vbHourglass);
        if (!st_.variant.olderRetrieveMessages && !run.HoldsThisProgram()) {
            st_.host->MsgBox("No data has not been retrieved.\r\n\r\n" + appName_ + " v" +
                                 appVersion_ + " data does not exist in this archive.",
                             vbExclamation, "Retrieve");
            failed = false;
            return;
        }
        if (dlg.IsLoaded()) {
            dlg.Hide();
            dlg.Unload();
        }
        host.ProgressCaption("Retrieving...");
        host.Title("Retrieving from " + archive + " ...");
        host.ShowProgress();
        if (!run.Install(archive, workTouched_)) return;
        run.TakeOverProperties();
        host.Hide();
        host.Unload();
        st_.ClearError();
        SetPointer(st_, forms::vbDefault);
        st_.host->MsgBox(
            st_.variant.olderRetrieveMessages
                ? SingleQuote(appName_) + " data in file " +
                      Bracket(GetLastPathComponent(archive)) + " has been successfully retrieved."
                : appName_ + " v" + appVersion_ + " data has been successfully retrieved.",
            vbInformation, "Retrieve");
        result = RETURN_OK;
        failed = false;
    }();
    if (failed)
        ShowErrorMessage(st_, "Project data was not retrieved.  " + run.msg, 48,
                         "Retrieve Project");
    if (dlg.IsLoaded()) dlg.Unload();
    if (host.IsLoaded()) host.Unload();
    SetPointer(st_, forms::vbDefault);
}

void clsProjectDataServer::RetrieveProject2(const ProjectPtr& project, const std::string& archive,
                                            bool showMsgs, eProjectReturnCode& result) {
    result = RETURN_ERROR;
    frmArchive host(*st_.host, st_);
    host.Load();
    RetrieveRun run{*this, st_, host, showMsgs, {}, {}, {}, {}};
    bool ok = [&] {
        if (!project) {
            run.msg = "Invalid Project object.";
            return false;
        }
        if (!run.ReadDescriptor(archive)) return false;
        if (!run.HoldsThisProgram()) {
            run.msg = appName_ + " v" + appVersion_ + " data does not exist in this archive.";
            return false;
        }
        if (!run.Install(archive, workTouched_)) return false;
        run.TakeOverProperties();
        return true;
    }();
    if (host.IsLoaded()) host.Unload();
    if (ok) {
        st_.ClearError();
        if (showMsgs)
            st_.host->MsgBox(
                appName_ + " v" + appVersion_ + " data has been successfully retrieved.",
                vbInformation, "Retrieve");
        result = RETURN_OK;
    } else if (showMsgs) {
        ShowErrorMessage(st_, "No Project data was retrieved.\r\n" + run.msg, 48,
                         "Retrieve Project");
    }
    SetPointer(st_, forms::vbDefault);
}

}  // namespace m44::ps
