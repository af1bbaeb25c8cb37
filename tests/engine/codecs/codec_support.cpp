/*
 * Provides shared helpers for the codec tests. The GIF and bi codecs run against in-memory
 * QBuffers through CArchive, so no files are needed. FRAMEINFO records and four-byte palettes can
 * be built and read back pixel by pixel. giflib decodes and encodes GIFs alongside the engine's
 * own codec. GifBuilder, MakeBmp and the PNG chunk helpers write byte streams by hand, with GIF
 * image data coded as uncompressed LZW by SimpleCodes and PackCodes. The remaining helpers patch
 * bi byte streams in place and build sample ImageBoard documents.
 */
#include "codec_support.h"
#include "giflib_memory.h"

#include "engine/codecs/archive.h"
#include "engine/codecs/gif.h"
#include "engine/imageboard.h"

#include <QBuffer>
#include <array>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <gif_lib.h>

namespace codectest {

namespace {
// Points at the caller's list only while CaptureWarnings runs. While it is null, KeepWarning drops
// every message.
QStringList* g_warnings = nullptr;

void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (g_warnings && type == QtWarningMsg)
        g_warnings->append(text);
}
} // namespace

// Installs KeepWarning for the duration of work and then puts back whatever handler was installed
// before. Only QtWarningMsg texts are returned, in the order they were logged.
QStringList CaptureWarnings(const std::function<void()>& work)
{
    QStringList warnings;
    g_warnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(KeepWarning);
    work();
    qInstallMessageHandler(previous);
    g_warnings = nullptr;
    return warnings;
}

int ReadGifBytes(const QByteArray& bytes, IMAGEFILEINFO& info, int flags, BORDERINFO* border)
{
    // QBuffer needs a non-const QByteArray, so the input is copied even though the buffer is only
    // read.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(&buffer);
    // ReadGif takes border before flags, the reverse of this helper's parameter order.
    return ReadGif(archive, info, border, flags);
}

QByteArray WriteGifBytes(const IMAGEFILEINFO& info, int* result, const BORDERINFO* border)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        CArchive archive(&buffer);
        const int r = WriteGif(archive, info, border);
        archive.Close();
        if (result)
            *result = r;
    }
    return bytes;
}

QByteArray WriteBiBytes(ImageBoard& board)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive archive(&buffer);
    board.WriteBiFile(archive);
    archive.Close();
    return bytes;
}

int ReadBiBytes(const QByteArray& bytes, ImageBoard& board)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(&buffer);
    return board.ReadBiFile(archive);
}

// Reads the frame row-major through GetFramePixel and keeps the low 8 bits of each value, so
// packed depths come out as one index per byte.
std::vector<uint8_t> FrameIndexes(const FRAMEINFO& frame)
{
    std::vector<uint8_t> out;
    out.reserve(size_t(frame.Width()) * size_t(frame.Height()));
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x)
            out.push_back(uint8_t(GetFramePixel(frame, x, y)));
    return out;
}

