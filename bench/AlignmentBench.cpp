// Alignment stage: a 300-residue target against every template of the
// default database (the pairs of the template path's first stage), PAM-250
// and the linear gap of 6. Side by side on the same pairs: the plain
// GlobalAlign of every template (score and traceback), the score-only lane
// pass in each instruction set, the whole template search both ways, and
// parasail's score-only global alignments with the same matrix and gaps.
// GCUPS counts the cells of the pairs scored per second (billions).
#include "engine/Alignment.h"
#include "engine/Database.h"
#include "engine/GlobalScores.h"
#include "engine/TemplateSearch.h"

#include <benchmark/benchmark.h>

#ifdef VELMORA_PARASAIL
#include <parasail.h>
#endif

#include <memory>

namespace {

const std::string Workdir = VELMORA_WORKDIR;

std::string Target300(const TDatabase& db) {
    std::string all;
    for (int i = db.GetCount() - 1; i >= 0 && all.size() < 300; --i) all += db.GetProtein(i)->GetSequence();
    all.resize(300, 'A');
    return all;
}

struct Pairs {
    Velmora::TAlignment aligner;
    std::string target;
    std::vector<std::string> templates;
    std::vector<int> plainScores;
    double cells = 0;

    Pairs() {
        TDatabase db(Workdir + "/Data");
        aligner.LoadScoreMatrix(Workdir + "/ScoreMatrix/PAM-250.txt");
        target = Target300(db);
        std::string q, t, m;
        for (int i = 0; i < db.GetCount(); ++i) {
            templates.push_back(db.GetProtein(i)->Sequence);
            cells += static_cast<double>(target.size()) * static_cast<double>(templates.back().size());
            plainScores.push_back(aligner.GlobalAlign(target, templates.back(), &q, &t, &m));
        }
    }
};

const Pairs& SharedPairs() {
    static const Pairs pairs;
    return pairs;
}

void Count(benchmark::State& state, const Pairs& pairs) {
    state.counters["templates"] = static_cast<double>(pairs.templates.size());
    state.counters["GCUPS"] =
        benchmark::Counter(pairs.cells * 1e-9 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void PlainGlobalAlign(benchmark::State& state) {
    const Pairs& pairs = SharedPairs();
    std::string q, t, m;
    for (auto _ : state) {
        int best = -2147483647;
        for (const std::string& templ : pairs.templates) {
            const int score = pairs.aligner.GlobalAlign(pairs.target, templ, &q, &t, &m);
            if (score > best) best = score;
        }
        benchmark::DoNotOptimize(best);
    }
    Count(state, pairs);
}
BENCHMARK(PlainGlobalAlign)->Unit(benchmark::kMillisecond);

void ScoreOnlyLanes(benchmark::State& state, Velmora::TScoreIsa isa) {
    const Pairs& pairs = SharedPairs();
    if (isa == Velmora::TScoreIsa::Avx2 && !Velmora::Avx2Available()) {
        state.SkipWithError("no AVX2 on this processor");
        return;
    }
    if (Velmora::GlobalScores(pairs.aligner, pairs.target, pairs.templates, isa) != pairs.plainScores) {
        state.SkipWithError("scores differ from GlobalAlign");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(Velmora::GlobalScores(pairs.aligner, pairs.target, pairs.templates, isa));
    Count(state, pairs);
}
BENCHMARK_CAPTURE(ScoreOnlyLanes, Avx2, Velmora::TScoreIsa::Avx2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScoreOnlyLanes, Sse2, Velmora::TScoreIsa::Sse2)->Unit(benchmark::kMillisecond);

// The whole search: every template scored, the winner aligned in full.
void TemplateSearch(benchmark::State& state, bool reference) {
    const Pairs& pairs = SharedPairs();
    for (auto _ : state) {
        const Velmora::TTemplateMatch best =
            reference ? Velmora::FindBestTemplateReference(pairs.aligner, pairs.target, pairs.templates)
                      : Velmora::FindBestTemplate(pairs.aligner, pairs.target, pairs.templates);
        benchmark::DoNotOptimize(best.Index);
    }
    Count(state, pairs);
}
BENCHMARK_CAPTURE(TemplateSearch, Plain, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TemplateSearch, Lanes, false)->Unit(benchmark::kMillisecond);

#ifdef VELMORA_PARASAIL

// The aligner's matrix as a parasail matrix: the 20 letters as the aligner
// scores them, every other character 0.
struct ParasailMatrix {
    parasail_matrix_t* matrix;
    explicit ParasailMatrix(const Velmora::TAlignment& aligner) {
        const char letters[] = "ACDEFGHIKLMNPQRSTVWY";
        matrix = parasail_matrix_create(letters, 0, 0);
        for (int r = 0; r < matrix->size; ++r)
            for (int c = 0; c < matrix->size; ++c)
                parasail_matrix_set_value(matrix, r, c, r < 20 && c < 20 ? aligner.PairScore(letters[r], letters[c]) : 0);
    }
    ~ParasailMatrix() { parasail_matrix_free(matrix); }
};

// Pairs on which parasail's score is not GlobalAlign's. parasail 2.6's
// striped global routines come out lower on some of these pairs when opening
// and extending cost the same (the scan and diagonal ones agree); they are
// timed all the same, with the count beside them.
double Differing(const std::vector<int>& scores, const std::vector<int>& plain) {
    int count = 0;
    for (size_t i = 0; i < scores.size(); ++i) count += scores[i] != plain[i];
    return count;
}

// parasail's gap of length k costs open + (k - 1) x extend: 6 and 6 give the
// linear gap of 6.
constexpr int ParasailOpen = 6, ParasailExtend = 6;

// Times one parasail routine over every pair; alignOne(template) gives the
// routine's result for the target against it.
template <class AlignOne>
void TimeParasail(benchmark::State& state, const Pairs& pairs, AlignOne alignOne) {
    auto scores = [&] {
        std::vector<int> out;
        for (const std::string& templ : pairs.templates) {
            parasail_result_t* r = alignOne(templ);
            out.push_back(parasail_result_get_score(r));
            parasail_result_free(r);
        }
        return out;
    };
    const double differing = Differing(scores(), pairs.plainScores);
    for (auto _ : state) benchmark::DoNotOptimize(scores());
    Count(state, pairs);
    state.counters["differing"] = differing;
}

// A profiled routine: the target's profile is built once, as a search over a
// database would do it.
void ParasailProfiled(benchmark::State& state, parasail_pcreator_t* create, parasail_pfunction_t* align) {
    const Pairs& pairs = SharedPairs();
    const ParasailMatrix matrix(pairs.aligner);
    parasail_profile_t* profile = create(pairs.target.data(), static_cast<int>(pairs.target.size()), matrix.matrix);
    TimeParasail(state, pairs, [&](const std::string& templ) {
        return align(profile, templ.data(), static_cast<int>(templ.size()), ParasailOpen, ParasailExtend);
    });
    parasail_profile_free(profile);
}

void ParasailUnprofiled(benchmark::State& state, parasail_function_t* align) {
    const Pairs& pairs = SharedPairs();
    const ParasailMatrix matrix(pairs.aligner);
    TimeParasail(state, pairs, [&](const std::string& templ) {
        return align(pairs.target.data(), static_cast<int>(pairs.target.size()), templ.data(),
                     static_cast<int>(templ.size()), ParasailOpen, ParasailExtend, matrix.matrix);
    });
}

BENCHMARK_CAPTURE(ParasailProfiled, nw_striped_profile_avx2_256_16, parasail_profile_create_avx_256_16,
                  parasail_nw_striped_profile_avx2_256_16)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParasailProfiled, nw_scan_profile_avx2_256_16, parasail_profile_create_avx_256_16,
                  parasail_nw_scan_profile_avx2_256_16)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParasailProfiled, nw_striped_profile_sse41_128_16, parasail_profile_create_sse_128_16,
                  parasail_nw_striped_profile_sse41_128_16)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParasailUnprofiled, nw_diag_avx2_256_16, parasail_nw_diag_avx2_256_16)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ParasailUnprofiled, nw_striped_16, parasail_nw_striped_16)->Unit(benchmark::kMillisecond);

#endif

}  // namespace
