#include "engine/codecs/readbounds.h"

#include "engine/codecs/codecerrors.h"
#include "engine/planerecord.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>
#define ZLIB_CONST
#include <zlib.h>

namespace {

// A file's bytes, read a window at a time. The device's position is put
// back. A read of the device that fails leaves it failed: the file is
// damaged. Files are read, not mapped: a walk touches a page of the map for
// each chunk header, and a fault costs far more than copying the window
// (a 12-megapixel PNG of 8 KB chunks: 30 ms mapped, 10 ms read).
class FileBytes {
public:
    explicit FileBytes(QIODevice& device) : m_device(device), m_size(device.size()), m_start(device.pos()) {}
    ~FileBytes()
    {
        if (m_moved)
            m_device.seek(m_start);
    }
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    int64_t Size() const { return m_size; }
    bool Failed() const { return m_failed; }

    // The n bytes (at most a window) at offset, valid until the next call;
    // nullptr when the file ends first or cannot be read.
    const uint8_t* At(int64_t offset, int64_t n)
    {
        if (offset < 0 || n > kWindow || n > m_size - offset)
            return nullptr;
        if (offset < m_windowStart || offset + n > m_windowStart + int64_t(m_window.size())) {
            m_moved = true;
            m_window.resize(size_t(std::min(kWindow, m_size - offset)));
            if (!m_device.seek(offset) || m_device.read(reinterpret_cast<char*>(m_window.data()), qint64(m_window.size()))
                    != qint64(m_window.size())) {
                m_window.clear();
                m_failed = true;
                return nullptr;
            }
            m_windowStart = offset;
        }
        return m_window.data() + (offset - m_windowStart);
    }

    // The offset of the first byte in [offset, end) with the value, or end
    // when there is none or the file cannot be read (end is taken no
    // further than Size()).
    int64_t Find(int64_t offset, uint8_t value, int64_t end)
    {
        end = std::min(end, m_size);
        while (offset < end) {
            const int64_t n = std::min(kWindow, end - offset);
            const uint8_t* bytes = At(offset, n);
            if (!bytes)
                return end;
            if (const void* hit = std::memchr(bytes, value, size_t(n)))
                return offset + (static_cast<const uint8_t*>(hit) - bytes);
            offset += n;
        }
        return end;
    }
    int64_t Find(int64_t offset, uint8_t value) { return Find(offset, value, m_size); }

    // -1 past the end.
    int Byte(int64_t offset)
    {
        const uint8_t* byte = At(offset, 1);
        return byte ? *byte : -1;
    }

    static constexpr int64_t kWindow = int64_t(64) << 10;

private:
    QIODevice& m_device;
    const int64_t m_size;
    const int64_t m_start;
    std::vector<uint8_t> m_window;
    int64_t m_windowStart = 0;
    bool m_moved = false;
    bool m_failed = false;
};

uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
int Be16(const uint8_t* p) { return p[0] << 8 | p[1]; }
uint32_t Le32(const uint8_t* p) { return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]; }
int Le16(const uint8_t* p) { return p[1] << 8 | p[0]; }

constexpr uint32_t Tag(const char (&name)[5])
{
    return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 | uint32_t(uint8_t(name[2])) << 8
        | uint8_t(name[3]);
}

int64_t CeilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }

// The bytes of an image Qt makes: rows of 32-bit words.
int64_t ImageBytes(int64_t width, int64_t height, int bits)
{
    return PlaneStride(width, bits) * height;
}

// Sides and counts from a header are taken at most this large: past any
// side a plane can have, and small enough that their products stay in range.
int64_t Capped(int64_t value) { return std::clamp<int64_t>(value, 0, int64_t(1) << 20); }

struct PngFacts {
    uint32_t width = 0;
    uint32_t height = 0;
    int depth = 0;
    int colorType = -1;
    int interlace = 0;
    bool transparency = false;   // a tRNS chunk
    int64_t data = 0;   // bytes of image data
    int64_t inflated = 0;   // what the compressed text and profile chunks inflate to
    bool profile = false;   // an iCCP chunk was counted
};

