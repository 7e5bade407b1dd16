// A private X display (Xvfb) for desktop window tests: starts programs on it, finds their
// windows by role, sends real mouse and key input (XTest) and saves window pictures.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace m44::qzt::testing {

struct XWindowInfo {
    unsigned long id = 0;
    int x = 0, y = 0, width = 0, height = 0;  // pixels, on the screen
    std::string role, title;
    // The window manager's frame round it (title bar and borders); the window itself
    // without a manager.
    int frameX = 0, frameY = 0;
};

class XSession {
  public:
    XSession() = default;
    ~XSession();
    XSession(const XSession&) = delete;

    // Starts Xvfb on a free display, and on it the openbox window manager when it is
    // installed (as a user's desktop has one), unless `windowManager` is false (a bare display,
    // where windows keep the places their program gives them). False (with the reason) when it
    // cannot run here.
    bool Start(std::string& why, bool windowManager = true);
    // Whether a window manager runs on the display.
    bool HasWindowManager() const { return wm_ > 0; }
    // A wait or time limit grown by M44K_TEST_SLOWDOWN (a sanitizer build runs several times
    // slower) and by the machine's load: with two processors or fewer for the test, thrice;
    // on a machine whose load runs beyond its processors, as many times as the load is over
    // them (up to four). Every wait of this class is scaled so.
    static std::chrono::milliseconds Scaled(std::chrono::milliseconds d);
    std::string DisplayName() const { return ":" + std::to_string(display_); }

    // Starts a program on the display with the given environment additions (an empty value
    // removes the variable); `asUser` (a
    // uid) drops root's rights in the child first; its error output goes to `errorFile`
    // when given. Returns its process id.
    pid_t Launch(const std::string& program, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& env, std::optional<uid_t> asUser = {},
                 const std::string& errorFile = {});
    // Waits for a launched program to end; its exit status, or nullopt after the timeout.
    std::optional<int> WaitExit(pid_t pid, std::chrono::milliseconds timeout);
    void Kill(pid_t pid);

    // Every mapped top-level window, bottom of the stack first. Under a window manager the
    // program's own window (not the manager's frame round it), at its place on the screen.
    std::vector<XWindowInfo> Windows();
    // The top-level window that holds the keyboard focus, if any.
    std::optional<XWindowInfo> Focused();
    // What the window manager lets the user do with the window (_NET_WM_ALLOWED_ACTIONS
    // without their prefix: "MINIMIZE", "MAXIMIZE_HORZ", "CLOSE", ...).
    std::vector<std::string> AllowedActions(const XWindowInfo& w);
    // The functions the program allows the window manager to offer (_MOTIF_WM_HINTS:
    // 2 resize, 4 move, 8 minimise, 16 maximise, 32 close; 1 all), nullopt when it names none.
    std::optional<long> DeclaredFunctions(const XWindowInfo& w);
    // The window this one is kept above (WM_TRANSIENT_FOR), 0 when none.
    unsigned long TransientFor(const XWindowInfo& w);
    // The top-most window the user sees at the screen point (x, y), if any.
    std::optional<XWindowInfo> TopAt(int x, int y);
    // The mapped window of this role now, if any (a look inside a WaitUntil).
    std::optional<XWindowInfo> Shown(const std::string& role);
    // Waits until a mapped window with this role (the form's name, or "MsgBox") exists.
    std::optional<XWindowInfo> WaitWindow(const std::string& role,
                                          std::chrono::milliseconds timeout);
    // Waits for the window of this role and then until the window manager has done with it:
    // its place and size stay the same for a while (a click goes where the user sees it).
    std::optional<XWindowInfo> WaitSettled(const std::string& role,
                                           std::chrono::milliseconds timeout);
    // Waits until no mapped window has this role.
    bool WaitGone(const std::string& role, std::chrono::milliseconds timeout);
    // Waits until this very window is no longer shown. A window rebuilt in its place may be
    // up again before a look by role sees the gap between the two, on a busy machine.
    bool WaitGone(const XWindowInfo& w, std::chrono::milliseconds timeout);
    // Waits until the window of this role carries this title.
    bool WaitTitle(const std::string& role, const std::string& title,
                   std::chrono::milliseconds timeout);

