/*
 * Checks the GIF writer on one- and two-frame records built by OneFrame and MakeFrame. Each test
 * writes with WriteGifBytes and then checks the bytes at fixed offsets, or matches the image data
 * against ReferenceImageData, a plain LZW encoder kept here, or reads the file back with the
 * reader or giflib. Other tests cover loop and border blocks, the comment, and the error codes and
 * warnings of refused frames. The last tests cover ReadBorderInfo's scan of a written file.
 */
#include "codec_support.h"

#include "engine/codecs/archive.h"
#include "engine/codecs/borderinfo.h"
#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace codectest;

namespace {

// Builds a one-frame record whose screen matches the frame and whose global palette holds the
// given colours. globalCount is their count as given, not rounded to a power of two.
IMAGEFILEINFO OneFrame(FRAMEINFO frame, const std::vector<QRgb>& palette)
{
    IMAGEFILEINFO info;
    info.kind = 5;
    info.width = frame.Width();
    info.height = frame.Height();
    info.globalPalette = MakePalette(palette);
    info.globalCount = int(palette.size());
    info.frames.push_back(std::move(frame));
    info.frameCount = 1;
    return info;
}

// A 1-bit frame with two colours: the global table is padded to 16 entries and the code size is 4.
TEST(GifWriter, OneBitFrameUsesCodeSizeFourAndPadsThePalette)
{
    IMAGEFILEINFO info = OneFrame(MakeFrame(1, 1, 1, 1, {1}), {qRgb(1, 2, 3), qRgb(200, 100, 50)});
    const QByteArray gif = WriteGifBytes(info);
    // 13 bytes of signature and screen descriptor, then 16 three-byte entries.
    ASSERT_GE(gif.size(), 13 + 48);
    EXPECT_EQ(gif.left(6), QByteArray("GIF89a"));
    // The screen descriptor's packed byte: 0x80 marks a global table, and its low bits 3 give
    // 2^(3+1) = 16 entries.
    EXPECT_EQ(uint8_t(gif[10]), 0x93);
    EXPECT_EQ(gif.mid(13, 3), QByteArray("\x01\x02\x03", 3));
    // Every padding entry repeats the last colour.
    for (int i = 1; i < 16; ++i)
        EXPECT_EQ(gif.mid(13 + 3 * i, 3), QByteArray("\xC8\x64\x32", 3)) << i;
    // An 8-byte control block comes first, then the image descriptor.
    const qsizetype descriptor = 13 + 48 + 8;
    EXPECT_EQ(gif.mid(13 + 48, 3), QByteArray("\x21\xF9\x04", 3));
    EXPECT_EQ(uint8_t(gif[descriptor]), 0x2C);
    EXPECT_EQ(uint8_t(gif[descriptor + 9]), 0x03);
    // After the 10-byte descriptor comes the LZW code size, 4.
    EXPECT_EQ(uint8_t(gif[descriptor + 10]), 4);
    // The file ends with the trailer 0x3B and then one zero byte.
    EXPECT_EQ(gif.right(2), QByteArray("\x3B\x00", 2));
    IMAGEFILEINFO back;
    ASSERT_EQ(ReadGifBytes(gif, back), CodecError::Ok);
    EXPECT_EQ(FrameIndexes(back.frames[0]), std::vector<uint8_t>{1});
}

// One frame gets no loop block, even with loopFlags set. Two frames get one, carrying count 7 in
// little-endian order.
TEST(GifWriter, LoopBlockOnlyForAnimations)
{
    IMAGEFILEINFO info = OneFrame(MakeFrame(2, 1, 8, 2, {0, 3}), {0, 1, 2, 3});
    info.loopFlags = 1;
    info.loopCount = 7;
    EXPECT_FALSE(WriteGifBytes(info).contains("NETSCAPE2.0"));
    info.frames.push_back(info.frames[0]);
    info.frameCount = 2;
    const QByteArray gif = WriteGifBytes(info);
    EXPECT_TRUE(gif.contains(QByteArray("NETSCAPE2.0\x03\x01\x07\x00\x00", 16)));
    IMAGEFILEINFO back;
    ASSERT_EQ(ReadGifBytes(gif, back), CodecError::Ok);
    EXPECT_EQ(back.loopFlags, 1);
    EXPECT_EQ(back.loopCount, 7);
}

// The 16-bit delay field holds 0 to 65535, so 70000 is written as 65535 and -3 as 0 instead of
// wrapping.
TEST(GifWriter, DelaysAreClampedNotWrapped)
{
    IMAGEFILEINFO info = OneFrame(MakeFrame(1, 1, 8, 1, {0}), {0, 1});
    for (const auto& [delay, written] : std::vector<std::pair<int, int>>{{0, 0}, {11, 11}, {40000, 40000}, {70000, 65535}, {-3, 0}}) {
        info.frames[0].delay = delay;
        IMAGEFILEINFO back;
        ASSERT_EQ(ReadGifBytes(WriteGifBytes(info), back), CodecError::Ok);
        EXPECT_EQ(back.frames[0].delay, written) << delay;
    }
}

// The writer's string table, made the plain way: each entry's first child and
// next sibling, searched in a chain. Its codes, packed into sub-blocks of 251
// or 252 bytes, are the bytes the writer must give for the same pixels.
QByteArray ReferenceImageData(const std::vector<uint8_t>& pixels, int bits)
{
    struct Entry {
        int child = -1;
        int sibling = -1;
        int byte = 0;
    };
    const int clear = 1 << bits;
    std::vector<Entry> table(4096);
    int size = 0, limit = 0, next = 0;
    // Starts a table at codes of bits + 1 bits, with the first free entry after clear and end.
    // With bits 4: clear 16, end 17, next 18, 5-bit codes, limit 32.
    auto reset = [&] {
        std::fill(table.begin(), table.end(), Entry());
        size = bits + 1;
        limit = 1 << size;
        next = clear + 2;
    };
    QByteArray out(1, char(bits));
    std::vector<uint8_t> buffer;
    uint32_t bitPos = 0;
    // Bits go in low bit first. The flush before each code sends only whole bytes, so the
    // unfinished byte carries into the next sub-block.
    auto put = [&](int code) {
        if (bitPos / 8 >= 251) {
            const uint32_t whole = bitPos / 8;
            out.append(char(whole));
            out.append(reinterpret_cast<const char*>(buffer.data()), qsizetype(whole));
            buffer.erase(buffer.begin(), buffer.begin() + whole);
            bitPos -= whole * 8;
        }
        for (int i = 0; i < size; ++i, ++bitPos) {
            if (bitPos / 8 >= buffer.size())
                buffer.push_back(0);
            if ((code >> i) & 1)
                buffer[bitPos / 8] |= uint8_t(1 << (bitPos % 8));
        }
    };
    reset();
    put(clear);
    // Greedy match: the prefix follows the child chain for as long as the next pixel is found
    // there.
    int prefix = pixels.front();
    for (size_t i = 1; i < pixels.size(); ++i) {
        const int pixel = pixels[i];
        int child = table[size_t(prefix)].child;
        while (child >= 0 && table[size_t(child)].byte != pixel)
            child = table[size_t(child)].sibling;
        if (child >= 0) {
            prefix = child;
            continue;
        }
        const int code = next++;
        // Codes past 4095 are counted but not stored, since the table is cleared right after.
        if (code < 4096) {
            table[size_t(code)].byte = pixel;
            table[size_t(code)].sibling = table[size_t(prefix)].child;
            table[size_t(prefix)].child = code;
        }
        put(prefix);
        prefix = pixel;
        // A code that still fits the current size needs no step. One that reaches limit widens the
        // codes, or at 12 bits sends a clear and starts the table over.
        if (code < limit)
            continue;
        if (size < 12) {
            ++size;
            limit <<= 1;
        } else {
            put(clear);
            reset();
        }
    }
    // The string still pending goes out before the end code.
    put(prefix);
    // The end code follows the decoder's size step.
    if (next >= limit && size < 12)
        ++size;
    put(clear + 1);
    // The last partial bytes form the final sub-block, ahead of the zero terminator.
    if (!buffer.empty()) {
        out.append(char(buffer.size()));
        out.append(reinterpret_cast<const char*>(buffer.data()), qsizetype(buffer.size()));
    }
    out.append('\0');
    return out;
}

TEST(GifWriter, ImageDataIsTheStringTablesCodesByteForByte)
{
    struct Case {
        const char* name;
        int width, height, bitCount, colorBits;
        int spread;
    };
    // Noise fills the table and clears it several times; runs grow long strings.
    const Case cases[] = {
        {"8-bit noise", 300, 200, 8, 8, 256}, {"8-bit few values", 257, 61, 8, 8, 5},
        {"4-bit noise", 333, 97, 4, 4, 16},   {"1-bit noise", 517, 33, 1, 1, 2},
        {"8-bit runs", 640, 48, 8, 8, 0},     {"one pixel", 1, 1, 8, 8, 256},
    };
    uint32_t seed = 12345;
    for (const Case& c : cases) {
        std::vector<uint8_t> indexes(size_t(c.width) * size_t(c.height));
        for (size_t i = 0; i < indexes.size(); ++i) {
            seed = seed * 1103515245u + 12345u;
            // A fixed linear-congruential sequence makes the noise repeatable. Spread 0 gives runs
            // of 37 equal pixels that cycle through 7 values.
            indexes[i] = c.spread ? uint8_t((seed >> 16) % uint32_t(c.spread)) : uint8_t((i / 37) % 7);
        }
        IMAGEFILEINFO info = OneFrame(MakeFrame(c.width, c.height, c.bitCount, c.colorBits, indexes),
                                      std::vector<QRgb>(size_t(1) << c.colorBits, qRgb(1, 2, 3)));
        const QByteArray written = WriteGifBytes(info);
        // The code size is never below 4, as for the 1-bit frame above.
        const QByteArray expected = ReferenceImageData(indexes, std::max(c.colorBits, 4));
        EXPECT_NE(written.indexOf(expected), -1) << c.name;
        // The image data must run straight into the trailer bytes, with nothing between.
        EXPECT_TRUE(written.endsWith(expected + QByteArray("\x3B\x00", 2))) << c.name;
    }
}

TEST(GifWriter, PixelsAboveTheColourBitsWidenTheCode)
{
    // An 8-bit frame whose palette says 5 bits but whose pixels reach 200.
    std::vector<uint8_t> indexes{0, 31, 200, 7};
    IMAGEFILEINFO info = OneFrame(MakeFrame(2, 2, 8, 5, indexes), std::vector<QRgb>(32, qRgb(9, 9, 9)));
    // The transparent index 250 is also above the 5 colour bits, and must come back unchanged.
    info.frames[0].flags = 1;
    info.frames[0].transparentIndex = 250;
    IMAGEFILEINFO back;
    ASSERT_EQ(ReadGifBytes(WriteGifBytes(info), back), CodecError::Ok);
    EXPECT_EQ(FrameIndexes(back.frames[0]), indexes);
    EXPECT_EQ(back.frames[0].transparentIndex, 250);
    // giflib must decode the same indexes from the same bytes.
    GifFile gif;
    ASSERT_TRUE(DecodeWithGiflib(WriteGifBytes(info), gif));
    EXPECT_EQ(gif.frames[0].indexes, indexes);
}

// The colour table a frame is written with holds every pixel value, whatever
// the frame's bit count and colour bits say. A transparent index that no
// pixel can hold widens nothing: it is written as it is.
TEST(GifWriter, TablesHoldEveryPixelValue)
{
    struct Case {
        int bitCount;
        int colorBits;
        int largestPixel;
        int transparent;    // -1: none
        bool local;
        int tableSize;      // entries of the table giflib sees
    };
    const Case cases[] = {
        {1, 1, 1, 1, false, 16},
        {1, 1, 1, 20, false, 16},
        {1, 1, 1, 200, true, 16},
        {4, 4, 15, 5, false, 16},
        {4, 4, 15, 20, false, 16},
        {4, 4, 15, 20, true, 16},
        {4, 2, 3, 9, true, 16},
        {4, 3, 7, 255, false, 16},
        {8, 5, 31, 7, false, 32},
        {8, 5, 31, 100, true, 32},
        {8, 8, 255, 255, false, 256},
        {8, 2, 200, 3, false, 256},
        {8, 4, 15, -1, true, 16},
    };
    // Tables hold at least 16 entries. 5 colour bits with pixels up to 31 give 32, and a pixel of
    // 200 needs all 256.
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.bitCount) + "-bit frame of " + std::to_string(c.colorBits)
            + " colour bits, transparent " + std::to_string(c.transparent) + (c.local ? " local" : " global");
        std::vector<uint8_t> indexes;
        // 37 indexes stepping by 7 modulo largestPixel + 1; the last is set to the largest so that
        // it surely occurs.
        for (int i = 0; i < 37; ++i)
            indexes.push_back(uint8_t(i * 7 % (c.largestPixel + 1)));
        indexes.back() = uint8_t(c.largestPixel);
        const std::vector<QRgb> colours = {qRgb(10, 20, 30), qRgb(40, 50, 60), qRgb(70, 80, 90)};
        IMAGEFILEINFO info = OneFrame(MakeFrame(37, 1, c.bitCount, c.colorBits, indexes), colours);
        // A local case moves the colours to the frame and empties the global table.
        if (c.local) {
            info.frames[0].palette = info.globalPalette;
            info.frames[0].paletteCount = info.globalCount;
            info.globalPalette.clear();
            info.globalCount = 0;
        }
        if (c.transparent >= 0) {
            info.frames[0].flags = FrameTransparent;
            info.frames[0].transparentIndex = c.transparent;
        }
        int result = -1;
        const QByteArray bytes = WriteGifBytes(info, &result);
        ASSERT_EQ(result, CodecError::Ok) << name;
        GifFile gif;
        ASSERT_TRUE(DecodeWithGiflib(bytes, gif)) << name;
        ASSERT_EQ(gif.frames.size(), 1u) << name;
        const GifFrame& frame = gif.frames[0];
        EXPECT_EQ(frame.indexes, indexes) << name;
        EXPECT_EQ(frame.transparent, c.transparent) << name;
        // The table sits only where the record put it, and the other one is empty.
        const std::vector<QRgb>& table = c.local ? frame.palette : gif.palette;
        EXPECT_TRUE((c.local ? gif.palette : frame.palette).empty()) << name;
        EXPECT_EQ(int(table.size()), c.tableSize) << name;
        // Entries past the record's colours repeat its last one.
        EXPECT_EQ(table.back(), colours.back()) << name;
    }
}

