#include "PendulumView.h"

#include <cmath>

namespace {

constexpr double ViewSpanMetres = 20.0;
constexpr double BobRadiusTwips = 180.0;
constexpr QColor RopeColour(0, 0, 0);
constexpr QColor BobColour(0, 192, 192);

}  // namespace

double TwipsPerMetre(double viewWidthTwips)
{
    return viewWidthTwips / ViewSpanMetres;
}

void Transf(double viewWidthTwips, double x, double y, double& fx, double& fy)
{
    // The same on both axes, so that the swing keeps its shape.
    const double s = TwipsPerMetre(viewWidthTwips);
    fx = s * x + s * 10;
    fy = (-s) * y;
}

long PivotX(double viewWidthTwips)
{
    // nearbyint takes halves to the even neighbour in the default rounding mode, which nothing here changes.
    return static_cast<long>(std::nearbyint(viewWidthTwips)) / 2;
}

void DrawPendulumFrame(DrawingSurface& picture1, long pivotX, double x, double y)
{
    const DrawingSurface::Batch frame(picture1);
    picture1.clear();
    DrawRopeAndBob(picture1, pivotX, x, y);
}

void DrawRopeAndBob(DrawingSurface& picture1, long pivotX, double x, double y)
{
    double fx = 0;
    double fy = 0;
    Transf(picture1.twipsGeometry().width, x, y, fx, fy);
    picture1.line(static_cast<double>(pivotX), 0, fx, fy, RopeColour);
    picture1.circle(fx, fy, BobRadiusTwips);
}

void PreparePendulumView(DrawingSurface& picture1)
{
    picture1.setBackgroundColor(PendulumBackground);
    picture1.setFillColor(BobColour);
    picture1.setDrawWidth(PendulumDrawWidth);
}
