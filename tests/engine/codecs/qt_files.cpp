/*
 * Builds test inputs in memory and the checks that compare the boards opened from them. PNG files
 * grow chunk by chunk through PngBuilder, whose Header must come first because it resets the
 * bytes. Metadata helpers produce chunk payloads for PngWithChunks to place between the header and
 * the image data. JPEG files come from Qt's writer and are then patched at the byte level. BMP,
 * PNM, XPM and XBM helpers emit only headers, or headers plus caller bytes, so callers can claim
 * sizes the data do not back. PlainOpen and ExpectSameDocument report through gtest assertions.
 */
#include "qt_files.h"

#include "codec_support.h"

#include "engine/imageboard.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>
#include <gtest/gtest.h>
#include <random>

namespace codectest {

PngBuilder& PngBuilder::Header(uint32_t width, uint32_t height, int depth, int colorType, int interlace)
{
    // Any bytes written earlier are dropped here, so a second Header call starts a new file.
    m_bytes = QByteArray("\x89PNG\r\n\x1a\n", 8);
    QByteArray header = BigEndian32(width) + BigEndian32(height);
    header += char(depth);
    header += char(colorType);
    // Compression and filter method 0, the only ones PNG defines.
    header += char(0);
    header += char(0);
    header += char(interlace);
    return Chunk("IHDR", header);
}

PngBuilder& PngBuilder::Chunk(const char* type, const QByteArray& data)
{
    PutChunk(m_bytes, type, data);
    return *this;
}

PngBuilder& PngBuilder::Claiming(const char* type, uint32_t length, const QByteArray& data)
{
    PutChunk(m_bytes, type, data, length);
    return *this;
}

PngBuilder& PngBuilder::Rows(const QByteArray& rows, int level)
{
    return Chunk("IDAT", Deflated(rows, level));
}

QByteArray CompressedText(const QByteArray& keyword, const QByteArray& text)
{
    // The two zero bytes are the keyword's terminator and compression method 0.
    return keyword + QByteArray(2, '\0') + Deflated(text);
}

QByteArray ExifProfileText(int bytes, uint32_t seed)
{
    QByteArray exif("Exif\0\0MM\0*", 10);
    std::mt19937 random(seed);
    // If bytes is under 10, the profile keeps its 10-byte start and is never shorter.
    while (exif.size() < bytes)
        exif += char(random() & 0xFF);
    // For 100 bytes the text reads "\nexif\n" + "     100\n", then 200 hex digits on lines of 72,
    // 72 and 56.
    QByteArray text = "\nexif\n" + QByteArray::number(exif.size()).rightJustified(8, ' ') + '\n';
    const QByteArray hex = exif.toHex();
    for (qsizetype at = 0; at < hex.size(); at += 72)
        text += hex.mid(at, 72) + '\n';
    return text;
}

namespace {

uint32_t Be32At(const QByteArray& bytes, qsizetype at)
{
    // Reads big-endian with no bounds check; callers must leave four bytes at the offset.
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16
        | uint32_t(uint8_t(bytes[at + 2])) << 8 | uint8_t(bytes[at + 3]);
}

} // namespace

QByteArray IccProfile(int tagBytes, uint32_t seed)
{
    // The header (its size first, its checksum cleared), the tag count and
    // table, the tags' data: one entry more moves every tag by 12 bytes.
    const QByteArray srgb = QColorSpace(QColorSpace::SRgb).iccProfile();
    // Offset 128 holds the tag count, and the tag table of 12-byte entries follows it.
    const uint32_t count = Be32At(srgb, 128);
    const qsizetype tags = 132 + 12 * qsizetype(count);
    QByteArray table = BigEndian32(count + 1);
    for (uint32_t i = 0; i < count; ++i) {
        const qsizetype entry = 132 + 12 * qsizetype(i);
        // Each entry keeps its signature and size, but its offset grows by 12 because the table
        // gains one entry. With 9 tags, the data move from 240 to 252.
        table += srgb.mid(entry, 4) + BigEndian32(Be32At(srgb, entry + 4) + 12) + srgb.mid(entry + 8, 4);
    }
    QByteArray data = srgb.mid(tags);
    // Padding to a multiple of 4 keeps the added tag 4-byte aligned.
    data += QByteArray((4 - data.size() % 4) % 4, '\0');
    // The signature, then four zero bytes, then random bytes up to tagBytes; the tag is never
    // shorter than 8.
    QByteArray tag("zxxx\0\0\0\0", 8);
    std::mt19937 random(seed);
    while (tag.size() < tagBytes)
        tag += char(random() & 0xFF);
    table += QByteArray("zxxx") + BigEndian32(uint32_t(tags + 12 + data.size())) + BigEndian32(uint32_t(tag.size()));
    QByteArray profile = srgb.left(128) + table + data + tag;
    // The size field is written last, once the tag's length is known.
    profile.replace(0, 4, BigEndian32(uint32_t(profile.size())));
    profile.replace(84, 16, QByteArray(16, '\0'));
    return profile;
}

QByteArray ProfileChunk(const QByteArray& profile)
{
    return CompressedText("ICC profile", profile);
}

QByteArray PngWithChunks(const std::vector<std::pair<const char*, QByteArray>>& chunks)
{
    PngBuilder png;
    // 8-bit truecolour (colour type 2), so each row is a filter byte plus 64 RGB triples: 193
    // bytes, 12352 in all.
    png.Header(64, 64, 8, 2);
    for (const auto& [type, data] : chunks)
        png.Chunk(type, data);
    QByteArray rows;
    for (int y = 0; y < 64; ++y) {
        rows += '\0';
        for (int x = 0; x < 64; ++x) {
            rows += char(x * 4);
            rows += char(y * 4);
            rows += char(x ^ y);
        }
    }
    return png.Rows(rows).End().Data();
}

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray EncodeJpeg(const QImage& image, bool progressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

QImage NoisePicture(int width, int height, uint32_t seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb(int(x * 255 / width) ^ int(random() & 31), int(y * 255 / height), int(random() & 255));
    }
    return image;
}

QByteArray WithJpegSides(QByteArray jpeg, int width, int height)
{
    // Starts after the SOI marker and hops segment by segment using each two-byte big-endian
    // length.
    for (qsizetype at = 2; at + 9 < jpeg.size();) {
        const uint8_t marker = uint8_t(jpeg[at + 1]);
        // SOF0 to SOF2: baseline, extended and progressive Huffman frames. Other frame types, or a
        // file that has none, come back unchanged.
        if (marker >= 0xC0 && marker <= 0xC2) {
            // After the marker, length and precision, height sits at +5 and width at +7, each cut
            // to 16 bits.
            jpeg[at + 5] = char(height >> 8);
            jpeg[at + 6] = char(height);
            jpeg[at + 7] = char(width >> 8);
            jpeg[at + 8] = char(width);
            break;
        }
        at += 2 + (uint8_t(jpeg[at + 2]) << 8 | uint8_t(jpeg[at + 3]));
    }
    return jpeg;
}

QByteArray WithArithmeticFrame(QByteArray jpeg)
{
    // Only a baseline frame (FFC0) is relabelled, as C9; a progressive JPEG is returned unchanged.
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    if (frame >= 0)
        jpeg[frame + 1] = char(0xC9);
    return jpeg;
}

QByteArray WithEmptyScans(const QByteArray& jpeg, int scans)
{
    // Component 1, tables 0, coefficients 1..63, no successive approximation.
    const QByteArray scan("\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x00", 10);
    // The last two bytes are taken to be the end marker, and the scans go just before it.
    QByteArray out = jpeg.left(jpeg.size() - 2);
    out.reserve(out.size() + qsizetype(scans) * scan.size() + 2);
    for (int i = 0; i < scans; ++i)
        out += scan;
    return out + jpeg.right(2);
}

namespace {

void PutLe(QByteArray& bytes, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes += char(value >> (8 * i));
}

QByteArray BmpOf(int width, int height, int bits, int compression, int paletteEntries, const QByteArray& data)
{
    // The 14-byte file header, the 40-byte info header, then 4 bytes a palette entry: 1078 for 256
    // entries.
    const uint32_t offset = 14 + 40 + 4 * uint32_t(paletteEntries);
    QByteArray bytes("BM");
    PutLe(bytes, offset + uint32_t(data.size()), 4);
    PutLe(bytes, 0, 4);
    PutLe(bytes, offset, 4);
    PutLe(bytes, 40, 4);
    PutLe(bytes, uint32_t(width), 4);
    // The cast keeps a negative height as its two's complement, which BMP readers take as top-down
    // rows.
    PutLe(bytes, uint32_t(height), 4);
    PutLe(bytes, 1, 2);
    PutLe(bytes, uint32_t(bits), 2);
    PutLe(bytes, uint32_t(compression), 4);
    PutLe(bytes, uint32_t(data.size()), 4);
    PutLe(bytes, 2835, 4);
    PutLe(bytes, 2835, 4);
    PutLe(bytes, uint32_t(paletteEntries), 4);
    PutLe(bytes, 0, 4);
    for (int i = 0; i < paletteEntries; ++i)
        PutLe(bytes, uint32_t(i * 0x010203), 4);
    return bytes + data;
}

} // namespace

QByteArray Bmp24(int width, int height, const QByteArray& data)
{
    return BmpOf(width, height, 24, 0, 0, data);
}

QByteArray BmpRle8(int width, int height, const QByteArray& runs)
{
    // Compression 1 is 8-bit run-length coding.
    return BmpOf(width, height, 8, 1, 256, runs);
}

QByteArray Pnm(const char* magic, int width, int height, const QByteArray& data)
{
    QByteArray header = QByteArray(magic) + '\n' + QByteArray::number(width) + ' ' + QByteArray::number(height) + '\n';
    // Bitmap formats have no maximum-value line; the others get 255.
    if (QByteArray(magic) != "P1" && QByteArray(magic) != "P4")
        header += "255\n";
    return header + data;
}

QByteArray Xpm(int width, int height, const QByteArray& text)
{
    // The values line is width, height, 2 colours, 1 character a pixel. The caller's text must
    // supply the rows and the closing brace.
    return "/* XPM */\nstatic char *picture[] = {\n\"" + QByteArray::number(width) + ' ' + QByteArray::number(height)
        + " 2 1\",\n\"a c #000000\",\n\"b c #FFFFFF\",\n" + text;
}

QByteArray Xbm(int width, int height, const QByteArray& text)
{
    return "#define picture_width " + QByteArray::number(width) + "\n#define picture_height "
        + QByteArray::number(height) + "\nstatic char picture_bits[] = {\n" + text;
}

void PlainOpen(const QString& path, ImageBoard& board)
{
    QImage image;
    // A failed ASSERT returns from this function only, so callers need gtest's fatal-failure check
    // to stop.
    ASSERT_TRUE(image.load(path)) << path.toStdString();
    PlainOpen(image, board);
}

void PlainOpen(const QImage& picture, ImageBoard& board)
{
    ASSERT_FALSE(picture.isNull());
    // CreateFromQImage must return 1 for the open to count.
    ASSERT_EQ(board.CreateFromQImage(picture, true), 1);
}

void ExpectSameDocument(ImageBoard& a, ImageBoard& b, const std::string& what)
{
    // Sizes are fatal so that pixel buffers of different sizes are never compared.
    ASSERT_EQ(a.Width(), b.Width()) << what;
    ASSERT_EQ(a.Height(), b.Height()) << what;
    EXPECT_EQ(a.BitsPerPixel(), b.BitsPerPixel()) << what;
    EXPECT_EQ(a.Plane(0)->pixels, b.Plane(0)->pixels) << what;
    // Compares the serialized form as well, which covers everything beyond the first plane's
    // pixels.
    EXPECT_EQ(WriteBiBytes(a), WriteBiBytes(b)) << what;
}

} // namespace codectest
