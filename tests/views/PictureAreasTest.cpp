// The rectangles a line is reported in: every pixel Qt draws for it inside them, and far less than the line's
// bounding rectangle once it is long and slanting, which a repaint would otherwise copy whole.
#include "PictureAreas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRegion>

#include <random>
#include <vector>

namespace {

struct Slant {
    const char* name;
    QPoint from;
    QPoint to;
    int width;
};

void PrintTo(const Slant& slant, std::ostream* os)
{
    *os << slant.name;
}

class LinePiecesOf : public testing::TestWithParam<Slant> {};

TEST_P(LinePiecesOf, HoldEveryPixelDrawn)
{
    const Slant& slant = GetParam();
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QPen pen(Qt::black, slant.width);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.drawLine(slant.from, slant.to);
    }
    QRegion pieces;
    for (const QRect& piece : LinePieces(slant.from, slant.to, slant.width)) {
        pieces += piece;
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != QColor(Qt::white).rgb()) {
                ASSERT_TRUE(pieces.contains(QPoint(x, y))) << "pixel " << x << ", " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, LinePiecesOf,
                         testing::Values(Slant{"Diagonal", {10, 10}, {390, 290}, 1},
                                         Slant{"ShallowWide", {5, 200}, {395, 170}, 2},
                                         Slant{"SteepWide", {200, 3}, {230, 297}, 3},
                                         Slant{"BackwardsUp", {380, 280}, {20, 30}, 2},
                                         Slant{"Short", {50, 50}, {53, 60}, 2},
                                         Slant{"Dot", {70, 70}, {70, 70}, 4}),
                         [](const testing::TestParamInfo<Slant>& info) { return info.param.name; });

// Lines of every slant and length, each way, solid and dotted, as the picture draws them: wiping the pieces
// leaves nothing of any.
TEST(LinePieces, HoldEveryPixelOfLinesOfAnySlant)
{
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QImage blank = image.copy();
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> across(-4, image.width() + 3);
    std::uniform_int_distribution<int> down(-4, image.height() + 3);
    std::uniform_int_distribution<int> widths(1, 6);
    for (int i = 0; i < 4000; ++i) {
        const QPoint from(across(random), down(random));
        // Short lines as often as long ones.
        const int span = 1 << (i % 8);
        const QPoint to =
            i % 2 == 0 ? QPoint(across(random), down(random))
                       : from + QPoint(random() % (2 * span + 1) - span, random() % (2 * span + 1) - span);
        const int width = widths(random);
        QPen pen(Qt::black, width);
        if (i % 5 == 0) {
            pen.setCapStyle(Qt::FlatCap);
            pen.setDashPattern({1, 1});
        } else {
            pen.setCapStyle(Qt::SquareCap);
        }
        QPainter painter(&image);
        painter.setPen(pen);
        painter.drawLine(from, to);
        for (const QRect& piece : LinePieces(from, to, width)) {
            painter.fillRect(piece, Qt::white);
        }
        painter.end();
        ASSERT_EQ(image, blank) << "line " << i << " from " << from.x() << ", " << from.y() << " to "
                                << to.x() << ", " << to.y() << ", " << width << " wide";
    }
}

TEST(LinePieces, OfALongSlantCoverAFractionOfItsBoundingRectangle)
{
    const QPoint from(0, 0);
    const QPoint to(300, 300);
    long long covered = 0;
    for (const QRect& piece : LinePieces(from, to, 2)) {
        covered += 1LL * piece.width() * piece.height();
    }
    EXPECT_LT(covered, 300LL * 300 / 5);
}

// Two pictures alike but for a few pixels: each band holds its differences from the leftmost to the
// rightmost, at the area's very edges too, and a band without any is left out.
TEST(DifferingBands, SpanEachBandsDifferencesAndNoMore)
{
    QImage one(64, 40, QImage::Format_RGB32);
    one.fill(Qt::white);
    QImage other = one.copy();
    const QRect area(4, 0, 56, 40);
    for (const QPoint& pixel :
         {QPoint(4, 1), QPoint(30, 6), QPoint(59, 20), QPoint(40, 23), QPoint(41, 39)}) {
        other.setPixel(pixel, qRgb(1, 2, 3));
    }
    // Outside the area: never looked at.
    other.setPixel(2, 30, qRgb(1, 2, 3));
    const auto bands = DifferingBands(one, other, area, 8);
    const std::vector<QRect> found(bands.begin(), bands.end());
    const std::vector<QRect> expected{QRect(QPoint(4, 0), QPoint(30, 7)),
                                      QRect(QPoint(40, 16), QPoint(59, 23)),
                                      QRect(QPoint(41, 32), QPoint(41, 39))};
    EXPECT_EQ(found, expected);
}

}  // namespace
