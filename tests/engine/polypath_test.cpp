/*
 * Tests CPolyPath, a list of integer points grouped into recorded polygons, and the free geometry
 * helpers declared with it. The paths are built through AddPoint, AddRect, AddEllipse and
 * AddPointAutoClose. They are then read back through pointCount, point, GetBounds and
 * GetPointArray, or changed by Rotate, Translate, FitToRect and Copy. Several cases also check the
 * changed flag and the polygon count as side effects. Two cases push coordinates far enough that
 * 32-bit products would overflow.
 */
#include "engine/polypath.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies every point in index order, so a whole path compares against a vector with one equality.
std::vector<CGeoPoint> PathPoints(const CPolyPath& path)
{
    std::vector<CGeoPoint> out;
    for (int i = 0; i < path.pointCount(); ++i)
        out.push_back(path.point(i));
    return out;
}

TEST(PolyPath, EllipseOfTwentyByTenIsTheSeventeenPointPolygon)
{
    CPolyPath path;
    // For this rectangle the path holds 17 points, with the first repeated as the last to close
    // the ring. One polygon is recorded and changed is set.
    ASSERT_EQ(path.AddEllipse(CGeoRect(0, 0, 20, 10)), 1);
    const std::vector<CGeoPoint> expected = {
        {6, 0}, {3, 1}, {2, 2}, {1, 3}, {1, 7}, {2, 8}, {3, 9}, {6, 10}, {14, 10},
        {17, 9}, {18, 8}, {19, 7}, {19, 3}, {18, 2}, {17, 1}, {14, 0}, {6, 0}};
    EXPECT_EQ(PathPoints(path), expected);
    ASSERT_EQ(path.polygonCount(), 1);
    EXPECT_EQ(path.polygonPointCount(0), 17);
    EXPECT_EQ(path.changed, 1);
}

TEST(PolyPath, NarrowEllipseGivesFourUnrecordedCorners)
{
    CPolyPath path;
    // A rectangle only 3 wide comes back as its four plain corners, with no closing point and no
    // recorded polygon.
    path.AddEllipse(CGeoRect(5, 5, 8, 20));
    const std::vector<CGeoPoint> expected = {{5, 5}, {8, 5}, {8, 20}, {5, 20}};
    EXPECT_EQ(PathPoints(path), expected);
    EXPECT_EQ(path.polygonCount(), 0);
}

// The decision values pass 2^31 from a few hundred pixels on.
TEST(PolyPath, LargeEllipseIsSymmetricAndInsideItsRect)
{
    // The cases are an even size, an odd square, and a large rectangle centred on the origin with
    // negative corners.
    for (const CGeoRect& r : {CGeoRect(0, 0, 2000, 1500), CGeoRect(0, 0, 2001, 2001),
                              CGeoRect(-30000, -20000, 30000, 20000)}) {
        CPolyPath path;
        path.AddEllipse(r);
        CGeoRect b;
        ASSERT_TRUE(path.GetBounds(b));
        EXPECT_GE(b.left, r.left);
        EXPECT_GE(b.top, r.top);
        EXPECT_LE(b.right, r.right + 1);
        EXPECT_LE(b.bottom, r.bottom + 1);
        // The inset on the left must equal the inset on the right, measured against right + 1. The
        // same holds for top and bottom.
        EXPECT_EQ(b.left - r.left, r.right + 1 - b.right);
        EXPECT_EQ(b.top - r.top, r.bottom + 1 - b.bottom);
        const int n = path.pointCount();
        EXPECT_EQ(path.point(0), path.point(n - 1));
        // Mirrored left-right about the centre line (the closing point aside).
        const int sum = r.left + r.right;
        for (int i = 0; i < n - 1; ++i) {
            const CGeoPoint p = path.point(i);
            // The last point repeats point 0, so points 0 to n-2 pair up. With the 20 by 10
            // ellipse, for example, point 0 (6, 0) pairs with point 15 (14, 0), and 6 + 14 = 0 +
            // 20.
            const CGeoPoint q = path.point(n - 2 - i);
            EXPECT_EQ(p.y, q.y);
            EXPECT_EQ(p.x + q.x, sum);
        }
    }
}

