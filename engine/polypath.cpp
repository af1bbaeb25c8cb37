/*
 * Builds and transforms CPolyPath outlines, and provides free geometry helpers on points, segments
 * and half-open rectangles. The points of all polygons lie back to back; counts holds each
 * recorded polygon's length and recorded holds their sum, so the points after it form the open
 * polygon. AddPoint grows the open polygon, ClosePolygon repeats its first point and EndPolygon
 * records it. Rotate, Translate and FitToRect multiply their pixel inputs by scale, while
 * RotateAbout uses its centre as given.
 */
#include "engine/polypath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Rotated coordinates are pushed 0.1 away from zero before truncation so that
// values a hair below an integer land on it.
int NudgeTruncate(double v, double nudge)
{
    // Values in (-nudge, 0] are left alone; with a nudge of 0.5 this rounds half away from zero,
    // so 2.5 gives 3, -2.5 gives -3 and 2.4 gives 2.
    if (v > 0)
        v += nudge;
    else if (v < -nudge)
        v -= nudge;
    return int(v);
}

// Wraps only once, so -3600 to 7199 lands in 0 to 3599: -900 gives 2700.
int NormaliseAngle(int angle)
{
    if (angle < 0)
        angle += 3600;
    else if (angle > 3599)
        angle -= 3600;
    return angle;
}

} // namespace

// Swapping with empty vectors gives back their memory, where Reset keeps it; Release also leaves
// scale unchanged.
void CPolyPath::Release()
{
    std::vector<CGeoPoint>().swap(points);
    std::vector<int>().swap(counts);
    recorded = 0;
    changed = 0;
}

CPolyPath& CPolyPath::Copy(const CPolyPath& other)
{
    if (&other == this)
        return *this;
    points = other.points;
    counts = other.counts;
    recorded = other.recorded;
    changed = other.changed;
    scale = other.scale;
    return *this;
}

// Reserves the larger of need rounded up to the next ten and twice the capacity: 95 points in a
// capacity of 100, plus 10 more, reserve 200. A negative n counts as 0.
int CPolyPath::EnsurePoints(int n)
{
    // Geometric growth: traced outlines append millions of points.
    const size_t need = points.size() + size_t(n < 0 ? 0 : n);
    if (need >= points.capacity())
        points.reserve(std::max((need / 10 + 1) * 10, points.capacity() * 2));
    return 1;
}

int CPolyPath::EnsureCounts()
{
    if (counts.size() >= counts.capacity())
        counts.reserve(std::max(counts.size() + 4, counts.capacity() * 2));
    return 1;
}

void CPolyPath::AddPoint(int x, int y)
{
    EnsurePoints(1);
    points.push_back({x, y});
}

// Once three points exist, a point within distance 4 of points[0] is snapped onto it and changed
// is set: a first point of (10, 10) and p of (13, 12) give 9 + 4 = 13, which is not above 16.
int CPolyPath::AddPointAutoClose(const CGeoPoint& p, int flag)
{
    AddPoint(p.x, p.y);
    if (!flag || points.size() <= 2)
        return 0;
    const int64_t dx = int64_t(p.x) - points[0].x;
    const int64_t dy = int64_t(p.y) - points[0].y;
    if (dx * dx + dy * dy > 16)
        return 0;
    points.back() = points[0];
    changed = 1;
    return 1;
}

int CPolyPath::RecordedPoints() const
{
    return recorded > int64_t(points.size()) ? int(points.size()) : int(recorded);
}

// Returns 1 only when the whole path's bounds, not just the open polygon's, are at least 2 wide
// and 2 high. An open polygon of two or fewer points is cut back to the recorded ones.
int CPolyPath::ClosePolygon()
{
    const int s = RecordedPoints();
    if (pointCount() - s <= 2) {
        points.resize(size_t(s));
        return 0;
    }
    if (!PointEquals(points.back(), points[size_t(s)])) {
        const CGeoPoint first = points[size_t(s)];
        AddPoint(first.x, first.y);
    }
    CGeoRect b;
    GetBounds(b);
    if (b.left + 1 < b.right && b.top + 1 < b.bottom) {
        changed = 1;
        return 1;
    }
    return 0;
}

