// The keyed collections that hold one zone object per zone: CSEICollection, CCzsCollection and
// CPzsCollection.
#pragma once

#include <string>
#include <string_view>

#include "engines/air_sim/SimZoneObjects.h"
#include "platform/runtime/Collection.h"
#include "platform/runtime/Event.h"

namespace m44 {

// One keyed collection of zone objects. Items live at stable addresses until removed, so
// the engine may hold a reference to an item for the length of a call.
template <class T, const char* ClassText>
class SimZoneCollection {
  public:
    // Creates a new item and appends it, under sKey when sKey is not empty. A failure (a key
    // already in use) raises OnError with "Add()" and returns no item.
    T* Add(std::string_view sKey = {}) {
        try {
            m_items.Add(T{}, sKey);
            return &m_items.Item(m_items.Count());
        } catch (const RuntimeError& e) {
            OnError(ErrorEventArgs{e.Number(), e.Description(), "Airsimo", ClassText, "Add()"});
            return nullptr;
        }
    }
    // The item by 1-based position or by key; a bad index or key raises to the caller
    // (9 for a position, 5 for a key).
    T& Item(long index) { return m_items.Item(index); }
    const T& Item(long index) const { return m_items.Item(index); }
    T& Item(std::string_view key) { return m_items.Item(key); }
    T& operator()(long index) { return m_items.Item(index); }
    const T& operator()(long index) const { return m_items.Item(index); }
    T& operator()(std::string_view key) { return m_items.Item(key); }

    long Count() const noexcept { return m_items.Count(); }
    void Remove(long index) { m_items.Remove(index); }
    void Remove(std::string_view key) { m_items.Remove(key); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    ErrorSignal OnError;

  private:
    Collection<T> m_items;
};

inline constexpr char kCSEICollectionText[] = "CSEICollection";
inline constexpr char kCCzsCollectionText[] = "CCzsCollection";
inline constexpr char kCPzsCollectionText[] = "CPzsCollection";

using CSEICollection = SimZoneCollection<CSimEngineInput, kCSEICollectionText>;
using CCzsCollection = SimZoneCollection<CCurrentZoneState, kCCzsCollectionText>;
using CPzsCollection = SimZoneCollection<CPreviousZoneState, kCPzsCollectionText>;

}  // namespace m44
