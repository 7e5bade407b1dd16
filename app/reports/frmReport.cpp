// The report viewer window: its controls, life cycle, navigation, zoom, keys, printing,
// Save As and help.
#include "app/reports/frmReport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/report/Editor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/win/Help.h"

namespace m44::qzt {

using namespace forms;

namespace {

// Key codes the viewer passes to the editor.
constexpr int kKeyPageUp = 33;
constexpr int kKeyPageDown = 34;
constexpr int kKeyEnd = 35;
constexpr int kKeyHome = 36;
constexpr int kKeyA = 65;
constexpr int kKeyF5 = 116;

constexpr long kSaveFlags = 0x280806;  // overwrite prompt, hide read-only, path must exist,
                                       // explorer style, long names

// The folder the user last saved or printed a report to in this run of the program: the
// next Save As or Print starts there.
std::string& LastReportFolder() {
    static std::string folder;
    return folder;
}

void RememberReportFolder(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty()) LastReportFolder() = folder;
}

}  // namespace

namespace {

// Whether `title` names `item` as the report titles do: "… for Item", "… - Item", or
// "Item Input Data" (a word of the report's own name that happens to be the item's name
// does not count).
bool TitleNames(const std::string& title, const std::string& item) {
    if (item.empty() || item.size() >= title.size()) return item == title && !item.empty();
    const bool atEnd = title.compare(title.size() - item.size(), item.size(), item) == 0 &&
                       title[title.size() - item.size() - 1] == ' ';
    const bool atStart = title.compare(0, item.size(), item) == 0 && title[item.size()] == ' ';
    return atEnd || atStart;
}

// The run's items as one file-name part: every name while they are few, else the first ones
// and how many more.
std::string ItemsPart(const std::vector<std::string>& items) {
    constexpr std::size_t kLongest = 80;
    std::string part;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string next = (part.empty() ? "" : ", ") + items[i];
        if (!part.empty() && part.size() + next.size() > kLongest)
            return part + " and " + std::to_string(items.size() - i) + " more";
        part += next;
    }
    return part;
}

}  // namespace

std::string ReportFileStem(const report::ReportSection& section,
                           const std::vector<std::string>& items) {
    // "Air System Sizing Summary for VAV-1" becomes "Air System Sizing Summary - VAV-1": the
    // report's name and its item, as the user knows them.
    const std::string title = Trim(section.Title());
    std::string stem = title;
    if (const std::size_t at = stem.find(" for "); at != std::string::npos)
        stem = Trim(stem.substr(0, at)) + " - " + Trim(stem.substr(at + 5));
    if (stem.empty()) {
        stem = section.FileName();
        if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos) stem.erase(dot);
    }
    std::vector<std::string> named;
    for (const std::string& item : items)
        if (!Trim(item).empty()) named.push_back(Trim(item));
    if (!named.empty() && std::none_of(named.begin(), named.end(), [&](const std::string& item) {
            return TitleNames(title, item);
        }))
        stem += " - " + ItemsPart(named);
    // Characters a file name cannot hold here or on a shared Windows drive.
    for (char& c : stem)
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|' || static_cast<unsigned char>(c) < 32)
            c = '-';
    return stem;
}

std::string ReportStartFolder(const std::function<std::string()>& fallback) {
    std::error_code ec;
    if (!LastReportFolder().empty() && std::filesystem::is_directory(LastReportFolder(), ec))
        return LastReportFolder();
    if (const char* home = std::getenv("HOME");
        home && *home == '/' && std::filesystem::is_directory(home, ec))
        return home;
    return fallback ? fallback() : std::string();
}

void RememberReportPath(const std::string& path) { RememberReportFolder(path); }

frmCmnDlg::frmCmnDlg(UiHost& host)
    : Form(host, "frmCmnDlg"), CommonDialog1(Add<CommonDialog>("CommonDialog1", 0, 0, 0, 0)) {
    Caption("").ClientSize(15, 15).BorderStyle(0);
    OnLoad.Connect([this] {
        // A quarter into the screen and 720 twips further: the dialogs open from there.
        Move(Host().Screen().Width() / 4 + 720, Host().Screen().Height() / 4 + 720, 15, 15);
    });
}

