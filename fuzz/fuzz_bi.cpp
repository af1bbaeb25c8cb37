// "bi" document reader and the record reader of the palette loaders; a file
// that reads is rendered and must write back to the same bytes' document.

#include "engine/codecs/archive.h"
#include "engine/codecs/bi.h"
#include "engine/codecs/codecerrors.h"
#include "engine/imageboard.h"
#include "tests/engine/codecs/pipe_device.h"

#include <QBuffer>
#include <QImage>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        // Pixels of a stream of unknown size are read in pieces.
        PipeDevice pipe(bytes);
        CArchive archive(&pipe);
        ImageBoard piped;
        piped.ReadBiFile(archive);
    }
    for (int flags : {0, int(BiHeaderOnly), int(BiFirstFrameOnly)}) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CArchive archive(&buffer);
        IMAGEFILEINFO info;
        ReadBiInfo(archive, info, flags);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(&buffer);
    ImageBoard board;
    if (board.ReadBiFile(archive) != CodecError::Ok)
        return 0;
    for (int f = 0; f < board.FrameCount(); ++f) {
        CGeoRect rect;
        board.RenderFrame(rect, f);
        board.Render(nullptr, board.PlaneIndex(f, 0));
    }
    QByteArray written;
    {
        QBuffer out(&written);
        out.open(QIODevice::WriteOnly);
        CArchive sink(&out);
        board.WriteBiFile(sink);
        sink.Close();
    }
    QBuffer in(&written);
    in.open(QIODevice::ReadOnly);
    CArchive source(&in);
    ImageBoard again;
    if (again.ReadBiFile(source) != CodecError::Ok || again.PlaneCount() != board.PlaneCount())
        abort();
    IMAGEFILEINFO exported;
    board.ExportFileInfo(exported, true);
    return 0;
}
