/*
 * Paints the keyboard-focus frame as a highlight-coloured band just inside a rectangle.
 */
#include "FocusFrame.h"

#include <QPainter>
#include <QPalette>
#include <QRegion>

void PaintFocusFrame(QPainter& painter, const QRect& outline, const QPalette& palette)
{
    const int width = SurfaceBorderPixels;
    // An outline of 100 × 50 minus its rectangle inset by 2 on each side leaves a 2-pixel ring.
    const QRegion band = QRegion(outline).subtracted(outline.adjusted(width, width, -width, -width));
    for (const QRect& part : band) {
        painter.fillRect(part, palette.color(QPalette::Highlight));
    }
}
