// The unit-value control and its property pages shown offscreen through the Qt view.
#include "controls/unitvalue/qt/ValspinView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "controls/unitvalue/PropertyPages.h"
#include "controls/unitvalue/csPintora.h"
#include "controls/unitvalue/csValspin.h"
#include "platform/forms/Forms.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/QtFormWindow.h"
#include "platform/forms/qt/QtView.h"
#include "platform/forms/qt/testing/QtTestApp.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/units/UnitConverter.h"

namespace m44::controls {
namespace {

QApplication& App() { return forms::qt::testing::TestApp(); }

TEST(ValspinView, LineEditAndComboFollowTheModelAndReachItsEvents) {
    App();
    forms::testing::FormTestHost t;
    forms::qt::InstallQtView(t.Host());
    qt::RegisterValspinView();
    UnitConverter cnv;
    forms::Form f(t.Host(), "frmSampleUnits");
    f.Caption("Unit-value sample").ClientSize(4200, 1500);
    auto& power = f.Add<csValspin>("vsPower", 240, 240, 2430, 315);
    auto& fan = f.Add<csValspin>("vsFan", 240, 720, 2430, 315);
    for (csValspin* vs : {&power, &fan}) {
        vs->AddItem(33, 2, 0.1, "0.##0", "0.##0", 0.1);
        vs->AddItem(29, 99999, 1, "#####0.0", "#####0.0", 1);
        vs->Units(33);
        vs->UnitCnv(&cnv);
    }
    int unitsChanges = 0, lostFocus = 0;
    fan.UnitsChange.Connect([&] { ++unitsChanges; });
    fan.ValueLostFocus.Connect([&] { ++lostFocus; });
    power.Value(0.6);
    fan.Value(2.5);  // too high: red
    f.Show();
    auto* win = static_cast<forms::qt::QtFormWindow*>(forms::qt::WindowOf(t.Host(), f));
    ASSERT_NE(win, nullptr);
    win->FlushNow();
    QWidget* box = win->ViewOf(&fan)->widget();
    auto* edit = box->findChild<QLineEdit*>();
    auto* combo = box->findChild<QComboBox*>();
    ASSERT_TRUE(edit && combo);
    EXPECT_EQ(edit->text(), "2.500");
    // Invalid: drawn in the lighter red on which the dark text stays readable.
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(QRgb(forms::qt::kInvalidFieldRgb)));
    EXPECT_EQ(edit->toolTip(), "Value too high: Max = 2.000");
    EXPECT_EQ(edit->geometry(), QRect(0, 0, 1000 / 15, 315 / 15));
    EXPECT_EQ(combo->geometry().left(), 1060 / 15);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), "kW/Ton");
    EXPECT_TRUE(edit->font().bold());

    // The user types a valid number and presses Enter; then picks kW from the list.
    edit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(fan.InnerFocus(), &fan.TextBox());
    QTest::keyClicks(edit, "1.5");
    QTest::keyClick(edit, Qt::Key_Return);
    win->FlushNow();
    EXPECT_DOUBLE_EQ(fan.Value(), 1.5);
    EXPECT_EQ(edit->text(), "1.500");
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(255, 255, 255));
    combo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(lostFocus, 1) << "leaving the text box for the drop-down";
    emit combo->activated(1);
    EXPECT_EQ(fan.Units(), 29);
    EXPECT_EQ(unitsChanges, 1);

    // Screenshot with the red control's tool tip drawn in, checked by eye.
    fan.Value(0);
    win->FlushNow();
    QPixmap shot = win->grab();
    QToolTip::showText(edit->mapToGlobal(QPoint(4, edit->height() + 2)), edit->toolTip(), edit);
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->inherits("QTipLabel") && w->isVisible()) {
            QPainter p(&shot);
            p.drawPixmap(box->mapTo(win, QPoint(4, box->height() + 2)), w->grab());
        }
    }
    EXPECT_TRUE(shot.save("unitvalue_sample_form.png", "PNG"));
}

