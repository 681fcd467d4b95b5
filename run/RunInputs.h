// The inputs of a run as read from the text boxes, and a note for each one whose number the run uses is not
// simply the text typed: the user is told, rather than left to find out from the results.
#pragma once

#include "TextNumber.h"

#include <string>
#include <string_view>
#include <vector>

struct InputTexts {
    std::string ropeLength;  // m
    std::string angle;       // degrees from the vertical
    std::string mass;        // kg
    std::string stiffness;   // N/m
};

enum class InputName { RopeLength, Angle, Mass, Stiffness };

// Why a number read was not used as it stands.
enum class InputLimit {
    None,
    OverLongestRope,   // a rope longer than LongestRope
    RopeNotAboveZero,  // a rope of no length, or less
    BeyondRange,       // a number the run cannot hold: beyond single precision, or the angle's double
};

// An input whose text is not wholly a number, or whose number is limited.
struct InputNote {
    InputName input = InputName::RopeLength;
    std::string typed;
    TextForm form = TextForm::Number;
    double read = 0;  // the number read from the text
    double used = 0;  // the number the run computes with
    InputLimit limit = InputLimit::None;
};

struct RunInputs {
    float ropeLength = 0;          // m, within (0, LongestRope]
    double angleDegrees = 0;       // as read, before the conversion to radians
    float mass = 0;                // kg
    float stiffness = 0;           // N/m
    std::vector<InputNote> notes;  // in the order of the text boxes
};

inline constexpr float LongestRope = 10;  // m

// Rope lengths outside (0, LongestRope] m are replaced by LongestRope.
float LimitRopeLength(float l);

// The inputs as a run uses them, reading numbers as ReadNumber does with the locale's decimal separator.
RunInputs ReadRunInputs(const InputTexts& texts, std::string_view decimalSeparator);
