// The project dialogs behind IProjectDialogs: what the server asks for, shown as the
// library's forms.
#pragma once

#include "project_services/IProjectDialogs.h"
#include "project_services/LibraryState.h"

namespace m44::ps {

class ProjectDialogs : public IProjectDialogs {
  public:
    explicit ProjectDialogs(LibraryState& st) : st_(st) {}

    void EditProject(const ProjectPtr& project) override;
    SelectResult SelectProject(const SelectRequest& request) override;
    NameResult PromptSaveProjectAs(const SaveAsRequest& request) override;
    NameResult PromptNewName(const NewNameRequest& request) override;
    FolderResult ChooseFolder(long mode, const std::string& initialFolder,
                              const std::string& projectName) override;
    std::optional<std::vector<FoundProject>> FindProjects(const SearchRequest& request) override;
    NotFoundResult ProjectNotFound(const std::string& name, const std::string& folder,
                                   const std::string& explanation) override;

  private:
    LibraryState& st_;
};

// Gives the library state the library's own dialogs; the program does this once when it
// makes the state, as do tests that show the dialogs.
void InstallProjectDialogs(LibraryState& st);

}  // namespace m44::ps
