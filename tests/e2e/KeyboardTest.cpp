// The built program driven from the keyboard alone, with real key events in a real X window: the focus goes
// round the tab stops and each shows it, the arrow keys move the scroll bars, Return and keypad Enter press
// the focused button.
#include "Colours.h"
#include "DrawingSurface.h"
#include "ImageProbe.h"
#include "Layout.h"
#include "RealProgram.h"
#include "StartupSizing.h"
#include "TwipsGeometry.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <string>
#include <vector>

namespace {

constexpr int ScreenWidth = 1366;
constexpr int ScreenHeight = 768;
// Long enough for any repaint on a busy machine.
constexpr int RepaintPatienceMs = PatienceMs;

const QRect WholeScreen(0, 0, ScreenWidth, ScreenHeight);

StartupGeometry Layout()
{
    return SizeForScreen(PixelsToTwips(ScreenWidth), PixelsToTwips(ScreenHeight));
}

QRect GraphInner()
{
    const int border = DrawingSurface::BorderPixels;
    return ToPixelRect(Layout().picture2).adjusted(border, border, -border, -border);
}

// The program with its window painted, down to the empty graph's axes.
bool ShowsItsWindow(RealProgram& program)
{
    return program.showsItsWindow() &&
           Eventually([] { return CountPixels(Screen(), AxisCyan, GraphInner()) > 0; });
}

struct TabStop {
    std::string name;
    QRect onScreen;
};

// Every tab stop in the Tab order, where it shows on a screen that the window covers. Of the option buttons
// Tab reaches only the selected one, Option1 at start; the arrow keys move within their group.
std::vector<TabStop> TabStops()
{
    const StartupGeometry layout = Layout();
    const QPoint border(DrawingSurface::BorderPixels, DrawingSurface::BorderPixels);
    const QPoint frame1 = ToPixelRect(Frame1Rect).topLeft();
    const QPoint frame2 = ToPixelRect(layout.frame2).topLeft();
    const QPoint picture1Inner = ToPixelRect(layout.picture1).topLeft() + border;
    const QPoint picture2Inner = ToPixelRect(layout.picture2).topLeft() + border;
    const QPoint frame3 = ToPixelRect(layout.frame3).topLeft() + picture1Inner;
    return {{"Text1", ToPixelRect(Text1Rect).translated(frame1)},
            {"Text2", ToPixelRect(Text2Rect).translated(frame1)},
            {"Text3", ToPixelRect(Text3Rect).translated(frame1)},
            {"Text4", ToPixelRect(Text4Rect).translated(frame1)},
            {"Command1", ToPixelRect(Command1Rect)},
            {"Command3", ToPixelRect(Command3Rect)},
            {"Command2", ToPixelRect(Command2Rect)},
            {"Picture1", ToPixelRect(layout.picture1)},
            {"Picture2", ToPixelRect(layout.picture2)},
            {"HScroll1", ToPixelRect(HScroll1Rect).translated(picture2Inner)},
            {"Option1", ToPixelRect(Option1Rect).translated(frame2)},
            {"HScroll2", ToPixelRect(HScroll2Rect).translated(frame3)},
            {"Command4", ToPixelRect(Command4Rect)},
            {"Command5", ToPixelRect(layout.command5)}};
}

TabStop Stop(const std::string& name)
{
    for (const TabStop& stop : TabStops()) {
        if (stop.name == name) {
            return stop;
        }
    }
    ADD_FAILURE() << "no tab stop " << name;
    return {};
}

// What the screen shows in area, with hidden (in screen coordinates) painted over.
QImage Look(const QImage& screen, const QRect& area, const QRect& hidden = {})
{
    QImage look = screen.copy(area);
    QPainter(&look).fillRect(hidden.translated(-area.topLeft()), Qt::black);
    return look;
}

// The look of area once it has stopped changing: two screenshots in a row agree.
QImage SettledLook(const QRect& area)
{
    QImage look = Look(Screen(), area);
    Eventually(
        [&] {
            const QImage again = Look(Screen(), area);
            const bool settled = again == look;
            look = again;
            return settled;
        },
        RepaintPatienceMs);
    return look;
}

bool ComesToLook(const QRect& area, const QImage& expected, const QRect& hidden = {})
{
    return Eventually([&] { return Look(Screen(), area, hidden) == expected; }, RepaintPatienceMs);
}

bool LeavesLook(const QRect& area, const QImage& previous)
{
    return Eventually([&] { return Look(Screen(), area) != previous; }, RepaintPatienceMs);
}

QStringList Times(int count, const QString& key)
{
    QStringList keys;
    for (int i = 0; i < count; ++i) {
        keys << key;
    }
    return keys;
}

void PressTab(int times)
{
    PressKeys(Times(times, "Tab"));
}

TEST(Keyboard, EveryTabStopShowsTheFocusWhileItHasIt)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(ScreenWidth, ScreenHeight));
    RealProgram program;
    ASSERT_TRUE(ShowsItsWindow(program));
    const std::vector<TabStop> stops = TabStops();
    // Text1 has the focus at start, the others show how they look without it. Some controls overlap their
    // neighbours by a pixel, so these looks are taken while no neighbour has the focus either.
    const QImage start = SettledLook(WholeScreen);
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const TabStop& leaving = stops[i - 1];
        const TabStop& arriving = stops[i];
        PressTab(1);
        EXPECT_TRUE(LeavesLook(arriving.onScreen, start.copy(arriving.onScreen)))
            << arriving.name << " shows no sign of the focus";
        if (i > 1) {
            // Where the focus goes to a control that overlaps the one it leaves, the new frame shows there.
            EXPECT_TRUE(ComesToLook(leaving.onScreen, Look(start, leaving.onScreen, arriving.onScreen),
                                    arriving.onScreen))
                << leaving.name << " still shows the focus after losing it to " << arriving.name;
        }
    }
}

