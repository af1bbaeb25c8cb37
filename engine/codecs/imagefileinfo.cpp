/*
 * Helpers on the shared image records: mapping colour bits to a stored bit count, reading and
 * writing single pixels, splitting transparency into mask frames, and releasing a record. Pixel
 * access takes y from the top and goes through FrameRow, which maps it onto the bottom-up rows and
 * checks that the row lies inside pixels. SplitTransparency builds its masks with GetFramePixel
 * and SetFramePixel. It writes each row left to right, which is the order SetFramePixel relies on.
 */
#include "engine/codecs/imagefileinfo.h"

int BitCountForColorBits(int colorBits)
{
    // 2 and 3 colour bits map to 4, and 5 to 8 map to 8; there is no 2-bit result, and values
    // above 8 come back unchanged.
    if (colorBits <= 1)
        return 1;
    if (colorBits <= 4)
        return 4;
    if (colorBits <= 8)
        return 8;
    return colorBits;
}

namespace {

// Start of picture row y, or none when the frame does not hold it.
const uint8_t* FrameRow(const FRAMEINFO& frame, int y)
{
    // Storage is bottom-up, so y 0 is the last stored row; a y of height or more gives a negative
    // offset and null.
    const int64_t offset = int64_t(frame.Height() - 1 - y) * frame.stride;
    if (offset < 0 || offset + frame.stride > int64_t(frame.pixels.size()))
        return nullptr;
    return frame.pixels.data() + offset;
}

} // namespace

uint32_t GetFramePixel(const FRAMEINFO& frame, int x, int y)
{
    if (x < 0 || y < 0 || x >= frame.Width() || y >= frame.Height())
        return 0;
    const uint8_t* row = FrameRow(frame, y);
    // x must also fall within the stride: at 1 bit, x 9 lies in byte 1.
    if (!row || int64_t(x) * frame.BitCount() / 8 >= frame.stride)
        return 0;
    switch (frame.BitCount()) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 2: return (row[x >> 2] >> (6 - 2 * (x & 3))) & 3;
    case 4: return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    case 8: return row[x];
    default: return 0;
    }
}

void SetFramePixel(FRAMEINFO& frame, int x, int y, uint32_t value)
{
    if (x < 0 || y < 0 || x >= frame.Width() || y >= frame.Height())
        return;
    // FrameRow returns a const pointer, but the frame itself is writable here.
    auto* row = const_cast<uint8_t*>(FrameRow(frame, y));
    if (!row || int64_t(x) * frame.BitCount() / 8 >= frame.stride)
        return;
    switch (frame.BitCount()) {
    case 1: {
        uint8_t& b = row[x >> 3];
        // The first pixel of a byte clears it, so pixels must be written left to right; writing
        // one alone wipes its neighbours in that byte.
        if ((x & 7) == 0)
            b = 0;
        b = uint8_t(b | (value & 1) << (7 - (x & 7)));
        break;
    }
    case 2: {
        uint8_t& b = row[x >> 2];
        if ((x & 3) == 0)
            b = 0;
        b = uint8_t(b | (value & 3) << (6 - 2 * (x & 3)));
        break;
    }
    case 4: {
        uint8_t& b = row[x >> 1];
        if ((x & 1) == 0)
            b = uint8_t((value & 0x0F) << 4);
        else
            b = uint8_t(b | (value & 0x0F));
        break;
    }
    case 8:
        row[x] = uint8_t(value);
        break;
    default:
        break;
    }
}

int SplitTransparency(IMAGEFILEINFO& info)
{
    if (info.frames.empty())
        return 0;
    // Each transparent frame may need one mask after it.
    size_t wanted = info.frames.size();
    for (const FRAMEINFO& frame : info.frames)
        wanted += (frame.flags & FrameTransparent) ? 1 : 0;
    // With no transparent frame nothing changes and frameCount is returned as is.
    if (wanted == info.frames.size())
        return info.frameCount;
    std::vector<FRAMEINFO> out;
    out.reserve(wanted);
    for (FRAMEINFO& frame : info.frames) {
        if (!(frame.flags & FrameTransparent)) {
            // Frames kept as they are lose both transparency flags.
            frame.flags &= uint16_t(~(FrameTransparent | FrameMaskFollows));
            out.push_back(std::move(frame));
            continue;
        }
        // The mask copies timing, position and header but has 1-bit pixels, no palette and zeroed
        // rows.
        FRAMEINFO mask;
        mask.flags = uint16_t(frame.flags & ~(FrameTransparent | FrameMaskFollows));
        mask.delay = frame.delay;
        mask.resolution = frame.resolution;
        mask.backgroundIndex = frame.backgroundIndex;
        mask.left = frame.left;
        mask.top = frame.top;
        mask.header = frame.header;
        mask.header.bitCount = 1;
        mask.colorBits = 1;
        mask.transparentIndex = 0;
        mask.stride = int(FrameStride(frame.Width(), 1));
        mask.byteCount = int64_t(mask.stride) * frame.Height();
        mask.pixels.assign(size_t(mask.byteCount), 0);
        bool anyTransparent = false;
        const uint32_t transparent = uint32_t(frame.transparentIndex);
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                // The mask holds 0 where the pixel equals the transparent index and 1 elsewhere.
                const bool clear = GetFramePixel(frame, x, y) == transparent;
                anyTransparent |= clear;
                SetFramePixel(mask, x, y, clear ? 0 : 1);
            }
        }
        // Example: frames A, B, C with only B transparent become A, B, B's mask, C. A transparent
        // frame whose index never occurs gets no mask and loses its flags.
        if (anyTransparent) {
            frame.flags |= FrameMaskFollows;
            out.push_back(std::move(frame));
            out.push_back(std::move(mask));
        } else {
            frame.flags &= uint16_t(~(FrameTransparent | FrameMaskFollows));
            out.push_back(std::move(frame));
        }
    }
    // Capacity counts every possible mask, so it can exceed the final count when masks were
    // dropped.
    info.frameCapacity = int(wanted);
    info.frames = std::move(out);
    info.frameCount = int(info.frames.size());
    return info.frameCount;
}

void FreeImageFileInfo(IMAGEFILEINFO& info)
{
    // shrink_to_fit asks for the memory back; fields such as width and kind are left as they are.
    info.frames.clear();
    info.frames.shrink_to_fit();
    info.frameCount = 0;
    info.frameCapacity = 0;
    info.globalPalette.clear();
    info.globalPalette.shrink_to_fit();
    info.globalCount = 0;
    // A null array, the header's mark for no comment.
    info.comment = QByteArray();
}
