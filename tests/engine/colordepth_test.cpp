/*
 * Exercises the colour-depth engine with gtest: built-in palettes, level and curve mapping,
 * brightness and contrast, histograms, error-diffusion quantizing, palette building and
 * whole-image depth conversion, all on ImageBoard objects. Most tests create a board with Create,
 * set its pixels, run one engine call, then compare pixels, palette entries or board flags with
 * numbers traced by hand. Each change predicate (BrightnessContrastChanges, LevelsChange,
 * CurveChanges, ColorDepthChanges) is asked first and then checked against snapshots taken before
 * and after the matching operation. Tests with an alpha channel add it with AddChannelToCurrent,
 * then call StorePlane and SelectPlane(0, 0, true) to return to the colour plane before
 * converting.
 */
#include "engine/colordepth.h"
#include "engine/colorops.h"
#include "engine/imageboard.h"
#include "engine/palettes.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Black at index 0 and white at index 1, fourth byte zero. It is the target of the one-bit
// quantizing tests and the source palette of some palette boards.
const PaletteEntry kBlackWhite[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};

// Makes a 24-bit board of the given size filled with one grey level. A fatal ASSERT inside a void
// helper returns only from the helper, so the calling test keeps running after a failed Create.
void GreyImage(ImageBoard& board, int width, int height, int level)
{
    ASSERT_EQ(board.Create(width, height, 24, 0), 1);
    board.Fill(MakeColorWord(level, level, level));
}

// Entry i is (i, i, i), so an index equals its grey level. This is the ramp the grey conversions
// are set up and compared with.
std::vector<PaletteEntry> GreyRampEntries()
{
    std::vector<PaletteEntry> ramp(256);
    for (int i = 0; i < 256; ++i)
        ramp[size_t(i)] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
    return ramp;
}

// Flattens the current plane row by row, left to right, into the raw values GetPixel returns,
// which on palette planes are indexes rather than colours.
std::vector<uint32_t> Indexes(const ImageBoard& board)
{
    std::vector<uint32_t> values;
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x)
            values.push_back(board.GetPixel(x, y));
    return values;
}

TEST(Palettes, TriplesAreRedGreenBlue)
{
    std::array<PaletteEntry, 256> entries{};
    // BuiltinPalette returns how many entries it wrote: 16 here, even though 256 slots are
    // offered.
    ASSERT_EQ(BuiltinPalette(Palette16Colors, entries.data(), 256), 16);
    // Entry 1 is maroon: red 128, stored blue, green, red, 0.
    EXPECT_EQ(entries[1], (PaletteEntry{0, 0, 128, 0}));
    EXPECT_EQ(entries[1].Color(), MakeColorWord(128, 0, 0));
    ASSERT_EQ(BuiltinPalette(PaletteWindows, entries.data(), 256), 256);
    // Entry 9 is stored {240, 202, 166}. Read as blue, green, red, that is red 166, green 202,
    // blue 240.
    EXPECT_EQ(entries[9], (PaletteEntry{240, 202, 166, 0}));
    EXPECT_EQ(entries[8].Color(), MakeColorWord(192, 220, 192));
    EXPECT_EQ(entries[22].Color(), MakeColorWord(255, 124, 128));
    EXPECT_EQ(entries[29].Color(), MakeColorWord(51, 0, 0));
    EXPECT_EQ(entries[33].Color(), MakeColorWord(0, 51, 0));
    EXPECT_EQ(entries[34].Color(), MakeColorWord(51, 51, 0));
    EXPECT_EQ(entries[227].Color(), MakeColorWord(255, 102, 102));
    EXPECT_EQ(entries[232].Color(), MakeColorWord(102, 255, 255));
    EXPECT_EQ(entries[233].Color(), MakeColorWord(165, 0, 33));
    EXPECT_EQ(entries[245].Color(), MakeColorWord(248, 248, 248));
    EXPECT_EQ(entries[247].Color(), MakeColorWord(160, 160, 164));
    EXPECT_EQ(entries[249].Color(), MakeColorWord(255, 0, 0));
    EXPECT_EQ(entries[255].Color(), MakeColorWord(255, 255, 255));
}

TEST(Palettes, CubeTables)
{
    std::array<PaletteEntry, 256> entries{};
    ASSERT_EQ(BuiltinPalette(PaletteMacintosh, entries.data(), 256), 256);
    EXPECT_EQ(entries[0].Color(), MakeColorWord(255, 255, 255));
    // The index 36 * r + 6 * g + b takes one cube digit per component, and each digit lowers the
    // component by 51 from 255. Digits 1, 2, 3 give 204, 153, 102. Entry 214 is digits 5, 5, 4,
    // which gives (0, 0, 51).
    EXPECT_EQ(entries[36 * 1 + 6 * 2 + 3].Color(), MakeColorWord(204, 153, 102));
    EXPECT_EQ(entries[214].Color(), MakeColorWord(0, 0, 51));
    // The entries checked from 215 on are single-component and grey steps, ending with black at
    // 255.
    EXPECT_EQ(entries[215].Color(), MakeColorWord(238, 0, 0));
    EXPECT_EQ(entries[234].Color(), MakeColorWord(0, 17, 0));
    EXPECT_EQ(entries[235].Color(), MakeColorWord(0, 0, 238));
    EXPECT_EQ(entries[254].Color(), MakeColorWord(17, 17, 17));
    EXPECT_EQ(entries[255].Color(), 0u);
    // The web table yields 216 entries, and its last one, 215, is black.
    EXPECT_EQ(BuiltinPalette(PaletteWeb, entries.data(), 256), 216);
    EXPECT_EQ(entries[215].Color(), 0u);
    // A capacity of 1 caps the count: the two-colour table reports only 1 written.
    EXPECT_EQ(BuiltinPalette(Palette2Colors, entries.data(), 1), 1);
}

