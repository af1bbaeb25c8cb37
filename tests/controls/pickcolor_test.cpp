// The colour picker driven through its real sliders, swatches, display and
// palette grid.

#include "picker_support.h"
#include "support/mouse_events.h"
#include "support/scripted_ui.h"

#include "controls/colorpicking.h"
#include "controls/iconlist.h"
#include "controls/minislider.h"
#include "controls/pickcolor.h"
#include "foundation/core/colormodels.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The colour cabinet's picker: 140 by 149, a display of 93 by 82 at (46, 1).
const QRect kCabinetPicker(QPoint(0, 0), QPoint(139, 148));

// Each test gets a new cabinet picker and a spy on its ChangeColor signal; the tests drive it
// through mouse clicks, typed slider text and direct calls, then read its sides, sliders and
// signals.
class PickColor : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_picker = std::make_unique<CPickColor>(nullptr, 261, kCabinetPicker);
        // As the program does: one pair of pictures for every picker.
        m_picker->setSharedPictures(&m_pictures);
        m_picker->show();
        // The spy is made after the picker is set up and shown, so anything emitted during setup
        // is not counted; the tests that expect an empty spy rely on this.
        m_spy = std::make_unique<QSignalSpy>(m_picker.get(), &CPickColor::ChangeColor);
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of creation: the spy goes before the object it
        // watches.
        m_spy.reset();
        m_picker.reset();
    }

    CPickColor& picker() { return *m_picker; }
    CMiniSlider* slider(int i) { return m_picker->slider(i); }
    // The last ChangeColor's (foreground, background).
    std::pair<uint32_t, uint32_t> lastChange() const
    {
        // QList::last needs a non-empty list, so tests call this only after a change has been
        // emitted.
        const QList<QVariant> args = m_spy->last();
        // With a palette loaded these are palette indices, not colour words (9 and 15 below).
        return {args[0].toUInt(), args[1].toUInt()};
    }

    ScopedScriptedUi m_scripted;
    // Declared before m_picker, so it is destroyed after the picker that holds a pointer to it.
    PickerPictures m_pictures;
    std::unique_ptr<CPickColor> m_picker;
    std::unique_ptr<QSignalSpy> m_spy;
};

TEST_F(PickColor, LaysOutSwatchesSlidersAndDisplay)
{
    EXPECT_EQ(picker().foreSwatch(), QRect(QPoint(0, 21), QPoint(24, 46)));
    EXPECT_EQ(picker().backSwatch(), QRect(QPoint(16, 38), QPoint(40, 63)));
    EXPECT_EQ(picker().swapButton(), QRect(QPoint(6, 49), QPoint(14, 57)));
    EXPECT_EQ(picker().display(), QRect(QPoint(46, 1), QPoint(138, 82)));
    for (int i = 0; i < CPickColor::kSliderCount; ++i) {
        EXPECT_EQ(slider(i)->geometry().topLeft(), QPoint(0, 88 + 15 * i)) << i;
        EXPECT_EQ(slider(i)->width(), 140) << i;
        EXPECT_EQ(slider(i)->id(), 230 + i) << i;
    }
    // The palette grid covers the display with one extra pixel on each side (x 45 to 139, y 0 to
    // 83 against 46 to 138, 1 to 82), and stays hidden until a palette is set.
    EXPECT_EQ(picker().paletteList()->geometry(), QRect(45, 0, 95, 84));
    EXPECT_FALSE(picker().paletteList()->isVisible());
}

// Sets a colour through each model's sliders by typing into their boxes; the
// colour word that comes out, set again from outside, shows slider values
// that give the same word.
struct ModelCase {
    int model;
    // An empty string leaves that slider untouched.
    std::vector<QString> typed;
    uint32_t word;
    // Expected slider values after the word is set again; one entry per visible slider, so HSV has
    // three.
    std::vector<int> readBack;
};

