/*
 * Checks PrintLayout, which turns a record's lengths (thousandths of its unit) into device pixels
 * and from them builds the margin box, the contact-sheet grid and an image's placement.
 * SetPrintSettings takes the record, and LayoutCells with a file count fills in the columns, rows
 * and page count that cellsPerPage, pageCount and CellRect read. ImageRect places a frame of a
 * given resolution by the zoom and the flag bits: at its actual size or fitted with its
 * proportions kept. The tests also pin how degenerate records are clamped and what DeviceLength
 * gives for each unit.
 */
#include "printing/printlayout.h"

#include "foundation/core/units.h"
#include "support/geometry_printers.h"
#include "support/print_fixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

PrintSettings SheetDefaults(int width, int height, int dpiX, int dpiY)
{
    // The arguments are width, height, dpiX and dpiY, which allows a printer with different
    // resolutions in each direction.
    return printtest::SheetRecord(width, height, dpiX, dpiY);
}

// The image defaults: actual size at 100 %, centred, margins 2 cm.
PrintSettings ImageDefaults(int width, int height, int dpi)
{
    return printtest::ImageRecord(PrintSettings::FlagActualSize, 100, width, height, dpi);
}

// pages25 is the page count for 25 files and band is the name band height. first and last are the
// first and last cells of a page, all in device pixels.
struct SheetCase {
    const char* paper;
    int width, height, dpi;
    CGeoRect margins;
    int cell, gap, columns, rows, pages25, band;
    CGeoRect first, last;
};

// Google Test calls this to show a parameter in failure messages, and the paper name alone
// identifies the case.
void PrintTo(const SheetCase& c, std::ostream* os)
{
    *os << c.paper;
}

class SheetLayout : public ::testing::TestWithParam<SheetCase> {};

} // namespace

// On A4 at 72 dpi the 2 cm margins are 56 pixels, the 3 cm cells 85 and the 1 cm gaps 28, so a
// step is 113. Then 483 / 113 gives 4 columns and 730 / 113 gives 6 rows, and 25 files at 24 a
// page need 2 pages. The first cell begins half a gap inside the margins, at 70.
TEST_P(SheetLayout, PlacesTheGridInsideTheMargins)
{
    const SheetCase& c = GetParam();
    PrintLayout layout;
    layout.SetPrintSettings(SheetDefaults(c.width, c.height, c.dpi, c.dpi));
    // Columns, rows, cellsPerPage, pageCount and CellRect are read only after LayoutCells has run
    // with the file count.
    layout.LayoutCells(25);
    EXPECT_EQ(layout.marginRect(), c.margins);
    EXPECT_EQ(layout.cellSize(), CGeoSize(c.cell, c.cell));
    EXPECT_EQ(layout.gapSize(), CGeoSize(c.gap, c.gap));
    EXPECT_EQ(layout.settings()[PrintSettings::Columns], c.columns);
    EXPECT_EQ(layout.settings()[PrintSettings::Rows], c.rows);
    EXPECT_EQ(layout.cellsPerPage(), c.columns * c.rows);
    EXPECT_EQ(layout.pageCount(), c.pages25);
    EXPECT_EQ(layout.nameBandHeight(), c.band);
    CGeoRect cell;
    layout.CellRect(0, cell);
    EXPECT_EQ(cell, c.first);
    // The last cell of a page sits 3 and 5 steps from the first: 70 + 3 * 113 = 409 and 70 + 5 *
    // 113 = 635.
    layout.CellRect(layout.cellsPerPage() - 1, cell);
    EXPECT_EQ(cell, c.last);
}