// Sorts the colour words of all 256 Windows entries and searches for equal neighbours.
// adjacent_find returning end means no colour appears twice.
TEST(Palettes, WindowsTableHoldsNoColourTwice)
{
    const RgbTriple* table = BuiltinPaletteTable(PaletteWindows);
    std::vector<uint32_t> seen;
    for (int i = 0; i < 256; ++i)
        seen.push_back(MakeColorWord(table[i].red, table[i].green, table[i].blue));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

// One row of the LevelMap table: the five-field record, the input byte and the expected output
// byte.
struct LevelCase {
    LevelRecord levels;
    int value;
    int expected;
};

TEST(Levels, MappingTable)
{
    // Worked rows. A straight line from inputs 100..200 onto outputs 0..255 gives 127.5 at 150,
    // and the expected 127 drops the half. Outputs 10..110 give 10 + 128 * 100 / 255, about 60.2,
    // at 128, so 60. Equal input black and white split at 50: 50 maps to 0 and 51 to 255. Swapped
    // outputs 255..0 send 0 to 255. Outputs -50..400 clamp, so 255 reads 255.
    const LevelCase cases[] = {
        {{50, 0, 50, 0, 255}, 50, 0},
        {{50, 0, 50, 0, 255}, 51, 255},
        {{0, 0, 255, 0, 255}, 77, 77},
        {{100, 0, 200, 0, 255}, 150, 127},
        {{0, 0, 255, 10, 110}, 255, 110},
        {{0, 0, 255, 10, 110}, 128, 60},
        {{0, 0, 255, 255, 0}, 0, 255},
        {{200, 0, 100, 0, 255}, 150, 0},   // inverted inputs never divide by zero
        {{0, 0, 255, -50, 400}, 255, 255},
        // Extreme words neither overflow nor leave the byte range.
        {{INT_MIN, 0, INT_MAX, 0, 255}, 128, 127},
        {{0, 0, 255, INT_MIN, INT_MAX}, 255, 255},
        {{0, 0, 255, INT_MAX, INT_MIN}, 255, 0},
    };
    // Each failure message prints the input range, the output range and the value, so the failing
    // row can be told apart from the others.
    for (const LevelCase& c : cases)
        EXPECT_EQ(LevelMap(c.value, c.levels), c.expected)
            << c.levels.inputBlack << ".." << c.levels.inputWhite << " -> " << c.levels.outputBlack
            << ".." << c.levels.outputWhite << " at " << c.value;
}

TEST(Levels, MaskSelectsChannelsOfPixelsAndPaletteEntries)
{
    ImageBoard deep;
    ASSERT_EQ(deep.Create(2, 1, 24, 0), 1);
    deep.Fill(MakeColorWord(100, 100, 100));
    // Only red goes through inputs 100..200, so red 100 falls to 0 while green and blue keep 100.
    Levels(deep, ChannelRed, {100, 0, 200, 0, 255});
    EXPECT_EQ(deep.GetPixel(1, 0), MakeColorWord(0, 100, 100));
    ImageBoard palette;
    ASSERT_EQ(palette.Create(2, 1, 8, 0), 1);
    // SetGreyPalette gives the 8-bit board a grey ramp. The inverting table is then applied to red
    // only.
    palette.SetGreyPalette();
    uint8_t table[256];
    for (int v = 0; v < 256; ++v)
        table[v] = uint8_t(255 - v);
    ApplyCurve(palette, ChannelRed, table);
    // Entry 10 goes from (10, 10, 10) to (245, 10, 10), so the palette is no longer grey.
    EXPECT_EQ(palette.PaletteColor(10), MakeColorWord(245, 10, 10));
    EXPECT_FALSE(palette.IsGreyScale());
    // A palette curve rewrites entries only; the pixel index stays 0.
    EXPECT_EQ(palette.GetPixel(0, 0), 0u);
    // Masks combine with |. Green and blue invert 100 to 155, and red keeps the 0 left by the
    // Levels call.
    ApplyCurve(deep, ChannelBlue | ChannelGreen, table);
    EXPECT_EQ(deep.GetPixel(1, 0), MakeColorWord(0, 155, 155));
}

// What a mask maps is what ChannelMaskMaps answers: an alpha channel's
// bytes under any mask, colour pixels and palettes only in the channels it
// names, whatever other bits it carries.
TEST(Levels, ChannelMaskMapsWhatTheAdjustmentsMap)
{
    // Masks with and without ChannelAll bits, with bits outside it, -1 and INT_MIN. The expected
    // answer for each is worked out below from mask & ChannelAll.
    const int masks[] = {0, ChannelRed, ChannelBlue, ChannelAll, 0x1000, 0x1001, 0x222, -1, INT_MIN};
    // The three plane kinds: a 24-bit colour plane, a 4-bit palette plane given a grey palette,
    // and an alpha channel added on top of a 24-bit plane.
    const struct {
        const char* what;
        int bits;
        bool palette;
        bool alpha;
    } planes[] = {{"true colour", 24, false, false}, {"16 colours", 4, true, false}, {"alpha channel", 24, false, true}};
    uint8_t invert[256];
    for (int v = 0; v < 256; ++v)
        invert[v] = uint8_t(255 - v);
    for (const auto& p : planes) {
        for (const int mask : masks) {
            SCOPED_TRACE(std::string(p.what) + " mask " + std::to_string(mask));
            ImageBoard board;
            ASSERT_EQ(board.Create(3, 2, p.bits, 0), 1);
            if (p.palette)
                board.SetGreyPalette();
            // Palette planes are filled with index 3 and colour planes with a colour word. For the
            // alpha case, the added channel is then filled with byte 40.
            board.Fill(p.palette ? 3 : MakeColorWord(10, 20, 30));
            if (p.alpha) {
                ASSERT_EQ(board.AddChannelToCurrent(), 1);
                ASSERT_TRUE(board.IsChannelPlane());
                board.Fill(40);
            }
            // Pixels and palette colours are snapshotted before the curve, so a change to either
            // one shows afterwards.
            const std::vector<uint32_t> pixels = Indexes(board);
            std::vector<uint32_t> palette;
            for (int i = 0; i < board.PaletteCount(); ++i)
                palette.push_back(board.PaletteColor(uint32_t(i)));
            // An alpha channel is mapped under any mask. Colour and palette planes are mapped only
            // when the mask shares a bit with ChannelAll.
            const bool maps = p.alpha || (mask & ChannelAll) != 0;
            EXPECT_EQ(ChannelMaskMaps(board, mask), maps);
            ApplyCurve(board, mask, invert);
            std::vector<uint32_t> after;
            for (int i = 0; i < board.PaletteCount(); ++i)
                after.push_back(board.PaletteColor(uint32_t(i)));
            // The inverting table has no fixed point (v becomes 255 - v, and 127 becomes 128), so
            // any plane it maps visibly changes. A change is therefore expected exactly when
            // ChannelMaskMaps said yes.
            EXPECT_EQ(Indexes(board) != pixels || after != palette, maps);
            if (p.alpha) {
                // Alpha byte 40 inverted is 255 - 40 = 215.
                EXPECT_EQ(board.GetPixel(0, 0), 215u);
            }
        }
    }
}

TEST(Adjust, BrightnessAndContrast)
{
    ImageBoard deep;
    ASSERT_EQ(deep.Create(1, 1, 32, 0), 1);
    deep.Fill(0x80000000 | MakeColorWord(10, 200, 50));
    // Brightness 100 raises every colour byte to 255. The top byte 0x80 is kept, giving
    // 0x80FFFFFF.
    BrightnessContrast(deep, 100, 0);
    EXPECT_EQ(deep.GetPixel(0, 0), 0x80FFFFFFu);   // alpha untouched
    deep.Fill(MakeColorWord(200, 50, 128));
    // Contrast 100 pushes 200 up to 255 and 50 down to 0, while 128 stays where it is.
    BrightnessContrast(deep, 0, 100);
    EXPECT_EQ(deep.GetPixel(0, 0), MakeColorWord(255, 0, 128));

    ImageBoard alpha;
    ASSERT_EQ(alpha.Create(1, 1, 24, 0), 1);
    ASSERT_EQ(alpha.AddChannelToCurrent(), 1);
    alpha.Fill(250);
    // An alpha plane is adjusted too: 250 brightened by 10 clamps at 255.
    BrightnessContrast(alpha, 10, 0);
    EXPECT_EQ(alpha.GetPixel(0, 0), 255u);

    ImageBoard palette;
    // A 4-bit board made from the two-entry black-and-white palette.
    ASSERT_EQ(palette.Create(1, 1, 4, 0, 0, 16, false, 2, kBlackWhite), 1);
    BrightnessContrast(palette, 20, 0);
    // Brightness 20 lifts the black entry to (51, 51, 51). The pixel keeps index 0, so only the
    // palette moved.
    EXPECT_EQ(palette.PaletteColor(0), MakeColorWord(51, 51, 51));
    EXPECT_EQ(palette.GetPixel(0, 0), 0u);
}

// A palette entry's fourth byte is no colour: every adjustment maps the red,
// green and blue of the entries through its table and keeps that byte, so
// what the check says of the entries is what the adjustment does to them.
TEST(Adjust, PaletteEntriesKeepTheirFourthByte)
{
    // Fourth bytes 7 and 9 mark the entries, so any rewrite of that byte shows.
    const PaletteEntry entries[2] = {{0, 0, 0, 7}, {255, 255, 255, 9}};
    std::array<uint8_t, 256> darker{};
    // The identity table except that 255 maps to 250, so only the white entry can move.
    std::iota(darker.begin(), darker.end(), 0);
    darker[255] = 250;
    // Each case pairs a change predicate with its operation under the same arguments. Brightness 0
    // with contrast 0 is the case where nothing should move.
    const struct {
        const char* what;
        std::function<bool(const ImageBoard&)> changes;
        std::function<int(ImageBoard&)> apply;
    } cases[] = {
        {"brightness 0 contrast 0", [](const ImageBoard& b) { return BrightnessContrastChanges(b, 0, 0); },
         [](ImageBoard& b) { return BrightnessContrast(b, 0, 0); }},
        {"brightness 20", [](const ImageBoard& b) { return BrightnessContrastChanges(b, 20, 0); },
         [](ImageBoard& b) { return BrightnessContrast(b, 20, 0); }},
        {"levels", [](const ImageBoard& b) { return LevelsChange(b, 0x111, {0, 127, 255, 0, 254}); },
         [](ImageBoard& b) { return Levels(b, 0x111, {0, 127, 255, 0, 254}); }},
        {"curve", [&](const ImageBoard& b) { return CurveChanges(b, 0x111, darker.data()); },
         [&](ImageBoard& b) { return ApplyCurve(b, 0x111, darker.data()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImageBoard board;
        // A one-bit board holding the two marked entries.
        ASSERT_EQ(board.Create(2, 1, 1, 0, 0, StyleDefault, false, 2, entries), 1);
        const std::vector<PaletteEntry> before(board.Palette(), board.Palette() + 2);
        const bool changes = c.changes(board);
        c.apply(board);
        const std::vector<PaletteEntry> after(board.Palette(), board.Palette() + 2);
        EXPECT_EQ(after[0].reserved, 7);
        EXPECT_EQ(after[1].reserved, 9);
        // The predicate, asked before the operation, must match whether the entries really moved.
        EXPECT_EQ(changes, after != before);
    }
}

// Mapping a palette sets its grey flag anew from the entries: a 256-entry
// grey ramp whose flag is off changes even where no entry moves, and the
// check says so.
TEST(Adjust, AGreyRampWithoutItsFlagChangesWhereNoEntryMoves)
{
    std::array<uint8_t, 256> identity{};
    std::iota(identity.begin(), identity.end(), 0);
    for (const bool flagged : {false, true}) {
        SCOPED_TRACE(flagged);
        ImageBoard board;
        ASSERT_EQ(board.Create(2, 1, 8, 0), 1);
        board.SetGreyPalette();
        // Clears or sets StyleContinuousTone on a grey-ramp palette, to see whether the flag alone
        // decides the answer.
        board.SetStyle(flagged ? board.Style() | StyleContinuousTone : board.Style() & ~StyleContinuousTone);
        // With the flag off, even the identity curve is reported as a change. With the flag on,
        // nothing is reported.
        EXPECT_EQ(CurveChanges(board, 0x111, identity.data()), !flagged);
        EXPECT_EQ(LevelsChange(board, 0x111, LevelRecord{}), !flagged);
        ApplyCurve(board, 0x111, identity.data());
        // After mapping, the flag is set in both runs.
        EXPECT_TRUE(board.Style() & StyleContinuousTone);
    }
}

// Each adjustment says it changes something exactly when it changes a plane
// that holds every value in every channel: colour pixels, an alpha
// channel's one-byte pixels and palette entries.
TEST(Adjust, ChangesExactlyWhenItsTableMovesAValue)
{
    using Apply = std::function<int(ImageBoard&)>;
    using Changes = std::function<bool(const ImageBoard&)>;
    struct Case {
        std::string what;
        Changes changes;
        Apply apply;
    };
    std::vector<Case> cases;
    // Brightness and contrast pairs at zero, at plus or minus one, and at large values of both
    // signs.
    for (const auto& [b, c] : {std::pair(0, 0), std::pair(1, 0), std::pair(0, 1), std::pair(-1, 0), std::pair(0, -1),
                               std::pair(100, 100), std::pair(-99, -99)}) {
        cases.push_back({"brightness " + std::to_string(b) + " contrast " + std::to_string(c),
                         [b, c](const ImageBoard& board) { return BrightnessContrastChanges(board, b, c); },
                         [b, c](ImageBoard& board) { return BrightnessContrast(board, b, c); }});
    }
    // Mask and level-record pairs. Each record differs from 0..255 in at most one field, and the
    // masks vary which nibbles are set.
    const std::pair<int, LevelRecord> levels[] = {
        {0x111, {0, 127, 255, 0, 255}}, {0x111, {0, 10, 255, 0, 255}}, {0x100, {0, 127, 255, 0, 255}},
        {0x111, {0, 127, 255, 0, 254}}, {0x001, {1, 127, 255, 0, 255}}, {0x010, {0, 127, 254, 0, 255}},
        {0, {0, 127, 255, 1, 255}},     {0x1000, {0, 127, 255, 1, 255}},
    };
    for (const auto& [mask, l] : levels) {
        cases.push_back({"levels of mask " + std::to_string(mask) + " " + std::to_string(l.inputBlack) + " "
                             + std::to_string(l.inputWhite) + " " + std::to_string(l.outputBlack) + " "
                             + std::to_string(l.outputWhite),
                         [mask, l](const ImageBoard& board) { return LevelsChange(board, mask, l); },
                         [mask, l](ImageBoard& board) { return Levels(board, mask, l); }});
    }
    std::array<uint8_t, 256> identity{};
    std::iota(identity.begin(), identity.end(), 0);
    // Tables that differ from the identity in one place: 200 raised to 201, 0 raised to 1, or 255
    // lowered to 254.
    std::array<uint8_t, 256> one = identity;
    one[200] = 201;
    std::array<uint8_t, 256> ends = identity;
    ends[0] = 1;
    std::array<uint8_t, 256> top = identity;
    top[255] = 254;
    for (const auto& [mask, table, name] :
         {std::tuple(0x111, identity, "identity"), std::tuple(0x010, one, "one moved"), std::tuple(0, one, "one moved"),
          std::tuple(0x100, ends, "the bottom moved"), std::tuple(0x001, top, "the top moved")}) {
        cases.push_back({std::string("curve ") + name + " of mask " + std::to_string(mask),
                         [mask, table](const ImageBoard& board) { return CurveChanges(board, mask, table.data()); },
                         [mask, table](ImageBoard& board) { return ApplyCurve(board, mask, table.data()); }});
    }

    // Every value in red, green and blue, of pixels or of palette entries.
    std::array<PaletteEntry, 256> entries{};
    // Entries are stored blue v, green 255 - v, red v, so across the 256 entries every value
    // appears in each channel.
    for (int v = 0; v < 256; ++v)
        entries[size_t(v)] = {uint8_t(v), uint8_t(255 - v), uint8_t(v), 0};
    // Plane 0 is a 24-bit colour row, plane 1 an alpha channel added to it, and plane 2 an 8-bit
    // palette row. Pixel v holds colour (v, 255 - v, v), byte v or index v, so every value of
    // every channel is present and any table that moves a value must show a change.
    const auto make = [&](ImageBoard& board, int plane) {
        ASSERT_EQ(board.Create(256, 1, plane == 2 ? 8 : 24, 0, 0, StyleDefault, false, 256, entries.data()), 1);
        if (plane == 1) {
            ASSERT_EQ(board.AddChannelToCurrent(), 1);
        }
        for (int v = 0; v < 256; ++v)
            board.SetPixel(v, 0, plane == 0 ? MakeColorWord(v, 255 - v, v) : uint32_t(v));
    };
    // Collects pixel values and then palette colours, so a change to either one alters the list.
    const auto look = [](const ImageBoard& board) {
        std::vector<uint32_t> values = Indexes(board);
        for (int i = 0; i < board.PaletteCount(); ++i)
            values.push_back(board.PaletteColor(uint32_t(i)));
        return values;
    };
    const char* planes[] = {"true colour", "alpha channel", "palette"};
    for (int plane = 0; plane < 3; ++plane) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(planes[plane]) + ", " + c.what);
            ImageBoard board;
            make(board, plane);
            const std::vector<uint32_t> before = look(board);
            // The predicate runs on the untouched board before the operation. Its answer must
            // equal whether the snapshot moved.
            const bool changes = c.changes(board);
            c.apply(board);
            EXPECT_EQ(changes, look(board) != before);
        }
    }
    // Pictures that hold only some values: a table that moves none of them
    // changes nothing, one that moves one of them does.
    const auto flat = [](ImageBoard& board, int bits, uint32_t value) {
        // Fills a 3x2 board of the given depth with one raw value.
        ASSERT_EQ(board.Create(3, 2, bits, 0), 1);
        board.Fill(value);
    };
    // White cannot brighten, so brightness 1 changes nothing while -1 does. Grey 128 is unmoved by
    // contrast 1, and white is unmoved by input black 1. A red-only colour has blue 0, so a blue
    // curve that moves 0 changes it but one that moves only 255 does not. Black and white keep
    // their ends under contrast 50, but black rises under brightness 1.
    const struct {
        const char* what;
        std::function<void(ImageBoard&)> make;
        Changes changes;
        bool expected;
    } held[] = {
        {"white, brightness 1", [&](ImageBoard& b) { flat(b, 24, 0xFFFFFF); },
         [](const ImageBoard& b) { return BrightnessContrastChanges(b, 1, 0); }, false},
        {"white, brightness -1", [&](ImageBoard& b) { flat(b, 24, 0xFFFFFF); },
         [](const ImageBoard& b) { return BrightnessContrastChanges(b, -1, 0); }, true},
        {"grey 128, contrast 1", [&](ImageBoard& b) { flat(b, 24, 0x808080); },
         [](const ImageBoard& b) { return BrightnessContrastChanges(b, 0, 1); }, false},
        {"white, input black 1", [&](ImageBoard& b) { flat(b, 24, 0xFFFFFF); },
         [](const ImageBoard& b) { return LevelsChange(b, 0x111, {1, 127, 255, 0, 255}); }, false},
        {"red only, the blue curve moved", [&](ImageBoard& b) { flat(b, 32, 0x0000C8); },
         [&](const ImageBoard& b) { return CurveChanges(b, 0x100, ends.data()); }, true},
        {"red only, the blue curve moved above 0", [&](ImageBoard& b) { flat(b, 32, 0x0000C8); },
         [&](const ImageBoard& b) { return CurveChanges(b, 0x100, top.data()); }, false},
        {"black and white, contrast 50",
         [](ImageBoard& b) { ASSERT_EQ(b.Create(3, 2, 1, 0, 0, StyleDefault, false, 2, kBlackWhite), 1); },
         [](const ImageBoard& b) { return BrightnessContrastChanges(b, 0, 50); }, false},
        {"black and white, brightness 1",
         [](ImageBoard& b) { ASSERT_EQ(b.Create(3, 2, 1, 0, 0, StyleDefault, false, 2, kBlackWhite), 1); },
         [](const ImageBoard& b) { return BrightnessContrastChanges(b, 1, 0); }, true},
    };
    // These cases only ask the predicate; the boards are never adjusted.
    for (const auto& h : held) {
        SCOPED_TRACE(h.what);
        ImageBoard board;
        h.make(board);
        EXPECT_EQ(h.changes(board), h.expected);
    }
}

// A conversion says it changes the image exactly when it does: not for a
// frame that has the count already, unless a palette other than its own is
// given, it is made grey or a palette is built for all frames.
TEST(ConvertColorDepth, ChangesUnlessEveryFrameHasTheCountAlready)
{
    // Start states: a grey-ramp board, a 16-colour board, the plain 24-bit board, and a grey frame
    // 0 beside a 24-bit frame 1.
    enum Start { Grey, Sixteen, TrueColour, GreyBesideTrueColour };
    // The Windows palette serves as a palette other than the board's own.
    const std::vector<PaletteEntry> windows = [] {
        std::vector<PaletteEntry> e(256);
        BuiltinPalette(PaletteWindows, e.data(), 256);
        return e;
    }();
    const std::vector<PaletteEntry> ramp = GreyRampEntries();
    const struct {
        const char* what;
        Start start;
        int count;
        const PaletteEntry* palette;
        int flags;
        bool changes;
    } cases[] = {
        {"256 of a grey ramp", Grey, 256, nullptr, ReduceBuildPalette, false},
        {"256 given to a grey ramp", Grey, 256, windows.data(), 0, true},
        {"its own ramp given to a grey ramp", Grey, 256, ramp.data(), 0, false},
        {"its own ramp given to a grey ramp, to build", Grey, 256, ramp.data(), ReduceBuildPalette, false},
        {"its own ramp given to every frame of two", GreyBesideTrueColour, 256, ramp.data(), ReduceAllFrames, true},
        {"its own ramp given to this frame of two", GreyBesideTrueColour, 256, ramp.data(), 0, false},
        {"a ramp given to 16", Sixteen, 16, ramp.data(), 0, true},
        {"16 of a grey ramp", Grey, 16, nullptr, ReduceBuildPalette, true},
        {"true colour of a grey ramp", Grey, 0, nullptr, 0, true},
        {"16 of 16", Sixteen, 16, nullptr, ReduceBuildPalette, false},
        {"true colour of true colour", TrueColour, 0, nullptr, 0, false},
        {"true colour below 0 of true colour", TrueColour, -1, nullptr, 0, false},
        {"this frame of two", GreyBesideTrueColour, 256, nullptr, ReduceBuildPalette, false},
        {"all frames of two", GreyBesideTrueColour, 256, nullptr, ReduceBuildPalette | ReduceAllFrames, true},
        {"one palette for all frames", GreyBesideTrueColour, 256, nullptr,
         ReduceBuildPalette | ReduceSharedPalette | ReduceAllFrames, true},
    };
    // Stores the current plane first, then lists the depth, raw pixel bytes and palette colours of
    // every plane, so changes to other frames show as well.
    const auto look = [](ImageBoard& board) {
        board.StorePlane();
        std::vector<uint32_t> values;
        for (int p = 0; p < board.PlaneCount(); ++p) {
            const PlaneRecord& r = *board.Plane(p);
            values.push_back(uint32_t(r.bitsPerPixel));
            values.insert(values.end(), r.pixels.begin(), r.pixels.end());
            for (int i = 0; i < r.paletteCount; ++i)
                values.push_back(r.PaletteColor(uint32_t(i)));
        }
        return values;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImageBoard board;
        ASSERT_EQ(board.Create(6, 4, 24, 0), 1);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                board.SetPixel(x, y, MakeColorWord(x * 40, y * 60, 200 - x * 30));
        if (c.start == GreyBesideTrueColour) {
            // Adds a second frame, then returns to frame 0, which the next step makes grey.
            ASSERT_EQ(board.InsertFrame(true, 1, 1, true), 1);
            ASSERT_EQ(board.GotoFrame(0, 0), 1);
        }
        if (c.start == Grey || c.start == GreyBesideTrueColour) {
            // ReduceGrey to 256 entries with the ramp turns the current frame into an 8-bit grey
            // ramp.
            ASSERT_EQ(ConvertColorDepth(board, 256, GreyRampEntries().data(), ReduceGrey), 1);
        }
        if (c.start == Sixteen) {
            ASSERT_EQ(ConvertColorDepth(board, 16, nullptr, ReduceBuildPalette), 1);
        }
        const std::vector<uint32_t> before = look(board);
        // The predicate runs first, then the conversion with the same arguments. The snapshot
        // difference must equal the predicate's answer.
        EXPECT_EQ(ColorDepthChanges(board, c.count, c.palette, c.flags), c.changes);
        ConvertColorDepth(board, c.count, c.palette, c.flags);
        EXPECT_EQ(look(board) != before, c.changes);
    }
}

TEST(Histogram, PaletteImageCountsItsEntryColours)
{
    // Stored blue 10, green 20, red 30.
    const PaletteEntry entry{10, 20, 30, 0};
    ImageBoard board;
    ASSERT_EQ(board.Create(2, 2, 8, 0, 0, 16, false, 1, &entry), 1);
    board.Fill(0);
    int counts[768];
    // Histogram returns the pixel count, 4, and fills 768 counters: red at 0..255, green at
    // 256..511, blue at 512..767.
    EXPECT_EQ(Histogram(board, counts), 4);
    // Red 30 lands at 30, green 20 at 256 + 20 = 276 and blue 10 at 512 + 10 = 522. Three channels
    // times four pixels sum to 12.
    EXPECT_EQ(counts[30], 4);
    EXPECT_EQ(counts[276], 4);
    EXPECT_EQ(counts[522], 4);
    EXPECT_EQ(std::accumulate(counts, counts + 768, 0), 12);
}

TEST(Histogram, TrueColourCountsEachChannelOfEveryPixel)
{
    // Odd and even widths, both depths, and a plane taller than the rows
    // the counting gathers before it adds them up.
    const struct {
        int bits, width, height;
    } cases[] = {{24, 5, 3}, {24, 4, 2}, {32, 3, 3}, {24, 1, 9000}, {32, 2, 4097}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.width << "x" << c.height);
        ImageBoard board;
        ASSERT_EQ(board.Create(c.width, c.height, c.bits), 1);
        std::array<int, 768> expected{};
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // Channel values wrap with & 0xFF, and the expected counts use the same red,
                // green, blue offsets Histogram uses.
                const int r = (x * 37 + y) & 0xFF, g = (y * 11) & 0xFF, b = (x + y * 3) & 0xFF;
                board.SetPixelColor(x, y, MakeColorWord(r, g, b));
                ++expected[size_t(r)];
                ++expected[size_t(256 + g)];
                ++expected[size_t(512 + b)];
            }
        }
        std::array<int, 768> counts{};
        EXPECT_EQ(Histogram(board, counts.data()), c.width * c.height);
        EXPECT_EQ(counts, expected);
    }
}

