#pragma once
// The cached brush tip: a square of coverage values 0..180 built from the
// size, hardness, edge profile or texture of a pen code.

#include <cstdint>

class BrushTip {
public:
    static constexpr int kMaxCells = 64;
    static constexpr int kMaxSize = 60;
    static constexpr int kFull = 180;
    // Size, hardness or texture index, profile, texture flag, kind bits 24 and 26.
    static constexpr uint32_t kKeyMask = 0x501ff3f;
    // No masked pen code equals it, so a new tip is built on first use.
    static constexpr uint32_t kNoKey = 0xFFFFFFFFu;

    // Rebuilds the tip when the pen code's key differs from the stored one.
    void Refresh(uint32_t penCode)
    {
        if ((penCode & kKeyMask) != key)
            Build(penCode);
    }
    void Build(uint32_t penCode);

    int Size() const { return size; }
    int Radius() const { return radius; }
    uint32_t Key() const { return key; }
    // Row i, column j.
    int Cell(int i, int j) const { return cells[i][j]; }

private:
    int cells[kMaxCells][kMaxCells] = {};
    int size = 1;
    int radius = 0;
    uint32_t key = kNoKey;
};

inline constexpr int kTipTextureCount = 20;
inline constexpr int kTipTextureSide = 60;
// Texture i: 60 x 60 grey bytes, top row first; black paints fully.
const uint8_t* TipTexture(int index);
