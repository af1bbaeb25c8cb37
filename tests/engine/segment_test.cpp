/*
 * Tests the segment and dirty-rectangle helpers against fixed tables: clipping a segment to the
 * board grown by a radius, the Bresenham walk in its stepping form and its box-limited form,
 * clipping a rectangle to the plane, and the margins that pen and style add around dabs and
 * segments. Each case is checked on its own, and failing cases print their inputs.
 */
#include "engine/dirtyrect.h"
#include "engine/segment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ClipSegment, Table)
{
    // a and b are the segment, inside is the expected return value, and ca and cb are the expected
    // clipped endpoints, which are compared only when inside is true.
    struct Case { CGeoPoint a, b; bool inside; CGeoPoint ca, cb; };
    // Board 100 x 50 grown by a radius of 2: x -2..102, y -2..52.
    const Case cases[] = {
        {{0, 0}, {10, 10}, true, {0, 0}, {10, 10}},
        {{50, 10}, {150, 10}, true, {50, 10}, {102, 10}},
        {{50, 10}, {-50, 10}, true, {50, 10}, {-2, 10}},
        {{10, 10}, {10, -30}, true, {10, 10}, {10, -2}},
        {{10, 10}, {10, 100}, true, {10, 10}, {10, 52}},
        {{-10, -10}, {10, 10}, true, {-2, -2}, {10, 10}},
        {{200, 0}, {300, 10}, false, {}, {}},
        {{-10, -10}, {-5, -20}, false, {}, {}},
        {{-20, 0}, {0, -20}, false, {}, {}},
    };
    // The last case, x + y = -20, crosses the range of both axes but passes below the corner (-2,
    // -2), where x + y is -4, so it never enters the box.
    for (const Case& c : cases) {
        // ClipSegmentToBox moves the endpoints in place, so the test passes copies and compares
        // them afterwards. In the second case the end at x 150 stops at 102, which is 100 + 2.
        CGeoPoint a = c.a, b = c.b;
        ASSERT_EQ(ClipSegmentToBox(a, b, 100, 50, 2), c.inside) << c.a.x << "," << c.a.y;
        if (c.inside) {
            EXPECT_EQ(a, c.ca);
            EXPECT_EQ(b, c.cb);
        }
    }
}

TEST(Bresenham, WalkSkipsTheStartAndMarksDiagonals)
{
    std::vector<CGeoPoint> points;
    std::vector<bool> diagonals;
    // The start (0, 0) is not reported. A step is diagonal when x and y both change: (0,0)→(1,1)
    // yes, (1,1)→(2,1) no, (2,1)→(3,2) yes, (3,2)→(4,2) no.
    WalkBresenham({0, 0}, {4, 2}, [&](CGeoPoint p, bool diagonal, CGeoPoint) {
        points.push_back(p);
        diagonals.push_back(diagonal);
    });
    EXPECT_EQ(points, (std::vector<CGeoPoint>{{1, 1}, {2, 1}, {3, 2}, {4, 2}}));
    EXPECT_EQ(diagonals, (std::vector<bool>{true, false, true, false}));

    points.clear();
    // This vertical walk goes toward smaller y and still leaves out its start.
    WalkBresenham({3, 3}, {3, 0}, [&](CGeoPoint p, bool, CGeoPoint) { points.push_back(p); });
    EXPECT_EQ(points, (std::vector<CGeoPoint>{{3, 2}, {3, 1}, {3, 0}}));
}