frmReport::frmReport(UiHost& host, ReportViewerServices services)
    : Form(host, "frmReport"),
      ImageList1(Add<ImageList>("ImageList1", 0, 0, 0, 0)),
      Toolbar1(Add<Toolbar>("Toolbar1", 0, 0, 6435, 480)),
      Scrivane1(Add<report::Scrivane>("Scrivane1", 1245, 810, 2340, 1500)),
      repGraph(Add<report::Pego>("repGraph", 720, 3150, 1095, 900)),
      repSciGraph(Add<report::Pesgo>("repSciGraph", 3990, 2955, 2010, 1650)),
      Pepco1(Add<report::Pepco>("Pepco1", 4395, 1650, 1020, 960)),
      mnuFile(Add<Menu>("mnuFile", 0, 0, 0, 0)),
      mnuFile_SaveAs(Add<Menu>("mnuFile_SaveAs", 0, 0, 0, 0)),
      mnuFile_Bar1(Add<Menu>("mnuFile_Bar1", 0, 0, 0, 0)),
      mnuFile_PrintSetup(Add<Menu>("mnuFile_PrintSetup", 0, 0, 0, 0)),
      mnuFile_Print(Add<Menu>("mnuFile_Print", 0, 0, 0, 0)),
      mnuFile_Bar2(Add<Menu>("mnuFile_Bar2", 0, 0, 0, 0)),
      mnuFile_Exit(Add<Menu>("mnuFile_Exit", 0, 0, 0, 0)),
      mnuHelp(Add<Menu>("mnuHelp", 0, 0, 0, 0)),
      mnuHelpHowTo(Add<Menu>("mnuHelpHowTo", 0, 0, 0, 0)),
      services_(std::move(services)) {
    Caption("Reports Viewer").ClientSize(6435, 4830).KeyPreview(true).Icon("frmReport.ico");
    Move(60, 630);
    SetBackColor(0x8000000C);  // the application workspace
    Toolbar1.Align(vbAlignTop).UseImageList(ImageList1);
    struct Button {
        const char* key;
        const char* caption;
        const char* tip;
    };
    const Button buttons[] = {{"cmdSaveAs", "Save As", "Save Report As..."},
                              {"cmdPrint", "Print", "Print this report"},
                              {"cmdPrev", "Previous", "Load Previous Report"},
                              {"cmdNext", "Next", "Load Next Report"},
                              {"cmdZoomIn", "Zoom In", "Zoom In"},
                              {"cmdZoomOut", "Zoom Out", "Zoom Out"}};
    for (const auto& b : buttons) Toolbar1.AddButton(b.key, b.caption).ToolTipText = b.tip;
    Toolbar1.ButtonsChanged();
    // The graph controls are drawing surfaces: never shown, copied to the run's slot.
    for (report::GraphControl* g :
         std::initializer_list<report::GraphControl*>{&repGraph, &repSciGraph, &Pepco1}) {
        g->SetVisible(false);
        g->SetClipboard(&clipboard_);
    }
    mnuFile.Caption("&File");
    mnuFile_SaveAs.Caption("Save Report &As...").In(mnuFile);
    mnuFile_Bar1.Caption("-").In(mnuFile);
    mnuFile_PrintSetup.Caption("Print Setup...").In(mnuFile);
    mnuFile_Print.Caption("&Print").Shortcut("Ctrl+P").In(mnuFile);
    mnuFile_Bar2.Caption("-").In(mnuFile);
    mnuFile_Exit.Caption("E&xit").In(mnuFile);
    mnuHelp.Caption("&Help");
    mnuHelpHowTo.Caption("&How to use the Report Viewer").Shortcut("F1").In(mnuHelp);

    OnLoad.Connect([this] { FormLoad(); });
    OnActivate.Connect([this] { FormActivate(); });
    OnResize.Connect([this] { FormResize(); });
    OnKeyDown.Connect([this](int& keyCode, int shift) { FormKeyDown(keyCode, shift); });
    OnUnload.Connect([this](int&) { FormUnload(); });
    Toolbar1.OnButtonClick.Connect([this](ToolButton& b) { ButtonClick(b); });
    mnuFile_SaveAs.OnClick.Connect([this] { SaveAs(); });
    mnuFile_PrintSetup.OnClick.Connect([this] { PrintSetup(); });
    mnuFile_Print.OnClick.Connect([this] { PrintReport(true); });
    mnuFile_Exit.OnClick.Connect([this] { Exit(); });
    mnuHelpHowTo.OnClick.Connect([this] { ShowHelp(); });
    // Initialize.
    reportObject_ = nullptr;
    cancel_ = false;
}