TEST(Histogram, IndexesBeyondAShortPaletteReadEntryZero)
{
    // A hand-built 8-bit plane with only two palette entries.
    PlaneRecord record;
    record.width = 1;
    record.height = 1;
    record.bitsPerPixel = 8;
    record.paletteCount = 2;
    record.palette = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    ImageBoard board;
    ASSERT_EQ(board.CreateFromPlane(record, false), 1);
    // Index 200 has no entry. The count lands on red 3, the red byte of entry 0, which is stored
    // blue 1, green 2, red 3.
    board.SetPixel(0, 0, 200);
    int counts[768];
    EXPECT_EQ(Histogram(board, counts), 1);
    EXPECT_EQ(counts[3], 1);
}

TEST(Quantize, FloydSteinbergOnARow)
{
    ImageBoard board;
    GreyImage(board, 3, 1, 100);
    ASSERT_EQ(Quantize(board, 2, kBlackWhite, ReduceFloydSteinberg), 1);
    EXPECT_EQ(board.BitsPerPixel(), 1);
    // 100 -> black, error 100: the next pixel gets 43 (143) and turns white;
    // its error -112 leaves 51 for the last one, which is black.
    EXPECT_EQ(Indexes(board), (std::vector<uint32_t>{0, 1, 0}));
    // Indexes 0, 1, 0 pack from the high bit of the first byte: binary 010 followed by zeros is
    // 0x40.
    EXPECT_EQ(board.RowPointer(0)[0], 0x40);
}

