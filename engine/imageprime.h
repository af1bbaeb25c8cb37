#pragma once
// CImagePrime: a small scratch raster in the document's storage order (rows
// bottom-up, each row padded to 4 bytes, 24- and 32-bit pixels stored blue,
// green, red (, alpha), 1-bit pixels most significant bit first, 4-bit pixels
// high nibble first). The selection copies masks into a 24-bit buffer for the
// outline tracer, which reads and marks it and then drops it. No undo, frames
// or channels.

#include "engine/planerecord.h"
#include "foundation/core/geometry.h"

#include <cstdint>
#include <vector>

class QImage;

class CImagePrime {
public:
    static constexpr uint32_t kStyleBase = 16;
    static constexpr uint32_t kStyleContinuousTone = 0x1000;
    // Buffers above this many bytes are refused; the tracer makes one the
    // size of a whole image, and the document caps a plane at 1 GiB too.
    static constexpr int64_t kMaxBytes = int64_t(1) << 30;

    CImagePrime() = default;
    virtual ~CImagePrime();
    CImagePrime(const CImagePrime&) = delete;
    CImagePrime& operator=(const CImagePrime&) = delete;
    // Takes over the other buffer's palette and pixels.
    CImagePrime& operator=(CImagePrime&& other) noexcept;

    void Release();
    // (Re)allocates and fills with the background. 2..3 bits become 4 and
    // 5..7 become 8. Returns 0 (an empty buffer) for a negative size, an
    // unknown depth or a buffer above kMaxBytes, else 1.
    int Create(int width, int height, int bitsPerPixel, uint32_t backColor, int paletteCount,
               const PaletteEntry* entries);
    // A buffer of the image's size with a white background; with copy, the
    // image's pixels as colour words. Bits below 1 take the image's depth;
    // 9..23 bits become 24 and 7 or fewer become 8.
    int CreateFromImage(const QImage& image, bool copy, int bitsPerPixel);
    // Copies the image in with its top-left at (x, y), cut to the buffer;
    // 0 when (x, y) lies right of or below it.
    int DrawImage(const QImage& image, int x, int y);

    // 0 outside the buffer. t is the transparency percent (0 writes c).
    int SetPixel(int x, int y, uint32_t c, int t = 0);
    // Coordinates clamped into the buffer; 0 for an empty buffer.
    uint32_t GetPixel(int x, int y) const;
    int NearestIndex(int red, int green, int blue) const;

    CGeoSize GetSize() const { return CGeoSize(width, height); }
    bool IsInside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Start of pixel row y, clamped; none for an empty buffer.
    uint8_t* RowAddress(int y);
    const uint8_t* RowAddress(int y) const;

    uint32_t style = kStyleBase;
    int bitsPerPixel = 0;
    int paletteSize = 0;
    std::vector<PaletteEntry> palette;
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
    std::vector<uint8_t> pixels;
    uint32_t backColor = 0xFFFFFF;
    uint32_t backIndex = 0xFFFFFF;
    int64_t stride = 0;
    int64_t pixelBytes = 0;

private:
    void FillBackground();
};

inline uint8_t* CImagePrime::RowAddress(int y)
{
    if (pixels.empty())
        return nullptr;
    y = y < 0 ? 0 : (y >= height ? height - 1 : y);
    return pixels.data() + int64_t(height - 1 - y) * stride;
}

inline const uint8_t* CImagePrime::RowAddress(int y) const
{
    return const_cast<CImagePrime*>(this)->RowAddress(y);
}
