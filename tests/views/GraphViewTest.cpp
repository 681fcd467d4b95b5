/*
 * Tests the graph view drawn on a DrawingSurface laid out at Picture2's twip geometry. The fixture
 * and each sample case set the geometry, call PrepareGraphView, then SetScalePict2 with a range,
 * and only then plot or mark. Graph runs the axis, rescale, mark and colour-order tests at four
 * ranges. Samples checks where PlotSamplePoints puts each 2 × 2 dot and when it leaves one out.
 * GraphFile saves through SaveGraph into a temporary folder and reads the bitmap back to compare
 * it pixel for pixel.
 */
#include "Colours.h"
#include "GraphView.h"
#include "ImageProbe.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace {

// Picture2 at its design size: 499 × 227 pixels outside, 495 × 223 inside; the middle line is row 111.
constexpr int Width = 495;
constexpr int Height = 223;
// A value of 0 falls at (S − 0) · 223 / 2S = 111.5 pixels down for any range S, which is row 111.
constexpr int MiddleRow = 111;

class Graph : public testing::TestWithParam<int> {
protected:
    Graph()
    {
        // Every test here builds its surface in this order: geometry, then PrepareGraphView, then
        // the scale from the test's parameter.
        picture2.setTwipsGeometry({2880, 5040, 7485, 3400});
        PrepareGraphView(picture2);
        SetScalePict2(picture2, GetParam());
    }

    DrawingSurface picture2;
};

TEST_P(Graph, HasDottedAxesAlongTheMiddleAndTheLeftEdge)
{
    const QImage& image = picture2.image();
    EXPECT_TRUE(HasOnlyColours(image, {White, AxisCyan}));
    const int onTimeAxis = CountPixels(image, AxisCyan, QRect(0, MiddleRow, Width, 1));
    const int onValueAxis = CountPixels(image, AxisCyan, QRect(0, 0, 1, Height));
    // The pixel at column 0 of the middle row lies on both axes, so it is taken off once when it
    // is cyan; the equality then shows there is no cyan anywhere off the two lines.
    EXPECT_EQ(CountPixels(image, AxisCyan),
              onTimeAxis + onValueAxis - (image.pixel(0, MiddleRow) == AxisCyan ? 1 : 0));
    // Dotted: about every other pixel, from one end to the other.
    EXPECT_GT(onTimeAxis, Width / 3);
    EXPECT_LT(onTimeAxis, 2 * Width / 3);
    // Whichever phase the dotting starts in, the first dot is within a pixel of the left edge and
    // the last within one of the right.
    EXPECT_LE(BoundsOf(image.copy(0, MiddleRow, Width, 1), AxisCyan).left(), 1);
    EXPECT_GE(BoundsOf(image.copy(0, MiddleRow, Width, 1), AxisCyan).right(), Width - 2);
    EXPECT_GT(onValueAxis, Height / 3);
    EXPECT_LT(onValueAxis, 2 * Height / 3);
    EXPECT_LE(BoundsOf(image.copy(0, 0, 1, Height), AxisCyan).top(), 1);
    EXPECT_GE(BoundsOf(image.copy(0, 0, 1, Height), AxisCyan).bottom(), Height - 2);
}

TEST_P(Graph, RescalingErasesWhatWasPlotted)
{
    // A velocity dot, an acceleration dot and a mark at t = 5 s, all of which a new scale must
    // clear, leaving only the axes.
    PlotSamplePoints(picture2, 5, 0.5, -0.5);
    DrawTurningMark(picture2, 5, GetParam());
    SetScalePict2(picture2, GetParam() + 1);
    EXPECT_TRUE(HasOnlyColours(picture2.image(), {White, AxisCyan}));
}

TEST_P(Graph, MarksATurnOverTheFullHeightTwoPixelsWide)
{
    // t = 10 s lies at pixel 247.5 across: the mark covers columns 247 and 248.
    DrawTurningMark(picture2, 10, GetParam());
    const QImage& image = picture2.image();
    const QRect mark = BoundsOf(image, Green);
    EXPECT_NEAR(mark.left(), 247, 1);  // the column pair a wide line takes is Qt's choice
    // The mark spans every row from 0 to 222 and no other column.
    EXPECT_EQ(mark, QRect(mark.left(), 0, 2, Height));
    // 2 × 223 = 446 green pixels, so the two columns have no gaps.
    EXPECT_EQ(CountPixels(image, Green), 2 * Height);
}

