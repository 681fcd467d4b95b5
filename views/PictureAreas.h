// The areas of a picture that its drawings touch, as a few rectangles: what a clear must wipe and a repaint
// must copy. Plain geometry in image pixels, apart from any painting.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <utility>

// The pixels of a line from one pixel to another drawn with a pen width pixels wide, as rectangles along it,
// one for each stretch of at most LinePiecePixels: a long slanting line covers far less of the picture than
// its bounding rectangle.
inline constexpr int LinePiecePixels = 32;
QVarLengthArray<QRect, 16> LinePieces(const QPoint& from, const QPoint& to, int width);

// Where two pictures of the same size in a 32-bit format differ inside area, in bands of bandRows rows: for
// each band, the rectangle from its leftmost to its rightmost differing pixel; none for a band alike.
QVarLengthArray<QRect, 32> DifferingBands(const QImage& one, const QImage& other, const QRect& area,
                                          int bandRows);

// Adds area to the one of the areas that it enlarges least, or to an unused one where that enlarges less: a
// few rectangles keep apart what lies far apart, where a region of every drawing's rectangle would grow
// costly to add to and to repaint.
template <std::size_t Count>
void AddToNearest(std::array<QRect, Count>& areas, const QRect& area)
{
    // Called for every drawing: the growth is worked out in plain integers, and an area already held ends
    // the search.
    const auto size = [](int left, int top, int right, int bottom) {
        return 1LL * (right - left + 1) * (bottom - top + 1);
    };
    QRect* best = &areas.front();
    long long leastGrowth = std::numeric_limits<long long>::max();
    for (QRect& kept : areas) {
        long long growth = 0;
        if (kept.isEmpty()) {
            growth = size(area.left(), area.top(), area.right(), area.bottom());
        } else if (kept.contains(area)) {
            return;
        } else {
            growth = size(std::min(kept.left(), area.left()), std::min(kept.top(), area.top()),
                          std::max(kept.right(), area.right()), std::max(kept.bottom(), area.bottom())) -
                     size(kept.left(), kept.top(), kept.right(), kept.bottom());
        }
        if (growth < leastGrowth) {
            leastGrowth = growth;
            best = &kept;
        }
    }
    *best |= area;
}

// The region of the areas, those that overlap joined first where their bounding rectangle is no larger than
// the two: a region of overlapping rectangles costs more to make and to repaint.
template <std::size_t Count>
QRegion RegionOf(std::array<QRect, Count> areas)
{
    const auto size = [](const QRect& rect) { return 1LL * rect.width() * rect.height(); };
    for (bool joined = true; joined;) {
        joined = false;
        for (QRect& area : areas) {
            for (QRect& other : areas) {
                if (&other != &area && !other.isEmpty() && area.intersects(other) &&
                    size(area | other) <= size(area) + size(other)) {
                    area |= std::exchange(other, QRect());
                    joined = true;
                }
            }
        }
    }
    QRegion region;
    for (const QRect& area : areas) {
        if (!area.isEmpty()) {
            region += area;
        }
    }
    return region;
}
