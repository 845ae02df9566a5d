// Frames of the 3-D view for a 1000-residue chain in each show mode, with the
// spheres from display lists and (for reference) tessellated every time.
// Needs an X display: run under xvfb-run for the software GL most lab
// machines have. Each frame is cleared, drawn and read back, so it is complete.
#include "view/Openglviewport.h"
#include "view/ViewFixtures.h"

#include <QApplication>
#include <QOpenGLWidget>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The panel size of the stand-alone viewer.
constexpr int PanelWidth = 497;
constexpr int PanelHeight = 545;

void Frames(benchmark::State& state) {
    const int showMode = static_cast<int>(state.range(0));
    const bool lists = state.range(1) != 0;
    QTemporaryDir dir;
    const std::string file = dir.filePath("chain.ccc").toStdString();
    if (!viewtest::WriteSnakeChain(file, 10, 10, 10)) {
        state.SkipWithError("cannot write the chain");
        return;
    }
    TOpenGLViewport view(nullptr);
    auto* widget = static_cast<QOpenGLWidget*>(view.Widget());
    widget->setFixedSize(PanelWidth, PanelHeight);
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget)) {
        state.SkipWithError("the view was not shown");
        return;
    }
    view.LoadProtein(file.c_str());
    view.ShowMode = showMode;
    view.SetSphereLists(lists);
    view.Rotate(3, 30);
    // The first frames build the GL programs and the sphere lists.
    for (int i = 0; i < 3; ++i) {
        view.Draw();
        widget->grabFramebuffer();
    }
    for (auto _ : state) {
        view.Clear(0xA0A0A0);
        view.Draw();
        benchmark::DoNotOptimize(widget->grabFramebuffer());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(std::string(showMode == 0 ? "ball-and-stick" : showMode == 1 ? "tubes" : "space fill") +
                   (lists ? ", sphere lists" : ", spheres tessellated"));
}

BENCHMARK(Frames)
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->ArgNames({"show", "lists"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
