#include "codec_support.h"

#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"
#include "engine/codecs/qtreader.h"
#include "engine/imageboard.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace codectest;

namespace {

// A picture with every byte different enough to show a swapped or shifted
// channel, and alpha that varies where the format has it.
QImage Picture(int width, int height, QImage::Format format)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x * 37 + y, 255 - x * 11, y * 29 + 3, (x * 53 + y * 7) & 0xFF));
    return image.convertToFormat(format);
}

// The board the plain open makes: QImage::load, then CreateFromQImage.
void PlainOpen(const QString& path, ImageBoard& board)
{
    QImage image;
    ASSERT_TRUE(image.load(path)) << path.toStdString();
    ASSERT_EQ(board.CreateFromQImage(image, true), 1);
}

void ExpectSameDocument(ImageBoard& a, ImageBoard& b, const std::string& what)
{
    ASSERT_EQ(a.Width(), b.Width()) << what;
    ASSERT_EQ(a.Height(), b.Height()) << what;
    EXPECT_EQ(a.BitsPerPixel(), b.BitsPerPixel()) << what;
    EXPECT_EQ(a.Plane(0)->pixels, b.Plane(0)->pixels) << what;
    EXPECT_EQ(WriteBiBytes(a), WriteBiBytes(b)) << what;
}

TEST(LoadThroughQt, GivesTheDocumentThePlainOpenGives)
{
    QTemporaryDir dir;
    struct Kind { QImage::Format format; const char* type; };
    const Kind kinds[] = {{QImage::Format_RGB32, "png"}, {QImage::Format_ARGB32, "png"},
                          {QImage::Format_Indexed8, "png"}, {QImage::Format_Grayscale8, "png"},
                          {QImage::Format_Mono, "png"}, {QImage::Format_RGBA64, "png"},
                          {QImage::Format_RGB32, "bmp"}, {QImage::Format_RGB32, "ppm"},
                          {QImage::Format_RGB32, "jpg"}};
    for (const Kind& kind : kinds)
        for (int width : {1, 4, 7, 8, 9, 15, 33})
            for (int height : {1, 3, 7}) {
                const QString path = dir.filePath(QString("p%1x%2.%3").arg(width).arg(height).arg(kind.type));
                ASSERT_TRUE(Picture(width, height, kind.format).save(path, kind.type));
                ImageBoard lean, plain;
                ASSERT_EQ(LoadThroughQt(path, lean), CodecError::Ok) << path.toStdString();
                PlainOpen(path, plain);
                ExpectSameDocument(lean, plain, path.toStdString() + " format " + std::to_string(kind.format));
            }
}

// Large enough that the staging buffer is read into memory prepared in
// 2 MB pages: the same document still.
TEST(LoadThroughQt, ALargePictureGivesTheDocumentThePlainOpenGives)
{
    QTemporaryDir dir;
    const QImage picture = Picture(1201, 997, QImage::Format_RGB32);
    for (const char* type : {"png", "bmp", "jpg"}) {
        const QString path = dir.filePath(QStringLiteral("large.") + QLatin1String(type));
        ASSERT_TRUE(picture.save(path, type));
        ImageBoard lean, plain;
        ASSERT_EQ(LoadThroughQt(path, lean), CodecError::Ok) << type;
        PlainOpen(path, plain);
        ExpectSameDocument(lean, plain, type);
    }
}

TEST(LoadThroughQt, AFileQtCannotReadIsCode18AndLeavesTheBoardEmpty)
{
    QTemporaryDir dir;
    const QString junk = dir.filePath("junk.png");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG\r\n\x1a\nnot really");
    file.close();
    // A PNG cut short after a good header.
    const QString cut = dir.filePath("cut.png");
    ASSERT_TRUE(Picture(40, 30, QImage::Format_RGB32).save(cut, "png"));
    ASSERT_TRUE(QFile::resize(cut, 120));
    for (const QString& path : {dir.filePath("missing.png"), junk, cut}) {
        ImageBoard board;
        board.Create(5, 5, 24);
        EXPECT_EQ(LoadThroughQt(path, board), CodecError::UnknownImage) << path.toStdString();
        EXPECT_EQ(board.PlaneCount(), 0) << path.toStdString();
    }
}