TEST(Quantize, BurkesOnARow)
{
    ImageBoard board;
    GreyImage(board, 3, 1, 100);
    // Worked trace: 100 turns black with error 100. The next pixel gets 8/32 of it, reaching 125,
    // and the last gets 4/32, reaching 112. Then 125 turns black and passes on 31, so the last
    // pixel reaches 143.
    ASSERT_EQ(Quantize(board, 2, kBlackWhite, ReduceBurkes), 1);
    // Shares of 8/32 and 4/32 reach two pixels: 125 stays black, 143 turns white.
    EXPECT_EQ(Indexes(board), (std::vector<uint32_t>{0, 0, 1}));
}

TEST(Quantize, FloydSteinbergCarriesErrorsToTheNextRow)
{
    ImageBoard board;
    GreyImage(board, 2, 2, 100);
    // Worked trace: 100 turns black and passes 43 right, 31 down and 6 down-right. Then 143 turns
    // white with error -112 and passes -21 down-left and -35 down.
    ASSERT_EQ(Quantize(board, 2, kBlackWhite, ReduceFloydSteinberg), 1);
    // Row 1 starts at 100 + 31 - 21 = 110 and 100 + 6 - 35 = 71.
    EXPECT_EQ(Indexes(board), (std::vector<uint32_t>{0, 1, 0, 0}));
}

