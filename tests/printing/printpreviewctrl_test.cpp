#include "printing/printpreviewctrl.h"

#include "foundation/core/units.h"
#include "printing/printjobs.h"
#include "support/geometry_printers.h"
#include "support/print_fixture.h"
#include "support/recording_print_target.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace printtest;

namespace {

PrintSettings A4Sheet()
{
    return SheetRecord(595, 842, 72, 72);
}

// A 1200-dpi page without margins whose one cell is kilometres across.
PrintSettings HugeCellSheet()
{
    PrintSettings s = SheetRecord(9917, 14033, 1200, 1200);
    s[PrintSettings::Flags] = 0;
    s[PrintSettings::MarginLeft] = s[PrintSettings::MarginRight] = 0;
    s[PrintSettings::MarginTop] = s[PrintSettings::MarginBottom] = 0;
    s[PrintSettings::CellWidth] = s[PrintSettings::CellHeight] = 2000000000;
    return s;
}

} // namespace

TEST(PrintPreviewCtrl, ScalesThePaperIntoTheWidget)
{
    CPrintPreviewCtrl preview(nullptr, "PREVIREW_CTRL");
    preview.resize(658, 389);
    preview.SetSettings(A4Sheet());
    EXPECT_NEAR(preview.scale(), 0.4572, 0.0001);
    EXPECT_EQ(preview.paperRect(), CGeoRect(193, 2, 193 + 272, 2 + 385));
    EXPECT_EQ(preview.pageRect(), preview.paperRect());

    // A page narrower and lower than its paper sits in its middle.
    PrintSettings s = A4Sheet();
    s[PrintSettings::PaperWidth] = 695;
    s[PrintSettings::PaperHeight] = 942;
    preview.SetSettings(s);
    const CGeoRect paper = preview.paperRect();
    const CGeoRect page = preview.pageRect();
    EXPECT_EQ(page.Width(), int(595 * preview.scale()));
    EXPECT_EQ(page.left, paper.left + (paper.Width() - page.Width()) / 2);
    EXPECT_EQ(page.top, paper.top + (paper.Height() - page.Height()) / 2);

    // A widget too small for its surround scales below nothing, as the
    // formula gives, and still paints; a paper of nothing scales to nothing.
    preview.resize(3, 3);
    preview.SetSettings(s);
    EXPECT_DOUBLE_EQ(preview.scale(), -1.0 / 695);
    EXPECT_FALSE(preview.grab().isNull());
    s[PrintSettings::PaperWidth] = 0;
    preview.resize(658, 389);
    preview.SetSettings(s);
    EXPECT_EQ(preview.scale(), 0.0);
    EXPECT_FALSE(preview.grab().isNull());
}

TEST(PrintPreviewCtrl, ForPrintingRectanglesArePrinterPixels)
{
    CPrintPreviewCtrl engine;
    PrintSettings s = A4Sheet();
    s[PrintSettings::Flags] = FitLeft | FitTop;
    engine.SetPrintSettings(s);
    EXPECT_EQ(engine.scale(), 1.0);
    EXPECT_EQ(engine.pageRect(), CGeoRect(0, 0, 595, 842));
    CGeoRect frame(0, 0, 100, 50);
    CGeoRect out;
    engine.ImageRect(0, out, frame, 72);
    EXPECT_EQ(out, CGeoRect(56, 56, 539, 56 + 241));
}

TEST(PrintPreviewCtrl, NoFilesGiveNoPages)
{
    CPrintPreviewCtrl preview;
    preview.resize(658, 389);
    preview.SetSettings(A4Sheet());
    preview.SetFileList({});
    EXPECT_EQ(preview.pageCount(), 0);
    preview.SetPage(0);
    EXPECT_EQ(preview.currentPage(), -1);
    preview.SetPage(5);
    EXPECT_EQ(preview.currentPage(), -1);
    const QImage shown = preview.grab().toImage();
    EXPECT_EQ(shown.pixel(329, 194), qRgb(255, 255, 255));

    preview.SetFileList({QStringLiteral("/a.png"), QStringLiteral("/b.png")});
    preview.SetPage(-4);
    EXPECT_EQ(preview.currentPage(), 0);
    preview.SetPage(9);
    EXPECT_EQ(preview.currentPage(), 0);
}