// indexes must hold at least width·height entries, row-major. The pixel buffer is zeroed at
// stride·height bytes before the indexes are packed in, so row padding stays zero.
FRAMEINFO MakeFrame(int width, int height, int bitCount, int colorBits, const std::vector<uint8_t>& indexes)
{
    FRAMEINFO frame;
    frame.header.width = width;
    frame.header.height = height;
    frame.header.bitCount = uint16_t(bitCount);
    frame.colorBits = colorBits;
    frame.resolution = 72;
    frame.stride = int(FrameStride(width, bitCount));
    frame.byteCount = int64_t(frame.stride) * height;
    frame.pixels.assign(size_t(frame.byteCount), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetFramePixel(frame, x, y, indexes[size_t(y) * size_t(width) + size_t(x)]);
    return frame;
}

// Writes four bytes per colour in the order blue, green, red, 0. For example, qRgb(1, 2, 3)
// becomes {3, 2, 1, 0}.
std::vector<uint8_t> MakePalette(const std::vector<QRgb>& colors)
{
    std::vector<uint8_t> out;
    for (QRgb c : colors) {
        out.push_back(uint8_t(qBlue(c)));
        out.push_back(uint8_t(qGreen(c)));
        out.push_back(uint8_t(qRed(c)));
        out.push_back(0);
    }
    return out;
}

// The inverse of MakePalette. It stops at count or at the last whole four-byte entry, whichever
// comes first.
std::vector<QRgb> PaletteColors(const std::vector<uint8_t>& palette, int count)
{
    std::vector<QRgb> out;
    for (int i = 0; i < count && size_t(4 * i + 3) < palette.size(); ++i)
        out.push_back(qRgb(palette[size_t(4 * i + 2)], palette[size_t(4 * i + 1)], palette[size_t(4 * i)]));
    return out;
}

namespace {

// A null map, as for a frame without a local table, gives an empty list.
std::vector<QRgb> MapColors(const ColorMapObject* map)
{
    std::vector<QRgb> out;
    if (map)
        for (int i = 0; i < map->ColorCount; ++i)
            out.push_back(qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue));
    return out;
}

// giflib needs a power-of-two map of at least 2 entries. Five colours become an 8-entry map with
// the last three black. An empty list gives null, so no table is written.
ColorMapObject* MakeMap(const std::vector<QRgb>& colors)
{
    if (colors.empty())
        return nullptr;
    int size = 2;
    while (size < int(colors.size()))
        size *= 2;
    std::vector<GifColorType> entries(size_t(size), GifColorType{0, 0, 0});
    for (size_t i = 0; i < colors.size(); ++i)
        entries[i] = GifColorType{uint8_t(qRed(colors[i])), uint8_t(qGreen(colors[i])), uint8_t(qBlue(colors[i]))};
    return GifMakeMapObject(size, entries.data());
}

// Lists rows in GIF interlace order: every 8th row from 0, every 8th from 4, every 4th from 2,
// then every 2nd from 1. Height 5 gives 0, 4, 2, 1, 3.
std::vector<int> PassOrder(int height)
{
    std::vector<int> rows;
    static constexpr int start[4] = {0, 4, 2, 1};
    static constexpr int step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < height; y += step[pass])
            rows.push_back(y);
    return rows;
}

} // namespace

bool DecodeWithGiflib(const QByteArray& bytes, GifFile& out)
{
    // out is reset first, so on any failure the caller sees an empty GifFile.
    out = GifFile();
    giflibmem::Input input{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&input, giflibmem::Read, &error);
    if (!gif)
        return false;
    const bool ok = DGifSlurp(gif) == GIF_OK;
    if (ok) {
        out.width = gif->SWidth;
        out.height = gif->SHeight;
        out.palette = MapColors(gif->SColorMap);
        // giflib keeps the blocks before an image with that image.
        auto findLoop = [&](const ExtensionBlock* blocks, int count) {
            // The loop count is the little-endian word in bytes 1 and 2 of the block after a
            // NETSCAPE2.0 application block. A later match overwrites an earlier one.
            for (int i = 0; i + 1 < count; ++i) {
                if (blocks[i].Function == APPLICATION_EXT_FUNC_CODE && blocks[i].ByteCount == 11
                    && std::memcmp(blocks[i].Bytes, "NETSCAPE2.0", 11) == 0 && blocks[i + 1].ByteCount >= 3)
                    out.loopCount = blocks[i + 1].Bytes[1] | blocks[i + 1].Bytes[2] << 8;
            }
        };
        findLoop(gif->ExtensionBlocks, gif->ExtensionBlockCount);
        for (int i = 0; i < gif->ImageCount; ++i)
            findLoop(gif->SavedImages[i].ExtensionBlocks, gif->SavedImages[i].ExtensionBlockCount);
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& image = gif->SavedImages[i];
            GifFrame frame;
            frame.left = image.ImageDesc.Left;
            frame.top = image.ImageDesc.Top;
            frame.width = image.ImageDesc.Width;
            frame.height = image.ImageDesc.Height;
            frame.interlaced = image.ImageDesc.Interlace;
            frame.palette = MapColors(image.ImageDesc.ColorMap);
            GraphicsControlBlock control;
            // Frames without a graphic control block keep GifFrame's default delay, transparency
            // and disposal.
            if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
                frame.delay = control.DelayTime;
                frame.transparent = control.TransparentColor;
                frame.disposal = control.DisposalMode;
            }
            // Copies exactly width·height indexes from the slurped raster.
            frame.indexes.assign(image.RasterBits, image.RasterBits + size_t(frame.width) * size_t(frame.height));
            out.frames.push_back(std::move(frame));
        }
    }
    // Closes the file whether or not the slurp succeeded.
    DGifCloseFile(gif, &error);
    return ok;
}