TEST(Quantize, WithoutDiffusionOrOnOnePixelOnlyMaps)
{
    ImageBoard board;
    GreyImage(board, 3, 1, 150);
    // Flags 0 only maps each pixel to its nearest entry, and 150 is nearer 255 than 0.
    ASSERT_EQ(Quantize(board, 2, kBlackWhite, 0), 1);
    EXPECT_EQ(Indexes(board), (std::vector<uint32_t>{1, 1, 1}));
    ImageBoard single;
    GreyImage(single, 1, 1, 100);
    // A single pixel has no neighbour to take its error, so 100 simply maps to black.
    ASSERT_EQ(Quantize(single, 2, kBlackWhite, ReduceFloydSteinberg), 1);
    EXPECT_EQ(Indexes(single), (std::vector<uint32_t>{0}));
}

TEST(Quantize, RefusesMoreThan256Colours)
{
    ImageBoard board;
    GreyImage(board, 2, 2, 100);
    std::vector<PaletteEntry> palette(300);
    // A count of 257 is refused with 0, and the board keeps its 24 bits.
    EXPECT_EQ(Quantize(board, 257, palette.data(), 0), 0);
    EXPECT_EQ(board.BitsPerPixel(), 24);
}

TEST(Quantize, GreyToFewColoursWritesValidIndexes)
{
    // Counts 2, 16 and 256 give planes packed at 1, 4 and 8 bits, where neighbouring pixels share
    // a byte differently.
    for (int count : {2, 16, 256}) {
        ImageBoard board;
        ASSERT_EQ(board.Create(4, 1, 24, 0), 1);
        board.SetPixel(1, 0, MakeColorWord(255, 255, 255));
        board.SetPixel(2, 0, MakeColorWord(128, 128, 128));
        // No palette is given; ReduceGrey supplies a grey ramp of count entries.
        ASSERT_EQ(Quantize(board, count, nullptr, ReduceGrey), 1);
        EXPECT_EQ(board.GetPixel(0, 0), 0u);
        EXPECT_EQ(board.GetPixel(1, 0), uint32_t(count - 1)) << count;
        // Grey 128 takes index 128 * (count - 1) / 255: 0 for 2 colours, 7 for 16 and 128 for 256.
        EXPECT_EQ(board.GetPixel(2, 0), uint32_t(128 * (count - 1) / 255)) << count;
        // Nothing spilled into the neighbour's nibble or bit.
        EXPECT_EQ(board.GetPixel(3, 0), 0u);
        EXPECT_EQ(board.PaletteColor(uint32_t(count - 1)), 0xFFFFFFu);
    }
}

