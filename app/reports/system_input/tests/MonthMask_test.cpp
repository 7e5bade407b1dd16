// The month text of availability patterns: letters for months on, "* " for months off.
#include <gtest/gtest.h>

#include "app/reports/system_input/InputReport.h"

namespace m44::qzt::testing {

TEST(FormatMonthMask, LettersForMonthsOnAndMarkersForMonthsOff) {
    auto months = [](std::initializer_list<int> on) {
        std::vector<bool> f(12, false);
        for (int m : on) f[static_cast<std::size_t>(m - 1)] = true;
        return f;
    };
    struct Case {
        std::vector<bool> flags;
        std::string text;
    } cases[] = {
        {std::vector<bool>(12, true), "JFMAMJJASOND"},
        {months({1, 2, 3, 4, 5, 6}), "JFMAMJ* * * * * * "},
        {months({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), "JFMAMJJASON* "},
        {months({1}), "J* * * * * * * * * * * "},
        {months({}), "Off all year"},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatMonthMask(c.flags), c.text);
}

}  // namespace m44::qzt::testing
