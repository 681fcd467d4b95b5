/*
 * Checks ReadRunInputs, which reads the four input texts (rope length, angle, mass, stiffness)
 * with a locale's decimal separator and returns the numbers the run uses plus a note for each
 * input whose used value differs from its text. Each parameter case expects at most one note and
 * compares all its fields: which input, the typed text, the text's form, the value read, the value
 * used and the limit that replaced it. A last test checks that notes come in box order and which
 * numbers the run then receives.
 */
#include "RunInputs.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <ostream>
#include <string>

namespace {

// A named set of texts, the separator to read them with, and the note expected.
struct NoteCase {
    const char* name;
    InputTexts texts;
    const char* separator;
    // The one note expected, or none.
    std::optional<InputNote> note;
};

// gtest prints each case by its name.
void PrintTo(const NoteCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReadRunInputsTest : public testing::TestWithParam<NoteCase> {};

TEST_P(ReadRunInputsTest, NotesEachInputReadDifferentlyFromItsText)
{
    const RunInputs inputs = ReadRunInputs(GetParam().texts, GetParam().separator);
    const std::optional<InputNote>& expected = GetParam().note;
    // Exactly one note or none: no case here expects two.
    ASSERT_EQ(inputs.notes.size(), expected ? 1u : 0u);
    if (!expected) {
        return;
    }
    const InputNote& note = inputs.notes.front();
    EXPECT_EQ(note.input, expected->input);
    EXPECT_EQ(note.typed, expected->typed);
    EXPECT_EQ(note.form, expected->form);
    EXPECT_EQ(note.read, expected->read);
    EXPECT_EQ(note.used, expected->used);
    EXPECT_EQ(note.limit, expected->limit);
}

// FLT_MAX as a double: rope length, mass and stiffness are held as floats, so their values are
// limited to it.
constexpr double Largest = FLT_MAX;

// Ropes outside above 0 to 10 become 10; trailing text keeps the leading number as a
// LeadingNumber; no number or a blank reads 0; floats past FLT_MAX clamp to it, while the angle, a
// double, clamps only beyond DBL_MAX. With a comma locale "1.000.000" reads the point as a decimal
// and stops at the second one, as 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadRunInputsTest,
    testing::Values(
        NoteCase{"the default inputs", {"8", "60", "1", "1000000"}, ".", std::nullopt},
        NoteCase{"blanks around a number", {" 8 ", "60", "1", "1 000 000"}, ".", std::nullopt},
        NoteCase{
            "a decimal comma where the locale writes one", {"7,5", "60", "1", "1000000"}, ",", std::nullopt},
        NoteCase{"the longest rope", {"10", "60", "1", "1000000"}, ".", std::nullopt},
        NoteCase{
            "a rope over the limit",
            {"60", "60", "1", "1000000"},
            ".",
            InputNote{InputName::RopeLength, "60", TextForm::Number, 60, 10, InputLimit::OverLongestRope}},
        NoteCase{
            "a rope of no length",
            {"0", "60", "1", "1000000"},
            ".",
            InputNote{InputName::RopeLength, "0", TextForm::Number, 0, 10, InputLimit::RopeNotAboveZero}},
        NoteCase{"an empty rope length",
                 {"", "60", "1", "1000000"},
                 ".",
                 InputNote{InputName::RopeLength, "", TextForm::Blank, 0, 10, InputLimit::RopeNotAboveZero}},
        NoteCase{"a typo after the rope length",
                 {"6o", "60", "1", "1000000"},
                 ".",
                 InputNote{InputName::RopeLength, "6o", TextForm::LeadingNumber, 6, 6, InputLimit::None}},
        NoteCase{"an angle that is no number",
                 {"8", "sixty", "1", "1000000"},
                 ".",
                 InputNote{InputName::Angle, "sixty", TextForm::NoNumber, 0, 0, InputLimit::None}},
        NoteCase{"an empty mass",
                 {"8", "60", "", "1000000"},
                 ".",
                 InputNote{InputName::Mass, "", TextForm::Blank, 0, 0, InputLimit::None}},
        NoteCase{
            "a German stiffness with group separators",
            {"8", "60", "1", "1.000.000"},
            ",",
            InputNote{InputName::Stiffness, "1.000.000", TextForm::LeadingNumber, 1, 1, InputLimit::None}},
        NoteCase{"a decimal comma where the locale writes a point",
                 {"8", "60", "1,5", "1000000"},
                 ".",
                 InputNote{InputName::Mass, "1,5", TextForm::LeadingNumber, 1, 1, InputLimit::None}},
        NoteCase{"a stiffness beyond single precision",
                 {"8", "60", "1", "1e39"},
                 ".",
                 InputNote{InputName::Stiffness, "1e39", TextForm::Number, 1e39, Largest,
                           InputLimit::BeyondRange}},
        NoteCase{"the largest float itself", {"8", "60", "1", "3.4028234e38"}, ".", std::nullopt},
        // Single precision rounds up to infinity from FLT_MAX and half its last step on; just below, to
        // FLT_MAX.
        NoteCase{"a stiffness where a float overflows",
                 {"8", "60", "1", "3.4028235677973366e38"},
                 ".",
                 InputNote{InputName::Stiffness, "3.4028235677973366e38", TextForm::Number,
                           3.4028235677973366e38, Largest, InputLimit::BeyondRange}},
        NoteCase{"a stiffness just short of a float's overflow",
                 {"8", "60", "1", "3.4028235677973362e38"},
                 ".",
                 std::nullopt},
        NoteCase{"an angle beyond the double range",
                 {"8", "-1e400", "1", "1000000"},
                 ".",
                 InputNote{InputName::Angle, "-1e400", TextForm::Number, -DBL_MAX, -DBL_MAX,
                           InputLimit::BeyondRange}},
        NoteCase{"the largest double as an angle",
                 {"8", "1.7976931348623157e308", "1", "1000000"},
                 ".",
                 std::nullopt}));

TEST(ReadRunInputsTest, NotesEveryInputInTheOrderOfTheBoxes)
{
    // Every box differs from its text: "12 m" reads 12 and becomes 10, the blank angle and the "x"
    // mass read 0, and -1e40 overflows a float.
    const RunInputs inputs = ReadRunInputs({"12 m", "", "x", "-1e40"}, ".");
    ASSERT_EQ(inputs.notes.size(), 4u);
    EXPECT_EQ(inputs.notes[0].input, InputName::RopeLength);
    EXPECT_EQ(inputs.notes[0].form, TextForm::LeadingNumber);
    EXPECT_EQ(inputs.notes[0].limit, InputLimit::OverLongestRope);
    EXPECT_EQ(inputs.notes[1].input, InputName::Angle);
    EXPECT_EQ(inputs.notes[2].input, InputName::Mass);
    EXPECT_EQ(inputs.notes[3].input, InputName::Stiffness);
    // -1e40 is clamped to the most negative float rather than to infinity.
    EXPECT_EQ(inputs.notes[3].used, -Largest);
    // And the numbers the run uses.
    EXPECT_EQ(inputs.ropeLength, 10.0f);
    EXPECT_EQ(inputs.angleDegrees, 0.0);
    EXPECT_EQ(inputs.mass, 0.0f);
    EXPECT_EQ(inputs.stiffness, -FLT_MAX);
}

}  // namespace
