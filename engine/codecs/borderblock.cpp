// The program's own GIF application block: the border description as 216
// characters, every nibble written as '0' + value, most significant first.

#include "engine/codecs/archive.h"
#include "engine/codecs/borderinfo.h"

#include <cstring>

namespace {

// Writes each nibble as the character '0' + value, so 10 to 15 come out as the six characters
// after '9'.
class NibbleWriter {
public:
    explicit NibbleWriter(char* out) : m_out(out) {}
    void Word(uint32_t value)
    {
        // Eight nibbles from most significant first, so Word(0x1A) writes "0000001:".
        for (int shift = 28; shift >= 0; shift -= 4)
            *m_out++ = char(0x30 + ((value >> shift) & 0xF));
    }
    void Byte(uint8_t value)
    {
        *m_out++ = char(0x30 + (value >> 4));
        *m_out++ = char(0x30 + (value & 0xF));
    }

private:
    char* m_out;
};

class NibbleReader {
public:
    explicit NibbleReader(const char* in) : m_in(in) {}
    uint32_t Word()
    {
        uint32_t value = 0;
        for (int i = 0; i < 8; ++i)
            value = value << 4 | (uint8_t(*m_in++) & 0xF);
        return value;
    }
    uint8_t Byte()
    {
        const uint8_t high = uint8_t(*m_in++) & 0xF;
        return uint8_t(high << 4 | (uint8_t(*m_in++) & 0xF));
    }

private:
    const char* m_in;
};

} // namespace

bool DecodeBorderBlock(const char* chars, int count, BORDERINFO& border)
{
    // With fewer than 216 characters nothing is written to border. Exactly 216 are read: 7 words,
    // 8 bytes, 2 words and 64 bytes give 56 + 16 + 16 + 128.
    if (!chars || count < kBorderBlockChars)
        return false;
    NibbleReader in(chars);
    border.id = int32_t(in.Word());
    border.type = int32_t(in.Word());
    border.flags = in.Word();
    border.insetLeft = int32_t(in.Word());
    border.insetRight = int32_t(in.Word());
    border.insetTop = int32_t(in.Word());
    border.insetBottom = int32_t(in.Word());
    for (int i = 0; i < 8; ++i)
        border.roles[size_t(i)] = in.Byte();
    border.width = int32_t(in.Word());
    border.height = int32_t(in.Word());
    for (char& c : border.name)
        c = char(in.Byte());
    // The last name character is always set to 0, whatever the block held.
    border.name.back() = 0;
    return true;
}

bool EncodeBorderBlock(CArchive& archive, const BORDERINFO& border)
{
    // 232 bytes: introducer, label, identifier length, 11 identifier bytes, sub-block size, 216
    // characters and the terminator.
    char block[2 + 1 + 8 + 3 + 1 + kBorderBlockChars + 1];
    // The last byte copied, 0xD8, is the sub-block size of 216.
    std::memcpy(block, "\x21\xFF\x0BKvenstal97a\xD8", 15);
    NibbleWriter out(block + 15);
    out.Word(uint32_t(border.id));
    out.Word(uint32_t(border.type));
    out.Word(border.flags);
    out.Word(uint32_t(border.insetLeft));
    out.Word(uint32_t(border.insetRight));
    out.Word(uint32_t(border.insetTop));
    out.Word(uint32_t(border.insetBottom));
    for (int i = 0; i < 8; ++i)
        out.Byte(border.roles[size_t(i)]);
    out.Word(uint32_t(border.width));
    out.Word(uint32_t(border.height));
    for (char c : border.name)
        out.Byte(uint8_t(c));
    block[sizeof(block) - 1] = 0;
    // Succeeds only when all 232 bytes were written.
    return archive.Write(block, sizeof(block)) == int64_t(sizeof(block));
}