TEST(GifWriter, RefusesWhatItCannotEncode)
{
    struct Case {
        const char* name;
        FRAMEINFO frame;
        int error;
    };
    std::vector<Case> cases;
    cases.push_back({"24 bits", MakeFrame(2, 2, 8, 8, {0, 0, 0, 0}), CodecError::GifInvalidBits});
    cases.back().frame.header.bitCount = 24;
    cases.back().frame.colorBits = 24;
    // 70000 does not fit the 16-bit width field.
    cases.push_back({"too wide", MakeFrame(1, 1, 8, 8, {0}), CodecError::GifInvalidBits});
    cases.back().frame.header.width = 70000;
    cases.push_back({"empty", MakeFrame(1, 1, 8, 8, {0}), CodecError::GifInvalidBits});
    // Height 0: an empty frame.
    cases.back().frame.header.height = 0;
    cases.push_back({"short pixels", MakeFrame(4, 4, 8, 8, std::vector<uint8_t>(16)), CodecError::GifEncode});
    // 8 bytes of pixels for a 16-pixel frame.
    cases.back().frame.pixels.resize(8);
    for (Case& c : cases) {
        IMAGEFILEINFO info = OneFrame(c.frame, {0, 1});
        int result = -1;
        const QStringList warnings = CaptureWarnings([&] { WriteGifBytes(info, &result); });
        EXPECT_EQ(result, c.error) << c.name;
        // Only encoding errors are reported on the warning output.
        EXPECT_EQ(warnings, c.error == CodecError::GifEncode ? QStringList{"Gif encoding error"} : QStringList{}) << c.name;
    }
}