TEST(BuildPalette, TwoColoursMakeAOneBitPlane)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(3, 1, 24, 0), 1);
    board.Fill(MakeColorWord(200, 10, 10));
    board.SetPixel(0, 0, MakeColorWord(10, 10, 200));
    // Only two colours are found, so the 16-colour request shrinks to a one-bit plane.
    ASSERT_EQ(ConvertColorDepth(board, 16, nullptr, 0), 1);
    EXPECT_EQ(board.BitsPerPixel(), 1);
    EXPECT_EQ(board.PaletteColor(0), MakeColorWord(196, 4, 4));   // the more frequent bin's centre
    EXPECT_EQ(board.PaletteColor(1), MakeColorWord(4, 4, 196));
    // Pixel 0, the blue one, takes index 1, and the red pixels take index 0.
    EXPECT_EQ(Indexes(board), (std::vector<uint32_t>{1, 0, 0}));
}

TEST(BuildPalette, ThreeColoursMakeAFourBitPlaneWithZeroEntries)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(3, 1, 24, 0), 1);
    board.SetPixel(0, 0, MakeColorWord(37, 37, 37));
    board.SetPixel(1, 0, MakeColorWord(60, 60, 60));
    board.SetPixel(2, 0, MakeColorWord(255, 255, 255));
    ASSERT_EQ(ConvertColorDepth(board, 16, nullptr, 0), 1);
    EXPECT_EQ(board.BitsPerPixel(), 1);   // (37..) and (60..) share one bin
    // The shared bin's entry is (36, 36, 36), which is neither pixel's exact grey.
    EXPECT_EQ(board.PaletteColor(0), MakeColorWord(36, 36, 36));

    ImageBoard three;
    ASSERT_EQ(three.Create(3, 1, 24, 0), 1);
    three.SetPixel(1, 0, MakeColorWord(255, 0, 0));
    three.SetPixel(2, 0, MakeColorWord(0, 0, 255));
    ASSERT_EQ(ConvertColorDepth(three, 16, nullptr, 0), 1);
    // Black, red and blue make three entries, which is more than one bit can hold, so the plane is
    // 4-bit with 16 slots. Slots past the three found stay zeroed.
    EXPECT_EQ(three.BitsPerPixel(), 4);
    ASSERT_EQ(three.PaletteCount(), 16);
    for (int i = 3; i < 16; ++i)
        EXPECT_EQ(three.Palette()[i], PaletteEntry{}) << i;
}

TEST(BuildPalette, AlphaChannelReservesTheLastEntryForTransparency)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(20, 20, 24, 0), 1);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            board.SetPixel(x, y, MakeColorWord(x * 12, y * 12, (x * y) & 0xFF));
    // On a 24-bit plane the transparent setting is a colour word, green here.
    board.SetTransparentIndex(MakeColorWord(0, 255, 0));
    ASSERT_EQ(board.AddChannelToCurrent(), 1);
    // StorePlane saves the alpha plane just added, and SelectPlane(0, 0, true) goes back to the
    // colour plane of frame 0.
    board.StorePlane();
    board.SelectPlane(0, 0, true);
    std::array<PaletteEntry, 256> entries{};
    int flags = 0;
    // BuildPalette reports in flags, through ReduceTransparentLast, that the transparent colour
    // took the last built entry.
    const int built = BuildPalette(board, 256, entries.data(), flags);
    EXPECT_TRUE(flags & ReduceTransparentLast);
    EXPECT_LE(built, 256);
    EXPECT_EQ(entries[size_t(built - 1)].Color(), MakeColorWord(0, 255, 0));
    ASSERT_EQ(ConvertColorDepth(board, 256, nullptr, ReduceBuildPalette), 1);
    EXPECT_EQ(board.BitsPerPixel(), 8);
    // After conversion the transparent index points at the green entry, and the alpha channel is
    // still there.
    EXPECT_EQ(board.PaletteColor(board.TransparentIndex()), MakeColorWord(0, 255, 0));
    EXPECT_TRUE(board.HasChannel());
}

TEST(ConvertColorDepth, PaletteToTrueColour)
{
    std::vector<PaletteEntry> palette(16);
    palette[5] = PaletteEntry::FromColor(MakeColorWord(1, 2, 3));
    palette[7] = PaletteEntry::FromColor(MakeColorWord(9, 8, 7));
    ImageBoard board;
    ASSERT_EQ(board.Create(2, 1, 4, 0, 0, 16, false, 16, palette.data()), 1);
    board.SetPixel(1, 0, 7);
    // On a palette plane the transparent setting is an index, 5.
    board.SetTransparentIndex(5);
    ASSERT_EQ(ConvertColorDepth(board, 0, nullptr, 0), 1);
    EXPECT_EQ(board.BitsPerPixel(), 24);
    EXPECT_EQ(board.GetPixel(1, 0), MakeColorWord(9, 8, 7));
    // Converting to 24 bits turns index 5 into its colour word (1, 2, 3).
    EXPECT_EQ(board.TransparentIndex(), MakeColorWord(1, 2, 3));
    // After conversion the background colour and the background index both read white.
    EXPECT_EQ(board.BackgroundColor(), 0xFFFFFFu);
    EXPECT_EQ(board.BackgroundIndex(), 0xFFFFFFu);
    EXPECT_TRUE(board.IsContinuousTone());
}

TEST(ConvertColorDepth, SameCountReplacesEntriesKeepingIndexes)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(2, 1, 1, 0, 0, 16, false, 2, kBlackWhite), 1);
    board.SetPixel(1, 0, 1);
    const PaletteEntry other[2] = {{1, 1, 1, 0}, {2, 2, 2, 0}};
    // The same count with another palette swaps the entries, while indexes 0 and 1 stay.
    ASSERT_EQ(ConvertColorDepth(board, 2, other, 0), 1);
    EXPECT_EQ(board.Palette()[1], other[1]);
    EXPECT_EQ(Indexes(board), (std::vector<uint32_t>{0, 1}));
}

TEST(ConvertColorDepth, GreyOfAPaletteImage)
{
    std::vector<PaletteEntry> palette(256);
    palette[3] = PaletteEntry::FromColor(MakeColorWord(255, 0, 0));
    ImageBoard board;
    ASSERT_EQ(board.Create(2, 1, 8, 0, 0, 16, false, 256, palette.data()), 1);
    board.SetPixel(0, 0, 3);
    // Pure red at index 3 becomes grey level 150, which is also its index on the new 8-bit grey
    // plane.
    ASSERT_EQ(ConvertColorDepth(board, 256, nullptr, ReduceGrey), 1);
    EXPECT_TRUE(board.IsGreyScale());
    EXPECT_EQ(board.GetPixel(0, 0), 150u);
}

TEST(ConvertColorDepth, RefusedQuantizeIsReported)
{
    ImageBoard board;
    GreyImage(board, 2, 2, 10);
    std::vector<PaletteEntry> palette(300);
    // 300 entries exceed 256, so the conversion reports 0.
    EXPECT_EQ(ConvertColorDepth(board, 300, palette.data(), 0), 0);
}

