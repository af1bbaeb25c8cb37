// One pixel by brush kind, against the plane or the pre-stroke copy.

#include "engine/colorops.h"
#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "engine/random.h"
#include "engine/texturemap.h"

#include <algorithm>

namespace {

// Transparency of the pastel and crayon kinds at a pixel: the texture's
// darkness e (0 when no texture is loaded, which leaves the pixel alone).
int TexturedTransparency(int t, int x, int y)
{
    // With t 20, a texture value of 25 gives 20 + 80 * 25 / 50 = 60. A value of 50 gives t itself,
    // and values above 50 fall below t, even below 0, so the callers clamp.
    const int e = g_textureMap.Sample(x, y);
    return t + (100 - t) * (50 - e) / 50;
}

// This relies on the tone kinds lying between BrushBurn and BrushDesaturate in the kind numbering.
bool IsToneKind(int kind)
{
    return kind >= BrushBurn && kind <= BrushDesaturate;
}

// Blur and the tone kinds paint a value made from the image itself; the tone
// kinds start from the plane's pixel or the pre-stroke copy's. False for
// every other kind.
bool PlotFromImage(ImageBoard& board, int x, int y, int kind, int t, bool fromOriginal)
{
    uint32_t color = 0;
    // Blur reports the pixel handled even when BlurSample writes nothing, so a palette plane is
    // never painted with the plain value.
    if (kind == BrushBlur) {
        if (board.BlurSample(x, y, 100 - t, color))
            board.SetPixel(x, y, color, 0);
        return true;
    }
    if (!IsToneKind(kind))
        return false;
    color = fromOriginal ? board.GetOriginalPixel(x, y) : board.GetPixel(x, y);
    if (board.AdjustTone(color, kind, t))
        board.SetPixel(x, y, color, 0);
    return true;
}

} // namespace

// Returns 0 off the board and 1 for a pixel that a kind skips on purpose; otherwise it returns
// SetPixel's result.
int ImageBoard::Plot(int x, int y, uint32_t pen, uint32_t value)
{
    if (!IsInside(x, y))
        return 0;
    const PenCode code(pen);
    const int kind = code.Kind();
    const int t = code.Transparency();
    EngineRandom& random = EngineRandom::Shared();
    switch (kind) {
    case BrushSpray:
        // A Percent draw at or below t skips the pixel, so a higher transparency thins the spray.
        if (random.Percent() <= t)
            return 1;
        return SetPixel(x, y, value, random.Next20());
    case BrushAirbrush: {
        // The transparency jitters around t; with t 50, a Next10 draw of 3 gives 48. Above 99
        // nothing is drawn, and below 0 it is clamped to 0.
        const int d = t + random.Next10() - 5;
        return d > 99 ? 1 : SetPixel(x, y, value, std::max(d, 0));
    }
    case BrushBrush:
        return SetPixel(x, y, value, t);
    case BrushPastel:
    case BrushCrayon:
        return SetPixel(x, y, value, ClampTransparency(TexturedTransparency(t, x, y)));
    default:
        if (PlotFromImage(*this, x, y, kind, t, false))
            return 1;
        return SetPixel(x, y, value, 0);
    }
}

// Works like Plot, but the brush, spray and textured kinds blend with the pre-stroke copy instead
// of painting over the current pixel, and the tone kinds read that copy.
int ImageBoard::PlotMasked(int x, int y, uint32_t value, uint32_t pen)
{
    if (!IsInside(x, y))
        return 0;
    const PenCode code(pen);
    const int kind = code.Kind();
    const int t = code.Transparency();
    EngineRandom& random = EngineRandom::Shared();
    switch (kind) {
    case BrushSpray:
        if (t < random.Percent())
            BlendWithOriginal(x, y, value, random.Next20());
        return 1;
    case BrushPastel:
    case BrushCrayon: {
        const int d = TexturedTransparency(t, x, y);
        if (d <= 99)
            BlendWithOriginal(x, y, value, std::max(d, 0));
        return 1;
    }
    case BrushBrush:
        BlendWithOriginal(x, y, value, t);
        return 1;
    default:
        if (PlotFromImage(*this, x, y, kind, t, true))
            return 1;
        return SetPixel(x, y, value, 0);
    }
}

// Levels up to 24 shift the colour by 2 * level - 50, from -50 at 0 to -2 at 24. The pen's
// transparency goes into the blend with the pre-stroke pixel, and the result is written with 0.
int ImageBoard::PlotWater(int x, int y, uint32_t color, uint32_t pen, int level)
{
    if (!IsInside(x, y))
        return 0;
    const int t = PenCode(pen).Transparency();
    const uint32_t original = GetOriginalPixel(x, y);
    if (level <= 24)
        color = ShiftRGB(color, 2 * level - 50);
    return SetPixel(x, y, BlendColors(color, original, 100 - t, 100), 0);
}

int ImageBoard::PlotShaded(int x, int y, uint32_t color, uint32_t pen, int level)
{
    if (!IsInside(x, y))
        return 0;
    if (level <= 24)
        color = ShiftRGB(color, 2 * level - 50);
    return SetPixel(x, y, color, PenCode(pen).Transparency());
}

// Averages each 8-bit channel of the pre-stroke copy over a window reaching strength / 20 + 1
// pixels each way, clipped to the board and leaving out the centre; strength 80 gives 11 x 11 less
// one. Below 20, the average and the centre pixel are passed to BlendColors with strength over 20.
int ImageBoard::BlurSample(int x, int y, int strength, uint32_t& color) const
{
    // Averaging palette indexes would give unrelated colours: blur only
    // planes whose values are tones.
    if (m_bitsPerPixel <= 8 && !IsContinuousTone())
        return 0;
    const int b = strength / 20;
    const int left = std::max(x - b - 1, 0);
    const int right = std::min(x + b + 1, m_width - 1);
    const int top = std::max(y - b - 1, 0);
    const int bottom = std::min(y + b + 1, m_height - 1);
    const PlaneRows original = OriginalRows();
    int64_t sums[3] = {0, 0, 0};
    int64_t count = 0;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            if (row == y && column == x)
                continue;
            const uint32_t value = original.Get(column, row);
            sums[0] += (value >> 16) & 0xFF;
            sums[1] += (value >> 8) & 0xFF;
            sums[2] += value & 0xFF;
            ++count;
        }
    }
    // count is 0 only on a 1 x 1 board.
    if (count == 0)
        return 0;
    const uint32_t average = uint32_t(sums[0] / count) << 16 | uint32_t(sums[1] / count) << 8
        | uint32_t(sums[2] / count);
    const uint32_t here = original.Get(x, y);
    color = strength <= 19 ? BlendColors(average, here, strength, 20) : BlendColors(average, here, 1, 1);
    return 1;
}
