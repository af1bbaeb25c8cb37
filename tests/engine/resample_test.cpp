/*
 * Checks the whole-plane resampler, the rectangle scaler, the quarter and half turns, the mirrors,
 * block rotation and the canvas-size helpers. Most tests run the fast call and a plain per-pixel
 * reference written here on identical inputs. Sources get deterministic pseudo-random pixels from
 * FillPattern. Outputs go to the two buffers of a PlanePair, which start as the same noise, and
 * their raw bytes are compared so that any stray or missing write shows. A few small tests fix
 * exact worked values: block averages, tenth-step bilinear mixing, centre picks, the corner
 * mapping of turns, anchor rectangles and copy rectangles.
 */
#include "engine/planetransform.h"
#include "engine/resample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

namespace {

// Sets every pixel, row by row, from a linear congruential stream started at seed, so the same
// seed always rebuilds the same plane and a failing case can be rerun.
void FillPattern(const PlaneRows& p, uint32_t seed)
{
    uint32_t v = seed;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // The lowest bits of this state cycle with short periods, so the pixel value is taken
            // from bit 8 upward.
            v = v * 1103515245u + 12345u;
            // 32-bit pixels get a top byte too, from the next step.
            uint32_t value = (v >> 8) & 0xFFFFFFu;
            if (p.bitsPerPixel == 32) {
                v = v * 1103515245u + 12345u;
                value |= v & 0xFF000000u;
            }
            p.Put(x, y, value);
        }
}

// Reads every pixel through Get in row-major order, so two planes compare by pixel value alone and
// bytes between rows are not looked at.
std::vector<uint32_t> Pixels(const PlaneRows& p)
{
    std::vector<uint32_t> out;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            out.push_back(p.Get(x, y));
    return out;
}

// Plain reading of the resampling rules, one pixel at a time.
void ReferenceSmooth(const PlaneRows& dst, const PlaneRows& src)
{
    // Destination column x stands for source columns [x0, x1) with x1 = (x+1)*W/w, and rows work
    // the same way; the products go through int64_t so wide planes do not overflow. For W = 7 and
    // w = 3 the blocks are [0,2), [2,4) and [4,7).
    const int W = src.width, H = src.height, w = dst.width, h = dst.height;
    int y0 = 0;
    for (int y = 0; y < h; ++y) {
        const int y1 = int(int64_t(y + 1) * H / h);
        int x0 = 0;
        for (int x = 0; x < w; ++x) {
            const int x1 = int(int64_t(x + 1) * W / w);
            uint32_t v;
            // The width alone picks the rule: a narrower destination averages blocks even when its
            // height grows, and any other width samples bilinearly even when its height shrinks.
            if (w < W) {
                // A growing height can leave a block with no rows: H = 3, h = 7 gives y1 = 3/7 = 0
                // for y = 0. The block's first pixel is then copied instead of dividing by zero.
                if (x1 == x0 || y1 == y0) {
                    v = src.Get(x0, y0);
                } else {
                    // Only the three low bytes are summed, so the top byte of a 32-bit pixel comes
                    // out 0 when shrinking, as SmallPlanesExact expects.
                    uint64_t s[3] = {};
                    for (int j = y0; j < y1; ++j)
                        for (int i = x0; i < x1; ++i)
                            for (int k = 0; k < 3; ++k)
                                s[k] += (src.Get(i, j) >> (8 * k)) & 0xFF;
                    // n is positive here because both spans were checked to be non-empty; each
                    // quotient truncates.
                    const uint64_t n = uint64_t(x1 - x0) * (y1 - y0);
                    v = uint32_t(s[0] / n | (s[1] / n) << 8 | (s[2] / n) << 16);
                }
            } else {
                // SampleBilinear takes positions in tenths of a pixel, and 5*(x0+x1) is ten times
                // the block's midpoint. Growing 2 columns to 4 gives positions 0, 5, 10 and 15:
                // pixel 0, halfway to pixel 1, pixel 1, and halfway past the last pixel.
                v = SampleBilinear(src, 5 * (x0 + x1), 5 * (y0 + y1));
            }
            dst.Put(x, y, v);
            // Each block starts where the previous one ended, so the blocks tile the source with
            // no gap or overlap.
            x0 = x1;
        }
        y0 = y1;
    }
}

// Picks the pixel at floor(x*W/w), the first pixel of the column's block rather than its centre,
// so 4 columns to 2 take pixels 0 and 2. The int64_t products keep 65535-wide planes from
// overflowing.
void ReferenceNearest(const PlaneRows& dst, const PlaneRows& src)
{
    for (int y = 0; y < dst.height; ++y)
        for (int x = 0; x < dst.width; ++x)
            dst.Put(x, y, src.Get(int(int64_t(x) * src.width / dst.width),
                                  int(int64_t(y) * src.height / dst.height)));
}

