/*
 * Tests the image-size dialog, which opens on a pixel size and shows width and height in the
 * chosen unit, optionally keeping the ratio while typing. On OK it converts the fields back to
 * whole pixels, or to hundredths in percent, and returns a sampling word. Unit, ratio and resample
 * choices are remembered under the "Previous" settings group. Tests write those settings before
 * Open to pick the starting state and read them back after OK or Cancel. Sizes are refused either
 * by the dialog's own limits or by a sizeFits callback the test installs.
 */
#include "size_dialog_fixture.h"

#include "dialogs/dlgimagesize.h"

#include <QCheckBox>
#include <array>
#include <vector>

using namespace dlgtest;

namespace {

// The settings group shared by every read and write below.
const QString kPrevious = QStringLiteral("Previous");

class ImageSize : public SizeDialogFixture<CDlgImageSize> {
protected:
    // The boxes are taken by child order. Going by the tests, 0 is the keep-ratio box (toggling it
    // writes ResizeAutoRatio 0) and 1 is the resample box.
    QCheckBox* Box(int i) { return m_dialog->findChildren<QCheckBox*>().at(i); }
    QComboBox* Units() { return Find<QComboBox>("UNITCOMBOBOX"); }
};

} // namespace

// Both boxes start checked, so typing a width of 10 gives 10 × 480 / 640 = 7.5 for the height.
// With resample on, the sampling word is 0x100000.
TEST_F(ImageSize, TypingTheWidthKeepsTheRatio)
{
    CDlgImageSize& d = Open(640, 480);
    EXPECT_TRUE(Box(0)->isChecked());
    EXPECT_TRUE(Box(1)->isChecked());
    TypeInto(Edit("WIDTH"), QStringLiteral("10"));
    EXPECT_EQ(Text("HEIGHT"), QStringLiteral("8")); // 7.5 rounded
    EXPECT_EQ(Text("WIDTH"), QStringLiteral("10"));
    Click(&d, "OKBUTTON");
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.newWidth, 10);
    EXPECT_EQ(d.newHeight, 8);
    EXPECT_EQ(d.samplingWord, 0x100000);
}

// Unit 5 shows 100 for an unchanged size, and OK returns 10000 for both sides rather than pixels.
// The word and the stored ResizeSampling differ by 0x100000 between resample off and on.
TEST_F(ImageSize, PercentUnchangedIsTenThousandHundredths)
{
    const struct {
        bool resample;
        int word;
    } cases[] = {{false, 0x30000}, {true, 0x130000}};
    for (const auto& c : cases) {
        // The unit is written before every Open because the previous OK saved its own choices.
        WriteSettingInt(kPrevious, QStringLiteral("ResizeUnit"), 5);
        CDlgImageSize& d = Open(640, 480);
        EXPECT_EQ(Text("WIDTH"), QStringLiteral("100"));
        if (Box(1)->isChecked() != c.resample)
            Toggle(Box(1));
        Click(&d, "OKBUTTON");
        EXPECT_EQ(d.newWidth, 10000);
        EXPECT_EQ(d.newHeight, 10000);
        EXPECT_EQ(d.samplingWord, c.word);
        EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("ResizeSampling"), -1), c.resample ? 0x100000 : 0);
    }
}

// 640 pixels show as 8.889 inches, about 72 per inch. Typing 4 inches makes the height 4 × 480 /
// 640 = 3, and OK converts them to 288 and 216 pixels.
TEST_F(ImageSize, PixelsToInchesAndBack)
{
    CDlgImageSize& d = Open(640, 480);
    ChooseRow(Units(), 3);
    EXPECT_EQ(Text("WIDTH"), QStringLiteral("8.889"));
    ChooseRow(Units(), 0);
    EXPECT_EQ(Text("WIDTH"), QStringLiteral("640"));
    // Typed in inches, the other side in proportion, both rounded on OK.
    ChooseRow(Units(), 3);
    TypeInto(Edit("WIDTH"), QStringLiteral("4"));
    EXPECT_EQ(Text("HEIGHT"), QStringLiteral("3"));
    Click(&d, "OKBUTTON");
    EXPECT_EQ(d.newWidth, 288);
    EXPECT_EQ(d.newHeight, 216);
}

TEST_F(ImageSize, TypedTextIsReadInSinglePrecisionAndShownAsFourDigitsWrite)
{
    const struct {
        int unit;
        const char* typed;
        int pixels;
    } cases[] = {
        {0, "2.4999999", 3}, // 2.5 in single precision, rounded up
        {0, "2.49999", 2},
        {3, "0.0347222222", 3}, // 2.4999999984 pixels as a double
    };
    for (const auto& c : cases) {
        WriteSettingInt(kPrevious, QStringLiteral("ResizeUnit"), c.unit);
        // Ratio is off, so only the typed width changes.
        WriteSettingInt(kPrevious, QStringLiteral("ResizeAutoRatio"), 0);
        CDlgImageSize& d = Open(640, 480);
        TypeInto(Edit("WIDTH"), QString::fromLatin1(c.typed));
        Click(&d, "OKBUTTON");
        ASSERT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.newWidth, c.pixels) << c.typed;
    }
    // 12346 points show with an exponent; untouched, the pixels stay.
    WriteSettingInt(kPrevious, QStringLiteral("ResizeUnit"), 4);
    // With nothing typed, OK returns the original 12346 rather than reparsing the four-digit text
    // shown.
    CDlgImageSize& d = Open(12346, 480);
    EXPECT_EQ(Text("WIDTH"), QStringLiteral("1.235e+04"));
    Click(&d, "OKBUTTON");
    EXPECT_EQ(d.newWidth, 12346);
}

