// Shared pieces of the simulation reports: sums of an hourly output over a month or a day of
// the 365-day simulation year (a failed sum is the missing value), output positions, output
// labels from OutFlags, and the fixed-width text export (11-character fields, UTF-8, CRLF,
// written whole or not at all).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/weather/Calendar.h"

namespace m44::db {
class Database;
}
namespace m44::items {
class HourlySeries;
class AirSystemGeneral;
class PlantGeneral;
}  // namespace m44::items

namespace m44::qzt {

// The result of a sum that failed, and the graphs' missing value.
inline constexpr float kFailedSum = -999999.0f;
inline bool IsMissing(double v) { return v == static_cast<double>(kFailedSum); }

// Hours of the 365-day year, hour 1 the first hour of January 1: the first (last = false) or
// last hour of a date; error 5 for a date that does not exist. The weather calendar's.
inline constexpr auto& HourOfDate = weather::HourOfYear;
// Day of the year (1..365) of a date; error 5 for a date that does not exist.
using weather::DayOfYear;
// Weekday (0 Sunday .. 6 Saturday) of a date when January 1 falls on `janOne`.
int WeekdayOf(int month, int day, int janOne);
// The days of the year (1..365) from the start date to the end date in order; an end before
// the start runs over the year's end (December 30 to January 2: 364, 365, 1, 2).
std::vector<int> DayList(int startMonth, int startDay, int endMonth, int endDay);

// The weekday (0 Sunday .. 6 Saturday) of January 1 of the simulation year: nJanOne of the
// first SimWeatherIndex row, or, for a row written before the weekday was kept there, the
// stored simulation weather's own. nullopt when there is no row (no simulation weather) or
// no weekday 0..6 can be found.
std::optional<int> SimYearJanOne(const std::shared_ptr<db::Database>& indexDb,
                                 const std::string& designWeatherFile,
                                 const std::string& simWeatherFile);

// Sums of the stored single-precision values, added up in double precision (744 hours of
// 1000.1 give 744074.4, not the 744078 of a single-precision running sum); kFailedSum for an
// output position that does not exist (0 included), a date that does not exist or a sum that
// overflows.
float SumMonthValues(const items::HourlySeries& outputs, int month, int position);
float SumDayValues(const items::HourlySeries& outputs, int month, int day, int position);
// The first position (1..OutputCount) of output `id`, 0 when the system does not keep it.
int FindOutputPosition(const items::AirSystemGeneral& general, int id);
int FindOutputPosition(const items::PlantGeneral& general, int id);

struct OutputLabel {
    std::string label;  // trimmed szColumnLabel
    std::int32_t unit = 0;
};
// The labels and unit codes (nMonthUnits, or nHourUnits when `hourly`) of `ids` from table
// OutFlags of the program data database; nullopt when the database or a row is missing.
std::optional<std::vector<OutputLabel>> LookupOutputLabels(const std::string& programDataDb,
                                                           const std::vector<int>& ids,
                                                           bool hourly);
// The same, id by id: an id without an OutFlags row gets an empty entry, so a report can
// leave that output out and name it; nullopt only when the database cannot be read.
std::optional<std::vector<std::optional<OutputLabel>>> LookupEachOutputLabel(
    const std::string& programDataDb, const std::vector<int>& ids, bool hourly);

// ---- the fixed-width text export ----

inline constexpr std::size_t kTextField = 11;  // characters
using SimTextColumnHeader = std::array<std::string, 8>;

// The header of one column: the label's words bottom-aligned on lines 1..7, "(unit)" on line 8,
// each right-aligned in 11 characters. A word (or unit) longer than 11 characters is cut to 11
// so that the column, and every column after it, still gets its header. Texts are UTF-8, and
// widths count characters (a "°" is one). `width` is the field width in characters (the plant
// exports use 10).
SimTextColumnHeader MakeTextHeader(const std::string& label, const std::string& unitCaption,
                                   std::size_t width = kTextField);
// A value or label right-aligned in its field (UTF-8); error 6 (overflow) when
// it does not fit.
std::string TextField(const std::string& utf8, std::size_t width = kTextField);
// Fields joined by two blanks, as every line of an export.
std::string JoinFields(const std::vector<std::string>& fields);
// A value of an export: "########0", or "N/A" for a missing value.
std::string TextValue(double v);
// The same with another display pattern ("######0.0").
std::string TextValue(double v, const char* pattern);

// Writes `lines` (UTF-8 text) with CRLF to `path` through a temporary file that
// replaces the old one only when complete. False when the file could not be written, the
// old file then left as it was.
bool WriteTextExport(const std::string& path, const std::vector<std::string>& lines,
                     std::string& error);

}  // namespace m44::qzt
