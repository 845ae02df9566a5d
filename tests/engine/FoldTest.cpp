#include "engine/Fold.h"

#include "RunDigest.h"

#include "engine/Database.h"
#include "engine/Prediction.h"

#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <tuple>
#include <sstream>
#include <vector>

using testsupport::TempDir;
using testsupport::WorkingDirectory;

namespace {

// The demo target (1TRN chain A) and its secondary structure.
struct Target {
    std::string sequence;
    std::string sse;
};

Target DemoTarget() {
    std::string text;
    EXPECT_TRUE(platform::ReadTextFile(testsupport::ShippedWorkdir() + "/Demo/input.txt", text));
    std::istringstream in(text);
    Target t;
    in >> t.sequence >> t.sse;
    return t;
}

// The fitness of a chain computed from its points, pair by pair as the
// folder's rules read: helix pairs 4 and 8 apart, strand pairs closer than
// their sequence distance, hydrophobic contacts and collisions. Residues past
// the end of sse or labels are coil.
int FitnessFromPoints(const std::vector<TFoldPoint>& p, const std::string& hp, const std::string& sse,
                      const std::string& labels) {
    auto sseAt = [&](size_t i) { return i < sse.size() ? sse[i] : '-'; };
    auto labelAt = [&](size_t i) { return i < labels.size() ? labels[i] : '0'; };
    int fitness = 1000, collisions = 0, d0 = 0;
    bool helix = false;
    for (size_t k = 1; k < p.size(); ++k)
        for (size_t j = 0; j < k; ++j) {
            const int D = std::abs(p[j].x - p[k].x) + std::abs(p[j].y - p[k].y) + std::abs(p[j].z - p[k].z);
            const int apart = static_cast<int>(k - j);
            const bool same = labelAt(j) == labelAt(k);
            if (labelAt(k) == '0') helix = false;
            if (same && sseAt(k) == 'H') {
                if (apart == 4 && !helix) {
                    d0 = D <= 2 ? 4 : D;
                    helix = true;
                } else if (apart == 4) {
                    fitness -= 10 * std::abs(D - d0);
                } else if (apart == 8) {
                    fitness -= 10 * std::abs(D - 2 * d0);
                }
            } else if (same && sseAt(k) == 'E' && D < apart) {
                fitness -= 10 * (apart - D);
            }
            if (apart > 1 && hp[j] == 'H' && hp[k] == 'H' && D == 2) fitness += (same && sseAt(k) == 'E') ? -1 : 1;
            if (D == 0) ++collisions;
        }
    return fitness - 3 * collisions;
}

int Recomputed(const TGene& gene) {
    // The points must be those of the directions.
    const int move[6][3] = {{0, -2, 0}, {0, 2, 0}, {-2, 0, 0}, {2, 0, 0}, {0, 0, -2}, {0, 0, 2}};
    for (size_t i = 1; i < gene.points.size(); ++i) {
        const int d = gene.directions[i - 1];
        const TFoldPoint& a = gene.points[i - 1];
        const TFoldPoint& b = gene.points[i];
        if (b.x - a.x != move[d][0] || b.y - a.y != move[d][1] || b.z - a.z != move[d][2]) return -99999;
    }
    return FitnessFromPoints(gene.points, gene.hp, gene.sse, gene.labels);
}

// Consecutive points lie exactly 2 apart along one axis, point 0 at the origin.
::testing::AssertionResult IsLatticeChain(const std::vector<TFoldPoint>& points) {
    if (!points.empty() && (points[0].x != 0 || points[0].y != 0 || points[0].z != 0))
        return ::testing::AssertionFailure() << "point 0 is not the origin";
    for (size_t i = 1; i < points.size(); ++i) {
        const int dx = std::abs(points[i].x - points[i - 1].x);
        const int dy = std::abs(points[i].y - points[i - 1].y);
        const int dz = std::abs(points[i].z - points[i - 1].z);
        const bool oneAxis = (dx == 2 && dy == 0 && dz == 0) || (dx == 0 && dy == 2 && dz == 0) ||
                             (dx == 0 && dy == 0 && dz == 2);
        if (!oneAxis) return ::testing::AssertionFailure() << "points " << i - 1 << " and " << i;
    }
    return ::testing::AssertionSuccess();
}

void ExpectSoundPopulation(TFold& fold) {
    ASSERT_EQ(static_cast<int>(fold.population.size()), fold.populationSize);
    for (size_t g = 0; g < fold.population.size(); ++g) {
        TGene& gene = *fold.population[g];
        ASSERT_TRUE(gene.evaluated) << g;
        ASSERT_TRUE(IsLatticeChain(gene.points)) << "gene " << g;
        ASSERT_EQ(Recomputed(gene), gene.fitness) << "gene " << g;
        if (g > 0) {
            ASSERT_GE(fold.population[g - 1]->fitness, gene.fitness) << "order at " << g;
        }
    }
}

// The fittest fold read back from the protein: its directions, then its fitness.
int FitnessOfProtein(const TProtein& protein, const TFold& fold) {
    std::vector<int> directions;
    for (int i = 1; i < protein.GetLocationCount(); ++i) {
        const TLocation& a = *protein.GetLocation(i - 1);
        const TLocation& b = *protein.GetLocation(i);
        const int dx = static_cast<int>(b.x - a.x), dy = static_cast<int>(b.y - a.y), dz = static_cast<int>(b.z - a.z);
        directions.push_back(dy == -2 ? 0 : dy == 2 ? 1 : dx == -2 ? 2 : dx == 2 ? 3 : dz == -2 ? 4 : 5);
    }
    TGene gene(fold.hp, directions.data(), fold.sse, fold.labels);
    return gene.GetFitness();
}

}  // namespace

