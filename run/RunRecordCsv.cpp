#include "RunRecordCsv.h"

#include <charconv>
#include <iterator>
#include <string_view>
#include <system_error>

namespace {

// Lines end as RFC 4180 has them.
constexpr std::string_view LineEnd = "\r\n";

// The shortest text that reads back as the same value; std::to_chars knows no locale.
template <typename Number>
void Append(std::string& text, Number value)
{
    char digits[64];
    const std::to_chars_result written = std::to_chars(std::begin(digits), std::end(digits), value);
    text.append(digits, written.ptr);
}

void AppendBit(std::string& text, bool value)
{
    text += value ? '1' : '0';
}

template <typename Number>
void AppendNamed(std::string& text, std::string_view name, Number value)
{
    text += name;
    text += ',';
    Append(text, value);
    text += LineEnd;
}

std::string_view QuantitiesName(PlottedQuantities quantities)
{
    switch (quantities) {
        case PlottedQuantities::Horizontal:
            return "vx and ax";
        case PlottedQuantities::Vertical:
            return "vy and ay";
        case PlottedQuantities::Magnitudes:
            break;
    }
    return "|v| and |a|";
}

constexpr std::string_view Header =
    "t [s],x [m],y [m],vx [m/s],vy [m/s],|v| [m/s],ax [m/s^2],ay [m/s^2],|a| [m/s^2],turning mark";

}  // namespace

std::string RunRecordCsv(const RunRecord& record)
{
    std::string text;
    const RecordedInputs& inputs = record.inputs();
    AppendNamed(text, "rope length l [m]", inputs.ropeLength);
    AppendNamed(text, "start angle alpha [deg]", inputs.angleDegrees);
    AppendNamed(text, "mass m [kg]", inputs.mass);
    AppendNamed(text, "stiffness k [N/m]", inputs.stiffness);
    AppendNamed(text, "time step dt [s]", record.dt());
    AppendNamed(text, "period [s]", record.period());
    AppendNamed(text, "largest plotted velocity [m/s]", record.largestVelocity());
    AppendNamed(text, "largest plotted acceleration [m/s^2]", record.largestAcceleration());
    text += "plotted quantities,";
    text += QuantitiesName(record.quantities());
    text += LineEnd;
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
        text += LineEnd;
    }
    return text;
}
