// Keyed collection: order, case-insensitive keys, positions and the classic errors.
#include "platform/runtime/Collection.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "platform/runtime/tests/RaisesError.h"

namespace m44 {
namespace {

using testing::RaisedNumber;

std::string Contents(const Collection<std::string>& c) {
    std::string s;
    for (const std::string& item : c) s += item;
    return s;
}

TEST(Collection, KeepsOrderAndFindsKeysWithoutRegardToCase) {
    Collection<std::string> c;
    c.Add("a", "Space1");
    c.Add("b");
    c.Add("c", "Roof");
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(Contents(c), "abc");
    EXPECT_EQ(c.Item("SPACE1"), "a");
    EXPECT_EQ(c("roof"), "c");
    EXPECT_EQ(c(2), "b");
    EXPECT_TRUE(c.Exists("sPaCe1"));
    EXPECT_FALSE(c.Exists("Space2"));

    c.AddBefore("x", "X", 1);
    c.AddAfter("y", "", "space1");
    c.AddBefore("z", "", "ROOF");
    c.AddAfter("w", "", c.Count());
    EXPECT_EQ(Contents(c), "xaybzcw");

    c.Remove("Space1");
    c.Remove(1);
    EXPECT_EQ(Contents(c), "ybzcw");
    EXPECT_FALSE(c.Exists("space1"));
    c.Add("again", "SPACE1");  // a removed key may be used again
    EXPECT_EQ(c("space1"), "again");
    c.Item(1) = "Y";
    EXPECT_EQ(c(1), "Y");
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
    EXPECT_FALSE(c.Exists("roof"));
}

TEST(Collection, ErrorsAsTheClassicCollection) {
    Collection<int> c;
    c.Add(10, "Ten");
    c.Add(20, "Twenty");
    const struct {
        const char* what;
        long number;
        std::function<void()> call;
    } cases[] = {
        {"index 0", errSubscript, [&] { c.Item(0); }},
        {"index past the end", errSubscript, [&] { c.Item(3); }},
        {"negative index", errSubscript, [&] { c.Item(-1); }},
        {"lowest index", errSubscript, [&] { c.Item(std::numeric_limits<long>::min()); }},
        {"highest index", errSubscript, [&] { c.Item(std::numeric_limits<long>::max()); }},
        {"missing key", errInvalidProcCall, [&] { c.Item("Thirty"); }},
        {"empty key", errInvalidProcCall, [&] { c.Item(""); }},
        {"duplicate key in other case", errKeyAlreadyAssociated, [&] { c.Add(1, "TEN"); }},
        {"remove missing key", errInvalidProcCall, [&] { c.Remove("none"); }},
        {"remove bad index", errSubscript, [&] { c.Remove(5); }},
        {"before bad index", errSubscript, [&] { c.AddBefore(1, "", 10); }},
        {"after missing key", errInvalidProcCall, [&] { c.AddAfter(1, "", "none"); }},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(RaisedNumber(t.call), t.number);
        EXPECT_EQ(c.Count(), 2);  // a failed call changes nothing
    }
}

TEST(Collection, HoldsSharedObjects) {
    Collection<std::shared_ptr<int>> c;
    auto p = std::make_shared<int>(5);
    c.Add(p, "five");
    *c("FIVE") = 6;
    EXPECT_EQ(*p, 6);
}

}  // namespace
}  // namespace m44
