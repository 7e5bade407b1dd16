// The weather editor shown by the Qt view offscreen: one PNG per tab, to be checked by eye
// (set QZT42_SCREENSHOT_DIR to keep them).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>

#include "app/editors/weather/tests/WeatherFixture.h"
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

}  // namespace m44::editors::testing

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
