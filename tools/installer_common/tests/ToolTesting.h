// What the tests of the programs in tools/ share: the temporary-file helpers under their
// short names, the suite installed in a test's folder, and the environment a script gives
// a program it starts (no display named).
#pragma once

#include <filesystem>
#include <optional>

#include "install/Installer.h"
#include "platform/runtime/testing/ScopedEnv.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::tools {

using m44::testing::ReadBytes;
using m44::testing::ScopedEnv;
using m44::testing::TempDir;
using m44::testing::WriteBytes;
namespace fs = std::filesystem;

// Installs the whole suite below `root`, as the installer would.
inline void InstallSuiteAt(const fs::path& root) {
    install::InstallOptions o;
    o.root = root.string();
    install::InstallSuite(o);
}

// While it lives no display is named, so a program started now works without a window.
struct NoDisplay {
    ScopedEnv x{"DISPLAY", std::nullopt};
    ScopedEnv wayland{"WAYLAND_DISPLAY", std::nullopt};
};

// A suite installed in a fresh folder whose root the programs find through the
// environment, the folder itself served as drive E:, and no display named.
struct HeadlessInstall {
    TempDir dir;
    fs::path root = dir.path() / "M44-K";
    bool installed = (InstallSuiteAt(root), true);
    ScopedEnv rootEnv{"M44K_ROOT", root.string()};
    ScopedEnv driveE{"M44K_DRIVE_E", dir.path().string()};
    NoDisplay noDisplay;
};

}  // namespace m44::tools
