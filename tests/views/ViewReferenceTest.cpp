// The two views through long random runs, held against plain drawings after every refresh: the pendulum
// view, with its overlays coming and going, must show what a new surface drawn from scratch shows over what
// its backdrop holds; the graph, plotted bit by bit and cleared for new ranges, what a new graph given the
// same drawings shows; and the screen, after the surfaces' partial repaints, what a repaint of all of each
// shows. ctest runs these at several pixel ratios too.
#include "DrawingSurface.h"
#include "GraphView.h"
#include "ImageProbe.h"
#include "PendulumOverlays.h"
#include "PendulumView.h"
#include "WaitUntil.h"

#include <QApplication>
#include <QBackingStore>
#include <QPixmap>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace {

// An odd size, smaller than the design's, so that thousands of refreshes stay quick at any ratio.
const TwipRect PendulumGeometry = SurfaceWithInnerPixels(263, 151);
const TwipRect GraphGeometry = SurfaceWithInnerPixels(241, 97);

QImage Rgb32(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

std::string Difference(const QImage& image, const QImage& expected)
{
    if (image.size() != expected.size()) {
        return "sizes differ: " + std::to_string(image.width()) + " x " + std::to_string(image.height()) +
               " against " + std::to_string(expected.width()) + " x " + std::to_string(expected.height());
    }
    int count = 0;
    QPoint first;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != expected.pixel(x, y) && count++ == 0) {
                first = QPoint(x, y);
            }
        }
    }
    char text[160];
    std::snprintf(text, sizeof text, "%d pixels differ, the first at (%d, %d): %08x where %08x belongs",
                  count, first.x(), first.y(), image.pixel(first), expected.pixel(first));
    return text;
}

::testing::AssertionResult Shown(QWidget& window)
{
    window.show();
    if (!WaitUntil([&] { return window.windowHandle()->isExposed(); })) {
        return ::testing::AssertionFailure()
               << "the window was not exposed within " << Patience().count() << " ms";
    }
    return ::testing::AssertionSuccess();
}

// What the screen shows of the surface once its pending repaints, each of what changed, are done, against
// what it shows when all of it is repainted.
::testing::AssertionResult ScreenShowsAllOf(DrawingSurface& surface)
{
    QApplication::processEvents();
    // The surface is a window of its own: all of its backing store.
    const auto* const store = dynamic_cast<const QImage*>(surface.backingStore()->paintDevice());
    if (store == nullptr) {
        return ::testing::AssertionFailure() << "the backing store holds no image";
    }
    const QImage shown = Rgb32(*store);
    const QImage whole = Rgb32(surface.grab().toImage());
    if (shown != whole) {
        return ::testing::AssertionFailure() << "on screen, " << Difference(shown, whole);
    }
    return ::testing::AssertionSuccess();
}

// The plain pendulum frame: where a new surface given the same refresh drew, what it drew, and elsewhere
// what the backdrop holds, or the background. All three in 32-bit RGB.
QImage PlainFrame(const QImage& fresh, const QImage* freshBackdrop, const QImage* backdrop)
{
    QImage expected = fresh.copy();
    const QRgb background = QColor(PendulumBackground).rgb();
    for (int y = 0; y < expected.height(); ++y) {
        auto* const line = reinterpret_cast<QRgb*>(expected.scanLine(y));
        const auto* const freshUnder = freshBackdrop != nullptr
                                           ? reinterpret_cast<const QRgb*>(freshBackdrop->constScanLine(y))
                                           : nullptr;
        const auto* const under =
            backdrop != nullptr ? reinterpret_cast<const QRgb*>(backdrop->constScanLine(y)) : nullptr;
        for (int x = 0; x < expected.width(); ++x) {
            if (line[x] == (freshUnder != nullptr ? freshUnder[x] : background)) {
                line[x] = under != nullptr ? under[x] : background;
            }
        }
    }
    return expected;
}

bool Blank(const QImage& image)
{
    QImage blank(image.size(), image.format());
    blank.fill(PendulumBackground);
    return image == blank;
}

