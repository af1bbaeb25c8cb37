#pragma once
// Hand-made files for Qt's readers: PNG built chunk by chunk, JPEG files
// made by Qt's writer and then altered (sides, scans, cuts), and the headers
// of BMP, PNM, XPM and XBM files that claim large pictures.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ImageBoard;

namespace codectest {

class PngBuilder {
public:
    // The signature and the header chunk.
    PngBuilder& Header(uint32_t width, uint32_t height, int depth, int colorType, int interlace = 0);
    PngBuilder& Chunk(const char* type, const QByteArray& data);
    // A chunk whose length field claims more than the data that follows it.
    PngBuilder& Claiming(const char* type, uint32_t length, const QByteArray& data);
    // One image data chunk of the rows (filter byte first) deflated at level.
    PngBuilder& Rows(const QByteArray& rows, int level = 9);
    PngBuilder& End() { return Chunk("IEND", QByteArray()); }
    PngBuilder& Bytes(const QByteArray& bytes) { m_bytes += bytes; return *this; }
    QByteArray Data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Metadata as writers put it in PNG files. The data of a zTXt chunk: the
// keyword, the method, the text deflated.
QByteArray CompressedText(const QByteArray& keyword, const QByteArray& text);
// An Exif profile of the given bytes (random after its start) as ImageMagick
// keeps one in the text "Raw profile type exif": a line with its name, one
// with its length, then its bytes in hexadecimal, 72 digits a line.
QByteArray ExifProfileText(int bytes, uint32_t seed);
// Qt's sRGB profile with a private tag of the given bytes (random) besides,
// as the tables of a camera's or a scanner's profile make it larger.
QByteArray IccProfile(int tagBytes, uint32_t seed);
// The data of an iCCP chunk holding the profile.
QByteArray ProfileChunk(const QByteArray& profile);
// A 64 x 64 colour PNG with the chunks (type, data) before its image data.
QByteArray PngWithChunks(const std::vector<std::pair<const char*, QByteArray>>& chunks);

// Qt's writer of the format, at its defaults.
QByteArray Encoded(const QImage& image, const char* format);
// Qt's JPEG writer at quality 90.
QByteArray EncodeJpeg(const QImage& image, bool progressive);
// A picture with detail in every block: what a photograph gives the encoder.
QImage NoisePicture(int width, int height, uint32_t seed);
// The frame header's sides replaced.
QByteArray WithJpegSides(QByteArray jpeg, int width, int height);
// The frame marked arithmetic-coded (its data are left as they are).
QByteArray WithArithmeticFrame(QByteArray jpeg);
// Scans of the first component's AC coefficients without any data, put
// before the end marker: each makes the decoder pass over every block.
QByteArray WithEmptyScans(const QByteArray& jpeg, int scans);

// A 24-bit BMP of width x height (negative: top-down) whose data are the
// given bytes.
QByteArray Bmp24(int width, int height, const QByteArray& data);
// An 8-bit run-length BMP with a 256-entry palette and the given runs.
QByteArray BmpRle8(int width, int height, const QByteArray& runs);

// A binary PNM header ("P4", "P5", "P6") or an ASCII one, then the bytes.
QByteArray Pnm(const char* magic, int width, int height, const QByteArray& data);
// An XPM of two colours, one character a pixel, then the text.
QByteArray Xpm(int width, int height, const QByteArray& text);
// An XBM header, then the text.
QByteArray Xbm(int width, int height, const QByteArray& text);

// The board the plain open makes: QImage::load, then CreateFromQImage.
void PlainOpen(const QString& path, ImageBoard& board);
// The board made of a picture Qt's reader gave, as the plain open makes it.
void PlainOpen(const QImage& picture, ImageBoard& board);
// The same size, depth, pixels and everything else a "bi" file keeps.
void ExpectSameDocument(ImageBoard& a, ImageBoard& b, const std::string& what);

} // namespace codectest
