// Work records and month-by-hour tables of the design-day space loads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engines/design_load/results/ResultRecords.h"
#include "engines/space_load/RoomTransferFunctions.h"

namespace m44::designload {

// Cell of (month 1..12, hour 0..23) in a month-major table; the callers' loops keep the
// indices in range (MonthHourSlot checks them where they come from outside).
constexpr std::size_t MH(int month, int hour) {
    return static_cast<std::size_t>((month - 1) * 24 + hour);
}

using Hours24 = std::array<float, 24>;
using SingleTable = std::array<float, 288>;  // Single per month and hour
using CoolingTable = std::array<CoolingLoadsRecord, 288>;
using SysComponentsTable = std::array<SystemClgLoadsRecord, 288>;
using RoomTransferCoefficients = spaceload::RoomTransferCoefficients;

// Heat carried to the return plenum in one month and hour, Btu/h.
struct PlenumLoadsRecord {
    float LightPlenumLoad = 0.0f;
    float RoofPlenumLoad = 0.0f;
    float WallPlenumLoad = 0.0f;
};
using PlenumTable = std::array<PlenumLoadsRecord, 288>;

// One wall row of a space (areas ft2, U Btu/h.ft2.F, loads Btu/h; tables by month and hour).
struct WallLoadsRecord {
    std::int16_t Exposure = 0;
    float WallArea = 0.0f;
    float WallUValue = 0.0f;
    SingleTable WallClgTrans{};
    float WallHtgTrans = 0.0f;
    float Window1Area = 0.0f;
    float Window1UValue = 0.0f;
    float Window1SC = 0.0f;
    SingleTable Window1ClgTrans{};
    SingleTable Window1Solar{};
    float Window1HtgTrans = 0.0f;
    float Window2Area = 0.0f;
    float Window2UValue = 0.0f;
    float Window2SC = 0.0f;
    SingleTable Window2ClgTrans{};
    SingleTable Window2Solar{};
    float Window2HtgTrans = 0.0f;
    float DoorArea = 0.0f;
    float DoorUValue = 0.0f;
    SingleTable DoorClgTrans{};
    float DoorHtgTrans = 0.0f;
    float DoorGlassArea = 0.0f;
    float DoorGlassUValue = 0.0f;
    float DoorGlassSC = 0.0f;
    SingleTable DoorGlassClgTrans{};
    SingleTable DoorGlassSolar{};
    float DoorGlassHtgTrans = 0.0f;
};

// One roof row of a space.
struct RoofLoadsRecord {
    std::int16_t Exposure = 0;
    SingleTable RoofClgTrans{};
    SingleTable SkyClgTrans{};
    SingleTable SkySolar{};
    float ExposureAngle = 0.0f;  // degrees from south, east positive
    float RoofArea = 0.0f;
    float RoofUValue = 0.0f;
    float RoofHtgTrans = 0.0f;
    float SkyArea = 0.0f;
    float SkyUValue = 0.0f;
    float SkySC = 0.0f;
    float SkyHtgTrans = 0.0f;
};

}  // namespace m44::designload
