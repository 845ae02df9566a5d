#include "engine/Curvefit.h"

#include "engine/Fold.h"
#include "platform/FloatChecks.h"
#include "platform/Random.h"
#include "platform/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <set>
#include <sstream>

using testsupport::TempDir;
using testsupport::WorkingDirectory;

namespace {

std::string DataFolder() { return testsupport::ShippedWorkdir() + "/Data"; }

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A chain on a gently winding curve, so that its windows differ.
std::string ChainText(const std::string& sequence, float shift = 0.0f) {
    std::ostringstream text;
    text << sequence << "\n";
    for (size_t i = 0; i < sequence.size(); ++i) {
        const double a = 0.9 * static_cast<double>(i);
        text << std::cos(a) * 2.25 + shift << " " << std::sin(a) * 2.25 << " " << 1.5 * static_cast<double>(i) << "\n";
    }
    return text.str();
}

std::unique_ptr<TProtein> Segment(const TProtein& source, int first, int length, float dx, float dy, float dz) {
    auto part = std::make_unique<TProtein>("");
    part->SetSequence(source.Sequence.substr(static_cast<size_t>(first), static_cast<size_t>(length)));
    for (int i = 0; i < length; ++i) {
        const TLocation& p = *source.GetLocation(first + i);
        part->AddLocation(new TLocation{p.x + dx, p.y + dy, p.z + dz});
    }
    return part;
}

// Four points on the x axis, `spacing` apart: the curve of such a window runs
// along the axis, so two of them differ by a known mean distance.
std::vector<TLocation> Line(float spacing) {
    return {{0, 0, 0}, {spacing, 0, 0}, {2 * spacing, 0, 0}, {3 * spacing, 0, 0}};
}

// A part folded on the lattice from a fixed seed, as the fold stage makes it.
std::unique_ptr<TProtein> FoldedPart(const std::string& letters, unsigned seed) {
    TFold fold;
    platform::SeedRandom(seed);
    const std::string hp = fold.TranslateToHP(letters);
    EXPECT_TRUE(fold.Initialize(hp.c_str(), 100, 0.8f, 0.1f, "HH", "HH"));
    fold.Evolve(3);
    return std::unique_ptr<TProtein>(fold.ToProtein(letters));
}

std::vector<TLocation> Points(const TProtein& chain) {
    std::vector<TLocation> points;
    for (int i = 0; i < chain.GetLocationCount(); ++i) points.push_back(*chain.GetLocation(i));
    return points;
}

void ExpectSameChain(const TProtein& a, const TProtein& b) {
    ASSERT_EQ(a.Sequence, b.Sequence);
    ASSERT_EQ(a.GetLocationCount(), b.GetLocationCount());
    for (int i = 0; i < a.GetLocationCount(); ++i) {
        EXPECT_EQ(a.GetLocation(i)->x, b.GetLocation(i)->x) << i;
        EXPECT_EQ(a.GetLocation(i)->y, b.GetLocation(i)->y) << i;
        EXPECT_EQ(a.GetLocation(i)->z, b.GetLocation(i)->z) << i;
    }
}

std::vector<std::string> CandidateLetters(const TCurveFit& fitter) {
    std::vector<std::string> letters;
    for (const auto& c : fitter.Candidates) letters.push_back(c->Sequence);
    return letters;
}

}  // namespace

TEST(Curvefit, IdentityThresholdsStepDownToJustBelowZero) {
    // An identity equal to a pass's decimal threshold qualifies in that pass.
    float t = Velmora::FirstIdentityThreshold;
    for (int tenths = 7; tenths >= 1; --tenths) {
        const float identity = static_cast<float>(tenths / 10.0);
        EXPECT_GE(identity, t) << tenths;
        EXPECT_LT(t, identity + 0.01f) << tenths;
        EXPECT_GE(t, 0.0f) << tenths;
        t = Velmora::NextIdentityThreshold(t);
    }
    EXPECT_LT(t, 0.0f);  // the eighth pass admits every window
    EXPECT_GT(t, -0.001f);
    EXPECT_GE(static_cast<float>(3 / 5.0), 0.6f - 0.0000001f);
}

