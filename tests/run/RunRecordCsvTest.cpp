// The record written as comma-separated values: its layout, every number read back to the same bits, and the
// same text whatever the locale.
#include "RecordingWindow.h"
#include "RunRecord.h"
#include "RunRecordCsv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <locale>
#include <numbers>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using Row = std::vector<std::string>;

// The file's rows split into fields. The writer quotes nothing, so a field ends at the next comma.
std::vector<Row> ParseCsv(const std::string& text)
{
    std::vector<Row> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the last line has no line end";
            break;
        }
        const std::string_view line(text.data() + start, end - start);
        Row fields;
        std::size_t from = 0;
        while (!line.empty()) {
            const std::size_t comma = line.find(',', from);
            fields.emplace_back(
                line.substr(from, comma == std::string_view::npos ? line.npos : comma - from));
            if (comma == std::string_view::npos) {
                break;
            }
            from = comma + 1;
        }
        rows.push_back(fields);
        start = end + 2;
    }
    return rows;
}

double Parse(const std::string& field)
{
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    EXPECT_EQ(error, std::errc()) << '"' << field << '"';
    EXPECT_EQ(end, field.data() + field.size()) << '"' << field << '"';
    return value;
}

// Equal to the bit, so that -0 differs from 0.
void ExpectSameBits(double read, double written)
{
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(written))
        << read << " read back for " << written;
}

// What the file calls each choice of plotted quantities: in the summary and the rows, and the largest
// velocity and acceleration.
struct QuantityNames {
    const char* option;
    PlottedQuantities quantities;
    const char* both;
    const char* velocity;
    const char* acceleration;
};

void PrintTo(const QuantityNames& names, std::ostream* os)
{
    *os << names.option;
}

constexpr QuantityNames Names[] = {
    {"Horizontal", PlottedQuantities::Horizontal, "vx and ax", "vx", "ax"},
    {"Vertical", PlottedQuantities::Vertical, "vy and ay", "vy", "ay"},
    {"Magnitudes", PlottedQuantities::Magnitudes, "|v| and |a|", "|v|", "|a|"},
};

std::string BothNamed(PlottedQuantities quantities)
{
    const auto names = std::find_if(std::begin(Names), std::end(Names),
                                    [&](const QuantityNames& n) { return n.quantities == quantities; });
    return names == std::end(Names) ? "?" : names->both;
}

constexpr std::size_t NamedRows = 15;
constexpr std::size_t Columns = 11;

// Reads every number of the file back and compares it with the record, bit for bit; l, m and k read as
// doubles give exactly the floats the run used.
void ExpectReadsBackAs(const std::string& csv, const RunRecord& record)
{
    const std::vector<Row> rows = ParseCsv(csv);
    ASSERT_EQ(rows.size(), NamedRows + 2 + record.rows().size());
    ExpectSameBits(Parse(rows[0].at(1)), double{record.inputs().ropeLength});
    ExpectSameBits(Parse(rows[1].at(1)), record.inputs().angleDegrees);
    ExpectSameBits(Parse(rows[2].at(1)), double{record.inputs().mass});
    ExpectSameBits(Parse(rows[3].at(1)), double{record.inputs().stiffness});
    ExpectSameBits(Parse(rows[4].at(1)), record.dt());
    ExpectSameBits(Parse(rows[5].at(1)), record.period());
    ExpectSameBits(Parse(rows[6].at(1)), record.velocityPeak().value);
    ExpectSameBits(Parse(rows[8].at(1)), record.velocityPeak().t);
    ExpectSameBits(Parse(rows[9].at(1)), record.accelerationPeak().value);
    ExpectSameBits(Parse(rows[11].at(1)), record.accelerationPeak().t);
    EXPECT_EQ(rows[13].at(1), record.ended() ? "1" : "0");
    ExpectSameBits(Parse(rows[14].at(1)), record.keptSeconds());
    for (std::size_t i = 0; i < record.rows().size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const Row& fields = rows[NamedRows + 2 + i];
        const RecordedRow& row = record.rows()[i];
        ASSERT_EQ(fields.size(), Columns);
        const double written[] = {row.t,     row.x,  row.y,  row.vx,          row.vy,
                                  row.speed, row.ax, row.ay, row.acceleration};
        for (std::size_t column = 0; column < std::size(written); ++column) {
            ExpectSameBits(Parse(fields[column]), written[column]);
        }
        EXPECT_EQ(fields[9], row.turningMark ? "1" : "0");
        EXPECT_EQ(fields[10], BothNamed(row.quantities));
    }
}

