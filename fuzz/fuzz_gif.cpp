// GIF reader, border scan, and what a decoded file goes on to: the document,
// rendering and the writer. A file that reads must survive a write and read
// again unchanged; a read that keeps only the first frame's pixels gives the
// same result and frames.

#include "engine/codecs/archive.h"
#include "engine/codecs/borderinfo.h"
#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"
#include "engine/imageboard.h"

#include <QBuffer>
#include <QImage>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        // The border scan gets its own buffer and archive, so its reading cannot move the position
        // the full GIF read starts from.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CArchive archive(&buffer);
        BORDERINFO border;
        ReadBorderInfo(archive, border);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(&buffer);
    IMAGEFILEINFO info;
    BORDERINFO border;
    // The result is kept even on failure, because the first-pixels-only read below must agree with
    // it either way.
    const int result = ReadGif(archive, info, &border, 0);
    {
        QBuffer again(&bytes);
        again.open(QIODevice::ReadOnly);
        CArchive first(&again);
        IMAGEFILEINFO firstOnly;
        // A read with GifFirstPixelsOnly and no border must give the same code, the same frame
        // count and identical first-frame pixels; any difference aborts, which the fuzzer reports
        // as a crash.
        if (ReadGif(first, firstOnly, nullptr, GifFirstPixelsOnly) != result || firstOnly.frameCount != info.frameCount
            || (info.frameCount > 0 && firstOnly.frames[0].pixels != info.frames[0].pixels))
            abort();
    }
    // Only a clean read with at least one frame goes on to the writer and the document.
    if (result != CodecError::Ok || info.frameCount < 1)
        return 0;

    // SplitTransparency works on a copy, so info stays as read for the write and the pixel
    // comparison below.
    IMAGEFILEINFO split = info;
    SplitTransparency(split);

    QByteArray written;
    {
        QBuffer out(&written);
        out.open(QIODevice::WriteOnly);
        CArchive sink(&out);
        if (WriteGif(sink, info, nullptr) != CodecError::Ok || !sink.Close())
            abort();
    }
    {
        QBuffer in(&written);
        in.open(QIODevice::ReadOnly);
        CArchive source(&in);
        IMAGEFILEINFO again;
        if (ReadGif(source, again, nullptr, 0) != CodecError::Ok || again.frameCount != info.frameCount)
            abort();
        // Every pixel of every frame is compared by coordinate, so a round trip that keeps the
        // frame count but changes any pixel is caught.
        for (int i = 0; i < info.frameCount; ++i) {
            for (int y = 0; y < info.frames[size_t(i)].Height(); ++y)
                for (int x = 0; x < info.frames[size_t(i)].Width(); ++x)
                    if (GetFramePixel(info.frames[size_t(i)], x, y) != GetFramePixel(again.frames[size_t(i)], x, y))
                        abort();
        }
    }

    ImageBoard board;
    // A refusal by the document is not a failure here, since the read has already passed its round
    // trip.
    if (board.CreateFromFileInfo(info) != CodecError::Ok)
        return 0;
    for (int f = 0; f < board.FrameCount(); ++f) {
        CGeoRect rect;
        board.RenderFrame(rect, f);
    }
    IMAGEFILEINFO exported;
    board.ExportFileInfo(exported, true);
    QByteArray again;
    QBuffer out(&again);
    out.open(QIODevice::WriteOnly);
    CArchive sink(&out);
    // The result is ignored because this write only exercises the export of a rendered document.
    WriteGif(sink, exported, nullptr);
    return 0;
}
