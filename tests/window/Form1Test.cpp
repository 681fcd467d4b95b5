// The real window, driven through its own controls on the offscreen platform. A run is watched from inside
// its event pumps, where the window hands over the run's state, so every action lands at a known step.
#include "ActiveWindow.h"
#include "Colours.h"
#include "ControlLookup.h"
#include "DrawingSurface.h"
#include "FileSizeLimit.h"
#include "Form1.h"
#include "ImageProbe.h"
#include "LabelProbe.h"
#include "QStringPrinting.h"
#include "ShownNews.h"
#include "StartupSizing.h"
#include "ValueLabel.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <ostream>

namespace {

struct ShownMessage {
    QString title;
    QString text;
    QMessageBox::Icon icon;
};

class Form1Test : public testing::Test {
protected:
    Form1 form{Pacing::AsFastAsPossible};

    template <typename Widget>
    Widget* control(const char* name)
    {
        return FindControl<Widget>(form, name);
    }

    QPushButton* button(const char* name) { return control<QPushButton>(name); }
    QString caption(const char* labelName) { return control<QLabel>(labelName)->text(); }
    const QImage& graph() { return control<DrawingSurface>("Picture2")->image(); }
    // What a screen reader hears of the graph, the number of turning marks drawn among it.
    QString graphDescription()
    {
        return QAccessible::queryAccessibleInterface(control<QWidget>("Picture2"))
            ->text(QAccessible::Description);
    }

    // Does action at the first event pump of a run at which condition holds.
    void atPump(std::function<bool(const RunState&)> condition, std::function<void()> action)
    {
        auto* timer = new QTimer(&form);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, condition, action] {
            if (condition(form.lastRunState())) {
                timer->stop();
                action();
            }
        });
        timer->start();
    }

    void stopAt(std::function<bool(const RunState&)> condition)
    {
        atPump(std::move(condition), [this] { button("Command3")->click(); });
    }

    static auto afterSteps(long long steps)
    {
        return [steps](const RunState& run) { return run.steps >= steps; };
    }

    // Answers every modal message box with OK and keeps what it showed.
    void answerMessages()
    {
        auto* timer = new QTimer(&form);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->isVisible()) {
                messages.push_back({box->windowTitle(), box->text(), box->icon()});
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer->start();
    }

    void run() { button("Command1")->click(); }

    QLabel* runNote() { return control<QLabel>("RunNote"); }
    QString pendulumDescription()
    {
        return QAccessible::queryAccessibleInterface(control<QWidget>("Picture1"))
            ->text(QAccessible::Description);
    }

    // Whether a screen reader is told news that holds text, once the window has shown it.
    testing::AssertionResult announces(const QString& text)
    {
        return ShowsNews(form, [&](const QString& told) { return told.contains(text); });
    }

    std::vector<ShownMessage> messages;
};

QString TwoDecimals(const char* digitsBefore, const char* digitsAfter)
{
    return QLatin1String(digitsBefore) + QLocale::system().decimalPoint() + QLatin1String(digitsAfter);
}

// The columns from firstX to lastX (the right edge when not given), full height.
QRect Columns(const QImage& image, int firstX, int lastX = -1)
{
    return QRect(QPoint(firstX, 0), QPoint(lastX < 0 ? image.width() - 1 : lastX, image.height() - 1));
}

TEST_F(Form1Test, StartsWithTheDefaultInputsAndSettings)
{
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), "8");
    EXPECT_EQ(control<QLineEdit>("Text2")->text(), "60");
    EXPECT_EQ(control<QLineEdit>("Text3")->text(), "1");
    EXPECT_EQ(control<QLineEdit>("Text4")->text(), "1000000");
    EXPECT_TRUE(control<QRadioButton>("Option1")->isChecked());
    EXPECT_EQ(control<QScrollBar>("HScroll1")->value(), 10);
    EXPECT_EQ(control<QScrollBar>("HScroll2")->value(), 10);
    EXPECT_EQ(control<QScrollBar>("HScroll1")->minimum(), 1);
    EXPECT_EQ(control<QScrollBar>("HScroll2")->minimum(), 2);
    EXPECT_EQ(control<QScrollBar>("HScroll2")->maximum(), 20);
    EXPECT_EQ(caption("Label8"), "Vx max [m/s]");
    EXPECT_EQ(caption("Label9"), "ax max [m/s^2]");
    EXPECT_EQ(caption("Label6"), "");
    EXPECT_EQ(form.focusWidget(), control<QLineEdit>("Text1"));
    // The empty graph shows its axes.
    EXPECT_GT(CountPixels(graph(), AxisCyan), 0);
}

TEST_F(Form1Test, PlacesControlsByTheirTwipsAndWrapsTheLegend)
{
    EXPECT_EQ(button("Command1")->geometry(), QRect(16, 8, 73, 33));
    EXPECT_EQ(control<QLineEdit>("Text4")->geometry(), QRect(88, 120, 89, 28));
    EXPECT_EQ(control<QScrollBar>("HScroll1")->parentWidget(), control<DrawingSurface>("Picture2"));
    // The views were sized for the screen the window covers.
    const QSize screen = form.screen()->size();
    const StartupGeometry layout =
        SizeForScreen(PixelsToTwips(screen.width()), PixelsToTwips(screen.height()));
    EXPECT_EQ(control<DrawingSurface>("Picture1")->twipsGeometry(), layout.picture1);
    EXPECT_EQ(control<DrawingSurface>("Picture2")->twipsGeometry(), layout.picture2);

    QLabel* legend = control<QLabel>("Label12");
    EXPECT_TRUE(legend->wordWrap());
    EXPECT_GE(legend->heightForWidth(legend->width()), 2 * legend->fontMetrics().lineSpacing());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowSystemMenuHint);
}

