// The widget: its place in twips, its picture's size and scale, what it shows on screen and with the focus.
#include "ActiveWindow.h"
#include "Colours.h"
#include "DrawingSurface.h"
#include "FileProbe.h"
#include "ImageProbe.h"
#include "SavedFile.h"
#include "WaitUntil.h"

#include <QApplication>
#include <QBackingStore>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QRgb Magenta = qRgb(255, 0, 255);

// A white surface whose inner area is 100 × 50 pixels and whose scale counts in pixels.
class PixelScaled : public testing::Test {
protected:
    PixelScaled()
    {
        surface.setTwipsGeometry(SurfaceWithInnerPixels(100, 50));
        surface.setScale(0, 0, 100, 50);
    }

    DrawingSurface surface;
};

TEST(SurfaceGeometry, KeepsTheTwipsAndSitsOnTheNearestPixels)
{
    DrawingSurface surface;
    const TwipRect geometry{2880, 5040, 7485, 3400};
    surface.setTwipsGeometry(geometry);
    EXPECT_EQ(surface.twipsGeometry(), geometry);
    EXPECT_EQ(surface.geometry(), QRect(192, 336, 499, 227));
    EXPECT_EQ(surface.contentsRect(), QRect(2, 2, 495, 223));
    EXPECT_EQ(surface.image().size(), QSize(495, 223));
}

TEST(SurfaceGeometry, PlacesChildrenRelativeToTheInnerArea)
{
    DrawingSurface surface;
    surface.setTwipsGeometry({2880, 0, 8800, 5000});
    QWidget speedFrame;
    surface.placeChildTwips(&speedFrame, {120, 4320, 4335, 615});
    EXPECT_EQ(speedFrame.parentWidget(), &surface);
    EXPECT_EQ(speedFrame.geometry(), QRect(10, 290, 289, 41));

    DrawingSurface inner(&surface);
    inner.setTwipsGeometry({150, 300, 1500, 750});
    EXPECT_EQ(inner.geometry(), QRect(12, 22, 100, 50));
}

TEST(SurfaceScale, CountsTwipsFromTheInnerTopLeftByDefault)
{
    DrawingSurface surface;
    surface.setTwipsGeometry(SurfaceWithInnerPixels(100, 50));
    surface.point(150, 300, Red);
    EXPECT_EQ(BoundsOf(surface.image(), Red), QRect(10, 20, 1, 1));
}

TEST(SurfaceScale, MapsTheGivenCornersOntoTheInnerArea)
{
    DrawingSurface surface;
    surface.setTwipsGeometry(SurfaceWithInnerPixels(100, 50));
    surface.setScale(0, 10, 100, 0);
    surface.point(25, 2, Red);  // y upwards: 2 of 10 above the bottom edge lies at row 40
    surface.point(0, 10, Blue);
    EXPECT_EQ(BoundsOf(surface.image(), Red), QRect(25, 40, 1, 1));
    EXPECT_EQ(BoundsOf(surface.image(), Blue), QRect(0, 0, 1, 1));
}

TEST_F(PixelScaled, ResizingKeepsWhatWasDrawnAtTheTopLeft)
{
    surface.point(90.5, 40.5, Red);
    surface.point(10.5, 10.5, Blue);
    surface.setTwipsGeometry(SurfaceWithInnerPixels(150, 80));
    EXPECT_EQ(surface.image().size(), QSize(150, 80));
    EXPECT_EQ(BoundsOf(surface.image(), Red), QRect(90, 40, 1, 1));
    EXPECT_EQ(CountPixels(surface.image(), White), 150 * 80 - 2);

    surface.setTwipsGeometry(SurfaceWithInnerPixels(60, 30));
    EXPECT_EQ(surface.image().size(), QSize(60, 30));
    EXPECT_EQ(BoundsOf(surface.image(), Blue), QRect(10, 10, 1, 1));
    EXPECT_EQ(CountPixels(surface.image(), Red), 0);
}

TEST_F(PixelScaled, ShowsItsPictureInsideTheBorderWithChildrenOverIt)
{
    surface.line(0, 0.5, 100, 0.5, Red);
    surface.point(99.5, 49.5, Blue);
    QWidget child;
    child.setAutoFillBackground(true);
    QPalette palette = child.palette();
    palette.setColor(QPalette::Window, QColor(Magenta));
    child.setPalette(palette);
    surface.placeChildTwips(&child, {750, 450, 300, 150});
    surface.show();

    const QImage onScreen = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(onScreen.size(), QSize(104, 54));
    EXPECT_EQ(BoundsOf(onScreen, Red), QRect(2, 2, 100, 1));
    EXPECT_EQ(BoundsOf(onScreen, Blue), QRect(101, 51, 1, 1));
    EXPECT_EQ(BoundsOf(onScreen, Magenta), QRect(52, 32, 20, 10));
    EXPECT_EQ(CountPixels(surface.image(), Magenta), 0);

    const QTemporaryDir folder;
    QString error;
    ASSERT_TRUE(SaveImage(surface.image(), folder.filePath("picture.bmp"), "bmp", error))
        << error.toStdString();
    EXPECT_EQ(CountPixels(ReadBmp(folder.filePath("picture.bmp")), Magenta), 0);
}

