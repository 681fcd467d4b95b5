// The audio thread's side of the sound device: the stream it shares with the window's thread, and the object
// on the audio thread that keeps a Qt Multimedia sink topped up from it.
#pragma once

#include "SoundGenerator.h"

#include <QAudio>
#include <QByteArray>
#include <QObject>
#include <QString>

#ifdef Q_OS_LINUX
#include <pthread.h>
#else
#include <mutex>
#endif

#include <functional>
#include <vector>

class QAudioSink;
class QIODevice;
class QTimer;

// The rate the sink is opened at.
inline constexpr int SinkSampleRate = 48000;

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
    SoundGenerator generator{SinkSampleRate};
    bool paused = false;
};

// Lives on the audio thread: owns the sink, writes the stream into it, pauses it once it holds only silence.
class SinkFeeder : public QObject {
public:
    // lost is called, on the audio thread, when the device goes away while open.
    SinkFeeder(SharedStream& stream, std::function<void(const QString&)> lost);

    // Opens the default output; false, with why in words, when it cannot.
    bool open(QString& why);
    void close();
    // Writes as much of the stream as the sink has room for.
    void topUp();

private:
    void stateChanged(QAudio::State state);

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
