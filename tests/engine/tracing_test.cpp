/*
 * Tests TraceMask, which turns a grayscale mask loaded into a CImagePrime into a CPolyPath outline
 * at scale 8, and also tests CImagePrime's creation, pixel access and image drawing. Masks are
 * built from rows of '#' or from predicates and traced through Trace. Each outline is checked
 * against expected points, bounding rects, polygon counts and clockwise winding. It is also filled
 * back two ways, by FillOutline and by the even-odd ReferenceFill, and each fill must reproduce
 * the mask pixel for pixel. The ImagePrime tests cover strides, row order in memory, clamped
 * reads, the depth each QImage format becomes and how DrawImage clips to the buffer.
 */
#include "engine/imageprime.h"
#include "engine/polypath.h"
#include "engine/random.h"
#include "engine/tracing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// '#' selected, anything else not.
QImage MaskFromRows(const std::vector<std::string>& rows)
{
    const int h = int(rows.size());
    // The width comes from the first row, so every row must be at least that long; no rows gives a
    // 0 x 0 image.
    const int w = h ? int(rows[0].size()) : 0;
    QImage mask(w, h, QImage::Format_Grayscale8);
    mask.fill(0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mask.scanLine(y)[x] = rows[size_t(y)][size_t(x)] == '#' ? 255 : 0;
    return mask;
}

QImage MaskFromPredicate(int w, int h, const std::function<bool(int, int)>& on)
{
    QImage mask(w, h, QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mask.scanLine(y)[x] = on(x, y) ? 255 : 0;
    return mask;
}

// EXPECT rather than ASSERT, so a failed load still traces and the later checks report too.
CPolyPath Trace(const QImage& mask)
{
    CImagePrime buffer;
    EXPECT_EQ(buffer.CreateFromImage(mask, true, 24), 1);
    CPolyPath path;
    TraceMask(path, buffer, mask.width(), mask.height());
    return path;
}

// Polygons are stored back to back in one point list, so a polygon's first point is the sum of the
// earlier counts; counts 6 and 4 put polygon 1 at point 6.
std::vector<CGeoPoint> PolygonPoints(const CPolyPath& path, int index)
{
    int at = 0;
    for (int i = 0; i < index; ++i)
        at += path.polygonPointCount(i);
    std::vector<CGeoPoint> out;
    for (int k = 0; k < path.polygonPointCount(index); ++k)
        out.push_back(path.point(at + k));
    return out;
}

// Independent even-odd test at the pixel centre (8x + 4, 8y + 4): counts the
// vertical edges of every polygon that a ray to the left crosses.
QImage ReferenceFill(const CPolyPath& path, int w, int h)
{
    QImage out(w, h, QImage::Format_Grayscale8);
    out.fill(0);
    int at = 0;
    std::vector<std::pair<CGeoPoint, CGeoPoint>> edges;
    for (int i = 0; i < path.polygonCount(); ++i) {
        const int n = path.polygonPointCount(i);
        // Only consecutive points form edges; a polygon closes because its last point repeats its
        // first.
        for (int k = 0; k + 1 < n; ++k)
            edges.push_back({path.point(at + k), path.point(at + k + 1)});
        at += n;
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int cx = 8 * x + 4;
            const int cy = 8 * y + 4;
            int crossings = 0;
            for (const auto& [a, b] : edges) {
                const int y0 = std::min(a.y, b.y);
                const int y1 = std::max(a.y, b.y);
                // Only vertical edges count. Vertices lie on multiples of 8 and centres on 8y + 4,
                // so the strict tests never meet a vertex. For pixel (3,2) the centre is (28,20):
                // the edge at x = 24 spanning 16..24 crosses and the one at x = 32 does not,
                // giving one crossing, so the pixel is inside.
                if (a.x == b.x && a.x < cx && y0 < cy && cy < y1)
                    ++crossings;
            }
            out.scanLine(y)[x] = crossings % 2 ? 255 : 0;
        }
    }
    return out;
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.constScanLine(y)[x] != b.constScanLine(y)[x];
    return n;
}

bool IsClockwise(const std::vector<CGeoPoint>& pts)
{
    // Shoelace sum; positive is clockwise with y growing downwards.
    int64_t area = 0;
    // The closing edge is skipped because the last point equals the first; the int64_t products
    // keep large coordinates from overflowing.
    for (size_t k = 0; k + 1 < pts.size(); ++k)
        area += int64_t(pts[k].x) * pts[k + 1].y - int64_t(pts[k + 1].x) * pts[k].y;
    return area > 0;
}

TEST(TraceMask, SinglePixelGivesTheSixPointSquare)
{
    // The pixel at (3,2) spans x 24..32 and y 16..24 at scale 8. Its six points start and end at
    // (32,16), and the start is repeated.
    const CPolyPath path = Trace(MaskFromRows({".....", ".....", "...#.", "....."}));
    ASSERT_EQ(path.polygonCount(), 1);
    const std::vector<CGeoPoint> expected = {{32, 16}, {32, 16}, {32, 24}, {24, 24}, {24, 16}, {32, 16}};
    EXPECT_EQ(PolygonPoints(path, 0), expected);
    EXPECT_EQ(path.scale, 8);
}

TEST(TraceMask, RunStartsAndEndsInTheMiddleOfTheTopEdge)
{
    const CPolyPath path = Trace(MaskFromRows({"##"}));
    ASSERT_EQ(path.polygonCount(), 1);
    // The run's start (8,0) lies between its two pixels, on the top edge.
    const std::vector<CGeoPoint> expected = {{8, 0}, {16, 0}, {16, 8}, {0, 8}, {0, 0}, {8, 0}};
    EXPECT_EQ(PolygonPoints(path, 0), expected);
}

TEST(TraceMask, HolesFollowTheirRegionAndIslandsTheirHoles)
{
    const CPolyPath path = Trace(MaskFromRows({
        "#######",
        "#.....#",
        "#.....#",
        "#..#..#",
        "#.....#",
        "#.....#",
        "#######",
    }));
    // Three polygons: the region, its hole, then the island inside the hole.
    ASSERT_EQ(path.polygonCount(), 3);
    CGeoRect bounds;
    PointsBoundingRect(PolygonPoints(path, 0).data(), path.polygonPointCount(0), bounds);
    // Each rect's far edge is one past the largest coordinate: seven pixels reach 56, given as 57.
    EXPECT_EQ(bounds, CGeoRect(0, 0, 57, 57));
    PointsBoundingRect(PolygonPoints(path, 1).data(), path.polygonPointCount(1), bounds);
    EXPECT_EQ(bounds, CGeoRect(8, 8, 49, 49));
    PointsBoundingRect(PolygonPoints(path, 2).data(), path.polygonPointCount(2), bounds);
    EXPECT_EQ(bounds, CGeoRect(24, 24, 33, 33));
    // Holes wind clockwise too, the same as regions.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(IsClockwise(PolygonPoints(path, i))) << "polygon " << i;
}

TEST(TraceMask, NothingWhiteGivesNoPolygonAtScaleEight)
{
    const CPolyPath black = Trace(MaskFromRows({"....", "...."}));
    EXPECT_EQ(black.pointCount(), 0);
    EXPECT_EQ(black.scale, 8);
    CImagePrime empty;
    CPolyPath path;
    // A default CImagePrime has no pixels, so tracing it yields nothing whatever size is asked.
    TraceMask(path, empty, 10, 10);
    EXPECT_EQ(path.pointCount(), 0);
}

TEST(TraceMask, AreaLargerThanTheBufferIsCutToIt)
{
    const QImage mask = MaskFromRows({"..#", "..#"});
    CImagePrime buffer;
    buffer.CreateFromImage(mask, true, 24);
    CPolyPath path;
    // The requested 40 x 40 is cut to the 3 x 2 buffer, so the outline still fills back to exactly
    // the mask.
    TraceMask(path, buffer, 40, 40);
    ASSERT_EQ(path.polygonCount(), 1);
    EXPECT_EQ(ReferenceFill(path, 3, 2), mask);
}

struct MaskCase {
    const char* name;
    QImage mask;
    int polygons;   // -1: not checked
};

std::vector<MaskCase> MaskTable()
{
    std::vector<MaskCase> cases;
    cases.push_back({"ring", MaskFromRows({
        "........",
        ".######.",
        ".#....#.",
        ".#....#.",
        ".######.",
        "........",
    }), 2});
    cases.push_back({"island in a hole", MaskFromRows({
        "#########",
        "#.......#",
        "#.#####.#",
        "#.#...#.#",
        "#.#.#.#.#",
        "#.#...#.#",
        "#.#####.#",
        "#.......#",
        "#########",
    }), 5});
    // Diagonal neighbours do not join: (0,0), (1,1) and the three joined pixels make three
    // polygons.
    cases.push_back({"diagonal touch", MaskFromRows({
        "#...",
        ".#..",
        "..##",
        "..#.",
    }), 3});
    // The two holes meet only at a corner and stay apart, so the count is outer plus two holes.
    cases.push_back({"hole touching at a corner", MaskFromRows({
        "#####",
        "#.###",
        "##.##",
        "#####",
    }), 3});
    cases.push_back({"U shape", MaskFromRows({
        "#...#",
        "#...#",
        "#...#",
        "#####",
    }), 1});
    // Every white square touches the others only at corners: ceil(63 / 2) = 32 polygons.
    cases.push_back({"checkerboard", MaskFromPredicate(9, 7, [](int x, int y) { return (x + y) % 2 == 0; }), 32});
    cases.push_back({"full", MaskFromPredicate(6, 4, [](int, int) { return true; }), 1});
    cases.push_back({"empty", MaskFromPredicate(6, 4, [](int, int) { return false; }), 0});
    // One row crossed far more than 400 times by a single polygon.
    cases.push_back({"comb of 300 teeth", MaskFromPredicate(601, 12, [](int x, int y) {
        return y == 11 || x % 2 == 0;
    }), 1});
    // The gaps between the teeth open onto row 11, which is black except at x = 0 and x = 602, so
    // they reach the border and make no hole.
    cases.push_back({"inverted comb", MaskFromPredicate(603, 12, [](int x, int y) {
        return x == 0 || x == 602 || y == 0 || (y < 11 && x % 2 == 0);
    }), 1});
    // Three fixed seeds give repeatable 37 x 29 noise that is about 55% white; its polygon count
    // is not checked.
    for (uint32_t seed : {1u, 7u, 1234u}) {
        EngineRandom random(seed);
        QImage noise(37, 29, QImage::Format_Grayscale8);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.scanLine(y)[x] = random.Percent() < 55 ? 255 : 0;
        cases.push_back({"fixed-seed noise", noise, -1});
    }
    return cases;
}

TEST(TraceMask, EvenOddFillOfTheOutlineEqualsTheMask)
{
    for (const MaskCase& c : MaskTable()) {
        SCOPED_TRACE(c.name);
        const CPolyPath path = Trace(c.mask);
        if (c.polygons >= 0) {
            EXPECT_EQ(path.polygonCount(), c.polygons);
        }
        QImage painted(c.mask.size(), QImage::Format_Grayscale8);
        painted.fill(0);
        ASSERT_TRUE(FillOutline(painted, path, 0, 0));
        EXPECT_EQ(DifferingPixels(painted, c.mask), 0);
        // ReferenceFill costs pixels times edges, so the large comb masks (over 7000 pixels) skip
        // it.
        if (c.mask.width() * c.mask.height() <= 2000) {
            EXPECT_EQ(DifferingPixels(ReferenceFill(path, c.mask.width(), c.mask.height()), c.mask), 0);
        }
        for (int i = 0; i < path.polygonCount(); ++i)
            ASSERT_TRUE(IsClockwise(PolygonPoints(path, i))) << "polygon " << i;
    }
}

// At 400 x 300 only FillOutline is compared; the reference fill would be too slow.
TEST(TraceMask, LargerNoiseTracesBackExactly)
{
    EngineRandom random(42);
    QImage noise(400, 300, QImage::Format_Grayscale8);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.scanLine(y)[x] = random.Percent() < 60 ? 255 : 0;
    const CPolyPath path = Trace(noise);
    QImage painted(noise.size(), QImage::Format_Grayscale8);
    painted.fill(0);
    FillOutline(painted, path, 0, 0);
    EXPECT_EQ(DifferingPixels(painted, noise), 0);
}

TEST(TraceMask, OtherValuesInsideBecomeHolesByTheirRedByte)
{
    // A grey pixel (red byte non-zero) inside a white ring ends white after
    // the first pass and is traced as a hole; outside every polygon it is
    // never traced.
    CImagePrime buffer;
    buffer.Create(5, 3, 24, 0, 0, nullptr);
    for (int x = 0; x < 3; ++x) {
        buffer.SetPixel(x, 0, 0xFFFFFF);
        buffer.SetPixel(x, 2, 0xFFFFFF);
    }
    buffer.SetPixel(0, 1, 0xFFFFFF);
    buffer.SetPixel(2, 1, 0xFFFFFF);
    buffer.SetPixel(1, 1, 0x000080);
    buffer.SetPixel(4, 1, 0x808080);
    CPolyPath path;
    TraceMask(path, buffer, 5, 3);
    EXPECT_EQ(path.polygonCount(), 2);
}

TEST(ImagePrime, StridesDepthsAndClampedReads)
{
    CImagePrime p;
    ASSERT_EQ(p.Create(5, 3, 24, 0xFFFFFF, 0, nullptr), 1);
    // Five pixels of three bytes are 15 bytes, rounded up to a multiple of 4 as 16.
    EXPECT_EQ(p.stride, 16);
    EXPECT_EQ(p.style, 0x1010u);
    ASSERT_EQ(p.SetPixel(0, 2, 0xFF8000), 1);
    // Row 2, the bottom row, is stored first in memory. The value's bytes appear from its high
    // byte down.
    const uint8_t* bottom = p.pixels.data();
    EXPECT_EQ(bottom[0], 0xFF);
    EXPECT_EQ(bottom[1], 0x80);
    EXPECT_EQ(bottom[2], 0x00);
    // Out-of-range reads clamp: (-5, 6) reads (0, 2).
    EXPECT_EQ(p.GetPixel(-5, 3 + 3), 0xFF8000u);
    // Writes outside the buffer are refused with 0.
    EXPECT_EQ(p.SetPixel(5, 0, 0), 0);

    struct DepthCase { int bits; int width; uint32_t value; int64_t stride; };
    // Strides round each row up to 4 bytes: 9 bits give 4, 36 bits give 8, 5 bytes give 8, and 12
    // bytes stay 12.
    for (const DepthCase& c : {DepthCase{1, 9, 1, 4}, DepthCase{4, 9, 0xA, 8}, DepthCase{8, 5, 0x7F, 8},
                               DepthCase{32, 3, 0x80112233, 12}}) {
        SCOPED_TRACE(c.bits);
        CImagePrime q;
        ASSERT_EQ(q.Create(c.width, 2, c.bits, 0, 0, nullptr), 1);
        EXPECT_EQ(q.stride, c.stride);
        for (int x = 0; x < c.width; x += 3)
            q.SetPixel(x, 1, c.value);
        for (int x = 0; x < c.width; ++x)
            EXPECT_EQ(q.GetPixel(x, 1), x % 3 == 0 ? c.value : 0u) << x;
    }
    CImagePrime bits1;
    bits1.Create(8, 1, 1, 0, 0, nullptr);
    bits1.SetPixel(0, 0, 1);
    // At one bit per pixel, pixel 0 is the high bit of the first byte.
    EXPECT_EQ(bits1.pixels[0], 0x80);

    const PaletteEntry zero[1] = {};
    CImagePrime indexed;
    // With a single palette entry, the background resolves to index 0.
    indexed.Create(2, 2, 8, 0xFFFFFF, 1, zero);
    EXPECT_EQ(indexed.backIndex, 0u);
    EXPECT_EQ(CImagePrime().GetPixel(3, 3), 0u);
    EXPECT_EQ(p.Create(-1, 3, 24, 0, 0, nullptr), 0);
}

TEST(ImagePrime, ImageDepthsBecomeEightOrTwentyFourBits)
{
    struct Case { QImage::Format format; int bits; int expected; };
    // A bits value of 0 lets the format decide: RGB16 becomes 24, Mono becomes 8 and RGB32 stays
    // 32. A requested 24 overrides Mono.
    for (const Case& c : {Case{QImage::Format_RGB16, 0, 24}, Case{QImage::Format_Mono, 0, 8},
                          Case{QImage::Format_RGB32, 0, 32}, Case{QImage::Format_Mono, 24, 24}}) {
        QImage image(3, 2, c.format);
        image.fill(0);
        CImagePrime p;
        ASSERT_EQ(p.CreateFromImage(image, false, c.bits), 1);
        EXPECT_EQ(p.bitsPerPixel, c.expected) << int(c.format);
        EXPECT_EQ(p.GetSize(), CGeoSize(3, 2));
    }
    QImage colours(2, 1, QImage::Format_RGB32);
    colours.setPixel(0, 0, qRgb(0x12, 0x34, 0x56));
    colours.setPixel(1, 0, qRgb(255, 255, 255));
    CImagePrime p;
    ASSERT_EQ(p.CreateFromImage(colours, true, 24), 1);
    // Red lands in the low byte of a 24-bit value.
    EXPECT_EQ(p.GetPixel(0, 0), 0x563412u);
    EXPECT_EQ(p.GetPixel(1, 0), 0xFFFFFFu);
}

TEST(ImagePrime, DrawImageLandsAtItsOffsetCutToTheBuffer)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(1, 0, 0));
    picture.setPixel(1, 0, qRgb(2, 0, 0));
    picture.setPixel(0, 1, qRgb(3, 0, 0));
    picture.setPixel(1, 1, qRgb(4, 0, 0));
    QImage grey(2, 2, QImage::Format_Grayscale8);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            grey.scanLine(y)[x] = uchar(1 + x + 2 * y);
    struct Case { int x, y; std::vector<uint32_t> rows; };
    // Each case: the 3 x 2 buffer's pixels row by row (white 0xFFFFFF as W).
    constexpr uint32_t W = 0xFFFFFF;
    // Offset (1,0) fills columns 1 and 2. At (2,1) only the top-left source pixel lands, at (2,1).
    // At (-1,-1) only the bottom-right source pixel lands, at (0,0).
    const Case cases[] = {
        {1, 0, {W, 1, 2, W, 3, 4}},
        {2, 1, {W, W, W, W, W, 1}},
        {-1, -1, {4, W, W, W, W, W}},
    };
    for (const QImage& image : {picture, grey})
        for (const Case& c : cases) {
            CImagePrime p;
            ASSERT_EQ(p.Create(3, 2, 24, W, 0, nullptr), 1);
            ASSERT_EQ(p.DrawImage(image, c.x, c.y), 1);
            std::vector<uint32_t> got;
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x) {
                    const uint32_t v = p.GetPixel(x, y);
                    // Grey pixels are compared by their low byte alone; white is kept as W.
                    got.push_back(v == W ? W : (image.format() == QImage::Format_Grayscale8 ? v & 0xFF : v));
                }
            EXPECT_EQ(got, c.rows) << c.x << "," << c.y << " format " << int(image.format());
        }
    CImagePrime p;
    ASSERT_EQ(p.Create(3, 2, 24, W, 0, nullptr), 1);
    // An offset that puts the whole image past the right or bottom edge draws nothing and returns
    // 0.
    EXPECT_EQ(p.DrawImage(picture, 3, 0), 0);
    EXPECT_EQ(p.DrawImage(picture, 0, 2), 0);
}

} // namespace
