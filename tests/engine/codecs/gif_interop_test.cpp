// GIF files written by Orvel decode the same in giflib and in Qt's reader;
// GIF files written by giflib and ImageMagick decode in Orvel to what giflib
// gives.

#include "codec_support.h"

#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"
#include "support/test_environment.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace codectest;

namespace {

// Returns count pixel indexes drawn uniformly from 0 to colours - 1 using the caller's generator,
// so a fixed seed gives the same pixels on every run; colours must be positive.
std::vector<uint8_t> Noise(std::mt19937& random, int count, int colours)
{
    std::vector<uint8_t> v(static_cast<size_t>(count));
    for (uint8_t& value : v)
        value = uint8_t(random() % unsigned(colours));
    return v;
}

// Builds a row-major index image where each value repeats over 3 columns and steps by 2 every 5
// rows, giving long runs; for example x = 7, y = 11 gives (2 + 2 * 2) % colours = 6.
std::vector<uint8_t> Smooth(int width, int height, int colours)
{
    std::vector<uint8_t> v;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            v.push_back(uint8_t(((x / 3) + (y / 5) * 2) % colours));
    return v;
}

// Derives count colours from the index and seed, each channel masked to 0..255; for example i = 1,
// seed = 1 gives (38, 94, 20), so different seeds give different tables of the same size.
std::vector<QRgb> Colours(int count, int seed)
{
    std::vector<QRgb> v;
    for (int i = 0; i < count; ++i)
        v.push_back(qRgb((i * 37 + seed) & 0xFF, (i * 91 + 3 * seed) & 0xFF, (i * 13 + 7 * seed) & 0xFF));
    return v;
}

// Compares Orvel's record with giflib's view of the same file.
void ExpectSame(const IMAGEFILEINFO& ours, const GifFile& theirs, const char* name)
{
    // An assert here, because the per-frame loop below indexes both frame lists by the same
    // position.
    ASSERT_EQ(ours.frameCount, int(theirs.frames.size())) << name;
    EXPECT_EQ(ours.width, theirs.width) << name;
    EXPECT_EQ(ours.height, theirs.height) << name;
    EXPECT_EQ(PaletteColors(ours.globalPalette, ours.globalCount), theirs.palette) << name;
    // Orvel's loop count only counts when loopFlags is set, and otherwise maps to -1 to match
    // giflib's side when there is no loop block.
    EXPECT_EQ(ours.loopFlags ? ours.loopCount : -1, theirs.loopCount) << name;
    for (int i = 0; i < ours.frameCount; ++i) {
        const FRAMEINFO& a = ours.frames[size_t(i)];
        const GifFrame& b = theirs.frames[size_t(i)];
        EXPECT_EQ(a.left, b.left) << name << " frame " << i;
        EXPECT_EQ(a.top, b.top) << name << " frame " << i;
        EXPECT_EQ(a.Width(), b.width) << name << " frame " << i;
        EXPECT_EQ(a.Height(), b.height) << name << " frame " << i;
        EXPECT_EQ(a.delay, b.delay) << name << " frame " << i;
        // Bit 0 of flags marks a transparent index, and bits 2 to 4 hold the disposal method, as
        // the two checks read them.
        EXPECT_EQ((a.flags & 1) ? a.transparentIndex : -1, b.transparent) << name << " frame " << i;
        EXPECT_EQ((a.flags >> 2) & 7, b.disposal) << name << " frame " << i;
        EXPECT_EQ(PaletteColors(a.palette, a.paletteCount), b.palette) << name << " frame " << i;
        EXPECT_EQ(FrameIndexes(a), b.indexes) << name << " frame " << i;
    }
}

struct OrvelCase {
    const char* name;
    IMAGEFILEINFO info;
};

// Forwards to MakeFrame; in every case below, the colour count fits in colorBits bits, for example
// 5 colours under 3 bits, while bitCount may be wider, as in the 2-bit palette stored in 4-bit
// pixels.
FRAMEINFO Frame(int width, int height, int bitCount, int colorBits, std::vector<uint8_t> indexes)
{
    return MakeFrame(width, height, bitCount, colorBits, indexes);
}

std::vector<OrvelCase> OrvelCases()
{
    std::mt19937 random(1);
    std::vector<OrvelCase> cases;
    // Each single-frame case gets a canvas equal to the frame, a global palette of the given size
    // seeded with 1, and no loop block.
    auto single = [&](const char* name, FRAMEINFO frame, int colours) {
        IMAGEFILEINFO info;
        info.kind = 5;
        info.width = frame.Width();
        info.height = frame.Height();
        info.globalPalette = MakePalette(Colours(colours, 1));
        info.globalCount = colours;
        info.frames.push_back(std::move(frame));
        info.frameCount = 1;
        cases.push_back({name, std::move(info)});
    };
    // The generator is shared across cases, so adding or reordering a case changes the pixels of
    // every case after it.
    single("1-bit 33x7", Frame(33, 7, 1, 1, Noise(random, 33 * 7, 2)), 2);
    single("4-bit 5 colours", Frame(15, 9, 4, 3, Noise(random, 15 * 9, 5)), 5);
    single("8-bit noise fills the table", Frame(301, 203, 8, 8, Noise(random, 301 * 203, 256)), 256);
    single("8-bit smooth long runs", Frame(640, 480, 8, 5, Smooth(640, 480, 32)), 32);
    single("2-bit palette in 4-bit pixels", Frame(9, 9, 4, 2, Noise(random, 81, 4)), 4);
    {
        FRAMEINFO frame = Frame(17, 5, 8, 6, Noise(random, 85, 64));
        // Sets only bit 0, so index 5 is transparent and disposal stays 0.
        frame.flags = 0x01;
        frame.transparentIndex = 5;
        single("transparent", std::move(frame), 64);
    }
    {
        // An animation with local palettes, offsets, delays, disposal and
        // transparency.
        IMAGEFILEINFO info;
        info.kind = 5;
        info.width = 40;
        info.height = 30;
        // A loop count of 0 with loopFlags set is the GIF value for an endless loop;
        // QtReportsTheDelays depends on this being the last case.
        info.loopFlags = 1;
        info.loopCount = 0;
        for (int i = 0; i < 3; ++i) {
            // Frame i shrinks by 7 by 5 and moves by 3 by 2, and its depth grows from 4 bits; for
            // example frame 2 is 26x20 at (6, 4), fits inside the 40x30 canvas, and uses 64
            // colours.
            FRAMEINFO frame = Frame(40 - 7 * i, 30 - 5 * i, 8, 4 + i, Noise(random, (40 - 7 * i) * (30 - 5 * i), 16 << i));
            frame.left = 3 * i;
            frame.top = 2 * i;
            frame.delay = 10 + 25 * i;
            // Disposal equals the frame number, 0, 1 and 2, and only frame 1 is transparent, with
            // index 9, which lies inside its 32-colour palette.
            frame.flags = uint16_t((i == 1 ? 0x01 : 0) | (i << 2));
            frame.transparentIndex = i == 1 ? 9 : 0;
            frame.palette = MakePalette(Colours(16 << i, 10 + i));
            frame.paletteCount = 16 << i;
            info.frames.push_back(std::move(frame));
        }
        info.frameCount = 3;
        cases.push_back({"animation with local palettes", std::move(info)});
    }
    return cases;
}

TEST(GifInterop, OrvelFilesDecodeTheSameInGiflib)
{
    for (const OrvelCase& c : OrvelCases()) {
        int result = -1;
        // The result code is checked before decoding, so a failed write stops this case instead of
        // feeding giflib an empty buffer.
        const QByteArray bytes = WriteGifBytes(c.info, &result);
        ASSERT_EQ(result, CodecError::Ok) << c.name;
        GifFile gif;
        ASSERT_TRUE(DecodeWithGiflib(bytes, gif)) << c.name;
        ASSERT_EQ(gif.frames.size(), size_t(c.info.frameCount)) << c.name;
        for (size_t i = 0; i < gif.frames.size(); ++i) {
            const FRAMEINFO& frame = c.info.frames[i];
            const GifFrame& decoded = gif.frames[i];
            EXPECT_EQ(decoded.indexes, FrameIndexes(frame)) << c.name << " frame " << i;
            EXPECT_EQ(decoded.delay, frame.delay) << c.name;
            EXPECT_EQ(decoded.transparent, (frame.flags & 1) ? frame.transparentIndex : -1) << c.name;
            EXPECT_EQ(decoded.left, frame.left) << c.name;
            EXPECT_EQ(decoded.top, frame.top) << c.name;
            // A frame with its own palette is coloured from it, and any other frame falls back to
            // the global table, as a GIF decoder does.
            const std::vector<uint8_t>& palette = frame.paletteCount ? frame.palette : c.info.globalPalette;
            const int count = frame.paletteCount ? frame.paletteCount : c.info.globalCount;
            const std::vector<QRgb> colours = PaletteColors(palette, count);
            // Only the first row is checked against giflib's colour lookup; the full index
            // comparison above already covers every pixel.
            for (int x = 0; x < decoded.width; ++x)
                EXPECT_EQ(FrameColor(gif, decoded, x, 0), colours[GetFramePixel(frame, x, 0)]) << c.name;
        }
        // And Orvel reads back what it wrote.
        IMAGEFILEINFO back;
        // The same bytes are then read by Orvel and held to giflib's view, which checks the writer
        // and the reader together.
        ASSERT_EQ(ReadGifBytes(bytes, back), CodecError::Ok) << c.name;
        ExpectSame(back, gif, c.name);
    }
}

TEST(GifInterop, OrvelFilesDecodeTheSameInQt)
{
    for (const OrvelCase& c : OrvelCases()) {
        const QByteArray bytes = WriteGifBytes(c.info);
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer, "gif");
        ASSERT_TRUE(reader.canRead()) << c.name;
        for (int i = 0; i < c.info.frameCount; ++i) {
            const FRAMEINFO& frame = c.info.frames[size_t(i)];
            // Qt returns each frame composed onto the full canvas, so the pixels below are looked
            // up at the frame offset.
            const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(image.isNull()) << c.name << " frame " << i;
            const std::vector<uint8_t>& palette = frame.paletteCount ? frame.palette : c.info.globalPalette;
            const int count = frame.paletteCount ? frame.paletteCount : c.info.globalCount;
            const std::vector<QRgb> colours = PaletteColors(palette, count);
            // Mismatches are counted instead of asserted per pixel, so a bad frame reports one
            // failure, not thousands.
            int wrong = 0;
            for (int y = 0; y < frame.Height(); ++y) {
                for (int x = 0; x < frame.Width(); ++x) {
                    const uint32_t index = GetFramePixel(frame, x, y);
                    const QRgb seen = image.pixel(frame.left + x, frame.top + y);
                    // Only the first frame has nothing beneath it, so only there must a
                    // transparent pixel be fully clear; on later frames, any colour is accepted.
                    if ((frame.flags & 1) && index == uint32_t(frame.transparentIndex)) {
                        // Qt shows what lies under a transparent pixel.
                        if (i == 0 && qAlpha(seen) != 0)
                            ++wrong;
                        continue;
                    }
                    if (seen != colours[index])
                        ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0) << c.name << " frame " << i;
        }
    }
}

TEST(GifInterop, QtReportsTheDelays)
{
    // back() is the animation case, the only one with several frames, delays and a loop block.
    const OrvelCase c = OrvelCases().back();
    QBuffer buffer;
    buffer.setData(WriteGifBytes(c.info));
    QImageReader reader(&buffer, "gif");
    for (int i = 0; i < c.info.frameCount; ++i) {
        ASSERT_FALSE(reader.read().isNull());
        // GIF delays are in hundredths of a second and Qt reports milliseconds, so a delay of 35
        // is expected as 350.
        EXPECT_EQ(reader.nextImageDelay(), c.info.frames[size_t(i)].delay * 10) << i;
    }
    // The file's loop count of 0, meaning loop forever, is what Qt reports as -1.
    EXPECT_EQ(reader.loopCount(), -1);
}

TEST(GifInterop, GiflibFilesDecodeTheSameInOrvel)
{
    std::mt19937 random(2);
    struct Case {
        const char* name;
        GifFile gif;
    };
    std::vector<Case> cases;
    {
        GifFile gif;
        gif.width = 120;
        gif.height = 90;
        gif.palette = Colours(256, 3);
        GifFrame frame;
        frame.width = 120;
        frame.height = 90;
        // 256 random colours fill the index range, so codes keep growing until the code table is
        // full.
        frame.indexes = Noise(random, 120 * 90, 256);
        gif.frames.push_back(frame);
        cases.push_back({"8-bit noise", gif});
    }
    {
        GifFile gif;
        gif.width = 31;
        gif.height = 19;
        gif.palette = Colours(8, 4);
        GifFrame frame;
        frame.width = 31;
        frame.height = 19;
        // The indexes are given in display order; giflib interlaces them when it encodes, and both
        // readers must undo that.
        frame.interlaced = true;
        frame.indexes = Smooth(31, 19, 8);
        gif.frames.push_back(frame);
        cases.push_back({"interlaced", gif});
    }
    {
        GifFile gif;
        gif.width = 50;
        gif.height = 40;
        gif.palette = Colours(4, 5);
        gif.loopCount = 3;
        for (int i = 0; i < 4; ++i) {
            GifFrame frame;
            frame.left = i * 5;
            frame.top = i * 3;
            frame.width = 50 - i * 5;
            frame.height = 40 - i * 3;
            // Frame i has disposal 0, 1, 2, 0, transparency only on frame 2 with index 1, and
            // interlacing on frame 3; for example frame 3 is 35x31 at (15, 9) with delay 16.
            frame.delay = 5 * i + 1;
            frame.disposal = i % 3;
            frame.transparent = i == 2 ? 1 : -1;
            frame.interlaced = i == 3;
            // Odd frames bring their own 32-colour palette, while even frames use the 4-colour
            // global one, which is why the noise range follows i % 2.
            if (i % 2)
                frame.palette = Colours(32, 20 + i);
            frame.indexes = Noise(random, frame.width * frame.height, i % 2 ? 32 : 4);
            gif.frames.push_back(frame);
        }
        cases.push_back({"animated, local palettes, transparent", gif});
    }
    for (const Case& c : cases) {
        const QByteArray bytes = EncodeWithGiflib(c.gif);
        GifFile theirs;
        // giflib's own round trip is checked first, so a later mismatch points at Orvel's reader
        // rather than at the encoding.
        ASSERT_TRUE(DecodeWithGiflib(bytes, theirs)) << c.name;
        ASSERT_EQ(theirs.frames.size(), c.gif.frames.size());
        for (size_t i = 0; i < theirs.frames.size(); ++i)
            ASSERT_EQ(theirs.frames[i].indexes, c.gif.frames[i].indexes) << c.name;
        IMAGEFILEINFO ours;
        ASSERT_EQ(ReadGifBytes(bytes, ours), CodecError::Ok) << c.name;
        ExpectSame(ours, theirs, c.name);
    }
}

// The test command installs ImageMagick, so a missing convert is a failure,
// never a silent pass.
constexpr const char* kConvert = "/usr/bin/convert";

class ImageMagickFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUp asserts stop the test body from running, so every case fails loudly instead of
        // passing with no work.
        ASSERT_TRUE(QFileInfo(kConvert).isExecutable())
            << kConvert << " is missing: scripts/setup installs ImageMagick";
        ASSERT_TRUE(m_dir.isValid());
    }

    QByteArray Make(const QString& name, const QStringList& arguments)
    {
        // The output path is passed as the last argument, where convert expects it; the file lives
        // in m_dir and is removed along with it.
        const QString path = m_dir.filePath(name);
        QProcess process;
        process.start(kConvert, arguments + QStringList{path});
        // A run that fails or times out leaves no readable file or a nonzero exit code, and both
        // yield an empty array, which the test treats as a failure.
        process.waitForFinished(60000);
        QFile file(path);
        if (process.exitCode() != 0 || !file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    // Created per test, so each run writes into a fresh directory.
    QTemporaryDir m_dir;
};

TEST_F(ImageMagickFiles, DecodeTheSameInOrvel)
{
    struct Case {
        const char* name;
        QStringList arguments;
    };
    // QProcess passes each argument unchanged without a shell, so the parentheses and the
    // rectangle string need no quoting.
    const std::vector<Case> cases{
        {"gradient.gif", {"-size", "97x61", "gradient:red-blue", "-colors", "200"}},
        {"interlaced.gif", {"-size", "45x37", "gradient:yellow-black", "-colors", "16", "-interlace", "GIF"}},
        {"mono.gif", {"-size", "33x9", "pattern:checkerboard", "-monochrome"}},
        {"transparent.gif", {"-size", "20x20", "xc:white", "-fill", "red", "-draw", "rectangle 3,3 12,12",
                             "-transparent", "white"}},
        {"animated.gif", {"-delay", "15", "-size", "24x16", "xc:red", "xc:green", "-size", "10x6", "xc:blue",
                          "-loop", "0"}},
        {"animated-layers.gif", {"-dispose", "Background", "-delay", "7", "-size", "30x20", "gradient:red-white",
                                 "(", "-size", "30x20", "gradient:blue-black", "-interlace", "GIF", ")",
                                 "-colors", "64", "-layers", "OptimizeTransparency", "-loop", "2"}},
    };
    // No pixel data is set up here, so giflib's decode of the same file is the expected result for
    // every field ExpectSame checks.
    for (const Case& c : cases) {
        const QByteArray bytes = Make(c.name, c.arguments);
        ASSERT_FALSE(bytes.isEmpty()) << c.name;
        GifFile theirs;
        ASSERT_TRUE(DecodeWithGiflib(bytes, theirs)) << c.name;
        IMAGEFILEINFO ours;
        ASSERT_EQ(ReadGifBytes(bytes, ours), CodecError::Ok) << c.name;
        ExpectSame(ours, theirs, c.name);
    }
}

} // namespace
