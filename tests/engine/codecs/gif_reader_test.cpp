/*
 * Checks the GIF reader by building byte streams with GifBuilder, either from whole images or from
 * raw LZW codes packed by PackCodes, and reading them into an IMAGEFILEINFO record. ReadGifBytes
 * reads from memory. ReadGifSequential feeds the same bytes through SequentialDevice, a device
 * with no size, and several tests run both and expect equal errors and frames. BadFiles holds
 * malformed files that the error, warning, streaming and first-pixels tests all share. The last
 * tests cover SplitTransparency and the per-pixel accessors for packed rows.
 */
#include "codec_support.h"

#include "engine/codecs/borderinfo.h"
#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"

#include "engine/codecs/archive.h"

#include <QIODevice>
#include <gtest/gtest.h>

#include <cstring>
#include <sys/resource.h>
#include <tuple>

using namespace codectest;

namespace {

// Declared here so the tests above SequentialDevice can use it; its body follows that class.
int ReadGifSequential(const QByteArray& bytes, IMAGEFILEINFO& info);

// ru_maxrss is a high-water mark (kilobytes on Linux), so the difference between two readings
// grows only when the code run between them sets a new peak.
long PeakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Fills count indexes in 0..modulo-1 in an uneven order, so neighbours differ and the encoder
// makes varied strings. With modulo 4, i = 0, 1 and 3 give 0, 3 and 2 (3 * 7 + 1 = 22, and 22 % 4
// = 2).
std::vector<uint8_t> Ramp(int count, int modulo)
{
    std::vector<uint8_t> v(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        v[size_t(i)] = uint8_t((i * 7 + i / 3) % modulo);
    return v;
}

// Only frame 1 carries the control block's flags 0x09, delay 150 and transparent index 3. Frame 2
// goes back to zeros, so the reader must drop a control block once an image has taken it.
TEST(GifReader, ControlBlockAppliesToTheNextImageOnly)
{
    // Twelve values below 4 fill each 4 x 3 image from the 2-bit global palette that the header
    // declares.
    const auto pixels = Ramp(12, 4);
    const QByteArray gif = GifBuilder()
        .Header(4, 3, 2)
        .Image(0, 0, 4, 3, pixels)
        .Control(0x09, 150, 3)
        .Image(0, 0, 4, 3, pixels)
        .Image(1, 1, 4, 3, pixels)
        .Trailer().Data();
    IMAGEFILEINFO info;
    ASSERT_EQ(ReadGifBytes(gif, info), CodecError::Ok);
    ASSERT_EQ(info.frameCount, 3);
    EXPECT_EQ(info.frames[0].flags, 0);
    EXPECT_EQ(info.frames[0].delay, 0);
    EXPECT_EQ(info.frames[1].flags, 0x09);
    EXPECT_EQ(info.frames[1].delay, 150);
    EXPECT_EQ(info.frames[1].transparentIndex, 3);
    EXPECT_EQ(info.frames[2].flags, 0);
    EXPECT_EQ(info.frames[2].delay, 0);
    EXPECT_EQ(info.frames[2].left, 1);
    EXPECT_EQ(FrameIndexes(info.frames[2]), pixels);
    EXPECT_EQ(info.frames[0].resolution, 72);
}

// A plain-text block takes the control block before it, which leaves the following image with zero
// delay and zero flags.
TEST(GifReader, PlainTextTakesThePendingControlBlock)
{
    // Introducer 0x21, label 0x01, a 12-byte header sub-block, a 2-byte sub-block "hi" and the
    // terminator: 3 + 12 + 3 + 1 = 19 bytes. The length is given explicitly because the string
    // holds a zero byte.
    const QByteArray plainText("\x21\x01\x0C" "123456789012" "\x02" "hi" "\x00", 19);
    const QByteArray gif = GifBuilder().Header(2, 2, 1).Control(0x01, 40, 1).Bytes(plainText)
        .Image(0, 0, 2, 2, {0, 1, 1, 0}).Trailer().Data();
    IMAGEFILEINFO info;
    ASSERT_EQ(ReadGifBytes(gif, info), CodecError::Ok);
    EXPECT_EQ(info.frames[0].delay, 0);
    EXPECT_EQ(info.frames[0].flags, 0);
}

// GifHeaderOnly stops after the screen descriptor. The size and a global count of 1 << 3 = 8 come
// back, but no palette entries and no frames, while framesToUse is still 1.
TEST(GifReader, HeaderOnlyGivesSizeAndPaletteCount)
{
    const QByteArray gif = GifBuilder().Header(300, 200, 3).Image(0, 0, 2, 1, {1, 2}).Trailer().Data();
    IMAGEFILEINFO info;
    ASSERT_EQ(ReadGifBytes(gif, info, GifHeaderOnly), CodecError::Ok);
    EXPECT_EQ(info.kind, 5);
    EXPECT_EQ(info.width, 300);
    EXPECT_EQ(info.height, 200);
    EXPECT_EQ(info.globalCount, 8);
    EXPECT_TRUE(info.globalPalette.empty());
    EXPECT_EQ(info.frameCount, 0);
    EXPECT_EQ(info.framesToUse, 1);
}

// GifFirstFrameOnly stops after the first image, so a file without a trailer still reads as Ok
// with one frame.
TEST(GifReader, FirstFrameOnlyNeedsNoTrailer)
{
    const QByteArray gif = GifBuilder().Header(2, 1, 2).Image(0, 0, 2, 1, {1, 2}).Data();
    IMAGEFILEINFO info;
    ASSERT_EQ(ReadGifBytes(gif, info, GifFirstFrameOnly), CodecError::Ok);
    EXPECT_EQ(info.frameCount, 1);
    EXPECT_EQ(info.framesToUse, 1);
}

// The end of the file after whole frames ends the read as the trailer does;
// before any frame, or inside one, it is a read error.
TEST(GifReader, TheEndOfTheFileAfterWholeFramesKeepsThem)
{
    const std::vector<uint8_t> four{0, 1, 2, 3};
    const std::vector<uint8_t> other{3, 2, 1, 0};
    // GifBuilder(two) copies this builder, so each case appends its own tail to the same two
    // frames.
    const GifBuilder two = GifBuilder().Header(2, 2, 2).Image(0, 0, 2, 2, four).Control(0x04, 20, 0)
        .Image(0, 0, 2, 2, other);
    // The second image on its own, so that a case can append it cut short.
    const QByteArray secondImage = GifBuilder().Image(0, 0, 2, 2, other).Data();
    const struct {
        const char* what;
        QByteArray gif;
        int error;
        int frames;
    } cases[] = {
        {"one frame", GifBuilder().Header(2, 2, 2).Image(0, 0, 2, 2, four).Data(), CodecError::Ok, 1},
        {"two frames", two.Data(), CodecError::Ok, 2},
        {"a control block that no image follows", GifBuilder(two).Control(0x09, 5, 1).Data(), CodecError::Ok, 2},
        {"a comment cut short", GifBuilder(two).Bytes(QByteArray("\x21\xFE\x05hel", 6)).Data(), CodecError::Ok, 2},
        {"a comment, then one cut short", GifBuilder(two).Bytes(QByteArray("\x21\xFE\x02hi\x00", 6))
            .Bytes(QByteArray("\x21\xFE\x05hel", 6)).Data(), CodecError::Ok, 2},
        {"a stray byte", GifBuilder(two).Bytes("\x55").Data(), CodecError::Ok, 2},
        {"a second frame cut short", GifBuilder().Header(2, 2, 2).Image(0, 0, 2, 2, four)
            .Bytes(secondImage.left(secondImage.size() - 2)).Data(), CodecError::CantRead, 0},
        {"a descriptor and nothing more", GifBuilder().Header(2, 2, 2).Image(0, 0, 2, 2, four).Bytes("\x2C").Data(),
            CodecError::CantRead, 0},
        {"no image", GifBuilder().Header(2, 2, 2).Control(0x00, 5, 0).Data(), CodecError::CantRead, 0},
        {"no image and a trailer", GifBuilder().Header(2, 2, 2).Trailer().Data(), CodecError::Ok, 0},
    };
    // Each file is read twice into the same record, and both reads must give the same error. The
    // checks below see the record left by the sequential read.
    for (const auto& c : cases) {
        IMAGEFILEINFO info;
        ASSERT_EQ(ReadGifBytes(c.gif, info), c.error) << c.what;
        ASSERT_EQ(ReadGifSequential(c.gif, info), c.error) << c.what;
        ASSERT_EQ(info.frameCount, c.frames) << c.what;
        EXPECT_EQ(info.framesToUse, c.frames) << c.what;
        // Files with no whole frame, such as "no image and a trailer", have nothing more to
        // compare.
        if (c.frames == 0)
            continue;
        EXPECT_EQ(FrameIndexes(info.frames[0]), four) << c.what;
        EXPECT_EQ(info.frames[0].delay, 0) << c.what;
        if (c.frames == 2) {
            EXPECT_EQ(FrameIndexes(info.frames[1]), other) << c.what;
            EXPECT_EQ(info.frames[1].delay, 20) << c.what;
        }
        // Even the case that holds a whole "hi" comment before a cut one expects an empty comment,
        // so a cut comment takes the earlier text with it.
        EXPECT_TRUE(info.comment.isEmpty()) << c.what;
    }
}

// Each block here must be skipped by its sub-block lengths, not by scanning for 0x2C or 0x3B.
// Otherwise the bytes inside would start a frame or end the file.
TEST(GifReader, LoopBlockCommentAndForeignBlocksAreReadOrSkippedWhole)
{
    // The NETSCAPE2.0 sub-block holds 0x01 and then a little-endian count of 0, which reads back
    // as loopFlags 1 and loopCount 0.
    const QByteArray loop("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    // An XMP-like block with several sub-blocks, some holding 0x2C and 0x3B.
    const QByteArray xmp("\x21\xFF\x0BXMP DataXMP\x03\x2C\x3B\x21\x02\x3B\x2C\x00", 22);
    // An extension with the unknown label 0x77, whose one sub-block holds two 0x2C bytes.
    const QByteArray unknownLabel("\x21\x77\x02\x2C\x2C\x00", 6);
    // Two sub-blocks, "hello" and " yo", which the reader joins into one comment.
    const QByteArray comment("\x21\xFE\x05hello\x03 yo\x00", 13);
    const QByteArray gif = GifBuilder().Header(2, 2, 1).Bytes(loop).Bytes(xmp).Bytes(unknownLabel).Bytes(comment)
        .Image(0, 0, 2, 2, {1, 0, 0, 1}).Trailer().Data();
    IMAGEFILEINFO info;
    ASSERT_EQ(ReadGifBytes(gif, info), CodecError::Ok);
    EXPECT_EQ(info.loopFlags, 1);
    EXPECT_EQ(info.loopCount, 0);
    EXPECT_EQ(info.comment, QByteArray("hello yo"));
    ASSERT_EQ(info.frameCount, 1);
    EXPECT_EQ(FrameIndexes(info.frames[0]), (std::vector<uint8_t>{1, 0, 0, 1}));
}

// The comment is the image's name, which the editor alone keeps: the reads
// of the first frame (previews, palettes) pass over it and read the rest as
// a whole read does, also where a comment is cut short.
TEST(GifReader, TheFirstFrameReadsPassOverTheComment)
{
    // A comment "hello" before a 2 x 2 image, with no trailer.
    const GifBuilder one = GifBuilder().Header(2, 2, 2).Bytes(QByteArray("\x21\xFE\x05hello\x00", 9))
        .Image(0, 0, 2, 2, {0, 1, 2, 3});
    // The second file adds a comment cut short after the image, and the whole read drops the
    // comment entirely.
    for (const QByteArray& gif : {one.Data(), GifBuilder(one).Bytes(QByteArray("\x21\xFE\x05hel", 6)).Data()}) {
        IMAGEFILEINFO whole;
        ASSERT_EQ(ReadGifBytes(gif, whole), CodecError::Ok);
        EXPECT_EQ(whole.comment, gif == one.Data() ? QByteArray("hello") : QByteArray());
        // Both first-frame modes leave the comment empty, yet decode the same pixels as the whole
        // read.
        for (const int flags : {GifFirstFrameOnly, GifFirstPixelsOnly}) {
            IMAGEFILEINFO first;
            ASSERT_EQ(ReadGifBytes(gif, first, flags), CodecError::Ok) << flags;
            EXPECT_TRUE(first.comment.isEmpty()) << flags;
            ASSERT_EQ(first.frameCount, 1) << flags;
            EXPECT_EQ(FrameIndexes(first.frames[0]), FrameIndexes(whole.frames[0])) << flags;
        }
    }
}

// The comment is the image's name: however long, it comes back whole.
TEST(GifReader, ALongCommentIsKeptWhole)
{
    // 70000 characters, more than a 16-bit length can count.
    QByteArray text;
    for (int i = 0; i < 70000; ++i)
        text += char('a' + i % 26);
    QByteArray blocks("\x21\xFE", 2);
    // Split into 255-byte sub-blocks: 274 full ones and a last one of 130 (274 * 255 = 69870).
    for (qsizetype at = 0; at < text.size(); at += 255) {
        const QByteArray block = text.mid(at, 255);
        blocks += char(block.size()) + block;
    }
    // The zero-length sub-block ends the comment.
    blocks += '\0';
    IMAGEFILEINFO info;
    ASSERT_EQ(ReadGifBytes(GifBuilder().Header(2, 2, 2).Bytes(blocks).Image(0, 0, 2, 2, {0, 1, 2, 3}).Trailer().Data(),
                           info),
              CodecError::Ok);
    EXPECT_EQ(info.comment, text);
}

// An application block whose block-size byte is 0 has an empty identifier,
// then data sub-blocks, as giflib reads it too: an image hidden in those
// sub-blocks is no frame.
TEST(GifReader, ApplicationBlockOfSizeZeroIsFollowedByItsSubBlocks)
{
    // A whole image block, hidden inside one sub-block. Its size must stay below 256 to fit in a
    // single length byte.
    const QByteArray hidden = GifBuilder().Image(0, 0, 2, 2, {3, 2, 1, 0}).Data();
    // Label 0xFF with block size 0, then one sub-block holding the hidden image, then the
    // terminator.
    const QByteArray gif = GifBuilder().Header(2, 2, 2)
        .Bytes(QByteArray("\x21\xFF\x00", 3) + char(hidden.size()) + hidden + '\0')
        .Image(0, 0, 2, 2, {0, 1, 2, 3}).Trailer().Data();
    IMAGEFILEINFO info;
    ASSERT_EQ(ReadGifBytes(gif, info), CodecError::Ok);
    ASSERT_EQ(info.frameCount, 1);
    EXPECT_EQ(FrameIndexes(info.frames[0]), (std::vector<uint8_t>{0, 1, 2, 3}));
    // giflib also finds a single frame, the visible one.
    GifFile giflib;
    ASSERT_TRUE(DecodeWithGiflib(gif, giflib));
    ASSERT_EQ(giflib.frames.size(), 1u);
    EXPECT_EQ(giflib.frames[0].indexes, (std::vector<uint8_t>{0, 1, 2, 3}));
}

// 0x00, 0x55 and 0xFE sit where a block introducer belongs. 0xFE with no 0x21 before it starts no
// comment, and the reader skips all of these bytes.
TEST(GifReader, StrayBytesBetweenBlocksArePassedOver)
{
    const std::vector<uint8_t> four{0, 1, 2, 3};
    const QByteArray gif = GifBuilder().Header(2, 2, 2).Bytes(QByteArray("\x00\x55", 2)).Image(0, 0, 2, 2, four)
        .Bytes(QByteArray("\x00\x00\xFE", 3)).Image(0, 0, 2, 2, four).Bytes("\x55").Trailer().Data();
    IMAGEFILEINFO info;
    ASSERT_EQ(ReadGifBytes(gif, info), CodecError::Ok);
    ASSERT_EQ(info.frameCount, 2);
    // Pixel (1, 1) is the last of the four, index 3, in both frames.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(GetFramePixel(info.frames[size_t(i)], 1, 1), 3u);

}

// A GIF87a file reports digit 7 only when it holds an extension. Without one, and in a GIF89a
// file, the digit is 0.
TEST(GifReader, VersionDigitMarksExtensionsInOlderFiles)
{
    struct Case {
        const char* version;
        bool extension;
        int digit;
    };
    for (const Case c : {Case{"GIF87a", true, 7}, Case{"GIF87a", false, 0}, Case{"GIF89a", true, 0}}) {
        GifBuilder builder;
        builder.Header(1, 1, 1, c.version);
        if (c.extension)
            builder.Control(0, 1, 0);
        IMAGEFILEINFO info;
        ASSERT_EQ(ReadGifBytes(builder.Image(0, 0, 1, 1, {1}).Trailer().Data(), info), CodecError::Ok);
        EXPECT_EQ(info.versionDigit, c.digit) << c.version << c.extension;
    }
}

// Heights 1 to 17 cover every arrangement of the four interlace passes (rows 0, 8, ...; 4, 12,
// ...; 2, 6, ...; 1, 3, ...), up to two full 8-row groups and one row more.
TEST(GifReader, InterlacedRowsComeOutInPictureOrderAtEveryHeight)
{
    for (int height = 1; height <= 17; ++height) {
        std::vector<uint8_t> pixels;
        // Each row holds y and 31 - y, so any row put in the wrong place changes the result.
        // Values up to 31 need the 5-bit palette.
        for (int y = 0; y < height; ++y) {
            pixels.push_back(uint8_t(y));
            pixels.push_back(uint8_t(31 - y));
        }
        const QByteArray gif = GifBuilder().Header(2, height, 5).Image(0, 0, 2, height, pixels, 5, 0, true)
            .Trailer().Data();
        IMAGEFILEINFO info;
        ASSERT_EQ(ReadGifBytes(gif, info), CodecError::Ok) << height;
        EXPECT_EQ(FrameIndexes(info.frames[0]), pixels) << height;
    }
}

// The header gives no global palette, so each frame carries a local one of c.bits. bitCount is the
// storage depth the reader picks: 1, 4 or 8.
TEST(GifReader, LocalPaletteAndDepths)
{
    struct Case {
        int bits;
        int bitCount;
    };
    for (const Case c : {Case{1, 1}, Case{2, 4}, Case{3, 4}, Case{4, 4}, Case{5, 8}, Case{8, 8}}) {
        // Nine columns do not fill whole bytes at 1 or 4 bits, so row padding is exercised.
        const int width = 9;
        const auto pixels = Ramp(width * 3, 1 << c.bits);
        const QByteArray gif = GifBuilder().Header(9, 3, 0)
            .Image(0, 0, width, 3, pixels, std::max(2, c.bits), c.bits).Trailer().Data();
        IMAGEFILEINFO info;
        ASSERT_EQ(ReadGifBytes(gif, info), CodecError::Ok) << c.bits;
        const FRAMEINFO& frame = info.frames[0];
        EXPECT_EQ(frame.colorBits, c.bits);
        EXPECT_EQ(frame.BitCount(), c.bitCount);
        EXPECT_EQ(frame.paletteCount, 1 << c.bits);
        EXPECT_EQ(frame.stride, int(FrameStride(width, c.bitCount)));
        EXPECT_EQ(FrameIndexes(frame), pixels);
    }
}

// Codes that each add one entry, index 1 repeated: after the first, every
// code names the entry just made, so the table fills to 4095, and then the
// longest string (4091 pixels) comes `repeats` times. The pixels go to
// expected when given; returns their count.
int64_t DenseCodes(int repeats, std::vector<Code>& codes, std::vector<uint8_t>* expected)
{
    // Code size 2 gives clear 4, end 5 and first free entry 6, with 3-bit codes. The clear code
    // and then root 1 open the data.
    codes = {{4, 3}, {1, 3}};
    int64_t pixels = 1;
    int nextFree = 6;
    int width = 3;
    int previousLength = 1;
    // After the table fills, nextFree keeps counting only as a loop counter, so exactly `repeats`
    // codes of 4095 follow.
    while (nextFree < 4096 + repeats) {
        const bool full = nextFree >= 4096;
        const int code = full ? 4095 : nextFree;
        codes.push_back({code, width});
        // Before the table fills, each code is one pixel longer than the last: codes 1, 6, 7 give
        // 1 + 2 + 3 = 6 pixels. Entry k holds k - 4 pixels, so 4095 holds 4091.
        const int length = full ? 4095 - 6 + 2 : previousLength + 1;
        pixels += length;
        previousLength = length;
        ++nextFree;
        // Codes widen once nextFree reaches 1 << width, but never past 12 bits.
        if (!full && nextFree == (1 << width) && width < 12)
            ++width;
    }
    // The end code, written at the full 12 bits.
    codes.push_back({5, 12});
    if (expected)
        expected->assign(size_t(pixels), uint8_t(1));
    return pixels;
}

// With no clear code after the table fills, the decoder must keep reading 12-bit codes and reuse
// entry 4095.
TEST(GifReader, FullTableWithoutClearKeepsDecodingAtTwelveBits)
{
    std::vector<Code> codes;
    std::vector<uint8_t> expected;
    DenseCodes(40, codes, &expected);
    const int columns = 4096;
    // The 8,533,826 pixels fill 2083 rows of 4096. The 1858 left over pass the last row and are
    // dropped, so expected is cut to the same length.
    const int rows = int(expected.size() / columns);
    expected.resize(size_t(columns) * size_t(rows));
    const QByteArray gif = GifBuilder().Header(columns, rows, 2).RawImage(columns, rows, 0, 2, PackCodes(codes)).Trailer().Data();
    IMAGEFILEINFO info;
    ASSERT_EQ(ReadGifBytes(gif, info), CodecError::Ok);
    EXPECT_EQ(FrameIndexes(info.frames[0]), expected);
}

// The frame's own data bounds its size before anything is allocated: the
// densest data there is still reads; a frame far larger than its data is a
// cut frame, whatever follows it in the file.
TEST(GifReader, AFrameIsBoundByItsOwnData)
{
    std::vector<Code> codes;
    const int64_t pixels = DenseCodes(6000, codes, nullptr);
    const int columns = 4091;     // the longest string: whole rows
    // 1 + (2 + ... + 4091) = 8,370,186 = 2046 * 4091, and each repeat adds one row, so 6000
    // repeats give 8046 whole rows.
    ASSERT_EQ(pixels % columns, 0);
    const QByteArray dense = PackCodes(codes);
    const int rows = int(pixels / columns);
    IMAGEFILEINFO info;
    ASSERT_EQ(ReadGifBytes(GifBuilder().Header(columns, rows, 2).RawImage(columns, rows, 0, 2, dense).Trailer().Data(), info),
              CodecError::Ok);
    // Over 2200 pixels per data byte, the densest ratio that the bound must still allow.
    EXPECT_GT(pixels / dense.size(), 2200);
    EXPECT_EQ(FrameIndexes(info.frames[0]), std::vector<uint8_t>(size_t(pixels), 1));

    // Clear, one root, end: one pixel of data for a 30000 x 30000 frame.
    const QByteArray few = PackCodes({{4, 3}, {1, 3}, {5, 3}});
    // 400000 trailer bytes after the file, which must not count as data of the frame.
    const QByteArray tail(400000, char(0x3B));
    const QByteArray second = GifBuilder().Image(0, 0, 2, 2, {0, 1, 2, 3}).Data();
    QByteArray padding;
    // 1400 full sub-blocks, 357,000 bytes of comment after the frame.
    for (int i = 0; i < 1400; ++i)
        padding += char(255) + QByteArray(255, '\x21');
    // The last file asks for one row more than the densest data can fill, so even that ratio is
    // refused.
    const std::pair<const char*, QByteArray> files[] = {
        {"alone", GifBuilder().Header(2, 2, 2).RawImage(30000, 30000, 0, 2, few).Trailer().Data()},
        {"bytes after the trailer", GifBuilder().Header(2, 2, 2).RawImage(30000, 30000, 0, 2, few).Trailer().Bytes(tail).Data()},
        {"a large comment after it", GifBuilder().Header(2, 2, 2).RawImage(30000, 30000, 0, 2, few)
            .Bytes("\x21\xFE" + padding + '\0').Bytes(second).Trailer().Data()},
        {"the densest data, one short", GifBuilder().Header(2, 2, 2).RawImage(columns, rows + 1, 0, 2, dense).Trailer().Bytes(tail).Data()},
    };
    for (const auto& [what, gif] : files) {
        // Taken before each pair of reads; the peak may grow by less than 64 MB after them.
        const long peak = PeakResidentKb();
        EXPECT_EQ(ReadGifBytes(gif, info), CodecError::CantRead) << what;
        EXPECT_EQ(ReadGifSequential(gif, info), CodecError::CantRead) << what;
        // Refused before the frame was allocated: 30000 x 30000 would be 900 MB.
        EXPECT_LT(PeakResidentKb() - peak, 64 * 1024) << what;
    }
}

// A malformed file and the error it must give.
struct BadCase {
    const char* name;
    QByteArray gif;
    int error;
};

// Each case breaks one rule of an otherwise good 2 x 2 file, so the streaming test can cut each
// one at every length cheaply.
std::vector<BadCase> BadFiles()
{
    const std::vector<uint8_t> four{0, 1, 2, 3};
    const QByteArray good = GifBuilder().Header(2, 2, 2).Image(0, 0, 2, 2, four).Trailer().Data();
    std::vector<BadCase> cases;
    // Only the signature differs; the rest of a good file is kept.
    cases.push_back({"not a gif", QByteArray("JIF89a") + good.mid(6), CodecError::NotGif});
    // Code sizes 1, 9 and 12 lie outside what the reader accepts, whatever data follows.
    cases.push_back({"code size 1", GifBuilder().Header(2, 2, 1).RawImage(2, 2, 0, 1, PackCodes({{2, 2}, {0, 2}, {1, 2}, {1, 2}, {0, 2}, {3, 2}})).Trailer().Data(), CodecError::GifDecode});
    cases.push_back({"code size 9", GifBuilder().Header(2, 2, 2).RawImage(2, 2, 0, 9, PackCodes({{512, 10}, {0, 10}, {1, 10}, {2, 10}, {3, 10}, {513, 10}})).Trailer().Data(), CodecError::GifDecode});
    cases.push_back({"code size 12", GifBuilder().Header(2, 2, 2).RawImage(2, 2, 0, 12, PackCodes({{0, 8}})).Trailer().Data(), CodecError::GifDecode});
    // Code 6 straight after a clear names an entry that has not been made yet.
    cases.push_back({"undefined code after clear", GifBuilder().Header(2, 2, 2).RawImage(2, 2, 0, 2, PackCodes({{4, 3}, {6, 3}, {1, 3}, {5, 3}})).Trailer().Data(), CodecError::GifDecode});
    // After root 1 the next free entry is 6, so 7 lies past the table.
    cases.push_back({"code beyond the table", GifBuilder().Header(2, 2, 2).RawImage(2, 2, 0, 2, PackCodes({{4, 3}, {1, 3}, {7, 3}, {5, 3}})).Trailer().Data(), CodecError::GifDecode});
    // A 1-bit palette holds indexes 0 and 1 only.
    cases.push_back({"index past the palette", GifBuilder().Header(2, 2, 1).Image(0, 0, 2, 2, four).Trailer().Data(), CodecError::GifDecode});
    // 40 exceeds the 32 entries of a 5-bit palette.
    cases.push_back({"index past a 5-bit palette", GifBuilder().Header(2, 2, 5).Image(0, 0, 2, 2, {1, 2, 40, 3}, 6).Trailer().Data(), CodecError::GifDecode});
    // After the last pixel the codes still run up to the end code.
    cases.push_back({"undefined code after the last pixel", GifBuilder().Header(2, 2, 2).RawImage(2, 2, 0, 2, PackCodes({{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4}, {4, 4}, {6, 3}, {5, 3}})).Trailer().Data(), CodecError::GifDecode});
    // A code the table holds there does not end the checks: the next code
    // is still read, and one not yet defined refuses the file.
    cases.push_back({"a root, then an undefined code after the last pixel", GifBuilder().Header(2, 2, 2).RawImage(2, 2, 0, 2, PackCodes({{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4}, {0, 4}, {11, 4}, {5, 4}})).Trailer().Data(), CodecError::GifDecode});
    // After codes 0, 1, 2, 3, entries 6, 7 and 8 exist and 9 is next. Code 8 is defined, but code
    // 11 is not.
    cases.push_back({"a string, then an undefined code after the last pixel", GifBuilder().Header(2, 2, 2).RawImage(2, 2, 0, 2, PackCodes({{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4}, {8, 4}, {11, 4}, {5, 4}})).Trailer().Data(), CodecError::GifDecode});
    // 12 lies past 9, the next free entry.
    cases.push_back({"code beyond the table after the last pixel", GifBuilder().Header(2, 2, 2).RawImage(2, 2, 0, 2, PackCodes({{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4}, {12, 4}, {5, 4}})).Trailer().Data(), CodecError::GifDecode});
    // Three pixels for a four-pixel frame give a read error, not a decoding error.
    cases.push_back({"too few pixels", GifBuilder().Header(2, 2, 2).RawImage(2, 2, 0, 2, PackCodes({{4, 3}, {1, 3}, {2, 3}, {5, 3}})).Trailer().Data(), CodecError::CantRead});
    cases.push_back({"zero width", GifBuilder().Header(2, 2, 2).RawImage(0, 2, 0, 2, PackCodes({{4, 3}, {5, 3}})).Trailer().Data(), CodecError::CantRead});
    // 65535 x 65535 pixels from three codes gives CantRead, not NoMemory.
    cases.push_back({"huge frame from a few bytes", GifBuilder().Header(2, 2, 2).RawImage(65535, 65535, 0, 2, PackCodes({{4, 3}, {1, 3}, {5, 3}})).Trailer().Data(), CodecError::CantRead});
    return cases;
}

// Pixels after the last row are dropped while their codes still build the
// table, interlaced or not; their indexes are in no frame.
TEST(GifReader, CodesAfterTheLastPixelAreReadAndTheirPixelsDropped)
{
    // Codes 0, 1, 2, 3 give the four pixels. The codes after them still make entries, but their
    // pixels fall past the frame.
    const std::vector<uint8_t> rampIndexes{0, 1, 2, 3};
    const auto ramp = [](std::vector<Code> more) {
        std::vector<Code> codes{{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4}};
        codes.insert(codes.end(), more.begin(), more.end());
        return PackCodes(codes);
    };
    const struct {
        const char* what;
        int globalBits;
        // The image descriptor's flag byte; 0x40 is its interlace bit.
        int packed;
        QByteArray data;
        std::vector<uint8_t> indexes;
    } cases[] = {
        {"the end code at once", 2, 0, ramp({{5, 4}}), rampIndexes},
        {"strings of the table, then the end code", 2, 0, ramp({{0, 4}, {8, 4}, {9, 4}, {5, 4}}), rampIndexes},
        {"a clear code and roots, then the end of the data", 2, 0, ramp({{4, 4}, {3, 3}, {1, 3}}), rampIndexes},
        {"interlaced", 2, 0x40, ramp({{6, 4}, {5, 4}}), rampIndexes},
        {"an index past the palette", 1, 0, PackCodes({{4, 3}, {0, 3}, {1, 3}, {1, 3}, {0, 4}, {3, 4}, {5, 4}}),
         {0, 1, 1, 0}},
    };
    // In the third case no end code follows the clear and the roots. In the last case, index 3
    // past the 1-bit palette lies among the dropped pixels, and the file still reads as Ok.
    for (const auto& c : cases) {
        const QByteArray gif = GifBuilder().Header(2, 2, c.globalBits).RawImage(2, 2, c.packed, 2, c.data).Trailer().Data();
        IMAGEFILEINFO info;
        ASSERT_EQ(ReadGifBytes(gif, info), CodecError::Ok) << c.what;
        ASSERT_EQ(info.frameCount, 1) << c.what;
        EXPECT_EQ(FrameIndexes(info.frames[0]), c.indexes) << c.what;
    }
}

// Whatever the error, no frame may be left in the record.
TEST(GifReader, MalformedFilesGiveTheirErrorAndAnEmptyRecord)
{
    for (const BadCase& c : BadFiles()) {
        IMAGEFILEINFO info;
        EXPECT_EQ(ReadGifBytes(c.gif, info), c.error) << c.name;
        EXPECT_TRUE(info.frames.empty()) << c.name;
        EXPECT_EQ(info.frameCount, 0) << c.name;
    }
}

TEST(GifReader, DecodingErrorsGoToTheWarningOutput)
{
    for (const BadCase& c : BadFiles()) {
        IMAGEFILEINFO info;
        const QStringList warnings = CaptureWarnings([&] { ReadGifBytes(c.gif, info); });
        // Only GifDecode errors print, and exactly one line each.
        const QStringList expected = c.error == CodecError::GifDecode ? QStringList{"Gif decoding error"} : QStringList{};
        EXPECT_EQ(warnings, expected) << c.name;
    }
}

// A cut gives either an error and no frame, or the whole frames before it:
// only the first frame's end and the missing trailer are whole cuts.
TEST(GifReader, EveryCutInsideAFrameIsAnError)
{
    // A 40 x 9 image of 4-bit indexes, then a 9 x 3 interlaced image with a local 2-bit palette.
    const auto pixels = Ramp(40 * 9, 16);
    const GifBuilder first = GifBuilder().Header(40, 9, 4).Control(0x01, 7, 3).Image(0, 0, 40, 9, pixels, 4);
    const QByteArray gif = GifBuilder(first).Image(3, 2, 9, 3, Ramp(27, 4), 2, 2, true).Trailer().Data();
    IMAGEFILEINFO info;
    ASSERT_EQ(ReadGifBytes(gif, info), CodecError::Ok);
    // Every shorter length; the full file is checked above.
    for (qsizetype length = 0; length < gif.size(); ++length) {
        const int error = ReadGifBytes(gif.left(length), info);
        // Cut just after the first image's terminator, the first frame stands alone.
        if (length == first.Data().size()) {
            EXPECT_EQ(error, CodecError::Ok);
            ASSERT_EQ(info.frameCount, 1);
            EXPECT_EQ(FrameIndexes(info.frames[0]), pixels);
        } else if (length == gif.size() - 1) {
            EXPECT_EQ(error, CodecError::Ok);
            EXPECT_EQ(info.frameCount, 2);
        } else {
            EXPECT_NE(error, CodecError::Ok) << length;
            EXPECT_TRUE(info.frames.empty()) << length;
        }
    }
}

// A device that cannot tell its size, like a pipe: the reader gathers each
// image's data before decoding it instead of decoding as it reads.
class SequentialDevice : public QIODevice {
public:
    // Opens itself read-only, so callers can read at once.
    explicit SequentialDevice(const QByteArray& bytes) : m_bytes(bytes) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    // Copies what remains, up to max. At the end it returns 0, which QIODevice takes as no more
    // data.
    qint64 readData(char* data, qint64 max) override
    {
        const qint64 n = std::min<qint64>(max, m_bytes.size() - m_pos);
        std::memcpy(data, m_bytes.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    // Every write fails.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_pos = 0;
};

// Wraps the bytes in the sequential device, so ReadGif must gather each image's data as it
// arrives.
int ReadGifSequential(const QByteArray& bytes, IMAGEFILEINFO& info)
{
    SequentialDevice device(bytes);
    CArchive archive(&device);
    return ReadGif(archive, info, nullptr, 0);
}

// An ASSERT here returns from this helper only, so a frame-count mismatch skips the per-frame
// checks.
void ExpectSameFrames(const IMAGEFILEINFO& a, const IMAGEFILEINFO& b, const std::string& what)
{
    ASSERT_EQ(a.frames.size(), b.frames.size()) << what;
    for (size_t f = 0; f < a.frames.size(); ++f) {
        EXPECT_EQ(a.frames[f].pixels, b.frames[f].pixels) << what << " frame " << f;
        EXPECT_EQ(a.frames[f].BitCount(), b.frames[f].BitCount()) << what << " frame " << f;
        EXPECT_EQ(a.frames[f].palette, b.frames[f].palette) << what << " frame " << f;
    }
}

TEST(GifReader, StreamedAndGatheredDataGiveTheSameRecordsAndErrors)
{
    std::vector<std::pair<std::string, QByteArray>> files;
    files.push_back({"two frames", GifBuilder().Header(40, 9, 4).Control(0x01, 7, 3)
        .Image(0, 0, 40, 9, Ramp(40 * 9, 16), 4).Image(3, 2, 9, 3, Ramp(27, 4), 2, 2, true).Trailer().Data()});
    files.push_back({"wide 8-bit", GifBuilder().Header(333, 7, 8).Image(0, 0, 333, 7, Ramp(333 * 7, 256), 8)
        .Trailer().Data()});
    files.push_back({"1-bit interlaced", GifBuilder().Header(13, 11, 1).Image(0, 0, 13, 11, Ramp(13 * 11, 2), 2, 0, true)
        .Trailer().Data()});
    // The malformed files join in, so the two paths must also give the same errors.
    for (const BadCase& c : BadFiles())
        files.push_back({c.name, c.gif});
    // Every length from 0 up to the whole file, so each cut point is compared.
    for (const auto& [name, gif] : files)
        for (qsizetype length = 0; length <= gif.size(); ++length) {
            IMAGEFILEINFO streamed, gathered;
            const QByteArray bytes = gif.left(length);
            const std::string what = name + " cut at " + std::to_string(length);
            int a = 0, b = 0;
            // Warnings are captured so the bad files do not fill the output.
            CaptureWarnings([&] {
                a = ReadGifBytes(bytes, streamed);
                b = ReadGifSequential(bytes, gathered);
            });
            ASSERT_EQ(a, b) << what;
            ExpectSameFrames(streamed, gathered, what);
        }
}

// Errors rank as if every data block were read before decoding: a cut file
// is a read error whatever its codes or size say.
TEST(GifReader, ACutFileRanksBeforeBadCodesAndLimits)
{
    // Code 6 straight after a clear: a decoding error in a whole file.
    const QByteArray badCode = GifBuilder().Header(2, 2, 2)
        .RawImage(2, 2, 0, 2, PackCodes({{4, 3}, {6, 3}, {1, 3}, {5, 3}})).Trailer().Data();
    IMAGEFILEINFO info;
    EXPECT_EQ(ReadGifBytes(badCode, info), CodecError::GifDecode);
    // Without its terminator and trailer the data runs to the end of the file.
    EXPECT_EQ(ReadGifBytes(badCode.left(badCode.size() - 2), info), CodecError::CantRead);

    // Enough data to fill 65535 x 65535 pixels, which is past the decoded-bytes limit.
    QByteArray blocks;
    for (int i = 0; i < 6200; ++i)
        blocks += char(255) + QByteArray(255, '\0');
    blocks += char(0);
    const QByteArray huge = GifBuilder().Header(2, 2, 8).RawImage(65535, 65535, 0, 8, blocks).Trailer().Data();
    // Both paths give NoMemory for the whole file, and CantRead once its last 100 bytes are cut.
    EXPECT_EQ(ReadGifBytes(huge, info), CodecError::NoMemory);
    EXPECT_EQ(ReadGifSequential(huge, info), CodecError::NoMemory);
    EXPECT_EQ(ReadGifBytes(huge.left(huge.size() - 100), info), CodecError::CantRead);
    EXPECT_EQ(ReadGifSequential(huge.left(huge.size() - 100), info), CodecError::CantRead);
}

// The browser's reading: every frame is read and checked as a whole read
// does, so each file gives the same result and the same frame records, but
// only the first frame keeps its pixels.
TEST(GifReader, FirstPixelsOnlyChecksEveryFrameAsAWholeReadDoes)
{
    const std::vector<uint8_t> four{0, 1, 2, 3};
    const QByteArray badCode = PackCodes({{4, 3}, {6, 3}, {1, 3}, {5, 3}});
    const QByteArray fewCodes = PackCodes({{4, 3}, {1, 3}, {2, 3}, {5, 3}});
    // Three frames under two control blocks: a 4-bit image, an interlaced image with a 2-bit local
    // palette, and a 1-bit local one.
    const QByteArray animation = GifBuilder().Header(40, 9, 4).Control(0x01, 7, 3)
        .Image(0, 0, 40, 9, Ramp(40 * 9, 16), 4).Image(3, 2, 9, 3, Ramp(27, 4), 2, 2, true)
        .Control(0x04, 9, 0).Image(1, 1, 5, 5, Ramp(25, 2), 2, 1).Trailer().Data();
    std::vector<std::pair<std::string, QByteArray>> files{
        {"animation", animation},
        {"bad code in frame 2", GifBuilder().Header(2, 2, 2).Image(0, 0, 2, 2, four).RawImage(2, 2, 0, 2, badCode).Trailer().Data()},
        {"index past the palette in frame 3", GifBuilder().Header(2, 2, 1).Image(0, 0, 2, 2, {0, 1, 1, 0})
            .Image(0, 0, 2, 2, {1, 1, 1, 1}).Image(0, 0, 2, 2, four).Trailer().Data()},
        {"too few pixels in the last frame", GifBuilder().Header(2, 2, 2).Image(0, 0, 2, 2, four).RawImage(2, 2, 0, 2, fewCodes).Trailer().Data()},
        {"huge frame from a few bytes after a good one", GifBuilder().Header(2, 2, 2).Image(0, 0, 2, 2, four)
            .RawImage(30000, 30000, 0, 2, PackCodes({{4, 3}, {1, 3}, {5, 3}})).Trailer().Data()},
    };
    for (const BadCase& c : BadFiles())
        files.push_back({c.name, c.gif});
    // Every cut of the animation is compared too.
    for (qsizetype n = 0; n < animation.size(); ++n)
        files.push_back({"animation cut at " + std::to_string(n), animation.left(n)});
    for (const auto& [what, gif] : files) {
        IMAGEFILEINFO whole, first;
        int a = 0, b = 0;
        CaptureWarnings([&] {
            a = ReadGifBytes(gif, whole);
            b = ReadGifBytes(gif, first, GifFirstPixelsOnly);
        });
        ASSERT_EQ(a, b) << what;
        ASSERT_EQ(whole.frameCount, first.frameCount) << what;
        ASSERT_EQ(whole.frames.size(), first.frames.size()) << what;
        for (size_t f = 0; f < whole.frames.size(); ++f) {
            const FRAMEINFO& w = whole.frames[f];
            const FRAMEINFO& o = first.frames[f];
            // Every field of the record except the pixels must match for all frames.
            EXPECT_EQ(std::tie(w.left, w.top, w.flags, w.delay, w.transparentIndex, w.colorBits, w.stride, w.byteCount),
                      std::tie(o.left, o.top, o.flags, o.delay, o.transparentIndex, o.colorBits, o.stride, o.byteCount))
                << what << " frame " << f;
            EXPECT_EQ(std::tie(w.header.width, w.header.height, w.palette), std::tie(o.header.width, o.header.height, o.palette))
                << what << " frame " << f;
            if (f == 0)
                EXPECT_EQ(w.pixels, o.pixels) << what;
            else
                EXPECT_TRUE(o.pixels.empty()) << what << " frame " << f;
        }
    }
}

// kMaxGifFrames + 1 one-pixel images, one past the limit, give NoMemory.
TEST(GifReader, TooManyFramesAreRefused)
{
    GifBuilder builder;
    builder.Header(1, 1, 1);
    for (int i = 0; i <= kMaxGifFrames; ++i)
        builder.Image(0, 0, 1, 1, {1});
    IMAGEFILEINFO info;
    EXPECT_EQ(ReadGifBytes(builder.Trailer().Data(), info), CodecError::NoMemory);
}

// Frame 0's transparent index 2 appears in its pixels. The second image's index 3 appears nowhere,
// and the third image has no control block.
TEST(GifReader, SplitTransparencyAddsMasksOnlyWhereTheIndexIsUsed)
{
    const QByteArray gif = GifBuilder().Header(3, 2, 2)
        .Control(0x01, 0, 2).Image(0, 0, 3, 2, {0, 2, 1, 2, 3, 0})
        .Control(0x01, 0, 3).Image(0, 0, 3, 2, {0, 1, 1, 2, 2, 0})
        .Image(0, 0, 3, 2, {0, 1, 1, 2, 2, 0})
        .Trailer().Data();
    IMAGEFILEINFO info;
    ASSERT_EQ(ReadGifBytes(gif, info), CodecError::Ok);
    // One mask frame is added after frame 0, which makes 4 frames.
    EXPECT_EQ(SplitTransparency(info), 4);
    ASSERT_EQ(info.frameCount, 4);
    // The frame that got a mask keeps 0x01 and gains 0x80.
    EXPECT_EQ(info.frames[0].flags & 0x81, 0x81);
    EXPECT_EQ(info.frames[1].BitCount(), 1);
    // The mask is 1-bit: 0 where frame 0 held the transparent index 2, and 1 elsewhere.
    EXPECT_EQ(FrameIndexes(info.frames[1]), (std::vector<uint8_t>{1, 0, 1, 0, 1, 1}));
    // The second image uses index 3 nowhere, so its transparent bit is cleared.
    EXPECT_EQ(info.frames[2].flags & 0x81, 0);
    EXPECT_EQ(info.frames[3].flags & 0x81, 0);
}

TEST(GifReader, FramePixelAccessByBitCount)
{
    // Depths 1, 2, 4 and 8, with 11 columns so that rows end inside a byte.
    for (int bits : {1, 2, 4, 8}) {
        FRAMEINFO frame;
        frame.header.width = 11;
        frame.header.height = 3;
        frame.header.bitCount = uint16_t(bits);
        frame.stride = int(FrameStride(11, bits));
        // A nonzero fill, so each set must clear the bits already there.
        frame.pixels.assign(size_t(frame.stride) * 3, 0xAA);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 11; ++x)
                SetFramePixel(frame, x, y, uint32_t(x + y) & ((1u << bits) - 1));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 11; ++x)
                EXPECT_EQ(GetFramePixel(frame, x, y), uint32_t(x + y) & ((1u << bits) - 1)) << bits;
        // Set is called just outside the row at both ends; Get at x = 11 gives 0.
        SetFramePixel(frame, 11, 0, 1);
        SetFramePixel(frame, -1, 0, 1);
        EXPECT_EQ(GetFramePixel(frame, 11, 0), 0u);
    }
}

} // namespace
