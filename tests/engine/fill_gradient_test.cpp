/*
 * Tests the static GradientColor point by point, GradientFill on boards under a mask and a rect,
 * MagicWand selections written into a mask, and FillPolygon. GradientColor maps a point to a
 * colour between a start and an end colour, from two points p1 and p2 and a fill kind.
 * GradientFill paints that colour on the board where the mask allows, and palette boards take the
 * nearest entry. MagicWand compares board pixels with the seed's colour at a tolerance and turns
 * the mask black where they match. It reads rect points off the board at the nearest board pixel.
 */
#include "fill_boards.h"

#include "engine/fillkind.h"
#include "engine/pencode.h"

#include <QImage>
#include <climits>

using namespace fillboards;

namespace {

// The same v goes into each of the three low bytes, so Grey(100) is 0x646464; meant for v from 0
// to 255.
uint32_t Grey(int v)
{
    return uint32_t(v) * 0x010101;
}

TEST(Gradient, ColourTable)
{
    struct Case {
        const char* name;
        int kind;
        CGeoPoint p1, p2, p;
        uint32_t expected;
    };
    // From black to white the grey level is 255 times the fraction reached, truncated. The ellipse
    // at (5, 0) is 5 of a length of 10, and 127.5 gives 127. Linear takes the distance along the
    // axis, 3 for (3, 7), on either side of p1. Radial takes the turn about p1, and a quarter turn
    // gives 63. On the axis, spiral rises to 255 at half the length and falls again, so 7 gives
    // 255 * 3 / 5 = 153.
    const Case cases[] = {
        {"ellipse halfway", FillEllipse, {0, 0}, {10, 0}, {5, 0}, Grey(127)},
        {"ellipse at the length", FillEllipse, {0, 0}, {10, 0}, {0, 10}, Grey(255)},
        {"ellipse beyond", FillEllipse, {0, 0}, {10, 0}, {9, 9}, Grey(255)},
        {"linear ahead", FillLinear, {0, 0}, {10, 0}, {3, 7}, Grey(76)},
        {"linear mirrored behind p1", FillLinear, {0, 0}, {10, 0}, {-3, -2}, Grey(76)},
        {"radial on the axis", FillRadial, {0, 0}, {10, 0}, {4, 0}, Grey(0)},
        {"radial a quarter turn on", FillRadial, {0, 0}, {10, 0}, {0, -4}, Grey(63)},
        {"radial just before the axis", FillRadial, {0, 0}, {10, 0}, {100, 1}, Grey(254)},
        {"spiral by distance", FillSpiral, {0, 0}, {10, 0}, {2, 0}, Grey(102)},
        {"spiral mirrored at half", FillSpiral, {0, 0}, {10, 0}, {5, 0}, Grey(255)},
        {"spiral past half", FillSpiral, {0, 0}, {10, 0}, {7, 0}, Grey(153)},
        {"rectangle above", FillRectangle, {0, 0}, {10, 5}, {0, -3}, Grey(153)},
        {"rectangle below", FillRectangle, {0, 0}, {10, 5}, {1, 3}, Grey(153)},
        {"rectangle beside", FillRectangle, {0, 0}, {10, 5}, {4, 0}, Grey(102)},
        {"rectangle flat, on the row", FillRectangle, {0, 0}, {10, 0}, {-5, 0}, Grey(127)},
        {"rectangle flat, off the row", FillRectangle, {0, 0}, {10, 0}, {1, 1}, Grey(255)},
        {"rectangle thin, on the column", FillRectangle, {0, 0}, {0, 4}, {0, 2}, Grey(127)},
    };
    // The rectangle cases agree with the larger of |dx| / 10 and |dy| / 5 for p2 at (10, 5). (0,
    // -3) and (1, 3) both give 3/5, that is 153, and (4, 0) gives 4/10, that is 102. A flat or
    // thin rectangle gives 255 to a point off its line.
    for (const Case& c : cases)
        EXPECT_EQ(ImageBoard::GradientColor(c.p, c.p1, c.p2, Grey(0), Grey(255), c.kind), c.expected) << c.name;
}

TEST(Gradient, ComponentsMoveSeparatelyAndTruncate)
{
    // A third of the way: red 200 -> 0 gives 134 (truncated toward 0, not
    // 133), green 0 -> 60 gives 20, blue 60 -> 255 gives 125.
    const uint32_t start = 0x003C00C8;
    const uint32_t end = 0x00FF3C00;
    EXPECT_EQ(ImageBoard::GradientColor({1, 0}, {0, 0}, {3, 0}, start, end, FillEllipse), 0x007D1486u);
}

TEST(Gradient, CoincidingPointsGiveTheEndColourForEveryKind)
{
    // With p1 and p2 the same there is no length or axis to measure by; every kind must still
    // answer, and with the end colour.
    for (const int kind : {FillLinear, FillRectangle, FillEllipse, FillRadial, FillSpiral})
        for (const CGeoPoint p : {CGeoPoint(0, 0), CGeoPoint(3, -2), CGeoPoint(5, 5)})
            EXPECT_EQ(ImageBoard::GradientColor(p, {5, 5}, {5, 5}, Grey(0), 0x123456, kind), 0x123456u) << kind;
}

// The end colour is taken whole, the steps between are made of the three
// colour bytes: on a 32-bit plane only the end keeps a fourth byte.
TEST(Gradient, TheEndColourKeepsItsFourthByteOnThirtyTwoBits)
{
    const uint32_t end = 0x80FF0000;
    // (20, 0) lies beyond the length 10, so the end colour comes back whole, fourth byte and all.
    EXPECT_EQ(ImageBoard::GradientColor({20, 0}, {0, 0}, {10, 0}, Grey(0), end, FillEllipse), end);
    EXPECT_EQ(ImageBoard::GradientColor({3, 3}, {5, 5}, {5, 5}, Grey(0), end, FillRadial), end);
    // Halfway the third byte goes from 0 to 0xFF and gives 0x7F, and neither the start's nor the
    // end's fourth byte is kept.
    EXPECT_EQ(ImageBoard::GradientColor({5, 0}, {0, 0}, {10, 0}, 0x40000000, end, FillEllipse), 0x007F0000u);

    ImageBoard board;
    ASSERT_EQ(board.Create(12, 1, 32, kWhite), 1);
    QImage mask(12, 1, QImage::Format_RGB32);
    mask.fill(Qt::white);
    ASSERT_EQ(board.GradientFill({0, 0}, {10, 0}, 0x40000000, end, FillEllipse, CGeoRect(0, 0, 12, 1), mask), 1);
    // At p1 the start colour 0x40000000 is written without its fourth byte.
    EXPECT_EQ(board.GetPixel(0, 0), 0u);
    EXPECT_EQ(board.GetPixel(5, 0), 0x007F0000u);
    EXPECT_EQ(board.GetPixel(10, 0), end);
    EXPECT_EQ(board.GetPixel(11, 0), end);
}

TEST(Gradient, FillPaintsOnlyMaskedPixelsRelativeToTheRect)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(8, 3, 24, kRed), 1);
    QImage mask(4, 2, QImage::Format_RGB32);
    mask.fill(Qt::white);
    // The mask's origin is the rect's corner (2, 1), so mask pixel (1, 0) is board pixel (3, 1).
    mask.setPixel(1, 0, qRgb(0, 0, 0));
    // A mask whose blue is 0 excludes the pixel, whatever its other bytes.
    mask.setPixel(2, 1, qRgb(255, 255, 0));
    const CGeoRect rect(2, 1, 6, 3);
    // p1 is (2, 1) and p2 is (6, 1), a length of 4 to Grey(200), so each pixel of distance adds
    // 50.
    ASSERT_EQ(board.GradientFill({2, 1}, {6, 1}, Grey(0), Grey(200), FillEllipse, rect, mask), 1);
    const uint32_t r = kRed;
    // (3, 1) and (4, 2) stay red under the two excluded mask pixels. (3, 2) lies a root of 2 from
    // p1 yet gets 50, as (2, 2) at distance 1 does, and (5, 2), a root of 10 away, gets 150: the
    // values agree with the distance cut to whole pixels.
    const std::vector<std::vector<uint32_t>> expected = {
        {r, r, r, r, r, r, r, r},
        {r, r, Grey(0), r, Grey(100), Grey(150), r, r},
        {r, r, Grey(50), Grey(50), r, Grey(150), r, r},
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(board.GetPixel(x, y), expected[size_t(y)][size_t(x)]) << x << "," << y;
}

