#include "engine/resample.h"

#include "engine/colorops.h"
#include "engine/rowkernels.h"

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

// ---- Nearest pixel ----

// Copies whole rows: a destination row that reads the same source row as the
// one before it is a copy of that row.
template <int NB>
void NearestBytes(const PlaneRows& dst, const PlaneRows& src)
{
    const int w = dst.width;
    std::vector<uint32_t> offset(static_cast<size_t>(w));
    // Columns before `wide` may copy four bytes: the fourth lands on the next
    // pixel's first byte (written after) and is read inside the source row.
    int wide = 0;
    for (int x = 0; x < w; ++x) {
        const int sx = int(int64_t(x) * src.width / w);
        offset[size_t(x)] = uint32_t(sx) * NB;
        if (sx < src.width - 1 && x < w - 1)
            wide = x + 1;
    }
    const size_t step = src.width % w == 0 ? size_t(src.width / w) * NB : 0;
    const size_t rowBytes = size_t(w) * NB;
    const uint8_t* lastIn = nullptr;
    const uint8_t* lastOut = nullptr;
    for (int y = 0; y < dst.height; ++y) {
        const uint8_t* in = src.Row(int(int64_t(y) * src.height / dst.height));
        uint8_t* out = dst.Row(y);
        if (in == lastIn) {
            std::memcpy(out, lastOut, rowBytes);
            continue;
        }
        const uint32_t* __restrict off = offset.data();
        if (step > 0) {
            // A whole ratio: the source column advances by a fixed step.
            const uint8_t* p = in;
            int x = 0;
            if constexpr (NB == 3)
                for (; x < wide; ++x, p += step)
                    std::memcpy(out + 3 * x, p, 4);
            for (; x < w; ++x, p += step)
                std::memcpy(out + size_t(x) * NB, p, NB);
        } else if constexpr (NB == 1) {
            for (int x = 0; x < w; ++x)
                out[x] = in[off[x]];
        } else if constexpr (NB == 3) {
            int x = 0;
            for (; x < wide; ++x)
                std::memcpy(out + 3 * x, in + off[x], 4);
            for (; x < w; ++x)
                std::memcpy(out + 3 * x, in + off[x], 3);
        } else {
            for (int x = 0; x < w; ++x)
                std::memcpy(out + 4 * x, in + off[x], 4);
        }
        lastIn = in;
        lastOut = out;
    }
}

void NearestPacked(const PlaneRows& dst, const PlaneRows& src)
{
    const int w = dst.width;
    std::vector<int> xmap(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x)
        xmap[size_t(x)] = int(int64_t(x) * src.width / w);
    std::vector<uint8_t> indexes(static_cast<size_t>(w));
    int lastSy = -1;
    for (int y = 0; y < dst.height; ++y) {
        const int sy = int(int64_t(y) * src.height / dst.height);
        if (sy != lastSy) {
            const uint8_t* in = src.Row(sy);
            for (int x = 0; x < w; ++x)
                indexes[size_t(x)] = uint8_t(RowValue(in, xmap[size_t(x)], src.bitsPerPixel));
            lastSy = sy;
        }
        PackRow(dst.Row(y), indexes.data(), w, dst.bitsPerPixel);
    }
}

// ---- Block averages (shrinking) ----