// Takes the weighted mean of each of the four bytes with a truncating division by wa+wb, so the
// top byte is mixed too; equal inputs are returned at once.
uint32_t ReferenceBlend(uint32_t a, uint32_t b, int wa, int wb)
{
    if (a == b)
        return a;
    uint32_t v = 0;
    for (int k = 0; k < 32; k += 8)
        v |= uint32_t((wa * int((a >> k) & 0xFF) + wb * int((b >> k) & 0xFF)) / (wa + wb)) << k;
    return v;
}

// The rectangle scaling rules read one pixel at a time.
void ReferenceScaleRect(const PlaneRows& dst, const PlaneRows& src, const CGeoRect& s, const CGeoRect& d,
                        bool smooth)
{
    // s is the source rectangle and d the destination one; if either is empty, nothing is written.
    const int sl = s.left, st = s.top, sw = s.Width(), sh = s.Height();
    const int dl = d.left, dt = d.top, dw = d.Width(), dh = d.Height();
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
        return;
    // nb is the destination's bytes per pixel, raised to at least 1; only nb == 1 selects mixing
    // whole values instead of single bytes.
    const int nb = std::max(dst.BytesPerPixel(), 1);
    // The loops cover all of d, including any part outside dst, and sample coordinates may fall
    // outside src; both cases are left to Put and Get.
    for (int y = dt; y < d.bottom; ++y) {
        for (int x = dl; x < d.right; ++x) {
            if (!smooth) {
                // Nearest picks the source pixel under the centre of the destination pixel: st +
                // sh*(2i+1)/(2dh). Scaling 4x2 to 2x1 gives columns 4*1/4 = 1 and 4*3/4 = 3, and
                // row 2*1/2 = 1.
                const int sy = st + int(int64_t(sh) * (2 * int64_t(y - dt) + 1) / (2 * int64_t(dh)));
                const int sx = sl + int(int64_t(sw) * (2 * int64_t(x - dl) + 1) / (2 * int64_t(dw)));
                dst.Put(x, y, src.Get(sx, sy));
                continue;
            }
            // The weights passed to this lambda always add up to 10, which the single-byte branch
            // relies on when it divides by 10 directly.
            auto mix = [nb](uint32_t a, uint32_t b, int wa, int wb) {
                return nb == 1 ? (uint32_t(wa) * a + uint32_t(wb) * b) / 10 : ReferenceBlend(a, b, wa, wb);
            };
            // fy is the source row under the destination row's top edge; by is its whole part and
            // ty its tenths, from 0 to 9. Scaling 2 columns to 4 gives fx = 1.5 at x = 3, so bx =
            // 1 and tx = 5, which mixes pixels 1 and 2 evenly.
            const double fy = double(y - dt) * sh / dh + st;
            const int by = int(std::floor(fy));
            const int ty = int(std::floor(10 * fy)) - 10 * by;
            // y1 and x1 end the block of source rows and columns that this destination pixel
            // covers, as in ReferenceSmooth but offset by the rectangles.
            const int y1 = st + int(int64_t(sh) * (y - dt + 1) / dh);
            const int y0 = y == dt ? st : st + int(int64_t(sh) * (y - dt) / dh);
            const double fx = double(x - dl) * sw / dw + sl;
            const int bx = int(std::floor(fx));
            const int tx = int(std::floor(10 * fx)) - 10 * bx;
            const int x1 = sl + int(int64_t(sw) * (x - dl + 1) / dw);
            const int x0 = x == dl ? sl : sl + int(int64_t(sw) * (x - dl) / dw);
            uint32_t value;
            // Growing both ways takes up to four neighbours, mixing along each row first and then
            // between the rows. A zero tenth skips its neighbour, so a pixel that lands exactly on
            // a source pixel copies it.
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
                // Here at least one axis shrinks or keeps its size, and the result is a per-byte
                // mean over the block, with all four bytes summed.
                uint64_t sum[4] = {};
                uint64_t count = 0;
                auto add = [&](uint32_t v) {
                    for (int k = 0; k < 4; ++k)
                        sum[k] += (v >> (8 * k)) & 0xFF;
                    ++count;
                };
                // When the height grows and the width does not, each block column is first mixed
                // between rows by and by+1 at ty, then the columns are averaged. The next branch
                // does the same with the axes swapped.
                if (sh < dh) {
                    for (int sx = x0; sx < x1; ++sx)
                        add(ty > 0 ? mix(src.Get(sx, by), src.Get(sx, by + 1), 10 - ty, ty) : src.Get(sx, by));
                } else if (sw < dw) {
                    for (int sy = y0; sy < y1; ++sy)
                        add(tx > 0 ? mix(src.Get(bx, sy), src.Get(bx + 1, sy), 10 - tx, tx) : src.Get(bx, sy));
                } else {
                    for (int sy = y0; sy < y1; ++sy)
                        for (int sx = x0; sx < x1; ++sx)
                            add(src.Get(sx, sy));
                }
                if (count == 0) {
                    value = src.Get(x0, y0);
                } else {
                    // One byte is kept for single-byte destinations. Four are kept when both axes
                    // shrink or keep their size, or when the destination is 32-bit. Otherwise
                    // three are kept, so growing one axis on a 24-bit destination leaves the top
                    // byte 0.
                    const int bytes = nb == 1 ? 1 : (sh >= dh && sw >= dw) || nb == 4 ? 4 : 3;
                    value = 0;
                    for (int k = 0; k < bytes; ++k)
                        value |= uint32_t(sum[k] / count) << (8 * k);
                }
            }
            dst.Put(x, y, value);
        }
    }
}

