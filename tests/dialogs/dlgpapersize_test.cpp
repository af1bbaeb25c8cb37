#include "size_dialog_fixture.h"

#include "controls/marginctrl.h"
#include "dialogs/dlgimagesize.h"
#include "dialogs/dlgpapersize.h"

#include <QCheckBox>
#include <array>
#include <vector>

using namespace dlgtest;

namespace {

const QString kPrevious = QStringLiteral("Previous");

using PaperSize = SizeDialogFixture<CDlgPaperSize>;

} // namespace

TEST_F(PaperSize, OpensAtTheImageSizeInTheRememberedUnitAndGivesItBack)
{
    WriteSettingInt(kPrevious, QStringLiteral("ResizeWidthUnit"), 3);
    CDlgPaperSize& d = Open(640, 480);
    EXPECT_EQ(Text("WIDTH"), QStringLiteral("8.889"));
    EXPECT_EQ(Text("HEIGHT"), QStringLiteral("6.667"));
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("NOWWIDTHVALUE"))->text(), QStringLiteral("640"));
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("SYNCVALUE"))->text(), QStringLiteral("72"));
    EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("UNIT"))->currentText(), QStringLiteral("UNITCENTI3"));
    Click(&d, "OK");
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(d.newWidth, 640);
    EXPECT_EQ(d.newHeight, 480);
    EXPECT_EQ(d.anchorWord, 34);
}

TEST_F(PaperSize, PixelsStayAsTheyWereUntilTheUserTypes)
{
    // Shown as "%.4g" writes them, an exponent included; each would drift
    // if read back from the text.
    const struct {
        int width, height, dpi, unit;
        const char* shown;
    } cases[] = {{5000, 3000, 300, 3, "16.67"},
                 {10000, 7, 72, 2, "3528"},
                 {12346, 99, 72, 4, "1.235e+04"},
                 {333, 777, 96, 1, "8.811"}};
    for (const auto& c : cases) {
        WriteSettingInt(kPrevious, QStringLiteral("ResizeWidthUnit"), c.unit);
        CDlgPaperSize& d = Open(c.width, c.height, c.dpi);
        EXPECT_EQ(Text("WIDTH"), QString::fromLatin1(c.shown));
        Click(&d, "OK");
        ASSERT_TRUE(Accepted());
        EXPECT_EQ(d.newWidth, c.width) << c.unit;
        EXPECT_EQ(d.newHeight, c.height) << c.unit;
    }
}

TEST_F(PaperSize, UnitSwitchesShowTheSameSize)
{
    CDlgPaperSize& d = Open(640, 480);
    auto* unit = d.findChild<QComboBox*>(QStringLiteral("UNIT"));
    ChooseRow(unit, 1);
    EXPECT_EQ(Text("WIDTH"), QStringLiteral("22.58"));
    ChooseRow(unit, 5);
    EXPECT_EQ(Text("WIDTH"), QStringLiteral("100"));
    ChooseRow(unit, 0);
    EXPECT_EQ(Text("WIDTH"), QStringLiteral("640"));
    EXPECT_EQ(Text("HEIGHT"), QStringLiteral("480"));
}

TEST_F(PaperSize, TypedValuesConvertToTheNearestPixel)
{
    const struct {
        int unit;
        const char* typed;
        int pixels;
    } cases[] = {
        {1, "1", 28},     // 28.35
        {1, "2.54", 72},
        {2, "10", 28},    // 28.35
        {3, "0.5", 36},
        {3, "1.99", 143}, // 143.28
        {4, "100.7", 101},
        {0, "33", 33},
        {0, "2.4999999", 2}, // read as a double
    };
    for (const auto& c : cases) {
        WriteSettingInt(kPrevious, QStringLiteral("ResizeWidthUnit"), c.unit);
        WriteSettingInt(kPrevious, QStringLiteral("ResizeAutoRatio"), 0);
        CDlgPaperSize& d = Open(640, 480);
        TypeInto(Edit("WIDTH"), QString::fromLatin1(c.typed));
        Click(&d, "OK");
        ASSERT_TRUE(Accepted());
        EXPECT_EQ(d.newWidth, c.pixels) << c.typed;
        EXPECT_EQ(d.newHeight, 480) << c.typed;
    }
}

