// Contact sheets from the browser window: the files it shows (or those
// selected) through the preview and its Options to a PDF file read back with
// poppler-utils, and the warning of a folder without pictures.

#include "browser_fixture.h"

#include "browser/libfile.h"
#include "browser/thumbnail.h"
#include "foundation/core/pathutil.h"
#include "printing/dlgpreview.h"
#include "printing/printlayout.h"
#include "printing/printpreviewctrl.h"
#include "support/pdf_check.h"
#include "support/print_fixture.h"
#include "support/recording_print_target.h"

#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace printtest;
using pdfcheck::PixelIs;

namespace {

constexpr int kDpi = 72;

class ContactSheets : public BrowserTest {
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        m_oldCurrent = QDir::currentPath();
    }
    void TearDown() override
    {
        delete window.data();
        QDir::setCurrent(m_oldCurrent);
        BrowserTest::TearDown();
    }
    // A browser started in folder (under the test's folder).
    void OpenBrowser(const QString& folder)
    {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(folder));
        ASSERT_TRUE(QDir::setCurrent(path(folder)));
        window = new CThumbnail(nullptr, QStringLiteral("Thumbnail"), 3, &m_host);
        window->setFileOpener([](const QString&) {});
    }
    // 24 PNG files f00.png .. f23.png and the engine's own f24.bi, each of
    // its own colour, in folder.
    void MakeTwentyFiveFiles(const QString& folder)
    {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(folder));
        ASSERT_EQ(MakeFiles(path(folder), 24).size(), 24);
        QImage last(30, 20, QImage::Format_RGB32);
        last.fill(FileColour(24));
        ASSERT_TRUE(browsertest::WriteEngineFile(path(folder + QStringLiteral("/f24.bi")), last, FileTypeBi));
    }
    QAction* Command(int id) const { return window->commands().action(id); }

    QPointer<CThumbnail> window;
    QString m_oldCurrent;
};

} // namespace

// Cells of 4 by 5 cm set through the preview's Options hold 12 a page (on A4
// or Letter), so the 25 files print as 3 sheets.
TEST_F(ContactSheets, TwentyFiveFilesPrintAsThreeSheetsOfTwelveThroughThePreview)
{
    MakeTwentyFiveFiles(QStringLiteral("pictures"));
    OpenBrowser(QStringLiteral("pictures"));
    ASSERT_EQ(window->files()->count(), 25);
    const QString pdf = path(QStringLiteral("sheets.pdf"));
    m_scripted.ui.printerScript = pdfcheck::ToPdf(pdf, kDpi);

    QStringList counters;
    m_scripted.ui.dialogs.push_back([&](QDialog* preview) {
        counters << Counter(preview);
        Click(preview, "PREVIEW_OPTION");
        counters << Counter(preview);
        Click(preview, "PREVIEW_PRINT");
        return preview->result();
    });
    m_scripted.ui.dialogs.push_back([](QDialog* options) {
        Child<QLineEdit>(options, "CELLWIDTH")->setText(QStringLiteral("4"));
        Child<QLineEdit>(options, "CELLHEIGHT")->setText(QStringLiteral("5"));
        Click(options, "OKBUTTON");
        return options->result();
    });
    Command(CThumbnail::IdFilePrintPreview)->trigger();
    EXPECT_EQ(counters, (QStringList{"1 / 2", "1 / 3"}));
    EXPECT_EQ(m_scripted.ui.printerSetups, 1);
    EXPECT_EQ(m_scripted.ui.offeredMaxPage, 3);
    // The window keeps the cells; the editor state does not.
    EXPECT_EQ(window->printSettings()[PrintSettings::CellWidth], 4000);
    EXPECT_EQ(edit().m_thumbPrint[PrintSettings::CellWidth], 3000);

    EXPECT_EQ(pdfcheck::PageCount(pdf), 3);
    EXPECT_EQ(pdfcheck::Title(pdf), QStringLiteral("Thumbnail3"));
    PrintLayout layout;
    layout.SetPrintSettings(window->printSettings());
    layout.LayoutCells(25);
    ASSERT_EQ(layout.cellsPerPage(), 12);
    const int band = layout.nameBandHeight();
    ASSERT_GT(band, 4);
    for (int page = 1; page <= 3; ++page) {
        const QImage shown = pdfcheck::RenderPage(pdf, page, kDpi);
        ASSERT_FALSE(shown.isNull()) << page;
        for (int i = 0; i < 12; ++i) {
            const int file = (page - 1) * 12 + i;
            CGeoRect cell;
            layout.CellRect(i, cell);
            const QPoint picture(cell.left + cell.Width() / 2, cell.top + (cell.Height() - band) / 2);
            if (file >= 25) {
                EXPECT_TRUE(PixelIs(shown, picture, qRgb(255, 255, 255))) << "page " << page << " cell " << i;
                continue;
            }
            // The "bi" file, the last, shows its picture as the others do.
            EXPECT_TRUE(PixelIs(shown, picture, FileColour(file))) << "page " << page << " cell " << i;
            bool ink = false;
            for (int y = cell.bottom - band; y < cell.bottom && !ink; ++y)
                for (int x = cell.left; x < cell.right && !ink; ++x)
                    ink = qGray(shown.pixel(x, y)) < 128;
            EXPECT_TRUE(ink) << "no name under page " << page << " cell " << i;
        }
    }
}

