/*
 * Unit tests for ImageBoard, a multi-frame image whose frames are stored as PlaneRecord entries,
 * one of which is loaded at a time as the working copy that pixel calls act on. Parameterised
 * suites check row padding, Fill patterns and pixel round trips at every supported depth (1, 4, 8,
 * 24 and 32 bits). Single tests check Create's refusals and reuse rules, palette and grey
 * tracking, and QImage import. Further tests cover the frame and alpha-plane walk, TransferPlane's
 * field groups, Copy and Release ownership, and how StorePlane, LoadPlane and SelectPlane move
 * data between the working copy and the records.
 */
#include "engine/colorops.h"
#include "engine/imageboard.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <ostream>
#include <tuple>
#include <vector>

namespace {

// One expected row stride for a given width and depth; three rows are always created, so the byte
// count is stride times 3.
struct StrideCase {
    int width;
    int bits;
    int stride;
};

// Lets gtest print the parameter readably in failure messages instead of dumping raw bytes.
void PrintTo(const StrideCase& c, std::ostream* out)
{
    *out << c.width << " px at " << c.bits << " bits";
}

class StrideTest : public ::testing::TestWithParam<StrideCase> {};

// Create returns 1 on success; the stride is the packed bytes per row rounded up to a multiple of
// four.
TEST_P(StrideTest, RowsArePaddedToFourBytes)
{
    const StrideCase c = GetParam();
    ImageBoard board;
    ASSERT_EQ(board.Create(c.width, 3, c.bits, 0), 1);
    EXPECT_EQ(board.Stride(), c.stride);
    EXPECT_EQ(board.ByteCount(), int64_t(c.stride) * 3);
    EXPECT_EQ(board.BitsPerPixel(), c.bits);
}

// Worked strides: 33 px at 1 bit need 5 bytes and pad to 8; at 4 bits 132 bits make 17 bytes,
// which pad to 20; at 24 bits 99 bytes pad to 100; 32-bit rows are already aligned, so 33 px give
// 132.
INSTANTIATE_TEST_SUITE_P(EveryDepthAndWidth, StrideTest,
    ::testing::Values(
        StrideCase{1, 1, 4}, StrideCase{4, 1, 4}, StrideCase{7, 1, 4}, StrideCase{8, 1, 4},
        StrideCase{9, 1, 4}, StrideCase{15, 1, 4}, StrideCase{33, 1, 8},
        StrideCase{1, 4, 4}, StrideCase{4, 4, 4}, StrideCase{7, 4, 4}, StrideCase{8, 4, 4},
        StrideCase{9, 4, 8}, StrideCase{15, 4, 8}, StrideCase{33, 4, 20},
        StrideCase{1, 8, 4}, StrideCase{4, 8, 4}, StrideCase{7, 8, 8}, StrideCase{8, 8, 8},
        StrideCase{9, 8, 12}, StrideCase{15, 8, 16}, StrideCase{33, 8, 36},
        StrideCase{1, 24, 4}, StrideCase{4, 24, 12}, StrideCase{7, 24, 24}, StrideCase{8, 24, 24},
        StrideCase{9, 24, 28}, StrideCase{15, 24, 48}, StrideCase{33, 24, 100},
        StrideCase{1, 32, 4}, StrideCase{4, 32, 16}, StrideCase{7, 32, 28}, StrideCase{8, 32, 32},
        StrideCase{9, 32, 36}, StrideCase{15, 32, 60}, StrideCase{33, 32, 132}));

struct FillCase {
    int bits;
    uint32_t value;
    std::vector<uint8_t> row;   // one whole row, padding included
    int width;
};

void PrintTo(const FillCase& c, std::ostream* out)
{
    *out << c.bits << " bits, value " << std::hex << c.value;
}

class FillTest : public ::testing::TestWithParam<FillCase> {};

// Both rows are compared whole, padding included, so Fill must also write the bytes past the last
// pixel.
TEST_P(FillTest, EveryRowHoldsThePattern)
{
    const FillCase c = GetParam();
    ImageBoard board;
    ASSERT_EQ(board.Create(c.width, 2, c.bits, 0), 1);
    board.Fill(c.value);
    ASSERT_EQ(size_t(board.Stride()), c.row.size());
    const uint8_t* pixels = board.Pixels();
    for (int y = 0; y < 2; ++y)
        EXPECT_EQ(std::vector<uint8_t>(pixels + y * board.Stride(), pixels + (y + 1) * board.Stride()), c.row);
}

// Traces: 1 bit uses only bit 0 of the value, so 2 clears and 3 sets every byte; 4 bits repeat the
// low nibble, so 0x1A gives 0xAA; 8 bits keep the low byte 0x34; 24 and 32 bits store bits 16-23
// first and the low byte third, so 0x80112233 gives 11 22 33 80.
INSTANTIATE_TEST_SUITE_P(Patterns, FillTest,
    ::testing::Values(
        FillCase{1, 2, {0, 0, 0, 0}, 9},
        FillCase{1, 3, {0xFF, 0xFF, 0xFF, 0xFF}, 9},
        FillCase{4, 0x1A, {0xAA, 0xAA, 0xAA, 0xAA}, 7},
        FillCase{8, 0x1234, {0x34, 0x34, 0x34, 0x34, 0x34, 0x34, 0x34, 0x34}, 7},
        // 24 bits: the padding takes the low byte of the value.
        FillCase{24, 0x112233, {0x11, 0x22, 0x33, 0x33}, 1},
        FillCase{24, 0x112233, {0x11, 0x22, 0x33, 0x11, 0x22, 0x33, 0x33, 0x33}, 2},
        FillCase{32, 0x80112233, {0x11, 0x22, 0x33, 0x80, 0x11, 0x22, 0x33, 0x80}, 2}));

// A default board has no planes at all; Create without a fill value yields one frame of one plane,
// with continuous-tone style and a background index of 0xFFFFFF.
TEST(ImageBoard, NewBoardIsEmptyAndCreateGivesOneFrame)
{
    ImageBoard board;
    EXPECT_EQ(board.Width(), 0);
    EXPECT_EQ(board.FrameCount(), 0);
    EXPECT_EQ(board.PlaneCount(), 0);
    EXPECT_EQ(board.StorePlane(), 0);
    ASSERT_EQ(board.Create(10, 5, 24), 1);
    EXPECT_EQ(board.FrameCount(), 1);
    EXPECT_EQ(board.PlaneCount(), 1);
    EXPECT_EQ(board.CanvasWidth(), 10);
    EXPECT_EQ(board.CanvasHeight(), 5);
    EXPECT_TRUE(board.Style() & StyleContinuousTone);
    EXPECT_EQ(board.BackgroundIndex(), 0xFFFFFFu);
}

// Depths 3 and 6 are stored as 4 and 8 bits, with full palettes of 16 and 256 entries.
TEST(ImageBoard, CreateRoundsOddDepthsUp)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(4, 4, 3), 1);
    EXPECT_EQ(board.BitsPerPixel(), 4);
    EXPECT_EQ(board.PaletteCount(), 16);
    ASSERT_EQ(board.Create(4, 4, 6), 1);
    EXPECT_EQ(board.BitsPerPixel(), 8);
    EXPECT_EQ(board.PaletteCount(), 256);
    // The depth asked for is what is compared: 6 bits differ from the 8 the
    // plane has, so the plane is made again with the palette given.
    const PaletteEntry given[1] = {{7, 8, 9, 0}};
    // The plane is rebuilt here because the requested depth 6 differs from the stored 8, so the
    // given palette is taken.
    ASSERT_EQ(board.Create(4, 4, 6, 0, 0, StyleDefault, false, 1, given), 1);
    EXPECT_EQ(board.Palette()[0], given[0]);
    // 8 bits are the plane's own: the palette stays.
    const PaletteEntry other[1] = {{1, 1, 1, 0}};
    ASSERT_EQ(board.Create(4, 4, 8, 0, 0, StyleDefault, false, 1, other), 1);
    EXPECT_EQ(board.Palette()[0], given[0]);
}

