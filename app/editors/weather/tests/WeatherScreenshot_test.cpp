// The weather editor shown by the Qt view offscreen: one PNG per tab, to be checked by eye
// (set QZT42_SCREENSHOT_DIR to keep them).
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "app/editors/tests/qt/QtShot.h"
#include "app/editors/weather/tests/WeatherFixture.h"
#include "app/input/Calendar.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/QtFormWindow.h"
#include "platform/forms/qt/QtView.h"
#include "platform/runtime/Format.h"

namespace m44::editors::testing {

class QtWeatherEditor : public WeatherEditorTest {
  protected:
    void SetUp() override {
        WeatherEditorTest::SetUp();
        forms::qt::InstallQtView(ui->Host());
    }
    // The editor on a tab, its window drawn.
    forms::qt::QtFormWindow* Show(frmWeather& f, int tab) {
        Ed().SelectTab("SSTab1", tab);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        auto* win = static_cast<forms::qt::QtFormWindow*>(forms::qt::WindowOf(ui->Host(), f));
        if (win) win->FlushNow();
        return win;
    }
    QWidget* Widget(forms::qt::QtFormWindow* win, frmWeather& f, const char* name, int index = -1) {
        forms::qt::ControlView* v = win ? win->ViewOf(f.Find(name, index)) : nullptr;
        return v ? v->widget() : nullptr;
    }
    static void Settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // The editor opened on a city picked from the lists.
    frmWeather& OpenOn(const char* region, const char* location, const char* city) {
        frmWeather& f = OpenEditor();
        Ed().Select("cmbRegion", region);
        Ed().Select("cmbLocation", location);
        Ed().Select("cmbCity", city);
        return f;
    }
    // Text typed over a combo box's line as the user types it, then `key`.
    static void TypeAndTake(QComboBox& box, const QString& text, Qt::Key key) {
        QTest::mouseClick(box.lineEdit(), Qt::LeftButton);
        Settle();
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&box, text);
        Settle();
        QTest::keyClick(&box, key);
        Settle();
    }
};

// A city typed into the City box as the user types it, completed from the list and taken
// with Enter (the editor stays; the next Enter presses OK), is stored as that city picked from
// the list: its site, its
// design weather and its data source, not the previous city's under the typed name. A
// location typed whole is stored as typed, and the editor opened again shows its cities.
TEST_F(QtWeatherEditor, ACityTypedAndTakenWithEnterIsStoredAsThePickedCity) {
    struct Site {
        float latitude, longitude, elevation, winterDB, summerDB;
        std::string city, location, source;
        std::int16_t sourceId;
    };
    auto site = [](const items::WeatherData& w) {
        return Site{w.Latitude(),       w.Longitude(),      w.Elevation(),
                    w.WinterDesignDB(), w.SummerDesignDB(), w.CityName(),
                    w.LocationName(),   w.DataSource(),     w.DataSourceId()};
    };
    auto type = [&](frmWeather& f, const char* combo, const QString& text, Qt::Key key) {
        auto* win = Show(f, 0);
        ASSERT_TRUE(win);
        auto* box = qobject_cast<QComboBox*>(Widget(win, f, combo));
        ASSERT_TRUE(box && box->lineEdit());
        TypeAndTake(*box, text, key);
    };
    // Enter once more in the box: with the typed entry taken, it presses OK.
    auto enterAgain = [&](frmWeather& f, const char* combo) {
        auto* win = Show(f, 0);
        ASSERT_TRUE(win);
        auto* box = qobject_cast<QComboBox*>(Widget(win, f, combo));
        ASSERT_TRUE(box);
        QTest::keyClick(box, Qt::Key_Return);
        Settle();
    };
    // Picked from the list by the user, on top of another city of the same state.
    OpenEditor();
    Ed().Select("cmbRegion", "United States");
    Ed().Select("cmbLocation", "Illinois");
    Ed().Select("cmbCity", "Chicago O'Hare");
    Ed().Click("cmdOK");
    const Site picked = site(*SavedWeather());
    EXPECT_EQ(picked.city, "Chicago O'Hare");
    EXPECT_NEAR(picked.latitude, 41.98, 0.01);

    frmWeather& f = OpenEditor();
    Ed().Select("cmbCity", "Cahokia St Louis");
    EXPECT_NEAR(f.WthIO().Latitude(), 38.57, 0.01);
    type(f, "cmbCity", "Chicago O", Qt::Key_Return);
    ASSERT_TRUE(f.IsLoaded()) << "Enter after a typed name takes the entry, the editor stays";
    EXPECT_EQ(Ed().Text("cmbCity"), "Chicago O'Hare");
    enterAgain(f, "cmbCity");
    EXPECT_FALSE(f.IsLoaded()) << "the next Enter presses OK";
    const Site typed = site(*SavedWeather());
    EXPECT_EQ(typed.city, picked.city);
    EXPECT_EQ(typed.location, picked.location);
    EXPECT_FLOAT_EQ(typed.latitude, picked.latitude);
    EXPECT_FLOAT_EQ(typed.longitude, picked.longitude);
    EXPECT_FLOAT_EQ(typed.elevation, picked.elevation);
    EXPECT_FLOAT_EQ(typed.winterDB, picked.winterDB);
    EXPECT_FLOAT_EQ(typed.summerDB, picked.summerDB);
    EXPECT_EQ(typed.source, picked.source);
    EXPECT_EQ(typed.sourceId, picked.sourceId);

    // A state typed letter by letter, taken with Tab: as typed, and its cities follow.
    frmWeather& g = OpenEditor();
    type(g, "cmbLocation", "New Jersey", Qt::Key_Tab);
    EXPECT_EQ(Ed().Text("cmbLocation"), "New Jersey");
    EXPECT_GT(g.cmbCity->ListCount(), 0);
    Ed().Click("cmdOK");
    EXPECT_EQ(SavedWeather()->LocationName(), "New Jersey");
    frmWeather& again = OpenEditor();
    EXPECT_EQ(Ed().Text("cmbLocation"), "New Jersey");
    EXPECT_GT(again.cmbCity->ListCount(), 0) << "the reopened editor lists the state's cities";
    Ed().Click("cmdCancel");
}