TEST_F(ContactSheets, OnlyTheSelectedFilesPrint)
{
    MakeTwentyFiveFiles(QStringLiteral("pictures"));
    OpenBrowser(QStringLiteral("pictures"));
    RecordingPrintTarget printer;
    window->setPrintTargetFactory(lend(printer));
    for (int i : {2, 7, 24})
        window->files()->toggleItem(i, true);
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);

    EXPECT_EQ(printer.setups, 1);
    EXPECT_EQ(printer.docName, QStringLiteral("Thumbnail3"));
    EXPECT_EQ(printer.offeredPages, 1);
    EXPECT_EQ(printer.pages, 1);
    ASSERT_EQ(printer.pictures.size(), 3u);
    ASSERT_EQ(printer.captions.size(), 3u);
    const int files[] = {2, 7, 24};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(printer.pictures[k].image.pixel(15, 10), FileColour(files[k])) << k;
        QString name = window->files()->itemName(files[k]);
        EXPECT_EQ(printer.captions[k].text, name);
    }
    EXPECT_EQ(printer.captions[2].text, QStringLiteral("f24.bi"));
}

// A GIF that ends after its last frame without the trailer prints as the
// whole file does; one cut inside a frame gives an empty cell.
TEST_F(ContactSheets, AGifWithoutItsTrailerPrintsItsPicture)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("gifs")));
    const QString whole = path(QStringLiteral("gifs/a-whole.gif"));
    ASSERT_TRUE(browsertest::WriteAnimatedGif(whole, 30, 20, 2));
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const qsizetype trailer = bytes.lastIndexOf(char(0x3B));
    ASSERT_GT(trailer, 0);
    ASSERT_TRUE(browsertest::WriteBytes(path(QStringLiteral("gifs/b-no-trailer.gif")), bytes.left(trailer)));
    ASSERT_TRUE(browsertest::WriteBytes(path(QStringLiteral("gifs/c-cut.gif")), bytes.left(trailer - 3)));
    OpenBrowser(QStringLiteral("gifs"));
    ASSERT_EQ(window->files()->count(), 3);
    RecordingPrintTarget printer;
    window->setPrintTargetFactory(lend(printer));
    Command(CThumbnail::IdFilePrint)->trigger();

    ASSERT_EQ(printer.captions.size(), 3u);
    ASSERT_EQ(printer.pictures.size(), 2u);
    // Frame 0 is palette entry 0 everywhere: blue 0, green 255, red 0.
    for (const auto& picture : printer.pictures)
        EXPECT_EQ(picture.image.pixel(15, 10), qRgb(0, 255, 0));
}

// Remembered sheet settings that print each picture at its actual size,
// kept to the right and bottom of its cell: the preview shows each picture
// where the print then puts it, beyond its cell, scaled onto the page.
TEST_F(ContactSheets, ThePreviewOfActualSizePicturesShowsThemWhereTheyPrint)
{
    WriteSettingInt(QStringLiteral("Variables"), QStringLiteral("ThumbPrtFlag"),
                    PrintSettings::FlagActualSize | FitRight | FitBottom);
    edit().Serialize(true);
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("large")));
    // Wider and higher than a cell of 85 pixels, and apart from each other.
    const QSize sizes[] = {{200, 150}, {100, 300}};
    for (int i = 0; i < 2; ++i) {
        QImage picture(sizes[i], QImage::Format_RGB32);
        picture.fill(FileColour(i));
        ASSERT_TRUE(picture.save(path(QStringLiteral("large/%1.png").arg(i))));
    }
    OpenBrowser(QStringLiteral("large"));
    RecordingPrintTarget printer;
    window->setPrintTargetFactory(lend(printer));

    QImage shown;
    PrintLayout layout;
    m_scripted.ui.dialogs.push_back([&](QDialog* preview) {
        CPrintPreviewCtrl* control = static_cast<CDlgPreview*>(preview)->previewCtrl();
        shown = control->grab().toImage();
        layout = *control;
        Click(preview, "PREVIEW_PRINT");
        return preview->result();
    });
    Command(CThumbnail::IdFilePrintPreview)->trigger();
    ASSERT_EQ(printer.pictures.size(), 2u);
    ASSERT_LT(layout.scale(), 1.0);
    const CGeoRect page = layout.pageRect();
    const CGeoRect frame = layout.ToScreen(layout.marginRect());
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QRect printed = printer.pictures[i].target;
        ASSERT_EQ(printed.size(), sizes[i]);
        CGeoRect cell;
        layout.CellRect(int(i), cell);
        ASSERT_FALSE(cell.ToQRect().contains(printed));
        // Inside its rectangle on the page, but on the margin frame, the
        // picture; just outside its left and top edges the white page.
        const CGeoRect r = layout.ToScreen(CGeoRect(printed.left(), printed.top(), printed.right() + 1,
                                                    printed.bottom() + 1));
        int pictured = 0, other = 0;
        for (int y = std::max(r.top, page.top); y < r.bottom; ++y) {
            for (int x = std::max(r.left, page.left); x < r.right; ++x) {
                if (x == frame.left || x == frame.right || y == frame.top || y == frame.bottom)
                    continue;
                ++(shown.pixel(x, y) == FileColour(int(i)) ? pictured : other);
            }
        }
        EXPECT_GT(pictured, 1000);
        EXPECT_EQ(other, 0);
        const QPoint left(r.left - 1, (r.top + r.bottom) / 2), above((r.left + r.right) / 2, r.top - 1);
        for (const QPoint& p : {left, above}) {
            if (page.ToQRect().contains(p)) {
                EXPECT_EQ(shown.pixel(p), qRgb(255, 255, 255)) << p.x() << "," << p.y();
            }
        }
    }
}

