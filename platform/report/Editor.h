// The rich-text editor window in which the report document shows its loaded section
// (the window of the viewer's Scrivane control), with the editor functions the viewer and
// the builders call on it. Laying out pages and printing are the back end's: the Qt
// layout in the program, a recorder in headless tests.
#pragma once

#include <string>
#include <vector>

#include "platform/report/ReportModel.h"
#include "platform/runtime/Event.h"

namespace m44::report {

class ReportDocument;
class ReportSection;

enum class PrintOutcome { Printed, Cancelled, Failed };

class IEditorBackend {
  public:
    virtual ~IEditorBackend() = default;
    // Lays the section out; the number of pages.
    virtual int Paginate(const ReportSection& section) = 0;
    // Prints the section, with the print dialog when asked; `error` says why it failed.
    virtual PrintOutcome Print(const ReportSection& section, bool withDialog,
                               std::string& error) = 0;
    // The printer set-up dialog; false when it could not be shown.
    virtual bool PrinterSetup(std::string& error) = 0;
    // Whether a printer is installed: without one, the viewer prints to a PDF file.
    virtual bool HasPrinter() { return true; }
    // Writes the section's pages to a PDF file, whole or not at all.
    virtual bool PrintToFile(const ReportSection& section, const std::string& pdfPath,
                             std::string& error) {
        (void)section;
        (void)pdfPath;
        error = "Printing to a file is not available.";
        return false;
    }
};

// Editor commands of TerCommand.
inline constexpr int ID_PGUP = 600;
inline constexpr int ID_PGDN = 601;
inline constexpr int ID_DOC_BEGIN = 612;
inline constexpr int ID_DOC_END = 613;
inline constexpr int ID_SELECT_ALL = 625;
inline constexpr int ID_PRINT_OPTIONS = 645;

class EditorWindow {
  public:
    EditorWindow() = default;
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;
    // The document forgets a window that goes away before it.
    ~EditorWindow();
    void SetBackend(IEditorBackend* backend) { backend_ = backend; }
    IEditorBackend* Backend() const { return backend_; }
    // The document whose insertion point takes the editor's tab stops.
    void AttachDocument(ReportDocument* doc) { document_ = doc; }
    ReportDocument* Document() const { return document_; }

    // Shows a section (the document's LoadSection); null clears the window.
    void Show(const ReportSection* section);
    const ReportSection* Shown() const { return shown_; }
    int Zoom() const { return zoom_; }
    void SetZoom(int percent);
    int CurrentPage() const { return page_; }  // from 1; 0 when nothing is shown
    int PageCount() const { return pageCount_; }
    void SetCurrentPage(int page);
    bool AllSelected() const { return allSelected_; }
    int Repaints() const { return repaints_; }
    const std::string& LastError() const { return lastError_; }

    // Raised when what the window shows changed (section, zoom, page, repaint).
    Signal<> Changed;

    // ---- editor functions (the first argument of each classic call is this window) ----
    bool Command(int command);
    bool Repaint(bool flag);
    bool Repaginate(int flag);
    // showDialog 1 with the print dialog; 0 (with -1) without.
    bool Print2(int showDialog, int noDialog, int a3, int a4, int a5);
    // Whether the back end has a printer to print on.
    bool PrinterInstalled() const { return backend_ && backend_->HasPrinter(); }
    // Prints the shown section into a PDF file.
    bool PrintToFile(const std::string& pdfPath);
    bool Deselect(int flag);
    bool ClearAllTabs(int flag);
    bool SetTab(int id, int position, int kind, int flag);

  private:
    // Clears the last error; false (with the error set) while no report is shown or no
    // printer back end is attached.
    bool CanPrint();

    IEditorBackend* backend_ = nullptr;
    ReportDocument* document_ = nullptr;
    const ReportSection* shown_ = nullptr;
    int zoom_ = 100;
    int page_ = 0;
    int pageCount_ = 0;
    bool allSelected_ = false;
    int repaints_ = 0;
    std::string lastError_;
};

// The editor functions as the classic code calls them, on a window handle.
bool TerCommand(EditorWindow* w, int command);
bool TerRepaint(EditorWindow* w, bool flag);
bool TerRepaginate(EditorWindow* w, int flag);
bool TerPrint2(EditorWindow* w, int a1, int a2, int a3, int a4, int a5);
bool DeselectTerText(EditorWindow* w, int flag);
bool ClearAllTabs(EditorWindow* w, int flag);
bool TerSetTab(EditorWindow* w, int id, int position, int kind, int flag);

}  // namespace m44::report
