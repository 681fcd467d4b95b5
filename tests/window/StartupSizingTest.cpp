/*
 * Checks how the start-up layout follows from the screen size, in twips at 15 per pixel, so 1366 x
 * 768 pixels is 20490 x 11520. SizeForScreen gives the window the whole screen and enlarges both
 * views by the spare height, which SpareHeight computes from the window height and the two views'
 * heights. That happens only when the spare is more than 600; otherwise the design places from
 * Layout.h stay. InnerLengthOnScreen fits a framed window's inner length onto a screen in logical
 * pixels, so that the frame does not reach past the device pixels.
 */
#include "StartupSizing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "Layout.h"

namespace {

// 1366 x 768 pixels: spare = (11520 - 5000 - 3400) / 2 = 1560.
TEST(SizeForScreenTest, EnlargesTheViewsOnA768PixelScreen)
{
    // With a spare of 1560, picture1 grows to 8800+1560 by 5000+1560. Picture2 starts 100 below
    // picture1 and grows to 7485+1560 wide. Frame2 sits at picture2's right edge, 2880+9045, and
    // at picture1's bottom. Frame3 ends at picture1's bottom, 6560-615, and label12 and command5
    // end at picture2's bottom, 6560+3400.
    const StartupGeometry geometry = SizeForScreen(20490, 11520);

    EXPECT_EQ(geometry.windowWidth, 20490);
    EXPECT_EQ(geometry.windowHeight, 11520);
    EXPECT_EQ(geometry.picture1, (TwipRect{2880, 0, 10360, 6560}));
    EXPECT_EQ(geometry.picture2, (TwipRect{2880, 6660, 9045, 3400}));
    EXPECT_EQ(geometry.frame2, (TwipRect{11925, 6560, 1335, 2055}));
    EXPECT_EQ(geometry.frame3, (TwipRect{120, 5945, 4335, 615}));
    EXPECT_EQ(geometry.label12, (TwipRect{1800, 9465, 975, 495}));
    EXPECT_EQ(geometry.command5, (TwipRect{120, 9525, 1215, 435}));
}

// The design rectangles from Layout.h mean that no view was moved or enlarged.
void ExpectDesignPlaces(const StartupGeometry& geometry)
{
    EXPECT_EQ(geometry.picture1, Picture1Rect);
    EXPECT_EQ(geometry.picture2, Picture2Rect);
    EXPECT_EQ(geometry.frame2, Frame2Rect);
    EXPECT_EQ(geometry.frame3, Frame3Rect);
    EXPECT_EQ(geometry.label12, Label12Rect);
    EXPECT_EQ(geometry.command5, Command5Rect);
}

// 640 x 480 pixels leave a negative spare height.
TEST(SizeForScreenTest, OnlyResizesTheWindowOnA480PixelScreen)
{
    // 640 x 480 pixels is 9600 x 7200 twips, and (7200 - 8400) / 2 gives a spare of -600.
    const StartupGeometry geometry = SizeForScreen(9600, 7200);

    EXPECT_EQ(geometry.windowWidth, 9600);
    EXPECT_EQ(geometry.windowHeight, 7200);
    ExpectDesignPlaces(geometry);
}

TEST(SizeForScreenTest, LeavesTheViewsAloneWithASpareOfExactly600)
{
    // A difference of 1200 gives a spare of exactly 600, which is not enough to enlarge.
    const StartupGeometry geometry = SizeForScreen(20000, 5000 + 3400 + 1200);

    EXPECT_EQ(geometry.windowHeight, 9600);
    ExpectDesignPlaces(geometry);
}

// A difference of 1203 halves to 601 (not 601.5), the smallest spare that enlarges.
TEST(SizeForScreenTest, EnlargesByTheTruncatedHalfOfAnOddDifference)
{
    const StartupGeometry geometry = SizeForScreen(20000, 5000 + 3400 + 1203);

    EXPECT_EQ(geometry.picture1, (TwipRect{2880, 0, 8800 + 601, 5000 + 601}));
    EXPECT_EQ(geometry.picture2, (TwipRect{2880, 5601 + 100, 7485 + 601, 3400}));
    EXPECT_EQ(geometry.frame2, (TwipRect{2880 + 8086, 5601, 1335, 2055}));
    EXPECT_EQ(geometry.frame3, (TwipRect{120, 5601 - 615, 4335, 615}));
    EXPECT_EQ(geometry.label12, (TwipRect{1800, 5601 + 3400 - 495, 975, 495}));
    EXPECT_EQ(geometry.command5, (TwipRect{120, 5601 + 3400 - 435, 1215, 435}));
}

struct SpareCase {
    double windowHeight;
    double expectedSpare;
};

void PrintTo(const SpareCase& spareCase, std::ostream* out)
{
    *out << "window height " << spareCase.windowHeight;
}

class SpareHeightTest : public testing::TestWithParam<SpareCase> {};

TEST_P(SpareHeightTest, RoundsThenHalvesTowardsZero)
{
    // The height is rounded to the even neighbour before halving. 9602.5 becomes 9602, so 1202 / 2
    // = 601. 9603.5 becomes 9604, giving 602. 9601.4 becomes 9601, giving 1201 / 2 = 600. 8397
    // gives -3 / 2 = -1.
    EXPECT_EQ(SpareHeight(GetParam().windowHeight, 5000, 3400), GetParam().expectedSpare);
}

// The differences from the two views' 8400: even, odd, halves rounding to the even neighbour either way, and
// negative odd ones halving towards zero.
INSTANTIATE_TEST_SUITE_P(Differences, SpareHeightTest,
                         testing::Values(SpareCase{11520, 1560}, SpareCase{9600, 600}, SpareCase{9603, 601},
                                         SpareCase{9602.5, 601}, SpareCase{9603.5, 602},
                                         SpareCase{9601.5, 601}, SpareCase{9601.4, 600}, SpareCase{8401, 0},
                                         SpareCase{8399, 0}, SpareCase{8397, -1}, SpareCase{7200, -600}));

// Lengths and margins are in logical pixels, as Qt reports them; ratio is device pixels per
// logical pixel.
struct FrameCase {
    const char* name;
    int screen;
    int marginBefore;
    int marginAfter;
    double ratio;
    int expectedInner;
};

void PrintTo(const FrameCase& frameCase, std::ostream* out)
{
    *out << frameCase.name;
}

class InnerLengthOnScreenTest : public testing::TestWithParam<FrameCase> {};

TEST_P(InnerLengthOnScreenTest, KeepsTheFrameOnTheScreen)
{
    const FrameCase& c = GetParam();
    EXPECT_EQ(InnerLengthOnScreen(c.screen, c.marginBefore, c.marginAfter, c.ratio), c.expectedInner);
}

// Lengths along one axis as Qt gives them in logical pixels: openbox frames with 1 pixel at the sides, 20
// above and 5 below, xfwm4 with 5 at the sides, 29 above and 5 below.
INSTANTIATE_TEST_SUITE_P(Desktops, InnerLengthOnScreenTest,
                         testing::Values(FrameCase{"Unframed1366", 1366, 0, 0, 1.0, 1366},
                                         FrameCase{"Openbox768", 768, 20, 5, 1.0, 743},
                                         FrameCase{"Xfwm41366", 1366, 5, 5, 1.0, 1356},
                                         // 1366 device pixels show as 911 logical ones; 911 would take 1367.
                                         FrameCase{"Unframed1366At1.5", 911, 0, 0, 1.5, 910},
                                         FrameCase{"Unframed768At1.5", 512, 0, 0, 1.5, 512},
                                         // 20 and 5 device pixels show as 13 and 3 logical ones.
                                         FrameCase{"Openbox768At1.5", 512, 13, 3, 1.5, 495},
                                         FrameCase{"Unframed1920At2", 960, 0, 0, 2.0, 960}),
                         [](const testing::TestParamInfo<FrameCase>& info) {
                             // Parameter names may hold only letters, digits and underscores, so a
                             // ratio's dot becomes 'p', as in Unframed1366At1p5.
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '.', 'p');
                             return name;
                         });