TEST_F(ImageSize, ChoicesComeBackAtTheNextOpening)
{
    {
        // ChooseRow 2 with both boxes cleared gives a sampling word of 0. Those three choices are
        // what the second Open must show.
        CDlgImageSize& d = Open(640, 480);
        ChooseRow(Units(), 2);
        Toggle(Box(0));
        Toggle(Box(1));
        Click(&d, "OKBUTTON");
        EXPECT_EQ(d.samplingWord, 0);
    }
    CDlgImageSize& d = Open(640, 480);
    EXPECT_EQ(Units()->currentIndex(), 2);
    EXPECT_FALSE(Box(0)->isChecked());
    EXPECT_FALSE(Box(1)->isChecked());
    EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("ResizeAutoRatio"), -1), 0);
    // Cancel keeps what the last OK wrote.
    ChooseRow(Units(), 4);
    Click(&d, "CANCELBUTTON");
    EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("ResizeUnit"), -1), 2);
}

// A remembered unit the list does not hold converts as pixels.
TEST_F(ImageSize, ARememberedUnitOutsideTheListIsKept)
{
    // A stored unit of 7 selects no row in the combo (index -1), and the values convert as pixels.
    // OK then writes the 7 back unchanged.
    WriteSettingInt(kPrevious, QStringLiteral("ResizeUnit"), 7);
    CDlgImageSize& d = Open(640, 480);
    EXPECT_EQ(d.unit, 7);
    EXPECT_EQ(Units()->currentIndex(), -1);
    EXPECT_EQ(Text("WIDTH"), QStringLiteral("640"));
    TypeInto(Edit("WIDTH"), QStringLiteral("1280"));
    EXPECT_EQ(Text("HEIGHT"), QStringLiteral("960"));
    Click(&d, "OKBUTTON");
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.newWidth, 1280);
    EXPECT_EQ(d.newHeight, 960);
    EXPECT_EQ(d.samplingWord, 0x100000);
    EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("ResizeUnit"), -1), 7);
}

TEST_F(ImageSize, RefusesSizesTheEngineCannotMake)
{
    // In percent with the ratio kept: 20000 % of 640 is 128000 pixels, which is too large; 0.01 %
    // is 0.064 pixels, which is too small. After each refusal the same dialog stays open for
    // retyping, and 50 % is accepted as 5000 hundredths on both sides.
    WriteSettingInt(kPrevious, QStringLiteral("ResizeUnit"), 5);
    CDlgImageSize& d = Open(640, 480);
    TypeInto(Edit("WIDTH"), QStringLiteral("20000")); // 128000 pixels
    Click(&d, "OKBUTTON");
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(ui().warnings.size(), 1u);
    EXPECT_EQ(ui().warnings[0].text, QStringLiteral("IDS_SIZE_TOO_LARGE"));
    TypeInto(Edit("WIDTH"), QStringLiteral("0.01")); // 0.064 pixels
    Click(&d, "OKBUTTON");
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(ui().warnings.back().text, QStringLiteral("IDS_SIZE_TOO_SMALL"));
    TypeInto(Edit("WIDTH"), QStringLiteral("50"));
    Click(&d, "OKBUTTON");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.newWidth, 5000);
    EXPECT_EQ(d.newHeight, 5000);
}

// The owner's answer for the canvas of every frame: asked with the
// command's block, a size it declines is refused with the size message.
TEST_F(ImageSize, ASizeWhoseCanvasTheOwnerDeclinesIsRefused)
{
    WriteSettingInt(kPrevious, QStringLiteral("ResizeUnit"), 0);
    WriteSettingInt(kPrevious, QStringLiteral("ResizeAutoRatio"), 0);
    // The callback records every query and declines widths from 700 up. The refused OK leaves
    // newWidth at 640, and each query carries kResample because the resample box starts checked.
    CDlgImageSize& d = Open(640, 480);
    std::vector<std::array<int, 3>> asked;
    d.sizeFits = [&asked](int width, int height, int word) {
        asked.push_back({width, height, word});
        return width < 700;
    };
    TypeInto(Edit("WIDTH"), QStringLiteral("700"));
    Click(&d, "OKBUTTON");
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(ui().warnings.size(), 1u);
    EXPECT_EQ(ui().warnings[0].text, QStringLiteral("IDS_SIZE_TOO_LARGE"));
    EXPECT_EQ(d.newWidth, 640);
    TypeInto(Edit("WIDTH"), QStringLiteral("600"));
    Click(&d, "OKBUTTON");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.newWidth, 600);
    EXPECT_EQ(asked, (std::vector<std::array<int, 3>>{{700, 480, CDlgImageSize::kResample},
                                                      {600, 480, CDlgImageSize::kResample}}));
}

// A width far past any int keeps the ratio in the height's text, written
// whole, and OK refuses it.
TEST_F(ImageSize, AWidthPastEveryIntIsShownWholeAndRefused)
{
    // With the ratio kept, a width of 1e30 gives a height of 0.75 × 1e30, written as a 30-digit
    // number beginning "75". OK refuses it as too large.
    CDlgImageSize& d = Open(640, 480);
    TypeInto(Edit("WIDTH"), QStringLiteral("1e30"));
    EXPECT_TRUE(Text("HEIGHT").startsWith(QStringLiteral("75"))) << Text("HEIGHT").toStdString();
    EXPECT_EQ(Text("HEIGHT").size(), 30);
    Click(&d, "OKBUTTON");
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(ui().warnings.size(), 1u);
    EXPECT_EQ(ui().warnings[0].text, QStringLiteral("IDS_SIZE_TOO_LARGE"));
}
