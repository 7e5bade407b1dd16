// The search of a folder tree for project descriptors, the search dialog's driver and the
// folder browser.
#include <sys/stat.h>

#include <set>
#include <utility>

#include "platform/db/Types.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/Strings.h"
#include "platform/win/FolderListing.h"
#include "platform/win/WinPath.h"
#include "project_services/IProjectDialogs.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services/modBrowse.h"
#include "project_services/modFiles.h"
#include "project_services/modProject.h"

namespace m44::ps::modBrowse {

namespace {

using Visited = std::set<std::pair<dev_t, ino_t>>;

// Depth-first walk: the files of this folder are read first, then each subfolder is searched by
// recursion. The result is the number of bytes in the matching files, summed as a double over the
// whole tree, or -2 once the user has cancelled. Projects already added to the list stay there
// after a cancel.
double Search(LibraryState& st, ProjectSearchState& state, std::vector<FoundProject>& list,
              Visited& visited) {
    // Pending events are handled once per folder, which gives a click on Cancel the chance to set
    // gbCancelSearch before the next line tests it.
    st.host->DoEvents();
    if (st.gbCancelSearch) return -2;
    std::string f = AppendBackslash(state.Folder);
    // A folder met again (through a link that leads back up the tree) is not searched twice.
    struct stat sb {};
    // A folder that cannot be examined or listed adds 0 and shows no box, so one unreadable branch
    // does not end the search.
    if (::stat(RemoveBackslash(f).c_str(), &sb) != 0) return 0;
    if (!visited.insert({sb.st_dev, sb.st_ino}).second) return 0;
    win::ListOptions opt;
    opt.kinds = win::ListKinds::Folders;
    auto folders = win::ListFolder(RemoveBackslash(f), "*", opt);
    if (!folders) return 0;
    double total = 0;
    try {
        long here = GetProjectInformation(st, state, list);
        if (here == -2) return -2;
        total += here;
        if (state.SearchSubfolders) {
            for (const auto& e : *folders) {
                if (e.name == "." || e.name == "..") continue;
                // state.Folder is shared by the whole recursion and is overwritten on the way
                // down, so the path of each subfolder is built from the local f. Built from
                // state.Folder, the second subfolder would be looked for inside the first.
                state.Folder = f + e.name;
                double r = Search(st, state, list, visited);
                // The cancel code is handed up unchanged through every level; added to the total
                // it would be lost and the parents would go on searching.
                if (r == -2) return -2;
                total += r;
            }
        }
    } catch (const RuntimeError& e) {
        // The error is shown at this level and the bytes counted so far are returned, so the
        // calling level goes on with the next subfolder.
        st.Trapped(e);
        ShowErrorMessage(st, "", 16, ErrorSource(st, "SearchForProjects"));
    }
    return total;
}

}  // namespace

double SearchForProjects(LibraryState& st, ProjectSearchState& state,
                         std::vector<FoundProject>& list) {
    // The set of visited folders lives for one search only, so a later search reads the same
    // folders again. After the search state.Folder holds the last folder entered, not the starting
    // one; a caller who still needs that must keep a copy.
    Visited visited;
    return Search(st, state, list, visited);
}

// Reads the descriptors of one folder that match state.FileName and appends the projects to be
// listed. The size of each match examined counts towards the result, even when its project is not
// listed.
long GetProjectInformation(LibraryState& st, ProjectSearchState& state,
                           std::vector<FoundProject>& list) {
    std::string f = AppendBackslash(state.Folder);
    win::ListOptions opt;
    opt.kinds = win::ListKinds::Files;
    auto matches = win::ListFolder(RemoveBackslash(f), state.FileName, opt);
    if (!matches || matches->empty()) return 0;
    long total = 0;
    for (const auto& e : *matches) {
        if (st.gbCancelSearch) return -2;
        total += static_cast<long>(e.size & 0xFFFFFFFF);
        std::string name;
        // A descriptor whose project name cannot be read, or is blank, is passed over without a
        // message.
        if (!ReadPPS(st, "Project", "Project Name", name, f + e.name)) name.clear();
        if (name.empty()) continue;
        bool listed;
        // With a project name given, the descriptor must carry that name, regardless of case.
        // Without one, the search looks for projects the catalog does not know: a project is
        // listed only when the lookup succeeded and found no row, so a failed lookup lists
        // nothing.
        if (!state.ProjectName.empty()) {
            listed = UCase(name) == UCase(state.ProjectName);
        } else {
            bool found = false;
            listed = CheckJobTableForProjectPlusPath(st, name, f, found) && !found;
        }
        if (!listed) continue;
        // An empty result is represented by a single blank entry. The first hit replaces that
        // entry and later hits are appended, so no blank line stays in front of the real ones.
        if (IsEmptyFoundList(list))
            list.assign(1, FoundProject{});
        else
            list.push_back(FoundProject{});
        list.back().Name = name;
        list.back().Path = f;
    }
    return total;
}

// The return value tells whether the lookup could be made, and `found` whether the project is in
// the catalog; `found` means nothing unless the result is true. Blank arguments give false without
// a message.
bool CheckJobTableForProjectPlusPath(LibraryState& st, const std::string& nameIn,
                                     const std::string& folderIn, bool& found) {
    found = false;
    // The folder is compared without its trailing separator, while GetProjectInformation passes it
    // with one.
    std::string name = Trim(nameIn), folder = RemoveBackslash(Trim(folderIn));
    if (name.empty() || folder.empty()) return false;
    DbPtr db;
    RsPtr rs;
    bool ok = false;
    std::string catalog = st.gPDS ? st.gPDS->ProjectDb() : std::string();
    if (OpenDatabaseRetry(st, db, catalog, false, true) &&
        CreateRecordset(st, db, rs, "SELECT * FROM Job WHERE sJobName = ? AND sJobPath = ?",
                        db::dbOpenSnapshot, {db::Value(name), db::Value(folder)})) {
        found = !rs->Eof();
        ok = true;
    }
    if (!ok) ShowErrorMessage(st, "", 48, ErrorSource(st, "CheckJobTableForProjectPlusPath"));
    CloseRecordset(rs);
    CloseDatabase(db);
    return ok;
}

eProjectReturnCode ShowFindProjectDialog(LibraryState& st, ProjectSearchRequest& request, long mode,
                                         std::vector<FoundProject>& list,
                                         const std::string& messageIn, bool searchOnShow) {
    std::string message = Trim(messageIn);
    if (message.empty()) message = "Project Not Found.";
    // The list holds one blank entry even when nothing is chosen, so callers must go by
    // SelectedCount and not by the size of the list.
    list.assign(1, FoundProject{});
    request.SelectedCount = 0;
    IProjectDialogs::SearchRequest search;
    search.mode = mode;
    search.projectName = request.ProjectName;
    search.searchPath = request.SearchPath;
    search.fileName = request.FileName;
    search.searchOnShow = searchOnShow;
    search.message = message;
    const std::optional<std::vector<FoundProject>> checked = st.Dialogs().FindProjects(search);
    // No value means the dialog was cancelled. An empty vector is a normal answer: RETURN_OK with
    // SelectedCount 0.
    if (!checked) return RETURN_USER_CANCEL;
    for (const FoundProject& p : *checked) {
        // The first project fills the blank entry and each later one gets a new entry: three
        // checked projects give three entries and SelectedCount 3.
        if (request.SelectedCount > 0) list.push_back(FoundProject{});
        list.back().Name = p.Name;
        list.back().Path = p.Path;
        ++request.SelectedCount;
    }
    return RETURN_OK;
}

std::string BrowseForFolder(LibraryState& st, const std::string& title,
                            const std::string& initialFolder) {
    auto r = st.host->Backend().BrowseForFolder(title, initialFolder);
    return r ? TruncateAtNull(*r) : std::string();
}

std::string GetInitialBrowsePath(const std::string& folderIn) {
    std::string folder = Trim(folderIn);
    if (folder.empty()) return "/";
    if (folder == "/") return folder;
    return RemoveBackslash(folder);
}

}  // namespace m44::ps::modBrowse