TEST(Gradient, RectLargerThanMaskOrBoardIsCut)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(4, 4, 24, kRed), 1);
    QImage mask(2, 2, QImage::Format_RGB32);
    mask.fill(Qt::white);
    // Board (0, 0) falls on mask pixel (1, 1); board (1, 0) and (0, 1) fall on mask column or row
    // 2, past the 2 x 2 mask.
    ASSERT_EQ(board.GradientFill({0, 0}, {1, 0}, Grey(0), Grey(255), FillEllipse, CGeoRect(-1, -1, 9, 9), mask), 1);
    // p1 lies at the rect's (0, 0), which is off the board.
    EXPECT_EQ(board.GetPixel(0, 0), Grey(0));
    EXPECT_EQ(board.GetPixel(1, 0), kRed);
    EXPECT_EQ(board.GetPixel(0, 1), kRed);
    QImage black(4, 4, QImage::Format_RGB32);
    black.fill(Qt::black);
    // A mask that excludes every pixel paints nothing, and the fill returns 0.
    EXPECT_EQ(board.GradientFill({0, 0}, {1, 0}, 0, 0, FillEllipse, CGeoRect(0, 0, 4, 4), black), 0);
}

TEST(Gradient, PaletteBoardsGetTheNearestEntry)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(11, 1, 8, kWhite), 1);
    const PaletteEntry entries[3] = {PaletteEntry::FromColor(Grey(0)), PaletteEntry::FromColor(Grey(100)),
                                     PaletteEntry::FromColor(Grey(255))};
    ASSERT_EQ(board.SetPalette(3, entries), 1);
    QImage mask(11, 1, QImage::Format_RGB32);
    mask.fill(Qt::white);
    // Start and end are palette indexes 0 and 2 here, standing for Grey(0) and Grey(255).
    ASSERT_EQ(board.GradientFill({0, 0}, {10, 0}, 0, 2, FillEllipse, CGeoRect(0, 0, 11, 1), mask), 1);
    // Values 0, 25, 51, 76, 102, 127, 153, 178, 204, 229, 255 go to the nearest of 0, 100, 255.
    const uint32_t expected[11] = {0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2};
    for (int x = 0; x < 11; ++x)
        EXPECT_EQ(board.GetPixel(x, 0), expected[x]) << x;
}

