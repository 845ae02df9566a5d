// Clamped uniform B-spline curves of any order over any number of control
// points, sampled at evenly spaced parameter values. Both curve fitters use
// these (four control points, order 4: the cubic Bezier curve of a window).
#pragma once

#include "engine/Protein.h"

#include <vector>

// u: n + t + 1 knots for control points 0..n and order t.
void BSplineKnots(int* u, int n, int t);
// Cox-de Boor basis N(k, t) at v.
double BSplineBasis(int k, int t, const int* u, double v);
// One curve point; coordinates are accumulated in 32-bit floats.
void BSplinePoint(const int* u, int n, int t, double v, const TLocation* control, TLocation* output);
// sampleCount points into output (which holds at least that many).
void BSplineCurve(int n, int t, const TLocation* control, TLocation* output, int sampleCount);

// The basis values at every sample parameter of BSplineCurve, for curves that
// share n, t and the sample count: computed once, they give the same points
// as BSplineCurve without evaluating the recursion again for every curve.
struct BSplineSampling {
    int n = 0;
    int t = 0;
    int sampleCount = 0;
    std::vector<double> basis;  // (sampleCount - 1) rows of n + 1 values
};
BSplineSampling SampleBSplineBasis(int n, int t, int sampleCount);
void BSplineCurve(const BSplineSampling& sampling, const TLocation* control, TLocation* output);
