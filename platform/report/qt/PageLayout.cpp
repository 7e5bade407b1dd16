// The page layout of report sections: paragraphs (one line may hold left, centre and
// right parts), tables whose rows never split and whose heading rows repeat on the next
// page, pictures, page and column breaks, text columns, blocks kept together or with what
// follows, and the page header and footer with the page number and count.
#include "platform/report/qt/PageLayout.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <map>
#include <variant>

#include "platform/report/ReportDocument.h"
#include "platform/report/qt/ChartBuilder.h"

namespace m44::report::qt {

namespace {

constexpr double kIn = kLayoutDpi;            // layout units per inch
constexpr double kCellPadH = 0.04 * kIn;      // text inset from a cell's side
constexpr double kCellPadV = 0.015 * kIn;     // and from its top and bottom
constexpr double kBorderWidth = kIn / 144.0;  // half a point

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

QFont FontOf(const CharFormat& f) {
    QFont font(Q(f.font));
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Sized for the metrics device, so that a line measures the same on every output.
    return QFont(font, &MetricsDevice());
}

QColor ColorOf(BgrColor c) { return ToQColor(c); }

// Text and character formats of runs, with the page fields filled in.
struct RichText {
    QString text;
    QList<QTextLayout::FormatRange> formats;
    QFont font;  // of the first run
};

RichText Compose(const std::vector<Run>& runs, int page, int pages) {
    RichText r;
    bool first = true;
    for (const auto& run : runs) {
        QString piece;
        switch (run.kind) {
            case RunKind::Text:
                piece = Q(run.text);
                break;
            case RunKind::LineBreak:
                piece = QChar(QChar::LineSeparator);
                break;
            case RunKind::PageNumber:
                piece = QString::number(page);
                break;
            case RunKind::PageCount:
                piece = QString::number(pages);
                break;
        }
        if (first) r.font = FontOf(run.format);
        first = false;
        QTextLayout::FormatRange range;
        range.start = static_cast<int>(r.text.size());
        range.length = static_cast<int>(piece.size());
        range.format.setFont(FontOf(run.format));
        range.format.setForeground(ColorOf(run.format.color));
        r.formats.append(range);
        r.text += piece;
    }
    if (first) r.font = FontOf(CharFormat{});
    return r;
}

Qt::Alignment QtAlign(Align a) {
    switch (a) {
        case Align::Centre:
            return Qt::AlignHCenter;
        case Align::Right:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

// Qt scales tab positions by the device's dots per inch over its own default; the factor
// is measured once so that a stop stands where the section says.
double TabScale() {
    static double scale = [] {
        QTextLayout probe(QString("\tM"), QFont(QFont("Arial"), &MetricsDevice()),
                          &MetricsDevice());
        QTextOption opt;
        opt.setTabs({QTextOption::Tab(1000, QTextOption::LeftTab)});
        probe.setTextOption(opt);
        probe.beginLayout();
        QTextLine line = probe.createLine();
        line.setLineWidth(1e6);
        probe.endLayout();
        double x = line.cursorToX(1);
        return x > 0 ? x / 1000.0 : 1.0;
    }();
    return scale;
}

// Lays `text` out in `width` units; returns the height.
double LayoutText(QTextLayout& tl, const RichText& rt, double width, Align align,
                  const std::vector<TabStop>& tabs, QTextOption::WrapMode wrap) {
    tl.setText(rt.text);
    tl.setFont(rt.font);
    tl.setFormats(rt.formats);
    QTextOption opt(QtAlign(align));
    opt.setWrapMode(wrap);
    QList<QTextOption::Tab> stops;
    for (const auto& t : tabs)
        stops.append(QTextOption::Tab(t.position * kIn / TabScale(),
                                      t.right ? QTextOption::RightTab : QTextOption::LeftTab));
    opt.setTabs(stops);
    tl.setTextOption(opt);
    tl.beginLayout();
    double y = 0;
    for (;;) {
        QTextLine line = tl.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    tl.endLayout();
    return y;
}

// A paragraph laid out at a width: one layout per segment (a line with several
// alignments is one line of left, centre and right parts).
struct ParaLayout {
    std::vector<std::unique_ptr<QTextLayout>> parts;
    std::vector<Align> aligns;
    double height = 0;
};

ParaLayout LayParagraph(const Paragraph& p, double width, int page, int pages) {
    ParaLayout out;
    bool multi = p.segments.size() > 1;
    for (const auto& seg : p.segments) {
        auto tl = std::make_unique<QTextLayout>(QString(), QFont(), &MetricsDevice());
        RichText rt = Compose(seg.runs, page, pages);
        double h =
            LayoutText(*tl, rt, width - p.leftIndent * kIn, multi ? seg.align : p.align(), p.tabs,
                       multi ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
        out.height = std::max(out.height, h);
        out.parts.push_back(std::move(tl));
        out.aligns.push_back(seg.align);
    }
    return out;
}

void PaintParagraph(QPainter& painter, const Paragraph& p, double x, double y, double width,
                    int page, int pages) {
    ParaLayout pl = LayParagraph(p, width, page, pages);
    double indent = p.leftIndent * kIn;
    // Each part of a line is laid out in the full width at its own alignment.
    for (auto& tl : pl.parts) tl->draw(&painter, QPointF(x + indent, y));
}

// The widest line of a layout.
double WidestLine(const QTextLayout& tl) {
    double widest = 0;
    for (int i = 0; i < tl.lineCount(); ++i)
        widest = std::max(widest, tl.lineAt(i).naturalTextWidth());
    return widest;
}

// A cell's text is laid out in its width less the insets, breaking between words only: a
// heading such as "Value" in a narrow column is never cut into "Val" and "ue". A word wider
// than that takes the insets too, and then the cell's indent; only a word wider than the
// whole cell is broken. `inset` is where the text starts, from the cell's left side and its
// indent (negative when the indent gave way).
std::vector<std::unique_ptr<QTextLayout>> LayCell(const TableCell& c, double& height,
                                                  double* inset = nullptr) {
    std::vector<std::unique_ptr<QTextLayout>> out;
    std::vector<Run> runs;
    // Split at CR LF like the document does.
    std::size_t start = 0;
    const std::string& t = c.text;
    for (std::size_t i = 0; i <= t.size(); ++i) {
        bool end = i == t.size();
        if (!end && t[i] != '\r' && t[i] != '\n') continue;
        runs.push_back(Run{RunKind::Text, t.substr(start, i - start), c.format});
        if (end) break;
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
        runs.push_back(Run{RunKind::LineBreak, {}, c.format});
        start = i + 1;
    }
    auto tl = std::make_unique<QTextLayout>(QString(), QFont(), &MetricsDevice());
    const RichText rt = Compose(runs, 1, 1);
    const double indent = c.indent * kIn;
    double whole = std::max(1.0, c.width * kIn - indent);
    double width = std::max(1.0, whole - 2 * kCellPadH);
    double pad = kCellPadH;
    height = LayoutText(*tl, rt, width, c.align, {}, QTextOption::WordWrap);
    const double widest = WidestLine(*tl);
    if (widest > width) {
        double lead = 0;  // of the indent, given way to the word
        if (widest > whole && widest <= c.width * kIn) {
            lead = indent;
            whole = c.width * kIn;
        }
        const bool fits = widest <= whole;
        width = fits ? widest : whole;
        pad = (whole - width) / 2 - lead;
        height =
            LayoutText(*tl, rt, width, c.align, {},
                       fits ? QTextOption::WordWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    }
    height += 2 * kCellPadV;
    if (inset) *inset = pad;
    out.push_back(std::move(tl));
    return out;
}

double RowHeight(const TableRow& row) {
    double h = row.height * kIn;
    for (const auto& c : row.cells) {
        double ch = 0;
        LayCell(c, ch);
        h = std::max(h, ch);
    }
    return h;
}

void PaintRow(QPainter& painter, const Table& t, const TableRow& row, double x0, double y,
              double h) {
    double x = x0 + t.leftIndent * kIn;
    for (const auto& c : row.cells) {
        double w = c.width * kIn;
        QRectF cell(x, y, w, h);
        if (c.shade) painter.fillRect(cell, ColorOf(*c.shade));
        double ch = 0, inset = kCellPadH;
        auto layouts = LayCell(c, ch, &inset);
        double ty = y + kCellPadV;
        if (c.verticalAlign == 1) ty = y + (h - ch) / 2 + kCellPadV;
        if (c.verticalAlign == 2) ty = y + h - ch + kCellPadV;
        layouts[0]->draw(&painter, QPointF(x + inset + c.indent * kIn, ty));
        QPen pen(Qt::black);
        pen.setWidthF(kBorderWidth);
        painter.setPen(pen);
        if (c.borders[kEdgeLeft]) painter.drawLine(cell.topLeft(), cell.bottomLeft());
        if (c.borders[kEdgeTop]) painter.drawLine(cell.topLeft(), cell.topRight());
        if (c.borders[kEdgeRight]) painter.drawLine(cell.topRight(), cell.bottomRight());
        if (c.borders[kEdgeBottom]) painter.drawLine(cell.bottomLeft(), cell.bottomRight());
        x += w;
    }
}

double PictureX(const Picture& pic, double x, double width) {
    double w = pic.WidthIn() * kIn;
    switch (AlignOf(pic.code, Align::Centre)) {
        case Align::Left:
            return x;
        case Align::Right:
            return x + width - w;
        default:
            return x + (width - w) / 2;
    }
}

double ParagraphsHeight(const std::vector<Paragraph>& ps, double width) {
    double h = 0;
    for (const auto& p : ps) h += LayParagraph(p, width, 99, 99).height;
    return h;
}

}  // namespace

QPaintDevice& MetricsDevice() {
    // A PDF device at 1200 dpi: its metrics are the same on every machine and screen.
    static QBuffer* sink = [] {
        auto* b = new QBuffer;
        b->open(QIODevice::WriteOnly);
        return b;
    }();
    static QPdfWriter* device = [] {
        auto* w = new QPdfWriter(sink);
        w->setResolution(static_cast<int>(kLayoutDpi));
        return w;
    }();
    return *device;
}

PageLayout::PageLayout(const ReportSection& section)
    : section_(section), page_(section.Content().page) {
    Flow();
}

PageLayout::~PageLayout() = default;

void PageLayout::Flow() {
    const auto& blocks = section_.Content().body;
    const double left = page_.margins.left * kIn;
    const double top = page_.margins.top * kIn;
    const double bottom = (page_.PaperHeight() - page_.margins.bottom) * kIn;
    const double textWidth = page_.TextWidth() * kIn;

    int columns = 1;
    double spacing = 0;
    int column = 0;
    double colTop = top, y = top, setBottom = top;
    pages_.assign(1, {});

    auto colWidth = [&] { return (textWidth - (columns - 1) * spacing) / columns; };
    auto colX = [&] { return left + column * (colWidth() + spacing); };
    auto newPage = [&] {
        pages_.emplace_back();
        column = 0;
        colTop = y = setBottom = top;
    };
    auto advance = [&] {
        setBottom = std::max(setBottom, y);
        if (column + 1 < columns) {
            ++column;
            y = colTop;
        } else {
            newPage();
        }
    };
    auto atTop = [&] { return y <= colTop + 0.5; };

    // Heights of each block at a width: one per paragraph or picture, one per table row.
    std::map<std::pair<std::size_t, long>, std::vector<double>> cache;
    auto heights = [&](std::size_t i) -> const std::vector<double>& {
        auto key = std::make_pair(i, std::lround(colWidth()));
        auto it = cache.find(key);
        if (it != cache.end()) return it->second;
        std::vector<double> h;
        const auto& c = blocks[i].content;
        if (auto* p = std::get_if<Paragraph>(&c))
            h.push_back(LayParagraph(*p, colWidth(), 99, 99).height);
        else if (auto* t = std::get_if<Table>(&c))
            for (const auto& row : t->rows) h.push_back(RowHeight(row));
        else if (auto* pic = std::get_if<Picture>(&c))
            h.push_back(pic->HeightIn() * kIn);
        return cache.emplace(key, std::move(h)).first->second;
    };
    auto firstHeight = [&](std::size_t i) {
        const auto& h = heights(i);
        return h.empty() ? 0.0 : h.front();
    };

    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        if (auto* br = std::get_if<Break>(&b.content)) {
            if (br->kind == BreakKind::Page)
                newPage();
            else
                advance();
            continue;
        }
        if (auto* col = std::get_if<Columns>(&b.content)) {
            y = std::max(y, setBottom);
            setBottom = colTop = y;
            columns = col->count;
            spacing = col->spacingTwips / 1440.0 * kIn;
            column = 0;
            continue;
        }
        // What must stand together with the start of this block.
        double needed = firstHeight(i);
        if (b.keepGroup != 0 && (i == 0 || blocks[i - 1].keepGroup != b.keepGroup)) {
            double group = 0;
            for (std::size_t k = i; k < blocks.size() && blocks[k].keepGroup == b.keepGroup; ++k)
                for (double h : heights(k)) group += h;
            if (group <= bottom - top) needed = std::max(needed, group);
        }
        if (b.keepWithNext && i + 1 < blocks.size()) {
            const auto& own = heights(i);
            double whole = 0;
            for (double h : own) whole += h;
            needed = std::max(needed, whole + firstHeight(i + 1));
        }
        if (y + needed > bottom && !atTop()) advance();

        if (auto* t = std::get_if<Table>(&b.content)) {
            const auto& rowHeights = heights(i);
            std::vector<int> headerRun;
            bool lastWasHeader = false;
            for (std::size_t r = 0; r < t->rows.size(); ++r) {
                const TableRow& row = t->rows[r];
                double h = rowHeights[r];
                if (row.header) {
                    if (!lastWasHeader) headerRun.clear();
                    headerRun.push_back(static_cast<int>(r));
                }
                double need = h;
                // A heading row stays with the row after it.
                if (row.header && r + 1 < t->rows.size()) need += rowHeights[r + 1];
                bool moved = false;
                if (y + need > bottom && !atTop()) {
                    advance();
                    moved = true;
                }
                if (moved && !row.header) {
                    for (int hr : headerRun) {
                        pages_.back().push_back(Item{Item::Row, nullptr, t, hr, nullptr, colX(), y,
                                                     colWidth(), rowHeights[hr]});
                        y += rowHeights[hr];
                    }
                }
                pages_.back().push_back(Item{Item::Row, nullptr, t, static_cast<int>(r), nullptr,
                                             colX(), y, colWidth(), h});
                y += h;
                lastWasHeader = row.header;
            }
        } else if (auto* p = std::get_if<Paragraph>(&b.content)) {
            double h = firstHeight(i);
            pages_.back().push_back(
                Item{Item::Para, p, nullptr, 0, nullptr, colX(), y, colWidth(), h});
            y += h;
        } else if (auto* pic = std::get_if<Picture>(&b.content)) {
            double h = firstHeight(i);
            pages_.back().push_back(
                Item{Item::Pict, nullptr, nullptr, 0, pic, colX(), y, colWidth(), h});
            y += h;
        }
    }
}

void PageLayout::PaintPage(QPainter& painter, int index, double scale) const {
    if (index < 0 || index >= PageCount()) return;
    const int pages = PageCount();
    const int number = index + 1;
    painter.save();
    painter.scale(scale, scale);
    QRectF paper(0, 0, page_.PaperWidth() * kIn, page_.PaperHeight() * kIn);
    painter.fillRect(paper, Qt::white);
    const double left = page_.margins.left * kIn;
    const double width = page_.TextWidth() * kIn;
    const auto& content = section_.Content();
    double y = page_.margins.header * kIn;
    for (const auto& p : content.header) {
        PaintParagraph(painter, p, left, y, width, number, pages);
        y += LayParagraph(p, width, number, pages).height;
    }
    for (const Item& item : pages_[index]) {
        switch (item.kind) {
            case Item::Para:
                PaintParagraph(painter, *item.paragraph, item.x, item.y, item.width, number, pages);
                break;
            case Item::Row:
                PaintRow(painter, *item.table, item.table->rows[item.row], item.x, item.y,
                         item.height);
                break;
            case Item::Pict:
                if (item.picture->graph)
                    PaintPicture(painter, *item.picture->graph,
                                 QRectF(PictureX(*item.picture, item.x, item.width), item.y,
                                        item.picture->WidthIn() * kIn, item.height));
                break;
        }
    }
    double fh = ParagraphsHeight(content.footer, width);
    y = (page_.PaperHeight() - page_.margins.footer) * kIn - fh;
    for (const auto& p : content.footer) {
        PaintParagraph(painter, p, left, y, width, number, pages);
        y += LayParagraph(p, width, number, pages).height;
    }
    painter.restore();
}

std::vector<std::string> CellLines(const TableCell& cell) {
    double height = 0;
    auto layouts = LayCell(cell, height);
    std::vector<std::string> lines;
    const QString text = layouts[0]->text();
    for (int i = 0; i < layouts[0]->lineCount(); ++i) {
        const QTextLine line = layouts[0]->lineAt(i);
        lines.push_back(text.mid(line.textStart(), line.textLength()).trimmed().toStdString());
    }
    return lines;
}

std::string PageLayout::PageText(int index) const {
    if (index < 0 || index >= PageCount()) return {};
    auto fill = [&](const Paragraph& p) {
        std::string t = p.Text();
        for (auto [field, value] : {std::pair{std::string("{PAGE}"), std::to_string(index + 1)},
                                    {std::string("{NUMPAGES}"), std::to_string(PageCount())}})
            for (std::size_t at; (at = t.find(field)) != std::string::npos;)
                t.replace(at, field.size(), value);
        return t + "\n";
    };
    std::string out;
    for (const auto& p : section_.Content().header) out += fill(p);
    for (const Item& item : pages_[index]) {
        if (item.kind == Item::Para) out += fill(*item.paragraph);
        if (item.kind == Item::Row) {
            for (const auto& c : item.table->rows[item.row].cells) out += c.text + " | ";
            out += "\n";
        }
        if (item.kind == Item::Pict) out += "[picture]\n";
    }
    for (const auto& p : section_.Content().footer) out += fill(p);
    return out;
}

}  // namespace m44::report::qt
