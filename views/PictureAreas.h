// The areas of a picture that its drawings touch, as a few rectangles: what a clear must wipe and a repaint
// must copy. Plain geometry in image pixels, apart from any painting.
#pragma once

#include <QPoint>
#include <QRect>
#include <QVarLengthArray>

#include <array>
#include <cstddef>
#include <limits>

// The pixels of a line from one pixel to another drawn with a pen width pixels wide, as rectangles along it,
// one for each stretch of at most LinePiecePixels: a long slanting line covers far less of the picture than
// its bounding rectangle.
inline constexpr int LinePiecePixels = 32;
QVarLengthArray<QRect, 16> LinePieces(const QPoint& from, const QPoint& to, int width);

// Adds area to the one of the areas that it enlarges least, or to an unused one where that enlarges less: a
// few rectangles keep apart what lies far apart, where a region of every drawing's rectangle would grow
// costly to add to and to repaint.
template <std::size_t Count>
void AddToNearest(std::array<QRect, Count>& areas, const QRect& area)
{
    const auto size = [](const QRect& rect) {
        return rect.isEmpty() ? 0LL : 1LL * rect.width() * rect.height();
    };
    QRect* best = &areas.front();
    long long leastGrowth = std::numeric_limits<long long>::max();
    for (QRect& kept : areas) {
        const long long growth = size(kept | area) - size(kept);
        if (growth < leastGrowth) {
            leastGrowth = growth;
            best = &kept;
        }
    }
    *best |= area;
}