TEST_F(PickColor, SlidersOfEachModelGiveAColourWordThatReadsBackTheSame)
{
    // The words keep red in the low byte: typed 18, 52, 86 (0x12, 0x34, 0x56) give 0x563412, while
    // the fourth RGB box reads and shows red first. In CMYK, yellow 100 with black 20 already
    // gives blue 0, so reading the word back gives yellow 80: the round trip keeps the word, not
    // the typed values.
    const ModelCase cases[] = {
        {CPickColor::ModelRgb, {"18", "52", "86"}, 0x563412, {0x12, 0x34, 0x56, 0x123456}},
        {CPickColor::ModelRgb, {"", "", "", "A0B0C0"}, 0xC0B0A0, {0xA0, 0xB0, 0xC0, 0xA0B0C0}},
        {CPickColor::ModelCmyk, {"0", "60", "100", "20"}, 0x0033CC, {0, 60, 80, 20}},
        {CPickColor::ModelHsv, {"200", "60", "80"}, 0xCCA351, {200, 60, 80}},
    };
    for (const ModelCase& c : cases) {
        // Each case sets its model and colours again, so no case depends on the one before.
        picker().SetColorModel(c.model, true);
        picker().SetColors(0xFFFFFF, 0x000000);
        for (size_t i = 0; i < c.typed.size(); ++i) {
            if (!c.typed[i].isEmpty())
                TypeInto(slider(int(i)), c.typed[i]);
        }
        EXPECT_EQ(picker().foreground().value, c.word) << c.model;
        EXPECT_EQ(lastChange(), std::make_pair(c.word, 0u)) << c.model;

        // Black first, so the word is then set onto a colour different from the one just typed.
        picker().SetColors(0x000000, 0x000000);
        picker().SetColors(c.word, 0x000000);
        for (size_t i = 0; i < c.readBack.size(); ++i)
            EXPECT_EQ(slider(int(i))->value(), c.readBack[i]) << c.model << " slider " << i;
        EXPECT_EQ(picker().currentColor(), c.word) << c.model;
    }
}

// The kind numbers are compared as they stand. The fourth RGB slider shows 0x0033CC with red first
// (0xCC3300); in HSV the hue is 60 × 51 / 204 = 15, and the fourth slider is hidden.
TEST_F(PickColor, ModelsShowTheirOwnSliders)
{
    picker().SetColors(0x0033CC, 0);
    EXPECT_EQ(slider(3)->kind(), 0x1000080u);
    EXPECT_EQ(slider(3)->value(), 0xCC3300);
    picker().SetColorModel(CPickColor::ModelCmyk, true);
    EXPECT_EQ(slider(0)->kind(), 0x2000001u);
    EXPECT_EQ(slider(3)->value(), 20);
    picker().SetColorModel(CPickColor::ModelHsv, true);
    EXPECT_EQ(slider(0)->maximum(), 359);
    EXPECT_EQ(slider(0)->value(), 15);
    EXPECT_FALSE(slider(3)->isVisible());
    // A model the settings cannot mean falls back to RGB.
    picker().SetColorModel(7, true);
    EXPECT_EQ(picker().colorModel(), CPickColor::ModelRgb);
    EXPECT_TRUE(slider(3)->isVisible());
    // Neither model changes nor colours set from outside emit ChangeColor.
    EXPECT_TRUE(m_spy->isEmpty());
}

TEST_F(PickColor, FieldPickGivesHueAndLightnessAtTheRelease)
{
    // The current colour follows the press at once, but the signal waits for the release.
    testmouse::Press(&picker(), QPoint(56, 21));
    EXPECT_EQ(picker().pressedPart(), CPickColor::PartField);
    EXPECT_EQ(picker().currentColor(), 0x84D1FFu);
    EXPECT_TRUE(m_spy->isEmpty());
    // Offset (40, 41) inside the display, whose origin is (46, 1).
    testmouse::Move(&picker(), QPoint(46 + 40, 1 + 41));
    EXPECT_TRUE(m_spy->isEmpty());
    testmouse::Release(&picker(), QPoint(46 + 40, 1 + 41));
    // Hue 40 * 360 / 93 = 154, lightness 100 - 41 * 100 / 82 = 50.
    EXPECT_EQ(lastChange(), std::make_pair(HlsToRgb(MakeHlsWord(154, 50, 100)), 0u));
    EXPECT_EQ(m_spy->count(), 1);
    EXPECT_EQ(picker().pressedPart(), CPickColor::PartNone);
}

TEST_F(PickColor, WheelPickGivesHueAndSaturationAndKeepsTheValue)
{
    // The wheel is a square as tall as the display at its left, centred near (87, 42): the first
    // click is 30 pixels right of the centre (hue 0), the second 31 pixels above it (hue 90).
    picker().SetColorModel(CPickColor::ModelHsv, true);
    picker().SetColors(0x0000FF, 0);
    QTest::mouseClick(&picker(), Qt::LeftButton, {}, QPoint(117, 42));
    EXPECT_EQ(lastChange().first, 0x3F3FFFu);  // hue 0, saturation 75, value 100
    QTest::mouseClick(&picker(), Qt::LeftButton, {}, QPoint(87, 11));
    EXPECT_EQ(lastChange().first, 0x3AFF9Eu);  // straight up: hue 90, saturation 77
    EXPECT_EQ(m_spy->count(), 2);
}

