// The main window: category tree, item list, toolbar, menus, status bar and the 250 ms
// timer, with the item, project, report, import and conversion commands.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/IMainWindow.h"
#include "app/input/StatusText.h"
#include "platform/forms/Forms.h"

namespace m44::qzt {

struct AppState;

class frmMain : public forms::Form, public app::IStatusTextSink, public IMainWindow {
  public:
    explicit frmMain(AppState& s);
    ~frmMain() override;

    AppState& State() const { return s_; }

    // ---- IMainWindow ----
    forms::Form& Window() override { return *this; }
    forms::ListView& ItemList() override { return ListView1; }
    forms::TreeView& CategoryTree() override { return TreeView1; }

    // ---- controls ----
    forms::Toolbar& ToolBar1;
    forms::StatusBar& StatusBar1;
    forms::TreeView& TreeView1;
    forms::ListView& ListView1;
    forms::Image& imgSplitter;
    forms::PictureBox& picSplitter;
    forms::Timer& Timer1;
    forms::ImageList& imlIcons;
    forms::ImageList& imlLargeIcons;
    forms::ImageList& imlTreeViewImages;

    // ---- properties ----
    int QZTMode() const;
    void QZTMode(int v);
    std::string PDSG() const { return "QZT42"; }
    bool SaveConfigData = false;
    bool ShowToolTips() const { return showToolTips_; }
    void ShowToolTips(bool v);
    bool ShowDate() const { return showDate_; }
    void ShowDate(bool v);
    bool ShowTime() const { return showTime_; }
    void ShowTime(bool v);
    bool PreviewInputData = false;
    bool ShowLogo = false;
    std::string LogoFile;
    bool SaveTagsOnProjectSave = false;
    static constexpr int Listview_button = 16;
    forms::Control* LastHitObject() const { return lastHitObject_; }
    void LastHitObject(forms::Control* c) { lastHitObject_ = c; }
    // The row and node last hit; kept by key, so a refilled list or rebuilt tree never
    // leaves a reference to a removed row behind.
    forms::ListItem* LastHitItem() const;
    void LastHitItem(forms::ListItem* item) {
        lastHitItemKey_ = item ? item->Key() : std::string();
    }
    forms::Node* LastHitNode() const;
    void LastHitNode(forms::Node* n) { lastHitNodeKey_ = n ? n->Key() : std::string(); }
    int SplitPosition() const { return m_lSplitPosition; }
    // Lets the first activation open the project (the splash's OK sets it).
    void AllowFirstActivation() { startupDone_ = true; }
    bool FirstActivationDone() const { return firstActivated_; }
    // The text of the last clock write.
    const std::string& ClockText() const { return lastClock_; }

    // ---- routines other parts call ----
    void SetStatusText(const std::string& text) override;
    void SizeControls(float& x);
    void InitializeListView();
    void InitializeTreeView();
    void UpdateToolTips();
    void RefreshRecentProjects();
    void SetCaptionFromProject();
    void CheckAndSaveProject(bool promptToSave, bool archive, bool& userCancel, bool& failure);
    long CheckObjectLimit();
    forms::Node* GetTreeviewNode(int category);
    // Status codes of the air-system, plant and building rows; false (no value) otherwise.
    bool GetStatusList(std::vector<long>& codes);
    void UpdateReportMenus();
    void BuildPopupMenuState();
    void ApplyPopupMenuState(const std::array<int, 17>& state);
    void NodeClick(forms::Node& node);
    void ReadSettings();
    void WriteSettings();
    // The view mode command (0 large icons .. 3 details).
    void SetListViewMode(int mode);
    void TimerTick();
    void EditMenuOpened();
    void RunReport(int& mode, bool preview, bool showLogo);

    // ---- commands ----
    void OpenCommand();
    void EditDuplicate();
    void PopupDuplicate();
    void SelectAll();
    void InvertSelection();
    void ReplaceCommand();
    void RotateCommand();
    void PropertiesCommand();
    void DeleteCommand();
    void ProjectNewCommand();
    void ProjectOpenCommand();
    void ProjectSaveCommand();
    void ProjectSaveAsCommand();
    void ProjectDeleteCommand();
    void ProjectPropertiesCommand();
    void ProjectArchiveCommand();
    void ProjectRetrieveCommand();
    void RecentProjectCommand(int index);
    void ImportDataCommand();
    void Convert32Command();
    void Convert4xCommand();
    void ReportInputCommand(int index);
    void ReportInputVPCommand();
    void ReportDesignCommand();
    void ReportSimulationCommand();
    void AboutCommand();
    void HelpContentsCommand();
    void OptionsCommand();

  private:
    void OnLoadEvent();
    void OnActivateEvent();
    void OnQueryUnloadEvent(int& cancel, int mode);
    void OnUnloadEvent(int& cancel);
    void OnResizeEvent();
    void ToolbarClick(const std::string& key);
    void ListMouseUp(int button, float x, float y);
    void TreeMouseUp(int button, float x, float y);
    // What a mouse-up over a row or node does: that row or node becomes the last hit, and the
    // right button shows the pop-up menu for it. Clicks on an item come here with the item.
    void ListHit(int button, forms::ListItem* hit);
    void TreeHit(int button, forms::Node* node);
    // Widens the tree pane at start-up until its shown labels fit, unless the user placed
    // the splitter in an earlier run.
    void FitTreePane();
    void PopupHandling();
    void NameRefresh();
    void RootReselection();
    void ConditionalNameRefresh();
    void ConvertOldData(int fromVersion, int toVersion, const std::string& archiveFile);
    void DesignOrSimulation(int mode);
    void ShowLimitMessage(long limit);
    void DeleteCategoryRows();
    int SelectedCount() const;
    bool NewRowChosen() const;
    bool ExportAfterSave(int kind);
    void Build();
    // The parts of Build, in the order it runs them.
    void BuildBars();
    void BuildProjectMenu();
    void BuildEditViewMenus();
    void BuildReportsHelpMenus();
    void BuildPopupMenu();
    void ConnectEvents();

    AppState& s_;
    bool showToolTips_ = true, showDate_ = true, showTime_ = true;
    forms::Control* lastHitObject_ = nullptr;
    std::string lastHitItemKey_, lastHitNodeKey_, lastClickedNodeKey_;
    int m_nLastButton = 0;
    bool m_bPopupActive = false;
    long m_nPendingReport = 0;
    bool m_bMoving = false;
    int m_lSplitPosition = 2000;
    bool firstActivated_ = false;
    bool startupDone_ = false;
    bool activating_ = false;   // the first activation's work is running
    bool splitStored_ = false;  // the splitter position came from the settings
    std::string lastClock_;
    std::string iconFolder_;
    // The record of the icon folder's making (device and inode), which alone lets it go.
    std::uint64_t iconFolderDevice_ = 0, iconFolderInode_ = 0;
    int normalLeft_ = 0, normalTop_ = 0, normalWidth_ = 12000, normalHeight_ = 9000;
};

}  // namespace m44::qzt
