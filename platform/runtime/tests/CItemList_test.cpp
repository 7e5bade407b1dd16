// The ordered item list: numbers and texts, positions from 1, duplicates removed in order.
#include "platform/runtime/CItemList.h"

#include <gtest/gtest.h>

#include "platform/runtime/Error.h"

using m44::CItemList;

TEST(CItemList, NumbersAndTextsByPosition) {
    CItemList l;
    l.Add(7);
    l.Add(
        std::string("Office\xC2\xB6"
                    "12"));
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(l.FirstIndex(), 1);
    EXPECT_EQ(l.LastIndex(), 2);
    EXPECT_EQ(l.Item(1), 7);
    EXPECT_EQ(l.Text(1), "7");
    EXPECT_EQ(l.Text(2),
              "Office\xC2\xB6"
              "12");
    for (long bad : {0L, 3L}) {
        try {
            (void)l.Text(bad);
            ADD_FAILURE() << bad;
        } catch (const m44::RuntimeError& e) {
            EXPECT_EQ(e.Number(), m44::errSubscript);
        }
    }
    try {
        (void)l.Item(2);
        ADD_FAILURE();
    } catch (const m44::RuntimeError& e) {
        EXPECT_EQ(e.Number(), m44::errTypeMismatch);
    }
}

TEST(CItemList, RemoveDuplicatesKeepsFirstOccurrences) {
    CItemList l;
    for (long v : {41, 40, 41, 40, 39}) l.Add(v);
    l.Add(std::string("41"));  // a text is not the number
    l.RemoveDuplicates();
    ASSERT_EQ(l.Count(), 4);
    EXPECT_EQ(l.Item(1), 41);
    EXPECT_EQ(l.Item(2), 40);
    EXPECT_EQ(l.Item(3), 39);
    EXPECT_EQ(l.Text(4), "41");
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
}
