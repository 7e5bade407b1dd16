// Saving projects: save, save under a new name (with its prompts), the properties row,
// and the removal of data files that were deleted in the work folder since the last save.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/db/Schema.h"
#include "platform/db/Types.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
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

// A Save As leaves this marker in the chosen folder while it runs: its first line, then the
// names the folder held before, which are never its own to take out.
constexpr std::string_view kSaveAsMagic = "M44 save as";
std::string SaveAsMarker(const std::string& pdsg) { return ".~" + pdsg + "-saveas"; }
}  // namespace

bool clsProjectDataServer::ClearKilledSaveAs(const std::string& folder) {
    const std::string chosen = win::ResolveNoCase(RemoveBackslash(folder));
    const std::string marker = win::CombinePath(chosen, SaveAsMarker(Pdsg()));
    const std::string lock = "~" + Pdsg() + ".PLF";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(marker, ec)) return false;
    // A Save As still running there (another copy of the program) is left alone.
    if (win::LockFile::IsInUse(win::CombinePath(chosen, lock))) return false;
    std::vector<std::string> before;
    {
        std::ifstream in(marker, std::ios::binary);
        std::string line;
        if (!std::getline(in, line) || line != kSaveAsMagic) return false;
        while (std::getline(in, line)) before.push_back(line);
    }
    win::ListOptions files;
    files.kinds = win::ListKinds::Files;
    auto list = win::ListFolder(chosen, "*", files);
    if (!list) return false;
    for (const auto& e : *list) {
        if (std::find(before.begin(), before.end(), e.name) != before.end()) continue;
        const std::string& n = e.name;
        // Only what a Save As writes: the project's own files (with a database's journal),
        // the save's staged files, the lock; anything else stays.
        const bool journal =
            n.size() > 8 && n.ends_with("-journal") && IsOwnProjectFile(n.substr(0, n.size() - 8));
        if (!(IsOwnProjectFile(n) || journal || IsSaveLitter(n, Pdsg()) ||
              n == ".~" + Pdsg() + "save.manifest" || TextEquals(n, lock)))
            continue;
        std::filesystem::remove(win::CombinePath(chosen, n), ec);
    }
    std::filesystem::remove(marker, ec);
    return true;
}

eProjectReturnCode clsProjectDataServer::ProjectSave(std::string sNewJobPath,
                                                     std::string sNewProjName) {
    eProjectReturnCode result = RETURN_ERROR;
    if (!project_) {
        ShowErrorMessage(st_, "There is no current project to save.", 16, "ProjectSave()");
    } else {
        result = project_->JobPath().empty() ? ProjectSaveAs(sNewJobPath, sNewProjName)
                                             : SaveProject(project_);
        if (result == RETURN_OK) {
            bool tagsOk = true;
            if (HasStyle(TAG_SUPPORT) && tags_ && !tags_->ResetTagType(defTagType_)) {
                ShowErrorMessage(st_, "", 16, "ProjectSave()");
                tagsOk = false;
            }
            if (tagsOk) {
                eProjectReturnCode s = SyncDeletedProjectFiles();
                if (s != RETURN_OK) {
                    result = s;
                    ShowErrorMessage(st_, "Error During Directory Syncronization.", 16,
                                     "ProjectSave()");
                }
            }
        } else if (result != RETURN_USER_CANCEL) {
            ShowErrorMessage(st_, "", 16, "ProjectSave()");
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
                         16, "PromptForNewProjectFolderName()");
        return RETURN_ERROR;
    }
    return RETURN_OK;
}

eProjectReturnCode clsProjectDataServer::SaveProject(const ProjectPtr& project) {
    std::string msg;
    eProjectReturnCode result = RETURN_ERROR;
    [&] {
        if (!ValidProject(project)) {
            msg = "There is no current project to save.";
            return;
        }
        HourglassScope wait(st_);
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
        result = RETURN_OK;
    }();
    if (result != RETURN_OK) ShowErrorMessage(st_, msg, 16, "Error Saving Project");
    SetPointer(st_, forms::vbDefault);
    return result;
}