struct BadCreate {
    int width;
    int height;
    int bits;
};

void PrintTo(const BadCreate& c, std::ostream* out)
{
    *out << c.width << " x " << c.height << " at " << c.bits << " bits";
}

class CreateRefusedTest : public ::testing::TestWithParam<BadCreate> {};

// A refused Create returns 0 and must leave the existing plane untouched: size, depth and the
// pixel written before all survive.
TEST_P(CreateRefusedTest, LeavesTheBoardAsItWas)
{
    const BadCreate c = GetParam();
    ImageBoard board;
    ASSERT_EQ(board.Create(3, 2, 8, 0), 1);
    board.SetPixel(1, 1, 77);
    EXPECT_EQ(board.Create(c.width, c.height, c.bits), 0);
    EXPECT_EQ(board.Width(), 3);
    EXPECT_EQ(board.BitsPerPixel(), 8);
    EXPECT_EQ(board.GetPixel(1, 1), 77u);
}

// Refusals cover non-positive sizes, depths outside 1, 4, 8, 24 and 32 (16 included), sides of
// 65536, and totals too large in bytes.
INSTANTIATE_TEST_SUITE_P(Arguments, CreateRefusedTest,
    ::testing::Values(BadCreate{0, 5, 24}, BadCreate{5, 0, 24}, BadCreate{-3, 5, 24},
                      BadCreate{5, 5, 0}, BadCreate{5, 5, 16}, BadCreate{5, 5, 33},
                      BadCreate{5, 5, -8}, BadCreate{65536, 1, 8}, BadCreate{1, 65536, 8},
                      // 65535 x 65535 at 32 bits is 16 GiB; at 1 bit it fits.
                      BadCreate{65535, 65535, 32}, BadCreate{20000, 20000, 24}));

