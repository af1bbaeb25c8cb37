/*
 * Manages a scratch raster whose pixels live in a byte vector beside an optional palette. Create
 * sizes and clears it, CreateFromImage and DrawImage bring QImage pixels in through SetPixel, and
 * GetPixel reads them back. Every pixel access goes through RowAddress, which uses height and
 * stride to find a row, so width, height, bitsPerPixel, bytesPerPixel, stride and pixelBytes must
 * change together; Create, Release and the move assignment set them as a group. Call Create before
 * writing any pixels, because SetPixel and GetPixel return 0 on an empty buffer.
 */
#include "engine/imageprime.h"

#include "foundation/core/colormodels.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

CImagePrime::~CImagePrime()
{
    Release();
}

CImagePrime& CImagePrime::operator=(CImagePrime&& other) noexcept
{
    // On a self-move the Release call at the end would empty this object's own vectors, so the
    // guard returns first.
    if (&other == this)
        return *this;
    style = other.style;
    bitsPerPixel = other.bitsPerPixel;
    paletteSize = other.paletteSize;
    palette = std::move(other.palette);
    width = other.width;
    height = other.height;
    bytesPerPixel = other.bytesPerPixel;
    pixels = std::move(other.pixels);
    backColor = other.backColor;
    backIndex = other.backIndex;
    stride = other.stride;
    pixelBytes = other.pixelBytes;
    // Zeroes the source's sizes along with its moved-from vectors, so the source's RowAddress and
    // its destructor see an empty buffer.
    other.Release();
    return *this;
}

void CImagePrime::Release()
{
    // Swapping with an empty temporary frees the storage, which clear would keep.
    std::vector<uint8_t>().swap(pixels);
    std::vector<PaletteEntry>().swap(palette);
    width = height = bitsPerPixel = bytesPerPixel = paletteSize = 0;
    stride = pixelBytes = 0;
    style = 0;
}

int CImagePrime::Create(int w, int h, int bits, uint32_t background, int n,
                        const PaletteEntry* entries)
{
    // Only depth 16 and other unlisted values pass this rounding unchanged, and the knownDepth
    // check then refuses them.
    if (bits == 2 || bits == 3)
        bits = 4;
    else if (bits > 4 && bits < 8)
        bits = 8;
    const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
    // Each row is padded to a whole number of 32-bit words, computed in 64 bits. For example, w =
    // 10 at 24 bits gives (240 + 31) / 32 * 4 = 32 bytes, which is 30 data bytes and 2 of padding;
    // at 1 bit it gives 4 bytes.
    const int64_t rowBytes = (int64_t(w) * bits + 31) / 32 * 4;
    // A refused request also empties the buffer, so no earlier picture survives a failed Create.
    if (!knownDepth || w < 0 || h < 0 || rowBytes * h > kMaxBytes) {
        Release();
        return 0;
    }
    // Storage is rebuilt only when the size or depth changes. Otherwise the old palette stays and
    // entries is not read; style, the background and the fill are still redone below.
    if (w != width || h != height || bits != bitsPerPixel) {
        Release();
        width = w;
        height = h;
        bitsPerPixel = bits;
        // This gives 1 for the 1-, 4- and 8-bit depths, 3 for 24 bits and 4 for 32 bits.
        bytesPerPixel = std::max(1, bits / 8 + (bits % 8 ? 1 : 0));
        stride = rowBytes;
        pixelBytes = stride * h;
        pixels.assign(size_t(pixelBytes), 0);
        paletteSize = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
        palette.assign(size_t(paletteSize), PaletteEntry{});
        // At most paletteSize entries are copied, and a negative n copies none. Entries not given
        // keep a default PaletteEntry.
        if (entries)
            std::copy_n(entries, std::min(paletteSize, std::max(n, 0)), palette.begin());
    }
    // Only the 24- and 32-bit depths get the continuous-tone flag here, so the 8-bit blend in
    // SetPixel runs only if a caller sets that flag on style directly.
    style = bytesPerPixel > 2 ? kStyleBase | kStyleContinuousTone : kStyleBase;
    backColor = background;
    // A palette buffer keeps the nearest entry's index as its background, and a deep buffer keeps
    // the colour word. The palette is filled above, before this lookup runs.
    backIndex = paletteSize == 0 ? background
                                 : uint32_t(NearestIndex(ColorWordRed(background),
                                                         ColorWordGreen(background),
                                                         ColorWordBlue(background)));
    // The fill runs on every successful Create, including when the storage was kept, so old pixels
    // are cleared.
    FillBackground();
    return 1;
}

void CImagePrime::FillBackground()
{
    if (pixels.empty())
        return;
    const uint32_t v = backIndex;
    switch (bitsPerPixel) {
    case 1:
        // A 1-bit fill sets whole bytes, padding bits included, from the index's low bit.
        std::memset(pixels.data(), (v & 1) ? 0xFF : 0, size_t(pixelBytes));
        return;
    case 4:
        // The nibble is repeated in both halves of each byte; for example, index 5 fills with
        // 0x55.
        std::memset(pixels.data(), int((v & 0xF) * 0x11), size_t(pixelBytes));
        return;
    case 8:
        std::memset(pixels.data(), int(v & 0xFF), size_t(pixelBytes));
        return;
    default:
        break;
    }
    // The bytes are written in the same order SetPixel uses: bits 16-23, 8-15, 0-7, then 24-31 on
    // 32 bits only. The loop stops at width, so row padding keeps the zeros it got from assign.
    const uint8_t bytes[4] = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)};
    for (int y = 0; y < height; ++y) {
        uint8_t* row = RowAddress(y);
        for (int x = 0; x < width; ++x, row += bytesPerPixel)
            std::memcpy(row, bytes, size_t(bytesPerPixel));
    }
}

