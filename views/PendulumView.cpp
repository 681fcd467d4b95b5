#include "PendulumView.h"

#include <cmath>

namespace {

constexpr double ViewSpanMetres = 20.0;
constexpr double BobRadiusTwips = 180.0;
constexpr QColor RopeColour(0, 0, 0);
constexpr QColor BobColour(0, 192, 192);

}  // namespace

void Transf(double viewWidthTwips, double x, double y, double& fx, double& fy)
{
    // Twips per metre, the same on both axes so that the swing keeps its shape.
    const double s = viewWidthTwips / ViewSpanMetres;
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
    double fx = 0;
    double fy = 0;
    Transf(picture1.twipsGeometry().width, x, y, fx, fy);
    const DrawingSurface::Batch frame(picture1);
    picture1.clear();
    picture1.line(static_cast<double>(pivotX), 0, fx, fy, RopeColour);
    picture1.circle(fx, fy, BobRadiusTwips);
}

void PreparePendulumView(DrawingSurface& picture1)
{
    picture1.setBackgroundColor(PendulumBackground);
    picture1.setFillColor(BobColour);
    picture1.setDrawWidth(1);
}
