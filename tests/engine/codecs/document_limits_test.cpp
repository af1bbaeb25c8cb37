// How large a document the files may make: longer animations than a user may
// build frame by frame, bounded in bytes before anything is allocated.

#include "codec_support.h"

#include "engine/codecs/archive.h"
#include "engine/codecs/bi.h"
#include "engine/codecs/codecerrors.h"
#include "engine/imageboard.h"

#include <QBuffer>
#include <climits>
#include <gtest/gtest.h>

using namespace codectest;

namespace {

QByteArray Animation(int frames)
{
    GifBuilder gif;
    gif.Header(2, 2, 2);
    for (int i = 0; i < frames; ++i)
        gif.Control(0x04, 5, 0).Image(0, 0, 2, 2, {uint8_t(i % 4), 1, 2, 3});
    return gif.Trailer().Data();
}

FRAMEINFO DeclaredFrame(int width, int height, int colorBits, bool transparent)
{
    FRAMEINFO frame;
    frame.header.width = width;
    frame.header.height = height;
    frame.colorBits = colorBits;
    if (transparent)
        frame.flags |= FrameTransparent;
    return frame;
}

// The browser's reading of a "bi" file: the header and frame 0.
int ReadBiPreview(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(&buffer);
    IMAGEFILEINFO info;
    return ReadBiInfo(archive, info, BiFirstPixelsOnly);
}

} // namespace

// A canvas is never wider or taller than a plane may be: frames placed
// further apart make a damaged file, on every road; up to that side, and
// beyond a GIF's own screen, they open as they always did.
TEST(DocumentLimits, FramesPlacedFurtherApartThanAPlanesSideAreADamagedFile)
{
    const struct {
        const char* name;
        bool gif;
        std::vector<QPoint> offsets;
        QSize canvas;   // empty: refused
    } cases[] = {
        {"GIF corner to corner", true, {{0, 0}, {65535, 65535}}, {}},
        {"GIF one past across", true, {{0, 0}, {65535, 0}}, {}},
        {"GIF at the largest canvas", true, {{0, 0}, {65534, 65534}}, {65535, 65535}},
        {"GIF off its screen", true, {{5, 7}, {300, 2}}, {296, 6}},
        {"bi at the ends of int", false, {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}}, {}},
        {"bi one past down", false, {{0, 0}, {0, 65535}}, {}},
        {"bi at the largest canvas", false, {{-100, 5}, {65434, 65539}}, {65535, 65535}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = c.gif ? GifOfPixelsAt(c.offsets) : BiOfPixelsAt(c.offsets);
        const int expected = c.canvas.isEmpty() ? CodecError::CantRead : CodecError::Ok;
        ImageBoard board;
        ASSERT_EQ(board.Create(3, 2, 8, 0), 1);
        if (c.gif) {
            IMAGEFILEINFO info;
            ASSERT_EQ(ReadGifBytes(bytes, info), CodecError::Ok);
            // The browser's check and the open's.
            EXPECT_EQ(ImageBoard::CheckFileInfo(info), expected);
            EXPECT_EQ(board.CreateFromFileInfo(std::move(info)), expected);
        } else {
            EXPECT_EQ(ReadBiBytes(bytes, board), expected);
            // The browser reads frame 0 alone, wherever the others lie.
            EXPECT_EQ(ReadBiPreview(bytes), CodecError::Ok);
        }
        if (c.canvas.isEmpty()) {
            EXPECT_EQ(board.FrameCount(), 1);
            EXPECT_EQ(board.Width(), 3);
            continue;
        }
        EXPECT_EQ(board.FrameCount(), 2);
        EXPECT_EQ(QSize(board.CanvasWidth(), board.CanvasHeight()), c.canvas);
        CGeoPoint first, second;
        board.GetFrameOffset(first, 0);
        board.GetFrameOffset(second, 1);
        EXPECT_EQ(int64_t(second.x) - first.x, int64_t(c.offsets[1].x()) - c.offsets[0].x());
        EXPECT_EQ(int64_t(second.y) - first.y, int64_t(c.offsets[1].y()) - c.offsets[0].y());
    }
}

TEST(DocumentLimits, LongGifAnimationOpensButNoFrameCanBeAddedToIt)
{
    IMAGEFILEINFO info;
    ASSERT_EQ(ReadGifBytes(Animation(300), info), CodecError::Ok);
    ImageBoard board;
    ASSERT_EQ(board.CreateFromFileInfo(info), CodecError::Ok);
    EXPECT_EQ(board.FrameCount(), 300);
    EXPECT_EQ(board.InsertFrame(false, -1, 1, true), 0);
    EXPECT_EQ(board.FrameCount(), 300);

    // And it survives the program's own format.
    ImageBoard copy;
    ASSERT_EQ(ReadBiBytes(WriteBiBytes(board), copy), CodecError::Ok);
    EXPECT_EQ(copy.FrameCount(), 300);
}

TEST(DocumentLimits, AlphaChannelsCountTowardsTheDocumentsBytes)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(4, 4, 8, 0), 1);

    // Each 1-bit frame is 128 MiB, its alpha channel 1 GiB: two of them pass
    // every per-plane limit but not the document's.
    IMAGEFILEINFO info;
    info.kind = 5;
    info.frames = {DeclaredFrame(32768, 32768, 1, true), DeclaredFrame(32768, 32768, 1, true)};
    info.frameCount = 2;
    EXPECT_EQ(board.CreateFromFileInfo(info), CodecError::NoMemory);
    EXPECT_EQ(board.FrameCount(), 1);
    EXPECT_EQ(board.Width(), 4);
}

TEST(DocumentLimits, AnEmptyDocumentIsNotWrittenAsBi)
{
    ImageBoard board;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    CArchive archive(&buffer);
    EXPECT_EQ(board.WriteBiFile(archive), CodecError::CantWrite);
    EXPECT_TRUE(bytes.isEmpty());
}
