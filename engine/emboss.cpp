// Emboss: a lit rim on the side of the shape away from the offset and a dark
// rim on the side it points to, both outside the shape.

#include "engine/shadow.h"

#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "foundation/core/units.h"

#include <QImage>

namespace {

constexpr int kHighlight = 120;

} // namespace

std::vector<uint8_t> BuildEmbossMask(const ShadowShape& shape, const CGeoPoint& origin, int w, int h, int dx,
                                     int dy, int type, int opacity)
{
    std::vector<uint8_t> mask(size_t(w) * size_t(h), 0);
    const std::vector<CGeoPoint> steps = OffsetSteps(dx, dy);
    const int n = int(steps.size());
    for (int y = 0; y < h; ++y) {
        uint8_t* row = mask.data() + size_t(y) * size_t(w);
        const int sy = y - origin.y;
        for (int x = 0; x < w; ++x) {
            const int sx = x - origin.x;
            if (shape.Covers(sx, sy))
                continue;
            if (type == ShadowHard) {
                if (shape.Covers(sx + dx, sy + dy))
                    row[x] = uint8_t(opacity + kHighlight);
                else if (shape.Covers(sx - dx, sy - dy))
                    row[x] = uint8_t(opacity);
                continue;
            }
            const int lit = StepsToShape(shape, sx, sy, steps, 1);
            const int dark = StepsToShape(shape, sx, sy, steps, -1);
            const int a = (lit <= n ? n - lit : 0) - (dark <= n ? n - dark : 0);
            if (a == 0)
                continue;
            const int v = ShadowFalloff(opacity, type, n, std::abs(a));
            row[x] = uint8_t(a > 0 ? v + kHighlight : v);
        }
    }
    return mask;
}

int ImageBoard::DrawEmboss(int x, int y, int w, int h, const QImage* shape, int type, int depth, int angle,
                           int transparency, CGeoRect* out)
{
    transparency = ClampTransparency(transparency);
    CGeoPoint d;
    PolarOffset(double(angle) * 10, depth, d);
    if (transparency == 100 || (d.x == 0 && d.y == 0) || !Pixels())
        return 0;
    const int ax = std::abs(d.x);
    const int ay = std::abs(d.y);
    const int W = w + 2 * ax;
    const int H = h + 2 * ay;
    if (w <= 0 || h <= 0 || int64_t(W) * H > kMaxPlaneBytes)
        return 0;
    const CGeoRect area(x - ax, y - ay, x - ax + W, y - ay + H);
    const ShadowShape cells(shape, w, h);
    const std::vector<uint8_t> mask =
        BuildEmbossMask(cells, CGeoPoint(ax, ay), W, H, d.x, d.y, type, 100 - transparency);
    const CGeoRect visible = area & CGeoRect(0, 0, m_width, m_height);
    for (int by = visible.top; by < visible.bottom; ++by) {
        const uint8_t* row = mask.data() + size_t(by - area.top) * size_t(W);
        for (int bx = visible.left; bx < visible.right; ++bx) {
            const int m = row[bx - area.left];
            if (m > kHighlight)
                Plot(bx, by, PenCode::Make(BrushBrush, 0, 220 - m), 0xFFFFFF);
            else if (m > 0)
                Plot(bx, by, PenCode::Make(BrushBrush, 0, 100 - m), 0);
        }
    }
    if (out) {
        *out = area;
        ClipRect(*out);
    }
    return 1;
}

int ImageBoard::DrawEmbossInRect(const CGeoRect& rect, const QImage* shape, int type, int depth, int angle,
                                 int transparency, CGeoRect& out)
{
    return DrawEmboss(rect.left, rect.top, rect.Width(), rect.Height(), shape, type, depth, angle, transparency,
                      &out);
}

int ImageBoard::DrawEmbossAt(int x, int y, const QImage* shape, int type, int depth, int angle, int transparency,
                             CGeoRect& out)
{
    if (!shape || shape->isNull())
        return 0;
    return DrawEmboss(x, y, shape->width(), shape->height(), shape, type, depth, angle, transparency, &out);
}
