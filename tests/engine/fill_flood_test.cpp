/*
 * Tests ImageBoard::FloodFill on drawn boards. Each test builds a board with Draw or Create and
 * SetPixel, then fills from a seed with a colour, a pen word and a tolerance. It then checks the
 * pixels through Read or GetPixel and checks the rect written to out. A fill returns 1 when it ran
 * and 0 when the seed already holds the value or lies off the board, and out is left as it was in
 * that case. With a mask image and the pen word 0x1000000, the reached area is marked in the mask
 * and the board keeps its pixels.
 */
#include "fill_boards.h"

#include "engine/colorops.h"
#include "engine/fillkind.h"
#include "engine/pencode.h"
#include "engine/random.h"

#include <QImage>
#include <climits>

#include <deque>

using namespace fillboards;

namespace {

// Pen word of the ordinary colour fills here: BrushPen made with 1 and no flags.
const uint32_t kPen = PenCode::Make(BrushPen, 1);

// One picture: rows go to Draw one string per row, and seed is (column, row), as the reference
// below indexes it.
struct ShapeCase {
    const char* name;
    std::vector<std::string> rows;
    CGeoPoint seed;
};

// '.' becomes 'r' wherever it is reachable from the seed.
TEST(FloodFill, FillsShapesCompletely)
{
    // In the last case the seed (1, 0) has only '#' as its four neighbours; the '.' pixels at (0,
    // 1), (2, 1) and (1, 2) touch it only at corners, so exactly one pixel turns red.
    const ShapeCase cases[] = {
        {"isolated pixel", {"###", "#.#", "###"}, {1, 1}},
        {"U from an arm", {"#########", "#..###..#", "#..###..#", "#..###..#", "#.......#", "#########"}, {1, 1}},
        {"U upside down", {"#########", "#.......#", "#..###..#", "#..###..#", "#########"}, {7, 3}},
        {"comb", {"#########", "#.#.#.#.#", "#.#.#.#.#", "#.......#", "#########"}, {7, 1}},
        {"spiral maze",
         {"#############", "#...........#", "###########.#", "#.........#.#", "#.#######.#.#", "#.#.....#.#.#",
          "#.#.###.#.#.#", "#.#.#...#.#.#", "#.#.#####.#.#", "#.#.......#.#", "#.#########.#",
          "#...........#", "#############"},
         {1, 1}},
        {"diagonal gaps stay shut", {"#.#", ".#.", "#.#"}, {1, 0}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ImageBoard board;
        Draw(board, c.rows);
        CGeoRect out;
        ASSERT_EQ(board.FloodFill(c.seed, kRed, kPen, 0, out), 1);
        // The reachable set: every '.' of these fixtures but the separated ones.
        std::vector<std::string> expected = c.rows;
        // The reference walks four neighbours breadth first; a pixel stops being '.' as soon as it
        // is marked, so repeated queue entries are skipped and each pixel is taken once.
        std::deque<CGeoPoint> todo{c.seed};
        // The box starts as the seed's own pixel, so a fill of one pixel gives a 1 x 1 rect.
        CGeoRect box(c.seed.x, c.seed.y, c.seed.x + 1, c.seed.y + 1);
        while (!todo.empty()) {
            const CGeoPoint p = todo.front();
            todo.pop_front();
            // Bounds are tested before indexing, since neighbours of edge pixels fall off the
            // picture.
            if (p.x < 0 || p.y < 0 || p.y >= int(expected.size()) || p.x >= int(expected[0].size())
                || expected[size_t(p.y)][size_t(p.x)] != '.')
                continue;
            expected[size_t(p.y)][size_t(p.x)] = 'r';
            // Rects are half-open: pixel (x, y) adds x..x+1 and y..y+1, so the union's right and
            // bottom lie one past the last reached pixel.
            box = box | CGeoRect(p.x, p.y, p.x + 1, p.y + 1);
            todo.insert(todo.end(), {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}});
        }
        EXPECT_EQ(Read(board), expected);
        // The dirty rect must be the bounding box of exactly the reached pixels, no larger.
        EXPECT_EQ(out, box);
    }
    // The pictures above hold no other gap: the spiral's whole corridor is red.
    ImageBoard spiral;
    // cases[4] is the spiral maze; its picture is 13 wide, so the corridor spans columns and rows
    // 1 to 11 and the rect ends at 12.
    Draw(spiral, cases[4].rows);
    CGeoRect out;
    spiral.FloodFill({1, 1}, kRed, kPen, 0, out);
    for (const std::string& row : Read(spiral))
        EXPECT_EQ(row.find('.'), std::string::npos) << row;
    EXPECT_EQ(out, CGeoRect(1, 1, 12, 12));
}

TEST(FloodFill, SingleIsolatedPixelGivesOnePixelRect)
{
    ImageBoard board;
    Draw(board, {"###", "#.#", "###"});
    CGeoRect out;
    ASSERT_EQ(board.FloodFill({1, 1}, kRed, kPen, 0, out), 1);
    EXPECT_EQ(out, CGeoRect(1, 1, 2, 2));
}

TEST(FloodFill, ToleranceThresholdIsInclusive)
{
    // Tolerance 1 percent is a distance of 7.
    struct Case {
        uint32_t neighbour;
        int tolerance;
        bool reached;
    };
    // The cases agree with a distance that adds the three channel differences: 0x64646B differs by
    // 7 in one byte and is reached at 1 percent, 0x64646C by 8 and is not; 0x676764 differs by 3
    // in two bytes, 6 in all, and is reached, while 0x686864 at 4 and 4, 8 in all, is not.
    const Case cases[] = {
        {0x646464, 0, true},  {0x646465, 0, false}, {0x64646B, 1, true},  {0x64646C, 1, false},
        {0x676764, 1, true},  {0x686864, 1, false}, {0x000000, 100, true}, {0xFFFFFF, 100, true},
        // A stored tolerance of any size: past 100 percent every colour, below
        // 0 only the seed's own; none overflows on the way.
        {0xFFFFFF, 250, true}, {0xFFFFFF, 3000000, true}, {0x000000, INT_MAX, true},
        {0x646465, -5, false}, {0x646464, -5, true}, {0x646465, -3000000, false}, {0x646464, INT_MIN, true},
    };
    for (const Case& c : cases) {
        ImageBoard board;
        // Every pixel starts as the seed colour and only the neighbour is then overwritten, so it
        // alone can differ from the seed.
        ASSERT_EQ(board.Create(2, 1, 24, 0x646464), 1);
        board.SetPixel(1, 0, c.neighbour);
        board.SetPixel(0, 0, 0x646464);
        CGeoRect out;
        // The seed is never red, so each call fills at least the seed and returns 1.
        ASSERT_EQ(board.FloodFill({0, 0}, kRed, kPen, c.tolerance, out), 1);
        EXPECT_EQ(board.GetPixel(1, 0) == kRed, c.reached) << std::hex << c.neighbour << " " << c.tolerance;
    }
}

TEST(FloodFill, SeedHoldingTheValueDoesNothing)
{
    ImageBoard board;
    Draw(board, {"....", "...."});
    // A sentinel rect shows that a refused fill leaves out as it was.
    CGeoRect out(7, 7, 8, 8);
    // The drawn board is white and so is the fill value, so nothing is done even at tolerance 50.
    EXPECT_EQ(board.FloodFill({1, 1}, kWhite, kPen, 50, out), 0);
    EXPECT_EQ(out, CGeoRect(7, 7, 8, 8));
    // The board is 4 wide, so column 4 is one past the right edge.
    EXPECT_EQ(board.FloodFill({4, 0}, kRed, kPen, 0, out), 0) << "seed off the board";
}

// On 32-bit boards the fourth byte is part of the pixel value: a seed that
// differs from the fill value only there is filled, and at tolerance 0 only
// pixels whose whole colour word equals the seed's are reached.
TEST(FloodFill, OnThirtyTwoBitsTheFourthByteCounts)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(3, 1, 32, 0), 1);
    board.SetPixel(0, 0, 0xFF112233);
    board.SetPixel(1, 0, 0xFF112233);
    board.SetPixel(2, 0, 0x00112233);
    CGeoRect out;
    // Seed and fill value differ only in the fourth byte, which is enough for the fill to run.
    ASSERT_EQ(board.FloodFill({0, 0}, 0x00112233, kPen, 0, out), 1);
    EXPECT_EQ(board.GetPixel(0, 0), 0x00112233u);
    EXPECT_EQ(board.GetPixel(1, 0), 0x00112233u);
    EXPECT_EQ(out, CGeoRect(0, 0, 2, 1)) << "the third pixel's fourth byte differs from the seed's";
    EXPECT_EQ(board.FloodFill({2, 0}, 0x00112233, kPen, 0, out), 0) << "the seed holds the value";
    // Within a tolerance only red, green and blue are measured.
    board.SetPixel(2, 0, 0x80112233);
    // Pixels 0 and 1 now hold 0x00112233 and pixel 2 differs from them only in its fourth byte, so
    // at tolerance 1 it is reached and repainted.
    ASSERT_EQ(board.FloodFill({0, 0}, 0x00445566, kPen, 1, out), 1);
    EXPECT_EQ(board.GetPixel(2, 0), 0x00445566u);
}

