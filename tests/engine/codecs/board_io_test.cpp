// The document side of the codecs: the GIF bridge, rendering and saving.

#include "codec_support.h"

#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"
#include "engine/imageboard.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace codectest;

namespace {

// Unpacks a board colour word, whose low byte is red, then green, then blue, into an opaque QRgb.
// For example, 0x00FF00 gives qRgb(0, 255, 0) and 0x0000FF gives qRgb(255, 0, 0), which matches
// how Render turns 0x332211 into qRgb(0x11, 0x22, 0x33).
QRgb Opaque(uint32_t colorWord)
{
    return qRgb(colorWord & 0xFF, (colorWord >> 8) & 0xFF, (colorWord >> 16) & 0xFF);
}

IMAGEFILEINFO DecodedAnimation()
{
    const QByteArray gif = GifBuilder().Header(6, 4, 2)
        .Bytes(QByteArray("\x21\xFE\x04name\x00", 8))
        .Bytes(QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x05\x00\x00", 19))
        .Control(0x04, 12, 0).Image(0, 0, 6, 4, std::vector<uint8_t>(24, 1))
        .Control(0x09, 30, 2).Image(2, 1, 3, 2, {0, 2, 3, 2, 1, 0})
        .Trailer().Data();
    IMAGEFILEINFO info;
    // An EXPECT rather than an ASSERT, because a helper that returns a value cannot use ASSERT. A
    // failed read still reports the failure and returns whatever info holds.
    EXPECT_EQ(ReadGifBytes(gif, info), CodecError::Ok);
    return info;
}

TEST(BoardBridge, DecodedGifBecomesFramesWithAlphaForTransparency)
{
    const IMAGEFILEINFO info = DecodedAnimation();
    ImageBoard board;
    ASSERT_EQ(board.CreateFromFileInfo(info), CodecError::Ok);
    EXPECT_EQ(board.FrameCount(), 2);
    // Three planes: one image plane per frame, plus the alpha channel added for the frame that
    // declares a transparent index.
    EXPECT_EQ(board.PlaneCount(), 3);
    EXPECT_EQ(board.LoopWord(), ImageBoard::kLoopFlag | 5);
    EXPECT_EQ(board.ImageName(), QString("name"));
    EXPECT_EQ(board.CanvasWidth(), 6);
    const PlaneRecord& first = *board.Plane(0);
    EXPECT_EQ(first.bitsPerPixel, 4);
    EXPECT_EQ(first.paletteCount, 4);
    // The delay is stored in milliseconds, so 12 hundredths become 120.
    EXPECT_EQ(first.delay, 120);
    EXPECT_EQ(first.disposal, 0x04);
    EXPECT_EQ(first.resolution, 72);
    // Background index 0 of the global palette (0, 0, 255).
    EXPECT_EQ(first.backgroundColor, 0xFF0000u);
    const PlaneRecord& second = *board.Plane(1);
    EXPECT_EQ(second.offsetX, 2);
    EXPECT_EQ(second.transparentIndex, 2u);
    ASSERT_TRUE(board.HasChannel(1));
    board.GotoFrame(1, 1);
    // The second frame's indexes are {0, 2, 3, 2, 1, 0}, and index 2 is transparent. Positions 1
    // and 3 therefore get alpha 0, and every other position gets 255.
    const std::vector<uint32_t> alpha{255, 0, 255, 0, 255, 255};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(board.GetPixel(i % 3, i / 3), alpha[size_t(i)]) << i;
    ImageBoard empty;
    // An info with no frames is refused as unreadable rather than producing an empty document.
    EXPECT_EQ(empty.CreateFromFileInfo(IMAGEFILEINFO()), CodecError::CantRead);
}

TEST(BoardBridge, ExportSharesOnePaletteOnlyWhenEveryFrameHasIt)
{
    ImageBoard board;
    ASSERT_EQ(board.CreateFromFileInfo(DecodedAnimation()), CodecError::Ok);
    IMAGEFILEINFO info;
    // ExportFileInfo returns the frame count. Both frames carry the same four colours, so they are
    // written once as the global palette and no frame keeps a local one.
    ASSERT_EQ(board.ExportFileInfo(info, true), 2);
    EXPECT_EQ(info.globalCount, 4);
    EXPECT_EQ(info.frames[0].paletteCount, 0);
    EXPECT_EQ(info.frames[0].colorBits, 2);

    PaletteEntry changed[4];
    std::copy_n(board.GetPalette(board.PlaneIndex(1, 0)), 4, changed);
    // Flipping the lowest bit of one red value is enough to make frame 1's palette differ from
    // frame 0's. Once they differ, no palette is shared and each frame gets its own four entries.
    changed[3].red ^= 1;
    board.GotoFrame(1, 0);
    board.SetPalette(4, changed);
    ASSERT_EQ(board.ExportFileInfo(info, true), 2);
    EXPECT_EQ(info.globalCount, 0);
    EXPECT_EQ(info.frames[0].paletteCount, 4);
    EXPECT_EQ(info.frames[1].paletteCount, 4);
}

TEST(BoardBridge, DelaysRoundToHundredthsWithoutWrap)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(1, 1, 8, 0), 1);
    // Milliseconds round half up to hundredths: 104 gives 10.4, which becomes 10, and 105 gives
    // 10.5, which becomes 11. Values above the 16-bit field are clamped. 900000 ms is 90000
    // hundredths, which is written as 65535 instead of wrapping to 24464.
    for (const auto& [ms, hundredths] : std::vector<std::pair<int, int>>{{104, 10}, {105, 11}, {32763, 3276}, {400000, 40000}, {900000, 65535}}) {
        board.SetFrameDelay(ms);
        IMAGEFILEINFO info;
        board.ExportFileInfo(info, true);
        EXPECT_EQ(info.frames[0].delay, hundredths) << ms;
    }
}