TEST(AgainstPlainDrawing, PendulumViewOverRandomRefreshes)
{
    DrawingSurface picture1;
    picture1.setTwipsGeometry(PendulumGeometry);
    PreparePendulumView(picture1);
    ASSERT_TRUE(Shown(picture1));
    const long pivotX = PivotX(PendulumGeometry.width);
    PendulumOverlays overlays;
    std::mt19937 random(1366);
    std::uniform_real_distribution<double> across(-13, 13);
    std::uniform_real_distribution<double> down(-14, 2);
    std::uniform_real_distribution<double> motion(-30, 30);
    std::uniform_real_distribution<double> joules(-500, 500);
    const auto chance = [&](double probability) { return std::bernoulli_distribution(probability)(random); };
    OverlayChoice choice;
    for (int i = 0; i < 600; ++i) {
        if (chance(0.05)) {
            choice = {.energyBars = chance(0.5), .motionArrows = chance(0.5), .path = chance(0.5)};
        }
        if (chance(0.01)) {
            overlays.startRun();
        }
        // Mostly a swing, now and then a leap anywhere, as when a run starts.
        const BobSample bob{.x = chance(0.1) ? across(random) : 8 * std::sin(i * 0.05),
                            .y = chance(0.1) ? down(random) : -8 * std::cos(i * 0.05) - 1,
                            .vx = motion(random),
                            .vy = motion(random),
                            .ax = motion(random),
                            .ay = motion(random),
                            .energies = {.kinetic = joules(random),
                                         .elastic = joules(random),
                                         .gravitational = joules(random),
                                         .total = joules(random)}};
        overlays.note(bob);
        if (chance(0.02)) {
            overlays.settle(bob.energies);
        }
        PendulumOverlays same = overlays;
        overlays.draw(picture1, pivotX, bob, choice);

        DrawingSurface fresh;
        fresh.setTwipsGeometry(PendulumGeometry);
        PreparePendulumView(fresh);
        same.draw(fresh, pivotX, bob, choice);
        const QImage freshBackdrop = fresh.hasBackdrop() ? Rgb32(fresh.backdrop().image()) : QImage();
        const QImage backdrop = picture1.hasBackdrop() ? Rgb32(picture1.backdrop().image()) : QImage();
        // The backdrop is drawn afresh every few refreshes: then it too must be as if drawn plainly.
        if (!freshBackdrop.isNull() && !Blank(freshBackdrop)) {
            ASSERT_FALSE(backdrop.isNull()) << "refresh " << i;
            ASSERT_TRUE(backdrop == freshBackdrop)
                << "refresh " << i << ", the backdrop " << Difference(backdrop, freshBackdrop);
        }
        const QImage expected =
            PlainFrame(Rgb32(fresh.image()), freshBackdrop.isNull() ? nullptr : &freshBackdrop,
                       backdrop.isNull() ? nullptr : &backdrop);
        const QImage shown = Rgb32(picture1.image());
        ASSERT_TRUE(shown == expected) << "refresh " << i << ": " << Difference(shown, expected);
        ASSERT_TRUE(ScreenShowsAllOf(picture1)) << "refresh " << i;
    }
}

TEST(AgainstPlainDrawing, GraphOverRandomRuns)
{
    DrawingSurface picture2;
    picture2.setTwipsGeometry(GraphGeometry);
    PrepareGraphView(picture2);
    ASSERT_TRUE(Shown(picture2));
    // The graph as a new surface shows it, given only what was drawn since its range was set.
    std::unique_ptr<DrawingSurface> plain;
    const auto both = [&](const std::function<void(DrawingSurface&)>& draw) {
        draw(picture2);
        draw(*plain);
    };
    const auto newRange = [&](int ymax) {
        plain = std::make_unique<DrawingSurface>();
        plain->setTwipsGeometry(GraphGeometry);
        PrepareGraphView(*plain);
        both([=](DrawingSurface& s) { SetScalePict2(s, ymax); });
    };
    std::mt19937 random(768);
    const auto chance = [&](double probability) { return std::bernoulli_distribution(probability)(random); };
    std::normal_distribution<double> step(0, 3);
    const int ranges[] = {5, 10, 20, 50, 100, 200, 500};
    int ymax = 20;
    newRange(ymax);
    double t = 0;
    double v = 0;
    double a = 0;
    for (int i = 0; i < 2500; ++i) {
        if (chance(0.003)) {
            ymax = ranges[std::uniform_int_distribution<std::size_t>(0, std::size(ranges) - 1)(random)];
            newRange(ymax);
        }
        if (chance(0.002)) {
            t = 0;
        }
        // Ten steps a refresh at speeds 2 to 20, as a run plots; sometimes past the graph's end.
        t += 0.002 * std::uniform_int_distribution<int>(1, 10)(random) * 10;
        v += step(random) * ymax / 20;
        a += step(random) * ymax / 20;
        if (chance(0.01)) {
            v = -v * 3;
        }
        both([=](DrawingSurface& s) { PlotSamplePoints(s, t, v, a); });
        if (chance(0.02)) {
            both([=](DrawingSurface& s) { DrawTurningMark(s, t, ymax); });
        }
        const QImage shown = Rgb32(picture2.image());
        const QImage expected = Rgb32(plain->image());
        ASSERT_TRUE(shown == expected) << "refresh " << i << ": " << Difference(shown, expected);
        ASSERT_TRUE(ScreenShowsAllOf(picture2)) << "refresh " << i;
    }
}

}  // namespace
