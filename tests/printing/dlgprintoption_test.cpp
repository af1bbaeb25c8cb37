/*
 * Tests the print option dialog in the two modes chosen by the constructor's flag. True gives the
 * sheet layout with margin, cell and gap edits; false gives the image layout with margins and a
 * zoom combo. Lengths live in the settings record as whole thousandths of the chosen unit.
 * InitDialog shows them with at most four significant digits, and OK reads the edits back,
 * refusing lengths the 32-bit record cannot hold. A unit change through OnSelchangeunitcombo,
 * whose index is the unit number minus one, converts the lengths the mode shows at once.
 */
#include "printing/dlgprintoption.h"

#include "foundation/core/homedir.h"
#include "foundation/core/global.h"
#include "foundation/core/pathutil.h"
#include "foundation/core/units.h"
#include "support/print_fixture.h"
#include "support/scripted_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <climits>
#include <gtest/gtest.h>

using namespace printtest;

namespace {

class PrintOptionDialog : public ::testing::Test {
protected:
    static QString Text(QWidget* dialog, const char* edit) { return Child<QLineEdit>(dialog, edit)->text(); }
    // 4000 x 5000 at 600 dpi, inch margins of 1 (horizontal) and 2 (vertical).
    static PrintSettings Record(int unit = UnitInch)
    {
        PrintSettings s;
        s[PrintSettings::Unit] = unit;
        s[PrintSettings::MarginLeft] = s[PrintSettings::MarginRight] = 1000;
        s[PrintSettings::MarginTop] = s[PrintSettings::MarginBottom] = 2000;
        s[PrintSettings::CellWidth] = s[PrintSettings::CellHeight] = 1500;
        s[PrintSettings::GapX] = s[PrintSettings::GapY] = 500;
        // Only the print-names flag is set, so the sheet's check box starts checked.
        s[PrintSettings::Flags] = PrintSettings::FlagPrintNames;
        s[PrintSettings::DpiX] = s[PrintSettings::DpiY] = 600;
        s[PrintSettings::PageWidth] = 4000;
        s[PrintSettings::PageHeight] = 5000;
        return s;
    }

    // Collects warnings and started programs and answers nested dialogs, in place of a user.
    ScopedScriptedUi m_scripted;
};

} // namespace

TEST_F(PrintOptionDialog, HasTheLayoutOfItsMode)
{
    // Without a record the left margin reads 2, that is 2000 thousandths. The unit combo lists
    // five items by their string identifiers.
    CDlgPrintOption sheet(nullptr, "PrintOption", true);
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("PRINTOPT"));
    EXPECT_EQ(sheet.size(), QSize(286, 334));
    EXPECT_EQ(sheet.objectName(), QStringLiteral("PrintOption"));
    for (const char* name : {"LEFTMARGIN", "RIGHTMARGIN", "TOPMARGIN", "BOTTOMMARGIN", "CELLWIDTH", "CELLHEIGHT",
                             "CELLXMARGIN", "CELLYMARGIN"})
        EXPECT_NE(sheet.findChild<QLineEdit*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(sheet.findChild<QComboBox*>(QStringLiteral("ZOOMCOMBOBOX")), nullptr);
    EXPECT_EQ(Text(&sheet, "LEFTMARGIN"), QStringLiteral("2"));
    auto* units = Child<QComboBox>(&sheet, "UNITCOMBOBOX");
    ASSERT_EQ(units->count(), 5);
    EXPECT_EQ(units->itemText(0), QStringLiteral("UNITCENTI1"));
    EXPECT_EQ(units->itemText(4), QStringLiteral("UNITCENTI5"));

    // The image layout is smaller, has no cell edits and lists seven zoom items.
    CDlgPrintOption image(nullptr, "PrintOption", false);
    EXPECT_EQ(image.size(), QSize(282, 242));
    EXPECT_EQ(image.findChild<QLineEdit*>(QStringLiteral("CELLWIDTH")), nullptr);
    auto* zoom = Child<QComboBox>(&image, "ZOOMCOMBOBOX");
    ASSERT_EQ(zoom->count(), 7);
    EXPECT_EQ(zoom->itemText(6), QStringLiteral("IDS_ZOOMRATIO6"));
    // The device fields start at the program's default resolution.
    EXPECT_EQ(image.settings[PrintSettings::DpiX], g_global.m_resolution);
    EXPECT_EQ(image.settings[PrintSettings::PageWidth], 4000);
}

