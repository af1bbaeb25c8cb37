#include "browser_fixture.h"
#include "reference_thumbnail.h"

#include "browser/preview.h"
#include "foundation/core/pathutil.h"
#include "foundation/ui/bevel.h"

#include <QPainter>
#include <QWidget>
#include <random>

using namespace browsertest;

namespace {

class Preview : public BrowserTest {
protected:
    QWidget widget;
};

// The thumbnail of the whole picture as the sheet reads it.
QImage ReferenceThumbnail(QWidget* widget, const QString& file, const CGeoSize& box)
{
    CGeoSize size;
    const QPixmap picture = LoadPreviewImage(widget, file, &size, -1, nullptr);
    return picture.isNull() ? QImage() : ThumbnailOfPicture(widget, picture, size, box);
}

QImage Thumb(QWidget* widget, const QString& file, const CGeoSize& box, PreviewInfo* info = nullptr)
{
    return MakeThumbnail(widget, file, -1, box, info).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(PreviewFit, FitsTheBoxLessItsBevelAndCentres)
{
    const struct {
        int w, h, box;
        CGeoSize size;
        CGeoPoint offset;
    } cases[] = {
        {1, 1, 48, {46, 46}, {1, 1}},      // small pictures are enlarged
        {46, 46, 48, {46, 46}, {1, 1}},    // an exact fit keeps its size
        {300, 100, 96, {94, 31}, {1, 32}},
        {100, 50, 48, {46, 23}, {1, 12}},
        {50, 100, 48, {23, 46}, {12, 1}},
        {1, 333, 48, {0, 46}, {24, 1}},    // too thin: nothing is drawn
        {4000, 3000, 180, {178, 133}, {1, 23}},
    };
    for (const auto& c : cases) {
        const ThumbnailFit fit = FitThumbnail(c.w, c.h, CGeoSize(c.box, c.box));
        EXPECT_EQ(fit.size, c.size) << c.w << "x" << c.h;
        EXPECT_EQ(fit.offset, c.offset) << c.w << "x" << c.h;
    }
    EXPECT_EQ(FitThumbnail(0, 10, CGeoSize(48, 48)).size, CGeoSize(0, 0));
}

TEST_F(Preview, ThumbnailIsTheBevelledBoxWithThePictureScaledInside)
{
    const QString file = path("wide.png");
    ASSERT_TRUE(Pattern(100, 50).save(file));
    PreviewInfo info;
    const QImage thumb = Thumb(&widget, file, CGeoSize(48, 48), &info);
    ASSERT_EQ(thumb.size(), QSize(48, 48));
    EXPECT_EQ(thumb, ReferenceThumbnail(&widget, file, CGeoSize(48, 48)));

    const QRgb button = SystemColor(SysColorButton, &widget).rgb();
    // Light on the top and left edges, dark on the right and bottom ones.
    const QRgb light = SystemColor(SysColorLight, &widget).rgb();
    const QRgb dark = SystemColor(SysColorDark, &widget).rgb();
    EXPECT_EQ(thumb.pixel(0, 0), light);
    EXPECT_EQ(thumb.pixel(0, 30), light);
    EXPECT_EQ(thumb.pixel(30, 0), light);
    EXPECT_EQ(thumb.pixel(47, 47), dark);
    EXPECT_EQ(thumb.pixel(47, 30), dark);
    EXPECT_EQ(thumb.pixel(30, 47), dark);
    // Picture rows 12..34 only; the band above and below is the button colour.
    EXPECT_EQ(thumb.pixel(10, 11), button);
    EXPECT_EQ(thumb.pixel(10, 35), button);
    EXPECT_NE(thumb.pixel(10, 12), button);
    EXPECT_NE(thumb.pixel(10, 34), button);
    EXPECT_EQ(info.width, 100);
    EXPECT_EQ(info.height, 50);
    EXPECT_EQ(info.frames, 1);
}

TEST_F(Preview, ThinPictureDrawsOnlyBackgroundAndBevel)
{
    const QString file = path("thin.png");
    ASSERT_TRUE(Pattern(1, 333, 3).save(file));
    const QImage thumb = Thumb(&widget, file, CGeoSize(48, 48));
    ASSERT_EQ(thumb.size(), QSize(48, 48));
    const QRgb button = SystemColor(SysColorButton, &widget).rgb();
    for (int y = 1; y < 47; ++y)
        for (int x = 1; x < 47; ++x)
            ASSERT_EQ(thumb.pixel(x, y), button) << x << "," << y;
}

// Reading only the first frame, or scaling the image instead of a pixmap,
// must not change what the user sees.
TEST_F(Preview, ThumbnailOfEveryEngineAndToolkitTypeMatchesTheWholePictureScaled)
{
    MakeSampleFolder(m_dir.path());
    ASSERT_TRUE(WriteAnimatedGif(path("anim.gif"), 31, 17, 4));
    for (const char* name : {"a.bmp", "b.gif", "d.png", "e.xpm", "f.xbm", "g.pnm", "h.bi", "anim.gif"}) {
        for (int box : {48, 96, 180}) {
            const QImage thumb = Thumb(&widget, path(QLatin1String(name)), CGeoSize(box, box));
            ASSERT_FALSE(thumb.isNull()) << name;
            EXPECT_EQ(thumb, ReferenceThumbnail(&widget, path(QLatin1String(name)), CGeoSize(box, box)))
                << name << " in " << box;
        }
    }
}

// Pictures are scaled from the format the reader gives, a row at a time:
// the pixels are those of the whole picture made a 32-bit pixmap and scaled,
// for every format, enlarged or reduced, with or without alpha.
TEST_F(Preview, ThumbnailOfEveryPixelFormatMatchesTheWholePictureScaled)
{
    std::mt19937 random(3);
    const QImage::Format formats[] = {QImage::Format_Mono, QImage::Format_Indexed8, QImage::Format_Grayscale8,
                                      QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGBA64};
    for (const QImage::Format format : formats) {
        for (const QSize size : {QSize(1, 1), QSize(7, 300), QSize(333, 5), QSize(257, 190), QSize(46, 46)}) {
            QImage picture(size, QImage::Format_ARGB32);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    picture.setPixel(x, y, qRgba(int(random() & 255), int(random() & 255), int(random() & 255),
                                                 (random() & 1) ? 255 : int(random() & 255)));
            const QString file = path(QStringLiteral("p%1.png").arg(int(format)));
            ASSERT_TRUE(picture.convertToFormat(format, Qt::ThresholdDither).save(file));
            for (int box : {48, 96, 180}) {
                EXPECT_EQ(Thumb(&widget, file, CGeoSize(box, box)), ReferenceThumbnail(&widget, file, CGeoSize(box, box)))
                    << int(format) << " " << size.width() << "x" << size.height() << " in " << box;
            }
        }
    }
}

// A JPEG's thumbnail is the whole picture scaled as a pixmap, as every other
// format's is: no reduction while decoding filters it.
TEST_F(Preview, LargeJpegIsTheWholePictureScaled)
{
    const QString file = path("photo.jpg");
    QImage photo(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < 1200; ++y)
        for (int x = 0; x < 1600; ++x)
            photo.setPixel(x, y, ((x / 3 + y / 3) & 1) ? qRgb(230, 230, 230) : qRgb(20, 20, 120));
    ASSERT_TRUE(photo.save(file, "JPEG", 95));
    PreviewInfo info;
    const QImage thumb = Thumb(&widget, file, CGeoSize(96, 96), &info);
    ASSERT_EQ(thumb.size(), QSize(96, 96));
    EXPECT_EQ(info.width, 1600);
    EXPECT_EQ(info.height, 1200);
    EXPECT_EQ(info.bits, 32);
    EXPECT_EQ(info.frames, 1);
    EXPECT_EQ(thumb, ReferenceThumbnail(&widget, file, CGeoSize(96, 96)));
}

TEST_F(Preview, InfoReportsTheFileAndThePictureIsFrameZero)
{
    ASSERT_TRUE(WriteAnimatedGif(path("anim.gif"), 20, 10, 3));
    ASSERT_TRUE(Pattern(30, 20).save(path("photo.jpg"), "JPEG"));
    ASSERT_TRUE(WriteEngineFile(path("doc.bi"), Pattern(33, 21), FileTypeBi));

    CGeoSize size;
    PreviewInfo info;
    QPixmap gif = LoadPreviewImage(nullptr, path("anim.gif"), &size, -1, &info);
    ASSERT_FALSE(gif.isNull());
    EXPECT_EQ(size, CGeoSize(20, 10));
    EXPECT_EQ(info.format, 5);
    EXPECT_EQ(info.frames, 3);
    EXPECT_EQ(info.width, 20);
    EXPECT_EQ(info.bits, 8);
    // Frame 0 is palette entry 0 everywhere: blue 0, green 255, red 0.
    EXPECT_EQ(gif.toImage().pixel(5, 5), qRgb(0, 255, 0));

    QPixmap jpeg = LoadPreviewImage(nullptr, path("photo.jpg"), &size, -1, &info);
    ASSERT_FALSE(jpeg.isNull());
    EXPECT_EQ(size, CGeoSize(30, 20));
    EXPECT_EQ(info.format, 0);
    EXPECT_EQ(info.bits, 32);
    EXPECT_EQ(info.frames, 1);

    QPixmap bi = LoadPreviewImage(nullptr, path("doc.bi"), &size, -1, &info);
    ASSERT_FALSE(bi.isNull());
    EXPECT_EQ(size, CGeoSize(33, 21));
    EXPECT_EQ(info.bits, 24);
    EXPECT_EQ(info.frames, 1);
    EXPECT_EQ(bi.toImage().pixel(7, 3), Pattern(33, 21).pixel(7, 3));
}

TEST_F(Preview, DamagedFilesGiveNothingAndNoMessage)
{
    ASSERT_TRUE(Pattern(10, 10).save(path("png-named.gif"), "PNG"));
    ASSERT_TRUE(WriteBytes(path("junk.gif"), "GIF89a\x0a\x00\x0a\x00 junk"));
    ASSERT_TRUE(WriteAnimatedGif(path("cut.gif"), 20, 10, 3));
    QByteArray cut = ReadBytes(path("cut.gif"));
    cut.chop(20);
    ASSERT_TRUE(WriteBytes(path("cut.gif"), cut));
    ASSERT_TRUE(WriteBytes(path("short.bi"), QByteArray("1FIB", 4) + QByteArray(20, '\0')));
    ASSERT_TRUE(WriteEngineFile(path("magic.bi"), Pattern(8, 8), FileTypeBi));
    QByteArray magic = ReadBytes(path("magic.bi"));
    magic[0] = 'X';
    ASSERT_TRUE(WriteBytes(path("magic.bi"), magic));
    ASSERT_TRUE(WriteBytes(path("empty.png"), QByteArray()));

    const CGeoSize box(48, 48);
    CGeoSize size(7, 7);
    for (const char* name : {"png-named.gif", "junk.gif", "cut.gif", "short.bi", "magic.bi", "empty.png", "none.png"}) {
        EXPECT_TRUE(MakeThumbnail(&widget, path(QLatin1String(name)), -1, box, nullptr).isNull()) << name;
        EXPECT_TRUE(LoadPreviewImage(nullptr, path(QLatin1String(name)), &size, -1, nullptr).isNull()) << name;
    }
    EXPECT_EQ(size, CGeoSize(7, 7));
    EXPECT_TRUE(m_scripted.ui.warnings.empty());
    // The same PNG given type 0 goes to the toolkit, which reads the contents.
    EXPECT_FALSE(LoadPreviewImage(nullptr, path("png-named.gif"), &size, 0, nullptr).isNull());
    EXPECT_EQ(size, CGeoSize(10, 10));
}

// A sheet reads each file through the toolkit's loader, as the grid does not:
// a PNG named .gif prints. Only what that loader cannot read, the engine's
// own formats, goes by the name's type to the engine's reader.
TEST_F(Preview, SheetsReadThroughTheToolkitAndTheEngineReadsItsOwnFormats)
{
    ASSERT_TRUE(Pattern(10, 6).save(path("png-named.gif"), "PNG"));
    ASSERT_TRUE(WriteAnimatedGif(path("anim.gif"), 20, 10, 3));
    ASSERT_TRUE(WriteEngineFile(path("doc.bi"), Pattern(12, 9), FileTypeBi));
    ASSERT_TRUE(WriteAnimatedGif(path("gif-named.png"), 20, 10, 3));
    ASSERT_TRUE(WriteBytes(path("junk.gif"), "GIF89a\x0a\x00\x0a\x00 junk"));
    ASSERT_TRUE(Pattern(7, 5).save(path("plain.png"), "PNG"));

    EXPECT_TRUE(MakeThumbnail(&widget, path("png-named.gif"), -1, CGeoSize(48, 48), nullptr).isNull());
    EXPECT_EQ(LoadSheetImage(path("png-named.gif")).convertToFormat(QImage::Format_RGB32),
              Pattern(10, 6).convertToFormat(QImage::Format_RGB32));
    for (const char* name : {"anim.gif", "doc.bi", "plain.png"}) {
        const QImage grid = LoadPreviewImage(nullptr, path(QLatin1String(name)), nullptr, -1, nullptr).toImage();
        ASSERT_FALSE(grid.isNull()) << name;
        EXPECT_EQ(LoadSheetImage(path(QLatin1String(name))), grid) << name;
    }
    for (const char* name : {"gif-named.png", "junk.gif", "none.png"})
        EXPECT_TRUE(LoadSheetImage(path(QLatin1String(name))).isNull()) << name;
}

// A file that holds fewer frames than it declares still shows its frame 0,
// with the frame count its header declares; frame 0 itself must be whole.
TEST_F(Preview, BiFileDeclaringMoreFramesThanItHoldsShowsItsFirstFrame)
{
    ASSERT_TRUE(WriteEngineFile(path("doc.bi"), Pattern(12, 9), FileTypeBi));
    const QByteArray whole = ReadBytes(path("doc.bi"));
    PreviewInfo info;
    const QImage first = LoadPreviewImage(nullptr, path("doc.bi"), nullptr, -1, &info).toImage();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(info.frames, 1);
    // Frame and plane counts at offsets 16 and 20 claim three frames.
    QByteArray claiming = whole;
    claiming[16] = 3;
    claiming[20] = 3;
    ASSERT_TRUE(WriteBytes(path("doc.bi"), claiming));
    info = PreviewInfo();
    CGeoSize size;
    const QPixmap shown = LoadPreviewImage(nullptr, path("doc.bi"), &size, -1, &info);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.toImage(), first);
    EXPECT_EQ(size, CGeoSize(12, 9));
    EXPECT_EQ(info.frames, 3);
    EXPECT_EQ(info.width, 12);
    EXPECT_EQ(info.bits, 24);
    EXPECT_FALSE(MakeThumbnail(&widget, path("doc.bi"), -1, CGeoSize(48, 48), &info).isNull());
    EXPECT_EQ(info.frames, 3);

    // Cut inside frame 0's pixels: nothing to show.
    ASSERT_TRUE(WriteBytes(path("doc.bi"), claiming.left(claiming.size() - 1)));
    EXPECT_TRUE(LoadPreviewImage(nullptr, path("doc.bi"), nullptr, -1, &info).isNull());
    EXPECT_TRUE(MakeThumbnail(&widget, path("doc.bi"), -1, CGeoSize(48, 48), &info).isNull());
}

// A cut of an animated GIF inside a frame is refused, a cut between frames
// (the trailer missing) counts the whole frames before it, and bytes of any
// value never run the count past the file.
TEST_F(Preview, GifFramesAreCountedOnlyUpToTheLastWholeFrame)
{
    ASSERT_TRUE(WriteAnimatedGif(path("anim.gif"), 9, 7, 5));
    const QByteArray whole = ReadBytes(path("anim.gif"));
    const auto count = [this](const QByteArray& bytes) {
        if (!WriteBytes(path("probe.gif"), bytes))
            return -1;
        PreviewInfo info;
        return LoadPreviewImage(nullptr, path("probe.gif"), nullptr, -1, &info).isNull() ? 0 : info.frames;
    };
    EXPECT_EQ(count(whole), 5);
    // The writer ends with the trailer and one more byte.
    const qsizetype trailer = whole.lastIndexOf(char(0x3B));
    ASSERT_GT(trailer, whole.size() - 3);
    EXPECT_EQ(count(whole.left(trailer)), 5);
    // The grid's thumbnail reads the same file as the preview does.
    EXPECT_FALSE(MakeThumbnail(&widget, path("probe.gif"), -1, CGeoSize(48, 48), nullptr).isNull());
    // Walking through the file the count rises one whole frame at a time,
    // and falls to nothing inside each frame.
    std::vector<int> seen;
    for (qsizetype n = 0; n < trailer; ++n) {
        const int frames = count(whole.left(n));
        if (frames > 0 && (seen.empty() || seen.back() != frames))
            seen.push_back(frames);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(count(whole.left(trailer - 3)), 0);
    std::mt19937 random(1);
    for (int i = 0; i < 200; ++i) {
        QByteArray noise = whole.left(13);
        for (int k = 0; k < 300; ++k)
            noise.append(char(random()));
        const int n = count(noise);
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 300);
    }
}
