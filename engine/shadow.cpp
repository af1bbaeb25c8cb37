// Drop shadow of a shape: its silhouette cast along the light's direction,
// hard or falling off with the distance from the shape.

#include "engine/shadow.h"

#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "engine/planerecord.h"
#include "engine/segment.h"
#include "foundation/core/units.h"

#include <QImage>

#include <cmath>

CGeoPoint ReliefOffset(int depth, int angle)
{
    CGeoPoint d;
    // The offset is depth pixels in the direction PolarOffset gives for angle times ten.
    PolarOffset(double(angle) * 10, depth, d);
    return d;
}

bool ReliefDraws(int depth, int angle, int transparency)
{
    // Nothing is drawn when fully transparent or when the offset rounds to no movement.
    return ClampTransparency(transparency) < 100 && ReliefOffset(depth, angle) != CGeoPoint(0, 0);
}

std::vector<CGeoPoint> OffsetSteps(int dx, int dy)
{
    std::vector<CGeoPoint> steps;
    steps.reserve(size_t(std::max(std::abs(dx), std::abs(dy))));
    // The points after the origin, ending at (dx, dy), number max(|dx|, |dy|). For example (3,1)
    // gives (1,0), (2,1), (3,1).
    WalkBresenham(CGeoPoint(0, 0), CGeoPoint(dx, dy),
                  [&steps](const CGeoPoint& p, bool, const CGeoPoint&) { steps.push_back(p); });
    return steps;
}

int ShadowFalloff(int opacity, int type, int n, int k)
{
    // With at most one step there is nothing to fade.
    if (n <= 1)
        return opacity;
    // k/n is shaped by the type and then truncated. With n = 4, k = 1 and opacity 80, linear gives
    // 20, square root 40 and square 5.
    double d = double(k) / n;
    if (d > 0) {
        if (type == ShadowSquareRoot)
            d = std::sqrt(d);
        else if (type == ShadowSquare)
            d = d * d;
    }
    return int(d * opacity);
}

ShadowShape::ShadowShape(const QImage* picture, int w, int h)
    : m_width(std::max(w, 0)), m_height(std::max(h, 0))
{
    // Without a picture every cell casts a shadow. A null picture, and any cell beyond the
    // picture's size, casts none.
    m_cells.assign(size_t(m_width) * size_t(m_height), picture ? 0 : 1);
    if (!picture || picture->isNull())
        return;
    const QImage rgb = picture->convertToFormat(QImage::Format_RGB32);
    const int cw = std::min(m_width, rgb.width());
    const int ch = std::min(m_height, rgb.height());
    for (int y = 0; y < ch; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uint8_t* cells = m_cells.data() + size_t(y) * size_t(m_width);
        for (int x = 0; x < cw; ++x)
            cells[x] = (row[x] & 0xFF) != 0;
    }
}

// Step k lies k pixels out along the longer axis, so the first hit is the
// nearest.
int StepsToShape(const ShadowShape& shape, int x, int y, const std::vector<CGeoPoint>& steps, int sign)
{
    const int n = int(steps.size());
    for (int k = 0; k < n; ++k)
        if (shape.Covers(x + sign * steps[size_t(k)].x, y + sign * steps[size_t(k)].y))
            return k + 1;
    // n + 1 means that no step reached the shape.
    return n + 1;
}

bool ReliefPaintOf(int m, uint32_t& value, int& transparency)
{
    // The mask value encodes the paint. A value in 1..100 is black at transparency 100 - m, so 60
    // paints black at 40. A value just above kEmbossHighlight paints white in the same way. Any
    // other value paints nothing.
    if (m > kEmbossHighlight && m <= kEmbossHighlight + 100) {
        value = 0xFFFFFF;
        transparency = 100 + kEmbossHighlight - m;
        return true;
    }
    if (m >= 1 && m <= 100) {
        value = 0;
        transparency = 100 - m;
        return true;
    }
    return false;
}

namespace {

bool AreaTooLarge(int64_t w, int64_t h)
{
    // The product is taken in 64 bits so large areas cannot overflow the test.
    return w <= 0 || h <= 0 || w * h > kMaxPlaneBytes;
}

} // namespace

