// File > Print and File > Print Preview of an image window: one page a frame
// to a PDF file read back with poppler-utils, the frames chosen in the
// set-up dialog, and the window's own print settings through the preview.

#include "canvas/canvas_fixture.h"

#include "engine/codecs/codecerrors.h"
#include "foundation/core/pathutil.h"
#include "foundation/core/units.h"
#include "printing/dlgpreview.h"
#include "printing/printlayout.h"
#include "printing/printpreviewctrl.h"
#include "support/pdf_check.h"
#include "support/print_fixture.h"
#include "support/recording_print_target.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>

using namespace printtest;
using pdfcheck::PixelIs;

namespace {

// The same 72 goes to the PDF printer, to the page renderer and to the layout. At that value
// printer pixels, PDF points and rendered pixels match one for one.
constexpr int kDpi = 72;
// The paper colour that must surround each printed frame.
const QRgb kWhite = qRgb(255, 255, 255);

class ImagePrinting : public ImageWindowTest {
protected:
    // A window on a 3-frame "bi" file of 80 x 40 frames, active.
    COrvelSubView* OpenAnimation()
    {
        // The three 80 x 40 frames are written to a file from a separate board and then opened, so
        // the window starts from a saved three-frame file.
        ImageBoard board;
        EXPECT_TRUE(MakeFrames(board, kThreeFrames, 80, 40));
        EXPECT_EQ(board.SaveFile(Path("anim.bi"), FileTypeBi), CodecError::Ok);
        COrvelSubView* view = Open(Path("anim.bi"));
        EXPECT_NE(view, nullptr);
        if (view) {
            EXPECT_EQ(view->canvas()->document()->FrameCount(), 3);
            Activate(view);
        }
        return view;
    }
    // Shortcuts reach only the active window.
    static void PressCtrlP(COrvelSubView* view)
    {
        Activate(view);
        QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
    }
    static void Preview(COrvelSubView* view) { view->commands().action(COrvelSubView::IdFilePrintPreview)->trigger(); }
    // Where the layout of this record puts an 80 x 40 frame at 72 dpi.
    static QRect Placed(const PrintSettings& record)
    {
        PrintLayout layout;
        layout.SetPrintSettings(record);
        CGeoRect frame(0, 0, 80, 40);
        CGeoRect out;
        layout.ImageRect(0, out, frame, kDpi);
        return out.ToQRect();
    }
    // The page shows the frame's two halves in r and white paper around it.
    static void ExpectFrameAt(const QImage& page, const QRect& r, const FrameColours& colours, const char* what)
    {
        ASSERT_FALSE(page.isNull()) << what;
        // Rects 8 pixels wide or less are refused, so the quarter and inset samples stay inside
        // the frame.
        ASSERT_GT(r.width(), 8) << what;
        const int y = r.top() + r.height() / 2;
        EXPECT_TRUE(PixelIs(page, {r.left() + r.width() / 4, y}, colours.left)) << what;
        EXPECT_TRUE(PixelIs(page, {r.left() + 3 * r.width() / 4, y}, colours.right)) << what;
        EXPECT_TRUE(PixelIs(page, {r.left() + 2, r.top() + 2}, colours.left)) << what;
        EXPECT_TRUE(PixelIs(page, {r.right() - 2, r.bottom() - 2}, colours.right)) << what;
        EXPECT_TRUE(PixelIs(page, {r.left() - 3, y}, kWhite)) << what;
        EXPECT_TRUE(PixelIs(page, {r.right() + 3, y}, kWhite)) << what;
    }
    QString Pdf(const QString& name) const { return Path(name + QStringLiteral(".pdf")); }
};

} // namespace

