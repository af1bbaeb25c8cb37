// Genuine large files of every format Qt's readers take, as their writers
// make them at their densest (one flat colour; flat but for a few pixels)
// and, for contrast, of a picture with detail everywhere. Each decodes past
// the allowance for undescribed pixels, so only what its data describe
// admits it; each opens in the editor as Qt's own reader reads it, and the
// browser's thumbnail and contact sheet show it. So do small files with
// the metadata their writers add.

#include "browser/reference_thumbnail.h"
#include "support/committed_memory.h"
#include "counting_allocator.h"
#include "engine/codecs/qt_files.h"

#include "browser/preview.h"
#include "engine/codecs/codecerrors.h"
#include "engine/codecs/qtreader.h"
#include "engine/codecs/readbounds.h"
#include "engine/imageboard.h"
#include "engine/planerecord.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace codectest;

namespace {

// The fewest rows past the allowance, at a width that is no multiple of 8
// or 16, so rows of bits and JPEG blocks are padded.
constexpr int kWidth = 3001;
constexpr int kHeight = int(kUndescribedAllowance / 4 / kWidth) + 1;
static_assert(int64_t(kWidth) * kHeight * 4 > kUndescribedAllowance);

enum class Content { Flat, FewPixels, Noise };

const char* Named(Content content)
{
    return content == Content::Flat ? "flat" : content == Content::FewPixels ? "few" : "noise";
}

// A picture of the size in the format: one colour, or the same with a few
// pixels of others (the corners and the centre); indexed pictures have a
// palette of the given count, and text formats write the samples of a dark
// colour in a digit each, their densest. Noise is opaque colour, whatever
// the format.
QImage Picture(QImage::Format format, Content content, int colours = 256, bool dark = false)
{
    if (content == Content::Noise) {
        QImage noise(kWidth, kHeight, QImage::Format_RGB32);
        std::mt19937 random(7);
        for (int y = 0; y < kHeight; ++y) {
            auto* row = reinterpret_cast<QRgb*>(noise.scanLine(y));
            for (int x = 0; x < kWidth; ++x)
                row[x] = QRgb(random()) | 0xFF000000u;
        }
        return noise;
    }
    QImage image(kWidth, kHeight, format);
    if (format == QImage::Format_Mono) {
        image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    } else if (format == QImage::Format_Indexed8) {
        QList<QRgb> palette;
        for (int i = 0; i < colours; ++i)
            palette.append(qRgb(i * 37 & 0xFF, 255 - i, i * 73 & 0xFF));
        image.setColorTable(palette);
    }
    const bool indexed = format == QImage::Format_Mono || format == QImage::Format_Indexed8;
    if (indexed)
        image.fill(1);
    else if (dark)
        image.fill(QColor(3, 5, 9));
    else
        image.fill(QColor::fromRgba64(10000, 23000, 51000, format == QImage::Format_RGB32 ? 65535 : 52000));
    if (content == Content::FewPixels) {
        const QPoint points[] = {{0, 0}, {kWidth - 1, 0}, {kWidth / 2, kHeight / 2}, {0, kHeight - 1},
                                 {kWidth - 1, kHeight - 1}};
        int i = 0;
        for (const QPoint p : points) {
            ++i;
            if (indexed)
                image.setPixel(p, uint(format == QImage::Format_Mono ? 0 : (i * 5) % colours));
            else
                image.setPixelColor(p, QColor(i * 50, 255 - i * 40, 7 * i, 255 - i));
        }
    }
    return image;
}

bool WriteWithQt(const QImage& picture, const QString& path, const char* format, int quality = -1,
                 bool progressive = false, bool optimized = false)
{
    QImageWriter writer(path, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.setOptimizedWrite(optimized);
    return writer.write(picture);
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs a program to its end; true when it succeeded. output gets what it
// printed.
bool RunTool(const QString& program, const QStringList& arguments, QString* output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return false;
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return process.exitCode() == 0;
}

// The real ImageMagick, not a stand-in that only knows a few of its calls.
bool HaveImageMagick()
{
    QString version;
    return !QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()
        && RunTool(QStringLiteral("convert"), {QStringLiteral("-version")}, &version)
        && version.contains(QLatin1String("Version: ImageMagick"));
}

bool HaveCjpeg()
{
    return !QStandardPaths::findExecutable(QStringLiteral("cjpeg")).isEmpty()
        && RunTool(QStringLiteral("cjpeg"), {QStringLiteral("-version")});
}

QByteArray Head(const QString& path, int bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

int Le16At(const QByteArray& bytes, int at) { return uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8; }

// What a PNG's header says: depth, colour type, interlace.
std::vector<int> PngKind(const QString& path)
{
    const QByteArray head = Head(path, 29);
    return head.size() < 29 ? std::vector<int>() : std::vector<int>{head[24], head[25], head[28]};
}

// What a BMP's header says: bits a pixel, compression.
std::vector<int> BmpKind(const QString& path)
{
    const QByteArray head = Head(path, 34);
    return head.size() < 34 ? std::vector<int>() : std::vector<int>{Le16At(head, 28), Le16At(head, 30)};
}

// A JPEG's frame marker, less 0xC0: 2 progressive, 9 and 10 arithmetic.
int JpegFrame(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    for (int marker : {0xC0, 0xC1, 0xC2, 0xC9, 0xCA})
        if (bytes.contains(QByteArray("\xFF", 1) + char(marker)))
            return marker - 0xC0;
    return -1;
}

class GenuineFiles : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // The file of the size (by default past the allowance) is admitted, by
    // what its data describe; the editor's open gives the document of what
    // Qt's reader gives; the contact sheet shows that picture, the thumbnail
    // the picture scaled as a pixmap.
    void ExpectOpensOnEveryRoad(const QString& path, QSize size = QSize(kWidth, kHeight))
    {
        const std::string what = QFileInfo(path).fileName().toStdString();
        SCOPED_TRACE(what);
        ReadCost cost;
        QtImageFile checked(path);
        ASSERT_EQ(checked.Check(&cost), CodecError::Ok);
        static_assert(int64_t(kWidth) * kHeight * 4 > kUndescribedAllowance);

        QImageReader reader(path);
        EXPECT_EQ(checked.Format(), reader.format());
        const QImage picture = reader.read();
        ASSERT_FALSE(picture.isNull());
        ASSERT_EQ(picture.size(), size);
        // What the decode allocates is charged before it.
        EXPECT_GE(cost.imageBytes, picture.sizeInBytes());
        {
            ImageBoard opened, plain;
            ASSERT_EQ(LoadThroughQt(path, opened), CodecError::Ok);
            PlainOpen(picture, plain);
            ExpectSameDocument(opened, plain, what);
        }
        const QPixmap whole = QPixmap::fromImage(picture);
        const QImage sheet = LoadSheetImage(path);
        ASSERT_EQ(sheet.size(), picture.size());
        EXPECT_TRUE(sheet == whole.toImage());

        const CGeoSize box(96, 96);
        PreviewInfo info;
        const QImage thumbnail = MakeThumbnail(&m_widget, path, -1, box, &info).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(info.width, size.width());
        EXPECT_EQ(info.height, size.height());
        EXPECT_TRUE(thumbnail
                    == browsertest::ThumbnailOfPicture(&m_widget, whole, CGeoSize(size.width(), size.height()), box));
    }

    // An ImageMagick output: the file's name, the picture's format, and the
    // options, the last of them the output's type, which the path follows.
    struct Magick {
        const char* name;
        QImage::Format format;
        QStringList options;
        std::vector<int> kind = {};   // PNG or BMP: what the header says
    };
    // Each kind written by ImageMagick from a picture of a dark colour and,
    // unless flatOnly, from the same with a few pixels of others.
    void ExpectImageMagickFilesOpen(const std::vector<Magick>& kinds, bool flatOnly = false)
    {
        for (const Magick& kind : kinds)
            for (const Content content : {Content::Flat, Content::FewPixels}) {
                if (flatOnly && content != Content::Flat)
                    continue;
                const QString input = Path(QStringLiteral("input.png"));
                ASSERT_TRUE(WriteWithQt(Picture(kind.format, content, 256, true), input, "png", 100));
                const QString path = Path(QStringLiteral("%1-%2").arg(Named(content), kind.name));
                QStringList arguments = kind.options;
                arguments.last() += path;
                ASSERT_TRUE(RunTool(QStringLiteral("convert"), QStringList{input} + arguments)) << kind.name;
                if (path.endsWith(QLatin1String(".png"))) {
                    EXPECT_EQ(PngKind(path), kind.kind) << kind.name;
                } else if (path.endsWith(QLatin1String(".bmp"))) {
                    EXPECT_EQ(BmpKind(path), kind.kind) << kind.name;
                }
                ExpectOpensOnEveryRoad(path);
            }
    }

    QTemporaryDir m_dir;
    QWidget m_widget;
};

// What committed memory the editor's open of the file rose by; -1 where
// the peak cannot be told, or the open failed (which is reported).
int64_t OpenRise(const QString& path, ImageBoard& opened)
{
    const committed::Peak peak;
    const int code = LoadThroughQt(path, opened);
    EXPECT_EQ(code, CodecError::Ok) << path.toStdString();
    return code == CodecError::Ok ? peak.Rise() : -1;
}

} // namespace

// The editor's open of a large true-colour picture decodes it into the
// plane's own memory and packs it there: the system never holds the decode
// and the plane whole side by side.
TEST_F(GenuineFiles, ALargeOpenNeverHoldsTheDecodeAndThePlaneWholeSideBySide)
{
    if (!allocation::Counting())
        GTEST_SKIP() << "memory is not measured under a sanitizer";
    constexpr int kSide = 4000;
    QImage picture(kSide, kSide, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 30));
    const QString path = Path(QStringLiteral("large.png"));
    ASSERT_TRUE(WriteWithQt(picture, path, "png", 0));
    picture = QImage();
    ImageBoard opened;
    const int64_t rise = OpenRise(path, opened);
    if (rise < 0)
        GTEST_SKIP() << "the peak of committed memory cannot be told here";
    const int64_t decode = int64_t(kSide) * kSide * 4;
    const int64_t plane = PlaneStride(kSide, 24) * kSide;
    EXPECT_GE(rise, plane);
    EXPECT_LT(rise, decode + plane / 4);
}

// An 8-bit colour PNG whose rows come in order (not interlaced) is decoded
// straight into the plane's rows: the open holds little more than the
// plane, never the picture at 32 bits whole. Noise, as a photo's rows,
// arrives a row or two at a time.
TEST_F(GenuineFiles, ALargePngInRowOrderIsNeverHeldWholeAt32Bits)
{
    if (!allocation::Counting())
        GTEST_SKIP() << "memory is not measured under a sanitizer";
    constexpr int kWidth = 4000;
    constexpr int kHeight = 3000;
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    std::mt19937 noise(7);
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            row[x] = 0xFF000000u | (noise() & 0xFFFFFFu);
    }
    const QString path = Path(QStringLiteral("noise.png"));
    ASSERT_TRUE(WriteWithQt(picture, path, "png", 90));
    ASSERT_EQ(PngKind(path), (std::vector<int>{8, 2, 0}));
    ImageBoard opened;
    const int64_t rise = OpenRise(path, opened);
    if (rise < 0)
        GTEST_SKIP() << "the peak of committed memory cannot be told here";
    const int64_t decode = int64_t(kWidth) * kHeight * 4;
    const int64_t plane = PlaneStride(kWidth, 24) * kHeight;
    EXPECT_GE(rise, plane);
    EXPECT_LT(rise, plane + (decode - plane) / 2);
    // libpng writes the plane's rows themselves: besides the plane, the open
    // holds only its buffers.
    EXPECT_LT(rise, plane + (int64_t(1) << 20)) << rise - plane;
    ImageBoard plain;
    PlainOpen(picture, plain);
    ExpectSameDocument(opened, plain, "noise");
}

