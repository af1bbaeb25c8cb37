#pragma once
// Pixmap helpers of the widgets: scaling and re-framing, aligned drawing,
// the rubber-band rectangle and the red colour key of built-in pictures.

#include "foundation/core/geometry.h"

#include <QPixmap>
#include <QRect>

class QPainter;

// DrawPixmapAligned flags.
enum PixmapAlign : int {
    AlignBottomEdge = 0x01,
    AlignVCentre = 0x02,
    AlignRightEdge = 0x10,
    AlignHCentre = 0x20,
};

// The colour key of the built-in pictures: pure red is transparent.
inline constexpr unsigned kRedColorKey = 0xFF0000u;

// Exactly |size.cx| by |size.cy|, mirrored across a negative side; a null
// pixmap or a size without area gives a null pixmap.
QPixmap ScalePixmap(const QPixmap& pm, const CGeoSize& size);
// A pixmap of r's size (inclusive corners), black, with pm's pixel (i, j)
// at (i + r.left(), j + r.top()); what falls outside is cut.
QPixmap CropPixmap(const QPixmap& pm, const QRect& r);
// Draws pm in the box (inclusive corners) as the flags align it, clipped to
// the box's right and bottom.
void DrawPixmapAligned(QPainter& painter, const QPixmap& pm, int x1, int y1, int x2, int y2, int flags);
// The dotted rubber band over the pixels of r, drawn by exclusive-or with
// white so it shows on any colour and a second call removes it. Only for
// painters on QImage or QPixmap: widgets have no exclusive-or. The painter
// keeps the pen, brush and composition mode.
void DrawXorRect(QPainter& painter, const CGeoRect& r);
// Pure red pixels (alpha ignored) become transparent, all others opaque.
void RedToMask(QPixmap& pm);
