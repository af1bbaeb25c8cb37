/*
 * Checks the coverage grid a BrushTip builds from a packed pen word: hard shapes at small sizes,
 * the cell values of three soft edge profiles, the hardness at which soft profiles turn into the
 * hard disc, the size cap of 60, texture tips and the key-based cache. TipCells builds a tip and
 * copies its Size() x Size() cells into nested vectors, so a whole grid compares with one
 * EXPECT_EQ. Pen packs size, hardness and profile the way these tests expect the tip to decode
 * them.
 */
#include "engine/brushtip.h"
#include "engine/pencode.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Cells = std::vector<std::vector<int>>;

Cells TipCells(uint32_t pen)
{
    BrushTip tip;
    tip.Build(pen);
    Cells out(size_t(tip.Size()), std::vector<int>(size_t(tip.Size())));
    for (int i = 0; i < tip.Size(); ++i)
        for (int j = 0; j < tip.Size(); ++j)
            out[size_t(i)][size_t(j)] = tip.Cell(i, j);
    return out;
}

// Size goes in the low byte and hardness from bit 8 up, while the profile is ORed in unshifted, so
// it must already sit in bits clear of both; for example Pen(5, 0, EdgeLinear) is 5 | EdgeLinear.
uint32_t Pen(int size, int hardness, uint32_t profile)
{
    return uint32_t(size) | uint32_t(hardness) << 8 | profile;
}

TEST(BrushTip, HardShapes)
{
    const int X = BrushTip::kFull;
    struct Case { int size; Cells cells; };
    // Size 0 gives the same single full cell as size 1. Every hard cell is either 0 or kFull,
    // never a partial value.
    const Case cases[] = {
        {0, {{X}}},
        {1, {{X}}},
        {2, {{X, X}, {X, X}}},
        {3, {{0, X, 0}, {X, X, X}, {0, X, 0}}},
        {4, {{0, X, X, 0}, {X, X, X, X}, {X, X, X, X}, {0, X, X, 0}}},
        {5, {{0, 0, X, 0, 0}, {0, X, X, X, 0}, {X, X, X, X, X}, {0, X, X, X, 0}, {0, 0, X, 0, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TipCells(Pen(c.size, 0, EdgeHard)), c.cells) << "size " << c.size;
}

TEST(BrushTip, SoftProfiles)
{
    struct Case { uint32_t profile; int rim, diagonal, near; };
    // Size 5, hardness 0: distances 2, sqrt 2 and 1 from the centre.
    const Case cases[] = {{EdgeLinear, 60, 95, 120},
                          {EdgeCircular, 134, 158, 169},
                          {EdgeCosine, 45, 98, 135}};
    // The grid is symmetric: axis cells at distance 2 hold the rim value, the four diagonals at
    // sqrt 2 hold the diagonal value, the axis neighbours at 1 hold near, the centre is 180 for
    // every profile and the corners beyond the radius stay 0.
    for (const Case& c : cases) {
        const int r = c.rim, g = c.diagonal, n = c.near;
        const Cells expected = {{0, 0, r, 0, 0},
                                {0, g, n, g, 0},
                                {r, n, 180, n, r},
                                {0, g, n, g, 0},
                                {0, 0, r, 0, 0}};
        EXPECT_EQ(TipCells(Pen(5, 0, c.profile)), expected) << c.profile;
    }
    // An even soft tip never reaches full coverage: its centre lies between cells.
    EXPECT_EQ(TipCells(Pen(6, 0, EdgeLinear))[2], (std::vector<int>{65, 108, 148, 148, 108, 65}));
}

// Hardness is tried at 50 and 63 against the hard disc of the same size, with 49 as the value just
// below that still gives a different grid.
TEST(BrushTip, HardnessOfFiftyOrMoreIsAHardDisc)
{
    const Cells hard = TipCells(Pen(9, 0, EdgeHard));
    for (uint32_t profile : {EdgeLinear, EdgeCircular, EdgeCosine})
        for (int hardness : {50, 63})
            EXPECT_EQ(TipCells(Pen(9, hardness, profile)), hard);
    EXPECT_NE(TipCells(Pen(9, 49, EdgeLinear)), hard);
}

// Sizes 61 to 63 all clamp to a 60-cell tip, whose radius is half of it, 30.
TEST(BrushTip, SizesAboveSixtyAreCapped)
{
    for (int size : {61, 62, 63}) {
        BrushTip tip;
        tip.Build(Pen(size, 0, EdgeHard));
        EXPECT_EQ(tip.Size(), 60);
        EXPECT_EQ(tip.Radius(), 30);
    }
}

// With the texture flag set, hardness picks the texture: 0, 25 and 63 give the same grid, and 1
// gives another.
TEST(BrushTip, TexturesAndTheirIndexRange)
{
    const Cells first = TipCells(Pen(30, 0, PenCode::kTextureFlag));
    EXPECT_EQ(TipCells(Pen(30, 25, PenCode::kTextureFlag)), first);
    EXPECT_EQ(TipCells(Pen(30, 63, PenCode::kTextureFlag)), first);
    EXPECT_NE(TipCells(Pen(30, 1, PenCode::kTextureFlag)), first);

    // At full size the texture is taken as stored: byte g gives (255 - g) * 180 / 255.
    const Cells full = TipCells(Pen(60, 3, PenCode::kTextureFlag));
    // TipTexture(3) is read as 60 x 60 bytes, row after row; darker bytes give more coverage, so
    // byte 0 maps to 180 and byte 255 maps to 0.
    const uint8_t* bytes = TipTexture(3);
    for (int i = 0; i < 60; ++i)
        for (int j = 0; j < 60; ++j)
            ASSERT_EQ(full[size_t(i)][size_t(j)], (255 - bytes[i * 60 + j]) * 180 / 255);
}

// Refresh rebuilds only when the masked key changes, and Key() starts as kNoKey. The second
// Refresh adds bits outside kKeyMask, so the stored key is still the first pen masked.
TEST(BrushTip, CacheRebuildsOnlyForANewKey)
{
    BrushTip tip;
    EXPECT_EQ(tip.Key(), BrushTip::kNoKey);
    tip.Refresh(Pen(7, 0, EdgeHard) | 0x05000000);
    EXPECT_EQ(tip.Size(), 7);
    // Transparency and the background flag are not part of the key.
    tip.Refresh(Pen(7, 0, EdgeHard) | 0x05000000 | 50u << 17 | 0x40000000);
    EXPECT_EQ(tip.Key(), (Pen(7, 0, EdgeHard) | 0x05000000) & BrushTip::kKeyMask);
    tip.Refresh(Pen(9, 0, EdgeHard));
    EXPECT_EQ(tip.Size(), 9);
}

} // namespace
