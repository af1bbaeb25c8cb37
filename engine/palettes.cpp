/*
 * Builds the built-in palettes as red, green, blue tables and copies them out as image palette
 * entries. The 16- and 2-colour tables are constant arrays. The Windows, Macintosh and Web tables
 * are built on first use by BuildWindows, BuildMacintosh and BuildCube and are held in
 * function-local statics, so the pointers that BuiltinPaletteTable returns stay valid for the rest
 * of the run. BuiltinPalette relies on BuiltinPaletteSize and BuiltinPaletteTable covering the
 * same kinds, so it never reads past a table.
 */
#include "engine/palettes.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<RgbTriple, 16> k16Colors = {{
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0},
    {0, 0, 128}, {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};

constexpr std::array<RgbTriple, 2> k2Colors = {{{0, 0, 0}, {255, 255, 255}}};

// The six cube levels, rising in steps of 51; kMacLevels holds the same levels falling.
constexpr int kCubeLevels[6] = {0, 51, 102, 153, 204, 255};
constexpr int kMacLevels[6] = {255, 204, 153, 102, 51, 0};
// Multiples of 17 from 238 down to 17, with 204, 153, 102 and 51 left out because the cube already
// has those levels, so the ramps add only new shades.
constexpr int kMacRamp[10] = {238, 221, 187, 170, 136, 119, 85, 68, 34, 17};

constexpr RgbTriple Grey(int level)
{
    return {uint8_t(level), uint8_t(level), uint8_t(level)};
}

bool IsCorner(int r, int g, int b)
{
    // True for the eight corners of the colour cube.
    return (r == 0 || r == 255) && (g == 0 || g == 255) && (b == 0 || b == 255);
}

// The six colours of {102, 255}^3 that close the cube part of the Windows
// table, in that order.
bool IsClosingColor(int r, int g, int b)
{
    auto level = [](int v) { return v == 102 || v == 255; };
    // Of the eight colours built from 102 and 255, the two greys are excluded, which leaves six.
    return level(r) && level(g) && level(b) && !(r == g && g == b);
}

std::array<RgbTriple, 256> BuildWindows()
{
    std::array<RgbTriple, 256> table{};
    int n = 0;
    // Entries 0..7 come from here, 8 and 9 from the next two lines, the greys become 10..21 and
    // the seven colours after them 22..28.
    for (int i = 0; i < 8; ++i)
        table[size_t(n++)] = k16Colors[size_t(i)];
    table[size_t(n++)] = {192, 220, 192};
    table[size_t(n++)] = {166, 202, 240};
    for (int level : {4, 8, 12, 17, 22, 28, 34, 41, 85, 77, 66, 57})
        table[size_t(n++)] = Grey(level);
    for (RgbTriple c : {RgbTriple{255, 124, 128}, RgbTriple{255, 80, 80}, RgbTriple{214, 0, 147},
                        RgbTriple{204, 236, 255}, RgbTriple{239, 214, 198}, RgbTriple{231, 231, 214},
                        RgbTriple{173, 169, 144}})
        table[size_t(n++)] = c;
    // Entries 29..232: the cube without its corners (elsewhere in the table)
    // and its inner greys, red changing fastest, the closing colours last.
    for (int b : kCubeLevels)
        for (int g : kCubeLevels)
            for (int r : kCubeLevels)
                if (!IsCorner(r, g, b) && !(r == g && g == b) && !IsClosingColor(r, g, b))
                    table[size_t(n++)] = {uint8_t(r), uint8_t(g), uint8_t(b)};
    // The cube loop above placed 216 - 8 corners - 4 inner greys - 6 = 198 colours at 29..226.
    // This loop puts the six closing colours at 227..232, red changing fastest, from (255, 102,
    // 102) to (102, 255, 255).
    for (int b : {102, 255})
        for (int g : {102, 255})
            for (int r : {102, 255})
                if (IsClosingColor(r, g, b))
                    table[size_t(n++)] = {uint8_t(r), uint8_t(g), uint8_t(b)};
    // Entry 233, then greys at 234..245 and two colours at 246 and 247.
    table[size_t(n++)] = {165, 0, 33};
    for (int level : {95, 119, 134, 150, 203, 178, 215, 221, 227, 234, 241, 248})
        table[size_t(n++)] = Grey(level);
    table[size_t(n++)] = {255, 251, 240};
    table[size_t(n++)] = {160, 160, 164};
    // The upper eight of the 16 colours fill 248..255, so the table ends with white.
    for (int i = 8; i < 16; ++i)
        table[size_t(n++)] = k16Colors[size_t(i)];
    return table;
}

