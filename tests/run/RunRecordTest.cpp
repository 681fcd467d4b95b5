// The record a run keeps for export, followed through the recording window: one row per refresh holding what
// was plotted, the turning marks between rows, the inputs and results, and no rows past the graph's span.
#include "RecordingWindow.h"
#include "RunDriver.h"
#include "RunRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <vector>

namespace {

auto AfterSteps(long long steps)
{
    return [steps](RecordingWindow&, const RunState& run) { return run.steps >= steps; };
}

struct PlottedColumns {
    const char* name;
    PlottedQuantities quantities;
    double RecordedRow::*velocity;
    double RecordedRow::*acceleration;
};

void PrintTo(const PlottedColumns& c, std::ostream* os)
{
    *os << c.name;
}

class RecordedRows : public testing::TestWithParam<PlottedColumns> {};

// Each row is a refresh: its time and bob, and in the plotted columns exactly the values the graph plotted.
TEST_P(RecordedRows, HoldEveryRefreshAndWhatItPlotted)
{
    RecordingWindow window;
    window.quantities = GetParam().quantities;
    window.pressStopWhen = AfterSteps(2001);
    window.run();

    const std::vector<RecordedRow>& rows = window.record.rows();
    ASSERT_EQ(rows.size(), 200u);
    ASSERT_EQ(window.refreshes.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const Refresh& refresh = window.refreshes[i];
        EXPECT_EQ(rows[i].t, refresh.t);
        EXPECT_EQ(rows[i].x, refresh.x);
        EXPECT_EQ(rows[i].y, refresh.y);
        EXPECT_EQ(rows[i].*GetParam().velocity, refresh.plotted.velocity);
        EXPECT_EQ(rows[i].*GetParam().acceleration, refresh.plotted.acceleration);
    }
    // The state after the last step of the last refresh, which is the run's state at its end.
    EXPECT_EQ(rows.back().vx, window.lastRun.vx);
    EXPECT_EQ(rows.back().vy, window.lastRun.vy);
}

INSTANTIATE_TEST_SUITE_P(Options, RecordedRows,
                         testing::Values(PlottedColumns{"Horizontal", PlottedQuantities::Horizontal,
                                                        &RecordedRow::vx, &RecordedRow::ax},
                                         PlottedColumns{"Vertical", PlottedQuantities::Vertical,
                                                        &RecordedRow::vy, &RecordedRow::ay},
                                         PlottedColumns{"Magnitudes", PlottedQuantities::Magnitudes,
                                                        &RecordedRow::speed, &RecordedRow::acceleration}),
                         [](const testing::TestParamInfo<PlottedColumns>& info) { return info.param.name; });

// A row is flagged when a turning mark was drawn after the previous row, up to and including its own step.
TEST(RunRecord, FlagsTheRowsAtOrAfterATurningMark)
{
    const struct {
        const char* angle;
        bool everyRow;
    } cases[] = {{"60", false}, {"0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        RecordingWindow window;
        window.texts.angle = c.angle;
        window.pressStopWhen = AfterSteps(13'000);
        window.run();

        const std::vector<RecordedRow>& rows = window.record.rows();
        ASSERT_FALSE(rows.empty());
        std::size_t flagged = 0;
        double previous = 0;
        for (const RecordedRow& row : rows) {
            const bool marked = std::any_of(window.turningMarks.begin(), window.turningMarks.end(),
                                            [&](double t) { return t > previous && t <= row.t; });
            EXPECT_EQ(row.turningMark, marked) << "row at " << row.t << " s";
            flagged += row.turningMark ? 1 : 0;
            previous = row.t;
        }
        if (c.everyRow) {
            EXPECT_EQ(flagged, rows.size());
        } else {
            // Released at rest, then at either end of two swings.
            EXPECT_GE(flagged, 4u);
            EXPECT_LT(flagged, 10u);
        }
    }
}

// At the slowest speed 20 s hold ten thousand refreshes: a run that goes on keeps no more rows than those.
TEST(RunRecord, KeepsNoRowPastTheGraphsSpan)
{
    RecordingWindow window;
    window.speed = 2;
    window.pressStopWhen = AfterSteps(120'001);
    window.run();

    const std::vector<RecordedRow>& rows = window.record.rows();
    const auto shown = std::count_if(window.refreshes.begin(), window.refreshes.end(),
                                     [](const Refresh& refresh) { return refresh.t <= KeptSeconds; });
    ASSERT_EQ(window.refreshes.size(), 12'000u);
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(shown));
    EXPECT_GE(rows.size(), 9'999u);
    EXPECT_LE(rows.size(), 10'000u);
    EXPECT_LE(rows.back().t, KeptSeconds);
    // The memory too: the rows were reserved for the span and never grew.
    EXPECT_LE(rows.capacity(), 10'001u);
}

// The inputs as the run used them: the rope length after its limit, the angle in degrees as read.
TEST(RunRecord, KeepsTheInputsAsTheRunUsedThem)
{
    RecordingWindow window;
    window.texts = {"12", "-45,5", "2,5", "1e5"};
    window.speed = 7;
    window.quantities = PlottedQuantities::Vertical;
    window.pressStopWhen = AfterSteps(5);
    window.run();

    const RunRecord& record = window.record;
    EXPECT_TRUE(record.hasRun());
    EXPECT_EQ(record.inputs().ropeLength, 10.0f);
    EXPECT_EQ(record.inputs().angleDegrees, -45.5);
    EXPECT_EQ(record.inputs().mass, 2.5f);
    EXPECT_EQ(record.inputs().stiffness, 1e5f);
    EXPECT_EQ(record.dt(), SecondsPerSpeedUnit * 7);
    // No refresh yet: the maxima are named after the quantities chosen at the start.
    EXPECT_EQ(record.quantities(), PlottedQuantities::Vertical);
    EXPECT_TRUE(record.rows().empty());
}

// At every event pump the record holds the results so far and the rows plotted so far; at the end, the run's.
TEST(RunRecord, ResultsFollowTheRunAndEndWithIt)
{
    RecordingWindow window;
    window.quantities = PlottedQuantities::Magnitudes;
    int mismatches = 0;
    window.pressStopWhen = [&](RecordingWindow& w, const RunState& run) {
        const RunRecord& record = w.record;
        const bool matches =
            !record.ended() && record.period() == run.period && record.largestVelocity() == run.vMax &&
            record.largestAcceleration() == run.aMax && record.rows().size() == w.refreshes.size();
        mismatches += matches ? 0 : 1;
        if (run.steps == 3000) {
            w.quantities = PlottedQuantities::Horizontal;
        }
        return run.period > 0;
    };
    window.run();

    EXPECT_EQ(mismatches, 0);
    const RunRecord& record = window.record;
    EXPECT_TRUE(record.ended());
    EXPECT_EQ(record.period(), window.lastRun.period);
    EXPECT_GT(record.period(), 6);
    EXPECT_EQ(record.largestVelocity(), window.lastRun.vMax);
    EXPECT_EQ(record.largestAcceleration(), window.lastRun.aMax);
    EXPECT_GT(record.largestVelocity(), 0);
    // The maxima are named after the quantities of the latest refresh, as the window's captions are.
    EXPECT_EQ(record.quantities(), PlottedQuantities::Horizontal);
}

TEST(RunRecord, RunOutOfControlEndsWithItsRows)
{
    RecordingWindow window;
    window.texts.stiffness = "1";
    window.pressStopWhen = [](RecordingWindow&, const RunState&) { return false; };
    window.run();

    ASSERT_EQ(window.warnings, 1);
    EXPECT_TRUE(window.record.ended());
    EXPECT_EQ(window.record.rows().size(), 175u);
}

TEST(RunRecord, NewRunForgetsThePreviousOneAndClearForgetsAll)
{
    RecordingWindow window;
    window.pressStopWhen = AfterSteps(500);
    window.run();
    const std::size_t firstRunRefreshes = window.refreshes.size();
    window.texts.angle = "30";
    window.pressStopWhen = AfterSteps(200);
    window.run();

    RunRecord& record = window.record;
    EXPECT_EQ(record.inputs().angleDegrees, 30);
    // STOP at the 200th step comes before its refresh.
    ASSERT_EQ(record.rows().size(), 19u);
    EXPECT_EQ(record.rows().front().x, window.refreshes[firstRunRefreshes].x);

    record.clear();
    EXPECT_FALSE(record.hasRun());
    EXPECT_FALSE(record.ended());
    EXPECT_TRUE(record.rows().empty());
    EXPECT_EQ(record.period(), 0);
}

}  // namespace
