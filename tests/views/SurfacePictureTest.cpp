// The picture alone, with no widget and no Qt application: what each drawing leaves in the pixels, and what
// it reports for repainting.
#include "Colours.h"
#include "ImageProbe.h"
#include "SurfacePicture.h"

#include <QRectF>
#include <QRegion>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

namespace {

// A white picture of 100 × 50 pixels whose scale counts in pixels.
class PixelScaled : public testing::Test {
protected:
    PixelScaled()
    {
        picture.fit(QSize(100, 50), 1);
        picture.setScale(0, 0, 100, 50);
    }

    SurfacePicture picture;
};

TEST_F(PixelScaled, DrawsDotsAsWideAsTheDrawWidth)
{
    picture.setDrawWidth(2);
    picture.point(20.3, 30.3, Red);
    EXPECT_EQ(BoundsOf(picture.image(), Red), QRect(19, 29, 2, 2));
    EXPECT_EQ(CountPixels(picture.image(), Red), 4);
}

// The pixels whose centres lie inside, whichever corners are given first.
TEST_F(PixelScaled, FillsBoxesBetweenTheirCorners)
{
    picture.box(40.2, 30.4, 10.4, 20.6, Red);
    EXPECT_EQ(BoundsOf(picture.image(), Red), QRect(10, 21, 30, 9));
    EXPECT_EQ(CountPixels(picture.image(), Red), 270);
    picture.box(60, 10, 60.4, 20, Blue);
    EXPECT_EQ(CountPixels(picture.image(), Blue), 0);
}

TEST_F(PixelScaled, DrawsSolidLinesFromEndToEnd)
{
    picture.line(10.5, 20.5, 40.5, 20.5, Red);
    EXPECT_EQ(BoundsOf(picture.image(), Red), QRect(10, 20, 31, 1));
    EXPECT_EQ(CountPixels(picture.image(), Red), 31);
}

TEST_F(PixelScaled, DrawsWideLinesOverTheSamePixelsAsDotsAtTheirEnds)
{
    picture.setDrawWidth(2);
    picture.line(10.3, 5.3, 10.3, 40.3, Red);
    picture.point(10.3, 5.3, Blue);
    picture.point(10.3, 40.3, Blue);
    const QRect blue = BoundsOf(picture.image(), Blue);
    const QRect red = BoundsOf(picture.image(), Red);
    EXPECT_EQ(blue, QRect(9, 4, 2, 37));
    EXPECT_EQ(red, QRect(9, 6, 2, 33));
    EXPECT_EQ(CountPixels(picture.image(), Red), 66);
}

TEST_F(PixelScaled, DrawsDottedLinesWithGaps)
{
    picture.setDrawStyle(DrawStyle::Dotted);
    picture.line(0, 30.5, 100, 30.5, Red);
    const QImage& image = picture.image();
    EXPECT_EQ(CountPixels(image, Red), CountPixels(image, Red, QRect(0, 30, 100, 1)));
    EXPECT_EQ(CountPixels(image, Red), 50);
    for (int x = 1; x < 100; ++x) {
        EXPECT_FALSE(image.pixel(x - 1, 30) == Red && image.pixel(x, 30) == Red) << "at x = " << x;
    }
}

TEST_F(PixelScaled, ClearKeepsScaleDrawWidthAndStyle)
{
    picture.setScale(0, 10, 20, -10);
    picture.setDrawWidth(2);
    picture.setDrawStyle(DrawStyle::Dotted);
    picture.point(10, 5, Red);
    picture.clear();
    EXPECT_TRUE(HasOnlyColours(picture.image(), {White}));

    picture.point(10, 5, Red);
    EXPECT_EQ(BoundsOf(picture.image(), Red), QRect(49, 12, 2, 2));
    picture.line(0, -5, 20, -5, Blue);
    // Dotted at width 2: two pixels drawn, two left out.
    EXPECT_EQ(BoundsOf(picture.image(), Blue), QRect(0, 37, 98, 2));
    EXPECT_EQ(CountPixels(picture.image(), Blue), 100);
}

TEST_F(PixelScaled, OutlinesCirclesInBlackAndFillsThemWithTheFillColour)
{
    picture.setFillColor(QColor(BobCyan));
    picture.circle(50.5, 25.5, 10);
    const QImage& image = picture.image();
    EXPECT_EQ(image.pixel(50, 25), BobCyan);
    const QRect outline = BoundsOf(image, Black);
    // Qt's rasterization may place the outermost pixels one either way.
    EXPECT_NEAR(outline.left(), 40, 1);
    EXPECT_NEAR(outline.right(), 60, 1);
    EXPECT_NEAR(outline.top(), 15, 1);
    EXPECT_NEAR(outline.bottom(), 35, 1);
    EXPECT_TRUE(BoundsOf(image, BobCyan).adjusted(-1, -1, 1, 1) == outline);
    EXPECT_TRUE(HasOnlyColours(image, {White, Black, BobCyan}));

    // Without a fill colour the circle is hollow and its outline stays black, where it was.
    picture.clear();
    picture.setFillColor(QColor());
    picture.circle(50.5, 25.5, 10);
    EXPECT_EQ(picture.image().pixel(50, 25), White);
    EXPECT_EQ(BoundsOf(picture.image(), Black), outline);
    EXPECT_TRUE(HasOnlyColours(picture.image(), {White, Black}));
}

// A drawing asked of a picture, and the pixels of one colour it must leave in the 100 × 50 picture.
struct FarDrawing {
    std::string name;
    std::function<void(SurfacePicture&)> draw;
    QRgb colour;
    QRect expectedBounds;
    int expectedCount;
};

void PrintTo(const FarDrawing& c, std::ostream* os)
{
    *os << c.name;
}

class FarAway : public PixelScaled, public testing::WithParamInterface<FarDrawing> {};

TEST_P(FarAway, IsClippedToTheVisiblePart)
{
    picture.setFillColor(QColor(Blue));
    GetParam().draw(picture);
    EXPECT_EQ(BoundsOf(picture.image(), GetParam().colour), GetParam().expectedBounds);
    EXPECT_EQ(CountPixels(picture.image(), GetParam().colour), GetParam().expectedCount);
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Drawings, FarAway,
    testing::Values(
        FarDrawing{"LineToFarRight", [](SurfacePicture& s) { s.line(50.5, 25.5, 1e300, 25.5, Red); }, Red,
                   QRect(50, 25, 50, 1), 50},
        FarDrawing{"LineFromFarAboveToFarBelow",
                   [](SurfacePicture& s) { s.line(7.5, -1e300, 7.5, 1e300, Red); }, Red, QRect(7, 0, 1, 50),
                   50},
        FarDrawing{"LineWhollyOutside", [](SurfacePicture& s) { s.line(1e300, 1e300, -1e300, 1e300, Red); },
                   Red, QRect(), 0},
        FarDrawing{"LineWithoutANumber", [](SurfacePicture& s) { s.line(NaN, 5, 20, 5, Red); }, Red, QRect(),
                   0},
        FarDrawing{"LineToInfinity", [](SurfacePicture& s) { s.line(5, 5, Inf, 5, Red); }, Red, QRect(), 0},
        FarDrawing{"PointFarAway", [](SurfacePicture& s) { s.point(-1e300, 1e300, Red); }, Red, QRect(), 0},
        FarDrawing{"PointWithoutANumber", [](SurfacePicture& s) { s.point(5, NaN, Red); }, Red, QRect(), 0},
        FarDrawing{"BoxToFarBelow", [](SurfacePicture& s) { s.box(10, 40, 20, 1e300, Red); }, Red,
                   QRect(10, 40, 10, 10), 100},
        FarDrawing{"BoxAroundEverything", [](SurfacePicture& s) { s.box(-Inf, -1e300, 1e300, Inf, Red); },
                   Red, QRect(0, 0, 100, 50), 5000},
        FarDrawing{"BoxWithoutANumber", [](SurfacePicture& s) { s.box(10, 10, NaN, 20, Red); }, Red, QRect(),
                   0},
        FarDrawing{"CircleFarAway", [](SurfacePicture& s) { s.circle(1e300, 1e300, 10); }, Blue, QRect(), 0},
        FarDrawing{"CircleAroundEverything", [](SurfacePicture& s) { s.circle(50, 25, 1e300); }, Blue,
                   QRect(0, 0, 100, 50), 5000},
        FarDrawing{"CircleEdgeFarAcross", [](SurfacePicture& s) { s.circle(50.5, 1e9 + 20.5, 1e9); }, Black,
                   QRect(0, 20, 100, 1), 100}),
    [](const testing::TestParamInfo<FarDrawing>& info) { return info.param.name; });

// A change to a 100 × 50 picture whose scale counts in logical pixels, after what sets it up.
struct Change {
    std::string name;
    std::function<void(SurfacePicture&)> setUp;
    std::function<void(SurfacePicture&)> change;
    // How far, in logical pixels, what is reported may reach beyond the pixels that changed: a pen's width
    // and a pixel for rounding.
    int slack;
};

void PrintTo(const Change& c, std::ostream* os)
{
    *os << c.name;
}

class Changes : public testing::TestWithParam<std::tuple<Change, double>> {};

// Whatever is not reported keeps its old pixels on screen; what is reported needlessly costs a copy each
// frame.
TEST_P(Changes, AreReportedWhereverPixelsChangedAndLittleBeyond)
{
    const auto& [c, ratio] = GetParam();
    SurfacePicture picture;
    picture.fit(QSize(100, 50), ratio);
    picture.setScale(0, 0, 100, 50);
    c.setUp(picture);
    picture.takeChanged();
    const QImage before = picture.image().copy();
    c.change(picture);
    const QRegion reported = picture.takeChanged();

    const QImage& after = picture.image();
    ASSERT_EQ(after.size(), before.size());
    QRect changed;
    int unreported = 0;
    QPoint firstUnreported;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) == before.pixel(x, y)) {
                continue;
            }
            // The logical pixels that this device pixel lies on.
            const QRect logical = QRectF(x / ratio, y / ratio, 1 / ratio, 1 / ratio).toAlignedRect();
            changed |= logical;
            if (!QRegion(logical).subtracted(reported).isEmpty() && unreported++ == 0) {
                firstUnreported = QPoint(x, y);
            }
        }
    }
    EXPECT_EQ(unreported, 0) << "first at device pixel (" << firstUnreported.x() << ", "
                             << firstUnreported.y() << ")";
    ASSERT_FALSE(changed.isEmpty()) << "the change drew nothing";
    const QRect reach = changed.adjusted(-c.slack, -c.slack, c.slack, c.slack);
    EXPECT_TRUE(reach.contains(reported.boundingRect()))
        << "reported " << reported.boundingRect().x() << ", " << reported.boundingRect().y() << " "
        << reported.boundingRect().width() << " x " << reported.boundingRect().height();
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, Changes,
    testing::Combine(
        testing::Values(Change{"WideLine", [](SurfacePicture& p) { p.setDrawWidth(3); },
                               [](SurfacePicture& p) { p.line(10.3, 5.3, 60.7, 40.2, Red); }, 4},
                        Change{"WideLineOutOfTheSide", [](SurfacePicture& p) { p.setDrawWidth(3); },
                               [](SurfacePicture& p) { p.line(60, 10, 200, 40, Red); }, 4},
                        Change{"DottedLine",
                               [](SurfacePicture& p) {
                                   p.setDrawWidth(2);
                                   p.setDrawStyle(DrawStyle::Dotted);
                               },
                               [](SurfacePicture& p) { p.line(0, 25, 100, 25, Red); }, 3},
                        Change{"FilledCircle",
                               [](SurfacePicture& p) {
                                   p.setDrawWidth(2);
                                   p.setFillColor(QColor(Blue));
                               },
                               [](SurfacePicture& p) { p.circle(50.5, 25.5, 10); }, 3},
                        Change{"Box", [](SurfacePicture&) {},
                               [](SurfacePicture& p) { p.box(20.3, 10.6, 70.2, 33.3, Red); }, 1},
                        Change{"Dot", [](SurfacePicture&) {},
                               [](SurfacePicture& p) { p.point(20.5, 30.5, Red); }, 1},
                        Change{"WideDotOnTheCorner", [](SurfacePicture& p) { p.setDrawWidth(4); },
                               [](SurfacePicture& p) { p.point(99.9, 0.2, Red); }, 5},
                        Change{"ClearOfWhatWasDrawn",
                               [](SurfacePicture& p) {
                                   p.setDrawWidth(2);
                                   p.line(10, 10, 40, 30, Red);
                                   p.circle(70, 20, 8);
                               },
                               [](SurfacePicture& p) { p.clear(); }, 3},
                        Change{"ThinSlantAcross", [](SurfacePicture&) {},
                               [](SurfacePicture& p) { p.line(0.4, 49.6, 99.6, 0.3, Red); }, 2},
                        Change{"SteepSlantDown", [](SurfacePicture& p) { p.setDrawWidth(2); },
                               [](SurfacePicture& p) { p.line(40.2, -3, 47.7, 53, Red); }, 3},
                        Change{"ClearOfMoreDrawingsThanItKeepsAreasFor",
                               [](SurfacePicture& p) {
                                   p.setDrawWidth(2);
                                   for (int i = 0; i < 40; ++i) {
                                       p.line(2.5 * i, (i * 37) % 50, 2.5 * i + 3, (i * 23) % 50, Red);
                                   }
                               },
                               [](SurfacePicture& p) { p.clear(); }, 3},
                        Change{"NewBackground", [](SurfacePicture& p) { p.point(50, 25, Red); },
                               [](SurfacePicture& p) { p.setBackgroundColor(QColor(PendulumYellow)); }, 0}),
        testing::Values(1.0, 2.0, 1.5)),
    [](const testing::TestParamInfo<std::tuple<Change, double>>& info) {
        const double ratio = std::get<1>(info.param);
        return std::get<0>(info.param).name + "AtRatio" + std::to_string(static_cast<int>(ratio)) +
               (ratio != static_cast<int>(ratio) ? "AndAHalf" : "");
    });

