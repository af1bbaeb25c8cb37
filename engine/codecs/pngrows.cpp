#include "engine/codecs/pngrows.h"

#include <QIODevice>
#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <png.h>
#include <vector>

namespace {

// The file's bytes as libpng asks for them, read from the device a large
// block at a time.
struct Source {
    QIODevice* device;
    std::vector<uint8_t> block;
    size_t at = 0;
    size_t end = 0;
};

constexpr size_t kBlockBytes = size_t(256) << 10;

// A read that cannot be met is the file's error, as Qt's reader makes it.
void ReadBytes(png_structp png, png_bytep out, size_t length)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    while (length > 0) {
        if (source->at == source->end) {
            const qint64 got = source->device->read(reinterpret_cast<char*>(source->block.data()),
                                                    qint64(source->block.size()));
            if (got <= 0)
                png_error(png, "Read Error");
            source->at = 0;
            source->end = size_t(got);
        }
        const size_t n = std::min(length, source->end - source->at);
        std::memcpy(out, source->block.data() + source->at, n);
        source->at += n;
        out += n;
        length -= n;
    }
}

// Errors end the read; warnings change nothing, as in Qt's reader.
[[noreturn]] void Fail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void Ignore(png_structp, png_const_charp) {}

// libpng's part of the read. Only its own state and plain values live here,
// as an error leaves it by a long jump; rows only grows within its capacity,
// which allocates nothing.
bool Decode(png_structp png, png_infop info, int width, int height, std::vector<uint8_t>& rows, size_t stride)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_MAXIMUM_INFLATE_WINDOW)
    // As Qt's reader: streams whose window is too small for their distances
    // are read as their encoder meant them.
    png_set_option(png, PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    if (png_get_image_width(png, info) != png_uint_32(width) || png_get_image_height(png, info) != png_uint_32(height)
        || png_get_bit_depth(png, info) != 8 || png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB
        || png_get_interlace_type(png, info) != PNG_INTERLACE_NONE || png_get_valid(png, info, PNG_INFO_tRNS))
        return false;
    png_set_bgr(png);
    png_read_update_info(png, info);
    for (int y = 0; y < height; ++y) {
        rows.resize(rows.size() + stride);
        png_read_row(png, rows.data() + rows.size() - stride, nullptr);
    }
    png_read_end(png, nullptr);
    return true;
}

} // namespace

bool ReadPngRgbRows(QIODevice& device, int width, int height, std::vector<uint8_t>& rows, size_t stride)
{
    if (width < 1 || height < 1 || stride < size_t(width) * 3 || rows.capacity() - rows.size() < stride * size_t(height)
        || !device.seek(0))
        return false;
    Source source{&device, {}};
    try {
        source.block.resize(kBlockBytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool read = false;
    if (info) {
        png_set_read_fn(png, &source, ReadBytes);
        read = Decode(png, info, width, height, rows, stride);
    }
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    return read;
}