TEST_F(PaperSize, PercentWithKeepRatio)
{
    WriteSettingInt(kPrevious, QStringLiteral("ResizeWidthUnit"), 5);
    CDlgPaperSize& d = Open(640, 480);
    EXPECT_EQ(Text("WIDTH"), QStringLiteral("100"));
    TypeInto(Edit("WIDTH"), QStringLiteral("50"));
    EXPECT_EQ(Text("HEIGHT"), QStringLiteral("50"));
    Click(&d, "OK");
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(d.newWidth, 5000);
    EXPECT_EQ(d.newHeight, 5000);
    EXPECT_EQ(d.anchorWord, 34 | 0x10000 | 0x20000);
}

TEST_F(PaperSize, KeepRatioFollowsOnlyTheEditBeingTyped)
{
    CDlgPaperSize& d = Open(640, 480);
    TypeInto(Edit("HEIGHT"), QStringLiteral("240"));
    EXPECT_EQ(Text("WIDTH"), QStringLiteral("320"));
    Toggle(d.findChild<QCheckBox*>()); // keep ratio off
    EXPECT_EQ(d.keepRatio, 0);
    TypeInto(Edit("WIDTH"), QStringLiteral("100"));
    EXPECT_EQ(Text("HEIGHT"), QStringLiteral("240"));
    Click(&d, "OK");
    EXPECT_EQ(d.newWidth, 100);
    EXPECT_EQ(d.newHeight, 240);
}

// In pixels the side that follows the ratio holds the whole pixels it
// shows: 10 of 640 gives a height of 7.5, shown and kept as 8, which is
// 1.667 percent and 0.1111 inch, and a canvas 8 pixels high.
TEST_F(PaperSize, TheSideTheRatioSetsInPixelsHoldsWhatItShows)
{
    CDlgPaperSize& d = Open(640, 480);
    auto* unit = d.findChild<QComboBox*>(QStringLiteral("UNIT"));
    TypeInto(Edit("WIDTH"), QStringLiteral("10"));
    EXPECT_EQ(Text("HEIGHT"), QStringLiteral("8"));
    ChooseRow(unit, 3);
    EXPECT_EQ(Text("HEIGHT"), QStringLiteral("0.1111"));
    ChooseRow(unit, 5);
    // 10 of 640 is a tie at four digits, written as the C library does.
    EXPECT_EQ(Text("WIDTH"), QStringLiteral("1.562"));
    EXPECT_EQ(Text("HEIGHT"), QStringLiteral("1.667"));
    Click(&d, "OK");
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(d.newHeight, 167);
    EXPECT_EQ(int(480 * d.newHeight / 10000.0 + 0.5), 8); // the canvas command's rounding
}

TEST_F(PaperSize, SizesOutsideThePlaneLimitsAreRefusedAndTheDialogStays)
{
    const struct {
        const char* width;
        const char* height;
        int bits;
        const char* message;
    } cases[] = {
        {"0", "480", 24, "IDS_SIZE_TOO_SMALL"},
        {"", "480", 24, "IDS_SIZE_TOO_SMALL"},
        {"abc", "480", 24, "IDS_SIZE_TOO_SMALL"},
        {"-5", "480", 24, "IDS_SIZE_TOO_SMALL"},
        {"70000", "480", 24, "IDS_SIZE_TOO_LARGE"},
        {"40000", "40000", 32, "IDS_SIZE_TOO_LARGE"},   // 6.4 GB
        {"1e30", "480", 24, "IDS_SIZE_TOO_LARGE"},
        {"40000", "40000", 1, nullptr},                   // 200 MB
        {"65535", "1", 32, nullptr},
    };
    for (const auto& c : cases) {
        WriteSettingInt(kPrevious, QStringLiteral("ResizeAutoRatio"), 0);
        CDlgPaperSize& d = Open(640, 480);
        d.bitsPerPixel = c.bits;
        ui().warnings.clear();
        TypeInto(Edit("WIDTH"), QString::fromLatin1(c.width));
        TypeInto(Edit("HEIGHT"), QString::fromLatin1(c.height));
        WriteSettingInt(kPrevious, QStringLiteral("ResizeWidthUnit"), 4);
        Click(&d, "OK");
        if (!c.message) {
            EXPECT_TRUE(Accepted()) << c.width;
            EXPECT_TRUE(ui().warnings.empty());
            continue;
        }
        EXPECT_FALSE(Accepted()) << c.width;
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(ui().warnings.size(), 1u) << c.width;
        EXPECT_EQ(ui().warnings[0].text, QString::fromLatin1(c.message));
        // Nothing was saved.
        EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("ResizeWidthUnit"), -1), 4);
    }
}

