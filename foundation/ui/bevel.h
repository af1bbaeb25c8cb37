#pragma once
// Widget colours by system-colour index and the one-pixel 3-D frames of the
// palettes and tool buttons.

#include "foundation/core/geometry.h"

#include <QColor>

class QPainter;
class QWidget;

// System-colour indices; any other index means the foreground colour.
enum SystemColorIndex : int {
    SysColorBackground = 1,
    SysColorButton = 3,
    SysColorBase = 5,
    SysColorText = 8,
    SysColorHighlight = 13,
    SysColorHighlightedText = 14,
    SysColorDark = 16,
    SysColorButtonText = 18,
    SysColorLight = 20,
};

enum BevelFlag : int {
    BevelSunken = 0x1,
    BevelRaised = 0x2,
    BevelDarkFrame = 0x8,
    // Either turns the tool-button frame's outer ring red.
    BevelRedRing = 0x4,
    BevelRedRingAlt = 0x1000,
};

// The colour of the index's role in the widget's current colour group
// (disabled, active or inactive); the application palette without a widget.
QColor SystemColor(int index, const QWidget* widget);

// Top-left colour from (l, b) to (l, t) to (r, t), bottom-right colour from
// (r, t) to (r, b) to (l, b): the frame lies on right and bottom, one pixel
// outside the half-open rectangle.
void DrawBevelRect(QPainter& painter, const CGeoRect& r, const QColor& topLeft, const QColor& bottomRight);
void DrawBevel(const QWidget* widget, QPainter& painter, const CGeoRect& r, int flags);
// As DrawBevel, on the last column and row inside the rectangle.
void DrawBevelInset(const QWidget* widget, QPainter& painter, const CGeoRect& r, int flags);
// Two grey rings inside-out and an outer ring two pixels outside: columns
// left - 2 to right + 1.
void DrawToolButtonFrame(const QWidget* widget, QPainter& painter, const CGeoRect& r, int flags);
