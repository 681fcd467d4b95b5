#include "RunPace.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

struct PaceCase {
    const char* name;
    RealTime refreshDue;
    RealTime now;
    RealTime nextDue;
};

void PrintTo(const PaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class NextRefresh : public testing::TestWithParam<PaceCase> {};

TEST_P(NextRefresh, IsDueOnScheduleUnlessTheRunHasFallenTooFarBehind)
{
    EXPECT_EQ(NextRefreshDue(GetParam().refreshDue, GetParam().now).count(), GetParam().nextDue.count());
}

// The clock readings are those of a fake clock, in nanoseconds from its origin; the steps of the refresh just
// made were due at 5 s.
INSTANTIATE_TEST_SUITE_P(
    Clock, NextRefresh,
    testing::Values(
        // Its ten steps took no time: the next ten follow ten milliseconds after the first.
        PaceCase{"OnPace", seconds(5), seconds(5), seconds(5) + milliseconds(10)},
        // Its ten steps took a few milliseconds: the schedule does not move.
        PaceCase{"StepsTookTime", seconds(5), seconds(5) + milliseconds(4), seconds(5) + milliseconds(10)},
        // Made early, as when the pump returned for STOP: the schedule does not move.
        PaceCase{"Early", seconds(5), seconds(5) - milliseconds(3), seconds(5) + milliseconds(10)},
        // Behind by less than a refresh: the missed time is made up, the schedule keeps its beat.
        PaceCase{"BehindLessThanARefresh", seconds(5), seconds(5) + milliseconds(19),
                 seconds(5) + milliseconds(10)},
        PaceCase{"BehindByExactlyARefresh", seconds(5), seconds(5) + milliseconds(20),
                 seconds(5) + milliseconds(10)},
        // Behind by more than a refresh: no burst, the schedule restarts with the next steps due at once.
        PaceCase{"BehindMoreThanARefresh", seconds(5), seconds(5) + milliseconds(20) + RealTime(1),
                 seconds(5) + milliseconds(20) + RealTime(1)},
        // A modal message shown for a minute: the run goes on from the moment it was dismissed.
        PaceCase{"LongModalPause", seconds(5), seconds(65), seconds(65)}));

}  // namespace
