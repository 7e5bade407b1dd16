// The Qt view of the numeric box with a unit label: a line edit over the model's box and a
// label with the unit caption beside it, kept in step with the model both ways.
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <string>

#include "controls/unitvalue/csPintora.h"
#include "controls/unitvalue/qt/ValspinView.h"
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

constexpr int kLabelGap = 60, kLabelWidth = 900;  // twips

class PintoraView : public forms::qt::ControlView {
  public:
    PintoraView(forms::Control& c, QWidget* parent, forms::qt::QtFormWindow& win)
        : ControlView(c, win), edit_(new QLineEdit(parent)), unit_(new QLabel(parent)) {
        edit_->installEventFilter(this);
        SetWidget(edit_);
        forms::qt::ConnectGuarded(edit_, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (!syncing()) box().UserSetText(FromQt(t));
        });
        // Typed keys replace the selection the model knows: the widget's selection (a
        // select-all, a drag) and caret go to the model as they change.
        forms::qt::ConnectGuarded(edit_, &QLineEdit::selectionChanged, this,
                                  [this] { Selection(); });
        forms::qt::ConnectGuarded(edit_, &QLineEdit::cursorPositionChanged, this,
                                  [this] { Selection(); });
    }
    ~PintoraView() override { delete unit_.data(); }

  protected:
    void SyncContent() override {
        csPintora& p = box();
        edit_->setReadOnly(p.Locked());
        QPalette pal = edit_->palette();
        pal.setColor(QPalette::Base, forms::qt::FieldBackColor(p.BackColor()));
        pal.setColor(QPalette::Text, ToQColor(p.ForeColor()));
        edit_->setPalette(pal);
        edit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (edit_->text() != ToQt(p.Text())) edit_->setText(ToQt(p.Text()));
        if (edit_->hasFocus()) {
            if (p.SelLength() > 0)
                edit_->setSelection(p.SelStart(), p.SelLength());
            else
                edit_->setCursorPosition(p.SelStart());
        }
        unit_->setText(ToQt(p.UnitCaption()));
        unit_->setGeometry(Px(p.Left() + p.Width() + kLabelGap), Px(p.Top()), Px(UnitWidth()),
                           Px(p.Height()));
        unit_->setVisible(p.IsShown() && !UnitPlaceTaken());
        unit_->setEnabled(p.Enabled());
    }

    bool FilterEvent(QObject* watched, QEvent* event) override {
        if (watched != edit_ || syncing()) return ControlView::FilterEvent(watched, event);
        if (event->type() == QEvent::KeyPress) return Key(static_cast<QKeyEvent*>(event));
        return ControlView::FilterEvent(watched, event);
    }

  private:
    csPintora& box() const { return static_cast<csPintora&>(control()); }

    void Selection() {
        if (syncing()) return;
        if (edit_->hasSelectedText())
            box().UserSelect(edit_->selectionStart(),
                             static_cast<int>(edit_->selectedText().size()));
        else
            box().UserSelect(edit_->cursorPosition(), 0);
    }

    // A form that puts its own label where the unit caption goes (a caption that changes
    // with other inputs, such as kW or kVA) keeps that one: both drawn would overprint.
    // A frame beside the box (a panel of other fields) does not take the caption's place:
    // the caption ends where the frame begins.
    static bool IsFrame(const forms::Control& c) { return std::string(c.TypeName()) == "Frame"; }
    int UnitWidth() const {
        const csPintora& p = box();
        const forms::Form* form = p.Parent();
        const int left = p.Left() + p.Width() + kLabelGap;
        int width = kLabelWidth;
        if (!form) return width;
        const int top = p.Top(), bottom = p.Top() + p.Height();
        for (const forms::Control* c : form->Controls()) {
            if (c == &p || !IsFrame(*c) || c->Container() != p.Container() ||
                c->ContainerTab() != p.ContainerTab() || !c->Visible())
                continue;
            if (c->Left() >= left && c->Left() < left + width && c->Top() < bottom &&
                c->Top() + c->Height() > top)
                width = c->Left() - left;
        }
        return width;
    }
    bool UnitPlaceTaken() const {
        const csPintora& p = box();
        const forms::Form* form = p.Parent();
        if (!form) return false;
        const int left = p.Left() + p.Width() + kLabelGap, right = left + UnitWidth();
        const int top = p.Top(), bottom = p.Top() + p.Height();
        for (const forms::Control* c : form->Controls()) {
            if (c == &p || IsFrame(*c) || c->Container() != p.Container() ||
                c->ContainerTab() != p.ContainerTab() || !c->Visible())
                continue;
            if (c->Left() < right && c->Left() + c->Width() > left && c->Top() < bottom &&
                c->Top() + c->Height() > top)
                return true;
        }
        return false;
    }

    // Typed characters go through the model, which keeps numbers only; Tab moves on in the
    // form.
    bool Key(QKeyEvent* e) {
        csPintora& p = box();
        forms::Form* form = p.Parent();
        const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (form && plain && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)) {
            form->TabNext(e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier));
            return true;
        }
        if (e->key() == Qt::Key_Backspace) {
            p.UserKey(forms::vbKeyBack);
            return true;
        }
        if (e->key() == Qt::Key_Delete) {
            p.UserKeyCode(forms::vbKeyDelete);
            return true;
        }
        const QString t = e->text();
        if (plain && t.size() == 1 && t.at(0).unicode() >= 32 && t.at(0).unicode() < 127) {
            p.UserKey(t.at(0).unicode());
            return true;
        }
        return ControlView::FilterEvent(edit_, e);
    }

    QLineEdit* edit_;
    QPointer<QLabel> unit_;
};

}  // namespace

void RegisterPintoraView() { forms::qt::RegisterViewOf<PintoraView>("csPintora"); }

}  // namespace m44::controls::qt
