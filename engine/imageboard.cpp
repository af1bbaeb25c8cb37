/*
 * Builds and refills the working plane and keeps its palette in step with its style. Create checks
 * and rounds the depth, makes a first plane record on an empty board, and lets
 * ReplaceWorkingBuffers give that record new pixel and palette buffers when the size or depth
 * changes; FinishCreate then sets kind, style and background, clears, stores the plane and selects
 * it again. CreateLike, Copy, CreateFromPlane and CreateFromQImage go through Create and then hand
 * the record a copy of a palette through TakePalette. Fill and Clear build one row pattern and
 * copy it into every row, and each palette change ends in UpdateGreyFlag so that a 256-entry grey
 * ramp sets StyleContinuousTone and any other 256-entry palette clears it.
 */
#include "engine/imageboard.h"

#include "engine/colorops.h"
#include "engine/planealloc.h"

#include "foundation/core/global.h"

#include <QImage>
#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Entry i is grey level i, for every one of 256 entries.
bool IsGreyRamp(const PaletteEntry* palette)
{
    // Reads 256 entries whatever the palette's length, so its callers first check that
    // m_paletteCount is 256.
    for (int i = 0; i < 256; ++i)
        if (palette[i].red != i || palette[i].green != i || palette[i].blue != i)
            return false;
    return true;
}

// Depths 2..3 and 5..7 round up to the next packed depth.
int NormalisedDepth(int bits)
{
    // For example 3 becomes 4 and 6 becomes 8; any other value passes through unchanged for
    // IsSupportedDepth to judge, so 16 is refused.
    if (bits == 2 || bits == 3)
        return 4;
    if (bits >= 5 && bits <= 7)
        return 8;
    return bits;
}

bool IsSupportedDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

int PaletteSizeForDepth(int bits)
{
    // 24 and 32 bits get 0 entries, which gives those planes no palette.
    return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
}

} // namespace

void PlaneRecord::SetName(const char* text, int length)
{
    // Zeroing first leaves a short name zero-padded; a negative length copies nothing and a long
    // one stops at kPlaneNameLength bytes.
    name.fill(0);
    if (text)
        std::memcpy(name.data(), text, size_t(std::clamp(length, 0, kPlaneNameLength)));
}

ImageBoard::ImageBoard()
    : m_resolution(g_global.m_resolution)
{
}

ImageBoard::~ImageBoard()
{
    Release();
}

void ImageBoard::Release()
{
    StorePlane();
    ClearUndo();
    m_undo.shrink_to_fit();
    m_undoCapacity = 0;
    // The records own their buffers, so clearing the array frees every plane's pixels and palette;
    // the frame index is then told that everything from record 0 changed.
    m_planes.clear();
    PlanesChangedFrom(0);
    m_strokeMask.reset();
    m_appliedMask.reset();
    m_workIndex = -1;
    m_frameCount = 0;
    m_currentFrame = 0;
    m_currentChannel = 0;
    m_width = m_height = 0;
    m_stride = 0;
    m_byteCount = 0;
    m_bitsPerPixel = m_bytesPerPixel = 0;
    m_paletteCount = 0;
    m_kind = m_flags = m_style = 0;
}