QByteArray EncodeWithGiflib(const GifFile& gif)
{
    QByteArray bytes;
    int error = 0;
    // giflibmem::Write appends giflib's output to bytes. If the open fails, an empty array is
    // returned.
    GifFileType* file = EGifOpen(&bytes, giflibmem::Write, &error);
    if (!file)
        return {};
    // Marks the output as GIF89, which the extensions below belong to.
    EGifSetGifVersion(file, true);
    ColorMapObject* global = MakeMap(gif.palette);
    // The colour resolution follows the global map's bits, or 8 when there is no global map. The
    // background index is 0.
    EGifPutScreenDesc(file, gif.width, gif.height, global ? global->BitsPerPixel : 8, 0, global);
    // A negative loopCount writes no loop block. Otherwise the 3-byte sub-block holds 1 followed
    // by the count, low byte first.
    if (gif.loopCount >= 0) {
        const uint8_t loop[3] = {1, uint8_t(gif.loopCount), uint8_t(gif.loopCount >> 8)};
        EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE);
        EGifPutExtensionBlock(file, 11, "NETSCAPE2.0");
        EGifPutExtensionBlock(file, 3, loop);
        EGifPutExtensionTrailer(file);
    }
    for (const GifFrame& frame : gif.frames) {
        // The user-input flag is always false.
        GraphicsControlBlock control{frame.disposal, false, frame.delay, frame.transparent};
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, int(length), extension);
        ColorMapObject* local = MakeMap(frame.palette);
        EGifPutImageDesc(file, frame.left, frame.top, frame.width, frame.height, frame.interlaced, local);
        std::vector<int> rows(size_t(frame.height));
        for (int y = 0; y < frame.height; ++y)
            rows[size_t(y)] = y;
        // EGifPutLine takes lines in file order, so an interlaced frame is fed in pass order. The
        // decoder then restores the natural order.
        if (frame.interlaced)
            rows = PassOrder(frame.height);
        for (int y : rows) {
            std::vector<GifPixelType> line(frame.indexes.begin() + ptrdiff_t(y) * frame.width,
                                           frame.indexes.begin() + ptrdiff_t(y + 1) * frame.width);
            EGifPutLine(file, line.data(), frame.width);
        }
        GifFreeMapObject(local);
        // giflib drops its copy of a local map unfreed when the next image
        // has none; release it here.
        GifFreeMapObject(file->Image.ColorMap);
        file->Image.ColorMap = nullptr;
    }
    GifFreeMapObject(global);
    EGifCloseFile(file, &error);
    return bytes;
}

// Uses the frame's local palette when it has one, and the global palette otherwise. An index past
// the palette gives 0, which, unlike qRgb(0, 0, 0), has zero alpha.
QRgb FrameColor(const GifFile& gif, const GifFrame& frame, int x, int y)
{
    const std::vector<QRgb>& palette = frame.palette.empty() ? gif.palette : frame.palette;
    const uint8_t index = frame.indexes[size_t(y) * size_t(frame.width) + size_t(x)];
    return index < palette.size() ? palette[index] : 0;
}

// Packs codes least-significant bit first into bytes and flushes a final partial byte. The bytes
// are then split into sub-blocks of at most 255 bytes, each preceded by its length, and ended by a
// zero-length block. For example, codes 4 and 1 of width 3 give accumulator 4 | 1<<3 = 0x0C in 6
// bits, so the result is 01 0C 00.
QByteArray PackCodes(const std::vector<Code>& codes)
{
    QByteArray packed;
    uint32_t accumulator = 0;
    int bits = 0;
    for (const Code& code : codes) {
        accumulator |= uint32_t(code.value) << bits;
        bits += code.width;
        while (bits >= 8) {
            packed += char(accumulator & 0xFF);
            accumulator >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0)
        packed += char(accumulator & 0xFF);
    QByteArray blocks;
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const qsizetype n = std::min<qsizetype>(255, packed.size() - at);
        blocks += char(n);
        blocks += packed.mid(at, n);
    }
    blocks += char(0);
    return blocks;
}

// Emits LZW that never uses the string table. Every index is a literal of width minCodeSize+1. A
// clear code starts each run of clear−2 literals, resetting the decoder's table before it grows
// enough to widen codes, and the end code clear+1 closes the stream. For minCodeSize 2 and indexes
// {1, 1, 1}, the codes are 4, 1, 1, 4, 1, 5, each 3 bits.
std::vector<Code> SimpleCodes(const std::vector<uint8_t>& indexes, int minCodeSize)
{
    const int clear = 1 << minCodeSize;
    const int width = minCodeSize + 1;
    const int run = std::max(1, clear - 2);
    std::vector<Code> codes;
    for (size_t i = 0; i < indexes.size(); ++i) {
        if (i % size_t(run) == 0)
            codes.push_back({clear, width});
        codes.push_back({indexes[i], width});
    }
    codes.push_back({clear + 1, width});
    return codes;
}


