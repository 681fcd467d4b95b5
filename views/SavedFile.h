// Writing a whole file so that a failure leaves whatever stood at its name as it was.
#pragma once

#include <QByteArray>
#include <QString>

class QImage;

// Writes contents to fileName, replacing the file only once the new one is complete. On failure returns
// false with the reason in reason, and whatever stood at fileName stays as it was. A file that cannot be
// replaced safely (no temporary file can be made beside it, as in a folder the user may not write) is not
// saved at all; only where no file stands yet, or at a device, is the name written in place.
bool SaveWholeFile(const QString& fileName, const QByteArray& contents, QString& reason);

// Writes image in format ("bmp", "png") to fileName as SaveWholeFile does. On failure returns false with
// error naming the file and why.
bool SaveImage(const QImage& image, const QString& fileName, const char* format, QString& error);