TEST_F(Form1Test, TabKeyFollowsTheInputsThenTheButtonsAndViews)
{
    const char* const order[] = {"Text1",    "Text2",    "Text3",    "Text4",    "Command1", "Command3",
                                 "Command2", "Picture1", "Picture2", "HScroll1", "Option1",  "Option2",
                                 "Option3",  "HScroll2", "Command4", "Command5"};
    // The focus chain also holds widgets that Tab passes over: labels, frames, the window itself.
    const auto nextTabStop = [](QWidget* widget) {
        do {
            widget = widget->nextInFocusChain();
        } while (!(widget->focusPolicy() & Qt::TabFocus));
        return widget;
    };
    for (std::size_t i = 1; i < std::size(order); ++i) {
        EXPECT_EQ(nextTabStop(control<QWidget>(order[i - 1]))->objectName().toStdString(), order[i])
            << "after " << order[i - 1];
    }
}

TEST_F(Form1Test, DefaultRunStoppedAfterItsFirstPeriodShowsIt)
{
    stopAt([](const RunState& run) { return run.period > 0; });
    run();

    EXPECT_EQ(caption("Label6"), TwoDecimals("6", "09"));
    EXPECT_TRUE(button("Command1")->isEnabled());
    EXPECT_TRUE(button("Command4")->isEnabled());
    EXPECT_EQ(form.focusWidget(), control<QLineEdit>("Text1"));
    // The bob swung faster than 1 m/s to the right on its way back.
    EXPECT_NE(caption("Label10"), TwoDecimals("0", "00"));
    EXPECT_GT(CountPixels(graph(), Red), 0);
    EXPECT_GT(CountPixels(graph(), Blue), 0);
    EXPECT_GT(CountPixels(graph(), Green), 0);
}

// The run's own tests hold the table of separators; here the locale reaches the run (the build runs this test
// once more where the locale writes a decimal comma). A 4.5 m rope swings in 4.57 s, a 4 m rope in 4.31 s.
TEST_F(Form1Test, TypedDecimalsReadAsTheLocaleWritesThem)
{
    const bool localeWritesAComma = QLocale::system().decimalPoint() == QStringLiteral(",");
    control<QLineEdit>("Text1")->setText("4,5");
    stopAt([](const RunState& run) { return run.period > 0; });
    run();
    EXPECT_EQ(caption("Label6"), TwoDecimals("4", localeWritesAComma ? "57" : "31"));
    // Where the locale writes a point, the comma ends the number, and the run says so.
    EXPECT_EQ(runNote()->text(),
              localeWritesAComma ? "" : "Rope length \"4,5\" is read as 4: this run uses 4 m.");

    // Notes write their numbers as the locale does.
    control<QLineEdit>("Text1")->setText("12,5");
    stopAt(afterSteps(1));
    run();
    EXPECT_EQ(runNote()->text(),
              localeWritesAComma ? "Rope length 12,5 is over the limit: this run uses 10 m."
                                 : "Rope length \"12,5\" is read as 12, over the limit: this run uses 10 m.");
}

TEST_F(Form1Test, LaterSwingsLeaveTheFirstPeriodAsItWas)
{
    // Past the second period at about 12.2 s; the swings drift a little, so a later one would not read 6.09.
    stopAt([](const RunState& run) { return run.t > 13; });
    run();
    EXPECT_EQ(caption("Label6"), TwoDecimals("6", "09"));
}

TEST_F(Form1Test, StartedOnTheLeftShowsTheSamePeriod)
{
    control<QLineEdit>("Text2")->setText("-60");
    stopAt([](const RunState& run) { return run.period > 0; });
    run();
    EXPECT_EQ(caption("Label6"), TwoDecimals("6", "09"));
}

TEST_F(Form1Test, HangingStraightDownMarksEveryStep)
{
    control<QLineEdit>("Text2")->setText("0");
    stopAt(afterSteps(1000));
    run();

    EXPECT_EQ(caption("Label6"), TwoDecimals("0", "00"));
    // The thousandth step is cut short by STOP before its mark.
    EXPECT_TRUE(graphDescription().contains(QLatin1String(" 999 turning marks")))
        << graphDescription().toStdString();
    // One second of marks covers the first twentieth of the graph's width in green.
    const QImage& image = graph();
    const int lastColumn = image.width() / 20 - 2;
    const int row = image.height() / 4;
    for (int x = 1; x <= lastColumn; ++x) {
        EXPECT_EQ(image.pixel(x, row), Green) << "column " << x;
    }
}

TEST_F(Form1Test, TurningMarksSpanTheRangeTheBarShows)
{
    control<QScrollBar>("HScroll1")->setValue(15);
    control<QLineEdit>("Text2")->setText("0");
    stopAt(afterSteps(100));
    run();

    // A hanging bob turns at every step; each mark runs from +15 to -15, the graph's full height.
    const QImage& image = graph();
    const int column = image.width() / 400;
    EXPECT_EQ(image.pixel(column, 0), Green);
    EXPECT_EQ(image.pixel(column, image.height() - 1), Green);
}