// Two planes of the same size filled with the same noise, padding included,
// so a kernel that writes a byte the rules leave alone is seen.
struct PlanePair {
    // fast receives the call under test and ref the reference; both start byte-for-byte equal.
    PlaneBuffer fast, ref;
    // Both buffers get the same top byte of each linear congruential step, so they stay equal
    // until something writes them.
    PlanePair(int w, int h, int bits, uint32_t seed)
        : fast(w, h, bits), ref(w, h, bits)
    {
        uint32_t v = seed;
        for (size_t i = 0; i < fast.data.size(); ++i) {
            v = v * 1664525u + 1013904223u;
            fast.data[i] = ref.data[i] = uint8_t(v >> 24);
        }
    }
};

// These sizes are shared by the sweeps: 1, values just below, at and just above 8, and larger odd
// widths. The depths run from 1 to 32 bits.
constexpr int kWidths[] = {1, 4, 7, 8, 9, 15, 33};
constexpr int kDepths[] = {1, 4, 8, 24, 32};

// Compares pixel values only, through Pixels, on freshly made destinations. It covers 8-, 24- and
// 32-bit planes with heights that shrink, grow and stay the same.
TEST(Resample, SmoothRowsMatchTheReferenceAtEveryDepthAndWidth)
{
    const int widths[] = {1, 4, 7, 8, 9, 15, 33};
    for (int bits : {8, 24, 32})
        for (int W : widths)
            for (int w : widths)
                for (const auto& [H, h] : {std::pair{5, 3}, std::pair{3, 7}, std::pair{4, 4}}) {
                    PlaneBuffer src(W, H, bits);
                    FillPattern(src.view, uint32_t(W * 31 + H));
                    PlaneBuffer fast(w, h, bits), ref(w, h, bits);
                    ResamplePlane(fast.view, src.view, true);
                    ReferenceSmooth(ref.view, src.view);
                    ASSERT_EQ(Pixels(fast.view), Pixels(ref.view))
                        << bits << " bits " << W << "x" << H << " to " << w << "x" << h;
                }
}

// Compares the raw bytes of noise-filled destinations, so a kernel must also leave padding alone.
// It covers both modes at every depth, 1 and 4 bits included. The height pairs include collapsing
// to one row (9 to 1) and growing from one row (1 to 5).
TEST(Resample, RowKernelsMatchTheReferenceAtEveryDepthAndWidth)
{
    for (int bits : kDepths)
        for (int W : kWidths)
            for (int w : kWidths)
                for (const auto& [H, h] : {std::pair{5, 3}, std::pair{3, 7}, std::pair{4, 4}, std::pair{9, 1},
                                           std::pair{1, 5}, std::pair{7, 7}}) {
                    PlaneBuffer src(W, H, bits);
                    FillPattern(src.view, uint32_t(W * 31 + H));
                    for (bool smooth : {false, true}) {
                        // The noise seed depends on the output size, so the padding differs from
                        // case to case.
                        PlanePair out(w, h, bits, uint32_t(w + 7 * h));
                        ResamplePlane(out.fast.view, src.view, smooth);
                        smooth ? ReferenceSmooth(out.ref.view, src.view) : ReferenceNearest(out.ref.view, src.view);
                        ASSERT_EQ(out.fast.data, out.ref.data) << bits << " bits " << W << "x" << H << " to " << w
                                                               << "x" << h << (smooth ? " smooth" : " nearest");
                    }
                }
}

