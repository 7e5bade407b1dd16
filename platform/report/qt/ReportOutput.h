// The Qt back ends of the report platform, behind a header without Qt: the chart renderer
// of the rich-text files, the editor back end (page layout, printing through Qt's printer
// and dialog, PDF), PDF files of a section, and the view of the Scrivane control.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/report/Editor.h"
#include "platform/report/GraphData.h"

namespace m44::forms {
class Form;
class UiHost;
}  // namespace m44::forms

namespace m44::report::qt {

class PageLayout;

// Qt Charts pictures: PNG for the rich-text files, SVG for anything that wants vectors.
std::shared_ptr<IPictureRenderer> MakeChartRenderer();

// Lays sections out and prints them. A QApplication must exist.
class QtEditorBackend : public IEditorBackend {
  public:
    QtEditorBackend();
    ~QtEditorBackend() override;
    int Paginate(const ReportSection& section) override;
    // With a print file set, every print goes to that PDF file (print to file); otherwise
    // to the default printer, or the printer chosen in the dialog.
    PrintOutcome Print(const ReportSection& section, bool withDialog, std::string& error) override;
    bool PrinterSetup(std::string& error) override;
    // A printer counts when one is installed, or when every print goes to a set print file.
    bool HasPrinter() override;
    bool PrintToFile(const ReportSection& section, const std::string& pdfPath,
                     std::string& error) override;
    void SetPrintFile(std::string pdfPath) { printFile_ = std::move(pdfPath); }
    // The layout of a section (made when missing).
    const PageLayout& Layout(const ReportSection& section);

  private:
    std::map<const ReportSection*, std::unique_ptr<PageLayout>> layouts_;
    std::string printFile_;
    struct PrinterHolder;
    std::unique_ptr<PrinterHolder> printer_;
};

// Writes the section's pages to a PDF file, whole or not at all; false with the reason.
bool WriteSectionPdf(const ReportSection& section, const std::string& path, std::string& error);

// Registers the view of the "Scrivane" control with the forms' Qt view.
void RegisterReportViews();

// Makes the process's QApplication when there is none (tests of the viewer over the Qt
// view, which include no Qt header themselves).
void EnsureApplication();

// The vertical scroll position (pixels) of a shown Scrivane control's pages, or -1.
int ScrivaneScrollPosition(forms::UiHost& host, forms::Form& form);

}  // namespace m44::report::qt
