/*
 * Turns system-colour indices into palette colours and draws one-pixel frames whose two colours
 * the bevel flags choose. SystemColor maps an index to a palette role and picks the colour group
 * from the widget's state. TopLeftColor and BottomRightColor turn the flags into the frame's two
 * colours, and FourSides draws the frame with them. The tool-button frame draws its rings in fixed
 * greys instead.
 */
#include "foundation/ui/bevel.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QWidget>

namespace {

QPalette::ColorRole RoleOf(int index)
{
    // Any index outside the listed ones, such as 0 or 2, falls to the window-text role.
    switch (index) {
    case SysColorBackground: return QPalette::Window;
    case SysColorButton: return QPalette::Button;
    case SysColorBase: return QPalette::Base;
    case SysColorText: return QPalette::Text;
    case SysColorHighlight: return QPalette::Highlight;
    case SysColorHighlightedText: return QPalette::HighlightedText;
    case SysColorDark: return QPalette::Dark;
    case SysColorButtonText: return QPalette::ButtonText;
    case SysColorLight: return QPalette::Light;
    default: return QPalette::WindowText;
    }
}

QColor TopLeftColor(const QWidget* widget, int flags)
{
    if (flags & BevelRaised)
        return SystemColor(SysColorLight, widget);
    // BevelRaised wins over the others: with Raised and Sunken both set, the top-left is light.
    if (flags & (BevelSunken | BevelDarkFrame))
        return SystemColor(SysColorDark, widget);
    return SystemColor(SysColorButton, widget);
}

QColor BottomRightColor(const QWidget* widget, int flags)
{
    if (flags & BevelRaised)
        return SystemColor(SysColorDark, widget);
    if (flags & BevelSunken)
        return SystemColor(SysColorLight, widget);
    // A dark frame alone, or no flags, gives both sides the same colour: dark for 0x8, the button
    // colour for 0. Raised gives light over dark, and Sunken the reverse.
    return TopLeftColor(widget, flags);
}

void Line(QPainter& painter, int x1, int y1, int x2, int y2)
{
    painter.drawLine(x1, y1, x2, y2);
}

// The four sides of the frame whose bottom-right corner is (r, b).
void FourSides(QPainter& painter, int l, int t, int r, int b, const QColor& topLeft, const QColor& bottomRight)
{
    painter.setPen(QPen(topLeft, 1));
    Line(painter, l, b, l, t);
    Line(painter, l, t, r, t);
    // The pen is kept when both colours are equal, so one pen serves all four sides.
    if (bottomRight != topLeft)
        painter.setPen(QPen(bottomRight, 1));
    Line(painter, r, t, r, b);
    Line(painter, r, b, l, b);
}

void Ring(QPainter& painter, int l, int t, int r, int b)
{
    Line(painter, l, t, r, t);
    Line(painter, r, t, r, b);
    Line(painter, r, b, l, b);
    Line(painter, l, b, l, t);
}

} // namespace

QColor SystemColor(int index, const QWidget* widget)
{
    if (!widget)
        return QApplication::palette().color(QPalette::Active, RoleOf(index));
    // An enabled widget outside the active window reads the inactive group; disabled wins over
    // active.
    QPalette::ColorGroup group = QPalette::Inactive;
    if (!widget->isEnabled())
        group = QPalette::Disabled;
    else if (widget->isActiveWindow())
        group = QPalette::Active;
    return widget->palette().color(group, RoleOf(index));
}

void DrawBevelRect(QPainter& painter, const CGeoRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    FourSides(painter, r.left, r.top, r.right, r.bottom, topLeft, bottomRight);
}

void DrawBevel(const QWidget* widget, QPainter& painter, const CGeoRect& r, int flags)
{
    DrawBevelRect(painter, r, TopLeftColor(widget, flags), BottomRightColor(widget, flags));
}

void DrawBevelInset(const QWidget* widget, QPainter& painter, const CGeoRect& r, int flags)
{
    // With left 0 and right 10 the right side lies on column 9, inside the rectangle.
    FourSides(painter, r.left, r.top, r.right - 1, r.bottom - 1, TopLeftColor(widget, flags),
              BottomRightColor(widget, flags));
}

void DrawToolButtonFrame(const QWidget* widget, QPainter& painter, const CGeoRect& r, int flags)
{
    const int l = r.left, t = r.top, rr = r.right, b = r.bottom;
    // The inner pair lies one pixel inside right and bottom: dark grey top-left, light grey
    // bottom-right.
    painter.setPen(QPen(QColor(139, 139, 139), 1));
    Line(painter, l, b - 1, l, t);
    Line(painter, l, t, rr - 1, t);
    painter.setPen(QPen(QColor(219, 219, 219), 1));
    Line(painter, rr - 1, t, rr - 1, b - 1);
    Line(painter, rr - 1, b - 1, l, b - 1);
    painter.setPen(QPen(QColor(172, 172, 172), 1));
    Ring(painter, l - 1, t - 1, rr, b);
    // Either red flag is enough; otherwise the outer ring takes the button colour.
    const bool red = flags & (BevelRedRing | BevelRedRingAlt);
    painter.setPen(QPen(red ? QColor(255, 0, 0) : SystemColor(SysColorButton, widget), 1));
    Ring(painter, l - 2, t - 2, rr + 1, b + 1);
}
