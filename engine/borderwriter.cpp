/*
 * Builds an in-memory GIF description from border pictures and passes it, with the border
 * description, to the GIF writer. Each picture becomes one frame in list order: it is converted to
 * 8-bit indexed if needed, its pixels are copied index by index into a row buffer, its colour
 * table becomes the frame's own palette, and its transparent index is flagged. The result is a
 * codec error code: creating, writing and closing the file can each fail.
 */
#include "engine/borderwriter.h"

#include "engine/codecs/archive.h"
#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"
#include "engine/codecs/imagefileinfo.h"

int WriteBorderGif(const QString& path, const BORDERINFO& border, const std::vector<BorderPicture>& pictures,
                   int screenWidth, int screenHeight)
{
    IMAGEFILEINFO info;
    info.kind = 5;
    info.width = screenWidth;
    info.height = screenHeight;
    for (const BorderPicture& picture : pictures) {
        const QImage image = picture.image.format() == QImage::Format_Indexed8
                                 ? picture.image
                                 : picture.image.convertToFormat(QImage::Format_Indexed8);
        FRAMEINFO frame;
        frame.header.width = image.width();
        frame.header.height = image.height();
        frame.header.bitCount = 8;
        frame.colorBits = 8;
        frame.resolution = 72;
        frame.left = picture.left;
        frame.top = picture.top;
        // Rows take FrameStride bytes for an 8-bit row of this width, which can be more than the
        // width, so the buffer is sized as stride times height and zero-filled before pixels are
        // set one by one.
        frame.stride = int(FrameStride(image.width(), 8));
        frame.byteCount = int64_t(frame.stride) * image.height();
        frame.pixels.assign(size_t(frame.byteCount), 0);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                SetFramePixel(frame, x, y, image.pixelIndex(x, y));
        const QList<QRgb> table = image.colorTable();
        for (QRgb c : table) {
            // Each palette entry is stored as blue, green, red and a zero byte, whatever the
            // colour's alpha.
            frame.palette.insert(frame.palette.end(), {uint8_t(qBlue(c)), uint8_t(qGreen(c)), uint8_t(qRed(c)), 0});
        }
        frame.paletteCount = int(table.size());
        if (picture.transparentIndex >= 0) {
            frame.flags |= FrameTransparent;
            frame.transparentIndex = picture.transparentIndex;
        }
        info.frames.push_back(std::move(frame));
    }
    info.frameCount = int(info.frames.size());
    CArchive archive(path);
    if (!archive.Open(QIODevice::WriteOnly))
        return CodecError::CantCreateFile;
    const int result = WriteGif(archive, info, &border);
    if (result != CodecError::Ok)
        return result;
    // A failed close is reported as a write failure even after WriteGif returned success.
    return archive.Close() ? CodecError::Ok : CodecError::CantWrite;
}
