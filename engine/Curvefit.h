// Curve fitting: replaces a folded part by the template segment whose
// backbone shape fits it best, scored by the C-Score.
#pragma once

#include "engine/Acoprotein.h"
#include "engine/Database.h"
#include "engine/Protein.h"

#include <memory>
#include <vector>

int Max3(int a, int b, int c);

namespace Velmora {

// Identity thresholds of the candidate collection: 0.7 first, then each
// lowered by 0.1 (in double, held as a 32-bit float); the pass whose
// threshold is below zero admits every window and is the last.
constexpr float FirstIdentityThreshold = 0.7f;
float NextIdentityThreshold(float threshold);

// The window score of two windows of `count` points with `samples` points per
// curve. A sample count below 1 raises the invalid-operation error.
int CompareShape(const TLocation* window1, const TLocation* window2, int count, int samples);
// +2 below 0.1, +1 below 3 * 0.1, -1 below 6 * 0.1, else -2 (bounds in double).
int WindowScore(double meanDistance);

// The plain C-Score of two chains' positions: every window pair builds its
// two curves anew. 0.0 when either chain has fewer than 4 residues.
double CScoreOfPoints(const std::vector<TLocation>& a, const std::vector<TLocation>& b, int samples);

// The sampled curve of every 4-point window of a chain, built once and reused
// by every comparison that involves the window.
class WindowCurves {
public:
    // A sample count below 1 raises the invalid-operation error.
    WindowCurves(const std::vector<TLocation>& points, int samples);
    // Only the windows marked in `needed` (one flag per window) are built.
    WindowCurves(const std::vector<TLocation>& points, int samples, const std::vector<bool>& needed);
    const TLocation* Curve(int window) const { return &curves_[static_cast<size_t>(window) * samples_]; }
    int Samples() const { return samples_; }

private:
    int samples_;
    std::vector<TLocation> curves_;
};

// The C-Score of n residues of chain a from window aFirst on against m
// residues of chain b from window bFirst on, from prebuilt curves (the same
// sample count on both sides); equal bit for bit to CScoreOfPoints.
double CScoreOfCurves(const WindowCurves& a, int aFirst, int n, const WindowCurves& b, int bFirst, int m);

}  // namespace Velmora

class TCurveFit {
public:
    explicit TCurveFit(TDatabase* templateDatabase);
    ~TCurveFit();
    TCurveFit(const TCurveFit&) = delete;
    TCurveFit& operator=(const TCurveFit&) = delete;

    // Fills result (an empty protein) with a copy of the best-fitting segment
    // and returns its C-Score; 0.0 and result untouched when nothing fits.
    double Fit(const TProtein* model, TProtein* result);
    // The same fit, each window curve built anew for every window pair: the
    // plain form that Fit must match bit for bit.
    double FitReference(const TProtein* model, TProtein* result);
    // +2, +1, -1 or -2 for two windows of `count` points.
    int CompareShape(const TLocation* window1, const TLocation* window2, int count) const;
    double CScore(const TProtein* a, const TProtein* b) const;

    int CurvePoints = 10;
    std::vector<std::unique_ptr<TProtein>> Candidates;
    TDatabase* TemplateDatabase;
};

// The sliced-lattice run's fitter: the same collection, shape score and
// C-Score over 64-bit chains and the run's own template list; the sample count
// comes from the run's parameters, and success is not written to stdout.
struct ACOCurveFitter {
    const std::vector<ACOTProtein>* Templates = nullptr;  // borrowed
    int BSplineCurvePoints = 10;
    std::vector<std::unique_ptr<ACOTProtein>> ACOCandidates;

    double FitPart(const ACOTProtein* model, ACOTProtein* result);
    // The plain form that FitPart must match bit for bit.
    double FitPartReference(const ACOTProtein* model, ACOTProtein* result);
    int CompareShape(const TLocation* window1, const TLocation* window2, int count) const;
    double CScore(const ACOTProtein* a, const ACOTProtein* b) const;
};
