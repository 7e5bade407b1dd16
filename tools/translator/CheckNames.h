// Unique item names: a name that clashes with one given earlier in the run gets a bracketed
// number appended or counted up, within the category's longest name.
#pragma once

#include <string>
#include <vector>

namespace m44::translator {

enum class CheckNamesResult { Unique, Timeout };

// `names` holds the names given so far; entries 1..count (names[0..count-1]) take part.
// On Unique, `name` is the name to give. The comparison ignores case and trailing blanks.
CheckNamesResult MakeUniqueName(std::string& name, const std::vector<std::string>& names,
                                int maxLength, int count);

}  // namespace m44::translator
