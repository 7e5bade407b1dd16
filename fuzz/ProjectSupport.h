// Shared by the targets that run the project data server: one installation laid out in the
// scratch folder for the whole run, boxes that answer OK, and helpers that damage a file in
// place and put it back.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "install/Installer.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/MsgBox.h"
#include "project_services/LibraryState.h"
#include "project_services/clsProjectDataServer.h"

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

// A server started for the desktop program on the installation, with its temporary folder
// in the scratch folder and short lock retries (nothing else holds the files); never torn
// down.
inline m44::ps::clsProjectDataServer* StartServer() {
    auto* st = new m44::ps::LibraryState(QuietHost());
    st->tempFolderOverride = (Scratch() / "wintemp").string();
    st->retry.window = std::chrono::milliseconds(20);
    st->retry.pause = std::chrono::milliseconds(5);
    auto* pds = new m44::ps::clsProjectDataServer(*st);
    if (pds->PDSInitialize(InstalledRoot() + "/QZT42/Code", "QZT42", "") != m44::ps::RETURN_OK)
        __builtin_trap();
    return pds;
}

// Saves the server's project as `name` in a new folder of the installation's projects.
inline void SaveAsNew(m44::ps::clsProjectDataServer& pds, std::string name) {
    std::string path = InstalledRoot() + "/Projects/" + name;
    std::filesystem::create_directories(path);
    if (pds.ProjectSaveAs(path, name) != m44::ps::RETURN_OK) __builtin_trap();
}

// A server for reading descriptors on `st`, its temporary folder in the scratch folder; made
// on first use and never torn down.
inline m44::ps::clsProjectDataServer& DescriptorServer(m44::ps::LibraryState& st) {
    static m44::ps::clsProjectDataServer* server = [&] {
        st.tempFolderOverride = Scratch().Str();
        return new m44::ps::clsProjectDataServer(st);
    }();
    return *server;
}

// A new project with the properties of descriptor `file` and its unit system (a number read
// whole, or English); null when the properties are refused.
inline auto ReadDescriptorProject(m44::ps::clsProjectDataServer& pds, const std::string& file) {
    auto project = pds.NewProject();
    if (!project || !pds.GetProjectPropertiesFromK4JFile(project, file)) return decltype(project){};
    (void)project->ProjectUnitOfMeasure();
    return project;
}

// Reads the file sections of each program and the program list of descriptor `file`.
inline void ReadDescriptorLists(m44::ps::clsProjectDataServer& pds, const std::string& file,
                                std::initializer_list<const char*> programs) {
    std::vector<m44::ps::FileSpecType> specs;
    for (const char* program : programs)
        (void)pds.GetProjectFileSpecsFromK4JFile(program, specs, file);
    std::vector<std::pair<std::string, std::string>> apps;
    (void)pds.GetProjectAppsFromK4JFile(apps, file);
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
