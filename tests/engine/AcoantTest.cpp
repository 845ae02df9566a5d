#include "engine/Acoant.h"
#include "engine/Acosearch.h"
#include "platform/FloatChecks.h"
#include "platform/Random.h"

#include "AcoTestSupport.h"
#include "platform/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

namespace {

ACOSearchState StateFor(const std::string& hp, int population = 1,
                        ACOParameters p = acotest::DefaultSearchParameters()) {
    ACOSearchState s;
    s.Params = p;
    AllocateChains(s, hp, population);
    return s;
}

void SetCoord(ACOTAnt& chain, int r, double x, double y, double z) {
    double* c = chain.Coord(r);
    c[0] = x;
    c[1] = y;
    c[2] = z;
}

const int Step[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

// Every lattice point is the one before moved by its move (codes 6 to 11
// stand still), and every coordinate is the lattice point plus the residue's
// slice moves of 0.1 (as a 32-bit float) each.
void ExpectChainFollowsMoves(const ACOSearchState& s, const ACOTAnt& chain) {
    const double slice = static_cast<double>(0.1f);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(chain.Cell(0)[axis], 0);
        EXPECT_EQ(chain.Coord(0)[axis], 0.0);
    }
    for (int j = 1; j < s.ResidueCount; ++j) {
        const int move = chain.Moves[static_cast<size_t>(j - 1)];
        ASSERT_GE(move, 0);
        ASSERT_LT(move, s.Params.FoldDirectionCount);
        int dx = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const int step = move < 6 ? Step[move][axis] : 0;
            dx += std::abs(step);
            EXPECT_EQ(chain.Cell(j)[axis], chain.Cell(j - 1)[axis] + step) << "residue " << j;
        }
        EXPECT_EQ(dx, move < 6 ? 1 : 0);
        double expected[3] = {static_cast<double>(chain.Cell(j)[0]), static_cast<double>(chain.Cell(j)[1]),
                              static_cast<double>(chain.Cell(j)[2])};
        const int count = chain.Cell(j)[ACOCellSliceCount];
        ASSERT_GE(count, 0);
        ASSERT_LT(count, s.Params.NumberSlice);
        for (int k = 0; k < count; ++k) {
            const int code = chain.Cell(j)[ACOCellSliceMoves + k];
            ASSERT_GE(code, 0);
            ASSERT_LT(code, 6);
            expected[code / 2] += code % 2 == 0 ? slice : -slice;
        }
        for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(chain.Coord(j)[axis], expected[axis]) << "residue " << j;
    }
}

}  // namespace

TEST(ChainModel, PlaceChainFollowsMovesAndSliceMoves) {
    ACOSearchState s = StateFor("HHH");
    ACOTAnt& chain = s.Ants[0];
    chain.Moves = {0, 2};
    PlaceChain(s, chain);
    EXPECT_EQ(chain.Coord(1)[0], 1.0);
    EXPECT_EQ(chain.Coord(2)[0], 1.0);
    EXPECT_EQ(chain.Coord(2)[1], 1.0);
    EXPECT_EQ(chain.Coord(2)[2], 0.0);

    int* cell = chain.Cell(2);
    cell[ACOCellSliceCount] = 3;
    cell[ACOCellSliceMoves + 0] = 0;
    cell[ACOCellSliceMoves + 1] = 0;
    cell[ACOCellSliceMoves + 2] = 3;
    PlaceChain(s, chain);
    const double slice = static_cast<double>(0.1f);
    EXPECT_EQ(chain.Coord(2)[0], 1.0 + slice + slice);
    EXPECT_EQ(chain.Coord(2)[1], 1.0 - slice);
    EXPECT_EQ(chain.Coord(2)[2], 0.0);
    EXPECT_EQ(chain.Cell(2)[0], 1);  // the lattice point itself does not move
}

TEST(ChainModel, StandStillCodesShareTheLatticePointAndClash) {
    ACOParameters p = acotest::DefaultSearchParameters();
    p.FoldDirectionCount = 12;
    ACOSearchState s = StateFor("HHHH", 1, p);
    ACOTAnt& chain = s.Ants[0];
    chain.Moves = {0, 7, 2};
    PlaceChain(s, chain);
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(chain.Coord(2)[axis], chain.Coord(1)[axis]);
    // Residues 1 and 2 coincide: a clash, counted (Penalty 3) and not avoided.
    s.Params.Penalty = 3;
    EXPECT_EQ(Fitness(s, chain), 0.0f);
}

TEST(ChainModel, ReverseMoves) {
    struct Case {
        int a, b;
        bool reverse;
    };
    const Case cases[] = {{0, 1, true}, {1, 0, true}, {2, 3, true}, {3, 2, true}, {4, 5, true}, {5, 4, true},
                          {0, 2, false}, {0, 0, false}, {1, 2, false}, {6, 7, false}, {5, 6, false}, {3, 4, false}};
    for (const Case& c : cases) EXPECT_EQ(IsReverseMove(c.a, c.b), c.reverse) << c.a << "," << c.b;
}

