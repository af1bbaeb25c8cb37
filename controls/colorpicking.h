#pragma once
// What the colour picker's display gives at a pointer position, its two
// computed pictures and the palette snapping. Pure integer arithmetic over
// the colour models, so the numbers the user sees are exact.
//
// The display is the inside of the picker's sunken frame: it starts at
// (kDisplayLeft, kDisplayTop) and is width by height pixels. x and y are
// widget coordinates.

#include <QImage>
#include <cstdint>

inline constexpr int kDisplayLeft = 46;
inline constexpr int kDisplayTop = 1;
// Sizes of the two pictures that every picker shares.
inline constexpr int kWheelSize = 60;
inline constexpr int kFieldWidth = 120;
inline constexpr int kFieldHeight = 60;

constexpr uint32_t MakeHsvWord(int hue, int saturation, int value)
{
    return uint32_t(hue & 0xFFFF) | uint32_t(saturation & 0xFF) << 16 | uint32_t(value & 0xFF) << 24;
}
constexpr uint32_t MakeHlsWord(int hue, int lightness, int saturation)
{
    return uint32_t(hue & 0xFFFF) | uint32_t(lightness & 0xFF) << 16 | uint32_t(saturation & 0xFF) << 24;
}
constexpr int HsvHue(uint32_t hsv) { return int16_t(hsv & 0xFFFF); }
constexpr int HsvSaturation(uint32_t hsv) { return int(hsv >> 16 & 0xFF); }
constexpr int HsvValue(uint32_t hsv) { return int(hsv >> 24 & 0xFF); }
// Byte i (0..3) of a packed word, and the word with that byte replaced.
constexpr int WordByte(uint32_t word, int i) { return int(word >> (8 * i) & 0xFF); }
constexpr uint32_t WithByte(uint32_t word, int i, int value)
{
    return (word & ~(0xFFu << (8 * i))) | uint32_t(value & 0xFF) << (8 * i);
}

// Hue and lightness field: hue runs left to right, lightness top (100) to bottom (0).
uint32_t PickFieldColor(int x, int y, int width, int height);
// Grey ramp: 0 at the left edge to 255 past the right.
int PickGreyLevel(int x, int width);

struct WheelPick {
    int hue = 0;
    int saturation = 0;
};
// The HSV wheel of diameter height in the display's top-left corner. A press
// outside the circle misses (false); while dragging the saturation stops at
// 100. A wheel two or three pixels high, whose ring has no radius, misses always.
bool PickWheel(int x, int y, int height, bool dragging, WheelPick& pick);
// The value bar beside the wheel, rows kDisplayTop to height: 100 at the top.
int PickBarValue(int y, int height);
// The value a row of the bar is painted in.
int BarRowValue(int y, int height);

// Pixel (x, y) is hue 3x, lightness 100 - y * 100 / 60, full saturation.
QImage MakeFieldPicture();
// The HSV wheel at value 100 on the given background.
QImage MakeWheelPicture(QRgb background);

// Palette entries are 4 bytes each: blue, green, red, 0.
uint32_t PaletteEntryWord(const uint8_t* entries, int index);
// The entry with the least sum of absolute differences; the first one on ties.
int NearestPaletteIndex(const uint8_t* entries, int count, int red, int green, int blue);
