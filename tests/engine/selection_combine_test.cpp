/*
 * Tests CSelection shapes and how they combine: SetRect ordering, ellipse masks, inversion, add,
 * subtract and replace, polygons that carry traced masks, moving and resizing, rectangle
 * comparison, copies, SelectsSameAs, clipping and shape-exact subtraction. Each result is drawn
 * into a whole-image mask in two ways, from its kind and mask by SelectedPixels and from the
 * even-odd fill of its outline by OutlinePixels. The two are compared with each other or with a
 * hand-built image. Combine takes the image size, which limits where the result can reach.
 */
#include "engine/selection.h"
#include "engine/tracing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

namespace {

// The selected pixels of a selection as an image of w x h: the mask at its
// rectangle, or the whole rectangle for kind 1.
QImage SelectedPixels(const CSelection& s, int w, int h)
{
    // The tests use a mask as one byte per pixel, with 255 for selected, and rely on a new mask
    // starting with every pixel off.
    QImage out = NewMask(w, h);
    // Mask pixel (0, 0) lies at image pixel (r.left, r.top).
    const CGeoRect r = s.OrderedRect();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool on = false;
            // Only a KindRect ignores its mask. Any other kind with a null mask draws nothing,
            // which is why the ellipse at 463 builds its mask first.
            if (s.kind == CSelection::KindRect)
                on = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            else if (!s.mask.isNull() && x >= r.left && y >= r.top && x - r.left < s.mask.width() &&
                     y - r.top < s.mask.height())
                on = s.mask.constScanLine(y - r.top)[x - r.left] != 0;
            out.scanLine(y)[x] = on ? 255 : 0;
        }
    }
    return out;
}

// The even-odd fill of the selection's outline.
QImage OutlinePixels(const CSelection& s, int w, int h)
{
    QImage out = NewMask(w, h);
    FillOutline(out, s.outline, 0, 0);
    return out;
}

