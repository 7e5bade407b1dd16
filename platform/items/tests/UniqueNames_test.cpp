// Next name variants: bracketed suffixes within the name width, and "no variant" when the
// suffix itself does not fit.
#include "platform/items/UniqueNames.h"

#include <gtest/gtest.h>

using m44::items::NextUniqueName;

TEST(NextUniqueName, Variants) {
    struct Case {
        std::string name;
        int width;
        std::string expected;
    } cases[] = {
        {"Office", 30, "Office[1]"},
        {"Office   ", 30, "Office[1]"},
        {"Office[1]", 30, "Office[2]"},
        {"Office[9]", 30, "Office[10]"},
        {"Office[10000]", 30, "Office[10000][1]"},
        {"ABCDEFGHIJ", 10, "ABCDEFG[1]"},
        {"ABCDEFG[9]", 10, "ABCDEF[10]"},
        {"Office", 3, "[1]"},
        {"Office", 2, "Office"},  // no variant fits: the name comes back as it was
        // The width counts bytes; a character that does not fit whole is left out whole.
        {"Caf\xC3\xA9 \xC5\x92uvre", 10, "Caf\xC3\xA9 [1]"},
        {"Caf\xC3\xA9\xC3\xA9", 7, "Caf[1]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextUniqueName(c.name, c.width), c.expected) << c.name << " in " << c.width;
}

TEST(NextUniqueName, WhenNoVariantFitsTheSearchStops) {
    std::string name = "AB";
    EXPECT_EQ(m44::items::MakeUniqueName(name, {"ab"}, 2, 1),
              m44::items::CheckNamesResult::Timeout);
}