// With 5 recorded points and 9 stored, counts gains 4 and recorded becomes 9; nothing happens when
// no open points remain.
int CPolyPath::EndPolygon()
{
    if (points.empty())
        return 0;
    const int s = RecordedPoints();
    if (s >= pointCount())
        return 0;
    EnsureCounts();
    counts.push_back(pointCount() - s);
    recorded += counts.back();
    return 1;
}

// The points sit on R's edges themselves, so GetBounds reports one more to the right and below;
// scale becomes 1 without any stored point changing.
int CPolyPath::AddRect(const CGeoRect& r)
{
    scale = 1;
    AddPoint(r.left, r.top);
    AddPoint(r.right, r.top);
    AddPoint(r.right, r.bottom);
    AddPoint(r.left, r.bottom);
    AddPoint(r.left, r.top);
    EndPolygon();
    return 1;
}

// A width or height below 4 leaves four corner points open, neither closed nor recorded.
int CPolyPath::AddEllipse(const CGeoRect& r)
{
    scale = 1;
    const int cx = int((int64_t(r.left) + r.right) / 2);
    const int cy = int((int64_t(r.top) + r.bottom) / 2);
    const int w = r.Width();
    const int h = r.Height();
    // An odd side shifts the right or bottom half by one, so width 11 at cx 5 mirrors about 5.5,
    // the middle of 0 to 11.
    const int oW = w % 2;
    const int oH = h % 2;
    const int64_t A = w / 2;
    const int64_t B = h / 2;
    if (A <= 1 || B <= 1) {
        AddPoint(r.left, r.top);
        AddPoint(r.right, r.top);
        AddPoint(r.right, r.bottom);
        AddPoint(r.left, r.bottom);
        return 1;
    }

    // One quarter by a midpoint walk; the decision values outgrow 32 bits for
    // ellipses of a few hundred pixels, so everything is 64-bit.
    std::vector<CGeoPoint> quarter;
    const int64_t a = A * A;
    const int64_t b = B * B;
    int64_t x = 0;
    int64_t y = B;
    int64_t d = 2 * b * (1 - a) + 2 * a * B * (B - 1) + a;
    int64_t step = 4 * a * B;
    int64_t ylimit = a * B;
    int64_t xlimit = 0;
    int64_t k = 3;
    // ylimit is a times y and xlimit is b times x, so the first walk runs while b x < a y, with x
    // advancing every step; the second walk steps y down to 0 and advances x when d allows.
    while (ylimit > xlimit) {
        if (d >= 0) {
            quarter.push_back({int(x), int(y)});
            step -= 4 * a;
            ylimit -= a;
            y -= 1;
            d -= step;
        }
        d += 2 * b * k;
        xlimit += b;
        k += 2;
        x += 1;
    }
    d = 2 * b * x * (x + 1) + 2 * a * (y - 1) * (y - 1) + b * (1 - 2 * a);
    step = 4 * b * x;
    for (; y >= 0; --y) {
        if (d <= 0) {
            quarter.push_back({int(x), int(y)});
            step += 4 * b;
            x += 1;
            d += step;
        }
        d += (3 - 2 * y) * 2 * a;
    }

    // Room for four mirrored copies plus the closing point, running top to left, left to bottom,
    // bottom to right and right back to top.
    const int n = int(quarter.size());
    EnsurePoints(4 * n + 1);
    for (int i = 0; i < n; ++i)
        AddPoint(cx - quarter[i].x, cy - quarter[i].y);
    for (int j = n - 1; j >= 0; --j)
        AddPoint(cx - quarter[j].x, cy + quarter[j].y + oH);
    for (int i = 0; i < n; ++i)
        AddPoint(cx + quarter[i].x + oW, cy + quarter[i].y + oH);
    for (int j = n - 1; j >= 0; --j)
        AddPoint(cx + quarter[j].x + oW, cy - quarter[j].y);
    ClosePolygon();
    EndPolygon();
    return 1;
}

