// How large a line of text can be drawn in a box of fixed width. Plain numbers only: the caller measures the
// text, so the choice is made and tested without any window or font.
#pragma once

#include <functional>

// The size to draw at, in points, and whether the whole text fits at it.
struct TextFit {
    double points = 0;
    bool whole = true;
};

// Point sizes are tried this far apart, from the design size down.
inline constexpr double TextFitStepPoints = 0.25;

// The largest size from designPoints down to minimumPoints, in steps of TextFitStepPoints, at which
// widthAt(size) fits availableWidth; each size is measured, since hinted widths do not shrink evenly. If none
// fits, minimumPoints and not whole.
TextFit FitPointSize(const std::function<double(double points)>& widthAt, double availableWidth,
                     double designPoints, double minimumPoints);
