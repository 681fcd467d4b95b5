// The built program in a real X window, driven with real pointer and keyboard events as a user drives it.
// Runs under a virtual X server; the test itself is an X client that takes screenshots to see the window.
// Each desktop case needs the X screen it names: the build runs each under a virtual server of that size.
#include "Colours.h"
#include "DrawingSurface.h"
#include "ImageProbe.h"
#include "Layout.h"
#include "RealProgram.h"
#include "StartupSizing.h"
#include "TwipsGeometry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

namespace {

constexpr int ScreenWidth = 1366;
constexpr int ScreenHeight = 768;
constexpr int PictureBorder = DrawingSurface::BorderPixels;

QPoint CentreOf(const TwipRect& rect, QPoint containerOrigin = {})
{
    return ToPixelRect(rect).center() + containerOrigin;
}

// The time of the rightmost red or blue sample in the graph, on its scale of 20 s across; 0 when there is
// none.
double RightmostSampleSeconds(const QImage& screen, const QRect& graphInner)
{
    for (int x = graphInner.right(); x >= graphInner.left(); --x) {
        const QRect column(x, graphInner.top(), 1, graphInner.height());
        if (CountPixels(screen, Red, column) + CountPixels(screen, Blue, column) > 0) {
            return 20.0 * (x - graphInner.left()) / graphInner.width();
        }
    }
    return 0;
}

TEST(EndToEnd, RunStopSaveWarningAndQuitInARealWindow)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(ScreenWidth, ScreenHeight));
    RealProgram program;
    ASSERT_TRUE(program.process().waitForStarted());

    const StartupGeometry layout = SizeForScreen(PixelsToTwips(ScreenWidth), PixelsToTwips(ScreenHeight));
    const QRect graphPixels = ToPixelRect(layout.picture2);
    const QRect graphInner =
        graphPixels.adjusted(PictureBorder, PictureBorder, -PictureBorder, -PictureBorder);
    const QPoint frame1Origin = ToPixelRect(Frame1Rect).topLeft();

    // The window covers the screen.
    QString window;
    ASSERT_TRUE(Eventually([&] { return !(window = WindowNamed("Elastic Pendulum")).isEmpty(); }));
    const QString geometry = Output("xdotool", {"getwindowgeometry", window});
    EXPECT_TRUE(geometry.contains("Position: 0,0")) << geometry.toStdString();
    EXPECT_TRUE(geometry.contains("Geometry: 1366x768")) << geometry.toStdString();
    // The empty graph shows its axes.
    ASSERT_TRUE(Eventually([&] { return CountPixels(Screen(), AxisCyan, graphInner) > 0; }));

    // RUN. The run follows the real clock: however busy the machine, the graph never runs ahead of the time
    // since the click; it is watched until it has plotted 3 s.
    QElapsedTimer sinceClick;
    sinceClick.start();
    Click(CentreOf(Command1Rect));
    double plottedSeconds = 0;
    double realSeconds = 0;
    double mostAhead = -1e9;
    ASSERT_TRUE(Eventually([&] {
        plottedSeconds = RightmostSampleSeconds(Screen(), graphInner);
        realSeconds = sinceClick.elapsed() / 1000.0;
        mostAhead = std::max(mostAhead, plottedSeconds - realSeconds);
        return plottedSeconds > 3.0;
    })) << "the graph reached only "
        << plottedSeconds << " s after " << realSeconds << " s";
    // As fast as the machine could, it would have crossed the graph's 20 s in a moment.
    EXPECT_LT(mostAhead, 2.0) << "the graph ran ahead of the clock";

    // STOP once the graph has gone past the first period at about 6.1 s.
    const QRect afterFirstPeriod(graphInner.left() + graphInner.width() * 7 / 20, graphInner.top(),
                                 graphInner.width() / 20, graphInner.height());
    ASSERT_TRUE(Eventually([&] { return CountPixels(Screen(), Red, afterFirstPeriod) > 0; }));
    Click(CentreOf(Command3Rect));
    Screen().save(QStringLiteral(SCREENSHOT_PATH));

    // SAVE writes the graph as drawn.
    Click(CentreOf(layout.command5));
    const QString savedPath = program.filePath("VelocityAcceleration.bmp");
    ASSERT_TRUE(Eventually([&] { return !QImage(savedPath, "BMP").isNull(); }));
    const QImage saved = QImage(savedPath, "BMP").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(saved.size(), graphInner.size());
    const QRect whole = saved.rect();
    EXPECT_GT(CountPixels(saved, Red, whole), 0);
    EXPECT_GT(CountPixels(saved, Blue, whole), 0);
    EXPECT_GT(CountPixels(saved, Green, whole), 0);
    // The time axis is dotted: cyan and white alternate along the middle row.
    const QRect timeAxis(saved.width() / 2, saved.height() / 2, saved.width() / 4, 1);
    const int cyanOnAxis = CountPixels(saved, AxisCyan, timeAxis);
    EXPECT_GT(cyanOnAxis, timeAxis.width() / 4);
    EXPECT_LT(cyanOnAxis, timeAxis.width() * 3 / 4);

    // A soft rope throws the bob out of control; OK dismisses the warning.
    Click(CentreOf(Text4Rect, frame1Origin));
    Output("xdotool", {"key", "--clearmodifiers", "ctrl+a"});
    Output("xdotool", {"type", "1"});
    Click(CentreOf(Command1Rect));
    QString warning;
    ASSERT_TRUE(Eventually([&] { return !(warning = WindowNamed("PENDULUM OUT OF CONTROL")).isEmpty(); }));
    Output("xdotool", {"windowfocus", "--sync", warning});
    Output("xdotool", {"key", "Return"});
    EXPECT_TRUE(Eventually([&] { return WindowNamed("PENDULUM OUT OF CONTROL").isEmpty(); }));

    // STOP brings RUN back, QUIT ends the process.
    Click(CentreOf(Command3Rect));
    Click(CentreOf(Command2Rect));
    ASSERT_TRUE(program.process().waitForFinished(PatienceMs));
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0);
}

