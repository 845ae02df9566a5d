// Alignment stage: a 300-residue target against every template of the
// default database, as the template path's first stage does it.
#include "engine/Alignment.h"
#include "engine/Database.h"

#include <benchmark/benchmark.h>

namespace {

const std::string Workdir = VELMORA_WORKDIR;

std::string Target300(const TDatabase& db) {
    std::string all;
    for (int i = db.GetCount() - 1; i >= 0 && all.size() < 300; --i) all += db.GetProtein(i)->GetSequence();
    all.resize(300, 'A');
    return all;
}

void AlignAgainstDatabase(benchmark::State& state) {
    TDatabase db(Workdir + "/Data");
    Velmora::TAlignment aligner;
    aligner.LoadScoreMatrix(Workdir + "/ScoreMatrix/PAM-250.txt");
    const std::string target = Target300(db);
    long long cells = 0;
    for (int i = 0; i < db.GetCount(); ++i) cells += 300LL * static_cast<long long>(db.GetProtein(i)->Sequence.size());
    std::string q, t, m;
    for (auto _ : state) {
        int best = -2147483647;
        for (int i = 0; i < db.GetCount(); ++i) {
            int score = aligner.GlobalAlign(target, db.GetProtein(i)->Sequence, &q, &t, &m);
            if (score > best) best = score;
        }
        benchmark::DoNotOptimize(best);
    }
    state.counters["templates"] = db.GetCount();
    state.counters["cells/s"] = benchmark::Counter(static_cast<double>(cells) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(AlignAgainstDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
