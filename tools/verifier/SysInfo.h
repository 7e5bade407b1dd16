// What the verifier asks the system: the running system's name, a file's version, the path
// of a library loaded in this process, a system error's text; and the tokenizer that splits
// the section headers of the file list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tools/installer_common/InstallerModules.h"

namespace m44::tools::verifier {

// "Linux " and the NAME of os-release (from /etc/os-release, else /usr/lib/os-release),
// else "Linux " and the kernel release; "Unknown" when nothing can be asked.
std::string GetOSDescription();
// The NAME value of os-release text (quotes removed); empty when absent. Reads outside
// bytes: any text is safe.
std::string OsReleaseName(std::string_view osReleaseText);
// The description built from os-release text and the kernel release, for tests.
std::string OSDescriptionFrom(std::string_view osReleaseText, std::string_view kernelRelease);

// The four-part version of one of our program or library files ("1.0.0.1"), read from
// its version note without loading it; empty text when it has none.
std::string GetFileVersion(const std::string& path);

// The high and low 16-bit halves of a 32-bit number (the installer modules' own).
using Utilfuncs::HiWord;
using Utilfuncs::LoWord;

// The full path of a library loaded in this process whose file name equals `name`
// without regard to case ("libWJZCRC32.so"); empty text when none is loaded.
std::string GetModulePath(std::string_view name);

// The system's text for an error number (strerror); empty for 0.
std::string SystemErrorText(int code);

// The strtok-like tokenizer of the section headers, with its remembered rest.
class Tokenizer {
  public:
    // A non-blank text starts a new scan, a blank text goes on with the remembered rest.
    // An empty delimiter (or one not found) returns the whole rest. The token loses
    // quotes at both ends and control characters at its end.
    std::string NextToken(std::string_view text, std::string_view delimiter);

  private:
    std::string rest_;
};

}  // namespace m44::tools::verifier
