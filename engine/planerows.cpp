#include "engine/planerows.h"

#include "engine/planerecord.h"

#include <algorithm>
#include <cstring>

uint32_t PlaneRows::Get(int x, int y) const
{
    if (IsEmpty())
        return 0;
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const uint8_t* row = Row(y);
    switch (bitsPerPixel) {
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

void PlaneRows::Put(int x, int y, uint32_t value) const
{
    if (IsEmpty() || x < 0 || y < 0 || x >= width || y >= height)
        return;
    uint8_t* row = Row(y);
    switch (bitsPerPixel) {
    case 1: {
        const uint8_t bit = uint8_t(0x80 >> (x & 7));
        row[x >> 3] = (value & 1) ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit);
        break;
    }
    case 4:
        if (x & 1)
            row[x >> 1] = uint8_t((row[x >> 1] & 0xF0) | (value & 0x0F));
        else
            row[x >> 1] = uint8_t((row[x >> 1] & 0x0F) | (value & 0x0F) << 4);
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

PlaneRows RowsOf(const PlaneRecord& record)
{
    PlaneRows view;
    const int bits = record.bitsPerPixel;
    const bool known = bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
    if (!known || record.pixels.empty() || record.width <= 0 || record.height <= 0
        || int64_t(record.stride) * record.height > int64_t(record.pixels.size())
        || PlaneStride(record.width, bits) > record.stride)
        return view;
    // Views write through: a record's pixels are as mutable as the record.
    view.bits = const_cast<uint8_t*>(record.pixels.data());
    view.width = record.width;
    view.height = record.height;
    view.bitsPerPixel = bits;
    view.stride = record.stride;
    return view;
}

PlaneBuffer::PlaneBuffer(int width, int height, int bitsPerPixel, bool bottomUp)
{
    view.width = std::max(width, 0);
    view.height = std::max(height, 0);
    view.bitsPerPixel = bitsPerPixel;
    view.stride = PlaneStride(view.width, bitsPerPixel);
    view.bottomUp = bottomUp;
    data.assign(size_t(view.stride * view.height), 0);
    view.bits = data.empty() ? nullptr : data.data();
}

void PlaneBuffer::CopyFrom(PlaneBuffer& out, const PlaneRows& from)
{
    out.view = from;
    out.data.assign(size_t(from.stride * from.height), 0);
    if (!out.data.empty() && from.bits)
        std::memcpy(out.data.data(), from.bits, out.data.size());
    out.view.bits = out.data.empty() ? nullptr : out.data.data();
}
