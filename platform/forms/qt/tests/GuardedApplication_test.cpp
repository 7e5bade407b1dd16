// The last-resort guard of the program's application object: an error escaping a command
// run from a click reaches the handler once, and the window goes on working.
#include "platform/forms/qt/GuardedApplication.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "platform/forms/Buttons.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/QtFormWindow.h"
#include "platform/forms/qt/QtView.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/forms/testing/SampleDialog.h"
#include "platform/runtime/Error.h"

namespace m44::forms {
namespace {

TEST(GuardedApplication, AnEscapedErrorGoesToTheHandlerAndTheWindowGoesOn) {
    int argc = 1;
    char name[] = "forms_qt_guard_tests";
    char* argv[] = {name, nullptr};
    qt::GuardedApplication app(argc, argv);
    std::vector<std::string> caught;
    app.onEscaped = [&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const RuntimeError& r) {
            caught.push_back(std::to_string(r.Number()) + " " + r.Description());
        } catch (const std::exception& x) {
            caught.push_back(x.what());
        }
    };
    testing::FormTestHost t;
    qt::InstallQtView(t.Host());
    sample::frmSample dlg(t.Host());
    int cancelled = 0;
    auto& cancel = dlg.Get<CommandButton>("cmdCancel");
    cancel.OnClick.Connect([&] {
        ++cancelled;
        if (cancelled == 1) Raise(errOverflow, "Overflow", "test");
        if (cancelled == 2) throw std::runtime_error("out of range");
    });
    dlg.Show();
    auto* win = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), dlg));
    ASSERT_NE(win, nullptr);
    win->FlushNow();
    auto* button = qobject_cast<QPushButton*>(win->ViewOf(&cancel)->widget());
    ASSERT_NE(button, nullptr);

    // The first two clicks fail in the command (the form's own Hide runs first, so show it
    // again); each failure reaches the handler once and the program goes on.
    QTest::mouseClick(button, Qt::LeftButton);
    dlg.Show();
    QTest::mouseClick(button, Qt::LeftButton);
    dlg.Show();
    ASSERT_EQ(caught.size(), 2u);
    EXPECT_EQ(caught[0], std::to_string(errOverflow) + " Overflow");
    EXPECT_EQ(caught[1], "out of range");
    EXPECT_EQ(app.Escaped(), 2);
    // The third click runs the command to its end: the window hides.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(cancelled, 3);
    EXPECT_FALSE(dlg.Visible());
    EXPECT_EQ(caught.size(), 2u);
    dlg.Unload();
}

}  // namespace
}  // namespace m44::forms