TEST(ChainModel, EverySearchedChainFollowsItsMoves) {
    for (int directions : {6, 12}) {
        ACOParameters p = acotest::DefaultSearchParameters();
        p.FoldDirectionCount = directions;
        p.NumberSlice = 100;
        p.ResiduesDistance = 2.5f;
        const std::string hp = "HPHHPPHPHHHPPHHPHPHHPHPPHHHPHH";
        ACOSearchState colony = StateFor(hp, 6, p);
        platform::SeedRandom(77);
        AllocatePheromoneTables(colony);
        ACOInit(colony, 6);
        for (int g = 0; g < 4; ++g) {
            ACOIterate(colony);
            for (ACOTAnt& ant : colony.Ants) {
                PlaceChain(colony, ant);
                ExpectChainFollowsMoves(colony, ant);
            }
        }
        ACOSearchState ga = StateFor(hp, 6, p);
        GAInitPopulation(ga, 6);
        for (int g = 0; g < 4; ++g) {
            GAIterate(ga, 0.8f, 0.3f);
            for (const ACOTAnt& chain : ga.Ants) ExpectChainFollowsMoves(ga, chain);
        }
    }
}

TEST(ChainModel, SliceSetsKeepWithinTheirBound) {
    ACOParameters p = acotest::DefaultSearchParameters();
    p.NumberSlice = 12;
    ACOSearchState s = StateFor("HH", 1, p);
    platform::SeedRandom(5);
    for (float bound : {0.0f, 2.5f, 3.5f}) {
        for (int trial = 0; trial < 200; ++trial) {
            DrawSliceSet(s, s.Ants[0], 1, bound);
            const int* cell = s.Ants[0].Cell(1);
            int net[3] = {0, 0, 0};
            ASSERT_LT(cell[ACOCellSliceCount], 12);
            for (int k = 0; k < cell[ACOCellSliceCount]; ++k) {
                const int code = cell[ACOCellSliceMoves + k];
                net[code / 2] += code % 2 == 0 ? 1 : -1;
            }
            EXPECT_LE(std::sqrt(static_cast<double>(net[0] * net[0] + net[1] * net[1] + net[2] * net[2])), bound);
        }
    }
}

TEST(Fitness, ContactsNeedTheDistanceWindow) {
    // HPPHP with moves 0, 2, 1, 1: residues 0 and 3 are 1.0 apart.
    ACOSearchState s = StateFor("HPPHP");
    s.Ants[0].Moves = {0, 2, 1, 1};
    PlaceChain(s, s.Ants[0]);
    EXPECT_EQ(Fitness(s, s.Ants[0]), 0.0f);

    // Two H residues at 1.55, 1.8, 2.00 (bounds included) make a contact.
    ACOSearchState t = StateFor("HPHP");
    for (double d : {1.5, 1.55, 1.8, 2.0, 2.05}) {
        ACOTAnt& c = t.Ants[0];
        SetCoord(c, 1, 50, 0, 0);
        SetCoord(c, 2, d, 0, 0);
        SetCoord(c, 3, -50, 0, 0);
        const bool contact = static_cast<float>(d) >= 1.55f && static_cast<float>(d) <= 2.00f;
        EXPECT_EQ(Fitness(t, c), contact ? 1.0f : 0.0f) << d;
    }
}

TEST(Fitness, TheLastResidueIsNotScored) {
    ACOSearchState s = StateFor("HPPH");
    ACOTAnt& c = s.Ants[0];
    SetCoord(c, 1, 50, 0, 0);
    SetCoord(c, 2, 100, 0, 0);
    SetCoord(c, 3, 1.8, 0, 0);  // an H-H contact with residue 0 ...
    EXPECT_EQ(Fitness(s, c), 0.0f);
    SetCoord(c, 3, 50, 0, 0);  // ... and a clash with residue 1: neither counts
    EXPECT_EQ(Fitness(s, c), 0.0f);
}

