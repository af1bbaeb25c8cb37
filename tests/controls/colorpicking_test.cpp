// What the colour picker's display gives at a pointer position, its two
// pictures and the palette snapping. Expected words were worked out by hand
// from the integer steps of the colour models.

#include "controls/colorpicking.h"

#include "foundation/core/colormodels.h"

#include <gtest/gtest.h>

namespace {

// The colour cabinet's display: 93 by 82 pixels.
constexpr int kDw = 93;
constexpr int kDh = 82;

struct FieldCase {
    int x, y, width, height;
    uint32_t word;
};

TEST(ColorPicking, FieldGivesHueAcrossAndLightnessDown)
{
    const FieldCase cases[] = {
        {46, 1, kDw, kDh, 0xFFFFFF},         // top-left corner: lightness 100
        {45, -5, kDw, kDh, 0xFFFFFF},        // left of and above the display
        {46 + kDw, 1, kDw, kDh, 0xFFFFFF},   // past the right: hue 360 is hue 0
        {46, 1 + kDh, kDw, kDh, 0x000000},   // below: lightness 0
        {56, 21, kDw, kDh, 0x84D1FF},        // hue 38, lightness 76
        {86, 31, 120, 60, 0x00FF00},         // hue 120, lightness 50
    };
    for (const FieldCase& c : cases)
        EXPECT_EQ(PickFieldColor(c.x, c.y, c.width, c.height), c.word) << c.x << "," << c.y;
}

TEST(ColorPicking, DegenerateDisplaysPickTheirEdges)
{
    EXPECT_EQ(PickFieldColor(46, 1, 0, 0), 0x000000u);
    EXPECT_EQ(PickFieldColor(45, 0, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(PickGreyLevel(46, 0), 255);
    EXPECT_EQ(PickGreyLevel(45, 0), 0);
}

TEST(ColorPicking, GreyRampRunsFromBlackToWhite)
{
    EXPECT_EQ(PickGreyLevel(40, kDw), 0);
    EXPECT_EQ(PickGreyLevel(46, kDw), 0);
    EXPECT_EQ(PickGreyLevel(46 + 92, kDw), 252);
    EXPECT_EQ(PickGreyLevel(46 + kDw, kDw), 255);
    EXPECT_EQ(PickGreyLevel(46 + 31, kDw), 85);
}

struct WheelCase {
    int x, y;
    bool dragging;
    bool hit;
    int hue, saturation;
};

TEST(ColorPicking, WheelGivesHueByAngleAndSaturationByDistance)
{
    // Display 82 high: radius 41, saturation 100 at distance 40; centre (87, 42).
    const WheelCase cases[] = {
        {87, 11, false, true, 90, 77},    // centre column above the centre
        {87, 62, false, true, 270, 50},   // centre column below the centre
        {87, 42, false, true, 270, 0},    // the centre itself
        {117, 42, false, true, 0, 75},    // right of the centre
        {117, 52, false, true, 342, 77},  // a negative angle gains 360
        {46, 1, false, false, 0, 0},      // a press outside the circle misses
        {46, 1, true, true, 135, 100},    // a drag outside stops at the rim
        {87, 1, false, false, 0, 0},      // one pixel past the rim
        {87, 2, false, true, 90, 100},    // on the rim
    };
    for (const WheelCase& c : cases) {
        WheelPick pick;
        ASSERT_EQ(PickWheel(c.x, c.y, kDh, c.dragging, pick), c.hit) << c.x << "," << c.y;
        if (!c.hit)
            continue;
        EXPECT_EQ(pick.hue, c.hue) << c.x << "," << c.y;
        EXPECT_EQ(pick.saturation, c.saturation) << c.x << "," << c.y;
    }
}

TEST(ColorPicking, WheelWithARingOfNoRadiusPicksNothing)
{
    WheelPick pick;
    for (int height : {2, 3}) {
        EXPECT_FALSE(PickWheel(47, 2, height, false, pick)) << height;
        EXPECT_FALSE(PickWheel(47, 2, height, true, pick)) << height;
    }
    // Lower still, the ring's radius is -1: every press misses, and a drag
    // cut to the rim is at full saturation.
    for (int height : {-1, 0, 1}) {
        EXPECT_FALSE(PickWheel(46, 1, height, false, pick)) << height;
        pick = WheelPick{};
        EXPECT_TRUE(PickWheel(46, 0, height, true, pick)) << height;
        EXPECT_EQ(pick.saturation, 100) << height;
        EXPECT_EQ(pick.hue, 90) << height;
    }
    EXPECT_TRUE(PickWheel(47, 2, 4, false, pick));
}

TEST(ColorPicking, ValueBarRunsFromHundredAtTheTopToZeroBelow)
{
    EXPECT_EQ(PickBarValue(0, kDh), 100);
    EXPECT_EQ(PickBarValue(1, kDh), 100);
    EXPECT_EQ(PickBarValue(42, kDh), 50);
    EXPECT_EQ(PickBarValue(kDh, kDh), 1);
    EXPECT_EQ(PickBarValue(kDh + 1, kDh), 0);
    EXPECT_EQ(BarRowValue(1, kDh), 100);
    EXPECT_EQ(BarRowValue(42, kDh), 50);
    EXPECT_EQ(BarRowValue(81, kDh), 2);
    // A bar of no height: above it 100, every row from its top down below it.
    EXPECT_EQ(PickBarValue(0, 0), 100);
    EXPECT_EQ(PickBarValue(1, 0), 0);
    EXPECT_EQ(PickBarValue(5, 0), 0);
    EXPECT_EQ(BarRowValue(5, 0), 100);
}

uint32_t WordAt(const QImage& image, int x, int y)
{
    return ColorWordFromRgb(image.pixel(x, y));
}

TEST(ColorPicking, WheelPicture)
{
    const QRgb grey = qRgb(200, 201, 202);
    const QImage wheel = MakeWheelPicture(grey);
    ASSERT_EQ(wheel.size(), QSize(kWheelSize, kWheelSize));
    EXPECT_EQ(WordAt(wheel, 30, 30), 0xFFFFFFu);  // centre: no saturation
    EXPECT_EQ(WordAt(wheel, 59, 30), 0x0000FFu);  // hue 0 on the rim
    EXPECT_EQ(WordAt(wheel, 30, 1), 0x00FF7Fu);   // hue 90 straight up
    EXPECT_EQ(WordAt(wheel, 30, 59), 0xFF007Fu);  // hue 270 straight down
    EXPECT_EQ(WordAt(wheel, 10, 45), 0xFF7723u);  // atan2 gives -143, the conversion adds 360
    EXPECT_EQ(wheel.pixel(0, 0), grey | 0xFF000000u);
    EXPECT_EQ(wheel.pixel(59, 59), grey | 0xFF000000u);
}

TEST(ColorPicking, FieldPicture)
{
    const QImage field = MakeFieldPicture();
    ASSERT_EQ(field.size(), QSize(kFieldWidth, kFieldHeight));
    EXPECT_EQ(WordAt(field, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(WordAt(field, 40, 30), 0x00FF00u);
    EXPECT_EQ(WordAt(field, 0, 59), 0x00000Au);
    EXPECT_EQ(WordAt(field, 100, 20), 0xFF56FFu);
}

TEST(ColorPicking, NearestPaletteEntry)
{
    // Entries are blue, green, red, 0.
    const uint8_t entries[] = {
        0, 0, 0, 0,        // black
        0, 0, 200, 0,      // red 200
        0, 0, 100, 0,      // red 100
        100, 0, 0, 0,      // blue 100
        0, 0, 200, 0,      // red 200 again
    };
    EXPECT_EQ(NearestPaletteIndex(entries, 5, 200, 0, 0), 1);
    EXPECT_EQ(NearestPaletteIndex(entries, 5, 150, 0, 0), 1);  // a tie: the first wins
    EXPECT_EQ(NearestPaletteIndex(entries, 5, 149, 0, 0), 2);
    EXPECT_EQ(NearestPaletteIndex(entries, 5, 0, 0, 60), 3);
    EXPECT_EQ(NearestPaletteIndex(entries, 5, 10, 10, 10), 0);
    EXPECT_EQ(NearestPaletteIndex(entries, 0, 10, 10, 10), 0);
    EXPECT_EQ(PaletteEntryWord(entries, 3), 0x640000u);
    EXPECT_EQ(PaletteEntryWord(entries, 1), 0x0000C8u);
}

} // namespace
