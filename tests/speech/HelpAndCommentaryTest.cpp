// The help in the real window, opened with F1 and from both views' menus, in each state of the program, and
// during a run, which it makes wait; the commentary switched from the graph's menu and remembered, and what
// it tells of a run against a clock the test sets.
#include "Commentary.h"
#include "DrawingSurface.h"
#include "QStringPrinting.h"
#include "ValueLabel.h"
#include "WindowAtWork.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>

#include <chrono>
#include <string_view>

namespace {

class HelpTest : public WindowAtWork {
protected:
    // The help's text, opened with F1 from the widget with the focus. The offscreen platform leaves no window
    // active once the box has closed, where a desktop gives the activation back to the window; it is made
    // active again.
    QString helpByF1()
    {
        QString text;
        readNextMessage(text);
        press(Qt::Key_F1);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_TRUE(Activate(*form));
        return text;
    }
};

constexpr char About[] =
    "Elastic Pendulum simulates a bob swinging on an elastic rope. Type the rope length, the start angle, "
    "the "
    "mass and the stiffness, press RUN, and watch the bob swing while the graph plots its velocity in red "
    "and "
    "its acceleration in blue against time, with green marks where the bob turns. ";

// Where the program stands: no run, a run going on (which the help makes wait, and which then goes on to
// the very results of a run without it), the last run's results, no run again after RESET.
TEST_F(HelpTest, F1TellsWhereTheProgramStands)
{
    control<QLineEdit>("Text1")->setFocus();
    const QString first = helpByF1();
    EXPECT_TRUE(
        first.startsWith(QString::fromUtf8(About) + "No run on the graph: press RUN to start one.\n\n"))
        << first.toStdString();
    EXPECT_TRUE(first.contains("Left and Right step through the plotted samples"));

    QString duringTheRun;
    bool focusBack = false;
    atPump(atStep(3000), [&] {
        control<DrawingSurface>("Picture2")->setFocus();
        duringTheRun = helpByF1();
        focusBack = control<DrawingSurface>("Picture2")->hasFocus();
    });
    runFor(7000);
    EXPECT_EQ(
        duringTheRun.section(u'\n', 0, 0),
        QString::fromUtf8(About) +
            "A run is going on, at 3.00 seconds: period not found yet, largest horizontal velocity 0.00 "
            "so far: it has stayed at or below 0, down to -8.86 metres per second, largest horizontal "
            "acceleration 8.24 metres per second squared. STOP ends it.");
    EXPECT_TRUE(focusBack);
    EXPECT_EQ(form->lastRunState().steps, 7000);
    EXPECT_EQ(control<ValueLabel>("Label6")->shownText(), "6.09");

    EXPECT_EQ(helpByF1().section(u'\n', 0, 0),
              QString::fromUtf8(About) +
                  "The last run ended at 7.00 seconds: period 6.09 seconds, largest horizontal velocity 8.86 "
                  "metres per second, largest horizontal acceleration 8.24 metres per second squared.");
    click("Command4");
    EXPECT_TRUE(helpByF1().contains("No run on the graph: press RUN to start one."));
}

// "Help…" ends the menus of both views.
TEST_F(HelpTest, BothViewsMenusOpenTheHelp)
{
    for (const char* menuName : {"GraphContextMenu", "PendulumContextMenu"}) {
        SCOPED_TRACE(menuName);
        QMenu& menu = *control<QMenu>(menuName);
        QAction* help = menu.actions().constLast();
        EXPECT_EQ(help->text(), "&Help…");
        QString text;
        readNextMessage(text);
        help->trigger();
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(About)));
    }
}

class CommentaryTest : public WindowAtWork {
protected:
    QAction& item() { return *form->findChild<QAction*>("Commentary"); }

    // The commentary's clock runs at the given number of real seconds to the run's simulated second.
    void clockAt(double realPerSimulated)
    {
        form->findChild<Commentary*>()->setClock([this, realPerSimulated] {
            return std::chrono::duration_cast<RealTime>(
                std::chrono::duration<double>(form->lastRunState().t * realPerSimulated));
        });
    }

