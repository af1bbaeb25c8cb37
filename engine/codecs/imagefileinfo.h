#pragma once
// The decoded-image records every codec shares: IMAGEFILEINFO for a whole
// file and one FRAMEINFO per frame. Readers fill them, the GIF writer reads
// them and the board bridge turns them into documents and back. The records
// own their buffers. Counts and sizes are plain ints: a file cannot make them
// wrap.

#include <QByteArray>
#include <cstdint>
#include <vector>

// The BMP format's 40-byte bitmap info header.
struct BitmapInfoHeader {
    uint32_t size = 40;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t colorsUsed = 0;
    uint32_t colorsImportant = 0;
};

// Frame flags: the GIF Graphic Control Extension's packed byte, plus bit 7.
enum FrameFlag : uint16_t {
    FrameTransparent = 0x01,
    FrameUserInput = 0x02,
    FrameDisposalMask = 0x1C,
    FrameMaskFollows = 0x80,    // a 1-bit mask frame follows in the array
};

struct FRAMEINFO {
    uint16_t flags = 0;
    int delay = 0;                  // hundredths of a second
    int resolution = 0;             // dots per inch
    int transparentIndex = 0;
    int backgroundIndex = 0;
    int left = 0;
    int top = 0;
    BitmapInfoHeader header;        // width, height and bit count of the pixels
    std::vector<uint8_t> palette;   // 4 bytes an entry: blue, green, red, 0
    int paletteCount = 0;
    int stride = 0;                 // bytes per row, padded to 4
    int colorBits = 0;              // colour bits of the source data
    int64_t byteCount = 0;          // stride x height
    std::vector<uint8_t> pixels;    // rows bottom-up

    int Width() const { return header.width; }
    int Height() const { return header.height; }
    int BitCount() const { return header.bitCount; }
};

struct IMAGEFILEINFO {
    int kind = 0;                   // 1 "bi", 2 BMP, 5 GIF
    int documentValue = 0;          // the document's JPEG compression (bridge only)
    int width = 0;
    int height = 0;
    std::vector<uint8_t> globalPalette;   // 4 bytes an entry, as in FRAMEINFO
    int globalCount = 0;
    int loopFlags = 0;              // bit 0: a NETSCAPE2.0 looping block
    int frameCount = 0;
    int frameCapacity = 0;
    int loopCount = 0;              // 0 loops for ever
    int framesToUse = 0;
    int versionDigit = 0;
    std::vector<FRAMEINFO> frames;  // frameCount entries
    QByteArray comment;             // the last comment; null when there is none
};

// Bit count of the stored pixels for a number of colour bits.
int BitCountForColorBits(int colorBits);
// Bytes per row, padded to 4, in 64 bits so no size can wrap.
constexpr int64_t FrameStride(int64_t width, int bitCount) { return (width * bitCount + 31) / 32 * 4; }

// y counts from the top; values outside the frame read 0 and are not written.
uint32_t GetFramePixel(const FRAMEINFO& frame, int x, int y);
void SetFramePixel(FRAMEINFO& frame, int x, int y, uint32_t value);

// Inserts a 1-bit mask frame (0 transparent, 1 opaque) after each frame whose
// transparent index is in use; returns the new frame count.
int SplitTransparency(IMAGEFILEINFO& info);

void FreeImageFileInfo(IMAGEFILEINFO& info);
