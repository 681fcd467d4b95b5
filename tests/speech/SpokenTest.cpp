// The sentences a screen reader speaks for the views and the scroll bars, from the state they describe.
#include "SampleOn.h"
#include "Spoken.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <ostream>
#include <string>
#include <utility>

namespace {

// One row of the pendulum table: the picture handed to DescribePendulum and the sentence it must
// return word for word; the name becomes the case's gtest suffix through the generator closing the
// instantiation.
struct PendulumCase {
    // The name only labels the case; DescribePendulum never sees it.
    const char* name;
    // Built with designated initializers, so every field not named keeps its default; NotDrawnYet
    // passes {} and so is neither drawn nor swinging.
    PendulumPicture picture;
    // Distances and energies are told to one decimal, angles as whole degrees. LeftAfterTheRun at
    // (-1, -1) is 1.414 m away, said as 1.4, at 45° left. An elastic energy of 4e-5 or -0.04
    // becomes 0.0 with no sign, and -78.48 becomes "minus 78.5". In ArrowsAtRelease the
    // acceleration (-7.36, -4.25) is √72.2 ≈ 8.5 long and lies 30° below the left. That is nearer
    // left-and-down than left, and the zero velocity is told as not moving.
    const char* expected;
};

// Parameterized by PendulumCase, so each row of the instantiation runs as a test of its own.
class DescribePendulumTest : public testing::TestWithParam<PendulumCase> {};

TEST_P(DescribePendulumTest, SaysTheRopeAndItsSideAndWhatTheOverlaysShow)
{
    // Both sides are compared as std::string, so a mismatch prints the two sentences in full.
    EXPECT_EQ(DescribePendulum(GetParam().picture).toStdString(), GetParam().expected);
}

// Distance and angle come from the bob's position relative to the pivot, not from ropeLength.
// ReleasedToTheRight at (6.928, -4) is √(48+16) = 8 m away and atan(6.928/4) = 60° right of
// straight down. StretchedFarBeyondItsLength at (-10, -17.32) is 20 m away, 30° left.
// AboveThePivot at (-0.5, 2) is √4.25 ≈ 2.06 m, said as 2.1, at 180 − atan(0.5/2) ≈ 166° left. So
// angles run from the downward vertical up to 180 on either side. HangingStraight's x of 0.001 is
// under a hundredth of a degree and is told as straight down.
INSTANTIATE_TEST_SUITE_P(
    Pictures, DescribePendulumTest,
    testing::Values(
        PendulumCase{"NotDrawnYet", {}, "Empty until a run draws the rope and the bob."},
        PendulumCase{
            "ReleasedToTheRight",
            {.drawn = true, .swinging = true, .ropeLength = 8, .bob = {.x = 6.92820323, .y = -4}},
            "The bob swings on a rope 8.0 metres long, 8.0 metres from the pivot, 60 degrees right of "
            "the vertical."},
        // The rope's length is not the bob's distance: a soft rope stretches far.
        PendulumCase{
            "StretchedFarBeyondItsLength",
            {.drawn = true, .swinging = true, .ropeLength = 10, .bob = {.x = -10, .y = -17.3205}},
            "The bob swings on a rope 10.0 metres long, 20.0 metres from the pivot, 30 degrees left of "
            "the vertical."},
        // The last picture of a run caught the bob moving: it never hangs still.
        PendulumCase{
            "LeftAfterTheRun",
            {.drawn = true, .swinging = false, .ropeLength = 1.5, .bob = {.x = -1, .y = -1}},
            "The run has ended. Its last picture shows the bob on a rope 1.5 metres long, 1.4 metres "
            "from the pivot, 45 degrees left of the vertical."},
        PendulumCase{
            "AboveThePivot",
            {.drawn = true, .swinging = true, .ropeLength = 3, .bob = {.x = -0.5, .y = 2}},
            "The bob swings on a rope 3.0 metres long, 2.1 metres from the pivot, 166 degrees left of "
            "the vertical."},
        PendulumCase{"HangingStraight",
                     {.drawn = true, .swinging = true, .ropeLength = 8, .bob = {.x = 0.001, .y = -8}},
                     "The bob swings on a rope 8.0 metres long, 8.0 metres from the pivot, straight down."},
        // With the bars: each as it shows, and where the gravitational energy, negative here, is zero.
        PendulumCase{
            "EnergyBarsAtTheLowestPoint",
            {.drawn = true,
             .swinging = true,
             .ropeLength = 8,
             .bob =
                 {.x = 0.001,
                  .y = -8.00001,
                  .vx = -8.86,
                  .energies = {.kinetic = 39.25, .elastic = 4e-5, .gravitational = -78.48, .total = -39.23}},
             .energyBars = true},
            "The bob swings on a rope 8.0 metres long, 8.0 metres from the pivot, straight down. Energy "
            "in joules: kinetic 39.3, elastic 0.0, gravitational minus 78.5 with zero at the pivot's "
            "height, total minus 39.2."},
        // With the arrows: the nearest of eight directions, and how fast.
        PendulumCase{
            "ArrowsAtRelease",
            {.drawn = true,
             .swinging = true,
             .ropeLength = 8,
             .bob = {.x = 6.92820323, .y = -4, .ax = -7.36, .ay = -4.25},
             .motionArrows = true},
            "The bob swings on a rope 8.0 metres long, 8.0 metres from the pivot, 60 degrees right of "
            "the vertical. Arrows: not moving, accelerating left and down at 8.5 metres per second "
            "squared."},
        PendulumCase{
            "BothAfterTheRun",
            {.drawn = true,
             .swinging = false,
             .ropeLength = 8,
             .bob = {.x = 0.001,
                     .y = -8,
                     .vx = -8.86,
                     .vy = 0.01,
                     .ax = 0.02,
                     .ay = 9.8,
                     .energies = {.kinetic = 39.25, .elastic = -0.04, .gravitational = 1200.5, .total = 0}},
             .energyBars = true,
             .motionArrows = true},
            "The run has ended. Its last picture shows the bob on a rope 8.0 metres long, 8.0 metres "
            "from the pivot, straight down. Energy in joules: kinetic 39.3, elastic 0.0, gravitational "
            "1200.5 with zero at the pivot's height, total 0.0. Arrows: moving left at 8.9 metres per "
            "second, accelerating up at 9.8 metres per second squared."}),
    [](const testing::TestParamInfo<PendulumCase>& info) { return info.param.name; });

// One row of the graph table: a GraphPicture and the sentence DescribeGraph must return.
struct GraphCase {
    const char* name;
    // Fields not named keep their defaults. AxesOnly names only axes and is told with horizontal
    // quantities and a range of plus or minus 10.
    GraphPicture picture;
    const char* expected;
};

class DescribeGraphTest : public testing::TestWithParam<GraphCase> {};

// The plotted time is told to one decimal and clipped to the graph's span. FirstSeconds, 0 to
// 7.46, gives 7.5 seconds. PastTheRightEdge, 0 to 31, gives 20.0. RescaledDuringTheRun, 12.5 to
// 15, gives 2.5. RescaledPastTheRightEdge starts at 25, beyond the span, and has nothing plotted.
// One mark is told in the singular.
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

// SpokenSpeed(setting, top) reads the setting against a top of 20 as the setting divided by 10
// times real time. 2 gives 0.2 and 15 gives 1.5. 20 gives a bare "2" with no decimals, and 10
// gives "real time" rather than "1 times".
TEST(SpokenSpeedTest, SaysHowFastTheRunsTimeGoes)
{
    const std::pair<int, const char*> cases[] = {{10, "speed 10 of 20, real time"},
                                                 {2, "speed 2 of 20, 0.2 times real time"},
                                                 {15, "speed 15 of 20, 1.5 times real time"},
                                                 {20, "speed 20 of 20, 2 times real time"}};
    for (const auto& [setting, expected] : cases) {
        EXPECT_EQ(SpokenSpeed(setting, 20).toStdString(), expected);
    }
}

// One input note and the sentence InputNoteText must make of it.
struct InputNoteCase {
    const char* name;
    // The note lists, in order, the input, the text as typed, how that text was read, the value
    // read, the value the run uses and the limit it broke. For "12 m" that is read 12, used 10,
    // over the longest rope.
    InputNote note;
    const char* expected;
};

class InputNoteTextTest : public testing::TestWithParam<InputNoteCase> {};

// Numbers with the user's decimal separator, here a comma.
TEST_P(InputNoteTextTest, SaysWhatWasTypedAndWhatTheRunUses)
{
    // The comma shapes only the numbers the program writes, such as "1,5" and "3,402823e+38". The
    // typed text is quoted as typed, as in "1.5." and "-3,5".
    EXPECT_EQ(InputNoteText(GetParam().note, QStringLiteral(",")).toStdString(), GetParam().expected);
}

// The text form picks the wording. Number quotes the text bare; LeadingNumber puts it in quotes
// with "is read as"; Blank says "is empty"; NoNumber says "is not a number" and trims " sixty " to
// "sixty". A limit adds its clause after that. A used value at the float or double maximum is
// written in exponent form with six decimals, while 1e6 is written out as 1000000.
INSTANTIATE_TEST_SUITE_P(
    Notes, InputNoteTextTest,
    testing::Values(
        InputNoteCase{"RopeOverTheLimit",
                      {InputName::RopeLength, "60", TextForm::Number, 60, 10, InputLimit::OverLongestRope},
                      "Rope length 60 is over the limit: this run uses 10 m."},
        InputNoteCase{
            "RopeOfNoLength",
            {InputName::RopeLength, "-3,5", TextForm::Number, -3.5, 10, InputLimit::RopeNotAboveZero},
            "Rope length -3,5 is not above zero: this run uses 10 m."},
        InputNoteCase{
            "RopeTypedWithAUnitAndOverTheLimit",
            {InputName::RopeLength, "12 m", TextForm::LeadingNumber, 12, 10, InputLimit::OverLongestRope},
            "Rope length \"12 m\" is read as 12, over the limit: this run uses 10 m."},
        InputNoteCase{"EmptyRope",
                      {InputName::RopeLength, "", TextForm::Blank, 0, 10, InputLimit::RopeNotAboveZero},
                      "Rope length is empty: this run uses 10 m."},
        InputNoteCase{"TypoInTheRope",
                      {InputName::RopeLength, "6o", TextForm::LeadingNumber, 6, 6, InputLimit::None},
                      "Rope length \"6o\" is read as 6: this run uses 6 m."},
        InputNoteCase{"AngleInWords",
                      {InputName::Angle, " sixty ", TextForm::NoNumber, 0, 0, InputLimit::None},
                      "Start angle \"sixty\" is not a number: this run uses 0 degrees."},
        InputNoteCase{"DecimalMass",
                      {InputName::Mass, "1.5.", TextForm::LeadingNumber, 1.5, 1.5, InputLimit::None},
                      "Mass \"1.5.\" is read as 1,5: this run uses 1,5 kg."},
        InputNoteCase{"StiffnessWithGroupSeparators",
                      {InputName::Stiffness, "1.000.000", TextForm::LeadingNumber, 1, 1, InputLimit::None},
                      "Stiffness \"1.000.000\" is read as 1: this run uses 1 N/m."},
        InputNoteCase{
            "StiffnessBeyondSinglePrecision",
            {InputName::Stiffness, "1e39", TextForm::Number, 1e39, 3.4028234663852886e38,
             InputLimit::BeyondRange},
            "Stiffness 1e39 is beyond the largest number a run can hold: this run uses 3,402823e+38 "
            "N/m."},
        InputNoteCase{
            "AngleBeyondTheDoubleRange",
            {InputName::Angle, "1e400", TextForm::Number, DBL_MAX, DBL_MAX, InputLimit::BeyondRange},
            "Start angle 1e400 is beyond the largest number a run can hold: this run uses "
            "1,797693e+308 degrees."},
        InputNoteCase{"AMillionIsWrittenOut",
                      {InputName::Stiffness, "1000000x", TextForm::LeadingNumber, 1e6, 1e6, InputLimit::None},
                      "Stiffness \"1000000x\" is read as 1000000: this run uses 1000000 N/m."}),
    [](const testing::TestParamInfo<InputNoteCase>& info) { return info.param.name; });

// One run's accuracy, the decimal separator to write with, and the expected accuracy news.
struct AccuracyCase {
    const char* name;
    RunAccuracy accuracy;
    const char* decimalPoint;
    const char* news;
};

// gtest prints a parameter through this overload, so a failing case is shown by its name rather
// than by its field values.
void PrintTo(const AccuracyCase& c, std::ostream* os)
{
    *os << c.name;
}

class AccuracyNewsTest : public testing::TestWithParam<AccuracyCase> {};

// The change of the total energy, rounded to what two decimals can say, with its share of the largest
// kinetic energy; the coarse step's note in its place where the step was too coarse.
TEST_P(AccuracyNewsTest, SaysWhatTheRunDidToTheTotalEnergy)
{
    // Each case checks two things: the full news, and whether CoarseStepNote is empty.
    const AccuracyCase& c = GetParam();
    EXPECT_EQ(AccuracyNews(c.accuracy, QString::fromLatin1(c.decimalPoint)).toStdString(), c.news);
    // The coarse note is expected empty exactly when the run was not measured or its step was not
    // coarse. NoRefreshYet sets coarseStep without measured and so gets neither news nor note.
    EXPECT_EQ(CoarseStepNote(c.accuracy, QString::fromLatin1(c.decimalPoint)).isEmpty(),
              !c.accuracy.measured || !c.accuracy.coarseStep);
}

// 3.6e-5 J rounds to 0.00 at two decimals, so the news says "within 0.01" rather than "rose".
constexpr RunAccuracy Held{.measured = true, .energyChange = 3.6e-5, .largestKineticEnergy = 49};
// 0.6663 J is told as 0.67; its share of the largest kinetic energy is 0.6663 / 49 ≈ 1.36%, told
// as 1.4 percent.
constexpr RunAccuracy Gained{.measured = true, .energyChange = 0.6663, .largestKineticEnergy = 49};
// Same change as Gained, with a step of 0.0018 s told as 1.8 ms and 159.15 vibrations told as 159.
constexpr RunAccuracy Coarse{.measured = true,
                             .energyChange = 0.6663,
                             .largestKineticEnergy = 49,
                             .coarseStep = true,
                             .stepSeconds = 0.0018,
                             .ropeVibrationsPerSecond = 159.15};

// LostALittle is 0.02 / 49 ≈ 0.04%, which is under 0.1 and told as "less than 0.1 percent".
// NeverMoved has no kinetic energy to compare against, so no share is told. A NaN change is told
// as not worked out.
INSTANTIATE_TEST_SUITE_P(
    Runs, AccuracyNewsTest,
    testing::Values(
        AccuracyCase{"NoRefreshYet", {.coarseStep = true}, ".", ""},
        AccuracyCase{"Held", Held, ".",
                     "The total energy stayed within 0.01 joules of its value at release."},
        AccuracyCase{"Gained", Gained, ".",
                     "The total energy rose by 0.67 joules, 1.4 percent of the largest kinetic energy."},
        AccuracyCase{"LostALittle",
                     {.measured = true, .energyChange = -0.02, .largestKineticEnergy = 49},
                     ".",
                     "The total energy fell by 0.02 joules, less than 0.1 percent of the largest kinetic "
                     "energy."},
        AccuracyCase{"NeverMoved",
                     {.measured = true, .energyChange = 0.5},
                     ".",
                     "The total energy rose by 0.50 joules."},
        AccuracyCase{"Overflowed",
                     {.measured = true, .energyChange = std::numeric_limits<double>::quiet_NaN()},
                     ".",
                     "The total energy could not be worked out."},
        AccuracyCase{"CoarseStep", Coarse, ".",
                     "At this speed a step is 1.8 ms, too coarse for the rope's vibration, 159 times a "
                     "second: the total energy rose by 0.67 joules, 1.4 percent of the largest kinetic "
                     "energy. A slower speed follows the motion more closely."},
        AccuracyCase{"CoarseStepWithADecimalComma", Coarse, ",",
                     "At this speed a step is 1,8 ms, too coarse for the rope's vibration, 159 times a "
                     "second: the total energy rose by 0,67 joules, 1,4 percent of the largest kinetic "
                     "energy. A slower speed follows the motion more closely."}),
    [](const testing::TestParamInfo<AccuracyCase>& info) { return info.param.name; });

// The record of the default pendulum (1 kg on 10⁶ N/m) knows its step too coarse at the fastest speed only.
TEST(AccuracyOfTest, TellsACoarseStepFromTheRecordsInputsAndStep)
{
    // The same record at three steps; only the step of 0.002 s is expected coarse.
    for (const auto& [dt, coarse] :
         {std::pair{0.0002, false}, std::pair{0.001, false}, std::pair{0.002, true}}) {
        RunRecord record(20);
        // The start position (8.66, -5) is the 10 m rope at 60°: 10·sin 60° and -10·cos 60°.
        record.start({.ropeLength = 10, .angleDegrees = 60, .mass = 1, .stiffness = 1e6F}, dt,
                     PlottedQuantities::Horizontal, 8.66, -5);
        // A record with no row yet has nothing measured.
        EXPECT_FALSE(AccuracyOf(record).measured);
        // One row at the release point, 10 steps later, with a horizontal velocity of 0.5. Since
        // the position is unchanged, only the kinetic energy moved.
        record.addRow(PlottedQuantities::Horizontal, SampleOn(record, 10 * dt, 8.66, -5, 0.5, 0, 0, 0));
        const RunAccuracy accuracy = AccuracyOf(record);
        EXPECT_TRUE(accuracy.measured);
        EXPECT_EQ(accuracy.coarseStep, coarse) << dt;
        EXPECT_EQ(accuracy.stepSeconds, dt);
        // 159.15 is √(10⁶ / 1) / 2π, the vibration of stiffness 10⁶ with mass 1; it is the same
        // for every dt.
        EXPECT_NEAR(accuracy.ropeVibrationsPerSecond, 159.15, 0.01);
        // The change is ½ · 1 · 0.5² = 0.125, and that is also the largest kinetic energy.
        EXPECT_DOUBLE_EQ(accuracy.energyChange, 0.125);
        EXPECT_EQ(accuracy.largestKineticEnergy, 0.125);
    }
}

// What the window tells of a run, of STOP, RESET and SAVE, and of the graph's menu.
TEST(NewsTest, SaysWhatHappened)
{
    // A SpokenResult pairs the text the window shows with whether the run found it; quantities
    // decides which quantity the maximum is named after.
    const SpokenResult period{.shown = QStringLiteral("6.09"), .found = true};
    const SpokenResult velocity{.shown = QStringLiteral("8.86"), .found = true};
    const SpokenResult acceleration{
        .shown = QStringLiteral("8.24"), .found = true, .quantities = PlottedQuantities::Vertical};
    // Shown as 0.00 but not found, so the news says "not found in this run".
    const SpokenResult notFound{.shown = QStringLiteral("0.00"), .found = false};
    // 1.752 s is told as 1.75. Mass and stiffness are both 1, so the advice is the general one.
    const QString outOfControl = OutOfControlNote(1.752, 1, 1, QStringLiteral("."));
    // A mass of -1 or 0 gets the mass advice, even with a stiffness of -5. A stiffness of 0 with a
    // mass of 1 gets the stiffness advice. StoppedNews tells whether a run was going on.
    const std::pair<QString, const char*> cases[] = {
        {RunStartedNews({}), "Run started. RUN and RESET are unavailable until STOP."},
        {RunStartedNews({QStringLiteral("Rope length 60 is over the limit: this run uses 10 m."),
                         QStringLiteral("Mass is empty: this run uses 0 kg.")}),
         "Run started. Rope length 60 is over the limit: this run uses 10 m. Mass is empty: this run uses 0 "
         "kg. "
         "RUN and RESET are unavailable until STOP."},
        // Each maximum is named after what was plotted when it was reached.
        {RunEndedNews({.period = period, .largestVelocity = velocity, .largestAcceleration = acceleration}),
         "Run stopped. RUN and RESET are available again. Period 6.09 seconds, largest horizontal velocity "
         "8.86 "
         "metres per second, largest vertical acceleration 8.24 metres per second squared."},
        // The accuracy news closes the results.
        {RunEndedNews({.period = period,
                       .largestVelocity = velocity,
                       .largestAcceleration = velocity,
                       .accuracyNews = QStringLiteral("The total energy rose by 0.50 joules.")}),
         "Run stopped. RUN and RESET are available again. Period 6.09 seconds, largest horizontal velocity "
         "8.86 metres per second, largest horizontal acceleration 8.86 metres per second squared. The total "
         "energy rose by 0.50 joules."},
        {outOfControl,
         "The pendulum got out of control at t = 1.75 s: the rope stretched more than 10 m beyond its "
         "length. A "
         "stiffer rope or a smaller mass keeps the bob in range."},
        // The advice fits the inputs: neither a stiffer rope nor a smaller mass holds a bob of no mass, or
        // one on a rope that does not pull.
        {OutOfControlNote(0.02, -1, 1e6, QStringLiteral(".")),
         "The pendulum got out of control at t = 0.02 s: the rope stretched more than 10 m beyond its "
         "length. Only a mass above 0 kg keeps the bob in range."},
        {OutOfControlNote(0.02, 0, -5, QStringLiteral(".")),
         "The pendulum got out of control at t = 0.02 s: the rope stretched more than 10 m beyond its "
         "length. Only a mass above 0 kg keeps the bob in range."},
        {OutOfControlNote(1.43, 1, 0, QStringLiteral(".")),
         "The pendulum got out of control at t = 1.43 s: the rope stretched more than 10 m beyond its "
         "length. Only a stiffness above 0 N/m keeps the bob in range."},
        // Results the run did not reach are not read as the 0.00 the window shows.
        {RunEndedNews({.end = RunEnd::OutOfControl,
                       .outOfControlNote = outOfControl,
                       .period = notFound,
                       .largestVelocity = velocity,
                       .largestAcceleration = notFound}),
         "Run ended. The pendulum got out of control at t = 1.75 s: the rope stretched more than 10 m beyond "
         "its length. A stiffer rope or a smaller mass keeps the bob in range. RUN and RESET stay "
         "unavailable "
         "until STOP. Period not found in this run, largest horizontal velocity 8.86 metres per second, "
         "largest "
         "horizontal acceleration not found in this run."},
        {StoppedNews(true), "Stopped. RUN and RESET are available again."},
        {StoppedNews(false), "Stopped. No run was going on."},
        {ResetNews(10, 10),
         "Reset: both views and the results cleared, speed 10, graph range plus or minus 10."},
        {SavedNews("VelocityAcceleration.bmp", "/home/student"),
         "Graph saved as VelocityAcceleration.bmp in the folder /home/student."},
        {CopiedNews(), "Graph copied to the clipboard."},
        {ExportedNews("swing 2.csv", "/home/student/lab"),
         "Data of the run exported as swing 2.csv in the folder /home/student/lab."}};
    for (const auto& [news, expected] : cases) {
        EXPECT_EQ(news.toStdString(), expected);
    }
}

// A maximum that stayed at 0 while values were plotted, as a rope of 10 m and stiffness 1 lets the bob swing
// left and sink: told with the smallest value plotted, or as staying at 0 where the values did, never as not
// found.
TEST(NewsTest, AMaximumThatStayedAtZeroIsToldWithHowFarBelowTheValuesWent)
{
    // Rope 10 m, stiffness 1, released 60° right.
    RunRecord record(20);
    record.start({.ropeLength = 10, .angleDegrees = 60, .mass = 1, .stiffness = 1}, 0.001,
                 PlottedQuantities::Horizontal, 8.66, -5);
    // Three rows, each with a negative horizontal velocity. The smallest, -3.0151, is told as
    // -3.02.
    for (const double vx : {-0.5, -3.0151, -2.9}) {
        // Each row comes 0.01 s after the one before, counted from the rows the record already
        // holds.
        const double t = record.rows().size() * 0.01 + 0.01;
        // The horizontal acceleration is 0 in every row, so its maximum is told as "stayed at 0"
        // rather than "at or below".
        record.addRow(PlottedQuantities::Horizontal, SampleOn(record, t, 8, -6, vx, -1, 0, -9.81));
        // Results noted as zeros, matching the 0.00 the window shows.
        record.noteResults(0, 0, 0);
    }
    const Results shown{.period = "0.00", .largestVelocity = "0.00", .largestAcceleration = "0.00"};
    EXPECT_EQ(RunEndedNews(SummaryOfRun(record, shown, {}, PlottedQuantities::Horizontal, {}, ".")),
              "Run stopped. RUN and RESET are available again. Period not found in this run, largest "
              "horizontal velocity 0.00: it stayed at or below 0, down to -3.02 metres per second, largest "
              "horizontal acceleration 0.00: it stayed at 0.");
    // Stopped before its first refresh, the run plotted nothing.
    record.start({.ropeLength = 10, .angleDegrees = 60, .mass = 1, .stiffness = 1}, 0.001,
                 PlottedQuantities::Horizontal, 8.66, -5);
    // Restarted with no rows, every result is not found. The comma changes nothing here, since no
    // number is spoken.
    EXPECT_EQ(RunEndedNews(SummaryOfRun(record, shown, {}, PlottedQuantities::Horizontal, {}, ",")),
              "Run stopped. RUN and RESET are available again. Period not found in this run, largest "
              "horizontal velocity not found in this run, largest horizontal acceleration not found in this "
              "run.");
}

}  // namespace
