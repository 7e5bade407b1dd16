// The frame every element input report runs around its items (binding, section, row walk,
// progress, header and footer) and the paragraph forms the element reports share.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/reports/CIDOReport.h"
#include "platform/items/KindLabels.h"
#include "platform/report/ReportDocument.h"

namespace m44::items {
class InputDataObject;
}
namespace m44::db {
class Database;
}

namespace m44::qzt::element {

// Colours are BGR values.
inline constexpr report::BgrColor kGreen = 0x008000;
inline constexpr report::BgrColor kBlue = 0xFF0000;
inline constexpr report::BgrColor kPurple = 0x800080;
inline constexpr report::BgrColor kBlack = 0;
inline constexpr report::BgrColor kRed = 255;
inline constexpr report::BgrColor kShade = 245 | 245 << 8 | 245 << 16;

// The item heading, block heading and data line of the input reports.
struct Writer {
    report::ReportDocument& d;
    void ItemHeading(const std::string& text) const;
    void BlockHeading(const std::string& text, long last = -1) const;
    // A line whose unit is left out has no caption at all (not an empty one).
    void DataLine(const std::string& label, const std::string& value,
                  report::Opt<std::string> unit = report::Missing) const;
    // A red notice line (a missing item, a code the report has no name for).
    void Notice(const std::string& text) const;
};

// Stored inch-pound values in the user's units, and their captions.
struct Units {
    CIDOReport& r;
    float Show(float value, int code) const;
    std::string Caption(int code) const;
    bool SI() const;
};

// What a builder writes for one loaded item (the frame has set flow mode 1 already).
using ItemWriter = std::function<void()>;

struct FrameSpec {
    FrameSpec(const char* f, const char* t) : file(f), title(t) {}
    const char* file;   // section file name in the working folder
    const char* title;  // section title
    // When set, called after the walk has moved on and another row follows.
    std::function<void()> between;
    // Trim the row's name when an item cannot be loaded.
    bool trimNames = false;
    // The connection to bind the item to; empty: a connection of the item's own.
    std::shared_ptr<db::Database> database;
};

// Binds `item` to its own connection of the index database, begins the section, walks the
// driver's selected rows in name order, loading each row's item and calling `write` for it,
// moves the progress bar, writes the header and footer and ends the section. A row whose item
// cannot be loaded gets its own name and a red notice instead of the previous item's values.
void RunFrame(CIDOReport& r, items::InputDataObject& item, const std::string& dataFile,
              const FrameSpec& spec, const ItemWriter& write);

// Name from a fixed table, or the code as a number when the table has no entry for it.
template <std::size_t N>
std::string NameOf(const char* const (&table)[N], long index, long first = 0) {
    const long at = index - first;
    if (at < 0 || at >= static_cast<long>(N)) return std::to_string(index);
    return table[at];
}

// The name a kind table gives `kind`, or its stored code as a number outside the set.
template <class K, std::size_t N>
std::string NameOf(const KindLabel<K> (&table)[N], K kind) {
    const char* name = LabelOf(table, kind, nullptr);
    return name ? std::string(name) : std::to_string(ToStored(kind));
}

}  // namespace m44::qzt::element
