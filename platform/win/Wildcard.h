// Windows-style wildcard matching of file names ("*.DAT", "QZT42A??.*"), without regard
// to case, as the folder listings of the system match them.
#pragma once

#include <string_view>

namespace m44::win {

// True when `name` (one file name, no folder) matches `pattern`.
// - `*` matches any run of characters, periods included;
// - `?` matches one character, or nothing where the name has ended or reached a period
//   (so "QZT42A??.DAT" matches QZT42A7.DAT, as the Windows listing does);
// - a pattern ending in ".*" also matches a name without extension ("*.*" matches all);
// - a pattern ending in "." matches names without extension ("*." matches README);
// - letters A to Z match without regard to case; other bytes match exactly.
bool MatchesWildcard(std::string_view name, std::string_view pattern) noexcept;

// True when the text holds a wildcard character.
bool HasWildcard(std::string_view text) noexcept;

}  // namespace m44::win
