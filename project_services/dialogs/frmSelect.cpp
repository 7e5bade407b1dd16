// The project list dialog.
#include "project_services/dialogs/frmSelect.h"

#include "platform/runtime/Strings.h"
#include "project_services/DialogHelp.h"
#include "project_services/modBrowse.h"
#include "project_services/modProject.h"

namespace m44::ps {

using namespace forms;

frmSelect::frmSelect(UiHost& host, LibraryState& st) : Form(host, "frmSelect"), st_(st) {
    ClientSize(8715, 5520).BorderStyle(1);
    Add<Label>("lblListHeading", 120, 120, 7000, 285).Caption("Select Project:").TabIndex(0);
    auto& list = Add<ListView>("lvwProjects", 120, 420, 7080, 4000).TabIndex(1);
    Add<Label>("lblInstalledApps", 120, 4500, 4000, 285)
        .Caption("List Projects of Type:")
        .TabIndex(2);
    auto& types = Add<ComboBox>("cboInstalledApps", 120, 4800, 7080, 315).Style(2).TabIndex(3);
    auto& ok = AddButton(*this, "cmdOK", 7380, 420, "OK", 4, "Select highlighted project.");
    ok.Default(true);
    auto& cancel =
        AddButton(*this, "cmdCancel", 7380, 900, "Cancel", 5, "Cancel 'Select Project' operation.");
    cancel.Cancel(true);
    auto& btnNew = Add<CommandButton>("cmdNew", 7380, 1380, 1200, 350)
                       .Caption("New")
                       .Visible(false)
                       .TabIndex(6);
    btnNew.ToolTipText("Create a new project.");
    auto& find = AddButton(*this, "cmdFind", 7380, 1860, "Find", 7,
                           "Find all projects not in projects list.");
    auto& help = AddButton(*this, "cmdHelp", 7380, 2340, "&Help", 8, "Help on this screen.");
    for (Control* c : Controls()) c->SetFontName("Arial"), c->SetFontSize(9.75);

    OnLoad.Connect([this] { Form_Load(); });
    OnActivate.Connect([this] { Form_Activate(); });
    types.OnClick.Connect([this] { LoadProjectList(); });
    ok.OnClick.Connect([this] { cmdOK_Click(); });
    // A double click accepts only when it hit a row: one on the empty area below the rows
    // leaves the selection alone.
    list.OnDblClick.Connect([this] {
        bool hit = rowHit_;
        rowHit_ = false;
        if (hit) cmdOK_Click();
    });
    list.OnItemClick.Connect([this](ListItem& item) {
        rowHit_ = true;
        TakeRow(item);
    });
    list.OnMouseDown.Connect([this](int, int, float, float) { rowHit_ = false; });
    list.OnKeyDown.Connect([this](int& keyCode, int shift) {
        constexpr int kShiftCtrlAlt = 7;
        if (keyCode == vbKeyBack && shift == kShiftCtrlAlt && !st_.variant.creditsText.empty())
            Host().MsgBox(st_.variant.creditsText, vbInformation, "Credits");
    });
    list.OnColumnClick.Connect([this, &list](ColumnHeader& col) {
        int key = col.Index - 1;
        if (list.SortKey() == key)
            list.SortOrder(list.SortOrder() == lvwAscending ? lvwDescending : lvwAscending);
        list.SortKey(key);
        list.Sorted(true);
        sort_ = true;
    });
    cancel.OnClick.Connect([this] {
        selName_.clear();
        Hide();
    });
    btnNew.OnClick.Connect([this] {
        new_ = true;
        selName_.clear();
        Hide();
    });
    find.OnClick.Connect([this] { cmdFind_Click(); });
    help.OnClick.Connect([this] {
        ShowDialogHelp(st_, *this, mode_ == 1 ? 10122 : mode_ == 2 ? 10152 : 0);
    });
}

void frmSelect::Mode(long v) {
    mode_ = v;
    Caption(v == 1   ? "Open Project"
            : v == 2 ? "Delete Project"
            : v == 4 ? "Archive Project"
                     : "Select Project");
}

void frmSelect::DefaultProjectType(const std::string& v) { defaultType_ = Trim(v); }
void frmSelect::SelectedProjectName(const std::string& v) { selName_ = Trim(v); }

void frmSelect::Form_Load() {
    ok_ = false;
    new_ = false;
    ListView& list = List();
    list.LabelEdit(1).FullRowSelect(true).View(lvwReport).SortOrder(lvwAscending);
    list.AddColumn("K0", "Name", 2160);
    list.AddColumn("K1", "Location", 4320);
}

void frmSelect::Form_Activate() {
    Host().Screen().SetMousePointer(vbDefault);
    if (activated_) return;
    activated_ = true;
    Find("cmdNew")->SetVisible(false);
    auto& ok = *Find("cmdOK");
    if (mode_ == 1) {
        ok.SetCaption("Open");
        ok.SetToolTipText("Open the selected project");
        SetHelpContextID(10122);
        Find("cmdNew")->SetVisible(showNew_);
    } else if (mode_ == 2) {
        ok.SetCaption("Delete");
        ok.SetToolTipText("Delete the selected project");
        SetHelpContextID(10152);
    } else {
        ok.SetCaption("OK");
        SetHelpContextID(0);
    }
    std::string heading = "Select Project:  ";
    if (!user_.empty()) heading += "  " + Bracket("User:  " + user_);
    Find("lblListHeading")->SetCaption(heading);
    FillProjectTypes(defaultType_);
    ListView& list = List();
    if (list.Count() > 0) {
        long i = FindProjectIndex(selName_);
        list.SetSelectedItem(&list.Item(i > 0 ? static_cast<int>(i) : 1));
    }
    try {
        list.SetFocus();
    } catch (const RuntimeError&) {
        // Focus is cosmetic; a hidden list cannot take it.
    }
}

bool frmSelect::FillProjectTypes(const std::string& defaultType) {
    ComboBox& cbo = Types();
    cbo.Clear();
    cbo.AddItem("Show All Projects (*.*)");
    for (const auto& a : st_.gtInstalledApps)
        if ((a.nDataStyle & PROJECT_SUPPORT) && UCase(a.sPdsg) != kSharedPdsg)
            cbo.AddItem(a.sName + "  " + a.sVersion + std::string(100, ' ') + a.sPdsg);
    int chosen = -1;
    if (defaultType.empty()) {
        chosen = 0;
    } else {
        for (int i = 0; i < cbo.ListCount(); ++i)
            if (SameText(Right(cbo.List(i), 5), defaultType)) chosen = i;
    }
    if (chosen >= 0) {
        cbo.ListIndex(chosen);
        LoadProjectList();
    } else {
        Find("cmdOK")->SetEnabled(false);  // nothing listed until the user picks a type
    }
    return true;
}

bool frmSelect::LoadProjectList() {
    ListView& list = List();
    list.Clear();
    projects_.clear();
    ComboBox& cbo = Types();
    const std::string type = cbo.ListIndex() > 0 ? Right(cbo.List(cbo.ListIndex()), 5) : "";
    std::vector<modBrowse::CatalogProject> rows;
    const bool ok = modBrowse::ReadCatalogProjects(st_, projectDb_, type, rows);
    if (ok) {
        list.Sorted(false);
        for (size_t i = 0; i < rows.size(); ++i) {
            projects_.push_back({rows[i].name, rows[i].id, rows[i].path});
            ListItem& item = list.Add("K" + std::to_string(i), rows[i].name);
            item.SetSubItems(1, rows[i].path);
        }
        list.Sorted(sort_);
    } else {
        ShowErrorMessage(st_, modBrowse::CatalogInUseText(st_, projectDb_), 16, "Open Project");
    }
    if (list.Count() > 0) list.SetSelectedItem(&list.Item(1));
    Find("cmdOK")->SetEnabled(list.SelectedItem() != nullptr);
    return ok;
}

long frmSelect::FindProjectIndex(const std::string& name) {
    ListView& list = List();
    std::string n = Trim(name);
    if (list.Count() == 0 || n.empty()) return 0;
    for (int i = 1; i <= list.Count(); ++i)
        if (TextEquals(list.Item(i).Text(), n)) return i;
    return 0;
}

void frmSelect::TakeRow(const ListItem& item) {
    std::string key = Trim(item.Key());
    if (key.size() <= 1) return;
    std::string digits = key.substr(1);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return;
    size_t i = std::stoul(digits);
    if (i >= projects_.size() || !SameText(item.Text(), projects_[i].name)) return;
    selName_ = projects_[i].name;
    selId_ = projects_[i].id;
    selPath_ = projects_[i].path;
}

void frmSelect::SelectByName(const std::string& name) {
    ListView& list = List();
    if (list.Count() == 0) return;
    long i = FindProjectIndex(name);
    if (i > 0) list.SetSelectedItem(&list.Item(static_cast<int>(i)));
}

void frmSelect::cmdOK_Click() {
    ListItem* item = List().SelectedItem();
    if (!item) return;
    TakeRow(*item);
    if (selName_.empty() || selPath_.empty()) return;
    std::string explanation;
    if (modBrowse::DoesProjectExistInFolder(st_, selName_, selPath_, explanation)) {
        ok_ = true;
        Hide();
        Host().DoEvents();
        return;
    }
    bool changed = false;
    modBrowse::ShowProjectNotFoundDialog(st_, selName_, selPath_, explanation, changed);
    if (changed) {
        LoadProjectList();
        SelectByName(selName_);
    }
}

void frmSelect::cmdFind_Click() {
    std::string remembered = List().SelectedItem() ? List().SelectedItem()->Text() : std::string();
    bool changed = false;
    modBrowse::FindProjectsToAdd(st_, changed);
    if (changed) {
        LoadProjectList();
        SelectByName(remembered);
    }
}

}  // namespace m44::ps
