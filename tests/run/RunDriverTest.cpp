/*
 * Drives whole runs of RunDriver through a RecordingWindow, whose pressStopWhen predicate is asked
 * at every event pump and whose fields keep what the run reported: the last RunState, the turning
 * marks, refreshes, warnings, input notes and results. Each test sets the window's texts, speed,
 * separator or plotted quantities, calls run() and then checks those fields; results come
 * formatted with the window's default comma. The RunDriverRules tests call StartAngleRadians,
 * IsTurningPoint and CompletesSwing directly, without a run.
 */
#include "RecordingWindow.h"
#include "RunDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Stops at the first pump after a period is measured; the period stays 0 until then, as the
// straight-down run shows with its "0,00".
bool AfterFirstPeriod(RecordingWindow&, const RunState& run)
{
    return run.period > 0;
}

auto AfterSteps(long long steps)
{
    // Captures the count by value, so the predicate outlives this call; a run stopped by it has
    // reached at least that many steps at its last pump.
    return [steps](RecordingWindow&, const RunState& run) { return run.steps >= steps; };
}

TEST(RunDriver, DefaultRunFindsAPeriodOf6Point09Seconds)
{
    RecordingWindow window;
    window.pressStopWhen = AfterFirstPeriod;
    window.run();

    EXPECT_EQ(window.preparations, 1);
    EXPECT_NEAR(window.lastRun.period, 6.09, 0.005);
    ASSERT_TRUE(window.results);
    // Two decimals with the window's comma separator: 6.09 reads "6,09".
    EXPECT_EQ(window.results->period, "6,09");
    EXPECT_EQ(window.warnings, 0);
    // Released at rest, the bob turns at once, then at the far end, then back home.
    ASSERT_GE(window.turningMarks.size(), 3u);
    // The turn that closes the first swing is marked at exactly the period's time.
    EXPECT_NEAR(window.turningMarks.back(), window.lastRun.period, 1e-9);
}

TEST(RunDriver, LaterSwingsLeaveTheFirstPeriodAsItWas)
{
    // Past the second period at about 12.2 s; the swings drift a little, so a later one would not read 6.09.
    RecordingWindow window;
    window.pressStopWhen = [](RecordingWindow&, const RunState& run) { return run.t > 13; };
    window.run();

    EXPECT_NEAR(window.lastRun.period, 6.09, 0.005);
    EXPECT_EQ(window.results->period, "6,09");
}

TEST(RunDriver, StartedOnTheLeftMeasuresAFullSwingToo)
{
    RecordingWindow right;
    right.pressStopWhen = AfterFirstPeriod;
    right.run();

    RecordingWindow left;
    left.texts.angle = "-60";
    left.pressStopWhen = AfterFirstPeriod;
    left.run();

    // Exact equality: a start mirrored to -60 degrees gives the same period to the bit.
    EXPECT_EQ(left.lastRun.period, right.lastRun.period);
    EXPECT_EQ(left.results->period, "6,09");
}

TEST(RunDriver, HangingStraightDownMarksEveryStepAndFindsNoPeriod)
{
    RecordingWindow window;
    window.texts.angle = "0";
    window.pressStopWhen = AfterSteps(100);
    window.run();

    // The hundredth step is cut short by STOP before its bookkeeping.
    EXPECT_EQ(window.turningMarks.size(), 99u);
    // Nothing sets the bob moving, so vx stays exactly zero and no full swing, hence no period, is
    // ever found.
    EXPECT_EQ(window.lastRun.vx, 0.0);
    EXPECT_EQ(window.results->period, "0,00");
}

// A rope text and the rope length expected to be used; released at 90 degrees, that length is the
// bob's x after one step.
struct RopeCase {
    std::string text;
    double expectedLength;
};