// libpng inflates a compressed text or profile chunk only up to this (its
// limit on a chunk's allocation); beyond it the chunk is dropped.
constexpr int64_t kPngChunkInflateLimit = 8000000;

// What the compressed ancillary chunks may inflate to, all together: one
// chunk at libpng's limit. libpng keeps every text it inflated until the
// picture is read, and Qt copies each into the image as UTF-16, so several
// such chunks, each within the limit, would cost several times their sum.
constexpr int64_t kPngMostInflated = kPngChunkInflateLimit;

// Deflate packs at most 1032 bytes into one (a 258-byte match in two 1-bit
// codes).
constexpr int64_t kDeflateMostRatio = 1032;

// Compressed chunks are counted at deflate's best ratio, unread, while the
// count stays within this (a charge of a few megabytes); past it each is
// inflated and counted at what it holds.
constexpr int64_t kPngUnreadInflation = int64_t(1) << 20;

// Where the deflate stream of a zTXt, iTXt or iCCP chunk starts, found as
// libpng finds it: past a keyword of 1 to 79 bytes and its terminator, the
// compression flags and, in an iTXt, the language and the translated
// keyword. -1 for any other chunk, and for one that libpng drops without
// inflating it or that holds no compressed text.
int64_t CompressedStart(FileBytes& file, uint32_t type, int64_t data, int64_t end)
{
    if (type != Tag("zTXt") && type != Tag("iTXt") && type != Tag("iCCP"))
        return -1;
    const int64_t keywordEnd = std::min(end, data + 80);
    const int64_t keyword = file.Find(data, 0, keywordEnd);
    if (keyword == data || keyword == keywordEnd)
        return -1;
    if (type != Tag("iTXt"))
        return keyword + 2 < end && file.Byte(keyword + 1) == 0 ? keyword + 2 : -1;
    if (keyword + 5 > end || file.Byte(keyword + 1) != 1 || file.Byte(keyword + 2) != 0)
        return -1;
    const int64_t language = file.Find(keyword + 3, 0, end);
    const int64_t translated = file.Find(language + 1, 0, end);
    return translated + 1 < end ? translated + 1 : -1;
}

// What the deflate stream of the bytes at offset inflates to, counted up to
// most: inflated into a small buffer that is thrown away, and stopped where
// the count reaches most, the stream ends or its data go wrong.
int64_t InflatedBytes(FileBytes& file, int64_t offset, int64_t bytes, int64_t most)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return most;
    uint8_t out[16 << 10];
    int64_t inflated = 0;
    for (int result = Z_OK; result == Z_OK && inflated < most;) {
        if (stream.avail_in == 0) {
            const int64_t n = std::min(bytes, FileBytes::kWindow);
            const uint8_t* in = n > 0 ? file.At(offset, n) : nullptr;
            if (!in)
                break;
            stream.next_in = in;
            stream.avail_in = uInt(n);
            offset += n;
            bytes -= n;
        }
        stream.next_out = out;
        stream.avail_out = sizeof out;
        result = inflate(&stream, Z_NO_FLUSH);
        inflated += int64_t(sizeof out - stream.avail_out);
    }
    inflateEnd(&stream);
    return std::min(inflated, most);
}

// Counts what the compressed chunk [start, end) of the type inflates to,
// up to one chunk at libpng's limit. libpng inflates the first profile
// only and passes over any other.
void CountInflated(FileBytes& file, uint32_t type, int64_t start, int64_t end, PngFacts& png)
{
    if (type == Tag("iCCP") && std::exchange(png.profile, true))
        return;
    const int64_t most = std::min(kPngChunkInflateLimit, kPngMostInflated - png.inflated + 1);
    const int64_t worst = std::min((end - start) * kDeflateMostRatio, most);
    png.inflated += png.inflated + worst <= kPngUnreadInflation ? worst : InflatedBytes(file, start, end - start, most);
}