TEST(ConvertColorDepth, EveryFrameWithOneSharedPalette)
{
    ImageBoard board;
    GreyImage(board, 2, 1, 0);
    // Frame 0 holds black and red. After InsertFrame, the next GreyImage call builds a white
    // frame.
    board.SetPixel(1, 0, MakeColorWord(255, 0, 0));
    ASSERT_EQ(board.InsertFrame(false, -1, 1, false), 1);
    GreyImage(board, 2, 1, 255);
    ASSERT_EQ(ConvertColorDepth(board, 256, nullptr,
                                ReduceAllFrames | ReduceBuildPalette | ReduceSharedPalette), 1);
    // The conversion leaves frame 1 current.
    EXPECT_EQ(board.CurrentFrame(), 1);
    board.StorePlane();
    const PlaneRecord* first = board.Plane(0);
    const PlaneRecord* second = board.Plane(1);
    // Three colours were found: the count becomes 3, a 4-bit plane.
    EXPECT_EQ(first->bitsPerPixel, 4);
    EXPECT_EQ(second->bitsPerPixel, 4);
    ASSERT_EQ(first->palette.size(), second->palette.size());
    // Both frames carry identical entries, the one palette built over every frame.
    EXPECT_TRUE(std::equal(first->palette.begin(), first->palette.end(), second->palette.begin()));
    // 255 & 0xF1 falls in bin 30 of each component, whose centre is 244.
    EXPECT_EQ(board.GetPixelColor(0, 0), MakeColorWord(244, 244, 244));
}

TEST(ConvertColorDepth, AlphaChannelIsNeverTheTarget)
{
    ImageBoard board;
    GreyImage(board, 2, 2, 30);
    // The added alpha channel is the current plane when the conversion runs.
    ASSERT_EQ(board.AddChannelToCurrent(), 1);
    ASSERT_EQ(ConvertColorDepth(board, 256, nullptr, ReduceGrey), 1);
    // The conversion works on the colour plane, yet the alpha channel stays selected afterwards.
    EXPECT_EQ(board.CurrentChannel(), 1);
    EXPECT_TRUE(board.IsGreyScale());
    EXPECT_EQ(board.GetPixel(0, 0), 0u);
    board.StorePlane();
    // The colour plane, stored as plane 0, is now 8 bits.
    EXPECT_EQ(board.Plane(0)->bitsPerPixel, 8);
}

TEST(NearestColorCache, AgreesWithTheScanIncludingTies)
{
    std::array<PaletteEntry, 256> palette{};
    BuiltinPalette(PaletteWindows, palette.data(), 256);
    NearestColorCache cache(256, palette.data());
    // Step 0x010307 walks the 24-bit space in about 250 colours, moving all three bytes at once.
    // Each cached answer must equal the linear scan.
    for (uint32_t color = 0; color < 0x01000000; color += 0x010307)
        ASSERT_EQ(cache.Find(color), NearestColor(color, 256, palette.data())) << color;
    const PaletteEntry ties[2] = {{0, 0, 10, 0}, {0, 0, 30, 0}};
    NearestColorCache tied(2, ties);
    // Red 20 lies 10 from both red 10 and red 30, and the tie goes to the lower index, 0.
    EXPECT_EQ(tied.Find(MakeColorWord(20, 0, 0)), 0);
}

TEST(CurveTable, ClampsAndNeverDividesByZero)
{
    uint8_t table[256];
    // No points gives the identity table.
    CurveTable({}, table);
    EXPECT_EQ(table[77], 77);
    // Levels clamp to 0..255. Between (0, -40) and (100, 300), index 50 reads -40 + 50 * 340 / 100
    // = 130. Index 100 is 300 clamped to 255, and the repeated x 100 sets 10 from 101 onward
    // without dividing by a zero span.
    CurveTable({{0, -40}, {100, 300}, {100, 10}, {255, 10}}, table);
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[50], 130);
    EXPECT_EQ(table[100], 255);
    EXPECT_EQ(table[101], 10);
    // A single point makes a flat table at its level.
    CurveTable({{128, 60}}, table);
    EXPECT_EQ(table[0], 60);
    EXPECT_EQ(table[255], 60);
}

} // namespace

namespace {

TEST(ConvertColorDepth, BackgroundKeepsItsColourAndFindsItsIndex)
{
    ImageBoard board;
    // A white background on a 24-bit board. Pixel 0 is set black.
    ASSERT_EQ(board.Create(2, 1, 24, 0xFFFFFF), 1);
    board.SetPixel(0, 0, 0);
    ASSERT_EQ(ConvertColorDepth(board, 2, kBlackWhite, 0), 1);
    EXPECT_EQ(board.BitsPerPixel(), 1);
    EXPECT_EQ(board.BackgroundColor(), 0xFFFFFFu);
    // The background keeps its colour, and its index becomes 1, the white entry of the new
    // palette.
    EXPECT_EQ(board.BackgroundIndex(), 1u);
    EXPECT_EQ(Indexes(board), (std::vector<uint32_t>{0, 1}));
}

} // namespace

namespace {

// With an alpha channel the transparent colour word becomes an index of the
// new palette, grey ramps included; no colour word is left as an index.
TEST(ConvertColorDepth, TransparentColourBecomesAnIndexOfTheNewPalette)
{
    struct Case {
        int count;
        const PaletteEntry* palette;
        int flags;
        uint32_t transparent;
        uint32_t expected;
    };
    // Grey ramps use the level itself as the index (255 and 60). With the black-and-white palette,
    // 250 is nearest white, index 1.
    const Case cases[] = {
        {256, nullptr, ReduceGrey, MakeColorWord(255, 255, 255), 255},
        {256, nullptr, ReduceGrey, MakeColorWord(60, 60, 60), 60},
        {2, kBlackWhite, 0, MakeColorWord(250, 250, 250), 1},
    };
    for (const Case& c : cases) {
        ImageBoard board;
        GreyImage(board, 2, 1, 30);
        board.SetTransparentIndex(c.transparent);
        ASSERT_EQ(board.AddChannelToCurrent(), 1);
        ASSERT_EQ(ConvertColorDepth(board, c.count, c.palette, c.flags), 1);
        // Returns to the colour plane of frame 0 before reading its transparent index.
        board.StorePlane();
        board.SelectPlane(0, 0, true);
        EXPECT_EQ(board.TransparentIndex(), c.expected) << c.count << " " << c.transparent;
    }
}

} // namespace

namespace {

// The row readers against the pixel readers, at every depth and the widths
// where packed rows end inside a byte; a short palette leaves indexes
// without a colour (read as 0).
TEST(ReadRowColors, AgreesWithThePixelReaders)
{
    std::vector<PaletteEntry> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[size_t(i)] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0};
    for (int bits : {1, 4, 8, 24, 32}) {
        for (int width : {1, 4, 7, 8, 9, 15, 33}) {
            ImageBoard board;
            // 8-bit boards get only 200 entries, which leaves indexes 200..255 without a colour.
            const int entries = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 200 : 0;
            ASSERT_EQ(board.Create(width, 3, bits, 0, 0, 16, false, entries, palette.data()), 1);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < width; ++x)
                    board.SetPixel(x, y, uint32_t(x * 37 + y * 101) * 0x010203u);
            // One slot past the row holds a marker, so a write beyond the width shows.
            std::vector<uint32_t> row(size_t(width) + 1, 0xDEADBEEF);
            // Rows -1 and 3 lie outside the three-row board, and the row readers must still agree
            // with GetPixelColor there.
            for (int y = -1; y < 4; ++y) {
                ASSERT_EQ(ReadRowColors(board, row.data(), y), 1);
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(row[size_t(x)], board.GetPixelColor(x, y) & 0x00FFFFFF)
                        << bits << " bits, width " << width << ", (" << x << ", " << y << ")";
                EXPECT_EQ(row[size_t(width)], 0xDEADBEEF);
                // ReadRowIndexes returns 1 only for depths up to 8 bits and 0 for colour planes.
                ASSERT_EQ(ReadRowIndexes(board, row.data(), y), bits <= 8 ? 1 : 0);
                for (int x = 0; bits <= 8 && x < width; ++x)
                    ASSERT_EQ(row[size_t(x)], board.GetPixel(x, y)) << bits << " " << width << " " << x;
            }
        }
    }
}

} // namespace

