// The output through Qt Multimedia: a sink on a thread of its own, kept topped up every few milliseconds with
// samples read from the stream just before they are written, so that what is written is never more than the
// sink's short buffer ahead of what is heard. The window's thread only hands refreshes to the stream.
#include "SoundOutput.h"

#include "SinkFeeder.h"

#include <QThread>

#ifdef Q_OS_LINUX
#include <pthread.h>
#include <sched.h>
#endif

#include <mutex>
#include <utility>

namespace {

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

}  // namespace

struct SoundOutput::Device {
    SharedStream stream;
    QThread thread;
    SinkFeeder* feeder = nullptr;  // lives on thread
    bool open = false;
};

SoundOutput::SoundOutput(QObject* parent) : QObject(parent), device_(std::make_unique<Device>())
{
    // The device's loss is told on the window's thread, where the output closes and says why.
    device_->feeder = new SinkFeeder(device_->stream, [this](const QString& why) {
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
        SinkFeeder* const feeder = device_->feeder;
        QMetaObject::invokeMethod(
            feeder, [feeder, &why, this] { device_->open = feeder->open(why); },
            Qt::BlockingQueuedConnection);
    }
    return device_->open;
}

void SoundOutput::close()
{
    if (std::exchange(device_->open, false)) {
        SinkFeeder* const feeder = device_->feeder;
        QMetaObject::invokeMethod(
            feeder, [feeder] { feeder->close(); }, Qt::BlockingQueuedConnection);
    }
}

void SoundOutput::wake()
{
    if (device_->stream.paused) {
        QMetaObject::invokeMethod(device_->feeder, &SinkFeeder::topUp, Qt::QueuedConnection);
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
