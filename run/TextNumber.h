// Numbers as the window shows and reads them: the inputs typed into the text boxes and the values written
// into the result labels. Nothing here depends on the process locale.
#pragma once

#include <string>
#include <string_view>

// The number a text starts with. "." is a decimal point, and so is "," where the user's locale writes
// decimals with it (localeDecimalPoint ","), so that a number reads as it is typed there; elsewhere a comma
// ends the number. Blanks (spaces and tabs) are skipped wherever they stand; an optional sign, digits with an
// optional point and fraction, and an optional exponent ("e" or "E", optional sign, at least one digit) make
// up the number, and reading ends at the first character that cannot continue it. A text that does not start
// with a number reads 0. The result is the nearest double, held to ±DBL_MAX beyond the double range, and
// never an infinity, a NaN or a negative zero.
double ReadLeadingNumber(std::string_view text, std::string_view localeDecimalPoint = ".");

// How much of a text is the number read from it.
enum class TextForm {
    Number,         // the number and nothing else, blanks aside
    LeadingNumber,  // a number followed by something that cannot continue it
    NoNumber,       // something that does not start with a number
    Blank,          // nothing but blanks, or nothing at all
};

struct NumberRead {
    double value = 0;  // as ReadLeadingNumber reads it
    TextForm form = TextForm::Blank;
    bool beyondDoubleRange = false;  // value is ±DBL_MAX in place of a number larger still
};

// The leading number, as ReadLeadingNumber reads it, and how much of the text it is.
NumberRead ReadNumber(std::string_view text, std::string_view localeDecimalPoint = ".");

// The nearest float; beyond the float range, the largest finite float of the same sign.
float ToFloatSaturated(double value);

// The value rounded to two decimals: at least one digit, then decimalSeparator and exactly two digits, no
// group separators ("6.09", "0.00", "1234.50"). A value that rounds to zero is written without a minus sign.
std::string FormatTwoDecimals(double value, std::string_view decimalSeparator);

// The value rounded down to a whole number, written without decimals ("-3" for -2.5, "0" for -0.0).
std::string FormatWholeNumber(double value);
