// The stamp tool: its picture once at the press, then one stamp every half
// diagonal along the drag.

#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "foundation/core/units.h"

#include <QImage>

#include <cmath>

namespace {

CGeoRect StampRect(const QImage& stamp, const CGeoPoint& p)
{
    const int w = stamp.width();
    const int h = stamp.height();
    const int left = p.x - w / 2;
    const int top = p.y - h / 2;
    return CGeoRect(left, top, left + w, top + h);
}

// Half the stamp's diagonal: 0 for a stamp of one pixel.
int StampSpacing(const QImage& stamp)
{
    const double w = stamp.width();
    const double h = stamp.height();
    return int(std::sqrt(w * w + h * h)) / 2;
}

constexpr int kStampStyleBits = 0x1 | 0x2 | 0x8;

} // namespace

int ImageBoard::StampPixmap(const QImage& stamp, const CGeoPoint& point, CGeoRect& out)
{
    const CGeoRect r = StampRect(stamp, point);
    out = r;
    return DrawImageScaled(stamp, r, r);
}

int ImageBoard::StampAt(const CGeoPoint& point, const QImage& stamp, CGeoRect& out)
{
    if (stamp.isNull())
        return 0;
    m_lastPoint = point;
    CGeoRect r;
    StampPixmap(stamp, point, r);
    if (m_style & kStampStyleBits)
        r.Inflate(2, 2);
    ClipRect(r);
    out = r;
    return 1;
}

int ImageBoard::StampTo(const CGeoPoint& point, const QImage& stamp, CGeoRect& out)
{
    if (stamp.isNull())
        return 0;
    const int spacing = StampSpacing(stamp);
    CGeoRect r;
    bool drawn = false;
    while (true) {
        // One spacing on from the last stamp. Where the rounded point would
        // stay on the last stamp (a spacing of 0, or 1 on a slant), it is
        // taken a pixel further, so the walk always advances.
        CGeoPoint q;
        int distance = spacing;
        bool found = PointAlongSegment(m_lastPoint, point, q, distance);
        while (found && q == m_lastPoint)
            found = PointAlongSegment(m_lastPoint, point, q, ++distance);
        if (!found)
            break;
        CGeoRect one;
        StampPixmap(stamp, q, one);
        r = drawn ? (r | one) : one;
        m_lastPoint = q;
        drawn = true;
    }
    if (!drawn)
        return 0;
    InflateForStyle(PenCode::Make(BrushPen), r);
    ClipRect(r);
    if (m_style & kStampStyleBits) {
        r.Inflate(2, 2);
        ClipRect(r);
    }
    out = r;
    return 1;
}
