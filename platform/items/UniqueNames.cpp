// The unique-name rule: "[n]" appended, or an existing "[n]" of up to four digits counted up.
#include "platform/items/UniqueNames.h"

#include "platform/runtime/Strings.h"

namespace m44::items {

namespace {
// Bounds the search of MakeUniqueName so that a list full of variants cannot hang the run.
constexpr long kMaxComparisons = 1500000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string NextUniqueName(const std::string& name, int maxLength) {
    const std::string s = RTrim(name);
    const long len = static_cast<long>(s.size());
    std::string suffix = "[1]";
    long cut = len + 1;  // 1-based position of the first character not kept
    if (len >= 3 && s.back() == ']') {
        std::string digits;
        bool found = false;
        long bracket = 0;
        for (long pos = len - 1; pos >= 1; --pos) {  // 1-based, from the second-last
            const char c = s[static_cast<size_t>(pos - 1)];
            if (c == '[') {
                found = true;
                bracket = pos;
                break;
            }
            if (!IsDigit(c)) break;
            digits.insert(digits.begin(), c);
            if (pos < len - 4 || pos == 1) break;
        }
        if (found && !digits.empty()) {
            long value = std::stol(digits) + 1;
            if (value < 1) value = 1;
            suffix = "[" + std::to_string(value) + "]";
            cut = bracket;
        }
    }
    if (static_cast<long>(suffix.size()) > maxLength) return name;
    std::string base = s.substr(0, static_cast<size_t>(cut - 1));
    const long room = static_cast<long>(maxLength) - static_cast<long>(suffix.size());
    // Cut within the room, but never inside a character.
    if (static_cast<long>(base.size()) > room) base = LeftBytes(base, static_cast<size_t>(room));
    return base + suffix;
}

CheckNamesResult MakeUniqueName(std::string& name, const std::vector<std::string>& names,
                                int maxLength, int count) {
    if (RTrim(name).empty()) name = "[1]";
    long comparisons = 0;
    int j = 0;
    for (;;) {
        ++j;
        if (++comparisons > kMaxComparisons) return CheckNamesResult::Timeout;
        if (j > count) return CheckNamesResult::Unique;
        const std::string other =
            static_cast<size_t>(j) <= names.size() ? names[static_cast<size_t>(j - 1)] : "";
        if (UCase(RTrim(name)) != UCase(RTrim(other))) continue;
        const std::string next = NextUniqueName(name, maxLength);
        if (next == name) return CheckNamesResult::Timeout;
        name = next;
        j = 0;
    }
}

}  // namespace m44::items