// Any open points are recorded as their own polygon first; the new points then go in as given,
// already recorded, with no scaling.
int CPolyPath::AddPolygon(const CGeoPoint* pts, int n)
{
    if (n <= 0)
        return 1;
    EnsurePoints(n);
    EnsureCounts();
    EndPolygon();
    points.insert(points.end(), pts, pts + n);
    counts.push_back(n);
    recorded += n;
    changed = 1;
    return 1;
}

// The other path's open tail counts as one more polygon. Returns 0 without change when the other
// path has fewer than 2 points or no polygons.
int CPolyPath::Append(const CPolyPath& other)
{
    std::vector<int> otherCounts = other.counts;
    const int otherRecorded = other.RecordedPoints();
    if (otherRecorded < other.pointCount())
        otherCounts.push_back(other.pointCount() - otherRecorded);
    if (otherCounts.empty() || other.pointCount() < 2)
        return 0;
    EndPolygon();
    EnsurePoints(other.pointCount());
    points.insert(points.end(), other.points.begin(), other.points.end());
    counts.insert(counts.end(), otherCounts.begin(), otherCounts.end());
    for (int c : otherCounts)
        recorded += std::abs(c);
    return 1;
}

// Divides by scale with truncation toward zero: scale 8 turns 16, 8, 41, 33 into 2, 1, 5, 4. An
// empty path yields an invalid rectangle.
bool CPolyPath::GetBounds(CGeoRect& out) const
{
    PointsBoundingRect(points.data(), pointCount(), out);
    if (scale > 1) {
        out.left /= scale;
        out.top /= scale;
        out.right /= scale;
        out.bottom /= scale;
    }
    return pointCount() > 1;
}

void CPolyPath::Reset()
{
    points.clear();
    counts.clear();
    recorded = 0;
    changed = 0;
    scale = 1;
}

const CGeoPoint* CPolyPath::GetPoints(int& count) const
{
    count = pointCount();
    return points.data();
}

// Each point is divided by scale and moved so the bounding box's top-left lands on (x, y): with
// scale 8, b.left 16, p.x 40 and x 100 the result is 103. count is set even when the result is
// empty.
std::vector<CGeoPoint> CPolyPath::GetPlacedPoints(int& count, int x, int y) const
{
    count = pointCount();
    std::vector<CGeoPoint> placed;
    if (count <= 2)
        return placed;
    CGeoRect b;
    PointsBoundingRect(points.data(), count, b);
    const int s = scale > 0 ? scale : 1;
    placed.reserve(size_t(count));
    for (const CGeoPoint& p : points)
        placed.push_back({p.x / s - b.left / s + x, p.y / s - b.top / s + y});
    return placed;
}

// Maps the smallest point to the target's left or top and the largest to its right or bottom edge:
// points 0 to 10 fitted into 0 to 20 send 10 to 20. A zero span collapses every point to the
// target's top-left.
void CPolyPath::FitToRect(const CGeoRect& target)
{
    CGeoRect b;
    if (!PointsBoundingRect(points.data(), pointCount(), b))
        return;
    CGeoRect t = target;
    if (scale >= 2) {
        t.left *= scale;
        t.top *= scale;
        t.right *= scale;
        t.bottom *= scale;
    }
    const int64_t sw = int64_t(b.right - 1) - b.left;
    const int64_t sh = int64_t(b.bottom - 1) - b.top;
    const int64_t tw = t.Width();
    const int64_t th = t.Height();
    for (CGeoPoint& p : points) {
        if (sw != 0 && sh != 0) {
            p.x = int(tw * (p.x - int64_t(b.left)) / sw + t.left);
            p.y = int(th * (p.y - int64_t(b.top)) / sh + t.top);
        } else {
            p = {t.left, t.top};
        }
    }
}

