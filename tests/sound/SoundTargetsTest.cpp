// What the sound is asked to play in the real window on the offscreen platform, with no sound device: the
// targets RunSound sets at each refresh of a run held against the run's own rows, the tone faded when the run
// ends, the sound's state told at each run, and P on a graph that shows nothing.
#include "ActiveWindow.h"
#include "ControlLookup.h"
#include "Form1.h"
#include "MotionSound.h"
#include "Plotted.h"
#include "QStringPrinting.h"
#include "RunSound.h"
#include "ShownNews.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

// What RunSound asked for, in order: a target per refresh, and where the tone was faded.
struct Asked {
    std::vector<SoundTarget> targets;
    std::vector<std::size_t> fadedAfter;  // how many targets had come when the tone was faded
    std::vector<std::vector<SoundTarget>> tunes;
};

class SoundTargetsTest : public testing::Test {
public:
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        form.emplace(Pacing::AsFastAsPossible);
        ASSERT_TRUE(Activate(*form));
        RunSound& sound = form->sound();
        QObject::connect(&sound, &RunSound::targetSet, &sound,
                         [this](const SoundTarget& target) { asked.targets.push_back(target); });
        QObject::connect(&sound, &RunSound::faded, &sound,
                         [this] { asked.fadedAfter.push_back(asked.targets.size()); });
        QObject::connect(&sound, &RunSound::tuneSet, &sound,
                         [this](const std::vector<SoundTarget>& tune) { asked.tunes.push_back(tune); });
    }

    template <typename Object>
    Object& control(const char* name)
    {
        return RequireControl<Object>(*form, name);
    }

    QAction& soundItem() { return control<QAction>("Sound"); }
    QStringList notes() { return control<QLabel>("RunNote").text().split(QStringLiteral("\n")); }

    // A default run, stopped once condition holds at an event pump.
    void runUntil(std::function<bool(const RunState&)> condition)
    {
        auto* timer = new QTimer(&*form);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, condition] {
            if (condition(form->lastRunState())) {
                timer->stop();
                control<QPushButton>("Command3").click();
            }
        });
        timer->start();
        control<QPushButton>("Command1").click();
        delete timer;
    }

    void pressP()
    {
        QWidget& graph = control<QWidget>("Picture2");
        graph.setFocus();
        ASSERT_TRUE(WaitUntil([&] { return graph.hasFocus(); }));
        QTest::keyClick(&graph, Qt::Key_P);
    }

    // Whether a notification shows, or comes to show, news with these words.
    bool tells(const char* words)
    {
        return ShowsNews(*form, [words](const QString& news) { return news.contains(QLatin1String(words)); });
    }

    QTemporaryDir settingsFolder;
    std::optional<Form1> form;
    Asked asked;
};

// Each refresh of a run, past two turning points: its pitch from the velocity the graph plots, its place from
// the bob's x (left of the pivot is left), a click exactly where a turning mark was drawn, and the tone faded
// once, when the run ends.
TEST_F(SoundTargetsTest, EachRefreshSoundsItsVelocityPlaceAndTurningMark)
{
    soundItem().trigger();
    runUntil([](const RunState& run) { return run.t > 7; });
    const RunRecord& record = form->record();
    const std::vector<RecordedRow>& rows = record.rows();
    ASSERT_EQ(asked.targets.size(), rows.size());
    const double reach = record.inputs().ropeLength;
    int marks = 0, clicks = 0, left = 0, right = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RecordedRow& row = rows[i];
        const SoundTarget& target = asked.targets[i];
        const double velocity = ChooseSample(row.quantities, row.vx, row.vy, row.ax, row.ay).velocity;
        EXPECT_EQ(target.frequency, PitchFor(velocity)) << "refresh " << i;
        EXPECT_DOUBLE_EQ(target.pan, std::clamp(row.x / reach, -1.0, 1.0)) << "refresh " << i;
        EXPECT_TRUE(target.sounding);
        EXPECT_EQ(target.clicks > 0, row.turningMark) << "refresh " << i;
        marks += row.turningMark ? 1 : 0;
        clicks += target.clicks;
        (row.x < 0 ? left : right) += 1;
    }
    // The run swung both ways and turned at least twice, each turn one click.
    EXPECT_GE(marks, 2);
    EXPECT_EQ(clicks, marks);
    EXPECT_GT(left, 50);
    EXPECT_GT(right, 50);
    EXPECT_EQ(asked.fadedAfter, std::vector<std::size_t>{rows.size()});
}

TEST_F(SoundTargetsTest, WithTheSoundOffNothingIsAskedNorShown)
{
    const QString itemText = soundItem().text();
    runUntil([](const RunState& run) { return run.t > 3; });
    EXPECT_TRUE(asked.targets.empty());
    EXPECT_TRUE(asked.fadedAfter.empty());
    EXPECT_EQ(soundItem().text(), itemText);
    EXPECT_EQ(notes().filter("sound").size(), 0);
}

// No device: the item says so while the sound is on, and each run with the sound on says so again, in the
// note and to a screen reader; switched off, the item is as it was.
TEST_F(SoundTargetsTest, WithoutADeviceTheItemAndEachRunSaySo)
{
    const QString offText = soundItem().text();
    soundItem().trigger();
    EXPECT_TRUE(soundItem().text().contains("no sound device")) << soundItem().text().toStdString();
    for (int run = 0; run < 2; ++run) {
        runUntil([](const RunState& state) { return state.steps >= 100; });
        EXPECT_EQ(notes().filter("No sound device").size(), 1) << "run " << run;
        // Two notifications take turns: the run's start and end alone would have covered the last run's.
        EXPECT_TRUE(tells("No sound device")) << "run " << run;
    }
    soundItem().trigger();
    EXPECT_EQ(soundItem().text(), offText);
}

TEST_F(SoundTargetsTest, PWithNothingShownSaysSoAndPlaysNothing)
{
    soundItem().trigger();
    // Before any run.
    pressP();
    EXPECT_TRUE(tells("The graph shows nothing"));
    // After a run the graph is played (with no device, only asked for)...
    runUntil([](const RunState& run) { return run.t > 2; });
    pressP();
    ASSERT_EQ(asked.tunes.size(), 1U);
    EXPECT_FALSE(asked.tunes[0].empty());
    // ...until a new range clears it.
    auto& range = control<QScrollBar>("HScroll1");
    range.setValue(range.value() == range.maximum() ? range.value() - 1 : range.value() + 1);
    pressP();
    EXPECT_TRUE(tells("The graph shows nothing"));
    EXPECT_EQ(asked.tunes.size(), 1U);
}

}  // namespace
