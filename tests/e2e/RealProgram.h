// The built program in a real X window on the virtual X server the test runs under, and the X tools that
// drive it with real pointer and keyboard events and look at the screen.
#pragma once

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QProcess>
#include <QScreen>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

inline constexpr int PatienceMs = 60'000;

// Runs an X tool and returns what it printed; fails the test when it fails.
inline QString Output(const QString& program, const QStringList& arguments)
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
inline bool Eventually(const std::function<bool()>& condition, int patienceMs = PatienceMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > patienceMs) {
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

inline void Click(QPoint at)
{
    Output("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

// Presses and releases each key in turn, by its X name ("Tab", "Right", "KP_Enter", "shift+Tab").
inline void PressKeys(const QStringList& keys)
{
    Output("xdotool", QStringList{"key", "--clearmodifiers"} + keys);
}

inline QImage Screen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

inline QString WindowNamed(const QString& title)
{
    return Output("xdotool", {"search", "--onlyvisible", "--name", title}).section('\n', 0, 0);
}

// The program started in a fresh folder of its own, where SAVE writes; set-up, if given, runs in the new
// process just before the program starts. Whatever the test leaves running is ended with the test.
class RealProgram {
public:
    explicit RealProgram(std::function<void()> setUp = {})
    {
        process_.setWorkingDirectory(folder_.path());
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        if (setUp) {
            process_.setChildProcessModifier(setUp);
        }
        process_.start(QStringLiteral(PROGRAM_PATH), {});
    }
    ~RealProgram()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    RealProgram(const RealProgram&) = delete;
    RealProgram& operator=(const RealProgram&) = delete;

    // Waits for the main window and gives it the keyboard; false when it never shows.
    bool showsItsWindow()
    {
        QString window;
        if (!Eventually(
                [&] { return !(window = WindowNamed("Elastic Pendulum")).isEmpty() || !running(); }) ||
            window.isEmpty()) {
            return false;
        }
        Output("xdotool", {"windowfocus", "--sync", window});
        return true;
    }

    // Also notices an end that no event loop has reported yet.
    bool running() { return process_.state() != QProcess::NotRunning && !process_.waitForFinished(0); }
    QProcess& process() { return process_; }
    QString filePath(const QString& name) const { return folder_.filePath(name); }
    QString folder() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    QProcess process_;
};
