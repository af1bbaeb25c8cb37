/*
 * Tests the pixel layer of ImageBoard together with the colour, pen code, random and texture
 * helpers it paints with. The buffer is bottom-up and packed by depth, and SetPixel, the span
 * routes and Plot blend by a transparency of 0 to 100 except where the plane or the brush kind
 * ignores it. Several tests share global state: the seeded EngineRandom::Shared generator, and
 * g_textureMap, which PastelFollowsTheTexture loads and then clears again. Later tests cover the
 * pre-stroke copy made by PushUndo, which the stroke routes blend against, and stored frame planes
 * reached by index, whose accessors give 0 or null when a record's geometry does not fit its
 * buffer.
 */
#include "engine/colorops.h"
#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "engine/random.h"
#include "engine/texturemap.h"
#include "engine/undostep.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

namespace {

// A 24-bit board of one colour.
void MakeBoard(ImageBoard& board, int width, int height, int bits, uint32_t fill)
{
    // Create fills with 0, then Fill writes fill to every pixel; on a palette plane fill is an
    // index.
    ASSERT_EQ(board.Create(width, height, bits, 0), 1);
    board.Fill(fill);
}

// Each case writes one pixel on row 0 of a 15 x 3 board and checks the byte it lands in: 1-bit
// pixels fill a byte from its top bit, 4-bit ones put even x in the high nibble so x 5 is the low
// nibble of byte 2, and an 8-bit write of 0x1C5 keeps only 0xC5.
TEST(PixelLayer, AddressingIsBottomUpAndPacked)
{
    struct Case {
        int bits;
        int x;
        uint32_t value;
        int byte;        // byte offset inside the row
        uint8_t expected;
    };
    const Case cases[] = {
        {1, 0, 1, 0, 0x80}, {1, 7, 1, 0, 0x01}, {1, 9, 1, 1, 0x40},
        {4, 0, 0xA, 0, 0xA0}, {4, 1, 0xA, 0, 0x0A}, {4, 5, 0x7, 2, 0x07},
        {8, 3, 0x1C5, 3, 0xC5},
    };
    for (const Case& c : cases) {
        ImageBoard board;
        MakeBoard(board, 15, 3, c.bits, 0);
        ASSERT_EQ(board.SetPixel(c.x, 0, c.value), 1);
        // Row 0 is the last row of the buffer.
        const uint8_t* top = board.Pixels() + 2 * board.Stride();
        EXPECT_EQ(top[c.byte], c.expected) << c.bits << " bits, x " << c.x;
        EXPECT_EQ(board.RowPointer(0), top);
        // Reads return the value cut to the depth's bits.
        EXPECT_EQ(board.GetPixel(c.x, 0), c.value & ((1u << c.bits) - 1));
    }
}

TEST(PixelLayer, DeepPixelsAreBlueGreenRedAlpha)
{
    ImageBoard board;
    MakeBoard(board, 2, 2, 32, 0);
    // Word 0x40112233 is stored as 11, 22, 33, 40: bits 16 to 23 first, the low byte third and the
    // top byte last.
    board.SetPixel(1, 1, 0x40112233);
    const uint8_t* p = board.RowPointer(1) + 4;
    EXPECT_EQ(p[0], 0x11);
    EXPECT_EQ(p[1], 0x22);
    EXPECT_EQ(p[2], 0x33);
    EXPECT_EQ(p[3], 0x40);
    EXPECT_EQ(board.GetPixel(1, 1), 0x40112233u);
    ImageBoard deep;
    MakeBoard(deep, 2, 2, 24, 0);
    // A 24-bit plane keeps three bytes, so the top byte reads back 0.
    deep.SetPixel(0, 0, 0x40112233);
    EXPECT_EQ(deep.GetPixel(0, 0), 0x112233u);
}

TEST(PixelLayer, WritersRefuseAndReadersClampOutsideThePlane)
{
    ImageBoard board;
    MakeBoard(board, 4, 3, 8, 0);
    board.SetPixel(0, 2, 9);
    EXPECT_EQ(board.SetPixel(4, 0, 1), 0);
    EXPECT_EQ(board.SetPixel(-1, 0, 1), 0);
    // (-5, 6) on a 4 x 3 board is clamped to (0, 2), which holds 9.
    EXPECT_EQ(board.GetPixel(-5, 3 + 3), 9u);
}

// One SetPixel blend: board depth, grey palette or not, the old fill, the value written with its
// transparency, and the word read back.
struct BlendCase {
    const char* what;
    int bits;
    bool grey;
    uint32_t old;
    uint32_t value;
    int transparency;
    uint32_t expected;
};

// Lets gtest print a case by its description.
void PrintTo(const BlendCase& c, std::ostream* out)
{
    *out << c.what;
}

class TransparencyTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(TransparencyTest, SetPixelArithmetic)
{
    const BlendCase c = GetParam();
    ImageBoard board;
    MakeBoard(board, 3, 1, c.bits, c.old);
    if (c.grey)
        board.SetGreyPalette();
    // Fill runs again after SetGreyPalette, so pixel 1 holds the old value before the write.
    board.Fill(c.old);
    ASSERT_EQ(board.SetPixel(1, 0, c.value, c.transparency), 1);
    EXPECT_EQ(board.GetPixel(1, 0), c.expected) << c.what;
}

// Transparency t keeps t percent of the old value: grey 100 under 200 at 50 gives 150, red 255
// over 0 at 25 gives 255 * 75 / 100 = 191 (0xBF), and a 32-bit top byte 0x40 at 50 halves to 0x20.
// Values above 100 keep the old pixel and negatives paint fully; a non-grey 8-bit plane ignores
// transparency, and 1 and 4 bits keep only their low bits.
INSTANTIATE_TEST_SUITE_P(Depths, TransparencyTest, ::testing::Values(
    BlendCase{"palette ignores transparency", 8, false, 0, 7, 50, 7},
    BlendCase{"grey blends", 8, true, 100, 200, 50, 150},
    BlendCase{"24 bits red over black", 24, false, 0, 0x0000FF, 25, 0x0000BF},
    BlendCase{"32 bits alpha kept", 32, false, 0, 0x40000000, 0, 0x40000000},
    BlendCase{"32 bits alpha blended", 32, false, 0, 0x40000000, 50, 0x20000000},
    BlendCase{"transparency above 100 keeps the old value", 24, false, 0x102030, 0xFFFFFF, 127, 0x102030},
    BlendCase{"negative transparency paints fully", 24, false, 0, 0xABCDEF, -40, 0xABCDEF},
    BlendCase{"grey transparency above 100", 8, true, 100, 200, 300, 100},
    BlendCase{"1 bit takes bit 0", 1, false, 0, 3, 50, 1},
    BlendCase{"4 bits takes the nibble", 4, false, 0, 0x1F, 50, 0xF}));

TEST(PenCode, DecodesEveryFieldAndClampsTransparency)
{
    // Size 63 sits in the low byte, hardness 17 at bit 8 and transparency 127 at bit 17; the other
    // bits are expected to read as the listed edge, texture, kind and background flags. A
    // transparency field of 127 reads as 100, as does 250 given to Make, while 40 stays 40.
    const PenCode code(0x45000000u | (127u << 17) | 0xC000u | 0x10000u | (17u << 8) | 63u);
    EXPECT_EQ(code.Size(), 63);
    EXPECT_EQ(code.Hardness(), 17);
    EXPECT_EQ(code.Edge(), EdgeCosine);
    EXPECT_TRUE(code.Textured());
    EXPECT_EQ(code.Transparency(), 100);
    EXPECT_EQ(code.Kind(), BrushBrush);
    EXPECT_TRUE(code.UsesBackground());
    EXPECT_FALSE(code.FromFill());
    EXPECT_EQ(PenCode(PenCode::Make(BrushSpray, 5, 250)).Transparency(), 100);
    EXPECT_EQ(PenCode(PenCode::Make(BrushSpray, 5, 40)).Transparency(), 40);
}

TEST(Plot, PenPaintsFullyAndBrushBlends)
{
    ImageBoard board;
    MakeBoard(board, 2, 1, 24, 0);
    // A pen at transparency 80 paints the whole colour; a brush keeps 80 percent of the black,
    // writing 255 * 20 / 100 = 51.
    board.Plot(0, 0, PenCode::Make(BrushPen, 1, 80), 0x0000FF);
    board.Plot(1, 0, PenCode::Make(BrushBrush, 1, 80), 0x0000FF);
    EXPECT_EQ(board.GetPixel(0, 0), 0x0000FFu);
    EXPECT_EQ(board.GetPixel(1, 0), 0x000033u);   // 255 * 20 / 100
    // x 2 is past the 2-wide board, so Plot returns 0.
    EXPECT_EQ(board.Plot(2, 0, PenCode::Make(BrushPen), 1), 0);
}

TEST(Plot, PastelWithoutTextureLeavesThePixel)
{
    // Cleared, the shared texture map samples 0, and a pastel plot then leaves the pixel as it
    // was.
    g_textureMap.Clear();
    ImageBoard board;
    MakeBoard(board, 1, 1, 24, 0x123456);
    board.Plot(0, 0, PenCode::Make(BrushPastel, 1, 30), 0xFFFFFF);
    EXPECT_EQ(board.GetPixel(0, 0), 0x123456u);
}

TEST(Plot, AirbrushPaintsOnlyWhenTheDrawAllowsIt)
{
    // With transparency 97, d = 97 + r10 - 5 is at most 99 only for r10 <= 7.
    EngineRandom::Shared().Seed(1);
    // The shared generator and the local one stay in step only if each airbrush Plot takes exactly
    // one Next10; the test depends on that.
    EngineRandom reference(1);
    for (int i = 0; i < 50; ++i) {
        ImageBoard board;
        MakeBoard(board, 1, 1, 24, 0);
        board.Plot(0, 0, PenCode::Make(BrushAirbrush, 1, 97), 0xFFFFFF);
        const int r10 = reference.Next10();
        EXPECT_EQ(board.GetPixel(0, 0) != 0, r10 <= 7) << "draw " << i;
    }
}

TEST(Plot, SprayIsRepeatableFromTheSeed)
{
    // Reseeding with 1 inside the lambda makes both runs draw the same numbers.
    auto paint = [] {
        EngineRandom::Shared().Seed(1);
        ImageBoard board;
        board.Create(16, 1, 24, 0);
        for (int x = 0; x < 16; ++x)
            board.Plot(x, 0, PenCode::Make(BrushSpray, 1, 50), 0xFFFFFF);
        std::vector<uint32_t> row;
        for (int x = 0; x < 16; ++x)
            row.push_back(board.GetPixel(x, 0));
        return row;
    };
    const std::vector<uint32_t> first = paint();
    EXPECT_EQ(first, paint());
    // At transparency 50 the spray must paint some, but not all, of the 16 pixels.
    EXPECT_NE(std::count(first.begin(), first.end(), 0u), 16);
    EXPECT_NE(std::count(first.begin(), first.end(), 0u), 0);
}

TEST(Spans, ClampAndRefuse)
{
    ImageBoard board;
    MakeBoard(board, 6, 2, 8, 0);
    // DrawHSpan takes x1, x2, y: x1 above x2 is refused, x1 of -3 is clamped to 0, and row 2 of a
    // 2-row board is refused.
    EXPECT_EQ(board.DrawHSpan(4, 2, 0, 9, 0), 0);
    EXPECT_EQ(board.DrawHSpan(-3, 1, 0, 9, 0), 1);
    EXPECT_EQ(board.GetPixel(0, 0), 9u);
    EXPECT_EQ(board.GetPixel(1, 0), 9u);
    EXPECT_EQ(board.GetPixel(2, 0), 0u);
    EXPECT_EQ(board.DrawHSpan(0, 5, 2, 9, 0), 0);
    // DrawVSpan takes x, y1, y2: rows -4 to 9 clamp to the board's rows 0 and 1.
    EXPECT_EQ(board.DrawVSpan(5, -4, 9, 4, 0), 1);
    EXPECT_EQ(board.GetPixel(5, 0), 4u);
    EXPECT_EQ(board.GetPixel(5, 1), 4u);
}

TEST(Spans, GreyPlaneIgnoresTransparency)
{
    ImageBoard board;
    MakeBoard(board, 4, 1, 8, 0);
    board.SetGreyPalette();
    // A brush at transparency 50 still writes the full 200 on a grey-palette plane.
    board.DrawHSpan(0, 3, 0, 200, PenCode::Make(BrushBrush, 1, 50));
    EXPECT_EQ(board.GetPixel(3, 0), 200u);
}

TEST(Spans, SprayWithFullTransparencyOnlyPaintsFillRuns)
{
    ImageBoard board;
    MakeBoard(board, 5, 1, 24, 0);
    // Without the fill flag a spray at transparency 100 paints nothing.
    board.DrawHSpan(0, 4, 0, 0xFFFFFF, PenCode::Make(BrushSpray, 1, 100));
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(board.GetPixel(x, 0), 0u);
    // With kFillFlag the same run still writes 1 percent of the colour.
    board.DrawHSpan(0, 4, 0, 0xC8C8C8, PenCode::Make(BrushSpray, 1, 100, PenCode::kFillFlag));
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(board.GetPixel(x, 0), 0x020202u);   // 200 * 1 / 100
}

TEST(Spans, DeepRunsBlendByTransparencyAlongRowsAndColumns)
{
    ImageBoard board;
    MakeBoard(board, 3, 3, 32, 0);
    // A marker at 50 over 0 halves all four bytes of 0x64C8C8C8, the top byte included, and
    // touches only column 1.
    board.DrawVSpan(1, 0, 2, 0x64C8C8C8, PenCode::Make(BrushMarker, 1, 50));
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(board.GetPixel(1, y), 0x32646464u);
        EXPECT_EQ(board.GetPixel(0, y), 0u);
    }
    // A pen ignores the transparency of 50 on 32 bits too.
    board.DrawHSpan(0, 2, 2, 0xFF, PenCode::Make(BrushPen, 1, 50));
    EXPECT_EQ(board.GetPixel(2, 2), 0xFFu);
}

