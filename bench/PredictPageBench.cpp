// What the Predict page costs a run: both roads on the demo target with the
// shipped options and a fixed seed, once reporting to a page that ignores
// everything, then to the real page hidden and shown. The differences are
// what the page's text updates and its repaints take. Runs offscreen unless
// QT_QPA_PLATFORM says otherwise.
#include "engine/Aco.h"
#include "engine/Database.h"
#include "engine/Prediction.h"
#include "platform/Random.h"
#include "workbench/PredictPage.h"
#include "Scratch.h"
#include "Shipped.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>
#include <fstream>

namespace {

using shipped::DemoTarget;
using shipped::Workdir;

// Takes nothing but the count of what a run asks of its page.
class NoPage : public TRunPage {
public:
    void SetBar(TPageBar, int, int, int) override { ++bars; }
    void SetText(TPageEdit, const std::string&) override { ++texts; }
    void AppendLine(TPageMemo, const std::string&) override { ++lines; }
    void SetMemoText(TPageMemo, const std::string&) override { ++texts; }
    long bars = 0, texts = 0, lines = 0;
};

// The run on the page that arg 0 (none), 1 (the real page, hidden) or 2 (shown) names.
template <class Run>
void OnPage(benchmark::State& state, Run run) {
    ScratchFolder scratch;
    std::filesystem::copy(Workdir, scratch.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    platform::SetRandomClock([] { return std::time_t(1700000000); });
    for (auto _ : state) {
        if (state.range(0) == 0) {
            NoPage page;
            run(page);
            state.counters["bar_calls"] = static_cast<double>(page.bars);
            state.counters["text_calls"] = static_cast<double>(page.texts);
            state.counters["line_calls"] = static_cast<double>(page.lines);
        } else {
            state.PauseTiming();
            TPredictPage page;
            page.resize(1000, 700);
            if (state.range(0) == 2) page.show();
            QApplication::processEvents();
            state.ResumeTiming();
            TPredictPage::TRunScope onPage(page);
            run(page);
        }
    }
    platform::SetRandomClock({});
}

void TemplatePathOnPage(benchmark::State& state) {
    const std::string target = DemoTarget();
    TDatabase database(Workdir + "/Data");
    TPredictionOptions options;
    options.ScoreMatrixFile = Workdir + "/ScoreMatrix/PAM-250.txt";
    OnPage(state, [&](TRunPage& page) {
        TPrediction run(target, database, options);
        run.CheckInput();
        run.RunPrediction(page);
    });
}
BENCHMARK(TemplatePathOnPage)->Arg(0)->Arg(1)->Arg(2)->Iterations(5)->Unit(benchmark::kMillisecond);

void SlicedLatticeOnPage(benchmark::State& state) {
    const std::string target = DemoTarget();
    OnPage(state, [&](TRunPage& page) {
        ACOAlgorithm run{ACOControlTexts()};
        run.Sequence = target;
        run.Predict(page);
    });
}
BENCHMARK(SlicedLatticeOnPage)->Arg(0)->Arg(1)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
