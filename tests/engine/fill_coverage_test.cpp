/*
 * Tests how ImageBoard fills a rectangle through an optional coverage mask. MaskPicture turns text
 * rows into a QImage mask, and a second ImageBoard built by MakeMask can act as an 8-bit coverage
 * plane. The tests check the softened coverage values, the darker rim of water fills and the
 * failure of a water fill whose plane is too large. They also check that the caller's coverage is
 * left unchanged, that pixels outside an elliptic mask are untouched, how pen and brush kinds
 * scale with coverage, and how a plain fill follows the board's edge style.
 */
#include "fill_boards.h"

#include "engine/coveragefill.h"
#include "engine/pencode.h"
#include "engine/random.h"
#include "engine/planerecord.h"

#include <QImage>

using namespace fillboards;

namespace {

// '#' white (covered), anything else black.
QImage MaskPicture(const std::vector<std::string>& rows)
{
    // Width comes from the first row, so every row must be non-empty and the same length.
    QImage image(int(rows[0].size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, rows[size_t(y)][size_t(x)] == '#' ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

// Pixels outside the rectangle count as uncovered, so a fully covered mask still fades toward its
// border.
TEST(SoftenCoverage, EdgesFallOffSteeply)
{
    PlaneBuffer target(4, 3, 8, false);
    SoftenCoverage(MaskPicture({"####", "####", "####"}), CGeoRect(0, 0, 4, 3), target.view);
    // Corner: 4 of 9 covered -> 113 -> 50 -> 9; edge: 6 of 9 -> 170 -> 113 -> 50.
    const uint8_t expected[3][4] = {{9, 50, 50, 9}, {50, 255, 255, 50}, {9, 50, 50, 9}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(target.view.Row(y)[x], expected[y][x]) << x << "," << y;
    // The middle pixel is checked alone: its covered neighbours must not raise an uncovered pixel
    // above 0.
    PlaneBuffer gap(3, 1, 8, false);
    SoftenCoverage(MaskPicture({"#.#"}), CGeoRect(0, 0, 3, 1), gap.view);
    EXPECT_EQ(gap.view.Row(0)[1], 0) << "uncovered pixels stay 0";
}

// Level 19 at the edges darkens by 12, level 3 at the corners by 44; the
// inside keeps the plain value.
TEST(WaterFill, DarkensTheRimOfAFlatArea)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(8, 7, 24, kWhite), 1);
    CGeoRect out;
    // A null mask covers the whole rectangle, whose right and bottom edges are exclusive (see the
    // inside test below).
    ASSERT_EQ(board.FillMask(nullptr, CGeoRect(2, 2, 7, 6), PenCode::Make(BrushWater, 1), 0x404080, 0, out), 1);
    EXPECT_EQ(out, CGeoRect(2, 2, 7, 6));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 7 && y >= 2 && y < 6;
            const bool edgeX = x == 2 || x == 6;
            const bool edgeY = y == 2 || y == 5;
            uint32_t expected = kWhite;
            if (inside)
                expected = edgeX && edgeY ? 0x141454 : (edgeX || edgeY) ? 0x343474 : 0x404080;
            EXPECT_EQ(board.GetPixel(x, y), expected) << x << "," << y;
        }
}

// A rectangle whose coverage plane could not be made (past the plane limit)
// draws nothing and says so, so that no step marks the picture changed.
TEST(WaterFill, ARectangleWhoseCoverageCannotBeMadeDrawsNothing)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(8, 7, 24, kWhite), 1);
    // The raw bytes are copied before the call so that any write by the failing fill would show
    // up.
    const std::vector<uint8_t> before(board.Pixels(), board.Pixels() + board.ByteCount());
    CGeoRect out;
    EXPECT_EQ(board.FillMask(nullptr, CGeoRect(0, 0, 40000, 40000), PenCode::Make(BrushWater, 1), 0x404080, 0, out), 0);
    EXPECT_EQ(std::vector<uint8_t>(board.Pixels(), board.Pixels() + board.ByteCount()), before);
}

TEST(WaterFill, LeavesTheCallersCoverageAlone)
{
    ImageBoard coverage;
    MakeMask(coverage, 3, 3, nullptr, 0);
    ImageBoard board;
    ASSERT_EQ(board.Create(3, 3, 24, kWhite), 1);
    // Centre 0x40 stays plain, and corner 0x40 - 44 = 0x14 shows the same corner darkening on all
    // three channels.
    ASSERT_EQ(board.WaterMaskFill(coverage, 0, 0, PenCode::Make(BrushWater, 1), 0x404040), 1);
    EXPECT_EQ(coverage.GetPixel(0, 0), 255u);
    EXPECT_EQ(board.GetPixel(1, 1), 0x404040u);
    EXPECT_EQ(board.GetPixel(0, 0), 0x141414u);
}