TEST(Fitness, ClashesAreCountedAndPenalised) {
    // H at 0, 2, 4, 6, 8, 10 along x, 1.8 apart: five contacts.
    ACOSearchState s = StateFor("HPHPHPHPHPHP");
    ACOTAnt& c = s.Ants[0];
    for (int r = 0; r < 12; ++r) {
        if (r % 2 == 0)
            SetCoord(c, r, 1.8 * (r / 2), 0, 0);
        else
            SetCoord(c, r, 0, 100.0 * r, 0);
    }
    EXPECT_EQ(Fitness(s, c), 5.0f);
    SetCoord(c, 3, 0, 100.0, 0);  // residue 3 on residue 1: one clash
    EXPECT_EQ(Fitness(s, c), 2.0f);
    SetCoord(c, 7, 0, 500.0, 0);  // residue 7 on residue 5: 5 - 2 x 3 < 0
    EXPECT_EQ(Fitness(s, c), 0.0f);

    // With the distance bound, residues closer than 0.3 clash.
    s.Params.PenaltyWithBoundary = true;
    SetCoord(c, 3, 0, 300.0, 0);
    SetCoord(c, 7, 0, 700.0, 0);
    EXPECT_EQ(Fitness(s, c), 5.0f);
    SetCoord(c, 3, 0.25, 100.0, 0);
    EXPECT_EQ(Fitness(s, c), 2.0f);
}

TEST(Fitness, SquaredTermInSinglePrecision) {
    ACOParameters p = acotest::DefaultSearchParameters();
    p.SquareDistance = true;
    p.HBoundScore = 1;
    p.Distance = 0.3f;
    ACOSearchState s = StateFor("HPHP", 1, p);
    ACOTAnt& c = s.Ants[0];
    SetCoord(c, 1, 50, 0, 0);
    SetCoord(c, 2, 0, 1.6, 0);
    SetCoord(c, 3, -50, 0, 0);
    EXPECT_EQ(Fitness(s, c), 256.0f);
    s.Params.HBoundScore = 3;
    EXPECT_EQ(Fitness(s, c), 768.0f);
}

