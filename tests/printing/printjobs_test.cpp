/*
 * Checks the print jobs against a recording target that logs whether it was begun and ended, how
 * many pages it got, each picture with its page and target rectangle, and each caption. Every test
 * builds a record, copies the target's device metrics into it with FillDeviceFields, and only then
 * prints, so the expected rectangles are in the target's pixels. Image jobs print one frame of an
 * ImageBoard per page. Contact sheets lay files out in a cell grid, reading each file through a
 * loader. ChosenPages turns a QPrinter's chosen range into zero-based first and last pages.
 */
#include "printing/printjobs.h"

#include "foundation/core/units.h"
#include "printing/printlayout.h"
#include "support/print_fixture.h"
#include "support/recording_print_target.h"

#include <QPrinter>
#include <gtest/gtest.h>

using namespace printtest;

namespace {

// Records on A4 at 72 dpi until the printer's metrics replace the device fields.
PrintSettings ImageRecord(int flags, int zoom = 100)
{
    // A4 is 595 x 842 at 72 dpi, so the fixture's 2 cm margins come out as 56 pixels on each side.
    return printtest::ImageRecord(flags, zoom, 595, 842, 72);
}

// 4 x 5 cm cells with 1 cm gaps: 3 columns and 4 rows on A4.
PrintSettings SheetRecord(bool names)
{
    PrintSettings s = printtest::SheetRecord(595, 842, 72, 72);
    // This assignment replaces the whole flags word, so any flag the fixture set is cleared.
    s[PrintSettings::Flags] = names ? PrintSettings::FlagPrintNames : 0;
    // Lengths are thousandths of the record's unit: 4000 by 5000 is 113 x 141 pixels at 72 dpi.
    // With 28-pixel gaps a step is 141 across and 169 down, so the 483 x 730 margin box holds 3
    // steps across and 4 down, 12 cells a page.
    s[PrintSettings::CellWidth] = 4000;
    s[PrintSettings::CellHeight] = 5000;
    return s;
}

// Pictures of "files" without touching the disk: "/sheet/fNN.png" has FileColour(NN).
QImage FakeLoad(const QString& path)
{
    // A null image stands for an unreadable file, which the sheet job must skip.
    if (path.contains(QLatin1String("missing")))
        return {};
    QImage image(30, 20, QImage::Format_RGB32);
    // The index is the two characters after the last 'f': "/sheet/f07.png" gives "07", which is 7,
    // so each file's colour shows which file a picture came from.
    image.fill(FileColour(path.mid(path.lastIndexOf(QLatin1Char('f')) + 1, 2).toInt()));
    return image;
}

QStringList FakePaths(int count)
{
    QStringList paths;
    // The two-digit zero padding keeps the index where FakeLoad reads it.
    for (int i = 0; i < count; ++i)
        paths << QStringLiteral("/sheet/f%1.png").arg(i, 2, 10, QLatin1Char('0'));
    return paths;
}

} // namespace

TEST(PrintJobs, DeviceFieldsComeFromThePrinter)
{
    PrintSettings s = ImageRecord(0);
    // The braces give dpiX, dpiY, then width and height. Page and paper both take the size, while
    // margins stay in record units (2000).
    FillDeviceFields(s, {600, 300, 4960, 3508});
    EXPECT_EQ(s[PrintSettings::DpiX], 600);
    EXPECT_EQ(s[PrintSettings::DpiY], 300);
    EXPECT_EQ(s[PrintSettings::PageWidth], 4960);
    EXPECT_EQ(s[PrintSettings::PaperWidth], 4960);
    EXPECT_EQ(s[PrintSettings::PageHeight], 3508);
    EXPECT_EQ(s[PrintSettings::PaperHeight], 3508);
    EXPECT_EQ(s[PrintSettings::MarginLeft], 2000);
}

TEST(PrintJobs, AnImagePrintsOneFrameAPageInOrder)
{
    ImageBoard board;
    ASSERT_TRUE(MakeFrames(board, kThreeFrames));
    RecordingPrintTarget target;
    PrintSettings s = ImageRecord(0);
    FillDeviceFields(s, target.given);

    // The range is zero-based and takes both ends, so {0, 2} covers all three frames.
    ASSERT_TRUE(PrintImagePages(target, board, s, {0, 2}));
    EXPECT_TRUE(target.ended);
    EXPECT_EQ(target.pages, 3);
    ASSERT_EQ(target.pictures.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const auto& p = target.pictures[k];
        EXPECT_EQ(p.page, k);
        // 40 x 20 fitted into the margins (56, 56)-(539, 786), centred.
        EXPECT_EQ(p.target, QRect(56, 300, 483, 241));
        EXPECT_EQ(p.image.size(), QSize(40, 20));
        EXPECT_EQ(p.image.pixel(5, 10), kThreeFrames[k].left) << k;
        EXPECT_EQ(p.image.pixel(35, 10), kThreeFrames[k].right) << k;
    }
}

