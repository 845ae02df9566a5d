#include "platform/Random.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Random, IsTheFifteenBitRunTimeGenerator) {
    SeedRandom(1);
    const int expected[] = {346, 130, 10982, 1090, 11656};
    for (int e : expected) EXPECT_EQ(Rand(), e);
    SeedRandom(12345);
    EXPECT_EQ(Rand(), 15301);
    EXPECT_EQ(Rand(), 24996);
}

TEST(Random, CoversItsWholeRange) {
    SeedRandom(7);
    int lowest = RandMax, highest = 0;
    for (int i = 0; i < 1000000; ++i) {
        int r = Rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, RandMax);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, RandMax);
}

TEST(Random, SeedingFromTheSameSecondRepeatsTheDraws) {
    SetRandomClock([] { return std::time_t(1700000000); });
    SeedRandomFromClock();
    int a = Rand(), b = Rand();
    SeedRandomFromClock();
    EXPECT_EQ(Rand(), a);
    EXPECT_EQ(Rand(), b);
    SetRandomClock(nullptr);
    EXPECT_NEAR(static_cast<double>(RandomClockNow()), static_cast<double>(std::time(nullptr)), 5.0);
}