// PNG. libpng allocates (and zeroes) a chunk's claimed length before it
// reads the chunk, so every chunk must end inside the file.
int WalkPng(FileBytes& file, PngFacts& png)
{
    const int64_t size = file.Size();
    for (int64_t at = 8; at < size;) {
        const uint8_t* head = file.At(at, 8);
        if (!head)
            return CodecError::UnknownImage;
        const uint32_t length = Be32(head);
        if (length > 0x7FFFFFFFu || int64_t(length) + 12 > size - at)
            return CodecError::UnknownImage;
        const uint32_t type = Be32(head + 4);
        if (type == Tag("IHDR") && length >= 13 && png.colorType < 0) {
            const uint8_t* header = file.At(at + 8, 13);
            if (!header)
                return CodecError::UnknownImage;
            png.width = uint32_t(Capped(Be32(header)));
            png.height = uint32_t(Capped(Be32(header + 4)));
            png.depth = header[8];
            png.colorType = header[9];
            png.interlace = header[12];
        } else if (type == Tag("IDAT")) {
            png.data += length;
        } else if (type == Tag("tRNS")) {
            png.transparency = true;
        } else if (type == Tag("IEND")) {
            break;
        } else if (const int64_t start = CompressedStart(file, type, at + 8, at + 8 + length); start >= 0) {
            CountInflated(file, type, start, at + 8 + length, png);
            if (png.inflated > kPngMostInflated)
                return CodecError::UnknownImage;
        }
        at += 12 + int64_t(length);
    }
    return CodecError::Ok;
}

// Qt reads 1-bit grey and palette into 1 bit a pixel, other grey and
// palette into a byte (16-bit grey into two), colour into 32 bits (16-bit
// samples into 64). A transparent colour keeps grey and palette in their
// colour tables; only 16-bit grey is made colour with alpha, 64 bits.
int PngDecodedBits(const PngFacts& png)
{
    const bool colour = png.colorType == 2 || png.colorType == 4 || png.colorType == 6;
    if (colour || (png.colorType == 0 && png.depth == 16 && png.transparency))
        return png.depth == 16 ? 64 : 32;
    return png.depth == 1 ? 1 : png.depth == 16 ? 16 : 8;
}

// The image data inflate to the filtered rows, a filter byte and the row's
// bytes each, so rows beyond deflate's best ratio times the image data are
// not there.
bool PngDescribed(const PngFacts& png, QSize size, ReadCost& cost)
{
    const int channels = png.colorType == 2 ? 3 : png.colorType == 4 ? 2 : png.colorType == 6 ? 4 : 1;
    cost.decodedBits = PngDecodedBits(png);
    cost.rgbRows = png.colorType == 2 && png.depth == 8 && !png.transparency && png.interlace == 0;
    cost.imageBytes = ImageBytes(size.width(), size.height(), cost.decodedBits);
    // libpng's copy of each inflated text, Qt's in UTF-16 and what it is
    // made from: six times their bytes, as measured.
    cost.workBytes = png.inflated * 6;
    const int64_t bits = int64_t(png.depth) * channels;
    const auto rows = [bits](int64_t w, int64_t h) { return w > 0 && h > 0 ? h * (1 + CeilDiv(w * bits, 8)) : 0; };
    int64_t filtered = 0;
    if (png.interlace == 0) {
        filtered = rows(png.width, png.height);
    } else {
        // Adam7's seven passes: first column and row, and their steps.
        static const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& p : passes)
            filtered += rows(CeilDiv(int64_t(png.width) - p[0], p[2]), CeilDiv(int64_t(png.height) - p[1], p[3]));
    }
    return filtered <= png.data * kDeflateMostRatio;
}

