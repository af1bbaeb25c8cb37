/*
 * Tests the bevel drawing helpers by painting them into a white 32×32 image through a widget whose
 * palette gives each role its own colour, then checking which pixels changed and what colour each
 * took. SetUp builds the palette and clears the image before every test; Paint runs one drawing
 * call on a fresh painter, and Touched compares the changed pixels against Ring, which lists the
 * outline of an inclusive rectangle. SystemColor is checked by index, including unknown indices
 * and the disabled palette group.
 */
#include "foundation/ui/bevel.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>
#include <set>

namespace {

// Colours distinct from each other and from white, so a pixel's colour shows which palette role
// painted it.
const QColor kButton(10, 20, 30), kLight(240, 240, 200), kDark(40, 0, 0), kWindow(1, 2, 3), kWindowText(4, 5, 6);

class Bevel : public ::testing::Test {
protected:
    // Runs before each test. Every role the tests read gets a colour no other role shares, so a
    // wrong role in SystemColor or a bevel cannot match by accident.
    void SetUp() override
    {
        QPalette palette;
        palette.setColor(QPalette::Button, kButton);
        palette.setColor(QPalette::Light, kLight);
        palette.setColor(QPalette::Dark, kDark);
        palette.setColor(QPalette::Window, kWindow);
        palette.setColor(QPalette::WindowText, kWindowText);
        palette.setColor(QPalette::Base, QColor(7, 7, 7));
        palette.setColor(QPalette::Text, QColor(8, 8, 8));
        palette.setColor(QPalette::Highlight, QColor(13, 13, 13));
        palette.setColor(QPalette::HighlightedText, QColor(14, 14, 14));
        palette.setColor(QPalette::ButtonText, QColor(18, 18, 18));
        widget.setPalette(palette);
        image = QImage(32, 32, QImage::Format_RGB32);
        image.fill(Qt::white);
    }

    // Paints with a fresh painter and returns the image.
    template <typename Draw>
    void Paint(Draw draw)
    {
        // The painter is destroyed when Paint returns, which ends painting before At or Touched
        // read the image.
        QPainter painter(&image);
        draw(painter);
    }

    QColor At(int x, int y) const { return image.pixelColor(x, y); }

    // The set of pixels that are no longer white.
    std::set<std::pair<int, int>> Touched() const
    {
        // Checks every pixel row by row. A helper that painted pure white would leave no trace
        // here.
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    out.insert({x, y});
        return out;
    }

    QWidget widget;
    QImage image;
};

// The border pixels of the inclusive rectangle (l,t)–(r,b). Corners are inserted twice, but the
// set keeps one, so Ring(2,2,8,8) has 7+7+5+5 = 24 pixels.
std::set<std::pair<int, int>> Ring(int l, int t, int r, int b)
{
    std::set<std::pair<int, int>> out;
    for (int x = l; x <= r; ++x) {
        out.insert({x, t});
        out.insert({x, b});
    }
    for (int y = t; y <= b; ++y) {
        out.insert({l, y});
        out.insert({r, y});
    }
    return out;
}

} // namespace

// Each index is paired with the palette colour SystemColor must return; 0, 2 and 99 all expect the
// window text colour.
TEST_F(Bevel, SystemColorByIndex)
{
    struct Case {
        int index;
        QColor color;
    } cases[] = {
        {1, kWindow}, {3, kButton}, {5, QColor(7, 7, 7)}, {8, QColor(8, 8, 8)}, {13, QColor(13, 13, 13)},
        {14, QColor(14, 14, 14)}, {16, kDark}, {18, QColor(18, 18, 18)}, {20, kLight}, {2, kWindowText},
        {0, kWindowText}, {99, kWindowText},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemColor(c.index, &widget), c.color) << c.index;

    // Once the widget is disabled, the Disabled group is read, and only its Button colour was
    // changed.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor(99, 99, 99));
    widget.setPalette(palette);
    widget.setEnabled(false);
    EXPECT_EQ(SystemColor(SysColorButton, &widget), QColor(99, 99, 99));
}

// With no raised or sunken flag, all four sides take the button colour; BevelDarkFrame takes dark
// for all four.
TEST_F(Bevel, FlatAndDarkFramesUseOneColour)
{
    struct Case {
        int flags;
        QColor color;
    } cases[] = {{0, kButton}, {BevelDarkFrame, kDark}};
    for (const Case& c : cases) {
        // The cases share one image, so each starts from white again.
        image.fill(Qt::white);
        Paint([&](QPainter& p) { DrawBevel(&widget, p, CGeoRect(2, 2, 8, 8), c.flags); });
        // On the rectangle's right and bottom: one pixel outside the half-open rectangle.
        EXPECT_EQ(Touched(), Ring(2, 2, 8, 8)) << c.flags;
        for (const auto& [x, y] : Ring(2, 2, 8, 8))
            EXPECT_EQ(At(x, y), c.color) << c.flags << " at " << x << "," << y;
    }
}

