// The Qt view, offscreen: the same sample dialog runs as a real window, user input on the
// widgets reaches the model, model changes reach the widgets, and a screenshot is written.
#include "platform/forms/qt/QtView.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <functional>

#include "platform/forms/FileLists.h"
#include "platform/forms/Grid.h"
#include "platform/forms/MultiplierList.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/QtFormWindow.h"
#include "platform/forms/qt/testing/QtTestApp.h"
#include "platform/forms/qt/testing/TimedKeys.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/forms/testing/SampleDialog.h"

namespace m44::forms {
namespace {

QApplication& App() { return forms::qt::testing::TestApp(); }

class QtViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        App();
        qt::InstallQtView(t.Host());
    }
    template <class W>
    W* WidgetOf(const Form& f, const std::string& name) {
        auto* win = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), f));
        if (!win) return nullptr;
        win->FlushNow();
        qt::ControlView* v = win->ViewOf(f.Find(name));
        return v ? qobject_cast<W*>(v->widget()) : nullptr;
    }
    // A box whose text the user types, on a form with a text box before it that has the
    // focus: the box's edit line, the window shown and active.
    QLineEdit* ShowBehindABox(Form& f, Control& box,
                              const std::function<QLineEdit*(QWidget*)>& editOf) {
        f.Show();
        auto* win = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), f));
        win->FlushNow();
        QLineEdit* edit = editOf(win->ViewOf(&box)->widget());
        auto* before = WidgetOf<QLineEdit>(f, "txtBefore");
        if (!edit || !before) return nullptr;
        win->activateWindow();
        if (!QTest::qWaitForWindowActive(win)) return nullptr;
        before->setFocus();
        QApplication::processEvents();
        return edit;
    }
    testing::FormTestHost t;
};

// Every kind of box whose text the user types: a text box and the edit line of a combo
// (the unit box has its own tests), given its text.
struct TypedKind {
    const char* name;
    std::function<Control&(Form&, const std::string&)> add;
    std::function<QLineEdit*(QWidget*)> edit;
    std::function<std::string(const Control&)> text;
};
std::vector<TypedKind> TypedKinds(std::vector<std::string> entries) {
    return {
        {"TextBox",
         [](Form& f, const std::string& v) -> Control& {
             return f.Add<TextBox>("box", 60, 480, 3000, 315).Text(v);
         },
         [](QWidget* w) { return qobject_cast<QLineEdit*>(w); },
         [](const Control& c) { return static_cast<const TextBox&>(c).Text(); }},
        {"ComboBox (typed)",
         [entries](Form& f, const std::string& v) -> Control& {
             auto& c = f.Add<ComboBox>("box", 60, 480, 3000, 315);
             for (const std::string& e : entries) c.AddItem(e);
             c.Text(v);
             return c;
         },
         [](QWidget* w) {
             auto* c = qobject_cast<QComboBox*>(w);
             return c ? c->lineEdit() : nullptr;
         },
         [](const Control& c) { return static_cast<const ComboBox&>(c).Text(); }},
    };
}

TEST_F(QtViewTest, ModalDialogWorkedThroughItsWidgetsWithScreenshot) {
    sample::frmSample dlg(t.Host());
    dlg.kind = "Office";
    const std::string png = "forms_qt_sample_dialog.png";
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        auto* name = WidgetOf<QLineEdit>(dlg, "txtName");
        auto* combo = WidgetOf<QComboBox>(dlg, "cboKind");
        auto* check = WidgetOf<QCheckBox>(dlg, "chkActive");
        auto* ok = WidgetOf<QPushButton>(dlg, "cmdOk");
        ASSERT_TRUE(name && combo && check && ok);
        EXPECT_EQ(name->text(), "Alpha");
        EXPECT_EQ(name->geometry(), QRect(1400 / 15, 120 / 15, 3000 / 15, 285 / 15));
        EXPECT_EQ(combo->currentText(), "Office");
        name->selectAll();
        QTest::keyClicks(name, "Delta-1234567");  // the model's maximum length is 10
        EXPECT_EQ(dlg.Get<TextBox>("txtName").Text(), "Delta-1234");
        EXPECT_EQ(WidgetOf<QLineEdit>(dlg, "txtName")->text(), "Delta-1234")
            << "the widget shows what the model kept";
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
        EXPECT_EQ(dlg.Get<CheckBox>("chkActive").Value(), vbChecked);
        EXPECT_TRUE(qt::SaveScreenshot(t.Host(), dlg, png));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    dlg.Show(vbModal);  // returns when OK hides the window
    ASSERT_TRUE(ran);
    EXPECT_TRUE(dlg.accepted);
    EXPECT_EQ(dlg.name, "Delta-1234");
    QImage shot(QString::fromStdString(png));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.width(), 6000 / 15);
    EXPECT_GE(shot.height(), 3000 / 15);
}

// Space on a focused check box ticks it once, as a click does: the box is one choice, whether
// the model or the widget takes the key.
TEST_F(QtViewTest, SpaceOnACheckBoxTicksItOnceAsAClickDoes) {
    sample::frmSample dlg(t.Host());
    std::vector<int> seen;
    QTimer::singleShot(0, [&] {
        auto* check = WidgetOf<QCheckBox>(dlg, "chkActive");
        ASSERT_TRUE(check);
        CheckBox& model = dlg.Get<CheckBox>("chkActive");
        const int before = model.Value();
        check->setFocus();
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(check, Qt::Key_Space);
            seen.push_back(model.Value() == before ? 0 : 1);
            EXPECT_EQ(check->isChecked(), model.Value() == vbChecked) << "the box shows the model";
        }
        QTest::keyClick(WidgetOf<QLineEdit>(dlg, "txtName"), Qt::Key_Escape);
    });
    dlg.Show(vbModal);
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1})) << "each Space changes the box once";
}

TEST_F(QtViewTest, EscapeKeyOnAFieldCancelsThroughTheModel) {
    sample::frmSample dlg(t.Host());
    QTimer::singleShot(0, [&] {
        auto* name = WidgetOf<QLineEdit>(dlg, "txtName");
        ASSERT_TRUE(name);
        QTest::keyClick(name, Qt::Key_Escape);
    });
    dlg.Show(vbModal);
    EXPECT_FALSE(dlg.accepted);
    EXPECT_FALSE(dlg.Visible());
}

TEST_F(QtViewTest, ModelChangesReachTheWidgets) {
    sample::frmSample dlg(t.Host());
    dlg.Show();
    auto& txt = dlg.Get<TextBox>("txtName");
    struct {
        const char* what;
        std::function<void()> change;
        std::function<bool()> shown;
    } cases[] = {
        {"text", [&] { txt.Text("Omega"); },
         [&] { return WidgetOf<QLineEdit>(dlg, "txtName")->text() == "Omega"; }},
        // The red of an invalid entry is drawn light enough for its text to be read.
        {"red back colour", [&] { txt.SetBackColor(vbRed); },
         [&] {
             return WidgetOf<QLineEdit>(dlg, "txtName")->palette().color(QPalette::Base) ==
                    QColor(QRgb(qt::kInvalidFieldRgb));
         }},
        {"disabled", [&] { dlg.Find("cmdOk")->SetEnabled(false); },
         [&] { return !WidgetOf<QPushButton>(dlg, "cmdOk")->isEnabled(); }},
        {"disabled text greyed", [&] { dlg.Find("cmdOk")->SetEnabled(false); },
         [&] {
             const QPalette pal = WidgetOf<QPushButton>(dlg, "cmdOk")->palette();
             return pal.color(QPalette::Disabled, QPalette::ButtonText) !=
                    pal.color(QPalette::Active, QPalette::ButtonText);
         }},
        {"hidden", [&] { dlg.Find("chkActive")->SetVisible(false); },
         [&] { return WidgetOf<QCheckBox>(dlg, "chkActive")->isHidden(); }},
        {"list entry", [&] { dlg.Get<ComboBox>("cboKind").AddItem("Warehouse"); },
         [&] { return WidgetOf<QComboBox>(dlg, "cboKind")->count() == 4; }},
        {"caption", [&] { dlg.Caption("Renamed"); },
         [&] {
             QCoreApplication::processEvents();
             return qt::WindowOf(t.Host(), dlg)->windowTitle() == "Renamed";
         }},
    };
    for (auto& c : cases) {
        c.change();
        EXPECT_TRUE(c.shown()) << c.what;
    }
    dlg.Unload();
}

TEST_F(QtViewTest, TreeAndGridWidgetsFeedTheModel) {
    Form f(t.Host(), "frmData");
    f.Caption("Data").ClientSize(9000, 4000);
    auto& tv = f.Add<TreeView>("tvw", 60, 60, 3000, 3800);
    tv.AddRoot("P", "Project");
    tv.AddChild("P", "S", "Spaces");
    tv.Item("P").SetExpanded(true);
    std::string clicked;
    tv.OnNodeClick.Connect([&](Node& n) { clicked = n.Key(); });
    auto& g = f.Add<DataGrid>("grd", 3200, 60, 5600, 3800).DataMode(dbgUnboundSt);
    g.AddColumn("Month");
    g.AddColumn("Value");
    g.ApproxCount(3);
    for (long r = 0; r < 3; ++r) g.SetStoredCell(r, 1, std::to_string(10 * r));
    g.OnBeforeColUpdate.Connect(
        [&](int, std::string&, int& cancel) { cancel = g.ColumnText(1).empty() ? 1 : 0; });
    f.Show();
    auto* tree = WidgetOf<QTreeWidget>(f, "tvw");
    auto* table = WidgetOf<QTableWidget>(f, "grd");
    ASSERT_TRUE(tree && table);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* spaces = tree->topLevelItem(0)->child(0);
    ASSERT_NE(spaces, nullptr);
    EXPECT_EQ(spaces->text(0), "Spaces");
    const QRect r = tree->visualItemRect(spaces);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(clicked, "S");
    EXPECT_EQ(table->item(2, 1)->text(), "20");
    table->item(1, 1)->setText("15");  // what the table's editor does when a user types
    EXPECT_TRUE(g.Update());
    EXPECT_EQ(g.StoredCell(1, 1), "15");
    table->item(0, 1)->setText("");
    EXPECT_EQ(table->item(0, 1)->text(), "0") << "a refused edit shows the previous value";
    EXPECT_TRUE(qt::SaveScreenshot(t.Host(), f, "forms_qt_data.png"));
}

// A cell its form marks red is drawn in the light red of a red box, its text in the grid's
// own text colour, so that the refused value can be read (it was saturated red under dark
// text); the other cells keep their colours.
TEST_F(QtViewTest, ARedGridCellIsDrawnAsARedBoxIs) {
    Form f(t.Host(), "frmRed");
    f.Caption("Red").ClientSize(6000, 3000);
    auto& g = f.Add<DataGrid>("grd", 60, 60, 5800, 2800).DataMode(dbgUnboundSt);
    g.AddColumn("Loop", 1500);
    g.AddColumn("Head", 1500).FetchStyle = true;
    g.ApproxCount(2);
    for (long r = 0; r < 2; ++r) g.SetStoredCell(r, 1, r == 1 ? "-55" : "55");
    g.OnFetchCellStyle.Connect([&](int, int, const Bookmark& bm, int col, CellStyle& st) {
        if (col == 1 && g.RowOfBookmark(bm) == 1) st.BackColor = RGB(255, 0, 0);
    });
    f.Show();
    auto* table = WidgetOf<QTableWidget>(f, "grd");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->item(1, 1)->background().color(), QColor(QRgb(qt::kInvalidFieldRgb)));
    EXPECT_EQ(table->item(1, 1)->foreground().color(), qt::ToQColor(vbWindowText));
    EXPECT_EQ(table->item(0, 1)->background().color(), qt::ToQColor(vbWindowBackground));
}

