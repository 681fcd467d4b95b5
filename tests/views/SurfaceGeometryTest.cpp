/*
 * Checks the geometry that maps scale coordinates to pixel positions and keeps drawings inside an
 * area. It covers mapping points and horizontal lengths through a SurfaceScale, clipping lines to
 * a pixel rectangle, refitting circles that are huge or out of range, and finding the first pixel
 * a dot covers. Each parameterised case carries a name that PrintTo prints and that also becomes
 * its test name. Many cases use 1e300, DBL_MAX, infinity or NaN to check that results stay finite
 * or that the drawing is dropped.
 */
#include "SurfaceGeometry.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Default coordinates of a surface with a 583 × 329 pixel inner area: twips, y down.
constexpr SurfaceScale TwipsOf583x329{0, 0, 583 * 15, 329 * 15};
// The graph's scale for ±10 on a 495 × 223 pixel inner area.
constexpr SurfaceScale GraphOf10{0, 10, 20, -10};

// One point mapped through a scale onto an inner area of width × height pixels; the expected
// position may be fractional, as 111.5 shows.
struct MappingCase {
    std::string name;
    SurfaceScale scale;
    double width, height, x, y;
    PixelPoint expected;
};

void PrintTo(const MappingCase& c, std::ostream* os)
{
    *os << c.name;
}

class Mapping : public testing::TestWithParam<MappingCase> {};

TEST_P(Mapping, PutsThePointOnItsPixelPosition)
{
    const MappingCase& c = GetParam();
    EXPECT_EQ(MapToPixels(c.scale, c.width, c.height, c.x, c.y), c.expected);
}

// A scale's four values act as x and y at the top-left corner, then at the bottom-right. On
// GraphOf10 at 495 × 223, y = 0 lies halfway from 10 to -10, at 111.5, and (10, 5) lands at 10/20
// × 495 = 247.5 and 5/20 × 223 = 55.75; ReversedXAxis maps x = 5 to (5 − 20)/(0 − 20) × 200 = 150.
INSTANTIATE_TEST_SUITE_P(
    Scales, Mapping,
    testing::Values(MappingCase{"TwipsOrigin", TwipsOf583x329, 583, 329, 0, 0, {0, 0}},
                    MappingCase{"WholeTwipPixelsAreExact", TwipsOf583x329, 583, 329, 150, 300, {10, 20}},
                    MappingCase{"TwipsBottomRightCorner", TwipsOf583x329, 583, 329, 8745, 4935, {583, 329}},
                    MappingCase{"GraphTopLeft", GraphOf10, 495, 223, 0, 10, {0, 0}},
                    MappingCase{"GraphBottomRight", GraphOf10, 495, 223, 20, -10, {495, 223}},
                    MappingCase{"GraphZeroOnTheMiddleLine", GraphOf10, 495, 223, 0, 0, {0, 111.5}},
                    MappingCase{"GraphYGrowsUpwards", GraphOf10, 495, 223, 10, 5, {247.5, 55.75}},
                    MappingCase{"ReversedXAxis", {20, 0, 0, 10}, 200, 100, 5, 2, {150, 20}}),
    [](const testing::TestParamInfo<MappingCase>& info) { return info.param.name; });

// x = 1e300 maps to about 1e300 / 20 × 495, near 2.5e301: beyond the input yet still below the
// largest double, so it must stay finite.
TEST(Mapping, StaysFiniteForAbsurdCoordinates)
{
    const PixelPoint far = MapToPixels(GraphOf10, 495, 223, 1e300, -1e300);
    EXPECT_TRUE(std::isfinite(far.x) && std::isfinite(far.y));
    EXPECT_GT(far.x, 1e300);
    EXPECT_GT(far.y, 1e300);
}

// DBL_MAX times 495 / 20 exceeds the largest double; the second scale has left equal to right, so
// x has no extent to divide by.
TEST(Mapping, IsNotFiniteBeyondTheRangeOfDoubleOrWithoutExtent)
{
    EXPECT_FALSE(std::isfinite(MapToPixels(GraphOf10, 495, 223, DBL_MAX, 0).x));
    EXPECT_FALSE(std::isfinite(MapToPixels({5, 0, 5, 10}, 495, 223, 1, 1).x));
}

