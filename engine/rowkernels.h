#pragma once
// Helpers of the kernels that work a row at a time: rows of packed planes
// (1 and 4 bits) one index a byte, so that one byte kernel serves every depth
// and decoders can write whole rows; exact mixes and block quotients by
// multiplication; a pair of rows kept while neighbouring rows use them.

#include "engine/planerows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// (10 - f) * a + f * b over 10 for bytes and f in 0..10: the division is a
// multiplication, exact for every value up to 2550.
inline uint8_t MixTenths(int a, int b, int f)
{
    return uint8_t(uint32_t((10 - f) * a + f * b) * 6554u >> 16);
}

// MixTenths along a row of bytes, with one weight for the row or one a
// byte. 10a + f(b - a) is the same sum and at most 2550, so the loops run in
// 16-bit lanes, where the compiler vectorises them.
inline void MixRowTenths(uint8_t* __restrict out, const uint8_t* __restrict a, const uint8_t* __restrict b, int f,
                         size_t bytes)
{
    for (size_t i = 0; i < bytes; ++i)
        out[i] = uint8_t(uint16_t(a[i] * 10 + (b[i] - a[i]) * f) / 10);
}

inline void MixRowTenths(uint8_t* __restrict out, const uint8_t* __restrict a, const uint8_t* __restrict b,
                         const uint8_t* __restrict f, size_t bytes)
{
    for (size_t i = 0; i < bytes; ++i)
        out[i] = uint8_t(uint16_t(a[i] * 10 + (b[i] - a[i]) * f[i]) / 10);
}

// Copies one pixel of NB bytes a column out of a row: column i takes the
// row's pixel pixels[i]. Three-byte pixels move as four bytes where the
// fourth is still inside the row and lands on the next column's first byte,
// which is written after it.
template <int NB>
class PixelGather {
public:
    // rowPixels: how many pixels each row read from holds.
    PixelGather(const std::vector<int>& pixels, int rowPixels) : m_offset(pixels.size())
    {
        const size_t n = pixels.size();
        for (size_t i = 0; i < n; ++i)
            m_offset[i] = uint32_t(pixels[i]) * NB;
        while (m_wide + 1 < n && pixels[m_wide] < rowPixels - 1)
            ++m_wide;
        // Whole ratios step by a fixed number of pixels.
        m_step = n > 1 && m_offset[1] > m_offset[0] ? m_offset[1] - m_offset[0] : 0;
        for (size_t i = 2; i < n && m_step > 0; ++i)
            if (m_offset[i] - m_offset[i - 1] != m_step)
                m_step = 0;
    }
    size_t Columns() const { return m_offset.size(); }

    void operator()(uint8_t* out, const uint8_t* in) const
    {
        if (m_step > 0)
            Copy(out, [p = in + m_offset[0], step = m_step](size_t i) { return p + i * step; });
        else
            Copy(out, [in, off = m_offset.data()](size_t i) { return in + off[i]; });
    }

private:
    // Unrolled: a column is only a load and a store.
    template <typename At>
    void Copy(uint8_t* out, At at) const
    {
        const size_t n = m_offset.size();
        size_t i = 0;
        if constexpr (NB == 3) {
#pragma GCC unroll 4
            for (; i < m_wide; ++i)
                std::memcpy(out + 3 * i, at(i), 4);
        }
#pragma GCC unroll 4
        for (; i < n; ++i)
            std::memcpy(out + i * NB, at(i), NB);
    }

    std::vector<uint32_t> m_offset;
    size_t m_wide = 0;
    uint32_t m_step = 0;
};

// Rows of pixels picked from source rows: destination row y (out(y)) is
// gathered from source row sourceRows[y] (in(sourceRows[y])), or copied from
// the row before when that read the same source row.
template <int NB, typename InRow, typename OutRow>
void GatherRows(const PixelGather<NB>& gather, const std::vector<int>& sourceRows, InRow in, OutRow out)
{
    int lastRow = -1;
    const uint8_t* lastOut = nullptr;
    for (size_t y = 0; y < sourceRows.size(); ++y) {
        uint8_t* row = out(int(y));
        if (sourceRows[y] == lastRow) {
            std::memcpy(row, lastOut, gather.Columns() * NB);
            continue;
        }
        gather(row, in(sourceRows[y]));
        lastRow = sourceRows[y];
        lastOut = row;
    }
}

