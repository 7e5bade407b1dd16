// The form's life cycle, focus moves, keys and the layout of aligned controls.
#include "platform/forms/Form.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "platform/forms/Buttons.h"
#include "platform/forms/ChecklistControls.h"
#include "platform/forms/Containers.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Lists.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextControls.h"
#include "platform/forms/Timer.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/Strings.h"

namespace m44::forms {

Form::Form(UiHost& host, std::string name) : ControlT(std::move(name)), host_(&host) {
    form_ = this;
    Control::SetVisible(false);
    SetBackColor(vbButtonFace);
    host_->AddForm(this);
}

Form::~Form() {
    if (host_) host_->Backend().FormDestroyed(*this);
    // Controls go first, while the form (and the host they unregister from) still exists.
    active_ = nullptr;
    order_.clear();
    owned_.clear();
    if (host_) host_->RemoveForm(this);
}

void Form::Adopt(std::unique_ptr<Control> c, int index) {
    c->form_ = this;
    c->index_ = index;
    Control& ref = *c;
    order_.push_back(&ref);
    owned_.push_back(std::move(c));
    ControlAdded(ref);
}

void Form::Discard(Control& c) {
    ClearFocusFrom(c);
    ControlRemoved(c);
    std::erase_if(rules_, [&](const FieldRule& r) { return r.field == &c; });
    std::erase(failing_, &c);
    std::erase(order_, &c);
    std::erase_if(owned_, [&](const std::unique_ptr<Control>& p) { return p.get() == &c; });
}

void Form::ClearFocusFrom(const Control& c) {
    std::erase(lastEntries_, &c);
    if (active_ == &c) {
        active_ = nullptr;
        FocusChanged(nullptr);
    }
}

Control* Form::Find(const std::string& name, int index) const {
    for (Control* c : order_)
        if (c->Index() == index && TextEquals(c->Name(), name)) return c;
    return nullptr;
}

ControlArrayBase* Form::FindArray(const std::string& name) const {
    for (const auto& a : arrays_)
        if (TextEquals(a->Name(), name)) return a.get();
    return nullptr;
}

std::vector<Control*> Form::ChildrenOf(const Control* container) const {
    std::vector<Control*> out;
    for (Control* c : order_)
        if (c->Container() == container) out.push_back(c);
    return out;
}

Form& Form::ClientSize(int width, int height) {
    scaleWidth_ = width;
    scaleHeight_ = height;
    // Outer size: a thin frame on each side and the caption bar, as a fixed dialog has.
    Move(Left(), Top(), width + 120, height + 120 + 285);
    ArrangeAligned();
    return *this;
}

void Form::SetWindowState(int v) {
    if (v < 0 || v > 2) Raise(errInvalidPropertyValue);
    windowState_ = v;
    NotifyChanged();
}

void Form::SetVisible(bool v) {
    if (v)
        Show();
    else
        Hide();
}

void Form::Load() {
    if (loaded_) return;
    loaded_ = true;
    SyncTimers();
    OnLoad();
}

void Form::Show(int mode, Form* owner) {
    if (mode == vbModal && Visible())
        Raise(errFormAlreadyShown, "Form already displayed; can't show modally", Name());
    Load();
    if (!loaded_) return;  // the Load handler unloaded the form again
    Form* previous = host_->ActiveForm();
    if (owner)
        owner_ = owner;
    else if (mode == vbModal)
        owner_ = previous == this ? nullptr : previous;
    const bool firstShow = !Visible();
    Control::SetVisible(true);
    showingModally_ = mode == vbModal;
    try {
        host_->Backend().FormShown(*this);
    } catch (...) {
        showingModally_ = false;
        throw;
    }
    showingModally_ = false;
    if (firstShow) OnResize();
    host_->Activate(this);
    if (!active_) {
        auto order = TabOrder();
        if (!order.empty()) MoveFocus(order.front());
    }
    if (mode != vbModal) return;
    ++modalDepth_;
    try {
        host_->Backend().RunModal(*this);
    } catch (...) {
        --modalDepth_;
        throw;
    }
    --modalDepth_;
    if (previous && previous != this && previous->IsLoaded() && previous->Visible())
        host_->Activate(previous);
}

void Form::Hide() {
    if (!Visible()) return;
    Control::SetVisible(false);
    host_->Backend().FormHidden(*this);
    if (host_->ActiveForm() == this) {
        host_->Activate(nullptr);
        if (owner_ && owner_->IsLoaded() && owner_->Visible()) host_->Activate(owner_);
    }
}

bool Form::Unload(int unloadMode) {
    if (!loaded_) return true;
    int cancel = 0;
    OnQueryUnload(cancel, unloadMode);
    if (cancel) return false;
    cancel = 0;
    OnUnload(cancel);
    if (cancel) return false;
    if (Visible()) {
        Control::SetVisible(false);
        host_->Backend().FormHidden(*this);
    }
    if (host_->ActiveForm() == this) {
        host_->Activate(nullptr);
        if (owner_ && owner_ != this && owner_->IsLoaded() && owner_->Visible())
            host_->Activate(owner_);
    }
    loaded_ = false;
    active_ = nullptr;
    SyncTimers();
    host_->Backend().FormUnloaded(*this);
    return true;
}

void Form::SyncTimers() {
    for (Control* c : order_)
        if (auto* t = dynamic_cast<Timer*>(c)) host_->TimerChanged(*t);
}

void Form::RaiseActivate() { OnActivate(); }
void Form::RaiseDeactivate() { OnDeactivate(); }

bool Form::MoveFocus(Control* target) {
    if (target == active_) return true;
    if (target && (!target->CanFocus() || target->Parent() != this)) return false;
    // Leaving a list takes what was typed into it, before its Validate judges it. A list of
    // entries only that refuses the text keeps the focus, its entry back, unless the user
    // leaves by the window's Cancel (nothing to tell then: the entry is back all the same).
    if (Control* list = active_; list && target) {
        const auto* button = dynamic_cast<const CommandButton*>(target);
        const Typed typed = list->TakeTyped(!(button && button->Cancel()));
        if (typed == Typed::Refused && !(button && button->Cancel())) return false;
        if (typed == Typed::Taken && active_ != list) return active_ == target;
    }
    if (active_ && target && target->CausesValidation()) {
        bool cancel = false;
        active_->OnValidate(cancel);
        if (cancel) return false;
    }
    Control* old = active_;
    active_ = target;
    if (target && dynamic_cast<ChecklistEntry*>(target)) {
        std::erase_if(lastEntries_,
                      [target](Control* e) { return SameChecklistColumn(*e, *target); });
        lastEntries_.push_back(target);
    }
    if (old) old->OnLostFocus();
    if (target && active_ == target) target->OnGotFocus();
    FocusChanged(active_);
    host_->Backend().FocusChanged(*this, active_);
    return active_ == target;
}

void Form::DeclareRule(FieldRule rule) {
    if (!rule.field || !rule.check)
        Raise(errInvalidProcCall, "A field rule needs its field and check");
    rule.sets.insert(rule.sets.begin(), declaring_.begin(), declaring_.end());
    rules_.push_back(std::move(rule));
}

bool Form::CheckRules() {
    failing_.clear();
    for (const FieldRule& r : rules_) {
        if (r.applies && !r.applies()) continue;
        if (!r.check()) failing_.push_back(r.field);
    }
    return failing_.empty();
}

bool Form::CheckRuleSet(std::string_view name) {
    failing_.clear();
    for (const FieldRule& r : rules_) {
        const bool member = name.empty()
                                ? r.sets.empty()
                                : std::find(r.sets.begin(), r.sets.end(), name) != r.sets.end();
        if (!member) continue;
        if (r.applies && !r.applies()) continue;
        if (!r.check()) failing_.push_back(r.field);
    }
    return failing_.empty();
}

void Form::BringForward(const Control& field) {
    // The field may lie on a tab not shown: its tabs come forward, outermost first.
    std::vector<std::pair<TabbedDialog*, int>> pages;
    for (const Control* c = &field; c->Container(); c = c->Container())
        if (auto* tabs = dynamic_cast<TabbedDialog*>(c->Container());
            tabs && c->ContainerTab() >= 0 && tabs->Tab() != c->ContainerTab())
            pages.emplace_back(tabs, c->ContainerTab());
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) it->first->Tab(it->second);
    if (showFailing_) showFailing_(field);
}