TEST(Fitness, ContactAtZeroDistanceRaisesTheDivisionError) {
    ACOParameters p = acotest::DefaultSearchParameters();
    p.SquareDistance = true;
    p.DistanceLowerBound = 0;
    ACOSearchState s = StateFor("HPHP", 1, p);
    ACOTAnt& c = s.Ants[0];
    SetCoord(c, 1, 50, 0, 0);
    SetCoord(c, 3, -50, 0, 0);  // residue 2 stays on residue 0
    try {
        Fitness(s, c);
        FAIL() << "no error";
    } catch (const platform::EMathError& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
}

TEST(ChainModel, ExtractPartCutsTheChainsCoordinates) {
    ACOSequenceState parts;
    parts.Aligner.PartSequences = {"CDE"};
    parts.Aligner.PartStarts = {1};
    parts.Aligner.PartCount = 1;
    ACOSearchState s = StateFor("HPPHP", 2);
    s.Ants[1].Moves = {0, 2, 4, 1};
    PlaceChain(s, s.Ants[1]);
    auto part = ExtractPart(s, parts, 0, 1);
    EXPECT_EQ(part->GetSequence(), "CDE");
    ASSERT_EQ(part->GetLocationCount(), 3);
    EXPECT_EQ(part->GetLocation(0)->x, 1.0);
    EXPECT_EQ(part->GetLocation(1)->y, 1.0);
    EXPECT_EQ(part->GetLocation(2)->z, 1.0);
}

namespace {

// Bit for bit, as the searches compare and sum them.
void ExpectSameFitness(const ACOSearchState& s, const ACOTAnt& chain, const std::string& what) {
    const float lookup = Fitness(s, chain);
    const float plain = FitnessPlain(s, chain);
    EXPECT_EQ(std::memcmp(&lookup, &plain, sizeof lookup), 0) << what << ": " << lookup << " against " << plain;
}

std::string DemoHP(int length) {
    std::string text, sequence;
    EXPECT_TRUE(platform::ReadTextFile(testsupport::ShippedWorkdir() + "/Demo/input.txt", text));
    std::istringstream(text) >> sequence;
    ACOSequenceState classes;
    InitHPTable(classes);
    std::string target;
    while (static_cast<int>(target.size()) < length) target += sequence;
    return TranslateToHP(classes, target.substr(0, static_cast<size_t>(length)));
}

}  // namespace

TEST(FitnessLookup, EqualsThePlainFormOnTheSearchesChains) {
    // The chains both searches make on demo targets, under parameter sets
    // that change which pairs count: the defaults, the squared-distance
    // score, clashes by a boundary, twelve directions (residues stacked on
    // one point), far-reaching slices, contacts from distance 0, a reach
    // too long for lookups, and bounds that are not numbers.
    struct Case {
        const char* name;
        void (*adjust)(ACOParameters&);
    };
    const Case cases[] = {
        {"defaults", [](ACOParameters&) {}},
        {"squared", [](ACOParameters& p) { p.SquareDistance = true; }},
        {"boundary", [](ACOParameters& p) { p.PenaltyWithBoundary = true; }},
        {"wide boundary", [](ACOParameters& p) { p.PenaltyWithBoundary = true; p.PenaltyBoundary = 1.2f; }},
        {"twelve directions", [](ACOParameters& p) { p.FoldDirectionCount = 12; }},
        {"far slices", [](ACOParameters& p) { p.NumberSlice = 100; p.ResiduesDistance = 10.0f; }},
        {"from zero", [](ACOParameters& p) { p.DistanceLowerBound = 0.0f; }},
        {"long reach", [](ACOParameters& p) { p.DistanceUpperBound = 9.0f; }},
        {"upper NaN", [](ACOParameters& p) { p.DistanceUpperBound = std::nanf(""); }},
        {"boundary NaN", [](ACOParameters& p) { p.PenaltyWithBoundary = true; p.PenaltyBoundary = std::nanf(""); }},
    };
    for (const Case& c : cases)
        for (int length : {3, 120}) {
            ACOParameters p = acotest::DefaultSearchParameters();
            c.adjust(p);
            const std::string hp = DemoHP(length);
            platform::SeedRandom(31);
            ACOSearchState colony = StateFor(hp, 20, p);
            AllocatePheromoneTables(colony);
            ACOInit(colony, 20);
            for (int g = 0; g < 3; ++g) {
                ACOIterate(colony);
                for (const ACOTAnt& ant : colony.Ants)
                    ExpectSameFitness(colony, ant, std::string(c.name) + " colony " + std::to_string(length));
            }
            ACOSearchState genetic = StateFor(hp, 20, p);
            GAInitPopulation(genetic, 20);
            for (int g = 0; g < 3; ++g) {
                GAIterate(genetic, 0.8f, 0.3f);
                for (const ACOTAnt& chain : genetic.Ants)
                    ExpectSameFitness(genetic, chain, std::string(c.name) + " genetic " + std::to_string(length));
            }
        }
}

TEST(FitnessLookup, EqualsThePlainFormOnPlacedChains) {
    // Chains laid out by hand: a rod too long for the grid's rows that folds
    // back along itself at the end, points at negative coordinates, residues
    // far off their lattice points, coordinates beyond any grid, and pairs
    // exactly at the bounds.
    ACOParameters p = acotest::DefaultSearchParameters();
    p.SquareDistance = true;
    const std::string hp = DemoHP(300);
    ACOSearchState s = StateFor(hp, 1, p);
    ACOTAnt& c = s.Ants[0];
    for (int r = 0; r < 300; ++r) SetCoord(c, r, r < 200 ? -r : -400 + r + 0.05 * (r % 3), r < 200 ? 0.0 : 1.8, 0.0);
    ExpectSameFitness(s, c, "rod folded back");
    for (int r = 0; r < 300; ++r) SetCoord(c, r, -(r % 7) * 0.93, -(r / 7) * 1.1, (r % 5) * 0.49);
    ExpectSameFitness(s, c, "off the points");
    s.Params.PenaltyWithBoundary = true;
    ExpectSameFitness(s, c, "off the points, boundary");
    SetCoord(c, 150, 1e9, -1e9, 0.0);
    ExpectSameFitness(s, c, "one residue far away");
    SetCoord(c, 150, 0.0, 0.0, 0.0);
    SetCoord(c, 298, 0.0, 0.0, -1e9);  // the last scored residue, past the pairs read two at a time
    ExpectSameFitness(s, c, "the last residue far away");
    SetCoord(c, 298, 0.0, 0.0, 0.0);
    SetCoord(c, 77, std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0);
    ExpectSameFitness(s, c, "a coordinate that is not a number");
    for (int r = 0; r < 300; ++r) SetCoord(c, r, (r % 2) * 1.55, (r / 2) * 3.0, 0.0);
    ExpectSameFitness(s, c, "at the lower bound");
    for (int r = 0; r < 300; ++r) SetCoord(c, r, (r % 2) * 2.0, (r / 2) * 3.0, 0.0);
    ExpectSameFitness(s, c, "at the upper bound");
}

TEST(FitnessLookup, ContactAtZeroDistanceRaisesTheSameError) {
    ACOParameters p = acotest::DefaultSearchParameters();
    p.SquareDistance = true;
    p.DistanceLowerBound = 0;
    const std::string hp = DemoHP(40);
    ACOSearchState s = StateFor(hp, 1, p);
    ACOTAnt& c = s.Ants[0];
    for (int r = 0; r < 40; ++r) SetCoord(c, r, r % 4, r / 4, 0.0);  // pairs of H at 0 apart follow
    for (int r = 20; r < 40; ++r) SetCoord(c, r, (r - 20) % 4, (r - 20) / 4, 0.0);
    std::string lookup, plain;
    try {
        Fitness(s, c);
    } catch (const platform::EMathError& e) {
        lookup = e.what();
    }
    try {
        FitnessPlain(s, c);
    } catch (const platform::EMathError& e) {
        plain = e.what();
    }
    EXPECT_EQ(lookup, "Floating point division by zero");
    EXPECT_EQ(lookup, plain);
}