// A column with a list of choices: a click on its cell opens a drop-down of the list, and
// the entry taken with the keys is the cell's value at once; a typed column keeps its line
// editor, and a locked list column opens nothing.
// A list column's drop-down is searched as every list is: a name typed into it opened by a
// click is that entry at 200 and 600 ms between keys (their own times; the host's clock runs
// on five seconds a key), and Enter makes it the cell's value.
TEST_F(QtViewTest, ANameTypedIntoAGridColumnsDropDownIsThatEntry) {
    Form f(t.Host(), "frmChoice");
    f.Caption("Choice").ClientSize(6000, 3000);
    auto& g = f.Add<DataGrid>("grd", 60, 60, 5800, 2800).DataMode(dbgUnboundSt);
    g.AddColumn("Wall", 1200);
    g.AddColumn("Exposure", 2400).ValueItems = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                                "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    g.ApproxCount(1);
    g.SetStoredCell(0, 1, "N");
    f.Show();
    auto* table = WidgetOf<QTableWidget>(f, "grd");
    ASSERT_NE(table, nullptr);
    table->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(table->window()));
    std::int64_t now = 0;
    t.Host().SetClock([&now] { return now; });
    std::uint64_t ms = 9000000;
    for (const char* name : {"NE", "SSW", "WNW", "N"})
        for (const int gap : {200, 600}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(gap) + " ms");
            const QPoint cell = table->visualItemRect(table->item(0, 1)).center();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);
            auto* box = qobject_cast<QComboBox*>(table->indexWidget(table->model()->index(0, 1)));
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->view()->isVisible());
            ms += 10 * kTypingIntervalMs;
            for (const char* ch = name; *ch; ++ch) {
                now += 5000;
                forms::qt::testing::KeyAt(ms += static_cast<std::uint64_t>(gap), *ch);
            }
            EXPECT_EQ(box->view()->currentIndex().row(),
                      box->findText(QString::fromLatin1(name), Qt::MatchFixedString))
                << "the open list's highlight";
            forms::qt::testing::KeyAt(ms += 100, 0, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_TRUE(g.Update());
            EXPECT_EQ(g.StoredCell(0, 1), name);
        }
    t.Host().SetClock({});
}

TEST_F(QtViewTest, AGridColumnWithChoicesIsEditedWithItsDropDown) {
    Form f(t.Host(), "frmChoice");
    f.Caption("Choice").ClientSize(6000, 3000);
    auto& g = f.Add<DataGrid>("grd", 60, 60, 5800, 2800).DataMode(dbgUnboundSt);
    g.AddColumn("Unit", 1200);
    g.AddColumn("Chiller", 2400).ValueItems = {"<none>", "<create new chiller>", "Air Chiller",
                                               "Water Chiller"};
    g.AddColumn("Tower", 2000).ValueItems = {"<Shared>"};
    g.Column(2).Locked = true;
    g.ApproxCount(2);
    for (long r = 0; r < 2; ++r) g.SetStoredCell(r, 1, "<none>");
    std::vector<std::string> edits;
    g.OnAfterColEdit.Connect([&](int col) { edits.push_back(g.ColumnText(col)); });
    f.Show();
    auto* table = WidgetOf<QTableWidget>(f, "grd");
    ASSERT_NE(table, nullptr);
    auto cellCentre = [&](int row, int col) {
        return table->visualItemRect(table->item(row, col)).center();
    };
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellCentre(1, 1));
    auto* box = qobject_cast<QComboBox*>(table->indexWidget(table->model()->index(1, 1)));
    ASSERT_NE(box, nullptr) << "no drop-down in the list column's cell";
    ASSERT_EQ(box->count(), 4);
    EXPECT_EQ(box->currentText(), "<none>");
    QWidget* popup = box->view();
    ASSERT_TRUE(popup && popup->isVisible()) << "the click did not open the list";
    QTest::keyClicks(popup, "Wat");
    QTest::keyClick(popup, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(edits, std::vector<std::string>{"Water Chiller"});
    EXPECT_TRUE(g.Update());
    EXPECT_EQ(g.StoredCell(1, 1), "Water Chiller");
    EXPECT_EQ(g.StoredCell(0, 1), "<none>");
    EXPECT_EQ(table->indexWidget(table->model()->index(1, 1)), nullptr) << "the list stays open";
    // The locked column opens nothing; the typed column keeps its line editor.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellCentre(0, 2));
    EXPECT_EQ(table->indexWidget(table->model()->index(0, 2)), nullptr);
    table->setCurrentCell(0, 0);
    table->editItem(table->item(0, 0));
    EXPECT_NE(qobject_cast<QLineEdit*>(table->indexWidget(table->model()->index(0, 0))), nullptr);
}

// Tab in a list column's cell takes the entry shown and moves on to the next cell, whether
// the cell's drop-down was left closed or opened by a click (its entry typed into the open
// list); Shift+Tab moves back the same way.
TEST_F(QtViewTest, TabInAGridColumnsOpenListTakesTheEntryAndMovesToTheNextCell) {
    Form f(t.Host(), "frmChoice");
    f.Caption("Choice").ClientSize(7000, 3000);
    auto& g = f.Add<DataGrid>("grd", 60, 60, 6800, 2800).DataMode(dbgUnboundSt);
    g.AddColumn("Unit", 1200);
    g.AddColumn("Chiller", 2400).ValueItems = {"<none>", "Air Chiller", "Water Chiller"};
    g.AddColumn("Tower", 2000).ValueItems = {"<none>", "Tower 1", "Tower 2"};
    g.ApproxCount(2);
    for (long r = 0; r < 2; ++r)
        for (int c = 1; c <= 2; ++c) g.SetStoredCell(r, c, "<none>");
    f.Show();
    auto* table = WidgetOf<QTableWidget>(f, "grd");
    ASSERT_NE(table, nullptr);
    table->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(table->window()));
    const auto boxAt = [&](int row, int col) {
        return qobject_cast<QComboBox*>(table->indexWidget(table->model()->index(row, col)));
    };
    struct Case {
        const char* what;
        bool opened, back;
        int col;            // the cell typed in, on row 1
        const char* typed;  // the entry's first letters
        const char* entry;
        int nextCol;
    };
    const Case cases[] = {
        {"closed, Tab", false, false, 1, "W", "Water Chiller", 2},
        {"opened, Tab", true, false, 1, "Wat", "Water Chiller", 2},
        {"opened, Shift+Tab", true, true, 2, "Tower 2", "Tower 2", 1},
        {"closed, Shift+Tab", false, true, 2, "Tower 1", "Tower 1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.Host().AdvanceClock(5 * kTypingIntervalMs);
        if (QComboBox* open = boxAt(table->currentRow(), table->currentColumn()))
            emit table->itemDelegate()->closeEditor(open);
        table->setCurrentCell(1, c.col);
        QApplication::processEvents();
        if (c.opened) {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                              table->visualItemRect(table->item(1, c.col)).center());
        } else {
            table->editItem(table->item(1, c.col));
        }
        QComboBox* box = boxAt(1, c.col);
        ASSERT_NE(box, nullptr) << "no drop-down in the cell";
        ASSERT_EQ(box->view()->isVisible(), c.opened);
        QWidget* keys = c.opened ? static_cast<QWidget*>(box->view()) : box;
        for (const char* ch = c.typed; *ch; ++ch) {
            t.Host().AdvanceClock(50);
            QTest::keyClick(keys, *ch);
        }
        EXPECT_EQ(box->currentText().toStdString(), c.entry) << "the entry typed";
        // Shift+Tab comes as the back tab key, as a keyboard gives it.
        if (c.back)
            QTest::keyClick(keys, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(keys, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(g.CellText(1, c.col), c.entry) << "the entry taken";
        EXPECT_FALSE(box->view()->isVisible()) << "the list closes";
        EXPECT_EQ(table->currentRow(), 1);
        EXPECT_EQ(table->currentColumn(), c.nextCol) << "the cell Tab moves to";
        EXPECT_EQ(g.Col(), c.nextCol) << "the grid's current cell";
    }
}

// The same in a grid of boxes (a control array's lists and boxes standing in rows, as a
// space's walls): Tab in a row's opened list takes the entry typed and moves to the box
// beside it, Shift+Tab to the box before it.
TEST_F(QtViewTest, TabInAnOpenListOfAGridOfBoxesMovesToTheCellBeside) {
    Form f(t.Host(), "frmRows");
    f.Caption("Rows").ClientSize(5000, 1600);
    auto& names = f.AddArray<TextBox>("txtName");
    auto& lists = f.AddArray<ComboBox>("cmbExposure");
    auto& areas = f.AddArray<TextBox>("txtGrossArea");
    for (int r = 1; r <= 2; ++r) {
        const int top = 60 + (r - 1) * 330;
        names.Add(r, 60, top, 1000, 315);
        auto& c = lists.Add(r, 1100, top, 1500, 315).Style(vbComboDropDownList);
        for (const char* e : {"N", "NE", "E", "SE", "S", "SW", "W", "NW"}) c.AddItem(e);
        c.ListIndex(0);
        areas.Add(r, 2700, top, 1200, 315);
    }
    f.Show();
    auto* win = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), f));
    ASSERT_TRUE(win);
    win->FlushNow();
    ComboBox& c = lists[2];
    auto* row2 = qobject_cast<QComboBox*>(win->ViewOf(&c)->widget());
    ASSERT_TRUE(row2);
    row2->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(row2->window()));
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
        f.MoveFocus(&c);
        QApplication::processEvents();
        t.Host().AdvanceClock(5 * kTypingIntervalMs);
        row2->showPopup();
        ASSERT_TRUE(row2->view()->isVisible());
        const char* typed = back ? "SW" : "NE";
        for (const char* ch = typed; *ch; ++ch) {
            t.Host().AdvanceClock(50);
            QTest::keyClick(row2->view(), *ch);
        }
        if (back)
            QTest::keyClick(row2->view(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(row2->view(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_FALSE(row2->view()->isVisible());
        EXPECT_EQ(c.Text(), typed);
        EXPECT_EQ(f.ActiveControl(), back ? &names[2] : &areas[2]);
    }
}

// Enter in a cell being edited commits the cell and leaves the dialog open; Enter on the
// grid when no cell is being edited still presses the dialog's default button.
TEST_F(QtViewTest, EnterInAnEditedGridCellOnlyCommitsTheCell) {
    Form f(t.Host(), "frmLoop");
    f.Caption("Loop").ClientSize(6000, 3600);
    auto& g = f.Add<DataGrid>("grd", 60, 60, 5800, 2800).DataMode(dbgUnboundSt);
    g.AddColumn("Pump", 2400);
    g.AddColumn("Head", 2400);
    g.ApproxCount(2);
    for (long r = 0; r < 2; ++r) g.SetStoredCell(r, 1, "40");
    auto& ok = f.Add<CommandButton>("cmdOK", 4400, 3000, 1200, 375).Caption("OK");
    ok.Default(true);
    int pressed = 0;
    ok.OnClick.Connect([&] { ++pressed; });
    f.Show();
    auto* table = WidgetOf<QTableWidget>(f, "grd");
    ASSERT_NE(table, nullptr);
    table->setFocus();
    table->setCurrentCell(1, 1);
    QApplication::processEvents();  // the grid shows its current cell
    table->editItem(table->item(1, 1));
    auto* line = qobject_cast<QLineEdit*>(table->indexWidget(table->model()->index(1, 1)));
    ASSERT_NE(line, nullptr) << "no editor in the cell";
    line->selectAll();
    QTest::keyClicks(line, "65");
    QTest::keyClick(line, Qt::Key_Return);

    QApplication::processEvents();
    EXPECT_EQ(pressed, 0) << "Enter in the cell pressed the default button";
    EXPECT_EQ(table->indexWidget(table->model()->index(1, 1)), nullptr) << "the edit stays open";
    EXPECT_EQ(g.CellText(1, 1), "65");
    EXPECT_TRUE(g.Update());
    EXPECT_EQ(g.StoredCell(1, 1), "65");
    // No edit open: Enter is the dialog's.
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(pressed, 1);
}

// A click that puts the focus into a box of typed text selects its whole text, wherever
// in the box it lands, so that typing replaces the value shown (a click after the text
// used to leave the cursor there and typing appended to it); a click into the box that has
// the focus places the cursor. Every kind of box whose text the user types: a text box and
// the edit line of a combo (the unit box has its own test beside it).
TEST_F(QtViewTest, AFocusingClickIntoATypedBoxSelectsItsText) {
    const std::vector<TypedKind> kinds = TypedKinds({"Alabama", "Illinois"});
    for (const TypedKind& kind : kinds)
        for (const double at : {0.02, 0.5, 0.98}) {
            SCOPED_TRACE(std::string(kind.name) + " clicked at " + std::to_string(at));
            Form f(t.Host(), "frmTyped");
            f.Caption("Typed").ClientSize(4000, 1200);
            f.Add<TextBox>("txtBefore", 60, 60, 3000, 315);
            Control& box = kind.add(f, "Illinois");
            QLineEdit* edit = ShowBehindABox(f, box, kind.edit);
            ASSERT_TRUE(edit);
            const QPoint where(static_cast<int>(edit->width() * at), edit->height() / 2);
            QTest::mouseClick(edit, Qt::LeftButton, {}, where);
            QApplication::processEvents();
            ASSERT_TRUE(edit->hasFocus());
            EXPECT_EQ(edit->selectedText(), "Illinois") << "the focusing click selected nothing";
            QTest::keyClicks(edit, "Ohio");
            QApplication::processEvents();
            EXPECT_EQ(kind.text(box), "Ohio") << "typing did not replace the value";
            // Clicked again, at its start: the cursor goes where the click is.
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
            QApplication::processEvents();
            EXPECT_FALSE(edit->hasSelectedText());
            EXPECT_EQ(edit->cursorPosition(), 0);
            f.Unload();
        }
}

// A text of characters beyond ASCII ("\u00a5", "\u20ac", "\u00fc") is replaced or typed into where
// the user sees the caret: the model counts the text's bytes and the widget its characters,
// so a selection of a "\u00a5" replaced by "CHF" must leave no byte of it behind.
TEST_F(QtViewTest, TypingIntoATextOfCharactersBeyondAsciiKeepsEveryCharacterWhole) {
    const std::vector<TypedKind> kinds = TypedKinds({"$", "\xC2\xA3", "\xE2\x82\xAC", "\xC2\xA5"});
    struct Case {
        std::string before;
        Qt::Key move;  // after the focusing click that selects the whole text
        std::string typed, after;
    };
    const std::vector<Case> cases = {
        {"\xC2\xA5", Qt::Key_unknown, "CHF", "CHF"},
        {"\xE2\x82\xAC", Qt::Key_unknown, "EUR", "EUR"},
        {"\xC2\xA5", Qt::Key_End, "x", "\xC2\xA5x"},
        {"Z\xC3\xBCrich", Qt::Key_End, "x", "Z\xC3\xBCrichx"},
        {"\xC2\xA3\xE2\x82\xAC", Qt::Key_Home, "x", "x\xC2\xA3\xE2\x82\xAC"},
    };
    for (const TypedKind& kind : kinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " " + c.before + " + " + c.typed);
            Form f(t.Host(), "frmTyped");
            f.Caption("Typed").ClientSize(4000, 1200);
            f.Add<TextBox>("txtBefore", 60, 60, 3000, 315);
            Control& box = kind.add(f, c.before);
            QLineEdit* edit = ShowBehindABox(f, box, kind.edit);
            ASSERT_TRUE(edit);
            QTest::mouseClick(edit, Qt::LeftButton, {},
                              QPoint(edit->width() / 2, edit->height() / 2));
            QApplication::processEvents();
            ASSERT_TRUE(edit->hasFocus());
            if (c.move != Qt::Key_unknown) QTest::keyClick(edit, c.move);
            QTest::keyClicks(edit, QString::fromStdString(c.typed));
            QApplication::processEvents();
            EXPECT_EQ(kind.text(box), c.after);
            EXPECT_EQ(edit->text(), QString::fromStdString(c.after));
            f.Unload();
        }
}

// A notes box keeps its lines apart with "\r\n" where the widget has "\n": a key typed on a
// later line lands where the caret is, past every line break and wide character before it.
TEST_F(QtViewTest, AKeyTypedOnALaterLineOfANotesBoxLandsAtTheCaret) {
    struct Case {
        std::string before;
        int line, column;  // the caret, in the widget's characters
        std::string after;
    };
    const std::vector<Case> cases = {
        {"ab\r\ncd", 1, 2, "ab\r\ncdx"},
        {"ab\r\ncd", 1, 1, "ab\r\ncxd"},
        {"\xC2\xA5\r\n\xE2\x82\xAC\r\nz", 2, 1, "\xC2\xA5\r\n\xE2\x82\xAC\r\nzx"},
        {"\xC2\xA5\r\n\xE2\x82\xAC", 1, 1, "\xC2\xA5\r\n\xE2\x82\xACx"},
    };
    // Enter, then a letter: the line break and the letter both where the caret is.
    const std::vector<Case> entered = {
        {"abc", 0, 3, "abc\r\nx"},
        {"ab\r\ncd", 1, 1, "ab\r\nc\r\nxd"},
    };
    const auto typeAt = [&](const Case& c, bool enterFirst) {
        SCOPED_TRACE(c.before + (enterFirst ? ", Enter first" : ""));
        Form f(t.Host(), "frmNotes");
        f.Caption("Notes").ClientSize(4000, 2400);
        auto& box = f.Add<TextBox>("txtNotes", 60, 60, 3000, 1500).MultiLine(true).Text(c.before);
        f.Show();
        auto* win = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), f));
        win->FlushNow();
        auto* edit = qobject_cast<QPlainTextEdit*>(win->ViewOf(&box)->widget());
        ASSERT_TRUE(edit);
        win->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(win));
        edit->setFocus();
        QTextCursor cur = edit->textCursor();
        cur.setPosition(edit->document()->findBlockByNumber(c.line).position() + c.column);
        edit->setTextCursor(cur);
        if (enterFirst) QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_X);
        QApplication::processEvents();
        EXPECT_EQ(box.Text(), c.after);
        f.Unload();
    };
    for (const Case& c : cases) typeAt(c, false);
    for (const Case& c : entered) typeAt(c, true);
}

