// The older library's unit conversion table: loading, lookup and the conversions.
#include "project_services_v1/UnitConversions.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "project_services/modProject.h"

namespace m44::ps1 {

namespace {

std::string Key(const std::string& reference) { return UCase(reference); }

// A whole-number text (blanks around it allowed), as the classic numeric test takes it.
bool NumericText(const std::string& text, long& value) {
    const std::optional<double> v = FiniteDecimal(Trim(text));
    if (!v) return false;
    const double d = *v;
    if (d < -2147483648.0 || d > 2147483647.0) return false;
    value = static_cast<long>(std::nearbyint(d));
    return true;
}

}  // namespace

const UnitConversionEntry* UnitConversionTable::Add(long index, double constant,
                                                    const std::string& english,
                                                    const std::string& metric,
                                                    const std::string& reference) {
    if (byKey_.count(Key(reference))) return nullptr;
    auto entry = std::make_unique<UnitConversionEntry>();
    entry->index = index;
    entry->constant = constant;
    entry->englishText = english;
    entry->metricText = metric;
    entry->reference = reference;
    const UnitConversionEntry* added = entry.get();
    entries_.push_back(std::move(entry));
    byKey_[Key(reference)] = added;
    return added;
}

bool UnitConversionTable::Load(m44::ps::LibraryState& st, const std::string& configDb,
                               std::string& message) {
    using namespace m44::ps;
    message.clear();
    // Loading again gives the same table, never one shifted by the entries already held.
    entries_.clear();
    byKey_.clear();
    DbPtr db;
    RsPtr rs;
    bool ok = false;
    if (OpenDbAndRecordset(st, db, rs, configDb, "UnitCnv", db::dbOpenTable, true, true) == 0 &&
        rs && !rs->Eof()) {
        ok = TrapInto(st,
                      [&] {
                          long row = 0;
                          while (!rs->Eof()) {
                              ++row;
                              long index = FieldLong(rs, "nIndex");
                              double constant = GetFieldValue(rs->Fields("fCnvConst")).AsDouble();
                              std::string reference = FieldText(rs, "sReference");
                              // The conversions find kind k as the k-th entry: a row that is
                              // skipped or out of place would hand every later kind its neighbour's
                              // factor.
                              if (index != row) {
                                  message = "Unit conversion row " + std::to_string(row) + " (" +
                                            reference + ") holds number " + std::to_string(index) +
                                            ".";
                                  return;
                              }
                              if (!Add(index, constant, FieldText(rs, "sEnglishTxt"),
                                       FieldText(rs, "sMetricTxt"), reference)) {
                                  message = "Unit conversion row " + std::to_string(row) +
                                            " repeats the reference " + Bracket(reference) + ".";
                                  return;
                              }
                              rs->MoveNext();
                          }
                      }) &&
             message.empty();
    }
    CloseRecordset(rs);
    CloseDatabase(db);
    st.ClearError();
    if (!ok) {
        entries_.clear();
        byKey_.clear();
        if (!message.empty())
            message = "The unit conversion table of " + Bracket(configDb) + " cannot be used.  " +
                      message;
    }
    return ok;
}

const UnitConversionEntry* UnitConversionTable::ByPosition(long position) const {
    if (position < 1 || position > Count()) return nullptr;
    return entries_[static_cast<size_t>(position - 1)].get();
}

const UnitConversionEntry* UnitConversionTable::ByText(const std::string& key) const {
    long position = 0;
    if (NumericText(key, position)) return ByPosition(position);
    auto it = byKey_.find(Key(key));
    return it == byKey_.end() ? nullptr : it->second;
}

namespace {
// A converted value beyond the single-precision range becomes the infinity of its sign (a
// cast would be undefined there); NaN stays NaN.
float ToSingle(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (v > kMax) return std::numeric_limits<float>::infinity();
    if (v < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}
}  // namespace

float UnitConversionTable::ConvertUnitValue(float value, int kind, int to) const {
    const double v = value;
    if (kind == kNoConv) return value;
    if (to != 0 && to != 1) return 0.0f;
    if (kind == kFToC) return ToSingle(to == 0 ? 9.0 * v / 5.0 + 32.0 : (v - 32.0) * 5.0 / 9.0);
    if (kind == kBtuLbToKjKg) return ToSingle(to == 0 ? v / 2.326 + 7.687 : (v - 7.687) * 2.326);
    const UnitConversionEntry* e = ByPosition(kind);
    if (!e) return 0.0f;
    if (to == 1) return ToSingle(v * e->constant);
    // A zero factor in the table cannot be divided by: the value has no English form.
    if (e->constant == 0.0) return 0.0f;
    return ToSingle(v / e->constant);
}

std::string UnitConversionTable::Lemvor(int kind, int unitName) const {
    if (kind < kFirstCnv || kind > kLastCnv) return {};
    const UnitConversionEntry* e = ByPosition(kind);
    if (!e) return {};
    if (unitName == 0) return e->englishText;
    if (unitName == 1) return e->metricText;
    return {};
}

float UnitConversionTable::CnvToDevice(float englishValue, int kind) const {
    if (kind >= kFirstCnv && kind <= kLastCnv && currentUnitOfMeasure == 1)
        return ConvertUnitValue(englishValue, kind, 1);
    return englishValue;
}

float UnitConversionTable::CnvFromDevice(float metricValue, int kind) const {
    if (kind >= kFirstCnv && kind <= kLastCnv && currentUnitOfMeasure == 1)
        return ConvertUnitValue(metricValue, kind, 0);
    return metricValue;
}

std::string UnitConversionTable::UnitStr(int kind) const {
    return Lemvor(kind, currentUnitOfMeasure == 1 ? 1 : 0);
}

}  // namespace m44::ps1
