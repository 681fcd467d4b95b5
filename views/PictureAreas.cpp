#include "PictureAreas.h"

#include <algorithm>
#include <cstdlib>

QVarLengthArray<QRect, 16> LinePieces(const QPoint& from, const QPoint& to, int width)
{
    const int span = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    const int count = std::max(1, (span + LinePiecePixels - 1) / LinePiecePixels);
    // A pixel of the pen lies at most half its width beyond the exact line, and half a pixel more for the
    // rounding of the line and of the pieces' ends: within width, as the width is at least one pixel.
    const int reach = std::max(1, width);
    QVarLengthArray<QRect, 16> pieces;
    QPoint start = from;
    for (int i = 1; i <= count; ++i) {
        const QPoint end = from + (to - from) * (static_cast<double>(i) / count);
        pieces.append(QRect(start, end).normalized().adjusted(-reach, -reach, reach, reach));
        start = end;
    }
    return pieces;
}
