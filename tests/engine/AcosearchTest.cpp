#include "engine/Acosearch.h"
#include "platform/FloatChecks.h"
#include "platform/Random.h"

#include "AcoTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

ACOSearchState Colony(const std::string& hp, int ants, const ACOParameters& p = acotest::DefaultSearchParameters()) {
    ACOSearchState s;
    s.Params = p;
    AllocateChains(s, hp, ants);
    AllocatePheromoneTables(s);
    ACOInit(s, ants);
    return s;
}

void SetColumn(ACOSearchState& s, int k, const std::vector<float>& values) {
    for (int d = 0; d < s.Params.FoldDirectionCount; ++d)
        s.Pheromone(d, k) = d < static_cast<int>(values.size()) ? values[static_cast<size_t>(d)] : 0.0f;
}

void ExpectNoReversal(const ACOSearchState& s) {
    for (const ACOTAnt& ant : s.Ants)
        for (size_t k = 1; k < ant.Moves.size(); ++k)
            EXPECT_FALSE(IsReverseMove(ant.Moves[k], ant.Moves[k - 1])) << "bond " << k;
}

}  // namespace

TEST(Roulette, DrawsByShareOfPheromone) {
    ACOSearchState s = Colony("HPPH", 1);
    SetColumn(s, 1, {1, 1, 2, 0, 0, 0});
    std::set<int> seen;
    for (unsigned seed = 1; seed < 400; ++seed) {
        platform::SeedRandom(seed);
        const int r = platform::Rand() % 100;
        platform::SeedRandom(seed);
        const int move = RouletteMove(s, 1);
        const int expected = r < 25 ? 0 : r < 50 ? 1 : 2;
        EXPECT_EQ(move, expected) << "r = " << r;
        seen.insert(r);
    }
    EXPECT_TRUE(seen.count(24) && seen.count(25) && seen.count(49) && seen.count(50) && seen.count(99));

    SetColumn(s, 2, {0, 0, 0, 0, 5, 0});
    for (unsigned seed = 1; seed < 50; ++seed) {
        platform::SeedRandom(seed);
        EXPECT_EQ(RouletteMove(s, 2), 4);
    }
}