// Every kind of PNG Qt writes, at deflate's best (quality 0 is level 9).
TEST_F(GenuineFiles, PngOfEveryKindQtWritesOpensOnEveryRoad)
{
    const struct {
        const char* name;
        QImage::Format format;
        std::vector<int> kind;   // depth, colour type, interlace
    } kinds[] = {{"1-bit", QImage::Format_Mono, {1, 3, 0}}, {"grey", QImage::Format_Grayscale8, {8, 0, 0}},
                 {"indexed", QImage::Format_Indexed8, {8, 3, 0}}, {"rgb", QImage::Format_RGB32, {8, 2, 0}},
                 {"rgba", QImage::Format_ARGB32, {8, 6, 0}}, {"grey16", QImage::Format_Grayscale16, {16, 0, 0}},
                 {"rgba16", QImage::Format_RGBA64, {16, 6, 0}}};
    for (const auto& kind : kinds)
        for (const Content content : {Content::Flat, Content::FewPixels, Content::Noise}) {
            if (content == Content::Noise && kind.format != QImage::Format_RGB32)
                continue;
            // Noise, for contrast, at a quick level: deflate's best gains nothing on it.
            const QString path = Path(QStringLiteral("%1-%2.png").arg(kind.name, Named(content)));
            ASSERT_TRUE(WriteWithQt(Picture(kind.format, content), path, "png", content == Content::Noise ? 90 : 0));
            EXPECT_EQ(PngKind(path), kind.kind) << kind.name;
            ExpectOpensOnEveryRoad(path);
        }
}