TEST(PrintJobs, ARangePrintsOnlyItsFramesAndIsCutToTheDocument)
{
    ImageBoard board;
    ASSERT_TRUE(MakeFrames(board, kThreeFrames));
    PrintSettings s = ImageRecord(PrintSettings::FlagActualSize | FitLeft | FitTop, 200);
    // At 144 dpi the 2 cm margins are 113 pixels.
    FillDeviceFields(s, {144, 144, 1190, 1684});

    RecordingPrintTarget one;
    ASSERT_TRUE(PrintImagePages(one, board, s, {1, 1}));
    ASSERT_EQ(one.pictures.size(), 1u);
    EXPECT_EQ(one.pages, 1);
    EXPECT_EQ(one.pictures[0].image.pixel(5, 10), kThreeFrames[1].left);
    // 40 x 20 at 72 dpi, 200 % on a 144-dpi page: 160 x 80 at the margins' corner.
    EXPECT_EQ(one.pictures[0].target, QRect(113, 113, 160, 80));

    RecordingPrintTarget cut;
    // A range reaching past both ends of the document is cut to frames 0 to 2.
    ASSERT_TRUE(PrintImagePages(cut, board, s, {-3, 9}));
    EXPECT_EQ(cut.pages, 3);

    RecordingPrintTarget beyond;
    // A range that starts after the last frame is refused before the target is begun.
    EXPECT_FALSE(PrintImagePages(beyond, board, s, {3, 5}));
    EXPECT_FALSE(beyond.begun);
}

TEST(PrintJobs, APrinterThatDoesNotStartGetsNothing)
{
    ImageBoard board;
    ASSERT_TRUE(MakeFrames(board, kThreeFrames));
    RecordingPrintTarget target;
    // With starts cleared the target refuses to begin, and both jobs return false without drawing.
    target.starts = false;
    PrintSettings s = ImageRecord(0);
    FillDeviceFields(s, target.given);
    EXPECT_FALSE(PrintImagePages(target, board, s, {0, 2}));
    EXPECT_TRUE(target.pictures.empty());
    EXPECT_FALSE(PrintContactSheets(target, FakePaths(3), SheetRecord(true), {0, 0}, FakeLoad));
    EXPECT_TRUE(target.pictures.empty());
}