// 180 twips at 15 to the pixel is 12 pixels; on the reversed axis 5 of 20 units across 200 pixels
// gives 50, positive although x falls to the right.
TEST(Mapping, MeasuresLengthsAlongTheXAxisInPixels)
{
    EXPECT_EQ(HorizontalLengthToPixels(TwipsOf583x329, 583, 180), 12.0);
    EXPECT_EQ(HorizontalLengthToPixels({20, 0, 0, 10}, 200, 5), 50.0);
}

constexpr PixelRect Area100x50{0, 0, 100, 50};

struct ClipCase {
    std::string name;
    PixelLine line;
    std::optional<PixelLine> expected;
};

void PrintTo(const ClipCase& c, std::ostream* os)
{
    *os << c.name;
}

class Clipping : public testing::TestWithParam<ClipCase> {};

TEST_P(Clipping, KeepsThePartInsideTheArea)
{
    const ClipCase& c = GetParam();
    const std::optional<PixelLine> clipped = ClipLine(c.line, Area100x50);
    // Presence must match before ends are compared; the tolerance allows for rounding where an end
    // is found by intersecting an edge.
    ASSERT_EQ(clipped.has_value(), c.expected.has_value());
    if (clipped) {
        EXPECT_NEAR(clipped->from.x, c.expected->from.x, 1e-9);
        EXPECT_NEAR(clipped->from.y, c.expected->from.y, 1e-9);
        EXPECT_NEAR(clipped->to.x, c.expected->to.x, 1e-9);
        EXPECT_NEAR(clipped->to.y, c.expected->to.y, 1e-9);
    }
}

