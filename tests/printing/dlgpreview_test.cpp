/*
 * Drives the print preview dialog through its buttons and checks what it shows: its fixed layout,
 * the page counter, which page buttons are enabled, and sampled pixels of the grabbed preview
 * control. Sheet records give one cell per file; image records give one page per frame. Each test
 * fills settings and either files or an image before InitDialog, then shows the dialog and runs
 * events before grabbing. The Options button opens the print option dialog, which the next handler
 * queued in m_scripted.ui.dialogs works through its controls, returning its result.
 */
#include "printing/dlgpreview.h"

#include "browser/preview.h"
#include "foundation/core/units.h"
#include "printing/dlgprintoption.h"
#include "printing/printpreviewctrl.h"
#include "support/print_fixture.h"
#include "support/scripted_ui.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace printtest;

namespace {

// The preview's colours as the tests sample them: grey around the paper, light grey on the paper
// outside the page, and white on the page and in cells with no file.
const QRgb kGrey = qRgb(127, 127, 127);
const QRgb kPaper = qRgb(192, 192, 192);
const QRgb kWhite = qRgb(255, 255, 255);

// Helpers find children by object name; Counter returns the page counter's text in the form
// "current / total".
class PreviewDialog : public ::testing::Test {
protected:
    static QString Counter(CDlgPreview& dialog) { return printtest::Counter(&dialog); }
    static bool Enabled(CDlgPreview& dialog, const char* button)
    {
        return Child<QPushButton>(&dialog, button)->isEnabled();
    }
    // Renders the preview control alone, so pixel positions are in its own coordinates, as
    // pageRect, imageRect and ToScreen give them.
    static QImage Grab(CDlgPreview& dialog) { return dialog.previewCtrl()->grab().toImage(); }
    static QPoint Centre(const CGeoRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    // The image record at 600 dpi on 4000 x 5000 (4100 x 5100 paper): 1 cm margins.
    static PrintSettings ImageRecord600(int flags, int zoom)
    {
        PrintSettings s = ImageRecord(flags, zoom, 4000, 5000, 600);
        s[PrintSettings::MarginLeft] = s[PrintSettings::MarginRight] = 1000;
        s[PrintSettings::MarginTop] = s[PrintSettings::MarginBottom] = 1000;
        s[PrintSettings::PaperWidth] = 4100;
        s[PrintSettings::PaperHeight] = 5100;
        return s;
    }
    // The sheet defaults on A4 at 72 dpi: 24 cells a page.
    static PrintSettings A4Sheet() { return SheetRecord(595, 842, 72, 72); }

    // Lives for each test, so nested dialogs and warnings go to the script instead of waiting for
    // a user; m_dir holds the files a test makes.
    ScopedScriptedUi m_scripted;
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(PreviewDialog, HasItsButtonsAndControl)
{
    // A freshly built dialog, before InitDialog: its texts are string identifiers as they stand,
    // and its settings already hold 600 dpi and a paper height of 5100.
    CDlgPreview dialog(nullptr, "Preview");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("PRINT_PREVIEW"));
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.size(), QSize(666, 420));
    EXPECT_EQ(dialog.minimumSize(), QSize(630, 280));
    const std::pair<const char*, int> buttons[] = {{"PREVIEW_PRINT", 3},  {"PREVIEW_NEXT", 86},  {"PREVIEW_PREV", 169},
                                                   {"PREVIEW_OPTION", 252}, {"PREVIEW_CLOSE", 334}};
    for (const auto& [name, x] : buttons)
        EXPECT_EQ(Child<QPushButton>(&dialog, name)->geometry(), QRect(x, 2, 79, 25)) << name;
    EXPECT_EQ(Child<QPushButton>(&dialog, "PREVIEW_NEXT")->text(), QStringLiteral("PRINT_NEXT"));
    // The counter label is found by the text "1 / 1", which it shows before InitDialog counts any
    // page.
    QLabel* counter = nullptr;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == QLatin1String("1 / 1"))
            counter = label;
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->geometry(), QRect(417, 2, 79, 25));
    EXPECT_EQ(counter->alignment() & Qt::AlignVertical_Mask, Qt::AlignVCenter);
    EXPECT_EQ(dialog.previewCtrl()->objectName(), QStringLiteral("PREVIREW_CTRL"));
    EXPECT_EQ(dialog.previewCtrl()->geometry(), QRect(3, 28, 658, 389));
    EXPECT_EQ(dialog.settings[PrintSettings::DpiX], 600);
    EXPECT_EQ(dialog.settings[PrintSettings::PaperHeight], 5100);

    dialog.show();
    // The preview control follows the dialog's size once shown; processEvents lets the resize
    // reach it before its geometry is read.
    dialog.resize(800, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.previewCtrl()->geometry(), QRect(3, 28, 794, 470));
}

