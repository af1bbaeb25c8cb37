#pragma once
// A non-owning view of one plane's pixels, for the kernels that resample,
// turn and mask planes a row at a time. Pixel values are what the document's
// pixel readers give: the index on planes of 8 bits or less, and on 24- and
// 32-bit planes blue << 16 | green << 8 | red (plus alpha << 24 on 32 bits)
// from the stored bytes blue, green, red (, alpha).

#include <cstdint>
#include <vector>

struct PlaneRecord;

// The value of pixel x of a row of the given depth, and its writing; the
// kernels that run along rows use these, Get and Put add the bounds.
inline uint32_t RowValue(const uint8_t* row, int x, int bits)
{
    switch (bits) {
    case 1:
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
        return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    case 8:
        return row[x];
    case 24: {
        const uint8_t* p = row + int64_t(x) * 3;
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    default: {
        const uint8_t* p = row + int64_t(x) * 4;
        return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    }
}

inline void SetRowValue(uint8_t* row, int x, int bits, uint32_t value)
{
    switch (bits) {
    case 1: {
        const uint8_t bit = uint8_t(0x80 >> (x & 7));
        row[x >> 3] = (value & 1) ? uint8_t(row[x >> 3] | bit) : uint8_t(row[x >> 3] & ~bit);
        break;
    }
    case 4:
        row[x >> 1] = (x & 1) ? uint8_t((row[x >> 1] & 0xF0) | (value & 0x0F))
                              : uint8_t((row[x >> 1] & 0x0F) | (value & 0x0F) << 4);
        break;
    case 8:
        row[x] = uint8_t(value);
        break;
    case 24: {
        uint8_t* p = row + int64_t(x) * 3;
        p[0] = uint8_t(value >> 16);
        p[1] = uint8_t(value >> 8);
        p[2] = uint8_t(value);
        break;
    }
    default: {
        uint8_t* p = row + int64_t(x) * 4;
        p[0] = uint8_t(value >> 16);
        p[1] = uint8_t(value >> 8);
        p[2] = uint8_t(value);
        p[3] = uint8_t(value >> 24);
        break;
    }
    }
}

struct PlaneRows {
    uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 8;
    int64_t stride = 0;
    // Documents store rows bottom-up; masks and scratch planes may be top-down.
    bool bottomUp = true;

    bool IsEmpty() const { return !bits || width <= 0 || height <= 0; }
    int BytesPerPixel() const { return bitsPerPixel >= 8 ? bitsPerPixel / 8 : 0; }
    uint8_t* Row(int y) const { return bits + int64_t(bottomUp ? height - 1 - y : y) * stride; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // The byte that holds pixel (x, y) (its first byte on deep planes).
    uint8_t* At(int x, int y) const
    {
        return Row(y) + (bitsPerPixel < 8 ? int64_t(x) * bitsPerPixel / 8 : int64_t(x) * BytesPerPixel());
    }
    // Bytes from a pixel to the one below it.
    int64_t DownStep() const { return bottomUp ? -stride : stride; }

    // Reads clamp the coordinates into the plane.
    uint32_t Get(int x, int y) const;
    // Writes outside the plane are refused.
    void Put(int x, int y, uint32_t value) const;
};

// A stored plane's pixels; empty when its depth is unknown or its geometry
// does not fit the buffer it holds.
PlaneRows RowsOf(const PlaneRecord& record);

// An owned plane, for scratch copies and tests.
struct PlaneBuffer {
    std::vector<uint8_t> data;
    PlaneRows view;

    PlaneBuffer() = default;
    PlaneBuffer(int width, int height, int bitsPerPixel, bool bottomUp = true);
    PlaneBuffer(const PlaneBuffer&) = delete;
    PlaneBuffer& operator=(const PlaneBuffer&) = delete;
    // Moving keeps the pixel buffer, so the view stays valid.
    PlaneBuffer(PlaneBuffer&&) = default;
    PlaneBuffer& operator=(PlaneBuffer&&) = default;
    // A deep copy of any view's pixels, with the same row order.
    static void CopyFrom(PlaneBuffer& out, const PlaneRows& from);
};
