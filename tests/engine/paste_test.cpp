/*
 * Exercises the board's ways of bringing pixels in from elsewhere: pasting a toolkit picture at an
 * offset, scaled drawing of a source rectangle, stamping a picture along a drag, copying
 * rectangles between boards of several depths, and pasting a floating board or selection through a
 * feather or a mask. Most tests create a white board, put a known pattern on it, then read pixels
 * back with GetPixel and compare them with colour words built the way the board builds them.
 * Rectangles are left, top, right, bottom with the right and bottom edges excluded, as the
 * expected stamp and copy rectangles show.
 */
#include "fill_boards.h"

#include "engine/colorops.h"
#include "engine/selection.h"
#include "foundation/core/colormodels.h"

#include <QImage>

using namespace fillboards;

namespace {

// A 10 x 10 picture whose pixel (x, y) has red 10x + y, green 7, blue 200 - y.
QImage NumberedPicture(int w = 10, int h = 10)
{
    // Red stays within a byte for the sizes used here: at 10 x 10 the largest is 10 * 9 + 9 = 99,
    // while blue falls from 200 by one per row.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(10 * x + y, 7, 200 - y));
    return image;
}

// Builds the expected board word through ColorWordFromRgb, so comparisons hold whatever byte order
// the board keeps; the deep-board paste test below shows red in the low byte.
uint32_t NumberedColor(int x, int y)
{
    return ColorWordFromRgb(qRgb(10 * x + y, 7, 200 - y));
}

TEST(Paste, PictureAtOffsets)
{
    struct Case {
        int x;
        int y;
    };
    // For (3, -9) only the picture's last row shows, on board row 0, with its columns 0 to 8
    // landing on board columns 3 to 11.
    for (const Case c : {Case{-5, -5}, Case{0, 0}, Case{3, -9}, Case{-9, 4}, Case{7, 7}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        ImageBoard board;
        ASSERT_EQ(board.Create(12, 12, 24, kWhite), 1);
        ASSERT_EQ(board.PasteQImage(NumberedPicture(), c.x, c.y), 1);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                // Board pixel (x, y) maps back to picture pixel (x - c.x, y - c.y); anything
                // outside the 10 x 10 picture must still hold the white fill.
                const int i = x - c.x;
                const int j = y - c.y;
                const bool covered = i >= 0 && j >= 0 && i < 10 && j < 10;
                ASSERT_EQ(board.GetPixel(x, y), covered ? NumberedColor(i, j) : kWhite) << x << "," << y;
            }
    }
}

TEST(Paste, NegativeOffsetWritesTheLowerRightQuarter)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(8, 8, 24, kWhite), 1);
    // At (-5, -5) board (0, 0) takes picture (5, 5) and board (4, 4) takes picture (9, 9), the
    // picture's last pixel, so board column 5 and row 5 stay white.
    ASSERT_EQ(board.PasteQImage(NumberedPicture(), -5, -5), 1);
    EXPECT_EQ(board.GetPixel(0, 0), NumberedColor(5, 5));
    EXPECT_EQ(board.GetPixel(4, 4), NumberedColor(9, 9));
    EXPECT_EQ(board.GetPixel(5, 4), kWhite);
    EXPECT_EQ(board.GetPixel(4, 5), kWhite);
}

TEST(Paste, PositionAtOrBeyondTheEdgeIsRefused)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(4, 4, 24, kWhite), 1);
    // A left or top edge at the board's width or height is refused with 0, while a picture lying
    // wholly above and left of the board returns 1 and changes nothing.
    EXPECT_EQ(board.PasteQImage(NumberedPicture(), 4, 0), 0);
    EXPECT_EQ(board.PasteQImage(NumberedPicture(), 0, 4), 0);
    EXPECT_EQ(board.PasteQImage(NumberedPicture(), -10, -10), 1) << "nothing visible, nothing read";
    EXPECT_EQ(board.GetPixel(0, 0), kWhite);
}