TEST(PolyPath, ClosePolygonCases)
{
    CPolyPath two;
    two.AddPoint(0, 0);
    two.AddPoint(5, 5);
    // With only two points, closing fails and empties the path.
    EXPECT_EQ(two.ClosePolygon(), 0);
    EXPECT_EQ(two.pointCount(), 0);

    CPolyPath closed;
    for (CGeoPoint p : {CGeoPoint(0, 0), CGeoPoint(5, 0), CGeoPoint(5, 5), CGeoPoint(0, 0)})
        closed.AddPoint(p.x, p.y);
    // A ring whose last point already equals its first is accepted without appending another
    // point.
    EXPECT_EQ(closed.ClosePolygon(), 1);
    EXPECT_EQ(closed.pointCount(), 4);

    CPolyPath thin;
    for (CGeoPoint p : {CGeoPoint(3, 0), CGeoPoint(3, 5), CGeoPoint(3, 9)})
        thin.AddPoint(p.x, p.y);
    // Three points on one vertical line still get the closing point appended, yet closing returns
    // 0 and leaves changed at 0.
    EXPECT_EQ(thin.ClosePolygon(), 0);
    EXPECT_EQ(thin.pointCount(), 4);
    EXPECT_EQ(thin.changed, 0);
}

// Closing appends a point: a path filled to its capacity must still grow.
TEST(PolyPath, ClosingAFullPathGrows)
{
    CPolyPath path;
    // Ten points. For i = 0 the point is (0, 0), so the appended closing point is (0, 0).
    for (int i = 0; i < 10; ++i)
        path.AddPoint(i, i * i % 7);
    EXPECT_EQ(path.ClosePolygon(), 1);
    EXPECT_EQ(path.pointCount(), 11);
    EXPECT_EQ(path.point(10), CGeoPoint(0, 0));
    // The first EndPolygon after closing returns 1. A second one, with no new points, returns 0.
    EXPECT_EQ(path.EndPolygon(), 1);
    EXPECT_EQ(path.EndPolygon(), 0);
}

TEST(PolyPath, AutoCloseSnapsWithinFourPixels)
{
    struct Case { CGeoPoint third; int result; CGeoPoint stored; };
    // (14, 10) lies 4 from the start and snaps onto it. (15, 10) lies 5 away and is kept. (13, 13)
    // is within 4 on each axis yet is kept, so the limit is not a per-axis test.
    const Case cases[] = {{{14, 10}, 1, {10, 10}},
                          {{15, 10}, 0, {15, 10}},
                          {{13, 13}, 0, {13, 13}}};
    for (const Case& c : cases) {
        CPolyPath path;
        path.AddPointAutoClose({10, 10}, 1);
        path.AddPointAutoClose({30, 40}, 1);
        EXPECT_EQ(path.AddPointAutoClose(c.third, 1), c.result);
        EXPECT_EQ(path.point(2), c.stored);
        EXPECT_EQ(path.changed, c.result);
    }
    // With the flag at 0, returning exactly to the start point still does not close.
    CPolyPath flagOff;
    flagOff.AddPointAutoClose({10, 10}, 0);
    flagOff.AddPointAutoClose({30, 40}, 0);
    EXPECT_EQ(flagOff.AddPointAutoClose({10, 10}, 0), 0);
}

TEST(PolyPath, RotateFullTurnsAndQuarterTurn)
{
    // 3600 and -3600 are full turns in the units this test uses, and like 0 they must leave every
    // point unchanged.
    for (int angle : {0, 3600, -3600}) {
        CPolyPath path;
        path.AddRect(CGeoRect(0, 0, 10, 4));
        const auto before = PathPoints(path);
        path.Rotate(CGeoRect(0, 0, 11, 11), angle);
        EXPECT_EQ(PathPoints(path), before);
    }
    CPolyPath path;
    path.AddPoint(9, 5); // right of the centre (5, 5)
    path.Rotate(CGeoRect(0, 0, 11, 11), 900);
    // The offset (4, 0) from the centre becomes (0, -4), which puts the point above the centre.
    EXPECT_EQ(path.point(0), CGeoPoint(5, 1));
}

TEST(PolyPath, BoundsAtScaleEight)
{
    CPolyPath path;
    path.AddPoint(16, 8);
    path.AddPoint(79, 40);
    // The scale is set after the points are stored, so the bounds divide stored units by 8. 16/8 =
    // 2 and 8/8 = 1, 79/8 = 9.875 gives 10, and 40/8 = 5.
    path.scale = 8;
    CGeoRect b;
    EXPECT_TRUE(path.GetBounds(b));
    EXPECT_EQ(b, CGeoRect(2, 1, 10, 5));
    CGeoRect none;
    // A null array with count 0 returns 0 and leaves the rectangle invalid.
    EXPECT_EQ(PointsBoundingRect(nullptr, 0, none), 0);
    EXPECT_TRUE(none.IsInvalid());
}

