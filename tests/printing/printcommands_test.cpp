/*
 * Drives the print commands against a recording printer target and scripted dialogs instead of a
 * real printer. Each test builds a settings record, runs an image, sheet or preview command with
 * the recording target lent to it, and then checks three things: what the target was offered, what
 * it drew, and what the record holds afterwards. Preview tests push dialog callbacks onto the
 * scripted UI, which click buttons and fill fields.
 */
#include "printing/printcommands.h"

#include "foundation/core/units.h"
#include "printing/printjobs.h"
#include "support/print_fixture.h"
#include "support/recording_print_target.h"
#include "support/scripted_ui.h"

#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace printtest;

namespace {

class PrintCommands : public ::testing::Test {
protected:
    // The stored image record: actual size off, centred, 2 cm margins; no device fields yet.
    static PrintSettings StoredImageRecord() { return ImageRecord(0, 100, 0, 0, 0); }

    // The fill colour comes from the two digits before ".png". For "/d/f07.png", right(6) gives
    // "07.png", left(2) gives "07", and toInt gives 7.
    static QImage Load(const QString& path)
    {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(FileColour(path.right(6).left(2).toInt()));
        return image;
    }
    // Indices are zero-padded to two digits so that Load can read them back from the name.
    static QStringList Paths(int count)
    {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << QStringLiteral("/d/f%1.png").arg(i, 2, 10, QLatin1Char('0'));
        return paths;
    }

    // Scripted UI that the tests fill with dialog callbacks and read warnings and offered page
    // counts from.
    ScopedScriptedUi m_scripted;
    // Tests set accepts, given, chosenPaper or range on this target before a command, and read
    // docName, setups, begun, pages and pictures after it.
    RecordingPrintTarget m_printer;
};

} // namespace

TEST_F(PrintCommands, ACancelledSetUpPrintsNothingAndLeavesTheRecord)
{
    ImageBoard board;
    ASSERT_TRUE(MakeFrames(board, kThreeFrames));
    m_printer.accepts = false;
    PrintSettings record = StoredImageRecord();
    // Comparing against a fresh StoredImageRecord shows that a cancelled set-up writes no device
    // fields into the record.
    EXPECT_FALSE(PrintImageCommand(nullptr, QStringLiteral("anim.gif"), board, record, lend(m_printer)));
    EXPECT_EQ(m_printer.docName, QStringLiteral("anim.gif"));
    EXPECT_EQ(m_printer.offeredPages, 3);
    EXPECT_FALSE(m_printer.begun);
    EXPECT_EQ(record, StoredImageRecord());
}

TEST_F(PrintCommands, AnImageIsLaidOutOnThePrinterChosen)
{
    ImageBoard board;
    ASSERT_TRUE(MakeFrames(board, kThreeFrames));
    // The metrics this target reports: 600 by 300 dpi on a page of 4960 by 3508 pixels.
    m_printer.given = {600, 300, 4960, 3508};
    PrintSettings record = StoredImageRecord();
    ASSERT_TRUE(PrintImageCommand(nullptr, QStringLiteral("anim.gif"), board, record, lend(m_printer)));
    EXPECT_EQ(record[PrintSettings::DpiX], 600);
    EXPECT_EQ(record[PrintSettings::DpiY], 300);
    EXPECT_EQ(record[PrintSettings::PaperHeight], 3508);
    EXPECT_EQ(m_printer.pages, 3);
    ASSERT_EQ(m_printer.pictures.size(), 3u);
    // 2 cm is 472 pixels across at 600 dpi and 236 down at 300 dpi; 40 x 20
    // fitted into (472, 236)-(4488, 3272) is 4016 x 2008.
    EXPECT_EQ(m_printer.pictures[0].target, QRect(472, 750, 4016, 2008));
    // Pictures arrive in frame order, so the third picture carries the third frame's left colour.
    EXPECT_EQ(m_printer.pictures[2].image.pixel(0, 0), kThreeFrames[2].left);

    // This reuses the record, which already holds the first printer's device fields. Range {1, 1}
    // prints only kThreeFrames[1], so range numbers here count from zero.
    RecordingPrintTarget second;
    second.range = PageRange{1, 1};
    ASSERT_TRUE(PrintImageCommand(nullptr, QString(), board, record, lend(second)));
    ASSERT_EQ(second.pictures.size(), 1u);
    EXPECT_EQ(second.pictures[0].image.pixel(0, 0), kThreeFrames[1].left);
}

TEST_F(PrintCommands, ASheetWithoutFilesOnlyWarns)
{
    PrintSettings record = SheetRecord(0, 0, 0, 0);
    // With no files, the command warns and returns false before any set-up dialog opens.
    EXPECT_FALSE(PrintSheetCommand(nullptr, QStringLiteral("Thumbnail1"), {}, record, Load, lend(m_printer)));
    ASSERT_EQ(m_scripted.ui.warnings.size(), 1u);
    EXPECT_EQ(m_scripted.ui.warnings[0].text, QStringLiteral("No Printing images"));
    EXPECT_EQ(m_printer.setups, 0);
    EXPECT_FALSE(m_printer.begun);
}

