/*
 * Turns the motion into samples. PitchFor and PanFor map a velocity and a position to a target's
 * pitch and pan, Synthesize renders one buffer from a carried voice towards a target, and
 * SqueezedTune resamples a whole graph into one target per refresh. Synthesize keeps nothing
 * between calls, so each call must be handed the voice the previous one returned.
 */
#include "MotionSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double PitchFor(double velocity)
{
    // For example 3 m/s gives 220 + 60 × 3 = 400 Hz; the 1760 Hz cap is reached from about 25.7
    // m/s.
    return std::min(LowestPitch + PitchPerSpeed * std::abs(velocity), HighestPitch);
}

double PanFor(double x, double reach)
{
    // Written as a negation so that a zero, negative or NaN reach centres the tone instead of
    // being divided by.
    if (!(reach > 0)) {
        return 0;
    }
    return std::clamp(x / reach, -1.0, 1.0);
}

int FramesPerRefresh(int sampleRate)
{
    return static_cast<int>(std::lround(sampleRate * SoundSecondsPerRefresh));
}

namespace {

// A click: a short burst at a high pitch, its envelope falling from full to nothing.
double ClickSample(long age, int sampleRate)
{
    const double seconds = static_cast<double>(age) / sampleRate;
    const double left = 1 - seconds / ClickSeconds;
    if (left <= 0) {
        return 0;
    }
    constexpr double ClickPitch = 3000;  // Hz
    return ClickAmplitude * left * left * std::sin(2 * std::numbers::pi * ClickPitch * seconds);
}

}  // namespace

SoundVoice Synthesize(const SoundVoice& voice, const SoundTarget& target, int sampleRate,
                      std::span<float> stereo)
{
    SoundVoice next = voice;
    const std::size_t frames = stereo.size() / SoundChannels;
    if (frames == 0) {
        return next;
    }
    // A voice that was silent starts at the target's pitch and place: nothing is heard gliding there.
    const double fromFrequency = voice.level > 0 ? voice.frequency : target.frequency;
    const double fromPan = voice.level > 0 ? voice.pan : target.pan;
    // At 48000 Hz the step is 1/480, so a full fade in or out takes 480 frames, exactly one
    // refresh's buffer.
    const double levelStep = 1 / (FadeSeconds * sampleRate);
    const double targetLevel = target.sounding ? 1 : 0;
    // Any number of clicks restarts one click from the buffer's first frame, cutting short a click
    // still sounding.
    if (target.clicks > 0) {
        next.clickAge = 0;
    }
    const long clickFrames = static_cast<long>(std::ceil(ClickSeconds * sampleRate));
    // Equal power at either end of the glide, so that the tone is as loud in the middle as at either side; in
    // between, across one buffer, the gains move in a straight line.
    const double fromAngle = (fromPan + 1) * std::numbers::pi / 4;
    const double toAngle = (target.pan + 1) * std::numbers::pi / 4;
    // Pan -1 gives angle 0 (left 1, right 0), pan 0 gives π/4 (both about 0.707), pan 1 gives π/2
    // (left 0, right 1).
    const double fromLeft = std::cos(fromAngle), fromRight = std::sin(fromAngle);
    const double toLeft = std::cos(toAngle), toRight = std::sin(toAngle);
    for (std::size_t i = 0; i < frames; ++i) {
        // Glides reach the target with the buffer's last frame.
        const double along = static_cast<double>(i + 1) / static_cast<double>(frames);
        const double frequency = fromFrequency + (target.frequency - fromFrequency) * along;
        if (next.level < targetLevel) {
            next.level = std::min(targetLevel, next.level + levelStep);
        } else if (next.level > targetLevel) {
            next.level = std::max(targetLevel, next.level - levelStep);
        }
        double mono = 0;
        // The phase stands still while the level is 0, so a faded tone resumes where it stopped;
        // wrapping keeps it in [0, 1).
        if (next.level > 0) {
            mono = ToneAmplitude * next.level * std::sin(2 * std::numbers::pi * next.phase);
            next.phase += frequency / sampleRate;
            next.phase -= std::floor(next.phase);
        }
        if (next.clickAge >= 0) {
            mono += ClickSample(next.clickAge, sampleRate);
            // Past clickFrames (192 at 48000 Hz) the age becomes -1, meaning no click sounds.
            next.clickAge = next.clickAge + 1 < clickFrames ? next.clickAge + 1 : -1;
        }
        stereo[SoundChannels * i] = static_cast<float>(mono * (fromLeft + (toLeft - fromLeft) * along));
        stereo[SoundChannels * i + 1] =
            static_cast<float>(mono * (fromRight + (toRight - fromRight) * along));
    }
    next.frequency = target.frequency;
    next.pan = target.pan;
    return next;
}

std::vector<SoundTarget> SqueezedTune(std::span<const TunePoint> points, double seconds)
{
    std::vector<SoundTarget> tune;
    if (points.empty()) {
        return tune;
    }
    const auto length = static_cast<std::size_t>(std::max(1.0, std::round(seconds / SoundSecondsPerRefresh)));
    const std::size_t count = std::min(length, points.size());
    tune.reserve(count + 1);
    std::size_t from = 0;
    for (std::size_t k = 0; k < count; ++k) {
        // Even steps by integer division: 1000 points over 400 targets give steps ending at 2, 5,
        // 7, 10, so each step holds 2 or 3 points and the last ends at the final point.
        const std::size_t to = (k + 1) * points.size() / count;
        int clicks = 0;
        for (std::size_t i = from; i < to; ++i) {
            clicks += points[i].turningMark ? 1 : 0;
        }
        const double pan = count > 1 ? -1 + 2 * static_cast<double>(k) / static_cast<double>(count - 1) : 0;
        tune.push_back({.frequency = PitchFor(points[from].velocity),
                        .pan = pan,
                        .sounding = true,
                        .clicks = std::min(clicks, 1)});
        from = to;
    }
    // points is non-empty here, so tune has at least one target; the extra one repeats the last
    // pitch and pan with sounding off, fading the tone out where it ended.
    SoundTarget end = tune.back();
    end.sounding = false;
    end.clicks = 0;
    tune.push_back(end);
    return tune;
}
