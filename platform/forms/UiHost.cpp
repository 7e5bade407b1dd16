// The program's UI host: activation, the pending-event queue, timers, Screen, Clipboard,
// and the headless back end that tests script.
#include "platform/forms/UiHost.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/forms/CommonDialog.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/Timer.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::forms {

// ---- Screen ----

void ScreenObject::SetMousePointer(int v) {
    if (mousePointer_ == v) return;
    mousePointer_ = v;
    host_.Backend().MousePointerChanged(v);
}
Form* ScreenObject::ActiveForm() const { return host_.ActiveForm(); }
Control* ScreenObject::ActiveControl() const {
    Form* f = host_.ActiveForm();
    return f ? f->ActiveControl() : nullptr;
}

MousePointerScope::MousePointerScope(ScreenObject& screen, int pointer)
    : screen_(screen), saved_(screen.MousePointer()) {
    screen_.SetMousePointer(pointer);
}
MousePointerScope::~MousePointerScope() { screen_.SetMousePointer(saved_); }

// ---- Clipboard ----

void IClipboard::SetImageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Raise(errFileNotFound, {}, "Clipboard.SetData");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    SetImage(bytes);
}

bool IClipboard::SaveImageFile(const std::string& path) const {
    if (!HasImage()) return false;
    auto bytes = GetImage();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// ---- headless back end ----

void HeadlessBackend::OnModal(const std::string& formName, ModalHandler handler) {
    for (auto& [name, h] : modal_)
        if (TextEquals(name, formName)) {
            h = std::move(handler);
            return;
        }
    modal_.emplace_back(formName, std::move(handler));
}
void HeadlessBackend::ExpectCommonDialog(DialogHandler handler) {
    dialogs_.push_back(std::move(handler));
}
void HeadlessBackend::ExpectPopup(const std::string& itemName) { popups_.push_back(itemName); }
void HeadlessBackend::ExpectFolder(std::optional<std::string> folder) {
    folders_.push_back(std::move(folder));
}
bool HeadlessBackend::AllScriptsUsed() const {
    return dialogs_.empty() && popups_.empty() && folders_.empty();
}

void HeadlessBackend::Fail(const std::string& what) {
    if (Unexpected)
        Unexpected(what);
    else
        throw std::logic_error(what);
}

void HeadlessBackend::RunModal(Form& form) {
    modalLog_.push_back(form.Name());
    ModalHandler handler;
    for (auto& [name, h] : modal_)
        if (TextEquals(name, form.Name())) handler = h;
    for (auto& [name, h] : modal_)
        if (!handler && name == "*") handler = h;
    if (!handler) {
        Fail("No handler registered for the modal window '" + form.Name() + "' (\"" +
             form.Caption() + "\")");
        form.Hide();
        return;
    }
    handler(form);
    if (form.IsLoaded() && form.Visible()) {
        Fail("The modal window '" + form.Name() + "' is still open after its handler");
        form.Hide();
    }
}

namespace {
Menu* FindItem(Menu& menu, const std::string& name) {
    for (Menu* m : menu.Items()) {
        if (TextEquals(m->Name(), name)) return m;
        if (Menu* deeper = FindItem(*m, name)) return deeper;
    }
    return nullptr;
}
}  // namespace

Menu* HeadlessBackend::PopupMenu(Form& form, Menu& menu) {
    if (popups_.empty()) {
        Fail("Unexpected pop-up menu '" + menu.Name() + "' on '" + form.Name() + "'");
        return nullptr;
    }
    std::string name = popups_.front();
    popups_.pop_front();
    if (name.empty()) return nullptr;
    Menu* item = FindItem(menu, name);
    if (!item || !item->Visible() || !item->IsUsable()) {
        Fail("Pop-up menu '" + menu.Name() + "' offers no usable item '" + name + "'");
        return nullptr;
    }
    return item;
}

bool HeadlessBackend::RunCommonDialog(CommonDialog& dialog, CommonDialogKind kind) {
    if (dialogs_.empty()) {
        Fail("Unexpected common dialog '" + dialog.Name() + "'");
        return false;
    }
    auto h = std::move(dialogs_.front());
    dialogs_.pop_front();
    return h(dialog, kind);
}

std::optional<std::string> HeadlessBackend::BrowseForFolder(const std::string& title,
                                                            const std::string&) {
    if (folders_.empty()) {
        Fail("Unexpected folder browser \"" + title + "\"");
        return std::nullopt;
    }
    auto f = std::move(folders_.front());
    folders_.pop_front();
    return f;
}

// ---- host ----

UiHost::UiHost(IMessageBoxService& boxes, std::unique_ptr<IUiBackend> backend)
    : boxes_(&boxes),
      backend_(backend ? std::move(backend) : std::make_unique<HeadlessBackend>()),
      clipboard_(std::make_unique<MemoryClipboard>()) {}

UiHost::~UiHost() {
    // Forms that outlive their host must not call back into it.
    for (Form* f : std::vector<Form*>(forms_)) f->DetachHost();
}

void UiHost::SetBackend(std::unique_ptr<IUiBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<HeadlessBackend>();
}

MsgBoxResult UiHost::MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    return boxes_->MsgBox(prompt, buttons, title);
}