bool ImageBoard::ReplaceWorkingBuffers(int width, int height, int bitsPerPixel, int paletteCount,
                                       std::vector<uint8_t>* given)
{
    PlaneRecord* record = WorkingRecord();
    if (!record)
        return false;
    const int64_t stride = PlaneStride(width, bitsPerPixel);
    // The size is worked out in 64 bits before the limit check, so a large width times height
    // cannot wrap; a given buffer must match the size exactly.
    const int64_t byteCount = stride * height;
    if (byteCount > kMaxPlaneBytes || (given && int64_t(given->size()) != byteCount))
        return false;
    // The new buffers are built in locals, so any failure returns with the record and the working
    // geometry as they were; they reach the record only after both allocations succeed.
    std::vector<uint8_t> pixels;
    std::vector<PaletteEntry> palette;
    if (given)
        pixels.swap(*given);
    else if (!AllocatePlaneBytes(pixels, size_t(byteCount)))
        return false;
    try {
        palette.assign(size_t(paletteCount), PaletteEntry{});
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The swaps hand the new buffers to the record, and the old ones are freed when the locals
    // leave scope.
    record->pixels.swap(pixels);
    record->palette.swap(palette);

    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
    // Packed depths count as one byte per pixel: 1 and 4 bits give 1, 24 gives 3 and 32 gives 4.
    m_bytesPerPixel = std::max(1, bitsPerPixel / 8);
    m_stride = int(stride);
    m_byteCount = byteCount;
    m_paletteCount = paletteCount;
    // The record describes its new buffers at once.
    TransferPlane(*record, true, TransferGeometry | TransferPalette);
    return true;
}

int ImageBoard::Create(int width, int height, int bitsPerPixel, uint32_t backgroundColor, int kind,
                       int style, bool channel, int paletteCount, const PaletteEntry* entries)
{
    const int bits = NormalisedDepth(bitsPerPixel);
    if (!IsSupportedDepth(bits) || width < 1 || height < 1 || width > kMaxPlaneSide
        || height > kMaxPlaneSide || PlaneStride(width, bits) * height > kMaxPlaneBytes)
        return 0;

    // An empty board gets one plane record before the working record is looked up.
    if (m_planes.empty())
        AllocPlanes(1);

    // The depth asked for, before rounding, is what is compared.
    if (width != m_width || height != m_height || bitsPerPixel != m_bitsPerPixel) {
        // When size and depth match, nothing is reallocated: the old pixels and palette stay and
        // neither the given entries nor the channel's grey ramp are applied. A request for 3 bits
        // on a 4-bit plane still differs from the stored 4, so that plane is always rebuilt.
        const int count = PaletteSizeForDepth(bits);
        if (!ReplaceWorkingBuffers(width, height, bits, count))
            return 0;
        PaletteEntry* palette = Palette();
        // At most count entries are copied; given entries beyond the depth are ignored and missing
        // ones stay default PaletteEntry values.
        if (paletteCount > 0 && entries && count > 0)
            std::copy_n(entries, std::min(paletteCount, count), palette);
        if (channel) {
            m_flags |= PlaneIsChannel;
            for (int i = 0; i < count; ++i)
                palette[i] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
            // The alpha plane takes the offset of its frame's image plane, so the two overlap.
            const PlaneRecord* image = FramePlane(m_currentFrame, 0);
            if (image)
                m_offset = CGeoPoint(image->offsetX, image->offsetY);
            style |= StyleContinuousTone;
        }
    }

    FinishCreate(kind, style, backgroundColor, channel, true);
    return 1;
}

void ImageBoard::FinishCreate(int kind, int style, uint32_t backgroundColor, bool channel, bool clear)
{
    m_kind = kind;
    m_style = style;
    // 24- and 32-bit planes always count as continuous tone, whatever style was asked for.
    if (m_bytesPerPixel > 2)
        m_style |= StyleContinuousTone;
    m_backgroundColor = backgroundColor;
    // A palette plane's background is the entry nearest the colour word (red in the low byte, blue
    // in bits 16..23); a plane without a palette uses the colour word itself as the pixel value.
    m_backgroundIndex = m_paletteCount > 0
        ? uint32_t(NearestPaletteIndex(backgroundColor & 0xFF, (backgroundColor >> 8) & 0xFF,
                                       (backgroundColor >> 16) & 0xFF))
        : backgroundColor;
    // Clear fills with m_backgroundIndex, so that index has to be set before this point.
    if (clear)
        Clear();
    StorePlane();
    // A channel plane is selected as channel 1 of the current frame.
    SelectPlane(m_currentFrame, channel ? 1 : 0, true);
    // While frames are being built from a file, the canvas is fitted only after all of them exist.
    if (!m_canvasDeferred)
        NormalizeOffsets();
}

int ImageBoard::CreateFromPixels(int width, int height, int bitsPerPixel, std::vector<uint8_t>&& pixels,
                                 uint32_t backgroundColor, int style)
{
    const int bits = NormalisedDepth(bitsPerPixel);
    // The byte limit and the buffer's size are checked by ReplaceWorkingBuffers.
    if (!IsSupportedDepth(bits) || width < 1 || height < 1 || width > kMaxPlaneSide || height > kMaxPlaneSide)
        return 0;
    if (m_planes.empty())
        AllocPlanes(1);
    if (!ReplaceWorkingBuffers(width, height, bits, PaletteSizeForDepth(bits), &pixels))
        return 0;
    // clear is false, so the pixels that were handed over keep their values.
    FinishCreate(0, style, backgroundColor, false, false);
    return 1;
}

int ImageBoard::CreateLike(int width, int height, const ImageBoard* model, bool channel)
{
    if (!model)
        return Create(width, height, 24, 0xFFFFFF, 0, StyleDefault, channel);
    if (!Create(width, height, model->m_bitsPerPixel, model->m_backgroundColor, model->m_kind,
                model->m_style, channel))
        return 0;
    // These overwrite what Create derived, so the model's background index stands even where the
    // nearest-entry search would choose another entry.
    m_backgroundIndex = model->m_backgroundIndex;
    m_delay = model->m_delay;
    m_disposal = model->m_disposal;
    m_backgroundColor = model->m_backgroundColor;
    m_transparentIndex = model->m_transparentIndex;
    m_resolution = model->m_resolution;
    if (const PlaneRecord* from = model->WorkingRecord())
        TakePalette(from->palette.data(), std::min(model->m_paletteCount, int(from->palette.size())));
    StorePlane();
    return 1;
}

int ImageBoard::Copy(const ImageBoard& source, bool withPixels)
{
    if (!CreateLike(source.m_width, source.m_height, &source))
        return 0;
    if (withPixels) {
        // Pixels are copied only when the byte counts agree, which after CreateLike with the same
        // size and depth they should; otherwise the new plane keeps its background.
        if (source.m_byteCount == m_byteCount && m_byteCount > 0)
            std::memcpy(Pixels(), source.Pixels(), size_t(m_byteCount));
        m_flags = source.m_flags;
        StorePlane();
    }
    return 1;
}

int ImageBoard::CreateFromPlane(const PlaneRecord& record, bool copyPixels)
{
    if (!Create(record.width, record.height, record.bitsPerPixel, record.backgroundColor,
                record.kind, record.style))
        return 0;
    TakePalette(record.palette.data(), std::min(record.paletteCount, int(record.palette.size())));
    // Offset, colours, timing and resolution; this direction only reads the record.
    TransferPlane(const_cast<PlaneRecord&>(record), false, TransferPosition);
    // Every size must agree, the record's buffer included, before the memcpy; if any differs, the
    // plane keeps its background and its own name.
    if (copyPixels && record.byteCount == m_byteCount && int64_t(record.pixels.size()) == m_byteCount
        && m_byteCount > 0) {
        std::memcpy(Pixels(), record.pixels.data(), size_t(m_byteCount));
        // The name goes with the pixels to the new plane.
        if (PlaneRecord* own = WorkingRecord())
            own->name = record.name;
    }
    StorePlane();
    return 1;
}

void ImageBoard::TakePalette(const PaletteEntry* entries, int count)
{
    PlaneRecord* record = WorkingRecord();
    // A palette may be shorter than the depth allows (GIF frames), never longer.
    count = std::min(count, PaletteSizeForDepth(m_bitsPerPixel));
    // On a 24-bit plane the depth allows 0 entries, so count becomes 0 and the palette stays as it
    // is.
    if (!record || !entries || count <= 0)
        return;
    // A copy first: the entries may be this very palette.
    std::vector<PaletteEntry> palette(entries, entries + count);
    record->palette.swap(palette);
    m_paletteCount = count;
    // A 256-entry palette sets or clears the grey flag according to whether it is a grey ramp.
    UpdateGreyFlag();
}

int ImageBoard::CreateFromQImage(const QImage& image, bool withPixels)
{
    if (image.isNull())
        return 0;
    // Qt formats are normalised to what a plane can hold: 1-bit and indexed
    // images keep their indexes, grey images get a grey palette, everything
    // else becomes 24 bits.
    QImage source;
    int bits = 24;
    QList<QRgb> table;
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        // The conversion gives one index byte per pixel, which the 1-bit branch at the end reads
        // with SetPixel; the table comes from the original image.
        source = image.convertToFormat(QImage::Format_Indexed8);
        table = image.colorTable();
        bits = 1;
        break;
    case QImage::Format_Indexed8:
        source = image;
        table = image.colorTable();
        bits = 8;
        break;
    case QImage::Format_Grayscale8:
        source = image;
        for (int i = 0; i < 256; ++i)
            table.append(qRgb(i, i, i));
        bits = 8;
        break;
    default:
        // Every other format becomes RGB32, so each source pixel can be read as one QRgb.
        source = image.convertToFormat(QImage::Format_RGB32);
        break;
    }
    // A copy of a 1- or 4-bit plane, or of one with a short palette, is
    // indexed 8-bit only because no picture is deeper or shorter: it keeps
    // its plane's depth and its table's entries (an index past them reaches
    // no further than the table, which the render made long enough).
    int entryCount = PaletteSizeForDepth(bits);
    if (image.format() == QImage::Format_Indexed8 && !table.isEmpty()) {
        const int named = image.text(QLatin1String(kPictureBitsKey)).toInt();
        // For example an Indexed8 picture marked 4 with a 16-entry table comes back at 4 bits with
        // 16 entries, while a 20-entry table keeps 8 bits and 256 entries.
        if ((named == 1 || named == 4 || named == 8) && table.size() <= PaletteSizeForDepth(named)) {
            bits = named;
            entryCount = int(table.size());
        }
    }
    std::vector<PaletteEntry> entries(static_cast<size_t>(entryCount));
    // Table entries beyond entryCount are dropped; entries beyond the table stay default.
    for (qsizetype i = 0; i < std::min(table.size(), qsizetype(entries.size())); ++i)
        entries[size_t(i)] = PaletteEntry::FromColor(ColorWordFromRgb(table[i]));
    if (!Create(source.width(), source.height(), bits, 0xFFFFFF, 0, 0, false, int(entries.size()),
                entries.data()))
        return 0;
    if (bits <= 8) {
        // A plane of the same size and depth keeps its old palette in Create,
        // but the image's indexes mean its own colour table.
        TakePalette(entries.data(), int(entries.size()));
        // The background is the entry nearest white in the new table, and Clear fills with it
        // before any pixels are written.
        m_backgroundIndex = uint32_t(NearestPaletteIndex(255, 255, 255));
        Clear();
        StorePlane();
    }
    if (!withPixels)
        return 1;
    // RowPointer maps y to its stored bottom-up row, so the picture keeps its orientation.
    for (int y = 0; y < m_height; ++y) {
        const uchar* in = source.constScanLine(y);
        if (bits == 24) {
            uint8_t* out = RowPointer(y);
            const QRgb* rgb = reinterpret_cast<const QRgb*>(in);
            for (int x = 0; x < m_width; ++x) {
                // Planes store blue, green, red in that order; the alpha byte of RGB32 is dropped.
                out[3 * x] = uint8_t(qBlue(rgb[x]));
                out[3 * x + 1] = uint8_t(qGreen(rgb[x]));
                out[3 * x + 2] = uint8_t(qRed(rgb[x]));
            }
        } else if (bits == 8) {
            // 8-bit sources are Indexed8 or Grayscale8 and use one byte per index, so each row can
            // be copied as it is.
            std::memcpy(RowPointer(y), in, size_t(m_width));
        } else {
            // Packed 1- and 4-bit rows are written one index at a time.
            for (int x = 0; x < m_width; ++x)
                SetPixel(x, y, in[x]);
        }
    }
    return 1;
}

