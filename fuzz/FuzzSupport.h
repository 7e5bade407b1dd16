// Shared by the fuzz targets: the input as text, and a private scratch folder for readers
// that only take a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/testing/TempDir.h"

namespace m44::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// One folder for the whole run (created on first use, removed at exit): fuzzing makes
// millions of calls, and a folder per call would spend the time in the file system.
inline const m44::testing::TempDir& Scratch() {
    static const m44::testing::TempDir dir;
    return dir;
}

// Writes the input to `name` in the scratch folder and returns its path.
inline std::filesystem::path InputFile(const std::uint8_t* data, std::size_t size,
                                       const std::string& name) {
    const std::filesystem::path p = Scratch() / name;
    m44::testing::WriteBytes(p, std::string(AsText(data, size)));
    return p;
}

}  // namespace m44::fuzz
