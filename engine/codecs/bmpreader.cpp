// BMP reader. Info headers of 40 bytes and the longer V4/V5 forms are read;
// the palette sits right after the header whatever its length. Top-down
// files (negative height) are turned bottom-up.

#include "engine/codecs/archive.h"
#include "engine/codecs/bmp.h"
#include "engine/codecs/codecerrors.h"
#include "foundation/core/global.h"
#include "foundation/core/pathutil.h"

#include <algorithm>
#include <cstring>

namespace {

// Width and height, the latter made positive for a top-down file, must lie in 1..65535.
constexpr int kMaxSide = 65535;
// The decoded pixel buffer is capped at 1 GiB; a larger stride times height returns NoMemory.
constexpr int64_t kMaxPixelBytes = int64_t(1) << 30;
// Run-length data may leave most of a bitmap untouched; beyond this size it
// must hold at least one byte for every kMaxRunRatio pixel bytes.
constexpr int64_t kFreeRunBytes = 16 * 1024 * 1024;
// For example, 64 MiB of pixels needs at least 65536 bytes of run data.
constexpr int64_t kMaxRunRatio = 1024;

uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Decodes RLE8 (four false) or RLE4 (four true) into pixels that are already zeroed, so any pixel
// no run reaches stays index 0. Each byte pair is either count copies of a value or, when count is
// 0, an escape.
void DecodeRle(const std::vector<uint8_t>& data, FRAMEINFO& frame, bool four)
{
    const int width = frame.Width();
    const int height = frame.Height();
    int x = 0;
    int y = height - 1;     // from the top, so the bottom row first
    size_t at = 0;
    auto put = [&](uint32_t value) { SetFramePixel(frame, x++, y, value); };
    while (at + 1 < data.size() && y >= 0) {
        const int count = data[at];
        const int value = data[at + 1];
        at += 2;
        if (count > 0) {
            // Pixels beyond the row width are dropped. In RLE4 the two nibbles alternate, high one
            // first, so count 5 with value 0x3A gives 3 A 3 A 3.
            for (int i = 0; i < count && x < width; ++i)
                put(four ? ((i & 1) ? value & 0xF : value >> 4) : uint32_t(value));
            continue;
        }
        if (value == 0) {           // end of line
            x = 0;
            --y;
        } else if (value == 1) {    // end of bitmap
            break;
        } else if (value == 2) {    // delta
            // A delta that lacks its two bytes ends decoding.
            if (at + 1 >= data.size())
                break;
            x += data[at];
            // The delta moves right by the first byte and on by the second byte's count of rows,
            // leaving the skipped pixels zero.
            y -= data[at + 1];
            at += 2;
        } else {                    // absolute run
            // An absolute run of value pixels takes value bytes in RLE8, or value/2 rounded up in
            // RLE4, so 5 RLE4 pixels use 3 bytes.
            const size_t bytes = four ? size_t(value + 1) / 2 : size_t(value);
            if (at + bytes > data.size())
                break;
            for (int i = 0; i < value; ++i) {
                const uint8_t b = data[at + size_t(four ? i / 2 : i)];
                if (x < width)
                    put(four ? ((i & 1) ? b & 0xF : b >> 4) : b);
            }
            // Absolute runs are padded to an even byte count, so 3 bytes move at forward by 4.
            at += (bytes + 1) & ~size_t(1);
        }
    }
}

} // namespace

