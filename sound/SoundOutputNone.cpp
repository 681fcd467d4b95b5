// The output of a build without Qt Multimedia: there is no device to open.
#include "SoundOutput.h"

struct SoundOutput::Device {};

SoundOutput::SoundOutput(QObject* parent) : QObject(parent) {}

SoundOutput::~SoundOutput() = default;

bool SoundOutput::built()
{
    return false;
}

bool SoundOutput::open(QString& why)
{
    why = tr("This build of the program has no sound.");
    return false;
}

void SoundOutput::close() {}

bool SoundOutput::isOpen() const
{
    return false;
}

void SoundOutput::play(const SoundTarget&) {}

void SoundOutput::playTune(std::span<const SoundTarget>) {}

void SoundOutput::fadeOut() {}