// Where a desktop puts the program's window, in device pixels of the X screen.
struct WindowPlace {
    QRect inner;
    // Left, top, right and bottom widths of the window manager's frame; none without a window manager.
    QMargins frame;

    QRect outer() const { return inner.marginsAdded(frame); }
};

// The number after the colon of the line that starts with label, in the output of xwininfo.
int Field(const QString& output, const QString& label)
{
    const QRegularExpression line(QRegularExpression::escape(label) + QStringLiteral(":\\s*(-?\\d+)"));
    return line.match(output).captured(1).toInt();
}

WindowPlace PlaceOf(const QString& window)
{
    const QString info = Output("xwininfo", {"-id", window});
    const QRect inner(Field(info, "Absolute upper-left X"), Field(info, "Absolute upper-left Y"),
                      Field(info, "Width"), Field(info, "Height"));
    // "_NET_FRAME_EXTENTS = left, right, top, bottom", or "not found" where no window manager framed it.
    const QString extents = Output("xprop", {"-id", window, "-notype", "_NET_FRAME_EXTENTS"});
    const QStringList widths = extents.section('=', 1).split(',', Qt::SkipEmptyParts);
    QMargins frame;
    if (widths.size() == 4) {
        frame = QMargins(widths[0].toInt(), widths[2].toInt(), widths[1].toInt(), widths[3].toInt());
    }
    return {inner, frame};
}

// The window named by the root window's _NET_SUPPORTING_WM_CHECK names itself the same way once a window
// manager has taken over the screen.
bool WindowManagerHasTakenOver()
{
    const auto checkWindow = [](const QStringList& where) {
        const QString answer = Output("xprop", where + QStringList{"-notype", "_NET_SUPPORTING_WM_CHECK"});
        return answer.contains("window id #") ? answer.section('#', 1).trimmed() : QString();
    };
    const QString check = checkWindow({"-root"});
    return !check.isEmpty() && checkWindow({"-id", check}) == check;
}