// What the screen shows of the widget, once every pending repaint is done.
QImage OnScreen(QWidget& widget)
{
    QApplication::processEvents();
    return widget.screen()
        ->grabWindow(widget.winId(), 0, 0, widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TEST_F(PixelScaled, ShowsTheFocusOnItsBorderButNeverInThePicture)
{
    surface.setFocusPolicy(Qt::StrongFocus);
    surface.line(0, 0.5, 100, 0.5, Red);
    surface.point(99.5, 49.5, Blue);
    ASSERT_TRUE(Activate(surface));
    // A window that is activated gives the focus to its first control, here the surface itself.
    surface.clearFocus();
    const QTemporaryDir folder;
    QString error;

    const QImage unfocused = OnScreen(surface);
    ASSERT_TRUE(SaveImage(surface.image(), folder.filePath("unfocused.bmp"), "bmp", error))
        << error.toStdString();
    surface.setFocus();
    ASSERT_TRUE(surface.hasFocus());
    const QImage focused = OnScreen(surface);
    ASSERT_TRUE(SaveImage(surface.image(), folder.filePath("focused.bmp"), "bmp", error))
        << error.toStdString();
    surface.clearFocus();
    const QImage unfocusedAgain = OnScreen(surface);

    const QRgb highlight = surface.palette().color(QPalette::Highlight).rgb();
    const QRect inner = surface.contentsRect();
    ASSERT_EQ(focused.size(), QSize(104, 54));
    EXPECT_EQ(CountPixels(unfocused, highlight), 0);
    // The whole border turns to the highlight colour, and the picture inside stays as it was.
    EXPECT_EQ(CountPixels(focused, highlight), 104 * 54 - 100 * 50);
    EXPECT_EQ(focused.copy(inner), unfocused.copy(inner));
    EXPECT_EQ(unfocusedAgain, unfocused);
    EXPECT_EQ(surface.image().size(), QSize(100, 50));
    EXPECT_EQ(Snapshot(folder.path())["focused.bmp"], Snapshot(folder.path())["unfocused.bmp"]);
}

// Every repaint copies the picture into the window's backing store: as plain memory only when both are in the
// same format. On an X server the backing store's format is not the one the surface starts with, before the
// window exists; it is known once the window has painted, and the next drawing takes it on.
// The smallest rectangle holding every pixel that is not white.
QRect InkOf(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != White) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

struct TextPlace {
    const char* name;
    QPoint anchorPoint;
    Qt::Alignment anchor;
    // Which of the ink's sides must lie on which side of the anchor, within a pixel.
    std::function<void(const QRect& ink, const QPoint& at)> check;
};

// The text lies on the side of the point its anchor names, about TextPixels high.
TEST_F(PixelScaled, PlacesTextByItsAnchor)
{
    const TextPlace places[] = {
        {"TopRight",
         {60, 10},
         Qt::AlignRight | Qt::AlignTop,
         [](const QRect& ink, const QPoint& at) {
             EXPECT_LE(ink.right(), at.x() + 1);
             EXPECT_GE(ink.top(), at.y() - 1);
         }},
        {"Middle",
         {50, 25},
         Qt::AlignHCenter | Qt::AlignVCenter,
         [](const QRect& ink, const QPoint& at) {
             EXPECT_NEAR(ink.center().x(), at.x(), 3);
             EXPECT_NEAR(ink.center().y(), at.y(), 3);
         }},
        {"BottomLeft",
         {10, 45},
         Qt::AlignLeft | Qt::AlignBottom,
         [](const QRect& ink, const QPoint& at) {
             EXPECT_GE(ink.left(), at.x() - 1);
             EXPECT_LE(ink.bottom(), at.y() + 1);
         }},
    };
    for (const TextPlace& place : places) {
        SCOPED_TRACE(place.name);
        surface.clear();
        surface.text(place.anchorPoint.x(), place.anchorPoint.y(), QStringLiteral("Energy"), Qt::black,
                     place.anchor);
        const QRect ink = InkOf(surface.image());
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GT(ink.width(), 20);
        EXPECT_LE(ink.height(), SurfacePicture::TextPixels + 2);
        EXPECT_GE(ink.height(), SurfacePicture::TextPixels / 2);
        place.check(ink, place.anchorPoint);
    }
}

TEST(OnScreen, KeepsThePictureInTheBackingStoresFormatAndWhatWasDrawn)
{
    QWidget window;
    window.resize(200, 100);
    auto* surface = new DrawingSurface(&window);
    surface->setTwipsGeometry(SurfaceWithInnerPixels(100, 50));
    surface->setScale(0, 0, 100, 50);
    surface->setDrawWidth(2);
    surface->line(0, 0, 100, 50, Red);
    surface->point(80, 10, Blue);
    const QImage drawn = surface->image().convertToFormat(QImage::Format_RGB32);

    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.windowHandle()->isExposed(); }))
        << "the window was not exposed within " << Patience().count() << " ms";
    window.repaint();
    // The next frame of a run; here the same dot again, which leaves the picture as it was.
    surface->point(80, 10, Blue);

    const auto* composed = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    ASSERT_NE(composed, nullptr);
    EXPECT_EQ(surface->image().format(), composed->format());
    EXPECT_EQ(surface->image().convertToFormat(QImage::Format_RGB32), drawn);
}

}  // namespace
