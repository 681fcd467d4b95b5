// The record written as comma-separated values: its layout, every number read back to the same bits, and the
// same text whatever the locale.
#include "RecordingWindow.h"
#include "RunRecord.h"
#include "RunRecordCsv.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <locale>
#include <numbers>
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

template <typename Number>
Number Parse(const std::string& field)
{
    Number value{};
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

void ExpectSameBits(float read, float written)
{
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(written))
        << read << " read back for " << written;
}

constexpr std::size_t NamedRows = 11;

// Reads every number of the file back and compares it with the record, bit for bit.
void ExpectReadsBackAs(const std::string& csv, const RunRecord& record)
{
    const std::vector<Row> rows = ParseCsv(csv);
    ASSERT_EQ(rows.size(), NamedRows + 2 + record.rows().size());
    ExpectSameBits(Parse<float>(rows[0].at(1)), record.inputs().ropeLength);
    ExpectSameBits(Parse<double>(rows[1].at(1)), record.inputs().angleDegrees);
    ExpectSameBits(Parse<float>(rows[2].at(1)), record.inputs().mass);
    ExpectSameBits(Parse<float>(rows[3].at(1)), record.inputs().stiffness);
    ExpectSameBits(Parse<double>(rows[4].at(1)), record.dt());
    ExpectSameBits(Parse<double>(rows[5].at(1)), record.period());
    ExpectSameBits(Parse<double>(rows[6].at(1)), record.largestVelocity());
    ExpectSameBits(Parse<double>(rows[7].at(1)), record.largestAcceleration());
    EXPECT_EQ(rows[9].at(1), record.ended() ? "1" : "0");
    ExpectSameBits(Parse<double>(rows[10].at(1)), record.keptSeconds());
    for (std::size_t i = 0; i < record.rows().size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const Row& fields = rows[NamedRows + 2 + i];
        const RecordedRow& row = record.rows()[i];
        ASSERT_EQ(fields.size(), 10u);
        const double written[] = {row.t,     row.x,  row.y,  row.vx,          row.vy,
                                  row.speed, row.ax, row.ay, row.acceleration};
        for (std::size_t column = 0; column < std::size(written); ++column) {
            ExpectSameBits(Parse<double>(fields[column]), written[column]);
        }
        EXPECT_EQ(fields[9], row.turningMark ? "1" : "0");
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

    EXPECT_EQ(
        RunRecordCsv(record),
        "rope length l [m],8\r\n"
        "start angle alpha [deg],60\r\n"
        "mass m [kg],1\r\n"
        "stiffness k [N/m],1e+06\r\n"
        "time step dt [s],0.001\r\n"
        "period [s],6.5\r\n"
        "largest plotted velocity [m/s],1.75\r\n"
        "largest plotted acceleration [m/s^2],10\r\n"
        "plotted quantities,|v| and |a|\r\n"
        "run ended,1\r\n"
        "rows up to t [s],20\r\n"
        "\r\n"
        "t [s],x [m],y [m],vx [m/s],vy [m/s],|v| [m/s],ax [m/s^2],ay [m/s^2],|a| [m/s^2],turning mark\r\n"
        "0.5,3,-4,0.25,-1,1.0307764064044151,8,-0.5,8.0156097709407,0\r\n"
        "1.25,0.1,-8,0,0,0,-3,4,5,1\r\n");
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
