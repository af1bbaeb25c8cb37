// Scaling one rectangle of a plane into another, a destination row at a
// time. Everything that depends only on a column (block ends, sample points
// and their tenths) is worked out once before the rows; source rows are read
// as pixel values clamped into the plane, as PlaneRows::Get reads them.

#include "engine/resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The source's values of columns lo .. lo + count - 1 of a row, both clamped
// into the plane. Two rows are kept, so a row and the one below it can be
// held at once.
class ValueRows {
public:
    ValueRows(const PlaneRows& plane, int lo, int count)
        : m_plane(plane), m_columns(size_t(count))
    {
        for (int i = 0; i < count; ++i)
            m_columns[size_t(i)] = std::clamp(lo + i, 0, plane.width - 1);
        m_rows[0].resize(size_t(count));
        m_rows[1].resize(size_t(count));
    }

    // Row y; the row `keep` is not replaced to make room.
    const uint32_t* Row(int y, int keep = -1)
    {
        y = std::clamp(y, 0, m_plane.height - 1);
        for (int slot = 0; slot < 2; ++slot)
            if (m_y[slot] == y)
                return m_rows[slot].data();
        keep = std::clamp(keep, 0, m_plane.height - 1);
        const int slot = m_y[0] == keep ? 1 : 0;
        m_y[slot] = y;
        const uint8_t* in = m_plane.Row(y);
        uint32_t* out = m_rows[slot].data();
        const int bits = m_plane.bitsPerPixel;
        for (size_t i = 0; i < m_columns.size(); ++i)
            out[i] = RowValue(in, m_columns[i], bits);
        return out;
    }

private:
    const PlaneRows& m_plane;
    std::vector<int> m_columns;
    std::vector<uint32_t> m_rows[2];
    int m_y[2] = {-1, -1};
};

// (wa * a + wb * b) / 10 with wa + wb = 10: on whole values in 32 bits for
// one-byte destinations, else on each of the four bytes (a when a = b).
inline uint32_t MixValues(uint32_t a, uint32_t b, int wa, int wb, bool whole)
{
    if (whole) {
        const uint32_t t = uint32_t(wa) * a + uint32_t(wb) * b;
        return uint32_t((uint64_t(t) * 0xCCCCCCCDu) >> 35);
    }
    if (a == b)
        return a;
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t mixed = uint32_t(wa * int((a >> shift) & 0xFF) + wb * int((b >> shift) & 0xFF));
        result |= (mixed * 6554u >> 16) << shift;
    }
    return result;
}

// Exact quotients of byte sums (at most 255 a pixel) by a pixel count, by a
// multiplication while 255 * count^2 < 2^40.
struct Divider {
    uint64_t count = 1;
    uint64_t magic = uint64_t(1) << 40;

    explicit Divider(uint64_t n = 1)
        : count(std::max<uint64_t>(n, 1)), magic(count < 65536 ? ((uint64_t(1) << 40) + count - 1) / count : 0) {}
    uint64_t operator()(uint64_t sum) const { return magic ? (sum * magic) >> 40 : sum / count; }
};

// The first `bytes` byte averages of a block, packed into a value.
inline uint32_t AverageValue(const uint64_t* sum, const Divider& divide, int bytes)
{
    uint32_t v = 0;
    for (int k = 0; k < bytes; ++k)
        v |= uint32_t(divide(sum[k])) << (8 * k);
    return v;
}

inline void AddBytes(uint64_t* sum, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        sum[k] += (v >> (8 * k)) & 0xFF;
}

struct Column {
    int sample = 0;     // bx, or the nearest pixel's column
    int tenths = 0;     // tx
    int x0 = 0;         // block columns x0 .. x1 - 1
    int x1 = 0;
};

} // namespace

