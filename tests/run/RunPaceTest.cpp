#include "RunPace.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

struct PaceCase {
    const char* name;
    RealTime stepDue;
    RealTime now;
    RealTime nextDue;
};

void PrintTo(const PaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class NextStep : public testing::TestWithParam<PaceCase> {};

TEST_P(NextStep, IsDueOnScheduleUnlessTheRunHasFallenTooFarBehind)
{
    EXPECT_EQ(NextStepDue(GetParam().stepDue, GetParam().now).count(), GetParam().nextDue.count());
}

// The clock readings are those of a fake clock, in nanoseconds from its origin; the step just made was due at
// 5 s.
INSTANTIATE_TEST_SUITE_P(
    Clock, NextStep,
    testing::Values(
        // The step was made as soon as it was due: the next one follows a millisecond later.
        PaceCase{"OnPace", seconds(5), seconds(5), seconds(5) + milliseconds(1)},
        // Made early, as when the pump returned for STOP: the schedule does not move.
        PaceCase{"Early", seconds(5), seconds(5) - milliseconds(3), seconds(5) + milliseconds(1)},
        // Behind by less than a refresh: the missed time is made up, the schedule keeps its beat.
        PaceCase{"BehindLessThanARefresh", seconds(5), seconds(5) + milliseconds(9),
                 seconds(5) + milliseconds(1)},
        PaceCase{"BehindByExactlyARefresh", seconds(5), seconds(5) + milliseconds(11),
                 seconds(5) + milliseconds(1)},
        // Behind by more than a refresh: no burst, the schedule restarts with the next step due at once.
        PaceCase{"BehindMoreThanARefresh", seconds(5), seconds(5) + milliseconds(11) + RealTime(1),
                 seconds(5) + milliseconds(11) + RealTime(1)},
        // A modal message shown for a minute: the run goes on from the moment it was dismissed.
        PaceCase{"LongModalPause", seconds(5), seconds(65), seconds(65)}));

}  // namespace
