// Fold stage: one generation of the genetic algorithm (population 500, as
// the fold stage runs it) for parts of 20, 100, 300 and 1000 residues of the
// demo target, with its secondary structure; and the fitness of single
// genes. Each beside the plain form, which tests every pair of residues.
#include "engine/Fold.h"
#include "platform/Random.h"
#include "platform/TextFile.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string Workdir = VELMORA_WORKDIR;

// The folder appends to "debug.txt" in the working directory: keep it out of
// the source tree.
void EnterScratchFolder() {
    static bool done = false;
    if (done) return;
    char folder[] = "/tmp/velmora-bench-XXXXXX";
    if (mkdtemp(folder) && chdir(folder) == 0) done = true;
}

struct Part {
    std::string hp, sse, labels;
};

Part DemoPart(size_t length) {
    std::string text, sequence, sse;
    platform::ReadTextFile(Workdir + "/Demo/input.txt", text);
    std::istringstream in(text);
    in >> sequence >> sse;
    while (sequence.size() < length) {
        sequence += sequence;
        sse += sse;
    }
    sequence.resize(length);
    sse.resize(length);
    TFold fold;
    return {fold.TranslateToHP(sequence), sse, ElementLabels(sse)};
}

void Generation(benchmark::State& state, bool plain) {
    EnterScratchFolder();
    const size_t length = static_cast<size_t>(state.range(0));
    const Part part = DemoPart(length);
    TFold fold;
    fold.PlainFitness = plain;
    platform::SeedRandom(1);
    fold.Initialize(part.hp.c_str(), 500, 0.8f, 0.05f, part.sse.c_str(), part.labels.c_str());
    for (auto _ : state) fold.NextGeneration();
    state.counters["pairs/s"] = benchmark::Counter(500.0 * static_cast<double>(length) * (length - 1) / 2 * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
void OneGeneration(benchmark::State& state) { Generation(state, false); }
void OneGenerationPlain(benchmark::State& state) { Generation(state, true); }
BENCHMARK(OneGeneration)->Arg(20)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(OneGenerationPlain)->Arg(20)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// The fitness of 500 random genes, evaluated afresh each time.
void GeneFitness(benchmark::State& state, bool plain) {
    const Part part = DemoPart(static_cast<size_t>(state.range(0)));
    platform::SeedRandom(2);
    std::vector<TGene> genes;
    for (int i = 0; i < 500; ++i) genes.emplace_back(part.hp, part.sse, part.labels);
    const TFoldChain chain(part.hp, part.sse, part.labels);
    TFoldScratch scratch;
    for (auto _ : state)
        for (TGene& gene : genes) {
            gene.evaluated = false;
            benchmark::DoNotOptimize(plain ? gene.GetFitnessPlain() : gene.GetFitness(chain, scratch));
        }
    state.counters["genes/s"] = benchmark::Counter(500.0 * state.iterations(), benchmark::Counter::kIsRate);
}
void GeneFitnessLookup(benchmark::State& state) { GeneFitness(state, false); }
void GeneFitnessPlain(benchmark::State& state) { GeneFitness(state, true); }
BENCHMARK(GeneFitnessLookup)->Arg(20)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(GeneFitnessPlain)->Arg(20)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