// Halving and doubling exactly, the sizes the fast paths are made for, and
// blocks too large for the small-block paths.
TEST(Resample, HalvingAndDoublingMatchTheReference)
{
    // 601x3 to 2x1 averages blocks of 300x3 = 900 pixels. 700x101 to 1x1 averages one block of
    // 70700 pixels, whose byte sums reach 255*70700 = 18028500, beyond 16 bits.
    for (int bits : kDepths)
        for (const auto& [W, H, w, h] : {std::tuple{66, 31, 33, 15}, std::tuple{33, 15, 66, 30},
                                         std::tuple{64, 9, 32, 4}, std::tuple{9, 33, 18, 66},
                                         // Blocks of 256 pixels and more, and of more than 257 rows.
                                         std::tuple{601, 3, 2, 1}, std::tuple{5, 601, 2, 2}, std::tuple{700, 101, 1, 1}})
            for (bool smooth : {false, true}) {
                PlaneBuffer src(W, H, bits);
                FillPattern(src.view, uint32_t(bits + W));
                PlanePair out(w, h, bits, 5);
                ResamplePlane(out.fast.view, src.view, smooth);
                smooth ? ReferenceSmooth(out.ref.view, src.view) : ReferenceNearest(out.ref.view, src.view);
                ASSERT_EQ(out.fast.data, out.ref.data) << bits << " bits " << W << " to " << w << smooth;
            }
}

// Block sums that are exact multiples of their counts: a quotient by a
// multiplication that rounds the wrong way shows at once.
TEST(Resample, UniformPlanesKeepTheirValue)
{
    // Every byte is 255, so each block sum is 255 times its count and every averaged byte must
    // stay 255; 700x101 to 1x1 makes the count 70700.
    for (int bits : {8, 24, 32})
        for (const auto& [W, H, w, h] : {std::tuple{9, 9, 7, 1}, std::tuple{15, 5, 9, 3}, std::tuple{33, 3, 20, 2},
                                         std::tuple{8, 9, 4, 3}, std::tuple{700, 101, 1, 1}}) {
            PlaneBuffer src(W, H, bits);
            std::fill(src.data.begin(), src.data.end(), uint8_t(255));
            PlanePair out(w, h, bits, 3);
            ResamplePlane(out.fast.view, src.view, true);
            ReferenceSmooth(out.ref.view, src.view);
            ASSERT_EQ(out.fast.data, out.ref.data) << bits << " bits " << W << "x" << H << " to " << w << "x" << h;
        }
}

// Quotients by a multiplication fail first at the two ends of the remainder:
// a block sum that is an exact multiple of its count (a plane of 255) and one
// a unit short of it (the same plane with its first byte 254, inside the
// first block). Blocks of every size class: one or two columns and up to 127
// rows, a few hundred pixels, just under 65536 and above it, and the tall or
// wide blocks of scaling up one way.
TEST(ScaleRect, BlockQuotientsAtBothEndsOfTheRemainder)
{
    // Runs same-depth pairs and an 8-bit source into a 24-bit destination. Setting data[0] to 254
    // lowers byte 0 of pixel (0, 0), so the first block's sum for that byte becomes 255n - 1 and
    // its exact quotient is 254. 300x218 to 1x1 gives 65400 pixels and 700x101 to 1x1 gives 70700.
    for (const auto& [sbits, dbits] : {std::pair{8, 8}, std::pair{24, 24}, std::pair{32, 32}, std::pair{8, 24}})
        for (const auto& [W, H, w, h] : {std::tuple{9, 127, 8, 1}, std::tuple{9, 9, 7, 1}, std::tuple{601, 3, 2, 1},
                                         std::tuple{300, 218, 1, 1}, std::tuple{700, 101, 1, 1},
                                         std::tuple{5, 601, 9, 2}, std::tuple{601, 3, 2, 7}})
            for (bool oneShort : {false, true}) {
                PlaneBuffer src(W, H, sbits);
                std::fill(src.data.begin(), src.data.end(), uint8_t(255));
                if (oneShort)
                    src.data[0] = 254;
                PlanePair out(w, h, dbits, 3);
                ScaleRect(out.fast.view, src.view, {0, 0, W, H}, {0, 0, w, h}, true);
                ReferenceScaleRect(out.ref.view, src.view, {0, 0, W, H}, {0, 0, w, h}, true);
                ASSERT_EQ(out.fast.data, out.ref.data)
                    << sbits << " to " << dbits << " bits " << W << "x" << H << " to " << w << "x" << h << oneShort;
                if (sbits != dbits)
                    continue;
                // The whole-plane resampler is then held to ReferenceSmooth on the same source,
                // with the same fill.
                PlanePair whole(w, h, dbits, 3);
                ResamplePlane(whole.fast.view, src.view, true);
                ReferenceSmooth(whole.ref.view, src.view);
                ASSERT_EQ(whole.fast.data, whole.ref.data)
                    << "whole plane " << sbits << " bits " << W << "x" << H << " to " << w << "x" << h << oneShort;
            }
}

