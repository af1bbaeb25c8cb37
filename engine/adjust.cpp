// Brightness and contrast, levels, tone curves and the histogram: pixels of
// true-colour planes and alpha channels, palette entries of palette planes.

#include "engine/colordepth.h"

#include "engine/colorops.h"
#include "engine/imageboard.h"

#include <algorithm>
#include <array>
#include <climits>
#include <type_traits>

namespace {

using ChannelTable = std::array<uint8_t, 256>;

// Planes whose pixels are adjusted: no palette, or an alpha channel.
bool AdjustsPixels(const ImageBoard& board)
{
    return board.PaletteCount() == 0 || (board.Flags() & PlaneIsChannel);
}

// Maps the colour bytes the mask names through the table (256 entries):
// every byte of 1-byte pixels, the blue, green and red bytes of wider ones,
// or the red, green and blue of a palette plane's entries, whose grey flag
// then follows them. On a const board nothing is written: the walk tells
// whether mapping would move a value the plane holds (or its grey flag),
// and stops at the first.
template <class Board>
bool WalkChannels(Board& board, int mask, const uint8_t* table)
{
    constexpr bool map = !std::is_const_v<Board>;
    const bool red = mask & ChannelRed;
    const bool green = mask & ChannelGreen;
    const bool blue = mask & ChannelBlue;
    if (!AdjustsPixels(board)) {
        auto* palette = board.Palette();
        for (int i = 0; palette && i < board.PaletteCount(); ++i) {
            PaletteEntry entry = palette[i];
            if (red)
                entry.red = table[entry.red];
            if (green)
                entry.green = table[entry.green];
            if (blue)
                entry.blue = table[entry.blue];
            if constexpr (map)
                palette[i] = entry;
            else if (!(entry == palette[i]))
                return true;
        }
        if constexpr (map) {
            board.UpdateGreyFlag();
            return true;
        } else {
            return palette && board.PaletteChanges(board.PaletteCount(), palette);
        }
    }
    const int width = board.Width();
    const int step = board.BytesPerPixel();
    const bool moves[3] = {blue, green, red};
    for (int y = 0; y < board.Height(); ++y) {
        auto* p = board.RowPointer(y);
        if (board.BitsPerPixel() == 8) {
            for (int x = 0; x < width; ++x) {
                if constexpr (map)
                    p[x] = table[p[x]];
                else if (table[p[x]] != p[x])
                    return true;
            }
        } else if (board.BitsPerPixel() >= 24) {
            for (int x = 0; x < width; ++x, p += step) {
                for (int c = 0; c < 3; ++c) {
                    if (!moves[c])
                        continue;
                    if constexpr (map)
                        p[c] = table[p[c]];
                    else if (table[p[c]] != p[c])
                        return true;
                }
            }
        }
    }
    return map;
}

void MapChannels(ImageBoard& board, int mask, const uint8_t* table)
{
    WalkChannels(board, mask, table);
}

// Whether the table moves a value the plane holds on a channel the mask
// names, as MapChannels would map it.
bool MovesAHeldValue(const ImageBoard& board, int mask, const uint8_t* table)
{
    return WalkChannels(board, mask, table);
}

// Brightness (already in steps of 255) and contrast of a colour: each of
// red, green and blue on its own.
uint32_t AdjustColor(uint32_t color, int a, int contrast)
{
    if (a != 0)
        color = AddRGB(color, a, a, a);
    if (contrast != 0)
        color = ContrastColor(color, contrast);
    return color;
}

// What brightness and contrast make of each value: a one-byte pixel takes
// the brightness before the contrast in one sum, a colour byte or palette
// component each in turn, clamped.
ChannelTable BrightnessContrastTable(const ImageBoard& board, int brightness, int contrast)
{
    const int a = brightness * 255 / 100;
    ChannelTable table{};
    const bool level = AdjustsPixels(board) && board.BitsPerPixel() == 8;
    for (int v = 0; v < 256; ++v) {
        const int w = v + a;
        table[size_t(v)] = level ? uint8_t(std::clamp(w + contrast * (w - 128) / 100, 0, 255))
                                 : uint8_t(ColorWordRed(AdjustColor(MakeColorWord(v, 0, 0), a, contrast)));
    }
    return table;
}

ChannelTable LevelTable(const LevelRecord& levels)
{
    ChannelTable table{};
    for (int v = 0; v < 256; ++v)
        table[size_t(v)] = uint8_t(LevelMap(v, levels));
    return table;
}

} // namespace

int BrightnessContrast(ImageBoard& board, int brightness, int contrast, int)
{
    MapChannels(board, ChannelAll, BrightnessContrastTable(board, brightness, contrast).data());
    return 1;
}

int LevelMap(int value, const LevelRecord& levels)
{
    // 64-bit: the record's words come from a command block and may be any.
    const int64_t inputBlack = levels.inputBlack;
    const int64_t inputWhite = levels.inputWhite;
    const int64_t outputBlack = levels.outputBlack;
    const int64_t outputWhite = levels.outputWhite;
    int64_t c;
    if (value <= inputBlack)
        c = 0;
    else if (value >= inputWhite)
        c = 255;
    else
        c = (value - inputBlack) * 255 / (inputWhite - inputBlack);
    if (outputBlack != 0 || outputWhite != 255)
        c = outputBlack + (outputWhite - outputBlack) * c / 255;
    return int(std::clamp<int64_t>(c, 0, 255));
}