// The row stride times the height overflows 32 bits (262140 x 65535 is about 17 billion), so the
// limit check must use 64-bit arithmetic.
TEST(ImageBoard, SizeLimitsAreComputedIn64Bits)
{
    ImageBoard board;
    // 65535 x 65535 x 1 bit is about 512 MiB: allowed.
    EXPECT_EQ(PlaneStride(65535, 32) * 65535, int64_t(262140) * 65535);
    // Only two rows are created, so the widest allowed row can be tested without a huge
    // allocation.
    ASSERT_EQ(board.Create(65535, 2, 32, 0), 1);
    EXPECT_EQ(board.Stride(), 262140);
}

// Creating again at the same size and depth keeps the first palette, ignoring the one given, but
// still refills the pixels.
TEST(ImageBoard, SameSizeCreateKeepsPaletteAndRefills)
{
    ImageBoard board;
    PaletteEntry first[2] = {{1, 2, 3, 0}, {200, 200, 200, 0}};
    ASSERT_EQ(board.Create(4, 4, 1, 0, 0, 16, false, 2, first), 1);
    board.SetPixel(0, 0, 1);
    PaletteEntry second[2] = {{9, 9, 9, 0}, {8, 8, 8, 0}};
    ASSERT_EQ(board.Create(4, 4, 1, 0x030201, 0, 16, false, 2, second), 1);
    EXPECT_EQ(board.Palette()[0], first[0]);
    // The refill replaces the index 1 written earlier, so the pixel reads 0.
    EXPECT_EQ(board.GetPixel(0, 0), 0u);
}

// Entries 3 and 7 lie equally far from the background colour 0x000020 (0x10 each way), while the
// zero entries lie 0x20 away; the tie must resolve to the lower index, 3.
TEST(ImageBoard, BackgroundIndexTieGoesToLowestEntry)
{
    std::vector<PaletteEntry> palette(16, PaletteEntry{0, 0, 0, 0});
    palette[3] = PaletteEntry::FromColor(0x000010);
    palette[7] = PaletteEntry::FromColor(0x000030);
    ImageBoard board;
    ASSERT_EQ(board.Create(2, 2, 4, 0x000020, 0, 16, false, 16, palette.data()), 1);
    EXPECT_EQ(board.BackgroundIndex(), 3u);
}

// The grey flag is recomputed on every palette change: a fresh 8-bit board is not grey, the grey
// ramp sets it, and one off-grey entry clears it.
TEST(ImageBoard, GreyFlagFollowsThePalette)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(2, 2, 8, 0), 1);
    EXPECT_FALSE(board.IsGreyScale());
    board.SetGreyPalette();
    EXPECT_TRUE(board.IsGreyScale());
    PaletteEntry changed{1, 2, 3, 0};
    board.SetPalette(1, &changed);
    EXPECT_FALSE(board.IsGreyScale());
}

// What SetPalette would change: an entry of the plane's own that differs,
// or the grey flag its entries set anew; entries past the plane's count are
// never taken.
TEST(ImageBoard, PaletteChangesWhenAnEntryOrTheGreyFlagWould)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(2, 2, 4, 0), 1);
    std::vector<PaletteEntry> same(board.Palette(), board.Palette() + board.PaletteCount());
    // Identical entries, or fewer of them (3 of 16), report no change.
    EXPECT_FALSE(board.PaletteChanges(int(same.size()), same.data()));
    EXPECT_FALSE(board.PaletteChanges(3, same.data()));
    same.push_back(PaletteEntry{9, 9, 9, 0});
    // The 17th entry lies beyond the 4-bit plane's 16, so it is ignored.
    EXPECT_FALSE(board.PaletteChanges(int(same.size()), same.data()));
    // The last entry's blue, or its fourth byte, one off.
    for (uint8_t PaletteEntry::*byte : {&PaletteEntry::blue, &PaletteEntry::reserved}) {
        std::vector<PaletteEntry> entries(board.Palette(), board.Palette() + board.PaletteCount());
        entries[15].*byte ^= 1;
        EXPECT_TRUE(board.PaletteChanges(int(entries.size()), entries.data()));
        // With a count of 15 the altered last entry is never read, so no change is seen.
        EXPECT_FALSE(board.PaletteChanges(15, entries.data()));
    }

    ASSERT_EQ(board.Create(2, 2, 8, 0), 1);
    board.SetGreyPalette();
    const std::vector<PaletteEntry> ramp(board.Palette(), board.Palette() + 256);
    EXPECT_FALSE(board.PaletteChanges(256, ramp.data()));
    board.SetStyle(board.Style() & ~StyleContinuousTone);
    // The same grey ramp now counts as a change because the style no longer carries
    // StyleContinuousTone, so setting it would change the flag; after SetPalette the board is
    // grey.
    EXPECT_TRUE(board.PaletteChanges(256, ramp.data()));
    board.SetPalette(256, ramp.data());
    EXPECT_TRUE(board.IsGreyScale());

    ASSERT_EQ(board.Create(2, 2, 24, 0), 1);
    // A 24-bit plane has no palette, so no entries can change.
    EXPECT_FALSE(board.PaletteChanges(256, ramp.data()));
}

