// Reading back what a save left on disk.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <gtest/gtest.h>

#include <map>

inline QImage ReadBmp(const QString& path)
{
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// Every file and folder under root with its content, to show that nothing changed.
inline std::map<QString, QByteArray> Snapshot(const QString& root)
{
    std::map<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        entries[QDir(root).relativeFilePath(path)] =
            it.fileInfo().isDir() ? QByteArray("<folder>")
                                  : (file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    return entries;
}
