/*
 * Turns a folder into a sorted map from relative path to kind and contents, so that snapshots
 * taken before and after an action can be compared entry by entry.
 */
#include "project_services/tests/FolderBytes.h"

#include <filesystem>

#include "project_services/tests/Fixture.h"

namespace m44::ps::testing {

std::map<std::string, std::string> FolderBytes(const std::string& folder) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    // A missing folder gives an empty map, so one missing both times shows no change.
    if (!fs::exists(fs::symlink_status(folder, ec))) return out;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const auto kind = fs::symlink_status(it->path());
        const std::string rel = fs::relative(it->path(), folder).string();
        // The leading word keeps kinds apart: an empty file is "file ", a directory "folder".
        if (fs::is_symlink(kind))
            out[rel] = "link " + fs::read_symlink(it->path()).string();
        else if (fs::is_directory(kind))
            out[rel] = "folder";
        else
            out[rel] = "file " + InstalledRoot::ReadText(it->path().string());
    }
    return out;
}

std::map<std::string, std::string> ProjectFileBytes(const std::string& folder) {
    auto all = FolderBytes(folder);
    // Tests the start of the relative path: "~QZT42/QZT42SPC.DAT" goes along with its folder,
    // "sub/~x" stays.
    std::erase_if(all, [](const auto& e) { return e.first.starts_with("~"); });
    return all;
}

std::string BoxesSince(const m44::testing::ScriptedMessageBox& boxes, size_t from) {
    std::string text;
    const auto& all = boxes.History();
    for (size_t i = from; i < all.size(); ++i) text += all[i].prompt + "\n";
    return text;
}

std::vector<std::string> ChangedEntries(const std::map<std::string, std::string>& was,
                                        const std::map<std::string, std::string>& now) {
    std::vector<std::string> names;
    // Changed or vanished names come first, added ones after: {a:1, b:2} against {b:3, c:4} gives
    // a, b, c.
    for (const auto& [name, what] : was)
        if (auto it = now.find(name); it == now.end() || it->second != what) names.push_back(name);
    for (const auto& [name, what] : now)
        if (!was.contains(name)) names.push_back(name);
    return names;
}

}  // namespace m44::ps::testing
