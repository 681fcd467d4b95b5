// How fast a run goes in real time. Each step covers dt of simulated time; a machine could make tens of
// thousands of steps a second, which would turn the swing into a blur. A paced run makes at most one step per
// PacedStepInterval, so that at the middle speed (dt = 1 ms) the bob moves as a real one would.
#pragma once

#include "RunDriver.h"

#include <chrono>

// A reading of a steady clock, from any fixed origin.
using RealTime = std::chrono::nanoseconds;

inline constexpr RealTime PacedStepInterval = std::chrono::milliseconds(1);

// How far a run may fall behind its schedule and still catch up: the time of one refresh of the views. A run
// that falls further behind (a modal message, a busy machine) starts its schedule afresh instead of rushing
// through the missed steps in a burst.
inline constexpr RealTime CatchUpLimit = StepsPerRefresh * PacedStepInterval;

// When the next step is due, given when the step just made was due and the time now.
RealTime NextStepDue(RealTime stepDue, RealTime now);
