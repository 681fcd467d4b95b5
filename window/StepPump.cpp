#include "StepPump.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>

PaceClock SteadyPaceClock()
{
    // Only wakes the event loop when the time is up; nothing listens to it.
    auto wake = std::make_shared<QTimer>();
    wake->setSingleShot(true);
    wake->setTimerType(Qt::PreciseTimer);
    return {[] { return RealTime(std::chrono::steady_clock::now().time_since_epoch()); },
            [wake](RealTime left) {
                // Qt's timers count whole milliseconds; rounding up wakes the loop at the due time, never
                // before.
                wake->start(std::chrono::ceil<std::chrono::milliseconds>(left));
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                wake->stop();
            }};
}

StepPump::StepPump(Pacing pacing)
{
    if (pacing == Pacing::FollowRealClock) {
        clock_ = SteadyPaceClock();
    }
}

StepPump::StepPump(PaceClock clock) : clock_(std::move(clock)) {}

void StepPump::startRun()
{
    if (clock_) {
        refreshDue_ = clock_->now();
    }
}

void StepPump::pumpAfterStep(const bool& stopFlag, bool lastStepOfRefresh)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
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