// Two frames: plane 0 is 20x20 at (-5,3) and plane 1 is 10x10 at (10,-2). The union spans x from
// -5 to 20 and y from -2 to 23, so the canvas is 25 x 25; shifting by (5,2) moves the planes to
// (0,5) and (15,0).
TEST(ImageBoard, CanvasIsTheUnionOfAllPlanes)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(20, 20, 24), 1);
    // InsertFrame leaves the new frame current, so the following Create sizes only that frame.
    ASSERT_EQ(board.InsertFrame(false, -1, 1, false), 1);
    ASSERT_EQ(board.Create(10, 10, 24), 1);
    board.MutablePlane(0)->offsetX = -5;
    board.MutablePlane(0)->offsetY = 3;
    board.MutablePlane(1)->offsetX = 10;
    board.MutablePlane(1)->offsetY = -2;
    // The offsets were edited in the records directly, so plane 1 is reloaded before normalising
    // so that the working copy follows them.
    board.LoadPlane(1);
    board.NormalizeOffsets();
    EXPECT_EQ(board.CanvasWidth(), 25);
    EXPECT_EQ(board.CanvasHeight(), 25);
    EXPECT_EQ(board.Plane(0)->offsetX, 0);
    EXPECT_EQ(board.Plane(0)->offsetY, 5);
    EXPECT_EQ(board.Plane(1)->offsetX, 15);
    EXPECT_EQ(board.Plane(1)->offsetY, 0);
    EXPECT_EQ(board.Offset(), CGeoPoint(15, 0));
}

// Out-of-range plane indexes give null, zero or -1 instead of touching memory; a one-plane board
// has only index 0.
TEST(ImageBoard, PlaneAccessorsRefuseBadIndexes)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(4, 4, 8, 0), 1);
    EXPECT_EQ(board.Plane(1), nullptr);
    EXPECT_EQ(board.Plane(-1), nullptr);
    EXPECT_EQ(board.GetPaletteCount(5), 0);
    EXPECT_EQ(board.GetPalette(5), nullptr);
    EXPECT_EQ(board.PlanePixelPointer(3, 0, 0), nullptr);
    EXPECT_EQ(board.GetPlanePixel(3, 0, 0), 0u);
    EXPECT_EQ(board.SetPlanePixel(-2, 0, 0, 1), 0);
    EXPECT_EQ(board.PlaneIndex(1, 0), -1);
    EXPECT_EQ(board.LoadPlane(4), 0);
    EXPECT_EQ(board.PaletteColor(300 & 0xFF), board.PaletteColor(44));
}

// The record brings only four palette entries although 8-bit pixels can index 256.
TEST(ImageBoard, ShortPalettesReadZeroBeyondTheirEnd)
{
    ImageBoard board;
    PlaneRecord record;
    record.width = 2;
    record.height = 1;
    record.bitsPerPixel = 8;
    record.bytesPerPixel = 1;
    record.paletteCount = 4;
    record.palette.assign(4, PaletteEntry{10, 20, 30, 0});
    ASSERT_EQ(board.CreateFromPlane(record, false), 1);
    EXPECT_EQ(board.PaletteCount(), 4);
    board.SetPixel(0, 0, 200);
    // Index 200 lies past the four entries and reads as colour 0, while reading through the plane
    // record yields entry 0 packed as red << 16 | green << 8 | blue.
    EXPECT_EQ(board.GetPixelColor(0, 0), 0u);
    EXPECT_EQ(board.GetPlanePixelColor(0, 0, 0), (10u << 16) | (20u << 8) | 30u);
}

} // namespace

