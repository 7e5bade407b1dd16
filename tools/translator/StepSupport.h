// Helpers shared by the category steps: message titles, setters that name the old item
// and field when they refuse a value, reference numbers checked against their maps, and
// walks over a target index table.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Error.h"
#include "platform/win/WinPath.h"
#include "tools/translator/OldFiles.h"
#include "tools/translator/Translator.h"

namespace m44::translator::steps {

inline constexpr int kWarning = 48;
inline constexpr const char* kIndexDb = "IndexDB";
inline std::string Title(const char* routine) { return std::string("QZT32240:") + routine; }

// Runs one setter; a refusal (or a value that is no finite number) raises 380 naming the old
// item and the field, so the step's message says what could not be carried over.
template <class F>
void Put(const std::string& item, const char* field, F&& setter) {
    try {
        setter();
    } catch (const RuntimeError& e) {
        Raise(e.Number(), e.Description() + " (" + item + ", field " + field + ")", e.Source());
    }
}
inline float Finite(float v, const std::string& item, const char* field) {
    if (!std::isfinite(v))
        Raise(errInvalidPropertyValue,
              "Invalid property value: not a finite number (" + item + ", field " + field + ")");
    return v;
}

// True when the file exists (names matched without regard to case, as the old program's
// file system did).
inline bool FileThere(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(win::ResolveNoCase(path), ec);
}

inline std::vector<std::uint8_t> ReadSource(const std::string& prefix, const char* name,
                                            std::size_t limit, std::string& path) {
    path = win::ResolveNoCase(prefix + name);
    return ReadOldFile(path, limit);
}

// An old reference number checked against the bounds of the map it indexes; one outside
// raises 9 naming the item and field, which ends the step as a run-time fault.
inline std::int16_t Mapped(const std::int16_t* map, int size, int number, const std::string& item,
                           const char* field) {
    if (number < 1 || number >= size)
        Raise(errSubscript, "Subscript out of range: " + std::string(field) + " number " +
                                std::to_string(number) + " (" + item + ")");
    return map[number];
}
// A schedule number: 0 means no schedule, as the old program treated it.
inline std::int16_t ScheduleOf(const ItemMaps& maps, int number, const std::string& item,
                               const char* field) {
    if (number == 0) return 0;
    return Mapped(maps.schedules.data(), 61, number, item, field);
}

// Visits the item indexes of an index table in ascending order; a target in which no item
// of the kind was ever saved has no table yet, which is an empty list.
template <class F>
void EachIndex(db::Database& d, const std::string& table, F&& visit) {
    std::shared_ptr<db::Recordset> rs;
    try {
        rs = d.OpenRecordset("SELECT * FROM " + table + " ORDER BY [nIndex] ASC");
    } catch (const RuntimeError& e) {
        if (e.Number() == errDbNoSuchTableOrQuery) return;
        throw;
    }
    if (!rs) Raise(errDbNoSuchTableOrQuery, "No recordset for " + table + ".");
    while (!rs->Eof()) {
        const auto n = static_cast<std::int16_t>(rs->Get("nIndex").AsLong());
        if (!visit(n)) break;
        rs->MoveNext();
    }
    rs->Close();
}

}  // namespace m44::translator::steps

namespace m44::translator {

template <class Item>
bool Translator::SaveUnique(Item& item, std::vector<std::string>& names, int maxLength, int before,
                            int at, const std::string& failed, const std::string& title) {
    if (!UniqueName(item, names, maxLength, before, at)) return false;
    if (item.Save()) return true;
    ShowError(failed, steps::kWarning, title, "");
    return false;
}

}  // namespace m44::translator
