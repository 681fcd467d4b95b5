// A paced run makes a refresh's steps back to back, then waits for the next refresh: it wakes once a frame.
#pragma once

#include "Plotted.h"

#include <chrono>

// A reading of a steady clock, from any fixed origin.
using RealTime = std::chrono::nanoseconds;

// The simulated time of a refresh's steps at RealTimeSpeed, 10 ms, so that there a simulated second takes a
// real one.
inline constexpr RealTime RefreshInterval = std::chrono::round<RealTime>(
    std::chrono::duration<double>(StepsPerRefresh * RealTimeSpeed * SecondsPerSpeedUnit));
static_assert(RefreshInterval == std::chrono::milliseconds(10));

// How far a run may fall behind its schedule and still catch up: the time of one refresh of the views. A run
// that falls further behind (a modal message, a busy machine) starts its schedule afresh instead of rushing
// through the missed refreshes in a burst.
inline constexpr RealTime CatchUpLimit = RefreshInterval;

// When the steps of the next refresh are due, given when those just made were due and the time now.
RealTime NextRefreshDue(RealTime refreshDue, RealTime now);