// The owner says which sizes the engine can give an animation's frame
// (the canvas of every frame within a plane's side); it is asked with the
// command's block, after the plane limits, and a size it declines is
// refused with the size message while the dialog stays, its results and
// the remembered values untouched.
TEST_F(PaperSize, ASizeWhoseCanvasTheOwnerDeclinesIsRefusedAndTheDialogStays)
{
    WriteSettingInt(kPrevious, QStringLiteral("ResizeAutoRatio"), 0);
    WriteSettingInt(kPrevious, QStringLiteral("ResizeWidthUnit"), 5);
    CDlgPaperSize& d = Open(640, 480);
    std::vector<std::array<int, 3>> asked;
    d.sizeFits = [&asked](int width, int height, int word) {
        asked.push_back({width, height, word});
        return width <= 10000;
    };
    TypeInto(Edit("WIDTH"), QStringLiteral("150"));
    WriteSettingInt(kPrevious, QStringLiteral("ResizeWidthUnit"), 4);
    Click(&d, "OK");
    EXPECT_FALSE(Accepted());
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(ui().warnings.size(), 1u);
    EXPECT_EQ(ui().warnings[0].text, QStringLiteral("IDS_SIZE_TOO_LARGE"));
    EXPECT_EQ(asked, (std::vector<std::array<int, 3>>{{15000, 10000, 34 | 0x30000}}));
    EXPECT_EQ(d.newWidth, 640);
    EXPECT_EQ(d.anchorWord, 34);
    EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("ResizeWidthUnit"), -1), 4);
    // Past the plane limits the owner is not asked.
    TypeInto(Edit("WIDTH"), QStringLiteral("20000"));
    Click(&d, "OK");
    EXPECT_EQ(asked.size(), 1u);
    TypeInto(Edit("WIDTH"), QStringLiteral("50"));
    Click(&d, "OK");
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(d.newWidth, 5000);
    EXPECT_EQ(d.anchorWord, 34 | 0x30000);
}

// Below one dot per inch a length in cm, mm, inches or points reads 0;
// pixels and percent read as ever, and OK unchanged gives the size back. A
// length typed there is no pixels, which the size limits refuse.
TEST_F(PaperSize, AResolutionBelowOneShowsEveryPhysicalLengthAsZero)
{
    const struct {
        int dpi, unit;
        const char* width;
        const char* height;
    } cases[] = {
        {0, 1, "0", "0"},     {0, 2, "0", "0"},     {-5, 3, "0", "0"},   {0, 4, "0", "0"},
        {0, 5, "100", "100"}, {0, 0, "144", "72"},  {1, 3, "144", "72"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, unit " << c.unit);
        WriteSettingInt(kPrevious, QStringLiteral("ResizeWidthUnit"), c.unit);
        CDlgPaperSize& d = Open(144, 72, c.dpi);
        EXPECT_EQ(Text("WIDTH"), QLatin1String(c.width));
        EXPECT_EQ(Text("HEIGHT"), QLatin1String(c.height));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("SYNCVALUE"))->text(), QString::number(c.dpi));
        Click(&d, "OK");
        ASSERT_TRUE(Accepted());
        EXPECT_EQ(d.newWidth, c.unit == 5 ? 10000 : 144);
        EXPECT_EQ(d.newHeight, c.unit == 5 ? 10000 : 72);
    }
    // A switch from pixels shows 0, and back the pixels.
    WriteSettingInt(kPrevious, QStringLiteral("ResizeWidthUnit"), 0);
    CDlgPaperSize& d = Open(144, 72, 0);
    auto* unit = d.findChild<QComboBox*>(QStringLiteral("UNIT"));
    ChooseRow(unit, 3);
    EXPECT_EQ(Text("WIDTH"), QStringLiteral("0"));
    ChooseRow(unit, 0);
    EXPECT_EQ(Text("WIDTH"), QStringLiteral("144"));
    ChooseRow(unit, 3);
    ui().warnings.clear();
    TypeInto(Edit("WIDTH"), QStringLiteral("3"));
    EXPECT_EQ(Text("HEIGHT"), QStringLiteral("0"));
    Click(&d, "OK");
    EXPECT_FALSE(Accepted());
    ASSERT_EQ(ui().warnings.size(), 1u);
    EXPECT_EQ(ui().warnings[0].text, QStringLiteral("IDS_SIZE_TOO_SMALL"));

    // The image size dialog converts its lengths the same way.
    WriteSettingInt(kPrevious, QStringLiteral("ResizeUnit"), 3);
    CDlgImageSize image;
    image.imageSize = CGeoSize(144, 72);
    image.resolution = 0;
    image.InitDialog();
    EXPECT_EQ(image.findChild<QLineEdit*>(QStringLiteral("WIDTH"))->text(), QStringLiteral("0"));
}