int ImageBoard::Clear()
{
    return Fill(m_backgroundIndex);
}

int ImageBoard::Fill(uint32_t value)
{
    return FillRowsFrom(value, 0);
}

void ImageBoard::ClearPadding()
{
    // For example width 3 at 4 bits gives 12 / 8 = 1, so byte 1 is filled again, including the
    // third pixel that shares it.
    FillRowsFrom(m_backgroundIndex, int64_t(m_width) * m_bitsPerPixel / 8);
}

int ImageBoard::FillRowsFrom(uint32_t value, int64_t from)
{
    uint8_t* pixels = Pixels();
    if (!pixels)
        return 0;
    // A plane with no rows or no width counts as done.
    if (m_stride == 0 || m_bitsPerPixel == 0 || m_height == 0 || m_width == 0)
        return 1;
    std::vector<uint8_t> row(static_cast<size_t>(m_stride));
    const uint8_t blue = uint8_t(value >> 16);
    const uint8_t green = uint8_t(value >> 8);
    const uint8_t red = uint8_t(value);
    switch (m_bitsPerPixel) {
    case 1:
        // Each bit of the byte is the value's lowest bit.
        std::fill(row.begin(), row.end(), (value & 1) ? 0xFF : 0x00);
        break;
    case 4:
        // The nibble is repeated in both halves: value 5 gives 0x55.
        std::fill(row.begin(), row.end(), uint8_t((value & 15) * 17));
        break;
    case 8:
        std::fill(row.begin(), row.end(), red);
        break;
    case 24:
        // The padding after the last pixel takes the low byte too.
        std::fill(row.begin(), row.end(), red);
        for (int x = 0; x < m_width; ++x) {
            row[size_t(3 * x)] = blue;
            row[size_t(3 * x + 1)] = green;
            row[size_t(3 * x + 2)] = red;
        }
        break;
    case 32:
        // The row starts zeroed, so any bytes after the last 32-bit pixel stay 0.
        for (int x = 0; x < m_width; ++x) {
            row[size_t(4 * x)] = blue;
            row[size_t(4 * x + 1)] = green;
            row[size_t(4 * x + 2)] = red;
            row[size_t(4 * x + 3)] = uint8_t(value >> 24);
        }
        break;
    default:
        return 1;
    }
    // Where from reaches the stride, as in ClearPadding on a row without padding, nothing is
    // written.
    if (from >= m_stride)
        return 1;
    for (int y = 0; y < m_height; ++y)
        std::memcpy(pixels + int64_t(y) * m_stride + from, row.data() + from, size_t(m_stride - from));
    return 1;
}