// Every destination pixel is the average of its source block; only the three
// low value bytes are averaged (the top byte of 32-bit pixels becomes 0).
// Source rows are summed per byte into column sums (16 bits while a block is
// at most 257 rows high), then each block's columns are added and divided.
template <int NB, typename Sum>
void AverageRows(const PlaneRows& dst, const PlaneRows& src)
{
    constexpr int channels = NB == 1 ? 1 : 3;
    const int w = dst.width;
    const std::vector<int> xs = BlockEnds(w, src.width);
    const std::vector<int> ys = BlockEnds(dst.height, src.height);
    ByteRowReader reader(src);
    const size_t rowBytes = size_t(src.width) * NB;
    std::vector<Sum> columns(rowBytes);
    ByteRowWriter writer(dst);

    // Block widths take at most two values here (w < W); one divider for each
    // width a row needs.
    int minWidth = src.width, maxWidth = 0;
    for (int x = 0; x < w; ++x) {
        minWidth = std::min(minWidth, xs[size_t(x) + 1] - xs[size_t(x)]);
        maxWidth = std::max(maxWidth, xs[size_t(x) + 1] - xs[size_t(x)]);
    }
    std::vector<BlockDivider> dividers(size_t(maxWidth - minWidth + 1));
    std::vector<uint32_t> smallMagic(dividers.size());
    const bool uniform = minWidth == maxWidth;

    for (int y = 0; y < dst.height; ++y) {
        const int y0 = ys[size_t(y)];
        const int y1 = ys[size_t(y) + 1];
        uint8_t* out = writer.Begin(y);
        if (y1 == y0) {
            // An empty block takes the pixel at its corner.
            const uint8_t* in = reader.Row(std::min(y0, src.height - 1));
            for (int x = 0; x < w; ++x)
                std::memcpy(out + size_t(x) * NB, in + size_t(xs[size_t(x)]) * NB, NB);
            writer.End();
            continue;
        }
        if (uniform && minWidth == 2 && y1 - y0 == 2 && src.BytesPerPixel() > 0) {
            // Halving: each byte is the quarter of its 2 x 2 block, read
            // straight from the two rows.
            const uint8_t* __restrict a = src.Row(y0);
            const uint8_t* __restrict b = src.Row(y0 + 1);
            uint8_t* __restrict o = out;
            for (int x = 0; x < w; ++x, o += NB, a += 2 * NB, b += 2 * NB) {
                o[0] = uint8_t((a[0] + a[NB] + b[0] + b[NB]) >> 2);
                if constexpr (channels == 3) {
                    o[1] = uint8_t((a[1] + a[NB + 1] + b[1] + b[NB + 1]) >> 2);
                    o[2] = uint8_t((a[2] + a[NB + 2] + b[2] + b[NB + 2]) >> 2);
                }
                if constexpr (NB == 4)
                    o[3] = 0;
            }
            writer.End();
            continue;
        }
        const uint64_t rows = uint64_t(y1 - y0);
        for (size_t i = 0; i < dividers.size(); ++i)
            dividers[i] = BlockDivider(rows * uint64_t(minWidth + int(i)));
        if (maxWidth <= 2 && rows < 128 && src.BytesPerPixel() > 0) {
            // Blocks of one or two columns (shrinking by less than half):
            // from the row itself when the block is one row high.
            const uint32_t one = ((uint32_t(1) << 24) + uint32_t(rows) - 1) / uint32_t(rows);
            const uint32_t two = ((uint32_t(1) << 24) + uint32_t(2 * rows) - 1) / uint32_t(2 * rows);
            auto blocks = [&](const auto* __restrict in) {
                uint8_t* __restrict o = out;
                for (int x = 0; x < w; ++x, o += NB) {
                    const auto* p = in + size_t(xs[size_t(x)]) * NB;
                    if (xs[size_t(x) + 1] - xs[size_t(x)] == 2) {
                        for (int k = 0; k < channels; ++k)
                            o[k] = uint8_t((uint32_t(p[k]) + p[k + NB]) * two >> 24);
                    } else {
                        for (int k = 0; k < channels; ++k)
                            o[k] = uint8_t(uint32_t(p[k]) * one >> 24);
                    }
                }
            };
            if (rows == 1) {
                blocks(src.Row(y0));
            } else {
                Sum* __restrict c = columns.data();
                const uint8_t* __restrict a = src.Row(y0);
                for (size_t i = 0; i < rowBytes; ++i)
                    c[i] = a[i];
                for (int sy = y0 + 1; sy < y1; ++sy) {
                    const uint8_t* __restrict b = src.Row(sy);
                    for (size_t i = 0; i < rowBytes; ++i)
                        c[i] = Sum(c[i] + b[i]);
                }
                blocks(static_cast<const Sum*>(c));
            }
            if constexpr (NB == 4)
                for (int x = 0; x < w; ++x)
                    out[4 * x + 3] = 0;
            writer.End();
            continue;
        }
        Sum* __restrict c = columns.data();
        const uint8_t* __restrict first = reader.Row(y0);
        for (size_t i = 0; i < rowBytes; ++i)
            c[i] = first[i];
        for (int sy = y0 + 1; sy < y1; ++sy) {
            const uint8_t* __restrict in = reader.Row(sy);
            for (size_t i = 0; i < rowBytes; ++i)
                c[i] = Sum(c[i] + in[i]);
        }
        {
            // Small blocks (below 256 pixels) divide by a 32-bit multiplication.
            const bool small = rows * uint64_t(maxWidth) < 256;
            for (size_t i = 0; small && i < dividers.size(); ++i)
                smallMagic[i] = ((uint32_t(1) << 24) + uint32_t(dividers[i].count) - 1) / uint32_t(dividers[i].count);
            for (int x = 0; x < w; ++x, out += NB) {
                const int x0 = xs[size_t(x)];
                const int x1 = xs[size_t(x) + 1];
                if (small) {
                    uint32_t sum[channels] = {};
                    for (const Sum* p = c + size_t(x0) * NB; p < c + size_t(x1) * NB; p += NB)
                        for (int k = 0; k < channels; ++k)
                            sum[k] += p[k];
                    const uint32_t m = smallMagic[size_t(x1 - x0 - minWidth)];
                    for (int k = 0; k < channels; ++k)
                        out[k] = uint8_t(sum[k] * m >> 24);
                    continue;
                }
                uint64_t sum[channels] = {};
                for (const Sum* p = c + size_t(x0) * NB; p < c + size_t(x1) * NB; p += NB)
                    for (int k = 0; k < channels; ++k)
                        sum[k] += p[k];
                const BlockDivider& divide = dividers[size_t(x1 - x0 - minWidth)];
                for (int k = 0; k < channels; ++k)
                    out[k] = uint8_t(divide(sum[k]));
            }
        }
        if constexpr (NB == 4) {
            uint8_t* row = writer.Current();
            for (int x = 0; x < w; ++x)
                row[4 * x + 3] = 0;
        }
        writer.End();
    }
}

