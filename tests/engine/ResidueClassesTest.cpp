#include "engine/Acosequence.h"
#include "engine/Fold.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

TEST(ResidueClasses, Translation) {
    struct Case {
        std::string sequence;
        std::string hp;
    };
    const Case cases[] = {
        {"ACDEFGHIKLMNPQRSTVWY", "HHPPHHPHPHHPHPPPPHHH"},
        {"acd", "HHP"},
        {"MkV", "HPH"},
        {"NH", "PP"},
        {"AB", ""},
        {"xA", ""},
        {"ACDEz", ""},
        {"JOU", ""},
        {"A-C", "H-H"},
        {"A1", "H1"},
        {"A C", "H H"},
        {"1-*\n", "1-*\n"},
        {"", ""},
        {std::string("A\xC3\x89"), std::string("H\xC3\x89")},
    };
    TFold fold;
    ACOSequenceState state;
    InitHPTable(state);
    for (const Case& c : cases) {
        EXPECT_EQ(fold.TranslateToHP(c.sequence), c.hp) << c.sequence;
        EXPECT_EQ(TranslateToHP(state, c.sequence), c.hp) << c.sequence;
    }
}

TEST(ResidueClasses, FoldersBuiltInOneSecondDrawTheSameNumbers) {
    platform::SetRandomClock([] { return std::time_t(1234567); });
    TFold first;
    int a = platform::Rand(), b = platform::Rand();
    TFold second;
    EXPECT_EQ(platform::Rand(), a);
    EXPECT_EQ(platform::Rand(), b);

    // The sliced-lattice table seeds twice, from the clock each time.
    int calls = 0;
    platform::SetRandomClock([&calls] {
        ++calls;
        return std::time_t(1234567);
    });
    ACOSequenceState state;
    InitHPTable(state);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(platform::Rand(), a);
    platform::SetRandomClock(nullptr);
}
