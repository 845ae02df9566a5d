// One implementation serves both fitters: the collection, the shape score and
// the C-Score are templates over the chain type (TProtein with 32-bit
// positions, ACOTProtein with 64-bit ones) and its template list.
#include "engine/Curvefit.h"

#include "engine/Bspline.h"
#include "platform/FloatChecks.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iostream>
#include <locale>
#include <sstream>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

int Max3(int a, int b, int c) {
    if (a >= b && a >= c) return a;
    if (b >= a && b >= c) return b;
    return c;
}

namespace Velmora {

namespace {

// Window score bounds, formed from the double 0.1.
const double NearBound = 0.1;
const double CloseBound = 3 * 0.1;
const double FarBound = 6 * 0.1;
const int WindowPoints = 4;
const int CurveOrder = 4;

void RequireSamples(int samples) {
    // No sample: the mean distance would be 0/0.
    if (samples < 1) throw platform::EMathError(platform::InvalidOpMessage);
}

// Squared distance between point i of curve 1 and point i of curve 2 after
// curve 2 has been moved by (dx, dy, dz), each moved coordinate stored as a
// 32-bit float.
inline double MovedSquare(const TLocation& p1, const TLocation& p2, double dx, double dy, double dz) {
    const float x = static_cast<float>(p2.x + dx);
    const float y = static_cast<float>(p2.y + dy);
    const float z = static_cast<float>(p2.z + dz);
    const double ex = static_cast<double>(p1.x) - x;
    const double ey = static_cast<double>(p1.y) - y;
    const double ez = static_cast<double>(p1.z) - z;
    return ex * ex + ey * ey + ez * ez;
}

// The window score of two sampled curves, curve 2 laid onto curve 1's first
// point, exactly as CompareShape computes it. Scores at or below
// `ignoredUpTo` do not matter to the caller: as soon as the distances show
// that the score cannot exceed it, -2 is returned instead.
//
// The test looks at the far end of the curves first, where the distances are
// largest, so that a hopeless pair is given up after a few of them. A partial
// sum of the (non-negative) distances bounds the full sum from below; the
// square roots of the test and the rounding of the sums differ from the
// exact mean by far less than `shrink` allows. A pair that is not given up is
// scored from the mean summed in the plain order with the plain power 0.5.
int CompareCurves(const TLocation* curve1, const TLocation* curve2, int samples, int ignoredUpTo, double* squares) {
    double cutoff = HUGE_VAL;
    if (ignoredUpTo >= 1)
        cutoff = NearBound;
    else if (ignoredUpTo >= -1)
        cutoff = CloseBound;
    else if (ignoredUpTo >= -2)
        cutoff = FarBound;
    const double shrink = 1.0 - 8.0 * (samples + 1) * DBL_EPSILON;
    const double dx = static_cast<double>(curve1[0].x) - curve2[0].x;
    const double dy = static_cast<double>(curve1[0].y) - curve2[0].y;
    const double dz = static_cast<double>(curve1[0].z) - curve2[0].z;
    double tail = 0.0;
    for (int i = samples - 1; i >= 0; --i) {
        squares[i] = MovedSquare(curve1[i], curve2[i], dx, dy, dz);
        tail += std::sqrt(squares[i]);
        if (tail * shrink / samples >= cutoff) return -2;
    }
    double sum = 0.0;
    for (int i = 0; i < samples; ++i) sum += std::pow(squares[i], 0.5);
    return WindowScore(sum / samples);
}

// Positions of a chain as 32-bit points (64-bit ones narrowed).
template <class Chain>
std::vector<TLocation> NarrowedLocations(const Chain& chain, int length) {
    std::vector<TLocation> points(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) {
        const auto* p = chain.GetLocation(i);
        points[i] = TLocation{static_cast<float>(p->x), static_cast<float>(p->y), static_cast<float>(p->z)};
    }
    return points;
}

// Residues of a chain that have both a letter and a position.
template <class Chain>
int ChainLength(const Chain& chain) {
    return static_cast<int>(std::min(chain.Sequence.size(), chain.Locations.size()));
}

template <class Score>
double CScoreTable(int n, int m, Score windowScore) {
    if (n < WindowPoints || m < WindowPoints) return 0.0;  // no window to compare
    const int rows = n - 2;
    const int columns = m - 2;
    std::vector<int> D(static_cast<size_t>(rows) * columns);
    auto cell = [&D, columns](int i, int j) -> int& { return D[static_cast<size_t>(i) * columns + j]; };
    for (int i = 0; i < rows; ++i) cell(i, 0) = -2 * i;
    for (int j = 0; j < columns; ++j) cell(0, j) = -2 * j;
    for (int i = 1; i <= n - 3; ++i)
        for (int j = 1; j <= m - 3; ++j) {
            const int up = cell(i - 1, j);
            const int left = cell(i, j - 1);
            const int diagonal = cell(i - 1, j - 1);
            cell(i, j) = windowScore(i - 1, j - 1, up, left, diagonal);
        }
    return static_cast<double>(cell(n - 3, m - 3)) / (2 * std::min(n, m) - 6);
}

int TemplateCount(const TDatabase* database) { return database ? database->GetCount() : 0; }
const TProtein* TemplateAt(const TDatabase* database, int index) { return database->GetProtein(index); }
int TemplateCount(const std::vector<ACOTProtein>* templates) {
    return templates ? static_cast<int>(templates->size()) : 0;
}
const ACOTProtein* TemplateAt(const std::vector<ACOTProtein>* templates, int index) { return &(*templates)[index]; }

struct SegmentOrigin {
    int templateIndex;
    int offset;
};

// The identity of a window with `same` matching letters out of L, as the
// passes compare it with their threshold.
float Identity(int same, int L) { return static_cast<float>(static_cast<double>(same) / L); }

// Positions at which two letter runs hold the same character.
int MatchingLetters(const char* a, const char* b, int n) {
    int same = 0, j = 0;
#ifdef __SSE2__
    // Byte counters, summed before any of them can pass 255.
    while (n - j >= 16) {
        const int blocks = std::min((n - j) / 16, 255);
        __m128i counts = _mm_setzero_si128();
        for (int k = 0; k < blocks; ++k, j += 16) {
            const __m128i equal = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + j)),
                                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + j)));
            counts = _mm_sub_epi8(counts, equal);
        }
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        same += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
    }
