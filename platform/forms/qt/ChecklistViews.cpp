// The Qt views of the checklist entry (a check box that shows its kind: hidden when not
// applicable, ticked and locked when always included) and of the 12-month picker (twelve
// toggle buttons; a pressed button is a month on).
#include <QCheckBox>
#include <QHBoxLayout>
#include <QToolButton>

#include "platform/forms/ChecklistControls.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/GuardedApplication.h"

namespace m44::forms::qt {

namespace {

class ChecklistEntryView : public ControlView {
  public:
    ChecklistEntryView(Control& c, QWidget* parent, QtFormWindow& win)
        : ControlView(c, win), box_(new QCheckBox(parent)) {
        SetWidget(box_);
        ConnectGuarded(box_, &QCheckBox::clicked, this, [this] {
            if (syncing()) return;
            model().UserClick();
            Sync();  // the model decides the state
        });
    }
    void SyncContent() override {
        QString text = ToQt(model().Caption());
        text.replace("&&", "\x01").remove('&').replace("\x01", "&");
        box_->setText(text);
        box_->setChecked(model().Value() == 1);
        // An always-included entry cannot be cleared; an unselectable one cannot be ticked.
        box_->setEnabled(model().Enabled() && model().Kind() == 0 && model().Selectable());
        box_->setAutoFillBackground(true);
        QPalette pal = box_->palette();
        pal.setColor(QPalette::Window, ToQColor(model().BackColor()));
        box_->setPalette(pal);
    }

  private:
    ChecklistEntry& model() const { return static_cast<ChecklistEntry&>(control()); }
    QCheckBox* box_;
};

class MonthPickerView : public ControlView {
  public:
    MonthPickerView(Control& c, QWidget* parent, QtFormWindow& win)
        : ControlView(c, win), panel_(new QWidget(parent)) {
        SetWidget(panel_);
        auto* row = new QHBoxLayout(panel_);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(1);
        static const char* kMonths[] = {"J", "F", "M", "A", "M", "J", "J", "A", "S", "O", "N", "D"};
        for (int m = 1; m <= 12; ++m) {
            auto* b = new QToolButton(panel_);
            b->setText(kMonths[m - 1]);
            b->setCheckable(true);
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
        for (int m = 1; m <= 12; ++m) buttons_[m - 1]->setChecked(model().MonthOn(m));
        panel_->setEnabled(model().Enabled());
    }

  private:
    MonthPicker& model() const { return static_cast<MonthPicker&>(control()); }
    QWidget* panel_;
    QToolButton* buttons_[12] = {};
};

}  // namespace

void RegisterChecklistViews() {
    RegisterView("ChecklistEntry",
                 [](Control& c, QWidget* p, QtFormWindow& w) -> std::unique_ptr<ControlView> {
                     return std::make_unique<ChecklistEntryView>(c, p, w);
                 });
    RegisterView("MonthPicker",
                 [](Control& c, QWidget* p, QtFormWindow& w) -> std::unique_ptr<ControlView> {
                     return std::make_unique<MonthPickerView>(c, p, w);
                 });
}

}  // namespace m44::forms::qt
