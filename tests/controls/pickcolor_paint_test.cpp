// What the colour picker shows, grabbed from the widget and compared pixel
// for pixel with the pictures and formulas it paints from.

#include "picker_support.h"
#include "support/scripted_ui.h"

#include "controls/colorpicking.h"
#include "controls/pickcolor.h"
#include "foundation/core/colormodels.h"
#include "foundation/ui/bevel.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

const QRect kCabinetPicker(QPoint(0, 0), QPoint(139, 148));

class PickColorPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_picker = std::make_unique<CPickColor>(nullptr, 261, kCabinetPicker);
        // As the program does: one pair of pictures for every picker.
        m_picker->setSharedPictures(&m_pictures);
        m_picker->show();
    }
    void TearDown() override
    {
        m_picker.reset();
    }

    QImage Shot() { return m_picker->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    uint32_t WordAt(const QImage& shot, QPoint p) { return ColorWordFromRgb(shot.pixel(p)); }
    // Compares the display's rectangle r of the shot with the picture at its origin.
    void ExpectSame(const QImage& shot, const QImage& picture, const QRect& r)
    {
        int differing = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                if (shot.pixel(x, y) != picture.pixel(x - r.left(), y - r.top()))
                    ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << "of " << r.width() * r.height();
    }

    ScopedScriptedUi m_scripted;
    PickerPictures m_pictures;
    std::unique_ptr<CPickColor> m_picker;
};

