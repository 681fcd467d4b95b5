// Where the window and its views go at start-up: the window covers the screen, and when the screen leaves
// enough height the two views share the extra space and the controls on their edges follow them.
#pragma once

#include "Twips.h"

// The geometry after start-up sizing, in twips. Every rectangle is relative to the window's inner area
// except frame3, which lies inside Picture1. Controls not listed keep their design places.
struct StartupGeometry {
    double windowWidth = 0;
    double windowHeight = 0;
    TwipRect picture1;
    TwipRect picture2;
    TwipRect frame2;
    TwipRect frame3;
    TwipRect label12;
    TwipRect command5;
};

// Half the height the window has beyond the two views: the difference rounded to a whole number (halves to
// even), then halved towards zero.
double SpareHeight(double windowHeight, double picture1Height, double picture2Height);

// The views grow only when the spare height is more than this.
inline constexpr double MinimumSpareForEnlarging = 600;

// The geometry for a screen of the given size, starting from the design layout.
StartupGeometry SizeForScreen(double screenWidth, double screenHeight);

// The longest inner length, in logical pixels, that keeps a framed window on the screen along one axis. Qt
// rounds every length to whole logical pixels, so at a fractional ratio the screen's own logical length can
// reach a device pixel past its edge (911 logical pixels at 1.5 are 1367 on a screen 1366 wide).
int InnerLengthOnScreen(int screenLength, int marginBefore, int marginAfter, double ratio);
