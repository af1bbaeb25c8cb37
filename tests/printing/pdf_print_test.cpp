// Printing to a PDF file through the real printer target, read back with
// poppler-utils: pages, page size, and the pixels where the layout puts them.

#include "browser/preview.h"
#include "foundation/core/units.h"
#include "printing/printjobs.h"
#include "printing/printlayout.h"
#include "printing/printpreviewctrl.h"
#include "support/pdf_check.h"
#include "support/print_fixture.h"
#include "support/scripted_ui.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace printtest;
using pdfcheck::PixelIs;

namespace {

constexpr int kDpi = 72;

class PdfPrint : public ::testing::Test {
protected:
    // A printer target whose set-up dialog chooses a PDF file of this paper.
    std::unique_ptr<PrintTarget> PdfTarget(int pageCount, PageRange& range,
                                           QPageSize::PageSizeId paper = QPageSize::A4,
                                           QPageLayout::Orientation orientation = QPageLayout::Portrait,
                                           int dpi = kDpi)
    {
        m_scripted.ui.printerScript = pdfcheck::ToPdf(pdf(), dpi, paper, orientation);
        auto target = MakePrinterTarget();
        EXPECT_TRUE(target->setup(nullptr, pageCount, range));
        return target;
    }
    QString pdf() const { return m_dir.path() + QStringLiteral("/out.pdf"); }

    QTemporaryDir m_dir;
    ScopedScriptedUi m_scripted;
};

struct Placement {
    const char* name;
    int flags;
    int zoom;
};

void PrintTo(const Placement& p, std::ostream* os)
{
    *os << p.name;
}

class PdfImagePlacement : public PdfPrint, public ::testing::WithParamInterface<Placement> {};

} // namespace

TEST_F(PdfPrint, PrinterReportsTheWholePaper)
{
    struct Case {
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        PrinterMetrics expected;
    };
    const Case cases[] = {
        {QPageSize::A4, QPageLayout::Portrait, {kDpi, kDpi, 595, 842}},
        {QPageSize::A4, QPageLayout::Landscape, {kDpi, kDpi, 842, 595}},
        {QPageSize::Letter, QPageLayout::Portrait, {kDpi, kDpi, 612, 792}},
        {QPageSize::A5, QPageLayout::Portrait, {kDpi, kDpi, 420, 595}},
    };
    for (const Case& c : cases) {
        PageRange range;
        auto target = PdfTarget(1, range, c.paper, c.orientation);
        const PrinterMetrics m = target->metrics();
        EXPECT_EQ(m.dpiX, c.expected.dpiX) << c.paper;
        EXPECT_EQ(m.dpiY, c.expected.dpiY) << c.paper;
        EXPECT_EQ(m.width, c.expected.width) << c.paper;
        EXPECT_EQ(m.height, c.expected.height) << c.paper;
    }
    EXPECT_EQ(m_scripted.ui.offeredMinPage, 1);
    EXPECT_EQ(m_scripted.ui.offeredMaxPage, 1);
}

