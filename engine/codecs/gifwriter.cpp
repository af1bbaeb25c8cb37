// GIF writer. The LZW string table is a small open-addressed hash of
// (prefix, byte) pairs, cleared when the 4096 codes run out.

#include "engine/codecs/archive.h"
#include "engine/codecs/borderinfo.h"
#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"

#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// A GIF code is at most 12 bits, so there are 4096 codes; the table is cleared once every code up
// to 4095 has been assigned.
constexpr int kMaxCodes = 4096;
// 16384 slots for at most 4096 entries keep the table no more than a quarter full, so a linear
// probe always reaches an empty slot.
constexpr int kHashBits = 14;
// Marks a free slot; a stored entry holds its (prefix, byte) key above bit 12 and its code in the
// low 12 bits.
constexpr uint32_t kEmpty = 0xFFFFFFFF;
// Largest value of the 16-bit size and position fields in GIF headers.
constexpr int kMaxSide = 65535;

// Codes one frame per Encode call; one instance can serve every frame, since Encode resets the
// table and Finish empties the output buffer.
class LzwEncoder {
public:
    explicit LzwEncoder(CArchive& archive) : m_archive(archive) {}

    // Codes the frame's pixels, top row first; WriteGif has checked that
    // the frame's bytes hold every row.
    void Encode(const FRAMEINFO& frame, int bits);

private:
    // Runs at the start of a frame and after each clear code. With 8 pixel bits: clear 256, end
    // 257, first free code 258, codes 9 bits wide until the limit 512.
    void Reset()
    {
        std::fill(std::begin(m_table), std::end(m_table), kEmpty);
        m_codeSize = m_bits + 1;
        m_limit = 1 << m_codeSize;
        m_nextFree = m_clear + 2;
    }
    // Keeping the top 14 bits of the 32-bit product gives a slot index from 0 to 16383.
    static uint32_t Hash(uint32_t key) { return (key * 0x9E3779B1u) >> (32 - kHashBits); }
    // Packs codes least significant bit first, as GIF requires; at most 7 bits stay pending after
    // each call, so a 12-bit code needs no more than 19 of the 32 accumulator bits.
    void Put(int code)
    {
        // Sub-blocks of 251 or 252 bytes: the buffer is emptied before a code
        // whose first bit falls in byte 251 or later.
        if (m_length >= 251) {
            WriteBlock(m_length);
            m_length = 0;
        }
        m_accumulator |= uint32_t(code) << m_accumulated;
        m_accumulated += m_codeSize;
        while (m_accumulated >= 8) {
            m_buffer[m_length++] = uint8_t(m_accumulator);
            m_accumulator >>= 8;
            m_accumulated -= 8;
        }
    }
    // Widens codes once the next free code reaches the limit, never beyond 12 bits. It is called
    // after a code is written and before the new entry is stored, so with 8 pixel bits entry 512
    // is the first stored after the width becomes 10.
    void Grow()
    {
        if (m_nextFree >= m_limit && m_codeSize < 12) {
            ++m_codeSize;
            m_limit <<= 1;
        }
    }
    // Each data sub-block is its length byte followed by that many bytes.
    void WriteBlock(int length)
    {
        m_archive.WriteByte(uint8_t(length));
        m_archive.Write(m_buffer, length);
    }
    // Pads the last partial byte with zero high bits and writes whatever the buffer holds; the
    // zero-length block that closes the image data is left to WriteGif.
    void Finish()
    {
        if (m_accumulated > 0) {
            m_buffer[m_length++] = uint8_t(m_accumulator);
            m_accumulator = 0;
            m_accumulated = 0;
        }
        if (m_length > 0)
            WriteBlock(m_length);
        m_length = 0;
    }

    CArchive& m_archive;
    uint32_t m_table[1 << kHashBits];
    // Holds at most 253 bytes: Put leaves no more than 252 and Finish adds one.
    uint8_t m_buffer[260];
    int m_length = 0;
    uint32_t m_accumulator = 0;
    // Bits pending in m_accumulator, below 8 between calls.
    int m_accumulated = 0;
    int m_bits = 0;
    int m_clear = 0;
    int m_codeSize = 0;
    int m_limit = 0;
    int m_nextFree = 0;
};