// Qt's JPEG writer subsamples colour and writes grey as one component;
// its optimised tables give the shortest codes.
TEST_F(GenuineFiles, JpegOfEveryKindQtWritesOpensOnEveryRoad)
{
    const struct {
        const char* name;
        bool grey, progressive, optimized;
    } kinds[] = {{"sequential", false, false, false}, {"progressive", false, true, false},
                 {"optimized", false, false, true}, {"grey", true, false, false}};
    for (const auto& kind : kinds)
        for (const Content content : {Content::Flat, Content::FewPixels, Content::Noise}) {
            if (content == Content::Noise && kind.name != std::string("sequential"))
                continue;
            const QString path = Path(QStringLiteral("%1-%2.jpg").arg(kind.name, Named(content)));
            const QImage picture = Picture(kind.grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32, content);
            ASSERT_TRUE(WriteWithQt(picture, path, "jpeg", 90, kind.progressive, kind.optimized));
            EXPECT_EQ(JpegFrame(path), kind.progressive ? 2 : 0) << kind.name;
            ExpectOpensOnEveryRoad(path);
        }
}

// What Qt's writer cannot make: colour at full resolution, restart markers,
// progressive grey, the densest Huffman-coded scans (every DC at full
// precision in one scan at a bit a block, the rest runs of empty blocks),
// arithmetic coding.
TEST_F(GenuineFiles, JpegOfEveryKindTheLibjpegToolsWriteOpensOnEveryRoad)
{
    if (!HaveCjpeg())
        GTEST_SKIP() << "cjpeg is not installed (scripts/setup installs it)";
    const QString script = Path(QStringLiteral("densest.scans"));
    ASSERT_TRUE(WriteBytes(script, "0,1,2: 0-0, 0, 0;\n0: 1-63, 0, 0;\n1: 1-63, 0, 0;\n2: 1-63, 0, 0;\n"));
    const struct {
        const char* name;
        QStringList options;
        int frame;   // the frame marker less 0xC0
    } kinds[] = {
        {"444", {"-sample", "1x1"}, 0},
        {"444-progressive", {"-sample", "1x1", "-progressive"}, 2},
        {"restarts", {"-restart", "1"}, 0},
        {"densest-scans", {"-scans", script}, 2},
        {"grey-progressive", {"-grayscale", "-progressive"}, 2},
        {"arithmetic", {"-arithmetic"}, 9},
        {"arithmetic-444-progressive", {"-arithmetic", "-sample", "1x1", "-progressive"}, 10},
        {"arithmetic-grey", {"-grayscale", "-arithmetic"}, 9},
    };
    for (const Content content : {Content::Flat, Content::FewPixels}) {
        const QString input = Path(QStringLiteral("%1.ppm").arg(Named(content)));
        ASSERT_TRUE(WriteWithQt(Picture(QImage::Format_RGB32, content), input, "ppm"));
        for (const auto& kind : kinds) {
            const QString path = Path(QStringLiteral("%1-%2.jpg").arg(kind.name, Named(content)));
            ASSERT_TRUE(RunTool(QStringLiteral("cjpeg"), kind.options + QStringList{"-outfile", path, input}))
                << kind.name;
            EXPECT_EQ(JpegFrame(path), kind.frame) << kind.name;
            ExpectOpensOnEveryRoad(path);
        }
    }
}

