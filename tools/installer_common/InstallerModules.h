// The modules the two installer programs (wjzvc100 and WJZDBU10) share: file and text
// helpers (Utilfuncs), file versions (Version), database helpers (WJZDataUtils), INI
// sections (INIFuncs) and the error box (ErrorFuncs).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Error.h"
#include "platform/runtime/MsgBox.h"

namespace m44::forms {
class UiHost;
}

namespace m44::tools {

// One key of an INI section and its value.
struct KeyValuePair {
    std::string Key;
    std::string Value;
};

// The version-check error: its number and source text.
inline constexpr long kVersionCheckError = 100000;
inline constexpr const char* kVersionCheckSource = "VerChk ";

namespace Utilfuncs {
// A path from the request or update file as this system names it: Windows-style paths
// are mapped, and folders or files spelt in another letter case are found.
std::string NativePath(const std::string& path);
// False for a path with "*" or "?"; otherwise true when a file or folder exists there.
bool FileExists(const std::string& path);
// The high and low 16-bit halves of a 32-bit number.
inline unsigned HiWord(std::uint32_t v) { return v >> 16; }
inline unsigned LoWord(std::uint32_t v) { return v & 0xFFFFu; }
// The text after the last "." of the whole path, in its own case; empty without a ".".
std::string GetFileExtension(const std::string& path);
// Every occurrence of `placeholder` (case-sensitive) replaced, left to right; the search
// goes on behind each inserted replacement. An empty placeholder changes nothing.
std::string ReplaceAll(const std::string& text, const std::string& placeholder,
                       const std::string& replacement);
// Replaces the placeholder in every key and value of every section of the file. A
// rewritten key moves to the end of its section. Returns false when a write was refused.
bool ReplaceInIniFile(const std::string& file, const std::string& placeholder,
                      const std::string& replacement);
}  // namespace Utilfuncs

namespace Version {
// The four-part file version of one of our program or library files ("1.0.0.42"), read
// from its version note without loading it; empty text when it has none.
std::string GetFileVersion(const std::string& path);
}  // namespace Version

namespace WJZDataUtils {
// The only `sVersion` of the database's `Version` table; empty text for a missing file
// and (after a message) for one that cannot be opened. Raises the version-check error
// when the table does not hold exactly one set value or the value is blank.
std::string GetDatabaseVersion(forms::UiHost& host, const std::string& path);
// Double quotes become single quotes (the user is told), then runs of single quotes
// become one.
std::string CheckQuotes(forms::UiHost& host, const std::string& text);
}  // namespace WJZDataUtils

namespace INIFuncs {
// Key names of a section as the profile API hands them to a buffer of `bufferSize`
// characters: each followed by a NUL, the list cut to fit.
std::vector<std::string> KeyNamesInBuffer(const std::string& file, const std::string& section,
                                          std::size_t bufferSize);
// All keys of a section with their values (at most 254 characters each); true when the
// section has at least one key (else the list holds one empty entry).
bool GetSectionPairs(std::vector<KeyValuePair>& list, const std::string& file,
                     const std::string& section);
// The same with a key-name buffer of 1024 characters.
bool GetDataSection(std::vector<KeyValuePair>& list, const std::string& file,
                    const std::string& section);
// Section names in file order (a blank name is overwritten by the next one).
bool GetSectionNames(std::vector<std::string>& list, const std::string& file);
// The profile functions write through: nothing is cached, so there is nothing to flush.
inline void FlushIniFile(const std::string&) {}
}  // namespace INIFuncs

namespace ErrorFuncs {
// True for the errors a user can put right (a file, a disk, a printer): Retry is offered.
bool IsCorrectable(long number);
// Shows the pending error with Retry and Cancel, or OK alone; returns the answer.
MsgBoxResult HandleError(forms::UiHost& host, const ErrObject& err);
}  // namespace ErrorFuncs

}  // namespace m44::tools

namespace m44::forms {
class Form;
class Frame;
class Label;
class Timer;
}  // namespace m44::forms

namespace m44::db {
class Database;
}

namespace m44::tools {
// Switches the timer on and yields to window events until its first tick has switched it
// off again. Without a real clock (headless) the host's clock is moved on by the interval.
void WaitForTick(forms::UiHost& host, forms::Timer& timer);

// The one-moment window both installer programs show while they work: `label` bold and
// centred inside `frame`; `timer` ticking every `intervalMs` once WaitForTick starts it;
// the window centred on the screen when it loads. On the first activation, after the
// window has been drawn, `work` runs once and the window unloads.
void MakeOneMomentWindow(forms::Form& form, forms::Frame& frame, forms::Label& label,
                         forms::Timer& timer, int intervalMs, std::function<void()> work);

// Closes the database when the scope ends, by whatever way it is left; a close that
// fails is let go, as the reading it served is over.
class CloseOnExit {
  public:
    explicit CloseOnExit(std::shared_ptr<db::Database>& d) : d_(d) {}
    ~CloseOnExit();
    CloseOnExit(const CloseOnExit&) = delete;
    CloseOnExit& operator=(const CloseOnExit&) = delete;

  private:
    std::shared_ptr<db::Database>& d_;
};
}  // namespace m44::tools