TEST(Roulette, EmptyColumnIsAnInvalidOperation) {
    ACOSearchState s = Colony("HPPH", 1);
    SetColumn(s, 0, {0, 0, 0, 0, 0, 0});
    try {
        RouletteMove(s, 0);
        FAIL() << "no error";
    } catch (const platform::EMathError& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
}

TEST(Roulette, ReversingMoveIsRedrawnAndTheRedrawIsBounded) {
    ACOSearchState s = Colony("HPPHPPH", 1);
    // An ordinary column: the result is the first non-reversing draw.
    for (unsigned seed = 1; seed < 100; ++seed) {
        platform::SeedRandom(seed);
        int expected;
        do expected = RouletteMove(s, 3);
        while (IsReverseMove(expected, 0));
        platform::SeedRandom(seed);
        EXPECT_EQ(ChooseMove(s, 3, 0), expected);
    }
    // All pheromone on the reverse of the move before: the draws alone would
    // never end.
    SetColumn(s, 3, {0, 7, 0, 0, 0, 0});
    std::set<int> chosen;
    for (unsigned seed = 1; seed < 40; ++seed) {
        platform::SeedRandom(seed);
        const int move = ChooseMove(s, 3, 0);
        EXPECT_FALSE(IsReverseMove(move, 0));
        EXPECT_GE(move, 0);
        EXPECT_LT(move, 6);
        chosen.insert(move);
    }
    EXPECT_GT(chosen.size(), 1u);  // uniform among the other five
    SetColumn(s, 3, {0, 1e30f, 0, 1e-30f, 0, 0});
    platform::SeedRandom(3);
    EXPECT_EQ(ChooseMove(s, 3, 0), 3);  // by pheromone among the others
}

TEST(Colony, AntsNeverReverseTheirMoveBefore) {
    for (int directions : {6, 12}) {
        ACOParameters p = acotest::DefaultSearchParameters();
        p.FoldDirectionCount = directions;
        platform::SeedRandom(11);
        ACOSearchState s = Colony("HHPPHHPHPHHPPHPHHHPPHPHPHHPH", 10, p);
        ExpectNoReversal(s);
        std::set<int> codes;
        for (int g = 0; g < 6; ++g) {
            ACOIterate(s);
            ExpectNoReversal(s);
            for (const ACOTAnt& ant : s.Ants) codes.insert(ant.Moves.begin(), ant.Moves.end());
        }
        EXPECT_LE(*codes.rbegin(), directions - 1);
    }
}

// Five residues HPPHP without slice moves: only residues 3 and 0 can touch,
// and they do exactly when residue 3 sits at (1, 1, 1), sqrt(3) from the
// origin. The ants' moves are set by hand in each generation.
TEST(Colony, PheromoneAndDepositAfterTwoGenerations) {
    ACOParameters p = acotest::DefaultSearchParameters();
    p.NumberSlice = 1;
    p.PheromoneInitial = 1.0f;
    p.PheromoneIncreaseRate = 0.5f;
    p.PheromoneDecreaseRate = 0.5f;
    p.PheromoneLowerBound = 0.6f;
    platform::SeedRandom(2024);
    ACOSearchState s = Colony("HPPHP", 3, p);

    s.Ants[0].Moves = {0, 2, 4, 0};  // contact: fitness 1
    s.Ants[1].Moves = {0, 0, 0, 0};  // fitness 0
    s.Ants[2].Moves = {0, 2, 4, 1};  // contact: fitness 1; B = 2
    EXPECT_EQ(ACOIterate(s), 1);
    EXPECT_EQ(s.BestIndex, 0);
    std::vector<std::vector<float>> deposit = {{0.5f, 0, 0, 0.25f}, {0, 0, 0, 0.25f}, {0, 0.5f, 0, 0},
                                               {0, 0, 0, 0},        {0, 0, 0.5f, 0}, {0, 0, 0, 0}};
    std::vector<std::vector<float>> pheromone = {{2.0f, 0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, 0.5f, 0.75f},
                                                 {0.5f, 1.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f},
                                                 {0.5f, 0.5f, 1.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}};
    for (int d = 0; d < 6; ++d)
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(s.Deposit(d, k), deposit[d][k]) << d << "," << k;
            EXPECT_EQ(s.Pheromone(d, k), pheromone[d][k]) << d << "," << k;
        }
    ExpectNoReversal(s);

    s.Ants[0].Moves = {0, 0, 0, 0};  // fitness 0
    s.Ants[1].Moves = {0, 2, 4, 0};  // fitness 1; B = 1
    s.Ants[2].Moves = {0, 2, 1, 1};  // fitness 0
    EXPECT_EQ(ACOIterate(s), 1);
    EXPECT_EQ(s.BestIndex, 1);
    deposit = {{1.0f, 0, 0, 0.75f}, {0, 0, 0, 0.25f}, {0, 1.0f, 0, 0},
               {0, 0, 0, 0},        {0, 0, 1.0f, 0}, {0, 0, 0, 0}};
    pheromone = {{4.0f, 0.5f, 0.5f, 2.0f}, {0.5f, 0.5f, 0.5f, 0.625f}, {0.5f, 2.75f, 0.5f, 0.5f},
                 {0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 1.75f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}};
    for (int d = 0; d < 6; ++d)
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(s.Deposit(d, k), deposit[d][k]) << d << "," << k;
            EXPECT_EQ(s.Pheromone(d, k), pheromone[d][k]) << d << "," << k;
        }
}

TEST(Colony, GenerationWithoutShareSkipsTheDepositAndGoesOn) {
    ACOParameters p = acotest::DefaultSearchParameters();
    p.PheromoneLowerBound = 0.5f;
    p.PheromoneDecreaseRate = 0.99f;
    platform::SeedRandom(9);
    ACOSearchState s = Colony("PPPPPP", 4, p);  // no H: every fitness is 0
    s.Pheromone(0, 0) = 0.5f;
    s.Pheromone(2, 0) = 0.6f;
    EXPECT_EQ(ACOIterate(s), 0);
    EXPECT_EQ(s.BestIndex, 0);
    for (float d : s.DepositTable) EXPECT_EQ(d, 0.0f);
    EXPECT_EQ(s.Pheromone(0, 0), 0.5f);
    EXPECT_EQ(s.Pheromone(2, 0), 0.6f * 0.99f);
    EXPECT_EQ(s.Pheromone(1, 1), 0.99f);
    EXPECT_EQ(ACOIterate(s), 0);
}