TEST(BoardBridge, ExportLeavesTheDocumentAlone)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(4, 1, 8, 0), 1);
    for (int x = 0; x < 4; ++x)
        board.SetPixel(x, 0, uint32_t(10 + x));
    // On an 8-bit plane the transparent value is a palette index.
    board.SetTransparentIndex(3);
    ASSERT_EQ(board.AddChannel(0, 1, true), 1);
    // Alpha values just below and at half (127 and 128) test the cut-off. Alpha below 128 turns a
    // pixel into the transparent index on export, while 128 and above keep the pixel.
    const uint32_t alpha[4] = {0, 127, 128, 255};
    for (int x = 0; x < 4; ++x)
        board.SetPixel(x, 0, alpha[x]);
    // The document starts consistent: no opaque pixel uses the transparent index 3.
    EXPECT_EQ(board.TransparencyOverlaps(0), 0);
    board.ChangeChannel(0);
    const std::vector<uint8_t> before = board.Plane(0)->pixels;

    IMAGEFILEINFO info;
    board.ExportFileInfo(info, true);
    // The first two pixels have alpha 0 and 127, so they become index 3. The last two keep their
    // values 12 and 13. Flag bit 1 marks the frame as having a transparent index.
    EXPECT_EQ(FrameIndexes(info.frames[0]), (std::vector<uint8_t>{3, 3, 12, 13}));
    EXPECT_EQ(info.frames[0].flags & 1, 1);
    // Export builds the transparent frame in the info only. The plane's pixels and the current
    // frame and channel are unchanged afterwards.
    EXPECT_EQ(board.Plane(0)->pixels, before);
    EXPECT_EQ(board.CurrentFrame(), 0);
    EXPECT_EQ(board.CurrentChannel(), 0);

    // An opaque pixel of the transparent index now clashes.
    board.SetPixel(3, 0, 3);
    // Pixel 3 has alpha 255 but now holds index 3, so exactly one opaque pixel collides with the
    // transparent index.
    EXPECT_EQ(board.TransparencyOverlaps(0x100000), 1);
}

