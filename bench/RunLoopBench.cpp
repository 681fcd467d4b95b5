// What the machine can do with the pace switched off: the real window's run loop and its pieces besides the
// motion step (step_motion_bench times that); see bench/README.md for the platforms.
#include "BenchWindow.h"
#include "DrawingSurface.h"
#include "GraphView.h"
#include "PendulumView.h"
#include "RunDriver.h"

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

constexpr int CheckEveryMs = 5;
// Runs end before the graph's 20 s are full, so that every refresh plots its points.
constexpr double PlottedSeconds = 18;
constexpr int SlowestSpeed = 2;

double TimeStep(int speed)
{
    return SecondsPerSpeedUnit * speed;
}

void BM_EventPump(benchmark::State& state)
{
    BenchWindow window(Pacing::AsFastAsPossible);
    for (auto _ : state) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}
BENCHMARK(BM_EventPump);

// What the window does every tenth step of a run at the given speed, and the pump that puts it on the screen.
// The bob swings as in a default run, so each refresh moves it as far as one does in a real run.
void BM_RefreshAndPump(benchmark::State& state)
{
    const double secondsPerRefresh = StepsPerRefresh * TimeStep(static_cast<int>(state.range(0)));
    constexpr double StartAngle = 1.0471975512;
    constexpr double AngularFrequency = 2 * 3.14159265358979 / 6.09;
    BenchWindow window(Pacing::AsFastAsPossible);
    auto* pendulum = window.control<DrawingSurface>("Picture1");
    auto* graph = window.control<DrawingSurface>("Picture2");
    const std::array labels{window.control<QLabel>("Label8"), window.control<QLabel>("Label9"),
                            window.control<QLabel>("Label10"), window.control<QLabel>("Label11")};
    const long pivotX = PivotX(pendulum->twipsGeometry().width);
    double t = 0;
    for (auto _ : state) {
        t = std::fmod(t + secondsPerRefresh, PlottedSeconds);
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
BENCHMARK(BM_RefreshAndPump)->Arg(2)->Arg(10)->Arg(20);

// Clicks RUN on the window and STOP, from inside the run's event pump, once the run has made at least
// stopAfterSteps steps; onCheck sees the run's state at every look. Returns the loop's wall-clock seconds.
double RunUntil(BenchWindow& window, long long stopAfterSteps,
                const std::function<void(const RunState&)>& onCheck)
{
    auto* stop = window.control<QPushButton>("Command3");
    QTimer watcher;
    watcher.setInterval(CheckEveryMs);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        const RunState& run = window.form.lastRunState();
        onCheck(run);
        if (run.steps >= stopAfterSteps) {
            watcher.stop();
            stop->click();
        }
    });
    watcher.start();
    QElapsedTimer clock;
    clock.start();
    window.control<QPushButton>("Command1")->click();
    return clock.nsecsElapsed() * 1e-9;
}