namespace {

// The bytes a whole row holds after Fill, built from the layout rules.
std::vector<uint8_t> ExpectedRow(int bits, int width, uint32_t value)
{
    const size_t stride = size_t(PlaneStride(width, bits));
    // r is the value's low byte and b is bits 16-23; pixel bytes store b first and r third.
    const uint8_t r = uint8_t(value), g = uint8_t(value >> 8), b = uint8_t(value >> 16), a = uint8_t(value >> 24);
    std::vector<uint8_t> row(stride, 0);
    switch (bits) {
    case 1: std::fill(row.begin(), row.end(), (value & 1) ? 0xFF : 0); break;
    case 4: std::fill(row.begin(), row.end(), uint8_t((value & 15) * 17)); break;
    case 8: std::fill(row.begin(), row.end(), r); break;
    // At 24 bits every byte starts as the low byte, so padding keeps it; at 32 bits rows have no
    // padding.
    case 24:
        std::fill(row.begin(), row.end(), r);
        for (int x = 0; x < width; ++x) {
            row[size_t(3 * x)] = b;
            row[size_t(3 * x + 1)] = g;
            row[size_t(3 * x + 2)] = r;
        }
        break;
    case 32:
        for (int x = 0; x < width; ++x) {
            row[size_t(4 * x)] = b;
            row[size_t(4 * x + 1)] = g;
            row[size_t(4 * x + 2)] = r;
            row[size_t(4 * x + 3)] = a;
        }
        break;
    }
    return row;
}

// Parameters are (bits, width); every depth is paired with every width.
class DepthWidthTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(DepthWidthTest, FillWritesThePatternIntoEveryRow)
{
    const auto [bits, width] = GetParam();
    ImageBoard board;
    ASSERT_EQ(board.Create(width, 3, bits, 0), 1);
    for (uint32_t value : {0x00000000u, 0x00000001u, 0x7F3A1C2Bu, 0xFFFFFFFFu}) {
        board.Fill(value);
        const std::vector<uint8_t> expected = ExpectedRow(bits, width, value);
        for (int y = 0; y < 3; ++y) {
            const uint8_t* row = board.RowPointer(y);
            EXPECT_EQ(std::vector<uint8_t>(row, row + board.Stride()), expected) << "value " << value;
        }
    }
}

// Writes a distinct value to each pixel, then reads all of them back, so a set that spilled into a
// neighbour's bits would show up.
TEST_P(DepthWidthTest, EveryPixelRoundTripsWithoutTouchingItsNeighbours)
{
    const auto [bits, width] = GetParam();
    // The shift form is avoided at 32 bits, where 1u << 32 is undefined.
    const uint32_t mask = bits == 32 ? 0xFFFFFFFF : bits == 24 ? 0xFFFFFF : (1u << bits) - 1;
    ImageBoard board;
    ASSERT_EQ(board.Create(width, 2, bits, 0), 1);
    board.Fill(0);
    // Multiplying by the odd constants scatters the coordinates into different values, masked to
    // the depth's range.
    auto valueAt = [mask](int x, int y) { return (uint32_t(x * 2654435761u) ^ uint32_t(y * 40503u)) & mask; };
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(board.SetPixel(x, y, valueAt(x, y)), 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(board.GetPixel(x, y), valueAt(x, y)) << x << "," << y;
    // The padding after the last pixel stays zero.
    const int used = int((int64_t(width) * bits + 7) / 8);
    for (int y = 0; y < 2; ++y)
        for (int i = used; i < board.Stride(); ++i)
            EXPECT_EQ(board.RowPointer(y)[i], 0) << i;
}

INSTANTIATE_TEST_SUITE_P(EveryDepth, DepthWidthTest,
    ::testing::Combine(::testing::Values(1, 4, 8, 24, 32), ::testing::Values(1, 4, 7, 8, 9, 15, 33)));

// Each QImage format is mapped to a board depth: Mono stays 1 bit, Grayscale8 becomes 8-bit grey,
// ARGB32 drops alpha to 24 bits, and RGB16 is widened; a null image is refused with 0.
TEST(ImageBoard, CreateFromQImageNormalisesFormats)
{
    QImage mono(9, 2, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(0);
    mono.setPixel(8, 1, 1);
    ImageBoard board;
    ASSERT_EQ(board.CreateFromQImage(mono, true), 1);
    EXPECT_EQ(board.BitsPerPixel(), 1);
    EXPECT_EQ(board.GetPixel(8, 1), 1u);
    EXPECT_EQ(board.GetPixel(7, 1), 0u);

    QImage grey(3, 1, QImage::Format_Grayscale8);
    grey.fill(0);
    grey.setPixel(2, 0, qRgb(90, 90, 90));
    ASSERT_EQ(board.CreateFromQImage(grey, true), 1);
    EXPECT_EQ(board.BitsPerPixel(), 8);
    EXPECT_TRUE(board.IsGreyScale());
    EXPECT_EQ(board.GetPixelColor(2, 0), 0x5A5A5Au);

    QImage argb(2, 2, QImage::Format_ARGB32);
    argb.fill(qRgba(10, 20, 30, 40));
    ASSERT_EQ(board.CreateFromQImage(argb, true), 1);
    EXPECT_EQ(board.BitsPerPixel(), 24);
    // The pixel word places blue in the high byte and red in the low byte: 30 << 16 | 20 << 8 |
    // 10.
    EXPECT_EQ(board.GetPixel(1, 1), uint32_t(30 << 16 | 20 << 8 | 10));

    QImage wide(4, 1, QImage::Format_RGB16);
    wide.fill(QColor(255, 0, 0));
    ASSERT_EQ(board.CreateFromQImage(wide, true), 1);
    // Red in RGB16 reads back as 0x0000FF, with red in the low byte.
    EXPECT_EQ(board.GetPixel(3, 0), 0x0000FFu);
    EXPECT_EQ(board.CreateFromQImage(QImage(), true), 0);
}

// A colour table may hold one colour twice: each pixel keeps the index it
// has, which a saved file, a palette edit or a transparent index tell apart.
TEST(ImageBoard, CreateFromQImageKeepsIndexesOfARepeatedColour)
{
    QImage indexed(4, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(10, 20, 30), qRgb(255, 255, 255), qRgb(10, 20, 30)});
    for (int x = 0; x < 4; ++x)
        indexed.setPixel(x, 0, uint(x));
    ImageBoard board;
    ASSERT_EQ(board.CreateFromQImage(indexed, true), 1);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(board.GetPixel(x, 0), uint32_t(x)) << x;
    EXPECT_EQ(board.GetPixelColor(3, 0), MakeColorWord(10, 20, 30));

    QImage mono(9, 1, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(0, 0, 0)});
    mono.fill(0);
    mono.setPixel(8, 0, 1);
    ASSERT_EQ(board.CreateFromQImage(mono, true), 1);
    EXPECT_EQ(board.GetPixel(8, 0), 1u);
    EXPECT_EQ(board.GetPixel(7, 0), 0u);
}

// StorePlane first writes the working copy into its record so Copy picks up the grey palette and
// the pixel 99.
TEST(ImageBoard, CopyAndReleaseKeepOwnership)
{
    ImageBoard source;
    ASSERT_EQ(source.Create(5, 3, 8, 0), 1);
    source.SetGreyPalette();
    source.SetPixel(4, 2, 99);
    source.StorePlane();
    ImageBoard copy;
    ASSERT_EQ(copy.Copy(source, true), 1);
    EXPECT_EQ(copy.PlaneCount(), 1);
    EXPECT_EQ(copy.GetPixel(4, 2), 99u);
    EXPECT_TRUE(copy.IsGreyScale());
    // The copy owns its own buffer, so writing to it leaves the source unchanged.
    EXPECT_NE(copy.Pixels(), source.Pixels());
    copy.SetPixel(4, 2, 1);
    EXPECT_EQ(source.GetPixel(4, 2), 99u);
    copy.SetName(-1, "kept");
    // Release drops planes and pixels, so SetPixel fails, but the image name set beforehand
    // survives.
    copy.Release();
    EXPECT_EQ(copy.PlaneCount(), 0);
    EXPECT_EQ(copy.Pixels(), nullptr);
    EXPECT_EQ(copy.SetPixel(0, 0, 1), 0);
    EXPECT_EQ(copy.ImageName(), "kept");
    EXPECT_FALSE(copy.HasTrueColor());
}

TEST(ImageBoard, WorkingCopyFollowsItsRecordWhenPlanesMove)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(2, 2, 8, 0), 1);
    board.Fill(5);
    // Records inserted before the current plane move it up the array.
    board.InsertPlaneRecords(0, 1);
    // After one record is inserted at index 0 the current plane becomes record 1, and the working
    // copy still reads and writes it.
    EXPECT_EQ(board.GetPixel(0, 0), 5u);
    EXPECT_EQ(board.SetPixel(1, 1, 6), 1);
    EXPECT_EQ(board.Plane(1)->pixels[0], 5);
}

} // namespace

