// The pendulum view's overlays as drawn: nothing changes with none chosen; the energy bars, the arrows and
// the path where and how large their geometry says, under or over the rope and the bob.
#include "Colours.h"
#include "ImageProbe.h"
#include "PendulumOverlays.h"
#include "PendulumView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

BobSample WithEnergies(BobSample bob, const Module1::Energies& energies)
{
    bob.energies = energies;
    return bob;
}

constexpr OverlayChoice AllOff{};
constexpr OverlayChoice BarsOnly{.energyBars = true};
constexpr OverlayChoice ArrowsOnly{.motionArrows = true};
constexpr OverlayChoice PathOnly{.path = true};
constexpr OverlayChoice AllOn{.energyBars = true, .motionArrows = true, .path = true};

// Picture1 at its design size, as in PendulumViewTest: 583 × 329 pixels inside, 440 twips per metre.
class PendulumOverlaysTest : public testing::Test {
protected:
    PendulumOverlaysTest()
    {
        picture1.setTwipsGeometry({2880, 0, 8800, 5000});
        PreparePendulumView(picture1);
    }

    // Where (x, y) metres lie on the picture, in pixels.
    static QPointF PixelOf(double x, double y)
    {
        double fx = 0;
        double fy = 0;
        Transf(8800, x, y, fx, fy);
        return {fx / TwipsPerPixel, fy / TwipsPerPixel};
    }

    const QImage& image() const { return picture1.image(); }

    DrawingSurface picture1;
    PendulumOverlays overlays;
};

// The frame alone, pixel for pixel, whatever the overlays have kept of the run.
TEST_F(PendulumOverlaysTest, NoneChosenIsThePendulumFrameAlone)
{
    DrawingSurface plain;
    plain.setTwipsGeometry({2880, 0, 8800, 5000});
    PreparePendulumView(plain);
    const BobSample positions[] = {{.x = 0, .y = -8, .vx = 3, .ax = 2},
                                   {.x = 6.9, .y = -4, .vy = -1, .ay = -9},
                                   {.x = -9.9, .y = 0.5},
                                   {.x = 0, .y = -20}};
    for (const BobSample& bob : positions) {
        overlays.note(WithEnergies(bob, {.kinetic = 10, .gravitational = -50, .total = -40}));
        overlays.draw(picture1, PivotX(8800),
                      WithEnergies(bob, {.kinetic = 10, .gravitational = -50, .total = -40}), AllOff);
        DrawPendulumFrame(plain, PivotX(8800), bob.x, bob.y);
        EXPECT_EQ(picture1.image(), plain.image()) << "bob at " << bob.x << ", " << bob.y;
    }
}

// Each bar from the zero line, up for positive and down for negative energies, in proportion at the scale of
// the largest magnitude (60 J: a full bar is 100 J), in the top-right corner.
TEST_F(PendulumOverlaysTest, EnergyBarsStandInProportionOnTheZeroLineInTheTopRightCorner)
{
    const Module1::Energies energies{.kinetic = 30, .elastic = 10, .gravitational = -60, .total = -20};
    const BobSample bob{.x = 0, .y = -8};
    overlays.note(WithEnergies(bob, energies));
    overlays.draw(picture1, PivotX(8800), WithEnergies(bob, energies), BarsOnly);

    const EnergyPanel panel = EnergyPanelFor(PixelsToTwips(image().width()));
    const double zeroLine = panel.zeroLine / TwipsPerPixel;
    const QRgb colours[] = {KineticGreen, ElasticPurple, GravityBlue, TotalGrey};
    const double joules[] = {30, 10, -60, -20};
    for (std::size_t i = 0; i < std::size(colours); ++i) {
        SCOPED_TRACE(i);
        const QRect bar = BoundsOf(image(), colours[i]);
        ASSERT_FALSE(bar.isEmpty());
        EXPECT_GT(bar.left(), image().width() / 2);
        EXPECT_NEAR(bar.center().x(), panel.barCentres[i] / TwipsPerPixel, 1);
        EXPECT_NEAR(bar.width(), BarWidthTwips / TwipsPerPixel, 1);
        // The zero line, 2 pixels wide, covers the bar's end there.
        const double pixels = joules[i] / 100 * BarReachTwips / TwipsPerPixel;
        if (joules[i] > 0) {
            EXPECT_NEAR(zeroLine - bar.top(), pixels, 1);
            EXPECT_LE(bar.bottom(), zeroLine);
        } else {
            EXPECT_NEAR(bar.bottom() + 1 - zeroLine, -pixels, 1);
            EXPECT_GE(bar.top(), zeroLine - 1);
        }
        // A caption and a value over each bar.
        const QRect texts(
            bar.left() - 10, static_cast<int>(panel.captionTop / TwipsPerPixel), bar.width() + 20,
            static_cast<int>((panel.zeroLine - BarReachTwips - panel.captionTop) / TwipsPerPixel));
        EXPECT_GT(texts.width() * texts.height() - CountPixels(image(), PendulumYellow, texts), 20);
    }
    EXPECT_EQ(CountPixels(image(), Black,
                          QRect(static_cast<int>(panel.left / TwipsPerPixel) + 1, static_cast<int>(zeroLine),
                                100, 1)),
              100);
}

