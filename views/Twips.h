// Screen units. Positions and sizes in the window are kept in twips, 1/1440 inch; at 96 dots per inch
// 15 twips make one logical pixel. This is the one place that knows the conversion.
#pragma once

#include <cmath>

inline constexpr double TwipsPerPixel = 15.0;

// Whole logical pixels, rounded to the nearest, for placing widgets.
inline int TwipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

inline constexpr double PixelsToTwips(double pixels)
{
    return pixels * TwipsPerPixel;
}

// A rectangle in twips: left and top relative to its container's inner area, width and height outer.
struct TwipRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    friend bool operator==(const TwipRect&, const TwipRect&) = default;
};
