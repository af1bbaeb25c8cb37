#include "engine/resample.h"

#include "engine/colorops.h"
#include "engine/rowkernels.h"

#include <algorithm>
#include <climits>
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

// Pixel i of n along a side of `of` pixels reads pixel i * of / n.
std::vector<int> NearestPixels(int n, int of)
{
    std::vector<int> pixels(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        pixels[size_t(i)] = int(int64_t(i) * of / n);
    return pixels;
}

template <int NB>
void NearestBytes(const PlaneRows& dst, const PlaneRows& src)
{
    GatherRows(PixelGather<NB>(NearestPixels(dst.width, src.width), src.width),
               NearestPixels(dst.height, src.height), [&src](int y) { return src.Row(y); },
               [&dst](int y) { return dst.Row(y); });
}

void NearestPacked(const PlaneRows& dst, const PlaneRows& src)
{
    const int w = dst.width;
    const std::vector<int> xmap = NearestPixels(w, src.width);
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
    auto rowOf = [&reader](int y) { return reader.Row(y); };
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
            HalveRows<NB, channels>(out, src.Row(y0), src.Row(y0 + 1), size_t(w));
            writer.End();
            continue;
        }
        const uint64_t rows = uint64_t(y1 - y0);
        for (size_t i = 0; i < dividers.size(); ++i)
            dividers[i] = BlockDivider(rows * uint64_t(minWidth + int(i)));
        if (maxWidth <= 2 && rows < 128 && src.BytesPerPixel() > 0) {
            // Blocks of one or two columns (shrinking by less than half):
            // from the row itself when the block is one row high.
            if (rows == 1) {
                AverageNarrowBlocks<NB, channels>(out, src.Row(y0), xs.data(), size_t(w), 1);
            } else {
                SumRows(columns.data(), rowBytes, y0, y1, rowOf);
                AverageNarrowBlocks<NB, channels>(out, static_cast<const Sum*>(columns.data()), xs.data(),
                                                   size_t(w), uint32_t(rows));
            }
            writer.End();
            continue;
        }
        SumRows(columns.data(), rowBytes, y0, y1, rowOf);
        const Sum* c = columns.data();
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
    std::vector<int> left(static_cast<size_t>(w)), right(static_cast<size_t>(w));
    std::vector<uint8_t> tenths(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) {
        const int X = 5 * (xs[size_t(x)] + xs[size_t(x) + 1]);
        const int sx = std::min(X / 10, W - 1);
        const bool mixes = X / 10 < W - 1 && X % 10 >= 1;
        left[size_t(x)] = sx;
        right[size_t(x)] = mixes ? sx + 1 : sx;
        tenths[size_t(x)] = uint8_t(mixes ? X % 10 : 0);
    }

    ByteRowReader reader(src);
    ByteRowWriter writer(dst);
    TenthsGather<NB> between(left, right, tenths, W);
    TwoRows mixed(rowBytes);
    auto horizontal = [&](int sy, int keep) {
        return mixed.Get(sy, keep, [&](int row, uint8_t* out) { between(out, reader.Row(row)); });
    };

    for (int y = 0; y < dst.height; ++y) {
        const int Y = 5 * (ys[size_t(y)] + ys[size_t(y) + 1]);
        const int sy = Y / 10;
        const int fy = sy < H ? Y % 10 : 0;
        const int row0 = std::min(sy, H - 1), row1 = std::min(sy + 1, H - 1);
        const uint8_t* top = horizontal(row0, row1);
        uint8_t* out = writer.Begin(y);
        if (fy == 0)
            std::memcpy(out, top, rowBytes);
        else
            MixRowTenths(out, top, horizontal(row1, row0), fy, rowBytes);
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
    // Held within the int range: a size past it is refused by its limits.
    const double size = std::floor(double(current) * hundredths / 10000 + 0.5);
    return int(std::clamp(size, double(INT_MIN), double(INT_MAX)));
}