TEST(PixelLayer, BlurAtACornerAveragesOnlyInsidePixels)
{
    ImageBoard board;
    MakeBoard(board, 4, 4, 24, 0);
    board.SetPixel(1, 0, 0x000030);
    board.SetPixel(0, 1, 0x000060);
    board.SetPixel(1, 1, 0x000090);
    board.SetPixel(2, 2, 0xFFFFFF);   // outside the window of strength 10
    uint32_t color = 0;
    // Strength 10: the window is (1, 0), (0, 1), (1, 1); average red 0x60.
    ASSERT_EQ(board.BlurSample(0, 0, 10, color), 1);
    EXPECT_EQ(color, 0x000020u);   // (10 * 0x60 + 20 * 0) / 30
    // Strength 20 widens the window to two pixels: eight neighbours.
    ASSERT_EQ(board.BlurSample(0, 0, 20, color), 1);
    // The average of the eight neighbours blends with the corner's own 0 at equal weights.
    EXPECT_EQ(color, BlendColors(MakeColorWord((0x30 + 0x60 + 0x90 + 0xFF) / 8, 0xFF / 8, 0xFF / 8), 0, 1, 1));
}

TEST(PixelLayer, BlurLeavesPalettePlanesAlone)
{
    ImageBoard board;
    MakeBoard(board, 3, 3, 8, 5);
    uint32_t color = 0;
    // On an 8-bit palette plane BlurSample returns 0.
    EXPECT_EQ(board.BlurSample(1, 1, 50, color), 0);
}

