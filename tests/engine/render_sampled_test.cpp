// The sampled render the canvas paints with against the whole-frame render:
// every depth at boundary widths, with and without an alpha channel shown.

#include "engine/imageboard.h"

#include <QImage>
#include <gtest/gtest.h>
#include <random>

namespace {

// A board of the depth whose pixels are seeded noise, optionally with an
// alpha channel of noise whose image plane renders through it.
void MakeNoise(ImageBoard& board, int width, int height, int bits, bool alpha, uint32_t seed)
{
    // Only palette depths get a palette, with 2^bits entries. 24- and 32-bit boards pass null with
    // a count of 0.
    std::vector<PaletteEntry> palette;
    if (bits <= 8) {
        for (int i = 0; i < (1 << bits); ++i)
            palette.push_back({uint8_t(i * 7), uint8_t(255 - i), uint8_t(i * 13), 0});
    }
    ASSERT_EQ(board.Create(width, height, bits, 0xFFFFFF, 0, StyleDefault, false, int(palette.size()),
                           palette.empty() ? nullptr : palette.data()),
              1);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            board.SetPixel(x, y, bits <= 8 ? random() % (1u << bits) : random() & 0xFFFFFF);
    }
    // Pixel (0, 0) of the alpha plane is later set to 0, and the whole-render check expects it to
    // show this index or colour.
    board.SetTransparentIndex(bits <= 8 ? 1 : 0x336699);
    if (!alpha)
        return;
    ASSERT_EQ(board.AddChannelToCurrent(), 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            board.SetPixel(x, y, random() % 4 == 0 ? 255 : random() & 0xFF);
    }
    // One fully transparent pixel, so that the whole-render check has a known value to compare
    // against.
    board.SetPixel(0, 0, 0);
    // Makes the image plane current again after the alpha plane was filled.
    ASSERT_EQ(board.ChangeChannel(0), 1);
}

QImage Sampled(ImageBoard& board, const std::vector<int>& xs, const std::vector<int>& ys)
{
    // The target is two columns and one row larger and is pre-filled with a marker, so the render
    // goes in at offset (2, 1). The copy then cuts out just the sampled area.
    QImage out(int(xs.size()) + 2, int(ys.size()) + 1, QImage::Format_RGB32);
    out.fill(0xFF123456);
    EXPECT_TRUE(board.RenderCurrentFrameSampled(out, 2, 1, xs.data(), int(xs.size()), ys.data(), int(ys.size())));
    return out.copy(2, 1, int(xs.size()), int(ys.size()));
}

} // namespace

TEST(RenderSampled, EveryDepthAndWidthMatchesTheWholeRender)
{
    for (int bits : {1, 4, 8, 24, 32}) {
        for (int width : {1, 4, 7, 8, 9, 15, 33}) {
            for (bool alpha : {false, true}) {
                SCOPED_TRACE(testing::Message() << bits << " bits, width " << width << (alpha ? ", alpha" : ""));
                ImageBoard board;
                // The seed is derived from depth and width, so each case is repeatable and the
                // cases differ from one another.
                MakeNoise(board, width, 5, bits, alpha, uint32_t(bits * 100 + width));
                // Converting to RGB32 gives the same format as the sampled target, so the two
                // images compare directly.
                const QImage whole = board.RenderCurrentFrame().convertToFormat(QImage::Format_RGB32);
                ASSERT_FALSE(whole.isNull());
                if (alpha) {
                    // Fully transparent: the transparent colour (24 bits) or entry (palettes).
                    EXPECT_EQ(whole.pixel(0, 0), bits <= 8 ? qRgb(13, 254, 7) : qRgb(0x99, 0x66, 0x33));
                }

                // Identity sample lists must reproduce the whole render exactly.
                std::vector<int> xs(static_cast<size_t>(width)), ys(5);
                for (int i = 0; i < width; ++i)
                    xs[size_t(i)] = i;
                for (int j = 0; j < 5; ++j)
                    ys[size_t(j)] = j;
                EXPECT_EQ(Sampled(board, xs, ys), whole);

                // Three target pixels a plane pixel, rows reversed and repeated, edges clamped.
                std::vector<int> zx, zy = {4, 4, -3, 2, 2, 9};
                // i / 3 repeats each column three times. width + 5 lies past the right edge and is
                // clamped to width - 1, while the rows -3 and 9 clamp to 0 and 4.
                for (int i = 0; i < 3 * width; ++i)
                    zx.push_back(i / 3);
                zx.push_back(width + 5);
                const QImage zoomed = Sampled(board, zx, zy);
                for (int j = 0; j < int(zy.size()); ++j) {
                    for (int i = 0; i < int(zx.size()); ++i) {
                        const int x = std::clamp(zx[size_t(i)], 0, width - 1);
                        const int y = std::clamp(zy[size_t(j)], 0, 4);
                        ASSERT_EQ(zoomed.pixel(i, j), whole.pixel(x, y)) << i << "," << j;
                    }
                }
            }
        }
    }
}

TEST(RenderSampled, AHiddenImagePlaneShowsTheAlphaPlane)
{
    ImageBoard board;
    MakeNoise(board, 6, 3, 24, true, 5);
    // With the image plane hidden, the render must come out grayscale from the alpha plane, in
    // both render paths.
    ASSERT_EQ(board.SetChannelVisible(0, false), 1);
    const QImage whole = board.RenderCurrentFrame().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Sampled(board, {0, 1, 2, 3, 4, 5}, {0, 1, 2}), whole);
    EXPECT_TRUE(whole.isGrayscale());
}

TEST(RenderSampled, RefusesAnAreaOutsideTheTargetAndAnEmptyBoard)
{
    ImageBoard empty;
    QImage target(4, 4, QImage::Format_RGB32);
    const int xs[] = {0, 0, 0};
    // A board with nothing created refuses to render.
    EXPECT_FALSE(empty.RenderCurrentFrameSampled(target, 0, 0, xs, 3, xs, 3));
    ImageBoard board;
    ASSERT_EQ(board.Create(2, 2, 24), 1);
    // Offset 2 plus 3 columns needs width 5 on a 4-wide target, so the render is refused. A
    // negative row offset and an indexed target are refused too.
    EXPECT_FALSE(board.RenderCurrentFrameSampled(target, 2, 0, xs, 3, xs, 3));
    EXPECT_FALSE(board.RenderCurrentFrameSampled(target, 0, -1, xs, 3, xs, 3));
    QImage indexed(4, 4, QImage::Format_Indexed8);
    EXPECT_FALSE(board.RenderCurrentFrameSampled(indexed, 0, 0, xs, 3, xs, 3));
    // Offset (1, 1) plus 3 samples fits the 4 by 4 target exactly.
    EXPECT_TRUE(board.RenderCurrentFrameSampled(target, 1, 1, xs, 3, xs, 3));
}