TEST(FillMask, ErasingAnEllipticSelectionTouchesOnlyTheEllipse)
{
    const std::vector<std::string> ellipse = {".###.", "#####", "#####", ".###."};
    ImageBoard board;
    ASSERT_EQ(board.Create(7, 6, 24, kWhite), 1);
    board.Fill(kRed);
    const QImage mask = MaskPicture(ellipse);
    CGeoRect out;
    // The 5x4 ellipse mask is placed at (1,1), so the check below subtracts 1 from each board
    // coordinate to index it.
    ASSERT_EQ(board.FillMask(&mask, CGeoRect(1, 1, 6, 5), PenCode::Make(BrushBrush, 1), kWhite, 0, out), 1);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x) {
            const bool covered = x >= 1 && x < 6 && y >= 1 && y < 5 && ellipse[size_t(y - 1)][size_t(x - 1)] == '#';
            EXPECT_EQ(board.GetPixel(x, y), covered ? kWhite : kRed) << x << "," << y;
        }
}

TEST(FillMask, KindsAndCoverage)
{
    ImageBoard coverage;
    MakeMask(coverage, 3, 1, nullptr, 0);
    // The three coverage pixels become 255, 128 and 0.
    coverage.SetPixel(1, 0, 128);
    coverage.SetPixel(2, 0, 0);
    struct Case {
        const char* name;
        uint32_t pen;
        int softEdge;
        bool withCoverage;
        uint32_t expected[3];
    };
    const Case cases[] = {
        {"pen, hard: any coverage is opaque", PenCode::Make(BrushPen, 1), 0, true, {0, 0, kWhite}},
        {"pen without coverage: the whole rect", PenCode::Make(BrushPen, 1), 0, false, {0, 0, 0}},
        // Full coverage keeps 40; 100 - 60 * 128 / 255 = 70 for half.
        {"brush at 40 through coverage", PenCode::Make(BrushBrush, 1, 40), 0, true, {0x666666, 0xB2B2B2, kWhite}},
        {"pen with a soft edge plots each covered pixel", PenCode::Make(BrushPen, 1), 2, true, {0, 0, kWhite}},
    };
    for (const Case& c : cases) {
        ImageBoard board;
        ASSERT_EQ(board.Create(3, 1, 24, kWhite), 1);
        CGeoRect out;
        ASSERT_EQ(board.FillThroughMask(c.withCoverage ? &coverage : nullptr, CGeoRect(0, 0, 3, 1), c.pen, 0,
                                        c.softEdge, out), 1);
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(board.GetPixel(x, 0), c.expected[x]) << c.name << ", pixel " << x;
    }
}

// Without a mask the plain pen fill is a filled rectangle of the bare pen
// kind, so a board whose style asks for hairy edges gets them around it.
TEST(FillMask, PlainFillIsAFilledRectangleWithTheBoardsEdgeStyle)
{
    for (const bool hairy : {false, true}) {
        SCOPED_TRACE(hairy ? "hairy style" : "plain style");
        // Reseeding before each pass makes any random edge pixels repeat from run to run.
        EngineRandom::Shared().Seed(1);
        ImageBoard board;
        ASSERT_EQ(board.Create(30, 30, 24, kWhite), 1);
        if (hairy) {
            // The style bit is set on the stored copy of plane 0 and then loaded back, so the
            // board uses the changed style.
            board.StorePlane();
            board.MutablePlane(0)->style |= 0x100;
            board.LoadPlane(0);
        }
        CGeoRect out;
        ASSERT_EQ(board.FillThroughMask(nullptr, CGeoRect(10, 10, 20, 20), PenCode::Make(BrushPen, 1, 30), kBlack,
                                        0, out), 1);
        int outside = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const bool inside = x >= 10 && x < 20 && y >= 10 && y < 20;
                if (inside)
                    EXPECT_EQ(board.GetPixel(x, y), kBlack) << x << "," << y;
                else
                    outside += board.GetPixel(x, y) != kWhite;
            }
        // The hairy style only has to change some pixel outside the rectangle; the exact count is
        // not fixed.
        if (hairy)
            EXPECT_GT(outside, 0);
        else
            EXPECT_EQ(outside, 0);
    }
}

} // namespace