TEST(PixelLayer, PaletteReadsAndPicks)
{
    // Entry {30, 20, 10, 0} reads back as MakeColorWord(10, 20, 30), so an entry's first field is
    // the colour word's third byte.
    const PaletteEntry palette[2] = {{0, 0, 0, 0}, {30, 20, 10, 0}};
    ImageBoard board;
    ASSERT_EQ(board.Create(2, 1, 1, 0, 0, 16, false, 2, palette), 1);
    // SetPixelColor stores the nearest entry's index: (12, 22, 28) is closest to entry 1.
    board.SetPixelColor(1, 0, MakeColorWord(12, 22, 28));
    EXPECT_EQ(board.GetPixel(1, 0), 1u);
    EXPECT_EQ(board.GetPixelColor(1, 0), MakeColorWord(10, 20, 30));
    uint32_t color = 0;
    // PickPixel returns 1 on a palette plane; PaletteColor past the entry count gives 0.
    EXPECT_EQ(board.PickPixel(1, 0, color), 1);
    EXPECT_EQ(color, MakeColorWord(10, 20, 30));
    EXPECT_EQ(board.PaletteColor(2), 0u);
    ImageBoard deep;
    deep.Create(1, 1, 24, 0x123456);
    // On a 24-bit plane PickPixel returns -1 yet still hands back the pixel's colour.
    EXPECT_EQ(deep.PickPixel(0, 0, color), -1);
    EXPECT_EQ(color, 0x123456u);
}

