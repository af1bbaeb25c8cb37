// The frame property dialog driven through its edits, unit list, check box
// and colour buttons (the colour dialog scripted through UiServices).

#include "../controls/picker_support.h"
#include "controls/iconlist.h"
#include "controls/pickcolor.h"
#include "dialogs/dlgcolor.h"
#include "dialogs/dlgframeprop.h"
#include "foundation/core/global.h"
#include "foundation/core/textcodec.h"
#include "foundation/core/units.h"
#include "option_dialog_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <cstring>

namespace {

FramePropRecord Record(int x, int y, int canvasW, int canvasH, int dpi)
{
    FramePropRecord r;
    r.currentFrame = 1;
    r.frameCount = 3;
    r.flags = 0;
    r.canvasWidth = canvasW;
    r.canvasHeight = canvasH;
    r.resolution = dpi;
    r.offsetX = x;
    r.offsetY = y;
    r.disposal = 4;
    r.delay = 250;
    r.backgroundIndex = 0;
    r.transparentIndex = 0;
    std::strcpy(r.name.data(), "second");
    return r;
}

const PaletteEntry kFour[4] = {{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};

class FramePropDialog : public OptionDialogTest {
public:
    // The record is a copy: it may be the record of the dialog this replaces.
    CDlgFrameProp& Open(FramePropRecord record, int unit = -1, int paletteCount = 0,
                        const PaletteEntry* palette = nullptr)
    {
        if (unit >= 0)
            WriteSettingInt("Previous", "FramePropUnit", unit);
        dlg = std::make_unique<CDlgFrameProp>();
        dlg->record = record;
        dlg->SetPalette(paletteCount, palette);
        EXPECT_EQ(dlg->InitDialog(), 1);
        return *dlg;
    }
    QLineEdit* Edit(const char* name) const { return dlg->findChild<QLineEdit*>(name); }
    QString Text(const char* name) const { return Edit(name)->text(); }
    void Type(const char* name, const QString& text) { dlgtest::TypeInto(Edit(name), text); }
    void ChooseUnit(int unit)
    {
        auto* combo = dlg->findChild<QComboBox*>("UNITCOMBOBOX");
        combo->setFocus();
        dlgtest::ChooseRow(combo, unit);
    }
    bool Ok()
    {
        dlgtest::Click(dlg.get(), "OKBUTTON");
        return dlg->result() == QDialog::Accepted;
    }
    QRgb Face(const char* button) const
    {
        auto* b = dlg->findChild<QPushButton*>(button);
        return dlgtest::Grab(b).pixel(b->width() / 2, b->height() / 2);
    }
    std::vector<QString> Warnings() const
    {
        std::vector<QString> out;
        for (const auto& w : m_scripted.ui.warnings)
            out.push_back(w.text);
        return out;
    }

    std::unique_ptr<CDlgFrameProp> dlg;
};

TEST_F(FramePropDialog, ShowsTheRecordInTheRememberedUnit)
{
    CDlgFrameProp& d = Open(Record(10, 20, 300, 200, 72), UnitInch);
    EXPECT_EQ(d.windowTitle(), "FPROPERTY");
    EXPECT_EQ(d.size(), QSize(430, 273));
    EXPECT_EQ(d.unit, UnitInch);
    EXPECT_EQ(d.findChild<QComboBox*>("UNITCOMBOBOX")->currentIndex(), UnitInch);
    EXPECT_EQ(d.findChild<QComboBox*>("UNITCOMBOBOX")->itemText(5), "UNITCENTI5");
    EXPECT_EQ(Text("OffisetXEdit"), "0.138889");
    EXPECT_EQ(Text("OffsetYEdit"), "0.277778");
    EXPECT_EQ(Text("DpiEdit"), "72");
    EXPECT_EQ(Text("NameEdit"), "second");
    EXPECT_EQ(Text("DelayTimeEdit"), "250");
    EXPECT_FALSE(d.findChild<QCheckBox*>("RECOVERSCREEN")->isChecked());
    EXPECT_EQ(d.findChild<QLabel*>("FRAMENUMBER")->text(), "2/3");
    EXPECT_EQ(d.findChild<QLabel*>("ALPHALABEL")->text(), "ALPHANO");

    ChooseUnit(UnitPixel);
    EXPECT_EQ(Text("OffisetXEdit"), "10");
    EXPECT_EQ(Text("OffsetYEdit"), "20");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(d.record.offsetX, 10);
    EXPECT_EQ(d.record.offsetY, 20);
    EXPECT_EQ(SettingOr("FramePropUnit", -1), UnitPixel);
}

TEST_F(FramePropDialog, OffsetsInEachUnitComeBackAsThePixelsTheyShow)
{
    struct Case {
        int unit;
        CGeoPoint offset;
        const char* x;
        const char* y;
    };
    // Canvas 200 by 100 at 72 dpi.
    const Case cases[] = {
        {UnitPixel, {13, 7}, "13", "7"},
        {UnitPercent, {50, 50}, "25", "50"},
        {UnitInch, {72, 36}, "1", "0.5"},
        {UnitPoint, {9, 0}, "9", "0"},
        // 7 px is 0.246944 cm: OK without an edit must not move it to 6.
        {UnitCentimetre, {7, 3}, "0.246944", "0.105833"},
        {UnitMillimetre, {7, 3}, "2.46944", "1.05833"},
    };
    for (const Case& c : cases) {
        CDlgFrameProp& d = Open(Record(c.offset.x, c.offset.y, 200, 100, 72), c.unit);
        EXPECT_EQ(Text("OffisetXEdit"), c.x) << c.unit;
        EXPECT_EQ(Text("OffsetYEdit"), c.y) << c.unit;
        ASSERT_TRUE(Ok());
        EXPECT_EQ(CGeoPoint(d.record.offsetX, d.record.offsetY), c.offset) << c.unit;
        // Typed back as shown, the offsets round to the same pixels.
        CDlgFrameProp& e = Open(Record(0, 0, 200, 100, 72), c.unit);
        Type("OffisetXEdit", c.x);
        Type("OffsetYEdit", c.y);
        ASSERT_TRUE(Ok());
        EXPECT_EQ(CGeoPoint(e.record.offsetX, e.record.offsetY), c.offset) << c.unit;
    }
}

TEST_F(FramePropDialog, OffsetsAreShownAsGeneralFormatWritesThemExponentsIncluded)
{
    // One pixel at 65535 dpi is 1/65535 inch.
    CDlgFrameProp& d = Open(Record(1, 2, 200, 100, 65535), UnitInch);
    EXPECT_EQ(Text("OffisetXEdit"), "1.5259e-05");
    EXPECT_EQ(Text("OffsetYEdit"), "3.0518e-05");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(CGeoPoint(d.record.offsetX, d.record.offsetY), CGeoPoint(1, 2));
    // The text typed back as shown gives the same pixels.
    CDlgFrameProp& e = Open(Record(0, 0, 200, 100, 65535), UnitInch);
    Type("OffisetXEdit", "1.5259e-05");
    Type("OffsetYEdit", "3.0518e-05");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(CGeoPoint(e.record.offsetX, e.record.offsetY), CGeoPoint(1, 2));
}

TEST_F(FramePropDialog, TypedOffsetsConvertThroughPixels)
{
    CDlgFrameProp& d = Open(Record(0, 0, 200, 100, 72), UnitPercent);
    Type("OffisetXEdit", "10");
    Type("OffsetYEdit", "33.5");
    ChooseUnit(UnitPixel);
    EXPECT_EQ(Text("OffisetXEdit"), "20");
    EXPECT_EQ(Text("OffsetYEdit"), "34");
    Type("OffsetYEdit", "x");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(d.record.offsetX, 20);
    EXPECT_EQ(d.record.offsetY, 0);
}

TEST_F(FramePropDialog, TypedOffsetsConvertToTheNearestPixelAndPixelsCountWhole)
{
    struct Case {
        int unit;
        int dpi;
        const char* typed;
        int offset;
    };
    const Case cases[] = {
        // 7.65 pixels and -7.65.
        {UnitCentimetre, 72, "0.27", 8},
        {UnitCentimetre, 72, "-0.27", -8},
        // 69.45 pixels.
        {UnitCentimetre, 72, "2.45", 69},
        // 33.5 and -33.5 pixels: halves go up.
        {UnitPercent, 72, "16.75", 34},
        {UnitPercent, 72, "-16.75", -33},
        // Typed in pixels, no conversion: the whole part.
        {UnitPixel, 72, "12.9", 12},
        {UnitPixel, 72, "-12.9", -12},
        // Exactly 960 pixels, though the arithmetic comes to 959.99999...
        {UnitCentimetre, 96, "25.4", 960},
        // 7 pixels as the dialog shows them in centimetres.
        {UnitCentimetre, 72, "0.246944", 7},
        // Read in single precision: 12.99999999 is 13.
        {UnitPixel, 72, "12.99999999", 13},
        {UnitPixel, 72, "-12.99999999", -13},
        // 10.5 pixels in single precision (halves go up), 10.4999998 in double.
        {UnitPercent, 72, "5.2499999", 11},
    };
    for (const Case& c : cases) {
        CDlgFrameProp& d = Open(Record(0, 0, 200, 100, c.dpi), c.unit);
        Type("OffisetXEdit", c.typed);
        ASSERT_TRUE(Ok()) << c.typed;
        EXPECT_EQ(d.record.offsetX, c.offset) << c.typed;
    }
}

TEST_F(FramePropDialog, ATypedOffsetIsWhatItsEditShowsInAnotherUnit)
{
    // 7.65 pixels typed in centimetres, then shown as 8 pixels: OK takes
    // the 8 the edit shows, while the untyped offset keeps its pixels.
    CDlgFrameProp& d = Open(Record(0, 7, 200, 100, 72), UnitCentimetre);
    Type("OffisetXEdit", "0.27");
    ChooseUnit(UnitPixel);
    EXPECT_EQ(Text("OffisetXEdit"), "8");
    EXPECT_EQ(Text("OffsetYEdit"), "7");
    ChooseUnit(UnitCentimetre);
    EXPECT_EQ(Text("OffisetXEdit"), "0.282222");
    EXPECT_EQ(Text("OffsetYEdit"), "0.246944");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(d.record.offsetX, 8);
    EXPECT_EQ(d.record.offsetY, 7);

    // 7.5 pixels count as 7, and shown in centimetres as 0.264583, which is
    // 7.49999 pixels, give the 7 that text rounds to.
    CDlgFrameProp& h = Open(Record(0, 0, 200, 100, 72), UnitPixel);
    Type("OffisetXEdit", "7.5");
    ChooseUnit(UnitCentimetre);
    EXPECT_EQ(Text("OffisetXEdit"), "0.264583");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(h.record.offsetX, 7);

    // A new resolution shows a typed offset anew and keeps its pixels; in
    // pixels the edits stay as typed.
    CDlgFrameProp& e = Open(Record(0, 0, 200, 100, 72), UnitInch);
    Type("OffisetXEdit", "0.5");
    Type("DpiEdit", "100");
    EXPECT_EQ(Text("OffisetXEdit"), "0.36");
    Type("DpiEdit", "");
    Type("DpiEdit", "7");
    EXPECT_EQ(Text("OffisetXEdit"), "5.14286");
    Type("DpiEdit", "72");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(e.record.offsetX, 36);
    CDlgFrameProp& p = Open(Record(0, 0, 200, 100, 72), UnitPixel);
    Type("OffisetXEdit", "10.6");
    Type("DpiEdit", "144");
    EXPECT_EQ(Text("OffisetXEdit"), "10.6");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(p.record.offsetX, 10);
}

TEST_F(FramePropDialog, ResolutionChangeKeepsThePixelOffsets)
{
    CDlgFrameProp& d = Open(Record(72, 36, 400, 300, 72), UnitInch);
    EXPECT_EQ(Text("OffisetXEdit"), "1");
    Type("DpiEdit", "144");
    EXPECT_EQ(Text("OffisetXEdit"), "0.5");
    EXPECT_EQ(Text("OffsetYEdit"), "0.25");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(d.record.offsetX, 72);
    EXPECT_EQ(d.record.offsetY, 36);
    EXPECT_EQ(d.record.resolution, 144);

    CDlgFrameProp& p = Open(Record(72, 36, 400, 300, 72), UnitPixel);
    Type("DpiEdit", "144");
    EXPECT_EQ(Text("OffisetXEdit"), "72");
    EXPECT_EQ(Text("OffsetYEdit"), "36");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(p.record.resolution, 144);
    EXPECT_EQ(p.record.offsetX, 72);
}

TEST_F(FramePropDialog, ClearingTheResolutionLosesNothingAndIsRefused)
{
    // At 144 dpi, not the default of 72 that an empty box could fall back to.
    CDlgFrameProp& d = Open(Record(144, 72, 400, 300, 144), UnitInch);
    Type("DpiEdit", "");
    EXPECT_EQ(Text("OffisetXEdit"), "1");
    EXPECT_EQ(Text("OffsetYEdit"), "0.5");
    EXPECT_FALSE(Ok());
    EXPECT_EQ(Warnings(), std::vector<QString>{"IDS_DPI_TOO_SMALL"});
    Type("DpiEdit", "0");
    EXPECT_FALSE(Ok());
    Type("DpiEdit", "-72");
    EXPECT_FALSE(Ok());
    EXPECT_EQ(Warnings().size(), 3u);
    Type("DpiEdit", "72");
    EXPECT_EQ(Text("OffisetXEdit"), "2");
    EXPECT_EQ(Text("OffsetYEdit"), "1");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(d.record.resolution, 72);
    EXPECT_EQ(d.record.offsetX, 144);
    EXPECT_EQ(d.record.offsetY, 72);
}

TEST_F(FramePropDialog, DelayAndOffsetsOutsideTheirRangesAreRefused)
{
    struct Case {
        const char* edit;
        const char* typed;
        const char* warning; // none: accepted
    };
    const Case cases[] = {
        {"DelayTimeEdit", "100000", nullptr},
        {"DelayTimeEdit", "100001", "SIDS_DELAYMAXOVER"},
        {"DelayTimeEdit", "-1", "SIDS_DELAYMAXOVER"},
        {"DelayTimeEdit", "99999999999", "SIDS_DELAYMAXOVER"},
        {"DelayTimeEdit", "99999999999999999999999", "SIDS_DELAYMAXOVER"},
        {"DelayTimeEdit", "-99999999999999999999999", "SIDS_DELAYMAXOVER"},
        {"DelayTimeEdit", "soon", nullptr},
        {"OffisetXEdit", "65535", nullptr},
        {"OffisetXEdit", "-65535", nullptr},
        {"OffisetXEdit", "65536", "IDS_OFFSET_RANGE"},
        {"OffsetYEdit", "1e30", "IDS_OFFSET_RANGE"},
    };
    for (const Case& c : cases) {
        m_scripted.ui.warnings.clear();
        CDlgFrameProp& d = Open(Record(5, 5, 100, 100, 72), UnitPixel);
        Type(c.edit, c.typed);
        d.record.name.fill(0);
        const bool accepted = Ok();
        // The name is stored whether or not the values pass.
        EXPECT_STREQ(d.record.name.data(), "second") << c.typed;
        if (c.warning) {
            EXPECT_FALSE(accepted) << c.typed;
            EXPECT_EQ(Warnings(), std::vector<QString>{c.warning}) << c.typed;
            EXPECT_EQ(d.record.offsetX, 5) << c.typed;
        } else {
            EXPECT_TRUE(accepted) << c.typed;
            EXPECT_TRUE(Warnings().empty()) << c.typed;
        }
    }
    CDlgFrameProp& d = Open(Record(5, 5, 100, 100, 72), UnitPixel);
    Type("DelayTimeEdit", "100000");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(d.record.delay, 100000);
}

// The owner says which offsets the engine can place the frame at (the
// canvas of all frames within a plane's side): OK refuses any other with
// the offsets' message and the dialog stays open, whatever else was edited;
// the check is asked in pixels.
TEST_F(FramePropDialog, AnOffsetItsOwnerCannotPlaceIsRefused)
{
    CDlgFrameProp& d = Open(Record(10, 20, 300, 200, 72), UnitInch);
    std::vector<std::pair<int, int>> asked;
    d.offsetFits = [&asked](int x, int y) {
        asked.emplace_back(x, y);
        return x <= 100 && y >= -100;
    };
    Type("NameEdit", "hello");
    Type("DelayTimeEdit", "500");
    Type("OffisetXEdit", "2");
    EXPECT_FALSE(Ok());
    EXPECT_EQ(Warnings(), std::vector<QString>{"IDS_OFFSET_RANGE"});
    EXPECT_EQ(d.record.offsetX, 10);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{144, 20}}));
    Type("OffisetXEdit", "1");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(d.record.offsetX, 72);
    EXPECT_EQ(d.record.delay, 500);
    EXPECT_STREQ(d.record.name.data(), "hello");
}