frmReport::~frmReport() = default;

void frmReport::FormLoad() {
    // An error ends the handler quietly, as the window's load always has.
    ErrObject err;
    ResumeNext(err, [&] {
        forms::Font f;
        f.Name = "Times New Roman";
        f.Size = 10;
        f.Bold = false;
        SetFont(f);
        SetHelpContextID(kReportViewerHelpTopic);
        Toolbar1.SetButtonEnabled("cmdNext", false);
        Toolbar1.SetButtonEnabled("cmdPrev", false);
        // The flat tool bar style is the Linux tool bar's own look: nothing to set.
        mnuFile_Exit.SetEnabled(false);
        zoom_ = 100;
        Scrivane1.Editor().SetBackend(services_.editorBackend);
        if (!cmnDlg_) cmnDlg_ = std::make_unique<frmCmnDlg>(Host());
        cmnDlg_->Load();
        SetWindowState(2);
    });
}

void frmReport::FormActivate() {
    cancel_ = false;
    mnuFile_Exit.SetEnabled(true);
}

void frmReport::FormResize() {
    // Each placement is tried on its own; a window smaller than the tool bar gives no
    // negative height (the guard the layout leaves to us).
    const int bar = Toolbar1.Height();
    ErrObject err;
    ResumeNext(err, [&] { Scrivane1.SetTop(bar); });
    ResumeNext(err, [&] { Scrivane1.SetLeft(0); });
    ResumeNext(err, [&] { Scrivane1.SetWidth(ScaleWidth()); });
    ResumeNext(err, [&] { Scrivane1.SetHeight(std::max(0, ScaleHeight() - bar)); });
}

void frmReport::Exit() {
    Hide();
    Unload();
}

void frmReport::FormKeyDown(int& keyCode, int shift) {
    report::EditorWindow* w = Scrivane1.hWnd();
    const bool ctrl = (shift & vbCtrlMask) != 0;
    ErrObject err;
    switch (keyCode) {
        case kKeyF5:
            ResumeNext(err, [&] {
                report::TerRepaginate(w, 1);
                report::TerRepaint(w, true);
            });
            break;
        case kKeyPageDown:
            ResumeNext(err, [&] { report::TerCommand(w, report::ID_PGDN); });
            break;
        case kKeyPageUp:
            ResumeNext(err, [&] { report::TerCommand(w, report::ID_PGUP); });
            break;
        case kKeyHome:
            if (!ctrl) return;
            ResumeNext(err, [&] { report::TerCommand(w, report::ID_DOC_BEGIN); });
            break;
        case kKeyEnd:
            if (!ctrl) return;
            ResumeNext(err, [&] { report::TerCommand(w, report::ID_DOC_END); });
            break;
        case kKeyA:
            if (!ctrl) return;
            ResumeNext(err, [&] { report::TerCommand(w, report::ID_SELECT_ALL); });
            break;
        // A viewer is left with Esc, as a user closes any window that only shows: the way
        // Exit goes, and only once Exit is offered (not while the run still fills it).
        case vbKeyEscape:
            if (!mnuFile_Exit.Enabled()) return;
            keyCode = 0;
            Exit();
            return;
        default:
            return;
    }
    keyCode = 0;
}

