#include "codec_support.h"
#include "foreign_files.h"
#include "jpeg_scans.h"
#include "qt_files.h"

#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"
#include "engine/codecs/qtreader.h"
#include "engine/codecs/readbounds.h"
#include "engine/imageboard.h"

#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <climits>
#include <cstring>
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
            for (int height : {1, 2, 3, 7}) {
                const QString path = dir.filePath(QString("p%1x%2.%3").arg(width).arg(height).arg(kind.type));
                ASSERT_TRUE(Picture(width, height, kind.format).save(path, kind.type));
                ImageBoard lean, plain;
                ASSERT_EQ(LoadThroughQt(path, lean), CodecError::Ok) << path.toStdString();
                PlainOpen(path, plain);
                ExpectSameDocument(lean, plain, path.toStdString() + " format " + std::to_string(kind.format));
            }
}

// The rows of an interlaced PNG: Adam7's seven passes over the picture's
// red, green and blue, each row unfiltered.
QByteArray InterlacedRgbRows(const QImage& picture)
{
    static const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                     {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QByteArray rows;
    for (const auto& p : passes) {
        if (p[0] >= picture.width())
            continue;
        for (int y = p[1]; y < picture.height(); y += p[3]) {
            rows.append('\0');
            for (int x = p[0]; x < picture.width(); x += p[2]) {
                const QRgb c = picture.pixel(x, y);
                rows.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
            }
        }
    }
    return rows;
}

// A colour PNG's rows are packed into the plane as they are decoded only
// when they come whole and in order; an interlaced one comes in passes that
// each write part of a row: both give what the plain open gives.
TEST(LoadThroughQt, APngInRowOrderAndAnInterlacedOneGiveThePlainOpen)
{
    QTemporaryDir dir;
    for (const QSize size : {QSize(1, 1), QSize(7, 9), QSize(301, 257)}) {
        const QImage picture = Picture(size.width(), size.height(), QImage::Format_RGB32);
        const QString inOrder = dir.filePath(QStringLiteral("in-order.png"));
        ASSERT_TRUE(picture.save(inOrder, "png"));
        const QString interlaced = dir.filePath(QStringLiteral("interlaced.png"));
        QFile file(interlaced);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(PngBuilder().Header(size.width(), size.height(), 8, 2, 1).Rows(InterlacedRgbRows(picture)).End().Data());
        file.close();
        for (const QString& path : {inOrder, interlaced}) {
            ImageBoard lean, plain;
            ASSERT_EQ(LoadThroughQt(path, lean), CodecError::Ok) << path.toStdString();
            PlainOpen(path, plain);
            ASSERT_EQ(plain.Width(), size.width());
            ExpectSameDocument(lean, plain, path.toStdString());
        }
    }
}

// The rows of a 40 x 20 colour picture, each filter byte first, whose
// every fifth row repeats: deflate finds its matches 605 bytes back.
QByteArray RepeatingRgbRows(int filter = 0)
{
    QByteArray rows;
    for (int y = 0; y < 20; ++y) {
        rows.append(char(filter));
        for (int x = 0; x < 40 * 3; ++x)
            rows.append(char((x * 89 + (y % 5) * 151 + x * x * 7) & 0xFF));
    }
    return rows;
}

QByteArray RgbPng(const QByteArray& idat, const QByteArray& between = QByteArray(), int interlace = 0)
{
    PngBuilder png;
    png.Header(40, 20, 8, 2, interlace).Bytes(between).Chunk("IDAT", idat).End();
    return png.Data();
}

// The first chunk of the type with a byte of its CRC changed.
QByteArray WithBadCrc(QByteArray png, const char* type)
{
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const qsizetype length = qsizetype(uint8_t(png[at])) << 24 | uint8_t(png[at + 1]) << 16
            | uint8_t(png[at + 2]) << 8 | uint8_t(png[at + 3]);
        if (png.mid(at + 4, 4) == type) {
            png[at + 11 + length] = char(png[at + 11 + length] ^ 0x5A);
            break;
        }
        at += 12 + length;
    }
    return png;
}

// A zlib stream whose header claims a 256-byte window, its data made with
// the whole 32 KB one.
QByteArray WithSmallWindowClaimed(QByteArray stream)
{
    const int cmf = 0x08;
    const int flags = uint8_t(stream[1]) & 0xE0;
    stream[0] = char(cmf);
    stream[1] = char(flags + (31 - (cmf * 256 + flags) % 31) % 31);
    return stream;
}