TEST(Fold, PointMoves) {
    const int expected[7][3] = {{0, -2, 0}, {0, 2, 0}, {-2, 0, 0}, {2, 0, 0}, {0, 0, -2}, {0, 0, 2}, {0, 0, 0}};
    for (int d = 0; d < 7; ++d) {
        TFoldPoint from;
        from.x = 10;
        TFoldPoint p;
        p.Set(d, from);
        EXPECT_EQ(p.x - 10, expected[d][0]) << d;
        EXPECT_EQ(p.y, expected[d][1]) << d;
        EXPECT_EQ(p.z, expected[d][2]) << d;
    }
}

TEST(Fold, WorkedFitnessExamples) {
    struct Case {
        const char* hp;
        std::vector<int> directions;
        const char* sse;
        const char* labels;
        int collisions;
        int fitness;
    };
    const Case cases[] = {
        {"HHHHH", {3, 3, 3, 3}, "-----", "00000", 0, 1000},  // straight: no contact
        {"PPP", {3, 2}, "---", "000", 1, 997},               // out and back
        {"HPPH", {3, 1, 2}, "----", "0000", 0, 1001},       // one contact
        {"HPPH", {3, 1, 2}, "EEEE", "aaaa", 0, 989},        // contact inside a strand, too close
        {"PPP", {3, 2}, "EEE", "aaa", 1, 977},              // strand folded back
        // Helix: the first i, i+4 pair sets d0 (2 or less counts as 4) free
        // of charge; the next one is held to it: 10 * |0 - 4|.
        {"PPPPPP", {3, 1, 2, 0, 3}, "HHHHHH", "aaaaaa", 2, 954},
        // Residues past the end of sse and labels count as coil.
        {"PPPPPP", {3, 1, 2, 0, 3}, "HH", "HH", 2, 994},
    };
    for (const Case& c : cases) {
        TGene gene(c.hp, c.directions.data(), c.sse, c.labels);
        EXPECT_EQ(gene.GetFitness(), c.fitness) << c.hp << " " << c.sse;
        EXPECT_EQ(gene.collisions, c.collisions) << c.hp << " " << c.sse;
        EXPECT_TRUE(IsLatticeChain(gene.points));
    }
    TGene straight("HHHHH", std::vector<int>{3, 3, 3, 3}.data(), "-----", "00000");
    straight.GetFitness();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(straight.points[i].x, 2 * i);
}