int CImagePrime::CreateFromImage(const QImage& image, bool copy, int bits)
{
    // Examples: a 32-bit image stays 32, a 16-bit image becomes 24, and a 1-bit image becomes 8.
    if (bits < 1)
        bits = image.depth();
    if (bits > 8 && bits < 24)
        bits = 24;
    else if (bits < 8)
        bits = 8;
    // The buffer starts white with no palette entries given.
    if (!Create(image.width(), image.height(), bits, 0xFFFFFF, 0, nullptr))
        return 0;
    if (copy)
        DrawImage(image, 0, 0);
    return 1;
}

int CImagePrime::DrawImage(const QImage& image, int x, int y)
{
    // Negative x or y is accepted: c0 and r0 skip the image columns and rows that fall left of or
    // above the buffer.
    if (x >= width || y >= height)
        return 0;
    // The part of the image that lands on the buffer, in image coordinates.
    const int c0 = std::max(0, -x), r0 = std::max(0, -y);
    // Example: with width 100, x = 90 and an image 20 wide, c1 = 10, so image columns 0..9 land on
    // 90..99. With x = -5, c0 = 5.
    const int c1 = std::min(image.width(), width - x), r1 = std::min(image.height(), height - y);
    // A grey image into a 24-bit buffer copies each level into all three bytes directly and
    // bypasses SetPixel.
    if (image.format() == QImage::Format_Grayscale8 && bitsPerPixel == 24) {
        for (int r = r0; r < r1; ++r) {
            const uchar* from = image.constScanLine(r);
            uint8_t* to = RowAddress(y + r) + int64_t(x + c0) * 3;
            for (int c = c0; c < c1; ++c, to += 3)
                to[0] = to[1] = to[2] = from[c];
        }
        return 1;
    }
    // Other formats are converted to RGB32 and written as colour words through SetPixel with t =
    // 0. At palette depths this stores the word's low bit, low nibble or low byte.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int r = r0; r < r1; ++r) {
        const QRgb* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(r));
        for (int c = c0; c < c1; ++c)
            SetPixel(x + c, y + r, ColorWordFromRgb(from[c]), 0);
    }
    return 1;
}

int CImagePrime::SetPixel(int x, int y, uint32_t c, int t)
{
    // Unlike GetPixel, coordinates here are not clamped; a write outside the buffer does nothing.
    if (!IsInside(x, y) || pixels.empty())
        return 0;
    uint8_t* row = RowAddress(y);
    switch (bitsPerPixel) {
    case 8: {
        uint8_t& b = row[x];
        // With t percent kept from the old value: c = 200, old = 100 and t = 25 give (200 * 75 +
        // 25 * 100) / 100 = 175.
        if ((style & kStyleContinuousTone) && t > 0)
            b = uint8_t(((c & 0xFF) * uint32_t(100 - t) + uint32_t(t) * b) / 100);
        else
            b = uint8_t(c);
        return 1;
    }
    case 1: {
        // The leftmost pixel is the most significant bit; for example, x = 10 is byte 1 with mask
        // 0x20.
        const uint8_t bit = uint8_t(0x80 >> (x % 8));
        row[x / 8] = (c & 1) ? (row[x / 8] | bit) : (row[x / 8] & ~bit);
        return 1;
    }
    case 4: {
        uint8_t& b = row[x / 2];
        // An even x is the high nibble and an odd x the low one; the other nibble is kept.
        b = (x & 1) ? uint8_t((b & 0xF0) | (c & 0xF)) : uint8_t((b & 0x0F) | (c & 0xF) << 4);
        return 1;
    }
    default:
        break;
    }
    uint8_t* p = row + int64_t(x) * bytesPerPixel;
    const uint8_t parts[4] = {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)};
    for (int i = 0; i < bytesPerPixel; ++i)
        p[i] = t < 1 ? parts[i] : uint8_t((t * p[i] + parts[i] * (100 - t)) / 100);
    return 1;
}

uint32_t CImagePrime::GetPixel(int x, int y) const
{
    // y is clamped by RowAddress, so GetPixel(-3, 500) reads the nearest edge pixel.
    if (pixels.empty() || width <= 0 || height <= 0)
        return 0;
    x = x < 0 ? 0 : (x >= width ? width - 1 : x);
    const uint8_t* row = RowAddress(y);
    switch (bitsPerPixel) {
    case 8:
        return row[x];
    case 1:
        return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4:
        return (x & 1) ? row[x / 2] & 0xF : row[x / 2] >> 4;
    default:
        break;
    }
    const uint8_t* p = row + int64_t(x) * bytesPerPixel;
    // The word is reassembled in the order SetPixel writes it; at 24 bits the top byte is 0.
    uint32_t v = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    if (bytesPerPixel == 4)
        v |= uint32_t(p[3]) << 24;
    return v;
}

// Finds the nearest entry by the sum of absolute red, green and blue differences. For example, for
// (10, 20, 30), entry (0, 0, 0) scores 60 and (12, 18, 30) scores 4. On a tie the lower index
// wins, an exact match stops the search, and an empty palette gives 0.
int CImagePrime::NearestIndex(int red, int green, int blue) const
{
    int best = 0;
    int bestDistance = 0x7FFFFFFF;
    for (int i = 0; i < int(palette.size()); ++i) {
        const PaletteEntry& e = palette[size_t(i)];
        const int d = std::abs(e.red - red) + std::abs(e.green - green) + std::abs(e.blue - blue);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
            if (d == 0)
                break;
        }
    }
    return best;
}
