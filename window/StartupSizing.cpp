#include "StartupSizing.h"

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