// A value fits where what the writers make of it is a colour of the plane:
// an index of a palette plane's entries, any word on a grey plane or an
// alpha channel (its low byte is the level), any word on a deep plane (24
// bits keep its colour bytes, 32 its alpha too).
TEST(PixelLayer, AValueFitsWhereWhatIsWrittenIsAColourOfThePlane)
{
    enum Plane { Mono, Sixteen, Palette, Short, Grey, Alpha, True, Deep };
    const struct {
        const char* what;
        Plane plane;
        uint32_t value;
        bool fits;
    } cases[] = {
        {"the second of two entries", Mono, 1, true},
        {"past two entries", Mono, 2, false},
        {"the last of 16 entries", Sixteen, 15, true},
        {"past 16 entries", Sixteen, 16, false},
        {"the last of 256 entries", Palette, 255, true},
        {"past 256 entries", Palette, 256, false},
        {"a colour word on a palette plane", Palette, 0x333333, false},
        // An indexed picture's palette may be shorter than its depth holds.
        {"the last of three entries", Short, 2, true},
        {"past three entries", Short, 3, false},
        {"a grey level", Grey, 0x33, true},
        {"a grey word", Grey, 0x333333, true},
        {"a word with a top byte on a grey plane", Grey, 0xFF3366CC, true},
        {"a grey word on an alpha channel", Alpha, 0x3C3C3C, true},
        {"a colour word", True, 0xFFFFFF, true},
        {"a word with a top byte on 24 bits", True, 0xFF3366CC, true},
        {"a word with alpha on 32 bits", Deep, 0xFFFFFFFF, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImageBoard board;
        // Alpha is a 24-bit board that AddChannelToCurrent gives an extra channel; Short, Grey and
        // Palette are all 8 bits.
        const int bits[] = {1, 4, 8, 8, 8, 24, 24, 32};
        // Only the grey plane is created with the continuous-tone style, and it also gets
        // SetGreyPalette.
        const int style = c.plane == Grey ? StyleDefault | StyleContinuousTone : StyleDefault;
        ASSERT_EQ(board.Create(2, 2, bits[c.plane], 0, 0, style), 1);
        if (c.plane == Short) {
            PlaneRecord record;
            record.width = 2;
            record.height = 2;
            record.bitsPerPixel = 8;
            record.palette = {{0, 0, 0, 0}, {10, 40, 90, 0}, {255, 255, 255, 0}};
            record.paletteCount = 3;
            // The Short plane is rebuilt from a record whose palette has three entries, so the fit
            // stops at index 2.
            ASSERT_EQ(board.CreateFromPlane(record, false), 1);
            ASSERT_EQ(board.PaletteCount(), 3);
        }
        if (c.plane == Grey) {
            ASSERT_EQ(board.SetGreyPalette(), 1);
        }
        if (c.plane == Alpha) {
            ASSERT_EQ(board.AddChannelToCurrent(), 1);
        }
        EXPECT_EQ(board.PixelValueFits(c.value), c.fits);
        if (!c.fits)
            continue;
        // What is written reads back as an entry or a level of the plane.
        ASSERT_EQ(board.SetPixel(1, 1, c.value), 1);
        // On planes with a palette the written value must read back as an index below the entry
        // count.
        if (board.PaletteCount() > 0) {
            EXPECT_LT(board.GetPixel(1, 1), uint32_t(board.PaletteCount()));
        }
    }
}

TEST(ColorOps, Arithmetic)
{
    // BlendColors weighs the two words: (0xFF * 1 + 0 * 3) / 4 = 0x3F; two equal words with both
    // weights 0 come back unchanged.
    EXPECT_EQ(BlendColors(0x10203040, 0x10203040, 0, 0), 0x10203040u);
    EXPECT_EQ(BlendColors(0x000000FF, 0x00000000, 1, 3), 0x0000003Fu);
    // AddRGB clamps each byte: 0xFE + 10 stops at 255, 0xF0 - 20 is 0xDC and 0x10 + 30 is 0x2E,
    // and the top 0xFF does not survive.
    EXPECT_EQ(AddRGB(0xFF10F0FE, 10, -20, 30), MakeColorWord(255, 0xDC, 0x2E));
    EXPECT_EQ(ShiftRGB(0x00808080, -200), 0u);
    // ShiftRGB clamps at 0, ColorDistance adds the three byte differences (3 * 255), and
    // ContrastColor at 100 pushes 200 up to 255 and 50 down to 0 while 128 stays.
    EXPECT_EQ(ColorDistance(0x00FFFFFF, 0), 765);
    EXPECT_EQ(ContrastColor(MakeColorWord(200, 50, 128), 100), MakeColorWord(255, 0, 128));
}

TEST(ColorOps, LuminanceWeighsRedMost)
{
    // The three single-channel results add to 254, yet white gives 255.
    EXPECT_EQ(Luminance(MakeColorWord(255, 0, 0)), 150);
    EXPECT_EQ(Luminance(MakeColorWord(0, 255, 0)), 76);
    EXPECT_EQ(Luminance(MakeColorWord(0, 0, 255)), 28);
    EXPECT_EQ(Luminance(MakeColorWord(255, 255, 255)), 255);
}

TEST(EngineRandom, MatchesTheClassicSequenceSeededWithOne)
{
    EngineRandom random(1);
    // Reseeding with 1 restarts the same sequence.
    EXPECT_EQ(random.Next(), 1804289383);
    EXPECT_EQ(random.Next(), 846930886);
    EXPECT_EQ(random.Next(), 1681692777);
    random.Seed(1);
    EXPECT_EQ(random.Next(), 1804289383);
}

TEST(TextureMap, SamplesTileWithTheSignOfTheDividend)
{
    // Darkness runs from 1 for white to 100 for black; an empty map samples 0.
    EXPECT_EQ(CTextureMap::Darkness(255, 255, 255), 1);
    EXPECT_EQ(CTextureMap::Darkness(0, 0, 0), 100);
    CTextureMap empty;
    EXPECT_EQ(empty.Sample(3, 4), 0);
}

} // namespace