bool Form::FocusFirstFailing() {
    // The first failing field in declaration order is shown, so that the user sees where the
    // refused value is.
    if (!failing_.empty()) BringForward(*failing_.front());
    for (Control* c : TabOrder()) {
        const bool failed = std::find(failing_.begin(), failing_.end(), c) != failing_.end();
        if (!failed && c->BackColor() != vbRed) continue;
        if (!MoveFocus(c)) return false;
        if (auto* box = dynamic_cast<TextBox*>(c)) {
            box->SetSelStart(0);
            box->SetSelLength(static_cast<int>(box->Text().size()));
        }
        if (failed)
            for (const FieldRule& r : rules_)
                if (r.field == c && r.reveal) {
                    r.reveal();
                    break;
                }
        return true;
    }
    return false;
}

void Form::TabNext(bool backwards) {
    // What was typed into a list is taken first, as a pick before Tab would be: the pick
    // may enable the boxes that follow it (an exposure's row), which Tab then reaches.
    if (Control* list = active_) {
        const bool loaded = IsLoaded();
        const Typed typed = list->TakeTyped(true);
        if (typed == Typed::Refused) return;
        if (typed == Typed::Taken && ((loaded && !IsLoaded()) || active_ != list)) return;
    }
    // A control of several inputs takes Tab among them first.
    if (Control* at = active_; at && at->TabWithin(backwards)) {
        FocusChanged(active_);
        host_->Backend().FocusChanged(*this, active_);
        return;
    }
    auto order = TabOrder();
    if (order.empty()) return;
    auto it = std::find(order.begin(), order.end(), active_);
    size_t n = order.size();
    size_t next;
    if (it == order.end())
        next = backwards ? n - 1 : 0;
    else {
        size_t i = static_cast<size_t>(it - order.begin());
        next = backwards ? (i + n - 1) % n : (i + 1) % n;
    }
    const int saved = tabMove_;
    tabMove_ = backwards ? -1 : 1;
    try {
        order[next]->TabEntering(backwards);
        // Tab into a box of typed text in a list selects the text, as into any text box of
        // the desktop: what is typed next replaces it.
        if (MoveFocus(order[next]) && active_ == order[next])
            if (auto* combo = dynamic_cast<ComboBox*>(active_);
                combo && combo->Style() != vbComboDropDownList)
                combo->SelectAllText();
    } catch (...) {
        tabMove_ = saved;
        throw;
    }
    tabMove_ = saved;
}