// The picture carried to another pixel ratio or pixel format, as when its window moves to another screen or
// first paints into its backing store.
struct Refit {
    std::string name;
    double fromRatio;
    double toRatio;
    std::optional<QImage::Format> format;
};

void PrintTo(const Refit& c, std::ostream* os)
{
    *os << c.name;
}

class Refits : public testing::TestWithParam<Refit> {};

TEST_P(Refits, KeepWhatWasDrawnInPlaceAndLeaveNoneOfItToAClear)
{
    const Refit& c = GetParam();
    SurfacePicture picture;
    picture.fit(QSize(100, 50), c.fromRatio);
    picture.setScale(0, 0, 100, 50);
    picture.point(40.5, 20.5, Red);
    picture.line(10.5, 30.5, 20.5, 30.5, Blue);

    picture.fit(QSize(100, 50), c.toRatio, c.format);
    const int r = static_cast<int>(c.toRatio);
    EXPECT_EQ(picture.image().devicePixelRatio(), c.toRatio);
    EXPECT_EQ(picture.image().size(), QSize(100 * r, 50 * r));
    if (c.format) {
        EXPECT_EQ(picture.image().format(), *c.format);
    }
    EXPECT_EQ(BoundsOf(picture.image(), Red), QRect(40 * r, 20 * r, r, r));
    EXPECT_EQ(BoundsOf(picture.image(), Blue), QRect(10 * r, 30 * r, 11 * r, r));

    picture.clear();
    EXPECT_TRUE(HasOnlyColours(picture.image(), {White}));
}

