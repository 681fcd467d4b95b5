// The stream a sound device reads, on a fake clock counted in frames: a run hands over a refresh every 10 ms
// of that clock, and a device reads pieces of any size whenever the test says; held against Synthesize
// offline.
#include "MotionSound.h"
#include "SoundGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <random>
#include <vector>

namespace {

constexpr int Rate = 48000;
const std::size_t RefreshFrames = static_cast<std::size_t>(FramesPerRefresh(Rate));

// The sound of targets synthesised offline, one whole refresh each, from a silent voice.
std::vector<float> Offline(const std::vector<SoundTarget>& targets)
{
    const std::size_t samples = RefreshFrames * SoundChannels;
    std::vector<float> sound(targets.size() * samples);
    SoundVoice voice;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        voice = Synthesize(voice, targets[i], Rate, std::span(sound).subspan(i * samples, samples));
    }
    return sound;
}

std::vector<SoundTarget> RandomTargets(std::mt19937& random, std::size_t count)
{
    std::uniform_real_distribution<double> velocity(-30, 30), pan(-1, 1), chance(0, 1);
    std::vector<SoundTarget> targets(count);
    for (SoundTarget& target : targets) {
        target = {.frequency = PitchFor(velocity(random)),
                  .pan = pan(random),
                  .sounding = chance(random) > 0.05,
                  .clicks = chance(random) < 0.03 ? 1 : 0};
    }
    return targets;
}

// The louder of the two channels, frame by frame.
std::vector<float> Loudness(const std::vector<float>& stereo)
{
    std::vector<float> loudness;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += SoundChannels) {
        loudness.push_back(std::max(std::abs(stereo[i]), std::abs(stereo[i + 1])));
    }
    return loudness;
}

