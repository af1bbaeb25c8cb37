#pragma once
// The built-in palettes: 16 colours, 2 colours, the Windows 256, the
// Macintosh 256 and the Web 216. The tables hold red, green, blue triples;
// BuiltinPalette writes them into image palettes as blue, green, red, 0.

#include "engine/planerecord.h"

#include <cstdint>

enum BuiltinPaletteKind {
    Palette16Colors,
    Palette2Colors,
    PaletteWindows,
    PaletteMacintosh,
    PaletteWeb,
};

struct RgbTriple {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// Number of entries of a table (16, 2, 256, 256, 216); 0 for an unknown kind.
int BuiltinPaletteSize(BuiltinPaletteKind kind);
// The table itself; none for an unknown kind.
const RgbTriple* BuiltinPaletteTable(BuiltinPaletteKind kind);
// Writes the first min(size, room) entries as image palette entries and
// returns how many it wrote.
int BuiltinPalette(BuiltinPaletteKind kind, PaletteEntry* out, int room);