// Names each parameter by its text in gtest's output.
void PrintTo(const RopeCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class RopeLengthLimit : public testing::TestWithParam<RopeCase> {};

TEST_P(RopeLengthLimit, ReplacesLengthsOutsideZeroToTenByTen)
{
    RecordingWindow window;
    window.texts.ropeLength = GetParam().text;
    window.texts.angle = "90";
    window.pressStopWhen = AfterSteps(1);
    window.run();
    // One step after release at 90 degrees the bob has barely moved from (l, 0).
    EXPECT_NEAR(window.lastRun.x, GetParam().expectedLength, 1e-5);
}

// Texts above 10, at or below 0, or holding no number are all replaced by 10; 10 itself and
// lengths inside the range are kept, and "0.5" reads with the point although the window's
// separator is a comma.
INSTANTIATE_TEST_SUITE_P(Texts, RopeLengthLimit,
                         testing::Values(RopeCase{"12", 10}, RopeCase{"0", 10}, RopeCase{"-3", 10},
                                         RopeCase{"abc", 10}, RopeCase{"10", 10}, RopeCase{"8", 8},
                                         RopeCase{"0.5", 0.5}));

// The window hears of every input read differently from its text before the first step, once a run.
TEST(RunDriver, TellsTheWindowOfInputsReadDifferentlyBeforeTheFirstStep)
{
    RecordingWindow window;
    std::vector<std::size_t> toldAtFirstPump;
    // Records how many note lists the window already held at the first pump of each run, and stops
    // each run right there.
    window.pressStopWhen = [&toldAtFirstPump](RecordingWindow& shown, const RunState&) {
        toldAtFirstPump.push_back(shown.inputNotes.size());
        return true;
    };
    window.texts.ropeLength = "60";
    window.run();
    window.texts.ropeLength = "8";
    window.run();

    // 1 then 2: each run's notes reach the window before its first pump.
    EXPECT_EQ(toldAtFirstPump, (std::vector<std::size_t>{1, 2}));
    ASSERT_EQ(window.inputNotes.size(), 2u);
    ASSERT_EQ(window.inputNotes[0].size(), 1u);
    EXPECT_EQ(window.inputNotes[0][0].limit, InputLimit::OverLongestRope);
    // A run with nothing to note still hands the window a list, an empty one.
    EXPECT_TRUE(window.inputNotes[1].empty());
}

// The inputs are read with the locale's decimal separator as well as the point.
TEST(RunDriver, ReadsTheInputsWithTheLocalesDecimalSeparator)
{
    const struct {
        const char* separator;
        const char* typed;
        double length;
    } cases[] = {{",", "4,5", 4.5}, {",", "4.5", 4.5}, {".", "4,5", 4.0}, {".", "4.5", 4.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " where the locale writes " + c.separator);
        RecordingWindow window;
        window.separator = c.separator;
        window.texts.ropeLength = c.typed;
        window.texts.angle = "90";
        window.pressStopWhen = AfterSteps(1);
        window.run();
        EXPECT_NEAR(window.lastRun.x, c.length, 1e-5);
    }
}

TEST(RunDriver, SoftRopeWarnsOnceAtStep1752AndEndsWithTheResults)
{
    RecordingWindow window;
    window.texts.stiffness = "1";
    // STOP is never pressed; the run ends on its own after the warning.
    window.pressStopWhen = [](RecordingWindow&, const RunState&) { return false; };
    window.run();

    EXPECT_EQ(window.warnings, 1);
    // warningStep is one past the steps of the last pump before the warning, so the warning came
    // during step 1752.
    EXPECT_EQ(window.warningStep, 1752);
    // The window is told when, to say so afterwards.
    EXPECT_NEAR(window.warningTime, 1.752, 1e-9);
    // One more pump follows the warning, at step 1752, and none after it.
    EXPECT_EQ(window.lastRun.steps, 1752);
    ASSERT_TRUE(window.results);
    // One refresh per ten steps: steps 10 to 1750 give 175.
    EXPECT_EQ(window.refreshes.size(), 175u);
}

TEST(RunDriver, StopBeforeTheTenthStepRefreshesNothing)
{
    RecordingWindow window;
    // Nine steps never reach the first refresh at step 10, so the largest values keep their
    // starting 0.
    window.pressStopWhen = AfterSteps(9);
    window.run();

    EXPECT_TRUE(window.refreshes.empty());
    EXPECT_EQ(window.results->largestVelocity, "0,00");
    EXPECT_EQ(window.results->largestAcceleration, "0,00");
}

TEST(RunDriver, RefreshesEveryTenthStepWithTheSpeedsTimeStep)
{
    RecordingWindow window;
    // Speed 20 gives a 0.002 s step; 31 steps refresh at steps 10, 20 and 30.
    window.speed = 20;
    window.pressStopWhen = AfterSteps(31);
    window.run();

    ASSERT_EQ(window.refreshes.size(), 3u);
    // Time adds up step by step, so it carries the rounding of thirty additions.
    EXPECT_NEAR(window.refreshes[0].bob.t, 10 * 0.002, 1e-15);
    EXPECT_NEAR(window.refreshes[2].bob.t, 30 * 0.002, 1e-15);
    // The refresh carries the pivot the window reported.
    EXPECT_EQ(window.refreshes[0].pivotX, 4400);
}

// One plotted-quantities option with the captions and label texts expected for it.
struct QuantitiesCase {
    PlottedQuantities quantities;
    std::string velocityCaption;
    std::string accelerationCaption;
    // The labels at the hundredth refresh, one second into a default run: the values rounded down.
    std::string velocityText;
    std::string accelerationText;
};

void PrintTo(const QuantitiesCase& c, std::ostream* os)
{
    *os << c.velocityCaption;
}

class PlottedQuantitiesChoice : public testing::TestWithParam<QuantitiesCase> {};

TEST_P(PlottedQuantitiesChoice, SamplesAndCaptionsFollowTheOption)
{
    RecordingWindow window;
    window.quantities = GetParam().quantities;
    // 1001 steps give refreshes at steps 10 through 1000, 100 in all.
    window.pressStopWhen = AfterSteps(1001);
    window.run();

    ASSERT_EQ(window.refreshes.size(), 100u);
    const Refresh& last = window.refreshes.back();
    EXPECT_EQ(last.captions.velocity, GetParam().velocityCaption);
    EXPECT_EQ(last.captions.acceleration, GetParam().accelerationCaption);
    EXPECT_EQ(last.velocityText, GetParam().velocityText);
    EXPECT_EQ(last.accelerationText, GetParam().accelerationText);
    // The plotted velocity follows the option: the magnitude, vx or vy.
    if (GetParam().quantities == PlottedQuantities::Magnitudes) {
        EXPECT_DOUBLE_EQ(last.plotted.velocity, std::hypot(window.lastRun.vx, window.lastRun.vy));
    } else if (GetParam().quantities == PlottedQuantities::Horizontal) {
        EXPECT_EQ(last.plotted.velocity, window.lastRun.vx);
    } else {
        EXPECT_EQ(last.plotted.velocity, window.lastRun.vy);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, PlottedQuantitiesChoice,
    testing::Values(
        // vx = -6.37 m/s, ax = -7.97 m/s²: rounded down, away from zero.
        QuantitiesCase{PlottedQuantities::Horizontal, "Vx max [m/s]", "ax max [m/s^2]", "-7", "-8"},
        // vy = -3.88 m/s, ay = 3.28 m/s².
        QuantitiesCase{PlottedQuantities::Vertical, "Vy max [m/s]", "ay max [m/s^2]", "-4", "3"},
        // |v| = 7.45 m/s, |a| = 8.62 m/s².
        QuantitiesCase{PlottedQuantities::Magnitudes, "V max [m/s]", "a max [m/s^2]", "7", "8"}));

TEST(RunDriver, QuantityThatNeverTurnsPositiveLeavesItsMaximumAtZero)
{
    // Released on the right, the bob first swings left: vx and ax stay negative for a while.
    RecordingWindow window;
    window.pressStopWhen = AfterSteps(500);
    window.run();

    ASSERT_FALSE(window.refreshes.empty());
    for (const Refresh& refresh : window.refreshes) {
        ASSERT_LT(refresh.plotted.velocity, 0);
    }
    // The largest plotted velocity starts at 0 and only a positive sample could raise it; none
    // came.
    EXPECT_EQ(window.results->largestVelocity, "0,00");
}

TEST(RunDriver, ChangedOptionTakesEffectAtTheNextRefreshAndKeepsTheMaxima)
{
    RecordingWindow window;
    window.quantities = PlottedQuantities::Magnitudes;
    // At the pump of step 1005 the option turns to Vertical, between the refreshes at steps 1000
    // and 1010; STOP at 1021 leaves 102 refreshes.
    window.pressStopWhen = [](RecordingWindow& w, const RunState& run) {
        if (run.steps == 1005) {
            w.quantities = PlottedQuantities::Vertical;
        }
        return run.steps >= 1021;
    };
    window.run();

    const Refresh& beforeChange = window.refreshes[99];
    const Refresh& afterChange = window.refreshes[100];
    // Captions are compared as C strings.
    EXPECT_STREQ(beforeChange.captions.velocity, "V max [m/s]");
    EXPECT_STREQ(afterChange.captions.velocity, "Vy max [m/s]");
    double largestMagnitude = 0;
    for (int i = 0; i < 100; ++i) {
        largestMagnitude = std::max(largestMagnitude, window.refreshes[i].plotted.velocity);
    }
    // The maximum carried past the change equals the largest magnitude sampled before it, so
    // switching the option did not reset it.
    EXPECT_EQ(window.lastRun.vMax, largestMagnitude);
}

TEST(RunDriverRules, StartAngleInRadians)
{
    // Degrees times 3.141592654 over 180, exactly as written; even -1e300 stays finite this way.
    EXPECT_EQ(StartAngleRadians(60), 60 * 3.141592654 / 180);
    EXPECT_EQ(StartAngleRadians(-1e300), -1e300 * 3.141592654 / 180);
    // Beyond the range where degrees times pi stays finite, whole turns are taken off first.
    const double largest = std::numeric_limits<double>::max();
    const double reduced = StartAngleRadians(largest);
    EXPECT_TRUE(std::isfinite(reduced));
    // The largest double times pi would overflow, so it is first reduced modulo 360; its negative
    // gives the negated result.
    EXPECT_EQ(reduced, std::fmod(largest, 360) * 3.141592654 / 180);
    EXPECT_EQ(StartAngleRadians(-largest), -reduced);
}

TEST(RunDriverRules, TurningPointsAndFullSwings)
{
    // A turning point when the two values differ in sign or either is zero; two values of one sign
    // are not.
    EXPECT_TRUE(IsTurningPoint(1, -1));
    EXPECT_TRUE(IsTurningPoint(-1, 1));
    EXPECT_TRUE(IsTurningPoint(0, 1));
    EXPECT_TRUE(IsTurningPoint(1, 0));
    EXPECT_FALSE(IsTurningPoint(1, 2));
    EXPECT_FALSE(IsTurningPoint(-1, -2));

    // With direction +1 or -1, going from 0.1 or -0.1 to 0 completes a swing, a sign change the
    // other way does not, and direction 0 completes none here.
    EXPECT_TRUE(CompletesSwing(+1, 0.1, 0));
    EXPECT_FALSE(CompletesSwing(+1, -0.1, 0.1));
    EXPECT_TRUE(CompletesSwing(-1, -0.1, 0));
    EXPECT_FALSE(CompletesSwing(-1, 0.1, -0.1));
    EXPECT_FALSE(CompletesSwing(0, 0.1, -0.1));
}

}  // namespace
