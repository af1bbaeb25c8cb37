// Rendering of planes to images, and the save dispatch by file-type code.

#include "engine/codecs/archive.h"
#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"
#include "engine/codecs/imagefileinfo.h"
#include "engine/imageboard.h"
#include "foundation/core/pathutil.h"

#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>
#include <cstring>

namespace {

// What a render reads of one plane.
struct PlaneView {
    // Size of the plane in pixels; bits is its depth and stride the number of bytes from one
    // stored row to the next.
    int width = 0;
    int height = 0;
    int bits = 0;
    int stride = 0;
    // Null when the record holds no pixel bytes; byteCount is the size of those bytes and bounds
    // every row Valid() accepts.
    const uint8_t* pixels = nullptr;
    int64_t byteCount = 0;
    // Points into the PlaneRecord the view was made from, so a view is only usable while that
    // record lives.
    const std::vector<PaletteEntry>* palette = nullptr;
    int paletteCount = 0;
    // For indexed planes a palette index; for colour planes the same word is read as a colour, red
    // in its low byte, then green, then blue.
    uint32_t transparentIndex = 0;

    bool Valid() const
    {
        // The 64-bit product keeps stride * height from overflowing, and the stride must hold at
        // least a full row of width pixels at this depth.
        return pixels && width > 0 && height > 0 && int64_t(stride) * height <= byteCount
            && PlaneStride(width, bits) <= stride;
    }
    // Rows are stored bottom-up: with height 10, y = 0 reads the row at offset 9 * stride.
    const uint8_t* Row(int y) const { return pixels + int64_t(height - 1 - y) * stride; }
};

PlaneView ViewOf(const PlaneRecord& record)
{
    PlaneView view;
    view.width = record.width;
    view.height = record.height;
    view.bits = record.bitsPerPixel;
    view.stride = record.stride;
    view.pixels = record.pixels.empty() ? nullptr : record.pixels.data();
    view.byteCount = int64_t(record.pixels.size());
    view.palette = &record.palette;
    // Clamped to the palette vector's length, so ColorTable never indexes past it: a count of 300
    // with 256 stored entries gives 256.
    view.paletteCount = std::clamp(record.paletteCount, 0, int(record.palette.size()));
    view.transparentIndex = record.transparentIndex;
    return view;
}

// The palette's entries as opaque colours, followed by black up to size
// entries: an index past the palette shows black.
QList<QRgb> ColorTable(const PlaneView& view, int size)
{
    // An Indexed8 image holds at most 256 colours; the table is as long as the palette or size,
    // whichever is larger.
    const int count = std::min(view.paletteCount, 256);
    QList<QRgb> table(std::max(count, size), qRgb(0, 0, 0));
    for (int i = 0; i < count; ++i) {
        const PaletteEntry& e = (*view.palette)[size_t(i)];
        table[i] = qRgb(e.red, e.green, e.blue);
    }
    return table;
}

// Unpacks count indices from pixel left onward. At 4 bits the high nibble holds the even pixel (x
// = 5 reads the low nibble of byte 2); at 1 bit the most significant bit comes first. Any depth
// but 8 or 4 is read as 1 bit.
void IndexRow(const PlaneView& view, int y, int left, int count, uint8_t* out)
{
    const uint8_t* row = view.Row(y);
    switch (view.bits) {
    case 8:
        std::memcpy(out, row + left, size_t(count));
        break;
    case 4:
        for (int i = 0, x = left; i < count; ++i, ++x)
            out[i] = (x & 1) ? row[x >> 1] & 0xF : row[x >> 1] >> 4;
        break;
    default:
        for (int i = 0, x = left; i < count; ++i, ++x)
            out[i] = (row[x >> 3] >> (7 - (x & 7))) & 1;
        break;
    }
}

void ColorRow(const PlaneView& view, int y, int left, int count, QRgb* out)
{
    const uint8_t* row = view.Row(y);
    // Colour planes hold 3 or 4 bytes a pixel in blue, green, red order; a fourth byte is skipped
    // and the result is always opaque.
    const int step = view.bits / 8;
    const uint8_t* p = row + int64_t(left) * step;
    for (int i = 0; i < count; ++i, p += step)
        out[i] = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// A colour shown through alpha g (0..255) over the transparent colour word t.
QRgb OverTransparent(QRgb f, int g, uint32_t t)
{
    if (g >= 255)
        return f;
    // The transparent word has red in its low byte, the reverse of QRgb's layout.
    const int tr = int(t & 0xFF), tg = int((t >> 8) & 0xFF), tb = int((t >> 16) & 0xFF);
    if (g == 0)
        return qRgb(tr, tg, tb);
    // Truncating mix: g = 128 over red 255 and a transparent red of 0 gives 128 * 255 / 255 = 128.
    return qRgb((g * qRed(f) + (255 - g) * tr) / 255, (g * qGreen(f) + (255 - g) * tg) / 255,
                (g * qBlue(f) + (255 - g) * tb) / 255);
}

// rect must already lie inside the plane; the result is Indexed8 for depths up to 8 and RGB32
// above, and null when the image can't be allocated.
QImage RenderView(const PlaneView& view, const CGeoRect& rect, const PlaneView* alpha)
{
    const int width = rect.Width();
    const int height = rect.Height();
    if (view.bits <= 8) {
        QImage image(width, height, QImage::Format_Indexed8);
        if (image.isNull())
            return {};
        std::vector<uint8_t> mask(static_cast<size_t>(width));
        // The colour table is the palette's; only an index past it (a
        // damaged file's, or a transparent index outside the palette) needs
        // the table to reach further.
        uint8_t highest = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            uint8_t* out = image.scanLine(y - rect.top);
            IndexRow(view, y, rect.left, width, out);
            if (alpha) {
                // Alpha below 128 shows the transparent index.
                std::fill(mask.begin(), mask.end(), uint8_t(255));
                // Rows or columns beyond the alpha plane count as opaque (255).
                if (y < alpha->height) {
                    const int n = std::clamp(alpha->width - rect.left, 0, width);
                    if (n > 0)
                        std::memcpy(mask.data(), alpha->Row(y) + rect.left, size_t(n));
                }
                for (int i = 0; i < width; ++i) {
                    if (mask[size_t(i)] < 128)
                        out[i] = uint8_t(view.transparentIndex);
                }
            }
            // highest is the largest index written anywhere, so with a 16-entry palette and an
            // index of 200 the table gets 201 entries, 16 to 200 black.
            highest = std::max(highest, *std::max_element(out, out + width));
        }
        image.setColorTable(ColorTable(view, highest + 1));
        return image;
    }
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // Colour renders mix toward the transparent index read as a colour word.
    const uint32_t t = view.transparentIndex;
    for (int y = rect.top; y < rect.bottom; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y - rect.top));
        ColorRow(view, y, rect.left, width, out);
        if (!alpha)
            continue;
        const uint8_t* arow = y < alpha->height ? alpha->Row(y) : nullptr;
        for (int i = 0; i < width; ++i) {
            const int x = rect.left + i;
            out[i] = OverTransparent(out[i], arow && x < alpha->width ? arow[x] : 255, t);
        }
    }
    return image;
}