int ImageBoard::NearestPaletteIndex(int red, int green, int blue) const
{
    // The channels are packed into a colour word before the search.
    return NearestColor(MakeColorWord(red, green, blue), m_paletteCount, Palette());
}

int ImageBoard::SetPalette(int count, const PaletteEntry* entries)
{
    PaletteEntry* palette = Palette();
    // A plane without a palette is refused; without entries only the grey flag is worked out
    // again, and the result is still 1.
    if (!palette || m_paletteCount <= 0)
        return 0;
    if (entries && count > 0)
        std::copy_n(entries, std::min(count, m_paletteCount), palette);
    UpdateGreyFlag();
    return 1;
}

int ImageBoard::SetGreyPalette()
{
    PaletteEntry* palette = Palette();
    // Only a 256-entry palette can hold the ramp.
    if (!palette || m_paletteCount != 256)
        return 0;
    for (int i = 0; i < 256; ++i)
        palette[i] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
    m_style |= StyleContinuousTone;
    // The entries have changed, so the background index is looked up again in the new ramp.
    m_backgroundIndex = uint32_t(NearestPaletteIndex(m_backgroundColor & 0xFF,
                                                     (m_backgroundColor >> 8) & 0xFF,
                                                     (m_backgroundColor >> 16) & 0xFF));
    return 1;
}

