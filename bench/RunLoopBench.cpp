// The run loop with the real window, against the parts it is made of: one motion step, one event pump and one
// refresh of the views. Run it on the offscreen platform or on an X server (see bench/README.md).
#include "DrawingSurface.h"
#include "Form1.h"
#include "GraphView.h"
#include "Module1.h"
#include "PendulumView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <array>
#include <cmath>

namespace {

constexpr int CheckEveryMs = 20;

struct ShownWindow {
    Form1 form{Pacing::AsFastAsPossible};
    ShownWindow()
    {
        form.show();
        QCoreApplication::processEvents();
    }
    template <typename Widget>
    Widget* control(const char* name)
    {
        return form.findChild<Widget*>(QLatin1String(name));
    }
};

void BM_EventPump(benchmark::State& state)
{
    ShownWindow window;
    for (auto _ : state) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}
BENCHMARK(BM_EventPump);

// What the window does every tenth step of a run at the slowest speed, and the pump that puts it on the screen.
// The bob swings as in a default run, so each refresh moves it as far as one does in BM_RunLoop.
void BM_RefreshAndPump(benchmark::State& state)
{
    constexpr double SecondsPerRefresh = 10 * 0.0002;
    constexpr double StartAngle = 1.0471975512;
    constexpr double AngularFrequency = 2 * 3.14159265358979 / 6.09;
    ShownWindow window;
    auto* pendulum = window.control<DrawingSurface>("Picture1");
    auto* graph = window.control<DrawingSurface>("Picture2");
    const std::array labels{window.control<QLabel>("Label8"), window.control<QLabel>("Label9"),
                            window.control<QLabel>("Label10"), window.control<QLabel>("Label11")};
    const long pivotX = PivotX(pendulum->twipsGeometry().width);
    double t = 0;
    for (auto _ : state) {
        t = std::fmod(t + SecondsPerRefresh, 20);
        const double angle = StartAngle * std::cos(AngularFrequency * t);
        const double velocity = -8 * StartAngle * AngularFrequency * std::sin(AngularFrequency * t);
        DrawPendulumFrame(*pendulum, pivotX, 8 * std::sin(angle), -8 * std::cos(angle));
        labels[0]->setText(QStringLiteral("Vx max [m/s]"));
        labels[1]->setText(QStringLiteral("ax max [m/s^2]"));
        PlotSamplePoints(*graph, t, velocity, -velocity);
        labels[2]->setText(QString::number(std::floor(velocity)));
        labels[3]->setText(QString::number(std::floor(-velocity)));
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}
BENCHMARK(BM_RefreshAndPump);

void BM_MotionStep(benchmark::State& state)
{
    bool stopFlag = false;
    double x = 8 * std::sin(1.0471975), y = -8 * std::cos(1.0471975), vx = 0, vy = 0;
    double vxNew = 0, vyNew = 0, ax = 0, ay = 0;
    const std::function<void()> warn = [] {};
    for (auto _ : state) {
        Module1::StepMotion(stopFlag, 1e6f, 1, 0.001, 8, x, y, vx, vy, vxNew, vyNew, ax, ay, warn);
        vx = vxNew;
        vy = vyNew;
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_MotionStep);

// A default run of the real window at the slowest speed, stopped by a STOP click from inside its event pump
// before the graph's 20 s are full, so that every refresh draws as in BM_RefreshAndPump. Reports the loop's
// steps per second and how long the loop takes to end after STOP has been handled.
void BM_RunLoop(benchmark::State& state)
{
    const long long stepsPerRun = state.range(0);
    ShownWindow window;
    window.control<QScrollBar>("HScroll2")->setValue(window.control<QScrollBar>("HScroll2")->minimum());
    auto* run = window.control<QPushButton>("Command1");
    auto* stop = window.control<QPushButton>("Command3");
    long long steps = 0;
    double loopSeconds = 0;
    double stopToExitSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer sinceStop;
        QTimer watcher;
        watcher.setInterval(CheckEveryMs);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (window.form.lastRunState().steps >= stepsPerRun) {
                watcher.stop();
                stop->click();
                sinceStop.start();
            }
        });
        watcher.start();
        QElapsedTimer clock;
        clock.start();
        run->click();
        stopToExitSeconds += sinceStop.nsecsElapsed() * 1e-9;
        loopSeconds += clock.nsecsElapsed() * 1e-9;
        steps += window.form.lastRunState().steps;
    }
    state.counters["steps_per_s"] = steps / loopSeconds;
    state.counters["ns_per_step"] = loopSeconds * 1e9 / steps;
    state.counters["stop_to_exit_us"] = stopToExitSeconds * 1e6 / state.iterations();
}
BENCHMARK(BM_RunLoop)->Arg(90'000)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

long ResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

// Ten million steps of a default run with its refreshes: memory must stay flat once the run is under way.
void BM_LongRunMemory(benchmark::State& state)
{
    const long long totalSteps = state.range(0);
    const long long settledSteps = totalSteps / 10;
    ShownWindow window;
    auto* run = window.control<QPushButton>("Command1");
    auto* stop = window.control<QPushButton>("Command3");
    long settledKilobytes = 0;
    long finalKilobytes = 0;
    for (auto _ : state) {
        QTimer watcher;
        watcher.setInterval(CheckEveryMs);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            const long long steps = window.form.lastRunState().steps;
            if (settledKilobytes == 0 && steps >= settledSteps) {
                settledKilobytes = ResidentKilobytes();
            }
            if (steps >= totalSteps) {
                watcher.stop();
                finalKilobytes = ResidentKilobytes();
                stop->click();
            }
        });
        watcher.start();
        run->click();
    }
    state.counters["rss_kB_after_tenth"] = settledKilobytes;
    state.counters["rss_kB_at_end"] = finalKilobytes;
    state.counters["growth_kB"] = finalKilobytes - settledKilobytes;
}
BENCHMARK(BM_LongRunMemory)->Arg(10'000'000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
