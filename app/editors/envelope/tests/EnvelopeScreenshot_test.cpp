// The door, shade, schedule, wall and window editors shown by the Qt view offscreen and saved as
// PNG (QZT42_ENVELOPE_SCREENSHOTS=<folder> keeps them for a look).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "app/core/AppState.h"
#include "app/editors/envelope/frmAssembly.h"
#include "app/editors/envelope/frmDoor.h"
#include "app/editors/envelope/frmShade.h"
#include "app/editors/envelope/frmWindow.h"
#include "app/editors/envelope/tests/EnvelopeFixture.h"
#include "app/editors/schedule/frmSchedule.h"
#include "app/editors/tests/qt/QtShot.h"
#include "platform/forms/ScheduleControls.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/QtFormWindow.h"
#include "platform/forms/qt/QtView.h"
#include "platform/items/AssemblyData.h"
#include "platform/items/GlazingLibraryFiles.h"

namespace m44::editors::testing {

class QtEnvelopeEditors : public EnvelopeTest {
  protected:
    void Shot(forms::Form& form, const std::string& name, int minWidth, int minHeight) {
        SaveShot(ui->Host(), form, "QZT42_ENVELOPE_SCREENSHOTS", base, name, minWidth, minHeight);
    }
};

TEST_F(QtEnvelopeEditors, DoorShadeAndScheduleRender) {
    forms::qt::InstallQtView(ui->Host());
    Start();
    OpenFromList("Door", "DoorNew");
    auto& door = Editor<frmDoor>("Door");
    forms::testing::FormDriver d(door);
    d.EnterText("txtGlassArea", "4");
    d.EnterText("txtOpaqueUValue", "0.005");
    d.Focus("txtGlassUValue");
    Shot(door, "door", 340, 300);
    d.Click("cmdCancel");

    OpenFromList("Shad", "ShadeNew");
    auto& shade = Editor<frmShade>("Shad");
    Shot(shade, "shade", 580, 280);
    forms::testing::FormDriver(shade).Click("cmdCancel");

    OpenFromList("Sche", "ScheduleNew");
    auto& sched = Editor<frmSchedule>("Sche");
    forms::testing::FormDriver s(sched);
    s.SelectTab("SSTab1", 1);
    forms::TirvelX& p = (*sched.Profile1)[2];
    s.Focus("Profile1", 2);
    p.UserMouseDown(forms::vbLeftButton, 0, 100, 600);
    for (int h = 8; h < 18; ++h) p.HourValue(h, 80);
    Shot(sched, "schedule_profiles", 480, 360);
    s.SelectTab("SSTab1", 2);
    Shot(sched, "schedule_assignments", 480, 360);
    s.Click("cmdCancel");

    OpenFromList("Wall", "WallNew");
    auto& wall = Editor<frmWall>("Wall");
    forms::testing::FormDriver w(wall);
    // The window shows a new wall's colour, dark; a typed absorptivity of no colour (1.5
    // here, left red) then clears the list's selection.
    auto* win = static_cast<forms::qt::QtFormWindow*>(forms::qt::WindowOf(ui->Host(), wall));
    ASSERT_NE(win, nullptr);
    win->FlushNow();
    auto* colour =
        qobject_cast<QComboBox*>(win->ViewOf(wall.Find("cboOutsideSurfaceColor"))->widget());
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->currentText().toStdString(), "Dark");
    w.Focus("txtThickness", 1);
    w.EnterText("txtAbsorptivity", "1.5");
    w.Focus("txtThickness", 1);
    win->FlushNow();
    EXPECT_EQ(colour->currentIndex(), -1);
    Shot(wall, "wall", 640, 400);
    w.Click("cmdCancel");

