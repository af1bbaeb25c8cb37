/*
 * Converts colour words between RGB and the CMY, CMYK, HSV and HLS models, each packed into one
 * 32-bit word. CMY and CMYK hold whole percents 0..100 in bytes 0 to 3. HSV and HLS keep the hue,
 * 0..359, as a signed 16-bit field in the low half, then two percents in bytes 2 and 3. All
 * arithmetic is integer division, so a round trip can drift: red 128 goes to cyan 49 and back to
 * 131.
 */
#include "foundation/core/colormodels.h"

#include <cmath>

namespace {

constexpr uint32_t Pack(int b0, int b1, int b2, int b3)
{
    return uint32_t(b0 & 0xFF) | uint32_t(b1 & 0xFF) << 8 | uint32_t(b2 & 0xFF) << 16 | uint32_t(b3 & 0xFF) << 24;
}
constexpr int Byte(uint32_t w, int i) { return int(w >> (8 * i) & 0xFF); }
// The cast to int16_t brings back a negative hue stored by PackHue.
constexpr int Hue(uint32_t w) { return int16_t(w & 0xFFFF); }
constexpr uint32_t PackHue(int hue, int b2, int b3) { return uint32_t(hue & 0xFFFF) | uint32_t(b2 & 0xFF) << 16 | uint32_t(b3 & 0xFF) << 24; }

// One fold of 360 only covers hues from -360 to 719, which includes the h±120 that HlsToRgb
// passes.
int NormaliseHue(int h)
{
    if (h > 359)
        h -= 360;
    else if (h < 0)
        h += 360;
    return h;
}

int PercentToByte(int percent) { return percent * 255 / 100; }
int Min100(int v) { return v < 100 ? v : 100; }

} // namespace

uint32_t RgbToCmy(uint32_t color)
{
    return Pack((255 - ColorWordRed(color)) * 100 / 255, (255 - ColorWordGreen(color)) * 100 / 255,
                (255 - ColorWordBlue(color)) * 100 / 255, 0);
}

// The shared part of the three inks becomes black. For example, CMY (60, 40, 30) gives k 30 and
// CMYK (30, 10, 0, 30).
uint32_t CmyToCmyk(uint32_t cmy)
{
    const int c = Byte(cmy, 0), m = Byte(cmy, 1), y = Byte(cmy, 2);
    const int k = MinOf3(c, m, y);
    return Pack(c - k, m - k, y - k, k);
}

uint32_t RgbToCmyk(uint32_t color) { return CmyToCmyk(RgbToCmy(color)); }

// Adding black back can exceed 100 for a word not made by CmyToCmyk, hence the clamp.
uint32_t CmykToCmy(uint32_t cmyk)
{
    const int k = Byte(cmyk, 3);
    return Pack(Min100(Byte(cmyk, 0) + k), Min100(Byte(cmyk, 1) + k), Min100(Byte(cmyk, 2) + k), 0);
}

uint32_t CmyToRgb(uint32_t cmy)
{
    return MakeColorWord(255 - PercentToByte(Byte(cmy, 0)), 255 - PercentToByte(Byte(cmy, 1)),
                         255 - PercentToByte(Byte(cmy, 2)));
}

uint32_t CmykToRgb(uint32_t cmyk) { return CmyToRgb(CmykToCmy(cmyk)); }

uint32_t RgbToHsv(uint32_t color)
{
    const int r = ColorWordRed(color), g = ColorWordGreen(color), b = ColorWordBlue(color);
    const int mx = MaxOf3(r, g, b), mn = MinOf3(r, g, b);
    const int v = mx * 100 / 255;
    // Saturation divides by the maximum, so black is caught here before it can divide by zero.
    const int s = mx == 0 ? 0 : (mx - mn) * 100 / mx;
    if (s == 0)
        return PackHue(0, 0, v);
    const double span = mx - mn;
    const double rc = (mx - r) / span, gc = (mx - g) / span, bc = (mx - b) / span;
    int h;
    // Each branch measures the hue from the largest channel. For example, (255, 128, 0) has bc 1
    // and gc 0.498, so the hue is int(30.1), which is 30.
    if (r == mx)
        h = int((bc - gc) * 60);
    else if (g == mx)
        h = int((rc - bc) * 60) + 120;
    else
        h = int((gc - rc) * 60) + 240;
    if (h < 0)
        h += 360;
    return PackHue(h, s, v);
}

