// The air-system editor's screenshot fixture: the editor shown by the Qt view offscreen and
// saved as PNG into the test folder (QZT42_SYSTEM_SCREENSHOTS=<folder> keeps them).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <string>

#include "app/editors/air_system/tests/SystemEditorFixture.h"
#include "app/editors/tests/qt/QtShot.h"
#include "platform/forms/qt/QtView.h"

namespace m44::editors::testing {

class SystemShotTest : public SystemEditorTest {
  protected:
    // Lets the view settle, saves the editor as <name>.png and checks that the file holds
    // an image; with `minWidth`/`minHeight` (pixels) also that the whole frame was drawn.
    void Shot(frmSystem& ed, const std::string& name, int minWidth = 0, int minHeight = 0) {
        SaveShot(ui->Host(), ed, "QZT42_SYSTEM_SCREENSHOTS", base, name, minWidth, minHeight);
    }
};

}  // namespace m44::editors::testing
