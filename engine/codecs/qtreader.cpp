#include "engine/codecs/qtreader.h"

#include "engine/codecs/codecerrors.h"
#include "engine/codecs/pngrows.h"
#include "engine/codecs/qtformat.h"
#include "engine/imageboard.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

constexpr uintptr_t kLargePage = uintptr_t(2) << 20;

// Memory about to be written whole is asked for in 2 MB pages where the
// system allows it: for a 12-megapixel image the faults of 4 KB pages, not
// the decoding, were most of the time an open took. Pages are still
// committed only as the writes reach them.
void PreferLargePages([[maybe_unused]] uint8_t* data, [[maybe_unused]] size_t bytes)
{
#ifdef __linux__
    const uintptr_t from = (uintptr_t(data) + kLargePage - 1) / kLargePage * kLargePage;
    const uintptr_t to = (uintptr_t(data) + bytes) / kLargePage * kLargePage;
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}

// Gives the memory [from, to), which nothing reads again, back to the
// system: from the first large page boundary on, so that no large page is
// split, in whole small pages up to its end. Returns that boundary (to at
// most).
uint8_t* ReleaseTail(uint8_t* from, uint8_t* to)
{
    const uintptr_t first = std::min((uintptr_t(from) + kLargePage - 1) / kLargePage * kLargePage, uintptr_t(to));
#ifdef __linux__
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t last = uintptr_t(to) / page * page;
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#endif
    return from + (first - uintptr_t(from));
}

// Turns the 32-bit rows (blue, green, red, alpha; top row first, 4 * width
// bytes each) into the 24-bit plane's rows in the same memory: blue, green,
// red, padded to 4 bytes with the red byte of the white background as Clear
// leaves it. Rows shrink front to back, so no byte is written before it is
// read.
void PackRgb32InPlace(uint8_t* data, int width, int height)
{
    const size_t in = size_t(width) * 4;
    const size_t out = size_t(PlaneStride(width, 24));
    for (size_t y = 0; y < size_t(height); ++y) {
        const uint8_t* source = data + y * in;
        uint8_t* target = data + y * out;
        for (int x = 0; x < width; ++x) {
            target[3 * x] = source[4 * x];
            target[3 * x + 1] = source[4 * x + 1];
            target[3 * x + 2] = source[4 * x + 2];
        }
        std::fill(target + 3 * size_t(width), target + out, uint8_t(0xFF));
    }
}

// Top row first becomes bottom row first, as the plane keeps its rows; row
// holds one row.
void ReverseRows(uint8_t* data, size_t stride, int height, uint8_t* row)
{
    for (size_t top = 0, bottom = size_t(height) - 1; top < bottom; ++top, --bottom) {
        std::memcpy(row, data + top * stride, stride);
        std::memcpy(data + top * stride, data + bottom * stride, stride);
        std::memcpy(data + bottom * stride, row, stride);
    }
}

