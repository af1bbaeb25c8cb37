/*
 * Tests the BI document codec: ImageBoard documents written with WriteBiBytes and read back with
 * ReadBiBytes, ReadBiFile, or the record-level LoadBi and ReadBiInfo. A golden file, and a byte
 * Layout built by hand for the header and one plane record, fix the stored format without relying
 * on the writer. Round trips compare every PlaneRecord field through ExpectSameDocument. Truncated
 * and malformed inputs must return an error and leave the target document as it was, current frame
 * and channel included. Heap readings, taken from the sanitizer's allocator or from mallinfo2,
 * check that a cut stream of unknown size costs memory only for the bytes it delivered.
 */
#include "codec_support.h"
#include "pipe_device.h"

#include "engine/codecs/archive.h"
#include "engine/codecs/bi.h"
#include "engine/codecs/codecerrors.h"
#include "engine/imageboard.h"
#include "support/test_environment.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <malloc.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Either detection route sets ORVEL_TEST_ASAN, so that HeapInUse reads the sanitizer's own counter
// when AddressSanitizer serves the allocations.
#define ORVEL_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ORVEL_TEST_ASAN 1
#endif
#ifdef ORVEL_TEST_ASAN
// The sanitizer's allocator keeps its own count (not every compiler ships
// the header that declares it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace codectest;