    items::WriteGlazingLibraries(
        std::filesystem::path(state->paths.g_szGlassLib).parent_path().string(), "QZT42");
    OpenFromList("Wind", "WindowNew");
    auto& window = Editor<frmWindow>("Wind");
    forms::testing::FormDriver g(window);
    g.Check("chkDetailedInput", true);
    g.Select("cboGlassType", "Clear 1/8 in.", 0);
    g.Select("cboGlassType", "Clear 1/8 in.", 1);
    g.Select("cboGapTypeID", "1/2 in. air");
    g.Select("cboFrameType", "Aluminum with thermal break");
    Shot(window, "window_detailed", 480, 400);
    g.Click("cmdCancel");
}

// An enlarged profile worked by clicks in the real view: a click at any hour's place, on its
// bar, its number under the bars or the caption band over it, puts the "Hour n:" field on
// the hour the axis shows there, and a click into the field itself, at any hour's place
// along its row, keeps the field's hour and every value; what is typed then goes to that
// hour.
TEST_F(QtEnvelopeEditors, ClicksOnAProfilePickTheHourShownUnderThem) {
    forms::qt::InstallQtView(ui->Host());
    Start();
    OpenFromList("Sche", "ScheduleNew");
    auto& sched = Editor<frmSchedule>("Sche");
    forms::testing::FormDriver s(sched);
    s.SelectTab("SSTab1", 1);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    auto* win = static_cast<forms::qt::QtFormWindow*>(forms::qt::WindowOf(ui->Host(), sched));
    ASSERT_NE(win, nullptr);
    forms::TirvelX& p = (*sched.Profile1)[0];
    auto widget = [&]() -> QWidget* {
        win->FlushNow();
        forms::qt::ControlView* v = win->ViewOf(&p);
        return v ? v->widget() : nullptr;
    };
    // The thumbnail clicked as the user enlarges it.
    QTest::mouseClick(widget(), Qt::LeftButton, {}, widget()->rect().center());
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    ASSERT_EQ(p.DisplayState(), 0) << "enlarged";
    QWidget* w = widget();
    const int bottom = p.BarsBottom() / forms::kTwipsPerPixel;
    const int row = forms::TirvelX::kAxisBand / forms::kTwipsPerPixel / 2;
    // Where the view draws hour h: its bar and its number are centred there.
    auto place = [&](int h) { return static_cast<int>((h + 0.5) * w->width() / 24.0); };
    for (int h = 0; h < 24; ++h) p.HourValue(h, 40);
    const int band = forms::TirvelX::kCaptionBand / forms::kTwipsPerPixel;
    for (int h = 0; h < 24; ++h) {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(place(h), bottom + row / 2));
        EXPECT_EQ(p.SelectedHour(), h) << "a click on hour " << h << "'s number";
        EXPECT_EQ(p.HourValue(h), 0) << "a click under hour " << h << "'s bar: the scale's foot";
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(place(h), bottom - 4));
        EXPECT_EQ(p.SelectedHour(), h) << "a click on hour " << h << "'s bar";
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(place(h), band / 2));
        EXPECT_EQ(p.SelectedHour(), h) << "a click in the caption band over hour " << h;
        p.HourValue(h, 40);
    }
    const int chosen = 7;
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(place(chosen), band / 2));
    for (int h = 0; h < 24; ++h) {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(place(h), bottom + row + row / 2));
        EXPECT_EQ(p.SelectedHour(), chosen) << "a click into the field at hour " << h << "'s place";
    }
    for (int h = 0; h < 24; ++h) EXPECT_EQ(p.HourValue(h), 40) << h;
    QTest::keyClicks(w, "65");
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_EQ(p.HourValue(chosen), 65) << "the typed value goes to the field's hour";
    s.Click("cmdCancel");
}

}  // namespace m44::editors::testing