// A value typed into a grid cell's editor reaches the form however the user leaves the
// cell: by a click on the dialog's OK (the value is there when OK runs), a click on another
// cell, Tab, a click into a box beside the grid, or OK's access key. Each way is typed into
// every editable cell of a two-column grid in turn.
TEST_F(QtViewTest, AValueTypedInAGridCellReachesTheFormHoweverTheCellIsLeft) {
    Form f(t.Host(), "frmLeave");
    f.Caption("Leave").ClientSize(7000, 4200);
    auto& g = f.Add<DataGrid>("grd", 60, 60, 5800, 2800).DataMode(dbgUnboundSt);
    g.AddColumn("Flow", 2400);
    g.AddColumn("Head", 2400);
    g.ApproxCount(3);
    auto& box = f.Add<TextBox>("txtNote", 60, 3000, 2400, 315);
    auto& ok = f.Add<CommandButton>("cmdOK", 4400, 3000, 1200, 375).Caption("&OK");
    std::string seenByOk;
    long okRow = 0;
    int okCol = 0;
    int presses = 0;
    ok.OnClick.Connect([&] {
        ++presses;
        seenByOk = g.CellText(okRow, okCol);
    });
    f.Show();
    auto* table = WidgetOf<QTableWidget>(f, "grd");
    auto* button = WidgetOf<QPushButton>(f, "cmdOK");
    auto* line = WidgetOf<QLineEdit>(f, "txtNote");
    ASSERT_TRUE(table && button && line);
    table->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(table->window()));
    enum Leave { kOk, kOtherCell, kTab, kBox, kAccessKey };
    const std::pair<Leave, const char*> ways[] = {{kOk, "a click on OK"},
                                                  {kOtherCell, "a click on another cell"},
                                                  {kTab, "Tab"},
                                                  {kBox, "a click into a box"},
                                                  {kAccessKey, "OK's access key"}};
    int n = 0;
    for (const auto& [way, name] : ways)
        for (long row = 0; row < g.ApproxCount(); ++row)
            for (int col = 0; col < g.ColumnCount(); ++col) {
                SCOPED_TRACE(std::string(name) + ", cell " + std::to_string(row) + "," +
                             std::to_string(col));
                const std::string typed = std::to_string(100 + ++n);
                table->setFocus();
                table->setCurrentCell(static_cast<int>(row), col);
                QApplication::processEvents();
                table->editItem(table->item(static_cast<int>(row), col));
                auto* editor = qobject_cast<QLineEdit*>(
                    table->indexWidget(table->model()->index(static_cast<int>(row), col)));
                ASSERT_NE(editor, nullptr) << "no editor in the cell";
                editor->selectAll();
                QTest::keyClicks(editor, QString::fromStdString(typed));
                seenByOk.clear();
                presses = 0;
                okRow = row;
                okCol = col;
                switch (way) {
                    case kOk:
                        QTest::mouseClick(button, Qt::LeftButton);
                        break;
                    case kOtherCell: {
                        const int other = static_cast<int>((row + 1) % g.ApproxCount());
                        const QRect r = table->visualItemRect(table->item(other, col));
                        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, r.center());
                        break;
                    }
                    case kTab:
                        QTest::keyClick(editor, Qt::Key_Tab);
                        break;
                    case kBox:
                        QTest::mouseClick(line, Qt::LeftButton);
                        break;
                    case kAccessKey:
                        QTest::keyClick(editor, Qt::Key_O, Qt::AltModifier);
                        break;
                }
                // A button pressed by its shortcut clicks a moment later: its click awaited.
                if (way == kAccessKey) (void)QTest::qWaitFor([&] { return presses > 0; }, 10000);
                QApplication::processEvents();
                EXPECT_EQ(g.CellText(row, col), typed);
                if (way == kOk || way == kAccessKey) {
                    EXPECT_EQ(presses, 1) << "OK pressed once";
                    EXPECT_EQ(seenByOk, typed) << "when OK ran";
                }
                ASSERT_TRUE(g.Update());
                EXPECT_EQ(g.StoredCell(row, col), typed);
            }
    (void)box;
}