TEST(RunRecordCsv, NamedValuesThenAnEmptyRowThenTheColumns)
{
    RunRecord record(20);
    record.start({.ropeLength = 8, .angleDegrees = 60, .mass = 1, .stiffness = 1e6f}, 0.001,
                 PlottedQuantities::Horizontal);
    record.addRow(PlottedQuantities::Magnitudes, 0.5, 3, -4, 0.25, -1, 8, -0.5);
    record.noteTurningMark();
    record.addRow(PlottedQuantities::Magnitudes, 1.25, 0.1, -8, 0, 0, -3, 4);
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
              "run ended,1\r\n"
              "rows up to t [s],20\r\n"
              "\r\n"
              "t [s],x [m],y [m],vx [m/s],vy [m/s],|v| [m/s],ax [m/s^2],ay [m/s^2],|a| [m/s^2],turning mark,"
              "plotted\r\n"
              "0.5,3,-4,0.25,-1,1.0307764064044151,8,-0.5,8.0156097709407,0,|v| and |a|\r\n"
              "1.25,0.1,-8,0,0,0,-3,4,5,1,|v| and |a|\r\n");
}

// The run as the driver feeds the record: a row per refresh, then the maxima as they stand. vx reaches 4 at
// 0.02 s; from 0.03 s the graph plots vy and ay, and vy only equals 4, so the largest velocity stays that of
// vx.
TEST(RunRecordCsv, NamesWhatEachValueWasPlottedOnAfterTheChoiceChanges)
{
    RunRecord record(20);
    record.start({.ropeLength = 8, .angleDegrees = 60, .mass = 1, .stiffness = 1e6f}, 0.001,
                 PlottedQuantities::Horizontal);
    const auto refresh = [&](PlottedQuantities quantities, double t, double vx, double vy, double ax,
                             double ay, double largestVelocity, double largestAcceleration) {
        record.addRow(quantities, t, 1, -8, vx, vy, ax, ay);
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
              "run ended,1\r\n"
              "rows up to t [s],20\r\n"
              "\r\n"
              "t [s],x [m],y [m],vx [m/s],vy [m/s],|v| [m/s],ax [m/s^2],ay [m/s^2],|a| [m/s^2],turning mark,"
              "plotted\r\n"
              "0.01,1,-8,3,-4,5,-6,8,10,0,vx and ax\r\n"
              "0.02,1,-8,4,-3,5,-8,6,10,0,vx and ax\r\n"
              "0.03,1,-8,-3,4,5,0,1,1,0,vy and ay\r\n"
              "0.04,1,-8,0,2,2,0,0.5,0.5,0,vy and ay\r\n");
}

class NamedQuantities : public testing::TestWithParam<QuantityNames> {};

// One choice for the whole run is named alone, in the summary and in each row; the maxima by their quantity.
TEST_P(NamedQuantities, InTheSummaryTheRowsAndThePeaks)
{
    const QuantityNames& names = GetParam();
    RunRecord record(20);
    record.start({}, 0.001, names.quantities);
    // Every plotted value is positive, whichever the quantities.
    record.addRow(names.quantities, 0.01, 1, -8, 1, 1, 2, 2);
    record.noteResults(0, 1, 2);

    const std::vector<Row> rows = ParseCsv(RunRecordCsv(record));
    ASSERT_EQ(rows.size(), NamedRows + 3);
    EXPECT_EQ(rows[7], Row({"largest plotted velocity is of", names.velocity}));
    EXPECT_EQ(rows[10], Row({"largest plotted acceleration is of", names.acceleration}));
    EXPECT_EQ(rows[12], Row({"plotted quantities", names.both}));
    EXPECT_EQ(rows[NamedRows + 1].back(), "plotted");
    EXPECT_EQ(rows[NamedRows + 2].back(), names.both);
}