// The run's own tests hold the table of lengths; here the typed text reaches the run and stays as typed.
TEST_F(Form1Test, RopeLengthOutsideZeroToTenRunsAsTen)
{
    control<QLineEdit>("Text2")->setText("90");
    control<QLineEdit>("Text1")->setText("12");
    // Past the first refresh, at step 10.
    stopAt(afterSteps(11));
    run();
    EXPECT_NEAR(form.lastRunState().x, 10, 1e-4);
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), "12");
    // The rope's length as the run used it, and no bob at rest in a picture caught mid-swing.
    EXPECT_TRUE(pendulumDescription().startsWith(
        "The run has ended. Its last picture shows the bob on a rope 10.0 metres long, 10.0 metres from the "
        "pivot"))
        << pendulumDescription().toStdString();
}

// The box keeps the text typed; a note over the diagram and the news of the run's start say what the run
// uses, until RESET.
TEST_F(Form1Test, InputsReadDifferentlyFromTheirTextAreToldWhileTheRunsResultsStand)
{
    ASSERT_TRUE(Activate(form));
    control<QLineEdit>("Text1")->setText("60");
    control<QLineEdit>("Text3")->setText("");
    QString heardDuringTheRun;
    atPump(afterSteps(100), [this, &heardDuringTheRun] {
        heardDuringTheRun = ShownNews(form).join(u' ');
        button("Command3")->click();
    });
    run();

    const QString ropeNote = QStringLiteral("Rope length 60 is over the limit: this run uses 10 m.");
    const QString massNote = QStringLiteral("Mass is empty: this run uses 0 kg.");
    EXPECT_TRUE(heardDuringTheRun.contains(QStringLiteral("Run started. %1 %2").arg(ropeNote, massNote)))
        << heardDuringTheRun.toStdString();
    EXPECT_TRUE(runNote()->isVisible());
    EXPECT_EQ(runNote()->text(), ropeNote + QLatin1Char('\n') + massNote);
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), "60");
    EXPECT_EQ(control<QLineEdit>("Text3")->text(), "");

    button("Command4")->click();
    EXPECT_FALSE(runNote()->isVisible());
    EXPECT_TRUE(announces("Reset: both views and the results cleared"));
    // Inputs read as typed leave no note.
    control<QLineEdit>("Text1")->setText("8");
    control<QLineEdit>("Text3")->setText("1");
    stopAt(afterSteps(10));
    run();
    EXPECT_FALSE(runNote()->isVisible());
}

// The default rope vibrates 159 times a second. At the fastest speed a step of 2 ms is too coarse for it: a
// note beside the results and the news of the run's end say so, with the energy the run gained. At the
// slowest the step follows it, the total energy holds, and there is no note.
TEST_F(Form1Test, CoarseStepIsToldAtTheFastestSpeedAndNotAtTheSlowest)
{
    ASSERT_TRUE(Activate(form));
    const QString coarse = QStringLiteral(
        "At this speed a step is 2 ms, too coarse for the rope's vibration, 159 times a second: the total "
        "energy ");
    control<QScrollBar>("HScroll2")->setValue(20);
    stopAt(afterSteps(3000));
    run();
    EXPECT_TRUE(runNote()->isVisible());
    EXPECT_TRUE(runNote()->text().startsWith(coarse)) << runNote()->text().toStdString();
    EXPECT_TRUE(
        runNote()->text().endsWith(QStringLiteral(" A slower speed follows the motion more closely.")));
    EXPECT_TRUE(announces(QStringLiteral("metres per second squared. ") + coarse));

    button("Command4")->click();
    control<QScrollBar>("HScroll2")->setValue(2);
    stopAt(afterSteps(3000));
    run();
    EXPECT_FALSE(runNote()->isVisible());
    EXPECT_TRUE(announces(QStringLiteral(
        "metres per second squared. The total energy stayed within 0.01 joules of its value at release.")));
}

TEST_F(Form1Test, SoftRopeWarnsOnceAndLeavesRunAndResetDisabledUntilStop)
{
    ASSERT_TRUE(Activate(form));
    control<QLineEdit>("Text4")->setText("1");
    answerMessages();
    run();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "PENDULUM OUT OF CONTROL");
    EXPECT_EQ(messages[0].text, "Check Input !!!");
    EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(form.lastRunState().steps, 1752);
    EXPECT_NE(caption("Label6"), " ");
    EXPECT_FALSE(button("Command1")->isEnabled());
    EXPECT_FALSE(button("Command4")->isEnabled());
    // The window system gives the window back its activity once the box has gone.
    ASSERT_TRUE(Activate(form));
    // Why, and what helps, beside the results and in the news of the run's end; the period the run never
    // found is not read as a value.
    const QString cause = QStringLiteral(
                              "The pendulum got out of control at t = %1 s: the rope stretched more than "
                              "10 m beyond its length.")
                              .arg(TwoDecimals("1", "75"));
    EXPECT_TRUE(runNote()->isVisible());
    EXPECT_TRUE(runNote()->text().startsWith(cause)) << runNote()->text().toStdString();
    EXPECT_TRUE(announces(QStringLiteral("Run ended. ") + cause));
    EXPECT_TRUE(announces(QStringLiteral("Period not found in this run")));

    button("Command3")->click();
    EXPECT_TRUE(button("Command1")->isEnabled());
    EXPECT_TRUE(button("Command4")->isEnabled());
    EXPECT_TRUE(announces(QStringLiteral("Stopped. RUN and RESET are available again.")));
}

// A bob of negative mass flies off at once: the advice is about the mass the run used, not the rope.
TEST_F(Form1Test, OutOfControlAdviceFitsTheRunsInputs)
{
    ASSERT_TRUE(Activate(form));
    control<QLineEdit>("Text3")->setText("-1");
    answerMessages();
    run();
    ASSERT_EQ(messages.size(), 1u);
    ASSERT_TRUE(Activate(form));
    EXPECT_TRUE(runNote()->text().endsWith(QStringLiteral("Only a mass above 0 kg keeps the bob in range.")))
        << runNote()->text().toStdString();
    button("Command3")->click();
}

