// The EPW text format read into a simulation weather year: the site from the LOCATION record,
// the hourly dry bulb, dew point, station pressure and solar fields of the data records,
// converted to the inch-pound values a ".hw1" file holds.
#include "platform/items/EpwWeather.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/items/MeasuredWeather.h"
#include "platform/psychro/CPsychrometrics.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Csv.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/weather/Calendar.h"

namespace m44::items {

namespace {

constexpr const char* kSource = "EpwWeather";
constexpr int kHeaderRecords = 8;  // LOCATION ... DATA PERIODS
constexpr int kLongestGap = 6;     // hours a missing run may be bridged over
constexpr double kPaPerPsi = 6894.757293168;
constexpr double kFtPerM = 1.0 / 0.3048;
// 1 W/m2 in Btu/h.ft2 (the BTU of the International Table): 3.412141633 / 10.7639104.
constexpr double kBtuHFt2PerWM2 = 0.316998;

// The fields of a data record the year is made of (numbered from 1, as the format does).
enum Used { kDryBulb, kDewPoint, kPressure, kDirectNormal, kDiffuse, kUsedCount };
struct UsedField {
    int field;
    const char* name;
    double missing;  // this value or more means "not measured"
};
constexpr std::array<UsedField, kUsedCount> kUsed = {{
    {7, "dry bulb", 99.9},
    {8, "dew point", 99.9},
    {10, "station pressure", 999999.0},
    {15, "direct normal radiation", 9999.0},
    {16, "diffuse horizontal radiation", 9999.0},
}};

[[noreturn]] void Refuse(const std::string& file, int line, int field, const std::string& name,
                         const std::string& why) {
    std::string where = file + " line " + std::to_string(line);
    if (field > 0) where += ", field " + std::to_string(field) + " (" + name + ")";
    Raise(errInvalidProcCall, where + ": " + why, kSource);
}

// Bytes of a gzip stream where EPW text was expected: said as what they are, not as a first
// line that is no LOCATION record.
[[noreturn]] void RefuseGzip(const std::string& file) {
    Raise(errInvalidProcCall,
          file +
              " is compressed with gzip, not EPW text: choose it as a .epw.gz file (which is "
              "unpacked as it is read) or unpack it first (gunzip)",
          kSource);
}

// Blanks and tabs off both ends, and a line end's carriage return.
std::string_view TrimField(std::string_view t) { return RTrimSet(LTrimSet(t, " \t"), " \t\r"); }

void SplitFields(std::string_view line, std::vector<std::string_view>& out) {
    out.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        out.push_back(TrimField(line.substr(start, comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
}

bool Number(std::string_view t, double& v) {
    const std::optional<double> n = FiniteDecimal(t);
    if (n) v = *n;
    return n.has_value();
}

// What a weather year's file can hold: its longest records (LOCATION, DESIGN CONDITIONS,
// COMMENTS) are a few hundred characters, a whole year under 2 MB. A line or a file beyond
// these is refused as it is read, before it fills memory: a file of commas or of line ends
// would otherwise be split into a view per field and per line first.
constexpr std::size_t kLongestLine = 16 * 1024;
constexpr std::size_t kLargestFile = 16 * 1024 * 1024;

// The lines of an EPW file one at a time, from text in memory or from a stream, each
// checked against kLongestLine and all of them against kLargestFile.
class EpwLines {
  public:
    EpwLines(std::string_view text, const std::string& file) : text_(text), file_(file) {}
    EpwLines(std::istream& in, const std::string& file) : in_(&in), file_(file) {}

    // The next line without its line end; the view lasts until the next call. False at the
    // end of the file.
    bool Next(std::string_view& line) {
        if (in_ ? !in_->good() || in_->peek() == std::char_traits<char>::eof()
                : pos_ >= text_.size())
            return false;
        ++number_;
        std::size_t length = 0;
        if (in_) {
            buffer_.clear();
            int c = 0;
            while ((c = in_->get()) != std::char_traits<char>::eof() && c != '\n') {
                if (buffer_.size() == kLongestLine) TooLong();
                buffer_.push_back(static_cast<char>(c));
            }
            ended_ = c == '\n';
            length = buffer_.size();
            line = buffer_;
        } else {
            std::size_t end = text_.find('\n', pos_);
            ended_ = end != std::string_view::npos;
            if (!ended_) end = text_.size();
            length = end - pos_;
            if (length > kLongestLine) TooLong();
            line = text_.substr(pos_, length);
            pos_ = end + 1;
        }
        read_ += length + 1;
        if (read_ > kLargestFile + 1)
            Refuse(file_, number_, 0, "",
                   "the file is longer than any weather year (" +
                       std::to_string(kLargestFile / (1024 * 1024)) + " MB)");
        return true;
    }
    int Number() const { return number_; }
    // Whether the line read last ended with a line end (a file cut inside a line does not).
    bool Ended() const { return ended_; }

  private:
    [[noreturn]] void TooLong() const {
        Refuse(file_, number_, 0, "",
               "the line is longer than any record of a weather file (" +
                   std::to_string(kLongestLine) + " characters)");
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::istream* in_ = nullptr;
    std::string buffer_;
    const std::string& file_;
    int number_ = 0;
    std::size_t read_ = 0;
    bool ended_ = false;
};

bool Blank(std::string_view line) { return TrimField(line).empty(); }

// A site name cut to fit its field of the weather file, never inside a UTF-8 character.
std::string Fit(std::string_view t, std::size_t room) {
    if (t.size() <= room) return std::string(t);
    std::size_t n = room;
    while (n > 0 && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80) --n;
    return std::string(t.substr(0, n));
}

SimWeatherSite ReadLocation(std::string_view line, const std::string& file) {
    std::vector<std::string_view> f;
    SplitFields(line, f);
    if (f.empty() || f[0] != "LOCATION")
        Refuse(file, 1, 0, "", "the file does not start with the LOCATION record");
    if (f.size() < 10) Refuse(file, 1, 0, "", "the LOCATION record has fewer than 10 fields");
    auto number = [&](int field, const char* name, double lo, double hi) {
        double v = 0.0;
        if (!Number(f[static_cast<std::size_t>(field - 1)], v))
            Refuse(file, 1, field, name, "not a number");
        if (v < lo || v > hi)
            Refuse(file, 1, field, name,
                   "outside " + std::to_string(lo) + " to " + std::to_string(hi));
        return v;
    };
    SimWeatherSite s;
    // Room left by the weather file: 40-byte city and location, 16-byte type, each with a NUL.
    // The names as a person writes them: some files pad the words of a station's name
    // ("Denver Centennial  Golden   Nr").
    s.city = Fit(CollapseBlanks(f[1]), 39);
    const std::string_view region = (f[2].empty() || f[2] == "-") ? f[3] : f[2];
    s.location = Fit(CollapseBlanks(region), 39);
    s.dataType = Fit(f[4], 15);
    s.latitude = static_cast<float>(number(7, "latitude", -90.0, 90.0));
    // The format counts longitudes and time zones east-positive; the weather file west.
    s.longitudeWest = static_cast<float>(-number(8, "longitude", -180.0, 180.0));
    s.meridianWest = static_cast<float>(-15.0 * number(9, "time zone", -12.0, 14.0));
    s.elevation = static_cast<float>(number(10, "elevation", -300.0, 9000.0) * kFtPerM);
    return s;
}

// The used fields of every hour in the format's units, a flag for each missing value, and the
// line each hour came from.
struct RawYear {
    std::array<std::vector<double>, kUsedCount> raw;
    std::array<std::vector<char>, kUsedCount> missing;
    std::vector<int> lineOf;
    RawYear() : lineOf(kSimHours, 0) {
        for (int u = 0; u < kUsedCount; ++u) {
            raw[static_cast<std::size_t>(u)].assign(kSimHours, 0.0);
            missing[static_cast<std::size_t>(u)].assign(kSimHours, 0);
        }
    }
};

// The LOCATION record and the rest of the eight header records; `lastLine` is the last line
// read that is not blank (blank lines may end the file).
SimWeatherSite ReadHeader(EpwLines& lines, const std::string& fileName, int& lastLine) {
    std::string_view text;
    if (!lines.Next(text)) Refuse(fileName, 1, 0, "", "the file is empty");
    if (Blank(text)) {
        bool more = false;
        for (std::string_view rest; !more && lines.Next(rest);) more = !Blank(rest);
        if (!more) Refuse(fileName, 1, 0, "", "the file is empty");
        ReadLocation("", fileName);  // refused: the first line is not LOCATION
    }
    const SimWeatherSite site = ReadLocation(text, fileName);
    lastLine = 1;
    while (lines.Number() < kHeaderRecords && lines.Next(text))
        if (!Blank(text)) lastLine = lines.Number();

    return site;
}

// The hourly records, one for each hour of a year without 29 February, in order.
void ReadHours(EpwLines& lines, const std::string& fileName, RawYear& r, int& lastLine) {
    std::vector<std::string_view> f;
    std::string_view text;
    int hour = 0;      // hours of the year stored so far
    int leapHour = 0;  // hours of 29 February met so far (dropped)
    const int marchFirst = (weather::DayOfYear(3, 1) - 1) * 24;
    bool records = false;    // any hourly record read
    int blankLine = 0;       // the first of the blank lines just read
    std::size_t fields = 0;  // of the first hourly record: every record has as many
    bool ended = true;       // the last hourly record read ended with its line end
    while (lines.Next(text)) {
        const int line = lines.Number();
        if (Blank(text)) {
            if (blankLine == 0) blankLine = line;
            continue;
        }
        // Blank lines before a record are records without fields.
        if (blankLine != 0)
            Refuse(fileName, blankLine, 0, "", "an hourly record needs at least 16 fields");
        records = true;
        lastLine = line;
        SplitFields(text, f);
        if (f.size() < 16)
            Refuse(fileName, line, 0, "", "an hourly record needs at least 16 fields");
        // A record with fewer fields than the ones before it was cut short (a copy that
        // ran out of room), however many of them the year is made of.
        if (fields == 0) fields = f.size();
        if (f.size() < fields)
            Refuse(fileName, line, 0, "",
                   "the record has " + std::to_string(f.size()) +
                       " fields, the records before it " + std::to_string(fields) +
                       ": it is cut short");
        ended = lines.Ended();
        auto whole = [&](int field, const char* name) {
            double v = 0.0;
            if (!Number(f[static_cast<std::size_t>(field - 1)], v) || v != std::floor(v))
                Refuse(fileName, line, field, name, "not a whole number");
            // Checked before the conversion, which is undefined beyond int.
            if (v < 0.0 || v > 9999.0) Refuse(fileName, line, field, name, "outside 0 to 9999");
            return static_cast<int>(v);
        };
        const int month = whole(2, "month"), day = whole(3, "day"), h = whole(4, "hour");
        if (month == 2 && day == 29) {
            // A leap year's extra day sits between 28 February and 1 March.
            if (hour != marchFirst || h != leapHour + 1)
                Refuse(fileName, line, 4, "hour", "29 February out of order");
            ++leapHour;
            continue;
        }
        if (leapHour != 0 && leapHour != 24)
            Refuse(fileName, line, 0, "", "29 February is not 24 hours");
        if (hour >= kSimHours)
            Refuse(fileName, line, 0, "", "more than one record per hour of the year");
        int wantMonth = 0, wantDay = 0;
        weather::SplitDayOfYear(hour / 24 + 1, wantMonth, wantDay);
        if (hour > 0) {
            // A second record of the hour just read: data every few minutes, which the
            // hourly year cannot take (not a fault of order).
            int lastMonth = 0, lastDay = 0;
            weather::SplitDayOfYear((hour - 1) / 24 + 1, lastMonth, lastDay);
            if (month == lastMonth && day == lastDay && h == (hour - 1) % 24 + 1)
                Refuse(fileName, line, 0, "",
                       "a second record for month " + std::to_string(month) + ", day " +
                           std::to_string(day) + ", hour " + std::to_string(h) +
                           ": the file holds sub-hourly data (minute " + std::string(f[4]) +
                           "); only hourly weather years are taken");
        }
        if (month != wantMonth || day != wantDay || h != hour % 24 + 1)
            Refuse(fileName, line, 0, "",
                   "hours out of order: expected month " + std::to_string(wantMonth) + ", day " +
                       std::to_string(wantDay) + ", hour " + std::to_string(hour % 24 + 1));
        for (int u = 0; u < kUsedCount; ++u) {
            const UsedField& uf = kUsed[static_cast<std::size_t>(u)];
            double v = 0.0;
            if (!Number(f[static_cast<std::size_t>(uf.field - 1)], v))
                Refuse(fileName, line, uf.field, uf.name, "not a number");
            if (v >= uf.missing)
                r.missing[static_cast<std::size_t>(u)][static_cast<std::size_t>(hour)] = 1;
            else
                r.raw[static_cast<std::size_t>(u)][static_cast<std::size_t>(hour)] = v;
        }
        r.lineOf[static_cast<std::size_t>(hour)] = line;
        ++hour;
    }
    if (!records)
        Refuse(fileName, lastLine, 0, "", "no hourly records after the eight header records");
    if (hour != kSimHours)
        Refuse(fileName, lastLine, 0, "",
               "the records end before 31 December hour 24 (" + std::to_string(hour) +
                   " hours of 8760)");
    // Every record ends with its line end; a last one without is cut inside, perhaps
    // inside its last field, where its value would read as another number.
    if (!ended)
        Refuse(fileName, lastLine, 0, "",
               "the last record has no line end: the file is cut short inside it");
}

// Short gaps are bridged by a straight line between their neighbours (the one neighbour at
// the year's ends); a longer one would be invented weather. Returns the values bridged.
int BridgeGaps(RawYear& r, const std::string& fileName) {
    int bridged = 0;
    for (int u = 0; u < kUsedCount; ++u) {
        std::vector<double>& v = r.raw[static_cast<std::size_t>(u)];
        const std::vector<char>& gap = r.missing[static_cast<std::size_t>(u)];
        for (int k = 0; k < kSimHours;) {
            if (!gap[static_cast<std::size_t>(k)]) {
                ++k;
                continue;
            }
            int end = k;
            while (end < kSimHours && gap[static_cast<std::size_t>(end)]) ++end;
            const UsedField& uf = kUsed[static_cast<std::size_t>(u)];
            if (end - k > kLongestGap)
                Refuse(fileName, r.lineOf[static_cast<std::size_t>(k)], uf.field, uf.name,
                       std::to_string(end - k) + " hours missing in a row (at most " +
                           std::to_string(kLongestGap) + " are bridged)");
            const bool before = k > 0, after = end < kSimHours;
            const double a =
                before ? v[static_cast<std::size_t>(k - 1)] : v[static_cast<std::size_t>(end)];
            const double b = after ? v[static_cast<std::size_t>(end)] : a;
            for (int j = k; j < end; ++j) {
                const double t = static_cast<double>(j - k + 1) / (end - k + 1);
                v[static_cast<std::size_t>(j)] = before ? a + (b - a) * t : b;
            }
            bridged += end - k;
            k = end;
        }
    }
    return bridged;
}

// Each hour in the weather file's units, every value checked against what the file may hold.
void ConvertHours(const RawYear& r, const std::string& fileName, EpwYear& year) {
    CPsychrometrics psy;
    year.hours.Resize();
    for (int k = 0; k < kSimHours; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        const int line = r.lineOf[i];
        auto check = [&](int channel, double value, Used u) {
            const float stored = static_cast<float>(value);
            if (!SimWeatherValueAllowed(channel, stored))
                Refuse(fileName, line, kUsed[u].field, kUsed[u].name,
                       "a value no weather file may hold");
            return stored;
        };
        const double dryF = r.raw[kDryBulb][i] * 1.8 + 32.0;
        year.hours.dryBulb[i] = check(0, dryF, kDryBulb);
        const double pa = r.raw[kPressure][i];
        if (pa < 30000.0 || pa > 110000.0)
            Refuse(fileName, line, kUsed[kPressure].field, kUsed[kPressure].name,
                   "outside 30000 to 110000 Pa");
        // Measured dew points a tenth above the dry bulb occur; the air is saturated then.
        const double dewF = std::min(r.raw[kDewPoint][i] * 1.8 + 32.0, dryF);
        double w = 0.0;
        try {
            w = psy.HumRatio(pa / kPaPerPsi, psy.SatPressure(dewF));
        } catch (const RuntimeError&) {
            Refuse(fileName, line, kUsed[kDewPoint].field, kUsed[kDewPoint].name,
                   "no humidity of moist air");
        }
        year.hours.humidityRatio[i] = check(1, w, kDewPoint);
        year.hours.directNormal[i] =
            check(2, r.raw[kDirectNormal][i] * kBtuHFt2PerWM2, kDirectNormal);
        year.hours.diffuseHorizontal[i] = check(3, r.raw[kDiffuse][i] * kBtuHFt2PerWM2, kDiffuse);
    }
}

EpwYear ReadEpwYear(EpwLines& lines, const std::string& fileName) {
    EpwYear year;
    int lastLine = 1;
    year.site = ReadHeader(lines, fileName, lastLine);
    RawYear r;
    ReadHours(lines, fileName, r, lastLine);
    year.bridgedValues += BridgeGaps(r, fileName);
    ConvertHours(r, fileName, year);
    return year;
}

}  // namespace

EpwYear ReadEpwText(std::string_view text, const std::string& fileName) {
    if (text.size() >= 2 && text[0] == '\x1f' && text[1] == '\x8b') RefuseGzip(fileName);
    EpwLines lines(text, fileName);
    return ReadEpwYear(lines, fileName);
}

EpwCityRow ReadEpwDesignCity(std::string_view text, const std::string& fileName) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size() && lines.size() < 2;) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (lines.empty()) Refuse(fileName, 1, 0, "", "the file is empty");
    if (lines.size() < 2) {
        // The LOCATION record's own faults come first, as with a whole header.
        std::vector<std::string_view> loc;
        SplitFields(lines[0], loc);
        if (loc.empty() || loc[0] != "LOCATION")
            Refuse(fileName, 1, 0, "", "the file does not start with the LOCATION record");
        if (loc.size() < 10)
            Refuse(fileName, 1, 0, "", "the LOCATION record has fewer than 10 fields");
        Refuse(fileName, 2, 0, "", "the DESIGN CONDITIONS record is missing");
    }
    return ReadEpwDesignRecords(lines[0], 1, lines[1], 2, fileName);
}

namespace {

// Editions of the ASHRAE Handbook whose climatic design tables a DESIGN CONDITIONS record
// may copy with the field order read below, as its title names them. Checked on published
// records of each edition (the same stations under several editions): after "Heating" the
// coldest month, the 99.6 % and the 99 % dry bulb; after "Cooling" the hottest month, its
// mean daily range, the 0.4 % dry bulb and its mean coincident wet bulb. The 2021 records
// add one value at the end of the heating block, after everything read here. An edition
// not listed may order its fields otherwise and is refused rather than misread.
constexpr const char* kKnownEditions[] = {
    "2009 ASHRAE Handbook",
    "2013 ASHRAE Handbook",
    "2017 ASHRAE Handbook",
    "2021 ASHRAE Handbook",
};

}  // namespace

bool IsKnownDesignTitle(std::string_view title) {
    for (const char* edition : kKnownEditions)
        if (title.find(edition) != std::string_view::npos) return true;
    return false;
}

EpwCityRow ReadEpwDesignRecords(std::string_view location, int locationLine,
                                std::string_view design, int designLine,
                                const std::string& fileName) {
    std::vector<std::string_view> loc;
    SplitFields(location, loc);
    if (loc.empty() || loc[0] != "LOCATION")
        Refuse(fileName, locationLine, 0, "",
               locationLine == 1 ? "the file does not start with the LOCATION record"
                                 : "a LOCATION record was expected here");
    if (loc.size() < 10)
        Refuse(fileName, locationLine, 0, "", "the LOCATION record has fewer than 10 fields");
    std::vector<std::string_view> dc;
    SplitFields(design, dc);
    if (dc[0] != "DESIGN CONDITIONS")
        Refuse(fileName, designLine, 0, "",
               "the record after LOCATION is not DESIGN CONDITIONS (the second record)");
    // Fields are numbered from 1, the record's name being field 1, as the format counts them.
    auto field = [](const std::vector<std::string_view>& f, int n) {
        return static_cast<std::size_t>(n) <= f.size() ? f[static_cast<std::size_t>(n - 1)]
                                                       : std::string_view();
    };
    auto number = [&](const std::vector<std::string_view>& f, int line, int n, const char* name) {
        const std::string_view t = field(f, n);
        double v = 0.0;
        if (t.empty()) Refuse(fileName, line, n, name, "missing");
        if (!Number(t, v)) Refuse(fileName, line, n, name, "not a number");
        return std::string(t);
    };
    // A month where the layout puts one shows that the values after it are where expected.
    auto month = [&](int n, const char* name) {
        const std::string t = number(dc, designLine, n, name);
        double v = 0.0;
        Number(t, v);
        if (v < 1.0 || v > 12.0 || v != std::floor(v))
            Refuse(fileName, designLine, n, name, "\"" + t + "\" is not a month");
    };
    double count = 0.0;
    if (!Number(field(dc, 2), count) || count < 1.0)
        Refuse(fileName, designLine, 2, "number of design conditions", "the record gives none");
    EpwCityRow row;
    row.source = std::string(field(dc, 3));
    if (!IsKnownDesignTitle(row.source))
        Refuse(fileName, designLine, 3, "title of design condition",
               "\"" + row.source + "\" is not a source whose layout is known here");
    int heating = 0, cooling = 0;
    for (std::size_t i = 3; i < dc.size(); ++i) {
        if (heating == 0 && dc[i] == "Heating") heating = static_cast<int>(i) + 1;
        if (cooling == 0 && dc[i] == "Cooling") cooling = static_cast<int>(i) + 1;
    }
    if (heating == 0) Refuse(fileName, designLine, 0, "", "the record has no \"Heating\" field");
    if (cooling == 0) Refuse(fileName, designLine, 0, "", "the record has no \"Cooling\" field");
    // After "Heating": coldest month, then the 99.6 % dry bulb. After "Cooling": hottest
    // month, its mean daily dry-bulb range, the 0.4 % dry bulb and its mean coincident
    // wet bulb.
    const std::string heatDb = number(dc, designLine, heating + 2, "heating 99.6% dry bulb");
    const std::string range = number(dc, designLine, cooling + 2, "hottest month dry bulb range");
    const std::string coolDb = number(dc, designLine, cooling + 3, "cooling 0.4% dry bulb");
    const std::string mcwb =
        number(dc, designLine, cooling + 4, "cooling 0.4% mean coincident wet bulb");
    month(heating + 1, "coldest month");
    month(cooling + 1, "hottest month");

    const std::string_view city = field(loc, 2), state = field(loc, 3), country = field(loc, 4);
    if (city.empty() || city == "-") Refuse(fileName, locationLine, 2, "city", "missing");
    if (country.empty() || country == "-") Refuse(fileName, locationLine, 4, "country", "missing");
    const std::string_view wmo = field(loc, 6);
    if (wmo.empty() || wmo == "-") Refuse(fileName, locationLine, 6, "WMO station", "missing");
    row.cells = {std::string(country),
                 std::string((state.empty() || state == "-") ? country : state),
                 std::string(city),
                 std::string(wmo),
                 number(loc, locationLine, 7, "latitude"),
                 number(loc, locationLine, 8, "longitude"),
                 number(loc, locationLine, 9, "time zone"),
                 number(loc, locationLine, 10, "elevation"),
                 heatDb,
                 coolDb,
                 mcwb,
                 range};
    return row;
}

std::string ReadEpwFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Raise(errFileNotFound, "Cannot open " + path, kSource);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ReadEpwHeadText(const std::string& path, int count) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Raise(errFileNotFound, "Cannot open " + path, kSource);
    const std::string name = std::filesystem::path(path).filename().string();
    EpwLines lines(in, name);
    std::string head;
    for (std::string_view line; lines.Number() < count && lines.Next(line);) {
        if (lines.Number() > 1) head += '\n';
        head += line;
    }
    return head;
}

EpwYear ReadEpwFile(const std::string& epwPath) {
    std::ifstream in(epwPath, std::ios::binary);
    if (!in) Raise(errFileNotFound, "Cannot open " + epwPath, kSource);
    const std::string name = std::filesystem::path(epwPath).filename().string();
    if (in.peek() == 0x1f) {
        char magic[2] = {0, 0};
        in.read(magic, 2);
        if (in.gcount() == 2 && magic[1] == '\x8b') RefuseGzip(name);
        in.clear();
        in.seekg(0);
    }
    EpwLines lines(in, name);
    return ReadEpwYear(lines, name);
}

int ConvertEpwFile(const std::string& epwPath, const std::string& hw1Path) {
    // Plain or compressed with gzip, as the weather editor takes it.
    const EpwYear year = ReadEpwYearFile(epwPath);
    WriteSimWeatherFile(hw1Path, year.site, year.hours);
    return year.bridgedValues;
}

}  // namespace m44::items
