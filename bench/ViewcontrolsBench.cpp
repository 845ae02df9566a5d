// How the drawing that both windows share keeps the program responsive: a
// 1000-residue chain turning under the auto-rotation timer in the stand-alone
// viewer's panel, while another thread posts an event every 5 ms. Reported per
// second of the event loop: frames drawn, auto-rotation ticks, and how long an
// arriving event waited (mean and worst). Needs an X display: run it under
// xvfb-run for the software GL most lab machines have.
#include "ui/RadioGroup.h"
#include "view/Openglviewport.h"
#include "view/Viewcontrols.h"
#include "view/ViewFixtures.h"

#include <QEvent>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int PanelWidth = 497;
constexpr int PanelHeight = 545;

// An event that carries the moment it was posted.
struct TStampedEvent : QEvent {
    static QEvent::Type Kind() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    explicit TStampedEvent(Clock::time_point posted) : QEvent(Kind()), Posted(posted) {}
    Clock::time_point Posted;
};

class TLatency : public QObject {
public:
    double SumMs = 0, WorstMs = 0;
    long Count = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() != TStampedEvent::Kind()) return QObject::event(e);
        const double ms =
            std::chrono::duration<double, std::milli>(Clock::now() - static_cast<TStampedEvent*>(e)->Posted).count();
        SumMs += ms;
        WorstMs = std::max(WorstMs, ms);
        ++Count;
        return true;
    }
};

void TurningChain(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string file = dir.filePath("chain.ccc").toStdString();
    if (!viewtest::WriteSnakeChain(file, 10, 10, 10)) {
        state.SkipWithError("cannot write the chain");
        return;
    }
    QWidget panel;
    panel.setFixedSize(PanelWidth, PanelHeight);
    TOpenGLViewport view(&panel);
    ui::TRadioGroup mouse("Mouse", {"Rotate", "Move"}, 0);
    TViewControlSettings settings;
    settings.StructureFile = file;
    settings.ClearColor = 0x404040;
    settings.MouseMode = &mouse;
    settings.AutoRotationDirection = [] { return 2; };
    TViewControls controls(view, &panel, settings);
    panel.show();
    if (!QTest::qWaitForWindowExposed(&panel)) {
        state.SkipWithError("the panel was not shown");
        return;
    }
    controls.Reload();
    view.ShowMode = static_cast<int>(state.range(0));
    controls.StartDrawing();
    controls.StartAutoRotation();

    TLatency latency;
    int ticks = 0;
    QObject::connect(controls.TimerAutoRotation, &QTimer::timeout, [&] { ++ticks; });
    std::atomic<bool> posting{true};
    std::thread poster([&] {
        while (posting) {
            QCoreApplication::postEvent(&latency, new TStampedEvent(Clock::now()));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });

    QEventLoop warmUp;  // the first frames build the GL programs and sphere lists
    QTimer::singleShot(500, &warmUp, &QEventLoop::quit);
    warmUp.exec();
    latency.SumMs = latency.WorstMs = 0;
    latency.Count = 0;
    ticks = 0;
    const long long framesBefore = controls.FramesDrawn();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        QEventLoop loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    posting = false;
    poster.join();
    controls.StopAutoRotation();
    controls.StopDrawing();
    QCoreApplication::removePostedEvents(&latency);

    state.counters["frames/s"] = static_cast<double>(controls.FramesDrawn() - framesBefore) / seconds;
    state.counters["ticks/s"] = ticks / seconds;
    state.counters["wait_mean_ms"] = latency.Count ? latency.SumMs / latency.Count : 0;
    state.counters["wait_worst_ms"] = latency.WorstMs;
    state.SetLabel(state.range(0) == 2 ? "space fill" : "ball and stick");
}

BENCHMARK(TurningChain)->Arg(0)->Arg(2)->ArgName("show")->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
