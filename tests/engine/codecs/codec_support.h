#pragma once
// Shared helpers of the codec tests: in-memory reading and writing through
// CArchive, a plain reference GIF builder for hand-made files, and giflib as
// the independent decoder and encoder.

#include "engine/codecs/imagefileinfo.h"

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

struct BORDERINFO;
class ImageBoard;

namespace codectest {

// Warnings sent to the toolkit's warning output while work runs.
QStringList CaptureWarnings(const std::function<void()>& work);

int ReadGifBytes(const QByteArray& bytes, IMAGEFILEINFO& info, int flags = 0, BORDERINFO* border = nullptr);
QByteArray WriteGifBytes(const IMAGEFILEINFO& info, int* result = nullptr, const BORDERINFO* border = nullptr);
QByteArray WriteBiBytes(ImageBoard& board);
int ReadBiBytes(const QByteArray& bytes, ImageBoard& board);

// Indexes of a frame, top row first.
std::vector<uint8_t> FrameIndexes(const FRAMEINFO& frame);
// A frame of the given indexes (top row first).
FRAMEINFO MakeFrame(int width, int height, int bitCount, int colorBits, const std::vector<uint8_t>& indexes);
// Record palette bytes (blue, green, red, 0) of colours.
std::vector<uint8_t> MakePalette(const std::vector<QRgb>& colors);
// Palette entries of a record as opaque colours.
std::vector<QRgb> PaletteColors(const std::vector<uint8_t>& palette, int count);

// A GIF as an independent library sees it.
struct GifFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int delay = 0;              // hundredths
    int transparent = -1;       // -1: none
    int disposal = 0;
    bool interlaced = false;
    std::vector<QRgb> palette;  // local palette; empty: the global one
    std::vector<uint8_t> indexes;   // top row first
};

struct GifFile {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;  // global palette
    int loopCount = -1;         // -1: no looping block
    std::vector<GifFrame> frames;
};

// giflib's DGifSlurp; false when giflib refuses the file.
bool DecodeWithGiflib(const QByteArray& bytes, GifFile& out);
// giflib's EGif calls; interlaced frames are handed over in pass order.
QByteArray EncodeWithGiflib(const GifFile& gif);

// Colour of every pixel of a decoded frame, by its palette.
QRgb FrameColor(const GifFile& gif, const GifFrame& frame, int x, int y);

// Raw LZW codes of a given width, packed and cut into sub-blocks.
struct Code {
    int value;
    int width;
};
QByteArray PackCodes(const std::vector<Code>& codes);
// Codes of the indexes that never let the table grow: a clear code before
// every run. Ends with the end code.
std::vector<Code> SimpleCodes(const std::vector<uint8_t>& indexes, int minCodeSize);

// BMP files: file header, an info header of headerSize bytes, a palette of
// paletteEntries entries and the data.
struct BmpLayout {
    int headerSize = 40;
    int width = 4;
    int height = 2;
    int bits = 8;
    int compression = 0;
    int pelsPerMeter = 2835;
    int paletteEntries = 0;
    QByteArray data;
    int dataOffsetShift = 0;
    int imageSize = -1;     // -1: the data's size
};
QByteArray MakeBmp(const BmpLayout& layout);
// A 24-bit BMP whose header claims width x height over 64 bytes of data.
QByteArray BmpClaiming(int width, int height);

// A PNG of 8-bit samples (colour type 0 grey, 2 RGB, 6 RGBA) whose image data
// holds the given filtered rows, whatever the header's size says.
QByteArray MakePngHeader(uint32_t width, uint32_t height, int colorType, const QByteArray& rows);
// The CRC-32 of PNG chunks and gzip members.
uint32_t Crc32(const QByteArray& bytes);
// The value in four bytes, the most significant first, as PNG and ICC write it.
QByteArray BigEndian32(uint32_t value);
// A zlib stream of the bytes, as PNG chunks hold them (level -1: zlib's default).
QByteArray Deflated(const QByteArray& bytes, int level = 9);
// Appends a PNG chunk: its length (the data's, or length when not negative),
// type, data and CRC.
void PutChunk(QByteArray& png, const char* type, const QByteArray& data, int64_t length = -1);

// Little-endian words in a file's bytes, as the "bi" format keeps them.
uint32_t U32At(const QByteArray& bytes, qsizetype at);
void PutU32(QByteArray& bytes, qsizetype at, uint32_t value);
// Where each plane record of a "bi" file starts: after the 96-byte header,
// each record as long as its second word says.
std::vector<qsizetype> BiPlaneRecords(const QByteArray& bytes);

// A GIF of one-pixel frames at the offsets (0..65535 each) on a one-pixel
// screen; with transparent set, each frame shows its transparent index.
QByteArray GifOfPixelsAt(const std::vector<QPoint>& offsets, bool transparent = false);
// A "bi" document of one-pixel 24-bit frames whose records place them at the
// offsets, however far apart.
QByteArray BiOfPixelsAt(const std::vector<QPoint>& offsets);

// The tiny document of the golden "bi" file: one 1-bit frame of 1 x 1.
void MakeTiny(ImageBoard& board);
// Five frames of every depth, one with an alpha channel, with offsets,
// delays, names and loop and document words.
void MakeDocument(ImageBoard& board);

// Builder of hand-made GIF files.
class GifBuilder {
public:
    GifBuilder& Header(int width, int height, int globalBits, const char* version = "GIF89a");
    GifBuilder& Control(int flags, int delay, int transparent);
    GifBuilder& Image(int left, int top, int width, int height, const std::vector<uint8_t>& indexes,
                      int minCodeSize = 2, int localBits = 0, bool interlaced = false);
    // An image with the given code stream.
    GifBuilder& RawImage(int width, int height, int packed, int minCodeSize, const QByteArray& data,
                         int left = 0, int top = 0);
    GifBuilder& Bytes(const QByteArray& bytes) { m_bytes += bytes; return *this; }
    GifBuilder& Trailer() { m_bytes += char(0x3B); return *this; }
    QByteArray Data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace codectest
