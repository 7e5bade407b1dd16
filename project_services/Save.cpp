// Saving projects: save, save under a new name (with its prompts), the properties row,
// and the removal of data files that were deleted in the work folder since the last save.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>

#include "platform/db/Engine.h"
#include "platform/db/Schema.h"
#include "platform/db/Types.h"
#include "platform/forms/UiHost.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileGuard.h"
#include "platform/win/FileOps.h"
#include "platform/win/FolderListing.h"
#include "platform/win/LockFile.h"
#include "platform/win/Wildcard.h"
#include "platform/win/WinPath.h"
#include "project_services/IProjectDialogs.h"
#include "project_services/NameRules.h"
#include "project_services/ProjectFileSave.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/modFiles.h"

namespace m44::ps {

namespace {
// The longest short-form project path the catalogue accepts (with its terminating zero).
constexpr size_t kMaxShortPath = 237;

// A Save As keeps this marker in the chosen folder while it runs: its first line, a token of
// its own, the names the folder held before (never its own to take out), and every file it
// wrote there itself with the stamp the file had then. A later Save As into the folder takes
// out only a file whose stamp is still the one recorded: a file the save replaced since (the
// project saved whole), a copied folder (other files) and a marker without a token prove
// nothing, and nothing is taken out on their word.
constexpr std::string_view kSaveAsMagic = "M44 save as";

struct SaveAsMarker {
    std::string token;
    std::vector<std::string> before;
    std::vector<std::pair<std::string, win::FileStamp>> wrote;
};

std::string NewToken() {
    std::random_device rd;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x%08x%08x%08x", rd(), rd(), rd(), rd());
    return buf;
}

std::string MarkerText(const SaveAsMarker& m) {
    std::string t = std::string(kSaveAsMagic) + "\ntoken " + m.token + "\n";
    for (const std::string& n : m.before) t += "before " + n + "\n";
    for (const auto& [n, s] : m.wrote)
        t += "wrote " + n + "\t" + std::to_string(s.device) + " " + std::to_string(s.inode) + " " +
             std::to_string(s.size) + " " + std::to_string(s.mtimeSec) + " " +
             std::to_string(s.mtimeNsec) + "\n";
    return t + "end\n";
}

// Reads a marker; nothing when it is not one whole marker with its token.
std::optional<SaveAsMarker> ReadMarker(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != kSaveAsMagic) return std::nullopt;
    SaveAsMarker m;
    if (!std::getline(in, line) || !line.starts_with("token ") || line.size() < 6 + 16)
        return std::nullopt;
    m.token = line.substr(6);
    bool ended = false;
    while (std::getline(in, line)) {
        if (line == "end") {
            ended = true;
            break;
        }
        if (line.starts_with("before ")) {
            m.before.push_back(line.substr(7));
        } else if (line.starts_with("wrote ")) {
            const size_t tab = line.find('\t');
            if (tab == std::string::npos) return std::nullopt;
            win::FileStamp st;
            unsigned long long dev = 0, ino = 0;
            long long size = 0, sec = 0, nsec = 0;
            if (std::sscanf(line.c_str() + tab + 1, "%llu %llu %lld %lld %lld", &dev, &ino, &size,
                            &sec, &nsec) != 5)
                return std::nullopt;
            st.device = dev;
            st.inode = ino;
            st.size = size;
            st.mtimeSec = sec;
            st.mtimeNsec = nsec;
            m.wrote.emplace_back(line.substr(6, tab - 6), st);
        } else {
            return std::nullopt;
        }
    }
    if (!ended) return std::nullopt;
    return m;
}

// Writes the marker whole in place of the one before (a kill leaves the old or the new);
// errno on failure.
int WriteMarker(const std::string& chosen, const std::string& pdsg, const SaveAsMarker& m) {
    // Through the one staged writer: a write cut short leaves only a staged name, which the
    // sweeps know.
    const win::GuardResult r =
        win::WriteFileWhole(win::CombinePath(chosen, SaveAsMarkerName(pdsg)), MarkerText(m));
    return r.done ? 0 : r.error ? r.error : EIO;
}

// A full disk said as one, naming the disk of `where`; empty for any other error.
std::string DiskFullText(int error, const std::string& where) {
    if (error != ENOSPC && error != EDQUOT && error != EFBIG) return {};
    return "Disk full: the disk " + Bracket(DiskOf(where)) + " has no room left.";
}

// What a Save As says when it could not record its marker's name in `chosen` (`error`): a
// file standing under the marker's name is the user's (a killed Save As's own marker was
// taken out before), named with what to do.
std::string MarkerFailureText(int error, const std::string& chosen, const std::string& pdsg) {
    const std::string head = "The project could not be saved in the chosen folder." + NewLines(0) +
                             Bracket(chosen) + NewLines(1);
    if (error == EEXIST)
        return head +
               "A file stands under the name a Save As keeps its own record under:" + NewLines(0) +
               Bracket(win::CombinePath(chosen, SaveAsMarkerName(pdsg))) + NewLines(1) +
               "It is not the program's, and it is left as it is.  Move or rename it, then save "
               "again.";
    const std::string full = DiskFullText(error, chosen);
    return head +
           (full.empty() ? ApiErrorText(error) : full + "  Free room on it, then save again.");
}

// Records in the marker that the Save As wrote `name` (as it stands now); errno when the
// marker could not be written again (the record in `m` is kept all the same).
int MarkWritten(const std::string& chosen, const std::string& pdsg, SaveAsMarker& m,
                const std::string& name) {
    const auto stamp = win::StampOfFile(win::CombinePath(chosen, name));
    if (!stamp) return 0;  // nothing there: nothing to take out later
    m.wrote.emplace_back(name, *stamp);
    return WriteMarker(chosen, pdsg, m);
}

// Takes out, each by its stamp, the files `m` records this Save As wrote, as this run holds
// the record: a full disk that kept the marker from being written again leaves them proven
// all the same. A save that was committed is finished by the next open, not taken out.
void TakeOutWritten(const std::string& chosen, const std::string& pdsg, const SaveAsMarker& m) {
    win::GuardedFolder dir(chosen);
    if (dir.KindOf(".~" + pdsg + "save.manifest") != 0) return;
    for (const auto& [name, stamp] : m.wrote)
        (void)dir.Remove(name, win::WriteProof::SameFile(stamp));
}
// Records in the marker every plain file of the folder that it did not hold before the Save As
// began: what the project's save has just put there, and the new stamps of the files this Save
// As wrote first and the save then wrote again (`Project.mdb`). A step after the save that
// fails (the open from the new folder) then takes them out by their stamps and leaves the
// folder as it was chosen.
int MarkSavedFiles(const std::string& chosen, const std::string& pdsg, SaveAsMarker& m) {
    const auto list = win::ListFolder(chosen, "*");
    if (!list) return EIO;
    const std::string markerName = SaveAsMarkerName(pdsg);
    win::GuardedFolder dir(chosen);
    for (const auto& e : *list) {
        // The journal that proves the marker is the Save As's record, not a file it saved.
        if (e.name == markerName || e.name.starts_with(win::kStageJournalPrefix) ||
            std::find(m.before.begin(), m.before.end(), e.name) != m.before.end())
            continue;
        const auto stamp = dir.StampOf(e.name);
        if (!stamp) continue;
        auto known = std::find_if(m.wrote.begin(), m.wrote.end(),
                                  [&](const auto& w) { return w.first == e.name; });
        if (known != m.wrote.end())
            known->second = *stamp;
        else
            m.wrote.emplace_back(e.name, *stamp);
    }
    return WriteMarker(chosen, pdsg, m);
}
}  // namespace

