/*
 * Tests the pixmap helpers and the bitmap cache on small synthetic images. CoordinateImage encodes
 * each pixel's x and y in its red and green so that a crop or shift can be checked pixel by pixel.
 * The tests cover cropping with black fill outside the source, exact-size and mirrored scaling,
 * aligned drawing clipped to a box, the self-erasing XOR band with its dot pattern and its repaint
 * in parts, red-keyed masks, and a cache that returns one pixmap per key.
 */
#include "foundation/core/global.h"
#include "foundation/ui/bitmapcache.h"
#include "foundation/ui/pixmaputil.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Each pixel's colour names its coordinates.
QImage CoordinateImage(int w, int h)
{
    // Coordinates above 255 wrap through & 0xFF. Blue is always 77, so no copied pixel is black,
    // which keeps copied pixels apart from the black fill.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, 77));
    return image;
}

// Normalises any pixmap format to RGB32 so pixel() can be compared with qRgb values.
QImage ToRgb(const QPixmap& pm) { return pm.toImage().convertToFormat(QImage::Format_RGB32); }

} // namespace

TEST(PixmapUtil, CropMovesThePictureAndCuts)
{
    const QPixmap source = QPixmap::fromImage(CoordinateImage(200, 200));

    // A QRect from two points is inclusive, so (-5,-5)–(94,94) is 100×100. Each result pixel (x,y)
    // is source pixel (x−left, y−top); here that is (x+5, y+5).
    QImage cut = ToRgb(CropPixmap(source, QRect(QPoint(-5, -5), QPoint(94, 94))));
    ASSERT_EQ(cut.size(), QSize(100, 100));
    for (int y = 0; y < 100; y += 11)
        for (int x = 0; x < 100; x += 9)
            EXPECT_EQ(cut.pixel(x, y), qRgb(x + 5, y + 5, 77)) << x << "," << y;

    // With top-left (10,10) the picture moves right and down by 10: columns and rows 0..9 are
    // black, and (99,99) takes source (89,89).
    QImage moved = ToRgb(CropPixmap(source, QRect(QPoint(10, 10), QPoint(109, 109))));
    ASSERT_EQ(moved.size(), QSize(100, 100));
    EXPECT_EQ(moved.pixel(9, 50), qRgb(0, 0, 0));
    EXPECT_EQ(moved.pixel(50, 9), qRgb(0, 0, 0));
    EXPECT_EQ(moved.pixel(10, 10), qRgb(0, 0, 77));
    EXPECT_EQ(moved.pixel(99, 99), qRgb(89, 89, 77));

    // Entirely outside the source: all black, no negative copy.
    QImage away = ToRgb(CropPixmap(source, QRect(QPoint(-300, -300), QPoint(-291, -291))));
    ASSERT_EQ(away.size(), QSize(10, 10));
    EXPECT_EQ(away.pixel(5, 5), qRgb(0, 0, 0));
    // A rectangle from (5,5) to (4,4) has zero width and height and gives a null pixmap.
    EXPECT_TRUE(CropPixmap(source, QRect(QPoint(5, 5), QPoint(4, 4))).isNull());
}

TEST(PixmapUtil, ScaleGivesTheExactSize)
{
    const QPixmap source = QPixmap::fromImage(CoordinateImage(7, 3));
    for (const CGeoSize& size : {CGeoSize(13, 29), CGeoSize(1, 1), CGeoSize(3, 7), CGeoSize(700, 2)})
        EXPECT_EQ(ScalePixmap(source, size).size(), QSize(size.cx, size.cy));
    // A zero side or a null source gives a null pixmap.
    EXPECT_TRUE(ScalePixmap(source, CGeoSize(0, 5)).isNull());
    EXPECT_TRUE(ScalePixmap(QPixmap(), CGeoSize(5, 5)).isNull());
    // A negative side scales by a negative factor: the picture mirrored.
    const QImage plain = ScalePixmap(source, CGeoSize(14, 6)).toImage();
    const struct {
        CGeoSize size;
        bool across, down;
    } mirrors[] = {{{-14, 6}, true, false}, {{14, -6}, false, true}, {{-14, -6}, true, true}};
    for (const auto& m : mirrors) {
        const QImage mirrored = ScalePixmap(source, m.size).toImage();
        EXPECT_EQ(mirrored, plain.mirrored(m.across, m.down)) << m.size.cx << "," << m.size.cy;
    }
}