TEST(SelectWizard, ClearsEveryPixelOfTheSeedColourConnectedOrNot)
{
    ImageBoard board;
    // The seed (0, 0) is a '#' with no '#' neighbour, so every other '#' the wand takes is
    // unconnected to it; the mask must come out as the picture, '#' black and '.' white.
    Draw(board, {"#..#", ".#..", "..##"});
    QImage mask(4, 3, QImage::Format_RGB32);
    mask.fill(Qt::white);
    ASSERT_EQ(board.MagicWand({0, 0}, mask, CGeoRect(0, 0, 4, 3), 0), 1);
    const char* expected[3] = {"#..#", ".#..", "..##"};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(mask.pixel(x, y), expected[y][x] == '#' ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << x << y;
}

// The wand measures red, green and blue at every tolerance, 0 included: the
// fourth byte of 32-bit pixels plays no part.
TEST(SelectWizard, ToleranceZeroIgnoresTheFourthByte)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(5, 1, 32, 0), 1);
    // The first four pixels differ only in the fourth byte; the last differs by 1 in the low byte.
    const uint32_t pixels[5] = {0x40112233, 0x00112233, 0xFF112233, 0x80112233, 0x00112234};
    for (int x = 0; x < 5; ++x)
        board.SetPixel(x, 0, pixels[x]);
    // Seeds with two different fourth bytes must give the same selection.
    for (const int seed : {0, 2}) {
        QImage mask(5, 1, QImage::Format_RGB32);
        mask.fill(Qt::white);
        ASSERT_EQ(board.MagicWand({seed, 0}, mask, CGeoRect(0, 0, 5, 1), 0), 1);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(mask.pixel(x, 0), qRgb(0, 0, 0)) << "seed " << seed << ", pixel " << x;
        EXPECT_EQ(mask.pixel(4, 0), qRgb(255, 255, 255)) << "seed " << seed;
    }
}

// A stored tolerance of any size: past 100 percent every pixel is taken,
// below 0 none; no product of it overflows.
TEST(SelectWizard, ToleranceOfAnySizeTakesAllOrNothing)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(3, 1, 24, 0), 1);
    board.SetPixel(1, 0, 0xFFFFFF);
    board.SetPixel(2, 0, 0x808080);
    const struct {
        int tolerance;
        QRgb taken;
    } cases[] = {{101, qRgb(0, 0, 0)}, {3000000, qRgb(0, 0, 0)}, {INT_MAX, qRgb(0, 0, 0)},
                 {-3000000, qRgb(255, 255, 255)}, {INT_MIN, qRgb(255, 255, 255)}};
    // Each case starts from a white mask, so a pixel left white was not taken, the seed's own
    // pixel included.
    for (const auto& c : cases) {
        QImage mask(3, 1, QImage::Format_RGB32);
        mask.fill(Qt::white);
        ASSERT_EQ(board.MagicWand({0, 0}, mask, CGeoRect(0, 0, 3, 1), c.tolerance), 1);
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(mask.pixel(x, 0), c.taken) << c.tolerance << ", pixel " << x;
    }
}