// However Qt rounds the inner area, the frame stays on the screen and leaves at most two logical pixels less
// one device pixel bare; ratios of 2 or more are exact enough for that only on screens they divide.
TEST(InnerLengthOnScreenTest, NeverReachesPastTheScreenAtAnyRatio)
{
    // Rounds half up, as the test models Qt's conversion between logical and device pixels.
    const auto toDevice = [](double logical, double ratio) {
        return static_cast<int>(std::floor(logical * ratio + 0.5));
    };
    const auto toLogical = [](int device, double ratio) {
        return static_cast<int>(std::floor(device / ratio + 0.5));
    };
    for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        // At ratio 1 no bare pixels are allowed; otherwise up to 2 * ceil(ratio) - 1 device
        // pixels, e.g. 3 at 1.5 and at 2, 5 at 3.
        const int widestStrip = ratio == 1.0 ? 0 : 2 * static_cast<int>(std::ceil(ratio)) - 1;
        for (int screen = 300; screen <= 2200; ++screen) {
            // For an integer ratio of 2 or more, only screens that it divides are tried, e.g.
            // multiples of 3 at ratio 3.
            if (ratio >= 2 && screen % static_cast<int>(ratio) != 0) {
                continue;
            }
            // Device margins up to 40 before and 8 after cover the desktops listed above.
            for (int before = 0; before <= 40; ++before) {
                for (int after = 0; after <= 8; ++after) {
                    const int marginBefore = toLogical(before, ratio);
                    const int inner = InnerLengthOnScreen(toLogical(screen, ratio), marginBefore,
                                                          toLogical(after, ratio), ratio);
                    // The inner area's first device pixel, after the margin before it has gone
                    // through logical pixels and back.
                    const int start = toDevice(marginBefore, ratio);
                    // Qt may place the inner area's end by rounding its logical end or by adding
                    // its rounded length to the start; both results must fit.
                    for (const int end :
                         {toDevice(marginBefore + inner, ratio), start + toDevice(inner, ratio)}) {
                        // The margin after is added in device pixels, as the frame really draws
                        // it, not in its rounded logical form.
                        const int frameEnd = end + after;
                        // ASSERT ends the whole sweep at the first failure, so the message names
                        // the one offending combination.
                        ASSERT_LE(frameEnd, screen) << "screen " << screen << ", margins " << before
                                                    << " and " << after << " at " << ratio;
                        ASSERT_LE(screen - frameEnd, widestStrip)
                            << "screen " << screen << ", margins " << before << " and " << after << " at "
                            << ratio;
                    }
                }
            }
        }
    }
}

}  // namespace