TEST(Render, PalettePlanesGiveIndexedImagesAndDeepPlanesRgb)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(9, 2, 1, 0), 1);
    // PaletteEntry fields run blue, green, red, then a spare byte. So {0, 0, 0x80, 0} renders as
    // qRgb(0x80, 0, 0).
    const PaletteEntry two[2] = {{0, 0, 0x80, 0}, {0xF0, 0xCA, 0xA6, 0}};
    board.SetPalette(2, two);
    board.SetPixel(3, 1, 1);
    QImage image = board.Render();
    ASSERT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.size(), QSize(9, 2));
    EXPECT_EQ(image.pixelIndex(3, 1), 1);
    EXPECT_EQ(image.pixelIndex(2, 1), 0);
    EXPECT_EQ(image.color(0), qRgb(0x80, 0, 0));
    EXPECT_EQ(image.color(1), qRgb(0xA6, 0xCA, 0xF0));
    // The plane's two colours, no more.
    EXPECT_EQ(image.colorCount(), 2);

    // Create on the same board replaces the plane with a 24-bit one. Deep planes render as RGB32
    // rather than as an indexed image.
    ASSERT_EQ(board.Create(5, 3, 24, 0), 1);
    board.SetPixel(4, 2, 0x332211);
    image = board.Render();
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.pixel(4, 2), qRgb(0x11, 0x22, 0x33));
}

// The colour table reaches past the palette only as far as an index does,
// and what lies past it shows black.
TEST(Render, AnIndexPastThePaletteShowsBlack)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(3, 1, 1, 0), 1);
    const PaletteEntry two[2] = {{0, 0, 0xFF, 0}, {0xFF, 0, 0, 0}};
    board.SetPalette(2, two);
    board.SetPixel(1, 0, 1);
    // Transparent index 5 lies past the two-entry palette, which forces the colour table to grow
    // to six entries.
    board.SetTransparentIndex(5);
    ASSERT_EQ(board.AddChannel(0, 1, true), 1);
    board.SetPixel(1, 0, 255);
    board.SetPixel(2, 0, 255);
    board.ChangeChannel(0);
    // Pixel 0 keeps the alpha channel's starting value, which is below half, so it renders as
    // index 5. Entry 5 is black. Pixels 1 and 2 are opaque and show palette entries 1 and 0.
    const QImage image = board.RenderCurrentFrame();
    ASSERT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.pixelIndex(0, 0), 5);
    EXPECT_EQ(image.colorCount(), 6);
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 0, 0xFF));
    EXPECT_EQ(image.pixel(2, 0), qRgb(0xFF, 0, 0));
}

TEST(Render, RectanglesAreClippedToThePlane)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(10, 6, 8, 0), 1);
    board.SetPixel(9, 5, 7);
    // CGeoRect takes left, top, right and bottom. A rectangle starting at the right edge (x = 10)
    // or with zero width (3 to 3) clips to nothing, and the result is a null image.
    CGeoRect outside(10, 0, 12, 3);
    EXPECT_TRUE(board.Render(&outside).isNull());
    CGeoRect empty(3, 3, 3, 5);
    EXPECT_TRUE(board.Render(&empty).isNull());
    // (8, 4)–(20, 20) clips to (8, 4)–(10, 6), which is 2x2. The pixel set at (9, 5) lands at (1,
    // 1) of the cut.
    CGeoRect across(8, 4, 20, 20);
    const QImage cut = board.Render(&across);
    EXPECT_EQ(cut.size(), QSize(2, 2));
    EXPECT_EQ(cut.pixelIndex(1, 1), 7);
    CGeoRect negative(-5, -5, 2, 2);
    // A rectangle starting at (-5, -5) clips to (0, 0)–(2, 2).
    EXPECT_EQ(board.RenderRegion(negative, -1, 0).size(), QSize(2, 2));
}