// An entry taken from the list of a combo that also takes typing is a Click, as the
// classic combo reports it: no Change runs before it (a handler of typed text would take
// the entry's text for typing); typing still raises Change.
// A drop-down list opened by a click takes typing as it does closed: the name typed is that
// entry, highlighted in the open list; Tab then closes the list, takes the entry with one
// Click and moves on, and the next keys go where the focus went.
TEST_F(QtViewTest, ANameTypedIntoAnOpenDropDownIsThatEntryAndTabMovesOn) {
    Form f(t.Host(), "frmPick");
    f.Caption("Pick").ClientSize(4000, 1400);
    auto& c = f.Add<ComboBox>("cmbExposure", 60, 60, 3000, 315, vbComboDropDownList);
    auto& next = f.Add<TextBox>("txtNext", 60, 600, 3000, 285);
    for (const char* e : {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE", "S", "SSW", "SW", "WSW",
                          "W", "WNW", "NW", "NNW"})
        c.AddItem(e);
    c.ListIndex(0);
    std::vector<int> clicks;
    c.OnClick.Connect([&] { clicks.push_back(c.ListIndex()); });
    f.Show();
    auto* box = WidgetOf<QComboBox>(f, "cmbExposure");
    ASSERT_TRUE(box);
    box->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
    f.MoveFocus(&c);
    QApplication::processEvents();
    for (const char* name : {"S", "E", "W", "N", "SSE"}) {
        SCOPED_TRACE(name);
        t.Host().AdvanceClock(5 * kTypingIntervalMs);
        box->showPopup();
        QAbstractItemView* popup = box->view();
        ASSERT_TRUE(popup && popup->isVisible());
        for (const char* ch = name; *ch; ++ch) {
            t.Host().AdvanceClock(50);
            QTest::keyClick(popup, *ch);
        }
        EXPECT_EQ(c.Text(), name);
        EXPECT_EQ(popup->currentIndex().row(), c.FindExact(name)) << "the open list's highlight";
        QTest::keyClick(popup, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(c.Text(), name);
    }
    // Typed into the open list, then Tab.
    clicks.clear();
    box->showPopup();
    t.Host().AdvanceClock(5 * kTypingIntervalMs);
    QTest::keyClick(box->view(), 'N');
    QTest::keyClick(box->view(), 'E');
    QTest::keyClick(box->view(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_FALSE(box->view()->isVisible()) << "Tab closes the open list";
    EXPECT_EQ(f.ActiveControl(), &next);
    EXPECT_EQ(c.Text(), "NE");
    EXPECT_EQ(clicks, std::vector<int>{2});
    auto* edit = WidgetOf<QLineEdit>(f, "txtNext");
    ASSERT_TRUE(edit);
    // The window's keys, once it is active again, go to the box after the list.
    EXPECT_EQ(edit->window()->focusWidget(), edit);
    QTest::keyClicks(edit->window()->focusWidget(), "abc");
    EXPECT_EQ(next.Text(), "abc") << "the next words go where the focus went";
}

// A name typed into a list is that entry, whatever kind the list is and however it holds
// the keys: a list box, a drop-down list closed or opened by a click, an editable list closed
// or opened by a click. The pauses are the keys' own (200 and 600 ms between them), however
// late a busy program comes to each (the host's clock runs on five seconds a key). An opened
// editable list searches its entries: the name typed over the one shown, never added to it
// ("Zone 4Zone 1"), and Enter takes that entry with one Click and no Change; a name no entry
// bears is the list's text as typed, and Enter closes the list on it.
TEST_F(QtViewTest, ANameTypedIntoAnyListOpenOrClosedIsThatEntryByTheKeysOwnTimes) {
    enum Kind { kListBox, kDropDown, kDropDownOpen, kEditable, kEditableOpen };
    const std::vector<std::string> compass{"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                           "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    const std::vector<std::string> zones{"Zone 1", "Zone 2", "Zone 3", "Zone 4"};
    const std::vector<std::string> cities{"Atlanta-Hartsfield", "Hunter Aaf"};
    const struct Case {
        Kind kind;
        const std::vector<std::string>* entries;
        int shown;
        const char* typed;
        int want;  // the entry the list then shows, -1 for the text as typed
    } cases[] = {
        {kListBox, &compass, 0, "NE", 2},
        {kListBox, &compass, 0, "SSW", 9},
        {kDropDown, &compass, 0, "NE", 2},
        {kDropDownOpen, &compass, 0, "NE", 2},
        {kDropDownOpen, &compass, 4, "WNW", 13},
        {kEditable, &zones, 3, "Zone 1", 0},
        {kEditableOpen, &zones, 3, "Zone 1", 0},
        {kEditableOpen, &zones, 0, "Zone 4", 3},
        {kEditableOpen, &cities, 1, "Atlanta-Hartsfield", 0},
        {kEditableOpen, &cities, 0, "Hunter Aaf", 1},
        {kEditableOpen, &zones, 3, "Lobby", -1},
    };
    std::uint64_t ms = 1000000;
    // The host's clock, as a busy program reads it when it comes to a key.
    std::int64_t now = 0;
    t.Host().SetClock([&now] { return now; });
    for (const Case& c : cases)
        for (const int gap : {200, 600}) {
            SCOPED_TRACE(std::string(c.typed) + " into list kind " + std::to_string(c.kind) +
                         " at " + std::to_string(gap) + " ms");
            Form f(t.Host(), "frmTyped");
            f.Caption("Typed").ClientSize(4000, 3000);
            ListBox* box = nullptr;
            ComboBox* combo = nullptr;
            if (c.kind == kListBox)
                box = &f.Add<ListBox>("lstTyped", 60, 60, 3000, 2000);
            else
                combo = &f.Add<ComboBox>("cmbTyped", 60, 60, 3000, 315,
                                         c.kind == kEditable || c.kind == kEditableOpen
                                             ? vbComboDropDown
                                             : vbComboDropDownList);
            for (const std::string& e : *c.entries)
                if (box)
                    box->AddItem(e);
                else
                    combo->AddItem(e);
            if (box)
                box->ListIndex(c.shown);
            else
                combo->ListIndex(c.shown);
            std::vector<std::string> clicks, changes;
            Control& list = box ? static_cast<Control&>(*box) : *combo;
            list.OnClick.Connect([&] { clicks.push_back(box ? box->Text() : combo->Text()); });
            if (combo) combo->OnChange.Connect([&] { changes.push_back(combo->Text()); });
            f.Show();
            auto* win = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), f));
            ASSERT_TRUE(win);
            win->FlushNow();
            QWidget* w = win->ViewOf(&list)->widget();
            w->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
            f.MoveFocus(&list);
            win->FlushNow();
            auto* qcombo = qobject_cast<QComboBox*>(w);
            if (c.kind == kEditable) qcombo->lineEdit()->selectAll();  // as a click into it
            const bool open = c.kind == kDropDownOpen || c.kind == kEditableOpen;
            if (open) {
                qcombo->showPopup();
                ASSERT_TRUE(qcombo->view()->isVisible());
            }
            clicks.clear();
            ms += 10 * kTypingIntervalMs;  // a pause: a new search
            for (std::size_t k = 0; c.typed[k]; ++k) {
                now += 5000;  // the program came late to the key
                forms::qt::testing::KeyAt(ms += static_cast<std::uint64_t>(gap), c.typed[k]);
            }
            win->FlushNow();
            const std::string want = c.want >= 0 ? (*c.entries)[c.want] : c.typed;
            EXPECT_EQ(box ? box->ListIndex() : combo->ListIndex(), c.want);
            EXPECT_EQ(box ? box->Text() : combo->Text(), want);
            if (open)
                EXPECT_EQ(qcombo->view()->currentIndex().row(), c.want)
                    << "the open list's highlight";
            // A closed editable list is typed into as a box of text is (a Change a key).
            if (c.want >= 0 && c.kind != kEditable)
                EXPECT_EQ(changes, std::vector<std::string>{}) << "an entry typed is no text";
            else if (c.want < 0)
                EXPECT_EQ(changes.back(), c.typed) << "the text typed, as typed";
            // Enter takes what the name typed found (one Click), the list closed.
            if (open) {
                forms::qt::testing::KeyAt(ms += 100, 0, Qt::Key_Return);
                win->FlushNow();
                EXPECT_FALSE(qcombo->view()->isVisible()) << "Enter closes the open list";
                EXPECT_EQ(combo->ListIndex(), c.want);
                EXPECT_EQ(combo->Text(), want);
                EXPECT_EQ(clicks, c.want >= 0 ? std::vector<std::string>{want}
                                              : std::vector<std::string>{});
            }
            for (int k = 0; box && k < box->ListCount(); ++k)
                EXPECT_EQ(box->List(k), (*c.entries)[k]);
            for (int k = 0; combo && k < combo->ListCount(); ++k)
                EXPECT_EQ(combo->List(k), (*c.entries)[k]);
            f.Unload();
        }
    t.Host().SetClock({});
}

// A list opened over the pointer: the row under a pointer that stays still does not take the
// highlight from the entry the name typed found (the toolkit moves it at any move event), so
// Enter takes the typed entry; a pointer that really moves leads the highlight again.
TEST_F(QtViewTest, APointerLeftOverTheOpenListLeavesEnterToTheNameTyped) {
    Form f(t.Host(), "frmPointer");
    f.Caption("Pointer").ClientSize(4000, 1400);
    auto& c = f.Add<ComboBox>("cmbFuel", 60, 60, 3000, 315, vbComboDropDownList);
    for (const char* e : {"Natural Gas", "Fuel Oil", "Propane", "Electric", "Steam"}) c.AddItem(e);
    c.ListIndex(0);
    f.Show();
    auto* box = WidgetOf<QComboBox>(f, "cmbFuel");
    ASSERT_TRUE(box);
    box->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
    f.MoveFocus(&c);
    QApplication::processEvents();
    std::uint64_t ms = 5000000;
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "the pointer moved" : "the pointer still");
        c.ListIndex(0);
        box->showPopup();
        QAbstractItemView* popup = box->view();
        ASSERT_TRUE(popup && popup->isVisible());
        QWidget* rows = popup->viewport();
        // The pointer over the first row, as where the click that opened the list left it.
        const QPoint first = popup->visualRect(box->model()->index(0, 0)).center();
        auto moveTo = [&](QPoint local) {
            QCursor::setPos(rows->mapToGlobal(local));
            QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(rows->mapToGlobal(local)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(rows, &move);
            QApplication::processEvents();
        };
        moveTo(first);
        ASSERT_EQ(popup->currentIndex().row(), 0) << "the row under the pointer is highlighted";
        forms::qt::testing::TypeAt(ms += 10 * kTypingIntervalMs, "Propane", 200);
        ASSERT_EQ(popup->currentIndex().row(), 2);
        const QPoint last = popup->visualRect(box->model()->index(4, 0)).center();
        moveTo(moved ? last : first);
        EXPECT_EQ(popup->currentIndex().row(), moved ? 4 : 2);
        forms::qt::testing::KeyAt(ms += 200, 0, Qt::Key_Return);
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(c.Text(), moved ? "Steam" : "Propane");
    }
    f.Unload();
}

TEST_F(QtViewTest, AnEntryTakenFromAnEditableComboIsAClickNotTyping) {
    Form f(t.Host(), "frmPick");
    f.Caption("Pick").ClientSize(4000, 1200);
    auto& c = f.Add<ComboBox>("cmb", 60, 60, 3000, 315);
    for (const char* e : {"Profile1", "Profile2", "Profile3"}) c.AddItem(e);
    std::vector<std::string> events;
    c.OnChange.Connect([&] { events.push_back("change " + c.Text()); });
    c.OnClick.Connect([&] { events.push_back("click " + c.Text()); });
    f.Show();
    auto* box = WidgetOf<QComboBox>(f, "cmb");
    ASSERT_TRUE(box && box->isEditable() && box->lineEdit());
    box->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
    box->lineEdit()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(box->lineEdit()->hasFocus());
    box->showPopup();
    QAbstractItemView* popup = box->view();
    ASSERT_TRUE(popup && popup->isVisible());
    popup->setCurrentIndex(box->model()->index(1, 0));
    QTest::keyClick(popup, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(events, std::vector<std::string>{"click Profile2"});
    events.clear();
    box->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
    box->lineEdit()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(box->lineEdit()->hasFocus());
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), "W");
    EXPECT_EQ(events, std::vector<std::string>{"change W"});
}

TEST_F(QtViewTest, GridRowsAndColumnsSitOnTheirTwipPositionsWhateverTheFont) {
    // Labels beside a grid stand at the heading height plus n row heights (twips); the grid's
    // rows must meet them there even when its font is taller than a row, and a height or
    // width that is no whole number of pixels must not add up its rounding row after row.
    Form f(t.Host(), "frmRows");
    f.Caption("Rows").ClientSize(9000, 9000);
    Font big;
    big.Size = 14.0;  // 19 px: taller than a 15 px row or heading
    const struct {
        const char* name;
        int rowTwips, headTwips, colTwips;
    } cases[] = {{"grdWhole", 225, 225, 852}, {"grdFraction", 250, 285, 700}};
    for (const auto& c : cases) {
        auto& g = f.Add<DataGrid>(c.name, 60, 60, 4000, 8000).DataMode(dbgUnboundSt);
        g.SetFont(big);
        g.RowHeight(c.rowTwips).HeaderHeight(c.headTwips);
        for (int k = 0; k < 3; ++k) g.AddColumn("Column " + std::to_string(k), c.colTwips);
        g.ApproxCount(24);
    }
    f.Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* table = WidgetOf<QTableWidget>(f, c.name);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->horizontalHeader()->height(), c.headTwips / 15);
        for (int n = 0; n <= 24; ++n) {
            // Row n's top edge (the bottom edge of the last row for n = 24) in pixels.
            const int top = n < 24 ? table->verticalHeader()->sectionPosition(n)
                                   : table->verticalHeader()->length();
            EXPECT_EQ(top, n * c.rowTwips / 15) << n;
        }
        for (int k = 0; k <= 3; ++k) {
            const int left = k < 3 ? table->horizontalHeader()->sectionPosition(k)
                                   : table->horizontalHeader()->length();
            EXPECT_EQ(left, k * c.colTwips / 15) << k;
        }
    }
    // The plain grid, with the same font and a row height of no whole number of pixels.
    Form p(t.Host(), "frmPlain");
    p.Caption("Plain").ClientSize(6000, 9000);
    auto& plain = p.Add<Grid>("grdPlain", 60, 60, 5000, 8000);
    plain.SetFont(big);
    plain.Rows(24).Cols(3);
    for (int r = 0; r < 24; ++r) plain.SetRowHeight(r, 250);
    for (int k = 0; k < 3; ++k) plain.SetColWidth(k, 700);
    p.Show();
    auto* table = WidgetOf<QTableWidget>(p, "grdPlain");
    ASSERT_TRUE(table);
    for (int n = 0; n <= 24; ++n) {
        const int top = n < 24 ? table->verticalHeader()->sectionPosition(n)
                               : table->verticalHeader()->length();
        EXPECT_EQ(top, n * 250 / 15) << n;
    }
    EXPECT_EQ(table->horizontalHeader()->length(), 3 * 700 / 15);
}

TEST_F(QtViewTest, ClicksOnRowsReachTheModelWithTheirPoint) {
    Form f(t.Host(), "frmHits");
    f.Caption("Hits").ClientSize(9000, 4000);
    auto& tv = f.Add<TreeView>("tvw", 60, 60, 3000, 3800);
    tv.AddRoot("P", "Project");
    for (const char* k : {"S", "W", "R"}) tv.AddChild("P", k, k);
    tv.Item("P").SetExpanded(true);
    tv.SetSelectedItem(&tv.Item("P"));
    auto& lv = f.Add<ListView>("lvw", 3200, 60, 5600, 3800).View(lvwReport);
    lv.AddColumn("n", "Name", 3000);
    for (const char* k : {"A", "B", "C"}) lv.Add(k, k);
    // What a main window's mouse-up handler sees: the button and the item at the point.
    std::vector<std::string> seen;
    tv.OnMouseUp.Connect([&](int b, int, float x, float y) {
        Node* n = tv.HitTest(x, y);
        seen.push_back("tree " + std::to_string(b) + " " + (n ? n->Key() : "-"));
    });
    lv.OnMouseUp.Connect([&](int b, int, float x, float y) {
        ListItem* i = lv.HitTest(x, y);
        seen.push_back("list " + std::to_string(b) + " " + (i ? i->Key() : "-"));
    });
    f.Show();
    auto* tree = WidgetOf<QTreeWidget>(f, "tvw");
    ASSERT_TRUE(tree);
    auto* win = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), f));
    auto* report =
        qobject_cast<QTreeWidget*>(win->ViewOf(&lv)->widget()->findChild<QTreeWidget*>());
    ASSERT_TRUE(report);
    QTreeWidgetItem* w = tree->topLevelItem(0)->child(1);
    ASSERT_EQ(w->text(0), "W");
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(w).center());
    QTest::mouseClick(report->viewport(), Qt::RightButton, {},
                      report->visualItemRect(report->topLevelItem(2)).center());
    QTest::mouseClick(report->viewport(), Qt::LeftButton, {},
                      QPoint(5, report->viewport()->height() - 3));
    EXPECT_EQ(seen, (std::vector<std::string>{"tree 2 W", "list 2 C", "list 1 -"}));
    EXPECT_EQ(tv.SelectedItem()->Key(), "P") << "the model's selection is not what told the row";
    // Hidden, the model's own layout answers.
    f.Hide();
    EXPECT_EQ(tv.HitTest(100, TreeView::kRowHeight * 2.5f), &tv.Item("W"));
}