TEST(ScaleRect, RowKernelsMatchTheReference)
{
    // Source and destination rectangles: inside, touching the edges, and
    // reaching past the planes (reads clamp, writes outside are dropped).
    struct Rects { CGeoRect s, d; };
    // Destination depths are the source's own, 8 and 24, so depth conversion is covered. Empty
    // rectangles arise too: with h = 1 the second destination is {0, 1, w, 1}, and with w = 1 the
    // last one has right 0 left of left 1. In both cases the plane must stay as it was.
    for (int sbits : kDepths)
        for (int dbits : {sbits, 8, 24})
            for (int W : kWidths)
                for (int H : {1, 5, 7}) {
                    PlaneBuffer src(W, H, sbits);
                    FillPattern(src.view, uint32_t(W * 13 + H + sbits));
                    for (int w : kWidths)
                        for (int h : {1, 3, 8})
                            for (const Rects& r : {Rects{{0, 0, W, H}, {0, 0, w, h}},
                                                   Rects{{1, 1, W, H}, {0, 1, w, h - 1 > 0 ? h - 1 : 1}},
                                                   Rects{{0, 0, (W + 1) / 2, H}, {2, 0, w + 2, h}},
                                                   Rects{{-1, 0, W + 1, H + 2}, {-3, -1, w + 1, h}},
                                                   // Reading past every edge of the source.
                                                   Rects{{-2, -1, W + 2, H + 1}, {0, 0, w, h}},
                                                   Rects{{1, 1, 1 + 2 * w, 1 + 2 * h}, {0, 0, w, h}},
                                                   // Wholly left of and above the source, wholly right of it.
                                                   Rects{{-2 * W - 3, -H - 2, -W, -1}, {0, 0, w, h}},
                                                   Rects{{W + 1, 0, 2 * W + 4, H}, {0, 0, w, h}},
                                                   // Ending inside the destination.
                                                   Rects{{0, 1, W, H}, {1, 0, w - 1, h}}})
                                for (bool smooth : {false, true}) {
                                    // The destination plane stays w x h whatever the rectangles
                                    // are, so a rectangle reaching past it exercises the clipping.
                                    PlanePair out(w, h, dbits, uint32_t(w * h));
                                    ScaleRect(out.fast.view, src.view, r.s, r.d, smooth);
                                    ReferenceScaleRect(out.ref.view, src.view, r.s, r.d, smooth);
                                    ASSERT_EQ(out.fast.data, out.ref.data)
                                        << sbits << " to " << dbits << " bits " << W << "x" << H << " to " << w
                                        << "x" << h << " s " << r.s.left << "," << r.s.top << " d " << r.d.left
                                        << "," << r.d.top << (smooth ? " smooth" : " nearest");
                                }
                }
}

// The ratios the row kernels are made for (halving, doubling, three
// quarters, 130 %), and blocks too tall for the narrow-block path.
TEST(ScaleRect, WholeAndCommonRatiosMatchTheReference)
{
    // 9x300 to 8x2 gives blocks of 150 rows. The second source rectangle starts at column 1, which
    // moves every block boundary.
    for (int bits : kDepths)
        for (const auto& [W, H, w, h] : {std::tuple{66, 31, 33, 15}, std::tuple{33, 15, 66, 30},
                                         std::tuple{33, 17, 24, 13}, std::tuple{30, 9, 39, 11},
                                         std::tuple{9, 300, 8, 2}, std::tuple{601, 3, 2, 1}, std::tuple{5, 601, 9, 2}})
            for (bool smooth : {false, true}) {
                PlaneBuffer src(W, H, bits);
                FillPattern(src.view, uint32_t(bits + W));
                for (const CGeoRect& s : {CGeoRect(0, 0, W, H), CGeoRect(1, 0, W, H)}) {
                    PlanePair out(w, h, bits, 5);
                    ScaleRect(out.fast.view, src.view, s, {0, 0, w, h}, smooth);
                    ReferenceScaleRect(out.ref.view, src.view, s, {0, 0, w, h}, smooth);
                    ASSERT_EQ(out.fast.data, out.ref.data)
                        << bits << " bits " << W << "x" << H << " to " << w << "x" << h << " from " << s.left
                        << (smooth ? " smooth" : " nearest");
                }
            }
}