template <int NB>
void AverageRows(const PlaneRows& dst, const PlaneRows& src)
{
    // A column sum of up to 257 rows of bytes fits 16 bits.
    if ((src.height + dst.height - 1) / dst.height <= 257)
        AverageRows<NB, uint16_t>(dst, src);
    else
        AverageRows<NB, uint32_t>(dst, src);
}

// ---- Bilinear sampling (enlarging) ----

// Each destination pixel samples the middle of its block. The horizontal mix
// of a source row is made once and kept while neighbouring destination rows
// use it; the vertical mix then runs along whole rows. A column without a
// right neighbour, or with no tenths, mixes with weight 0, which gives the
// pixel itself exactly as the sampling rules do.
template <int NB>
void BilinearRows(const PlaneRows& dst, const PlaneRows& src)
{
    const int w = dst.width;
    const std::vector<int> xs = BlockEnds(w, src.width);
    const std::vector<int> ys = BlockEnds(dst.height, src.height);
    const int W = src.width;
    const int H = src.height;
    const size_t rowBytes = size_t(w) * NB;
    std::vector<uint32_t> offset(static_cast<size_t>(w));
    std::vector<uint8_t> next(static_cast<size_t>(w)), weight(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) {
        const int X = 5 * (xs[size_t(x)] + xs[size_t(x) + 1]);
        const int sx = std::min(X / 10, W - 1);
        const bool right = X / 10 < W - 1 && X % 10 >= 1;
        offset[size_t(x)] = uint32_t(sx) * NB;
        next[size_t(x)] = right ? NB : 0;
        weight[size_t(x)] = uint8_t(right ? X % 10 : 0);
    }

    ByteRowReader reader(src);
    ByteRowWriter writer(dst);
    TwoRows mixed(rowBytes);
    auto horizontal = [&](int sy, int keep) {
        return mixed.Get(sy, keep, [&](int row, uint8_t* out) {
            const uint8_t* in = reader.Row(row);
            for (int x = 0; x < w; ++x, out += NB) {
                const uint8_t* a = in + offset[size_t(x)];
                const int n = next[size_t(x)];
                const int fx = weight[size_t(x)];
                for (int k = 0; k < NB; ++k)
                    out[k] = MixTenths(a[k], a[k + n], fx);
            }
        });
    };

    for (int y = 0; y < dst.height; ++y) {
        const int Y = 5 * (ys[size_t(y)] + ys[size_t(y) + 1]);
        const int sy = Y / 10;
        const int fy = sy < H ? Y % 10 : 0;
        const int row0 = std::min(sy, H - 1), row1 = std::min(sy + 1, H - 1);
        const uint8_t* top = horizontal(row0, row1);
        uint8_t* out = writer.Begin(y);
        if (fy == 0) {
            std::memcpy(out, top, rowBytes);
        } else {
            const uint8_t* __restrict a = top;
            const uint8_t* __restrict b = horizontal(row1, row0);
            uint8_t* __restrict o = out;
            for (size_t i = 0; i < rowBytes; ++i)
                o[i] = MixTenths(a[i], b[i], fy);
        }
        writer.End();
    }
}

} // namespace

void ResamplePlane(const PlaneRows& dst, const PlaneRows& src, bool smooth)
{
    if (dst.IsEmpty() || src.IsEmpty())
        return;
    const int bytes = src.BytesPerPixel();
    if (!smooth) {
        switch (bytes) {
        case 0: NearestPacked(dst, src); break;
        case 1: NearestBytes<1>(dst, src); break;
        case 3: NearestBytes<3>(dst, src); break;
        default: NearestBytes<4>(dst, src); break;
        }
        return;
    }
    // Packed planes are resampled as one index a byte, which mixes and
    // averages exactly as the pixel values do.
    const bool shrink = dst.width < src.width;
    switch (bytes) {
    case 0:
    case 1:
        shrink ? AverageRows<1>(dst, src) : BilinearRows<1>(dst, src);
        break;
    case 3:
        shrink ? AverageRows<3>(dst, src) : BilinearRows<3>(dst, src);
        break;
    default:
        shrink ? AverageRows<4>(dst, src) : BilinearRows<4>(dst, src);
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

int PercentOfSize(int current, int hundredths)
{
    return int(std::floor(double(current) * hundredths / 10000 + 0.5));
}
