// Scaling one rectangle of a plane into another, a destination row at a
// time. Everything that depends only on a column (block ends, sample points
// and their tenths) is worked out once before the rows; source rows are read
// as pixel values clamped into the plane, as PlaneRows::Get reads them.

#include "engine/resample.h"
#include "engine/rowkernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The source's values of columns lo .. lo + count - 1 of a row, both clamped
// into the plane. Two rows are kept, so a row and the one below it can be
// held at once.
class ValueRows {
public:
    ValueRows(const PlaneRows& plane, int lo, int count) : m_plane(plane), m_columns(size_t(count)), m_rows(size_t(count))
    {
        for (int i = 0; i < count; ++i)
            m_columns[size_t(i)] = std::clamp(lo + i, 0, plane.width - 1);
    }

    // Row y; the row `keep` is not replaced to make room.
    const uint32_t* Row(int y, int keep = -1)
    {
        const int last = m_plane.height - 1;
        return m_rows.Get(std::clamp(y, 0, last), std::clamp(keep, 0, last), [this](int row, uint32_t* out) {
            const uint8_t* in = m_plane.Row(row);
            const int bits = m_plane.bitsPerPixel;
            for (size_t i = 0; i < m_columns.size(); ++i)
                out[i] = RowValue(in, m_columns[i], bits);
        });
    }

private:
    const PlaneRows& m_plane;
    std::vector<int> m_columns;
    TwoRows<uint32_t> m_rows;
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

// The first `bytes` byte averages of a block, packed into a value.
inline uint32_t AverageValue(const uint64_t* sum, const BlockDivider& divide, int bytes)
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

// Where a destination column or row reads: the sample (bx, or the nearest
// pixel), its tenths and the block it averages. Columns are relative to the
// first source column any of them reads.
struct Column {
    int sample = 0;
    int tenths = 0;
    int x0 = 0;
    int x1 = 0;
};

// The source bytes of columns lo .. lo + count - 1 of a row (both clamped):
// the row itself when the span lies inside the plane, else a gathered copy.
template <int NB>
class ByteSpans {
public:
    ByteSpans(const PlaneRows& plane, int lo, int count)
        : m_plane(plane), m_lo(lo), m_count(count), m_direct(lo >= 0 && lo + count <= plane.width)
    {
        if (!m_direct)
            m_buffer.resize(size_t(count) * NB);
    }
    // Rows are the plane's own (each stays valid), not a gathered copy.
    bool Direct() const { return m_direct; }
    const uint8_t* Row(int y)
    {
        const uint8_t* in = m_plane.Row(std::clamp(y, 0, m_plane.height - 1));
        if (m_direct)
            return in + int64_t(m_lo) * NB;
        // Columns left of the plane repeat its first pixel, right of it its last.
        uint8_t* out = m_buffer.data();
        const int first = std::clamp(m_lo, 0, m_plane.width), last = std::clamp(m_lo + m_count, 0, m_plane.width);
        // A span wholly left of the plane ends before its first pixel.
        for (int c = m_lo; c < std::min(first, m_lo + m_count); ++c, out += NB)
            std::memcpy(out, in, NB);
        if (last > first) {
            std::memcpy(out, in + int64_t(first) * NB, size_t(last - first) * NB);
            out += size_t(last - first) * NB;
        }
        const uint8_t* edge = in + int64_t(m_plane.width - 1) * NB;
        for (int c = std::max(last, m_lo); c < m_lo + m_count; ++c, out += NB)
            std::memcpy(out, edge, NB);
        return m_buffer.data();
    }

private:
    const PlaneRows& m_plane;
    int m_lo;
    int m_count;
    bool m_direct;
    std::vector<uint8_t> m_buffer;
};

// Dividers for each block width of the columns, times a row count.
class WidthDividers {
public:
    explicit WidthDividers(const std::vector<Column>& columns)
    {
        for (const Column& c : columns) {
            m_min = std::min(m_min, c.x1 - c.x0);
            m_max = std::max(m_max, c.x1 - c.x0);
        }
        m_dividers.resize(size_t(std::max(m_max - m_min + 1, 1)));
    }
    void SetRows(uint64_t rows)
    {
        for (size_t i = 0; i < m_dividers.size(); ++i)
            m_dividers[i] = BlockDivider(rows * uint64_t(m_min + int(i)));
    }
    const BlockDivider& For(const Column& c) const { return m_dividers[size_t(c.x1 - c.x0 - m_min)]; }
    bool Uniform(int width) const { return m_min == width && m_max == width; }
    int Widest() const { return m_max; }

private:
    int m_min = INT32_MAX;
    int m_max = 0;
    std::vector<BlockDivider> m_dividers;
};

// Planes of the same depth with whole bytes a pixel: every rule works on each
// byte alike, so the kernels run on the stored bytes with no conversion.
template <int NB>
void ScaleBytes(const PlaneRows& dst, const PlaneRows& src, const std::vector<Column>& columns,
                const std::vector<Column>& rows, int lo, int span, int xa, int ya, bool smooth, bool enlargeX,
                bool enlargeY)
{
    const size_t n = columns.size();
    const size_t rowBytes = n * NB, spanBytes = size_t(span) * NB;
    ByteSpans<NB> spans(src, lo, span);
    auto spanRow = [&spans](int y) { return spans.Row(y); };
    // Each column's sample, the neighbour it mixes with (itself without
    // tenths) and where its block ends; blocks follow one another.
    std::vector<int> samples(n), neighbours(n), ends(n + 1);
    std::vector<uint8_t> tenths(n);
    for (size_t i = 0; i < n; ++i) {
        samples[i] = columns[i].sample;
        neighbours[i] = columns[i].sample + (columns[i].tenths > 0 ? 1 : 0);
        tenths[i] = uint8_t(columns[i].tenths);
        ends[i] = columns[i].x0;
    }
    ends[n] = columns[n - 1].x1;

    if (!smooth) {
        std::vector<int> sourceRows(rows.size());
        for (size_t r = 0; r < rows.size(); ++r)
            sourceRows[r] = std::clamp(rows[r].sample, 0, src.height - 1);
        GatherRows(PixelGather<NB>(samples, span), sourceRows, spanRow,
                   [&](int r) { return dst.Row(ya + r) + size_t(xa) * NB; });
        return;
    }

    // The row's samples mixed with their right neighbours.
    TenthsGather<NB> between(samples, neighbours, tenths, span);
    TwoRows mixed(rowBytes);
    auto horizontal = [&](int sy, int keep) {
        return mixed.Get(sy, keep, [&](int row, uint8_t* out) { between(out, spans.Row(row)); });
    };
    WidthDividers byWidth(columns);
    // Blocks one row high while sampling between rows.
    if (!enlargeX && enlargeY)
        byWidth.SetRows(1);
    const bool narrow = byWidth.Widest() <= 2;
    std::vector<uint32_t> sums(std::max(spanBytes, rowBytes));
    std::vector<uint16_t> narrowSums(narrow ? spanBytes : 0);
    std::vector<uint8_t> line(std::max(spanBytes, rowBytes)), upper(spans.Direct() ? 0 : spanBytes);

    for (size_t r = 0; r < rows.size(); ++r) {
        const Column& row = rows[r];
        const int y = ya + int(r);
        uint8_t* out = dst.Row(y) + size_t(xa) * NB;
        // Blocks of columns along the row, from per-column byte sums.
        auto averageBlocks = [&](const uint32_t* columnSums) {
            for (size_t i = 0; i < n; ++i, out += NB) {
                const Column& c = columns[i];
                if (c.x1 <= c.x0) {
                    SetRowValue(dst.Row(y), xa + int(i), NB * 8, src.Get(c.x0 + lo, row.x0));
                    continue;
                }
                uint64_t sum[NB] = {};
                for (const uint32_t* p = columnSums + size_t(c.x0) * NB; p < columnSums + size_t(c.x1) * NB; p += NB)
                    for (int k = 0; k < NB; ++k)
                        sum[k] += p[k];
                const BlockDivider& divide = byWidth.For(c);
                for (int k = 0; k < NB; ++k)
                    out[k] = uint8_t(divide(sum[k]));

            }
        };

        if (enlargeX && enlargeY) {
            const uint8_t* top = horizontal(row.sample, row.sample + 1);
            if (row.tenths == 0)
                std::memcpy(out, top, rowBytes);
            else
                MixRowTenths(out, top, horizontal(row.sample + 1, row.sample), row.tenths, rowBytes);
            continue;
        }
        if (enlargeY) {
            // Sampled between two rows, averaged along the row.
            const uint8_t* top = spans.Row(row.sample);
            if (row.tenths > 0) {
                // A gathered row is replaced by the next one read.
                if (!spans.Direct()) {
                    std::memcpy(upper.data(), top, spanBytes);
                    top = upper.data();
                }
                MixRowTenths(line.data(), top, spans.Row(row.sample + 1), row.tenths, spanBytes);
                top = line.data();
            }
            if (narrow) {
                AverageNarrowBlocks<NB, NB>(out, top, ends.data(), n, 1);
                continue;
            }
            for (size_t i = 0; i < spanBytes; ++i)
                sums[i] = top[i];
            averageBlocks(sums.data());
            continue;
        }
        const int blockRows = row.x1 - row.x0;
        if (blockRows <= 0) {
            for (size_t i = 0; i < n; ++i)
                SetRowValue(dst.Row(y), xa + int(i), NB * 8, src.Get(columns[i].x0 + lo, row.x0));
            continue;
        }
        if (enlargeX) {
            // Sampled between two columns, averaged down the block's rows.
            if (blockRows == 1) {
                between(out, spans.Row(row.x0));
                continue;
            }
            std::fill(sums.begin(), sums.begin() + ptrdiff_t(rowBytes), 0);
            for (int sy = row.x0; sy < row.x1; ++sy) {
                between(line.data(), spans.Row(sy));
                for (size_t i = 0; i < rowBytes; ++i)
                    sums[i] += line[i];
            }
            const BlockDivider divide{uint64_t(blockRows)};
            for (size_t i = 0; i < rowBytes; ++i)
                out[i] = uint8_t(divide(sums[i]));
            continue;
        }
        // Shrinking both ways. Halving reads each 2 x 2 block from its rows.
        if (byWidth.Uniform(2) && blockRows == 2 && spans.Direct()) {
            const size_t first = size_t(ends[0]) * NB;
            HalveRows<NB, NB>(out, spans.Row(row.x0) + first, spans.Row(row.x0 + 1) + first, n);
            continue;
        }
        // Blocks of one or two columns: from the row itself, or from the
        // column sums of a few rows.
        if (narrow && blockRows < 128) {
            if (blockRows == 1) {
                AverageNarrowBlocks<NB, NB>(out, spans.Row(row.x0), ends.data(), n, 1);
            } else {
                SumRows(narrowSums.data(), spanBytes, row.x0, row.x1, spanRow);
                AverageNarrowBlocks<NB, NB>(out, narrowSums.data(), ends.data(), n, uint32_t(blockRows));
            }
            continue;
        }
        // Otherwise column sums over the block's rows, then blocks.
        SumRows(sums.data(), spanBytes, row.x0, row.x1, spanRow);
        byWidth.SetRows(uint64_t(blockRows));
        averageBlocks(sums.data());
    }
}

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
        // Only the columns read: the neighbour only where there are tenths.
        lo = std::min({lo, c.sample, c.x0});
        hi = std::max({hi, c.sample + (c.tenths > 0 ? 1 : 0), c.x1 - 1});
    }
    for (Column& c : columns) {
        c.sample -= lo;
        c.x0 -= lo;
        c.x1 -= lo;
    }
    // The same for each destination row: sample row, tenths and block rows.
    std::vector<Column> plans(size_t(yb - ya));
    for (int y = ya; y < yb; ++y) {
        Column& r = plans[size_t(y - ya)];
        if (!smooth) {
            r.sample = st + int(int64_t(sh) * (2 * int64_t(y - dt) + 1) / (2 * int64_t(dh)));
            continue;
        }
        const double fy = double(y - dt) * sh / dh + st;
        r.sample = int(std::floor(fy));
        r.tenths = int(std::floor(10 * fy)) - 10 * r.sample;
        r.x1 = st + int(int64_t(sh) * (y - dt + 1) / dh);
        r.x0 = y == dt ? st : st + int(int64_t(sh) * (y - dt) / dh);
    }
    const bool enlargeX = sw < dw, enlargeY = sh < dh;
    if (src.bitsPerPixel == dst.bitsPerPixel) {
        const int span = hi - lo + 1;
        switch (src.bitsPerPixel) {
        case 8:
            return ScaleBytes<1>(dst, src, columns, plans, lo, span, xa, ya, smooth, enlargeX, enlargeY);
        case 24:
            return ScaleBytes<3>(dst, src, columns, plans, lo, span, xa, ya, smooth, enlargeX, enlargeY);
        case 32:
            return ScaleBytes<4>(dst, src, columns, plans, lo, span, xa, ya, smooth, enlargeX, enlargeY);
        default:
            break;
        }
    }

    // Other depths go through pixel values.
    ValueRows rows(src, lo, hi - lo + 1);
    if (!smooth) {
        for (int y = ya; y < yb; ++y) {
            const uint32_t* in = rows.Row(plans[size_t(y - ya)].sample);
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
    // Sums of four bytes per column (of the span, or of the destination row).
    const size_t span = size_t(hi - lo + 1);
    std::vector<uint64_t> sums(4 * std::max(n, span));
    WidthDividers byWidth(columns);
    if (!enlargeX && enlargeY)
        byWidth.SetRows(1);

    for (int y = ya; y < yb; ++y) {
        const Column& plan = plans[size_t(y - ya)];
        const int by = plan.sample, ty = plan.tenths, y0 = plan.x0, y1 = plan.x1;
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
                put(i, AverageValue(sum, byWidth.For(c), bytes));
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
            const BlockDivider divide(uint64_t(y1 - y0));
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
        byWidth.SetRows(uint64_t(y1 - y0));
        averageBlocks(blockBytes);
    }
}