TEST(Paste, PaletteBoardsTakeTheNearestEntryAndDropAlpha)
{
    ImageBoard board;
    // Two entries, black at index 0 and white at index 1: the light pixel maps to 1 and the dark
    // one to 0.
    ASSERT_EQ(board.Create(2, 1, 8, kWhite), 1);
    const PaletteEntry entries[2] = {PaletteEntry::FromColor(0x000000), PaletteEntry::FromColor(0xFFFFFF)};
    ASSERT_EQ(board.SetPalette(2, entries), 1);
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(200, 210, 220, 255));
    image.setPixel(1, 0, qRgba(20, 10, 0, 255));
    ASSERT_EQ(board.PasteImageAt(image, 0, 0), 1);
    EXPECT_EQ(board.GetPixel(0, 0), 1u);
    EXPECT_EQ(board.GetPixel(1, 0), 0u);
    ImageBoard deep;
    ASSERT_EQ(deep.Create(1, 1, 32, kWhite), 1);
    // The 1 x 1 board takes only picture pixel (0, 0), and its return is not checked; the alpha of
    // 255 does not reach the top byte, leaving just the three colour bytes.
    deep.PasteImageAt(image, 0, 0);
    EXPECT_EQ(deep.GetPixel(0, 0), 0x00DCD2C8u) << "the toolkit's alpha byte stays out";
}

TEST(DrawImageScaled, NearestNeighbourAndAlpha)
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 255, 0, 0));
    image.setPixel(0, 1, qRgba(0, 0, 255, 1));
    image.setPixel(1, 1, qRgba(9, 9, 9, 128));
    ImageBoard board;
    ASSERT_EQ(board.Create(5, 5, 24, kWhite), 1);
    // Source (0, 0, 2, 2) onto destination (1, 1, 5, 5) doubles each pixel into a 2 x 2 block.
    // Alpha 0 at (1, 0) leaves white, while alpha 1 and alpha 128 both write their colour
    // unblended.
    ASSERT_EQ(board.DrawImageScaled(image, CGeoRect(0, 0, 2, 2), CGeoRect(1, 1, 5, 5)), 1);
    const uint32_t R = 0x0000FF, B = 0xFF0000, G = 0x090909, W = kWhite;
    const uint32_t expected[5][5] = {
        {W, W, W, W, W}, {W, R, R, W, W}, {W, R, R, W, W}, {W, B, B, G, G}, {W, B, B, G, G},
    };
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(board.GetPixel(x, y), expected[y][x]) << x << "," << y;
}

TEST(DrawImageScaled, SourceRectLargerThanTheImageReadsNothingBeyondIt)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(6, 6, 24, kWhite), 1);
    // A 6 x 6 source rectangle onto a 6 x 6 destination keeps the scale at 1, so the 2 x 2 image
    // covers only pixels 0 and 1 and the rest stays white.
    ASSERT_EQ(board.DrawImageScaled(NumberedPicture(2, 2), CGeoRect(0, 0, 6, 6), CGeoRect(0, 0, 6, 6)), 1);
    EXPECT_EQ(board.GetPixel(1, 1), NumberedColor(1, 1));
    EXPECT_EQ(board.GetPixel(2, 0), kWhite);
    EXPECT_EQ(board.GetPixel(0, 2), kWhite);
}

// A solid red picture of the given size, used as the stamp.
QImage RedStamp(int w, int h)
{
    QImage stamp(w, h, QImage::Format_RGB32);
    stamp.fill(qRgb(255, 0, 0));
    return stamp;
}