// A name whose bytes are no text of the local encoding shows with
// replacement characters; OK without an edit hands back the bytes as they
// came, every one of the 32; an edit stores the edited text.
TEST_F(FramePropDialog, AnUneditedNameKeepsItsBytes)
{
    FramePropRecord record = Record(0, 0, 10, 10, 72);
    record.name.fill(0);
    std::memcpy(record.name.data(), "caf\xE9", 4);
    record.name[31] = 0;
    CDlgFrameProp& d = Open(record);
    EXPECT_EQ(Text("NameEdit"), QString::fromUtf8("caf\uFFFD"));
    ASSERT_TRUE(Ok());
    EXPECT_EQ(d.record.name, record.name);

    CDlgFrameProp& edited = Open(record);
    Type("NameEdit", QStringLiteral("caf"));
    ASSERT_TRUE(Ok());
    EXPECT_STREQ(edited.record.name.data(), "caf");
}

TEST_F(FramePropDialog, NameIsCutToThirtyBytesAtACharacterBoundary)
{
    const int locale = g_global.m_localeKind;
    struct Case {
        int localeKind;
        QString typed;
        QString kept;
    };
    const QString hangul = QString(16, QChar(0xD55C));
    const Case cases[] = {
        {CGlobal::LocaleDefault, QString(40, QLatin1Char('n')), QString(30, QLatin1Char('n'))},
        // UTF-8: three bytes a syllable, so one letter and nine syllables (28 bytes).
        {CGlobal::LocaleDefault, QStringLiteral("a") + hangul, QStringLiteral("a") + hangul.left(9)},
        // EUC-KR: two bytes a syllable.
        {CGlobal::LocaleKorean, hangul, hangul.left(15)},
        {CGlobal::LocaleKorean, QStringLiteral("a") + hangul, QStringLiteral("a") + hangul.left(14)},
    };
    for (const Case& c : cases) {
        g_global.m_localeKind = c.localeKind;
        CDlgFrameProp& d = Open(Record(0, 0, 10, 10, 72), UnitPixel);
        QTest::keyClick(Edit("NameEdit"), Qt::Key_A, Qt::ControlModifier);
        // Key by key with the character as the key's text: QTest's own
        // clicks know only ASCII.
        for (QChar ch : c.typed) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(Edit("NameEdit"), &press);
        }
        // Any length is typed; only OK cuts the name.
        EXPECT_EQ(Text("NameEdit"), c.typed);
        ASSERT_TRUE(Ok());
        const QByteArray stored(d.record.name.data(), qsizetype(strnlen(d.record.name.data(), 32)));
        EXPECT_LE(stored.size(), 30);
        EXPECT_EQ(d.record.name[30], 0);
        EXPECT_EQ(d.record.name[31], 0);
        EXPECT_EQ(LocalToUnicode(stored), c.kept) << c.typed.size();
        // And shown as text the next time.
        CDlgFrameProp& again = Open(d.record, UnitPixel);
        EXPECT_EQ(Text("NameEdit"), c.kept);
        (void)again;
    }
    g_global.m_localeKind = locale;
}

