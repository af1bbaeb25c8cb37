#pragma once
// The rectangle that gives an outlined ellipse exactly the pixels of a box.

#include <QRectF>

// Qt's outlined ellipse runs through the edges of its rectangle, so one of
// w pixels' width spans w + 1 pixels; this one spans the w by h pixels of
// the box at (x, y), with a solid or a dashed pen alike: its extremes lie
// inside the box's first and last pixels, never on a pixel's edge.
inline QRectF EllipseInBox(int x, int y, int w, int h)
{
    return QRectF(x + 0.25, y + 0.25, w - 0.5, h - 0.5);
}