constexpr int kMostJpegComponents = 10;   // libjpeg's own limit

struct JpegFacts {
    int sof = -1;             // the frame marker less 0xC0
    int64_t width = 0;
    int64_t height = 0;
    int components = 0;
    int id[kMostJpegComponents] = {};
    int h[kMostJpegComponents] = {};
    int v[kMostJpegComponents] = {};
    int64_t entropy = 0;      // bytes of entropy-coded data
    int scans = 0;
    int64_t steps[kMostJpegComponents] = {};   // the scans' steps over each block of a component
};

bool Arithmetic(const JpegFacts& jpeg) { return jpeg.sof >= 8; }

// What a scan costs the decoder on each block of its components, in steps
// of 0.4 ns of this machine's processor time: bench/jpeg_scans.cpp
// measures each kind on the open, thumbnail and sheet roads, and the
// weights are its largest figures, on pictures whose coefficients are past
// the processor's caches, rounded up. Every scan visits every block
// whatever its data hold: an end-of-band run covers thousands of blocks in
// a few bits, and arithmetic-coded data that end go on as zeros. A
// refinement of AC coefficients also checks each coefficient of its band
// in every block. A sequential frame's scan decodes whole blocks, whatever
// band its header claims.
struct JpegScanSteps {
    int64_t dcFirst;
    int64_t dcRefinement;
    int64_t acFirst;
    int64_t acRefinement;   // a block's visit,
    int64_t coefficient;    // and each coefficient of the band
    int64_t sequential;
};
constexpr JpegScanSteps kHuffmanScanSteps{44, 36, 24, 48, 1, 68};
constexpr JpegScanSteps kArithmeticScanSteps{72, 64, 36, 16, 2, 164};

void CountScanSteps(const uint8_t* header, int bytes, JpegFacts& jpeg)
{
    const int count = header[0];
    if (count < 1 || bytes < 4 + 2 * count)
        return;
    const uint8_t* spectrum = header + 1 + 2 * count;
    const int start = spectrum[0], end = spectrum[1], high = spectrum[2] >> 4;
    const JpegScanSteps& weights = Arithmetic(jpeg) ? kArithmeticScanSteps : kHuffmanScanSteps;
    int64_t steps = 0;
    if ((jpeg.sof & 3) != 2)
        steps = weights.sequential;
    else if (start == 0)
        steps = high > 0 ? weights.dcRefinement : weights.dcFirst;
    else if (high == 0)
        steps = weights.acFirst;
    else
        steps = weights.acRefinement + weights.coefficient * std::max(1, end - start + 1);
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < jpeg.components; ++c)
            if (jpeg.id[c] == header[1 + 2 * i])
                jpeg.steps[c] += steps;
}