TEST(Stamp, PressThenStampsOneSpacingApart)
{
    // 6 x 8: half the diagonal is 5.
    const QImage stamp = RedStamp(6, 8);
    ImageBoard board;
    ASSERT_EQ(board.Create(60, 20, 24, kWhite), 1);
    CGeoRect out;
    // The first stamp is centred on (10, 10): 6 wide and 8 high gives left 7, top 6, right 13,
    // bottom 14.
    ASSERT_EQ(board.StampAt({10, 10}, stamp, out), 1);
    EXPECT_EQ(out, CGeoRect(7, 6, 13, 14));
    // A move of 4 pixels, below the spacing of 5, draws nothing and keeps the last point.
    EXPECT_EQ(board.StampTo({14, 10}, stamp, out), 0) << "shorter than the spacing";
    EXPECT_EQ(board.LastPoint(), CGeoPoint(10, 10));
    // From 10 to 27 is 17 pixels: stamps at 15, 20 and 25 with 2 left over, and the returned
    // rectangle runs from 15 - 3 to 25 + 3.
    ASSERT_EQ(board.StampTo({27, 10}, stamp, out), 1);
    EXPECT_EQ(board.LastPoint(), CGeoPoint(25, 10));
    EXPECT_EQ(out, CGeoRect(7 + 5, 6, 13 + 15, 14));
    // The remainder waits: the next move continues from the last stamp.
    ASSERT_EQ(board.StampTo({31, 10}, stamp, out), 1);
    // From 25 to 31 is 6, so one stamp at 30, whose right edge at 33 is excluded: pixel 32 is red
    // and 33 white.
    EXPECT_EQ(board.LastPoint(), CGeoPoint(30, 10));
    EXPECT_EQ(board.GetPixel(32, 10), kRed);
    EXPECT_EQ(board.GetPixel(33, 10), kWhite);
    // An empty picture is refused by both calls.
    EXPECT_EQ(board.StampTo({31, 10}, QImage(), out), 0);
    EXPECT_EQ(board.StampAt({31, 10}, QImage(), out), 0);
    // A stamp at the corner hands back the part of its rectangle on the board.
    ASSERT_EQ(board.StampAt({1, 1}, stamp, out), 1);
    // Centred on (1, 1) the rectangle would be (-2, -3, 4, 5); it comes back cut to the board.
    EXPECT_EQ(out, CGeoRect(0, 0, 4, 5));
}

// On a slant each stamp is found one spacing on from the last one, rounded:
// (14, 12), (18, 14), (22, 16), (26, 18), (30, 20), (34, 22), (37, 25).
TEST(Stamp, EachStampIsOneSpacingFromTheLastOnASlant)
{
    const QImage stamp = RedStamp(6, 8);
    ImageBoard board;
    ASSERT_EQ(board.Create(60, 40, 24, kWhite), 1);
    CGeoRect out;
    ASSERT_EQ(board.StampAt({10, 10}, stamp, out), 1);
    // The end point (40, 27) is nearer to (37, 25) than the spacing, so no stamp lands on it; the
    // rectangle spans the first and last stamps plus half the stamp's size each way.
    ASSERT_EQ(board.StampTo({40, 27}, stamp, out), 1);
    EXPECT_EQ(board.LastPoint(), CGeoPoint(37, 25));
    EXPECT_EQ(out, CGeoRect(14 - 3, 12 - 4, 37 + 3, 25 + 4));
    // (22, 16)'s rectangle covers (19, 18); no rectangle covers (28, 24).
    EXPECT_EQ(board.GetPixel(19, 18), kRed);
    EXPECT_EQ(board.GetPixel(28, 24), kWhite);
}

// Tiny stamps have a spacing of 0 or 1 pixel: a diagonal drag still ends.
TEST(Stamp, TinyStampsAlwaysAdvance)
{
    // Sides 1 and 2 both end at (28, 16); the check near the middle of the drag accepts any of
    // three pixels beside the line.
    for (const int side : {1, 2}) {
        const QImage stamp = RedStamp(side, side);
        ImageBoard board;
        ASSERT_EQ(board.Create(40, 40, 24, kWhite), 1);
        CGeoRect out;
        board.StampAt({0, 0}, stamp, out);
        ASSERT_EQ(board.StampTo({30, 17}, stamp, out), 1);
        // Stamps a pixel or two apart, the last one short of the end.
        EXPECT_EQ(board.LastPoint(), CGeoPoint(28, 16));
        EXPECT_EQ(board.GetPixel(15, 8) == kRed || board.GetPixel(15, 9) == kRed
                      || board.GetPixel(14, 8) == kRed,
                  true);
    }
}