TEST_F(PreviewDialog, AnEmptySheetShowsNoPagesAndStillPrints)
{
    // With no files the sheet has no pages: the counter reads 0 / 0, both page buttons are
    // disabled, the current page is -1 and the page is blank white. Print still accepts.
    CDlgPreview dialog(nullptr, "Preview");
    dialog.settings = A4Sheet();
    dialog.InitDialog();
    dialog.show();
    EXPECT_EQ(Counter(dialog), QStringLiteral("0 / 0"));
    EXPECT_FALSE(Enabled(dialog, "PREVIEW_NEXT"));
    EXPECT_FALSE(Enabled(dialog, "PREVIEW_PREV"));
    EXPECT_EQ(dialog.previewCtrl()->currentPage(), -1);
    const QImage shown = Grab(dialog);
    EXPECT_EQ(shown.pixel(Centre(dialog.previewCtrl()->pageRect())), kWhite);
    Click(&dialog, "PREVIEW_PRINT");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(PreviewDialog, TurnsTheSheetsPages)
{
    // 25 files at 24 cells a page make two pages, and the second holds only file 24.
    const QStringList files = MakeFiles(m_dir.path(), 25);
    ASSERT_EQ(files.size(), 25);
    CDlgPreview dialog(nullptr, "Preview");
    // As the browser does: its reader gives the sheet's pictures.
    dialog.previewCtrl()->setImageLoader(LoadSheetImage);
    dialog.settings = A4Sheet();
    dialog.files = files;
    dialog.InitDialog();
    dialog.show();
    QCoreApplication::processEvents();
    CPrintPreviewCtrl* preview = dialog.previewCtrl();
    EXPECT_EQ(Counter(dialog), QStringLiteral("1 / 2"));
    EXPECT_TRUE(Enabled(dialog, "PREVIEW_NEXT"));
    EXPECT_FALSE(Enabled(dialog, "PREVIEW_PREV"));

    // Cell i of a page shows its file's picture above the name band.
    auto cellCentre = [preview](int i) {
        CGeoRect cell;
        preview->CellRect(i, cell);
        // The name band is cut off the cell's bottom so the sample falls in the picture, not in
        // the file name below it.
        cell.bottom -= preview->nameBandHeight();
        return Centre(preview->ToScreen(cell));
    };
    QImage shown = Grab(dialog);
    EXPECT_EQ(shown.pixel(cellCentre(0)), FileColour(0));
    EXPECT_EQ(shown.pixel(cellCentre(23)), FileColour(23));
    // (5,5) lies outside the paper, in the grey surround.
    EXPECT_EQ(shown.pixel(5, 5), kGrey);

    Click(&dialog, "PREVIEW_NEXT");
    EXPECT_EQ(Counter(dialog), QStringLiteral("2 / 2"));
    EXPECT_FALSE(Enabled(dialog, "PREVIEW_NEXT"));
    EXPECT_TRUE(Enabled(dialog, "PREVIEW_PREV"));
    shown = Grab(dialog);
    EXPECT_EQ(shown.pixel(cellCentre(0)), FileColour(24));
    EXPECT_EQ(shown.pixel(cellCentre(1)), kWhite);

    Click(&dialog, "PREVIEW_NEXT"); // nothing beyond the last page
    EXPECT_EQ(Counter(dialog), QStringLiteral("2 / 2"));
    Click(&dialog, "PREVIEW_PREV");
    EXPECT_EQ(Counter(dialog), QStringLiteral("1 / 2"));
    EXPECT_EQ(Grab(dialog).pixel(cellCentre(0)), FileColour(0));

    // Close rejects, where Print accepts.
    Click(&dialog, "PREVIEW_CLOSE");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(PreviewDialog, ShowsEachFrameOnItsPage)
{
    // Each of the three frames has a left and a right colour and prints on its own page. Sampling
    // a quarter and three quarters across the image's middle row tells the frames apart.
    ImageBoard board;
    ASSERT_TRUE(MakeFrames(board, kThreeFrames, 80, 40));
    CDlgPreview dialog(nullptr, "Preview");
    dialog.settings = ImageRecord600(0, 100);
    dialog.image = &board;
    dialog.InitDialog();
    dialog.show();
    QCoreApplication::processEvents();
    CPrintPreviewCtrl* preview = dialog.previewCtrl();
    EXPECT_EQ(Counter(dialog), QStringLiteral("1 / 3"));

    for (int page = 0; page < 3; ++page) {
        const QImage shown = Grab(dialog);
        const CGeoRect r = preview->imageRect();
        const int y = (r.top + r.bottom) / 2;
        EXPECT_EQ(shown.pixel(r.left + r.Width() / 4, y), kThreeFrames[page].left) << page;
        EXPECT_EQ(shown.pixel(r.left + 3 * r.Width() / 4, y), kThreeFrames[page].right) << page;
        // Surround, the paper's edge beyond the page, and the page.
        EXPECT_EQ(shown.pixel(1, 1), kGrey);
        const CGeoRect paper = preview->paperRect();
        const CGeoRect pageRect = preview->pageRect();
        // Ensures a strip of paper lies left of the page, so the pixel on the paper's left edge
        // shows paper and not page.
        ASSERT_GT(pageRect.left, paper.left);
        EXPECT_EQ(shown.pixel(paper.left, (paper.top + paper.bottom) / 2), kPaper);
        EXPECT_EQ(shown.pixel(pageRect.left + 1, pageRect.top + 1), kWhite);
        // After the last page this click changes nothing, which is why the counter ends at 3 / 3.
        Click(&dialog, "PREVIEW_NEXT");
    }
    EXPECT_EQ(Counter(dialog), QStringLiteral("3 / 3"));
}

TEST_F(PreviewDialog, OptionsChangeTheZoomAndTravelBack)
{
    ImageBoard board;
    ASSERT_TRUE(MakeFrames(board, kThreeFrames, 80, 40));
    CDlgPreview dialog(nullptr, "Preview");
    // Actual size at zoom 100 selects the fourth zoom item, index 3.
    dialog.settings = ImageRecord600(PrintSettings::FlagActualSize, 100);
    dialog.image = &board;
    dialog.InitDialog();
    dialog.show();
    QCoreApplication::processEvents();
    CPrintPreviewCtrl* preview = dialog.previewCtrl();
    const CGeoRect before = preview->imageRect();

    bool sawImageLayout = false;
    // Queued before the click, since the option dialog runs from inside it. The handler checks
    // that the image layout came up (named PrintOption, with a zoom combo), then picks 200 % and a
    // left margin of 2.
    m_scripted.ui.dialogs.push_back([&](QDialog* d) {
        sawImageLayout = d->objectName() == QLatin1String("PrintOption")
                         && d->findChild<QComboBox*>(QStringLiteral("ZOOMCOMBOBOX"));
        EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("ZOOMCOMBOBOX"))->currentIndex(), 3);
        d->findChild<QComboBox*>(QStringLiteral("ZOOMCOMBOBOX"))->setCurrentIndex(4); // 200 %
        d->findChild<QLineEdit*>(QStringLiteral("LEFTMARGIN"))->setText(QStringLiteral("2"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OKBUTTON")), Qt::LeftButton);
        return d->result();
    });
    Click(&dialog, "PREVIEW_OPTION");
    EXPECT_TRUE(sawImageLayout);
    EXPECT_EQ(dialog.settings[PrintSettings::Zoom], 200);
    // The typed 2 is stored as 2000, because lengths are kept in thousandths of the unit.
    EXPECT_EQ(dialog.settings[PrintSettings::MarginLeft], 2000);
    const CGeoRect after = preview->imageRect();
    // Doubling the zoom doubles the drawn image, within a pixel of rounding.
    EXPECT_NEAR(after.Width(), 2 * before.Width(), 1);
    EXPECT_NEAR(after.Height(), 2 * before.Height(), 1);
    const QImage shown = Grab(dialog);
    // Two pixels in from the top-left and three in from the bottom-right still show frame 0's
    // colours, so the image fills its new rectangle.
    EXPECT_EQ(shown.pixel(after.left + 2, after.top + 2), kThreeFrames[0].left);
    EXPECT_EQ(shown.pixel(after.right - 3, after.bottom - 3), kThreeFrames[0].right);

    // Cancel leaves the record as it was.
    const PrintSettings kept = dialog.settings;
    // Cancel after choosing item 0 must leave both the record and the drawn image as they were.
    m_scripted.ui.dialogs.push_back([](QDialog* d) {
        d->findChild<QComboBox*>(QStringLiteral("ZOOMCOMBOBOX"))->setCurrentIndex(0);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("CANCELBUTTON")), Qt::LeftButton);
        return d->result();
    });
    Click(&dialog, "PREVIEW_OPTION");
    EXPECT_EQ(dialog.settings, kept);
    EXPECT_EQ(preview->imageRect(), after);
}

