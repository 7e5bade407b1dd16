// Paths of per-item data files.
#include "platform/items/RecordItem.h"

#include <filesystem>

#include "platform/runtime/Error.h"

namespace m44::items {

std::string PerItemFileName(const std::string& prefix, int index) {
    if (prefix.empty() || prefix.find_first_of("/\\") != std::string::npos)
        Raise(errBadFileNameOrNumber,
              "The file prefix \"" + prefix + "\" is not a plain file name.");
    if (index < 0 || index > kMaxPerItemFileIndex)
        Raise(errBadFileNameOrNumber, "Item number " + std::to_string(index) +
                                          " has no data file: air systems, plants "
                                          "and buildings are numbered up to " +
                                          std::to_string(kMaxPerItemFileIndex) + ".");
    char num[3];
    if (index < 100) {
        num[0] = static_cast<char>('0' + index / 10);
        num[1] = static_cast<char>('0' + index % 10);
    } else {
        num[0] = static_cast<char>('A' + (index - 100) / 10);
        num[1] = static_cast<char>('0' + (index - 100) % 10);
    }
    num[2] = 0;
    return prefix + num + ".DAT";
}

std::string PerItemFiles::PathOf(int index) const {
    return (std::filesystem::path(folder_) / PerItemFileName(prefix_, index)).string();
}

std::string PerItemFiles::InFolder(const std::string& name) const {
    if (name.find_first_of("/\\") != std::string::npos) return name;
    return (std::filesystem::path(folder_) / name).string();
}

}  // namespace m44::items
