/*
 * Tests ImageBoard's freehand strokes: StrokeBegin stamps a first point, then StrokeTo,
 * DrawPolyline, EraseTo and ErasePolyline carry on from LastPoint, each reporting the area to
 * repaint through a dirty rect and returning whether anything was drawn. Most tests call
 * BeginPainting first because the brush and several other kinds blend against the pre-stroke copy
 * held by the top undo step, and without that copy the brush draws nothing. PenCode::Make packs a
 * kind, a size and further settings into one pen value. Seeding the shared random generator before
 * a stroke makes spray and smudge results repeat.
 */
#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "engine/random.h"
#include "engine/texturemap.h"
#include "engine/undostep.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t kBlack = 0;
constexpr uint32_t kWhite = 0xFFFFFF;

int Red(const ImageBoard& board, int x, int y)
{
    // The low byte of GetPixel; on the black-on-white boards here all three bytes agree, so it
    // stands for the grey level.
    return int(board.GetPixel(x, y) & 0xFF);
}

// A white board with the undo step that holds the pre-stroke copy.
void BeginPainting(ImageBoard& board, int w = 40, int h = 40, int bits = 24)
{
    board.Create(w, h, bits);
    // The undo step saves the pixels as they are before the stroke; mask-route kinds read that
    // copy.
    board.PushUndo(4000, UndoPixels);
}

TEST(Stroke, SizeZeroPenDrawsOnePixelLines)
{
    ImageBoard board;
    BeginPainting(board);
    // Size 0 draws one-pixel lines.
    const uint32_t pen = PenCode::Make(BrushPen, 0, 80);
    CGeoRect dirty;
    ASSERT_TRUE(board.StrokeBegin({5, 5}, pen, kBlack, dirty));
    EXPECT_EQ(Red(board, 5, 5), 0);
    ASSERT_TRUE(board.StrokeTo({10, 5}, pen, kBlack, dirty));
    for (int x = 5; x <= 10; ++x)
        EXPECT_EQ(Red(board, x, 5), 0) << x;
    // Diagonal steps become pairs of 40 % pixels.
    ASSERT_TRUE(board.StrokeTo({12, 6}, pen, kBlack, dirty));
    // The step from (10, 5) to (12, 6) is diagonal; its middle column splits into two 40 % pixels,
    // 255 * 60 / 100 = 153, while the end point (12, 6) is fully black and (12, 5) untouched.
    EXPECT_EQ(Red(board, 11, 5), 153);
    EXPECT_EQ(Red(board, 11, 6), 153);
    EXPECT_EQ(Red(board, 12, 6), 0);
    EXPECT_EQ(Red(board, 12, 5), 255);
}

TEST(Stroke, HardDabWalk)
{
    ImageBoard board;
    BeginPainting(board, 20, 10);
    const uint32_t pen = PenCode::Make(BrushPen, 3);
    CGeoRect dirty;
    board.StrokeBegin({3, 5}, pen, kBlack, dirty);
    board.StrokeTo({8, 5}, pen, kBlack, dirty);
    std::vector<std::string> rows;
    for (int y = 3; y <= 7; ++y) {
        std::string row;
        for (int x = 1; x <= 10; ++x)
            row += Red(board, x, y) == 0 ? '#' : '.';
        rows.push_back(row);
    }
    // Size-3 dabs from x = 3 to x = 8 give columns 3..8 on rows 4 and 6 and columns 2..9 on row 5.
    EXPECT_EQ(rows, (std::vector<std::string>{"..........", "..######..", ".########.",
                                              "..######..", ".........."}));
    // The reported area, columns 0..11 and rows 1..8, is wider than the pixels painted.
    EXPECT_EQ(dirty, CGeoRect(0, 1, 12, 9));
}

TEST(Stroke, MaskRouteNeverDarkensACrossing)
{
    ImageBoard board;
    BeginPainting(board);
    const uint32_t brush = PenCode::Make(BrushBrush, 5, 50);
    CGeoRect dirty;
    ASSERT_TRUE(board.StrokeBegin({5, 20}, brush, kBlack, dirty));
    board.StrokeTo({35, 20}, brush, kBlack, dirty);
    board.StrokeTo({20, 5}, brush, kBlack, dirty);
    board.StrokeTo({20, 35}, brush, kBlack, dirty);
    board.StrokeTo({5, 20}, brush, kBlack, dirty);
    // The stroke crosses itself at (20, 20) and returns along the diagonal, yet every covered
    // pixel is the single 50 % value 127 over white, because the mask route composites from the
    // saved copy rather than stamping over paint already laid.
    for (auto [x, y] : {std::pair{20, 20}, {10, 20}, {20, 10}, {20, 30}, {27, 12}, {12, 27}})
        EXPECT_EQ(Red(board, x, y), 127) << x << "," << y;
    EXPECT_EQ(Red(board, 30, 30), 255);
}

