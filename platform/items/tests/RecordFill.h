// Test support: fills every field of a record with valid values that differ from its
// defaults, so that a round trip that drops or mangles any member shows up.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/items/FieldTable.h"

namespace m44::items::testing {

// A value for element k of field f, inside its range and unlike its default.
inline double DistinctValue(const FieldDef& d, int seed, int k) {
    if (d.type == FieldType::Boolean) return d.defaultValue != 0 ? 0.0 : -1.0;
    const double lo = std::max(d.minValue, -1.0e6), hi = std::min(d.maxValue, 1.0e6);
    const bool whole = d.type == FieldType::Integer || d.type == FieldType::Long;
    const int span = 97;
    double v = lo + (hi - lo) * static_cast<double>((seed * 31 + k * 7) % span + 1) / (span + 1);
    if (whole) v = std::floor(v);
    if (v == d.defaultValue) v = whole ? (v + 1 <= hi ? v + 1 : v - 1) : (v + hi) / 2;
    if (d.type == FieldType::Single) v = static_cast<float>(v);
    return v;
}

inline void FillDistinct(Record& r, int seed) {
    const auto fields = r.GetSchema().Fields();
    for (size_t f = 0; f < fields.size(); ++f) {
        const FieldDef& d = fields[f];
        for (int k = 1; k <= d.count; ++k) {
            if (d.type == FieldType::Text) {
                std::string s = "T" + std::to_string(seed) + "_" + std::to_string(k) + d.name;
                s.resize(std::min<size_t>(s.size(), static_cast<size_t>(d.maxValue)));
                r.SetText(static_cast<int>(f), s, k);
            } else {
                r.SetNumber(static_cast<int>(f), DistinctValue(d, seed, k), k);
            }
        }
    }
}

// The first field whose value differs between two records of one kind, "" when none does.
inline std::string FirstDifference(const Record& a, const Record& b) {
    const auto fields = a.GetSchema().Fields();
    for (size_t f = 0; f < fields.size(); ++f)
        for (int k = 1; k <= fields[f].count; ++k) {
            const int fi = static_cast<int>(f);
            const bool same = fields[f].type == FieldType::Text
                                  ? a.Text(fi, k) == b.Text(fi, k)
                                  : a.Number(fi, k) == b.Number(fi, k);
            if (!same)
                return a.GetSchema().Name() + "." + fields[f].name + "(" + std::to_string(k) + ")";
        }
    return {};
}

// The first field not at its table's default ("" when every one is): a Boolean's default as
// true (-1) or false, a Single's rounded to float, a fixed-length text as blanks of its width,
// any other text empty.
inline std::string FirstNotDefault(const Record& r) {
    const auto fields = r.GetSchema().Fields();
    for (size_t f = 0; f < fields.size(); ++f) {
        const FieldDef& d = fields[f];
        for (int k = 1; k <= d.count; ++k) {
            const int fi = static_cast<int>(f);
            bool same;
            if (d.type == FieldType::Text) {
                const bool fixed = d.minValue == 1.0 && d.maxValue > 0.0;
                same = r.Text(fi, k) ==
                       (fixed ? std::string(static_cast<size_t>(d.maxValue), ' ') : std::string());
            } else {
                const double want = d.type == FieldType::Boolean
                                        ? (d.defaultValue != 0 ? -1.0 : 0.0)
                                    : d.type == FieldType::Single
                                        ? static_cast<double>(static_cast<float>(d.defaultValue))
                                        : d.defaultValue;
                same = r.Number(fi, k) == want;
            }
            if (!same) return r.GetSchema().Name() + "." + d.name + "(" + std::to_string(k) + ")";
        }
    }
    return {};
}

}  // namespace m44::items::testing