#endif
    for (; j < n; ++j) same += a[j] == b[j];
    return same;
}

template <class Chain>
void AddSegment(const Chain& D, int d, int i, int L, std::vector<std::unique_ptr<Chain>>& candidates,
                std::vector<SegmentOrigin>& origins) {
    using Location = std::remove_pointer_t<decltype(D.GetLocation(0))>;
    auto segment = std::make_unique<Chain>();
    segment->SetSequence(D.Sequence.substr(static_cast<size_t>(i), static_cast<size_t>(L)));
    for (int j = 0; j < L; ++j) segment->AddLocation(new Location(*D.GetLocation(i + j)));
    candidates.push_back(std::move(segment));
    origins.push_back(SegmentOrigin{d, i});
}

// Collects the template windows whose identity with the model reaches the
// threshold, lowering it pass by pass until one pass has found some or the
// pass that admits every window has run.
template <class Chain, class Templates>
std::vector<SegmentOrigin> CollectSegmentsPlain(const Chain& model, const Templates& templates,
                                                std::vector<std::unique_ptr<Chain>>& candidates) {
    std::vector<SegmentOrigin> origins;
    const std::string& letters = model.Sequence;
    const int L = static_cast<int>(letters.size());
    if (L == 0) return origins;  // an empty part fits nothing
    const int count = TemplateCount(templates);
    float threshold = FirstIdentityThreshold;
    for (;;) {
        for (int d = 0; d < count; ++d) {
            const Chain& D = *TemplateAt(templates, d);
            const int length = ChainLength(D);
            if (L > length) continue;
            for (int i = 0; i <= length - L; ++i) {
                int same = 0;
                for (int j = 0; j < L; ++j)
                    if (D.Sequence[i + j] == letters[j]) ++same;
                if (!(Identity(same, L) >= threshold)) continue;
                AddSegment(D, d, i, L, candidates, origins);
            }
        }
        const bool admittedAll = threshold < 0.0f;
        threshold = NextIdentityThreshold(threshold);
        if (!candidates.empty() || admittedAll) break;
    }
    return origins;
}