eProjectReturnCode clsProjectDataServer::SaveProjectAsNew(ProjectPtr& fresh) {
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
        // The marker of this Save As, with what the folder held: a kill from here on leaves
        // what the next Save As into the folder can take out.
        const std::string marker = win::CombinePath(chosen, SaveAsMarker(Pdsg()));
        {
            std::string text = std::string(kSaveAsMagic) + "\n";
            for (const std::string& n : before) text += n + "\n";
            std::ofstream out(marker, std::ios::binary | std::ios::trunc);
            out << text;
            out.flush();
            if (!out) {
                msg = "The project could not be saved in the chosen folder." + NewLines(0) +
                      Bracket(chosen);
                std::error_code ec;
                std::filesystem::remove(marker, ec);
                return;
            }
        }
        bool saved = false;
        struct Undo {
            std::function<void()> run;
            ~Undo() { run(); }
        } undo{[&] {
            if (saved) return;
            win::ListOptions files;
            files.kinds = win::ListKinds::Files;
            const std::string lock = "~" + Pdsg() + ".PLF";
            if (auto list = win::ListFolder(chosen, "*", files))
                for (const auto& e : *list) {
                    if (TextEquals(e.name, lock) ||
                        std::find(before.begin(), before.end(), e.name) != before.end())
                        continue;
                    std::error_code ec;
                    std::filesystem::remove(win::CombinePath(chosen, e.name), ec);
                }
        }};
        if (!CopyNewLocalProjectRoFile(fresh->JobPath())) return;
        if (!st_.variant.archiveKeysAtEverySave) {
            // The new folder's descriptor starts with the keys no ordinary save writes.
            const std::string file = AddBackslash(fresh->JobPath()) + "PROJECT.K4J";
            if (!WritePPS(st_, "Project", "Project Name", fresh->JobName(), file) ||
                !WritePPS(st_, "Project", "Master Archive Version", std::string("AR002"), file) ||
                !WritePPS(st_, "Application Data", Pdsg(), appName_, file))
                return;
            if (!WriteProjectFileSections(file)) {
                st_.ClearError();
                return;
            }
        }
        if (SaveProject(fresh) != RETURN_OK) return;
        saved = true;
        {
            std::error_code ec;
            std::filesystem::remove(marker, ec);
        }
        std::string name = fresh->JobName();
        CloseProject(fresh);
        if (ValidProject(project_)) CloseProject(project_);
        result = ProjectOpen(name, "", false);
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
    if (!ok) ShowErrorMessage(st_, msg, 16, "SaveProjectProperties()");
    return ok;
}

bool clsProjectDataServer::SaveProjectConfigData(const ProjectPtr& project,
                                                 const std::string& dbFile) {
    if (project && st_.variant.projectUnitOfMeasure)
        return SetProjConfigValue(dbFile.empty() ? project->ProjectDbPath() : dbFile,
                                  "UnitOfMeasure",
                                  std::to_string(project->ProjectUnitOfMeasure())) == -1;
    if (project) return true;
    ShowErrorMessage(st_, "Error - No current project object.", 16, "SaveProjectConfigData()");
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
    auto gone = FilesDeletedSinceSave(project_->WorkingJobPath(), project_->JobPath());
    if (!gone) return RETURN_ERROR;
    const std::string folder = win::ResolveNoCase(RemoveBackslash(project_->JobPath()));
    for (const auto& name : *gone) {
        try {
            win::Kill(win::CombinePath(folder, name));
            lastSaved_.erase(std::find(lastSaved_.begin(), lastSaved_.end(), UCase(name)));
        } catch (const RuntimeError&) {
            // A file that cannot be removed stays on the list and is tried again at the next save.
        }
    }
    return RETURN_OK;
}

bool clsProjectDataServer::IsOwnProjectFile(const std::string& name) const {
    if (TextEquals(name, "Project.mdb") || TextEquals(name, "PROJECT.K4J")) return true;
    return std::any_of(
        st_.gtAppFileSpecs.begin(), st_.gtAppFileSpecs.end(),
        [&](const FileSpecType& s) { return win::MatchesWildcard(name, s.sFileName); });
}

