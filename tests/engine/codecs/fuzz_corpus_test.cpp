// The fuzzers' seed corpus: small valid files of each format. The seeds are
// committed; ORVEL_REGENERATE=1 writes them again from the builders here.

#include "codec_support.h"

#include "engine/codecs/archive.h"
#include "engine/codecs/bmp.h"
#include "engine/codecs/borderinfo.h"
#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"
#include "engine/imageboard.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <map>

using namespace codectest;

namespace {

using Seeds = std::map<QString, QByteArray>;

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
    return seeds;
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

void CheckSeeds(const char* name, const Seeds& seeds, int (*read)(const QByteArray&))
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
        EXPECT_EQ(read(in.readAll()), CodecError::Ok) << file.toStdString();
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

int ReadBmpSeed(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(&buffer);
    IMAGEFILEINFO info;
    return ReadBmp(archive, info);
}

TEST(FuzzCorpus, GifSeedsAreCommittedAndRead) { CheckSeeds("gif", GifSeeds(), ReadGifSeed); }
TEST(FuzzCorpus, BiSeedsAreCommittedAndRead) { CheckSeeds("bi", BiSeeds(), ReadBiSeed); }
TEST(FuzzCorpus, BmpSeedsAreCommittedAndRead) { CheckSeeds("bmp", BmpSeeds(), ReadBmpSeed); }

} // namespace
