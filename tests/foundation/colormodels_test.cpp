/*
 * Checks the conversions between packed 32-bit colour words and CMY, CMYK, HSV and HLS words, and
 * the bridge to Qt's QRgb. Each test holds a table of inputs and expected words, runs every listed
 * conversion on each row and prints the input in hex when a check fails. Round trips are not
 * expected to return the input: the back columns record the drift that integer truncation causes
 * in each direction, so a change in rounding shows up here as a changed expected word.
 */
#include "foundation/core/colormodels.h"

#include <gtest/gtest.h>

namespace {

// Packs four percentages into one word, c in the lowest byte and k in the highest; for example
// Cmyk(0, 49, 100, 0) is 0x00643100.
constexpr uint32_t Cmyk(int c, int m, int y, int k) { return uint32_t(c) | uint32_t(m) << 8 | uint32_t(y) << 16 | uint32_t(k) << 24; }
// Keeps only the low 16 bits of the hue, so a negative hue such as -30 travels as 0xFFE2; the
// other two components go in bytes 2 and 3.
constexpr uint32_t HueWord(int h, int b2, int b3) { return uint32_t(h & 0xFFFF) | uint32_t(b2) << 16 | uint32_t(b3) << 24; }

} // namespace

TEST(ColorModels, CmyAndCmyk)
{
    struct Case {
        // cmykBack is what both CmykToRgb and CmyToRgb must give for the row; the white row has
        // cmy and cmyk both zero.
        uint32_t rgb, cmy, cmyk, cmykBack;
    } cases[] = {
        {MakeColorWord(0, 0, 0), Cmyk(100, 100, 100, 0), Cmyk(0, 0, 0, 100), MakeColorWord(0, 0, 0)},
        {MakeColorWord(255, 255, 255), 0, 0, MakeColorWord(255, 255, 255)},
        {MakeColorWord(128, 128, 128), Cmyk(49, 49, 49, 0), Cmyk(0, 0, 0, 49), MakeColorWord(131, 131, 131)},
        {MakeColorWord(255, 128, 0), Cmyk(0, 49, 100, 0), Cmyk(0, 49, 100, 0), MakeColorWord(255, 131, 0)},
        {MakeColorWord(10, 20, 30), Cmyk(96, 92, 88, 0), Cmyk(8, 4, 0, 88), MakeColorWord(11, 21, 31)},
    };
    // Every row runs all six paths, so its cmy and cmyk must agree with each other: grey 128 has
    // 49 in each ink as CMY, which CmyToCmyk moves wholly into k, and both ways back give 131
    // rather than 128.
    for (const Case& c : cases) {
        EXPECT_EQ(RgbToCmy(c.rgb), c.cmy) << std::hex << c.rgb;
        EXPECT_EQ(RgbToCmyk(c.rgb), c.cmyk) << std::hex << c.rgb;
        EXPECT_EQ(CmyToCmyk(c.cmy), c.cmyk) << std::hex << c.rgb;
        EXPECT_EQ(CmykToCmy(c.cmyk), c.cmy) << std::hex << c.rgb;
        EXPECT_EQ(CmykToRgb(c.cmyk), c.cmykBack) << std::hex << c.rgb;
        EXPECT_EQ(CmyToRgb(c.cmy), c.cmykBack) << std::hex << c.rgb;
    }
    // Black plus a cyan share is clamped to 100 %.
    EXPECT_EQ(CmykToCmy(Cmyk(30, 0, 0, 90)), Cmyk(100, 90, 90, 0));
}

TEST(ColorModels, RgbToHsv)
{
    struct Case {
        uint32_t rgb, hsv;
    } cases[] = {
        {MakeColorWord(255, 255, 255), HueWord(0, 0, 100)},
        {MakeColorWord(255, 254, 254), HueWord(0, 0, 100)}, // 1 x 100 / 255 truncates to 0
        {MakeColorWord(0, 0, 0), HueWord(0, 0, 0)},
        {MakeColorWord(255, 0, 0), HueWord(0, 100, 100)},
        {MakeColorWord(0, 255, 0), HueWord(120, 100, 100)},
        {MakeColorWord(0, 0, 255), HueWord(240, 100, 100)},
        {MakeColorWord(255, 255, 0), HueWord(60, 100, 100)},
        {MakeColorWord(255, 0, 255), HueWord(300, 100, 100)},
        {MakeColorWord(100, 255, 0), HueWord(97, 100, 100)}, // truncated before adding 120
    };
    // Hues of primaries and secondaries land on multiples of 60, and a grey or black gets hue and
    // saturation 0.
    for (const Case& c : cases)
        EXPECT_EQ(RgbToHsv(c.rgb), c.hsv) << std::hex << c.rgb;
}

