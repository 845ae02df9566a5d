// The template path against a growing database: the shipped templates copied
// 1, 16 and 160 times into the benchmark's own temporary folder (64, 1,024 and
// 10,240 templates), the demo target, the shipped options and a fixed seed.
// The counters give the seconds of each stage, the database load included,
// so that the stages that grow with the number of templates show.
#include "engine/Database.h"
#include "engine/Prediction.h"
#include "platform/Random.h"
#include "Scratch.h"
#include "Shipped.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

using shipped::FirstWord;
using shipped::Workdir;

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Copy k of every shipped template, named so that the copies list in copy
// order ("c000_...", "c001_...").
void CopyDatabase(const fs::path& folder, int copies) {
    fs::create_directories(folder);
    for (int k = 0; k < copies; ++k) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "c%03d_", k);
        for (const fs::directory_entry& e : fs::directory_iterator(Workdir + "/Data"))
            fs::copy_file(e.path(), folder / (prefix + e.path().filename().string()));
    }
}

// Notes when the Total bar steps past each of the four stages.
class TimingPage : public TRunPage {
public:
    void SetBar(TPageBar bar, int, int, int position) override {
        if (bar != TPageBar::ProgressBarTotal || position < 1 || position > 4) return;
        stageEnd[position - 1] = Since(start);
    }
    void SetText(TPageEdit, const std::string&) override {}
    void AppendLine(TPageMemo, const std::string&) override {}
    void SetMemoText(TPageMemo, const std::string&) override {}
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double stageEnd[4] = {0, 0, 0, 0};
};

void TemplatePathAtScale(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    ScratchFolder scratch;
    const fs::path data = scratch.Path() / "Data";
    CopyDatabase(data, copies);
    const std::string target = FirstWord(Workdir + "/Demo/input.txt");
    TPredictionOptions options;  // the shipped options: PAM-250, 0.80, 0.05, 50 generations, 50 points
    options.ScoreMatrixFile = Workdir + "/ScoreMatrix/PAM-250.txt";
    platform::SetRandomClock([] { return std::time_t(1700000000); });
    int templates = 0;
    for (auto _ : state) {
        const auto loadStart = std::chrono::steady_clock::now();
        TDatabase database(data.string());
        const double load = Since(loadStart);
        templates = database.GetCount();
        TPrediction run(target, database, options);
        run.CheckInput();
        TimingPage page;
        run.RunPrediction(page);
        state.counters["load_s"] = load;
        state.counters["alignment_s"] = page.stageEnd[0];
        state.counters["fold_s"] = page.stageEnd[1] - page.stageEnd[0];
        state.counters["curvefit_s"] = page.stageEnd[2] - page.stageEnd[1];
        state.counters["merge_s"] = page.stageEnd[3] - page.stageEnd[2];
        state.counters["total_s"] = load + page.stageEnd[3];
    }
    state.counters["templates"] = templates;
    platform::SetRandomClock({});
}
BENCHMARK(TemplatePathAtScale)->Arg(1)->Arg(16)->Arg(160)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
