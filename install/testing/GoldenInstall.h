// Test support: one installation laid out per test binary, for tests to copy; building the
// databases takes a while, copying them does not.
#pragma once

#include <string>

#include "install/Installer.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::install::testing {

// The root ("<temporary folder>/M44-K") of an installation made on first use from the
// repository's data, removed when the test binary ends.
inline const std::string& GoldenInstallRoot() {
    struct Golden {
        m44::testing::TempDir dir;
        std::string root = dir.File("M44-K");
        Golden() { InstallSuite({root, DefaultDataDir(), false}); }
    };
    static Golden golden;
    return golden.root;
}

}  // namespace m44::install::testing