TEST(SelectWizard, ToleranceAndRectsBeyondTheMaskOrBoard)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(5, 2, 24, Grey(100)), 1);
    board.SetPixel(1, 0, Grey(102));   // distance 6: inside 1 percent
    board.SetPixel(2, 0, Grey(103));   // distance 9: outside
    board.SetPixel(4, 0, Grey(200));
    // A greyscale mask narrower than the rect, read back through qGray.
    QImage mask(3, 1, QImage::Format_Grayscale8);
    mask.fill(255);
    // The rect reaches past the board's left edge and the mask's right edge;
    // a pixel off the board is read at the nearest pixel on it.
    ASSERT_EQ(board.MagicWand({0, 0}, mask, CGeoRect(-1, 0, 9, 2), 1), 1);
    EXPECT_EQ(qGray(mask.pixel(0, 0)), 0) << "off the board, read at (0, 0)";
    EXPECT_EQ(qGray(mask.pixel(1, 0)), 0);
    EXPECT_EQ(qGray(mask.pixel(2, 0)), 0);
    // Mask pixel 2 is board pixel 1; board pixel 2 lies beyond the mask.
    QImage second(5, 2, QImage::Format_RGB32);
    second.fill(Qt::white);
    // Mask and rect match the board, so mask pixels are board pixels one for one.
    ASSERT_EQ(board.MagicWand({0, 0}, second, CGeoRect(0, 0, 5, 2), 1), 1);
    EXPECT_EQ(second.pixel(2, 0), qRgb(255, 255, 255));
    EXPECT_EQ(second.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(second.pixel(4, 1), qRgb(0, 0, 0));
    // Past the right and the top edges: columns 5 and 6 read column 4, row -1
    // reads row 0.
    QImage third(4, 2, QImage::Format_RGB32);
    third.fill(Qt::white);
    // Tolerance 0 from Grey(200) at (4, 0): column 3 holds Grey(100) and stays white.
    ASSERT_EQ(board.MagicWand({4, 0}, third, CGeoRect(3, -1, 7, 1), 0), 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(third.pixel(x, y), x == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0)) << x << "," << y;
    // Wholly left of the board every pixel reads column 0; mask pixels past
    // the rect stay as they were.
    QImage fourth(4, 1, QImage::Format_RGB32);
    fourth.fill(Qt::white);
    // The rect is 2 wide, so only mask columns 0 and 1 are written; both read board (0, 1), which
    // holds the seed's colour.
    ASSERT_EQ(board.MagicWand({0, 1}, fourth, CGeoRect(-5, 1, -3, 2), 0), 1);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(fourth.pixel(x, 0), x < 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << x;
}

TEST(FillPolygon, SquareFillsItsInteriorWithoutTheOutline)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(12, 12, 24, kWhite), 1);
    const CGeoPoint square[4] = {{1, 1}, {10, 1}, {10, 10}, {1, 10}};
    CGeoRect out;
    ASSERT_EQ(board.FillPolygon(square, 4, kRed, PenCode::Make(BrushPen, 1), out), 1);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // Only pixels strictly inside the outline, 2 to 9, are painted; the outline's rows and
            // columns at 1 and 10 stay white.
            const bool inside = x >= 2 && x <= 9 && y >= 2 && y <= 9;
            EXPECT_EQ(board.GetPixel(x, y), inside ? kRed : kWhite) << x << "," << y;
        }
    // The rect spans the vertices 1 to 10, half-open to 11.
    EXPECT_EQ(out, CGeoRect(1, 1, 11, 11));
}

TEST(FillPolygon, BackgroundFlagAndPointsOffTheBoard)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(4, 4, 8, kWhite), 1);
    board.SetGreyPalette();
    board.Fill(7);
    // The square reaches past the top and left of the 4 x 4 board; its edges at 2 bound what is
    // painted.
    const CGeoPoint square[4] = {{-5, -5}, {2, -5}, {2, 2}, {-5, 2}};
    CGeoRect out;
    // The fourth argument of Make carries the background flag, so the value 1 is not written.
    ASSERT_EQ(board.FillPolygon(square, 4, 1, PenCode::Make(BrushPen, 1, 0, PenCode::kBackgroundFlag), out), 1);
    EXPECT_EQ(board.GetPixel(0, 0), board.GetBackgroundIndex());
    EXPECT_EQ(board.GetPixel(1, 1), board.GetBackgroundIndex());
    // (2, 2) is the outline's corner and keeps index 7.
    EXPECT_EQ(board.GetPixel(2, 2), 7u);
}

} // namespace