// ShowValue divides by 1000 and keeps four significant digits. 123456 becomes 123.456, shown as
// 123.5; 12345678 switches to exponent form; 1 shows as 0.001; a negative value shows as 0.
TEST_F(PrintOptionDialog, ShowsLengthsInThousandths)
{
    CDlgPrintOption dialog(nullptr, "PrintOption", true);
    auto* edit = Child<QLineEdit>(&dialog, "LEFTMARGIN");
    const std::pair<int32_t, const char*> cases[] = {
        {0, "0"}, {2000, "2"}, {1500, "1.5"}, {123456, "123.5"}, {12345678, "1.235e+04"}, {1, "0.001"}, {-2000, "0"},
    };
    for (const auto& [value, text] : cases) {
        dialog.ShowValue(edit, value);
        EXPECT_EQ(edit->text(), QLatin1String(text)) << value;
    }
}

TEST_F(PrintOptionDialog, OkReadsWhatTheEditsShow)
{
    CDlgPrintOption dialog(nullptr, "PrintOption", true);
    dialog.settings = Record();
    // More digits than the edit shows: OK stores what the edit reads, 123.5, so 123456 comes back
    // as 123500.
    dialog.settings[PrintSettings::MarginLeft] = 123456;
    dialog.InitDialog();
    dialog.show();
    EXPECT_EQ(Child<QComboBox>(&dialog, "UNITCOMBOBOX")->currentIndex(), UnitInch - 1);
    EXPECT_EQ(Text(&dialog, "LEFTMARGIN"), QStringLiteral("123.5"));
    EXPECT_EQ(Text(&dialog, "CELLXMARGIN"), QStringLiteral("0.5"));
    EXPECT_TRUE(dialog.findChild<QCheckBox*>()->isChecked());

    dialog.findChild<QCheckBox*>()->setChecked(false);
    auto* gap = Child<QLineEdit>(&dialog, "CELLYMARGIN");
    // Typed key by key as a user would. 2.54 inches is stored as 2540, and the untouched fields
    // keep their values.
    gap->clear();
    QTest::keyClicks(gap, QStringLiteral("2.54"));
    Click(&dialog, "OKBUTTON");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.settings[PrintSettings::MarginLeft], 123500);
    EXPECT_EQ(dialog.settings[PrintSettings::MarginTop], 2000);
    EXPECT_EQ(dialog.settings[PrintSettings::CellWidth], 1500);
    EXPECT_EQ(dialog.settings[PrintSettings::GapY], 2540);
    EXPECT_FALSE(dialog.settings[PrintSettings::Flags] & PrintSettings::FlagPrintNames);
}

TEST_F(PrintOptionDialog, AUnitChangeConvertsEveryValue)
{
    CDlgPrintOption dialog(nullptr, "PrintOption", true);
    dialog.settings = Record();
    dialog.InitDialog();
    dialog.show();
    auto* units = Child<QComboBox>(&dialog, "UNITCOMBOBOX");

    // Inch to point: 1 inch is 72 points; a typed value is converted too.
    Child<QLineEdit>(&dialog, "CELLWIDTH")->setText(QStringLiteral("0.25"));
    // Down moves from inch to the next item, point. The edits are read before converting, so the
    // typed 0.25 inch becomes 18 points, 18000, and the stored 1500 plays no part.
    QTest::keyClick(units, Qt::Key_Down);
    EXPECT_EQ(dialog.settings[PrintSettings::Unit], UnitPoint);
    EXPECT_EQ(dialog.settings[PrintSettings::MarginLeft], 72000);
    EXPECT_EQ(Text(&dialog, "LEFTMARGIN"), QStringLiteral("72"));
    EXPECT_EQ(dialog.settings[PrintSettings::CellWidth], 18000);
    EXPECT_EQ(Text(&dialog, "CELLWIDTH"), QStringLiteral("18"));

    // Point to percent: widths of the page's width, heights of its height.
    QTest::keyClick(units, Qt::Key_End);
    // End selects percent, the last item. The percent values go through pixels at the record's 600
    // dpi, where 72 points are one inch, 600 pixels.
    EXPECT_EQ(dialog.settings[PrintSettings::Unit], UnitPercent);
    EXPECT_EQ(dialog.settings[PrintSettings::MarginLeft], 15000);  // 600 of 4000 pixels
    EXPECT_EQ(dialog.settings[PrintSettings::MarginTop], 24000);   // 1200 of 5000 pixels
    EXPECT_EQ(dialog.settings[PrintSettings::CellHeight], 18000);  // 900 of 5000
    EXPECT_EQ(Text(&dialog, "TOPMARGIN"), QStringLiteral("24"));

    // Choosing the unit already shown changes nothing.
    const PrintSettings before = dialog.settings;
    // The same unit chosen again reads neither this edit nor any other value, so the record stays
    // as it was.
    Child<QLineEdit>(&dialog, "LEFTMARGIN")->setText(QStringLiteral("9"));
    dialog.OnSelchangeunitcombo(UnitPercent - 1);
    EXPECT_EQ(dialog.settings, before);
}