void LzwEncoder::Encode(const FRAMEINFO& frame, int bits)
{
    const int width = frame.Width();
    const int height = frame.Height();
    const int bitCount = frame.BitCount();
    m_bits = bits;
    // The clear code is 1 << bits and the end code is one above it.
    m_clear = 1 << bits;
    Reset();
    Put(m_clear);
    std::vector<uint8_t> row(static_cast<size_t>(width));
    int prefix = -1;
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so picture row y is stored row height-1-y.
        const uint8_t* src = frame.pixels.data() + int64_t(height - 1 - y) * frame.stride;
        const uint8_t* values = src;
        // Packed rows are unpacked, most significant bits first, into one byte per pixel; 8-bit
        // rows are read in place.
        if (bitCount != 8) {
            for (int x = 0; x < width; ++x) {
                switch (bitCount) {
                case 1: row[size_t(x)] = (src[x >> 3] >> (7 - (x & 7))) & 1; break;
                case 2: row[size_t(x)] = (src[x >> 2] >> (6 - 2 * (x & 3))) & 3; break;
                // Only 4-bit rows reach here: even x takes the high nibble.
                default: row[size_t(x)] = (x & 1) ? src[x >> 1] & 0xF : src[x >> 1] >> 4; break;
                }
            }
            values = row.data();
        }
        int x = 0;
        // The string carries over row ends; only the frame's first pixel starts it without a code
        // being written.
        if (prefix < 0)
            prefix = values[x++];
        for (; x < width; ++x) {
            const uint32_t pixel = values[x];
            // Prefix codes fit 12 bits and pixels 8, so the key fits 20 bits, which become the
            // entry's top bits.
            const uint32_t key = uint32_t(prefix) << 8 | pixel;
            uint32_t slot = Hash(key);
            const uint32_t mask = (1u << kHashBits) - 1;
            int found = -1;
            while (m_table[slot] != kEmpty) {
                if ((m_table[slot] >> 12) == key) {
                    found = int(m_table[slot] & 0xFFF);
                    break;
                }
                slot = (slot + 1) & mask;
            }
            // Known string: extend it and go on to the next pixel.
            if (found >= 0) {
                prefix = found;
                continue;
            }
            // Unknown string: emit the longest match, then store prefix plus pixel under the next
            // free code. Once all 4096 codes are used, the pair is dropped instead and a clear is
            // emitted at the current 12-bit width before Reset narrows the codes.
            Put(prefix);
            Grow();
            if (m_nextFree >= kMaxCodes) {
                Put(m_clear);
                Reset();
            } else {
                // slot is the empty slot where the probe stopped.
                m_table[slot] = key << 12 | uint32_t(m_nextFree++);
            }
            // The new string starts with the pixel that broke the match.
            prefix = int(pixel);
        }
    }
    // Flushes the pending string and then writes the end code; Grow runs between them as after
    // every other emitted code, so the end code may be one bit wider.
    Put(prefix);
    Grow();
    Put(m_clear + 1);
    Finish();
}

// Colour bits the frame is written with: its own, at least 4, and enough
// for every pixel value, which a code of fewer bits could not carry.
int FrameBits(const FRAMEINFO& frame)
{
    // Starts from colorBits clamped to the range 4 to 8.
    int bits = std::min(std::max(frame.colorBits, 4), 8);
    unsigned used = 0;
    // Packed pixels never pass 4 bits; only bytes can pass the colour bits.
    if (frame.BitCount() > bits) {
        const int width = frame.Width();
        for (int y = 0; y < frame.Height(); ++y) {
            // Row order does not matter for an OR, so rows are read as stored.
            const uint8_t* row = frame.pixels.data() + int64_t(y) * frame.stride;
            for (int x = 0; x < width; ++x)
                used |= row[x];
        }
    }
    // Example: colorBits 4 with 8-bit pixels whose largest value is 0x1F gives used 0x1F; 0x1F >>
    // 4 is 1, so bits becomes 5, and 0x1F >> 5 is 0, so 5 is returned.
    while (bits < 8 && (used >> bits))
        ++bits;
    return bits;
}

