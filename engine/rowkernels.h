#pragma once
// Helpers of the kernels that work a row at a time: rows of packed planes
// (1 and 4 bits) one index a byte, so that one byte kernel serves every depth
// and decoders can write whole rows; exact mixes and block quotients by
// multiplication; a pair of rows kept while neighbouring rows use them.

#include "engine/planerows.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// (10 - f) * a + f * b over 10 for bytes and f in 0..10: the division is a
// multiplication, exact for every value up to 2550.
inline uint8_t MixTenths(int a, int b, int f)
{
    return uint8_t(uint32_t((10 - f) * a + f * b) * 6554u >> 16);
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

// Two rows of bytes made on demand and kept while neighbouring rows use them.
class TwoRows {
public:
    explicit TwoRows(size_t bytes) : m_rows{std::vector<uint8_t>(bytes), std::vector<uint8_t>(bytes)} {}
    // Row y, made by make(y, out) unless it is kept; the row `keep` is not
    // replaced to make room.
    template <typename Make>
    const uint8_t* Get(int y, int keep, Make make)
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
    std::vector<uint8_t> m_rows[2];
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
