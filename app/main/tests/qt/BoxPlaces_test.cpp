// Where the program's progress and status boxes stand in the Qt view (offscreen), each
// shown as the program shows it while the window it works for stands away from the screen's
// centre: the archive's and the retrieval's box centred over that window, as message boxes
// are, the wait box, the calculation's progress window and the translator's status window
// centred on the screen, as they were made to be. None is left where the window manager
// likes (the screen's corner).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/input/Popup.h"
#include "app/sim_progress/frmProgress.h"
#include "platform/forms/qt/QtView.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/runtime/testing/TempDir.h"
#include "project_services/LibraryState.h"
#include "project_services/archive/frmArchive.h"
#include "tools/translator/frmStatus.h"

namespace m44::qzt::testing {
namespace {

TEST(BoxPlaces, EveryProgressBoxStandsOverItsWindowOrTheScreen) {
    ASSERT_NE(qApp, nullptr) << "the tests' program makes the application";
    forms::testing::FormTestHost t;
    forms::qt::InstallQtView(t.Host());
    const m44::testing::TempDir dir;
    // The window the user works in, in the screen's upper left part.
    forms::Form owner(t.Host(), "frmOwner");
    owner.Caption("Project").ClientSize(6000, 4200).StartUpPosition(0);
    owner.Move(300, 300);
    owner.Show();
    QCoreApplication::processEvents();
    QWidget* ownerWindow = forms::qt::WindowOf(t.Host(), owner);
    ASSERT_NE(ownerWindow, nullptr);
    const QPoint ownerCentre = ownerWindow->geometry().center();
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    ASSERT_GT((ownerCentre - screenCentre).manhattanLength(), 100) << "the test's layout";

    ps::LibraryState st(t.Host());
    enum Anchor { kOwner, kScreen };
    struct Box {
        const char* what;
        Anchor anchor;
        // Shows the box as the program does and gives its form.
        std::function<forms::Form&()> show;
        std::function<void()> close;
    };
    ps::frmArchive archive(t.Host(), st), retrieval(t.Host(), st);
    app::frmPopup popup(t.Host());
    qzt::frmProgress progress(t.Host());
    translator::frmStatus status(t.Host());
    // The archive asks for its file first: the file dialog has just closed when its box
    // shows, and no window of the program is active.
    auto afterFileDialog = [&](ps::frmArchive& host, const std::string& caption) -> forms::Form& {
        host.Load();
        auto& dlg = host.Dialog();
        dlg.CancelError = true;
        dlg.InitDir = dir.path().string();
        dlg.FileName = "Office";
        dlg.Filter = "Archives (*.K4A)|*.K4A";
        QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->done(QDialog::Accepted);
        });
        dlg.ShowSave();
        host.ProgressCaption(caption);
        host.Title(caption + " " + dir.path().string() + "/Office.K4A ...");
        host.ShowProgress();
        return host;
    };
    const std::vector<Box> boxes = {
        {"the archive's progress box", kOwner,
         [&]() -> forms::Form& { return afterFileDialog(archive, "Archiving to"); },
         [&] { archive.Unload(); }},
        {"the retrieval's progress box", kOwner,
         [&]() -> forms::Form& { return afterFileDialog(retrieval, "Retrieving from"); },
         [&] { retrieval.Unload(); }},
        {"the wait box", kScreen,
         [&]() -> forms::Form& {
             popup.PopUp(&owner);
             return popup.Window();
         },
         [&] { popup.CloseUp(true); }},
        {"the calculation's progress window", kScreen,
         [&]() -> forms::Form& {
             progress.Load();
             progress.Show(forms::vbModeless);
             return progress;
         },
         [&] { progress.Unload(); }},
        {"the translator's status window", kScreen,
         [&]() -> forms::Form& {
             status.Window().Show(forms::vbModeless);
             return status.Window();
         },
         [&] { status.Window().Unload(); }},
    };
    for (const Box& b : boxes) {
        owner.Show();  // the user is back in the window
        QCoreApplication::processEvents();
        forms::Form& f = b.show();
        QCoreApplication::processEvents();
        QWidget* w = forms::qt::WindowOf(t.Host(), f);
        ASSERT_NE(w, nullptr) << b.what;
        const QPoint want = b.anchor == kOwner ? ownerCentre : screenCentre;
        const QPoint at = w->geometry().center();
        // A form placed by its own Move counts its frame in its size, as the classic
        // windows do: its client area's centre is off by half the frame's allowance.
        const int slackX = std::max(0, f.Width() / forms::kTwipsPerPixel - w->width()) / 2 + 2;
        const int slackY = std::max(0, f.Height() / forms::kTwipsPerPixel - w->height()) / 2 + 2;
        EXPECT_TRUE(std::abs(at.x() - want.x()) <= slackX && std::abs(at.y() - want.y()) <= slackY)
            << b.what << " stands at " << at.x() << "," << at.y() << ", not at " << want.x() << ","
            << want.y() << (b.anchor == kOwner ? " (its window's centre)" : " (the screen's)");
        b.close();
        QCoreApplication::processEvents();
    }
    owner.Unload();
}

}  // namespace
}  // namespace m44::qzt::testing
