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
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Bytes of a decode held in a budget while the picture lives.
class BudgetHold {
public:
    BudgetHold() = default;
    BudgetHold(DecodeBudget* budget, int64_t bytes) : m_budget(budget), m_bytes(bytes) {}
    ~BudgetHold()
    {
        if (m_budget)
            m_budget->Give(m_bytes);
    }
    BudgetHold(const BudgetHold&) = delete;
    BudgetHold& operator=(const BudgetHold&) = delete;

private:
    DecodeBudget* m_budget = nullptr;
    int64_t m_bytes = 0;
};

// A file's first picture at its own size.
struct Picture {
    // First, so that it is given back after the image is freed.
    std::unique_ptr<BudgetHold> hold;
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

// "bi": the header and frame 0, each checked as the editor's open checks
// them; a file that holds fewer frames than it declares still shows its
// first one.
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

// The toolkit's loader for the program's own formats, which the editor's
// checks recognise from the contents: the whole picture, a thumbnail's too.
// With a budget, the decode waits until its bytes are free.
bool ReadToolkitPicture(const QString& path, DecodeBudget* budget, PreviewInfo& info, Picture& out)
{
    QtImageFile file(path);
    ReadCost cost;
    if (file.Check(&cost) != CodecError::Ok)
        return false;
    QImageReader& reader = file.Reader();
    out.size = file.Size();
    if (budget) {
        if (!budget->Take(cost.Total()))
            return false;
        out.hold = std::make_unique<BudgetHold>(budget, cost.Total());
    }
    out.image = reader.read();
    if (out.image.isNull())
        return false;
    if (!out.size.isValid())
        out.size = out.image.size();
    info = PreviewInfo{0, out.size.width(), out.size.height(), out.image.depth(), 1};
    return true;
}

bool ReadPicture(const QString& path, int type, DecodeBudget* budget, PreviewInfo& info, Picture& out)
{
    if (type == -1)
        type = FileTypeFromName(path);
    if (type != FileTypeBi && type != FileTypeGif)
        return ReadToolkitPicture(path, budget, info, out);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return type == FileTypeBi ? ReadBiPicture(file, info, out) : ReadGifPicture(file, info, out);
}

// The picture at size as scaling a 32-bit pixmap of it gives it (the raster
// engine's nearest sample: 16.16 fixed-point steps from the first pixel's
// centre), converting one source row at a time: no full-size 32-bit copy.
QImage ScaledLikeAPixmap(const QImage& picture, QSize size)
{
    const QImage::Format format =
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    QImage out(size, format);
    if (out.isNull())
        return out;
    const int width = picture.width();
    const double sx = double(width) / size.width();
    const double sy = double(picture.height()) / size.height();
    const int64_t stepX = int64_t(65536 * sx);
    const int64_t stepY = int64_t(65536 * sy);
    const int64_t firstX = int64_t(std::ceil(0.5 * sx * 65536)) - 1;
    int64_t y16 = int64_t(std::ceil(0.5 * sy * 65536)) - 1;
    QImage row;
    int rowIndex = -1;
    for (int y = 0; y < size.height(); ++y, y16 += stepY) {
        const int sourceRow = int(std::clamp<int64_t>(y16 >> 16, 0, picture.height() - 1));
        if (sourceRow != rowIndex) {
            row = picture.copy(0, sourceRow, width, 1).convertToFormat(format);
            rowIndex = sourceRow;
        }
        const auto* from = reinterpret_cast<const uint32_t*>(row.constScanLine(0));
        auto* to = reinterpret_cast<uint32_t*>(out.scanLine(y));
        int64_t x16 = firstX;
        for (int x = 0; x < size.width(); ++x, x16 += stepX)
            to[x] = from[std::clamp<int64_t>(x16 >> 16, 0, width - 1)];
    }
    return out;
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
                          PreviewInfo* info, DecodeBudget* budget)
{
    if (box.cx < 1 || box.cy < 1)
        return QImage();
    PreviewInfo facts;
    Picture picture;
    if (!ReadPicture(path, type, budget, facts, picture))
        return QImage();
    if (info)
        *info = facts;
    const ThumbnailFit fit = FitThumbnail(picture.size.width(), picture.size.height(), box);

    QImage thumbnail(box.cx, box.cy, QImage::Format_RGB32);
    thumbnail.fill(colours.button);
    QPainter painter(&thumbnail);
    // The raised bevel on the outermost pixels.
    DrawBevelRect(painter, CGeoRect(0, 0, box.cx - 1, box.cy - 1), colours.light, colours.dark);
    // A side that truncates to 0 draws nothing of the picture; the others
    // give the pixels that scaling a pixmap gives.
    if (fit.size.cx > 0 && fit.size.cy > 0) {
        const QSize size(fit.size.cx, fit.size.cy);
        painter.drawImage(fit.offset.x, fit.offset.y,
                          picture.image.size() == size ? picture.image : ScaledLikeAPixmap(picture.image, size));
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
    const QImage picture = LoadPreviewImage(nullptr, path, nullptr, 0, nullptr).toImage();
    if (!picture.isNull())
        return picture;
    // The toolkit's loader reads neither of the engine's formats, which the
    // grid shows by their names.
    const int type = FileTypeFromName(path);
    if (type != FileTypeBi && type != FileTypeGif)
        return picture;
    return LoadPreviewImage(nullptr, path, nullptr, type, nullptr).toImage();
}