TEST_F(Form1Test, StopBeforeTheTenthStepLeavesThePendulumViewAlone)
{
    const QImage before = control<DrawingSurface>("Picture1")->image();
    stopAt(afterSteps(5));
    run();

    EXPECT_EQ(caption("Label10"), TwoDecimals("0", "00"));
    EXPECT_EQ(caption("Label11"), TwoDecimals("0", "00"));
    EXPECT_EQ(control<DrawingSurface>("Picture1")->image(), before);
}

TEST_F(Form1Test, CaptionsFollowTheChosenQuantities)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Option2", "Vy max [m/s]", "ay max [m/s^2]"},
        {"Option3", "V max [m/s]", "a max [m/s^2]"},
        {"Option1", "Vx max [m/s]", "ax max [m/s^2]"}};
    for (const auto& [option, velocity, acceleration] : cases) {
        control<QRadioButton>(option)->setChecked(true);
        stopAt(afterSteps(20));
        run();
        EXPECT_EQ(caption("Label8"), QLatin1String(velocity));
        EXPECT_EQ(caption("Label9"), QLatin1String(acceleration));
    }
}

TEST_F(Form1Test, MovingTheRangeDuringARunClearsAndRescalesTheGraph)
{
    auto* range = control<QScrollBar>("HScroll1");
    atPump(afterSteps(3000), [range] { range->setValue(15); });
    stopAt(afterSteps(4000));
    run();

    const QImage& image = graph();
    const int rescaledAt = 3 * image.width() / 20;
    EXPECT_EQ(CountPixels(image, Red, Columns(image, 1, rescaledAt - 2)), 0);
    EXPECT_EQ(CountPixels(image, Blue, Columns(image, 1, rescaledAt - 2)), 0);
    EXPECT_GT(CountPixels(image, Red, Columns(image, rescaledAt)), 0);
    // The value axis is back on the left edge, and the last sample sits where the range of ±15 puts it.
    EXPECT_GT(CountPixels(image, AxisCyan, Columns(image, 0, 0)), 0);
    const RunState& last = form.lastRunState();
    const int sampleX = static_cast<int>(last.t / 20 * image.width());
    const int sampleY = static_cast<int>((15 - last.plotted.velocity) / 30 * image.height());
    EXPECT_GT(CountPixels(image, Red, QRect(sampleX - 2, sampleY - 2, 5, 5)), 0)
        << "velocity " << last.plotted.velocity << " at " << sampleX << ", " << sampleY;
}

TEST_F(Form1Test, RunPressedRightAfterStopStartsOnceTheStoppedRunHasEnded)
{
    // STOP, a new rope length and RUN reach the window in one event pump, as when it was busy for a moment.
    atPump([](const RunState& run) { return run.period > 0; },
           [this] {
               button("Command3")->click();
               control<QLineEdit>("Text1")->setText("4");
               button("Command1")->click();
           });
    // The second run swings on the shorter rope.
    stopAt([](const RunState& run) { return run.period > 0 && std::hypot(run.x, run.y) < 5; });
    run();
    QCoreApplication::processEvents();

    // The labels end with the second run's period, not with the first run's 6.09 shown over it.
    EXPECT_EQ(caption("Label6"), TwoDecimals("4", "31"));
    EXPECT_LT(form.lastRunState().period, 5);
    EXPECT_TRUE(button("Command1")->isEnabled());
}

TEST_F(Form1Test, SaveDuringARunWritesTheGraphSoFarAndTheRunGoesOn)
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    atPump(afterSteps(2000), [this] { button("Command5")->click(); });
    stopAt(afterSteps(4000));
    run();
    QDir::setCurrent(previous);

    EXPECT_EQ(form.lastRunState().steps, 4000);
    QImage saved(folder.filePath("VelocityAcceleration.bmp"), "BMP");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), graph().size());
    // Two seconds of points in the file, four on the screen.
    const int twoSeconds = 2 * saved.width() / 20;
    EXPECT_GT(CountPixels(saved, Red, Columns(saved, 1, twoSeconds)), 0);
    EXPECT_EQ(CountPixels(saved, Red, Columns(saved, twoSeconds + 2)), 0);
    EXPECT_GT(CountPixels(graph(), Red, Columns(graph(), twoSeconds + 2)), 0);
}

TEST_F(Form1Test, SaveThatCannotBeWrittenSaysSoAndNamesTheFile)
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    ASSERT_TRUE(QDir(folder.path()).mkdir("VelocityAcceleration.bmp"));
    answerMessages();
    button("Command5")->click();
    QDir::setCurrent(previous);

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("VelocityAcceleration.bmp")) << messages[0].text.toStdString();
}

TEST_F(Form1Test, ResetWithTheRangeChangedClearsAndRedrawsTheAxes)
{
    stopAt(afterSteps(500));
    run();
    control<QScrollBar>("HScroll1")->setValue(15);
    control<QScrollBar>("HScroll2")->setValue(3);
    button("Command4")->click();

    EXPECT_EQ(control<QScrollBar>("HScroll1")->value(), 10);
    EXPECT_EQ(control<QScrollBar>("HScroll2")->value(), 10);
    EXPECT_EQ(caption("Label6"), "");
    EXPECT_EQ(caption("Label10"), "");
    EXPECT_EQ(caption("Label11"), "");
    EXPECT_GT(CountPixels(graph(), AxisCyan), 0);
    EXPECT_EQ(CountPixels(graph(), Red), 0);
    const QImage& pendulum = control<DrawingSurface>("Picture1")->image();
    EXPECT_EQ(CountPixels(pendulum, PendulumYellow), pendulum.width() * pendulum.height());
}

