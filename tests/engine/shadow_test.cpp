#include "fill_boards.h"

#include "engine/shadow.h"

#include <QImage>

#include <algorithm>

using namespace fillboards;

namespace {

constexpr uint32_t kGrey = 0x808080;

// Brush-kind black at transparency t over white: each byte 255 * t / 100.
uint32_t BlackOverWhite(int t)
{
    return uint32_t(255 * t / 100) * 0x010101;
}

TEST(Shadow, OffsetSteps)
{
    struct Case {
        int dx;
        int dy;
        std::vector<CGeoPoint> steps;
    };
    const Case cases[] = {
        {0, 0, {}},
        {3, 0, {{1, 0}, {2, 0}, {3, 0}}},
        {3, 3, {{1, 1}, {2, 2}, {3, 3}}},
        {-2, 1, {{-1, 1}, {-2, 1}}},
        {5, 2, {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {0, -2, {{0, -1}, {0, -2}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OffsetSteps(c.dx, c.dy), c.steps) << c.dx << "," << c.dy;
}

TEST(Shadow, Falloff)
{
    struct Case {
        int opacity, type, n, k, expected;
    };
    const Case cases[] = {
        {40, ShadowLinear, 1, 0, 40},     {40, ShadowLinear, 5, 4, 32}, {40, ShadowLinear, 5, 0, 0},
        {40, ShadowSquareRoot, 4, 1, 20}, {40, ShadowSquare, 4, 2, 10}, {100, ShadowHard, 5, 3, 60},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShadowFalloff(c.opacity, c.type, c.n, c.k), c.expected) << c.type << " " << c.k << "/" << c.n;
}

// Depth 5 at 315 degrees is the offset (3, 3): the silhouette shifted down
// and right, at opacity 40, only where it leaves the shape.
TEST(Shadow, HardShadowIsTheShiftedSilhouette)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(12, 12, 24, kWhite), 1);
    CGeoRect out;
    ASSERT_EQ(board.DrawShadowInRect(CGeoRect(2, 2, 6, 6), nullptr, ShadowHard, 5, 315, 60, out), 1);
    EXPECT_EQ(out, CGeoRect(2, 2, 9, 9));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool shape = x >= 2 && x < 6 && y >= 2 && y < 6;
            const bool cast = x >= 5 && x < 9 && y >= 5 && y < 9;
            EXPECT_EQ(board.GetPixel(x, y), cast && !shape ? BlackOverWhite(60) : kWhite) << x << "," << y;
        }
    // Cast past the board's corner, the rectangle to repaint stays on it.
    ASSERT_EQ(board.DrawShadowInRect(CGeoRect(8, 8, 12, 12), nullptr, ShadowHard, 5, 315, 60, out), 1);
    EXPECT_EQ(out, CGeoRect(8, 8, 12, 12));
}

TEST(Shadow, LinearSoftShadowFallsOffWithDistance)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(14, 8, 24, kWhite), 1);
    CGeoRect out;
    ASSERT_EQ(board.DrawShadowInRect(CGeoRect(2, 2, 6, 6), nullptr, ShadowLinear, 5, 0, 60, out), 1);
    EXPECT_EQ(out, CGeoRect(2, 2, 11, 6));
    // Opacities 32, 24, 16, 8 of 40 at 1..4 pixels, none at 5.
    const uint32_t row[14] = {kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, BlackOverWhite(68),
                              BlackOverWhite(76), BlackOverWhite(84), BlackOverWhite(92), kWhite, kWhite,
                              kWhite, kWhite};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 14; ++x)
            EXPECT_EQ(board.GetPixel(x, y), y >= 2 && y < 6 ? row[x] : kWhite) << x << "," << y;
}

TEST(Shadow, NothingForFullTransparencyOrZeroOffset)
{
    for (const auto& [depth, transparency] : {std::pair{5, 100}, std::pair{0, 20}, std::pair{5, 400}}) {
        ImageBoard board;
        ASSERT_EQ(board.Create(8, 8, 24, kWhite), 1);
        CGeoRect out(1, 2, 3, 4);
        EXPECT_EQ(board.DrawShadowInRect(CGeoRect(1, 1, 4, 4), nullptr, ShadowLinear, depth, 315, transparency, out), 0);
        EXPECT_EQ(board.DrawEmbossInRect(CGeoRect(1, 1, 4, 4), nullptr, ShadowLinear, depth, 315, transparency, out), 0);
        EXPECT_EQ(out, CGeoRect(1, 2, 3, 4));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(board.GetPixel(x, y), kWhite);
    }
}

