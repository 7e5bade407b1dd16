// Reading (and writing rows of) the readable source tables (CSV, RFC 4180) that installation
// data is built from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace m44 {

using CsvRows = std::vector<std::vector<std::string>>;

// Splits CSV text into rows of fields: commas separate, a quoted field may hold commas,
// line breaks and doubled quotes; CRLF, LF and CR end rows; blank lines are skipped.
// An unterminated quoted field raises error 5 naming the line it began on.
CsvRows ParseCsv(std::string_view text);

// Reads and parses a CSV file; a missing file raises error 53 naming it.
CsvRows ReadCsvFile(const std::string& path);

// One row written as CSV text without its line end: a cell holding a comma, a quote or a
// line break is quoted and its quotes doubled; other cells are written as they are, so
// ParseCsv reads the same cells back.
std::string CsvLine(const std::vector<std::string>& cells);

// Where a cell of a source table stands, for the messages about it (line counts from 1,
// the header being line 1).
struct CsvPlace {
    std::string_view file;
    std::size_t line = 0;
    std::string_view column;
};

// The number a table cell holds: the whole cell, blanks around it allowed, written with "."
// and an optional exponent. Anything else raises error 13 naming file, line and column: a
// damaged table is reported, never read as a guess.
double CsvNumber(std::string_view cell, const CsvPlace& where);
// As CsvNumber for a whole number; beyond the 32-bit range it raises error 6.
std::int32_t CsvLong(std::string_view cell, const CsvPlace& where);

}  // namespace m44