// Clipping keeps the order of the ends. FromInsideToAbsurdlyFar runs at slope 1 from (50, 25), so
// it leaves the bottom edge at x = 75; PassesByACorner follows y = x − 110, still -10 at x = 100,
// above the area. Ends as large as DBL_MAX are clipped, but NaN or infinite ends give no line.
INSTANTIATE_TEST_SUITE_P(
    Lines, Clipping,
    testing::Values(
        ClipCase{"InsideUnchanged", {{10, 10}, {90, 40}}, PixelLine{{10, 10}, {90, 40}}},
        ClipCase{"SinglePointInside", {{5, 5}, {5, 5}}, PixelLine{{5, 5}, {5, 5}}},
        ClipCase{"AcrossBothSides", {{-50, 20}, {150, 20}}, PixelLine{{0, 20}, {100, 20}}},
        ClipCase{"DirectionIsKept", {{150, 20}, {-50, 20}}, PixelLine{{100, 20}, {0, 20}}},
        ClipCase{"EntersAtTheCorner", {{-10, -10}, {20, 20}}, PixelLine{{0, 0}, {20, 20}}},
        ClipCase{"WhollyLeft", {{-10, -10}, {-1, 60}}, std::nullopt},
        ClipCase{"PassesByACorner", {{90, -20}, {120, 10}}, std::nullopt},
        ClipCase{"VerticalFromAbsurdEnds", {{30, 1e300}, {30, -1e300}}, PixelLine{{30, 50}, {30, 0}}},
        ClipCase{"HorizontalFromAbsurdEnds", {{-1e300, 25}, {1e300, 25}}, PixelLine{{0, 25}, {100, 25}}},
        ClipCase{"FromInsideToAbsurdlyFar", {{50, 25}, {1e300, 1e300}}, PixelLine{{50, 25}, {75, 50}}},
        ClipCase{"EndsAtTheLimitsOfDouble", {{-DBL_MAX, 10}, {DBL_MAX, 10}}, PixelLine{{0, 10}, {100, 10}}},
        ClipCase{"WhollyAbsurd", {{1e300, 1e300}, {2e300, -1e300}}, std::nullopt},
        ClipCase{"NotANumber", {{NaN, 10}, {50, 10}}, std::nullopt},
        ClipCase{"Infinite", {{10, 10}, {Inf, 10}}, std::nullopt}),
    [](const testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

// An area with its middle at (300, 200) and half a diagonal of about 360.6.
constexpr PixelRect Area600x400{0, 0, 600, 400};

// A circle meeting the area stays as it is even with its centre outside: (-5, 200) with radius 20
// reaches x = 15.
TEST(CircleFitting, LeavesOrdinaryCirclesAsTheyAre)
{
    const PixelCircle bob{{293.3, 234.7}, 12};
    EXPECT_EQ(FitCircleToArea(bob, Area600x400), bob);
    const PixelCircle overTheEdge{{-5, 200}, 20};
    EXPECT_EQ(FitCircleToArea(overTheEdge, Area600x400), overTheEdge);
}

// (-100, 200) with radius 50 ends at x = -50; the third circle stops 1000 pixels short of (0, 0),
// the area's point nearest its centre.
TEST(CircleFitting, DropsCirclesOutsideTheAreaOrNotFinite)
{
    EXPECT_EQ(FitCircleToArea({{-100, 200}, 50}, Area600x400), std::nullopt);
    EXPECT_EQ(FitCircleToArea({{1e300, 1e300}, 12}, Area600x400), std::nullopt);
    EXPECT_EQ(FitCircleToArea({{-1e9, -1e9}, 1e9 * std::sqrt(2.0) - 1000}, Area600x400), std::nullopt);
    EXPECT_EQ(FitCircleToArea({{NaN, 200}, 12}, Area600x400), std::nullopt);
    EXPECT_EQ(FitCircleToArea({{300, 200}, Inf}, Area600x400), std::nullopt);
    EXPECT_EQ(FitCircleToArea({{300, 200}, -1}, Area600x400), std::nullopt);
}

// The replacement must keep every corner strictly inside while its radius stays within
// LargestPaintedRadius.
TEST(CircleFitting, ReplacesAHugeCircleAroundTheAreaByOneJustAroundIt)
{
    const std::optional<PixelCircle> fitted = FitCircleToArea({{250, 150}, 1e300}, Area600x400);
    ASSERT_TRUE(fitted.has_value());
    EXPECT_LE(fitted->radius, LargestPaintedRadius);
    for (const PixelPoint corner :
         {PixelPoint{0, 0}, PixelPoint{600, 0}, PixelPoint{0, 400}, PixelPoint{600, 400}}) {
        EXPECT_LT(std::hypot(corner.x - fitted->centre.x, corner.y - fitted->centre.y), fitted->radius);
    }
}

// The replacement keeps the edge's top point and vertical line but takes exactly
// LargestPaintedRadius.
TEST(CircleFitting, BendsAHugeCircleCrossingTheAreaAroundTheSameEdgePoint)
{
    // The edge crosses the area's vertical middle line at y = 250, 50 pixels below the middle.
    const std::optional<PixelCircle> fitted = FitCircleToArea({{300, 1e9 + 250}, 1e9}, Area600x400);
    ASSERT_TRUE(fitted.has_value());
    EXPECT_EQ(fitted->radius, LargestPaintedRadius);
    EXPECT_NEAR(fitted->centre.x, 300, 1e-6);
    EXPECT_NEAR(fitted->centre.y - fitted->radius, 250, 1e-6);
}

// A dot centred at position, width pixels wide, and the leftmost pixel it should cover.
struct CoverCase {
    double position;
    int width;
    int expected;
};

void PrintTo(const CoverCase& c, std::ostream* os)
{
    *os << c.position << " at width " << c.width;
}

class DotCover : public testing::TestWithParam<CoverCase> {};

TEST_P(DotCover, StartsAtTheFirstPixelTheDotCovers)
{
    EXPECT_EQ(FirstCoveredPixel(GetParam().position, GetParam().width), GetParam().expected);
}

// The expected values follow floor(position − (width − 1) / 2): at width 2, 10.3 gives floor(9.8)
// = 9 and 10.5 gives 10; at width 1, -0.5 gives -1, not 0.
INSTANTIATE_TEST_SUITE_P(Widths, DotCover,
                         testing::Values(CoverCase{10.0, 1, 10}, CoverCase{10.3, 1, 10},
                                         CoverCase{10.99, 1, 10}, CoverCase{-0.5, 1, -1},
                                         CoverCase{10.0, 2, 9}, CoverCase{10.3, 2, 9}, CoverCase{10.5, 2, 10},
                                         CoverCase{10.3, 3, 9}, CoverCase{11.1, 3, 10}));

}  // namespace