// The rows [0, height) of stride bytes, top row first, become the plane's
// rows, bottom row first: appended to pixels from the bottom row up, and the
// memory behind each given back, so the picture is held about once while it
// moves.
bool TakeRowsBottomUp(uint8_t* rows, size_t stride, int height, std::vector<uint8_t>& pixels)
{
    const size_t bytes = stride * size_t(height);
    try {
        pixels.reserve(bytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
    PreferLargePages(pixels.data(), bytes);
    uint8_t* released = rows + bytes;
    for (size_t y = size_t(height); y-- > 0;) {
        uint8_t* row = rows + y * stride;
        pixels.insert(pixels.end(), row, row + stride);
        if (uintptr_t(released - row) >= 2 * kLargePage)
            released = ReleaseTail(row, released);
    }
    return true;
}

// The padding of each 24-bit row, as a plane cleared to its white background
// holds it.
void PadRows(uint8_t* rows, int width, int height)
{
    const size_t used = size_t(width) * 3;
    const size_t stride = size_t(PlaneStride(width, 24));
    if (stride == used)
        return;
    for (size_t y = 0; y < size_t(height); ++y)
        std::fill(rows + y * stride + used, rows + (y + 1) * stride, uint8_t(0xFF));
}

// A 24-bit plane of the largest size, as the 32-bit image Qt reads it into.
constexpr int kQtAllocationLimitMb = int((kMaxPlaneBytes / 3 * 4) >> 20) + 1;

int FromImage(const QImage& image, ImageBoard& board)
{
    if (image.isNull())
        return CodecError::UnknownImage;
    if (board.CreateFromQImage(image, true))
        return CodecError::Ok;
    board.Release();
    return CodecError::NoMemory;
}

int TakePixels(QSize size, std::vector<uint8_t>&& pixels, ImageBoard& board)
{
    if (board.CreateFromPixels(size.width(), size.height(), 24, std::move(pixels)))
        return CodecError::Ok;
    board.Release();
    return CodecError::NoMemory;
}

} // namespace

QtImageFile::QtImageFile(const QString& path) : m_device(std::make_unique<QFile>(path)) {}

QtImageFile::QtImageFile(std::unique_ptr<QIODevice> device) : m_device(std::move(device)) {}

QtImageFile::QtImageFile(const QByteArray& bytes) : m_device(std::make_unique<QBuffer>())
{
    static_cast<QBuffer*>(m_device.get())->setData(bytes);
}

QtImageFile::~QtImageFile() = default;

int QtImageFile::Check(ReadCost* cost)
{
    // Set once: previews read on several threads at a time.
    static const bool limited = (QImageReader::setAllocationLimit(kQtAllocationLimitMb), true);
    Q_UNUSED(limited);
    m_reader.reset();
    m_size = QSize();
    if (!m_device->isOpen() && !m_device->open(QIODevice::ReadOnly))
        return CodecError::UnknownImage;
    m_format = RecognizeQtFormat(*m_device);
    if (m_format.isEmpty())
        return CodecError::UnknownImage;
    // The walk comes before the reader is asked for the size, which some
    // readers learn by reading on.
    ReadBounds bounds(m_device.get(), m_format);
    if (const int error = bounds.WalkStructure())
        return error;
    // Told the format, Qt neither guesses it nor asks any other reader.
    m_reader = std::make_unique<QImageReader>(m_device.get(), m_format);
    m_reader->setAutoDetectImageFormat(false);
    m_reader->setDecideFormatFromContent(false);
    // Qt tells a top-down BMP's height as negative: a side is its size.
    m_size = m_reader->size();
    if (std::abs(int64_t(m_size.width())) > kMaxPlaneSide || std::abs(int64_t(m_size.height())) > kMaxPlaneSide)
        return CodecError::NoMemory;
    ReadCost read;
    const int error = bounds.CheckPixels(m_size, read);
    if (cost)
        *cost = read;
    return error;
}

int ReadPictureThroughQt(const QByteArray& bytes, QImage& picture)
{
    picture = QImage();
    QtImageFile file(bytes);
    if (const int error = file.Check())
        return error;
    picture = file.Reader().read();
    return picture.isNull() ? CodecError::UnknownImage : CodecError::Ok;
}

namespace {

// An 8-bit colour PNG in row order: libpng writes the plane's rows
// themselves, committed as they come, so a file refused part way costs the
// rows it gave; they are then turned bottom up where they lie.
int ReadRgbPng(QIODevice& device, QSize size, ImageBoard& board)
{
    const size_t stride = size_t(PlaneStride(size.width(), 24));
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> row;
    try {
        pixels.reserve(stride * size_t(size.height()));
        row.resize(stride);
    } catch (const std::bad_alloc&) {
        return CodecError::NoMemory;
    }
    PreferLargePages(pixels.data(), stride * size_t(size.height()));
    if (!ReadPngRgbRows(device, size.width(), size.height(), pixels, stride))
        return CodecError::UnknownImage;
    PadRows(pixels.data(), size.width(), size.height());
    ReverseRows(pixels.data(), stride, size.height(), row.data());
    return TakePixels(size, std::move(pixels), board);
}

// True-colour readers fill an RGB32 image of the right size that they are
// given. What was actually read decides the rest: a reader may make an image
// of its own (another size or format), and the format the reader announces
// before reading cannot be trusted on a damaged file. True when the reader
// filled data; made is what it read.
bool ReadIntoRgb32(QImageReader& reader, uint8_t* data, QSize size, QImage& made)
{
    made = QImage(data, size.width(), size.height(), size.width() * 4, QImage::Format_RGB32);
    if (!reader.read(&made)) {
        made = QImage();
        return false;
    }
    return made.constBits() == data && made.format() == QImage::Format_RGB32 && made.size() == size;
}

// Any other file Qt reads into RGB32: it decodes into staging memory that
// reads as zero and is committed only as rows arrive, so a file refused at
// its first row costs next to nothing; the rows are packed there to 24 bits
// and the plane's rows made of them bottom up, the staging memory given back
// as they are.
int ReadStaged(QImageReader& reader, QSize size, ImageBoard& board)
{
    const size_t bytes = size_t(size.width()) * size_t(size.height()) * 4;
    const std::unique_ptr<uint8_t, decltype(&std::free)> staging(static_cast<uint8_t*>(std::calloc(bytes, 1)),
                                                                &std::free);
    if (!staging)
        return CodecError::NoMemory;
    uint8_t* const data = staging.get();
    PreferLargePages(data, bytes);
    QImage made;
    if (!ReadIntoRgb32(reader, data, size, made))
        return made.isNull() ? CodecError::UnknownImage : FromImage(made, board);
    made = QImage();
    PackRgb32InPlace(data, size.width(), size.height());
    const size_t stride = size_t(PlaneStride(size.width(), 24));
    ReleaseTail(data + stride * size_t(size.height()), data + bytes);
    std::vector<uint8_t> pixels;
    if (!TakeRowsBottomUp(data, stride, size.height(), pixels))
        return CodecError::NoMemory;
    return TakePixels(size, std::move(pixels), board);
}

// The read itself, with the check's own code of a refusal (18 or 22).
int ReadIntoBoard(const QString& path, ImageBoard& board)
{
    board.Release();
    auto device = std::make_unique<QFile>(path);
    QFile& raw = *device;
    QtImageFile file(std::move(device));
    ReadCost cost;
    if (const int error = file.Check(&cost))
        return error;
    QImageReader& reader = file.Reader();
    const QSize size = file.Size();
    const int64_t bytes = int64_t(size.width()) * size.height() * 4;
    // Qt refuses images above its allocation limit; the lean read must too.
    const int64_t limit = int64_t(QImageReader::allocationLimit()) << 20;
    const bool lean = cost.decodedBits == 32 && !size.isEmpty()
        && PlaneStride(size.width(), 24) * size.height() <= kMaxPlaneBytes && (limit == 0 || bytes <= limit);
    if (lean && cost.rgbRows)
        return ReadRgbPng(raw, size, board);
    // Only a reader that reads into RGB32 can fill the plane's memory; the
    // others (alpha) make an image of their own.
    if (lean && reader.imageFormat() == QImage::Format_RGB32)
        return ReadStaged(reader, size, board);
    // A read that fails part way may leave an image behind, its rows never
    // written: QImage::load gives nothing then, and so does this.
    QImage image;
    if (!reader.read(&image))
        return CodecError::UnknownImage;
    return FromImage(image, board);
}

} // namespace

int LoadThroughQt(const QString& path, ImageBoard& board)
{
    // The editor names no reason of Qt's road: whatever refused the file,
    // its size or its data, it is an image file the program cannot read.
    return ReadIntoBoard(path, board) == CodecError::Ok ? CodecError::Ok : CodecError::UnknownImage;
}
