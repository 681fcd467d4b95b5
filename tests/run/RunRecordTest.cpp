// The record fed by hand, as the driver feeds it: what it attributes each largest value to, the bound on its
// rows whatever the times, and a new run or clear() forgetting the previous run.
#include "RunRecord.h"
#include "RunRecordCsv.h"
#include "SampleOn.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

// The refreshes past the kept rows still count: a maximum reached at one is attributed to it.
TEST(RunRecord, AttributesAPeakReachedAfterTheLastKeptRow)
{
    RunRecord record(1);
    record.start({}, 0.001, PlottedQuantities::Horizontal, 0, 0);
    record.addRow(PlottedQuantities::Horizontal, SampleOn(record, 0.5, 0, 0, 2, 0, 3, 0));
    record.noteResults(0, 2, 3);
    record.addRow(PlottedQuantities::Vertical, SampleOn(record, 1.5, 0, 0, 0, 5, 0, 1));
    record.noteResults(0, 5, 3);

    EXPECT_EQ(record.rows().size(), 1u);
    ASSERT_EQ(record.plottedChoices().size(), 2u);
    EXPECT_EQ(record.plottedChoices().back().t, 1.5);
    EXPECT_EQ(record.velocityPeak().quantities, PlottedQuantities::Vertical);
    EXPECT_EQ(record.velocityPeak().t, 1.5);
    EXPECT_EQ(record.accelerationPeak().quantities, PlottedQuantities::Horizontal);
    EXPECT_EQ(record.accelerationPeak().t, 0.5);
}

// The time alone bounds the rows of a run whose time only grows; times that stay within the span still fill
// no more rows than were reserved at the start, and the rows never move.
TEST(RunRecord, KeepsNoMoreRowsThanItReservedWhateverTheTimes)
{
    RunRecord record(1);
    record.start({}, 0.001, PlottedQuantities::Horizontal, 0, 0);
    const std::size_t reserved = record.rows().capacity();
    // The span's hundred refreshes fit.
    ASSERT_GE(reserved, 100u);
    for (std::size_t row = 0; row < 2 * reserved; ++row) {
        record.addRow(PlottedQuantities::Horizontal, SampleOn(record, 0.5, 0, -8, 1, 0, 0, 0));
    }

    EXPECT_EQ(record.rows().capacity(), reserved);
    EXPECT_GE(record.rows().size(), 100u);
}

// The bob of 2 kg on a 5 m rope of 100 N/m, released at rest 4 m below the pivot: -78.48 J, all
// gravitational. The change is that of the latest refresh, kept or not, and the largest kinetic energy that
// of any refresh.
TEST(RunRecord, TotalEnergyChangeSinceReleaseAndTheLargestKineticEnergy)
{
    RunRecord record(1);
    record.start({.ropeLength = 5, .angleDegrees = 0, .mass = 2, .stiffness = 100}, 0.001,
                 PlottedQuantities::Horizontal, 0, -4);
    EXPECT_EQ(record.releaseEnergy(), 2 * 9.81 * -4);
    EXPECT_EQ(record.energyChange(), 0);

    // 6 m below on the 5 m rope: stretch 1 m, 50 J elastic; 3 m/s, 9 J kinetic; -117.72 J gravitational.
    record.addRow(PlottedQuantities::Horizontal, SampleOn(record, 0.5, 0, -6, 3, 0, 0, 0));
    ASSERT_EQ(record.rows().size(), 1u);
    const Module1::Energies& kept = record.rows().front().energies;
    EXPECT_EQ(kept.kinetic, 9);
    EXPECT_EQ(kept.elastic, 50);
    EXPECT_EQ(kept.gravitational, 2 * 9.81 * -6);
    EXPECT_EQ(record.energyChange(), (9 + 50 + 2 * 9.81 * -6) - 2 * 9.81 * -4);

    // Past the kept second: no row, but the change and the largest kinetic energy follow it.
    record.addRow(PlottedQuantities::Horizontal, SampleOn(record, 1.5, 0, -4, 1, 0, 0, 0));
    EXPECT_EQ(record.rows().size(), 1u);
    EXPECT_EQ(record.energyChange(), 1);
    EXPECT_EQ(record.largestKineticEnergy(), 9);
}

// A previous run that ended on a turning mark after its last row, with other quantities, results and a
// second choice: once the record is cleared, or a new run starts, no trace of it is left.
TEST(RunRecord, ForgetsThePreviousRunEntirely)
{
    const auto previousRun = [](RunRecord& record) {
        record.start({.ropeLength = 5, .angleDegrees = 30, .mass = 2, .stiffness = 50}, 0.002,
                     PlottedQuantities::Vertical, 2.5, -4.33);
        record.addRow(PlottedQuantities::Vertical, SampleOn(record, 0.02, 1, -5, 0, 3, 0, 4));
        record.noteResults(1.5, 3, 4);
        record.addRow(PlottedQuantities::Magnitudes, SampleOn(record, 0.04, 1, -5, 0, 5, 0, 6));
        record.noteResults(1.5, 5, 6);
        record.noteTurningMark();
        record.end();
    };
    // Chosen at the start, the horizontal components were no longer the choice at the first refresh.
    const auto nextRun = [](RunRecord& record) {
        record.start({.ropeLength = 8, .angleDegrees = 60, .mass = 1, .stiffness = 1e6f}, 0.001,
                     PlottedQuantities::Horizontal, 6.93, -4);
        record.addRow(PlottedQuantities::Vertical, SampleOn(record, 0.01, 1, -8, 0, 2, 0, 0));
        record.noteResults(0, 2, 0);
    };
    RunRecord neverUsed(20);
    RunRecord onlyTheNextRun(20);
    nextRun(onlyTheNextRun);
    ASSERT_EQ(onlyTheNextRun.plottedChoices().size(), 1u);
    EXPECT_EQ(onlyTheNextRun.plottedChoices().front().quantities, PlottedQuantities::Vertical);
    ASSERT_EQ(onlyTheNextRun.rows().size(), 1u);
    EXPECT_FALSE(onlyTheNextRun.rows().front().turningMark);

    for (const bool clearedFirst : {true, false}) {
        SCOPED_TRACE(clearedFirst ? "cleared, then the next run" : "the next run alone");
        RunRecord record(20);
        previousRun(record);
        if (clearedFirst) {
            record.clear();
            EXPECT_FALSE(record.hasRun());
            EXPECT_EQ(RunRecordCsv(record), RunRecordCsv(neverUsed));
        }
        nextRun(record);
        EXPECT_EQ(RunRecordCsv(record), RunRecordCsv(onlyTheNextRun));
    }
}

}  // namespace
