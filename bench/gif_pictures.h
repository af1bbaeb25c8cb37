/*
 * Builds the pictures the GIF benchmarks use and encodes them both through Orvel's writer and
 * through giflib. MakePicture generates index frames deterministically; MakeRecord turns a Picture
 * into the IMAGEFILEINFO record that WriteGif takes, and OrvelEncode writes that record to bytes.
 * GiflibEncode builds the same frames and palette through giflib and returns only the encoded
 * size. Large, LongComment and Animation each build their picture on the first call and return
 * that same picture afterwards.
 */
#pragma once
// The GIF benchmarks' pictures and encoders, shared by the in-process
// benchmark and the fresh-process driver.

#include "engine/codecs/archive.h"
#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"
#include "engine/codecs/imagefileinfo.h"
#include "tests/engine/codecs/giflib_memory.h"

#include <QBuffer>
#include <cstdlib>
#include <cstring>
#include <gif_lib.h>
#include <random>
#include <vector>

namespace bench {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::vector<uint8_t>> frames;   // indexes, top row first
    int commentBytes = 0;                       // the image's name, written as a comment
};

// Smooth shading with a little noise, as a photo reduced to 256 colours.
inline Picture MakePicture(int width, int height, int frames)
{
    // A fixed seed makes every call with the same sizes produce the same frames, so runs and
    // processes compare like with like.
    std::mt19937 random(1);
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (int f = 0; f < frames; ++f) {
        std::vector<uint8_t> indexes(static_cast<size_t>(width) * size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                indexes[size_t(y) * size_t(width) + size_t(x)] =
                    uint8_t(((x + 3 * f) * 255 / width + (y * 97 / height)) / 2 + (random() % 5));
        picture.frames.push_back(std::move(indexes));
    }
    return picture;
}

inline std::vector<uint8_t> Palette()
{
    std::vector<uint8_t> palette;
    for (int i = 0; i < 256; ++i) {
        // Four bytes an entry, read by GiflibEncode as blue, green, red, unused: entry 200 has
        // blue 200, green 55, red 100.
        palette.push_back(uint8_t(i));
        palette.push_back(uint8_t(255 - i));
        palette.push_back(uint8_t(i / 2));
        palette.push_back(0);
    }
    return palette;
}

inline IMAGEFILEINFO MakeRecord(const Picture& picture)
{
    IMAGEFILEINFO info;
    info.kind = 5;
    info.width = picture.width;
    info.height = picture.height;
    info.globalPalette = Palette();
    info.globalCount = 256;
    info.loopFlags = picture.frames.size() > 1 ? 1 : 0;
    // A comment of commentBytes copies of 'n', only when asked for.
    if (picture.commentBytes > 0)
        info.comment = QByteArray(picture.commentBytes, 'n');
    for (const auto& indexes : picture.frames) {
        FRAMEINFO frame;
        frame.header.width = picture.width;
        frame.header.height = picture.height;
        frame.header.bitCount = 8;
        frame.colorBits = 8;
        frame.delay = 4;
        // Rows are placed bottom row first, row y going to row height - 1 - y; any bytes of the
        // stride beyond the width stay zero from assign.
        frame.stride = int(FrameStride(picture.width, 8));
        frame.byteCount = int64_t(frame.stride) * picture.height;
        frame.pixels.assign(size_t(frame.byteCount), 0);
        for (int y = 0; y < picture.height; ++y)
            std::memcpy(frame.pixels.data() + int64_t(picture.height - 1 - y) * frame.stride,
                        indexes.data() + size_t(y) * size_t(picture.width), size_t(picture.width));
        info.frames.push_back(std::move(frame));
    }
    info.frameCount = int(info.frames.size());
    return info;
}

inline QByteArray OrvelEncode(const IMAGEFILEINFO& info)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive archive(&buffer);
    // Both the write and the close must succeed; any failure aborts, so no benchmark goes on with
    // a partial file.
    if (WriteGif(archive, info, nullptr) != CodecError::Ok || !archive.Close())
        std::abort();
    return bytes;
}

inline size_t GiflibEncode(const Picture& picture)
{
    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, giflibmem::Write, &error);
    gif->SWidth = picture.width;
    gif->SHeight = picture.height;
    gif->SColorResolution = 8;
    gif->SBackGroundColor = 0;
    GifColorType colours[256];
    const std::vector<uint8_t> palette = Palette();
    for (int i = 0; i < 256; ++i)
        colours[i] = GifColorType{palette[size_t(4 * i + 2)], palette[size_t(4 * i + 1)], palette[size_t(4 * i)]};
    gif->SColorMap = GifMakeMapObject(256, colours);
    for (size_t f = 0; f < picture.frames.size(); ++f) {
        SavedImage* image = GifMakeSavedImage(gif, nullptr);
        // Frames go in top row first as stored in the Picture, with no local colour map and no
        // interlacing.
        image->ImageDesc = GifImageDesc{0, 0, picture.width, picture.height, false, nullptr};
        const size_t size = picture.frames[f].size();
        image->RasterBits = static_cast<GifByteType*>(std::malloc(size));
        std::memcpy(image->RasterBits, picture.frames[f].data(), size);
        // The same delay of 4 as MakeRecord gives each frame, and no transparent colour.
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 4, NO_TRANSPARENT_COLOR};
        EGifGCBToSavedExtension(&control, gif, int(f));
    }
    if (EGifSpew(gif) != GIF_OK)
        std::abort();
    return out.size();
}

// The 2000 x 1500 picture and the 100-frame animation of 320 x 240.
inline const Picture& Large()
{
    // A function-local static, initialised once on first use even if several threads call at the
    // same time.
    static const Picture picture = MakePicture(2000, 1500, 1);
    return picture;
}

// A small picture named by a 16 MB comment: the editor's read keeps it whole.
inline const Picture& LongComment()
{
    static const Picture picture = [] {
        Picture named = MakePicture(16, 16, 1);
        // 16 << 20 is 16,777,216 bytes.
        named.commentBytes = 16 << 20;
        return named;
    }();
    return picture;
}

inline const Picture& Animation()
{
    // 100 frames of 320 x 240 come to 7,680,000 indexes.
    static const Picture picture = MakePicture(320, 240, 100);
    return picture;
}

} // namespace bench
