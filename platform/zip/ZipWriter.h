// Writes a list of files into a standard ZIP archive under their bare file names.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zip/Progress.h"
#include "platform/zip/ZipError.h"

namespace m44::zip {

struct ZipOptions {
    ProgressCallback progress;
};

// Creates `archive` (replacing an existing file) holding the listed files in list order,
// each under its file name without folder part, deflated, with its modification time.
// An item whose file name holds "*" or "?" adds every file of its folder that matches,
// in name order; a plain item is found without regard to case when the exact name is
// missing. Results: zipFileNotFound for a missing plain item, zipNoMatch when nothing at
// all is to be added, zipBadCommand when two different files would share an entry name,
// zipAppCancelled when the progress callback stops it, zipDiskFull / zipCreateOutputError
// when the archive cannot be written. The archive is written to a temporary file and
// renamed into place, so a failed or cancelled run leaves no partial archive and an
// earlier archive of that name as it was. A run that returns done has flushed the archive's
// bytes, and then its folder with its name, to the disk.
ZipResult ZipFiles(const std::filesystem::path& archive, const std::vector<std::string>& items,
                   const ZipOptions& options = {});

// The same, with the items given as one list text of quoted paths separated by blanks.
ZipResult ZipFiles(const std::filesystem::path& archive, std::string_view itemList,
                   const ZipOptions& options = {});

}  // namespace m44::zip
