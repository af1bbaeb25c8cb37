/*
 * Tests CMiniSlider, a one-row control with a label, two arrow buttons, a track and an optional
 * edit box, by sending it synthetic mouse and key events. The fixture builds sliders on a host
 * widget. Plain gives a text-labelled plain slider, and Colour gives one whose value Setup reads
 * from a packed colour word. Each test reads the onSelectSlider emissions through QSignalSpy,
 * whose first argument is the value and whose second is the id passed at construction. The tests
 * then check the pressed part, the repeat state and pixels grabbed from the painted widget.
 */
#include "controls/minislider.h"
#include "foundation/core/colormodels.h"
#include "support/mouse_events.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <climits>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Kind word for the plain sliders; TrackShowsTheRampOfItsChannel expects their track to paint
// white rather than a colour ramp.
constexpr uint32_t kPlain = CMiniSlider::FamilyPlain | 0x100;
// Hex kind of the RGB family: such sliders show the label "HEXA" with a label width of 60, and
// take a six-digit edit box in place of a working track.
constexpr uint32_t kHexa = CMiniSlider::FamilyRgb | CMiniSlider::ChannelHex;

// Keeps only the first signal argument, the value, in emission order, and drops the id.
std::vector<int> Values(const QSignalSpy& spy)
{
    std::vector<int> out;
    for (const QList<QVariant>& args : spy)
        out.push_back(args.at(0).toInt());
    return out;
}

// ORing in full alpha makes the grabbed pixel compare equal to opaque qRgb values, whatever alpha
// the grab carries.
QRgb PixelAt(QWidget* w, int x, int y)
{
    return w->grab().toImage().pixel(x, y) | 0xFF000000u;
}

// Selecting all first makes the typed keys replace the old text. An empty string sends one
// Backspace, because keyClicks of an empty string would send nothing. Each keystroke reaches the
// box separately, so intermediate numbers are emitted too.
void Type(QLineEdit* edit, const QString& keys)
{
    edit->selectAll();
    if (keys.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, keys);
}

} // namespace

// Sliders take m_host as parent and are freed with it; the looping tests delete theirs early so
// that each case starts fresh.
class MiniSlider : public ::testing::Test {
protected:
    // A plain slider 200 wide with the tool cabinet's label width: track
    // columns 80..154, presses land on 79..155, buttons 67..76 and 158..167.
    CMiniSlider* Plain(int width = 200, bool edit = false, int minimum = 0, int maximum = 100)
    {
        auto* s = new CMiniSlider(&m_host, 243, QRect(0, 0, width, 13), edit);
        s->Setup(kPlain, minimum, maximum, QStringLiteral("Tolerance"), 65);
        return s;
    }
    // For a colour family, source is the packed colour word from which Setup takes the channel's
    // starting value.
    CMiniSlider* Colour(uint32_t kind, int maximum, uint32_t source, bool edit = false)
    {
        auto* s = new CMiniSlider(&m_host, 230, QRect(0, 0, 200, 13), edit);
        s->Setup(kind, 0, maximum, source);
        return s;
    }

    QWidget m_host;
};

TEST_F(MiniSlider, TrackPressAndEveryDragMoveEmitTheValueAtThePointer)
{
    CMiniSlider* s = Plain();
    QSignalSpy spy(s, &CMiniSlider::onSelectSlider);
    // The hit rectangle is one column wider on each side than the painted track (80..154), so
    // presses at 79 and 155 still count.
    EXPECT_EQ(s->trackHitRect(), QRect(QPoint(79, 2), QPoint(155, 10)));

    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(117, 5));
    EXPECT_EQ(s->pressedPart(), CMiniSlider::PartTrack);
    // A move to the same column emits again: every drag move emits, even an unchanged value, hence
    // 50 appears twice.
    testmouse::Move(s, QPoint(117, 5));  // the same value again
    testmouse::Move(s, QPoint(80, 5));
    testmouse::Move(s, QPoint(20, 5));   // left of the track: the minimum
    testmouse::Move(s, QPoint(199, 12)); // right of it: the maximum
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(199, 12));
    // The values fit (x − 79) × 100 / 76 truncated: 117 gives 38 × 100 / 76 = 50, and 80 gives 1.
    // Columns outside the hit rectangle clamp to the range's ends.
    EXPECT_EQ(Values(spy), (std::vector<int>{50, 50, 1, 0, 100}));
    EXPECT_EQ(spy.at(0).at(1).toInt(), 243);

    // After the release a move with another button held moves nothing.
    testmouse::Move(s, QPoint(117, 5), Qt::RightButton);
    EXPECT_EQ(spy.count(), 5);
    EXPECT_EQ(s->value(), 100);
    EXPECT_EQ(s->pressedPart(), CMiniSlider::PartNone);
}