TEST(PrintPreviewCtrl, DrawsTheMarginFrameOnThePage)
{
    CPrintPreviewCtrl preview;
    preview.resize(658, 389);
    preview.SetSettings(A4Sheet());
    preview.SetFileList({});
    const QImage shown = preview.grab().toImage();
    const CGeoRect m = preview.ToScreen(preview.marginRect());
    // Dashes along the left edge of the margins: some ink, some gaps.
    int ink = 0;
    for (int y = m.top; y < m.bottom; ++y)
        ink += qGray(shown.pixel(m.left, y)) < 128;
    EXPECT_GT(ink, m.Height() / 4);
    EXPECT_LT(ink, m.Height());
    EXPECT_EQ(shown.pixel(m.left + 5, m.top + 5), qRgb(255, 255, 255));
}

TEST(PrintPreviewCtrl, TheMarginFrameShowsOverADarkPicture)
{
    // One dark colour, at ten times its size: it covers the page, margins
    // and all, and is enlarged without smoothing.
    const QRgb dark = qRgb(20, 30, 40);
    ImageBoard board;
    ASSERT_EQ(board.Create(100, 100, 24), 1);
    board.Fill(ColourWord(dark));
    CPrintPreviewCtrl preview;
    preview.resize(658, 389);
    preview.SetSettings(ImageRecord(PrintSettings::FlagActualSize, 1000, 595, 842, 72));
    preview.SetImage(&board);
    const CGeoRect m = preview.ToScreen(preview.marginRect());
    ASSERT_TRUE(preview.imageRect().ToQRect().contains(QRect(m.left, m.top, m.Width() + 1, m.Height() + 1)));
    const QImage shown = preview.grab().toImage().convertToFormat(QImage::Format_RGB32);

    // Along each side, corners left out: dashes of the inverted colour
    // (white by exclusive-or) with gaps of the picture between them.
    const QRgb dash = qRgb(255 - 20, 255 - 30, 255 - 40);
    const struct {
        QPoint from, step;
        int length;
    } sides[] = {{{m.left, m.top + 1}, {0, 1}, m.Height() - 1},
                 {{m.right, m.top + 1}, {0, 1}, m.Height() - 1},
                 {{m.left + 1, m.top}, {1, 0}, m.Width() - 1},
                 {{m.left + 1, m.bottom}, {1, 0}, m.Width() - 1}};
    for (const auto& side : sides) {
        SCOPED_TRACE(testing::Message() << side.from.x() << "," << side.from.y());
        int dashes = 0;
        for (int i = 0; i < side.length; ++i) {
            const QRgb pixel = shown.pixel(side.from + side.step * i) & 0xFFFFFF;
            ASSERT_TRUE(pixel == (dash & 0xFFFFFF) || pixel == (dark & 0xFFFFFF)) << i;
            dashes += pixel == (dash & 0xFFFFFF);
        }
        EXPECT_GT(dashes, side.length / 2);
        EXPECT_LT(dashes, side.length * 3 / 4 + 2);
    }
    // Inside the margins the picture is untouched.
    EXPECT_EQ(shown.pixel(m.left + 3, m.top + 3), dark);
}

