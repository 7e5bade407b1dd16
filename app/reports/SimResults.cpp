// Sums, positions, labels and the fixed-width text export of the simulation reports.
#include "app/reports/SimResults.h"

#include <cmath>

#include "app/reports/ReportOptions.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/items/HourlySeries.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemParts.h"
#include "platform/items/plant/PlantParts.h"
#include "platform/profile/AtomicFile.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt {

int WeekdayOf(int month, int day, int janOne) { return (DayOfYear(month, day) - 1 + janOne) % 7; }

std::vector<int> DayList(int startMonth, int startDay, int endMonth, int endDay) {
    const int start = DayOfYear(startMonth, startDay);
    int end = DayOfYear(endMonth, endDay);
    if (end < start) end += 365;
    std::vector<int> days;
    for (int d = start; d <= end; ++d) days.push_back(d > 365 ? d - 365 : d);
    return days;
}

std::optional<int> SimYearJanOne(const std::shared_ptr<db::Database>& indexDb,
                                 const std::string& designWeatherFile,
                                 const std::string& simWeatherFile) {
    if (!indexDb) return std::nullopt;
    try {
        auto rs = indexDb->OpenRecordset("SELECT * FROM SimWeatherIndex");
        if (!rs || rs->Eof()) return std::nullopt;
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    try {
        // Raises on an index database made before the column existed.
        auto rs = indexDb->OpenRecordset("SELECT nJanOne FROM SimWeatherIndex");
        const auto v = rs->Get("nJanOne");
        if (!v.IsNull()) {
            const long j = v.AsLong();
            if (j >= 0 && j <= 6) return static_cast<int>(j);
        }
    } catch (const RuntimeError&) {
    }
    // An older row: the weekday is a field of the stored simulation weather.
    items::WeatherData w;
    w.SetDatabase(indexDb);
    w.SetDesignDataFileName(designWeatherFile);
    w.SetSimDataFileName(simWeatherFile);
    try {
        if (!w.Load(items::WeatherData::kSimulation)) return std::nullopt;
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    const int day = w.JanFirstDay();
    if (day < 0 || day > 6) return std::nullopt;
    return day;
}

namespace {

float SumHours(const items::HourlySeries& outputs, int position, int first, int last) {
    if (position < 1 || position > outputs.Count()) return kFailedSum;
    double sum = 0.0;
    for (int h = first; h <= last; ++h) sum += outputs.Value(position, h);
    if (!std::isfinite(sum) || std::fabs(sum) > 3.4e38) return kFailedSum;
    return static_cast<float>(sum);
}

}  // namespace

float SumMonthValues(const items::HourlySeries& outputs, int month, int position) {
    if (month < 1 || month > 12) return kFailedSum;
    return SumHours(outputs, position, HourOfDate(month, 1, false),
                    HourOfDate(month, DaysInMonth(month), true));
}

float SumDayValues(const items::HourlySeries& outputs, int month, int day, int position) {
    if (!ValidDate(month, day)) return kFailedSum;
    return SumHours(outputs, position, HourOfDate(month, day, false), HourOfDate(month, day, true));
}

int FindOutputPosition(const items::AirSystemGeneral& general, int id) {
    for (int i = 1; i <= general.OutputCount(); ++i)
        if (general.OutputFlag(i) == id) return i;
    return 0;
}

int FindOutputPosition(const items::PlantGeneral& general, int id) {
    for (int i = 1; i <= general.OutputCount(); ++i)
        if (general.OutputFlag(i) == id) return i;
    return 0;
}

std::optional<std::vector<std::optional<OutputLabel>>> LookupEachOutputLabel(
    const std::string& programDataDb, const std::vector<int>& ids, bool hourly) {
    std::vector<std::optional<OutputLabel>> out;
    try {
        auto d = db::OpenDatabase(programDataDb, false, true);
        if (!d) return std::nullopt;
        for (int id : ids) {
            auto rs = d->OpenRecordset(std::string("SELECT szColumnLabel, ") +
                                           (hourly ? "nHourUnits" : "nMonthUnits") +
                                           " AS nUnits FROM OutFlags WHERE nOutflag = ?",
                                       db::dbOpenDynaset, 0, {db::Value(id)});
            if (rs->Eof())
                out.emplace_back();
            else
                out.push_back(OutputLabel{Trim(rs->Get("szColumnLabel").AsText()),
                                          rs->Get("nUnits").AsLong()});
            rs->Close();
        }
        d->Close();
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    return out;
}

std::optional<std::vector<OutputLabel>> LookupOutputLabels(const std::string& programDataDb,
                                                           const std::vector<int>& ids,
                                                           bool hourly) {
    auto each = LookupEachOutputLabel(programDataDb, ids, hourly);
    if (!each) return std::nullopt;
    std::vector<OutputLabel> out;
    for (auto& l : *each) {
        if (!l) return std::nullopt;
        out.push_back(std::move(*l));
    }
    return out;
}

namespace {

// Columns are counted in characters: the exports are UTF-8, where "°" takes two bytes.
std::string RightAlign(const std::string& utf8, std::size_t width) {
    const std::string text = Left(utf8, static_cast<long>(width));
    return std::string(width - static_cast<std::size_t>(Len(text)), ' ') + text;
}

}  // namespace

SimTextColumnHeader MakeTextHeader(const std::string& label, const std::string& unitCaption,
                                   std::size_t width) {
    SimTextColumnHeader h;
    h.fill(std::string(width, ' '));
    h[7] = RightAlign("(" + unitCaption + ")", width);
    std::string rest = label;
    for (int b = 6; b >= 0 && !rest.empty(); --b) {
        const std::size_t blank = rest.rfind(' ');
        if (blank == std::string::npos) {
            h[static_cast<std::size_t>(b)] = RightAlign(rest, width);
            rest.clear();
        } else {
            h[static_cast<std::size_t>(b)] = RightAlign(Trim(rest.substr(blank + 1)), width);
            rest = rest.substr(0, blank);
        }
    }
    return h;
}

std::string TextField(const std::string& utf8, std::size_t width) {
    const auto length = static_cast<std::size_t>(Len(utf8));
    if (length > width) Raise(errOverflow, "\"" + utf8 + "\" does not fit its column");
    return std::string(width - length, ' ') + utf8;
}

std::string JoinFields(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line += "  ";
        line += fields[i];
    }
    return line;
}

std::string TextValue(double v) { return TextValue(v, "########0"); }

std::string TextValue(double v, const char* pattern) {
    return IsMissing(v) ? "N/A" : Format(v, pattern);
}

bool WriteTextExport(const std::string& path, const std::vector<std::string>& lines,
                     std::string& error) {
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    if (auto ec = profile::WriteFileAtomically(path, bytes)) {
        error = ec.message();
        return false;
    }
    return true;
}

}  // namespace m44::qzt
