// Qt Charts drawings of the three graph kinds: titles, legend, series colours and line
// styles, point names thinned by the label step, missing values as gaps, the y scale (a
// fixed range that is empty or inverted gives way to the data's extent), stacked bars,
// the x-y chart's right-hand axis and annotations, and pie slices; the line graph's look
// settings (legend, grid lines, value labels, frame, group dividers, headroom).
#include "platform/report/qt/ChartBuilder.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QCoreApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <set>

#include "platform/report/Graphs.h"
#include "platform/report/PngWriter.h"

namespace m44::report::qt {

QColor ToQColor(BgrColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// The control's formatting codes: "||" ends a title line, "|l" opens a legend entry.
QString StripCodes(const std::string& s) {
    QString t = Q(s);
    t.replace("||", "");
    if (t.startsWith("|l")) t.remove(0, 2);
    return t;
}

QString Titles(const std::string& title, const std::string& subtitle) {
    QString t = Q(title).trimmed();
    QString sub = Q(subtitle).trimmed();
    if (!sub.isEmpty()) t += (t.isEmpty() ? "" : "\n") + sub;
    return t;
}

QPen SeriesPen(BgrColor color, long style) {
    QPen pen(ToQColor(color));
    pen.setWidthF(1.5);
    switch (LineKindOf(style)) {
        case LineKind::Solid:
            break;
        case LineKind::Dash:
            pen.setStyle(Qt::DashLine);
            break;
        case LineKind::Dot:
            pen.setStyle(Qt::DotLine);
            break;
        case LineKind::DashDot:
            pen.setStyle(Qt::DashDotLine);
            break;
        case LineKind::DashDotDot:
            pen.setStyle(Qt::DashDotDotLine);
            break;
        case LineKind::Thick:
            pen.setWidthF(2.5);
            break;
    }
    return pen;
}

// The x-y chart's codes: 0 solid, 2 dashed (the psychrometric chart's mixing lines); the
// others as on the line graph.
QPen XYSeriesPen(BgrColor color, long style) {
    QPen pen = SeriesPen(color, style);
    if (style == 2) pen.setStyle(Qt::DashLine);
    return pen;
}

// Labels of a category axis must differ; repeated point names get invisible suffixes.
QString Unique(const QString& name, std::set<QString>& used) {
    QString n = name.isEmpty() ? QString(QChar(0x200B)) : name;
    while (used.count(n)) n += QChar(0x200B);
    used.insert(n);
    return n;
}

// A value axis' range and its ticks on round steps: a fixed range (given, not empty or
// inverted) keeps its ends, with its ticks on multiples of the step; otherwise the ends
// widen to the round ticks around the data (0 to 1 without data). Returns the ends.
std::pair<double, double> ScaleAxis(QValueAxis* axis, bool fixed, double min, double max, double lo,
                                    double hi, bool any) {
    const AxisScale s = fixed && max > min ? NiceTicksWithin(min, max)
                        : any              ? NiceScale(lo, hi)
                                           : NiceScale(0, 1);
    axis->setRange(s.min, s.max);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(s.firstTick);
    axis->setTickInterval(s.step);
    axis->setLabelFormat(QStringLiteral("%.") + QString::number(s.decimals) + QStringLiteral("f"));
    return {s.min, s.max};
}

// The line graph's numbered settings that the drawing reads (see Graphs.h).
namespace line {
constexpr int kYGridLines = 3, kLegendPlace = 21, kPlotStyle = 47, kYScaleOnRight = 54,
              kPlotFrame = 84, kPointGroups = 91, kLabelStep = 92, kPointValueLabels = 217,
              kValueLabelSize = 218, kFrameWidth = 219, kGroupDividers = 220, kYHeadroom = 230,
              kShowLegend = 243;
}  // namespace line

// Pepco's setting: True draws the slices apart.
constexpr int kExplodedSlices = 1;

// A factor setting: its value when above zero, else 1.
double Factor(const NumberedSettings& s, int id) {
    const double f = s.Get(id);
    return f > 0 ? f : 1;
}

QFont ChartFont(double points, bool bold = false) {
    QFont f("Arial");
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The data's extent (of the stacked totals for bars): lowest, highest, and whether any
// value is set.
std::tuple<double, double, bool> LineExtent(const LineGraphData& g, bool bars) {
    const float missing = static_cast<float>(g.missingValue);
    double lo = 0, hi = 0;
    bool any = false;
    auto take = [&](double v) {
        lo = any ? std::min(lo, v) : v;
        hi = any ? std::max(hi, v) : v;
        any = true;
    };
    for (int p = 0; p < g.pointCount; ++p) {
        double up = 0, down = 0;
        for (int s = 0; s < g.seriesCount; ++s) {
            float v = g.values[s][p];
            if (v == missing) continue;
            if (!bars)
                take(v);
            else
                (v >= 0 ? up : down) += v;
        }
        if (bars) {
            take(up);
            take(down);
        }
    }
    return {lo, hi, any};
}

// Lines between the groups of points (the days of an hourly graph), out of the legend.
void AddGroupDividers(QChart& chart, const LineGraphData& g, QAbstractAxis* x, QAbstractAxis* y,
                      double ymin, double ymax) {
    const NumberedSettings& set = g.settings;
    const int n = g.pointCount;
    const int groups = static_cast<int>(set.Get(line::kPointGroups));
    if (set.Get(line::kGroupDividers) == 0 || groups <= 1 || n <= groups) return;
    for (int k = 1; k < groups; ++k) {
        const double at = static_cast<double>(k) * n / groups - 0.5;
        auto* divider = new QLineSeries;
        divider->setPen(QPen(Qt::darkGray, 1));
        divider->append(at, ymin);
        divider->append(at, ymax);
        chart.addSeries(divider);
        divider->attachAxis(x);
        divider->attachAxis(y);
        for (auto* m : chart.legend()->markers(divider)) m->setVisible(false);
    }
}

}  // namespace

namespace {
// Annotations lie above every series, the filled areas of the left-hand scale included.
constexpr double kAnnotationZ = 1000;
}  // namespace

QSizeF PictureSizePx(const GraphPicture& p) { return {p.WidthIn() * 96.0, p.HeightIn() * 96.0}; }

ChartScene::ChartScene(const GraphPicture& picture, QSizeF sizePx)
    : scene_(std::make_unique<QGraphicsScene>()), size_(sizePx) {
    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->setBackgroundRoundness(0);
    chart_->setMargins(QMargins(6, 6, 6, 6));
    chart_->setTitleFont(ChartFont(10, true));
    chart_->legend()->setFont(ChartFont(7.5));
    scene_->addItem(chart_);
    chart_->setGeometry(QRectF(QPointF(0, 0), sizePx));
    Build(picture);
    // Let the chart lay itself out now, so that its plot area is known before painting.
    if (chart_->layout()) chart_->layout()->activate();
    // Only the chart's own pending events: the chart may be built inside a paint event of
    // the page view, and running every posted event there would paint that view again from
    // inside its own painting (on X the backing store then refuses the nested painter).
    QCoreApplication::sendPostedEvents(scene_.get());
    QCoreApplication::sendPostedEvents(chart_);
    for (QGraphicsItem* item : scene_->items())
        if (QGraphicsObject* o = item->toGraphicsObject()) QCoreApplication::sendPostedEvents(o);
    if (auto* xy = std::get_if<XYChartData>(&picture.Content())) {
        // Annotations are placed on the laid-out plot area.
        QAbstractSeries* left = nullptr;
        for (auto* s : chart_->series())
            if (s->objectName() == "left") left = s;
        for (const auto& [i, a] : xy->annotations) {
            if (!left) break;
            QPointF at = chart_->mapToPosition(QPointF(a.x, a.y), left);
            QString text = StripCodes(a.text);
            if (a.type == 128) {
                auto* dot = new QGraphicsEllipseItem(-6, -6, 12, 12, chart_);
                dot->setBrush(Qt::white);
                dot->setPen(QPen(Qt::black, 1));
                dot->setPos(at);
                dot->setZValue(kAnnotationZ);
                auto* label = new QGraphicsSimpleTextItem(text, dot);
                label->setFont(ChartFont(6));
                QRectF b = label->boundingRect();
                label->setPos(-b.width() / 2, -b.height() / 2);
            } else {
                auto* label = new QGraphicsSimpleTextItem(text, chart_);
                label->setFont(ChartFont(7));
                label->setPos(at.x(), at.y() - label->boundingRect().height() / 2);
                label->setZValue(kAnnotationZ);
            }
        }
    }
}

ChartScene::~ChartScene() = default;

void ChartScene::Build(const GraphPicture& picture) {
    std::visit(
        [&](const auto& g) {
            using T = std::decay_t<decltype(g)>;
            if constexpr (std::is_same_v<T, LineGraphData>)
                BuildLine(g);
            else if constexpr (std::is_same_v<T, XYChartData>)
                BuildXY(g);
            else
                BuildPie(g);
        },
        picture.Content());
}

void ChartScene::BuildLine(const LineGraphData& g) {
    chart_->setBackgroundBrush(ToQColor(g.backColor));
    chart_->setTitle(Titles(g.title, g.subtitle));
    const NumberedSettings& set = g.settings;
    const long legendPlace = std::lround(set.Get(line::kLegendPlace));
    chart_->legend()->setAlignment(legendPlace == 2   ? Qt::AlignRight
                                   : legendPlace == 3 ? Qt::AlignTop
                                                      : Qt::AlignBottom);
    chart_->legend()->setVisible(set.Get(line::kShowLegend, -1) != 0);
    if (set.Get(line::kPlotFrame) != 0) {
        chart_->setPlotAreaBackgroundBrush(ToQColor(g.backColor));
        chart_->setPlotAreaBackgroundPen(QPen(Qt::black, Factor(set, line::kFrameWidth)));
        chart_->setPlotAreaBackgroundVisible(true);
    }
    const float missing = static_cast<float>(g.missingValue);
    const int n = g.pointCount;
    const bool bars = std::lround(set.Get(line::kPlotStyle)) == 1;
    const bool valueLabels = set.Get(line::kPointValueLabels) != 0;
    const QFont valueFont = ChartFont(6.5 * Factor(set, line::kValueLabelSize));

    auto [lo, hi, any] = LineExtent(g, bars);
    // Room above the largest value on an automatic scale of lines.
    const double headroom = set.Get(line::kYHeadroom);
    if (!bars && g.yScaleMode != 3 && headroom > 1 && hi > 0) hi *= headroom;
    auto* y = new QValueAxis;
    auto [ymin, ymax] = ScaleAxis(y, g.yScaleMode == 3, g.yScaleMin, g.yScaleMax, lo, hi, any);
    y->setTitleText(Q(g.yAxisTitle));
    y->setLabelsFont(ChartFont(7));
    y->setTitleFont(ChartFont(8));
    y->setGridLineVisible(set.Get(line::kYGridLines, -1) != 0);
    chart_->addAxis(y, set.Get(line::kYScaleOnRight) != 0 ? Qt::AlignRight : Qt::AlignLeft);

    int step = static_cast<int>(set.Get(line::kLabelStep));
    if (step <= 0) step = std::max(1, (n + 23) / 24);
    std::set<QString> used;

    if (bars) {
        auto* series = new QStackedBarSeries;
        for (int s = 0; s < g.seriesCount; ++s) {
            auto* bar = new QBarSet(Q(g.seriesNames[s]));
            bar->setColor(ToQColor(g.seriesColors[s]));
            bar->setBorderColor(ToQColor(g.seriesColors[s]));
            for (int p = 0; p < n; ++p) {
                float v = g.values[s][p];
                *bar << (v == missing ? 0.0 : static_cast<double>(v));
            }
            series->append(bar);
        }
        if (valueLabels) {
            series->setLabelsVisible(true);
            series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
            for (QBarSet* bar : series->barSets()) {
                bar->setLabelFont(valueFont);
                bar->setLabelColor(Qt::black);
            }
        }
        chart_->addSeries(series);
        auto* x = new QBarCategoryAxis;
        QStringList names;
        for (int p = 0; p < n; ++p)
            names << Unique(p % step == 0 ? Q(g.pointNames[p]) : QString(), used);
        x->append(names);
        x->setTitleText(Q(g.xAxisTitle));
        x->setLabelsFont(ChartFont(7));
        x->setTitleFont(ChartFont(8));
        chart_->addAxis(x, Qt::AlignBottom);
        series->attachAxis(x);
        series->attachAxis(y);
        return;
    }

    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setRange(n > 1 ? 0 : -0.5, n > 1 ? n - 1 : 0.5);
    for (int p = 0; p < n; p += step) x->append(Unique(Q(g.pointNames[p]), used), p);
    x->setTitleText(Q(g.xAxisTitle));
    x->setLabelsFont(ChartFont(7));
    x->setTitleFont(ChartFont(8));
    x->setGridLineVisible(false);
    chart_->addAxis(x, Qt::AlignBottom);
    const bool markers = std::lround(set.Get(line::kPlotStyle)) == 16;
    for (int s = 0; s < g.seriesCount; ++s) {
        QPen pen = SeriesPen(g.seriesColors[s], g.seriesLineStyles[s]);
        bool first = true;
        QLineSeries* part = nullptr;
        // A missing value ends a line; the next value starts a new piece of the same series.
        for (int p = 0; p <= n; ++p) {
            bool gap = p == n || g.values[s][p] == missing;
            if (gap) {
                if (part) {
                    chart_->addSeries(part);
                    part->attachAxis(x);
                    part->attachAxis(y);
                    if (!first)
                        for (auto* m : chart_->legend()->markers(part)) m->setVisible(false);
                    first = false;
                    part = nullptr;
                }
                continue;
            }
            if (!part) {
                part = new QLineSeries;
                part->setName(Q(g.seriesNames[s]));
                part->setPen(pen);
                part->setPointsVisible(markers);
                if (valueLabels) {
                    part->setPointLabelsVisible(true);
                    part->setPointLabelsFormat("@yPoint");
                    part->setPointLabelsFont(valueFont);
                    part->setPointLabelsClipping(false);
                }
            }
            part->append(p, g.values[s][p]);
        }
        if (first) {
            // A series with no value still has its legend entry.
            auto* empty = new QLineSeries;
            empty->setName(Q(g.seriesNames[s]));
            empty->setPen(pen);
            chart_->addSeries(empty);
            empty->attachAxis(x);
            empty->attachAxis(y);
        }
    }
    AddGroupDividers(*chart_, g, x, y, ymin, ymax);
}

void ChartScene::BuildXY(const XYChartData& g) {
    chart_->setBackgroundBrush(ToQColor(g.backColor));
    QStringList lines;
    if (!Q(g.title).trimmed().isEmpty()) lines << Q(g.title).trimmed();
    if (!Q(g.subtitle).trimmed().isEmpty()) lines << Q(g.subtitle).trimmed();
    for (const auto& l : g.titleLines)
        if (!StripCodes(l).trimmed().isEmpty()) lines << StripCodes(l);
    chart_->setTitle(lines.join("\n"));
    chart_->legend()->hide();

    auto extent = [&](bool xAxis, bool right) {
        double lo = 0, hi = 0;
        bool any = false;
        int firstRight = g.subsetCount - g.rightAxisSubsetCount;
        for (int s = 0; s < g.subsetCount; ++s) {
            if (!xAxis && (s >= firstRight) != right) continue;
            for (int p = 0; p < g.pointCount; ++p) {
                if (!g.pointSet[s][p]) continue;
                double v = xAxis ? g.xValues[s][p] : g.yValues[s][p];
                lo = any ? std::min(lo, v) : v;
                hi = any ? std::max(hi, v) : v;
                any = true;
            }
        }
        return std::tuple{lo, hi, any};
    };
    auto axis = [&](bool fixed, double min, double max, bool xAxis, bool right,
                    const std::string& title) {
        auto [lo, hi, any] = extent(xAxis, right);
        auto* ax = new QValueAxis;
        ScaleAxis(ax, fixed, min, max, lo, hi, any);
        ax->setTitleText(Q(title));
        ax->setLabelsFont(ChartFont(7));
        ax->setTitleFont(ChartFont(8));
        return ax;
    };
    auto* x = axis(g.xScaleMode == 3, g.xScaleMin, g.xScaleMax, true, false, g.xAxisTitle);
    auto* y = axis(g.yScaleMode == 3, g.yScaleMin, g.yScaleMax, false, false, g.yAxisTitle);
    auto* ry = axis(g.rightYScaleMode == 3, g.rightYScaleMin, g.rightYScaleMax, false, true,
                    g.rightYAxisTitle);
    chart_->addAxis(x, Qt::AlignBottom);
    chart_->addAxis(y, Qt::AlignLeft);
    chart_->addAxis(ry, Qt::AlignRight);
    const int firstRight = g.subsetCount - g.rightAxisSubsetCount;
    // With curves on the right-hand scale the left-hand one only places things (the
    // annotations, the areas of its subsets): its numbers would read as a second, shifted
    // scale of the same quantity, so it is not drawn.
    const bool placementOnly = g.rightAxisSubsetCount > 0;
    if (placementOnly) y->setVisible(false);
    // An invisible series on the left axis places the annotations.
    auto* anchor = new QLineSeries;
    anchor->setObjectName("left");
    anchor->setPen(Qt::NoPen);
    chart_->addSeries(anchor);
    anchor->attachAxis(x);
    anchor->attachAxis(y);
    for (int s = 0; s < g.subsetCount; ++s) {
        auto* line = new QLineSeries;
        line->setPen(XYSeriesPen(g.subsetColors[s], g.subsetLineStyles[s]));
        for (int p = 0; p < g.pointCount; ++p)
            if (g.pointSet[s][p]) line->append(g.xValues[s][p], g.yValues[s][p]);
        if (placementOnly && s < firstRight) {
            // A subset of the placement scale fills, in its colour, everything from its line
            // up to the top of the chart (the psychrometric chart whitens the region above
            // saturation so). It is drawn first, beneath the curves.
            auto* top = new QLineSeries;
            const double topY = y->max();
            for (const QPointF& pt : line->points()) top->append(pt.x(), topY);
            auto* area = new QAreaSeries(top, line);
            // The area does not own its edges, and they are on no chart of their own.
            top->setParent(area);
            line->setParent(area);
            area->setObjectName("area");
            area->setBrush(ToQColor(g.subsetColors[s]));
            area->setPen(Qt::NoPen);
            chart_->addSeries(area);
            area->attachAxis(x);
            area->attachAxis(y);
            continue;
        }
        chart_->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(s >= firstRight ? ry : y);
    }
}

void ChartScene::BuildPie(const PieChartData& g) {
    chart_->setBackgroundBrush(ToQColor(g.backColor));
    chart_->setTitle(Titles(g.title, g.subtitle));
    chart_->legend()->setAlignment(Qt::AlignRight);
    auto* pie = new QPieSeries;
    if (g.seriesCount > 0) {
        for (int k = 0; k < g.sliceCount; ++k) {
            double v = g.sliceValues[0][k];
            if (!(v > 0)) continue;
            auto* slice = pie->append(Q(g.sliceLabels[k]), v);
            auto it = g.sliceColors.find(k % 10);
            slice->setColor(
                ToQColor(it != g.sliceColors.end() ? it->second : DefaultSeriesColor(k)));
            slice->setLabel(QString("%1 %2%").arg(Q(g.sliceLabels[k])).arg(v, 0, 'f', 1));
            slice->setLabelVisible(true);
            slice->setLabelFont(ChartFont(7));
        }
    }
    if (g.settings.Get(kExplodedSlices) != 0)
        for (QPieSlice* slice : pie->slices()) slice->setExploded(true);
    pie->setPieSize(0.6);
    chart_->addSeries(pie);
}

void ChartScene::Render(QPainter& painter, const QRectF& target) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene_->render(&painter, target, QRectF(QPointF(0, 0), size_), Qt::IgnoreAspectRatio);
    painter.restore();
}

void PaintPicture(QPainter& painter, const GraphPicture& picture, const QRectF& target) {
    ChartScene scene(picture, PictureSizePx(picture));
    scene.Render(painter, target);
}

std::string RenderPng(const GraphPicture& picture, int dpi) {
    QSize px(static_cast<int>(std::lround(picture.WidthIn() * dpi)),
             static_cast<int>(std::lround(picture.HeightIn() * dpi)));
    QImage image(px, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    {
        QPainter painter(&image);
        PaintPicture(painter, picture, QRectF(QPointF(0, 0), QSizeF(px)));
    }
    // Qt's own PNG writer tries every row filter and deflates at its default level: it took
    // most of the time of a report with graphs.
    return EncodePng(reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(),
                     image.height(), static_cast<std::size_t>(image.bytesPerLine()) / 4, dpi);
}

std::string RenderSvg(const GraphPicture& picture) {
    QSizeF size = PictureSizePx(picture);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size.toSize());
    svg.setViewBox(QRectF(QPointF(0, 0), size));
    svg.setResolution(96);
    {
        QPainter painter(&svg);
        PaintPicture(painter, picture, QRectF(QPointF(0, 0), size));
    }
    return bytes.toStdString();
}

}  // namespace m44::report::qt
