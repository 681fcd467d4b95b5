// Pacing changes when a step is made, never what it does: a run against a fake clock beside the same unpaced.
#include "DrawingSurface.h"
#include "Form1.h"
#include "QStringPrinting.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <ostream>

namespace {

using std::chrono::milliseconds;

// How the fake clock passes the time the run asks to wait.
struct FakeWaits {
    // Time passed per call that handles events; zero for the whole time asked, as a timer that wakes on time.
    RealTime wokenAfter{};
    // Every so many waits, the clock passes this much more than asked, as on a busy machine.
    int lateEvery = 0;
    RealTime lateBy{};
};

class FakeClock {
public:
    explicit FakeClock(FakeWaits waits) : waits_(waits) {}

    PaceClock clock()
    {
        return {[this] { return now_; },
                [this](RealTime left) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents);
                    now_ += waits_.wokenAfter > RealTime::zero() ? std::min(left, waits_.wokenAfter) : left;
                    if (waits_.lateEvery > 0 && ++waits_made_ % waits_.lateEvery == 0) {
                        now_ += waits_.lateBy;
                    }
                }};
    }

    RealTime now() const { return now_; }

private:
    FakeWaits waits_;
    RealTime now_ = std::chrono::seconds(100);
    int waits_made_ = 0;
};

struct PacedCase {
    const char* name;
    const char* angle;  // degrees
    int speed;
    long long stopAtStep;
    FakeWaits waits;
};

void PrintTo(const PacedCase& c, std::ostream* os)
{
    *os << c.name;
}

struct Outcome {
    RunState run;
    QString period, velocity, acceleration;
    // What a screen reader hears of the graph, the number of turning marks drawn among it.
    QString graphDescription;
    QImage pendulum, graph;
};

// A default run but for the start angle and speed, stopped at the pump of the given step.
Outcome RunUntilStopped(Form1& form, const PacedCase& c)
{
    form.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QLatin1String(c.angle));
    form.findChild<QScrollBar*>(QStringLiteral("HScroll2"))->setValue(c.speed);
    auto* stop = form.findChild<QPushButton*>(QStringLiteral("Command3"));
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        if (form.lastRunState().steps >= c.stopAtStep) {
            watch.stop();
            stop->click();
        }
    });
    watch.start();
    form.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    const auto text = [&form](const char* name) {
        return form.findChild<QLabel*>(QLatin1String(name))->text();
    };
    return {form.lastRunState(),
            text("Label6"),
            text("Label10"),
            text("Label11"),
            QAccessible::queryAccessibleInterface(form.findChild<DrawingSurface*>(QStringLiteral("Picture2")))
                ->text(QAccessible::Description),
            form.findChild<DrawingSurface*>(QStringLiteral("Picture1"))->image(),
            form.findChild<DrawingSurface*>(QStringLiteral("Picture2"))->image()};
}

class PacedRunTest : public testing::TestWithParam<PacedCase> {};

TEST_P(PacedRunTest, MakesTheStepsOfAnUnpacedRunAtMostTenPerRefreshInterval)
{
    const PacedCase& c = GetParam();
    Form1 unpacedForm(Pacing::AsFastAsPossible);
    const Outcome unpaced = RunUntilStopped(unpacedForm, c);

    FakeClock clock(c.waits);
    Form1 pacedForm(clock.clock());
    const RealTime started = clock.now();
    const Outcome paced = RunUntilStopped(pacedForm, c);
    const RealTime waited = clock.now() - started;

    ASSERT_EQ(unpaced.run.steps, c.stopAtStep);
    EXPECT_EQ(paced.run.steps, unpaced.run.steps);
    EXPECT_EQ(paced.graphDescription, unpaced.graphDescription);
    EXPECT_EQ(paced.run.t, unpaced.run.t);
    EXPECT_EQ(paced.run.x, unpaced.run.x);
    EXPECT_EQ(paced.run.y, unpaced.run.y);
    EXPECT_EQ(paced.run.vx, unpaced.run.vx);
    EXPECT_EQ(paced.run.vy, unpaced.run.vy);
    EXPECT_EQ(paced.run.period, unpaced.run.period);
    EXPECT_EQ(paced.run.vMax, unpaced.run.vMax);
    EXPECT_EQ(paced.run.aMax, unpaced.run.aMax);
    EXPECT_EQ(paced.period, unpaced.period);
    EXPECT_EQ(paced.velocity, unpaced.velocity);
    EXPECT_EQ(paced.acceleration, unpaced.acceleration);
    EXPECT_EQ(paced.pendulum, unpaced.pendulum);
    EXPECT_EQ(paced.graph, unpaced.graph);
    // One refresh interval per ten steps but the stopped one, more only where the clock came late.
    const long long waits = (c.stopAtStep - 1) / StepsPerRefresh;
    if (c.waits.lateEvery == 0) {
        EXPECT_EQ(waited.count(), (waits * RefreshInterval).count());
    } else {
        EXPECT_GE(waited.count(), (waits * RefreshInterval).count());
    }
}

INSTANTIATE_TEST_SUITE_P(
    FakeClock, PacedRunTest,
    testing::Values(
        // Past the first period at the fastest speed: turning marks, a period and both maxima.
        PacedCase{"PastThePeriodWokenOnTime", "60", 20, 3205, {}},
        // Woken every 3 ms while waiting, as by the user's actions.
        PacedCase{"PastThePeriodWokenEarly", "60", 20, 3205, {.wokenAfter = milliseconds(3)}},
        // Every seventh wait ends more than a refresh late, and the run takes up its schedule afresh.
        PacedCase{"PastThePeriodOftenLate", "60", 20, 3205, {.lateEvery = 7, .lateBy = milliseconds(25)}},
        // Hanging straight down: a turning mark at every step; stopped at a tenth step, before its wait.
        PacedCase{"HangingWokenOnTime", "0", 10, 400, {}}),
    [](const testing::TestParamInfo<PacedCase>& info) { return info.param.name; });

}  // namespace
