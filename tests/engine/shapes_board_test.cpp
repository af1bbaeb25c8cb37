/*
 * Tests ImageBoard's rectangle, ellipse and mask drawing by painting on small boards and comparing
 * pixels, often through Picture, which turns an area into text rows. Each draw call takes its
 * rectangle by reference and hands it back rewritten as the area to repaint: grown around the
 * shape (by two pixels in most cases here, by five with hairy edges) and clamped to the board.
 * Some tests set up state before drawing: the shared random generator is seeded so hair placement
 * repeats, a style bit is loaded from a stored plane, or an undo step is pushed.
 */
#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "engine/random.h"
#include "engine/undostep.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0;

// Maps each pixel of the half-open area to '.' for white, '#' for black and '+' for anything else,
// one string per row from top to bottom - 1.
std::vector<std::string> Picture(const ImageBoard& board, const CGeoRect& area)
{
    std::vector<std::string> rows;
    for (int y = area.top; y < area.bottom; ++y) {
        std::string row;
        for (int x = area.left; x < area.right; ++x) {
            const uint32_t v = board.GetPixel(x, y);
            row += v == kWhite ? '.' : (v == kBlack ? '#' : '+');
        }
        rows.push_back(row);
    }
    return rows;
}

// The one-pixel outline covers columns 2..7 and rows 1..5, so it lies on right and bottom
// themselves. The rectangle comes back grown by two and clamped at zero: (2, 1, 7, 5) becomes (0,
// 0, 9, 7).
TEST(Shapes, OutlinedRectangleIncludesEveryCorner)
{
    ImageBoard board;
    board.Create(10, 8, 24);
    CGeoRect rect(2, 1, 7, 5);
    ASSERT_TRUE(board.DrawRectangle(rect, PenCode::Make(BrushPen, 1), kBlack, false));
    EXPECT_EQ(Picture(board, {0, 0, 10, 8}),
              (std::vector<std::string>{"..........", "..######..", "..#....#..", "..#....#..",
                                        "..#....#..", "..######..", "..........", ".........."}));
    EXPECT_EQ(rect, CGeoRect(0, 0, 9, 7));
}

// Unlike the outline, the fill stops one short: from the clamped left 0 to right - 1 = 4, and on
// rows 1..2, top to bottom - 1.
TEST(Shapes, FilledRectangleCoversLeftToRightMinusOne)
{
    ImageBoard board;
    board.Create(8, 6, 24);
    CGeoRect rect(-3, 1, 5, 3);
    ASSERT_TRUE(board.DrawRectangle(rect, PenCode::Make(BrushPen, 1), kBlack, true));
    EXPECT_EQ(Picture(board, {0, 0, 8, 4}),
              (std::vector<std::string>{"........", "#####...", "#####...", "........"}));
    EXPECT_EQ(rect, CGeoRect(0, 0, 7, 5));
    // Its left edge is the board's width, so no pixel is on the board and DrawRectangle returns
    // false.
    CGeoRect beyond(8, 0, 10, 3);
    EXPECT_FALSE(board.DrawRectangle(beyond, PenCode::Make(BrushPen, 1), kBlack, true));
}

