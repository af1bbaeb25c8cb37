/*
 * Draws ellipses with a midpoint rasteriser. GeometryOf reduces the rectangle to a centre, the
 * parity of each side and the half-axes. Rasterise walks one quadrant from the top: it first steps
 * x while the curve is shallow, then steps y down to 0. Each public form mirrors every quadrant
 * position into up to four, and odd sides shift the right and lower halves one pixel outward.
 */
#include "engine/ellipse.h"

#include <cstdint>

namespace {

struct Geometry {
    int64_t cx, cy, px, py;
    int64_t rx, ry;
};

Geometry GeometryOf(const CGeoRect& r)
{
    const int64_t w = int64_t(r.right) - r.left;
    const int64_t h = int64_t(r.bottom) - r.top;
    // For example, r = (0, 0, 3, 3) gives centre 1, parity 1 and half-axis 1, so runs go from 1 -
    // x to 2 + x.
    return {(int64_t(r.left) + r.right) / 2, (int64_t(r.top) + r.bottom) / 2, w & 1, h & 1,
            w / 2, h / 2};
}

// Runs the two regions; at(x, y, false) marks a position of the point form,
// at(x, y, true) one of the span form (in region 1 only once per row).
template <class At>
void Rasterise(const Geometry& g, At&& at)
{
    const int64_t A = g.rx * g.rx;
    const int64_t B = g.ry * g.ry;
    int64_t x = 0;
    int64_t y = g.ry;
    int64_t d = A + 2 * A * y * (y - 1) + 2 * B * (1 - A);
    int64_t s = 0;
    int64_t t = A * y;
    int64_t k = 4 * A * y;
    // s = B * x and t = A * y; region 1 ends when they meet, where the slope reaches -1.
    while (s < t) {
        at(x, y, false);
        if (d >= 0) {
            at(x, y, true);
            k -= 4 * A;
            y -= 1;
            t -= A;
            d -= k;
        }
        s += B;
        d += 2 * B * (2 * x + 3);
        x += 1;
    }
    // The decision value is rebuilt for region 2 from where region 1 stopped.
    d = 2 * B * x * (x + 1) + 2 * A * (y - 1) * (y - 1) + B * (1 - 2 * A);
    k = 4 * B * x;
    while (y >= 0) {
        at(x, y, false);
        at(x, y, true);
        if (d <= 0) {
            d += k + 4 * B;
            k += 4 * B;
            x += 1;
        }
        d += 2 * A * (3 - 2 * y);
        y -= 1;
    }
}

} // namespace

void EllipseSpans(const CGeoRect& r, const std::function<void(int, int, int)>& span)
{
    const Geometry g = GeometryOf(r);
    Rasterise(g, [&](int64_t x, int64_t y, bool isSpan) {
        if (!isSpan)
            return;
        const int x1 = int(g.cx - x), x2 = int(g.cx + x + g.px);
        span(x1, x2, int(g.cy + g.py + y));
        // The mirrored row is skipped when it would repeat row cy, which happens at y = 0 when the
        // height is even.
        if (y != 0 || g.py != 0)
            span(x1, x2, int(g.cy - y));
    });
}

void EllipsePoints(const CGeoRect& r, const std::function<void(int, int)>& point)
{
    const Geometry g = GeometryOf(r);
    Rasterise(g, [&](int64_t x, int64_t y, bool isSpan) {
        if (isSpan)
            return;
        const int x1 = int(g.cx - x), x2 = int(g.cx + x + g.px);
        const int rows[2] = {int(g.cy + g.py + y), int(g.cy - y)};
        const int rowCount = (y != 0 || g.py != 0) ? 2 : 1;
        for (int i = 0; i < rowCount; ++i) {
            point(x1, rows[i]);
            // A zero-width run (x1 == x2) marks its single point once.
            if (x2 != x1)
                point(x2, rows[i]);
        }
    });
}