// A city typed whole into the City box and taken with Enter, then Enter again to press OK: the
// window's own boxes, read as the editor closes, show that city's handbook site and design weather,
// not the city shown before under a "User-defined" source. Chicago O'Hare: 41.98 N, 87.92 W,
// 201 m, a heating design of -20.0 C.
TEST_F(QtWeatherEditor, ACityTypedAndTakenWithEnterIsOnScreenAsTheEditorCloses) {
    frmWeather& f = OpenOn("United States", "Illinois", "Cahokia St Louis");
    auto* win = Show(f, 0);
    ASSERT_TRUE(win);
    auto shown = [&](const char* name) {
        auto* line = qobject_cast<QLineEdit*>(Widget(win, f, name));
        return line ? line->text().toStdString() : std::string("<no box>");
    };
    std::map<std::string, std::string> atClose;
    const char* boxes[] = {"txtDesLatitude", "txtDesLongitude", "txtDesElevation", "txtWinterDB",
                           "txtDataSource"};
    f.OnUnload.Connect([&](int&) {
        for (const char* name : boxes) atClose[name] = shown(name);
    });
    const std::string before = shown("txtDesLatitude");
    auto* box = qobject_cast<QComboBox*>(Widget(win, f, "cmbCity"));
    ASSERT_TRUE(box && box->lineEdit());
    TypeAndTake(*box, "Chicago O'Hare", Qt::Key_Return);
    ASSERT_TRUE(f.IsLoaded()) << "Enter after a typed name takes the entry, the editor stays";
    QTest::keyClick(box, Qt::Key_Return);
    Settle();
    ASSERT_FALSE(f.IsLoaded()) << "the next Enter presses OK";
    ASSERT_EQ(atClose.size(), std::size(boxes)) << "the editor closed unseen";
    EXPECT_NE(atClose["txtDesLatitude"], before) << "the previous city's site is on screen";
    EXPECT_EQ(atClose["txtDesLatitude"], "42.0");
    EXPECT_EQ(atClose["txtDesLongitude"], "87.9");
    EXPECT_EQ(atClose["txtDesElevation"], Format(201 / 0.3048, "####0.0"));
    EXPECT_EQ(atClose["txtWinterDB"], Format(-20.0 * 1.8 + 32.0, "##0.0"));
    EXPECT_EQ(atClose["txtDataSource"],
              "ASHRAE Handbook - Fundamentals (2009), climatic design conditions");
}

