#pragma once
// Tests the pixels of a row against a seed colour, a row at a time, for the
// flood fill and the select wizard. A pixel matches when its colour word lies
// within the threshold of the seed's (|dR| + |dG| + |dB|). The flood fill
// asks at threshold 0 for the whole colour word to be equal, the fourth byte
// of 32-bit pixels included; the select wizard measures the distance at every
// threshold, so that at 0 only red, green and blue must be equal.

#include "engine/colorops.h"
#include "engine/imageboard.h"

#include <array>
#include <cstdint>
#include <cstdlib>

class ColorMatcher {
public:
    enum Rule { ExactAtZero, DistanceOnly };

    ColorMatcher(const ImageBoard& board, uint32_t seedColor, int threshold, Rule rule = ExactAtZero)
        : m_board(board), m_bits(board.BitsPerPixel()), m_seed(seedColor), m_threshold(threshold),
          m_byDistance(threshold > 0 || rule == DistanceOnly)
    {
        if (m_bits <= 8) {
            // A palette plane has at most 256 colours: decide each once.
            for (int i = 0; i < 256; ++i)
                m_indexMatches[size_t(i)] = Matches(board.PaletteColor(uint32_t(i)));
        }
    }

    bool Matches(uint32_t color) const
    {
        if (m_byDistance)
            return ColorDistance(color, m_seed) <= m_threshold;
        return color == m_seed;
    }

    // Calls sink(x, matches) for x = x1..x2 of row y (inside the board).
    template <class Sink>
    void MatchRow(int y, int x1, int x2, Sink&& sink) const
    {
        const uint8_t* row = m_board.RowPointer(y);
        if (!row)
            return;
        switch (m_bits) {
        case 1:
            for (int x = x1; x <= x2; ++x)
                sink(x, m_indexMatches[size_t((row[x >> 3] >> (7 - (x & 7))) & 1)]);
            break;
        case 4:
            for (int x = x1; x <= x2; ++x)
                sink(x, m_indexMatches[size_t((x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4)]);
            break;
        case 8:
            for (int x = x1; x <= x2; ++x)
                sink(x, m_indexMatches[row[x]]);
            break;
        case 24:
            MatchDeep<3>(row, x1, x2, sink);
            break;
        case 32:
            MatchDeep<4>(row, x1, x2, sink);
            break;
        default:
            break;
        }
    }

private:
    template <int bytes, class Sink>
    void MatchDeep(const uint8_t* row, int x1, int x2, Sink&& sink) const
    {
        const int sb = int((m_seed >> 16) & 0xFF);
        const int sg = int((m_seed >> 8) & 0xFF);
        const int sr = int(m_seed & 0xFF);
        const uint8_t* p = row + int64_t(x1) * bytes;
        if (m_byDistance) {
            const int threshold = m_threshold;
            for (int x = x1; x <= x2; ++x, p += bytes)
                sink(x, std::abs(p[0] - sb) + std::abs(p[1] - sg) + std::abs(p[2] - sr) <= threshold);
            return;
        }
        // Exact match: on 32 bits the alpha byte is part of the colour word.
        const int sa = int(m_seed >> 24);
        for (int x = x1; x <= x2; ++x, p += bytes)
            sink(x, p[0] == sb && p[1] == sg && p[2] == sr && (bytes == 3 || p[3] == sa));
    }

    const ImageBoard& m_board;
    int m_bits;
    uint32_t m_seed;
    int m_threshold;
    bool m_byDistance;
    std::array<bool, 256> m_indexMatches{};
};
