/*
 * Gives bounds-checked pixel access through PlaneRows and two ways for a view to get its memory.
 * RowsOf borrows a record's pixel vector after checking its depth and geometry against it.
 * PlaneBuffer owns a zeroed or copied vector and points its view into it. Get and Put both go
 * through Row, so bottom-up order is handled in one place.
 */
#include "engine/planerows.h"

#include "engine/planerecord.h"

#include <algorithm>
#include <cstring>

uint32_t PlaneRows::Get(int x, int y) const
{
    if (IsEmpty())
        return 0;
    // Reads outside the plane take the nearest edge pixel: on a 10 by 5 plane, Get(-3, 7) reads
    // (0, 4).
    return RowValue(Row(std::clamp(y, 0, height - 1)), std::clamp(x, 0, width - 1), bitsPerPixel);
}

void PlaneRows::Put(int x, int y, uint32_t value) const
{
    if (IsEmpty() || x < 0 || y < 0 || x >= width || y >= height)
        return;
    SetRowValue(Row(y), x, bitsPerPixel, value);
}

PlaneRows RowsOf(const PlaneRecord& record)
{
    PlaneRows view;
    const int bits = record.bitsPerPixel;
    const bool known = bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
    // For example, width 10 at 4 bits needs a stride of 8, so a stored stride of 4 gives an empty
    // view.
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
    // Negative sizes clamp to zero, which leaves data empty and bits null, so the view is empty.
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