namespace {


// Both boards call StorePlane before their records are read, as every test here does before
// Plane(). PlaneCount is asserted before the loop so that a missing plane is never indexed, and
// paletteCount is asserted before std::equal so that both palettes are read over the same length.
// Entries past paletteCount are not compared.
void ExpectSameDocument(ImageBoard& a, ImageBoard& b)
{
    a.StorePlane();
    b.StorePlane();
    EXPECT_EQ(a.CanvasWidth(), b.CanvasWidth());
    EXPECT_EQ(a.CanvasHeight(), b.CanvasHeight());
    EXPECT_EQ(a.FrameCount(), b.FrameCount());
    EXPECT_EQ(a.LoopWord(), b.LoopWord());
    EXPECT_EQ(a.GetDocumentWord(), b.GetDocumentWord());
    ASSERT_EQ(a.PlaneCount(), b.PlaneCount());
    for (int i = 0; i < a.PlaneCount(); ++i) {
        const PlaneRecord& p = *a.Plane(i);
        const PlaneRecord& q = *b.Plane(i);
        EXPECT_EQ(p.kind, q.kind) << i;
        EXPECT_EQ(p.flags, q.flags) << i;
        EXPECT_EQ(p.style, q.style) << i;
        EXPECT_EQ(p.bitsPerPixel, q.bitsPerPixel) << i;
        EXPECT_EQ(p.width, q.width) << i;
        EXPECT_EQ(p.height, q.height) << i;
        EXPECT_EQ(p.stride, q.stride) << i;
        EXPECT_EQ(p.offsetX, q.offsetX) << i;
        EXPECT_EQ(p.offsetY, q.offsetY) << i;
        EXPECT_EQ(p.delay, q.delay) << i;
        EXPECT_EQ(p.backgroundColor, q.backgroundColor) << i;
        EXPECT_EQ(p.backgroundIndex, q.backgroundIndex) << i;
        EXPECT_EQ(p.transparentIndex, q.transparentIndex) << i;
        EXPECT_EQ(p.resolution, q.resolution) << i;
        EXPECT_EQ(p.disposal, q.disposal) << i;
        EXPECT_EQ(p.name, q.name) << i;
        ASSERT_EQ(p.paletteCount, q.paletteCount) << i;
        EXPECT_TRUE(std::equal(p.palette.begin(), p.palette.begin() + p.paletteCount, q.palette.begin())) << i;
        EXPECT_EQ(p.pixels, q.pixels) << i;
    }
}

QString GoldenPath()
{
    return testenv::sourcePath("engine/codecs/data/tiny.bi");
}

// With ORVEL_REGENERATE set, the golden file is first rewritten from the writer, so the comparison
// that follows passes by construction. The size is the 96-byte header, the 8-byte record prefix
// and 116 field bytes (124), two 4-byte palette entries and one 4-byte row. Comparing hex strings
// makes a failure show the differing bytes.
TEST(BiFormat, TinyDocumentMatchesTheGoldenFile)
{
    ImageBoard board;
    MakeTiny(board);
    const QByteArray written = WriteBiBytes(board);
    if (qEnvironmentVariableIsSet("ORVEL_REGENERATE")) {
        QFile out(GoldenPath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(written);
    }
    QFile golden(GoldenPath());
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << GoldenPath().toStdString();
    const QByteArray expected = golden.readAll();
    EXPECT_EQ(written.size(), 96 + 124 + 8 + 4);
    EXPECT_EQ(written.toHex().toStdString(), expected.toHex().toStdString());

    ImageBoard read;
    ASSERT_EQ(ReadBiBytes(expected, read), CodecError::Ok);
    ExpectSameDocument(board, read);
    EXPECT_EQ(read.ImageName(), QString("tiny"));
}

// Little-endian fields laid out one after another, as the format's tables
// list them.
class Layout {
public:
    // The low byte goes first: U32(0x01020304) appends 04 03 02 01.
    Layout& U32(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes += char(value >> (8 * i));
        return *this;
    }
    Layout& Zeros(int count)
    {
        m_bytes += QByteArray(count, '\0');
        return *this;
    }
    // Latin-1 text in a field of size bytes, zero-padded.
    Layout& Text(const char* text, int size)
    {
        // The text goes in without a terminator and the zeros fill the rest of the field, so
        // "tiny" in 32 bytes is 4 letters followed by 28 zero bytes.
        const QByteArray bytes(text);
        m_bytes += bytes;
        return Zeros(size - int(bytes.size()));
    }
    Layout& Bytes(std::initializer_list<uint8_t> bytes)
    {
        for (uint8_t b : bytes)
            m_bytes += char(b);
        return *this;
    }
    const QByteArray& Data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// The 21 numbers in the order HandLaidFile writes them, 84 bytes, followed by a 32-byte name: the
// 116 field bytes of a record.
struct PlaneFields {
    uint32_t kind, flags, style, bits, bytesPerPixel, paletteCount, width, height, stride, byteCount;
    uint32_t x, y, delay, backgroundColor, backgroundIndex, transparentIndex, paletteOffset, pixelOffset;
    uint32_t resolution, disposal, reserved;
    const char* name;
};

// A file header and one plane record: u32 0, the record size, the 116
// bytes of fields, then palette and pixels.
Layout HandLaidFile(uint32_t width, uint32_t height, uint32_t loopWord, uint32_t documentWord,
                    const char* imageName, const PlaneFields& f, std::initializer_list<uint8_t> palette,
                    std::initializer_list<uint8_t> pixels)
{
    // The header is eight u32s, 32 zero bytes and a 32-byte image name, 96 bytes in all. The u32s
    // at offsets 16 and 20, both 1 here, are the ones the malformed-file cases patch as the frame
    // count and the plane count.
    Layout layout;
    layout.U32(0x42494631).U32(0x00310031).U32(width).U32(height).U32(1).U32(1).U32(loopWord).U32(documentWord)
        .Zeros(32).Text(imageName, 32);
    // The record size counts the 8-byte prefix, the 116 field bytes, the palette and the pixels.
    // For the golden layout that is 124 + 8 + 4 = 136.
    layout.U32(0).U32(uint32_t(124 + palette.size() + pixels.size()));
    layout.U32(f.kind).U32(f.flags).U32(f.style).U32(f.bits).U32(f.bytesPerPixel).U32(f.paletteCount)
        .U32(f.width).U32(f.height).U32(f.stride).U32(f.byteCount).U32(f.x).U32(f.y).U32(f.delay)
        .U32(f.backgroundColor).U32(f.backgroundIndex).U32(f.transparentIndex).U32(f.paletteOffset)
        .U32(f.pixelOffset).U32(f.resolution).U32(f.disposal).U32(f.reserved).Text(f.name, 32);
    layout.Bytes(palette).Bytes(pixels);
    return layout;
}

constexpr uint32_t kShownActive = 0x10000 | 0x100000;

// The golden file against the layout laid out here by hand, not by the
// writer: a 1 x 1 frame of 1 bit, white background, two palette entries and
// the pixel value 1 in the top bit of a padded row.
TEST(BiFormat, GoldenFileFollowsTheByteLayout)
{
    // Palette offset 124 lands just past the 8 + 116 bytes before it, and pixel offset 132 lands
    // past two 4-byte palette entries. A byte count of 4 is one row at stride 4.
    const PlaneFields fields{0, kShownActive, 16, 1, 1, 2, 1, 1, 4, 4, 0, 0, 0, 0x00FFFFFF, 0, 0,
                             124, 124 + 8, 72, 0, 0, "plane"};
    const QByteArray expected = HandLaidFile(1, 1, 0, 0, "tiny", fields,
                                             {0x10, 0x20, 0x30, 0, 0xA0, 0xB0, 0xC0, 0}, {0x80, 0, 0, 0}).Data();
    // 96 header bytes plus the 136-byte record.
    ASSERT_EQ(expected.size(), 232);
    QFile golden(GoldenPath());
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << GoldenPath().toStdString();
    EXPECT_EQ(golden.readAll().toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

// A record whose every field holds a value of its own is read into the
// right place and written back to the same bytes.
TEST(BiFormat, HandLaidRecordReadsFieldByFieldAndWritesBackTheSame)
{
    // Every field carries a distinct value (delay 1234, resolution 300, disposal 0x09, reserved
    // 0x77), so a field read into the wrong member shows up. The 2 x 1 8-bit row has two pixel
    // bytes and two 0xEE padding bytes, and the final comparison requires the writer to reproduce
    // those padding bytes.
    const PlaneFields fields{5, kShownActive, 16, 8, 1, 3, 2, 1, 4, 4, 0, 0, 1234, 0x00102030, 2, 1,
                             124, 124 + 12, 300, 0x09, 0x77, "hand"};
    const QByteArray bytes = HandLaidFile(2, 1, 0x10000003, 0xCAFE, "hand-laid", fields,
                                          {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0}, {2, 1, 0xEE, 0xEE}).Data();
    ImageBoard board;
    ASSERT_EQ(ReadBiBytes(bytes, board), CodecError::Ok);
    EXPECT_EQ(board.CanvasWidth(), 2);
    EXPECT_EQ(board.CanvasHeight(), 1);
    EXPECT_EQ(board.LoopWord(), 0x10000003u);
    EXPECT_EQ(board.GetDocumentWord(), 0xCAFEu);
    EXPECT_EQ(board.ImageName(), QString("hand-laid"));
    board.StorePlane();
    const PlaneRecord& plane = *board.Plane(0);
    EXPECT_EQ(plane.kind, 5);
    EXPECT_EQ(plane.style, 16);
    EXPECT_EQ(plane.bitsPerPixel, 8);
    EXPECT_EQ(plane.paletteCount, 3);
    EXPECT_EQ(plane.width, 2);
    EXPECT_EQ(plane.delay, 1234);
    EXPECT_EQ(plane.backgroundColor, 0x00102030u);
    EXPECT_EQ(plane.backgroundIndex, 2u);
    EXPECT_EQ(plane.transparentIndex, 1u);
    EXPECT_EQ(plane.resolution, 300);
    EXPECT_EQ(plane.disposal, 0x09);
    EXPECT_EQ(plane.reserved, 0x77);
    EXPECT_STREQ(plane.name.data(), "hand");
    EXPECT_EQ(plane.palette[2], (PaletteEntry{7, 8, 9, 0}));
    // Pixel bytes 2 and 1 come back as stored palette indexes.
    EXPECT_EQ(board.GetPixel(0, 0), 2u);
    EXPECT_EQ(board.GetPixel(1, 0), 1u);
    EXPECT_EQ(WriteBiBytes(board).toHex(' ').toStdString(), bytes.toHex(' ').toStdString());
}

// MakeDocument builds six planes. HasChannel(2) confirms that an extra channel survived the round
// trip, and after reading the board stands on frame 0, whose plane is 9 wide.
TEST(BiFormat, RoundTripOfEveryDepthWithAnAlphaChannel)
{
    ImageBoard board;
    MakeDocument(board);
    ASSERT_EQ(board.PlaneCount(), 6);
    ImageBoard read;
    ASSERT_EQ(ReadBiBytes(WriteBiBytes(board), read), CodecError::Ok);
    ExpectSameDocument(board, read);
    EXPECT_EQ(read.ImageName(), QString("a round trip of every depth"));
    EXPECT_TRUE(read.HasChannel(2));
    EXPECT_EQ(read.CurrentFrame(), 0);
    EXPECT_EQ(read.Width(), 9);
}

// Every prefix, from 0 bytes up to one byte short of the whole file, must give CantRead and no
// other code. The MakeTiny target keeps its single plane and its name throughout, so a failed read
// never partly replaces the document.
TEST(BiFormat, EveryTruncationIsAnErrorAndLeavesTheDocument)
{
    ImageBoard board;
    MakeDocument(board);
    const QByteArray bytes = WriteBiBytes(board);
    ImageBoard target;
    MakeTiny(target);
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        const int result = ReadBiBytes(bytes.left(length), target);
        ASSERT_NE(result, CodecError::Ok) << length;
        EXPECT_EQ(result, CodecError::CantRead) << length;
    }
    EXPECT_EQ(target.PlaneCount(), 1);
    EXPECT_EQ(target.ImageName(), QString("tiny"));
}


// Every malformed field is refused, and a refused file leaves the open
// document as it was.
TEST(BiFormat, MalformedFilesAreRefusedAndLeaveTheDocument)
{
    ImageBoard board;
    MakeTiny(board);
    const QByteArray tiny = WriteBiBytes(board);
    // A 24-bit frame of 3 x 2 with its alpha plane (8 bits, grey palette).
    ImageBoard alphaBoard;
    ASSERT_EQ(alphaBoard.Create(3, 2, 24, 0x102030), 1);
    ASSERT_EQ(alphaBoard.AddChannelToCurrent(), 1);
    const QByteArray withAlpha = WriteBiBytes(alphaBoard);
    // The first plane's fields start after the 96-byte header and its record's 8-byte prefix. The
    // alpha plane's fields start after the whole first record, whose size is the u32 at 96 + 4.
    const qsizetype image = 96 + 8;                             // fields of the first plane
    const qsizetype alpha = 96 + U32At(withAlpha, 96 + 4) + 8;  // fields of the alpha plane
    // These assertions guard the offsets: the record found must carry bit 0x1000 in its flags and
    // 8 bits per pixel, or the patches below would land on other fields.
    ASSERT_EQ(U32At(withAlpha, alpha + 4) & 0x1000, 0x1000u);
    ASSERT_EQ(U32At(withAlpha, alpha + 12), 8u);

    struct Patch {
        qsizetype at;
        uint32_t value;
    };
    struct Case {
        const char* name;
        const QByteArray& file;
        std::vector<Patch> patches;
        int error;
    };
    // Patch offsets follow PlaneFields: +4 flags, +12 bits, +16 bytes per pixel, +20 palette
    // count, +24 width, +28 height, +32 stride, +36 byte count, +64 palette offset, +68 pixel
    // offset. Where a case changes one field, its partners are changed too so that the plane's own
    // fields stay consistent: a shorter alpha plane of 3 x 1 at stride 4 gets a byte count of 4,
    // and a 1-bit alpha gets a palette of 2.
    const std::vector<Case> cases{
        {"version 0x4249 is read", tiny, {{4, 0x42490031}}, CodecError::Ok},
        {"version 0x424A is refused", tiny, {{4, 0x424A0031}}, CodecError::BiVersion},
        {"wrong magic", tiny, {{0, 0x42494632}}, CodecError::NotBi},
        {"no frames", tiny, {{16, 0}}, CodecError::CantRead},
        {"frame count above the planes", tiny, {{16, 2}}, CodecError::CantRead},
        {"huge plane count", tiny, {{20, 0x7FFFFFFF}}, CodecError::CantRead},
        {"plane of 16 bits", tiny, {{image + 12, 16}}, CodecError::CantRead},
        {"1 bit, 0 bytes a pixel", tiny, {{image + 16, 0}}, CodecError::CantRead},
        {"1 bit, 2 bytes a pixel", tiny, {{image + 16, 2}}, CodecError::CantRead},
        {"24 bits, 4 bytes a pixel", withAlpha, {{image + 16, 4}}, CodecError::CantRead},
        {"stride too small", tiny, {{image + 32, 0}}, CodecError::CantRead},
        {"byte count beyond the rows", tiny, {{image + 36, 8}}, CodecError::CantRead},
        {"huge width", tiny, {{image + 24, 70000}}, CodecError::CantRead},
        {"zero height", tiny, {{image + 28, 0}}, CodecError::CantRead},
        {"palette of 3 entries on 1 bit", tiny, {{image + 20, 3}}, CodecError::CantRead},
        {"palette offset backwards", tiny, {{image + 64, 16}}, CodecError::CantRead},
        {"pixels over the palette", tiny, {{image + 68, 124}}, CodecError::CantRead},
        {"pixels beyond the record", tiny, {{96 + 4, 124 + 8 + 3}}, CodecError::CantRead},
        {"an alpha plane that is not there", tiny, {{image + 4, 0x10001}}, CodecError::CantRead},
        {"the alpha plane as read", withAlpha, {}, CodecError::Ok},
        // Alpha planes whose own fields agree but that do not fit their image.
        {"alpha plane a pixel narrower", withAlpha, {{alpha + 24, 2}}, CodecError::CantRead},
        {"alpha plane a pixel wider", withAlpha, {{alpha + 24, 4}}, CodecError::CantRead},
        {"alpha plane a row shorter", withAlpha, {{alpha + 28, 1}, {alpha + 36, 4}}, CodecError::CantRead},
        {"alpha plane of 1 bit", withAlpha, {{alpha + 12, 1}, {alpha + 20, 2}}, CodecError::CantRead},
        {"alpha plane, 2 bytes a pixel", withAlpha, {{alpha + 16, 2}}, CodecError::CantRead},
        {"alpha plane with an alpha plane", withAlpha, {{alpha + 4, U32At(withAlpha, alpha + 4) | 0x1}}, CodecError::CantRead},
    };
    // Each case reads into a fresh MakeDocument board set to frame 2, channel 1. On failure that
    // board must match a second board prepared the same way, including its position and image
    // name.
    for (const Case& c : cases) {
        QByteArray bytes = c.file;
        for (const Patch& patch : c.patches)
            PutU32(bytes, patch.at, patch.value);
        ImageBoard target;
        MakeDocument(target);
        ASSERT_EQ(target.GotoFrame(2, 1), 1);
        const int result = ReadBiBytes(bytes, target);
        EXPECT_EQ(result, c.error) << c.name;
        if (result == CodecError::Ok)
            continue;
        ImageBoard untouched;
        MakeDocument(untouched);
        ASSERT_EQ(untouched.GotoFrame(2, 1), 1);
        EXPECT_EQ(target.CurrentFrame(), 2) << c.name;
        EXPECT_EQ(target.CurrentChannel(), 1) << c.name;
        EXPECT_EQ(target.ImageName(), untouched.ImageName()) << c.name;
        ExpectSameDocument(target, untouched);
    }
    ImageBoard read;
    // A file shorter than the 96-byte header is refused even when read into an empty board.
    EXPECT_EQ(ReadBiBytes(tiny.left(95), read), CodecError::CantRead);
}

TEST(BiFormat, ZeroResolutionReadsAsTheDefault)
{
    ImageBoard board;
    MakeTiny(board);
    QByteArray bytes = WriteBiBytes(board);
    // Offset 96 + 8 + 72 is the resolution field of the first plane.
    PutU32(bytes, 96 + 8 + 72, 0);
    ImageBoard read;
    ASSERT_EQ(ReadBiBytes(bytes, read), CodecError::Ok);
    EXPECT_EQ(read.GetResolution(0), 72);
}

TEST(BiFormat, LongNamesAreCutToThirtyAndPalettelessPlanesHaveNoPaletteOffset)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(2, 2, 24, 0), 1);
    board.SetName(-1, QString(40, 'x'));
    const QByteArray bytes = WriteBiBytes(board);
    // The 40-character name is stored as its first 30 characters plus two zero bytes in the
    // 32-byte field at offset 64.
    EXPECT_EQ(bytes.mid(64, 32), QByteArray(30, 'x') + QByteArray(2, 0));
    // Only the low 16 bits are assembled, which is enough for the values checked here.
    const auto u32 = [&](qsizetype at) { return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8; };
    // A 2 x 2 24-bit plane has rows of 6 bytes padded to a stride of 8, so its 16 pixel bytes
    // follow the 124-byte record, with a palette offset of 0 and pixels starting at 124.
    EXPECT_EQ(u32(96 + 4), 124u + 16u);
    EXPECT_EQ(u32(96 + 8 + 64), 0u);
    EXPECT_EQ(u32(96 + 8 + 68), 124u);
}

// BiHeaderOnly fills the kind and a frame count of 5 but no frames. Flag 0 reads each frame and
// matches it against channel 0 of that frame's planes; six planes in five frames means one of them
// is an extra channel. BiFirstFrameOnly reports a single frame, and a missing path gives CantOpen.
TEST(BiFormat, LoadBiFillsTheRecords)
{
    ImageBoard board;
    MakeDocument(board);
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.bi");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(WriteBiBytes(board));
    }
    IMAGEFILEINFO info;
    ASSERT_EQ(LoadBi(path, info, BiHeaderOnly), CodecError::Ok);
    EXPECT_EQ(info.kind, 1);
    EXPECT_EQ(info.frameCount, 5);
    EXPECT_TRUE(info.frames.empty());

    ASSERT_EQ(LoadBi(path, info, 0), CodecError::Ok);
    ASSERT_EQ(info.frameCount, 5);
    board.StorePlane();
    for (int f = 0; f < 5; ++f) {
        const PlaneRecord& plane = *board.Plane(board.PlaneIndex(f, 0));
        const FRAMEINFO& frame = info.frames[size_t(f)];
        EXPECT_EQ(frame.Width(), plane.width) << f;
        EXPECT_EQ(frame.BitCount(), plane.bitsPerPixel) << f;
        EXPECT_EQ(frame.paletteCount, plane.paletteCount) << f;
        EXPECT_EQ(frame.pixels, plane.pixels) << f;
        EXPECT_EQ(frame.left, plane.offsetX) << f;
    }
    ASSERT_EQ(LoadBi(path, info, BiFirstFrameOnly), CodecError::Ok);
    EXPECT_EQ(info.frameCount, 1);
    EXPECT_EQ(LoadBi(dir.filePath("missing.bi"), info, 0), CodecError::CantOpen);
}

// Bytes the program holds on the heap now.
int64_t HeapInUse()
{
#ifdef ORVEL_TEST_ASAN
    return int64_t(__sanitizer_get_current_allocated_bytes());
#else
    // uordblks counts bytes in use from the main heap and hblkhd counts bytes in mmapped blocks;
    // together they include large single allocations.
    const struct mallinfo2 info = mallinfo2();
    return int64_t(info.uordblks + info.hblkhd);
#endif
}

// The extra 900 x 700 plane at 32 bits holds 2,520,000 pixel bytes. Every seventh pixel on every
// third row gets a distinct value, so a piece placed at the wrong offset changes the compared
// pixels. BytesLeft() of -1 means the reader gets no stream length to check sizes against.
TEST(BiFormat, ReadsWholeDocumentsFromAStreamOfUnknownSize)
{
    ImageBoard board;
    MakeDocument(board);
    // A plane of several megabytes, read in more than one piece.
    ASSERT_EQ(board.InsertFrame(false, -1, 1, true), 1);
    ASSERT_EQ(board.Create(900, 700, 32, 0), 1);
    for (int y = 0; y < 700; y += 3)
        for (int x = 0; x < 900; x += 7)
            board.SetPixel(x, y, uint32_t(x * 7919 + y * 104729));
    const QByteArray bytes = WriteBiBytes(board);
    PipeDevice pipe(bytes);
    CArchive archive(&pipe);
    ASSERT_EQ(archive.BytesLeft(), -1);
    ImageBoard read;
    ASSERT_EQ(read.ReadBiFile(archive), CodecError::Ok);
    ExpectSameDocument(board, read);
}

// A stream that claims a plane of 1 GiB and then ends costs memory for
// what it brought, not for what it claimed.
TEST(BiFormat, ACutStreamOfUnknownSizeCostsOnlyWhatItHolds)
{
    // The header and the record are patched to claim 16384 x 16384 pixels at 4 bytes each: a
    // record size of 124 + 2^30, which still fits a u32, a stride of 65536 and a byte count of
    // 2^30. Only 3 MiB of pixel bytes follow.
    ImageBoard board;
    ASSERT_EQ(board.Create(2, 2, 32, 0), 1);
    QByteArray bytes = WriteBiBytes(board).left(96 + 124);
    const int side = 16384;     // 16384 x 16384 x 4 bytes: 1 GiB
    PutU32(bytes, 8, side);
    PutU32(bytes, 12, side);
    PutU32(bytes, 96 + 4, 124 + uint32_t(4) * side * side);
    PutU32(bytes, 96 + 8 + 24, side);
    PutU32(bytes, 96 + 8 + 28, side);
    PutU32(bytes, 96 + 8 + 32, 4 * side);
    PutU32(bytes, 96 + 8 + 36, uint32_t(4) * side * side);
    const int delivered = 3 << 20;
    bytes += QByteArray(delivered, '\x5A');

    for (bool document : {true, false}) {
        PipeDevice pipe(bytes);
        // The most the reader held while it read.
        int64_t peak = 0;
        // onRead samples the heap each time the archive pulls from the pipe, so peak is the
        // highest use seen during the read. The bound of four times the 3 MiB delivered fails any
        // reader that reserves the claimed 1 GiB at once.
        pipe.onRead = [&peak] { peak = std::max(peak, HeapInUse()); };
        CArchive archive(&pipe);
        ImageBoard read;
        MakeTiny(read);
        IMAGEFILEINFO info;
        const int64_t before = HeapInUse();
        // Both the document reader and the records-only ReadBiInfo must stop with CantRead, and
        // the MakeTiny board keeps its name.
        EXPECT_EQ(document ? read.ReadBiFile(archive) : ReadBiInfo(archive, info, 0), CodecError::CantRead);
        // peak above before shows that the pipe was sampled while the reader held memory.
        EXPECT_GT(peak, before);
        EXPECT_LT(peak - before, int64_t(4) * delivered) << (document ? "document" : "records");
        EXPECT_EQ(read.ImageName(), QString("tiny"));
    }
}

} // namespace
