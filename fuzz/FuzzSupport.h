// Shared by the fuzz targets: the input as text, a private scratch folder for readers
// that only take a path, and message boxes answered without a screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

// Takes the first byte of the input, which chooses among a target's jobs (0 for an empty
// input); the rest is the job's data.
inline unsigned char TakeChoice(std::string_view& bytes) {
    if (bytes.empty()) return 0;
    const auto choice = static_cast<unsigned char>(bytes.front());
    bytes.remove_prefix(1);
    return choice;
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
// damage through their boxes and results. With M44_FUZZ_BOXES set the boxes' texts go to the
// error output (to see why a seed fails).
class QuietBoxes : public m44::IMessageBoxService {
  public:
    m44::MsgBoxResult MsgBox(const std::string& prompt, int, const std::string& title) override {
        if (std::getenv("M44_FUZZ_BOXES"))
            std::fprintf(stderr, "box %s: %s\n", title.c_str(), prompt.c_str());
        return m44::vbOK;
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&,
                                        const std::string&) override {
        return std::nullopt;
    }
};

// Reads the two-byte offset at the front of a damage and returns it within `size` (a place
// inside the file or its end); the input's rest is what is written there.
inline std::size_t DamageOffset(std::string_view& bytes, std::size_t size) {
    std::size_t at = 0;
    for (int k = 0; k < 2 && !bytes.empty(); ++k) {
        at = at << 8 | static_cast<unsigned char>(bytes.front());
        bytes.remove_prefix(1);
    }
    return size == 0 ? 0 : at % (size + 1);
}

// Overwrites `file` with `bytes` at `at` (growing it when they run past its end), then cuts
// it there when `cut`.
inline void DamageFile(const std::filesystem::path& file, std::size_t at, std::string_view bytes,
                       bool cut) {
    std::string content = m44::testing::ReadBytes(file);
    if (content.size() < at + bytes.size()) content.resize(at + bytes.size());
    content.replace(at, bytes.size(), bytes);
    if (cut) content.resize(at + bytes.size());
    m44::testing::WriteBytes(file, content);
}

}  // namespace m44::fuzz
