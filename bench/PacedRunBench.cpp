// Runs of the real window that follow the real clock, as the program makes them: how closely a run keeps its
// pace, how evenly the views are refreshed, what CPU the program itself uses meanwhile, and how long a STOP
// clicked through the X server takes to end the run. Meant for the xcb platform on a virtual X server (see
// bench/README.md); the STOP benchmark needs it, as it clicks through the X server's test extension.
#include "BenchWindow.h"
#include "RunSound.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <sys/resource.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;
using Microseconds = std::chrono::duration<double, std::micro>;

constexpr std::chrono::seconds RunLength(10);
constexpr int StopClicks = 40;

// The value below which the given fraction of the values lie (nearest rank).
double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::max<std::size_t>(rank, 1) - 1];
}

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// When a widget was painted. Each paint of a widget is followed at once by the flush of the window's new
// pixels to the screen.
class PaintTimes : public QObject {
public:
    explicit PaintTimes(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
    ~PaintTimes() override { widget_->removeEventFilter(this); }
    PaintTimes(const PaintTimes&) = delete;
    PaintTimes& operator=(const PaintTimes&) = delete;

    std::vector<double> intervalsMs() const
    {
        std::vector<double> intervals;
        for (std::size_t i = 1; i < times_.size(); ++i) {
            intervals.push_back(Milliseconds(times_[i] - times_[i - 1]).count());
        }
        return intervals;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            times_.push_back(Clock::now());
        }
        return false;
    }

private:
    QWidget* widget_;
    std::vector<Clock::time_point> times_;
};

// A paced default run of 10 s at the given speed, stopped by a STOP click from inside its event pump. The
// pendulum view is redrawn at every refresh and at no other time during a run, so the intervals between its
// paints are the intervals between refreshes.
void BM_PacedRun(benchmark::State& state)
{
    BenchWindow window(Pacing::FollowRealClock);
    window.control<QScrollBar>("HScroll2")->setValue(static_cast<int>(state.range(0)));
    auto* run = window.control<QPushButton>("Command1");
    auto* stop = window.control<QPushButton>("Command3");
    double simulatedSeconds = 0;
    double realSeconds = 0;
    double cpuSeconds = 0;
    long long steps = 0;
    std::vector<double> intervals;
    for (auto _ : state) {
        PaintTimes paints(window.control<QWidget>("Picture1"));
        QTimer::singleShot(RunLength, Qt::PreciseTimer, stop, &QPushButton::click);
        const double cpuBefore = ProcessCpuSeconds();
        const Clock::time_point started = Clock::now();
        run->click();
        realSeconds += std::chrono::duration<double>(Clock::now() - started).count();
        cpuSeconds += ProcessCpuSeconds() - cpuBefore;
        simulatedSeconds += window.form.lastRunState().t;
        steps += window.form.lastRunState().steps;
        const std::vector<double> runIntervals = paints.intervalsMs();
        intervals.insert(intervals.end(), runIntervals.begin(), runIntervals.end());
    }
    state.counters["simulated_s_per_s"] = simulatedSeconds / realSeconds;
    state.counters["steps_per_s"] = steps / realSeconds;
    state.counters["cpu_percent"] = 100 * cpuSeconds / realSeconds;
    state.counters["refreshes"] = static_cast<double>(intervals.size() + 1);
    state.counters["refresh_median_ms"] = Percentile(intervals, 0.5);
    state.counters["refresh_p99_ms"] = Percentile(intervals, 0.99);
    state.counters["refresh_max_ms"] = Percentile(intervals, 1);
}
BENCHMARK(BM_PacedRun)->Arg(2)->Arg(10)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Paced default runs at speed 10 with the pendulum view's overlays (energy bars, arrows, path) all off and
// all on in turn, 5 s each, in one window: the program's own CPU with them against without.
void BM_PacedRunOverlays(benchmark::State& state)
{
    constexpr std::chrono::seconds OverlayRunLength(5);
    BenchWindow window(Pacing::FollowRealClock);
    auto* run = window.control<QPushButton>("Command1");
    auto* stop = window.control<QPushButton>("Command3");
    std::array<double, 2> realSeconds{};
    std::array<double, 2> cpuSeconds{};
    for (auto _ : state) {
        for (const bool on : {false, true}) {
            window.chooseOverlays(on);
            QTimer::singleShot(OverlayRunLength, Qt::PreciseTimer, stop, &QPushButton::click);
            const double cpuBefore = ProcessCpuSeconds();
            const Clock::time_point started = Clock::now();
            run->click();
            realSeconds[on] += std::chrono::duration<double>(Clock::now() - started).count();
            cpuSeconds[on] += ProcessCpuSeconds() - cpuBefore;
        }
    }
    window.chooseOverlays(false);
    const double off = 100 * cpuSeconds[0] / realSeconds[0];
    const double on = 100 * cpuSeconds[1] / realSeconds[1];
    state.counters["cpu_percent_off"] = off;
    state.counters["cpu_percent_on"] = on;
    state.counters["on_over_off"] = on / off;
}
BENCHMARK(BM_PacedRunOverlays)->Iterations(6)->Unit(benchmark::kSecond)->UseRealTime();

