// Test support: the bytes of every plain file under a folder, by path, so that a test can
// show an operation changed no file of it.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/runtime/testing/TempDir.h"

namespace m44::qzt::testing {

inline std::map<std::string, std::string> FilesUnder(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files[e.path().string()] = m44::testing::ReadBytes(e.path());
    return files;
}

}  // namespace m44::qzt::testing
