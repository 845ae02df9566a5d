// Curve-fit stage: one folded part of 30 and of 100 residues of the demo
// target fitted against the default template database with 50 curve points
// (the option's default), fast and in the plain reference form.
#include "engine/Curvefit.h"
#include "engine/Database.h"
#include "engine/Fold.h"
#include "platform/Random.h"
#include "platform/TextFile.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

const std::string Workdir = VELMORA_WORKDIR;

const TDatabase& Database() {
    static const TDatabase db(Workdir + "/Data");
    return db;
}

// Folded the way the fold stage folds (population 500, a few generations).
std::unique_ptr<TProtein> FoldedPart(int length, bool reversed = false) {
    static bool inScratch = false;
    if (!inScratch) {
        char folder[] = "/tmp/velmora-bench-XXXXXX";
        inScratch = mkdtemp(folder) && chdir(folder) == 0;
    }
    std::string text, sequence;
    platform::ReadTextFile(Workdir + "/Demo/input.txt", text);
    std::istringstream in(text);
    in >> sequence;
    std::string letters = sequence.substr(40, static_cast<size_t>(length));
    if (reversed) letters.assign(letters.rbegin(), letters.rend());
    TFold fold;
    platform::SeedRandom(1);
    const std::string hp = fold.TranslateToHP(letters);
    fold.Initialize(hp.c_str(), 500, 0.8f, 0.05f, "HH", "HH");
    fold.Evolve(5);
    return std::unique_ptr<TProtein>(fold.ToProtein(letters));
}

template <bool Plain>
void FitPart(benchmark::State& state) {
    const auto part = FoldedPart(static_cast<int>(state.range(0)), state.range(1) != 0);
    TCurveFit fitter(const_cast<TDatabase*>(&Database()));
    fitter.CurvePoints = 50;
    std::cout.setstate(std::ios::failbit);  // the fitter's diagnostic lines
    size_t candidates = 0;
    for (auto _ : state) {
        TProtein result("");
        benchmark::DoNotOptimize(Plain ? fitter.FitReference(part.get(), &result) : fitter.Fit(part.get(), &result));
        candidates = fitter.Candidates.size();
    }
    std::cout.clear();
    state.counters["candidates"] = static_cast<double>(candidates);
}
// Second argument 1: the part's letters reversed, so that no template is
// close to it and the lower identity passes collect many windows.
BENCHMARK_TEMPLATE(FitPart, false)->Name("Fit")->Args({30, 0})->Args({100, 0})->Args({30, 1})->Args({100, 1})->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(FitPart, true)->Name("FitReference")->Args({30, 0})->Args({100, 0})->Args({30, 1})->Args({100, 1})->Unit(benchmark::kMillisecond);

}  // namespace