// Paced default runs at speed 10 with the sound off and on in turn, 5 s each, in one window: the program's
// own CPU with the sound against without. Meant to be run with a sound server (bench/with-sound-server);
// reports sound_device 0 when the sound had no device and the "on" runs were silent.
void BM_PacedRunSound(benchmark::State& state)
{
    constexpr std::chrono::seconds SoundRunLength(5);
    BenchWindow window(Pacing::FollowRealClock);
    auto* run = window.control<QPushButton>("Command1");
    auto* stop = window.control<QPushButton>("Command3");
    auto* sound = window.control<QAction>("Sound");
    std::array<double, 2> realSeconds{};
    std::array<double, 2> cpuSeconds{};
    bool heard = true;
    for (auto _ : state) {
        for (const bool on : {false, true}) {
            sound->setChecked(on);
            heard = heard && (!on || window.form.sound().isHeard());
            QTimer::singleShot(SoundRunLength, Qt::PreciseTimer, stop, &QPushButton::click);
            const double cpuBefore = ProcessCpuSeconds();
            const Clock::time_point started = Clock::now();
            run->click();
            realSeconds[on] += std::chrono::duration<double>(Clock::now() - started).count();
            cpuSeconds[on] += ProcessCpuSeconds() - cpuBefore;
        }
    }
    sound->setChecked(false);
    const double off = 100 * cpuSeconds[0] / realSeconds[0];
    const double on = 100 * cpuSeconds[1] / realSeconds[1];
    state.counters["sound_device"] = heard ? 1 : 0;
    state.counters["cpu_percent_off"] = off;
    state.counters["cpu_percent_on"] = on;
    state.counters["on_over_off"] = on / off;
}
BENCHMARK(BM_PacedRunSound)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

// The mouse of a user, through a connection of its own to the X server and the server's test extension: what
// it sends reaches the program as a real click would.
class FakeMouse {
public:
    FakeMouse() : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_) == 0) {
            root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
            const xcb_query_extension_reply_t* test = xcb_get_extension_data(connection_, &xcb_test_id);
            usable_ = test != nullptr && test->present != 0;
        }
    }
    ~FakeMouse() { xcb_disconnect(connection_); }
    FakeMouse(const FakeMouse&) = delete;
    FakeMouse& operator=(const FakeMouse&) = delete;

    bool usable() const { return usable_; }

    void moveTo(const QPoint& screenPoint)
    {
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                            static_cast<int16_t>(screenPoint.x()), static_cast<int16_t>(screenPoint.y()), 0);
        xcb_flush(connection_);
    }

    // Presses and releases the left button where the pointer is, in one message to the server.
    void click()
    {
        xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
        xcb_flush(connection_);
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    bool usable_ = false;
};

void SettleFor(std::chrono::milliseconds time)
{
    const Clock::time_point end = Clock::now() + time;
    while (Clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Paced default runs, each ended by a click on STOP sent through the X server a while after RUN. Times the
// click from the moment it is sent to the end of the run's loop with the results shown, and splits that into
// the way to the button's press, on to STOP's handler (at the release), and from there out of the loop.
void BM_StopClick(benchmark::State& state)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        state.SkipWithError("needs the xcb platform on an X server");
        return;
    }
    FakeMouse mouse;
    if (!mouse.usable()) {
        state.SkipWithError("the X server offers no test extension");
        return;
    }
    BenchWindow window(Pacing::FollowRealClock);
    auto* run = window.control<QPushButton>("Command1");
    auto* stop = window.control<QPushButton>("Command3");
    mouse.moveTo(stop->mapToGlobal(stop->rect().center()));
    SettleFor(std::chrono::milliseconds(200));

    std::vector<double> sentToExit, sentToPress, sentToHandler, handlerToExit;
    int click = 0;
    for (auto _ : state) {
        Clock::time_point sent, pressed, handled;
        // Delays that differ by a few milliseconds meet the run at different points of its step and refresh.
        const auto delay = std::chrono::milliseconds(150 + 7 * (click++ % 10));
        QTimer::singleShot(delay, [&] {
            sent = Clock::now();
            mouse.click();
        });
        const QMetaObject::Connection press =
            QObject::connect(stop, &QPushButton::pressed, [&] { pressed = Clock::now(); });
        const QMetaObject::Connection handler =
            QObject::connect(stop, &QPushButton::clicked, [&] { handled = Clock::now(); });
        run->click();
        const Clock::time_point exited = Clock::now();
        QObject::disconnect(press);
        QObject::disconnect(handler);
        sentToExit.push_back(Microseconds(exited - sent).count());
        sentToPress.push_back(Microseconds(pressed - sent).count());
        sentToHandler.push_back(Microseconds(handled - sent).count());
        handlerToExit.push_back(Microseconds(exited - handled).count());
    }
    state.counters["clicks"] = static_cast<double>(sentToExit.size());
    state.counters["exit_median_us"] = Percentile(sentToExit, 0.5);
    state.counters["exit_p90_us"] = Percentile(sentToExit, 0.9);
    state.counters["exit_max_us"] = Percentile(sentToExit, 1);
    state.counters["to_press_median_us"] = Percentile(sentToPress, 0.5);
    state.counters["to_handler_median_us"] = Percentile(sentToHandler, 0.5);
    state.counters["handler_to_exit_median_us"] = Percentile(handlerToExit, 0.5);
}
BENCHMARK(BM_StopClick)->Iterations(StopClicks)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const PrivateSettings settings;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
