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
        // Not QRect(start, end).normalized(): it drops the end columns (rows) of a piece going left (up).
        const QRect between(QPoint(std::min(start.x(), end.x()), std::min(start.y(), end.y())),
                            QPoint(std::max(start.x(), end.x()), std::max(start.y(), end.y())));
        pieces.append(between.adjusted(-reach, -reach, reach, reach));
        start = end;
    }
    return pieces;
}

QVarLengthArray<QRect, 32> DifferingBands(const QImage& one, const QImage& other, const QRect& area,
                                          int bandRows)
{
    QVarLengthArray<QRect, 32> bands;
    for (int top = area.top(); top <= area.bottom(); top += bandRows) {
        const int bottom = std::min(top + bandRows - 1, area.bottom());
        // What lies between the differences found so far in the band need not be compared again.
        int left = area.right() + 1;
        int right = area.left() - 1;
        for (int y = top; y <= bottom; ++y) {
            const auto* const a = reinterpret_cast<const quint32*>(one.constScanLine(y));
            const auto* const b = reinterpret_cast<const quint32*>(other.constScanLine(y));
            int x = area.left();
            while (x < left && a[x] == b[x]) {
                ++x;
            }
            left = std::min(left, x);
            for (int r = area.right(); r > right && r >= x; --r) {
                if (a[r] != b[r]) {
                    right = r;
                    break;
                }
            }
        }
        if (left <= right) {
            bands.append(QRect(QPoint(left, top), QPoint(right, bottom)));
        }
    }
    return bands;
}