TEST_F(PickColor, WheelPressOutsideTheCircleMissesAndADragStopsAtTheRim)
{
    picker().SetColorModel(CPickColor::ModelHsv, true);
    picker().SetColors(0x3F3FFF, 0);
    // Inside the display's corner but outside the circle: no pick, the colour stays.
    QTest::mouseClick(&picker(), Qt::LeftButton, {}, QPoint(47, 2));
    EXPECT_TRUE(m_spy->isEmpty());
    EXPECT_EQ(picker().foreground().value, 0x3F3FFFu);

    testmouse::Press(&picker(), QPoint(117, 42));
    EXPECT_EQ(picker().pressedPart(), CPickColor::PartWheel);
    // Dragged far out along the same row: the hue stays 0 and saturation stops at 100.
    testmouse::Move(&picker(), QPoint(200, 42));
    EXPECT_EQ(picker().currentColor(), 0x0000FFu);  // saturation held at 100
    EXPECT_TRUE(m_spy->isEmpty());
    testmouse::Release(&picker(), QPoint(200, 42));
    EXPECT_EQ(lastChange().first, 0x0000FFu);
}

TEST_F(PickColor, ValueBarSetsTheValueOfTheCurrentHue)
{
    picker().SetColorModel(CPickColor::ModelHsv, true);
    picker().SetColors(0x0000FF, 0);
    // The bar runs from x 133 to 153, past the picker's last column at 139.
    EXPECT_EQ(picker().valueBarRect(), QRect(QPoint(133, 1), QPoint(153, 82)));
    QTest::mouseClick(&picker(), Qt::LeftButton, {}, QPoint(135, 42));
    // Value 50 gives blue 0x7F (127 of 255) in the high byte.
    EXPECT_EQ(lastChange().first, 0x00007Fu);  // value 50

    // The bar's rectangle, not the display, takes the press: also on the frame's right edge.
    ASSERT_FALSE(picker().display().contains(QPoint(139, 22)));
    QTest::mouseClick(&picker(), Qt::LeftButton, {}, QPoint(139, 22));
    EXPECT_EQ(picker().pressedPart(), CPickColor::PartNone);
    EXPECT_EQ(lastChange().first, HsvToRgb(MakeHsvWord(0, 100, 74)));
}

TEST_F(PickColor, GreyRampPicksALevel)
{
    // A 256-entry palette with the grey flag set shows a ramp instead of the grid and keeps only
    // the first slider.
    const std::vector<uint8_t> greys = GreyPalette();
    picker().SetPalette(256, greys.data(), true, false);
    EXPECT_FALSE(picker().paletteList()->isVisible());
    EXPECT_EQ(slider(0)->kind(), 0x8000000u);
    EXPECT_FALSE(slider(1)->isVisible());
    // Offset 31 into the 93-wide display gives 31 × 255 / 93 = 85, that is 0x55 in each channel.
    QTest::mouseClick(&picker(), Qt::LeftButton, {}, QPoint(77, 42));
    EXPECT_EQ(lastChange().first, 0x555555u);
    TypeInto(slider(0), "200");
    EXPECT_EQ(lastChange().first, 0xC8C8C8u);

    // Colours from outside become grey levels: the low byte.
    picker().SetColors(0x123456, 0xFFFFFF);
    EXPECT_EQ(picker().foreground().value, 0x56u);
    EXPECT_EQ(picker().foreground().shown, 0x565656u);
    EXPECT_EQ(picker().foreground().asked, 0x123456u);
    EXPECT_EQ(slider(0)->value(), 0x56);
}

