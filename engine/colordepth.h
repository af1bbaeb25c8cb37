#pragma once
// Colour model conversion (2, 16, 256 colours, grey, 24 bits) with popularity
// palettes and error diffusion, and the colour adjustments: brightness and
// contrast, levels, tone curves and the histogram. All work on a board's
// working plane unless said otherwise.

#include "engine/planerecord.h"

#include <cstdint>
#include <memory>
#include <vector>

class ImageBoard;

enum PaletteReduceFlag : int32_t {
    ReduceFloydSteinberg = 0x100,
    ReduceBurkes = 0x200,               // only when 0x100 is clear
    ReduceBuildPalette = 0x10000,       // build from the image even when one is given
    ReduceSharedPalette = 0x20000,      // with 0x10000 and 0x100000: one palette for all frames
    ReduceTransparentLast = 0x40000,    // the last entry is the transparent colour (set by the conversion)
    ReduceAllFrames = 0x100000,
    ReduceGrey = 0x200000,
};

// Channel mask of the adjustments.
enum ChannelMask : int32_t {
    ChannelRed = 0x001,
    ChannelGreen = 0x010,
    ChannelBlue = 0x100,
    ChannelAll = 0x111,
};

// Levels: input black, a word the mapping does not read, input white,
// output black, output white.
struct LevelRecord {
    int32_t inputBlack = 0;
    int32_t inputMiddle = 0;
    int32_t inputWhite = 255;
    int32_t outputBlack = 0;
    int32_t outputWhite = 255;
};

// count 2, 16 or 256 makes a palette plane, below 1 a 24-bit plane. Returns 1,
// or 0 when a conversion was refused (nothing converted for that frame).
int ConvertColorDepth(ImageBoard& board, int count, const PaletteEntry* palette, int flags, int extra = 0);
// Whether ConvertColorDepth would change the image: not when every frame it
// converts already has the count (that many palette entries, or none for
// true colour), holds the palette given if one is, and no palette is built
// for all frames or made grey.
bool ColorDepthChanges(const ImageBoard& board, int count, const PaletteEntry* palette, int flags);
// A popularity palette of at most count entries; returns how many it wrote
// and may add ReduceTransparentLast to flags.
int BuildPalette(ImageBoard& board, int count, PaletteEntry* out, int& flags);
// Re-creates the working plane at 1, 4 or 8 bits and maps every pixel; 0 and
// nothing done for more than 256 or fewer than 1 colours.
int Quantize(ImageBoard& board, int count, const PaletteEntry* palette, int flags);

// Each maps every value of a channel through one table: the bytes of
// pixels, or the red, green and blue of a palette plane's entries (their
// fourth byte kept).
int BrightnessContrast(ImageBoard& board, int brightness, int contrast, int unused = 0);
int LevelMap(int value, const LevelRecord& levels);
int Levels(ImageBoard& board, int mask, const LevelRecord& levels);
int ApplyCurve(ImageBoard& board, int mask, const uint8_t table[256]);
// Whether Levels and ApplyCurve map anything of the working plane under the
// mask: an alpha channel's one-byte pixels are mapped whatever the mask
// says; colour pixels and palette entries only in the channels it names
// (bits other than those are not read).
bool ChannelMaskMaps(const ImageBoard& board, int mask);
// Whether the adjustment would move a value the working plane holds: each
// maps every value of a channel through one table, so one that keeps every
// value the plane holds (brightness and contrast 0, the identity levels or
// curve, any table on values it keeps) or reaches no channel under the mask
// changes nothing.
bool BrightnessContrastChanges(const ImageBoard& board, int brightness, int contrast);
bool LevelsChange(const ImageBoard& board, int mask, const LevelRecord& levels);
bool CurveChanges(const ImageBoard& board, int mask, const uint8_t table[256]);
// Red counts in 0..255, green in 256..511, blue in 512..767; returns
// width x height.
int Histogram(ImageBoard& board, int out[768]);
// The colour words of row y (clamped), alpha dropped; out holds width words.
int ReadRowColors(const ImageBoard& board, uint32_t* out, int y);
// The pixel values of row y (clamped) of a plane of 8 bits or less: its
// palette indexes. 0 for deeper planes; out holds width words.
int ReadRowIndexes(const ImageBoard& board, uint32_t* out, int y);

// A lookup table from curve points (x ascending, values clamped to 0..255),
// linear between the points and flat outside them; points with the same x
// never divide by zero. With no point the table is the identity.
void CurveTable(const std::vector<std::pair<int, int>>& points, uint8_t table[256]);

// NearestColor over a fixed palette, remembered per exact colour: the same
// answer, ties included, at the cost of one scan per distinct colour.
class NearestColorCache {
public:
    NearestColorCache(int count, const PaletteEntry* palette);
    ~NearestColorCache();
    NearestColorCache(const NearestColorCache&) = delete;
    NearestColorCache& operator=(const NearestColorCache&) = delete;

    int Find(uint32_t color);

private:
    int Search(uint32_t color);
    const std::vector<uint8_t>& Candidates(int cell);

    int m_count;
    const PaletteEntry* m_palette;
    // 4096 blocks of 4096 indexes, made when a colour of the block first
    // comes; 0xFFFF marks a colour not yet looked up.
    std::vector<std::unique_ptr<uint16_t[]>> m_blocks;
    // For each cube of 16 x 16 x 16 colours, made when first needed: the
    // entries that can be nearest to some colour inside it, in index order.
    std::vector<std::vector<uint8_t>> m_cells;
    std::vector<bool> m_cellReady;
};
