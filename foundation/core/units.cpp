/*
 * Integer screen geometry in tenth-degree angles, with unit conversion and locale-free number
 * formatting. SegmentAngle turns a segment into a direction and PolarOffset turns a direction and
 * a length back into an offset; PointAlongSegment chains the two from p1, so its point carries the
 * truncation of each int cast. RotatePoints keeps the same sense of turning. ExtendRect,
 * RectFromPoints and FitRect treat right and bottom as one past the last pixel.
 */
#include "foundation/core/units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

double SegmentAngle(const CGeoPoint& p1, const CGeoPoint& p2)
{
    // In double, so subtracting two large coordinates cannot overflow int.
    const double dx = double(p2.x) - p1.x;
    const double dy = double(p1.y) - p2.y; // y turned upward
    double a;
    if (dx > 0) {
        a = std::atan(dy / dx) * kDegreesPerRadian * 10;
    } else if (dx == 0) {
        if (dy == 0)
            return 0;
        a = dy > 0 ? 900 : 2700;
    } else {
        // atan only spans ±900, so a leftward segment adds a half turn: (0,0) to (-10,0) gives 0 +
        // 1800 = 1800.
        a = std::atan(dy / dx) * kDegreesPerRadian * 10 + 1800;
    }
    // Down-right, (0,0) to (10,10): dy = -10, atan(-1) gives -450, shifted to 3150.
    return a < 0 ? a + 3600 : a;
}

int SegmentLength(const CGeoPoint& p1, const CGeoPoint& p2)
{
    const double dx = double(p2.x) - p1.x;
    const double dy = double(p2.y) - p1.y;
    return int(std::sqrt(dx * dx + dy * dy));
}

void PolarOffset(double angle, int radius, CGeoPoint& out)
{
    const double theta = angle * kRadiansPerDegree / 10;
    out.x = int(std::cos(theta) * radius);
    out.y = int(-(radius * std::sin(theta)));
}

bool PointAlongSegment(const CGeoPoint& p1, const CGeoPoint& p2, CGeoPoint& out, int distance)
{
    // A zero-length segment gives false here for every distance from 0 up.
    if (distance >= SegmentLength(p1, p2))
        return false;
    CGeoPoint offset;
    PolarOffset(SegmentAngle(p1, p2), distance, offset);
    out = p1 + offset;
    return true;
}

double PointLineDistance(const CGeoPoint& p1, const CGeoPoint& p2, const CGeoPoint& p)
{
    if (p1.x == p2.x)
        return double(p.x) - p1.x;
    if (p1.y == p2.y)
        return double(p.y) - p1.y;
    // Sloped line y = m x + k; p1=(0,0), p2=(1,1), p=(1,0) gives (1 - 0 + 0) / sqrt 2, about
    // 0.707.
    const double m = (double(p2.y) - p1.y) / (double(p2.x) - p1.x);
    const double k = p1.y - m * p1.x;
    return (m * p.x - p.y + k) / std::sqrt(m * m + 1);
}

void RotatePoints(CGeoPoint* points, int count, int angle, const CGeoPoint& centre)
{
    if (count <= 0)
        return;
    const double theta = angle * kRadiansPerDegree / 10;
    const double s = std::sin(theta);
    const double k = std::cos(theta);
    for (int i = 0; i < count; ++i) {
        const double dx = double(points[i].x) - centre.x;
        const double dy = double(points[i].y) - centre.y;
        // With screen y downward, these signs turn counter-clockwise: (10,0) about (0,0) by 900
        // lands at (0,-9), the sine falling just short of 1 before truncation. Each point is cut
        // on its own, so repeated turns drift.
        points[i].x = centre.x + int(dx * k + dy * s);
        points[i].y = centre.y + int(dy * k - dx * s);
    }
}

void RectFromPoints(const CGeoPoint& p1, const CGeoPoint& p2, CGeoRect& out)
{
    out.Set(std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x), std::max(p1.y, p2.y));
}

