// The classic keyed Collection: 1-based, items in insertion order, optional text keys
// matched without regard to letter case.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

namespace m44 {

// Errors as the classic Collection raises them: a position outside 1..Count raises 9
// (Subscript out of range), a key that is not there 5 (Invalid procedure call or
// argument), a key already in use 457. An empty key means "no key".
template <class T>
class Collection {
    struct Node {
        T value;
        std::string key;  // as given; empty when the item has none
    };
    using Nodes = std::vector<std::unique_ptr<Node>>;

  public:
    template <class Base, class V>
    class Iter {
      public:
        using difference_type = std::ptrdiff_t;
        using value_type = T;
        Iter() = default;
        explicit Iter(Base it) : it_(it) {}
        V& operator*() const { return (*it_)->value; }
        V* operator->() const { return &(*it_)->value; }
        Iter& operator++() {
            ++it_;
            return *this;
        }
        Iter operator++(int) {
            Iter old = *this;
            ++it_;
            return old;
        }
        bool operator==(const Iter& o) const { return it_ == o.it_; }

      private:
        Base it_{};
    };
    using iterator = Iter<typename Nodes::iterator, T>;
    using const_iterator = Iter<typename Nodes::const_iterator, const T>;

    long Count() const noexcept { return static_cast<long>(nodes_.size()); }

    // Adds at the end.
    void Add(T item, std::string_view key = {}) { Insert(nodes_.size(), std::move(item), key); }
    // Adds before / after the item at a position or with a key.
    void AddBefore(T item, std::string_view key, long before) {
        Insert(PositionOf(before), std::move(item), key);
    }
    void AddBefore(T item, std::string_view key, std::string_view beforeKey) {
        Insert(PositionOf(beforeKey), std::move(item), key);
    }
    void AddAfter(T item, std::string_view key, long after) {
        Insert(PositionOf(after) + 1, std::move(item), key);
    }
    void AddAfter(T item, std::string_view key, std::string_view afterKey) {
        Insert(PositionOf(afterKey) + 1, std::move(item), key);
    }

    T& Item(long index) { return nodes_[PositionOf(index)]->value; }
    const T& Item(long index) const { return nodes_[PositionOf(index)]->value; }
    T& Item(std::string_view key) { return Find(key)->value; }
    const T& Item(std::string_view key) const { return Find(key)->value; }
    T& operator()(long index) { return Item(index); }
    const T& operator()(long index) const { return Item(index); }
    T& operator()(std::string_view key) { return Item(key); }
    const T& operator()(std::string_view key) const { return Item(key); }

    bool Exists(std::string_view key) const { return keys_.count(Folded(key)) != 0; }

    void Remove(long index) { Erase(PositionOf(index)); }
    void Remove(std::string_view key) { Erase(PositionOf(key)); }
    void Clear() {
        keys_.clear();
        nodes_.clear();
    }

    iterator begin() { return iterator(nodes_.begin()); }
    iterator end() { return iterator(nodes_.end()); }
    const_iterator begin() const { return const_iterator(nodes_.begin()); }
    const_iterator end() const { return const_iterator(nodes_.end()); }

  private:
    static std::string Folded(std::string_view key) {
        std::string k(key);
        FoldCaseInPlace(k);
        return k;
    }
    // 0-based position of a 1-based index.
    std::size_t PositionOf(long index) const {
        // One unsigned compare covers both ends (an index below 1 wraps beyond every count).
        const std::size_t at = static_cast<std::size_t>(index) - 1;
        if (at >= nodes_.size()) [[unlikely]]
            Raise(errSubscript);
        return at;
    }
    std::size_t PositionOf(std::string_view key) const {
        const Node* node = Find(key);
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            if (nodes_[i].get() == node) return i;
        Raise(errInvalidProcCall);  // unreachable: the key table and the list agree
    }
    Node* Find(std::string_view key) const {
        auto it = keys_.find(Folded(key));
        if (it == keys_.end()) Raise(errInvalidProcCall);
        return it->second;
    }
    void Insert(std::size_t at, T item, std::string_view key) {
        auto node = std::make_unique<Node>(Node{std::move(item), std::string(key)});
        if (!key.empty()) {
            std::string folded = Folded(key);
            if (keys_.count(folded)) Raise(errKeyAlreadyAssociated);
            keys_.emplace(std::move(folded), node.get());
        }
        nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(at), std::move(node));
    }
    void Erase(std::size_t at) {
        if (!nodes_[at]->key.empty()) keys_.erase(Folded(nodes_[at]->key));
        nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(at));
    }

    Nodes nodes_;
    std::unordered_map<std::string, Node*> keys_;
};

}  // namespace m44