// The filled ellipse reaches both edges: 97 pixels over columns and rows 2..12 inclusive, the same
// count EllipseSpans gives for a 10 by 10 rect.
TEST(Shapes, FilledEllipseCoversBothEdges)
{
    ImageBoard board;
    board.Create(16, 16, 24);
    CGeoRect rect(2, 2, 12, 12);
    ASSERT_TRUE(board.DrawEllipse(rect, PenCode::Make(BrushPen, 1), kBlack, true));
    int count = 0, minX = 99, maxX = -1, minY = 99, maxY = -1;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (board.GetPixel(x, y) == kBlack) {
                ++count;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    EXPECT_EQ(count, 97);
    EXPECT_EQ(CGeoRect(minX, minY, maxX + 1, maxY + 1), CGeoRect(2, 2, 13, 13));
    EXPECT_EQ(rect, CGeoRect(0, 0, 14, 14));
    // At the board's corner the grown rectangle is clamped to the board.
    CGeoRect corner(10, 10, 15, 15);
    ASSERT_TRUE(board.DrawEllipse(corner, PenCode::Make(BrushPen, 1), kBlack, true));
    // Grown by two, (10, 10, 15, 15) would end at 17; the board's side 16 caps it.
    EXPECT_EQ(corner, CGeoRect(8, 8, 16, 16));
}

TEST(Shapes, NarrowEllipseIsAFilledRectangleAndNegativeRectsAreSqueezed)
{
    ImageBoard narrow;
    narrow.Create(10, 10, 24);
    // Only two pixels wide: the outline covers columns 2..3, left to right - 1, as a filled
    // rectangle would, and row 1 stays white.
    CGeoRect rect(2, 2, 4, 8);
    ASSERT_TRUE(narrow.DrawEllipse(rect, PenCode::Make(BrushPen, 1), kBlack, false));
    EXPECT_EQ(Picture(narrow, {1, 1, 5, 3}), (std::vector<std::string>{"....", ".##."}));

    ImageBoard squeezed, plain;
    squeezed.Create(20, 20, 24);
    plain.Create(20, 20, 24);
    // A rect that starts at negative coordinates is not clipped from the larger ellipse; it draws
    // exactly like the ellipse in (0, 0, 10, 10).
    CGeoRect off(-10, -4, 10, 10), on(0, 0, 10, 10);
    ASSERT_TRUE(squeezed.DrawEllipse(off, PenCode::Make(BrushPen, 1), kBlack, true));
    ASSERT_TRUE(plain.DrawEllipse(on, PenCode::Make(BrushPen, 1), kBlack, true));
    EXPECT_EQ(Picture(squeezed, {0, 0, 20, 20}), Picture(plain, {0, 0, 20, 20}));
}

TEST(Shapes, EraserOutlinesInTheBackgroundColour)
{
    ImageBoard board;
    board.Create(20, 20, 24, 0x0000FF);
    board.Fill(kBlack);
    board.PushUndo(4003, UndoPixels);
    CGeoRect rect(2, 2, 16, 16);
    // The pen code carries the eraser flag, so the outline takes the board's background 0x0000FF
    // rather than the kWhite passed; (9, 2) on the top of the ring changes while the centre (9, 9)
    // stays black.
    ASSERT_TRUE(board.DrawEllipse(rect, PenCode::kEraser | 1, kWhite, false));
    EXPECT_EQ(board.GetPixel(9, 2), 0x0000FFu);
    EXPECT_EQ(board.GetPixel(9, 9), kBlack);
}

TEST(Shapes, LargeOutlinedEllipseIsSymmetricAndClosed)
{
    ImageBoard board;
    // An 8-bit board, with value 1 as the outline, so each row can be scanned as raw bytes through
    // RowPointer.
    board.Create(2001, 1601, 8, 0xFFFFFF);
    CGeoRect rect(0, 0, 2000, 1600);
    ASSERT_TRUE(board.DrawEllipse(rect, PenCode::Make(BrushPen, 1), 1, false));
    std::vector<int> left(1601, -1), right(1601, -1);
    for (int y = 0; y <= 1600; ++y) {
        const uint8_t* row = board.RowPointer(y);
        for (int x = 0; x <= 2000; ++x)
            if (row[x] == 1) {
                if (left[y] < 0)
                    left[y] = x;
                right[y] = x;
            }
    }
    for (int y = 0; y <= 1600; ++y) {
        ASSERT_GE(left[y], 0) << "row " << y << " has no outline";
        // Horizontal mirror: the leftmost and rightmost outline pixels of each row sum to 2000, so
        // the right edge x = 2000 is drawn.
        EXPECT_EQ(left[y] + right[y], 2000) << y;
        EXPECT_EQ(left[y], left[1600 - y]) << y;
        // Closed: the outline moves at most a run's length between rows.
        if (y > 0 && y < 800) {
            EXPECT_LE(left[y], left[y - 1]) << y;
        }
    }
    EXPECT_EQ(left[800], 0);
    EXPECT_EQ(right[800], 2000);
}

TEST(Shapes, HairyEdgesStayWithinThreePixels)
{
    EngineRandom::Shared().Seed(1);
    ImageBoard board;
    board.Create(30, 30, 24);
    board.StorePlane();
    PlaneRecord* record = board.MutablePlane(0);
    // The style bit is set on the stored record of plane 0 and reaches the board through
    // LoadPlane(0), as the next assertion checks.
    record->style |= 0x100;
    board.LoadPlane(0);
    ASSERT_TRUE(board.Style() & 0x100);
    CGeoRect rect(10, 10, 20, 20);
    ASSERT_TRUE(board.DrawRectangle(rect, PenCode::Make(BrushPen, 1), kBlack, true));
    // With hairy edges the repaint area grows by five on each side instead of two.
    EXPECT_EQ(rect, CGeoRect(5, 5, 25, 25));
    int hairs = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool inside = x >= 10 && x < 20 && y >= 10 && y < 20;
            const uint32_t v = board.GetPixel(x, y);
            if (inside || v == kWhite)
                continue;
            ++hairs;
            const int dx = std::max({10 - x, x - 19, 0}), dy = std::max({10 - y, y - 19, 0});
            EXPECT_LE(std::max(dx, dy), 3) << x << "," << y;
            // Each hair pixel keeps 54..94 % of the white; two may cross.
            const int red = int(v & 0xFF);
            // The bounds in numbers: at least 73 (two hairs of 54 % crossing) and at most 239 (94
            // % of 255).
            EXPECT_GE(red, 255 * 54 / 100 * 54 / 100);
            EXPECT_LE(red, 255 * 94 / 100);
        }
    EXPECT_GT(hairs, 0);
}