// A row sampled between pixels: column i mixes the row's pixel left[i] with
// its pixel right[i], tenths[i] tenths of the way. Both are gathered into
// rows of their own first, so that the mix runs along whole rows.
template <int NB>
class TenthsGather {
public:
    TenthsGather(const std::vector<int>& left, const std::vector<int>& right, const std::vector<uint8_t>& tenths,
                 int rowPixels)
        : m_left(left, rowPixels), m_right(right, rowPixels), m_weight(tenths.size() * NB),
          m_a(tenths.size() * NB), m_b(tenths.size() * NB)
    {
        for (size_t i = 0; i < m_weight.size(); ++i)
            m_weight[i] = tenths[i / NB];
    }

    void operator()(uint8_t* out, const uint8_t* in)
    {
        m_left(m_a.data(), in);
        m_right(m_b.data(), in);
        MixRowTenths(out, m_a.data(), m_b.data(), m_weight.data(), m_weight.size());
    }

private:
    PixelGather<NB> m_left, m_right;
    std::vector<uint8_t> m_weight, m_a, m_b;
};

// GCC's -O2 keeps the short loops over a pixel's bytes below as loops; the
// pragmas unroll them.

// Averages of 2 x 2 blocks of two rows (a and b start at the first block):
// the first Channels bytes of each pixel are averaged, the others become 0.
template <int NB, int Channels>
void HalveRows(uint8_t* __restrict out, const uint8_t* __restrict a, const uint8_t* __restrict b, size_t n)
{
    for (size_t x = 0; x < n; ++x, out += NB, a += 2 * NB, b += 2 * NB) {
#pragma GCC unroll 4
        for (int k = 0; k < Channels; ++k)
            out[k] = uint8_t((a[k] + a[NB + k] + b[k] + b[NB + k]) >> 2);
#pragma GCC unroll 4
        for (int k = Channels; k < NB; ++k)
            out[k] = 0;
    }
}

// Averages of blocks one or two pixels wide and `rows` high (below 128) from
// the per-byte column sums of their rows (or the row itself when rows is 1):
// block x covers pixels ends[x] .. ends[x + 1] - 1. The first Channels bytes
// of each pixel are averaged, the others become 0. The quotient is a 24-bit
// multiplication, exact for these sums.
template <int NB, int Channels, typename Sum>
void AverageNarrowBlocks(uint8_t* __restrict out, const Sum* __restrict in, const int* ends, size_t n, uint32_t rows)
{
    const uint32_t one = ((uint32_t(1) << 24) + rows - 1) / rows;
    const uint32_t two = ((uint32_t(1) << 24) + 2 * rows - 1) / (2 * rows);
    for (size_t x = 0; x < n; ++x, out += NB) {
        const Sum* p = in + size_t(ends[x]) * NB;
        if (ends[x + 1] - ends[x] == 2) {
#pragma GCC unroll 4
            for (int k = 0; k < Channels; ++k)
                out[k] = uint8_t((uint32_t(p[k]) + p[k + NB]) * two >> 24);
        } else {
#pragma GCC unroll 4
            for (int k = 0; k < Channels; ++k)
                out[k] = uint8_t(uint32_t(p[k]) * one >> 24);
        }
#pragma GCC unroll 4
        for (int k = Channels; k < NB; ++k)
            out[k] = 0;
    }
}

// Per-byte sums of rows y0 .. y1 - 1 of `bytes` bytes each (row(y) gives one).
template <typename Sum, typename RowOf>
void SumRows(Sum* __restrict sums, size_t bytes, int y0, int y1, RowOf row)
{
    const uint8_t* __restrict first = row(y0);
    for (size_t i = 0; i < bytes; ++i)
        sums[i] = first[i];
    for (int y = y0 + 1; y < y1; ++y) {
        const uint8_t* __restrict in = row(y);
        for (size_t i = 0; i < bytes; ++i)
            sums[i] = Sum(sums[i] + in[i]);
    }
}

// Quotients of block sums of bytes (at most 255 a pixel) by the block's
// pixel count: by a multiplication, exact for sums up to 255 * count while
// 255 * count^2 < 2^40; larger blocks divide.
struct BlockDivider {
    uint64_t count = 1;
    uint64_t magic = uint64_t(1) << 40;