    // The commentary's news told during a run of the given steps, without the news of its start and end.
    QStringList commentedRun(long long steps)
    {
        newsSince();
        runFor(steps);
        QStringList told = newsSince();
        told.removeIf([](const QString& news) { return news.startsWith("Run "); });
        return told;
    }
};

// Off at first; switched on and off, it is announced and remembered for the program's next start.
TEST_F(CommentaryTest, IsSwitchedFromTheGraphsMenuAndRemembered)
{
    EXPECT_FALSE(item().isChecked());
    EXPECT_TRUE(commentedRun(7000).isEmpty());
    for (const bool on : {true, false, true}) {
        item().trigger();
        EXPECT_EQ(newsSince(), QStringList{on ? "Commentary on." : "Commentary off."});
        makeWindow();
        EXPECT_EQ(item().isChecked(), on);
    }
}

struct Pace {
    double realPerSimulated;
    QStringList told;
};

// At the run's own pace every turning point is told with its side, and the period with the turning point at
// which it is found, but not the release, which the graph marks too; at about seven times that, news within
// a second of the last waits and goes out with the next look after it, a newer turning point in the place of
// an older one, the period kept.
TEST_F(CommentaryTest, TellsTurningPointsAndThePeriodAtMostOnceASecond)
{
    item().trigger();
    const Pace paces[] = {
        {1.0, {"Turning point, left.", "Turning point, right. Period 6.09 seconds.", "Turning point, left."}},
        {0.15, {"Turning point, left.", "Turning point, left. Period 6.09 seconds."}},
    };
    for (const Pace& pace : paces) {
        SCOPED_TRACE(pace.realPerSimulated);
        // A window of its own, whose clock starts afresh with the run's; the commentary stays on.
        makeWindow();
        clockAt(pace.realPerSimulated);
        EXPECT_EQ(commentedRun(10500), pace.told);
    }
}

// A bob that hangs still draws a turning mark at every step, its velocity sitting at 0: nothing of it is a
// turning point.
TEST_F(CommentaryTest, TellsNoTurningPointOfABobHangingStill)
{
    item().trigger();
    clockAt(1.0);
    // The start angle 0, or no mass.
    for (const char* input : {"Text2", "Text3"}) {
        SCOPED_TRACE(input);
        QLineEdit& box = *control<QLineEdit>(input);
        const QString usual = box.text();
        box.setText(input == std::string_view("Text2") ? "0" : "");
        EXPECT_EQ(commentedRun(5000), QStringList{});
        box.setText(usual);
    }
}

// STOP pressed before news comes due, and not yet handled at the pump where it does: what STOP ends is not
// told after it.
TEST_F(CommentaryTest, TellsNothingOfTheRunAfterStop)
{
    item().trigger();
    // Still until the 7001st step, so that news after the first waits; then what waits is due.
    form->findChild<Commentary*>()->setClock([this] {
        return form->lastRunState().steps >= 7001 ? RealTime(std::chrono::seconds(100)) : RealTime::zero();
    });
    qsizetype toldBeforeStop = -1;
    QObject::connect(control<QPushButton>("Command3"), &QPushButton::clicked,
                     [&] { toldBeforeStop = news->told().size(); });
    // Pressed after the return to the right, whose news waits; the click reaches the window with the next
    // step's pump.
    atPump(atStep(7000), [this] {
        QMetaObject::invokeMethod(control<QPushButton>("Command3"), &QPushButton::click,
                                  Qt::QueuedConnection);
    });
    newsSince();
    click("Command1");
    const QStringList told = newsSince();
    ASSERT_GE(toldBeforeStop, 0);
    EXPECT_TRUE(told.mid(toldBeforeStop).filter(QRegularExpression("^(Turning point|Period)")).isEmpty())
        << told.join(" | ").toStdString();
    EXPECT_EQ(told.filter("Turning point"), QStringList{"Turning point, left."})
        << told.join(" | ").toStdString();
}

}  // namespace
