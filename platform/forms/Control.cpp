// Common properties, visibility through containers, focus and key input of every control.
#include "platform/forms/Control.h"

#include <cctype>

#include "platform/forms/Containers.h"
#include "platform/forms/Form.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/Error.h"

namespace m44::forms {

Control::Control(std::string name) : name_(std::move(name)) {}
Control::~Control() = default;

void Control::ConnectOwn(std::function<void(Control&)> wire) {
    wire(*this);
    ownWiring_.push_back(std::move(wire));
}

void Control::ConnectOwnAgain() {
    for (const auto& wire : ownWiring_) wire(*this);
}

UiHost& Control::Host() const {
    if (!form_ || !form_->HasHost())
        Raise(errObjectVariableNotSet, "Control '" + name_ + "' is not on a form");
    return form_->Host();
}

void Control::SetContainer(Control* container, int tab) {
    if (container == this) Raise(errInvalidPropertyValue);
    container_ = container;
    containerTab_ = tab;
    NotifyChanged();
}

void Control::SetLeft(int v) {
    if (left_ != v) {
        left_ = v;
        NotifyChanged();
    }
}
void Control::SetTop(int v) {
    if (top_ != v) {
        top_ = v;
        NotifyChanged();
    }
}
void Control::SetWidth(int v) {
    if (v < 0) Raise(errInvalidPropertyValue);
    if (width_ != v) {
        width_ = v;
        NotifyChanged();
    }
}
void Control::SetHeight(int v) {
    if (v < 0) Raise(errInvalidPropertyValue);
    if (height_ != v) {
        height_ = v;
        NotifyChanged();
    }
}
void Control::Move(int left, int top, int width, int height) {
    if (width < -1 || height < -1) Raise(errInvalidPropertyValue);
    left_ = left;
    top_ = top;
    if (width >= 0) width_ = width;
    if (height >= 0) height_ = height;
    NotifyChanged();
}

void Control::SetEnabled(bool v) {
    if (enabled_ == v) return;
    enabled_ = v;
    NotifyChanged();
}
void Control::SetVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    NotifyChanged();
}
void Control::SetTabIndex(int v) {
    if (v < 0) Raise(errInvalidPropertyValue);
    tabIndex_ = v;
}
void Control::SetTabStop(bool v) { tabStop_ = v; }
void Control::SetToolTipText(std::string v) {
    toolTip_ = std::move(v);
    NotifyChanged();
}
void Control::SetForeColor(Color v) {
    if (foreColor_ != v) {
        foreColor_ = v;
        NotifyChanged();
    }
}
void Control::SetBackColor(Color v) {
    if (backColor_ != v) {
        backColor_ = v;
        NotifyChanged();
    }
}
void Control::SetFont(const m44::forms::Font& f) {
    font_ = f;
    NotifyChanged();
}
void Control::SetFontName(std::string v) {
    font_.Name = std::move(v);
    NotifyChanged();
}
void Control::SetFontSize(double v) {
    if (v <= 0) Raise(errInvalidPropertyValue);
    font_.Size = v;
    NotifyChanged();
}
void Control::SetFontBold(bool v) {
    font_.Bold = v;
    NotifyChanged();
}
void Control::SetFontItalic(bool v) {
    font_.Italic = v;
    NotifyChanged();
}
void Control::SetCaption(std::string v) {
    if (caption_ == v) return;
    caption_ = std::move(v);
    NotifyChanged();
}
void Control::SetMousePointer(int v) {
    mousePointer_ = v;
    NotifyChanged();
}
void Control::SetAlign(int v) {
    if (v < vbAlignNone || v > vbAlignRight) Raise(errInvalidPropertyValue);
    align_ = v;
    if (form_) form_->ArrangeAligned();
    NotifyChanged();
}

bool Control::IsShown() const {
    if (!visible_) return false;
    const Control* c = this;
    while (c->container_) {
        const Control* k = c->container_;
        if (!k->visible_) return false;
        if (c->containerTab_ >= 0) {
            if (auto* tabs = dynamic_cast<const TabbedDialog*>(k);
                tabs && tabs->Tab() != c->containerTab_)
                return false;
        }
        c = k;
    }
    return true;
}

