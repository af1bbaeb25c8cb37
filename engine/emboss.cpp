// Emboss: a lit rim on the side of the shape away from the offset and a dark
// rim on the side it points to, both outside the shape.

#include "engine/shadow.h"

#include "engine/imageboard.h"

#include <QImage>

// Returns a row-major w * h mask, one byte per pixel. Shape coordinates are pixel coordinates
// minus origin. Pixels inside the shape stay 0. In the hard type, a pixel whose +offset neighbour
// is covered gets opacity + kEmbossHighlight (the lit rim), and one whose -offset neighbour is
// covered gets opacity.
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
                    row[x] = uint8_t(opacity + kEmbossHighlight);
                else if (shape.Covers(sx - dx, sy - dy))
                    row[x] = uint8_t(opacity);
                continue;
            }
            const int lit = StepsToShape(shape, sx, sy, steps, 1);
            const int dark = StepsToShape(shape, sx, sy, steps, -1);
            // Counts past n count as none. For example, n = 5, lit = 2 and dark = 6 give a = 3, a
            // lit pixel. When both sides are equally near they cancel and the pixel is left at 0.
            const int a = (lit <= n ? n - lit : 0) - (dark <= n ? n - dark : 0);
            if (a == 0)
                continue;
            const int v = ShadowFalloff(opacity, type, n, std::abs(a));
            // The sign of a picks the rim and its size picks the falloff strength.
            row[x] = uint8_t(a > 0 ? v + kEmbossHighlight : v);
        }
    }
    return mask;
}

int ImageBoard::DrawEmboss(int x, int y, int w, int h, const QImage* shape, int type, int depth, int angle,
                           int transparency, CGeoRect* out)
{
    // Each emboss entry here passes true to DrawRelief.
    return DrawRelief(true, x, y, w, h, shape, type, depth, angle, transparency, out);
}

int ImageBoard::DrawEmbossInRect(const CGeoRect& rect, const QImage* shape, int type, int depth, int angle,
                                 int transparency, CGeoRect& out)
{
    // The rectangle gives both the position and the size.
    return DrawRelief(true, rect.left, rect.top, rect.Width(), rect.Height(), shape, type, depth, angle,
                      transparency, &out);
}

int ImageBoard::DrawEmbossAt(int x, int y, const QImage* shape, int type, int depth, int angle, int transparency,
                             CGeoRect& out)
{
    // A missing or null shape draws nothing. Otherwise the drawn size is the shape's own.
    if (!shape || shape->isNull())
        return 0;
    return DrawRelief(true, x, y, shape->width(), shape->height(), shape, type, depth, angle, transparency, &out);
}
