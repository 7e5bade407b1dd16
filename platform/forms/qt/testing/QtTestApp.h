// The one QApplication of a test program that shows widgets: made on first use and kept
// for the whole run, since Qt allows a single application object per process and widgets
// need one before they are made.
#pragma once

#include <QApplication>

namespace m44::forms::qt::testing {

inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "m44_qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace m44::forms::qt::testing
