#include "codec_support.h"
#include "foreign_files.h"
#include "qt_files.h"

#include "engine/codecs/codecerrors.h"
#include "engine/codecs/qtformat.h"
#include "engine/codecs/qtreader.h"
#include "engine/imageboard.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace codectest;

namespace {

QByteArray WrittenByQt(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

QByteArray Recognised(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = RecognizeQtFormat(buffer);
    EXPECT_EQ(buffer.pos(), 0);
    return format;
}

// What Qt's own detection (every reader and plugin asked) makes of the
// contents, kept only when it is one of the program's formats.
QByteArray QtDetects(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    for (const char* own : {"png", "jpeg", "bmp", "pbm", "pgm", "ppm", "xpm", "xbm"})
        if (format == own)
            return format;
    return {};
}

// The program's formats are told as Qt's detection tells them, from the
// first bytes: files Qt writes, and the edges of each signature.
TEST(QtFormat, EachOfTheProgramsFormatsIsToldFromItsFirstBytesAsQtTellsIt)
{
    QImage picture(9, 5, QImage::Format_RGB32);
    picture.fill(qRgb(20, 120, 220));
    std::vector<std::pair<std::string, QByteArray>> files;
    for (const char* format : {"png", "jpeg", "bmp", "pbm", "pgm", "ppm", "xpm", "xbm"})
        files.push_back({format, WrittenByQt(picture, format)});
    const char* const heads[] = {
        "\x89PNG\r\n\x1A", "\x89PNG\r\n\x1A\x0B", "\xFF\xD8", "\xFF\xD9", "BM", "BA", "P1", "P4 ", "P6x", "P7", "P0",
        "p6", "/* XPM */", "/* XPM", "/*XPM*/", " /* XPM */", "/* xpm */", "static char* x[] = {", "GIF89a", "II*",
        "RIFF\x10\0\0\0WEBPVP8L", "<svg", "\x8AMNG\r\n\x1A\n", "icns", "#defin",
    };
    for (const char* head : heads)
        files.push_back({head, QByteArray(head) + QByteArray(64, ' ')});
    for (const ForeignFile& file : GenuineForeignFiles())
        files.push_back({file.name, file.bytes});
    for (const auto& [what, bytes] : files)
        EXPECT_EQ(Recognised(bytes), QtDetects(bytes)) << what;
    // Every listed format is among them.
    for (const char* format : {"png", "jpeg", "bmp", "pbm", "pgm", "ppm", "xpm", "xbm"})
        EXPECT_EQ(Recognised(WrittenByQt(picture, format)), QByteArray(format));
}

// The XBM header gives the sides Qt's XBM reader takes from it: the first
// line that begins with '#' within 4 KB, then the next line, whatever their
// names; a number that is not a whole decimal is no side.
TEST(QtFormat, AnXbmHeaderIsReadAsQtsXbmReaderReadsIt)
{
    const QByteArray bits = " 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 };\n";
    const QByteArray data = "static char a_bits[] = {" + bits;
    const std::pair<const char*, QByteArray> headers[] = {
        {"plain", "#define a_width 8\n#define a_height 8\n" + data},
        {"second name not height", "#define a_width 8\n#define a_x 4\n" + data},
        {"comment first", "/* made by hand */\n#define a_width 8\n#define a_height 3\n" + data},
        {"blank lines first", "\n\n#define a_width 8\n#define a_height 3\n" + data},
        {"first # not a define", "#if 1\n#define a_height 3\n" + data},
        {"tabs and spaces", "#define\ta_width\t 8 \n#define  a_height   3\n" + data},
        {"carriage returns", "#define a_width 8\r\n#define a_height 3\r\n" + data},
        {"text after the number", "#define a_width 8 x\n#define a_height 3\n" + data},
        {"no name", "#define 8\n#define 3\n" + data},
        {"dot in the name", "#define a.b_width 8\n#define a_height 3\n" + data},
        {"dash in the name", "#define a_width 8\n#define a-b_height 3\n" + data},
        {"blank before #", "  #define a_width 8\n#define a_height 3\n" + data},
        {"plus sign", "#define a_width +8\n#define a_height 3\n" + data},
        {"hexadecimal", "#define a_width 0x8\n#define a_height 3\n" + data},
        {"#defineX", "#defineX a_width 8\n#define a_height 3\n" + data},
        {"height at the end, no line feed", "#define a_width 8\n#define a_height 3"},
        {"height then blank, no line feed", "#define a_width 8\n#define a_height 3 "},
        {"a line of 298 bytes first", QByteArray(297, ' ') + "\n#define a_width 8\n#define a_height 3\n" + data},
        {"a line of 299 bytes first", QByteArray(298, ' ') + "\n#define a_width 8\n#define a_height 3\n" + data},
        {"4 KB of lines first", QByteArray("/*\n").repeated(1360) + "#define a_width 8\n#define a_height 3\n" + data},
        {"less than 4 KB first", QByteArray("/*\n").repeated(1359) + "#define a_width 8\n#define a_height 3\n" + data},
        {"largest sides", "#define a_width 32767\n#define a_height 32767\n" + data},
        {"a side past them", "#define a_width 32767\n#define a_height 32768\n" + data},
        {"negative", "#define a_width -8\n#define a_height 3\n" + data},
        {"long height line", "#define a_width 8\n#define a_height 3" + QByteArray(400, ' ') + "\n" + data},
        {"nothing", ""},
    };
    for (const auto& [what, text] : headers) {
        QByteArray copy = text;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "xbm");
        reader.setAutoDetectImageFormat(false);
        const QSize qt = reader.size();
        const QSize ours = XbmHeaderSize(text.left(kXbmHeaderBytes));
        EXPECT_EQ(ours.isValid(), qt.isValid()) << what;
        if (qt.isValid()) {
            EXPECT_EQ(ours, qt) << what;
        }
    }
}

// Formats Qt's plugins read are unreadable files to the program, under
// their own names and under a listed one; so are GIF and "bi" files under
// a name of Qt's formats. Qt itself reads each, so the refusal is ours.
TEST(QtImageFile, ForeignContentIsAnUnknownFileUnderAnyName)
{
    QTemporaryDir dir;
    for (const ForeignFile& file : GenuineForeignFiles()) {
        for (const QString& name : {QString::fromLatin1(file.name), QStringLiteral("foreign.png")}) {
            const QString path = dir.filePath(name);
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(file.bytes);
            out.close();
            if (file.qtReads && name == QLatin1String(file.name)) {
                EXPECT_FALSE(QImageReader(path).read().isNull()) << file.name;
            }
            EXPECT_EQ(QtImageFile(path).Check(), CodecError::UnknownImage) << file.name << " as " << name.toStdString();
            ImageBoard board;
            EXPECT_EQ(LoadThroughQt(path, board), CodecError::UnknownImage) << file.name;
            EXPECT_EQ(board.PlaneCount(), 0) << file.name;
        }
    }
}

} // namespace