// The offset is the one the shadow casts: PolarOffset's truncation, with
// pi taken a little short, so 360 degrees of one pixel cast nothing.
TEST(Shadow, ReliefOffsetOfAnyDepthAndAngle)
{
    const struct {
        int depth, angle;
        CGeoPoint offset;
    } cases[] = {
        {5, 315, {3, 3}}, {-5, 315, {-3, -3}}, {5, 0, {5, 0}},   {1, 360, {0, 0}},  {2, 360, {1, 0}},
        {1, 45, {0, 0}},  {6, 725, {5, 0}},    {4, -90, {0, 3}}, {0, 90, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReliefOffset(c.depth, c.angle), c.offset) << c.depth << " at " << c.angle;
}

// What the shadow dialog may hand on draws as its like within the usual
// values: any type but the hard one falls off linearly unless it is 2 or 3,
// and a negative depth or an angle past a turn draws as the depth and angle
// of the same offset.
TEST(Shadow, OtherTypesNegativeDepthsAndAnglesPastATurnDrawAsTheirLikes)
{
    const auto drawn = [](bool emboss, int type, int depth, int angle) {
        ImageBoard board;
        EXPECT_EQ(board.Create(20, 20, 24, kWhite), 1);
        CGeoRect out;
        const CGeoRect rect(7, 7, 13, 13);
        if (emboss)
            EXPECT_EQ(board.DrawEmbossInRect(rect, nullptr, type, depth, angle, 30, out), 1);
        else
            EXPECT_EQ(board.DrawShadowInRect(rect, nullptr, type, depth, angle, 30, out), 1);
        return board.Render();
    };
    // Five pixels to the right; six fall short of six pixels at 180 and 360.
    const CGeoPoint right(5, 0);
    ASSERT_EQ(ReliefOffset(5, 0), right);
    ASSERT_EQ(ReliefOffset(-6, 180), right);
    ASSERT_EQ(ReliefOffset(6, 360), right);
    for (const bool emboss : {false, true}) {
        SCOPED_TRACE(emboss ? "emboss" : "shadow");
        const QImage linear = drawn(emboss, ShadowLinear, 5, 0);
        EXPECT_EQ(drawn(emboss, 7, 5, 0), linear);
        EXPECT_EQ(drawn(emboss, -1, 5, 0), linear);
        EXPECT_NE(drawn(emboss, ShadowSquare, 5, 0), linear);
        EXPECT_EQ(drawn(emboss, ShadowLinear, -6, 180), linear);
        EXPECT_EQ(drawn(emboss, ShadowLinear, 6, 360), linear);
        EXPECT_NE(drawn(emboss, ShadowLinear, -5, 0), linear);
    }
}

// A rect larger than the shape picture: beyond the picture nothing is shape.
TEST(Shadow, ShapeBeyondThePictureIsEmpty)
{
    QImage shape(3, 3, QImage::Format_RGB32);
    shape.fill(Qt::white);
    shape.setPixel(1, 1, qRgb(0, 0, 0));
    ImageBoard board;
    ASSERT_EQ(board.Create(16, 16, 24, kWhite), 1);
    CGeoRect out;
    ASSERT_EQ(board.DrawShadowInRect(CGeoRect(2, 2, 10, 10), &shape, ShadowHard, 1, 0, 0, out), 1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inShape = x >= 2 && x < 5 && y >= 2 && y < 5 && !(x == 3 && y == 3);
            const bool cast = x >= 3 && x < 6 && y >= 2 && y < 5 && !(x == 4 && y == 3);
            EXPECT_EQ(board.GetPixel(x, y), cast && !inShape ? 0u : kWhite) << x << "," << y;
        }
    EXPECT_EQ(board.DrawShadowAt(0, 0, nullptr, ShadowHard, 3, 0, 0, out), 0);
}

TEST(Emboss, HardRimsLitBehindAndDarkAhead)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(14, 10, 24, kGrey), 1);
    QImage shape(4, 4, QImage::Format_Grayscale8);
    shape.fill(255);
    CGeoRect out;
    ASSERT_EQ(board.DrawEmbossAt(4, 4, &shape, ShadowHard, 2, 0, 60, out), 1);
    EXPECT_EQ(out, CGeoRect(2, 4, 10, 8));
    // Highlight: white at transparency 60 over 128; shadow: black at 60.
    const uint32_t lit = uint32_t((128 * 60 + 255 * 40) / 100) * 0x010101;
    const uint32_t dark = uint32_t(128 * 60 / 100) * 0x010101;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 14; ++x) {
            uint32_t expected = kGrey;
            if (y >= 4 && y < 8 && (x == 2 || x == 3))
                expected = lit;
            if (y >= 4 && y < 8 && (x == 8 || x == 9))
                expected = dark;
            EXPECT_EQ(board.GetPixel(x, y), expected) << x << "," << y;
        }
}