TEST_F(Form1Test, ResetWithTheRangeAtTenLeavesTheGraphBlank)
{
    stopAt(afterSteps(500));
    run();
    button("Command4")->click();

    const QImage& image = graph();
    EXPECT_EQ(CountPixels(image, White), image.width() * image.height());
}

// Types the text key by key, as a keyboard or an input method delivers it, non-ASCII characters included.
void TypeInto(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
        const QString character = text.mid(i, length);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, character);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
        i += length - 1;
    }
}

// Replaces the box's text as a user does: typed, or pasted with Ctrl+V where no one would type it all. A line
// edit lays out its whole text again at each key, so ten thousand keys would take seconds.
void Enter(QLineEdit* edit, const QString& text)
{
    constexpr qsizetype LongestTyped = 100;
    edit->selectAll();
    if (text.size() <= LongestTyped) {
        TypeInto(edit, text);
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(edit, &paste);
}

struct ExtremeInputs {
    const char* name;
    QString ropeLength, angle, mass, stiffness;
};

void PrintTo(const ExtremeInputs& inputs, std::ostream* out)
{
    *out << inputs.name;
}

class ExtremeTypedInputs : public Form1Test, public testing::WithParamInterface<ExtremeInputs> {};

// A run of each, stopped by its out-of-control warning or at a known step, never shows infinity or NaN.
TEST_P(ExtremeTypedInputs, NeverCrashNorShowInfinityOrNan)
{
    const ExtremeInputs& inputs = GetParam();
    const std::pair<const char*, QString> typed[] = {{"Text1", inputs.ropeLength},
                                                     {"Text2", inputs.angle},
                                                     {"Text3", inputs.mass},
                                                     {"Text4", inputs.stiffness}};
    for (const auto& [box, text] : typed) {
        QLineEdit* edit = control<QLineEdit>(box);
        Enter(edit, text);
        ASSERT_EQ(edit->text(), text);
    }
    const char* const shownValues[] = {"Label6", "Label10", "Label11"};
    const auto looksFinite = [&] {
        for (const char* label : shownValues) {
            const QString text = caption(label).toLower();
            if (text.contains("inf") || text.contains("nan")) {
                return false;
            }
        }
        return true;
    };
    answerMessages();
    bool everShownNonFinite = false;
    atPump([&](const RunState&) { return !looksFinite(); }, [&] { everShownNonFinite = true; });
    stopAt(afterSteps(3000));
    run();
    button("Command3")->click();
    EXPECT_FALSE(everShownNonFinite);
    EXPECT_TRUE(looksFinite());
    const RunState& last = form.lastRunState();
    EXPECT_TRUE(std::isfinite(last.x) && std::isfinite(last.y) && std::isfinite(last.vMax) &&
                std::isfinite(last.aMax));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ExtremeTypedInputs,
    testing::Values(
        ExtremeInputs{"StiffestRopeLightestBob", "8", "60", "1e-38", "1e38"},
        ExtremeInputs{"HugeAngle", "8", "1e300", "1", "1000000"},
        ExtremeInputs{"AngleBeyondDoubles", "8", "-1e999", "1", "1000000"},
        ExtremeInputs{"RopeLengthBeyondFloats", "1e999", "60", "1", "1000000"},
        ExtremeInputs{"TenThousandDigitMass", "8", "60", QString(10'000, QLatin1Char('9')), "1000000"},
        ExtremeInputs{"TenThousandLetterAngle", "8", QString(10'000, QLatin1Char('x')), "1", "1000000"},
        ExtremeInputs{"NonAsciiStiffness", "8", "60", "1",
                      QString::fromUtf8("\xef\xbc\x91\xef\xbc\x90 \xf0\x9f\x98\x80 \xc3\xa9")}),
    [](const testing::TestParamInfo<ExtremeInputs>& info) { return info.param.name; });

TEST_F(Form1Test, SaveUnderAFileSizeLimitNamesTheCause)
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    answerMessages();
    {
        const FileSizeLimit limit;
        button("Command5")->click();
    }
    QDir::setCurrent(previous);

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Graph not saved");
    EXPECT_TRUE(messages[0].text.contains("VelocityAcceleration.bmp")) << messages[0].text.toStdString();
    EXPECT_TRUE(messages[0].text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << messages[0].text.toStdString();
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

void PressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

struct KeyPresses {
    const char* bar;
    Qt::Key key;
    int presses;
    int value;
    int changes;
};

TEST_F(Form1Test, ArrowKeysMoveTheScrollBarsOneStepAPressTheWayTheyPoint)
{
    const KeyPresses cases[] = {
        {"HScroll2", Qt::Key_Right, 8, 18, 8},
        {"HScroll2", Qt::Key_Left, 8, 2, 8},
        {"HScroll2", Qt::Key_Left, 9, 2, 8},
        {"HScroll1", Qt::Key_Right, 3, 13, 3},
        {"HScroll1", Qt::Key_Right, 12, 20, 10},
        {"HScroll1", Qt::Key_Left, 9, 1, 9},
        // The other keys keep their ways: towards the maximum on the right with PageDown and End.
        {"HScroll1", Qt::Key_PageDown, 2, 12, 2},
        {"HScroll1", Qt::Key_PageUp, 2, 8, 2},
        {"HScroll1", Qt::Key_End, 1, 20, 1},
        {"HScroll1", Qt::Key_Home, 1, 1, 1},
    };
    for (const KeyPresses& c : cases) {
        QScrollBar* bar = control<QScrollBar>(c.bar);
        bar->setValue(10);
        int changes = 0;
        const QMetaObject::Connection counting =
            QObject::connect(bar, &QScrollBar::valueChanged, [&changes] { ++changes; });
        int changesAfterFirstPress = 0;
        for (int i = 0; i < c.presses; ++i) {
            PressKey(bar, c.key);
            if (i == 0) {
                changesAfterFirstPress = changes;
            }
        }
        QObject::disconnect(counting);
        const std::string name = std::string(c.bar) + " after " + std::to_string(c.presses) + " of key " +
                                 QKeySequence(c.key).toString().toStdString();
        EXPECT_EQ(bar->value(), c.value) << name;
        EXPECT_EQ(changes, c.changes) << name;
        EXPECT_EQ(changesAfterFirstPress, 1) << name;
    }
}

TEST_F(Form1Test, AScrollBarDraggedReportsItsChangeOnRelease)
{
    QScrollBar* bar = control<QScrollBar>("HScroll1");
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    const QPoint thumb =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar).center();
    const QPoint dropped = thumb + QPoint(bar->width() / 4, 0);
    int changes = 0;
    QObject::connect(bar, &QScrollBar::valueChanged, [&changes] { ++changes; });

    const auto mouse = [bar](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, bar->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    };
    mouse(QEvent::MouseButtonPress, thumb, Qt::LeftButton);
    mouse(QEvent::MouseMove, dropped, Qt::LeftButton);
    EXPECT_GT(bar->sliderPosition(), 10);
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(changes, 0);
    mouse(QEvent::MouseButtonRelease, dropped, Qt::NoButton);
    EXPECT_EQ(bar->value(), bar->sliderPosition());
    EXPECT_EQ(changes, 1);
}

TEST_F(Form1Test, ReturnAndEnterPressTheFocusedButtonAsSpaceDoes)
{
    const std::tuple<const char*, Qt::Key, Qt::KeyboardModifiers> cases[] = {
        {"Command3", Qt::Key_Space, Qt::NoModifier},     {"Command3", Qt::Key_Return, Qt::NoModifier},
        {"Command4", Qt::Key_Return, Qt::NoModifier},    {"Command4", Qt::Key_Enter, Qt::KeypadModifier},
        {"Command5", Qt::Key_Enter, Qt::KeypadModifier},
    };
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    ASSERT_TRUE(Activate(form));
    for (const auto& [name, key, modifiers] : cases) {
        QPushButton* pressed = button(name);
        pressed->setFocus();
        int clicks = 0;
        const QMetaObject::Connection counting =
            QObject::connect(pressed, &QPushButton::clicked, [&clicks] { ++clicks; });
        PressKey(QApplication::focusWidget(), key, modifiers);
        QObject::disconnect(counting);
        EXPECT_EQ(clicks, 1) << name << " with " << QKeySequence(key).toString().toStdString();
    }
    QDir::setCurrent(previous);
    EXPECT_TRUE(QFile::exists(folder.filePath("VelocityAcceleration.bmp")));
}

// The band along a widget's edge, as wide as a surface's border, where its focus frame lies: all of it but
// what the widget's own controls cover (Frame3 hangs over the bottom border of Picture1).
QRegion FrameBand(const QWidget* widget)
{
    const int width = DrawingSurface::BorderPixels;
    QRegion band = QRegion(widget->rect()).subtracted(widget->rect().adjusted(width, width, -width, -width));
    for (const QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        band -= child->geometry();
    }
    return band;
}

int CountPixels(const QImage& image, QRgb colour, const QRegion& within)
{
    int count = 0;
    for (const QRect& part : within) {
        count += CountPixels(image, colour, part);
    }
    return count;
}

int Area(const QRegion& region)
{
    int area = 0;
    for (const QRect& part : region) {
        area += part.width() * part.height();
    }
    return area;
}

TEST_F(Form1Test, ViewsAndScrollBarsShowTheSameFrameWhileTheyHaveTheFocus)
{
    ASSERT_TRUE(Activate(form));
    const QRgb highlight = form.palette().color(QPalette::Highlight).rgb();
    for (const char* name : {"Picture1", "Picture2", "HScroll1", "HScroll2"}) {
        QWidget* widget = control<QWidget>(name);
        widget->setFocus();
        ASSERT_TRUE(widget->hasFocus()) << name;
        const QImage focused = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        control<QLineEdit>("Text1")->setFocus();
        const QImage unfocused = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);

        const QRegion band = FrameBand(widget);
        EXPECT_EQ(CountPixels(focused, highlight, band), Area(band)) << name;
        EXPECT_EQ(CountPixels(unfocused, highlight, band), 0) << name;
        const QRegion rest = QRegion(focused.rect()).subtracted(band);
        for (const QRect& part : rest) {
            EXPECT_EQ(focused.copy(part), unfocused.copy(part)) << name;
        }
    }
}

// Where the control shows inside the scroll area's viewport.
QRect InViewport(const QScrollArea& scroller, const QWidget& control)
{
    return {control.mapTo(scroller.viewport(), QPoint(0, 0)), control.size()};
}

// The offscreen platform frames a window with a border of 2 pixels, as a window manager frames it with a
// title bar and borders.
TEST_F(Form1Test, FramedWindowCoversTheScreenWithItsFrameAndKeepsLaterSizes)
{
    ASSERT_TRUE(Activate(form));
    const QMargins frame = form.windowHandle()->frameMargins();
    ASSERT_FALSE(frame.isNull());
    const QRect screen = form.screen()->geometry();
    EXPECT_EQ(form.frameGeometry(), screen);
    EXPECT_EQ(form.geometry(), screen.marginsRemoved(frame));
    // The views were sized for the whole screen's height, title bar included.
    const StartupGeometry layout =
        SizeForScreen(PixelsToTwips(screen.width()), PixelsToTwips(screen.height()));
    EXPECT_EQ(control<DrawingSurface>("Picture2")->twipsGeometry(), layout.picture2);

    // The window is fitted once for its frame: a later size, the user's or the window manager's, stays.
    form.resize(500, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.size(), QSize(500, 400));
}

struct ViewportCase {
    const char* name;
    QSize window;
};

class Form1SmallWindowTest : public Form1Test, public testing::WithParamInterface<ViewportCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Activate(form));
        form.resize(GetParam().window);
        QCoreApplication::processEvents();
        ASSERT_EQ(form.size(), GetParam().window);
    }

    QScrollArea& scroller() { return *form.findChild<QScrollArea*>(); }
};

void PrintTo(const ViewportCase& viewportCase, std::ostream* out)
{
    *out << viewportCase.name;
}

// Tab goes round every tab stop back to the first text box.
TEST_P(Form1SmallWindowTest, TabShowsEveryControlWhole)
{
    const QRect viewport = scroller().viewport()->rect();
    QWidget* const first = control<QWidget>("Text1");
    ASSERT_EQ(QApplication::focusWidget(), first);
    int presses = 0;
    do {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        const QWidget* const focused = QApplication::focusWidget();
        EXPECT_TRUE(viewport.contains(InViewport(scroller(), *focused)))
            << focused->objectName().toStdString() << " at " << InViewport(scroller(), *focused).y();
    } while (QApplication::focusWidget() != first && ++presses < 32);
    EXPECT_EQ(QApplication::focusWidget(), first);
}

// A control that the view cuts by a single pixel, at whichever edge the scroll range allows, comes into view
// whole when it gets the focus.
TEST_P(Form1SmallWindowTest, FocusShowsAControlCutByOnePixelWhole)
{
    const char* const controls[] = {"Text1",    "Text4",    "Command1", "Command5", "Picture1",
                                    "Picture2", "HScroll1", "Option3",  "HScroll2"};
    const QRect viewport = scroller().viewport()->rect();
    int cuts = 0;
    for (const char* name : controls) {
        QWidget* const widget = control<QWidget>(name);
        for (const Qt::Orientation along : {Qt::Horizontal, Qt::Vertical}) {
            for (const bool atStart : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << name << (along == Qt::Vertical ? " vertically" : " horizontally")
                             << (atStart ? " at its start" : " at its end"));
                control<QWidget>(widget->objectName() == "Text2" ? "Text3" : "Text2")->setFocus();
                QScrollBar* const bar =
                    along == Qt::Vertical ? scroller().verticalScrollBar() : scroller().horizontalScrollBar();
                const QRect shown = InViewport(scroller(), *widget);
                const int first = along == Qt::Vertical ? shown.top() : shown.left();
                const int last = along == Qt::Vertical ? shown.bottom() : shown.right();
                const int room = along == Qt::Vertical ? viewport.height() : viewport.width();
                bar->setValue(bar->value() + (atStart ? first + 1 : last - room));
                if (viewport.contains(InViewport(scroller(), *widget))) {
                    continue;  // the scroll range cannot cut it there
                }
                ++cuts;
                widget->setFocus();
                EXPECT_TRUE(viewport.contains(InViewport(scroller(), *widget)));
            }
        }
    }
    EXPECT_GT(cuts, 0);
}

