// The project dialogs behind IProjectDialogs: each call loads its form, passes the request,
// shows it modally and reads the user's choice back before unloading it.
#include "project_services/dialogs/ProjectDialogs.h"

#include <memory>

#include "platform/forms/Form.h"
#include "project_services/dialogs/frmEdit.h"
#include "project_services/dialogs/frmFolder.h"
#include "project_services/dialogs/frmNew.h"
#include "project_services/dialogs/frmProjectNotFound.h"
#include "project_services/dialogs/frmProjectSearch.h"
#include "project_services/dialogs/frmSaveProjectAs.h"
#include "project_services/dialogs/frmSelect.h"

namespace m44::ps {

void ProjectDialogs::EditProject(const ProjectPtr& project) {
    frmEdit dlg(*st_.host, st_);
    dlg.Load();
    dlg.Project(project);
    dlg.Show(forms::vbModal);
    dlg.Unload();
}

IProjectDialogs::SelectResult ProjectDialogs::SelectProject(const SelectRequest& request) {
    frmSelect dlg(*st_.host, st_);
    dlg.Load();
    if (!request.defaultType.empty()) dlg.DefaultProjectType(request.defaultType);
    dlg.Mode(request.mode);
    dlg.ShowNewButton(request.showNewButton);
    dlg.SortProjectsList(request.sortProjectsList);
    if (request.selectedName) dlg.SelectedProjectName(*request.selectedName);
    dlg.ProjectDb(request.projectDb);
    if (request.netUserId) dlg.NetUserID(*request.netUserId);
    dlg.Show(forms::vbModal);
    SelectResult r;
    r.okPressed = dlg.OKButtonPressed();
    r.newPressed = dlg.NewButtonPressed();
    r.name = dlg.SelectedProjectName();
    r.folder = dlg.SelectedProjectPath();
    r.id = dlg.SelectedProjectID();
    dlg.Unload();
    return r;
}

IProjectDialogs::NameResult ProjectDialogs::PromptSaveProjectAs(const SaveAsRequest& request) {
    if (st_.variant.saveAsNameThenFolder) {
        // The older save-as: the name dialog for a project name, then the folder dialog.
        NewNameRequest ask;
        ask.server = request.server;
        ask.initialName = request.initialName;
        ask.label = request.label;
        ask.title = request.title;
        ask.mode = 1;
        NameResult r = PromptNewName(ask);
        if (!r.ok || r.name.empty()) return {};
        const FolderResult folder = ChooseFolder(SAVE_MODE, request.initialFolder, r.name);
        if (!folder.ok || folder.folder.empty()) return {};
        r.folder = folder.folder;
        return r;
    }
    frmSaveProjectAs dlg(*st_.host, st_);
    dlg.Load();
    dlg.DataServer(request.server);
    dlg.InitialName(request.initialName);
    dlg.InitialFolder(request.initialFolder);
    dlg.NameMaxLength(request.nameMaxLength);
    dlg.TitleName(request.title);
    dlg.LabelName(request.label);
    dlg.Show(forms::vbModal);
    NameResult r{dlg.OKButtonPressed(), dlg.SelectedName(), dlg.SelectedFolder()};
    dlg.Unload();
    return r;
}

IProjectDialogs::NameResult ProjectDialogs::PromptNewName(const NewNameRequest& request) {
    frmNew dlg(*st_.host, st_);
    dlg.Load();
    dlg.DataServer(request.server);
    dlg.InitialName(request.initialName);
    dlg.Mode(request.mode);
    dlg.LabelName(request.label);
    dlg.AllowOverwrite(request.allowOverwrite);
    if (!request.title.empty()) dlg.TitleName(request.title);
    dlg.Show(forms::vbModal);
    NameResult r{dlg.OKButtonPressed(), dlg.SelectedName(), {}};
    dlg.Unload();
    return r;
}

IProjectDialogs::FolderResult ProjectDialogs::ChooseFolder(long mode,
                                                           const std::string& initialFolder,
                                                           const std::string& projectName) {
    frmFolder dlg(*st_.host, st_);
    dlg.Load();
    dlg.Mode(mode);
    dlg.InitialFolder(initialFolder);
    if (!projectName.empty()) dlg.ProjectName(projectName);
    dlg.Show(forms::vbModal);
    FolderResult r{dlg.OKButtonPressed(), dlg.SelectedFolder()};
    dlg.Unload();
    return r;
}

std::optional<std::vector<FoundProject>> ProjectDialogs::FindProjects(
    const SearchRequest& request) {
    frmProjectSearch dlg(*st_.host, st_);
    dlg.Load();
    dlg.Mode(request.mode);
    dlg.ProjectName(request.projectName);
    dlg.SearchPath(request.searchPath);
    dlg.ProjectFileName(request.fileName);
    dlg.SearchOnShow(request.searchOnShow);
    dlg.CustomMessage(request.message);
    dlg.Show(forms::vbModal);
    std::optional<std::vector<FoundProject>> checked;
    if (dlg.OKPressed()) {
        checked.emplace();
        for (const auto& item : dlg.Results().Items()) {
            if (!item->Checked()) continue;
            checked->push_back(FoundProject{item->Text(), 0, item->SubItems(1)});
        }
    }
    dlg.Unload();
    return checked;
}

IProjectDialogs::NotFoundResult ProjectDialogs::ProjectNotFound(const std::string& name,
                                                                const std::string& folder,
                                                                const std::string& explanation) {
    frmProjectNotFound dlg(*st_.host, st_);
    dlg.Load();
    dlg.ProjectName(name);
    dlg.ProjectPath(folder);
    dlg.Message(explanation);
    dlg.Show(forms::vbModal);
    NotFoundResult r{dlg.Choice(), dlg.ProjectFound()};
    dlg.Unload();
    return r;
}

void InstallProjectDialogs(LibraryState& st) { st.dialogs = std::make_unique<ProjectDialogs>(st); }

}  // namespace m44::ps
