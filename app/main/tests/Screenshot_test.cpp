// The main window with a small project, shown by the Qt view offscreen and saved as PNG.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <cstdlib>
#include <filesystem>

#include "app/core/ItemObjects.h"
#include "app/core/ProjectView.h"
#include "app/main/frmSplash.h"
#include "app/testing/MainFixture.h"
#include "platform/forms/qt/QtView.h"
#include "platform/forms/qt/testing/ShotCheck.h"
#include "platform/items/InputDataObject.h"
#include "platform/items/SpaceData.h"

namespace m44::qzt::testing {

class QtMainWindow : public MainWindowTest {};

TEST_F(QtMainWindow, ScreenshotShowsTreeListToolbarAndStatusBar) {
    // Comes before Start() so that the main window is shown through the Qt view from the
    // beginning.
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
        // The cast to a reference throws if category 3 doesn't yield a SpaceData, which fails the
        // test instead of writing to a wrong object.
        dynamic_cast<items::SpaceData&>(*obj).SetFloorArea(sp.area);
        ASSERT_TRUE(SaveItem(*obj, 3));
        CloseObjectDatabase(*obj);
    }
    forms::testing::FormDriver d(m);
    d.ClickNode("TreeView1", "Spac");
    // The three spaces and the new-item row. The spaces are listed by name, not in the order
    // saved, so "Conference", saved last, comes right after the new-item row.
    ASSERT_EQ(m.ListView1.Count(), 4);
    EXPECT_EQ(m.ListView1.Item(2).Text(), "Conference");
    EXPECT_EQ(m.ListView1.Item(2).SubItems(1), "640.0");
    m.TimerTick();
    // Handling one event can queue others, such as a repaint after a layout, so the queue is
    // emptied several times before the picture is taken.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();

    const char* out = std::getenv("QZT42_SCREENSHOT");
    const std::string png = out ? out : (base + "/main.png");
    ASSERT_TRUE(forms::qt::SaveScreenshot(ui->Host(), m, png));
    QImage img(QString::fromStdString(png));
    ASSERT_FALSE(img.isNull());
    EXPECT_GE(img.width(), 600);
    EXPECT_GE(img.height(), 400);
    // A blank window would still pass the size checks, so the colours are counted too; the next
    // check finds single controls missing from an otherwise good picture.
    EXPECT_GE(forms::qt::testing::ColourCount(img, 8), 8) << png << " is nearly one colour";
    const auto undrawn = forms::qt::testing::UndrawnControls(ui->Host(), m, img);
    EXPECT_TRUE(undrawn.empty()) << png << ": not drawn: " << ::testing::PrintToString(undrawn);
    // Every item category and list mode shows a drawing of its own, not a generated square
    // or lettered badge, and each one draws at tree and large-icon sizes.
    std::vector<std::string> pictures;
    // Each key must exist in both image lists, since the result of Find is used unchecked. With
    // the four list modes this gathers 18 * 2 + 4 = 40 pictures.
    for (int c = 1; c <= 18; ++c) {
        pictures.push_back(
            m.imlTreeViewImages.Find(forms::ImageRef("c" + std::to_string(c)))->Picture);
        pictures.push_back(m.imlLargeIcons.Find(forms::ImageRef("c" + std::to_string(c)))->Picture);
    }
    for (const char* k : {"tbViewLarge", "tbViewSmall", "tbViewList", "tbViewDetails"})
        pictures.push_back(m.imlIcons.Find(forms::ImageRef(k))->Picture);
    for (const std::string& p : pictures) {
        EXPECT_TRUE(p.ends_with(".svg")) << p;
        const QIcon icon(QString::fromStdString(p));
        for (int size : {16, 32}) {
            const QImage drawn = icon.pixmap(size, size).toImage();
            ASSERT_FALSE(drawn.isNull()) << p;
            int inked = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x) inked += qAlpha(drawn.pixel(x, y)) > 0;
            // Counts pixels that are not fully transparent: more than 32 of 256 at size 16, and
            // more than 128 of 1024 at size 32. A file that loads but draws next to nothing fails
            // here.
            EXPECT_GT(inked, size * size / 8) << p << " at " << size;
        }
    }
    m.SaveConfigData = false;
}

}  // namespace m44::qzt::testing

int main(int argc, char** argv) {
    // Must be set before the QApplication is constructed, which is when Qt picks its platform
    // plugin. With "offscreen" the test needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
