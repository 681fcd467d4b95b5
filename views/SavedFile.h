// Writing a whole file so that a failure leaves whatever stood at its name as it was.
#pragma once

#include <QByteArray>
#include <QString>

class QImage;

// Writes contents to fileName, replacing the file only once the new one is complete. On failure returns
// false with the reason in reason. Where the folder forbids creating files but the file itself may be
// written, the file is written over in place instead, and a failure part way through leaves it damaged.
bool SaveWholeFile(const QString& fileName, const QByteArray& contents, QString& reason);

// Writes image in format ("bmp", "png") to fileName as SaveWholeFile does. On failure returns false with
// error naming the file and why.
bool SaveImage(const QImage& image, const QString& fileName, const char* format, QString& error);
