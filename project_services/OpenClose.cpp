// Counting, selecting, opening and closing projects; the save question before a command;
// the end of a program's project work and locking a project for every program.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/db/Engine.h"
#include "platform/db/Types.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FileGuard.h"
#include "platform/win/FileInfo.h"
#include "platform/win/FolderListing.h"
#include "platform/win/LockFile.h"
#include "platform/win/WinPath.h"
#include "project_services/IProjectDialogs.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/modFiles.h"
#include "project_services/modProject.h"

namespace m44::ps {

eProjectReturnCode clsProjectDataServer::ProjectCount(long& n, const std::string& sPdsg) {
    n = 0;
    DbPtr db;
    RsPtr rs;
    std::string sql = "SELECT COUNT(*) AS NumProjects FROM Job";
    Params params;
    if (!sPdsg.empty()) {
        sql += " WHERE lJobID IN  (SELECT lJobID FROM JobUsage WHERE sPdsg = ?)";
        params.push_back(db::Value(sPdsg));
    }
    eProjectReturnCode result = RETURN_ERROR;
    if (OpenDbAndRecordset(st_, db, rs, projectDb_, sql, db::dbOpenDynaset, true, true, params) ==
            0 &&
        db && rs) {
        TrapInto(st_, [&] {
            long v = FieldLong(rs, "NumProjects");
            if (v > 0) n = v;
            result = RETURN_OK;
        });
    }
    CloseRecordset(rs);
    CloseDatabase(db);
    return result;
}

class clsProjectDataServer::OpenFindingsScope {
  public:
    explicit OpenFindingsScope(clsProjectDataServer& pds) : pds_(pds) {
        pds_.openFindings_.emplace();
    }
    ~OpenFindingsScope() { pds_.openFindings_.reset(); }
    OpenFindingsScope(const OpenFindingsScope&) = delete;
    OpenFindingsScope& operator=(const OpenFindingsScope&) = delete;

