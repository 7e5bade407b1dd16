// Whole-file reads and all-or-nothing file replacement for small text files.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>

namespace m44::profile {

// Reads the whole file into `out`. A missing file gives no_such_file_or_directory.
std::error_code ReadWholeFile(const std::filesystem::path& file, std::string& out);

// Replaces `file` with `bytes` so that readers see either the old or the new content,
// never a part: the bytes go to a new file in the same folder, are flushed to disk, and
// the new file is renamed over the old one. An existing file keeps its permissions; a
// symbolic link is written through to its target. On any failure the temporary file is
// removed and the old file is untouched.
std::error_code WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Whether a replaced file must survive a crash of the machine: Flushed waits until the
// bytes and the rename are on disk; Unflushed still replaces the file all at once (a reader
// sees the old file or the whole new one) but leaves the flushing to the system, for files
// the program makes again whenever they are lost, such as the report viewer's sections.
enum class Durability { Flushed, Unflushed };

// The same for content held in pieces, written one after another, so that a large text
// made in parts need not be joined in memory first.
std::error_code WriteFileAtomically(const std::filesystem::path& file,
                                    std::initializer_list<std::string_view> pieces,
                                    Durability durability = Durability::Flushed);

}  // namespace m44::profile
