#include "engine/resample.h"

#include "engine/colorops.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Column i of the destination covers source columns x0(i) .. x1(i) - 1 with
// x1 = (i + 1) * W / w; 64-bit because the product passes 2^31 on large planes.
std::vector<int> BlockEnds(int w, int W)
{
    std::vector<int> ends(size_t(w) + 1);
    ends[0] = 0;
    for (int i = 0; i < w; ++i)
        ends[size_t(i) + 1] = int(int64_t(i + 1) * W / w);
    return ends;
}

void NearestRows(const PlaneRows& dst, const PlaneRows& src)
{
    const int nb = src.BytesPerPixel();
    std::vector<int64_t> xmap(size_t(dst.width));
    for (int x = 0; x < dst.width; ++x)
        xmap[size_t(x)] = int64_t(x) * src.width / dst.width;
    for (int y = 0; y < dst.height; ++y) {
        const int sy = int(int64_t(y) * src.height / dst.height);
        if (nb == 0) {
            for (int x = 0; x < dst.width; ++x)
                dst.Put(x, y, src.Get(int(xmap[size_t(x)]), sy));
            continue;
        }
        const uint8_t* in = src.Row(sy);
        uint8_t* out = dst.Row(y);
        for (int x = 0; x < dst.width; ++x, out += nb)
            std::memcpy(out, in + xmap[size_t(x)] * nb, size_t(nb));
    }
}

// Divides block sums of bytes (at most 255 per pixel) by the block's pixel
// count: by a multiplication for the usual small blocks, exactly.
class BlockDivider {
public:
    void SetCount(uint64_t count)
    {
        if (count == m_count)
            return;
        m_count = count;
        // Exact for sums up to 255 * count while 255 * count^2 < 2^40.
        m_magic = count < 65536 ? ((uint64_t(1) << 40) + count - 1) / count : 0;
    }
    uint64_t operator()(uint64_t sum) const { return m_magic ? (sum * m_magic) >> 40 : sum / m_count; }

private:
    uint64_t m_count = 0;
    uint64_t m_magic = 0;
};

// Shrinking: every destination pixel is the average of its source block.
template <int NB>
void AverageRows(const PlaneRows& dst, const PlaneRows& src)
{
    // Column sums keep the source's byte layout so that one flat loop adds a
    // row; only the three low value bytes are averaged.
    constexpr int channels = NB == 1 ? 1 : 3;
    const std::vector<int> xs = BlockEnds(dst.width, src.width);
    const std::vector<int> ys = BlockEnds(dst.height, src.height);
    const size_t rowBytes = size_t(src.width) * NB;
    std::vector<uint32_t> columns(rowBytes);
    for (int y = 0; y < dst.height; ++y) {
        const int y0 = ys[size_t(y)];
        const int y1 = ys[size_t(y) + 1];
        uint8_t* out = dst.Row(y);
        if (y1 == y0) {
            // An empty block takes the pixel at its corner.
            const uint8_t* in = src.Row(std::min(y0, src.height - 1));
            for (int x = 0; x < dst.width; ++x, out += NB)
                std::memcpy(out, in + int64_t(xs[size_t(x)]) * NB, NB);
            continue;
        }
        uint32_t* c = columns.data();
        const uint8_t* first = src.Row(y0);
        for (size_t i = 0; i < rowBytes; ++i)
            c[i] = first[i];
        for (int sy = y0 + 1; sy < y1; ++sy) {
            const uint8_t* in = src.Row(sy);
            for (size_t i = 0; i < rowBytes; ++i)
                c[i] += in[i];
        }
        const uint64_t rows = uint64_t(y1 - y0);
        BlockDivider divide;
        for (int x = 0; x < dst.width; ++x, out += NB) {
            const int x0 = xs[size_t(x)];
            const int x1 = xs[size_t(x) + 1];
            uint64_t sum[channels] = {};
            for (const uint32_t* p = c + size_t(x0) * NB; p < c + size_t(x1) * NB; p += NB)
                for (int k = 0; k < channels; ++k)
                    sum[k] += p[k];
            divide.SetCount(rows * uint64_t(x1 - x0));
            for (int k = 0; k < channels; ++k)
                out[k] = uint8_t(divide(sum[k]));
            if constexpr (NB == 4)
                out[3] = 0;
        }
    }
}

