// The output through Qt Multimedia: a sink on a thread of its own, kept topped up every few milliseconds with
// samples read from the stream just before they are written, so that what is written is never more than the
// sink's short buffer ahead of what is heard. The window's thread only hands refreshes to the stream.
#include "SoundOutput.h"

#include "SoundGenerator.h"
#include "Spoken.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <pthread.h>
#include <sched.h>
#endif

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace {

constexpr int SampleRate = 48000;
// The buffer asked of the sink: what it holds ahead of what is heard, the sound's lag behind the picture less
// the server's own. PulseAudio keeps about half of it in the stream (18 to 26 ms, bench/README.md).
constexpr double BufferSeconds = 0.035;
// The audio thread tops the sink up this often while it sounds.
constexpr int TopUpMilliseconds = 5;

constexpr qsizetype FrameBytes = SoundChannels * sizeof(qint16);

// The audio thread asks for the round-robin real-time class at a low priority, as sound servers give the
// audio threads of their clients, so that busy programs beside it never hold it up past the sink's short
// buffer; where that is not allowed it runs as any other thread.
void RaisePriority()
{
#ifdef Q_OS_LINUX
    sched_param priority{};
    priority.sched_priority = 5;
    pthread_setschedparam(pthread_self(), SCHED_RR, &priority);
#endif
}

// A lock whose holder, while another thread waits for it, runs at that thread's priority: the window's
// thread, preempted by busy programs while it hands over a refresh, would otherwise hold up the audio thread
// too.
class PriorityInheritingMutex {
public:
#ifdef Q_OS_LINUX
    PriorityInheritingMutex()
    {
        pthread_mutexattr_t attributes;
        pthread_mutexattr_init(&attributes);
        pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
        pthread_mutex_init(&mutex_, &attributes);
        pthread_mutexattr_destroy(&attributes);
    }
    ~PriorityInheritingMutex()
    {
        pthread_mutex_destroy(&mutex_);
    }
    PriorityInheritingMutex(const PriorityInheritingMutex&) = delete;
    PriorityInheritingMutex& operator=(const PriorityInheritingMutex&) = delete;
    void lock()
    {
        pthread_mutex_lock(&mutex_);
    }
    void unlock()
    {
        pthread_mutex_unlock(&mutex_);
    }

private:
    pthread_mutex_t mutex_;
#else
    void lock()
    {
        mutex_.lock();
    }
    void unlock()
    {
        mutex_.unlock();
    }

private:
    std::mutex mutex_;
#endif
};

// The stream, handed refreshes by the window's thread and read by the audio thread. While the sink is paused
// the audio thread sleeps, and a refresh handed over wakes it; otherwise it reads on its own, and the
// window's thread posts it nothing, since Qt's queue of posted events is shared under a lock without priority
// inheritance.
struct SharedStream {
    PriorityInheritingMutex mutex;
    SoundGenerator generator{SampleRate};
    bool paused = false;
};

// Lives on the audio thread: owns the sink, writes the stream into it, pauses it once it holds only silence.
class Feeder : public QObject {
public:
    Feeder(SharedStream& stream, std::function<void(const QString&)> lost)
        : stream_(stream), lost_(std::move(lost)), timer_(new QTimer(this))
    {
        timer_->setTimerType(Qt::PreciseTimer);
        timer_->setInterval(TopUpMilliseconds);
        connect(timer_, &QTimer::timeout, this, &Feeder::topUp);
    }

    bool open(QString& why)
    {
        const QAudioDevice output = QMediaDevices::defaultAudioOutput();
        if (output.isNull()) {
            why = NoSoundDeviceNote();
            return false;
        }
        QAudioFormat format;
        format.setSampleRate(SampleRate);
        format.setChannelCount(SoundChannels);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!output.isFormatSupported(format)) {
            why = SoundOutput::tr("The sound device cannot play the motion's sound: it is not heard.");
            return false;
        }
        sink_ = new QAudioSink(output, format, this);
        sink_->setBufferSize(static_cast<qsizetype>(BufferSeconds * SampleRate) * FrameBytes);
        connect(sink_, &QAudioSink::stateChanged, this, &Feeder::stateChanged);
        input_ = sink_->start();
        if (!input_ || sink_->error() != QAudio::NoError) {
            close();
            why = SoundOutput::tr("The sound device could not be opened: the motion is not heard.");
            return false;
        }
        {
            const std::scoped_lock lock(stream_.mutex);
            stream_.generator = SoundGenerator(SampleRate);
            stream_.paused = false;
        }
        silentFrames_ = 0;
        timer_->start();
        return true;
    }

    void close()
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

    // Writes as much of the stream as the sink has room for.
    void topUp()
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

private:
    void stateChanged(QAudio::State state)
    {
        if (state == QAudio::StoppedState && sink_ && sink_->error() != QAudio::NoError) {
            close();
            lost_(SoundDeviceLostNote());
        }
    }

    SharedStream& stream_;
    std::function<void(const QString&)> lost_;
    QTimer* timer_;
    QAudioSink* sink_ = nullptr;
    QIODevice* input_ = nullptr;  // the sink's, where the samples are written
    std::vector<float> samples_;
    QByteArray bytes_;
    // Frames of silence written since the last sound; the sink is paused once they fill its buffer.
    qsizetype silentFrames_ = 0;
};

}  // namespace