TEST(Emboss, SoftMaskValues)
{
    // One shape pixel, offset (2, 0), linear: lit 1 step behind (1 of 2 at
    // full opacity 50, so 25 + 120), dark 1 step ahead (25); 2 steps off nothing.
    const ShadowShape shape(nullptr, 1, 1);
    const std::vector<uint8_t> mask = BuildEmbossMask(shape, CGeoPoint(2, 0), 5, 1, 2, 0, ShadowLinear, 50);
    EXPECT_EQ(mask, (std::vector<uint8_t>{0, 145, 0, 25, 0}));
}

// The emboss draws mask values 121..220 as a white highlight at transparency
// 220 - m, 1..100 as a black shadow at 100 - m, and nothing for any other
// value: 120 is a lit rim faded to nothing, not an opaque shadow.
TEST(Emboss, WhatEachMaskValueDraws)
{
    const struct {
        int mask;
        bool draws;
        uint32_t value;
        int transparency;
    } cases[] = {
        {0, false, 0, 0},           {1, true, 0, 99},          {60, true, 0, 40},
        {100, true, 0, 0},          {101, false, 0, 0},        {120, false, 0, 0},
        {121, true, 0xFFFFFF, 99},  {180, true, 0xFFFFFF, 40}, {220, true, 0xFFFFFF, 0},
        {221, false, 0, 0},         {255, false, 0, 0},
    };
    for (const auto& c : cases) {
        uint32_t value = 0x123456;
        int transparency = -1;
        ASSERT_EQ(ReliefPaintOf(c.mask, value, transparency), c.draws) << c.mask;
        if (!c.draws)
            continue;
        EXPECT_EQ(value, c.value) << c.mask;
        EXPECT_EQ(transparency, c.transparency) << c.mask;
    }
}

// Soft falloffs and small opacities leave lit rims whose opacity truncates
// to 0 (mask 120): those pixels keep their colour, every other one takes the
// shadow or highlight its mask value gives, on a grey board.
TEST(Emboss, FadedLitRimsDrawNothing)
{
    const struct {
        int type, depth, angle, transparency;
    } cases[] = {
        {ShadowSquare, 10, 315, 60},
        {ShadowLinear, 5, 315, 99},
        {ShadowSquareRoot, 7, 200, 98},
    };
    constexpr int kSide = 44;
    const CGeoRect shapeRect(15, 16, 27, 26);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.depth << " " << c.angle << " " << c.transparency);
        ImageBoard board;
        ASSERT_EQ(board.Create(kSide, kSide, 24, kGrey), 1);
        CGeoRect out;
        ASSERT_EQ(board.DrawEmbossInRect(shapeRect, nullptr, c.type, c.depth, c.angle, c.transparency, out), 1);

        // The mask as the emboss lays it over its area.
        const CGeoPoint d = ReliefOffset(c.depth, c.angle);
        const int ax = std::abs(d.x), ay = std::abs(d.y);
        const int w = shapeRect.Width() + 2 * ax, h = shapeRect.Height() + 2 * ay;
        const std::vector<uint8_t> mask = BuildEmbossMask(ShadowShape(nullptr, shapeRect.Width(), shapeRect.Height()),
                                                          CGeoPoint(ax, ay), w, h, d.x, d.y, c.type,
                                                          100 - c.transparency);
        ASSERT_GT(std::count(mask.begin(), mask.end(), uint8_t(120)), 0) << "a faded lit rim to keep";
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const int mx = x - shapeRect.left + ax, my = y - shapeRect.top + ay;
                const int m = mx >= 0 && my >= 0 && mx < w && my < h ? mask[size_t(my) * size_t(w) + size_t(mx)] : 0;
                uint32_t expected = kGrey;
                if (m >= 121 && m <= 220) {
                    const int t = 220 - m;
                    expected = uint32_t((0x80 * t + 255 * (100 - t)) / 100) * 0x010101;
                } else if (m >= 1 && m <= 100) {
                    expected = uint32_t(0x80 * (100 - m) / 100) * 0x010101;
                }
                ASSERT_EQ(board.GetPixel(x, y), expected) << x << "," << y << " mask " << m;
            }
        }
    }
}

} // namespace