TEST_F(FramePropDialog, ANameAsLongAsTheEditTakesKeepsItsStart)
{
    const int locale = g_global.m_localeKind;
    g_global.m_localeKind = CGlobal::LocaleKorean;
    CDlgFrameProp& d = Open(Record(0, 0, 10, 10, 72), UnitPixel);
    const QString hangul(Edit("NameEdit")->maxLength(), QChar(0xD55C));
    Edit("NameEdit")->setText(hangul);
    ASSERT_TRUE(Ok());
    EXPECT_EQ(LocalToUnicode(QByteArray(d.record.name.data())), hangul.left(15));
    g_global.m_localeKind = locale;
}

TEST_F(FramePropDialog, RestoreBoxGivesTheDisposalWord)
{
    FramePropRecord r = Record(0, 0, 10, 10, 72);
    r.disposal = 8 | 0x1;
    CDlgFrameProp& d = Open(r, UnitPixel);
    EXPECT_TRUE(d.findChild<QCheckBox*>("RECOVERSCREEN")->isChecked());
    ASSERT_TRUE(Ok());
    EXPECT_EQ(d.record.disposal, 8);

    CDlgFrameProp& e = Open(r, UnitPixel);
    dlgtest::Toggle(e.findChild<QCheckBox*>("RECOVERSCREEN"));
    EXPECT_EQ(e.restore, 0);
    ASSERT_TRUE(Ok());
    EXPECT_EQ(e.record.disposal, 4);

    r.disposal = 0;
    CDlgFrameProp& f = Open(r, UnitPixel);
    dlgtest::Toggle(f.findChild<QCheckBox*>("RECOVERSCREEN"));
    ASSERT_TRUE(Ok());
    EXPECT_EQ(f.record.disposal, 8);
}

