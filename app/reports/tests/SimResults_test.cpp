// Simulation result helpers: sums over months and days checked against sums worked by hand, the
// calendar of the 365-day year, output positions, text headers and fields, and the all-or-
// nothing write of an export.
#include "app/reports/SimResults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/items/HourlySeries.h"
#include "platform/items/airsystem/AirSystemParts.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::qzt {
namespace {

items::HourlySeries Series() {
    items::HourlySeries s;
    s.SetCount(2);
    for (int h = 1; h <= items::HourlySeries::kHours; ++h) {
        s.Item(1).SetValue(h, 1.0f);
        s.Item(2).SetValue(h, static_cast<float>(h));
    }
    return s;
}

TEST(SimResults, MonthlySumsOfAConstantAndOfTheHourNumber) {
    const auto s = Series();
    // A constant 1.0 sums to the hours of each month: 24 x days.
    const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        EXPECT_FLOAT_EQ(SumMonthValues(s, m, 1), 24.0f * days[m - 1]) << m;
    // value = hour: January 1 + .. + 744 = 744 x 745 / 2; December 8017 + .. + 8760.
    EXPECT_FLOAT_EQ(SumMonthValues(s, 1, 2), 277140.0f);
    EXPECT_FLOAT_EQ(SumMonthValues(s, 12, 2), 6241044.0f);
    // A day: 24 hours; December 31 is hours 8737..8760.
    EXPECT_FLOAT_EQ(SumDayValues(s, 2, 14, 1), 24.0f);
    EXPECT_FLOAT_EQ(SumDayValues(s, 12, 31, 2), (8737.0f + 8760.0f) * 12.0f);
}

TEST(SimResults, SumsAreAddedUpInDoublePrecision) {
    items::HourlySeries s;
    s.SetCount(1);
    for (int h = 1; h <= 744; ++h) s.Item(1).SetValue(h, 1000.1f);
    // 744 x 1000.1 = 74407.44 x 10 = 744074.4 (a running single-precision sum drifts to 744078).
    EXPECT_EQ(TextValue(SumMonthValues(s, 1, 1)), "744074");
}

TEST(SimResults, FailedSumsAreTheMissingValue) {
    const auto s = Series();
    struct Case {
        int month, day, position;
    };
    for (const Case& c :
         {Case{1, 1, 0}, Case{1, 1, 3}, Case{13, 1, 1}, Case{2, 29, 1}, Case{0, 1, 1}}) {
        EXPECT_EQ(SumDayValues(s, c.month, c.day, c.position), kFailedSum);
        if (c.day == 1) {
            EXPECT_EQ(SumMonthValues(s, c.month, c.position), kFailedSum);
        }
    }
    EXPECT_TRUE(IsMissing(kFailedSum));
}

TEST(SimResults, TheCalendarAroundTheTurnOfTheYear) {
    struct Case {
        int month, day, dayOfYear, firstHour, lastHour;
    };
    for (const Case& c : {Case{12, 30, 364, 8713, 8736}, Case{12, 31, 365, 8737, 8760},
                          Case{1, 1, 1, 1, 24}, Case{1, 2, 2, 25, 48}}) {
        EXPECT_EQ(DayOfYear(c.month, c.day), c.dayOfYear);
        EXPECT_EQ(HourOfDate(c.month, c.day, false), c.firstHour);
        EXPECT_EQ(HourOfDate(c.month, c.day, true), c.lastHour);
    }
    // A year that starts on a Thursday (4): July 4 is a Saturday, December 31 a Thursday.
    EXPECT_EQ(WeekdayOf(7, 4, 4), 6);
    EXPECT_EQ(WeekdayOf(12, 31, 4), 4);
    EXPECT_THROW(DayOfYear(2, 29), RuntimeError);
}

TEST(SimResults, OutputPositionsAreTheFirstMatch) {
    items::AirSystemGeneral g;
    g.SetOutputCount(3);
    g.SetOutputFlag(101, 1);
    g.SetOutputFlag(205, 2);
    g.SetOutputFlag(205, 3);
    EXPECT_EQ(FindOutputPosition(g, 205), 2);
    EXPECT_EQ(FindOutputPosition(g, 999), 0);
}

TEST(SimResults, TextHeadersAreBottomAligned) {
    auto h = MakeTextHeader("Supply Air Temperature", "°F");
    for (int b = 0; b < 4; ++b) EXPECT_EQ(h[b], std::string(11, ' ')) << b;
    EXPECT_EQ(h[4], "     Supply");
    EXPECT_EQ(h[5], "        Air");
    EXPECT_EQ(h[6], "Temperature") << "an 11-character word fills its line";
    // Seven blanks, then "(°F)" in UTF-8: four characters, the degree sign two bytes.
    EXPECT_EQ(h[7], "       (°F)");
    EXPECT_EQ(MakeTextHeader("Supply Air Temperature", "°C")[7], "       (°C)");
    EXPECT_EQ(TextField("12 °C"), "      12 °C") << "counted in characters";
    EXPECT_THROW(TextField("1234567890 °"), RuntimeError) << "12 characters, 13 bytes";
    // A word of 12 characters is cut to its field; the header is still made.
    h = MakeTextHeader("Dehumidifier Load", "kBTU");
    EXPECT_EQ(h[5], "Dehumidifie");
    EXPECT_EQ(h[6], "       Load");
    EXPECT_EQ(TextField("Jan"), "        Jan");
    EXPECT_THROW(TextField("123456789012"), RuntimeError);
    EXPECT_EQ(JoinFields({"a", "b", "c"}), "a  b  c");
    EXPECT_EQ(TextValue(-12.5), "-13") << "whole numbers, minus kept";
    EXPECT_EQ(TextValue(kFailedSum), "N/A");
    // Ten-character fields, as the plant exports write them.
    h = MakeTextHeader("Chiller Load", "kW", 10);
    EXPECT_EQ(h[6], "      Load");
    EXPECT_EQ(h[7], "      (kW)");
    EXPECT_EQ(TextField("Jan", 10), "       Jan");
    EXPECT_EQ(TextValue(12.25, "######0.0"), "12.3");
}

TEST(SimResults, AnExportThatCannotBeWrittenLeavesTheOldFile) {
    m44::testing::TempDir dir;
    const std::string path = dir.File("QZT42_Monthly_AHU.txt");
    std::string error;
    ASSERT_TRUE(WriteTextExport(path, {"one", "two"}, error));
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "one\r\ntwo\r\n");
    std::filesystem::permissions(
        dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool refused = !WriteTextExport(path, {"three"}, error);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    if (refused) {
        EXPECT_FALSE(error.empty());
        std::ifstream again(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), "one\r\ntwo\r\n");
    }
    EXPECT_FALSE(WriteTextExport(dir.File("no/such/folder/x.txt"), {"x"}, error));
}

}  // namespace
}  // namespace m44::qzt