TEST(ValspinView, PropertyPagesShowThroughTheStandardViews) {
    App();
    forms::testing::FormTestHost t;
    forms::qt::InstallQtView(t.Host());
    forms::Form f(t.Host(), "frmDesign");
    auto& vs = f.Add<csValspin>("vs1", 0, 0, 2430, 315);
    vs.SetAmbientUserMode(false);
    vs.InitProperties();
    vs.AllUnits({33, 29});
    vs.Max(33, 2);
    vs.Min(33, 0.1);
    vs.FormatString(33, "0.##0");
    ppgUnitsAllowed units(t.Host());
    units.SelectedControls = {&vs};
    units.SelectionChanged();
    units.Show();
    EXPECT_TRUE(forms::qt::SaveScreenshot(t.Host(), units, "unitvalue_ppgUnitsAllowed.png"));
    ppgGrid grid(t.Host());
    grid.SelectedControls = {&vs};
    grid.SelectionChanged();
    grid.Show();
    grid.Grid.UserSelectCell(0, 3);
    EXPECT_TRUE(forms::qt::SaveScreenshot(t.Host(), grid, "unitvalue_ppgGrid.png"));
}

// The contrast ratio of two colours (WCAG 2): 4.5 and more reads well.
double Contrast(const QColor& a, const QColor& b) {
    auto lum = [](const QColor& c) {
        auto ch = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
    };
    const double la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Real keys on the Qt widgets of a numeric box and a unit-value control: select all and type
// replaces the number, Backspace empties the box and it stays empty, a malformed number
// turns the box red at once, in a red that leaves its text readable.
TEST(PintoraView, SelectAllAndTypeReplacesTheNumber) {
    App();
    forms::testing::FormTestHost t;
    forms::qt::InstallQtView(t.Host());
    qt::RegisterValspinView();
    UnitConverter cnv;
    forms::Form f(t.Host(), "frmPrice");
    f.Caption("Price").ClientSize(5000, 1500);
    auto& price = f.Add<csPintora>("csUnitFlatPrice", 240, 240, 1500, 315);
    price.SetUnitCnv(&cnv);
    price.Format("###0.00000");
    price.Limits(0, 9999);
    price.Value(0);
    auto& vs = f.Add<csValspin>("vsPrice", 240, 720, 2430, 315);
    vs.AddItem(29, 9999, 0, "###0.00000");
    vs.Units(29);
    vs.UnitCnv(&cnv);
    vs.Value(0);
    f.Show();
    auto* win = static_cast<forms::qt::QtFormWindow*>(forms::qt::WindowOf(t.Host(), f));
    ASSERT_NE(win, nullptr);
    win->FlushNow();
    auto* priceEdit = qobject_cast<QLineEdit*>(win->ViewOf(&price)->widget());
    auto* vsEdit = win->ViewOf(&vs)->widget()->findChild<QLineEdit*>();
    ASSERT_TRUE(priceEdit && vsEdit);
    for (QLineEdit* edit : {priceEdit, vsEdit}) {
        SCOPED_TRACE(edit == priceEdit ? "csPintora" : "csValspin");
        edit->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(edit->text(), "0.00000");
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, "0.12");
        win->FlushNow();
        EXPECT_EQ(edit->text(), "0.12") << "typing replaces the selected number";
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        win->FlushNow();
        EXPECT_EQ(edit->text(), "") << "an emptied box stays empty";
        QTest::keyClicks(edit, "0.12.5");
        win->FlushNow();
        const QColor back = edit->palette().color(QPalette::Base);
        EXPECT_EQ(back, QColor(QRgb(forms::qt::kInvalidFieldRgb))) << "marked at once";
        EXPECT_GE(Contrast(back, edit->palette().color(QPalette::Text)), 7.0)
            << "the text on the red is readable";
        EXPECT_EQ(edit->toolTip().toStdString(), edit == priceEdit
                                                     ? "Numeric Input Required"
                                                     : "Invalid input (Numeric value required)");
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        win->FlushNow();
        EXPECT_EQ(edit->text(), "0.12");
        EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(255, 255, 255));
    }
    EXPECT_DOUBLE_EQ(price.Value(), 0.12);
    EXPECT_DOUBLE_EQ(vs.Value(), 0.12);
    f.Unload();
}

