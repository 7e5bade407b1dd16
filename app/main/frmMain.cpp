// The main window's controls, life cycle, layout, view menu, toolbar and status bar.
#include "app/main/frmMain.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/core/AppState.h"
#include "app/core/Categories.h"
#include "app/core/ProjectStart.h"
#include "app/core/ProjectView.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "app/main/Icons.h"
#include "app/main/frmOptions.h"
#include "app/main/frmSplash.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/win/FileGuard.h"
#include "platform/win/TempFiles.h"
#include "platform/win/WinPath.h"

namespace m44::qzt {

using namespace forms;

namespace {

Menu& AddMenu(Form& f, const std::string& name, const std::string& caption, Menu* parent) {
    auto& m = f.Add<Menu>(name, 0, 0, 0, 0).Caption(caption);
    if (parent) m.In(*parent);
    return m;
}

Menu& AddMenuElement(Form& f, Form::ControlArray<Menu>& arr, int index, const std::string& caption,
                     Menu& parent) {
    (void)f;
    auto& m = arr.Add(index, 0, 0, 0, 0);
    m.Caption(caption).In(parent);
    return m;
}

struct ButtonDef {
    const char* key;
    int style;
    const char* tip;
    const char* caption;
    const char* letters;  // of the button's picture
    unsigned colour;
};

const ButtonDef kButtons[] = {
    {"", tbrSeparator, "", "", "", 0x000000},
    {"New", tbrDefault, "Create a new project", "New", "NW", 0x3060C0},
    {"Open", tbrDefault, "Open an existing project", "Open", "OP", 0x3060C0},
    {"Save", tbrDefault, "Save the current project", "Save", "SV", 0x3060C0},
    {"Description", tbrDefault, "Change the Project Properties", "Props", "PR", 0x3060C0},
    {"Archive", tbrDefault, "Archive the current project", "Archive", "AR", 0x806040},
    {"Retrieve", tbrDefault, "Retrieve an archived project", "Retrieve", "RE", 0x806040},
    {"", tbrSeparator, "", "", "", 0x000000},
    {"Duplicate", tbrDefault, "Duplicate selected item", "Dup", "DU", 0x2E8B57},
    {"Delete", tbrDefault, "Delete selected item", "Del", "X", 0xB03030},
    {"", tbrSeparator, "", "", "", 0x000000},
    {"Find", tbrPlaceholder, "Find text/values", "", "", 0x000000},
    {"Replace", tbrDefault, "Replace values with new data", "Repl", "RP", 0x2E8B57},
    {"Rotate", tbrDefault, "Rotate: change item's orientation", "Rot", "RO", 0x2E8B57},
    {"", tbrSeparator, "", "", "", 0x000000},
    {"ViewLarge", tbrButtonGroup, "Large Icon View", "Lg", "LG", 0x606060},
    {"ViewSmall", tbrButtonGroup, "Small Icon View", "Sm", "SM", 0x606060},
    {"ViewList", tbrButtonGroup, "List View", "List", "LS", 0x606060},
    {"ViewDetails", tbrButtonGroup, "Details View", "Det", "DT", 0x606060},
    {"", tbrSeparator, "", "", "", 0x000000},
    {"Options", tbrDefault, "Program options", "Opt", "OP", 0x8050A0},
    {"", tbrSeparator, "", "", "", 0x000000},
    {"Inputs", tbrDefault, "View input Reports", "Inp", "IN", 0xC07020},
    {"Design", tbrDefault, "View Design Reports", "Des", "DS", 0xC07020},
    {"Simulation", tbrDefault, "View Simulation Reports", "Sim", "SI", 0xC07020},
    {"", tbrSeparator, "", "", "", 0x000000},
    {"Help", tbrDefault, "View Help", "?", "?", 0x3080A0},
};

// The toolbar's pictures: the list modes are our own drawings, the commands come from the
// Tango icon theme (public domain, package tango-icon-theme) by their meaning; empty where
// neither has one.
// Our own drawings in the program's art folder (item categories, list modes); empty when
// the folder lacks the picture, and the generated one stands in.
std::string ArtPicture(const std::string& name) {
    const std::string file = std::string(M44_APP_ART_DIR) + "/icons/" + name + ".svg";
    std::error_code ec;
    return std::filesystem::exists(file, ec) ? file : std::string();
}

std::string ThemeIcon(const std::string& key) {
    static const std::pair<const char*, const char*> kOwn[] = {{"ViewLarge", "view-large"},
                                                               {"ViewSmall", "view-small"},
                                                               {"ViewList", "view-list"},
                                                               {"ViewDetails", "view-details"}};
    for (const auto& [k, name] : kOwn)
        if (key == k) return ArtPicture(name);
    static const std::pair<const char*, const char*> kIcons[] = {
        {"New", "actions/document-new"},
        {"Open", "actions/document-open"},
        {"Save", "actions/document-save"},
        {"Description", "actions/document-properties"},
        {"Archive", "mimetypes/package-x-generic"},
        {"Retrieve", "actions/edit-undo"},
        {"Duplicate", "actions/edit-copy"},
        {"Delete", "actions/edit-delete"},
        {"Replace", "actions/edit-find-replace"},
        {"Rotate", "actions/view-refresh"},
        {"Options", "categories/preferences-system"},
        {"Inputs", "mimetypes/text-x-generic"},
        {"Design", "mimetypes/x-office-spreadsheet"},
        {"Simulation", "apps/utilities-system-monitor"},
        {"Help", "apps/help-browser"},
    };
    for (const auto& [k, name] : kIcons)
        if (key == k) {
            const std::string file = std::string("/usr/share/icons/Tango/16x16/") + name + ".png";
            std::error_code ec;
            return std::filesystem::exists(file, ec) ? file : std::string();
        }
    return {};
}

}  // namespace

frmMain::frmMain(AppState& s)
    : Form(s.host, "frmMain"),
      ToolBar1(Add<Toolbar>("ToolBar1", 0, 0, 12000, 420)),
      StatusBar1(Add<StatusBar>("StatusBar1", 0, 8000, 12000, 300)),
      TreeView1(Add<TreeView>("TreeView1", 0, 420, 2000, 7000)),
      ListView1(Add<ListView>("ListView1", 2040, 420, 9800, 7000)),
      imgSplitter(Add<Image>("imgSplitter", 2000, 420, 96, 7000)),
      picSplitter(Add<PictureBox>("picSplitter", 2000, 420, 48, 7000)),
      Timer1(Add<Timer>("Timer1", 0, 0, 0, 0)),
      imlIcons(Add<ImageList>("imlIcons", 0, 0, 0, 0)),
      imlLargeIcons(Add<ImageList>("imlLargeIcons", 0, 0, 0, 0)),
      imlTreeViewImages(Add<ImageList>("imlTreeViewImages", 0, 0, 0, 0)),
      s_(s) {
    Build();
}

frmMain::~frmMain() {
    if (s_.mainForm == this) {
        s_.mainForm = nullptr;
        s_.mainWindow = nullptr;
    }
    if (s_.input.StatusSink() == this) s_.input.SetStatusSink(nullptr);
    if (!iconFolder_.empty()) {
        win::FileStamp made;
        made.device = iconFolderDevice_;
        made.inode = iconFolderInode_;
        (void)win::RemoveOwnFolder(iconFolder_, win::WriteProof::MadeHere(made));
    }
}

void frmMain::Build() {
    s_.mainForm = this;
    s_.mainWindow = this;
    Caption("QZT42 - [Untitled]").ClientSize(11880, 8400).BorderStyle(2);
    Move(0, 0, 12000, 9000);
    BuildBars();
    BuildProjectMenu();
    BuildEditViewMenus();
    BuildReportsHelpMenus();
    BuildPopupMenu();
    ConnectEvents();
}

// The toolbar with its pictures, the status bar and the list and tree controls.
void frmMain::BuildBars() {
    ToolBar1.SetAlign(vbAlignTop);
    imlIcons.SetTag("ToolBar Icons");
    bool pictures = false;
    try {
        win::FileStamp made;
        iconFolder_ = win::MakePrivateTempFolder("qzt42-icons-", &made);
        iconFolderDevice_ = made.device;
        iconFolderInode_ = made.inode;
        pictures = WriteCategoryIcons(iconFolder_);
        for (const ButtonDef& b : kButtons)
            if (*b.letters) {
                std::string file = ThemeIcon(b.key);
                if (file.empty()) {
                    // A command without a picture of its own (a theme or art folder
                    // missing) keeps a lettered badge.
                    file = iconFolder_ + "/tb" + b.key + ".bmp";
                    pictures = pictures && WriteLabelIcon(file, b.letters, b.colour);
                }
                imlIcons.Add(std::string("tb") + b.key, file);
            }
    } catch (const RuntimeError&) {
        pictures = false;
    }
    if (pictures) ToolBar1.UseImageList(imlIcons);
    for (const ButtonDef& b : kButtons) {
        ToolButton& tb =
            ToolBar1.AddButton(b.key, b.caption, b.style,
                               pictures && *b.letters ? forms::ImageRef(std::string("tb") + b.key)
                                                      : forms::ImageRef());
        tb.Tag = b.tip;
        tb.ToolTipText = b.tip;
    }
    ToolBar1.ButtonsChanged();
    ToolBar1.OnButtonClick.Connect([this](ToolButton& b) { ToolbarClick(b.Key); });

    StatusBar1.SetAlign(vbAlignBottom);
    StatusBar1.AddPanel("Status", "Ready").AutoSize = sbrSpring;
    StatusBar1.AddPanel("Spare", "");
    StatusBar1.AddPanel("Date", "", sbrDate);
    StatusBar1.AddPanel("Time", "");
    StatusBar1.PanelsChanged();

    picSplitter.SetVisible(false);
    picSplitter.SetBackColor(0x808080);
    Timer1.Interval(250);
    Timer1.SetEnabled(false);
    ListView1.MultiSelect(true).HideColumnHeaders(false);
    TreeView1.LineStyle(1).HideSelection(false);

    // Pictures: picture n is category n in every list.
    {
        if (pictures) {
            imlLargeIcons.ImageSize(32, 32);
            for (int c = 1; c <= 18; ++c) {
                const std::string n = std::to_string(c), art = ArtPicture("cat" + n);
                imlTreeViewImages.Add("c" + n,
                                      art.empty() ? iconFolder_ + "/cat" + n + ".bmp" : art);
                imlLargeIcons.Add("c" + n, art.empty() ? iconFolder_ + "/catl" + n + ".bmp" : art);
            }
        }
    }
}

// The Project menu: project commands, conversions, import and the recent projects.
void frmMain::BuildProjectMenu() {
    Menu& mnuProject = AddMenu(*this, "mnuProject", "&Project", nullptr);
    AddMenu(*this, "mnuProjectNew", "&New", &mnuProject).OnClick.Connect([this] {
        ProjectNewCommand();
    });
    AddMenu(*this, "mnuProjectOpen", "&Open...", &mnuProject).OnClick.Connect([this] {
        ProjectOpenCommand();
    });
    AddMenu(*this, "mnuProjectSave", "&Save", &mnuProject)
        .Shortcut("Ctrl+S")
        .OnClick.Connect([this] { ProjectSaveCommand(); });
    AddMenu(*this, "mnuProjectSaveAs", "Save &As...", &mnuProject).OnClick.Connect([this] {
        ProjectSaveAsCommand();
    });
    AddMenu(*this, "mnuProjectDelete", "&Delete...", &mnuProject).OnClick.Connect([this] {
        ProjectDeleteCommand();
    });
    AddMenu(*this, "mnuFileBar1", "-", &mnuProject);
    AddMenu(*this, "mnuProjectDescription", "&Properties", &mnuProject).OnClick.Connect([this] {
        ProjectPropertiesCommand();
    });
    AddMenu(*this, "mnuFileBar2", "-", &mnuProject);
    AddMenu(*this, "mnuProjectArchive", "Ar&chive QZT v4.2 Data...", &mnuProject)
        .OnClick.Connect([this] { ProjectArchiveCommand(); });
    AddMenu(*this, "mnuProjectRetrieve", "&Retrieve QZT v4.2 Data...", &mnuProject)
        .OnClick.Connect([this] { ProjectRetrieveCommand(); });
    AddMenu(*this, "mnuRetrieveQZT32", "Convert QZT v3.2 Data...", &mnuProject)
        .OnClick.Connect([this] { Convert32Command(); });
    AddMenu(*this, "mnuRetrieveQZT4x", "Convert QZT v4.x Data...", &mnuProject)
        .OnClick.Connect([this] { Convert4xCommand(); });
    AddMenu(*this, "mnuFileBar3", "-", &mnuProject);
    AddMenu(*this, "mnuImportData", "Import Data...", &mnuProject).OnClick.Connect([this] {
        ImportDataCommand();
    });
    AddMenu(*this, "mnuFileBar4", "-", &mnuProject);
    auto& recent = AddArray<Menu>("mnuRecentProject");
    for (int i = 0; i < 4; ++i) {
        Menu& m = AddMenuElement(*this, recent, i, "", mnuProject);
        m.SetVisible(false);
        m.OnClick.Connect([this, i] { RecentProjectCommand(i); });
    }
    AddMenu(*this, "mnuFileBar5", "-", &mnuProject).SetVisible(false);
    AddMenu(*this, "mnuProjectExit", "E&xit", &mnuProject).OnClick.Connect([this] { Unload(); });
}

// The Edit and View menus.
void frmMain::BuildEditViewMenus() {
    Menu& mnuEdit = AddMenu(*this, "mnuEdit", "&Edit", nullptr);
    mnuEdit.OnClick.Connect([this] { EditMenuOpened(); });
    for (auto [n, c] : {std::pair{"mnuEditUndo", "&Undo"},
                        {"mnuEditCut", "Cu&t"},
                        {"mnuEditCopy", "&Copy"},
                        {"mnuEditPaste", "&Paste"},
                        {"mnuEditFind", "&Find..."}})
        AddMenu(*this, n, c, &mnuEdit).SetVisible(false);
    AddMenu(*this, "mnuEditDuplicate", "Du&plicate", &mnuEdit).OnClick.Connect([this] {
        EditDuplicate();
    });
    AddMenu(*this, "mnuEditDelete", "&Delete", &mnuEdit).Shortcut("Del").OnClick.Connect([this] {
        DeleteCommand();
    });
    AddMenu(*this, "mnuEditSelectAll", "Select &All", &mnuEdit)
        .Shortcut("Ctrl+A")
        .OnClick.Connect([this] { SelectAll(); });
    AddMenu(*this, "mnuEditInvert", "&Invert Selection", &mnuEdit).OnClick.Connect([this] {
        InvertSelection();
    });
    AddMenu(*this, "mnuEditReplace", "&Replace...", &mnuEdit)
        .Shortcut("Ctrl+H")
        .OnClick.Connect([this] { ReplaceCommand(); });
    AddMenu(*this, "mnuEditRotate", "R&otate", &mnuEdit).OnClick.Connect([this] {
        RotateCommand();
    });

    Menu& mnuView = AddMenu(*this, "mnuView", "&View", nullptr);
    auto& modes = AddArray<Menu>("mnuListViewMode");
    const char* modeCaptions[] = {"Lar&ge Icons", "S&mall Icons", "&List", "&Details"};
    for (int i = 0; i < 4; ++i)
        AddMenuElement(*this, modes, i, modeCaptions[i], mnuView).OnClick.Connect([this, i] {
            SetListViewMode(i);
        });
    AddMenu(*this, "mnuViewBar1", "-", &mnuView);
    AddMenu(*this, "mnuViewToolbar", "&Toolbar", &mnuView).Checked(true).OnClick.Connect([this] {
        auto& m = static_cast<Menu&>(*Find("mnuViewToolbar"));
        m.Checked(!m.Checked());
        ToolBar1.SetVisible(m.Checked());
        float x = static_cast<float>(imgSplitter.Left());
        SizeControls(x);
    });
    AddMenu(*this, "mnuViewStatusBar", "Status &Bar", &mnuView)
        .Checked(true)
        .OnClick.Connect([this] {
            auto& m = static_cast<Menu&>(*Find("mnuViewStatusBar"));
            m.Checked(!m.Checked());
            StatusBar1.SetVisible(m.Checked());
            float x = static_cast<float>(imgSplitter.Left());
            SizeControls(x);
        });
    AddMenu(*this, "mnuViewBar2", "-", &mnuView);
    AddMenu(*this, "mnuViewOptions", "&Options...", &mnuView).OnClick.Connect([this] {
        OptionsCommand();
    });
}

// The Reports and Help menus.
void frmMain::BuildReportsHelpMenus() {
    Menu& mnuReports = AddMenu(*this, "mnuReports", "&Reports", nullptr);
    auto& input = AddArray<Menu>("mnuReportInput");
    AddMenuElement(*this, input, 0, "&Print Input Data", mnuReports)
        .Enabled(false)
        .OnClick.Connect([this] { ReportInputCommand(0); });
    AddMenuElement(*this, input, 1, "View &Input Data", mnuReports)
        .Enabled(false)
        .OnClick.Connect([this] { ReportInputCommand(1); });
    Menu& vp = AddMenu(*this, "mnuReportInputVP", "Print/View Input Data", &mnuReports);
    vp.Enabled(false).Visible(false);
    vp.OnClick.Connect([this] { ReportInputVPCommand(); });
    AddMenu(*this, "mnuReportBar1", "-", &mnuReports);
    AddMenu(*this, "mnuReportDesign", "P&rint/View Design Data", &mnuReports)
        .Enabled(false)
        .OnClick.Connect([this] { ReportDesignCommand(); });
    AddMenu(*this, "mnuReportSimulation", "Print/View &Simulation Data", &mnuReports)
        .Enabled(false)
        .OnClick.Connect([this] { ReportSimulationCommand(); });

    Menu& mnuHelp = AddMenu(*this, "mnuHelp", "&Help", nullptr);
    AddMenu(*this, "mnuHelpContents", "&Contents and Index", &mnuHelp).OnClick.Connect([this] {
        HelpContentsCommand();
    });
    AddMenu(*this, "mnuHelpBar1", "-", &mnuHelp);
    AddMenu(*this, "mnuHelpAbout", "&About QZT...", &mnuHelp).OnClick.Connect([this] {
        AboutCommand();
    });
}

// The item list's pop-up menu.
void frmMain::BuildPopupMenu() {
    Menu& mnuPop = AddMenu(*this, "mnuPop", "Popup", nullptr);
    mnuPop.SetVisible(false);
    AddMenu(*this, "mnuPopNew", "D&uplicate", &mnuPop).OnClick.Connect([this] {
        PopupDuplicate();
    });
    AddMenu(*this, "mnuPopBar1", "-", &mnuPop);
    AddMenu(*this, "mnuPopFind", "&Find", &mnuPop).OnClick.Connect([this] {
        ShowFeatureUnavailable(s_.host);
    });
    AddMenu(*this, "mnuPopReplace", "Re&place", &mnuPop).OnClick.Connect([this] {
        ReplaceCommand();
    });
    AddMenu(*this, "mnuPopRotate", "R&otate", &mnuPop).OnClick.Connect([this] { RotateCommand(); });
    AddMenu(*this, "mnuPopDelete", "&Delete", &mnuPop).OnClick.Connect([this] { DeleteCommand(); });
    AddMenu(*this, "mnuPopBar2", "-", &mnuPop);
    auto& pp = AddArray<Menu>("mnuPopPrint");
    const char* ppCaptions[] = {"&Print Input Data", "&View Input Data", "&Print/View Input Data"};
    for (int i = 0; i < 3; ++i)
        AddMenuElement(*this, pp, i, ppCaptions[i], mnuPop).OnClick.Connect([this, i] {
            ReportInputCommand(i);
        });
    AddMenu(*this, "mnuPopBar3", "-", &mnuPop);
    AddMenu(*this, "mnuPopDesign", "Print/View Desi&gn Data", &mnuPop).OnClick.Connect([this] {
        ReportDesignCommand();
    });
    AddMenu(*this, "mnuPopSimulation", "Print/View S&imulation Data", &mnuPop)
        .OnClick.Connect([this] { ReportSimulationCommand(); });
    AddMenu(*this, "mnuPopBar5", "-", &mnuPop);
    AddMenu(*this, "mnuPopProperties", "Proper&ties", &mnuPop).OnClick.Connect([this] {
        PropertiesCommand();
    });
}

// The form's and the controls' events.
void frmMain::ConnectEvents() {
    OnLoad.Connect([this] { OnLoadEvent(); });
    OnActivate.Connect([this] { OnActivateEvent(); });
    OnQueryUnload.Connect([this](int& cancel, int mode) { OnQueryUnloadEvent(cancel, mode); });
    OnUnload.Connect([this](int& cancel) { OnUnloadEvent(cancel); });
    OnResize.Connect([this] { OnResizeEvent(); });
    Timer1.OnTimer.Connect([this] { TimerTick(); });
    StatusBar1.OnPanelClick.Connect([](StatusPanel&) {});

    ListView1.OnDblClick.Connect([this] { OpenCommand(); });
    // A click on a row is a left-button mouse-up over it.
    ListView1.OnItemClick.Connect([this](ListItem& item) { ListHit(1, &item); });
    ListView1.OnKeyPress.Connect([this](int& key) {
        LastHitItem(ListView1.SelectedItem());
        if (key == 13) OpenCommand();
    });
    ListView1.OnKeyUp.Connect([this](int&, int) { UpdateReportMenus(); });
    ListView1.OnMouseUp.Connect([this](int b, int, float x, float y) { ListMouseUp(b, x, y); });
    TreeView1.OnNodeClick.Connect([this](Node& n) {
        NodeClick(n);
        TreeHit(1, &n);
    });
    TreeView1.OnCollapse.Connect([this](Node& n) {
        if (n.Index() == 1) n.SetExpanded(true);
    });
    TreeView1.OnKeyUp.Connect([this](int&, int) { UpdateReportMenus(); });
    TreeView1.OnMouseUp.Connect([this](int b, int, float x, float y) { TreeMouseUp(b, x, y); });

    imgSplitter.OnMouseDown.Connect([this](int, int, float, float) {
        picSplitter.Move(imgSplitter.Left(), imgSplitter.Top(), imgSplitter.Width() / 2,
                         imgSplitter.Height() - 20);
        picSplitter.SetVisible(true);
        m_bMoving = true;
    });
    imgSplitter.OnMouseMove.Connect([this](int, int, float x, float) {
        if (!m_bMoving) return;
        int p = imgSplitter.Left() + static_cast<int>(x);
        int w = Width();
        picSplitter.SetLeft(p < 500 ? 500 : (p > w - 500 ? w - 500 : p));
    });
    imgSplitter.OnMouseUp.Connect([this](int, int, float, float) {
        float x = static_cast<float>(picSplitter.Left());
        SizeControls(x);
        picSplitter.SetVisible(false);
        m_bMoving = false;
    });
    TreeView1.OnDragDrop.Connect([this](Control& source, float x, float) {
        if (&source != &imgSplitter) return;
        SizeControls(x);
    });
}

// ---- properties ----

int frmMain::QZTMode() const { return s_.QZTMode; }
void frmMain::QZTMode(int v) { s_.QZTMode = v; }

void frmMain::ShowToolTips(bool v) {
    showToolTips_ = v;
    UpdateToolTips();
}

void frmMain::ShowDate(bool v) {
    showDate_ = v;
    StatusBar1.SetPanelVisible(3, v);
}

void frmMain::ShowTime(bool v) {
    showTime_ = v;
    StatusBar1.SetPanelVisible(4, v);
}

ListItem* frmMain::LastHitItem() const {
    return lastHitItemKey_.empty() ? nullptr : ListView1.FindKey(lastHitItemKey_);
}

Node* frmMain::LastHitNode() const {
    return lastHitNodeKey_.empty() ? nullptr : TreeView1.FindKey(lastHitNodeKey_);
}

void frmMain::SetStatusText(const std::string& text) {
    try {
        if (StatusBar1.PanelCount() >= 1) StatusBar1.SetPanelText(1, text);
    } catch (const RuntimeError&) {
        // The status text is cosmetic; a missing status bar or panel leaves everything as it is.
    }
}

void frmMain::UpdateToolTips() {
    for (int i = 1; i <= ToolBar1.ButtonCount(); ++i) {
        ToolButton& b = ToolBar1.Button(i);
        b.ToolTipText = showToolTips_ ? b.Tag : std::string();
    }
    ToolBar1.ButtonsChanged();
}

void frmMain::SetCaptionFromProject() {
    std::string name =
        s_.g_obPDS && s_.g_obPDS->Project() ? s_.g_obPDS->Project()->JobName() : std::string();
    Caption(std::string(kAppTitle) + s_.g_szCaptionSuffix + " - [" + name + "]");
    if (TreeView1.Count() > 0) TreeView1.Item(1).SetText(name);
}

// ---- life cycle ----

void frmMain::OnLoadEvent() {
    SaveConfigData = true;
    s_.input.SetStatusSink(this);
    SetStatusText(app::kStatusReady);
}

void frmMain::OnActivateEvent() {
    // A modal dialog of this work (the project list, a message box) closing activates the
    // window again: that activation must not start the work a second time.
    if (firstActivated_ || activating_ || !startupDone_) return;
    activating_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{activating_};
    if (s_.QZTMode == 0) s_.g_szCaptionSuffix = kDesignOnlySuffix;
    if (OpenStartupProject(s_, PDSG()) == ps::RETURN_ERROR) {
        s_.host.MsgBox("Unable to create a new, untitled project.\r\nProgram cannot be started.",
                       vbOKOnly, kAppTitle);
        firstActivated_ = true;
        Unload();
        return;
    }
    BuildDataFilePaths(s_);
    PrepareOpenedProject(s_);
    InitializeListView();
    InitializeTreeView();
    FitTreePane();
    SetCaptionFromProject();
    TabNext();
    LastHitObject(&TreeView1);
    LastHitNode(TreeView1.Count() > 0 ? &TreeView1.Item(1) : nullptr);
    Timer1.SetEnabled(true);
    firstActivated_ = true;
    RefreshRecentProjects();
    SetListViewMode(ListView1.View());
}

void frmMain::OnQueryUnloadEvent(int& cancel, int) {
    // After a failed or cancelled start the services hold no project: nothing to save.
    if (!SaveConfigData && (!s_.g_obPDS || !s_.g_obPDS->Project())) {
        if (s_.g_obPDS) s_.g_obPDS->ExitProgram();
        return;
    }
    bool userCancel = false, failure = false;
    CheckAndSaveProject(true, false, userCancel, failure);
    if (userCancel && !failure) {
        cancel = 1;
        return;
    }
    if (s_.g_obPDS && s_.g_obPDS->ExitProgram() == ps::RETURN_USER_CANCEL) cancel = 1;
}

void frmMain::OnUnloadEvent(int&) {
    Timer1.SetEnabled(false);
    const auto forms = s_.host.Forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if (*it != this && (*it)->IsLoaded()) (*it)->Unload();
    if (SaveConfigData && s_.g_obPDS) WriteSettings();
    s_.reportDriver.reset();
    s_.input.g_obTxtVal.reset();
    s_.input.g_obUnitCaption.reset();
    s_.g_obPDS.reset();
}

void frmMain::RefreshRecentProjects() {
    auto& recent = static_cast<Form::ControlArray<Menu>&>(*FindArray("mnuRecentProject"));
    Control* bar = Find("mnuFileBar5");
    if (!s_.g_obPDS) return;
    ps::clsMRUJobs& mru = s_.g_obPDS->MRUJobs();
    if (mru.Count() == 0) {
        for (int i = 0; i < 4; ++i) recent[i].SetVisible(false);
        bar->SetVisible(false);
        return;
    }
    int filled = 0;
    for (long k = 1; k <= mru.Count() && filled < 4; ++k) {
        auto job = mru.Item(k);
        if (!job || job->Pdsg() != s_.g_obPDS->Pdsg()) continue;
        bar->SetVisible(true);
        recent[filled].Caption("&" + std::to_string(filled + 1) + " - " + job->JobName());
        recent[filled].SetEnabled(true);
        recent[filled].SetVisible(true);
        ++filled;
    }
    for (int i = filled; i < 4; ++i) recent[i].SetVisible(false);
}

// ---- layout ----

void frmMain::SizeControls(float& x) {
    const int W = Width(), H = ScaleHeight();
    if (x < 1500) x = 1500;
    if (x > W - 1500) x = static_cast<float>(W - 1500);
    const int xi = static_cast<int>(x);
    TreeView1.SetWidth(xi);
    imgSplitter.SetLeft(xi);
    ListView1.SetLeft(xi + 40);
    ListView1.SetWidth(W - (TreeView1.Width() + 140));
    const bool tb = ToolBar1.Visible(), sb = StatusBar1.Visible();
    TreeView1.SetTop(tb ? ToolBar1.Height() : 0);
    ListView1.SetTop(TreeView1.Top());
    int h = H - (sb ? StatusBar1.Height() : 0) - (tb ? ToolBar1.Height() : 0);
    if (h > 0) {
        TreeView1.SetHeight(h);
        ListView1.SetHeight(h);
    }
    imgSplitter.SetTop(TreeView1.Top());
    imgSplitter.SetHeight(TreeView1.Height());
    m_lSplitPosition = static_cast<int>(std::lround(x));
}

void frmMain::OnResizeEvent() {
    try {
        if (WindowState() == 1) return;
        if (Width() < 3000) SetWidth(3000);
        if (WindowState() == 0) {
            normalLeft_ = Left();
            normalTop_ = Top();
            normalWidth_ = Width();
            normalHeight_ = Height();
        }
        ArrangeAligned();
        float x = static_cast<float>(imgSplitter.Left());
        SizeControls(x);
    } catch (const RuntimeError&) {
        // Resizing is cosmetic; the controls keep their last layout.
    }
}

void frmMain::SetListViewMode(int mode) {
    auto& modes = static_cast<Form::ControlArray<Menu>&>(*FindArray("mnuListViewMode"));
    try {
        modes[ListView1.View()].Checked(false);
    } catch (const RuntimeError&) {
        // The mode to uncheck may be out of the menu's range; the new mode is checked below.
    }
    ListView1.View(mode);
    modes[mode].Checked(true);
    for (int m = 0; m < 4; ++m)
        ToolBar1.SetButtonValue(ToolBar1.Button(Listview_button + m).Key, m == mode);
}

void frmMain::InitializeListView() {
    ListView1.Icons(imlLargeIcons);
    ListView1.SmallIcons(imlTreeViewImages);
    ListView1.FullRowSelect(true).GridLines(true);
}

void frmMain::InitializeTreeView() {
    try {
        TreeView1.UseImageList(imlTreeViewImages);
        TreeView1.Clear();
        BuildProjectTree(s_, TreeView1);
        TreeView1.Item(1).SetExpanded(true);
        TreeView1.Item(s_.QZTMode != 0 ? 7 : 6).SetExpanded(true);
        TreeView1.SetSelectedItem(&TreeView1.Item(1));
        lastClickedNodeKey_.clear();
        NodeClick(TreeView1.Item(1));
    } catch (const RuntimeError&) {
        // A tree with fewer nodes ends the initialisation with what was built.
    }
}

void frmMain::FitTreePane() {
    // Twips of the tree's own drawing: the root's expander, one indent a level, the
    // picture and the gaps around the text.
    constexpr int kRoot = 300, kIndent = 300, kPicture = 360, kMargins = 240;
    int need = 0;
    for (const forms::Node* n : TreeView1.AllNodes()) {
        int depth = 0;
        bool shown = true;
        for (const forms::Node* p = n->Parent(); p; p = p->Parent()) {
            ++depth;
            shown = shown && p->Expanded();
        }
        if (!shown) continue;
        need = std::max(need, kRoot + depth * kIndent + kPicture + kMargins +
                                  forms::TextWidthTwips(TreeView1.Font(), n->Text()));
    }
    if (splitStored_) return;
    // Never more than half the window: the list keeps its room.
    need = std::min(need, Width() / 2);
    if (need <= m_lSplitPosition) return;
    float x = static_cast<float>(need);
    SizeControls(x);
}

void frmMain::ToolbarClick(const std::string& key) {
    if (key == "New")
        ProjectNewCommand();
    else if (key == "Open")
        ProjectOpenCommand();
    else if (key == "Save")
        ProjectSaveCommand();
    else if (key == "Description")
        ProjectPropertiesCommand();
    else if (key == "Archive")
        ProjectArchiveCommand();
    else if (key == "Retrieve")
        ProjectRetrieveCommand();
    else if (key == "Duplicate")
        EditDuplicate();
    else if (key == "Delete")
        DeleteCommand();
    else if (key == "Replace")
        ReplaceCommand();
    else if (key == "Rotate")
        RotateCommand();
    else if (key == "ViewLarge")
        SetListViewMode(0);
    else if (key == "ViewSmall")
        SetListViewMode(1);
    else if (key == "ViewList")
        SetListViewMode(2);
    else if (key == "ViewDetails")
        SetListViewMode(3);
    else if (key == "Options")
        OptionsCommand();
    else if (key == "Inputs")
        ReportInputCommand(1);
    else if (key == "Design")
        ReportDesignCommand();
    else if (key == "Simulation")
        ReportSimulationCommand();
    else if (key == "Help")
        HelpContentsCommand();
    else
        ShowFeatureUnavailable(s_.host);
}

void frmMain::HelpContentsCommand() {
    if (s_.host.App().HelpFile.empty()) {
        s_.host.MsgBox(
            "Unable to display Help Contents. There is no Help associated with this project.",
            vbInformation, Caption());
        return;
    }
    ShowHelp(s_, 0);
}

void frmMain::AboutCommand() {
    try {
        frmSplash splash(s_);
        splash.ShowAbout(*this);
    } catch (const RuntimeError&) {
        // The About box is informative only; failing to show it changes nothing.
    }
}

void frmMain::OptionsCommand() { frmOptions::Open(s_, *this); }

// ---- settings ----

void frmMain::ReadSettings() {
    ps::clsProjectDataServer& pds = s_.PDS();
    auto get = [&](const char* key, const char* def, const char* group = "") {
        std::string v;
        pds.GetConfigValue(key, v, def, group);
        return v;
    };
    auto& tbMenu = static_cast<Menu&>(*Find("mnuViewToolbar"));
    tbMenu.Checked(CBool(get("ShowToolBar", "True")));
    ToolBar1.SetVisible(tbMenu.Checked());
    std::string splitText;
    // A splitter the user placed stays where it was; only the default one fits the tree.
    splitStored_ = pds.GetConfigValue("SplitPosition", splitText, "2000", "") == -1;
    float split = CSng(splitText);
    SizeControls(split);
    {
        // The place kept from the last session, on the screen there is now: a window left
        // (or killed) partly beyond the screen's edge, or kept from a larger screen, comes
        // back whole and inside it.
        const ScreenObject& screen = s_.host.Screen();
        const long width =
            std::clamp<long>(CLng(get("MainWidth", "12000")), 3000, std::max(3000, screen.Width()));
        const long height = std::clamp<long>(CLng(get("MainHeight", "9000")), 1500,
                                             std::max(1500, screen.Height()));
        const long left = std::clamp<long>(CLng(get("MainLeft", "0")), 0,
                                           std::max<long>(0, screen.Width() - width));
        const long top = std::clamp<long>(CLng(get("MainTop", "0")), 0,
                                          std::max<long>(0, screen.Height() - height));
        // The inside the window is shown at: the kept size less the window's frame (borders,
        // caption bar and menu bar), as a resize by the user keeps the pair.
        const int frameWidth = Width() - ScaleWidth(), frameHeight = Height() - ScaleHeight();
        ClientSize(static_cast<int>(width) - frameWidth, static_cast<int>(height) - frameHeight);
        Move(left, top, width, height);
    }
    normalLeft_ = Left();
    normalTop_ = Top();
    normalWidth_ = Width();
    normalHeight_ = Height();
    if (CBool(get("Maximized", "False"))) SetWindowState(2);
    ListView1.View(CInt(get("ViewMode", "3")));
    auto& sbMenu = static_cast<Menu&>(*Find("mnuViewStatusBar"));
    sbMenu.Checked(CBool(get("ShowStatusBar", "True")));
    StatusBar1.SetVisible(sbMenu.Checked());
    s_.input.UnitCaption().UnitType(CInt(get("Metric", "0", "XXXYY")));
    ShowToolTips(CBool(get("ShowToolTips", "True", "XXXYY")));
    ShowDate(CBool(get("ShowDate", "True")));
    ShowTime(CBool(get("ShowTime", "True")));
    SaveTagsOnProjectSave = CBool(get("SaveTagsOnProjectSave", "False"));
    get("ValidationHighlight", "True");
    s_.input.TxtVal().HighLight(true);
    s_.input.TxtVal().Warn(CBool(get("ValidationMessageBox", "False")));
    s_.input.TxtVal().Beeps(CBool(get("ValidationBeep", "True")));
    QZTMode(CInt(get("QZTMode", "-1")));
    float x = static_cast<float>(m_lSplitPosition);
    SizeControls(x);
}

void frmMain::WriteSettings() {
    ps::clsProjectDataServer& pds = *s_.g_obPDS;
    auto b = [](bool v) { return std::string(v ? "True" : "False"); };
    auto set = [&](const char* key, const std::string& v, const char* group = "") {
        pds.SetConfigValue(key, v, group);
    };
    set("ShowToolbar", b(static_cast<Menu&>(*Find("mnuViewToolbar")).Checked()));
    set("ShowStatusBar", b(static_cast<Menu&>(*Find("mnuViewStatusBar")).Checked()));
    set("SplitPosition", std::to_string(m_lSplitPosition));
    if (WindowState() == 0) {
        set("MainLeft", std::to_string(Left()));
        set("MainTop", std::to_string(Top()));
        set("MainWidth", std::to_string(Width()));
        set("MainHeight", std::to_string(Height()));
    }
    set("Maximized", b(WindowState() == 2));
    set("ViewMode", std::to_string(ListView1.View()));
    set("Metric", std::to_string(s_.input.UnitCaption().UnitType()), "XXXYY");
    set("ShowToolTips", showToolTips_ ? "-1" : "0", "XXXYY");
    set("ShowDate", b(showDate_));
    set("ShowTime", b(showTime_));
    set("SaveTagsOnProjectSave", b(SaveTagsOnProjectSave));
    set("ValidationHighlight", "True");
    set("ValidationMessageBox", b(s_.input.TxtVal().Warn()));
    set("ValidationBeep", b(s_.input.TxtVal().Beeps()));
    set("QZTMode", std::to_string(s_.QZTMode));
}

}  // namespace m44::qzt