// A quick double click on a sub-folder of a folder list opens it: the first click's
// selection leaves the rows in place for the second click to land on.
TEST_F(QtViewTest, AQuickDoubleClickOpensAFolderOfTheFolderList) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("forms_qt_dirs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Alpha");
    std::filesystem::create_directories(root / "Beta");
    Form f(t.Host(), "frmDirs");
    f.Caption("Folders").ClientSize(5000, 4000);
    auto& dir = f.Add<DirListBox>("dirFolder", 60, 60, 4800, 3800);
    dir.Path(root.string());
    f.Show();
    auto* list = WidgetOf<QListWidget>(f, "dirFolder");
    ASSERT_TRUE(list);
    const QList<QListWidgetItem*> beta = list->findItems("Beta", Qt::MatchEndsWith);
    ASSERT_EQ(beta.size(), 1);
    const QPoint at = list->visualItemRect(beta[0]).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    auto* win = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), f));
    win->FlushNow();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_EQ(std::filesystem::path(dir.Path()).filename(), "Beta")
        << "the double click did not open the folder: " << dir.Path();
    f.Unload();
    std::filesystem::remove_all(root);
}

// A form disabled while another window holds the program (the main window under an
// editor) takes no input: a click or a key on its tree neither highlights another row nor
// reaches the model, and the widgets are not greyed. Enabled again, the same click works.
TEST_F(QtViewTest, ADisabledFormsWidgetsTakeNoClicksOrKeys) {
    Form f(t.Host(), "frmHeld");
    f.Caption("Held").ClientSize(9000, 4000);
    auto& tv = f.Add<TreeView>("tvw", 60, 60, 3000, 3800);
    tv.AddRoot("P", "Project");
    for (const char* k : {"S", "W", "R"}) tv.AddChild("P", k, k);
    tv.Item("P").SetExpanded(true);
    tv.SetSelectedItem(&tv.Item("P"));
    std::vector<std::string> clicked;
    tv.OnNodeClick.Connect([&](Node& n) { clicked.push_back(n.Key()); });
    f.Show();
    auto* tree = WidgetOf<QTreeWidget>(f, "tvw");
    ASSERT_TRUE(tree);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    QTreeWidgetItem* w = root->child(1);
    ASSERT_EQ(w->text(0), "W");
    auto highlighted = [&] {
        std::vector<std::string> out;
        for (QTreeWidgetItem* i : tree->selectedItems()) out.push_back(i->text(0).toStdString());
        return out;
    };
    // The editor that holds the window: a press on the held window brings it forward.
    Form editor(t.Host(), "frmHolder");
    editor.Caption("Holder").ClientSize(3000, 1500);
    editor.Show(vbModeless, &f);
    f.SetEnabled(false);
    auto* win = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), f));
    auto* editorWin = qt::WindowOf(t.Host(), editor);
    win->FlushNow();
    auto activeIs = [](QWidget* want) {
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == want; }, 10000);
    };
    win->activateWindow();
    ASSERT_TRUE(activeIs(win));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(w).center());
    EXPECT_TRUE(activeIs(editorWin)) << "the press did not bring the holding window forward";
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(w).center());
    QTest::keyClick(tree, Qt::Key_Down);
    QCoreApplication::processEvents();
    win->FlushNow();
    EXPECT_EQ(highlighted(), std::vector<std::string>{"Project"}) << "a refused click highlighted";
    EXPECT_EQ(tree->currentItem(), root);
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(tv.SelectedItem(), &tv.Item("P"));
    EXPECT_TRUE(tree->isEnabled()) << "the held window is greyed";
    f.SetEnabled(true);
    win->FlushNow();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(w).center());
    EXPECT_EQ(highlighted(), std::vector<std::string>{"W"});
    EXPECT_EQ(clicked, std::vector<std::string>{"W"});
    EXPECT_EQ(tv.SelectedItem(), &tv.Item("W"));
    editor.Unload();
    f.Unload();
}

// A right click on a row selects it before the mouse-up handler asks which row is
// selected, as the common control does (a main window's pop-up menu describes the selected
// row; the new-item row left selected by an earlier refill gave a menu of nothing); a right
// click on a row of a multiple selection keeps the selection.
TEST_F(QtViewTest, ARightClickSelectsTheRowUnderIt) {
    Form f(t.Host(), "frmRight");
    f.Caption("Right").ClientSize(9000, 4000);
    auto& lv = f.Add<ListView>("lvw", 60, 60, 5600, 3800).View(lvwReport).MultiSelect(true);
    lv.AddColumn("n", "Name", 3000);
    for (const char* k : {"New", "A", "B"}) lv.Add(k, k);
    lv.SetSelectedItem(&lv.Item("New"));
    std::vector<std::string> selectedAtMouseUp;
    lv.OnMouseUp.Connect([&](int, int, float, float) {
        std::string keys;
        for (const auto& i : lv.Items())
            if (i->Selected()) keys += i->Key() + " ";
        selectedAtMouseUp.push_back(keys);
    });
    f.Show();
    auto* win = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), f));
    win->FlushNow();
    auto* report =
        qobject_cast<QTreeWidget*>(win->ViewOf(&lv)->widget()->findChild<QTreeWidget*>());
    ASSERT_TRUE(report);
    auto rowAt = [&](int r) { return report->visualItemRect(report->topLevelItem(r)).center(); };
    QTest::mouseClick(report->viewport(), Qt::RightButton, {}, rowAt(2));
    EXPECT_EQ(lv.SelectedItem(), &lv.Item("B"));
    win->FlushNow();
    lv.Item("A").SetSelected(true);
    win->FlushNow();
    QTest::mouseClick(report->viewport(), Qt::RightButton, {}, rowAt(1));
    EXPECT_EQ(selectedAtMouseUp, (std::vector<std::string>{"B ", "A B "}));
    f.Unload();
}

// The keys that extend the selection of a list of several choices (Shift with an arrow,
// Home, End) select in the model the rows the widget shows selected: a main window's
// report or delete of the rows selected read one row of the two shown highlighted after a
// click on the lower row and Shift+Up. A plain arrow key anchors the next Shift+arrow where
// it lands; Ctrl+arrow keeps the selection; Shift+Tab into the list selects nothing more.
TEST_F(QtViewTest, ShiftWithTheArrowKeysSelectsTheRowsTheListShows) {
    struct Case {
        const char* name;
        int clickRow;
        std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
        std::string selected;
    };
    const std::vector<Case> cases = {
        {"Shift+Up from the lower row", 2, {{Qt::Key_Up, Qt::ShiftModifier}}, "A B "},
        {"Shift+Down from the upper row", 1, {{Qt::Key_Down, Qt::ShiftModifier}}, "A B "},
        {"Shift+End", 1, {{Qt::Key_End, Qt::ShiftModifier}}, "A B C "},
        {"Shift+Home", 2, {{Qt::Key_Home, Qt::ShiftModifier}}, "New A B "},
        {"Shift+Up twice, then Shift+Down back",
         3,
         {{Qt::Key_Up, Qt::ShiftModifier},
          {Qt::Key_Up, Qt::ShiftModifier},
          {Qt::Key_Down, Qt::ShiftModifier}},
         "B C "},
        {"a plain Down anchors there",
         0,
         {{Qt::Key_Down, {}}, {Qt::Key_Down, Qt::ShiftModifier}},
         "A B "},
        {"Ctrl+Down keeps the selection", 1, {{Qt::Key_Down, Qt::ControlModifier}}, "A "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form f(t.Host(), "frmKeys");
        f.Caption("Keys").ClientSize(9000, 4000);
        auto& lv = f.Add<ListView>("lvw", 60, 60, 5600, 3800).View(lvwReport).MultiSelect(true);
        lv.AddColumn("n", "Name", 3000);
        for (const char* k : {"New", "A", "B", "C"}) lv.Add(k, k);
        int clicks = 0;
        lv.OnItemClick.Connect([&](ListItem&) { ++clicks; });
        f.Show();
        auto* win = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), f));
        win->FlushNow();
        auto* report =
            qobject_cast<QTreeWidget*>(win->ViewOf(&lv)->widget()->findChild<QTreeWidget*>());
        ASSERT_TRUE(report);
        QTest::mouseClick(report->viewport(), Qt::LeftButton, {},
                          report->visualItemRect(report->topLevelItem(c.clickRow)).center());
        win->FlushNow();
        for (const auto& [key, mods] : c.keys) {
            QTest::keyClick(report, static_cast<Qt::Key>(key), mods);
            win->FlushNow();
        }
        std::string selected, shown;
        for (const auto& i : lv.Items())
            if (i->Selected()) selected += i->Key() + " ";
        for (int r = 0; r < report->topLevelItemCount(); ++r)
            if (report->topLevelItem(r)->isSelected())
                shown += report->topLevelItem(r)->text(0).toStdString() + " ";
        EXPECT_EQ(selected, c.selected) << "the model";
        EXPECT_EQ(shown, c.selected) << "the widget";
        EXPECT_EQ(clicks, 1) << "the keys raise no click";
        f.Unload();
    }
}

// The rows of a list are rebuilt when its window next refreshes. Until then a row may stand
// for an item the model has dropped (the main window refills its list on a click in the
// tree): a click on such a row, and the focus it brings, reach no item rather than a freed one.
TEST_F(QtViewTest, RowsOfARefilledListReachNoDroppedItem) {
    Form f(t.Host(), "frmRefill");
    f.Caption("Refill").ClientSize(9000, 4000);
    auto& tv = f.Add<TreeView>("tvw", 60, 60, 3000, 3800);
    tv.AddRoot("P", "Project");
    auto& lv = f.Add<ListView>("lvw", 3200, 60, 5600, 3800).View(lvwReport);
    lv.AddColumn("n", "Name", 3000);
    for (const char* k : {"A", "B", "C"}) lv.Add(k, k);
    std::vector<std::string> clicked;
    lv.OnItemClick.Connect([&](ListItem& i) { clicked.push_back(i.Key()); });
    f.Show();
    auto* win = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), f));
    win->FlushNow();
    auto* report =
        qobject_cast<QTreeWidget*>(win->ViewOf(&lv)->widget()->findChild<QTreeWidget*>());
    ASSERT_TRUE(report);
    ASSERT_EQ(report->topLevelItemCount(), 3);
    const QPoint second = report->visualItemRect(report->topLevelItem(1)).center();
    lv.Clear();
    for (const char* k : {"X", "Y"}) lv.Add(k, k);
    ASSERT_EQ(report->topLevelItemCount(), 3) << "the rows wait for the refresh";
    QTest::mouseClick(report->viewport(), Qt::LeftButton, {}, second);
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(lv.SelectedItem(), nullptr);
    win->FlushNow();
    ASSERT_EQ(report->topLevelItemCount(), 2);
    QTest::mouseClick(report->viewport(), Qt::LeftButton, {},
                      report->visualItemRect(report->topLevelItem(1)).center());
    EXPECT_EQ(clicked, std::vector<std::string>{"Y"});
    EXPECT_EQ(lv.SelectedItem(), &lv.Item("Y"));
    // The tree's rows alike.
    std::vector<std::string> nodes;
    tv.OnNodeClick.Connect([&](Node& n) { nodes.push_back(n.Key()); });
    auto* tree = WidgetOf<QTreeWidget>(f, "tvw");
    ASSERT_TRUE(tree);
    const QPoint root = tree->visualItemRect(tree->topLevelItem(0)).center();
    tv.Clear();
    tv.AddRoot("Q", "Other");
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, root);
    EXPECT_TRUE(nodes.empty());
    win->FlushNow();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(tree->topLevelItem(0)).center());
    EXPECT_EQ(nodes, std::vector<std::string>{"Q"});
}

// A custom control with its own view, registered the way later controls are added.
class UnitLabel : public ControlT<UnitLabel, UserControl> {
  public:
    using ControlT::ControlT;
    const char* TypeName() const override { return "TestUnitLabel"; }
    std::string text = "0.0 ft";
    void SetText(std::string t) {
        text = std::move(t);
        ContentChanged();
    }
};