// A state typed into Location one key at a time, the window left to do its work between the
// keys as a user's typing leaves it (the completion shown, the list's pick taken up), is the
// state as typed, not a letter longer; the editor opened again lists that state's cities and
// keeps the city chosen from them.
TEST_F(QtWeatherEditor, AStateTypedKeyByKeyIsStoredAsTypedAndListsItsCitiesAgain) {
    for (const QString& state : {QString("New Jersey"), QString("Illinois"), QString("Ohio")}) {
        SCOPED_TRACE(state.toStdString());
        frmWeather& f = OpenEditor();
        Ed().Select("cmbRegion", "United States");
        auto* win = Show(f, 0);
        ASSERT_TRUE(win);
        auto* box = qobject_cast<QComboBox*>(Widget(win, f, "cmbLocation"));
        ASSERT_TRUE(box && box->lineEdit());
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        Settle();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        Settle();
        for (const QChar c : state) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            // A user's next key comes a moment later: the view's timers have run by then.
            QTest::qWait(30);
            Settle();
        }
        EXPECT_EQ(box->currentText(), state) << "the line shows what was typed";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Settle();
        EXPECT_EQ(Ed().Text("cmbLocation"), state.toStdString());
        ASSERT_GT(f.cmbCity->ListCount(), 0) << "the state's cities are listed";
        const std::string city = Ed().Text("cmbCity");
        EXPECT_EQ(f.ActiveControl(), f.cmbCity) << "Tab goes on to the state's cities";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Settle();
        EXPECT_FALSE(f.IsLoaded()) << "Enter presses OK";
        EXPECT_EQ(SavedWeather()->LocationName(), state.toStdString());
        frmWeather& again = OpenEditor();
        EXPECT_EQ(Ed().Text("cmbLocation"), state.toStdString());
        EXPECT_GT(again.cmbCity->ListCount(), 0) << "the reopened editor lists the state's cities";
        EXPECT_EQ(Ed().Text("cmbCity"), city);
        Ed().Click("cmdCancel");
    }
}

TEST_F(QtWeatherEditor, ScreenshotOfEachTab) {
    frmWeather& f = OpenEditor();
    forms::testing::FormDriver d = Ed();
    d.Select("cmbRegion", "United States");
    for (int tab = 0; tab < 4; ++tab) {
        d.SelectTab("SSTab1", tab);
        ASSERT_NO_FATAL_FAILURE(SaveShot(ui->Host(), f, "QZT42_SCREENSHOT_DIR", base,
                                         "weather-tab" + std::to_string(tab), 600, 450));
    }
    d.Click("cmdCancel");
}

TEST_F(QtWeatherEditor, MonthRowsOfTheSolarGridsMeetTheirLabels) {
    // Each month label of the solar tab stands where its row of both grids is drawn, and the
    // multiplier column shows whole inside its grid.
    frmWeather& f = OpenEditor();
    forms::testing::FormDriver d = Ed();
    d.SelectTab("SSTab1", 2);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    auto* win = static_cast<forms::qt::QtFormWindow*>(forms::qt::WindowOf(ui->Host(), f));
    ASSERT_TRUE(win);
    win->FlushNow();
    auto widget = [&](const char* name, int index = -1) -> QWidget* {
        forms::qt::ControlView* v = win->ViewOf(f.Find(name, index));
        return v ? v->widget() : nullptr;
    };
    for (const char* grid : {"grdMultipliers", "grdDesignSolar"}) {
        SCOPED_TRACE(grid);
        auto* table = qobject_cast<QTableWidget*>(widget(grid));
        ASSERT_TRUE(table);
        ASSERT_EQ(table->rowCount(), 12);
        for (int m = 0; m < 12; ++m) {
            QWidget* label = widget("lblMonths", m);
            ASSERT_TRUE(label) << m;
            // Label m spans row m from the grid line above it (the heading's bottom line for
            // the first) to the grid line at its foot: one pixel more than the row.
            const QPoint row =
                table->viewport()->mapTo(win, QPoint(0, table->rowViewportPosition(m)));
            const QPoint lab = label->mapTo(win, QPoint(0, 0));
            EXPECT_EQ(lab.y(), row.y() - 1) << m;
            EXPECT_EQ(label->height(), table->rowHeight(m) + 1) << m;
        }
    }
    auto* mult = qobject_cast<QTableWidget*>(widget("grdMultipliers"));
    ASSERT_TRUE(mult);
    EXPECT_GE(mult->viewport()->width(), mult->columnWidth(0));
    EXPECT_FALSE(mult->horizontalScrollBar()->isVisible());
    d.Click("cmdCancel");
}

