// Skip-table byte search: the forward search for landmarks and the backward search for
// the line end before a position.
#include "drawing/ByteSearch.h"

namespace m44::drawing {

SkipTable BuildSkipTable(std::string_view pattern) {
    SkipTable table;
    const auto m = static_cast<std::int16_t>(pattern.size());
    table.fill(m);
    for (std::size_t j = 1; j <= pattern.size(); ++j)
        table[static_cast<unsigned char>(pattern[j - 1])] =
            static_cast<std::int16_t>(m - static_cast<std::int16_t>(j));
    return table;
}

long ByteBuffer::FindBytes(std::string_view pattern, const SkipTable& table, long start,
                           long limit) const {
    const long m = static_cast<long>(pattern.size());
    if (m == 0 || start < 1) return 0;
    if (limit > Length()) limit = Length();
    long i = start + m - 1;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
    while (i <= limit) {
        const int t = table[data[i - 1]];
        if (t != 0) {
            i += t;
            continue;
        }
        long k = 0;
        while (k < m - 1 && data[i - m + k] == static_cast<unsigned char>(pattern[k])) ++k;
        if (k == m - 1) return i - m + 1;
        ++i;
    }
    return 0;
}

long ByteBuffer::FindBytesBack(long start) const {
    // Backward table for CR LF: 2 for every byte, -1 for CR (step onto its LF), 0 for LF.
    long i = start - 1;
    if (i > Length()) i = Length();
    while (i >= 1) {
        const unsigned char b = At(i);
        if (b == '\r') {
            // A CR moves the window one byte forward onto its LF; a bare CR has none, and
            // stepping back past it keeps the search finite.
            if (At(i + 1) == '\n') return i;
            i -= 1;
        } else if (b == '\n') {
            if (i >= 2 && At(i - 1) == '\r') return i - 1;
            i -= 1;
        } else {
            i -= 2;
        }
    }
    return 0;
}

}  // namespace m44::drawing