bool clsProjectDataServer::RecoverProjectFolder(const std::string& folder, bool opening) {
    // A manifest may only name the project's own files: one that names anything else (a
    // user's file beside the project) was not written by a save of this program.
    const SaveRecovery r = RecoverProjectSave(
        folder, Pdsg(), [this](const std::string& name) { return IsOwnProjectFile(name); });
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

bool clsProjectDataServer::SaveProjectFiles(const ProjectPtr& project) {
    HourglassScope wait(st_);
    if (tags_) tags_->CloseTagDatabase();
    const std::string work = win::ResolveNoCase(RemoveBackslash(project->WorkingJobPath()));
    const std::string folder = win::ResolveNoCase(RemoveBackslash(project->JobPath()));
    auto fail = [&](const std::string& text, const char* where) {
        ShowErrorMessage(st_, text, 48, where);
        st_.ClearError();
        return false;
    };
    if (Dir1(work, kAttrDirectory).empty())
        return fail("Error copying file.  The following required folder was not found:" +
                        NewLines(1) + Bracket(work),
                    "CopyFileSpec()");
    if (Dir1(folder, kAttrDirectory).empty())
        return fail("Error copying file.  The following destination folder was not found:" +
                        NewLines(1) + Bracket(folder),
                    "CopyFileSpec()");
    // An earlier save cut short is finished or removed first: this one builds on a whole one.
    if (!RecoverProjectFolder(folder, false)) return false;

    ProjectFileSave save(folder, Pdsg());
    std::vector<std::string> copied;  // upper-case names
    win::ListOptions files;
    files.kinds = win::ListKinds::Files;
    files.includeHidden = false;
    for (const auto& s : st_.gtAppFileSpecs) {
        auto list = win::ListFolder(work, s.sFileName, files);
        if (!list || (list->empty() && s.bRequiredFlag))
            return fail(ApiErrorText(ENOENT) + NewLines(2) + Bracket(s.sFileName),
                        "CopyFileSpec()");
        for (const auto& e : *list) {
            // Two patterns may cover one file; it is saved once.
            if (std::find(copied.begin(), copied.end(), UCase(e.name)) != copied.end()) continue;
            const std::string staged = save.Stage(e.name);
            if (staged.empty())
                return fail(
                    "Error copying file.  The following file name is not valid in a "
                    "project folder:" +
                        NewLines(1) + Bracket(win::CombinePath(work, e.name)),
                    "CopyFileSpec()");
            if (!bFileCopy(st_, win::CombinePath(work, e.name), staged,
                           win::CombinePath(folder, e.name)))
                return fail("", "CopyFileSpec()");
            copied.push_back(UCase(e.name));
        }
    }
    // The program's files deleted in the work folder since the last save go with this one.
    auto gone = FilesDeletedSinceSave(work, folder);
    if (gone)
        for (const auto& name : *gone) save.Remove(name);

    // The project database and the descriptor are written as staged copies of their own.
    const std::string projectDb = win::CombinePath(folder, "Project.mdb");
    const std::string stagedDb = save.Stage(GetLastPathComponent(win::ResolveNoCase(projectDb)));
    {
        // Copied under the database's write lock: a program writing it elsewhere cannot
        // commit halfway through the copy, and one that holds it locked fails the save as a
        // write in place would, before anything is made current.
        DbPtr held;
        RsPtr rs;
        if (OpenDbAndRecordset(st_, held, rs, projectDb, "SELECT * FROM Properties",
                               db::dbOpenSnapshot, false, false) != 0)
            return false;
        CloseRecordset(rs);
        bool locked = false;
        if (!TrapInto(st_, [&] {
                held->Execute("BEGIN IMMEDIATE");
                locked = true;
            })) {
            CloseDatabase(held);
            ShowErrorMessage(st_, "", 16, "SaveProjectProperties()");
            return false;
        }
        const bool copied = bFileCopy(st_, projectDb, stagedDb, projectDb);
        if (locked) TrapInto(st_, [&] { held->Execute("ROLLBACK"); });
        CloseDatabase(held);
        if (!copied) return fail("", "SaveProject()");
    }
    if (!SaveProjectProperties(project, stagedDb)) return false;
    if (!SaveProjectConfigData(project, stagedDb)) return false;
    const std::string k4j = win::ResolveNoCase(win::CombinePath(folder, "PROJECT.K4J"));
    const std::string stagedK4j = save.Stage(GetLastPathComponent(k4j));
    if (FileExists(k4j) && !bFileCopy(st_, k4j, stagedK4j, k4j)) return fail("", "SaveProject()");
    if (!SaveToProjectK4JFile(project, stagedK4j)) return false;

    if (!save.Commit()) {
        if (save.Unfinished())
            return fail(
                "The project could not be saved whole: some of its files are of this save and "
                "the others of the last one.  They are made whole the next time the project is "
                "opened or saved." +
                    NewLines(1) + Bracket(save.FailedFile()) + NewLines(1) +
                    ApiErrorText(save.Error()),
                "SaveProject()");
        return fail("The project could not be saved; it stays as it was last saved." + NewLines(1) +
                        Bracket(save.FailedFile()) + NewLines(1) + ApiErrorText(save.Error()),
                    "SaveProject()");
    }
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