// Stripes one pixel wide, black and white: scaled down as the toolkit's
// plain transformation scales, every pixel shown is one of the two.
TEST(PrintPreviewCtrl, PicturesAreScaledBySamplingNotSmoothed)
{
    QImage stripes(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const auto onlyBlackAndWhite = [](const QImage& shown, const CGeoRect& r) {
        int black = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const QRgb pixel = shown.pixel(x, y) & 0xFFFFFF;
                if (pixel != 0 && pixel != 0xFFFFFF)
                    return -1;
                black += pixel == 0;
            }
        return black;
    };

    ImageBoard board;
    ASSERT_EQ(board.Create(400, 300, 24), 1);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            board.SetPixelColor(x, y, ColourWord(stripes.pixel(x, y)));
    board.StorePlane();
    CPrintPreviewCtrl image;
    image.resize(658, 389);
    image.SetSettings(ImageRecord(0, 100, 595, 842, 72));
    image.SetImage(&board);
    const CGeoRect shownAt = image.imageRect();
    ASSERT_LT(shownAt.Width(), 400);
    // Inside the margin frame's lines.
    const CGeoRect inside(shownAt.left + 2, shownAt.top + 2, shownAt.right - 2, shownAt.bottom - 2);
    EXPECT_GT(onlyBlackAndWhite(image.grab().toImage(), inside), 0);

    CPrintPreviewCtrl sheet;
    sheet.resize(658, 389);
    PrintSettings s = A4Sheet();
    s[PrintSettings::Flags] = 0;
    sheet.SetSettings(s);
    sheet.setImageLoader([&stripes](const QString&) { return stripes; });
    sheet.SetFileList({QStringLiteral("/x/stripes.png")});
    sheet.SetPage(0);
    CGeoRect cell;
    sheet.CellRect(0, cell);
    EXPECT_GT(onlyBlackAndWhite(sheet.grab().toImage(), sheet.ToScreen(cell)), 0);
}

