// The record and its CSV form fed by hand, as the driver feeds them, without the driver: what the record
// attributes each largest value to, the bound on its rows whatever the times, its energies, a new run or
// clear() forgetting the previous run; the file's layout, what it names each value by, and every number read
// back to the same bits whatever the locale.
#include "CsvReadBack.h"
#include "RunRecord.h"
#include "RunRecordCsv.h"
#include "SampleOn.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <limits>
#include <locale>
#include <numbers>
#include <string>
#include <vector>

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
            EXPECT_FALSE(record.ended());
            EXPECT_TRUE(record.rows().empty());
            EXPECT_EQ(record.period(), 0);
            EXPECT_FALSE(record.velocityPeak().found);
            EXPECT_EQ(record.velocityPeak().value, 0);
            ASSERT_EQ(record.plottedChoices().size(), 1u);
            EXPECT_EQ(record.plottedChoices().front().quantities, PlottedQuantities::Horizontal);
            EXPECT_EQ(RunRecordCsv(record), RunRecordCsv(neverUsed));
        }
        nextRun(record);
        EXPECT_EQ(RunRecordCsv(record), RunRecordCsv(onlyTheNextRun));
    }
}

// Released at rest 8 m straight below the pivot: -78.48 J. At the second row the rope is 0.000625 m beyond
// its 8 m, which holds 0.195 J.
TEST(RunRecordCsv, NamedValuesThenAnEmptyRowThenTheColumns)
{
    RunRecord record(20);
    record.start({.ropeLength = 8, .angleDegrees = 60, .mass = 1, .stiffness = 1e6f}, 0.001,
                 PlottedQuantities::Horizontal, 0, -8);
    record.addRow(PlottedQuantities::Magnitudes, SampleOn(record, 0.5, 3, -4, 0.25, -1, 8, -0.5));
    record.noteTurningMark();
    record.addRow(PlottedQuantities::Magnitudes, SampleOn(record, 1.25, 0.1, -8, 0, 0, -3, 4));
    record.noteResults(6.5, 1.75, 10);
    record.end();

    EXPECT_EQ(RunRecordCsv(record),
              "rope length l [m],8\r\n"
              "start angle alpha [deg],60\r\n"
              "mass m [kg],1\r\n"
              "stiffness k [N/m],1e+06\r\n"
              "time step dt [s],0.001\r\n"
              "period [s],6.5\r\n"
              "largest plotted velocity [m/s],1.75\r\n"
              "largest plotted velocity is of,|v|\r\n"
              "largest plotted velocity at t [s],1.25\r\n"
              "largest plotted acceleration [m/s^2],10\r\n"
              "largest plotted acceleration is of,|a|\r\n"
              "largest plotted acceleration at t [s],1.25\r\n"
              "plotted quantities,|v| and |a|\r\n"
              "gravitational energy is zero at,the pivot's height\r\n"
              "total energy at release [J],-78.48\r\n"
              "change of total energy [J],0.1952972427013293\r\n"
              "largest kinetic energy [J],0.53125\r\n"
              "run ended,1\r\n"
              "rows up to t [s],20\r\n"
              "\r\n"
              "t [s],x [m],y [m],vx [m/s],vy [m/s],|v| [m/s],ax [m/s^2],ay [m/s^2],|a| [m/s^2],turning mark,"
              "plotted,kinetic energy [J],elastic energy [J],gravitational energy [J],total energy [J]\r\n"
              "0.5,3,-4,0.25,-1,1.0307764064044151,8,-0.5,8.0156097709407,0,|v| and |a|,0.53125,0,-39.24,"
              "-38.70875\r\n"
              "1.25,0.1,-8,0,0,0,-3,4,5,1,|v| and |a|,0,0.19529724270132387,-78.48,-78.28470275729867\r\n");
}

// The run as the driver feeds the record: a row per refresh, then the maxima as they stand. vx reaches 4 at
// 0.02 s; from 0.03 s the graph plots vy and ay, and vy only equals 4, so the largest velocity stays that of
// vx.
TEST(RunRecordCsv, NamesWhatEachValueWasPlottedOnAfterTheChoiceChanges)
{
    RunRecord record(20);
    record.start({.ropeLength = 8, .angleDegrees = 60, .mass = 1, .stiffness = 1e6f}, 0.001,
                 PlottedQuantities::Horizontal, 0, -8);
    const auto refresh = [&](PlottedQuantities quantities, double t, double vx, double vy, double ax,
                             double ay, double largestVelocity, double largestAcceleration) {
        record.addRow(quantities, SampleOn(record, t, 1, -7, vx, vy, ax, ay));
        // The refresh's step and the next one, which plots nothing new.
        for (int step = 0; step < 2; ++step) {
            record.noteResults(0, largestVelocity, largestAcceleration);
        }
    };
    refresh(PlottedQuantities::Horizontal, 0.01, 3, -4, -6, 8, 3, 0);
    refresh(PlottedQuantities::Horizontal, 0.02, 4, -3, -8, 6, 4, 0);
    refresh(PlottedQuantities::Vertical, 0.03, -3, 4, 0, 1, 4, 1);
    refresh(PlottedQuantities::Vertical, 0.04, 0, 2, 0, 0.5, 4, 1);
    record.end();

    EXPECT_EQ(RunRecordCsv(record),
              "rope length l [m],8\r\n"
              "start angle alpha [deg],60\r\n"
              "mass m [kg],1\r\n"
              "stiffness k [N/m],1e+06\r\n"
              "time step dt [s],0.001\r\n"
              "period [s],0\r\n"
              "largest plotted velocity [m/s],4\r\n"
              "largest plotted velocity is of,vx\r\n"
              "largest plotted velocity at t [s],0.02\r\n"
              "largest plotted acceleration [m/s^2],1\r\n"
              "largest plotted acceleration is of,ay\r\n"
              "largest plotted acceleration at t [s],0.03\r\n"
              "plotted quantities,vx and ax from 0 s; vy and ay from 0.03 s\r\n"
              "gravitational energy is zero at,the pivot's height\r\n"
              "total energy at release [J],-78.48\r\n"
              "change of total energy [J],11.810000000000002\r\n"
              "largest kinetic energy [J],12.5\r\n"
              "run ended,1\r\n"
              "rows up to t [s],20\r\n"
              "\r\n"
              "t [s],x [m],y [m],vx [m/s],vy [m/s],|v| [m/s],ax [m/s^2],ay [m/s^2],|a| [m/s^2],turning mark,"
              "plotted,kinetic energy [J],elastic energy [J],gravitational energy [J],total energy [J]\r\n"
              "0.01,1,-7,3,-4,5,-6,8,10,0,vx and ax,12.5,0,-68.67,-56.17\r\n"
              "0.02,1,-7,4,-3,5,-8,6,10,0,vx and ax,12.5,0,-68.67,-56.17\r\n"
              "0.03,1,-7,-3,4,5,0,1,1,0,vy and ay,12.5,0,-68.67,-56.17\r\n"
              "0.04,1,-7,0,2,2,0,0.5,0.5,0,vy and ay,2,0,-68.67,-66.67\r\n");
}

