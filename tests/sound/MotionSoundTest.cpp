#include "MotionSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

namespace {

constexpr int Rate = 48000;

// The sound of targets, one refresh each, from a silent voice; the voice left is written to end.
std::vector<float> Play(const std::vector<SoundTarget>& targets, SoundVoice* end = nullptr)
{
    const int frames = FramesPerRefresh(Rate);
    std::vector<float> sound(targets.size() * frames * SoundChannels);
    SoundVoice voice;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        voice = Synthesize(voice, targets[i], Rate,
                           std::span(sound).subspan(i * frames * SoundChannels, frames * SoundChannels));
    }
    if (end) {
        *end = voice;
    }
    return sound;
}

std::vector<float> Channel(const std::vector<float>& stereo, int channel)
{
    std::vector<float> one;
    for (std::size_t i = channel; i < stereo.size(); i += SoundChannels) {
        one.push_back(stereo[i]);
    }
    return one;
}

// Upward zero crossings per second over samples [from, to).
double CrossingsPerSecond(const std::vector<float>& mono, std::size_t from, std::size_t to)
{
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        crossings += mono[i - 1] < 0 && mono[i] >= 0 ? 1 : 0;
    }
    return crossings * static_cast<double>(Rate) / static_cast<double>(to - from);
}

double Rms(const std::vector<float>& mono)
{
    double sum = 0;
    for (const float s : mono) {
        sum += double(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(mono.size()));
}

SoundTarget Tone(double velocity, double pan = 0, int clicks = 0)
{
    return {.frequency = PitchFor(velocity), .pan = pan, .sounding = true, .clicks = clicks};
}

struct PitchCase {
    const char* name;
    double velocity;  // m/s
    double pitch;     // Hz heard
};

void PrintTo(const PitchCase& c, std::ostream* os)
{
    *os << c.name;
}

class Pitch : public testing::TestWithParam<PitchCase> {};

// Half a second of a steady velocity, its pitch counted in the samples themselves.
TEST_P(Pitch, RisesWithTheMagnitudeOfTheVelocityUpToItsCeiling)
{
    const std::vector<float> left = Channel(Play(std::vector(50, Tone(GetParam().velocity))), 0);
    EXPECT_NEAR(CrossingsPerSecond(left, left.size() / 5, left.size()), GetParam().pitch, 3);
}

INSTANTIATE_TEST_SUITE_P(Velocities, Pitch,
                         testing::Values(PitchCase{"AtRest", 0, 220}, PitchCase{"Slow", 1.5, 310},
                                         PitchCase{"BackwardsAsForwards", -1.5, 310},
                                         PitchCase{"DefaultRunsLargest", 8.86, 751.6},
                                         PitchCase{"Ceiling", 40, 1760},
                                         PitchCase{"BeyondTheCeiling", 1e9, 1760}));

struct PanCase {
    const char* name;
    double x;          // m, on a reach of 8 m
    double leftShare;  // of the tone's power heard on the left
};

void PrintTo(const PanCase& c, std::ostream* os)
{
    *os << c.name;
}

class Pan : public testing::TestWithParam<PanCase> {};

TEST_P(Pan, FollowsTheBobAcrossAndKeepsTheToneAsLoud)
{
    const std::vector<float> sound = Play(std::vector(20, Tone(2, PanFor(GetParam().x, 8))));
    const double left = Rms(Channel(sound, 0));
    const double right = Rms(Channel(sound, 1));
    EXPECT_NEAR(left * left / (left * left + right * right), GetParam().leftShare, 1e-3);
    // A tone with no envelope but the fade-in: its power is the same wherever it sits.
    EXPECT_NEAR(std::sqrt(left * left + right * right), ToneAmplitude / std::sqrt(2), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Places, Pan,
                         testing::Values(PanCase{"FarLeft", -8, 1}, PanCase{"BeyondTheLeft", -30, 1},
                                         PanCase{"Middle", 0, 0.5}, PanCase{"HalfRight", 4, 0.1464},
                                         PanCase{"FarRight", 8, 0}));

TEST(PanFor, CentresTheToneWhenThereIsNoReach)
{
    EXPECT_EQ(PanFor(3, 0), 0);
    EXPECT_EQ(PanFor(3, std::nan("")), 0);
}

// The largest step between neighbouring samples of a sine of amplitude a at f Hz is 2π f a / rate; a click or
// gap at a join would be far larger.
double LargestStep(const std::vector<float>& mono)
{
    double largest = 0;
    for (std::size_t i = 1; i < mono.size(); ++i) {
        largest = std::max(largest, double(std::abs(mono[i] - mono[i - 1])));
    }
    return largest;
}

struct JoinCase {
    const char* name;
    std::vector<SoundTarget> targets;
};

void PrintTo(const JoinCase& c, std::ostream* os)
{
    *os << c.name;
}

class Joins : public testing::TestWithParam<JoinCase> {};

TEST_P(Joins, NeitherClickNorGapWhereBuffersMeet)
{
    const std::vector<float> sound = Play(GetParam().targets);
    // With a little room for the level and the pan, which glide too.
    const double bound = 1.05 * 2 * std::numbers::pi * HighestPitch * ToneAmplitude / Rate;
    for (const int channel : {0, 1}) {
        const std::vector<float> one = Channel(sound, channel);
        EXPECT_LE(LargestStep(one), bound);
        // No gap: after the fade-in, every refresh's stretch has the tone in it.
        const int frames = FramesPerRefresh(Rate);
        for (std::size_t r = 1; r < GetParam().targets.size(); ++r) {
            const std::vector<float> stretch(one.begin() + r * frames, one.begin() + (r + 1) * frames);
            EXPECT_GT(Rms(stretch), 0.02) << "refresh " << r << " channel " << channel;
        }
    }
}

std::vector<SoundTarget> Swinging()
{
    std::vector<SoundTarget> targets;
    for (int r = 0; r < 300; ++r) {
        const double t = r * SoundSecondsPerRefresh;
        targets.push_back(Tone(8.86 * std::sin(2 * std::numbers::pi * t / 6),
                               0.8 * std::cos(2 * std::numbers::pi * t / 6)));
    }
    return targets;
}

INSTANTIATE_TEST_SUITE_P(
    Targets, Joins,
    testing::Values(JoinCase{"Steady", std::vector(40, Tone(3, 0.3))},
                    // Each refresh leaps to the other end of the pitch and the pan: glided, not stepped.
                    JoinCase{"LeapingPitchAndPan",
                             [] {
                                 std::vector<SoundTarget> targets;
                                 for (int r = 0; r < 40; ++r) {
                                     targets.push_back(r % 2 ? Tone(0, -1) : Tone(40, 1));
                                 }
                                 return targets;
                             }()},
                    JoinCase{"Swinging", Swinging()}));

TEST(Synthesize, AToneCutAnywhereIsTheSameTone)
{
    // A voice already sounding a steady tone, cut into buffers of uneven lengths: phase, level and pan come
    // through the joins as if there were none.
    SoundVoice start;
    std::vector<float> warmUp(FramesPerRefresh(Rate) * SoundChannels * 2);
    start = Synthesize(start, Tone(5, -0.4), Rate, warmUp);
    std::vector<float> whole(4801 * SoundChannels);
    const SoundVoice wholeEnd = Synthesize(start, Tone(5, -0.4), Rate, whole);
    std::vector<float> pieces(whole.size());
    SoundVoice voice = start;
    std::size_t at = 0;
    for (const std::size_t frames : {1, 479, 13, 2000, 7, 2301}) {
        voice = Synthesize(voice, Tone(5, -0.4), Rate, std::span(pieces).subspan(at, frames * SoundChannels));
        at += frames * SoundChannels;
    }
    ASSERT_EQ(at, pieces.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        ASSERT_NEAR(pieces[i], whole[i], 1e-5) << "sample " << i;
    }
    EXPECT_NEAR(voice.phase, wholeEnd.phase, 1e-9);
}

TEST(Synthesize, ClicksOncePerTurningMark)
{
    // Marks at these refreshes, two of them in a row and two in one refresh (which click as one).
    std::vector<SoundTarget> targets(200, Tone(4, 0.5));
    for (const int r : {10, 11, 57, 120, 199}) {
        targets[r].clicks = 1;
    }
    targets[150].clicks = 2;
    const std::vector<float> right = Channel(Play(targets), 1);
    // A click stands far above the tone; its onsets are counted where the sound first rises above the tone
    // after a stretch below it.
    const int frames = FramesPerRefresh(Rate);
    std::vector<int> onsets;
    long quietSince = 0;
    for (std::size_t i = 0; i < right.size(); ++i) {
        if (std::abs(right[i]) > 1.5 * ToneAmplitude) {
            if (quietSince >= frames / 2) {
                onsets.push_back(static_cast<int>(i) / frames);
            }
            quietSince = 0;
        } else {
            ++quietSince;
        }
    }
    EXPECT_EQ(onsets, (std::vector<int>{10, 11, 57, 120, 150, 199}));
}

TEST(Synthesize, FadesToSilenceOnceTheRefreshesStop)
{
    // A run held after half a second: the tone fades within one fade's time, then stays exactly silent,
    // each later buffer all zeros rather than the last one again.
    std::vector<SoundTarget> targets(50, Tone(6, 0.2, 0));
    targets[49].clicks = 1;
    SoundTarget held = targets.back();
    held.sounding = false;
    held.clicks = 0;
    targets.insert(targets.end(), 30, held);
    SoundVoice end;
    const std::vector<float> sound = Play(targets, &end);
    const int frames = FramesPerRefresh(Rate);
    const auto fadeFrames = static_cast<std::size_t>(FadeSeconds * Rate);
    const std::size_t heldFrom = 50 * static_cast<std::size_t>(frames);
    // The envelope falls, never rises, through the fade: the peaks of windows of 2 ms, each longer than the
    // tone's period.
    constexpr std::size_t Window = 96;
    double previousPeak = ToneAmplitude + ClickAmplitude;
    for (std::size_t w = 0; w < fadeFrames / Window; ++w) {
        double peak = 0;
        for (std::size_t i = heldFrom + w * Window; i < heldFrom + (w + 1) * Window; ++i) {
            peak = std::max(peak, double(std::abs(sound[i * SoundChannels])));
        }
        EXPECT_LE(peak, previousPeak + 1e-6) << "window " << w << " of the hold";
        EXPECT_GT(peak, 0) << "window " << w << " of the hold";
        previousPeak = peak;
    }
    for (std::size_t i = (heldFrom + fadeFrames) * SoundChannels; i < sound.size(); ++i) {
        ASSERT_EQ(sound[i], 0.0F) << "frame " << i / SoundChannels;
    }
    EXPECT_EQ(end.level, 0);
    EXPECT_EQ(end.clickAge, -1);
}

TEST(SqueezedTune, PlaysTheGraphInAboutTheTimeAskedWithItsMarksAndPitches)
{
    // Twenty seconds of a run at speed 10, a refresh every 10 ms, a turning mark every 3 s.
    std::vector<TunePoint> points;
    for (int r = 0; r < 2000; ++r) {
        points.push_back(
            {.velocity = 8 * std::sin(2 * std::numbers::pi * r / 600.0), .turningMark = r % 300 == 150});
    }
    const std::vector<SoundTarget> tune = SqueezedTune(points, 4);
    ASSERT_EQ(tune.size(), 401U);
    int clicks = 0;
    for (std::size_t k = 0; k < 400; ++k) {
        EXPECT_TRUE(tune[k].sounding);
        EXPECT_DOUBLE_EQ(tune[k].frequency, PitchFor(points[k * 5].velocity));
        clicks += tune[k].clicks;
    }
    EXPECT_EQ(clicks, 7);
    EXPECT_EQ(tune.front().pan, -1);
    EXPECT_EQ(tune[399].pan, 1);
    EXPECT_FALSE(tune.back().sounding);
    // A graph shorter than the tune plays each of its points once.
    EXPECT_EQ(SqueezedTune(std::span(points).first(30), 4).size(), 31U);
    EXPECT_TRUE(SqueezedTune({}, 4).empty());
}

}  // namespace
