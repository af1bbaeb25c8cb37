#pragma once
// The border description that a border GIF carries in the program's own
// application block ("Kvenstal"). The border library keeps one per border.

#include <array>
#include <cstdint>

struct BORDERINFO {
    int32_t id = 0;
    int32_t type = 0;               // 3 piece border, 4 tile border
    uint32_t flags = 0;
    int32_t insetLeft = 0;
    int32_t insetTop = 0;
    int32_t insetRight = 0;
    int32_t insetBottom = 0;
    std::array<uint8_t, 16> roles{};
    int32_t width = 0;
    int32_t height = 0;
    std::array<char, 64> name{};
};

constexpr int32_t kBorderPiece = 3;
constexpr int32_t kBorderTile = 4;
// Characters of the block's one sub-block.
constexpr int kBorderBlockChars = 216;

class CArchive;

// Fills the block's fields from its characters; false (nothing changed) with
// fewer than 216.
bool DecodeBorderBlock(const char* chars, int count, BORDERINFO& border);
// The whole 232-byte application block.
bool EncodeBorderBlock(CArchive& archive, const BORDERINFO& border);