// Raised puts light on the top and left and dark on the bottom and right; sunken swaps them. With
// both flags set, the raised colours are expected.
TEST_F(Bevel, RaisedAndSunken)
{
    struct Case {
        int flags;
        QColor topLeft, bottomRight;
    } cases[] = {{BevelRaised, kLight, kDark}, {BevelSunken, kDark, kLight}, {BevelRaised | BevelSunken, kLight, kDark}};
    for (const Case& c : cases) {
        image.fill(Qt::white);
        Paint([&](QPainter& p) { DrawBevel(&widget, p, CGeoRect(2, 2, 8, 8), c.flags); });
        EXPECT_EQ(At(2, 5), c.topLeft) << c.flags;
        EXPECT_EQ(At(5, 2), c.topLeft) << c.flags;
        EXPECT_EQ(At(2, 2), c.topLeft) << c.flags;
        EXPECT_EQ(At(8, 5), c.bottomRight) << c.flags;
        EXPECT_EQ(At(5, 8), c.bottomRight) << c.flags;
        // The bottom-right lines are drawn last and own the two far corners.
        EXPECT_EQ(At(8, 2), c.bottomRight) << c.flags;
        EXPECT_EQ(At(2, 8), c.bottomRight) << c.flags;
    }
}

// The inset ring stays inside the half-open rectangle (2..7 rather than 2..8); sunken gives dark
// on the left column and light on the right.
TEST_F(Bevel, InsetLiesInside)
{
    Paint([&](QPainter& p) { DrawBevelInset(&widget, p, CGeoRect(2, 2, 8, 8), BevelSunken); });
    EXPECT_EQ(Touched(), Ring(2, 2, 7, 7));
    EXPECT_EQ(At(2, 4), kDark);
    EXPECT_EQ(At(7, 4), kLight);
}

TEST_F(Bevel, BevelRectTakesItsColours)
{
    // No widget here: the two colours are passed in, red for the top-left and blue for the
    // bottom-right, and the ring ends on right and bottom themselves.
    Paint([&](QPainter& p) { DrawBevelRect(p, CGeoRect(1, 1, 5, 4), Qt::red, Qt::blue); });
    EXPECT_EQ(Touched(), Ring(1, 1, 5, 4));
    EXPECT_EQ(At(1, 3), QColor(Qt::red));
    EXPECT_EQ(At(5, 3), QColor(Qt::blue));
}

// Three nested rings around (10,10,20,20): outer 8..21, middle 9..20, inner 10..19. Only the outer
// ring's colour depends on the flags, red for either red-ring flag and the button colour
// otherwise.
TEST_F(Bevel, ToolButtonFrame)
{
    struct Case {
        int flags;
        QColor outer;
    } cases[] = {{0, kButton}, {BevelRedRing, QColor(255, 0, 0)}, {BevelRedRingAlt, QColor(255, 0, 0)}};
    for (const Case& c : cases) {
        image.fill(Qt::white);
        Paint([&](QPainter& p) { DrawToolButtonFrame(&widget, p, CGeoRect(10, 10, 20, 20), c.flags); });
        // The expected set is the union of the three rings, so any pixel outside them fails.
        std::set<std::pair<int, int>> expected = Ring(8, 8, 21, 21);
        const auto middle = Ring(9, 9, 20, 20);
        const auto inner = Ring(10, 10, 19, 19);
        expected.insert(middle.begin(), middle.end());
        expected.insert(inner.begin(), inner.end());
        EXPECT_EQ(Touched(), expected) << c.flags;
        EXPECT_EQ(At(8, 15), c.outer) << c.flags;
        EXPECT_EQ(At(21, 21), c.outer) << c.flags;
        // The middle and inner greys are expected to be the same for every flag; the inner ring is
        // darker on its top-left than on its bottom-right.
        EXPECT_EQ(At(9, 15), QColor(172, 172, 172));
        EXPECT_EQ(At(20, 15), QColor(172, 172, 172));
        EXPECT_EQ(At(10, 15), QColor(139, 139, 139));
        EXPECT_EQ(At(15, 10), QColor(139, 139, 139));
        EXPECT_EQ(At(19, 15), QColor(219, 219, 219));
        EXPECT_EQ(At(15, 19), QColor(219, 219, 219));
    }
}
