// The project search dialog.
#include "project_services/dialogs/frmProjectSearch.h"

#include "platform/runtime/Strings.h"
#include "project_services/DialogHelp.h"
#include "project_services/modBrowse.h"
#include "project_services/modProject.h"

namespace m44::ps {

using namespace forms;

frmProjectSearch::frmProjectSearch(UiHost& host, LibraryState& st)
    : Form(host, "frmProjectSearch"), st_(st) {
    ClientSize(9120, 6480).BorderStyle(3);
    Add<Image>("Image1", 120, 120, 480, 480);
    Add<Label>("lblCustomMsg", 720, 120, 8280, 1560)
        .Caption("Custom message goes here.")
        .WordWrap(true);
    auto& fraProject = Add<Frame>("fraProject", 120, 1800, 8880, 800).Caption("Search for Project");
    Add<Label>("lblProjectName", 240, 300, 8400, 285).Caption("MyProjectName").In(fraProject);
    auto& fraPath = Add<Frame>("fraSearchPath", 120, 2700, 8880, 1400).Caption("Search Path");
    auto& change = Add<CommandButton>("cmdChangePath", 240, 300, 1200, 350)
                       .Caption("Change...")
                       .In(fraPath)
                       .TabIndex(0);
    change.ToolTipText("Change the initial search path");
    auto& search = Add<CommandButton>("cmdSearch", 240, 800, 1200, 350)
                       .Caption("Search")
                       .In(fraPath)
                       .TabIndex(1);
    search.Default(true).ToolTipText("Begin the search");
    Add<TextBox>("txtSearchPath", 1560, 300, 7200, 850)
        .Locked(true)
        .MultiLine(true)
        .BackColor(vbButtonFace)
        .TabStop(false)
        .In(fraPath);
    auto& fraResults = Add<Frame>("fraResults", 120, 4200, 8880, 1575).Caption("Search Results");
    auto& list = Add<ListView>("ListView1", 120, 300, 8640, 1125)
                     .View(lvwReport)
                     .CheckBoxes(true)
                     .In(fraResults)
                     .TabIndex(2);
    Add<Label>("lblStatusMsg", 1200, 600, 7000, 285).Caption("Searching...").In(fraResults);
    auto& ok = Add<CommandButton>("cmdOK", 5280, 5940, 1200, 350).Caption("OK").TabIndex(3);
    auto& cancel =
        Add<CommandButton>("cmdCancel", 6540, 5940, 1200, 350).Caption("Cancel").TabIndex(4);
    cancel.Cancel(true);
    auto& help = AddButton(*this, "cmdHelp", 7800, 5940, "Help", 5, "Help on this dialog");
    for (Control* c : Controls()) c->SetFontName("Arial");

    OnLoad.Connect([this] { Form_Load(); });
    OnActivate.Connect([this] { Form_Activate(); });
    search.OnClick.Connect([this] { DoSearch(); });
    change.OnClick.Connect([this] {
        std::string chosen =
            Trim(modBrowse::BrowseForFolder(st_, "Select location from which to begin search.",
                                            modBrowse::GetInitialBrowsePath(searchPath_)));
        if (chosen.empty()) return;
        dynamic_cast<TextBox&>(*Find("txtSearchPath")).Text(chosen);
        searchPath_ = chosen;
        DoSearch();
    });
    list.OnClick.Connect([this] { UpdateOKButton(); });
    list.OnItemClick.Connect([this](ListItem& item) {
        item.SetChecked(!item.Checked());
        UpdateOKButton();
    });
    list.OnItemCheck.Connect([this, &list](ListItem& item) {
        UpdateOKButton();
        list.SetSelectedItem(&item);
    });
    ok.OnClick.Connect([this, &list] {
        if (ListItem* sel = list.SelectedItem()) {
            projectName_ = sel->Text();
            selectedPath_ = sel->SubItems(1);
        }
        okPressed_ = true;
        operation_ = mode_ == 1 ? 2 : 1;
        Hide();
    });
    cancel.OnClick.Connect([this] {
        st_.gbCancelSearch = true;
        Host().DoEvents();
        operation_ = 0;
        Hide();
    });
    help.OnClick.Connect([this] { ShowDialogHelp(st_, *this, mode_ == 1 ? 10126 : 10128); });
}

void frmProjectSearch::ProjectName(const std::string& v) { projectName_ = Trim(v); }
void frmProjectSearch::SearchPath(const std::string& v) { searchPath_ = Trim(v); }
void frmProjectSearch::ProjectFileName(const std::string& v) { fileName_ = Trim(v); }
void frmProjectSearch::CustomMessage(const std::string& v) { message_ = Trim(v); }

void frmProjectSearch::Form_Load() {
    searchSubfolders_ = true;
    searchOnShow_ = false;
    operation_ = 0;
    message_.clear();
    Results().LabelEdit(1);
    Find("cmdOK")->SetEnabled(false);
}

void frmProjectSearch::Form_Activate() {
    ListView& list = Results();
    if (list.ColumnCount() == 0) {
        list.AddColumn("Name", "Project Name", 2880);
        list.AddColumn("ProjectLocation", "Project Location", list.Width());
    }
    bool one = mode_ == 1;
    SetHelpContextID(one ? 10126 : 10128);
    Find("fraProject")->SetVisible(one);
    Find("fraSearchPath")->SetTop(one ? 2700 : 1800);
    Find("fraResults")->SetTop(one ? 4200 : 1800 + Find("fraSearchPath")->Height() + 100);
    Find("fraResults")->SetHeight(one ? 1575 : 2575);
    list.SetHeight(one ? 1125 : 2575 - 450);
    Caption(one ? "Find Project" : "Find All Projects");
    Find("cmdOK")->SetCaption(one ? "Reconnect" : "Add");
    Find("cmdOK")->SetToolTipText(one ? "Reconnect selected project to projects list."
                                      : "Add selected projects to projects list.");
    Find("cmdCancel")
        ->SetToolTipText(one ? "Cancel Find Project operation"
                             : "Cancel Find All Projects operation");
    Find("lblCustomMsg")->SetCaption(message_);
    Find("lblProjectName")->SetCaption(projectName_);
    dynamic_cast<TextBox&>(*Find("txtSearchPath")).Text(searchPath_);
    if (searchOnShow_) DoSearch();
}

void frmProjectSearch::UpdateOKButton() {
    bool any = false;
    for (const auto& item : Results().Items()) any = any || item->Checked();
    Find("cmdOK")->SetEnabled(any);
}

void frmProjectSearch::DoSearch() {
    if (busy_) return;
    busy_ = true;
    Host().Screen().SetMousePointer(vbArrowHourglass);
    ListView& list = Results();
    Label& status = dynamic_cast<Label&>(*Find("lblStatusMsg"));
    try {
        Find("cmdOK")->SetEnabled(false);
        status.Caption("").Visible(true);
        list.Clear();
        list.SetVisible(false);
        Host().DoEvents();
        ProjectSearchState state;
        state.SearchSubfolders = searchSubfolders_;
        state.ProjectName = projectName_;
        state.Folder = searchPath_;
        state.FileName = fileName_;
        status.Caption("Searching  " + searchPath_ + "...");
        Host().DoEvents();
        st_.gbCancelSearch = false;
        std::vector<FoundProject> found(1);
        if (modBrowse::SearchForProjects(st_, state, found) > 0 && !IsEmptyFoundList(found)) {
            for (size_t i = 0; i < found.size(); ++i) {
                ListItem& item = list.Add("", found[i].Name);
                item.SetSubItems(1, found[i].Path);
                item.SetTag(found[i].Name);
            }
            if (list.Count() == 1) {
                list.SetSelectedItem(&list.Item(1));
                list.Item(1).SetChecked(true);
            }
        }
        if (list.Count() == 0) {
            status.Caption(mode_ == 1 ? "Project could not be found." : "No projects were found.");
        } else {
            list.SetVisible(true);
            UpdateOKButton();
            status.SetVisible(false);
        }
    } catch (const RuntimeError& e) {
        st_.Trapped(e);
        ShowErrorMessage(st_, "", 16, st_.variant.name + ".frmProjectSearch.DoSearch");
    }
    Host().Screen().SetMousePointer(vbDefault);
    busy_ = false;
}

}  // namespace m44::ps
