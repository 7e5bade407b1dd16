// The DAO collection shape shared by Fields, Indexes, TableDefs and Relations: items by
// position or by name without regard to case; a missing item raises 3265.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44::db {

template <class T>
class Collection {
  public:
    long Count() const { return static_cast<long>(items_.size()); }

    T& Item(long index) const {
        if (index < 0 || index >= Count())
            Raise(errDbNotACollectionItem, "Item not found in this collection.", "DAO.Collection");
        return *items_[static_cast<size_t>(index)];
    }
    T& Item(const std::string& name) const {
        if (T* p = Find(name)) return *p;
        Raise(errDbNotACollectionItem, "Item not found in this collection.", "DAO.Collection");
    }
    T& operator[](long index) const { return Item(index); }
    T& operator[](const std::string& name) const { return Item(name); }
    T& operator()(long index) const { return Item(index); }
    T& operator()(const std::string& name) const { return Item(name); }

    // The item of that name, or nullptr.
    T* Find(const std::string& name) const {
        for (const auto& p : items_)
            if (TextEquals(p->Name(), name, CaseFold::Ascii)) return p.get();
        return nullptr;
    }
    std::shared_ptr<T> Ptr(const std::string& name) const {
        for (const auto& p : items_)
            if (TextEquals(p->Name(), name, CaseFold::Ascii)) return p;
        return nullptr;
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  protected:
    std::vector<std::shared_ptr<T>> items_;
};

}  // namespace m44::db
