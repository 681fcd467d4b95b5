// The record as the driver fills it during a run, followed through the recording window: one row per refresh
// holding what was plotted, the turning marks between rows, the inputs as the run used them and the results,
// no rows past the graph's span, a new run in place of the last, and that record as CSV read back to the same
// bits. The record's own rules, fed by hand without the driver, are tested in RunRecordTest.cpp.
#include "CsvReadBack.h"
#include "RecordingWindow.h"
#include "RunDriver.h"
#include "RunRecord.h"
#include "RunRecordCsv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace {

auto AfterSteps(long long steps)
{
    return [steps](RecordingWindow&, const RunState& run) { return run.steps >= steps; };
}

// The row at the peak's time plotted the peak's value, with the peak's quantities.
void ExpectPlottedByItsRow(const RunRecord& record, const RecordedPeak& peak, double Sample::*kind)
{
    ASSERT_TRUE(peak.found);
    const std::vector<RecordedRow>& rows = record.rows();
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const RecordedRow& r) { return r.t == peak.t; });
    ASSERT_NE(row, rows.end()) << "no row at " << peak.t << " s";
    EXPECT_EQ(row->quantities, peak.quantities);
    EXPECT_EQ(ChooseSample(peak.quantities, row->vx, row->vy, row->ax, row->ay).*kind, peak.value);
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
        EXPECT_EQ(rows[i].t, refresh.bob.t);
        EXPECT_EQ(rows[i].x, refresh.bob.x);
        EXPECT_EQ(rows[i].y, refresh.bob.y);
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

struct EnergySpeed {
    const char* name;
    int speed;
    long long steps;  // a period and a half
    bool totalHolds;  // within 0.1 mJ; otherwise it drifts by more than 0.1 J
};

void PrintTo(const EnergySpeed& c, std::ostream* os)
{
    *os << c.name;
}

class RecordedEnergies : public testing::TestWithParam<EnergySpeed> {};