int ReadBmp(CArchive& archive, IMAGEFILEINFO& info, int flags)
{
    info = IMAGEFILEINFO();
    uint8_t fileHeader[14];
    // A file too short for the file header also counts as not a BMP.
    if (!archive.ReadExact(fileHeader, 14))
        return CodecError::NotBmp;
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M')
        return CodecError::NotBmp;
    const uint32_t dataOffset = U32(fileHeader + 10);
    // The array is sized for the longest info header so V4/V5 fields fit, and zero-filled.
    uint8_t h[124] = {};
    if (!archive.ReadExact(h, 4))
        return CodecError::CantRead;
    const uint32_t headerSize = U32(h);
    // OS/2 headers (12 bytes) and unknown sizes are not Windows bitmaps.
    if (headerSize < 40 || headerSize > 124)
        return CodecError::NotBmp;
    if (!archive.ReadExact(h + 4, headerSize - 4))
        return CodecError::CantRead;

    info.kind = FileTypeBmp;
    info.frames.resize(1);
    info.frameCount = 1;
    info.frameCapacity = 1;
    FRAMEINFO& frame = info.frames[0];
    BitmapInfoHeader& bh = frame.header;
    bh.size = headerSize;
    bh.width = int32_t(U32(h + 4));
    bh.height = int32_t(U32(h + 8));
    bh.planes = U16(h + 12);
    bh.bitCount = U16(h + 14);
    bh.compression = U32(h + 16);
    bh.imageSize = U32(h + 20);
    bh.xPelsPerMeter = int32_t(U32(h + 24));
    bh.yPelsPerMeter = int32_t(U32(h + 28));
    bh.colorsUsed = U32(h + 32);
    bh.colorsImportant = U32(h + 36);

    const int bitCount = bh.bitCount;
    // Only 1, 4 and 8 bits per pixel carry a palette, always the full 2, 16 or 256 entries,
    // whatever colorsUsed says.
    const int count = bitCount == 1 ? 2 : bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0;
    frame.paletteCount = count;
    frame.colorBits = bitCount;
    frame.delay = 0;
    // Converts pixels per metre to dots per inch, rounded to the nearest: 2835 gives 720090 /
    // 10000 = 72, remainder 90 < 5000, so 72.
    const int64_t dpi = int64_t(bh.xPelsPerMeter) * 254 / 10000 + (int64_t(bh.xPelsPerMeter) * 254 % 10000 >= 5000 ? 1 : 0);
    // Zero, negative or out-of-range values fall back to the global resolution.
    frame.resolution = dpi > 0 && dpi <= 65535 ? int(dpi) : g_global.m_resolution;

    int64_t position = 14 + int64_t(headerSize);
    if (count > 0) {
        frame.palette.assign(size_t(4 * count), 0);
        // The palette is what lies between the header and dataOffset, capped at the full table; a
        // 40-byte header with dataOffset 118 gives 64 bytes, 16 entries, and a shorter gap leaves
        // later entries zero.
        const int64_t bytes = std::clamp<int64_t>(int64_t(dataOffset) - position, 0, 4 * count);
        if (!archive.ReadExact(frame.palette.data(), bytes))
            return CodecError::CantRead;
        // Byte 3 of each blue-green-red entry is cleared whatever the file holds.
        for (int i = 0; i < count; ++i)
            frame.palette[size_t(4 * i + 3)] = 0;
        position += bytes;
    }
    // Palette-only loading stops before the size checks, so a BMP with odd dimensions still gives
    // up its palette.
    if (flags & BmpPaletteOnly)
        return CodecError::Ok;
    if (int64_t(dataOffset) > position) {
        // A gap between the palette and the pixels is skipped; a file cut short fails here.
        if (archive.Skip(int64_t(dataOffset) - position) != int64_t(dataOffset) - position)
            return CodecError::CantRead;
    }
    info.width = bh.width;
    info.height = bh.height;
    if (bh.compression > 2)
        return CodecError::BmpCompressed;

    const bool topDown = bh.height < 0;
    const int64_t height = topDown ? -int64_t(bh.height) : bh.height;
    if (bh.width < 1 || bh.width > kMaxSide || height < 1 || height > kMaxSide)
        return CodecError::CantRead;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return CodecError::CantRead;
    // RLE8 needs 8 bits, RLE4 needs 4, and run-length data cannot be top-down.
    if ((bh.compression == 1 && bitCount != 8) || (bh.compression == 2 && bitCount != 4) || (topDown && bh.compression != 0))
        return CodecError::CantRead;
    // From here the header holds a positive height; topDown keeps the row order.
    bh.height = int32_t(height);
    frame.stride = int(FrameStride(bh.width, bitCount));
    frame.byteCount = int64_t(frame.stride) * height;
    if (frame.byteCount > kMaxPixelBytes)
        return CodecError::NoMemory;
    // This is -1 on a sequential device, which skips the size checks below and leaves ReadExact
    // alone to catch a short file.
    const int64_t left = archive.BytesLeft();

    if (bh.compression == 0) {
        // Checking what remains first avoids allocating pixels that the file cannot fill.
        if (left >= 0 && left < frame.byteCount)
            return CodecError::CantRead;
        frame.pixels.resize(size_t(frame.byteCount));
        if (!archive.ReadExact(frame.pixels.data(), frame.byteCount))
            return CodecError::CantRead;
        if (topDown) {
            std::vector<uint8_t> swap(size_t(frame.stride));
            // Swapping row y with row height-1-y turns top-down rows into bottom-up order; the
            // middle row of an odd height stays put.
            for (int64_t y = 0; y < height / 2; ++y) {
                uint8_t* a = frame.pixels.data() + y * frame.stride;
                uint8_t* b = frame.pixels.data() + (height - 1 - y) * frame.stride;
                std::memcpy(swap.data(), a, size_t(frame.stride));
                std::memcpy(a, b, size_t(frame.stride));
                std::memcpy(b, swap.data(), size_t(frame.stride));
            }
        }
    } else {
        const int64_t size = bh.imageSize;
        // The run-length data size comes from imageSize, which must cover at least one byte pair
        // and, when the remaining length is known, fit within it.
        if (size < 2 || (left >= 0 && left < size))
            return CodecError::CantRead;
        // 104857600 pixel bytes need imageSize of at least 104857600 / 1024 = 102400; less returns
        // NoMemory before anything is allocated.
        if (frame.byteCount > kFreeRunBytes && frame.byteCount / kMaxRunRatio > size)
            return CodecError::NoMemory;
        std::vector<uint8_t> data(static_cast<size_t>(size));
        if (!archive.ReadExact(data.data(), size))
            return CodecError::CantRead;
        // The pixels start zeroed because runs, line ends and deltas may skip some.
        frame.pixels.assign(size_t(frame.byteCount), 0);
        DecodeRle(data, frame, bh.compression == 2);
    }
    return CodecError::Ok;
}

int LoadBmp(const QString& path, IMAGEFILEINFO& info, int flags)
{
    info = IMAGEFILEINFO();
    // The archive owns the QFile it opens and closes it when it leaves scope.
    CArchive archive(path);
    if (!archive.Open(QIODevice::ReadOnly))
        return CodecError::CantOpen;
    return ReadBmp(archive, info, flags);
}
