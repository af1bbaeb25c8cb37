/*
 * Tests the row kernels against plain loops at 1, 3 and 4 bytes per pixel. Each output buffer
 * starts as noise with kGuard spare bytes after it. A copy of it gets only the bytes the rule
 * sets, so comparing the whole vectors catches writes past the last column as well as bytes left
 * unwritten. Some tests sweep every input a kernel can get: all byte pairs at all weights, and
 * every block sum for narrow blocks.
 */
#include "engine/rowkernels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kWidths[] = {1, 4, 7, 8, 9, 15, 33};

// Produces deterministic bytes from a linear congruential stream, taking the top byte of each
// step.
std::vector<uint8_t> Noise(size_t bytes, uint32_t seed)
{
    std::vector<uint8_t> out(bytes);
    uint32_t v = seed;
    for (uint8_t& b : out) {
        v = v * 1664525u + 1013904223u;
        b = uint8_t(v >> 24);
    }
    return out;
}

// Guard bytes after each output row: a kernel that writes past its columns
// changes them.
constexpr size_t kGuard = 8;

// Pixel maps a row of n columns may read from a row of `pixels`: nearest
// centres, a whole step, the last pixel only, and scattered pixels.
std::vector<std::vector<int>> PixelMaps(int n, int pixels, uint32_t seed)
{
    // maps[0] takes the centre of each of n equal parts, (2i+1)*pixels/(2n), so 4 columns from 7
    // pixels read 0, 2, 4 and 6. maps[1] steps by two and stops at the last pixel, and maps[3]
    // reduces the stream modulo pixels, so every index is in range.
    std::vector<std::vector<int>> maps(4, std::vector<int>(size_t(n)));
    uint32_t v = seed;
    for (int i = 0; i < n; ++i) {
        v = v * 1103515245u + 12345u;
        maps[0][size_t(i)] = int(int64_t(2 * i + 1) * pixels / (2 * n));
        maps[1][size_t(i)] = std::min(2 * i, pixels - 1);
        maps[2][size_t(i)] = pixels - 1;
        maps[3][size_t(i)] = int((v >> 8) % uint32_t(pixels));
    }
    return maps;
}

template <int NB>
void CheckGather()
{
    for (int pixels : kWidths)
        for (int n : kWidths)
            for (const std::vector<int>& map : PixelMaps(n, pixels, uint32_t(n * 7 + pixels))) {
                // The row is exactly as long as its pixels, so that the
                // sanitizer build sees a read past it.
                const std::vector<uint8_t> row = Noise(size_t(pixels) * NB, uint32_t(pixels));
                std::vector<uint8_t> fast = Noise(size_t(n) * NB + kGuard, uint32_t(n));
                std::vector<uint8_t> ref = fast;
                // The kernel is built from the map and the row length, then called with the output
                // row and the source row.
                PixelGather<NB>(map, pixels)(fast.data(), row.data());
                for (int i = 0; i < n; ++i)
                    for (int k = 0; k < NB; ++k)
                        ref[size_t(i) * NB + size_t(k)] = row[size_t(map[size_t(i)]) * NB + size_t(k)];
                ASSERT_EQ(fast, ref) << NB << " bytes, " << n << " columns from " << pixels;
            }
}

TEST(RowKernels, PixelGatherCopiesEachColumnsPixelAndNothingMore)
{
    CheckGather<1>();
    CheckGather<3>();
    CheckGather<4>();
}

// Every pair of bytes at every weight, against the rule's plain division.
TEST(RowKernels, MixRowTenthsMatchesTheDivisionForEveryByteAndWeight)
{
    // Entry i pairs a = i / 256 with b = i % 256, so the 65536 entries hold every byte pair.
    std::vector<uint8_t> a(256 * 256), b(a.size()), out(a.size()), weights(a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        a[i] = uint8_t(i >> 8);
        b[i] = uint8_t(i);
    }
    // Weights run from 0 to 10 inclusive, where 0 must give a and 10 must give b. The first call
    // takes one weight for the whole row, the second one weight per byte.
    for (int f = 0; f <= 10; ++f) {
        MixRowTenths(out.data(), a.data(), b.data(), f, a.size());
        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ(out[i], ((10 - f) * a[i] + f * b[i]) / 10) << int(a[i]) << " " << int(b[i]) << " " << f;
        std::fill(weights.begin(), weights.end(), uint8_t(f));
        // Clearing the output means the second call cannot pass by leaving the first call's result
        // in place.
        std::fill(out.begin(), out.end(), uint8_t(0));
        MixRowTenths(out.data(), a.data(), b.data(), weights.data(), a.size());
        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ(out[i], ((10 - f) * a[i] + f * b[i]) / 10) << int(a[i]) << " " << int(b[i]) << " " << f;
    }
}

