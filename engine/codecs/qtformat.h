#pragma once
// Which of the program's own formats a file holds, told from its first bytes
// by the program itself, before any Qt reader exists: Qt is then given that
// format by name, and no reader or plugin of Qt's ever guesses. Only BMP,
// JPEG, PNG, XPM, XBM and PBM/PGM/PPM are read through Qt; anything else
// (TIFF, WebP, SVG, ICO, MNG, a GIF or "bi" file under another name, ...)
// is not recognised.

#include <QByteArray>
#include <QSize>

class QIODevice;

// Qt's name of the format ("png", "jpeg", "bmp", "pbm", "pgm", "ppm", "xpm",
// "xbm"), or empty. The device's position is kept.
QByteArray RecognizeQtFormat(QIODevice& device);

// The sides an XBM header gives, read as Qt's XBM reader reads them; an
// invalid size when Qt would refuse the header. head is the file's first
// bytes (the header lies within its first 4 KB).
QSize XbmHeaderSize(const QByteArray& head);

// Qt looks for an XBM header in a file's first 4 KB, reading it a line at a
// time into 300 bytes; XbmHeaderSize needs that much of the file.
constexpr int kXbmHeaderArea = 4096;
constexpr int kXbmLineBuffer = 300;
constexpr int kXbmHeaderBytes = kXbmHeaderArea + kXbmLineBuffer;