// Enlarging: each destination pixel samples the middle of its block. The
// horizontal mix of a source row is made once and kept while neighbouring
// destination rows use it; the vertical mix then runs along whole rows. A
// column without a right neighbour, or with no tenths, mixes with weight 0,
// which gives the pixel itself exactly as the sampling rules do.
template <int NB>
void BilinearRows(const PlaneRows& dst, const PlaneRows& src)
{
    const std::vector<int> xs = BlockEnds(dst.width, src.width);
    const std::vector<int> ys = BlockEnds(dst.height, src.height);
    const int W = src.width;
    const int H = src.height;
    const size_t rowBytes = size_t(dst.width) * NB;
    std::vector<int64_t> offset(size_t(dst.width));
    std::vector<int> next(size_t(dst.width)), weight(size_t(dst.width));
    for (int x = 0; x < dst.width; ++x) {
        const int X = 5 * (xs[size_t(x)] + xs[size_t(x) + 1]);
        const int sx = std::min(X / 10, W - 1);
        const bool right = X / 10 < W - 1 && X % 10 >= 1;
        offset[size_t(x)] = int64_t(sx) * NB;
        next[size_t(x)] = right ? NB : 0;
        weight[size_t(x)] = right ? X % 10 : 0;
    }

    std::vector<uint8_t> mixed[2] = {std::vector<uint8_t>(rowBytes), std::vector<uint8_t>(rowBytes)};
    int mixedRow[2] = {-1, -1};
    auto horizontal = [&](int sy, int keep) -> const uint8_t* {
        for (int slot = 0; slot < 2; ++slot)
            if (mixedRow[slot] == sy)
                return mixed[slot].data();
        const int slot = mixedRow[0] == keep ? 1 : 0;
        mixedRow[slot] = sy;
        const uint8_t* in = src.Row(sy);
        uint8_t* out = mixed[slot].data();
        for (int x = 0; x < dst.width; ++x, out += NB) {
            const uint8_t* a = in + offset[size_t(x)];
            const int n = next[size_t(x)];
            const int fx = weight[size_t(x)];
            for (int k = 0; k < NB; ++k)
                out[k] = uint8_t(((10 - fx) * a[k] + fx * a[k + n]) / 10);
        }
        return mixed[slot].data();
    };

    for (int y = 0; y < dst.height; ++y) {
        const int Y = 5 * (ys[size_t(y)] + ys[size_t(y) + 1]);
        const int sy = Y / 10;
        const int fy = sy < H ? Y % 10 : 0;
        const int row0 = std::min(sy, H - 1), row1 = std::min(sy + 1, H - 1);
        const uint8_t* top = horizontal(row0, row1);
        uint8_t* out = dst.Row(y);
        if (fy == 0) {
            std::memcpy(out, top, rowBytes);
            continue;
        }
        const uint8_t* bottom = horizontal(row1, row0);
        for (size_t i = 0; i < rowBytes; ++i)
            out[i] = uint8_t(((10 - fy) * top[i] + fy * bottom[i]) / 10);
    }
}

void GenericSmooth(const PlaneRows& dst, const PlaneRows& src)
{
    const std::vector<int> xs = BlockEnds(dst.width, src.width);
    const std::vector<int> ys = BlockEnds(dst.height, src.height);
    for (int y = 0; y < dst.height; ++y) {
        for (int x = 0; x < dst.width; ++x) {
            const int x0 = xs[size_t(x)], x1 = xs[size_t(x) + 1];
            const int y0 = ys[size_t(y)], y1 = ys[size_t(y) + 1];
            if (dst.width >= src.width) {
                dst.Put(x, y, SampleBilinear(src, 5 * (x0 + x1), 5 * (y0 + y1)));
                continue;
            }
            if (x1 == x0 || y1 == y0) {
                dst.Put(x, y, src.Get(x0, y0));
                continue;
            }
            uint64_t sum[3] = {};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint32_t v = src.Get(sx, sy);
                    for (int k = 0; k < 3; ++k)
                        sum[k] += (v >> (8 * k)) & 0xFF;
                }
            const uint64_t count = uint64_t(x1 - x0) * uint64_t(y1 - y0);
            dst.Put(x, y, uint32_t(sum[0] / count | (sum[1] / count) << 8 | (sum[2] / count) << 16));
        }
    }
}

uint32_t AverageBytes(const uint64_t* sum, uint64_t count, int bytes)
{
    uint32_t v = 0;
    for (int k = 0; k < bytes; ++k)
        v |= uint32_t(sum[k] / count) << (8 * k);
    return v;
}

} // namespace

void ResamplePlane(const PlaneRows& dst, const PlaneRows& src, bool smooth)
{
    if (dst.IsEmpty() || src.IsEmpty())
        return;
    if (!smooth) {
        NearestRows(dst, src);
        return;
    }
    const bool shrink = dst.width < src.width;
    switch (src.bitsPerPixel) {
    case 8:
        shrink ? AverageRows<1>(dst, src) : BilinearRows<1>(dst, src);
        break;
    case 24:
        shrink ? AverageRows<3>(dst, src) : BilinearRows<3>(dst, src);
        break;
    case 32:
        shrink ? AverageRows<4>(dst, src) : BilinearRows<4>(dst, src);
        break;
    default:
        GenericSmooth(dst, src);
        break;
    }
}