TEST_F(PendulumOverlaysTest, TheBobStaysOverTheBars)
{
    const Module1::Energies energies{.kinetic = 60, .elastic = 30, .gravitational = -60, .total = -20};
    const EnergyPanel panel = EnergyPanelFor(PixelsToTwips(583));
    // The bob's centre on the kinetic bar.
    const BobSample bob{.x = panel.barCentres[0] / 440 - 10, .y = -(panel.zeroLine - 100) / 440};
    overlays.note(WithEnergies(bob, energies));
    overlays.draw(picture1, PivotX(8800), WithEnergies(bob, energies), BarsOnly);
    const QPointF centre = PixelOf(bob.x, bob.y);
    EXPECT_EQ(image().pixel(centre.toPoint()), BobCyan);
    EXPECT_GT(CountPixels(image(), KineticGreen), 0);
}

struct ArrowCase {
    const char* name;
    double vx, vy, ax, ay;
};

void PrintTo(const ArrowCase& c, std::ostream* os)
{
    *os << c.name;
}

class MotionArrows : public PendulumOverlaysTest, public testing::WithParamInterface<ArrowCase> {
protected:
    // Every pixel of the colour beyond the bob's middle lies within 30° of the direction, and the farthest
    // is as far as the vector's scale says.
    void expectArrow(QRgb colour, double x, double y, double metresPerUnit)
    {
        const QPointF centre = PixelOf(0, -8);
        const double direction = std::atan2(-y, x);
        const double length =
            std::min(std::hypot(x, y) * metresPerUnit, LongestArrowMetres) * 440 / TwipsPerPixel;
        double farthest = 0;
        int pixels = 0;
        for (int py = 0; py < image().height(); ++py) {
            for (int px = 0; px < image().width(); ++px) {
                if (image().pixel(px, py) != colour) {
                    continue;
                }
                ++pixels;
                const double dx = px - centre.x();
                const double dy = py - centre.y();
                const double distance = std::hypot(dx, dy);
                farthest = std::max(farthest, distance);
                if (distance > 3) {
                    const double off = std::remainder(std::atan2(dy, dx) - direction, 2 * std::numbers::pi);
                    EXPECT_LT(std::abs(off), std::numbers::pi / 6) << "pixel " << px << ", " << py;
                }
            }
        }
        EXPECT_GT(pixels, length);
        EXPECT_NEAR(farthest, length, 2);
    }
};

TEST_P(MotionArrows, PointFromTheBobAlongTheVelocityInRedAndTheAccelerationInBlue)
{
    const ArrowCase& c = GetParam();
    const BobSample bob{.x = 0, .y = -8, .vx = c.vx, .vy = c.vy, .ax = c.ax, .ay = c.ay};
    overlays.note(WithEnergies(bob, {}));
    overlays.draw(picture1, PivotX(8800), WithEnergies(bob, {}), ArrowsOnly);
    {
        SCOPED_TRACE("velocity");
        expectArrow(Red, c.vx, c.vy, VelocityArrowMetresPerUnit);
    }
    {
        SCOPED_TRACE("acceleration");
        expectArrow(Blue, c.ax, c.ay, AccelerationArrowMetresPerUnit);
    }
}

