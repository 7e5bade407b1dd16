// The run-error collection: entries looked up in RPTErrors by number, named after their item.
#include "engines/sim_control/CSimCtlError.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/items/SpaceData.h"
#include "platform/items/SystemItems.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::simcontrol {

namespace {
constexpr const char* kLib = "QZT42SCM";
constexpr const char* kClass = "CSimCtlError";
}  // namespace

CSimCtlError::CSimCtlError() = default;

// Only raises the event with the fixed library and class names; it does not end the calling
// method, so a caller that must stop has to return its own empty value afterwards.
void CSimCtlError::Fail(long number, const std::string& description, const char* method) {
    OnError(ErrorEventArgs{number, description, kLib, kClass, method});
}

std::shared_ptr<CSimCtlErrStruct> CSimCtlError::Item(long position) {
    // Positions start at 1: with three entries, 3 passes and reads index 2, while 0 and 4 raise
    // the error. In an empty collection no position passes.
    if (position < 1 || position > static_cast<long>(m_entries.size())) {
        Fail(errSubscript, DefaultErrorDescription(errSubscript), "Item [PropertyGet]");
        return nullptr;
    }
    return m_entries[static_cast<std::size_t>(position - 1)].value;
}

std::shared_ptr<CSimCtlErrStruct> CSimCtlError::Item(const std::string& key) {
    // Entries without a key are skipped, so an empty key finds nothing. Entries made by
    // InsertError have no key and are reached by position or NewEnum.
    for (const auto& e : m_entries)
        if (!e.key.empty() && e.key == key) return e.value;
    Fail(errSubscript, DefaultErrorDescription(errSubscript), "Item [PropertyGet]");
    return nullptr;
}

long CSimCtlError::Count() { return static_cast<long>(m_entries.size()); }

void CSimCtlError::Remove(long position) {
    if (position < 1 || position > static_cast<long>(m_entries.size())) {
        Fail(errSubscript, DefaultErrorDescription(errSubscript), "Remove()");
        return;
    }
    // Later entries move down by one: after removing 2 of 3, the former third is at position 2.
    m_entries.erase(m_entries.begin() + (position - 1));
}

void CSimCtlError::Remove(const std::string& key) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (!it->key.empty() && it->key == key) {
            // Erasing invalidates the iterator, so the loop must end here. Add refuses a repeated
            // key, so there is no second match to look for.
            m_entries.erase(it);
            return;
        }
    Fail(errSubscript, DefaultErrorDescription(errSubscript), "Remove()");
}

// The vector is a copy, so adding or removing entries does not disturb a caller's loop, but the
// entries themselves are shared with the collection.
std::vector<std::shared_ptr<CSimCtlErrStruct>> CSimCtlError::NewEnum() {
    std::vector<std::shared_ptr<CSimCtlErrStruct>> out;
    out.reserve(m_entries.size());
    for (const auto& e : m_entries) out.push_back(e.value);
    return out;
}

std::shared_ptr<CSimCtlErrStruct> CSimCtlError::Add(const std::string& key) {
    // Only non-empty keys must be unique; any number of entries may have none.
    for (const auto& e : m_entries)
        if (!key.empty() && e.key == key) {
            Fail(457, "This key is already associated with an element of this collection", "Add()");
            return nullptr;
        }
    m_entries.push_back({key, std::make_shared<CSimCtlErrStruct>()});
    return m_entries.back().value;
}

void CSimCtlError::InsertError(std::int16_t number, const items::InputDataObject* item) {
    if (!m_db) return;
    try {
        auto rs = m_db->OpenRecordset(
            "Select * FROM [RPTErrors] WHERE [RPTErrors].[nErrID] = " + std::to_string(number),
            db::dbOpenDynaset);
        if (!rs) return;
        auto entry = Add({});
        if (!entry) return;
        if (rs->Eof()) {
            rs->Close();
            Raise(3021, "No current record.");
        }
        entry->SetDescription(Trim(rs->Get("szErrDescription").AsText()));
        entry->SetNumber(static_cast<std::int16_t>(rs->Get("nErrID").AsLong()));
        rs->Close();
        std::string name;
        const char* kind = nullptr;
        // A null item fails all four casts and so ends in the error branch.
        if (auto* a = dynamic_cast<const items::AirSystemData*>(item)) {
            name = a->General().Name();
            // The indexes follow the order of m_kinds in the header: 0 Building, 1 Plant, 2 Air
            // System, 3 Space.
            kind = m_kinds[2];
        } else if (auto* s = dynamic_cast<const items::SpaceData*>(item)) {
            name = s->Name();
            kind = m_kinds[3];
        } else if (auto* p = dynamic_cast<const items::PlantObject*>(item)) {
            name = p->General().Name();
            kind = m_kinds[1];
        } else if (auto* b = dynamic_cast<const items::BuildingObject*>(item)) {
            name = b->General().Name();
            kind = m_kinds[0];
        } else {
            // This has to leave the block by throwing, because kind is still null and
            // SetObjectType builds a string from it.
            Raise(errObjectRequired, "The item of a run error has no name.");
        }
        entry->SetObjectName(Trim(name));
        entry->SetObjectType(kind);
    } catch (const RuntimeError& e) {
        Fail(e.Number(), e.Description(), "InsertError()");
    }
}

void CSimCtlError::SetDBHandle(std::shared_ptr<db::Database> database) {
    if (database) m_db = std::move(database);
}

std::shared_ptr<db::Database> CSimCtlError::GetDBHandle() { return m_db; }

void CSimCtlError::CloseDBHandle() {
    if (!m_db) return;
    try {
        m_db->Close();
    } catch (const RuntimeError&) {
        // Closing is all that is left to do with it; the handle goes either way.
    }
    // Dropped even when Close failed. From here InsertError adds nothing until SetDBHandle
    // supplies another database.
    m_db.reset();
}

}  // namespace m44::simcontrol
