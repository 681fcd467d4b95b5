// The motion's sound as a stream: the refreshes a run hands over, one SoundTarget each, turned into as many
// samples as a sound device asks for, in pieces of any size. Each refresh is synthesised whole, so the pieces
// are the very samples that Synthesize gives offline for the same refreshes.
//
// The device reads at its own pace, the run hands over at its own: a device ahead of the run finds no refresh
// waiting and hears the last tone held (a run late on a busy machine sounds on, without a gap) until one
// comes, or, past HoldSeconds, the tone fades; refreshes that pile up behind a device fed late are dropped,
// oldest first (their clicks kept), so that the sound never falls further behind than MostWaiting refreshes.
// No clock and no threads: time is the frames read; the caller keeps it to one thread at a time.
#pragma once

#include "MotionSound.h"

#include <cstddef>
#include <deque>
#include <span>
#include <vector>

class SoundGenerator {
public:
    // Refreshes still waiting after a read beyond these are dropped.
    static constexpr std::size_t MostWaiting = 2;
    // How long a run late with its next refresh holds its last tone before the tone fades: longer than a busy
    // machine holds up a run, which is held or ended explicitly (fadeOut) otherwise.
    static constexpr double HoldSeconds = 2;

    explicit SoundGenerator(int sampleRate);

    // One refresh of a run.
    void play(const SoundTarget& target);
    // A tune, one target per refresh, instead of anything waiting; it fades at its end, never held.
    void playTune(std::span<const SoundTarget> tune);
    // Fades out whatever sounds, at once.
    void fadeOut();

    // Nothing sounds, nor is about to.
    bool silent() const;
    // Refreshes handed over and not yet begun.
    std::size_t waiting() const { return waiting_.size(); }

    // Fills stereo (interleaved, its size a multiple of SoundChannels) with the next of the stream.
    void read(std::span<float> stereo);

private:
    // Synthesises the next refresh whole: the next handed over, or the last held, or a fade.
    void next();

    int sampleRate_;
    std::deque<SoundTarget> waiting_;
    bool live_ = false;  // a run hands over refreshes: its last tone is held while it is late
    SoundTarget current_;
    int heldRefreshes_ = 0;
    SoundVoice voice_;
    std::vector<float> refresh_;  // the samples of the refresh being read
    std::size_t readSamples_ = 0;
};
