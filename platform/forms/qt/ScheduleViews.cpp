// The Qt views of the schedule controls: painted widgets that show the model's state and
// send mouse and keys back to it.
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <string>

#include "platform/forms/ScheduleControls.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/QtFormWindow.h"

namespace m44::forms::qt {
namespace {

// A widget that paints through a function of its view. Where its view names a place for it
// (`focusPlace`), the widget frames that place while it has the keys: a view that draws no
// cursor of its own shows its focus there, clear of what it draws.
class PaintedWidget : public QWidget {
  public:
    PaintedWidget(QWidget* p, std::function<void(QPainter&, const QRect&)> paint,
                  std::function<QRect(const QRect&)> focusPlace = {})
        : QWidget(p), paint_(std::move(paint)), focusPlace_(std::move(focusPlace)) {
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(false);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        paint_(g, rect());
        if (focusPlace_ && hasFocus()) DrawFocusFrame(g, *this, focusPlace_(rect()));
    }
    void focusInEvent(QFocusEvent* e) override {
        QWidget::focusInEvent(e);
        if (focusPlace_) update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QWidget::focusOutEvent(e);
        if (focusPlace_) update();
    }

  private:
    std::function<void(QPainter&, const QRect&)> paint_;
    std::function<QRect(const QRect&)> focusPlace_;
};

class TirvelView : public ControlView {
  public:
    TirvelView(Control& c, QWidget* p, QtFormWindow& win) : ControlView(c, win) {
        w_ = new PaintedWidget(p, [this](QPainter& g, const QRect& r) { Paint(g, r); });
        SetWidget(w_);
    }
    void SyncContent() override { w_->update(); }

  protected:
    // While an enlarged profile is edited, Enter ends the value typed for the hour (the
    // model's own key), rather than pressing the form's default button.
    bool WantsEnter() const override { return model().DisplayState() == 0 && model().Editing(); }
    bool HandleKey(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && WantsEnter()) {
            control().UserKey(vbKeyReturn);
            return true;
        }
        return ControlView::HandleKey(e);
    }