TEST(Fold, FitnessOfRandomChainsWithElements) {
    // Runs of helix, strand and coil, element strings of every length, and
    // stray residues outside every element, against the pairwise rules.
    platform::SeedRandom(8);
    const char kinds[] = {'H', 'E', '-'};
    for (int round = 0; round < 1000; ++round) {
        const int len = 2 + platform::Rand() % 40;
        std::string hp, sse, labels;
        char letter = 'a';
        while (static_cast<int>(sse.size()) < len) {
            const char kind = kinds[platform::Rand() % 3];
            const int run = 1 + platform::Rand() % 12;
            letter = letter == 'z' ? 'a' : static_cast<char>(letter + 1);
            for (int i = 0; i < run && static_cast<int>(sse.size()) < len; ++i) {
                hp += platform::Rand() % 2 ? 'H' : 'P';
                sse += kind;
                labels += (kind == '-' || platform::Rand() % 10 == 0) ? '0' : letter;
            }
        }
        const size_t cut = static_cast<size_t>(platform::Rand() % (len + 1));
        if (round % 3 == 0) sse.resize(cut);
        if (round % 5 == 0) labels.resize(cut);
        TGene gene(hp, sse, labels);
        const int fitness = gene.GetFitness();
        ASSERT_EQ(fitness, Recomputed(gene)) << hp << " " << sse << " " << labels;
    }
}

TEST(Fold, GenerationsKeepTheirInvariants) {
    TempDir dir;
    WorkingDirectory cwd(dir.Path());
    const Target target = DemoTarget();
    const std::string sequence = target.sequence.substr(140, 40);  // holds a helix and strands
    const std::string sse = target.sse.substr(140, 40);
    const std::string labels = ElementLabels(sse);

    TFold fold;
    platform::SeedRandom(20240607);
    const std::string hp = fold.TranslateToHP(sequence);
    ASSERT_TRUE(fold.Initialize(hp.c_str(), 500, 0.8f, 0.05f, sse.c_str(), labels.c_str()));
    ExpectSoundPopulation(fold);
    int best = fold.population[0]->fitness;
    for (int g = 1; g <= 5; ++g) {
        std::set<std::vector<int>> elite = {fold.population[0]->directions, fold.population[1]->directions};
        fold.Evolve(1);
        EXPECT_EQ(fold.generation, g);
        ExpectSoundPopulation(fold);
        // The two fittest pass on unchanged, so the best never gets worse.
        int passedOn = 0;
        for (const auto& gene : fold.population) passedOn += elite.count(gene->directions) ? 1 : 0;
        EXPECT_GE(passedOn, 2);
        EXPECT_GE(fold.population[0]->fitness, best);
        best = fold.population[0]->fitness;
    }
    std::unique_ptr<TProtein> protein(fold.ToProtein(sequence));
    ASSERT_EQ(protein->GetLocationCount(), 40);
    EXPECT_EQ(protein->GetSequence(), sequence);
    EXPECT_EQ(FitnessOfProtein(*protein, fold), best);
}

TEST(Fold, SameSeedSameFold) {
    TempDir dir;
    WorkingDirectory cwd(dir.Path());
    std::vector<int> first;
    for (int run = 0; run < 2; ++run) {
        TFold fold;
        platform::SeedRandom(7);
        ASSERT_TRUE(fold.Initialize("HPHPPHHPHHPPHPHHPH", 40, 0.9f, 0.2f, "HH", "HH"));
        fold.Evolve(3);
        if (run == 0)
            first = fold.population[0]->directions;
        else
            EXPECT_EQ(fold.population[0]->directions, first);
    }
}

