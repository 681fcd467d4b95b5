// The built program in a locale that writes decimals with a comma (the build runs this test in
// de_DE.UTF-8): a rope length typed as "4,5" swings as 4.5 m, not as 4 m.
#include "Colours.h"
#include "DrawingSurface.h"
#include "ImageProbe.h"
#include "Layout.h"
#include "QStringPrinting.h"
#include "RealProgram.h"
#include "StartupSizing.h"
#include "TwipsGeometry.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

#include <cmath>
#include <vector>

namespace {

constexpr int ScreenWidth = 1366;
constexpr int ScreenHeight = 768;
// The graph spans this many seconds across its width.
constexpr double GraphSeconds = 20;

// The times of the green turning marks in the graph: the middles of runs of columns that hold green.
std::vector<double> TurningMarkSeconds(const QImage& screen, const QRect& graphInner)
{
    std::vector<double> seconds;
    int firstGreen = -1;
    for (int x = graphInner.left(); x <= graphInner.right() + 1; ++x) {
        const bool green = x <= graphInner.right() &&
                           CountPixels(screen, Green, QRect(x, graphInner.top(), 1, graphInner.height())) > 0;
        if (green && firstGreen < 0) {
            firstGreen = x;
        }
        if (!green && firstGreen >= 0) {
            const double middle = (firstGreen + x - 1) / 2.0 - graphInner.left();
            seconds.push_back(GraphSeconds * middle / graphInner.width());
            firstGreen = -1;
        }
    }
    return seconds;
}

bool MarkedNear(const std::vector<double>& marks, double seconds, double within)
{
    for (const double mark : marks) {
        if (std::abs(mark - seconds) <= within) {
            return true;
        }
    }
    return false;
}

TEST(DecimalComma, RopeLengthTypedWithACommaSwingsAsTyped)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(ScreenWidth, ScreenHeight));
    ASSERT_EQ(QLocale::system().decimalPoint(), QStringLiteral(","))
        << "run this test in a locale that writes a decimal comma, such as de_DE.UTF-8";
    RealProgram program;
    ASSERT_TRUE(program.showsItsWindow());
    const StartupGeometry layout = SizeForScreen(PixelsToTwips(ScreenWidth), PixelsToTwips(ScreenHeight));
    const int border = DrawingSurface::BorderPixels;
    const QRect graphInner = ToPixelRect(layout.picture2).adjusted(border, border, -border, -border);
    ASSERT_TRUE(Eventually([&] { return CountPixels(Screen(), AxisCyan, graphInner) > 0; }));

    Click(ToPixelRect(Text1Rect).translated(ToPixelRect(Frame1Rect).topLeft()).center());
    PressKeys({"ctrl+a"});
    Output("xdotool", {"type", "4,5"});
    Click(ToPixelRect(Command1Rect).center());

    // A 4.5 m rope at 60 degrees returns after 4.57 s, a 4 m one after 4.31 s: the graph is watched until it
    // has plotted past both.
    const double afterBoth = 5.2;
    const QRect pastBoth(graphInner.left() + static_cast<int>(graphInner.width() * afterBoth / GraphSeconds),
                         graphInner.top(), graphInner.width() / 20, graphInner.height());
    ASSERT_TRUE(Eventually([&] { return CountPixels(Screen(), Red, pastBoth) > 0; }))
        << "the run never reached " << afterBoth << " s";
    Click(ToPixelRect(Command3Rect).center());

    // Two graph pixels either way.
    const double within = 2 * GraphSeconds / graphInner.width();
    const std::vector<double> marks = TurningMarkSeconds(Screen(), graphInner);
    std::string shown;
    for (const double mark : marks) {
        shown += std::to_string(mark) + " s ";
    }
    EXPECT_TRUE(MarkedNear(marks, 4.57, within)) << "turning marks at " << shown;
    EXPECT_FALSE(MarkedNear(marks, 4.31, within)) << "turning marks at " << shown;

    Click(ToPixelRect(Command2Rect).center());
    ASSERT_TRUE(program.process().waitForFinished(PatienceMs));
    EXPECT_EQ(program.process().exitCode(), 0);
}

}  // namespace