TEST_F(MiniSlider, ValueAtMapsColumnsOverTheRange)
{
    // With range −99..100 the span is 199. Column 117 gives −99 + 38 × 199 / 76 = −99 + 99 = 0,
    // and column 80 gives −99 + 2 = −97.
    CMiniSlider* s = Plain(200, false, -99, 100);
    const QRect hit = s->trackHitRect();
    const struct {
        int x, value;
    } cases[] = {{78, -99}, {79, -99}, {80, -97}, {117, 0}, {154, 97}, {155, 100}, {300, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(s->ValueAt(hit, c.x), c.value) << c.x;
}

TEST_F(MiniSlider, PressesOnTheLabelOrBesideTheTrackDoNothing)
{
    CMiniSlider* s = Plain();
    s->SetValue(30, false);
    QSignalSpy spy(s, &CMiniSlider::onSelectSlider);
    // Columns 0..64 lie on the 65-wide label, 156..157 lie between the track and the right button,
    // and 170..199 lie past that button; none of them presses a part.
    for (int x : {0, 10, 64, 156, 157, 170, 190, 199}) {
        QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(x, 6));
        EXPECT_EQ(s->pressedPart(), CMiniSlider::PartNone) << x;
    }
    // A right-button click on the track is ignored, so the value set silently at 30 stays.
    QTest::mouseClick(s, Qt::RightButton, {}, QPoint(117, 6));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(s->value(), 30);
}

TEST_F(MiniSlider, EqualEndsPutTheThumbLeftAndEveryPressGivesThatValue)
{
    // With equal ends the range is zero; the thumb sits at offset 0 and every column maps to that
    // one value.
    CMiniSlider* s = Plain(200, false, 7, 7);
    s->SetValue(7, false);
    EXPECT_EQ(s->thumbOffset(), 0);
    // The thumb's black tip sits over the track's first column.
    EXPECT_EQ(PixelAt(s, s->trackRect().left(), 7), qRgb(0, 0, 0));
    QSignalSpy spy(s, &CMiniSlider::onSelectSlider);
    for (int x : {79, 100, 155})
        QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(x, 6));
    EXPECT_EQ(Values(spy), (std::vector<int>{7, 7, 7}));
}

TEST_F(MiniSlider, NarrowSlidersNeitherDivideByZeroNorDrawOutside)
{
    for (int width : {1, 5, 40, 78, 79, 80}) {
        // The widths straddle the point where the track vanishes. The edit box is on so that it
        // also takes width, and RGB Setup swaps the family with the box kept.
        CMiniSlider* s = Plain(width, true);
        s->Setup(CMiniSlider::FamilyRgb | CMiniSlider::ChannelFirst, 0, 255, 0x00808080u);
        QSignalSpy spy(s, &CMiniSlider::onSelectSlider);
        // Every column from two left of the widget to two right of it is pressed and dragged one
        // step; only the emitted values' bounds are checked.
        for (int x = -2; x < width + 2; ++x) {
            testmouse::Press(s, QPoint(x, 6));
            testmouse::Move(s, QPoint(x + 1, 6));
            testmouse::Release(s, QPoint(x + 1, 6));
        }
        for (int v : Values(spy)) {
            EXPECT_GE(v, 0) << width;
            EXPECT_LE(v, 255) << width;
        }
        EXPECT_FALSE(s->grab().isNull());
        delete s;
    }
    // A one-pixel track: its one column is the minimum.
    CMiniSlider* s = Plain(20 + 2 * 13 + 33, false);
    s->Setup(CMiniSlider::FamilyGrey, 0, 255, 0u);
    EXPECT_EQ(s->trackHitRect().width(), 1);
    QSignalSpy spy(s, &CMiniSlider::onSelectSlider);
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->trackHitRect().left(), 6));
    EXPECT_EQ(Values(spy), std::vector<int>{0});
}