namespace m44::editors::testing {

// The roof editor's row marker in the real view stands on one row, whichever way a thickness
// edit is committed and wherever the user goes next, by keys or by mouse: a layer row's
// thickness typed over, then Tab, Shift+Tab or Enter, or a click into another layer row, a
// surface row's R-value or a row header. Each is looked at once the input is handled, and
// again after the marker's next blink.
TEST_F(QtEnvelopeEditors, TheRoofsRowMarkerStandsOnOneRowAfterAThicknessEdit) {
    forms::qt::InstallQtView(ui->Host());
    Start();
    struct Way {
        const char* name;
        std::function<void(const std::function<QWidget*(const char*, int)>&)> next;
        int row;  // where the marker stands then (-1 the top surface row, 8 the bottom one)
    };
    const auto key = [](Qt::Key k) {
        return [k](const std::function<QWidget*(const char*, int)>&) {
            QTest::keyClick(QApplication::focusWidget(), k);
        };
    };
    const auto click = [](const char* name, int index) {
        return [name, index](const std::function<QWidget*(const char*, int)>& widget) {
            QTest::mouseClick(widget(name, index), Qt::LeftButton);
        };
    };
    const Way ways[] = {{"Tab", key(Qt::Key_Tab), 1},
                        {"Shift+Tab", key(Qt::Key_Backtab), 1},
                        {"Enter", key(Qt::Key_Return), 1},
                        {"a click into the next row", click("txtThickness", 2), 2},
                        {"a click into the top surface row", click("txtSRRValue", 0), -1},
                        {"a click into the bottom surface row", click("txtSRRValue", 1), 8},
                        {"the top surface row, then back into the row",
                         [&](const std::function<QWidget*(const char*, int)>& widget) {
                             click("txtSRRValue", 0)(widget);
                             click("txtThickness", 1)(widget);
                         },
                         1},
                        {"a click on the first row's header", click("pcRowHeader", 0), 0}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        OpenFromList("Roof", "RoofNew");
        auto& roof = Editor<frmRoof>("Roof");
        forms::testing::FormDriver e(roof);
        auto* win = static_cast<forms::qt::QtFormWindow*>(forms::qt::WindowOf(ui->Host(), roof));
        ASSERT_NE(win, nullptr);
        win->show();
        const auto widget = [&](const char* name, int i) -> QWidget* {
            win->FlushNow();
            forms::qt::ControlView* v = win->ViewOf(&e.Find(name, i));
            return v ? v->widget() : nullptr;
        };
        // The rows whose header shows the marker in the window (-1 the top surface row's
        // panel), once the view has taken in what the input changed.
        std::vector<std::pair<int, QLabel*>> headers = {
            {-1, qobject_cast<QLabel*>(widget("OSRpanel", -1))}};
        for (int r = 0; r <= frmAssembly::kRows; ++r)
            headers.push_back({r, qobject_cast<QLabel*>(widget("pcRowHeader", r))});
        const auto marked = [&] {
            QApplication::processEvents();
            win->FlushNow();
            std::vector<int> rows;
            for (const auto& [row, label] : headers)
                if (label && label->isVisible() && !label->text().isEmpty()) rows.push_back(row);
            return rows;
        };
        QTest::mouseClick(widget("txtThickness", 1), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "2");
        // The user moves on while the marker is lit on the edited row.
        ASSERT_TRUE(QTest::qWaitFor([&] { return marked() == std::vector<int>{1}; }, 5000));
        way.next(widget);
        const std::vector<int> first = marked();
        EXPECT_EQ(first, std::vector<int>{way.row})
            << "at once; the current row " << roof.CurrentRow();
        // The next blink: the marker off, then on again at the same row alone.
        EXPECT_TRUE(QTest::qWaitFor([&] { return marked() != first; }, 5000));
        EXPECT_TRUE(marked().empty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !marked().empty(); }, 5000));
        EXPECT_EQ(marked(), std::vector<int>{way.row}) << "after a blink";
        EXPECT_FLOAT_EQ(roof.DataObject()->Layer(3).Thickness(), 2.0f) << "the edit was taken";
        Boxes().AcceptUnscripted(true);
        e.Click("cmdCancel");
        QApplication::processEvents();
    }
}

}  // namespace m44::editors::testing