// Hues 20, 80, 150, 210, 270 and 330 fall one in each 60-degree sector, so each channel order in
// the row comments is exercised once.
TEST(ColorModels, HsvToRgbEverySector)
{
    struct Case {
        int hue, s, v;
        uint32_t rgb;
    } cases[] = {
        {20, 100, 100, MakeColorWord(255, 86, 0)},   // 0: V, t, p
        {80, 100, 100, MakeColorWord(170, 255, 0)},  // 1: q, V, p
        {150, 100, 100, MakeColorWord(0, 255, 127)}, // 2: p, V, t
        {210, 100, 100, MakeColorWord(0, 127, 255)}, // 3: p, q, V
        {270, 100, 100, MakeColorWord(127, 0, 255)}, // 4: t, p, V
        {330, 100, 100, MakeColorWord(255, 0, 127)}, // 5: V, p, q
        {360, 100, 100, MakeColorWord(255, 0, 0)},   // taken as 0
        {-30, 100, 100, MakeColorWord(255, 0, 127)}, // taken as 330
        {123, 0, 50, MakeColorWord(127, 127, 127)},  // grey: hue ignored
        {0, 50, 80, MakeColorWord(204, 102, 102)},
    };
    // The top byte of every expected word is zero, so the int form must equal the word.
    for (const Case& c : cases) {
        EXPECT_EQ(HsvToRgb(HueWord(c.hue, c.s, c.v)), c.rgb) << c.hue;
        EXPECT_EQ(HsvToRgbInt(HueWord(c.hue, c.s, c.v)), int(c.rgb)) << c.hue;
    }
}

TEST(ColorModels, HlsBothWays)
{
    struct Case {
        uint32_t rgb, hls, back;
    } cases[] = {
        {MakeColorWord(255, 0, 0), HueWord(0, 49, 100), MakeColorWord(249, 0, 0)},
        {MakeColorWord(255, 200, 200), HueWord(0, 89, 100), MakeColorWord(255, 198, 198)}, // light half, d = 55
        {MakeColorWord(0, 255, 0), HueWord(120, 49, 100), MakeColorWord(0, 249, 0)},
        {MakeColorWord(0, 0, 255), HueWord(240, 49, 100), MakeColorWord(0, 0, 249)},
        {MakeColorWord(255, 0, 255), HueWord(300, 49, 100), MakeColorWord(249, 0, 249)},
        {MakeColorWord(100, 255, 0), HueWord(96, 49, 100), MakeColorWord(99, 249, 0)}, // sector added before truncating
        {MakeColorWord(128, 128, 128), HueWord(0, 50, 0), MakeColorWord(127, 127, 127)},
    };
    // The back column shows the loss of the round trip: full red with lightness 49 and saturation
    // 100 comes back as 249.
    for (const Case& c : cases) {
        EXPECT_EQ(RgbToHls(c.rgb), c.hls) << std::hex << c.rgb;
        EXPECT_EQ(HlsToRgb(c.hls), c.back) << std::hex << c.rgb;
    }
    // Hue outside 0..359 is brought back once.
    EXPECT_EQ(HlsToRgb(HueWord(360, 49, 100)), HlsToRgb(HueWord(0, 49, 100)));
    EXPECT_EQ(HlsToRgb(HueWord(-60, 49, 100)), HlsToRgb(HueWord(300, 49, 100)));
}

// With m1 0 and m2 98 the rows trace the ranges: hue 30 gives 98 x 30 / 60 = 49, 60 to 179 give
// m2, 210 climbs down to 49, 240 gives m1, 400 is brought back to 40 and gives 65, and -60 becomes
// 300 and gives m1.
TEST(ColorModels, HlsChannel)
{
    struct Case {
        int m1, m2, hue, expected;
    } cases[] = {
        {0, 98, 30, 49}, {0, 98, 60, 98}, {0, 98, 179, 98}, {0, 98, 210, 49},
        {0, 98, 240, 0}, {0, 98, 400, 65}, {0, 98, -60, 0}, {50, 150, 100, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HlsChannel(c.m1, c.m2, c.hue), c.expected) << c.hue;
}

TEST(ColorModels, ColorWordBridge)
{
    // Bytes 0 and 2 trade places, byte 1 stays and the top byte is cleared: 0x11223344 gives
    // 0x00443322.
    EXPECT_EQ(SwapRedBlue(0x11223344u), 0x00443322u);
    EXPECT_EQ(ColorWordFromRgb(qRgb(0x12, 0x34, 0x56)), 0x00563412u);
    // Alpha in a QRgb is dropped, so an opaque and a half-transparent colour give the same word.
    EXPECT_EQ(ColorWordFromRgb(qRgba(0x12, 0x34, 0x56, 0x80)), 0x00563412u);
    // A colour word of a 32-bit image may carry alpha in its top byte.
    EXPECT_EQ(RgbFromColorWord(0x7F563412u), qRgb(0x12, 0x34, 0x56));
    // An all-zero word still gives opaque black, since qRgb sets alpha to 255.
    EXPECT_EQ(RgbFromColorWord(0), qRgb(0, 0, 0));
    EXPECT_EQ(MakeColorWord(1, 2, 3), 0x00030201u);
    EXPECT_EQ(ColorWordRed(0x00030201u), 1);
    EXPECT_EQ(ColorWordGreen(0x00030201u), 2);
    EXPECT_EQ(ColorWordBlue(0x00030201u), 3);
}
