/*
 * Counts the images of a GIF by reading only block headers: the 13-byte header and screen
 * descriptor, the optional global palette, then one block at a time chosen by its introducer byte.
 * Extensions and image data are skipped as chains of sub-blocks; each image descriptor adds one,
 * the trailer ends the walk, and any short read gives 0.
 */
#include "browser/gifframes.h"

#include "engine/codecs/archive.h"
#include "engine/codecs/gif.h"

#include <cstdint>
#include <cstring>

namespace {

bool SkipSubBlocks(CArchive& archive)
{
    for (;;) {
        const int size = archive.ReadByte();
        if (size < 0)
            return false;
        if (size == 0)
            return true;
        if (archive.Skip(size) != size)
            return false;
    }
}

bool SkipPalette(CArchive& archive, uint8_t packed)
{
    if (!(packed & 0x80))
        return true;
    // Bit 0x80 flags a palette of 2^(n+1) three-byte entries, n being the low three bits: n = 7
    // gives 3 << 8 = 768 bytes.
    const int64_t bytes = int64_t(3) << ((packed & 7) + 1);
    return archive.Skip(bytes) == bytes;
}

} // namespace

int CountGifImages(CArchive& archive)
{
    uint8_t header[13];
    if (!archive.ReadExact(header, 13) || std::memcmp(header, "GIF", 3) != 0)
        return 0;
    if (!SkipPalette(archive, header[10]))
        return 0;
    int count = 0;
    for (;;) {
        const int introducer = archive.ReadByte();
        if (introducer < 0)
            return 0;
        if (introducer == 0x3B)
            return count;
        if (introducer == 0x21) {
            // Every extension, the application block's identifier included,
            // is a label followed by sub-blocks.
            if (archive.ReadByte() < 0 || !SkipSubBlocks(archive))
                return 0;
            continue;
        }
        // Stray bytes between blocks are passed over, as the reader does.
        if (introducer != 0x2C)
            continue;
        uint8_t descriptor[9];
        if (!archive.ReadExact(descriptor, 9) || !SkipPalette(archive, descriptor[8]))
            return 0;
        // The LZW minimum code size byte comes before the image data sub-blocks.
        if (archive.ReadByte() < 0 || !SkipSubBlocks(archive))
            return 0;
        if (++count > kMaxGifFrames)
            return 0;
    }
}