// The frames where a click starts: the sound rises above any tone after half a refresh below it.
std::vector<std::size_t> ClickOnsets(const std::vector<float>& stereo)
{
    std::vector<std::size_t> onsets;
    std::size_t quiet = RefreshFrames;
    const std::vector<float> loudness = Loudness(stereo);
    for (std::size_t i = 0; i < loudness.size(); ++i) {
        if (loudness[i] > 1.5 * ToneAmplitude) {
            if (quiet >= RefreshFrames / 2) {
                onsets.push_back(i);
            }
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return onsets;
}

// The longest run of frames, between the first sound and the last, in which nothing is heard (a tone passes
// through nothing for a frame at each zero crossing).
std::size_t LongestGap(const std::vector<float>& stereo)
{
    const std::vector<float> loudness = Loudness(stereo);
    const auto heard = [](float sample) { return sample > 1e-3F; };
    const auto first = std::find_if(loudness.begin(), loudness.end(), heard);
    const auto last = std::find_if(loudness.rbegin(), loudness.rend(), heard).base();
    std::size_t longest = 0, gap = 0;
    for (auto it = first; it < last; ++it) {
        gap = heard(*it) ? 0 : gap + 1;
        longest = std::max(longest, gap);
    }
    return longest;
}

// A device that reads pieces of the stream and keeps what it read.
struct Device {
    SoundGenerator& generator;
    std::vector<float> heard;

    void read(std::size_t frames)
    {
        const std::size_t from = heard.size();
        heard.resize(from + frames * SoundChannels);
        generator.read(std::span(heard).subspan(from));
    }
};

TEST(SoundGenerator, StreamedInPiecesIsTheOfflineSynthesis)
{
    // A device slower than the run, reading pieces of every size whenever it gets to it, yet never more than
    // MostWaiting refreshes behind: every sample as Synthesize gives it for whole refreshes, over a minute.
    std::mt19937 random(20261213);
    const std::vector<SoundTarget> targets = RandomTargets(random, 6000);
    SoundGenerator generator(Rate);
    Device device{generator, {}};
    std::size_t readFrames = 0;
    for (std::size_t handed = 0; handed < targets.size(); ++handed) {
        generator.play(targets[handed]);
        const std::size_t unread = (handed + 1) * RefreshFrames - readFrames;
        const std::size_t behind = SoundGenerator::MostWaiting * RefreshFrames;
        std::uniform_int_distribution<std::size_t> piece(unread > behind ? unread - behind : 0, unread);
        std::size_t frames = piece(random);
        // In pieces of any size: some a single frame, some across several refreshes.
        while (frames > 0) {
            const std::size_t now =
                std::min(frames, std::uniform_int_distribution<std::size_t>(1, 700)(random));
            device.read(now);
            readFrames += now;
            frames -= now;
        }
        ASSERT_LE(generator.waiting(), SoundGenerator::MostWaiting);
    }
    device.read(targets.size() * RefreshFrames - readFrames);
    const std::vector<float> offline = Offline(targets);
    ASSERT_EQ(device.heard.size(), offline.size());
    for (std::size_t i = 0; i < offline.size(); ++i) {
        ASSERT_EQ(device.heard[i], offline[i]) << "sample " << i << " of frame " << i / SoundChannels;
    }
}

struct Lateness {
    const char* name;
    double stallSeconds;      // the run hands over nothing for this long, then all it owes at once
    double readEverySeconds;  // the device reads what it played since, this often
};

void PrintTo(const Lateness& lateness, std::ostream* os)
{
    *os << lateness.name;
}

class LateRun : public testing::TestWithParam<Lateness> {};

// A run on a busy machine, late with its refreshes while the device reads on time: the tone goes on without a
// gap, each turning mark clicks once, the backlog is dropped at once down to MostWaiting, and the tone fades
// only once the run is held.
TEST_P(LateRun, SoundsOnWithoutAGapAndCatchesUp)
{
    const Lateness lateness = GetParam();
    SoundGenerator generator(Rate);
    Device device{generator, {}};
    const auto readEvery = static_cast<std::size_t>(lateness.readEverySeconds * Rate);
    const auto stall = static_cast<std::size_t>(lateness.stallSeconds * Rate);
    // Two seconds of a run with a turning mark every half second; the stall starts after 0.53 s, so it
    // holds back the mark at 0.6 s.
    std::vector<std::size_t> handedAt;  // frame of the fake clock at which each refresh is handed over
    for (std::size_t r = 0; r < 200; ++r) {
        const std::size_t due = r * RefreshFrames;
        handedAt.push_back(due >= Rate * 53 / 100 && due < Rate * 53 / 100 + stall ? Rate * 53 / 100 + stall
                                                                                   : due);
    }
    std::size_t next = 0;
    std::size_t mostWaiting = 0;
    for (std::size_t now = 0; now < 220 * RefreshFrames; now += readEvery) {
        for (; next < handedAt.size() && handedAt[next] <= now; ++next) {
            const bool mark = next % 50 == 10;
            generator.play({.frequency = PitchFor(4), .pan = 0.3, .sounding = true, .clicks = mark ? 1 : 0});
        }
        if (next == handedAt.size()) {
            generator.fadeOut();
            ++next;
        }
        device.read(readEvery);
        mostWaiting = std::max(mostWaiting, generator.waiting());
    }
    EXPECT_LT(LongestGap(device.heard), static_cast<std::size_t>(Rate / 1000));
    EXPECT_LE(mostWaiting, SoundGenerator::MostWaiting);
    const std::vector<std::size_t> clicks = ClickOnsets(device.heard);
    ASSERT_EQ(clicks.size(), 4U);
    // Each click within the stall and the device's own pace of its mark's time: late, never repeated.
    for (std::size_t k = 0; k < clicks.size(); ++k) {
        const std::size_t due = (50 * k + 10) * RefreshFrames;
        EXPECT_GE(clicks[k] + readEvery, due) << "click " << k;
        EXPECT_LE(clicks[k], due + stall + 2 * readEvery + (SoundGenerator::MostWaiting + 1) * RefreshFrames)
            << "click " << k;
    }
    EXPECT_TRUE(generator.silent());
}

INSTANTIATE_TEST_SUITE_P(Stalls, LateRun,
                         testing::Values(Lateness{"OnTime", 0, 0.005}, Lateness{"Stall40ms", 0.04, 0.005},
                                         Lateness{"Stall110ms", 0.11, 0.005},
                                         Lateness{"Stall300msSlowDevice", 0.3, 0.02}));

TEST(SoundGenerator, HoldsTheLastToneOnlySoLongThenFadesToSilence)
{
    // A run that stops handing over refreshes without being held (it froze): its tone, without its click,
    // sounds for HoldSeconds, then fades to exact silence.
    SoundGenerator generator(Rate);
    Device device{generator, {}};
    generator.play({.frequency = PitchFor(3), .pan = -0.5, .sounding = true, .clicks = 1});
    device.read(static_cast<std::size_t>((SoundGenerator::HoldSeconds + 0.5) * Rate));
    EXPECT_EQ(ClickOnsets(device.heard).size(), 1U);
    const std::vector<float> loudness = Loudness(device.heard);
    const auto lastHeard = static_cast<double>(
        std::find_if(loudness.rbegin(), loudness.rend(), [](float s) { return s > 0; }).base() -
        loudness.begin());
    EXPECT_GT(lastHeard / Rate, SoundGenerator::HoldSeconds);
    EXPECT_LT(lastHeard / Rate, SoundGenerator::HoldSeconds + 2 * SoundSecondsPerRefresh + FadeSeconds);
    EXPECT_TRUE(generator.silent());
}

TEST(SoundGenerator, ATuneReplacesTheRunAndEndsWithoutBeingHeld)
{
    std::mt19937 random(7);
    std::vector<SoundTarget> tune = RandomTargets(random, 300);
    for (SoundTarget& target : tune) {
        target.sounding = true;
    }
    tune.back().sounding = false;
    SoundGenerator generator(Rate);
    Device device{generator, {}};
    for (int r = 0; r < 5; ++r) {
        generator.play({.frequency = PitchFor(8), .pan = 1, .sounding = true, .clicks = 0});
    }
    generator.playTune(tune);
    // Read as a device does, a little at a time: a tune is never dropped to catch up.
    for (std::size_t frames = 0; frames < tune.size() * RefreshFrames + Rate / 10; frames += 250) {
        device.read(250);
    }
    const std::vector<float> offline = Offline(tune);
    EXPECT_TRUE(std::equal(offline.begin(), offline.end(), device.heard.begin()));
    EXPECT_TRUE(std::all_of(device.heard.begin() + static_cast<std::ptrdiff_t>(offline.size()),
                            device.heard.end(), [](float s) { return s == 0; }));
    EXPECT_TRUE(generator.silent());
}

TEST(SoundGenerator, FadesOutAtOnceWhenTheRunIsHeld)
{
    SoundGenerator generator(Rate);
    Device device{generator, {}};
    for (int r = 0; r < 10; ++r) {
        generator.play({.frequency = PitchFor(5), .pan = 0, .sounding = true, .clicks = 0});
    }
    device.read(5 * RefreshFrames);
    generator.fadeOut();
    EXPECT_FALSE(generator.silent());
    device.read(Rate / 10);
    const std::vector<float> loudness = Loudness(device.heard);
    // Heard no longer than the refresh begun and one fade after it.
    const auto silentFrom = static_cast<std::size_t>(6 * RefreshFrames + FadeSeconds * Rate);
    EXPECT_TRUE(std::all_of(loudness.begin() + static_cast<std::ptrdiff_t>(silentFrom), loudness.end(),
                            [](float s) { return s == 0; }));
    EXPECT_TRUE(generator.silent());
}

}  // namespace
