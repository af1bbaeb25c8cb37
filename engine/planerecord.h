#pragma once
// One plane of an image: an image plane of a frame or its alpha channel.
// The record owns its palette and pixels; copying a record copies both.
// Its fields are those that "bi" files store, read and written field by field
// by the codecs (never as raw bytes).

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// Palette entry as images store it: blue, green, red, 0.
struct PaletteEntry {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t reserved = 0;

    constexpr bool operator==(const PaletteEntry&) const = default;
    // Colour word 0x00BBGGRR.
    constexpr uint32_t Color() const { return uint32_t(red) | uint32_t(green) << 8 | uint32_t(blue) << 16; }
    static constexpr PaletteEntry FromColor(uint32_t color)
    {
        return {uint8_t(color >> 16), uint8_t(color >> 8), uint8_t(color), 0};
    }
};
static_assert(sizeof(PaletteEntry) == 4);

// Plane flags.
enum PlaneFlag : int32_t {
    PlaneHasChannel = 0x1,      // an alpha channel plane follows this image plane
    PlaneIsChannel = 0x1000,    // this plane is an alpha channel
    PlaneShown = 0x10000,
    PlaneActive = 0x100000,     // the selected plane of its frame
};

// Style bits.
enum PlaneStyle : int32_t {
    StyleDefault = 16,
    StyleContinuousTone = 0x1000,   // pixel values may be blended arithmetically
};

// Limits of one plane: larger requests are refused.
constexpr int kMaxPlaneSide = 65535;
constexpr int64_t kMaxPlaneBytes = int64_t(1) << 30;
constexpr int kPlaneNameLength = 30;

// Bytes per row, padded to 4 bytes; 64-bit so no size can overflow it.
constexpr int64_t PlaneStride(int64_t width, int bitsPerPixel)
{
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// The rectangle that planes cover at their offsets, in 64 bits so that no
// offset or size a file gives can wrap it. The canvas of a document is this
// extent, and it is held to the limit of a plane's side.
struct PlaneExtent {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;
    bool empty = true;

    void Add(int64_t x, int64_t y, int64_t width, int64_t height)
    {
        const int64_t r = x + width, b = y + height;
        left = empty ? x : std::min(left, x);
        top = empty ? y : std::min(top, y);
        right = empty ? r : std::max(right, r);
        bottom = empty ? b : std::max(bottom, b);
        empty = false;
    }
    int64_t Width() const { return right - left; }
    int64_t Height() const { return bottom - top; }
    bool Fits() const { return Width() <= kMaxPlaneSide && Height() <= kMaxPlaneSide; }
};

struct PlaneRecord {
    int32_t kind = 0;
    int32_t flags = 0;
    int32_t style = StyleDefault;
    int32_t bitsPerPixel = 0;
    int32_t bytesPerPixel = 0;
    int32_t paletteCount = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
    int64_t byteCount = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t delay = 0;
    uint32_t backgroundColor = 0xFFFFFF;
    uint32_t backgroundIndex = 0xFFFFFF;
    uint32_t transparentIndex = 0;
    std::vector<PaletteEntry> palette;   // paletteCount entries
    std::vector<uint8_t> pixels;         // byteCount bytes, rows bottom-up
    int32_t resolution = 72;
    int32_t disposal = 0;
    int32_t reserved = 0;
    // 30 Latin-1 characters, zero-padded; the last two bytes stay zero so the
    // name always ends.
    std::array<char, kPlaneNameLength + 2> name{};

    bool operator==(const PlaneRecord&) const = default;
    bool HasPalette() const { return paletteCount > 0; }
    // Colour word of a palette entry; 0 for an index outside the palette.
    uint32_t PaletteColor(uint32_t index) const
    {
        return index < palette.size() && int(index) < paletteCount ? palette[index].Color() : 0;
    }
    void SetName(const char* text, int length);
    // Clears bytes 30 and 31 (for names that arrive from outside).
    void TerminateName() { name[kPlaneNameLength] = 0; name[kPlaneNameLength + 1] = 0; }
};

// A copy of the record without its pixels, which would be a copy of the
// whole plane: they are moved out for the copy and back.
inline PlaneRecord CopyWithoutPixels(PlaneRecord& record)
{
    std::vector<uint8_t> pixels = std::move(record.pixels);
    PlaneRecord copy = record;
    record.pixels = std::move(pixels);
    return copy;
}