class NamedQuantities : public testing::TestWithParam<NamesInTheFile> {};

// One choice for the whole run is named alone, in the summary and in each row; the maxima by their quantity.
TEST_P(NamedQuantities, InTheSummaryTheRowsAndThePeaks)
{
    const NamesInTheFile& names = GetParam();
    RunRecord record(20);
    record.start({}, 0.001, names.quantities, 0, 0);
    // Every plotted value is positive, whichever the quantities.
    record.addRow(names.quantities, SampleOn(record, 0.01, 1, -8, 1, 1, 2, 2));
    record.noteResults(0, 1, 2);

    const std::vector<Row> rows = ParseCsv(RunRecordCsv(record));
    ASSERT_EQ(rows.size(), NamedRows + 3);
    EXPECT_EQ(rows[7], Row({"largest plotted velocity is of", names.velocity}));
    EXPECT_EQ(rows[10], Row({"largest plotted acceleration is of", names.acceleration}));
    EXPECT_EQ(rows[12], Row({"plotted quantities", names.both}));
    EXPECT_EQ(rows[NamedRows + 1].at(10), "plotted");
    EXPECT_EQ(rows[NamedRows + 2].at(10), names.both);
}

INSTANTIATE_TEST_SUITE_P(Options, NamedQuantities, testing::ValuesIn(Names),
                         [](const testing::TestParamInfo<NamesInTheFile>& info) {
                             return info.param.option;
                         });

// A record of values that need all seventeen digits, the smallest and largest doubles, a negative zero.
void RecordHardValues(RunRecord& record)
{
    const double hard[] = {0.1 + 0.2,
                           -0.0,
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::lowest(),
                           std::numbers::pi,
                           -1.0 / 3,
                           2.5e-8,
                           1e21,
                           123456789.125,
                           std::nextafter(1.0, 2.0)};
    record.start({.ropeLength = 0.1f, .angleDegrees = std::numbers::e, .mass = 1e-38f, .stiffness = 3.4e38f},
                 0.0002, PlottedQuantities::Vertical, 0.05, -0.05);
    double t = 0;
    for (const double value : hard) {
        t += 0.1;
        record.addRow(PlottedQuantities::Vertical,
                      SampleOn(record, t, value, -value, value / 3, value * 0.7, -value, value / 7));
    }
    record.noteResults(hard[0], hard[6], hard[7]);
    ASSERT_EQ(record.rows().size(), std::size(hard));
}

TEST(RunRecordCsv, EveryValueReadsBackToTheSameBits)
{
    RunRecord record(100);
    ASSERT_NO_FATAL_FAILURE(RecordHardValues(record));

    const std::string csv = RunRecordCsv(record);
    EXPECT_EQ(csv.find('"'), std::string::npos);
    ExpectReadsBackAs(csv, record);
}

// While it lives, the program's C and C++ locales are German, where numbers are written with a decimal comma.
// On Windows only the C locale, by Windows' name for it: MinGW's C++ library knows no named locale but "C".
class GermanLocale {
public:
    GermanLocale() : previous_(std::locale())
    {
        previousC_ = std::setlocale(LC_ALL, nullptr);
#ifdef _WIN32
        std::setlocale(LC_ALL, "German_Germany.1252");
#else
        std::locale::global(std::locale("de_DE.UTF-8"));
#endif
    }
    ~GermanLocale()
    {
        std::locale::global(previous_);
        std::setlocale(LC_ALL, previousC_.c_str());
    }
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;

private:
    std::locale previous_;
    std::string previousC_;
};

TEST(RunRecordCsv, WritesThePointWhateverTheLocale)
{
    RunRecord record(100);
    ASSERT_NO_FATAL_FAILURE(RecordHardValues(record));
    const std::string inC = RunRecordCsv(record);

    std::string inGerman;
    std::string halfInGerman;
    {
        const GermanLocale german;
        char half[8];
        std::snprintf(half, sizeof half, "%g", 0.5);
        halfInGerman = half;
        inGerman = RunRecordCsv(record);
    }
    // The locale was in force: the C library wrote a comma in it.
    ASSERT_EQ(halfInGerman, "0,5");
    EXPECT_EQ(inGerman, inC);
    ExpectReadsBackAs(inGerman, record);
}

}  // namespace
