// The psychrometric chart as the program draws it (Qt Charts): the humidity scale reads
// upwards from 0 on the right, the region above saturation is white (no grid, no scale of
// the masking subset), and the mixing lines are dashed.
#include <QApplication>
#include <QAreaSeries>
#include <QImage>
#include <QLineSeries>
#include <QValueAxis>

#include "app/reports/psychro/PsychroChart.h"
#include "app/reports/psychro/tests/PsychroFixture.h"
#include "platform/db/Engine.h"
#include "platform/items/WeatherData.h"
#include "platform/report/qt/ChartBuilder.h"

namespace m44::qzt::testing {

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "psychro_qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Outdoor air mixed with return air, cooled, through the fan to the room and back.
designload::SysPsychroRecord Cooling() {
    designload::SysPsychroRecord r = VavCoolingHour();
    r.ReturnDuctDB = 75;
    r.ReturnDuctSH = 0.0093f;
    r.ReturnDuctCFM = 3000;
    return r;
}

// Saturation humidity ratio at sea level, 0.621945 pws / (p - pws) (ASHRAE Fundamentals
// ch. 1, eq. 23) with Table 3's 60 F saturation pressure 0.25640 psia.
constexpr double kWs60 = 0.621945 * 0.25640 / (14.696 - 0.25640);

}  // namespace

class PsychroChartQt : public PsychroBody {
  protected:
    void SetUp() override {
        App();
        PsychroBody::SetUp();
        OpenAtJulyPeak(15);
        Air().SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        Air().General().SetSystemType(SystemType::VAV);
        Air().SupplyFan().SetConfiguration(FanConfiguration::DrawThrough);
        Air().CoolingCoil().SetPresent(true);
        SaveDesignWeather("Miami", "", 0);
        StoreState(7, 15, Cooling());
        ASSERT_TRUE(MakePsychroChart(*rep, 7, 15));
        picture_ = viewer->GraphClipboard().GetData(3);
        ASSERT_TRUE(picture_);
    }
    std::shared_ptr<const report::GraphPicture> picture_;
};

TEST_F(PsychroChartQt, TheHumidityScaleRunsUpFromZeroOnTheRight) {
    report::qt::ChartScene scene(*picture_, report::qt::PictureSizePx(*picture_));
    int shown = 0;
    for (QAbstractAxis* a : scene.chart()->axes(Qt::Vertical)) {
        if (!a->isVisible()) continue;
        ++shown;
        auto* v = qobject_cast<QValueAxis*>(a);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->alignment(), Qt::AlignRight);
        EXPECT_EQ(v->min(), 0.0);
        EXPECT_NEAR(v->max(), 0.02, 1e-12);
        EXPECT_EQ(v->titleText(), "( Specific Humidity lb/lb )");
    }
    EXPECT_EQ(shown, 1) << "one humidity scale, not the masking subset's negative one";
    // The mixing lines (red) are dashed; the process lines (blue) solid.
    int red = 0, blue = 0;
    for (QAbstractSeries* s : scene.chart()->series()) {
        auto* line = qobject_cast<QLineSeries*>(s);
        if (!line || line->points().isEmpty()) continue;
        const QColor c = line->pen().color();
        if (c == QColor(255, 0, 0)) {
            ++red;
            EXPECT_EQ(line->pen().style(), Qt::DashLine);
        }
        if (c == QColor(0, 0, 255)) {
            ++blue;
            EXPECT_EQ(line->pen().style(), Qt::SolidLine);
        }
    }
    EXPECT_GE(red, 1);
    EXPECT_GE(blue, 1);
}

TEST_F(PsychroChartQt, AboveSaturationTheChartIsWhite) {
    const report::GraphPicture& pic = *picture_;
    report::qt::ChartScene scene(pic, report::qt::PictureSizePx(pic));
    // The saturation curve is subset 1, the first curve on the right-hand scale.
    QAbstractSeries* right = nullptr;
    for (QAbstractSeries* s : scene.chart()->series()) {
        auto* line = qobject_cast<QLineSeries*>(s);
        if (line && line->objectName() != "left" && !line->points().isEmpty() &&
            line->pen().color() == QColor(255, 128, 0)) {
            right = line;
            break;
        }
    }
    ASSERT_TRUE(right);
    const QPointF sat = scene.chart()->mapToPosition(QPointF(60, kWs60), right);
    const QRectF plot = scene.chart()->plotArea();
    ASSERT_TRUE(plot.contains(sat));
    // Drawn at 96 dpi the picture's pixels are the scene's.
    const std::string png = report::qt::RenderPng(pic, 96);
    QImage img;
    ASSERT_TRUE(img.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                                 static_cast<int>(png.size()), "PNG"));
    const int x = static_cast<int>(sat.x());
    int marks = 0, below = 0;
    for (int y = static_cast<int>(plot.top()) + 3; y < static_cast<int>(sat.y()) - 6; ++y)
        if (img.pixelColor(x, y) != QColor(Qt::white)) ++marks;
    for (int y = static_cast<int>(sat.y()) + 6; y < static_cast<int>(plot.bottom()) - 3; ++y)
        if (img.pixelColor(x, y) != QColor(Qt::white)) ++below;
    EXPECT_EQ(marks, 0) << "grid or scale lines above saturation at 60 F";
    EXPECT_GT(below, 3) << "the curves and grid below saturation are drawn";
    // The legend, in the white region, stays readable above it.
    QAbstractSeries* left = nullptr;
    for (QAbstractSeries* s : scene.chart()->series())
        if (s->objectName() == "left") left = s;
    ASSERT_TRUE(left);
    const auto& xy = std::get<report::XYChartData>(pic.Content());
    const auto legend = xy.annotations.find(31);
    ASSERT_NE(legend, xy.annotations.end());
    const QPointF at =
        scene.chart()->mapToPosition(QPointF(legend->second.x, legend->second.y), left);
    int dark = 0;
    for (int yy = static_cast<int>(at.y()) - 5; yy <= static_cast<int>(at.y()) + 5; ++yy)
        for (int xx = static_cast<int>(at.x()); xx < static_cast<int>(at.x()) + 80; ++xx)
            if (img.pixelColor(xx, yy).lightness() < 128) ++dark;
    EXPECT_GT(dark, 20) << "the legend's first line is not drawn";
}

}  // namespace m44::qzt::testing
