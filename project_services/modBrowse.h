// Keeping the project catalogue in step with the project folders on disk: the folder
// check of a listed project, reconnecting and adding found projects, removing a project
// from the list, and the search of a folder tree for project descriptors.
#pragma once

#include <string>
#include <vector>

#include "project_services/Enums.h"
#include "project_services/LibraryState.h"

namespace m44::ps {

struct FoundProject {
    std::string Name;
    long JobID = 0;
    std::string Path;  // with a trailing separator
};

struct ProjectSearchRequest {
    std::string SearchPath;
    std::string FileName;
    std::string ProjectName;
    long SelectedCount = 0;
};

struct ProjectSearchState {
    bool SearchSubfolders = true;
    std::string ProjectName;
    std::string Folder;
    std::string FileName;
};

// A list whose single element has an empty name holds nothing.
bool IsEmptyFoundList(const std::vector<FoundProject>& list);

namespace modBrowse {

std::string ErrorSource(const LibraryState& st, const std::string& procedure);

// One catalogued project as the project lists show it.
struct CatalogProject {
    std::string name;
    long id = 0;
    std::string path;
};
// The catalogue's projects in the order the catalogue returns them: all of them, or (a
// designation given) those that program has used; at most 32767 (the lists count rows in
// 16 bits). False when the catalogue or its rows could not be read; the pending error is
// left for the caller's box.
bool ReadCatalogProjects(LibraryState& st, const std::string& projectDb, const std::string& pdsg,
                         std::vector<CatalogProject>& rows);
// The text for a catalogue that another user holds open, or "" for any other failure.
std::string CatalogInUseText(const LibraryState& st, const std::string& projectDb);
std::string AppendBackslash(const std::string& s);
std::string TrimBackslash(const std::string& s);
std::string TruncateAtNull(const std::string& s);

bool DoesProjectExistInFolder(LibraryState& st, const std::string& name, const std::string& folder,
                              std::string& explanation);
bool UpdateJobTable(LibraryState& st, const std::string& name, const std::string& folder, long& id);
bool UpdateJobUsageTable(LibraryState& st, long id, const std::string& designations);
bool RemoveProjectFromList(LibraryState& st, const std::string& name, bool& removed);
bool GetProjectNameFromProjectFile(LibraryState& st, const std::string& path, std::string& name);
void GetApplicationDataFromProjectFile(LibraryState& st, const std::string& path,
                                       std::string& designations);
bool ReconnectProjectsToJobTable(LibraryState& st, std::vector<FoundProject>& list);
long FindLostProject(LibraryState& st, const std::string& name, bool& found);
long FindProjectsToAdd(LibraryState& st, bool& listChanged);
long ShowProjectNotFoundDialog(LibraryState& st, const std::string& name, const std::string& folder,
                               const std::string& explanation, bool& listChanged);
void ShowCannotAddProjectMessage(LibraryState& st, const std::string& name,
                                 const std::string& folder);

// -2 when cancelled, otherwise the total size of the descriptors examined. Folders reached
// again through a symbolic link are not searched twice.
double SearchForProjects(LibraryState& st, ProjectSearchState& state,
                         std::vector<FoundProject>& list);
long GetProjectInformation(LibraryState& st, ProjectSearchState& state,
                           std::vector<FoundProject>& list);
bool CheckJobTableForProjectPlusPath(LibraryState& st, const std::string& name,
                                     const std::string& folder, bool& found);
eProjectReturnCode ShowFindProjectDialog(LibraryState& st, ProjectSearchRequest& request, long mode,
                                         std::vector<FoundProject>& list,
                                         const std::string& message, bool searchOnShow);
std::string BrowseForFolder(LibraryState& st, const std::string& title,
                            const std::string& initialFolder);
std::string GetInitialBrowsePath(const std::string& folder);

}  // namespace modBrowse
}  // namespace m44::ps