TEST(Colony, GenerationResultIsTheTruncatedBestFitness) {
    ACOParameters p = acotest::DefaultSearchParameters();
    p.SquareDistance = true;  // lets the fitness take fractions
    platform::SeedRandom(4);
    ACOSearchState colony = Colony("HHHHHHHHHHHH", 8, p);
    bool scored = false;
    for (int g = 0; g < 10; ++g) {
        const int best = ACOIterate(colony);
        float top = 0;
        for (const ACOTAnt& ant : colony.Ants) top = std::max(top, ant.Fitness);
        EXPECT_EQ(best, static_cast<int>(top));
        if (best > 0) {
            scored = true;
            EXPECT_GE(colony.Ants[static_cast<size_t>(colony.BestIndex)].Fitness, static_cast<float>(best));
        }
    }
    EXPECT_TRUE(scored);
}

TEST(Genetic, CrossoverSwapsMovesAndTheFirstTenSliceMoves) {
    ACOSearchState s;
    s.Params = acotest::DefaultSearchParameters();
    s.Params.NumberSlice = 13;  // cells that hold twelve slice moves, two past the swapped ten
    AllocateChains(s, "HPHPHPHP", 2);
    ACOTAnt* c = s.ChildChains;
    ASSERT_EQ(c[0].CellStride, ACOCellSliceMoves + 12);
    for (int n = 0; n < 2; ++n) {
        for (int m = 0; m < 7; ++m) c[n].Moves[static_cast<size_t>(m)] = n == 0 ? 0 : 2;
        for (int r = 0; r < 8; ++r) {
            int* cell = c[n].Cell(r);
            cell[ACOCellSliceCount] = 12 + n;
            for (int k = 0; k < 12; ++k) cell[ACOCellSliceMoves + k] = n == 0 ? 4 : 5;
        }
    }
    GACrossover(s, 3, 3);
    EXPECT_EQ(c[0].Moves[3], 0);
    GACrossover(s, 2, 5);
    for (int m = 0; m < 7; ++m) {
        const bool swapped = m >= 2 && m < 5;
        EXPECT_EQ(c[0].Moves[static_cast<size_t>(m)], swapped ? 2 : 0) << m;
        EXPECT_EQ(c[0].Cell(m)[ACOCellSliceCount], swapped ? 13 : 12) << m;
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(c[0].Cell(m)[ACOCellSliceMoves + k], swapped && k < 10 ? 5 : 4) << m << "," << k;
    }
}

TEST(Genetic, WithoutCrossoverAndMutationTheBetterParentTakesBothSlots) {
    ACOSearchState s;
    s.Params = acotest::DefaultSearchParameters();
    s.Params.NumberSlice = 1;
    AllocateChains(s, "HPPHP", 4);
    platform::SeedRandom(8);
    GAInitPopulation(s, 4);
    s.Ants[0].Moves = {0, 0, 0, 0};  // fitness 0
    s.Ants[1].Moves = {0, 2, 4, 0};  // fitness 1
    s.Ants[2].Moves = {0, 2, 4, 1};  // fitness 1
    s.Ants[3].Moves = {2, 2, 2, 2};  // fitness 0
    s.BestFitness = -1;
    GAIterate(s, 0.0f, 0.0f);
    EXPECT_EQ(s.Ants[0].Moves, (std::vector<int>{0, 2, 4, 0}));
    EXPECT_EQ(s.Ants[1].Moves, (std::vector<int>{0, 2, 4, 0}));
    EXPECT_EQ(s.Ants[2].Moves, (std::vector<int>{0, 2, 4, 1}));  // kept: slot 3 was worse
    EXPECT_EQ(s.Ants[3].Moves, (std::vector<int>{0, 2, 4, 1}));
    EXPECT_EQ(s.BestFitness, 1);
    EXPECT_EQ(s.BestIndex, 1);
}

