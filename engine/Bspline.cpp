#include "engine/Bspline.h"

#include <vector>

namespace {

// Adds one term, rounded to 32 bits as the coordinates are stored.
inline void AddTerm(TLocation& sum, const TLocation& control, double b) {
    sum.x = static_cast<float>(sum.x + control.x * b);
    sum.y = static_cast<float>(sum.y + control.y * b);
    sum.z = static_cast<float>(sum.z + control.z * b);
}

}  // namespace

void BSplineKnots(int* u, int n, int t) {
    for (int i = 0; i <= n + t; ++i) {
        if (i < t)
            u[i] = 0;
        else if (i <= n)
            u[i] = i - t + 1;
        else
            u[i] = n - t + 2;
    }
}

double BSplineBasis(int k, int t, const int* u, double v) {
    if (t == 1) return (u[k] <= v && v < u[k + 1]) ? 1.0 : 0.0;
    const int left = u[k + t - 1] - u[k];
    const int right = u[k + t] - u[k + 1];
    if (left == 0 && right == 0) return 0.0;
    // A zero-width knot interval contributes nothing.
    double a = 0.0;
    double b = 0.0;
    if (left != 0) a = (v - u[k]) / left * BSplineBasis(k, t - 1, u, v);
    if (right != 0) b = (u[k + t] - v) / right * BSplineBasis(k + 1, t - 1, u, v);
    return a + b;
}

void BSplinePoint(const int* u, int n, int t, double v, const TLocation* control, TLocation* output) {
    TLocation sum = {0.0f, 0.0f, 0.0f};
    for (int k = 0; k <= n; ++k) AddTerm(sum, control[k], BSplineBasis(k, t, u, v));
    *output = sum;
}

namespace {

// Nothing to sample: no curve, no control point, or no basis of that order.
bool CanSample(int n, int t, int sampleCount) { return sampleCount >= 1 && n >= 0 && t >= 1; }

// Calls visit(i, v) for every sample i but the last, at the parameter v
// accumulated by repeated addition (not computed as i * step).
template <class Visit>
void ForEachParameter(int n, int t, int sampleCount, Visit visit) {
    if (sampleCount < 2) return;
    const double step = static_cast<double>(n - t + 2) / (sampleCount - 1);
    double v = 0.0;
    for (int i = 0; i <= sampleCount - 2; ++i) {
        visit(i, v);
        v = v + step;
    }
}

}  // namespace

void BSplineCurve(int n, int t, const TLocation* control, TLocation* output, int sampleCount) {
    if (!CanSample(n, t, sampleCount)) return;
    std::vector<int> u(static_cast<size_t>(n + t + 1));
    BSplineKnots(u.data(), n, t);
    ForEachParameter(n, t, sampleCount, [&](int i, double v) { BSplinePoint(u.data(), n, t, v, control, &output[i]); });
    // Every basis value is 0 at the end of the range: the last sample is the
    // last control point.
    output[sampleCount - 1] = control[n];
}

BSplineSampling SampleBSplineBasis(int n, int t, int sampleCount) {
    BSplineSampling sampling;
    sampling.n = n;
    sampling.t = t;
    sampling.sampleCount = sampleCount;
    if (!CanSample(n, t, sampleCount)) return sampling;
    std::vector<int> u(static_cast<size_t>(n + t + 1));
    BSplineKnots(u.data(), n, t);
    sampling.basis.resize(static_cast<size_t>(sampleCount - 1) * static_cast<size_t>(n + 1));
    ForEachParameter(n, t, sampleCount, [&](int i, double v) {
        for (int k = 0; k <= n; ++k) sampling.basis[static_cast<size_t>(i) * (n + 1) + k] = BSplineBasis(k, t, u.data(), v);
    });
    return sampling;
}

void BSplineCurve(const BSplineSampling& sampling, const TLocation* control, TLocation* output) {
    const int n = sampling.n;
    if (!CanSample(n, sampling.t, sampling.sampleCount)) return;
    for (int i = 0; i < sampling.sampleCount - 1; ++i) {
        const double* b = &sampling.basis[static_cast<size_t>(i) * (n + 1)];
        TLocation sum = {0.0f, 0.0f, 0.0f};
        for (int k = 0; k <= n; ++k) AddTerm(sum, control[k], b[k]);
        output[i] = sum;
    }
    output[sampling.sampleCount - 1] = control[n];
}
