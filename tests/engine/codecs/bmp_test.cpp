/*
 * Tests the BMP reader through ReadBmp over an in-memory archive and through LoadBmp on a path.
 * BmpLayout and MakeBmp build a file from fields, so each test sets only what it varies: depth,
 * palette size, header size, row order, run-length compression, resolution, and broken offsets or
 * sizes. Results come back as IMAGEFILEINFO frames and are checked through their palette bytes,
 * paletteCount, resolution and GetFramePixel.
 */
#include "codec_support.h"

#include "engine/codecs/archive.h"
#include "engine/codecs/bmp.h"
#include "engine/codecs/codecerrors.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace codectest;

namespace {

// QBuffer needs a non-const QByteArray, so a copy is read. Flags of 0 read the whole image.
int Read(const QByteArray& bytes, IMAGEFILEINFO& info, int flags = 0)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(&buffer);
    return ReadBmp(archive, info, flags);
}

uint32_t Pixel(const FRAMEINFO& frame, int x, int y) { return GetFramePixel(frame, x, y); }

// A 4-bit image with 6 palette entries still yields 16 of them. The palette is four bytes an
// entry, so 4 * 5 + 2 is byte 2 of entry 5, and entries 6 to 15 (bytes 24 to 63) are zero. Each
// 0x12 data byte holds pixel 1 in its high nibble and pixel 2 in its low nibble.
TEST(BmpReader, FourBitWithSixColoursLeavesTheRestBlack)
{
    BmpLayout s;
    s.bits = 4;
    s.paletteEntries = 6;
    s.data = QByteArray(8, 0x12);
    IMAGEFILEINFO info;
    ASSERT_EQ(Read(MakeBmp(s), info), CodecError::Ok);
    const FRAMEINFO& frame = info.frames[0];
    ASSERT_EQ(frame.paletteCount, 16);
    EXPECT_EQ(frame.palette[4 * 5 + 2], 15);
    EXPECT_EQ(frame.palette[4 * 5 + 3], 0);
    for (int i = 6 * 4; i < 64; ++i)
        EXPECT_EQ(frame.palette[size_t(i)], 0) << i;
    EXPECT_EQ(Pixel(frame, 0, 0), 1u);
    EXPECT_EQ(Pixel(frame, 1, 0), 2u);
    EXPECT_EQ(frame.resolution, 72);
    EXPECT_EQ(info.kind, 2);
}

// pelsPerMeter 0 falls back to 72, and a 24-bit image carries no palette.
TEST(BmpReader, DepthResolutionAndHeaders)
{
    BmpLayout s;
    s.bits = 24;
    s.width = 2;
    s.pelsPerMeter = 0;
    s.data = QByteArray(16, 7);
    IMAGEFILEINFO info;
    ASSERT_EQ(Read(MakeBmp(s), info), CodecError::Ok);
    EXPECT_EQ(info.frames[0].paletteCount, 0);
    EXPECT_TRUE(info.frames[0].palette.empty());
    EXPECT_EQ(info.frames[0].resolution, 72);

    // A V5 header puts the palette right after its 124 bytes.
    BmpLayout v5;
    v5.headerSize = 124;
    v5.bits = 1;
    v5.paletteEntries = 2;
    // 3780 pixels per metre times 0.0254 is 96.012, read as 96.
    v5.pelsPerMeter = 3780;
    v5.data = QByteArray(8, char(0x80));
    ASSERT_EQ(Read(MakeBmp(v5), info), CodecError::Ok);
    EXPECT_EQ(info.frames[0].palette[4 + 1], 2);
    EXPECT_EQ(info.frames[0].resolution, 96);
    EXPECT_EQ(Pixel(info.frames[0], 0, 0), 1u);
}

TEST(BmpReader, TopDownRowsAreTurned)
{
    BmpLayout s;
    // A negative height marks top-down rows. The reader turns them so that y 0 is the first stored
    // row, the one holding 1s, and Height() is the absolute value, 2.
    s.height = -2;
    s.paletteEntries = 256;
    s.data = QByteArray("\x01\x01\x01\x01\x02\x02\x02\x02", 8);
    IMAGEFILEINFO info;
    ASSERT_EQ(Read(MakeBmp(s), info), CodecError::Ok);
    EXPECT_EQ(info.frames[0].Height(), 2);
    EXPECT_EQ(Pixel(info.frames[0], 0, 0), 1u);
    EXPECT_EQ(Pixel(info.frames[0], 0, 1), 2u);
}