TEST(Fold, LogLines) {
    TempDir dir;
    WorkingDirectory cwd(dir.Path());
    TFold fold;
    EXPECT_FALSE(fold.Initialize("XH", 500, 0.8f, 0.1f, "HH", "HH"));
    EXPECT_FALSE(platform::FileExists("debug.txt"));

    platform::SeedRandom(1);
    ASSERT_TRUE(fold.Initialize("HPPHH", 20, 0.8f, 0.1f, "EEC", "aa0"));
    fold.DumpBest();
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::ReadLines("debug.txt", lines));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "  subSSE: EEC ");
    EXPECT_EQ(lines[1], "  ========================");
    EXPECT_EQ(lines[2], "    0    0    0");
    const TFoldPoint& last = fold.population[0]->points[4];
    char expected[64];
    std::snprintf(expected, sizeof expected, "  %3d  %3d  %3d", last.x, last.y, last.z);
    EXPECT_EQ(lines[6], expected);
    EXPECT_EQ(lines[7], "");
}

TEST(Fold, InitializeChecksOnlyTheFirstCharacter) {
    TempDir dir;
    WorkingDirectory cwd(dir.Path());
    TFold fold;
    platform::SeedRandom(3);
    ASSERT_TRUE(fold.Initialize("HPPH", 10, 0.8f, 0.1f, "HH", "HH"));
    EXPECT_FALSE(fold.Initialize("-HPH", 10, 0.8f, 0.1f, "HH", "HH"));
    EXPECT_EQ(fold.hp, "HPPH");  // the failed call changed nothing
    EXPECT_TRUE(fold.Initialize("PH?H", 10, 0.8f, 0.1f, "HH", "HH"));
    EXPECT_FALSE(fold.Initialize("HPPH", 1, 0.8f, 0.1f, "HH", "HH"));  // no room for the two fittest
    EXPECT_EQ(fold.hp, "PH?H");
}

TEST(Fold, ZeroRatesOnlySelect) {
    TempDir dir;
    WorkingDirectory cwd(dir.Path());
    TFold fold;
    platform::SeedRandom(11);
    ASSERT_TRUE(fold.Initialize("HPHHPPHPHHPHPPHH", 30, 0.0f, 0.0f, "HH", "HH"));
    std::set<std::vector<int>> parents;
    for (const auto& gene : fold.population) parents.insert(gene->directions);
    fold.Evolve(1);
    for (const auto& gene : fold.population) EXPECT_EQ(parents.count(gene->directions), 1u);
}

TEST(Fold, RatesAreClampedAndOneStaysLegal) {
    TempDir dir;
    WorkingDirectory cwd(dir.Path());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float given;
        float kept;
    };
    for (const Case c : {Case{1.0f, 1.0f}, Case{7.5f, 1.0f}, Case{-0.5f, 0.0f}, Case{nan, 0.0f}}) {
        TFold fold;
        platform::SeedRandom(5);
        ASSERT_TRUE(fold.Initialize("HPHHPPHPHH", 6, c.given, c.given, "HH", "HH"));
        EXPECT_EQ(fold.crossoverRate, c.kept);
        EXPECT_EQ(fold.mutationRate, c.kept);
        fold.Evolve(1);  // a rate above 1 would mutate forever
        ExpectSoundPopulation(fold);
    }
}

TEST(Fold, PenalisedPartsStillSelectInsideThePopulation) {
    TempDir dir;
    WorkingDirectory cwd(dir.Path());
    // A long all-helix part: every gene scores far below zero.
    const std::string hp(80, 'P'), sse(80, 'H'), labels(80, 'a');
    TFold fold;
    platform::SeedRandom(99);
    ASSERT_TRUE(fold.Initialize(hp.c_str(), 40, 0.8f, 0.1f, sse.c_str(), labels.c_str()));
    long long total = 0;
    for (const auto& gene : fold.population) total += gene->fitness + 1;
    ASSERT_LE(total, 0);
    const int before = fold.population[0]->fitness;
    fold.Evolve(4);
    ExpectSoundPopulation(fold);
    EXPECT_GE(fold.population[0]->fitness, before);
}