// One depth pairing for CopyRect; the name tags the trace.
struct CopyCase {
    const char* name;
    int sourceBits;
    int targetBits;
};

TEST(CopyRect, SameAndMixedDepths)
{
    const CopyCase cases[] = {{"24 to 24", 24, 24}, {"32 to 32", 32, 32}, {"8 to 8", 8, 8},
                              {"4 to 4", 4, 4},     {"1 to 1", 1, 1},     {"8 to 24", 8, 24}};
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ImageBoard source;
        ImageBoard target;
        ASSERT_EQ(source.Create(9, 7, c.sourceBits, kWhite), 1);
        ASSERT_EQ(target.Create(6, 5, c.targetBits, kWhite), 1);
        target.Fill(0);
        // The mask keeps the pattern inside each depth's range: 1, 15 or 255 for the indexed
        // depths, and three bytes for 24 and 32 bits so the top byte stays 0.
        const uint32_t mask = c.sourceBits == 1 ? 1 : c.sourceBits == 4 ? 15 : c.sourceBits == 8 ? 255 : 0xFFFFFF;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x)
                source.SetPixel(x, y, uint32_t(x * 31 + y * 17 + 1) * 0x010101u & mask);
        // Both rectangles are 4 x 3, so target (x, y) takes source (x + 1, y - 1) for target
        // columns 1 to 4 and rows 2 to 4; everything else keeps the 0 fill.
        ASSERT_EQ(target.CopyRect(source, CGeoRect(2, 1, 6, 4), CGeoRect(1, 2, 5, 5)), 1);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                const bool inside = x >= 1 && x < 5 && y >= 2;
                // The expected value is what the source reads back, in the 8 to 24 case as well.
                const uint32_t expected = inside ? source.GetPixel(x + 1, y - 1) : 0;
                EXPECT_EQ(target.GetPixel(x, y), expected) << x << "," << y;
            }
    }
}

// Rects reaching past either board are cut on both sides alike.
TEST(CopyRect, RectsOutsideTheBoardsAreCut)
{
    ImageBoard source;
    ImageBoard target;
    ASSERT_EQ(source.Create(4, 4, 24, kWhite), 1);
    ASSERT_EQ(target.Create(4, 4, 24, kWhite), 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            source.SetPixel(x, y, uint32_t(10 * x + y));
    target.Fill(0xABCDEF);
    // Source (-2, 1, 6, 9) onto (1, -1, 9, 7): both are 8 x 8, so the shift is (+3, -2). Target
    // (3, 0) takes source (0, 2), value 2; target (3, 2) would need source row 4 and keeps
    // 0xABCDEF.
    ASSERT_EQ(target.CopyRect(source, CGeoRect(-2, 1, 6, 9), CGeoRect(1, -1, 9, 7)), 1);
    // Every source pixel moves by (+3, -2).
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const int sx = x - 3;
            const int sy = y + 2;
            const bool inside = sx >= 0 && sy >= 1 && sy < 4;
            EXPECT_EQ(target.GetPixel(x, y), inside ? uint32_t(10 * sx + sy) : 0xABCDEFu) << x << "," << y;
        }
    // The two-argument form takes a rect starting away from the origin.
    ImageBoard origin;
    ASSERT_EQ(origin.Create(2, 2, 24, kWhite), 1);
    // The source rectangle (2, 2, 4, 4) lands at the target's origin: (0, 0) gets source (2, 2),
    // 10 * 2 + 2 = 22.
    ASSERT_EQ(origin.CopyRect(source, CGeoRect(2, 2, 4, 4)), 1);
    EXPECT_EQ(origin.GetPixel(0, 0), 22u);
    EXPECT_EQ(origin.GetPixel(1, 1), 33u);
    // A source rectangle wholly past the 4 x 4 source is refused.
    EXPECT_EQ(target.CopyRect(source, CGeoRect(5, 5, 9, 9), CGeoRect(0, 0, 4, 4)), 0);
}

