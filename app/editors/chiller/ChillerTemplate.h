// Generation of a chiller from a template of its type (full-load rating and a few part-load
// points), the per-type power correction models, and the two map checks run before a save.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/editors/chiller/ChillerRecord.h"

namespace m44::forms {
class UiHost;
}

namespace m44::editors {

inline constexpr int kTemplatePoints = 10;

// The template's inputs: temperatures °F, capacity tons, inputs per ton (PowerUnits 0) or
// total (any other value), loads %. Point 1 is the full-load point.
struct ChillerTemplateRecord {
    std::int16_t ChillerType = 0;
    float FLLCHWT = 0, FLECWT = 0, FLCapacity = 0, FLKWperTon = 0;
    std::int16_t PowerUnits = 0;
    float MinECWT = 0, MinUnloading = 0;
    std::int16_t NumPoints = 0;
    std::array<float, kTemplatePoints> PartLoad{}, ECWT{}, PLPower{};
};

inline constexpr std::size_t kTemplateRecordBytes = 150;

// Record `n` (1..) of the template library: 150 bytes at (n - 1) x 150, little-endian.
// A missing file, a record beyond its end or a number of points outside 1..10 raises the
// runtime's error naming the file.
ChillerTemplateRecord ReadChillerTemplate(const std::string& path, std::int16_t n);
ChillerTemplateRecord ReadChillerTemplateBytes(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> WriteChillerTemplateBytes(const ChillerTemplateRecord& t);
// Little-endian writers of the chiller library files' fields into `b` at byte `at`.
void PutI16(std::vector<std::uint8_t>& b, std::size_t at, std::int16_t v);
void PutF32(std::vector<std::uint8_t>& b, std::size_t at, float f);
// Raises the runtime's error, naming the value, when a template holds a value no chiller can
// be generated from (not a finite number, or outside what a template may hold).
void CheckChillerTemplate(const ChillerTemplateRecord& t);

// Input at condenser temperature e (°F), leaving chilled water l (°F) and part-load ratio x
// (1 full load) relative to the input at the type's reference conditions. Empty for the
// types without a model (5 and 9); a type outside 1..12 gives `unchanged`.
std::optional<float> PowerCorrectionFactor(std::int16_t type, float e, float l, float x,
                                           float unchanged);
// As above; a type without a model shows the "Internal Error" box and gives false.
bool PowerCorrection(forms::UiHost& host, std::int16_t type, float e, float l, float x,
                     float& factor);

// Fills `rec` from the template. False (the reason shown) when the type has no model or a
// value makes the model meaningless (zero capacity or input); `status` is then -1.
bool MakeChillerTemplate(forms::UiHost& host, ChillerRecord& rec, const ChillerTemplateRecord& t,
                         std::int16_t& status);

// The six condenser temperatures of a generated map from the full-load temperature `e` and
// the minimum setpoint `s`, highest first.
std::array<float, kMapRows> TemplateRowTemperatures(float e, float s);

// The number of zero cells a map of `rows` x `columns` load points may hold: a quarter,
// rounded with halves to even.
int AllowedZeroCells(int rows, int columns);
// 0 when the full-load temperature and the minimum setpoint lie within the map's rows
// (`highest` the first row, `lowest` the last), else 601 (full load) or 602 (minimum).
int CondenserRangeError(float fullLoad, float minimum, float highest, float lowest);

}  // namespace m44::editors