template <int NB>
void CheckTenths()
{
    for (int pixels : kWidths)
        for (int n : kWidths) {
            const std::vector<std::vector<int>> maps = PixelMaps(n, pixels, uint32_t(n + pixels));
            const std::vector<int>& left = maps[0];
            std::vector<int> right(static_cast<size_t>(n));
            std::vector<uint8_t> tenths(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                // The right pixel is the left one or the next, clamped to the row, and the tenths
                // (3i) % 11 cycle through 0 to 10.
                right[size_t(i)] = std::min(left[size_t(i)] + i % 2, pixels - 1);
                tenths[size_t(i)] = uint8_t((i * 3) % 11);
            }
            const std::vector<uint8_t> row = Noise(size_t(pixels) * NB, uint32_t(pixels * 5));
            std::vector<uint8_t> fast = Noise(size_t(n) * NB + kGuard, uint32_t(n));
            std::vector<uint8_t> ref = fast;
            TenthsGather<NB>(left, right, tenths, pixels)(fast.data(), row.data());
            for (int i = 0; i < n; ++i)
                for (int k = 0; k < NB; ++k) {
                    const int f = tenths[size_t(i)];
                    const int a = row[size_t(left[size_t(i)]) * NB + size_t(k)];
                    const int b = row[size_t(right[size_t(i)]) * NB + size_t(k)];
                    ref[size_t(i) * NB + size_t(k)] = uint8_t(((10 - f) * a + f * b) / 10);
                }
            ASSERT_EQ(fast, ref) << NB << " bytes, " << n << " columns from " << pixels;
        }
}

TEST(RowKernels, TenthsGatherMixesEachColumnsPair)
{
    CheckTenths<1>();
    CheckTenths<3>();
    CheckTenths<4>();
}

template <int NB, int Channels>
void CheckHalve()
{
    // Each output pixel is the truncating mean of a 2x2 block: columns 2x and 2x+1 of rows a and
    // b. Bytes at or past Channels must come out 0, which clears the top byte for HalveRows<4, 3>.
    for (int n : kWidths) {
        const std::vector<uint8_t> a = Noise(size_t(2 * n) * NB, uint32_t(n)), b = Noise(a.size(), uint32_t(n + 1));
        std::vector<uint8_t> fast = Noise(size_t(n) * NB + kGuard, 9);
        std::vector<uint8_t> ref = fast;
        HalveRows<NB, Channels>(fast.data(), a.data(), b.data(), size_t(n));
        for (size_t x = 0; x < size_t(n); ++x)
            for (size_t k = 0; k < NB; ++k) {
                const size_t at = 2 * x * NB + k;
                ref[x * NB + k] = k < Channels ? uint8_t((a[at] + a[at + NB] + b[at] + b[at + NB]) / 4) : 0;
            }
        ASSERT_EQ(fast, ref) << NB << " bytes, " << Channels << " channels, " << n << " columns";
    }
}

TEST(RowKernels, HalveRowsAveragesTwoByTwoBlocks)
{
    CheckHalve<1, 1>();
    CheckHalve<3, 3>();
    CheckHalve<4, 3>();
    CheckHalve<4, 4>();
}

// Every block sum that blocks of one or two columns and 1 to 127 rows can
// have, against the plain quotient.
TEST(RowKernels, NarrowBlockQuotientsAreExactForEverySum)
{
    // For each row count the inputs are column sums, each at most 255*rows (32385 at 127 rows,
    // within 16 bits). ends holds the block boundaries, with block x covering sums[ends[x]] up to
    // sums[ends[x+1]]. Every total from 0 to the largest is tried for one-column and two-column
    // blocks.
    for (uint32_t rows = 1; rows < 128; ++rows) {
        const uint16_t most = uint16_t(255 * rows);
        // Blocks of one column, then of two, each with the next sum.
        std::vector<uint16_t> sums;
        std::vector<int> ends{0};
        for (uint32_t s = 0; s <= most; ++s) {
            sums.push_back(uint16_t(s));
            ends.push_back(ends.back() + 1);
        }
        for (uint32_t s = 0; s <= 2u * most; ++s) {
            // A two-column total s is split into min(s, most) plus the rest, so each column holds
            // a sum that the rows can reach.
            sums.push_back(uint16_t(std::min<uint32_t>(s, most)));
            sums.push_back(uint16_t(s - sums.back()));
            ends.push_back(ends.back() + 2);
        }
        const size_t n = ends.size() - 1;
        std::vector<uint8_t> out(n);
        AverageNarrowBlocks<1, 1>(out.data(), sums.data(), ends.data(), n, rows);
        for (size_t x = 0; x < n; ++x) {
            const int width = ends[x + 1] - ends[x];
            uint32_t sum = 0;
            for (int c = ends[x]; c < ends[x + 1]; ++c)
                sum += sums[size_t(c)];
            ASSERT_EQ(out[x], sum / (rows * uint32_t(width))) << rows << " rows, sum " << sum;
        }
    }
}

// Pixels of several bytes: each block's bytes alike, the rest cleared.
TEST(RowKernels, NarrowBlocksAverageEachChannel)
{
    // Blocks of 1, 2, 1, 2, 2 and 1 columns with one row, so the pixel bytes themselves serve as
    // the sums; the fourth byte must be 0.
    const std::vector<int> ends{0, 1, 3, 4, 6, 8, 9};
    const size_t n = ends.size() - 1;
    const std::vector<uint8_t> row = Noise(9 * 4, 17);
    std::vector<uint8_t> fast = Noise(n * 4 + kGuard, 2);
    std::vector<uint8_t> ref = fast;
    AverageNarrowBlocks<4, 3>(fast.data(), row.data(), ends.data(), n, 1);
    for (size_t x = 0; x < n; ++x)
        for (size_t k = 0; k < 4; ++k) {
            uint32_t sum = 0;
            for (int c = ends[x]; c < ends[x + 1]; ++c)
                sum += row[size_t(c) * 4 + k];
            ref[x * 4 + k] = k < 3 ? uint8_t(sum / uint32_t(ends[x + 1] - ends[x])) : 0;
        }
    EXPECT_EQ(fast, ref);
}

} // namespace
