// Combo-box lists from the project databases, selection by item data, schedule types.
#include "app/input/Lists.h"

#include <filesystem>

#include "app/input/InputServices.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Lists.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/units/UnitConverter.h"

namespace m44::app {

namespace {
constexpr int kScheduleCategory = 8;

// Closes what was opened, also when the work raised.
struct OpenIndexDb {
    std::shared_ptr<db::Database> d;
    std::shared_ptr<db::Recordset> rs;
    ~OpenIndexDb() {
        try {
            if (rs && rs->IsOpen()) rs->Close();
            if (d && d->IsOpen()) d->Close();
        } catch (const RuntimeError&) {
            // Closing in a destructor must not throw; the handles go with the object anyway.
        }
    }
};

bool FillFromIndexTable(InputServices& s, forms::ComboBox& combo, int category, std::int32_t type) {
    try {
        OpenIndexDb o;
        o.d = db::OpenDatabase(s.g_szIndexDb);
        // The table name comes from the program's own category table, never from input.
        o.rs = o.d->OpenRecordset(
            "SELECT * FROM " + s.IndexTableName(category) + " ORDER BY " + "szName" + " ASC",
            db::dbOpenSnapshot);
        for (; !o.rs->Eof(); o.rs->MoveNext()) {
            if (type != -1 && o.rs->Get("nScheduleType").AsLong() != type) continue;
            combo.AddItem(Trim(o.rs->Get("szName").AsText()));
            combo.SetItemData(combo.NewIndex(), o.rs->Get("nIndex").AsLong());
        }
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}
}  // namespace

bool SelectComboByItemData(InputServices& s, forms::ComboBox& combo, long itemData, bool suppress) {
    // Events are given back whether or not an entry matched.
    EventsSuppressed quiet(s, suppress);
    try {
        for (int i = 0; i < combo.ListCount(); ++i) {
            if (combo.ItemData(i) == itemData) {
                combo.ListIndex(i);
                return true;
            }
        }
    } catch (const RuntimeError&) {
        // A click handler's error must not escape the selection.
    }
    return false;
}

std::int16_t GetScheduleType(InputServices& s, std::int16_t index, const std::string& name,
                             bool reload) {
    ScheduleTypeCache& cache = s.scheduleTypes;
    if (!cache.loaded || reload) {
        OpenIndexDb o;
        o.d = db::OpenDatabase(s.g_szIndexDb);
        o.rs = o.d->OpenRecordset(s.IndexTableName(kScheduleCategory), db::dbOpenTable);
        std::vector<ScheduleTypeCache::Row> rows;
        for (; !o.rs->Eof(); o.rs->MoveNext()) {
            rows.push_back({CInt(o.rs->Get("nIndex").AsDouble()),
                            CInt(o.rs->Get("nScheduleType").AsDouble()),
                            o.rs->Get("szName").AsText()});
        }
        cache.rows = std::move(rows);
    }
    cache.loaded = true;
    if (index > 0) {
        for (const auto& r : cache.rows)
            if (r.nIndex == index) return r.nScheduleType;
    } else if (!name.empty()) {
        const std::string want = Trim(name);
        for (const auto& r : cache.rows)
            if (Trim(r.szName) == want) return r.nScheduleType;
    }
    return -1;
}

std::int16_t GetFirstItemIndex(InputServices& s, int category) {
    OpenIndexDb o;
    o.d = db::OpenDatabase(s.g_szIndexDb);
    o.rs = o.d->OpenRecordset(s.IndexTableName(category), db::dbOpenTable);
    if (o.rs->Eof()) return 0;
    std::int16_t smallest = 32767;
    for (; !o.rs->Eof() && smallest != 1; o.rs->MoveNext()) {
        const std::int16_t n = CInt(o.rs->Get("nIndex").AsDouble());
        if (n < smallest) smallest = n;
    }
    return smallest;
}

bool LoadActivityLevels(forms::ComboBox& combo, bool includeUserDefined) {
    static constexpr const char* kLevels[] = {"User-Defined",   "Seated at Rest", "Office Work",
                                              "Sedentary Work", "Medium Work",    "Heavy Work",
                                              "Dancing",        "Athletics"};
    try {
        for (int code = includeUserDefined ? 0 : 1; code <= 7; ++code) {
            combo.AddItem(kLevels[code]);
            combo.SetItemData(combo.NewIndex(), code);
        }
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

void LoadSpaceUsages(InputServices& s, forms::ComboBox& combo, std::int16_t ventCode) {
    // Offered even when the database cannot be read, so that requirements locked by a
    // usage can always be unlocked.
    combo.AddItem("<User-Defined>");
    combo.SetItemData(combo.NewIndex(), 0);
    try {
        const int units = ventCode == 1 ? (s.UnitCnv().UnitSystem() != 0 ? 2 : 1) : 3;
        OpenIndexDb o;
        const auto path = std::filesystem::path(s.programFolder) / (s.designation + "VNT.MDB");
        o.d = db::OpenDatabase(path.string(), false, true);
        o.rs = o.d->OpenRecordset(
            "SELECT SpaceUsageID, SpaceUsage FROM SpaceUsage WHERE VentCodeID = ? AND "
            "UnitsSystemID = ? ORDER BY SpaceUsage ASC",
            db::dbOpenSnapshot, 0, {db::Value(static_cast<int>(ventCode)), db::Value(units)});
        for (; !o.rs->Eof(); o.rs->MoveNext()) {
            combo.AddItem(Trim(o.rs->Get("SpaceUsage").AsText()));
            combo.SetItemData(combo.NewIndex(), o.rs->Get("SpaceUsageID").AsLong());
        }
    } catch (const RuntimeError&) {
        // The list keeps what was added before the error.
    }
}

bool LoadScheduleCombo(InputServices& s, forms::ComboBox& combo, std::int32_t type) {
    return FillFromIndexTable(s, combo, kScheduleCategory, type);
}

bool LoadItemCombo(InputServices& s, forms::ComboBox& combo, int category) {
    return FillFromIndexTable(s, combo, category, -1);
}

}  // namespace m44::app
