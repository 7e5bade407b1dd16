// Unique names: the published clash examples as a table.
#include "tools/translator/CheckNames.h"

#include <gtest/gtest.h>

using m44::translator::CheckNamesResult;
using m44::translator::MakeUniqueName;

TEST(CheckNames, ClashExamples) {
    struct Case {
        std::string name;
        std::vector<std::string> names;
        int max;
        std::string expected;
    } cases[] = {
        {"Office", {"office"}, 30, "Office[1]"},
        {"Office", {"office", "Office[1]"}, 30, "Office[2]"},
        {"Office[9]", {"OFFICE[9]"}, 30, "Office[10]"},
        {"Office[0007]", {"office[0007]"}, 30, "Office[8]"},
        {"Office[9999]", {"Office[9999]"}, 30, "Office[10000]"},
        {"Office[10000]", {"Office[10000]"}, 30, "Office[10000][1]"},
        {"[4]", {"[4]"}, 30, "[5]"},
        {"a[]", {"a[]"}, 30, "a[][1]"},
        {"12]", {"12]"}, 30, "12][1]"},
        {"   ", {}, 30, "[1]"},
        {"  ", {"[1]"}, 30, "[2]"},
        {std::string(30, 'x'), {std::string(30, 'X')}, 30, std::string(27, 'x') + "[1]"},
        {"Office  ", {"OFFICE"}, 30, "Office[1]"},
        {"Office  ", {"Lobby"}, 30, "Office  "},
        {"Office", {}, 30, "Office"},
        {"Office", {"", "office"}, 30, "Office[1]"},
    };
    for (auto& c : cases) {
        std::string name = c.name;
        EXPECT_EQ(MakeUniqueName(name, c.names, c.max, static_cast<int>(c.names.size())),
                  CheckNamesResult::Unique);
        EXPECT_EQ(name, c.expected) << "from \"" << c.name << "\"";
    }
}

TEST(CheckNames, OnlyTheCountedEntriesTakePart) {
    std::string name = "Office";
    EXPECT_EQ(MakeUniqueName(name, {"Lobby", "office"}, 30, 1), CheckNamesResult::Unique);
    EXPECT_EQ(name, "Office");
}

TEST(CheckNames, GivesUpAfterTheComparisonBudget) {
    // Every suffix the rule can reach is taken, so the search runs out of comparisons.
    std::vector<std::string> names(3000);
    for (int i = 0; i < 3000; ++i)
        names[static_cast<size_t>(i)] = i == 0 ? "A" : "A[" + std::to_string(i) + "]";
    std::string name = "A";
    EXPECT_EQ(MakeUniqueName(name, names, 30, 3000), CheckNamesResult::Timeout);
}
