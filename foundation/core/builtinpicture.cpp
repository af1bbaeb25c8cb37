#include "foundation/core/builtinpicture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPixmapCache>
#include <QtEndian>
#include <png.h>

namespace {

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype kSignatureSize = 8;
constexpr qsizetype kChunkFrame = 12; // length, type, CRC

// A PNG of 8-bit RGB or RGBA pixels with no chunk besides IHDR, IDAT and
// IEND: no palette, gamma, colour profile, resolution or text. For a sound
// file libpng then gives the pixels Qt's reader would, in the format it
// would choose (Qt's reader alone refuses a bad CRC on IEND, or a picture
// beyond its allocation limit). Every picture the program carries is of this
// kind, and none is either.
bool IsPlainColourPng(const QByteArray& data)
{
    if (data.size() < kSignatureSize || !data.startsWith(QByteArray::fromRawData(kPngSignature, kSignatureSize)))
        return false;
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    qsizetype at = kSignatureSize;
    bool first = true;
    while (data.size() - at >= kChunkFrame) {
        const quint32 length = qFromBigEndian<quint32>(bytes + at);
        if (length > quint32(data.size() - at - kChunkFrame))
            return false;
        const QByteArray type = QByteArray::fromRawData(data.constData() + at + 4, 4);
        if (first) {
            // IHDR: width, height, bit depth, colour type (2 RGB, 6 RGBA), ...
            if (type != "IHDR" || length != 13)
                return false;
            const uchar depth = bytes[at + 8 + 8];
            const uchar colourType = bytes[at + 8 + 9];
            if (depth != 8 || (colourType != 2 && colourType != 6))
                return false;
            first = false;
        } else if (type == "IEND") {
            return true;
        } else if (type != "IDAT") {
            return false;
        }
        at += kChunkFrame + qsizetype(length);
    }
    return false;
}

QImage ReadPlainColourPng(const QByteArray& data)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.constData(), size_t(data.size())))
        return QImage();
    const bool alpha = image.format & PNG_FORMAT_FLAG_ALPHA;
    // The bytes of a QRgb in memory; an opaque picture gets alpha 255, as RGB32 wants.
    image.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    QImage picture(int(image.width), int(image.height), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // One component is one byte here, so the row stride in components is the line's bytes.
    if (picture.isNull()
        || !png_image_finish_read(&image, nullptr, picture.bits(), png_int_32(picture.bytesPerLine()), nullptr)) {
        png_image_free(&image);
        return QImage();
    }
    return picture;
}

} // namespace

QImage LoadBuiltInImage(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QByteArray suffix = dot < 0 ? QByteArray() : path.mid(dot + 1).toLatin1().toLower();
    if (suffix != "png") {
        QImageReader reader(path, suffix);
        reader.setAutoDetectImageFormat(false);
        return reader.read();
    }
    // Read by libpng itself: Qt's reader would first look through every
    // image format plugin's description, and costs more for each of the many
    // small pictures the first windows show. Any other PNG goes to Qt's
    // reader from the bytes already read.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    QByteArray data = file.readAll();
    if (IsPlainColourPng(data))
        return ReadPlainColourPng(data);
    QBuffer buffer(&data);
    QImageReader reader(&buffer, suffix);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// Shared as QPixmap's own loading shares a file's pixmap.
QPixmap LoadBuiltInPixmap(const QString& path)
{
    const QString key = QStringLiteral("orvel:") + path;
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap::fromImage(LoadBuiltInImage(path));
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}
