#pragma once
// Files of formats that Qt's plugins read and the program does not (TIFF,
// WebP, SVG, ICO, ICNS, MNG, TGA, WBMP, and GIF or "bi" under another name),
// small genuine ones and hostile ones, and hostile files of the program's
// own formats that only a reader of Qt's would have paid for. All are made
// here, small: nothing large is kept in the repository.

#include <QByteArray>
#include <vector>

namespace codectest {

struct ForeignFile {
    const char* name;
    QByteArray bytes;
    bool qtReads;   // Qt's own detection reads it (proof that it is what its name says)
};

// One small genuine file of each foreign format, under its own name, and GIF
// and "bi" files under the names of formats read through Qt.
std::vector<ForeignFile> GenuineForeignFiles();

// An ICO or ICNS file of one PNG.
QByteArray IcoHolding(const QByteArray& png);
QByteArray IcnsHolding(const QByteArray& png);
// An MNG of the header's sides and the chunks that follow it.
QByteArray Mng(uint32_t width, uint32_t height, const QByteArray& chunks);
// A lossless WebP whose every Huffman code has one symbol: no bit a pixel.
QByteArray WebpOfOneSymbolCodes(int width, int height);
// An SVG drawing of width x height, and the gzip member of any bytes.
QByteArray Svg(int width, int height);
QByteArray Gzip(const QByteArray& bytes);
// A one-sample 8-bit TIFF of width x height: with stripBytes 0 one strip of
// no data, padded to the size; else strips of 16 rows, all at one deflate
// stream of stripBytes zeros.
QByteArray Tiff(int width, int height, int stripBytes, int size);

// A PNG whose data do not inflate (a header that zlib refuses).
QByteArray PngOfJunkData(int width, int height, int depth, int dataBytes);
// A 1 x 1 PNG with count zTXt chunks, each inflating to bytes.
QByteArray PngOfCompressedTexts(int count, int bytes);

} // namespace codectest
