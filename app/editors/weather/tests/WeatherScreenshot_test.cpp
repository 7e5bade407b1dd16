// The weather editor shown by the Qt view offscreen: one PNG per tab, to be checked by eye
// (set QZT42_SCREENSHOT_DIR to keep them).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTableWidget>
#include <cstdlib>

#include "app/editors/weather/tests/WeatherFixture.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/QtFormWindow.h"
#include "platform/forms/qt/QtView.h"

namespace m44::editors::testing {

class QtWeatherEditor : public WeatherEditorTest {
  protected:
    void SetUp() override {
        WeatherEditorTest::SetUp();
        forms::qt::InstallQtView(ui->Host());
    }
};

TEST_F(QtWeatherEditor, ScreenshotOfEachTab) {
    frmWeather& f = OpenEditor();
    forms::testing::FormDriver d = Ed();
    d.Select("cmbRegion", "United States");
    const char* dir = std::getenv("QZT42_SCREENSHOT_DIR");
    const std::string folder = dir ? dir : base;
    for (int tab = 0; tab < 4; ++tab) {
        d.SelectTab("SSTab1", tab);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const std::string png = folder + "/weather-tab" + std::to_string(tab) + ".png";
        ASSERT_TRUE(forms::qt::SaveScreenshot(ui->Host(), f, png)) << png;
        QImage img(QString::fromStdString(png));
        ASSERT_FALSE(img.isNull());
        EXPECT_GE(img.width(), 600);
        EXPECT_GE(img.height(), 450);
    }
    d.Click("cmdCancel");
}

TEST_F(QtWeatherEditor, MonthRowsOfTheSolarGridsMeetTheirLabels) {
    // Each month label of the solar tab stands where its row of both grids is drawn, and the
    // multiplier column shows whole inside its grid.
    frmWeather& f = OpenEditor();
    forms::testing::FormDriver d = Ed();
    d.SelectTab("SSTab1", 2);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    auto* win = static_cast<forms::qt::QtFormWindow*>(forms::qt::WindowOf(ui->Host(), f));
    ASSERT_TRUE(win);
    win->FlushNow();
    auto widget = [&](const char* name, int index = -1) -> QWidget* {
        forms::qt::ControlView* v = win->ViewOf(f.Find(name, index));
        return v ? v->widget() : nullptr;
    };
    for (const char* grid : {"grdMultipliers", "grdDesignSolar"}) {
        SCOPED_TRACE(grid);
        auto* table = qobject_cast<QTableWidget*>(widget(grid));
        ASSERT_TRUE(table);
        ASSERT_EQ(table->rowCount(), 12);
        for (int m = 0; m < 12; ++m) {
            QWidget* label = widget("lblMonths", m);
            ASSERT_TRUE(label) << m;
            // Label m spans row m from the grid line above it (the heading's bottom line for
            // the first) to the grid line at its foot: one pixel more than the row.
            const QPoint row =
                table->viewport()->mapTo(win, QPoint(0, table->rowViewportPosition(m)));
            const QPoint lab = label->mapTo(win, QPoint(0, 0));
            EXPECT_EQ(lab.y(), row.y() - 1) << m;
            EXPECT_EQ(label->height(), table->rowHeight(m) + 1) << m;
        }
    }
    auto* mult = qobject_cast<QTableWidget*>(widget("grdMultipliers"));
    ASSERT_TRUE(mult);
    EXPECT_GE(mult->viewport()->width(), mult->columnWidth(0));
    EXPECT_FALSE(mult->horizontalScrollBar()->isVisible());
    d.Click("cmdCancel");
}

}  // namespace m44::editors::testing

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
