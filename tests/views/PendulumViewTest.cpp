/*
 * Checks how the pendulum view maps metres to twips, where it puts the pivot, and what frames it
 * draws. Transf and PivotX are compared with exact values, including cases where another order of
 * floating-point steps would change the last bits. The PendulumFrame fixture gives each test a
 * fresh surface of 8800 × 5000 twips, prepared as the view prepares it. Each test then draws
 * frames with DrawPendulumFrame and inspects the image by colour and pixel position.
 */
#include "Colours.h"
#include "ImageProbe.h"
#include "PendulumView.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct TransfCase {
    std::string name;
    double width, x, y;
    double expectedX, expectedY;
};

// Lets gtest name a failing case by its label instead of dumping the struct's bytes.
void PrintTo(const TransfCase& c, std::ostream* os)
{
    *os << c.name;
}

class Transformation : public testing::TestWithParam<TransfCase> {};

TEST_P(Transformation, MapsMetresToTwipsOfTheView)
{
    const TransfCase& c = GetParam();
    double fx = 0;
    double fy = 0;
    // Traced for width 8800: 440 twips per metre, so x 0 gives 0 + 4400 = 4400, and y −8 gives 8 ·
    // 440 = 3520 down from the top.
    Transf(c.width, c.x, c.y, fx, fy);
    // EXPECT_EQ compares doubles exactly, so these cases fix the order of the arithmetic, not just
    // its value.
    EXPECT_EQ(fx, c.expectedX);
    EXPECT_EQ(fy, c.expectedY);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, Transformation,
    testing::Values(TransfCase{"BobEightMetresBelowThePivot", 8800, 0, -8, 4400, 3520},
                    TransfCase{"LeftEdgeAtPivotHeight", 8800, -10, 0, 0, 0},
                    TransfCase{"RightEdge", 8800, 10, 0, 8800, 0},
                    TransfCase{"AboveThePivotIsAboveTheView", 8800, 1, 2, 4840, -880},
                    // s·x + s·10 rounds differently from s·(x + 10): 0.43999999999975614.
                    TransfCase{"SumOfTwoProducts", 8800, -9.999, 0, 0.4399999999995998, 0},
                    // W / 20 differs from W · 0.05 here: 440.00500000000005.
                    TransfCase{"QuotientOfTheWidth", 8800.1, 1, -1, 4840.055, 440.005}),
    [](const testing::TestParamInfo<TransfCase>& info) { return info.param.name; });

struct PivotCase {
    double width;
    long expected;
};

void PrintTo(const PivotCase& c, std::ostream* os)
{
    *os << "width " << c.width;
}

class Pivot : public testing::TestWithParam<PivotCase> {};

TEST_P(Pivot, IsHalfTheRoundedWidthInWholeTwips)
{
    // Traced: 8801.5 rounds to the even 8802, and halving gives 4401; 8801 stays 8801, and integer
    // halving drops the remainder to give 4400.
    EXPECT_EQ(PivotX(GetParam().width), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Widths, Pivot,
                         testing::Values(PivotCase{8800, 4400},
                                         PivotCase{8801, 4400},  // the odd twip is dropped
                                         PivotCase{8800.5, 4400},
                                         PivotCase{8801.5, 4401},  // halves go to even
                                         PivotCase{8801.49, 4400}, PivotCase{8801.51, 4401},
                                         PivotCase{-3, -1}));  // the division truncates towards zero

// Picture1 at its design size: 587 × 333 pixels outside, 583 × 329 inside.
class PendulumFrame : public testing::Test {
protected:
    PendulumFrame()
    {
        picture1.setTwipsGeometry({2880, 0, 8800, 5000});
        PreparePendulumView(picture1);
    }

    DrawingSurface picture1;
};

TEST_F(PendulumFrame, StartsBlankInTheViewsBackground)
{
    // Before any frame, the whole image holds the background colour alone.
    EXPECT_TRUE(HasOnlyColours(picture1.image(), {PendulumYellow}));
}

TEST_F(PendulumFrame, DrawsTheRopeFromThePivotAndTheFilledBobAtItsEnd)
{
    // The bob at (4400, 3520) twips: pixel (293, 234); its radius of 180 twips is 12 pixels.
    DrawPendulumFrame(picture1, PivotX(8800), 0, -8);
    const QImage& image = picture1.image();
    EXPECT_TRUE(HasOnlyColours(image, {PendulumYellow, Black, BobCyan}));
    // The rope column runs from row 0 down to where the bob's outline begins.
    EXPECT_EQ(CountPixels(image, Black, QRect(293, 0, 1, 222)), 222);

    EXPECT_EQ(image.pixel(293, 234), BobCyan);
    const QRect bob = BoundsOf(image, BobCyan);
    // The fill reaches 11 pixels from the centre, one less than the 12-pixel radius, and a pixel
    // of tolerance allows for rasterising.
    EXPECT_NEAR(bob.left(), 293 - 11, 1);
    EXPECT_NEAR(bob.right(), 293 + 11, 1);
    EXPECT_NEAR(bob.top(), 234 - 11, 1);
    EXPECT_NEAR(bob.bottom(), 234 + 11, 1);
    // The outline closes the fill to the left, to the right and below; above, the rope meets it.
    EXPECT_EQ(image.pixel(bob.left() - 1, 234), Black);
    EXPECT_EQ(image.pixel(bob.right() + 1, 234), Black);
    EXPECT_EQ(image.pixel(293, bob.bottom() + 1), Black);
    EXPECT_EQ(image.pixel(bob.left() - 2, 234), PendulumYellow);
    EXPECT_EQ(image.pixel(bob.right() + 2, 234), PendulumYellow);
    EXPECT_EQ(image.pixel(293, bob.bottom() + 2), PendulumYellow);
}

TEST_F(PendulumFrame, ReplacesTheEarlierFrame)
{
    DrawPendulumFrame(picture1, 4400, 0, -8);
    // At (−10, 0) the bob lands at twip (0, 0), so the first bob's pixels must go back to the
    // background.
    DrawPendulumFrame(picture1, 4400, -10, 0);
    const QImage& image = picture1.image();
    EXPECT_EQ(image.pixel(293, 234), PendulumYellow);
    // The rope runs along the top row to the bob, whose centre is the top-left corner.
    EXPECT_EQ(CountPixels(image, Black, QRect(14, 0, 280, 1)), 280);
    EXPECT_EQ(image.pixel(0, 0), BobCyan);
    // The bob is cut off at the corner, so its visible part starts at the image's origin.
    EXPECT_EQ(BoundsOf(image, BobCyan).topLeft(), QPoint(0, 0));
}

TEST_F(PendulumFrame, ClipsABobBelowTheView)
{
    // For y = −20, the bob is 8800 twips down, below the 5000-twip view, so only the rope shows,
    // running the full 329-pixel inside height.
    DrawPendulumFrame(picture1, 4400, 0, -20);
    const QImage& image = picture1.image();
    EXPECT_EQ(CountPixels(image, Black), 329);
    EXPECT_EQ(CountPixels(image, Black, QRect(293, 0, 1, 329)), 329);
    EXPECT_EQ(CountPixels(image, BobCyan), 0);
}

}  // namespace
