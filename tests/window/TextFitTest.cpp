/*
 * Tests that FitPointSize picks the largest point size whose measured width fits the available
 * width. It tries sizes in steps downward from the design size, then the minimum, and stops at the
 * first fit. When nothing fits, the result keeps the minimum and is marked not whole. A design
 * size below the minimum is the only size tried.
 */
#include "TextFit.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

namespace {

// A text 4 units wide per point, as a line of a few characters measures.
double FourPerPoint(double points)
{
    // 12 points measure 48, so an available width of 48 fits the design size exactly.
    return 4 * points;
}

// One table row: the measured inputs and the size and fit flag FitPointSize must return.
struct FitCase {
    const char* name;
    double availableWidth;
    double designPoints;
    double minimumPoints;
    TextFit expected;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const FitCase& fitCase, std::ostream* out)
{
    *out << fitCase.name;
}

class FitPointSizeTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitPointSizeTest, PicksTheLargestSizeThatFits)
{
    const FitCase& c = GetParam();
    const TextFit fit = FitPointSize(FourPerPoint, c.availableWidth, c.designPoints, c.minimumPoints);
    EXPECT_EQ(fit.points, c.expected.points);
    EXPECT_EQ(fit.whole, c.expected.whole);
}

// Widths equal to a step's width fit, as with 40 at 10 points, so the comparison includes
// equality; each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitPointSizeTest,
    testing::Values(FitCase{"FitsAtTheDesignSize", 48, 12, 5.5, {12, true}},
                    FitCase{"FitsWithRoomToSpare", 1000, 12, 5.5, {12, true}},
                    // 4 × 11.75 = 47 fits 47.9, 4 × 12 = 48 does not.
                    FitCase{"OneStepSmaller", 47.9, 12, 5.5, {11.75, true}},
                    FitCase{"ExactlyTheWidthAtAStep", 40, 12, 5.5, {10, true}},
                    FitCase{"BetweenTwoSteps", 30.5, 12, 5.5, {7.5, true}},
                    // 5.75 is the last step above the minimum; 5.6 itself is tried after it.
                    FitCase{"MinimumOffTheSteps", 22.5, 12, 5.6, {5.6, true}},
                    FitCase{"FitsOnlyAtTheMinimum", 22, 12, 5.5, {5.5, true}},
                    FitCase{"TooWideEvenAtTheMinimum", 21.9, 12, 5.5, {5.5, false}},
                    FitCase{"DesignBelowTheMinimumFits", 20, 5, 5.5, {5, true}},
                    FitCase{"DesignBelowTheMinimumTooWide", 19, 5, 5.5, {5, false}}),
    [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST(FitPointSize, MeasuresEachSizeOnceFromTheDesignSizeDownAndStopsAtTheFirstFit)
{
    std::vector<double> measured;
    const auto widthAt = [&](double points) {
        measured.push_back(points);
        return FourPerPoint(points);
    };
    // Available width 44 is exactly 4 × 11, so 11 is the first fit and no smaller size may be
    // measured.
    FitPointSize(widthAt, 4 * 11, 12, 5.5);
    EXPECT_EQ(measured, (std::vector<double>{12, 11.75, 11.5, 11.25, 11}));
}

// Hinted glyphs do not shrink evenly: a size can measure wider than the next larger one.
TEST(FitPointSize, TakesTheLargestFittingSizeWhereWidthsDoNotShrinkEvenly)
{
    // Sizes 12 to 11.25 get uneven widths; other sizes fall back to four units per point.
    const std::map<double, double> hintedWidths = {{12, 52}, {11.75, 49}, {11.5, 50}, {11.25, 47}};
    const auto widthAt = [&](double points) {
        const auto found = hintedWidths.find(points);
        return found != hintedWidths.end() ? found->second : FourPerPoint(points);
    };
    // 12 measures 52 and fails; 11.75 measures 49 and fits 49 exactly.
    EXPECT_EQ(FitPointSize(widthAt, 49, 12, 5.5).points, 11.75);
    // 11.75 (49) and 11.5 (50) both fail, but 11.25 (47) fits, so the search cannot stop at the
    // first size that is too wide.
    EXPECT_EQ(FitPointSize(widthAt, 48, 12, 5.5).points, 11.25);
}

}  // namespace