INSTANTIATE_TEST_SUITE_P(Screens, Refits,
                         testing::Values(Refit{"OntoADenserScreen", 1, 2, std::nullopt},
                                         Refit{"OntoAPlainerScreen", 2, 1, std::nullopt},
                                         Refit{"IntoAnotherFormat", 1, 1,
                                               QImage::Format_ARGB32_Premultiplied}),
                         [](const testing::TestParamInfo<Refit>& info) { return info.param.name; });

// A batch's painter follows the picture when it is resized while the batch lives.
TEST(Batch, DrawsOnThePictureAsResizedWithinIt)
{
    SurfacePicture picture;
    picture.fit(QSize(100, 50), 1);
    {
        const SurfacePicture::Batch batch(picture);
        // Twips, 15 to the pixel: pixel (10, 10), and then (90, 60), which only the larger picture has.
        picture.point(157.5, 157.5, Red);
        picture.fit(QSize(150, 80), 1);
        picture.point(1357.5, 907.5, Blue);
    }
    EXPECT_EQ(BoundsOf(picture.image(), Red), QRect(10, 10, 1, 1));
    EXPECT_EQ(BoundsOf(picture.image(), Blue), QRect(90, 60, 1, 1));
    EXPECT_TRUE(HasOnlyColours(picture.image(), {White, Red, Blue}));
}