// An 8-bit colour PNG in row order is read by libpng straight into the
// plane; whatever the file, damaged or not, the open gives what Qt's reader
// gives: the same document, or 18 where Qt reads nothing.
TEST(LoadThroughQt, AColourPngGivesWhatQtsReaderGivesDamagedOrNot)
{
    const QByteArray rows = RepeatingRgbRows();
    const QByteArray stream = Deflated(rows);
    QByteArray withTexts;
    PutChunk(withTexts, "gAMA", BigEndian32(45455));
    PutChunk(withTexts, "sBIT", QByteArray("\5\6\5", 3));
    PutChunk(withTexts, "zTXt", QByteArray("Comment\0\0not deflated", 21));
    QByteArray split;
    PutChunk(split, "IDAT", stream.left(100));
    PutChunk(split, "IDAT", stream.mid(100, 7));
    QByteArray badData = stream;
    badData[40] = char(badData[40] ^ 0xFF);
    QByteArray badFilterRows = rows;
    badFilterRows[121 * 3] = char(7);
    QByteArray lateTransparency = RgbPng(stream);
    lateTransparency.chop(12);
    PutChunk(lateTransparency, "tRNS", QByteArray(6, '\0'));
    PutChunk(lateTransparency, "IEND", QByteArray());
    const struct {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"plain", RgbPng(stream)},
        {"interlaced", PngBuilder().Header(40, 20, 8, 2, 1).Rows(InterlacedRgbRows(Picture(40, 20, QImage::Format_RGB32))).End().Data()},
        {"gamma, significant bits and a damaged text", RgbPng(stream, withTexts)},
        {"a colour profile", RgbPng(stream, QByteArray()).replace(33, 0, [] {
             QByteArray chunk;
             PutChunk(chunk, "iCCP", ProfileChunk(IccProfile(300, 7)));
             return chunk;
         }())},
        {"data split over chunks", RgbPng(stream.mid(107), split)},
        {"the window claimed smaller than used", RgbPng(WithSmallWindowClaimed(stream))},
        {"a bad CRC in the image data", WithBadCrc(RgbPng(stream), "IDAT")},
        {"a bad CRC in an ancillary chunk", WithBadCrc(RgbPng(stream, withTexts), "gAMA")},
        {"a bad CRC in the header", WithBadCrc(RgbPng(stream), "IHDR")},
        {"damaged compressed data", RgbPng(badData)},
        {"compressed data cut short", RgbPng(stream.left(stream.size() / 2))},
        {"more data than the rows", RgbPng(Deflated(rows + rows))},
        {"a row of an unknown filter", RgbPng(Deflated(badFilterRows))},
        {"every row filtered (Paeth)", RgbPng(Deflated(RepeatingRgbRows(4)))},
        {"no end chunk", RgbPng(stream).chopped(12)},
        {"bytes after the end chunk", RgbPng(stream) + QByteArray("trailing bytes")},
        {"a transparent colour after the data", lateTransparency},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("case.png"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.file);
        file.close();
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage qt = reader.read();
        ImageBoard board;
        board.Create(3, 3, 24);
        if (qt.isNull()) {
            EXPECT_EQ(LoadThroughQt(path, board), CodecError::UnknownImage) << c.what;
            EXPECT_EQ(board.PlaneCount(), 0) << c.what;
            continue;
        }
        ASSERT_EQ(LoadThroughQt(path, board), CodecError::Ok) << c.what;
        ImageBoard plain;
        PlainOpen(qt, plain);
        ExpectSameDocument(board, plain, c.what);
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
// refused by the check (22); Qt's readers stop where the largest plane
// does, so a header within the sides but beyond a plane's bytes is refused
// by Qt before its pixels exist (18). A side at the limit still opens. The
// editor's open names no reason: each refusal is 18 there.
TEST(LoadThroughQt, HeaderSizesBeyondThePlaneLimitsAreRefusedBeforeDecoding)
{
    QTemporaryDir dir;
    const QByteArray longRow = QByteArray(1, '\0') + QByteArray(3 * 65535, '\x40');
    constexpr int kOk = CodecError::Ok, kNoPlane = CodecError::NoMemory, kUnknown = CodecError::UnknownImage;
    struct Case {
        const char* name;
        QByteArray bytes;
        int check;   // the check of every road, before decoding
        int open;    // the editor's open
    };
    const Case cases[] = {
        {"wide.png", MakePngHeader(70000, 1, 2, QByteArray(1 + 3 * 70000, '\0')), kNoPlane, kUnknown},
        {"tall.png", MakePngHeader(1, 70000, 0, QByteArray(2, '\0')), kNoPlane, kUnknown},
        {"wide.bmp", BmpClaiming(70000, 1), kNoPlane, kUnknown},
        // Qt's own reader refuses this header.
        {"huge.bmp", BmpClaiming(100000, 100000), kOk, kUnknown},
        {"largest-sides.png", MakePngHeader(65535, 65535, 2, QByteArray(16, '\0')), kNoPlane, kUnknown},
        // 268 M pixels from 118 bytes: far beyond what the bytes describe.
        {"cut.bmp", BmpClaiming(16384, 16384), kNoPlane, kUnknown},
        // GIF content is read by the program's own reader, by a GIF name:
        // under another it is no format of Qt's readers.
        {"screen.png", GifBuilder().Header(12040, 8234, 2).Image(0, 0, 2, 2, {0, 1, 2, 3}).Trailer().Data(), kUnknown,
         kUnknown},
        {"longest-row.png", MakePngHeader(65535, 1, 2, longRow), kOk, kOk},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        EXPECT_EQ(QtImageFile(path).Check(), c.check) << c.name;
        ImageBoard board;
        EXPECT_EQ(LoadThroughQt(path, board), c.open) << c.name;
        EXPECT_EQ(board.PlaneCount(), c.open == kOk ? 1 : 0) << c.name;
    }
    // The largest 24-bit plane as the 32-bit image Qt reads it into.
    EXPECT_GE(int64_t(QImageReader::allocationLimit()) << 20, kMaxPlaneBytes / 3 * 4);
    EXPECT_LT(int64_t(QImageReader::allocationLimit()) << 20, kMaxPlaneBytes / 3 * 4 + (int64_t(1) << 20));
}

// What the one check of every road answers for a file, without decoding it.
int Checked(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    file.write(bytes);
    file.close();
    return QtImageFile(path).Check();
}

// A JPEG of one grey component whose frame claims width x height and whose
// scan holds the given count of data bytes.
QByteArray GreyJpegWithData(int width, int height, int bytes)
{
    QImage grey(8, 8, QImage::Format_Grayscale8);
    grey.fill(100);
    const QByteArray jpeg = WithJpegSides(EncodeJpeg(grey, false), width, height);
    const qsizetype scan = jpeg.indexOf("\xFF\xDA");
    const qsizetype data = scan + 2 + (uint8_t(jpeg[scan + 2]) << 8 | uint8_t(jpeg[scan + 3]));
    return jpeg.left(data) + QByteArray(bytes, '\x55') + QByteArray("\xFF\xD9", 2);
}

QByteArray Bmp1Bit(int width, int height, qsizetype dataBytes)
{
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bits = 1;
    layout.paletteEntries = 2;
    layout.data = QByteArray(dataBytes, '\x0F');
    return MakeBmp(layout);
}

// A 1-bit BMP whose header of infoSize bytes Qt reads as the old one: 16-bit
// sides, planes and bits, then a palette of two entries and the data.
QByteArray Bmp1BitOldHeader(int infoSize, int width, int height, qsizetype dataBytes)
{
    QByteArray info(infoSize, '\0');
    const auto put16 = [&info](int at, int value) {
        info[at] = char(value & 0xFF);
        info[at + 1] = char(value >> 8 & 0xFF);
    };
    put16(0, infoSize);
    put16(4, width);
    put16(6, height);
    put16(8, 1);
    put16(10, 1);
    const QByteArray palette("\0\0\0\0\xFF\xFF\xFF\0", 8);
    const qsizetype offset = 14 + infoSize + palette.size();
    QByteArray file("BM", 2);
    for (const qsizetype value : {offset + dataBytes, qsizetype(0), offset}) {
        for (int i = 0; i < 4; ++i)
            file.append(char(value >> (8 * i) & 0xFF));
    }
    return file + info + palette + QByteArray(dataBytes, '\x0F');
}

// Each format's rule at its edge: the data that describe every pixel pass,
// one byte fewer is refused (22) once the decode is beyond the allowance; a
// damaged structure is refused (18) whatever the size.
TEST(CheckQtFile, EachFormatIsBoundedByWhatItsDataCanDescribe)
{
    QTemporaryDir dir;
    // 8192 rows of a filter byte and 8192 grey samples, at 1032 to 1.
    const int pngData = int((int64_t(8192) * 8193 + 1031) / 1032);
    const auto png = [](int data) {
        return PngBuilder().Header(8192, 8192, 8, 0).Chunk("IDAT", QByteArray(data, '\x78')).End().Data();
    };
    // 1024 x 1024 blocks, a bit each.
    const int jpegData = 1024 * 1024 / 8;
    // Whole runs of 255 pixels, two bytes each.
    const int rle = 2 * int((int64_t(8192) * 8192 + 254) / 255);
    const QByteArray xpmRow = '"' + QByteArray(3000, 'a') + '"';
    const QByteArray xpm = Xpm(3000, 3000, xpmRow.repeated(3000) + "};\n");
    const QByteArray xbm = Xbm(3000, 3000, QByteArray("0x00").repeated(375 * 3000) + "};\n");
    const QByteArray pgmText = QByteArray("0 ").repeated(3000 * 3000);
    // Chunks of the types whose data, after a keyword and the flags, are
    // streams that inflate to the counts of bytes given: together they may
    // inflate to the limit of one chunk, 8,000,000 bytes. The texts are
    // given as they are when the flags say so.
    const auto texts = [](const char* first, const char* second, const QByteArray& flags, int bytes, int more,
                          bool deflated = true) {
        const auto chunk = [&](int n) {
            const QByteArray text(n, 'a');
            return QByteArray("k\0", 2) + flags + (deflated ? Deflated(text) : text);
        };
        return PngBuilder().Header(4, 4, 8, 0).Chunk(first, chunk(bytes)).Chunk(second, chunk(more))
            .Rows(QByteArray(20, '\0')).End().Data();
    };
    // An international text's flags: compressed, then a language and a
    // translated keyword.
    const QByteArray international("\1\0en\0Titel\0", 11);
    const QByteArray method(1, '\0');
    struct Case {
        const char* name;
        QByteArray bytes;
        int code;
    };
    const Case cases[] = {
        {"png-enough", png(pngData), CodecError::Ok},
        {"png-short", png(pngData - 1), CodecError::NoMemory},
        // Adam7 needs more: seven passes of their own rows.
        {"png-interlaced-short", PngBuilder().Header(8192, 8192, 8, 0, 1).Chunk("IDAT", QByteArray(pngData, 'x'))
             .End().Data(), CodecError::NoMemory},
        {"png-chunk-fits", PngBuilder().Header(4, 4, 8, 0).Chunk("teXt", "a").End().Data(), CodecError::Ok},
        {"png-chunk-past-end", PngBuilder().Header(4, 4, 8, 0).Claiming("teXt", 2, "a").Data(), CodecError::UnknownImage},
        // Sides no reader accepts, in Adam7's passes (found by fuzzing: the
        // sizes of the passes overflowed): Qt refuses the header itself.
        {"png-huge-interlaced", PngBuilder().Header(0xFFFFFFFFu, 0xFFFFFFFFu, 16, 6, 1).End().Data(), CodecError::Ok},
        {"png-length-past-limit", PngBuilder().Header(4, 4, 8, 0).Claiming("teXt", 0x80000000u, "a").Data(),
         CodecError::UnknownImage},
        {"jpeg-enough", GreyJpegWithData(8192, 8192, jpegData), CodecError::Ok},
        {"jpeg-short", GreyJpegWithData(8192, 8192, jpegData - 1), CodecError::NoMemory},
        // Arithmetic-coded data describe nothing: a larger allowance of
        // their own, 5792 x 5792 grey within it, 5793 x 5793 not.
        {"jpeg-arithmetic-within", WithArithmeticFrame(GreyJpegWithData(5792, 5792, 4)), CodecError::Ok},
        {"jpeg-arithmetic-beyond", WithArithmeticFrame(GreyJpegWithData(5793, 5793, 4)), CodecError::NoMemory},
        {"jpeg-most-scans", WithEmptyScans(GreyJpegWithData(8, 8, 4), kMostJpegScans - 1), CodecError::Ok},
        {"jpeg-too-many-scans", WithEmptyScans(GreyJpegWithData(8, 8, 4), kMostJpegScans), CodecError::UnknownImage},
        {"jpeg-segment-past-end", GreyJpegWithData(8, 8, 4).left(30), CodecError::UnknownImage},
        // Scans of each kind over 4096 x 4096 grey, 2^18 blocks: the most
        // whose steps are within the 500,000,000 free ones and what the data
        // pay for at 128 a bit (a Huffman-coded first DC scan's 32768 bytes:
        // 2^25), then one more. A block costs a first DC scan 44 steps
        // (arithmetic-coded: 72), a DC refinement 36 (64), a first AC scan
        // 24 (36), a refinement of the 63 AC coefficients 48 and each of
        // them 1 (16 and 2).
        {"jpeg-ac-firsts-within", GreyJpegOfScans(4096, JpegScan::AcFirst, 82, false, true), CodecError::Ok},
        {"jpeg-ac-firsts-beyond", GreyJpegOfScans(4096, JpegScan::AcFirst, 83, false, true), CodecError::UnknownImage},
        {"jpeg-refinements-within", GreyJpegOfScans(4096, JpegScan::AcRefinement, 17, false, true), CodecError::Ok},
        {"jpeg-refinements-beyond", GreyJpegOfScans(4096, JpegScan::AcRefinement, 18, false, true),
         CodecError::UnknownImage},
        // A Huffman-coded DC scan pays for itself: a bit a block.
        {"jpeg-dc-refinements-paid", GreyJpegOfScans(4096, JpegScan::DcRefinement, 254, false), CodecError::Ok},
        {"jpeg-arithmetic-dc-firsts-within", GreyJpegOfScans(4096, JpegScan::DcFirst, 25, true), CodecError::Ok},
        {"jpeg-arithmetic-dc-firsts-beyond", GreyJpegOfScans(4096, JpegScan::DcFirst, 26, true),
         CodecError::UnknownImage},
        {"jpeg-arithmetic-dc-refinements-within", GreyJpegOfScans(4096, JpegScan::DcRefinement, 28, true),
         CodecError::Ok},
        {"jpeg-arithmetic-dc-refinements-beyond", GreyJpegOfScans(4096, JpegScan::DcRefinement, 29, true),
         CodecError::UnknownImage},
        {"jpeg-arithmetic-ac-firsts-within", GreyJpegOfScans(4096, JpegScan::AcFirst, 50, true), CodecError::Ok},
        {"jpeg-arithmetic-ac-firsts-beyond", GreyJpegOfScans(4096, JpegScan::AcFirst, 51, true),
         CodecError::UnknownImage},
        {"jpeg-arithmetic-refinements-within", GreyJpegOfScans(4096, JpegScan::AcRefinement, 12, true), CodecError::Ok},
        {"jpeg-arithmetic-refinements-beyond", GreyJpegOfScans(4096, JpegScan::AcRefinement, 13, true),
         CodecError::UnknownImage},
        // A sequential frame's scan is decoded whole, 164 steps a block,
        // whatever band it claims: 2048 x 2048, 2^16 blocks a component.
        {"jpeg-arithmetic-sequential-within", GreyJpegOfScans(2048, JpegScan::Sequential, 45, true), CodecError::Ok},
        {"jpeg-arithmetic-sequential-beyond", GreyJpegOfScans(2048, JpegScan::Sequential, 46, true),
         CodecError::UnknownImage},
        {"png-texts-within", texts("zTXt", "zTXt", method, 4000000, 4000000), CodecError::Ok},
        {"png-texts-beyond", texts("zTXt", "zTXt", method, 4000000, 4000001), CodecError::UnknownImage},
        {"png-international-within", texts("iTXt", "iTXt", international, 4000000, 4000000), CodecError::Ok},
        {"png-international-beyond", texts("iTXt", "iTXt", international, 4000000, 4000001), CodecError::UnknownImage},
        {"png-profile-and-text-beyond", texts("iCCP", "zTXt", method, 4000000, 4000001), CodecError::UnknownImage},
        // libpng reads the first profile and passes over any other.
        {"png-second-profile", texts("iCCP", "iCCP", method, 8000000, 8000000), CodecError::Ok},
        // Text stored as it is costs its bytes alone; one chunk is within
        // libpng's limit whatever it inflates to, and data that do not
        // inflate hold nothing.
        {"png-international-plain", texts("iTXt", "iTXt", QByteArray("\0\0\0\0", 4), 600000, 600000, false),
         CodecError::Ok},
        {"png-one-long-text", texts("zTXt", "tEXt", method, 9000000, 0), CodecError::Ok},
        {"png-texts-not-deflated", texts("zTXt", "zTXt", method, 600000, 600000, false), CodecError::Ok},
        {"bmp-whole", Bmp1Bit(8192, 8192, 1024 * 8192), CodecError::Ok},
        {"bmp-short", Bmp1Bit(8192, 8192, 1024 * 8192 - 1), CodecError::NoMemory},
        {"bmp-runs-enough", BmpRle8(8192, 8192, QByteArray(rle, '\x01')), CodecError::Ok},
        {"bmp-runs-short", BmpRle8(8192, 8192, QByteArray(rle - 2, '\x01')), CodecError::NoMemory},
        // Bytes after the end of the bitmap describe nothing; an end inside
        // literal pixels is a pixel.
        {"bmp-runs-after-the-end", BmpRle8(8192, 8192, QByteArray("\0\1", 2) + QByteArray(rle, '\x01')),
         CodecError::NoMemory},
        {"bmp-end-inside-literal-pixels",
         BmpRle8(8192, 8192, QByteArray("\0\4\0\1\0\1", 6) + QByteArray(rle, '\x01')), CodecError::Ok},
        // Within the allowance a file may leave its pixels undescribed.
        {"bmp-empty-allowed", Bmp1Bit(2800, 2800, 0), CodecError::Ok},
        // Qt tells a top-down height as negative; the side is still past a
        // plane's, whatever the data (found by fuzzing: 134 MB from 252 bytes).
        {"bmp-top-down-past-a-side", Bmp24(4, -70000, QByteArray(16 * 70000, '\0')), CodecError::NoMemory},
        {"bmp-top-down-at-a-side", Bmp24(4, -65535, QByteArray(16 * 65535, '\0')), CodecError::Ok},
        {"bmp-empty-beyond", Bmp1Bit(2900, 2900, 0), CodecError::NoMemory},
        // Qt reads a header of a size other than 40, 64, 108 or 124 bytes
        // as the old one: its 16-bit sides are the ones charged (found by
        // fuzzing: 37 bytes of a 67-byte header, top-down, decoded 644 MB).
        {"bmp-old-header-read-top-down",
         QByteArray::fromBase64("Qk2uAAD9AAAAAAAAAPVDAAAALQ4snQEAGAAAN38AAAAAUDY0KQ=="), CodecError::NoMemory},
        {"bmp-old-header-of-52-whole", Bmp1BitOldHeader(52, 8192, 8192, 1024 * 8192), CodecError::Ok},
        {"bmp-old-header-of-52-short", Bmp1BitOldHeader(52, 8192, 8192, 1024 * 8192 - 1), CodecError::NoMemory},
        {"pgm-whole", Pnm("P5", 8192, 8192, QByteArray(8192 * 8192, '\x10')), CodecError::Ok},
        {"pgm-short", Pnm("P5", 8192, 8192, QByteArray(8192 * 8192 - 1, '\x10')), CodecError::NoMemory},
        {"pbm-whole", Pnm("P4", 8192, 8192, QByteArray(1024 * 8192, '\x10')), CodecError::Ok},
        {"pbm-short", Pnm("P4", 8192, 8192, QByteArray(1024 * 8192 - 1, '\x10')), CodecError::NoMemory},
        {"pgm-text-whole", Pnm("P2", 3000, 3000, pgmText.left(pgmText.size() - 1)), CodecError::Ok},
        {"pgm-text-short", Pnm("P2", 3000, 3000, pgmText.left(pgmText.size() - 2)), CodecError::NoMemory},
        {"xpm-whole", xpm, CodecError::Ok},
        {"xpm-short", xpm.left(3000 * 3002 - 1), CodecError::NoMemory},
        {"xbm-whole", xbm, CodecError::Ok},
        {"xbm-short", xbm.left(375 * 3000 * 4 - 1), CodecError::NoMemory},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Checked(dir, c.name, c.bytes), c.code) << c.name;
}

// A PNG is charged the image Qt's reader makes of it, bits a pixel and
// bytes with padded rows, for every colour type and depth, with a
// transparent colour (tRNS) or without.
TEST(CheckQtFile, APngIsChargedTheImageQtMakesOfIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kind.png");
    const struct {
        int colorType;
        std::vector<int> depths;
        int channels;
        QByteArray transparent;   // the tRNS chunk, where the type may have one
    } kinds[] = {
        {0, {1, 2, 4, 8, 16}, 1, QByteArray(2, '\0')}, {2, {8, 16}, 3, QByteArray(6, '\0')},
        {3, {1, 2, 4, 8}, 1, QByteArray(2, '\0')}, {4, {8, 16}, 2, {}}, {6, {8, 16}, 4, {}},
    };
    constexpr int kWidth = 33, kHeight = 7;
    for (const auto& kind : kinds)
        for (const int depth : kind.depths)
            for (const bool transparent : {false, true}) {
                if (transparent && kind.transparent.isEmpty())
                    continue;
                const std::string what = "type " + std::to_string(kind.colorType) + " depth " + std::to_string(depth)
                    + (transparent ? " tRNS" : "");
                const int rowBytes = (kWidth * kind.channels * depth + 7) / 8;
                QByteArray rows;
                for (int y = 0; y < kHeight; ++y)
                    rows += '\0' + QByteArray(rowBytes, char(kind.colorType == 3 ? 0 : 0x50 + y));
                PngBuilder png;
                png.Header(kWidth, kHeight, depth, kind.colorType);
                if (kind.colorType == 3)
                    png.Chunk("PLTE", QByteArray(3 << depth, '\x40'));
                if (transparent)
                    png.Chunk("tRNS", kind.transparent);
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(png.Rows(rows).End().Data());
                file.close();
                ReadCost cost;
                ASSERT_EQ(QtImageFile(path).Check(&cost), CodecError::Ok) << what;
                const QImage image(path);
                ASSERT_FALSE(image.isNull()) << what;
                EXPECT_EQ(cost.decodedBits, image.depth()) << what;
                EXPECT_EQ(cost.imageBytes, image.sizeInBytes()) << what;
            }
}

// A PNG's compressed texts and profile are charged for what they inflate
// to, not for the most their bytes could inflate to; libpng reads the first
// profile only. Files as cameras and ImageMagick write them: an Exif
// profile in a text, a comment, a profile with tables of its own.
TEST(CheckQtFile, APngsMetadataIsChargedForWhatItHolds)
{
    QTemporaryDir dir;
    const QByteArray exif = ExifProfileText(11500, 3);
    const QByteArray comment("a comment");
    const QByteArray profile = IccProfile(9000, 5);
    const std::pair<const char*, QByteArray> exifChunk{"zTXt", CompressedText("Raw profile type exif", exif)};
    const std::pair<const char*, QByteArray> profileChunk{"iCCP", ProfileChunk(profile)};
    const struct {
        const char* name;
        QByteArray bytes;
        int64_t held;   // what the chunks libpng reads inflate to
    } cases[] = {
        {"exif.png", PngWithChunks({exifChunk}), exif.size()},
        {"exif-and-comment.png", PngWithChunks({exifChunk, {"zTXt", CompressedText("Comment", comment)}}),
         exif.size() + comment.size()},
        {"profile-and-exif.png", PngWithChunks({profileChunk, exifChunk}), profile.size() + exif.size()},
        {"two-profiles.png", PngWithChunks({profileChunk, {"iCCP", ProfileChunk(IccProfile(9000, 6))}}),
         profile.size()},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        ReadCost cost;
        ASSERT_EQ(QtImageFile(path).Check(&cost), CodecError::Ok) << c.name;
        // libpng's copy, Qt's in UTF-16 and what it is made from; chunks
        // small enough to be left unread cost a few megabytes at most.
        EXPECT_GE(cost.workBytes, 6 * c.held) << c.name;
        EXPECT_LT(cost.workBytes, 6 * c.held + (int64_t(6) << 20)) << c.name;
    }
}

// Bytes in memory as a file whose reads fail from the given one on (1: the
// first), as a file that cannot be read part way; it counts the reads.
class FailingReads : public QIODevice {
public:
    // The bytes must outlive the device.
    FailingReads(const QByteArray& bytes, int failFrom) : m_bytes(bytes), m_failFrom(failFrom)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 size() const override { return m_bytes.size(); }
    int Reads() const { return m_reads; }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        if (++m_reads >= m_failFrom)
            return -1;
        const qint64 n = std::min<qint64>(max, m_bytes.size() - pos());
        std::memcpy(data, m_bytes.constData() + pos(), size_t(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray& m_bytes;
    const int m_failFrom;
    int m_reads = 0;
};

// The check of a file of the format whose header tells the size.
int CheckedThrough(QIODevice& device, const QByteArray& format, QSize size)
{
    ReadBounds bounds(&device, format);
    if (const int error = bounds.WalkStructure())
        return error;
    ReadCost cost;
    return bounds.CheckPixels(size, cost);
}

// A grey JPEG whose frame and scan headers are padded to the longest a
// segment can be, past what one read of the check takes.
QByteArray JpegOfLongHeaders()
{
    QImage grey(16, 16, QImage::Format_Grayscale8);
    grey.fill(90);
    QByteArray jpeg = EncodeJpeg(grey, false);
    for (const char* marker : {"\xFF\xC0", "\xFF\xDA"}) {
        const qsizetype at = jpeg.indexOf(marker);
        const int length = uint8_t(jpeg[at + 2]) << 8 | uint8_t(jpeg[at + 3]);
        jpeg = jpeg.left(at + 2) + "\xFF\xFF" + jpeg.mid(at + 4, length - 2) + QByteArray(0xFFFF - length, '\0')
            + jpeg.mid(at + 2 + length);
    }
    return jpeg;
}

// A file a read of which fails is damaged (18), whichever read of the check
// it is: the headers of JPEG segments, BMP runs read as far as they go. The
// runs of a picture the allowance admits anyway are not read at all.
TEST(CheckQtFile, AFileWhoseReadFailsIsDamaged)
{
    const QByteArray runs = QByteArray("\x02\x01", 2).repeated(100000);
    const struct {
        const char* name;
        QByteArray bytes;
        QByteArray format;
        QSize size;
        int code;   // read whole
        bool headerAlone;   // the check reads the first bytes only
    } cases[] = {
        {"long-headers.jpg", JpegOfLongHeaders(), "jpeg", {16, 16}, CodecError::Ok, false},
        {"runs-past-the-allowance.bmp", BmpRle8(8192, 8192, runs), "bmp", {8192, 8192}, CodecError::NoMemory, false},
        {"runs-within-the-allowance.bmp", BmpRle8(2896, 2896, runs), "bmp", {2896, 2896}, CodecError::Ok, true},
    };
    for (const auto& c : cases) {
        FailingReads whole(c.bytes, INT_MAX);
        ASSERT_EQ(CheckedThrough(whole, c.format, c.size), c.code) << c.name;
        EXPECT_EQ(whole.Reads() == 1, c.headerAlone) << c.name << " " << whole.Reads();
        for (int failing = 1; failing <= whole.Reads(); ++failing) {
            FailingReads device(c.bytes, failing);
            EXPECT_EQ(CheckedThrough(device, c.format, c.size), CodecError::UnknownImage) << c.name << " " << failing;
        }
    }
}

// Genuine large pictures still open and hold their pixels: a 16384 x 16384
// PNG of a gradient; one of a single colour at deflate's best passes the
// check.
TEST(LoadThroughQt, AGenuine16384SquarePngOpens)
{
    QTemporaryDir dir;
    constexpr int kSide = 16384;
    // Each row filtered "Sub": the first pixel, then the same step.
    const auto write = [&](const char* name, bool gradient) {
        QByteArray row(1 + 3 * kSide, '\0');
        row[0] = 1;
        for (int x = 1; gradient && x < kSide; ++x)
            row[3 * x + 1] = 1, row[3 * x + 3] = 3;
        QByteArray rows(qsizetype(kSide) * row.size(), Qt::Uninitialized);
        for (int y = 0; y < kSide; ++y) {
            row[1] = char(gradient ? 0 : 40);
            row[2] = char(gradient ? y : 90);
            row[3] = char(gradient ? y >> 6 : 200);
            std::memcpy(rows.data() + qsizetype(y) * row.size(), row.constData(), size_t(row.size()));
        }
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(PngBuilder().Header(kSide, kSide, 8, 2).Rows(rows, 9).End().Data());
        return path;
    };
    // At deflate's best, as dense as PNG data can be: the check passes it.
    const QString solid = write("solid.png", false);
    EXPECT_EQ(QtImageFile(solid).Check(), CodecError::Ok);

    const QString path = write("gradient.png", true);
    ImageBoard board;
    ASSERT_EQ(LoadThroughQt(path, board), CodecError::Ok);
    ASSERT_EQ(board.Width(), kSide);
    ASSERT_EQ(board.Height(), kSide);
    // Blue, green, red in the plane, bottom row first.
    for (int y = 0; y < kSide; y += 1237) {
        const uint8_t* row = board.Plane(0)->pixels.data() + int64_t(kSide - 1 - y) * board.Plane(0)->stride;
        for (int x = 0; x < kSide; x += 311) {
            const int blue = ((y >> 6) + 3 * x) & 0xFF;
            ASSERT_EQ(row[3 * x] | row[3 * x + 1] << 8 | row[3 * x + 2] << 16, blue | (y & 0xFF) << 8 | (x & 0xFF) << 16)
                << x << "," << y;
        }
    }
}

// A 12-megapixel photograph, sequential and progressive, opens as Qt reads it.
TEST(LoadThroughQt, A12MegapixelJpegOpensAsQtReadsIt)
{
    QTemporaryDir dir;
    const QImage photo = NoisePicture(4000, 3000, 5);
    for (const bool progressive : {false, true}) {
        const QString path = dir.filePath(progressive ? "progressive.jpg" : "sequential.jpg");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(EncodeJpeg(photo, progressive));
        file.close();
        ImageBoard lean, plain;
        ASSERT_EQ(LoadThroughQt(path, lean), CodecError::Ok) << progressive;
        PlainOpen(path, plain);
        ExpectSameDocument(lean, plain, path.toStdString());
    }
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

// Genuine PNG files with compressed texts and a colour profile, as Qt
// writes them, open as Qt reads them.
TEST(LoadThroughQt, PngsWithTextsAndAProfileOpenAsQtReadsThem)
{
    QTemporaryDir dir;
    for (const QColorSpace::NamedColorSpace space : {QColorSpace::SRgb, QColorSpace::AdobeRgb, QColorSpace::DisplayP3}) {
        QImage picture = Picture(33, 15, QImage::Format_RGB32);
        picture.setColorSpace(space);
        picture.setText(QStringLiteral("Comment"), QString(5000, QLatin1Char('w')));
        picture.setText(QStringLiteral("Description"), QStringLiteral("a picture ").repeated(300));
        const QString path = dir.filePath(QStringLiteral("texts-%1.png").arg(int(space)));
        ASSERT_TRUE(picture.save(path, "png"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_TRUE(bytes.contains("zTXt") && bytes.contains("iCCP")) << int(space);
        ImageBoard lean, plain;
        ASSERT_EQ(LoadThroughQt(path, lean), CodecError::Ok) << int(space);
        PlainOpen(path, plain);
        ExpectSameDocument(lean, plain, path.toStdString());
    }
}

// A read Qt's reader gives up part way leaves no document, as QImage::load
// leaves no image: neither a 1-bit picture (read into Qt's own image) nor a
// true-colour one (read into the plane's staging memory).
TEST(LoadThroughQt, AReadThatFailsPartWayLeavesNoDocument)
{
    QTemporaryDir dir;
    for (const int depth : {1, 8}) {
        const QString path = dir.filePath(QStringLiteral("junk-%1.png").arg(depth));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(depth == 1 ? PngOfJunkData(64, 64, 1, 600)
                              : PngBuilder().Header(64, 64, 8, 2).Chunk("IDAT", QByteArray(600, '\x55')).End().Data());
        file.close();
        EXPECT_TRUE(QImage(path).isNull()) << depth;
        ImageBoard board;
        board.Create(5, 5, 24);
        EXPECT_EQ(LoadThroughQt(path, board), CodecError::UnknownImage) << depth;
        EXPECT_EQ(board.PlaneCount(), 0) << depth;
    }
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
