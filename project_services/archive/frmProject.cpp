// The archive contents dialog.
#include "project_services/archive/frmProject.h"

#include "project_services/DialogHelp.h"

namespace m44::ps {

using namespace forms;

namespace {
const char* const kPageCaptions[] = {"", "&General", "&Properties", "&Item Data"};
constexpr int kPages = 3;
}  // namespace

frmProject::frmProject(UiHost& host, LibraryState& st) : Form(host, "frmProject"), st_(st) {
    ClientSize(6990, 5475);
    SetCaption("Project");
    auto& tabs = Add<TabStrip>("tabProject", 120, 120, 5355, 5235);
    auto& pages = AddArray<Frame>("fraTab");
    const int left = 240, top = 540, width = 5115, height = 4695;
    for (int i = 1; i <= kPages; ++i)
        pages.Add(i, left, top, width, height).Caption(kPageCaptions[i]);
    // Rows 570 twips apart: the eighth row of the properties' page ends inside its frame.
    auto field = [&](int page, const char* label, const char* name, int row) {
        Add<Label>(std::string("lbl") + name, 120, 120 + row * 570, 4800, 255)
            .Caption(label)
            .In(pages[page]);
        Add<TextBox>(name, 120, 375 + row * 570, 4800, 285).Locked(true).In(pages[page]);
    };
    field(1, "Project Name:", "txtProject", 0);
    field(1, "Master Archive Version:", "txtMasterArchiveVersion", 1);
    field(1, "Archive Created:", "txtArchiveCreated", 2);
    field(1, "Archive Last Modified:", "txtArchiveLastModified", 3);
    Add<Label>("lblApps", 120, 2520, 4800, 255).Caption("Contains Data For:").In(pages[1]);
    Add<ListBox>("lstApps", 120, 2775, 4800, 1200).In(pages[1]);
    field(2, "Project Name:", "txtProjectName", 0);
    field(2, "Project Number:", "txtNumber", 1);
    field(2, "Project Date:", "txtDate", 2);
    field(2, "Contact Name:", "txtContactName", 3);
    field(2, "Contact Type:", "txtContactType", 4);
    field(2, "Project Manager:", "txtProjectManager", 5);
    field(2, "Notes:", "txtNotes", 6);
    field(2, "Last Modified:", "txtLastModified", 7);
    Add<Label>("lblItems", 120, 120, 2300, 255).Caption("Property:").In(pages[3]);
    auto& items = Add<ListBox>("lstItems", 120, 375, 2300, 4000).In(pages[3]);
    Add<Label>("lblValue", 2520, 120, 2400, 255).Caption("Value:").In(pages[3]);
    Add<TextBox>("txtValue", 2520, 375, 2400, 4000).Locked(true).In(pages[3]);
    auto button = [&](const char* name, const char* caption, const char* tip,
                      int row) -> CommandButton& {
        auto& b = Add<CommandButton>(name, 5595, 120 + row * 480, 1275, 375).Caption(caption);
        b.ToolTipText(tip);
        return b;
    };
    auto& retrieve =
        button("cmdRetrieve", "&Retrieve", "Retrieve application data for this project.", 0);
    auto& browse = button("cmdBrowse", "&Browse...", "Select a different project to retrieve.", 1);
    auto& help = button("cmdHelp", "&Help", "Help on this screen.", 2);
    auto& cancel = button("cmdCancel", "Cancel", "Cancel Retrieve operation.", 3);
    cancel.Cancel(true);
    retrieve.Default(true);

    OnLoad.Connect([this] { Form_Load(); });
    OnActivate.Connect([this] {
        SetHelpContextID(10182);
        Host().Screen().SetMousePointer(vbDefault);
    });
    tabs.OnClick.Connect([this] {
        int sel = Tabs().SelectedIndex();
        if (sel < 1) return;
        ShowPage(std::stoi(Tabs().TabAt(sel).Key.substr(3)));
    });
    items.OnClick.Connect([this, &items] {
        int i = items.ListIndex();
        if (i >= 0 && i < static_cast<int>(items_.size()))
            Text("txtValue", items_[static_cast<size_t>(i)].second);
    });
    cancel.OnClick.Connect([this] {
        action_ = actCancel;
        Hide();
    });
    retrieve.OnClick.Connect([this] {
        action_ = actRetrieve;
        Hide();
        Host().DoEvents();
    });
    browse.OnClick.Connect([this] {
        action_ = actBrowse;
        Hide();
    });
    help.OnClick.Connect([this] { ShowDialogHelp(st_, *this, 10182); });
    OnUnload.Connect([this](int&) {
        project_.reset();
        apps_.clear();
        Host().DoEvents();
    });
}

Frame& frmProject::Page(int i) { return dynamic_cast<Frame&>(*Find("fraTab", i)); }

void frmProject::Form_Load() {
    SetHelpContextID(10182);
    project_ = std::make_shared<clsProject>(st_);
    apps_.clear();
    for (int i = 1; i <= kPages; ++i) {
        Page(i).BorderStyle(0);
        Page(i).SetEnabled(false);
        Page(i).SetVisible(false);
    }
    ClearItems();
    Host().DoEvents();
}

void frmProject::AddApp(const std::string& text, const std::string& key) {
    if (!text.empty()) apps_.emplace_back(key, text);
}

void frmProject::ClearItems() {
    if (auto* l = dynamic_cast<ListBox*>(Find("lstItems"))) l->Clear();
    Text("txtValue", "");
    items_.assign(1, {});
}

void frmProject::AddItem(const std::string& name, const std::string& value) {
    if (name.empty()) return;
    if (!items_.empty() && items_[0].first.empty())
        items_[0] = {name, value};
    else
        items_.emplace_back(name, value);
}

void frmProject::EnablePage(int page, bool on) {
    if (page >= 1 && page <= kPages) Page(page).SetEnabled(on);
}

void frmProject::SelectTab(int page) {
    auto& tabs = Tabs();
    for (int i = 1; i <= tabs.TabCount(); ++i)
        if (tabs.TabAt(i).Key == "TAB" + std::to_string(page)) {
            tabs.Select(i);
            ShowPage(page);
            return;
        }
}

void frmProject::ShowPage(int page) {
    Page(page).ZOrder(0);
    Page(page).SetVisible(true);
    if (current_ != 0 && current_ != page) Page(current_).SetVisible(false);
    current_ = page;
}

void frmProject::LoadProjectInfo() {
    action_ = actNone;
    auto& tabs = Tabs();
    while (tabs.TabCount() > 0) tabs.RemoveTab(tabs.TabCount());
    int first = 0;
    for (int i = 1; i <= kPages; ++i) {
        if (!Page(i).Enabled()) continue;
        tabs.AddTab("TAB" + std::to_string(i), kPageCaptions[i]);
        Page(i).Move(240, 540, 5115, 4695);
        if (!first) first = i;
    }
    if (first) SelectTab(first);
    const clsProject& p = *project_;
    if (Page(1).Enabled()) {
        Text("txtProject", p.JobName());
        Text("txtMasterArchiveVersion", version_);
        Text("txtArchiveCreated", created_);
        Text("txtArchiveLastModified", modified_);
        auto& apps = dynamic_cast<ListBox&>(*Find("lstApps"));
        apps.Clear();
        for (const auto& a : apps_) apps.AddItem(a.second);
    }
    if (Page(2).Enabled()) {
        Text("txtProjectName", p.JobName());
        Text("txtNumber", p.JobNumber());
        Text("txtDate", p.JobDate());
        Text("txtContactName", p.ContactName());
        Text("txtContactType", p.ContactType());
        Text("txtProjectManager", p.SalesPerson());
        Text("txtNotes", p.Notes());
        Text("txtLastModified", p.LastModified());
    }
    if (Page(3).Enabled()) {
        auto& items = dynamic_cast<ListBox&>(*Find("lstItems"));
        items.Clear();
        for (const auto& it : items_)
            if (!it.first.empty()) items.AddItem(it.first);
        if (items.ListCount() > 0) items.ListIndex(0);
    }
}

}  // namespace m44::ps
