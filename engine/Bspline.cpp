#include "engine/Bspline.h"

#include <vector>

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
    float x = 0.0f, y = 0.0f, z = 0.0f;
    for (int k = 0; k <= n; ++k) {
        const double b = BSplineBasis(k, t, u, v);
        // Rounded to 32 bits after every term, as the coordinates are stored.
        x = static_cast<float>(x + control[k].x * b);
        y = static_cast<float>(y + control[k].y * b);
        z = static_cast<float>(z + control[k].z * b);
    }
    output->x = x;
    output->y = y;
    output->z = z;
}

void BSplineCurve(int n, int t, const TLocation* control, TLocation* output, int sampleCount) {
    // Nothing to sample: no curve, no control point, or no basis of that order.
    if (sampleCount < 1 || n < 0 || t < 1) return;
    std::vector<int> u(static_cast<size_t>(n + t + 1));
    BSplineKnots(u.data(), n, t);
    if (sampleCount >= 2) {
        const double step = static_cast<double>(n - t + 2) / (sampleCount - 1);
        // The parameter is accumulated, not computed as i * step.
        double v = 0.0;
        for (int i = 0; i <= sampleCount - 2; ++i) {
            BSplinePoint(u.data(), n, t, v, control, &output[i]);
            v = v + step;
        }
    }
    // Every basis value is 0 at the end of the range: the last sample is the
    // last control point.
    output[sampleCount - 1] = control[n];
}
