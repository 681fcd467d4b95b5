#include "SinkFeeder.h"

#include "SoundOutput.h"
#include "Spoken.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

// The buffer asked of the sink: what it holds ahead of what is heard, the sound's lag behind the picture less
// the server's own. PulseAudio keeps about half of it in the stream (18 to 26 ms, bench/README.md).
constexpr double BufferSeconds = 0.035;
// The audio thread tops the sink up this often while it sounds.
constexpr int TopUpMilliseconds = 5;

constexpr qsizetype FrameBytes = SoundChannels * sizeof(qint16);

}  // namespace

SinkFeeder::SinkFeeder(SharedStream& stream, std::function<void(const QString&)> lost)
    : stream_(stream), lost_(std::move(lost)), timer_(new QTimer(this))
{
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(TopUpMilliseconds);
    connect(timer_, &QTimer::timeout, this, &SinkFeeder::topUp);
}

bool SinkFeeder::open(QString& why)
{
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) {
        why = NoSoundDeviceNote();
        return false;
    }
    QAudioFormat format;
    format.setSampleRate(SinkSampleRate);
    format.setChannelCount(SoundChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!output.isFormatSupported(format)) {
        why = SoundOutput::tr("The sound device cannot play the motion's sound: it is not heard.");
        return false;
    }
    sink_ = new QAudioSink(output, format, this);
    sink_->setBufferSize(static_cast<qsizetype>(BufferSeconds * SinkSampleRate) * FrameBytes);
    connect(sink_, &QAudioSink::stateChanged, this, &SinkFeeder::stateChanged);
    input_ = sink_->start();
    if (!input_ || sink_->error() != QAudio::NoError) {
        close();
        why = SoundOutput::tr("The sound device could not be opened: the motion is not heard.");
        return false;
    }
    {
        const std::scoped_lock lock(stream_.mutex);
        stream_.generator = SoundGenerator(SinkSampleRate);
        stream_.paused = false;
    }
    silentFrames_ = 0;
    timer_->start();
    return true;
}

void SinkFeeder::close()
{
    if (!sink_) {
        return;
    }
    QAudioSink* const sink = std::exchange(sink_, nullptr);
    timer_->stop();
    input_ = nullptr;
    sink->disconnect(this);
    sink->stop();
    sink->deleteLater();
}

void SinkFeeder::topUp()
{
    if (!input_) {
        return;
    }
    std::unique_lock lock(stream_.mutex);
    const bool silent = stream_.generator.silent();
    if (stream_.paused) {
        if (silent) {
            return;
        }
        stream_.paused = false;
        sink_->resume();
    }
    // Silence is written too, and the sink is paused rather than left to run out: a sound server that ran
    // out would drop the start of the next sound, whose place in the stream it has played through
    // meanwhile. Paused once all it holds is silence, it keeps that silence for when it resumes.
    if (silent && silentFrames_ >= sink_->bufferSize() / FrameBytes) {
        timer_->stop();
        stream_.paused = true;
        sink_->suspend();
        return;
    }
    if (!timer_->isActive()) {
        timer_->start();
    }
    const qsizetype frames = sink_->bytesFree() / FrameBytes;
    if (frames <= 0) {
        return;
    }
    samples_.resize(static_cast<std::size_t>(frames) * SoundChannels);
    stream_.generator.read(samples_);
    lock.unlock();
    bytes_.resize(frames * FrameBytes);
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        const auto value = static_cast<qint16>(std::clamp(samples_[i], -1.0F, 1.0F) * 32767);
        std::memcpy(bytes_.data() + i * sizeof(qint16), &value, sizeof value);
    }
    input_->write(bytes_);
    // Counted only from a write that starts silent: one that starts sounding ends with its fade.
    silentFrames_ = silent ? silentFrames_ + frames : 0;
}

void SinkFeeder::stateChanged(QAudio::State state)
{
    if (state == QAudio::StoppedState && sink_ && sink_->error() != QAudio::NoError) {
        close();
        lost_(SoundDeviceLostNote());
    }
}