class UnitLabelView : public qt::ControlView {
  public:
    UnitLabelView(Control& c, QWidget* p, qt::QtFormWindow& w)
        : ControlView(c, w), label_(new QLabel(p)) {
        SetWidget(label_);
    }
    void SyncContent() override {
        label_->setText(QString::fromStdString(static_cast<UnitLabel&>(control()).text));
    }

  private:
    QLabel* label_;
};

TEST_F(QtViewTest, TabbedMainWindowWithBarsMenusAndACustomControl) {
    qt::RegisterView("TestUnitLabel", [](Control& c, QWidget* p, qt::QtFormWindow& w) {
        return std::make_unique<UnitLabelView>(c, p, w);
    });
    Form f(t.Host(), "frmMainSample");
    f.Caption("Sample Main").ClientSize(9000, 5400);
    auto& file = f.Add<Menu>("mnuFile", 0, 0, 0, 0).Caption("&File");
    auto& exitItem = f.Add<Menu>("mnuFileExit", 0, 0, 0, 0).Caption("E&xit").In(file);
    f.Add<Menu>("mnuView", 0, 0, 0, 0).Caption("&View");
    int exits = 0;
    exitItem.OnClick.Connect([&] { ++exits; });
    auto& tb = f.Add<Toolbar>("tbrMain", 0, 0, 0, 420).Align(vbAlignTop);
    tb.AddButton("new", "New");
    tb.AddButton("open", "Open");
    auto& sb = f.Add<StatusBar>("sbrMain", 0, 0, 0, 330).Align(vbAlignBottom);
    sb.AddPanel("msg", "Ready").AutoSize = sbrSpring;
    auto& tabs = f.Add<TabbedDialog>("SSTab1", 120, 540, 8700, 4200, 2);
    tabs.TabCaption(0, "&General").TabCaption(1, "&Walls");
    auto& name = f.Add<TextBox>("txtName", 240, 600, 3000, 285).In(tabs, 0);
    auto& lv = f.Add<ListView>("lvwWalls", 240, 600, 6000, 2500).View(lvwReport).In(tabs, 1);
    lv.AddColumn("n", "Wall", 3000);
    lv.AddColumn("u", "U-value", 1500, lvwColumnRight);
    lv.Add("w1", "North").SetSubItems(1, "0.080");
    f.Add<ProgressBar>("prgCalc", 240, 3300, 4000, 240).In(tabs, 0).Value(40);
    auto& unit = f.Add<UnitLabel>("ulArea", 240, 1000, 2000, 285).In(tabs, 0);
    f.Show();
    t.Host().DoEvents();
    auto* win = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), f));
    ASSERT_NE(win, nullptr);
    auto* custom = WidgetOf<QLabel>(f, "ulArea");
    ASSERT_NE(custom, nullptr);
    unit.SetText("12.5 m");
    EXPECT_EQ(WidgetOf<QLabel>(f, "ulArea")->text(), "12.5 m");
    EXPECT_EQ(sb.Top(), 5400 - 330) << "the status bar sits on the bottom edge";
    auto* sbw = WidgetOf<QWidget>(f, "sbrMain");
    ASSERT_NE(sbw, nullptr);
    EXPECT_FALSE(sbw->isHidden());
    EXPECT_EQ(sbw->geometry().bottom() + 1, win->client()->height());
    // Choosing the second tab through the widget shows its controls and hides the first's.
    auto* bar = WidgetOf<QWidget>(f, "SSTab1")->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->tabText(0), "General");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(tabs.Tab(), 1);
    EXPECT_FALSE(name.IsShown());
    EXPECT_TRUE(WidgetOf<QLineEdit>(f, "txtName")->isHidden());
    EXPECT_FALSE(WidgetOf<QWidget>(f, "lvwWalls")->isHidden());
    // The menu bar mirrors the form's menus; choosing an item runs its Click.
    QList<QAction*> top = win->menuBar()->actions();
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0]->text(), "&File");
    top[0]->menu()->actions().at(0)->trigger();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(qt::SaveScreenshot(t.Host(), f, "forms_qt_main_sample.png"));
}

TEST_F(QtViewTest, KeysReachTheModelsKeyEvents) {
    Form f(t.Host(), "frmKeys");
    f.ClientSize(4000, 3000);
    auto& num = f.Add<TextBox>("txtNum", 60, 60, 2000, 285);
    num.OnKeyPress.Connect([](int& k) {
        if (k < '0' || k > '9') k = 0;
    });
    auto& cbo = f.Add<ComboBox>("cboUnit", 60, 500, 2000, 315).MaxLength(3);
    auto& lst = f.Add<ListBox>("lstA", 60, 1000, 2000, 1500);
    lst.AddItem("a");
    lst.AddItem("b");
    std::vector<int> codes;
    lst.OnKeyDown.Connect([&](int& code, int) { codes.push_back(code); });
    f.Show();
    QTest::keyClicks(WidgetOf<QLineEdit>(f, "txtNum"), "1a2b3");
    EXPECT_EQ(num.Text(), "123") << "KeyPress rejected the letters";
    QTest::keyClicks(WidgetOf<QComboBox>(f, "cboUnit"), "feet");
    EXPECT_EQ(cbo.Text(), "fee") << "the model's maximum length applies";
    EXPECT_EQ(WidgetOf<QComboBox>(f, "cboUnit")->currentText(), "fee");
    QTest::keyClick(WidgetOf<QWidget>(f, "lstA"), Qt::Key_Down);
    QTest::keyClick(WidgetOf<QWidget>(f, "lstA"), Qt::Key_F1);
    EXPECT_EQ(codes, (std::vector<int>{40, vbKeyF1}));
}

TEST_F(QtViewTest, MessageBoxServiceShowsClassicButtons) {
    auto boxes = qt::MakeQtMessageBoxService([] { return std::string("M44"); });
    struct {
        int flags;
        QMessageBox::StandardButton press;
        MsgBoxResult expect;
    } cases[] = {
        {vbYesNo | vbQuestion, QMessageBox::No, vbNo},
        {vbYesNoCancel | vbDefaultButton2, QMessageBox::Cancel, vbCancel},
        {vbRetryCancel | vbCritical, QMessageBox::Retry, vbRetry},
        {vbOKOnly, QMessageBox::Ok, vbOK},
    };
    for (auto& c : cases) {
        QString title;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            if (c.flags & vbDefaultButton2) {
                EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            }
            box->button(c.press)->click();
        });
        EXPECT_EQ(boxes->MsgBox("Question?", c.flags), c.expect);
        EXPECT_EQ(title, "M44") << "an empty title is the application's";
    }
}

TEST_F(QtViewTest, ClassicFontsShowInTheirInstalledStandIns) {
    struct Case {
        const char* declared;
        double points;
        bool bold;
        const char* family;  // the installed stand-in
        int pixels;          // at 96 pixels per inch
    };
    const bool tahoma = QFontDatabase::hasFamily("Tahoma");
    // The dialog font's stand-in is drawn a little smaller, to the widths of the original.
    const int dialogPixels = tahoma ? 10 : 11;
    for (const Case& c :
         {Case{"MS Sans Serif", 8.25, false, tahoma ? "Tahoma" : "Liberation Sans", dialogPixels},
          {"", 8.25, false, tahoma ? "Tahoma" : "Liberation Sans", dialogPixels},
          {"Arial", 10, true, "Liberation Sans", 13},
          {"Times New Roman", 15, true, "Liberation Serif", 20},
          {"Courier New", 9, false, "Liberation Mono", 12}}) {
        SCOPED_TRACE(c.declared);
        Font f;
        f.Name = c.declared;
        f.Size = c.points;
        f.Bold = c.bold;
        const QFont q = qt::ToQFont(f);
        EXPECT_EQ(QFontInfo(q).family(), c.family) << "the font actually used";
        EXPECT_EQ(q.pixelSize(), c.pixels);
        EXPECT_EQ(q.bold(), c.bold);
    }
    EXPECT_TRUE(tahoma) << "the classic dialog font's stand-in (fonts-wine) is not installed";
}

// The classic runtime draws a control declared earlier above one declared later: buttons
// declared before a form-sized panel stay visible on it.
TEST_F(QtViewTest, ControlsDeclaredFirstAreDrawnOnTop) {
    struct Panelled : Form {
        explicit Panelled(UiHost& h) : Form(h, "frmPanelled") {
            Caption("Panelled").ClientSize(3000, 1500);
            Add<CommandButton>("cmdOK", 1500, 900, 1200, 375).Caption("OK");
            Add<Label>("lblNote", 120, 120, 2000, 255).Caption("Note");
            Add<Panel3D>("pnlBase", 0, 0, 3000, 1500);
        }
    } f(t.Host());
    f.Show();
    auto* win = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), f));
    ASSERT_NE(win, nullptr);
    win->FlushNow();
    QWidget* ok = WidgetOf<QPushButton>(f, "cmdOK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(win->client()->childAt(ok->geometry().center()), ok)
        << "the button lies beneath the panel";
    QWidget* note = WidgetOf<QLabel>(f, "lblNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(win->client()->childAt(note->geometry().center()), note);
    f.Unload();
}

// A message box raised while a modal dialog is closing belongs to a window that is still
// shown, and appears at once.
TEST_F(QtViewTest, AMessageBoxRaisedAsADialogClosesIsShownAtOnce) {
    struct Dialog : Form {
        explicit Dialog(UiHost& h) : Form(h, "frmClosing") {
            Caption("Closing").ClientSize(3000, 1500);
            Add<CommandButton>("cmdOK", 1500, 900, 1200, 375).Caption("OK");
        }
    } owner(t.Host()), dlg(t.Host());
    owner.Show();
    auto boxes = qt::MakeQtMessageBoxService([] { return std::string("M44"); });
    bool visible = false, ownerShown = false;
    QTimer::singleShot(0, [&] {
        dlg.Hide();  // the dialog closes; a box follows while its loop unwinds
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            visible = box->isVisible();
            ownerShown = box->parentWidget() && box->parentWidget()->isVisible();
            box->button(QMessageBox::Ok)->click();
        });
        boxes->MsgBox("Unrecognized database format", vbOKOnly);
    });
    dlg.Show(vbModal, &owner);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(ownerShown) << "the box belongs to a hidden window";
    owner.Unload();
}