// Xfce's window manager, without its compositor, which only slows a virtual screen down.
const QStringList Xfwm4{"xfwm4", "--compositor=off"};
// GNOME's window manager on X11, outside a GNOME session.
const QStringList Mutter{"mutter", "--x11", "--replace", "--sm-disable"};

// A screen and what the program meets on it: a window manager or none, and the scaling of its logical pixels.
struct Desktop {
    const char* name;
    // The window manager's command and its arguments; none where empty.
    QStringList windowManager;
    QSize screen;
    // Device pixels per logical pixel of the program.
    double pixelRatio;
    QStringList programEnvironment;
    // Set as the X resource Xft.dpi when not 0, as a desktop with larger fonts sets it.
    int xftDpi = 0;
};

void PrintTo(const Desktop& desktop, std::ostream* out)
{
    *out << desktop.name;
}

std::string NameOf(const testing::TestParamInfo<Desktop>& info)
{
    return info.param.name;
}

// The program started on a desktop, its window framed and sized.
class ProgramOnDesktop : public testing::TestWithParam<Desktop> {
protected:
    void SetUp() override
    {
        const Desktop& desktop = GetParam();
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), desktop.screen)
            << "the X screen for " << desktop.name;
        if (desktop.xftDpi != 0) {
            QProcess resources;
            resources.start("xrdb", {"-nocpp", "-merge"});
            resources.write(QStringLiteral("Xft.dpi: %1\n").arg(desktop.xftDpi).toLatin1());
            resources.closeWriteChannel();
            ASSERT_TRUE(resources.waitForFinished(PatienceMs) && resources.exitCode() == 0);
        }
        if (!desktop.windowManager.isEmpty()) {
            windowManager_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            windowManager_.start(desktop.windowManager.first(), desktop.windowManager.mid(1));
            ASSERT_TRUE(windowManager_.waitForStarted());
            ASSERT_TRUE(Eventually(WindowManagerHasTakenOver));
            // It may still be starting then, and openbox drops a window mapped at that moment: the probe is
            // mapped afresh now and then until the window manager frames it, and only then does the program
            // start.
            QWindow probe;
            probe.setGeometry(0, 0, 40, 40);
            const QString probeId = QString::number(probe.winId());
            int polls = 0;
            ASSERT_TRUE(Eventually([&] {
                if (polls++ % 25 == 0) {
                    probe.hide();
                    probe.show();
                }
                // Sends the test's requests, the probe's mapping among them.
                QCoreApplication::processEvents();
                return !PlaceOf(probeId).frame.isNull();
            }));
        }

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The test's own switch, which the program must not inherit.
        environment.remove("QT_ENABLE_HIGHDPI_SCALING");
        for (const QString& setting : desktop.programEnvironment) {
            environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
        }
        program_.setProcessEnvironment(environment);
        program_.setWorkingDirectory(workFolder_.path());
        program_.setProcessChannelMode(QProcess::ForwardedChannels);
        program_.start(QStringLiteral(PROGRAM_PATH), {});
        ASSERT_TRUE(program_.waitForStarted());
        ASSERT_TRUE(Eventually([&] { return !(window_ = WindowNamed("Elastic Pendulum")).isEmpty(); }));
        // Framed, where there is a window manager, and fitted to the screen.
        ASSERT_TRUE(Eventually([&] {
            place_ = PlaceOf(window_);
            return (desktop.windowManager.isEmpty() || !place_.frame.isNull()) &&
                   CoversTheScreen(place_.outer());
        })) << "outer "
            << Text(place_.outer()) << ", inner " << Text(place_.inner);
        // Drawn: the pendulum view and the empty graph's axes show.
        ASSERT_TRUE(Eventually([&] {
            const QImage inner = innerArea();
            return CountPixels(inner, PendulumYellow) > 0 && CountPixels(inner, AxisCyan) > 0;
        }));
    }

    void TearDown() override
    {
        program_.kill();
        program_.waitForFinished(PatienceMs);
        windowManager_.kill();
        windowManager_.waitForFinished(PatienceMs);
    }

    static std::string Text(const QRect& rect)
    {
        return QStringLiteral("%1,%2 %3x%4")
            .arg(rect.x())
            .arg(rect.y())
            .arg(rect.width())
            .arg(rect.height())
            .toStdString();
    }

    // Exact where a logical pixel is a device pixel; elsewhere Qt places the window on whole logical pixels,
    // which may leave or overlap a device pixel at an edge.
    int slack() const { return static_cast<int>(std::ceil(GetParam().pixelRatio)) - 1; }

    // The frame lies on the screen. It covers it exactly where a logical pixel is a device pixel; elsewhere
    // Qt rounds the screen, the frame's margins and the window each to whole logical pixels, and a strip up
    // to a logical pixel wide may stay uncovered at an edge.
    bool CoversTheScreen(const QRect& outer) const
    {
        const QRect screen(QPoint(0, 0), GetParam().screen);
        const double ratio = GetParam().pixelRatio;
        const int uncovered = ratio == 1.0 ? 0 : static_cast<int>(std::ceil(ratio));
        return screen.contains(outer) && outer.left() - screen.left() <= uncovered &&
               outer.top() - screen.top() <= uncovered && screen.right() - outer.right() <= uncovered &&
               screen.bottom() - outer.bottom() <= uncovered;
    }

    // The start-up layout for the screen as the program sees it, in logical pixels.
    StartupGeometry layout() const
    {
        const Desktop& desktop = GetParam();
        return SizeForScreen(PixelsToTwips(std::round(desktop.screen.width() / desktop.pixelRatio)),
                             PixelsToTwips(std::round(desktop.screen.height() / desktop.pixelRatio)));
    }

    // A rectangle of the design area in device pixels of the inner area, with the area scrolled by offset.
    QRect onScreen(const QRect& logical, QPoint offset = {}) const
    {
        const double ratio = GetParam().pixelRatio;
        return QRect(QPoint(qRound(logical.left() * ratio), qRound(logical.top() * ratio)),
                     QPoint(qRound((logical.right() + 1) * ratio) - 1,
                            qRound((logical.bottom() + 1) * ratio) - 1))
            .translated(-offset);
    }

    // The pendulum view's yellow inside, in logical pixels of the design area.
    QRect pendulumInside() const
    {
        return ToPixelRect(layout().picture1)
            .adjusted(PictureBorder, PictureBorder, -PictureBorder, -PictureBorder);
    }

    // The inner area as the screenshot shows it.
    QImage innerArea() const { return Screen().copy(place_.inner); }

    // The pendulum view's yellow inside as the inner area shows it. The speed bar's frame reaches over the
    // view's bottom border, so the bottom is read off the rightmost yellow column.
    static QRect pendulumInsideShown(const QImage& inner)
    {
        const QRect yellow = BoundsOf(inner, PendulumYellow);
        int bottom = yellow.bottom();
        while (bottom > yellow.top() && inner.pixel(yellow.right(), bottom) != PendulumYellow) {
            --bottom;
        }
        return QRect(yellow.topLeft(), QPoint(yellow.right(), bottom));
    }

    // How far the design area is scrolled, in device pixels, read off the corner of the pendulum view's
    // inside: on every desktop here its bottom right corner stays in view.
    QPoint scrollOffset(const QImage& inner) const
    {
        return onScreen(pendulumInside()).bottomRight() - pendulumInsideShown(inner).bottomRight();
    }

    // Whole inside the inner area, with room for a vertical scroll bar on the right, and drawn: a control
    // shows edges or text, never a single colour.
    bool fullyShown(const QImage& inner, const QRect& logical) const
    {
        const QRect shown = onScreen(logical, scrollOffset(inner));
        const int s = slack();
        const QRect view = inner.rect().adjusted(0, 0, -qRound(ScrollBarRoom * GetParam().pixelRatio), 0);
        if (!view.contains(shown.adjusted(s, s, -s, -s))) {
            return false;
        }
        const QRgb first = inner.pixel(shown.topLeft());
        return CountPixels(inner, first, shown) < shown.width() * shown.height();
    }

    QPoint centreOnScreen(const QRect& logical)
    {
        return onScreen(logical, scrollOffset(innerArea())).center() + place_.inner.topLeft();
    }

    // Wider than a scroll bar of any style.
    static constexpr int ScrollBarRoom = 24;

    QTemporaryDir workFolder_;
    QProcess windowManager_;
    QProcess program_;
    QString window_;
    WindowPlace place_;
};

