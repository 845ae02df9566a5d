#include "engine/Acoprotein.h"
#include "engine/Merge.h"
#include "engine/Protein.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

template <class Protein>
struct Locations;
template <>
struct Locations<TProtein> {
    using Type = TLocation;
};
template <>
struct Locations<ACOTProtein> {
    using Type = ACOTLocation;
};

template <class Protein>
void Fill(Protein& p, const std::vector<std::array<double, 3>>& points) {
    using L = typename Locations<Protein>::Type;
    using Real = decltype(L::x);
    for (const auto& q : points)
        p.AddLocation(new L{static_cast<Real>(q[0]), static_cast<Real>(q[1]), static_cast<Real>(q[2])});
}

template <class Protein>
std::array<double, 3> At(const Protein& p, int i) {
    const auto* l = p.GetLocation(i);
    return {static_cast<double>(l->x), static_cast<double>(l->y), static_cast<double>(l->z)};
}

template <class Protein>
class MergeTest : public ::testing::Test {};
using Proteins = ::testing::Types<TProtein, ACOTProtein>;
TYPED_TEST_SUITE(MergeTest, Proteins);

}  // namespace

TYPED_TEST(MergeTest, PartIsPlacedOnItsStartAndTheRestFollowsItsEnd) {
    TypeParam predicted;
    Fill(predicted, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}});
    TypeParam fitted;
    Fill(fitted, {{10, 10, 10}, {10, 11, 10}, {10, 12, 10}});
    MergePart(predicted, fitted, 1, 3);
    // d1 = (1,0,0) - (10,10,10): the part now starts on residue 1.
    EXPECT_EQ(At(predicted, 0), (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(At(predicted, 1), (std::array<double, 3>{1, 0, 0}));
    EXPECT_EQ(At(predicted, 2), (std::array<double, 3>{1, 1, 0}));
    EXPECT_EQ(At(predicted, 3), (std::array<double, 3>{1, 2, 0}));
    // d2 = (1,2,0) - (3,0,0): the residues after the part keep their offset
    // from the part's last residue.
    EXPECT_EQ(At(predicted, 4), (std::array<double, 3>{2, 2, 0}));
    EXPECT_EQ(At(predicted, 5), (std::array<double, 3>{3, 2, 0}));
    EXPECT_EQ(At(fitted, 2), (std::array<double, 3>{1, 2, 0}));  // moved in place
}

TYPED_TEST(MergeTest, PartAtTheEndMovesNothingAfterIt) {
    TypeParam predicted;
    Fill(predicted, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    TypeParam fitted;
    Fill(fitted, {{5, 5, 5}, {5, 5, 6}});
    MergePart(predicted, fitted, 1, 2);
    EXPECT_EQ(At(predicted, 0), (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(At(predicted, 1), (std::array<double, 3>{1, 0, 0}));
    EXPECT_EQ(At(predicted, 2), (std::array<double, 3>{1, 0, 1}));
}

TYPED_TEST(MergeTest, PartThatDoesNotFitIsRefused) {
    TypeParam predicted;
    Fill(predicted, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    TypeParam fitted;
    Fill(fitted, {{5, 5, 5}});
    EXPECT_THROW(MergePart(predicted, fitted, 1, 2), std::invalid_argument);  // too few positions
    EXPECT_THROW(MergePart(predicted, fitted, 3, 1), std::invalid_argument);  // beyond the chain
    EXPECT_THROW(MergePart(predicted, fitted, 0, 0), std::invalid_argument);
}

TEST(Merge, EachChainKeepsItsOwnPrecision) {
    // 0.1 + 0.2 differs in 32 and 64 bits; each chain computes in its own.
    TProtein p32;
    Fill(p32, {{0.1, 0, 0}, {0.1, 0, 0}});
    TProtein f32;
    Fill(f32, {{-0.2, 0, 0}});
    MergePart(p32, f32, 0, 1);
    const float d1 = 0.1f - (-0.2f);
    const float d2 = (-0.2f + d1) - 0.1f;
    EXPECT_EQ(p32.GetLocation(1)->x, 0.1f + d2);

    ACOTProtein p64;
    Fill(p64, {{0.1, 0, 0}, {0.3, 0, 0}});
    ACOTProtein f64;
    Fill(f64, {{0.2, 0, 0}, {0.7, 0, 0}});
    MergePart(p64, f64, 0, 2);
    EXPECT_EQ(p64.GetLocation(1)->x, 0.7 + (0.1 - 0.2));
}
