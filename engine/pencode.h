#pragma once
// The pen code: one 32-bit word that every drawing call takes.
//   bits 0-5 size, 8-13 hardness or texture index, 14-15 edge profile,
//   16 texture flag, 17-23 transparency percent, 24-27 brush kind,
//   30 paint with the background, 31 set by the flood fill for its runs.

#include <algorithm>
#include <cstdint>

enum BrushKind {
    BrushPen = 1,
    BrushMarker = 2,
    BrushSpray = 3,
    BrushAirbrush = 4,
    BrushBrush = 5,
    BrushPastel = 6,
    BrushCrayon = 7,
    BrushBurn = 8,
    BrushDodge = 9,
    BrushSaturate = 10,
    BrushDesaturate = 11,
    BrushWater = 12,
    BrushBlur = 13,
    BrushSmudge = 14,
};

enum EdgeProfile {
    EdgeHard = 0,
    EdgeLinear = 0x4000,
    EdgeCircular = 0x8000,
    EdgeCosine = 0xC000,
};

struct PenCode {
    static constexpr uint32_t kTextureFlag = 0x10000;
    static constexpr uint32_t kBackgroundFlag = 0x40000000;
    static constexpr uint32_t kFillFlag = 0x80000000;
    static constexpr uint32_t kEraser = 0x45000000;

    uint32_t code = 0;

    constexpr PenCode() = default;
    constexpr explicit PenCode(uint32_t word) : code(word) {}

    constexpr int Size() const { return int(code & 0x3F); }
    constexpr int Hardness() const { return int((code >> 8) & 0x3F); }
    constexpr int Edge() const { return int(code & 0xC000); }
    constexpr bool Textured() const { return (code & kTextureFlag) != 0; }
    // The field holds 0..127; anything above 100 would wrap the blend
    // arithmetic, so it is clamped here where every reader decodes it.
    constexpr int Transparency() const { return std::min(int((code >> 17) & 0x7F), 100); }
    constexpr int Kind() const { return int((code >> 24) & 0x0F); }
    constexpr bool UsesBackground() const { return (code & kBackgroundFlag) != 0; }
    constexpr bool FromFill() const { return (code & kFillFlag) != 0; }

    // Composes a code; transparency is clamped to 0..100.
    static constexpr uint32_t Make(int kind, int size = 1, int transparency = 0, uint32_t extra = 0)
    {
        return (uint32_t(kind & 0x0F) << 24) | uint32_t(size & 0x3F)
            | (uint32_t(std::clamp(transparency, 0, 100)) << 17) | extra;
    }
};

// Transparency entering the pixel layer from any other route.
constexpr int ClampTransparency(int t) { return std::clamp(t, 0, 100); }
