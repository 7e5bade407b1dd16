// Window search on an X11 window tree built by the test under a private Xvfb server.
#include "drawing/WindowSearch.h"

// gtest first: the X11 headers define macros (None, Bool) that clash with its names.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/win/Process.h"

namespace m44::drawing {
namespace {

class XServer : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string xvfb = win::FindProgram("Xvfb");
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
        const std::string display = ":" + std::to_string(200 + getpid() % 500);
        pid_ = fork();
        if (pid_ == 0) {
            execl(xvfb.c_str(), "Xvfb", display.c_str(), "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 100 && !d_; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            d_ = XOpenDisplay(display.c_str());
        }
        ASSERT_NE(d_, nullptr);
        oldDisplay_ = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        setenv("DISPLAY", display.c_str(), 1);
    }
    void TearDown() override {
        if (d_) XCloseDisplay(d_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (oldDisplay_.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", oldDisplay_.c_str(), 1);
    }
    Window Make(Window parent, const char* name, const char* cls) {
        const Window w = XCreateSimpleWindow(d_, parent, 0, 0, 10, 10, 0, 0, 0);
        if (name) XStoreName(d_, w, name);
        if (cls) {
            XClassHint hint{const_cast<char*>("res"), const_cast<char*>(cls)};
            XSetClassHint(d_, w, &hint);
        }
        XSync(d_, False);
        return w;
    }

    pid_t pid_ = -1;
    Display* d_ = nullptr;
    std::string oldDisplay_;
};

TEST_F(XServer, FindsDirectChildrenByNameAndClass) {
    const Window root = DefaultRootWindow(d_);
    const Window viewer = Make(root, "Drawing Viewer - plan", "Viewer");
    const Window setup = Make(root, "Print setup", "Dialog");
    const Window print = Make(root, "print", "Dialog");
    Make(root, "Not Print", "Other");
    const Window area = Make(viewer, "area", "MDIClient");
    bool ok = false;
    EXPECT_EQ(FindChildWindow(0, 1, "PRINT", ok), static_cast<long>(setup));  // first in order wins
    EXPECT_TRUE(ok);
    EXPECT_EQ(FindChildWindow2(0, "Print", "dialog", ok), static_cast<long>(setup));
    EXPECT_EQ(FindChildWindow2(0, "print", "Other", ok), 0);
    EXPECT_EQ(FindChildWindow(0, 1, "Drawing Viewer", ok), static_cast<long>(viewer));
    EXPECT_EQ(FindChildWindow(static_cast<long>(viewer), 2, "mdi", ok), static_cast<long>(area));
    EXPECT_EQ(FindChildWindow(static_cast<long>(viewer), 0, "anything", ok),
              static_cast<long>(area));
    EXPECT_EQ(FindChildWindow(static_cast<long>(area), 0, "", ok), 0);  // no child
    EXPECT_EQ(FindChildWindow(0, 1, "Missing", ok), 0);
    (void)print;
}

TEST(WindowSearchNoDisplay, GivesZeroAndFails) {
    const char* old = std::getenv("DISPLAY");
    const std::string saved = old ? old : "";
    setenv("DISPLAY", ":4999", 1);
    bool ok = true;
    EXPECT_EQ(FindChildWindow(0, 1, "x", ok), 0);
    EXPECT_FALSE(ok);
    if (saved.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
}  // namespace m44::drawing