// The default printer's A4 offers 2 sheets for 25 files; A5 chosen in the
// set-up dialog holds 8 cells a sheet, and all 4 sheets print.
TEST_F(PrintCommands, SheetsFollowThePaperChosenInSetUp)
{
    m_printer.chosenPaper = PrinterMetrics{72, 72, 420, 595};
    PrintSettings record = SheetRecord(0, 0, 0, 0);
    ASSERT_TRUE(PrintSheetCommand(nullptr, QStringLiteral("Thumbnail1"), Paths(25), record, Load, lend(m_printer)));
    EXPECT_EQ(m_printer.docName, QStringLiteral("Thumbnail1"));
    EXPECT_EQ(m_printer.offeredPages, 2);
    EXPECT_EQ(record[PrintSettings::PageWidth], 420);
    EXPECT_EQ(m_printer.pages, 4);
    ASSERT_EQ(m_printer.pictures.size(), 25u);
    // Picture 8 opens the second A5 sheet, which is page index 1, and sits in the same cell as
    // picture 0.
    EXPECT_EQ(m_printer.pictures[8].page, 1);
    EXPECT_EQ(m_printer.pictures[8].target.topLeft(), m_printer.pictures[0].target.topLeft());
    // No cell reaches past the A5 page.
    for (const auto& p : m_printer.pictures)
        EXPECT_LE(p.target.right(), 420 - 56) << p.target.x();
}

TEST_F(PrintCommands, OptionsChangedInThePreviewStayWithTheRecord)
{
    ImageBoard board;
    ASSERT_TRUE(MakeFrames(board, kThreeFrames));
    PrintSettings record = StoredImageRecord();
    QString shown;
    // The first dialog is the preview: it records the counter, opens the options and then closes
    // without printing.
    m_scripted.ui.dialogs.push_back([&](QDialog* preview) {
        shown = Counter(preview);
        Click(preview, "PREVIEW_OPTION");
        Click(preview, "PREVIEW_CLOSE");
        return preview->result();
    });
    m_scripted.ui.dialogs.push_back([](QDialog* options) {
        // Three centimetres typed here are stored as 3000 in MarginLeft.
        Child<QLineEdit>(options, "LEFTMARGIN")->setText(QStringLiteral("3"));
        Click(options, "OKBUTTON");
        return options->result();
    });
    // Device fields come from the recording target's metrics, so the preview keeps PageWidth 595
    // without any set-up.
    FillDeviceFields(record, m_printer.metrics());
    EXPECT_FALSE(RunPrintPreview(nullptr, &board, {}, record, Load));
    EXPECT_EQ(shown, QStringLiteral("1 / 3"));
    EXPECT_EQ(record[PrintSettings::MarginLeft], 3000);
    EXPECT_EQ(record[PrintSettings::PageWidth], 595);
    EXPECT_EQ(m_printer.setups, 0);
    EXPECT_FALSE(m_printer.begun);

    // The next print uses the new margin: 3 cm is 85 pixels at 72 dpi.
    ASSERT_TRUE(PrintImageCommand(nullptr, QString(), board, record, lend(m_printer)));
    ASSERT_FALSE(m_printer.pictures.empty());
    EXPECT_EQ(m_printer.pictures[0].target.left(), 85);
}

TEST_F(PrintCommands, PrintInThePreviewHandsTheJobBack)
{
    PrintSettings record = SheetRecord(0, 0, 0, 0);
    FillDeviceFields(record, m_printer.metrics());
    QString shown;
    m_scripted.ui.dialogs.push_back([&](QDialog* preview) {
        shown = Counter(preview);
        // Print makes RunPrintPreview return true even though the empty file list shows "0 / 0".
        Click(preview, "PREVIEW_PRINT");
        return preview->result();
    });
    EXPECT_TRUE(RunPrintPreview(nullptr, nullptr, {}, record, Load));
    EXPECT_EQ(shown, QStringLiteral("0 / 0"));
    EXPECT_EQ(m_printer.setups, 0);
    EXPECT_FALSE(PrintSheetCommand(nullptr, QString(), {}, record, Load, lend(m_printer)));
    EXPECT_EQ(m_scripted.ui.warnings.size(), 1u);

    m_scripted.ui.dialogs.push_back([&](QDialog* preview) {
        shown = Counter(preview);
        Click(preview, "PREVIEW_PRINT");
        return preview->result();
    });
    // Twenty-five files on the default A4 show two sheets, the same count the set-up was offered
    // earlier.
    EXPECT_TRUE(RunPrintPreview(nullptr, nullptr, Paths(25), record, Load));
    EXPECT_EQ(shown, QStringLiteral("1 / 2"));
}
