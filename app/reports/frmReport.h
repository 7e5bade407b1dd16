// The report viewer "Reports Viewer": shows one section of the run's report document at a
// time, pages, zooms, prints and saves it, and while hidden lends the report builders its
// graph controls and its Cancel flag.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/report/Graphs.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/Scrivane.h"

namespace m44::qzt {

// What UpdateNavButtons reads: a report class (or the driver) that owns a document.
class IReportObject {
  public:
    virtual ~IReportObject() = default;
    virtual report::ReportDocument* DocumentObject() = 0;
};

// What the viewer needs from the program.
struct ReportViewerServices {
    // The project data server's TempPath (the Save As dialog's first folder when not empty).
    std::function<std::string()> tempPath;
    // Opens a help page (the browser in the program, a recorder in tests).
    std::function<bool(const std::string&)> openHelpPage;
    // Page layout and printing of the document window (the Qt back end in the program).
    report::IEditorBackend* editorBackend = nullptr;
    // Renders the graphs of the section files; given to a document that has none.
    std::shared_ptr<report::IPictureRenderer> pictureRenderer;
};

// The hidden form that holds the common dialog of the viewer's Save As.
class frmCmnDlg : public forms::Form {
  public:
    explicit frmCmnDlg(forms::UiHost& host);
    forms::CommonDialog& CommonDialog1;
};

// The name a report's file is offered under (Save As, Print to PDF, a printed set): the
// report's title with its item, "Air System Sizing Summary - VAV-1", without the characters
// a file name cannot hold; the section's own file name when it has no title. A report whose
// title names none of the run's `items` (a summary or an input report of the whole
// selection, "Annual Cost Summary") is given them, so that the reports of two items printed
// to one folder keep apart: "Annual Cost Summary - Office, Lab".
std::string ReportFileStem(const report::ReportSection& section,
                           const std::vector<std::string>& items = {});
// The folder a report's Save As or Print dialog starts in: the one the user last saved or
// printed a report to in this run, else the home folder, else what `fallback` gives.
std::string ReportStartFolder(const std::function<std::string()>& fallback);
// Remembers the folder of a path the user chose for a report.
void RememberReportPath(const std::string& path);

inline constexpr long kReportViewerHelpTopic = 10355;
// Said by Print Setup where no printer is installed.
inline constexpr const char* kNoPrinterText =
    "No printer is installed. Print writes the report to a PDF file instead.";

class frmReport : public forms::Form {
  public:
    frmReport(forms::UiHost& host, ReportViewerServices services);
    ~frmReport() override;

    forms::ImageList& ImageList1;
    forms::Toolbar& Toolbar1;
    report::Scrivane& Scrivane1;
    report::Pego& repGraph;
    report::Pesgo& repSciGraph;
    report::Pepco& Pepco1;
    forms::Menu& mnuFile;
    forms::Menu& mnuFile_SaveAs;
    forms::Menu& mnuFile_Bar1;
    forms::Menu& mnuFile_PrintSetup;
    forms::Menu& mnuFile_Print;
    forms::Menu& mnuFile_Bar2;
    forms::Menu& mnuFile_Exit;
    forms::Menu& mnuHelp;
    forms::Menu& mnuHelpHowTo;

    // ---- what the report run calls ----
    void SetCancel(bool v) { cancel_ = v; }
    bool bCancel() const { return cancel_; }
    bool CanBeShown() const { return !cancel_; }
    void SetDocument(report::ReportDocument* doc);
    report::ReportDocument* GetDocument() const { return document_; }
    void UpdateNavButtons(IReportObject& reportObject);
    void MarkCancelled() { cancel_ = true; }
    // The names of the items the run reports on, for the names of its files.
    void SetItemNames(std::vector<std::string> names) { itemNames_ = std::move(names); }
    const std::vector<std::string>& ItemNames() const { return itemNames_; }
    void ClearCancelled() { cancel_ = false; }
    // Prints the shown section; a failure is said in a message box. Without a printer the
    // section goes to a PDF file the user names. False when the user cancelled the file
    // dialog: a run printing several reports stops there.
    bool PrintReport(bool withDialog);
    // Prints the shown section to this PDF file without asking; a failure is said in a
    // message box and gives false.
    bool PrintToPdfFile(const std::string& path);
    // The file-name part of a path ("/" separated; a trailing "/" gives the last folder).
    // The path is changed in place and returned.
    static std::string FileNamePart(std::string& path);
    // The run's picture slot that the graph controls copy to (never the desktop clipboard).
    report::PictureClipboard& GraphClipboard() { return clipboard_; }
    // The renderer of section pictures a report class gives its own document before it
    // writes its first graph (the viewer gives it only when it is handed the document).
    const std::shared_ptr<report::IPictureRenderer>& PictureRenderer() const {
        return services_.pictureRenderer;
    }
    int ZoomPercent() const { return zoom_; }
    // Whether a report object is held (only while UpdateNavButtons runs).
    bool HoldsReportObject() const { return reportObject_ != nullptr; }

  private:
    void FormLoad();
    void FormActivate();
    void FormResize();
    void FormKeyDown(int& keyCode, int shift);
    // Hides the window, then unloads it (Exit in the File menu, and Esc).
    void Exit();
    void FormUnload();
    void ButtonClick(forms::ToolButton& button);
    void SaveAs();
    void MoveSection(int delta);
    void ZoomBy(int delta);
    void PrintSetup();
    bool PrintToPdf();
    void ShowHelp();
    // Reports an error of the document component or the editor without ending the program.
    void ShowFailure(const std::string& what, const std::string& why);

    ReportViewerServices services_;
    report::PictureClipboard clipboard_;
    std::unique_ptr<frmCmnDlg> cmnDlg_;
    report::ReportDocument* document_ = nullptr;
    IReportObject* reportObject_ = nullptr;
    bool cancel_ = false;
    int zoom_ = 100;
    std::vector<std::string> itemNames_;
};

// The viewer of one program state: one instance, made on first use.
class ReportViewerSlot {
  public:
    ReportViewerSlot(forms::UiHost& host, ReportViewerServices services)
        : host_(host), services_(std::move(services)) {}
    frmReport& Get();
    bool Exists() const { return form_ != nullptr; }

  private:
    forms::UiHost& host_;
    ReportViewerServices services_;
    std::unique_ptr<frmReport> form_;
};

}  // namespace m44::qzt
