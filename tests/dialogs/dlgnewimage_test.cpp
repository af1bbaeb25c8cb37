// The new image dialog driven through its edits, combo boxes and radio
// buttons: sizes in units, the size limits, colour modes and palettes, the
// background colours and what it remembers.

#include "../controls/dialog_fixture.h"

#include "controls/iconlist.h"
#include "dialogs/dlgcolor.h"
#include "dialogs/dlgnewimage.h"
#include "engine/codecs/codecerrors.h"
#include "engine/palettes.h"
#include "foundation/core/pathutil.h"

#include <QButtonGroup>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <climits>

using namespace dlgtest;

namespace {

// Fixture for CDlgNewImage tests: it owns one dialog at a time, finds its widgets by object name
// and reads back what OK wrote to the "Previous" settings group, so each test drives the dialog as
// a user would and checks only its public results.
class NewImage : public DialogTest {
protected:
    // Replaces and destroys any earlier dialog, so a reference returned by an earlier call must
    // not be used after the next one. The two colours become background rows 0 and 1, as
    // BackgroundItemsAndTheColourDialog checks.
    CDlgNewImage& Open(uint32_t a = 0x112233, uint32_t b = 0x445566)
    {
        m_dialog = std::make_unique<CDlgNewImage>(nullptr, nullptr, a, b);
        return *m_dialog;
    }
    QRadioButton* Radio(const char* name) const
    {
        // findChild gives nullptr for a name the dialog lacks, so a misspelt name fails where the
        // button is first used rather than here.
        return m_dialog->findChild<QRadioButton*>(QString::fromLatin1(name));
    }
    // A real mouse click inside the button emits clicked even when the button is already checked,
    // which lets UAPPOINT be chosen twice in a row to retry its file dialog.
    void Choose(const char* name) { QTest::mouseClick(Radio(name), Qt::LeftButton, {}, QPoint(6, 8)); }
    QLineEdit* Edit(const char* name) const { return m_dialog->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QComboBox* Combo(const char* name) const { return m_dialog->findChild<QComboBox*>(QString::fromLatin1(name)); }
    // The colours the dialog's swatch list shows, in order; empty while true colour is chosen.
    std::vector<uint32_t> Swatches() const { return SwatchColors(m_dialog->swatches); }
    static std::vector<uint32_t> Builtin(BuiltinPaletteKind kind)
    {
        // The whole built-in palette of one kind at the size it reports, used as the expected
        // swatches.
        return BuiltinColors(kind, BuiltinPaletteSize(kind));
    }
    // Reads what the dialog last wrote to the Previous group; -1 when the key is missing, the same
    // value some cases store on purpose.
    static int Stored(const char* key) { return ReadSettingInt(QStringLiteral("Previous"), QLatin1String(key), -1); }
    // QDialog's result starts as Rejected, so a refused OK and a Cancel both leave this false.
    bool Accepted() const { return m_dialog->result() == QDialog::Accepted; }
    // One row chosen from the combo box's list, as a click in it does (the
    // keyboard would pass over every row on the way).
    static void Pick(QComboBox* combo, int row)
    {
        // setCurrentIndex to the row already current emits nothing, so a second pick of row 26
        // would be lost; emitting activated by hand reaches the dialog every time, as a click in
        // the list would.
        combo->setCurrentIndex(row);
        emit combo->activated(row);
    }

    std::unique_ptr<CDlgNewImage> m_dialog;
};

} // namespace

TEST_F(NewImage, FirstRunOffersA256SquareInTrueColourOnWhite)
{
    CDlgNewImage& d = Open();
    EXPECT_EQ(Edit("WIDTH")->text(), QStringLiteral("256"));
    EXPECT_EQ(Edit("HEIGHT")->text(), QStringLiteral("256"));
    EXPECT_EQ(Edit("DPI")->text(), QStringLiteral("72"));
    // Unit row 0 shows pixels, and background row 2 of the 27 is white.
    EXPECT_EQ(Combo("UNITCOMBOBOX")->currentIndex(), 0);
    EXPECT_EQ(Combo("UNITCOMBOBOX")->count(), 5);
    EXPECT_EQ(Combo("comboBox")->currentIndex(), 2);
    EXPECT_EQ(Combo("comboBox")->count(), 27);
    EXPECT_EQ(d.backColor, 0xFFFFFFu);
    EXPECT_TRUE(Radio("24COLOR")->isChecked());
    // The four palette choices are disabled in true colour; ColourModesAndTheirPalettes shows them
    // enabled for 256 colours.
    for (const char* name : {"WSYSTEM", "MSYSTEM", "WEB", "UAPPOINT"})
        EXPECT_FALSE(Radio(name)->isEnabled()) << name;
    EXPECT_TRUE(Swatches().empty());
    Click(&d, "OKBUTTON");
    EXPECT_TRUE(Accepted());
    EXPECT_EQ(d.width, 256);
    // OK in true colour hands the owner no palette: a count of 0 and a null pointer.
    EXPECT_EQ(d.paletteCount, 0);
    EXPECT_EQ(d.palette(), nullptr);
}

TEST_F(NewImage, SizesAreCheckedInPixels)
{
    // Each row is a width and height typed in pixels and the warning OK must give, or nullptr when
    // OK is accepted; 8000 is still allowed and 8001 on either side is not.
    const struct {
        const char *width, *height, *message;
    } cases[] = {
        {"8000", "8000", nullptr},
        {"8001", "10", "SIDS_MAXIMUM_IMAGESIZE"},
        {"10", "8001", "SIDS_MAXIMUM_IMAGESIZE"},
        {"0", "10", "SIDS_MINIMUM_IMAGESIZE"},
        {"", "10", "SIDS_MINIMUM_IMAGESIZE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // Warnings pile up across the loop, so they are cleared for each case to count only its
        // own.
        ui().warnings.clear();
        Open();
        TypeInto(Edit("WIDTH"), QString::fromLatin1(c.width));
        TypeInto(Edit("HEIGHT"), QString::fromLatin1(c.height));
        Click(m_dialog.get(), "OKBUTTON");
        if (!c.message) {
            EXPECT_TRUE(Accepted());
            // An accepted OK remembers the width for the next opening.
            EXPECT_EQ(Stored("NewImageWidth"), 8000);
            continue;
        }
        EXPECT_FALSE(Accepted());
        // Exactly one warning per refused OK; an empty width is refused as too small, like 0.
        ASSERT_EQ(ui().warnings.size(), 1u);
        EXPECT_EQ(ui().warnings[0].text, QLatin1String(c.message));
    }
}

TEST_F(NewImage, UnitsConvertAtTheResolution)
{
    CDlgNewImage& d = Open();
    // Each edit converts with its own value: 256 by 100 pixels at 72 dpi.
    TypeInto(Edit("HEIGHT"), QStringLiteral("100"));
    // Row 1 shows 256 / 72 × 2.54 = 9.031 and 100 / 72 × 2.54 = 3.528, so it measures centimetres
    // to four significant digits.
    ChooseRow(Combo("UNITCOMBOBOX"), 1);
    EXPECT_EQ(Edit("WIDTH")->text(), QStringLiteral("9.031"));
    EXPECT_EQ(Edit("HEIGHT")->text(), QStringLiteral("3.528"));
    // Back in pixels the edits show 256 and 100 exactly, not 9.031 converted back (255.99),
    // because nothing was typed since.
    ChooseRow(Combo("UNITCOMBOBOX"), 0);
    EXPECT_EQ(Edit("WIDTH")->text(), QStringLiteral("256"));
    EXPECT_EQ(Edit("HEIGHT")->text(), QStringLiteral("100"));
    // Row 3 measures inches here: 3 × 72 = 216 and 2 × 72 = 144 pixels.
    ChooseRow(Combo("UNITCOMBOBOX"), 3);
    TypeInto(Edit("WIDTH"), QStringLiteral("3"));
    TypeInto(Edit("HEIGHT"), QStringLiteral("2"));
    Click(&d, "OKBUTTON");
    EXPECT_TRUE(Accepted());
    EXPECT_EQ(d.width, 216);
    EXPECT_EQ(d.height, 144);
    // A resolution of 0 gives lengths of no pixels.
    Open();
    ChooseRow(Combo("UNITCOMBOBOX"), 3);
    TypeInto(Edit("DPI"), QStringLiteral("0"));
    Click(m_dialog.get(), "OKBUTTON");
    EXPECT_FALSE(Accepted());
    EXPECT_EQ(ui().warnings.back().text, QStringLiteral("SIDS_MINIMUM_IMAGESIZE"));
}

TEST_F(NewImage, SwitchingUnitsNeverMovesASizeUntilTheUserTypes)
{
    // 8000 px at 72 dpi shows as 282.2 cm, which is 7999.4 px.
    WriteSettingInt(QStringLiteral("Previous"), QStringLiteral("NewImageWidth"), 8000);
    WriteSettingInt(QStringLiteral("Previous"), QStringLiteral("NewImageHeight"), 3000);
    CDlgNewImage& d = Open();
    ChooseRow(Combo("UNITCOMBOBOX"), 1);
    EXPECT_EQ(Edit("WIDTH")->text(), QStringLiteral("282.2"));
    ChooseRow(Combo("UNITCOMBOBOX"), 2);
    // Passing through rows 2 and 0 with nothing typed keeps the exact pixels, so back in pixels
    // the edits show 8000 and 3000 again.
    ChooseRow(Combo("UNITCOMBOBOX"), 0);
    EXPECT_EQ(Edit("WIDTH")->text(), QStringLiteral("8000"));
    EXPECT_EQ(Edit("HEIGHT")->text(), QStringLiteral("3000"));
    // OK while centimetres are shown still hands over the untouched 8000 × 3000, not 7999 from
    // 282.2.
    ChooseRow(Combo("UNITCOMBOBOX"), 1);
    Click(&d, "OKBUTTON");
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(d.width, 8000);
    EXPECT_EQ(d.height, 3000);

    // A typed length counts as typed, and so do the lengths shown when the
    // resolution changes: the pixels follow them.
    CDlgNewImage& e = Open();
    ChooseRow(Combo("UNITCOMBOBOX"), 1);
    TypeInto(Edit("WIDTH"), QStringLiteral("100"));
    // The height shown, 3000 / 72 × 2.54 = 105.8, stays as it is; the new resolution then sets
    // both pixel sizes from the shown lengths: 100 / 2.54 × 144 = 5669.3 and 105.8 / 2.54 × 144 =
    // 5998.1.
    TypeInto(Edit("DPI"), QStringLiteral("144"));
    EXPECT_EQ(Edit("HEIGHT")->text(), QStringLiteral("105.8"));
    Click(&e, "OKBUTTON");
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(e.width, 5669);
    EXPECT_EQ(e.height, 5998);
}

TEST_F(NewImage, ColourModesAndTheirPalettes)
{
    CDlgNewImage& d = Open();
    // With no remembered palette choice, 256 colours shows the Windows palette and enables all
    // four palette buttons.
    Choose("256COLOR");
    EXPECT_EQ(Swatches(), Builtin(PaletteWindows));
    for (const char* name : {"WSYSTEM", "MSYSTEM", "WEB", "UAPPOINT"})
        EXPECT_TRUE(Radio(name)->isEnabled()) << name;
    // The web palette's 216 entries become the palette count at once, before OK.
    Choose("WEB");
    EXPECT_EQ(Swatches(), Builtin(PaletteWeb));
    EXPECT_EQ(d.paletteCount, 216);
    // In 16 colours only the Windows and file choices stay enabled, and the swatches switch to the
    // 16-colour palette.
    Choose("16COLOR");
    EXPECT_EQ(Swatches(), Builtin(Palette16Colors));
    EXPECT_TRUE(Radio("WSYSTEM")->isEnabled());
    EXPECT_TRUE(Radio("UAPPOINT")->isEnabled());
    EXPECT_FALSE(Radio("MSYSTEM")->isEnabled());
    EXPECT_FALSE(Radio("WEB")->isEnabled());
    Choose("SCOLOR");
    EXPECT_EQ(Swatches(), (std::vector<uint32_t>{0, 0xFFFFFF}));
    // Grey gives 256 entries with entry 128 at 0x808080; after OK, entry 255 of the handed-over
    // palette is white.
    Choose("GRAY");
    ASSERT_EQ(Swatches().size(), 256u);
    EXPECT_EQ(Swatches()[128], 0x808080u);
    Click(&d, "OKBUTTON");
    EXPECT_EQ(d.paletteCount, 256);
    EXPECT_EQ(d.palette()[255].Color(), 0xFFFFFFu);
    // Grey is stored as colour mode 3; in other tests mode 2 is 256 colours.
    EXPECT_EQ(Stored("NewImageColor"), 3);
}

TEST_F(NewImage, TheRememberedPaletteChoiceAndTheWindowsButton)
{
    // Remembered palette 1 with colour mode 2 opens on the Macintosh palette; pressing the Windows
    // button stores 0 while the mode stays 2.
    WriteSettingInt(QStringLiteral("Previous"), QStringLiteral("NewImagePalette"), 1);
    WriteSettingInt(QStringLiteral("Previous"), QStringLiteral("NewImageColor"), 2);
    CDlgNewImage& d = Open();
    EXPECT_EQ(Swatches(), Builtin(PaletteMacintosh));
    Choose("WSYSTEM");
    EXPECT_EQ(Swatches(), Builtin(PaletteWindows));
    Click(&d, "OKBUTTON");
    EXPECT_EQ(Stored("NewImagePalette"), 0);
    EXPECT_EQ(Stored("NewImageColor"), 2);
}

TEST_F(NewImage, BackgroundItemsAndTheColourDialog)
{
    // Row 0 is remembered with a stored colour of 0x999999, yet the row's own colour, the first
    // constructor colour, wins.
    WriteSettingInt(QStringLiteral("Previous"), QStringLiteral("NewImageBkcolor"), 0);
    WriteSettingInt(QStringLiteral("Previous"), QStringLiteral("NewImageBkRgb"), 0x999999);
    CDlgNewImage& d = Open(0x0000FF, 0x00FF00);
    // Items 0 and 1 are the cabinet's colours of now, not the stored colour.
    EXPECT_EQ(d.backColor, 0x0000FFu);
    ChooseRow(Combo("comboBox"), 1);
    EXPECT_EQ(d.backColor, 0x00FF00u);
    ChooseRow(Combo("comboBox"), 4);
    EXPECT_EQ(d.backColor, 0xC40026u);  // red 26, blue C4
    // The colour dialog cancelled keeps the colour, but the item is 26.
    ui().dialogs.push_back([](QDialog* dialog) {
        // The queued handler answers the colour dialog that picking row 26 opens, and it must be a
        // CDlgColor.
        EXPECT_NE(qobject_cast<CDlgColor*>(dialog), nullptr);
        return int(QDialog::Rejected);
    });
    // Row 26 opens the colour dialog; cancelled, the colour stays 0xC40026 but the chosen row
    // becomes 26.
    Pick(Combo("comboBox"), 26);
    EXPECT_EQ(d.backColor, 0xC40026u);
    EXPECT_EQ(d.backIndex, 26);
    ui().dialogs.push_back([](QDialog* dialog) {
        auto* color = qobject_cast<CDlgColor*>(dialog);
        // The colour dialog starts from the current background colour, and the colour it accepts
        // becomes the background.
        EXPECT_EQ(color->m_color, 0xC40026u);
        color->m_color = 0x123456;
        return int(QDialog::Accepted);
    });
    Pick(Combo("comboBox"), 26);
    EXPECT_EQ(d.backColor, 0x123456u);
    Click(&d, "OKBUTTON");
    // OK remembers the row and the chosen colour together.
    EXPECT_EQ(Stored("NewImageBkcolor"), 26);
    EXPECT_EQ(Stored("NewImageBkRgb"), 0x123456);
    // Cancel stores nothing.
    Open();
    // Cancel after typing 17 leaves the width stored by the OK above, 256.
    TypeInto(Edit("WIDTH"), QStringLiteral("17"));
    Click(m_dialog.get(), "CANCELBUTTON");
    EXPECT_EQ(Stored("NewImageWidth"), 256);
}

TEST_F(NewImage, AFilePaletteCanBeLoadedAgainAfterACancelOrAModeChange)
{
    QTemporaryDir dir;
    ImageBoard board;
    // Sixteen entries, each different in every channel, saved into a GIF for the file palette
    // choice to read.
    std::vector<PaletteEntry> entries(16);
    for (int i = 0; i < 16; ++i)
        entries[size_t(i)] = {uint8_t(i * 9), uint8_t(i * 3), uint8_t(250 - i), 0};
    board.Create(4, 4, 4, 0, 0, StyleDefault, false, 16, entries.data());
    const QString gif = dir.filePath(QStringLiteral("pal.gif"));
    // The palette file must save, or nothing after it tests the file choice.
    ASSERT_EQ(board.SaveFile(gif, FileTypeGif), CodecError::Ok);

    CDlgNewImage& d = Open();
    Choose("16COLOR");
    // No file name is queued, so the file dialog is cancelled: the swatches stay built-in but the
    // button stays checked.
    Choose("UAPPOINT");   // the file dialog cancelled
    EXPECT_EQ(Swatches(), Builtin(Palette16Colors));
    EXPECT_TRUE(Radio("UAPPOINT")->isChecked());
    // With the GIF queued, a second click on the already checked button asks again and loads its
    // 16 colours.
    ui().fileNameLists.push_back({gif});
    Choose("UAPPOINT");
    std::vector<uint32_t> fromFile;
    for (const PaletteEntry& e : entries)
        fromFile.push_back(e.Color());
    EXPECT_EQ(Swatches(), fromFile);
    // Leaving and re-entering 16 colours drops the loaded palette back to the built-in one, and a
    // new pick loads the file again.
    Choose("256COLOR");
    Choose("16COLOR");
    EXPECT_EQ(Swatches(), Builtin(Palette16Colors));
    ui().fileNameLists.push_back({gif});
    Choose("UAPPOINT");
    EXPECT_EQ(Swatches(), fromFile);
    Click(&d, "OKBUTTON");
    // OK hands the owner the file's entries.
    EXPECT_EQ(d.palette()[5].Color(), entries[5].Color());
    // The file is never what the settings remember.
    EXPECT_EQ(Stored("NewImagePalette"), 0);
}

// Remembered choices the lists do not hold go on as stored: what the dialog
// makes of them, with no radio button or row shown, and OK writes them back
// as they were read. Opening asks for no colour, not even for a remembered
// chosen colour (a colour dialog offered would answer with another).
TEST_F(NewImage, RememberedChoicesOutsideTheListsAreKeptAsStored)
{
    // Each case stores one key, mostly with a value outside the dialog's lists and some inside for
    // contrast, and lists what the dialog shows and hands back.
    const struct {
        const char* key;
        int stored;
        const char* modeShown;    // the colour-mode radio button checked, or none
        int unitRow;              // the unit combo's row
        const char* widthText;    // 256 pixels at 144 dpi
        int entries;              // palette entries handed to the owner
        int backRow;              // the background combo's row
        // The background colour handed to the owner, which OK also stores as NewImageBkRgb.
        uint32_t backColor;
    } cases[] = {
        {"NewImageColor", -1, nullptr, 0, "256", 0, 2, 0xFFFFFF},
        {"NewImageColor", 7, nullptr, 0, "256", 0, 2, 0xFFFFFF},
        {"NewImageColor", 2, "256COLOR", 0, "256", 256, 2, 0xFFFFFF},
        {"NewImageUnit", 5, "24COLOR", -1, "256", 0, 2, 0xFFFFFF},  // percent of 100
        {"NewImageUnit", 7, "24COLOR", -1, "256", 0, 2, 0xFFFFFF},  // as pixels
        {"NewImageUnit", -1, "24COLOR", -1, "256", 0, 2, 0xFFFFFF},
        {"NewImageUnit", 4, "24COLOR", 4, "128", 0, 2, 0xFFFFFF},   // points
        {"NewImageBkcolor", 30, "24COLOR", 0, "256", 0, -1, 0x123456},
        {"NewImageBkcolor", -1, "24COLOR", 0, "256", 0, -1, 0x123456},
        {"NewImageBkcolor", 26, "24COLOR", 0, "256", 0, 26, 0x123456},
        {"NewImageBkcolor", 3, "24COLOR", 0, "256", 0, 3, 0x000000},
    };
    // Colour modes -1 and 7 check no radio button and hand over no palette, while 2 is 256
    // colours. The width at 144 dpi stays "256" pixels unless the unit is listed: in points, 4, it
    // is 256 / 144 × 72 = 128. Background rows 30 and -1 select no row and use the stored
    // 0x123456, row 26 uses it as the chosen colour, and row 3 is black.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.stored);
        // Settings are rebuilt for each case so no earlier OK's writes are read.
        DestroyGlobalSettings();
        CreateGlobalSettings();
        WriteSettingInt(QStringLiteral("Previous"), QStringLiteral("NewImageDpi"), 144);
        WriteSettingInt(QStringLiteral("Previous"), QStringLiteral("NewImageBkRgb"), 0x123456);
        WriteSettingInt(QStringLiteral("Previous"), QLatin1String(c.key), c.stored);
        ui().dialogsRun = 0;
        // A colour dialog, if any ran, would answer 0xABCDEF and show up in backColor; dialogsRun
        // staying 0 shows that none did.
        ui().dialogs = {[](QDialog* dialog) {
            qobject_cast<CDlgColor*>(dialog)->m_color = 0xABCDEF;
            return int(QDialog::Accepted);
        }};
        CDlgNewImage& d = Open();
        EXPECT_EQ(ui().dialogsRun, 0);
        for (const char* name : {"SCOLOR", "16COLOR", "256COLOR", "GRAY", "24COLOR"})
            EXPECT_EQ(Radio(name)->isChecked(), c.modeShown && QLatin1String(name) == QLatin1String(c.modeShown))
                << name;
        EXPECT_EQ(Combo("UNITCOMBOBOX")->currentIndex(), c.unitRow);
        EXPECT_EQ(Edit("WIDTH")->text(), QLatin1String(c.widthText));
        EXPECT_EQ(Combo("comboBox")->currentIndex(), c.backRow);
        Click(&d, "OKBUTTON");
        ASSERT_TRUE(Accepted());
        EXPECT_EQ(d.width, 256);
        EXPECT_EQ(d.paletteCount, c.entries);
        EXPECT_EQ(d.backColor, c.backColor);
        // OK writes the key back exactly as read, unlisted values included.
        EXPECT_EQ(Stored(c.key), c.stored);
        EXPECT_EQ(uint32_t(Stored("NewImageBkRgb")), c.backColor);
        EXPECT_EQ(ui().dialogsRun, 0);
    }
}

TEST_F(NewImage, ARememberedPaletteChoiceOutsideTheListShowsTheWindowsPaletteAndStays)
{
    for (const int stored : {5, -1}) {
        SCOPED_TRACE(stored);
        WriteSettingInt(QStringLiteral("Previous"), QStringLiteral("NewImagePalette"), stored);
        WriteSettingInt(QStringLiteral("Previous"), QStringLiteral("NewImageColor"), 2);
        // No palette button is checked, yet the Windows palette is shown; OK then writes the
        // stored choice back unchanged.
        CDlgNewImage& d = Open();
        for (const char* name : {"WSYSTEM", "MSYSTEM", "WEB", "UAPPOINT"})
            EXPECT_FALSE(Radio(name)->isChecked()) << name;
        EXPECT_EQ(Swatches(), Builtin(PaletteWindows));
        Click(&d, "OKBUTTON");
        ASSERT_TRUE(Accepted());
        EXPECT_EQ(Stored("NewImagePalette"), stored);
        // A button pressed is the choice from then on.
        Open();
        Choose("WEB");
        EXPECT_EQ(Swatches(), Builtin(PaletteWeb));
        Click(m_dialog.get(), "OKBUTTON");
        EXPECT_EQ(Stored("NewImagePalette"), 2);
    }
}

TEST_F(NewImage, AnUnknownUnitSwitchesToAListedOneFromTheSizeInPixels)
{
    WriteSettingInt(QStringLiteral("Previous"), QStringLiteral("NewImageUnit"), 7);
    WriteSettingInt(QStringLiteral("Previous"), QStringLiteral("NewImageWidth"), 300);
    CDlgNewImage& d = Open();
    EXPECT_EQ(Edit("WIDTH")->text(), QStringLiteral("300"));
    // Unit 7 was shown in pixels; row 3 converts 300 / 72 = 4.1667 to 4.167 inches.
    ChooseRow(Combo("UNITCOMBOBOX"), 3);
    EXPECT_EQ(Edit("WIDTH")->text(), QStringLiteral("4.167"));
    // Nothing was typed, so the exact 300 pixels are kept and the listed unit 3 replaces 7 in
    // settings.
    Click(&d, "OKBUTTON");
    EXPECT_EQ(d.width, 300);
    EXPECT_EQ(Stored("NewImageUnit"), 3);
}

// Sizes far past the limit, typed in any unit or remembered, are compared as
// the numbers they are: the maximum message, never a wrapped size that asks
// for the minimum.
TEST_F(NewImage, SizesFarPastTheLimitGiveTheMaximumMessage)
{
    // Row 3 in inches turns 1e8 into 1e8 × 72 = 7.2e9 pixels, and row 4 in points turns 3e9 into
    // 3e9 pixels at 72 dpi, both past a 32-bit int; negative values get the minimum message.
    const struct {
        int unitRow;
        const char* edit;
        const char* typed;
        const char* message;
    } cases[] = {
        {0, "WIDTH", "2147483600", "SIDS_MAXIMUM_IMAGESIZE"},
        {0, "HEIGHT", "9999999999", "SIDS_MAXIMUM_IMAGESIZE"},
        {3, "WIDTH", "100000000", "SIDS_MAXIMUM_IMAGESIZE"},   // 7.2e9 pixels at 72 dpi
        {1, "HEIGHT", "1000000000", "SIDS_MAXIMUM_IMAGESIZE"},
        {4, "WIDTH", "3000000000", "SIDS_MAXIMUM_IMAGESIZE"},
        {0, "WIDTH", "-2147483600", "SIDS_MINIMUM_IMAGESIZE"},
        {3, "HEIGHT", "-100000000", "SIDS_MINIMUM_IMAGESIZE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " in unit " << c.unitRow);
        ui().warnings.clear();
        Open();
        ChooseRow(Combo("UNITCOMBOBOX"), c.unitRow);
        TypeInto(Edit(c.edit), QLatin1String(c.typed));
        // The edit must keep the full text, so OK judges the number typed rather than a shortened
        // one.
        ASSERT_EQ(Edit(c.edit)->text(), QLatin1String(c.typed));
        Click(m_dialog.get(), "OKBUTTON");
        EXPECT_FALSE(Accepted());
        ASSERT_EQ(ui().warnings.size(), 1u);
        EXPECT_EQ(ui().warnings[0].text, QLatin1String(c.message));
    }
}

// A length converted into pixels is shown whole however large, and converts
// back as it was; a remembered size past the int's halves is shown as stored.
TEST_F(NewImage, ALargeSizeIsShownWholeInPixels)
{
    Open();
    ChooseRow(Combo("UNITCOMBOBOX"), 3);
    TypeInto(Edit("WIDTH"), QStringLiteral("100000000"));
    TypeInto(Edit("HEIGHT"), QStringLiteral("-30000000"));
    // 1e8 and -3e7 inches at 72 dpi become 7200000000 and -2160000000 pixels, both past the int
    // range, shown with every digit.
    ChooseRow(Combo("UNITCOMBOBOX"), 0);
    EXPECT_EQ(Edit("WIDTH")->text(), QStringLiteral("7200000000"));
    EXPECT_EQ(Edit("HEIGHT")->text(), QStringLiteral("-2160000000"));
    // Back in inches the values show to four significant digits, hence 1e+08 and -3e+07.
    ChooseRow(Combo("UNITCOMBOBOX"), 3);
    EXPECT_EQ(Edit("WIDTH")->text(), QStringLiteral("1e+08"));
    EXPECT_EQ(Edit("HEIGHT")->text(), QStringLiteral("-3e+07"));

    // The largest int stored as the width is shown as is, and OK refuses it as too large.
    WriteSettingInt(QStringLiteral("Previous"), QStringLiteral("NewImageWidth"), INT_MAX);
    CDlgNewImage& d = Open();
    EXPECT_EQ(Edit("WIDTH")->text(), QStringLiteral("2147483647"));
    Click(&d, "OKBUTTON");
    EXPECT_FALSE(Accepted());
    ASSERT_FALSE(ui().warnings.empty());
    EXPECT_EQ(ui().warnings.back().text, QStringLiteral("SIDS_MAXIMUM_IMAGESIZE"));
}

// The edits take only what OK reads: in whatever locale, a group separator
// typed is refused, so "1,000" (or "1.000" in German) is the 1000 it means,
// never 0 or 1.
TEST_F(NewImage, TheEditsTakeNoGroupSeparators)
{
    // Each case sets the default locale, types a grouped number into one edit and expects the
    // other values at their defaults of 256 and 72.
    const struct {
        QLocale::Language language;
        QLocale::Territory territory;
        const char* edit;
        const char* typed;
        int width, height, resolution;
    } cases[] = {
        {QLocale::C, QLocale::AnyTerritory, "WIDTH", "1,000", 1000, 256, 72},
        {QLocale::English, QLocale::UnitedStates, "WIDTH", "1,000", 1000, 256, 72},
        {QLocale::English, QLocale::UnitedStates, "DPI", "1,200", 256, 256, 1200},
        {QLocale::German, QLocale::Germany, "WIDTH", "1.000", 1000, 256, 72},
        {QLocale::German, QLocale::Germany, "HEIGHT", "2.000", 256, 2000, 72},
        {QLocale::German, QLocale::Germany, "DPI", "1.200", 256, 256, 1200},
    };
    // Restores the default locale when the test ends, even after a failed case, so later tests run
    // in the locale they started with.
    const struct Restore {
        QLocale before;
        ~Restore() { QLocale::setDefault(before); }
    } restore;
    for (const auto& c : cases) {
        const QLocale locale(c.language, c.territory);
        SCOPED_TRACE(testing::Message() << c.typed << " into " << c.edit << " in " << locale.name().toStdString());
        // Fresh settings keep the untouched sizes and resolution at their defaults in every case.
        DestroyGlobalSettings();
        CreateGlobalSettings();
        QLocale::setDefault(locale);
        CDlgNewImage& d = Open();
        TypeInto(Edit(c.edit), QLatin1String(c.typed));
        // The separator keystrokes are refused, so the edit holds the digits alone: "1,200"
        // becomes "1200".
        QString shown = QLatin1String(c.typed);
        shown.remove(QRegularExpression(QStringLiteral("[.,]")));
        EXPECT_EQ(Edit(c.edit)->text(), shown);
        Click(&d, "OKBUTTON");
        EXPECT_TRUE(Accepted());
        EXPECT_EQ(d.width, c.width);
        EXPECT_EQ(d.height, c.height);
        EXPECT_EQ(d.resolution, c.resolution);
    }
}

// A remembered chosen colour is written back as it was read, whatever its
// top byte holds; the colour dialog is shown its colour.
TEST_F(NewImage, ARememberedChosenColourIsWrittenBackAsRead)
{
    WriteSettingInt(QStringLiteral("Previous"), QStringLiteral("NewImageBkcolor"), 26);
    // -16711936 as a 32-bit value has its top byte set, and its low three bytes are 0x00FF00.
    WriteSettingInt(QStringLiteral("Previous"), QStringLiteral("NewImageBkRgb"), -16711936);
    CDlgNewImage& d = Open();
    // OK with nothing touched writes the stored value back bit for bit.
    Click(&d, "OKBUTTON");
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(Stored("NewImageBkRgb"), -16711936);
    EXPECT_EQ(Stored("NewImageBkcolor"), 26);

    Open();
    ui().dialogs.push_back([](QDialog* dialog) {
        // Picking row 26 shows the colour dialog the low 24 bits, 0x00FF00; cancelling it leaves
        // the stored value unchanged, top byte included.
        EXPECT_EQ(qobject_cast<CDlgColor*>(dialog)->m_color, 0x00FF00u);
        return int(QDialog::Rejected);
    });
    Pick(Combo("comboBox"), 26);
    // Only the pick ran a dialog; opening ran none.
    EXPECT_EQ(ui().dialogsRun, 1);
    Click(m_dialog.get(), "OKBUTTON");
    EXPECT_EQ(Stored("NewImageBkRgb"), -16711936);
}
