// The sliced-lattice predictor: one generation of each search on targets of
// 50, 100 and 200 residues with the default options, the fitness of a
// colony's chains by lattice lookups beside the plain form that measures
// every pair, and a whole default run on the demo target against the shipped
// template database (also with the plain fitness, for reference).
#include "engine/Aco.h"
#include "engine/Acosearch.h"
#include "platform/Random.h"
#include "platform/TextFile.h"
#include "Scratch.h"
#include "Shipped.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string Workdir = VELMORA_WORKDIR;

// The options as the settings dialog's Default and the main window's
// designed values give them.
const char* const DefaultSetting =
    ".//ScoreMatrix//\n25\n2.5\n18\n1.8\n1\n1\n10\n10\n3\n3\n2\n0.2\n0\n1\n1\n3\n0.3\n200\n2.00\n155\n1.55\n"
    "3\n0.3\n1\n1\n50\n50\n10\n100\n1\n0.001\n99\n0.99\n10\n1.0\n5\n0.5\n8\n8\n";

std::string DemoSequence() { return shipped::DemoTarget(); }

// A fresh copy of the shipped working directory with the default options.
class WorkingCopy : public ScratchFolder {
public:
    WorkingCopy() {
        fs::copy(Workdir, Path(), fs::copy_options::recursive);
        fs::create_directories(Path() / "Setting");
        std::ofstream(Path() / "Setting" / "ACOSetting.txt") << DefaultSetting;
    }
};

ACOParameters DefaultParameters() {
    WorkingCopy copy;
    return ReadACOParameters(ACOControlTexts());
}

ACOSearchState Target(int length, int population, const ACOParameters& p) {
    const std::string demo = DemoSequence();
    ACOSequenceState classes;
    InitHPTable(classes);
    std::string sequence;
    while (static_cast<int>(sequence.size()) < length) sequence += demo;
    sequence.resize(static_cast<size_t>(length));
    ACOSearchState s;
    s.Params = p;
    AllocateChains(s, TranslateToHP(classes, sequence), population);
    return s;
}

void ColonyGeneration(benchmark::State& state) {
    const ACOParameters p = DefaultParameters();
    ACOSearchState s = Target(static_cast<int>(state.range(0)), p.Populations, p);
    platform::SeedRandom(1);
    AllocatePheromoneTables(s);
    ACOInit(s, p.Populations);
    for (auto _ : state) benchmark::DoNotOptimize(ACOIterate(s));
    state.counters["ants"] = p.Populations;
}
BENCHMARK(ColonyGeneration)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void GeneticGeneration(benchmark::State& state) {
    ACOParameters p = DefaultParameters();
    p.FoldAlgorithm = ACOFoldAlgorithm::GA;
    p.Populations = 100;  // EditGAPopulations' designed text
    ACOSearchState s = Target(static_cast<int>(state.range(0)), p.Populations, p);
    platform::SeedRandom(1);
    GAInitPopulation(s, p.Populations);
    for (auto _ : state) {
        GAIterate(s, p.FoldCrossoverRate, p.FoldMutationRate);
        benchmark::DoNotOptimize(s.BestFitness);
    }
    state.counters["chains"] = p.Populations;
}
BENCHMARK(GeneticGeneration)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// The fitness of the chains a colony builds on a target of the given length
// after 20 generations (compact, as the search leaves them), the plain form
// beside the lookups.
void ChainFitness(benchmark::State& state, bool plain) {
    const ACOParameters p = DefaultParameters();
    ACOSearchState s = Target(static_cast<int>(state.range(0)), p.Populations, p);
    platform::SeedRandom(1);
    AllocatePheromoneTables(s);
    ACOInit(s, p.Populations);
    for (int g = 0; g < 20; ++g) ACOIterate(s);
    for (ACOTAnt& ant : s.Ants) PlaceChain(s, ant);
    for (auto _ : state)
        for (const ACOTAnt& ant : s.Ants) benchmark::DoNotOptimize(plain ? FitnessPlain(s, ant) : Fitness(s, ant, s.Scratch));
    state.counters["chains/s"] = benchmark::Counter(static_cast<double>(s.Ants.size()) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
}
void ChainFitnessPlain(benchmark::State& state) { ChainFitness(state, true); }
void ChainFitnessLookup(benchmark::State& state) { ChainFitness(state, false); }
BENCHMARK(ChainFitnessPlain)->Arg(50)->Arg(224)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ChainFitnessLookup)->Arg(50)->Arg(224)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Notes when the Total bar reaches the end of each stage.
class TimingPage : public TRunPage {
public:
    void SetBar(TPageBar bar, int, int, int position) override {
        if (bar != TPageBar::ProgressBarTotal) return;
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (position == 1000) alignment = now;
        if (position == 9000) folding = now;
        if (position == 9100) fitting = now;
        if (position == 10000) total = now;
    }
    void SetText(TPageEdit, const std::string&) override {}
    void AppendLine(TPageMemo, const std::string&) override {}
    void SetMemoText(TPageMemo, const std::string&) override {}
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double alignment = 0, folding = 0, fitting = 0, total = 0;
};

void DefaultRun(benchmark::State& state, bool plainFitness) {
    WorkingCopy copy;
    const std::string sequence = DemoSequence();
    platform::SetRandomClock([] { return std::time_t(1700000000); });  // the same run every time
    for (auto _ : state) {
        ACOAlgorithm aco{ACOControlTexts()};
        aco.Parameters.PlainFitness = plainFitness;
        aco.Sequence = sequence;
        TimingPage page;
        aco.Predict(page);
        state.counters["residues"] = static_cast<double>(sequence.size());
        state.counters["alignment_s"] = page.alignment;
        state.counters["folding_s"] = page.folding - page.alignment;
        state.counters["curvefit_s"] = page.fitting - page.folding;
        state.counters["merge_s"] = page.total - page.fitting;
    }
    platform::SetRandomClock({});
}
void DefaultRunOnDemoTarget(benchmark::State& state) { DefaultRun(state, false); }
void DefaultRunOnDemoTargetPlainFitness(benchmark::State& state) { DefaultRun(state, true); }
BENCHMARK(DefaultRunOnDemoTarget)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(DefaultRunOnDemoTargetPlainFitness)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