namespace {

// A count beyond 256 with a given palette or grey cannot be met: the frame
// keeps its palette plane rather than being left half converted.
TEST(ConvertColorDepth, RefusedCountLeavesAPalettePlaneAsItWas)
{
    // A given palette and grey are both tried with count 300.
    for (int flags : {0, int(ReduceGrey)}) {
        std::vector<PaletteEntry> palette(300, PaletteEntry{1, 2, 3, 0});
        ImageBoard board;
        ASSERT_EQ(board.Create(3, 1, 8, 0, 0, 16, false, 256, palette.data()), 1);
        board.SetPixel(1, 0, 5);
        EXPECT_EQ(ConvertColorDepth(board, 300, palette.data(), flags), 0);
        // The refused frame keeps its 8 bits and the index 5 at pixel 1.
        EXPECT_EQ(board.BitsPerPixel(), 8) << flags;
        EXPECT_EQ(board.GetPixel(1, 0), 5u);
    }
}

} // namespace

namespace {

// A frame of many colours, among them opaque pixels of exactly the
// transparent colour, with an alpha plane of varied values.
void ColourfulFrameWithAlpha(ImageBoard& board, uint32_t transparent)
{
    ASSERT_EQ(board.Create(32, 24, 24, 0), 1);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x)
            board.SetPixel(x, y, (x + y) % 5 == 0 ? transparent : MakeColorWord(x * 8, y * 10, (x * y) & 0xFF));
    board.SetTransparentIndex(transparent);
    ASSERT_EQ(board.AddChannelToCurrent(), 1);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x)
            board.SetPixel(x, y, uint32_t((x * 7 + y * 13) & 0xFF));
    // Saves the alpha plane and selects the colour plane of frame 0, so the caller converts
    // colour.
    board.StorePlane();
    board.SelectPlane(0, 0, true);
}

std::vector<uint8_t> AlphaBytes(ImageBoard& board)
{
    board.StorePlane();
    // The plane of frame 0, channel 1. An absent alpha plane yields an empty vector.
    const PlaneRecord* alpha = board.Plane(board.PlaneIndex(0, 1));
    return alpha ? alpha->pixels : std::vector<uint8_t>{};
}

// With an alpha channel the last palette entry belongs to transparency: no
// pixel is mapped to it, whether the palette is built or given, with or
// without error diffusion, at every palette depth; the alpha plane is left
// as it was.
TEST(ConvertColorDepth, OpaquePixelsNeverTakeTheTransparentEntry)
{
    const uint32_t green = MakeColorWord(0, 255, 0);
    for (int count : {2, 16, 256}) {
        for (bool given : {false, true}) {
            for (int diffusion : {0, int(ReduceFloydSteinberg), int(ReduceBurkes)}) {
                ImageBoard board;
                ColourfulFrameWithAlpha(board, green);
                const std::vector<uint8_t> alphaBefore = AlphaBytes(board);
                // A given palette of greys ending in the transparent colour.
                std::vector<PaletteEntry> palette;
                // The given palette holds count - 1 evenly spaced greys, i * 255 / (count - 1),
                // then green as its last entry. For 16 colours the greys are 0, 17, ..., 238.
                for (int i = 0; i + 1 < count; ++i) {
                    const uint8_t level = uint8_t(i * 255 / (count - 1));
                    palette.push_back({level, level, level, 0});
                }
                palette.push_back(PaletteEntry::FromColor(green));
                // A null palette when none is given, so the conversion builds one.
                ASSERT_EQ(ConvertColorDepth(board, count, given ? palette.data() : nullptr, diffusion), 1);
                const std::string name = std::to_string(count) + (given ? " given" : " built") + " diffusion "
                    + std::to_string(diffusion);
                EXPECT_EQ(board.BitsPerPixel(), count == 2 ? 1 : count == 16 ? 4 : 8) << name;
                const uint32_t transparent = board.TransparentIndex();
                // The transparent index is the last entry, PaletteCount() - 1.
                EXPECT_EQ(transparent, uint32_t(board.PaletteCount() - 1)) << name;
                EXPECT_EQ(board.PaletteColor(transparent), green) << name;
                int taken = 0;
                // Counts the pixels holding that index, including those whose colour was exactly
                // green.
                for (uint32_t index : Indexes(board))
                    taken += index == transparent;
                EXPECT_EQ(taken, 0) << name;
                EXPECT_EQ(AlphaBytes(board), alphaBefore) << name;
            }
        }
    }
}

// Every route of a conversion maps the transparent colour as it maps the
// pixels of that colour, so no other colour turns transparent.
TEST(ConvertColorDepth, EveryRouteMapsTheTransparentColour)
{
    const uint32_t red = MakeColorWord(255, 0, 0);
    struct Case {
        const char* name;
        int bits;         // of the source plane
        int count;
        int flags;
        uint32_t expected;
    };
    // Grey routes expect red to become level 150, and routes to 24 bits expect the red colour
    // word.
    const Case cases[] = {
        {"256 entries to grey", 8, 256, ReduceGrey, 150},
        {"16 entries to grey", 4, 256, ReduceGrey, 150},
        {"24 bits to grey", 24, 256, ReduceGrey, 150},
        {"256 entries to 24 bits", 8, 0, 0, red},
        {"16 entries to 24 bits", 4, 0, 0, red},
    };
    for (const Case& c : cases) {
        ImageBoard board;
        if (c.bits == 24) {
            ASSERT_EQ(board.Create(3, 1, 24, 0), 1);
            board.SetPixel(1, 0, red);
            board.SetPixel(2, 0, MakeColorWord(3, 3, 3));
            board.SetTransparentIndex(red);
        } else {
            // Red at index 3, and a grey whose level is 3 to be confused with it.
            std::vector<PaletteEntry> palette(size_t(1) << c.bits);
            palette[3] = PaletteEntry::FromColor(red);
            palette[5] = PaletteEntry::FromColor(MakeColorWord(3, 3, 3));
            ASSERT_EQ(board.Create(3, 1, c.bits, 0, 0, 16, false, int(palette.size()), palette.data()), 1);
            board.SetPixel(1, 0, 3);
            board.SetPixel(2, 0, 5);
            board.SetTransparentIndex(3);
        }
        // Adds the alpha channel and sets alpha 0 at pixel 1, the red one.
        ASSERT_EQ(board.AddChannelToCurrent(), 1);
        board.SetPixel(1, 0, 0);
        board.StorePlane();
        board.SelectPlane(0, 0, true);
        ASSERT_EQ(ConvertColorDepth(board, c.count, nullptr, c.flags), 1) << c.name;
        EXPECT_EQ(board.TransparentIndex(), c.expected) << c.name;
        // The pixel that was transparent carries the transparent index, the
        // other colour does not.
        EXPECT_EQ(board.GetPixel(1, 0) & 0x00FFFFFF, c.expected) << c.name;
        EXPECT_NE(board.GetPixel(2, 0) & 0x00FFFFFF, c.expected) << c.name;
        EXPECT_EQ(board.TransparencyOverlaps(0), 0) << c.name;
    }
}

} // namespace