INSTANTIATE_TEST_SUITE_P(Options, NamedQuantities, testing::ValuesIn(Names),
                         [](const testing::TestParamInfo<QuantityNames>& info) { return info.param.option; });

// Released straight down, the bob plots no horizontal value above 0: the maxima stay 0 and name nothing.
TEST(RunRecordCsv, NamesNoQuantityWhileNoPlottedValueRoseAboveZero)
{
    RecordingWindow window;
    window.texts.angle = "0";
    window.pressStopWhen = [](RecordingWindow&, const RunState& run) { return run.steps >= 3000; };
    window.run();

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

// l, m and k as typed, held as floats by the run, read back by any double reader as exactly those floats;
// the angle, a double, as typed.
TEST(RunRecordCsv, InputsAreTheDoublesOfTheFloatsTheRunUsed)
{
    RecordingWindow window;
    window.texts = {"8.1", "60.1", "0.3", "1000000"};
    window.pressStopWhen = [](RecordingWindow&, const RunState& run) { return run.steps >= 5; };
    window.run();

    const std::string csv = RunRecordCsv(window.record);
    EXPECT_EQ(csv.substr(0, csv.find("time step")),
              "rope length l [m],8.100000381469727\r\n"
              "start angle alpha [deg],60.1\r\n"
              "mass m [kg],0.30000001192092896\r\n"
              "stiffness k [N/m],1e+06\r\n");
}

// Values that need all seventeen digits, the smallest and largest doubles, a negative zero.
TEST(RunRecordCsv, EveryValueReadsBackToTheSameBits)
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
    RunRecord record(100);
    record.start({.ropeLength = 0.1f, .angleDegrees = std::numbers::e, .mass = 1e-38f, .stiffness = 3.4e38f},
                 0.0002, PlottedQuantities::Vertical);
    double t = 0;
    for (const double value : hard) {
        t += 0.1;
        record.addRow(PlottedQuantities::Vertical, t, value, -value, value / 3, value * 0.7, -value,
                      value / 7);
    }
    record.noteResults(hard[0], hard[6], hard[7]);
    ASSERT_EQ(record.rows().size(), std::size(hard));

    const std::string csv = RunRecordCsv(record);
    EXPECT_EQ(csv.find('"'), std::string::npos);
    ExpectReadsBackAs(csv, record);
}

TEST(RunRecordCsv, RecordOfARunReadsBackToTheSameBits)
{
    RecordingWindow window;
    window.quantities = PlottedQuantities::Magnitudes;
    window.pressStopWhen = [](RecordingWindow&, const RunState& run) { return run.period > 0; };
    window.run();

    ASSERT_GT(window.record.rows().size(), 600u);
    ExpectReadsBackAs(RunRecordCsv(window.record), window.record);
}

// While it lives, the program's C and C++ locales are German, where numbers are written with a decimal comma.
class GermanLocale {
public:
    GermanLocale() : previous_(std::locale())
    {
        previousC_ = std::setlocale(LC_ALL, nullptr);
        std::locale::global(std::locale("de_DE.UTF-8"));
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
    RecordingWindow window;
    window.pressStopWhen = [](RecordingWindow&, const RunState& run) { return run.steps >= 3000; };
    window.run();
    const std::string inC = RunRecordCsv(window.record);

    std::string inGerman;
    std::string halfInGerman;
    {
        const GermanLocale german;
        char half[8];
        std::snprintf(half, sizeof half, "%g", 0.5);
        halfInGerman = half;
        inGerman = RunRecordCsv(window.record);
    }
    // The locale was in force: the C library wrote a comma in it.
    ASSERT_EQ(halfInGerman, "0,5");
    EXPECT_EQ(inGerman, inC);
    ExpectReadsBackAs(inGerman, window.record);
}

}  // namespace
