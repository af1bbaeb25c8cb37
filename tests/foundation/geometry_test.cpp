/*
 * Checks the point, size and rectangle types: defaults, conversion to and from QRect, emptiness,
 * containment, intersection, union, inflation, centre and the 32-bit packed form. The expected
 * values show a rectangle held as left, top, right and bottom, with a QRect's inclusive corner
 * turned into a right and bottom one past it.
 */
#include "foundation/core/geometry.h"

#include <gtest/gtest.h>

TEST(Geometry, DefaultsAreZero)
{
    EXPECT_EQ(CGeoPoint(), CGeoPoint(0, 0));
    EXPECT_EQ(CGeoSize(), CGeoSize(0, 0));
    EXPECT_TRUE(CGeoRect().IsNull());
}

TEST(Geometry, QRectRoundTrip)
{
    // QRect's inclusive corner (9, 9) becomes right and bottom 10, hence width 10.
    CGeoRect r(QRect(QPoint(0, 0), QPoint(9, 9)));
    EXPECT_EQ(r.Width(), 10);
    EXPECT_EQ(r.ToQRect(), QRect(QPoint(0, 0), QPoint(9, 9)));
    CGeoRect odd(-3, 4, 17, 5);
    EXPECT_EQ(CGeoRect(odd.ToQRect()), odd);
}

TEST(Geometry, EmptinessAndContains)
{
    EXPECT_TRUE(CGeoRect(5, 5, 5, 9).IsEmpty());
    EXPECT_FALSE(CGeoRect(0, 0, 1, 1).IsEmpty());
    CGeoRect inverted(10, 10, 0, 0);
    EXPECT_TRUE(inverted.IsEmpty());
    inverted.Normalize();
    EXPECT_EQ(inverted, CGeoRect(0, 0, 10, 10));

    CGeoRect r(0, 0, 10, 10);
    // Contains counts the right and bottom edges as inside.
    EXPECT_TRUE(r.Contains(10, 10));
    EXPECT_FALSE(r.Contains(11, 0));
    EXPECT_FALSE(r.Contains(0, -1));
}

TEST(Geometry, IntersectUnionInflateCenter)
{
    CGeoRect i = CGeoRect(0, 0, 10, 10) & CGeoRect(20, 20, 30, 30);
    // Disjoint rectangles intersect into an inverted one, left from the larger left and right from
    // the smaller right, which IsEmpty reports.
    EXPECT_EQ(i, CGeoRect(20, 20, 10, 10));
    EXPECT_TRUE(i.IsEmpty());
    EXPECT_EQ(CGeoRect(0, 0, 10, 10) | CGeoRect(20, 20, 30, 30), CGeoRect(0, 0, 30, 30));

    // (-3 + 0) / 2 is -1.5, truncated toward zero to -1.
    EXPECT_EQ(CGeoRect(-3, -3, 0, 0).Center(), CGeoPoint(-1, -1));

    CGeoRect r(10, 10, 20, 20);
    r.Inflate(2, 5);
    EXPECT_EQ(r, CGeoRect(8, 5, 22, 25));
    r.Deflate(2, 5);
    EXPECT_EQ(r, CGeoRect(10, 10, 20, 20));
}

TEST(Geometry, PackedWords)
{
    struct Case {
        uint32_t word;
        // The low 16 bits are x and the high 16 bits y, each signed: 0x0002FFFE gives x -2, y 2.
        int x, y;
    } cases[] = {
        {0x0002FFFEu, -2, 2},
        {0xFFFF0001u, 1, -1},
        {0x00000000u, 0, 0},
        {0x80007FFFu, 32767, -32768},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CGeoPoint(c.word), CGeoPoint(c.x, c.y)) << std::hex << c.word;
        EXPECT_EQ(CGeoSize(c.word), CGeoSize(c.x, c.y)) << std::hex << c.word;
    }
}

TEST(Geometry, PointAndSizeArithmetic)
{
    CGeoPoint p(3, 4);
    p += CGeoSize(1, 1);
    EXPECT_EQ(p, CGeoPoint(4, 5));
    EXPECT_EQ(CGeoPoint(5, 7) - CGeoPoint(2, 3), CGeoSize(3, 4));
    // Subtracting a point from a size gives a point.
    EXPECT_EQ(CGeoSize(10, 10) - CGeoPoint(3, 4), CGeoPoint(7, 6));
    EXPECT_EQ(CGeoRect(CGeoPoint(1, 2), CGeoSize(3, 4)), CGeoRect(1, 2, 4, 6));
    EXPECT_EQ(CGeoRect(0, 0, 2, 2) + CGeoPoint(5, 5), CGeoRect(5, 5, 7, 7));
}
