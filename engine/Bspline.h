// Clamped uniform B-spline curves of any order over any number of control
// points, sampled at evenly spaced parameter values. Both curve fitters use
// these (four control points, order 4: the cubic Bezier curve of a window).
#pragma once

#include "engine/Protein.h"

// u: n + t + 1 knots for control points 0..n and order t.
void BSplineKnots(int* u, int n, int t);
// Cox-de Boor basis N(k, t) at v.
double BSplineBasis(int k, int t, const int* u, double v);
// One curve point; coordinates are accumulated in 32-bit floats.
void BSplinePoint(const int* u, int n, int t, double v, const TLocation* control, TLocation* output);
// sampleCount points into output (which holds at least that many).
void BSplineCurve(int n, int t, const TLocation* control, TLocation* output, int sampleCount);
