// Feeds arbitrary bytes to the number reader as if typed into a text box, and checks that whatever it reads
// stays a number the window can hold and show. Any broken promise aborts, so libFuzzer keeps the input.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TextNumber.h"

namespace {

void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool HasNoInfinityOrNan(const std::string& text)
{
    std::string lower;
    for (const char c : text) {
        lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lower.find("inf") == std::string::npos && lower.find("nan") == std::string::npos;
}

// An optional minus, at least one digit; the digits run from `pos` to the end or to the returned position.
std::size_t SkipSignedDigits(const std::string& text, std::size_t pos)
{
    if (pos < text.size() && text[pos] == '-') {
        ++pos;
    }
    const std::size_t firstDigit = pos;
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
    }
    Require(pos > firstDigit);
    return pos;
}

bool SameBits(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

void CheckRead(double value)
{
    Require(std::isfinite(value));
    Require(value <= DBL_MAX && value >= -DBL_MAX);
    Require(!(value == 0.0 && std::signbit(value)));
}

void CheckFloat(double value)
{
    const float single = ToFloatSaturated(value);
    Require(std::isfinite(single));
    if (value >= FLT_MAX) {
        Require(single == FLT_MAX);
        return;
    }
    if (value <= -FLT_MAX) {
        Require(single == -FLT_MAX);
        return;
    }
    // Nearest: neither neighbouring float lies closer. Rounded differences keep a non-strict order, so the
    // comparison holds even where they are inexact.
    const double distance = std::fabs(static_cast<double>(single) - value);
    for (const float direction : {-FLT_MAX, FLT_MAX}) {
        const float neighbour = std::nextafter(single, direction);
        if (std::isfinite(neighbour) && neighbour != single) {
            Require(std::fabs(static_cast<double>(neighbour) - value) >= distance);
        }
    }
}

void CheckTwoDecimals(double value)
{
    const std::string text = FormatTwoDecimals(value, ".");
    Require(!text.empty());
    Require(HasNoInfinityOrNan(text));
    const std::size_t point = SkipSignedDigits(text, 0);
    Require(point + 3 == text.size() && text[point] == '.' && IsDigit(text[point + 1]) &&
            IsDigit(text[point + 2]));
    Require(text != "-0.00");

    // Rounded to two decimals: at most half a hundredth away, give or take the read-back's own rounding.
    const double readBack = ReadLeadingNumber(text);
    const double slack = 2.0 * (std::nextafter(std::fabs(value), DBL_MAX) - std::fabs(value));
    Require(std::fabs(readBack - value) <= 0.005 + slack);

    // The separator takes the point's place and changes nothing else.
    std::string withComma = text;
    withComma[point] = ',';
    Require(FormatTwoDecimals(value, ",") == withComma);
}

void CheckWholeNumber(double value)
{
    const std::string text = FormatWholeNumber(value);
    Require(!text.empty());
    Require(HasNoInfinityOrNan(text));
    Require(SkipSignedDigits(text, 0) == text.size());
    Require(text != "-0");
    // Whole doubles are written exactly, so reading the text back gives the rounded-down value itself.
    Require(ReadLeadingNumber(text) == std::floor(value));
    Require(ReadNumber(text).form == TextForm::Number);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double value = ReadLeadingNumber(text);
    CheckRead(value);
    CheckFloat(value);
    CheckTwoDecimals(value);
    CheckWholeNumber(value);

    // Reading ends at the first character that cannot continue the number, so a letter after the text
    // changes nothing.
    Require(SameBits(ReadLeadingNumber(text + "x"), value));
    // A letter after a text with a number leaves it no longer wholly a number; without one it starts none.
    const TextForm form = ReadNumber(text).form;
    const bool startsWithNumber = form == TextForm::Number || form == TextForm::LeadingNumber;
    Require(ReadNumber(text + "x").form == (startsWithNumber ? TextForm::LeadingNumber : TextForm::NoNumber));
    Require(SameBits(ReadNumber(text).value, value));

    // Where the locale writes a decimal comma, a comma reads exactly as a point; elsewhere the number ends
    // at the first comma.
    std::string commasAsPoints = text;
    std::replace(commasAsPoints.begin(), commasAsPoints.end(), ',', '.');
    Require(SameBits(ReadLeadingNumber(text, ","), ReadLeadingNumber(commasAsPoints)));
    Require(SameBits(value, ReadLeadingNumber(text.substr(0, text.find(',')))));

    // A minus in front of an unsigned number negates it, saturated ends and zero included.
    std::size_t first = 0;
    while (first < text.size() && (text[first] == ' ' || text[first] == '\t')) {
        ++first;
    }
    if (first < text.size() && (IsDigit(text[first]) || text[first] == '.')) {
        Require(SameBits(ReadLeadingNumber("-" + text), value == 0.0 ? 0.0 : -value));
    }
    return 0;
}