TEST(Stroke, MaskRouteWithoutAPreStrokeCopyDrawsNothing)
{
    ImageBoard board;
    board.Create(20, 20, 24);
    CGeoRect dirty;
    board.StrokeBegin({10, 10}, PenCode::Make(BrushBrush, 5), kBlack, dirty);
    // No undo step was pushed, so there is no saved copy and (10, 10) stays white.
    EXPECT_EQ(Red(board, 10, 10), 255);
}

// Which strokes read the values of the copy the top step saved: what a
// stroke whose own step memory refused would take from an older step.
TEST(Stroke, WhichStrokesReadTheSavedCopy)
{
    const struct {
        const char* what;
        int bits;
        int style;
        int kind;
        bool saved;
        bool reads;
    } cases[] = {
        {"brush on 24 bits", 24, StyleDefault, BrushBrush, true, true},
        {"brush without a saved copy", 24, StyleDefault, BrushBrush, false, false},
        {"pen on 24 bits", 24, StyleDefault, BrushPen, true, false},
        {"spray on 24 bits", 24, StyleDefault, BrushSpray, true, false},
        {"smudge on 24 bits", 24, StyleDefault, BrushSmudge, true, false},
        {"brush on 8-bit grey", 8, StyleDefault | StyleContinuousTone, BrushBrush, true, true},
        {"brush on an 8-bit palette", 8, StyleDefault, BrushBrush, true, false},
        {"crayon on an 8-bit palette", 8, StyleDefault, BrushCrayon, true, false},
        {"burn on an 8-bit palette", 8, StyleDefault, BrushBurn, true, true},
        {"water colour on an 8-bit palette", 8, StyleDefault, BrushWater, true, true},
        {"burn on a 4-bit palette", 4, StyleDefault, BrushBurn, true, false},
        {"burn on 4-bit grey", 4, StyleDefault | StyleContinuousTone, BrushBurn, true, true},
        {"brush on 4-bit grey", 4, StyleDefault | StyleContinuousTone, BrushBrush, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImageBoard board;
        ASSERT_EQ(board.Create(12, 10, c.bits, kWhite, 0, c.style), 1);
        if (c.saved) {
            // PushUndo returns nonzero when it saved the copy.
            ASSERT_NE(board.PushUndo(4000, UndoPixels), 0);
        }
        EXPECT_EQ(board.StrokeBlendsWithSaved(PenCode::Make(c.kind, 4, 50)), c.reads);
    }
}

TEST(Stroke, RefusedSegments)
{
    ImageBoard board;
    BeginPainting(board, 20, 20);
    const uint32_t pen = PenCode::Make(BrushPen, 4);
    CGeoRect dirty;
    board.StrokeBegin({5, 5}, pen, kBlack, dirty);
    // A segment to the point the stroke already ends at draws nothing and returns false.
    EXPECT_FALSE(board.StrokeTo({5, 5}, pen, kBlack, dirty));
    board.StrokeTo({-30, 5}, pen, kBlack, dirty);
    // This segment starts on the board, so it is accepted and LastPoint moves off the board to
    // (-30, 5).
    EXPECT_EQ(board.LastPoint(), CGeoPoint(-30, 5));
    // Wholly outside the board grown by the radius 2: dropped, last point kept.
    EXPECT_FALSE(board.StrokeTo({-30, 15}, pen, kBlack, dirty));
    EXPECT_EQ(board.LastPoint(), CGeoPoint(-30, 5));
    // StrokeBegin can itself refuse: this smudge at (5, 5) with size 5 returns false.
    EXPECT_FALSE(board.StrokeBegin({5, 5}, PenCode::Make(BrushSmudge, 5), kBlack, dirty));
}

TEST(Stroke, SprayAndAirbrushSpacingUsesTheUncappedSize)
{
    ImageBoard board;
    BeginPainting(board, 100, 100);
    const uint32_t spray = PenCode::Make(BrushSpray, 63, 50);
    CGeoRect dirty;
    bool repeat = false;
    // The spray asks for repeated calls through the flag StrokeBegin sets.
    board.StrokeBegin({0, 50}, spray, kBlack, dirty, &repeat);
    EXPECT_TRUE(repeat);
    EXPECT_TRUE(board.StrokeTo({50, 50}, spray, kBlack, dirty));
    // The 50-pixel move stamps along the spacing and leaves LastPoint at (42, 50), not at the
    // target.
    EXPECT_EQ(board.LastPoint(), CGeoPoint(42, 50));
    // The remaining 13 pixels to (55, 50) are too short for another step: nothing is drawn and
    // LastPoint stays at 42.
    EXPECT_FALSE(board.StrokeTo({55, 50}, spray, kBlack, dirty));
    EXPECT_EQ(board.LastPoint(), CGeoPoint(42, 50));
}

TEST(Stroke, LowDepthsCompositeMaskKindsAsThePen)
{
    for (int bits : {1, 4}) {
        ImageBoard board;
        BeginPainting(board, 20, 20, bits);
        const uint32_t value = 1;
        CGeoRect dirty;
        // On 1 and 4 bits the soft brush edge is not blended: the centre and its neighbour take
        // value 1 exactly, as a pen would draw it.
        board.StrokeBegin({10, 10}, PenCode::Make(BrushBrush, 3, 60, EdgeLinear), value, dirty);
        EXPECT_EQ(board.GetPixel(10, 10), value) << bits;
        EXPECT_EQ(board.GetPixel(10, 9), value) << bits;
    }
}

TEST(Stroke, PolyPolylineLeavesEachFirstPointUnstamped)
{
    ImageBoard board;
    BeginPainting(board, 20, 20);
    const CGeoPoint points[] = {{5, 5}, {10, 5}, {5, 10}, {10, 10}};
    const int counts[] = {2, 2};
    CGeoRect dirty;
    // Two polylines of two points each: (5, 5) to (10, 5) and (5, 10) to (10, 10).
    ASSERT_TRUE(board.DrawPolyPolyline(points, counts, 2, PenCode::Make(BrushBrush, 1), kBlack, dirty));
    const ImageBoard* mask = board.StrokeMask();
    ASSERT_NE(mask, nullptr);
    // The stroke mask is 0 at each polyline's first point and 180 along the rest, so the board at
    // (5, 10) stays white while (6, 10) turns black.
    EXPECT_EQ(mask->GetPixel(5, 5), 0u);
    EXPECT_EQ(mask->GetPixel(6, 5), 180u);
    EXPECT_EQ(mask->GetPixel(10, 5), 180u);
    EXPECT_EQ(mask->GetPixel(5, 10), 0u);
    EXPECT_EQ(mask->GetPixel(6, 10), 180u);
    EXPECT_EQ(Red(board, 6, 10), 0);
    EXPECT_EQ(Red(board, 5, 10), 255);
}

TEST(Stroke, PolylineAndStrokesSurviveMissingOrStaleMasks)
{
    ImageBoard board;
    BeginPainting(board, 30, 30);
    const uint32_t brush = PenCode::Make(BrushBrush, 5);
    const CGeoPoint points[] = {{5, 5}, {20, 5}};
    CGeoRect dirty;
    // DrawPolyline works without a StrokeBegin before it.
    EXPECT_TRUE(board.DrawPolyline(points, 2, brush, kBlack, dirty));
    EXPECT_EQ(Red(board, 12, 5), 0);

    // The stroke began on a larger plane; the masks must follow the new size.
    board.StrokeBegin({5, 5}, brush, kBlack, dirty);
    // Shrinking the plane after StrokeBegin leaves masks sized for 30 by 30; a fresh undo step is
    // pushed for the 10 by 8 plane before the stroke goes on.
    ASSERT_EQ(board.ResizeBuffer(10, 8), 1);
    board.PushUndo(4000, UndoPixels);
    EXPECT_TRUE(board.StrokeTo({9, 7}, brush, kBlack, dirty));
    // The reported area stays inside the new 10 by 8 plane.
    EXPECT_LE(dirty.right, 10);
    EXPECT_LE(dirty.bottom, 8);
    ASSERT_NE(board.StrokeMask(), nullptr);
    EXPECT_EQ(board.StrokeMask()->Width(), 10);
}

TEST(Stroke, EraserPaintsTheBackground)
{
    ImageBoard board;
    board.Create(20, 20, 24, 0x00FF00);
    board.Fill(kBlack);
    board.PushUndo(4000, UndoPixels);
    CGeoRect dirty;
    board.StrokeBegin({5, 10}, PenCode::kEraser | 3, kWhite, dirty);
    // EraseTo paints the background 0x00FF00 set at Create along row 10; with size 3, row 15 stays
    // black.
    EXPECT_TRUE(board.EraseTo({15, 10}, 3, dirty));
    EXPECT_EQ(board.GetPixel(10, 10), 0x00FF00u);
    EXPECT_EQ(board.GetPixel(10, 15), kBlack);
}

TEST(Stroke, SmudgeReplaysAfterReseeding)
{
    std::vector<uint32_t> runs[2];
    for (auto& pixels : runs) {
        EngineRandom::Shared().Seed(1);
        ImageBoard board;
        BeginPainting(board, 30, 30);
        for (int y = 0; y < 30; ++y)
            board.DrawHSpan(0, 14, y, 0x0000FF, PenCode::Make(BrushPen, 1));
        CGeoRect dirty;
        const uint32_t smudge = PenCode::Make(BrushSmudge, 7, 30);
        board.StrokeBegin({10, 15}, smudge, 0, dirty);
        board.StrokeTo({20, 15}, smudge, 0, dirty);
        for (int x = 0; x < 30; ++x)
            pixels.push_back(board.GetPixel(x, 15));
    }
    // With the same seed both runs leave the same row, and (17, 15), on the white side, has taken
    // colour.
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0][17], kWhite);
}

} // namespace