void ExtendRect(CGeoRect& r, const CGeoPoint& p)
{
    if (r.IsEmpty()) {
        r.Set(p.x, p.y, p.x + 1, p.y + 1);
        return;
    }
    if (p.x < r.left)
        r.left = p.x;
    // right and bottom are exclusive: (0,0,5,5) with p=(5,2) gets right 6.
    if (p.x >= r.right)
        r.right = p.x + 1;
    if (p.y < r.top)
        r.top = p.y;
    if (p.y >= r.bottom)
        r.bottom = p.y + 1;
}

void FitRect(CGeoRect& box, const CGeoSize& size, int flags)
{
    int w = size.cx;
    int h = size.cy;
    if (!(flags & FitKeepSize)) {
        if (size.cx <= 0 || size.cy <= 0) {
            // Nothing to scale: an empty result at the placement point.
            w = 0;
            h = 0;
        } else {
            // The smaller ratio keeps proportions: box 200x100 and content 40x10 give scale 5, so
            // 200x50, centred at top + 25.
            const double scale = std::min(double(box.Width()) / size.cx, double(box.Height()) / size.cy);
            w = int(size.cx * scale);
            h = int(size.cy * scale);
        }
    }
    int left;
    if (flags & FitLeft)
        left = box.left;
    else if (flags & FitRight)
        left = box.left + (box.Width() - w);
    else
        left = box.left + (box.Width() - w) / 2;
    int top;
    if (flags & FitTop)
        top = box.top;
    else if (flags & FitBottom)
        top = box.top + (box.Height() - h);
    else
        top = box.top + (box.Height() - h) / 2;
    box.Set(left, top, left + w, top + h);
}

// Through pixels: 1 inch at 96 dpi is 96 px, then 96 * 72 / 96 = 72 points; an unknown unit is
// taken as pixels on either side.
double ConvertUnit(double value, int from, int to, int dpi, int reference)
{
    double p;
    switch (from) {
    case UnitCentimetre: p = value * dpi / 2.54; break;
    case UnitMillimetre: p = value * dpi / 25.4; break;
    case UnitInch: p = value * dpi; break;
    case UnitPoint: p = value * dpi / 72; break;
    case UnitPercent: p = value * reference / 100; break;
    default: p = value; break;
    }
    switch (to) {
    case UnitCentimetre: return dpi < 1 ? 0 : p * 2.54 / dpi;
    case UnitMillimetre: return dpi < 1 ? 0 : p * 25.4 / dpi;
    case UnitInch: return dpi < 1 ? 0 : p / dpi;
    case UnitPoint: return dpi < 1 ? 0 : p * 72 / dpi;
    case UnitPercent: return reference == 0 ? 0 : p * 100 / reference;
    default: return p;
    }
}

QString FormatDecimal(const char* format, double value)
{
    // The text around the one conversion, "%[.precision](f|e|g)", is kept as
    // it is. std::to_chars writes as printf does in the "C" locale, whatever
    // locale the program runs under: a point, never a comma.
    const char* percent = std::strchr(format, '%');
    if (!percent)
        return QString::fromLatin1(format);
    const char* p = percent + 1;
    int precision = 6;
    // "%.f" gives precision 0 as printf does; the cap keeps the count from overflowing.
    if (*p == '.') {
        precision = 0;
        for (++p; *p >= '0' && *p <= '9'; ++p)
            precision = std::min(precision * 10 + (*p - '0'), 300);
    }
    std::chars_format kind = std::chars_format::general;
    if (*p == 'f')
        kind = std::chars_format::fixed;
    else if (*p == 'e')
        kind = std::chars_format::scientific;
    else if (*p != 'g')
        return QString::fromLatin1(format);
    char text[400];
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, value, kind, precision);
    // A number too long for the buffer, 1e308 at "%.300f" being 610 characters, fails and gives an
    // empty string.
    if (result.ec != std::errc())
        return QString();
    return QString::fromLatin1(format, int(percent - format)) +
           QString::fromLatin1(text, int(result.ptr - text)) + QString::fromLatin1(p + 1);
}