TEST_F(FramePropDialog, ColourButtonsPickPaletteEntriesThroughTheColourDialog)
{
    FramePropRecord r = Record(0, 0, 10, 10, 72);
    r.transparentIndex = 1;
    r.backgroundIndex = 20;  // beyond the palette: shown black
    CDlgFrameProp& d = Open(r, UnitPixel, 4, kFour);
    EXPECT_EQ(Face("TRANSCOLORBUTTON"), qRgb(255, 0, 0));
    EXPECT_EQ(Face("BACKCOLOR"), qRgb(0, 0, 0));

    int shownIndex = -1;
    m_scripted.ui.dialogs.push_back([&shownIndex](QDialog* dialog) {
        auto* colour = static_cast<CDlgColor*>(dialog);
        shownIndex = int(colour->m_picker->foreground().value);
        EXPECT_EQ(colour->m_picker->paletteCount(), 4);
        CIconList* list = colour->m_picker->paletteList();
        QTest::mouseClick(list, Qt::LeftButton, {}, list->cellRect(3).center());
        dlgtest::Click(dialog, "OKBUTTON");
        return dialog->result();
    });
    dlgtest::Click(&d, "TRANSCOLORBUTTON");
    EXPECT_EQ(shownIndex, 1);
    EXPECT_EQ(d.record.transparentIndex, 3u);
    EXPECT_EQ(Face("TRANSCOLORBUTTON"), qRgb(0, 0, 255));

    // Cancelled: nothing changes.
    m_scripted.ui.dialogs.push_back([](QDialog* dialog) {
        dlgtest::Click(dialog, "CANCELBUTTON");
        return dialog->result();
    });
    dlgtest::Click(&d, "BACKCOLOR");
    EXPECT_EQ(d.record.backgroundIndex, 20u);
    EXPECT_EQ(m_scripted.ui.dialogsRun, 2);
    ASSERT_TRUE(Ok());
    EXPECT_EQ(d.record.transparentIndex, 3u);
}