TEST(CopyRect, OverlappingCopyWithinOneBoard)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(1, 6, 24, kWhite), 1);
    for (int y = 0; y < 6; ++y)
        board.SetPixel(0, y, uint32_t(y));
    // Rows 0 to 3 onto rows 2 to 5 of the same board. Rows 4 and 5 must get the old rows 2 and 3
    // (values 2 and 3), not the rows just written there, which would repeat 0 and 1.
    ASSERT_EQ(board.CopyRect(board, CGeoRect(0, 0, 1, 4), CGeoRect(0, 2, 1, 6)), 1);
    for (int y = 0; y < 6; ++y)
        EXPECT_EQ(board.GetPixel(0, y), uint32_t(y < 2 ? y : y - 2)) << y;
}

// A floating board of one colour pasted over white, feathered by 2.
TEST(PasteSelection, FeatheredRectangleRings)
{
    ImageBoard floating;
    ASSERT_EQ(floating.Create(7, 6, 24, 0), 1);
    floating.Fill(0x000000);
    ImageBoard board;
    ASSERT_EQ(board.Create(10, 10, 24, kWhite), 1);
    CGeoRect out;
    // Feather 2 over the 7 x 6 rectangle gives coverage 85 on the outermost ring, 170 on the next
    // and 255 inside: steps of 255 / 3.
    ASSERT_EQ(board.PasteSelection(CGeoRect(1, 2, 8, 8), floating, nullptr, out, 2), 1);
    EXPECT_EQ(out, CGeoRect(1, 2, 8, 8));
    // Weight e of black against 255 - e of white: 255 - e.
    auto at = [&](int x, int y) { return int(board.GetPixel(x, y) & 0xFF); };
    EXPECT_EQ(at(1, 2), 170) << "outer ring, coverage 85";
    EXPECT_EQ(at(4, 2), 170);
    EXPECT_EQ(at(2, 3), 85) << "second ring, coverage 170";
    EXPECT_EQ(at(6, 5), 85);
    // (3, 4) is two from the left and top edges and further from the right and bottom ones, so it
    // is fully black.
    EXPECT_EQ(at(3, 4), 0) << "two from every edge: unmixed";
    EXPECT_EQ(at(4, 5), 0);
    // Pixels outside the rectangle keep their white.
    EXPECT_EQ(at(0, 2), 255);
    EXPECT_EQ(at(8, 5), 255);
}

