#include "StartupSizing.h"

#include <gtest/gtest.h>

#include <ostream>

#include "Layout.h"

namespace {

// 1366 x 768 pixels: spare = (11520 - 5000 - 3400) / 2 = 1560.
TEST(SizeForScreenTest, EnlargesTheViewsOnA768PixelScreen)
{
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
    const StartupGeometry geometry = SizeForScreen(9600, 7200);

    EXPECT_EQ(geometry.windowWidth, 9600);
    EXPECT_EQ(geometry.windowHeight, 7200);
    ExpectDesignPlaces(geometry);
}

TEST(SizeForScreenTest, LeavesTheViewsAloneWithASpareOfExactly600)
{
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
    EXPECT_EQ(SpareHeight(GetParam().windowHeight, 5000, 3400), GetParam().expectedSpare);
}

// The differences from the two views' 8400: even, odd, halves rounding to the even neighbour either way, and
// negative odd ones halving towards zero.
INSTANTIATE_TEST_SUITE_P(Differences, SpareHeightTest,
                         testing::Values(SpareCase{11520, 1560}, SpareCase{9600, 600}, SpareCase{9603, 601},
                                         SpareCase{9602.5, 601}, SpareCase{9603.5, 602},
                                         SpareCase{9601.5, 601}, SpareCase{9601.4, 600}, SpareCase{8401, 0},
                                         SpareCase{8399, 0}, SpareCase{8397, -1}, SpareCase{7200, -600}));

}  // namespace
