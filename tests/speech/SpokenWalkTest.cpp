// The sentences of the walk through the graph, of the commentary and of the help, the commentary's pace and
// which turning marks both tell, without a window.
#include "CommentaryQueue.h"
#include "QStringPrinting.h"
#include "SpokenCommentary.h"
#include "SpokenHelp.h"
#include "SpokenWalk.h"
#include "ToldTurns.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

namespace {

using std::chrono::milliseconds;

// A row of the bob's sample with what the record adds to it.
RecordedRow Row(const BobSample& bob, PlottedQuantities quantities, bool turningMark, double speed = 0,
                double acceleration = 0)
{
    return {bob, speed, acceleration, turningMark, quantities};
}

struct SampleCase {
    const char* name;
    RecordedRow row;
    double rowSpacing;
    const char* decimalPoint;
    const char* told;
};

// The quantities plotted at the sample, its turning mark, the user's decimal separator, a value rounding to
// zero without its sign, and a third decimal of time where samples are closer than 10 ms.
TEST(SpokenWalk, SampleInTheWordsOfItsPlottedQuantities)
{
    const SampleCase cases[] = {
        {"horizontal, turning",
         Row({.t = 3.0450000000001, .vx = -8.8649, .vy = 1.5, .ax = 0.1234, .ay = -3},
             PlottedQuantities::Horizontal, true),
         0.01, ".",
         "t 3.05 s, horizontal velocity -8.86 m/s, horizontal acceleration 0.12 m/s², turning point"},
        {"vertical, decimal comma",
         Row({.t = 12.5, .vx = 7, .vy = 1.005001, .ax = 2, .ay = -0.004}, PlottedQuantities::Vertical, false),
         0.01, ",", "t 12,50 s, vertical velocity 1,01 m/s, vertical acceleration 0,00 m/s²"},
        {"magnitudes at speed 2",
         Row({.t = 0.002, .vx = -3, .vy = 4, .ax = 6, .ay = -8}, PlottedQuantities::Magnitudes, false, 5, 10),
         0.002, ".", "t 0.002 s, speed 5.00 m/s, magnitude of the acceleration 10.00 m/s²"},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WalkedSample(c.row, c.rowSpacing, QString::fromLatin1(c.decimalPoint)), c.told);
    }
}

TEST(SpokenWalk, CommentaryNews)
{
    EXPECT_EQ(CommentaryNews(SwingSide::Left, std::nullopt, "."), "Turning point, left.");
    EXPECT_EQ(CommentaryNews(SwingSide::Right, 6.0949, ","), "Turning point, right. Period 6,09 seconds.");
    EXPECT_EQ(CommentaryNews(std::nullopt, 6.1, "."), "Period 6.10 seconds.");
}

// The results so far while a run goes on, the last run's once it has ended, with what it did not find.
TEST(SpokenWalk, HelpSaysWhereTheProgramStands)
{
    const RecordedPeak velocity{.value = 8.8612, .found = true, .quantities = PlottedQuantities::Vertical};
    const RecordedPeak none{.quantities = PlottedQuantities::Magnitudes};
    EXPECT_EQ(HelpStanding({}, "."), "No run on the graph: press RUN to start one.");
    EXPECT_EQ(
        HelpStanding({.standing = Standing::Running,
                      .t = 3.004,
                      .largestVelocity = velocity,
                      .largestAcceleration = none},
                     ","),
        "A run is going on, at 3,00 seconds: period not found yet, largest vertical velocity 8,86 metres "
        "per second, largest magnitude of the acceleration not found yet. STOP ends it.");
    EXPECT_EQ(HelpStanding({.standing = Standing::Ended,
                            .t = 7.5,
                            .period = 6.09,
                            .largestVelocity = none,
                            .largestAcceleration = velocity},
                           "."),
              "The last run ended at 7.50 seconds: period 6.09 seconds, largest speed not found in this run, "
              "largest vertical acceleration 8.86 metres per second squared.");
    // Plotted all along without rising above 0: the maximum is 0, and how far below the values went.
    const RecordedPeak below{.plotted = true, .lowest = -3.0151};
    const RecordedPeak still{.plotted = true, .lowest = -1e-12};
    EXPECT_EQ(
        HelpStanding(
            {.standing = Standing::Running, .t = 2, .largestVelocity = below, .largestAcceleration = still},
            "."),
        "A run is going on, at 2.00 seconds: period not found yet, largest horizontal velocity 0.00 so "
        "far: it has stayed at or below 0, down to -3.02 metres per second, largest horizontal "
        "acceleration 0.00 so far: it has stayed at 0. STOP ends it.");
    EXPECT_EQ(
        HelpStanding(
            {.standing = Standing::Ended, .t = 9.5, .largestVelocity = below, .largestAcceleration = still},
            ","),
        "The last run ended at 9,50 seconds: period not found in this run, largest horizontal velocity "
        "0,00: it stayed at or below 0, down to -3,02 metres per second, largest horizontal acceleration "
        "0,00: it stayed at 0.");
}

