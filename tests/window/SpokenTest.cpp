// The sentences a screen reader speaks for the views and the scroll bars, from the state they describe.
#include "Spoken.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each case names a picture state and the exact sentence DescribePendulum must return; the name
// also becomes the test's name through the lambda at the end of the instantiation.
struct PendulumCase {
    const char* name;
    PendulumPicture picture;
    const char* expected;
};

class DescribePendulumTest : public testing::TestWithParam<PendulumCase> {};

// Every case checks the whole sentence, so any change of wording, rounding or punctuation fails
// here.
TEST_P(DescribePendulumTest, SaysTheRopeAndItsSide)
{
    // The QString is converted to std::string so that a failure prints both sentences readably.
    EXPECT_EQ(DescribePendulum(GetParam().picture).toStdString(), GetParam().expected);
}

// Expected rope lengths are the distance of the bob from the pivot to one decimal: (6.928, -4)
// gives 8.0, (-1, -1) gives 1.414 shown as 1.4. Angles run from the downward vertical, so (-0.5,
// 2), above the pivot, is 166 degrees left. An x of 0.001 still counts as straight down.
INSTANTIATE_TEST_SUITE_P(
    Pictures, DescribePendulumTest,
    testing::Values(
        PendulumCase{"NotDrawnYet", {}, "Empty until a run draws the rope and the bob."},
        PendulumCase{"ReleasedToTheRight",
                     {.drawn = true, .swinging = true, .x = 6.92820323, .y = -4},
                     "The bob swings on a rope 8.0 metres long, 60 degrees right of the vertical."},
        PendulumCase{"LeftAfterTheRun",
                     {.drawn = true, .swinging = false, .x = -1, .y = -1},
                     "The bob hangs still on a rope 1.4 metres long, 45 degrees left of the vertical."},
        PendulumCase{"AboveThePivot",
                     {.drawn = true, .swinging = true, .x = -0.5, .y = 2},
                     "The bob swings on a rope 2.1 metres long, 166 degrees left of the vertical."},
        PendulumCase{"HangingStraight",
                     {.drawn = true, .swinging = true, .x = 0.001, .y = -8},
                     "The bob swings on a rope 8.0 metres long, straight down."}),
    [](const testing::TestParamInfo<PendulumCase>& info) { return info.param.name; });

// Each case pairs a graph state with its sentence; fields left out take their defaults, which
// AxesOnly shows as horizontal quantities in a range of plus or minus 10.
struct GraphCase {
    const char* name;
    GraphPicture picture;
    const char* expected;
};

class DescribeGraphTest : public testing::TestWithParam<GraphCase> {};

// The cases pin the rounding and clamping of the plotted span: 0 to 7.46 is said as 7.5 seconds,
// and 0 to 31 as 20.0, the graph's width. A span of 12.5 to 15 is said as 2.5, and 25 to 30,
// wholly past the edge, as nothing plotted. A count of one takes the singular "mark".
TEST_P(DescribeGraphTest, SaysWhatIsPlottedAndHowMuch)
{
    EXPECT_EQ(DescribeGraph(GetParam().picture).toStdString(), GetParam().expected);
}

// The graph spans 20 s; a new range in the middle of a run clears it, and plotting goes on from there.
INSTANTIATE_TEST_SUITE_P(
    Pictures, DescribeGraphTest,
    testing::Values(
        GraphCase{"BlankAfterReset", {}, "Empty until a run or a new range draws the axes."},
        GraphCase{
            "AxesOnly",
            {.axes = true},
            "Horizontal velocity in red and horizontal acceleration in blue against time, range plus or "
            "minus 10, nothing plotted yet."},
        GraphCase{
            "FirstSeconds",
            {.axes = true,
             .quantities = PlottedQuantities::Vertical,
             .ymax = 3,
             .from = 0,
             .to = 7.46,
             .turningMarks = 3},
            "Vertical velocity in red and vertical acceleration in blue against time, range plus or minus "
            "3, 7.5 seconds plotted, 3 turning marks."},
        GraphCase{
            "PastTheRightEdge",
            {.axes = true,
             .quantities = PlottedQuantities::Magnitudes,
             .ymax = 20,
             .from = 0,
             .to = 31,
             .turningMarks = 7},
            "Speed in red and magnitude of the acceleration in blue against time, range plus or minus 20, "
            "20.0 seconds plotted, 7 turning marks."},
        GraphCase{
            "RescaledDuringTheRun",
            {.axes = true, .ymax = 11, .from = 12.5, .to = 15, .turningMarks = 1},
            "Horizontal velocity in red and horizontal acceleration in blue against time, range plus or "
            "minus 11, 2.5 seconds plotted, 1 turning mark."},
        GraphCase{
            "RescaledPastTheRightEdge",
            {.axes = true, .ymax = 11, .from = 25, .to = 30},
            "Horizontal velocity in red and horizontal acceleration in blue against time, range plus or "
            "minus 11, nothing plotted yet."}),
    [](const testing::TestParamInfo<GraphCase>& info) { return info.param.name; });

// The setting over 10 gives the multiple of real time. Exactly 10 says only "real time", and a
// whole multiple such as 2 is written without a decimal.
TEST(SpokenSpeedTest, SaysHowFastTheRunsTimeGoes)
{
    // The second number, 20, is the scroll bar's maximum, which the sentence names after "of".
    const std::pair<int, const char*> cases[] = {{10, "speed 10 of 20, real time"},
                                                 {2, "speed 2 of 20, 0.2 times real time"},
                                                 {15, "speed 15 of 20, 1.5 times real time"},
                                                 {20, "speed 20 of 20, 2 times real time"}};
    for (const auto& [setting, expected] : cases) {
        EXPECT_EQ(SpokenSpeed(setting, 20).toStdString(), expected);
    }
}

// What SAVE and the graph's menu tell when they have written or copied the graph or the data.
TEST(NewsTest, SaysWhatWentWhere)
{
    // The folder is spoken apart from the file name, and a name with a space such as "swing 2.csv"
    // is kept as given.
    const std::pair<QString, const char*> cases[] = {
        {SavedNews("VelocityAcceleration.bmp", "/home/student"),
         "Graph saved as VelocityAcceleration.bmp in the folder /home/student."},
        {CopiedNews(), "Graph copied to the clipboard."},
        {ExportedNews("swing 2.csv", "/home/student/lab"),
         "Data of the run exported as swing 2.csv in the folder /home/student/lab."}};
    // Structured bindings take each built sentence and its expected text in turn.
    for (const auto& [news, expected] : cases) {
        EXPECT_EQ(news.toStdString(), expected);
    }
}

}  // namespace