// The bottom row of the left column and the range bar at the graph's foot.
TEST_P(Form1SmallWindowTest, ScrollingToTheBottomShowsSaveTheLegendTheResultsAndTheRangeBar)
{
    scroller().verticalScrollBar()->setValue(scroller().verticalScrollBar()->maximum());
    const QRect viewport = scroller().viewport()->rect();
    for (const char* name : {"Command5", "Label12", "Label9", "Label11", "HScroll1"}) {
        EXPECT_TRUE(viewport.contains(InViewport(scroller(), *control<QWidget>(name)))) << name;
    }
}

// Windows as small as the screens of 960 x 540 and 911 x 512 logical pixels leave, less a title bar, and one
// narrower than the enlarged views.
INSTANTIATE_TEST_SUITE_P(Sizes, Form1SmallWindowTest,
                         testing::Values(ViewportCase{"HalfOf1920x1080", {958, 527}},
                                         ViewportCase{"LargeFonts1366x768", {911, 487}},
                                         ViewportCase{"NarrowerThanTheViews", {760, 500}}));

TEST_F(Form1Test, QuitInTheMiddleOfARunEndsTheProgramWithoutResults)
{
    form.show();
    atPump(afterSteps(500), [this] { button("Command2")->click(); });
    QTimer::singleShot(0, &form, [this] { run(); });
    // QUIT ends the application's own event loop, which, once ended, lets later tests run theirs again.
    EXPECT_EQ(QCoreApplication::exec(), 0);

    EXPECT_EQ(form.lastRunState().steps, 500);
    EXPECT_EQ(caption("Label6"), " ");
    EXPECT_FALSE(form.isVisible());
}

