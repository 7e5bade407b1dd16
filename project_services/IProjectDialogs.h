// The project dialogs as the server and its helpers use them: each call shows one dialog
// modally and gives back what the user chose. The dialogs implement this interface
// (project_services/dialogs/ProjectDialogs.h) and the program installs them into the
// library state, so the server never includes a dialog's header and the dialogs may use
// the server freely.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "project_services/clsProject.h"
#include "project_services/modBrowse.h"

namespace m44::ps {

class clsProjectDataServer;

class IProjectDialogs {
  public:
    virtual ~IProjectDialogs() = default;

    // The project's properties (frmEdit), edited in place on `project`.
    virtual void EditProject(const ProjectPtr& project) = 0;

    // Choosing a project from the catalogue (frmSelect).
    struct SelectRequest {
        std::string defaultType;  // "" keeps the dialog's own default
        long mode = 0;
        bool showNewButton = false;
        bool sortProjectsList = false;
        std::optional<std::string> selectedName;  // the open project, if any
        std::string projectDb;                    // the catalogue database
        std::optional<std::string> netUserId;     // when the catalogue needs a user id
    };
    struct SelectResult {
        bool okPressed = false;
        bool newPressed = false;
        std::string name, folder;
        long id = 0;
    };
    virtual SelectResult SelectProject(const SelectRequest& request) = 0;

    // A name (and for projects a folder) the user types; `ok` False on Cancel.
    struct NameResult {
        bool ok = false;
        std::string name, folder;
    };
    // The project's new name and folder (frmSaveProjectAs).
    struct SaveAsRequest {
        clsProjectDataServer* server = nullptr;  // checks the typed name
        std::string initialName, initialFolder, title, label;
        int nameMaxLength = 0;
    };
    virtual NameResult PromptSaveProjectAs(const SaveAsRequest& request) = 0;
    // A new name (frmNew); `mode` as the dialog's Mode (3: a tag name).
    struct NewNameRequest {
        clsProjectDataServer* server = nullptr;
        std::string initialName, label, title;  // "" title keeps the dialog's own
        long mode = 0;
        bool allowOverwrite = false;
    };
    virtual NameResult PromptNewName(const NewNameRequest& request) = 0;

    // A folder (frmFolder) in `mode` (SAVE_MODE, RETRIEVE_PREV_MODE ...); `ok` False on Cancel.
    struct FolderResult {
        bool ok = false;
        std::string folder;
    };
    virtual FolderResult ChooseFolder(long mode, const std::string& initialFolder,
                                      const std::string& projectName) = 0;

    // The project search (frmProjectSearch); nullopt on Cancel, else the checked projects
    // (possibly none).
    struct SearchRequest {
        long mode = 0;  // 0: find projects to add, 1: find one lost project
        std::string projectName, searchPath, fileName, message;
        bool searchOnShow = false;
    };
    virtual std::optional<std::vector<FoundProject>> FindProjects(const SearchRequest& request) = 0;

    // A catalogued project whose folder is gone (frmProjectNotFound): the user's choice
    // (1: it was found, 2: remove it from the list, other: cancel) and whether it was found.
    struct NotFoundResult {
        long choice = 0;
        bool projectFound = false;
    };
    virtual NotFoundResult ProjectNotFound(const std::string& name, const std::string& folder,
                                           const std::string& explanation) = 0;
};

}  // namespace m44::ps
