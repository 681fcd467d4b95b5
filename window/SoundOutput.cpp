// The output through Qt Multimedia: a sink that pulls its samples from a generator as the device needs them.
#include "SoundOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <cstring>
#include <deque>

namespace {

constexpr int SampleRate = 48000;
// What the device holds ahead of what is heard: the sound's lag behind the picture.
constexpr double BufferSeconds = 0.02;
// Live refreshes waiting beyond these are dropped, oldest first, so that the sound never lags further.
constexpr std::size_t MostWaiting = 2;
// A run late with its next refresh is held this long on its last tone before it fades.
constexpr int HeldRefreshes = 2;

// Reads as much sound as it is asked for: the targets handed over, one refresh each, then the last one held
// a little, then a fade and silence.
class Generator : public QIODevice {
public:
    explicit Generator(QObject* parent) : QIODevice(parent) { open(QIODevice::ReadOnly); }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return BufferBytes() + QIODevice::bytesAvailable(); }

    void play(const SoundTarget& target)
    {
        if (tune_) {
            waiting_.clear();
            tune_ = false;
        }
        waiting_.push_back(target);
        while (waiting_.size() > MostWaiting) {
            // A click is never dropped: it sounds with the next refresh.
            waiting_[1].clicks += waiting_[0].clicks;
            waiting_.pop_front();
        }
    }

    void playTune(const std::vector<SoundTarget>& tune)
    {
        waiting_.assign(tune.begin(), tune.end());
        tune_ = true;
    }

    void fadeOut()
    {
        waiting_.clear();
        current_.sounding = false;
        current_.clicks = 0;
        framesLeft_ = 0;
        held_ = HeldRefreshes;
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const auto frames = static_cast<std::size_t>(maxSize / FrameBytes);
        std::size_t done = 0;
        while (done < frames) {
            if (framesLeft_ == 0) {
                next();
            }
            const std::size_t now = std::min(frames - done, framesLeft_);
            samples_.resize(now * SoundChannels);
            voice_ = Synthesize(voice_, current_, SampleRate, samples_);
            current_.clicks = 0;
            for (std::size_t i = 0; i < samples_.size(); ++i) {
                const auto value = static_cast<qint16>(std::clamp(samples_[i], -1.0F, 1.0F) * 32767);
                std::memcpy(data + (done * SoundChannels + i) * sizeof(qint16), &value, sizeof value);
            }
            done += now;
            framesLeft_ -= now;
        }
        return static_cast<qint64>(done * FrameBytes);
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    static constexpr qint64 FrameBytes = SoundChannels * sizeof(qint16);
    static qint64 BufferBytes() { return static_cast<qint64>(BufferSeconds * SampleRate) * FrameBytes; }

    // The next refresh's target: the next handed over, or the last one held, or silence.
    void next()
    {
        framesLeft_ = static_cast<std::size_t>(FramesPerRefresh(SampleRate));
        if (!waiting_.empty()) {
            current_ = waiting_.front();
            waiting_.pop_front();
            held_ = 0;
            return;
        }
        current_.clicks = 0;
        if (++held_ > HeldRefreshes || tune_) {
            current_.sounding = false;
        }
    }

    std::deque<SoundTarget> waiting_;
    bool tune_ = false;
    SoundTarget current_;
    std::size_t framesLeft_ = 0;
    int held_ = HeldRefreshes;
    SoundVoice voice_;
    std::vector<float> samples_;
};

}  // namespace

struct SoundOutput::Device {
    QAudioSink* sink = nullptr;
    Generator* generator = nullptr;
};

SoundOutput::SoundOutput(QObject* parent) : QObject(parent), device_(std::make_unique<Device>()) {}

SoundOutput::~SoundOutput()
{
    close();
}

bool SoundOutput::built()
{
    return true;
}

bool SoundOutput::open(QString& why)
{
    if (isOpen()) {
        return true;
    }
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) {
        why = tr("No sound device was found: the motion is not heard.");
        return false;
    }
    QAudioFormat format;
    format.setSampleRate(SampleRate);
    format.setChannelCount(SoundChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!output.isFormatSupported(format)) {
        why = tr("The sound device cannot play the motion's sound: it is not heard.");
        return false;
    }
    device_->sink = new QAudioSink(output, format, this);
    device_->generator = new Generator(device_->sink);
    device_->sink->setBufferSize(static_cast<qsizetype>(BufferSeconds * SampleRate) * SoundChannels *
                                 static_cast<qsizetype>(sizeof(qint16)));
    connect(device_->sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::StoppedState && device_->sink && device_->sink->error() != QAudio::NoError) {
            close();
            emit lost(tr("The sound device went away: the motion is no longer heard."));
        }
    });
    device_->sink->start(device_->generator);
    if (device_->sink->error() != QAudio::NoError) {
        close();
        why = tr("The sound device could not be opened: the motion is not heard.");
        return false;
    }
    return true;
}

void SoundOutput::close()
{
    if (!device_->sink) {
        return;
    }
    QAudioSink* const sink = device_->sink;
    device_->sink = nullptr;
    device_->generator = nullptr;
    sink->disconnect(this);
    sink->stop();
    sink->deleteLater();
}

bool SoundOutput::isOpen() const
{
    return device_->sink != nullptr;
}

void SoundOutput::play(const SoundTarget& target)
{
    if (device_->generator) {
        device_->generator->play(target);
    }
}

void SoundOutput::playTune(const std::vector<SoundTarget>& tune)
{
    if (device_->generator) {
        device_->generator->playTune(tune);
    }
}

void SoundOutput::fadeOut()
{
    if (device_->generator) {
        device_->generator->fadeOut();
    }
}
