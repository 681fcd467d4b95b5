/*
 * Checks that a DrawingSurface keeps its picture in device pixels at the screen's pixel ratio. The
 * fixture gives a 100 × 50 pixel inside with a scale of one unit a pixel, so every expected size
 * is a count of logical pixels times the ratio. The tests compare the ratio with the environment,
 * the drawn line and point, and the widget as grabbed from the screen.
 */
#include "Colours.h"
#include "DrawingSurface.h"
#include "ImageProbe.h"

#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// Runs at the screen's pixel ratio: 1 on the plain offscreen screen, 2 where ctest sets QT_SCALE_FACTOR=2.
class HighResolution : public testing::Test {
protected:
    HighResolution()
    {
        surface.setTwipsGeometry(SurfaceWithInnerPixels(100, 50));
        surface.setScale(0, 0, 100, 50);
    }

    // Truncated to a whole number; the sizes below assume a whole ratio.
    int ratio() const { return static_cast<int>(surface.devicePixelRatioF()); }

    DrawingSurface surface;
};

TEST_F(HighResolution, RunsAtTheRatioTheEnvironmentAsksFor)
{
    EXPECT_EQ(surface.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
}

TEST_F(HighResolution, KeepsThePictureInDevicePixels)
{
    const int r = ratio();
    EXPECT_EQ(surface.image().size(), QSize(100 * r, 50 * r));
    EXPECT_EQ(surface.image().devicePixelRatio(), r);

    surface.line(10.5, 20.5, 40.5, 20.5, Red);
    // From x = 10.5 to 40.5 the line covers logical columns 10 to 40, 31 of them, each r device
    // pixels wide.
    EXPECT_EQ(BoundsOf(surface.image(), Red), QRect(10 * r, 20 * r, 31 * r, r));
    EXPECT_EQ(CountPixels(surface.image(), Red), 31 * r * r);
    surface.setDrawWidth(2);
    surface.point(70, 30, Blue);
    EXPECT_EQ(BoundsOf(surface.image(), Blue), QRect(69 * r, 29 * r, 2 * r, 2 * r));
    EXPECT_EQ(CountPixels(surface.image(), Blue), 4 * r * r);
}

TEST_F(HighResolution, ShowsEveryDevicePixelOfThePicture)
{
    surface.setDrawWidth(3);
    surface.line(0, 0, 100, 50, Red);
    surface.point(80, 10, Blue);
    surface.show();
    const int r = ratio();
    const QImage onScreen = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // 104 × 54 is the 100 × 50 inside with a 2-pixel border on each side.
    ASSERT_EQ(onScreen.size(), QSize(104 * r, 54 * r));
    QImage inner = onScreen.copy(2 * r, 2 * r, 100 * r, 50 * r);
    // Given the surface's ratio so that the comparison with surface.image() holds whether or not
    // it takes the ratio into account.
    inner.setDevicePixelRatio(r);
    EXPECT_EQ(inner, surface.image());
}

}  // namespace