INSTANTIATE_TEST_SUITE_P(Vectors, MotionArrows,
                         testing::Values(ArrowCase{"RightAndUp", 5, 0, 0, 10},
                                         ArrowCase{"LeftDownAndRightDown", -3, -3, 4, -2},
                                         ArrowCase{"UpAndLeft", 0, 6, -8, 0},
                                         // Cut to 3 m, 88 pixels.
                                         ArrowCase{"TooLong", 100, 0, 0, -300}),
                         [](const testing::TestParamInfo<ArrowCase>& info) { return info.param.name; });

// How far a pixel's colour is from the view's background.
int FromBackground(QRgb pixel)
{
    return std::abs(qRed(pixel) - qRed(PendulumYellow)) + std::abs(qGreen(pixel) - qGreen(PendulumYellow)) +
           std::abs(qBlue(pixel) - qBlue(PendulumYellow));
}

TEST_F(PendulumOverlaysTest, PathFadesFromTheNewestStepToTheOldest)
{
    // From left to right along y = −3 m, the newest at the right, drawn in chords of 5 refreshes, 1 m each;
    // the bob is elsewhere.
    for (int i = 0; i <= 50; ++i) {
        overlays.note(WithEnergies({.x = -6.0 + 0.2 * i, .y = -3}, {}));
    }
    const BobSample bob{.x = 5, .y = -9};
    overlays.draw(picture1, PivotX(8800), WithEnergies(bob, {}), PathOnly);
    const int row = static_cast<int>(PixelOf(0, -3).y());
    std::vector<int> strength;
    for (int i = 0; i < 10; ++i) {
        strength.push_back(FromBackground(image().pixel(static_cast<int>(PixelOf(-5.5 + i, -3).x()), row)));
    }
    EXPECT_EQ(image().pixel(static_cast<int>(PixelOf(3.5, -3).x()), row), PathTeal);
    for (int i = 1; i < 10; ++i) {
        EXPECT_GT(strength[i], strength[i - 1]) << "step " << i;
    }
    EXPECT_GT(strength[0], 0);
    EXPECT_EQ(FromBackground(image().pixel(static_cast<int>(PixelOf(-6.5, -3).x()), row)), 0);
}

TEST_F(PendulumOverlaysTest, ANewRunForgetsThePath)
{
    for (int i = 0; i <= 10; ++i) {
        overlays.note(WithEnergies({.x = -6.0 + i, .y = -3}, {}));
    }
    overlays.startRun();
    const BobSample bob{.x = 5, .y = -9};
    overlays.note(WithEnergies(bob, {}));
    overlays.draw(picture1, PivotX(8800), WithEnergies(bob, {}), PathOnly);
    EXPECT_TRUE(HasOnlyColours(image(), {PendulumYellow, Black, BobCyan}));
}

// All three at once: the bars and the path under the rope and the bob, the arrows from its middle.
TEST_F(PendulumOverlaysTest, AllChosenDrawEachPart)
{
    for (int i = 0; i <= 10; ++i) {
        overlays.note(WithEnergies({.x = -2.0 + 0.2 * i, .y = -8},
                                   {.kinetic = 20, .gravitational = -70, .total = -50}));
    }
    const BobSample bob{.x = 0, .y = -8, .vx = 4, .ay = 5};
    overlays.draw(picture1, PivotX(8800),
                  WithEnergies(bob, {.kinetic = 20, .gravitational = -70, .total = -50}), AllOn);
    EXPECT_GT(CountPixels(image(), KineticGreen), 0);
    EXPECT_GT(CountPixels(image(), GravityBlue), 0);
    EXPECT_GT(CountPixels(image(), Red), 0);
    EXPECT_GT(CountPixels(image(), Blue), 0);
    // The path's older steps, left of the bob.
    const QRect path(static_cast<int>(PixelOf(-2, -8).x()), static_cast<int>(PixelOf(0, -8).y()), 40, 1);
    EXPECT_EQ(CountPixels(image(), PendulumYellow, path), 0);
    EXPECT_EQ(image().pixel(PixelOf(0, -8).toPoint() + QPoint(-5, 5)), BobCyan);
}

