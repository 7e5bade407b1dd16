// Work folders and new projects: where a program keeps the open copy of its data files,
// how a new untitled project is made, and how a work folder is removed safely.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/forms/UiHost.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileGuard.h"
#include "platform/win/FileInfo.h"
#include "platform/win/FileOps.h"
#include "platform/win/FolderListing.h"
#include "platform/win/Wildcard.h"
#include "platform/win/WinPath.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/modFiles.h"

namespace m44::ps {

void clsProjectDataServer::SweepKilledWorkFolders(const std::string& ownFolder) {
    namespace fs = std::filesystem;
    const fs::path own(ownFolder);
    const fs::path base = own.parent_path();
    std::error_code ec;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Only a folder as this program names its own ("work-" and a process number), not
        // a link, and not this process's.
        if (!name.starts_with("work-") || name.size() == 5 ||
            name.find_first_not_of("0123456789", 5) != std::string::npos || it->path() == own ||
            !it->is_directory(ec) || it->is_symlink(ec))
            continue;
        const long pid = std::strtol(name.c_str() + 5, nullptr, 10);
        const std::string folder = it->path().string();
        const std::string markPath = win::CombinePath(folder, LibraryState::kWorkFolderMark);
        std::string mark;
        {
            if (!fs::is_regular_file(fs::symlink_status(markPath, ec))) continue;
            std::ifstream in(markPath, std::ios::binary);
            mark.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // The mark must be of that very process, and the process gone (or its number taken
        // by another since): otherwise the folder is in use, or not this program's.
        if (!mark.starts_with("pid " + std::to_string(pid) + " start ") ||
            mark == LibraryState::WorkFolderMark(pid))
            continue;
        // In its work folders ("~" and a program's designation), the files of this
        // program's data-file patterns and the temporaries of its copies; anything else,
        // a link among them, is left where it is, and so is the folder around it.
        for (fs::directory_iterator w(folder, ec), wend; !ec && w != wend; w.increment(ec)) {
            const std::string sub = w->path().filename().string();
            if (!sub.starts_with("~") || w->is_symlink(ec) || !w->is_directory(ec)) continue;
            win::GuardedFolder guard(w->path().string(), win::FolderIs::Own);
            (void)guard.SweepOwn(OwnProjectFiles());
            ::rmdir(w->path().c_str());  // only when nothing else was in it
        }
        win::GuardedFolder top(folder, win::FolderIs::Own);
        std::size_t left = 0;
        for (fs::directory_iterator f(folder, ec), fend; !ec && f != fend; f.increment(ec)) ++left;
        if (left == 1 &&
            top.Remove(LibraryState::kWorkFolderMark, win::WriteProof::SameBytes(mark)))
            ::rmdir(folder.c_str());
    }
}

eProjectReturnCode clsProjectDataServer::ProjectNew() {
    eProjectReturnCode r = PromptToSaveAndContinue();
    if (r != RETURN_OK) return r;
    ProjectPtr fresh = NewProject();
    if (!ValidProject(fresh)) {
        ShowErrorMessage(st_, "", 48, "New Project");
        return RETURN_ERROR;
    }
    if (ValidProject(project_)) CloseProject(project_);
    st_.host->DoEvents();
    project_ = fresh;
    lastSaved_.clear();
    if (HasStyle(TAG_SUPPORT) && tags_) tags_->NewFirstTag(defTagType_);
    project_->ProjectDirty(false);
    appDirty_ = false;
    return RETURN_OK;
}

ProjectPtr clsProjectDataServer::NewProject() {
    HourglassScope wait(st_);
    auto fresh = std::make_shared<clsProject>(st_);
    if (ValidProject(project_) && project_->JobPath().empty()) CloseProject(project_);
    std::string work = GetWorkingProjectPath("");
    std::string text;
    if (!work.empty()) {
        fresh->SetWorkingJobPath(work);
        if (CopyNewAppFilesToWorkArea(work)) {
            SetPointer(st_, forms::vbDefault);
            return fresh;
        }
        text = "Error creating application file(s) in project work area.";
    }
    fresh.reset();
    SetPointer(st_, forms::vbDefault);
    ShowErrorMessage(st_, text, 48, "New Project");
    return nullptr;
}

std::string clsProjectDataServer::GetWorkingProjectPath(const std::string& projectFolder) {
    std::string text, work;
    bool ok = false;
    [&] {
        if (Trim(projectFolder).empty()) {
            std::string temp;
            try {
                temp = st_.TempFolder();
            } catch (const RuntimeError&) {
                // No temporary folder: `temp` stays empty and the message below tells the user.
            }
            if (temp.empty()) {
                text = "Error creating project work area.  Windows Temp path was not found.";
                return;
            }
            if (temp.size() > st_.maxTempPathLength) {
                text =
                    "ERROR - Could not create the new project work area because the Windows Temp "
                    "path was too long.";
                return;
            }
            if (st_.tempFolderOverride.empty()) SweepKilledWorkFolders(temp);
            work = AddBackslash(temp) + ProjectWorkFolderName();
        } else {
            if (Dir1(RemoveBackslash(projectFolder), kAttrDirectory).empty()) {
                text = "Project folder not found." + NewLines(1) + Bracket(projectFolder);
                return;
            }
            work = AddBackslash(win::ResolveNoCase(RemoveBackslash(projectFolder))) +
                   ProjectWorkFolderName();
        }
        if (!FileExists(work)) {
            try {
                win::MkDir(work);
            } catch (const RuntimeError& e) {
                if (!win::FolderExists(work)) {
                    st_.Trapped(e);
                    return;
                }
            }
        } else {
            if (!SameText(Dir1(work, kAttrDirectory), ProjectWorkFolderName()) ||
                !win::FolderExists(work)) {
                text =
                    "Cannot open this project because the project work folder could not be "
                    "initialized." +
                    NewLines(1) +
                    "A file with the same name as the work folder already exists:  " + NewLines(0) +
                    Bracket(work);
                return;
            }
            // A work folder that is a link leads to someone else's files: nothing in it is
            // touched, and the project is not opened.
            std::string why;
            if (!SweepWorkFolder(work, why)) {
                text =
                    "Cannot open this project because the project work folder could not be "
                    "initialized." +
                    NewLines(1) + why;
                return;
            }
        }
        ok = true;
    }();
    if (ok) return work;
    ShowErrorMessage(st_, text, 16, "New Project");
    return {};
}

std::optional<win::WriteProof> clsProjectDataServer::WorkFileProof(const win::GuardedFolder& work,
                                                                   const std::string& name) {
    // The untitled work folder lies in the run's own private temporary folder, made by this
    // run for this user and process only (the record of its making checked): everything in
    // it is the program's, each file acted on as it stands now. A project folder's work
    // folder holds the copies of the project's files by the names of its data-file list;
    // anything else a user put there stays.
    if (st_.InOwnTempFolder(work.Path())) {
        const std::optional<win::FileStamp> now = work.StampOf(name);
        if (!now) return std::nullopt;
        return win::WriteProof::SameFile(*now);
    }
    win::WriteProof listed = OwnProjectFiles();
    if (listed.Names(name)) return listed;
    // A copy's journal goes with the copy: the copy is made again from the project, and a
    // journal a program cut short left beside the old one would be played back onto the
    // fresh copy, pages of the old copy in the project's saved database.
    std::vector<std::string> journals;
    for (const std::string& n : listed.names())
        for (const char* suffix : {"-journal", "-wal", "-shm"}) journals.push_back(n + suffix);
    win::WriteProof ofCopies = win::WriteProof::ListedIn(
        "the journals of the project's data-file list", std::move(journals));
    if (ofCopies.Names(name)) return ofCopies;
    return std::nullopt;
}

bool clsProjectDataServer::SweepWorkFolder(const std::string& work, std::string& why) {
    win::GuardedFolder guard(win::ResolveNoCase(RemoveBackslash(work)), win::FolderIs::Own);
    if (!guard.IsOpen()) {
        why = guard.Message();
        return false;
    }
    // A file that cannot be removed (a link or a folder under a data file's name) stays; the
    // copies into the folder then refuse to write through it.
    (void)guard.SweepJournals();
    (void)guard.Sweep([&](const std::string& name) { return WorkFileProof(guard, name); });
    return true;
}

bool clsProjectDataServer::CopyNewAppFilesToWorkArea(const std::string& workFolder) {
    copied_.clear();
    std::string program = AddBackslash(appExePath_), work = AddBackslash(workFolder);
    std::string text;
    bool ok = true;
    for (const auto& s : st_.gtAppFileSpecs) {
        if (!s.bRequiredFlag || s.nCreateMethod != 1) continue;
        std::string source = program + s.sSourceFileName, dest = work + s.sFileName;
        ok = false;
        if (Dir1(source, 0).empty()) {
            text = "Error:  The following application file is missing." + NewLines(1) +
                   Bracket(source) + NewLines(1) + SupportContactText();
            break;
        }
        if (!bFileCopy(st_, source, dest)) break;
        if (!SameText(Dir1(dest, 0), s.sFileName)) {
            text =
                "Error:  The following new application file could not be created:" + NewLines(1) +
                Bracket(dest) + NewLines(1) + SupportContactText();
            break;
        }
        if (!FileExists(dest)) {
            text = "Could not copy an application file to work area.\r\nFile:  " + Bracket(dest);
            break;
        }
        if (!SetNormalAttributes(st_, dest)) break;
        ok = true;
    }
    if (ok) return true;
    ShowErrorMessage(st_, text, 16, "New Project");
    return false;
}

bool clsProjectDataServer::CopyExistingAppFiles(const std::string& sourceFolder,
                                                const std::string& destFolder) {
    HourglassScope wait(st_);
    if (tags_) tags_->CloseTagDatabase();
    // One journal for the copies into the work folder. The folder is swept at every open
    // and close and filled again from the project: a copy's bytes and the folder's names
    // need not outlive a crash of the machine; the journal's rows, which prove the copies'
    // fresh names the program's to that sweep, are flushed.
    win::GuardedFolder work(win::ResolveNoCase(RemoveBackslash(destFolder)), win::FolderIs::Own);
    win::StageJournal journal(work);
    const win::CopyOperation copies{journal, false};
    // Each copy's stamps, so that the open's judging can tell the work copies hold the very
    // bytes an earlier open proved (items::ProvedOpen).
    copied_.clear();
    const bool ownSave =
        !savedFolder_.empty() && savedFolder_ == win::ResolveNoCase(RemoveBackslash(sourceFolder));
    for (const auto& s : st_.gtAppFileSpecs) {
        if (!CopyFileSpec(st_, s.sFileName, sourceFolder, destFolder, s.bRequiredFlag, &copies,
                          &copied_, ownSave ? &saved_ : nullptr)) {
            copied_.clear();
            ShowErrorMessage(st_, "", 48, "Open Project");
            st_.ClearError();
            return false;
        }
        // Remember which files are this program's, so that the deleted-file sync of a save
        // never touches a file the program did not copy itself.
        win::ListOptions opt;
        opt.kinds = win::ListKinds::Files;
        if (auto list = win::ListFolder(win::ResolveNoCase(RemoveBackslash(sourceFolder)),
                                        s.sFileName, opt))
            for (const auto& e : *list) {
                std::string u = UCase(e.name);
                if (std::find(lastSaved_.begin(), lastSaved_.end(), u) == lastSaved_.end())
                    lastSaved_.push_back(u);
            }
    }
    return true;
}

bool clsProjectDataServer::CopyNewLocalProjectRoFile(const std::string& projectFolder) {
    std::string dest = AddBackslash(projectFolder) + "Project.mdb";
    bool ok = bFileCopy(st_, ProjectTemplateFile(), dest) && SetNormalAttributes(st_, dest);
    if (ok && HasStyle(PROJECT_SUPPORT)) ok = VerifyDataStructure(dest);
    if (!ok) ShowErrorMessage(st_, "", 16, "New Project");
    return ok;
}

bool clsProjectDataServer::DeleteWorkFolder(const std::string& workFolder,
                                            const clsProject* owner) {
    if (workFolder.empty()) return false;
    std::string folder = RemoveBackslash(workFolder);
    if (Dir1(folder, kAttrDirectory).empty()) return true;
    // A work folder beside a project's lock that a live holder other than this project has
    // is that holder's (another copy of the program has the project open): it stays whole.
    // So does one outside the folder this project was opened from.
    const std::string beside = win::ParentFolder(folder);
    const std::string lock = win::CombinePath(beside, "~" + Pdsg() + ".PLF");
    if (win::LockFile::IsInUse(lock) && !(owner && owner->HoldsLockFile(lock))) return true;
    if (owner && owner->OpenedFolder().Held() && !owner->OpenedFolder().Leads(beside)) return true;
    if (!SameText(GetLastPathComponent(folder), ProjectWorkFolderName())) {
        ShowErrorMessage(st_,
                         "Attempting to delete an invalid folder.  The following folder is not a "
                         "project work folder." +
                             NewLines(0) + Bracket(AddBackslash(folder)),
                         16, "Close Project");
        return false;
    }
    // A work folder that is a link is left whole: its files are not the program's.
    std::string why;
    if (!SweepWorkFolder(folder, why)) {
        ShowErrorMessage(st_, why, 16, "Close Project");
        return false;
    }
    RemoveFolder(st_, folder, false);
    return true;
}

}  // namespace m44::ps