// Shrinking 4 pixels to 2 averages pairs per byte: (0x10+0x30)/2 = 0x20, and 0x204000 with
// 0x406000 gives 0x305000. Nearest takes pixels 0 and 2.
TEST(Resample, SmallPlanesExact)
{
    PlaneBuffer row(4, 1, 24);
    const uint32_t in[] = {0x000010, 0x000030, 0x204000, 0x406000};
    for (int x = 0; x < 4; ++x)
        row.view.Put(x, 0, in[x]);
    PlaneBuffer half(2, 1, 24);
    ResamplePlane(half.view, row.view, true);
    EXPECT_EQ(Pixels(half.view), (std::vector<uint32_t>{0x000020, 0x305000}));
    ResamplePlane(half.view, row.view, false);
    EXPECT_EQ(Pixels(half.view), (std::vector<uint32_t>{0x000010, 0x204000}));

    // Shrinking clears the top byte of 32-bit pixels; enlarging mixes it.
    PlaneBuffer argb(2, 1, 32);
    argb.view.Put(0, 0, 0xFF000064);
    argb.view.Put(1, 0, 0xFF0000C8);
    PlaneBuffer one(1, 1, 32);
    ResamplePlane(one.view, argb.view, true);
    // (0x64 + 0xC8)/2 = 0x96 in the low byte, while the 0xFF top bytes are dropped.
    EXPECT_EQ(one.view.Get(0, 0), 0x00000096u);

    PlaneBuffer grey(2, 1, 8);
    grey.view.Put(0, 0, 0);
    grey.view.Put(1, 0, 100);
    PlaneBuffer wide(4, 1, 8);
    ResamplePlane(wide.view, grey.view, true);
    // Growing 2 to 4 samples at tenths 0, 5, 10 and 15, which gives 0, 50, 100 and, past the last
    // pixel, 100 again.
    EXPECT_EQ(Pixels(wide.view), (std::vector<uint32_t>{0, 50, 100, 100}));
    ResamplePlane(wide.view, grey.view, false);
    // Nearest maps x to x*2/4, that is, to pixels 0, 0, 1 and 1.
    EXPECT_EQ(Pixels(wide.view), (std::vector<uint32_t>{0, 0, 100, 100}));
}

// Positions are in tenths of a pixel: 5 is halfway between 0 and 100, 10 lands on pixel 1, and 30
// lies past the plane yet still reads 100.
TEST(Resample, BilinearSampleInTenths)
{
    PlaneBuffer p(2, 1, 24);
    p.view.Put(0, 0, 0);
    p.view.Put(1, 0, 100);
    EXPECT_EQ(SampleBilinear(p.view, 5, 0), 50u);
    EXPECT_EQ(SampleBilinear(p.view, 10, 0), 100u);
    EXPECT_EQ(SampleBilinear(p.view, 30, 0), 100u);
}

// x * W / w passes 2^31 on the widest planes.
TEST(Resample, WidePlaneIndexesDoNotOverflow)
{
    // Pixel x holds x/256, so the values climb from 0 to 255 across the row.
    PlaneBuffer src(65535, 1, 8);
    for (int x = 0; x < 65535; ++x)
        src.view.Row(0)[x] = uint8_t(x / 256);
    PlaneBuffer dst(40000, 1, 8);
    ResamplePlane(dst.view, src.view, false);
    // For nearest, 39999*65535/40000 = 65533, and 65533/256 = 255.
    EXPECT_EQ(dst.view.Get(39999, 0), uint32_t(int64_t(39999) * 65535 / 40000 / 256));
    ResamplePlane(dst.view, src.view, true);
    // The last smooth block covers pixels 65533 and 65534, both of which hold 255.
    EXPECT_EQ(dst.view.Get(39999, 0), 255u);
}

// Smooth averages 2x2 blocks: (10+20+50+60)/4 = 35 and (30+40+70+80)/4 = 55. Nearest picks the
// centre pixels (1,1) = 60 and (3,1) = 80.
TEST(ScaleRect, ShrinkAveragesAndNearestPicksCentres)
{
    PlaneBuffer src(4, 2, 8);
    const uint32_t in[] = {10, 20, 30, 40, 50, 60, 70, 80};
    for (int i = 0; i < 8; ++i)
        src.view.Put(i % 4, i / 4, in[i]);
    PlaneBuffer dst(2, 1, 8);
    ScaleRect(dst.view, src.view, {0, 0, 4, 2}, {0, 0, 2, 1}, true);
    EXPECT_EQ(Pixels(dst.view), (std::vector<uint32_t>{35, 55}));
    ScaleRect(dst.view, src.view, {0, 0, 4, 2}, {0, 0, 2, 1}, false);
    EXPECT_EQ(Pixels(dst.view), (std::vector<uint32_t>{60, 80}));
    PlaneBuffer big(4, 1, 8);
    // Growing 2 columns to 4 puts x = 1 at 0.5 and x = 3 at 1.5, which gives (10+20)/2 = 15 and
    // (20+30)/2 = 25.
    ScaleRect(big.view, src.view, {0, 0, 2, 1}, {0, 0, 4, 1}, true);
    // The last column mixes in the plane's pixel just right of the rectangle.
    EXPECT_EQ(Pixels(big.view), (std::vector<uint32_t>{10, 15, 20, 25}));
}