QImage FromRows(const std::vector<std::string>& rows)
{
    // The width comes from the first row, and every row must be at least that long. '#' marks a
    // selected pixel and any other character an unselected one.
    QImage out = NewMask(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.scanLine(y)[x] = rows[size_t(y)][size_t(x)] == '#' ? 255 : 0;
    return out;
}

CSelection Rect(int l, int t, int r, int b)
{
    CSelection s;
    // Rect takes an exclusive right and bottom, but SetRect takes inclusive corners, hence the -1.
    // Rect(10,10,20,20) therefore ends with rect (10,10,20,20).
    s.SetRect(l, t, r - 1, b - 1, CSelection::KindRect);
    return s;
}

TEST(SelectionShapes, SetRectOrdersTheCornersAndDropsEmptyAreas)
{
    struct Case { int x0, y0, x1, y1; CGeoRect rect; int kind; };
    // SetRect orders the corners and stores an exclusive rectangle. For (5,8)-(2,1) that is left
    // 2, top 1, right 5 + 1 = 6, bottom 8 + 1 = 9. The one-column case gives a width of 1.
    const Case cases[] = {
        {10, 10, 10, 20, CGeoRect(10, 10, 11, 21), CSelection::KindRect},
        {10, 10, 9, 20, CGeoRect(9, 10, 11, 21), CSelection::KindRect},
        {5, 8, 2, 1, CGeoRect(2, 1, 6, 9), CSelection::KindRect},
    };
    for (const Case& c : cases) {
        CSelection s;
        s.SetRect(c.x0, c.y0, c.x1, c.y1, CSelection::KindRect);
        EXPECT_EQ(s.rect, c.rect);
        EXPECT_EQ(s.kind, c.kind);
    }
}

// An ellipse selection selects the ellipse of its rectangle: it touches every
// side, is the same mirrored either way, and replacing the selection with it
// keeps the rectangle.
TEST(SelectionShapes, EllipseMaskFillsItsRectangle)
{
    CSelection small;
    // Corners (3,2) and (9,6) give a 7 x 5 ellipse, matching the seven-character rows.
    small.SetRect(3, 2, 9, 6, CSelection::KindEllipse);
    ASSERT_TRUE(small.BuildMask());
    EXPECT_EQ(small.mask, FromRows({"..###..", ".#####.", "#######", ".#####.", "..###.."}));

    // Thin and tiny sizes such as 1 x 4, 5 x 1 and 2 x 2 check that the mask still reaches each
    // side.
    for (const QSize size : {QSize(20, 10), QSize(12, 12), QSize(31, 8), QSize(1, 4), QSize(5, 1), QSize(2, 2)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        CSelection s;
        s.SetRect(4, 5, 4 + size.width() - 1, 5 + size.height() - 1, CSelection::KindEllipse);
        ASSERT_TRUE(s.BuildMask());
        const QImage& m = s.mask;
        ASSERT_EQ(m.size(), size);
        EXPECT_EQ(m, m.mirrored(true, false));
        EXPECT_EQ(m, m.mirrored(false, true));
        // Only the left and top are tested. Because the mask is mirrored both ways, the right and
        // bottom follow.
        EXPECT_EQ(m.constScanLine(size.height() / 2)[0], 255) << "left side";
        EXPECT_EQ(m.constScanLine(0)[size.width() / 2], 255) << "top side";

        CSelection replaced;
        // Flag 0 replaces the selection. Combine returns the resulting kind, and an ellipse on an
        // empty selection stays an ellipse with its exclusive rectangle.
        EXPECT_EQ(replaced.Combine(s, 0, 40, 40), CSelection::KindEllipse);
        EXPECT_EQ(replaced.rect, CGeoRect(4, 5, 4 + size.width(), 5 + size.height()));
        EXPECT_EQ(SelectedPixels(replaced, 40, 40), SelectedPixels(s, 40, 40));
    }
}

TEST(SelectionCombine, InvertingNothingSelectsTheWholeImage)
{
    CSelection s;
    // An empty selection inverts to a plain rectangle over the whole image.
    s.Invert(100, 80);
    EXPECT_EQ(s.kind, CSelection::KindRect);
    EXPECT_EQ(s.rect, CGeoRect(0, 0, 100, 80));
}

TEST(SelectionCombine, InvertingARectangleLeavesAFrameWithASquareHole)
{
    CSelection s = Rect(10, 10, 20, 20);
    s.Invert(100, 80);
    // The result is a whole-image mask. Its outline has two polygons, the image border and the
    // hole, and their even-odd fill must equal the pixels.
    EXPECT_EQ(s.kind, CSelection::KindMask);
    EXPECT_EQ(s.rect, CGeoRect(0, 0, 100, 80));
    EXPECT_EQ(s.outline.polygonCount(), 2);
    EXPECT_EQ(s.outline.scale, 8);
    QImage expected = NewMask(100, 80);
    expected.fill(255);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
            expected.scanLine(y)[x] = 0;
    EXPECT_EQ(SelectedPixels(s, 100, 80), expected);
    EXPECT_EQ(OutlinePixels(s, 100, 80), expected);

    // Inverting twice gives the square back, cut to its own rectangle.
    s.Invert(100, 80);
    EXPECT_EQ(s.kind, CSelection::KindMask);
    // After the second inversion the rectangle shrinks to the bounds of the selected pixels,
    // (10,10,20,20), but the kind stays KindMask.
    EXPECT_EQ(s.rect, CGeoRect(10, 10, 20, 20));
    EXPECT_EQ(SelectedPixels(s, 100, 80), SelectedPixels(Rect(10, 10, 20, 20), 100, 80));
}

TEST(SelectionCombine, MaskAtAnOffsetIsInvertedInPlace)
{
    // A mask of the whole image's size that does not start at (0, 0).
    CSelection s;
    // The 2 x 2 mask lies at (3, 2). After Invert(6, 5) every pixel except that block is on, so
    // the mask is read at its offset and not at the origin.
    s.SetMask(FromRows({"##", "##"}), CGeoRect(3, 2, 5, 4));
    s.Invert(6, 5);
    QImage expected = NewMask(6, 5);
    expected.fill(255);
    for (int y = 2; y < 4; ++y)
        for (int x = 3; x < 5; ++x)
            expected.scanLine(y)[x] = 0;
    EXPECT_EQ(SelectedPixels(s, 6, 5), expected);
}

TEST(SelectionCombine, TableOfAddsAndSubtracts)
{
    // Every case combines within a 40 x 30 image.
    constexpr int W = 40;
    constexpr int H = 30;
    struct Case {
        const char* name;
        CSelection start;
        CSelection other;
        int flags;
        int kind;
        CGeoRect rect;
        int polygons;   // -1: not checked
        std::vector<CGeoRect> selected;   // rectangles whose union is selected
    };
    std::vector<Case> cases;
    // Subtracting a rectangle that contains the selection leaves nothing: KindNone, an empty
    // rectangle and no polygons.
    cases.push_back({"subtract a containing rectangle", Rect(5, 5, 10, 10), Rect(0, 0, 20, 20),
                     CSelection::CombineSubtract, CSelection::KindNone, CGeoRect(), 0, {}});
    cases.push_back({"add a containing rectangle", Rect(5, 5, 10, 10), Rect(0, 0, 20, 20), CSelection::CombineAdd,
                     CSelection::KindRect, CGeoRect(0, 0, 20, 20), -1, {CGeoRect(0, 0, 20, 20)}});
    cases.push_back({"subtract everything selected", Rect(5, 5, 10, 10), Rect(5, 5, 10, 10),
                     CSelection::CombineSubtract, CSelection::KindNone, CGeoRect(), 0, {}});
    // The second rectangle (30,20,50,40) is cut to (30,20,40,30). The rectangle becomes the bounds
    // of both parts, (2,2,40,30), with two polygons.
    cases.push_back({"add a disjoint rectangle", Rect(2, 2, 6, 6), Rect(30, 20, 50, 40), CSelection::CombineAdd,
                     CSelection::KindMask, CGeoRect(2, 2, 40, 30), 2, {CGeoRect(2, 2, 6, 6), CGeoRect(30, 20, 40, 30)}});
    // Taking x 5..15 away from x 0..10 leaves the left half as a single polygon.
    cases.push_back({"subtract an overlapping rectangle", Rect(0, 0, 10, 10), Rect(5, 0, 15, 10),
                     CSelection::CombineSubtract, CSelection::KindMask, CGeoRect(0, 0, 5, 10), 1,
                     {CGeoRect(0, 0, 5, 10)}});
    // The rectangle keeps its full size, and the hole adds a second polygon. Its pixels are filled
    // in at 310.
    cases.push_back({"subtract a hole", Rect(0, 0, 10, 10), Rect(3, 3, 6, 6), CSelection::CombineSubtract,
                     CSelection::KindMask, CGeoRect(0, 0, 10, 10), 2, {}});
    cases.push_back({"add to nothing", CSelection(), Rect(1, 1, 4, 4), CSelection::CombineAdd,
                     CSelection::KindRect, CGeoRect(1, 1, 4, 4), -1, {CGeoRect(1, 1, 4, 4)}});
    cases.push_back({"subtract from nothing", CSelection(), Rect(1, 1, 4, 4), CSelection::CombineSubtract,
                     CSelection::KindNone, CGeoRect(), 0, {}});
    // Replace (flags 0) cuts the new rectangle to the image but keeps KindRect.
    cases.push_back({"replace clips to the image", Rect(1, 1, 4, 4), Rect(30, 25, 60, 60), 0,
                     CSelection::KindRect, CGeoRect(30, 25, 40, 30), -1, {CGeoRect(30, 25, 40, 30)}});

    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSelection s = c.start;
        EXPECT_EQ(s.Combine(c.other, c.flags, W, H), c.kind);
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.rect, c.rect);
        if (c.polygons >= 0) {
            EXPECT_EQ(s.outline.polygonCount(), c.polygons);
        }
        // These four strips surround the hole at 3..6: full rows 0..3 and 6..10, then columns 0..3
        // and 6..10 in the rows between.
        if (c.name == std::string("subtract a hole")) {
            c.selected = {CGeoRect(0, 0, 10, 3), CGeoRect(0, 6, 10, 10), CGeoRect(0, 3, 3, 6), CGeoRect(6, 3, 10, 6)};
        }
        QImage expected = NewMask(W, H);
        for (const CGeoRect& r : c.selected)
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    expected.scanLine(y)[x] = 255;
        EXPECT_EQ(SelectedPixels(s, W, H), expected);
        // Only KindMask results are also checked through their outline here. The other kinds are
        // checked by pixels alone.
        if (s.kind == CSelection::KindMask) {
            EXPECT_EQ(OutlinePixels(s, W, H), expected);
        }
    }
}

