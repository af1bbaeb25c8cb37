// How large a document the files may make: longer animations than a user may
// build frame by frame, bounded in bytes before anything is allocated.

#include "codec_support.h"

#include "engine/codecs/archive.h"
#include "engine/codecs/codecerrors.h"
#include "engine/imageboard.h"

#include <QBuffer>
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

} // namespace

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
