// The pump after each step against a fake clock that moves only while the pump waits or the steps are made.
#include "StepPump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;
using std::chrono::milliseconds;

enum class StopPress { Never, AmongThePendingEvents, DuringTheFirstWait };

struct PumpCase {
    const char* name;
    bool paced;
    // The clock passes this while the steps of the first refresh are made.
    RealTime stepsTake;
    // A wait ends after at most this, as when a user's action wakes it; zero: once the time asked has passed.
    RealTime wokenAfter;
    StopPress stop;
    // The waits the pump asked for, in milliseconds, in order.
    std::vector<double> waits;
    // When the pump after the last step of each refresh returned, in milliseconds from the run's start.
    std::vector<double> refreshesEnded;
};

void PrintTo(const PumpCase& c, std::ostream* os)
{
    *os << c.name;
}

class StepPumpPace : public testing::TestWithParam<PumpCase> {};

// Two refreshes of a run, stopped as the driver stops: at the first pump that returns with STOP pressed.
TEST_P(StepPumpPace, WaitsOnlyAfterTheLastStepOfARefreshUntilTheNextIsDue)
{
    const PumpCase& c = GetParam();
    const RealTime started = std::chrono::seconds(100);
    RealTime now = started;
    bool stopFlag = false;
    int pumps = 0;
    int pendingHandled = 0;
    std::vector<double> waits;
    const auto handlePendingEvents = [&] {
        ++pendingHandled;
        if (c.stop == StopPress::AmongThePendingEvents && pendingHandled == StepsPerRefresh) {
            stopFlag = true;
        }
    };
    const PaceClock clock{[&] { return now; },
                          [&](RealTime left) {
                              waits.push_back(Milliseconds(left).count());
                              now += c.wokenAfter > RealTime::zero() ? std::min(left, c.wokenAfter) : left;
                              if (c.stop == StopPress::DuringTheFirstWait && waits.size() == 1) {
                                  stopFlag = true;
                              }
                          }};
    StepPump pump(handlePendingEvents, c.paced ? std::optional(clock) : std::nullopt);

    std::vector<double> refreshesEnded;
    pump.startRun();
    for (int refresh = 0; refresh < 2 && !stopFlag; ++refresh) {
        for (int step = 1; step <= StepsPerRefresh && !stopFlag; ++step) {
            if (refresh == 0 && step == StepsPerRefresh) {
                now += c.stepsTake;
            }
            pump.pumpAfterStep(stopFlag, step == StepsPerRefresh);
            ++pumps;
        }
        refreshesEnded.push_back(Milliseconds(now - started).count());
    }

    EXPECT_EQ(pendingHandled, pumps);
    EXPECT_EQ(waits, c.waits);
    EXPECT_EQ(refreshesEnded, c.refreshesEnded);
}

INSTANTIATE_TEST_SUITE_P(
    FakeClock, StepPumpPace,
    testing::Values(
        // Woken when the time is up: each refresh takes exactly one refresh interval.
        PumpCase{"OnTime", true, {}, {}, StopPress::Never, {10, 10}, {10, 20}},
        // Woken every 3 ms by events: it waits again for the rest of the time.
        PumpCase{
            "WokenEarly", true, {}, milliseconds(3), StopPress::Never, {10, 7, 4, 1, 10, 7, 4, 1}, {10, 20}},
        // STOP handled while waiting: the pump returns at once.
        PumpCase{"StopDuringTheWait", true, {}, milliseconds(3), StopPress::DuringTheFirstWait, {10}, {3}},
        // STOP among the events pending after the last step: no wait at all.
        PumpCase{"StopAmongThePendingEvents", true, {}, {}, StopPress::AmongThePendingEvents, {}, {0}},
        // The steps took 15 ms, 5 ms late: the next refresh keeps its beat at 20 ms.
        PumpCase{"LateByLessThanARefresh", true, milliseconds(15), {}, StopPress::Never, {5}, {15, 20}},
        // The steps took 25 ms, 15 ms late: the schedule restarts from then, the next refresh 10 ms later.
        PumpCase{"LateByMoreThanARefresh", true, milliseconds(25), {}, StopPress::Never, {10}, {25, 35}},
        // Without a clock the pump never waits, only handles the pending events.
        PumpCase{"AsFastAsPossible", false, {}, {}, StopPress::Never, {}, {0, 0}}),
    [](const testing::TestParamInfo<PumpCase>& info) { return info.param.name; });

// The program's own pace: a refresh interval of real time at the least, however early a timer may fire.
TEST(StepPump, FollowingTheRealClockWaitsUntilTheNextRefreshIsDue)
{
    StepPump pump(Pacing::FollowRealClock);
    const bool stopFlag = false;
    const auto started = std::chrono::steady_clock::now();
    pump.startRun();
    pump.pumpAfterStep(stopFlag, true);
    const RealTime waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited.count(), RefreshInterval.count()) << "nanoseconds";
}

}  // namespace