bool clsProjectDataServer::TakeOutSaveAs(const std::string& chosen) {
    win::GuardedFolder dir(chosen);
    const std::string markerName = SaveAsMarkerName(Pdsg());
    if (dir.KindOf(markerName) != 'f') return false;
    const std::optional<SaveAsMarker> m = ReadMarker(win::CombinePath(chosen, markerName));
    // A marker that does not prove its save takes nothing out; a save that was committed is
    // finished by the next open, not taken out.
    if (!m) return false;
    if (dir.KindOf(".~" + Pdsg() + "save.manifest") == 0) {
        for (const auto& [name, stamp] : m->wrote)
            (void)dir.Remove(name, win::WriteProof::SameFile(stamp));
        (void)SweepSaveLitter(dir, Pdsg());
    }
    return dir.Remove(markerName, win::WriteProof::HoldsToken(m->token)).done;
}

bool clsProjectDataServer::ClearKilledSaveAs(const std::string& folder) {
    const std::string chosen = win::ResolveNoCase(RemoveBackslash(folder));
    const std::string lock = "~" + Pdsg() + ".PLF";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(
            win::CombinePath(chosen, SaveAsMarkerName(Pdsg())), ec)))
        return false;
    // A Save As still running there (another copy of the program) is left alone.
    if (win::LockFile::IsInUse(win::CombinePath(chosen, lock))) return false;
    return TakeOutSaveAs(chosen);
}

eProjectReturnCode clsProjectDataServer::ProjectSave(std::string sNewJobPath,
                                                     std::string sNewProjName) {
    eProjectReturnCode result = RETURN_ERROR;
    if (!project_) {
        ShowErrorMessage(st_, "There is no current project to save.", 16, "Save Project");
    } else {
        result = project_->JobPath().empty() ? ProjectSaveAs(sNewJobPath, sNewProjName)
                                             : SaveProject(project_);
        if (result == RETURN_OK) {
            bool tagsOk = true;
            if (HasStyle(TAG_SUPPORT) && tags_ && !tags_->ResetTagType(defTagType_)) {
                ShowErrorMessage(st_, "", 16, "Save Project");
                tagsOk = false;
            }
            if (tagsOk) {
                eProjectReturnCode s = SyncDeletedProjectFiles();
                if (s != RETURN_OK) {
                    result = s;
                    ShowErrorMessage(st_, "Error During Directory Syncronization.", 16,
                                     "Save Project");
                }
            }
        } else if (result != RETURN_USER_CANCEL) {
            ShowErrorMessage(st_, "", 16, "Save Project");
        }
    }
    if (!project_) ProjectNew();
    return result;
}

