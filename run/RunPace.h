// How fast a run goes in real time. Each step covers dt of simulated time; a machine could make tens of
// thousands of steps a second, which would turn the swing into a blur. A paced run makes at most one step per
// PacedStepInterval, so that at speed 10 (dt = 1 ms) the bob moves as a real one would. The steps of
// one refresh are made back to back and the run then waits once for the next refresh: the process wakes once
// per frame shown rather than once per step.
#pragma once

#include "Plotted.h"

#include <chrono>

// A reading of a steady clock, from any fixed origin.
using RealTime = std::chrono::nanoseconds;

inline constexpr RealTime PacedStepInterval = std::chrono::milliseconds(1);
inline constexpr RealTime RefreshInterval = StepsPerRefresh * PacedStepInterval;

// How far a run may fall behind its schedule and still catch up: the time of one refresh of the views. A run
// that falls further behind (a modal message, a busy machine) starts its schedule afresh instead of rushing
// through the missed refreshes in a burst.
inline constexpr RealTime CatchUpLimit = RefreshInterval;

// When the steps of the next refresh are due, given when those just made were due and the time now.
RealTime NextRefreshDue(RealTime refreshDue, RealTime now);
