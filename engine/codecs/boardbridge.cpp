// The bridge between the decoded-image records and the document: a decoded
// GIF becomes frames, and a document becomes a record for the GIF writer.
// Export copies every buffer, so writing never changes the document.

#include "engine/codecs/codecerrors.h"
#include "engine/codecs/imagefileinfo.h"
#include "engine/imageboard.h"
#include "foundation/core/global.h"
#include "foundation/core/pathutil.h"
#include "foundation/core/textcodec.h"

#include <algorithm>
#include <cstring>

namespace {

// Colour bits that hold a palette of count entries.
int ColorBitsForCount(int count)
{
    // Returns the smallest bit count from 1 to 8 whose 2^bits holds count entries. For example, a
    // count of 5 gives 3, since 8 is at least 5. A count of 0 or 1 gives 1, and anything above 256
    // stops at 8.
    int bits = 1;
    while (bits < 8 && (1 << bits) < count)
        ++bits;
    return bits;
}

// Reads pixel x of one row at the given bit depth. At 1 bit the most significant bit comes first,
// and at 4 bits even x is the high nibble. At 32 bits, byte 3 lands on top. Any other depth reads
// as 0.
uint32_t RowPixel(const uint8_t* row, int x, int bits)
{
    switch (bits) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (x & 1) ? row[x >> 1] & 0xF : row[x >> 1] >> 4;
    case 8: return row[x];
    case 24: return uint32_t(row[3 * x]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2];
    case 32: {
        const uint8_t* p = row + 4 * int64_t(x);
        return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    default: return 0;
    }
}

bool SamePalette(const PlaneRecord& a, const PlaneRecord& b)
{
    if (a.paletteCount != b.paletteCount)
        return false;
    // Only the first paletteCount entries count, clamped to the shorter of the two palettes, so
    // entries past the count never make palettes differ.
    const size_t n = size_t(std::clamp(a.paletteCount, 0, int(std::min(a.palette.size(), b.palette.size()))));
    return std::equal(a.palette.begin(), a.palette.begin() + ptrdiff_t(n), b.palette.begin());
}

// Writes 4 bytes per entry: blue, green, red and 0. The callers take the entry count back from
// out.size() / 4.
void CopyPalette(std::vector<uint8_t>& out, const PlaneRecord& plane)
{
    const int count = std::clamp(plane.paletteCount, 0, int(plane.palette.size()));
    out.resize(size_t(4 * count));
    for (int i = 0; i < count; ++i) {
        const PaletteEntry& e = plane.palette[size_t(i)];
        out[size_t(4 * i)] = e.blue;
        out[size_t(4 * i + 1)] = e.green;
        out[size_t(4 * i + 2)] = e.red;
        out[size_t(4 * i + 3)] = 0;
    }
}

// Sets one pixel without touching its neighbours in the byte.
void ReplaceFramePixel(FRAMEINFO& frame, int x, int y, uint32_t value)
{
    // Rows are stored bottom-up, so with a height of 10, y = 0 is stored row 9. Depths other than
    // 1, 4 and 8 are left unchanged.
    uint8_t* row = frame.pixels.data() + int64_t(frame.Height() - 1 - y) * frame.stride;
    switch (frame.BitCount()) {
    case 1: {
        // With x = 3, the mask is 0x10; the other seven bits of the byte are kept.
        const uint8_t bit = uint8_t(0x80 >> (x & 7));
        row[x >> 3] = uint8_t((value & 1) ? row[x >> 3] | bit : row[x >> 3] & ~bit);
        break;
    }
    case 4:
        // Odd x is the low nibble and even x the high one, the same layout RowPixel reads.
        row[x >> 1] = uint8_t((x & 1) ? (row[x >> 1] & 0xF0) | (value & 0xF) : (row[x >> 1] & 0x0F) | (value & 0xF) << 4);
        break;
    case 8:
        row[x] = uint8_t(value);
        break;
    default:
        break;
    }
}

// Bytes of pixels that an alpha plane shows: alpha above 127.
bool Opaque(const PlaneRecord& alpha, int y, int x)
{
    // The alpha plane is 8-bit and bottom-up like the image rows, so row[x] is the alpha of pixel
    // (x, y).
    const uint8_t* row = alpha.pixels.data() + int64_t(alpha.height - 1 - y) * alpha.stride;
    return row[x] > 127;
}

// Whether a plane can be made for the frame (the depths and limits of
// ImageBoard::Create), so a record is refused before the document changes.
bool FrameFitsAPlane(const FRAMEINFO& frame)
{
    const int bits = BitCountForColorBits(frame.colorBits);
    // Only colour bits that map to a depth of 1, 4, 8, 24 or 32 are accepted. The size is checked
    // per side and again as stride times height.
    if (frame.colorBits < 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
        return false;
    return frame.Width() >= 1 && frame.Width() <= kMaxPlaneSide && frame.Height() >= 1
        && frame.Height() <= kMaxPlaneSide && PlaneStride(frame.Width(), bits) * frame.Height() <= kMaxPlaneBytes;
}

} // namespace

int ImageBoard::ExportFileInfo(IMAGEFILEINFO& info, bool allFrames)
{
    // Writes the working plane back into its record before the records are read; LoadPlane at the
    // end makes it the working plane again.
    StorePlane();
    info = IMAGEFILEINFO();
    info.kind = m_fileKind;
    info.documentValue = m_jpegCompression;
    info.width = m_canvasWidth;
    info.height = m_canvasHeight;
    if (!m_imageName.isEmpty())
        info.comment = LocalPrefix(m_imageName.toLatin1(), kImageNameBytes);

    std::vector<int> frames;
    // With no planes or frames, the record keeps its header fields but has no frames, and 0 is
    // returned.
    if (m_planes.empty() || m_frameCount < 1)
        return 0;
    if (allFrames) {
        for (int f = 0; f < m_frameCount; ++f)
            frames.push_back(f);
    } else {
        frames.push_back(m_currentFrame);
    }
    // The loop word carries kLoopFlag plus the count in its low 16 bits, the same packing
    // BuildFromFileInfo makes.
    if (m_loopWord & kLoopFlag) {
        info.loopFlags = 1;
        info.loopCount = int(m_loopWord & 0xFFFF);
    }

    const PlaneRecord* first = FramePlane(frames.front(), 0);
    // A global palette is written only when every exported frame's image plane exists and has the
    // first one's palette; one missing plane turns sharing off.
    bool shared = first != nullptr;
    for (int f : frames) {
        const PlaneRecord* plane = FramePlane(f, 0);
        if (!plane || !first || !SamePalette(*plane, *first))
            shared = false;
    }
    if (shared && first->paletteCount > 0) {
        CopyPalette(info.globalPalette, *first);
        info.globalCount = int(info.globalPalette.size() / 4);
    }

    for (int f : frames) {
        const PlaneRecord* plane = FramePlane(f, 0);
        if (!plane)
            continue;
        FRAMEINFO frame;
        frame.flags = uint16_t(plane->disposal);
        // The document keeps delays ten times the record's unit and rounds to the nearest. For
        // example, 1234 gives 123 and 1235 gives 124, clamped to 0..65535.
        frame.delay = int(std::clamp<int64_t>((int64_t(plane->delay) + 5) / 10, 0, 0xFFFF));
        frame.transparentIndex = int(plane->transparentIndex & 0xFF);
        frame.backgroundIndex = int(plane->backgroundIndex & 0xFF);
        frame.resolution = plane->resolution;
        frame.left = plane->offsetX;
        frame.top = plane->offsetY;
        frame.header.width = plane->width;
        frame.header.height = plane->height;
        frame.header.bitCount = uint16_t(plane->bitsPerPixel);
        // Converts dots per inch to pels per metre: 72 gives 720000 / 254 = 2834.
        frame.header.xPelsPerMeter = int32_t(int64_t(plane->resolution) * 10000 / 254);
        frame.header.yPelsPerMeter = frame.header.xPelsPerMeter;
        // With a shared palette the frame carries none, so its paletteCount is 0; on import that
        // makes the frame use the global palette.
        if (!shared)
            CopyPalette(frame.palette, *plane);
        frame.paletteCount = int(frame.palette.size() / 4);
        const int inUse = shared ? info.globalCount : frame.paletteCount;
        // Paletted frames get colour bits from the entries in use, so 16 entries give 4 and 256
        // give 8. Deeper planes keep their bit depth.
        frame.colorBits = plane->bitsPerPixel <= 8 ? ColorBitsForCount(inUse) : plane->bitsPerPixel;
        frame.stride = plane->stride;
        frame.byteCount = plane->byteCount;
        frame.pixels = plane->pixels;

        // The alpha is the frame's plane 1. A lookup that gives back the image plane itself counts
        // as no alpha and clears the transparency flag.
        const PlaneRecord* alpha = HasChannel(f) ? FramePlane(f, 1) : nullptr;
        if (!alpha || alpha == plane) {
            frame.flags &= uint16_t(~FrameTransparent);
        } else if (plane->bitsPerPixel <= 8 && alpha->width == plane->width && alpha->height == plane->height
                   && alpha->bitsPerPixel == 8 && !alpha->pixels.empty()) {
            // Pixels under transparent alpha take the transparent index, in
            // the record's copy only.
            bool any = false;
            for (int y = 0; y < frame.Height(); ++y) {
                for (int x = 0; x < frame.Width(); ++x) {
                    if (!Opaque(*alpha, y, x)) {
                        ReplaceFramePixel(frame, x, y, uint32_t(frame.transparentIndex));
                        any = true;
                    }
                }
            }
            // The flag is set only when some pixel was replaced. An alpha that fails the size or
            // depth test, or that is opaque everywhere, leaves the flags as the disposal gave
            // them.
            if (any)
                frame.flags |= FrameTransparent;
        }
        info.frames.push_back(std::move(frame));
    }
    // Counts reflect the frames actually written, which is fewer than asked for when a frame has
    // no image plane.
    info.frameCount = int(info.frames.size());
    info.frameCapacity = info.frameCount;
    info.framesToUse = info.frameCount;
    LoadPlane(PlaneIndex(m_currentFrame, m_currentChannel));
    return info.frameCount;
}

int ImageBoard::CreateFromFileInfo(const IMAGEFILEINFO& info, bool)
{
    // The frames are only read, so every frame's bytes are copied into the new planes.
    return BuildFromFileInfo(info, nullptr);
}

int ImageBoard::CreateFromFileInfo(IMAGEFILEINFO&& info, bool)
{
    // Passes the record's own frames, so a frame whose layout matches its plane has its pixel
    // buffer moved out of the record.
    return BuildFromFileInfo(info, &info.frames);
}

int ImageBoard::CheckFileInfo(const IMAGEFILEINFO& info)
{
    if (info.frames.empty() || info.frameCount < 1)
        return CodecError::CantRead;
    // Only frames present in both the count and the vector are checked; the first frame that fails
    // decides the code.
    const int count = std::min(info.frameCount, int(info.frames.size()));
    if (count > kMaxDocumentFrames)
        return CodecError::NoMemory;
    // A transparent frame also costs an 8-bit alpha plane, which can be eight
    // times its own size.
    int64_t total = 0;
    PlaneExtent canvas;
    for (int i = 0; i < count; ++i) {
        const FRAMEINFO& frame = info.frames[size_t(i)];
        if (!FrameFitsAPlane(frame))
            return CodecError::NoMemory;
        // Frames placed further apart than a plane's side make no canvas: a
        // damaged file (no frame of a sound one lies outside its screen).
        canvas.Add(frame.left, frame.top, frame.Width(), frame.Height());
        if (!canvas.Fits())
            return CodecError::CantRead;
        // Totals are kept in 64 bits and checked after every frame, so the sum cannot overflow
        // before it is refused.
        total += PlaneStride(frame.Width(), BitCountForColorBits(frame.colorBits)) * frame.Height();
        if (frame.flags & FrameTransparent)
            total += PlaneStride(frame.Width(), 8) * frame.Height();
        if (total > kMaxDocumentBytes)
            return CodecError::NoMemory;
    }
    return CodecError::Ok;
}

int ImageBoard::BuildFromFileInfo(const IMAGEFILEINFO& info, std::vector<FRAMEINFO>* take)
{
    // Everything is checked before the document is touched.
    if (const int error = CheckFileInfo(info))
        return error;
    const int count = std::min(info.frameCount, int(info.frames.size()));
    // The document is released only after every check has passed. A later failure releases it
    // again, leaving it empty.
    Release();
    AllocPlanes(1);
    // Reserves one record per frame plus one alpha record per transparent frame.
    const auto transparent = std::count_if(info.frames.begin(), info.frames.begin() + count,
                                           [](const FRAMEINFO& frame) { return (frame.flags & FrameTransparent) != 0; });
    m_planes.reserve(size_t(count + transparent));
    const bool gif = info.kind == FileTypeGif;
    // The canvas is made once, from all the frames, at the end.
    m_canvasDeferred = true;
    // The guard clears m_canvasDeferred on every return, including the error returns.
    struct DeferCanvas {
        bool& deferred;
        ~DeferCanvas() { deferred = false; }
    } defer{m_canvasDeferred};

    for (int i = 0; i < count; ++i) {
        const FRAMEINFO& frame = info.frames[size_t(i)];
        StorePlane();
        // Each frame's records go after those of the frames before it, so
        // that building a frame never moves the records of another.
        if (i > 0) {
            // Frame 0 uses the record from AllocPlanes(1); each later frame appends one at the end
            // and bumps the frame count.
            InsertPlaneRecords(PlaneCount(), 1);
            ++m_frameCount;
        }
        SelectPlane(i, 0, true);
        // A frame laid out as the plane becomes the plane's buffer when the
        // record is given away; otherwise its bytes are copied in.
        const int64_t planeBytes = PlaneStride(frame.Width(), BitCountForColorBits(frame.colorBits)) * frame.Height();
        // A frame is adopted only when it was handed over and both byteCount and the buffer size
        // equal the plane's layout; any other frame is copied.
        const bool adopt = take && frame.byteCount == planeBytes && int64_t(frame.pixels.size()) == planeBytes;
        const bool made = adopt
            ? CreateFromPixels(frame.Width(), frame.Height(), frame.colorBits, std::move((*take)[size_t(i)].pixels),
                               uint32_t(frame.backgroundIndex), StyleDefault)
            : Create(frame.Width(), frame.Height(), frame.colorBits, uint32_t(frame.backgroundIndex), 0, StyleDefault);
        if (!made) {
            Release();
            return CodecError::NoMemory;
        }
        // Bytes are copied only when the sizes agree; otherwise the plane keeps what Create made.
        if (!adopt && frame.byteCount == m_byteCount && int64_t(frame.pixels.size()) >= m_byteCount && m_byteCount > 0)
            std::memcpy(Pixels(), frame.pixels.data(), size_t(m_byteCount));

        const bool local = frame.paletteCount > 0;
        const std::vector<uint8_t>& source = local ? frame.palette : info.globalPalette;
        // A local palette wins over the global one. Entries are capped by the count, by the source
        // bytes / 4 and by the record's palette size.
        int entries = local ? frame.paletteCount : info.globalCount;
        PlaneRecord* record = WorkingRecord();
        entries = std::min({entries, int(source.size() / 4), int(record->palette.size())});
        // Only paletted depths take a palette, so m_paletteCount stays as Create left it for 24-
        // and 32-bit frames.
        if (m_bitsPerPixel <= 8 && entries > 0) {
            for (int e = 0; e < entries; ++e) {
                const uint8_t* p = source.data() + 4 * e;
                record->palette[size_t(e)] = PaletteEntry{p[0], p[1], p[2], 0};
            }
            m_paletteCount = entries;
        }
        if (gif) {
            m_offset = CGeoPoint(frame.left, frame.top);
            m_backgroundIndex = uint32_t(frame.backgroundIndex);
            // The reverse of the export's division: a record delay of 7 becomes 70.
            m_delay = frame.delay * 10;
            m_disposal = frame.flags;
            m_transparentIndex = uint32_t(frame.transparentIndex);
        }
        // A resolution of 0 or less falls back to the global default.
        m_resolution = frame.resolution > 0 ? frame.resolution : g_global.m_resolution;
        // Records other than GIF carry no background index: the last entry.
        const uint32_t background = gif ? m_backgroundIndex : 0xFFFFFF;
        if (m_paletteCount > 0 && m_bitsPerPixel <= 8)
            m_backgroundColor = record->palette[size_t(std::min<int>(background & 0xFF, m_paletteCount - 1))].Color();
        else
            m_backgroundColor = background;
        // Stores the image plane before AddChannel makes the alpha the working plane.
        StorePlane();

        if (frame.flags & FrameTransparent) {
            if (!AddChannel(i, 1, true)) {
                Release();
                return CodecError::NoMemory;
            }
            PlaneRecord* alpha = WorkingRecord();
            // A taken frame's pixels are the image plane's now.
            const PlaneRows image = adopt ? RowsOf(*FramePlane(i, 0)) : PlaneRows();
            for (int y = 0; y < frame.Height(); ++y) {
                uint8_t* row = alpha->pixels.data() + int64_t(frame.Height() - 1 - y) * alpha->stride;
                for (int x = 0; x < frame.Width(); ++x) {
                    const uint32_t index = adopt ? image.Get(x, y) : GetFramePixel(frame, x, y);
                    // Alpha is 0 where the index equals the transparent index and 255 elsewhere,
                    // in bottom-up rows like the image.
                    row[x] = index == uint32_t(frame.transparentIndex) ? 0 : 255;
                }
            }
            StorePlane();
        }
    }
    // Only a GIF with the loop flag keeps a loop word; every other record clears it.
    m_loopWord = gif && (info.loopFlags & 1) ? kLoopFlag | uint32_t(info.loopCount & 0xFFFF) : 0;
    if (!info.comment.isEmpty())
        m_imageName = QString::fromLatin1(info.comment.constData(), qsizetype(strnlen(info.comment.constData(), size_t(info.comment.size()))));
    StorePlane();
    // Frame 0's image plane is left as the working plane.
    SelectPlane(0, 0, true);
    NormalizeOffsets();
    return CodecError::Ok;
}

int ImageBoard::TransparencyOverlaps(int flags)
{
    StorePlane();
    int result = 0;
    // With bit 0x100000 set, every frame is checked; otherwise only the current one. The loop
    // stops at the first frame that gives 1.
    for (int f = 0; f < m_frameCount && !result; ++f) {
        if (!(flags & 0x100000) && f != m_currentFrame)
            continue;
        if (!HasChannel(f))
            continue;
        const PlaneRecord* plane = FramePlane(f, 0);
        const PlaneRecord* alpha = FramePlane(f, 1);
        // Only a distinct 8-bit alpha of the image's size is compared.
        if (!plane || !alpha || alpha == plane || alpha->width != plane->width || alpha->height != plane->height
            || alpha->bitsPerPixel != 8 || alpha->pixels.empty() || plane->pixels.empty())
            continue;
        bool anyClear = false;
        bool clash = false;
        for (int y = 0; y < plane->height; ++y) {
            const uint8_t* row = plane->pixels.data() + int64_t(plane->height - 1 - y) * plane->stride;
            for (int x = 0; x < plane->width; ++x) {
                if (!Opaque(*alpha, y, x))
                    anyClear = true;
                else if (RowPixel(row, x, plane->bitsPerPixel) == plane->transparentIndex)
                    clash = true;
            }
        }
        // Both a clear pixel and a clash are needed; a frame with no clear pixel is exported
        // without the transparency flag.
        result = anyClear && clash ? 1 : 0;
    }
    LoadPlane(PlaneIndex(m_currentFrame, m_currentChannel));
    return result;
}