// The same collection with one pass: a window's identity is the same in
// every pass, so the best identity of all windows tells which pass is the
// first to find something (or the one that admits every window), and only
// that pass collects.
template <class Chain, class Templates>
std::vector<SegmentOrigin> CollectSegmentsFast(const Chain& model, const Templates& templates,
                                               std::vector<std::unique_ptr<Chain>>& candidates) {
    std::vector<SegmentOrigin> origins;
    const std::string& letters = model.Sequence;
    const int L = static_cast<int>(letters.size());
    if (L == 0) return origins;
    const int count = TemplateCount(templates);
    int bestSame = -1;
    for (int d = 0; d < count && bestSame < L; ++d) {
        const Chain& D = *TemplateAt(templates, d);
        const int length = ChainLength(D);
        for (int i = 0; i <= length - L && bestSame < L; ++i)
            bestSame = std::max(bestSame, MatchingLetters(D.Sequence.data() + i, letters.data(), L));
    }
    float threshold = FirstIdentityThreshold;
    const bool anyWindow = bestSame >= 0;
    while (!(anyWindow && Identity(bestSame, L) >= threshold) && !(threshold < 0.0f))
        threshold = NextIdentityThreshold(threshold);
    for (int d = 0; d < count; ++d) {
        const Chain& D = *TemplateAt(templates, d);
        const int length = ChainLength(D);
        for (int i = 0; i <= length - L; ++i)
            if (Identity(MatchingLetters(D.Sequence.data() + i, letters.data(), L), L) >= threshold)
                AddSegment(D, d, i, L, candidates, origins);
    }
    return origins;
}

struct Winner {
    int index = -1;
    double score = -1000.0;

    void Offer(int candidate, double s) {
        // On equal scores the earlier candidate stays.
        if (s > score) {
            score = s;
            index = candidate;
        }
    }
};

template <class Chain>
Winner SelectPlain(const Chain& model, const std::vector<std::unique_ptr<Chain>>& candidates, int samples) {
    Winner winner;
    const std::vector<TLocation> modelPoints = NarrowedLocations(model, ChainLength(model));
    for (size_t c = 0; c < candidates.size(); ++c) {
        const std::vector<TLocation> points = NarrowedLocations(*candidates[c], ChainLength(*candidates[c]));
        winner.Offer(static_cast<int>(c), CScoreOfPoints(modelPoints, points, samples));
    }
    return winner;
}

// Every candidate is a window of a template, so each template window's curve
// is built once and shared by all the candidates that contain it; windows
// that no candidate contains are never built.
template <class Chain, class Templates>
Winner SelectFast(const Chain& model, const Templates& templates, const std::vector<std::unique_ptr<Chain>>& candidates,
                  const std::vector<SegmentOrigin>& origins, int samples) {
    Winner winner;
    if (candidates.empty()) return winner;
    const int n = ChainLength(model);
    const int m = static_cast<int>(model.Sequence.size());  // every candidate's length
    if (n < WindowPoints || m < WindowPoints) {
        for (size_t c = 0; c < candidates.size(); ++c) winner.Offer(static_cast<int>(c), 0.0);
        return winner;
    }
    const WindowCurves modelCurves(NarrowedLocations(model, n), samples);

    // A candidate with the letters and positions of an earlier one scores the
    // same and so can never replace it: it is not scored at all. Databases
    // can hold the same chain more than once (a folder copied in, an entry
    // converted under two names).
    std::vector<bool> repeated(candidates.size(), false);
    {
        std::unordered_map<std::string, size_t> firstOf;
        std::string key;
        for (size_t c = 0; c < candidates.size(); ++c) {
            const Chain& candidate = *candidates[c];
            key = candidate.Sequence;
            for (const TLocation& p : NarrowedLocations(candidate, ChainLength(candidate)))
                key.append(reinterpret_cast<const char*>(&p), sizeof p);
            repeated[c] = !firstOf.emplace(key, c).second;
        }
    }

    const int windowsPerCandidate = m - (WindowPoints - 1);
    std::vector<std::vector<bool>> needed(static_cast<size_t>(TemplateCount(templates)));
    for (size_t c = 0; c < candidates.size(); ++c) {
        if (repeated[c]) continue;
        const SegmentOrigin& origin = origins[c];
        std::vector<bool>& flags = needed[static_cast<size_t>(origin.templateIndex)];
        if (flags.empty()) flags.resize(static_cast<size_t>(ChainLength(*TemplateAt(templates, origin.templateIndex))));
        std::fill(flags.begin() + origin.offset, flags.begin() + origin.offset + windowsPerCandidate, true);
    }
    std::vector<std::unique_ptr<WindowCurves>> templateCurves(needed.size());
    for (size_t d = 0; d < needed.size(); ++d) {
        if (needed[d].empty()) continue;
        const Chain& D = *TemplateAt(templates, static_cast<int>(d));
        templateCurves[d] = std::make_unique<WindowCurves>(NarrowedLocations(D, ChainLength(D)), samples, needed[d]);
    }
    for (size_t c = 0; c < candidates.size(); ++c) {
        if (repeated[c]) continue;
        const SegmentOrigin& origin = origins[c];
        const WindowCurves& curves = *templateCurves[static_cast<size_t>(origin.templateIndex)];
        winner.Offer(static_cast<int>(c), CScoreOfCurves(modelCurves, 0, n, curves, origin.offset, m));
    }
    return winner;
}

