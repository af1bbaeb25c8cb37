#pragma once
// Small boards drawn as text for the fill, paste and shadow tests.

#include "engine/imageboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fillboards {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0x0000FF;

// A 24-bit board: '#' black, anything else white.
inline void Draw(ImageBoard& board, const std::vector<std::string>& rows, int bits = 24)
{
    const int h = int(rows.size());
    const int w = int(rows.front().size());
    ASSERT_EQ(board.Create(w, h, bits, kWhite), 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            board.SetPixelColor(x, y, rows[size_t(y)][size_t(x)] == '#' ? kBlack : kWhite);
}

// The board's colours as text: '#' black, '.' white, 'r' red, '?' other.
inline std::vector<std::string> Read(const ImageBoard& board)
{
    std::vector<std::string> rows;
    for (int y = 0; y < board.Height(); ++y) {
        std::string row;
        for (int x = 0; x < board.Width(); ++x) {
            const uint32_t c = board.GetPixelColor(x, y) & 0xFFFFFF;
            row += c == kBlack ? '#' : c == kWhite ? '.' : c == kRed ? 'r' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace fillboards
