// The motion as sound: a soft tone whose pitch rises with the plotted velocity's magnitude, panned with the
// bob's horizontal position, and a short click at each turning mark. Everything the synthesis carries from
// one buffer to the next (the tone's phase, the pitch and pan it has reached, its level, a click still
// sounding) is a SoundVoice that goes in and comes out, so buffers join without a click or a gap and the
// synthesis has no state of its own. No Qt: the window hands the samples to the sound device.
#pragma once

#include <span>
#include <vector>

// What one refresh asks the sound for.
struct SoundTarget {
    double frequency = 0;   // Hz of the tone
    double pan = 0;         // -1 all left, 0 centre, 1 all right
    bool sounding = false;  // false fades the tone out
    int clicks = 0;         // turning marks to click, from the buffer's start
};

// What the synthesis carries from one buffer to the next.
struct SoundVoice {
    double phase = 0;      // of the tone, in turns, 0 to 1
    double frequency = 0;  // Hz, as the previous buffer ended
    double pan = 0;
    double level = 0;    // the tone's envelope, 0 (silent) to 1
    long clickAge = -1;  // frames since the latest click started; -1 when none sounds
};

inline constexpr int SoundChannels = 2;  // left, right
// The pace of the run: each refresh is this long in real time, and so is the sound it gives.
inline constexpr double SoundSecondsPerRefresh = 0.01;

// The tone's pitch for a plotted velocity v (m/s): rises in proportion to |v| from LowestPitch and stops
// rising at HighestPitch.
inline constexpr double LowestPitch = 220;    // Hz, at rest
inline constexpr double PitchPerSpeed = 60;   // Hz per m/s
inline constexpr double HighestPitch = 1760;  // Hz
double PitchFor(double velocity);

// Where the tone sits between the speakers for the bob at x (m, positive to the right) on a rope whose
// horizontal reach is reach (m): -1 at -reach and beyond, 1 at reach and beyond.
double PanFor(double x, double reach);

// The tone's peak amplitude at full level (of 1), and the click's.
inline constexpr double ToneAmplitude = 0.2;
inline constexpr double ClickAmplitude = 0.7;
// How long a click sounds, and how long the tone takes to fade in or out.
inline constexpr double ClickSeconds = 0.004;
inline constexpr double FadeSeconds = 0.01;

// Fills stereo (interleaved left, right; its size a multiple of SoundChannels) with the sound that leads from
// voice to target: the pitch and pan glide across the buffer from where voice left them to the target's, the
// level moves towards 1 (sounding) or 0 by at most one fade per FadeSeconds, and clicks start at the buffer's
// first frame. Returns the voice to hand to the next buffer.
SoundVoice Synthesize(const SoundVoice& voice, const SoundTarget& target, int sampleRate,
                      std::span<float> stereo);

// One refresh's worth of frames at sampleRate.
int FramesPerRefresh(int sampleRate);

// One refresh of a run as the graph shows it.
struct TunePoint {
    double velocity = 0;       // plotted, m/s
    bool turningMark = false;  // a turning mark was drawn since the previous point
};

// The graph as a tune of about seconds, one target per refresh of sound: the points taken at even steps
// through the graph, with a click where a turning mark lies within a step, panned from left to right as the
// graph is read. The last target fades the tone out.
std::vector<SoundTarget> SqueezedTune(std::span<const TunePoint> points, double seconds);