void WriteLine(const std::string& text) { std::cout << text << std::endl; }

enum class Scoring { Plain, Fast };

template <class Chain, class Templates>
double FitSegment(const Chain* model, const Templates& templates, int samples,
                  std::vector<std::unique_ptr<Chain>>& candidates, Chain* result, Scoring scoring,
                  bool reportWinner) {
    using Location = std::remove_pointer_t<decltype(model->GetLocation(0))>;
    candidates.clear();
    Winner winner;
    if (model) {
        if (scoring == Scoring::Fast) {
            const std::vector<SegmentOrigin> origins = CollectSegmentsFast(*model, templates, candidates);
            winner = SelectFast(*model, templates, candidates, origins, samples);
        } else {
            CollectSegmentsPlain(*model, templates, candidates);
            winner = SelectPlain(*model, candidates, samples);
        }
    }
    if (winner.index < 0) {
        WriteLine("[Error] Can't find identical segment!");
        return 0.0;
    }
    const Chain& best = *candidates[static_cast<size_t>(winner.index)];
    result->SetSequence(best.GetSequence());
    if (reportWinner) {
        std::ostringstream score;
        score.imbue(std::locale::classic());
        score << winner.score;
        WriteLine("  " + result->Sequence);
        WriteLine("  C-Score = " + score.str());
    }
    for (size_t i = 0; i < result->Sequence.size(); ++i)
        result->AddLocation(new Location(*best.GetLocation(static_cast<int>(i))));
    return winner.score;
}

}  // namespace

float NextIdentityThreshold(float threshold) { return static_cast<float>(threshold - 0.1); }

int WindowScore(double meanDistance) {
    if (meanDistance < NearBound) return 2;
    if (meanDistance < CloseBound) return 1;
    if (meanDistance < FarBound) return -1;
    return -2;
}

int CompareShape(const TLocation* window1, const TLocation* window2, int count, int samples) {
    RequireSamples(samples);
    std::vector<TLocation> curve1(static_cast<size_t>(samples));
    std::vector<TLocation> curve2(static_cast<size_t>(samples));
    BSplineCurve(count - 1, CurveOrder, window1, curve1.data(), samples);
    BSplineCurve(count - 1, CurveOrder, window2, curve2.data(), samples);
    const double dx = static_cast<double>(curve1[0].x) - curve2[0].x;
    const double dy = static_cast<double>(curve1[0].y) - curve2[0].y;
    const double dz = static_cast<double>(curve1[0].z) - curve2[0].z;
    for (TLocation& p : curve2) {
        p.x = static_cast<float>(p.x + dx);
        p.y = static_cast<float>(p.y + dy);
        p.z = static_cast<float>(p.z + dz);
    }
    double sum = 0.0;
    for (int i = 0; i < samples; ++i) {
        const double ex = static_cast<double>(curve1[i].x) - curve2[i].x;
        const double ey = static_cast<double>(curve1[i].y) - curve2[i].y;
        const double ez = static_cast<double>(curve1[i].z) - curve2[i].z;
        sum += std::pow(ex * ex + ey * ey + ez * ez, 0.5);
    }
    return WindowScore(sum / samples);
}

