// CSV reading: quoting rules, line ends, blank lines and the unterminated-quote error; the
// numbers of table cells.
#include "platform/runtime/Csv.h"

#include <gtest/gtest.h>

#include "platform/runtime/Error.h"

namespace m44 {
namespace {

TEST(Csv, QuotingAndLineEnds) {
    struct Case {
        const char* text;
        CsvRows expected;
    } cases[] = {
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"a\rb\r", {{"a"}, {"b"}}},
        {"\"x,y\",\"say \"\"hi\"\"\"\n", {{"x,y", "say \"hi\""}}},
        {"\"two\nlines\",z\n", {{"two\nlines", "z"}}},
        {"a,,\n", {{"a", "", ""}}},
        {"\"\"\n", {{""}}},
        {"a\n\n\nb\n", {{"a"}, {"b"}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseCsv(c.text), c.expected) << c.text;
}

TEST(Csv, UnterminatedQuoteNamesItsLine) {
    try {
        ParseCsv("a,b\nc,\"open\nmore\n");
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errInvalidProcCall);
        EXPECT_NE(e.Description().find("line 2"), std::string::npos) << e.Description();
    }
    try {
        ReadCsvFile("/nonexistent/table.csv");
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errFileNotFound);
    }
}

TEST(Csv, CellNumbersAreWholeCellsOrAnErrorNamingThePlace) {
    const CsvPlace where{"Languages.csv", 3, "FontSize"};
    struct Case {
        const char* cell;
        double value;  // when error is 0
        long error;
    } cases[] = {
        {"8.25", 8.25, 0},           {" -12 ", -12.0, 0},           {"+1.5e3", 1500.0, 0},
        {"", 0, errTypeMismatch},    {"12abc", 0, errTypeMismatch}, {"1,5", 0, errTypeMismatch},
        {"nan", 0, errTypeMismatch}, {"1e999", 0, errOverflow},
    };
    for (const Case& c : cases) {
        if (c.error == 0) {
            EXPECT_DOUBLE_EQ(CsvNumber(c.cell, where), c.value) << c.cell;
            continue;
        }
        try {
            CsvNumber(c.cell, where);
            ADD_FAILURE() << c.cell << " was read";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), c.error) << c.cell;
            EXPECT_NE(e.Description().find("Languages.csv line 3, column FontSize"),
                      std::string::npos)
                << e.Description();
        }
    }
}

TEST(Csv, WrittenRowsReadBackCellForCell) {
    const std::vector<std::string> cells = {"plain", "a,b",        "say \"hi\"",
                                            "",      "two\nlines", "O'Hare"};
    const std::string line = CsvLine(cells);
    EXPECT_EQ(line, "plain,\"a,b\",\"say \"\"hi\"\"\",,\"two\nlines\",O'Hare");
    const CsvRows back = ParseCsv(line + "\n");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], cells);
}

TEST(Csv, CellLongsStopAtTheLongRange) {
    const CsvPlace where{"t.csv", 2, "n"};
    EXPECT_EQ(CsvLong("2147483647", where), 2147483647);
    EXPECT_EQ(CsvLong("-2147483648", where), -2147483647 - 1);
    for (const char* cell : {"2147483648", "-2147483649", "1099511627776"}) {
        try {
            CsvLong(cell, where);
            ADD_FAILURE() << cell << " was read";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), errOverflow) << cell;
        }
    }
    try {
        CsvLong("2.5", where);
        ADD_FAILURE() << "2.5 was read as a whole number";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errTypeMismatch);
    }
}

}  // namespace
}  // namespace m44
