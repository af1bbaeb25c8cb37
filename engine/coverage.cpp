/*
 * Builds 8-bit coverage masks from a picture's low byte, optionally feathered near uncovered
 * pixels and with single-pixel steps softened, and box-blurs masks. BuildCoverageMask writes into
 * a plane the caller owns. MakeMask creates a grey-palette board: it is filled with 255 when there
 * is no picture, otherwise built at the picture's size and scaled when the sizes differ. The
 * ImageBoard overloads act only when the planes are 8 bits.
 */
#include "engine/coverage.h"

#include "engine/imageboard.h"
#include "engine/resample.h"

#include <algorithm>
#include <cstring>
#include <vector>

void BuildCoverageMask(const PlaneRows& mask, const QImage& image, uint32_t flags)
{
    if (mask.IsEmpty() || image.isNull())
        return;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Only the overlap of mask and picture is written; any mask pixels outside it keep their
    // values.
    const int W = std::min(mask.width, rgb.width());
    const int H = std::min(mask.height, rgb.height());
    const int F = int(flags & kMaskFeatherBits);
    auto value = [&rgb](int x, int y) {
        // The low byte only: opaque black carries 0xFF in the top byte.
        return int(reinterpret_cast<const QRgb*>(rgb.constScanLine(y))[x] & 0xFF);
    };

    // Chessboard distance to the nearest uncovered pixel, the border counting
    // as uncovered, capped at F + 1: two passes give it exactly.
    std::vector<uint8_t> dist;
    if (F >= 1) {
        const int cap = F + 1;
        dist.assign(size_t(W) * H, 0);
        auto at = [&dist, W](int x, int y) -> uint8_t& { return dist[size_t(y) * W + x]; };
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                if (value(x, y) == 0)
                    continue;
                // The border counts as uncovered one step outside, so a covered pixel at x = 0
                // starts at 1 and one at x = W - 1 also gets 1.
                int g = std::min({x + 1, y + 1, W - x, H - y, cap});
                if (x > 0) g = std::min(g, at(x - 1, y) + 1);
                if (y > 0) {
                    g = std::min(g, at(x, y - 1) + 1);
                    if (x > 0) g = std::min(g, at(x - 1, y - 1) + 1);
                    if (x < W - 1) g = std::min(g, at(x + 1, y - 1) + 1);
                }
                at(x, y) = uint8_t(g);
            }
        // The backward pass carries distances from the right and below, the neighbours the forward
        // pass could not see.
        for (int y = H - 1; y >= 0; --y)
            for (int x = W - 1; x >= 0; --x) {
                int g = at(x, y);
                if (g == 0)
                    continue;
                if (x < W - 1) g = std::min(g, at(x + 1, y) + 1);
                if (y < H - 1) {
                    g = std::min(g, at(x, y + 1) + 1);
                    if (x > 0) g = std::min(g, at(x - 1, y + 1) + 1);
                    if (x < W - 1) g = std::min(g, at(x + 1, y + 1) + 1);
                }
                at(x, y) = uint8_t(g);
            }
    }

    for (int y = 0; y < H; ++y) {
        uint8_t* out = mask.Row(y);
        for (int x = 0; x < W; ++x) {
            const int v = value(x, y);
            int c = v;
            // With F = 3, a 255 pixel at distance 1 becomes 255 / 4 = 63, at 2 it becomes 127, at
            // 3 it becomes 191, and at the cap of 4 it keeps 255.
            if (v > 0 && F >= 1) {
                const int g = dist[size_t(y) * W + x];
                if (g <= F)
                    c = int(unsigned(g * v) / unsigned(F + 1));
            }
            out[x] = uint8_t(c);
        }
    }
    if (flags & kMaskSmoothEdges)
        SmoothMaskEdges(mask);
}

void SmoothMaskEdges(const PlaneRows& mask)
{
    if (mask.IsEmpty())
        return;
    // The tests read this snapshot, so a pixel halved earlier in the pass does not change the
    // decision for its neighbours. The outermost rows and columns are never touched.
    PlaneBuffer before;
    PlaneBuffer::CopyFrom(before, mask);
    const PlaneRows& b = before.view;
    for (int y = 1; y < mask.height - 1; ++y) {
        const uint8_t* above = b.Row(y - 1);
        const uint8_t* row = b.Row(y);
        const uint8_t* below = b.Row(y + 1);
        uint8_t* out = mask.Row(y);
        for (int x = 1; x < mask.width - 1; ++x) {
            const int v = row[x];
            if (v == 0 || (row[x - 1] && row[x + 1]))
                continue;
            // The uncovered horizontal neighbour, taking the left one when both are uncovered.
            const int side = row[x - 1] == 0 ? x - 1 : x + 1;
            // A covered pixel is halved when the row below or the row above is uncovered both
            // under it and under that side, the shape of a stair step.
            if ((below[x] == 0 && below[side] == 0) || (above[x] == 0 && above[side] == 0))
                out[x] = uint8_t(v >> 1);
        }
    }
}