// Appends v as four little-endian bytes.
static void Put32(QByteArray& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b += char(v >> (8 * i));
}

QByteArray MakeBmp(const BmpLayout& s)
{
    // The data offset covers the 14-byte file header, the info header, four bytes per palette
    // entry and an optional gap. A negative shift makes the offset point before the data without
    // removing any bytes.
    const int dataOffset = 14 + s.headerSize + 4 * s.paletteEntries + s.dataOffsetShift;
    QByteArray b("BM");
    Put32(b, uint32_t(dataOffset + s.data.size()));
    Put32(b, 0);
    Put32(b, uint32_t(dataOffset));
    QByteArray h;
    Put32(h, uint32_t(s.headerSize));
    Put32(h, uint32_t(s.width));
    Put32(h, uint32_t(s.height));
    h += char(1);
    h += char(0);
    h += char(s.bits);
    h += char(0);
    Put32(h, uint32_t(s.compression));
    // A negative imageSize means the real data length is written.
    Put32(h, uint32_t(s.imageSize >= 0 ? s.imageSize : s.data.size()));
    Put32(h, uint32_t(s.pelsPerMeter));
    Put32(h, uint32_t(s.pelsPerMeter));
    Put32(h, uint32_t(s.paletteEntries));
    Put32(h, 0);
    // The header is cut or zero-padded to headerSize, so a small size drops the trailing fields.
    h.resize(s.headerSize, 0);
    b += h;
    for (int i = 0; i < s.paletteEntries; ++i) {
        // Palette entries follow the fixed pattern i, 2i, 3i, 0x55, so each index has a
        // recognisable colour.
        b += char(i);
        b += char(2 * i);
        b += char(3 * i);
        b += char(0x55);
    }
    b += QByteArray(std::max(0, s.dataOffsetShift), 0);
    b += s.data;
    return b;
}

// Writes a 24-bit header with the given dimensions, always followed by the same 64 zero bytes of
// data, whatever those dimensions require.
QByteArray BmpClaiming(int width, int height)
{
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bits = 24;
    layout.data = QByteArray(64, '\0');
    return MakeBmp(layout);
}

uint32_t Crc32(const QByteArray& bytes)
{
    // The 256-entry table is built once, on the first call.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> out{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t crc = n;
            for (int k = 0; k < 8; ++k)
                crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
            out[n] = crc;
        }
        return out;
    }();
    // Table-driven CRC-32 with an all-ones start and a final inversion, as PNG chunks require.
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes)
        crc = table[(crc ^ uint8_t(c)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// PNG stores integers most significant byte first.
QByteArray BigEndian32(uint32_t value)
{
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += char(value >> shift);
    return bytes;
}

QByteArray Deflated(const QByteArray& bytes, int level)
{
    // qCompress puts the length before the zlib stream.
    return qCompress(bytes, level).mid(4);
}

// A non-negative length overrides the written length field, so a chunk can claim a size its data
// does not have. The CRC always covers the type and the real data.
void PutChunk(QByteArray& png, const char* type, const QByteArray& data, int64_t length)
{
    const QByteArray body = QByteArray(type, 4) + data;
    png += BigEndian32(uint32_t(length >= 0 ? length : data.size()));
    png += body;
    png += BigEndian32(Crc32(body));
}

// Writes a PNG at 8 bits per sample with compression, filter and interlace all 0. rows must
// already include each scanline's filter-type byte, since they are deflated as given.
QByteArray MakePngHeader(uint32_t width, uint32_t height, int colorType, const QByteArray& rows)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header = BigEndian32(width) + BigEndian32(height);
    header += char(8);
    header += char(colorType);
    header += QByteArray(3, '\0');
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", Deflated(rows, -1));
    PutChunk(png, "IEND", QByteArray());
    return png;
}

static void FillPattern(ImageBoard& board, int seed)
{
    // The mask keeps values within the plane's depth: 0x0F at 4 bits, 0xFF at 8, and the full word
    // at 24 or 32.
    const uint32_t mask = board.BitsPerPixel() >= 24 ? 0xFFFFFFFFu : (1u << board.BitsPerPixel()) - 1;
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x)
            board.SetPixel(x, y, uint32_t(x * 73 + y * 151 + seed * 31) * 2654435761u & mask);
}