// What the queue holds at a look at the clock, and what it gives.
struct Look {
    int atMs;
    std::optional<SwingSide> turning = std::nullopt;  // noted just before
    std::optional<double> period = std::nullopt;
    std::optional<CommentaryItems> told = std::nullopt;
};

TEST(CommentaryQueue, TellsAtMostOnceASecondAndKeepsThePeriod)
{
    using enum SwingSide;
    const std::vector<Look> looks = {
        {0},
        {10, Right, std::nullopt, CommentaryItems{Right, std::nullopt}},
        // Within the second: waits, and the newer turning point takes the older one's place.
        {400, Left},
        {900, Right, 6.09},
        {1009},
        {1010, std::nullopt, std::nullopt, CommentaryItems{Right, 6.09}},
        {1500, Left},
        {1900, Right},
        {2010, std::nullopt, std::nullopt, CommentaryItems{Right, std::nullopt}},
        // Long after: at once.
        {9000, Left, std::nullopt, CommentaryItems{Left, std::nullopt}},
        {9999},
    };
    CommentaryQueue queue;
    for (const Look& look : looks) {
        SCOPED_TRACE(look.atMs);
        if (look.turning) {
            queue.noteTurningPoint(*look.turning);
        }
        if (look.period) {
            queue.notePeriod(*look.period);
        }
        EXPECT_EQ(queue.takeDue(milliseconds(look.atMs)), look.told);
    }
    // A new run forgets what waits.
    queue.noteTurningPoint(Left);
    queue.clear();
    EXPECT_EQ(queue.takeDue(std::chrono::seconds(20)), std::nullopt);
}

// A run's turning marks, each with where the bob was, and whether each is told as a turn.
struct MarksCase {
    const char* name;
    double ropeLength;
    std::vector<double> marksAt;  // x, m
    std::vector<bool> told;
};

TEST(ToldTurns, TellsOnlyMarksWhereTheBobHasSwungAcross)
{
    const MarksCase cases[] = {
        // The first mark is the release, at rest: never a turn.
        {"released at 60 degrees on 8 m", 8, {6.9282, -6.9282, -6.9282, 6.9282}, {false, true, false, true}},
        // Angle 0, or no mass: the velocity sits at 0 and every step draws a mark where the bob hangs.
        {"hanging still", 10, {0, 0, 0, 0}, {false, false, false, false}},
        {"sign flicker of a bob at rest", 10, {1e-9, 0, 2e-9, 1e-9}, {false, false, false, false}},
        // A thousandth of the rope: 1 cm on 10 m, 1 mm on 1 m.
        {"swings just under and over the least", 10, {0.005, -0.0049, 0.0061}, {false, false, true}},
        {"over the least on a short rope", 1, {0.0006, -0.0006, 0.0006}, {false, true, true}},
    };
    for (const MarksCase& marks : cases) {
        SCOPED_TRACE(marks.name);
        ToldTurns turns;
        turns.startRun();
        std::vector<bool> told;
        for (const double x : marks.marksAt) {
            told.push_back(turns.noteMark(x, marks.ropeLength));
        }
        EXPECT_EQ(told, marks.told);
    }
}

// A new run's first mark is its release again, wherever the last run's bob was.
TEST(ToldTurns, ANewRunStartsAtItsRelease)
{
    ToldTurns turns;
    turns.startRun();
    EXPECT_FALSE(turns.noteMark(5, 8));
    EXPECT_TRUE(turns.noteMark(-5, 8));
    turns.startRun();
    EXPECT_FALSE(turns.noteMark(5, 8));
}

}  // namespace
