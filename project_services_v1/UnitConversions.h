// The older library's table of English/metric unit conversions, read from the
// configuration database's UnitCnv table at start-up.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace m44::ps {
struct LibraryState;
}

namespace m44::ps1 {

// Kinds of conversion; a kind's number is its entry's position in the table.
enum UnitCnvKind : int { kNoConv = 0, kFirstCnv = 1, kFToC = 38, kBtuLbToKjKg = 53, kLastCnv = 61 };

// One conversion; read-only once added.
struct UnitConversionEntry {
    long index = 0;
    double constant = 0;  // metric units per English unit
    std::string englishText, metricText, reference;
};

class UnitConversionTable {
  public:
    // Reads the rows of UnitCnv in table order. False when the table cannot be read, is
    // empty, or a row repeats an earlier reference text or stands off its numbered place
    // (each later kind would take its neighbour's factor); `message` then names the row.
    // A failed load leaves the table empty; a second load replaces the entries.
    bool Load(m44::ps::LibraryState& st, const std::string& configDb, std::string& message);
    // Adds an entry under its reference text (letter case ignored); nullptr when that
    // text is taken already.
    const UnitConversionEntry* Add(long index, double constant, const std::string& english,
                                   const std::string& metric, const std::string& reference);

    long Count() const { return static_cast<long>(entries_.size()); }
    // Position from 1 in load order; nullptr when there is none.
    const UnitConversionEntry* ByPosition(long position) const;
    // A numeric text is a position; any other text is a reference (letter case ignored).
    const UnitConversionEntry* ByText(const std::string& key) const;

    int currentUnitOfMeasure = 0;  // 1 metric, anything else English

    // Conversions of single-precision values, computed in double precision; a result beyond
    // the single-precision range is the infinity of its sign.
    float ConvertUnitValue(float value, int kind, int to) const;
    std::string Lemvor(int kind, int unitName) const;
    float CnvToDevice(float englishValue, int kind) const;
    float CnvFromDevice(float metricValue, int kind) const;
    std::string UnitStr(int kind) const;

  private:
    std::vector<std::unique_ptr<UnitConversionEntry>> entries_;
    std::map<std::string, const UnitConversionEntry*> byKey_;  // upper-case reference
};

}  // namespace m44::ps1