// The frame, title bar included, covers the screen; the inner area below the title bar holds the design area
// unscrolled, the views sized from the screen's height, and no scroll bar.
using LargeDesktop = ProgramOnDesktop;

TEST_P(LargeDesktop, FrameCoversTheScreenAndTheControlsSitWhereStartupSizingPutsThem)
{
    EXPECT_EQ(place_.outer(), QRect(QPoint(0, 0), GetParam().screen)) << Text(place_.outer());
    if (!GetParam().windowManager.isEmpty()) {
        // The title bar is the frame's top, on the screen.
        EXPECT_GT(place_.frame.top(), 0);
        EXPECT_EQ(place_.inner.top(), place_.frame.top());
    }
    const QImage inner = innerArea();
    EXPECT_EQ(pendulumInsideShown(inner), onScreen(pendulumInside()));
    // Only the window's background along the right and bottom edges, where scroll bars would show.
    const int room = ScrollBarRoom;
    const QRect rightEdge(inner.width() - room, 0, room, inner.height());
    const QRect bottomEdge(0, inner.height() - room, inner.width(), room);
    const QRgb background = inner.pixel(inner.width() - 1, inner.height() - 1);
    EXPECT_EQ(CountPixels(inner, background, rightEdge), rightEdge.width() * rightEdge.height());
    EXPECT_EQ(CountPixels(inner, background, bottomEdge), bottomEdge.width() * bottomEdge.height());
}

