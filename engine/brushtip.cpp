#include "engine/brushtip.h"

#include "engine/planeview.h"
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
    if (index < 0 || index >= kTipTextureCount)
        index = 0;
    return kTipTextures + size_t(index) * kTipTextureSide * kTipTextureSide;
}

void BrushTip::Build(uint32_t penCode)
{
    key = penCode & kKeyMask;
    const int requested = int(penCode & 0x3F);
    const int n = std::min(requested, kMaxSize);
    std::memset(cells, 0, sizeof cells);
    if (n <= 1) {
        cells[0][0] = kFull;
        size = 1;
        radius = 0;
        return;
    }
    size = n;
    radius = n >> 1;
    const int hardness = int((penCode >> 8) & 0x3F);

    if (penCode & kTextureTip) {
        const int side = kTipTextureSide;
        PlaneBuffer texture(side, side, 8, false);
        const uint8_t* bytes = TipTexture(hardness > kTipTextureCount - 1 ? 0 : hardness);
        for (int y = 0; y < side; ++y)
            std::memcpy(texture.view.Row(y), bytes + y * side, size_t(side));
        PlaneBuffer scaled(n, n, 8, false);
        if (n <= side - 1)
            ResamplePlane(scaled.view, texture.view, true);
        const PlaneView& from = n <= side - 1 ? scaled.view : texture.view;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                cells[i][j] = CoverageOfGrey(from.Row(i)[j]);
        return;
    }

    const uint32_t profile = penCode & kProfileMask;
    const int core = hardness * radius / 50;
    const int half = n / 2;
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
            if (core < radius && profile != kProfileHard && d > core) {
                const double u = radius + 1 - core;
                if (profile == kProfileLinear)
                    f = (radius + 1 - d) / u;
                else if (profile == kProfileCircular)
                    f = std::sqrt(u * u - (d - core) * (d - core)) / u;
                else
                    f = std::cos((d - core) * kPi / u) * 0.5 + 0.5;
            }
            cells[i][j] = int(f * kFull);
        }
    }
}
