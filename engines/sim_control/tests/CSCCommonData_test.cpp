// The common-data record: creation, Populate order, Clear, CopyConstruct direction and errors.
#include "engines/sim_control/CSCCommonData.h"

#include <gtest/gtest.h>

#include <vector>

namespace m44::simcontrol {
namespace {

struct Recorder {
    std::vector<ErrorEventArgs> seen;
    explicit Recorder(CSCCommonData& c) {
        c.OnError.Connect([this](const ErrorEventArgs& e) { seen.push_back(e); });
    }
};

void Fill(CSCCommonData& c, long month = 7) {
    c.Populate("a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q",
               "r", "s", "t", true, month, 15);
}

std::vector<std::string> Texts(const CSCCommonData& c) {
    std::vector<std::string> v;
#define M44_T(N) v.push_back(c.N());
    M44_SC_COMMON_TEXTS(M44_T)
#undef M44_T
    return v;
}

TEST(CSCCommonData, NewRecordIsEmpty) {
    CSCCommonData c;
    for (const auto& s : Texts(c)) EXPECT_EQ(s, "");
    EXPECT_FALSE(c.ForPeakHour());
    EXPECT_EQ(c.Month(), 0);
    EXPECT_EQ(c.Hour(), 0);
}

TEST(CSCCommonData, PopulateStoresEachParameterInItsPlaceAndClearRestores) {
    CSCCommonData c;
    Fill(c);
    const std::vector<std::string> expect = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j",
                                             "k", "l", "m", "n", "o", "p", "q", "r", "s", "t"};
    EXPECT_EQ(Texts(c), expect);
    EXPECT_EQ(c.SimWeatherFileName(), "q");
    EXPECT_TRUE(c.ForPeakHour());
    EXPECT_EQ(c.Month(), 7);
    EXPECT_EQ(c.Hour(), 15);
    c.Clear();
    for (const auto& s : Texts(c)) EXPECT_EQ(s, "");
    EXPECT_EQ(c.Month(), 0);
}

TEST(CSCCommonData, CopyConstructWritesIntoTheArgumentOnly) {
    CSCCommonData a, b;
    Fill(a);
    a.CopyConstruct(&b);
    EXPECT_EQ(Texts(b), Texts(a));
    EXPECT_EQ(b.Month(), 7);
    EXPECT_EQ(b.Hour(), 15);
    EXPECT_TRUE(b.ForPeakHour());
    b.SetWorkPath("changed");
    EXPECT_EQ(a.WorkPath(), "r");
}

TEST(CSCCommonData, FailuresAreEventsWithTheMethodText) {
    CSCCommonData c;
    Recorder r(c);
    c.SetMonth(-1);
    EXPECT_EQ(c.Month(), -1);
    c.SetMonth(40000);
    EXPECT_EQ(c.Month(), -1);
    c.CopyConstruct(nullptr);
    c.SetMonth(3);
    c.SetHour(4);
    Fill(c, 70000);
    EXPECT_EQ(c.IndexDBName(), "a");
    EXPECT_EQ(c.Month(), 3);
    EXPECT_EQ(c.Hour(), 4);
    ASSERT_EQ(r.seen.size(), 3u);
    EXPECT_EQ(r.seen[0].Method, "Month [PropertyLet]");
    EXPECT_EQ(r.seen[0].Library, "QZT42SCM");
    EXPECT_EQ(r.seen[0].ClassName, "CSCCommonData");
    EXPECT_EQ(r.seen[1].Method, "CopyConstruct()");
    EXPECT_EQ(r.seen[2].Method, "Populate()");
}

}  // namespace
}  // namespace m44::simcontrol