// Turns about the middle of r's pixel centres, in stored units; at 900, a point one unit right of
// that middle moves to about one unit above it.
void CPolyPath::Rotate(const CGeoRect& r, int angle)
{
    angle = NormaliseAngle(angle);
    CGeoRect rc = r;
    if (scale > 1) {
        rc.left *= scale;
        rc.top *= scale;
        rc.right *= scale;
        rc.bottom *= scale;
    }
    if (angle == 0)
        return;
    const double mx = (double(rc.left) + rc.right - 1) * 0.5;
    const double my = (double(rc.top) + rc.bottom - 1) * 0.5;
    const double theta = angle * kDegreeRadians / 10;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    for (CGeoPoint& p : points) {
        const double dx = p.x - mx;
        const double dy = p.y - my;
        p.x = NudgeTruncate(mx + dx * c + dy * s, 0.1);
        p.y = NudgeTruncate(my - dx * s + dy * c, 0.1);
    }
}

// The centre is not scaled. A flag pushes positive offsets out by one before the turn and pulls
// non-negative results back after it, so with xflag a half turn sends offset 2 to -3 and -3 to 2.
void CPolyPath::RotateAbout(const CGeoPoint& centre, int angle, bool xflag, bool yflag)
{
    angle = NormaliseAngle(angle);
    if (angle == 0)
        return;
    const double theta = angle * kDegreeRadians / 10;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    for (CGeoPoint& p : points) {
        int dx = p.x - centre.x;
        int dy = p.y - centre.y;
        if (dx > 0 && xflag)
            dx += 1;
        if (dy > 0 && yflag)
            dy += 1;
        int rx = NudgeTruncate(dx * c + dy * s, 0.5);
        int ry = NudgeTruncate(-dx * s + dy * c, 0.5);
        if (rx >= 0 && xflag)
            rx -= 1;
        if (ry >= 0 && yflag)
            ry -= 1;
        p = {centre.x + rx, centre.y + ry};
    }
}

void CPolyPath::Translate(int dx, int dy)
{
    for (CGeoPoint& p : points) {
        p.x += dx * scale;
        p.y += dy * scale;
    }
}

// With one recorded polygon, the whole point array, open tail included, is returned; otherwise the
// points start after the absolute counts before index and are clipped to the array's end.
int CPolyPath::GetPointArray(QPolygon& out, int index, int dx, int dy) const
{
    if (index < 0 || index >= polygonCount())
        return 0;
    int64_t start = 0;
    int64_t n = pointCount();
    if (polygonCount() > 1) {
        for (int i = 0; i < index; ++i)
            start += std::abs(counts[size_t(i)]);
        n = std::abs(counts[size_t(index)]);
        if (start + n > pointCount())
            n = pointCount() - start;
    }
    if (n <= 0)
        return 0;
    return PointsToPointArray(out, int(n), points.data() + start, dx, dy);
}

// Half-open bounds: (2, 3) and (5, 1) give 2, 1, 6, 4. Fewer than one point sets an invalid
// rectangle and returns 0.
int PointsBoundingRect(const CGeoPoint* pts, int n, CGeoRect& out)
{
    if (n < 1) {
        out.SetInvalid();
        return 0;
    }
    int l = pts[0].x, t = pts[0].y, r = pts[0].x, b = pts[0].y;
    for (int i = 1; i < n; ++i) {
        l = std::min(l, pts[i].x);
        t = std::min(t, pts[i].y);
        r = std::max(r, pts[i].x);
        b = std::max(b, pts[i].y);
    }
    out.Set(l, t, r + 1, b + 1);
    return 1;
}

int PointsToPointArray(QPolygon& out, int n, const CGeoPoint* pts, int dx, int dy)
{
    out.resize(n);
    for (int i = 0; i < n; ++i)
        out.setPoint(i, pts[i].x - dx, pts[i].y - dy);
    return n;
}

int GeoSign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

bool PointEquals(const CGeoPoint& a, const CGeoPoint& b)
{
    return a.x == b.x && a.y == b.y;
}