// A 12-megapixel arithmetic-coded picture of one colour, in the arrangement
// that costs most to decode (progressive, every component at full
// resolution), is admitted: it is not decoded here.
TEST_F(GenuineFiles, A12MegapixelArithmeticJpegIsAdmitted)
{
    if (!HaveCjpeg())
        GTEST_SKIP() << "cjpeg is not installed (scripts/setup installs it)";
    QImage picture(4000, 3000, QImage::Format_RGB32);
    picture.fill(qRgb(40, 90, 200));
    const QString input = Path(QStringLiteral("12mp.ppm"));
    ASSERT_TRUE(WriteWithQt(picture, input, "ppm"));
    for (const QStringList& options : {QStringList{"-arithmetic"}, QStringList{"-arithmetic", "-sample", "1x1", "-progressive"}}) {
        const QString path = Path(QStringLiteral("12mp.jpg"));
        ASSERT_TRUE(RunTool(QStringLiteral("cjpeg"), options + QStringList{"-outfile", path, input}));
        QtImageFile file(path);
        ReadCost cost;
        EXPECT_EQ(file.Check(&cost), CodecError::Ok) << options.join(' ').toStdString();
        EXPECT_GE(cost.Total(), int64_t(4000) * 3000 * 4) << options.join(' ').toStdString();
    }
}

