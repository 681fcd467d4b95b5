// The sound device: plays the motion's sound, one refresh of it per target handed over, synthesised as it is
// written, so that the sound lags the picture by no more than the device's short buffer.
// Without a target for a while (a modal box holds the run) the tone fades out; it never repeats a buffer.
// Once the device holds nothing but silence it is paused until the next sound.
// A build without Qt Multimedia has an output that never opens.
#pragma once

#include "MotionSound.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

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
    void playTune(const std::vector<SoundTarget>& tune);
    // Fades out whatever sounds.
    void fadeOut();

signals:
    // The device went away while open; the output is closed.
    void lost(const QString& why);

private:
    // Writes as much sound as the device has room for.
    void topUp();

    struct Device;
    std::unique_ptr<Device> device_;
};