TEST(Fold, OneResidueAndFailedFoldsEndClearly) {
    TempDir dir;
    WorkingDirectory cwd(dir.Path());
    {
        TFold fold;
        platform::SeedRandom(2);
        ASSERT_TRUE(fold.Initialize("H", 10, 1.0f, 1.0f, "H", "a"));
        fold.Evolve(3);
        ExpectSoundPopulation(fold);
        std::unique_ptr<TProtein> protein(fold.ToProtein("A"));
        ASSERT_EQ(protein->GetLocationCount(), 1);
        EXPECT_EQ(protein->GetLocation(0)->x, 0.0f);
        EXPECT_EQ(fold.population[0]->fitness, 1000);
    }
    {
        std::string logBefore, logAfter;
        platform::ReadTextFile("debug.txt", logBefore);
        TFold fold;  // never initialised
        fold.Evolve(2);
        fold.DumpBest();
        platform::ReadTextFile("debug.txt", logAfter);
        EXPECT_EQ(logAfter, logBefore);
        std::unique_ptr<TProtein> protein(fold.ToProtein("ACD"));
        EXPECT_EQ(protein->GetSequence(), "");
        EXPECT_EQ(protein->GetLocationCount(), 0);
    }
    {
        TFold fold;
        ASSERT_TRUE(fold.Initialize("", 4, 0.8f, 0.1f, "", ""));
        fold.Evolve(1);
        std::unique_ptr<TProtein> protein(fold.ToProtein("A"));  // no point for the letter
        EXPECT_EQ(protein->GetLocationCount(), 0);
        EXPECT_EQ(protein->GetSequence(), "");
    }
}

TEST(Fold, EvolveZeroKeepsTheInitialPopulation) {
    TempDir dir;
    WorkingDirectory cwd(dir.Path());
    TFold fold;
    platform::SeedRandom(4);
    ASSERT_TRUE(fold.Initialize("HPPHPH", 10, 0.8f, 0.1f, "HH", "HH"));
    const std::vector<int> best = fold.population[0]->directions;
    fold.Evolve(0);
    fold.Evolve(-3);
    EXPECT_EQ(fold.generation, 0);
    EXPECT_EQ(fold.population[0]->directions, best);
}

namespace {

// Directions of the chain kinds the lookup must score as the plain form
// does: random walks (they collide), self-avoiding walks, a staircase that
// runs off into a box too wide for the grid and then wanders, and walks
// with directions that leave the point unmoved.
enum class Walk { Random, SelfAvoiding, StaircaseThenRandom, WithUnmoved };

std::vector<int> MakeWalk(Walk kind, int len) {
    const int n = std::max(len - 1, 0);
    std::vector<int> directions(static_cast<size_t>(n));
    std::set<std::tuple<int, int, int>> visited = {{0, 0, 0}};
    TFoldPoint at;
    for (int i = 0; i < n; ++i) {
        int d = platform::Rand() % 6;
        if (kind == Walk::StaircaseThenRandom && i < 2 * n / 3) d = (i % 3 == 0) ? 3 : (i % 3 == 1) ? 1 : 5;
        if (kind == Walk::WithUnmoved && platform::Rand() % 8 == 0) d = platform::Rand() % 2 ? 6 : -1;
        if (kind == Walk::SelfAvoiding) {
            for (int tries = 0; tries < 30; ++tries) {
                TFoldPoint next;
                next.Set(d, at);
                if (!visited.count({next.x, next.y, next.z})) break;
                d = platform::Rand() % 6;
            }
        }
        directions[static_cast<size_t>(i)] = d;
        at.Set(d, at);
        visited.insert({at.x, at.y, at.z});
    }
    return directions;
}

void ExpectSameEvaluation(const TGene& lookup, const TGene& plain, const std::string& what) {
    EXPECT_EQ(lookup.fitness, plain.fitness) << what;
    EXPECT_EQ(lookup.collisions, plain.collisions) << what;
    ASSERT_EQ(lookup.points.size(), plain.points.size()) << what;
    for (size_t i = 0; i < plain.points.size(); ++i) {
        ASSERT_EQ(lookup.points[i].x, plain.points[i].x) << what << " point " << i;
        ASSERT_EQ(lookup.points[i].y, plain.points[i].y) << what << " point " << i;
        ASSERT_EQ(lookup.points[i].z, plain.points[i].z) << what << " point " << i;
    }
}

void ExpectSamePopulations(const TFold& lookup, const TFold& plain, const std::string& what) {
    ASSERT_EQ(lookup.population.size(), plain.population.size()) << what;
    for (size_t g = 0; g < plain.population.size(); ++g) {
        ASSERT_EQ(lookup.population[g]->directions, plain.population[g]->directions) << what << " gene " << g;
        ExpectSameEvaluation(*lookup.population[g], *plain.population[g], what + " gene " + std::to_string(g));
    }
}

}  // namespace