// A converted length is kept as far as the record's word reaches.
TEST_F(PrintOptionDialog, AUnitChangeKeepsWhatTheRecordCanHold)
{
    CDlgPrintOption dialog(nullptr, "PrintOption", true);
    dialog.settings = Record();
    dialog.settings[PrintSettings::MarginLeft] = 500000000;   // 500000 inches
    dialog.settings[PrintSettings::MarginRight] = 1000000000; // 1000000 inches
    dialog.InitDialog();
    // Inch to centimetre multiplies by 2.54. 500000 inches give 1270000000 thousandths, which
    // fits; 1000000 inches would give 2540000000 and are held at INT32_MAX; the 2-inch top margin
    // becomes 5080.
    dialog.OnSelchangeunitcombo(UnitCentimetre - 1);
    EXPECT_EQ(dialog.settings[PrintSettings::MarginLeft], 1270000000);
    EXPECT_EQ(dialog.settings[PrintSettings::MarginRight], INT32_MAX);
    EXPECT_EQ(dialog.settings[PrintSettings::MarginTop], 5080);
}

// A stored unit that the combo does not list (a hand-edited settings file)
// shows no item; the lengths are shown as they are stored, and choosing a
// unit converts them from it as the layout reads them (as pixels).
TEST_F(PrintOptionDialog, AUnitTheComboDoesNotListShowsNoItem)
{
    // Units 0, 6 and 100 lie outside the five listed items.
    for (int unit : {0, 6, 100}) {
        CDlgPrintOption dialog(nullptr, "PrintOption", true);
        dialog.settings = Record(unit);
        dialog.settings[PrintSettings::MarginLeft] = 600000; // 600 pixels at 600 dpi
        dialog.InitDialog();
        auto* units = Child<QComboBox>(&dialog, "UNITCOMBOBOX");
        EXPECT_EQ(units->currentIndex(), -1) << unit;
        EXPECT_EQ(Text(&dialog, "LEFTMARGIN"), QStringLiteral("600")) << unit;
        // The stored 600000 is taken as 600 pixels, which at 600 dpi is one inch, stored as 1000.
        dialog.OnSelchangeunitcombo(UnitInch - 1);
        EXPECT_EQ(dialog.settings[PrintSettings::Unit], UnitInch) << unit;
        EXPECT_EQ(dialog.settings[PrintSettings::MarginLeft], 1000) << unit;
    }
}

TEST_F(PrintOptionDialog, TheImageLayoutConvertsOnlyTheMargins)
{
    CDlgPrintOption dialog(nullptr, "PrintOption", false);
    dialog.settings = Record();
    dialog.InitDialog();
    // The left inch is 600 of 4000 pixels, 15 %, and the top two inches are 1200 of 5000, 24 %.
    // The cell width keeps its 1500.
    dialog.OnSelchangeunitcombo(UnitPercent - 1);
    EXPECT_EQ(dialog.settings[PrintSettings::MarginTop], 24000);
    EXPECT_EQ(dialog.settings[PrintSettings::MarginLeft], 15000);
    EXPECT_EQ(dialog.settings[PrintSettings::CellWidth], 1500);
}

