// The event pump a run makes after each step. It lets the window handle every pending user action and, for a
// run that follows the real clock, goes on handling them as they come until the next step is due, sleeping in
// between: the process waits instead of spinning, and STOP, QUIT and the other controls act at once.
#pragma once

#include "RunPace.h"

#include <QTimer>

enum class Pacing {
    FollowRealClock,
    // Every step right after the previous one: for tests and for measuring what the machine can do.
    AsFastAsPossible,
};

class StepPump {
public:
    explicit StepPump(Pacing pacing);

    // The first step of a run is due now.
    void startRun();
    // Returns once the next step is due, or at once after the pump when stopFlag is set.
    void pumpAfterStep(const bool& stopFlag);

private:
    Pacing pacing_;
    RealTime stepDue_{};
    // Only wakes the event loop when the next step is due; nothing listens to it.
    QTimer wake_;
};
