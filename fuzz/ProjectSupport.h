// Shared by the targets that run the project data server: one installation laid out in the
// scratch folder for the whole run, boxes that answer OK, and helpers that damage a file in
// place and put it back.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "install/Installer.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/MsgBox.h"

namespace m44::fuzz {

// A host for the whole run, never torn down: the process ends with it.
inline m44::forms::UiHost& QuietHost() {
    static auto* boxes = new QuietBoxes;
    static auto* host = new m44::forms::UiHost(*boxes);
    return *host;
}

// The root ("<scratch>/M44-K") of an installation laid out on first use. $M44K_ROOT names
// it, so that nothing the server does reaches the user's own installation.
inline const std::string& InstalledRoot() {
    static const std::string root = [] {
        const std::string r = (Scratch() / "M44-K").string();
        m44::install::InstallSuite({r, m44::install::DefaultDataDir(), false});
        ::setenv("M44K_ROOT", r.c_str(), 1);
        std::filesystem::create_directories(Scratch() / "wintemp");
        return r;
    }();
    return root;
}

// Every regular file under a folder with its bytes.
inline std::map<std::filesystem::path, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::filesystem::path, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files[e.path()] = m44::testing::ReadBytes(e.path());
    return files;
}

// Puts a folder back as a snapshot had it: extra files and folders go, the files come back.
inline void Restore(const std::filesystem::path& folder,
                    const std::map<std::filesystem::path, std::string>& files) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        bool kept = false;
        for (const auto& [p, bytes] : files)
            if (p == e.path() || p.parent_path() == e.path()) kept = true;
        if (!kept) std::filesystem::remove_all(e.path(), ec);
    }
    for (const auto& [p, bytes] : files)
        if (!std::filesystem::exists(p) || m44::testing::ReadBytes(p) != bytes)
            m44::testing::WriteBytes(p, bytes);
}

}  // namespace m44::fuzz
