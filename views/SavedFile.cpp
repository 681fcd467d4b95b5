#include "SavedFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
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
    // then the old file stays untouched, and an unfinished temporary file is removed. Where no temporary
    // file can be made (a folder the user may not write), only a name that holds no file yet, or a device,
    // is written in place: an existing file written over in place would be lost to a write that fails.
    const QFileInfo target(fileName);
    const bool fileStoodThere = target.exists() && target.isFile();
    QSaveFile file(fileName);
    file.setDirectWriteFallback(!fileStoodThere);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QFileInfo folder(target.absolutePath());
        reason =
            fileStoodThere && target.isWritable() && !folder.isWritable()
                ? QCoreApplication::translate(
                      "SavedFile", "the folder %1 cannot be written, so the file cannot be replaced safely")
                      .arg(QDir::toNativeSeparators(folder.absoluteFilePath()))
                : file.errorString();
        return false;
    }
    // Unbuffered, so that a failure shows at the write that meets it rather than in commit(), which
    // overlooks failures of the writes it flushes itself.
    if (!WriteAll(file, contents) || !file.commit()) {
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
