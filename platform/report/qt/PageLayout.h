// Pages of a report section: one layout for the screen, the printer and PDF. Positions
// are in device units of 1/1200 inch, measured with the fonts of a 1200 dpi PDF device so
// that every output breaks the pages the same way; painting scales to the device.
#pragma once

#include <QFont>
#include <QPaintDevice>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/ReportModel.h"

class QPainter;
class QTextLayout;

namespace m44::report {
class ReportSection;
}

namespace m44::report::qt {

inline constexpr double kLayoutDpi = 1200.0;

class PageLayout {
  public:
    explicit PageLayout(const ReportSection& section);
    ~PageLayout();
    PageLayout(const PageLayout&) = delete;
    PageLayout& operator=(const PageLayout&) = delete;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    const PageSetup& Page() const { return page_; }
    // Paints page `index` (from 0) with its top left at the painter's origin, `scale`
    // device units per layout unit (the device's dpi / 1200, times the zoom).
    void PaintPage(QPainter& painter, int index, double scale) const;
    // The plain text of a page, as placed (tests read it).
    std::string PageText(int index) const;

    // A laid-out piece of the body on a page.
    struct Item {
        enum Kind { Para, Row, Pict } kind = Para;
        const Paragraph* paragraph = nullptr;
        const Table* table = nullptr;
        int row = 0;
        const Picture* picture = nullptr;
        double x = 0, y = 0, width = 0, height = 0;
    };

  private:
    struct Measured;
    void Flow();
    const ReportSection& section_;
    PageSetup page_;
    std::vector<std::vector<Item>> pages_;
};

// The device whose font metrics every layout uses.
QPaintDevice& MetricsDevice();

// The lines a table cell's text is laid out in, as the pages show them.
std::vector<std::string> CellLines(const TableCell& cell);

}  // namespace m44::report::qt