eProjectReturnCode clsProjectDataServer::ProjectSaveAs(std::string& sNewJobPath,
                                                       std::string& sNewProjName) {
    eProjectReturnCode result = RETURN_ERROR;
    std::string msg;
    ProjectPtr fresh;
    bool failed = true;
    [&] {
        if (!ValidProject(project_)) {
            msg = "There is no current project to save.";
            return;
        }
        fresh = std::make_shared<clsProject>(st_);
        fresh->JobName(project_->JobName());
        fresh->JobNumber(project_->JobNumber());
        fresh->JobDate(project_->JobDate());
        fresh->ContactType(project_->ContactType());
        fresh->ContactName(project_->ContactName());
        fresh->SalesPerson(project_->SalesPerson());
        fresh->Notes(project_->Notes());
        fresh->SetWorkingJobPath(project_->WorkingJobPath());
        sNewJobPath = Trim(sNewJobPath);
        sNewProjName = Trim(sNewProjName);
        std::string name, folder;
        if (!sNewJobPath.empty() && !sNewProjName.empty()) {
            name = sNewProjName;
            folder = sNewJobPath;
        } else {
            name = project_->JobName();
            eProjectReturnCode r = PromptForNewProjectName(name, folder);
            // The target chosen goes back to the caller: a retry saves to the same one.
            if (r == RETURN_OK) {
                sNewProjName = name;
                sNewJobPath = folder;
            }
            if (r == RETURN_USER_CANCEL) {
                result = RETURN_USER_CANCEL;
                failed = false;
                return;
            }
            if (r != RETURN_OK) {
                result = r;
                return;
            }
        }
        // Native paths have no separate short form: the path itself must fit the field.
        std::string shortPath = RemoveBackslash(folder);
        if (shortPath.size() + 1 > kMaxShortPath) {
            msg =
                "Invalid project path.  The path is too long.  Please choose a folder with a "
                "shorter path.";
            return;
        }
        fresh->JobName(name);
        fresh->SetJobPath(RemoveBackslash(folder));
        fresh->SetDosJobPath(shortPath);
        HourglassScope wait(st_);
        result = SaveProjectAsNew(fresh);
        failed = result != RETURN_OK;
    }();
    if (failed) {
        fresh.reset();
        if (result != RETURN_USER_CANCEL) ShowErrorMessage(st_, msg, 16, "Error Saving Project");
    }
    SetPointer(st_, forms::vbDefault);
    if (!project_) ProjectNew();
    return result;
}

eProjectReturnCode clsProjectDataServer::PromptForNewProjectName(std::string& name,
                                                                 std::string& folder) {
    IProjectDialogs::SaveAsRequest request;
    request.server = this;
    request.initialName = name;
    request.initialFolder = st_.gsDefaultProjectFolder;
    request.nameMaxLength = st_.giProjectNameLength;
    request.title = "Save Project As";
    request.label = "Project Name:";
    const IProjectDialogs::NameResult chosen = st_.Dialogs().PromptSaveProjectAs(request);
    const bool ok = chosen.ok;
    name = chosen.name;
    folder = chosen.folder;
    if (ok) return (!name.empty() && !folder.empty()) ? RETURN_OK : RETURN_ERROR;
    name.clear();
    return RETURN_USER_CANCEL;
}

eProjectReturnCode clsProjectDataServer::PromptForNewProjectFolderName(
    std::string& folder, const std::string& projectName) {
    const IProjectDialogs::FolderResult chosen =
        st_.Dialogs().ChooseFolder(SAVE_MODE, st_.gsDefaultProjectFolder, projectName);
    folder = chosen.folder;
    if (folder.empty() || !chosen.ok) {
        folder.clear();
        return RETURN_USER_CANCEL;
    }
    ClearKilledSaveAs(folder);
    if (!IsEmptyProjectFolder(st_, folder)) {
        ShowErrorMessage(st_,
                         "Invalid Project Folder.  Folder is not empty." + NewLines(0) +
                             Bracket(folder) + NewLines(0) +
                             "A folder must be empty to accept a newly created project.",
                         16, "Save Project As");
        return RETURN_ERROR;
    }
    return RETURN_OK;
}

eProjectReturnCode clsProjectDataServer::SaveProject(const ProjectPtr& project) {
    // The project files the open copied are replaced: their stamps prove nothing of the work
    // copy any more.
    copied_.clear();
    std::string msg;
    eProjectReturnCode result = RETURN_ERROR;
    [&] {
        if (!ValidProject(project)) {
            msg = "There is no current project to save.";
            return;
        }
        HourglassScope wait(st_);
        // Before any step, tags' included: the project's name of its folder still leads to
        // the folder it was opened from, or the save goes there and not where the name leads.
        if (!CheckOpenedFolder(project, "saved")) return;
        if (st_.variant.tagIndexKeepsRows && HasStyle(TAG_SUPPORT) && tags_ &&
            IsAppDataRegistered(project->JobName(), "") && !tags_->IndexTags(*project))
            return;
        if (HasStyle(TAG_SUPPORT) && tags_) {
            tags_->ClearTagCollections();
            tags_->CloseTagDatabase();
        }
        // The data files, the project database and the descriptor are made current together.
        if (!SaveProjectFiles(project)) return;
        if (!RegisterAppData(project, "")) {
            msg = "Error - Project was not saved.";
            return;
        }
        if (!st_.variant.tagIndexKeepsRows && HasStyle(TAG_SUPPORT) && tags_ &&
            IsAppDataRegistered(project->JobName(), ""))
            tags_->IndexTags(*project);
        project->ProjectDirty(false);
        appDirty_ = false;
        // The work copy holds what the project files now hold: the judging after the save
        // may keep what it proves of them for the next open.
        copied_ = saved_;
        result = RETURN_OK;
    }();
    if (result != RETURN_OK) ShowErrorMessage(st_, msg, 16, "Error Saving Project");
    SetPointer(st_, forms::vbDefault);
    return result;
}