// The cube with L = 255 .. 0, entry 36i + 6j + k = (L[i], L[j], L[k]).
std::array<RgbTriple, 216> BuildCube()
{
    std::array<RgbTriple, 216> table{};
    // Example: i = 1, j = 0, k = 5 gives entry 41 = (204, 255, 0). Entry 0 is white and entry 215
    // is black.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            for (int k = 0; k < 6; ++k)
                table[size_t(36 * i + 6 * j + k)] = {uint8_t(kMacLevels[i]), uint8_t(kMacLevels[j]),
                                                     uint8_t(kMacLevels[k])};
    return table;
}

std::array<RgbTriple, 256> BuildMacintosh()
{
    std::array<RgbTriple, 256> table{};
    const std::array<RgbTriple, 216> cube = BuildCube();
    // Entries 0..214 leave out the cube's black, which goes last at 255. The ramps take 215..224
    // for red, 225..234 for green, 235..244 for blue and 245..254 for grey.
    std::copy_n(cube.begin(), 215, table.begin());
    for (int i = 0; i < 10; ++i) {
        const uint8_t v = uint8_t(kMacRamp[i]);
        table[size_t(215 + i)] = {v, 0, 0};
        table[size_t(225 + i)] = {0, v, 0};
        table[size_t(235 + i)] = {0, 0, v};
        table[size_t(245 + i)] = {v, v, v};
    }
    table[255] = {0, 0, 0};
    return table;
}

const std::array<RgbTriple, 256>& Windows()
{
    // A local static is built once, on the first call, and C++ makes that first initialisation
    // happen only once even across threads.
    static const std::array<RgbTriple, 256> table = BuildWindows();
    return table;
}

const std::array<RgbTriple, 256>& Macintosh()
{
    static const std::array<RgbTriple, 256> table = BuildMacintosh();
    return table;
}

const std::array<RgbTriple, 216>& Web()
{
    static const std::array<RgbTriple, 216> table = BuildCube();
    return table;
}

} // namespace

int BuiltinPaletteSize(BuiltinPaletteKind kind)
{
    switch (kind) {
    case Palette16Colors: return 16;
    case Palette2Colors: return 2;
    case PaletteWindows: return 256;
    case PaletteMacintosh: return 256;
    case PaletteWeb: return 216;
    }
    // Reached only for a value that is none of the enumerators.
    return 0;
}

const RgbTriple* BuiltinPaletteTable(BuiltinPaletteKind kind)
{
    switch (kind) {
    case Palette16Colors: return k16Colors.data();
    case Palette2Colors: return k2Colors.data();
    case PaletteWindows: return Windows().data();
    case PaletteMacintosh: return Macintosh().data();
    case PaletteWeb: return Web().data();
    }
    return nullptr;
}

int BuiltinPalette(BuiltinPaletteKind kind, PaletteEntry* out, int room)
{
    const RgbTriple* table = BuiltinPaletteTable(kind);
    if (!table || !out)
        return 0;
    // A room of zero or less writes nothing and returns 0.
    const int count = std::min(BuiltinPaletteSize(kind), std::max(room, 0));
    for (int i = 0; i < count; ++i)
        out[i] = {table[i].blue, table[i].green, table[i].red, 0};
    return count;
}
