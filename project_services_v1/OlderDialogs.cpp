// The older library's project dialogs: its project list is loaded, filled in the order the
// server's selection sets it, shown modally and read back before it is unloaded.
#include "project_services_v1/OlderDialogs.h"

#include <memory>

#include "platform/runtime/Strings.h"
#include "project_services_v1/frmSelect.h"

namespace m44::ps1 {

ps::IProjectDialogs::SelectResult OlderProjectDialogs::SelectProject(const SelectRequest& request) {
    frmSelect dlg(*st_.host, st_);
    dlg.Load();
    if (!Trim(request.defaultType).empty()) dlg.DefaultProjectType(request.defaultType);
    dlg.Mode(request.mode);
    if (request.selectedName) dlg.SelectedProjectName(*request.selectedName);
    dlg.ProjectDb(request.projectDb);
    if (request.netUserId) dlg.NetUserID(*request.netUserId);
    dlg.Show(forms::vbModal);
    SelectResult r;
    r.okPressed = dlg.OKButtonPressed();
    r.name = dlg.SelectedProjectName();
    r.folder = dlg.SelectedProjectPath();
    r.id = dlg.SelectedProjectID();
    dlg.Unload();
    return r;
}

void InstallOlderProjectDialogs(ps::LibraryState& st) {
    st.dialogs = std::make_unique<OlderProjectDialogs>(st);
}

}  // namespace m44::ps1
