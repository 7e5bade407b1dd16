// The file list ("SETUP.CRC") of an installation: one entry per shipped file with its
// CRC-32, size and version, written beside the files for the verifier to check them.
#pragma once

#include <string>
#include <vector>

namespace m44::tools::verifier {

// One listed file: the name the list gives it (relative to the list's folder, "/" between
// sub-folders) and, when it lies elsewhere (a library the program finds where it is
// loaded from), the file to read.
struct ListedFile {
    std::string name;
    std::string source;  // empty: the name within the list's folder
};

// Writes the list at `listPath`. Each entry holds "CRC" (upper-case hexadecimal), "Size"
// (bytes) and, for our own programs and libraries, "VERSION". Raises 53 for a file that
// is missing and 75 when the list cannot be written; an existing list is replaced whole.
void WriteFileList(const std::string& listPath, const std::vector<ListedFile>& files);

}  // namespace m44::tools::verifier