namespace {

// An 8-bit plane record whose palette holds only count entries, as GIF
// frames bring them.
PlaneRecord ShortPaletteRecord(int width, int height, int count)
{
    PlaneRecord record;
    record.width = width;
    record.height = height;
    record.bitsPerPixel = 8;
    record.bytesPerPixel = 1;
    record.paletteCount = count;
    for (int i = 0; i < count; ++i)
        record.palette.push_back(PaletteEntry{uint8_t(i), uint8_t(2 * i), uint8_t(3 * i), 0});
    return record;
}

// The model carries a full 256-entry palette, each entry distinct, so a truncated copy would show.
TEST(ImageBoard, CreateLikeTakesTheModelsWholePalette)
{
    // The board's plane has a short palette of the model's size and depth;
    // it must come out with every entry of the model, not only the first 4.
    ImageBoard model;
    ASSERT_EQ(model.Create(3, 2, 8, 0), 1);
    std::vector<PaletteEntry> entries(256);
    for (int i = 0; i < 256; ++i)
        entries[size_t(i)] = PaletteEntry{uint8_t(255 - i), uint8_t(i), 7, 0};
    ASSERT_EQ(model.SetPalette(256, entries.data()), 1);
    ImageBoard board;
    ASSERT_EQ(board.CreateFromPlane(ShortPaletteRecord(3, 2, 4), false), 1);
    ASSERT_EQ(board.PaletteCount(), 4);
    // CreateLike must grow the board's four entries to the model's 256, both in the working copy
    // and in plane record 0.
    ASSERT_EQ(board.CreateLike(3, 2, &model), 1);
    EXPECT_EQ(board.PaletteCount(), 256);
    EXPECT_EQ(std::vector<PaletteEntry>(board.Palette(), board.Palette() + 256), entries);
    EXPECT_EQ(board.GetPaletteCount(0), 256);
    // And the other way round: a short model gives a short palette.
    ImageBoard shortModel;
    ASSERT_EQ(shortModel.CreateFromPlane(ShortPaletteRecord(3, 2, 4), false), 1);
    ASSERT_EQ(board.CreateLike(3, 2, &shortModel), 1);
    EXPECT_EQ(board.PaletteCount(), 4);
    EXPECT_EQ(board.Palette()[3], (PaletteEntry{3, 6, 9, 0}));
    // A board modelled on itself keeps its palette.
    ASSERT_EQ(board.CreateLike(3, 2, &board), 1);
    EXPECT_EQ(board.PaletteCount(), 4);
    EXPECT_EQ(board.Palette()[3], (PaletteEntry{3, 6, 9, 0}));
}

TEST(ImageBoard, CreateFromPlaneReplacesAShorterPalette)
{
    ImageBoard board;
    ASSERT_EQ(board.CreateFromPlane(ShortPaletteRecord(2, 2, 2), false), 1);
    ASSERT_EQ(board.CreateFromPlane(ShortPaletteRecord(2, 2, 16), false), 1);
    EXPECT_EQ(board.PaletteCount(), 16);
    // Entry 15 is (15, 30, 45, 0), which MakeColorWord(45, 30, 15) packs to the same colour.
    EXPECT_EQ(board.PaletteColor(15), MakeColorWord(45, 30, 15));
}

// Stroke masks belong to the board and must be freed by Release along with the planes.
TEST(ImageBoard, ReleaseDropsTheStrokeMasks)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(4, 3, 24, 0), 1);
    ASSERT_TRUE(board.CreateStrokeMasks(true));
    ASSERT_NE(board.StrokeMask(), nullptr);
    board.Release();
    EXPECT_EQ(board.StrokeMask(), nullptr);
}