TEST(Curvefit, WindowScoreBounds) {
    struct Case {
        double mean;
        int score;
    };
    const Case cases[] = {
        {0.0, 2},  {0.05, 2}, {0.0999, 2}, {0.1, 1},        {0.2, 1},  {0.3, 1}, {3 * 0.1, -1},
        {0.5, -1}, {0.6, -1}, {6 * 0.1, -2}, {1.0, -2}, {std::numeric_limits<double>::quiet_NaN(), -2},
    };
    for (const Case& c : cases) EXPECT_EQ(Velmora::WindowScore(c.mean), c.score) << c.mean;
}

TEST(Curvefit, CompareShapeOfWindows) {
    TCurveFit fitter(nullptr);
    fitter.CurvePoints = 50;
    const std::vector<TLocation> base = Line(1.0f);
    std::vector<TLocation> moved = base;
    for (TLocation& p : moved) p = {p.x + 40.0f, p.y - 7.0f, p.z + 3.0f};
    EXPECT_EQ(fitter.CompareShape(base.data(), base.data(), 4), 2);
    EXPECT_EQ(fitter.CompareShape(base.data(), moved.data(), 4), 2);  // laid onto each other first
    // The curves run along x at 3v and 3sv: the mean distance is about 1.5 |1 - s|.
    struct Case {
        float spacing;
        int score;
    };
    for (const Case c : {Case{1.0333f, 2}, Case{1.1333f, 1}, Case{1.3333f, -1}, Case{1.6667f, -2}})
        EXPECT_EQ(fitter.CompareShape(base.data(), Line(c.spacing).data(), 4), c.score) << c.spacing;

    fitter.CurvePoints = 0;
    try {
        fitter.CompareShape(base.data(), base.data(), 4);
        FAIL() << "no error for zero samples";
    } catch (const platform::EMathError& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
}

TEST(Curvefit, CScoreOfShortAndFourResidueChains) {
    TCurveFit fitter(nullptr);
    fitter.CurvePoints = 50;
    auto chain = [](const std::vector<TLocation>& points) {
        auto p = std::make_unique<TProtein>("");
        p->SetSequence(std::string(points.size(), 'A'));
        for (const TLocation& l : points) p->AddLocation(new TLocation(l));
        return p;
    };
    // One window each: the C-Score is the window score over 2.
    const auto base = chain(Line(1.0f));
    struct Case {
        float spacing;
        double cscore;
    };
    for (const Case c : {Case{1.0f, 1.0}, Case{1.1333f, 0.5}, Case{1.3333f, -0.5}, Case{1.6667f, -1.0}})
        EXPECT_EQ(fitter.CScore(base.get(), chain(Line(c.spacing)).get()), c.cscore) << c.spacing;

    // Fewer than 4 residues have no window: 0.0.
    const std::vector<TLocation> ten(10, TLocation{1, 2, 3});
    for (const auto& [n, m] : {std::pair{3, 3}, {2, 10}, {0, 5}, {10, 3}, {3, 4}}) {
        const auto a = chain(std::vector<TLocation>(ten.begin(), ten.begin() + n));
        const auto b = chain(std::vector<TLocation>(ten.begin(), ten.begin() + m));
        EXPECT_EQ(fitter.CScore(a.get(), b.get()), 0.0) << n << " " << m;
    }
}

TEST(Curvefit, TranslatedCopyScoresOne) {
    TDatabase db(DataFolder());
    ASSERT_GT(db.GetCount(), 10);
    const TProtein& source = *db.GetProtein(10);
    const auto part = Segment(source, 20, 25, 0, 0, 0);
    const auto moved = Segment(source, 20, 25, 8.0f, -16.0f, 4.0f);
    TCurveFit fitter(&db);
    fitter.CurvePoints = 50;
    EXPECT_EQ(fitter.CScore(part.get(), moved.get()), 1.0);

    // The sliced-lattice form narrows its 64-bit positions first.
    std::vector<ACOTProtein> templates;
    ASSERT_TRUE(LoadTemplates(DataFolder(), templates));
    ACOTProtein a, b;
    for (int i = 0; i < 25; ++i) {
        const TLocation& p = *source.GetLocation(20 + i);
        a.AddLocation(new ACOTLocation{p.x + 0.0, p.y + 0.0, p.z + 0.0});
        b.AddLocation(new ACOTLocation{p.x + 1e-9, p.y - 1e-9, p.z + 0.0});
    }
    a.SetSequence(part->Sequence);
    b.SetSequence(part->Sequence);
    ACOCurveFitter aco;
    aco.BSplineCurvePoints = 50;
    EXPECT_EQ(aco.CScore(&a, &b), 1.0);
}

TEST(Curvefit, FindsTheSegmentAPartWasCutFrom) {
    TDatabase db(DataFolder());
    ASSERT_GT(db.GetCount(), 40);
    const TProtein& source = *db.GetProtein(40);
    const auto part = Segment(source, 60, 30, 3.5f, -2.25f, 1.0f);
    int occurrences = 0;
    for (int d = 0; d < db.GetCount(); ++d)
        occurrences += db.GetProtein(d)->Sequence.find(part->Sequence) != std::string::npos ? 1 : 0;
    ASSERT_EQ(occurrences, 1) << "the segment should be unique to its template";

    TCurveFit fitter(&db);
    fitter.CurvePoints = 50;
    TProtein result("");
    testing::internal::CaptureStdout();
    const double score = fitter.Fit(part.get(), &result);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(score, 1.0);
    ExpectSameChain(result, *Segment(source, 60, 30, 0, 0, 0));
    EXPECT_EQ(out, "  " + part->Sequence + "\n  C-Score = 1\n");

    // Different letters, same shape: the template's letters come back.
    auto changed = Segment(source, 60, 30, 3.5f, -2.25f, 1.0f);
    for (int i = 0; i < 30; i += 5) changed->Sequence[i] = changed->Sequence[i] == 'W' ? 'C' : 'W';
    TProtein second("");
    testing::internal::CaptureStdout();
    EXPECT_EQ(fitter.Fit(changed.get(), &second), 1.0);
    testing::internal::GetCapturedStdout();
    ExpectSameChain(second, *Segment(source, 60, 30, 0, 0, 0));

    // The sliced-lattice form finds it too and writes nothing on success.
    std::vector<ACOTProtein> templates;
    ASSERT_TRUE(LoadTemplates(DataFolder(), templates));
    ACOCurveFitter aco;
    aco.Templates = &templates;
    aco.BSplineCurvePoints = 50;
    ACOTProtein model, fitted;
    model.SetSequence(part->Sequence);
    for (int i = 0; i < 30; ++i)
        model.AddLocation(new ACOTLocation{part->GetLocation(i)->x + 0.0, part->GetLocation(i)->y + 0.0,
                                           part->GetLocation(i)->z + 0.0});
    testing::internal::CaptureStdout();
    EXPECT_EQ(aco.FitPart(&model, &fitted), 1.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(fitted.GetLocationCount(), 30);
    EXPECT_EQ(fitted.Sequence, part->Sequence);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(fitted.GetLocation(i)->x, templates[40].GetLocation(60 + i)->x);
    EXPECT_NE(fitted.GetLocation(0), templates[40].GetLocation(60));  // a copy, not the template's own
}

TEST(Curvefit, CollectionStopsAtTheFirstPassThatFindsSomething) {
    TempDir dir;
    const std::string model10 = "ACDEFGHIKL";
    const std::string model20 = "ACDEFGHIKLMNPQRSTVWY";
    auto mutate = [](std::string s, int keep) {
        for (size_t i = static_cast<size_t>(keep); i < s.size(); ++i) s[i] = 'X';
        return s;
    };
    struct Case {
        const char* name;
        std::string model;
        std::vector<std::string> templates;
        size_t candidates;
    };
    const Case cases[] = {
        // 7 of 10 is exactly 0.7: the first pass takes it, and stops before 0.6.
        {"first", model10, {mutate(model10, 6), mutate(model10, 7)}, 1},
        // Best 0.45: the fourth pass (0.4) takes 9 and 8 of 20, not 7.
        {"fourth", model20, {mutate(model20, 9), mutate(model20, 8), mutate(model20, 7)}, 2},
        // Best 0.05: only the eighth pass, which takes every window, 0 of 20 too.
        {"eighth", model20, {mutate(model20, 1), mutate(model20, 0), mutate(model20, 0) + "XX"}, 5},
    };
    for (const Case& c : cases) {
        const std::string folder = dir.File(c.name);
        for (size_t i = 0; i < c.templates.size(); ++i)
            dir.Write(std::string(c.name) + "/t" + std::to_string(i) + ".ccc", ChainText(c.templates[i]));
        TDatabase db(folder);
        TempDir modelDir;
        modelDir.Write("m.ccc", ChainText(c.model, 1.0f));
        TProtein model(modelDir.File("m.ccc"));
        TCurveFit fitter(&db);
        TProtein result("");
        testing::internal::CaptureStdout();
        fitter.Fit(&model, &result);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(fitter.Candidates.size(), c.candidates) << c.name;
        EXPECT_EQ(result.GetLocationCount(), static_cast<int>(c.model.size())) << c.name;
    }
}

TEST(Curvefit, EqualScoresKeepTheEarlierCandidate) {
    TempDir dir;
    const std::string letters = "MKVLAGHTEEWQRS";
    dir.Write("Data/a.ccc", ChainText(letters, 0.0f));
    dir.Write("Data/b.ccc", ChainText(letters, 64.0f));  // the same shape elsewhere
    TDatabase db(dir.File("Data"));
    TProtein model("");
    model.SetSequence(letters);
    for (int i = 0; i < db.GetProtein(1)->GetLocationCount(); ++i) model.AddLocation(new TLocation(*db.GetProtein(1)->GetLocation(i)));
    TCurveFit fitter(&db);
    TProtein result("");
    testing::internal::CaptureStdout();
    EXPECT_EQ(fitter.Fit(&model, &result), 1.0);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(fitter.Candidates.size(), 2u);
    ExpectSameChain(result, *db.GetProtein(0));
}

TEST(Curvefit, NothingToFitEndsWithNoFit) {
    TempDir dir;
    dir.Write("Data/short.ccc", ChainText("ACDEF"));
    TDatabase db(dir.File("Data"));
    TDatabase empty("");
    TProtein model("");
    model.SetSequence("ACDEFGH");
    for (int i = 0; i < 7; ++i) model.AddLocation(new TLocation{static_cast<float>(i), 0, 0});
    TProtein nothing("");

    for (TDatabase* database : {&db, &empty}) {
        TCurveFit fitter(database);
        TProtein result("");
        testing::internal::CaptureStdout();
        EXPECT_EQ(fitter.Fit(&model, &result), 0.0);  // no template is as long as the part
        EXPECT_EQ(fitter.Fit(&nothing, &result), 0.0);  // an empty part fits nothing
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "[Error] Can't find identical segment!\n[Error] Can't find identical segment!\n");
        EXPECT_EQ(result.Sequence, "");
        EXPECT_EQ(result.GetLocationCount(), 0);
        EXPECT_TRUE(fitter.Candidates.empty());
    }

    ACOCurveFitter aco;  // no template list at all
    ACOTProtein acoModel("");
    acoModel.SetSequence("ACDE");
    for (int i = 0; i < 4; ++i) acoModel.AddLocation(new ACOTLocation{static_cast<double>(i), 0, 0});
    ACOTProtein acoResult("");
    testing::internal::CaptureStdout();
    EXPECT_EQ(aco.FitPart(&acoModel, &acoResult), 0.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[Error] Can't find identical segment!\n");
    EXPECT_EQ(acoResult.GetLocationCount(), 0);
}

TEST(Curvefit, ShortPartsScoreZero) {
    TDatabase db(DataFolder());
    const TProtein& source = *db.GetProtein(3);
    for (int length : {1, 2, 3}) {
        const auto part = Segment(source, 50, length, 0, 0, 0);
        TCurveFit fitter(&db);
        TProtein result("");
        testing::internal::CaptureStdout();
        EXPECT_EQ(fitter.Fit(part.get(), &result), 0.0) << length;
        testing::internal::GetCapturedStdout();
        // Every candidate scores 0.0, so the first one collected wins.
        ASSERT_FALSE(fitter.Candidates.empty());
        ExpectSameChain(result, *fitter.Candidates.front());
    }
}

// The fitters reuse each template window's curve and score a window pair only
// as far as the table needs it; they must agree bit for bit with the plain form.
TEST(Curvefit, FastFitMatchesThePlainFormBitForBit) {
    TempDir dir;
    WorkingDirectory cwd(dir.Path());
    std::string text;
    ASSERT_TRUE(platform::ReadTextFile(testsupport::ShippedWorkdir() + "/Demo/input.txt", text));
    std::istringstream in(text);
    std::string target;
    in >> target;
    TDatabase db(DataFolder());
    std::vector<ACOTProtein> templates;
    ASSERT_TRUE(LoadTemplates(DataFolder(), templates));

    struct Case {
        int first;
        int length;
        int samples;
        char only;  // when set, a part of this letter alone: the low passes collect many windows
    };
    const Case cases[] = {{10, 30, 50, 0}, {150, 18, 10, 0}, {100, 6, 4, 0}, {0, 10, 10, 'W'}, {0, 7, 5, 'B'}};
    for (const Case& c : cases) {
        std::string letters = target.substr(static_cast<size_t>(c.first), static_cast<size_t>(c.length));
        auto part = FoldedPart(letters, 4242);
        // No template holds a B: every window is collected, by the eighth pass.
        if (c.only) part->Sequence.assign(static_cast<size_t>(c.length), c.only);
        TCurveFit fitter(&db);
        fitter.CurvePoints = c.samples;
        TProtein fast(""), plain("");
        testing::internal::CaptureStdout();
        const double fastScore = fitter.Fit(part.get(), &fast);
        const std::vector<std::string> candidates = CandidateLetters(fitter);
        const double plainScore = fitter.FitReference(part.get(), &plain);
        testing::internal::GetCapturedStdout();
        EXPECT_GE(candidates.size(), c.only ? 100u : 1u) << c.first;
        EXPECT_EQ(candidates, CandidateLetters(fitter)) << c.first;
        EXPECT_TRUE(SameBits(fastScore, plainScore)) << fastScore << " " << plainScore;
        ExpectSameChain(fast, plain);

        ACOCurveFitter aco;
        aco.Templates = &templates;
        aco.BSplineCurvePoints = c.samples;
        ACOTProtein model(""), acoFast(""), acoPlain("");
        model.SetSequence(part->Sequence);
        for (int i = 0; i < part->GetLocationCount(); ++i)
            model.AddLocation(new ACOTLocation{part->GetLocation(i)->x * 3.0, part->GetLocation(i)->y * 3.0,
                                               part->GetLocation(i)->z * 3.0});
        const double acoFastScore = aco.FitPart(&model, &acoFast);
        const double acoPlainScore = aco.FitPartReference(&model, &acoPlain);
        EXPECT_TRUE(SameBits(acoFastScore, acoPlainScore)) << acoFastScore << " " << acoPlainScore;
        EXPECT_EQ(acoFast.Sequence, acoPlain.Sequence);
        ASSERT_EQ(acoFast.GetLocationCount(), acoPlain.GetLocationCount());
        for (int i = 0; i < acoFast.GetLocationCount(); ++i) EXPECT_EQ(acoFast.GetLocation(i)->z, acoPlain.GetLocation(i)->z);
    }
}

TEST(Curvefit, FastCScoreMatchesThePlainFormOnEveryPair) {
    // A slightly shaken segment of one chain against every window of it, of
    // its relatives and of unrelated chains; and whole chains of different
    // lengths against each other.
    TDatabase db(DataFolder());
    const std::vector<TLocation> source = Points(*db.GetProtein(0));
    std::vector<TLocation> model(source.begin() + 40, source.begin() + 56);
    platform::SeedRandom(31);
    for (TLocation& p : model) p.y += static_cast<float>(platform::Rand() % 61 - 30) / 100.0f;
    const int n = static_cast<int>(model.size());
    const int samples = 12;
    const Velmora::WindowCurves modelCurves(model, samples);
    int compared = 0, differing = 0, high = 0;
    for (int d : {0, 1, 2, 3, 30, 63}) {
        const std::vector<TLocation> points = Points(*db.GetProtein(d));
        const Velmora::WindowCurves curves(points, samples);
        for (int offset = 0; offset + n <= static_cast<int>(points.size()); ++offset) {
            const std::vector<TLocation> window(points.begin() + offset, points.begin() + offset + n);
            const double plain = Velmora::CScoreOfPoints(model, window, samples);
            const double fast = Velmora::CScoreOfCurves(modelCurves, 0, n, curves, offset, n);
            ++compared;
            if (!SameBits(plain, fast)) ++differing;
            if (plain > 0.3) ++high;
        }
        const std::vector<TLocation> head(points.begin() + 3, points.begin() + 40);
        const Velmora::WindowCurves headCurves(head, samples);
        EXPECT_TRUE(SameBits(Velmora::CScoreOfPoints(head, points, samples),
                             Velmora::CScoreOfCurves(headCurves, 0, 37, curves, 0, static_cast<int>(points.size()))));
        EXPECT_TRUE(SameBits(Velmora::CScoreOfPoints(points, head, samples),
                             Velmora::CScoreOfCurves(curves, 0, static_cast<int>(points.size()), curves, 3, 37)));
    }
    EXPECT_GT(compared, 1000);
    EXPECT_GT(high, 3);
    EXPECT_EQ(differing, 0);
}

// Every cell of the table counts: the C-Score of each pair of leading parts
// of two chains is one cell over its normaliser. Here the fast scores of all
// leading parts are held against a table built the plain way, cell by cell.
namespace {

struct CellCheck {
    int cells = 0;
    int differing = 0;
    std::set<int> windowScores;

    void Compare(const std::vector<TLocation>& a, const std::vector<TLocation>& b, int samples) {
        const int n = static_cast<int>(a.size());
        const int m = static_cast<int>(b.size());
        std::vector<std::vector<int>> D(n - 2, std::vector<int>(m - 2));
        for (int i = 0; i < n - 2; ++i) D[i][0] = -2 * i;
        for (int j = 0; j < m - 2; ++j) D[0][j] = -2 * j;
        for (int i = 1; i <= n - 3; ++i)
            for (int j = 1; j <= m - 3; ++j) {
                const int s = Velmora::CompareShape(&a[i - 1], &b[j - 1], 4, samples);
                windowScores.insert(s);
                D[i][j] = Max3(D[i - 1][j], D[i][j - 1], D[i - 1][j - 1] + s);
            }
        const Velmora::WindowCurves aCurves(a, samples), bCurves(b, samples);
        for (int x = 4; x <= n; ++x)
            for (int y = 4; y <= m; ++y) {
                const double plain = static_cast<double>(D[x - 3][y - 3]) / (2 * std::min(x, y) - 6);
                ++cells;
                if (!SameBits(plain, Velmora::CScoreOfCurves(aCurves, 0, x, bCurves, 0, y))) ++differing;
            }
    }
};

std::vector<TLocation> Shaken(std::vector<TLocation> points, int hundredths) {
    for (TLocation& p : points) {
        p.x += static_cast<float>(platform::Rand() % (2 * hundredths + 1) - hundredths) / 100.0f;
        p.z += static_cast<float>(platform::Rand() % (2 * hundredths + 1) - hundredths) / 100.0f;
    }
    return points;
}

}  // namespace

TEST(Curvefit, FastCScoreMatchesThePlainTableInEveryCell) {
    TDatabase db(DataFolder());
    const std::vector<TLocation> source = Points(*db.GetProtein(0));
    const std::vector<TLocation> relative = Points(*db.GetProtein(1));
    CellCheck check;
    platform::SeedRandom(17);
    for (int shake : {10, 30, 60}) {
        const std::vector<TLocation> model = Shaken({source.begin() + 40, source.begin() + 56}, shake);
        // Its own chain near where it was cut (curves are moved onto each
        // other, not turned, so only one frame of reference gives close
        // windows), and a relative's.
        for (int offset = 32; offset <= 48; ++offset) {
            check.Compare(model, {source.begin() + offset, source.begin() + offset + 19}, 10);
            check.Compare(model, {relative.begin() + offset, relative.begin() + offset + 19}, 10);
        }
    }
    // Straight chains: every window resembles every other, so cells where
    // the diagonal barely matters are common.
    std::vector<TLocation> line;
    for (int i = 0; i < 24; ++i) line.push_back(TLocation{3.8f * static_cast<float>(i), 0.0f, 0.0f});
    for (int round = 0; round < 20; ++round) check.Compare(Shaken(line, 12), Shaken(line, 12), 10);
    // Far apart shapes: low scores, where the borders matter.
    for (int round = 0; round < 20; ++round) check.Compare(Shaken(line, 40), Shaken(line, 5), 10);

    EXPECT_EQ(check.windowScores, (std::set<int>{-2, -1, 1, 2}));
    EXPECT_GT(check.cells, 10000);
    EXPECT_EQ(check.differing, 0);
}

// Copies of the shipped templates in one database, as identical chains of
// one entry or a copied folder give: the candidates they repeat are not
// scored again, and the fit is still the plain form's, with the first copy
// chosen.
TEST(Curvefit, RepeatedTemplatesFitAsThePlainForm) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("Data"));
    for (const char* copy : {"a", "b", "c"})
        for (const auto& e : std::filesystem::directory_iterator(DataFolder()))
            std::filesystem::copy_file(e.path(), dir.File(std::string("Data/") + copy + "_" + e.path().filename().string()));
    // Listed first: the letters of one template on another shape, which must not pass for a copy.
    dir.Write("Data/0_shape.ccc", ChainText(TProtein(dir.File("Data/b_1A0J_A.ccc")).Sequence));
    TDatabase db(dir.File("Data"));
    ASSERT_EQ(db.GetCount(), 3 * 64 + 1);
    const TProtein& source = *db.GetProtein(65);  // b_1A0J_A
    for (const auto& [first, length] : {std::pair{5, 20}, std::pair{40, 9}}) {
        auto part = Segment(source, first, length, 0.5f, -0.25f, 1.0f);
        auto folded = FoldedPart(part->Sequence, 99);
        for (const TProtein* model : {part.get(), folded.get()}) {
            TCurveFit fitter(&db);
            fitter.CurvePoints = 10;
            TProtein fast(""), plain("");
            testing::internal::CaptureStdout();
            const double fastScore = fitter.Fit(model, &fast);
            const std::vector<std::string> candidates = CandidateLetters(fitter);
            const double plainScore = fitter.FitReference(model, &plain);
            testing::internal::GetCapturedStdout();
            EXPECT_GE(candidates.size(), 3u);
            EXPECT_EQ(candidates, CandidateLetters(fitter));
            EXPECT_TRUE(SameBits(fastScore, plainScore)) << fastScore << " " << plainScore;
            ExpectSameChain(fast, plain);
        }
    }
}