TEST_F(PickColor, SwatchesChooseTheEditedSideAndTheSwapExchangesThem)
{
    picker().SetColors(0x0000FF, 0x00FF00);
    // (36, 60) lies in the background swatch only; choosing a side loads its values into the
    // sliders (green 0xFF) but emits nothing.
    QTest::mouseClick(&picker(), Qt::LeftButton, {}, QPoint(36, 60));
    EXPECT_EQ(picker().editedSide(), CPickColor::Background);
    EXPECT_EQ(slider(1)->value(), 0xFF);
    EXPECT_TRUE(m_spy->isEmpty());
    // Blue is the high byte, so 128 makes the background 0x80FF00.
    TypeInto(slider(2), "128");
    EXPECT_EQ(lastChange(), std::make_pair(0x0000FFu, 0x80FF00u));

    // Where the swatches overlap the foreground wins.
    QTest::mouseClick(&picker(), Qt::LeftButton, {}, QPoint(20, 40));
    EXPECT_EQ(picker().editedSide(), CPickColor::Foreground);

    // (10, 52) is on the swap button: both sides are exchanged and emitted, and the sliders show
    // the new foreground.
    QTest::mouseClick(&picker(), Qt::LeftButton, {}, QPoint(10, 52));
    EXPECT_EQ(lastChange(), std::make_pair(0x80FF00u, 0x0000FFu));
    EXPECT_EQ(picker().foreground().shown, 0x80FF00u);
    EXPECT_EQ(picker().background().asked, 0x0000FFu);
    EXPECT_EQ(slider(2)->value(), 0x80);
}

TEST_F(PickColor, SingleColourModeIgnoresSwatchesAndSwap)
{
    // The swatch click, the swap click and SwapColors all leave the foreground edited and emit
    // nothing.
    picker().setSingleColor(CPickColor::kSingleColor);
    picker().SetColors(0x0000FF, 0x00FF00);
    QTest::mouseClick(&picker(), Qt::LeftButton, {}, QPoint(36, 60));
    QTest::mouseClick(&picker(), Qt::LeftButton, {}, QPoint(10, 52));
    picker().SwapColors();
    EXPECT_EQ(picker().editedSide(), CPickColor::Foreground);
    EXPECT_EQ(picker().foreground().value, 0x0000FFu);
    EXPECT_TRUE(m_spy->isEmpty());
}

TEST_F(PickColor, WithAPaletteSlidersSnapToTheNearestEntryAndKeepTheirValue)
{
    const std::vector<uint8_t> pal = SixteenColours();
    // The return is 1 when the palette changed the picker; black and white map to entries 0 and
    // 15.
    EXPECT_EQ(picker().SetPalette(16, pal.data(), false, true), 1);
    EXPECT_TRUE(picker().paletteList()->isVisible());
    EXPECT_EQ(picker().paletteList()->count(), 16);
    picker().SetColors(0x000000, 0xFFFFFF);
    EXPECT_EQ(picker().foreground().value, 0u);
    EXPECT_EQ(picker().background().value, 15u);

    TypeInto(slider(0), "200");
    EXPECT_EQ(lastChange(), std::make_pair(9u, 15u));  // red 255 is nearer than maroon 128
    EXPECT_EQ(picker().foreground().shown, 0x0000FFu);
    // The slider keeps the typed 200 and currentColor keeps 0x0000C8, while the side holds index 9
    // and shows its colour.
    EXPECT_EQ(slider(0)->value(), 200);
    EXPECT_EQ(picker().currentColor(), 0x0000C8u);
}

TEST_F(PickColor, SamePaletteTwiceChangesNothing)
{
    const std::vector<uint8_t> pal = SixteenColours();
    EXPECT_EQ(picker().SetPalette(16, pal.data(), false, true), 1);
    const int emitted = m_spy->count();
    // Identical entries return 0 and emit nothing; changing one byte of entry 4 counts as a new
    // palette.
    EXPECT_EQ(picker().SetPalette(16, pal.data(), false, true), 0);
    EXPECT_EQ(m_spy->count(), emitted);
    std::vector<uint8_t> other = pal;
    other[4 * 3] = 7;
    EXPECT_EQ(picker().SetPalette(16, other.data(), false, true), 1);
    // An empty palette always returns 1, even twice in a row.
    EXPECT_EQ(picker().SetPalette(0, nullptr, false, true), 1);
    // No entries are never the same entries: the sides are loaded again.
    EXPECT_EQ(picker().SetPalette(0, nullptr, false, true), 1);
}