TEST(PasteSelection, MaskAndPaletteAndPlacement)
{
    ImageBoard floating;
    ASSERT_EQ(floating.Create(3, 3, 24, 0), 1);
    floating.Fill(0x0000FF);
    QImage mask(3, 3, QImage::Format_RGB32);
    // The mask is black except a white (1, 1) and a mid-grey (2, 2), so only those two floating
    // pixels take part, the second at about half strength.
    mask.fill(Qt::black);
    mask.setPixel(1, 1, qRgb(255, 255, 255));
    mask.setPixel(2, 2, qRgb(128, 128, 128));
    ImageBoard board;
    // An 8-bit board with three entries, filled with entry 0.
    ASSERT_EQ(board.Create(4, 4, 8, kWhite), 1);
    const PaletteEntry entries[3] = {PaletteEntry::FromColor(0xFFFFFF), PaletteEntry::FromColor(0x0000FF),
                                     PaletteEntry::FromColor(0x8080FF)};
    ASSERT_EQ(board.SetPalette(3, entries), 1);
    board.Fill(0);
    CGeoRect out;
    // Half off the board to the left and top.
    ASSERT_EQ(board.PasteSelection(CGeoRect(-1, -1, 2, 2), floating, &mask, out, 0), 1);
    EXPECT_EQ(out, CGeoRect(0, 0, 2, 2));
    EXPECT_EQ(board.GetPixel(0, 0), 1u) << "fully covered";
    // Half of 0x0000FF over entry 0's 0xFFFFFF keeps the low byte at 0xFF and brings the other two
    // near 0x80, so entry 2 is nearest.
    EXPECT_EQ(board.GetPixel(1, 1), 2u) << "half covered: the blend's nearest entry";
    EXPECT_EQ(board.GetPixel(1, 0), 0u);
    // Wholly left of or above the board: nothing.
    EXPECT_EQ(board.PasteSelection(CGeoRect(-3, 0, 0, 3), floating, nullptr, out, 0), 0);
    EXPECT_EQ(board.PasteSelection(CGeoRect(0, -3, 3, 0), floating, nullptr, out, 0), 0);
    EXPECT_EQ(board.PasteSelection(CGeoRect(4, 0, 7, 3), floating, nullptr, out, 0), 0);
    // A bounding rect bigger than the floating board pastes only what it has.
    ImageBoard wide;
    ASSERT_EQ(wide.Create(8, 8, 24, kWhite), 1);
    // An 8 x 8 rectangle over a 3 x 3 floating board writes only the 3 x 3 corner: (2, 2) is
    // pasted, (3, 3) stays white.
    ASSERT_EQ(wide.PasteSelection(CGeoRect(0, 0, 8, 8), floating, nullptr, out, 0), 1);
    EXPECT_EQ(wide.GetPixel(2, 2), 0x0000FFu);
    EXPECT_EQ(wide.GetPixel(3, 3), kWhite);
}

// The canvas places a selection by handing over the selection itself: its
// floating pixels land at its (moved) rectangle through its mask.
TEST(PasteSelection, FloatingSelectionLandsWhereItWasMoved)
{
    ImageBoard doc;
    ASSERT_EQ(doc.Create(6, 4, 24, kWhite), 1);
    doc.PasteImageAt(NumberedPicture(6, 4), 0, 0);
    CSelection selection;
    CGeoRect out;
    // An empty selection has nothing floating and is refused.
    EXPECT_EQ(doc.PasteSelection(selection, out, 0), 0) << "nothing floats";

    // In the 3 x 2 mask a byte of 255 selects a pixel: here (0, 0) and (2, 1).
    QImage mask = NewMask(3, 2);
    mask.scanLine(0)[0] = 255;
    mask.scanLine(1)[2] = 255;
    selection.SetMask(mask, CGeoRect(0, 0, 3, 2));
    // FloatPixels takes the document's pixels under the selection's rectangle (0, 0, 3, 2).
    ASSERT_EQ(selection.FloatPixels(doc, selection.rect, 0), 1);
    EXPECT_EQ(doc.PasteSelection(selection, out, 0), 1) << "floating but not yet moved";
    // Moving by (2, 1) and applying the transform puts the rectangle at (2, 1, 5, 3).
    selection.Offset(2, 1);
    ASSERT_TRUE(selection.ApplyTransform());
    ASSERT_EQ(doc.PasteSelection(selection, out, 0), 1);
    EXPECT_EQ(out, CGeoRect(2, 1, 5, 3));
    // Floating (0, 0) lands on (2, 1) and floating (2, 1) on (4, 2); masked-out pixels of the
    // moved rectangle keep the document's own.
    EXPECT_EQ(doc.GetPixel(2, 1), NumberedColor(0, 0));
    EXPECT_EQ(doc.GetPixel(4, 2), NumberedColor(2, 1));
    EXPECT_EQ(doc.GetPixel(3, 1), NumberedColor(3, 1)) << "unselected: kept";
    EXPECT_EQ(doc.GetPixel(2, 2), NumberedColor(2, 2));
    EXPECT_EQ(doc.GetPixel(0, 0), NumberedColor(0, 0)) << "the source stays as it was";
}

} // namespace