TEST_F(PdfPrint, ACancelledSetUpPrintsNothing)
{
    m_scripted.ui.printerAccepts = false;
    auto target = MakePrinterTarget();
    PageRange range{7, 7};
    EXPECT_FALSE(target->setup(nullptr, 3, range));
    EXPECT_EQ(range, (PageRange{7, 7}));
    EXPECT_EQ(m_scripted.ui.offeredMaxPage, 3);
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_P(PdfImagePlacement, EachFrameSitsWhereTheLayoutPutsIt)
{
    const Placement& p = GetParam();
    ImageBoard board;
    ASSERT_TRUE(MakeFrames(board, kThreeFrames, 80, 40));
    PageRange range;
    auto target = PdfTarget(board.FrameCount(), range);
    EXPECT_EQ(m_scripted.ui.offeredMaxPage, 3);
    ASSERT_EQ(range, PageRange::all());

    PrintSettings s = ImageRecord(p.flags, p.zoom, 0, 0, 0);
    FillDeviceFields(s, target->metrics());
    ASSERT_TRUE(PrintImagePages(*target, board, s, range));
    target.reset();

    QFile file(pdf());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_EQ(pdfcheck::PageCount(pdf()), 3);
    const std::vector<QSizeF> sizes = pdfcheck::PageSizes(pdf());
    ASSERT_EQ(sizes.size(), 3u);
    for (const QSizeF& size : sizes) {
        EXPECT_NEAR(size.width(), 595.3, 0.5);
        EXPECT_NEAR(size.height(), 841.9, 0.5);
    }

    PrintLayout layout;
    layout.SetPrintSettings(s);
    CGeoRect frame(0, 0, 80, 40);
    CGeoRect out;
    layout.ImageRect(0, out, frame, 72);
    const QRect r = out.ToQRect();
    ASSERT_GT(r.width(), 8);
    for (int page = 1; page <= 3; ++page) {
        const QImage shown = pdfcheck::RenderPage(pdf(), page, kDpi);
        ASSERT_FALSE(shown.isNull()) << page;
        const FrameColours& colours = kThreeFrames[page - 1];
        const int y = r.top() + r.height() / 2;
        EXPECT_TRUE(PixelIs(shown, {r.left() + r.width() / 4, y}, colours.left)) << p.name << " page " << page;
        EXPECT_TRUE(PixelIs(shown, {r.left() + 3 * r.width() / 4, y}, colours.right)) << p.name << " page " << page;
        EXPECT_TRUE(PixelIs(shown, {r.left() + 2, r.top() + 2}, colours.left)) << p.name << " page " << page;
        EXPECT_TRUE(PixelIs(shown, {r.right() - 2, r.bottom() - 2}, colours.right)) << p.name << " page " << page;
        // Paper stays white just outside the image.
        EXPECT_TRUE(PixelIs(shown, {r.left() - 3, y}, qRgb(255, 255, 255))) << p.name << " page " << page;
        EXPECT_TRUE(PixelIs(shown, {r.right() + 3, y}, qRgb(255, 255, 255))) << p.name << " page " << page;
        EXPECT_TRUE(PixelIs(shown, {r.left() + r.width() / 4, r.top() - 3}, qRgb(255, 255, 255)))
            << p.name << " page " << page;
        EXPECT_TRUE(PixelIs(shown, {r.left() + r.width() / 4, r.bottom() + 3}, qRgb(255, 255, 255)))
            << p.name << " page " << page;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FitAndPosition, PdfImagePlacement,
    ::testing::Values(Placement{"fit_centre", 0, 100}, Placement{"fit_left_top", FitLeft | FitTop, 100},
                      Placement{"fit_right_bottom", FitRight | FitBottom, 100}, Placement{"fit_top", FitTop, 100},
                      Placement{"fit_bottom", FitBottom, 100},
                      Placement{"actual_centre", PrintSettings::FlagActualSize, 100},
                      Placement{"actual_left_top", PrintSettings::FlagActualSize | FitLeft | FitTop, 100},
                      Placement{"actual_right_bottom", PrintSettings::FlagActualSize | FitRight | FitBottom, 200},
                      Placement{"actual_left", PrintSettings::FlagActualSize | FitLeft, 400},
                      Placement{"actual_right_top", PrintSettings::FlagActualSize | FitRight | FitTop, 50},
                      Placement{"actual_bottom", PrintSettings::FlagActualSize | FitBottom, 25}),
    [](const auto& param) { return std::string(param.param.name); });

// A picture larger than its rectangle is scaled down as a pixmap is scaled,
// each printed pixel one of the picture's, never a blend of neighbours.
TEST_F(PdfPrint, APictureIsReducedPixelForPixel)
{
    QImage stripes(40, 4, QImage::Format_RGB32);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 4; ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    PageRange range;
    auto target = PdfTarget(1, range);
    ASSERT_TRUE(target->begin());
    const QRect r(100, 100, 20, 2);
    target->drawImage(r, stripes);
    ASSERT_TRUE(target->end());
    target.reset();

    const QImage shown = pdfcheck::RenderPage(pdf(), 1, kDpi);
    ASSERT_FALSE(shown.isNull());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const int grey = qGray(shown.pixel(x, y));
            EXPECT_TRUE(grey < 8 || grey > 247) << x << "," << y << ": " << grey;
        }
    }
}

