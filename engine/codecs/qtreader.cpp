#include "engine/codecs/qtreader.h"

#include "engine/codecs/codecerrors.h"
#include "engine/codecs/qtformat.h"
#include "engine/imageboard.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

#ifdef __linux__
uintptr_t PageSize() { return uintptr_t(sysconf(_SC_PAGESIZE)); }
#endif

// Memory about to be written whole is asked for in 2 MB pages where the
// system allows it: for a 12-megapixel image the faults of 4 KB pages, not
// the decoding, were most of the time an open took. Pages are still
// committed only as the writes reach them.
void PreferLargePages([[maybe_unused]] uint8_t* data, [[maybe_unused]] size_t bytes)
{
#ifdef __linux__
    constexpr uintptr_t kLarge = uintptr_t(2) << 20;
    const uintptr_t from = (uintptr_t(data) + kLarge - 1) / kLarge * kLarge;
    const uintptr_t to = (uintptr_t(data) + bytes) / kLarge * kLarge;
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}

// Gives the whole pages of [from, to) back to the system: they are not
// read again.
void Release([[maybe_unused]] uint8_t* from, [[maybe_unused]] uint8_t* to)
{
#ifdef __linux__
    const uintptr_t page = PageSize();
    const uintptr_t first = (uintptr_t(from) + page - 1) / page * page;
    const uintptr_t last = uintptr_t(to) / page * page;
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#endif
}

// The memory Qt's reader decodes a true-colour picture into. It is not
// cleared: pages malloc takes fresh (a mapping of their own for a large
// block, or the heap's untouched top) are committed only as rows are
// written, so a file refused part way costs what was decoded, not the
// picture.
class DecodeMemory {
public:
    explicit DecodeMemory(size_t bytes) : m_data(static_cast<uint8_t*>(std::malloc(bytes))), m_bytes(bytes)
    {
        if (m_data)
            PreferLargePages(m_data, bytes);
    }
    ~DecodeMemory() { std::free(m_data); }
    DecodeMemory(const DecodeMemory&) = delete;
    DecodeMemory& operator=(const DecodeMemory&) = delete;
    uint8_t* Data() const { return m_data; }
    size_t Bytes() const { return m_bytes; }

private:
    uint8_t* m_data;
    size_t m_bytes;
};

// Turns 32-bit rows (blue, green, red, alpha; top row first, 4 * width bytes
// each) into the 24-bit plane's rows in the same memory: blue, green, red,
// padded to 4 bytes with the red byte of the white background as Clear
// leaves it. Rows shrink front to back, so no byte is written before it is
// read.
void PackRgb32InPlace(uint8_t* data, int width, int height)
{
    const size_t in = size_t(width) * 4;
    const size_t out = size_t(PlaneStride(width, 24));
    for (size_t y = 0; y < size_t(height); ++y) {
        const uint8_t* from = data + y * in;
        uint8_t* to = data + y * out;
        for (int x = 0; x < width; ++x) {
            to[3 * x] = from[4 * x];
            to[3 * x + 1] = from[4 * x + 1];
            to[3 * x + 2] = from[4 * x + 2];
        }
        std::fill(to + 3 * size_t(width), to + out, uint8_t(0xFF));
    }
}

// The packed rows as the plane keeps them, bottom row first. Each row is
// copied from the end of the decode, whose pages are given back behind the
// copy, so the two are never held whole side by side.
bool BottomUpPlane(DecodeMemory& decoded, int width, int height, std::vector<uint8_t>& plane)
{
    const size_t out = size_t(PlaneStride(width, 24));
    uint8_t* data = decoded.Data();
    Release(data + out * size_t(height), data + decoded.Bytes());
    try {
        plane.reserve(out * size_t(height));
    } catch (const std::bad_alloc&) {
        return false;
    }
    PreferLargePages(plane.data(), out * size_t(height));
    constexpr size_t kReleaseStep = size_t(8) << 20;
    size_t released = out * size_t(height);
    for (size_t y = size_t(height); y-- > 0;) {
        plane.insert(plane.end(), data + y * out, data + (y + 1) * out);
        if (released - y * out >= kReleaseStep) {
            Release(data + y * out, data + released);
            released = y * out;
        }
    }
    return true;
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

} // namespace

QtImageFile::QtImageFile(const QString& path) : m_device(std::make_unique<QFile>(path)) {}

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

// The read itself, with the check's own code of a refusal (18 or 22).
int ReadIntoBoard(const QString& path, ImageBoard& board)
{
    board.Release();
    QtImageFile file(path);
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
    if (!lean) {
        // A read that fails part way may leave an image behind, its rows
        // never written: QImage::load gives nothing then, and so does this.
        QImage image;
        if (!reader.read(&image))
            return CodecError::UnknownImage;
        return FromImage(image, board);
    }

    DecodeMemory decoded{size_t(bytes)};
    if (!decoded.Data())
        return CodecError::NoMemory;
    // True-colour readers fill an RGB32 image of the right size that they are
    // given. What was actually read decides the rest: a reader may make an
    // image of its own (another size or format), and the format the reader
    // announces before reading cannot be trusted on a damaged file.
    QImage target(decoded.Data(), size.width(), size.height(), size.width() * 4, QImage::Format_RGB32);
    if (!reader.read(&target))
        return CodecError::UnknownImage;
    if (target.constBits() != decoded.Data() || target.format() != QImage::Format_RGB32 || target.size() != size)
        return FromImage(target, board);
    target = QImage();
    PackRgb32InPlace(decoded.Data(), size.width(), size.height());
    std::vector<uint8_t> pixels;
    if (!BottomUpPlane(decoded, size.width(), size.height(), pixels)
        || !board.CreateFromPixels(size.width(), size.height(), 24, std::move(pixels))) {
        board.Release();
        return CodecError::NoMemory;
    }
    return CodecError::Ok;
}

} // namespace

int LoadThroughQt(const QString& path, ImageBoard& board)
{
    // The editor names no reason of Qt's road: whatever refused the file,
    // its size or its data, it is an image file the program cannot read.
    return ReadIntoBoard(path, board) == CodecError::Ok ? CodecError::Ok : CodecError::UnknownImage;
}