TEST(Render, CompositeBlendsWithTheTransparentColour)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(4, 1, 24, 0), 1);
    for (int x = 0; x < 4; ++x)
        board.SetPixel(x, 0, 0x0000FF);
    // On a 24-bit plane the transparent value is a colour, here green, and it is blended in where
    // alpha is low.
    board.SetTransparentIndex(0x00FF00);
    ASSERT_EQ(board.AddChannel(0, 1, true), 1);
    const uint32_t alpha[4] = {0, 255, 128, 1};
    for (int x = 0; x < 4; ++x)
        board.SetPixel(x, 0, alpha[x]);
    board.ChangeChannel(0);
    QImage image = board.RenderCurrentFrame();
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(255, 0, 0));
    // The blend is colour·a/255 + transparent·(255−a)/255 per component. For alpha 128, red is
    // 255·128/255 = 128 and green is 255·127/255 = 127. For alpha 1 the result is (1, 254, 0).
    EXPECT_EQ(image.pixel(2, 0), qRgb(128, 127, 0));
    EXPECT_EQ(image.pixel(3, 0), qRgb(1, 254, 0));

    // A hidden image channel shows the alpha channel as grey.
    board.SetChannelVisible(0, false);
    image = board.RenderCurrentFrame();
    ASSERT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(qGray(image.pixel(2, 0)), 128);
}

TEST(Render, PaletteCompositeTakesTheTransparentIndexBelowHalf)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(2, 1, 8, 0), 1);
    board.SetPixel(0, 0, 5);
    board.SetPixel(1, 0, 5);
    board.SetTransparentIndex(9);
    ASSERT_EQ(board.AddChannel(0, 1, true), 1);
    // The palette case does not blend. Alpha 127, below half, takes the transparent index 9, while
    // alpha 128 keeps index 5.
    board.SetPixel(0, 0, 127);
    board.SetPixel(1, 0, 128);
    CGeoRect out;
    const QImage image = board.RenderFrame(out, 7);
    EXPECT_EQ(out.Width(), 2);
    EXPECT_EQ(image.pixelIndex(0, 0), 9);
    EXPECT_EQ(image.pixelIndex(1, 0), 5);
}

TEST(Render, AnotherFramesPlaneIsReadWithinItsOwnSize)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(40, 30, 8, 0), 1);
    ASSERT_EQ(board.InsertFrame(false, 1, 1, true), 1);
    // Create acts on the frame InsertFrame just made current, so frame 1 becomes 3x2 while frame 0
    // stays 40x30.
    ASSERT_EQ(board.Create(3, 2, 8, 0), 1);
    board.GotoFrame(0, 0);
    CGeoRect out;
    EXPECT_EQ(board.RenderFrame(out, 1).size(), QSize(3, 2));
    const CGeoRect big(0, 0, 40, 30);
    // A 40x30 rectangle from frame 0's size is clipped to frame 1's own 3x2 plane, not read past
    // it.
    EXPECT_EQ(board.Render(&big, board.PlaneIndex(1, 0)).size(), QSize(3, 2));
}

