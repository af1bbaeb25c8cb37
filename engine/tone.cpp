// Burn, dodge, saturate and desaturate of one colour.

#include "engine/imageboard.h"
#include "engine/pencode.h"

#include "foundation/core/colormodels.h"

#include <algorithm>

namespace {

int HsvValue(uint32_t hsv) { return int((hsv >> 24) & 0xFF); }
int HlsSaturation(uint32_t hls) { return int((hls >> 24) & 0xFF); }
uint32_t WithByte3(uint32_t word, int value) { return (word & 0x00FFFFFF) | uint32_t(value) << 24; }

} // namespace

int ImageBoard::AdjustTone(uint32_t& color, int kind, int transparency) const
{
    const int t = ClampTransparency(transparency);
    if (m_bytesPerPixel <= 2 || t > 99)
        return 0;
    const int s = 100 - t;
    const uint32_t rgb = color & 0x00FFFFFF;
    uint32_t changed = 0;
    if (kind == BrushBurn || kind == BrushDodge) {
        const uint32_t hsv = RgbToHsv(rgb);
        const int v = HsvValue(hsv);
        const int nv = kind == BrushBurn ? std::max(0, v - s * v / 100) : std::min(100, v + v * s / 100);
        if (nv == v)
            return 0;
        changed = HsvToRgb(WithByte3(hsv, nv));
    } else if (kind == BrushSaturate || kind == BrushDesaturate) {
        const uint32_t hls = RgbToHls(rgb);
        const int old = HlsSaturation(hls);
        const int delta = s * old / 100;
        const int ns = std::clamp(kind == BrushSaturate ? old + delta : old - delta, 0, 100);
        if (ns == old)
            return 0;
        changed = HlsToRgb(WithByte3(hls, ns));
    } else {
        return 0;
    }
    // A toned colour is a colour word like any brush's value: its top byte is
    // 0. The transparency of a frame lives in its alpha plane, not here.
    color = changed & 0x00FFFFFF;
    return 1;
}