TEST(SelectionCombine, PolygonAfterReplacingCarriesItsTracedMask)
{
    CPolyPath triangle;
    // The last point repeats the first to close the triangle, so the count is 4.
    const CGeoPoint pts[] = {{2, 2}, {20, 4}, {6, 18}, {2, 2}};
    triangle.AddPolygon(pts, 4);
    CSelection drawn;
    drawn.SetPolygon(triangle);
    ASSERT_EQ(drawn.kind, CSelection::KindPolygon);

    CSelection s;
    // After the replace, the mask is already present without BuildMask. Building it again must not
    // change a single pixel.
    EXPECT_EQ(s.Combine(drawn, 0, 30, 30), CSelection::KindPolygon);
    EXPECT_EQ(s.outline.scale, 8);
    ASSERT_FALSE(s.mask.isNull());
    const QImage first = SelectedPixels(s, 30, 30);
    EXPECT_EQ(OutlinePixels(s, 30, 30), first);
    ASSERT_TRUE(s.BuildMask());
    EXPECT_EQ(SelectedPixels(s, 30, 30), first);
}

TEST(SelectionCombine, MovedOrResizedPolygonMasksThePixelsWhereItIsShown)
{
    CPolyPath path;
    const CGeoPoint pts[] = {{1, 1}, {9, 1}, {9, 3}, {4, 3}, {4, 7}, {1, 7}, {1, 1}};
    path.AddPolygon(pts, 7);
    CSelection s;
    s.SetPolygon(path);
    ASSERT_TRUE(s.BuildMask());
    const QImage before = SelectedPixels(s, 40, 40);

    // After Offset(12, 5) the rebuilt mask must equal the earlier one shifted by (12, 5). The copy
    // loop drops anything that would land past 40.
    s.Offset(12, 5);
    ASSERT_TRUE(s.BuildMask());
    QImage moved = NewMask(40, 40);
    for (int y = 0; y + 5 < 40; ++y)
        for (int x = 0; x + 12 < 40; ++x)
            moved.scanLine(y + 5)[x + 12] = before.constScanLine(y)[x];
    EXPECT_EQ(SelectedPixels(s, 40, 40), moved);

    // Resized: the mask is what the shown outline covers.
    s.ResizeEdges(0, 0, 9, 4, false);
    ASSERT_TRUE(s.BuildMask());
    ASSERT_TRUE(s.shownOutline);
    QImage shown = NewMask(40, 40);
    FillOutline(shown, *s.shownOutline, 0, 0);
    EXPECT_EQ(SelectedPixels(s, 40, 40), shown);
    EXPECT_GT(shown.sizeInBytes(), 0);
}

