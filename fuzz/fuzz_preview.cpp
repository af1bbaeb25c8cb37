// The browser's previews: a thumbnail and a picture at its own size, by the
// name's type ("bi", GIF) or by the contents (Qt's readers). A GIF gives a
// thumbnail exactly when the editor's read and document accept the whole
// file, with the frame count of that document.

#include "browser/preview.h"
#include "engine/codecs/archive.h"
#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"
#include "engine/imageboard.h"
#include "fuzz/fuzz_support.h"

#include <QApplication>
#include <QBuffer>
#include <QWidget>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartQt<QApplication>();
    return 0;
}

// The frames of the document the editor's open makes of a GIF, 0 when it
// refuses the file.
static int OpenedFrames(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(&buffer);
    IMAGEFILEINFO info;
    if (ReadGif(archive, info, nullptr, 0) != CodecError::Ok)
        return 0;
    ImageBoard document;
    return document.CreateFromFileInfo(std::move(info), true) == CodecError::Ok ? document.FrameCount() : 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QWidget widget;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const char* name : {"input.bi", "input.gif", "input.img"}) {
        const QString path = fuzz::WriteFile(QLatin1String(name), bytes);
        PreviewInfo info;
        const QPixmap thumbnail = MakeThumbnail(&widget, path, -1, CGeoSize(96, 96), &info);
        CGeoSize own;
        LoadPreviewImage(nullptr, path, &own, 0, nullptr);
        if (std::string(name) == "input.gif" && (thumbnail.isNull() ? 0 : info.frames) != OpenedFrames(bytes))
            abort();
    }
    return 0;
}
