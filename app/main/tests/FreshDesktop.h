// The real desktop program started as a new user meets it: a fresh installation in a
// temporary folder, a configuration and temporary folder of its own, the splash answered with
// OK. Window pictures go beside the test output.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>

#include "app/main/tests/XSession.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::qzt::testing {

class FreshDesktopTest : public DesktopSessionTest<> {
  protected:
    void SetUp() override {
        DesktopSessionTest::SetUp();
        if (IsSkipped()) return;
        KeepPicturesIn("desktop-screens");
        root_ = temp_.Str() + "/M44-K";
        config_ = temp_.Str() + "/config";
        std::filesystem::create_directories(config_);
        std::filesystem::create_directories(temp_.Str() + "/tmp");
        std::filesystem::permissions(
            temp_.Str() + "/tmp", std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    }

    std::map<std::string, std::string> Env() const {
        // A temporary folder of its own keeps the one-copy lock apart from other tests'
        // copies of the program; no runtime folder, as on a plain X display.
        return {
            {"M44K_ROOT", root_},       {"XDG_CONFIG_HOME", config_},     {"HOME", temp_.Str()},
            {"QT_QPA_PLATFORM", "xcb"}, {"TMPDIR", temp_.Str() + "/tmp"}, {"XDG_RUNTIME_DIR", ""}};
    }

    // Starts the program and answers its splash with a click on OK; the main window is
    // then active. The splash's picture is kept as `shot` when given.
    void StartThroughSplash(const std::string& shot = {}) {
        LaunchThroughSplash(Env(), ErrorLog(), shot.empty() ? shot : (shots_ / shot).string());
    }

    // Chooses a menu entry with its access keys (Alt+menu letter, then the entry's letter).
    void Menu(const std::string& menuLetter, const std::string& entryLetter) {
        using namespace std::chrono_literals;
        ASSERT_TRUE(x_->WaitFocus("frmMain", 5s)) << "the main window does not get the keys";
        x_->Key(menuLetter, "Alt");
        x_->Handled();
        x_->Key(entryLetter);
        x_->Handled();
    }

    std::string ErrorLog() const { return temp_.Str() + "/qzt42-errors.txt"; }
    std::string ReadErrorLog() const { return FileText(ErrorLog()); }

    m44::testing::TempDir temp_;
    std::string root_, config_;
};

}  // namespace m44::qzt::testing
