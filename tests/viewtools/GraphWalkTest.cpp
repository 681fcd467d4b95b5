// The graph walked from the keyboard in the real window: which sample each key goes to, what is told of it,
// what there is to walk before, during and after a run, and the cursor, which shows on screen and never in
// the picture SAVE, "Save graph as…" and "Copy graph" take.
#include "Colours.h"
#include "DrawingSurface.h"
#include "GraphMenu.h"
#include "QStringPrinting.h"
#include "WindowAtWork.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <functional>
#include <string_view>
#include <vector>

namespace {

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool SamePixels(const QImage& a, const QImage& b)
{
    return !a.isNull() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// Whether the picture's column x holds a pixel of the colour.
bool ColumnHolds(const QImage& picture, int x, QRgb colour)
{
    for (int y = 0; y < picture.height(); ++y) {
        if (picture.pixel(x, y) == colour) {
            return true;
        }
    }
    return false;
}

// A sample's sentence with the user's decimal separator.
QString Local(const char* sentence)
{
    return QString::fromUtf8(sentence).replace(u'.', QLocale::system().decimalPoint());
}

class GraphWalkTest : public WindowAtWork {
protected:
    DrawingSurface& graph() { return *control<DrawingSurface>("Picture2"); }
    QWidget& cursor() { return *control<QWidget>("GraphCursor"); }

    void focusGraph()
    {
        graph().setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(graph().hasFocus());
    }

    // What a key on the graph tells: the one piece of news it gives.
    QString tell(int key)
    {
        newsSince();
        press(key);
        const QStringList told = newsSince();
        EXPECT_EQ(told.size(), 1) << told.join(" | ").toStdString();
        return told.value(0);
    }

    // The time a key on the graph tells, as it is written.
    QString timeTold(int key)
    {
        const QString told = tell(key);
        return told.section(u' ', 1, 1);
    }
};

struct KeyStep {
    Qt::Key key;
    const char* t;  // the time of the sample the key goes to, as told
};

// From no place yet: Right to the first sample, one by one, a second at a time, to either end and no further.
TEST_F(GraphWalkTest, KeysGoFromSampleToSampleWithinThePlottedRun)
{
    runFor(3105);
    focusGraph();
    const KeyStep steps[] = {
        {Qt::Key_Right, "0.01"},    {Qt::Key_Right, "0.02"},  {Qt::Key_Left, "0.01"},
        {Qt::Key_Left, "0.01"},     {Qt::Key_PageUp, "1.01"}, {Qt::Key_PageUp, "2.01"},
        {Qt::Key_PageUp, "3.01"},   {Qt::Key_PageUp, "3.10"}, {Qt::Key_Right, "3.10"},
        {Qt::Key_PageDown, "2.10"}, {Qt::Key_Home, "0.01"},   {Qt::Key_PageDown, "0.01"},
        {Qt::Key_End, "3.10"},      {Qt::Key_Left, "3.09"},
    };
    for (const KeyStep& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        EXPECT_EQ(timeTold(step.key), step.t);
    }
    // With the place forgotten, Left starts at the last sample.
    click("Command4");
    runFor(1005);
    focusGraph();
    EXPECT_EQ(timeTold(Qt::Key_Left), "1.00");
}

// Each sample in the words of the quantities plotted at it, with the user's decimal separator, and the
// turning points: on the left, and back on the right at the end of the first period. The graph marks the
// release too, where the bob only starts from rest: no turning point.
TEST_F(GraphWalkTest, EachSampleIsToldAsPlotted)
{
    atPump(atStep(2000), [this] { control<QRadioButton>("Option2")->click(); });
    atPump(atStep(4000), [this] { control<QRadioButton>("Option3")->click(); });
    runFor(6205);
    focusGraph();
    EXPECT_EQ(tell(Qt::Key_PageUp),
              Local("t 0.01 s, horizontal velocity -0.04 m/s, horizontal acceleration -6.77 m/s²"));
    EXPECT_EQ(tell(Qt::Key_PageUp),
              Local("t 1.01 s, horizontal velocity -6.45 m/s, horizontal acceleration -7.92 m/s²"));
    for (int i = 0; i < 2; ++i) {
        press(Qt::Key_PageUp);
    }
    EXPECT_EQ(tell(Qt::Key_Right),
              Local("t 3.02 s, vertical velocity 0.18 m/s, vertical acceleration -7.35 m/s²"));
    EXPECT_EQ(tell(Qt::Key_End), Local("t 6.20 s, speed 0.94 m/s, magnitude of the acceleration 8.46 m/s²"));
    // Every sample back to the first: the turning points on the left and, at the end of the first period, on
    // the right again.
    std::vector<QString> turns;
    for (QString told; !told.startsWith(Local("t 0.01 s"));) {
        told = tell(Qt::Key_Left);
        if (told.endsWith(", turning point")) {
            turns.push_back(told);
        }
    }
    EXPECT_EQ(
        turns,
        (std::vector<QString>{
            Local("t 6.09 s, speed 0.01 m/s, magnitude of the acceleration 8.50 m/s², turning point"),
            Local(
                "t 3.05 s, vertical velocity -0.04 m/s, vertical acceleration -7.36 m/s², turning point")}));
}

// Released straight down, or with no mass, the bob hangs still and the graph has a turning mark at every
// step: no sample is a turning point.
TEST_F(GraphWalkTest, NoSampleOfABobHangingStillIsATurningPoint)
{
    for (const char* input : {"Text2", "Text3"}) {
        SCOPED_TRACE(input);
        makeWindow();
        control<QLineEdit>(input)->setText(input == std::string_view("Text2") ? "0" : "");
        runFor(1505);
        focusGraph();
        QStringList turns;
        for (int sample = 0; sample < 150; ++sample) {
            const QString told = tell(sample == 0 ? Qt::Key_Home : Qt::Key_Right);
            if (told.endsWith(", turning point")) {
                turns.append(told);
            }
        }
        EXPECT_EQ(turns, QStringList{});
    }
}

struct ClearDuringRun {
    const char* name;
    std::function<bool(const RunState&)> when;
    bool turningPoint;
};

// A new range during the run clears the graph; the first sample plotted after the clear holds the turning
// mark drawn since the sample before (at about 3.045 s) only where the mark was drawn after the clear.
TEST_F(GraphWalkTest, TheFirstSampleAfterAClearIsATurningPointOnlyWithAMarkSinceTheClear)
{
    const auto marksShown = [this](int marks) {
        return [this, marks](const RunState&) {
            return QAccessible::queryAccessibleInterface(&graph())
                ->text(QAccessible::Description)
                .contains(QStringLiteral(", %1 turning marks.").arg(marks));
        };
    };
    const ClearDuringRun clears[] = {{"before the mark", atStep(3041), true},
                                     {"right after the mark", marksShown(2), false}};
    for (const ClearDuringRun& clear : clears) {
        SCOPED_TRACE(clear.name);
        makeWindow();
        atPump(clear.when, [this] { control<QScrollBar>("HScroll1")->setValue(11); });
        runFor(3505);
        focusGraph();
        const QString first = tell(Qt::Key_Home);
        EXPECT_TRUE(first.startsWith(Local("t 3.05 s, "))) << first.toStdString();
        EXPECT_EQ(first.endsWith(", turning point"), clear.turningPoint) << first.toStdString();
    }
}

// Nothing before the first run, after RESET and after a new range has cleared the graph; during a run, what
// it has plotted so far.
TEST_F(GraphWalkTest, WalksWhatTheGraphHolds)
{
    focusGraph();
    EXPECT_EQ(tell(Qt::Key_Right), "Nothing to walk: the graph holds no samples. A run plots them.");
    QString duringTheRun;
    atPump(atStep(505), [&] {
        focusGraph();
        duringTheRun = timeTold(Qt::Key_End);
    });
    runFor(1005);
    EXPECT_EQ(duringTheRun, "0.50");
    focusGraph();
    EXPECT_EQ(timeTold(Qt::Key_End), "1.00");

    control<QScrollBar>("HScroll1")->setValue(20);
    focusGraph();
    EXPECT_EQ(tell(Qt::Key_End), "Nothing to walk: the graph holds no samples. A run plots them.");

    runFor(1000);
    click("Command4");
    focusGraph();
    EXPECT_EQ(tell(Qt::Key_Home), "Nothing to walk: the graph holds no samples. A run plots them.");
    EXPECT_FALSE(cursor().isVisible());
}

// The cursor stands on the sample walked to while the graph has the focus, over the picture and never in it:
// SAVE's bitmap, the file "Save graph as…" writes and the picture "Copy graph" copies are the graph as drawn.
TEST_F(GraphWalkTest, TheCursorShowsOnScreenAndNeverInThePictureTakenAway)
{
    QTemporaryDir folder;
    const QString previousFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const QString bitmap = folder.filePath("VelocityAcceleration.bmp");
    runFor(3105);
    const QImage drawn = graph().image().copy();
    click("Command5");
    const QByteArray savedBefore = Contents(bitmap);
    ASSERT_FALSE(savedBefore.isEmpty());

    focusGraph();
    EXPECT_FALSE(cursor().isVisible());
    press(Qt::Key_Home);
    for (const int key :
         {Qt::Key_PageUp, Qt::Key_PageUp, Qt::Key_PageUp, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}) {
        press(key);
    }
    EXPECT_EQ(tell(Qt::Key_Right),
              "t 3.05 s, horizontal velocity 0.02 m/s, horizontal acceleration 4.25 m/s², turning point");
    ASSERT_TRUE(cursor().isVisible());
    // A thin line across the graph, on the sample's velocity (red) and acceleration (blue) and on the green
    // mark of its turning point.
    const QRect inner = graph().contentsRect();
    const QRect line = cursor().geometry();
    EXPECT_EQ(line.width(), 1);
    EXPECT_EQ(line.top(), inner.top());
    EXPECT_EQ(line.height(), inner.height());
    const int column = line.left() - inner.left();
    EXPECT_TRUE(ColumnHolds(drawn, column, Red));
    EXPECT_TRUE(ColumnHolds(drawn, column, Blue));
    EXPECT_TRUE(ColumnHolds(drawn, column, Green));
    const QImage onScreen = graph().grab().toImage();
    EXPECT_EQ(onScreen.pixel(line.left(), inner.center().y()), Black);
    EXPECT_NE(drawn.pixel(column, inner.center().y() - inner.top()), Black);

    EXPECT_EQ(graph().image(), drawn);
    click("Command5");
    EXPECT_EQ(Contents(bitmap), savedBefore);
    form->findChild<QAction*>("CopyGraph")->trigger();
    EXPECT_TRUE(SamePixels(QApplication::clipboard()->image(), drawn));
    const QString savedAs = folder.filePath("graph.png");
    form->findChild<GraphMenu*>()->setFileQuestion(
        [&](QWidget*, const QString&, const QString&, const QString&, QString*) { return savedAs; });
    form->findChild<QAction*>("SaveGraphAs")->trigger();
    EXPECT_TRUE(SamePixels(QImage(savedAs), drawn));
    EXPECT_TRUE(cursor().isVisible());

    // It goes with the focus and comes back with it, on the same sample; a new run forgets the place.
    control<QWidget>("HScroll1")->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(cursor().isVisible());
    focusGraph();
    EXPECT_TRUE(cursor().isVisible());
    EXPECT_EQ(cursor().geometry(), line);
    atPump(atStep(5), [this] {
        focusGraph();
        EXPECT_FALSE(cursor().isVisible());
    });
    runFor(10);
    QDir::setCurrent(previousFolder);
}

}  // namespace
