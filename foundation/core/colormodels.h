#pragma once
// Colour words and the packed colour models of the colour picker, the
// cabinets and the saturation operations. A colour word is 0x00BBGGRR (red in
// byte 0); percentages are 0..100 and hues 0..359 degrees.
//
//   CMY   byte 0 cyan %, byte 1 magenta %, byte 2 yellow %
//   CMYK  as CMY, byte 3 black %
//   HSV   bits 0..15 hue (signed), byte 2 saturation %, byte 3 value %
//   HLS   bits 0..15 hue (signed), byte 2 lightness %, byte 3 saturation %
//
// The integer steps (which division truncates where) decide the numbers the
// user sees, so they must not be "improved".

#include <QRgb>
#include <cstdint>

constexpr uint32_t MakeColorWord(int r, int g, int b)
{
    return uint32_t(r & 0xFF) | uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF) << 16;
}
constexpr int ColorWordRed(uint32_t w) { return int(w & 0xFF); }
constexpr int ColorWordGreen(uint32_t w) { return int(w >> 8 & 0xFF); }
constexpr int ColorWordBlue(uint32_t w) { return int(w >> 16 & 0xFF); }

// Exchanges bytes 0 and 2 and clears byte 3.
constexpr uint32_t SwapRedBlue(uint32_t w)
{
    return (w & 0xFF) << 16 | (w & 0xFF00) | (w >> 16 & 0xFF);
}

// The one bridge between toolkit colours and colour words. Qt's opaque
// pixels carry 0xFF in the top byte, which a colour word never has.
constexpr uint32_t ColorWordFromRgb(QRgb rgb) { return SwapRedBlue(rgb & 0x00FFFFFFu); }
constexpr QRgb RgbFromColorWord(uint32_t w) { return 0xFF000000u | SwapRedBlue(w & 0x00FFFFFFu); }

constexpr int MaxOf3(int a, int b, int c) { return a > b ? (a > c ? a : c) : (b > c ? b : c); }
constexpr int MinOf3(int a, int b, int c) { return a < b ? (a < c ? a : c) : (b < c ? b : c); }

uint32_t RgbToCmy(uint32_t color);
uint32_t RgbToCmyk(uint32_t color);
uint32_t CmyToRgb(uint32_t cmy);
uint32_t CmykToRgb(uint32_t cmyk);
uint32_t CmyToCmyk(uint32_t cmy);
uint32_t CmykToCmy(uint32_t cmyk);
uint32_t RgbToHsv(uint32_t color);
uint32_t HsvToRgb(uint32_t hsv);
int HsvToRgbInt(uint32_t hsv);
uint32_t RgbToHls(uint32_t color);
uint32_t HlsToRgb(uint32_t hls);
// One channel percentage of HlsToRgb.
int HlsChannel(int m1, int m2, int hue);
