// The graph view: velocity (red) and acceleration (blue) against time on a surface scaled to 0–20 s across
// and ±ymax up and down, with dotted axes and green marks where the bob turns horizontally.
#pragma once

#include "DrawingSurface.h"

#include <QColor>
#include <QString>

// The colours of the velocity and the acceleration, wherever the program draws them.
inline constexpr QColor VelocityColour(255, 0, 0);
inline constexpr QColor AccelerationColour(0, 0, 255);

// The time the graph spans across, from 0 s at its left edge.
inline constexpr double GraphSpanSeconds = 20.0;

// Clears the graph and draws its axes for the range ±ymax; later drawings are 2 pixels wide and solid.
void SetScalePict2(DrawingSurface& picture2, int ymax);

// A vertical green line at time t across the full range ±ymax.
void DrawTurningMark(DrawingSurface& picture2, double t, int ymax);

// The velocity (red) and then the acceleration (blue) sampled at time t.
void PlotSamplePoints(DrawingSurface& picture2, double t, double vPlot, double aPlot);

// Writes the graph as an image file, BMP unless another format is given ("png"); on failure returns false
// with the reason in error.
bool SaveGraph(const DrawingSurface& picture2, const QString& fileName, QString& error,
               const char* format = "bmp");

// Gives the surface the look of the graph view and a blank picture.
void PrepareGraphView(DrawingSurface& picture2);
