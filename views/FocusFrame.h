// The frame that shows which control has the keyboard focus, the same on the views and the scroll bars.
#pragma once

class QPainter;
class QPalette;
class QRect;

// Fills a band of the palette's highlight colour, as wide as a surface's border, along the inside of outline.
void PaintFocusFrame(QPainter& painter, const QRect& outline, const QPalette& palette);