uint32_t SampleBilinear(const PlaneRows& plane, int X, int Y)
{
    const int x = X / 10;
    const int y = Y / 10;
    const int fx = X % 10;
    const int fy = Y % 10;
    if (y >= plane.height || x >= plane.width)
        return plane.Get(x, y);
    uint32_t top = plane.Get(x, y);
    uint32_t bottom;
    if (fx < 1) {
        bottom = plane.Get(x, y + 1);
    } else {
        const bool right = x < plane.width - 1;
        if (right)
            top = BlendColors(top, plane.Get(x + 1, y), 10 - fx, fx);
        if (y == plane.height - 1) {
            bottom = top;
        } else {
            bottom = plane.Get(x, y + 1);
            if (right)
                bottom = BlendColors(bottom, plane.Get(x + 1, y + 1), 10 - fx, fx);
        }
    }
    return fy > 0 ? BlendColors(top, bottom, 10 - fy, fy) : top;
}

void ScaleRect(const PlaneRows& dst, const PlaneRows& src, const CGeoRect& s, const CGeoRect& d,
               bool smooth)
{
    const int sl = s.left, st = s.top, sw = s.Width(), sh = s.Height();
    const int dl = d.left, dt = d.top, dw = d.Width(), dh = d.Height();
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0 || dst.IsEmpty() || src.IsEmpty())
        return;
    const int nb = std::max(dst.BytesPerPixel(), 1);
    if (!smooth) {
        for (int y = dt; y < d.bottom; ++y) {
            const int sy = st + int(int64_t(sh) * (2 * int64_t(y - dt) + 1) / (2 * int64_t(dh)));
            for (int x = dl; x < d.right; ++x) {
                const int sx = sl + int(int64_t(sw) * (2 * int64_t(x - dl) + 1) / (2 * int64_t(dw)));
                dst.Put(x, y, src.Get(sx, sy));
            }
        }
        return;
    }
    auto mix = [nb](uint32_t a, uint32_t b, int wa, int wb) {
        return nb == 1 ? (uint32_t(wa) * a + uint32_t(wb) * b) / 10 : BlendColors(a, b, wa, wb);
    };
    // Bytes averaged: byte 0 always, 1 and 2 on multi-byte planes, 3 on 32-bit ones.
    const int avgBytes = nb == 1 ? 1 : (nb == 4 ? 4 : 3);
    const int blockBytes = nb == 1 ? 1 : 4;
    for (int y = dt; y < d.bottom; ++y) {
        const double fy = double(y - dt) * sh / dh + st;
        const int by = int(std::floor(fy));
        const int ty = int(std::floor(10 * fy)) - 10 * by;
        const int y1 = st + int(int64_t(sh) * (y - dt + 1) / dh);
        const int y0 = y == dt ? st : st + int(int64_t(sh) * (y - dt) / dh);
        for (int x = dl; x < d.right; ++x) {
            const double fx = double(x - dl) * sw / dw + sl;
            const int bx = int(std::floor(fx));
            const int tx = int(std::floor(10 * fx)) - 10 * bx;
            const int x1 = sl + int(int64_t(sw) * (x - dl + 1) / dw);
            const int x0 = x == dl ? sl : sl + int(int64_t(sw) * (x - dl) / dw);
            uint32_t value;
            if (sh < dh && sw < dw) {
                value = src.Get(bx, by);
                if (tx > 0)
                    value = mix(value, src.Get(bx + 1, by), 10 - tx, tx);
                if (ty > 0) {
                    uint32_t w = src.Get(bx, by + 1);
                    if (tx > 0)
                        w = mix(w, src.Get(bx + 1, by + 1), 10 - tx, tx);
                    value = mix(value, w, 10 - ty, ty);
                }
            } else {
                uint64_t sum[4] = {};
                uint64_t count = 0;
                if (sh < dh) {
                    for (int sx = x0; sx < x1; ++sx, ++count) {
                        uint32_t v = src.Get(sx, by);
                        if (ty > 0)
                            v = mix(v, src.Get(sx, by + 1), 10 - ty, ty);
                        for (int k = 0; k < 4; ++k)
                            sum[k] += (v >> (8 * k)) & 0xFF;
                    }
                } else if (sw < dw) {
                    for (int sy = y0; sy < y1; ++sy, ++count) {
                        uint32_t v = src.Get(bx, sy);
                        if (tx > 0)
                            v = mix(v, src.Get(bx + 1, sy), 10 - tx, tx);
                        for (int k = 0; k < 4; ++k)
                            sum[k] += (v >> (8 * k)) & 0xFF;
                    }
                } else {
                    for (int sy = y0; sy < y1; ++sy)
                        for (int sx = x0; sx < x1; ++sx, ++count) {
                            const uint32_t v = src.Get(sx, sy);
                            for (int k = 0; k < 4; ++k)
                                sum[k] += (v >> (8 * k)) & 0xFF;
                        }
                }
                if (count == 0) {
                    value = src.Get(x0, y0);
                } else {
                    const bool both = sh >= dh && sw >= dw;
                    value = AverageBytes(sum, count, both ? blockBytes : avgBytes);
                }
            }
            dst.Put(x, y, value);
        }
    }
}

int PercentOfSize(int current, int hundredths)
{
    return int(std::floor(double(current) * hundredths / 10000 + 0.5));
}
