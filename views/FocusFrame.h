// The frame that shows which control has the keyboard focus, the same on the views and the scroll bars.
#pragma once

class QPainter;
class QPalette;
class QRect;

// The width of a drawing surface's sunken border, which the frame fills while the surface has the focus.
inline constexpr int SurfaceBorderPixels = 2;

// Fills a band of the palette's highlight colour, as wide as a surface's border, along the inside of outline.
void PaintFocusFrame(QPainter& painter, const QRect& outline, const QPalette& palette);