// A scroll bar by its place in the Tab order and its range; both start at 10.
struct Bar {
    const char* name;
    int tabsFromText1;
    int minimum;
    int maximum;
};

TEST(Keyboard, ArrowKeysMoveEachScrollBarOneStepTheWayTheyPoint)
{
    RealProgram program;
    ASSERT_TRUE(ShowsItsWindow(program));
    const Bar bars[] = {{"HScroll1", 9, 1, 20}, {"HScroll2", 11, 2, 20}};
    int tabs = 0;
    for (const Bar& bar : bars) {
        SCOPED_TRACE(bar.name);
        const QRect area = Stop(bar.name).onScreen;
        const QImage unfocused = SettledLook(area);
        PressTab(bar.tabsFromText1 - tabs);
        tabs = bar.tabsFromText1;
        ASSERT_TRUE(LeavesLook(area, unfocused));
        const QImage atTen = SettledLook(area);

        // From either end, as many steps as lie between it and 10 lead back to 10.
        PressKeys({"Home"});
        ASSERT_TRUE(LeavesLook(area, atTen));
        PressKeys(Times(10 - bar.minimum, "Right"));
        EXPECT_TRUE(ComesToLook(area, atTen)) << "Right from the minimum";
        PressKeys({"End"});
        ASSERT_TRUE(LeavesLook(area, atTen));
        PressKeys(Times(bar.maximum - 10, "Left"));
        EXPECT_TRUE(ComesToLook(area, atTen)) << "Left from the maximum";

        // Eight steps to the right of 10 lie two short of the maximum.
        PressKeys(Times(8, "Right"));
        ASSERT_TRUE(LeavesLook(area, atTen));
        const QImage atEighteen = SettledLook(area);
        PressKeys({"End"});
        ASSERT_TRUE(LeavesLook(area, atEighteen));
        PressKeys(Times(2, "Left"));
        EXPECT_TRUE(ComesToLook(area, atEighteen)) << "Right eight times from 10";
    }
}

TEST(Keyboard, ReturnAndKeypadEnterPressTheFocusedButton)
{
    RealProgram program;
    ASSERT_TRUE(ShowsItsWindow(program));
    const QRect text1 = Stop("Text1").onScreen;
    const QRect run = Stop("Command1").onScreen;
    // Inside its edges, which the neighbouring buttons overlap.
    const QRect stop = Stop("Command3").onScreen.adjusted(2, 2, -2, -2);
    const QImage start = SettledLook(WholeScreen);

    // RUN starts a run; disabled while it lasts, it hands the focus on to STOP.
    PressTab(4);
    ASSERT_TRUE(LeavesLook(run, start.copy(run))) << "RUN has not got the focus";
    const QImage text1Unfocused = SettledLook(text1);
    PressKeys({"Return"});
    ASSERT_TRUE(Eventually([&] { return CountPixels(Screen(), Red, GraphInner()) > 0; })) << "no run";
    ASSERT_TRUE(LeavesLook(stop, start.copy(stop))) << "STOP has not got the focus";

    // STOP ends the run, which gives the focus back to Text1.
    PressKeys({"KP_Enter"});
    EXPECT_TRUE(LeavesLook(text1, text1Unfocused)) << "the run has not ended";

    // SAVE, with either key.
    const QString saved = program.filePath("VelocityAcceleration.bmp");
    PressTab(13);
    PressKeys({"Return"});
    EXPECT_TRUE(Eventually([&] { return QFile::exists(saved); })) << "Return";
    QFile::remove(saved);
    PressKeys({"KP_Enter"});
    EXPECT_TRUE(Eventually([&] { return QFile::exists(saved); })) << "keypad Enter";

    // QUIT, round the Tab order from SAVE past Text1.
    PressTab(7);
    PressKeys({"Return"});
    ASSERT_TRUE(program.process().waitForFinished(PatienceMs));
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0);
}

}  // namespace