TEST(PixmapUtil, DrawAligned)
{
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QPixmap pm = QPixmap::fromImage(red);
    struct Case {
        int x1, y1, x2, y2, flags;
        QRect expected; // the pixels painted
    } cases[] = {
        {0, 0, 9, 9, 0, QRect(0, 0, 4, 4)},
        {0, 0, 9, 9, AlignHCentre | AlignVCentre, QRect(3, 3, 4, 4)},
        {0, 0, 9, 9, AlignRightEdge | AlignBottomEdge, QRect(5, 5, 4, 4)},
        {0, 0, 9, 9, AlignHCentre | AlignRightEdge, QRect(3, 0, 4, 4)}, // centring wins
        {2, 2, 4, 4, 0, QRect(2, 2, 2, 2)},                              // cut at the box
        {5, 5, 5, 5, 0, QRect()},                                        // nothing fits
    };
    for (const Case& c : cases) {
        QImage image(12, 12, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            DrawPixmapAligned(painter, pm, c.x1, c.y1, c.x2, c.y2, c.flags);
        }
        // Every pixel is checked both ways: red exactly inside the expected rectangle and nowhere
        // else.
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                EXPECT_EQ(image.pixel(x, y) == qRgb(255, 0, 0), c.expected.contains(x, y))
                    << "flags " << c.flags << " box " << c.x1 << "," << c.y1 << " at " << x << "," << y;
    }
}

TEST(PixmapUtil, XorRectShowsAndRemovesItself)
{
    // Black and white are the extremes for an inversion; the third colour is a mixed case.
    for (const QColor& background : {QColor(Qt::black), QColor(Qt::white), QColor(100, 150, 200)}) {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(background);
        const QImage before = image;
        const CGeoRect r(3, 4, 13, 12);
        {
            QPainter painter(&image);
            DrawXorRect(painter, r);
        }
        EXPECT_NE(image, before) << "the band must show on " << qPrintable(background.name());
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                // The band lies on the border of the half-open rectangle: columns left and
                // right−1, rows top and bottom−1.
                const bool onOutline = (x == r.left || x == r.right - 1) && y >= r.top && y < r.bottom;
                const bool onEdge = (y == r.top || y == r.bottom - 1) && x >= r.left && x < r.right;
                // Off the border nothing may change. On it, pixels in the gaps between dots stay
                // as they were, and changed pixels must be exactly inverted with alpha still 255.
                if (!onOutline && !onEdge) {
                    EXPECT_EQ(image.pixel(x, y), before.pixel(x, y)) << x << "," << y;
                } else if (image.pixel(x, y) != before.pixel(x, y)) {
                    // Inverted, and still opaque.
                    EXPECT_EQ(image.pixel(x, y), 0xFF000000 | (~before.pixel(x, y) & 0xFFFFFF));
                }
            }
        {
            // A second draw inverts the same pixels again, so the image returns exactly to what it
            // was.
            QPainter painter(&image);
            DrawXorRect(painter, r);
        }
        EXPECT_EQ(image, before) << qPrintable(background.name());
    }
}

// The band's dots on white: one pixel in three of the outline, clockwise from
// the top-left pixel, each pixel once, also for a band one pixel high or wide.
TEST(PixmapUtil, XorRectDotsEveryThirdPixelOfTheOutlineOnce)
{
    struct Case {
        CGeoRect r;
        std::vector<const char*> rows;
    };
    // In the first case the border of (1,1,6,5) has 14 pixels taken clockwise from (1,1): the dots
    // fall on positions 0, 3, 6, 9 and 12, that is (1,1), (4,1), (5,3), (3,4) and (1,3). The
    // one-pixel-wide band's 6 pixels give dots at (1,1) and (1,4).
    const Case cases[] = {
        {{1, 1, 6, 5}, {".......", ".#..#..", ".......", ".#...#.", "...#...", "......."}},
        {{1, 1, 6, 4}, {".......", ".#..#..", ".......", "..#..#.", "......."}},
        {{1, 1, 9, 2}, {"..........", ".#..#..#..", ".........."}},
        {{1, 1, 2, 7}, {"...", ".#.", "...", "...", ".#.", "...", "...", "..."}},
    };
    for (const Case& c : cases) {
        const int width = int(std::strlen(c.rows[0]));
        const int height = int(c.rows.size());
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            DrawXorRect(painter, c.r);
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                EXPECT_EQ(image.pixel(x, y), c.rows[size_t(y)][x] == '#' ? 0xFF000000u : 0xFFFFFFFFu)
                    << "band " << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom << " at " << x
                    << "," << y;
    }
}