// A picture over a backdrop at a pixel ratio: what a clear and a restore give back, and what they report.
class Backdrops : public testing::TestWithParam<double> {
protected:
    Backdrops()
    {
        for (SurfacePicture* each : {&backdrop, &picture}) {
            each->fit(QSize(100, 50), GetParam());
            each->setScale(0, 0, 100, 50);
            each->setBackgroundColor(QColor(PendulumYellow));
        }
        picture.setBackdrop(&backdrop);
        backdrop.box(10.2, 5.7, 60.4, 30.1, Red);
        backdrop.point(80.5, 40.5, Blue);
    }

    SurfacePicture backdrop;
    SurfacePicture picture;
};

// What the backdrop changed, brought in, makes the picture its copy; of it, every pixel that was not yet as
// the backdrop has it is reported, and nothing else.
TEST_P(Backdrops, RestoringWhatTheBackdropChangedCopiesItExactly)
{
    // Some of the backdrop's change already stands in the picture.
    picture.box(10.2, 5.7, 40, 30.1, Red);
    picture.takeChanged();
    const QImage before = picture.image().copy();
    picture.restoreFromBackdrop(backdrop.takeChanged());
    EXPECT_EQ(picture.image(), backdrop.image());
    const QRegion reported = picture.takeChanged();
    const double ratio = GetParam();
    QRegion differing;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != picture.image().pixel(x, y)) {
                differing += QRectF(x / ratio, y / ratio, 1 / ratio, 1 / ratio).toAlignedRect();
            }
        }
    }
    EXPECT_TRUE(differing.subtracted(reported).isEmpty());
    // The part of the red box the picture had already.
    EXPECT_FALSE(reported.intersects(QRect(12, 8, 24, 20)));
}

// A clear wipes the frame's drawings down to the backdrop, not to the background colour.
TEST_P(Backdrops, AClearGivesBackTheBackdropUnderTheFrame)
{
    picture.restoreFromBackdrop(backdrop.takeChanged());
    picture.setDrawWidth(3);
    picture.line(0, 0, 100, 50, Black);
    picture.circle(70, 20, 15);
    ASSERT_NE(picture.image(), backdrop.image());
    picture.clear();
    EXPECT_EQ(picture.image(), backdrop.image());
}

// A backdrop of another size has nothing to give: the clear wipes to the background colour, as without one.
TEST_P(Backdrops, OneOfAnotherSizeLeavesTheBackgroundColour)
{
    backdrop.fit(QSize(60, 50), GetParam());
    picture.line(0, 0, 100, 50, Black);
    picture.clear();
    EXPECT_TRUE(HasOnlyColours(picture.image(), {PendulumYellow}));
}

INSTANTIATE_TEST_SUITE_P(Ratios, Backdrops, testing::Values(1.0, 1.5, 2.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return "AtRatio" + std::to_string(static_cast<int>(info.param * 10));
                         });

}  // namespace