std::vector<uint8_t> BuildShadowMask(const ShadowShape& shape, const CGeoPoint& origin, int w, int h, int dx,
                                     int dy, int type, int opacity)
{
    std::vector<uint8_t> mask(size_t(w) * size_t(h), 0);
    // The walk runs against the offset, from a pixel back toward the shape casting onto it.
    const std::vector<CGeoPoint> steps = OffsetSteps(-dx, -dy);
    const int n = int(steps.size());
    for (int y = 0; y < h; ++y) {
        uint8_t* row = mask.data() + size_t(y) * size_t(w);
        const int sy = y - origin.y;
        for (int x = 0; x < w; ++x) {
            const int sx = x - origin.x;
            // Pixels of the shape itself stay 0.
            if (shape.Covers(sx, sy))
                continue;
            if (type == ShadowHard) {
                if (shape.Covers(sx - dx, sy - dy))
                    row[x] = uint8_t(opacity);
                continue;
            }
            const int t = StepsToShape(shape, sx, sy, steps, 1);
            if (t <= n)
                row[x] = uint8_t(ShadowFalloff(opacity, type, n, n - t));
        }
    }
    return mask;
}

int ImageBoard::DrawRelief(bool emboss, int x, int y, int w, int h, const QImage* shape, int type, int depth,
                           int angle, int transparency, CGeoRect* out)
{
    if (!ReliefDraws(depth, angle, transparency) || !Pixels() || w <= 0 || h <= 0)
        return 0;
    transparency = ClampTransparency(transparency);
    const CGeoPoint d = ReliefOffset(depth, angle);
    // The shadow reaches out on the offset's side of the shape, the emboss's
    // rims on both sides; origin is the shape's corner inside the area.
    const int ax = std::abs(d.x);
    const int ay = std::abs(d.y);
    const int64_t W = int64_t(w) + (emboss ? 2 * ax : ax);
    const int64_t H = int64_t(h) + (emboss ? 2 * ay : ay);
    if (AreaTooLarge(W, H))
        return 0;
    // For an offset of (-3,2), a shadow area is w + 3 by h + 2 with the shape at (3,0), leaving
    // room on the left for the shadow.
    const CGeoPoint origin = emboss ? CGeoPoint(ax, ay) : CGeoPoint(std::max(-d.x, 0), std::max(-d.y, 0));
    const CGeoRect area(x - origin.x, y - origin.y, int(x - origin.x + W), int(y - origin.y + H));
    const ShadowShape cells(shape, w, h);
    const int opacity = 100 - transparency;
    const std::vector<uint8_t> mask =
        emboss ? BuildEmbossMask(cells, origin, int(W), int(H), d.x, d.y, type, opacity)
               : BuildShadowMask(cells, origin, int(W), int(H), d.x, d.y, type, opacity);
    // Only the part on the board is plotted, and mask rows are found relative to area's corner.
    const CGeoRect visible = area & CGeoRect(0, 0, m_width, m_height);
    for (int by = visible.top; by < visible.bottom; ++by) {
        const uint8_t* row = mask.data() + size_t(by - area.top) * size_t(W);
        for (int bx = visible.left; bx < visible.right; ++bx) {
            uint32_t value;
            int t;
            if (ReliefPaintOf(row[bx - area.left], value, t))
                Plot(bx, by, PenCode::Make(BrushBrush, 0, t), value);
        }
    }
    if (out) {
        *out = area;
        ClipRect(*out);
    }
    return 1;
}

int ImageBoard::DrawShadow(int x, int y, int w, int h, const QImage* shape, int type, int depth, int angle,
                           int transparency, CGeoRect* out)
{
    return DrawRelief(false, x, y, w, h, shape, type, depth, angle, transparency, out);
}

int ImageBoard::DrawShadowInRect(const CGeoRect& rect, const QImage* shape, int type, int depth, int angle,
                                 int transparency, CGeoRect& out)
{
    return DrawRelief(false, rect.left, rect.top, rect.Width(), rect.Height(), shape, type, depth, angle,
                      transparency, &out);
}

int ImageBoard::DrawShadowAt(int x, int y, const QImage* shape, int type, int depth, int angle, int transparency,
                             CGeoRect& out)
{
    // Unlike DrawRelief, which treats a missing shape as a filled block, this takes its size from
    // the picture and so needs one.
    if (!shape || shape->isNull())
        return 0;
    return DrawRelief(false, x, y, shape->width(), shape->height(), shape, type, depth, angle, transparency, &out);
}