std::string UiHost::InputBox(const std::string& prompt, const std::string& title,
                             const std::string& defaultText) {
    return boxes_->InputBox(prompt, title, defaultText).value_or("");
}

void UiHost::Activate(Form* form) {
    if (activeForm_ == form) return;
    Form* old = activeForm_;
    activeForm_ = form;
    if (old && old->IsLoaded()) old->RaiseDeactivate();
    if (form && activeForm_ == form) form->RaiseActivate();
}

void UiHost::AddForm(Form* f) { forms_.push_back(f); }

void UiHost::RemoveForm(Form* f) {
    std::erase(forms_, f);
    if (activeForm_ == f) activeForm_ = nullptr;
    std::erase_if(timers_, [f](const TimerEntry& e) { return e.timer->Parent() == f; });
}

void UiHost::Post(std::function<void()> work) { posted_.push_back(std::move(work)); }

void UiHost::DoEvents() {
    backend_->ProcessEvents();
    // Work posted while this runs waits for the next DoEvents, so the loop always ends.
    std::deque<std::function<void()>> batch;
    batch.swap(posted_);
    for (auto& w : batch) w();
    RunDueTimers();
}

std::int64_t UiHost::NowMs() const { return clock_ ? clock_() : manualNow_; }

void UiHost::TimerChanged(Timer& t) {
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [&](const TimerEntry& e) { return e.timer == &t; });
    if (!t.Running()) {
        if (it != timers_.end()) timers_.erase(it);
        return;
    }
    // Setting Interval or Enabled restarts the count, as the classic timer does.
    const std::int64_t due = NowMs() + t.Interval();
    if (it == timers_.end())
        timers_.push_back({&t, due});
    else
        it->due = due;
}

void UiHost::RemoveTimer(Timer& t) {
    std::erase_if(timers_, [&](const TimerEntry& e) { return e.timer == &t; });
}

int UiHost::RunDueTimers() {
    const std::int64_t now = NowMs();
    std::vector<TimerEntry> due;
    for (const auto& e : timers_)
        if (e.due <= now) due.push_back(e);
    std::stable_sort(due.begin(), due.end(),
                     [](const TimerEntry& a, const TimerEntry& b) { return a.due < b.due; });
    int ticks = 0;
    for (const auto& d : due) {
        auto it = std::find_if(timers_.begin(), timers_.end(),
                               [&](const TimerEntry& e) { return e.timer == d.timer; });
        if (it == timers_.end() || !d.timer->Running()) continue;  // stopped by an earlier tick
        it->due = now + d.timer->Interval();
        ++ticks;
        d.timer->OnTimer();
    }
    return ticks;
}

std::int64_t UiHost::NextTimerDueIn() const {
    std::int64_t best = -1;
    const std::int64_t now = NowMs();
    for (const auto& e : timers_) {
        if (!e.timer->Running()) continue;
        std::int64_t in = std::max<std::int64_t>(0, e.due - now);
        if (best < 0 || in < best) best = in;
    }
    return best;
}

}  // namespace m44::forms
