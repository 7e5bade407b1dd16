// The design result file's name.
#include "platform/items/airsystem/DesignResultFile.h"

#include <cstdio>

namespace m44::items {

std::string DesignResultFileName(const std::string& prefix, std::int16_t index) {
    if (prefix.empty()) return {};
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X",
                  static_cast<unsigned>(static_cast<std::uint16_t>(index)));
    return prefix + hex + ".DAT";
}

}  // namespace m44::items
