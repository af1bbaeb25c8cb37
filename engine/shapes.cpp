// Rectangles and ellipses of the shape tools: filled with the pen code pixel
// by pixel, or outlined with the brush tip through the stroke masks.

#include "engine/ellipse.h"
#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "engine/random.h"

#include <QColor>
#include <QPainter>
#include <algorithm>

namespace {

// Keeps the pen's low 24 bits and puts the brush kind in the top byte. Whatever kind the pen has,
// the outline is stamped into the stroke mask as a brush.
uint32_t MaskPen(uint32_t pen)
{
    return (pen & 0xFFFFFF) | uint32_t(BrushBrush) << 24;
}

} // namespace

// Raises left and top to 0, and fails when the clamped corner lies on or past the board's right or
// bottom edge. Only with clampFar are right and bottom cut to the board: (-5, 3, 700, 40) on 640 x
// 480 becomes (0, 3, 640, 40). Ellipses pass false so their geometry keeps the full box.
bool ImageBoard::ClampShapeRect(CGeoRect& rect, bool clampFar) const
{
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    if (rect.top >= m_height || rect.left >= m_width)
        return false;
    if (clampFar) {
        rect.right = std::min(rect.right, m_width);
        rect.bottom = std::min(rect.bottom, m_height);
    }
    return true;
}

// Plots x1..x2 inclusive on row y after clipping both ends to the board. With x1 = -3 and x2 = 2
// only columns 0 to 2 are plotted. Returns false when the row is off the board or the clipped span
// is empty.
bool ImageBoard::PlotHSpan(int x1, int x2, int y, uint32_t pen, uint32_t value)
{
    if (y < 0 || y >= m_height)
        return false;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, m_width - 1);
    if (x1 > x2)
        return false;
    for (int x = x1; x <= x2; ++x)
        Plot(x, y, pen, value);
    return true;
}

// rect is read and written: on success it holds the area to repaint. The filled route plots rows
// top..bottom-1 and columns left..right-1.
bool ImageBoard::DrawRectangle(CGeoRect& rect, uint32_t pen, uint32_t value, bool filled)
{
    if (!ClampShapeRect(rect, true))
        return false;
    if (PenCode(pen).UsesBackground())
        value = GetBackgroundIndex();
    if (filled) {
        for (int y = rect.top; y < rect.bottom; ++y)
            PlotHSpan(rect.left, rect.right - 1, y, pen, value);
        // The style bits only choose how far the repaint area grows: 10 pixels, 5 after the hairy
        // edges, or 2 otherwise.
        if (m_style & 0x8) {
            rect.Inflate(10, 10);
        } else if (m_style & 0x100) {
            DrawHairyEdges(rect, value);
            rect.Inflate(5, 5);
        } else {
            rect.Inflate(2, 2);
        }
        ClipRect(rect);
        return true;
    }
    // The outline route needs both stroke masks, cleared or made fresh; if they cannot be made,
    // nothing is drawn.
    if (!CreateStrokeMasks(true))
        return false;
    const uint32_t maskPen = MaskPen(pen);
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    // No line stamps its own start: the corner where the outline begins is
    // stamped on its own, or it would be missing.
    StampTipToMask(*m_strokeMask, l, t, maskPen);
    // Each side runs corner to corner using r and b themselves, so the outline reaches column r
    // and row b.
    StampTipLine(*m_strokeMask, {l, t}, {r, t}, maskPen);
    StampTipLine(*m_strokeMask, {l, b}, {r, b}, maskPen);
    StampTipLine(*m_strokeMask, {l, t}, {l, b}, maskPen);
    StampTipLine(*m_strokeMask, {r, t}, {r, b}, maskPen);
    CGeoRect dirty;
    // The diagonal from (l, t) to (r, b), widened by the pen, spans the whole outline, so one
    // rectangle covers all four sides.
    SegmentDirtyRect({l, t}, {r, b}, pen, dirty);
    ClipRect(dirty);
    CompositeMask(dirty, value, pen);
    rect = dirty;
    return true;
}