TEST(PrintJobs, ContactSheetsFillTheirCellsPageByPage)
{
    RecordingPrintTarget target;
    PrintSettings s = SheetRecord(true);
    FillDeviceFields(s, target.given);
    const QStringList paths = FakePaths(25);

    // 25 files at 12 a page fill pages 0 and 1, and page 2 holds only file 24.
    ASSERT_TRUE(PrintContactSheets(target, paths, s, {0, 2}, FakeLoad));
    EXPECT_EQ(target.pages, 3);
    ASSERT_EQ(target.pictures.size(), 25u);
    ASSERT_EQ(target.captions.size(), 25u);

    // The expected cells come from a PrintLayout with the same record, so the test follows the
    // layout rather than repeating its numbers.
    PrintLayout layout;
    layout.SetPrintSettings(s);
    layout.LayoutCells(25);
    ASSERT_EQ(layout.cellsPerPage(), 12);
    for (int i = 0; i < 25; ++i) {
        const auto& picture = target.pictures[i];
        EXPECT_EQ(picture.page, i / 12) << i;
        EXPECT_EQ(picture.image.pixel(0, 0), FileColour(i)) << i;
        CGeoRect cell;
        layout.CellRect(i % 12, cell);
        // The picture is fitted above the 14-pixel name band, centred.
        const QRect above(cell.left, cell.top, cell.Width(), cell.Height() - 14);
        EXPECT_TRUE(above.contains(picture.target)) << i;
        EXPECT_EQ(picture.target.size(), QSize(113, 75)) << i;
        EXPECT_EQ(picture.target.left(), above.left()) << i;
        const auto& caption = target.captions[i];
        // The caption takes the band along the cell's bottom at the full cell width, and its text
        // is the file name without its directory.
        EXPECT_EQ(caption.box, QRect(cell.left, cell.bottom - 14, cell.Width(), 14)) << i;
        EXPECT_EQ(caption.text, QStringLiteral("f%1.png").arg(i, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(caption.pixelSize, 11);
    }
    // Cell 0 is (70, 70)-(183, 211): 30 x 20 fits as 113 x 75 in 113 x 127.
    EXPECT_EQ(target.pictures[0].target, QRect(70, 96, 113, 75));
    // File 13 is cell 1 of page 1, so it lands where file 1 did on page 0.
    EXPECT_EQ(target.pictures[13].target.topLeft(), target.pictures[1].target.topLeft());
}

TEST(PrintJobs, ASheetWithoutNamesUsesWholeCellsAndSkipsUnreadableFiles)
{
    RecordingPrintTarget target;
    PrintSettings s = SheetRecord(false);
    FillDeviceFields(s, target.given);
    QStringList paths = FakePaths(3);
    paths[1] = QStringLiteral("/sheet/missing.png");

    ASSERT_TRUE(PrintContactSheets(target, paths, s, {0, 0}, FakeLoad));
    EXPECT_TRUE(target.captions.empty());
    ASSERT_EQ(target.pictures.size(), 2u);
    // 30 x 20 in the cell (70, 70)-(183, 211) of 113 x 141.
    EXPECT_EQ(target.pictures[0].target, QRect(70, 103, 113, 75));
    EXPECT_EQ(target.pictures[1].image.pixel(0, 0), FileColour(2));

    // With names an unreadable file still gets its name.
    RecordingPrintTarget named;
    PrintSettings withNames = SheetRecord(true);
    FillDeviceFields(withNames, named.given);
    ASSERT_TRUE(PrintContactSheets(named, paths, withNames, {0, 0}, FakeLoad));
    // The unreadable file gives no picture, but with names on it still gets a caption, hence 2
    // pictures and 3 captions.
    EXPECT_EQ(named.pictures.size(), 2u);
    ASSERT_EQ(named.captions.size(), 3u);
    EXPECT_EQ(named.captions[1].text, QStringLiteral("missing.png"));
}

TEST(PrintJobs, ASheetRangeIsCutToThePagesTheFilesFill)
{
    RecordingPrintTarget target;
    PrintSettings s = SheetRecord(true);
    FillDeviceFields(s, target.given);
    // Pages 2 to 7 are cut to page 2, the last of 3, which holds file 24 alone.
    ASSERT_TRUE(PrintContactSheets(target, FakePaths(25), s, {2, 7}, FakeLoad));
    EXPECT_EQ(target.pages, 1);
    ASSERT_EQ(target.pictures.size(), 1u);
    EXPECT_EQ(target.pictures[0].image.pixel(0, 0), FileColour(24));

    RecordingPrintTarget none;
    // No files give no pages, so the job is refused before the target begins.
    EXPECT_FALSE(PrintContactSheets(none, {}, s, {0, 0}, FakeLoad));
    EXPECT_FALSE(none.begun);
}

TEST(PrintJobs, CellsOfTwoPixelsOrLessAreSkipped)
{
    RecordingPrintTarget target;
    PrintSettings s = SheetRecord(false);
    // In points, 2000 thousandths is 2 points, which is 2 pixels at 72 dpi.
    s[PrintSettings::Unit] = UnitPoint;
    s[PrintSettings::CellWidth] = 2000; // 2 pixels at 72 dpi
    FillDeviceFields(s, target.given);
    ASSERT_TRUE(PrintContactSheets(target, FakePaths(4), s, {0, 0}, FakeLoad));
    EXPECT_TRUE(target.pictures.empty());
}

// Qt counts pages from 1 and reads from-page 0 as every page.
TEST(PrintJobs, ChosenPagesCountFromZero)
{
    struct Case {
        QPrinter::PrintRange range;
        int from, to, count;
        PageRange expected;
    };
    const Case cases[] = {
        {QPrinter::AllPages, 0, 0, 3, PageRange::all()}, {QPrinter::PageRange, 2, 2, 3, {1, 1}},
        {QPrinter::PageRange, 1, 3, 3, {0, 2}},          {QPrinter::PageRange, 0, 0, 3, PageRange::all()},
        {QPrinter::PageRange, 2, 9, 3, {1, 2}},          {QPrinter::PageRange, 5, 6, 3, {4, 2}},
        {QPrinter::Selection, 2, 2, 3, PageRange::all()}, {QPrinter::AllPages, 0, 0, 1, PageRange::all()},
    };
    for (const Case& c : cases) {
        QPrinter printer;
        // The from and to values are Qt's page numbers, counted from 1.
        printer.setFromTo(c.from, c.to);
        printer.setPrintRange(c.range);
        // {2, 9} is cut to the last page, 2. From-page 5 of 3 gives {4, 2}, which starts after its
        // end and is empty.
        const PageRange got = ChosenPages(printer, c.count);
        EXPECT_EQ(got, c.expected) << c.range << " " << c.from << "-" << c.to;
        // Only a from-page past the page count makes an empty range.
        EXPECT_EQ(got.isEmpty(), c.from > c.count) << c.from;
    }
}