struct WideResultCase {
    const char* name;
    const char* box;
    const char* input;
    const char* label;
    QString expected;
};

void PrintTo(const WideResultCase& wide, std::ostream* out)
{
    *out << wide.name;
}

class WideResultTest : public Form1Test, public testing::WithParamInterface<WideResultCase> {};

// Inputs a tester used, each leaving a result wider than its box at the labels' font: the run goes until the
// bob is out of control, or is stopped after 21 simulated seconds.
TEST_P(WideResultTest, IsShownWholeWithTheWholeValueAsItsTooltip)
{
    const WideResultCase& wide = GetParam();
    control<QLineEdit>(wide.box)->setText(QLatin1String(wide.input));
    answerMessages();
    stopAt(afterSteps(21000));
    run();
    button("Command3")->click();

    EXPECT_EQ(caption(wide.label), wide.expected);
    EXPECT_LT(control<ValueLabel>(wide.label)->shownFont().pointSizeF(), 12);
    for (const char* name : {"Label6", "Label10", "Label11"}) {
        SCOPED_TRACE(name);
        ValueLabel* value = control<ValueLabel>(name);
        EXPECT_EQ(value->shownText(), value->text());
        EXPECT_GE(value->shownFont().pointSizeF(), ValueLabel::LegiblePoints);
        EXPECT_TRUE(DrawsWhole(*value, value->text(), value->shownFont()));
        EXPECT_EQ(value->toolTip(), value->text());
    }
}