TEST(PolyPath, PointArrays)
{
    CPolyPath path;
    path.AddRect(CGeoRect(0, 0, 4, 4));
    path.AddPoint(7, 7);
    path.AddPoint(8, 9);
    QPolygon poly;
    // Index 0 returns 7 points, the 5 of the rectangle plus the two loose points, each shifted by
    // minus the offset: (8, 9) becomes (7, 8). Index 1 and index -1 both return 0.
    EXPECT_EQ(path.GetPointArray(poly, 0, 1, 1), 7);
    EXPECT_EQ(poly.point(6), QPoint(7, 8));
    EXPECT_EQ(path.GetPointArray(poly, 1, 0, 0), 0);
    EXPECT_EQ(path.GetPointArray(poly, -1, 0, 0), 0);

    path.EndPolygon();
    path.AddRect(CGeoRect(10, 10, 12, 12));
    ASSERT_EQ(path.polygonCount(), 3);
    // The second rectangle is polygon 2. Its corner (12, 12) less the offset (10, 10) gives (2,
    // 2).
    EXPECT_EQ(path.GetPointArray(poly, 2, 10, 10), 5);
    EXPECT_EQ(poly.point(2), QPoint(2, 2));
    EXPECT_TRUE(path.IsMultiPolygon());
}

TEST(PolyPath, CopyIsDeepAndSelfCopyKeepsThePath)
{
    CPolyPath a;
    a.AddEllipse(CGeoRect(0, 0, 20, 10));
    CPolyPath b;
    // b gets its own points: translating b leaves a at (6, 0).
    b.Copy(a);
    b.Translate(1, 0);
    EXPECT_EQ(a.point(0), CGeoPoint(6, 0));
    EXPECT_EQ(b.point(0), CGeoPoint(7, 0));
    // Copying a path onto itself must keep all 17 points.
    a.Copy(a);
    EXPECT_EQ(a.pointCount(), 17);
    // Reset clears the points and polygons and restores the scale to 1.
    a.Reset();
    EXPECT_EQ(a.pointCount(), 0);
    EXPECT_EQ(a.polygonCount(), 0);
    EXPECT_EQ(a.scale, 1);
}

TEST(PolyPath, FitToRectMapsExtremesToTheEdges)
{
    CPolyPath path;
    path.AddPoint(10, 10);
    path.AddPoint(20, 30);
    path.AddPoint(15, 20);
    // The bounds (10, 10) to (20, 30) map onto (0, 0) to (100, 200). The middle point (15, 20)
    // lands at (50, 100).
    path.FitToRect(CGeoRect(0, 0, 100, 200));
    EXPECT_EQ(path.point(0), CGeoPoint(0, 0));
    EXPECT_EQ(path.point(1), CGeoPoint(100, 200));
    EXPECT_EQ(path.point(2), CGeoPoint(50, 100));

    // Stored units at scale 8 on a large image: the products pass 2^31.
    CPolyPath big;
    // 320000 × 60000 far exceeds 2^31, so the mapping must use wider arithmetic. The result stays
    // in stored units, 8 times the pixel edge.
    big.scale = 8;
    big.AddPoint(0, 0);
    big.AddPoint(8 * 40000, 8 * 30000);
    big.FitToRect(CGeoRect(0, 0, 60000, 50000));
    EXPECT_EQ(big.point(1), CGeoPoint(8 * 60000, 8 * 50000));
}

TEST(Geometry, FreeHelpers)
{
    EXPECT_EQ(GeoSign(-7), -1);
    EXPECT_EQ(GeoSign(0), 0);
    EXPECT_EQ(VectorLength({3, 4}), 5);
    // sqrt(2) comes out as 1.
    EXPECT_EQ(VectorLength({1, 1}), 1);
    EXPECT_TRUE(RectsOverlap({0, 0, 5, 5}, {4, 4, 8, 8}));
    // Rectangles that only touch at x = 5 do not overlap.
    EXPECT_FALSE(RectsOverlap({0, 0, 5, 5}, {5, 0, 8, 8}));
    EXPECT_TRUE(SegmentSpansX(0, 0, 10, 0, 0));
    // The segment covers x = 0 but not its far end x = 10.
    EXPECT_FALSE(SegmentSpansX(0, 0, 10, 0, 10));
    const CGeoPoint ring[] = {{0, 0}, {1, 0}, {1, 1}};
    const CGeoPoint reversed[] = {{1, 1}, {1, 0}, {0, 0}};
    // The same three points in reversed order count as the same ring.
    EXPECT_TRUE(SamePointRing(3, ring, 3, reversed));
    CGeoPoint out;
    EXPECT_EQ(SegmentIntersection({0, 0}, {10, 10}, {0, 10}, {10, 0}, out), 1);
    EXPECT_EQ(out, CGeoPoint(5, 5));
    // Two parallel vertical lines have no intersection.
    EXPECT_EQ(LineIntersection({0, 0}, {0, 5}, {3, 0}, {3, 5}, out), 0);
    // The lines through these segments would meet, but the segments do not reach each other, so
    // the result is 0.
    EXPECT_EQ(SegmentIntersection({0, 0}, {1, 1}, {5, 5}, {6, 7}, out), 0);
}

} // namespace