uint32_t HsvToRgb(uint32_t hsv)
{
    const int s = Byte(hsv, 2), v = Byte(hsv, 3);
    if (s == 0) {
        const int grey = PercentToByte(v);
        return MakeColorWord(grey, grey, grey);
    }
    const int h = NormaliseHue(Hue(hsv));
    // i is the 60-degree sector, 0..5, and f is the offset within it. The default branch serves
    // sector 5.
    const int i = h / 60;
    const int f = h - 60 * i;
    const int p = PercentToByte((100 - s) * v / 100);
    const int q = PercentToByte((100 - s * f / 60) * v / 100);
    const int t = PercentToByte((100 - s * (60 - f) / 60) * v / 100);
    const int vb = PercentToByte(v);
    // Tracing hue 30, s 100, v 100: i is 0, p is 0 and t is 50%, which is 127, so the result is
    // (255, 127, 0).
    switch (i) {
    case 0: return MakeColorWord(vb, t, p);
    case 1: return MakeColorWord(q, vb, p);
    case 2: return MakeColorWord(p, vb, t);
    case 3: return MakeColorWord(p, q, vb);
    case 4: return MakeColorWord(t, p, vb);
    default: return MakeColorWord(vb, p, q);
    }
}

int HsvToRgbInt(uint32_t hsv) { return int(HsvToRgb(hsv)); }

uint32_t RgbToHls(uint32_t color)
{
    const int r = ColorWordRed(color), g = ColorWordGreen(color), b = ColorWordBlue(color);
    const int mx = MaxOf3(r, g, b), mn = MinOf3(r, g, b);
    const int l = ((mx + mn) / 2) * 100 / 255;
    if (mx == mn)
        return PackHue(0, l, 0);
    // Lightness at or below half divides by the sum; above half it divides by its mirror, 510
    // minus the sum.
    const int d = l <= 50 ? mx + mn : 510 - mx - mn;
    const int s = int((mx - mn) * 100.0 / d);
    const double span = mx - mn;
    const double rc = (mx - r) / span, gc = (mx - g) / span, bc = (mx - b) / span;
    double h;
    if (r == mx)
        h = bc - gc;
    else if (g == mx)
        h = 2 + rc - bc;
    else
        h = 4 + gc - rc;
    h *= 60;
    if (h < 0)
        h += 360;
    // In HLS, lightness goes in byte 2 and saturation in byte 3.
    return PackHue(int(h), l, s);
}

int HlsChannel(int m1, int m2, int hue)
{
    const int h = NormaliseHue(hue);
    int v;
    // The channel rises over 0..59, stays at m2 over 60..179, falls over 180..239, and sits at m1
    // otherwise.
    if (h <= 59)
        v = m1 + (m2 - m1) * h / 60;
    else if (h <= 179)
        v = m2;
    else if (h <= 239)
        v = m1 + (m2 - m1) * (240 - h) / 60;
    else
        v = m1;
    return Min100(v);
}

uint32_t HlsToRgb(uint32_t hls)
{
    const int h = NormaliseHue(Hue(hls));
    const int l = Byte(hls, 2), s = Byte(hls, 3);
    if (s == 0) {
        const int grey = PercentToByte(l);
        return MakeColorWord(grey, grey, grey);
    }
    // Tracing l 50 and s 100: m2 is 100 and m1 is 0. At hue 0, red reads 120, which gives 255, and
    // blue reads -120, which folds to 240 and gives 0.
    const int m2 = l <= 50 ? l * (100 + s) / 100 : l + s - l * s / 100;
    const int m1 = 2 * l - m2;
    return MakeColorWord(PercentToByte(HlsChannel(m1, m2, h + 120)), PercentToByte(HlsChannel(m1, m2, h)),
                         PercentToByte(HlsChannel(m1, m2, h - 120)));
}