TEST(BmpReader, RunLengthData)
{
    // RLE8: bottom row "5 5 5 9", then an absolute run of 3 on the top row,
    // cut at the width.
    BmpLayout s;
    // 03 05 draws three 5s and 01 09 one 9; 00 00 ends the line; 00 03 starts an absolute run of
    // 07 08 06 followed by a pad byte that keeps the run word-aligned; 00 01 ends the bitmap. Rows
    // are bottom-up, so the first line is y 1, and x 3 of the top row is never drawn.
    s.compression = 1;
    s.paletteEntries = 256;
    s.data = QByteArray("\x03\x05\x01\x09\x00\x00\x00\x03\x07\x08\x06\x00\x00\x01", 14);
    IMAGEFILEINFO info;
    ASSERT_EQ(Read(MakeBmp(s), info), CodecError::Ok);
    const FRAMEINFO& frame = info.frames[0];
    EXPECT_EQ(Pixel(frame, 0, 1), 5u);
    EXPECT_EQ(Pixel(frame, 3, 1), 9u);
    EXPECT_EQ(Pixel(frame, 2, 0), 6u);
    EXPECT_EQ(Pixel(frame, 3, 0), 0u);

    // RLE4 with a delta that leaves pixels 0.
    BmpLayout four;
    four.bits = 4;
    // 03 AB draws three pixels alternating A, B, A. 00 02 00 01 is a delta of 0 across and 1 up,
    // which leaves x at 3 on the next row. 02 CD then puts C at x 3, and the earlier pixels of
    // that row stay 0.
    four.compression = 2;
    four.paletteEntries = 16;
    four.data = QByteArray("\x03\xAB\x00\x02\x00\x01\x02\xCD\x00\x01", 10);
    ASSERT_EQ(Read(MakeBmp(four), info), CodecError::Ok);
    EXPECT_EQ(Pixel(info.frames[0], 0, 1), 0xAu);
    EXPECT_EQ(Pixel(info.frames[0], 1, 1), 0xBu);
    EXPECT_EQ(Pixel(info.frames[0], 2, 1), 0xAu);
    EXPECT_EQ(Pixel(info.frames[0], 3, 0), 0xCu);
    EXPECT_EQ(Pixel(info.frames[0], 0, 0), 0u);
}

TEST(BmpReader, BadFiles)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        int error;
    };
    // A 32-bit image with compression 3 gives BmpCompressed.
    BmpLayout bitfields;
    bitfields.bits = 32;
    bitfields.compression = 3;
    bitfields.data = QByteArray(32, 0);
    BmpLayout os2;
    os2.headerSize = 12;
    BmpLayout huge;
    huge.width = 30000;
    huge.height = 30000;
    huge.data = QByteArray(16, 0);
    // Its two data bytes, 00 01, end the bitmap at once, so the NoMemory result for a 65535 x
    // 16000 image comes from the claimed size alone. The uncompressed 30000 x 30000 image with 16
    // data bytes instead fails as CantRead.
    BmpLayout hugeRle = huge;
    hugeRle.width = 65535;
    hugeRle.height = 16000;
    hugeRle.compression = 1;
    hugeRle.imageSize = 2;
    hugeRle.data = QByteArray("\x00\x01", 2);
    BmpLayout shortData;
    shortData.data = QByteArray(5, 0);
    BmpLayout backwards;
    backwards.bits = 8;
    backwards.paletteEntries = 0;
    // This points the pixel data back into the header, and the file is still read (Ok) rather than
    // refused.
    backwards.dataOffsetShift = -54;
    backwards.data = QByteArray(8, 0);
    BmpLayout zero;
    zero.width = 0;
    const std::vector<Case> cases{
        {"not BM", QByteArray("XM") + MakeBmp(BmpLayout()).mid(2), CodecError::NotBmp},
        {"bit fields", MakeBmp(bitfields), CodecError::BmpCompressed},
        {"OS/2 header", MakeBmp(os2), CodecError::NotBmp},
        {"huge and short", MakeBmp(huge), CodecError::CantRead},
        {"huge run-length from two bytes", MakeBmp(hugeRle), CodecError::NoMemory},
        {"short pixels", MakeBmp(shortData), CodecError::CantRead},
        {"data offset inside the header", MakeBmp(backwards), CodecError::Ok},
        {"zero width", MakeBmp(zero), CodecError::CantRead},
        {"cut header", MakeBmp(BmpLayout()).left(30), CodecError::CantRead},
    };
    for (const Case& c : cases) {
        IMAGEFILEINFO info;
        EXPECT_EQ(Read(c.bytes, info), c.error) << c.name;
    }
    IMAGEFILEINFO info;
    QTemporaryDir dir;
    EXPECT_EQ(LoadBmp(dir.filePath("missing.bmp"), info), CodecError::CantOpen);
}

// Taking a palette reads the headers and the palette alone: the palette of
// a whole read, and no pixels, whatever the pixel data hold.
TEST(BmpReader, APaletteOnlyReadGivesThePaletteOfAWholeReadAndNoPixels)
{
    // Three files share one palette: an 8-bit 4000 x 4000 image with 16,000,000 pixel bytes, a
    // run-length version whose data start with 00 01, ending the bitmap, and a copy cut to 100
    // pixel bytes. The palette-only read must succeed for all three.
    BmpLayout whole;
    whole.bits = 8;
    whole.paletteEntries = 256;
    whole.width = 4000;
    whole.height = 4000;
    whole.data = QByteArray(4000 * 4000, '\x07');
    BmpLayout runs = whole;
    runs.compression = 1;
    runs.data = QByteArray("\0\1", 2) + QByteArray(100000, '\0');
    BmpLayout cut = whole;
    cut.data = QByteArray(100, '\x07');
    for (const BmpLayout& layout : {whole, runs, cut}) {
        const QByteArray bytes = MakeBmp(layout);
        IMAGEFILEINFO read, palette;
        Read(bytes, read);
        ASSERT_EQ(Read(bytes, palette, BmpPaletteOnly), CodecError::Ok) << layout.compression;
        ASSERT_EQ(palette.frames.size(), 1u);
        EXPECT_EQ(palette.frames[0].paletteCount, read.frames[0].paletteCount);
        EXPECT_EQ(palette.frames[0].palette, read.frames[0].palette);
        EXPECT_TRUE(palette.frames[0].pixels.empty());
    }
}

} // namespace