// libjpeg's own progression on the largest pictures of one colour, grey
// and colour (its tools read them from a run-length Targa file of a few
// megabytes): most of their scans' steps are free, the rest paid by their
// data. They are not decoded here.
TEST_F(GenuineFiles, A16384SquareProgressiveJpegOfOneColourIsAdmitted)
{
    if (!HaveCjpeg())
        GTEST_SKIP() << "cjpeg is not installed (scripts/setup installs it)";
    constexpr int kSide = 16384;
    for (const bool grey : {true, false}) {
        // Run-length grey (11) or colour (10), top row first; packets of
        // 128 pixels.
        QByteArray header(18, '\0');
        header[2] = char(grey ? 11 : 10);
        header[12] = char(kSide & 0xFF);
        header[13] = char(kSide >> 8);
        header[14] = char(kSide & 0xFF);
        header[15] = char(kSide >> 8);
        header[16] = char(grey ? 8 : 24);
        header[17] = char(0x20);
        const QByteArray packet = QByteArray(1, char(0xFF)) + (grey ? QByteArray("\x68") : QByteArray("\xC8\x5A\x28"));
        const QString input = Path(QStringLiteral("flat.tga"));
        ASSERT_TRUE(WriteBytes(input, header + packet.repeated(kSide / 128 * kSide)));
        const QString path = Path(QStringLiteral("16384.jpg"));
        ASSERT_TRUE(RunTool(QStringLiteral("cjpeg"), {"-targa", "-progressive", "-outfile", path, input}));
        EXPECT_EQ(JpegFrame(path), 2);
        QtImageFile file(path);
        EXPECT_EQ(file.Check(), CodecError::Ok) << (grey ? "grey" : "colour");
        EXPECT_EQ(file.Size(), QSize(kSide, kSide));
    }
}

