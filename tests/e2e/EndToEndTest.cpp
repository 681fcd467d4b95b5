// The built program in a real X window, driven with real pointer and keyboard events as a user drives it.
// Runs under a virtual X server; the test itself is an X client that takes screenshots to see the window.
#include "ImageProbe.h"
#include "Layout.h"
#include "StartupSizing.h"
#include "TwipsGeometry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

namespace {

constexpr int ScreenWidth = 1366;
constexpr int ScreenHeight = 768;
constexpr int PictureBorder = 2;
constexpr int PatienceMs = 60'000;

const QRgb Green = qRgb(0, 255, 0);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb AxisCyan = qRgb(0, 200, 255);

QPoint CentreOf(const TwipRect& rect, QPoint containerOrigin = {})
{
    return ToPixelRect(rect).center() + containerOrigin;
}

// Runs an X tool and returns what it printed; fails the test when it fails.
QString Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(PatienceMs) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Polls until the condition holds; only the limit on patience can fail it.
bool Eventually(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > PatienceMs) {
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

void Click(QPoint at)
{
    Output("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

QImage Screen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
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

QString WindowNamed(const QString& title)
{
    return Output("xdotool", {"search", "--onlyvisible", "--name", title}).section('\n', 0, 0);
}

TEST(EndToEnd, RunStopSaveWarningAndQuitInARealWindow)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(ScreenWidth, ScreenHeight));
    QTemporaryDir workFolder;
    QProcess program;
    program.setWorkingDirectory(workFolder.path());
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(PROGRAM_PATH), {});
    ASSERT_TRUE(program.waitForStarted());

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

    // RUN. The run follows the real clock: after about 3 s the graph has reached about 3 s, not its 20 s
    // edge.
    Click(CentreOf(Command1Rect));
    QElapsedTimer sinceRun;
    sinceRun.start();
    QThread::msleep(3000);
    const double plottedSeconds = RightmostSampleSeconds(Screen(), graphInner);
    const double realSeconds = sinceRun.elapsed() / 1000.0;
    EXPECT_GT(plottedSeconds, 1.0) << "after " << realSeconds << " s";
    EXPECT_LT(plottedSeconds, realSeconds + 2.0) << "after " << realSeconds << " s";

    // STOP once the graph has gone past the first period at about 6.1 s.
    const QRect afterFirstPeriod(graphInner.left() + graphInner.width() * 7 / 20, graphInner.top(),
                                 graphInner.width() / 20, graphInner.height());
    ASSERT_TRUE(Eventually([&] { return CountPixels(Screen(), Red, afterFirstPeriod) > 0; }));
    Click(CentreOf(Command3Rect));
    Screen().save(QStringLiteral(SCREENSHOT_PATH));

    // SAVE writes the graph as drawn.
    Click(CentreOf(layout.command5));
    const QString savedPath = workFolder.filePath("VelocityAcceleration.bmp");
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
    ASSERT_TRUE(program.waitForFinished(PatienceMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
