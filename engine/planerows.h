#pragma once
// A non-owning view of one plane's pixels, for the kernels that resample,
// turn and mask planes a row at a time. Pixel values are what the document's
// pixel readers give: the index on planes of 8 bits or less, and on 24- and
// 32-bit planes blue << 16 | green << 8 | red (plus alpha << 24 on 32 bits)
// from the stored bytes blue, green, red (, alpha).

#include <cstdint>
#include <vector>

struct PlaneRecord;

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
