// Shared by the fuzz targets: the input as text, a private scratch folder for readers
// that only take a path, and message boxes answered without a screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/MsgBox.h"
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

// Every message box is answered OK and every input box with nothing: the readers report
// damage through their boxes and results.
class QuietBoxes : public m44::IMessageBoxService {
  public:
    m44::MsgBoxResult MsgBox(const std::string&, int, const std::string&) override {
        return m44::vbOK;
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&,
                                        const std::string&) override {
        return std::nullopt;
    }
};

}  // namespace m44::fuzz