// A plane without a palette handed on again (after an undo, or when another
// true-colour window becomes active) loads the edited side afresh: the
// model's values come again from its colour.
TEST_F(PickColor, NoPaletteGivenAgainLoadsTheEditedSideAfresh)
{
    picker().SetColorModel(CPickColor::ModelCmyk, true);
    picker().SetColors(0xFFFFFF, 0x000000);
    const char* typed[4] = {"0", "60", "100", "20"};
    for (int i = 0; i < 4; ++i)
        TypeInto(slider(i), QString::fromLatin1(typed[i]));
    ASSERT_EQ(slider(2)->value(), 100);
    const int emitted = m_spy->count();
    // Loading again takes the sliders from the colour word: yellow 100 becomes 80 as in the CMYK
    // case above, and one change is emitted.
    EXPECT_EQ(picker().SetPalette(0, nullptr, false, true), 1);
    EXPECT_EQ(slider(2)->value(), 80);
    EXPECT_EQ(picker().currentColor(), 0x0033CCu);
    EXPECT_EQ(m_spy->count(), emitted + 1);
    EXPECT_EQ(lastChange(), std::make_pair(0x0033CCu, 0u));
}

TEST_F(PickColor, PaletteSnapsTheAskedColoursAndGivesThemBackWithout)
{
    // The asked colours survive the palette: 0x0000C8 maps to entry 9 and 0x202020 to entry 0, and
    // removing the palette gives back the asked colours unchanged.
    picker().SetColors(0x0000C8, 0x202020);
    const std::vector<uint8_t> pal = SixteenColours();
    picker().SetPalette(16, pal.data(), false, true);
    EXPECT_EQ(lastChange(), std::make_pair(9u, 0u));
    EXPECT_EQ(picker().foreground().asked, 0x0000C8u);
    EXPECT_EQ(picker().foreground().shown, 0x0000FFu);
    picker().SetPalette(0, nullptr, false, true);
    EXPECT_EQ(lastChange(), std::make_pair(0x0000C8u, 0x202020u));
    EXPECT_FALSE(picker().paletteList()->isVisible());
}

TEST_F(PickColor, PaletteSwatchInTheHsvModelMovesTheHsvSliders)
{
    picker().SetColorModel(CPickColor::ModelHsv, true);
    const std::vector<uint8_t> pal = SixteenColours();
    picker().SetPalette(16, pal.data(), false, true);
    CIconList* list = picker().paletteList();
    // Entry 12 shows 0xFF0000, blue in the high byte, which the HSV sliders read as hue 240,
    // saturation 100, value 100.
    QTest::mouseClick(list, Qt::LeftButton, {}, list->cellRect(12).center());
    EXPECT_EQ(lastChange().first, 12u);
    EXPECT_EQ(picker().foreground().shown, 0xFF0000u);
    EXPECT_EQ(slider(0)->value(), 240);
    EXPECT_EQ(slider(1)->value(), 100);
    EXPECT_EQ(slider(2)->value(), 100);
}

TEST_F(PickColor, PaletteSwatchesHaveTooltipsExceptTheFirst)
{
    const std::vector<uint8_t> pal = SixteenColours();
    picker().SetPalette(16, pal.data(), false, true);
    CIconList* list = picker().paletteList();
    EXPECT_TRUE(list->tooltipAt(list->cellRect(0).center()).isEmpty());
    // The tooltip lists red first, while the item's value keeps red in the low byte.
    EXPECT_EQ(list->tooltipAt(list->cellRect(9).center()), QStringLiteral("255,0,0"));
    EXPECT_EQ(list->item(9)->value, 0x0000FF);
}

TEST_F(PickColor, SetCurrentColorTakesAnIndexWithAPaletteAndEmitsNothing)
{
    const std::vector<uint8_t> pal = SixteenColours();
    picker().SetPalette(16, pal.data(), false, false);
    // SetPalette may have emitted; clearing isolates SetCurrentColor.
    m_spy->clear();
    picker().SetCurrentColor(12);
    EXPECT_EQ(picker().foreground().value, 12u);
    EXPECT_EQ(picker().foreground().shown, 0xFF0000u);
    // Index 20 is past the 16 entries and falls to 0.
    picker().SetCurrentColor(20);
    EXPECT_EQ(picker().foreground().value, 0u);
    EXPECT_TRUE(m_spy->isEmpty());
}

TEST_F(PickColor, ATinyPickerPicksNothingFromItsWheel)
{
    picker().SetColorModel(CPickColor::ModelHsv, true);
    picker().setCompact(true);
    // Six pixels high leaves the wheel with almost no room, so the click at (47, 1) picks nothing
    // and the colour stays.
    picker().resize(140, 6);
    picker().SetColors(0x123456, 0);
    QTest::mouseClick(&picker(), Qt::LeftButton, {}, QPoint(47, 1));
    EXPECT_TRUE(m_spy->isEmpty());
    EXPECT_EQ(picker().foreground().value, 0x123456u);
}

} // namespace
