// The main window with a small project, shown by the Qt view offscreen and saved as PNG.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>

#include "app/main/ItemObjects.h"
#include "app/main/ProjectView.h"
#include "app/main/frmSplash.h"
#include "app/main/tests/MainFixture.h"
#include "platform/forms/qt/QtView.h"
#include "platform/items/InputDataObject.h"
#include "platform/items/SpaceData.h"

namespace m44::qzt::testing {

class QtMainWindow : public MainWindowTest {};

TEST_F(QtMainWindow, ScreenshotShowsTreeListToolbarAndStatusBar) {
    forms::qt::InstallQtView(ui->Host());
    Start();
    frmMain& m = Main();
    // A small project: three spaces with their floor areas.
    struct Space {
        const char* name;
        float area;  // ft2
    };
    for (const Space& sp :
         {Space{"Lobby", 1250.0f}, {"Office 101", 420.5f}, {"Conference", 640.0f}}) {
        auto obj = MakeDataObject(*state, 3);
        ASSERT_TRUE(obj->New());
        obj->SetName(sp.name);
        dynamic_cast<items::SpaceData&>(*obj).SetFloorArea(sp.area);
        ASSERT_TRUE(SaveItem(*obj, 3));
        CloseObjectDatabase(*obj);
    }
    forms::testing::FormDriver d(m);
    d.ClickNode("TreeView1", "Spac");
    ASSERT_EQ(m.ListView1.Count(), 4);
    EXPECT_EQ(m.ListView1.Item(2).Text(), "Conference");
    EXPECT_EQ(m.ListView1.Item(2).SubItems(1), "640.0");
    m.TimerTick();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();

    const char* out = std::getenv("QZT42_SCREENSHOT");
    const std::string png = out ? out : (base + "/main.png");
    ASSERT_TRUE(forms::qt::SaveScreenshot(ui->Host(), m, png));
    QImage img(QString::fromStdString(png));
    ASSERT_FALSE(img.isNull());
    EXPECT_GE(img.width(), 600);
    EXPECT_GE(img.height(), 400);
    m.SaveConfigData = false;
}

}  // namespace m44::qzt::testing

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
