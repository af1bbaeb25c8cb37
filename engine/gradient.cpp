// Gradient fills of the bucket tool through a region mask.

#include "engine/colorops.h"
#include "engine/fillkind.h"
#include "engine/imageboard.h"
#include "foundation/core/units.h"

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace {

// Position d and length e of p along the gradient; d >= e gives the end colour.
struct Progress {
    int64_t d = 0;
    int64_t e = 0;
};

Progress RectangleProgress(const CGeoPoint& p, const CGeoPoint& p1, const CGeoPoint& p2)
{
    const int hw = std::abs(p2.x - p1.x);
    const int hh = std::abs(p2.y - p1.y);
    const int ax = std::abs(p1.x - p.x);
    const int ay = std::abs(p1.y - p.y);
    if (hw == 0)
        return p.x != p1.x ? Progress{1, 0} : Progress{ay, hh};
    if (hh == 0)
        return p.y != p1.y ? Progress{1, 0} : Progress{ax, hw};
    // Fold the corner's direction into the first quadrant.
    double a = SegmentAngle(p1, p2);
    if (a > 900 && a <= 1800)
        a = 1800 - a;
    else if (a >= 2700 && a < 3600)
        a = 3600 - a;
    if (a > 900)
        a = int(a) % 900;
    const double w = SegmentAngle(p1, p);
    const bool aboveOrBelow = (a < w && w < 1800 - a) || (a + 1800 < w && w < 3600 - a);
    return aboveOrBelow ? Progress{ay, hh} : Progress{ax, hw};
}

// Angle from p1 to p minus the angle from p1 to p2, in 0..3599.
int64_t AngleFromAxis(const CGeoPoint& p, const CGeoPoint& p1, const CGeoPoint& p2)
{
    const double a = SegmentAngle(p1, p);
    const double b = SegmentAngle(p1, p2);
    return int64_t(a - b + (a < b ? 3600 : 0));
}

Progress GradientProgress(const CGeoPoint& p, const CGeoPoint& p1, const CGeoPoint& p2, int kind)
{
    switch (kind) {
    case FillLinear: {
        double angle = SegmentAngle(p1, p2) + 900;
        if (angle > 3600)
            angle -= 3600;
        CGeoPoint q;
        PolarOffset(angle, 100, q);
        q.Offset(p1);
        return {std::abs(int64_t(PointLineDistance(p1, q, p))), SegmentLength(p1, p2)};
    }
    case FillRectangle:
        return RectangleProgress(p, p1, p2);
    case FillEllipse:
        return {SegmentLength(p1, p), SegmentLength(p1, p2)};
    case FillRadial:
        return {AngleFromAxis(p, p1, p2), 3600};
    case FillSpiral: {
        const int length = SegmentLength(p1, p2);
        if (length == 0)
            return {1, 0};
        int64_t d = AngleFromAxis(p, p1, p2) + int64_t(SegmentLength(p1, p)) * 3600 / length;
        if (d > 3599)
            d %= 3600;
        if (d >= 1800)
            d = 3600 - d;
        return {d, 1800};
    }
    default:
        return {1, 0};
    }
}

} // namespace

uint32_t ImageBoard::GradientColor(const CGeoPoint& p, const CGeoPoint& p1, const CGeoPoint& p2,
                                   uint32_t startColor, uint32_t endColor, int kind)
{
    // Coinciding points give no direction or length: the end colour, whole
    // (on a 32-bit plane its top byte is the pixel's fourth byte).
    if (p1 == p2)
        return endColor;
    const Progress g = GradientProgress(p, p1, p2, kind);
    if (g.d >= g.e)
        return endColor;
    uint32_t color = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int64_t c0 = (startColor >> shift) & 0xFF;
        const int64_t c1 = (endColor >> shift) & 0xFF;
        const int64_t c = std::clamp<int64_t>(c0 + (c1 - c0) * g.d / g.e, 0, 255);
        color |= uint32_t(c) << shift;
    }
    return color;
}

int ImageBoard::GradientFill(CGeoPoint p1, CGeoPoint p2, uint32_t startValue, uint32_t endValue, int kind,
                             const CGeoRect& rect, const QImage& regionMask)
{
    if (!Pixels() || regionMask.isNull())
        return 0;
    const QImage mask = regionMask.convertToFormat(QImage::Format_RGB32);
    // Only pixels on the board and inside the mask take part.
    CGeoRect area = rect & CGeoRect(0, 0, m_width, m_height);
    area = area & CGeoRect(rect.left, rect.top, rect.left + mask.width(), rect.top + mask.height());
    if (area.IsEmpty())
        return 0;
    p1.Offset(-rect.left, -rect.top);
    p2.Offset(-rect.left, -rect.top);

    const bool palette = m_bitsPerPixel <= 8;
    const uint32_t c0 = palette ? PaletteColor(startValue) : startValue;
    const uint32_t c1 = palette ? PaletteColor(endValue) : endValue;
    // Gradients have few distinct colours: map each to its nearest entry once.
    std::unordered_map<uint32_t, uint32_t> nearest;
    bool painted = false;
    for (int y = area.top; y < area.bottom; ++y) {
        const QRgb* maskRow = reinterpret_cast<const QRgb*>(mask.constScanLine(y - rect.top));
        for (int x = area.left; x < area.right; ++x) {
            if ((maskRow[x - rect.left] & 0xFF) == 0)
                continue;
            uint32_t color = GradientColor(CGeoPoint(x - rect.left, y - rect.top), p1, p2, c0, c1, kind);
            if (palette) {
                auto found = nearest.find(color);
                if (found == nearest.end())
                    found = nearest.emplace(color, uint32_t(NearestColor(color, m_paletteCount, Palette()))).first;
                color = found->second;
            }
            SetPixel(x, y, color, 0);
            painted = true;
        }
    }
    return painted ? 1 : 0;
}