TEST_F(ImagePrinting, CtrlPPrintsEveryFrameOnItsOwnPageToAPdfFile)
{
    COrvelSubView* view = OpenAnimation();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->commands().action(COrvelSubView::IdFilePrint)->isEnabled());
    EXPECT_TRUE(view->commands().action(COrvelSubView::IdFilePrintPreview)->isEnabled());
    // The four placements are: the record as loaded, fitted and centred, fitted to the top-left,
    // and actual size at 200 percent to the bottom-right. Each one prints to its own PDF.
    const struct {
        const char* name;
        int flags;
        int zoom;
    } placements[] = {
        {"stored_actual_centre", -1, 0},
        {"fit_centre", 0, 100},
        {"fit_left_top", FitLeft | FitTop, 100},
        {"actual_right_bottom", PrintSettings::FlagActualSize | FitRight | FitBottom, 200},
    };
    int setups = 0;
    for (const auto& p : placements) {
        // A flags value of -1 leaves the record untouched, so the first pass prints with the
        // settings the window started from.
        if (p.flags >= 0) {
            view->printSettings()[PrintSettings::Flags] = p.flags;
            view->printSettings()[PrintSettings::Zoom] = p.zoom;
        }
        const QString pdf = Pdf(QLatin1String(p.name));
        ui().printerScript = pdfcheck::ToPdf(pdf, kDpi);
        PressCtrlP(view);
        // Each Ctrl+P shows the set-up once, so the count rises by one per placement.
        EXPECT_EQ(ui().printerSetups, ++setups) << p.name;
        // One page a frame is offered, counted from 1.
        EXPECT_EQ(ui().offeredMinPage, 1);
        EXPECT_EQ(ui().offeredMaxPage, 3);

        // The window's record took the printer's page.
        EXPECT_EQ(view->printSettings()[PrintSettings::DpiX], kDpi);
        // 595 and 842 are the page's size in points, rounded; they match the PDF page sizes
        // checked below.
        EXPECT_EQ(view->printSettings()[PrintSettings::PageWidth], 595);
        EXPECT_EQ(view->printSettings()[PrintSettings::PaperHeight], 842);

        EXPECT_EQ(pdfcheck::PageCount(pdf), 3) << p.name;
        EXPECT_EQ(pdfcheck::Title(pdf), QStringLiteral("anim.bi"));
        const std::vector<QSizeF> sizes = pdfcheck::PageSizes(pdf);
        ASSERT_EQ(sizes.size(), 3u) << p.name;
        for (const QSizeF& size : sizes) {
            EXPECT_NEAR(size.width(), 595.3, 0.5);
            EXPECT_NEAR(size.height(), 841.9, 0.5);
        }
        // The rect is computed after printing, from the record that now holds the printer's page,
        // so the layout sees the same page the print used.
        const QRect r = Placed(view->printSettings());
        for (int page = 1; page <= 3; ++page) {
            const std::string what = std::string(p.name) + " page " + std::to_string(page);
            // Page n must show frame n - 1 of kThreeFrames, since pages count from 1 and frames
            // from 0.
            ExpectFrameAt(pdfcheck::RenderPage(pdf, page, kDpi), r, kThreeFrames[size_t(page - 1)], what.c_str());
        }
    }
}

TEST_F(ImagePrinting, OnlyTheFramesOfTheRangeChosenPrint)
{
    COrvelSubView* view = OpenAnimation();
    ASSERT_NE(view, nullptr);
    const struct {
        const char* name;
        int from;
        int to;
        std::vector<int> frames;
    } cases[] = {
        {"second_only", 2, 2, {1}},
        {"second_and_third", 2, 3, {1, 2}},
        {"beyond_the_end", 3, 9, {2}},
    };
    for (const auto& c : cases) {
        const QString pdf = Pdf(QLatin1String(c.name));
        // Before producing the PDF, the printer script sets a page range, as a user would in the
        // set-up dialog.
        ui().printerScript = [to = pdfcheck::ToPdf(pdf, kDpi), c](QPrinter* printer) {
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(c.from, c.to);
            return to(printer);
        };
        view->commands().action(COrvelSubView::IdFilePrint)->trigger();
        ASSERT_EQ(pdfcheck::PageCount(pdf), int(c.frames.size())) << c.name;
        const QRect r = Placed(view->printSettings());
        for (size_t k = 0; k < c.frames.size(); ++k) {
            const std::string what = std::string(c.name) + " page " + std::to_string(k + 1);
            ExpectFrameAt(pdfcheck::RenderPage(pdf, int(k) + 1, kDpi), r, kThreeFrames[size_t(c.frames[k])],
                          what.c_str());
        }
    }
}

