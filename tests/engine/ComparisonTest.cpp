#include "engine/Comparison.h"
#include "platform/FloatChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<TProtein> Chain(const std::vector<TLocation>& points) {
    auto p = std::make_unique<TProtein>();
    p->SetSequence(std::string(points.size(), 'A'));
    for (const TLocation& l : points) p->AddLocation(new TLocation(l));
    return p;
}

}  // namespace

TEST(DistanceRMSD, ComparesInternalDistancesOnly) {
    const std::vector<TLocation> bent = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {0, 4, 2}};
    // The same chain turned a quarter about z and moved: no superposition needed.
    std::vector<TLocation> turned;
    for (const TLocation& l : bent) turned.push_back({-l.y + 7.5f, l.x - 2.25f, l.z + 1.0f});
    const struct {
        const char* name;
        std::vector<TLocation> a, b;
        double expected;
    } cases[] = {
        {"itself", bent, bent, 0.0},
        {"turned and moved", bent, turned, 0.0},
        // Distances 3 and 5: each ordered pair adds (3 - 5)^2, so sqrt(8) / 2.
        {"two residues", {{0, 0, 0}, {3, 0, 0}}, {{0, 0, 0}, {0, 5, 0}}, std::sqrt(8.0) / 2},
        // One unordered pair one longer: sqrt(2) / 3, shown as 0.47.
        {"three residues", {{0, 0, 0}, {3, 0, 0}, {0, 4, 0}}, {{0, 0, 0}, {3, 0, 0}, {-11.0f / 6, 3.5551215f, 0}},
         std::sqrt(2.0) / 3},
    };
    for (const auto& c : cases) {
        const auto a = Chain(c.a), b = Chain(c.b);
        EXPECT_NEAR(Velmora::DistanceRMSD(*a, *b, static_cast<int>(c.a.size())), c.expected, 1e-5) << c.name;
    }
}

TEST(DistanceRMSD, NoResidueIsAnInvalidOperation) {
    const auto empty = Chain({});
    try {
        Velmora::DistanceRMSD(*empty, *empty, 0);
        ADD_FAILURE() << "0 / 0 gave a value";
    } catch (const platform::EMathError& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
    const auto two = Chain({{0, 0, 0}, {1, 1, 1}});
    EXPECT_THROW(Velmora::DistanceRMSD(*two, *empty, 2), std::invalid_argument);
}