// Remembered sheet settings of pictures at their actual size with names,
// in cells 0.209 inch high: at 144 dpi the name band leaves 2 printer
// pixels of each cell, which the print leaves out, and so does the preview.
// Cells 0.216 inch high keep 3 pixels: each picture prints, and shows.
TEST_F(ContactSheets, ThePreviewLeavesOutTheActualSizePicturesThePrintLeavesOut)
{
    const struct {
        const char* folder;
        int cellHeight;
        bool printed;
    } cases[] = {{"two", 209, false}, {"three", 216, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        WriteSettingInt(QStringLiteral("Variables"), QStringLiteral("ThumbPrtFlag"),
                        PrintSettings::FlagActualSize | PrintSettings::FlagPrintNames);
        WriteSettingInt(QStringLiteral("Variables"), QStringLiteral("ThumbPrtUnit"), UnitInch);
        WriteSettingInt(QStringLiteral("Variables"), QStringLiteral("ThumbPrtCW"), 1000);
        WriteSettingInt(QStringLiteral("Variables"), QStringLiteral("ThumbPrtCH"), c.cellHeight);
        edit().Serialize(true);
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QLatin1String(c.folder)));
        for (int i = 0; i < 6; ++i) {
            QImage picture(120, 80, QImage::Format_RGB32);
            picture.fill(FileColour(i));
            ASSERT_TRUE(picture.save(path(QStringLiteral("%1/%2.png").arg(QLatin1String(c.folder)).arg(i))));
        }
        OpenBrowser(QLatin1String(c.folder));
        RecordingPrintTarget printer;
        printer.given = {144, 144, 1224, 1584};
        window->setPrintTargetFactory(lend(printer));

        int pictured = 0;
        m_scripted.ui.dialogs.push_back([&](QDialog* preview) {
            const QImage shown = static_cast<CDlgPreview*>(preview)->previewCtrl()->grab().toImage();
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    for (int i = 0; i < 6; ++i)
                        pictured += shown.pixel(x, y) == FileColour(i);
            Click(preview, "PREVIEW_PRINT");
            return preview->result();
        });
        Command(CThumbnail::IdFilePrintPreview)->trigger();
        EXPECT_TRUE(printer.ended);
        EXPECT_EQ(printer.pictures.size(), c.printed ? 6u : 0u);
        if (c.printed)
            EXPECT_GT(pictured, 6 * 300);
        else
            EXPECT_EQ(pictured, 0);
        delete window.data();
    }
}

TEST_F(ContactSheets, AFolderWithoutPicturesOnlyWarns)
{
    OpenBrowser(QStringLiteral("empty"));
    RecordingPrintTarget printer;
    window->setPrintTargetFactory(lend(printer));
    EXPECT_TRUE(Command(CThumbnail::IdFilePrint)->isEnabled());

    QString shown;
    m_scripted.ui.dialogs.push_back([&](QDialog* preview) {
        shown = Counter(preview);
        Click(preview, "PREVIEW_PRINT");
        return preview->result();
    });
    Command(CThumbnail::IdFilePrintPreview)->trigger();
    EXPECT_EQ(shown, QStringLiteral("0 / 0"));
    Command(CThumbnail::IdFilePrint)->trigger();
    ASSERT_EQ(m_scripted.ui.warnings.size(), 2u);
    for (const auto& w : m_scripted.ui.warnings)
        EXPECT_EQ(w.text, QStringLiteral("No Printing images"));
    EXPECT_EQ(printer.setups, 0);
    EXPECT_FALSE(printer.begun);
}
