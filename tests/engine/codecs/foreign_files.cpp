/*
 * Builds small files of formats read through Qt's plugins, both genuine and hostile, entirely in
 * memory from hand-packed bytes. PutBe and PutLe append the low bytes of a word in either order,
 * and LsbBits packs bit fields starting from the least significant bit. The container builders
 * compute their headers around a PNG or a raw stream. GenuineForeignFiles gathers one file of each
 * kind, some written by Qt's own image writers, and marks which ones Qt's detection should accept.
 * No state is kept between calls, so the builders may be called in any order.
 */
#include "foreign_files.h"

#include "codec_support.h"
#include "qt_files.h"

#include "engine/imageboard.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace codectest {

namespace {

// Appends the count lowest bytes of value, most significant first; higher bits are dropped, so
// PutBe(b, 0x010203, 2) appends 02 03.
void PutBe(QByteArray& bytes, uint32_t value, int count)
{
    for (int i = count - 1; i >= 0; --i)
        bytes += char(value >> (8 * i));
}

// The same bytes in the opposite order: PutLe(b, 0x010203, 2) appends 03 02.
void PutLe(QByteArray& bytes, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes += char(value >> (8 * i));
}

// A 16 x 16 opaque gradient whose red rises across and green rises down, encoded by Qt's writer
// for the named format.
QByteArray WrittenByQt(const char* format)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, qRgba(x * 16, y * 16, 90, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

QByteArray SmallPng()
{
    // One row is filter byte 0 followed by 12 bytes, four 3-byte RGB pixels, matching the 4 x 4
    // colour-type-2 header below.
    const QByteArray row = QByteArray(1, '\0') + QByteArray(12, '\x30');
    return PngBuilder().Header(4, 4, 8, 2).Rows(row.repeated(4)).End().Data();
}

// A top-left 24-bit uncompressed TGA of one colour, with the footer that Qt's
// reader asks for.
QByteArray Tga(int width, int height)
{
    // The 18-byte header is built field by field, and the pixels follow it directly with no colour
    // map.
    QByteArray bytes(2, '\0');
    bytes += char(2);
    bytes += QByteArray(9, '\0');
    PutLe(bytes, uint32_t(width), 2);
    PutLe(bytes, uint32_t(height), 2);
    bytes += char(24);
    bytes += char(0x20);
    return bytes + QByteArray(width * height * 3, '\x50') + QByteArray(8, '\0') + "TRUEVISION-XFILE." + '\0';
}

// Bits written from the least significant, as lossless WebP reads them.
class LsbBits {
public:
    // Each bit goes into the current byte at position m_used, and a full byte is flushed;
    // Put(0b101, 3) followed by Put(1, 1) leaves the byte 0b1101.
    void Put(uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i) {
            m_byte |= ((value >> i) & 1) << m_used;
            if (++m_used == 8)
                Flush();
        }
    }
    QByteArray Done()
    {
        // A partial last byte is kept, with zeros in its unused high bits.
        if (m_used)
            Flush();
        return m_bytes;
    }

private:
    void Flush()
    {
        m_bytes += char(m_byte);
        m_byte = 0;
        m_used = 0;
    }
    QByteArray m_bytes;
    uint32_t m_byte = 0;
    int m_used = 0;
};

} // namespace

QByteArray IcoHolding(const QByteArray& png)
{
    QByteArray bytes("\0\0\1\0\1\0", 6);
    bytes += QByteArray("\0\0\0\0", 4);   // 256 x 256, no palette
    PutLe(bytes, 1, 2);
    PutLe(bytes, 32, 2);
    PutLe(bytes, uint32_t(png.size()), 4);
    // The image data starts at 22: the 6-byte header plus one 16-byte directory entry.
    PutLe(bytes, 22, 4);
    return bytes + png;
}

QByteArray IcnsHolding(const QByteArray& png)
{
    QByteArray bytes("icns");
    // The file's length covers its own 8-byte header and the single entry; the entry's length
    // covers its own 8 bytes and the PNG.
    PutBe(bytes, uint32_t(16 + png.size()), 4);
    bytes += "ic08";
    PutBe(bytes, uint32_t(8 + png.size()), 4);
    return bytes + png;
}

