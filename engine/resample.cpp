#include "engine/resample.h"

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

void NearestRows(const PlaneView& dst, const PlaneView& src)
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

// Shrinking: every destination pixel is the average of its source block.
template <int NB>
void AverageRows(const PlaneView& dst, const PlaneView& src)
{
    constexpr int channels = NB == 1 ? 1 : 3;
    const std::vector<int> xs = BlockEnds(dst.width, src.width);
    const std::vector<int> ys = BlockEnds(dst.height, src.height);
    std::vector<uint32_t> columns(size_t(src.width) * channels);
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
        std::fill(columns.begin(), columns.end(), 0u);
        for (int sy = y0; sy < y1; ++sy) {
            const uint8_t* in = src.Row(sy);
            uint32_t* c = columns.data();
            for (int sx = 0; sx < src.width; ++sx, in += NB, c += channels)
                for (int k = 0; k < channels; ++k)
                    c[k] += in[k];
        }
        const uint64_t rows = uint64_t(y1 - y0);
        for (int x = 0; x < dst.width; ++x, out += NB) {
            const int x0 = xs[size_t(x)];
            const int x1 = xs[size_t(x) + 1];
            uint64_t sum[channels] = {};
            for (int sx = x0; sx < x1; ++sx)
                for (int k = 0; k < channels; ++k)
                    sum[k] += columns[size_t(sx) * channels + size_t(k)];
            const uint64_t count = rows * uint64_t(x1 - x0);
            for (int k = 0; k < channels; ++k)
                out[k] = uint8_t(sum[k] / count);
            if constexpr (NB == 4)
                out[3] = 0;
        }
    }
}

// Enlarging: each destination pixel samples the middle of its block.
template <int NB>
void BilinearRows(const PlaneView& dst, const PlaneView& src)
{
    const std::vector<int> xs = BlockEnds(dst.width, src.width);
    const std::vector<int> ys = BlockEnds(dst.height, src.height);
    const int W = src.width;
    const int H = src.height;
    for (int y = 0; y < dst.height; ++y) {
        const int Y = 5 * (ys[size_t(y)] + ys[size_t(y) + 1]);
        const int sy = Y / 10;
        const int fy = Y % 10;
        const uint8_t* r0 = src.Row(std::min(sy, H - 1));
        const uint8_t* r1 = src.Row(std::min(sy + 1, H - 1));
        uint8_t* out = dst.Row(y);
        for (int x = 0; x < dst.width; ++x, out += NB) {
            const int X = 5 * (xs[size_t(x)] + xs[size_t(x) + 1]);
            const int sx = std::min(X / 10, W - 1);
            const int fx = X / 10 >= W || sy >= H ? 0 : X % 10;
            const bool right = fx >= 1 && sx < W - 1;
            const bool lastRow = sy >= H - 1;
            const uint8_t* a = r0 + int64_t(sx) * NB;
            const uint8_t* b = r1 + int64_t(sx) * NB;
            for (int k = 0; k < NB; ++k) {
                const int top = right ? ((10 - fx) * a[k] + fx * a[k + NB]) / 10 : a[k];
                int bottom;
                if (fx < 1)
                    bottom = b[k];
                else if (lastRow)
                    bottom = top;
                else
                    bottom = right ? ((10 - fx) * b[k] + fx * b[k + NB]) / 10 : b[k];
                out[k] = uint8_t(fy > 0 && sy < H ? ((10 - fy) * top + fy * bottom) / 10 : top);
            }
        }
    }
}

void GenericSmooth(const PlaneView& dst, const PlaneView& src)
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

void ResamplePlane(const PlaneView& dst, const PlaneView& src, bool smooth)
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

uint32_t SampleBilinear(const PlaneView& plane, int X, int Y)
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
            top = MixPixelBytes(top, plane.Get(x + 1, y), 10 - fx, fx);
        if (y == plane.height - 1) {
            bottom = top;
        } else {
            bottom = plane.Get(x, y + 1);
            if (right)
                bottom = MixPixelBytes(bottom, plane.Get(x + 1, y + 1), 10 - fx, fx);
        }
    }
    return fy > 0 ? MixPixelBytes(top, bottom, 10 - fy, fy) : top;
}

void ScaleRect(const PlaneView& dst, const PlaneView& src, const CGeoRect& s, const CGeoRect& d,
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
        return nb == 1 ? (uint32_t(wa) * a + uint32_t(wb) * b) / 10 : MixPixelBytes(a, b, wa, wb);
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
