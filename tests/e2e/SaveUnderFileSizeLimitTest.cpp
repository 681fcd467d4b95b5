// The built program started under a limit on the size of the files it may write, as a user's shell or a
// service manager may set one, saving a graph larger than that.
#include "Layout.h"
#include "RealProgram.h"
#include "StartupSizing.h"
#include "TwipsGeometry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <sys/resource.h>

#include <csignal>

namespace {

constexpr int ScreenWidth = 1366;
constexpr int ScreenHeight = 768;

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SaveUnderFileSizeLimit, WarnsAndTheProgramGoesOn)
{
    // As "ulimit -f 100" in the shell that starts it, with the signal that a write beyond the limit raises
    // left to its default action, which ends the process.
    RealProgram program([] {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 100 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
    });
    ASSERT_TRUE(program.showsItsWindow());
    const QString graphFile = program.filePath("VelocityAcceleration.bmp");
    QFile earlier(graphFile);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier graph");
    earlier.close();

    // The graph of a screen this size takes some 400 KB as a bitmap.
    const StartupGeometry layout = SizeForScreen(PixelsToTwips(ScreenWidth), PixelsToTwips(ScreenHeight));
    Click(ToPixelRect(layout.command5).center());
    QString warning;
    ASSERT_TRUE(Eventually(
        [&] { return !(warning = WindowNamed("Graph not saved")).isEmpty() || !program.running(); }));
    ASSERT_TRUE(program.running()) << (program.process().exitStatus() == QProcess::CrashExit
                                           ? "the program was ended by signal "
                                           : "the program exited with status ")
                                   << program.process().exitCode();

    // What the warning says is the window test's concern; here it matters that it shows and goes.
    Output("xdotool", {"windowfocus", "--sync", warning});
    PressKeys({"Return"});
    EXPECT_TRUE(Eventually([&] { return WindowNamed("Graph not saved").isEmpty(); }));
    EXPECT_EQ(QDir(program.folder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"VelocityAcceleration.bmp"});
    EXPECT_EQ(Contents(graphFile), "an earlier graph");

    // The program goes on, and QUIT ends it.
    Click(ToPixelRect(Command2Rect).center());
    ASSERT_TRUE(program.process().waitForFinished(PatienceMs));
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0);
}

}  // namespace
