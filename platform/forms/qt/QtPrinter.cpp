// Qt's printer behind the Printer object: twips become device pixels at the printer's
// resolution; the painter starts with the first text and ends with the document.
#include "platform/forms/qt/QtPrinter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "platform/forms/qt/ControlView.h"
#include "platform/runtime/Error.h"

namespace m44::forms::qt {
namespace {

class QtPrintBackend : public IPrintBackend {
  public:
    explicit QtPrintBackend(const std::string& pdfFile) : printer_(QPrinter::HighResolution) {
        if (!pdfFile.empty()) {
            printer_.setOutputFormat(QPrinter::PdfFormat);
            printer_.setOutputFileName(ToQt(pdfFile));
        }
    }
    ~QtPrintBackend() override {
        if (painter_.isActive()) painter_.end();
    }
    int Orientation() const override {
        return printer_.pageLayout().orientation() == QPageLayout::Landscape ? vbPRORLandscape
                                                                             : vbPRORPortrait;
    }
    void SetOrientation(int o) override {
        if (painter_.isActive()) Raise(errInvalidPropertyValue, {}, "Printer.Orientation");
        printer_.setPageOrientation(o == vbPRORLandscape ? QPageLayout::Landscape
                                                         : QPageLayout::Portrait);
    }
    int PageWidth() const override {
        return ToTwips(printer_.pageRect(QPrinter::DevicePixel).width());
    }
    int PageHeight() const override {
        return ToTwips(printer_.pageRect(QPrinter::DevicePixel).height());
    }
    int TextWidth(const Font& f, std::string_view text) const override {
        QFontMetricsF m(MakeFont(f), const_cast<QPrinter*>(&printer_));
        return ToTwips(m.horizontalAdvance(ToQt(std::string(text))));
    }
    int TextHeight(const Font& f) const override {
        QFontMetricsF m(MakeFont(f), const_cast<QPrinter*>(&printer_));
        return ToTwips(m.height());
    }
    void DrawText(int x, int y, const Font& f, std::string_view text) override {
        Begin();
        painter_.setFont(MakeFont(f));
        QFontMetricsF m(painter_.font(), &printer_);
        painter_.drawText(QPointF(ToDevice(x), ToDevice(y) + m.ascent()), ToQt(std::string(text)));
    }
    void NewPage() override {
        Begin();
        printer_.newPage();
    }
    void EndDoc() override {
        Begin();  // a job with nothing printed still makes its (empty) page
        painter_.end();
    }

  private:
    void Begin() {
        if (!painter_.isActive() && !painter_.begin(&printer_))
            Raise(482, "Printer error", "Printer");
    }
    double Dpi() const { return printer_.resolution(); }
    double ToDevice(int twips) const { return twips * Dpi() / 1440.0; }
    int ToTwips(double device) const { return static_cast<int>(device * 1440.0 / Dpi() + 0.5); }
    QFont MakeFont(const Font& f) const {
        QFont font(ToQt(f.Name));
        font.setPointSizeF(f.Size);
        font.setBold(f.Bold);
        font.setItalic(f.Italic);
        return font;
    }
    QPrinter printer_;
    QPainter painter_;
};

}  // namespace

std::unique_ptr<IPrintBackend> MakeQtPrintBackend(const std::string& pdfFile) {
    return std::make_unique<QtPrintBackend>(pdfFile);
}

}  // namespace m44::forms::qt