QByteArray Mng(uint32_t width, uint32_t height, const QByteArray& chunks)
{
    QByteArray bytes("\x8AMNG\r\n\x1A\n", 8);
    QByteArray header;
    PutBe(header, width, 4);
    PutBe(header, height, 4);
    for (const uint32_t word : {1u, 0u, 0u, 0u, 1u})
        PutBe(header, word, 4);
    // The caller's chunks sit between MHDR and MEND, so they must be whole chunks without a PNG
    // signature.
    PutChunk(bytes, "MHDR", header);
    bytes += chunks;
    PutChunk(bytes, "MEND", QByteArray());
    return bytes;
}

QByteArray WebpOfOneSymbolCodes(int width, int height)
{
    LsbBits bits;
    bits.Put(0x2F, 8);
    // Each side is stored less one in 14 bits, so sides of 1 to 16384 fit.
    bits.Put(uint32_t(width - 1), 14);
    bits.Put(uint32_t(height - 1), 14);
    bits.Put(0, 1);   // no alpha
    bits.Put(0, 3);   // version 0
    bits.Put(0, 1);   // no transform
    bits.Put(0, 1);   // no colour cache
    bits.Put(0, 1);   // no meta codes
    // Green, red, blue, alpha and distance: a simple code of one symbol, 0.
    for (int code = 0; code < 5; ++code)
        bits.Put(0b0001, 4);
    QByteArray stream = bits.Done();
    // The stream is padded to an even length, and the chunk's length word counts the pad byte.
    if (stream.size() % 2)
        stream += '\0';
    QByteArray chunk("VP8L");
    PutLe(chunk, uint32_t(stream.size()), 4);
    chunk += stream;
    QByteArray bytes("RIFF");
    // The RIFF length covers the WEBP tag and the whole chunk.
    PutLe(bytes, uint32_t(4 + chunk.size()), 4);
    return bytes + "WEBP" + chunk;
}

QByteArray Svg(int width, int height)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                          "<rect width=\"%1\" height=\"%2\" fill=\"#3060a0\"/></svg>\n")
        .arg(width)
        .arg(height)
        .toLatin1();
}

QByteArray Gzip(const QByteArray& bytes)
{
    // qCompress gives the length, a zlib header, the deflate data and a
    // checksum: gzip wants the deflate data alone.
    const QByteArray zlib = qCompress(bytes, 9);
    QByteArray out("\x1F\x8B\x08\0\0\0\0\0\0\x03", 10);
    // The offset 6 skips the 4-byte length and the 2-byte zlib header; the 10 removes those 6
    // bytes plus the 4-byte checksum at the end.
    out += zlib.mid(6, zlib.size() - 10);
    // The trailer holds the CRC-32 of the uncompressed bytes, then their length, both
    // little-endian.
    PutLe(out, Crc32(bytes), 4);
    PutLe(out, uint32_t(bytes.size()), 4);
    return out;
}