// A click that puts the focus into a unit box selects its number wherever it lands (after
// the digits too), so that what the user types replaces it.
TEST(PintoraView, AFocusingClickSelectsTheNumber) {
    App();
    forms::testing::FormTestHost t;
    forms::qt::InstallQtView(t.Host());
    qt::RegisterValspinView();
    UnitConverter cnv;
    forms::Form f(t.Host(), "frmPrice");
    f.Caption("Price").ClientSize(5000, 1500);
    auto& price = f.Add<csPintora>("csUnitFlatPrice", 240, 240, 1500, 315);
    price.SetUnitCnv(&cnv);
    price.Format("###0.00");
    price.Limits(0, 9999);
    price.Value(12.5);
    auto& vs = f.Add<csValspin>("vsPrice", 240, 720, 2430, 315);
    vs.AddItem(29, 9999, 0, "###0.00");
    vs.Units(29);
    vs.UnitCnv(&cnv);
    vs.Value(12.5);
    f.Show();
    auto* win = static_cast<forms::qt::QtFormWindow*>(forms::qt::WindowOf(t.Host(), f));
    ASSERT_NE(win, nullptr);
    win->FlushNow();
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    auto* priceEdit = qobject_cast<QLineEdit*>(win->ViewOf(&price)->widget());
    auto* vsEdit = win->ViewOf(&vs)->widget()->findChild<QLineEdit*>();
    ASSERT_TRUE(priceEdit && vsEdit);
    for (QLineEdit* edit : {priceEdit, vsEdit}) {
        SCOPED_TRACE(edit == priceEdit ? "csPintora" : "csValspin");
        (edit == priceEdit ? vsEdit : priceEdit)->setFocus();
        QApplication::processEvents();
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 3, edit->height() / 2));
        QApplication::processEvents();
        ASSERT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->selectedText(), edit->text()) << "the focusing click selected nothing";
        QTest::keyClicks(edit, "7");
        win->FlushNow();
        EXPECT_EQ(edit->text(), "7") << "typing did not replace the number";
    }
    f.Unload();
}

// The box's unit caption stands beside it unless the form put its own label there (a
// caption that follows other inputs): then only the form's label shows.
TEST(PintoraView, UnitCaptionGivesWayToALabelInItsPlace) {
    App();
    forms::testing::FormTestHost t;
    forms::qt::InstallQtView(t.Host());
    qt::RegisterPintoraView();
    UnitConverter cnv;
    forms::Form f(t.Host(), "frmSampleBoxes");
    f.Caption("Boxes").ClientSize(5000, 1500);
    auto& own = f.Add<csPintora>("csuOwn", 240, 240, 1200, 315);
    auto& shared = f.Add<csPintora>("csuShared", 240, 720, 1200, 315);
    f.Add<forms::Label>("lblShared", 1560, 750, 900, 255).Caption("kVA");
    // A panel of other fields that begins part-way into the caption's place, as the cooling
    // tower's method frames beside its condenser boxes: the caption shows, ending there.
    auto& beside = f.Add<csPintora>("csuBeside", 240, 1080, 1200, 315);
    f.Add<forms::Frame>("fraBeside", 2100, 0, 2800, 1500).Caption("Method");
    for (csPintora* p : {&own, &shared, &beside}) {
        p->SetUnitCnv(&cnv);
        p->UnitCode(29);
    }
    f.Show();
    auto* win = static_cast<forms::qt::QtFormWindow*>(forms::qt::WindowOf(t.Host(), f));
    ASSERT_NE(win, nullptr);
    win->FlushNow();
    auto captionShown = [&](const csPintora& p) {
        QWidget* edit = win->ViewOf(&p)->widget();
        for (auto* l : edit->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->text() == "kW" && l->geometry().left() > edit->geometry().right())
                if (l->geometry().top() == edit->geometry().top()) return l->isVisible();
        return false;
    };
    EXPECT_TRUE(captionShown(own));
    EXPECT_FALSE(captionShown(shared));
    EXPECT_TRUE(captionShown(beside)) << "a frame beside the box hid its unit";
    f.Unload();
}

}  // namespace
}  // namespace m44::controls