TEST_F(MiniSlider, HeldArrowStepsOneThreeTimesThenTenUntilTheEnd)
{
    CMiniSlider* s = Plain();
    s->SetValue(50, false);
    QSignalSpy spy(s, &CMiniSlider::onSelectSlider);
    // Column 160 lies on the right button (158..167). The press itself steps once, which gives the
    // first 51.
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(160, 6));
    EXPECT_EQ(s->pressedPart(), CMiniSlider::PartRightButton);
    EXPECT_TRUE(s->repeating());
    for (int i = 0; i < 9; ++i)
        s->repeatTick();
    // The press gives 51; ticks give 52 and 53, then steps of ten to 93, then 100 clamped. The
    // last two ticks emit nothing, because the value is already at the end.
    EXPECT_EQ(Values(spy), (std::vector<int>{51, 52, 53, 63, 73, 83, 93, 100}));
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(160, 6));
    EXPECT_FALSE(s->repeating());

    spy.clear();
    s->SetValue(5, false);
    // Column 70 is the left button (67..76). The press gives 4, ticks give 3 and 2, the next tick
    // clamps at 0, and the fourth tick emits nothing.
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(70, 6));
    for (int i = 0; i < 4; ++i)
        s->repeatTick();
    EXPECT_EQ(Values(spy), (std::vector<int>{4, 3, 2, 0}));
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(70, 6));
}

// A value set from outside the range, however far (a stored setting), steps
// back into the range at its nearer end and draws at the track's end.
TEST_F(MiniSlider, AnArrowStepFromAValueFarOutsideTheRangeComesToItsNearerEnd)
{
    const struct {
        int value;
        QPoint arrow;
        int stepped;
    } cases[] = {{INT_MAX, QPoint(160, 6), 100}, {INT_MIN, QPoint(70, 6), 0},
                 {INT_MAX, QPoint(70, 6), 100}, {1000, QPoint(160, 6), 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        CMiniSlider* s = Plain();
        s->SetValue(c.value, false);
        QSignalSpy spy(s, &CMiniSlider::onSelectSlider);
        QTest::mousePress(s, Qt::LeftButton, {}, c.arrow);
        QTest::mouseRelease(s, Qt::LeftButton, {}, c.arrow);
        EXPECT_EQ(Values(spy), (std::vector<int>{c.stepped}));
        EXPECT_EQ(s->value(), c.stepped);
    }
}

TEST_F(MiniSlider, ArrowRepeatRunsOnItsTimerWhileTheButtonIsHeld)
{
    CMiniSlider* s = Plain();
    s->SetValue(0, false);
    QSignalSpy spy(s, &CMiniSlider::onSelectSlider);
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(160, 6));
    // The real repeat timer drives these steps, and the deadline caps the wait at five seconds
    // should it never fire.
    const QDeadlineTimer deadline(5000);
    while (spy.count() < 4 && !deadline.hasExpired())
        QTest::qWait(20);
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(160, 6));
    const std::vector<int> v = Values(spy);
    ASSERT_GE(v.size(), 4u);
    EXPECT_EQ(std::vector<int>(v.begin(), v.begin() + 4), (std::vector<int>{1, 2, 3, 13}));
    const qsizetype after = spy.count();
    // No emissions arrive after the release, which shows the release stopped the timer.
    QTest::qWait(250);
    EXPECT_EQ(spy.count(), after);
}

TEST_F(MiniSlider, HexaBoxTakesTypedDigitsAndKeepsThem)
{
    CMiniSlider* s = Colour(kHexa, 0xFFFFFF, 0u, true);
    EXPECT_EQ(s->label(), QStringLiteral("HEXA"));
    EXPECT_EQ(s->labelWidth(), 60);
    QLineEdit* edit = s->editBox();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("000000"));
    EXPECT_EQ(edit->maxLength(), 6);
    EXPECT_EQ(edit->geometry(), QRect(QPoint(119, 0), QPoint(199, 12)));

    QSignalSpy spy(s, &CMiniSlider::onSelectSlider);
    Type(edit, QStringLiteral("FF0000"));
    EXPECT_EQ(Values(spy).back(), 0xFF0000);
    EXPECT_EQ(s->value(), 0xFF0000);
    EXPECT_EQ(edit->text(), QStringLiteral("FF0000"));

    // The slider area is blank and inert in this mode.
    spy.clear();
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(90, 6));
    EXPECT_EQ(spy.count(), 0);

    // A colour set elsewhere shows in the same RRGGBB order, silently.
    s->Setup(kHexa, 0, 0xFFFFFF, MakeColorWord(0x40, 0x80, 0xFF));
    EXPECT_EQ(edit->text(), QStringLiteral("4080FF"));
    EXPECT_EQ(s->value(), 0x4080FF);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(MiniSlider, TypedNumbersAreCutToTheMaximumAndIgnoredBelowTheMinimum)
{
    const struct {
        int minimum;
        const char* keys;
        std::vector<int> emitted;
        int value;
    } cases[] = {
        {0, "50", {5, 50}, 50},
        {0, "150", {1, 15, 100}, 100},
        {10, "5", {}, 30},
        {10, "50", {50}, 50},
        {0, "x", {0}, 0},
        {0, "", {0}, 0},
        {0, "30", {3, 30}, 30},
    };
    for (const auto& c : cases) {
        CMiniSlider* s = Plain(200, true, c.minimum, 100);
        s->SetValue(30, true);
        QSignalSpy spy(s, &CMiniSlider::onSelectSlider);
        Type(s->editBox(), QString::fromLatin1(c.keys));
        EXPECT_EQ(Values(spy), c.emitted) << c.keys;
        EXPECT_EQ(s->value(), c.value) << c.keys;
        // The box text is never rewritten to the clamped value; it keeps exactly the keys typed.
        EXPECT_EQ(s->editBox()->text(), QString::fromLatin1(c.keys)) << "the box keeps what was typed";
        delete s;
    }
}