void BlurMask(const PlaneRows& target, const PlaneRows& source, int r)
{
    if (target.IsEmpty() || source.IsEmpty() || r < 0)
        return;
    PlaneBuffer copy;
    const PlaneRows* src = &source;
    // Reading from a copy means writing target cannot change values still to be read if both views
    // share rows.
    if (target.bits == source.bits) {
        PlaneBuffer::CopyFrom(copy, source);
        src = &copy.view;
    }
    const int W = std::min(target.width, src->width);
    const int H = std::min(target.height, src->height);
    // The window is b = r + 1 wide, from x - r/2 to x - r/2 + r. For example, r = 3 spans x - 1 to
    // x + 2. Pixels outside the plane add nothing but still count in the area, so the edges
    // darken.
    const int b = r + 1;
    const int before = r / 2;
    const uint64_t area = uint64_t(b) * uint64_t(b);
    // Column sums over the window's rows, slid down one row at a time.
    std::vector<uint64_t> columns(size_t(W), 0);
    auto addRow = [&](int y, int sign) {
        if (y < 0 || y >= H)
            return;
        const uint8_t* row = src->Row(y);
        for (int x = 0; x < W; ++x)
            columns[size_t(x)] += uint64_t(int64_t(sign) * row[x]);
    };
    for (int y = -before; y < -before + b; ++y)
        addRow(y, 1);
    for (int y = 0; y < H; ++y) {
        if (y > 0) {
            addRow(y - before - 1, -1);
            addRow(y - before + b - 1, 1);
        }
        const uint8_t* in = src->Row(y);
        uint8_t* out = target.Row(y);
        uint64_t sum = 0;
        for (int x = -before; x < -before + b; ++x)
            if (x >= 0 && x < W)
                sum += columns[size_t(x)];
        for (int x = 0; x < W; ++x) {
            if (x > 0) {
                const int leaving = x - before - 1;
                const int entering = x - before + b - 1;
                if (leaving >= 0 && leaving < W)
                    sum -= columns[size_t(leaving)];
                if (entering >= 0 && entering < W)
                    sum += columns[size_t(entering)];
            }
            // Uncovered pixels stay 0, so the blur never spreads coverage outward.
            if (in[x] != 0)
                out[x] = uint8_t(sum / area);
        }
    }
}

void MakeMask(ImageBoard& target, int width, int height, const QImage* picture, uint32_t flags)
{
    if (width < 1 || height < 1 || !target.Create(width, height, 8, 0))
        return;
    target.SetGreyPalette();
    if (!picture || picture->isNull()) {
        target.Fill(255);
        return;
    }
    target.Fill(0);
    // Only the feather bits are passed on, so smoothing runs once and after any scaling.
    const uint32_t featherOnly = flags & kMaskFeatherBits;
    if (picture->width() == width && picture->height() == height) {
        BuildCoverageMask(target.WorkingView(), *picture, featherOnly);
    } else {
        // Another size is scaled, never cut.
        ImageBoard scratch;
        if (!scratch.Create(picture->width(), picture->height(), 8, 0, 0,
                            StyleDefault | StyleContinuousTone))
            return;
        scratch.SetGreyPalette();
        scratch.Fill(0);
        BuildCoverageMask(scratch.WorkingView(), *picture, featherOnly);
        ScaleRect(target.WorkingView(), scratch.WorkingView(), {0, 0, picture->width(), picture->height()},
                  {0, 0, width, height}, true);
    }
    if (flags & kMaskSmoothEdges)
        SmoothMaskEdges(target.WorkingView());
}

void SmoothMaskEdges(ImageBoard& mask)
{
    // Masks of any other depth are left unchanged.
    if (mask.BitsPerPixel() == 8)
        SmoothMaskEdges(mask.WorkingView());
}

void BlurMask(ImageBoard& target, const ImageBoard& source, int r)
{
    if (target.BitsPerPixel() == 8 && source.BitsPerPixel() == 8)
        BlurMask(target.WorkingView(), source.WorkingView(), r);
}