INSTANTIATE_TEST_SUITE_P(
    FromTesters, WideResultTest,
    testing::Values(WideResultCase{"LightBobVelocity", "Text3", "0.1", "Label10", TwoDecimals("9514", "19")},
                    WideResultCase{"LightBobAcceleration", "Text3", "0.1", "Label11",
                                   TwoDecimals("24732685", "48")},
                    WideResultCase{"WideSwing", "Text2", "150", "Label11", TwoDecimals("2296", "85")},
                    WideResultCase{"NegativeMass", "Text3", "-1", "Label11", TwoDecimals("60485", "51")}),
    [](const testing::TestParamInfo<WideResultCase>& info) { return info.param.name; });

QString AccessibleName(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

TEST_F(Form1Test, EveryControlThatTakesTheFocusHasANameOfItsOwn)
{
    std::map<QString, QString> controlByName;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        if (!(widget->focusPolicy() & Qt::TabFocus) || widget->isHidden()) {
            continue;
        }
        const QString name = AccessibleName(widget).trimmed();
        EXPECT_FALSE(name.isEmpty()) << widget->objectName().toStdString();
        const auto [named, isNew] = controlByName.emplace(name, widget->objectName());
        EXPECT_TRUE(isNew) << widget->objectName().toStdString() << " and " << named->second.toStdString()
                           << " are both called " << name.toStdString();
    }

    const std::pair<const char*, const char*> expected[] = {
        {"Text1", "rope length l in metres, at most 10"},
        {"Text2", "start angle alpha in degrees"},
        {"Text3", "mass m in kilograms"},
        {"Text4", "stiffness k in newtons per metre"},
        {"HScroll1", "graph range"},
        {"HScroll2", "speed, slower to faster"},
        {"Picture1", "pendulum"},
        {"Picture2", "graph of velocity and acceleration"},
        {"Command1", "RUN"},
        {"Option1", "horizontal velocity and acceleration"}};
    for (const auto& [control, name] : expected) {
        EXPECT_EQ(controlByName[QString::fromUtf8(name)], QLatin1String(control)) << name;
    }
    EXPECT_FALSE(AccessibleName(control<QWidget>("Image1")).isEmpty());
    EXPECT_FALSE(AccessibleName(control<QWidget>("Frame2")).isEmpty());
    EXPECT_FALSE(AccessibleName(control<QWidget>("Frame3")).isEmpty());
}

// The captions of the maxima change with the option buttons, at the first refresh of a run.
TEST_F(Form1Test, ResultsAreReadOutUnderTheirCurrentCaptions)
{
    control<QRadioButton>("Option2")->setChecked(true);
    stopAt(afterSteps(20));
    run();

    const std::pair<const char*, const char*> captions[] = {
        {"Label6", "period in seconds"},
        {"Label10", "largest vertical velocity in metres per second"},
        {"Label11", "largest vertical acceleration in metres per second squared"}};
    for (const auto& [label, name] : captions) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control<QWidget>(label));
        EXPECT_EQ(accessible->text(QAccessible::Name), QLatin1String(name));
        QAccessibleTextInterface* text = accessible->textInterface();
        ASSERT_NE(text, nullptr) << label;
        EXPECT_EQ(text->text(0, text->characterCount()), caption(label)) << label;
    }
}

// The labels keep the largest values across a change of option; the news names what reached them.
TEST_F(Form1Test, NewsOfTheRunsEndNamesWhatReachedEachMaximum)
{
    ASSERT_TRUE(Activate(form));
    // The largest horizontal velocity, 8.86 m/s, comes before 5 s; no vertical velocity reaches it.
    atPump(afterSteps(5000), [this] { control<QRadioButton>("Option2")->click(); });
    stopAt(afterSteps(7000));
    run();

    EXPECT_EQ(caption("Label8"), "Vy max [m/s]");
    EXPECT_EQ(caption("Label10"), TwoDecimals("8", "86"));
    EXPECT_TRUE(announces(
        QStringLiteral("largest horizontal velocity %1 metres per second").arg(TwoDecimals("8", "86"))));
}

}  // namespace