TEST(Shapes, EllipsePreviewPaintsTheSpansWithALoweredBottom)
{
    ImageBoard board;
    board.Create(12, 12, 24);
    QImage canvas(12, 12, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        CGeoRect rect(1, 1, 9, 10);
        // PaintEllipse lowers the rect's bottom from 10 to 9 and paints the same pixels
        // DrawEllipse fills in (1, 1, 9, 9) on the reference board.
        board.PaintEllipse(painter, rect, qRgb(0, 0, 0));
        EXPECT_EQ(rect.bottom, 9);
    }
    ImageBoard reference;
    reference.Create(12, 12, 24);
    CGeoRect lowered(1, 1, 9, 9);
    reference.DrawEllipse(lowered, PenCode::Make(BrushPen, 1), kBlack, true);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(canvas.pixel(x, y) == qRgb(0, 0, 0), reference.GetPixel(x, y) == kBlack)
                << x << "," << y;
}

TEST(Shapes, MaskOfAnotherSizeIsScaledNotCut)
{
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x)
            picture.setPixel(x, y, qRgb(255, 255, 255));
    ImageBoard mask;
    // The 10 by 10 picture is scaled to the 20 by 20 mask: (5, 10) maps into its black left half,
    // (15, 10) and the last pixel (19, 19) into its white right half.
    MakeMask(mask, 20, 20, &picture, 0);
    ASSERT_EQ(mask.Width(), 20);
    EXPECT_EQ(mask.GetPixel(5, 10), 0u);
    EXPECT_EQ(mask.GetPixel(15, 10), 255u);
    EXPECT_EQ(mask.GetPixel(19, 19), 255u);
    ImageBoard whole;
    // Without a picture the whole mask is 255.
    MakeMask(whole, 4, 3, nullptr, 0);
    EXPECT_EQ(whole.GetPixel(3, 2), 255u);
}

} // namespace
