// The design result file's name.
#include "platform/items/airsystem/DesignResultFile.h"

#include <algorithm>
#include <cstdio>

#include "platform/items/airsystem/AirSystemData.h"

namespace m44::items {

std::string DesignResultFileName(const std::string& prefix, std::int16_t index) {
    if (prefix.empty()) return {};
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X",
                  static_cast<unsigned>(static_cast<std::uint16_t>(index)));
    return prefix + hex + ".DAT";
}

long long DesignResultFileBytes(const AirSystemData& system) {
    long long bytes = kDesignResultSystemBytes;
    const int zones = std::min<int>(system.General().NumberOfZones(), AirSystemData::kMaxZones);
    for (int z = 1; z <= zones; ++z)
        bytes += kDesignResultZoneBytes + kDesignResultSpaceBytes * system.Zone(z).SpaceCount();
    return bytes;
}

}  // namespace m44::items