eProjectReturnCode clsProjectDataServer::SaveProjectAsNew(ProjectPtr& fresh) {
    copied_.clear();
    std::string msg;
    eProjectReturnCode result = RETURN_ERROR;
    [&] {
        if (!fresh) {
            msg = "There is no current project to save.";
            return;
        }
        if (Dir1(fresh->JobPath(), 0).empty()) {
            msg = "Project folder was not specified.";
            return;
        }
        // What a Save As killed in this folder left goes first; the retry finds the folder as
        // it was chosen then.
        ClearKilledSaveAs(fresh->JobPath());
        // Another project's database in the chosen folder is never overwritten.
        std::string existing = AddBackslash(fresh->JobPath()) + "Project.mdb";
        if (FileExists(existing) || FileExists(AddBackslash(fresh->JobPath()) + "PROJECT.K4J")) {
            msg = "Invalid Project Folder.  Folder is not empty." + NewLines(0) +
                  Bracket(fresh->JobPath()) + NewLines(0) +
                  "A folder must be empty to accept a newly created project.";
            return;
        }
        const std::string lock = "~" + Pdsg() + ".PLF";
        const bool lockWasThere = FileExists(AddBackslash(fresh->JobPath()) + lock);
        if (!fresh->LockProjectApp(Pdsg())) {
            result = RETURN_USER_CANCEL;
            return;
        }
        // What the folder held before: a save that fails takes out only what it put in, so
        // that the folder can take the project at the next try.
        std::vector<std::string> before;
        const std::string chosen = win::ResolveNoCase(RemoveBackslash(fresh->JobPath()));
        if (auto list = win::ListFolder(chosen, "*"))
            for (const auto& e : *list) before.push_back(e.name);
        // The marker of this Save As, with what the folder held and what it writes there: a
        // kill from here on leaves what the next Save As into the folder can take out.
        SaveAsMarker marker;
        marker.token = NewToken();
        marker.before = before;
        // The marker's name is recorded, and flushed, before the marker is made: a kill from
        // here on leaves the record that proves the marker this Save As's, and the next look
        // at the folder takes it out by that record, never by its name.
        win::GuardedFolder chosenDir(chosen);
        win::StageJournal markerJournal(chosenDir);
        if (const int noted = markerJournal.Note(SaveAsMarkerName(Pdsg())); noted != 0) {
            msg = MarkerFailureText(noted, chosen, Pdsg());
            return;
        }
        int marked = WriteMarker(chosen, Pdsg(), marker);
        if (!marked && !lockWasThere) marked = MarkWritten(chosen, Pdsg(), marker, lock);
        if (marked) {
            msg = MarkerFailureText(marked, chosen, Pdsg());
            TakeOutWritten(chosen, Pdsg(), marker);
            TakeOutSaveAs(chosen);
            return;
        }
        bool saved = false;
        struct Undo {
            std::function<void()> run;
            ~Undo() { run(); }
        } undo{[&] {
            // A save that failed takes out only what this Save As wrote: what its marker
            // records, and what this run recorded when the marker could not be written again.
            if (saved) return;
            TakeOutWritten(chosen, Pdsg(), marker);
            TakeOutSaveAs(chosen);
        }};
        // A file is recorded as this Save As's once it is made, whether or not it was then
        // written whole: a project database a full disk left without its tables, or a
        // descriptor cut short, goes with the rest.
        const bool copied = CopyNewLocalProjectRoFile(fresh->JobPath());
        if (MarkWritten(chosen, Pdsg(), marker, "Project.mdb") != 0 || !copied) return;
        if (!st_.variant.archiveKeysAtEverySave) {
            // The new folder's descriptor starts with the keys no ordinary save writes.
            const std::string file = AddBackslash(fresh->JobPath()) + "PROJECT.K4J";
            const bool described =
                WritePPS(st_, "Project", "Project Name", fresh->JobName(), file) &&
                WritePPS(st_, "Project", "Master Archive Version", std::string("AR002"), file) &&
                WritePPS(st_, "Application Data", Pdsg(), appName_, file);
            const bool sections = described && WriteProjectFileSections(file);
            if (described && !sections) st_.ClearError();
            if (MarkWritten(chosen, Pdsg(), marker, "PROJECT.K4J") != 0 || !sections) return;
        }
        if (SaveProject(fresh) != RETURN_OK) return;
        if (const int e = MarkSavedFiles(chosen, Pdsg(), marker)) {
            msg = MarkerFailureText(e, chosen, Pdsg());
            return;
        }
        // The project written in its new folder is opened from there before the one on
        // screen is let go: an open that fails (a disk too full for the work copy) undoes
        // the Save As, and the user stays on the project as it was, unsaved changes and all.
        const std::string name = fresh->JobName();
        const long listed = fresh->JobID();
        fresh.reset();  // its lock only: the work folder it shared is the current project's
        ProjectPtr opened = std::make_shared<clsProject>(st_);
        opened->JobName(name);
        ProjectPtr current = std::move(project_);
        const std::vector<std::string> currentFiles = lastSaved_;
        const eProjectReturnCode open = OpenProject(opened, "", false);
        if (open != RETURN_OK) {
            if (opened && !opened->WorkingJobPath().empty()) CloseProject(opened);
            opened.reset();
            project_ = std::move(current);
            lastSaved_ = currentFiles;
            // The failed open's copies are of no work copy of the project kept open.
            copied_.clear();
            if (listed > 0) UnlistProject(listed);
            msg = "The project was not saved as " + Bracket(name) +
                  ":  it could not be opened from the chosen folder." + NewLines(0) +
                  Bracket(chosen) + NewLines(0) +
                  "The folder is left as it was, and the project you were working on stays "
                  "open.  Free room on the disk, then save it again.";
            result = open == RETURN_USER_CANCEL ? RETURN_ERROR : open;
            return;
        }
        saved = true;
        (void)win::GuardedRemove(win::CombinePath(chosen, SaveAsMarkerName(Pdsg())),
                                 win::WriteProof::HoldsToken(marker.token));
        // The copies the open made are the opened project's: the close of the one let go
        // leaves them.
        win::CopiedFiles openedCopies = std::exchange(copied_, {});
        CloseProject(current);
        copied_ = std::move(openedCopies);
        result = AdoptOpenedProject(opened);
        // The catalogue's listing of the project, and the chosen folder's name in its parent,
        // are on disk before the save is called done: a commit of the catalogue is the
        // removal of the commit's journal, a name SQLite does not flush, and a power cut
        // would bring the journal back and undo the listing; a folder made for the Save As
        // would be gone with all the save put in it.
        // The folder first: a listing of a project whose folder a cut took is refused.
        if (result == RETURN_OK) {
            (void)win::GuardedFolder(std::filesystem::path(chosen).parent_path().string(),
                                     win::FolderIs::Named)
                .Sync();
            (void)win::GuardedFolder(RemoveBackslash(vovizePath_), win::FolderIs::Named).Sync();
        }
    }();
    if (result != RETURN_OK && result != RETURN_USER_CANCEL)
        ShowErrorMessage(st_, msg, 16, "Error Saving Project");
    return result;
}