// Each test gets a fresh temporary directory. Path joins a file name onto it, so saved files never
// collide between tests.
class SaveFile : public ::testing::Test {
protected:
    QString Path(const char* name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

TEST_F(SaveFile, GifAndBiRoundTrip)
{
    ImageBoard board;
    ASSERT_EQ(board.CreateFromFileInfo(DecodedAnimation()), CodecError::Ok);
    // Type 5 is the GIF writer. Its output is read back through the GIF loader and bridged into a
    // second document.
    ASSERT_EQ(board.SaveFile(Path("a.gif"), 5), CodecError::Ok);
    IMAGEFILEINFO info;
    ASSERT_EQ(LoadGif(Path("a.gif"), info, nullptr, 0), CodecError::Ok);
    ImageBoard back;
    ASSERT_EQ(back.CreateFromFileInfo(info), CodecError::Ok);
    // Both documents call StorePlane before their plane records are compared.
    back.StorePlane();
    board.StorePlane();
    ASSERT_EQ(back.PlaneCount(), board.PlaneCount());
    for (int i = 0; i < board.PlaneCount(); ++i)
        EXPECT_EQ(back.Plane(i)->pixels, board.Plane(i)->pixels) << i;
    // Frame 1 was decoded with 30 hundredths, and it survives the write and re-read as 300 ms.
    EXPECT_EQ(back.Plane(1)->delay, 300);

    // Type 1 writes the bi format. The file must match WriteBiBytes on the same board byte for
    // byte.
    ASSERT_EQ(board.SaveFile(Path("a.bi"), 1), CodecError::Ok);
    QFile file(Path("a.bi"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), WriteBiBytes(board));
}

TEST_F(SaveFile, AFailedGifSaveLeavesTheOldFileWhole)
{
    {
        QFile old(Path("old.gif"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("precious");
    }
    ImageBoard board;
    ASSERT_EQ(board.Create(3, 3, 24, 0), 1);
    // A 24-bit plane cannot be written as GIF. The error comes back and the existing file keeps
    // its old contents.
    EXPECT_EQ(board.SaveFile(Path("old.gif"), 5), CodecError::GifInvalidBits);
    QFile old(Path("old.gif"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("precious"));
    // A path inside a missing directory fails as CantCreateFile.
    EXPECT_EQ(board.SaveFile(m_dir.filePath("no/such/dir/x.bi"), 1), CodecError::CantCreateFile);
}

TEST_F(SaveFile, TypesOutsideTheTableWriteNothing)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(3, 3, 24, 0), 1);
    // Type codes that the dispatch table does not cover are 3, 6, 7, 8 and 13. Each must be
    // refused before any file is created.
    for (int type : {3, 6, 7, 8, 13}) {
        EXPECT_EQ(board.SaveFile(Path("x.out"), type), CodecError::BadSaveFormat) << type;
        EXPECT_FALSE(QFile::exists(Path("x.out")));
    }
}

TEST_F(SaveFile, JpegQualityFollowsTheCompression)
{
    // Compression 0 to 255 maps linearly onto quality 100 down to 0, so 128 gives 50.
    EXPECT_EQ(ImageBoard::JpegQuality(0), 100);
    EXPECT_EQ(ImageBoard::JpegQuality(128), 50);
    EXPECT_EQ(ImageBoard::JpegQuality(255), 0);
    ImageBoard board;
    ASSERT_EQ(board.Create(16, 16, 24, 0x808080), 1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            board.SetPixel(x, y, uint32_t(x * 977 + y * 131071) * 2654435761u & 0xFFFFFF);
    board.SetJpegCompression(0);
    ASSERT_EQ(board.SaveFile(Path("best.jpg"), 4), CodecError::Ok);
    board.SetJpegCompression(255);
    ASSERT_EQ(board.SaveFile(Path("worst.jpg"), 4), CodecError::Ok);
    EXPECT_GT(QFile(Path("best.jpg")).size(), QFile(Path("worst.jpg")).size());
}

TEST_F(SaveFile, ToolkitFormatsWriteTheCurrentFramesPicture)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(4, 3, 24, 0), 1);
    board.SetPixel(1, 1, 0x0000FF);
    ASSERT_EQ(board.InsertFrame(false, 1, 1, true), 1);
    ASSERT_EQ(board.Create(4, 3, 24, 0), 1);
    board.SetPixel(2, 2, 0x00FF00);
    ASSERT_EQ(board.AddChannelToCurrent(), 1);     // the alpha channel is current
    // Type 11 writes PNG through the toolkit. It writes the current frame (frame 1) even though
    // the alpha channel is current.
    ASSERT_EQ(board.SaveFile(Path("f.png"), 11), CodecError::Ok);
    const QImage png(Path("f.png"));
    ASSERT_EQ(png.size(), QSize(4, 3));
    EXPECT_EQ(png.pixel(2, 2), Opaque(0x00FF00));
    // The blue pixel at (1, 1) was drawn in frame 0, so frame 1 shows black there.
    EXPECT_EQ(png.pixel(1, 1), Opaque(0));

    // PNM: a bitmap for black and white, a grey map for grey, a pixel map
    // for colour, so that every picture reads back as it was: a 1-bit plane
    // of black, or white, and one colour is a colour picture.
    const PaletteEntry black{0, 0, 0, 0}, white{255, 255, 255, 0}, red{0, 0, 255, 0}, green{0, 255, 0, 0},
        blue{255, 0, 0, 0};
    struct Case {
        const char* what;
        int bits;
        std::vector<PaletteEntry> palette;
        const char* magic;
    };
    const Case cases[] = {
        {"black and white", 1, {black, white}, "P4"},
        {"white and black", 1, {white, black}, "P4"},
        {"black and red", 1, {black, red}, "P6"},
        {"green and black", 1, {green, black}, "P6"},
        {"white and blue", 1, {white, blue}, "P6"},
        {"red and blue", 1, {red, blue}, "P6"},
        {"grey", 8, {}, "P5"},
        {"true colour", 24, {}, "P6"},
    };
    for (const Case& c : cases) {
        ImageBoard plane;
        ASSERT_EQ(plane.Create(5, 4, c.bits, 0), 1);
        if (c.bits == 8)
            plane.SetGreyPalette();
        if (c.bits == 1) {
            plane.SetPalette(int(c.palette.size()), c.palette.data());
            plane.SetPixel(1, 1, 1);
        }
        if (c.bits == 24)
            plane.SetPixel(1, 1, 0x00FF0000);
        // The expected colours come from the board's own rendering, so each format must reproduce
        // what Render shows.
        const QImage expected = plane.Render();
        // Type 12 writes PNM. The first two bytes hold the magic that names the variant chosen.
        ASSERT_EQ(plane.SaveFile(Path("p.pnm"), 12), CodecError::Ok) << c.what;
        QFile file(Path("p.pnm"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.read(2), QByteArray(c.magic)) << c.what;
        const QImage back(Path("p.pnm"));
        for (const QPoint p : {QPoint(0, 0), QPoint(1, 1)})
            EXPECT_EQ(back.pixel(p), expected.pixel(p)) << c.what;
    }
}

} // namespace

namespace {

TEST(BoardBridge, AnEmptyDocumentExportsNothingAndCannotBeSavedAsGif)
{
    ImageBoard board;
    IMAGEFILEINFO info;
    // With no planes, export reports zero frames and leaves the frame list empty.
    EXPECT_EQ(board.ExportFileInfo(info, true), 0);
    EXPECT_TRUE(info.frames.empty());
    int result = 0;
    // Writing the resulting empty info as GIF reports GifInvalidBits through the result pointer.
    WriteGifBytes(info, &result);
    EXPECT_EQ(result, CodecError::GifInvalidBits);
    EXPECT_TRUE(board.RenderCurrentFrame().isNull());
}

} // namespace

namespace {

TEST(BoardBridge, ARecordThatCannotBePlacedLeavesTheDocumentAsItWas)
{
    ImageBoard board;
    ASSERT_EQ(board.CreateFromFileInfo(DecodedAnimation()), CodecError::Ok);
    board.StorePlane();
    const std::vector<uint8_t> pixels = board.Plane(0)->pixels;

    struct Case {
        const char* what;
        int colorBits;
        int width;
    };
    // Each case breaks only frame 1 of an otherwise good info: 16 colour bits, zero colour bits,
    // or zero width.
    for (const Case c : {Case{"sixteen bits", 16, 2}, Case{"no colour bits", 0, 2}, Case{"no width", 8, 0}}) {
        IMAGEFILEINFO info = DecodedAnimation();
        // The loop flags and comment are changed too, so a partly applied import would show up as
        // a changed name or loop word.
        info.loopFlags = 0;
        info.comment = "other";
        info.frames[1].colorBits = c.colorBits;
        info.frames[1].header.width = c.width;
        // The failure is reported as NoMemory. Frame count, plane count, name, loop word and frame
        // 0's pixels must all be as they were before the call.
        EXPECT_EQ(board.CreateFromFileInfo(info), CodecError::NoMemory) << c.what;
        EXPECT_EQ(board.FrameCount(), 2) << c.what;
        EXPECT_EQ(board.PlaneCount(), 3) << c.what;
        EXPECT_EQ(board.ImageName(), QString("name")) << c.what;
        EXPECT_EQ(board.LoopWord(), ImageBoard::kLoopFlag | 5) << c.what;
        EXPECT_EQ(board.Plane(0)->pixels, pixels) << c.what;
    }
}

class SaveDispatch : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// Every type code of the table writes its own format; the file reads back
// as that format with the picture's pixels.
TEST_F(SaveDispatch, EveryTypeCodeWritesItsFormat)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(6, 3, 1, 0), 1);
    const PaletteEntry bw[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    board.SetPalette(2, bw);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            board.SetPixel(x, y, uint32_t((x + y) % 2));

    struct Case {
        int type;
        const char* format;     // as the toolkit's reader names it; null: our own
        bool exact;
    };
    // JPEG alone is lossy, so it is checked with a tolerance of 48 grey levels. Every other type
    // must read back exactly.
    const Case cases[] = {{1, nullptr, true}, {2, "bmp", true}, {4, "jpeg", false}, {5, nullptr, true},
                          {9, "xbm", true}, {10, "xpm", true}, {11, "png", true}, {12, "pbm", true}};
    for (const Case c : cases) {
        const QString path = Path(QString("out%1").arg(c.type));
        ASSERT_EQ(board.SaveFile(path, c.type), CodecError::Ok) << c.type;
        QImage image;
        if (c.type == 1) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            ImageBoard back;
            ASSERT_EQ(ReadBiBytes(file.readAll(), back), CodecError::Ok);
            image = back.Render();
        } else if (c.type == 5) {
            IMAGEFILEINFO info;
            ASSERT_EQ(LoadGif(path, info, nullptr, 0), CodecError::Ok);
            ImageBoard back;
            ASSERT_EQ(back.CreateFromFileInfo(info), CodecError::Ok);
            image = back.Render();
        } else {
            QImageReader reader(path);
            // Content-based detection makes the reader name the format actually written, whatever
            // the file name says.
            reader.setDecideFormatFromContent(true);
            EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.type;
            image = reader.read();
        }
        ASSERT_EQ(image.size(), QSize(6, 3)) << c.type;
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 6; ++x) {
                const int expected = (x + y) % 2 ? 255 : 0;
                const int got = qGray(image.pixel(x, y));
                if (c.exact)
                    EXPECT_EQ(got, expected) << c.type << " at " << x << "," << y;
                else
                    EXPECT_NEAR(got, expected, 48) << c.type << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(SaveDispatch, SaveJpegWritesTheFrameAndKeepsTheSelection)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(8, 8, 24, 0xFFFFFF), 1);
    // Fill paints the whole plane with 0x0000FF, which is red in board word order, over the white
    // it was created with.
    ASSERT_EQ(board.Fill(0x0000FF), 1);
    ASSERT_EQ(board.AddChannelToCurrent(), 1);
    ASSERT_EQ(board.CurrentChannel(), 1);
    // SaveJpeg writes the frame's picture while the alpha channel is current, and the current
    // frame and channel stay where they were.
    ASSERT_EQ(board.SaveJpeg(Path("s.jpg")), CodecError::Ok);
    QImageReader reader(Path("s.jpg"));
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage image = reader.read();
    ASSERT_EQ(image.size(), QSize(8, 8));
    EXPECT_GT(qRed(image.pixel(4, 4)), 200);
    EXPECT_LT(qBlue(image.pixel(4, 4)), 50);
    EXPECT_EQ(board.CurrentFrame(), 0);
    EXPECT_EQ(board.CurrentChannel(), 1);
    // A path inside a missing directory fails as CantWrite.
    EXPECT_EQ(board.SaveJpeg(Path("no/such/dir/s.jpg")), CodecError::CantWrite);
}

} // namespace
