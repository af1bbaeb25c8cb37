/*
 * Byte-wise arithmetic on colour words: weighted blending, the |dR| + |dG| + |dB| distance, the
 * nearest palette entry with the error left over for diffusion, and a contrast stretch about 128.
 */
#include "engine/colorops.h"

#include <algorithm>
#include <cstdlib>

uint32_t BlendColors(uint32_t a, uint32_t b, int weightA, int weightB)
{
    const int sum = weightA + weightB;
    if (a == b || sum <= 0)
        return a;
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int byteA = int((a >> shift) & 0xFF);
        const int byteB = int((b >> shift) & 0xFF);
        // The clamp matters only when one weight is negative: weights 3 and -1 on bytes 200 and 0
        // give 600 / 2 = 300, kept at 255; weights 1 and 3 on 0 and 200 give 600 / 4 = 150.
        const int mixed = std::clamp((weightA * byteA + weightB * byteB) / sum, 0, 255);
        result |= uint32_t(mixed) << shift;
    }
    return result;
}

int ColorDistance(uint32_t a, uint32_t b)
{
    return std::abs(ColorWordRed(a) - ColorWordRed(b)) + std::abs(ColorWordGreen(a) - ColorWordGreen(b))
        + std::abs(ColorWordBlue(a) - ColorWordBlue(b));
}

int NearestColor(uint32_t color, int count, const PaletteEntry* palette, int error[3])
{
    const int red = ColorWordRed(color);
    const int green = ColorWordGreen(color);
    const int blue = ColorWordBlue(color);
    int best = 0;
    int bestDistance = 1 << 30;
    // The strict < keeps the lowest index among ties, and an exact match ends the scan early.
    for (int i = 0; palette && i < count; ++i) {
        const int distance = std::abs(red - palette[i].red) + std::abs(green - palette[i].green)
            + std::abs(blue - palette[i].blue);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
            if (distance == 0)
                break;
        }
    }
    // With no palette or no entries, best stays 0 and the error is the colour itself.
    if (error) {
        const bool found = palette && count > 0;
        error[0] = red - (found ? palette[best].red : 0);
        error[1] = green - (found ? palette[best].green : 0);
        error[2] = blue - (found ? palette[best].blue : 0);
    }
    return best;
}

uint32_t ContrastColor(uint32_t color, int contrast)
{
    // Division truncates toward zero: contrast 50 takes 200 to 200 + 3600 / 100 = 236 and 50 to 50
    // - 3900 / 100 = 11.
    auto apply = [contrast](int v) { return std::clamp(v + contrast * (v - 128) / 100, 0, 255); };
    return MakeColorWord(apply(ColorWordRed(color)), apply(ColorWordGreen(color)), apply(ColorWordBlue(color)));
}