TEST_F(ImagePrinting, ACancelledSetUpPrintsNothingAndKeepsTheRecord)
{
    COrvelSubView* view = OpenAnimation();
    ASSERT_NE(view, nullptr);
    RecordingPrintTarget printer;
    // The recording target refuses its set-up, as if the user cancelled.
    printer.accepts = false;
    view->setPrintTargetFactory(lend(printer));
    const PrintSettings before = view->printSettings();
    PressCtrlP(view);
    EXPECT_EQ(printer.setups, 1);
    EXPECT_EQ(printer.offeredPages, 3);
    EXPECT_FALSE(printer.begun);
    EXPECT_TRUE(printer.pictures.empty());
    // The record still equals the copy taken first, so a cancelled set-up writes none of the
    // printer's page into it.
    EXPECT_EQ(view->printSettings(), before);
}

// The preview turns the frames' pages; its Options change the window's own
// record, which the next print uses; the stored record stays as it was, and
// a new window starts from it.
TEST_F(ImagePrinting, PreviewOptionsLastForTheWindowOnly)
{
    COrvelSubView* view = OpenAnimation();
    ASSERT_NE(view, nullptr);
    // A copy of the editor's stored record, checked again at the end to show the preview's Options
    // never reached it.
    const PrintSettings stored = edit().m_imagePrint;
    EXPECT_EQ(view->printSettings(), stored);
    RecordingPrintTarget printer;
    view->setPrintTargetFactory(lend(printer));

    QStringList counters;
    std::vector<QRgb> shown;
    CGeoRect before, after;
    // The first queued handler drives the preview. On each of three pages it reads the counter and
    // samples the frame's left quarter. It then steps back once, opens Options, and records the
    // image rect before and after.
    ui().dialogs.push_back([&](QDialog* dialog) {
        auto* preview = static_cast<CDlgPreview*>(dialog);
        preview->show();
        QCoreApplication::processEvents();
        CPrintPreviewCtrl* control = preview->previewCtrl();
        for (int page = 0; page < 3; ++page) {
            counters << Counter(preview);
            const CGeoRect r = control->imageRect();
            shown.push_back(control->grab().toImage().pixel(r.left + r.Width() / 4, (r.top + r.bottom) / 2));
            Click(preview, "PREVIEW_NEXT");
        }
        // Next on the last page keeps the counter at 3 / 3, so one Prev lands on 2 / 3, the fourth
        // counter expected below.
        Click(preview, "PREVIEW_PREV");
        counters << Counter(preview);
        before = control->imageRect();
        Click(preview, "PREVIEW_OPTION");
        after = control->imageRect();
        Click(preview, "PREVIEW_CLOSE");
        return preview->result();
    });
    // The second handler fills in the Options dialog that the preview opens: a left margin of 3
    // and the zoom entry at index 4.
    ui().dialogs.push_back([](QDialog* options) {
        Child<QLineEdit>(options, "LEFTMARGIN")->setText(QStringLiteral("3"));
        Child<QComboBox>(options, "ZOOMCOMBOBOX")->setCurrentIndex(4); // 200 %
        Click(options, "OKBUTTON");
        return options->result();
    });
    Preview(view);
    EXPECT_EQ(ui().dialogsRun, 2);
    EXPECT_EQ(counters, (QStringList{"1 / 3", "2 / 3", "3 / 3", "2 / 3"}));
    ASSERT_EQ(shown.size(), 3u);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(shown[k], kThreeFrames[k].left) << k;
    // The 200 percent zoom doubles the preview's image rect width, within one pixel.
    EXPECT_NEAR(after.Width(), 2 * before.Width(), 1);
    // The preview alone never brought up the printer set-up.
    EXPECT_EQ(printer.setups, 0);

    // Close kept the changes in the window's record, with the printer's page.
    EXPECT_EQ(view->printSettings()[PrintSettings::MarginLeft], 3000);
    EXPECT_EQ(view->printSettings()[PrintSettings::Zoom], 200);
    EXPECT_EQ(view->printSettings()[PrintSettings::PageWidth], 595);
    EXPECT_EQ(edit().m_imagePrint, stored);

    PressCtrlP(view);
    ASSERT_EQ(printer.pictures.size(), 3u);
    const QRect changed = Placed(view->printSettings());
    // The next print places its first frame where the layout puts it under the changed record.
    EXPECT_EQ(printer.pictures[0].target, changed);
    // 80 pixels at 72 dpi and 200 % are 160 printer pixels at 72 dpi.
    EXPECT_EQ(changed.width(), 160);

    // A second window on the same file starts again from the stored record. Its first picture is
    // 80 wide, not 160, and placed elsewhere.
    COrvelSubView* second = Open(Path("anim.bi"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->printSettings(), stored);
    RecordingPrintTarget secondPrinter;
    second->setPrintTargetFactory(lend(secondPrinter));
    second->slotFilePrint();
    ASSERT_EQ(secondPrinter.pictures.size(), 3u);
    EXPECT_EQ(secondPrinter.pictures[0].target.width(), 80);
    EXPECT_NE(secondPrinter.pictures[0].target.left(), changed.left());
}

TEST_F(ImagePrinting, PrintInThePreviewShowsTheSetUpOnceAfterThePreviewClosed)
{
    COrvelSubView* view = OpenAnimation();
    ASSERT_NE(view, nullptr);
    RecordingPrintTarget printer;
    view->setPrintTargetFactory(lend(printer));
    int previewsAtSetUp = -1;
    // Counts the preview dialogs under the window while the set-up runs. The expected zero shows
    // the preview had already closed.
    printer.duringSetup = [&] { previewsAtSetUp = int(view->findChildren<CDlgPreview*>().size()); };
    ui().dialogs.push_back([](QDialog* preview) {
        Click(preview, "PREVIEW_PRINT");
        return preview->result();
    });
    // The file tool bar's preview button.
    QAction* button = nullptr;
    // Finds the preview button by its text key among the file tool bar's actions; if several
    // match, the last one wins.
    for (QAction* a : view->toolBar(COrvelSubView::FileBar)->actions())
        if (a->text() == QLatin1String("Tool_ID_FILE_PRINT_PREVIEW"))
            button = a;
    ASSERT_NE(button, nullptr);
    button->trigger();
    EXPECT_EQ(ui().dialogsRun, 1);
    EXPECT_EQ(printer.setups, 1);
    EXPECT_EQ(previewsAtSetUp, 0);
    // The print from the preview carries the file name as its document name and one page per
    // frame. Each picture's top-left pixel has frame k's left colour.
    EXPECT_EQ(printer.docName, QStringLiteral("anim.bi"));
    EXPECT_EQ(printer.pages, 3);
    ASSERT_EQ(printer.pictures.size(), 3u);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(printer.pictures[k].image.pixel(0, 0), kThreeFrames[k].left) << k;
}

TEST_F(ImagePrinting, PrinterMetricsFillTheDeviceFields)
{
    COrvelSubView* view = OpenAnimation();
    ASSERT_NE(view, nullptr);
    RecordingPrintTarget printer;
    // Dpi x, dpi y, width and height in printer pixels. Below, the page and the paper both take
    // the given width and height.
    printer.given = {600, 300, 4960, 3508};
    const PrintSettings before = view->printSettings();
    EXPECT_TRUE(view->readPrinterMetrics(printer));
    const PrintSettings& after = view->printSettings();
    EXPECT_EQ(after[PrintSettings::DpiX], 600);
    EXPECT_EQ(after[PrintSettings::DpiY], 300);
    EXPECT_EQ(after[PrintSettings::PageWidth], 4960);
    EXPECT_EQ(after[PrintSettings::PaperWidth], 4960);
    EXPECT_EQ(after[PrintSettings::PageHeight], 3508);
    EXPECT_EQ(after[PrintSettings::PaperHeight], 3508);
    // Every field with an index below DpiY must keep the value it had before the call.
    for (int i = 0; i < PrintSettings::DpiY; ++i)
        EXPECT_EQ(after[i], before[i]) << i;
}