CommandButton* Form::DefaultButton() const {
    for (Control* c : order_)
        if (auto* b = dynamic_cast<CommandButton*>(c);
            b && b->Default() && b->IsShown() && b->IsUsable())
            return b;
    return nullptr;
}

CommandButton* Form::CancelButton() const {
    for (Control* c : order_)
        if (auto* b = dynamic_cast<CommandButton*>(c);
            b && b->Cancel() && b->IsShown() && b->IsUsable())
            return b;
    return nullptr;
}

bool Form::TakesEnter(const Control& c) const {
    const std::string_view kind = c.TypeName();
    // A grid's cell takes Enter while its edit is open (the Qt view's editor holds it then).
    if (kind == "DataGrid") return static_cast<const DataGrid&>(c).EditActive();
    // Every kind of typed box counts (the unit boxes are text boxes too).
    const auto* box = dynamic_cast<const TextBox*>(&c);
    if (box && box->MultiLine()) return true;
    if (c.Index() < 0 || (!box && !dynamic_cast<const ComboBox*>(&c))) return false;
    return std::any_of(order_.begin(), order_.end(), [&c](const Control* other) {
        return other != &c && other->Index() >= 0 && other->Name() == c.Name() &&
               other->Container() == c.Container() && other->Left() == c.Left() &&
               other->Top() != c.Top();
    });
}

