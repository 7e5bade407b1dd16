// The one object per program that the forms run in: message boxes, the back end that
// shows windows, the pending-event queue and timers (DoEvents), Screen, Clipboard and App.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Types.h"
#include "platform/forms/UiBackend.h"
#include "platform/runtime/MsgBox.h"

namespace m44::forms {

class Form;
class Timer;
class UiHost;

// The classic Screen object.
class ScreenObject {
  public:
    explicit ScreenObject(UiHost& host) : host_(host) {}
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int v);
    Form* ActiveForm() const;
    Control* ActiveControl() const;
    int TwipsPerPixelX() const { return kTwipsPerPixel; }
    int TwipsPerPixelY() const { return kTwipsPerPixel; }
    int Width() const { return width_; }    // twips
    int Height() const { return height_; }  // twips
    void SetSize(int widthTwips, int heightTwips) {
        width_ = widthTwips;
        height_ = heightTwips;
    }

  private:
    UiHost& host_;
    int mousePointer_ = vbDefault;
    int width_ = 1920 * kTwipsPerPixel;
    int height_ = 1080 * kTwipsPerPixel;
};

// Sets the screen's pointer for a scope and restores the previous one when it ends,
// so an early return or an error never leaves the hourglass behind.
class MousePointerScope {
  public:
    explicit MousePointerScope(ScreenObject& screen, int pointer = vbHourglass);
    ~MousePointerScope();
    MousePointerScope(const MousePointerScope&) = delete;
    MousePointerScope& operator=(const MousePointerScope&) = delete;

  private:
    ScreenObject& screen_;
    int saved_;
};

// The classic Clipboard: text, and an image as a file or its bytes.
class IClipboard {
  public:
    virtual ~IClipboard() = default;
    virtual void Clear() = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
    // Image bytes in a file format Qt and viewers read (PNG, BMP).
    virtual void SetImage(const std::vector<std::uint8_t>& bytes) = 0;
    virtual std::vector<std::uint8_t> GetImage() const = 0;
    virtual bool HasText() const = 0;
    virtual bool HasImage() const = 0;
    // Reads an image file onto the clipboard; raises error 53 when it cannot be read.
    void SetImageFile(const std::string& path);
    // Writes the clipboard's image to a file; returns false when there is none.
    bool SaveImageFile(const std::string& path) const;
};

class MemoryClipboard : public IClipboard {
  public:
    void Clear() override {
        text_.reset();
        image_.clear();
    }
    void SetText(const std::string& text) override { text_ = text; }
    std::string GetText() const override { return text_.value_or(""); }
    void SetImage(const std::vector<std::uint8_t>& bytes) override { image_ = bytes; }
    std::vector<std::uint8_t> GetImage() const override { return image_; }
    bool HasText() const override { return text_.has_value(); }
    bool HasImage() const override { return !image_.empty(); }

  private:
    std::optional<std::string> text_;
    std::vector<std::uint8_t> image_;
};

// The classic App object.
struct AppObject {
    std::string Path;     // the program's folder
    std::string EXEName;  // without extension
    std::string Title;
    std::string HelpFile;
    std::string ProductName;
    std::string CompanyName;
    std::string FileDescription;
    bool PrevInstance = false;
    int Major = 0;
    int Minor = 0;
    int Revision = 0;
};

// The headless back end: no screen. A modal Show calls the handler registered for that
// form name; pop-ups, common dialogs and the folder browser take scripted answers. Anything
// unscripted goes to the `Unexpected` handler (tests make it fail the test).
class HeadlessBackend : public IUiBackend {
  public:
    using ModalHandler = std::function<void(Form&)>;
    using DialogHandler = std::function<bool(CommonDialog&, CommonDialogKind)>;

    // Handler for every modal showing of forms named `formName` (stays registered); the name
    // "*" works every modal window no handler of its own names.
    void OnModal(const std::string& formName, ModalHandler handler);
    // Handlers used once each, in order, for common dialogs.
    void ExpectCommonDialog(DialogHandler handler);
    // The next pop-up menu picks the item of that name (empty: the user dismisses it).
    void ExpectPopup(const std::string& itemName);
    // The next folder browser answers `folder` (nullopt: Cancel).
    void ExpectFolder(std::optional<std::string> folder);
    std::function<void(const std::string&)> Unexpected;

    int Beeps() const { return beeps_; }
    const std::vector<std::string>& ModalLog() const { return modalLog_; }
    bool AllScriptsUsed() const;

