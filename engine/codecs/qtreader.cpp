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
#include <cstring>
#include <functional>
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

// Turns the 32-bit rows [from, to) (blue, green, red, alpha; top row first,
// 4 * width bytes each) into the 24-bit plane's rows in the same memory:
// blue, green, red, padded to 4 bytes with the red byte of the white
// background as Clear leaves it. Rows shrink front to back, so no byte is
// written before it is read; the rows above from are packed already.
void PackRgb32InPlace(uint8_t* data, int width, int from, int to)
{
    const size_t in = size_t(width) * 4;
    const size_t out = size_t(PlaneStride(width, 24));
    for (size_t y = size_t(from); y < size_t(to); ++y) {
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

// Memory that reads as zero, committed no more than it was: the whole pages
// are given back (never touched, they stay uncommitted), the ends beside
// them cleared.
void ZeroWithoutCommitting(uint8_t* data, size_t bytes)
{
#ifdef __linux__
    const uintptr_t page = PageSize();
    uint8_t* first = reinterpret_cast<uint8_t*>((uintptr_t(data) + page - 1) / page * page);
    uint8_t* last = reinterpret_cast<uint8_t*>((uintptr_t(data) + bytes) / page * page);
    if (last > first) {
        std::memset(data, 0, size_t(first - data));
        Release(first, last);
        std::memset(last, 0, size_t(data + bytes - last));
        return;
    }
#endif
    std::memset(data, 0, bytes);
}

// Packs the rows a reader has finished while it reads on, so that the
// picture is never held at 32 bits whole. The memory starts as zero, and
// the reader writes each row whole and once, top row first, its alpha
// bytes 0xFF: a row whose last alpha byte is set is finished. Asked only
// while the reader waits for data, between rows. Behind the packed rows,
// the pages no packed row will reach are given back as they are left.
class RowPacker {
public:
    RowPacker(uint8_t* data, int width, int height)
        : m_data(data), m_width(width), m_height(height), m_in(size_t(width) * 4),
          m_end(size_t(PlaneStride(width, 24)) * size_t(height)), m_released(m_end)
    {
    }

    void PackFinished()
    {
        int finished = m_packed;
        while (finished < m_height && m_data[(size_t(finished) + 1) * m_in - 1] == 0xFF)
            ++finished;
        if (finished == m_packed)
            return;
        PackRgb32InPlace(m_data, m_width, m_packed, finished);
        m_packed = finished;
        // In whole large pages, as the memory was asked for.
        constexpr uintptr_t kStep = uintptr_t(2) << 20;
        const uintptr_t left = (uintptr_t(m_data) + size_t(m_packed) * m_in) / kStep * kStep;
        if (left > uintptr_t(m_data) + m_released) {
            const size_t to = size_t(left - uintptr_t(m_data));
            Release(m_data + m_released, m_data + to);
            m_released = to;
        }
    }

    // Once the reader is done.
    void PackRest() { PackRgb32InPlace(m_data, m_width, m_packed, m_height); }

private:
    uint8_t* m_data;
    int m_width;
    int m_height;
    size_t m_in;
    size_t m_end;        // the packed picture's end
    size_t m_released;   // the pages from m_end on are given back up to here
    int m_packed = 0;
};

// A file read through QFile, each read told first: a reader reads on
// between rows.
class WatchedFile : public QIODevice {
public:
    explicit WatchedFile(const QString& path) : m_file(path) {}
    ~WatchedFile() override { close(); }

    std::function<void()> watch;

    bool open(OpenMode mode) override
    {
        // The file buffers; this device passes each read on.
        return m_file.open(mode) && QIODevice::open(mode | QIODevice::Unbuffered);
    }
    void close() override
    {
        QIODevice::close();
        m_file.close();
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_file.size(); }
    bool seek(qint64 pos) override { return QIODevice::seek(pos) && m_file.seek(pos); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (watch)
            watch();
        return m_file.read(data, maxSize);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile m_file;
};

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

// The read itself, with the check's own code of a refusal (18 or 22).
int ReadIntoBoard(const QString& path, ImageBoard& board)
{
    board.Release();
    auto device = std::make_unique<WatchedFile>(path);
    WatchedFile& watched = *device;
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
    if (!lean) {
        // A read that fails part way may leave an image behind, its rows
        // never written: QImage::load gives nothing then, and so does this.
        QImage image;
        if (!reader.read(&image))
            return CodecError::UnknownImage;
        return FromImage(image, board);
    }

    // Qt decodes into the plane's own buffer, reserved and not yet
    // written, which the 24-bit rows then take over in place: the picture
    // is never copied, and the only memory touched is the decode's, fresh
    // pages costing far more than a copy. Pages are committed only as rows
    // arrive, so a file refused at its first row costs next to nothing.
    const size_t stride = size_t(PlaneStride(size.width(), 24));
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> row;
    try {
        pixels.reserve(size_t(bytes));
        row.resize(stride);
    } catch (const std::bad_alloc&) {
        return CodecError::NoMemory;
    }
    uint8_t* const data = pixels.data();
    PreferLargePages(data, size_t(bytes));
    RowPacker packer(data, size.width(), size.height());
    if (cost.rowsInOrder) {
        ZeroWithoutCommitting(data, size_t(bytes));
        watched.watch = [&packer] { packer.PackFinished(); };
    }
    // True-colour readers fill an RGB32 image of the right size that they are
    // given. What was actually read decides the rest: a reader may make an
    // image of its own (another size or format), and the format the reader
    // announces before reading cannot be trusted on a damaged file.
    QImage target(data, size.width(), size.height(), size.width() * 4, QImage::Format_RGB32);
    const bool read = reader.read(&target);
    watched.watch = nullptr;
    if (!read)
        return CodecError::UnknownImage;
    if (target.constBits() != data || target.format() != QImage::Format_RGB32 || target.size() != size)
        return FromImage(target, board);
    target = QImage();
    packer.PackRest();
    ReverseRows(data, stride, size.height(), row.data());
    // The rows become the vector's elements where they lie (a copy onto
    // itself, which moves nothing), and the quarter the packing freed goes
    // back to the system.
    pixels.insert(pixels.end(), data, data + stride * size_t(size.height()));
    Release(data + pixels.size(), data + pixels.capacity());
    if (!board.CreateFromPixels(size.width(), size.height(), 24, std::move(pixels))) {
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