namespace {

// Every kind paints across a two-colour board, and every pixel it changes
// lies inside the rectangles it hands back for repainting.
TEST(Stroke, EveryKindPaintsInsideItsDirtyRects)
{
    // Tone kinds work on colours; pastel and crayon paint through the texture map.
    struct Kind { uint32_t pen; const char* name; bool onPalette = true; };
    // onPalette false marks the burn, dodge, saturate and desaturate kinds, which are skipped on
    // the 8-bit board; the texture pen needs the texture map loaded below.
    const Kind kinds[] = {
        {PenCode::Make(BrushPen, 5), "pen"},
        {PenCode::Make(BrushMarker, 5), "marker"},
        {PenCode::Make(BrushSpray, 9, 30), "spray"},
        {PenCode::Make(BrushAirbrush, 9, 30, EdgeLinear), "airbrush"},
        {PenCode::Make(BrushBrush, 7, 20, EdgeCircular), "brush"},
        {PenCode::Make(BrushPastel, 7, 20), "pastel"},
        {PenCode::Make(BrushCrayon, 7, 20), "crayon"},
        {PenCode::Make(BrushBurn, 7, 20), "burn", false},
        {PenCode::Make(BrushDodge, 7, 20), "dodge", false},
        {PenCode::Make(BrushSaturate, 7, 20), "saturate", false},
        {PenCode::Make(BrushDesaturate, 7, 20), "desaturate", false},
        {PenCode::Make(BrushWater, 7, 20), "water"},
        {PenCode::Make(BrushBlur, 7, 0), "blur"},
        {PenCode::Make(BrushSmudge, 7, 20), "smudge"},
        {PenCode::Make(BrushBrush, 30, 0, PenCode::kTextureFlag | 2u << 8), "texture"},
        {PenCode::kEraser | 7, "eraser"},
    };
    // The texture map is global; it is loaded for the texture and crayon kinds and cleared at the
    // end so it does not carry into other tests.
    g_textureMap.Load(1);
    for (int bits : {8, 24}) {
        for (const Kind& k : kinds) {
            if (bits == 8 && !k.onPalette)
                continue;
            EngineRandom::Shared().Seed(1);
            ImageBoard board;
            // StyleContinuousTone makes the 8-bit board grey, so 60, 200 and the stroke value 10
            // are grey levels there, while the 24-bit board gets two colours.
            board.Create(60, 40, bits, 0xFFFFFF, 0, StyleDefault | StyleContinuousTone);
            for (int y = 0; y < 40; ++y) {
                board.DrawHSpan(0, 29, y, bits == 8 ? 60 : 0x806040, PenCode::Make(BrushPen, 1));
                board.DrawHSpan(30, 59, y, bits == 8 ? 200 : 0x3090C0, PenCode::Make(BrushPen, 1));
            }
            board.PushUndo(4000, UndoPixels);
            std::vector<uint32_t> before;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 60; ++x)
                    before.push_back(board.GetPixel(x, y));
            std::vector<CGeoRect> rects;
            CGeoRect dirty;
            const uint32_t value = bits == 8 ? 10 : 0x0000FF;
            // A rect is collected only from calls that report drawing; every changed pixel must
            // fall inside one of them.
            if (board.StrokeBegin({15, 20}, k.pen, value, dirty))
                rects.push_back(dirty);
            for (CGeoPoint p : {CGeoPoint(25, 18), CGeoPoint(35, 22), CGeoPoint(45, 20)})
                if (board.StrokeTo(p, k.pen, value, dirty))
                    rects.push_back(dirty);
            int changed = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 60; ++x) {
                    if (board.GetPixel(x, y) == before[size_t(y * 60 + x)])
                        continue;
                    ++changed;
                    bool covered = false;
                    for (const CGeoRect& r : rects)
                        covered = covered || (r.left <= x && x < r.right && r.top <= y && y < r.bottom);
                    ASSERT_TRUE(covered) << k.name << " " << bits << " bits at " << x << "," << y;
                }
            EXPECT_GT(changed, 0) << k.name << " " << bits << " bits";
        }
    }
    g_textureMap.Clear();
}