// True when the rings match in order or exactly reversed from the same start: abc matches cba but
// not bca.
bool SamePointRing(int na, const CGeoPoint* a, int nb, const CGeoPoint* b)
{
    if (na != nb)
        return false;
    bool forward = true;
    bool backward = true;
    for (int i = 0; i < na && (forward || backward); ++i) {
        forward = forward && PointEquals(a[i], b[i]);
        backward = backward && PointEquals(a[i], b[na - 1 - i]);
    }
    return forward || backward;
}

// Intersects the infinite lines through each pair, truncating the result; returns 0 when both are
// vertical or the slopes are equal.
int LineIntersection(const CGeoPoint& p1, const CGeoPoint& p2, const CGeoPoint& p3,
                     const CGeoPoint& p4, CGeoPoint& out)
{
    const bool vertical1 = p1.x == p2.x;
    const bool vertical2 = p3.x == p4.x;
    const double m1 = vertical1 ? 0 : double(p2.y - p1.y) / (p2.x - p1.x);
    const double m2 = vertical2 ? 0 : double(p4.y - p3.y) / (p4.x - p3.x);
    if (vertical1) {
        if (vertical2)
            return 0;
        out = {p1.x, int(p3.y - m2 * p3.x + p1.x * m2)};
        return 1;
    }
    if (vertical2) {
        out = {p3.x, int(p1.y - m1 * p1.x + p3.x * m1)};
        return 1;
    }
    if (m1 == m2)
        return 0;
    const double x = ((p1.y - m1 * p1.x) - (p3.y - m2 * p3.x)) / (m2 - m1);
    out.x = int(x);
    out.y = int(p1.y - m1 * p1.x + m1 * x);
    if (p1.y == p2.y)
        out.y = p2.y;
    else if (p3.y == p4.y)
        out.y = p4.y;
    return 1;
}

int SegmentIntersection(const CGeoPoint& a1, const CGeoPoint& a2, const CGeoPoint& b1,
                        const CGeoPoint& b2, CGeoPoint& out)
{
    const int l = std::max(std::min(a1.x, a2.x), std::min(b1.x, b2.x));
    const int r = std::min(std::max(a1.x, a2.x), std::max(b1.x, b2.x));
    const int t = std::max(std::min(a1.y, a2.y), std::min(b1.y, b2.y));
    const int b = std::min(std::max(a1.y, a2.y), std::max(b1.y, b2.y));
    if (l > r || t > b)
        return 0;
    if (!LineIntersection(a1, a2, b1, b2, out))
        return 0;
    return (l <= out.x && out.x <= r && t <= out.y && out.y <= b) ? 1 : 0;
}

// Rectangles that only share an edge, such as 0 to 10 and 10 to 20, do not overlap.
bool RectsOverlap(const CGeoRect& a, const CGeoRect& b)
{
    return a.left < b.right && a.top < b.bottom && b.left < a.right && b.top < a.bottom;
}

// A zero-width or zero-height rectangle is treated as a line: (0, 0, 0, 10) meets (0, 0, 10, 10)
// on its left edge, where RectsOverlap gives false.
bool RectsMeet(const CGeoRect& a, const CGeoRect& b)
{
    if (a.left >= b.right && b.Width() != 0)
        return false;
    if (a.top >= b.bottom && b.Height() != 0)
        return false;
    return (a.Width() == 0 || b.left < a.right) && (a.Height() == 0 || b.top < a.bottom);
}

int VectorLength(const CGeoPoint& v)
{
    if (v.x == 0 && v.y == 0)
        return 0;
    // Uses doubles so the squares cannot overflow, and truncates: (3, 4) gives 5 and (1, 1) gives
    // 1.
    return int(std::sqrt(double(v.x) * v.x + double(v.y) * v.y));
}

namespace {
bool Spans(int a0, int a1, int v)
{
    // The closing end a1 is excluded, so where two chained segments meet, only the one that starts
    // there spans the shared value.
    return v != a1 && std::min(a0, a1) <= v && v <= std::max(a0, a1);
}
} // namespace

bool SegmentSpansX(int x0, int, int x1, int, int v)
{
    return Spans(x0, x1, v);
}

bool SegmentSpansY(int, int y0, int, int y1, int v)
{
    return Spans(y0, y1, v);
}
