// The graph's menu in the built program, with real key events in a real X window: the Menu key and Shift+F10
// open it on the focused graph, the arrow keys and Return choose, and what it copies and saves is the picture
// SAVE writes. The clipboard is read back as another program reads it, with xclip.
#include "Colours.h"
#include "DrawingSurface.h"
#include "ImageProbe.h"
#include "Layout.h"
#include "RealProgram.h"
#include "StartupSizing.h"
#include "TwipsGeometry.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QRect GraphInner()
{
    const StartupGeometry layout = SizeForScreen(PixelsToTwips(1366), PixelsToTwips(768));
    const int border = DrawingSurface::BorderPixels;
    return ToPixelRect(layout.picture2).adjusted(border, border, -border, -border);
}

// The PNG image on the clipboard, as xclip hands it to another program; null while there is none.
QImage ClipboardPng()
{
    QProcess xclip;
    xclip.start("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"});
    if (!xclip.waitForFinished(PatienceMs) || xclip.exitCode() != 0) {
        return {};
    }
    return QImage::fromData(xclip.readAllStandardOutput(), "PNG");
}

bool SamePixels(const QImage& a, const QImage& b)
{
    return !a.isNull() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

TEST(GraphMenuByKeyboard, CopiesAndSavesThePictureSaveWrites)
{
    // The program keeps its settings in a folder of the test's own.
    const QTemporaryDir settings;
    const QByteArray settingsPath = settings.path().toLocal8Bit();
    RealProgram program([settingsPath] { setenv("XDG_CONFIG_HOME", settingsPath.constData(), 1); });
    ASSERT_TRUE(program.showsItsWindow());
    ASSERT_TRUE(Eventually([] { return CountPixels(Screen(), AxisCyan, GraphInner()) > 0; }));

    // A run from RUN, stopped with STOP, which has the focus while RUN is disabled; the run then gives the
    // focus back to the first input.
    PressKeys({"Tab", "Tab", "Tab", "Tab", "Return"});
    ASSERT_TRUE(Eventually([] { return CountPixels(Screen(), Red, GraphInner()) > 100; })) << "no run";
    const QRect text1 = ToPixelRect(Text1Rect).translated(ToPixelRect(Frame1Rect).topLeft());
    const QImage text1Unfocused = Screen().copy(text1);
    PressKeys({"Return"});
    ASSERT_TRUE(Eventually([&] { return Screen().copy(text1) != text1Unfocused; }))
        << "the run has not ended";
    // SAVE, the last tab stop.
    const QString saved = program.filePath("VelocityAcceleration.bmp");
    PressKeys({"shift+Tab", "Return"});
    ASSERT_TRUE(Eventually([&] { return QFile::exists(saved); })) << "SAVE wrote nothing";
    const QImage savedImage(saved, "BMP");
    ASSERT_FALSE(savedImage.isNull());

    // Back to the graph: RESET, the speed, the option buttons, the range bar, the graph.
    PressKeys({"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab"});
    // The Menu key opens the menu on its first item, Save graph as…; the next is Copy graph.
    PressKeys({"Menu"});
    PressKeys({"Down", "Return"});
    QImage copied;
    EXPECT_TRUE(Eventually([&] { return SamePixels(copied = ClipboardPng(), savedImage); }))
        << "the clipboard holds " << (copied.isNull() ? "no PNG image" : "another picture");

    // Shift+F10 opens it too; Save graph as… in Qt's file dialog, a name typed without a suffix.
    PressKeys({"shift+F10"});
    PressKeys({"Return"});
    QString dialog;
    ASSERT_TRUE(Eventually([&] { return !(dialog = WindowNamed("Save graph as")).isEmpty(); }))
        << "no file dialog";
    Output("xdotool", {"windowfocus", "--sync", dialog});
    PressKeys({"ctrl+a"});
    Output("xdotool", {"type", "--clearmodifiers", program.filePath("keyboard graph")});
    PressKeys({"Return"});
    const QString png = program.filePath("keyboard graph.png");
    ASSERT_TRUE(Eventually([&] { return QFile::exists(png); })) << "Save graph as wrote nothing";
    EXPECT_TRUE(SamePixels(QImage(png, "PNG"), savedImage));
}

}  // namespace
