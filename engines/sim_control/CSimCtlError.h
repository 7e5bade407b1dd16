// The run errors of a simulation run: one entry per problem the input checks found (kind and
// name of the item, error number, text from the run-error database's RPTErrors table).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Event.h"

namespace m44::db {
class Database;
}
namespace m44::items {
class InputDataObject;
}

namespace m44::simcontrol {

// One run error; plain values.
class CSimCtlErrStruct {
  public:
    ErrorSignal OnError;
    const std::string& ObjectType() const { return m_ObjectType; }
    void SetObjectType(const std::string& v) { m_ObjectType = v; }
    const std::string& ObjectName() const { return m_ObjectName; }
    void SetObjectName(const std::string& v) { m_ObjectName = v; }
    std::int16_t Number() const { return m_Number; }
    void SetNumber(std::int16_t v) { m_Number = v; }
    const std::string& Description() const { return m_Description; }
    void SetDescription(const std::string& v) { m_Description = v; }

  private:
    std::string m_ObjectType, m_ObjectName;
    std::int16_t m_Number = 0;
    std::string m_Description;
};

// The collection. Every member traps its failures: OnError ("QZT42SCM", "CSimCtlError",
// method text) and its empty value.
class CSimCtlError {
  public:
    CSimCtlError();
    ErrorSignal OnError;

    // The entry at a 1-based position; none (and OnError) outside 1..Count.
    std::shared_ptr<CSimCtlErrStruct> Item(long position);
    // The entry under a text key; none (and OnError) when no entry has it.
    std::shared_ptr<CSimCtlErrStruct> Item(const std::string& key);
    long Count();
    void Remove(long position);
    void Remove(const std::string& key);
    // The entries in collection order.
    std::vector<std::shared_ptr<CSimCtlErrStruct>> NewEnum();

    // ---- Library-internal
    // A new entry with default values, appended under `key` (none when empty).
    std::shared_ptr<CSimCtlErrStruct> Add(const std::string& key);
    // Appends the entry of error `number` for the data object `item` (an air system, space,
    // plant or building); nothing without a database handle.
    void InsertError(std::int16_t number, const items::InputDataObject* item);
    // A null handle keeps the one held.
    void SetDBHandle(std::shared_ptr<db::Database> database);
    std::shared_ptr<db::Database> GetDBHandle();
    // Closes and lets go of the error database once a run has found its errors: the entries
    // stay readable, and the program folder keeps no lock file of a database nobody uses.
    void CloseDBHandle();

  private:
    void Fail(long number, const std::string& description, const char* method);
    struct Entry {
        std::string key;
        std::shared_ptr<CSimCtlErrStruct> value;
    };
    std::vector<Entry> m_entries;
    std::shared_ptr<db::Database> m_db;
    const char* m_kinds[4] = {"Building", "Plant", "Air System", "Space"};
};

}  // namespace m44::simcontrol
