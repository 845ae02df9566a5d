#include "engine/Bspline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool Same(const TLocation& a, const TLocation& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

TEST(Bspline, ClampedKnots) {
    struct Case {
        int n;
        int t;
        std::vector<int> knots;
    };
    const Case cases[] = {
        {3, 4, {0, 0, 0, 0, 1, 1, 1, 1}},
        {5, 3, {0, 0, 0, 1, 2, 3, 4, 4, 4}},
        {3, 2, {0, 0, 1, 2, 3, 3}},
    };
    for (const Case& c : cases) {
        std::vector<int> u(c.knots.size(), -99);
        BSplineKnots(u.data(), c.n, c.t);
        EXPECT_EQ(u, c.knots) << c.n << " " << c.t;
    }
}

TEST(Bspline, BasisSumsToOneInsideTheRangeAndVanishesAtItsEnd) {
    const int n = 5, t = 3;
    std::vector<int> u(n + t + 1);
    BSplineKnots(u.data(), n, t);  // repeated knots at both ends
    for (double v : {0.0, 0.3, 1.0, 2.5, 3.999}) {
        double sum = 0.0;
        for (int k = 0; k <= n; ++k) {
            const double b = BSplineBasis(k, t, u.data(), v);
            EXPECT_TRUE(b >= 0.0 && b <= 1.0) << k << " at " << v;
            sum += b;
        }
        EXPECT_NEAR(sum, 1.0, 1e-12) << v;
    }
    for (int k = 0; k <= n; ++k) EXPECT_EQ(BSplineBasis(k, t, u.data(), 4.0), 0.0) << k;
}

TEST(Bspline, HandCheckedBezierSamples) {
    const TLocation control[4] = {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 0, 2}};
    const TLocation expected[5] = {
        {0, 0, 0}, {0.90625f, 1.265625f, 0.171875f}, {2, 1.875f, 0.625f}, {3.09375f, 1.546875f, 1.265625f}, {4, 0, 2}};
    TLocation curve[5];
    BSplineCurve(3, 4, control, curve, 5);
    // Every value here is a short binary fraction, so the sums are exact.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Same(curve[i], expected[i])) << i << ": " << curve[i].x << " " << curve[i].y << " " << curve[i].z;
}

TEST(Bspline, EndsAreTheWindowsEndsExactly) {
    const TLocation control[4] = {{12.345f, -7.25f, 3.3f}, {13.9f, -5.1f, 4.75f}, {15.2f, -6.6f, 2.1f}, {16.01f, -4.4f, 5.5f}};
    for (int samples : {2, 10, 50, 200}) {
        std::vector<TLocation> curve(samples);
        BSplineCurve(3, 4, control, curve.data(), samples);
        EXPECT_TRUE(Same(curve.front(), control[0])) << samples;
        EXPECT_TRUE(Same(curve.back(), control[3])) << samples;

        // Inner samples lie at parameters built by repeated addition.
        std::vector<int> u(8);
        BSplineKnots(u.data(), 3, 4);
        const double step = 1.0 / (samples - 1);
        double v = 0.0;
        for (int i = 0; i < samples - 1; ++i, v = v + step) {
            TLocation p;
            BSplinePoint(u.data(), 3, 4, v, control, &p);
            EXPECT_TRUE(Same(p, curve[i])) << samples << " " << i;
        }
    }
}

TEST(Bspline, FewerThanTwoSamplesStayInsideTheOutput) {
    const TLocation control[4] = {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 0, 2}};
    const TLocation guard = {-1, -1, -1};
    for (int samples : {1, 0, -3}) {
        std::vector<TLocation> buffer(5, guard);
        BSplineCurve(3, 4, control, buffer.data() + 2, samples);
        EXPECT_TRUE(Same(buffer[0], guard) && Same(buffer[1], guard) && Same(buffer[4], guard)) << samples;
        EXPECT_TRUE(Same(buffer[3], guard)) << samples;
        EXPECT_TRUE(Same(buffer[2], samples == 1 ? control[3] : guard)) << samples;
    }
}

TEST(Bspline, PrecomputedBasisGivesTheSameCurves) {
    const TLocation control[6] = {{12.345f, -7.25f, 3.3f}, {13.9f, -5.1f, 4.75f}, {15.2f, -6.6f, 2.1f},
                                  {16.01f, -4.4f, 5.5f},   {18.7f, -3.3f, 6.1f}, {19.9f, -1.2f, 4.4f}};
    for (const auto& [n, t] : {std::pair{3, 4}, {5, 3}, {5, 4}, {3, 2}})
        for (int samples : {1, 2, 3, 10, 50, 200}) {
            std::vector<TLocation> plain(samples), sampled(samples);
            BSplineCurve(n, t, control, plain.data(), samples);
            BSplineCurve(SampleBSplineBasis(n, t, samples), control, sampled.data());
            for (int i = 0; i < samples; ++i) EXPECT_TRUE(Same(plain[i], sampled[i])) << n << " " << t << " " << samples << " " << i;
        }
}
