// Windows-style wildcard matching of file names.
#include "platform/win/Wildcard.h"

namespace m44::win {
namespace {

char Upper(char c) noexcept { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool Match(std::string_view n, std::string_view p) noexcept {
    size_t i = 0;
    size_t j = 0;
    // Position to retry from after the last `*`: pattern index after it, name index.
    size_t starP = std::string_view::npos;
    size_t starN = 0;
    while (i < n.size() || j < p.size()) {
        if (j < p.size()) {
            char pc = p[j];
            if (pc == '*') {
                starP = ++j;
                starN = i;
                continue;
            }
            if (pc == '?') {
                if (i == n.size() || n[i] == '.') {
                    // Nothing left of this part of the name: the `?` matches nothing.
                    ++j;
                    continue;
                }
                ++i;
                ++j;
                continue;
            }
            if (i < n.size() && Upper(n[i]) == Upper(pc)) {
                ++i;
                ++j;
                continue;
            }
        }
        if (starP != std::string_view::npos && starN < n.size()) {
            // Let the last `*` swallow one more character and try again.
            ++starN;
            i = starN;
            j = starP;
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace

bool MatchesWildcard(std::string_view name, std::string_view pattern) noexcept {
    if (Match(name, pattern)) return true;
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos) {
        return Match(name, pattern.substr(0, pattern.size() - 2));
    }
    if (!pattern.empty() && pattern.back() == '.' && name.find('.') == std::string_view::npos) {
        return Match(name, pattern.substr(0, pattern.size() - 1));  // "*." : no extension
    }
    return false;
}

bool HasWildcard(std::string_view text) noexcept {
    return text.find_first_of("*?") != std::string_view::npos;
}

}  // namespace m44::win