bool clsProjectDataServer::SaveProjectProperties(const ProjectPtr& project,
                                                 const std::string& dbFile) {
    std::string msg;
    DbPtr db;
    RsPtr rs;
    bool ok = false;
    const char* writing = nullptr;  // the field being written
    [&] {
        if (!project) {
            msg = "Error - No current project object.";
            return;
        }
        if (OpenDbAndRecordset(
                st_, db, rs,
                dbFile.empty() ? AddBackslash(project->JobPath()) + "Project.mdb" : dbFile,
                "SELECT * FROM Properties", db::dbOpenDynaset, true, false) != 0)
            return;
        TrapInto(st_, [&] {
            if (rs->Eof())
                rs->AddNew();
            else {
                rs->MoveFirst();
                rs->Edit();
            }
            if (!ValidateProjectName(st_, project->JobName())) {
                rs->CancelUpdate();
                return;
            }
            auto put = [&](const char* field, const std::string& v) {
                writing = field;
                rs->Set(field, v.empty() ? " " : v);
            };
            writing = "sJobName";
            rs->Set("sJobName", project->JobName());
            put("sJobNumber", project->JobNumber());
            put("sContactType", project->ContactType());
            put("sContactName", project->ContactName());
            put("sSalesperson", project->SalesPerson());
            put("sDate", project->JobDate());
            put("sNotes", project->Notes());
            long size = 0;
            TrapInto(st_, [&] { size = rs->Fields("sLastModified").Size(); });
            if (size <= 0) size = 255;
            std::string stamp = Format(Now(), "General Date");
            project->SetLastModified(
                static_cast<long>(stamp.size()) <= size ? stamp : Format(Today(), "Short Date"));
            if (!project->LastModified().empty() &&
                static_cast<long>(project->LastModified().size()) <= size)
                rs->Set("sLastModified", project->LastModified());
            writing = nullptr;
            rs->Update();
            ok = true;
        });
    }();
    CloseRecordset(rs);
    CloseDatabase(db);
    // Within a save (a staged copy of the database) a write that fails names the disk, and
    // tells the user that nothing of the project was changed; the system's reason follows.
    // A value the database's field refuses (too long, of another type) is no fault of the
    // disk: the box says which field and why.
    const long e = st_.err.Number;
    const bool refusedValue = e == db::errDbFieldTooSmall || e == db::errDbDataTypeConversion ||
                              e == db::errDbRequiredNull || e == db::errDbZeroLengthString;
    if (!ok && msg.empty() && refusedValue) {
        msg = "The project could not be saved: the project database refused the value of " +
              Bracket(writing ? writing : "Properties") + ".  " + st_.err.Description +
              "  The project stays as it was last saved.";
    } else if (!ok && !dbFile.empty() && msg.empty() && st_.err.Number != 0) {
        const std::string disk = Bracket(DiskOf(project ? project->JobPath() : dbFile));
        msg = (st_.err.Number == errDiskFull
                   ? "The project could not be saved: the disk " + disk + " has no room left."
                   : "The project could not be saved: its database could not be written on the "
                     "disk " +
                         disk + ".") +
              "  The project stays as it was last saved.";
    }
    if (!ok) ShowErrorMessage(st_, msg, 16, "Save Project");
    return ok;
}

bool clsProjectDataServer::SaveProjectConfigData(const ProjectPtr& project,
                                                 const std::string& dbFile) {
    if (project && st_.variant.projectUnitOfMeasure)
        return SetProjConfigValue(dbFile.empty() ? project->ProjectDbPath() : dbFile,
                                  "UnitOfMeasure",
                                  std::to_string(project->ProjectUnitOfMeasure())) == -1;
    if (project) return true;
    ShowErrorMessage(st_, "Error - No current project object.", 16, "Save Project");
    return false;
}

std::optional<std::vector<std::string>> clsProjectDataServer::FilesDeletedSinceSave(
    const std::string& workFolder, const std::string& projectFolder) const {
    const std::string pattern = Pdsg() + "*.*";
    win::ListOptions opt;
    opt.includeHidden = false;
    auto work = win::ListFolder(win::ResolveNoCase(RemoveBackslash(workFolder)), pattern, opt);
    auto saved = win::ListFolder(win::ResolveNoCase(RemoveBackslash(projectFolder)), pattern, opt);
    // A listing that failed tells nothing about which files were deleted: delete nothing.
    if (!work || !saved) return std::nullopt;
    auto inWork = [&](const std::string& name) {
        return std::any_of(work->begin(), work->end(),
                           [&](const auto& e) { return TextEquals(e.name, name); });
    };
    auto wrote = [&](const std::string& name) {
        return std::find(lastSaved_.begin(), lastSaved_.end(), UCase(name)) != lastSaved_.end();
    };
    std::vector<std::string> gone;
    for (const auto& e : *saved) {
        if (e.IsFolder() || inWork(e.name)) continue;
        // Only a file this program copied into the project folder, and only one its
        // configured file name or pattern covers exactly, is removed.
        if (!wrote(e.name)) continue;
        bool covered = std::any_of(
            st_.gtAppFileSpecs.begin(), st_.gtAppFileSpecs.end(),
            [&](const FileSpecType& s) { return win::MatchesWildcard(e.name, s.sFileName); });
        if (covered) gone.push_back(e.name);
    }
    return gone;
}

