#include "Colours.h"
#include "DrawingSurface.h"
#include "ImageProbe.h"
#include "WaitUntil.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A window moving from a screen of one pixel ratio to a screen of another. It needs the two screens that
// ctest gives the offscreen platform in views.TwoScreens.
struct ScreenMove {
    std::string name;
    int fromRatio;
    int toRatio;
};

void PrintTo(const ScreenMove& move, std::ostream* os)
{
    *os << move.name;
}

QScreen* ScreenOfRatio(int ratio)
{
    for (QScreen* const screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == ratio) {
            return screen;
        }
    }
    return nullptr;
}

// Moves the window onto screen, as a user drags it there, and waits until the window system has told it.
::testing::AssertionResult MoveOnto(QWidget& window, QScreen& screen)
{
    window.move(screen.geometry().topLeft() + QPoint(10, 10));
    if (!WaitUntil([&] { return window.windowHandle()->screen() == &screen; })) {
        return ::testing::AssertionFailure()
               << "the window did not reach the screen " << screen.name().toStdString() << " within "
               << Patience().count() << " ms";
    }
    return ::testing::AssertionSuccess();
}

class MovingWindow : public testing::TestWithParam<ScreenMove> {};

TEST_P(MovingWindow, CarriesThePictureToTheNewRatioAndClearsAllOfIt)
{
    QScreen* const from = ScreenOfRatio(GetParam().fromRatio);
    QScreen* const to = ScreenOfRatio(GetParam().toRatio);
    ASSERT_TRUE(from != nullptr && to != nullptr)
        << "no screens of pixel ratios " << GetParam().fromRatio << " and " << GetParam().toRatio
        << "; ctest runs this as views.TwoScreens";
    DrawingSurface surface;
    surface.setTwipsGeometry(SurfaceWithInnerPixels(100, 50));
    surface.setScale(0, 0, 100, 50);
    surface.show();
    ASSERT_TRUE(MoveOnto(surface, *from));
    ASSERT_EQ(surface.image().devicePixelRatio(), GetParam().fromRatio);
    surface.point(40.5, 20.5, Red);
    surface.line(10.5, 30.5, 20.5, 30.5, Blue);

    ASSERT_TRUE(MoveOnto(surface, *to));
    const int r = GetParam().toRatio;
    EXPECT_EQ(surface.image().devicePixelRatio(), r);
    EXPECT_EQ(surface.image().size(), QSize(100 * r, 50 * r));
    EXPECT_EQ(BoundsOf(surface.image(), Red), QRect(40 * r, 20 * r, r, r));
    EXPECT_EQ(BoundsOf(surface.image(), Blue), QRect(10 * r, 30 * r, 11 * r, r));

    // Wipes all that was drawn before the move, however the move scaled it.
    surface.clear();
    EXPECT_TRUE(HasOnlyColours(surface.image(), {White}));
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, MovingWindow,
                         testing::Values(ScreenMove{"OntoTheDenserScreen", 1, 2},
                                         ScreenMove{"OntoThePlainerScreen", 2, 1}),
                         [](const testing::TestParamInfo<ScreenMove>& info) { return info.param.name; });

}  // namespace
