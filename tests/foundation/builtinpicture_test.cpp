/*
 * Tests that LoadBuiltInImage and LoadBuiltInPixmap give the same pictures as Qt's own loading.
 * They also check that the reader is chosen by the file suffix, that a missing path gives a null
 * result, and that repeated pixmap loads share one pixmap. The helpers in the anonymous namespace
 * build small PNG files byte by byte with zlib. Each edge case (gamma, text chunk, truncation, an
 * oversized IDAT length) is then compared against QImageReader forced to PNG, and finally every
 * PNG under the source tree's resources is compared the same way.
 */
#include "foundation/core/builtinpicture.h"
#include "foundation/core/global.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

// The cursors' pictures are this library's own; CursorResource registers them.
TEST(BuiltInPicture, ReadsWhatQtsOwnLoadingReads)
{
    const QString xpm = CGlobal::CursorResource(3);
    // The expected image comes from QImage's own loading, so the comparison holds whatever format
    // the resource is stored in.
    const QImage expected(xpm);
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(LoadBuiltInImage(xpm), expected);
    EXPECT_EQ(LoadBuiltInPixmap(xpm).toImage(), QPixmap(xpm).toImage());
}

TEST(BuiltInPicture, AMissingOrMisnamedPictureIsNull)
{
    // The path names no existing resource, so both the image and the pixmap loaders must return
    // null rather than fail.
    EXPECT_TRUE(LoadBuiltInImage(QStringLiteral(":/cursors/none.xpm")).isNull());
    EXPECT_TRUE(LoadBuiltInPixmap(QStringLiteral(":/cursors/none.xpm")).isNull());
}

TEST(BuiltInPicture, TheSuffixNamesTheReaderWithoutGuessing)
{
    // Guessing would load every image format plugin first: a picture under a
    // suffix no reader has is not read, though Qt could tell what it is.
    QTemporaryDir dir;
    // The suffix ".picture" matches no reader, so QImage reads the file by guessing while
    // LoadBuiltInImage gives null.
    const QString unnamed = dir.filePath(QStringLiteral("cursor.picture"));
    ASSERT_TRUE(QFile::copy(CGlobal::CursorResource(3), unnamed));
    ASSERT_FALSE(QImage(unnamed).isNull());
    EXPECT_TRUE(LoadBuiltInImage(unnamed).isNull());
    // Under a PNG name it is read as PNG, and fails.
    const QString misnamed = dir.filePath(QStringLiteral("cursor.png"));
    ASSERT_TRUE(QFile::copy(CGlobal::CursorResource(3), misnamed));
    EXPECT_TRUE(LoadBuiltInImage(misnamed).isNull());
}

TEST(BuiltInPicture, APixmapIsReadOnceAndShared)
{
    const QString xpm = CGlobal::CursorResource(5);
    const QPixmap a = LoadBuiltInPixmap(xpm);
    const QPixmap b = LoadBuiltInPixmap(xpm);
    ASSERT_FALSE(a.isNull());
    // Equal cache keys mean the second call returned the same shared pixmap rather than reading
    // the file again.
    EXPECT_EQ(a.cacheKey(), b.cacheKey());
}

namespace {

QImage ReadThroughQt(const QString& path)
{
    QImageReader reader(path, "png");
    // With detection off the PNG reader is used even for non-PNG bytes, which is the suffix rule
    // LoadBuiltInImage follows for ".png" files.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QByteArray PngChunk(const char* type, const QByteArray& data)
{
    QByteArray body = QByteArray(type, 4) + data;
    // The layout is a big-endian length of the data alone, the type, the data, then a CRC32 over
    // type plus data. An empty IEND is therefore 12 bytes.
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk += body;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))),
                          crc.data());
    return chunk + crc;
}

