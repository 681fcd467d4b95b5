#include "RunRecordCsv.h"

#include <charconv>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>
#ifdef __EMSCRIPTEN__
#include <cstdio>
#include <cstdlib>
#endif

namespace {

// Lines end as RFC 4180 has them.
constexpr std::string_view LineEnd = "\r\n";

// The shortest text that reads back as the same double; std::to_chars knows no locale.
void Append(std::string& text, double value)
{
    char digits[64];
#ifdef __EMSCRIPTEN__
    // Emscripten's C++ library has no to_chars for doubles: the fewest significant digits that printf needs
    // to read back the same, which may choose the exponent form where to_chars would not.
    int length = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        length = std::snprintf(digits, sizeof digits, "%.*g", precision, value);
        if (std::strtod(digits, nullptr) == value) {
            break;
        }
    }
    text.append(digits, static_cast<std::size_t>(length));
#else
    const std::to_chars_result written = std::to_chars(std::begin(digits), std::end(digits), value);
    text.append(digits, written.ptr);
#endif
}

void AppendBit(std::string& text, bool value)
{
    text += value ? '1' : '0';
}

void AppendNamed(std::string& text, std::string_view name, double value)
{
    text += name;
    text += ',';
    Append(text, value);
    text += LineEnd;
}

void AppendNamed(std::string& text, std::string_view name, std::string_view value)
{
    text += name;
    text += ',';
    text += value;
    text += LineEnd;
}

// One choice by its name alone; several each with the time from which it was plotted.
void AppendChoices(std::string& text, const std::vector<PlottedChoice>& choices)
{
    if (choices.size() == 1) {
        text += NamesOf(choices.front().quantities).both;
        return;
    }
    std::string_view separator;
    for (const PlottedChoice& choice : choices) {
        text += separator;
        text += NamesOf(choice.quantities).both;
        text += " from ";
        Append(text, choice.t);
        text += " s";
        separator = "; ";
    }
}

// The rows of one largest plotted value: the value, the quantity it was reached on (or none) and the time of
// the refresh that plotted it.
struct PeakRows {
    std::string_view value;
    std::string_view quantity;
    std::string_view time;
    const char* QuantityNames::*name;
};

constexpr PeakRows VelocityRows = {"largest plotted velocity [m/s]", "largest plotted velocity is of",
                                   "largest plotted velocity at t [s]", &QuantityNames::velocitySymbol};
constexpr PeakRows AccelerationRows = {
    "largest plotted acceleration [m/s^2]", "largest plotted acceleration is of",
    "largest plotted acceleration at t [s]", &QuantityNames::accelerationSymbol};

void AppendPeak(std::string& text, const PeakRows& rows, const RecordedPeak& peak)
{
    AppendNamed(text, rows.value, peak.value);
    AppendNamed(text, rows.quantity, peak.found ? NamesOf(peak.quantities).*rows.name : "none");
    AppendNamed(text, rows.time, peak.t);
}

constexpr std::string_view Header =
    "t [s],x [m],y [m],vx [m/s],vy [m/s],|v| [m/s],ax [m/s^2],ay [m/s^2],"
    "|a| [m/s^2],turning mark,plotted,kinetic energy [J],elastic energy [J],gravitational energy [J],"
    "total energy [J]";

}  // namespace

std::string RunRecordCsv(const RunRecord& record)
{
    std::string text;
    const RecordedInputs& inputs = record.inputs();
    AppendNamed(text, "rope length l [m]", double{inputs.ropeLength});
    AppendNamed(text, "start angle alpha [deg]", inputs.angleDegrees);
    AppendNamed(text, "mass m [kg]", double{inputs.mass});
    AppendNamed(text, "stiffness k [N/m]", double{inputs.stiffness});
    AppendNamed(text, "time step dt [s]", record.dt());
    AppendNamed(text, "period [s]", record.period());
    AppendPeak(text, VelocityRows, record.velocityPeak());
    AppendPeak(text, AccelerationRows, record.accelerationPeak());
    text += "plotted quantities,";
    AppendChoices(text, record.plottedChoices());
    text += LineEnd;
    AppendNamed(text, "gravitational energy is zero at", "the pivot's height");
    AppendNamed(text, "total energy at release [J]", record.releaseEnergy());
    AppendNamed(text, "change of total energy [J]", record.energyChange());
    AppendNamed(text, "largest kinetic energy [J]", record.largestKineticEnergy());
    text += "run ended,";
    AppendBit(text, record.ended());
    text += LineEnd;
    AppendNamed(text, "rows up to t [s]", record.keptSeconds());
    text += LineEnd;

    text += Header;
    text += LineEnd;
    for (const RecordedRow& row : record.rows()) {
        for (const double value :
             {row.t, row.x, row.y, row.vx, row.vy, row.speed, row.ax, row.ay, row.acceleration}) {
            Append(text, value);
            text += ',';
        }
        AppendBit(text, row.turningMark);
        text += ',';
        text += NamesOf(row.quantities).both;
        const Module1::Energies& energies = row.energies;
        for (const double value :
             {energies.kinetic, energies.elastic, energies.gravitational, energies.total}) {
            text += ',';
            Append(text, value);
        }
        text += LineEnd;
    }
    return text;
}