    explicit BlockDivider(uint64_t n = 1)
        : count(std::max<uint64_t>(n, 1)), magic(count < 65536 ? ((uint64_t(1) << 40) + count - 1) / count : 0) {}
    uint64_t operator()(uint64_t sum) const { return magic ? (sum * magic) >> 40 : sum / count; }
};

// Two rows (of bytes, or of other elements) made on demand and kept while
// neighbouring rows use them.
template <typename T = uint8_t>
class TwoRows {
public:
    explicit TwoRows(size_t length) : m_rows{std::vector<T>(length), std::vector<T>(length)} {}
    // Row y, made by make(y, out) unless it is kept; the row `keep` is not
    // replaced to make room.
    template <typename Make>
    const T* Get(int y, int keep, Make make)
    {
        for (int slot = 0; slot < 2; ++slot)
            if (m_y[slot] == y)
                return m_rows[slot].data();
        const int slot = m_y[0] == keep ? 1 : 0;
        m_y[slot] = y;
        make(y, m_rows[slot].data());
        return m_rows[slot].data();
    }

private:
    std::vector<T> m_rows[2];
    int m_y[2] = {INT32_MIN, INT32_MIN};
};

// One byte an index from a packed row.
inline void UnpackRow(uint8_t* out, const uint8_t* row, int width, int bits)
{
    for (int x = 0; x < width; ++x)
        out[x] = uint8_t(RowValue(row, x, bits));
}

// Packs one index a byte (its low bits) into a packed row; the bits of the
// last byte beyond the width keep their value.
inline void PackRow(uint8_t* row, const uint8_t* in, int width, int bits)
{
    int x = 0;
    if (bits == 1) {
        for (; x + 8 <= width; x += 8) {
            unsigned byte = 0;
            for (int i = 0; i < 8; ++i)
                byte |= (in[x + i] & 1u) << (7 - i);
            row[x >> 3] = uint8_t(byte);
        }
        for (; x < width; ++x) {
            const uint8_t bit = uint8_t(0x80 >> (x & 7));
            row[x >> 3] = uint8_t((in[x] & 1) ? row[x >> 3] | bit : row[x >> 3] & ~bit);
        }
        return;
    }
    for (; x + 2 <= width; x += 2)
        row[x >> 1] = uint8_t((in[x] & 0x0F) << 4 | (in[x + 1] & 0x0F));
    if (x < width)
        row[x >> 1] = uint8_t((row[x >> 1] & 0x0F) | (in[x] & 0x0F) << 4);
}

// A plane's rows as bytes: the rows themselves, or unpacked into scratch
// (valid until the next call).
class ByteRowReader {
public:
    explicit ByteRowReader(const PlaneRows& plane)
        : m_plane(plane), m_scratch(plane.BytesPerPixel() == 0 ? size_t(plane.width) : 0) {}
    const uint8_t* Row(int y)
    {
        if (m_scratch.empty())
            return m_plane.Row(y);
        UnpackRow(m_scratch.data(), m_plane.Row(y), m_plane.width, m_plane.bitsPerPixel);
        return m_scratch.data();
    }

private:
    const PlaneRows& m_plane;
    std::vector<uint8_t> m_scratch;
};

// Writes a plane's rows as bytes: Begin gives the row (or scratch for a
// packed plane) and End packs it.
class ByteRowWriter {
public:
    explicit ByteRowWriter(const PlaneRows& plane)
        : m_plane(plane), m_scratch(plane.BytesPerPixel() == 0 ? size_t(plane.width) : 0) {}
    uint8_t* Begin(int y)
    {
        m_y = y;
        m_current = m_scratch.empty() ? m_plane.Row(y) : m_scratch.data();
        return m_current;
    }
    uint8_t* Current() const { return m_current; }
    void End()
    {
        if (!m_scratch.empty())
            PackRow(m_plane.Row(m_y), m_scratch.data(), m_plane.width, m_plane.bitsPerPixel);
    }

private:
    const PlaneRows& m_plane;
    std::vector<uint8_t> m_scratch;
    uint8_t* m_current = nullptr;
    int m_y = 0;
};
