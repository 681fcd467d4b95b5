#include "SurfaceGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// offset · pixels / span, multiplied first so that whole-pixel positions stay exact (15 twips land on their
// pixel, not a hair short of it), divided first only where the product would overflow.
double AlongAxis(double offset, double span, double pixels)
{
    const double product = offset * pixels;
    return std::isfinite(product) ? product / span : offset / span * pixels;
}

bool IsFinite(const PixelPoint& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

enum Edge : unsigned { LeftEdge = 1, RightEdge = 2, TopEdge = 4, BottomEdge = 8 };

unsigned EdgesBeyond(const PixelPoint& point, const PixelRect& area)
{
    return (point.x < area.left ? LeftEdge : 0U) | (point.x > area.right ? RightEdge : 0U) |
           (point.y < area.top ? TopEdge : 0U) | (point.y > area.bottom ? BottomEdge : 0U);
}

// How far along the way from `from` to `to` the coordinate reaches edge. Halves are used where the whole
// span would overflow.
double FractionTowards(double edge, double from, double to)
{
    const double span = to - from;
    return std::isfinite(span) ? (edge - from) / span : (edge / 2 - from / 2) / (to / 2 - from / 2);
}

// Moves `moving` along the line onto one edge it lies beyond, interpolating from the end that stays: the
// precision is needed near the area, however remote `moving` was.
void MoveOntoEdge(PixelPoint& moving, const PixelPoint& staying, unsigned beyond, const PixelRect& area)
{
    // std::lerp cannot overflow between finite values and never leaves the range between them.
    const auto acrossX = [&](double edge) {
        moving = {edge, std::lerp(staying.y, moving.y, FractionTowards(edge, staying.x, moving.x))};
    };
    const auto acrossY = [&](double edge) {
        moving = {std::lerp(staying.x, moving.x, FractionTowards(edge, staying.y, moving.y)), edge};
    };
    if ((beyond & LeftEdge) != 0) {
        acrossX(area.left);
    } else if ((beyond & RightEdge) != 0) {
        acrossX(area.right);
    } else if ((beyond & TopEdge) != 0) {
        acrossY(area.top);
    } else {
        acrossY(area.bottom);
    }
}

}  // namespace

PixelPoint MapToPixels(const SurfaceScale& scale, double pixelWidth, double pixelHeight, double x, double y)
{
    return {AlongAxis(x - scale.left, scale.right - scale.left, pixelWidth),
            AlongAxis(y - scale.top, scale.bottom - scale.top, pixelHeight)};
}

double HorizontalLengthToPixels(const SurfaceScale& scale, double pixelWidth, double length)
{
    return std::abs(AlongAxis(length, scale.right - scale.left, pixelWidth));
}

bool IsInside(const PixelPoint& point, const PixelRect& area)
{
    return point.x >= area.left && point.x <= area.right && point.y >= area.top && point.y <= area.bottom;
}

std::optional<PixelLine> ClipLine(const PixelLine& line, const PixelRect& area)
{
    if (!IsFinite(line.from) || !IsFinite(line.to)) {
        return std::nullopt;
    }
    // Cohen-Sutherland: ends move onto the edges they lie beyond. Exact arithmetic needs four moves; the
    // rest is headroom for rounding.
    PixelLine clipped = line;
    for (int moves = 0; moves < 8; ++moves) {
        const unsigned fromBeyond = EdgesBeyond(clipped.from, area);
        const unsigned toBeyond = EdgesBeyond(clipped.to, area);
        if ((fromBeyond | toBeyond) == 0) {
            return clipped;
        }
        if ((fromBeyond & toBeyond) != 0) {
            return std::nullopt;
        }
        if (fromBeyond != 0) {
            MoveOntoEdge(clipped.from, clipped.to, fromBeyond, area);
        } else {
            MoveOntoEdge(clipped.to, clipped.from, toBeyond, area);
        }
    }
    return std::nullopt;
}

std::optional<PixelCircle> FitCircleToArea(const PixelCircle& circle, const PixelRect& area)
{
    const PixelPoint& centre = circle.centre;
    const double radius = circle.radius;
    if (!IsFinite(centre) || !std::isfinite(radius) || radius < 0.0) {
        return std::nullopt;
    }
    if (centre.x + radius < area.left || centre.x - radius > area.right || centre.y + radius < area.top ||
        centre.y - radius > area.bottom) {
        return std::nullopt;
    }
    const double halfDiagonal = std::hypot(area.right - area.left, area.bottom - area.top) / 2;
    if (radius <= std::max(LargestPaintedRadius, halfDiagonal)) {
        return circle;
    }
    const PixelPoint middle{area.left / 2 + area.right / 2, area.top / 2 + area.bottom / 2};
    const double fromMiddle = std::hypot(centre.x - middle.x, centre.y - middle.y);
    if (fromMiddle - radius > halfDiagonal) {
        return std::nullopt;  // passes by the area's corners
    }
    if (radius - fromMiddle > halfDiagonal) {
        return PixelCircle{middle, halfDiagonal + 1};  // its edge runs wholly outside: only the inside shows
    }
    // The edge crosses the area. Here fromMiddle >= radius − halfDiagonal > 0. Keep the edge's point nearest
    // the middle and the direction towards the centre; only the curvature changes.
    const double towardsCentreX = (centre.x - middle.x) / fromMiddle;
    const double towardsCentreY = (centre.y - middle.y) / fromMiddle;
    const double edgeFromMiddle = fromMiddle - radius;
    const PixelPoint nearestEdge{middle.x + towardsCentreX * edgeFromMiddle,
                                 middle.y + towardsCentreY * edgeFromMiddle};
    return PixelCircle{{nearestEdge.x + towardsCentreX * LargestPaintedRadius,
                        nearestEdge.y + towardsCentreY * LargestPaintedRadius},
                       LargestPaintedRadius};
}

int FirstCoveredPixel(double position, int width)
{
    return static_cast<int>(std::floor(position - width / 2.0 + 0.5));
}
