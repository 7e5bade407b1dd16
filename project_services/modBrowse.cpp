// The catalogue side of finding projects: the folder check, reconnecting, adding and
// removing projects, and the dialogs' drivers.
#include "project_services/modBrowse.h"

#include "platform/db/Engine.h"
#include "platform/db/Types.h"
#include "platform/forms/UiHost.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Strings.h"
#include "platform/win/WinPath.h"
#include "project_services/IProjectDialogs.h"
#include "project_services/NameRules.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/modFiles.h"
#include "project_services/modProject.h"

namespace m44::ps {

bool IsEmptyFoundList(const std::vector<FoundProject>& list) {
    return list.empty() || (list.size() == 1 && list[0].Name.empty());
}

namespace modBrowse {

namespace {
std::string CatalogPath(LibraryState& st) { return st.gPDS ? st.gPDS->ProjectDb() : std::string(); }

const char* const kFindOneText =
    "This dialog is used to find a project whose folder has been lost.  The name of the project is "
    "shown below.  "
    "Specify the drive or path in which to search.  If the project is found it will be displayed "
    "in Search Results.  "
    "Highlight the project and then press Reconnect.  This will reconnect the project to the "
    "projects list.";
const char* const kFindAllText =
    "This dialog is used to find projects that do not appear on your Open Project list.  Specify "
    "the drive or path in "
    "which to search.  Any projects found will be shown in Search Results.  Check the projects you "
    "wish to add to your "
    "projects list.  Then press Add.  Note:  This dialog is typically used to access projects "
    "created by colleagues.  "
    "It is important to coordinate changes made to this project data with your colleagues.";
}  // namespace

std::string ErrorSource(const LibraryState& st, const std::string& procedure) {
    return st.variant.name + ".modBrowse." + procedure;
}
bool ReadCatalogProjects(LibraryState& st, const std::string& projectDb, const std::string& pdsg,
                         std::vector<CatalogProject>& rows) {
    rows.clear();
    std::string sql = "SELECT * FROM Job";
    Params params;
    if (!Trim(pdsg).empty()) {
        sql += " WHERE lJobID IN (SELECT lJobID FROM JobUsage WHERE sPdsg = ?)";
        params.push_back(db::Value(Trim(pdsg)));
    }
    DbPtr db;
    RsPtr rs;
    bool ok = false;
    if (OpenDbAndRecordset(st, db, rs, projectDb, sql, db::dbOpenDynaset, true, true, params) ==
        0) {
        ok = TrapInto(st, [&] {
            while (!rs->Eof()) {
                if (rows.size() > 32767) Raise(errOverflow);
                // A row whose id is no Long (a catalogue from elsewhere) is still listed:
                // opening it says the entry is damaged, and the rows after it stay listed.
                long id = 0;
                try {
                    id = FieldLong(rs, "lJobID");
                } catch (const RuntimeError&) {
                }
                rows.push_back({FieldText(rs, "sJobName"), id, FieldText(rs, "sJobPath")});
                rs->MoveNext();
            }
        });
    }
    CloseRecordset(rs);
    CloseDatabase(db);
    return ok;
}

std::string CatalogInUseText(const LibraryState& st, const std::string& projectDb) {
    if (st.err.Number == errDbExclusiveByOtherUser || st.err.Number == errDbExclusiveLocked)
        return "Database File " + projectDb + " is currently in use.  Please try again later.";
    return {};
}

std::string AppendBackslash(const std::string& s) {
    return (!s.empty() && s.back() == '/') ? s : s + "/";
}
std::string TrimBackslash(const std::string& s) {
    return (!s.empty() && s.back() == '/') ? s.substr(0, s.size() - 1) : s;
}
std::string TruncateAtNull(const std::string& s) { return s.substr(0, s.find('\0')); }

bool DoesProjectExistInFolder(LibraryState& st, const std::string& nameIn,
                              const std::string& folderIn, std::string& explanation) {
    explanation.clear();
    std::string name = Trim(nameIn), folder = Trim(folderIn);
    if (name.empty() || folder.empty()) return false;
    if (Dir1(RemoveBackslash(folder), kAttrDirectory).empty()) {
        explanation =
            "The project you selected cannot be opened because its project folder no longer "
            "exists.  If the project "
            "folder was moved, renamed or remapped, press Find to locate the folder and reconnect "
            "the project.  If the "
            "project folder was deleted, press Remove to remove the project from your projects "
            "list.";
        return false;
    }
    std::string descriptor = AppendBackslash(folder) + "PROJECT.K4J";
    if (Dir1(descriptor, 0).empty()) {
        explanation =
            "The project you selected cannot be opened because its project folder is empty.  If "
            "the project was moved, "
            "press Find to locate the project and reconnect it.  If the project was deleted, press "
            "Remove to remove "
            "the project from your projects list.";
        return false;
    }
    std::string read;
    if (!GetProjectNameFromProjectFile(st, win::ResolveNoCase(descriptor), read) || read.empty())
        return false;
    if (UCase(read) == UCase(name)) return true;
    explanation =
        "The project you selected cannot be opened because its project folder contains a different "
        "project.  If the "
        "project was moved, press Find to locate the project and reconnect it.  If the project was "
        "deleted, press "
        "Remove to remove the project from your projects list.";
    return false;
}

bool GetProjectNameFromProjectFile(LibraryState& st, const std::string& pathIn, std::string& name) {
    std::string path = Trim(pathIn);
    if (path.empty()) return false;
    name.clear();
    return ReadPPS(st, "Project", "Project Name", name, path);
}

void GetApplicationDataFromProjectFile(LibraryState&, const std::string& pathIn,
                                       std::string& designations) {
    std::string path = Trim(pathIn);
    if (path.empty()) return;
    designations.clear();
    std::error_code ec;
    for (const auto& key : profile::GetPrivateProfileKeyNames("Application Data", path, &ec))
        designations += "," + key;
    if (!designations.empty()) designations.erase(0, 1);
}

bool UpdateJobTable(LibraryState& st, const std::string& nameIn, const std::string& folderIn,
                    long& id) {
    std::string name = Trim(nameIn), folder = Trim(folderIn), explanation;
    DbPtr db;
    RsPtr rs;
    bool ok = false, began = false;
    [&] {
        if (!ValidateProjectName(st, name)) return;
        std::string shortForm = RemoveBackslash(folder);
        if (shortForm.size() + 1 > 237) {
            explanation =
                "Invalid project path.  The path is too long.  Please choose a folder with a "
                "shorter path.";
            return;
        }
        if (!OpenDatabaseRetry(st, db, CatalogPath(st), true, false)) return;
        TrapInto(st, [&] {
            db->BeginTrans();
            began = true;
            rs = db->OpenRecordset("SELECT * FROM Job WHERE sJobName = ?", db::dbOpenDynaset, 0,
                                   {db::Value(name)});
            bool adding = rs->Eof();
            if (adding) {
                rs->AddNew();
                rs->Set("sJobName", name);
            } else {
                std::string recorded = FieldText(rs, "sJobPath");
                std::string unused;
                if (DoesProjectExistInFolder(st, name, recorded, unused)) {
                    ShowCannotAddProjectMessage(st, name, recorded);
                    return;
                }
                rs->Edit();
            }
            if (folder.empty()) {
                explanation = "Invalid project path:  " + NewLines(0) + folder;
                rs->CancelUpdate();
                return;
            }
            rs->Set("sJobPath", RemoveBackslash(folder));
            rs->Set("sDOSJobPath", RemoveBackslash(folder));
            rs->Update();
            rs->SetBookmark(rs->LastModified());
            id = rs->Get("lJobID").AsLong();
            CloseRecordset(rs);
            db->CommitTrans();
            began = false;
            ok = true;
        });
    }();
    CloseRecordset(rs);
    if (began && db) TrapInto(st, [&] { db->Rollback(); });
    CloseDatabase(db);
    if (!ok) ShowErrorMessage(st, explanation, 48, ErrorSource(st, "UpdateJobTable"));
    return ok;
}

bool UpdateJobUsageTable(LibraryState& st, long id, const std::string& designations) {
    DbPtr db;
    bool ok = false, began = false;
    if (OpenDatabaseRetry(st, db, CatalogPath(st), true, false)) {
        TrapInto(st, [&] {
            db->BeginTrans();
            began = true;
            db->Execute("DELETE * FROM JobUsage WHERE lJobID = ?", {db::Value(id)},
                        db::dbFailOnError);
            for (const auto& piece : Split(Trim(designations), ",")) {
                std::string p = Trim(piece);
                if (p.empty()) continue;
                auto rs = db->OpenRecordset("SELECT * FROM JobUsage WHERE lJobID = ? AND sPdsg = ?",
                                            db::dbOpenDynaset, 0, {db::Value(id), db::Value(p)});
                if (rs->Eof()) {
                    rs->AddNew();
                    rs->Set("lJobID", id);
                    rs->Set("sPdsg", p);
                    rs->Update();
                }
                rs->Close();
            }
            db->CommitTrans();
            began = false;
            ok = true;
        });
    }
    if (began && db) TrapInto(st, [&] { db->Rollback(); });
    CloseDatabase(db);
    if (!ok) ShowErrorMessage(st, "", 48, ErrorSource(st, "UpdateJobUsageTable"));
    return ok;
}

bool RemoveProjectFromList(LibraryState& st, const std::string& nameIn, bool& removed) {
    std::string name = Trim(nameIn);
    if (name.empty()) return false;
    DbPtr db;
    if (!OpenDatabaseRetry(st, db, CatalogPath(st), true, false)) {
        ShowErrorMessage(st, "", 16, ErrorSource(st, "RemoveProjectFromList"));
        return false;
    }
    bool ok = TrapInto(
        st, [&] { db->Execute("DELETE * FROM Job WHERE sJobName = ?", {db::Value(name)}); });
    CloseDatabase(db);
    if (ok)
        removed = true;
    else
        ShowErrorMessage(st, "", 16, ErrorSource(st, "RemoveProjectFromList"));
    return ok;
}

bool ReconnectProjectsToJobTable(LibraryState& st, std::vector<FoundProject>& list) {
    if (IsEmptyFoundList(list)) return false;
    for (auto& p : list) {
        std::string designations;
        GetApplicationDataFromProjectFile(st, AppendBackslash(p.Path) + "PROJECT.K4J",
                                          designations);
        if (!UpdateJobTable(st, p.Name, p.Path, p.JobID)) return false;
        if (p.JobID > 0 && !UpdateJobUsageTable(st, p.JobID, designations)) return false;
    }
    return true;
}

long FindLostProject(LibraryState& st, const std::string& name, bool& found) {
    ProjectSearchRequest req{st.gsDefaultProjectFolder, "PROJECT.K4J", name, 0};
    std::vector<FoundProject> list;
    eProjectReturnCode r = ShowFindProjectDialog(st, req, 1, list, kFindOneText, false);
    if (r == RETURN_OK && req.SelectedCount >= 1) {
        if (ReconnectProjectsToJobTable(st, list))
            st.host->MsgBox(Bracket(std::to_string(req.SelectedCount)) +
                                " project was reconnected to the projects list.",
                            64, "Project Reconnected");
        found = true;
        return 2;
    }
    return 0;
}

long FindProjectsToAdd(LibraryState& st, bool& listChanged) {
    ProjectSearchRequest req{st.gsDefaultProjectFolder, "PROJECT.K4J", "", 0};
    std::vector<FoundProject> list;
    eProjectReturnCode r = ShowFindProjectDialog(st, req, 0, list, kFindAllText, false);
    if (r == RETURN_OK && req.SelectedCount >= 1) {
        if (ReconnectProjectsToJobTable(st, list))
            st.host->MsgBox(Bracket(std::to_string(req.SelectedCount)) +
                                " projects were added to the projects list.\r\n\r\n" +
                                "If a project you added does not appear in the projects list, then "
                                "choose [Show All Projects (*.*)] "
                                "from the drop down list under the < List Projects of Type: > "
                                "section at the bottom of the Open "
                                "Project dialog.  This will display all available projects.",
                            64, "Projects Added");
        listChanged = true;
        return 1;
    }
    return 0;
}

long ShowProjectNotFoundDialog(LibraryState& st, const std::string& name, const std::string& folder,
                               const std::string& explanation, bool& listChanged) {
    const IProjectDialogs::NotFoundResult answer =
        st.Dialogs().ProjectNotFound(name, folder, explanation);
    const long choice = answer.choice;
    if (choice == 1) {
        listChanged = answer.projectFound;
    } else if (choice == 2) {
        if (RemoveProjectFromList(st, name, listChanged))
            st.host->MsgBox(
                "Project " + Bracket(name) + " has been removed from the projects list.", 64,
                "Project Removed From List");
    }
    return choice;
}

void ShowCannotAddProjectMessage(LibraryState& st, const std::string& name,
                                 const std::string& folder) {
    st.host->MsgBox(
        "The following project could not be added because you already have a project with this "
        "name in your projects "
        "list.  Each item in the projects list must have a different name.  Duplicate names are "
        "not permitted.  Before "
        "adding this project you must either rename the project that is currently in your list, or "
        "have the project "
        "you are trying to add renamed.\r\n\r\nProject Name:  " +
            name + "\r\nProject Path:  " + folder +
            "\r\n\r\nNote:  If the program is installed on your workstation hard drive and you are "
            "sharing projects with "
            "colleagues via a network or shared drive, renaming a project can cause your "
            "colleagues to lose access to "
            "the project.  Therefore, you should coordinate renaming the project with your "
            "colleagues.",
        48, "Cannot Add Project");
}

}  // namespace modBrowse
}  // namespace m44::ps