TEST_F(MiniSlider, ValuesSetByTheProgramEmitNothing)
{
    CMiniSlider* s = Plain(200, true);
    QSignalSpy spy(s, &CMiniSlider::onSelectSlider);
    // SetValue with true writes the box; with false it changes only the value, as the next two
    // checks show.
    s->SetValue(42, true);
    EXPECT_EQ(s->editBox()->text(), QStringLiteral("42"));
    s->SetValue(7, false);
    EXPECT_EQ(s->editBox()->text(), QStringLiteral("42"));
    EXPECT_EQ(s->value(), 7);
    s->Setup(kPlain, 1, 60, QStringLiteral("Size"), 65);
    s->Setup(CMiniSlider::FamilyRgb | CMiniSlider::ChannelFirst, 0, 255, 0x000000FFu);
    EXPECT_EQ(s->editBox()->text(), QStringLiteral("255"));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(s->editBox()->geometry(), QRect(QPoint(171, 0), QPoint(199, 12)));
}

TEST_F(MiniSlider, SetupTakesLabelValueAndWidthFromTheFamily)
{
    const uint32_t rgb = MakeColorWord(0x33, 0x22, 0x11);
    const uint32_t cmyk = 0x04030201;
    // The low 16 bits hold the hue, read here as −1; the next two bytes hold saturation and value.
    const uint32_t hsv = 0x5040FFFF; // hue -1, saturation 0x40, value 0x50
    const struct {
        uint32_t kind;
        uint32_t source;
        const char* label;
        int value;
        int labelWidth;
    } cases[] = {
        {CMiniSlider::FamilyRgb | 0x01, rgb, "R", 0x33, 20},
        {CMiniSlider::FamilyRgb | 0x02, rgb, "G", 0x22, 20},
        {CMiniSlider::FamilyRgb | 0x04, rgb, "B", 0x11, 20},
        {kHexa, rgb, "HEXA", 0x332211, 60},
        {CMiniSlider::FamilyCmyk | 0x01, cmyk, "C", 1, 20},
        {CMiniSlider::FamilyCmyk | 0x02, cmyk, "M", 2, 20},
        {CMiniSlider::FamilyCmyk | 0x04, cmyk, "Y", 3, 20},
        {CMiniSlider::FamilyCmyk | 0x08, cmyk, "K", 4, 20},
        {CMiniSlider::FamilyHsv | 0x10, hsv, "H", -1, 20},
        {CMiniSlider::FamilyHsv | 0x20, hsv, "S", 0x40, 20},
        {CMiniSlider::FamilyHsv | 0x40, hsv, "V", 0x50, 20},
        {CMiniSlider::FamilyGrey, 0x00123477u, "T", 0x77, 20},
    };
    for (const auto& c : cases) {
        auto* s = new CMiniSlider(&m_host, 1);
        s->Setup(c.kind, 0, 255, c.source);
        EXPECT_EQ(s->label(), QString::fromLatin1(c.label)) << std::hex << c.kind;
        EXPECT_EQ(s->value(), c.value) << std::hex << c.kind;
        EXPECT_EQ(s->labelWidth(), c.labelWidth) << std::hex << c.kind;
        EXPECT_FALSE(s->isHidden());
        delete s;
    }
    CMiniSlider* s = Plain();
    EXPECT_EQ(s->label(), QStringLiteral("Tolerance"));
    EXPECT_EQ(s->labelWidth(), 65);
    // Family 0 hides the slider and resets the label width to 20, whatever width was passed.
    s->Setup(0, 0, 100, QStringLiteral("x"), 40);
    EXPECT_TRUE(s->isHidden());
    EXPECT_EQ(s->labelWidth(), 20);
    // The dialogs' sliders without a label: the track starts at the left.
    s->Setup(kPlain, 0, 255, QString(), 0);
    EXPECT_FALSE(s->isHidden());
    // With label width 0 the track starts just after the 13-pixel left button and a 2-pixel gap.
    EXPECT_EQ(s->trackRect().left(), 13 + 2);
    EXPECT_FALSE(s->grab().isNull());
}

