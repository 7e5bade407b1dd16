// The Qt views of the checklist entry (a check box that shows its kind: hidden when not
// applicable, ticked and locked when always included, current when its panel shows) and of the
// 12-month picker (twelve toggle buttons; a pressed button is a month on).
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QToolButton>
#include <functional>

#include "platform/forms/ChecklistControls.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/GuardedApplication.h"

namespace m44::forms::qt {

namespace {

// The entry's widget: a tick box and its text, painted as a check box. It takes the focus
// whatever its kind, since the focus is what shows the component's panel; only a press on
// the tick box (or Space) may change the tick, a press on the text makes it current.
class EntryWidget : public QWidget {
  public:
    explicit EntryWidget(QWidget* parent) : QWidget(parent) {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
    }
    QString text;
    bool checked = false, tickable = true;
    std::function<void(bool onBox)> pressed;

    // Where the tick box is drawn (and a press ticks).
    QRect BoxRect() const {
        QStyleOptionButton o = Option();
        return style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, this);
    }

  protected:
    QStyleOptionButton Option() const {
        QStyleOptionButton o;
        o.initFrom(this);
        o.text = text;
        o.state |= checked ? QStyle::State_On : QStyle::State_Off;
        if (hasFocus()) o.state |= QStyle::State_HasFocus;
        return o;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        QStyleOptionButton o = Option();
        // The tick box greys when the user cannot change it; the text stays readable as
        // long as the entry itself is enabled.
        QStyleOptionButton box = o;
        box.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, this);
        if (!tickable) box.state &= ~QStyle::State_Enabled;
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &p, this);
        QStyleOptionButton label = o;
        label.rect = style()->subElementRect(QStyle::SE_CheckBoxContents, &o, this);
        style()->drawControl(QStyle::CE_CheckBoxLabel, &label, &p, this);
        if (hasFocus()) {
            QStyleOptionFocusRect f;
            f.initFrom(this);
            f.rect = style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &o, this);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &f, &p, this);
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
        // The box's own margin counts as the box, as a check box's does.
        const bool onBox = BoxRect().adjusted(-2, -2, 2, 2).contains(e->position().toPoint());
        if (pressed) pressed(onBox);
        e->accept();
    }
};

class ChecklistEntryView : public ControlView {
  public:
    ChecklistEntryView(Control& c, QWidget* parent, QtFormWindow& win)
        : ControlView(c, win), box_(new EntryWidget(parent)) {
        SetWidget(box_);
        box_->pressed = Guarded([this](bool onBox) {
            if (syncing()) return;
            if (onBox)
                model().UserClick();
            else
                model().UserClickCaption();
            Sync();  // the model decides the state
        });
    }
    void SyncContent() override {
        QString text = ToQt(model().Caption());
        text.replace("&&", "\x01").remove('&').replace("\x01", "&");
        box_->text = text;
        box_->checked = model().Value() == 1;
        // An always-included entry cannot be cleared and an unselectable one cannot be
        // ticked, but both still take the focus that shows their panel.
        box_->tickable = model().Enabled() && model().Kind() == 0 && model().Selectable();
        QPalette pal = box_->palette();
        pal.setColor(QPalette::Window, ToQColor(model().BackColor()));
        box_->setPalette(pal);
        box_->update();
    }

  private:
    ChecklistEntry& model() const { return static_cast<ChecklistEntry&>(control()); }
    EntryWidget* box_;
};

class MonthPickerView : public ControlView {
  public:
    MonthPickerView(Control& c, QWidget* parent, QtFormWindow& win)
        : ControlView(c, win), panel_(new FocusFramed<QWidget>(parent)) {
        // The picker takes the focus as one control (its buttons never take it) and frames
        // its buttons while it has it.
        panel_->setFocusPolicy(Qt::StrongFocus);
        SetWidget(panel_);
        auto* row = new QHBoxLayout(panel_);
        // The frame of the focus shows in the margin round the buttons.
        row->setContentsMargins(2, 2, 2, 2);
        row->setSpacing(1);
        static const char* kMonths[] = {"J", "F", "M", "A", "M", "J", "J", "A", "S", "O", "N", "D"};
        for (int m = 1; m <= 12; ++m) {
            auto* b = new QToolButton(panel_);
            b->setText(kMonths[m - 1]);
            b->setCheckable(true);
            b->setFocusPolicy(Qt::NoFocus);
            row->addWidget(b);
            buttons_[m - 1] = b;
            ConnectGuarded(b, &QToolButton::clicked, this, [this, m] {
                if (syncing()) return;
                model().UserToggleMonth(m);
                Sync();
            });
        }
    }
    void SyncContent() override {
        // A pressed button of the style is only a shade darker than a raised one, which a
        // user reads as the months switched off: a month on is drawn as a choice made, in
        // the selection's colours (a disabled picker keeps the style's greys).
        const QPalette plain = panel_->palette();
        QPalette on = plain;
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            on.setColor(g, QPalette::Button, plain.color(g, QPalette::Highlight));
            on.setColor(g, QPalette::ButtonText, plain.color(g, QPalette::HighlightedText));
        }
        for (int m = 1; m <= 12; ++m) {
            QToolButton* b = buttons_[m - 1];
            b->setChecked(model().MonthOn(m));
            b->setPalette(b->isChecked() ? on : plain);
        }
        panel_->setEnabled(model().Enabled());
    }

  private:
    MonthPicker& model() const { return static_cast<MonthPicker&>(control()); }
    QWidget* panel_;
    QToolButton* buttons_[12] = {};
};

}  // namespace

void RegisterChecklistViews() {
    RegisterViewOf<ChecklistEntryView>("ChecklistEntry");
    RegisterViewOf<MonthPickerView>("MonthPicker");
}

}  // namespace m44::forms::qt