TEST(FoldFitness, LookupEqualsThePlainFormOnChains) {
    const Target target = DemoTarget();
    TFold classes;
    std::string sequence, sse;
    while (sequence.size() < 800) {
        sequence += target.sequence;
        sse += target.sse;
    }
    const std::string hp = classes.TranslateToHP(sequence);
    // Secondary structures: none (the road's "HH"), the demo's, one long
    // strand, elements enough for the labels to wrap round, strand residues
    // labelled '0', and a string shorter than the chain.
    std::string wrapped, unlabelled;
    for (int i = 0; i < 800; ++i) wrapped += "EEEEHHHHHC"[i % 10];
    for (int i = 0; i < 800; ++i) unlabelled += i % 7 == 0 ? '0' : 'a';
    struct Structure {
        std::string sse, labels;
    };
    const std::vector<Structure> structures = {{"HH", "HH"},
                                               {sse, ElementLabels(sse)},
                                               {std::string(800, 'E'), ElementLabels(std::string(800, 'E'))},
                                               {wrapped, ElementLabels(wrapped)},
                                               {std::string(800, 'E'), unlabelled},
                                               {sse.substr(0, 30), ElementLabels(sse.substr(0, 30))}};
    platform::SeedRandom(4242);
    for (int len : {0, 1, 2, 5, 9, 40, 224, 700})
        for (Walk walk : {Walk::Random, Walk::SelfAvoiding, Walk::StaircaseThenRandom, Walk::WithUnmoved})
            for (size_t s = 0; s < structures.size(); ++s) {
                const std::vector<int> directions = MakeWalk(walk, len);
                const std::string part = hp.substr(0, static_cast<size_t>(len));
                const std::string& partSse = structures[s].sse;
                const std::string& partLabels = structures[s].labels;
                TGene lookup(part, directions.data(), partSse, partLabels);
                TGene plain(part, directions.data(), partSse, partLabels);
                // A start off the origin (odd coordinates) moves the whole chain.
                if (walk == Walk::WithUnmoved && len > 0) {
                    lookup.points[0].x = plain.points[0].x = -3;
                    lookup.points[0].z = plain.points[0].z = 7;
                }
                lookup.GetFitness();
                plain.GetFitnessPlain();
                ExpectSameEvaluation(lookup, plain,
                                     "length " + std::to_string(len) + " walk " + std::to_string(static_cast<int>(walk)) +
                                         " structure " + std::to_string(s));
            }
}

