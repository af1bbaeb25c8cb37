#include "engine/codecs/qtreader.h"

#include "engine/codecs/archive.h"
#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"
#include "engine/codecs/imagefileinfo.h"
#include "engine/imageboard.h"

#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Turns 32-bit rows (blue, green, red, alpha; top row first, 4 * width bytes
// each) into the 24-bit plane's rows in the same buffer: blue, green, red,
// padded to 4 bytes with the red byte of the white background as Clear
// leaves it, and bottom-up. Rows shrink front to back, so no byte is
// written before it is read; then the rows swap ends.
void PackRgb32InPlace(std::vector<uint8_t>& buffer, int width, int height)
{
    const size_t in = size_t(width) * 4;
    const size_t out = size_t(PlaneStride(width, 24));
    uint8_t* data = buffer.data();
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
    std::vector<uint8_t> swap(out);
    for (size_t top = 0, bottom = size_t(height) - 1; top < bottom; ++top, --bottom) {
        std::memcpy(swap.data(), data + top * out, out);
        std::memcpy(data + top * out, data + bottom * out, out);
        std::memcpy(data + bottom * out, swap.data(), out);
    }
    buffer.resize(out * size_t(height));
#ifdef __linux__
    // The tail the 32-bit rows needed is given back to the system; the
    // buffer keeps its capacity, so nothing else changes.
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t from = (uintptr_t(data) + buffer.size() + page - 1) / page * page;
    const uintptr_t to = (uintptr_t(data) + buffer.capacity()) / page * page;
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
#endif
}

// Readies a fresh buffer's memory before it is written whole: asked for in
// 2 MB pages where the system allows it, and faulted in by the kernel in one
// call instead of page by page as the first writes reach it. For a
// 12-megapixel image those faults, not the decoding, were most of the time
// an open took.
void PrepareFreshBuffer([[maybe_unused]] uint8_t* data, [[maybe_unused]] size_t bytes)
{
#ifdef __linux__
    constexpr uintptr_t kLarge = uintptr_t(2) << 20;
    const uintptr_t from = (uintptr_t(data) + kLarge - 1) / kLarge * kLarge;
    const uintptr_t to = (uintptr_t(data) + bytes) / kLarge * kLarge;
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (uintptr_t(data) + page - 1) / page * page;
    const uintptr_t last = (uintptr_t(data) + bytes) / page * page;
    // Older kernels refuse it; the writes then fault the pages in.
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#endif
#endif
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

int CheckQtFile(QImageReader& reader, ReadCost* cost)
{
    // Set once: previews read on several threads at a time.
    static const bool limited = (QImageReader::setAllocationLimit(kQtAllocationLimitMb), true);
    Q_UNUSED(limited);
    // By the contents alone: with a name's suffix, Qt falls back on the
    // reader of that suffix whatever the contents are.
    reader.setDecideFormatFromContent(true);
    QIODevice* device = reader.device();
    if (device && !device->isOpen() && !device->open(QIODevice::ReadOnly))
        return CodecError::UnknownImage;
    if (const int error = CheckXbmHeader(device))
        return error;
    // The format is known from the first bytes; the walk comes before the
    // reader is asked for the size, which some readers learn by reading on.
    ReadBounds bounds(device, reader.format());
    if (const int error = bounds.WalkStructure())
        return error;
    QSize size;
    if (reader.format() == "gif") {
        // Qt's GIF reader makes its image while it tells the size, at the
        // logical screen's size or, for a screen it disbelieves, at the first
        // frame's extent. Both are taken first from the program's own reader
        // of the first frame, whose cost that frame's data bounds.
        if (!device || device->isSequential())
            return CodecError::CantRead;
        const qint64 at = device->pos();
        IMAGEFILEINFO first;
        int error = device->seek(0) ? CodecError::Ok : CodecError::CantRead;
        if (!error) {
            CArchive archive(device);
            error = ReadGif(archive, first, nullptr, GifFirstFrameOnly);
        }
        device->seek(at);
        if (error || first.frames.empty())
            return CodecError::CantRead;
        const FRAMEINFO& frame = first.frames[0];
        size = QSize(std::max(first.width, frame.left + frame.Width()), std::max(first.height, frame.top + frame.Height()));
    } else {
        size = reader.size();
    }
    if (size.width() > kMaxPlaneSide || size.height() > kMaxPlaneSide)
        return CodecError::NoMemory;
    ReadCost read;
    const int error = bounds.CheckPixels(size, read);
    if (cost)
        *cost = read;
    return error;
}

int LoadThroughQt(const QString& path, ImageBoard& board)
{
    board.Release();
    QImageReader reader(path);
    if (const int error = CheckQtFile(reader, nullptr))
        return error;
    const QSize size = reader.size();
    const int64_t bytes = int64_t(size.width()) * size.height() * 4;
    // Qt refuses images above its allocation limit; the lean read must too.
    const int64_t limit = int64_t(QImageReader::allocationLimit()) << 20;
    const bool lean = !size.isEmpty() && PlaneStride(size.width(), 24) * size.height() <= kMaxPlaneBytes
        && (limit == 0 || bytes <= limit);
    if (!lean) {
        QImage image;
        reader.read(&image);
        return FromImage(image, board);
    }

    std::vector<uint8_t> buffer;
    try {
        buffer.reserve(size_t(bytes));
        PrepareFreshBuffer(buffer.data(), size_t(bytes));
        buffer.resize(size_t(bytes));
    } catch (const std::bad_alloc&) {
        return CodecError::NoMemory;
    }
    // True-colour readers fill an RGB32 image of the right size that they are
    // given. What was actually read decides the rest: a reader may make an
    // image of its own (another size or format), and the format the reader
    // announces before reading cannot be trusted on a damaged file.
    QImage target(buffer.data(), size.width(), size.height(), size.width() * 4, QImage::Format_RGB32);
    if (!reader.read(&target))
        return CodecError::UnknownImage;
    if (target.constBits() != buffer.data() || target.format() != QImage::Format_RGB32 || target.size() != size) {
        std::vector<uint8_t>().swap(buffer);
        return FromImage(target, board);
    }
    target = QImage();
    PackRgb32InPlace(buffer, size.width(), size.height());
    if (!board.CreateFromPixels(size.width(), size.height(), 24, std::move(buffer))) {
        board.Release();
        return CodecError::NoMemory;
    }
    return CodecError::Ok;
}
