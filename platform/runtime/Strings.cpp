// The classic runtime's string functions over UTF-8 text.
#include "platform/runtime/Strings.h"

#include <algorithm>

#include "platform/runtime/Error.h"

namespace m44 {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offset of the character with 0-based index `index`; s.size() when the text has
// no more characters.
std::size_t ByteOffset(std::string_view s, long index) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (index > 0 && i < n) {
        ++i;
        while (i < n && IsContinuation(static_cast<unsigned char>(s[i]))) ++i;
        --index;
    }
    return i;
}

// 1-based character position of the byte at `offset`.
long CharPosition(std::string_view s, std::size_t offset) {
    long pos = 1;
    for (std::size_t i = 0; i < offset && i < s.size(); ++i)
        if (!IsContinuation(static_cast<unsigned char>(s[i]))) ++pos;
    return pos;
}

// Latin-1 letters live at C3 80..C3 9E (upper) and C3 A0..C3 BE (lower); the multiply
// and divide signs at C3 97 / C3 B7 are not letters.
void FoldTo(std::string& s, bool upper) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (upper && c >= 'a' && c <= 'z') s[i] = static_cast<char>(c - 32);
            if (!upper && c >= 'A' && c <= 'Z') s[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < s.size()) {
            unsigned char d = static_cast<unsigned char>(s[i + 1]);
            if (upper && d >= 0xA0 && d <= 0xBE && d != 0xB7)
                s[i + 1] = static_cast<char>(d - 0x20);
            if (!upper && d >= 0x80 && d <= 0x9E && d != 0x97)
                s[i + 1] = static_cast<char>(d + 0x20);
            ++i;
        }
    }
}

std::string Folded(std::string_view s) {
    std::string out(s);
    FoldCaseInPlace(out);
    return out;
}

// The byte `s[i]` as FoldCaseInPlace would leave it: ASCII capitals and the second byte
// of a Latin-1 capital (after C3) become small letters. Folding keeps byte lengths, so
// two texts compare position by position without a folded copy.
unsigned char FoldedByte(std::string_view s, std::size_t i, CaseFold fold = CaseFold::Latin1) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    if (fold == CaseFold::Latin1 && i > 0 && static_cast<unsigned char>(s[i - 1]) == 0xC3 &&
        c >= 0x80 && c <= 0x9E && c != 0x97)
        return static_cast<unsigned char>(c + 0x20);
    return c;
}

// Three-way comparison of the folded texts (negative, 0, positive), as
// Folded(a).compare(Folded(b)) gives, without the copies.
int CompareFolded(std::string_view a, std::string_view b, CaseFold fold = CaseFold::Latin1) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = FoldedByte(a, i, fold), y = FoldedByte(b, i, fold);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Byte offset of `find` in `s` at or after byte `from`, by the compare method.
std::size_t FindBytes(std::string_view s, std::string_view find, std::size_t from,
                      VbCompareMethod compare) {
    if (compare == vbTextCompare) {
        std::string fs = Folded(s), ff = Folded(find);
        return fs.find(ff, from);
    }
    return s.find(find, from);
}

void RequireNonNegative(long n) {
    if (n < 0) Raise(errInvalidProcCall);
}

}  // namespace

void FoldCaseInPlace(std::string& s) { FoldTo(s, false); }

long Len(std::string_view s) {
    long n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

std::string LeftBytes(std::string_view s, std::size_t bytes) {
    if (s.size() <= bytes) return std::string(s);
    while (bytes > 0 && (static_cast<unsigned char>(s[bytes]) & 0xC0) == 0x80) --bytes;
    return std::string(s.substr(0, bytes));
}

std::string Left(std::string_view s, long length) {
    RequireNonNegative(length);
    return std::string(s.substr(0, ByteOffset(s, length)));
}

std::string Right(std::string_view s, long length) {
    RequireNonNegative(length);
    const long total = Len(s);
    if (length >= total) return std::string(s);
    return std::string(s.substr(ByteOffset(s, total - length)));
}

std::string Mid(std::string_view s, long start) {
    if (start < 1) Raise(errInvalidProcCall);
    return std::string(s.substr(ByteOffset(s, start - 1)));
}

std::string Mid(std::string_view s, long start, long length) {
    if (start < 1) Raise(errInvalidProcCall);
    RequireNonNegative(length);
    std::string_view rest = s.substr(ByteOffset(s, start - 1));
    return std::string(rest.substr(0, ByteOffset(rest, length)));
}

long InStr(long start, std::string_view s, std::string_view find, VbCompareMethod compare) {
    if (start < 1) Raise(errInvalidProcCall);
    if (s.empty() || start > Len(s)) return 0;
    if (find.empty()) return start;
    const std::size_t from = ByteOffset(s, start - 1);
    const std::size_t at = FindBytes(s, find, from, compare);
    return at == std::string_view::npos ? 0 : CharPosition(s, at);
}

long InStr(std::string_view s, std::string_view find, VbCompareMethod compare) {
    return InStr(1, s, find, compare);
}

long InStrRev(std::string_view s, std::string_view find, long start, VbCompareMethod compare) {
    if (start == 0 || start < -1) Raise(errInvalidProcCall);
    const long total = Len(s);
    if (start == -1) start = total;
    if (start > total) return 0;
    if (find.empty()) return start;
    const std::size_t endByte = ByteOffset(s, start);  // the match must end here or before
    if (find.size() > endByte) return 0;
    std::size_t at;
    if (compare == vbTextCompare) {
        std::string fs = Folded(s.substr(0, endByte)), ff = Folded(find);
        at = fs.rfind(ff);
    } else {
        at = s.substr(0, endByte).rfind(find);
    }
    return at == std::string_view::npos ? 0 : CharPosition(s, at);
}

std::string_view LTrimSet(std::string_view s, std::string_view set) {
    const std::size_t b = s.find_first_not_of(set);
    return b == std::string_view::npos ? std::string_view() : s.substr(b);
}

std::string_view RTrimSet(std::string_view s, std::string_view set) {
    const std::size_t e = s.find_last_not_of(set);
    return e == std::string_view::npos ? std::string_view() : s.substr(0, e + 1);
}

std::string_view TrimSet(std::string_view s, std::string_view set) {
    return RTrimSet(LTrimSet(s, set), set);
}

std::string LTrim(std::string_view s) { return std::string(LTrimSet(s, " ")); }

std::string RTrim(std::string_view s) { return std::string(RTrimSet(s, " ")); }

std::string Trim(std::string_view s) { return std::string(TrimSet(s, " ")); }

std::string CollapseBlanks(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : TrimSet(s, " "))
        if (c != ' ' || out.back() != ' ') out += c;
    return out;
}