void WritePalette(CArchive& archive, const std::vector<uint8_t>& palette, int count, int bits)
{
    // Never reads past the entries the palette holds, at 4 bytes each.
    count = std::min(count, int(palette.size() / 4));
    uint8_t rgb[256 * 3] = {};
    const int entries = 1 << bits;
    // The table always has 1 << bits entries, matching the size field. Entries past count repeat
    // the last colour: bits 4 and count 3 make entries 3 to 15 equal entry 2. An empty palette
    // leaves the table all zero.
    for (int i = 0; i < entries && count > 0; ++i) {
        const size_t e = size_t(4 * std::min(i, count - 1));
        // Palette entries are blue, green, red; GIF stores red, green, blue.
        rgb[3 * i] = palette[e + 2];
        rgb[3 * i + 1] = palette[e + 1];
        rgb[3 * i + 2] = palette[e];
    }
    archive.Write(rgb, 3 * entries);
}

// Accepts only the bit counts Encode can unpack and sizes and positions that fit the descriptor's
// 16-bit fields; width and height of at least 1 give Encode a first pixel.
bool ValidFrame(const FRAMEINFO& frame)
{
    const int bitCount = frame.BitCount();
    return (bitCount == 1 || bitCount == 2 || bitCount == 4 || bitCount == 8) && frame.colorBits <= 8
        && frame.Width() >= 1 && frame.Width() <= kMaxSide && frame.Height() >= 1
        && frame.Height() <= kMaxSide && frame.left >= 0 && frame.left <= kMaxSide && frame.top >= 0
        && frame.top <= kMaxSide;
}

} // namespace