double CScoreOfPoints(const std::vector<TLocation>& a, const std::vector<TLocation>& b, int samples) {
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    return CScoreTable(n, m, [&](int wa, int wb, int up, int left, int diagonal) {
        const int s = CompareShape(&a[wa], &b[wb], WindowPoints, samples);
        return Max3(up, left, diagonal + s);
    });
}

WindowCurves::WindowCurves(const std::vector<TLocation>& points, int samples)
    : WindowCurves(points, samples, std::vector<bool>(points.size(), true)) {}

WindowCurves::WindowCurves(const std::vector<TLocation>& points, int samples, const std::vector<bool>& needed)
    : samples_(samples) {
    RequireSamples(samples);
    const int windows = std::max(static_cast<int>(points.size()) - (WindowPoints - 1), 0);
    curves_.resize(static_cast<size_t>(windows) * samples);
    const BSplineSampling sampling = SampleBSplineBasis(WindowPoints - 1, CurveOrder, samples);
    for (int w = 0; w < windows; ++w)
        if (needed[static_cast<size_t>(w)]) BSplineCurve(sampling, &points[w], &curves_[static_cast<size_t>(w) * samples]);
}

// A window pair is scored only as far as the table needs it: a cell takes the
// largest of its three candidates, so the diagonal's window score matters
// only where it can beat the other two.
double CScoreOfCurves(const WindowCurves& a, int aFirst, int n, const WindowCurves& b, int bFirst, int m) {
    const int samples = a.Samples();
    std::vector<double> squares(static_cast<size_t>(samples));
    return CScoreTable(n, m, [&](int wa, int wb, int up, int left, int diagonal) {
        const int rest = std::max(up, left);
        const int ignoredUpTo = rest - diagonal;
        if (ignoredUpTo >= 2) return rest;
        const int s = CompareCurves(a.Curve(aFirst + wa), b.Curve(bFirst + wb), samples, ignoredUpTo, squares.data());
        return Max3(up, left, diagonal + s);
    });
}

}  // namespace Velmora

TCurveFit::TCurveFit(TDatabase* templateDatabase) : TemplateDatabase(templateDatabase) {}

TCurveFit::~TCurveFit() = default;

double TCurveFit::Fit(const TProtein* model, TProtein* result) {
    return Velmora::FitSegment(model, static_cast<const TDatabase*>(TemplateDatabase), CurvePoints, Candidates, result,
                               Velmora::Scoring::Fast, true);
}

double TCurveFit::FitReference(const TProtein* model, TProtein* result) {
    return Velmora::FitSegment(model, static_cast<const TDatabase*>(TemplateDatabase), CurvePoints, Candidates, result,
                               Velmora::Scoring::Plain, true);
}

int TCurveFit::CompareShape(const TLocation* window1, const TLocation* window2, int count) const {
    return Velmora::CompareShape(window1, window2, count, CurvePoints);
}

double TCurveFit::CScore(const TProtein* a, const TProtein* b) const {
    return Velmora::CScoreOfPoints(Velmora::NarrowedLocations(*a, Velmora::ChainLength(*a)),
                                   Velmora::NarrowedLocations(*b, Velmora::ChainLength(*b)), CurvePoints);
}

double ACOCurveFitter::FitPart(const ACOTProtein* model, ACOTProtein* result) {
    return Velmora::FitSegment(model, Templates, BSplineCurvePoints, ACOCandidates, result, Velmora::Scoring::Fast,
                               false);
}

double ACOCurveFitter::FitPartReference(const ACOTProtein* model, ACOTProtein* result) {
    return Velmora::FitSegment(model, Templates, BSplineCurvePoints, ACOCandidates, result, Velmora::Scoring::Plain,
                               false);
}

int ACOCurveFitter::CompareShape(const TLocation* window1, const TLocation* window2, int count) const {
    return Velmora::CompareShape(window1, window2, count, BSplineCurvePoints);
}

double ACOCurveFitter::CScore(const ACOTProtein* a, const ACOTProtein* b) const {
    return Velmora::CScoreOfPoints(Velmora::NarrowedLocations(*a, Velmora::ChainLength(*a)),
                                   Velmora::NarrowedLocations(*b, Velmora::ChainLength(*b)), BSplineCurvePoints);
}