TEST(FoldFitness, SeededFoldsEqualThePlainForm) {
    // Whole folds from one seed with the lookup and with the plain form: the
    // same genes, fitness, collisions and points in every generation, which
    // also covers the reuse of unchanged children's evaluations.
    TempDir dir;
    WorkingDirectory cwd(dir.Path());
    const Target target = DemoTarget();
    struct Case {
        size_t start, length;
        bool withStructure;
        int population;
        float crossover, mutation;
    };
    for (const Case& c : std::vector<Case>{{0, 224, false, 500, 0.8f, 0.05f},
                                           {140, 60, true, 100, 0.8f, 0.05f},
                                           {20, 150, true, 41, 1.0f, 0.5f},
                                           {0, 2, true, 10, 0.8f, 0.5f}}) {
        const std::string sequence = target.sequence.substr(c.start, c.length);
        const std::string sse = c.withStructure ? target.sse.substr(c.start, c.length) : "HH";
        const std::string labels = c.withStructure ? ElementLabels(sse) : "HH";
        TFold lookup, plain;
        plain.PlainFitness = true;
        const std::string hp = lookup.TranslateToHP(sequence);
        platform::SeedRandom(77);
        ASSERT_TRUE(lookup.Initialize(hp.c_str(), c.population, c.crossover, c.mutation, sse.c_str(), labels.c_str()));
        platform::SeedRandom(77);
        ASSERT_TRUE(plain.Initialize(hp.c_str(), c.population, c.crossover, c.mutation, sse.c_str(), labels.c_str()));
        const std::string what = "part at " + std::to_string(c.start) + " of " + std::to_string(c.length);
        ExpectSamePopulations(lookup, plain, what);
        for (int g = 1; g <= 12; ++g) {
            const unsigned int seed = 1000u + static_cast<unsigned int>(g);
            platform::SeedRandom(seed);
            lookup.NextGeneration();
            platform::SeedRandom(seed);
            plain.NextGeneration();
            ExpectSamePopulations(lookup, plain, what + " generation " + std::to_string(g));
            // The lookup of genes a search leaves, afresh.
            TGene fresh(hp, lookup.population[0]->directions.data(), sse, labels);
            fresh.GetFitness();
            ExpectSameEvaluation(fresh, *plain.population[0], what + " fresh best");
        }
    }
}

namespace {

using rundigest::Fnv1a;
using rundigest::PageLog;

std::uint64_t FileDigest(const std::string& file) {
    EXPECT_TRUE(std::ifstream(file).good()) << file;
    return Fnv1a(rundigest::FileBytes(file));
}

}  // namespace

TEST(FoldFitness, SeededDemoPredictionsKeepTheirResults) {
    // The demo target on the template path from a fixed clock, as the
    // pair-by-pair folder wrote it (the log holds the best fold's points):
    // "result.ccc", "debug.txt" and every page call, as digests.
    TempDir dir;
    WorkingDirectory cwd(dir.Path());
    const Target target = DemoTarget();
    TDatabase database(testsupport::ShippedWorkdir() + "/Data");
    struct Case {
        bool withStructure;
        std::uint64_t result, log, page;
    };
    for (const Case& c : {Case{false, 0xbaf96c643aa40f7full, 0x7f0eff2c9c250dd9ull, 0x67e07092e5431b92ull},
                          Case{true, 0xbaf96c643aa40f7full, 0x779ebeadc2a37067ull, 0x67e07092e5431b92ull}}) {
        TPredictionOptions options;
        options.ScoreMatrixFile = testsupport::ShippedWorkdir() + "/ScoreMatrix/PAM-250.txt";
        options.FoldGenerations = 5;
        options.WithSecondaryStructure = c.withStructure;
        options.SecondaryStructure = target.sse;
        platform::SetRandomClock([] { return std::time_t(1700000000); });
        TPrediction run(target.sequence, database, options);
        run.CheckInput();
        PageLog page;
        run.RunPrediction(page);
        platform::SetRandomClock({});
        EXPECT_EQ(FileDigest("result.ccc"), c.result) << c.withStructure;
        EXPECT_EQ(FileDigest("debug.txt"), c.log) << c.withStructure;
        EXPECT_EQ(Fnv1a(page.Text), c.page) << c.withStructure;
    }
}
