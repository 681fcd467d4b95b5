#include "RunInputs.h"

#include <cmath>

namespace {

// The smallest magnitude that a conversion to float would round to infinity: FLT_MAX and half its last step.
constexpr double FloatOverflow = 0x1.ffffffp127;

// Read from a box and held as a float; a note when the text or the float differs from the number typed.
float ReadFloatInput(InputName input, const std::string& text, std::string_view separator,
                     std::vector<InputNote>& notes)
{
    const NumberRead read = ReadNumber(text, separator);
    float used = ToFloatSaturated(read.value);
    InputLimit limit = std::fabs(read.value) >= FloatOverflow ? InputLimit::BeyondRange : InputLimit::None;
    if (input == InputName::RopeLength && LimitRopeLength(used) != used) {
        limit = used > 0 ? InputLimit::OverLongestRope : InputLimit::RopeNotAboveZero;
        used = LimitRopeLength(used);
    }
    if (read.form != TextForm::Number || limit != InputLimit::None) {
        notes.push_back({.input = input,
                         .typed = text,
                         .form = read.form,
                         .read = read.value,
                         .used = used,
                         .limit = limit});
    }
    return used;
}

}  // namespace

float LimitRopeLength(float l)
{
    return (l <= 0 || l > LongestRope) ? LongestRope : l;
}

RunInputs ReadRunInputs(const InputTexts& texts, std::string_view decimalSeparator)
{
    RunInputs inputs;
    inputs.ropeLength =
        ReadFloatInput(InputName::RopeLength, texts.ropeLength, decimalSeparator, inputs.notes);
    // The angle stays a double: only a number beyond the double range is not the one typed.
    const NumberRead angle = ReadNumber(texts.angle, decimalSeparator);
    inputs.angleDegrees = angle.value;
    if (angle.form != TextForm::Number || angle.beyondDoubleRange) {
        inputs.notes.push_back(
            {.input = InputName::Angle,
             .typed = texts.angle,
             .form = angle.form,
             .read = angle.value,
             .used = angle.value,
             .limit = angle.beyondDoubleRange ? InputLimit::BeyondRange : InputLimit::None});
    }
    inputs.mass = ReadFloatInput(InputName::Mass, texts.mass, decimalSeparator, inputs.notes);
    inputs.stiffness = ReadFloatInput(InputName::Stiffness, texts.stiffness, decimalSeparator, inputs.notes);
    return inputs;
}