// Item 0 means not actual size and stores zoom 100; items 1 to 6 stand for 25, 50, 100, 200, 400
// and 800 %. A stored zoom picks the item whose range holds it: under 30 gives 25, 30 to 74 gives
// 50, 75 to 149 gives 100, 150 to 299 gives 200, 300 to 599 gives 400, and 600 or more, or -1,
// gives 800.
TEST_F(PrintOptionDialog, TheZoomItemFollowsTheStoredZoom)
{
    struct Case {
        int zoom;
        bool actual;
        int item;
        int storedZoom;
    };
    const Case cases[] = {
        {20, true, 1, 25},   {60, true, 2, 50},    {100, true, 3, 100}, {250, true, 4, 200},
        {500, true, 5, 400}, {700, true, 6, 800},  {60, false, 0, 100}, {29, true, 1, 25},
        {30, true, 2, 50},   {74, true, 2, 50},    {75, true, 3, 100},  {149, true, 3, 100},
        {150, true, 4, 200}, {299, true, 4, 200},  {300, true, 5, 400}, {599, true, 5, 400},
        {600, true, 6, 800}, {-1, true, 6, 800},
    };
    for (const Case& c : cases) {
        CDlgPrintOption dialog(nullptr, "PrintOption", false);
        dialog.settings = Record();
        dialog.settings[PrintSettings::Zoom] = c.zoom;
        // FitLeft is set beside the actual-size bit to show that OK keeps flag bits other than the
        // one the zoom item sets.
        dialog.settings[PrintSettings::Flags] = c.actual ? PrintSettings::FlagActualSize | FitLeft : FitLeft;
        dialog.InitDialog();
        dialog.show();
        EXPECT_EQ(Child<QComboBox>(&dialog, "ZOOMCOMBOBOX")->currentIndex(), c.item) << c.zoom;
        Click(&dialog, "OKBUTTON");
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.settings[PrintSettings::Zoom], c.storedZoom) << c.zoom;
        // OK sets the actual-size flag exactly when an item other than 0 is chosen.
        EXPECT_EQ(bool(dialog.settings[PrintSettings::Flags] & PrintSettings::FlagActualSize), c.item != 0) << c.zoom;
        EXPECT_TRUE(dialog.settings[PrintSettings::Flags] & FitLeft);
    }
}