// A default run of the real window at the given speed with the pace switched off, stopped before the graph's
// 20 s are full, so that every refresh draws as in BM_RefreshAndPump at that speed.
void BM_RunLoop(benchmark::State& state)
{
    const int speed = static_cast<int>(state.range(0));
    BenchWindow window(Pacing::AsFastAsPossible);
    window.control<QScrollBar>("HScroll2")->setValue(speed);
    const auto stepsPerRun = static_cast<long long>(PlottedSeconds / TimeStep(speed));
    long long steps = 0;
    double loopSeconds = 0;
    for (auto _ : state) {
        loopSeconds += RunUntil(window, stepsPerRun, [](const RunState&) {});
        steps += window.form.lastRunState().steps;
    }
    state.counters["steps_per_s"] = steps / loopSeconds;
    state.counters["ns_per_step"] = loopSeconds * 1e9 / steps;
}
BENCHMARK(BM_RunLoop)->Arg(2)->Arg(10)->Arg(20)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// BM_RunLoop at speed 10 with the pendulum view's overlays all off and all on in turn, in one window: what
// the energy bars, the arrows and the path cost a run that draws as fast as it can.
void BM_RunLoopOverlays(benchmark::State& state)
{
    const int speed = 10;
    BenchWindow window(Pacing::AsFastAsPossible);
    window.control<QScrollBar>("HScroll2")->setValue(speed);
    const auto stepsPerRun = static_cast<long long>(PlottedSeconds / TimeStep(speed));
    std::array<long long, 2> steps{};
    std::array<double, 2> loopSeconds{};
    for (auto _ : state) {
        for (const bool on : {false, true}) {
            window.chooseOverlays(on);
            loopSeconds[on] += RunUntil(window, stepsPerRun, [](const RunState&) {});
            steps[on] += window.form.lastRunState().steps;
        }
    }
    window.chooseOverlays(false);
    const double offNs = loopSeconds[0] * 1e9 / static_cast<double>(steps[0]);
    const double onNs = loopSeconds[1] * 1e9 / static_cast<double>(steps[1]);
    state.counters["ns_per_step_off"] = offNs;
    state.counters["ns_per_step_on"] = onNs;
    state.counters["on_over_off"] = onNs / offNs;
}
BENCHMARK(BM_RunLoopOverlays)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// Memory stays flat over ten million steps: many runs, as one plots only 20 s, each rescaled halfway.
void BM_LongRunMemory(benchmark::State& state)
{
    const long long totalSteps = state.range(0);
    const long long settledSteps = totalSteps / 10;
    BenchWindow window(Pacing::AsFastAsPossible);
    window.control<QScrollBar>("HScroll2")->setValue(SlowestSpeed);
    auto* range = window.control<QScrollBar>("HScroll1");
    const auto stepsPerRun = static_cast<long long>(PlottedSeconds / TimeStep(SlowestSpeed));
    long settledKilobytes = 0;
    long finalKilobytes = 0;
    long long runs = 0;
    for (auto _ : state) {
        long long steps = 0;
        while (steps < totalSteps) {
            bool rescaled = false;
            RunUntil(window, stepsPerRun, [&](const RunState& run) {
                if (!rescaled && run.steps >= stepsPerRun / 2) {
                    rescaled = true;
                    range->setValue(range->value() == 10 ? 9 : 10);
                }
            });
            steps += window.form.lastRunState().steps;
            ++runs;
            if (settledKilobytes == 0 && steps >= settledSteps) {
                settledKilobytes = ResidentKilobytes();
            }
        }
        finalKilobytes = ResidentKilobytes();
    }
    // In full: counters would round the kilobytes to thousands.
    state.SetLabel(
        QStringLiteral("%1 runs; resident %2 kB after the first tenth of the steps, %3 kB at the end")
            .arg(runs)
            .arg(settledKilobytes)
            .arg(finalKilobytes)
            .toStdString());
}
BENCHMARK(BM_LongRunMemory)->Arg(10'000'000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// One default run of ten million steps at the slowest speed, 2000 simulated seconds: its record keeps the
// rows of the graph's first 20 s and no more, so the memory stays flat once the graph is full.
void BM_OneLongRunMemory(benchmark::State& state)
{
    const long long totalSteps = state.range(0);
    BenchWindow window(Pacing::AsFastAsPossible);
    window.control<QScrollBar>("HScroll2")->setValue(SlowestSpeed);
    long settledKilobytes = 0;
    long finalKilobytes = 0;
    for (auto _ : state) {
        RunUntil(window, totalSteps, [&](const RunState& run) {
            if (settledKilobytes == 0 && run.steps >= totalSteps / 10) {
                settledKilobytes = ResidentKilobytes();
            }
        });
        finalKilobytes = ResidentKilobytes();
    }
    state.SetLabel(QStringLiteral("resident %1 kB after the first tenth of the steps, %2 kB at the end")
                       .arg(settledKilobytes)
                       .arg(finalKilobytes)
                       .toStdString());
}
BENCHMARK(BM_OneLongRunMemory)->Arg(10'000'000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const PrivateSettings settings;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