// Returns GifInvalidBits for out-of-range sizes, frame counts or frames, GifEncode when a pixel
// buffer is too small for its rows, and CantWrite when the archive reports a failed write.
int WriteGif(CArchive& archive, const IMAGEFILEINFO& info, const BORDERINFO* border, int)
{
    if (info.width < 0 || info.width > kMaxSide || info.height < 0 || info.height > kMaxSide
        || info.frameCount < 1 || info.frameCount > int(info.frames.size()))
        return CodecError::GifInvalidBits;
    const int frameCount = std::max(info.frameCount, 0);
    std::vector<int> bits(static_cast<size_t>(frameCount));
    for (int i = 0; i < frameCount; ++i) {
        const FRAMEINFO& frame = info.frames[size_t(i)];
        if (!ValidFrame(frame))
            return CodecError::GifInvalidBits;
        // These two checks let Encode read every row of width pixels without further bounds
        // checks.
        if (int64_t(frame.pixels.size()) < int64_t(frame.stride) * frame.Height()
            || int64_t(frame.stride) < FrameStride(frame.Width(), frame.BitCount())) {
            qWarning("Gif encoding error");
            return CodecError::GifEncode;
        }
        bits[size_t(i)] = FrameBits(frame);
    }
    // The global palette must cover every frame that uses it.
    int screenBits = frameCount > 0 ? bits[0] : 4;
    for (int i = 0; i < frameCount; ++i) {
        if (info.frames[size_t(i)].paletteCount < 1)
            screenBits = std::max(screenBits, bits[size_t(i)]);
    }

    const bool global = info.globalCount >= 1 && !info.globalPalette.empty();
    // GIF89a signature, then the logical screen descriptor; bytes 11 and 12, background index and
    // aspect ratio, stay 0.
    uint8_t screen[13] = {'G', 'I', 'F', '8', '9', 'a'};
    screen[6] = uint8_t(info.width);
    screen[7] = uint8_t(info.width >> 8);
    screen[8] = uint8_t(info.height);
    screen[9] = uint8_t(info.height >> 8);
    // 0x80 flags a global table, 0x10 sets the colour resolution field to 1, and the low 3 bits
    // give a table of 1 << screenBits entries.
    screen[10] = uint8_t((screenBits - 1) | (global ? 0x90 : 0x10));
    archive.Write(screen, 13);
    if (global)
        WritePalette(archive, info.globalPalette, info.globalCount, screenBits);

    // The comment stops at its first NUL, if it has one.
    qsizetype commentLength = info.comment.indexOf('\0');
    if (commentLength < 0)
        commentLength = info.comment.size();
    if (commentLength > 0) {
        archive.Write("\x21\xFE", 2);
        // Comment Extension data goes out in sub-blocks of up to 255 bytes: 600 bytes are written
        // as 255, 255 and 90, then a zero terminator.
        for (qsizetype at = 0; at < commentLength; at += 255) {
            const int chunk = int(std::min<qsizetype>(255, commentLength - at));
            archive.WriteByte(uint8_t(chunk));
            archive.Write(info.comment.constData() + at, chunk);
        }
        archive.WriteByte(0);
    }
    // 0x21 0xFF, block size 11 and the 11-byte application name, then a 3-byte sub-block holding 1
    // and the loop count clamped to 16 bits.
    if ((info.loopFlags & 1) && frameCount > 1) {
        archive.Write("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
        archive.WriteU16(uint16_t(std::clamp(info.loopCount, 0, 0xFFFF)));
        archive.WriteByte(0);
    }
    if (border) {
        // Works on a copy, so the caller's border is left as given; non-tile borders get the image
        // size less the insets, computed in 64 bits before narrowing.
        BORDERINFO block = *border;
        if (block.type != kBorderTile) {
            block.width = int32_t(int64_t(info.width) - block.insetLeft - block.insetRight);
            block.height = int32_t(int64_t(info.height) - block.insetTop - block.insetBottom);
        } else {
            block.width = info.width;
            block.height = info.height;
        }
        EncodeBorderBlock(archive, block);
    }

    // The encoder's table is 64 KiB, so the encoder is allocated once on the heap and reused for
    // every frame.
    auto encoder = std::make_unique<LzwEncoder>(archive);
    for (int i = 0; i < frameCount; ++i) {
        const FRAMEINFO& frame = info.frames[size_t(i)];
        const int frameBits = bits[size_t(i)];
        const int delay = std::clamp(frame.delay, 0, 0xFFFF);
        // Graphic Control Extension: block size 4, the low byte of flags as its packed byte, the
        // delay low byte first, the transparent index and a terminator.
        const uint8_t control[8] = {0x21, 0xF9, 0x04, uint8_t(frame.flags), uint8_t(delay), uint8_t(delay >> 8),
                                    uint8_t(frame.transparentIndex), 0x00};
        archive.Write(control, 8);
        // A local table needs both a count and entries; without one the frame uses the global
        // table.
        const bool local = frame.paletteCount >= 1 && !frame.palette.empty();
        // Image descriptor; its packed byte sets 0x80 for a local table and carries frameBits-1 as
        // the table size either way.
        const uint8_t descriptor[10] = {0x2C,
                                        uint8_t(frame.left), uint8_t(frame.left >> 8),
                                        uint8_t(frame.top), uint8_t(frame.top >> 8),
                                        uint8_t(frame.Width()), uint8_t(frame.Width() >> 8),
                                        uint8_t(frame.Height()), uint8_t(frame.Height() >> 8),
                                        uint8_t((frameBits - 1) | (local ? 0x80 : 0))};
        archive.Write(descriptor, 10);
        if (local)
            WritePalette(archive, frame.palette, frame.paletteCount, frameBits);
        // LZW minimum code size, the frame's colour bits of 4 to 8.
        archive.WriteByte(uint8_t(frameBits));
        encoder->Encode(frame, frameBits);
        // A zero-length block ends the image data.
        archive.WriteByte(0);
    }
    // 0x3B is the GIF trailer.
    archive.Write("\x3B\x00", 2);
    // Writes are not checked one by one; WriteFailed decides the result once everything is
    // written.
    return archive.WriteFailed() ? CodecError::CantWrite : CodecError::Ok;
}