// Every picture is stored with its own pixels, never in a lossy encoding:
// what the file holds is the image, or its reduction where the rectangle is
// smaller, pixel for pixel, on the image road (each page of a document of
// two frames) and on the sheet road alike.
TEST_F(PdfPrint, PicturesAreStoredWithTheirExactPixels)
{
    // Flat blocks of 20 pixels in colours of their own, a checker of pure
    // red and blue pixels, and columns of changing colours wider than the
    // margins: a lossy encoding moves the colours of all of them.
    QImage blocks(80, 40, QImage::Format_RGB32);
    QImage checker(64, 64, QImage::Format_RGB32);
    QImage wide(1000, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 1000; ++x) {
            if (x < 80 && y < 40)
                blocks.setPixel(x, y, FileColour(x / 20 + 4 * (y / 20)));
            if (x < 64 && y < 64)
                checker.setPixel(x, y, (x + y) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
            wide.setPixel(x, y, qRgb(x % 256, (x * 7 + y) % 256, (x * 13) % 256));
        }
    }
    struct Case {
        const char* what;
        QImage picture;
        bool sheet;
        int flags;
        int zoom;
    };
    const Case cases[] = {
        {"blocks at their actual size", blocks, false, PrintSettings::FlagActualSize, 100},
        {"checker at 400 percent", checker, false, PrintSettings::FlagActualSize, 400},
        {"columns reduced into the margins", wide, false, 0, 100},
        {"blocks enlarged into a sheet's cell", blocks, true, PrintSettings::FlagPrintNames, 100},
        {"columns reduced into a sheet's cell", wide, true, PrintSettings::FlagPrintNames, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageRange range;
        auto target = PdfTarget(1, range);
        PrintSettings s = c.sheet ? SheetRecord(0, 0, 0, 0) : ImageRecord(c.flags, c.zoom, 0, 0, 0);
        s[PrintSettings::Flags] = c.flags;
        FillDeviceFields(s, target->metrics());
        PrintLayout layout;
        layout.SetPrintSettings(s);
        CGeoRect at;
        if (c.sheet) {
            const SheetImageLoader load = [&c](const QString&) { return c.picture; };
            ASSERT_TRUE(PrintContactSheets(*target, {QStringLiteral("/x/picture.png")}, s, range, load));
            layout.LayoutCells(1);
            CGeoRect cell, band;
            layout.CellRect(0, cell);
            layout.CutNameBand(cell, band);
            at = layout.PictureInCell(cell, CGeoSize(c.picture.width(), c.picture.height()));
        } else {
            ImageBoard board;
            ASSERT_TRUE(MakeFramesOf(board, c.picture, 2));
            ASSERT_TRUE(PrintImagePages(*target, board, s, range));
            CGeoRect frame(0, 0, c.picture.width(), c.picture.height());
            layout.ImageRect(0, at, frame, 72);
        }
        target.reset();

        // A picture larger than its rectangle is stored reduced to it.
        const QSize stored(std::min(c.picture.width(), at.Width()), std::min(c.picture.height(), at.Height()));
        const QImage expected = c.picture.scaled(stored, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const std::vector<pdfcheck::StoredImage> images = pdfcheck::StoredImages(pdf());
        ASSERT_EQ(images.size(), c.sheet ? 1u : 2u);
        for (size_t i = 0; i < images.size(); ++i) {
            const pdfcheck::StoredImage& image = images[i];
            EXPECT_EQ(image.page, int(i) + 1);
            EXPECT_EQ(image.encoding, QStringLiteral("image"));
            ASSERT_EQ(image.pixels.size(), stored);
            int differ = 0;
            for (int y = 0; y < stored.height(); ++y) {
                for (int x = 0; x < stored.width(); ++x) {
                    if (image.pixels.pixel(x, y) == expected.pixel(x, y))
                        continue;
                    if (differ++ < 3)
                        ADD_FAILURE() << "(" << x << ", " << y << ") is " << std::hex << image.pixels.pixel(x, y)
                                      << ", not " << expected.pixel(x, y);
                }
            }
            EXPECT_EQ(differ, 0);
        }
    }
}

TEST_F(PdfPrint, TwentyFiveFilesOnSheetsOfTwelve)
{
    const QStringList paths = MakeFiles(m_dir.path(), 25);
    ASSERT_EQ(paths.size(), 25);
    PrintSettings s = SheetRecord(0, 0, 0, 0);
    s[PrintSettings::CellWidth] = 4000;
    s[PrintSettings::CellHeight] = 5000;

    PageRange range;
    auto target = PdfTarget(3, range);
    FillDeviceFields(s, target->metrics());
    ASSERT_TRUE(PrintContactSheets(*target, paths, s, range, LoadSheetImage));
    target.reset();

    EXPECT_EQ(pdfcheck::PageCount(pdf()), 3);
    PrintLayout layout;
    layout.SetPrintSettings(s);
    layout.LayoutCells(25);
    ASSERT_EQ(layout.cellsPerPage(), 12);
    for (int page = 1; page <= 3; ++page) {
        const QImage shown = pdfcheck::RenderPage(pdf(), page, kDpi);
        ASSERT_FALSE(shown.isNull());
        for (int i = 0; i < 12; ++i) {
            const int file = (page - 1) * 12 + i;
            CGeoRect cell;
            layout.CellRect(i, cell);
            const QPoint picture(cell.left + cell.Width() / 2, cell.top + (cell.Height() - 14) / 2);
            if (file < 25) {
                EXPECT_TRUE(PixelIs(shown, picture, FileColour(file))) << "page " << page << " cell " << i;
                // The name is printed in the band under the picture.
                bool ink = false;
                for (int y = cell.bottom - 14; y < cell.bottom && !ink; ++y)
                    for (int x = cell.left; x < cell.right && !ink; ++x)
                        ink = qGray(shown.pixel(x, y)) < 128;
                EXPECT_TRUE(ink) << "page " << page << " cell " << i;
            } else {
                EXPECT_TRUE(PixelIs(shown, picture, qRgb(255, 255, 255))) << "page " << page << " cell " << i;
            }
        }
    }
}

// Pictures printed at their actual size pass their cells; the preview shows
// the page as it prints, each picture beyond its cell where the print puts
// it. Letter at 144 dpi is 1224 x 1584 printer pixels, which a preview of
// 616 x 796 shows at half size, as the page rendered at 72 dpi shows it:
// every pixel of the two is the same but those of the margin frame, and
// the row and column past a picture's bottom and right edges, which the
// PDF renderer covers with the picture.
TEST_F(PdfPrint, ASheetAtActualSizePreviewsAsItPrints)
{
    const auto sheet = [](int flags) { return LetterInchSheet(PrintSettings::FlagActualSize | flags); };
    // Pictures wider and higher than a cell, each of its own colour, one of
    // them as small as a corner of a cell; the fifth starts a second row.
    // Centred in a cell of 144 or 288 pixels, they too start on even pixels.
    const QSize sizes[] = {{300, 200}, {160, 400}, {40, 20}, {252, 252}, {500, 100}};
    QStringList paths;
    std::map<QString, QImage> pictures;
    for (int i = 0; i < 5; ++i) {
        QImage picture(sizes[i], QImage::Format_RGB32);
        picture.fill(FileColour(i));
        paths << QStringLiteral("/sheet/%1.png").arg(i);
        pictures[paths.last()] = picture;
    }
    const SheetImageLoader load = [&pictures](const QString& path) { return pictures[path]; };
    PrintSettings wide = sheet(0);
    wide[PrintSettings::CellWidth] = 2000;   // four cells a row, the fifth below

    const struct {
        const char* what;
        PrintSettings settings;
    } cases[] = {
        {"centred", sheet(0)},
        {"left and top", sheet(FitLeft | FitTop)},
        {"right and bottom", sheet(FitRight | FitBottom)},
        {"wide cells, right", wide},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PageRange range;
        auto target = PdfTarget(1, range, QPageSize::Letter, QPageLayout::Portrait, 144);
        PrintSettings s = c.settings;
        FillDeviceFields(s, target->metrics());
        ASSERT_EQ(s[PrintSettings::PageWidth], 1224);
        ASSERT_TRUE(PrintContactSheets(*target, paths, s, range, load));
        target.reset();
        const QImage printed = pdfcheck::RenderPage(pdf(), 1, kDpi);
        ASSERT_EQ(printed.size(), QSize(612, 792));

        CPrintPreviewCtrl preview;
        ASSERT_NO_FATAL_FAILURE(ShowLetterSheet(preview, s, load, paths));
        const QImage shown = preview.grab().toImage().copy(preview.pageRect().ToQRect());
        const CGeoRect frame = preview.ToScreen(preview.marginRect());
        const CGeoRect page = preview.pageRect();
        int differ = 0;
        for (int y = 0; y < printed.height(); ++y) {
            for (int x = 0; x < printed.width(); ++x) {
                const bool onFrame = x + page.left == frame.left || x + page.left == frame.right
                                     || y + page.top == frame.top || y + page.top == frame.bottom;
                const auto past = [&](int dx, int dy) {
                    return x >= dx && y >= dy && pdfcheck::Near(printed.pixel(x, y), shown.pixel(x - dx, y - dy));
                };
                if (onFrame || pdfcheck::Near(shown.pixel(x, y), printed.pixel(x, y)) || past(1, 0) || past(0, 1)
                    || past(1, 1))
                    continue;
                if (differ++ < 5)
                    ADD_FAILURE() << "(" << x << ", " << y << ") shows " << std::hex << shown.pixel(x, y)
                                  << ", printed " << printed.pixel(x, y);
            }
        }
        EXPECT_EQ(differ, 0);
    }
}