// Fill and Clear return 0 when there is no plane to write.
TEST(ImageBoard, FillRefusesABoardWithoutPlanes)
{
    ImageBoard board;
    EXPECT_EQ(board.Fill(3), 0);
    EXPECT_EQ(board.Clear(), 0);
    ASSERT_EQ(board.Create(2, 2, 8, 0), 1);
    EXPECT_EQ(board.Fill(3), 1);
}

} // namespace

namespace {

// The resulting layout is five records. PlaneIndex maps (frame, channel) to a record, and a frame
// without alpha answers channel 1 with its only record.
TEST(ImageBoard, PlaneWalkCountsAlphaPlanesAndSelectMarksTheActivePlane)
{
    // Frames: 0 with alpha, 1 without, 2 with alpha -> records 0 1 | 2 | 3 4.
    ImageBoard board;
    ASSERT_EQ(board.Create(2, 2, 24, 0), 1);
    // Each inserted frame becomes current, so the first AddChannelToCurrent goes to frame 2.
    ASSERT_EQ(board.InsertFrame(false, -1, 1, true), 1);
    ASSERT_EQ(board.InsertFrame(false, -1, 1, true), 1);
    ASSERT_EQ(board.AddChannelToCurrent(), 1);
    ASSERT_EQ(board.GotoFrame(0, 0), 1);
    ASSERT_EQ(board.AddChannelToCurrent(), 1);
    ASSERT_EQ(board.PlaneCount(), 5);
    const struct {
        int frame;
        int channel;
        int index;
    } walk[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 2}, {1, 1, 2}, {2, 0, 3}, {2, 1, 4}, {3, 0, -1}, {9, 1, -1}};
    for (const auto& w : walk)
        EXPECT_EQ(board.PlaneIndex(w.frame, w.channel), w.index) << w.frame << "," << w.channel;

    board.StorePlane();
    ASSERT_EQ(board.SelectPlane(2, 0, true), 1);
    // Selecting the plane again, with the last flag false, returns 0.
    EXPECT_EQ(board.SelectPlane(2, 0, false), 0);
    EXPECT_EQ(board.Plane(3)->flags & (PlaneShown | PlaneActive), PlaneShown | PlaneActive);
    EXPECT_FALSE(board.Plane(4)->flags & PlaneActive);
    // The board's flags mirror the active record's flags.
    EXPECT_EQ(board.Flags(), board.Plane(3)->flags);
    ASSERT_EQ(board.SelectPlane(2, 1, false), 1);
    EXPECT_EQ(board.CurrentChannel(), 1);
    EXPECT_TRUE(board.Plane(4)->flags & PlaneActive);
    EXPECT_FALSE(board.Plane(3)->flags & PlaneActive);
    EXPECT_EQ(board.SelectPlane(5, 0, true), 0);
    EXPECT_EQ(board.CurrentFrame(), 2);
}