QByteArray Tiff(int width, int height, int stripBytes, int size)
{
    // One strip for every 16 rows, rounded up, so 16384 rows give 1024 strips; without a stream
    // there is a single strip.
    const int strips = stripBytes > 0 ? (height + 15) / 16 : 1;
    struct Entry {
        uint16_t tag;
        uint16_t type;
        uint32_t count;
        uint32_t value;
    };
    // The header, then the directory, the strips' offsets and counts, the data.
    const uint32_t directory = 8;
    const int entries = 9;
    // 8 + 2 + 9 * 12 + 4 = 122: the arrays start right after the entry count, the entries and the
    // next-directory word.
    const uint32_t offsets = directory + 2 + entries * 12 + 4;
    const uint32_t counts = offsets + 4 * uint32_t(strips);
    const uint32_t data = counts + 4 * uint32_t(strips);
    const QByteArray stream = stripBytes > 0 ? Deflated(QByteArray(stripBytes, '\0')) : QByteArray();
    // With a single strip, the offset and count fields hold the values themselves and no arrays
    // are written; the count then claims width * height bytes, whatever actually follows.
    const Entry table[entries] = {
        {256, 4, 1, uint32_t(width)},
        {257, 4, 1, uint32_t(height)},
        {258, 3, 1, 8},
        {259, 3, 1, stripBytes > 0 ? 8u : 1u},
        {262, 3, 1, 1},
        {273, 4, uint32_t(strips), strips > 1 ? offsets : data},
        {277, 3, 1, 1},
        {278, 4, 1, stripBytes > 0 ? 16u : uint32_t(height)},
        {279, 4, uint32_t(strips), strips > 1 ? counts : uint32_t(width) * uint32_t(height)},
    };
    QByteArray bytes("II*\0", 4);
    PutLe(bytes, directory, 4);
    PutLe(bytes, entries, 2);
    for (const Entry& e : table) {
        PutLe(bytes, e.tag, 2);
        PutLe(bytes, e.type, 2);
        PutLe(bytes, e.count, 4);
        PutLe(bytes, e.value, 4);
    }
    PutLe(bytes, 0, 4);
    // Every strip points at the same offset and claims the same stream size, so one small stream
    // stands for all of them.
    for (int i = 0; strips > 1 && i < strips; ++i)
        PutLe(bytes, data, 4);
    for (int i = 0; strips > 1 && i < strips; ++i)
        PutLe(bytes, uint32_t(stream.size()), 4);
    bytes += stream;
    // Zero padding up to size; a file already at or past size gains nothing.
    if (bytes.size() < size)
        bytes += QByteArray(size - bytes.size(), '\0');
    return bytes;
}

QByteArray PngOfJunkData(int width, int height, int depth, int dataBytes)
{
    return PngBuilder().Header(uint32_t(width), uint32_t(height), depth, 0).Chunk("IDAT", QByteArray(dataBytes, '\x55'))
        .End().Data();
}

QByteArray PngOfCompressedTexts(int count, int bytes)
{
    // One compressed text is built once and then repeated count times.
    const QByteArray text = CompressedText("Comment", QByteArray(bytes, 'a'));
    PngBuilder png;
    png.Header(1, 1, 8, 2);
    for (int i = 0; i < count; ++i)
        png.Chunk("zTXt", text);
    // Four zero bytes: a filter byte and one RGB pixel.
    return png.Rows(QByteArray(4, '\0')).End().Data();
}

std::vector<ForeignFile> GenuineForeignFiles()
{
    ImageBoard board;
    board.Create(4, 4, 24);
    QByteArray pngChunks;
    {
        const QByteArray png = SmallPng();
        // The PNG without its 8-byte signature, leaving chunks that can be embedded in the MNG.
        pngChunks = png.mid(8, png.size() - 8);
    }
    const QByteArray gif = GifBuilder().Header(2, 2, 2).Image(0, 0, 2, 2, {0, 1, 2, 3}).Trailer().Data();
    // Only the "bi" file under a PNG name has qtReads false; the GIFs are expected to pass Qt's
    // detection despite their names.
    return {
        {"genuine.tif", WrittenByQt("tiff"), true},
        {"genuine.webp", WrittenByQt("webp"), true},
        {"genuine.svg", Svg(16, 16), true},
        {"genuine.svgz", Gzip(Svg(16, 16)), true},
        {"genuine.ico", WrittenByQt("ico"), true},
        {"png-inside.ico", IcoHolding(SmallPng()), true},
        {"genuine.icns", WrittenByQt("icns"), true},
        {"genuine.mng", Mng(4, 4, pngChunks), true},
        {"genuine.tga", Tga(4, 4), true},
        {"genuine.wbmp", WrittenByQt("wbmp"), true},
        {"gif-named.bmp", gif, true},
        {"gif-named.png", gif, true},
        {"bi-named.png", WriteBiBytes(board), false},
    };
}

} // namespace codectest