// JPEG. The segments are walked by their lengths, and the entropy-coded data
// after each scan header up to the next marker that is neither a stuffed
// 0xFF nor a restart. Each scan makes libjpeg pass over every block of its
// components, whatever data it holds, so files with more scans than any
// encoder writes are refused: libjpeg's own progression writes 10 for
// colour, the most elaborate scripts a few dozen.
int WalkJpegSegments(FileBytes& file, JpegFacts& jpeg)
{
    const int64_t size = file.Size();
    int64_t at = 2;
    for (;;) {
        // The next marker: libjpeg passes over stray bytes, and over fill
        // bytes before the marker's code.
        at = file.Find(at, 0xFF);
        while (file.Byte(at + 1) == 0xFF)
            ++at;
        const int marker = file.Byte(at + 1);
        if (marker < 0 || marker == 0xD9)
            return CodecError::Ok;
        at += 2;
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue;
        const uint8_t* length = file.At(at, 2);
        if (!length)
            return CodecError::UnknownImage;
        const int bytes = Be16(length);
        if (bytes < 2 || bytes > size - at)
            return CodecError::UnknownImage;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && jpeg.sof < 0 && bytes >= 8) {
            const uint8_t* header = file.At(at, bytes);
            if (!header)
                return CodecError::UnknownImage;
            const int count = header[7];
            if (count >= 1 && count <= kMostJpegComponents && bytes >= 8 + 3 * count) {
                jpeg.sof = marker - 0xC0;
                jpeg.height = Be16(header + 3);
                jpeg.width = Be16(header + 5);
                jpeg.components = count;
                for (int c = 0; c < count; ++c) {
                    jpeg.id[c] = header[8 + 3 * c];
                    jpeg.h[c] = header[9 + 3 * c] >> 4;
                    jpeg.v[c] = header[9 + 3 * c] & 15;
                }
            }
        }
        if (marker == 0xDA && bytes > 2) {
            const uint8_t* header = file.At(at + 2, bytes - 2);
            if (!header)
                return CodecError::UnknownImage;
            CountScanSteps(header, bytes - 2, jpeg);
        }
        at += bytes;
        if (marker != 0xDA)
            continue;
        if (++jpeg.scans > kMostJpegScans)
            return CodecError::UnknownImage;
        for (const int64_t start = at;;) {
            at = file.Find(at, 0xFF);
            const int next = file.Byte(at + 1);
            if (next < 0) {
                jpeg.entropy += size - start;
                return CodecError::Ok;
            }
            if (next != 0x00 && next != 0xFF && (next < 0xD0 || next > 0xD7)) {
                jpeg.entropy += at - start;
                break;
            }
            at += next == 0xFF ? 1 : 2;
        }
    }
}

// Each component's blocks, and those libjpeg stores for it (whole MCUs);
// false without a frame header libjpeg accepts.
struct JpegBlocks {
    int64_t own[kMostJpegComponents] = {};
    int64_t stored[kMostJpegComponents] = {};
};

bool CountJpegBlocks(const JpegFacts& jpeg, JpegBlocks& out)
{
    if (jpeg.sof < 0)
        return false;
    int hMax = 0, vMax = 0;
    for (int c = 0; c < jpeg.components; ++c) {
        if (jpeg.h[c] < 1 || jpeg.h[c] > 4 || jpeg.v[c] < 1 || jpeg.v[c] > 4)
            return false;
        hMax = std::max(hMax, jpeg.h[c]);
        vMax = std::max(vMax, jpeg.v[c]);
    }
    for (int c = 0; c < jpeg.components; ++c) {
        const int64_t across = CeilDiv(jpeg.width * jpeg.h[c], int64_t(hMax) * 8);
        const int64_t down = CeilDiv(jpeg.height * jpeg.v[c], int64_t(vMax) * 8);
        out.own[c] = across * down;
        out.stored[c] = CeilDiv(across, jpeg.h[c]) * jpeg.h[c] * CeilDiv(down, jpeg.v[c]) * jpeg.v[c];
    }
    return true;
}

// The scans' steps any file may take, a fifth of a second at 0.4 ns a
// step (a quarter of a second with a fifth to spare for the spread of the
// figures on a shared machine), and what each bit of its data pays for
// beyond them (about 50 ns): a genuine progressive file of one colour,
// 16384 pixels square in libjpeg's own script, needs both; elaborate
// scripts of a few dozen scans on 12-megapixel pictures, and
// arithmetic-coded ones of any script (their data are a few bytes), the
// first alone.
constexpr int64_t kFreeJpegScanSteps = 500000000;
constexpr int64_t kJpegScanStepsPerBit = 128;

bool JpegScansPaid(const JpegFacts& jpeg)
{
    JpegBlocks blocks;
    if (!CountJpegBlocks(jpeg, blocks))
        return true;
    int64_t steps = 0;
    for (int c = 0; c < jpeg.components; ++c)
        steps += blocks.stored[c] * jpeg.steps[c];
    return steps <= kFreeJpegScanSteps + jpeg.entropy * 8 * kJpegScanStepsPerBit;
}

