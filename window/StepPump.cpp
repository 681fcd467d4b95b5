#include "StepPump.h"

#include <QCoreApplication>
#include <QTimer>
#ifdef Q_OS_WASM
#include <QAbstractEventDispatcher>
#endif

#include <memory>

namespace {

void HandlePendingQtEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::optional<PaceClock> ClockFor(Pacing pacing)
{
    if (pacing == Pacing::FollowRealClock) {
        return SteadyPaceClock();
    }
    return std::nullopt;
}

}  // namespace

PaceClock SteadyPaceClock()
{
    // Only wakes the event loop when the time is up; nothing listens to it.
    auto wake = std::make_shared<QTimer>();
    wake->setSingleShot(true);
    wake->setTimerType(Qt::PreciseTimer);
#ifdef Q_OS_WASM
    // In a browser a timer that fires does not end the wait it interrupts: Qt hands the page back to the
    // browser there (asyncify) and resumes only when woken.
    QObject::connect(wake.get(), &QTimer::timeout, [] { QAbstractEventDispatcher::instance()->wakeUp(); });
#endif
    return {[] { return RealTime(std::chrono::steady_clock::now().time_since_epoch()); },
            [wake](RealTime left) {
                // Qt's timers count whole milliseconds: rounding up never wakes the loop before the due time.
                wake->start(std::chrono::ceil<std::chrono::milliseconds>(left));
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                wake->stop();
            }};
}

StepPump::StepPump(Pacing pacing) : StepPump(HandlePendingQtEvents, ClockFor(pacing)) {}

StepPump::StepPump(PaceClock clock) : StepPump(HandlePendingQtEvents, std::move(clock)) {}

StepPump::StepPump(std::function<void()> handlePendingEvents, std::optional<PaceClock> clock)
    : handlePendingEvents_(std::move(handlePendingEvents)), clock_(std::move(clock))
{
}

void StepPump::startRun()
{
    if (clock_) {
        refreshDue_ = clock_->now();
    }
}

void StepPump::pumpAfterStep(const bool& stopFlag, bool lastStepOfRefresh)
{
    handlePendingEvents_();
    if (!clock_ || !lastStepOfRefresh) {
        return;
    }
    refreshDue_ = NextRefreshDue(refreshDue_, clock_->now());
    while (!stopFlag) {
        const RealTime left = refreshDue_ - clock_->now();
        if (left <= RealTime::zero()) {
            break;
        }
        clock_->handleEventsFor(left);
    }
}