// A run's refreshes drawn one by one, as the window draws them: the path is whole up to the bob between the
// backdrop's redrawings, and with everything switched off again the frame alone is left, pixel for pixel.
TEST_F(PendulumOverlaysTest, RefreshByRefreshThePathReachesTheBobAndLeavesNothingWhenSwitchedOff)
{
    // Along y = −3 m from the left, 0.2 m a refresh: 23 refreshes, three past the backdrop's last redrawing.
    BobSample bob;
    for (int i = 0; i < 23; ++i) {
        bob = {.x = -6.0 + 0.2 * i, .y = -3, .vx = 2, .ay = 3};
        overlays.note(WithEnergies(bob, {.kinetic = 10.0 + i, .gravitational = -50, .total = -40.0 + i}));
        overlays.draw(picture1, PivotX(8800),
                      WithEnergies(bob, {.kinetic = 10.0 + i, .gravitational = -50, .total = -40.0 + i}),
                      AllOn);
    }
    const int row = static_cast<int>(PixelOf(0, -3).y());
    // From the oldest position to the bob's edge, 12 pixels left of its centre.
    const int from = static_cast<int>(PixelOf(-6, -3).x()) + 1;
    const int to = static_cast<int>(PixelOf(bob.x, bob.y).x()) - 14;
    EXPECT_EQ(CountPixels(image(), PendulumYellow, QRect(from, row, to - from, 1)), 0);
    EXPECT_EQ(image().pixel(to, row), PathTeal);

    overlays.draw(picture1, PivotX(8800), WithEnergies(bob, {}), AllOff);
    DrawingSurface plain;
    plain.setTwipsGeometry({2880, 0, 8800, 5000});
    PreparePendulumView(plain);
    DrawPendulumFrame(plain, PivotX(8800), bob.x, bob.y);
    EXPECT_EQ(image(), plain.image());
}

// The bars' figures, in the row under their captions: those of a drawing every ValueRefreshes refreshes,
// and once the run has ended, its last energies.
TEST_F(PendulumOverlaysTest, FiguresChangeEveryTenRefreshesAndSettleOnTheLast)
{
    const EnergyPanel panel = EnergyPanelFor(PixelsToTwips(583));
    const QRect figures(static_cast<int>(panel.left / TwipsPerPixel),
                        static_cast<int>(panel.valueTop / TwipsPerPixel),
                        static_cast<int>((panel.right - panel.left) / TwipsPerPixel),
                        static_cast<int>((panel.zeroLine - BarReachTwips - panel.valueTop) / TwipsPerPixel));
    const auto energiesAt = [](int refresh) {
        return Module1::Energies{
            .kinetic = 10.0 + refresh, .elastic = 1, .gravitational = -50, .total = -39.0 + refresh};
    };
    // The figures of the energies drawn alone, by overlays that kept nothing before.
    const auto figuresOf = [&](const Module1::Energies& energies) {
        PendulumOverlays fresh;
        DrawingSurface alone;
        alone.setTwipsGeometry({2880, 0, 8800, 5000});
        PreparePendulumView(alone);
        fresh.draw(alone, PivotX(8800), WithEnergies({.x = -5, .y = -9}, energies), BarsOnly);
        return alone.image().copy(figures);
    };
    const BobSample bob{.x = -5, .y = -9};
    for (int i = 0; i < 2 * PendulumOverlays::ValueRefreshes + 3; ++i) {
        overlays.note(WithEnergies(bob, energiesAt(i)));
        overlays.draw(picture1, PivotX(8800), WithEnergies(bob, energiesAt(i)), BarsOnly);
        const int shown = i / PendulumOverlays::ValueRefreshes * PendulumOverlays::ValueRefreshes;
        ASSERT_EQ(image().copy(figures), figuresOf(energiesAt(shown))) << "refresh " << i;
    }
    overlays.settle(energiesAt(22));
    overlays.draw(picture1, PivotX(8800), WithEnergies(bob, energiesAt(22)), BarsOnly);
    EXPECT_EQ(image().copy(figures), figuresOf(energiesAt(22)));
}

}  // namespace