bool ImageBoard::PaletteChanges(int count, const PaletteEntry* entries) const
{
    const PaletteEntry* palette = Palette();
    if (!palette || m_paletteCount <= 0 || !entries || count <= 0)
        return false;
    // Only the first min(count, m_paletteCount) entries are compared.
    if (!std::equal(entries, entries + std::min(count, m_paletteCount), palette))
        return true;
    // Equal entries still count as a change when the stored grey flag does not match the palette's
    // own ramp, because UpdateGreyFlag would correct the flag.
    return m_paletteCount == 256 && IsGreyRamp(palette) != IsContinuousTone();
}

void ImageBoard::UpdateGreyFlag()
{
    const PaletteEntry* palette = Palette();
    // Palettes of any other length leave the flag as it is.
    if (!palette || m_paletteCount != 256)
        return;
    const bool grey = IsGreyRamp(palette);
    if (grey)
        m_style |= StyleContinuousTone;
    else
        m_style &= ~StyleContinuousTone;
}

int ImageBoard::GetPaletteCount(int plane) const
{
    // A negative index gives the current frame's image plane, even while an alpha channel is the
    // working copy.
    const PlaneRecord* record = plane < 0 ? FramePlane(m_currentFrame) : Plane(plane);
    return record ? std::min(record->paletteCount, int(record->palette.size())) : 0;
}

const PaletteEntry* ImageBoard::GetPalette(int plane) const
{
    const PlaneRecord* record = plane < 0 ? FramePlane(m_currentFrame) : Plane(plane);
    return record && !record->palette.empty() ? record->palette.data() : nullptr;
}

bool ImageBoard::IsGreyScale() const
{
    // Both the 256-entry count and the flag are needed.
    return m_paletteCount == 256 && (m_style & StyleContinuousTone);
}

bool ImageBoard::HasTrueColor() const
{
    if (m_bitsPerPixel > 8)
        return true;
    // Each frame's image plane is checked as well, since the working copy may be a plane of
    // another depth.
    for (int f = 0; f < m_frameCount; ++f) {
        const PlaneRecord* record = FramePlane(f);
        if (record && record->bitsPerPixel > 8)
            return true;
    }
    return false;
}
