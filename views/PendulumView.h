// The pendulum view: rope and bob drawn on a surface that keeps its default twips coordinates, 20 m of the
// world spanning the surface's outer width, the pivot at the top edge.
#pragma once

#include "DrawingSurface.h"

#include <QColor>

// The view's background, which the speed bar's frame and captions inside it share.
inline constexpr QColor PendulumBackground(255, 255, 192);

// The view's width in lines and outlines, in logical pixels.
inline constexpr int PendulumDrawWidth = 1;

// The view's scale: twips per metre on a view whose outer width is viewWidthTwips, the same across and down.
double TwipsPerMetre(double viewWidthTwips);

// Maps a bob position in metres (x to the right, y upwards from the pivot) to twips on a view whose outer
// width is viewWidthTwips: x = −10 m falls on the left edge, y = 0 on the top edge.
void Transf(double viewWidthTwips, double x, double y, double& fx, double& fy);

// The rope's upper end in twips: the middle of the view's outer width, in whole twips.
long PivotX(double viewWidthTwips);

// Replaces the picture with the rope from (pivotX, 0) to the bob at (x, y) metres and the bob on it.
void DrawPendulumFrame(DrawingSurface& picture1, long pivotX, double x, double y);

// Draws the rope and the bob over what the picture holds.
void DrawRopeAndBob(DrawingSurface& picture1, long pivotX, double x, double y);

// Gives the surface the look of the pendulum view and a blank picture.
void PreparePendulumView(DrawingSurface& picture1);
