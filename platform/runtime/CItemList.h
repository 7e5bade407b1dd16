// An ordered list of item numbers or texts, numbered from 1: the list that report requests
// hand to simulation control and that the importer fills with "name¶index" entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace m44 {

// Entries in the order they were added; a position runs from FirstIndex to LastIndex.
// An entry may stand more than once.
class CItemList {
  public:
    void Add(long item) { items_.push_back({std::to_string(item), item, false}); }
    void Add(std::string text) { items_.push_back({std::move(text), 0, true}); }
    // Keeps the first occurrence of each entry, in list order.
    void RemoveDuplicates();
    long Count() const { return static_cast<long>(items_.size()); }
    long FirstIndex() const { return 1; }
    long LastIndex() const { return Count(); }
    // The number at a 1-based position: the subscript error outside 1..Count, the type
    // mismatch for a text entry.
    long Item(long position) const;
    // The entry at a 1-based position as text (a number in decimal).
    const std::string& Text(long position) const;
    void Clear() { items_.clear(); }

  private:
    struct Entry {
        std::string text;
        long number;
        bool isText;
        bool operator==(const Entry&) const = default;
    };
    const Entry& At(long position) const;
    std::vector<Entry> items_;
};

}  // namespace m44
