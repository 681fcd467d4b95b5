// The output through Qt Multimedia: a sink kept topped up, 10 ms at a time, with samples made
// just before they are written, so that what is written is never more than the sink's short buffer ahead of
// what is heard. (Qt's pull mode would read 20 ms at a time on a 20 ms timer, which takes a longer buffer.)
#include "SoundOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <deque>

namespace {

constexpr int SampleRate = 48000;
// What the device holds ahead of what is heard: the sound's lag behind the picture, less the server's own.
constexpr double BufferSeconds = 0.025;
// The device is topped up at each refresh of a run, which wakes the program anyway, and otherwise (between
// runs, while a modal box holds one, during a tune) this often.
constexpr int TopUpMilliseconds = 10;
// Live refreshes waiting beyond these are dropped, oldest first, so that the sound never lags further.
constexpr std::size_t MostWaiting = 2;
// A run late with its next refresh is held this long on its last tone before it fades.
constexpr int HeldRefreshes = 2;

constexpr qsizetype FrameBytes = SoundChannels * sizeof(qint16);

// Makes as much sound as it is asked for: the targets handed over, one refresh each, then the last one held
// a little, then a fade and silence.
class Generator {
public:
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

    // Nothing sounds, nor is about to.
    bool silent() const
    {
        return waiting_.empty() && !current_.sounding && voice_.level == 0 && voice_.clickAge < 0;
    }

    // Fills data with frames of sound, as signed 16-bit samples.
    void fill(char* data, std::size_t frames)
    {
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
    }

private:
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
    QIODevice* input = nullptr;  // the sink's, where the samples are written
    QTimer topUp;
    Generator generator;
    QByteArray samples;
    // Frames of silence written since the last sound; the sink is paused once they fill its buffer.
    qsizetype silentFrames = 0;
    bool paused = false;
};

SoundOutput::SoundOutput(QObject* parent) : QObject(parent), device_(std::make_unique<Device>())
{
    device_->topUp.setTimerType(Qt::PreciseTimer);
    device_->topUp.setInterval(TopUpMilliseconds);
    connect(&device_->topUp, &QTimer::timeout, this, &SoundOutput::topUp);
}

void SoundOutput::topUp()
{
    if (!device_->input) {
        return;
    }
    if (device_->paused) {
        if (device_->generator.silent()) {
            return;
        }
        device_->paused = false;
        device_->sink->resume();
    }
    // Silence is written too, and the sink is paused rather than left to run out: a sound server that ran out
    // would drop the start of the next sound, whose place in the stream it has played through meanwhile.
    // Paused once all it holds is silence, it keeps that silence for when it resumes, and the program no
    // longer wakes for it.
    if (device_->generator.silent() && device_->silentFrames >= device_->sink->bufferSize() / FrameBytes) {
        device_->topUp.stop();
        device_->paused = true;
        device_->sink->suspend();
        return;
    }
    device_->topUp.start();
    const qsizetype frames = device_->sink->bytesFree() / FrameBytes;
    if (frames <= 0) {
        return;
    }
    const bool silentBefore = device_->generator.silent();
    device_->samples.resize(frames * FrameBytes);
    device_->generator.fill(device_->samples.data(), static_cast<std::size_t>(frames));
    device_->input->write(device_->samples);
    // Counted only from a write that starts silent: one that starts sounding ends with its fade.
    device_->silentFrames = silentBefore ? device_->silentFrames + frames : 0;
}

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
    device_->sink->setBufferSize(static_cast<qsizetype>(BufferSeconds * SampleRate) * FrameBytes);
    connect(device_->sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::StoppedState && device_->sink && device_->sink->error() != QAudio::NoError) {
            close();
            emit lost(tr("The sound device went away: the motion is no longer heard."));
        }
    });
    device_->input = device_->sink->start();
    if (!device_->input || device_->sink->error() != QAudio::NoError) {
        close();
        why = tr("The sound device could not be opened: the motion is not heard.");
        return false;
    }
    device_->generator = Generator();
    device_->silentFrames = 0;
    device_->paused = false;
    device_->topUp.start();
    return true;
}

void SoundOutput::close()
{
    if (!device_->sink) {
        return;
    }
    QAudioSink* const sink = device_->sink;
    device_->topUp.stop();
    device_->sink = nullptr;
    device_->input = nullptr;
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
    device_->generator.play(target);
    topUp();
}

void SoundOutput::playTune(const std::vector<SoundTarget>& tune)
{
    device_->generator.playTune(tune);
    topUp();
}

void SoundOutput::fadeOut()
{
    device_->generator.fadeOut();
    topUp();
}
