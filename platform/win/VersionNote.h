// The four-part file version that our programs and libraries carry inside their ELF file,
// standing in for the version resource of a Windows program file: a note of its own made
// at build time, which a reader finds without loading the file.
//
// A program or library states its version once, with M44_VERSION_NOTE in one of its
// source files; the same numbers are what it registers with RegisterVersionInfo.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace m44::win {

// The note's owner name (with its NUL and padding) and type.
inline constexpr char kVersionNoteName[] = "M44K";
inline constexpr std::uint32_t kVersionNoteType = 0x4d34;  // "M4"
inline constexpr const char* kVersionNoteSection = ".note.m44k.version";

// The note as it lies in the file: the ELF note header, the owner name padded to four
// bytes, then the four version numbers.
struct VersionNoteRecord {
    std::uint32_t namesz;
    std::uint32_t descsz;
    std::uint32_t type;
    char name[8];
    std::uint32_t desc[4];
};

// The four numbers of the note, joined by "." ("1.0.0.1"); empty text when the bytes are
// no ELF file or carry no version note. Reads the part of the file it needs through `read`
// (offset, length) -> bytes, or nothing when that range is not there. Every offset and size
// taken from the file is checked before use, so any bytes are safe to hand in.
std::string ParseElfVersionNote(
    const std::function<std::optional<std::string>(std::uint64_t, std::uint64_t)>& read);

// The same over bytes held in memory (for tests and fuzzing).
std::string ParseElfVersionNoteBytes(std::string_view bytes);

// The version note of a file on disk; empty text for a missing file, a file that is no
// ELF file, and one without a note.
std::string ReadFileVersionNote(const std::string& path);

// True when the file begins with the ELF magic bytes.
bool IsElfFile(const std::string& path);

}  // namespace m44::win

// Places the version note in the program or library built from this source file.
#define M44_VERSION_NOTE(major, minor, build, revision)                                        \
    __attribute__((section(".note.m44k.version"), used,                                        \
                   aligned(4))) static const ::m44::win::VersionNoteRecord m44kVersionNote = { \
        5,                                                                                     \
        16,                                                                                    \
        ::m44::win::kVersionNoteType,                                                          \
        {'M', '4', '4', 'K', 0, 0, 0, 0},                                                      \
        {major, minor, build, revision}}
