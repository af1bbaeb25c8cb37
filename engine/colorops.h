#pragma once
// Arithmetic on colour words 0x00BBGGRR shared by the whole engine.

#include "engine/planerecord.h"
#include "foundation/core/colormodels.h"

#include <cstdint>

// a when a = b, else each of the four bytes (wa * a + wb * b) / (wa + wb).
// Weights that add up to 0 or less give a.
uint32_t BlendColors(uint32_t a, uint32_t b, int weightA, int weightB);
// Each component plus its delta, clamped to 0..255; the top byte becomes 0.
inline uint32_t AddRGB(uint32_t color, int deltaRed, int deltaGreen, int deltaBlue)
{
    auto clampByte = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
    return MakeColorWord(clampByte(ColorWordRed(color) + deltaRed), clampByte(ColorWordGreen(color) + deltaGreen),
                         clampByte(ColorWordBlue(color) + deltaBlue));
}
inline uint32_t ShiftRGB(uint32_t color, int delta) { return AddRGB(color, delta, delta, delta); }
// |dR| + |dG| + |dB|, 0..765.
int ColorDistance(uint32_t a, uint32_t b);
// (59 red + 30 green + 11 blue) / 100: red weighs 59 and green 30.
constexpr int Luminance(uint32_t color)
{
    return (59 * ColorWordRed(color) + 30 * ColorWordGreen(color) + 11 * ColorWordBlue(color)) / 100;
}
// Index of the entry with the smallest |dR| + |dG| + |dB| among the first
// count, ties to the lowest index; error = colour minus entry per component
// (red, green, blue). 0 and the colour itself as error without entries.
int NearestColor(uint32_t color, int count, const PaletteEntry* palette, int error[3] = nullptr);
// Each of red, green, blue: v + c * (v - 128) / 100, clamped; top byte 0.
uint32_t ContrastColor(uint32_t color, int contrast);