// Which plane a render reads and how (RenderRegion's modes): a frame's image
// plane shows its alpha plane alone when the image is hidden, and both
// composited when both are shown.
struct RenderSource {
    // index is the plane to read; mode is 0 for the work plane, 1 for a plane alone and 2 for a
    // plane with its alpha composited.
    int index;
    int mode;
};

RenderSource ResolveSource(const ImageBoard& board, int plane, int workIndex)
{
    // A negative plane selects the work plane in mode 0; otherwise the plane is read alone unless
    // its channel rules below apply.
    RenderSource source{plane < 0 ? workIndex : plane, plane < 0 ? 0 : 1};
    if (plane < 0)
        return source;
    const PlaneRecord* image = board.Plane(plane);
    const PlaneRecord* alpha = board.Plane(plane + 1);
    // The alpha plane is the one right after the image plane. Hidden image: the alpha plane alone,
    // whether or not it is shown. Both shown: mode 2. Image shown, alpha hidden: the image alone.
    if (image && (image->flags & PlaneHasChannel) && alpha) {
        const bool imageShown = image->flags & PlaneShown;
        const bool alphaShown = alpha->flags & PlaneShown;
        if (imageShown && alphaShown)
            source.mode = 2;
        else if (!imageShown)
            source.index = plane + 1;
    }
    return source;
}