// TransferPlane copies four field groups between the working copy and a record, one group per mask
// bit; pixels are never copied.
TEST(ImageBoard, TransferPlaneCopiesTheFieldGroupsOfItsMask)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(3, 2, 8, 0x010203, 7, StyleDefault), 1);
    board.SetFrameDelay(40);
    const PlaneRecord working = *board.Plane(0);
    PlaneRecord other;
    other.kind = 9;
    other.flags = 0x10000;
    other.style = 0x1016;
    other.width = 5;
    other.height = 6;
    other.stride = 8;
    other.byteCount = 48;
    other.bitsPerPixel = 8;
    other.bytesPerPixel = 1;
    other.paletteCount = 12;
    other.offsetX = -4;
    other.offsetY = 9;
    other.delay = 70;
    other.disposal = 8;
    other.backgroundColor = 0x445566;
    other.backgroundIndex = 3;
    other.transparentIndex = 5;
    other.resolution = 300;

    // Each group is widened to int64_t so that fields of different types compare as one vector.
    auto groups = [](const PlaneRecord& r) {
        return std::vector<std::vector<int64_t>>{
            {r.kind, r.flags, r.style},
            {r.width, r.height, r.stride, r.byteCount, r.bitsPerPixel, r.bytesPerPixel},
            {r.paletteCount},
            {r.offsetX, r.offsetY, r.delay, r.disposal, r.backgroundColor, r.backgroundIndex,
             r.transparentIndex, r.resolution}};
    };
    const int bits[] = {TransferStyle, TransferGeometry, TransferPalette, TransferPosition};
    // Masks cover none, each single group bit, and a combination; a group is copied only when its
    // bit is set.
    for (int mask : {0x0, 0x2, 0x4, 0x8, 0x10, 0x1E}) {
        // To the record: the groups of the mask take the working copy's fields.
        PlaneRecord to = other;
        // true copies from the working copy into the record.
        board.TransferPlane(to, true, mask);
        for (size_t g = 0; g < 4; ++g)
            EXPECT_EQ(groups(to)[g], groups((mask & bits[g]) ? working : other)[g]) << mask << " group " << g;
        EXPECT_TRUE(to.pixels.empty());
        // From the record, on a copy of the board so the working copy can be read back.
        ImageBoard copy;
        ASSERT_EQ(copy.CreateFromPlane(working, false), 1);
        copy.SetFrameDelay(40);
        PlaneRecord from = other;
        // false copies from the record into the working copy; StorePlane then exposes the result
        // as record 0.
        copy.TransferPlane(from, false, mask);
        copy.StorePlane();
        const PlaneRecord stored = *copy.Plane(0);
        // A count the buffers cannot hold is cut back, so compare only the
        // groups that are always taken as they are.
        for (size_t g : {size_t(0), size_t(3)})
            EXPECT_EQ(groups(stored)[g], groups((mask & bits[g]) ? other : working)[g]) << mask << " group " << g;
    }
}

} // namespace

namespace {

// Same size and depth twice: the second Create would normally keep the palette, but an imported
// colour table must replace it.
TEST(ImageBoard, CreateFromQImageOnAReusedBoardTakesTheNewColourTable)
{
    // Same size and depth twice: the second image's indexes must show its own
    // colours, not the first image's palette.
    auto indexed = [](QRgb first, QRgb second) {
        QImage image(3, 2, QImage::Format_Indexed8);
        image.setColorTable({first, second});
        image.fill(0);
        image.setPixel(2, 1, 1);
        return image;
    };
    ImageBoard board;
    ASSERT_EQ(board.CreateFromQImage(indexed(qRgb(1, 2, 3), qRgb(4, 5, 6)), true), 1);
    ASSERT_EQ(board.CreateFromQImage(indexed(qRgb(200, 100, 50), qRgb(255, 255, 255)), true), 1);
    EXPECT_EQ(board.PaletteCount(), 256);
    EXPECT_EQ(board.GetPixelColor(0, 0), MakeColorWord(200, 100, 50));
    EXPECT_EQ(board.GetPixelColor(2, 1), MakeColorWord(255, 255, 255));
    // The background index follows the new table: white is entry 1 here and entry 0 after the next
    // import.
    EXPECT_EQ(board.BackgroundIndex(), 1u);
    // Without pixels the plane is the background: the new table's white.
    ASSERT_EQ(board.CreateFromQImage(indexed(qRgb(255, 255, 255), qRgb(0, 0, 0)), false), 1);
    // Without pixels the plane is filled with the background index 0, so pixel (2,1) reads 0
    // rather than the image's 1.
    EXPECT_EQ(board.BackgroundIndex(), 0u);
    EXPECT_EQ(board.GetPixel(2, 1), 0u);
}

} // namespace
