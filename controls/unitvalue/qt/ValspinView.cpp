// The Qt view of the unit-value control: a line edit and a drop-down at the model's
// positions, kept in step with the model both ways; user actions reach the model's events.
#include "controls/unitvalue/qt/ValspinView.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "controls/unitvalue/csValspin.h"
#include "platform/forms/Form.h"
#include "platform/forms/qt/ControlView.h"
#include "platform/forms/qt/GuardedApplication.h"
#include "platform/forms/qt/QtFormWindow.h"

namespace m44::controls::qt {

namespace {

using forms::qt::FromQt;
using forms::qt::Px;
using forms::qt::ToQColor;
using forms::qt::ToQt;

void Place(QWidget* w, const forms::Control& c) {
    w->setGeometry(Px(c.Left()), Px(c.Top()), Px(c.Width()), Px(c.Height()));
}

// Arial where it is installed; Qt substitutes a similar face where it is not.
void ApplyFont(QWidget* w, const forms::Font& f) {
    QFont q(ToQt(f.Name));
    q.setPointSizeF(f.Size);
    q.setBold(f.Bold);
    q.setItalic(f.Italic);
    w->setFont(q);
}

void ApplyColours(QWidget* w, const forms::Control& c) {
    QPalette pal = w->palette();
    const QColor back = ToQColor(c.BackColor()), fore = ToQColor(c.ForeColor());
    pal.setColor(QPalette::Base, forms::qt::FieldBackColor(c.BackColor()));
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Button, back);
    pal.setColor(QPalette::Text, fore);
    pal.setColor(QPalette::WindowText, fore);
    pal.setColor(QPalette::ButtonText, fore);
    w->setPalette(pal);
}

class ValspinView : public forms::qt::ControlView {
  public:
    ValspinView(forms::Control& c, QWidget* parent, forms::qt::QtFormWindow& win)
        : ControlView(c, win),
          box_(new QWidget(parent)),
          edit_(new QLineEdit(box_)),
          combo_(new QComboBox(box_)) {
        box_->setFocusProxy(edit_);
        forms::qt::UseClassicRows(combo_);
        combo_->setInsertPolicy(QComboBox::NoInsert);
        edit_->setMouseTracking(true);
        edit_->installEventFilter(this);
        combo_->installEventFilter(this);
        SetWidget(box_);
        forms::qt::ConnectGuarded(edit_, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (!syncing()) spin().TextBox().UserSetText(FromQt(t));
        });
        forms::qt::ConnectGuarded(edit_, &QLineEdit::selectionChanged, this,
                                  [this] { Selection(); });
        forms::qt::ConnectGuarded(edit_, &QLineEdit::cursorPositionChanged, this,
                                  [this] { Selection(); });
        forms::qt::ConnectGuarded(combo_, QOverload<int>::of(&QComboBox::activated), this,
                                  [this](int i) {
                                      if (syncing()) return;
                                      spin().UserPickUnit(i);
                                      Sync();
                                  });
        // Open, the unit list takes typing as it does closed.
        forms::qt::SearchOpenListByModel(
            combo_, spin().Combo(), [this](QKeyEvent* e) { UnitKey(e); },
            [this](bool back) {
                if (forms::Form* f = spin().Parent()) f->TabNext(back);
                FollowFocusLater();
            });
    }
    QWidget* FocusWidget() const override {
        return spin().InnerFocus() == &spin().Combo() ? static_cast<QWidget*>(combo_) : box_;
    }

  protected:
    void SyncContent() override {
        csValspin& s = spin();
        const forms::TextBox& t = s.TextBox();
        const forms::ComboBox& c = s.Combo();
        // The surface's own colours belong to no widget: the constituents cover it.
        box_->setAutoFillBackground(false);
        Place(edit_, t);
        edit_->setVisible(t.Visible());
        edit_->setEnabled(t.Enabled());
        edit_->setReadOnly(t.Locked());
        edit_->setToolTip(ToQt(t.ToolTipText()));
        ApplyFont(edit_, t.Font());
        ApplyColours(edit_, t);
        if (edit_->text() != ToQt(t.Text())) edit_->setText(ToQt(t.Text()));
        if (t.SelLength() > 0)
            edit_->setSelection(t.SelStart(), t.SelLength());
        else
            edit_->setCursorPosition(t.SelStart());

        Place(combo_, c);
        combo_->setVisible(c.Visible());
        combo_->setEnabled(c.Enabled() && !c.Locked());
        combo_->setToolTip(ToQt(c.ToolTipText()));
        ApplyFont(combo_, c.Font());
        // The keys go to the part the user can use: the unit list where the value box is
        // hidden or disabled (a unit alone), else the value box.
        box_->setFocusProxy(t.Visible() && t.Enabled() ? static_cast<QWidget*>(edit_) : combo_);
        ApplyColours(combo_, c);
        QStringList items;
        for (int i = 0; i < c.ListCount(); ++i) items << ToQt(c.List(i));
        QStringList current;
        for (int i = 0; i < combo_->count(); ++i) current << combo_->itemText(i);
        if (current != items) {
            combo_->clear();
            combo_->addItems(items);
        }
        combo_->setCurrentIndex(c.ListIndex());
    }