TEST_F(MiniSlider, TrackShowsTheRampOfItsChannel)
{
    // Colour sliders 200 wide: track columns 35..154, ramp rows 2..9.
    const uint32_t hsvFull = 100u << 16 | 100u << 24;
    const struct {
        uint32_t kind;
        int maximum;
        uint32_t source;
        int column;
        uint32_t expected;
    } cases[] = {
        {CMiniSlider::FamilyRgb | 0x01, 255, MakeColorWord(0x80, 0x40, 0x20), 35, MakeColorWord(0, 0x40, 0x20)},
        {CMiniSlider::FamilyRgb | 0x01, 255, MakeColorWord(0x80, 0x40, 0x20), 95, MakeColorWord(127, 0x40, 0x20)},
        {CMiniSlider::FamilyRgb | 0x01, 255, MakeColorWord(0x80, 0x40, 0x20), 154, MakeColorWord(250, 0x40, 0x20)},
        {CMiniSlider::FamilyRgb | 0x04, 255, MakeColorWord(0x80, 0x40, 0x20), 95, MakeColorWord(0x80, 0x40, 127)},
        {CMiniSlider::FamilyGrey, 255, 0u, 95, MakeColorWord(127, 127, 127)},
        {CMiniSlider::FamilyCmyk | 0x01, 100, 0u, 95, CmykToRgb(50)},
        {CMiniSlider::FamilyHsv | 0x10, 359, hsvFull, 95, HsvToRgb(179 | hsvFull)},
        {CMiniSlider::FamilyHsv | 0x40, 100, hsvFull, 95, HsvToRgb(50u << 24 | 100u << 16)},
        {kPlain, 100, 0u, 95, MakeColorWord(255, 255, 255)},
    };
    for (const auto& c : cases) {
        auto* s = new CMiniSlider(&m_host, 1, QRect(0, 0, 200, 13));
        if ((c.kind & CMiniSlider::FamilyMask) == CMiniSlider::FamilyPlain)
            s->Setup(c.kind, 0, c.maximum, QStringLiteral("P"), 20);
        else
            s->Setup(c.kind, 0, c.maximum, c.source);
        // The value is set to 0, so the thumb sits at column 35 and the sampled ramp pixel on row
        // 3 is clear of it.
        s->SetValue(0, false);
        EXPECT_EQ(s->trackRect(), QRect(QPoint(35, 2), QPoint(154, 10)));
        // At column 35 the channel is 0 and at 95 it is 127; the other channels keep their values
        // from the source word.
        EXPECT_EQ(PixelAt(s, c.column, 3), RgbFromColorWord(c.expected)) << std::hex << c.kind << " " << std::dec
                                                                         << c.column;
        delete s;
    }
}

TEST_F(MiniSlider, ThumbFollowsTheValue)
{
    CMiniSlider* s = Colour(CMiniSlider::FamilyRgb | 0x01, 255, MakeColorWord(128, 0, 0));
    // d = 128 * (154 - 35) / 255 = 59: the tip at column 35 + 59, row 7.
    EXPECT_EQ(s->thumbOffset(), 59);
    EXPECT_EQ(PixelAt(s, 94, 7), qRgb(0, 0, 0));
    EXPECT_NE(PixelAt(s, 94, 3), qRgb(0, 0, 0));
    s->SetValue(0, false);
    EXPECT_EQ(PixelAt(s, 35, 7), qRgb(0, 0, 0));
    // Values below the minimum stay at the left end.
    s->SetValue(-40, false);
    // A value below the minimum clamps the offset to 0. Above the maximum there is no clamp: the
    // offset follows the value past the track's end.
    EXPECT_EQ(s->thumbOffset(), 0);
    // Above the maximum the thumb goes where the value puts it, here over the
    // slider area's right edge (column 169): 288 * 119 / 255 = 134.
    s->SetValue(288, false);
    EXPECT_EQ(s->thumbOffset(), 134);
    EXPECT_EQ(s->sliderArea().right(), 169);
    EXPECT_EQ(PixelAt(s, 169, 11), qRgb(0, 0, 0));
}
