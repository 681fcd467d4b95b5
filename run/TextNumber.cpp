#include "TextNumber.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <system_error>
#ifdef __EMSCRIPTEN__
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#endif

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsSign(char c)
{
    return c == '+' || c == '-';
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && IsBlank(text[pos])) {
        ++pos;
    }
    return pos;
}

// Exponents are only needed to tell an overflow from an underflow, so they are capped far beyond anything
// the double range or a text's length could make relevant; the sums below then cannot overflow.
constexpr std::int64_t ExponentCap = std::int64_t{1} << 40;

// The number at the start of a text, its blanks taken out, in the form std::from_chars reads.
struct LeadingNumber {
    bool found = false;
    bool negative = false;
    std::string unsignedText;
    // The value is 0.d1d2d3... times ten to this power, d1 being the first non-zero digit; it is therefore at
    // least 1 exactly when this power is positive.
    std::int64_t leadingDigitPower = 0;
    // Where the text goes on after the number and the blanks behind it.
    std::size_t end = 0;
};

LeadingNumber ScanLeadingNumber(std::string_view text, bool commaIsPoint)
{
    LeadingNumber number;
    std::size_t pos = SkipBlanks(text, 0);
    if (pos < text.size() && IsSign(text[pos])) {
        number.negative = text[pos] == '-';
        pos = SkipBlanks(text, pos + 1);
    }

    bool nonZeroSeen = false;
    for (; pos < text.size() && IsDigit(text[pos]); pos = SkipBlanks(text, pos + 1)) {
        number.unsignedText += text[pos];
        number.found = true;
        nonZeroSeen = nonZeroSeen || text[pos] != '0';
        if (nonZeroSeen) {
            ++number.leadingDigitPower;
        }
    }
    if (pos < text.size() && (text[pos] == '.' || (commaIsPoint && text[pos] == ','))) {
        number.unsignedText += '.';
        for (pos = SkipBlanks(text, pos + 1); pos < text.size() && IsDigit(text[pos]);
             pos = SkipBlanks(text, pos + 1)) {
            number.unsignedText += text[pos];
            number.found = true;
            if (!nonZeroSeen && text[pos] == '0') {
                --number.leadingDigitPower;
            }
            nonZeroSeen = nonZeroSeen || text[pos] != '0';
        }
    }
    if (!number.found) {
        return {};
    }
    number.end = pos;

    // An "e" continues the number only when digits follow it, perhaps after a sign; otherwise the number
    // ends before the "e".
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exponentPos = SkipBlanks(text, pos + 1);
        bool negativeExponent = false;
        if (exponentPos < text.size() && IsSign(text[exponentPos])) {
            negativeExponent = text[exponentPos] == '-';
            exponentPos = SkipBlanks(text, exponentPos + 1);
        }
        if (exponentPos < text.size() && IsDigit(text[exponentPos])) {
            number.unsignedText += negativeExponent ? "e-" : "e";
            std::int64_t exponent = 0;
            for (; exponentPos < text.size() && IsDigit(text[exponentPos]);
                 exponentPos = SkipBlanks(text, exponentPos + 1)) {
                number.unsignedText += text[exponentPos];
                exponent = std::min(exponent * 10 + (text[exponentPos] - '0'), ExponentCap);
            }
            number.leadingDigitPower += negativeExponent ? -exponent : exponent;
            number.end = exponentPos;
        }
    }
    return number;
}

// Reads a number in the form std::from_chars reads into value, which it leaves alone when the number is
// beyond the double range or rounds to 0 from below it; then false.
bool ReadDouble(const std::string& text, double& value)
{
#ifdef __EMSCRIPTEN__
    // Emscripten's C++ library (libc++ 14) has no from_chars for doubles; its C library's strtod reads the
    // same form, with "." as the point whatever the locale.
    errno = 0;
    const double read = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE && (std::isinf(read) || read == 0.0)) {
        return false;
    }
    value = read;
    return true;
#else
    return std::from_chars(text.data(), text.data() + text.size(), value).ec !=
           std::errc::result_out_of_range;
#endif
}

// The nearest double to a number found in a text, held to ±DBL_MAX beyond the double range, never -0.
NumberRead LeadingNumberValue(const LeadingNumber& number)
{
    double magnitude = 0.0;
    bool beyondRange = false;
    if (!ReadDouble(number.unsignedText, magnitude)) {
        // from_chars leaves the value alone when it is out of range; an underflow is one that rounds to 0.
        beyondRange = number.leadingDigitPower > 0;
        magnitude = beyondRange ? DBL_MAX : 0.0;
    }
    if (magnitude == 0.0) {
        return {};
    }
    return {.value = number.negative ? -magnitude : magnitude, .beyondDoubleRange = beyondRange};
}

// The value with that many decimals, "." as the point, whatever the locale.
std::string ToFixed(double value, int decimals)
{
    // Room for every finite double: sign, 309 digits, point and the decimals the window asks for.
    char buffer[320];
#ifdef __EMSCRIPTEN__
    // Emscripten's C++ library has no to_chars for doubles; its C library's printf rounds as exactly, and
    // knows no locale but C's.
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return std::string(buffer, static_cast<std::size_t>(length));
#else
    const std::to_chars_result written =
        std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::fixed, decimals);
    return std::string(std::begin(buffer), written.ptr);
#endif
}

}  // namespace

NumberRead ReadNumber(std::string_view text, std::string_view localeDecimalPoint)
{
    const LeadingNumber number = ScanLeadingNumber(text, localeDecimalPoint == ",");
    if (!number.found) {
        const bool blank = SkipBlanks(text, 0) == text.size();
        return {.value = 0.0, .form = blank ? TextForm::Blank : TextForm::NoNumber};
    }
    NumberRead read = LeadingNumberValue(number);
    read.form = number.end == text.size() ? TextForm::Number : TextForm::LeadingNumber;
    return read;
}

double ReadLeadingNumber(std::string_view text, std::string_view localeDecimalPoint)
{
    return ReadNumber(text, localeDecimalPoint).value;
}

float ToFloatSaturated(double value)
{
    // Converting a double outside the float range is undefined behaviour, so the ends are taken by hand.
    if (value >= FLT_MAX) {
        return FLT_MAX;
    }
    if (value <= -FLT_MAX) {
        return -FLT_MAX;
    }
    return static_cast<float>(value);
}

std::string FormatTwoDecimals(double value, std::string_view decimalSeparator)
{
    std::string text = ToFixed(value, 2);
    if (text == "-0.00") {
        text.erase(0, 1);
    }
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        text.replace(point, 1, decimalSeparator);
    }
    return text;
}

std::string FormatWholeNumber(double value)
{
    // Adding +0 turns the -0 that floor keeps for -0.0 into 0.
    return ToFixed(std::floor(value) + 0.0, 0);
}