// On 4000 x 5000 at 600 dpi the step is 708 + 236 = 944. Then 3056 / 944 gives 3 columns and 4056
// / 944 gives 4 rows, and 25 files at 12 a page need 3 pages.
INSTANTIATE_TEST_SUITE_P(
    PapersAndOrientations, SheetLayout,
    ::testing::Values(
        SheetCase{"A4", 595, 842, 72, {56, 56, 539, 786}, 85, 28, 4, 6, 2, 14, {70, 70, 155, 155}, {409, 635, 494, 720}},
        SheetCase{"A4 landscape", 842, 595, 72, {56, 56, 786, 539}, 85, 28, 6, 4, 2, 14, {70, 70, 155, 155},
                  {635, 409, 720, 494}},
        SheetCase{"Letter", 612, 792, 72, {56, 56, 556, 736}, 85, 28, 4, 6, 2, 14, {70, 70, 155, 155},
                  {409, 635, 494, 720}},
        SheetCase{"A5", 420, 595, 72, {56, 56, 364, 539}, 85, 28, 2, 4, 4, 14, {70, 70, 155, 155}, {183, 409, 268, 494}},
        SheetCase{"A4 300 dpi", 2480, 3508, 300, {236, 236, 2244, 3272}, 354, 118, 4, 6, 2, 58, {295, 295, 649, 649},
                  {1711, 2655, 2065, 3009}},
        SheetCase{"A4 landscape 300 dpi", 3508, 2480, 300, {236, 236, 3272, 2244}, 354, 118, 6, 4, 2, 58,
                  {295, 295, 649, 649}, {2655, 1711, 3009, 2065}},
        SheetCase{"4000 x 5000 at 600 dpi", 4000, 5000, 600, {472, 472, 3528, 4528}, 708, 236, 3, 4, 3, 116,
                  {590, 590, 1298, 1298}, {2478, 3422, 3186, 4130}}),
    [](const auto& param) {
        // Test names may hold only letters, digits and underscores, so "A4 landscape 300 dpi"
        // becomes A4_landscape_300_dpi.
        std::string name = param.param.paper;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(PrintLayout, SheetCellsStepByCellAndGap)
{
    PrintLayout layout;
    layout.SetPrintSettings(SheetDefaults(595, 842, 72, 72));
    layout.LayoutCells(25);
    CGeoRect cell;
    // Cell 1 is one step of 113 to the right, and cell 4 opens the second row because a row holds
    // 4 cells.
    layout.CellRect(1, cell);
    EXPECT_EQ(cell, CGeoRect(183, 70, 268, 155));
    layout.CellRect(4, cell);
    EXPECT_EQ(cell, CGeoRect(70, 183, 155, 268));
}

TEST(PrintLayout, PageCountFollowsTheFileCount)
{
    PrintLayout layout;
    layout.SetPrintSettings(SheetDefaults(595, 842, 72, 72));
    // The page count is the file count divided by 24 and rounded up, and a zero or negative count
    // gives no pages.
    for (auto [files, pages] : {std::pair{0, 0}, {1, 1}, {24, 1}, {25, 2}, {48, 2}, {49, 3}, {-5, 0}}) {
        layout.LayoutCells(files);
        EXPECT_EQ(layout.pageCount(), pages) << files;
    }
}

TEST(PrintLayout, HorizontalLengthsUseDpiXAndVerticalOnesDpiY)
{
    PrintLayout layout;
    // Horizontal lengths use 600 dpi and vertical ones 300: margins of 472 and 236, cells of 708 x
    // 354, gaps of 236 x 118. The name band follows DpiY.
    layout.SetPrintSettings(SheetDefaults(4800, 3300, 600, 300));
    layout.LayoutCells(1);
    EXPECT_EQ(layout.marginRect(), CGeoRect(472, 236, 4800 - 472, 3300 - 236));
    EXPECT_EQ(layout.cellSize(), CGeoSize(708, 354));
    EXPECT_EQ(layout.gapSize(), CGeoSize(236, 118));
    EXPECT_EQ(layout.nameBandHeight(), 58);
}

TEST(PrintLayout, PercentLengthsArePartsOfThePage)
{
    PrintSettings s = SheetDefaults(4000, 5000, 600, 600);
    // Percent lengths are thousandths of a percent of the page, so 10000 is 10 %: 400 of 4000
    // across and 500 of 5000 down.
    s[PrintSettings::Unit] = UnitPercent;
    s[PrintSettings::MarginLeft] = s[PrintSettings::MarginTop] = 10000;
    s[PrintSettings::MarginRight] = s[PrintSettings::MarginBottom] = 0;
    PrintLayout layout;
    layout.SetPrintSettings(s);
    EXPECT_EQ(layout.marginRect(), CGeoRect(400, 500, 4000, 5000));
}

TEST(PrintLayout, CellsWiderThanTheMarginsStillMakeOneColumn)
{
    PrintSettings s = SheetDefaults(595, 842, 72, 72);
    // 30 cm cells are far wider than the 483-pixel margin box, but the grid keeps at least one
    // cell, so each file gets its own page.
    s[PrintSettings::CellWidth] = s[PrintSettings::CellHeight] = 30000;
    PrintLayout layout;
    layout.SetPrintSettings(s);
    layout.LayoutCells(3);
    EXPECT_EQ(layout.cellsPerPage(), 1);
    EXPECT_EQ(layout.pageCount(), 3);
}

// Values a settings file or a typed edit can bring: each is clamped or
// refused, and nothing divides by zero.
TEST(PrintLayout, DegenerateRecordsAreClampedNeverDividedBy)
{
    struct Case {
        const char* what;
        void (*change)(PrintSettings&);
        CGeoRect margins;
        int cellsPerPage;
    };
    // Zero cells and gaps step one pixel, so every pixel of the 483 x 730 box is a cell. Margins
    // of -2 cm become 0, leaving a width of 539 for 4 columns. Margins of 20 cm are 566 pixels, so
    // the left edge lies past the right (29) and one column remains. With no resolution, lengths
    // are 0 and the whole page is one-pixel cells.
    const Case cases[] = {
        {"cells and gaps of nothing step one pixel",
         [](PrintSettings& s) { s[PrintSettings::CellWidth] = s[PrintSettings::CellHeight] = s[PrintSettings::GapX] =
                                    s[PrintSettings::GapY] = 0; },
         {56, 56, 539, 786}, 483 * 730},
        {"negative lengths count as 0",
         [](PrintSettings& s) { s[PrintSettings::MarginLeft] = s[PrintSettings::MarginTop] = -2000; },
         {0, 0, 539, 786}, 4 * 6},
        {"margins that cross make no cells of their own",
         [](PrintSettings& s) { s[PrintSettings::MarginLeft] = s[PrintSettings::MarginRight] = 20000; },
         {566, 56, 29, 786}, 1 * 6},
        {"huge lengths are capped",
         [](PrintSettings& s) { s[PrintSettings::MarginRight] = s[PrintSettings::MarginBottom] = INT_MAX; },
         {56, 56, 595 - PrintLayout::DeviceLength(INT_MAX, UnitCentimetre, 72, 595),
          842 - PrintLayout::DeviceLength(INT_MAX, UnitCentimetre, 72, 842)},
         1},
        {"no resolution gives no lengths",
         [](PrintSettings& s) { s[PrintSettings::DpiX] = s[PrintSettings::DpiY] = 0; },
         {0, 0, 595, 842}, 595 * 842},
        {"a negative resolution gives no lengths",
         [](PrintSettings& s) { s[PrintSettings::DpiX] = s[PrintSettings::DpiY] = -600; },
         {0, 0, 595, 842}, 595 * 842},
        {"a page of nothing",
         [](PrintSettings& s) { s[PrintSettings::PageWidth] = s[PrintSettings::PageHeight] = 0; },
         {56, 56, -56, -56}, 1},
    };
    // Each case starts from fresh defaults and is laid out for 10 files. Every case must leave a
    // band and a cell 9 of no negative size.
    for (const Case& c : cases) {
        PrintSettings s = SheetDefaults(595, 842, 72, 72);
        c.change(s);
        PrintLayout layout;
        layout.SetPrintSettings(s);
        layout.LayoutCells(10);
        EXPECT_EQ(layout.marginRect(), c.margins) << c.what;
        EXPECT_EQ(layout.cellsPerPage(), c.cellsPerPage) << c.what;
        EXPECT_GE(layout.nameBandHeight(), 0) << c.what;
        CGeoRect cell;
        layout.CellRect(9, cell);
        EXPECT_GE(cell.Width(), 0) << c.what;
    }
}

// Margins that cross stay as they are (the preview draws its margin frame
// from them); fitting an image into them gives nothing, while an image at
// its actual size is placed between them as the alignment bits say.
TEST(PrintLayout, CrossedMarginsFitNothingButPlaceAnImageAtItsSize)
{
    PrintSettings s = ImageDefaults(595, 842, 72);
    s[PrintSettings::MarginLeft] = s[PrintSettings::MarginRight] = 20000;
    PrintLayout layout;
    layout.SetPrintSettings(s);
    // 20 cm at 72 dpi is 566 pixels, so the right margin edge is 595 - 566 = 29.
    ASSERT_EQ(layout.marginRect(), CGeoRect(566, 56, 29, 786));
    struct Case {
        int flags;
        CGeoRect expected;
    };
    const Case cases[] = {
        {PrintSettings::FlagActualSize, {566 + (-537 - 100) / 2, 56 + (730 - 50) / 2, 566 + (-537 - 100) / 2 + 100,
                                         56 + (730 - 50) / 2 + 50}},
        {PrintSettings::FlagActualSize | FitLeft | FitTop, {566, 56, 666, 106}},
        {PrintSettings::FlagActualSize | FitRight | FitBottom, {29 - 100, 786 - 50, 29, 786}},
        {0, {566, 56 + 365, 566, 56 + 365}},
        {FitLeft | FitTop, {566, 56, 566, 56}},
    };
    for (const Case& c : cases) {
        s[PrintSettings::Flags] = c.flags;
        layout.SetPrintSettings(s);
        CGeoRect frame(0, 0, 100, 50);
        CGeoRect out;
        // The arguments are a cell or page index, the output rectangle, the frame and the frame's
        // resolution. On return the frame holds the margin box, as the next check expects.
        layout.ImageRect(0, out, frame, 72);
        EXPECT_EQ(out, c.expected) << c.flags;
        EXPECT_EQ(frame, layout.marginRect()) << c.flags;
    }
}

TEST(PrintLayout, CellRectBeforeLayoutIsInsideTheMargins)
{
    PrintSettings s = SheetDefaults(595, 842, 72, 72);
    s[PrintSettings::Columns] = 0; // a record that never met the layout
    PrintLayout layout;
    layout.SetPrintSettings(s);
    CGeoRect cell;
    layout.CellRect(3, cell);
    // With no columns recorded, cell 3 still begins at the margin's left edge, 56.
    EXPECT_EQ(cell.left, 56);
}

// Actual size at 200 %: 100 x 50 at 72 dpi on a 600-dpi page is 1666 x 833,
// placed by the alignment bits and free to overhang the margins.
TEST(PrintLayout, ActualSizeIsPlacedByTheAlignmentBits)
{
    // Centred, the 1666 x 833 image starts (3056 - 1666) / 2 = 695 and (4056 - 833) / 2 = 1611
    // inside the box. With all four bits set, left and top win.
    struct Case {
        int align;
        CGeoRect expected;
    };
    // Margin box (472, 472)-(3528, 4528): 3056 x 4056.
    const Case cases[] = {
        {FitLeft | FitTop, {472, 472, 472 + 1666, 472 + 833}},
        {FitRight | FitTop, {3528 - 1666, 472, 3528, 472 + 833}},
        {FitLeft | FitBottom, {472, 4528 - 833, 472 + 1666, 4528}},
        {FitRight | FitBottom, {3528 - 1666, 4528 - 833, 3528, 4528}},
        {0, {472 + 695, 472 + 1611, 472 + 695 + 1666, 472 + 1611 + 833}},
        {FitLeft, {472, 472 + 1611, 472 + 1666, 472 + 1611 + 833}},
        {FitBottom, {472 + 695, 4528 - 833, 472 + 695 + 1666, 4528}},
        {FitLeft | FitRight | FitTop | FitBottom, {472, 472, 472 + 1666, 472 + 833}},
    };
    for (const Case& c : cases) {
        PrintSettings s = ImageDefaults(4000, 5000, 600);
        s[PrintSettings::Flags] |= c.align;
        s[PrintSettings::Zoom] = 200;
        PrintLayout layout;
        layout.SetPrintSettings(s);
        CGeoRect frame(0, 0, 100, 50);
        CGeoRect out;
        layout.ImageRect(0, out, frame, 72);
        EXPECT_EQ(out, c.expected) << c.align;
        EXPECT_EQ(frame, layout.marginRect());
    }

    PrintSettings big = ImageDefaults(4000, 5000, 600);
    // At 800 %, 1000 pixels at 72 dpi become 1000 * 8 * 600 / 72 = 66666 device pixels. Centred in
    // a 3056 box they start far left of zero, with no clamping to the margins.
    big[PrintSettings::Zoom] = 800;
    PrintLayout layout;
    layout.SetPrintSettings(big);
    CGeoRect frame(0, 0, 1000, 10);
    CGeoRect out;
    layout.ImageRect(0, out, frame, 72);
    EXPECT_EQ(out.Width(), 66666);
    EXPECT_LT(out.left, 0);
}

// A printer of 600 by 300 dpi: 100 x 50 at 72 dpi is 833 x 208 device pixels.
TEST(PrintLayout, ActualSizeUsesEachDirectionsResolution)
{
    PrintSettings s = ImageDefaults(4960, 3508, 600);
    // At 300 dpi vertically the 2 cm top margin is 236 pixels and 50 pixels become 50 * 300 / 72 =
    // 208.
    s[PrintSettings::DpiY] = 300;
    s[PrintSettings::Flags] |= FitLeft | FitTop;
    PrintLayout layout;
    layout.SetPrintSettings(s);
    CGeoRect frame(0, 0, 100, 50);
    CGeoRect out;
    layout.ImageRect(0, out, frame, 72);
    EXPECT_EQ(out, CGeoRect(472, 236, 472 + 833, 236 + 208));
}

TEST(PrintLayout, FittedImagesKeepTheirProportions)
{
    struct Case {
        int align;
        CGeoSize image;
        CGeoRect expected;
    };
    // Margin box (56, 56)-(539, 786): 483 x 730.
    const Case cases[] = {
        {0, {100, 50}, {56, 56 + 244, 539, 56 + 244 + 241}},
        {FitTop, {100, 50}, {56, 56, 539, 56 + 241}},
        {FitBottom, {100, 50}, {56, 786 - 241, 539, 786}},
        {FitLeft, {10, 100}, {56, 56, 56 + 73, 786}},
        {FitRight, {10, 100}, {539 - 73, 56, 539, 786}},
        {0, {10, 100}, {56 + 205, 56, 56 + 205 + 73, 786}},
    };
    for (const Case& c : cases) {
        PrintSettings s = ImageDefaults(595, 842, 72);
        // Replacing the flags clears FlagActualSize, so the frame is fitted. A 10 x 100 frame
        // fills the 730 height at a width of 73, and centring adds (483 - 73) / 2 = 205.
        s[PrintSettings::Flags] = c.align;
        PrintLayout layout;
        layout.SetPrintSettings(s);
        CGeoRect frame(CGeoPoint(0, 0), c.image);
        CGeoRect out;
        layout.ImageRect(0, out, frame, 72);
        EXPECT_EQ(out, c.expected) << c.align << " " << c.image.cx << "x" << c.image.cy;
    }
}

TEST(PrintLayout, ImagesWithoutSizeOrResolutionGiveEmptyOrDefaultRectangles)
{
    PrintLayout layout;
    layout.SetPrintSettings(ImageDefaults(600, 600, 72));

    CGeoRect empty(0, 0, 0, 40);
    CGeoRect out;
    // A frame of zero width places as an empty rectangle.
    layout.ImageRect(0, out, empty, 72);
    EXPECT_TRUE(out.IsEmpty());

    PrintSettings fit = ImageDefaults(600, 600, 72);
    fit[PrintSettings::Flags] = 0;
    PrintLayout fitted;
    fitted.SetPrintSettings(fit);
    CGeoRect none(0, 0, 0, 0);
    fitted.ImageRect(0, out, none, 72);
    EXPECT_TRUE(out.IsEmpty());

    // A frame without a resolution is printed at 72 dpi.
    CGeoRect frame(0, 0, 72, 36);
    // A resolution of 0 or below counts as 72 dpi, so 72 x 36 stays 72 x 36 on a 72-dpi page.
    layout.ImageRect(0, out, frame, 0);
    EXPECT_EQ(out.Size(), CGeoSize(72, 36));
    frame = CGeoRect(0, 0, 72, 36);
    layout.ImageRect(0, out, frame, -300);
    EXPECT_EQ(out.Size(), CGeoSize(72, 36));

    // A negative zoom prints nothing rather than some four billion percent.
    PrintSettings negative = ImageDefaults(600, 600, 72);
    negative[PrintSettings::Zoom] = -100;
    PrintLayout refused;
    refused.SetPrintSettings(negative);
    frame = CGeoRect(0, 0, 72, 36);
    refused.ImageRect(0, out, frame, 72);
    EXPECT_TRUE(out.IsEmpty());

    // Any zoom the record holds is taken as it is, however large.
    for (int zoom : {100000, 200000, 2000000}) {
        PrintSettings large = ImageDefaults(600, 600, 72);
        large[PrintSettings::Zoom] = zoom;
        PrintLayout enlarged;
        enlarged.SetPrintSettings(large);
        frame = CGeoRect(0, 0, 10, 5);
        enlarged.ImageRect(0, out, frame, 72);
        // At zoom percent, 10 x 5 pixels at 72 dpi on a 72-dpi page become zoom / 10 by zoom / 20.
        EXPECT_EQ(out.Size(), CGeoSize(zoom / 10, zoom / 20)) << zoom;
    }
}

TEST(PrintLayout, DeviceLengthsOfEachUnit)
{
    struct Case {
        // The value is in thousandths of the unit, and the reference is the page length a percent
        // is taken of.
        int32_t value;
        int unit, dpi, reference, pixels;
    };
    const Case cases[] = {
        {2540, UnitCentimetre, 100, 0, 100}, {25400, UnitMillimetre, 100, 0, 100}, {1500, UnitInch, 300, 0, 450},
        {72000, UnitPoint, 600, 0, 600},     {10000, UnitPercent, 0, 4000, 400},   {2000, UnitCentimetre, 72, 0, 56},
        {0, UnitInch, 600, 0, 0},            {-1, UnitInch, 600, 0, 0},            {INT_MAX, UnitInch, 1200, 0, 1 << 26},
        {5000, UnitPercent, 600, -10, 0},
    };
    // For example, 2540 thousandths of a centimetre is one inch, 100 pixels at 100 dpi. INT_MAX
    // inches is capped at 1 << 26 pixels, and negative values or references give 0.
    for (const Case& c : cases)
        EXPECT_EQ(PrintLayout::DeviceLength(c.value, c.unit, c.dpi, c.reference), c.pixels) << c.value << " " << c.unit;
}