  private:
    clsProjectDataServer& pds_;
};

namespace {
// The findings held for `folder`: those of another folder are let go.
template <class Findings>
Findings& HeldFor(std::optional<Findings>& held, const std::string& folder) {
    if (held->folder != folder) *held = Findings{folder, {}, {}, {}};
    return *held;
}
}  // namespace

std::vector<std::string> clsProjectDataServer::ListedFilesOf(const std::string& folder) {
    if (!listedFilesRule_) return {};
    if (!openFindings_) return listedFilesRule_(folder);
    FolderFindings& f = HeldFor(openFindings_, folder);
    if (!f.listed) f.listed = listedFilesRule_(folder);
    return *f.listed;
}

std::vector<std::string> clsProjectDataServer::UnfitFilesOf(const std::string& folder) {
    if (!unfitFilesRule_) return {};
    if (!openFindings_) return unfitFilesRule_(folder);
    FolderFindings& f = HeldFor(openFindings_, folder);
    if (!f.unfit) f.unfit = unfitFilesRule_(folder);
    return *f.unfit;
}

clsProjectDataServer::ItemRecordFindings clsProjectDataServer::ItemRecordsOf(
    const std::string& folder) {
    if (!itemRecordsRule_) return {};
    if (!openFindings_) return itemRecordsRule_(folder);
    FolderFindings& f = HeldFor(openFindings_, folder);
    if (!f.records) f.records = itemRecordsRule_(folder);
    return *f.records;
}

eProjectReturnCode clsProjectDataServer::ProjectOpen(const std::string& sJobName,
                                                     const std::string& sProjectType,
                                                     bool bShowNewButton) {
    eProjectReturnCode code = PromptToSaveAndContinue();
    if (code == RETURN_OK) {
        std::string name = Trim(sJobName), type = Trim(sProjectType);
        ProjectPtr p;
        if (!name.empty()) {
            p = std::make_shared<clsProject>(st_);
            p->JobName(name);
        }
        code = OpenProject(p, type, bShowNewButton);
        if (code == RETURN_OK) code = AdoptOpenedProject(p);
        if (code != RETURN_OK && code != RETURN_USER_CANCEL)
            ShowErrorMessage(st_, "", 16, "Open Project");
    }
    if (!project_) ProjectNew();
    return code;
}

eProjectReturnCode clsProjectDataServer::AdoptOpenedProject(ProjectPtr& opened) {
    project_ = opened;
    if (HasStyle(TAG_SUPPORT) && tags_ &&
        !(tags_->ResetTagType(defTagType_) && tags_->CheckRenameDuplicateTags(defTagType_)))
        return RETURN_ERROR;
    project_->ProjectDirty(false);
    appDirty_ = false;
    if (ValidProject(project_)) MRUAddToList(project_);
    return RETURN_OK;
}

eProjectReturnCode clsProjectDataServer::OpenProject(ProjectPtr& project,
                                                     const std::string& projectType,
                                                     bool showNewButton) {
    eProjectReturnCode result = RETURN_ERROR;
    std::string type = Trim(projectType);
    std::string text;
    if (!project) {
        std::string name, folder;
        long id = 0;
        eProjectReturnCode r = SelectProject(name, folder, id, type, OPEN_MODE, showNewButton);
        if (r == RETURN_USER_CANCEL) return RETURN_USER_CANCEL;
        if (r != RETURN_OK) {
            project.reset();
            ShowErrorMessage(st_, "", 48, "Error Opening Project");
            return r;
        }
        project = std::make_shared<clsProject>(st_);
        project->JobName(name);
        project->SetJobPath(folder);
        project->SetJobID(id);
    }
    int savedPointer = Pointer(st_);
    SetPointer(st_, forms::vbHourglass);
    bool failed = true;
    // What the checks of the files have to say waits until the project is the user's to
    // open: a project another copy holds is answered "in use", first and alone.
    openNotices_.clear();
    [&] {
        if (!GetDataFromJobTable(project)) return;
        // The catalogue says which project this is; the files are checked against it before
        // any of them is read, so that a damaged project database cannot decide, through the
        // name it holds, which checks run.
        const std::string listedName = project->JobName();
        bool inUse = false;
        if (!RecoverBeforeOpen(project, inUse)) return;
        // A project another copy holds is answered "in use" first and alone: that copy may be
        // saving it this moment, and nothing of its files is judged from here.
        if (inUse) {
            SetPointer(st_, forms::vbDefault);
            st_.host->MsgBox("Project is already in use by another user.", 64, "Open Project");
            st_.ClearError();
            result = RETURN_USER_CANCEL;
            failed = false;
            project.reset();
            return;
        }
        const bool registered = IsAppDataRegistered(listedName, "");
        if (HasStyle(PROJECT_SUPPORT)) {
            const OpenFindingsScope once(*this);
            if (!VerifyProjectData(listedName, project->JobPath(), st_.gtProjectFileSpecs)) return;
            if (registered &&
                !VerifyProjectData(listedName, project->JobPath(), st_.gtAppFileSpecs))
                return;
        }
        if (!LoadProjectProperties(project)) {
            // A project database whose properties cannot be read (another database under its
            // name) is a damaged file of the project: it is named.
            st_.ClearError();
            RefuseDataFile(listedName, AddBackslash(project->JobPath()) + "Project.mdb", "damaged");
            return;
        }
        // The project database names the project the catalogue lists it under; any other
        // name (none, or another) is damage to that file, not a new name for the project.
        if (!SameText(Trim(project->JobName()), Trim(listedName))) {
            project->JobName(listedName);
            st_.ClearError();
            RefuseDataFile(listedName, AddBackslash(project->JobPath()) + "Project.mdb", "damaged");
            return;
        }
        project->JobName(listedName);
        if (HasStyle(PROJECT_SUPPORT) && !VerifyDataStructure(project->ProjectDbPath())) return;
        if (st_.variant.projectUnitOfMeasure && !LoadProjectUnitOfMeasure(project)) return;
        if (ValidProject(project_)) CloseProject(project_);
        // The folder is resolved once, here, and held until the close: every later step acts
        // in this folder, whatever its name comes to lead to.
        if (!project->HoldFolder()) {
            text = "Project folder not found." + NewLines(1) + Bracket(project->JobPath());
            return;
        }
        if (!project->LockProjectApp(Pdsg())) {
            result = RETURN_USER_CANCEL;
            failed = false;
            project.reset();
            openNotices_.clear();
            return;
        }
        for (const std::string& notice : openNotices_) st_.host->MsgBox(notice, 48, "Open Project");
        openNotices_.clear();
        // The work folder by the real path of the folder held: a link switched later cannot
        // turn it into another project's work folder.
        std::string work = GetWorkingProjectPath(project->OpenedFolder().RealPath());
        if (work.empty()) return;
        project->SetWorkingJobPath(work);
        lastSaved_.clear();
        if (registered) {
            if (!CopyExistingAppFiles(project->JobPath(), work)) {
                CloseProject(project);
                return;
            }
        } else if (!CopyNewAppFilesToWorkArea(work)) {
            return;
        }
        if (ValidProject(project)) {
            result = RETURN_OK;
            failed = false;
        }
    }();
    if (failed) {
        project.reset();
        if ((st_.err.Number != 0 || st_.sysCode != 0) && text.empty())
            text = "Error opening project.";
        SetPointer(st_, savedPointer);
        ShowErrorMessage(st_, text, 48, "Error Opening Project");
    }
    SetPointer(st_, savedPointer);
    return result;
}

bool clsProjectDataServer::RecoverBeforeOpen(const ProjectPtr& project, bool& inUse) {
    const std::string folder = win::ResolveNoCase(RemoveBackslash(project->JobPath()));
    if (!win::FolderExists(folder)) return true;  // the checks that follow name the folder
    // Only a save of this program's own can be cut short in the folder, and only while no
    // one holds the project: a save in progress elsewhere is never touched.
    const bool ours = ValidProject(project_) && project_->HoldsLock(Pdsg()) &&
                      SameText(RemoveBackslash(project_->JobPath()), RemoveBackslash(folder));
    win::LockFile probe;
    inUse = !ours &&
            probe.Acquire(folder + "/~" + Pdsg() + ".PLF", "") == win::LockFile::Outcome::InUse;
    if (inUse) return true;
    return RecoverProjectFolder(folder, true);
}

eProjectReturnCode clsProjectDataServer::SelectProject(std::string& name, std::string& folder,
                                                       long& id, const std::string& sDefaultType,
                                                       long mode, bool bShowNewButton) {
    long n = 0;
    ProjectCount(n);
    if (n == 0) {
        st_.ClearError();
        ShowErrorMessage(st_, "There are no projects to select.", 48, "Open Project");
        return RETURN_USER_CANCEL;
    }
    IProjectDialogs::SelectRequest request;
    if (!Trim(sDefaultType).empty()) request.defaultType = sDefaultType;
    request.mode = mode;
    request.showNewButton = bShowNewButton;
    request.sortProjectsList = sortProjectsList_;
    if (ValidProject(project_)) request.selectedName = project_->JobName();
    request.projectDb = projectDb_;
    if (userIdRequired_) request.netUserId = netUserId_;
    const IProjectDialogs::SelectResult chosen = st_.Dialogs().SelectProject(request);
    name = chosen.name;
    folder = chosen.folder;
    id = chosen.id;
    if (chosen.okPressed) return RETURN_OK;
    if (chosen.newPressed) {
        ProjectPtr fresh = NewProject();
        if (fresh) {
            project_ = fresh;
            lastSaved_.clear();
        }
    }
    name.clear();
    return RETURN_USER_CANCEL;
}

bool clsProjectDataServer::IsDatabaseFile(const std::string& fileName) const {
    if (databaseFileRule_) return databaseFileRule_(fileName);
    return fileName.size() >= 4 && SameText(fileName.substr(fileName.size() - 4), ".MDB");
}

namespace {
// A file name against a data-file pattern whose "?" stands for any one character; letter
// case does not count.
bool MatchesSpec(const std::string& name, const std::string& pattern) {
    if (name.size() != pattern.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (pattern[i] != '?' && std::toupper(static_cast<unsigned char>(pattern[i])) !=
                                     std::toupper(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}
}  // namespace

std::vector<std::string> clsProjectDataServer::MissingListedFiles(
    const std::string& folder, const std::vector<FileSpecType>& specs) const {
    if (!listedFilesRule_) return {};
    return MissingListedFiles(folder, specs, listedFilesRule_(folder));
}

std::vector<std::string> clsProjectDataServer::MissingListedFiles(
    const std::string& folder, const std::vector<FileSpecType>& specs,
    const std::vector<std::string>& listedFiles) {
    std::vector<std::string> missing;
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> present;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) present.push_back(it->path().filename().string());
    for (const std::string& listed : listedFiles) {
        const bool covered = std::any_of(specs.begin(), specs.end(), [&](const FileSpecType& s) {
            return MatchesSpec(listed, s.sFileName);
        });
        const bool there = std::any_of(present.begin(), present.end(),
                                       [&](const std::string& f) { return SameText(f, listed); });
        if (covered && !there) missing.push_back(listed);
    }
    return missing;
}

namespace {
// What the refusals of the data check say when the files checked are the members of an
// archive being retrieved (in a scratch folder of the retrieval): the archive is what is at
// fault, each member named by its own name, and another copy of it is what helps.
const std::string kArchiveStep =
    "Nothing was changed.  Retrieve the project from another archive of it, or archive the "
    "project again from its folder.";
std::string ArchiveFault(const std::string& name, const std::string& archive) {
    return "Project " + SingleQuote(name) + " cannot be retrieved from the archive" + NewLines(0) +
           Bracket(archive) + NewLines(0) + "The archive is incomplete or damaged: ";
}
}  // namespace

bool clsProjectDataServer::RefuseDataFile(const std::string& name, const std::string& file,
                                          const char* what) {
    SetPointer(st_, forms::vbDefault);
    if (!verifiedArchive_.empty()) {
        st_.host->MsgBox(ArchiveFault(name, verifiedArchive_) + "its member " +
                             GetLastPathComponent(file) + " is " + what + "." + NewLines(2) +
                             kArchiveStep,
                         16, "Retrieve Project");
        return false;
    }
    st_.host->MsgBox("Project " + SingleQuote(name) + " cannot be opened.  One of its data " +
                         "files is " + what + "." + NewLines(0) + Bracket(file) + NewLines(2) +
                         "Nothing was changed.  Put the file back from a backup of the "
                         "project, or retrieve the project from its archive, then open it "
                         "again.  " +
                         SupportContactText(),
                     16, "Open Project");
    return false;
}

std::string clsProjectDataServer::NamedFiles(const std::vector<std::string>& files,
                                             const std::string& folder) const {
    std::string text;
    for (const std::string& f : files)
        text += NewLines(0) + Bracket(verifiedArchive_.empty() ? AddBackslash(folder) + f : f);
    return text;
}

bool clsProjectDataServer::RefuseIndex(const std::string& name, const std::string& index,
                                       const std::vector<std::string>& unlisted,
                                       const std::vector<std::string>& misnamed,
                                       const std::string& folder) {
    SetPointer(st_, forms::vbDefault);
    std::string why = unlisted.empty() ? "it names items other than its data files hold."
                                       : "it does not list every item its data files hold.";
    if (!unlisted.empty() && !misnamed.empty())
        why += "  It also names items other than they hold.";
    std::string items;
    if (!unlisted.empty())
        items += NewLines(1) +
                 "Items its files hold that it does not list:" + NamedFiles(unlisted, folder);
    if (!misnamed.empty())
        items +=
            NewLines(1) + "Items its files hold under other names:" + NamedFiles(misnamed, folder);
    if (!verifiedArchive_.empty()) {
        st_.host->MsgBox(ArchiveFault(name, verifiedArchive_) + "its index " +
                             GetLastPathComponent(index) +
                             " is not the one the project was last saved with: " + why + items +
                             NewLines(2) + kArchiveStep,
                         16, "Retrieve Project");
        return false;
    }
    st_.host->MsgBox("Project " + SingleQuote(name) +
                         " cannot be opened.  Its index is not the one it was last saved with: " +
                         why + NewLines(0) + Bracket(index) + items + NewLines(2) +
                         "Nothing was changed.  Put back the index of the project's last save "
                         "(from a backup of the project folder, or retrieve the project from its "
                         "archive), then open the project again.",
                     16, "Open Project");
    return false;
}

bool clsProjectDataServer::RefuseUnfitIndex(const std::string& name, const std::string& index,
                                            const std::vector<std::string>& lacking,
                                            const std::string& folder) {
    SetPointer(st_, forms::vbDefault);
    const std::string what = "does not fit its data files: it lists items they do not hold.";
    const std::string items =
        NewLines(1) + "Items it lists that its files do not hold:" + NamedFiles(lacking, folder);
    if (!verifiedArchive_.empty()) {
        st_.host->MsgBox(ArchiveFault(name, verifiedArchive_) + "its index " +
                             GetLastPathComponent(index) + " " + what + items + NewLines(2) +
                             kArchiveStep,
                         16, "Retrieve Project");
        return false;
    }
    st_.host->MsgBox("Project " + SingleQuote(name) + " cannot be opened.  Its index " + what +
                         NewLines(0) + Bracket(index) + items + NewLines(2) +
                         "Nothing was changed.  Put back the index of the project's last save "
                         "(from a backup of the project folder, or retrieve the project from its "
                         "archive), then open the project again.",
                     16, "Open Project");
    return false;
}

bool clsProjectDataServer::RefuseFileInUse(const std::string& name, const std::string& file) {
    SetPointer(st_, forms::vbDefault);
    st_.host->MsgBox("Project " + SingleQuote(name) + " cannot be opened.  One of its data files " +
                         "is in use by another program:" + NewLines(1) + Bracket(file) +
                         NewLines(1) +
                         "Close it in that program and open the project again.  Nothing was "
                         "changed: the project is as it was last saved.",
                     48, "Open Project");
    return false;
}

bool clsProjectDataServer::VerifyProjectData(const std::string& name, const std::string& folder,
                                             const std::vector<FileSpecType>& specs,
                                             const std::string& archive) {
    HourglassScope wait(st_);
    struct Checking {
        std::string& at;
        Checking(std::string& a, const std::string& archive) : at(a) { at = archive; }
        ~Checking() { at.clear(); }
    } checking(verifiedArchive_, archive);
    auto refuse = [&](const std::string& file, const char* what) {
        return RefuseDataFile(name, file, what);
    };
    // A link or a folder under a name of the project's files is not the project's file: the
    // open would read what it leads to, and no save could write it back. It is named, and
    // nothing is touched.
    {
        win::GuardedFolder dir(win::ResolveNoCase(RemoveBackslash(folder)));
        if (const auto list = win::ListFolder(dir.RealPath(), "*"))
            for (const auto& e : *list)
                for (const auto& s : specs)
                    if ((MatchesSpec(e.name, s.sFileName) || SameText(e.name, "PROJECT.K4J")) &&
                        dir.KindOf(e.name) != 'f')
                        return refuse(AddBackslash(folder) + e.name,
                                      "a link or a folder, not a file of the project");
    }
    for (const auto& s : specs) {
        if (!s.bVerifyFlag) continue;
        std::string file = AddBackslash(folder) + s.sFileName;
        if (!SameText(Dir1(file, 0), s.sFileName)) return refuse(file, "missing");
    }
    // A database the project holds must read as one: a damaged file is named, and neither
    // it nor any other file is touched, so that the project can still be mended or
    // retrieved from an archive. (Opened regardless, a damaged index or item file shows an
    // empty project, as if the data were gone.)
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> present;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) present.push_back(it->path().filename().string());
    std::sort(present.begin(), present.end());
    for (const auto& s : specs) {
        for (const std::string& file : present) {
            if (!MatchesSpec(file, s.sFileName) || !IsDatabaseFile(file)) continue;
            const std::string path = AddBackslash(folder) + file;
            // A write cut short (the program killed while it saved an item) left a journal
            // that a read-only check cannot undo: it is undone first, as for the project
            // database, rather than the whole file called damaged.
            if (!RollBackHotJournal(st_, path)) return false;
            // A journal played back changed the database: what the folder-wide rules found
            // before is not what they find now.
            if (openFindings_ &&
                std::any_of(present.begin(), present.end(),
                            [&](const std::string& f) { return SameText(f, file + "-journal"); }))
                *openFindings_ = FolderFindings{};
            // The project database is small and holds the project's name: it gets the full
            // check, which also compares every index with its table.
            // A file another program holds could not be read at all: it is in use, not
            // damaged (told damaged, a user may restore an old copy over a whole project).
            const bool full = SameText(file, "Project.mdb");
            switch (db::CheckDatabaseFile(path, full)) {
                case db::FileCheck::Sound:
                    break;
                case db::FileCheck::InUse:
                    return RefuseFileInUse(name, path);
                case db::FileCheck::Damaged:
                    return refuse(path, "damaged");
            }
        }
    }
    // An item file that the index lists and the folder lacks (lost by a copy, or deleted by
    // hand) would open as an item with no data, or with no results: it is named like a
    // damaged one.
    if (const auto missing = MissingListedFiles(folder, specs, ListedFilesOf(folder));
        !missing.empty())
        return refuse(AddBackslash(folder) + missing.front(), "missing");
    auto covered = [&](const std::string& file) {
        return std::any_of(specs.begin(), specs.end(),
                           [&](const FileSpecType& s) { return MatchesSpec(file, s.sFileName); });
    };
    // A sound database of the wrong content under an item file's name (the project database
    // copied over it, an empty database) would open as if its items were gone.
    for (const std::string& unfit : UnfitFilesOf(folder))
        if (covered(unfit)) return refuse(AddBackslash(folder) + unfit, "damaged");
    // The index is judged by what it lists against what the item files hold, never by its
    // bytes: a database compacted or a row written again as it was is the same index, and an
    // index that lists every item its files hold opens. One that lists fewer (another
    // project's, an earlier save's, one emptied by hand) is refused when the descriptor's
    // record (a digest of the rows the last save stored) says it is not the last save's: the
    // next save would store it.
    const std::string index = Pdsg() + "INX.MDB";
    if (covered(index)) {
        std::string recorded;
        const std::string descriptor = AddBackslash(folder) + "PROJECT.K4J";
        if (!ReadPPS(st_, kIndexRecordSection, index, recorded, descriptor)) recorded.clear();
        const std::string path = win::ResolveNoCase(AddBackslash(folder) + index);
        // Items are kept by number, but a number alone does not say the index lists the item
        // its files hold there: another project's index of as many items, or one whose names
        // were swapped or changed outside the program, names other items at the same numbers.
        const ItemRecordFindings records = ItemRecordsOf(folder);
        const std::vector<std::string>& unlisted = records.unlisted;
        const std::vector<std::string>& misnamed = records.misnamed;
        // Items listed that no file holds would open as items without data: the index is the
        // file that does not fit, whatever its record says.
        if (!records.lacking.empty()) return RefuseUnfitIndex(name, path, records.lacking, folder);
        // Rows that are not the recorded ones, while the index lists every item its files
        // hold, each under its own name: a save by an earlier version, whose descriptor writer
        // kept the record of the save before. The index is sound, and the next save records
        // it. Listing fewer, or others, it is not this project's last index.
        if (!recorded.empty() && (!unlisted.empty() || !misnamed.empty()) &&
            IndexRecordText(path) != recorded && IndexBytesRecordText(path) != recorded)
            return RefuseIndex(name, path, unlisted, misnamed, folder);
        // An index whose record proves it, or one saved by an earlier version with no record to
        // prove it by: items its files hold and it does not list are named, so that the user
        // knows they are not shown.
        if (!unlisted.empty()) {
            std::string files;
            for (const std::string& f : unlisted)
                files += NewLines(0) + Bracket(AddBackslash(folder) + f);
            openNotices_.push_back("Project " + SingleQuote(name) +
                                   ": its index does not list every item its files hold.  "
                                   "Those items are kept in their files but not shown, and "
                                   "no new item takes their numbers." +
                                   files);
        }
    }
    return true;
}

bool clsProjectDataServer::LoadProjectProperties(const ProjectPtr& project) {
    std::string text;
    DbPtr db;
    RsPtr rs;
    bool ok = false;
    [&] {
        if (!project) return;
        if (project->JobPath().empty()) {
            text = "Project path invalid.  No path specified.";
            return;
        }
        if (OpenDbAndRecordset(st_, db, rs, AddBackslash(project->JobPath()) + "Project.mdb",
                               "SELECT * FROM Properties", db::dbOpenDynaset, true, true) != 0)
            return;
        ok = TrapInto(st_, [&] {
            if (rs->Eof()) return;
            rs->MoveFirst();
            project->JobName(FieldText(rs, "sJobName"));
            project->JobNumber(FieldText(rs, "sJobNumber"));
            project->ContactType(FieldText(rs, "sContactType"));
            project->ContactName(FieldText(rs, "sContactName"));
            project->SalesPerson(FieldText(rs, "sSalesperson"));
            project->JobDate(FieldText(rs, "sDate"));
            project->Notes(FieldText(rs, "sNotes"));
            project->SetLastModified(FieldText(rs, "sLastModified"));
        });
    }();
    CloseRecordset(rs);
    CloseDatabase(db);
    if (!ok) ShowErrorMessage(st_, text, 16, "Open Project");
    return ok;
}

bool clsProjectDataServer::LoadProjectUnitOfMeasure(const ProjectPtr& project) {
    if (!project) return false;
    project->ProjectUnitOfMeasure(nENGLISH);
    DbPtr db;
    RsPtr rs;
    bool ok = false;
    if (OpenDbAndRecordset(st_, db, rs, project->ProjectDbPath(),
                           "SELECT * FROM Config WHERE sPdsg = ? AND sKey = ?", db::dbOpenDynaset,
                           true, true,
                           {db::Value(Pdsg()), db::Value(std::string("UnitOfMeasure"))}) == 0) {
        ok = TrapInto(st_, [&] {
            if (rs->Eof()) return;
            project->ProjectUnitOfMeasure(UnitOfMeasureFromText(FieldText(rs, "sValue")));
        });
    }
    CloseRecordset(rs);
    CloseDatabase(db);
    if (!ok) ShowErrorMessage(st_, "", 16, "Open Project");
    return ok;
}

bool clsProjectDataServer::RestoreCurrentProject() {
    if (!project_) {
        project_ = NewProject();
        return true;
    }
    if (!project_->JobPath().empty()) {
        const std::string folder = FilesFolderOf(*project_);
        std::string work = GetWorkingProjectPath(folder);
        if (!work.empty() && !CopyExistingAppFiles(folder, work)) {
            CloseProject(project_);
            ShowErrorMessage(st_, "", 16, "Restore Project");
            return false;
        }
    } else {
        CloseProject(project_);
    }
    if (!project_) project_ = NewProject();
    return true;
}

eProjectReturnCode clsProjectDataServer::PromptToSaveAndContinue() {
    if (!project_ || (!project_->ProjectDirty() && !appDirty_)) return RETURN_OK;
    int answer =
        st_.host->MsgBox("Save changes to project " + SingleQuote(project_->JobName()) + "?",
                         vbYesNoCancel | vbQuestion, "Save Changes");
    if (answer == vbYes) {
        eProjectReturnCode r = ProjectSave("", "");
        return r == RETURN_OK ? RETURN_OK : r;
    }
    if (answer == vbNo) return RETURN_OK;
    return RETURN_USER_CANCEL;
}

bool clsProjectDataServer::CloseCurrentProject() { return CloseProject(project_); }

bool clsProjectDataServer::CloseProject(ProjectPtr& project) {
    HourglassScope wait(st_);
    copied_.clear();
    if (!project) return true;
    if (HasStyle(TAG_SUPPORT) && tags_) {
        tags_->ClearTagCollections();
        tags_->CloseTagDatabase();
    }
    if (HasStyle(PROJECT_SUPPORT)) {
        ListAtHeldFolder(project);
        bool deleted = DeleteWorkFolder(project->WorkingJobPath(), project.get());
        project.reset();
        if (!deleted) ShowErrorMessage(st_, "", 48, "Close Project");
        return deleted;
    }
    project.reset();
    return true;
}

eProjectReturnCode clsProjectDataServer::ExitProgram() {
    eProjectReturnCode r = PromptToSaveAndContinue();
    if (r != RETURN_OK) return r;
    mru_.SaveList(st_, projectDb_, Pdsg());
    // The list is kept in the catalogue in place, and SQLite's commit there is the removal of
    // its journal, a name it does not flush: the catalogue's folder is flushed, or a power
    // cut after the close brings the journal back and the next start undoes the list.
    (void)win::GuardedFolder(win::ParentFolder(projectDb_), win::FolderIs::Named).Sync();
    CloseProject(project_);
    if (st_.gPDS == this) st_.gPDS = nullptr;
    return RETURN_OK;
}

bool clsProjectDataServer::LockProject(ProjectPtr& project) {
    if (!ValidProject(project)) project = project_;
    if (ValidProject(project)) {
        for (const auto& a : st_.gtInstalledApps) {
            if (!project->LockProjectApp(UCase(a.sPdsg))) {
                ShowErrorMessage(st_, "", 48, "Open Project");
                return false;
            }
        }
    }
    return true;
}

}  // namespace m44::ps
