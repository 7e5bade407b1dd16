// What some controls look like in the Qt view, offscreen: a month picker's pressed (on) month
// stands out from a month left off as a choice made does, and a frame without a border draws
// no box round what it groups.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QToolButton>
#include <QWidget>
#include <map>

#include "platform/forms/ChecklistControls.h"
#include "platform/forms/Containers.h"
#include "platform/forms/Forms.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/QtFormWindow.h"
#include "platform/forms/qt/QtView.h"
#include "platform/forms/qt/testing/QtTestApp.h"
#include "platform/forms/testing/FormTestHost.h"

namespace m44::forms {
namespace {

class ControlLooks : public ::testing::Test {
  protected:
    void SetUp() override {
        qt::testing::TestApp();
        qt::InstallQtView(t.Host());
    }
    QWidget* WidgetOf(const Form& f, const std::string& name) {
        auto* win = static_cast<qt::QtFormWindow*>(qt::WindowOf(t.Host(), f));
        if (!win) return nullptr;
        win->FlushNow();
        qt::ControlView* v = win->ViewOf(f.Find(name));
        return v ? v->widget() : nullptr;
    }
    // The colour most pixels of the rectangle have.
    static QRgb CommonColour(const QImage& img, const QRect& r) {
        std::map<QRgb, int> counts;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) ++counts[img.pixel(x, y) & 0xffffff];
        QRgb best = 0;
        int most = -1;
        for (const auto& [c, n] : counts)
            if (n > most) {
                best = c;
                most = n;
            }
        return best;
    }
    // How far apart two colours are (the largest difference of their red, green or blue).
    static int Apart(QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                         std::abs(qBlue(a) - qBlue(b))});
    }
    testing::FormTestHost t;
};

// January and March on, February off: a month on is drawn in the colour of a choice made
// (the selection's), its letter in the selection's text colour; a month off keeps the
// button's own colour. A user reads the coloured months as the ones on.
TEST_F(ControlLooks, AMonthOnIsDrawnAsAChoiceMadeAndAMonthOffAsAPlainButton) {
    Form f(t.Host(), "frmMonths");
    f.Caption("Months").ClientSize(6000, 1200);
    auto& months = f.Add<MonthPicker>("mpHeating", 120, 120, 4200, 330);
    months.Value(0b101);
    f.Show();
    QWidget* panel = WidgetOf(f, "mpHeating");
    ASSERT_NE(panel, nullptr);
    const QList<QToolButton*> buttons = panel->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 12);
    const QImage img = panel->grab().toImage();
    const QColor selection = panel->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor plain = panel->palette().color(QPalette::Active, QPalette::Button);
    auto inside = [&](int m) {
        const QRect r = buttons[m]->geometry();
        // The button's face away from its edges (its letter is thin beside it).
        return CommonColour(img, r.adjusted(3, 3, -3, -3));
    };
    for (int m : {0, 2}) {
        EXPECT_TRUE(buttons[m]->isChecked()) << m;
        EXPECT_LT(Apart(inside(m), selection.rgb()), 40)
            << "month " << m + 1 << " on is drawn " << std::hex << inside(m);
    }
    EXPECT_FALSE(buttons[1]->isChecked());
    EXPECT_GT(Apart(inside(1), selection.rgb()), 60) << std::hex << inside(1);
    EXPECT_LT(Apart(inside(1), plain.rgb()), 40) << std::hex << inside(1);
    // A click takes January off: it is no longer drawn as a choice made.
    buttons[0]->click();
    const QImage after = panel->grab().toImage();
    EXPECT_FALSE(months.MonthOn(1));
    EXPECT_GT(
        Apart(CommonColour(after, buttons[0]->geometry().adjusted(3, 3, -3, -3)), selection.rgb()),
        60);
}

// A frame without a border over a plain window: inside and round its edge the window's own
// colour only, as the classic borderless frame shows; a bordered frame draws its box.
TEST_F(ControlLooks, AFrameWithoutABorderDrawsNoBox) {
    for (const int border : {0, 1}) {
        SCOPED_TRACE(border);
        Form f(t.Host(), "frmFrames");
        f.Caption("Frames").ClientSize(6000, 3000);
        auto& frame = f.Add<Frame>("fraGroup", 600, 600, 3000, 1500);
        frame.BorderStyle(border);
        f.Show();
        QWidget* box = WidgetOf(f, "fraGroup");
        ASSERT_NE(box, nullptr);
        const QImage img = box->grab().toImage();
        const QRgb window = CommonColour(img, img.rect());
        int others = 0;
        // Across the middle and down the middle: a box's sides and its top and bottom.
        for (int x = 0; x < img.width(); ++x)
            others += Apart(img.pixel(x, img.height() / 2) & 0xffffff, window) > 8;
        for (int y = 0; y < img.height(); ++y)
            others += Apart(img.pixel(img.width() / 2, y) & 0xffffff, window) > 8;
        if (border == 0)
            EXPECT_EQ(others, 0) << "a borderless frame draws lines";
        else
            EXPECT_GT(others, 0) << "a bordered frame draws no box";
    }
}

}  // namespace
}  // namespace m44::forms
