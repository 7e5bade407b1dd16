// The base of every control of the forms model: common properties, events and user input.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Types.h"

namespace m44::forms {

class Form;
class UiHost;

class Control {
  public:
    explicit Control(std::string name);
    Control(const Control&) = default;  // for loading control-array elements
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    // The classic type name ("TextBox", "CommandButton", ...), used by the view's factory.
    virtual const char* TypeName() const = 0;
    // True for kinds that can hold the focus (labels, frames, timers, menus cannot).
    virtual bool CanFocus() const { return false; }
    // True for kinds that hold other controls.
    virtual bool IsContainer() const { return false; }

    const std::string& Name() const { return name_; }
    int Index() const { return index_; }  // -1 when not in a control array
    bool InArray() const { return index_ >= 0; }
    Form* Parent() const { return form_; }
    UiHost& Host() const;
    // Container: nullptr means the form itself. A tab of the tabbed dialog is given too.
    Control* Container() const { return container_; }
    int ContainerTab() const { return containerTab_; }
    void SetContainer(Control* container, int tab = -1);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    void Move(int left, int top, int width = -1, int height = -1);

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v);
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    int TabIndex() const { return tabIndex_; }
    void SetTabIndex(int v);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v);
    bool CausesValidation() const { return causesValidation_; }
    void SetCausesValidation(bool v) { causesValidation_ = v; }
    const std::string& ToolTipText() const { return toolTip_; }
    void SetToolTipText(std::string v);
    Color ForeColor() const { return foreColor_; }
    void SetForeColor(Color v);
    Color BackColor() const { return backColor_; }
    void SetBackColor(Color v);
    const m44::forms::Font& Font() const { return font_; }
    void SetFont(const m44::forms::Font& f);
    void SetFontName(std::string v);
    void SetFontSize(double v);
    void SetFontBold(bool v);
    void SetFontItalic(bool v);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string v) { tag_ = std::move(v); }
    long HelpContextID() const { return helpContextId_; }
    void SetHelpContextID(long v) { helpContextId_ = v; }
    const std::string& Caption() const { return caption_; }
    virtual void SetCaption(std::string v);
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int v);
    int Align() const { return align_; }
    void SetAlign(int v);

    // What the user sees: the control and every container up to the form are visible
    // (and, on a tabbed dialog, its tab is the one shown); likewise for enabled.
    bool IsShown() const;
    bool IsUsable() const;

    // Gives the control the focus, as the classic SetFocus does (Validate of the control
    // that loses it may refuse). Raises error 5 when the control cannot take the focus.
    void SetFocus();
    bool HasFocus() const;
    // A loaded control-array element is a copy, and a copy gets no handlers: this connects
    // on the copy what the kind connects on itself (ConnectOwn), so that the element behaves
    // as the one it was copied from. The array calls it once the copy is whole.
    void ConnectOwnAgain();

    // Asks the view to repaint; the model itself has nothing to redraw.
    void Refresh();
    // 0 brings the control in front of its siblings, 1 sends it behind them. The view reads
    // the last request: its position and a stamp that grows with every request.
    void ZOrder(int position = 0);
    int ZOrderPosition() const { return zPosition_; }
    long ZOrderStamp() const { return zStamp_; }

    Event<> OnClick;
    Event<> OnDblClick;
    Event<> OnGotFocus;
    Event<> OnLostFocus;
    Event<bool&> OnValidate;                    // Cancel
    Event<int&, int> OnKeyDown;                 // KeyCode, Shift
    Event<int&> OnKeyPress;                     // KeyAscii; 0 rejects the key
    Event<int&, int> OnKeyUp;                   // KeyCode, Shift
    Event<int, int, float, float> OnMouseDown;  // Button, Shift, X, Y (twips)
    Event<int, int, float, float> OnMouseUp;
    Event<int, int, float, float> OnMouseMove;

    Event<Control&, float, float> OnDragDrop;  // Source, X, Y (twips)

    // Raised after any property change the user could see; the view listens to it.
    Event<Control&> Changed;
    // Raised when the code asks for a repaint (Refresh).
    Event<Control&> RefreshRequested;

    // ---- user input, shared by the test driver and the Qt view ----
    // A mouse click as the user makes it: the focus moves here first (for kinds that take
    // it), then the control reacts. Returns false when a Validate refused the focus move.
    virtual bool UserClick();
    virtual bool UserDblClick();
    // One typed character, with KeyDown, KeyPress and KeyUp. Returns the character that
    // KeyPress left (0 when a handler rejected it).
    int UserKey(int keyAscii, int shift = 0);
    // A non-character key (arrows, Delete, F1): KeyDown and KeyUp only.
    void UserKeyCode(int keyCode, int shift = 0);
    // Mouse buttons and moves over the control; x and y in twips from its top left.
    // A right-button release is where classic code shows its pop-up menus.
    void UserMouseDown(int button, int shift, float x, float y);
    void UserMouseUp(int button, int shift, float x, float y);
    void UserMouseMove(int button, int shift, float x, float y);
    // The user dropped `source` (being dragged) on this control at (x, y) twips.
    void UserDragDrop(Control& source, float x, float y);
    // Text typed into a list is taken as a pick of the entry it names once the user takes it
    // (Enter, Tab, another control): Taken when an entry was taken, Refused when the list
    // takes only its entries and the text names none (the entry before it is back, and the
    // user was told unless `tell` is false). Kinds without a list, or with nothing typed,
    // take nothing.
    enum class Typed { Nothing, Taken, Refused };
    virtual Typed TakeTyped(bool /*tell*/) { return Typed::Nothing; }

    // ---- inputs within a control ----
    // A control made of several inputs the user reaches one after another by Tab (a unit
    // box's value and its unit list, a list of multipliers with its box and its button):
    // how many the user can use now, and which of them holds the keys (0 the first).
    virtual int TabParts() const { return 1; }
    virtual int TabPart() const { return 0; }
    // Tab moves on within the control, forwards or back: false at its last input (its first
    // going back), where the window's Tab moves on to the next control.
    virtual bool TabWithin(bool /*backwards*/) { return false; }
    // The focus comes into the control by Tab: to its first input, or its last going back.
    virtual void TabEntering(bool /*backwards*/) {}

  protected:
    // Called with a typed character that survived KeyPress; kinds that take text insert it.
    virtual void AcceptChar(int /*keyAscii*/) {}
    // Called with a key code that survived KeyDown.
    virtual void AcceptKeyCode(int /*keyCode*/, int /*shift*/) {}
    void NotifyChanged() { Changed(*this); }
    // The kind's own behaviour on its own events (a box that reads its typing, a dial that
    // follows the mouse), connected now and on every loaded copy. `wire` is handed the
    // control it connects, never captures `this`.
    void ConnectOwn(std::function<void(Control&)> wire);

  private:
    friend class Form;
    std::string name_;
    int index_ = -1;
    Form* form_ = nullptr;
    Control* container_ = nullptr;
    int containerTab_ = -1;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;  // twips
    bool enabled_ = true;
    bool visible_ = true;
    int tabIndex_ = 0;
    bool tabStop_ = true;
    bool causesValidation_ = true;
    std::string toolTip_;
    Color foreColor_ = vbButtonText;
    Color backColor_ = vbButtonFace;
    m44::forms::Font font_;
    std::string tag_;
    long helpContextId_ = 0;
    std::string caption_;
    int mousePointer_ = vbDefault;
    int align_ = vbAlignNone;
    int zPosition_ = 0;
    long zStamp_ = 0;
    std::vector<std::function<void(Control&)>> ownWiring_;
};

