// The picture another program offers on the clipboard is read as a file of
// its format would be: only the program's own formats, after the same checks.

#include "engine/codecs/foreign_files.h"
#include "engine/codecs/qt_files.h"

#include "editor/clipboardpicture.h"

#include <QMimeData>
#include <gtest/gtest.h>
#include <memory>

using namespace codectest;

namespace {

QImage Picture()
{
    QImage picture(5, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, qRgb(40 * x, 60 * y, 7));
    return picture;
}

QByteArray Foreign(const char* name)
{
    for (const ForeignFile& file : GenuineForeignFiles()) {
        if (qstrcmp(file.name, name) == 0)
            return file.bytes;
    }
    ADD_FAILURE() << name;
    return QByteArray();
}

} // namespace

TEST(ClipboardPicture, AnotherProgramsPictureIsReadOnlyInTheProgramsOwnFormats)
{
    const QImage picture = Picture();
    // A real clipboard owner's data also answer with a picture Qt decoded
    // from those bytes by its own choice of plugin: never to be taken.
    QImage decoded(3, 3, QImage::Format_RGB32);
    decoded.fill(Qt::red);
    const struct {
        const char* what;
        std::vector<std::pair<const char*, QByteArray>> offered;
        bool read;
    } cases[] = {
        {"PNG", {{"image/png", Encoded(picture, "png")}}, true},
        {"BMP after a TIFF", {{"image/tiff", Foreign("genuine.tif")}, {"image/bmp", Encoded(picture, "bmp")}}, true},
        {"PNG before the others", {{"image/x-icon", Foreign("genuine.ico")}, {"image/png", Encoded(picture, "png")}}, true},
        {"TIFF", {{"image/tiff", Foreign("genuine.tif")}}, false},
        {"ICO holding a PNG", {{"image/x-icon", Foreign("png-inside.ico")}}, false},
        {"WebP", {{"image/webp", Foreign("genuine.webp")}}, false},
        {"SVG", {{"image/svg+xml", Foreign("genuine.svg")}}, false},
        {"GIF offered as PNG", {{"image/png", Foreign("gif-named.png")}}, false},
        {"PNG whose data describe nothing of its 8192 square", {{"image/png", PngOfJunkData(8192, 8192, 1, 8200)}}, false},
        {"text only", {{"text/plain", QByteArray("/a/x.png|")}}, false},
    };
    for (const auto& c : cases) {
        QMimeData data;
        for (const auto& [type, bytes] : c.offered)
            data.setData(QLatin1String(type), bytes);
        if (QLatin1String(c.offered.front().first).startsWith(QLatin1String("image/")))
            data.setImageData(decoded);
        const QImage read = PictureOfMimeData(&data);
        ASSERT_EQ(!read.isNull(), c.read) << c.what;
        if (c.read) {
            EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), picture) << c.what;
        }
    }
}

// A picture this program put there is held in memory, and taken as it is.
TEST(ClipboardPicture, APictureHeldInMemoryIsTakenAsItIs)
{
    QMimeData data;
    const QImage picture = Picture().convertToFormat(QImage::Format_ARGB32);
    data.setImageData(picture);
    EXPECT_EQ(PictureOfMimeData(&data), picture);
    EXPECT_TRUE(PictureOfMimeData(nullptr).isNull());
}