// A 3 by 2 PNG of the given colour type (2 RGB, 3 palette, 6 RGBA) with the
// extra chunks given between its header and its pixels.
QByteArray SmallPng(int colourType, const QByteArray& extra = QByteArray())
{
    // For colour types 6, 2 and 3 this gives 4, 3 and 1 bytes a pixel, so an RGBA row is 12 bytes
    // after its filter byte.
    const int channels = colourType == 6 ? 4 : colourType == 2 ? 3 : 1;
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(3, header.data());
    qToBigEndian<quint32>(2, header.data() + 4);
    // Bit depth is 8; bytes 10 to 12 stay zero, meaning default compression, filtering and no
    // interlace.
    header[8] = 8;
    header[9] = char(colourType);
    QByteArray rows;
    for (int y = 0; y < 2; ++y) {
        // Each scanline begins with filter type 0, so the bytes after it are stored as is.
        rows += '\0';
        for (int i = 0; i < 3 * channels; ++i)
            rows += char(40 * y + 17 * i + (colourType == 3 ? 0 : 9));
    }
    // compressBound sizes the buffer for the worst case, and the resize then trims it to what
    // compress wrote.
    QByteArray packed(int(compressBound(uLong(rows.size()))), '\0');
    uLongf packedSize = uLongf(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.constData()),
             uLong(rows.size()));
    packed.resize(int(packedSize));
    QByteArray palette;
    if (colourType == 3)
        for (int i = 0; i < 256; ++i)
            palette += QByteArray(1, char(i)) + char(255 - i) + char(i / 2);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header)
           + (colourType == 3 ? PngChunk("PLTE", palette) : QByteArray()) + extra + PngChunk("IDAT", packed)
           + PngChunk("IEND", QByteArray());
}

} // namespace

// Read by libpng or, for anything but plain 8-bit colour, by Qt's reader:
// always the image Qt's reader gives, format and every pixel.
TEST(BuiltInPicture, APngIsTheImageQtsReaderGives)
{
    QByteArray gamma(4, '\0');
    // gAMA stores gamma times 100000, so this value is a gamma of 1.0.
    qToBigEndian<quint32>(100000, gamma.data());
    // left(33) keeps the 8-byte signature and the 25-byte IHDR chunk. A length of 0x7fffffff then
    // claims far more data than the file holds.
    const struct {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"RGB", SmallPng(2)},
        {"RGBA", SmallPng(6)},
        {"palette", SmallPng(3)},
        {"RGB with a gamma", SmallPng(2, PngChunk("gAMA", gamma))},
        {"RGBA with a text", SmallPng(6, PngChunk("tEXt", QByteArray("Title\0x", 7)))},
        {"cut short", SmallPng(6).left(60)},
        {"no pixels", SmallPng(6).left(33) + PngChunk("IEND", QByteArray())},
        {"an IDAT longer than the file", SmallPng(2).left(33) + QByteArray("\x7f\xff\xff\xffIDAT", 8)},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("picture.png"));
        QFile file(path);
        // Truncate ensures bytes from a longer earlier case do not linger after a shorter one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.file);
        file.close();
        const QImage expected = ReadThroughQt(path);
        const QImage read = LoadBuiltInImage(path);
        // Nullness, format and pixels are checked separately so a failure shows which one differs.
        EXPECT_EQ(read.isNull(), expected.isNull());
        EXPECT_EQ(read.format(), expected.format());
        EXPECT_EQ(read, expected);
    }
}

// Every picture the program carries, as Qt's reader would read it.
TEST(BuiltInPicture, EveryPictureOfTheProgramReadsAsQtReadsIt)
{
    int count = 0;
    QDirIterator it(QStringLiteral(ORVEL_SOURCE_DIR "/resources"), {QStringLiteral("*.png")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        const QImage expected = ReadThroughQt(path);
        ASSERT_FALSE(expected.isNull());
        const QImage read = LoadBuiltInImage(path);
        EXPECT_EQ(read.format(), expected.format());
        EXPECT_EQ(read, expected);
        ++count;
    }
    // This guards against the scan passing trivially because it found no files.
    EXPECT_GT(count, 100);
}