void frmReport::FormUnload() {
    ErrObject err;
    ResumeNext(err, [&] { Host().Screen().SetMousePointer(vbDefault); });
    reportObject_ = nullptr;
    ResumeNext(err, [&] { SetDocument(nullptr); });
    ResumeNext(err, [&] {
        if (cmnDlg_ && cmnDlg_->IsLoaded()) cmnDlg_->Unload();
    });
}

void frmReport::SetDocument(report::ReportDocument* doc) {
    document_ = doc;
    if (doc && !doc->PictureRenderer() && services_.pictureRenderer)
        doc->SetPictureRenderer(services_.pictureRenderer);
    if (!doc) Scrivane1.Editor().Show(nullptr);
}

void frmReport::UpdateNavButtons(IReportObject& reportObject) {
    reportObject_ = &reportObject;
    ErrObject err;
    ResumeNext(err, [&] {
        report::ReportDocument* doc = reportObject.DocumentObject();
        if (!doc) Raise(errObjectVariableNotSet);
        int count = doc->Count();
        if (count == 0) {
            Toolbar1.SetButtonEnabled("cmdNext", false);
            Toolbar1.SetButtonEnabled("cmdPrev", false);
            return;
        }
        report::ReportSection* current = doc->CurrentSection();
        if (!current) Raise(errObjectVariableNotSet);
        Toolbar1.SetButtonEnabled("cmdNext", current->Index() < count);
        Toolbar1.SetButtonEnabled("cmdPrev", current->Index() > 1);
    });
    reportObject_ = nullptr;
}

void frmReport::ButtonClick(ToolButton& button) {
    const std::string& key = button.Key;
    if (key == "cmdSaveAs")
        SaveAs();
    else if (key == "cmdPrint")
        PrintReport(false);
    else if (key == "cmdPrev")
        MoveSection(-1);
    else if (key == "cmdNext")
        MoveSection(+1);
    else if (key == "cmdZoomIn")
        ZoomBy(+25);
    else if (key == "cmdZoomOut")
        ZoomBy(-25);
}

void frmReport::ShowFailure(const std::string& what, const std::string& why) {
    Host().MsgBox(what + (why.empty() ? "" : "\n\n" + why), vbExclamation | vbOKOnly);
}

void frmReport::MoveSection(int delta) {
    try {
        if (!document_ || !document_->CurrentSection()) Raise(errObjectVariableNotSet);
        Scrivane1.SetVisible(false);
        int target = document_->CurrentSection()->Index() + delta;
        bool ok = false;
        document_->LoadSection(target, ok);
        Scrivane1.SetVisible(true);
    } catch (const RuntimeError& e) {
        Scrivane1.SetVisible(true);
        ShowFailure("The report could not be shown.", e.Description());
    }
}

void frmReport::ZoomBy(int delta) {
    zoom_ += delta;
    if (zoom_ == 200) zoom_ = 175;
    if (zoom_ == 25) zoom_ = 50;
    try {
        if (!document_) Raise(errObjectVariableNotSet);
        document_->SetZoom(zoom_);
        report::TerRepaint(Scrivane1.hWnd(), true);
    } catch (const RuntimeError& e) {
        ShowFailure("The report could not be zoomed.", e.Description());
    }
}

void frmReport::PrintSetup() {
    report::EditorWindow* w = Scrivane1.hWnd();
    // Without a printer there is nothing to set up: printing writes a PDF file instead.
    if (!w->PrinterInstalled()) {
        Host().MsgBox(kNoPrinterText, vbInformation | vbOKOnly);
        return;
    }
    if (!report::TerCommand(w, report::ID_PRINT_OPTIONS))
        ShowFailure("The printer cannot be set up.", w->LastError());
}

bool frmReport::PrintReport(bool withDialog) {
    report::EditorWindow* w = Scrivane1.hWnd();
    report::DeselectTerText(w, 1);
    if (!w->PrinterInstalled()) return PrintToPdf();
    bool ok =
        withDialog ? report::TerPrint2(w, 1, 0, 0, 1, 1) : report::TerPrint2(w, 0, -1, 0, 1, 1);
    std::string why = w->LastError();
    report::TerRepaginate(w, 1);
    // Not in the classic window, which ended quietly: a print that did not happen says so.
    if (!ok) ShowFailure("The report could not be printed.", why);
    return true;
}