TEST_F(PaperSize, TheAnchorUnitAndRatioComeBackOnlyAfterOk)
{
    {
        CDlgPaperSize& d = Open(640, 480);
        auto* anchor = d.findChild<CMarginCtrl*>();
        Press(anchor, QPoint(35, 38));
        Release(anchor, QPoint(35, 38));
        ChooseRow(d.findChild<QComboBox*>(QStringLiteral("UNIT")), 2);
        Toggle(d.findChild<QCheckBox*>());
        Click(&d, "CANCEL");
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    {
        CDlgPaperSize& d = Open(640, 480);
        EXPECT_EQ(d.findChild<CMarginCtrl*>()->GetPosition(), 34);
        EXPECT_EQ(d.unit, 0);
        auto* anchor = d.findChild<CMarginCtrl*>();
        Press(anchor, QPoint(35, 38));
        Release(anchor, QPoint(35, 38));
        ChooseRow(d.findChild<QComboBox*>(QStringLiteral("UNIT")), 2);
        Toggle(d.findChild<QCheckBox*>());
        Click(&d, "OK");
        EXPECT_EQ(d.anchorWord, 0x11);
    }
    CDlgPaperSize& d = Open(640, 480);
    EXPECT_EQ(d.findChild<CMarginCtrl*>()->GetPosition(), 0x11);
    EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("UNIT"))->currentIndex(), 2);
    EXPECT_FALSE(d.findChild<QCheckBox*>()->isChecked());
    EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("ResizeAlign"), -1), 0x11);

    // The ratio is shared with the image size dialog.
    CDlgImageSize image;
    image.imageSize = CGeoSize(640, 480);
    image.InitDialog();
    EXPECT_EQ(image.keepRatio, 0);
}

