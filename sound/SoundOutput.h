// The sound device: plays the motion's sound, one refresh of it per target handed over. A thread of its own
// keeps a short buffer of the device topped up from a SoundGenerator, so that a window busy drawing on a busy
// machine never leaves the device without sound, while the sound lags the picture by no more than that
// buffer. Once the device holds nothing but silence it is paused until the next sound. A build without Qt
// Multimedia has an output that never opens.
#pragma once

#include "MotionSound.h"

#include <QObject>
#include <QString>

#include <memory>
#include <span>

class SoundOutput : public QObject {
    Q_OBJECT

public:
    explicit SoundOutput(QObject* parent);
    ~SoundOutput() override;

    // Whether this build can play sound at all.
    static bool built();
    // Opens the desktop's default sound output; false, with why in words, when there is none. Never waits
    // for a device.
    bool open(QString& why);
    void close();
    bool isOpen() const;

    // One refresh of a run.
    void play(const SoundTarget& target);
    // A tune, one target per refresh, instead of anything waiting.
    void playTune(std::span<const SoundTarget> tune);
    // Fades out whatever sounds.
    void fadeOut();

signals:
    // The device went away while open; the output is closed.
    void lost(const QString& why);

private:
    // Wakes the audio thread if it sleeps; called with the stream locked.
    void wake();

    struct Device;
    std::unique_ptr<Device> device_;
};
