/*
 * Exercises ImageBoard's brush dabs. Each test makes a 24-bit board, paints with a pen code from
 * PenCode::Make, and reads pixels back to check coverage blending, transparency, continuation,
 * edge limits, seeded spray replay, paint cells and clipping. Unpainted pixels are expected to
 * read 0xFFFFFF.
 */
#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "engine/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t kBlack = 0;

ImageBoard& WhiteBoard(ImageBoard& board, int w = 20, int h = 20)
{
    // No ground colour is passed; the expected values of 255 and 0xFFFFFF rely on the new board
    // reading white.
    board.Create(w, h, 24);
    return board;
}

// The red channel sits in the low byte, so painting black over white drops this from 255 toward 0.
int Red(const ImageBoard& board, int x, int y)
{
    return int(board.GetPixel(x, y) & 0xFF);
}

TEST(BrushDab, SoftCellsBlendByCoverage)
{
    ImageBoard board;
    WhiteBoard(board);
    // Brush kind, size 5, hardness 0, linear: cells 180, 120, 95, 60.
    board.DrawBrushDab(10, 10, PenCode::Make(BrushBrush, 5, 0, EdgeLinear), kBlack, false);
    struct Cell { int x, y, red; };
    // transparency 100 - m * 100 / 180 keeps that share of the white.
    for (const Cell& c : {Cell{10, 10, 0}, Cell{11, 10, 86}, Cell{11, 11, 122}, Cell{12, 10, 170},
                          Cell{12, 11, 255}})
        EXPECT_EQ(Red(board, c.x, c.y), c.red) << c.x << "," << c.y;

    // Hardness 50 halves each cell's strength.
    ImageBoard half;
    WhiteBoard(half);
    half.DrawBrushDab(10, 10, PenCode::Make(BrushBrush, 5, 50, EdgeLinear), kBlack, false);
    // 100 - 120 * 50 / 180 = 67.
    EXPECT_EQ(Red(half, 11, 10), 170);
    // The centre cell 180 keeps 100 - 180 * 50 / 180 = 50 percent of the white, and 255 * 50 / 100
    // truncates to 127.
    EXPECT_EQ(Red(half, 10, 10), 127);
}

TEST(BrushDab, MarkerTransparency)
{
    struct Case { int t; int red; };
    // The kept share of white is 80 + t / 5 percent: at t 0 that gives 255 * 80 / 100 = 204, and
    // at t 50 it gives 255 * 90 / 100, truncated to 229.
    for (const Case& c : {Case{0, 204}, Case{50, 229}, Case{100, 255}}) {
        ImageBoard board;
        WhiteBoard(board);
        board.DrawBrushDab(10, 10, PenCode::Make(BrushMarker, 3, c.t), kBlack, false);
        EXPECT_EQ(Red(board, 10, 10), c.red) << c.t;
    }
    // The pen ignores its transparency.
    ImageBoard pen;
    WhiteBoard(pen);
    pen.DrawBrushDab(10, 10, PenCode::Make(BrushPen, 3, 70), kBlack, false);
    EXPECT_EQ(Red(pen, 10, 10), 0);
}

TEST(BrushDab, ContinuationSkipsWhatThePreviousDabCovered)
{
    ImageBoard board;
    WhiteBoard(board);
    const uint32_t marker = PenCode::Make(BrushMarker, 3);
    board.DrawBrushDab(10, 10, marker, kBlack, false);
    // A continued dab on the same spot has nothing new to cover, so the cell stays at 204.
    board.DrawBrushDab(10, 10, marker, kBlack, true);
    EXPECT_EQ(Red(board, 10, 10), 204);
    board.DrawBrushDab(11, 10, marker, kBlack, true);
    EXPECT_EQ(Red(board, 10, 10), 204);
    EXPECT_EQ(Red(board, 11, 10), 204);
    EXPECT_EQ(Red(board, 12, 10), 204);
    // Without continuation the overlap is painted twice.
    board.DrawBrushDab(11, 10, marker, kBlack, false);
    // 204 * 80 / 100 truncates to 163.
    EXPECT_EQ(Red(board, 11, 10), 163);
    // A dab of another tip does not count as covering anything.
    board.DrawBrushDab(15, 15, PenCode::Make(BrushMarker, 1), kBlack, false);
    board.DrawBrushDab(15, 15, marker, kBlack, true);
    EXPECT_EQ(Red(board, 15, 15), 163);
}

TEST(BrushDab, DabAtTestsTheGrownBoard)
{
    const uint32_t pen = PenCode::Make(BrushPen, 9);
    // With this size-9 pen, a dab centred at x -4 or 24 still touches the board and returns true,
    // while -5 and 25 are refused. The dirty rectangle stays within columns 0 to 20.
    for (const auto& [x, drawn] : {std::pair{-4, true}, {-5, false}, {24, true}, {25, false}}) {
        ImageBoard board;
        WhiteBoard(board);
        CGeoRect dirty;
        EXPECT_EQ(board.DabAt({x, 10}, pen, kBlack, dirty), drawn) << x;
        if (drawn) {
            EXPECT_FALSE(dirty.IsEmpty());
            EXPECT_GE(dirty.left, 0);
            EXPECT_LE(dirty.right, 20);
        }
    }
}

TEST(BrushDab, SprayReplaysAfterReseeding)
{
    std::vector<uint32_t> runs[2];
    for (auto& pixels : runs) {
        // Reseeding the shared generator before each run must make both boards match pixel for
        // pixel.
        EngineRandom::Shared().Seed(1);
        ImageBoard board;
        WhiteBoard(board, 40, 40);
        CGeoRect dirty;
        board.DabAt({20, 20}, PenCode::Make(BrushSpray, 30, 20), kBlack, dirty);
        board.DabAt({22, 20}, PenCode::Make(BrushAirbrush, 20, 40, EdgeCosine), kBlack, dirty);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                pixels.push_back(board.GetPixel(x, y));
    }
    EXPECT_EQ(runs[0], runs[1]);
    int painted = 0;
    for (uint32_t p : runs[0])
        painted += p != 0xFFFFFF;
    // Out of 1600 pixels, some but not all must be painted.
    EXPECT_GT(painted, 50);
    EXPECT_LT(painted, 900);
}

TEST(BrushDab, PaintCells)
{
    ImageBoard board;
    WhiteBoard(board);
    // The brush kind fills paint amounts and the pen kind leaves none, but both set the wet
    // colour.
    board.ResetPaintCells(PenCode::Make(BrushBrush, 3), 0x123456);
    EXPECT_EQ(board.PaintAmount(1, 1), 3600);
    EXPECT_EQ(board.PaintAmount(0, 0), 0);
    EXPECT_EQ(board.WetColor(1, 0), 0x123456u);
    board.ResetPaintCells(PenCode::Make(BrushPen, 3), 0x654321);
    EXPECT_EQ(board.PaintAmount(1, 1), 0);
    EXPECT_EQ(board.WetColor(0, 0), 0x654321u);
}

TEST(BrushDab, ClipRectOnTheBoard)
{
    ImageBoard board;
    WhiteBoard(board);
    CGeoRect outside(30, 30, 40, 40);
    // A rectangle wholly outside the board clips to empty, yet its edges stay ordered.
    board.ClipRect(outside);
    EXPECT_TRUE(outside.IsEmpty());
    EXPECT_LE(outside.left, outside.right);
    EXPECT_LE(outside.top, outside.bottom);
}

} // namespace
