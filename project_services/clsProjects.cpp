// The project list service for outside programs.
#include "project_services/clsProjects.h"

#include "platform/db/Types.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Strings.h"
#include "project_services/modBrowse.h"
#include "project_services/modFiles.h"
#include "project_services/modProject.h"

namespace m44::ps {

void clsProjects::SelectedProjectName(const std::string& v) { selName_ = Trim(v); }
void clsProjects::DefaultProjectType(const std::string& v) { defaultType_ = Trim(v); }

// Fills `projects` with one row of four texts for each catalogue entry, sorted by name, and keeps
// the same entries in `list_` for SetSelectedProject. An empty `sPdsg` lists the whole catalogue;
// otherwise the list holds just the projects that have a JobUsage row for that key.
eProjectReturnCode clsProjects::GetProjects(std::vector<std::vector<std::string>>& projects,
                                            const std::string& sPdsg) {
    std::string sql = "SELECT * FROM Job ORDER BY sJobName";
    Params params;
    if (!sPdsg.empty()) {
        sql =
            "SELECT *  FROM Job WHERE lJobID IN (SELECT lJobID FROM JobUsage WHERE sPdsg = ?) "
            "ORDER BY sJobName";
        params.push_back(db::Value(sPdsg));
    }
    DbPtr db;
    RsPtr rs;
    // Stays RETURN_ERROR until a read has run to its end, so a failed open and an error halfway
    // through the rows both end in the message below.
    eProjectReturnCode result = RETURN_ERROR;
    if (OpenDbAndRecordset(st_, db, rs, projectDb_, sql, db::dbOpenDynaset, false, true, params) ==
        0) {
        TrapInto(st_, [&] {
            // No matching project still counts as success: the caller gets a single row of four
            // empty texts, not an empty vector.
            if (rs->Eof()) {
                projects.assign(1, std::vector<std::string>(4));
                result = RETURN_OK;
                return;
            }
            // The rows are gathered in a local list first, so an error in a later row leaves
            // `list_` and `projects` as they were.
            std::vector<Entry> list;
            while (!rs->Eof()) {
                list.push_back({FieldText(rs, "sJobName"), FieldLong(rs, "lJobID"),
                                FieldText(rs, "sJobPath")});
                rs->MoveNext();
            }
            list_ = list;
            projects.clear();
            // The id becomes decimal text and the fourth column stays empty: an entry Tower, 12,
            // C:\Jobs\Tower gives "Tower", "12", "C:\Jobs\Tower", "".
            for (const auto& e : list_)
                projects.push_back({e.name, std::to_string(e.id), e.folder, ""});
            result = RETURN_OK;
        });
    }
    CloseRecordset(rs);
    CloseDatabase(db);
    if (result != RETURN_OK)
        ShowErrorMessage(st_, modBrowse::CatalogInUseText(st_, projectDb_), 16, "Open Project");
    return result;
}

eProjectReturnCode clsProjects::GetAppsWithProjData(const std::string& projectName,
                                                    std::vector<std::vector<std::string>>& apps) {
    // This one row of three empty texts is what the caller keeps when the descriptor lists no
    // application, since GetProjectAppsFromK4JFile then succeeds without touching `apps`.
    apps.assign(1, std::vector<std::string>(3));
    long id = 0;
    std::string folder;
    if (GetProjectInfo(projectName, id, folder)) {
        std::string descriptor = AddBackslash(folder) + projectName + ".K4J";
        // A descriptor named after the project comes first; PROJECT.K4J in the same folder is the
        // fallback when there is none.
        if (Dir1(descriptor, 0).empty()) descriptor = AddBackslash(folder) + "PROJECT.K4J";
        if (GetProjectAppsFromK4JFile(apps, descriptor)) return RETURN_OK;
    }
    ShowErrorMessage(st_, modBrowse::CatalogInUseText(st_, projectDb_), 16, "Open Project");
    return RETURN_ERROR;
}

// Looks a project up by its trimmed name. The outputs are cleared first, so a blank or unlisted
// name returns false with id 0 and an empty folder, and without a message.
bool clsProjects::GetProjectInfo(const std::string& nameIn, long& id, std::string& folder) {
    id = 0;
    folder.clear();
    std::string name = Trim(nameIn);
    if (name.empty()) return false;
    DbPtr db;
    RsPtr rs;
    bool found = false, damaged = false;
    // The name goes in as a parameter, so one with an apostrophe, such as O'Hara, cannot break the
    // SQL text.
    if (OpenDbAndRecordset(st_, db, rs, projectDb_, "SELECT * FROM Job WHERE sJobName=?",
                           db::dbOpenForwardOnly, false, true, {db::Value(name)}) != 0) {
        CloseRecordset(rs);
        CloseDatabase(db);
        ShowErrorMessage(st_, "", 48, "Project Catalogue");
        return false;
    }
    if (CheckRecordsetValid(st_, rs, false) && !rs->Eof()) {
        // A damaged row (text or a number beyond a Long in lJobID) gives one message naming
        // the project; the outputs stay empty.
        long rowId = 0;
        std::string rowFolder;
        found = TrapInto(st_, [&] {
            if (TextEquals(FieldText(rs, "sJobName"), name)) {
                rowId = FieldLong(rs, "lJobID");
                rowFolder = FieldText(rs, "sJobPath");
            }
        });
        damaged = !found;
        if (found) {
            id = rowId;
            folder = rowFolder;
        }
    }
    CloseRecordset(rs);
    CloseDatabase(db);
    if (damaged)
        ShowErrorMessage(st_, "The catalogue entry of this project is damaged.  " + Bracket(name),
                         48, "Project Catalogue");
    return found;
}

// Turns each entry of the "Application Data" section into a row of key, value and the two
// characters of the key from position 4. The rows replace what `apps` held.
bool clsProjects::GetProjectAppsFromK4JFile(std::vector<std::vector<std::string>>& apps,
                                            const std::string& descriptor) {
    if (descriptor.empty() || !FileExists(descriptor)) {
        ShowErrorMessage(st_, "File not found." + NewLines(2) + Bracket(descriptor), 16,
                         "Open Project");
        return false;
    }
    std::error_code ec;
    auto entries = profile::GetPrivateProfileSection("Application Data", descriptor, &ec);
    if (entries.empty() || entries.front().key.empty()) return true;
    apps.clear();
    for (const auto& e : entries) apps.push_back({e.key, e.value, Mid(e.key, 4, 2)});
    return true;
}

// Searches the entries GetProjects kept and does not read the catalogue again, so GetProjects must
// have run first. After a list filtered by program, just that program's projects can be found,
// with the name and folder they had when listed.
eProjectReturnCode clsProjects::SetSelectedProject(long jobId) {
    for (const auto& e : list_) {
        if (e.id == jobId) {
            selName_ = e.name;
            selPath_ = e.folder;
            selId_ = e.id;
            selected_ = true;
            break;
        }
    }
    return selected_ ? RETURN_OK : RETURN_ERROR;
}

}  // namespace m44::ps
