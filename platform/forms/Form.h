// A form: owns its controls (declared from its control table), runs the classic window
// life cycle (Load, Show, modal Show, Hide, QueryUnload/Unload) and moves the focus.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/runtime/Error.h"

namespace m44::forms {

class CommandButton;
class Menu;

class ControlArrayBase {
  public:
    explicit ControlArrayBase(std::string name) : name_(std::move(name)) {}
    virtual ~ControlArrayBase() = default;
    const std::string& Name() const { return name_; }
    virtual Control* Element(int index) const = 0;

  private:
    std::string name_;
};

class Form : public ControlT<Form> {
  public:
    Form(UiHost& host, std::string name);
    Form(const Form&) = delete;
    ~Form() override;

    const char* TypeName() const override { return "Form"; }
    bool IsContainer() const override { return true; }
    UiHost& Host() const { return *host_; }
    bool HasHost() const { return host_ != nullptr; }
    // Called by a host that goes away before its forms.
    void DetachHost() { host_ = nullptr; }

    // Declares a control. Position and size are in twips, relative to its container.
    template <class T, class... Args>
    T& Add(std::string name, int left, int top, int width, int height, Args&&... args) {
        auto owned = std::make_unique<T>(std::move(name), std::forward<Args>(args)...);
        T& c = *owned;
        c.Move(left, top, width, height);
        Adopt(std::move(owned), -1);
        return c;
    }
    // Declares a control array; add its design-time elements with ControlArray::Add.
    template <class T>
    class ControlArray;
    template <class T>
    ControlArray<T>& AddArray(std::string name);

    // The control of that name (and index for array elements), or nullptr.
    Control* Find(const std::string& name, int index = -1) const;
    // Every control in declaration order (run-time loaded array elements at the end).
    const std::vector<Control*>& Controls() const { return order_; }
    // The controls directly inside `container` (nullptr = the form), in declaration order.
    std::vector<Control*> ChildrenOf(const Control* container) const;
    ControlArrayBase* FindArray(const std::string& name) const;

    // Client area (the classic ScaleWidth and ScaleHeight), in twips.
    Form& ClientSize(int width, int height);
    int ScaleWidth() const { return scaleWidth_; }
    int ScaleHeight() const { return scaleHeight_; }
    // 0 none, 1 fixed single, 2 sizable, 3 fixed dialog, 4/5 tool windows.
    int BorderStyle() const { return borderStyle_; }
    Form& BorderStyle(int v) {
        borderStyle_ = v;
        NotifyChanged();
        return *this;
    }
    bool ControlBox() const { return controlBox_; }
    Form& ControlBox(bool v) {
        controlBox_ = v;
        NotifyChanged();
        return *this;
    }
    int WindowState() const { return windowState_; }  // 0 normal, 1 minimised, 2 maximised
    void SetWindowState(int v);
    // 0 manual (Left/Top), 1 centre on the owner, 2 centre on the screen, 3 system default.
    int StartUpPosition() const { return startUpPosition_; }
    Form& StartUpPosition(int v) {
        startUpPosition_ = v;
        return *this;
    }
    bool KeyPreview() const { return keyPreview_; }
    Form& KeyPreview(bool v) {
        keyPreview_ = v;
        return *this;
    }
    const std::string& Icon() const { return icon_; }
    Form& Icon(std::string v) {
        icon_ = std::move(v);
        NotifyChanged();
        return *this;
    }

    // ---- life cycle ----
    void Load();
    bool IsLoaded() const { return loaded_; }
    // Shows the form; with vbModal the call returns when the form is hidden or unloaded.
    void Show(int mode = vbModeless, Form* owner = nullptr);
    void Hide();
    // Unloads: QueryUnload then Unload, either of which may cancel. Returns true when unloaded.
    bool Unload(int unloadMode = vbFormCode);
    bool IsModal() const { return modalDepth_ > 0; }
    // True while Show(vbModal) shows the form, before its modal loop runs: a view can make
    // its window modal as it first shows it.
    bool ShowingModally() const { return showingModally_; }
    Form* Owner() const { return owner_; }
    void SetVisible(bool v) override;