  private:
    TirvelX& model() const { return static_cast<TirvelX&>(control()); }
    void Paint(QPainter& g, const QRect& r) {
        const TirvelX& m = model();
        g.fillRect(r, Qt::white);
        g.setPen(widgetHasFocus() ? QPen(Qt::blue, 2) : QPen(Qt::gray));
        g.drawRect(r.adjusted(0, 0, -1, -1));
        const bool large = m.DisplayState() == 0;
        const int band = Px(TirvelX::kCaptionBand);
        QFont f = g.font();
        f.setPointSizeF(large ? 8 : 7);
        g.setFont(f);
        g.setPen(Qt::black);
        g.drawText(QRect(2, 0, r.width() - 4, band), Qt::AlignLeft | Qt::AlignVCenter,
                   ToQt(m.Caption()));
        const double span = static_cast<double>(m.MaxValue() - m.MinValue());
        const double bw = static_cast<double>(r.width()) / TirvelX::kHours;
        const int bottom = Px(m.BarsBottom());
        const int h = bottom - band;
        // The value's zero line (fan schedules go below it).
        const double zero = band + h * (m.MaxValue() - 0.0 * 1) / span;
        const double base = m.MinValue() < 0 ? zero : static_cast<double>(bottom);
        // Each hour's value in a font that fits its bar, so that steps can be read.
        QFont small = f;
        small.setPointSizeF(6.5);
        while (small.pointSizeF() > 4.5 && QFontMetricsF(small).horizontalAdvance("100") > bw - 1)
            small.setPointSizeF(small.pointSizeF() - 0.5);
        const double textH = QFontMetricsF(small).height();
        for (int hour = 0; hour < TirvelX::kHours; ++hour) {
            const long v = m.HourValue(hour);
            const double y = band + h * (m.MaxValue() - v) / span;
            QRectF bar(hour * bw + 1, std::min(y, base), bw - 2, std::abs(base - y));
            const bool sel = large && m.Editing() && hour == m.SelectedHour();
            g.fillRect(bar, sel ? QColor(200, 60, 60) : QColor(40, 90, 170));
            if (!large) continue;
            // Above the bar's top when there is room, else inside it in white.
            const double top = std::min(y, base);
            const bool inside = top - textH < band;
            g.setFont(small);
            g.setPen(inside ? Qt::white : Qt::black);
            const QRectF at(hour * bw, inside ? top : top - textH, bw, textH);
            g.drawText(at, Qt::AlignHCenter | Qt::AlignBottom, ToQt(m.ValueText(v)));
        }
        if (!large) return;
        PaintAxis(g, r, bw, bottom, small);
    }
    // The hour axis under the bars, then the selected hour's value field (what is being
    // typed, else the hour's value) and the legend of the values.
    void PaintAxis(QPainter& g, const QRect& r, double bw, int bottom, const QFont& small) {
        const TirvelX& m = model();
        const int row = Px(TirvelX::kAxisBand) / 2;
        g.setPen(Qt::gray);
        g.drawLine(0, bottom, r.width(), bottom);
        g.setFont(small);
        g.setPen(Qt::black);
        for (int hour = 0; hour < TirvelX::kHours; ++hour)
            g.drawText(QRectF(hour * bw, bottom, bw, row), Qt::AlignCenter, QString::number(hour));
        if (!m.Editing()) return;
        const int sel = m.SelectedHour();
        const QString field =
            ToQt(m.Entry().empty() ? m.ValueText(m.HourValue(sel)) : m.Entry() + "_");
        const QString label = QString("Hour %1:").arg(sel);
        const QFontMetrics fm(small);
        const int y = bottom + row;
        g.drawText(QRect(2, y, fm.horizontalAdvance(label) + 2, row), Qt::AlignVCenter, label);
        const QRect box(fm.horizontalAdvance(label) + 6, y + 1, fm.horizontalAdvance("8888_") + 6,
                        row - 2);
        g.fillRect(box, Qt::white);
        g.setPen(Qt::darkGray);
        g.drawRect(box.adjusted(0, 0, -1, -1));
        g.setPen(Qt::black);
        g.drawText(box.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignRight, field);
        // The hour's value by name (a period, a fan state), then what every value means.
        const std::string name = m.Entry().empty() ? m.ValueName(m.HourValue(sel)) : std::string();
        g.drawText(QRect(box.right() + 8, y, r.width() - box.right() - 10, row),
                   Qt::AlignVCenter | Qt::AlignLeft,
                   ToQt(name.empty() ? m.Legend() : name + "    " + m.Legend()));
    }
    bool widgetHasFocus() const { return w_->hasFocus(); }
    PaintedWidget* w_;
};

class MavrelView : public ControlView {
  public:
    MavrelView(Control& c, QWidget* p, QtFormWindow& win) : ControlView(c, win) {
        // The focus frames the row of month names: the cells keep the colours they show.
        w_ = new PaintedWidget(
            p, [this](QPainter& g, const QRect& r) { Paint(g, r); },
            [](const QRect& r) {
                return QRect(r.left(), r.top(), r.width(), Px(MavrelX::kHeadHeight))
                    .adjusted(1, 1, -1, -1);
            });
        SetWidget(w_);
    }
    void SyncContent() override { w_->update(); }

  private:
    MavrelX& model() const { return static_cast<MavrelX&>(control()); }
    void Paint(QPainter& g, const QRect& r) {
        const MavrelX& m = model();
        g.fillRect(r, palette().window());
        const double cw = m.CellWidth() / kTwipsPerPixel, ch = m.CellHeight() / kTwipsPerPixel;
        const int hx = Px(MavrelX::kHeadWidth), hy = Px(MavrelX::kHeadHeight);
        QFont f = g.font();
        f.setPointSizeF(6.5);
        g.setFont(f);
        g.setPen(Qt::black);
        for (int mo = 1; mo <= MavrelX::kMonths; ++mo)
            g.drawText(QRectF(hx + (mo - 1) * cw, 0, cw, hy), Qt::AlignCenter,
                       MavrelX::MonthName(mo));
        for (int d = 0; d < m.RowsShown(); ++d) {
            g.drawText(QRectF(2, hy + d * ch, hx - 4, ch), Qt::AlignLeft | Qt::AlignVCenter,
                       MavrelX::DayTypeName(d));
            for (int mo = 1; mo <= MavrelX::kMonths; ++mo) {
                const QRectF cell(hx + (mo - 1) * cw, hy + d * ch, cw, ch);
                g.fillRect(cell, m.Selected(d, mo) ? QColor(170, 200, 240) : QColor(Qt::white));
                g.setPen(Qt::gray);
                g.drawRect(cell);
                g.setPen(Qt::black);
                if (const int p = m.Cell(d, mo))
                    g.drawText(cell, Qt::AlignCenter, QString::number(p));
            }
        }
    }
    QPalette palette() const { return w_->palette(); }
    PaintedWidget* w_;
};

}  // namespace

void RegisterScheduleViews() {
    RegisterViewOf<TirvelView>("TirvelX");
    RegisterViewOf<MavrelView>("MavrelX");
}

}  // namespace m44::forms::qt