// Scripts of a few dozen scans, as elaborate as encoders are told to write:
// the DC in three steps of precision, each component's band in four parts,
// each part in three.
TEST_F(GenuineFiles, JpegOfAFewDozenScansOpensOnEveryRoad)
{
    if (!HaveCjpeg())
        GTEST_SKIP() << "cjpeg is not installed (scripts/setup installs it)";
    QByteArray scans;
    for (const char* pass : {"0, 2", "2, 1", "1, 0"}) {
        scans += QByteArray("0,1,2: 0-0, ") + pass + ";\n";
        for (const char* component : {"0", "1", "2"})
            for (const char* band : {"1-5", "6-14", "15-27", "28-63"})
                scans += QByteArray(component) + ": " + band + ", " + pass + ";\n";
    }
    const QString script = Path(QStringLiteral("elaborate.scans"));
    ASSERT_TRUE(WriteBytes(script, scans));
    const QSize size(4000, 3000);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(qRgb(40, 90, 200));
    const QString input = Path(QStringLiteral("flat.ppm"));
    ASSERT_TRUE(WriteWithQt(picture, input, "ppm"));
    const struct {
        const char* name;
        QStringList options;
        int frame;
    } kinds[] = {
        {"420.jpg", {}, 2},
        {"444.jpg", {"-sample", "1x1"}, 2},
        {"arithmetic-444.jpg", {"-arithmetic", "-sample", "1x1"}, 10},
    };
    for (const auto& kind : kinds) {
        const QString path = Path(QLatin1String(kind.name));
        ASSERT_TRUE(RunTool(QStringLiteral("cjpeg"), kind.options + QStringList{"-scans", script, "-outfile", path, input}))
            << kind.name;
        EXPECT_EQ(JpegFrame(path), kind.frame) << kind.name;
        ExpectOpensOnEveryRoad(path, size);
    }
}

// Every depth Qt's BMP writer makes: 1, 4 and 8 bits of palette, 24 of colour.
TEST_F(GenuineFiles, BmpOfEveryDepthQtWritesOpensOnEveryRoad)
{
    const struct {
        int bits;
        QImage::Format format;
        int colours;
    } kinds[] = {{1, QImage::Format_Mono, 2}, {4, QImage::Format_Indexed8, 16},
                 {8, QImage::Format_Indexed8, 256}, {24, QImage::Format_RGB32, 0}};
    for (const auto& kind : kinds)
        for (const Content content : {Content::Flat, Content::FewPixels, Content::Noise}) {
            if (content == Content::Noise && kind.format != QImage::Format_RGB32)
                continue;
            const QString path = Path(QStringLiteral("%1-bit-%2.bmp").arg(kind.bits).arg(Named(content)));
            ASSERT_TRUE(WriteWithQt(Picture(kind.format, content, kind.colours), path, "bmp"));
            EXPECT_EQ(BmpKind(path), std::vector<int>({kind.bits, 0}));
            ExpectOpensOnEveryRoad(path);
        }
}