    bool FilterEvent(QObject* watched, QEvent* event) override {
        if (syncing() || (watched != edit_ && watched != combo_))
            return ControlView::FilterEvent(watched, event);
        csValspin& s = spin();
        switch (event->type()) {
            case QEvent::FocusIn:
                if (watched == edit_)
                    s.UserFocusText();
                else
                    s.UserFocusCombo();
                break;
            case QEvent::MouseMove:
                if (watched == edit_) {
                    auto* me = static_cast<QMouseEvent*>(event);
                    s.TextBox().UserMouseMove(
                        0, 0, static_cast<float>(me->position().x() * forms::kTwipsPerPixel),
                        static_cast<float>(me->position().y() * forms::kTwipsPerPixel));
                }
                break;
            case QEvent::KeyPress:
                if (watched == edit_) return EditKey(static_cast<QKeyEvent*>(event));
                return ListKey(static_cast<QKeyEvent*>(event));
            default:
                break;
        }
        return false;
    }

  private:
    csValspin& spin() const { return static_cast<csValspin&>(control()); }

    // Keys of the text box: Tab moves on in the form; Enter belongs to the control; typed
    // characters go through the model, which applies its key rules and Locked.
    bool EditKey(QKeyEvent* e) {
        csValspin& s = spin();
        forms::Form* form = s.Parent();
        const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (form && plain && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)) {
            form->TabNext(e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier));
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            s.TextBox().UserKey(forms::vbKeyReturn);
            Sync();
            return true;
        }
        if (e->key() == Qt::Key_Delete) {
            s.TextBox().UserKeyCode(forms::vbKeyDelete);
            return true;
        }
        if (e->key() == Qt::Key_Backspace) {
            s.TextBox().UserKey(forms::vbKeyBack);
            return true;
        }
        const QString t = e->text();
        if (plain && t.size() == 1 && t.at(0).unicode() >= 32 && t.at(0).unicode() < 127) {
            s.TextBox().UserKey(t.at(0).unicode());
            return true;
        }
        return false;  // arrows and the like move the caret in the widget
    }

    // Keys of the unit list: Tab, Enter and Escape belong to the form as from every list;
    // typed text searches the units as every list searches.
    bool ListKey(QKeyEvent* e) {
        forms::Form* form = spin().Parent();
        const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (form && plain && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)) {
            form->TabNext(e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier));
            return true;
        }
        if (form && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
            form->PressEnter();
            return true;
        }
        if (form && e->key() == Qt::Key_Escape) {
            form->PressEscape();
            return true;
        }
        if (!forms::qt::TypedCharOf(e)) return false;
        UnitKey(e);
        return true;
    }
    void UnitKey(QKeyEvent* e) {
        const int a = forms::qt::TypedCharOf(e);
        if (!a || !spin().UserFocusCombo()) return;
        spin().UserKey(a);
        Sync();
    }

    void Selection() {
        if (syncing()) return;
        if (edit_->hasSelectedText())
            spin().TextBox().UserSelect(edit_->selectionStart(),
                                        static_cast<int>(edit_->selectedText().size()));
        else
            spin().TextBox().UserSelect(edit_->cursorPosition(), 0);
    }

    QWidget* box_;
    QLineEdit* edit_;
    QComboBox* combo_;
};

}  // namespace

void RegisterValspinView() {
    RegisterPintoraView();
    forms::qt::RegisterViewOf<ValspinView>("csValspin");
}

}  // namespace m44::controls::qt
