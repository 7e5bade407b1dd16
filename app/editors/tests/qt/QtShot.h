// An editor's form shown by the Qt view offscreen, saved as PNG: the shared step of the
// editors' screenshot tests.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <string>

#include "platform/forms/qt/QtView.h"
#include "platform/forms/qt/testing/ShotCheck.h"

namespace m44::editors::testing {

// Lets the view settle, saves `form` as <name>.png and checks that the file holds an image of
// at least `minWidth` x `minHeight` pixels in which every shown control with text or a frame is
// drawn (a blank window, or one that paints only its background, fails). The folder is the one the
// environment variable `keepVariable` names (to keep the pictures for a look), else `folder`. A
// failed save is fatal to the caller: wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test
// there.
inline void SaveShot(forms::UiHost& host, forms::Form& form, const char* keepVariable,
                     const std::string& folder, const std::string& name, int minWidth,
                     int minHeight) {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const char* keep = std::getenv(keepVariable);
    const std::string png = (keep ? std::string(keep) : folder) + "/" + name + ".png";
    ASSERT_TRUE(forms::qt::SaveScreenshot(host, form, png)) << png;
    const QImage img(QString::fromStdString(png));
    ASSERT_FALSE(img.isNull()) << png;
    EXPECT_GE(img.width(), minWidth) << png;
    EXPECT_GE(img.height(), minHeight) << png;
    EXPECT_GE(forms::qt::testing::ColourCount(img, 8), 8) << png << " is nearly one colour";
    const std::vector<std::string> undrawn = forms::qt::testing::UndrawnControls(host, form, img);
    EXPECT_TRUE(undrawn.empty()) << png << ": not drawn: " << ::testing::PrintToString(undrawn);
}

}  // namespace m44::editors::testing