// Turning a 3x2 plane gives a 2x3 one. Clockwise, the new top row is the old left column read
// upward, so the new top-left is the old bottom-left, 3.
TEST(Transform, QuarterTurnCornerMapping)
{
    // 3 x 2 plane with distinct corners: tl 1, tr 2, bl 3, br 4.
    PlaneBuffer src(3, 2, 8);
    src.view.Put(0, 0, 1);
    src.view.Put(2, 0, 2);
    src.view.Put(0, 1, 3);
    src.view.Put(2, 1, 4);
    struct Case { bool clockwise; uint32_t tl, tr, bl, br; };
    // Counter-clockwise, the new top row is the old right column read downward: 2 then 4.
    for (const Case& c : {Case{true, 3, 1, 4, 2}, Case{false, 2, 4, 1, 3}}) {
        PlaneBuffer dst(2, 3, 8);
        QuarterTurnPlane(dst.view, src.view, c.clockwise);
        EXPECT_EQ(dst.view.Get(0, 0), c.tl);
        EXPECT_EQ(dst.view.Get(1, 0), c.tr);
        EXPECT_EQ(dst.view.Get(0, 2), c.bl);
        EXPECT_EQ(dst.view.Get(1, 2), c.br);
    }
}

TEST(Transform, HalfTurnAndMirrors)
{
    for (int bits : {1, 4, 8, 24, 32}) {
        PlaneBuffer p(2, 2, bits);
        // mask is the largest value at depths up to 8 bits and 24 bits otherwise. A half turn
        // swaps the diagonal corners, and then a left-right mirror and a top-bottom mirror
        // together undo it.
        const uint32_t mask = bits <= 8 ? (1u << bits) - 1 : 0xFFFFFF;
        const uint32_t v[] = {1, 0, 0, mask};
        for (int i = 0; i < 4; ++i)
            p.view.Put(i % 2, i / 2, v[i]);
        HalfTurnPlane(p.view);
        EXPECT_EQ(Pixels(p.view), (std::vector<uint32_t>{mask, 0, 0, 1})) << bits;
        MirrorPlaneLeftRight(p.view);
        EXPECT_EQ(Pixels(p.view), (std::vector<uint32_t>{0, mask, 1, 0})) << bits;
        MirrorPlaneTopBottom(p.view);
        EXPECT_EQ(Pixels(p.view), (std::vector<uint32_t>{1, 0, 0, mask})) << bits;
    }
    // A one-column plane just reverses its rows.
    PlaneBuffer column(1, 2, 24);
    column.view.Put(0, 0, 5);
    column.view.Put(0, 1, 9);
    HalfTurnPlane(column.view);
    EXPECT_EQ(Pixels(column.view), (std::vector<uint32_t>{9, 5}));
}

// On palette planes (nearest) the in-plane rotations by quarter turns equal
// the exact turns: the 0.1 nudge absorbs the error of pi = 3.141592.
TEST(Transform, NearestRotationByQuarterTurnsEqualsExactTurns)
{
    // Angles are in tenths of a degree, with 900 matching the counter-clockwise quarter turn; an
    // odd and an even size are both tried.
    for (int n : {5, 6}) {
        PlaneBuffer src(n, n, 8);
        FillPattern(src.view, uint32_t(n));
        for (const auto& [angle, code] : {std::pair{900, kTurnCounterClockwise},
                                          std::pair{1800, kTurnHalf},
                                          std::pair{2700, kTurnClockwise}}) {
            PlaneBuffer rotated(n, n, 8);
            RotateBlockPlane(rotated.view, src.view, nullptr, {0, 0, n, n}, angle, false,
                             std::nullopt, nullptr);
            PlaneBuffer exact(n, n, 8);
            if (code == kTurnHalf) {
                // HalfTurnPlane works in place, so the source is copied first.
                PlaneBuffer::CopyFrom(exact, src.view);
                HalfTurnPlane(exact.view);
            } else {
                QuarterTurnPlane(exact.view, src.view, code == kTurnClockwise);
            }
            EXPECT_EQ(Pixels(rotated.view), Pixels(exact.view)) << n << " " << angle;
        }
    }
}

