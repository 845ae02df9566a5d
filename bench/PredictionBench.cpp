// The whole template path as the main window runs it (the same run object,
// no drawing): the demo target and a 300-residue target against the shipped
// template database with the shipped options and a fixed seed. The counters
// give the time of each stage.
#include "engine/Database.h"
#include "engine/Prediction.h"
#include "platform/Random.h"
#include "Scratch.h"
#include "Shipped.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

namespace {

using shipped::FirstWord;
using shipped::Workdir;

// 300 residues: the first 270 of a lactate dehydrogenase of the database with
// a five-residue insertion after every 45, so the alignment has gaps to fold.
std::string InsertedTarget() {
    const std::string source = FirstWord(Workdir + "/Data/1ldm_A.ccc").substr(0, 270);
    std::string target;
    for (size_t i = 0; i < source.size(); i += 45) target += source.substr(i, 45) + "GSGSG";
    return target;
}

// Notes when the Total bar steps past each of the four stages.
class TimingPage : public TRunPage {
public:
    void SetBar(TPageBar bar, int, int, int position) override {
        if (bar != TPageBar::ProgressBarTotal || position < 1 || position > 4) return;
        stageEnd[position - 1] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    void SetText(TPageEdit, const std::string&) override {}
    void AppendLine(TPageMemo, const std::string&) override {}
    void SetMemoText(TPageMemo, const std::string&) override {}
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double stageEnd[4] = {0, 0, 0, 0};
};

void TemplatePath(benchmark::State& state, const std::string& target) {
    TDatabase database(Workdir + "/Data");
    TPredictionOptions options;  // the shipped options: PAM-250, 0.80, 0.05, 50 generations, 50 points
    options.ScoreMatrixFile = Workdir + "/ScoreMatrix/PAM-250.txt";
    ScratchFolder scratch;
    platform::SetRandomClock([] { return std::time_t(1700000000); });
    for (auto _ : state) {
        TPrediction run(target, database, options);
        run.CheckInput();
        TimingPage page;
        run.RunPrediction(page);
        state.counters["alignment_s"] = page.stageEnd[0];
        state.counters["fold_s"] = page.stageEnd[1] - page.stageEnd[0];
        state.counters["curvefit_s"] = page.stageEnd[2] - page.stageEnd[1];
        state.counters["merge_s"] = page.stageEnd[3] - page.stageEnd[2];
        state.counters["parts"] = run.CurrentAlignment->PartCount;
    }
    state.counters["residues"] = static_cast<double>(target.size());
    state.counters["templates"] = database.GetCount();
    platform::SetRandomClock({});
}

void DemoTarget(benchmark::State& state) { TemplatePath(state, FirstWord(Workdir + "/Demo/input.txt")); }
BENCHMARK(DemoTarget)->Iterations(3)->Unit(benchmark::kMillisecond);

void Target300(benchmark::State& state) { TemplatePath(state, InsertedTarget()); }
BENCHMARK(Target300)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