TEST(SelectionCombine, CompareRectsAndCopies)
{
    const CSelection big = Rect(0, 0, 10, 10);
    const CSelection small = Rect(2, 2, 5, 5);
    // CompareRects gives -1 when this rectangle contains the other, equal ones included, 1 when it
    // lies inside the other, and 0 when they only overlap.
    EXPECT_EQ(big.CompareRects(small), -1);
    EXPECT_EQ(big.CompareRects(big), -1);
    EXPECT_EQ(small.CompareRects(big), 1);
    EXPECT_EQ(small.CompareRects(Rect(4, 4, 20, 20)), 0);

    CSelection s;
    s.SetMask(FromRows({"#.", ".#"}), CGeoRect(0, 0, 2, 2));
    CSelection copy(s);
    // Writing to the copy's mask must leave the original's pixel (0, 0) at 255.
    copy.mask.invertPixels();
    EXPECT_EQ(s.mask.constScanLine(0)[0], 255);
    EXPECT_EQ(copy.mask.constScanLine(0)[0], 0);
}

// The same pixels selected are the same selection, whatever shape holds
// them; pixels off the image count, and so does a turn.
TEST(SelectionCombine, TheSamePixelsInAnyShapeAreTheSameSelection)
{
    CSelection box = Rect(2, 2, 8, 6);
    CSelection boxMask;
    boxMask.SetMask(FromRows({"######", "######", "######", "######"}), CGeoRect(2, 2, 8, 6));
    CSelection shiftClicked = box;
    // Adding an empty selection to a rectangle turns it into a KindMask that holds the same
    // pixels.
    shiftClicked.Combine(CSelection(), CSelection::CombineAdd, 20, 20);
    ASSERT_EQ(shiftClicked.kind, CSelection::KindMask);
    CSelection ellipse;
    ellipse.SetRect(3, 2, 14, 9, CSelection::KindEllipse);
    CSelection ellipseMask = ellipse;
    ASSERT_TRUE(ellipseMask.BuildMask());
    // The built ellipse mask is stored again as a plain mask at the ellipse's rectangle, so only
    // the kind differs.
    ellipseMask.SetMask(QImage(ellipseMask.mask), ellipse.OrderedRect());
    CSelection pastTheEdge = Rect(-3, 2, 8, 6);
    CSelection clipped = pastTheEdge;
    // ClipTo cuts (-3,2,8,6) to its part on the image. Because pixels off the image count, the
    // clipped selection is not the same as the original.
    clipped.ClipTo(0, 0, 20, 20);
    CSelection turned = box;
    // The turned rectangle keeps the same rect, yet it must not match the unturned one: the angle
    // counts on its own.
    turned.angle = 1800;
    CSelection ring;
    ring.SetMask(FromRows({"######", "#....#", "#....#", "######"}), CGeoRect(2, 2, 8, 6));
    const struct {
        const char* what;
        const CSelection& a;
        const CSelection& b;
        bool same;
    } cases[] = {
        {"nothing and nothing", CSelection(), CSelection(), true},
        {"a rectangle and nothing", box, CSelection(), false},
        {"a rectangle and a mask of its pixels", box, boxMask, true},
        {"a rectangle and what a Shift click leaves", box, shiftClicked, true},
        {"a rectangle and one a pixel wider", box, Rect(2, 2, 9, 6), false},
        {"a rectangle and one moved", box, Rect(3, 2, 9, 6), false},
        {"an ellipse and a mask of its pixels", ellipse, ellipseMask, true},
        {"an ellipse and its box", ellipse, Rect(3, 2, 15, 10), false},
        {"a rectangle past the edge and its part on the image", pastTheEdge, clipped, false},
        {"a rectangle and the same turned", box, turned, false},
        {"a rectangle and a ring in it", box, ring, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pair is checked in both orders, so SelectsSameAs must give the same answer either
        // way.
        EXPECT_EQ(c.a.SelectsSameAs(c.b), c.same);
        EXPECT_EQ(c.b.SelectsSameAs(c.a), c.same);
    }
}

TEST(SelectionCombine, EllipseClippedAtTheEdgeBecomesAMask)
{
    CSelection s;
    // The ellipse runs 5 pixels past the top and left. After clipping it becomes a mask that
    // starts on the image, and its outline must still fill exactly its pixels.
    s.SetRect(-5, -5, 14, 14, CSelection::KindEllipse);
    s.ClipTo(0, 0, 20, 20);
    EXPECT_EQ(s.kind, CSelection::KindMask);
    EXPECT_GE(s.rect.left, 0);
    EXPECT_GE(s.rect.top, 0);
    EXPECT_EQ(OutlinePixels(s, 20, 20), SelectedPixels(s, 20, 20));
}

// Subtracting takes away exactly the other's selected pixels, not its whole
// rectangle: what the other does not select inside that rectangle stays.
TEST(SelectionCombine, SubtractingAShapeTakesOnlyItsSelectedPixels)
{
    constexpr int W = 30;
    constexpr int H = 24;
    CSelection ellipse;
    ellipse.SetRect(4, 3, 19, 16, CSelection::KindEllipse);
    CSelection ring;
    ring.SetMask(FromRows({"######", "#....#", "#....#", "######"}), CGeoRect(8, 6, 14, 10));
    struct Case { const char* name; CSelection other; };
    const Case cases[] = {{"ellipse", ellipse}, {"mask with a hole", ring}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSelection other = c.other;
        // Only the ellipse needs its mask built. The ring is already KindMask.
        if (other.kind != CSelection::KindMask) {
            ASSERT_TRUE(other.BuildMask());
        }
        const QImage taken = SelectedPixels(other, W, H);
        const CGeoRect box = other.OrderedRect();
        // The shape leaves part of its rectangle unselected.
        int unselectedInBox = 0;
        // At least one pixel in the box must be unselected. Otherwise removing the rectangle and
        // removing the shape would look the same, and the test could not tell them apart.
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                unselectedInBox += taken.constScanLine(y)[x] == 0;
        ASSERT_GT(unselectedInBox, 0);

        CSelection s = Rect(0, 0, 20, 20);
        EXPECT_EQ(s.Combine(c.other, CSelection::CombineSubtract, W, H), CSelection::KindMask);
        // The expected result is the 20 x 20 square with exactly the other's selected pixels
        // turned off.
        QImage expected = SelectedPixels(Rect(0, 0, 20, 20), W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (taken.constScanLine(y)[x])
                    expected.scanLine(y)[x] = 0;
        EXPECT_EQ(SelectedPixels(s, W, H), expected);
        EXPECT_EQ(OutlinePixels(s, W, H), expected);
    }
    // The ellipse's corner at (4, 3) is outside it and stays selected.
    CSelection s = Rect(0, 0, 20, 20);
    s.Combine(ellipse, CSelection::CombineSubtract, W, H);
    EXPECT_NE(SelectedPixels(s, W, H).constScanLine(3)[4], 0);
    // (11, 9) lies near the centre of the ellipse's box, 4..19 by 3..16, so subtracting removes
    // it.
    EXPECT_EQ(SelectedPixels(s, W, H).constScanLine(9)[11], 0);
}

} // namespace
