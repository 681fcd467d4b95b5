// The pendulum view's overlays in plain numbers: the energy scale and bars, the values' text, the arrows, the
// path's fading and the ring that keeps its positions.
#include "BobPath.h"
#include "OverlayGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// A scale before the call, the energies of one refresh, and the scale GrownEnergyScale must
// return.
struct ScaleCase {
    const char* name;
    double scale;
    Module1::Energies energies;
    double expected;
};

void PrintTo(const ScaleCase& c, std::ostream* os)
{
    *os << c.name;
}

class EnergyScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(EnergyScale, GrowsToTheRoundNumberAtOrAboveTheLargestMagnitude)
{
    EXPECT_DOUBLE_EQ(GrownEnergyScale(GetParam().scale, GetParam().energies), GetParam().expected);
}

// A default run: released at −39.2 J of gravitational energy, −78.5 J at the lowest point.
INSTANTIATE_TEST_SUITE_P(Energies, EnergyScale,
                         testing::Values(ScaleCase{"AtRelease", 0, {0, 1e-5, -39.2, -39.2}, 50},
                                         ScaleCase{"AtTheLowestPoint", 50, {39.3, 1e-5, -78.5, -39.2}, 100},
                                         ScaleCase{"NeverShrinks", 100, {0, 0, -10, -10}, 100},
                                         ScaleCase{"ARoundNumberItself", 0, {0, 0, 0, 200}, 200},
                                         ScaleCase{"PositiveOrNegativeAlike", 0, {0, 0, -1500, 0}, 2000},
                                         ScaleCase{"SmallEnergies", 0, {0.003, 0, 0, 0}, 0.005},
                                         ScaleCase{"NothingYet", 0, {}, 0},
                                         ScaleCase{"NoNumber", 5, {NaN, 0, -100, 0}, 5},
                                         ScaleCase{"Infinite", 5, {Infinity, 0, 0, 0}, 5}),
                         [](const testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

// The length is energy / scale × BarReachTwips, clamped to a full bar either way: −300 J at scale
// 100 stops at −BarReachTwips; a zero scale or a NaN energy gives no bar.
TEST(EnergyBar, IsInProportionUpForPositiveDownForNegativeAndAtMostFull)
{
    EXPECT_DOUBLE_EQ(BarLengthTwips(50, 100), BarReachTwips / 2);
    EXPECT_DOUBLE_EQ(BarLengthTwips(-78.5, 100), -0.785 * BarReachTwips);
    EXPECT_DOUBLE_EQ(BarLengthTwips(100, 100), BarReachTwips);
    EXPECT_DOUBLE_EQ(BarLengthTwips(-300, 100), -BarReachTwips);
    EXPECT_EQ(BarLengthTwips(5, 0), 0);
    EXPECT_EQ(BarLengthTwips(NaN, 100), 0);
}

TEST(EnergyPanel, SitsInTheTopRightCornerWithTheBarsInOrder)
{
    // 8740 twips across.
    const double width = 8740;  // the design's inner width
    const EnergyPanel panel = EnergyPanelFor(width);
    EXPECT_LT(panel.right, width);
    EXPECT_GT(panel.right, width - 200);
    EXPECT_GT(panel.left, width / 2);
    for (std::size_t i = 0; i < panel.barCentres.size(); ++i) {
        // Each bar's left edge lies past the previous bar's centre, or past the panel's left edge
        // for the first.
        EXPECT_GT(panel.barCentres[i] - BarWidthTwips / 2, i == 0 ? panel.left : panel.barCentres[i - 1]);
    }
    EXPECT_LT(panel.barCentres.back() + BarWidthTwips / 2, panel.right);
    // Captions, then values, then the bars' full reach above the zero line, all within the view.
    EXPECT_GT(panel.captionTop, 0);
    EXPECT_GT(panel.valueTop, panel.captionTop);
    // A full positive bar, reaching BarReachTwips above the zero line, still ends below the row of
    // values.
    EXPECT_GT(panel.zeroLine - BarReachTwips, panel.valueTop);
    EXPECT_LT(panel.zeroNoteRight, panel.left);
}

struct JoulesCase {
    double joules;
    char decimalPoint;
    const char* expected;
};

void PrintTo(const JoulesCase& c, std::ostream* os)
{
    *os << c.joules << " J";
}

class Joules : public testing::TestWithParam<JoulesCase> {};

TEST_P(Joules, ReadsToOneDecimalInAUnitOfAtMostFourDigits)
{
    EXPECT_EQ(JoulesText(GetParam().joules, QLatin1Char(GetParam().decimalPoint)).toStdString(),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, Joules,
                         testing::Values(JoulesCase{-78.54, '.', "-78.5 J"}, JoulesCase{39.24, ',', "39,2 J"},
                                         JoulesCase{-0.04, '.', "0.0 J"}, JoulesCase{999.94, '.', "999.9 J"},
                                         JoulesCase{999.96, '.', "1.0 kJ"},
                                         JoulesCase{-12345.6, '.', "-12.3 kJ"},
                                         JoulesCase{4.6e6, '.', "4.6 MJ"}, JoulesCase{NaN, '.', "? J"}));

// A view 8800 twips wide: 440 twips per metre.
constexpr double TwipsPerMetre = 440;

TEST(Arrow, PointsAlongTheVectorAtItsScaleWithTheHeadBehindTheTip)
{
    // 5 m/s to the right: 1.5 m, 660 twips.
    const auto right = VectorArrow({1000, 2000}, 5, 0, VelocityArrowMetresPerUnit, TwipsPerMetre);
    ASSERT_TRUE(right);
    EXPECT_NEAR(right->tip.x, 1660, 1e-9);
    EXPECT_NEAR(right->tip.y, 2000, 1e-9);
    EXPECT_LT(right->headLeft.x, right->tip.x);
    EXPECT_LT(right->headRight.x, right->tip.x);
    // The two head points lie the same distance above and below the shaft.
    EXPECT_NEAR(right->headLeft.y - 2000, -(right->headRight.y - 2000), 1e-9);
    // 10 m/s² upwards: 1.5 m, up the view, whose y grows downwards.
    const auto up = VectorArrow({1000, 2000}, 0, 10, AccelerationArrowMetresPerUnit, TwipsPerMetre);
    ASSERT_TRUE(up);
    EXPECT_NEAR(up->tip.x, 1000, 1e-9);
    // Upward is negative y on the view: 2000 − 660 = 1340.
    EXPECT_NEAR(up->tip.y, 2000 - 660, 1e-9);
    EXPECT_GT(up->headLeft.y, up->tip.y);
}

TEST(Arrow, IsCutToTheLongestKeepingItsDirection)
{
    // 500 m/s at 0.3 m a unit would be 150 m, far over the longest arrow.
    const auto arrow = VectorArrow({0, 0}, -300, -400, VelocityArrowMetresPerUnit, TwipsPerMetre);
    ASSERT_TRUE(arrow);
    EXPECT_NEAR(std::hypot(arrow->tip.x, arrow->tip.y), LongestArrowMetres * TwipsPerMetre, 1e-9);
    // The upward −400 turns into a positive y on the view, so x / y is −300 / 400 and not −300 /
    // −400.
    EXPECT_NEAR(arrow->tip.x / arrow->tip.y, -300.0 / 400.0, 1e-12);
    // Components near the largest double, which must still be cut to the same longest length.
    const auto overflowing = VectorArrow({0, 0}, 1e308, 1e308, 1, TwipsPerMetre);
    ASSERT_TRUE(overflowing);
    EXPECT_NEAR(std::hypot(overflowing->tip.x, overflowing->tip.y), LongestArrowMetres * TwipsPerMetre, 1e-6);
}

TEST(Arrow, IsLeftOutShorterThanAPixelOrWithoutANumber)
{
    // 0.1 m/s draws 0.03 m, 13.2 twips: under the 15 of a pixel.
    EXPECT_FALSE(VectorArrow({0, 0}, 0.1, 0, VelocityArrowMetresPerUnit, TwipsPerMetre));
    // 0.12 m/s draws 0.036 m, 15.84 twips: at least a pixel.
    EXPECT_TRUE(VectorArrow({0, 0}, 0.12, 0, VelocityArrowMetresPerUnit, TwipsPerMetre));
    // A zero vector, a NaN and an infinite component all give no arrow.
    EXPECT_FALSE(VectorArrow({0, 0}, 0, 0, VelocityArrowMetresPerUnit, TwipsPerMetre));
    EXPECT_FALSE(VectorArrow({0, 0}, NaN, 1, VelocityArrowMetresPerUnit, TwipsPerMetre));
    EXPECT_FALSE(VectorArrow({0, 0}, 1, Infinity, VelocityArrowMetresPerUnit, TwipsPerMetre));
}

TEST(PathFading, BlendsOlderStepsFurtherTowardTheBackground)
{
    const QColor colour(0, 128, 128);
    const QColor background(255, 255, 192);
    // Step 9 of 10 is the newest and keeps its own colour; step 0 is the oldest and the most
    // blended.
    EXPECT_EQ(FadedColour(colour, background, 9, 10), colour);
    const QColor oldest = FadedColour(colour, background, 0, 10);
    EXPECT_EQ(oldest, QColor(230, 242, 186));
    int previousDistance = 0;
    // From the newest step down to the oldest, the distance from the path's colour never shrinks.
    for (int i = 9; i >= 0; --i) {
        const QColor faded = FadedColour(colour, background, i, 10);
        const int distance = std::abs(faded.red() - colour.red()) + std::abs(faded.green() - colour.green()) +
                             std::abs(faded.blue() - colour.blue());
        EXPECT_GE(distance, previousDistance) << "step " << i;
        previousDistance = distance;
    }
}

TEST(PathRing, KeepsTheLatestPositionsOldestFirst)
{
    BobPath path;
    EXPECT_EQ(path.size(), 0u);
    path.add(1, -1);
    path.add(2, -2);
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[0].x, 1);
    EXPECT_EQ(path[1].y, -2);
    // Capacity + 50 positions are added in all, numbered by their x; the oldest 50 are dropped, so
    // index 0 holds 51 and the last index holds Capacity + 50.
    for (std::size_t i = 3; i <= BobPath::Capacity + 50; ++i) {
        path.add(static_cast<double>(i), 0);
    }
    ASSERT_EQ(path.size(), BobPath::Capacity);
    EXPECT_EQ(path[0].x, 51);
    EXPECT_EQ(path[BobPath::Capacity - 1].x, static_cast<double>(BobPath::Capacity + 50));
    path.clear();
    EXPECT_EQ(path.size(), 0u);
    // After clear, adding starts again at index 0.
    path.add(7, 0);
    EXPECT_EQ(path[0].x, 7);
}

}  // namespace
