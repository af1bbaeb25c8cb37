// The fuzzers' seed corpus: small valid files of each format. The seeds are
// committed; ORVEL_REGENERATE=1 writes them again from the builders here.

#include "codec_support.h"
#include "foreign_files.h"
#include "jpeg_scans.h"
#include "qt_files.h"

#include "engine/codecs/archive.h"
#include "engine/codecs/bmp.h"
#include "engine/codecs/borderinfo.h"
#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"
#include "engine/codecs/qtreader.h"
#include "engine/imageboard.h"
#include "foundation/core/settings.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace codectest;

namespace {

using Seeds = std::map<QString, QByteArray>;

Seeds BmpSeeds();
Seeds MoreQtSeeds();
Seeds RefusedForeignSeeds();

Seeds GifSeeds()
{
    Seeds seeds;
    IMAGEFILEINFO one;
    one.kind = 5;
    one.width = one.height = 3;
    one.globalPalette = MakePalette({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    one.globalCount = 2;
    one.frames.push_back(MakeFrame(3, 3, 1, 1, {0, 1, 0, 1, 0, 1, 0, 1, 0}));
    one.frameCount = 1;
    seeds["one-bit.gif"] = WriteGifBytes(one);

    IMAGEFILEINFO animation;
    animation.kind = 5;
    animation.width = 8;
    animation.height = 6;
    animation.loopFlags = 1;
    animation.comment = "seed";
    for (int i = 0; i < 3; ++i) {
        std::vector<uint8_t> indexes;
        for (int p = 0; p < (8 - i) * (6 - i); ++p)
            indexes.push_back(uint8_t((p * (i + 3)) % 16));
        FRAMEINFO frame = MakeFrame(8 - i, 6 - i, 8, 4, indexes);
        frame.left = i;
        frame.top = i;
        frame.delay = 10 * i;
        frame.flags = uint16_t(i == 1 ? 0x05 : 0x08);
        frame.transparentIndex = 3;
        std::vector<QRgb> colours;
        for (int c = 0; c < 16; ++c)
            colours.push_back(qRgb(c * 16, 255 - c * 16, c * i));
        frame.palette = MakePalette(colours);
        frame.paletteCount = 16;
        animation.frames.push_back(frame);
    }
    animation.frameCount = 3;
    seeds["animation.gif"] = WriteGifBytes(animation);

    BORDERINFO border;
    border.id = 7;
    border.type = kBorderTile;
    seeds["border.gif"] = WriteGifBytes(one, nullptr, &border);

    std::vector<uint8_t> rows;
    for (int y = 0; y < 9; ++y)
        rows.insert(rows.end(), {uint8_t(y % 4), uint8_t(3 - y % 4)});
    seeds["interlaced.gif"] = GifBuilder().Header(2, 9, 2).Control(0x01, 5, 2)
        .Image(0, 0, 2, 9, rows, 2, 0, true).Trailer().Data();

    GifFile gif;
    gif.width = gif.height = 16;
    for (int c = 0; c < 256; ++c)
        gif.palette.push_back(qRgb(c, c / 2, 255 - c));
    GifFrame frame;
    frame.width = frame.height = 16;
    for (int p = 0; p < 256; ++p)
        frame.indexes.push_back(uint8_t(p * 97 % 256));
    gif.frames.push_back(frame);
    seeds["giflib.gif"] = EncodeWithGiflib(gif);

    // An application block of block size 0: an empty identifier, then
    // sub-blocks, one of which looks like an image.
    const QByteArray hidden = GifBuilder().Image(0, 0, 2, 2, {3, 2, 1, 0}).Data();
    seeds["application-block-size-zero.gif"] = GifBuilder().Header(2, 2, 2)
        .Bytes(QByteArray("\x21\xFF\x00", 3) + char(hidden.size()) + hidden + '\0')
        .Image(0, 0, 2, 2, {0, 1, 2, 3}).Trailer().Data();

    // Frames further apart than a canvas may be wide (read, then refused by
    // the open), and an animation of many one-pixel transparent frames.
    seeds["frames-past-a-side.gif"] = GifOfPixelsAt({{0, 0}, {65535, 65535}});
    seeds["transparent-pixels.gif"] = GifOfPixelsAt(std::vector<QPoint>(40), true);
    // Codes that go on past the last pixel, building the table, up to the end code.
    seeds["codes-past-the-last-pixel.gif"] = GifBuilder().Header(2, 2, 2)
        .RawImage(2, 2, 0, 2, PackCodes({{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4}, {0, 4}, {8, 4}, {9, 4}, {5, 4}}))
        .Trailer().Data();
    return seeds;
}

// Past the last pixel, a code the table holds and then one it does not yet
// hold: refused, as the decoder checks every code up to the end code.
Seeds RefusedGifSeeds()
{
    return {{"undefined-code-past-the-last-pixel.gif",
             GifBuilder().Header(2, 2, 2)
                 .RawImage(2, 2, 0, 2, PackCodes({{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4}, {8, 4}, {11, 4}, {5, 4}}))
                 .Trailer().Data()}};
}

Seeds BiSeeds()
{
    Seeds seeds;
    ImageBoard tiny;
    MakeTiny(tiny);
    seeds["tiny.bi"] = WriteBiBytes(tiny);
    ImageBoard document;
    MakeDocument(document);
    seeds["every-depth.bi"] = WriteBiBytes(document);
    return seeds;
}

// Frames placed at the ends of int: refused by the open and the previews.
Seeds RefusedBiSeeds()
{
    return {{"frames-at-the-ends-of-int.bi", BiOfPixelsAt({{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}})}};
}

QImage SeedPicture(QImage::Format format)
{
    QImage image(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 36, y * 60, 255 - x * 20, 128 + x * 16));
    return image.convertToFormat(format);
}

// The editor's open path: one small file of each type it reads.
Seeds OpenSeeds()
{
    Seeds seeds;
    seeds["pattern.png"] = Encoded(SeedPicture(QImage::Format_RGB32), "PNG");
    seeds["alpha.png"] = Encoded(SeedPicture(QImage::Format_ARGB32), "PNG");
    seeds["indexed.png"] = Encoded(SeedPicture(QImage::Format_Indexed8), "PNG");
    seeds["photo.jpg"] = Encoded(SeedPicture(QImage::Format_RGB32), "JPEG");
    seeds["pattern.bmp"] = Encoded(SeedPicture(QImage::Format_RGB32), "BMP");
    seeds["pattern.ppm"] = Encoded(SeedPicture(QImage::Format_RGB32), "PPM");
    seeds["pattern.xpm"] = Encoded(SeedPicture(QImage::Format_Indexed8), "XPM");
    seeds["mono.xbm"] = Encoded(SeedPicture(QImage::Format_Mono), "XBM");
    seeds["animation.gif"] = GifSeeds()["animation.gif"];
    seeds["tiny.bi"] = BiSeeds()["tiny.bi"];
    seeds.merge(MoreQtSeeds());
    return seeds;
}

// The rows of a 5 x 9 picture of bytes a pixel, in Adam7's seven passes
// (first column and row, steps), the rows of each pass filtered by turns.
QByteArray InterlacedSeedRows(int bytes)
{
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QByteArray rows;
    for (const auto& p : passes) {
        const int across = (5 - p[0] + p[2] - 1) / p[2], down = (9 - p[1] + p[3] - 1) / p[3];
        for (int y = 0; across > 0 && y < down; ++y) {
            rows += char(y % 5);
            for (int x = 0; x < bytes * across; ++x)
                rows += char(x * 37 + y * 11 + p[0]);
        }
    }
    return rows;
}

// More of Qt's formats, as their readers' less common paths take them.
Seeds MoreQtSeeds()
{
    Seeds seeds;
    seeds["interlaced.png"] = PngBuilder().Header(5, 9, 16, 0, 1).Rows(InterlacedSeedRows(2)).End().Data();
    seeds["interlaced-colour.png"] = PngBuilder().Header(5, 9, 8, 2, 1).Rows(InterlacedSeedRows(3)).End().Data();
    seeds["progressive.jpg"] = EncodeJpeg(SeedPicture(QImage::Format_RGB32), true);
    seeds["rle8.bmp"] = BmpSeeds()["rle8.bmp"];
    seeds["grey.pgm"] = Pnm("P5", 3, 2, "abcdef");
    seeds["text.ppm"] = Pnm("P3", 2, 1, "1 2 3 4 5 6");
    return seeds;
}

// Small files of the kinds that claim far more than their data describe, or
// whose structure runs past the end: each is refused.
Seeds RefusedQtSeeds()
{
    Seeds seeds;
    const QByteArray pixel("\0\x10\x20\x30", 4);
    seeds["text-past-end.png"] = PngBuilder().Header(1, 1, 8, 2)
        .Claiming("tEXt", 500000000, QByteArray("Comment\0hi", 10)).Rows(pixel).End().Data();
    seeds["huge-interlaced-header.png"] = PngBuilder().Header(0xFFFFFFFFu, 0xFFFFFFFFu, 16, 6, 1).End().Data();
    seeds["one-row-of-many.png"] = PngBuilder().Header(8192, 8192, 8, 2).Rows(QByteArray(1 + 3 * 8192, '\0'))
        .End().Data();
    const QByteArray progressive = EncodeJpeg(SeedPicture(QImage::Format_RGB32), true);
    seeds["cut-progressive.jpg"] = WithJpegSides(progressive, 18000, 18000).left(progressive.size() * 2 / 3);
    seeds["many-scans.jpg"] = WithEmptyScans(progressive, 300);
    seeds["runs-end-at-once.bmp"] = BmpRle8(4096, 4096, QByteArray("\0\1", 2));
    seeds["no-pixels.bmp"] = Bmp24(4096, 4096, QByteArray(12, '\0'));
    seeds["large.ppm"] = Pnm("P6", 16384, 16384, QByteArray(64, '\0'));
    seeds["large.xpm"] = Xpm(16384, 16384, '"' + QByteArray(64, 'a'));
    seeds["large.xbm"] = Xbm(16384, 16384, QByteArray("0x00,").repeated(16));
    seeds.merge(RefusedForeignSeeds());
    return seeds;
}

// Formats of Qt's plugins and the kinds that only their readers, or a gap
// in a bound, would have paid for: small ones of each, refused.
Seeds RefusedForeignSeeds()
{
    Seeds seeds;
    const QByteArray text500mb = PngBuilder().Header(1, 1, 8, 2)
        .Claiming("tEXt", 500000000, QByteArray("Comment\0hi", 10)).Rows(QByteArray(4, '\0')).End().Data();
    seeds["text-500mb-inside.ico"] = IcoHolding(text500mb);
    seeds["text-500mb-inside.icns"] = IcnsHolding(text500mb);
    const QByteArray image16384 = PngBuilder().Header(16384, 16384, 8, 2).Rows(QByteArray(1 + 3 * 16384, '\0'))
        .End().Data();
    seeds["header-1-image-16384.mng"] = Mng(1, 1, image16384.mid(8));
    QByteArray loop;
    PutChunk(loop, "LOOP", QByteArray("\0\x7F\xFF\xFF\xFF", 5));
    PutChunk(loop, "ENDL", QByteArray(1, '\0'));
    seeds["empty-loop-2g.mng"] = Mng(1, 1, loop);
    seeds["one-symbol-codes.webp"] = WebpOfOneSymbolCodes(16383, 16383);
    seeds["4096.svg"] = Svg(4096, 4096);
    seeds["1mb-of-spaces.svgz"] = Gzip(Svg(16, 16).chopped(7) + QByteArray(1 << 20, ' ') + "</svg>\n");
    seeds["16384-no-data.tif"] = Tiff(16384, 16384, 0, 200);
    seeds["strips-at-one-stream.tif"] = Tiff(16384, 16384, 16 * 16384, 0);
    seeds["three-8mb-texts.png"] = PngOfCompressedTexts(3, 7900000);
    seeds["8192-1-bit-junk-data.png"] = PngOfJunkData(8192, 8192, 1, 8200);
    seeds["2048-255-refinements.jpg"] = GreyJpegOfScans(2048, JpegScan::AcRefinement, 255, false);
    seeds["4096-255-arithmetic-refinements.jpg"] = GreyJpegOfScans(4096, JpegScan::AcRefinement, 255, true);
    seeds["ends-at-once-then-padding.bmp"] = BmpRle8(4096, 4096, QByteArray("\0\1", 2) + QByteArray(1024, '\0'));
    seeds["top-down-past-a-side.bmp"] = Bmp24(4, -70000, QByteArray(64, '\0'));
    seeds["second-define-not-height.xbm"] = "#define a_width 32767\n#define a_x 8192\nstatic char a_bits[] = {\n0x00,";
    for (const ForeignFile& file : GenuineForeignFiles())
        seeds[QString::fromLatin1(file.name)] = file.bytes;
    return seeds;
}

// PNGs as the editor reads them: 8-bit colour in row order (libpng's road),
// with alpha and interlaced (Qt's); refused, colour whose data end in the
// first of 8192 rows and one whose text runs past the end.
Seeds PngRowsSeeds()
{
    Seeds open = OpenSeeds();
    Seeds seeds;
    for (const char* name : {"pattern.png", "alpha.png", "interlaced-colour.png"})
        seeds[QString::fromLatin1(name)] = open[QString::fromLatin1(name)];
    return seeds;
}

Seeds RefusedPngRowsSeeds()
{
    Seeds refused = RefusedQtSeeds();
    Seeds seeds;
    for (const char* name : {"one-row-of-many.png", "text-past-end.png"})
        seeds[QString::fromLatin1(name)] = refused[QString::fromLatin1(name)];
    return seeds;
}

// The browser's previews: frame counts and first frames.
Seeds PreviewSeeds()
{
    Seeds seeds = GifSeeds();
    seeds.erase("giflib.gif");
    seeds["pattern.png"] = Encoded(SeedPicture(QImage::Format_RGB32), "PNG");
    seeds["every-depth.bi"] = BiSeeds()["every-depth.bi"];
    seeds.merge(MoreQtSeeds());
    return seeds;
}

// The border library: the program's own borders and a tile border.
Seeds BorderSeeds()
{
    Seeds seeds;
    const QDir borders(QString(ORVEL_SOURCE_DIR) + "/resources/Border");
    for (const QString& name : borders.entryList({"*.gif"}, QDir::Files)) {
        QFile file(borders.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            seeds[name] = file.readAll();
    }
    seeds["tile.gif"] = GifSeeds()["border.gif"];
    return seeds;
}

// Settings files: one as the program writes it, damaged ones.
Seeds SettingsSeeds()
{
    Seeds seeds;
    seeds["orvelrc"] =
        "# Orvel-Infomation-file\n[MainWindowSize]\nHeight = 700\nLeft = 50\nTop = 50\nWidth = 170\n"
        "[RecentFileList]\nCurrentCount = 2\nFile1 = /pictures/new image.png\nFile2 = /pictures/old.gif\n"
        "[Variables]\nBrushSize = 9\nCabinetVisible = 7\nLastDrawText = a  =  b | c\nThumbDirHistory1 = /pictures\n"
        "ThumbDirHistory2 = /home\nThumbDirHistoryCount = 2\nThumbViewMode = 1014\nTranspare = 6553600";
    seeds["damaged"] =
        "#  orvel-infomation-FILE  V 2\r\n\n  # comment\nloose = before any group\n[Variables]\n"
        "ThumbDirHistoryCount = 4294967295\nThumbDirHistory7 = /far\nBrushSize = 2147483648\n"
        "ThumbSplitWidth=99\n[Variables]\n[MainWindowSize]\nWidth = -5\nHeight = 99999999999";
    // The damaged kinds that read, small: one long line, many recent files.
    seeds["long-line"] = "# Orvel-Infomation-file\n[Variables]\nLastDrawText = " + QByteArray(3000, 'x');
    QByteArray recent = "# Orvel-Infomation-file\n[RecentFileList]\nCurrentCount = 4294967295\n";
    for (int i = 1; i <= 100; ++i)
        recent += "File" + QByteArray::number(i) + " = /pictures/picture" + QByteArray::number(i) + ".png\n";
    seeds["many-recent-files"] = recent;
    // A history count past its entries, some missing, some repeated.
    QByteArray history = "# Orvel-Infomation-file\n[Variables]\nThumbDirHistoryCount = 42949672\n";
    for (int i = 1; i <= 100; i += 1 + i % 3)
        history += "ThumbDirHistory" + QByteArray::number(i) + " = /d" + QByteArray::number(i % 40) + "\n";
    seeds["many-history-entries"] = history;
    return seeds;
}

// A settings file without its header: set aside, the table left as it was.
Seeds RefusedSettingsSeeds()
{
    return {{"no-header", QByteArray("Width = 170\n").repeated(40)}};
}

Seeds BmpSeeds()
{
    Seeds seeds;
    BmpLayout four;
    four.bits = 4;
    four.paletteEntries = 6;
    four.data = QByteArray(8, 0x12);
    seeds["four-bit.bmp"] = MakeBmp(four);
    BmpLayout rle8;
    rle8.compression = 1;
    rle8.paletteEntries = 256;
    rle8.data = QByteArray("\x03\x05\x01\x09\x00\x00\x00\x03\x07\x08\x06\x00\x00\x02\x01\x01\x00\x01", 18);
    seeds["rle8.bmp"] = MakeBmp(rle8);
    BmpLayout rle4;
    rle4.bits = 4;
    rle4.compression = 2;
    rle4.paletteEntries = 16;
    rle4.data = QByteArray("\x03\xAB\x00\x02\x00\x01\x00\x03\xCD\xE0\x00\x01", 12);
    seeds["rle4.bmp"] = MakeBmp(rle4);
    BmpLayout deep;
    deep.bits = 24;
    deep.width = 3;
    deep.height = -2;
    deep.data = QByteArray(24, 0x40);
    seeds["top-down-24.bmp"] = MakeBmp(deep);
    BmpLayout v5;
    v5.headerSize = 124;
    v5.bits = 1;
    v5.paletteEntries = 2;
    v5.data = QByteArray(8, char(0xA5));
    seeds["v5-one-bit.bmp"] = MakeBmp(v5);
    return seeds;
}

QString CorpusDir(const char* name)
{
    return QString(ORVEL_SOURCE_DIR) + "/fuzz/corpus/" + name;
}

void CheckSeeds(const char* name, const Seeds& seeds, const std::function<int(const QByteArray&, const QString&)>& read,
                bool refused = false)
{
    const QDir dir(CorpusDir(name));
    if (qEnvironmentVariableIsSet("ORVEL_REGENERATE")) {
        QDir().mkpath(dir.path());
        for (const auto& [file, bytes] : seeds) {
            QFile out(dir.filePath(file));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
    }
    for (const auto& [file, bytes] : seeds) {
        QFile in(dir.filePath(file));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
        if (refused)
            EXPECT_NE(read(in.readAll(), file), CodecError::Ok) << file.toStdString();
        else
            EXPECT_EQ(read(in.readAll(), file), CodecError::Ok) << file.toStdString();
    }
}

int ReadGifSeed(const QByteArray& bytes)
{
    IMAGEFILEINFO info;
    return ReadGifBytes(bytes, info);
}

int ReadBiSeed(const QByteArray& bytes)
{
    ImageBoard board;
    return ReadBiBytes(bytes, board);
}

// A reader's result on the bytes through an archive in memory.
int ReadFromMemory(const QByteArray& bytes, const std::function<int(CArchive&)>& read)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(&buffer);
    return read(archive);
}

int ReadBmpSeed(const QByteArray& bytes)
{
    return ReadFromMemory(bytes, [](CArchive& archive) {
        IMAGEFILEINFO info;
        return ReadBmp(archive, info);
    });
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return file.fileName();
}

// Through the reader the open path picks by the name: "bi", GIF, or Qt's.
int ReadAnySeed(const QByteArray& bytes, const QString& name)
{
    if (name.endsWith(".bi"))
        return ReadBiSeed(bytes);
    if (name.endsWith(".gif"))
        return ReadGifSeed(bytes);
    QTemporaryDir dir;
    ImageBoard board;
    return LoadThroughQt(WriteFile(dir, name, bytes), board);
}

int ReadBorderSeed(const QByteArray& bytes, const QString&)
{
    return ReadFromMemory(bytes, [](CArchive& archive) {
        BORDERINFO border;
        return ReadBorderInfo(archive, border);
    });
}

int ReadSettingsSeed(const QByteArray& bytes, const QString&)
{
    QTemporaryDir dir;
    SettingsTable table;
    return table.LoadSettingsFile(WriteFile(dir, "orvelrc", bytes), kSettingsHeaderName) ? CodecError::Ok
                                                                                          : CodecError::CantRead;
}

TEST(FuzzCorpus, GifSeedsAreCommittedAndRead) { CheckSeeds("gif", GifSeeds(), ReadAnySeed); }
TEST(FuzzCorpus, OpenSeedsAreCommittedAndRead) { CheckSeeds("open", OpenSeeds(), ReadAnySeed); }
TEST(FuzzCorpus, PreviewSeedsAreCommittedAndRead) { CheckSeeds("preview", PreviewSeeds(), ReadAnySeed); }
TEST(FuzzCorpus, PngRowsSeedsAreCommittedAndRead) { CheckSeeds("pngrows", PngRowsSeeds(), ReadAnySeed); }
TEST(FuzzCorpus, RefusedSeedsAreCommittedAndRefused)
{
    CheckSeeds("gif", RefusedGifSeeds(), ReadAnySeed, true);
    CheckSeeds("open", RefusedQtSeeds(), ReadAnySeed, true);
    CheckSeeds("preview", RefusedQtSeeds(), ReadAnySeed, true);
    CheckSeeds("pngrows", RefusedPngRowsSeeds(), ReadAnySeed, true);
    CheckSeeds("bi", RefusedBiSeeds(), ReadAnySeed, true);
    CheckSeeds("settings", RefusedSettingsSeeds(), ReadSettingsSeed, true);
}
TEST(FuzzCorpus, BorderSeedsAreCommittedAndRead) { CheckSeeds("border", BorderSeeds(), ReadBorderSeed); }
TEST(FuzzCorpus, SettingsSeedsAreCommittedAndRead) { CheckSeeds("settings", SettingsSeeds(), ReadSettingsSeed); }
TEST(FuzzCorpus, BiSeedsAreCommittedAndRead) { CheckSeeds("bi", BiSeeds(), ReadAnySeed); }
TEST(FuzzCorpus, BmpSeedsAreCommittedAndRead)
{
    CheckSeeds("bmp", BmpSeeds(), [](const QByteArray& bytes, const QString&) { return ReadBmpSeed(bytes); });
}

} // namespace