int Levels(ImageBoard& board, int mask, const LevelRecord& levels)
{
    MapChannels(board, mask, LevelTable(levels).data());
    return 1;
}

int ApplyCurve(ImageBoard& board, int mask, const uint8_t curve[256])
{
    if (!curve)
        return 0;
    MapChannels(board, mask, curve);
    return 1;
}

bool ChannelMaskMaps(const ImageBoard& board, int mask)
{
    if (!AdjustsPixels(board))
        return (mask & ChannelAll) != 0;
    const int bits = board.BitsPerPixel();
    return bits == 8 || (bits >= 24 && (mask & ChannelAll) != 0);
}

bool BrightnessContrastChanges(const ImageBoard& board, int brightness, int contrast)
{
    return MovesAHeldValue(board, ChannelAll, BrightnessContrastTable(board, brightness, contrast).data());
}

bool LevelsChange(const ImageBoard& board, int mask, const LevelRecord& levels)
{
    return ChannelMaskMaps(board, mask) && MovesAHeldValue(board, mask, LevelTable(levels).data());
}

bool CurveChanges(const ImageBoard& board, int mask, const uint8_t table[256])
{
    return table && ChannelMaskMaps(board, mask) && MovesAHeldValue(board, mask, table);
}

int Histogram(ImageBoard& board, int out[768])
{
    std::fill_n(out, 768, 0);
    const int width = board.Width();
    const int height = board.Height();
    if (!board.Pixels() || width <= 0 || height <= 0)
        return 0;
    // Colours of the palette, or the grey levels of a plane without one;
    // indexes beyond a short palette count as entry 0.
    std::array<uint32_t, 256> colors{};
    const bool indexed = board.BitsPerPixel() <= 8;
    if (indexed) {
        const PaletteEntry* palette = board.Palette();
        const int count = std::min(board.PaletteCount(), 256);
        for (int i = 0; i < 256; ++i) {
            if (count <= 0)
                colors[size_t(i)] = MakeColorWord(i, i, i);
            else if (palette)
                colors[size_t(i)] = palette[i < count ? i : 0].Color();
        }
    }
    // Counts stop at the largest int rather than wrap.
    std::array<int64_t, 768> counts{};
    if (indexed) {
        // Pixels counted by index first, then each index by its colour.
        std::array<int64_t, 256> uses{};
        std::vector<uint32_t> row(static_cast<size_t>(width));
        for (int y = 0; y < height; ++y) {
            ReadRowIndexes(board, row.data(), y);
            for (uint32_t value : row)
                ++uses[value & 0xFF];
        }
        for (size_t i = 0; i < uses.size(); ++i) {
            counts[ColorWordRed(colors[i])] += uses[i];
            counts[256 + ColorWordGreen(colors[i])] += uses[i];
            counts[512 + ColorWordBlue(colors[i])] += uses[i];
        }
    } else {
        // Straight from the bytes (blue, green, red), on two sets of counts
        // so that neighbouring pixels of one colour do not wait on each other.
        std::array<uint32_t, 1536> part{};
        const int step = board.BytesPerPixel();
        for (int y = 0; y < height; ++y) {
            const uint8_t* p = board.RowPointer(y);
            int x = 0;
            for (; x + 1 < width; x += 2, p += 2 * step) {
                ++part[512 + p[0]];
                ++part[256 + p[1]];
                ++part[p[2]];
                ++part[768 + 512 + p[step]];
                ++part[768 + 256 + p[step + 1]];
                ++part[768 + p[step + 2]];
            }
            if (x < width) {
                ++part[512 + p[0]];
                ++part[256 + p[1]];
                ++part[p[2]];
            }
            // Emptied every 4096 rows, so 32-bit parts never overflow.
            if ((y & 4095) == 4095 || y == height - 1) {
                for (size_t i = 0; i < 768; ++i) {
                    counts[i] += int64_t(part[i]) + part[768 + i];
                    part[i] = part[768 + i] = 0;
                }
            }
        }
    }
    for (size_t i = 0; i < counts.size(); ++i)
        out[i] = int(std::min<int64_t>(counts[i], INT_MAX));
    return int(std::min<int64_t>(int64_t(width) * height, INT_MAX));
}

void CurveTable(const std::vector<std::pair<int, int>>& points, uint8_t table[256])
{
    if (points.empty()) {
        for (int v = 0; v < 256; ++v)
            table[v] = uint8_t(v);
        return;
    }
    auto clampByte = [](int v) { return uint8_t(std::clamp(v, 0, 255)); };
    size_t next = 0;
    for (int x = 0; x < 256; ++x) {
        while (next < points.size() && points[next].first < x)
            ++next;
        if (next == 0) {
            table[x] = clampByte(points.front().second);
        } else if (next == points.size()) {
            table[x] = clampByte(points.back().second);
        } else {
            const auto& [x0, y0] = points[next - 1];
            const auto& [x1, y1] = points[next];
            // Points with one x give a step, not a division by zero.
            table[x] = x1 == x0 ? clampByte(y1) : clampByte(y0 + (y1 - y0) * (x - x0) / (x1 - x0));
        }
    }
}