    // ---- focus and keys ----
    Control* ActiveControl() const { return active_; }
    // Moves the focus: Validate on the control losing it (when the target causes
    // validation; Cancel keeps the focus), LostFocus, GotFocus. Returns false if refused.
    bool MoveFocus(Control* target);
    // Controls that take the focus with Tab, in the order Tab moves it: by containment and
    // reading order (a container's controls together, rows from the top, each from the
    // left), the window's buttons (the row or column of its default and cancel buttons)
    // after every page, one stop for a checklist column; containers laid over one another
    // at one place each where its shown controls begin. TabIndex only breaks ties.
    std::vector<Control*> TabOrder() const;
    // `controls` sorted in that order.
    std::vector<Control*> ReadingOrder(std::vector<Control*> controls) const;
    // Two entries of one checklist column (the arrow keys move between them).
    static bool SameChecklistColumn(const Control& a, const Control& b);
    // The entry of the checklist column of `entry` that Tab reaches.
    Control* ColumnStop(const Control& entry) const;
    void TabNext(bool backwards = false);
    // While Tab (or Shift+Tab) moves the focus, the LostFocus and GotFocus handlers that run
    // can ask which key moved it; at any other time both answer false. The keyboard itself
    // is never polled.
    bool TabMovingFocus() const { return tabMove_ == 1; }
    bool ShiftTabMovingFocus() const { return tabMove_ == -1; }
    CommandButton* DefaultButton() const;
    CommandButton* CancelButton() const;
    // Enter clicks the focused button, else the default button, unless the focused control
    // takes the key itself (TakesEnter); Esc clicks the cancel button.
    void PressEnter();
    // A multi-line box, and a grid's cell being edited: a data grid's open edit, a box of a
    // grid of boxes (an array element with another element above or below it), edited
    // while it has the focus. Enter there commits the cell and never closes the form (a
    // value typed into a grid would otherwise press OK with it).
    bool TakesEnter(const Control& c) const;
    void PressEscape();
    // Alt+letter: the control whose caption carries that access key (a label or frame
    // passes the focus to the next control in tab order).
    bool PressAccessKey(char letter);
    // The close box: unloads with vbFormControlMenu. Returns true when the form unloaded.
    bool UserClose();
    // The user resized the client area (twips).
    void UserResize(int clientWidth, int clientHeight);

    // ---- the rules of the fields, judged on OK ----
    // A field's rule, declared with the field: `check` judges the field as it stands,
    // marks it when it fails (red) and answers whether it passed; `applies`, when given,
    // says whether the rule holds now (a box of an unused row, one a choice has disabled);
    // `reveal`, when given, runs once the failing field has the focus (a grid moves to
    // its first failing cell).
    // `sets` names the rule sets the rule belongs to (an editor's named validations, "the
    // General tab", "the internal loads"): those of every `RuleSet` open where it is
    // declared, and any it names itself.
    struct FieldRule {
        Control* field = nullptr;
        std::function<bool()> check;
        std::function<bool()> applies;
        std::function<void()> reveal;
        std::vector<std::string> sets{};
    };
    void DeclareRule(FieldRule rule);
    const std::vector<FieldRule>& Rules() const { return rules_; }
    // While one lives, the rules its form declares belong to the rule set `name` (nested
    // sets: to each open one).
    class RuleSet {
      public:
        RuleSet(Form& form, std::string name) : form_(form) {
            form_.declaring_.push_back(std::move(name));
        }
        ~RuleSet() { form_.declaring_.pop_back(); }
        RuleSet(const RuleSet&) = delete;
        RuleSet& operator=(const RuleSet&) = delete;

      private:
        Form& form_;
    };
    // Judges the rules of the set `name` that apply now, as `CheckRules` judges every rule
    // (the failing ones kept for `FocusFirstFailing`). True when all passed; a set no rule
    // belongs to passes. The empty name is the rules of no set.
    bool CheckRuleSet(std::string_view name);
    // Judges every declared field whose rule applies, each of them (so that every failure
    // is marked at once), in declaration order. True when all passed; the failing ones are
    // kept for `FocusFirstFailing`.
    bool CheckRules();
    // The fields that failed their rules in the last `CheckRules`, in declaration order (an
    // editor's message may name what kind of field was refused).
    const std::vector<const Control*>& FailingFields() const { return failing_; }
    // After a refused OK: the tab of the first field that failed (in declaration order) is
    // shown when it is not, then the focus goes on the first field, in tab order, that
    // failed its rule in the last `CheckRules` or is marked red (by a check between
    // fields), among those the user can reach now; its text selected, its rule's `reveal`
    // run. True when one took the focus.
    bool FocusFirstFailing();
    // A form whose fields live on panels that one of its own controls picks (a checklist
    // beside a stack of panels) names how a field's panel is brought forward; the first
    // field that failed, in declaration order, is given to it after its tabs are shown.
    void ShowFailingFieldWith(std::function<void(const Control&)> show) {
        showFailing_ = std::move(show);
    }
    // Shows `field` where the user can reach it, as `FocusFirstFailing` does: its tabs come
    // forward (outermost first), then its panel by the form's own step.
    void BringForward(const Control& field);

    // ---- menus ----
    std::vector<Menu*> TopMenus() const;
    // Shows a pop-up menu; the chosen item's Click runs before PopupMenu returns.
    void PopupMenu(Menu& menu, int flags = 0, float x = -1, float y = -1);

    // Lays out aligned controls (tool bars, status bars) along the client edges.
    void ArrangeAligned();

    // Raised for controls loaded or unloaded at run time, so the view can follow.
    Event<Control&> ControlAdded;
    Event<Control&> ControlRemoved;
    Event<Control*> FocusChanged;

    Event<> OnLoad;
    Event<> OnActivate;
    Event<> OnDeactivate;
    Event<int&, int> OnQueryUnload;  // Cancel, UnloadMode
    Event<int&> OnUnload;            // Cancel
    Event<> OnResize;