TEST_F(QtWeatherEditor, TheHolidayCalendarIsDrawnAndClicksPickDays) {
    frmWeather& f = OpenEditor();
    auto* win = Show(f, 3);
    ASSERT_TRUE(win);
    QWidget* pic = Widget(win, f, "picCalendar");
    ASSERT_TRUE(pic);
    ASSERT_TRUE(pic->isVisible());
    ASSERT_EQ(f.Calendar().Cells().size(), 31u) << "January on show";
    // Drawn: day frames and numbers give the picture far more than its flat grey and frame.
    QImage before = pic->grab().toImage();
    std::set<QRgb> colours;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) colours.insert(before.pixel(x, y));
    EXPECT_GT(colours.size(), 8u) << "the calendar is an empty box";
    const app::CalendarCell day15 = f.Calendar().Cells()[14];
    const QPoint centre(static_cast<int>(day15.x + day15.width / 2),
                        static_cast<int>(day15.y + day15.height / 2));
    const QColor grey = before.pixelColor(centre);
    // A click picks the day, a double click marks it a holiday and lists it.
    QTest::mouseClick(pic, Qt::LeftButton, {}, centre);
    Settle();
    EXPECT_EQ(f.Calendar().SelectedDay(), 15);
    EXPECT_TRUE(pic->hasFocus()) << "the calendar takes the focus on a click";
    QTest::mouseDClick(pic, Qt::LeftButton, {}, centre);
    Settle();
    win->FlushNow();
    ASSERT_EQ(f.HolidayDays(), std::vector<int>{15});
    EXPECT_EQ(Ed().ListContents("lstHolidays"), std::vector<std::string>{"15 January"});
    EXPECT_EQ(pic->grab().toImage().pixelColor(centre), QColor(192, 0, 0))
        << "the holiday is marked on the calendar";
    // Space on the picked day takes the mark off again.
    QTest::keyClick(pic, Qt::Key_Space);
    Settle();
    win->FlushNow();
    EXPECT_TRUE(f.HolidayDays().empty());
    EXPECT_EQ(pic->grab().toImage().pixelColor(centre), grey);
    Ed().Click("cmdCancel");
}

TEST_F(QtWeatherEditor, HourLabelsFollowTheRowsAsTheGridScrolls) {
    frmWeather& f = OpenOn("United States", "Arizona", "Phoenix");
    auto* win = Show(f, 1);
    ASSERT_TRUE(win);
    auto* table = qobject_cast<QTableWidget*>(Widget(win, f, "grdDesignTemps"));
    ASSERT_TRUE(table);
    QScrollBar* bar = table->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible()) << "24 hours do not fit: the grid scrolls";
    // Three clicks on the bar's down arrow, at its foot.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 4));
        Settle();
    }
    ASSERT_EQ(bar->value(), 3);
    win->FlushNow();
    for (int i = 0; i < 14; ++i) {
        auto* label = qobject_cast<QLabel*>(Widget(win, f, "lblHour", i));
        ASSERT_TRUE(label) << i;
        // Row 3 + i, the hour column's "0300" onwards, stands beside label i.
        EXPECT_EQ(label->text().toStdString(), Format(3 + i, "00") + "00") << i;
        const QPoint row =
            table->viewport()->mapTo(win, QPoint(0, table->rowViewportPosition(3 + i)));
        EXPECT_EQ(label->mapTo(win, QPoint(0, 0)).y(), row.y() - 1) << i;
    }
    // Both solar grids show all twelve months, so their month labels never scroll away.
    win = Show(f, 2);
    for (const char* grid : {"grdMultipliers", "grdDesignSolar"}) {
        auto* t = qobject_cast<QTableWidget*>(Widget(win, f, grid));
        ASSERT_TRUE(t) << grid;
        EXPECT_FALSE(t->verticalScrollBar()->isVisible()) << grid;
    }
    Ed().Click("cmdCancel");
}

