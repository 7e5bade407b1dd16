// The air-system editor's screenshot fixture: the editor shown by the Qt view offscreen and
// saved as PNG into the test folder (QZT42_SYSTEM_SCREENSHOTS=<folder> keeps them).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <string>

#include "app/editors/air_system/tests/SystemEditorFixture.h"
#include "platform/forms/qt/QtView.h"

namespace m44::editors::testing {

class SystemShotTest : public SystemEditorTest {
  protected:
    // Lets the view settle, saves the editor as <name>.png and checks that the file holds
    // an image; with `minWidth`/`minHeight` (pixels) also that the whole frame was drawn.
    void Shot(frmSystem& ed, const std::string& name, int minWidth = 0, int minHeight = 0) {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const char* keep = std::getenv("QZT42_SYSTEM_SCREENSHOTS");
        const std::string png = (keep ? std::string(keep) : base) + "/" + name + ".png";
        ASSERT_TRUE(forms::qt::SaveScreenshot(ui->Host(), ed, png));
        const QImage img(QString::fromStdString(png));
        ASSERT_FALSE(img.isNull());
        if (minWidth > 0) {
            EXPECT_GE(img.width(), minWidth);
        }
        if (minHeight > 0) {
            EXPECT_GE(img.height(), minHeight);
        }
    }
};

}  // namespace m44::editors::testing