TEST_F(PreviewDialog, SheetOptionsRelayoutThePages)
{
    const QStringList files = MakeFiles(m_dir.path(), 25);
    CDlgPreview dialog(nullptr, "Preview");
    // As the browser does: its reader gives the sheet's pictures.
    dialog.previewCtrl()->setImageLoader(LoadSheetImage);
    dialog.settings = A4Sheet();
    dialog.files = files;
    dialog.InitDialog();
    dialog.show();
    // Page 2 is shown before the change, so the counter afterwards shows that the current page
    // survives the relayout.
    Click(&dialog, "PREVIEW_NEXT");
    EXPECT_EQ(Counter(dialog), QStringLiteral("2 / 2"));

    m_scripted.ui.dialogs.push_back([](QDialog* d) {
        EXPECT_NE(d->findChild<QLineEdit*>(QStringLiteral("CELLWIDTH")), nullptr);
        // 6 x 6 cm cells with 1 cm gaps: 2 across and 3 down on A4.
        d->findChild<QLineEdit*>(QStringLiteral("CELLWIDTH"))->setText(QStringLiteral("6"));
        d->findChild<QLineEdit*>(QStringLiteral("CELLHEIGHT"))->setText(QStringLiteral("6"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OKBUTTON")), Qt::LeftButton);
        return d->result();
    });
    Click(&dialog, "PREVIEW_OPTION");
    EXPECT_EQ(dialog.settings[PrintSettings::CellWidth], 6000);
    // Six cells a page spread 25 files over 5 pages. The current page stays 2, with pages on
    // either side.
    EXPECT_EQ(dialog.previewCtrl()->cellsPerPage(), 6);
    EXPECT_EQ(Counter(dialog), QStringLiteral("2 / 5"));
    EXPECT_TRUE(Enabled(dialog, "PREVIEW_PREV"));
    EXPECT_TRUE(Enabled(dialog, "PREVIEW_NEXT"));
}