TEST(PrintPreviewCtrl, NamesAreDrawnUnderUnreadableFilesToo)
{
    QTemporaryDir dir;
    const QString missing = dir.path() + QStringLiteral("/gone.png");
    CPrintPreviewCtrl preview;
    preview.resize(658, 389);
    PrintSettings s = A4Sheet();
    s[PrintSettings::DpiX] = s[PrintSettings::DpiY] = 144; // a readable caption at this scale
    s[PrintSettings::PageWidth] = s[PrintSettings::PaperWidth] = 1190;
    s[PrintSettings::PageHeight] = s[PrintSettings::PaperHeight] = 1684;
    preview.SetSettings(s);
    preview.SetFileList({missing});
    preview.SetPage(0);
    const QImage shown = preview.grab().toImage();

    CGeoRect cell;
    preview.CellRect(0, cell);
    const CGeoRect band = preview.ToScreen(CGeoRect(cell.left, cell.bottom - preview.nameBandHeight(), cell.right, cell.bottom));
    const CGeoRect picture = preview.ToScreen(CGeoRect(cell.left, cell.top, cell.right, cell.bottom - preview.nameBandHeight()));
    int ink = 0;
    for (int y = band.top; y < band.bottom; ++y)
        for (int x = band.left; x < band.right; ++x)
            ink += qGray(shown.pixel(x, y)) < 160;
    EXPECT_GT(ink, 0);
    EXPECT_EQ(shown.pixel((picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2),
              qRgb(255, 255, 255));
}

// A frame of 1 dpi at 800 % on a 1200-dpi page: its rectangle is millions of
// pixels on the widget, more than memory could hold scaled. Only what shows
// is scaled, and it still shows the frame's pixels.
TEST(PrintPreviewCtrl, AHugeImageRectangleStillPaints)
{
    ImageBoard board;
    ASSERT_TRUE(MakeFrames(board, {{qRgb(10, 200, 30), qRgb(10, 200, 30)}}, 1000, 750, 1));
    PrintSettings s = ImageRecord(PrintSettings::FlagActualSize, 800, 1000, 1000, 1200);
    s[PrintSettings::MarginLeft] = s[PrintSettings::MarginRight] = 0;
    s[PrintSettings::MarginTop] = s[PrintSettings::MarginBottom] = 0;
    CPrintPreviewCtrl preview;
    preview.resize(658, 389);
    preview.SetSettings(s);
    preview.SetImage(&board);
    EXPECT_GT(preview.imageRect().Width(), 1000000);
    const QImage shown = preview.grab().toImage();
    EXPECT_EQ(shown.pixel(329, 194), qRgb(10, 200, 30));
}

// A sheet cell of kilometres on a 1200-dpi page: its rectangle is millions
// of pixels on the widget. Only the part on the widget is pictured, and it
// shows the fitted picture's pixels.
TEST(PrintPreviewCtrl, AHugeSheetCellStillPaints)
{
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(qRgb(10, 200, 30));
    CPrintPreviewCtrl preview;
    preview.resize(658, 389);
    preview.SetSettings(HugeCellSheet());
    preview.setImageLoader([&green](const QString&) { return green; });
    preview.SetFileList({QStringLiteral("/x/green.png")});
    preview.SetPage(0);
    CGeoRect cell;
    preview.CellRect(0, cell);
    const CGeoRect shown = preview.ToScreen(cell);
    ASSERT_GT(shown.Width(), 1000000);
    const QImage grabbed = preview.grab().toImage();
    EXPECT_EQ(grabbed.pixel(329, 194), qRgb(10, 200, 30));
}

// Pictures of cells already shown are kept, so turning back to a page does
// not decode its files again; but what they hold is counted against the
// cap of 8 Mi pixels: 64 pages of one cell as large as the widget cannot
// all stay (though 256 pictures could), and the first is decoded again.
TEST(PrintPreviewCtrl, KeptCellPicturesAreCountedAgainstTheirCap)
{
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(qRgb(10, 200, 30));
    QStringList files;
    for (int i = 0; i < 64; ++i)
        files << QStringLiteral("/x/%1.png").arg(i);
    std::map<QString, int> loads;
    CPrintPreviewCtrl preview;
    preview.resize(658, 389);
    preview.show();
    preview.SetSettings(HugeCellSheet());
    preview.setImageLoader([&](const QString& path) {
        ++loads[path];
        return green;
    });
    preview.SetFileList(files);
    ASSERT_EQ(preview.pageCount(), 64);
    CGeoRect cell;
    preview.CellRect(0, cell);
    const QRect visible = preview.ToScreen(cell).ToQRect() & preview.rect();
    ASSERT_GT(int64_t(visible.width()) * visible.height() * 64, int64_t(8) << 20);
    for (int page = 0; page < 64; ++page) {
        preview.SetPage(page);
        preview.grab();
    }
    for (const QString& file : files)
        ASSERT_EQ(loads[file], 1) << qPrintable(file);
    preview.SetPage(63);
    EXPECT_EQ(preview.grab().toImage().pixel(visible.center()), qRgb(10, 200, 30));
    EXPECT_EQ(loads[files[63]], 1) << "the last page's picture is kept";
    preview.SetPage(0);
    EXPECT_EQ(preview.grab().toImage().pixel(visible.center()), qRgb(10, 200, 30));
    EXPECT_EQ(loads[files[0]], 2) << "the first page's picture went with the cap";
}

TEST(PrintPreviewCtrl, ASmallerWidgetKeepsThePageWithinTheNewCount)
{
    const QStringList files = {QStringLiteral("/x/1.png"), QStringLiteral("/x/2.png"), QStringLiteral("/x/3.png")};
    CPrintPreviewCtrl preview;
    preview.resize(658, 389);
    preview.show();
    PrintSettings s = A4Sheet();
    s[PrintSettings::CellWidth] = s[PrintSettings::CellHeight] = 30000; // one cell a page
    preview.SetSettings(s);
    preview.SetFileList(files);
    preview.SetPage(2);
    EXPECT_EQ(preview.currentPage(), 2);
    preview.SetSettings(A4Sheet());
    EXPECT_EQ(preview.pageCount(), 1);
    EXPECT_EQ(preview.currentPage(), 0);
    preview.resize(640, 300);
    EXPECT_EQ(preview.currentPage(), 0);
}

// A picture at its actual size is drawn wherever the print draws it: also
// from a cell of 4 printer pixels, which the print fills and the widget
// shows under 2 pixels wide. A fitted picture there shows nothing.
TEST(PrintPreviewCtrl, AnActualSizePictureShowsFromACellTooSmallToSee)
{
    QImage green(60, 40, QImage::Format_RGB32);
    green.fill(qRgb(10, 200, 30));
    for (const bool actual : {true, false}) {
        SCOPED_TRACE(actual);
        PrintSettings s = A4Sheet();
        s[PrintSettings::Flags] = (actual ? PrintSettings::FlagActualSize : 0) | FitLeft | FitTop;
        s[PrintSettings::CellWidth] = s[PrintSettings::CellHeight] = 150; // 4.25 pixels
        CPrintPreviewCtrl preview;
        preview.resize(658, 389);
        preview.SetSettings(s);
        preview.setImageLoader([&green](const QString&) { return green; });
        preview.SetFileList({QStringLiteral("/x/green.png")});
        preview.SetPage(0);
        CGeoRect cell;
        preview.CellRect(0, cell);
        ASSERT_EQ(cell.Width(), 4);
        ASSERT_LE(preview.ToScreen(cell).Width(), 2);
        const CGeoRect r = preview.ToScreen(CGeoRect(cell.left, cell.top, cell.left + 60, cell.top + 40));
        const QImage shown = preview.grab().toImage();
        EXPECT_EQ(shown.pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2),
                  actual ? qRgb(10, 200, 30) : qRgb(255, 255, 255));
    }
}