    void RunModal(Form& form) override;
    Menu* PopupMenu(Form& form, Menu& menu) override;
    bool RunCommonDialog(CommonDialog& dialog, CommonDialogKind kind) override;
    std::optional<std::string> BrowseForFolder(const std::string& title,
                                               const std::string& startFolder) override;
    void Beep() override { ++beeps_; }

  private:
    void Fail(const std::string& what);
    std::vector<std::pair<std::string, ModalHandler>> modal_;
    std::deque<DialogHandler> dialogs_;
    std::deque<std::string> popups_;
    std::deque<std::optional<std::string>> folders_;
    std::vector<std::string> modalLog_;
    int beeps_ = 0;
};

class UiHost {
  public:
    // With no back end given the host runs headless.
    explicit UiHost(IMessageBoxService& boxes, std::unique_ptr<IUiBackend> backend = nullptr);
    UiHost(const UiHost&) = delete;
    UiHost& operator=(const UiHost&) = delete;
    ~UiHost();

    IMessageBoxService& Boxes() { return *boxes_; }
    void SetBoxes(IMessageBoxService& boxes) { boxes_ = &boxes; }
    MsgBoxResult MsgBox(const std::string& prompt, int buttons = vbOKOnly,
                        const std::string& title = {});
    std::string InputBox(const std::string& prompt, const std::string& title = {},
                         const std::string& defaultText = {});

    IUiBackend& Backend() { return *backend_; }
    void SetBackend(std::unique_ptr<IUiBackend> backend);
    // The headless back end, or nullptr when another one is in use.
    HeadlessBackend* Headless() { return dynamic_cast<HeadlessBackend*>(backend_.get()); }

    ScreenObject& Screen() { return screen_; }
    IClipboard& Clipboard() { return *clipboard_; }
    void SetClipboard(std::unique_ptr<IClipboard> c) { clipboard_ = std::move(c); }
    AppObject& App() { return app_; }
    void Beep() { backend_->Beep(); }
    // F1 asks for help: the help file (App.HelpFile) and the context id of the control
    // with the focus, else of its containers, else of its form. The help engine listens.
    Signal<const std::string&, long> HelpRequested;

    // Forms that exist (constructed), in creation order, and the active one.
    const std::vector<Form*>& Forms() const { return forms_; }
    Form* ActiveForm() const { return activeForm_; }
    void Activate(Form* form);

    // ---- the event queue ----
    // Queues work to run at the next DoEvents (what the classic runtime posts).
    void Post(std::function<void()> work);
    // Runs pending events and every timer that is due, then lets the back end pump.
    void DoEvents();
    // Runs the timers that are due now; returns how many ticked.
    int RunDueTimers();
    // Milliseconds since the host started. Headless the clock is manual (AdvanceClock);
    // the Qt view installs the real clock.
    std::int64_t NowMs() const;
    void SetClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }
    void AdvanceClock(std::int64_t ms) { manualNow_ += ms; }
    // When the key being handled was pressed: its own time, as the view that passes it on
    // gives it (KeyTime), else NowMs. A list's typed search measures its pauses so, not by
    // when a busy program came to handle the key.
    std::int64_t KeyTimeMs() const { return keyTimeMs_ ? *keyTimeMs_ : NowMs(); }
    // The key handled within its scope was pressed at `ms` (nothing known: the clock then).
    class KeyTime {
      public:
        KeyTime(UiHost& host, std::optional<std::int64_t> ms) : host_(host), was_(host.keyTimeMs_) {
            host_.keyTimeMs_ = ms;
        }
        ~KeyTime() { host_.keyTimeMs_ = was_; }
        KeyTime(const KeyTime&) = delete;
        KeyTime& operator=(const KeyTime&) = delete;

      private:
        UiHost& host_;
        std::optional<std::int64_t> was_;
    };
    // Milliseconds until the next timer is due, or -1 when none runs.
    std::int64_t NextTimerDueIn() const;

    // Internal: forms and timers register themselves.
    void AddForm(Form* f);
    void RemoveForm(Form* f);
    void TimerChanged(Timer& t);
    void RemoveTimer(Timer& t);

  private:
    std::optional<std::int64_t> keyTimeMs_;
    struct TimerEntry {
        Timer* timer;
        std::int64_t due;
    };
    IMessageBoxService* boxes_;
    std::unique_ptr<IUiBackend> backend_;
    ScreenObject screen_{*this};
    std::unique_ptr<IClipboard> clipboard_;
    AppObject app_;
    std::vector<Form*> forms_;
    Form* activeForm_ = nullptr;
    std::deque<std::function<void()>> posted_;
    std::vector<TimerEntry> timers_;
    std::function<std::int64_t()> clock_;
    std::int64_t manualNow_ = 0;
};

}  // namespace m44::forms