TEST(FloodFill, BackgroundFlagFillsWithTheBackgroundIndex)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(3, 3, 8, 0xFFFFFF), 1);
    board.SetGreyPalette();
    board.Fill(10);
    CGeoRect out;
    // The value 3 is passed, but the background flag in the pen makes the fill write the board's
    // background index instead; the far corner checked next shows the whole board was reached.
    ASSERT_EQ(board.FloodFill({0, 0}, 3, kPen | PenCode::kBackgroundFlag, 0, out), 1);
    EXPECT_EQ(board.GetPixel(2, 2), board.GetBackgroundIndex());
}

// Burn keeps matching within tolerance 100: each pixel must still be burnt once.
TEST(FloodFill, BurnFillChangesEachPixelExactlyOnce)
{
    const uint32_t burn = PenCode::Make(BrushBurn, 1, 50);
    // Two start colours, a grey and one with unequal channels, so that a second burn shows in
    // either.
    for (const uint32_t start : {0x808080u, 0x3060C0u}) {
        ImageBoard board;
        Draw(board, {".........", ".#.#.#.#.", "...#.....", ".#####.#.", "........."});
        for (int y = 0; y < board.Height(); ++y)
            for (int x = 0; x < board.Width(); ++x)
                if (board.GetPixel(x, y) == kWhite)
                    board.SetPixel(x, y, start);
        uint32_t once = start;
        ASSERT_EQ(board.AdjustTone(once, BrushBurn, 50), 1);
        // Burning must change the colour, or a pixel burnt twice could not be told from one burnt
        // once.
        ASSERT_NE(once, start);
        CGeoRect out;
        // Tolerance 100 matches every colour, the black walls included, so the whole board is
        // reached; the fill value 0 plays no part in what is expected.
        ASSERT_EQ(board.FloodFill({0, 0}, 0, burn, 100, out), 1);
        for (int y = 0; y < board.Height(); ++y)
            for (int x = 0; x < board.Width(); ++x) {
                uint32_t black = 0;
                // Walls start black, so one burn of black is what a wall pixel must hold.
                board.AdjustTone(black, BrushBurn, 50);
                const uint32_t expected = board.GetPixel(x, y) == black ? black : once;
                EXPECT_EQ(board.GetPixel(x, y), expected) << x << "," << y;
            }
    }
}