// Fluent setters for declaring controls from a form's control table:
//   auto& txtName = Add<TextBox>("txtName", 1400, 400, 4000, 285).MaxLength(50).TabIndex(2);
// Each getter keeps its classic name; the setter of the same name returns the control.
template <class D, class Base = Control>
class ControlT : public Base {
  public:
    using Base::Align;
    using Base::BackColor;
    using Base::Base;
    using Base::Caption;
    using Base::Enabled;
    using Base::ForeColor;
    using Base::Height;
    using Base::HelpContextID;
    using Base::Left;
    using Base::TabIndex;
    using Base::TabStop;
    using Base::Tag;
    using Base::ToolTipText;
    using Base::Top;
    using Base::Visible;
    using Base::Width;

    D& Left(int v) {
        this->SetLeft(v);
        return Self();
    }
    D& Top(int v) {
        this->SetTop(v);
        return Self();
    }
    D& Width(int v) {
        this->SetWidth(v);
        return Self();
    }
    D& Height(int v) {
        this->SetHeight(v);
        return Self();
    }
    D& Enabled(bool v) {
        this->SetEnabled(v);
        return Self();
    }
    D& Visible(bool v) {
        this->SetVisible(v);
        return Self();
    }
    D& TabIndex(int v) {
        this->SetTabIndex(v);
        return Self();
    }
    D& TabStop(bool v) {
        this->SetTabStop(v);
        return Self();
    }
    D& ToolTipText(std::string v) {
        this->SetToolTipText(std::move(v));
        return Self();
    }
    D& ForeColor(Color v) {
        this->SetForeColor(v);
        return Self();
    }
    D& BackColor(Color v) {
        this->SetBackColor(v);
        return Self();
    }
    D& FontName(std::string v) {
        this->SetFontName(std::move(v));
        return Self();
    }
    D& FontSize(double v) {
        this->SetFontSize(v);
        return Self();
    }
    D& FontBold(bool v) {
        this->SetFontBold(v);
        return Self();
    }
    D& Tag(std::string v) {
        this->SetTag(std::move(v));
        return Self();
    }
    D& HelpContextID(long v) {
        this->SetHelpContextID(v);
        return Self();
    }
    D& Caption(std::string v) {
        this->SetCaption(std::move(v));
        return Self();
    }
    D& Align(int v) {
        this->SetAlign(v);
        return Self();
    }
    D& In(Control& container, int tab = -1) {
        this->SetContainer(&container, tab);
        return Self();
    }

  protected:
    D& Self() { return static_cast<D&>(*this); }
};

}  // namespace m44::forms
