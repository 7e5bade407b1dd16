// Windows-style profile (INI) file functions: read and write keys and sections of a file.
//
// Each call reads the file, and each write replaces it whole and atomically (see
// AtomicFile.h), so a failed write leaves the file as it was. Matching, order, comments,
// line ends and the storage of values with line breaks are those of IniDocument.
// Errors are reported through the optional `ec` as the system's codes: a missing file,
// section or key is no_such_file_or_directory (the code the Windows functions leave
// for it too), a name that cannot be stored safely is invalid_argument.
#pragma once

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/profile/IniDocument.h"

namespace m44::profile {

inline constexpr std::size_t kNoSizeLimit = std::numeric_limits<std::size_t>::max();

// The key's value, or `defaultValue` when the file, section or key is missing. With a
// `bufferSize`, at most bufferSize - 1 characters come back, as from a character buffer
// of that size with its terminating zero.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue,
                                    const std::filesystem::path& file,
                                    std::size_t bufferSize = kNoSizeLimit,
                                    std::error_code* ec = nullptr);

// The key's value read as a whole number: optional sign and the leading decimal digits;
// a value without digits gives 0; a missing key gives `defaultValue`.
long GetPrivateProfileInt(std::string_view section, std::string_view key, long defaultValue,
                          const std::filesystem::path& file, std::error_code* ec = nullptr);

// Names of all sections, in file order.
std::vector<std::string> GetPrivateProfileSectionNames(const std::filesystem::path& file,
                                                       std::error_code* ec = nullptr);

// Names of the keys of a section, in file order.
std::vector<std::string> GetPrivateProfileKeyNames(std::string_view section,
                                                   const std::filesystem::path& file,
                                                   std::error_code* ec = nullptr);

// All keys of a section with their values, in file order.
std::vector<ProfileEntry> GetPrivateProfileSection(std::string_view section,
                                                   const std::filesystem::path& file,
                                                   std::error_code* ec = nullptr);

// Sets one key, creating the file (its folder must exist), the section or the key as
// needed. No value (std::nullopt) deletes the key; no key deletes the whole section.
// Deleting from a missing file changes nothing and succeeds.
bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value,
                               const std::filesystem::path& file, std::error_code* ec = nullptr);

// The section's whole content becomes `entries`, in order; earlier keys of the section
// are gone. A missing section is added at the end of the file.
bool WritePrivateProfileSection(std::string_view section, const std::vector<ProfileEntry>& entries,
                                const std::filesystem::path& file, std::error_code* ec = nullptr);

// Shorthands for the two deleting forms of WritePrivateProfileString.
bool DeletePrivateProfileKey(std::string_view section, std::string_view key,
                             const std::filesystem::path& file, std::error_code* ec = nullptr);
bool DeletePrivateProfileSection(std::string_view section, const std::filesystem::path& file,
                                 std::error_code* ec = nullptr);

// Loads a profile file for several reads at once. A missing file gives an empty document
// and no_such_file_or_directory.
std::error_code LoadProfile(const std::filesystem::path& file, IniDocument& doc);

// A profile file that a run of writes makes in memory and then writes once: while an object
// holds `file` (by the path given, in this process), every read and write of it through the
// functions above reads and edits the text held, exactly as they would the file, and Write()
// replaces the file with that text, whole and at once as every write above does. For a file
// of many keys written together, each of whose writes would replace the whole file again.
// An object that goes without Write() leaves the file as it was.
class HeldProfile {
  public:
    explicit HeldProfile(std::filesystem::path file);
    ~HeldProfile();
    HeldProfile(const HeldProfile&) = delete;
    HeldProfile& operator=(const HeldProfile&) = delete;
    // Writes the text held when a write changed it, and lets the file go: later calls read
    // and write the file itself.
    std::error_code Write();

  private:
    std::filesystem::path file_;
    bool held_ = false;
};

}  // namespace m44::profile