void ScaleRect(const PlaneRows& dst, const PlaneRows& src, const CGeoRect& s, const CGeoRect& d,
               bool smooth)
{
    const int sl = s.left, st = s.top, sw = s.Width(), sh = s.Height();
    const int dl = d.left, dt = d.top, dw = d.Width(), dh = d.Height();
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0 || dst.IsEmpty() || src.IsEmpty())
        return;
    // Only pixels inside the destination plane are written.
    const int xa = std::max(dl, 0), xb = std::min(d.right, dst.width);
    const int ya = std::max(dt, 0), yb = std::min(d.bottom, dst.height);
    if (xa >= xb || ya >= yb)
        return;
    const int dbits = dst.bitsPerPixel;
    const int nb = std::max(dst.BytesPerPixel(), 1);
    const size_t n = size_t(xb - xa);

    std::vector<Column> columns(n);
    int lo = INT32_MAX, hi = INT32_MIN;
    for (int x = xa; x < xb; ++x) {
        Column& c = columns[size_t(x - xa)];
        if (!smooth) {
            c.sample = sl + int(int64_t(sw) * (2 * int64_t(x - dl) + 1) / (2 * int64_t(dw)));
            c.x0 = c.x1 = c.sample;
        } else {
            const double fx = double(x - dl) * sw / dw + sl;
            c.sample = int(std::floor(fx));
            c.tenths = int(std::floor(10 * fx)) - 10 * c.sample;
            c.x1 = sl + int(int64_t(sw) * (x - dl + 1) / dw);
            c.x0 = x == dl ? sl : sl + int(int64_t(sw) * (x - dl) / dw);
        }
        lo = std::min({lo, c.sample, c.x0});
        hi = std::max({hi, c.sample + 1, c.x1});
    }
    ValueRows rows(src, lo, hi - lo + 1);
    for (Column& c : columns) {
        c.sample -= lo;
        c.x0 -= lo;
        c.x1 -= lo;
    }

    if (!smooth) {
        for (int y = ya; y < yb; ++y) {
            const int sy = st + int(int64_t(sh) * (2 * int64_t(y - dt) + 1) / (2 * int64_t(dh)));
            const uint32_t* in = rows.Row(sy);
            uint8_t* out = dst.Row(y);
            for (size_t i = 0; i < n; ++i)
                SetRowValue(out, xa + int(i), dbits, in[columns[i].sample]);
        }
        return;
    }

    const bool whole = nb == 1;
    // Bytes averaged: byte 0 always, 1 and 2 on multi-byte planes, 3 on 32-bit ones.
    const int avgBytes = nb == 1 ? 1 : (nb == 4 ? 4 : 3);
    const int blockBytes = nb == 1 ? 1 : 4;
    const bool enlargeX = sw < dw, enlargeY = sh < dh;
    // Sums of four bytes per column (of the span, or of the destination row).
    const size_t span = size_t(hi - lo + 1);
    std::vector<uint64_t> sums(4 * std::max(n, span));
    int minWidth = INT32_MAX, maxWidth = 0;
    for (const Column& c : columns) {
        minWidth = std::min(minWidth, c.x1 - c.x0);
        maxWidth = std::max(maxWidth, c.x1 - c.x0);
    }
    std::vector<Divider> byWidth(size_t(std::max(maxWidth - minWidth + 1, 1)));
    auto widthDividers = [&](uint64_t rowsInBlock) {
        for (size_t i = 0; i < byWidth.size(); ++i)
            byWidth[i] = Divider(rowsInBlock * uint64_t(minWidth + int(i)));
    };
    if (!enlargeX && enlargeY)
        widthDividers(1);

    for (int y = ya; y < yb; ++y) {
        const double fy = double(y - dt) * sh / dh + st;
        const int by = int(std::floor(fy));
        const int ty = int(std::floor(10 * fy)) - 10 * by;
        const int y1 = st + int(int64_t(sh) * (y - dt + 1) / dh);
        const int y0 = y == dt ? st : st + int(int64_t(sh) * (y - dt) / dh);
        uint8_t* out = dst.Row(y);
        auto put = [&](size_t i, uint32_t value) { SetRowValue(out, xa + int(i), dbits, value); };

        if (enlargeX && enlargeY) {
            const uint32_t* top = rows.Row(by, by + 1);
            const uint32_t* below = ty > 0 ? rows.Row(by + 1, by) : top;
            for (size_t i = 0; i < n; ++i) {
                const Column& c = columns[i];
                uint32_t value = top[c.sample];
                if (c.tenths > 0)
                    value = MixValues(value, top[c.sample + 1], 10 - c.tenths, c.tenths, whole);
                if (ty > 0) {
                    uint32_t w = below[c.sample];
                    if (c.tenths > 0)
                        w = MixValues(w, below[c.sample + 1], 10 - c.tenths, c.tenths, whole);
                    value = MixValues(value, w, 10 - ty, ty, whole);
                }
                put(i, value);
            }
            continue;
        }

        // Blocks of columns along the row, from the byte sums per column.
        auto averageBlocks = [&](int bytes) {
            for (size_t i = 0; i < n; ++i) {
                const Column& c = columns[i];
                if (c.x1 <= c.x0) {
                    put(i, src.Get(c.x0 + lo, y0));
                    continue;
                }
                uint64_t sum[4] = {};
                for (int sx = c.x0; sx < c.x1; ++sx)
                    for (int k = 0; k < 4; ++k)
                        sum[k] += sums[4 * size_t(sx) + size_t(k)];
                put(i, AverageValue(sum, byWidth[size_t(c.x1 - c.x0 - minWidth)], bytes));
            }
        };
        std::fill(sums.begin(), sums.end(), 0);

        if (enlargeY) {
            // Sampled between two rows, averaged along the row.
            const uint32_t* top = rows.Row(by, by + 1);
            const uint32_t* below = ty > 0 ? rows.Row(by + 1, by) : top;
            for (size_t c = 0; c < span; ++c)
                AddBytes(&sums[4 * c], ty > 0 ? MixValues(top[c], below[c], 10 - ty, ty, whole) : top[c]);
            averageBlocks(avgBytes);
            continue;
        }

        if (y1 <= y0) {
            for (size_t i = 0; i < n; ++i)
                put(i, src.Get(columns[i].x0 + lo, y0));
            continue;
        }
        if (enlargeX) {
            // Sampled between two columns, averaged down the block's rows.
            for (int sy = y0; sy < y1; ++sy) {
                const uint32_t* in = rows.Row(sy);
                for (size_t i = 0; i < n; ++i) {
                    const Column& c = columns[i];
                    uint32_t v = in[c.sample];
                    if (c.tenths > 0)
                        v = MixValues(v, in[c.sample + 1], 10 - c.tenths, c.tenths, whole);
                    AddBytes(&sums[4 * i], v);
                }
            }
            const Divider divide(uint64_t(y1 - y0));
            for (size_t i = 0; i < n; ++i)
                put(i, AverageValue(&sums[4 * i], divide, avgBytes));
            continue;
        }

        // Shrinking both ways: column sums over the block's rows, then blocks.
        for (int sy = y0; sy < y1; ++sy) {
            const uint32_t* in = rows.Row(sy);
            for (size_t c = 0; c < span; ++c)
                AddBytes(&sums[4 * c], in[c]);
        }
        widthDividers(uint64_t(y1 - y0));
        averageBlocks(blockBytes);
    }
}
