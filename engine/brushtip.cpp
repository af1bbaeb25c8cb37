/*
 * Builds a brush tip's coverage grid from a pen code. The grid comes either from a built-in
 * greyscale texture, resampled down to the tip size, or from a round profile whose falloff depends
 * on the pen's hardness and edge kind. Coverage runs from 0 to kFull, and darker texture pixels
 * cover more. The key keeps the masked pen code so that callers can check whether the current tip
 * matches a pen.
 */
#include "engine/brushtip.h"

#include "engine/pencode.h"
#include "engine/planerows.h"
#include "engine/resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const uint8_t kTipTextures[kTipTextureCount * kTipTextureSide * kTipTextureSide] = {
#include "resources/textures/tip_textures.inc"
};

constexpr double kPi = 3.141592;

int CoverageOfGrey(int g)
{
    return (255 - g) * BrushTip::kFull / 255;
}

} // namespace

const uint8_t* TipTexture(int index)
{
    // An index outside the texture count falls back to the first texture.
    if (index < 0 || index >= kTipTextureCount)
        index = 0;
    return kTipTextures + size_t(index) * kTipTextureSide * kTipTextureSide;
}

void BrushTip::Build(uint32_t penCode)
{
    key = penCode & kKeyMask;
    const PenCode code(penCode);
    const int n = std::min(code.Size(), kMaxSize);
    std::memset(cells, 0, sizeof cells);
    if (n <= 1) {
        cells[0][0] = kFull;
        size = 1;
        radius = 0;
        return;
    }
    size = n;
    radius = n >> 1;
    const int hardness = code.Hardness();

    if (code.Textured()) {
        const int side = kTipTextureSide;
        PlaneBuffer texture(side, side, 8, false);
        const uint8_t* bytes = TipTexture(hardness > kTipTextureCount - 1 ? 0 : hardness);
        for (int y = 0; y < side; ++y)
            std::memcpy(texture.view.Row(y), bytes + y * side, size_t(side));
        PlaneBuffer scaled(n, n, 8, false);
        // Tips of at most side - 1 cells are resampled down from the texture; larger ones read the
        // texture directly.
        if (n <= side - 1)
            ResamplePlane(scaled.view, texture.view, true);
        const PlaneRows& from = n <= side - 1 ? scaled.view : texture.view;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                cells[i][j] = CoverageOfGrey(from.Row(i)[j]);
        return;
    }

    const int profile = code.Edge();
    // The full-coverage core grows with hardness: hardness 25 with radius 10 gives core 5, and
    // hardness 50 or more covers the whole radius.
    const int core = hardness * radius / 50;
    const int half = n / 2;
    // With an even size the centre falls between cells, so distances are half-integers: n = 4
    // gives 1.5, 0.5, 0.5, 1.5 across.
    auto offset = [n, half](int k) {
        if (n % 2)
            return double(k - half);
        return k >= half ? k - half + 0.5 : half - k - 0.5;
    };
    for (int i = 0; i < n; ++i) {
        const double dy = offset(i);
        for (int j = 0; j < n; ++j) {
            const double dx = offset(j);
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > radius) {
                cells[i][j] = 0;
                continue;
            }
            if (d == 0) {
                cells[i][j] = kFull;
                continue;
            }
            double f = 1;
            if (core < radius && profile != EdgeHard && d > core) {
                // u runs from the core to one past the radius, so the linear profile still leaves
                // some coverage at the rim: radius 4 and core 0 give u = 5 and f = 1/5 at d = 4.
                const double u = radius + 1 - core;
                if (profile == EdgeLinear)
                    f = (radius + 1 - d) / u;
                else if (profile == EdgeCircular)
                    f = std::sqrt(u * u - (d - core) * (d - core)) / u;
                else
                    f = std::cos((d - core) * kPi / u) * 0.5 + 0.5;
            }
            cells[i][j] = int(f * kFull);
        }
    }
}