TEST_F(FramePropDialog, WithoutAPaletteTheColoursAreWords)
{
    FramePropRecord r = Record(0, 0, 10, 10, 72);
    r.backgroundIndex = 0x336699;
    CDlgFrameProp& d = Open(r, UnitPixel);
    EXPECT_EQ(Face("BACKCOLOR"), qRgb(0x99, 0x66, 0x33));
    m_scripted.ui.dialogs.push_back([](QDialog* dialog) {
        auto* colour = static_cast<CDlgColor*>(dialog);
        EXPECT_EQ(colour->m_color, 0x336699u);
        TypeInto(colour->m_picker->slider(0), "255");
        dlgtest::Click(dialog, "OKBUTTON");
        return dialog->result();
    });
    dlgtest::Click(&d, "BACKCOLOR");
    EXPECT_EQ(d.record.backgroundIndex, 0x3366FFu);
    EXPECT_EQ(Face("BACKCOLOR"), qRgb(0xFF, 0x66, 0x33));
}

TEST_F(FramePropDialog, FieldsItDoesNotEditGoBackAsTheyCame)
{
    FramePropRecord r = Record(3, 4, 640, 480, 96);
    r.flags = 1;
    CDlgFrameProp& d = Open(r, UnitMillimetre);
    EXPECT_EQ(d.findChild<QLabel*>("ALPHALABEL")->text(), "ALPHAYES");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(d.record.currentFrame, 1);
    EXPECT_EQ(d.record.frameCount, 3);
    EXPECT_EQ(d.record.flags, 1);
    EXPECT_EQ(d.record.canvasWidth, 640);
    EXPECT_EQ(d.record.canvasHeight, 480);
    EXPECT_EQ(d.record.resolution, 96);
    EXPECT_EQ(d.record.offsetX, 3);
    EXPECT_EQ(d.record.offsetY, 4);
    EXPECT_EQ(d.record.delay, 250);
}

