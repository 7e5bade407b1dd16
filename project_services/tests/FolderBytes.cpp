#include "project_services/tests/FolderBytes.h"

#include <filesystem>

#include "project_services/tests/Fixture.h"

namespace m44::ps::testing {

std::map<std::string, std::string> FolderBytes(const std::string& folder) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(folder, ec))) return out;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const auto kind = fs::symlink_status(it->path());
        const std::string rel = fs::relative(it->path(), folder).string();
        if (fs::is_symlink(kind))
            out[rel] = "link " + fs::read_symlink(it->path()).string();
        else if (fs::is_directory(kind))
            out[rel] = "folder";
        else
            out[rel] = "file " + InstalledRoot::ReadText(it->path().string());
    }
    return out;
}

std::vector<std::string> ChangedEntries(const std::map<std::string, std::string>& was,
                                        const std::map<std::string, std::string>& now) {
    std::vector<std::string> names;
    for (const auto& [name, what] : was)
        if (auto it = now.find(name); it == now.end() || it->second != what) names.push_back(name);
    for (const auto& [name, what] : now)
        if (!was.contains(name)) names.push_back(name);
    return names;
}

}  // namespace m44::ps::testing