// A remembered unit the list does not hold converts as pixels, shown as
// other units are; a remembered anchor that is none of the nine cells is
// kept, and the command places the picture by its bits. Only the percent
// marks among them, which would tell the command the size is in percent,
// are dropped from what OK hands on.
TEST_F(PaperSize, OddRememberedValuesAreKeptAsTheyAre)
{
    const struct {
        int unit, align;
        const char* shown;
        int picker, anchor;
    } cases[] = {{9, 0x33, "1.235e+04", 0x33, 0x33}, {-2, 0, "1.235e+04", 0, 0}, {0, 0x10011, "12346", 0x10011, 0x11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        WriteSettingInt(kPrevious, QStringLiteral("ResizeWidthUnit"), c.unit);
        WriteSettingInt(kPrevious, QStringLiteral("ResizeAlign"), c.align);
        CDlgPaperSize& d = Open(12346, 480);
        EXPECT_EQ(d.unit, c.unit);
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("UNIT"))->currentIndex(), c.unit == 0 ? 0 : -1);
        EXPECT_EQ(Text("WIDTH"), QString::fromLatin1(c.shown));
        EXPECT_EQ(d.findChild<CMarginCtrl*>()->GetPosition(), c.picker);
        Click(&d, "OK");
        ASSERT_TRUE(Accepted());
        EXPECT_EQ(d.newWidth, 12346);
        EXPECT_EQ(d.newHeight, 480);
        EXPECT_EQ(d.anchorWord, c.anchor);
        EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("ResizeWidthUnit"), 99), c.unit);
        EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("ResizeAlign"), -1), c.anchor);
    }
    // Typed into the unit the list does not hold: pixels.
    WriteSettingInt(kPrevious, QStringLiteral("ResizeWidthUnit"), 9);
    CDlgPaperSize& d = Open(640, 480);
    TypeInto(Edit("WIDTH"), QStringLiteral("320"));
    EXPECT_EQ(Text("HEIGHT"), QStringLiteral("240"));
    // Choosing a unit converts from pixels.
    ChooseRow(d.findChild<QComboBox*>(QStringLiteral("UNIT")), 3);
    EXPECT_EQ(Text("WIDTH"), QStringLiteral("4.444"));
    Click(&d, "OK");
    EXPECT_EQ(d.newWidth, 320);
    EXPECT_EQ(d.newHeight, 240);
}

// The picker shows the remembered anchor as it is: a cell is pressed in only
// when the value is that cell's, so bits beside a cell's two leave every
// cell raised. OK hands the value on without the stored percent marks, with
// the unit's own, and the low byte is what is remembered.
TEST_F(PaperSize, TheRememberedAnchorIsShownAsStored)
{
    const struct {
        int stored, unit;
        std::vector<int> pressed;
        int word, written;
    } cases[] = {
        {0x122, 0, {}, 0x122, 0x22},
        {0x08, 0, {}, 0x08, 0x08},
        {0x44, 0, {0x44}, 0x44, 0x44},
        {0x144, 0, {}, 0x144, 0x44},
        {0x144, 5, {}, 0x30144, 0x44},
        {0x10022, 0, {}, 0x22, 0x22},
        {0x20041, 3, {}, 0x41, 0x41},
        {0x30011, 5, {}, 0x30011, 0x11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.stored << " unit " << c.unit);
        WriteSettingInt(kPrevious, QStringLiteral("ResizeWidthUnit"), c.unit);
        WriteSettingInt(kPrevious, QStringLiteral("ResizeAlign"), c.stored);
        CDlgPaperSize& d = Open(640, 480);
        auto* anchor = d.findChild<CMarginCtrl*>();
        EXPECT_EQ(anchor->GetPosition(), c.stored);
        EXPECT_EQ(PressedAnchorCells(anchor), c.pressed);
        Click(&d, "OK");
        ASSERT_TRUE(Accepted());
        EXPECT_EQ(d.anchorWord, c.word);
        EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("ResizeAlign"), -1), c.written);
    }
    // A click on a cell presses it in and raises the rest.
    WriteSettingInt(kPrevious, QStringLiteral("ResizeWidthUnit"), 0);
    WriteSettingInt(kPrevious, QStringLiteral("ResizeAlign"), 0x122);
    CDlgPaperSize& d = Open(640, 480);
    auto* anchor = d.findChild<CMarginCtrl*>();
    Press(anchor, QPoint(165, 182));
    Release(anchor, QPoint(165, 182));
    EXPECT_EQ(PressedAnchorCells(anchor), std::vector<int>{0x44});
    Click(&d, "OK");
    EXPECT_EQ(d.anchorWord, 0x44);
}

TEST_F(PaperSize, HelpOpensItsPage)
{
    CDlgPaperSize& d = Open(640, 480);
    Click(&d, "HELP");
    ASSERT_EQ(ui().programsStarted.size(), 1u);
    QFile selector(testenv::programDir() + QStringLiteral("/help/contextid.htm"));
    ASSERT_TRUE(selector.open(QIODevice::ReadOnly));
    EXPECT_TRUE(selector.readAll().contains("html/image05.htm?#papersize"));
}
