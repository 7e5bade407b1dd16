// The number patterns the program's unit boxes use, each with a value, the text the box shows
// for it and the value that text reads back as: thousands separators, decimals and signs.
#pragma once

namespace m44::controls::testing {

struct PatternCase {
    const char* pattern;
    double value;
    const char* shown;
    double readBack;
};

inline constexpr PatternCase kPatternCases[] = {
    {"#,##0", 1234, "1,234", 1234},
    {"#,##0", 1234567, "1,234,567", 1234567},
    {"#,##0", 999, "999", 999},
    {"#,##0.0", 1234.56, "1,234.6", 1234.6},
    {"#,##0.0", -12345.6, "-12,345.6", -12345.6},
    {"##0.00", 1234.5, "1234.50", 1234.5},
    {"0.00000", 0.12, "0.12000", 0.12},
    {"0.00000", 1234.5, "1234.50000", 1234.5},
};

}  // namespace m44::controls::testing