// The buffer is open read-only, so the writes fail and Close reports it.
TEST(GifWriter, FailedWritesAreReported)
{
    IMAGEFILEINFO info = OneFrame(MakeFrame(3, 3, 8, 2, std::vector<uint8_t>(9, 1)), {0, 1, 2, 3});
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(&buffer);
    WriteGif(archive, info, nullptr);
    EXPECT_FALSE(archive.Close());
}

TEST(GifWriter, BorderBlockRoundTrip)
{
    BORDERINFO border;
    border.id = 1234;
    border.type = kBorderPiece;
    border.flags = 0x51;
    border.insetLeft = 10;
    border.insetRight = 12;
    border.insetTop = 14;
    border.insetBottom = 16;
    for (int i = 0; i < 8; ++i)
        border.roles[size_t(i)] = uint8_t(2 + i);
    // The name is filled except for its last character, which stays as the end of the string.
    std::fill(border.name.begin(), border.name.end() - 1, 'n');
    IMAGEFILEINFO info = OneFrame(MakeFrame(60, 40, 8, 2, std::vector<uint8_t>(2400, 2)), {0, 1, 2, 3});
    const QByteArray gif = WriteGifBytes(info, nullptr, &border);
    // The block is found by its label, its 11-byte identifier and the length byte of its first
    // sub-block.
    EXPECT_TRUE(gif.contains("\x21\xFF\x0BKvenstal97a\xD8"));

    BORDERINFO read;
    IMAGEFILEINFO back;
    ASSERT_EQ(ReadGifBytes(gif, back, 0, &read), CodecError::Ok);
    EXPECT_EQ(read.id, 1234);
    EXPECT_EQ(read.type, kBorderPiece);
    EXPECT_EQ(read.flags, 0x51u);
    EXPECT_EQ(read.insetLeft, 10);
    EXPECT_EQ(read.insetRight, 12);
    EXPECT_EQ(read.insetTop, 14);
    EXPECT_EQ(read.insetBottom, 16);
    EXPECT_EQ(read.roles, border.roles);
    EXPECT_EQ(read.name, border.name);
    // Width and height are the frame less its insets: 60 - (10 + 12) = 38 and 40 - (14 + 16) = 10.
    EXPECT_EQ(read.width, 60 - 22);
    EXPECT_EQ(read.height, 40 - 30);

    BORDERINFO scanned;
    QByteArray copy = gif;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(&buffer);
    // ReadBorderInfo scans the written file on its own and returns 0 when it finds the block.
    ASSERT_EQ(ReadBorderInfo(archive, scanned), 0);
    EXPECT_EQ(scanned.id, 1234);
    EXPECT_EQ(scanned.width, 38);
    EXPECT_EQ(scanned.height, 10);
}

