#pragma once
// The program's own pictures (Qt resources), read by the reader their suffix
// names. Letting Qt guess the format would load every image format plugin
// on the system first, a cost that start-up and the first windows do not need.
// A PNG of plain 8-bit colour, as every picture of ours is, is read by libpng
// directly: for a sound file, the format and pixels Qt's reader would give.

#include <QImage>
#include <QPixmap>
#include <QString>

// A null image when the picture is missing or unreadable.
QImage LoadBuiltInImage(const QString& path);
QPixmap LoadBuiltInPixmap(const QString& path);