namespace {

TEST(Tone, BurnAndDodgeMoveTheValue)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(1, 1, 24, 0), 1);
    uint32_t color = MakeColorWord(100, 50, 50);
    // Burn at transparency 0 takes (100, 50, 50) all the way to black.
    ASSERT_EQ(board.AdjustTone(color, BrushBurn, 0), 1);
    EXPECT_EQ(color, 0u);
    color = MakeColorWord(100, 50, 50);   // V 39 -> 78
    ASSERT_EQ(board.AdjustTone(color, BrushDodge, 0), 1);
    EXPECT_EQ(ColorWordRed(color), 198);   // 78 * 255 / 100
    color = MakeColorWord(255, 255, 255);
    // White cannot get lighter, so dodge returns 0.
    EXPECT_EQ(board.AdjustTone(color, BrushDodge, 0), 0);
}

TEST(Tone, LeavesPalettePlanesAndFullTransparencyAlone)
{
    ImageBoard palette;
    ASSERT_EQ(palette.Create(1, 1, 8, 0), 1);
    ImageBoard deep;
    ASSERT_EQ(deep.Create(1, 1, 24, 0), 1);
    // Every tone kind from burn to desaturate returns 0 and leaves the word as it was, on an 8-bit
    // plane and at transparency 100 on a 24-bit one.
    for (int kind = BrushBurn; kind <= BrushDesaturate; ++kind) {
        uint32_t color = MakeColorWord(100, 50, 50);
        EXPECT_EQ(palette.AdjustTone(color, kind, 0), 0);
        EXPECT_EQ(deep.AdjustTone(color, kind, 100), 0);
        EXPECT_EQ(color, MakeColorWord(100, 50, 50));
    }
}

