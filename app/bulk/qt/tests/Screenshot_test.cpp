// The rotation, conversion and replace dialogs shown by the Qt view offscreen and saved as PNG, for
// a look by eye (the compass needle's own view included), each checked to show its controls drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>

#include "app/bulk/frmConvertVxData.h"
#include "app/bulk/frmReplace.h"
#include "app/bulk/frmRotate.h"
#include "app/testing/MainFixture.h"
#include "platform/forms/Orbasc.h"
#include "platform/forms/qt/QtView.h"
#include "platform/forms/qt/testing/ShotCheck.h"

namespace m44::qzt::testing {

class QtBulkDialogs : public MainWindowTest {};

TEST_F(QtBulkDialogs, Screenshots) {
    forms::qt::InstallQtView(ui->Host());
    Start();
    const char* dir = std::getenv("QZT42_SCREENSHOT_DIR");
    const std::string out = dir ? dir : base;
    auto shot = [&](forms::Form& f, const std::string& name) {
        f.Show(forms::vbModeless);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const std::string png = out + "/" + name + ".png";
        ASSERT_TRUE(forms::qt::SaveScreenshot(ui->Host(), f, png));
        QImage img(QString::fromStdString(png));
        ASSERT_FALSE(img.isNull());
        EXPECT_GE(img.width(), 250) << name;
        EXPECT_GE(forms::qt::testing::ColourCount(img, 8), 8) << name << " is nearly one colour";
        const auto undrawn = forms::qt::testing::UndrawnControls(ui->Host(), f, img);
        EXPECT_TRUE(undrawn.empty())
            << name << ": not drawn: " << ::testing::PrintToString(undrawn);
        f.Unload();
    };
    bulk::frmRotate rotate(*state);
    rotate.SetListObject(&Main().ListView1);
    rotate.Needle().Value(3);
    shot(rotate, "frmRotate");
    bulk::frmConvertVxData convert(*state);
    shot(convert, "frmConvertVxData");
    bulk::frmConvertVxProjectPick pick(ui->Host());
    pick.VersionList.Add(40L);
    pick.VersionList.Add(41L);
    shot(pick, "frmConvertVxProjectPick");
    bulk::frmReplace replace(*state);
    replace.ParentForm(&Main());
    shot(replace, "frmReplace");
    std::int16_t answer = 0;
    bulk::frmReplace2 picker(*state, answer);
    picker.Msg("No Overhead Lighting Schedule defined in space \"Office\".");
    shot(picker, "frmReplace2");
    Main().SaveConfigData = false;
}

}  // namespace m44::qzt::testing

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