bool Control::IsUsable() const {
    if (!enabled_) return false;
    for (const Control* k = container_; k; k = k->container_)
        if (!k->enabled_) return false;
    if (form_ && !form_->Enabled() && form_ != this) return false;
    return true;
}

void Control::SetFocus() {
    if (!form_ || !form_->IsLoaded() || !form_->Visible() || !CanFocus() || !IsShown() ||
        !IsUsable())
        Raise(errInvalidProcCall, "Invalid procedure call or argument", name_ + ".SetFocus");
    form_->MoveFocus(this);
}

bool Control::HasFocus() const { return form_ && form_->ActiveControl() == this; }

void Control::Refresh() { RefreshRequested(*this); }

void Control::ZOrder(int position) {
    static long stamps = 0;
    zPosition_ = position == 1 ? 1 : 0;
    zStamp_ = ++stamps;
    NotifyChanged();
}

bool Control::UserClick() {
    if (!IsUsable()) return false;
    if (CanFocus() && form_ && !HasFocus() && !form_->MoveFocus(this)) return false;
    OnClick();
    return true;
}

bool Control::UserDblClick() {
    if (!IsUsable()) return false;
    if (CanFocus() && form_ && !HasFocus() && !form_->MoveFocus(this)) return false;
    OnDblClick();
    return true;
}

namespace {
// The key code the keyboard reports for a typed character.
int KeyCodeOf(int keyAscii) {
    if (keyAscii >= 'a' && keyAscii <= 'z') return keyAscii - 'a' + 'A';
    if (keyAscii >= 'A' && keyAscii <= 'Z') return keyAscii;
    if (keyAscii >= '0' && keyAscii <= '9') return keyAscii;
    switch (keyAscii) {
        case vbKeyBack:
        case vbKeyTab:
        case vbKeyReturn:
        case vbKeyEscape:
        case vbKeySpace:
            return keyAscii;
        case '.':
            return 190;
        case ',':
            return 188;
        case '-':
            return 189;
        default:
            return 0;  // punctuation: the code differs by layout; none is reported
    }
}
}  // namespace

int Control::UserKey(int keyAscii, int shift) {
    Form* preview = (form_ && form_ != this && form_->KeyPreview()) ? form_ : nullptr;
    int code = KeyCodeOf(keyAscii);
    if (code != 0) {
        // A key the form's preview consumed (its code set to 0) goes no further, as with a
        // key given by its code.
        if (preview) preview->OnKeyDown(code, shift);
        if (code != 0) OnKeyDown(code, shift);
    }
    int ascii = keyAscii;
    if (preview) preview->OnKeyPress(ascii);
    if (ascii != 0) OnKeyPress(ascii);
    if (ascii != 0) AcceptChar(ascii);
    if (code != 0) {
        if (preview) preview->OnKeyUp(code, shift);
        OnKeyUp(code, shift);
    }
    return ascii;
}

void Control::UserMouseDown(int button, int shift, float x, float y) {
    if (IsUsable()) OnMouseDown(button, shift, x, y);
}
void Control::UserMouseUp(int button, int shift, float x, float y) {
    if (IsUsable()) OnMouseUp(button, shift, x, y);
}
void Control::UserMouseMove(int button, int shift, float x, float y) {
    if (IsUsable()) OnMouseMove(button, shift, x, y);
}

void Control::UserDragDrop(Control& source, float x, float y) {
    if (IsShown()) OnDragDrop(source, x, y);
}

void Control::UserKeyCode(int keyCode, int shift) {
    Form* preview = (form_ && form_ != this && form_->KeyPreview()) ? form_ : nullptr;
    int code = keyCode;
    if (preview) preview->OnKeyDown(code, shift);
    if (code != 0) OnKeyDown(code, shift);
    if (code != 0) AcceptKeyCode(code, shift);
    if (code == vbKeyF1 && form_ && form_->HasHost()) {
        long context = 0;
        for (const Control* c = this; c && context == 0;
             c = c->container_ ? c->container_ : (c == form_ ? nullptr : form_))
            context = c->helpContextId_;
        form_->Host().HelpRequested(form_->Host().App().HelpFile, context);
    }
    int up = keyCode;
    if (preview) preview->OnKeyUp(up, shift);
    if (up != 0) OnKeyUp(up, shift);
}

}  // namespace m44::forms
