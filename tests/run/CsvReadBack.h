// The record's CSV read back for the tests: split into fields, its numbers compared with the record bit for
// bit, and what the file calls each choice of plotted quantities.
#pragma once

#include "RunRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

using Row = std::vector<std::string>;

// The file's rows split into fields. The writer quotes nothing, so a field ends at the next comma.
inline std::vector<Row> ParseCsv(const std::string& text)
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

inline double Parse(const std::string& field)
{
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    EXPECT_EQ(error, std::errc()) << '"' << field << '"';
    EXPECT_EQ(end, field.data() + field.size()) << '"' << field << '"';
    return value;
}

// Equal to the bit, so that -0 differs from 0.
inline void ExpectSameBits(double read, double written)
{
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(written))
        << read << " read back for " << written;
}

// What the file calls each choice of plotted quantities: in the summary and the rows, and the largest
// velocity and acceleration. Written out here, apart from the program's own table, so that a wrong name there
// shows.
struct NamesInTheFile {
    const char* option;
    PlottedQuantities quantities;
    const char* both;
    const char* velocity;
    const char* acceleration;
};

inline void PrintTo(const NamesInTheFile& names, std::ostream* os)
{
    *os << names.option;
}

inline constexpr NamesInTheFile Names[] = {
    {"Horizontal", PlottedQuantities::Horizontal, "vx and ax", "vx", "ax"},
    {"Vertical", PlottedQuantities::Vertical, "vy and ay", "vy", "ay"},
    {"Magnitudes", PlottedQuantities::Magnitudes, "|v| and |a|", "|v|", "|a|"},
};

inline std::string BothNamed(PlottedQuantities quantities)
{
    const auto names = std::find_if(std::begin(Names), std::end(Names),
                                    [&](const NamesInTheFile& n) { return n.quantities == quantities; });
    return names == std::end(Names) ? "?" : names->both;
}

inline constexpr std::size_t NamedRows = 19;
inline constexpr std::size_t Columns = 15;

// Reads every number of the file back and compares it with the record, bit for bit; l, m and k read as
// doubles give exactly the floats the run used.
inline void ExpectReadsBackAs(const std::string& csv, const RunRecord& record)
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
    EXPECT_EQ(rows[13].at(1), "the pivot's height");
    ExpectSameBits(Parse(rows[14].at(1)), record.releaseEnergy());
    ExpectSameBits(Parse(rows[15].at(1)), record.energyChange());
    ExpectSameBits(Parse(rows[16].at(1)), record.largestKineticEnergy());
    EXPECT_EQ(rows[17].at(1), record.ended() ? "1" : "0");
    ExpectSameBits(Parse(rows[18].at(1)), record.keptSeconds());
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
        const double energies[] = {row.energies.kinetic, row.energies.elastic, row.energies.gravitational,
                                   row.energies.total};
        for (std::size_t column = 0; column < std::size(energies); ++column) {
            ExpectSameBits(Parse(fields[11 + column]), energies[column]);
        }
    }
}
