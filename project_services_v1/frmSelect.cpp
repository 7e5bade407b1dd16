// The older library's project list dialog.
#include "project_services_v1/frmSelect.h"

#include "platform/runtime/Strings.h"
#include "project_services/DialogHelp.h"
#include "project_services/modProject.h"

namespace m44::ps1 {

using namespace forms;
using ps::modBrowse::CatalogInUseText;
using ps::modBrowse::ReadCatalogProjects;

namespace {
// The type rows carry their designation as the last five characters, pushed out of sight
// by the blanks before it.
constexpr size_t kDesignationLength = 5;
constexpr int kTypeRowBlanks = 100;
constexpr int kShiftCtrlAlt = 7;
}  // namespace

frmSelect::frmSelect(UiHost& host, ps::LibraryState& st) : Form(host, "frmSelect"), st_(st) {
    ClientSize(6945, 4470).BorderStyle(3);
    Caption("Select Project");
    Add<Label>("lblListHeading", 120, 120, 5415, 255).Caption("Select Project:").TabIndex(0);
    auto& list = Add<ListBox>("lstProjects", 120, 420, 5415, 2790).TabIndex(1);
    Add<Label>("lblInstalledApps", 120, 3375, 5415, 255)
        .Caption("List Projects of Type:")
        .TabIndex(2);
    auto& types = Add<ComboBox>("cboInstalledApps", 120, 3660, 5415, 315).Style(2).TabIndex(3);
    auto& ok = Add<CommandButton>("cmdOk", 5655, 420, 1170, 375).Caption("Ok").TabIndex(4);
    ok.Default(true).ToolTipText("Select highlighted project.");
    auto& cancel =
        Add<CommandButton>("cmdCancel", 5655, 900, 1170, 375).Caption("Cancel").TabIndex(5);
    cancel.Cancel(true).ToolTipText("Cancel 'Select Project' operation.");
    auto& help = Add<CommandButton>("cmdHelp", 5655, 1380, 1170, 375).Caption("&Help").TabIndex(6);
    help.ToolTipText("Help on this screen.");

    OnLoad.Connect([this] { Form_Load(); });
    OnActivate.Connect([this] { Form_Activate(); });
    OnUnload.Connect([this](int&) { Host().DoEvents(); });
    types.OnClick.Connect([this] { TypeChosen(); });
    list.OnClick.Connect([this] { RowChosen(); });
    list.OnDblClick.Connect([this] {
        RowChosen();
        cmdOk_Click();
    });
    list.OnKeyDown.Connect([this](int& keyCode, int shift) {
        if (keyCode == vbKeyBack && shift == kShiftCtrlAlt && !st_.variant.creditsText.empty())
            Host().MsgBox(st_.variant.creditsText, vbInformation, "Credits");
    });
    ok.OnClick.Connect([this] { cmdOk_Click(); });
    cancel.OnClick.Connect([this] {
        selName_.clear();
        Hide();
    });
    help.OnClick.Connect([this] { ps::ShowDialogHelp(st_, *this, HelpContextID()); });
}

void frmSelect::Mode(long v) {
    mode_ = v;
    Caption(v == ps::OPEN_MODE      ? "Open Project"
            : v == ps::DELETE_MODE  ? "Delete Project"
            : v == ps::ARCHIVE_MODE ? "Archive Project"
                                    : "Select Project");
}

void frmSelect::DefaultProjectType(const std::string& v) { defaultType_ = Trim(v); }
void frmSelect::SelectedProjectName(const std::string& v) { selName_ = Trim(v); }

void frmSelect::Form_Load() {
    ok_ = false;
    Projects().SetForeColor(vbWindowText);
}

void frmSelect::Form_Activate() {
    Host().Screen().SetMousePointer(vbDefault);
    if (activated_) return;
    activated_ = true;
    // F1 opens the same topic as the Help button; modes without a topic open the contents.
    SetHelpContextID(mode_ == ps::OPEN_MODE ? 10122 : mode_ == ps::DELETE_MODE ? 10152 : 0);
    std::string heading = "Select Project:  ";
    if (!user_.empty()) heading += "  [User:  " + user_ + "]";
    Find("lblListHeading")->SetCaption(heading);
    LoadInstalledApps(defaultType_);
    SelectProjectInList(selName_);
}

bool frmSelect::LoadInstalledApps(const std::string& designation) {
    try {
        ComboBox& cbo = Types();
        cbo.Clear();
        cbo.AddItem("Show All Projects (*.*)");
        for (const auto& app : st_.gtInstalledApps)
            if (app.nDataStyle & ps::PROJECT_SUPPORT)
                cbo.AddItem(app.sName + "  " + app.sVersion + std::string(kTypeRowBlanks, ' ') +
                            app.sPdsg);
        if (cbo.ListCount() == 0) return true;
        if (Trim(designation).empty()) {
            cbo.ListIndex(0);
            return true;
        }
        // Every matching row is chosen in turn, so the last one stays chosen.
        for (int i = 0; i < cbo.ListCount(); ++i)
            if (ps::SameText(Right(cbo.List(i), kDesignationLength), designation)) cbo.ListIndex(i);
        return true;
    } catch (const RuntimeError&) {
        // The type list is a convenience: the user can still cancel.
        return false;
    }
}

void frmSelect::TypeChosen() {
    LoadProjectList();
    Find("cmdOk")->SetEnabled(Projects().ListCount() > 0);
}

bool frmSelect::LoadProjectList() {
    ListBox& list = Projects();
    list.Clear();
    ComboBox& cbo = Types();
    const std::string type =
        cbo.ListIndex() >= 1 ? Trim(Right(cbo.List(cbo.ListIndex()), kDesignationLength)) : "";
    std::vector<ps::modBrowse::CatalogProject> rows;
    if (!ReadCatalogProjects(st_, projectDb_, type, rows)) {
        ps::ShowErrorMessage(st_, CatalogInUseText(st_, projectDb_), vbCritical, "Open Project");
        return false;
    }
    // An empty list keeps the entries of the one before: no row can name them.
    if (rows.empty()) return true;
    projects_ = std::move(rows);
    for (const auto& p : projects_) list.AddItem(p.name);
    return true;
}

int frmSelect::SelectProjectInList(const std::string& name) {
    ListBox& list = Projects();
    if (list.ListCount() == 0) return 0;
    if (Trim(name).empty()) {
        list.ListIndex(0);
        return 0;
    }
    for (int i = 0; i < list.ListCount(); ++i) {
        if (ps::SameText(list.List(i), name)) {
            list.ListIndex(i);
            return i;
        }
    }
    list.ListIndex(0);
    return 0;
}

void frmSelect::RowChosen() {
    ListBox& list = Projects();
    const int row = list.ListIndex();
    if (row < 0) return;
    selName_ = list.List(row);
    // Entries follow the rows one to one, so two projects of one name keep their own
    // folders.
    if (static_cast<size_t>(row) < projects_.size() &&
        ps::SameText(projects_[static_cast<size_t>(row)].name, selName_)) {
        selId_ = projects_[static_cast<size_t>(row)].id;
        selPath_ = projects_[static_cast<size_t>(row)].path;
    }
}

void frmSelect::cmdOk_Click() {
    // A catalogue keeps an empty folder as a blank: that is no folder either.
    if (Projects().ListIndex() < 0 || Trim(selName_).empty() || Trim(selPath_).empty()) return;
    ok_ = true;
    Hide();
    Host().DoEvents();
}

}  // namespace m44::ps1