// The structure, then the scans' work against what the data pay for.
int WalkJpeg(FileBytes& file, JpegFacts& jpeg)
{
    if (const int error = WalkJpegSegments(file, jpeg))
        return error;
    return JpegScansPaid(jpeg) ? CodecError::Ok : CodecError::UnknownImage;
}

// A Huffman-coded file spends at least one bit on every block of every
// component (the DC code of a sequential scan or a progressive first scan),
// so fewer bits than blocks leave blocks undescribed. The arithmetic coder
// describes far more: its smallest probability estimate (1 in 2^15 of the
// interval) lets one bit of data carry 32768 decisions, so a byte may
// describe a quarter of a million blocks, 16 megapixels of grey; a genuine
// 12-megapixel picture of one colour takes 11 bytes. A bound from such
// data would admit the largest plane from a few dozen bytes, so these files
// (few writers make them) are held to kArithmeticJpegAllowance instead,
// whatever their data. A progressive file, or one of several scans, is
// decoded through coefficients for every block, 128 bytes each.
bool JpegDescribed(const JpegFacts& jpeg, ReadCost& cost)
{
    JpegBlocks counted;
    if (!CountJpegBlocks(jpeg, counted))
        return false;
    int64_t blocks = 0, stored = 0;
    for (int c = 0; c < jpeg.components; ++c) {
        blocks += counted.own[c];
        stored += counted.stored[c];
    }
    // Qt reads one component as grey, a byte a pixel.
    cost.decodedBits = jpeg.components == 1 ? 8 : 32;
    cost.imageBytes = ImageBytes(jpeg.width, jpeg.height, cost.decodedBits);
    const bool progressive = (jpeg.sof & 3) == 2;
    if (progressive || jpeg.scans > 1)
        cost.workBytes = stored * 128;
    const bool lossless = (jpeg.sof & 3) == 3;
    if (Arithmetic(jpeg))
        return false;
    // A lossless file codes every sample, at least a bit each.
    return jpeg.entropy * 8 >= (lossless ? jpeg.width * jpeg.height * jpeg.components : blocks);
}

// The bytes of run-length data from start up to and with their end of
// bitmap (or the file's end, or a read that fails), its commands followed: a run is two bytes, an
// end of line two, a jump four, literal pixels two and their bytes (a byte a
// pixel in RLE8, two pixels a byte in RLE4) padded to two. Bytes after the
// end describe nothing, however they look.
int64_t RleDataBytes(FileBytes& file, int64_t start, bool rle4)
{
    const int64_t size = file.Size();
    int64_t at = start;
    while (at + 2 <= size) {
        const uint8_t* command = file.At(at, 2);
        if (!command)
            break;
        if (command[0] > 0 || command[1] == 0) {
            at += 2;
        } else if (command[1] == 1) {
            return at + 2 - start;
        } else if (command[1] == 2) {
            at += 4;
        } else {
            const int64_t literal = rle4 ? CeilDiv(command[1], 2) : command[1];
            at += 2 + CeilDiv(literal, 2) * 2;
        }
    }
    return std::min(at, size) - start;
}

