#include "browser/preview.h"

#include "engine/codecs/archive.h"
#include "engine/codecs/bi.h"
#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"
#include "engine/codecs/imagefileinfo.h"
#include "engine/codecs/qtreader.h"
#include "engine/imageboard.h"
#include "foundation/core/pathutil.h"
#include "foundation/ui/bevel.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

namespace {

// A file's first picture. image is the picture itself, or already reduced to
// the size a thumbnail asked for; size is the picture's own size either way.
struct Picture {
    QImage image;
    QSize size;
};

// Frame 0 of a decoded record, at its own size.
bool RenderFirstFrame(const IMAGEFILEINFO& record, Picture& out)
{
    ImageBoard board;
    if (board.CreateFromFileInfo(record, false) != CodecError::Ok)
        return false;
    out.image = board.Render();
    out.size = out.image.size();
    return !out.image.isNull();
}

// "bi": every record is read and checked as the editor's open reads it, so
// a file gives a picture exactly when it opens; only frame 0 keeps its
// pixels.
bool ReadBiPicture(QFile& file, PreviewInfo& info, Picture& out)
{
    IMAGEFILEINFO record;
    CArchive archive(&file);
    if (ReadBiInfo(archive, record, BiFirstPixelsOnly) != CodecError::Ok)
        return false;
    const int frames = record.frameCount;
    record.frameCount = 1;
    if (!RenderFirstFrame(record, out))
        return false;
    info = PreviewInfo{0, record.width, record.height, record.frames[0].BitCount(), frames};
    return true;
}

// GIF: every frame is read and checked as the editor's open reads it, so a
// file gives a picture exactly when it opens, with the same frame count; only
// frame 0 keeps its pixels.
bool ReadGifPicture(QFile& file, PreviewInfo& info, Picture& out)
{
    IMAGEFILEINFO record;
    CArchive archive(&file);
    if (ReadGif(archive, record, nullptr, GifFirstPixelsOnly) != CodecError::Ok
        || ImageBoard::CheckFileInfo(record) != CodecError::Ok)
        return false;
    const int frames = record.frameCount;
    record.frames.resize(1);
    record.frameCount = 1;
    if (!RenderFirstFrame(record, out))
        return false;
    info = PreviewInfo{FileTypeGif, record.width, record.height, record.frames[0].colorBits, frames};
    return true;
}

// The toolkit's loader, which looks at the contents. A JPEG asked for at a
// box is decoded at the fitted size: the decoder scales while it decodes.
bool ReadToolkitPicture(const QString& path, const CGeoSize* box, PreviewInfo& info, Picture& out)
{
    QImageReader reader(path);
    if (CheckQtFile(reader, nullptr) != CodecError::Ok)
        return false;
    out.size = reader.size();
    if (box && out.size.isValid() && reader.format() == "jpeg") {
        const ThumbnailFit fit = FitThumbnail(out.size.width(), out.size.height(), *box);
        if (fit.size.cx > 0 && fit.size.cy > 0 && fit.size.cx < out.size.width())
            reader.setScaledSize(QSize(fit.size.cx, fit.size.cy));
    }
    out.image = reader.read();
    if (out.image.isNull())
        return false;
    if (!out.size.isValid())
        out.size = out.image.size();
    info = PreviewInfo{0, out.size.width(), out.size.height(), out.image.depth(), 1};
    return true;
}

bool ReadPicture(const QString& path, int type, const CGeoSize* box, PreviewInfo& info, Picture& out)
{
    if (type == -1)
        type = FileTypeFromName(path);
    if (type != FileTypeBi && type != FileTypeGif)
        return ReadToolkitPicture(path, box, info, out);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return type == FileTypeBi ? ReadBiPicture(file, info, out) : ReadGifPicture(file, info, out);
}

} // namespace

ThumbnailFit FitThumbnail(int width, int height, const CGeoSize& box)
{
    ThumbnailFit fit;
    if (width < 1 || height < 1)
        return fit;
    const double sx = double(box.cx - 2) / width;
    const double sy = double(box.cy - 2) / height;
    const double scale = sx <= sy ? sx : sy;
    fit.size = CGeoSize(int(width * scale), int(height * scale));
    fit.offset = CGeoPoint((box.cx - fit.size.cx) / 2, (box.cy - fit.size.cy) / 2);
    return fit;
}

QPixmap LoadPreviewImage(QWidget*, const QString& path, CGeoSize* size, int type, PreviewInfo* info)
{
    PreviewInfo facts;
    Picture picture;
    if (!ReadPicture(path, type, nullptr, facts, picture))
        return QPixmap();
    QPixmap pixmap = QPixmap::fromImage(picture.image);
    if (pixmap.isNull())
        return pixmap;
    if (size)
        *size = CGeoSize(pixmap.width(), pixmap.height());
    if (info)
        *info = facts;
    return pixmap;
}

ThumbnailColours ThumbnailColoursOf(const QWidget* widget)
{
    return {SystemColor(SysColorButton, widget), SystemColor(SysColorLight, widget), SystemColor(SysColorDark, widget)};
}

QImage MakeThumbnailImage(const QString& path, int type, const CGeoSize& box, const ThumbnailColours& colours,
                          PreviewInfo* info)
{
    if (box.cx < 1 || box.cy < 1)
        return QImage();
    PreviewInfo facts;
    Picture picture;
    if (!ReadPicture(path, type, &box, facts, picture))
        return QImage();
    if (info)
        *info = facts;
    const ThumbnailFit fit = FitThumbnail(picture.size.width(), picture.size.height(), box);

    QImage thumbnail(box.cx, box.cy, QImage::Format_RGB32);
    thumbnail.fill(colours.button);
    QPainter painter(&thumbnail);
    // The raised bevel on the outermost pixels.
    DrawBevelRect(painter, CGeoRect(0, 0, box.cx - 1, box.cy - 1), colours.light, colours.dark);
    // A side that truncates to 0 draws nothing of the picture. A picture
    // decoded at the fitted size needs no scaling. Others are scaled, without
    // smoothing, in the format a pixmap would hold them in, which gives the
    // pixels that scaling a pixmap gives.
    if (fit.size.cx > 0 && fit.size.cy > 0) {
        const QSize size(fit.size.cx, fit.size.cy);
        const QImage::Format format =
            picture.image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
        painter.drawImage(fit.offset.x, fit.offset.y,
                          picture.image.size() == size ? picture.image
                                                       : picture.image.convertToFormat(format).scaled(size));
    }
    painter.end();
    return thumbnail;
}

QPixmap MakeThumbnail(QWidget* widget, const QString& path, int type, const CGeoSize& box, PreviewInfo* info)
{
    return QPixmap::fromImage(MakeThumbnailImage(path, type, box, ThumbnailColoursOf(widget), info));
}

QImage LoadSheetImage(const QString& path)
{
    return LoadPreviewImage(nullptr, path, nullptr, -1, nullptr).toImage();
}