TEST(Tone, DesaturateMakesGreyWithATopByteOf0)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(1, 1, 32, 0), 1);
    // Desaturate clears the top 0x80 byte and sets the three colour bytes equal.
    uint32_t color = 0x80000000 | MakeColorWord(200, 100, 100);
    ASSERT_EQ(board.AdjustTone(color, BrushDesaturate, 0), 1);
    EXPECT_EQ(color >> 24, 0u);
    EXPECT_EQ(ColorWordRed(color), ColorWordGreen(color));
    EXPECT_EQ(ColorWordGreen(color), ColorWordBlue(color));
}

// The fourth byte of a 32-bit pixel is written as the pen writes it: a toned
// pixel is the colour word of its tone, as on a 24-bit plane.
TEST(Tone, ToneKindsWriteTheFourthByteAsThePenDoesOn32Bits)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(1, 1, 32, 0), 1);
    board.Fill(0x407F7F7F);
    // Over 0x407F7F7F a pen at transparency 0 writes 0x00112233 whole, top byte 0; a burn at 50
    // halves 0x7F to 0x3F and clears the top byte as well.
    board.Plot(0, 0, PenCode::Make(BrushPen, 1, 0), 0x00112233);
    EXPECT_EQ(board.GetPixel(0, 0), 0x00112233u);
    board.Fill(0x407F7F7F);
    board.Plot(0, 0, PenCode::Make(BrushBurn, 1, 50), 0);
    EXPECT_EQ(board.GetPixel(0, 0), 0x003F3F3Fu);

    ImageBoard deep;
    ASSERT_EQ(deep.Create(1, 1, 24, 0), 1);
    const uint32_t start = 0x80000000 | MakeColorWord(200, 100, 100);
    for (int kind = BrushBurn; kind <= BrushDesaturate; ++kind) {
        // The expected word is the tone of start's colour bytes worked out on the 24-bit board;
        // Plot and PlotMasked on 32 bits must both match it.
        uint32_t expected = start & 0x00FFFFFF;
        ASSERT_EQ(deep.AdjustTone(expected, kind, 30), 1) << kind;
        for (const bool masked : {false, true}) {
            board.Fill(start);
            if (masked)
                board.PlotMasked(0, 0, 0, PenCode::Make(kind, 1, 30));
            else
                board.Plot(0, 0, PenCode::Make(kind, 1, 30), 0);
            EXPECT_EQ(board.GetPixel(0, 0), expected) << kind << " masked " << masked;
        }
    }
}

TEST(Tone, PlotBurnsThroughThePenCode)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(1, 1, 24, 0), 1);
    board.Fill(MakeColorWord(100, 50, 50));
    // A burn pen code at transparency 0 takes (100, 50, 50) to 0, as AdjustTone does.
    board.Plot(0, 0, PenCode::Make(BrushBurn, 1, 0), 0);
    EXPECT_EQ(board.GetPixel(0, 0), 0u);
}

} // namespace

namespace {

TEST(TextureMap, BuiltInTexturesLoadWithTheirSizes)
{
    struct Case {
        int number;
        int texture;
        int width;
        int height;
    };
    // Numbers 1 and 2 load textures of 100 x 90 and 50 x 50; number 7 is expected to load texture
    // 1.
    for (const Case& c : {Case{1, 1, 100, 90}, Case{2, 2, 50, 50}, Case{7, 1, 100, 90}}) {
        CTextureMap map;
        map.Load(c.number);
        EXPECT_EQ(map.Texture(), c.texture);
        ASSERT_EQ(map.Width(), c.width);
        ASSERT_EQ(map.Height(), c.height);
        int low = 100;
        int high = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                low = std::min(low, map.Sample(x, y));
                high = std::max(high, map.Sample(x, y));
            }
        }
        // Samples lie in 1 to 100 and are not all equal.
        EXPECT_GE(low, 1);
        EXPECT_LE(high, 100);
        EXPECT_LT(low, high);
        // Tiling: the remainder keeps the dividend's sign, then its size.
        EXPECT_EQ(map.Sample(-3, 0), map.Sample(3, 0));
        EXPECT_EQ(map.Sample(c.width, 0), map.Sample(0, 0));
        EXPECT_EQ(map.Sample(2, c.height + 1), map.Sample(2, 1));
    }
    CTextureMap map;
    map.Load(2);
    // Loading 0 after 2 leaves an empty map of width 0 that samples 0.
    map.Load(0);
    EXPECT_EQ(map.Width(), 0);
    EXPECT_EQ(map.Sample(1, 1), 0);
}

