#include "StepPump.h"

#include <QCoreApplication>

namespace {

RealTime Now()
{
    return std::chrono::steady_clock::now().time_since_epoch();
}

}  // namespace

StepPump::StepPump(Pacing pacing) : pacing_(pacing)
{
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
}

void StepPump::startRun()
{
    stepDue_ = Now();
}

void StepPump::pumpAfterStep(const bool& stopFlag)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (pacing_ == Pacing::AsFastAsPossible) {
        return;
    }
    stepDue_ = NextStepDue(stepDue_, Now());
    while (!stopFlag) {
        const RealTime left = stepDue_ - Now();
        if (left <= RealTime::zero()) {
            break;
        }
        // Qt's timers count whole milliseconds; rounding up wakes the loop at the due time, never before.
        wake_.start(std::chrono::ceil<std::chrono::milliseconds>(left));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    wake_.stop();
}