// The list with multipliers as a table: entries, clicks, in-place edits (refused values
// shown back), one value for all, and the red marks reach the widgets.
TEST_F(QtViewTest, MultiplierListTableFeedsTheModel) {
    Form f(t.Host(), "frmZones");
    f.Caption("Zones").ClientSize(5000, 4000);
    auto& l = f.Add<MultiplierList>("ZoneList1", 120, 120, 4600, 3600).Caption("Space");
    std::vector<std::pair<long, int>> changes;
    int clicks = 0;
    l.OnMultiplierChange.Connect([&](long k, int n) { changes.emplace_back(k, n); });
    l.OnClick.Connect([&] { ++clicks; });
    for (const char* s : {"Office 101", "Office 102", "Corridor"}) l.AddItem(s);
    l.SetMultiplier(3, 4);
    f.Show();
    auto* frame = WidgetOf<QFrame>(f, "ZoneList1");
    ASSERT_NE(frame, nullptr);
    auto* table = frame->findChild<QTableWidget*>("entries");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Space");
    EXPECT_EQ(table->item(2, 0)->text(), "Corridor");
    EXPECT_EQ(table->item(2, 1)->text(), "4");
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(1, 0)).center());
    EXPECT_TRUE(l.Selected(2));
    EXPECT_EQ(clicks, 1);
    table->item(0, 1)->setText("6");  // what the cell's editor does when a user types
    EXPECT_EQ(l.Multiplier(1), 6);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(1L, 1));
    table->item(0, 1)->setText("0");
    EXPECT_EQ(l.Multiplier(1), 6);
    EXPECT_EQ(table->item(0, 1)->text(), "6") << "a refused value shows the kept one";
    frame->findChild<QLineEdit*>("allValue")->setText("2");
    frame->findChild<QPushButton*>("setAll")->click();
    EXPECT_EQ(changes.back(), std::make_pair(-1L, 3));
    EXPECT_EQ(table->item(2, 1)->text(), "2");
    l.SetListBackColor(vbRed);
    l.SetFrameBackColor(vbRed);
    frame = WidgetOf<QFrame>(f, "ZoneList1");
    EXPECT_EQ(table->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(frame->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(qt::SaveScreenshot(t.Host(), f, "forms_qt_multiplier_list.png"));
    f.Unload();
}

// Every kind of list that selects several rows, on a form of its own, with what its model
// holds selected.
struct SeveralRowsKind {
    const char* name;
    std::function<void(Form&)> add;
    std::function<std::vector<bool>(const Form&)> selected;
};
constexpr int kSeveralRows = 6;

std::vector<bool> RowsWhere(int n, const std::function<bool(int)>& one) {
    std::vector<bool> v;
    for (int i = 0; i < n; ++i) v.push_back(one(i));
    return v;
}

std::vector<SeveralRowsKind> SeveralRowsKinds() {
    constexpr int kRows = kSeveralRows;
    return {
        {"ListBox",
         [](Form& f) {
             auto& l = f.Add<ListBox>("lst", 120, 120, 4600, 3600).MultiSelect(2);
             for (int i = 0; i < kRows; ++i) l.AddItem("Space " + std::to_string(i));
         },
         [](const Form& f) {
             auto& l = static_cast<ListBox&>(*f.Find("lst"));
             return RowsWhere(kRows, [&](int i) { return l.Selected(i); });
         }},
        {"ListView (report)",
         [](Form& f) {
             auto& l = f.Add<ListView>("lst", 120, 120, 4600, 3600).MultiSelect(true);
             l.View(lvwReport);
             l.AddColumn("", "Name", 3000);
             for (int i = 0; i < kRows; ++i) l.Add("K" + std::to_string(i), "Item");
         },
         [](const Form& f) {
             auto& l = static_cast<ListView&>(*f.Find("lst"));
             return RowsWhere(kRows, [&](int i) { return l.Items()[i]->Selected(); });
         }},
        {"ListView (list)",
         [](Form& f) {
             auto& l = f.Add<ListView>("lst", 120, 120, 4600, 3600).MultiSelect(true);
             l.View(lvwList);
             for (int i = 0; i < kRows; ++i) l.Add("K" + std::to_string(i), "Item");
         },
         [](const Form& f) {
             auto& l = static_cast<ListView&>(*f.Find("lst"));
             return RowsWhere(kRows, [&](int i) { return l.Items()[i]->Selected(); });
         }},
        {"MultiplierList",
         [](Form& f) {
             auto& l = f.Add<MultiplierList>("lst", 120, 120, 4600, 3600);
             for (int i = 0; i < kRows; ++i) l.AddItem("Space " + std::to_string(i));
         },
         [](const Form& f) {
             auto& l = static_cast<MultiplierList&>(*f.Find("lst"));
             return RowsWhere(kRows, [&](int i) { return l.Selected(i + 1); });
         }},
    };
}

// The list's own widget of rows.
QAbstractItemView* RowsWidget(qt::QtFormWindow& win, const Control& list) {
    QAbstractItemView* view = nullptr;
    for (auto* v : win.ViewOf(&list)->widget()->findChildren<QAbstractItemView*>())
        if (v->isVisible() && !qobject_cast<QHeaderView*>(v)) view = v;
    if (!view) view = qobject_cast<QAbstractItemView*>(win.ViewOf(&list)->widget());
    return view;
}

// `f` laid out by `kind` and shown, its window flushed; null when it shows no window.
template <class Host>
qt::QtFormWindow* ShowRows(Host& host, Form& f, const SeveralRowsKind& kind) {
    f.Caption("Rows").ClientSize(5000, 4000);
    kind.add(f);
    f.Show();
    auto* win = static_cast<qt::QtFormWindow*>(qt::WindowOf(host, f));
    if (win) win->FlushNow();
    return win;
}

// The rows of `view` selected on the screen.
std::vector<bool> SelectedOnScreen(QAbstractItemView& view) {
    return RowsWhere(kSeveralRows, [&](int i) {
        return view.selectionModel()->isSelected(view.model()->index(i, 0));
    });
}

// Shift+click in the widget of every list that selects several rows selects the range
// from the row clicked before, in the model and on the screen, as Ctrl+click adds a row.
TEST_F(QtViewTest, ShiftClickSelectsARangeInEveryListOfSeveralRows) {
    for (const SeveralRowsKind& kind : SeveralRowsKinds()) {
        SCOPED_TRACE(kind.name);
        Form f(t.Host(), "frmRows");
        qt::QtFormWindow* win = ShowRows(t.Host(), f, kind);
        ASSERT_NE(win, nullptr);
        QAbstractItemView* view = RowsWidget(*win, *f.Find("lst"));
        ASSERT_NE(view, nullptr);
        auto onScreen = [&] { return SelectedOnScreen(*view); };
        auto click = [&](int row, Qt::KeyboardModifiers mods) {
            const QModelIndex at = view->model()->index(row, 0);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, mods,
                              view->visualRect(at).center());
            QApplication::processEvents();
            win->FlushNow();
        };
        const std::vector<bool> range = {false, true, true, true, true, false};
        click(1, {});
        click(4, Qt::ShiftModifier);
        EXPECT_EQ(kind.selected(f), range) << "Shift+click";
        EXPECT_EQ(onScreen(), range) << "Shift+click on the screen";
        click(0, Qt::ControlModifier);
        std::vector<bool> added = range;
        added[0] = true;
        EXPECT_EQ(kind.selected(f), added) << "Ctrl+click";
        f.Unload();
    }
}

// Shift with the arrow keys in the widget of every list that selects several rows selects
// the range from the row clicked, in the model the commands read as on the screen; a plain
// arrow key selects its row alone and anchors the next Shift+arrow there.
TEST_F(QtViewTest, ShiftArrowsSelectARangeInEveryListOfSeveralRows) {
    constexpr int kRows = kSeveralRows;
    auto only = [](int a, int b) {
        return RowsWhere(kRows, [&](int i) { return i >= a && i <= b; });
    };
    for (const SeveralRowsKind& kind : SeveralRowsKinds()) {
        SCOPED_TRACE(kind.name);
        Form f(t.Host(), "frmRows");
        qt::QtFormWindow* win = ShowRows(t.Host(), f, kind);
        ASSERT_NE(win, nullptr);
        QAbstractItemView* view = RowsWidget(*win, *f.Find("lst"));
        ASSERT_NE(view, nullptr);
        auto onScreen = [&] { return SelectedOnScreen(*view); };
        auto key = [&](Qt::Key k, Qt::KeyboardModifiers mods, int times = 1) {
            for (int n = 0; n < times; ++n) {
                QTest::keyClick(view, k, mods);
                win->FlushNow();
            }
        };
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(1, 0)).center());
        win->FlushNow();
        key(Qt::Key_Down, Qt::ShiftModifier, 3);
        EXPECT_EQ(kind.selected(f), only(1, 4)) << "Shift+Down";
        EXPECT_EQ(onScreen(), only(1, 4)) << "Shift+Down on the screen";
        key(Qt::Key_Up, Qt::ShiftModifier);
        EXPECT_EQ(kind.selected(f), only(1, 3)) << "Shift+Up back";
        key(Qt::Key_Down, {});
        EXPECT_EQ(kind.selected(f), only(4, 4)) << "a plain Down";
        key(Qt::Key_Down, Qt::ShiftModifier);
        EXPECT_EQ(kind.selected(f), only(4, 5)) << "Shift+Down from the new anchor";
        EXPECT_EQ(onScreen(), only(4, 5)) << "on the screen";
        f.Unload();
    }
}

// A control in a frame inside a tab page's frame shows when its page is chosen: neither
// frame sees a change of its own, so the page's change must reach every control inside.
TEST_F(QtViewTest, ControlsDeepInAnotherTabShowWithTheirPage) {
    Form f(t.Host(), "frmTabs");
    f.Caption("Tabs").ClientSize(5000, 3000);
    auto& tabs = f.Add<TabbedDialog>("SSTab1", 60, 60, 4800, 2800, 2);
    auto& page = f.Add<Frame>("fraPage", 60, 300, 4600, 2400).In(tabs, 1);
    auto& frame = f.Add<Frame>("fraInner", 120, 300, 4000, 2000).In(page);
    auto& label = f.Add<Label>("lblDeep", 120, 300, 2000, 255).In(frame);
    label.Caption("Deep");
    f.Show();
    auto* deep = WidgetOf<QLabel>(f, "lblDeep");
    ASSERT_NE(deep, nullptr);
    EXPECT_FALSE(deep->isVisible());
    tabs.Tab(1);
    deep = WidgetOf<QLabel>(f, "lblDeep");
    EXPECT_TRUE(deep->isVisible());
    f.Unload();
}

// A frame without a border shows no caption (a tab strip's page, whose tab names it): its
// caption would lie over the page's first field. A framed one keeps its caption.
TEST_F(QtViewTest, ABorderlessFrameShowsNoCaption) {
    Form f(t.Host(), "frmPages");
    f.Caption("Pages").ClientSize(5000, 3000);
    auto& page = f.Add<Frame>("fraPage", 120, 120, 4000, 1200);
    page.Caption("&General").BorderStyle(0);
    f.Add<Frame>("fraBox", 120, 1500, 4000, 1200).Caption("Totals");
    f.Show();
    auto* pageBox = WidgetOf<QGroupBox>(f, "fraPage");
    auto* framed = WidgetOf<QGroupBox>(f, "fraBox");
    ASSERT_TRUE(pageBox && framed);
    EXPECT_TRUE(pageBox->title().isEmpty()) << pageBox->title().toStdString();
    EXPECT_EQ(framed->title(), "Totals");
    f.Unload();
}

// Two overlapping frames brought to the front one after the other: the later request is on
// top and takes the clicks, whatever order the views are brought up to date in (here the
// later one was declared first). The schedule editor's Assignments grid lay under the
// profiles' frame so, showing through it but taking no click.
TEST_F(QtViewTest, FramesBroughtToTheFrontStackInTheOrderAsked) {
    Form f(t.Host(), "frmStack");
    f.Caption("Stack").ClientSize(5000, 3000);
    auto& grid = f.Add<Frame>("fraGrid", 120, 120, 3000, 2000);
    auto& profiles = f.Add<Frame>("fraProfiles", 120, 120, 4500, 2000);
    for (Frame* fr : {&grid, &profiles}) fr->BorderStyle(0);
    f.Show();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        profiles.ZOrder(0);
        grid.ZOrder(0);
        QApplication::processEvents();
        auto* g = WidgetOf<QGroupBox>(f, "fraGrid");
        auto* p = WidgetOf<QGroupBox>(f, "fraProfiles");
        QApplication::processEvents();
        ASSERT_TRUE(g && p);
        QWidget* parent = g->parentWidget();
        ASSERT_EQ(parent, p->parentWidget());
        EXPECT_GT(parent->children().indexOf(g), parent->children().indexOf(p))
            << "the frame asked for last is not on top";
        EXPECT_EQ(parent->childAt(g->geometry().center()), g);
    }
    f.Unload();
}

// A check box laid on a frame's top edge with blanks before the caption: the text starts
// past the box (the blanks here are narrower than in the classic font). A label in the
// window's colour lets the frame's shade show through.
TEST_F(QtViewTest, FrameCaptionClearsTheCheckBoxOnItsEdge) {
    Form f(t.Host(), "frmClause");
    f.Caption("Clause").ClientSize(5000, 3000);
    auto& frame = f.Add<Frame>("fraRule", 120, 120, 4000, 2000);
    frame.Caption("      Rule");
    auto& check = f.Add<CheckBox>("chkRule", 165, 15, 180, 195).In(frame);
    f.Add<Label>("lblInside", 240, 600, 1500, 255).Caption("Inside").In(frame);
    f.Add<Label>("lblOutside", 120, 2400, 1500, 255).Caption("Outside");
    auto& plain = f.Add<Frame>("fraPlain", 120, 2200, 4000, 600);
    plain.Caption("  Plain");
    f.Show();
    auto* box = WidgetOf<QGroupBox>(f, "fraRule");
    ASSERT_NE(box, nullptr);
    const QString title = box->title();
    ASSERT_TRUE(title.endsWith("Rule"));
    const int blanks = static_cast<int>(title.size()) - 4;
    EXPECT_GE(blanks, 6) << "the caption's own blanks are kept";
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    opt.text = title;
    opt.textAlignment = box->alignment();
    const QRect label =
        box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    const int textStart =
        label.left() + box->fontMetrics().horizontalAdvance(QString(blanks, QLatin1Char(' ')));
    EXPECT_GE(textStart, qt::Px(check.Left() + check.Width()));
    // Nothing on its edge: the caption stands as written.
    auto* plainBox = WidgetOf<QGroupBox>(f, "fraPlain");
    ASSERT_NE(plainBox, nullptr);
    EXPECT_EQ(plainBox->title(), QString("  Plain"));
    EXPECT_FALSE(WidgetOf<QLabel>(f, "lblInside")->autoFillBackground());
    EXPECT_TRUE(WidgetOf<QLabel>(f, "lblOutside")->autoFillBackground());
    f.Unload();
}