TEST_F(FramePropDialog, UnitIsRememberedOnlyByOk)
{
    CDlgFrameProp& d = Open(Record(0, 0, 10, 10, 72), UnitPoint);
    ChooseUnit(UnitMillimetre);
    dlgtest::Click(&d, "CANCELBUTTON");
    EXPECT_EQ(SettingOr("FramePropUnit", -1), UnitPoint);
}

// A stored unit that is none of the six stays: the list shows no row, the
// offsets are shown and taken as pixels in the general format, and OK
// writes the unit back as it was read. A listed unit chosen then converts
// from the pixels.
TEST_F(FramePropDialog, AStoredUnitOutsideTheListIsKept)
{
    for (const int stored : {9, 6, -1, INT_MIN}) {
        SCOPED_TRACE(stored);
        WriteSettingInt("Previous", "FramePropUnit", stored);
        CDlgFrameProp& d = Open(Record(8, 20, 10, 10, 72));
        EXPECT_EQ(d.unit, stored);
        EXPECT_EQ(d.findChild<QComboBox*>("UNITCOMBOBOX")->currentIndex(), -1);
        EXPECT_EQ(Text("OffisetXEdit"), "8");
        EXPECT_EQ(Text("OffsetYEdit"), "20");
        ASSERT_TRUE(Ok());
        EXPECT_EQ(CGeoPoint(d.record.offsetX, d.record.offsetY), CGeoPoint(8, 20));
        EXPECT_EQ(SettingOr("FramePropUnit", 0), stored);
    }
    WriteSettingInt("Previous", "FramePropUnit", 9);
    CDlgFrameProp& e = Open(Record(10, 20, 10, 10, 72));
    ChooseUnit(UnitInch);
    EXPECT_EQ(Text("OffisetXEdit"), "0.138889");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(CGeoPoint(e.record.offsetX, e.record.offsetY), CGeoPoint(10, 20));
    EXPECT_EQ(SettingOr("FramePropUnit", 0), UnitInch);
}

TEST_F(FramePropDialog, HelpOpensItsPage)
{
    CDlgFrameProp& d = Open(Record(0, 0, 10, 10, 72), UnitPixel);
    dlgtest::Click(&d, "HELPBUTTON");
    EXPECT_TRUE(HelpShows("image06.htm?#frameprop"));
}

} // namespace
