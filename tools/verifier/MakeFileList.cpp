// Writes the verifier's file list from the files as they are installed.
#include "tools/verifier/MakeFileList.h"

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/profile/AtomicFile.h"
#include "platform/runtime/Error.h"
#include "platform/win/SafePath.h"
#include "platform/win/VersionNote.h"
#include "platform/win/WinPath.h"
#include "tools/crc32/WJZCRC32.h"
#include "tools/verifier/FileList.h"

namespace m44::tools::verifier {

void WriteFileList(const std::string& listPath, const std::vector<ListedFile>& files) {
    const std::string folder = win::ParentFolder(listPath);
    std::string text;
    for (const ListedFile& file : files) {
        const std::string& name = file.name;
        const auto path = file.source.empty()
                              ? win::TrySafeJoin(folder.empty() ? "." : folder, name)
                              : std::optional<std::string>(file.source);
        std::int32_t crc = 0, count = 0;
        if (!path || CRC32File(path->c_str(), &crc, &count) != 0)
            Raise(53, "File not found: " + name, "WriteFileList");
        text += "[" + name + "]\r\nCRC=" + CrcText(static_cast<std::uint32_t>(crc)) +
                "\r\nSize=" + std::to_string(std::filesystem::file_size(*path)) + "\r\n";
        const std::string version = win::ReadFileVersionNote(*path);
        if (!version.empty()) text += "VERSION=" + version + "\r\n";
    }
    if (const std::error_code ec = profile::WriteFileAtomically(listPath, text))
        Raise(75, "Cannot write " + listPath + ": " + ec.message(), "WriteFileList");
}

}  // namespace m44::tools::verifier