TEST(FloodFill, MaskFillMarksTheAreaWhiteAndLeavesTheBoard)
{
    ImageBoard board;
    const std::vector<std::string> rows = {"..#..", "..#..", "#####", "....."};
    Draw(board, rows);
    QImage mask(5, 4, QImage::Format_RGB32);
    mask.fill(0);
    CGeoRect out;
    // The seed's area is the 2 x 2 corner shut in by column 2 and row 2.
    ASSERT_EQ(board.FloodFill({0, 0}, kRed, 0x1000000, 0, out, &mask), 1);
    EXPECT_EQ(out, CGeoRect(0, 0, 2, 2));
    EXPECT_EQ(Read(board), rows);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(mask.pixel(x, y) & 0xFFFFFF, (x < 2 && y < 2) ? 0xFFFFFFu : 0u) << x << "," << y;
    // A second area joins the mask; the first stays as it was.
    ASSERT_EQ(board.FloodFill({4, 3}, kRed, 0x1000000, 0, out, &mask), 1);
    // out covers only this second fill, the bottom row; the mask pixel (3, 1) checked below lies
    // in the unfilled top-right area.
    EXPECT_EQ(out, CGeoRect(0, 3, 5, 4));
    EXPECT_EQ(mask.pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(mask.pixel(3, 1) & 0xFFFFFF, 0u);
}

// Random two-colour boards at widths around the 64-pixel word boundaries,
// against a plain breadth-first reference.
TEST(FloodFill, MatchesReferenceOnNoiseAtEveryWidthAndDepth)
{
    // A fixed seed makes every board and seed point the same on each run.
    EngineRandom random(7);
    for (const int bits : {1, 4, 8, 24, 32}) {
        for (const int width : {1, 4, 7, 8, 9, 15, 33, 63, 64, 65, 127, 129, 200}) {
            SCOPED_TRACE(testing::Message() << bits << " bits, width " << width);
            const int height = 23;
            ImageBoard board;
            ASSERT_EQ(board.Create(width, height, bits, kWhite), 1);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    board.SetPixelColor(x, y, random.Percent() < 35 ? kBlack : kWhite);
            const CGeoPoint seed(random.Scaled(width), random.Scaled(height));
            // Colours are compared through GetPixelColor, so the reference works the same at every
            // depth; tolerance 0 means exact equality.
            const uint32_t seedColor = board.GetPixelColor(seed.x, seed.y);
            // One flag per pixel, row-major at y * width + x.
            std::vector<uint8_t> expected(size_t(width * height), 0);
            std::deque<CGeoPoint> todo{seed};
            while (!todo.empty()) {
                const CGeoPoint p = todo.front();
                todo.pop_front();
                if (!board.IsInside(p.x, p.y) || expected[size_t(p.y * width + p.x)]
                    || board.GetPixelColor(p.x, p.y) != seedColor)
                    continue;
                expected[size_t(p.y * width + p.x)] = 1;
                todo.insert(todo.end(), {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}});
            }
            QImage mask(width, height, QImage::Format_RGB32);
            mask.fill(0);
            CGeoRect out;
            // The mask fill leaves the board as it is, so only the mask is compared with the
            // reference.
            ASSERT_EQ(board.FloodFill(seed, 0, 0x1000000, 0, out, &mask), 1);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ((mask.pixel(x, y) & 0xFFFFFF) != 0, expected[size_t(y * width + x)] != 0)
                        << x << "," << y;
        }
    }
}

// Far more pending runs than a fixed queue of 8000 holds: nothing is dropped.
TEST(FloodFill, LargeCombIsFilledCompletely)
{
    // An odd width puts a gap column at both edges: the teeth fill the odd columns 1 to 1999 down
    // to row h - 2, so the 1001 even columns join only through the bottom row.
    const int w = 2001;
    const int h = 1200;
    ImageBoard board;
    ASSERT_EQ(board.Create(w, h, 8, kWhite), 1);
    board.SetGreyPalette();
    board.Fill(255);
    // Teeth on every other column hanging from the top, a gap row at the bottom.
    for (int x = 1; x < w; x += 2)
        for (int y = 0; y < h - 1; ++y)
            board.SetPixel(x, y, 0);
    CGeoRect out;
    // From (0, 0) the fill must go down column 0, along the bottom row and up every other gap
    // column.
    ASSERT_EQ(board.FloodFill({0, 0}, 100, kPen, 0, out), 1);
    EXPECT_EQ(out, CGeoRect(0, 0, w, h));
    int64_t left = 0;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = board.RowPointer(y);
        for (int x = 0; x < w; ++x)
            left += row[x] == 255;
    }
    EXPECT_EQ(left, 0);
}

} // namespace
