// The geometry behind a drawing surface in plain numbers: from its coordinates to image pixels, and clipping
// that keeps what reaches the painter small and finite. Pixel (i, j) covers [i, i + 1) × [j, j + 1).
#pragma once

#include <optional>

// The surface's coordinates of its inner area's corners: (left, top) at the top-left, (right, bottom) at the
// bottom-right, linear in between. With bottom < top, y grows upwards.
struct SurfaceScale {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct PixelPoint {
    double x = 0;
    double y = 0;

    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct PixelLine {
    PixelPoint from;
    PixelPoint to;

    friend bool operator==(const PixelLine&, const PixelLine&) = default;
};

struct PixelRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct PixelCircle {
    PixelPoint centre;
    double radius = 0;

    friend bool operator==(const PixelCircle&, const PixelCircle&) = default;
};

// Where (x, y) lies on an image of pixelWidth × pixelHeight pixels spanning the scale. The result is not
// finite when the point lies beyond the range of double, or when the scale has no extent.
PixelPoint MapToPixels(const SurfaceScale& scale, double pixelWidth, double pixelHeight, double x, double y);

// A length along the scale's x axis in pixels, never negative.
double HorizontalLengthToPixels(const SurfaceScale& scale, double pixelWidth, double length);

// True when the point lies in the rectangle, edges included; never for a point that is not finite.
bool IsInside(const PixelPoint& point, const PixelRect& area);

// The part of the line inside the area, or nothing when no part is or an end is not finite. The returned ends
// always lie in the area, even for ends so remote that double precision fixes the line's course only roughly.
std::optional<PixelLine> ClipLine(const PixelLine& line, const PixelRect& area);

// Larger circles reach the painter bent to this radius around their edge's point nearest the area's middle,
// in place there though straying farther off. No view draws them: the bob is 12 pixels across.
inline constexpr double LargestPaintedRadius = 1e6;

// A circle of at most LargestPaintedRadius that looks within the area as the given one does (one enclosing
// the area, just so), or nothing when the circle lies wholly outside the area or is not finite.
std::optional<PixelCircle> FitCircleToArea(const PixelCircle& circle, const PixelRect& area);

// The first of the pixels, along one axis, that a dot `width` pixels across centred at `position` covers: the
// dot covers [FirstCoveredPixel, FirstCoveredPixel + width). position must lie well within the range of int.
int FirstCoveredPixel(double position, int width);
