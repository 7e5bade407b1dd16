// The Qt views of the schedule controls: painted widgets that show the model's state and
// send mouse and keys back to it.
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

// A widget that paints through a function of its view.
class PaintedWidget : public QWidget {
  public:
    PaintedWidget(QWidget* p, std::function<void(QPainter&, const QRect&)> paint)
        : QWidget(p), paint_(std::move(paint)) {
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(false);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        paint_(g, rect());
    }

  private:
    std::function<void(QPainter&, const QRect&)> paint_;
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
        const int band = Px(TirvelX::kCaptionBand);
        QFont f = g.font();
        f.setPointSizeF(m.DisplayState() == 1 ? 7 : 8);
        g.setFont(f);
        g.setPen(Qt::black);
        std::string title = m.Caption();
        if (!m.Entry().empty()) title += "   [" + m.Entry() + "]";
        // A fan/thermostat profile names the state of the hour being edited.
        if (m.ScheduleType() == 1 && m.DisplayState() == 0 && m.Editing())
            title += "   " + std::to_string(m.SelectedHour()) + ":00 " +
                     TirvelX::FanStateName(m.HourValue(m.SelectedHour()));
        g.drawText(QRect(2, 0, r.width() - 4, band), Qt::AlignLeft | Qt::AlignVCenter, ToQt(title));
        const double span = static_cast<double>(m.MaxValue() - m.MinValue());
        const double bw = static_cast<double>(r.width()) / TirvelX::kHours;
        const int h = r.height() - band;
        // The value's zero line (fan schedules go below it).
        const double zero = band + h * (m.MaxValue() - 0.0 * 1) / span;
        for (int hour = 0; hour < TirvelX::kHours; ++hour) {
            const long v = m.HourValue(hour);
            const double base = m.MinValue() < 0 ? zero : static_cast<double>(band + h);
            const double y = band + h * (m.MaxValue() - v) / span;
            QRectF bar(hour * bw + 1, std::min(y, base), bw - 2, std::abs(base - y));
            const bool sel = m.DisplayState() == 0 && m.Editing() && hour == m.SelectedHour();
            g.fillRect(bar, sel ? QColor(200, 60, 60) : QColor(40, 90, 170));
        }
    }
    bool widgetHasFocus() const { return w_->hasFocus(); }
    PaintedWidget* w_;
};

class MavrelView : public ControlView {
  public:
    MavrelView(Control& c, QWidget* p, QtFormWindow& win) : ControlView(c, win) {
        w_ = new PaintedWidget(p, [this](QPainter& g, const QRect& r) { Paint(g, r); });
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
    RegisterView("TirvelX",
                 [](Control& c, QWidget* p, QtFormWindow& w) -> std::unique_ptr<ControlView> {
                     return std::make_unique<TirvelView>(c, p, w);
                 });
    RegisterView("MavrelX",
                 [](Control& c, QWidget* p, QtFormWindow& w) -> std::unique_ptr<ControlView> {
                     return std::make_unique<MavrelView>(c, p, w);
                 });
}

}  // namespace m44::forms::qt