// BMP. Rows without compression are stored whole, padded to 4 bytes (some
// writers leave out the last row's padding): the file holds them or it
// does not. Run-length data describe at most 255 pixels in two bytes; what
// an end of line, end of bitmap or jump leaves is undescribed.
// Qt's size of a top-down file is negative: the sides are the header's.
// A header Qt refuses tells no size, and nothing is decoded.
bool BmpDescribed(FileBytes& file, QSize size, ReadCost& cost)
{
    if (size.width() < 1)
        return true;
    const uint8_t* header = file.At(0, 34);
    if (!header)
        return false;
    const uint32_t infoSize = Le32(header + 14);
    // Qt reads a header of 40, 64, 108 or 124 bytes as a Windows one and any
    // other as the old one of 16-bit fields; the sides are those it read.
    const bool old = infoSize != 40 && infoSize != 64 && infoSize != 108 && infoSize != 124;
    const int64_t width = size.width();
    const int64_t height = std::abs(int64_t(size.height()));
    const int bits = old ? Le16(header + 24) : Le16(header + 28);
    const uint32_t compression = old ? 0 : Le32(header + 30);
    if (width < 1 || height < 1)
        return false;
    // Qt reads up to 8 bits a pixel into 1 or 8, the rest into 32.
    cost.decodedBits = bits <= 1 ? 1 : bits <= 8 ? 8 : 32;
    cost.imageBytes = ImageBytes(width, height, cost.decodedBits);
    // The data start where the file header says, past the headers at least.
    const int64_t start = std::max<int64_t>(14 + int64_t(infoSize), Le32(header + 10));
    if (compression == 0 || compression == 3) {
        return file.Size() - start >= PlaneStride(width, bits) * (height - 1) + CeilDiv(width * bits, 8);
    }
    if (compression == 1 || compression == 2) {
        // The allowance admits such a picture whatever its runs describe:
        // they are not walked.
        if (width * height * 4 <= kUndescribedAllowance)
            return true;
        return width * height <= RleDataBytes(file, start, compression == 2) * 255 / 2;
    }
    return false;
}

// The decimal number at offset (stopping at 2^40, past any side), with at
// moved past its digits; -1 when there is no digit there.
int64_t ReadDecimal(FileBytes& file, int64_t& at)
{
    int c = file.Byte(at);
    if (c < '0' || c > '9')
        return -1;
    int64_t value = 0;
    for (; c >= '0' && c <= '9' && value < (int64_t(1) << 40); c = file.Byte(++at))
        value = value * 10 + (c - '0');
    return value;
}

// The header of a PNM file: its magic digit, its numbers, and where the data
// start (one whitespace byte after the last number).
struct PnmHeader {
    int kind = 0;
    int64_t numbers[3] = {};
    int64_t dataStart = 0;
};

bool ReadPnmHeader(FileBytes& file, PnmHeader& out)
{
    const uint8_t* magic = file.At(0, 2);
    if (!magic || magic[0] != 'P' || magic[1] < '1' || magic[1] > '6')
        return false;
    out.kind = magic[1] - '0';
    const int count = out.kind == 1 || out.kind == 4 ? 2 : 3;
    int64_t at = 2;
    for (int i = 0; i < count; ++i) {
        int c = file.Byte(at);
        for (;;) {
            if (c == '#') {
                at = file.Find(at, '\n');
            } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
                break;
            }
            c = file.Byte(++at);
        }
        out.numbers[i] = ReadDecimal(file, at);
        if (out.numbers[i] < 0)
            return false;
    }
    out.dataStart = at + 1;
    return true;
}

// PNM. Binary data (P4, P5, P6) are stored whole: bits, one byte a sample
// or two beyond a largest value of 255. Text data (P1, P2, P3) give at
// least a digit and a separator a sample.
bool PnmDescribed(FileBytes& file, QSize size, ReadCost& cost)
{
    PnmHeader header;
    if (!ReadPnmHeader(file, header))
        return false;
    // Qt reads bitmaps into 1 bit a pixel, grey into a byte, colour into 32
    // bits. Grey beyond a largest value of 255 is charged two bytes: Qt
    // reads it into one, so this errs on the safe side.
    cost.decodedBits = header.kind % 3 == 1 ? 1 : header.kind % 3 == 2 ? (header.numbers[2] > 255 ? 16 : 8) : 32;
    cost.imageBytes = ImageBytes(size.width(), size.height(), cost.decodedBits);
    const int64_t width = size.width(), height = size.height();
    const int64_t available = file.Size() - header.dataStart;
    const int sampleBytes = header.numbers[2] > 255 ? 2 : 1;
    const int samplesPerPixel = header.kind == 3 || header.kind == 6 ? 3 : 1;
    int64_t needed = 0;
    if (header.kind == 4)
        needed = CeilDiv(width, 8) * height;
    else if (header.kind >= 5)
        needed = width * height * samplesPerPixel * sampleBytes;
    else
        needed = 2 * width * height * samplesPerPixel - 1;
    return available >= needed;
}