// A dialog that names no place stands centred over the window it was opened from; no
// window is placed past the screen's edges.
TEST_F(QtViewTest, DialogsStandOverTheirOwnerAndStayOnTheScreen) {
    Form owner(t.Host(), "frmOwner");
    owner.Caption("Owner").ClientSize(9000, 6000).StartUpPosition(0);
    owner.Move(1500, 1500);
    owner.Show();
    Form dialog(t.Host(), "frmDialog");
    dialog.Caption("Dialog").ClientSize(3000, 1500);
    ASSERT_EQ(dialog.StartUpPosition(), 3) << "the classic default";
    dialog.Show(vbModeless, &owner);
    auto* ownerWin = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), owner));
    auto* dialogWin = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), dialog));
    ASSERT_NE(ownerWin, nullptr);
    ASSERT_NE(dialogWin, nullptr);
    const QPoint gap = dialogWin->geometry().center() - ownerWin->geometry().center();
    EXPECT_LE(std::abs(gap.x()), 2);
    EXPECT_LE(std::abs(gap.y()), 2);
    dialog.Unload();

    // The program left without an active form (a wait box of no window's has closed) and
    // no window active on the desktop (a box has just closed): a dialog shown then stands
    // over the program's window all the same.
    {
        Form waitBox(t.Host(), "frmWaitBox");
        waitBox.ClientSize(3000, 900);
        waitBox.Show();
        waitBox.Unload();
        ASSERT_EQ(t.Host().ActiveForm(), nullptr);
        QApplication::setActiveWindow(nullptr);
        Form later(t.Host(), "frmLater");
        later.Caption("Later").ClientSize(3000, 1500);
        QTimer::singleShot(0, [&] { later.Unload(); });
        later.Show(vbModal);
        auto* laterWin = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), later));
        ASSERT_NE(laterWin, nullptr);
        const QPoint off = laterWin->geometry().center() - ownerWin->geometry().center();
        EXPECT_LE(std::abs(off.x()), 2) << "the dialog is not over the program's window";
        EXPECT_LE(std::abs(off.y()), 2);
    }

    Form far(t.Host(), "frmFar");
    far.Caption("Far").ClientSize(3000, 1500).StartUpPosition(0);
    far.Move(200000, 200000);
    far.Show();
    auto* farWin = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), far));
    ASSERT_NE(farWin, nullptr);
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(room.contains(QRect(farWin->pos(), farWin->size()))) << "placed off the screen";
    far.Unload();
    owner.Unload();
}

}  // namespace
}  // namespace m44::forms

namespace m44::forms {
namespace {

// A restored or asked place comes back wholly on a screen, frame and all, for every place
// around and beyond each edge of one screen or of two side by side, every size from small
// to larger than the screen, with and without a window manager's frame; a place already on
// a screen is kept as it is.
TEST(WindowPlace, EveryPlaceComesBackWhollyOnAScreen) {
    const std::vector<QList<QRect>> layouts = {
        {QRect(0, 0, 1280, 1024)},
        {QRect(0, 0, 1024, 768), QRect(1024, 0, 1280, 1024)},
        {QRect(0, 30, 1280, 994)},  // a panel across the top
    };
    const std::vector<QMargins> frames = {QMargins(), QMargins(1, 24, 1, 4)};
    int cases = 0;
    for (const QList<QRect>& rooms : layouts) {
        QRect all;
        for (const QRect& r : rooms) all = all.united(r);
        for (const QMargins& frame : frames)
            for (const QSize size : {QSize(200, 150), QSize(800, 600), QSize(1024, 768),
                                     QSize(1400, 1100), QSize(3000, 200)})
                for (int x = all.left() - 2 * size.width(); x <= all.right() + size.width();
                     x += std::max(1, (all.width() + 3 * size.width()) / 23))
                    for (int y = all.top() - 2 * size.height(); y <= all.bottom() + size.height();
                         y += std::max(1, (all.height() + 3 * size.height()) / 19)) {
                        const QRect asked(QPoint(x, y), size);
                        const QRect placed = qt::OnScreen(asked, frame, rooms);
                        const QRect outer = placed.marginsAdded(frame);
                        bool inside = false, askedInside = false;
                        for (const QRect& r : rooms) {
                            inside = inside || r.contains(outer);
                            askedInside = askedInside || r.contains(asked.marginsAdded(frame));
                        }
                        ++cases;
                        ASSERT_TRUE(inside)
                            << "asked (" << x << ", " << y << ") " << size.width() << "x"
                            << size.height() << " came to (" << placed.x() << ", " << placed.y()
                            << ") " << placed.width() << "x" << placed.height();
                        if (askedInside) {
                            ASSERT_EQ(placed, asked) << "a place on a screen moved";
                        }
                        ASSERT_LE(placed.width(), size.width());
                        ASSERT_LE(placed.height(), size.height());
                    }
    }
    EXPECT_GT(cases, 5000);
}

// A running copy brought forward by a later start keeps its state: maximised stays
// maximised, and a minimised window comes back as it was before (maximised, or normal).
TEST(WindowPlace, ABroughtForwardWindowKeepsItsState) {
    App();
    struct Case {
        const char* name;
        Qt::WindowStates before, after;
    };
    for (const Case& c : {Case{"normal", Qt::WindowNoState, Qt::WindowNoState},
                          Case{"maximised", Qt::WindowMaximized, Qt::WindowMaximized},
                          Case{"minimised from normal", Qt::WindowMinimized, Qt::WindowNoState},
                          Case{"minimised from maximised",
                               Qt::WindowMinimized | Qt::WindowMaximized, Qt::WindowMaximized}}) {
        SCOPED_TRACE(c.name);
        QWidget w;
        w.resize(400, 300);
        w.show();
        w.setWindowState(c.before);
        QApplication::processEvents();
        ASSERT_EQ(w.windowState() & ~Qt::WindowActive, c.before);
        qt::BringForward(&w);
        QApplication::processEvents();
        EXPECT_EQ(w.windowState() & ~Qt::WindowActive, c.after);
        EXPECT_TRUE(w.isVisible());
    }
}

}  // namespace
}  // namespace m44::forms

namespace m44::forms {
namespace {

// A full name typed into a list in the view is that entry, taken with Tab: a drop-down list
// searches what was typed, an editable one never completes an entry to a longer one.
TEST_F(QtViewTest, AFullNameTypedIntoAListIsThatEntry) {
    Form f(t.Host(), "frmNames");
    f.Caption("Names").ClientSize(6000, 2400);
    auto& units = f.Add<ComboBox>("cboUnits", 60, 60, 3000, 315, vbComboDropDown);
    for (const char* u : {"kW/Ton", "kW", "MBH/Ton", "MBH"}) units.AddItem(u);
    auto& months = f.Add<ComboBox>("cboMonth", 60, 600, 3000, 315, vbComboDropDownList);
    for (const char* m : {"January", "February", "March", "April", "May", "June"})
        months.AddItem(m);
    months.ListIndex(3);
    f.Add<TextBox>("txtAfter", 60, 1200, 3000, 315);
    f.Show();
    auto* win = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), f));
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    auto* unitBox = WidgetOf<QComboBox>(f, "cboUnits");
    auto* monthBox = WidgetOf<QComboBox>(f, "cboMonth");
    ASSERT_TRUE(unitBox && monthBox && unitBox->lineEdit());
    for (const auto& [typed, entry] :
         {std::pair{"kW", 1}, std::pair{"MBH", 3}, std::pair{"kW/T", 0}, std::pair{"mbh/", 2}}) {
        SCOPED_TRACE(typed);
        f.MoveFocus(&units);
        win->FlushNow();
        unitBox->lineEdit()->selectAll();
        QTest::keyClicks(unitBox, typed);  // the keys go to the box, its edit line's proxy
        QApplication::processEvents();
        EXPECT_EQ(unitBox->lineEdit()->text().toLower().toStdString(),
                  QString::fromStdString(units.List(entry)).toLower().toStdString())
            << "the edit line shows the entry typed or completed, as typed so far";
        QTest::keyClick(unitBox, Qt::Key_Tab);
        win->FlushNow();
        EXPECT_EQ(units.ListIndex(), entry);
        EXPECT_EQ(units.Text(), units.List(entry));
    }
    // The typing interval on a clock of the test's: each name a search of its own.
    std::int64_t now = 0;
    t.Host().SetClock([&now] { return now; });
    for (int entry = 0; entry < months.ListCount(); ++entry) {
        SCOPED_TRACE(months.List(entry));
        now += 2 * kTypingIntervalMs;
        f.MoveFocus(&months);
        win->FlushNow();
        QTest::keyClicks(monthBox, QString::fromStdString(months.List(entry)));
        QTest::keyClick(monthBox, Qt::Key_Tab);
        win->FlushNow();
        EXPECT_EQ(months.ListIndex(), entry);
        EXPECT_EQ(monthBox->currentText().toStdString(), months.List(entry));
    }
    t.Host().SetClock({});
    f.Unload();
}

// A list of entries only, typed into as the user types (the view completing the first
// letters to an entry): a name no entry bears is refused when the box is left by Tab or by a
// click on another box, the entry before it back and the user told once; a name an entry
// begins is that entry.
TEST_F(QtViewTest, AListOfEntriesOnlyRefusesANameNoEntryBearsHoweverItIsLeft) {
    Form f(t.Host(), "frmPlaces");
    f.Caption("Places").ClientSize(6000, 2400);
    auto& places = f.Add<ComboBox>("cmbLocation", 60, 60, 3000, 315, vbComboDropDown);
    for (const char* p : {"Alberta", "Manitoba", "Ontario"}) places.AddItem(p);
    places.EntriesOnly("Choose one of the locations listed for the region.");
    places.ListIndex(1);
    f.Add<TextBox>("txtAfter", 60, 1200, 3000, 315);
    t.Boxes().AcceptUnscripted(true);
    f.Show();
    auto* win = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), f));
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    auto* box = WidgetOf<QComboBox>(f, "cmbLocation");
    auto* after = WidgetOf<QLineEdit>(f, "txtAfter");
    ASSERT_TRUE(box && box->lineEdit() && after);
    const std::function<void()> leaves[] = {
        [&] { QTest::keyClick(box, Qt::Key_Tab); },
        [&] { QTest::mouseClick(after, Qt::LeftButton, {}, QPoint(8, after->height() / 2)); },
    };
    for (const auto& leave : leaves) {
        f.MoveFocus(&places);
        win->FlushNow();
        const std::size_t told = t.Boxes().History().size();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, "Atlantis");
        leave();
        win->FlushNow();
        QApplication::processEvents();
        EXPECT_EQ(places.Text(), "Manitoba");
        EXPECT_EQ(places.ListIndex(), 1);
        EXPECT_EQ(box->lineEdit()->text().toStdString(), "Manitoba");
        EXPECT_EQ(f.ActiveControl(), &places) << "the refused box keeps the focus";
        ASSERT_EQ(t.Boxes().History().size(), told + 1);
        EXPECT_EQ(t.Boxes().History().back().prompt,
                  "Choose one of the locations listed for the region.");
    }
    f.MoveFocus(&places);
    win->FlushNow();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, "ont");
    QTest::keyClick(box, Qt::Key_Tab);
    win->FlushNow();
    EXPECT_EQ(places.ListIndex(), 2);
    EXPECT_EQ(places.Text(), "Ontario");
    f.Unload();
}

// The focus shows on every kind of control the keys reach, from the first one a window
// opens with: what the control paints with the focus differs from what it paints without.
TEST_F(QtViewTest, TheFocusShowsOnEveryKindOfControl) {
    Form f(t.Host(), "frmFocus");
    f.Caption("Focus").ClientSize(6000, 3600);
    auto& list = f.Add<ComboBox>("cboList", 60, 60, 3000, 315, vbComboDropDownList);
    list.AddItem("One");
    list.AddItem("Two");
    list.ListIndex(0);
    f.Add<OptionButton>("optA", 60, 500, 2000, 285).Caption("Option A");
    f.Add<CheckBox>("chkB", 60, 900, 2000, 285).Caption("Check B");
    f.Add<MonthPicker>("mpMonths", 60, 1300, 3600, 315);
    f.Add<TextBox>("txtElse", 60, 1800, 3000, 315);
    f.Add<CommandButton>("cmdOK", 4400, 3000, 1200, 375).Caption("OK").Default(true);
    f.Show();
    auto* win = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), f));
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    win->FlushNow();
    ASSERT_EQ(f.ActiveControl(), &list) << "the window opens on its first control";
    for (const char* name : {"cboList", "optA", "chkB", "mpMonths", "cmdOK"}) {
        SCOPED_TRACE(name);
        Control* c = f.Find(name);
        QWidget* w = win->ViewOf(c)->widget();
        ASSERT_TRUE(f.MoveFocus(c));
        win->FlushNow();
        QApplication::processEvents();
        ASSERT_TRUE(w->hasFocus());
        const QImage focused = w->grab().toImage();
        ASSERT_TRUE(f.MoveFocus(f.Find("txtElse")));
        win->FlushNow();
        QApplication::processEvents();
        EXPECT_NE(w->grab().toImage(), focused) << "the focus does not show";
    }
    f.Unload();
}

}  // namespace
}  // namespace m44::forms