// A band painted through a painter on a part of the image (its origin moved
// there, as a repaint of one rectangle does) shows the pixels of the band
// painted whole, for parts of any size and offset.
TEST(PixmapUtil, XorRectPaintedInPartsIsTheBandPaintedWhole)
{
    // The rectangles include thin bands, a single pixel and the whole image.
    const CGeoRect rects[] = {{3, 4, 33, 25}, {2, 2, 3, 20}, {1, 7, 38, 8}, {5, 5, 6, 6}, {0, 0, 40, 30}};
    const QSize parts[] = {{7, 5}, {3, 11}, {13, 13}, {40, 1}};
    for (const CGeoRect& r : rects) {
        QImage whole = CoordinateImage(40, 30);
        {
            QPainter painter(&whole);
            DrawXorRect(painter, r);
        }
        for (const QSize& part : parts) {
            // Two grid phases: one aligned with the origin, and one shifted so that the pieces'
            // edges fall at other points of the dot pattern.
            for (const QPoint phase : {QPoint(0, 0), QPoint(part.width() / 2, part.height() - 1)}) {
                QImage pieces = CoordinateImage(40, 30);
                for (int y = -phase.y(); y < 30; y += part.height())
                    for (int x = -phase.x(); x < 40; x += part.width()) {
                        // Each grid cell is clipped to the image, so cells that start at negative
                        // offsets keep only their on-image part.
                        const QRect piece = QRect(QPoint(x, y), part) & pieces.rect();
                        // The view shares pieces' memory and uses its stride, so drawing into view
                        // writes straight into pieces at the piece's place; RGB32 has 4 bytes per
                        // pixel.
                        QImage view(pieces.bits() + piece.top() * pieces.bytesPerLine() + piece.left() * 4,
                                    piece.width(), piece.height(), pieces.bytesPerLine(), QImage::Format_RGB32);
                        QPainter painter(&view);
                        // After the translation the painter uses whole-image coordinates. The
                        // pieces add up to the whole band only if the dots follow absolute
                        // positions rather than the painter's origin.
                        painter.translate(-piece.topLeft());
                        DrawXorRect(painter, r);
                    }
                EXPECT_EQ(pieces, whole) << "band " << r.left << "," << r.top << "," << r.right << "," << r.bottom
                                         << " in parts of " << part.width() << " by " << part.height() << " from "
                                         << phase.x() << "," << phase.y();
            }
        }
    }
}

// Only pure red (255,0,0) becomes transparent; red 254, black and white all stay opaque.
TEST(PixmapUtil, RedToMask)
{
    QImage image(4, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(254, 0, 0, 255));
    image.setPixel(2, 0, qRgba(0, 0, 0, 255));
    image.setPixel(3, 0, qRgba(255, 255, 255, 255));
    QPixmap pm = QPixmap::fromImage(image);
    RedToMask(pm);
    const QImage result = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(result.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(result.pixel(1, 0)), 255);
    EXPECT_EQ(qAlpha(result.pixel(2, 0)), 255);
    EXPECT_EQ(qAlpha(result.pixel(3, 0)), 255);
}

namespace {
// Two arrays with the same content at different addresses, used to show that the cache keys on the
// pointer.
const char* const kRedDot[] = {"2 2 2 1", "r c #FF0000", "b c #000000", "rb", "br"};
const char* const kRedDotCopy[] = {"2 2 2 1", "r c #FF0000", "b c #000000", "rb", "br"};
} // namespace

TEST(BitmapCache, BuildsEachPictureOnce)
{
    CRedTransBitmapList list;
    const QPixmap* first = FindOrCreateBitmap(list, kRedDot);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), QSize(2, 2));
    EXPECT_EQ(FindOrCreateBitmap(list, kRedDot), first);
    EXPECT_EQ(list.size(), 1u);
    // Keyed by identity, not content.
    EXPECT_NE(FindOrCreateBitmap(list, kRedDotCopy), first);
    EXPECT_EQ(list.size(), 2u);

    // The second kind of key is a resource path, expected to load as a 32×32 picture.
    const QString path = CGlobal::CursorResource(0);
    const QPixmap* byPath = FindOrCreateBitmap(list, path);
    EXPECT_EQ(byPath->size(), QSize(32, 32));
    EXPECT_EQ(FindOrCreateBitmap(list, path), byPath);
    // Three distinct keys give three entries; repeated lookups add none.
    EXPECT_EQ(list.size(), 3u);
}