bool RenderableDepth(int bits)
{
    // The only depths IndexRow, ColorRow and SampleRow read; any other depth renders as a null
    // image.
    return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

// The alpha plane composited over a mode 2 render, when it can be read.
bool AlphaView(const ImageBoard& board, int index, PlaneView& out)
{
    const PlaneRecord* a = board.Plane(index + 1);
    // Alpha rows are read one byte a pixel, so only an 8-bit alpha plane is used.
    if (!a || a->bitsPerPixel != 8)
        return false;
    out = ViewOf(*a);
    return out.Valid();
}

// Single-pixel form of IndexRow, with the same nibble and bit order.
uint8_t IndexAt(const uint8_t* row, int x, int bits)
{
    switch (bits) {
    case 8: return row[x];
    case 4: return (x & 1) ? row[x >> 1] & 0xF : row[x >> 1] >> 4;
    default: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
}

uint8_t AlphaAt(const PlaneView* alpha, int x, int y)
{
    // Outside the alpha plane the pixel counts as opaque, as in RenderView.
    return y < alpha->height && x < alpha->width ? alpha->Row(y)[x] : 255;
}

// One target row of a sampled render: the same colours as RenderView gives
// for the plane pixels (cols[i], y). Columns that follow one another (100
// percent) are read straight along the row.
void SampleRow(const PlaneView& view, const PlaneView* alpha, const QList<QRgb>& table, int y, const int* cols,
               int n, bool consecutive, QRgb* out)
{
    const uint8_t* row = view.Row(y);
    // The table has 256 entries when passed from RenderCurrentFrameSampled, so any byte index
    // stays in range.
    if (view.bits <= 8) {
        for (int i = 0; i < n; ++i) {
            uint8_t index = IndexAt(row, cols[i], view.bits);
            if (alpha && AlphaAt(alpha, cols[i], y) < 128)
                index = uint8_t(view.transparentIndex);
            out[i] = table[index];
        }
        return;
    }
    const int step = view.bits / 8;
    // Consecutive columns are read by stepping along the row from cols[0].
    if (consecutive) {
        const uint8_t* p = row + int64_t(cols[0]) * step;
        for (int i = 0; i < n; ++i, p += step)
            out[i] = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    } else {
        for (int i = 0; i < n; ++i) {
            const uint8_t* p = row + int64_t(cols[i]) * step;
            out[i] = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
    }
    if (alpha) {
        for (int i = 0; i < n; ++i)
            out[i] = OverTransparent(out[i], AlphaAt(alpha, cols[i], y), view.transparentIndex);
    }
}

// Whether an indexed image shows only black and white, which a bitmap file
// holds without loss.
bool BlackAndWhite(const QImage& image)
{
    // Alpha is ignored; an empty colour table also counts as black and white.
    const QList<QRgb> table = image.colorTable();
    return std::all_of(table.begin(), table.end(), [](QRgb c) {
        return (c & 0xFFFFFF) == 0 || (c & 0xFFFFFF) == 0xFFFFFF;
    });
}

const char* ToolkitFormat(int type)
{
    // Format names for QImageWriter; FileTypePnm starts as PPM and may be narrowed in
    // WriteToolkitFormat. Types without a name here are saved elsewhere or refused.
    switch (type) {
    case FileTypeBmp: return "BMP";
    case FileTypeJpeg: return "JPEG";
    case FileTypeXbm: return "XBM";
    case FileTypeXpm: return "XPM";
    case FileTypePng: return "PNG";
    case FileTypePnm: return "PPM";
    default: return nullptr;
    }
}

} // namespace

bool ImageBoard::IsToolkitSaveType(int type)
{
    return ToolkitFormat(type) != nullptr;
}

int ImageBoard::JpegQuality(int compression)
{
    // Maps compression 0..255 to quality 100..0, clamping other values: 128 gives 100 - 12800 /
    // 255 = 100 - 50 = 50.
    return 100 - std::clamp(compression, 0, 255) * 100 / 255;
}

QImage ImageBoard::RenderRegion(const CGeoRect& rect, int plane, int mode)
{
    // StorePlane runs before any plane record is read.
    StorePlane();
    // Mode 0 or a negative plane reads the work plane whatever plane says.
    const int index = mode == 0 || plane < 0 ? m_workIndex : plane;
    const PlaneRecord* record = Plane(index);
    if (!record)
        return {};
    const PlaneView view = ViewOf(*record);
    if (!view.Valid() || !RenderableDepth(view.bits))
        return {};
    // The rect is clipped to the plane, so negative or oversized edges are allowed; no overlap
    // gives a null image.
    CGeoRect clip;
    clip.left = std::max(rect.left, 0);
    clip.top = std::max(rect.top, 0);
    clip.right = std::min(rect.right, view.width);
    clip.bottom = std::min(rect.bottom, view.height);
    if (clip.IsEmpty())
        return {};
    PlaneView alpha;
    // Without a readable 8-bit alpha plane a mode 2 render falls back to the plane alone.
    const PlaneView* alphaView = mode == 2 && AlphaView(*this, index, alpha) ? &alpha : nullptr;
    return RenderView(view, clip, alphaView);
}

QImage ImageBoard::Render(const CGeoRect* rect, int plane)
{
    StorePlane();
    const RenderSource source = ResolveSource(*this, plane, m_workIndex);
    const PlaneRecord* record = Plane(source.index);
    if (!record)
        return {};
    const CGeoRect whole(0, 0, record->width, record->height);
    // A null rect renders the whole plane.
    const CGeoRect area = rect ? *rect : whole;
    // A rect starting past the right or bottom edge is refused here; partial overlap is clipped by
    // RenderRegion.
    if (area.IsEmpty() || area.left >= record->width || area.top >= record->height)
        return {};
    return RenderRegion(area, source.index, source.mode);
}

QImage ImageBoard::RenderCurrentFrame(const CGeoRect* rect)
{
    if (m_planes.empty())
        return {};
    // The current frame's image plane when it has a channel, otherwise the work plane.
    return Render(rect, HasChannel(m_currentFrame) ? PlaneIndex(m_currentFrame, 0) : -1);
}

bool ImageBoard::RenderCurrentFrameSampled(QImage& target, int left, int top, const int* xs, int columns,
                                           const int* ys, int rows)
{
    // Fills a columns by rows block at (left, top) of a 32-bit target with the plane pixels
    // (xs[i], ys[j]); the block must fit inside the target, and on any refusal the target is left
    // untouched.
    if (m_planes.empty() || columns <= 0 || rows <= 0 || target.depth() != 32 || left < 0 || top < 0
        || columns > target.width() - left || rows > target.height() - top)
        return false;
    StorePlane();
    const int plane = HasChannel(m_currentFrame) ? PlaneIndex(m_currentFrame, 0) : -1;
    const RenderSource source = ResolveSource(*this, plane, m_workIndex);
    const PlaneRecord* record = Plane(source.index);
    if (!record)
        return false;
    const PlaneView view = ViewOf(*record);
    if (!view.Valid() || !RenderableDepth(view.bits))
        return false;
    PlaneView alpha;
    const PlaneView* alphaView = source.mode == 2 && AlphaView(*this, source.index, alpha) ? &alpha : nullptr;
    const QList<QRgb> table = view.bits <= 8 ? ColorTable(view, 256) : QList<QRgb>();
    std::vector<int> cols(static_cast<size_t>(columns));
    bool consecutive = true;
    for (int i = 0; i < columns; ++i) {
        // Coordinates are clamped into the plane, so out-of-range entries repeat the edge pixels.
        cols[size_t(i)] = std::clamp(xs[i], 0, view.width - 1);
        // True only when every column is exactly one past the one before it.
        consecutive = consecutive && (i == 0 || cols[size_t(i)] == cols[size_t(i) - 1] + 1);
    }
    // No row has y = -1, so the first target row is always sampled.
    int previous = -1;
    for (int j = 0; j < rows; ++j) {
        const int y = std::clamp(ys[j], 0, view.height - 1);
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(top + j)) + left;
        // Rows that repeat (a zoom above 100 percent) are copied, not sampled again.
        if (y == previous)
            std::memcpy(out, reinterpret_cast<const QRgb*>(target.constScanLine(top + j - 1)) + left,
                        size_t(columns) * sizeof(QRgb));
        else
            SampleRow(view, alphaView, table, y, cols.data(), columns, consecutive, out);
        previous = y;
    }
    return true;
}

QImage ImageBoard::RenderFrame(CGeoRect& out, int frame)
{
    if (frame < 0 || frame >= m_frameCount)
        frame = 0;
    StorePlane();
    const int index = PlaneIndex(frame, 0);
    const PlaneRecord* record = Plane(index);
    if (!record)
        return {};
    // out receives the whole plane's rect, which is also the area rendered.
    out = CGeoRect(0, 0, record->width, record->height);
    return RenderRegion(out, index, HasChannel(frame) ? 2 : 1);
}

int ImageBoard::SaveToStream(CArchive& archive, int type)
{
    // keep lives until return, so its destructor runs after the plane is selected again.
    const KeepShown keep(*this);
    StorePlane();
    // Only the Bi and GIF types are written here; any other type returns BadSaveFormat.
    int result = CodecError::BadSaveFormat;
    if (type == FileTypeBi) {
        result = WriteBiFile(archive);
    } else if (type == FileTypeGif) {
        IMAGEFILEINFO info;
        ExportFileInfo(info, true);
        result = WriteGif(archive, info, nullptr);
    }
    // Runs whatever the write returned.
    SelectPlane(m_currentFrame, m_currentChannel, true);
    return result;
}

int ImageBoard::SaveFile(const QString& name, int type)
{
    if (type == FileTypeBi || type == FileTypeGif) {
        CArchive archive(name);
        if (!archive.Open(QIODevice::WriteOnly))
            return CodecError::CantCreateFile;
        const int result = SaveToStream(archive, type);
        if (result != CodecError::Ok)
            return result;     // the archive is dropped unclosed: nothing replaces the file
        return archive.Close() ? CodecError::Ok : CodecError::CantWrite;
    }
    if (!ToolkitFormat(type))
        return CodecError::BadSaveFormat;
    // QSaveFile replaces the file only on commit; cancelWriting leaves any existing file as it
    // was.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return CodecError::CantWrite;
    const int result = WriteToolkitFormat(file, type, m_jpegCompression);
    if (result != CodecError::Ok) {
        file.cancelWriting();
        return result;
    }
    return file.commit() ? CodecError::Ok : CodecError::CantWrite;
}

QImage ImageBoard::RenderSavedPicture()
{
    // The kMaxPlaneSide square is clipped to the plane, so this renders the whole image plane of
    // the current frame in mode 1, without its alpha.
    return RenderRegion(CGeoRect(0, 0, kMaxPlaneSide, kMaxPlaneSide), PlaneIndex(m_currentFrame, 0), 1);
}

int ImageBoard::WriteToolkitFormat(QIODevice& device, int type, int jpegCompression)
{
    const char* format = ToolkitFormat(type);
    if (!format)
        return CodecError::BadSaveFormat;
    const QImage image = RenderSavedPicture();
    if (image.isNull())
        return CodecError::CantWrite;
    // PBM when a 1-bit plane renders only black and white, PGM when an 8-bit plane renders grey;
    // otherwise PPM.
    if (type == FileTypePnm) {
        const PlaneRecord* record = FramePlane(m_currentFrame, 0);
        if (record && record->bitsPerPixel == 1 && BlackAndWhite(image))
            format = "PBM";
        else if (record && record->bitsPerPixel == 8 && image.isGrayscale())
            format = "PGM";
    }
    QImageWriter writer(&device, format);
    if (type == FileTypeJpeg)
        writer.setQuality(JpegQuality(jpegCompression));
    return writer.write(image) ? CodecError::Ok : CodecError::CantWrite;
}

int ImageBoard::SaveJpeg(const QString& name)
{
    const int result = SaveFile(name, FileTypeJpeg);
    // Selects the current plane again after the save, whatever it returned.
    SelectPlane(m_currentFrame, m_currentChannel, true);
    return result;
}