    // Waits until a mapped window carries this title (windows Qt makes itself, such as its
    // file dialog, have no role).
    std::optional<XWindowInfo> WaitWindowTitled(const std::string& title,
                                                std::chrono::milliseconds timeout);

    // Waits until the keyboard focus is in the window of this role.
    bool WaitFocus(const std::string& role, std::chrono::milliseconds timeout);
    // The window titled `title` is shown and has the keyboard: the window manager may map a
    // new dialog a moment before it gives it the focus, and keys typed between go elsewhere.
    std::optional<XWindowInfo> WaitFocusTitled(const std::string& title,
                                               std::chrono::milliseconds timeout);
    // A file dialog's list has drawn its second row: the dialog reads its folder in the
    // background, and a click on a row not yet drawn chooses nothing.
    bool WaitFileRows(const XWindowInfo& dialog, std::chrono::milliseconds timeout);

    // Waits until `done` holds (asked every few milliseconds), or the scaled time is up: what
    // the user is to see, rather than a fixed pause before looking. Whether it held.
    bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

    // Real input through the XTest extension.
    void Click(int x, int y, int button = 1, bool twice = false);
    // Moves the pointer without pressing a button (hover).
    void MovePointer(int x, int y);
    // A key by its X name ("Return", "Escape", "p"), with "Alt", "Control" or "Shift" held.
    void Key(const std::string& keysym, const std::string& modifier = {});
    void Type(const std::string& text);
    // Types any printable ASCII text, punctuation too (a file path, a number).
    void TypeText(const std::string& text);
    // A click at the window's point (window pixels), or a double click.
    void ClickIn(const XWindowInfo& w, int x, int y, bool twice = false);
    // Presses the left button at one screen point, moves to another and lets go there.
    void Drag(int fromX, int fromY, int toX, int toY);
    // Sends the window manager's request to give the window the focus and raise it.
    void Activate(const XWindowInfo& w);
    // What a window manager's close box does: asks the window to close.
    void CloseBox(const XWindowInfo& w);

    // Saves the window's picture as PNG; the number of distinct colours in a rectangle of
    // it (window pixels) tells whether something is drawn there.
    bool Screenshot(const XWindowInfo& w, const std::string& pngPath);
    int ColoursIn(const XWindowInfo& w, int x, int y, int width, int height);
    // Pictures of every window (`withRoleOnly`: of the program's own forms only) saved into
    // `folder` as "<prefix>-<n>-<role>.png", each named on the error output: what stood in the
    // way when a test failed.
    void SaveWindowPictures(const std::filesystem::path& folder, const std::string& prefix,
                            bool withRoleOnly = false);
    // The colour of one window pixel as 0xRRGGBB (a 24-bit TrueColor display, as Xvfb runs);
    // ~0 when it cannot be read.
    unsigned long PixelAt(const XWindowInfo& w, int x, int y);

    // The raw pixels of a rectangle of the window (window pixels): two pictures of the same
    // place compare equal when nothing there changed.
    std::string PixelsIn(const XWindowInfo& w, int x, int y, int width, int height);
    // The runs of columns (first, last; window pixels) of a horizontal band of the window
    // that hold anything but the colour of the band's right end, runs closer than `gap`
    // pixels joined: where the buttons of a tool bar lie.
    std::vector<std::pair<int, int>> DrawnRuns(const XWindowInfo& w, int y, int height, int gap);
    // The colours (0xRRGGBB) of a rectangle of the window, row by row; empty when it cannot
    // be read.
    std::vector<unsigned> Pixels(const XWindowInfo& w, int x, int y, int width, int height);
    // The colour (0xRRGGBB) most pixels of the rectangle have: a field's background.
    unsigned long CommonColourIn(const XWindowInfo& w, int x, int y, int width, int height);