TEST(TextureMap, PicturesHoldTheirColourCounts)
{
    for (auto [name, colours] : {std::pair{"texture1.xpm", 6}, std::pair{"texture2.xpm", 197}}) {
        // Reads the XPM files under the source tree's resources; each must load and hold the given
        // number of distinct colours.
        const QImage image(QString::fromUtf8(ORVEL_SOURCE_DIR "/resources/textures/") + name);
        ASSERT_FALSE(image.isNull()) << name;
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                seen.insert(image.pixel(x, y));
        EXPECT_EQ(seen.size(), colours) << name;
    }
}

TEST(Plot, PastelFollowsTheTexture)
{
    // Loads texture 1 into the shared map; it is cleared at the end so later tests see an empty
    // map.
    g_textureMap.Load(1);
    ImageBoard board;
    ASSERT_EQ(board.Create(8, 1, 24, 0), 1);
    for (int x = 0; x < 8; ++x)
        board.Plot(x, 0, PenCode::Make(BrushPastel, 1, 0), 0x646464);
    for (int x = 0; x < 8; ++x) {
        const int e = g_textureMap.Sample(x, 0);
        // Each pixel's darkening d comes from its sample e: e of 30 gives d 40 and red 100 * 60 /
        // 100 = 60, while e of 50 or more gives d 0 and keeps 100.
        const int d = std::clamp((50 - e) * 2, 0, 100);
        EXPECT_EQ(board.GetPixel(x, 0) & 0xFF, uint32_t(100 * (100 - d) / 100)) << x;
    }
    g_textureMap.Clear();
}

} // namespace

namespace {

TEST(PixelLayer, StoredPlaneSamplesBilinearlyLikeTheWorkingPlane)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(3, 2, 24, 0), 1);
    const uint32_t values[2][3] = {{0x000000, 0x0000C8, 0x6400FF}, {0x102030, 0xFFFFFF, 0x0A0A0A}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            board.SetPixel(x, y, values[y][x]);
    // Inserting a frame moves to frame 1, so the first frame's pixels now live in a stored plane
    // found by PlaneIndex(0, 0).
    ASSERT_EQ(board.InsertFrame(false, -1, 1, true), 1);
    ASSERT_EQ(board.CurrentFrame(), 1);
    const int plane = board.PlaneIndex(0, 0);
    // (5, 0) falls halfway between pixels 0 and 1; the negative and far points test the edges.
    const std::pair<int, int> points[] = {{0, 0}, {5, 0}, {15, 7}, {25, 15}, {-4, 3}, {40, 40}};
    std::vector<uint32_t> stored;
    for (auto [x, y] : points)
        stored.push_back(board.SamplePlaneBilinear(plane, x, y));
    // Halfway between 0 and 200 of the red byte.
    EXPECT_EQ(stored[1], 0x000064u);
    // Back on frame 0, the same points sampled from the working plane must match the stored ones.
    board.GotoFrame(0, 0);
    for (size_t i = 0; i < std::size(points); ++i)
        EXPECT_EQ(stored[i], SampleBilinear(board, points[i].first, points[i].second)) << i;
    // An index with no plane samples 0.
    EXPECT_EQ(board.SamplePlaneBilinear(9, 0, 0), 0u);
}

} // namespace

