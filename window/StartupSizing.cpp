#include "StartupSizing.h"

#include <algorithm>
#include <cmath>

#include "Layout.h"

namespace {

// The strip of window between the enlarged pendulum view and the graph below it.
constexpr double GapAboveGraph = 100;

}  // namespace

double SpareHeight(double windowHeight, double picture1Height, double picture2Height)
{
    // Dividing the whole number in double and truncating gives integer division without the overflow a
    // conversion to an integer type could meet.
    return std::trunc(std::nearbyint(windowHeight - picture1Height - picture2Height) / 2);
}

StartupGeometry SizeForScreen(double screenWidth, double screenHeight)
{
    StartupGeometry geometry{.windowWidth = screenWidth,
                             .windowHeight = screenHeight,
                             .picture1 = Picture1Rect,
                             .picture2 = Picture2Rect,
                             .frame2 = Frame2Rect,
                             .frame3 = Frame3Rect,
                             .label12 = Label12Rect,
                             .command5 = Command5Rect};

    const double spare =
        SpareHeight(geometry.windowHeight, geometry.picture1.height, geometry.picture2.height);
    if (spare <= MinimumSpareForEnlarging) {
        return geometry;
    }

    // Each step reads what the steps before it have written.
    TwipRect& picture1 = geometry.picture1;
    TwipRect& picture2 = geometry.picture2;
    picture1.width += spare;
    picture1.height += spare;
    picture2.top = picture1.height + GapAboveGraph;
    picture2.width += spare;
    geometry.frame2.left = picture2.left + picture2.width;
    geometry.frame2.top = picture1.top + picture1.height;
    geometry.label12.top = picture1.height + picture2.height - geometry.label12.height;
    geometry.frame3.top = picture1.height - geometry.frame3.height;
    geometry.command5.top = picture1.height + picture2.height - geometry.command5.height;
    return geometry;
}

int InnerLengthOnScreen(int screenLength, int marginBefore, int marginAfter, double ratio)
{
    // Device pixels of a logical length as Qt rounds them, halves up.
    const auto toDevice = [ratio](double logical) { return std::floor(logical * ratio + 0.5); };
    // Where the inner area ends in device pixels: Qt rounds either its far edge, or its start and its length.
    const auto innerEnd = [&](int length) {
        return std::max(toDevice(marginBefore + length), toDevice(marginBefore) + toDevice(length));
    };
    // The widest margin that Qt shows as marginAfter logical pixels lies below (marginAfter + 1/2) x ratio.
    const double widestAfter = std::ceil((marginAfter + 0.5) * ratio) - 1;
    // The allowance keeps products such as 512 x 1.5 whole.
    const double limit = std::floor(screenLength * ratio + 1e-9) - widestAfter;
    int length = std::max(0, static_cast<int>(limit / ratio) - marginBefore);
    while (length > 0 && innerEnd(length) > limit) {
        --length;
    }
    while (innerEnd(length + 1) <= limit) {
        ++length;
    }
    return length;
}