    // Waits until every program on the display has handled the input sent so far and drawn
    // what it changed: each answers the window manager's ping (_NET_WM_PING) from its event
    // loop, after the input before it, and a few rounds of it take in what that input posted
    // on (queued slots, repaints). A program that never answers within the (generous) limit
    // fails the test. What the user is to see next, rather than a pause before looking.
    bool Handled(std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Whether a window of this role is shown once the input sent is handled: the check that
    // something did not open (a refusal's message box), without waiting a time for it.
    bool ShowsAfterInput(const std::string& role);
    bool ShowsTitledAfterInput(const std::string& title);

  private:
    struct Top {
        XWindowInfo client;
        int x = 0, y = 0, width = 0, height = 0;  // the frame round it, if any
    };
    std::vector<Top> Tops();
    unsigned long ClientOf(unsigned long frame);
    void StartWindowManager();
    bool Poll(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    std::map<long, std::vector<unsigned long>> PingableByProgram();
    // Whether every program answered `rounds` pings, one after another, within the time.
    bool Answered(int rounds, std::chrono::milliseconds timeout);
    // Whether the window manager has done with every request made before this one.
    bool ManagerDone(std::chrono::milliseconds timeout);
    // What keeps one input from overtaking the program's handling of the last.
    void Paced();
    pid_t server_ = -1;
    pid_t wm_ = -1;
    int display_ = -1;
    Display* dpy_ = nullptr;
    // A second connection that hears the programs' answers to its pings on the root window.
    Display* pinger_ = nullptr;
    long pings_ = 0;
    unsigned long probe_ = 0;  // a window that is never mapped, for ManagerDone
};

// The X session a suite of desktop tests shares: started once for the suite, under its
// window manager as on a user's desktop (it places the windows, and every point is measured
// from the window it lies in); each test skipped without a display, and the program a test
// launched (`pid_`) killed at its end. `Base` is what the tests build on besides (the headless
// main window's fixture, or none). A fixture's own SetUp calls this one's first and returns
// when the test was skipped.
template <class Base = ::testing::Test>
class DesktopSessionTest : public Base {
  protected:
    static void SetUpTestSuite() {
        x_ = new XSession;
        if (!x_->Start(why_)) {
            delete x_;
            x_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete x_;
        x_ = nullptr;
    }
    void SetUp() override {
        if (!x_) GTEST_SKIP() << "no X display for the desktop test: " << why_;
        Base::SetUp();
    }
    void TearDown() override {
        if (pid_ > 0 && x_) x_->Kill(pid_);
        pid_ = -1;
        Base::TearDown();
    }
    // Starts the program with the environment additions `env`, its error output going to
    // `errorLog`, and answers its splash with a click on OK. The splash's picture is saved
    // at `shotPath` when given.
    void LaunchThroughSplash(const std::map<std::string, std::string>& env,
                             const std::string& errorLog, const std::string& shotPath = {}) {
        using namespace std::chrono_literals;
        if (pid_ > 0) x_->Kill(pid_);
        pid_ = x_->Launch(M44_QZT42_PROGRAM, {}, env, {}, errorLog);
        // The first start lays the installation out first.
        auto splash = x_->WaitWindow("frmSplash", 20s);
        ASSERT_TRUE(splash) << "no splash: " << FileText(errorLog);
        // The main window is shown behind the splash once the services are ready.
        ASSERT_TRUE(x_->WaitWindow("frmMain", 10s)) << "no main window";
        ASSERT_TRUE(x_->Handled());
        splash = x_->WaitSettled("frmSplash", 5s);
        ASSERT_TRUE(splash);
        // The OK button is drawn above the panels: its rectangle holds more than the
        // panel's flat colour. Twips of the splash's layout to pixels.
        const int okX = 6720 / 15, okY = 4020 / 15, okW = 1215 / 15, okH = 375 / 15;
        EXPECT_GT(x_->ColoursIn(*splash, okX + 2, okY + 2, okW - 4, okH - 4), 2)
            << "the splash's OK button is not drawn";
        if (!shotPath.empty()) {
            EXPECT_TRUE(x_->Screenshot(*splash, shotPath));
        }
        x_->Click(splash->x + okX + okW / 2, splash->y + okY + okH / 2);
        ASSERT_TRUE(x_->WaitGone("frmSplash", 5s)) << "the splash stays after OK";
    }
    // Window pictures go into `folder` beside the test output.
    void KeepPicturesIn(const char* folder) {
        shots_ = std::filesystem::current_path() / folder;
        std::filesystem::create_directories(shots_);
    }
    // Pictures of every window, to see what stood in the way.
    void DumpWindows(const std::string& prefix) { x_->SaveWindowPictures(shots_, prefix); }
    static std::string FileText(const std::string& path) {
        std::ifstream f(path);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    static inline XSession* x_ = nullptr;
    static inline std::string why_;
    pid_t pid_ = -1;
    std::filesystem::path shots_;
};

}  // namespace m44::qzt::testing