TEST(Transform, RotationKeepsUnreachedCornersAndMarksCoverage)
{
    // Turning a full 100x100 block by 45 degrees leaves the four destination corners unreached, so
    // they keep 7 while the centre takes the source's 200. cover must read 255 exactly where a
    // source pixel landed, and the returned area is the whole plane.
    PlaneBuffer plane(100, 100, 8);
    std::fill(plane.data.begin(), plane.data.end(), uint8_t(7));
    PlaneBuffer src(100, 100, 8);
    std::fill(src.data.begin(), src.data.end(), uint8_t(200));
    PlaneBuffer cover(100, 100, 8);
    const CGeoRect area = RotateBlockPlane(plane.view, src.view, nullptr, {0, 0, 100, 100}, 450,
                                           false, std::nullopt, &cover.view);
    EXPECT_EQ(area, CGeoRect(0, 0, 100, 100));
    for (auto [x, y] : {std::pair{0, 0}, {99, 0}, {0, 99}, {99, 99}})
        EXPECT_EQ(plane.view.Get(x, y), 7u);
    EXPECT_EQ(plane.view.Get(50, 50), 200u);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(cover.view.Get(x, y) == 255, plane.view.Get(x, y) == 200) << x << "," << y;
}

TEST(CanvasSize, AnchorTable)
{
    // Each case resizes a 100x50 canvas, and the expected rectangle is the new canvas in old
    // coordinates. Without a horizontal flag the right edges line up ({-20, 0, 100, 50} for width
    // 120), and without a vertical flag the bottom edges do. With the percent flags, sizes are in
    // hundredths of a percent, so 10000 keeps the size and reports no change, as does an unchanged
    // size with no flags.
    struct Case { int w, h; uint32_t flags; bool changes; CGeoRect rect; };
    const Case cases[] = {
        {120, 50, kAnchorLeft | kAnchorTop, true, {0, 0, 120, 50}},
        {120, 50, kAnchorTop, true, {-20, 0, 100, 50}},
        {120, 50, kAnchorCentre | kAnchorTop, true, {-10, 0, 110, 50}},
        {80, 50, kAnchorCentre | kAnchorMiddle, true, {10, 0, 90, 50}},
        {100, 70, kAnchorLeft, true, {0, -20, 100, 50}},
        {100, 70, kAnchorLeft | kAnchorMiddle, true, {0, -10, 100, 60}},
        {100, 30, kAnchorLeft | kAnchorTop, true, {0, 0, 100, 30}},
        {100, 50, 0, false, {}},
        {10000, 10000, kWidthPercent | kHeightPercent, false, {}},
        {5000, 20000, kWidthPercent | kHeightPercent | kAnchorLeft | kAnchorTop, true,
         {0, 0, 50, 100}},
    };
    for (const Case& c : cases) {
        CGeoRect r;
        EXPECT_EQ(CanvasSizeRect(100, 50, c.w, c.h, c.flags, r), c.changes) << c.w << "x" << c.h;
        if (c.changes) {
            EXPECT_EQ(r, c.rect) << c.w << "x" << c.h << " flags " << c.flags;
        }
    }
    // 101 at 50 % is 50.5, which comes out as 51.
    EXPECT_EQ(PercentOfSize(101, 5000), 51);
}

TEST(CanvasSize, OffsetCopyRects)
{
    // From the new canvas in old coordinates and the old size, the helper gives the overlap in the
    // old plane (s) and where it lands in the new one (d). Growing by 10 on each side shifts d by
    // 10, while cropping moves s instead.
    CGeoRect s, d;
    ASSERT_TRUE(OffsetCopyRects({-10, -10, 110, 60}, 100, 50, s, d));
    EXPECT_EQ(s, CGeoRect(0, 0, 100, 50));
    EXPECT_EQ(d, CGeoRect(10, 10, 110, 60));
    ASSERT_TRUE(OffsetCopyRects({10, 0, 90, 50}, 100, 50, s, d));
    EXPECT_EQ(s, CGeoRect(10, 0, 90, 50));
    EXPECT_EQ(d, CGeoRect(0, 0, 80, 50));
    ASSERT_TRUE(OffsetCopyRects({-20, 0, 100, 50}, 100, 50, s, d));
    EXPECT_EQ(s, CGeoRect(0, 0, 100, 50));
    EXPECT_EQ(d, CGeoRect(20, 0, 120, 50));
    // Wholly beside the old plane: nothing is copied.
    EXPECT_FALSE(OffsetCopyRects({150, 0, 200, 50}, 100, 50, s, d));
    EXPECT_FALSE(OffsetCopyRects({-80, 0, -10, 50}, 100, 50, s, d));
}

} // namespace
