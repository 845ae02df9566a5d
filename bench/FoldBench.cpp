// Fold stage: one generation of the genetic algorithm (population 500, as
// the fold stage runs it) for parts of 20, 100 and 300 residues of the demo
// target, with its secondary structure.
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

void OneGeneration(benchmark::State& state) {
    EnterScratchFolder();
    std::string text, sequence, sse;
    platform::ReadTextFile(Workdir + "/Demo/input.txt", text);
    std::istringstream in(text);
    in >> sequence >> sse;
    const size_t length = static_cast<size_t>(state.range(0));
    while (sequence.size() < length) {
        sequence += sequence;
        sse += sse;
    }
    sequence.resize(length);
    sse.resize(length);
    const std::string labels = ElementLabels(sse);

    TFold fold;
    platform::SeedRandom(1);
    const std::string hp = fold.TranslateToHP(sequence);
    fold.Initialize(hp.c_str(), 500, 0.8f, 0.05f, sse.c_str(), labels.c_str());
    for (auto _ : state) fold.NextGeneration();
    state.counters["pairs/s"] = benchmark::Counter(500.0 * static_cast<double>(length) * (length - 1) / 2 * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(OneGeneration)->Arg(20)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