eProjectReturnCode clsProjectDataServer::SyncDeletedProjectFiles() {
    if (!project_) return RETURN_ERROR;
    const std::string saved = FilesFolderOf(*project_);
    auto gone = FilesDeletedSinceSave(project_->WorkingJobPath(), saved);
    if (!gone) return RETURN_ERROR;
    win::GuardedFolder folder(saved);
    // The guard finds each name in the list of the files the last save copied there.
    const win::WriteProof lastSave =
        win::WriteProof::ListedIn("the files the last save wrote", lastSaved_);
    for (const auto& name : *gone) {
        // Only a file the last save copied there itself, and only a plain one; a file that
        // cannot be removed stays on the list and is tried again at the next save.
        if (folder.Remove(name, lastSave))
            lastSaved_.erase(std::find(lastSaved_.begin(), lastSaved_.end(), UCase(name)));
    }
    return RETURN_OK;
}

bool clsProjectDataServer::IsOwnProjectFile(const std::string& name) const {
    if (TextEquals(name, "Project.mdb") || TextEquals(name, "PROJECT.K4J")) return true;
    return std::any_of(
        st_.gtAppFileSpecs.begin(), st_.gtAppFileSpecs.end(),
        [&](const FileSpecType& s) { return win::MatchesWildcard(name, s.sFileName); });
}

win::WriteProof clsProjectDataServer::OwnProjectFiles() const {
    std::vector<std::string> names = {"Project.mdb", "PROJECT.K4J"};
    for (const FileSpecType& s : st_.gtAppFileSpecs) names.push_back(s.sFileName);
    return win::WriteProof::ListedIn("the project's data-file list", std::move(names));
}

bool clsProjectDataServer::IsAlwaysSavedFile(const std::string& name) const {
    for (const char* own : {"Project.mdb", "PROJECT.K4J"})
        if (TextEquals(name, own)) return true;
    // The index, the spaces file and the project's weather are in every project the program
    // saves; so is every file of the data-file list that a project must have.
    for (const std::string& suffix :
         {std::string("INX.MDB"), std::string("SPC.DAT"), std::string("WTD.DAT"),
          std::string("WTA.DAT"), std::string("HW1.DAT")})
        if (TextEquals(name, Pdsg() + suffix)) return true;
    return std::any_of(st_.gtAppFileSpecs.begin(), st_.gtAppFileSpecs.end(),
                       [&](const FileSpecType& s) {
                           return s.bRequiredFlag && win::MatchesWildcard(name, s.sFileName);
                       });
}

bool clsProjectDataServer::RecoverProjectFolder(const std::string& folder, bool opening) {
    // A manifest may only name the project's own files: one that names anything else (a
    // user's file beside the project) was not written by a save of this program.
    RecoveryRules rules;
    rules.ours = [this](const std::string& name) { return IsOwnProjectFile(name); };
    // A save writes the database, the descriptor and the index every time, and removes a
    // data file only once the project's index no longer lists it.
    std::vector<std::string> listed;
    if (listedFilesRule_) listed = listedFilesRule_(folder);
    rules.removable = [this, &listed](const std::string& name) {
        if (IsAlwaysSavedFile(name)) return false;
        return std::none_of(listed.begin(), listed.end(),
                            [&](const std::string& l) { return TextEquals(l, name); });
    };
    const SaveRecovery r = RecoverProjectSave(folder, Pdsg(), rules);
    if (r.outcome == SaveRecovery::Undone && opening) {
        st_.host->MsgBox(
            "The last save of this project did not finish.  Its changes were not kept, and the "
            "project is opened as it was last saved in full." +
                NewLines(1) + Bracket(folder),
            48, "Open Project");
    }
    if (r.outcome != SaveRecovery::Failed) return true;
    const std::string reason = r.foreign
                                   ? std::string("It names files that are not this project's own.")
                               : r.error ? ApiErrorText(r.error)
                                         : std::string("The file is damaged.");
    // Whether the files are all of the last whole save is told as it is.
    const std::string state =
        r.mixed ? "Some files of the project are of that save and the others of the save "
                  "before it; the following file needs attention:"
                : "No file of the project has been changed; the following file needs "
                  "attention:";
    st_.host->MsgBox("The last save of this project was cut short and could not be completed.  " +
                         state + NewLines(1) + Bracket(r.file) + NewLines(1) + reason +
                         NewLines(2) + SupportContactText(),
                     16, opening ? "Open Project" : "Save Project");
    return false;
}