// Before anything is decoded, a header size that no plane can have is
// refused (22); Qt's readers stop where the largest plane does, so a header
// within the sides but beyond a plane's bytes is refused by Qt before its
// pixels exist (18). A side at the limit still opens.
TEST(LoadThroughQt, HeaderSizesBeyondThePlaneLimitsAreRefusedBeforeDecoding)
{
    QTemporaryDir dir;
    const QByteArray longRow = QByteArray(1, '\0') + QByteArray(3 * 65535, '\x40');
    struct Case {
        const char* name;
        QByteArray bytes;
        int code;
    };
    const Case cases[] = {
        {"wide.png", MakePngHeader(70000, 1, 2, QByteArray(1 + 3 * 70000, '\0')), CodecError::NoMemory},
        {"tall.png", MakePngHeader(1, 70000, 0, QByteArray(2, '\0')), CodecError::NoMemory},
        {"wide.bmp", BmpClaiming(70000, 1), CodecError::NoMemory},
        // Qt's own reader refuses this header.
        {"huge.bmp", BmpClaiming(100000, 100000), CodecError::UnknownImage},
        {"largest-sides.png", MakePngHeader(65535, 65535, 2, QByteArray(16, '\0')), CodecError::NoMemory},
        // 268 M pixels from 118 bytes: far beyond what the bytes describe.
        {"cut.bmp", BmpClaiming(16384, 16384), CodecError::NoMemory},
        // Qt's GIF reader makes its image at the screen's size, not the frame's.
        {"screen.png", GifBuilder().Header(12040, 8234, 2).Image(0, 0, 2, 2, {0, 1, 2, 3}).Trailer().Data(),
         CodecError::NoMemory},
        {"longest-row.png", MakePngHeader(65535, 1, 2, longRow), CodecError::Ok},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        ImageBoard board;
        EXPECT_EQ(LoadThroughQt(path, board), c.code) << c.name;
        EXPECT_EQ(board.PlaneCount(), c.code == CodecError::Ok ? 1 : 0) << c.name;
    }
    // The largest 24-bit plane as the 32-bit image Qt reads it into.
    EXPECT_GE(int64_t(QImageReader::allocationLimit()) << 20, kMaxPlaneBytes / 3 * 4);
    EXPECT_LT(int64_t(QImageReader::allocationLimit()) << 20, kMaxPlaneBytes / 3 * 4 + (int64_t(1) << 20));
}

// Large images of the densest data there is still open: a 1-bit PNG of one
// colour, past the size any file may claim, at thousands of pixels a byte.
TEST(LoadThroughQt, DenseLargeFilesStillOpen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dense.png");
    QImage mono(4100, 4100, QImage::Format_Mono);
    mono.fill(0);
    ASSERT_TRUE(mono.save(path, "png"));
    EXPECT_GT(4100 * 4100 / QFileInfo(path).size(), 4000);
    ImageBoard board;
    ASSERT_EQ(LoadThroughQt(path, board), CodecError::Ok);
    EXPECT_EQ(board.Width(), 4100);
    EXPECT_EQ(board.Height(), 4100);
}

// A JPEG cut inside its header leaves the format Qt announces before reading
// undefined (the sanitizer build sees it); the open decides from what was
// read and gives 18.
TEST(LoadThroughQt, AJpegCutInItsHeaderIsCode18)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cut.jpg");
    ASSERT_TRUE(Picture(16, 8, QImage::Format_RGB32).save(path, "jpg"));
    ASSERT_TRUE(QFile::resize(path, 30));
    ImageBoard board;
    EXPECT_EQ(LoadThroughQt(path, board), CodecError::UnknownImage);
    EXPECT_EQ(board.PlaneCount(), 0);
}

// Taking a decoded record's buffers makes the document copying them makes.
TEST(BoardBridge, TakingTheRecordGivesTheSameDocumentAsCopyingIt)
{
    std::vector<uint8_t> ramp(11 * 7);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = uint8_t(i * 5 % 16);
    const QByteArray gif = GifBuilder().Header(11, 7, 4)
        .Control(0x05, 10, 3).Image(0, 0, 11, 7, ramp, 4)
        .Image(1, 2, 9, 3, std::vector<uint8_t>(27, 1), 2, 1, true)
        .Control(0x01, 20, 200).Image(0, 0, 5, 3, std::vector<uint8_t>(15, 200), 8, 8)
        .Trailer().Data();
    IMAGEFILEINFO info;
    ASSERT_EQ(ReadGifBytes(gif, info), CodecError::Ok);
    ImageBoard copied, taken;
    ASSERT_EQ(copied.CreateFromFileInfo(info), CodecError::Ok);
    ASSERT_EQ(taken.CreateFromFileInfo(std::move(info)), CodecError::Ok);
    ASSERT_EQ(copied.PlaneCount(), taken.PlaneCount());
    for (int p = 0; p < copied.PlaneCount(); ++p)
        EXPECT_EQ(copied.Plane(p)->pixels, taken.Plane(p)->pixels) << p;
    EXPECT_EQ(WriteBiBytes(copied), WriteBiBytes(taken));
}

} // namespace