// Qt writes PNM binary only; its XPM has a character a pixel for a few
// colours; XBM is bits.
TEST_F(GenuineFiles, PnmXpmAndXbmQtWritesOpenOnEveryRoad)
{
    const struct {
        const char* name;
        QImage::Format format;
        const char* type;
    } kinds[] = {{"bits.pbm", QImage::Format_Mono, "pbm"}, {"grey.pgm", QImage::Format_Grayscale8, "pgm"},
                 {"colour.ppm", QImage::Format_RGB32, "ppm"}, {"colour.xpm", QImage::Format_RGB32, "xpm"},
                 {"bits.xbm", QImage::Format_Mono, "xbm"}};
    for (const auto& kind : kinds)
        for (const Content content : {Content::Flat, Content::FewPixels, Content::Noise}) {
            if (content == Content::Noise && kind.type != std::string("ppm"))
                continue;
            const QString path = Path(QStringLiteral("%1-%2").arg(Named(content), kind.name));
            ASSERT_TRUE(WriteWithQt(Picture(kind.format, content), path, kind.type));
            ExpectOpensOnEveryRoad(path);
        }
}

// ImageMagick's files: 32-bit BMP and run-length BMP (8-bit: it writes no
// 4-bit runs), which Qt does not write, and interlaced PNG at deflate's
// best.
TEST_F(GenuineFiles, BmpAndPngImageMagickWritesOpenOnEveryRoad)
{
    if (!HaveImageMagick())
        GTEST_SKIP() << "ImageMagick is not installed (scripts/setup installs it)";
    ExpectImageMagickFilesOpen({
        {"alpha.bmp", QImage::Format_ARGB32, {"-alpha", "set", "bmp:"}, {32, 3}},
        {"runs.bmp", QImage::Format_Indexed8, {"-type", "Palette", "-compress", "RLE", "bmp3:"}, {8, 1}},
        {"interlaced.png", QImage::Format_RGB32, {"-interlace", "PNG", "-define", "png:compression-level=9", "PNG24:"},
         {8, 2, 1}},
    });
}

// ImageMagick's PNM text, which Qt does not write, at a digit and a space a
// sample: of one colour only (the text of a few pixels is no denser, and
// each road takes a second of such a file).
TEST_F(GenuineFiles, PnmTextImageMagickWritesOpensOnEveryRoad)
{
    if (!HaveImageMagick())
        GTEST_SKIP() << "ImageMagick is not installed (scripts/setup installs it)";
    ExpectImageMagickFilesOpen({
        {"text.pbm", QImage::Format_Mono, {"-compress", "none", "pbm:"}},
        {"text.pgm", QImage::Format_Grayscale8, {"-compress", "none", "pgm:"}},
        {"text.ppm", QImage::Format_RGB32, {"-compress", "none", "ppm:"}},
    }, true);
}

TEST_F(GenuineFiles, XpmAndXbmImageMagickWritesOpenOnEveryRoad)
{
    if (!HaveImageMagick())
        GTEST_SKIP() << "ImageMagick is not installed (scripts/setup installs it)";
    ExpectImageMagickFilesOpen({
        {"magick.xpm", QImage::Format_RGB32, {"xpm:"}},
        {"magick.xbm", QImage::Format_Mono, {"xbm:"}},
    });
}

// PNG files with the metadata cameras and ImageMagick put in them, several
// compressed chunks together: an Exif profile in a text as ImageMagick keeps
// it with a comment, with a colour profile of tables of its own, and two
// such profiles (libpng reads the first).
TEST_F(GenuineFiles, PngWithMetadataOpensOnEveryRoad)
{
    const std::pair<const char*, QByteArray> exif{"zTXt",
                                                  CompressedText("Raw profile type exif", ExifProfileText(11500, 3))};
    const std::pair<const char*, QByteArray> profile{"iCCP", ProfileChunk(IccProfile(9000, 5))};
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"exif-and-comment.png", PngWithChunks({exif, {"zTXt", CompressedText("Comment", "a comment")}})},
        {"exif-and-profile.png", PngWithChunks({profile, exif})},
        {"two-profiles.png", PngWithChunks({profile, {"iCCP", ProfileChunk(IccProfile(9000, 6))}})},
    };
    for (const auto& file : files) {
        const QString path = Path(QLatin1String(file.name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.bytes);
        out.close();
        ExpectOpensOnEveryRoad(path, QSize(64, 64));
    }
}