TEST_F(QtWeatherEditor, ADoubleClickInSelectCityTakesTheFileAndTheEditorStaysOnItsTab) {
    std::string sample;
    for (const auto& e : std::filesystem::directory_iterator(env.weatherFolder))
        if (e.path().extension() == ".hw1") sample = e.path().string();
    ASSERT_FALSE(sample.empty());
    frmWeather& f = OpenEditor();
    Ed().Select("cmbRegion", "United States");
    Ed().Select("cmbLocation", "Illinois");
    Ed().Select("cmbCity", "Chicago O'Hare");
    auto* win = Show(f, 3);
    ASSERT_TRUE(win);
    const std::string zone = Ed().Text("txtTimeZone"), source = Ed().Text("txtDataSource"),
                      latitude = Ed().Text("txtDesLatitude");
    EXPECT_EQ(Ed().Text("txtSimCity"), "NONE");
    // The file dialog: its detail view shows whole columns, and a double click on the file
    // takes it. Any message box on the way is noted and closed, so the test cannot hang.
    bool dialogSeen = false, doubleClicked = false, dialogStayedOpen = false;
    int ticksAfter = 0;
    std::vector<std::string> boxes;
    std::vector<std::string> cutColumns;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes.push_back(box->text().toStdString());
            box->done(QMessageBox::Ok);
            return;
        }
        auto* dlg = qobject_cast<QFileDialog*>(modal);
        if (!dlg) return;
        if (doubleClicked) {
            // Still open a second after the double click: it was not taken. Closed, so that
            // the test fails instead of waiting for ever.
            if (++ticksAfter > 20) {
                dialogStayedOpen = true;
                dlg->reject();
            }
            return;
        }
        dialogSeen = true;
        dlg->setViewMode(QFileDialog::Detail);
        auto* fs = dlg->findChild<QFileSystemModel*>();
        auto* view = dlg->findChild<QTreeView*>("treeView");
        if (!fs || !view || !view->isVisible()) return;
        const QModelIndex file = fs->index(QString::fromStdString(sample));
        const QRect at = view->visualRect(file);
        if (!file.isValid() || at.isEmpty()) return;
        for (int c = 1; c < view->header()->count(); ++c)
            if (!view->header()->isSectionHidden(c) &&
                view->header()->sectionSize(c) < view->header()->sectionSizeHint(c))
                cutColumns.push_back(fs->headerData(c, Qt::Horizontal).toString().toStdString());
        doubleClicked = true;
        // A double click as the window system delivers it: press, release, then the second
        // press that arrives as the double click, and its release.
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at.center());
    });
    driver.start();
    QWidget* browse = Widget(win, f, "cmdBrowse");
    ASSERT_TRUE(browse);
    QTest::mouseClick(browse, Qt::LeftButton);
    (void)QTest::qWaitFor([&] { return !f.IsLoaded(); }, 20000);
    driver.stop();
    EXPECT_TRUE(dialogSeen);
    EXPECT_TRUE(doubleClicked);
    EXPECT_FALSE(dialogStayedOpen) << "the double click did not take the file";
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_TRUE(cutColumns.empty()) << "cut: " << cutColumns.front();
    ASSERT_FALSE(f.IsLoaded()) << "the editor is rebuilt after the file was taken";
    EXPECT_TRUE(f.ReloadRequested());
    // The rebuilt editor, as ShowWeatherEditor makes it: on the simulation tab, with the new
    // weather and every other value as it was.
    frmWeather& again = OpenEditor();
    Settle();
    EXPECT_EQ(again.SSTab1->Tab(), 3);
    EXPECT_NE(Ed().Text("txtSimCity"), "NONE");
    EXPECT_EQ(Ed().Text("txtTimeZone"), zone);
    EXPECT_EQ(Ed().Text("txtDataSource"), source);
    EXPECT_EQ(Ed().Text("txtDesLatitude"), latitude);
    Ed().Click("cmdCancel");
}

}  // namespace m44::editors::testing