TEST(Stroke, ErasePolylineAndPolylineOfHardKinds)
{
    ImageBoard board;
    board.Create(30, 30, 24, 0x00FF00);
    board.Fill(kBlack);
    board.PushUndo(4000, UndoPixels);
    CGeoRect dirty;
    const CGeoPoint points[] = {{20, 5}, {20, 25}};
    board.StrokeBegin({5, 5}, PenCode::kEraser | 3, kWhite, dirty);
    // ErasePolyline carries on from LastPoint (5, 5) through (20, 5) and (20, 25), painting the
    // background along both legs and ending LastPoint at the last point.
    ASSERT_TRUE(board.ErasePolyline(points, 2, 3, dirty));
    EXPECT_EQ(board.GetPixel(12, 5), 0x00FF00u);
    EXPECT_EQ(board.GetPixel(20, 15), 0x00FF00u);
    EXPECT_EQ(board.LastPoint(), CGeoPoint(20, 25));

    const uint32_t pen = PenCode::Make(BrushPen, 1);
    board.StrokeBegin({2, 28}, pen, kWhite, dirty);
    const CGeoPoint line[] = {{8, 28}, {8, 20}};
    ASSERT_TRUE(board.DrawPolyline(line, 2, pen, kWhite, dirty));
    EXPECT_EQ(board.GetPixel(5, 28), kWhite);
    EXPECT_EQ(board.GetPixel(8, 24), kWhite);
    // The points span x 2..8 and y 20..28; grown by two that is (0, 18, 10, 30), with 30 also the
    // board's side.
    EXPECT_EQ(dirty, CGeoRect(0, 18, 10, 30));
}

} // namespace