// XPM. Every pixel is its characters (one at the least) inside a quoted row.
bool XpmDescribed(FileBytes& file, QSize size)
{
    int64_t at = file.Find(0, '"') + 1;
    int64_t numbers[4] = {};
    for (int64_t& number : numbers) {
        while (file.Byte(at) == ' ' || file.Byte(at) == '\t')
            ++at;
        number = ReadDecimal(file, at);
        if (number < 0)
            return false;
    }
    const int64_t perPixel = std::max<int64_t>(1, Capped(numbers[3]));
    return file.Size() >= int64_t(size.height()) * (size.width() * perPixel + 2);
}

// XBM. Qt reads "0x" and two hexadecimal digits for every 8 pixels of a row,
// with no separator needed, into 1 bit a pixel.
bool XbmDescribed(FileBytes& file, QSize size, ReadCost& cost)
{
    cost.decodedBits = 1;
    cost.imageBytes = ImageBytes(size.width(), size.height(), 1);
    return file.Size() >= CeilDiv(size.width(), 8) * size.height() * 4;
}

} // namespace

struct ReadBounds::Facts {
    PngFacts png;
    JpegFacts jpeg;
};

ReadBounds::ReadBounds(QIODevice* device, const QByteArray& format)
    : m_device(device && !device->isSequential() ? device : nullptr), m_format(format), m_facts(std::make_unique<Facts>())
{
}

ReadBounds::~ReadBounds() = default;

int ReadBounds::WalkStructure()
{
    // Only PNG and JPEG have a structure to walk; other files are not read here.
    const bool png = m_format == "png";
    if (!m_device || (!png && m_format != "jpeg"))
        return CodecError::Ok;
    FileBytes file(*m_device);
    const int error = png ? WalkPng(file, m_facts->png) : WalkJpeg(file, m_facts->jpeg);
    return file.Failed() ? CodecError::UnknownImage : error;
}

int ReadBounds::CheckPixels(QSize size, ReadCost& cost)
{
    // A top-down BMP's height is negative: its rows are still decoded.
    const int64_t pixels = int64_t(std::max(size.width(), 0)) * std::abs(int64_t(size.height()));
    // 32 bits a pixel where the format's own rule does not know better.
    cost = ReadCost{pixels * 4, 0, 32};
    // A stream cannot be walked without being used up: it has the allowance.
    bool described = false;
    int64_t allowance = kUndescribedAllowance;
    if (m_device && m_format == "png") {
        described = PngDescribed(m_facts->png, size, cost);
    } else if (m_device && m_format == "jpeg") {
        described = JpegDescribed(m_facts->jpeg, cost);
        if (Arithmetic(m_facts->jpeg))
            allowance = kArithmeticJpegAllowance;
    } else if (m_device) {
        FileBytes file(*m_device);
        if (m_format == "bmp")
            described = BmpDescribed(file, size, cost);
        else if (m_format == "pbm" || m_format == "pgm" || m_format == "ppm")
            described = PnmDescribed(file, size, cost);
        else if (m_format == "xpm")
            described = XpmDescribed(file, size);
        else if (m_format == "xbm")
            described = XbmDescribed(file, size, cost);
        if (file.Failed())
            return CodecError::UnknownImage;
    }
    // Undescribed pixels cost the decode's time whatever their depth: they
    // are counted at 32 bits.
    const int64_t undescribed = std::max(cost.imageBytes, pixels * 4) + cost.workBytes;
    return described || undescribed <= allowance ? CodecError::Ok : CodecError::NoMemory;
}
