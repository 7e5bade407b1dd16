// Unique item names: a name that clashes gets a bracketed number appended, or its own
// bracketed number counted up, within the category's name width. Shared by the importer
// and the old-version translator.
#pragma once

#include <string>
#include <vector>

namespace m44::items {

// The next variant of `name` within `maxLength` characters: "Office" -> "Office[1]",
// "Office[9]" -> "Office[10]"; a bracketed number of more than four digits is kept and
// "[1]" appended. Trailing blanks are dropped first. When not even the suffix fits in
// `maxLength`, the name comes back unchanged: callers treat that as "no variant".
std::string NextUniqueName(const std::string& name, int maxLength);

enum class CheckNamesResult { Unique, Timeout };

// `names` holds the names given so far; entries 1..count (names[0..count-1]) take part.
// On Unique, `name` is the name to give. The comparison ignores case and trailing blanks.
CheckNamesResult MakeUniqueName(std::string& name, const std::vector<std::string>& names,
                                int maxLength, int count);

}  // namespace m44::items
