// The event pump a run makes after each step: the process wakes once per refresh, not once per step, and
// STOP, QUIT and the other controls still act at once.
#pragma once

#include "RunPace.h"

#include <functional>
#include <optional>

enum class Pacing {
    FollowRealClock,
    // Every step right after the previous one: for tests and for measuring what the machine can do.
    AsFastAsPossible,
};

// Where a paced run reads the time and how it waits for it.
struct PaceClock {
    std::function<RealTime()> now;
    // Handles events as they come for at most the given time; may return early, after handling some.
    std::function<void(RealTime)> handleEventsFor;
};

// The steady clock, waiting in Qt's event loop until a timer or a user action wakes it.
PaceClock SteadyPaceClock();

class StepPump {
public:
    explicit StepPump(Pacing pacing);
    // Keeps the pace by the given clock.
    explicit StepPump(PaceClock clock);
    // Handles the pending events with handlePendingEvents; keeps the pace by the clock unless there is none.
    StepPump(std::function<void()> handlePendingEvents, std::optional<PaceClock> clock);

    // The steps of the first refresh of a run are due now.
    void startRun();
    // Handles the pending events. After the last step of a refresh it returns once the next refresh is due,
    // or as soon as stopFlag is set.
    void pumpAfterStep(const bool& stopFlag, bool lastStepOfRefresh);

private:
    std::function<void()> handlePendingEvents_;
    // None for a run as fast as possible.
    std::optional<PaceClock> clock_;
    RealTime refreshDue_{};
};