struct SoundOutput::Device {
    SharedStream stream;
    QThread thread;
    Feeder* feeder = nullptr;  // lives on thread
    bool open = false;
};

SoundOutput::SoundOutput(QObject* parent) : QObject(parent), device_(std::make_unique<Device>())
{
    // The device's loss is told on the window's thread, where the output closes and says why.
    device_->feeder = new Feeder(device_->stream, [this](const QString& why) {
        QMetaObject::invokeMethod(
            this,
            [this, why] {
                if (std::exchange(device_->open, false)) {
                    emit lost(why);
                }
            },
            Qt::QueuedConnection);
    });
    device_->thread.setObjectName(QStringLiteral("sound"));
    device_->feeder->moveToThread(&device_->thread);
    connect(&device_->thread, &QThread::started, device_->feeder, RaisePriority);
    connect(&device_->thread, &QThread::finished, device_->feeder, &QObject::deleteLater);
    device_->thread.start();
}

SoundOutput::~SoundOutput()
{
    close();
    device_->thread.quit();
    device_->thread.wait();
}

bool SoundOutput::built()
{
    return true;
}

bool SoundOutput::open(QString& why)
{
    if (!device_->open) {
        Feeder* const feeder = device_->feeder;
        QMetaObject::invokeMethod(
            feeder, [feeder, &why, this] { device_->open = feeder->open(why); },
            Qt::BlockingQueuedConnection);
    }
    return device_->open;
}

void SoundOutput::close()
{
    if (std::exchange(device_->open, false)) {
        Feeder* const feeder = device_->feeder;
        QMetaObject::invokeMethod(
            feeder, [feeder] { feeder->close(); }, Qt::BlockingQueuedConnection);
    }
}

void SoundOutput::wake()
{
    if (device_->stream.paused) {
        QMetaObject::invokeMethod(device_->feeder, &Feeder::topUp, Qt::QueuedConnection);
    }
}

bool SoundOutput::isOpen() const
{
    return device_->open;
}

void SoundOutput::play(const SoundTarget& target)
{
    const std::scoped_lock lock(device_->stream.mutex);
    device_->stream.generator.play(target);
    wake();
}

void SoundOutput::playTune(std::span<const SoundTarget> tune)
{
    const std::scoped_lock lock(device_->stream.mutex);
    device_->stream.generator.playTune(tune);
    wake();
}

void SoundOutput::fadeOut()
{
    const std::scoped_lock lock(device_->stream.mutex);
    device_->stream.generator.fadeOut();
    wake();
}