bool frmReport::PrintToPdf() {
    if (!document_ || !document_->CurrentSection()) return true;
    report::ReportSection& section = *document_->CurrentSection();
    if (!cmnDlg_) cmnDlg_ = std::make_unique<frmCmnDlg>(Host());
    CommonDialog& dlg = cmnDlg_->CommonDialog1;
    dlg.Filter = "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*";
    dlg.FilterIndex = 1;
    dlg.Flags = kSaveFlags;
    dlg.DialogTitle = "Print to PDF File";
    dlg.DefaultExt = "pdf";
    dlg.FileName = ReportFileStem(section, itemNames_) + ".pdf";
    const std::string start = ReportStartFolder(services_.tempPath);
    if (!start.empty()) dlg.InitDir = start;
    dlg.CancelError = true;
    bool chosenOne = true;
    try {
        dlg.ShowSave();
    } catch (const RuntimeError&) {
        chosenOne = false;  // cancelled
    }
    dlg.DefaultExt.clear();  // the dialog is Save As's too
    const std::string chosen = dlg.FileName;
    if (!chosenOne || chosen.empty()) return false;
    RememberReportFolder(chosen);
    PrintToPdfFile(chosen);
    return true;
}

bool frmReport::PrintToPdfFile(const std::string& path) {
    report::EditorWindow* w = Scrivane1.hWnd();
    if (w->PrintToFile(path)) return true;
    ShowFailure("The report could not be printed to " + path + ".", w->LastError());
    return false;
}

std::string frmReport::FileNamePart(std::string& path) {
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && path.size() > 1) path = path.substr(slash + 1);
    return path;
}

void frmReport::SaveAs() {
    if (!document_ || !document_->CurrentSection()) return;
    report::ReportSection& section = *document_->CurrentSection();
    if (!cmnDlg_) cmnDlg_ = std::make_unique<frmCmnDlg>(Host());
    CommonDialog& dlg = cmnDlg_->CommonDialog1;
    dlg.Filter = "Report Files (*.rtf)|*.rtf|All Files (*.*)|*.*";
    dlg.FilterIndex = 1;
    dlg.Flags = kSaveFlags;
    dlg.DialogTitle = "Save Report";
    dlg.FileName = ReportFileStem(section, itemNames_) + ".rtf";
    const std::string start = ReportStartFolder(services_.tempPath);
    if (!start.empty()) dlg.InitDir = start;
    dlg.CancelError = true;
    try {
        dlg.ShowSave();
    } catch (const RuntimeError&) {
        return;  // cancelled
    }
    const std::string chosen = dlg.FileName;
    if (chosen.empty()) return;
    RememberReportFolder(chosen);
    const std::string keptName = section.FileName();
    const std::string keptFolder = section.Folder();
    std::string copy = chosen;
    std::string name = FileNamePart(copy);
    // The folder is the chosen path's parent, not the text before the name's first
    // occurrence (a folder that contains the file name would be cut short).
    std::string folder = std::filesystem::path(chosen).parent_path().string();
    std::string failure;
    try {
        section.SetFileName(name);
        section.SetFolder(folder);
        bool ok = false;
        document_->SaveSection(section.Index(), 0, ok);
    } catch (const RuntimeError& e) {
        failure = e.Description();
    }
    section.SetFileName(keptName);
    section.SetFolder(keptFolder);
    if (!failure.empty()) ShowFailure("The report could not be saved as " + chosen + ".", failure);
}

void frmReport::ShowHelp() {
    win::WinHelp(Host().App().HelpFile, win::HELP_CONTEXT, kReportViewerHelpTopic,
                 services_.openHelpPage);
}

frmReport& ReportViewerSlot::Get() {
    if (!form_) form_ = std::make_unique<frmReport>(host_, services_);
    return *form_;
}

}  // namespace m44::qzt
