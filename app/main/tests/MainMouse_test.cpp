// The main window's list through the Qt view with real mouse events: a double click opens
// a row as Enter does, a right click offers the pop-up menu of that row; and the report
// buttons agree with the Reports menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/testing/MainFixture.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/QtFormWindow.h"
#include "platform/forms/qt/QtView.h"

namespace m44::qzt::testing {

using forms::testing::FormDriver;

class QtMainMouse : public MainWindowTest {
  protected:
    // The report-mode widget of the item list, brought up to date.
    QTreeWidget* ListWidget() {
        auto* win = static_cast<forms::qt::QtFormWindow*>(forms::qt::WindowOf(ui->Host(), Main()));
        if (!win) return nullptr;
        QApplication::processEvents();
        win->FlushNow();
        forms::qt::ControlView* v = win->ViewOf(&Main().ListView1);
        auto* stack = v ? qobject_cast<QStackedWidget*>(v->widget()) : nullptr;
        return stack ? qobject_cast<QTreeWidget*>(stack->currentWidget()) : nullptr;
    }
    QPoint RowCentre(QTreeWidget* list, int row) {
        return list->visualItemRect(list->topLevelItem(row)).center();
    }
};

TEST_F(QtMainMouse, DoubleClickOpensARowAndRightClickOffersItsPopup) {
    forms::qt::InstallQtView(ui->Host());
    Start();
    FormDriver(Main()).ClickNode("TreeView1", "Spac");
    QTreeWidget* list = ListWidget();
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0).toStdString(), Main().ListView1.Item(1).Text());

    // A double click on the new-item row opens the editor on a new space, as Enter does.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 0));
    QApplication::processEvents();
    EXPECT_EQ(editors[3]->opened, 1) << "the double click did not open the row";

    // A right click on the saved space's row offers the pop-up menu of that row.
    list = ListWidget();
    ASSERT_GE(list->topLevelItemCount(), 2);
    QStringList entries;
    bool shown = false;
    QTimer::singleShot(50, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown = true;
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && a->isEnabled()) entries << a->text();
            menu->close();
        }
    });
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, RowCentre(list, 1));
    QApplication::processEvents();
    EXPECT_TRUE(shown) << "no pop-up menu for the row";
    EXPECT_FALSE(entries.isEmpty());
    ASSERT_NE(Main().LastHitItem(), nullptr);
    EXPECT_EQ(Main().LastHitItem()->Index(), 2) << "the pop-up belongs to the row clicked";
    Main().SaveConfigData = false;
}

// The toolbar's report buttons are enabled exactly when their Reports menu entries are,
// whatever was hit last.
TEST_F(QtMainMouse, ReportButtonsAgreeWithTheReportsMenu) {
    Start();
    frmMain& m = Main();
    FormDriver d(m);
    auto menuEnabled = [&](const char* name, int index = -1) {
        forms::Control& c = d.Find(name, index);
        return c.Visible() && c.Enabled();
    };
    for (const char* node :
         {"Proj", "Weat", "Spac", "Syst", "Plan", "Buil", "Libr", "Sche", "Wall", "Chil", "Elec"}) {
        SCOPED_TRACE(node);
        if (!m.TreeView1.FindKey(node)) continue;
        d.ClickNode("TreeView1", node);
        m.UpdateReportMenus();
        m.TimerTick();
        EXPECT_EQ(m.ToolBar1.Button("Inputs").Enabled,
                  menuEnabled("mnuReportInput", 0) || menuEnabled("mnuReportInputVP"));
        EXPECT_EQ(m.ToolBar1.Button("Design").Enabled, menuEnabled("mnuReportDesign"));
        EXPECT_EQ(m.ToolBar1.Button("Simulation").Enabled, menuEnabled("mnuReportSimulation"));
        // The new-item row of the list: nothing to report on.
        if (m.ListView1.Count() > 0 && node != std::string("Proj") && node != std::string("Libr")) {
            d.ClickItem("ListView1", m.ListView1.Item(1).Key());
            m.TimerTick();
            EXPECT_EQ(m.ToolBar1.Button("Design").Enabled, menuEnabled("mnuReportDesign"));
            EXPECT_EQ(m.ToolBar1.Button("Inputs").Enabled,
                      menuEnabled("mnuReportInput", 0) || menuEnabled("mnuReportInputVP"));
        }
    }
    m.SaveConfigData = false;
}

}  // namespace m44::qzt::testing
