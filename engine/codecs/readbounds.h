#pragma once
// What a file read through Qt's readers may cost, decided before anything is
// decoded: a walk of its structure (PNG chunks, JPEG segments and scans),
// then, for each format, the most pixels its data can describe at that
// format's densest encoding, with a small allowance where a file may leave
// pixels undescribed. Only headers and lengths are read, and a PNG's
// compressed texts inflated into a small buffer, once through the file;
// nothing large is allocated.

#include <QByteArray>
#include <QSize>
#include <cstdint>
#include <memory>

class QIODevice;

// The memory a decode of the whole picture holds.
struct ReadCost {
    int64_t imageBytes = 0;   // the image Qt's reader makes
    // The reader's own besides: a progressive JPEG's coefficients, a PNG's
    // inflated texts.
    int64_t workBytes = 0;
    int decodedBits = 32;     // the bits a pixel of that image (1, 8, 16, 32 or 64)
    // Rows of three 8-bit samples, red, green and blue, in order (not
    // interlaced), and no transparent colour: a PNG whose pixels a 24-bit
    // plane holds as they are.
    bool rgbRows = false;
    int64_t Total() const { return imageBytes + workBytes; }
};

// A picture its data do not describe (a file cut short, run-length data
// that ends at once) may still be decoded up to this: the open holds the
// decode and the window's rendering of it side by side, so such a file costs
// at most 64 MB.
constexpr int64_t kUndescribedAllowance = int64_t(32) << 20;

// An arithmetic-coded JPEG has this instead, its data bounding nothing (see
// readbounds.cpp): a 12-megapixel picture fits even when it is decoded
// through the coefficients of every block at full resolution (48 MB and
// 72 MB). Such a file, whatever its data, may cost twice this.
constexpr int64_t kArithmeticJpegAllowance = int64_t(128) << 20;

// More scans than this in a JPEG file are refused.
constexpr int kMostJpegScans = 256;

// The checks of one file, in the order Qt's readers need them: the walk
// before the reader looks past the first header (libpng reads the chunks
// before the image data while it tells the size), the pixels once the size
// is known.
class ReadBounds {
public:
    // format is the one recognised from the contents (RecognizeQtFormat).
    // The device is not owned; its position is kept.
    ReadBounds(QIODevice* device, const QByteArray& format);
    ~ReadBounds();
    ReadBounds(const ReadBounds&) = delete;
    ReadBounds& operator=(const ReadBounds&) = delete;

    // 0, or 18 when the structure is damaged: a PNG chunk or a JPEG segment
    // running past the end, compressed PNG texts and profile that inflate,
    // together, past one chunk's limit, more JPEG scans than any encoder
    // writes or more work in them than their data pay for, or a read of the
    // file that fails.
    int WalkStructure();
    // With the header's size, after the walk: 0 and what a decode of the
    // whole picture holds, 22 when the header claims more pixels than the
    // data can describe and their decode is beyond the allowance, or 18 when
    // a read of the file fails.
    int CheckPixels(QSize size, ReadCost& cost);

private:
    struct Facts;
    QIODevice* m_device;
    QByteArray m_format;
    std::unique_ptr<Facts> m_facts;
};