// OK refuses only a length the record cannot keep: one that would be stored
// negative, or past the record's 32-bit word. A cell of no width is taken.
TEST_F(PrintOptionDialog, NegativeAndHugeLengthsAreRefused)
{
    struct Case {
        const char* edit;
        int field;
        const char* text;
        bool refused;
        int32_t kept;
    };
    // 2147484 thousand would exceed INT32_MAX, 2147483647, while 2000000 thousand fits. 0.0001 is
    // under a thousandth and stores 0, and text that is no number reads 0 without a warning.
    const Case cases[] = {
        {"LEFTMARGIN", PrintSettings::MarginLeft, "-2", true, 0},
        {"LEFTMARGIN", PrintSettings::MarginLeft, "-0.0015", true, 0},
        {"LEFTMARGIN", PrintSettings::MarginLeft, "-0.001", false, 0},
        {"BOTTOMMARGIN", PrintSettings::MarginBottom, "1e10", true, 0},
        {"BOTTOMMARGIN", PrintSettings::MarginBottom, "2147484", true, 0},
        {"BOTTOMMARGIN", PrintSettings::MarginBottom, "2000000", false, 2000000000},
        {"RIGHTMARGIN", PrintSettings::MarginRight, "1500000", false, 1500000000},
        {"CELLWIDTH", PrintSettings::CellWidth, "0", false, 0},
        {"CELLHEIGHT", PrintSettings::CellHeight, "0.0001", false, 0},
        {"CELLHEIGHT", PrintSettings::CellHeight, "none", false, 0},
    };
    for (const Case& c : cases) {
        // Warnings are cleared for each case so the count reflects only this dialog's OK.
        m_scripted.ui.warnings.clear();
        CDlgPrintOption dialog(nullptr, "PrintOption", true);
        dialog.settings = Record();
        dialog.InitDialog();
        dialog.show();
        const PrintSettings before = dialog.settings;
        auto* edit = Child<QLineEdit>(&dialog, c.edit);
        edit->setText(QLatin1String(c.text));
        Click(&dialog, "OKBUTTON");
        SCOPED_TRACE(testing::Message() << c.edit << " " << c.text);
        // A refused OK keeps the dialog open, leaves the record unchanged and raises exactly one
        // bad-length warning.
        if (c.refused) {
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.settings, before);
            ASSERT_EQ(m_scripted.ui.warnings.size(), 1u);
            EXPECT_EQ(m_scripted.ui.warnings[0].text, QStringLiteral("IDS_PRINT_BADLENGTH"));
        } else {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(m_scripted.ui.warnings.empty());
            EXPECT_EQ(dialog.settings[c.field], c.kept);
        }
    }

    // The edits take any text as it is typed; OK refuses a negative length,
    // and text that is no number reads 0.
    CDlgPrintOption dialog(nullptr, "PrintOption", true);
    dialog.settings = Record();
    dialog.InitDialog();
    dialog.show();
    auto* left = Child<QLineEdit>(&dialog, "LEFTMARGIN");
    m_scripted.ui.warnings.clear();
    // Typed text stays as typed, even a negative or non-number one.
    for (const char* typed : {"-3", "1.23456", "wide"}) {
        left->clear();
        QTest::keyClicks(left, QLatin1String(typed));
        EXPECT_EQ(left->text(), QLatin1String(typed));
    }
    left->clear();
    QTest::keyClicks(left, QStringLiteral("-3"));
    Click(&dialog, "OKBUTTON");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(m_scripted.ui.warnings.size(), 1u);
    EXPECT_EQ(m_scripted.ui.warnings[0].text, QStringLiteral("IDS_PRINT_BADLENGTH"));
    // After the refusal the same dialog accepts: 1.23456 rounds to 1235 thousandths, and "wide"
    // stores 0.
    left->setText(QStringLiteral("1.23456"));
    Child<QLineEdit>(&dialog, "RIGHTMARGIN")->setText(QStringLiteral("wide"));
    Click(&dialog, "OKBUTTON");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.settings[PrintSettings::MarginLeft], 1235);
    EXPECT_EQ(dialog.settings[PrintSettings::MarginRight], 0);
}

TEST_F(PrintOptionDialog, CancelLeavesTheRecord)
{
    CDlgPrintOption dialog(nullptr, "PrintOption", true);
    dialog.settings = Record();
    dialog.InitDialog();
    dialog.show();
    Child<QLineEdit>(&dialog, "LEFTMARGIN")->setText(QStringLiteral("7"));
    Click(&dialog, "CANCELBUTTON");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Compared with a fresh record, the edited 7 never reaches the settings.
    EXPECT_EQ(dialog.settings, Record());
}

TEST_F(PrintOptionDialog, HelpOpensThePageOfItsMode)
{
    QTemporaryDir home;
    const QString oldHome = g_homeDir;
    // g_homeDir points at a temporary home with a help folder, so Help writes its selector file
    // there; the old home is put back at the end.
    g_homeDir = home.path();
    QDir(home.path()).mkdir(QStringLiteral("help"));
    for (bool sheet : {true, false}) {
        CDlgPrintOption dialog(nullptr, "PrintOption", sheet);
        Click(&dialog, "HELPBUTTON");
        QFile selector(home.path() + QStringLiteral("/help/contextid.htm"));
        ASSERT_TRUE(selector.open(QIODevice::ReadOnly));
        // The selector holds the help page of the dialog's mode, sheet or image.
        EXPECT_TRUE(selector.readAll().contains(sheet ? "html/tumb02.htm?#printoption" : "html/image01.htm?#printoption"));
    }
    // Each click starts one program, recorded by the scripted UI rather than launched.
    EXPECT_EQ(m_scripted.ui.programsStarted.size(), 2u);
    g_homeDir = oldHome;
}