// Inside any box, the walk in closed form gives the stepping walk's points
// (the start included) and their indexes, in order.
TEST(Bresenham, WalkWithinABoxGivesTheWholeWalksPointsInIt)
{
    // The set covers a single-point line, reversed directions and steep and shallow slopes.
    const std::pair<CGeoPoint, CGeoPoint> lines[] = {
        {{0, 0}, {4, 2}},   {{3, 3}, {3, 0}},    {{5, 5}, {5, 5}},     {{-7, 2}, {30, -9}},
        {{20, 1}, {-3, 17}}, {{2, -6}, {9, 25}}, {{12, 12}, {-12, -12}}, {{0, 9}, {25, 9}},
    };
    // Boxes are half-open, as the check at 69 shows. {50,50,60,60} misses every line, and
    // {2,2,2,9} has zero width, so both expect no points.
    const CGeoRect boxes[] = {{-100, -100, 100, 100}, {0, 0, 1, 1}, {1, 0, 4, 30}, {-3, 2, 6, 7},
                              {3, -10, 4, 40}, {-20, 9, 40, 10}, {50, 50, 60, 60}, {2, 2, 2, 9}};
    for (const auto& [a, b] : lines) {
        // The start is added by hand with index 0 because WalkBresenham skips it. size() is read
        // before the emplace, so each point's index is its position in the whole walk.
        std::vector<std::pair<CGeoPoint, int>> whole{{a, 0}};
        WalkBresenham(a, b, [&](CGeoPoint p, bool, CGeoPoint) { whole.emplace_back(p, int(whole.size())); });
        for (const CGeoRect& box : boxes) {
            std::vector<std::pair<CGeoPoint, int>> expected;
            for (const auto& point : whole) {
                const CGeoPoint& p = point.first;
                if (p.x >= box.left && p.x < box.right && p.y >= box.top && p.y < box.bottom)
                    expected.push_back(point);
            }
            std::vector<std::pair<CGeoPoint, int>> seen;
            WalkBresenhamWithin(a, b, box, [&](CGeoPoint p, int index) { seen.emplace_back(p, index); });
            EXPECT_EQ(seen, expected) << a.x << "," << a.y << " to " << b.x << "," << b.y << " in " << box.left
                                      << "," << box.top << "," << box.right << "," << box.bottom;
        }
    }
}

TEST(DirtyRect, ClipNeverInverts)
{
    struct Case { CGeoRect in, out; };
    // On a 20 x 20 plane, (25,3,40,8) collapses to the zero-width (20,3,20,8), and a rectangle
    // lying wholly off the plane becomes (0,0,0,0). The corners never cross.
    const Case cases[] = {{{-5, -5, 10, 10}, {0, 0, 10, 10}},
                          {{5, 5, 100, 100}, {5, 5, 20, 20}},
                          {{25, 3, 40, 8}, {20, 3, 20, 8}},
                          {{-30, -30, -10, -10}, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        CGeoRect r = c.in;
        ClipRectToPlane(r, 20, 20);
        EXPECT_EQ(r, c.out);
        EXPECT_LE(r.left, r.right);
        EXPECT_LE(r.top, r.bottom);
    }
}

TEST(DirtyRect, MarginsByStyle)
{
    constexpr uint32_t brush = 0x05000005, spray = 0x03000005, eraser = 0x45000005;
    struct Dab { uint32_t pen; int style; int m; };
    // A dab at (10, 10) covers (9,9,11,11) before its margin. With m = 5 the expected rectangle is
    // (4,4,16,16).
    const Dab dabs[] = {{brush, 0, 5}, {brush, 0x2, 5}, {brush, 0x100, 10}, {eraser, 0x100, 5},
                        {brush, 0x8, 11}, {spray, 0x8, 5}, {brush, 0x1010, 5}};
    for (const Dab& d : dabs)
        EXPECT_EQ(DabDirtyRect({10, 10}, d.pen, d.style),
                  CGeoRect(9 - d.m, 9 - d.m, 11 + d.m, 11 + d.m)) << d.style;
    // The endpoints are given far point first, yet the box is still ordered as (-1,-1,11,21)
    // before growing. With m = 6 that gives (-7,-7,17,27).
    const Dab segments[] = {{brush, 0x1, 6}, {brush, 0x2, 6}, {brush, 0, 5}, {brush, 0x100, 10},
                            {spray, 0x8, 5}};
    for (const Dab& d : segments)
        EXPECT_EQ(SegmentDirtyRect({10, 20}, {0, 0}, d.pen, d.style),
                  CGeoRect(-1 - d.m, -1 - d.m, 11 + d.m, 21 + d.m)) << d.style;
    const Dab grows[] = {{brush, 0x1, 2}, {brush, 0x8, 6}, {brush, 0x100, 5}, {eraser, 0x100, 0},
                         {brush, 0x1010, 0}};
    for (const Dab& d : grows) {
        CGeoRect r(10, 10, 20, 20);
        // InflateForStyle grows r in place by m on every side. An m of 0 means the pen and style
        // leave it unchanged.
        InflateForStyle(d.pen, r, d.style);
        EXPECT_EQ(r, CGeoRect(10 - d.m, 10 - d.m, 20 + d.m, 20 + d.m)) << d.style;
    }
}

} // namespace