namespace {
// A copy of a save fails before anything of the project is made current.
const std::string kStaysAsSaved = "The project stays as it was last saved.";

// A save that could not record the name it stages `source` under (the record is written
// and flushed before the file is made): a full disk is said as one, naming the disk, as a
// copy that fails for want of room says it.
std::string StageFailureText(int error, const std::string& source, const std::string& target) {
    const std::string full = DiskFullText(error, target);
    const std::string why = full.empty() ? ApiErrorText(error) : full;
    return why + "  " + kStaysAsSaved + NewLines(2) + "Error copying file..." + NewLines(1) +
           "From:  \t" + source + NewLines(0) + "To:  \t" + target;
}
// The program's files of the work folder `work`, each once (two patterns may cover one
// file); nothing, with the pattern in `missing`, when a required one is not there.
std::optional<std::vector<std::string>> ProgramFilesIn(const std::string& work,
                                                       const std::vector<FileSpecType>& specs,
                                                       std::string& missing) {
    win::ListOptions files;
    files.kinds = win::ListKinds::Files;
    files.includeHidden = false;
    std::vector<std::string> names, upper;
    for (const auto& s : specs) {
        auto list = win::ListFolder(work, s.sFileName, files);
        if (!list || (list->empty() && s.bRequiredFlag)) {
            missing = s.sFileName;
            return std::nullopt;
        }
        for (const auto& e : *list)
            if (std::find(upper.begin(), upper.end(), UCase(e.name)) == upper.end()) {
                names.push_back(e.name);
                upper.push_back(UCase(e.name));
            }
    }
    return names;
}
// What a save that did not commit says: whether its files are whole, and why.
std::string CommitFailureText(const ProjectFileSave& save) {
    if (save.Unfinished())
        return "The project could not be saved whole: some of its files are of this save and "
               "the others of the last one.  They are made whole the next time the project is "
               "opened or saved." +
               NewLines(1) + Bracket(save.FailedFile()) + NewLines(1) + ApiErrorText(save.Error());
    if (save.Error() == EEXIST)
        return "The project could not be saved; it stays as it was last saved.  A file stands "
               "under the name the save keeps its own record under:" +
               NewLines(1) + Bracket(save.FailedFile()) + NewLines(1) +
               "It is not the program's, and it is left as it is.  Move or rename it, then save "
               "again.";
    return "The project could not be saved; it stays as it was last saved." + NewLines(1) +
           Bracket(save.FailedFile()) + NewLines(1) + ApiErrorText(save.Error());
}
// Copies the project database `projectDb` to its staged copy `stagedDb` under the database's
// write lock: a program writing it elsewhere cannot commit halfway through the copy, and one
// that holds it locked fails the save as a write in place would, before anything is made
// current. False, the user told, when it could not.
bool StageProjectDatabaseLocked(LibraryState& st, const std::string& projectDb,
                                const std::string& stagedDb, const win::CopyOperation& copies) {
    auto fail = [&](const std::string& text) {
        ShowErrorMessage(st, text, 48, "Save Project");
        st.ClearError();
        return false;
    };
    DbPtr held;
    RsPtr rs;
    // Held by another program: the save says so, names the file, and nothing of the
    // project was written (the staged copies are taken out with the save).
    auto inUse = [&] {
        st.ClearError();
        return fail("Could not update; currently locked." + NewLines(1) + Bracket(projectDb) +
                    NewLines(1) +
                    "Another program holds this file of the project.  The project was "
                    "not saved; it stays as it was last saved.  Close the file in that "
                    "program and save again.");
    };
    if (OpenDbAndRecordset(st, held, rs, projectDb, "SELECT * FROM Properties", db::dbOpenSnapshot,
                           false, false) != 0)
        return db::IsInUseError(st.err.Number) ? inUse() : false;
    CloseRecordset(rs);
    bool locked = false;
    if (!TrapInto(st, [&] {
            held->Execute("BEGIN IMMEDIATE");
            locked = true;
        })) {
        CloseDatabase(held);
        if (db::IsInUseError(st.err.Number)) return inUse();
        ShowErrorMessage(st, "", 16, "Save Project");
        return false;
    }
    const bool copied = bFileCopy(st, projectDb, stagedDb, projectDb, kStaysAsSaved, &copies);
    if (locked) TrapInto(st, [&] { held->Execute("ROLLBACK"); });
    CloseDatabase(held);
    return copied || fail("");
}
}  // namespace