void Form::PressEnter() {
    // Enter in a list takes the entry typed, as a pick would, and only that: the user who
    // typed a name into a list presses Enter to choose it, not to close the window.
    // A refused text is no choice either: the entry put back, the user told, nothing pressed.
    if (Control* list = active_; list && list->TakeTyped(true) != Typed::Nothing) return;
    if (auto* b = dynamic_cast<CommandButton*>(active_)) {
        b->OnClick();
        return;
    }
    if (active_ && TakesEnter(*active_)) {
        active_->UserKey(vbKeyReturn);
        return;
    }
    if (CommandButton* d = DefaultButton()) {
        d->OnClick();
        return;
    }
    if (active_) active_->UserKey(vbKeyReturn);
}

void Form::PressEscape() {
    if (CommandButton* c = CancelButton()) {
        c->OnClick();
        return;
    }
    if (active_) active_->UserKey(vbKeyEscape);
}

namespace {
// The access key of a caption: the letter after a single '&', or 0.
char AccessKeyOf(const std::string& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i + 1])));
    }
    return 0;
}
}  // namespace

bool Form::PressAccessKey(char letter) {
    const char want = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    for (Control* c : order_) {
        if (dynamic_cast<Menu*>(c) || AccessKeyOf(c->Caption()) != want) continue;
        if (!c->IsShown() || !c->IsUsable()) continue;
        if (!c->CanFocus()) {
            // A label or frame hands the focus to the next control in tab order: the first
            // that follows it in reading order.
            std::vector<Control*> order = TabOrder();
            order.push_back(c);
            order = ReadingOrder(std::move(order));
            const auto at = std::find(order.begin(), order.end(), c);
            for (auto it = std::next(at); it != order.end(); ++it)
                if (*it != c) return MoveFocus(*it);
            return false;
        }
        if (dynamic_cast<CommandButton*>(c) || dynamic_cast<CheckBox*>(c) ||
            dynamic_cast<OptionButton*>(c))
            return c->UserClick();
        return MoveFocus(c);
    }
    return false;
}

bool Form::UserClose() { return Unload(vbFormControlMenu); }

void Form::UserResize(int clientWidth, int clientHeight) {
    if (clientWidth == scaleWidth_ && clientHeight == scaleHeight_) return;
    // The window keeps the frame round its inside it was made with (its borders, caption bar
    // and menu bar), so its outer size and its inside stay one pair through any resize.
    const int frameWidth = Width() - scaleWidth_, frameHeight = Height() - scaleHeight_;
    scaleWidth_ = clientWidth;
    scaleHeight_ = clientHeight;
    Move(Left(), Top(), clientWidth + frameWidth, clientHeight + frameHeight);
    ArrangeAligned();
    OnResize();
}

std::vector<Menu*> Form::TopMenus() const {
    std::vector<Menu*> out;
    for (Control* c : order_)
        if (auto* m = dynamic_cast<Menu*>(c); m && !m->Container()) out.push_back(m);
    return out;
}

void Form::PopupMenu(Menu& menu, int, float, float) {
    if (Menu* chosen = host_->Backend().PopupMenu(*this, menu)) chosen->UserClick();
}

void Form::ArrangeAligned() {
    int top = 0, bottom = scaleHeight_, left = 0, right = scaleWidth_;
    for (Control* c : order_) {
        if (c->Container() || !c->Visible()) continue;
        switch (c->Align()) {
            case vbAlignTop:
                c->Move(0, top, scaleWidth_, c->Height());
                top += c->Height();
                break;
            case vbAlignBottom:
                bottom -= c->Height();
                c->Move(0, bottom, scaleWidth_, c->Height());
                break;
            default:
                break;
        }
    }
    for (Control* c : order_) {
        if (c->Container() || !c->Visible()) continue;
        const int h = std::max(0, bottom - top);
        if (c->Align() == vbAlignLeft) {
            c->Move(left, top, c->Width(), h);
            left += c->Width();
        } else if (c->Align() == vbAlignRight) {
            right -= c->Width();
            c->Move(right, top, c->Width(), h);
        }
    }
}

}  // namespace m44::forms
