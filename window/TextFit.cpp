#include "TextFit.h"

#include <algorithm>
#include <cmath>

TextFit FitPointSize(const std::function<double(double points)>& widthAt, double availableWidth,
                     double designPoints, double minimumPoints)
{
    // A design size below the minimum is never enlarged.
    const double lowestPoints = std::min(minimumPoints, designPoints);
    // Counting whole steps keeps every size an exact number of steps below the design size, with no drift
    // from repeated subtraction.
    const int steps = static_cast<int>(std::floor((designPoints - lowestPoints) / TextFitStepPoints));
    for (int step = 0; step <= steps; ++step) {
        const double points = designPoints - step * TextFitStepPoints;
        if (widthAt(points) <= availableWidth) {
            return {points, true};
        }
    }
    return {lowestPoints, widthAt(lowestPoints) <= availableWidth};
}
