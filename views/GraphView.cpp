/*
 * Draws the velocity and acceleration graph on a DrawingSurface. PrepareGraphView sets the
 * background, and SetScalePict2 clears the surface, scales it and draws the axes. Sample points
 * and turning marks are then plotted on that scale, and SaveGraph writes the surface's image to a
 * file.
 */
#include "GraphView.h"

#include "SavedFile.h"

#include <QColor>

namespace {

constexpr int PlotWidthPixels = 2;

constexpr QColor Background(255, 255, 255);
constexpr QColor AxisColour(0, 200, 255);
constexpr QColor TurningMarkColour(0, 255, 0);

}  // namespace

void SetScalePict2(DrawingSurface& picture2, int ymax)
{
    // The clear, the scale and both axes share one painter and produce one repaint.
    const DrawingSurface::Batch axes(picture2);
    picture2.clear();
    // ymax at the top and -ymax at the bottom, so positive values plot upward.
    picture2.setScale(0, ymax, GraphSpanSeconds, -ymax);
    picture2.setDrawWidth(1);
    picture2.setDrawStyle(DrawStyle::Dotted);
    picture2.line(0, 0, GraphSpanSeconds, 0, AxisColour);
    picture2.line(0, -ymax, 0, ymax, AxisColour);
    // Restores the plot settings that the dotted one-pixel axes replaced.
    picture2.setDrawWidth(PlotWidthPixels);
    picture2.setDrawStyle(DrawStyle::Solid);
}

void DrawTurningMark(DrawingSurface& picture2, double t, int ymax)
{
    // Uses whatever width and style were last set, normally the solid plot settings.
    picture2.line(t, -ymax, t, ymax, TurningMarkColour);
}

void PlotSamplePoints(DrawingSurface& picture2, double t, double vPlot, double aPlot)
{
    // Both points are repainted with one request instead of two.
    const DrawingSurface::Batch samples(picture2);
    picture2.point(t, vPlot, VelocityColour);
    picture2.point(t, aPlot, AccelerationColour);
}

bool SaveGraph(const DrawingSurface& picture2, const QString& fileName, QString& error, const char* format)
{
    return SaveImage(picture2.image(), fileName, format, error);
}

void PrepareGraphView(DrawingSurface& picture2)
{
    picture2.setBackgroundColor(Background);
    picture2.setDrawWidth(PlotWidthPixels);
}