    // Internal: used by control arrays and the host.
    void Adopt(std::unique_ptr<Control> c, int index);
    void Discard(Control& c);
    void RaiseActivate();
    void RaiseDeactivate();

  private:
    void ClearFocusFrom(const Control& c);
    void SyncTimers();
    UiHost* host_;
    std::vector<std::unique_ptr<Control>> owned_;
    std::vector<Control*> order_;
    std::vector<std::unique_ptr<ControlArrayBase>> arrays_;
    std::vector<FieldRule> rules_;
    std::vector<std::string> declaring_;  // the rule sets open while rules are declared
    std::vector<const Control*> failing_;
    std::function<void(const Control&)> showFailing_;
    Control* active_ = nullptr;
    // The entry of each checklist column that had the focus last.
    std::vector<Control*> lastEntries_;
    int tabMove_ = 0;  // 1 Tab, -1 Shift+Tab, 0 no key moving the focus
    Form* owner_ = nullptr;
    int scaleWidth_ = 0, scaleHeight_ = 0;
    int borderStyle_ = 2;
    bool controlBox_ = true;
    int windowState_ = 0;
    bool keyPreview_ = false;
    int startUpPosition_ = 3;
    std::string icon_;
    bool loaded_ = false;
    int modalDepth_ = 0;
    bool showingModally_ = false;
};

// A control array: elements share a name and differ by Index. Elements may be declared
// (Add) or loaded at run time (Load copies the lowest element's properties, hidden).
template <class T>
class Form::ControlArray : public ControlArrayBase {
  public:
    ControlArray(Form& form, std::string name) : ControlArrayBase(std::move(name)), form_(form) {}

    // `args` go to the element's constructor after its name (a scroll bar's orientation).
    template <class... Args>
    T& Add(int index, int left, int top, int width, int height, Args&&... args) {
        if (elements_.count(index)) Raise(errControlArrayElementExists, "Object already loaded");
        auto owned = std::make_unique<T>(Name(), std::forward<Args>(args)...);
        owned->Move(left, top, width, height);
        return Place(std::move(owned), index, false);
    }
    T& operator[](int index) const { return At(index); }
    T& At(int index) const {
        auto it = elements_.find(index);
        if (it == elements_.end())
            Raise(errControlArrayElementMissing,
                  "Control array element '" + std::to_string(index) + "' doesn't exist");
        return *it->second.control;
    }
    Control* Element(int index) const override {
        auto it = elements_.find(index);
        return it == elements_.end() ? nullptr : it->second.control;
    }
    bool Exists(int index) const { return elements_.count(index) != 0; }
    int Count() const { return static_cast<int>(elements_.size()); }
    int LBound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
    int UBound() const { return elements_.empty() ? 0 : elements_.rbegin()->first; }

    // The classic `Load arr(index)`: a new, hidden element with the lowest element's
    // properties, in the same container; the array's wiring connects its events.
    T& Load(int index) {
        if (elements_.empty()) Raise(errControlArrayElementMissing, "No element to copy");
        if (elements_.count(index)) Raise(errControlArrayElementExists, "Object already loaded");
        auto owned = std::make_unique<T>(*elements_.begin()->second.control);
        owned->ConnectOwnAgain();
        owned->SetVisible(false);
        T& c = Place(std::move(owned), index, true);
        form_.ControlAdded(c);
        return c;
    }
    // The classic `Unload arr(index)`, for run-time elements only.
    void Unload(int index) {
        auto it = elements_.find(index);
        if (it == elements_.end()) Raise(errControlArrayElementMissing);
        if (!it->second.loadedAtRunTime)
            Raise(errCantUnloadDesignControl, "Can't unload controls created at design time");
        T* c = it->second.control;
        elements_.erase(it);
        form_.Discard(*c);
    }
    // Connects events of every element, present and future, in one place.
    void OnEach(std::function<void(T&)> wire) {
        for (auto& [i, e] : elements_) wire(*e.control);
        wiring_.push_back(std::move(wire));
    }
    template <class F>
    void ForEach(F&& f) const {
        for (auto& [i, e] : elements_) f(*e.control);
    }

  private:
    struct Entry {
        T* control;
        bool loadedAtRunTime;
    };
    T& Place(std::unique_ptr<T> owned, int index, bool runtime) {
        T& c = *owned;
        form_.Adopt(std::move(owned), index);
        elements_[index] = Entry{&c, runtime};
        for (auto& w : wiring_) w(c);
        return c;
    }
    Form& form_;
    std::map<int, Entry> elements_;
    std::vector<std::function<void(T&)>> wiring_;
};

template <class T>
Form::ControlArray<T>& Form::AddArray(std::string name) {
    auto arr = std::make_unique<ControlArray<T>>(*this, std::move(name));
    auto& ref = *arr;
    arrays_.push_back(std::move(arr));
    return ref;
}

template <class T>
using ControlArray = Form::ControlArray<T>;

}  // namespace m44::forms
