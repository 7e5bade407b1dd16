// Error object: default texts, trapping and resuming.
#include "platform/runtime/Error.h"

#include <gtest/gtest.h>

namespace m44 {
namespace {

TEST(RuntimeError, DefaultDescriptionWhenNoneGiven) {
    RuntimeError e(errOverflow);
    EXPECT_EQ(e.Number(), 6);
    EXPECT_EQ(e.Description(), "Overflow");
    EXPECT_STREQ(e.what(), "Overflow");
    RuntimeError own(errSubscript, "Zone 31 of 30", "Airsimo.CSimEngine");
    EXPECT_EQ(own.Description(), "Zone 31 of 30");
    EXPECT_EQ(own.Source(), "Airsimo.CSimEngine");
}

TEST(RuntimeError, ResumeNextRecordsAndContinues) {
    ErrObject err;
    int reached = 0;
    EXPECT_FALSE(ResumeNext(err, [] { Raise(errFileNotFound); }));
    EXPECT_EQ(err.Number, errFileNotFound);
    EXPECT_TRUE(ResumeNext(err, [&] { ++reached; }));
    EXPECT_EQ(reached, 1);
    // A successful statement leaves the earlier error in place, as the classic Err does.
    EXPECT_EQ(err.Number, errFileNotFound);
    err.Clear();
    EXPECT_FALSE(err);
}

TEST(RuntimeError, TrapHandsTheErrorToTheHandler) {
    auto r = Trap([]() -> int { Raise(errDivByZero); },
                  [](const ErrObject& e) { return static_cast<int>(e.Number); });
    EXPECT_EQ(r, 11);
    EXPECT_EQ(Trap([] { return 4; }, [](const ErrObject&) { return -1; }), 4);
    // Other exception types are faults of the program, not runtime errors.
    EXPECT_THROW(
        Trap([]() -> int { throw std::logic_error("bug"); }, [](const ErrObject&) { return 0; }),
        std::logic_error);
}

}  // namespace
}  // namespace m44