// Each row's energies are those of its own bob, worked out here from the file's inputs and its x, y, vx and
// vy; with the recording window's pendulum (8 m, 60°, 1 kg, 10⁶ N/m) the total stays within 0.1 mJ of its
// value at release over a period and a half at the slowest speed, and drifts by far more at the fastest,
// whose step the rope's vibration outruns.
TEST_P(RecordedEnergies, FollowTheRowsAndTheTotalHoldsOnlyAtASlowSpeed)
{
    const EnergySpeed& c = GetParam();
    RecordingWindow window;
    window.speed = c.speed;
    window.pressStopWhen = AfterSteps(c.steps);
    window.run();

    const RunRecord& record = window.record;
    const std::vector<Row> csv = ParseCsv(RunRecordCsv(record));
    ASSERT_GT(csv.size(), NamedRows + 2);
    const double l = Parse(csv[0][1]), m = Parse(csv[2][1]), k = Parse(csv[3][1]);
    for (std::size_t i = NamedRows + 2; i < csv.size(); ++i) {
        const Row& row = csv[i];
        const double x = Parse(row[1]), y = Parse(row[2]), vx = Parse(row[3]), vy = Parse(row[4]);
        const double stretch = std::max(0.0, std::hypot(x, y) - l);
        const double kinetic = m * (vx * vx + vy * vy) / 2, elastic = k * stretch * stretch / 2;
        const double gravitational = m * 9.81 * y;
        EXPECT_NEAR(Parse(row[11]), kinetic, 1e-9) << "row " << i;
        EXPECT_NEAR(Parse(row[12]), elastic, 1e-6) << "row " << i;
        EXPECT_NEAR(Parse(row[13]), gravitational, 1e-9) << "row " << i;
        EXPECT_NEAR(Parse(row[14]), kinetic + elastic + gravitational, 1e-6) << "row " << i;
    }
    // Released at rest 60° out: all of its energy is gravitational, 8 m · cos 60° below the pivot.
    EXPECT_NEAR(record.releaseEnergy(), -9.81 * 4, 1e-6);
    // From 4 m down to 8 m below the pivot: about 39 J at the bottom of the swing.
    EXPECT_GT(record.largestKineticEnergy(), 35);
    if (c.totalHolds) {
        EXPECT_LT(std::abs(record.energyChange()), 1e-4);
    } else {
        EXPECT_GT(std::abs(record.energyChange()), 0.1);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, RecordedEnergies,
                         testing::Values(EnergySpeed{"Slowest", 2, 45'000, true},
                                         EnergySpeed{"Fastest", 20, 4'500, false}),
                         [](const testing::TestParamInfo<EnergySpeed>& info) { return info.param.name; });

struct MarkedRelease {
    const char* name;
    const char* angle;
    bool everyRow;  // a mark at every step; otherwise at either end of each swing
};

void PrintTo(const MarkedRelease& c, std::ostream* os)
{
    *os << c.name;
}

class TurningMarkRows : public testing::TestWithParam<MarkedRelease> {};

// A row is flagged when a turning mark was drawn after the previous row, up to and including its own step.
TEST_P(TurningMarkRows, AreFlaggedAtOrAfterATurningMark)
{
    RecordingWindow window;
    window.texts.angle = GetParam().angle;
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
    if (GetParam().everyRow) {
        EXPECT_EQ(flagged, rows.size());
    } else {
        // Released at rest, then at either end of two swings.
        EXPECT_GE(flagged, 4u);
        EXPECT_LT(flagged, 10u);
    }
}

INSTANTIATE_TEST_SUITE_P(Releases, TurningMarkRows,
                         testing::Values(MarkedRelease{"SixtyDegreesOut", "60", false},
                                         MarkedRelease{"StraightDown", "0", true}),
                         [](const testing::TestParamInfo<MarkedRelease>& info) { return info.param.name; });

// At the slowest speed 20 s hold ten thousand refreshes: a run that goes on keeps no more rows than those.
TEST(RecordedRun, KeepsNoRowPastTheGraphsSpan)
{
    RecordingWindow window;
    window.speed = 2;
    window.pressStopWhen = AfterSteps(120'001);
    window.run();

    const std::vector<RecordedRow>& rows = window.record.rows();
    const auto shown = std::count_if(window.refreshes.begin(), window.refreshes.end(),
                                     [](const Refresh& refresh) { return refresh.bob.t <= KeptSeconds; });
    ASSERT_EQ(window.refreshes.size(), 12'000u);
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(shown));
    EXPECT_GE(rows.size(), 9'999u);
    EXPECT_LE(rows.size(), 10'000u);
    EXPECT_LE(rows.back().t, KeptSeconds);
    // The memory too: the rows were reserved for the span and never grew.
    EXPECT_LE(rows.capacity(), 10'001u);
}

struct UsedInputs {
    const char* name;
    InputTexts texts;
    int speed;
    PlottedQuantities quantities;
    RecordedInputs used;
    const char* csvInputs;  // the file's first four lines
};

void PrintTo(const UsedInputs& c, std::ostream* os)
{
    *os << c.name;
}

class RecordedInputsOfARun : public testing::TestWithParam<UsedInputs> {};

// The inputs as the run used them, the rope length after its limit, the angle in degrees as read; in the
// file, l, m and k as the doubles of the floats the run held, which any double reader reads back as exactly
// those floats, and the angle, a double, as typed.
TEST_P(RecordedInputsOfARun, AreThoseTheRunUsed)
{
    const UsedInputs& c = GetParam();
    RecordingWindow window;
    window.texts = c.texts;
    window.speed = c.speed;
    window.quantities = c.quantities;
    window.pressStopWhen = AfterSteps(5);
    window.run();

    const RunRecord& record = window.record;
    EXPECT_TRUE(record.hasRun());
    EXPECT_EQ(record.inputs().ropeLength, c.used.ropeLength);
    EXPECT_EQ(record.inputs().angleDegrees, c.used.angleDegrees);
    EXPECT_EQ(record.inputs().mass, c.used.mass);
    EXPECT_EQ(record.inputs().stiffness, c.used.stiffness);
    EXPECT_EQ(record.dt(), SecondsPerSpeedUnit * c.speed);
    // No refresh yet: the quantities are those chosen at the start.
    ASSERT_EQ(record.plottedChoices().size(), 1u);
    EXPECT_EQ(record.plottedChoices().front().quantities, c.quantities);
    EXPECT_TRUE(record.rows().empty());
    const std::string csv = RunRecordCsv(record);
    EXPECT_EQ(csv.substr(0, csv.find("time step")), c.csvInputs);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, RecordedInputsOfARun,
    testing::Values(UsedInputs{"LimitedRopeAndDecimalCommas",
                               {"12", "-45,5", "2,5", "1e5"},
                               7,
                               PlottedQuantities::Vertical,
                               {.ropeLength = 10, .angleDegrees = -45.5, .mass = 2.5f, .stiffness = 1e5f},
                               "rope length l [m],10\r\n"
                               "start angle alpha [deg],-45.5\r\n"
                               "mass m [kg],2.5\r\n"
                               "stiffness k [N/m],1e+05\r\n"},
                    UsedInputs{"FloatsAsDoubles",
                               {"8.1", "60.1", "0.3", "1000000"},
                               10,
                               PlottedQuantities::Horizontal,
                               {.ropeLength = 8.1f, .angleDegrees = 60.1, .mass = 0.3f, .stiffness = 1e6f},
                               "rope length l [m],8.100000381469727\r\n"
                               "start angle alpha [deg],60.1\r\n"
                               "mass m [kg],0.30000001192092896\r\n"
                               "stiffness k [N/m],1e+06\r\n"}),
    [](const testing::TestParamInfo<UsedInputs>& info) { return info.param.name; });

// At every event pump the record holds the results so far and the rows plotted so far; at the end, the run's.
TEST(RecordedRun, ResultsFollowTheRunAndEndWithIt)
{
    RecordingWindow window;
    window.quantities = PlottedQuantities::Magnitudes;
    int mismatches = 0;
    window.pressStopWhen = [&](RecordingWindow& w, const RunState& run) {
        const RunRecord& record = w.record;
        const bool matches =
            !record.ended() && record.period() == run.period && record.velocityPeak().value == run.vMax &&
            record.accelerationPeak().value == run.aMax && record.rows().size() == w.refreshes.size();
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
    EXPECT_EQ(record.velocityPeak().value, window.lastRun.vMax);
    EXPECT_EQ(record.accelerationPeak().value, window.lastRun.aMax);
    EXPECT_GT(record.velocityPeak().value, 0);
    // Each choice from the refresh that first plotted it: the 3000th step's, after the pump that changed it.
    ASSERT_EQ(record.plottedChoices().size(), 2u);
    EXPECT_EQ(record.plottedChoices().front().quantities, PlottedQuantities::Magnitudes);
    EXPECT_EQ(record.plottedChoices().back().quantities, PlottedQuantities::Horizontal);
    EXPECT_EQ(record.plottedChoices().back().t, window.refreshes.at(299).bob.t);
    ExpectPlottedByItsRow(record, record.velocityPeak(), &Sample::velocity);
    ExpectPlottedByItsRow(record, record.accelerationPeak(), &Sample::acceleration);
}

// The default run, switched to the vertical components at 5 s, past the fastest horizontal swing: the largest
// velocity stays that of vx, with its time, while the rows plotted later name vy and ay.
TEST(RecordedRun, PeaksKeepWhatTheyWereReachedOnWhenTheChoiceChanges)
{
    RecordingWindow window;
    window.pressStopWhen = [](RecordingWindow& w, const RunState& run) {
        if (run.steps == 5000) {
            w.quantities = PlottedQuantities::Vertical;
        }
        return run.steps >= 8000;
    };
    window.run();

    const RunRecord& record = window.record;
    const double switched = window.refreshes.at(499).bob.t;
    ASSERT_EQ(record.plottedChoices().size(), 2u);
    EXPECT_EQ(record.plottedChoices()[0].quantities, PlottedQuantities::Horizontal);
    EXPECT_EQ(record.plottedChoices()[0].t, 0);
    EXPECT_EQ(record.plottedChoices()[1].quantities, PlottedQuantities::Vertical);
    EXPECT_EQ(record.plottedChoices()[1].t, switched);

    const RecordedPeak& velocity = record.velocityPeak();
    EXPECT_TRUE(velocity.found);
    EXPECT_EQ(velocity.value, window.lastRun.vMax);
    EXPECT_EQ(velocity.quantities, PlottedQuantities::Horizontal);
    EXPECT_LT(velocity.t, switched);
    ExpectPlottedByItsRow(record, velocity, &Sample::velocity);
    ExpectPlottedByItsRow(record, record.accelerationPeak(), &Sample::acceleration);

    // STOP at the 8000th step comes before its refresh.
    ASSERT_EQ(record.rows().size(), 799u);
    for (const RecordedRow& row : record.rows()) {
        EXPECT_EQ(row.quantities,
                  row.t < switched ? PlottedQuantities::Horizontal : PlottedQuantities::Vertical)
            << "row at " << row.t << " s";
    }
}

// Released straight down the bob never moves sideways: no horizontal value rises above 0, and the maxima,
// still 0, name nothing, in the record and in its file.
TEST(RecordedRun, PeaksNameNothingWhileNoPlottedValueRisesAboveZero)
{
    RecordingWindow window;
    window.texts.angle = "0";
    window.pressStopWhen = AfterSteps(3000);
    window.run();

    ASSERT_EQ(window.record.rows().size(), 299u);
    for (const RecordedPeak& peak : {window.record.velocityPeak(), window.record.accelerationPeak()}) {
        EXPECT_FALSE(peak.found);
        EXPECT_EQ(peak.value, 0);
        EXPECT_EQ(peak.t, 0);
    }
    const std::vector<Row> rows = ParseCsv(RunRecordCsv(window.record));
    ASSERT_GT(rows.size(), NamedRows);
    const std::vector<Row> peaks(rows.begin() + 6, rows.begin() + 12);
    EXPECT_EQ(peaks, std::vector<Row>({{"largest plotted velocity [m/s]", "0"},
                                       {"largest plotted velocity is of", "none"},
                                       {"largest plotted velocity at t [s]", "0"},
                                       {"largest plotted acceleration [m/s^2]", "0"},
                                       {"largest plotted acceleration is of", "none"},
                                       {"largest plotted acceleration at t [s]", "0"}}));
}

TEST(RecordedRun, RunOutOfControlEndsWithItsRows)
{
    RecordingWindow window;
    window.texts.stiffness = "1";
    window.pressStopWhen = [](RecordingWindow&, const RunState&) { return false; };
    window.run();

    ASSERT_EQ(window.warnings, 1);
    EXPECT_TRUE(window.record.ended());
    EXPECT_EQ(window.record.rows().size(), 175u);
}

// Each run starts the record afresh; what clear() forgets is tested on the record fed by hand.
TEST(RecordedRun, NewRunForgetsThePreviousOne)
{
    RecordingWindow window;
    window.pressStopWhen = AfterSteps(500);
    window.run();
    const std::size_t firstRunRefreshes = window.refreshes.size();
    window.texts.angle = "30";
    window.quantities = PlottedQuantities::Magnitudes;
    window.pressStopWhen = AfterSteps(200);
    window.run();

    const RunRecord& record = window.record;
    EXPECT_EQ(record.inputs().angleDegrees, 30);
    // STOP at the 200th step comes before its refresh.
    ASSERT_EQ(record.rows().size(), 19u);
    EXPECT_EQ(record.rows().front().x, window.refreshes[firstRunRefreshes].bob.x);
    ASSERT_EQ(record.plottedChoices().size(), 1u);
    EXPECT_EQ(record.plottedChoices().front().quantities, PlottedQuantities::Magnitudes);
    EXPECT_TRUE(record.velocityPeak().found);
}

TEST(RecordedRun, RecordOfARunReadsBackToTheSameBits)
{
    RecordingWindow window;
    window.quantities = PlottedQuantities::Magnitudes;
    window.pressStopWhen = [](RecordingWindow&, const RunState& run) { return run.period > 0; };
    window.run();

    ASSERT_GT(window.record.rows().size(), 600u);
    ExpectReadsBackAs(RunRecordCsv(window.record), window.record);
}

// A rope of 10 m and stiffness 1 lets the bob sink and swing left until it gets out of control: every
// horizontal velocity plotted stays below 0, so the maximum stays 0, and the record keeps the smallest value
// plotted, at whatever refresh, beside it.
TEST(RecordedRun, KeepsTheSmallestPlottedValueBesideAMaximumThatStaysAtZero)
{
    RecordingWindow window;
    window.texts.ropeLength = "10";
    window.texts.stiffness = "1";
    window.pressStopWhen = [](RecordingWindow&, const RunState&) { return false; };
    window.run();

    ASSERT_FALSE(window.refreshes.empty());
    double lowest = window.refreshes.front().plotted.velocity;
    for (const Refresh& refresh : window.refreshes) {
        lowest = std::min(lowest, refresh.plotted.velocity);
    }
    const RecordedPeak& velocity = window.record.velocityPeak();
    EXPECT_FALSE(velocity.found);
    EXPECT_EQ(velocity.value, 0);
    EXPECT_TRUE(velocity.plotted);
    EXPECT_EQ(velocity.lowest, lowest);
    EXPECT_LT(lowest, -2.9);
}

}  // namespace