TEST_P(Graph, DropsMarksBeyondTwentySeconds)
{
    // At 20.5 s the mark would lie at 20.5 · 495 / 20 ≈ 507 pixels, past the right edge; 1e300
    // checks a time far beyond any pixel.
    DrawTurningMark(picture2, 20.5, GetParam());
    DrawTurningMark(picture2, 1e300, GetParam());
    EXPECT_EQ(CountPixels(picture2.image(), Green), 0);
}

TEST_P(Graph, PlotsVelocityBeforeAcceleration)
{
    // Both values are 0, so the two dots fall on the same pixels; the blue one drawn last covers
    // all 4 of the red one.
    PlotSamplePoints(picture2, 4, 0, 0);
    EXPECT_EQ(CountPixels(picture2.image(), Blue), 4);
    EXPECT_EQ(CountPixels(picture2.image(), Red), 0);
}

// A sample and the pixels of its 2 × 2 dots; an empty rectangle for a dot that must not show.
struct SampleCase {
    std::string name;
    int range;
    double t, v, a;
    QRect velocityDot, accelerationDot;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const SampleCase& c, std::ostream* os)
{
    *os << c.name;
}

class Samples : public testing::TestWithParam<SampleCase> {};

TEST_P(Samples, ArePlottedAsTwoPixelDotsOrClipped)
{
    const SampleCase& c = GetParam();
    DrawingSurface picture2;
    picture2.setTwipsGeometry({2880, 5040, 7485, 3400});
    PrepareGraphView(picture2);
    SetScalePict2(picture2, c.range);
    PlotSamplePoints(picture2, c.t, c.v, c.a);
    EXPECT_EQ(BoundsOf(picture2.image(), Red), c.velocityDot);
    EXPECT_EQ(CountPixels(picture2.image(), Red), c.velocityDot.width() * c.velocityDot.height());
    EXPECT_EQ(BoundsOf(picture2.image(), Blue), c.accelerationDot);
    EXPECT_EQ(CountPixels(picture2.image(), Blue), c.accelerationDot.width() * c.accelerationDot.height());
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Across, t seconds lie at t · 495 / 20 pixels; down, a value v at (S − v) · 223 / 2S.
INSTANTIATE_TEST_SUITE_P(Ranges, Samples,
                         testing::Values(
                             // 49.5 across; 66.9 and 195.125 down.
                             SampleCase{"Range10", 10, 2, 4, -7.5, QRect(49, 66, 2, 2), QRect(49, 194, 2, 2)},
                             // 445.5 across; 55.75 and 185.8 down.
                             SampleCase{"Range3", 3, 18, 1.5, -2, QRect(445, 55, 2, 2),
                                        QRect(445, 185, 2, 2)},
                             SampleCase{"ValuesBeyondTheRange", 10, 5, 10.5, -10.5, QRect(), QRect()},
                             SampleCase{"AfterTwentySeconds", 3, 20.5, 1, -1, QRect(), QRect()},
                             SampleCase{"AbsurdValues", 10, 5, 1e300, -1e300, QRect(), QRect()},
                             SampleCase{"NotANumber", 10, NaN, 1, NaN, QRect(), QRect()}),
                         [](const testing::TestParamInfo<SampleCase>& info) { return info.param.name; });

// RescalingErasesWhatWasPlotted rescales to one more than the parameter, so 11, 4, 21 and 2.
INSTANTIATE_TEST_SUITE_P(Ranges, Graph, testing::Values(10, 3, 20, 1));

TEST(GraphFile, HoldsTheGraphAsABitmap)
{
    DrawingSurface picture2;
    picture2.setTwipsGeometry({2880, 5040, 7485, 3400});
    PrepareGraphView(picture2);
    SetScalePict2(picture2, 10);
    PlotSamplePoints(picture2, 3, 2, -2);

    // The folder and the bitmap in it are removed when the test ends.
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("graph.bmp"));
    QString error;
    // Stops the test when saving fails, printing the reason SaveGraph gave, since there would be
    // nothing to read back.
    ASSERT_TRUE(SaveGraph(picture2, path, error)) << error.toStdString();
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    // Turned into 32-bit RGB before the pixel-for-pixel comparison with the picture.
    const QImage saved = reader.read().convertToFormat(QImage::Format_RGB32);
    // The file holds the 495 × 223 inside of the picture, without its border.
    EXPECT_EQ(saved.size(), QSize(Width, Height));
    EXPECT_EQ(saved, picture2.image());
}

}  // namespace