TEST_F(PickColorPaint, RgbModelShowsTheFieldScaledToTheDisplay)
{
    const QRect d = m_picker->display();
    const QImage field = MakeFieldPicture().scaled(d.width(), d.height(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    ExpectSame(Shot(), field, d);
}

TEST_F(PickColorPaint, HsvModelShowsTheWheelAndTheValueBarOfTheCurrentHue)
{
    m_picker->SetColors(0x0000FF, 0);
    m_picker->SetColorModel(CPickColor::ModelHsv, true);
    const QImage shot = Shot();
    const QRect d = m_picker->display();
    const QImage wheel = MakeWheelPicture(SystemColor(SysColorButton, m_picker.get()).rgb())
                             .scaled(d.height(), d.height(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    ExpectSame(shot, wheel, QRect(d.topLeft(), QSize(d.height(), d.height())));

    const QRect bar = m_picker->valueBarRect();
    // The bar reaches past the display: over the frame's right edge too.
    ASSERT_GT(bar.right(), m_picker->width() - 1);
    for (int y : {1, 2, 42, 81}) {
        const uint32_t expected = HsvToRgb(MakeHsvWord(0, 100, BarRowValue(y, d.height())));
        EXPECT_EQ(WordAt(shot, QPoint(bar.left(), y)), expected) << y;
        EXPECT_EQ(WordAt(shot, QPoint(d.right(), y)), expected) << y;
        EXPECT_EQ(WordAt(shot, QPoint(m_picker->width() - 1, y)), expected) << y;
    }
    // Its last row is not drawn: the frame's edge shows there.
    EXPECT_NE(WordAt(shot, QPoint(m_picker->width() - 1, 82)), HsvToRgb(MakeHsvWord(0, 100, BarRowValue(82, d.height()))));
    EXPECT_EQ(WordAt(shot, QPoint(bar.left(), 1)), 0x0000FFu);
}

TEST_F(PickColorPaint, GreyModeShowsARamp)
{
    const std::vector<uint8_t> greys = GreyPalette();
    m_picker->SetPalette(256, greys.data(), true, false);
    const QImage shot = Shot();
    const QRect d = m_picker->display();
    for (int x = d.left(); x <= d.right(); ++x) {
        const int level = (x - 46) * 255 / d.width();
        ASSERT_EQ(WordAt(shot, QPoint(x, 40)), uint32_t(level * 0x010101)) << x;
    }
}

TEST_F(PickColorPaint, SwatchesShowTheirColoursWithTheEditedOneOnTop)
{
    m_picker->SetColors(0x0000FF, 0x00FF00);
    QImage shot = Shot();
    const QRect fore = m_picker->foreSwatch();
    const QRect back = m_picker->backSwatch();
    EXPECT_EQ(WordAt(shot, fore.topLeft() + QPoint(3, 3)), 0x0000FFu);
    EXPECT_EQ(WordAt(shot, back.bottomRight() - QPoint(3, 3)), 0x00FF00u);
    const QPoint overlap(20, 40);
    ASSERT_TRUE(fore.contains(overlap) && back.contains(overlap));
    EXPECT_EQ(WordAt(shot, overlap), 0x0000FFu);
    // The swap picture's upward arrow head, one column in.
    EXPECT_EQ(WordAt(shot, QPoint(8, fore.bottom() + 2)), 0x000000u);

    QTest::mouseClick(m_picker.get(), Qt::LeftButton, {}, back.bottomRight() - QPoint(2, 2));
    shot = Shot();
    EXPECT_EQ(WordAt(shot, overlap), 0x00FF00u);
}

// Both frames are drawn before either inside, so where the swatches overlap
// the inside of the side not being edited covers the edited frame's right and
// bottom edges; only the two corners where the frames cross keep a bevel.
TEST_F(PickColorPaint, OverlapShowsBothInsidesOverTheFrames)
{
    m_picker->SetColors(0x0000FF, 0x00FF00);
    const QRect fore = m_picker->foreSwatch();
    const QRect back = m_picker->backSwatch();
    const QRect foreInside = fore.adjusted(1, 1, -1, -1);
    const QRect backInside = back.adjusted(1, 1, -1, -1);
    const QRect overlap = fore.intersected(back);
    ASSERT_EQ(overlap, QRect(QPoint(16, 38), QPoint(24, 46)));
    const struct {
        bool foreEdited;
        QPoint press;
        int uncovered;
    } cases[] = {
        // The edited swatch's inside is drawn last and wins where both insides lie.
        {true, fore.topLeft() + QPoint(2, 2), 15},
        {false, back.bottomRight() - QPoint(2, 2), 15},
    };
    for (const auto& c : cases) {
        QTest::mouseClick(m_picker.get(), Qt::LeftButton, {}, c.press);
        const QImage shot = Shot();
        const QRect& editedInside = c.foreEdited ? foreInside : backInside;
        const QRect& otherInside = c.foreEdited ? backInside : foreInside;
        const uint32_t edited = c.foreEdited ? 0x0000FFu : 0x00FF00u;
        const uint32_t other = c.foreEdited ? 0x00FF00u : 0x0000FFu;
        int otherShown = 0;
        for (int y = overlap.top(); y <= overlap.bottom(); ++y) {
            for (int x = overlap.left(); x <= overlap.right(); ++x) {
                const QPoint p(x, y);
                if (editedInside.contains(p)) {
                    EXPECT_EQ(WordAt(shot, p), edited) << x << "," << y;
                } else if (otherInside.contains(p)) {
                    EXPECT_EQ(WordAt(shot, p), other) << x << "," << y;
                    ++otherShown;
                }
            }
        }
        // The edited frame's edges inside the other swatch's inside.
        EXPECT_EQ(otherShown, c.uncovered) << c.foreEdited;
        const QPoint corner = c.foreEdited ? QPoint(24, 42) : QPoint(16, 42);
        EXPECT_EQ(WordAt(shot, corner), other) << c.foreEdited;
    }
}

TEST_F(PickColorPaint, SingleColourModeShowsOneSquare)
{
    m_picker->setSingleColor(CPickColor::kSingleColor);
    m_picker->SetColors(0x0000FF, 0x00FF00);
    const QImage shot = Shot();
    // Column 84 high: a 41-pixel square from row 21.
    EXPECT_EQ(WordAt(shot, QPoint(1, 22)), 0x0000FFu);
    EXPECT_EQ(WordAt(shot, QPoint(39, 60)), 0x0000FFu);
    EXPECT_NE(WordAt(shot, QPoint(39, 63)), 0x00FF00u);
}

} // namespace