// A picture at its actual size shows exactly where the print draws it: the
// print leaves out a cell of 2 printer pixels or less once its name band is
// cut off, and so does the preview, however far the picture would reach
// beyond the cell, and however large the widget shows the cell. A fitted
// picture shows where its cell is more than 2 pixels on the widget.
TEST(PrintPreviewCtrl, AnActualSizePictureShowsOnlyWhereItPrints)
{
    const QRgb colour = qRgb(10, 200, 30);
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(colour);
    const SheetImageLoader load = [&picture](const QString&) { return picture; };
    const QStringList files{QStringLiteral("/x/a.png"), QStringLiteral("/x/b.png")};
    // Letter at 144 dpi with names: a band of 28 printer pixels, a widget
    // at half size where no cell is 3 pixels high.
    const auto letter = [](int cellHeight) {
        PrintSettings s = LetterInchSheet(PrintSettings::FlagActualSize | PrintSettings::FlagPrintNames);
        s[PrintSettings::CellHeight] = cellHeight;
        return s;
    };
    // A page of 200 x 150 printer pixels at 20 dpi, which the widget shows
    // 2.5 times as large: cells of 4 x 5 pixels without gaps, of which the
    // name band of 3 pixels leaves 2, 5 pixels high on the widget.
    const auto tiny = [](int flags) {
        PrintSettings s = SheetRecord(200, 150, 20, 20);
        s[PrintSettings::Flags] = flags | PrintSettings::FlagPrintNames;
        s[PrintSettings::Unit] = UnitPercent;
        s[PrintSettings::MarginLeft] = s[PrintSettings::MarginRight] = 0;
        s[PrintSettings::MarginTop] = s[PrintSettings::MarginBottom] = 0;
        s[PrintSettings::GapX] = s[PrintSettings::GapY] = 0;
        s[PrintSettings::CellWidth] = 2000;
        s[PrintSettings::CellHeight] = 3334;
        return s;
    };
    const struct {
        const char* what;
        PrintSettings settings;
        QSize widget;
        int cellHeight; // printer pixels, the band cut off
        bool printed;
        bool shown;
    } cases[] = {
        {"2 pixels under the band", letter(209), {616, 796}, 2, false, false},
        {"3 pixels under the band", letter(216), {616, 796}, 3, true, true},
        {"a band higher than the cell", letter(100), {616, 796}, -14, false, false},
        {"2 pixels shown as 5", tiny(PrintSettings::FlagActualSize), {658, 389}, 2, false, false},
        {"2 pixels shown as 5, fitted", tiny(0), {658, 389}, 2, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingPrintTarget printer;
        ASSERT_TRUE(PrintContactSheets(printer, files, c.settings, PageRange::all(), load));
        CPrintPreviewCtrl preview;
        preview.resize(c.widget);
        preview.SetSettings(c.settings);
        preview.setImageLoader(load);
        preview.SetFileList(files);
        preview.SetPage(0);
        CGeoRect cell, band;
        preview.CellRect(0, cell);
        preview.CutNameBand(cell, band);
        ASSERT_EQ(cell.Height(), c.cellHeight);
        ASSERT_EQ(preview.ToScreen(cell).Height() > 2, c.widget.width() == 658);

        EXPECT_EQ(printer.pictures.size(), c.printed ? files.size() : 0u);
        const QImage shown = preview.grab().toImage();
        int pictured = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                pictured += shown.pixel(x, y) == colour;
        if (c.shown)
            EXPECT_GT(pictured, 2 * 4 * 3);
        else
            EXPECT_EQ(pictured, 0);
    }
}

// A fitted picture stays within its cell: where the cell lies off the
// widget (margins wider than the paper put it past the paper's corner), its
// file is not read at all.
TEST(PrintPreviewCtrl, AFittedCellOffTheWidgetReadsNoFile)
{
    PrintSettings s = SheetRecord(30, 30, 72, 72);
    s[PrintSettings::Flags] = 0;
    int loads = 0;
    CPrintPreviewCtrl preview;
    preview.resize(658, 389);
    preview.SetSettings(s);
    preview.setImageLoader([&loads](const QString&) {
        ++loads;
        QImage green(4, 4, QImage::Format_RGB32);
        green.fill(qRgb(10, 200, 30));
        return green;
    });
    preview.SetFileList({QStringLiteral("/x/green.png")});
    preview.SetPage(0);
    CGeoRect cell;
    preview.CellRect(0, cell);
    const CGeoRect shown = preview.ToScreen(cell);
    ASSERT_GT(shown.Width(), 2);
    ASSERT_TRUE((shown.ToQRect() & preview.rect()).isEmpty());
    preview.grab();
    EXPECT_EQ(loads, 0);
}

// A picture at its actual size goes beyond its cell where it is larger: from
// a cell off the widget, aligned to the cell's right and bottom, it still
// reaches back onto the paper, and is read and shown there.
TEST(PrintPreviewCtrl, AnActualSizePictureFromACellOffTheWidgetShowsWhereItReaches)
{
    PrintSettings s = SheetRecord(30, 30, 72, 72);
    s[PrintSettings::Flags] = PrintSettings::FlagActualSize | FitRight | FitBottom;
    QImage green(400, 400, QImage::Format_RGB32);
    green.fill(qRgb(10, 200, 30));
    int loads = 0;
    CPrintPreviewCtrl preview;
    preview.resize(658, 389);
    preview.SetSettings(s);
    preview.setImageLoader([&](const QString&) {
        ++loads;
        return green;
    });
    preview.SetFileList({QStringLiteral("/x/green.png")});
    preview.SetPage(0);
    CGeoRect cell;
    preview.CellRect(0, cell);
    ASSERT_TRUE((preview.ToScreen(cell).ToQRect() & preview.rect()).isEmpty());
    const CGeoRect paper = preview.paperRect();
    const QImage shown = preview.grab().toImage();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(shown.pixel((paper.left + paper.right) / 2, (paper.top + paper.bottom) / 2), qRgb(10, 200, 30));
}
