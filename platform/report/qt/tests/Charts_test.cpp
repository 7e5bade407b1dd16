// Tests of the graph drawings against their scales: positions read from the SVG drawn
// back into pixels, the gap of a missing value, BGR colours, stacked bar tops, pie angles,
// the x-y chart's annotations, the PNG of the rich-text files, and the look settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QSvgRenderer>
#include <QValueAxis>
#include <cmath>

#include "platform/forms/qt/testing/QtTestApp.h"
#include "platform/report/Graphs.h"
#include "platform/report/qt/ChartBuilder.h"
#include "platform/report/qt/ReportOutput.h"

namespace m44::report::qt {
namespace {

QApplication& App() { return forms::qt::testing::TestApp(); }

class ChartsTest : public ::testing::Test {
  protected:
    void SetUp() override { App(); }
    // The SVG of a picture drawn back into an image of its logical size.
    static QImage FromSvg(const GraphPicture& pic) {
        std::string svg = RenderSvg(pic);
        QSvgRenderer renderer(QByteArray::fromStdString(svg));
        EXPECT_TRUE(renderer.isValid());
        QSize size = PictureSizePx(pic).toSize() * 2;
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        return image;
    }
    // Rows of column x whose pixel is (close to) `c`; their mean, or -1 when none.
    static double RowOf(const QImage& img, int x, QColor c) {
        double sum = 0;
        int n = 0;
        for (int y = 0; y < img.height(); ++y) {
            QColor p = img.pixelColor(x, y);
            if (std::abs(p.red() - c.red()) < 60 && std::abs(p.green() - c.green()) < 60 &&
                std::abs(p.blue() - c.blue()) < 60) {
                sum += y;
                ++n;
            }
        }
        return n ? sum / n : -1;
    }
    // Columns that hold a pixel of colour c.
    static std::pair<int, int> ColumnsOf(const QImage& img, QColor c) {
        int lo = -1, hi = -1;
        for (int x = 0; x < img.width(); ++x)
            if (RowOf(img, x, c) >= 0) {
                if (lo < 0) lo = x;
                hi = x;
            }
        return {lo, hi};
    }
    PictureClipboard slot;
};

TEST_F(ChartsTest, AValueSitsOnItsFixedScaleAndBgrBlueDrawsBlue) {
    Pego g("repGraph");
    g.SetClipboard(&slot);
    g.SetSeriesCount(3);
    g.SetPointCount(5);
    // Blue at 25, red at the top of a fixed 0 to 100 scale, green at its bottom.
    BgrColor colors[] = {0xFF0000, 0x0000FF, 0x00FF00};
    float values[] = {25, 100, 0};
    for (int s = 0; s < 3; ++s) {
        g.SetSeriesColor(s, colors[s]);
        g.SetSeriesLineStyle(s, 9);
        for (int p = 0; p < 5; ++p) g.SetValue(s, p, values[s]);
    }
    g.SetYScaleMode(3);
    g.SetYScaleMin(0);
    g.SetYScaleMax(100);
    // No legend: its coloured markers below the plot would count as rows of the lines.
    g.SetShowLegend(0);
    g.CopyToClipboard(16510, 10160);
    QImage img = FromSvg(*slot.GetData());
    auto [lo, hi] = ColumnsOf(img, Qt::blue);
    ASSERT_GT(hi - lo, 100) << "a blue line across the plot";
    int x = (lo + hi) / 2;
    double blue = RowOf(img, x, Qt::blue), top = RowOf(img, x, Qt::red),
           bottom = RowOf(img, x, QColor(0, 255, 0));
    ASSERT_GT(top, 0);
    ASSERT_GT(bottom, top);
    EXPECT_NEAR((bottom - blue) / (bottom - top), 0.25, 0.02);
}

TEST_F(ChartsTest, AMissingValueLeavesAGap) {
    Pego g("repGraph");
    g.SetClipboard(&slot);
    g.SetSeriesCount(1);
    g.SetPointCount(5);
    g.SetSeriesColor(0, 0xFF0000);
    g.SetSeriesLineStyle(0, 9);
    g.SetMissingValue(-999999);
    for (int p = 0; p < 5; ++p) g.SetValue(0, p, p == 2 ? -999999.0f : 50.0f);
    g.SetYScaleMode(3);
    g.SetYScaleMin(0);
    g.SetYScaleMax(100);
    // No legend: its coloured markers below the plot would count as rows of the lines.
    g.SetShowLegend(0);
    g.CopyToClipboard(16510, 10160);
    QImage img = FromSvg(*slot.GetData());
    auto [lo, hi] = ColumnsOf(img, Qt::blue);
    ASSERT_GT(hi, lo);
    // Points 1 to 3 span the middle half; the middle of it (point 2) has no line.
    int mid = (lo + hi) / 2;
    EXPECT_LT(RowOf(img, mid, Qt::blue), 0) << "no line at the missing point";
    EXPECT_GT(RowOf(img, lo + (hi - lo) / 8, Qt::blue), 0);
    EXPECT_GT(RowOf(img, hi - (hi - lo) / 8, Qt::blue), 0);
}

// An automatic scale ends on round ticks: an hourly coil load peaking at 17798.9 is drawn
// on 0 to 20000 in steps of 5000 (the scale read 4449.7, 8899.5, ... 17798.9), and a fixed
// 0 to 100 keeps its ends with ticks every 20.
TEST_F(ChartsTest, ValueAxesTickOnRoundSteps) {
    struct Case {
        int scaleMode;
        double top;  // the largest value (automatic) or the fixed maximum
        double min, max, step;
    } cases[] = {{0, 17798.9, 0, 20000, 5000}, {0, 13349.1, 0, 14000, 2000}, {3, 100, 0, 100, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        Pego g("repGraph");
        g.SetClipboard(&slot);
        g.SetSeriesCount(1);
        g.SetPointCount(3);
        g.SetValue(0, 0, 0);
        g.SetValue(0, 1, static_cast<float>(c.top / 2));
        g.SetValue(0, 2, static_cast<float>(c.top));
        g.SetYScaleMode(c.scaleMode);
        g.SetYScaleMin(0);
        g.SetYScaleMax(c.scaleMode == 3 ? c.top : 0);
        g.CopyToClipboard(16510, 10160);
        ChartScene scene(*slot.GetData(), PictureSizePx(*slot.GetData()));
        const auto axes = scene.chart()->axes(Qt::Vertical);
        ASSERT_EQ(axes.size(), 1);
        auto* y = qobject_cast<QValueAxis*>(axes.front());
        ASSERT_NE(y, nullptr);
        EXPECT_NEAR(y->min(), c.min, 1e-6);
        EXPECT_NEAR(y->max(), c.max, 1e-6);
        EXPECT_EQ(y->tickType(), QValueAxis::TicksDynamic);
        EXPECT_NEAR(y->tickInterval(), c.step, 1e-9);
        EXPECT_NEAR(std::fmod(y->tickAnchor(), c.step), 0, 1e-9);
        EXPECT_EQ(y->labelFormat(), "%.0f");
    }
}

TEST_F(ChartsTest, AnEmptyFixedRangeGivesWayToTheData) {
    Pego g("repGraph");
    g.SetClipboard(&slot);
    g.SetSeriesCount(1);
    g.SetPointCount(3);
    g.SetSeriesColor(0, 0xFF0000);
    for (int p = 0; p < 3; ++p) g.SetValue(0, p, 0);
    g.SetYScaleMode(3);
    g.SetYScaleMin(0);
    g.SetYScaleMax(0);
    g.CopyToClipboard(16510, 10160);
    ChartScene scene(*slot.GetData(), PictureSizePx(*slot.GetData()));
    QPointF zero = scene.chart()->mapToPosition(QPointF(1, 0), scene.chart()->series().front());
    QRectF plot = scene.chart()->plotArea();
    EXPECT_GT(plot.height(), 50);
    EXPECT_GE(zero.y(), plot.top() - 1);
    EXPECT_LE(zero.y(), plot.bottom() + 1);
}

TEST_F(ChartsTest, AStackedBarsTopIsTheSumOfItsParts) {
    Pego g("repGraph");
    g.SetClipboard(&slot);
    g.SetSeriesCount(2);
    g.SetPointCount(1);
    g.SetPlotStyle(1);
    g.SetSeriesColor(0, 0xFF0000);
    g.SetSeriesColor(1, 0x0000FF);
    g.SetValue(0, 0, 30);
    g.SetValue(1, 0, 50);
    g.SetYScaleMode(3);
    g.SetYScaleMin(0);
    g.SetYScaleMax(100);
    // No legend: its coloured markers below the plot would count as rows of the lines.
    g.SetShowLegend(0);
    g.CopyToClipboard(16510, 10160);
    QImage img = FromSvg(*slot.GetData());
    auto [lo, hi] = ColumnsOf(img, Qt::blue);
    int x = (lo + hi) / 2;
    // The blue part stands on the axis; the red one on it; their top is at 80.
    int blueTop = -1, blueBottom = -1, redTop = -1;
    for (int y = 0; y < img.height(); ++y) {
        QColor p = img.pixelColor(x, y);
        if (p.blue() > 200 && p.red() < 60 && p.green() < 60) {
            if (blueTop < 0) blueTop = y;
            blueBottom = y;
        }
        if (p.red() > 200 && p.blue() < 60 && p.green() < 60 && redTop < 0) redTop = y;
    }
    ASSERT_GT(blueTop, 0);
    ASSERT_GT(redTop, 0);
    ASSERT_LT(redTop, blueTop);
    double per = (blueBottom - blueTop) / 30.0;  // pixels per unit
    EXPECT_NEAR((blueBottom - redTop) / per, 80, 2.5);
}

TEST_F(ChartsTest, PieAnglesAreValueOverTotal) {
    Pepco g("Pepco1");
    g.SetClipboard(&slot);
    g.SetSeriesCount(1);
    g.SetSliceCount(3);
    double v[] = {25, 15, 60};
    for (int k = 0; k < 3; ++k) {
        g.SetSliceValue(0, k, v[k]);
        g.SetSliceLabel(k, "S" + std::to_string(k));
    }
    g.SetSliceColor(0, 0xFF0000);
    g.CopyToClipboard(16510, 11430);
    ChartScene scene(*slot.GetData(), PictureSizePx(*slot.GetData()));
    auto* pie = qobject_cast<QPieSeries*>(scene.chart()->series().front());
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->count(), 3);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(pie->slices()[k]->angleSpan(), v[k] / 100 * 360, 1e-6);
    EXPECT_EQ(pie->slices()[0]->color(), QColor(0, 0, 255));
}

TEST_F(ChartsTest, XyChartPutsMarkersAtAxisCoordinates) {
    Pesgo g("repSciGraph");
    g.SetClipboard(&slot);
    g.SetSubsetCount(2);
    g.SetPointCount(2);
    g.SetXScaleMode(3);
    g.SetXScaleMin(40);
    g.SetXScaleMax(120);
    g.SetYScaleMode(3);
    g.SetYScaleMin(-0.03);
    g.SetYScaleMax(0);
    g.SetRightYScaleMode(3);
    g.SetRightYScaleMin(0);
    g.SetRightYScaleMax(0.03);
    g.SetRightAxisSubsetCount(1);
    g.SetXValue(1, 0, 60);
    g.SetYValue(1, 0, 0.01);
    g.SetXValue(1, 1, 80);
    g.SetYValue(1, 1, 0.015);
    g.SetSubsetColor(1, 0xFF0000);
    g.SetAnnotationType(0, 128);
    g.SetAnnotationX(0, 60);
    g.SetAnnotationY(0, g.YScaleMin() + 0.01);
    g.SetAnnotationText(0, "1");
    g.SetAnnotationType(31, 0);
    g.SetAnnotationText(31, "|l    1. Outdoor Air");
    g.SetAnnotationX(31, 40.5);
    g.SetAnnotationY(31, -0.001);
    g.SetTitleLine(0, "Location: Denver||");
    g.CopyToClipboard(22860, 15240);
    ChartScene scene(*slot.GetData(), PictureSizePx(*slot.GetData()));
    EXPECT_EQ(scene.chart()->title(), "Location: Denver");
    // The marker of point 1 sits where its process line starts (right axis 0.01).
    QAbstractSeries* line = scene.chart()->series().back();
    QPointF start = scene.chart()->mapToPosition(QPointF(60, 0.01), line);
    bool found = false;
    QString legend;
    for (auto* item : scene.chart()->childItems()) {
        if (auto* dot = dynamic_cast<QGraphicsEllipseItem*>(item)) {
            EXPECT_NEAR(dot->pos().x(), start.x(), 1.0);
            EXPECT_NEAR(dot->pos().y(), start.y(), 1.0);
            found = true;
        }
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) legend = text->text();
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(legend, "    1. Outdoor Air") << "the |l code is not shown";
}

// Each look setting of the line graph changes the drawing, and the value the report
// builders give it leaves the plain drawing as it is.
TEST_F(ChartsTest, EachLookSettingChangesTheDrawingAndTheBuildersValueKeepsThePlainOne) {
    using Setter = void (Pego::*)(double);
    struct Case {
        const char* name;
        Setter set;
        double changed;          // a value that must change the drawing
        double builders;         // the value the builders give (same drawing as unset)
        Setter needs = nullptr;  // a switch the change shows on (the builders keep it off)
        bool groups = false;     // the points in two groups
        bool automatic = false;  // an automatic y scale
    };
    const Case cases[] = {
        {"LegendPlace", &Pego::SetLegendPlace, 2, 1},
        {"PointValueLabels", &Pego::SetPointValueLabels, -1, 0},
        {"YScaleOnRight", &Pego::SetYScaleOnRight, -1, 0},
        {"ShowLegend", &Pego::SetShowLegend, 0, -1},
        {"YGridLines", &Pego::SetYGridLines, 0, -1},
        {"GroupDividers", &Pego::SetGroupDividers, -1, 0, nullptr, true},
        {"PlotFrame", &Pego::SetPlotFrame, -1, 0},
        {"YHeadroom", &Pego::SetYHeadroom, 1.5, 1.2, nullptr, false, true},
        {"ValueLabelSize", &Pego::SetValueLabelSize, 2, 1.07, &Pego::SetPointValueLabels},
        {"FrameWidth", &Pego::SetFrameWidth, 4, 1.3, &Pego::SetPlotFrame},
    };
    // The builders keep the value labels and the frame off and fix their scales, so a
    // setting is drawn as they use it without those.
    auto draw = [&](const Case& c, const double* value, bool asBuilders) {
        Pego g("repGraph");
        g.SetClipboard(&slot);
        g.SetSeriesCount(2);
        g.SetPointCount(8);
        for (int s = 0; s < 2; ++s) {
            g.SetSeriesName(s, s == 0 ? "Cooling" : "Heating");
            g.SetSeriesColor(s, s == 0 ? 0xFF0000 : 0x0000FF);
            for (int p = 0; p < 8; ++p) {
                g.SetPointName(p, std::to_string(p));
                g.SetValue(s, p, static_cast<float>(10 + 5 * s + 3 * p));
            }
        }
        if (!c.automatic || asBuilders) {
            g.SetYScaleMode(3);
            g.SetYScaleMin(0);
            g.SetYScaleMax(100);
        }
        if (c.groups) g.SetPointGroups(2);
        if (c.needs && !asBuilders) (g.*c.needs)(-1);
        if (value) (g.*c.set)(*value);
        g.CopyToClipboard(16510, 10160);
        return RenderPng(*slot.GetData(), 96);
    };
    for (const Case& c : cases) {
        // Compared as pictures, reported by name (the PNG bytes say nothing).
        EXPECT_FALSE(draw(c, &c.changed, false) == draw(c, nullptr, false))
            << c.name << " " << c.changed << " draws as unset";
        EXPECT_TRUE(draw(c, &c.builders, true) == draw(c, nullptr, true))
            << c.name << " " << c.builders << " changes the plain drawing";
    }
}

TEST_F(ChartsTest, ExplodedSlicesDrawThePieApart) {
    auto draw = [&](const double* exploded) {
        Pepco g("Pepco1");
        g.SetClipboard(&slot);
        g.SetSeriesCount(1);
        g.SetSliceCount(3);
        for (int k = 0; k < 3; ++k) {
            g.SetSliceValue(0, k, 20 + 10 * k);
            g.SetSliceLabel(k, "S" + std::to_string(k));
        }
        if (exploded) g.SetExplodedSlices(*exploded);
        g.CopyToClipboard(16510, 11430);
        return RenderPng(*slot.GetData(), 96);
    };
    const double on = -1, off = 0;
    EXPECT_FALSE(draw(&on) == draw(nullptr)) << "True draws as unset";
    EXPECT_TRUE(draw(&off) == draw(nullptr)) << "the builders' False changes the drawing";
}

TEST_F(ChartsTest, RichTextPicturesArePngsOfAtLeast150Dpi) {
    Pego g("repGraph");
    g.SetClipboard(&slot);
    g.SetSeriesCount(1);
    g.SetPointCount(2);
    g.CopyToClipboard(16510, 10160);
    auto renderer = MakeChartRenderer();
    std::string png = renderer->RenderPng(*slot.GetData(), 150);
    QImage img = QImage::fromData(QByteArray::fromStdString(png), "PNG");
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), 975);   // 6.5 in
    EXPECT_EQ(img.height(), 600);  // 4 in
}

}  // namespace
}  // namespace m44::report::qt