// A 1x1 screen with a two-colour global table, and one 1x1 image of index 0 at each offset, which
// may fall outside the screen. With transparent set, each image is preceded by a control whose
// flags 0x01 make index 0 transparent.
QByteArray GifOfPixelsAt(const std::vector<QPoint>& offsets, bool transparent)
{
    GifBuilder gif;
    gif.Header(1, 1, 1);
    for (const QPoint& at : offsets) {
        if (transparent)
            gif.Control(0x01, 0, 0);
        gif.Image(at.x(), at.y(), 1, 1, {0});
    }
    return gif.Trailer().Data();
}

// Reads a little-endian 32-bit word. The caller must keep at through at + 3 inside bytes.
uint32_t U32At(const QByteArray& bytes, qsizetype at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | uint8_t(bytes[at + i]);
    return value;
}

// Overwrites four bytes in place, little-endian. The array is not grown.
void PutU32(QByteArray& bytes, qsizetype at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

// Plane records begin at byte 96. Each record's second word is its length, which gives the start
// of the next record. The walk stops once fewer than 8 bytes remain.
std::vector<qsizetype> BiPlaneRecords(const QByteArray& bytes)
{
    std::vector<qsizetype> starts;
    for (qsizetype at = 96; at + 8 <= bytes.size(); at += U32At(bytes, at + 4))
        starts.push_back(at);
    return starts;
}

// Builds one 1x1 24-bit frame per offset, writes the document, then patches each record's offset
// fields. records[f] is taken to be frame f's record. An empty list still writes one frame and
// patches nothing.
QByteArray BiOfPixelsAt(const std::vector<QPoint>& offsets)
{
    ImageBoard board;
    EXPECT_EQ(board.Create(1, 1, 24), 1);
    for (size_t f = 1; f < offsets.size(); ++f)
        EXPECT_EQ(board.InsertFrame(false, -1, 1, true), 1);
    QByteArray bytes = WriteBiBytes(board);
    // Each record: a word, its size, then the plane's fields, the offsets 40 bytes in.
    const std::vector<qsizetype> records = BiPlaneRecords(bytes);
    for (size_t f = 0; f < offsets.size(); ++f) {
        PutU32(bytes, records[f] + 8 + 40, uint32_t(offsets[f].x()));
        PutU32(bytes, records[f] + 8 + 44, uint32_t(offsets[f].y()));
    }
    return bytes;
}

void MakeTiny(ImageBoard& board)
{
    // A 1x1, 1-bit document whose single pixel uses the second palette colour.
    EXPECT_EQ(board.Create(1, 1, 1, 0xFFFFFF), 1);
    const PaletteEntry palette[2] = {{0x10, 0x20, 0x30, 0}, {0xA0, 0xB0, 0xC0, 0}};
    board.SetPalette(2, palette);
    board.SetPixel(0, 0, 1);
    board.SetName(-1, "tiny");
    board.SetName(0, "plane");
}

void MakeDocument(ImageBoard& board)
{
    // Covers every depth: 1, 4, 8, 24 and 32 bits, with heights 3 to 7. Width 9 at 1 bit and 7 at
    // 4 bits end their rows mid-byte.
    const int depths[5] = {1, 4, 8, 24, 32};
    const int widths[5] = {9, 7, 15, 4, 33};
    for (int f = 0; f < 5; ++f) {
        if (f > 0) {
            // InsertFrame makes the new frame current, so the Create and setters that follow act
            // on frame f.
            EXPECT_EQ(board.InsertFrame(false, f, 1, true), 1);
        }
        EXPECT_EQ(board.Create(widths[f], 3 + f, depths[f], 0x102030), 1);
        if (depths[f] <= 8) {
            std::vector<PaletteEntry> palette;
            // 1-bit and 4-bit frames get full palettes of 2 and 16 entries. The 8-bit frame gets
            // only 77 of its 256.
            for (int i = 0; i < (depths[f] == 8 ? 77 : 1 << depths[f]); ++i)
                palette.push_back({uint8_t(i * 3), uint8_t(i * 5), uint8_t(255 - i), 0});
            board.SetPalette(int(palette.size()), palette.data());
        }
        FillPattern(board, f);
        CGeoPoint offset(f * 2, 10 - f);
        board.SetFrameOffset(offset);
        board.SetFrameDelay(100 + f * 10);
        // The transparent value differs per frame: it is the frame number.
        board.SetTransparentIndex(uint32_t(f));
        board.SetName(board.PlaneIndex(f, 0), QString("frame %1").arg(f));
    }
    EXPECT_EQ(board.AddChannel(2, 1, true), 1);
    // AddChannel makes the new channel on frame 2 current, so this fills the alpha values.
    FillPattern(board, 9);
    board.SetName(board.PlaneIndex(2, 1), "alpha");
    // Returns to frame 0's image channel before the document-wide settings are made.
    board.GotoFrame(0, 0);
    board.SetLoopWord(ImageBoard::kLoopFlag | 3);
    board.SetDocumentWord(0xCAFE);
    board.SetName(-1, "a round trip of every depth");
}

// The logical screen size is written as little-endian 16-bit values. A positive globalBits sets
// the table flag with size field bits−1 (2 bits gives 0x81), followed by 1<<bits entries of i·7,
// i·3, 255−i. A value of 0 writes no table. Background and aspect are 0.
GifBuilder& GifBuilder::Header(int width, int height, int globalBits, const char* version)
{
    m_bytes = QByteArray(version, 6);
    m_bytes += char(width & 0xFF);
    m_bytes += char(width >> 8);
    m_bytes += char(height & 0xFF);
    m_bytes += char(height >> 8);
    m_bytes += char(globalBits > 0 ? 0x80 | (globalBits - 1) : 0);
    m_bytes += char(0);
    m_bytes += char(0);
    for (int i = 0; i < (globalBits > 0 ? 1 << globalBits : 0); ++i) {
        m_bytes += char(i * 7);
        m_bytes += char(i * 3);
        m_bytes += char(255 - i);
    }
    return *this;
}

// A graphic control extension: the flags byte, the delay in hundredths (low byte first), the
// transparent index, then a block terminator.
GifBuilder& GifBuilder::Control(int flags, int delay, int transparent)
{
    m_bytes += QByteArray("\x21\xF9\x04", 3);
    m_bytes += char(flags);
    m_bytes += char(delay & 0xFF);
    m_bytes += char(delay >> 8);
    m_bytes += char(transparent);
    m_bytes += char(0);
    return *this;
}

// Writes the descriptor fields little-endian. When packed has the local-table flag, 2^((packed &
// 7) + 1) grey entries (i, i, i) follow. data is appended after the code size exactly as given, so
// it must already be split into sub-blocks.
GifBuilder& GifBuilder::RawImage(int width, int height, int packed, int minCodeSize, const QByteArray& data,
                                 int left, int top)
{
    m_bytes += char(0x2C);
    m_bytes += char(left & 0xFF);
    m_bytes += char(left >> 8);
    m_bytes += char(top & 0xFF);
    m_bytes += char(top >> 8);
    m_bytes += char(width & 0xFF);
    m_bytes += char(width >> 8);
    m_bytes += char(height & 0xFF);
    m_bytes += char(height >> 8);
    m_bytes += char(packed);
    if (packed & 0x80) {
        for (int i = 0; i < 1 << ((packed & 7) + 1); ++i)
            m_bytes += QByteArray(3, char(i));
    }
    m_bytes += char(minCodeSize);
    m_bytes += data;
    return *this;
}

GifBuilder& GifBuilder::Image(int left, int top, int width, int height, const std::vector<uint8_t>& indexes,
                              int minCodeSize, int localBits, bool interlaced)
{
    std::vector<uint8_t> ordered = indexes;
    // An interlaced image stores its rows in pass order, so the indexes are reordered before
    // coding. The decoder restores row order from the 0x40 flag.
    if (interlaced) {
        ordered.clear();
        for (int y : PassOrder(height))
            ordered.insert(ordered.end(), indexes.begin() + ptrdiff_t(y) * width,
                           indexes.begin() + ptrdiff_t(y + 1) * width);
    }
    // The local-table flag and size field come from localBits. Interlacing adds 0x40.
    const int packed = (localBits > 0 ? 0x80 | (localBits - 1) : 0) | (interlaced ? 0x40 : 0);
    return RawImage(width, height, packed, minCodeSize, PackCodes(SimpleCodes(ordered, minCodeSize)), left, top);
}

} // namespace codectest
