// The parts of the command blocks read by both the checks and the executor,
// so that the two read a block alike.

#include "editor/canvas/canvas_command.h"

#include "engine/imageboard.h"
#include "engine/tonecurve.h"

#include <cstring>

namespace {

// Copies palette entries, the frame record, the levels and a tone-curve table out of a command
// block's raw bytes, so that the checks and the executor read each block identically.
constexpr int kWord = 4;

// Copies count words into the vector; memcpy reads the block whatever its alignment.
std::vector<PaletteEntry> EntriesAt(const void* at, int count)
{
    std::vector<PaletteEntry> entries(static_cast<size_t>(count));
    std::memcpy(entries.data(), at, size_t(count) * kWord);
    return entries;
}

} // namespace

std::vector<PaletteEntry> ColourModelBlockPalette(const void* block, int length)
{
    int32_t count = 0;
    std::memcpy(&count, block, sizeof count);
    // For example, count 16 and length 64 leave 56 bytes, short of 64, so no palette is returned
    // and the engine builds one.
    if (!ColourModelBlockHasPalette(count, length))
        return {};
    // The entries begin after the count and flags words.
    return EntriesAt(static_cast<const char*>(block) + 2 * kWord, count);
}

std::vector<PaletteEntry> PaletteBlockEntries(const void* block, int length)
{
    // Integer division drops a trailing partial word: 10 bytes give two entries.
    return EntriesAt(block, length / kWord);
}

FramePropRecord FrameBlockRecord(const void* block)
{
    FramePropRecord record;
    std::memcpy(&record, static_cast<const char*>(block) + kFrameRecordOffset, sizeof record);
    return record;
}

LevelRecord LevelsBlockRecord(const int32_t* words)
{
    // Word 0 is the channel mask, so the five levels are words 1 to 5.
    return LevelRecord{words[1], words[2], words[3], words[4], words[5]};
}

bool ToneCurveBlockTable(const void* block, int length, uint8_t table[256])
{
    ToneCurve curve;
    // The curve gets only the bytes after the mask word.
    if (!curve.DeserializeCurve(static_cast<const char*>(block) + kCurveOffset, length - kCurveOffset))
        return false;
    curve.MakeLookupTable(table);
    return true;
}