namespace {

// A 3 x 1 24-bit board whose pre-stroke copy holds red 100, grey-blue 0x3C and
// red 0x90 while the plane itself has since been painted black.
void MakeStrokeBoard(ImageBoard& board)
{
    ASSERT_EQ(board.Create(3, 1, 24, 0), 1);
    board.SetPixel(0, 0, MakeColorWord(100, 0, 0));
    board.SetPixel(1, 0, MakeColorWord(0, 0x3C, 0x3C));
    board.SetPixel(2, 0, MakeColorWord(0x90, 0, 0));
    // PushUndo with UndoPixels keeps a copy of the plane before the stroke; the Fill after it
    // paints only the plane.
    ASSERT_EQ(board.PushUndo(UndoIdDrawBrush, UndoPixels), 1);
    board.Fill(0);
}

TEST(PixelLayer, PreStrokeRoutesBlendWithTheCopyNotThePlane)
{
    struct Case {
        const char* what;
        std::function<void(ImageBoard&)> paint;
        uint32_t expected;   // pixel (0, 0) afterwards
    };
    // The plane is 0 everywhere, so 150 from 200 at 50 shows the blend used the copy's 100; dodge
    // from 100 gives 198, as in the Tone tests.
    const Case cases[] = {
        {"blend 50 over the copy", [](ImageBoard& b) { b.BlendWithOriginal(0, 0, MakeColorWord(200, 0, 0), 50); },
         MakeColorWord(150, 0, 0)},
        {"brush through the mask route",
         [](ImageBoard& b) { b.PlotMasked(0, 0, MakeColorWord(200, 0, 0), PenCode::Make(BrushBrush, 1, 50)); },
         MakeColorWord(150, 0, 0)},
        {"dodge starts from the copy",
         [](ImageBoard& b) { b.PlotMasked(0, 0, 0, PenCode::Make(BrushDodge, 1, 0)); }, MakeColorWord(198, 0, 0)},
        {"water at level 25 averages with the copy",
         [](ImageBoard& b) { b.PlotWater(0, 0, MakeColorWord(200, 0, 0), PenCode::Make(BrushWater, 1, 0), 25); },
         MakeColorWord(150, 0, 0)},
        {"water at level 0 darkens first",
         [](ImageBoard& b) { b.PlotWater(0, 0, MakeColorWord(200, 0, 0), PenCode::Make(BrushWater, 1, 0), 0); },
         MakeColorWord(125, 0, 0)},
        {"blur reads its window from the copy",
         [](ImageBoard& b) { b.Plot(0, 0, PenCode::Make(BrushBlur, 1, 90), 0); },
         // Strength 10: the neighbour (1, 0) only; (10 * avg + 20 * here) / 30.
         BlendColors(MakeColorWord(0, 0x3C, 0x3C), MakeColorWord(100, 0, 0), 10, 20)},
    };
    // Each route must also leave the copy itself untouched.
    for (const Case& c : cases) {
        ImageBoard board;
        MakeStrokeBoard(board);
        c.paint(board);
        EXPECT_EQ(board.GetPixel(0, 0), c.expected) << c.what;
        EXPECT_EQ(board.GetOriginalPixel(0, 0), MakeColorWord(100, 0, 0)) << c.what;
    }
}

TEST(PixelLayer, BlendWithOriginalNeedsAPreStrokeCopy)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(2, 1, 24, 0), 1);
    // With no copy the blend refuses and the pixel stays 0.
    EXPECT_EQ(board.BlendWithOriginal(0, 0, 0xFFFFFF, 50), 0);
    EXPECT_EQ(board.GetPixel(0, 0), 0u);
    // Without a copy the original pixel is the plane's own.
    board.SetPixel(1, 0, 0x123456);
    EXPECT_EQ(board.GetOriginalPixel(1, 0), 0x123456u);
    ASSERT_EQ(board.PushUndo(UndoIdDrawBrush, UndoPixels), 1);
    // Once the copy exists, x 2 on a 2-wide board is still refused.
    EXPECT_EQ(board.BlendWithOriginal(2, 0, 0xFFFFFF, 50), 0);
}

} // namespace

namespace {

TEST(PixelLayer, StoredPlanesWhoseGeometryDoesNotFitTheirBufferAreNotTouched)
{
    // Each case spoils one field of the stored plane's record through MutablePlane: a depth of 16,
    // a stride of 4 bytes under the 9 that three 24-bit pixels need, 40 rows past what the buffer
    // holds, or no pixels. Every plane accessor must then give 0 or null instead of reading the
    // buffer.
    const struct {
        const char* what;
        std::function<void(PlaneRecord&)> spoil;
    } cases[] = {
        {"unknown depth", [](PlaneRecord& r) { r.bitsPerPixel = 16; }},
        {"stride below the width", [](PlaneRecord& r) { r.stride = 4; }},
        {"more rows than the buffer", [](PlaneRecord& r) { r.height = 40; }},
        {"no pixels", [](PlaneRecord& r) { r.pixels.clear(); }},
    };
    for (const auto& c : cases) {
        ImageBoard board;
        ASSERT_EQ(board.Create(3, 2, 24, 0x0A0B0C), 1);
        ASSERT_EQ(board.InsertFrame(false, -1, 1, true), 1);
        const int plane = board.PlaneIndex(0, 0);
        // Before spoiling, the stored plane holds the board's fill.
        ASSERT_EQ(board.GetPlanePixel(plane, 2, 1), 0x0A0B0Cu) << c.what;
        c.spoil(*board.MutablePlane(plane));
        EXPECT_EQ(board.GetPlanePixel(plane, 2, 1), 0u) << c.what;
        EXPECT_EQ(board.SetPlanePixel(plane, 2, 1, 0xFFFFFF), 0) << c.what;
        EXPECT_EQ(board.PlanePixelPointer(plane, 2, 1), nullptr) << c.what;
        EXPECT_EQ(board.SamplePlaneBilinear(plane, 5, 5), 0u) << c.what;
    }
}

} // namespace
