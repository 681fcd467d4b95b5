// The built program started as from a shell: with no desktop to show its window on, and with options that
// answer at once. None of these needs an X server; each must end with its status, never with a signal.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <ostream>

namespace {

constexpr int PatienceMs = 60'000;

struct CommandLineCase {
    const char* name;
    QStringList arguments;
    // Set for the program; DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are always taken away first.
    QStringList environment;
    int exitCode;
    // Each is part of what the program writes there.
    QString standardOutput;
    QString errorText;
    // Whether the error output is that one line and nothing else.
    bool errorIsOneLine = false;
};

void PrintTo(const CommandLineCase& commandLineCase, std::ostream* out)
{
    *out << commandLineCase.name;
}

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, EndsWithItsStatusAndSaysWhy)
{
    const CommandLineCase& c = GetParam();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    for (const QString& setting : c.environment) {
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PROGRAM_PATH), c.arguments);
    ASSERT_TRUE(program.waitForFinished(PatienceMs)) << "the program did not end";

    const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << "ended by a signal; it wrote:\n"
                                                          << errors.toStdString();
    EXPECT_EQ(program.exitCode(), c.exitCode) << errors.toStdString();
    EXPECT_TRUE(output.contains(c.standardOutput)) << output.toStdString();
    EXPECT_TRUE(errors.contains(c.errorText)) << errors.toStdString();
    if (c.errorIsOneLine) {
        EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, CommandLineTest,
    testing::Values(
        // A session without a desktop often lacks a runtime folder too, which Qt warns about.
        CommandLineCase{
            "NoDisplay",
            {},
            {"XDG_RUNTIME_DIR="},
            1,
            {},
            "elastic-pendulum needs a graphical desktop: neither DISPLAY nor WAYLAND_DISPLAY is set.\n",
            true},
        // Qt's own options are taken without a desktop too; the window they are for still needs one.
        CommandLineCase{
            "NoDisplayWithQtOptions",
            {"-reverse", "-style", "Fusion"},
            {},
            1,
            {},
            "elastic-pendulum needs a graphical desktop: neither DISPLAY nor WAYLAND_DISPLAY is set.\n",
            true},
        CommandLineCase{"Version", {"--version"}, {}, 0, "elastic-pendulum " PROGRAM_VERSION "\n", {}},
        CommandLineCase{"Help", {"--help"}, {}, 0, "-v, --version", {}},
        CommandLineCase{
            "ShortHelpAfterQtOptions", {"-reverse", "-style", "Fusion", "-h"}, {}, 0, "--help", {}},
        // Qt takes its own options: only the unknown one is reported.
        CommandLineCase{"UnknownOptionBesideQtOwn",
                        {"-platform", "offscreen", "--no-such-option"},
                        {},
                        1,
                        {},
                        "Unknown option 'no-such-option'."},
        // Without a desktop, as with one: Qt's options are listed, and the command line's errors are its own.
        CommandLineCase{"HelpAll", {"--help-all"}, {}, 0, "--platform <platformName[:options]>", {}},
        CommandLineCase{
            "UnknownOption", {"--bogus"}, {}, 1, {}, "elastic-pendulum: Unknown option 'bogus'.\n", true},
        CommandLineCase{"Argument", {"foo"}, {}, 1, {}, "elastic-pendulum takes no arguments: foo\n", true}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

// Where the display named cannot be reached, the last line says what the program needs.
TEST(CommandLine, UnreachableDisplayEndsWithALineOfItsOwn)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral("no-such-display"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PROGRAM_PATH), {});
    ASSERT_TRUE(program.waitForFinished(PatienceMs)) << "the program did not end";
    const QStringList lines =
        QString::fromLocal8Bit(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << lines.join('\n').toStdString();
    EXPECT_EQ(program.exitCode(), 1);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith("elastic-pendulum needs a graphical desktop"))
        << lines.last().toStdString();
}

}  // namespace