TEST(Genetic, BestFitnessNeverDecreases) {
    ACOParameters p = acotest::DefaultSearchParameters();
    p.SquareDistance = true;
    ACOSearchState s;
    s.Params = p;
    AllocateChains(s, "HHPHHPPHHHPHPHHPPHHPHHHPHPHHPH", 10);
    platform::SeedRandom(123);
    GAInitPopulation(s, 10);
    s.BestFitness = -1;
    int previous = -1;
    bool rose = false;
    for (int g = 0; g < 40; ++g) {
        GAIterate(s, 0.8f, 0.05f);
        EXPECT_GE(s.BestFitness, previous);
        rose = rose || s.BestFitness > previous;
        previous = s.BestFitness;
        EXPECT_GE(s.BestIndex, 0);
        EXPECT_LT(s.BestIndex, 10);
    }
    EXPECT_TRUE(rose);
    EXPECT_GT(s.BestFitness, 0);
}

TEST(Genetic, SliceBoundFollowsNumberSlice) {
    ACOSearchState s;
    s.Params = acotest::DefaultSearchParameters();
    s.Params.NumberSlice = 5;
    EXPECT_EQ(GASliceBound(s), 0.0f);
    s.Params.NumberSlice = 25;
    EXPECT_EQ(GASliceBound(s), 5.0f);
}

TEST(SearchFitness, SeededSearchesEqualThePlainForm) {
    // Both searches from one seed with the lookup fitness and with the plain
    // form: the same chains, fitness and best in every generation.
    auto expectSame = [](const ACOSearchState& a, const ACOSearchState& b, const std::string& what) {
        ASSERT_EQ(a.Ants.size(), b.Ants.size());
        for (size_t i = 0; i < a.Ants.size(); ++i) {
            ASSERT_EQ(a.Ants[i].Moves, b.Ants[i].Moves) << what << " chain " << i;
            ASSERT_EQ(a.Ants[i].Cells, b.Ants[i].Cells) << what << " chain " << i;
            ASSERT_EQ(a.Ants[i].Coords, b.Ants[i].Coords) << what << " chain " << i;
            ASSERT_EQ(a.Ants[i].Fitness, b.Ants[i].Fitness) << what << " chain " << i;
        }
        EXPECT_EQ(a.BestIndex, b.BestIndex) << what;
        EXPECT_EQ(a.BestFitness, b.BestFitness) << what;
    };
    const std::string hp = "HPHHPPHHHPHPPHHPHHHPPHPHHPHPHHHPPPHHPHHPHPPHHHPHPHHPPHPHHHPHHPPHPHHPHHHPPHPH";
    for (bool squared : {false, true}) {
        ACOParameters p = acotest::DefaultSearchParameters();
        p.SquareDistance = squared;
        p.PenaltyWithBoundary = squared;
        ACOSearchState lookup, plain;
        for (ACOSearchState* s : {&lookup, &plain}) {
            s->Params = p;
            s->Params.PlainFitness = s == &plain;
            platform::SeedRandom(5);
            AllocateChains(*s, hp, 30);
            AllocatePheromoneTables(*s);
            ACOInit(*s, 30);
        }
        for (int g = 0; g < 8; ++g) {
            platform::SeedRandom(100 + g);
            const int best = ACOIterate(lookup);
            platform::SeedRandom(100 + g);
            EXPECT_EQ(ACOIterate(plain), best);
            expectSame(lookup, plain, "colony generation " + std::to_string(g));
            EXPECT_EQ(lookup.PheromoneTable, plain.PheromoneTable);
        }
        for (ACOSearchState* s : {&lookup, &plain}) {
            platform::SeedRandom(9);
            AllocateChains(*s, hp, 30);
            GAInitPopulation(*s, 30);
        }
        for (int g = 0; g < 8; ++g) {
            platform::SeedRandom(200 + g);
            GAIterate(lookup, 0.8f, 0.2f);
            platform::SeedRandom(200 + g);
            GAIterate(plain, 0.8f, 0.2f);
            expectSame(lookup, plain, "genetic generation " + std::to_string(g));
        }
    }
}