TEST(GifWriter, BorderScanStopsAtTheFirstImage)
{
    IMAGEFILEINFO info = OneFrame(MakeFrame(2, 2, 8, 2, {0, 1, 2, 3}), {0, 1, 2, 3});
    QByteArray gif = WriteGifBytes(info);
    QBuffer buffer(&gif);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(&buffer);
    BORDERINFO border;
    // Without a border block, the scan reaches the image and returns -1.
    EXPECT_EQ(ReadBorderInfo(archive, border), -1);
}

// A file that ends inside the border description: what came of it counts,
// so the scan takes a description whose characters all came; otherwise the
// file ended before any image (23), wherever it ended.
TEST(GifWriter, ABorderDescriptionCutByTheEndOfTheFileCountsAsFarAsItCame)
{
    BORDERINFO border;
    border.id = 1234;
    border.type = kBorderPiece;
    const IMAGEFILEINFO info = OneFrame(MakeFrame(2, 2, 8, 2, {0, 1, 2, 3}), {0, 1, 2, 3});
    const QByteArray gif = WriteGifBytes(info, nullptr, &border);
    const qsizetype block = gif.indexOf("\x21\xFF\x0BKvenstal97a\xD8");
    ASSERT_GT(block, 0);
    // block + 15 skips the introducer, label, size byte, 11-byte identifier and sub-block length
    // byte, landing on the first of the 216 characters.
    const qsizetype chars = block + 15;
    const struct {
        const char* what;
        qsizetype length;
        int result;
    } cases[] = {
        {"whole", gif.size(), 0},
        {"every character, no terminator", chars + 216, 0},
        {"one character short", chars + 215, CodecError::GifEncode},
        {"no character", chars, CodecError::GifEncode},
        {"inside the identifier", block + 6, CodecError::GifEncode},
        {"inside the label", block + 1, CodecError::GifEncode},
    };
    for (const auto& c : cases) {
        QByteArray bytes = gif.left(c.length);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CArchive archive(&buffer);
        BORDERINFO scanned;
        EXPECT_EQ(ReadBorderInfo(archive, scanned), c.result) << c.what;
        if (c.result == 0) {
            EXPECT_EQ(scanned.id, 1234) << c.what;
        }
    }

    // Read with its image, after the image: the frames stand and the
    // description counts.
    const QByteArray image = GifBuilder().Header(2, 2, 2).Image(0, 0, 2, 2, {0, 1, 2, 3}).Data();
    IMAGEFILEINFO read;
    BORDERINFO described;
    // The block, cut before its terminator, follows an image that has no trailer. The frame stands
    // and the description is taken.
    ASSERT_EQ(ReadGifBytes(image + gif.mid(block, 15 + 216), read, 0, &described), CodecError::Ok);
    EXPECT_EQ(read.frameCount, 1);
    EXPECT_EQ(described.id, 1234);
}

TEST(GifWriter, CommentIsWrittenWhole)
{
    IMAGEFILEINFO info = OneFrame(MakeFrame(1, 1, 8, 1, {0}), {0, 1});
    // 600 bytes need three sub-blocks, and the read must join them back.
    info.comment = QByteArray(600, 'c');
    IMAGEFILEINFO back;
    ASSERT_EQ(ReadGifBytes(WriteGifBytes(info), back), CodecError::Ok);
    EXPECT_EQ(back.comment, info.comment);
}

} // namespace
