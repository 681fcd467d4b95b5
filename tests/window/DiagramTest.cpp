#include "Diagram.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPoint>
#include <optional>

namespace {

bool IsDark(QColor colour)
{
    return colour.lightness() < 100;
}

bool IsBlack(QColor colour)
{
    return colour.red() < 40 && colour.green() < 40 && colour.blue() < 40;
}

bool IsLightCyan(QColor colour)
{
    // Clearly tinted: a light grey from a letter's smoothed edge has as much red as green and blue.
    return colour.red() >= 128 && colour.green() >= 230 && colour.blue() >= 230 &&
           colour.green() - colour.red() >= 30 && colour.blue() - colour.red() >= 30;
}

// The first row from the top that is dark across the middle three quarters of the image.
std::optional<int> FindCeilingRow(const QImage& image)
{
    for (int y = 0; y < image.height() / 4; ++y) {
        bool darkAcross = true;
        for (int x = image.width() / 8; x < image.width() * 7 / 8; ++x) {
            darkAcross = darkAcross && IsDark(image.pixelColor(x, y));
        }
        if (darkAcross) {
            return y;
        }
    }
    return std::nullopt;
}

// The centre of the first all-black square of the given side, scanning from the bottom up.
std::optional<QPoint> FindBlackSquare(const QImage& image, int side)
{
    for (int top = image.height() - side; top >= 0; --top) {
        for (int left = 0; left + side <= image.width(); ++left) {
            bool allBlack = true;
            for (int y = top; y < top + side; ++y) {
                for (int x = left; x < left + side; ++x) {
                    allBlack = allBlack && IsBlack(image.pixelColor(x, y));
                }
            }
            if (allBlack) {
                return QPoint(left + side / 2, top + side / 2);
            }
        }
    }
    return std::nullopt;
}

class DiagramTest : public testing::Test {
protected:
    const QImage diagram = DrawDiagram();
};

TEST_F(DiagramTest, Is173By158Pixels)
{
    EXPECT_EQ(diagram.width(), 173);
    EXPECT_EQ(diagram.height(), 158);
}

TEST_F(DiagramTest, HasALightBackground)
{
    EXPECT_GE(QColor(diagram.pixel(0, diagram.height() - 1)).lightness(), 240);
    EXPECT_GE(QColor(diagram.pixel(2, diagram.height() / 2)).lightness(), 240);
}

TEST_F(DiagramTest, HasACeilingBarAcrossTheTop)
{
    const std::optional<int> ceilingRow = FindCeilingRow(diagram);
    ASSERT_TRUE(ceilingRow.has_value());
    EXPECT_LT(*ceilingRow, 20);
}

// The bob hangs to the lower right of the ceiling's middle, and the light cyan wedge lies between the
// vertical through that middle and the rope to the bob.
TEST_F(DiagramTest, TintsTheAngleBetweenVerticalAndRope)
{
    const std::optional<QPoint> bob = FindBlackSquare(diagram, 6);
    ASSERT_TRUE(bob.has_value());
    const double middle = diagram.width() / 2.0;
    EXPECT_GT(bob->x(), middle + 20);
    EXPECT_GT(bob->y(), diagram.height() / 2);

    int cyanPixels = 0;
    for (int y = 0; y < diagram.height(); ++y) {
        for (int x = 0; x < diagram.width(); ++x) {
            if (!IsLightCyan(diagram.pixelColor(x, y))) {
                continue;
            }
            ++cyanPixels;
            const double right = x + 0.5 - middle;
            EXPECT_GT(right, 0) << "at " << x << ", " << y;
            // Right of the vertical, and not beyond the line from the top middle to the bob.
            const double ropeRightAtRow = (bob->x() + 0.5 - middle) * (y + 0.5) / (bob->y() + 0.5);
            EXPECT_LT(right, ropeRightAtRow + 2) << "at " << x << ", " << y;
        }
    }
    EXPECT_GT(cyanPixels, 200);
}

}  // namespace