bool clsProjectDataServer::SaveProjectFiles(const ProjectPtr& project) {
    HourglassScope wait(st_);
    if (tags_) tags_->CloseTagDatabase();
    const std::string work = win::ResolveNoCase(RemoveBackslash(project->WorkingJobPath()));
    const std::string folder = FilesFolderOf(*project);
    auto fail = [&](const std::string& text, const char* where) {
        ShowErrorMessage(st_, text, 48, where);
        st_.ClearError();
        return false;
    };
    if (Dir1(work, kAttrDirectory).empty())
        return fail("Error copying file.  The following required folder was not found:" +
                        NewLines(1) + Bracket(work) + NewLines(1) +
                        "The project's work folder is gone (the project's folder was moved or "
                        "removed, or its link switched, while the project was open), and with "
                        "it the changes "
                        "since the last save.  Nothing was saved: the project stays as it was "
                        "last saved.",
                    "Save Project");
    if (Dir1(folder, kAttrDirectory).empty())
        return fail("Error copying file.  The following destination folder was not found:" +
                        NewLines(1) + Bracket(folder),
                    "Save Project");
    // An earlier save cut short is finished or removed first: this one builds on a whole one.
    if (!RecoverProjectFolder(folder, false)) return false;

    saved_.clear();
    savedFolder_.clear();
    ProjectFileSave save(folder, Pdsg());
    std::vector<std::string> copied;  // upper-case names
    win::CopiedFiles written;         // each work file's stamps over its copy
    std::string stagedIndex;          // the index as this save stores it
    std::string missing;
    const auto names = ProgramFilesIn(work, st_.gtAppFileSpecs, missing);
    if (!names) return fail(ApiErrorText(ENOENT) + NewLines(2) + Bracket(missing), "Save Project");
    for (const std::string& name : *names) copied.push_back(UCase(name));
    // The project database and the descriptor are written as staged copies of their own.
    const std::string projectDb = win::CombinePath(folder, "Project.mdb");
    const std::string k4j = win::ResolveNoCase(win::CombinePath(folder, "PROJECT.K4J"));
    std::vector<std::string> staging = *names;
    staging.push_back(GetLastPathComponent(win::ResolveNoCase(projectDb)));
    staging.push_back(GetLastPathComponent(k4j));
    // Every staged name is recorded at once, before the first file is written.
    if (!save.Stage(staging)) {
        const std::string name = GetLastPathComponent(save.FailedFile());
        return fail(StageFailureText(save.Error(), win::CombinePath(work, name),
                                     win::CombinePath(folder, name)),
                    "Save Project");
    }
    const win::CopyOperation copies{save.Journal()};
    // A database another program left in WAL mode is staged as one of a rollback journal:
    // every connection to a WAL file makes -wal and -shm files beside it, and the save's
    // own read of its staged copy (a read-only one) would leave them under the staged name.
    auto rollbackJournal = [&](const std::string& staged, const std::string& name) {
        if (db::UseRollbackJournal(staged)) return true;
        return fail("The project could not be saved; it stays as it was last saved." + NewLines(1) +
                        Bracket(win::CombinePath(folder, name)),
                    "Save Project");
    };
    for (const std::string& name : *names) {
        const std::string staged = save.Stage(name);
        if (staged.empty())
            return fail(
                "Error copying file.  The following file name is not valid in a "
                "project folder:" +
                    NewLines(1) + Bracket(win::CombinePath(work, name)),
                "Save Project");
        const std::string workFile = win::CombinePath(work, name);
        // Another program holding a work database in WAL mode keeps its changes beside the
        // file until a checkpoint: they go into the file before it is copied.
        if (!db::CheckpointWal(workFile))
            return fail(
                "The project could not be saved; it stays as it was last saved.  "
                "Another program holds changes to this file:" +
                    NewLines(1) + Bracket(workFile),
                "Save Project");
        const win::ChangeStamp before = win::ChangeStampOf(workFile);
        if (!bFileCopy(st_, workFile, staged, win::CombinePath(folder, name), kStaysAsSaved,
                       &copies))
            return fail("", "Save Project");
        win::CopiedFile& stamped = written[name];
        stamped.saved = true;
        stamped.work = win::ChangeStampOf(workFile);
        stamped.proved = stamped.work.present && before == stamped.work;
        if (!rollbackJournal(staged, name)) return false;
        if (TextEquals(name, Pdsg() + "INX.MDB")) stagedIndex = staged;
    }
    // The program's files deleted in the work folder since the last save go with this one.
    auto gone = FilesDeletedSinceSave(work, folder);
    if (gone)
        for (const auto& name : *gone) save.Remove(name);

    const std::string stagedDb = save.Stage(GetLastPathComponent(win::ResolveNoCase(projectDb)));
    if (!StageProjectDatabaseLocked(st_, projectDb, stagedDb, copies)) return false;
    if (!rollbackJournal(stagedDb, GetLastPathComponent(win::ResolveNoCase(projectDb))))
        return false;
    if (!SaveProjectProperties(project, stagedDb)) return false;
    if (!SaveProjectConfigData(project, stagedDb)) return false;
    const std::string stagedK4j = save.Stage(GetLastPathComponent(k4j));
    if (FileExists(k4j) && !bFileCopy(st_, k4j, stagedK4j, k4j, kStaysAsSaved, &copies))
        return fail("", "Save Project");
    // The descriptor's keys are made in memory and written once.
    profile::HeldProfile descriptor(stagedK4j);
    if (!SaveToProjectK4JFile(project, stagedK4j)) return false;
    // The descriptor records the index stored with it, so that an open knows the index for
    // this save's own (IndexRecordText).
    if (!stagedIndex.empty()) {
        const std::string record = IndexRecordText(stagedIndex);
        if (record.empty())
            return fail("The project could not be saved; it stays as it was last saved." +
                            NewLines(1) + Bracket(stagedIndex),
                        "Save Project");
        if (!WritePPS(st_, kIndexRecordSection, Pdsg() + "INX.MDB", record, stagedK4j))
            return false;
    }

    if (const std::error_code e = descriptor.Write())
        return fail(StageFailureText(e.value(), k4j, k4j), "Save Project");
    if (!save.Commit()) return fail(CommitFailureText(save), "Save Project");
    // The stamps of the project files as this save left them: its own write, the proof the
    // next open's copy of them takes (a file changed since by anyone has other stamps).
    for (auto& [name, f] : written) {
        f.source = win::ChangeStampOf(win::CombinePath(folder, name));
        f.proved = f.proved && f.source.present;
    }
    saved_ = std::move(written);
    savedFolder_ = win::ResolveNoCase(RemoveBackslash(folder));
    // Remember which files are this program's, so that a later save removes only files the
    // program copied itself.
    for (const std::string& u : copied)
        if (std::find(lastSaved_.begin(), lastSaved_.end(), u) == lastSaved_.end())
            lastSaved_.push_back(u);
    if (gone)
        for (const auto& name : *gone)
            if (auto it = std::find(lastSaved_.begin(), lastSaved_.end(), UCase(name));
                it != lastSaved_.end())
                lastSaved_.erase(it);
    return true;
}

}  // namespace m44::ps
