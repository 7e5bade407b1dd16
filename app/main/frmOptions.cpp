// The Options dialog of the main window.
#include "app/main/frmOptions.h"

#include "app/core/AppState.h"
#include "app/core/ProjectView.h"
#include "app/input/TxtVal.h"
#include "app/input/UnitServices.h"
#include "app/main/ProjectCommands.h"
#include "app/main/frmMain.h"
#include "platform/runtime/Error.h"
#include "platform/units/UnitConverter.h"

namespace m44::qzt {

using namespace forms;

// Builds the options dialog in code and moves settings between its controls and the main window,
// the input services and the stored configuration. The constructor creates the controls by name
// and connects their events. Loading the form places it over the main window's list, fills it
// through LoadData and disables the main window until the dialog unloads. OK calls UpdateData and
// then refreshes the main window from the new values. A few choices skip that path and are written
// by their own click handlers: the validation boxes, the caption suffix and the logo file.
frmOptions::frmOptions(AppState& s, frmMain& parent)
    : Form(s.host, "frmOptions"), s_(s), parent_(&parent) {
    Caption("Options").ClientSize(6480, 4560).BorderStyle(3);
    auto& tab = Add<TabbedDialog>("SSTab1", 60, 60, 6360, 3900, 2);
    tab.TabCaption(0, "&General").TabCaption(1, "&Other Options").TabsPerRow(2);
    // Both frames fill the same rectangle, one per tab, and the array index equals the tab index.
    // The tab click handler relies on that match, so a new tab needs a frame under the same
    // number.
    auto& frames = AddArray<Frame>("Frame1");
    Frame& f0 = frames.Add(0, 120, 420, 6120, 3360);
    f0.In(tab, 0);
    Frame& f1 = frames.Add(1, 120, 420, 6120, 3360);
    f1.In(tab, 1);
    f1.SetVisible(false);

    auto& units = Add<Frame>("fraUnits", 120, 120, 2800, 900).In(f0).Caption("Measurement Units");
    auto& opt = AddArray<OptionButton>("optUnits");
    opt.Add(0, 120, 240, 2400, 255).In(units).Caption("English");
    opt.Add(1, 120, 540, 2400, 255).In(units).Caption("SI Metric");
    auto& bars =
        Add<Frame>("fraBars", 3100, 120, 2900, 1200).In(f0).Caption("Toolbar and Statusbar");
    Add<CheckBox>("chkShowToolTips", 120, 240, 2600, 255).In(bars).Caption("Show ToolTips");
    Add<CheckBox>("chkShowDate", 120, 540, 2600, 255).In(bars).Caption("Show Date");
    Add<CheckBox>("chkShowTime", 120, 840, 2600, 255).In(bars).Caption("Show Time");
    // The frame is hidden, yet LoadData and UpdateData still read and write the controls inside
    // it, so they have to exist.
    auto& reports =
        Add<Frame>("fraReports", 120, 1440, 5880, 1800).In(f0).Caption("Reports").Visible(false);
    Add<CheckBox>("chkReports", 120, 240, 5600, 255)
        .In(reports)
        .Caption("Preview &Input Data Reports before printing.");
    Add<CheckBox>("optLogo", 120, 540, 5600, 255)
        .In(reports)
        .Caption("Show Logo in Report  Header");
    Add<Label>("lblLogoCaption", 120, 840, 1300, 255).In(reports).Caption("Logo filename:");
    Add<Label>("lblLogo", 1440, 840, 3600, 255).In(reports);
    Add<CommandButton>("btnLogo", 5100, 800, 400, 300).In(reports).Caption("...");
    Add<PictureBox>("picLogo", 120, 1140, 1200, 600).In(reports).BackColor(vbWhite);
    Add<CommonDialog>("CD", 0, 0, 0, 0);

    auto& val = Add<Frame>("fraValidation", 120, 120, 5880, 1200).In(f1).Caption("Validation");
    Add<CheckBox>("chkBeep", 120, 240, 5600, 255)
        .In(val)
        .Caption("Audible beep on validation error")
        .Value(1);
    // Disabled, so the user can't change it; LoadData still sets it to show the current highlight
    // state.
    auto& red = Add<CheckBox>("chkRed", 120, 540, 5600, 255).In(val);
    red.Caption("Set background color to red on validation error").Value(1);
    red.SetEnabled(false);
    Add<CheckBox>("chkWarn", 120, 840, 5600, 255)
        .In(val)
        .Caption("Always show error message && require \"OK\" on validation error");
    auto& mode = Add<Frame>("fraMode", 120, 1440, 5880, 600).In(f1).Caption("Operating Mode");
    Add<CheckBox>("chkMode", 120, 240, 5600, 255)
        .In(mode)
        .Caption("&Enable Energy Analysis Features");
    auto& tags =
        Add<Frame>("fraTags", 120, 2160, 5880, 600).In(f1).Caption("Data Sharing with Quorlink");
    Add<CheckBox>("chkSaveTags", 120, 240, 5600, 255)
        .In(tags)
        .Caption("&Generate and save equipment tags each time a project is saved");

    auto& ok = Add<CommandButton>("cmdOK", 2160, 4080, 1335, 375).Caption("OK");
    ok.Default(true);
    auto& cancel = Add<CommandButton>("cmdCancel", 3600, 4080, 1335, 375).Caption("Cancel");
    cancel.Cancel(true);
    auto& help = Add<CommandButton>("cmdHelp", 5040, 4080, 1335, 375).Caption("&Help");

    // Validation choices take effect as soon as they are clicked.
    Chk("chkBeep").OnClick.Connect(
        [this] { s_.input.TxtVal().Beeps(Chk("chkBeep").Value() == 1); });
    Chk("chkRed").OnClick.Connect(
        [this] { s_.input.TxtVal().HighLight(Chk("chkRed").Value() == 1); });
    Chk("chkWarn").OnClick.Connect([this] { s_.input.TxtVal().Warn(Chk("chkWarn").Value() == 1); });
    // Only the suffix text changes here. The mode itself is written by UpdateData when OK is
    // pressed.
    Chk("chkMode").OnClick.Connect([this] {
        s_.g_szCaptionSuffix =
            Chk("chkMode").Value() == 1 ? std::string() : std::string(kDesignOnlySuffix);
    });
    tab.OnTabClick.Connect([this, &tab](int previous) {
        auto& fr = static_cast<Form::ControlArray<Frame>&>(*FindArray("Frame1"));
        fr[tab.Tab()].SetVisible(true);
        // Going from tab 0 to tab 1 shows frame 1 and hides frame 0. A click on the tab already in
        // front gives previous equal to Tab(), and without this test the frame just shown would be
        // hidden again.
        if (previous != tab.Tab()) fr[previous].SetVisible(false);
    });
    tab.OnGotFocus.Connect([this] { s_.input.SetStatusText(app::kStatusReady); });
    Find("btnLogo")->OnClick.Connect([this] {
        try {
            auto& cd = static_cast<CommonDialog&>(*Find("CD"));
            cd.DialogTitle = std::string(kAppTitle) + " - Choose Logo...";
            // Makes a cancelled choice raise an error, which jumps over the assignments below.
            // FileName can't tell a cancel apart, because LoadData fills it with the current logo
            // path beforehand.
            cd.CancelError = true;
            cd.Filter = "Picture Files (*.bmp;*.ico;*.wmf)|*.bmp;*.ico;*.wmf|All Files(*.*)|*.*";
            cd.FilterIndex = 1;
            cd.ShowOpen();
            if (!cd.FileName.empty()) {
                // Must come before ShowLogoPreview, which takes the path from the main window and
                // not from the common dialog.
                parent_->LogoFile = cd.FileName;
                static_cast<Label&>(*Find("lblLogo")).Caption(cd.FileName);
                ShowLogoPreview();
            }
        } catch (const RuntimeError&) {
            // Cancel raises in the common dialog; the previous logo file stays.
        }
    });
    ok.OnClick.Connect([this] {
        MousePointerScope wait(s_.host.Screen());
        // Comes first because the steps below depend on the new values; the simulation menu item,
        // for one, is shown only if the mode just stored is -1.
        UpdateData();
        if (Control* sim = parent_->Find("mnuReportSimulation"))
            sim->SetVisible(parent_->QZTMode() == -1);
        RebuildProjectTree(s_, parent_->TreeView1);
        // Items count from 1, so an empty tree has no Item(1) to select and the list is left
        // alone.
        if (parent_->TreeView1.Count() > 0) {
            parent_->TreeView1.SetSelectedItem(&parent_->TreeView1.Item(1));
            parent_->NodeClick(parent_->TreeView1.Item(1));
            FillListView(s_, parent_->ListView1, 1);
        }
        parent_->SetCaptionFromProject();
        s_.input.SetStatusText(app::kStatusReady);
        Unload();
    });
    // Leaves without UpdateData, so whatever only that method writes, such as units and tooltips,
    // stays as it was.
    cancel.OnClick.Connect([this] {
        s_.input.SetStatusText(app::kStatusReady);
        Unload();
    });
    help.OnClick.Connect([this] { ShowHelp(s_, 10320); });
    OnLoad.Connect([this] {
        s_.host.Screen().SetMousePointer(vbHourglass);
        // Bottom right corner on the bottom right corner of the main window's list.
        int right = parent_->Left() + parent_->ListView1.Left() + parent_->ListView1.Width();
        int bottom = parent_->Top() + parent_->ListView1.Top() + parent_->ListView1.Height();
        // Subtracting the dialog's size puts its corner on the target, and the limit of 0 keeps it
        // from starting left of or above the screen origin. With a width of 6500, a right edge of
        // 9000 gives a left of 2500, while 6000 gives 0.
        Move(std::max(0, right - Width()), std::max(0, bottom - Height()));
        LoadData();
        // The dialog is shown modeless, so disabling the main window is what blocks it meanwhile.
        parent_->SetEnabled(false);
        s_.input.UnitCaption().SetLabels(*this);
    });
    OnActivate.Connect([this] {
        // Only the first activation ends the hourglass set during load; later ones leave the
        // pointer alone.
        if (activated_) return;
        activated_ = true;
        s_.host.Screen().SetMousePointer(vbDefault);
    });
    // Enabling the main window here, not in the button handlers, covers every way of closing the
    // dialog.
    OnUnload.Connect([this](int&) {
        parent_->SetEnabled(true);
        parent_->Show();
        // The next opening starts afresh; the dialog goes once its own events are over.
        if (s_.optionsDialog.get() == this) s_.host.Post([st = &s_] { st->optionsDialog.reset(); });
    });
}

frmOptions& frmOptions::Open(AppState& s, frmMain& parent) {
    if (s.optionsDialog) {
        s.optionsDialog->Unload();
        s.optionsDialog.reset();
    }
    auto dlg = std::make_unique<frmOptions>(s, parent);
    // Taken before the move, which leaves dlg empty; the dialog object itself stays where it is.
    // The application state owns it, so the reference is good only until optionsDialog is reset.
    frmOptions& ref = *dlg;
    s.optionsDialog = std::move(dlg);
    ref.Show(vbModeless, &parent);
    return ref;
}

// The result of Find is used unchecked, so the name must belong to a check box made in the
// constructor.
CheckBox& frmOptions::Chk(const char* name) const { return static_cast<CheckBox&>(*Find(name)); }

OptionButton& frmOptions::Units(int i) const {
    return static_cast<Form::ControlArray<OptionButton>&>(*FindArray("optUnits"))[i];
}

void frmOptions::LoadData() {
    Units(s_.input.UnitCaption().UnitType() == 1 ? 1 : 0).Value(true);
    Chk("chkShowToolTips").Value(parent_->ShowToolTips() ? 1 : 0);
    Chk("chkShowDate").Value(parent_->ShowDate() ? 1 : 0);
    Chk("chkShowTime").Value(parent_->ShowTime() ? 1 : 0);
    Chk("chkReports").Value(parent_->PreviewInputData ? 1 : 0);
    Chk("optLogo").Value(parent_->ShowLogo ? 1 : 0);
    Chk("chkBeep").Value(s_.input.TxtVal().Beeps() ? 1 : 0);
    Chk("chkRed").Value(s_.input.TxtVal().HighLight() ? 1 : 0);
    Chk("chkWarn").Value(s_.input.TxtVal().Warn() ? 1 : 0);
    Chk("chkMode").Value(parent_->QZTMode() == -1 ? 1 : 0);
    Chk("chkSaveTags").Value(parent_->SaveTagsOnProjectSave ? 1 : 0);
    // Seeds the path that UpdateData copies back, so OK without browsing keeps the current logo
    // file.
    static_cast<CommonDialog&>(*Find("CD")).FileName = parent_->LogoFile;
    static_cast<Label&>(*Find("lblLogo")).Caption(parent_->LogoFile);
    ShowLogoPreview();
}

void frmOptions::ShowLogoPreview() {
    try {
        static_cast<PictureBox&>(*Find("picLogo")).Picture(parent_->LogoFile);
    } catch (const RuntimeError&) {
        // A logo that cannot be loaded leaves the preview empty.
    }
}

void frmOptions::UpdateData() {
    parent_->ShowToolTips(Chk("chkShowToolTips").Value() == 1);
    parent_->ShowDate(Chk("chkShowDate").Value() == 1);
    parent_->ShowTime(Chk("chkShowTime").Value() == 1);
    parent_->PreviewInputData = Chk("chkReports").Value() == 1;
    // Index 0 is English and 1 is SI Metric. The same number goes to the configuration, the unit
    // captions and the converter, which keeps the three in step.
    int u = Units(0).Value() ? 0 : 1;
    s_.PDS().SetConfigValue("Metric", std::to_string(u), "XXXYY");
    s_.input.UnitCaption().UnitType(u);
    s_.input.EnsureUnitCnv().UnitSystem(u);
    parent_->QZTMode(Chk("chkMode").Value() == 1 ? -1 : 0);
    parent_->LogoFile = static_cast<CommonDialog&>(*Find("CD")).FileName;
    parent_->ShowLogo = Chk("optLogo").Value() == 1;
    bool tags = Chk("chkSaveTags").Value() == 1;
    auto& project = s_.PDS().Project();
    // Tag data is cleared only when the option goes from on to off and the open project has a
    // path. On to off gives tags false against a stored true; off to on fails the last test. The
    // stored value must therefore be overwritten only after this comparison.
    if (project && !project->JobPath().empty() && tags != parent_->SaveTagsOnProjectSave && !tags) {
        if (!ClearExportTagData(s_))
            s_.host.MsgBox(
                "PDS:ClearExportTagData() procedure failed.\r\n"
                "Please contact Tarvek Software Technical Support for assistance.",
                vbExclamation, std::string(kAppTitle) + ":frmOptions:UpdateData");
    }
    parent_->SaveTagsOnProjectSave = tags;
}

}  // namespace m44::qzt
