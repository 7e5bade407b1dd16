// CSV reading for the installation source tables.
#include "platform/runtime/Csv.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44 {

CsvRows ParseCsv(std::string_view text) {
    CsvRows rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false, any = false;
    int line = 1, quoteLine = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            quoteLine = line;
            any = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
            any = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++line;
            if (any) {
                row.push_back(std::move(field));
                rows.push_back(std::move(row));
            }
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (quoted)
        Raise(errInvalidProcCall,
              "CSV text ends inside a quoted field begun on line " + std::to_string(quoteLine));
    if (any) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return rows;
}

CsvRows ReadCsvFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Raise(errFileNotFound, "File not found: " + path);
    std::ostringstream buf;
    buf << in.rdbuf();
    return ParseCsv(buf.str());
}

std::string CsvLine(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += ',';
        const std::string& cell = cells[i];
        if (cell.find_first_of("\",\r\n") == std::string::npos) {
            line += cell;
            continue;
        }
        line += '"';
        for (char ch : cell) {
            if (ch == '"') line += '"';
            line += ch;
        }
        line += '"';
    }
    return line;
}

namespace {

std::string Describe(const CsvPlace& where) {
    return std::string(where.file) + " line " + std::to_string(where.line) + ", column " +
           std::string(where.column);
}

}  // namespace

double CsvNumber(std::string_view cell, const CsvPlace& where) {
    const std::string_view t = TrimSet(cell, " \t");
    double v = 0.0;
    const char* first = t.data();
    if (!t.empty() && t.front() == '+') ++first;  // from_chars takes no plus sign
    const auto [end, ec] = std::from_chars(first, t.data() + t.size(), v);
    // "nan" and "inf" are no numbers a table may hold.
    if (t.empty() || ec == std::errc::invalid_argument || end != t.data() + t.size() ||
        (ec == std::errc() && !std::isfinite(v)))
        Raise(errTypeMismatch, Describe(where) + ": \"" + std::string(cell) + "\" is not a number",
              "Csv");
    if (ec == std::errc::result_out_of_range)
        Raise(errOverflow, Describe(where) + ": " + std::string(cell) + " is out of range", "Csv");
    return v;
}

std::int32_t CsvLong(std::string_view cell, const CsvPlace& where) {
    const double v = CsvNumber(cell, where);
    if (v != std::floor(v))
        Raise(errTypeMismatch,
              Describe(where) + ": \"" + std::string(cell) + "\" is not a whole number", "Csv");
    if (v < -2147483648.0 || v > 2147483647.0)
        Raise(errOverflow, Describe(where) + ": " + std::string(cell) + " is out of range", "Csv");
    return static_cast<std::int32_t>(v);
}

}  // namespace m44