namespace {

// Smudging a palette image mixes the entries' colours and takes the nearest
// entry: mixing the indices 0 and 2 would make the unrelated entry 1 appear.
TEST(Stroke, SmudgeOnPaletteImagesMixesColoursNotIndices)
{
    ImageBoard board;
    board.Create(40, 20, 8);
    // Entry 0 is black, 1 is blue and 2 is white; the left half is drawn with index 0 and the
    // right with index 2.
    const PaletteEntry entries[] = {PaletteEntry::FromColor(0x000000), PaletteEntry::FromColor(0x0000FF),
                                    PaletteEntry::FromColor(0xFFFFFF)};
    // SetPalette returns 1 when the three entries are taken.
    ASSERT_EQ(board.SetPalette(3, entries), 1);
    for (int y = 0; y < 20; ++y) {
        board.DrawHSpan(0, 19, y, 0, PenCode::Make(BrushPen, 1));
        board.DrawHSpan(20, 39, y, 2, PenCode::Make(BrushPen, 1));
    }
    EngineRandom::Shared().Seed(1);
    const uint32_t smudge = PenCode::Make(BrushSmudge, 9, 0);
    CGeoRect dirty;
    board.StrokeBegin({12, 10}, smudge, 0, dirty);
    board.StrokeTo({30, 10}, smudge, 0, dirty);
    int moved = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const uint32_t v = board.GetPixel(x, y);
            // No pixel may come out as the blue entry 1, which averaging the indices 0 and 2 would
            // give.
            ASSERT_NE(v, 1u) << x << "," << y;
            // Black dragged into the right half shows the smudge moved colour across the border.
            moved += x >= 20 && v == 0;
        }
    EXPECT_GT(moved, 0);
}

} // namespace
