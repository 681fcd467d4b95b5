#include "SoundGenerator.h"

#include <algorithm>
#include <cmath>

namespace {

// Beyond these waiting, even before a read, the oldest go: a device that stopped reading keeps no backlog.
constexpr std::size_t MostKept = 16;

// Drops the oldest of waiting down to most; a click is never dropped, it sounds with the next refresh kept.
void DropOldest(std::deque<SoundTarget>& waiting, std::size_t most)
{
    while (waiting.size() > most) {
        waiting[1].clicks += waiting[0].clicks;
        waiting.pop_front();
    }
}

}  // namespace

SoundGenerator::SoundGenerator(int sampleRate)
    : sampleRate_(sampleRate),
      refresh_(static_cast<std::size_t>(FramesPerRefresh(sampleRate)) * SoundChannels)
{
    readSamples_ = refresh_.size();
}

void SoundGenerator::play(const SoundTarget& target)
{
    if (!live_) {
        waiting_.clear();
        live_ = true;
    }
    waiting_.push_back(target);
    DropOldest(waiting_, MostKept);
}

void SoundGenerator::playTune(std::span<const SoundTarget> tune)
{
    waiting_.assign(tune.begin(), tune.end());
    live_ = false;
}

void SoundGenerator::fadeOut()
{
    waiting_.clear();
    live_ = false;
    current_.sounding = false;
    current_.clicks = 0;
}

bool SoundGenerator::silent() const
{
    return waiting_.empty() && !current_.sounding && voice_.level == 0 && voice_.clickAge < 0 &&
           std::all_of(refresh_.begin() + static_cast<std::ptrdiff_t>(readSamples_), refresh_.end(),
                       [](float sample) { return sample == 0; });
}

void SoundGenerator::read(std::span<float> stereo)
{
    std::size_t done = 0;
    while (done < stereo.size()) {
        if (readSamples_ == refresh_.size()) {
            next();
        }
        const std::size_t now = std::min(stereo.size() - done, refresh_.size() - readSamples_);
        std::copy_n(refresh_.begin() + static_cast<std::ptrdiff_t>(readSamples_), now, stereo.begin() + done);
        readSamples_ += now;
        done += now;
    }
    if (live_) {
        DropOldest(waiting_, MostWaiting);
    }
}

void SoundGenerator::next()
{
    if (!waiting_.empty()) {
        current_ = waiting_.front();
        waiting_.pop_front();
        heldRefreshes_ = 0;
    } else {
        // Held: the same tone on, without its click.
        current_.clicks = 0;
        const double held = ++heldRefreshes_ * SoundSecondsPerRefresh;
        if (!live_ || held > HoldSeconds) {
            current_.sounding = false;
        }
    }
    voice_ = Synthesize(voice_, current_, sampleRate_, refresh_);
    readSamples_ = 0;
}
