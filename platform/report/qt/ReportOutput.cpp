// Printing, PDF files and the chart renderer of the report platform.
#include "platform/report/qt/ReportOutput.h"

#include <unistd.h>

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <filesystem>

#include "platform/report/ReportDocument.h"
#include "platform/report/qt/ChartBuilder.h"
#include "platform/report/qt/PageLayout.h"
#include "platform/win/FileGuard.h"

namespace m44::report::qt {

namespace {

class ChartRenderer : public IPictureRenderer {
  public:
    std::string RenderPng(const GraphPicture& picture, int dpi) override {
        return qt::RenderPng(picture, dpi);
    }
    std::string RenderSvg(const GraphPicture& picture) override { return qt::RenderSvg(picture); }
};

// The paper `size` turned as the section is laid out, without margins (the layout keeps its
// own).
QPageLayout PaperLayout(const QPageSize& size, bool landscape) {
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

bool WritePdf(const ReportSection& section, const std::string& path, const QPageSize& paper,
              std::string& error);

// Paints every page of `layout` on a device already begun by `painter`; `next` starts a
// new page on the device.
template <class Device>
void PaintPages(QPainter& painter, Device& device, const PageLayout& layout) {
    double scale = device.resolution() / kLayoutDpi;
    for (int i = 0; i < layout.PageCount(); ++i) {
        if (i > 0) device.newPage();
        layout.PaintPage(painter, i, scale);
    }
}

}  // namespace

std::shared_ptr<IPictureRenderer> MakeChartRenderer() { return std::make_shared<ChartRenderer>(); }

struct QtEditorBackend::PrinterHolder {
    QPrinter printer{QPrinter::HighResolution};
    // Letter until the user chooses a paper in Print Setup or the print dialog; then that
    // paper for every later print of the session.
    QPageSize paper{QPageSize::Letter};
};

QtEditorBackend::QtEditorBackend() : printer_(std::make_unique<PrinterHolder>()) {}
QtEditorBackend::~QtEditorBackend() = default;

const PageLayout& QtEditorBackend::Layout(const ReportSection& section) {
    auto& slot = layouts_[&section];
    if (!slot) slot = std::make_unique<PageLayout>(section);
    return *slot;
}

int QtEditorBackend::Paginate(const ReportSection& section) {
    layouts_[&section] = std::make_unique<PageLayout>(section);
    return layouts_[&section]->PageCount();
}

PrintOutcome QtEditorBackend::Print(const ReportSection& section, bool withDialog,
                                    std::string& error) {
    const PageLayout& layout = Layout(section);
    if (!printFile_.empty() && !withDialog)
        return WritePdf(section, printFile_, printer_->paper, error) ? PrintOutcome::Printed
                                                                     : PrintOutcome::Failed;
    QPrinter& printer = printer_->printer;
    printer.setFullPage(true);
    printer.setPageLayout(PaperLayout(printer_->paper, layout.Page().landscape));
    if (!printFile_.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(printFile_));
    }
    if (withDialog) {
        QPrintDialog dialog(&printer);
        if (dialog.exec() != QDialog::Accepted) return PrintOutcome::Cancelled;
        printer_->paper = printer.pageLayout().pageSize();
    } else if (printer.outputFormat() == QPrinter::NativeFormat &&
               QPrinterInfo::defaultPrinter().isNull()) {
        error = "No printer is installed.";
        return PrintOutcome::Failed;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = "The printer could not be started.";
        return PrintOutcome::Failed;
    }
    PaintPages(painter, printer, layout);
    painter.end();
    return PrintOutcome::Printed;
}

bool QtEditorBackend::PrinterSetup(std::string& error) {
    if (QPrinterInfo::availablePrinters().isEmpty() && printFile_.empty()) {
        error = "No printer is installed.";
        return false;
    }
    QPrinter& printer = printer_->printer;
    printer.setPageLayout(PaperLayout(printer_->paper, false));
    QPageSetupDialog dialog(&printer);
    // The paper chosen here is the one every later print goes on (the print itself turns
    // it for a landscape report).
    if (dialog.exec() == QDialog::Accepted) printer_->paper = printer.pageLayout().pageSize();
    return true;
}

bool QtEditorBackend::HasPrinter() {
    return !printFile_.empty() || !QPrinterInfo::availablePrinters().isEmpty();
}

bool QtEditorBackend::PrintToFile(const ReportSection& section, const std::string& pdfPath,
                                  std::string& error) {
    return WritePdf(section, pdfPath, printer_->paper, error);
}

bool WriteSectionPdf(const ReportSection& section, const std::string& path, std::string& error) {
    return WritePdf(section, path, QPageSize(QPageSize::Letter), error);
}

namespace {

bool WritePdf(const ReportSection& section, const std::string& path, const QPageSize& paper,
              std::string& error) {
    PageLayout layout(section);
    // Written whole under a fresh name, then put in the file's place through the file guard:
    // never over a link or a folder standing under its name.
    win::StagedFile staged(path);
    {
        QPdfWriter writer(QString::fromStdString(staged.Path()));
        writer.setResolution(static_cast<int>(kLayoutDpi));
        writer.setPageLayout(PaperLayout(paper, layout.Page().landscape));
        writer.setTitle(QString::fromStdString(section.Title()));
        QPainter painter;
        if (!painter.begin(&writer)) {
            error = "Cannot write " + path;
            return false;
        }
        PaintPages(painter, writer, layout);
        painter.end();
    }
    if (!staged.Seal()) {
        error = "Cannot write " + path;
        return false;
    }
    if (const win::GuardResult r = staged.Commit(); !r) {
        error = "Cannot write " + path + ": " + r.message;
        return false;
    }
    return true;
}

}  // namespace

}  // namespace m44::report::qt