std::string UCase(std::string_view s) {
    std::string out(s);
    FoldTo(out, true);
    return out;
}

std::string LCase(std::string_view s) {
    std::string out(s);
    FoldTo(out, false);
    return out;
}

std::string Replace(std::string_view expr, std::string_view find, std::string_view with, long start,
                    long count, VbCompareMethod compare) {
    if (start < 1 || count < -1) Raise(errInvalidProcCall);
    std::string_view rest = expr.substr(ByteOffset(expr, start - 1));
    if (find.empty() || count == 0) return std::string(rest);
    std::string folded, foldedFind;
    std::string_view hay = rest, needle = find;
    if (compare == vbTextCompare) {
        folded = Folded(rest);
        foldedFind = Folded(find);
        hay = folded;
        needle = foldedFind;
    }
    std::string out;
    out.reserve(rest.size());
    std::size_t pos = 0;
    long done = 0;
    while (count == -1 || done < count) {
        const std::size_t at = hay.find(needle, pos);
        if (at == std::string_view::npos) break;
        out.append(rest.substr(pos, at - pos));
        out.append(with);
        pos = at + find.size();
        ++done;
    }
    out.append(rest.substr(pos));
    return out;
}

std::vector<std::string> Split(std::string_view expr, std::string_view delimiter, long limit,
                               VbCompareMethod compare) {
    if (limit == 0 || limit < -1) {
        if (limit == 0) return {};
        Raise(errInvalidProcCall);
    }
    std::vector<std::string> parts;
    if (expr.empty()) return parts;
    if (delimiter.empty()) {
        parts.emplace_back(expr);
        return parts;
    }
    std::string folded, foldedDelim;
    std::string_view hay = expr, needle = delimiter;
    if (compare == vbTextCompare) {
        folded = Folded(expr);
        foldedDelim = Folded(delimiter);
        hay = folded;
        needle = foldedDelim;
    }
    std::size_t pos = 0;
    while (limit == -1 || static_cast<long>(parts.size()) < limit - 1) {
        const std::size_t at = hay.find(needle, pos);
        if (at == std::string_view::npos) break;
        parts.emplace_back(expr.substr(pos, at - pos));
        pos = at + delimiter.size();
    }
    parts.emplace_back(expr.substr(pos));
    return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view delimiter) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out.append(delimiter);
        out.append(parts[i]);
    }
    return out;
}

std::string Space(long n) {
    RequireNonNegative(n);
    return std::string(static_cast<std::size_t>(n), ' ');
}

std::string String(long n, char ch) {
    RequireNonNegative(n);
    return std::string(static_cast<std::size_t>(n), ch);
}

std::string String(long n, std::string_view text) {
    RequireNonNegative(n);
    if (text.empty()) Raise(errInvalidProcCall);
    std::string_view first = text.substr(0, ByteOffset(text, 1));
    std::string out;
    out.reserve(first.size() * static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) out.append(first);
    return out;
}

int StrComp(std::string_view a, std::string_view b, VbCompareMethod compare) {
    int r;
    if (compare == vbTextCompare) {
        r = CompareFolded(a, b);
    } else {
        r = a.compare(b);
    }
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool TextEquals(std::string_view a, std::string_view b, CaseFold fold) {
    return a.size() == b.size() && CompareFolded(a, b, fold) == 0;
}

int TextCompare(std::string_view a, std::string_view b, CaseFold fold) {
    return CompareFolded(a, b, fold);
}

bool TextLess(std::string_view a, std::string_view b) { return CompareFolded(a, b) < 0; }

bool TextEndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && TextEquals(s.substr(s.size() - tail.size()), tail);
}

}  // namespace m44
