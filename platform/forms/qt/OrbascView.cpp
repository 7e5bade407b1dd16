// The Qt view of the compass needle: a dial with sixteen ticks, north marked, and the
// needle at the model's step; the mouse and the arrow keys reach the model.
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <numbers>

#include "platform/forms/Orbasc.h"
#include "platform/forms/qt/ControlView.h"

namespace m44::forms::qt {

namespace {

// Keeps no copy of the step: each paint reads it from the model, so a repaint is all that a
// changed value needs.
class CompassWidget : public QWidget {
  public:
    CompassWidget(QWidget* parent, const Orbasc& model) : QWidget(parent), model_(model) {
        setFocusPolicy(Qt::StrongFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The shorter side less two pixels keeps the outline inside the widget: 100 by 60 gives a
        // radius of 29.
        const double side = std::min(width(), height()) - 2.0;
        const QPointF c(width() / 2.0, height() / 2.0);
        const double r = side / 2.0;
        p.setPen(palette().color(QPalette::WindowText));
        p.setBrush(palette().color(QPalette::Base));
        p.drawEllipse(c, r, r);
        for (int k = 0; k < Orbasc::kSteps; ++k) {
            // Angles run clockwise from north, and y is subtracted because it grows downwards: k =
            // 4 gives 90 degrees, a tick at the right.
            const double a = k * 22.5 * std::numbers::pi / 180.0;
            const double inner = k % 4 == 0 ? r * 0.78 : r * 0.88;
            p.drawLine(QPointF(c.x() + inner * std::sin(a), c.y() - inner * std::cos(a)),
                       QPointF(c.x() + r * std::sin(a), c.y() - r * std::cos(a)));
        }
        p.drawText(QRectF(c.x() - 10, c.y() - r * 0.78, 20, 16), Qt::AlignCenter, "N");
        const double a = model_.Value() * 22.5 * std::numbers::pi / 180.0;
        QPen needle(QColor(200, 0, 0));
        needle.setWidthF(3.0);
        p.setPen(needle);
        p.drawLine(c, QPointF(c.x() + r * 0.7 * std::sin(a), c.y() - r * 0.7 * std::cos(a)));
        p.setBrush(QColor(200, 0, 0));
        p.drawEllipse(c, 4, 4);
        if (hasFocus()) {
            p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            // A one-pixel outline reaches one pixel past the rectangle's width and height, so both
            // shrink by one to stay visible.
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

  private:
    // Held by reference, so the control must outlive any paint of this widget.
    const Orbasc& model_;
};

class OrbascView : public ControlView {
  public:
    // The cast is unchecked and relies on the registration below pairing this view with Orbasc
    // controls.
    OrbascView(Control& c, QWidget* parent, QtFormWindow& win)
        : ControlView(c, win), dial_(new CompassWidget(parent, static_cast<Orbasc&>(c))) {
        SetWidget(dial_);
    }
    // Only queues a repaint; the value is read when paintEvent runs.
    void SyncContent() override { dial_->update(); }

  private:
    CompassWidget* dial_;
};

}  // namespace

void RegisterOrbascView() { RegisterViewOf<OrbascView>("Orbasc"); }

}  // namespace m44::forms::qt
