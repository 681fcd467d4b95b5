#include "Form1.h"
#include "RunSound.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Whether a desktop is found through DISPLAY or WAYLAND_DISPLAY, as on Linux and the other Unix systems; on
// Windows and in a browser there always is one.
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_WASM)
constexpr bool DesktopNamedByEnvironment = true;
#else
constexpr bool DesktopNamedByEnvironment = false;
#endif

// What the program has to tell its user goes to stderr; a Windows desktop program has no console, so there
// the line is shown in a message box as well. (Qt's parser shows its own answers and errors in one there.)
void TellUser(const QString& line)
{
    std::fprintf(stderr, "%s\n", qPrintable(line));
#ifdef Q_OS_WIN
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(line.utf16()), L"Elastic Pendulum",
                MB_OK | MB_ICONWARNING);
#endif
}

void DescribeCommandLine(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QCoreApplication::translate(
        "main",
        "Simulates a pendulum whose bob hangs on an elastic rope, in a window that covers the screen.\n"
        "SAVE writes the graph to VelocityAcceleration.bmp in the current folder."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(
        {QStringLiteral("sound"), QCoreApplication::translate("main", "Makes the motion heard.")});
}

// Answers --help and --version before anything needs a desktop. Qt's own options are still in the list
// then; they are whole words after one dash ("-platform", "-reverse"), which must not be read as strings of
// one-letter options, and the errors they raise here wait for the second reading, after Qt has taken them.
void AnswerHelpOrVersion(int& argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    DescribeCommandLine(parser);
    parser.parse(arguments);
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version"))) {
        // The parser names the program by the application's arguments; both answers end the process.
        const QCoreApplication application(argc, argv);
        if (parser.isSet(QStringLiteral("help"))) {
            parser.showHelp();
        }
        parser.showVersion();
    }
}

// Whether Qt is told which platform to use; otherwise it looks for a desktop through these two variables.
bool PlatformChosen(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        return true;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            return true;
        }
    }
    return false;
}

// While Qt connects to the desktop, a failure it cannot recover from ends the program with status 1 and a
// line that says what is missing, not with an abort and a core file. Qt's warnings before it give the cause.
void ExitOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        return;
    }
    TellUser(
        DesktopNamedByEnvironment
            ? QStringLiteral("elastic-pendulum needs a graphical desktop and could not open a window on the "
                             "one that DISPLAY or WAYLAND_DISPLAY names.")
            : QStringLiteral("elastic-pendulum could not open its window on this desktop."));
    std::_Exit(EXIT_FAILURE);
}

// Reads what Qt has left of the command line once it has taken its own options. The parser answers
// --help-all and ends the program on an unknown option; an argument is reported here, and refused. sound,
// when given, tells whether --sound is set.
bool CommandLineAccepted(const QCoreApplication& application, bool* sound = nullptr)
{
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    parser.process(application);
    if (!parser.positionalArguments().isEmpty()) {
        TellUser(QStringLiteral("elastic-pendulum takes no arguments: ") +
                 parser.positionalArguments().join(QLatin1Char(' ')));
        return false;
    }
    if (sound) {
        *sound = parser.isSet(QStringLiteral("sound"));
    }
    return true;
}

constexpr const char* NoDesktopLine =
    "elastic-pendulum needs a graphical desktop: neither DISPLAY nor WAYLAND_DISPLAY is set.\n";

// Qt's warnings about the stand-in platform, or about a session without a desktop, would bury the one line
// that says what is missing; a failure of the stand-in itself leaves only that line to say.
void SayOnlyWhatIsMissing(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtFatalMsg) {
        std::fputs(NoDesktopLine, stderr);
        std::_Exit(EXIT_FAILURE);
    }
}

// With no desktop the command line still gets the answers it gets with one, from an application on Qt's
// minimal platform, which needs no display and shows nothing; only a start that would open the window is
// told what is missing.
int AnswerWithoutDesktop(int& argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "minimal");
    qInstallMessageHandler(SayOnlyWhatIsMissing);
    const QApplication application(argc, argv);
    if (CommandLineAccepted(application)) {
        std::fputs(NoDesktopLine, stderr);
    }
    return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char* argv[])
{
#ifdef SIGXFSZ
    // Under a file-size limit a write beyond it would end the program; ignored, the write fails instead and
    // SAVE says why. Windows has no such signal.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QCoreApplication::setApplicationName(QStringLiteral("elastic-pendulum"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PENDULUM_VERSION));
    AnswerHelpOrVersion(argc, argv);
    if (DesktopNamedByEnvironment && !PlatformChosen(argc, argv) && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return AnswerWithoutDesktop(argc, argv);
    }

    qInstallMessageHandler(ExitOnFatal);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    bool sound = false;
    if (!CommandLineAccepted(app, &sound)) {
        return EXIT_FAILURE;
    }

    // The desktop shows the menu entry's name and icon for the window when it can match the two: on Wayland
    // by this name, on X11 by the window's class, which the entry gives as StartupWMClass.
    QApplication::setDesktopFileName(QStringLiteral(PENDULUM_APP_ID));
    Form1 form;
    QString noSound;
    if (sound && !form.sound().switchOn(noSound)) {
        TellUser(QStringLiteral("elastic-pendulum: ") + noSound);
    }
    form.show();
    return app.exec();
}
