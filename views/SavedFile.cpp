#include "SavedFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

namespace {

// Qt tells why a write failed only when the write stored nothing at all: one that a full disk or a file-size
// limit cuts short merely returns less. Writing the rest then fails at once, and with its cause.
bool WriteAll(QIODevice& device, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 count = device.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0) {
            return false;
        }
        written += count;
    }
    return true;
}

}  // namespace

bool SaveWholeFile(const QString& fileName, const QByteArray& contents, QString& reason)
{
    // The contents go to a temporary file beside the target that replaces it only once complete; until
    // then the old file stays untouched, and an unfinished temporary file is removed. In a folder where the
    // user may not create files the temporary file cannot be made; a file there that the user may write is
    // then written over in place, as a plain overwrite would.
    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    // Unbuffered, so that a failure shows at the write that meets it rather than in commit(), which
    // overlooks failures of the writes it flushes itself.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteAll(file, contents) ||
        !file.commit()) {
        reason = file.errorString();
        return false;
    }
    return true;
}

bool SaveImage(const QImage& image, const QString& fileName, const char* format, QString& error)
{
    const auto fail = [&fileName, &error](const QString& reason) {
        error = QCoreApplication::translate("SavedFile", "Cannot save the picture to %1: %2")
                    .arg(QFileInfo(fileName).absoluteFilePath(), reason);
        return false;
    };
    // Encoded in memory first: an image writer that meets a failing file reports only "Unknown error".
    QByteArray encodedBytes;
    QBuffer encoded(&encodedBytes);
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, format);
    if (!writer.write(image)) {
        return fail(writer.errorString());
    }
    QString reason;
    return SaveWholeFile(fileName, encodedBytes, reason) || fail(reason);
}
