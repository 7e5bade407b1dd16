// The chiller performance record: the fixed 1604-byte image of one chiller shared by the
// chiller defaults file, ".CD3" import files and the chiller editor's staging record, and
// its copy into a chiller object.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace m44::items {
class ChillerData;
}

namespace m44::editors {

inline constexpr std::size_t kChillerRecordBytes = 1604;
inline constexpr int kMapRows = 6, kMapColumns = 24;

// Temperatures °F, capacities tons, flows gpm, pressure drops ft of water. Texts are UTF-8
// in memory and Windows-1252 in the bytes, padded with blanks to their width. Maps are
// [row][column] from 0.
struct ChillerRecord {
    std::string Name;  // 35 characters
    std::int16_t ChillerType = 0;
    std::string Notes;  // 255 characters
    std::int16_t DataLock = 0;
    std::int16_t DataSource = 0;
    float FullLoadLchwt = 0;
    float FullLoadCondenserTemp = 0;
    float FullLoadCapacity = 0;
    float FullLoadInput = 0;  // per ton when InputUnits is 0, else total
    std::int16_t InputUnits = 0;
    std::int16_t FuelType = 0;
    float EngineEfficiency = 0;  // %
    float ElectricInput = 0;
    float SteamHeatContent = 0;
    float MinimumCondenserSetpoint = 0;
    float MinimumLoad = 0;  // %
    std::int16_t HotGasBypass = 0;
    float ExtraValue = 0;
    float CoolerFlowRate = 0;
    float CoolerPressureDrop = 0;
    float CondenserFlowRate = 0;
    float CondenserPressureDrop = 0;
    std::int16_t MapRows = 0;
    std::int16_t MapColumns = 0;
    std::int16_t StagedMap = 0;
    std::array<float, kMapRows> MapCondenserTemp{};
    std::array<std::int16_t, kMapColumns> MapLoadPoint{};
    std::array<std::array<float, kMapColumns>, kMapRows> CapacityMap{};
    std::array<std::array<float, kMapColumns>, kMapRows> PerformanceMap{};
    float PerfFactorA = 0, PerfFactorB = 0, CapFactorA = 0, CapFactorB = 0;

    bool operator==(const ChillerRecord&) const = default;
};

// Reads a record from exactly kChillerRecordBytes bytes (error 62 "Input past end of file"
// for fewer). Maps are stored column after column.
ChillerRecord ReadChillerRecord(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> WriteChillerRecord(const ChillerRecord& rec);

// Record `type` (1..12) of the chiller defaults file. A missing or short file, or a type
// without its record, raises error 62 or 53 with the file's name: never a zero record.
ChillerRecord ReadChillerDefaults(const std::string& path, std::int16_t type);

// Checks every value of the record against the chiller's field table and the map limits,
// without setting anything; the first refused value raises 380 naming the field.
void CheckChillerRecord(const ChillerRecord& rec);
// Copies the record into the chiller (every member but the name). The whole record is
// checked first, so a refusal leaves the chiller as it was.
void LoadStructToObject(const ChillerRecord& rec, items::ChillerData& chiller);

}  // namespace m44::editors