// Each pixel along the rectangle's border starts a hair that points outward: up from the top row,
// down from the bottom row, left and right from the side columns.
void ImageBoard::DrawHairyEdges(const CGeoRect& rect, uint32_t value)
{
    constexpr int strength = 200;
    for (int x = rect.left; x < rect.right; ++x) {
        DrawHair({x, rect.top}, 0, -1, strength, value);
        DrawHair({x, rect.bottom - 1}, 0, 1, strength, value);
    }
    for (int y = rect.top; y < rect.bottom; ++y) {
        DrawHair({rect.left, y}, -1, 0, strength, value);
        DrawHair({rect.right - 1, y}, 1, 0, strength, value);
    }
}

// The length n is (200 / 40) * r, so 0..5, and under 2 nothing is drawn. Transparency starts at
// 100 - 66 = 34 and rises by 100 / n per pixel. The hair stops once it passes 99: for n = 5 that
// gives 54, 74, 94 and then stops, so three pixels.
void ImageBoard::DrawHair(const CGeoPoint& start, int dx, int dy, int strength, uint32_t value)
{
    EngineRandom& random = EngineRandom::Shared();
    const double r = double(random.Next()) / EngineRandom::kMax;
    const int n = int((strength / 40) * r);
    if (n < 2)
        return;
    int transparency = 100 - strength / 3;
    int across = 0;
    for (int i = 1; i <= n; ++i) {
        across += random.Scaled(3) - 1;
        transparency += 100 / n;
        if (transparency > 99)
            return;
        // The coordinate of the moving axis advances by i; the other coordinate takes the
        // accumulated random drift.
        const int x = start.x + (dx ? dx * i : across);
        const int y = start.y + (dy ? dy * i : across);
        SetPixel(x, y, value, transparency);
    }
}

void ImageBoard::FillEllipseSpans(const CGeoRect& rect, uint32_t pen, uint32_t value)
{
    EllipseSpans(rect, [&](int x1, int x2, int y) { PlotHSpan(x1, x2, y, pen, value); });
}

void ImageBoard::StampEllipseOutline(ImageBoard& mask, const CGeoRect& rect, uint32_t pen)
{
    EllipsePoints(rect, [&](int x, int y) { StampTipToMask(mask, x, y, pen); });
}

// Boxes 2 pixels or less in width or height become a filled rectangle, even when an outline was
// asked for.
bool ImageBoard::DrawEllipse(CGeoRect& rect, uint32_t pen, uint32_t value, bool filled)
{
    if (!ClampShapeRect(rect, false))
        return false;
    if (rect.Width() <= 2 || rect.Height() <= 2) {
        DrawRectangle(rect, pen, value, true);
        return true;
    }
    if (PenCode(pen).UsesBackground())
        value = GetBackgroundIndex();
    if (filled) {
        FillEllipseSpans(rect, pen, value);
        rect.Inflate(2, 2);
        // Repainting needs a rectangle on the board.
        ClipRect(rect);
        return true;
    }
    if (!CreateStrokeMasks(true))
        return false;
    // Every ellipse point is stamped into the mask. The repaint area then comes from the box's
    // corners widened by the pen.
    StampEllipseOutline(*m_strokeMask, rect, MaskPen(pen));
    CGeoRect dirty;
    SegmentDirtyRect(rect.TopLeft(), rect.BottomRight(), pen, dirty);
    ClipRect(dirty);
    CompositeMask(dirty, value, pen);
    rect = dirty;
    return true;
}

// Previews the filled ellipse directly with the painter in the rgb colour, without touching the
// board's pixels. Each span is cut to the board's rows and columns before it is filled.
void ImageBoard::PaintEllipse(QPainter& painter, CGeoRect& rect, uint32_t rgb) const
{
    if (!ClampShapeRect(rect, false))
        return;
    rect.bottom -= 1;
    const QColor colour = QColor::fromRgb(rgb & 0xFFFFFF);
    if (rect.Width() <= 2 || rect.Height() <= 2) {
        painter.fillRect(rect.left, rect.top, rect.Width(), rect.Height(), colour);
        return;
    }
    const int width = m_width, height = m_height;
    EllipseSpans(rect, [&](int x1, int x2, int y) {
        if (y < 0 || y >= height || x2 < 1 || x1 >= width)
            return;
        const int from = std::max(x1, 0), to = std::min(x2, width);
        painter.fillRect(from, y, to - from + 1, 1, colour);
    });
}
