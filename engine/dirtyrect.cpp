/*
 * Computes the repaint rectangles of dabs and line segments, and the growth of other rectangles.
 * All of it is read from the pen word (size in bits 0-5, background flag, kind in bits 24-27) and
 * the style bits 0x1, 0x2, 0x8 and 0x100, with 0x100 tested before 0x8 in the margins.
 */
#include "engine/dirtyrect.h"

#include <algorithm>

namespace {

constexpr uint32_t kBackground = 0x40000000;
constexpr int kSprayKind = 3;

int SizeOf(uint32_t pen) { return int(pen & 0x3F); }
bool Background(uint32_t pen) { return (pen & kBackground) != 0; }
int KindOf(uint32_t pen) { return int((pen >> 24) & 0x0F); }

// Margins of the rows after the first, shared by dabs and segments.
int StyleMargin(uint32_t pen, int style)
{
    const int s = SizeOf(pen);
    // For example, size 10 gives 10 with a background pen and 15 otherwise.
    if (style & 0x100)
        return Background(pen) ? s : s + 5;
    if (style & 0x8)
        return KindOf(pen) == kSprayKind ? s : s + 6;
    return s;
}

} // namespace

void ClipRectToPlane(CGeoRect& r, int width, int height)
{
    r.left = std::clamp(r.left, 0, width);
    r.top = std::clamp(r.top, 0, height);
    // The max keeps the upper bound at or above the lower one, as std::clamp requires. A rectangle
    // starting past the plane collapses to zero width.
    r.right = std::clamp(r.right, r.left, std::max(width, r.left));
    r.bottom = std::clamp(r.bottom, r.top, std::max(height, r.top));
}

CGeoRect DabDirtyRect(const CGeoPoint& p, uint32_t pen, int style)
{
    // For example, p = (10, 10), size 4 and style 0x2 give (5, 5, 15, 15).
    const int m = (style & 0x2) ? SizeOf(pen) : StyleMargin(pen, style);
    return {p.x - m - 1, p.y - m - 1, p.x + m + 1, p.y + m + 1};
}

CGeoRect SegmentDirtyRect(const CGeoPoint& a, const CGeoPoint& b, uint32_t pen, int style)
{
    const int m = (style & 0x3) ? SizeOf(pen) + 1 : StyleMargin(pen, style);
    return {std::min(a.x, b.x) - m - 1, std::min(a.y, b.y) - m - 1,
            std::max(a.x, b.x) + m + 1, std::max(a.y, b.y) + m + 1};
}

void InflateForStyle(uint32_t pen, CGeoRect& r, int style)
{
    // Only the first matching style bit applies, in this order.
    if (style & 0x3)
        r.Inflate(2, 2);
    else if (style & 0x8)
        r.Inflate(6, 6);
    else if ((style & 0x100) && !Background(pen))
        r.Inflate(5, 5);
}