INSTANTIATE_TEST_SUITE_P(Desktops, LargeDesktop,
                         testing::Values(Desktop{"Plain1366x768", {}, {1366, 768}, 1.0, {}},
                                         Desktop{"Plain1920x1080", {}, {1920, 1080}, 1.0, {}},
                                         Desktop{"Openbox1366x768", {"openbox"}, {1366, 768}, 1.0, {}},
                                         Desktop{"Metacity1366x768", {"metacity"}, {1366, 768}, 1.0, {}},
                                         Desktop{"Xfwm41366x768", Xfwm4, {1366, 768}, 1.0, {}},
                                         Desktop{"Mutter1366x768", Mutter, {1366, 768}, 1.0, {}}),
                         NameOf);

// A screen smaller than the design area: the design area scrolls inside the window, which still covers the
// screen.
using SmallDesktop = ProgramOnDesktop;

TEST_P(SmallDesktop, BottomRowIsReachableAndTabShowsEveryControlWhole)
{
    const StartupGeometry sizing = layout();
    const QRect graph = ToPixelRect(sizing.picture2);
    const QRect graphInside = graph.adjusted(PictureBorder, PictureBorder, -PictureBorder, -PictureBorder);
    const QPoint frame1 = ToPixelRect(Frame1Rect).topLeft();
    const QPoint inPicture1 = ToPixelRect(sizing.picture1).topLeft() + QPoint(PictureBorder, PictureBorder);
    const QRect rangeBar =
        ToPixelRect(HScroll1Rect).translated(graph.topLeft() + QPoint(PictureBorder, PictureBorder));
    const QRect bottomRow[] = {ToPixelRect(sizing.command5), ToPixelRect(sizing.label12),
                               ToPixelRect(Label9Rect), ToPixelRect(Label11Rect), rangeBar};

    // A short run leaves points on the graph.
    Click(centreOnScreen(ToPixelRect(Command1Rect)));
    ASSERT_TRUE(Eventually([&] { return CountPixels(Screen(), Red, place_.inner) > 0; }));
    Click(centreOnScreen(ToPixelRect(Command3Rect)));

    // The mouse wheel over the diagram brings the bottom row into view.
    const QPoint diagram = centreOnScreen(ToPixelRect(Image1Rect));
    Output("xdotool", {"mousemove", QString::number(diagram.x()), QString::number(diagram.y()), "click",
                       "--repeat", "5", "5"});
    ASSERT_TRUE(Eventually([&] {
        const QImage inner = innerArea();
        return std::all_of(std::begin(bottomRow), std::end(bottomRow),
                           [&](const QRect& control) { return fullyShown(inner, control); });
    }));
    Click(centreOnScreen(ToPixelRect(sizing.command5)));
    const QString savedPath = workFolder_.filePath("VelocityAcceleration.bmp");
    ASSERT_TRUE(Eventually([&] { return !QImage(savedPath, "BMP").isNull(); }));
    EXPECT_GT(CountPixels(QImage(savedPath, "BMP").convertToFormat(QImage::Format_RGB32), Red), 0);
    // A click in the range bar's track beside its thumb rescales the graph, which starts afresh.
    const QRect rangeBarShown =
        onScreen(rangeBar, scrollOffset(innerArea())).translated(place_.inner.topLeft());
    Click(QPoint(rangeBarShown.right() - rangeBarShown.width() / 8, rangeBarShown.center().y()));
    EXPECT_TRUE(Eventually([&] {
        const QImage inner = innerArea();
        return CountPixels(inner, Red, onScreen(graphInside, scrollOffset(inner))) == 0;
    }));

    // Tab from the first text box round to it again; the option group is entered at its chosen button.
    const QRect stops[] = {
        ToPixelRect(Text2Rect).translated(frame1),
        ToPixelRect(Text3Rect).translated(frame1),
        ToPixelRect(Text4Rect).translated(frame1),
        ToPixelRect(Command1Rect),
        ToPixelRect(Command3Rect),
        ToPixelRect(Command2Rect),
        ToPixelRect(sizing.picture1),
        graph,
        rangeBar,
        ToPixelRect(Option1Rect).translated(ToPixelRect(sizing.frame2).topLeft()),
        ToPixelRect(HScroll2Rect).translated(inPicture1 + ToPixelRect(sizing.frame3).topLeft()),
        ToPixelRect(Command4Rect),
        ToPixelRect(sizing.command5),
        ToPixelRect(Text1Rect).translated(frame1)};
    Click(centreOnScreen(ToPixelRect(Text1Rect).translated(frame1)));
    int press = 0;
    for (const QRect& stop : stops) {
        Output("xdotool", {"key", "Tab"});
        ++press;
        EXPECT_TRUE(Eventually([&] { return fullyShown(innerArea(), stop); }))
            << "after Tab number " << press;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, SmallDesktop,
    testing::Values(Desktop{"HighDpi1920x1080", {}, {1920, 1080}, 2.0, {"QT_SCALE_FACTOR=2"}},
                    Desktop{"LargeFonts1366x768", {}, {1366, 768}, 1.5, {}, 144},
                    Desktop{"Scaled1366x768", {}, {1366, 768}, 1.5, {"QT_SCALE_FACTOR=1.5"}},
                    Desktop{"OpenboxHighDpi1920x1080", {"openbox"}, {1920, 1080}, 2.0, {"QT_SCALE_FACTOR=2"}},
                    Desktop{"MetacityLargeFonts1366x768", {"metacity"}, {1366, 768}, 1.5, {}, 144},
                    Desktop{"Xfwm4Scaled1366x768", Xfwm4, {1366, 768}, 1.5, {"QT_SCALE_FACTOR=1.5"}}),
    NameOf);

}  // namespace
